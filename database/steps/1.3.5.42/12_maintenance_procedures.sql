/*
  AAA_DEV_RECALCULATE_INDEXES: maintenance - rebuilds every active user
  index (ALTER INDEX ... ACTIVE), for instance after a bulk import. Indexes
  that carry a key or unique constraint are rebuilt by their constraint and
  are left out. The index names come from the system tables and are quoted.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE AAA_DEV_RECALCULATE_INDEXES
AS
DECLARE VARIABLE INDEX_NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I
       WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0
         AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)
        INTO :INDEX_NAME
  DO
    EXECUTE STATEMENT 'ALTER INDEX "' || REPLACE(INDEX_NAME, '"', '""') || '" ACTIVE';
END^

SET TERM ; ^

COMMIT WORK;
