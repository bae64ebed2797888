/* Schema step from 1.3.5.61 to 1.3.5.62: tables, columns, keys, indexes and rows. */

/* Long ID lists handed to the report procedures. */
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_MAX', 'VARCHAR(8190) CHARACTER SET WIN1250 COLLATE PXW_PLK');

COMMIT WORK;
