/*
  Scales: whether a scale may be deleted, and saving a scale row (the picture
  column arrives with a later step, which replaces SCALE_INSERT_UPDATE).
*/

SET TERM ^ ;

/* 1 when the scale may be marked deleted: the virtual scale 2 always, other
   built-in scales (IDs up to 300) never, any other scale only while no
   weighing and no weighing-type assignment that is not deleted refers to it. */
CREATE OR ALTER PROCEDURE SCALE_CAN_DELETE (ID_ITEM INTEGER)
RETURNS (STATUS SMALLINT)
AS
BEGIN
  STATUS = 1;
  IF (ID_ITEM = 2) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  IF (COALESCE(ID_ITEM, 0) <= 300) THEN
    STATUS = 0;
  ELSE IF (EXISTS (SELECT 1 FROM WEIGHTINGS W
                   WHERE W.ID_SCALE = :ID_ITEM AND COALESCE(W.IS_DELETED, 0) = 0)) THEN
    STATUS = 0;
  ELSE IF (EXISTS (SELECT 1 FROM SCALE_WEIGHT_TYPES T
                   WHERE T.ID_SCALE = :ID_ITEM AND COALESCE(T.IS_DELETED, 0) = 0)) THEN
    STATUS = 0;
  SUSPEND;
END^

/* Save contract of the base procedures. Names are compared exactly, without
   regard to case: a LIKE comparison would let "%" and "_" in a new name
   match other scales' names. */
CREATE OR ALTER PROCEDURE SCALE_INSERT_UPDATE (
  IS_DELETED "BOOLEAN",
  ID_USER INTEGER,
  DESCRIPTION TEXT_500,
  NAME TEXT_100,
  ID INTEGER)
RETURNS (STATUS INTEGER, NEW_ID INTEGER, DATE_TIME DATE_TIME)
AS
DECLARE VARIABLE CAN_DELETE SMALLINT;
BEGIN
  STATUS = 0;
  NEW_ID = 0;
  DATE_TIME = CURRENT_TIMESTAMP;
  IS_DELETED = COALESCE(IS_DELETED, 0);
  IF (IS_DELETED = 0 AND EXISTS (SELECT 1 FROM SCALES S
        WHERE UPPER(S.NAME) = UPPER(TRIM(:NAME)) AND COALESCE(S.IS_DELETED, 0) = 0
          AND S.ID <> COALESCE(:ID, 0))) THEN
  BEGIN
    STATUS = -1;
    EXIT;
  END
  IF (COALESCE(ID, 0) <= 0 OR NOT EXISTS (SELECT 1 FROM SCALES S WHERE S.ID = :ID)) THEN
  BEGIN
    IF (IS_DELETED = 1) THEN
    BEGIN
      STATUS = 3;
      EXIT;
    END
    INSERT INTO SCALES (ID, NAME, DESCRIPTION, IS_DELETED, ID_AUTHOR, CREATION_DATE, ID_EDITOR, EDIT_DATE)
    VALUES (IIF(:ID > 0, :ID, NULL), TRIM(:NAME), TRIM(:DESCRIPTION), 0,
            :ID_USER, :DATE_TIME, :ID_USER, :DATE_TIME)
    RETURNING ID INTO :NEW_ID;
    STATUS = 1;
    EXIT;
  END
  STATUS = 2;
  IF (IS_DELETED = 1) THEN
  BEGIN
    EXECUTE PROCEDURE SCALE_CAN_DELETE(:ID) RETURNING_VALUES :CAN_DELETE;
    IF (CAN_DELETE = 0) THEN
    BEGIN
      IS_DELETED = 0;
      STATUS = 4;
    END
  END
  UPDATE SCALES S
     SET S.NAME = TRIM(:NAME), S.DESCRIPTION = TRIM(:DESCRIPTION), S.IS_DELETED = :IS_DELETED,
         S.ID_EDITOR = :ID_USER, S.EDIT_DATE = :DATE_TIME
   WHERE S.ID = :ID;
  NEW_ID = ID;
END^

SET TERM ; ^

COMMIT WORK;
