#include "support/FirebirdTestDb.h"
#include "uTextFieldLength.h"

#include <gtest/gtest.h>

namespace {

// The editors and the saves take their limits from one table; the schema
// must hold exactly as many characters in every column and parameter the
// table names, or a value the check lets through would be refused (or one
// it refuses would fit).
class DbTextFieldLength : public LocalDatabaseTest {};

TEST_F(DbTextFieldLength, EveryColumnAndParameterHoldsWhatTheTableSays) {
    for (const TextFieldLength::TColumn& column : TextFieldLength::Columns()) {
        SCOPED_TRACE(std::string(column.Relation) + "." + column.Field);
        const QString relation = QLatin1String(column.Relation);
        const QString field = QLatin1String(column.Field);
        QVariant length =
            Scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                  "WHERE R.RDB$RELATION_NAME = '%1' AND R.RDB$FIELD_NAME = '%2'")
                       .arg(relation, field));
        if (length.isNull() || !length.isValid())
            length =
                Scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$PROCEDURE_PARAMETERS P "
                                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                      "WHERE P.RDB$PROCEDURE_NAME = '%1' AND P.RDB$PARAMETER_NAME = '%2' "
                                      "AND P.RDB$PARAMETER_TYPE = 0")
                           .arg(relation, field));
        ASSERT_TRUE(length.isValid() && !length.isNull()) << "no such column or input parameter";
        EXPECT_EQ(length.toInt(), column.Length);
    }
}

} // namespace
