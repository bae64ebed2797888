// The schema scripts the program carries, read as text: within one step (and
// within the starting schema) each procedure has exactly one text, because
// with two the file that runs later silently replaces the other.

#include "cAppUpdate.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Procedure name -> the files of the scripts that define it, in order.
QHash<QString, QStringList> DefinedProcedures(const QList<TScriptFile>& files) {
    static const QRegularExpression definition(
        QStringLiteral(R"re(\bCREATE\s+(?:OR\s+ALTER\s+)?PROCEDURE\s+"?([A-Z0-9_$]+)"?)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comment(QStringLiteral(R"re(/\*.*?\*/|--[^\n]*)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, QStringList> defined;
    for (const TScriptFile& file : files) {
        QString text = file.Text;
        text.remove(comment);
        auto it = definition.globalMatch(text);
        while (it.hasNext())
            defined[it.next().captured(1).toUpper()].append(file.Name);
    }
    return defined;
}

// "name (file, file)" for every procedure with more than one text.
QStringList Duplicates(const QList<TScriptFile>& files) {
    QStringList found;
    const QHash<QString, QStringList> defined = DefinedProcedures(files);
    for (auto it = defined.cbegin(); it != defined.cend(); ++it)
        if (it.value().size() > 1)
            found << it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) +
                         QLatin1Char(')');
    found.sort();
    return found;
}

TEST(DatabaseScripts, FindsAProcedureDefinedTwiceInOneStep) {
    const QList<TScriptFile> step = {
        {QStringLiteral("30_masterdata_procedures.sql"),
         QStringLiteral(
             "/* CREATE PROCEDURE IN_A_COMMENT */\nCREATE OR ALTER PROCEDURE qj_formula_select (A INTEGER)")},
        {QStringLiteral("40_element_procedures.sql"),
         QStringLiteral("create  or alter\nprocedure QJ_FORMULA_SELECT(B INTEGER)\n"
                        "-- CREATE PROCEDURE IN_A_COMMENT\nCREATE PROCEDURE OTHER_ONE")},
    };
    EXPECT_EQ(Duplicates(step), QStringList{QStringLiteral("QJ_FORMULA_SELECT (30_masterdata_procedures.sql, "
                                                           "40_element_procedures.sql)")});
    EXPECT_EQ(DefinedProcedures(step).size(), 2);
}

TEST(DatabaseScripts, EveryStepDefinesEachProcedureOnce) {
    const QStringList versions = TdmAppUpdate::StepVersions();
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_TRUE(Duplicates(TdmAppUpdate::BaseScript()).isEmpty())
        << "starting schema: "
        << Duplicates(TdmAppUpdate::BaseScript()).join(QStringLiteral("; ")).toStdString();
    for (const QString& version : versions) {
        const QStringList duplicates = Duplicates(TdmAppUpdate::StepScript(version));
        EXPECT_TRUE(duplicates.isEmpty()) << "step " << version.toStdString() << ": "
                                          << duplicates.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
