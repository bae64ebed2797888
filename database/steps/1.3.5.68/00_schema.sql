/* Schema step from 1.3.5.68 to 1.3.5.69: tables, columns, keys, indexes and rows. */

EXECUTE PROCEDURE SYS_ADD_INDEX('WEIGHT_ATTR_CUSTOM_VAL_IDX5', 'WEIGHT_ATTR_CUSTOM_VAL', 'VAL_2');

COMMIT WORK;
