/* Schema step from 1.3.5.55 to 1.3.5.56: tables, columns, keys, indexes and rows. */

EXECUTE PROCEDURE SYS_ADD_COLUMN('ATTRIBUTE_EXPORT', 'EXPORT_PRINTER_COLUMN', 'TEXT_50');

COMMIT WORK;
