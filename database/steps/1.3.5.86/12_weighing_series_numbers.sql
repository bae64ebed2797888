/*
  Numbered series names ("<prefix><number>") are offered as the highest
  number of the prefix plus one, read before any weighing is stored, so two
  stations can be offered the same name. WEIGHTING_SERIES_TAKE_NBR takes the
  number inside the save that stores the series: it writes the prefix's row
  of WEIGHTING_SERIES_NBR first, so a second station taking a number of the
  same prefix waits for the first one's commit and then fails (update
  conflict or key violation) and runs its save again, when it sees the
  series the first one stored.
*/

EXECUTE PROCEDURE SYS_ADD_TABLE('WEIGHTING_SERIES_NBR', 'FORMAT_NUM TEXT_100 NOT NULL, LAST_NBR INTEGER');
EXECUTE PROCEDURE SYS_ADD_INDEX('WEIGHTING_SERIES_NBR_IDX1', 'WEIGHTING_SERIES_NBR', 'FORMAT_NUM', 1);

COMMIT WORK;

SET TERM ^ ;

/* NEW_NBR: NBR, or the next number after the highest one a series of the
   prefix that is not deleted has, when that is higher. */
CREATE OR ALTER PROCEDURE WEIGHTING_SERIES_TAKE_NBR (FORMAT_NUM TEXT_100, NBR INTEGER)
RETURNS (NEW_NBR INTEGER)
AS
DECLARE VARIABLE HIGHEST INTEGER;
DECLARE VARIABLE PREFIX TEXT_100;
BEGIN
  PREFIX = UPPER(TRIM(COALESCE(FORMAT_NUM, '')));
  UPDATE OR INSERT INTO WEIGHTING_SERIES_NBR (FORMAT_NUM, LAST_NBR) VALUES (:PREFIX, :NBR)
    MATCHING (FORMAT_NUM);
  SELECT MAX(S.NBR) FROM WEIGHTING_SERIES S
   WHERE UPPER(S.FORMAT_NUM) = :PREFIX AND COALESCE(S.IS_DELETED, 0) = 0
    INTO :HIGHEST;
  NEW_NBR = MAXVALUE(COALESCE(NBR, 1), COALESCE(HIGHEST, 0) + 1);
  UPDATE WEIGHTING_SERIES_NBR N SET N.LAST_NBR = :NEW_NBR WHERE N.FORMAT_NUM = :PREFIX;
END^

SET TERM ; ^

COMMIT WORK;
