/* Schema step from 1.3.5.78 to 1.3.5.79: tables, columns, keys, indexes and rows. */

EXECUTE PROCEDURE SYS_ADD_COLUMN('WEIGHT_ATTR_CUSTOM_VAL', 'VAL_DICT_1', 'TEXT_100');

COMMIT WORK;
