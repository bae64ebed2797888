/* Schema step from 1.3.5.85 to 1.3.5.86: tables, columns, keys, indexes and rows. */

/* The weighing lists and searches give the newest weighing first
   (CREATION_DATE DESC, ID DESC). With only the ascending date index the
   engine sorts a whole range before its first row, so a month of a large
   database showed nothing for seconds; walking this index gives the rows
   in list order from the first one. */
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I WHERE I.RDB$INDEX_NAME = 'WEIGHTINGS_IDX7')) THEN
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX WEIGHTINGS_IDX7 ON WEIGHTINGS (CREATION_DATE, ID)';
END^

SET TERM ; ^

COMMIT WORK;
