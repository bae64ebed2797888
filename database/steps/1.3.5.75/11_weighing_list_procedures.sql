/* Weighing lists and searches of this step. Written by
   tools/weighing_lists/generate_list_procedures.py: change the generator, not this file. */

/*
  WEIGHTING_SELECT_LIST_PROD:
  weighings created between the two dates (a Null bound is open), deleted ones
  included, of the kind WGT_KIND (negative or Null: all kinds), newest first;
  weights in ID_UNIT_OUT when it is above 0 (ID_UNIT then names that unit).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SELECT_LIST_PROD (
  DATE_START DATE_TIME,
  DATE_STOP DATE_TIME,
  WGT_KIND INTEGER,
  ID_UNIT_OUT INTEGER = 0)
RETURNS (
  ID_AUTHOR INTEGER,
  ID_UNIT INTEGER,
  EDIT_DATE DATE_TIME,
  NAME TEXT_255,
  IS_MODIFIED "BOOLEAN",
  ID_EDITOR INTEGER,
  VALUE_REAL DOUBLE_VALUE_4,
  IS_DELETED "BOOLEAN",
  VALUE_GROSS DOUBLE_VALUE_4,
  VALUE_TARE DOUBLE_VALUE_4,
  VALUE_NET DOUBLE_VALUE_4,
  ID_WEIGHTING_TYPE INTEGER,
  CREATION_DATE DATE_TIME,
  ID_SCALE INTEGER,
  ID INTEGER,
  ALIBI_NBR INTEGER,
  IS_HAND_TARE "BOOLEAN",
  WEIGHT_NBR TEXT_20,
  ID_WEIGHTING_SERIES INTEGER,
  SERIES_NAME TEXT_100,
  WEIGHING_IDENT TEXT_50,
  WEIGHING_KIND INTEGER,
  CUSTOM_6 TEXT_100,
  CUSTOM_14 TEXT_100,
  CUSTOM_9 TEXT_255,
  HAND_STATUS SMALLINT,
  ID_ERP INTEGER,
  INT_9 INTEGER,
  CUSTOM_17 INTEGER,
  ALIBI_NBR_2 INTEGER,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  CUSTOM_32 DOUBLE_VALUE_4,
  CUSTOM_23 TEXT_100,
  CUSTOM_24 TEXT_100)
AS
DECLARE VARIABLE D_FROM TIMESTAMP;
DECLARE VARIABLE D_TO TIMESTAMP;
DECLARE VARIABLE FACTOR DECIMAL(15, 8);
BEGIN
  /* Open bounds become the widest ones, so the date index serves every call. */
  D_FROM = COALESCE(DATE_START, TIMESTAMP '1900-01-01 00:00:00');
  D_TO = COALESCE(DATE_STOP, TIMESTAMP '9999-12-31 23:59:59');
  FOR SELECT W.ID_AUTHOR,
             W.ID_UNIT,
             W.EDIT_DATE,
             CAST(W.ID AS VARCHAR(20)),
             IIF(W.EDIT_DATE IS NOT NULL AND W.EDIT_DATE IS DISTINCT FROM W.CREATION_DATE, 1, 0),
             W.ID_EDITOR,
             W.VALUE_REAL,
             COALESCE(W.IS_DELETED, 0),
             W.VALUE_GROSS,
             W.VALUE_TARE,
             W.VALUE_NET,
             W.ID_WEIGHTING_TYPE,
             W.CREATION_DATE,
             W.ID_SCALE,
             W.ID,
             W.ALIBI_NBR,
             COALESCE(W.IS_HAND_TARE, 0),
             W.WEIGHT_NBR,
             W.ID_WEIGHTING_SERIES,
             R.NAME,
             W.WEIGHING_IDENT,
             COALESCE(W.WEIGHING_KIND, 0),
             C.VAL_06,
             C.VAL_014,
             C.TXT_9,
             COALESCE(W.HAND_STATUS, 0),
             W.ID_ERP,
             C.INT_9,
             C.INT_17,
             W.ALIBI_NBR_2,
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             C.DBL_32,
             C.VAL_23,
             C.VAL_24
        FROM WEIGHTINGS W
        LEFT JOIN WEIGHTING_SERIES R ON R.ID = W.ID_WEIGHTING_SERIES
        LEFT JOIN WEIGHT_ATTR_CUSTOM_VAL C ON C.ID_WEIGHTING = W.ID
       WHERE W.CREATION_DATE BETWEEN :D_FROM AND :D_TO
         AND (COALESCE(:WGT_KIND, -1) < 0 OR COALESCE(W.WEIGHING_KIND, 0) = :WGT_KIND)
       ORDER BY W.CREATION_DATE DESC, W.ID DESC
        INTO :ID_AUTHOR,
             :ID_UNIT,
             :EDIT_DATE,
             :NAME,
             :IS_MODIFIED,
             :ID_EDITOR,
             :VALUE_REAL,
             :IS_DELETED,
             :VALUE_GROSS,
             :VALUE_TARE,
             :VALUE_NET,
             :ID_WEIGHTING_TYPE,
             :CREATION_DATE,
             :ID_SCALE,
             :ID,
             :ALIBI_NBR,
             :IS_HAND_TARE,
             :WEIGHT_NBR,
             :ID_WEIGHTING_SERIES,
             :SERIES_NAME,
             :WEIGHING_IDENT,
             :WEIGHING_KIND,
             :CUSTOM_6,
             :CUSTOM_14,
             :CUSTOM_9,
             :HAND_STATUS,
             :ID_ERP,
             :INT_9,
             :CUSTOM_17,
             :ALIBI_NBR_2,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :CUSTOM_32,
             :CUSTOM_23,
             :CUSTOM_24
  DO
  BEGIN
    IF (ID_UNIT_OUT > 0) THEN
    BEGIN
      EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(1, :ID_UNIT, :ID_UNIT_OUT)
        RETURNING_VALUES :FACTOR, :ID_UNIT;
      VALUE_REAL = VALUE_REAL * FACTOR;
      VALUE_GROSS = VALUE_GROSS * FACTOR;
      VALUE_TARE = VALUE_TARE * FACTOR;
      VALUE_NET = VALUE_NET * FACTOR;
      VALUE_WGT_1 = VALUE_WGT_1 * FACTOR;
      VALUE_WGT_2 = VALUE_WGT_2 * FACTOR;
    END
    SUSPEND;
  END
