/*
  Flattened custom values of a weighing (WEIGHT_ATTR_CUSTOM_VAL, one row per
  weighing), written by the save after the weighing and its attribute values
  and read by the weighing lists. Each list variant has its filler; they
  share WEIGHT_ATTR_CUSTOM_FILL.

  What a column holds is taken from the lists that read it (the weighing
  list procedures and the windows that show their CUSTOM_n columns): a list
  column CUSTOM_n shows "the value of attribute type n", so a column
  <form>_<n> holds attribute type n in the column's form -
    INT_n  the integer (element and dictionary item values: their ID),
    DBL_n  the number,
    VAL_n, VAL_0n, TXT_n, NOTE_n, VAL_DICT_n  the value as text (element and
           dictionary item values: their name), cut to the column's length,
    DT_n   the date-time.
  The general lists read VAL_1 .. VAL_50 as attribute types 400 .. 449; their
  filler names that pairing explicitly ("VAL_1=400"). A weighing without a
  value of that attribute type takes it from the elements it refers to (see
  WEIGHT_ATTR_CUSTOM_VALUE); a value that is gone clears its column.
  The variants share some columns with different meanings (VAL_1 is
  attribute type 400 in the general lists, the production number in the
  formula lists), and an installation uses one variant. So a column is
  written only while its attribute type exists in this database: the save
  runs the general fillers everywhere and leaves the columns of the other
  variants alone.
*/

CREATE OR ALTER EXCEPTION WEIGHT_ATTR_CUSTOM_COLUMN 'No such custom value column';

COMMIT WORK;

SET TERM ^ ;

/* WEIGHT_ATTR_CUSTOM_FILL: makes sure the weighing ID_WGT has its row and
   writes the columns listed in COLUMNS (";"-separated, each "NAME" or
   "NAME=<attribute type>"); the other columns keep what they hold. ID_WGT 0
   or Null refills every weighing. The column names come only from the
   fillers below, never from outside, and are checked against the table
   before they become part of a statement. */
CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_FILL (
  ID_WGT INTEGER,
  COLUMNS TEXT_MAX)
AS
DECLARE VARIABLE CUR_ID INTEGER;
DECLARE VARIABLE REST VARCHAR(8190);
DECLARE VARIABLE ITEM VARCHAR(100);
DECLARE VARIABLE COL_NAME VARCHAR(31);
DECLARE VARIABLE POS INTEGER;
DECLARE VARIABLE ATTR_ID INTEGER;
DECLARE VARIABLE PREFIX VARCHAR(31);
DECLARE VARIABLE COL_LEN INTEGER;
DECLARE VARIABLE V_TXT VARCHAR(500);
DECLARE VARIABLE V_INT INTEGER;
DECLARE VARIABLE V_DBL DOUBLE PRECISION;
DECLARE VARIABLE V_DT TIMESTAMP;
DECLARE VARIABLE V_TYPE INTEGER;
BEGIN
  FOR SELECT W.ID FROM WEIGHTINGS W
       WHERE COALESCE(:ID_WGT, 0) = 0 OR W.ID = :ID_WGT
        INTO :CUR_ID
  DO
  BEGIN
    UPDATE OR INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING) VALUES (:CUR_ID) MATCHING (ID_WEIGHTING);
    REST = COALESCE(COLUMNS, '');
    WHILE (REST <> '') DO
    BEGIN
      POS = POSITION(';' IN REST);
      IF (POS = 0) THEN
      BEGIN
        ITEM = TRIM(REST);
        REST = '';
      END
      ELSE
      BEGIN
        ITEM = TRIM(SUBSTRING(REST FROM 1 FOR POS - 1));
        REST = SUBSTRING(REST FROM POS + 1);
      END
      IF (ITEM <> '') THEN
      BEGIN
        POS = POSITION('=' IN ITEM);
        IF (POS > 0) THEN
        BEGIN
          COL_NAME = UPPER(TRIM(SUBSTRING(ITEM FROM 1 FOR POS - 1)));
          ATTR_ID = CAST(TRIM(SUBSTRING(ITEM FROM POS + 1)) AS INTEGER);
        END
        ELSE
        BEGIN
          COL_NAME = UPPER(ITEM);
          POS = CHAR_LENGTH(COL_NAME);
          WHILE (POS > 0 AND SUBSTRING(COL_NAME FROM POS FOR 1) <> '_') DO
            POS = POS - 1;
          ATTR_ID = CAST(SUBSTRING(COL_NAME FROM POS + 1) AS INTEGER);
        END
        COL_LEN = NULL;
        POS = 0;
        SELECT 1, F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF
          JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
         WHERE RF.RDB$RELATION_NAME = 'WEIGHT_ATTR_CUSTOM_VAL' AND RF.RDB$FIELD_NAME = :COL_NAME
          INTO :POS, :COL_LEN;
        IF (POS = 0 OR COL_NAME IN ('ID', 'ID_WEIGHTING')) THEN
          EXCEPTION WEIGHT_ATTR_CUSTOM_COLUMN 'No such custom value column: ' || COL_NAME;
        SELECT C.VALUE_TXT, C.VALUE_INT, C.VALUE_DBL, C.VALUE_DT, C.ID_DATA_TYPE
          FROM WEIGHT_ATTR_CUSTOM_VALUE(:CUR_ID, :ATTR_ID) C
          INTO :V_TXT, :V_INT, :V_DBL, :V_DT, :V_TYPE;
        PREFIX = SUBSTRING(COL_NAME FROM 1 FOR POSITION('_' IN COL_NAME) - 1);
        IF (V_TYPE IS NULL) THEN
          PREFIX = NULL;
        ELSE IF (PREFIX = 'INT') THEN
          EXECUTE STATEMENT ('UPDATE WEIGHT_ATTR_CUSTOM_VAL SET ' || COL_NAME || ' = ? WHERE ID_WEIGHTING = ?')
            (:V_INT, :CUR_ID);
        ELSE IF (PREFIX = 'DBL') THEN
          EXECUTE STATEMENT ('UPDATE WEIGHT_ATTR_CUSTOM_VAL SET ' || COL_NAME || ' = ? WHERE ID_WEIGHTING = ?')
            (:V_DBL, :CUR_ID);
        ELSE IF (PREFIX = 'DT') THEN
          EXECUTE STATEMENT ('UPDATE WEIGHT_ATTR_CUSTOM_VAL SET ' || COL_NAME || ' = ? WHERE ID_WEIGHTING = ?')
            (:V_DT, :CUR_ID);
        ELSE
          EXECUTE STATEMENT ('UPDATE WEIGHT_ATTR_CUSTOM_VAL SET ' || COL_NAME || ' = ? WHERE ID_WEIGHTING = ?')
            (LEFT(:V_TXT, COALESCE(:COL_LEN, 100)), :CUR_ID);
      END
    END
  END
