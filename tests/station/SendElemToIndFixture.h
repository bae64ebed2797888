/*
 * Gives database tests a known set of elements and a current user, and takes the singletons down
 * again afterwards. SetUp lets the base class provide the connection, then Seed runs the SQL
 * script on it and logs user 1 in. Tests name the seeded rows through the id constants. TearDown
 * releases the managers before the base class finishes, so that nothing they hold is carried into
 * the next test.
 */
#pragma once

// The indicator tables on a real database: products (element type 2) with
// the attributes their records read, a packaging element of another type,
// and the managers released after each test.
#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomElement.h"
#include "cManagerDbSettings.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerSendElemToInd.h"
#include "cManagerUsers.h"
#include "support/FirebirdTestDb.h"
#include "uSqlScript.h"

#include <gtest/gtest.h>

namespace SendElemToIndData {
// The script below repeats these ids as literals, so a change has to be made in both places.
constexpr qint32 Products = 2;
constexpr qint32 Packages = 3;
constexpr qint32 Apple = 6001;
constexpr qint32 Bread = 6002;
constexpr qint32 Cheese = 6003;
constexpr qint32 Dates = 6004;
constexpr qint32 Eggs = 6005;
constexpr qint32 Box = 6101;

// Element 6006 is the only inactive one and has no constant. Only Bread (6002) gets attribute
// values: text for types 102 and 99, floats for 24 and 13. The script puts 102, 24 and 99 on the
// list of element type 2, but adds no such row for 13.
inline const char* Script = R"(
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6001, 'Apple', 2, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6002, 'Bread', 2, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6003, 'Cheese', 2, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6004, 'Dates', 2, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6005, 'Eggs', 2, 1, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6006, 'Old flour', 2, 0, 0);
INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (6101, 'Box', 3, 1, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (9001, 2, 102, 10, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (9002, 2, 24, 11, 0);
INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_DELETED) VALUES (9003, 2, 99, 12, 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) VALUES (6002, 102, '12345678901', 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) VALUES (6002, 99, '5', 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, IS_DELETED) VALUES (6002, 24, 12.5, 0);
INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, IS_DELETED) VALUES (6002, 13, 1.25, 0);
COMMIT WORK;
)";

// Sets the current user directly on the manager with nothing but an id; the other user fields keep
// their defaults.
inline void LogIn(qint32 userId) {
    TUser user;
    user.SetId(userId);
    TManagerUsers::GetInstance()->SetCurrentUser(user);
}

// The products above on the test's database, and user 1 logged in.
inline void Seed(TConnectionFb* connection) {
    QSqlDatabase db = connection->Connection();
    TResultRec result;
    TSqlScript::RunScript(db, QString::fromUtf8(Script), result);
    // A failed ASSERT returns from Seed only, leaving nobody logged in. As Seed is the last call
    // of SetUp, googletest then leaves out the test body.
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    LogIn(1);
}
} // namespace SendElemToIndData

class SendElemToIndDbTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it uses connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        SendElemToIndData::Seed(connection);
    }
    void TearDown() override {
        // googletest runs TearDown after a skipped or failed SetUp too, so these releases can come
        // without any test having used the managers.
        TManagerSendElemToInd::ReleaseInstance();
        TManagerCustomElement::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerDbSettings::ReleaseInstance();
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    // Stored rows of a type that are not deleted.
    int StoredRows(qint32 typeId) {
        // COALESCE counts a row whose IS_DELETED is NULL as present; a plain comparison with 0
        // would drop it, since NULL = 0 is not true in SQL.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM IND_ELEMENTS WHERE ID_ELEMENT_TYPE = %1 AND "
                                     "COALESCE(IS_DELETED, 0) = 0")
                          .arg(typeId))
            .toInt();
    }
    // The row of that element in a list; null when it is not there.
    static TElementSendToInd* RowOf(TElementSendList& list, qint32 idElement) {
        // The list keeps ownership, so the returned pointer must not be deleted. If an element
        // occurs twice, the first row in list order is returned.
        for (auto& row : list)
            if (row->IdElement == idElement)
                return row.get();
        return nullptr;
    }
};