END^

SET TERM ; ^

/*
  WEIGHTING_SEARCH_LIST_PROD:
  the rows of the list of the same columns, first passes left out: with a
  WEIGHTING_NUMBER the weighings of that number; otherwise those whose
  identifier or any live text, dictionary-item or element value contains
  SEARCH_TEXT, compared without case (an empty text finds every weighing).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SEARCH_LIST_PROD (
  DATE_START DATE_TIME,
  DATE_STOP DATE_TIME,
  SEARCH_TEXT TEXT_100,
  WEIGHTING_NUMBER TEXT_20,
  ID_UNIT_OUT INTEGER = 0)
RETURNS (
  ID_AUTHOR INTEGER,
  ID_UNIT INTEGER,
  EDIT_DATE DATE_TIME,
  NAME TEXT_255,
  IS_MODIFIED "BOOLEAN",
  ID_EDITOR INTEGER,
  VALUE_REAL DOUBLE_VALUE_4,
  IS_DELETED "BOOLEAN",
  VALUE_GROSS DOUBLE_VALUE_4,
  VALUE_TARE DOUBLE_VALUE_4,
  VALUE_NET DOUBLE_VALUE_4,
  ID_WEIGHTING_TYPE INTEGER,
  CREATION_DATE DATE_TIME,
  ID_SCALE INTEGER,
  ID INTEGER,
  ALIBI_NBR INTEGER,
  IS_HAND_TARE "BOOLEAN",
  WEIGHT_NBR TEXT_20,
  ID_WEIGHTING_SERIES INTEGER,
  SERIES_NAME TEXT_100,
  WEIGHING_KIND INTEGER,
  WEIGHING_IDENT TEXT_50,
  CUSTOM_6 TEXT_100,
  CUSTOM_9 TEXT_255,
  HAND_STATUS SMALLINT,
  ID_ERP INTEGER,
  CUSTOM_17 INTEGER,
  ALIBI_NBR_2 INTEGER,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  CUSTOM_32 DOUBLE_VALUE_4,
  CUSTOM_23 TEXT_100,
  CUSTOM_24 TEXT_100)
AS
DECLARE VARIABLE D_FROM TIMESTAMP;
DECLARE VARIABLE D_TO TIMESTAMP;
DECLARE VARIABLE FACTOR DECIMAL(15, 8);
DECLARE VARIABLE TXT VARCHAR(100);
DECLARE VARIABLE NBR VARCHAR(20);
BEGIN
  /* Open bounds become the widest ones, so the date index serves every call. */
  D_FROM = COALESCE(DATE_START, TIMESTAMP '1900-01-01 00:00:00');
  D_TO = COALESCE(DATE_STOP, TIMESTAMP '9999-12-31 23:59:59');
  TXT = TRIM(COALESCE(SEARCH_TEXT, ''));
  NBR = TRIM(COALESCE(WEIGHTING_NUMBER, ''));
  FOR SELECT W.ID_AUTHOR,
             W.ID_UNIT,
             W.EDIT_DATE,
             CAST(W.ID AS VARCHAR(20)),
             IIF(W.EDIT_DATE IS NOT NULL AND W.EDIT_DATE IS DISTINCT FROM W.CREATION_DATE, 1, 0),
             W.ID_EDITOR,
             W.VALUE_REAL,
             COALESCE(W.IS_DELETED, 0),
             W.VALUE_GROSS,
             W.VALUE_TARE,
             W.VALUE_NET,
             W.ID_WEIGHTING_TYPE,
             W.CREATION_DATE,
             W.ID_SCALE,
             W.ID,
             W.ALIBI_NBR,
             COALESCE(W.IS_HAND_TARE, 0),
             W.WEIGHT_NBR,
             W.ID_WEIGHTING_SERIES,
             R.NAME,
             COALESCE(W.WEIGHING_KIND, 0),
             W.WEIGHING_IDENT,
             C.VAL_06,
             C.TXT_9,
             COALESCE(W.HAND_STATUS, 0),
             W.ID_ERP,
             C.INT_17,
             W.ALIBI_NBR_2,
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             C.DBL_32,
             C.VAL_23,
             C.VAL_24
        FROM WEIGHTINGS W
        LEFT JOIN WEIGHTING_SERIES R ON R.ID = W.ID_WEIGHTING_SERIES
        LEFT JOIN WEIGHT_ATTR_CUSTOM_VAL C ON C.ID_WEIGHTING = W.ID
       WHERE W.CREATION_DATE BETWEEN :D_FROM AND :D_TO
         AND COALESCE(W.WEIGHING_KIND, 0) <> 1
         AND ((:NBR <> '' AND W.WEIGHT_NBR = :NBR)
              OR (:NBR = '' AND (:TXT = '' OR W.WEIGHING_IDENT CONTAINING :TXT
                  OR EXISTS (SELECT 1 FROM WEIGHT_ATTR_VALUES V
                       LEFT JOIN DICTIONARY_ITEMS D ON D.ID = V.VALUE_ID_DICT_ITEM
                       LEFT JOIN ELEMENTS E ON E.ID = V.VALUE_ID_ELEMENT
                      WHERE V.ID_WEIGHTING = W.ID AND COALESCE(V.IS_DELETED, 0) = 0
                        AND (V.VALUE_TEXT_100 CONTAINING :TXT OR V.VALUE_TEXT_500 CONTAINING :TXT
                             OR D.NAME CONTAINING :TXT OR E.NAME CONTAINING :TXT)))))
       ORDER BY W.CREATION_DATE DESC, W.ID DESC
        INTO :ID_AUTHOR,
             :ID_UNIT,
             :EDIT_DATE,
             :NAME,
             :IS_MODIFIED,
             :ID_EDITOR,
             :VALUE_REAL,
             :IS_DELETED,
             :VALUE_GROSS,
             :VALUE_TARE,
             :VALUE_NET,
             :ID_WEIGHTING_TYPE,
             :CREATION_DATE,
             :ID_SCALE,
             :ID,
             :ALIBI_NBR,
             :IS_HAND_TARE,
             :WEIGHT_NBR,
             :ID_WEIGHTING_SERIES,
             :SERIES_NAME,
             :WEIGHING_KIND,
             :WEIGHING_IDENT,
             :CUSTOM_6,
             :CUSTOM_9,
             :HAND_STATUS,
             :ID_ERP,
             :CUSTOM_17,
             :ALIBI_NBR_2,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :CUSTOM_32,
             :CUSTOM_23,
             :CUSTOM_24
  DO
  BEGIN
    IF (ID_UNIT_OUT > 0) THEN
    BEGIN
      EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(1, :ID_UNIT, :ID_UNIT_OUT)
        RETURNING_VALUES :FACTOR, :ID_UNIT;
      VALUE_REAL = VALUE_REAL * FACTOR;
      VALUE_GROSS = VALUE_GROSS * FACTOR;
      VALUE_TARE = VALUE_TARE * FACTOR;
      VALUE_NET = VALUE_NET * FACTOR;
      VALUE_WGT_1 = VALUE_WGT_1 * FACTOR;
      VALUE_WGT_2 = VALUE_WGT_2 * FACTOR;
    END
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT WORK;
