/*
  REPORT_TELTEK_C80_WGT again: the product's name and code are cut to the
  width of their outputs, and the average, the spread and the shares are
  computed in double precision. Before, the average was cut instead of
  rounded (7.03 kg over seven packs gave 1.0042), the standard deviation
  was taken around that cut average (0.0162 instead of 0.0172) and the
  shares were divided in a one-decimal numeric (one of three gave 33.3 %).

  The checkweigher report per product over the live weighings of a period,
  scale and type (0: any). The product is the weighing's attribute 9 (its
  code attribute 6); the nominal is the product's attribute 24, the lower
  and upper limits its attributes 18 and 19, the tare its attribute 13. A
  net below the lower limit is too light, above the upper one too heavy,
  otherwise good (a net on a limit is good); bad is light plus heavy.
  Average and standard deviation are those of the good weighings, the
  deviation in its sample form (n - 1; 0 below two good packs); percentages
  are of the product's weighings. The sums compare the net with the nominal
  of every weighing counted (ONLY_GOOD: the good ones only). SUM_ALL gives
  one row over all products instead. Weights in kg; VALUE_NOMINAL_KG is the
  nominal as stored in the product.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE REPORT_TELTEK_C80_WGT (
  DATE_START DATE_TIME,
  DATE_STOP DATE_TIME,
  ID_SCALE_IN INTEGER,
  ID_WEIGHTING_TYPE_IN INTEGER,
  SUM_ALL INTEGER = 0,
  ONLY_GOOD INTEGER = 0)
RETURNS (
  PROD_CODE TEXT_100,
  PROD_NAME TEXT_100,
  VALUE_TARE DOUBLE_VALUE_4,
  VALUE_NOMINAL DOUBLE_VALUE_4,
  VALUE_LOWER DOUBLE_VALUE_4,
  VALUE_UPPER DOUBLE_VALUE_4,
  GOOD_COUNT INTEGER,
  WGT_AVG DOUBLE_VALUE_4,
  STD_DEV DOUBLE_VALUE_4,
  TO_LIGHT_COUNT INTEGER,
  TO_HEAVY_COUNT INTEGER,
  BAD_COUNT INTEGER,
  TO_LIGHT_WEIGHT DOUBLE_VALUE_4,
  TO_HEAVY_WEIGHT DOUBLE_VALUE_4,
  GOOD_WEIGHT DOUBLE_VALUE_4,
  BAD_WEIGHT DOUBLE_VALUE_4,
  TO_LIGHT_PERC DOUBLE_VALUE,
  TO_HEAVY_PERC DOUBLE_VALUE,
  GOOD_PERC DOUBLE_VALUE,
  BAD_PERC DOUBLE_VALUE,
  VALUE_NET_SUM DOUBLE_VALUE_4,
  WGT_COUNT_SUM INTEGER,
  WGT_NOM_SUM DOUBLE_VALUE_4,
  WGT_NOM_DIFF DOUBLE_VALUE_4,
  VALUE_NOMINAL_KG DOUBLE_VALUE_4)
AS
DECLARE VARIABLE ALL_COUNT INTEGER;
DECLARE VARIABLE GOOD_SQUARES DOUBLE PRECISION;
BEGIN
  FOR SELECT IIF(:SUM_ALL = 1, NULL, MAX(G.PROD_CODE)), IIF(:SUM_ALL = 1, NULL, MAX(G.PROD_NAME)),
             MAX(G.TARE), MAX(G.NOMINAL), MAX(G.LOWER_LIMIT), MAX(G.UPPER_LIMIT), COUNT(*),
             COUNT(IIF(G.KIND = 0, 1, NULL)), COUNT(IIF(G.KIND = -1, 1, NULL)), COUNT(IIF(G.KIND = 1, 1, NULL)),
             SUM(IIF(G.KIND = 0, G.NET, 0)), SUM(IIF(G.KIND = -1, G.NET, 0)), SUM(IIF(G.KIND = 1, G.NET, 0)),
             SUM(IIF(G.KIND = 0, CAST(G.NET AS DOUBLE PRECISION) * G.NET, 0)),
             SUM(IIF(:ONLY_GOOD = 1 AND G.KIND <> 0, 0, G.NET)), COUNT(IIF(:ONLY_GOOD = 1 AND G.KIND <> 0, NULL, 1)),
             SUM(IIF(:ONLY_GOOD = 1 AND G.KIND <> 0, 0, COALESCE(G.NOMINAL, 0)))
        FROM (SELECT IIF(:SUM_ALL = 1, 0, P.ID_PRODUCT) AS GROUP_KEY, P.PROD_CODE, P.PROD_NAME, P.TARE, P.NOMINAL,
                     P.LOWER_LIMIT, P.UPPER_LIMIT, P.NET,
                     CASE WHEN P.NET < P.LOWER_LIMIT THEN -1 WHEN P.NET > P.UPPER_LIMIT THEN 1 ELSE 0 END AS KIND
                FROM (SELECT V.VALUE_ID_ELEMENT AS ID_PRODUCT, LEFT(E.NAME, 100) AS PROD_NAME,
                             (SELECT LEFT(T.VALUE_TXT, 100) FROM ELEM_ATTR_TEXT(E.ID, 6) T) AS PROD_CODE,
                             (SELECT FIRST 1 A.VALUE_FLOAT FROM ELEMENT_ATTR_VALUES A WHERE A.ID_ELEMENT = E.ID
                                 AND A.ID_ATTRIBUTE_TYPE = 13 AND COALESCE(A.IS_DELETED, 0) = 0 ORDER BY A.ID) AS TARE,
                             (SELECT FIRST 1 A.VALUE_FLOAT FROM ELEMENT_ATTR_VALUES A WHERE A.ID_ELEMENT = E.ID
                                 AND A.ID_ATTRIBUTE_TYPE = 24 AND COALESCE(A.IS_DELETED, 0) = 0 ORDER BY A.ID) AS NOMINAL,
                             (SELECT FIRST 1 A.VALUE_FLOAT FROM ELEMENT_ATTR_VALUES A WHERE A.ID_ELEMENT = E.ID
                                 AND A.ID_ATTRIBUTE_TYPE = 18 AND COALESCE(A.IS_DELETED, 0) = 0 ORDER BY A.ID) AS LOWER_LIMIT,
                             (SELECT FIRST 1 A.VALUE_FLOAT FROM ELEMENT_ATTR_VALUES A WHERE A.ID_ELEMENT = E.ID
                                 AND A.ID_ATTRIBUTE_TYPE = 19 AND COALESCE(A.IS_DELETED, 0) = 0 ORDER BY A.ID) AS UPPER_LIMIT,
                             CASE W.ID_UNIT WHEN 25 THEN W.VALUE_NET * 0.001 WHEN 26 THEN W.VALUE_NET * 1000
                               ELSE W.VALUE_NET END AS NET
                        FROM WEIGHTINGS W
                        JOIN WEIGHT_ATTR_VALUES V ON V.ID_WEIGHTING = W.ID AND V.ID_ATTRIBUTE_TYPE = 9
                                                 AND COALESCE(V.IS_DELETED, 0) = 0
                        JOIN ELEMENTS E ON E.ID = V.VALUE_ID_ELEMENT
                       WHERE COALESCE(W.IS_DELETED, 0) = 0
                         AND W.CREATION_DATE >= COALESCE(:DATE_START, CAST('1900-01-01' AS TIMESTAMP))
                         AND W.CREATION_DATE <= COALESCE(:DATE_STOP, CAST('9999-12-31' AS TIMESTAMP))
                         AND (COALESCE(:ID_SCALE_IN, 0) <= 0 OR W.ID_SCALE = :ID_SCALE_IN)
                         AND (COALESCE(:ID_WEIGHTING_TYPE_IN, 0) <= 0
                              OR W.ID_WEIGHTING_TYPE = :ID_WEIGHTING_TYPE_IN)) P) G
       GROUP BY G.GROUP_KEY
        INTO :PROD_CODE, :PROD_NAME, :VALUE_TARE, :VALUE_NOMINAL, :VALUE_LOWER, :VALUE_UPPER, :ALL_COUNT,
             :GOOD_COUNT, :TO_LIGHT_COUNT, :TO_HEAVY_COUNT, :GOOD_WEIGHT, :TO_LIGHT_WEIGHT, :TO_HEAVY_WEIGHT,
             :GOOD_SQUARES, :VALUE_NET_SUM, :WGT_COUNT_SUM, :WGT_NOM_SUM
  DO
  BEGIN
    BAD_COUNT = TO_LIGHT_COUNT + TO_HEAVY_COUNT;
    BAD_WEIGHT = TO_LIGHT_WEIGHT + TO_HEAVY_WEIGHT;
    /* A numeric division cuts the fifth decimal off; the double one rounds. */
    WGT_AVG = IIF(GOOD_COUNT > 0, CAST(GOOD_WEIGHT AS DOUBLE PRECISION) / GOOD_COUNT, 0);
    /* The squares are taken around the exact mean, never the rounded WGT_AVG. */
    STD_DEV = IIF(GOOD_COUNT > 1,
                  SQRT(MAXVALUE((GOOD_SQUARES - CAST(GOOD_WEIGHT AS DOUBLE PRECISION) * GOOD_WEIGHT / GOOD_COUNT)
                                / (GOOD_COUNT - 1), 0)), 0);
    /* 100e0 makes the division a double one; a numeric 100.0 keeps one decimal. */
    TO_LIGHT_PERC = IIF(ALL_COUNT > 0, 100e0 * TO_LIGHT_COUNT / ALL_COUNT, 0);
    TO_HEAVY_PERC = IIF(ALL_COUNT > 0, 100e0 * TO_HEAVY_COUNT / ALL_COUNT, 0);
    GOOD_PERC = IIF(ALL_COUNT > 0, 100e0 * GOOD_COUNT / ALL_COUNT, 0);
    BAD_PERC = IIF(ALL_COUNT > 0, 100e0 * BAD_COUNT / ALL_COUNT, 0);
    WGT_NOM_DIFF = VALUE_NET_SUM - WGT_NOM_SUM;
    VALUE_NOMINAL_KG = VALUE_NOMINAL;
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT WORK;

