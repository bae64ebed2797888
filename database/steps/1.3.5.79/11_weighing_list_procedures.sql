/* Weighing lists and searches of this step. Written by
   tools/weighing_lists/generate_list_procedures.py: change the generator, not this file. */

/*
  WEIGHTING_SELECT_LIST:
  weighings created between the two dates (a Null bound is open), deleted ones
  included, of the kind WGT_KIND (negative or Null: all kinds), newest first;
  weights in ID_UNIT_OUT when it is above 0 (ID_UNIT then names that unit).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SELECT_LIST (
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
  HAND_STATUS SMALLINT,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  ID_ERP INTEGER,
  CUSTOM_FLOAT_1 DOUBLE_VALUE_4,
  ALIBI_NBR_2 INTEGER,
  INT_8 INTEGER,
  CUSTOM_1 TEXT_100,
  CUSTOM_3 TEXT_100,
  CUSTOM_4 TEXT_100,
  CUSTOM_5 TEXT_100,
  CUSTOM_8 TEXT_255,
  INT_9 INTEGER,
  CUSTOM_6 TEXT_100,
  CUSTOM_14 TEXT_100,
  CUSTOM_9 TEXT_255,
  CUSTOM_17 TEXT_100,
  SERIES_ACTIVE "BOOLEAN")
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
             COALESCE(W.HAND_STATUS, 0),
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             W.ID_ERP,
             W.CUSTOM_FLOAT_1,
             W.ALIBI_NBR_2,
             C.INT_8,
             C.VAL_01,
             C.VAL_03,
             C.VAL_04,
             C.VAL_05,
             C.TXT_8,
             C.INT_9,
             C.VAL_06,
             C.VAL_014,
             C.TXT_9,
             CAST(C.INT_17 AS VARCHAR(100)),
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :HAND_STATUS,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :ID_ERP,
             :CUSTOM_FLOAT_1,
             :ALIBI_NBR_2,
             :INT_8,
             :CUSTOM_1,
             :CUSTOM_3,
             :CUSTOM_4,
             :CUSTOM_5,
             :CUSTOM_8,
             :INT_9,
             :CUSTOM_6,
             :CUSTOM_14,
             :CUSTOM_9,
             :CUSTOM_17,
             :SERIES_ACTIVE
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
  WEIGHTING_SELECT_LIST_CUSTOM_02:
  weighings created between the two dates (a Null bound is open), deleted ones
  included, of the kind WGT_KIND (negative or Null: all kinds), newest first;
  weights in ID_UNIT_OUT when it is above 0 (ID_UNIT then names that unit).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SELECT_LIST_CUSTOM_02 (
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
  CUSTOM_400 TEXT_100,
  CUSTOM_401 TEXT_100,
  CUSTOM_402 TEXT_100,
  CUSTOM_403 TEXT_100,
  CUSTOM_404 TEXT_100,
  CUSTOM_405 TEXT_100,
  CUSTOM_406 TEXT_100,
  CUSTOM_407 TEXT_100,
  CUSTOM_408 TEXT_100,
  CUSTOM_409 TEXT_100,
  CUSTOM_410 TEXT_100,
  CUSTOM_411 TEXT_100,
  CUSTOM_412 TEXT_100,
  CUSTOM_413 TEXT_100,
  CUSTOM_414 TEXT_100,
  CUSTOM_415 TEXT_100,
  CUSTOM_416 TEXT_100,
  CUSTOM_417 TEXT_100,
  CUSTOM_418 TEXT_100,
  CUSTOM_419 TEXT_100,
  CUSTOM_420 TEXT_100,
  CUSTOM_421 TEXT_100,
  CUSTOM_422 TEXT_100,
  CUSTOM_423 TEXT_100,
  CUSTOM_424 TEXT_100,
  CUSTOM_425 TEXT_100,
  CUSTOM_426 TEXT_100,
  CUSTOM_427 TEXT_100,
  CUSTOM_428 TEXT_100,
  CUSTOM_429 TEXT_100,
  CUSTOM_430 TEXT_100,
  CUSTOM_431 TEXT_100,
  CUSTOM_432 TEXT_100,
  CUSTOM_433 TEXT_100,
  CUSTOM_434 TEXT_100,
  CUSTOM_435 TEXT_100,
  CUSTOM_436 TEXT_100,
  CUSTOM_437 TEXT_100,
  CUSTOM_438 TEXT_100,
  CUSTOM_439 TEXT_100,
  CUSTOM_440 TEXT_100,
  CUSTOM_441 TEXT_100,
  CUSTOM_442 TEXT_100,
  CUSTOM_443 TEXT_100,
  CUSTOM_444 TEXT_100,
  CUSTOM_445 TEXT_100,
  CUSTOM_446 TEXT_100,
  CUSTOM_447 TEXT_100,
  CUSTOM_448 TEXT_100,
  CUSTOM_449 TEXT_100,
  HAND_STATUS SMALLINT,
  ID_ERP INTEGER,
  ALIBI_NBR_2 INTEGER,
  CUSTOM_10 TEXT_500,
  INT_8 INTEGER,
  CUSTOM_1 TEXT_100,
  CUSTOM_3 TEXT_100,
  CUSTOM_4 TEXT_100,
  CUSTOM_5 TEXT_100,
  CUSTOM_8 TEXT_255,
  INT_9 INTEGER,
  CUSTOM_6 TEXT_100,
  CUSTOM_14 TEXT_100,
  CUSTOM_9 TEXT_255,
  CUSTOM_17 TEXT_100,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  SERIES_ACTIVE "BOOLEAN")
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
             C.VAL_1,
             C.VAL_2,
             C.VAL_3,
             C.VAL_4,
             C.VAL_5,
             C.VAL_6,
             C.VAL_7,
             C.VAL_8,
             C.VAL_9,
             C.VAL_10,
             C.VAL_11,
             C.VAL_12,
             C.VAL_13,
             C.VAL_14,
             C.VAL_15,
             C.VAL_16,
             C.VAL_17,
             C.VAL_18,
             C.VAL_19,
             C.VAL_20,
             C.VAL_21,
             C.VAL_22,
             C.VAL_23,
             C.VAL_24,
             C.VAL_25,
             C.VAL_26,
             C.VAL_27,
             C.VAL_28,
             C.VAL_29,
             C.VAL_30,
             C.VAL_31,
             C.VAL_32,
             C.VAL_33,
             C.VAL_34,
             C.VAL_35,
             C.VAL_36,
             C.VAL_37,
             C.VAL_38,
             C.VAL_39,
             C.VAL_40,
             C.VAL_41,
             C.VAL_42,
             C.VAL_43,
             C.VAL_44,
             C.VAL_45,
             C.VAL_46,
             C.VAL_47,
             C.VAL_48,
             C.VAL_49,
             C.VAL_50,
             COALESCE(W.HAND_STATUS, 0),
             W.ID_ERP,
             W.ALIBI_NBR_2,
             C.NOTE_10,
             C.INT_8,
             C.VAL_01,
             C.VAL_03,
             C.VAL_04,
             C.VAL_05,
             C.TXT_8,
             C.INT_9,
             C.VAL_06,
             C.VAL_014,
             C.TXT_9,
             CAST(C.INT_17 AS VARCHAR(100)),
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :CUSTOM_400,
             :CUSTOM_401,
             :CUSTOM_402,
             :CUSTOM_403,
             :CUSTOM_404,
             :CUSTOM_405,
             :CUSTOM_406,
             :CUSTOM_407,
             :CUSTOM_408,
             :CUSTOM_409,
             :CUSTOM_410,
             :CUSTOM_411,
             :CUSTOM_412,
             :CUSTOM_413,
             :CUSTOM_414,
             :CUSTOM_415,
             :CUSTOM_416,
             :CUSTOM_417,
             :CUSTOM_418,
             :CUSTOM_419,
             :CUSTOM_420,
             :CUSTOM_421,
             :CUSTOM_422,
             :CUSTOM_423,
             :CUSTOM_424,
             :CUSTOM_425,
             :CUSTOM_426,
             :CUSTOM_427,
             :CUSTOM_428,
             :CUSTOM_429,
             :CUSTOM_430,
             :CUSTOM_431,
             :CUSTOM_432,
             :CUSTOM_433,
             :CUSTOM_434,
             :CUSTOM_435,
             :CUSTOM_436,
             :CUSTOM_437,
             :CUSTOM_438,
             :CUSTOM_439,
             :CUSTOM_440,
             :CUSTOM_441,
             :CUSTOM_442,
             :CUSTOM_443,
             :CUSTOM_444,
             :CUSTOM_445,
             :CUSTOM_446,
             :CUSTOM_447,
             :CUSTOM_448,
             :CUSTOM_449,
             :HAND_STATUS,
             :ID_ERP,
             :ALIBI_NBR_2,
             :CUSTOM_10,
             :INT_8,
             :CUSTOM_1,
             :CUSTOM_3,
             :CUSTOM_4,
             :CUSTOM_5,
             :CUSTOM_8,
             :INT_9,
             :CUSTOM_6,
             :CUSTOM_14,
             :CUSTOM_9,
             :CUSTOM_17,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :SERIES_ACTIVE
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
  WEIGHTING_SELECT_LIST_CUSTOM_03:
  weighings created between the two dates (a Null bound is open), deleted ones
  included, of the kind WGT_KIND (negative or Null: all kinds), newest first;
  weights in ID_UNIT_OUT when it is above 0 (ID_UNIT then names that unit).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SELECT_LIST_CUSTOM_03 (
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
  CUSTOM_9 TEXT_255,
  CUSTOM_20 TEXT_100,
  CUSTOM_24 DOUBLE_VALUE_4,
  CUSTOM_25 DOUBLE_VALUE_4,
  CUSTOM_26 TEXT_100,
  CUSTOM_27 TEXT_100,
  CUSTOM_28 DOUBLE_VALUE_4,
  CUSTOM_29 DOUBLE_VALUE_4,
  CUSTOM_30 INTEGER,
  CUSTOM_31 DOUBLE_VALUE_4,
  CUSTOM_32 DOUBLE_VALUE_4,
  CUSTOM_33 DOUBLE_VALUE_4,
  CUSTOM_34 DOUBLE_VALUE_4,
  CUSTOM_35 DOUBLE_VALUE_4,
  CUSTOM_36 INTEGER,
  CUSTOM_37 INTEGER,
  CUSTOM_38 INTEGER,
  CUSTOM_39 INTEGER,
  HAND_STATUS SMALLINT,
  CUSTOM_40 DOUBLE_VALUE_4,
  CUSTOM_41 DOUBLE_VALUE_4,
  ID_ERP INTEGER,
  CUSTOM_10 TEXT_500,
  CUSTOM_62 DOUBLE_VALUE_4,
  ALIBI_NBR_2 INTEGER,
  SERIES_ACTIVE "BOOLEAN")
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
             C.TXT_9,
             C.VAL_20,
             C.DBL_24,
             C.DBL_25,
             C.VAL_26,
             C.VAL_27,
             C.DBL_28,
             C.DBL_29,
             C.INT_30,
             C.DBL_31,
             C.DBL_32,
             C.DBL_33,
             C.DBL_34,
             C.DBL_35,
             C.INT_36,
             C.INT_37,
             C.INT_38,
             C.INT_39,
             COALESCE(W.HAND_STATUS, 0),
             C.DBL_40,
             C.DBL_41,
             W.ID_ERP,
             C.NOTE_10,
             C.DBL_62,
             W.ALIBI_NBR_2,
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :CUSTOM_9,
             :CUSTOM_20,
             :CUSTOM_24,
             :CUSTOM_25,
             :CUSTOM_26,
             :CUSTOM_27,
             :CUSTOM_28,
             :CUSTOM_29,
             :CUSTOM_30,
             :CUSTOM_31,
             :CUSTOM_32,
             :CUSTOM_33,
             :CUSTOM_34,
             :CUSTOM_35,
             :CUSTOM_36,
             :CUSTOM_37,
             :CUSTOM_38,
             :CUSTOM_39,
             :HAND_STATUS,
             :CUSTOM_40,
             :CUSTOM_41,
             :ID_ERP,
             :CUSTOM_10,
             :CUSTOM_62,
             :ALIBI_NBR_2,
             :SERIES_ACTIVE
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
    END
    SUSPEND;
  END
END^

SET TERM ; ^

/*
  WEIGHTING_SEARCH_LIST:
  the rows of the list of the same columns, first passes left out: with a
  WEIGHTING_NUMBER the weighings of that number; otherwise those whose
  identifier or any live text, dictionary-item or element value contains
  SEARCH_TEXT, compared without case (an empty text finds every weighing).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SEARCH_LIST (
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
  HAND_STATUS SMALLINT,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  ID_ERP INTEGER,
  CUSTOM_FLOAT_1 DOUBLE_VALUE_4,
  ALIBI_NBR_2 INTEGER,
  CUSTOM_1 TEXT_100,
  CUSTOM_3 TEXT_100,
  CUSTOM_4 TEXT_100,
  CUSTOM_5 TEXT_100,
  CUSTOM_8 TEXT_255,
  CUSTOM_6 TEXT_100,
  CUSTOM_14 TEXT_100,
  CUSTOM_9 TEXT_255,
  CUSTOM_17 TEXT_100,
  SERIES_ACTIVE "BOOLEAN")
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
             COALESCE(W.HAND_STATUS, 0),
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             W.ID_ERP,
             W.CUSTOM_FLOAT_1,
             W.ALIBI_NBR_2,
             C.VAL_01,
             C.VAL_03,
             C.VAL_04,
             C.VAL_05,
             C.TXT_8,
             C.VAL_06,
             C.VAL_014,
             C.TXT_9,
             CAST(C.INT_17 AS VARCHAR(100)),
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :HAND_STATUS,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :ID_ERP,
             :CUSTOM_FLOAT_1,
             :ALIBI_NBR_2,
             :CUSTOM_1,
             :CUSTOM_3,
             :CUSTOM_4,
             :CUSTOM_5,
             :CUSTOM_8,
             :CUSTOM_6,
             :CUSTOM_14,
             :CUSTOM_9,
             :CUSTOM_17,
             :SERIES_ACTIVE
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
  WEIGHTING_SEARCH_LIST_02:
  the rows of the list of the same columns, first passes left out: with a
  WEIGHTING_NUMBER the weighings of that number; otherwise those whose
  identifier or any live text, dictionary-item or element value contains
  SEARCH_TEXT, compared without case (an empty text finds every weighing).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SEARCH_LIST_02 (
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
  CUSTOM_400 TEXT_100,
  CUSTOM_401 TEXT_100,
  CUSTOM_402 TEXT_100,
  CUSTOM_403 TEXT_100,
  CUSTOM_404 TEXT_100,
  CUSTOM_405 TEXT_100,
  CUSTOM_406 TEXT_100,
  CUSTOM_407 TEXT_100,
  CUSTOM_408 TEXT_100,
  CUSTOM_409 TEXT_100,
  CUSTOM_410 TEXT_100,
  CUSTOM_411 TEXT_100,
  CUSTOM_412 TEXT_100,
  CUSTOM_413 TEXT_100,
  CUSTOM_414 TEXT_100,
  CUSTOM_415 TEXT_100,
  CUSTOM_416 TEXT_100,
  CUSTOM_417 TEXT_100,
  CUSTOM_418 TEXT_100,
  CUSTOM_419 TEXT_100,
  CUSTOM_420 TEXT_100,
  CUSTOM_421 TEXT_100,
  CUSTOM_422 TEXT_100,
  CUSTOM_423 TEXT_100,
  CUSTOM_424 TEXT_100,
  CUSTOM_425 TEXT_100,
  CUSTOM_426 TEXT_100,
  CUSTOM_427 TEXT_100,
  CUSTOM_428 TEXT_100,
  CUSTOM_429 TEXT_100,
  CUSTOM_430 TEXT_100,
  CUSTOM_431 TEXT_100,
  CUSTOM_432 TEXT_100,
  CUSTOM_433 TEXT_100,
  CUSTOM_434 TEXT_100,
  CUSTOM_435 TEXT_100,
  CUSTOM_436 TEXT_100,
  CUSTOM_437 TEXT_100,
  CUSTOM_438 TEXT_100,
  CUSTOM_439 TEXT_100,
  CUSTOM_440 TEXT_100,
  CUSTOM_441 TEXT_100,
  CUSTOM_442 TEXT_100,
  CUSTOM_443 TEXT_100,
  CUSTOM_444 TEXT_100,
  CUSTOM_445 TEXT_100,
  CUSTOM_446 TEXT_100,
  CUSTOM_447 TEXT_100,
  CUSTOM_448 TEXT_100,
  CUSTOM_449 TEXT_100,
  HAND_STATUS SMALLINT,
  ID_ERP INTEGER,
  ALIBI_NBR_2 INTEGER,
  CUSTOM_10 TEXT_500,
  CUSTOM_1 TEXT_100,
  CUSTOM_3 TEXT_100,
  CUSTOM_4 TEXT_100,
  CUSTOM_5 TEXT_100,
  CUSTOM_8 TEXT_255,
  CUSTOM_6 TEXT_100,
  CUSTOM_14 TEXT_100,
  CUSTOM_9 TEXT_255,
  CUSTOM_17 TEXT_100,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  SERIES_ACTIVE "BOOLEAN")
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
             C.VAL_1,
             C.VAL_2,
             C.VAL_3,
             C.VAL_4,
             C.VAL_5,
             C.VAL_6,
             C.VAL_7,
             C.VAL_8,
             C.VAL_9,
             C.VAL_10,
             C.VAL_11,
             C.VAL_12,
             C.VAL_13,
             C.VAL_14,
             C.VAL_15,
             C.VAL_16,
             C.VAL_17,
             C.VAL_18,
             C.VAL_19,
             C.VAL_20,
             C.VAL_21,
             C.VAL_22,
             C.VAL_23,
             C.VAL_24,
             C.VAL_25,
             C.VAL_26,
             C.VAL_27,
             C.VAL_28,
             C.VAL_29,
             C.VAL_30,
             C.VAL_31,
             C.VAL_32,
             C.VAL_33,
             C.VAL_34,
             C.VAL_35,
             C.VAL_36,
             C.VAL_37,
             C.VAL_38,
             C.VAL_39,
             C.VAL_40,
             C.VAL_41,
             C.VAL_42,
             C.VAL_43,
             C.VAL_44,
             C.VAL_45,
             C.VAL_46,
             C.VAL_47,
             C.VAL_48,
             C.VAL_49,
             C.VAL_50,
             COALESCE(W.HAND_STATUS, 0),
             W.ID_ERP,
             W.ALIBI_NBR_2,
             C.NOTE_10,
             C.VAL_01,
             C.VAL_03,
             C.VAL_04,
             C.VAL_05,
             C.TXT_8,
             C.VAL_06,
             C.VAL_014,
             C.TXT_9,
             CAST(C.INT_17 AS VARCHAR(100)),
             W.DATE_WGT_1,
             W.DATE_WGT_2,
             W.VALUE_WGT_1,
             W.VALUE_WGT_2,
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :CUSTOM_400,
             :CUSTOM_401,
             :CUSTOM_402,
             :CUSTOM_403,
             :CUSTOM_404,
             :CUSTOM_405,
             :CUSTOM_406,
             :CUSTOM_407,
             :CUSTOM_408,
             :CUSTOM_409,
             :CUSTOM_410,
             :CUSTOM_411,
             :CUSTOM_412,
             :CUSTOM_413,
             :CUSTOM_414,
             :CUSTOM_415,
             :CUSTOM_416,
             :CUSTOM_417,
             :CUSTOM_418,
             :CUSTOM_419,
             :CUSTOM_420,
             :CUSTOM_421,
             :CUSTOM_422,
             :CUSTOM_423,
             :CUSTOM_424,
             :CUSTOM_425,
             :CUSTOM_426,
             :CUSTOM_427,
             :CUSTOM_428,
             :CUSTOM_429,
             :CUSTOM_430,
             :CUSTOM_431,
             :CUSTOM_432,
             :CUSTOM_433,
             :CUSTOM_434,
             :CUSTOM_435,
             :CUSTOM_436,
             :CUSTOM_437,
             :CUSTOM_438,
             :CUSTOM_439,
             :CUSTOM_440,
             :CUSTOM_441,
             :CUSTOM_442,
             :CUSTOM_443,
             :CUSTOM_444,
             :CUSTOM_445,
             :CUSTOM_446,
             :CUSTOM_447,
             :CUSTOM_448,
             :CUSTOM_449,
             :HAND_STATUS,
             :ID_ERP,
             :ALIBI_NBR_2,
             :CUSTOM_10,
             :CUSTOM_1,
             :CUSTOM_3,
             :CUSTOM_4,
             :CUSTOM_5,
             :CUSTOM_8,
             :CUSTOM_6,
             :CUSTOM_14,
             :CUSTOM_9,
             :CUSTOM_17,
             :DATE_WGT_1,
             :DATE_WGT_2,
             :VALUE_WGT_1,
             :VALUE_WGT_2,
             :SERIES_ACTIVE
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
  WEIGHTING_SEARCH_LIST_03:
  the rows of the list of the same columns, first passes left out: with a
  WEIGHTING_NUMBER the weighings of that number; otherwise those whose
  identifier or any live text, dictionary-item or element value contains
  SEARCH_TEXT, compared without case (an empty text finds every weighing).
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHTING_SEARCH_LIST_03 (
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
  CUSTOM_9 TEXT_255,
  CUSTOM_20 TEXT_100,
  CUSTOM_24 DOUBLE_VALUE_4,
  CUSTOM_25 DOUBLE_VALUE_4,
  CUSTOM_26 TEXT_100,
  CUSTOM_27 TEXT_100,
  CUSTOM_28 DOUBLE_VALUE_4,
  CUSTOM_29 DOUBLE_VALUE_4,
  CUSTOM_30 INTEGER,
  CUSTOM_31 DOUBLE_VALUE_4,
  CUSTOM_32 DOUBLE_VALUE_4,
  CUSTOM_33 DOUBLE_VALUE_4,
  CUSTOM_34 DOUBLE_VALUE_4,
  CUSTOM_35 DOUBLE_VALUE_4,
  CUSTOM_36 INTEGER,
  CUSTOM_37 INTEGER,
  CUSTOM_38 INTEGER,
  CUSTOM_39 INTEGER,
  HAND_STATUS SMALLINT,
  CUSTOM_40 DOUBLE_VALUE_4,
  CUSTOM_41 DOUBLE_VALUE_4,
  ID_ERP INTEGER,
  CUSTOM_10 TEXT_500,
  CUSTOM_62 DOUBLE_VALUE_4,
  ALIBI_NBR_2 INTEGER,
  SERIES_ACTIVE "BOOLEAN")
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
             C.TXT_9,
             C.VAL_20,
             C.DBL_24,
             C.DBL_25,
             C.VAL_26,
             C.VAL_27,
             C.DBL_28,
             C.DBL_29,
             C.INT_30,
             C.DBL_31,
             C.DBL_32,
             C.DBL_33,
             C.DBL_34,
             C.DBL_35,
             C.INT_36,
             C.INT_37,
             C.INT_38,
             C.INT_39,
             COALESCE(W.HAND_STATUS, 0),
             C.DBL_40,
             C.DBL_41,
             W.ID_ERP,
             C.NOTE_10,
             C.DBL_62,
             W.ALIBI_NBR_2,
             IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)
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
             :CUSTOM_9,
             :CUSTOM_20,
             :CUSTOM_24,
             :CUSTOM_25,
             :CUSTOM_26,
             :CUSTOM_27,
             :CUSTOM_28,
             :CUSTOM_29,
             :CUSTOM_30,
             :CUSTOM_31,
             :CUSTOM_32,
             :CUSTOM_33,
             :CUSTOM_34,
             :CUSTOM_35,
             :CUSTOM_36,
             :CUSTOM_37,
             :CUSTOM_38,
             :CUSTOM_39,
             :HAND_STATUS,
             :CUSTOM_40,
             :CUSTOM_41,
             :ID_ERP,
             :CUSTOM_10,
             :CUSTOM_62,
             :ALIBI_NBR_2,
             :SERIES_ACTIVE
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
    END
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT WORK;
