/* Schema step from 1.3.5.37 to 1.3.5.38: tables, columns, keys, indexes and rows. */

/* The tare of an element is a weight: four decimals. */
UPDATE ATTRIBUTE_TYPES SET ID_DICT_DATA_TYPE = 27 WHERE ID = 13 AND ID_DICT_DATA_TYPE IS DISTINCT FROM 27;

COMMIT WORK;