/*
  REPORT_WEIGHTINGS_LIST_4 again: WGT_COUNT and the pair CREATION_DATE_MIN /
  CREATION_DATE_MAX describe the weighing of the row, as the report reads
  them ("the weighings the row stands for" and its working span). Before,
  every row carried the count and the first-to-last span of the whole
  report, so a summary added the report's count and hours once per
  weighing. A query of a report definition that returns pre-summed rows
  gives its own count and span there.

  The rows of REPORT_WEIGHTINGS_LIST_3 (step 1.3.5.64) with the weighing's
  own figures on every row - weights in ID_UNIT_OUT, scale and series names,
  pass dates and weights, creation hour, identifier, the alibi numbers as
  text - and with WITH_USER the author's name.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE REPORT_WEIGHTINGS_LIST_4 (
  DATE_START DATE_TIME,
  DATE_STOP DATE_TIME,
  ID_SCALE_IN INTEGER,
  ID_WEIGHTING_TYPE_IN INTEGER,
  IS_SERIES "BOOLEAN",
  ID_UNIT_OUT INTEGER = 0,
  ID_ATTRIBUTE_TYPE_IN TEXT_MAX = '',
  ID_WEIGHTING_SERIES_IN TEXT_MAX = '',
  WITH_USER INTEGER = 0)
RETURNS (
  ID_SCALE INTEGER,
  ID_WEIGHTING INTEGER,
  ATTRIBUTE_TYPE_NAME TEXT_255,
  ID_DICT_DATA_TYPE INTEGER,
  ID_ATTRIBUTE_TYPE INTEGER,
  VALUE_DATE DATE_TIME,
  VALUE_FLOAT DOUBLE_VALUE_4,
  VALUE_INT INTEGER,
  VALUE_STR TEXT_500,
  WEIGHT_NBR TEXT_20,
  VALUE_RTF BLOB_TEXT,
  CREATION_DATE DATE_TIME,
  LP_WGT INTEGER,
  VALUE_NET DOUBLE_VALUE_4,
  VALUE_SCALE_NAME TEXT_100,
  DATE_WGT_1 DATE_TIME,
  DATE_WGT_2 DATE_TIME,
  CREATION_HOUR INTEGER,
  VALUE_TARE DOUBLE_VALUE_4,
  VALUE_GROSS DOUBLE_VALUE_4,
  VALUE_WGT_1 DOUBLE_VALUE_4,
  VALUE_WGT_2 DOUBLE_VALUE_4,
  SERIES_NAME TEXT_100,
  WEIGHING_IDENT TEXT_50,
  ALIBI_STR TEXT_50,
  WGT_COUNT INTEGER,
  CREATION_DATE_MIN DATE_TIME,
  CREATION_DATE_MAX DATE_TIME,
  OPERATOR_NAME TEXT_255)
AS
DECLARE VARIABLE LAST_ID INTEGER;
DECLARE VARIABLE FACTOR DECIMAL(15, 8);
DECLARE VARIABLE UNIT_RES INTEGER;
DECLARE VARIABLE ID_UNIT INTEGER;
DECLARE VARIABLE ALIBI_1 INTEGER;
DECLARE VARIABLE ALIBI_2 INTEGER;
BEGIN
  WGT_COUNT = 1;
  LAST_ID = NULL;
  FOR SELECT R.ID_SCALE, R.ID_WEIGHTING, R.ATTRIBUTE_TYPE_NAME, R.ID_DICT_DATA_TYPE, R.ID_ATTRIBUTE_TYPE,
             R.VALUE_DATE, R.VALUE_FLOAT, R.VALUE_INT, R.VALUE_STR, R.WEIGHT_NBR, R.VALUE_RTF, R.CREATION_DATE,
             R.LP_WGT
        FROM REPORT_WEIGHTINGS_LIST_3(:DATE_START, :DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN, :IS_SERIES,
                                      :ID_UNIT_OUT, :ID_ATTRIBUTE_TYPE_IN, :ID_WEIGHTING_SERIES_IN) R
        INTO :ID_SCALE, :ID_WEIGHTING, :ATTRIBUTE_TYPE_NAME, :ID_DICT_DATA_TYPE, :ID_ATTRIBUTE_TYPE, :VALUE_DATE,
             :VALUE_FLOAT, :VALUE_INT, :VALUE_STR, :WEIGHT_NBR, :VALUE_RTF, :CREATION_DATE, :LP_WGT
  DO
  BEGIN
    IF (LAST_ID IS DISTINCT FROM ID_WEIGHTING) THEN
    BEGIN
      LAST_ID = ID_WEIGHTING;
      CREATION_DATE_MIN = CREATION_DATE;
      CREATION_DATE_MAX = CREATION_DATE;
      SELECT W.VALUE_NET, S.NAME, W.DATE_WGT_1, W.DATE_WGT_2, EXTRACT(HOUR FROM W.CREATION_DATE), W.VALUE_TARE,
             W.VALUE_GROSS, W.VALUE_WGT_1, W.VALUE_WGT_2, R.NAME, W.WEIGHING_IDENT, W.ALIBI_NBR, W.ALIBI_NBR_2,
             W.ID_UNIT, IIF(:WITH_USER = 1, TRIM(COALESCE(U.FIRST_NAME, '') || ' ' || COALESCE(U.SURNAME, '')), NULL)
        FROM WEIGHTINGS W
        LEFT JOIN SCALES S ON S.ID = W.ID_SCALE
        LEFT JOIN WEIGHTING_SERIES R ON R.ID = W.ID_WEIGHTING_SERIES
        LEFT JOIN USERS U ON U.ID = W.ID_AUTHOR
       WHERE W.ID = :ID_WEIGHTING
        INTO :VALUE_NET, :VALUE_SCALE_NAME, :DATE_WGT_1, :DATE_WGT_2, :CREATION_HOUR, :VALUE_TARE, :VALUE_GROSS,
             :VALUE_WGT_1, :VALUE_WGT_2, :SERIES_NAME, :WEIGHING_IDENT, :ALIBI_1, :ALIBI_2, :ID_UNIT,
             :OPERATOR_NAME;
      IF (COALESCE(ID_UNIT_OUT, 0) > 0) THEN
      BEGIN
        EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(1, :ID_UNIT, :ID_UNIT_OUT) RETURNING_VALUES :FACTOR, :UNIT_RES;
        VALUE_NET = VALUE_NET * FACTOR;
        VALUE_TARE = VALUE_TARE * FACTOR;
        VALUE_GROSS = VALUE_GROSS * FACTOR;
        VALUE_WGT_1 = VALUE_WGT_1 * FACTOR;
        VALUE_WGT_2 = VALUE_WGT_2 * FACTOR;
      END
      ALIBI_STR = TRIM(IIF(ALIBI_1 > 0, CAST(ALIBI_1 AS VARCHAR(20)), '') ||
                       IIF(ALIBI_2 > 0, IIF(ALIBI_1 > 0, ' / ', '') || CAST(ALIBI_2 AS VARCHAR(20)), ''));
    END
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT WORK;
