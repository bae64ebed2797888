/*
  WEIGHT_ATTR_CUSTOM_C_PR_INSERT: the columns of the C_PR weighing lists and
  of the series view, each holding the attribute type of its number
  (WEIGHT_ATTR_CUSTOM_FILL, step 1.3.5.71); VAL_DICT_1 is attribute type 1
  as text, the name of its dictionary item.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_C_PR_INSERT (ID_WGT INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_FILL(:ID_WGT,
    'VAL_01;VAL_03;VAL_04;VAL_05;VAL_06;VAL_014;INT_8;TXT_8;INT_9;TXT_9;INT_17;VAL_DICT_1');
END^

SET TERM ; ^

COMMIT WORK;