END^

/* WEIGHT_ATTR_CUSTOM_3_INSERT: the production-line columns (the CUSTOM_03
   lists). */
CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_3_INSERT (ID_WGT INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_FILL(:ID_WGT,
    'INT_9;TXT_9;VAL_20;DBL_24;DBL_25;VAL_26;VAL_27;DBL_28;DBL_29;INT_30;DBL_31;DBL_32;DBL_33;DBL_34;' ||
    'DBL_35;INT_36;INT_37;INT_38;INT_39;DBL_40;DBL_41;NOTE_10;DBL_62');
END^

/* WEIGHT_ATTR_CUSTOM_QJ_INSERT: the formula and activity columns (the QJ
   lists), as the formula terminal and QJ_ACTIVITY_SELECT use them: INT_1 the
   formula (the weighing's CUSTOM_INT_1, which the terminal sets to the
   formula of the activity), VAL_1 the production number (attribute 81),
   INT_2 and VAL_2 the activity's ID and name (attributes 82, 83), INT_37 the
   status, 1 when the production is closed (attribute 91). INT_30 and
   VAL_11 hold the receipt print number and its end mark, which
   QJ_WEIGHT_ATTR_PRINT_UPDATE writes; they are left alone. */
CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_QJ_INSERT (ID_WGT INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_FILL(:ID_WGT,
    'VAL_1=81;INT_2=82;VAL_2=83;INT_37=91;NOTE_10;DBL_24');
  UPDATE WEIGHT_ATTR_CUSTOM_VAL C
     SET C.INT_1 = (SELECT W.CUSTOM_INT_1 FROM WEIGHTINGS W WHERE W.ID = C.ID_WEIGHTING)
   WHERE COALESCE(:ID_WGT, 0) = 0 OR C.ID_WEIGHTING = :ID_WGT;
END^

/* WEIGHT_ATTR_CUSTOM_CHECKWEIGHER: the checkweigher columns (the CHWEIGHER
   lists). */
CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_CHECKWEIGHER (ID_WGT INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_FILL(:ID_WGT,
    'VAL_1;VAL_2;DT_1;DT_2;INT_3;DBL_24;DBL_25;DBL_28;DBL_29;DBL_32;DBL_33;DBL_34;DBL_35;' ||
    'INT_36;INT_37;INT_38;INT_39');
END^

SET TERM ; ^

COMMIT WORK;
