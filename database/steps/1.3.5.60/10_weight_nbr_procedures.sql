/*
  Weighing numbers. Formats: 0 and 1 number the weighings of each year
  ("17/2024", counter in WEIGHTING_NBR), 2 uses the weighing's ID, 3 the ID
  and the year.

  WEIGHT_NBR_SELECT_NEW(WITH_INSERT, NEW_NBR, FORMAT_NR, ID_WGT):
  NEXT_NBR is NEW_NBR when that is 0 or more, else the year's counter plus 1;
  with WITH_INSERT the counter becomes NEXT_NBR. Taking the next number
  increments the counter row in place, so two stations saving at the same
  moment wait for each other instead of both reading the same counter and
  handing out one number twice.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHT_NBR_SELECT_NEW (
  WITH_INSERT "BOOLEAN",
  NEW_NBR INTEGER,
  FORMAT_NR INTEGER = 0,
  ID_WGT INTEGER = 0)
RETURNS (
  NEXT_NBR INTEGER,
  WEIGHT_NBR TEXT_20)
AS
DECLARE VARIABLE YEAR_NOW INTEGER;
BEGIN
  NEXT_NBR = NULL;
  WEIGHT_NBR = NULL;
  YEAR_NOW = EXTRACT(YEAR FROM CURRENT_DATE);
  FORMAT_NR = COALESCE(FORMAT_NR, 0);

  IF (FORMAT_NR IN (0, 1)) THEN
  BEGIN
    IF (COALESCE(WITH_INSERT, 0) = 1) THEN
    BEGIN
      IF (NEW_NBR >= 0) THEN
      BEGIN
        NEXT_NBR = NEW_NBR;
        UPDATE OR INSERT INTO WEIGHTING_NBR (YEAR_NBR, ACTUAL_WEIGHT_NBR)
        VALUES (:YEAR_NOW, :NEXT_NBR)
        MATCHING (YEAR_NBR);
      END
      ELSE
      BEGIN
        UPDATE WEIGHTING_NBR N
           SET N.ACTUAL_WEIGHT_NBR = COALESCE(N.ACTUAL_WEIGHT_NBR, 0) + 1
         WHERE N.YEAR_NBR = :YEAR_NOW
        RETURNING N.ACTUAL_WEIGHT_NBR INTO :NEXT_NBR;
        IF (ROW_COUNT = 0) THEN
        BEGIN
          NEXT_NBR = 1;
          INSERT INTO WEIGHTING_NBR (YEAR_NBR, ACTUAL_WEIGHT_NBR) VALUES (:YEAR_NOW, :NEXT_NBR);
        END
      END
    END
    ELSE
    BEGIN
      SELECT N.ACTUAL_WEIGHT_NBR FROM WEIGHTING_NBR N WHERE N.YEAR_NBR = :YEAR_NOW INTO :NEXT_NBR;
      NEXT_NBR = IIF(NEW_NBR >= 0, NEW_NBR, COALESCE(NEXT_NBR, 0) + 1);
    END
    WEIGHT_NBR = NEXT_NBR || '/' || YEAR_NOW;
  END
  ELSE IF (FORMAT_NR = 2) THEN
  BEGIN
    NEXT_NBR = ID_WGT;
    WEIGHT_NBR = ID_WGT;
  END
  ELSE IF (FORMAT_NR = 3) THEN
  BEGIN
    NEXT_NBR = ID_WGT;
    WEIGHT_NBR = ID_WGT || '/' || YEAR_NOW;
  END
END^

SET TERM ; ^

COMMIT WORK;
