/*
  ZQ_HOUR_AVG_VAL_SELECT: production figures for the live view and for the
  weighing just saved - net sum, first and last weighing, the hours between
  them, net per hour, number of weighings and their average weight, with the
  operator and product of the weighings.

  The figures follow what their callers do with them (the save's hourly
  step, the live view's scale and operator modes, the scale window that
  writes them into the attributes named by the live-view parameters):
  - Weighings counted: not deleted, not a first pass, created inside the
    period; the period starts no earlier than the last reset of the live
    view (CONFIGURATION key LAST_UPDATE_CUSTOM_INT_3).
  - ID_WEIGHING above 0 (a weighing just saved): its scale unless
    ID_SCALE_IN names one, the period from the start of its day to the
    weighing (unless DATE_START / DATE_STOP are given), and, when an
    operator attribute is named, only the weighings of its operator.
    ID_WGT_PREV is the weighing counted just before it.
  - ID_WEIGHING 0: the scale ID_SCALE_IN (0: every scale), the period
    DATE_START .. DATE_STOP (Null bounds open), the operator
    ELEM_OPERATOR_NAME when not empty.
  - Operator and product are the texts of the attributes named
    ZQ_OPERATOR_ATTR_NAME and ZQ_PRODUCT_ATTR_NAME (element values: the
    element's name, whose ID is ID_OPERATOR_VALUE).
  - MODE_IN 0: one row; 1: one row per product; 2: one row per scale. No
    weighing counted: no row.
  - Weights in kg (callers convert to their unit); a weighing stored without
    a unit counts in ID_UNIT_IN.
  - HOUR_DIFF: hours from the first to the last weighing. HOUR_AVG: with an
    interval (ZQ_WGT_AVG_INTERWAL_MIN above 0) the net of the weighings of
    the last that many minutes up to the last weighing, per hour; otherwise
    SUM_NET / HOUR_DIFF, and SUM_NET itself while the weighings lie less than
    an hour apart (what a line has produced in its first hour).
  - ID_ATTRIBUTE_TYPE: the attribute type named ZQ_HOUR_ATTR_NAME, for the
    caller that writes the hour average into it. The other attribute names
    (amount, net sum, average, calculation) and ID_USER are accepted for the
    callers' sake; the figures do not depend on them.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE ZQ_HOUR_AVG_VAL_SELECT (
  ID_WEIGHING INTEGER = 0,
  ID_SCALE_IN INTEGER = 0,
  DATE_START DATE_TIME = NULL,
  DATE_STOP DATE_TIME = NULL,
  ZQ_HOUR_ATTR_NAME TEXT_100 = '',
  ID_USER INTEGER = 0,
  ZQ_WGT_AMOUNT_ATTR_NAME TEXT_100 = '',
  ZQ_NET_SUM_ATTR_NAME TEXT_100 = '',
  ZQ_WGT_AVG_ATTR_NAME TEXT_100 = '',
  ZQ_CALC_ATTR_NAME TEXT_MAX = '',
  ID_UNIT_IN INTEGER = 0,
  ZQ_OPERATOR_ATTR_NAME TEXT_100 = '',
  ZQ_PRODUCT_ATTR_NAME TEXT_100 = '',
  ELEM_OPERATOR_NAME TEXT_100 = '',
  ZQ_WGT_AVG_INTERWAL_MIN DECIMAL(15, 4) = 0,
  MODE_IN INTEGER = 0)
RETURNS (
  SUM_NET DECIMAL(15, 4),
  DATE_FIRST DATE_TIME,
  DATE_LAST DATE_TIME,
  HOUR_AVG DOUBLE_VALUE_4,
  HOUR_DIFF FLOAT,
  ID_ATTRIBUTE_TYPE INTEGER,
  WGT_AMOUNT INTEGER,
  WGT_AVG DOUBLE_VALUE_4,
  ID_WGT_PREV INTEGER,
  OPERATOR_VALUE TEXT_100,
  PRODUCT_VALUE TEXT_100,
  ID_LAST INTEGER,
  ID_SCALE INTEGER,
  SCALE_NAME TEXT_100,
  DATE_START_TMP DATE_TIME,
  DATE_STOP_TMP DATE_TIME,
  ID_SCALE_TMP INTEGER,
  LAST_UPDATE_MAIN DATE_TIME,
  ID_OPERATOR_VALUE INTEGER)
AS
DECLARE VARIABLE OP_ATTR INTEGER;
DECLARE VARIABLE PROD_ATTR INTEGER;
DECLARE VARIABLE OP_FILTER VARCHAR(100);
DECLARE VARIABLE REF_DATE TIMESTAMP;
DECLARE VARIABLE REF_SCALE INTEGER;
DECLARE VARIABLE INTERVAL_SEC INTEGER;
DECLARE VARIABLE INTERVAL_NET DOUBLE PRECISION;
DECLARE VARIABLE SUM_ALL DOUBLE PRECISION;
DECLARE VARIABLE GROUP_KEY VARCHAR(100);
BEGIN
  ID_WEIGHING = COALESCE(ID_WEIGHING, 0);
  MODE_IN = COALESCE(MODE_IN, 0);
  INTERVAL_SEC = CAST(COALESCE(ZQ_WGT_AVG_INTERWAL_MIN, 0) * 60 AS INTEGER);
  OP_ATTR = NULL;
  PROD_ATTR = NULL;
  ID_ATTRIBUTE_TYPE = NULL;
  IF (TRIM(COALESCE(ZQ_OPERATOR_ATTR_NAME, '')) <> '') THEN
    SELECT FIRST 1 T.ID FROM ATTRIBUTE_TYPES T
     WHERE T.NAME = TRIM(:ZQ_OPERATOR_ATTR_NAME) AND COALESCE(T.IS_DELETED, 0) = 0 ORDER BY T.ID INTO :OP_ATTR;
  IF (TRIM(COALESCE(ZQ_PRODUCT_ATTR_NAME, '')) <> '') THEN
    SELECT FIRST 1 T.ID FROM ATTRIBUTE_TYPES T
     WHERE T.NAME = TRIM(:ZQ_PRODUCT_ATTR_NAME) AND COALESCE(T.IS_DELETED, 0) = 0 ORDER BY T.ID INTO :PROD_ATTR;
  IF (TRIM(COALESCE(ZQ_HOUR_ATTR_NAME, '')) <> '') THEN
    SELECT FIRST 1 T.ID FROM ATTRIBUTE_TYPES T
     WHERE T.NAME = TRIM(:ZQ_HOUR_ATTR_NAME) AND COALESCE(T.IS_DELETED, 0) = 0 ORDER BY T.ID
      INTO :ID_ATTRIBUTE_TYPE;

  OP_FILTER = TRIM(COALESCE(ELEM_OPERATOR_NAME, ''));
  ID_SCALE_TMP = COALESCE(ID_SCALE_IN, 0);
  IF (ID_WEIGHING > 0) THEN
  BEGIN
    REF_DATE = NULL;
    SELECT W.CREATION_DATE, W.ID_SCALE FROM WEIGHTINGS W WHERE W.ID = :ID_WEIGHING INTO :REF_DATE, :REF_SCALE;
    IF (REF_DATE IS NULL) THEN
      EXIT;
    IF (ID_SCALE_TMP = 0) THEN
      ID_SCALE_TMP = COALESCE(REF_SCALE, 0);
    IF (DATE_START IS NULL) THEN
      DATE_START = CAST(CAST(REF_DATE AS DATE) AS TIMESTAMP);
    IF (DATE_STOP IS NULL) THEN
      DATE_STOP = REF_DATE;
    IF (OP_FILTER = '' AND OP_ATTR IS NOT NULL) THEN
      SELECT COALESCE(V.VALUE_TXT, '') FROM WEIGHT_ATTR_CUSTOM_VALUE(:ID_WEIGHING, :OP_ATTR) V INTO :OP_FILTER;
  END

  LAST_UPDATE_MAIN = NULL;
  SELECT FIRST 1 C.VALUE_DATETIME_FIELD FROM CONFIGURATION C
   WHERE C.KEY_FIELD = 'LAST_UPDATE_CUSTOM_INT_3' AND COALESCE(C.IS_DELETED, 0) = 0
    INTO :LAST_UPDATE_MAIN;
  IF (LAST_UPDATE_MAIN IS NOT NULL AND (DATE_START IS NULL OR LAST_UPDATE_MAIN > DATE_START)) THEN
    DATE_START = LAST_UPDATE_MAIN;
  DATE_START_TMP = DATE_START;
  DATE_STOP_TMP = DATE_STOP;

  FOR SELECT G.GROUP_KEY, MIN(G.ID_SCALE), COUNT(*), SUM(G.NET_KG), MIN(G.CREATION_DATE), MAX(G.CREATION_DATE),
             MAX(G.ID), MAX(IIF(G.ID < :ID_WEIGHING, G.ID, NULL)),
             SUM(IIF(G.CREATION_DATE > DATEADD(-:INTERVAL_SEC SECOND TO G.LAST_DATE), G.NET_KG, 0)),
             MAX(G.OP_TXT), MAX(G.OP_ID), MAX(G.PROD_TXT)
        FROM (SELECT S.*, MAX(S.CREATION_DATE) OVER (PARTITION BY S.GROUP_KEY) AS LAST_DATE
                FROM (SELECT R.*, CASE :MODE_IN WHEN 1 THEN COALESCE(R.PROD_TXT, '')
                                                WHEN 2 THEN CAST(R.ID_SCALE AS VARCHAR(20))
                                                ELSE '' END AS GROUP_KEY
                        FROM (SELECT W.ID, W.ID_SCALE, W.CREATION_DATE,
                                     CASE COALESCE(W.ID_UNIT, :ID_UNIT_IN)
                                       WHEN 25 THEN COALESCE(W.VALUE_NET, 0) * 0.001
                                       WHEN 26 THEN COALESCE(W.VALUE_NET, 0) * 1000
                                       ELSE COALESCE(W.VALUE_NET, 0) END AS NET_KG,
                                     (SELECT O.VALUE_TXT FROM WEIGHT_ATTR_CUSTOM_VALUE(W.ID, :OP_ATTR) O) AS OP_TXT,
                                     (SELECT O.VALUE_INT FROM WEIGHT_ATTR_CUSTOM_VALUE(W.ID, :OP_ATTR) O) AS OP_ID,
                                     (SELECT P.VALUE_TXT FROM WEIGHT_ATTR_CUSTOM_VALUE(W.ID, :PROD_ATTR) P) AS PROD_TXT
                                FROM WEIGHTINGS W
                               WHERE COALESCE(W.IS_DELETED, 0) = 0 AND COALESCE(W.WEIGHING_KIND, 0) <> 1
                                 AND (:DATE_START IS NULL OR W.CREATION_DATE >= :DATE_START)
                                 AND (:DATE_STOP IS NULL OR W.CREATION_DATE <= :DATE_STOP)
                                 AND (:ID_SCALE_TMP = 0 OR W.ID_SCALE = :ID_SCALE_TMP)) R
                       WHERE :OP_FILTER = '' OR COALESCE(R.OP_TXT, '') = :OP_FILTER) S) G
       GROUP BY G.GROUP_KEY
       ORDER BY G.GROUP_KEY
        INTO :GROUP_KEY, :ID_SCALE, :WGT_AMOUNT, :SUM_ALL, :DATE_FIRST, :DATE_LAST, :ID_LAST, :ID_WGT_PREV,
             :INTERVAL_NET, :OPERATOR_VALUE, :ID_OPERATOR_VALUE, :PRODUCT_VALUE
  DO
  BEGIN
    IF (MODE_IN <> 2 AND ID_SCALE_TMP = 0) THEN
      ID_SCALE = NULL;
    IF (OP_FILTER <> '') THEN
      OPERATOR_VALUE = OP_FILTER;
    SCALE_NAME = NULL;
    SELECT S.NAME FROM SCALES S WHERE S.ID = :ID_SCALE INTO :SCALE_NAME;
    SUM_NET = SUM_ALL;
    HOUR_DIFF = DATEDIFF(SECOND FROM DATE_FIRST TO DATE_LAST) / 3600e0;
    IF (INTERVAL_SEC > 0) THEN
      HOUR_AVG = INTERVAL_NET * 3600e0 / INTERVAL_SEC;
    ELSE IF (HOUR_DIFF >= 1) THEN
      HOUR_AVG = SUM_ALL / HOUR_DIFF;
    ELSE
      HOUR_AVG = SUM_ALL;
    WGT_AVG = IIF(WGT_AMOUNT > 0, SUM_ALL / WGT_AMOUNT, 0);
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT WORK;
