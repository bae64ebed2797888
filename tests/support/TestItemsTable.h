#pragma once

#include "cItemDBBase.h"

#include <vector>

// The entity table the save tests write to: TEST_ITEMS and its
// TEST_ITEM_INSERT_UPDATE procedure with every status of the save contract.
namespace TestItemsTable {

// A small entity table with the usual save procedure: statuses 1 (insert),
// 2 (update), 3 (new row already deleted), 4 (row referenced: deactivated
// instead of deleted), -1 (name in use), 0 (the row asked to be refused).
inline const char* kScript = R"(
CREATE TABLE TEST_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), IS_DELETED SMALLINT DEFAULT 0,
                         IS_ACTIVE SMALLINT DEFAULT 1, IS_REFERENCED SMALLINT DEFAULT 0);
CREATE SEQUENCE GEN_TEST_ITEMS_ID START WITH 350;
COMMIT WORK;
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TEST_ITEM_INSERT_UPDATE (ID INTEGER, NAME VARCHAR(50), IS_DELETED SMALLINT, ID_USER INTEGER)
RETURNS (STATUS INTEGER, NEW_ID INTEGER)
AS
BEGIN
  STATUS = 0;
  NEW_ID = ID;
  IF (NAME = 'refuse') THEN EXIT;
  IF (IS_DELETED = 0 AND EXISTS (SELECT 1 FROM TEST_ITEMS T WHERE UPPER(T.NAME) = UPPER(:NAME)
      AND T.IS_DELETED = 0 AND T.ID <> COALESCE(:ID, 0))) THEN
  BEGIN
    STATUS = -1;
    EXIT;
  END
  IF (COALESCE(ID, 0) <= 0) THEN
  BEGIN
    IF (IS_DELETED = 1) THEN
    BEGIN
      STATUS = 3;
      EXIT;
    END
    NEW_ID = NEXT VALUE FOR GEN_TEST_ITEMS_ID;
    INSERT INTO TEST_ITEMS (ID, NAME) VALUES (:NEW_ID, :NAME);
    STATUS = 1;
    EXIT;
  END
  IF (IS_DELETED = 1 AND EXISTS (SELECT 1 FROM TEST_ITEMS T WHERE T.ID = :ID AND T.IS_REFERENCED = 1)) THEN
  BEGIN
    UPDATE TEST_ITEMS SET NAME = :NAME, IS_ACTIVE = 0 WHERE ID = :ID;
    STATUS = 4;
    EXIT;
  END
  UPDATE TEST_ITEMS SET NAME = :NAME, IS_DELETED = :IS_DELETED WHERE ID = :ID;
  STATUS = 2;
END^
SET TERM ; ^
COMMIT WORK;
)";

// A parent hands its ID to its child rows, as the entities with children do.
class TestItem : public TItemDBBase {
public:
    using TItemDBBase::TItemDBBase;
    void SetId(qint32 value) override {
        TItemDBBase::SetId(value);
        for (qint32& parentId : childParentIds)
            parentId = value;
    }
    std::vector<qint32> childParentIds;
};

} // namespace TestItemsTable
