/* Schema step from 1.3.5.81 to 1.3.5.82: tables, columns, keys, indexes and rows. */

/* The unique attribute values that new weighings have claimed, one row per
   attribute type and value (the value as text, see
   WEIGHING_UNIQUE_KEY_CLAIM). A station cannot see another station's
   weighing before that one commits, but the unique index makes it wait for
   that commit and then refuses the second claim. */
EXECUTE PROCEDURE SYS_ADD_TABLE('WEIGHING_UNIQUE_KEYS',
  'ID_ATTRIBUTE_TYPE INTEGER NOT NULL, KEY_VALUE TEXT_500 NOT NULL, ID_WEIGHTING INTEGER NOT NULL');
EXECUTE PROCEDURE SYS_ADD_INDEX('WEIGHING_UNIQUE_KEYS_IDX1', 'WEIGHING_UNIQUE_KEYS', 'ID_ATTRIBUTE_TYPE, KEY_VALUE', 1);
EXECUTE PROCEDURE SYS_ADD_INDEX('WEIGHING_UNIQUE_KEYS_IDX2', 'WEIGHING_UNIQUE_KEYS', 'ID_WEIGHTING');

COMMIT WORK;
