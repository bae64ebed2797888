/*
  Starting schema of the weighing database (version 1.3.5.31).

  How these scripts are written (base/ and every steps/<version>/ folder):
  - Files run in file-name order; statements end with ';', PSQL bodies are
    wrapped in SET TERM ^ ; ... SET TERM ; ^.
  - Every statement can run twice without harm, so a step that stopped
    half-way is simply run again. Firebird has no IF NOT EXISTS, so objects
    are created through the small helper procedures below, which look in the
    system catalogue first and run the DDL only when the object is missing.
    Procedures use CREATE OR ALTER, data rows UPDATE OR INSERT ... MATCHING (ID).
  - DDL and the data that needs the new objects cannot share a transaction in
    Firebird (a table created in the running transaction is still unknown to
    DML). So a script ends its DDL part with COMMIT WORK; before it writes rows,
    and every schema file ends with COMMIT WORK; so that procedures added to
    the same folder later see the committed objects.
  - The 0/1 flag domain is always written "BOOLEAN" (quoted): unquoted it is
    the native Firebird 3 boolean type, which the procedures do not expect.
  - The character set and collation words appear only in column and domain
    definitions: the upgrade rewrites them for databases of other languages.
  - Generators start above the built-in ID range 1..300 (350; attribute types
    450, because 400..449 are reserved for formula attributes).

  Where procedures go:
  - A step folder holds 00_schema.sql (its tables, columns, keys, indexes and
    rows) and one file per area for the procedures the step creates or
    replaces, e.g. 20_weighing_procedures.sql. A procedure that others call
    must sort before its callers: shared helpers take 10_.
  - A procedure replaced by several steps carries its final text in the last
    step that defines it; an earlier step needs a text only when something
    created before that last step calls it.
  - Changing a procedure's parameters (even adding one with a default)
    leaves every compiled caller broken until it is created again: a step
    that changes a signature must also recreate the callers after it.
  - Procedures of the starting schema that other areas own go into
    base/9x_<area>_procedures.sql, after the core procedures of
    90_procedures_core.sql.

  Helper procedures (executable; all names are upper-case, unquoted):
    SYS_ADD_DOMAIN(DOMAIN_NAME, DEFINITION)
        CREATE DOMAIN "<name>" AS <definition> when the domain is missing.
    SYS_ADD_GENERATOR(GENERATOR_NAME, START_VALUE)
        CREATE SEQUENCE ... START WITH <start> when missing.
    SYS_ADD_TABLE(TABLE_NAME, COLUMNS, GEN_START = 350)
        The usual entity table: ID INTEGER NOT NULL + <columns>, primary key
        PK_<table>, generator GEN_<table>_ID and the before-insert trigger
        <table>_BI that takes the ID from the generator when the row has none.
        Each of the four objects is checked on its own. COLUMNS may be empty
        when the columns are added one by one afterwards.
    SYS_ADD_COLUMN(TABLE_NAME, COLUMN_NAME, DEFINITION)
        ALTER TABLE <table> ADD <column> <definition> when the column is missing.
    SYS_ADD_INDEX(INDEX_NAME, TABLE_NAME, COLUMNS, IS_UNIQUE = 0)
        CREATE [UNIQUE] INDEX when missing.
    SYS_ADD_FOREIGN_KEY(CONSTRAINT_NAME, TABLE_NAME, COLUMNS, REF_TABLE, REF_COLUMNS = 'ID')
        ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY when missing.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SYS_ADD_DOMAIN (
  DOMAIN_NAME VARCHAR(31),
  DEFINITION VARCHAR(1000))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$FIELDS F WHERE F.RDB$FIELD_NAME = :DOMAIN_NAME)) THEN
    EXECUTE STATEMENT 'CREATE DOMAIN "' || DOMAIN_NAME || '" AS ' || DEFINITION;
END^

CREATE OR ALTER PROCEDURE SYS_ADD_GENERATOR (
  GENERATOR_NAME VARCHAR(31),
  START_VALUE INTEGER)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS G WHERE G.RDB$GENERATOR_NAME = :GENERATOR_NAME)) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE ' || GENERATOR_NAME || ' START WITH ' || START_VALUE;
END^

CREATE OR ALTER PROCEDURE SYS_ADD_TABLE (
  TABLE_NAME VARCHAR(31),
  COLUMNS VARCHAR(8000),
  GEN_START INTEGER = 350)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME = :TABLE_NAME)) THEN
    EXECUTE STATEMENT 'CREATE TABLE ' || TABLE_NAME || ' (ID INTEGER NOT NULL' ||
      IIF(COALESCE(COLUMNS, '') = '', '', ', ' || COLUMNS) || ')';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C
                  WHERE C.RDB$RELATION_NAME = :TABLE_NAME AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABLE_NAME || ' ADD CONSTRAINT PK_' || TABLE_NAME || ' PRIMARY KEY (ID)';
  EXECUTE PROCEDURE SYS_ADD_GENERATOR('GEN_' || TABLE_NAME || '_ID', GEN_START);
  IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = :TABLE_NAME || '_BI')) THEN
    EXECUTE STATEMENT 'CREATE TRIGGER ' || TABLE_NAME || '_BI FOR ' || TABLE_NAME ||
      ' ACTIVE BEFORE INSERT POSITION 0 AS BEGIN' ||
      ' IF (NEW.ID IS NULL OR NEW.ID <= 0) THEN NEW.ID = NEXT VALUE FOR GEN_' || TABLE_NAME || '_ID;' ||
      ' END';
END^

CREATE OR ALTER PROCEDURE SYS_ADD_COLUMN (
  TABLE_NAME VARCHAR(31),
  COLUMN_NAME VARCHAR(31),
  DEFINITION VARCHAR(1000))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F
                  WHERE F.RDB$RELATION_NAME = :TABLE_NAME AND F.RDB$FIELD_NAME = :COLUMN_NAME)) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABLE_NAME || ' ADD ' || COLUMN_NAME || ' ' || DEFINITION;
END^

CREATE OR ALTER PROCEDURE SYS_ADD_INDEX (
  INDEX_NAME VARCHAR(31),
  TABLE_NAME VARCHAR(31),
  COLUMNS VARCHAR(1000),
  IS_UNIQUE SMALLINT = 0)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I WHERE I.RDB$INDEX_NAME = :INDEX_NAME)) THEN
    EXECUTE STATEMENT 'CREATE ' || IIF(IS_UNIQUE = 1, 'UNIQUE ', '') || 'INDEX ' || INDEX_NAME ||
      ' ON ' || TABLE_NAME || ' (' || COLUMNS || ')';
END^

CREATE OR ALTER PROCEDURE SYS_ADD_FOREIGN_KEY (
  CONSTRAINT_NAME VARCHAR(31),
  TABLE_NAME VARCHAR(31),
  COLUMNS VARCHAR(1000),
  REF_TABLE VARCHAR(31),
  REF_COLUMNS VARCHAR(1000) = 'ID')
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$CONSTRAINT_NAME = :CONSTRAINT_NAME)) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABLE_NAME || ' ADD CONSTRAINT ' || CONSTRAINT_NAME ||
      ' FOREIGN KEY (' || COLUMNS || ') REFERENCES ' || REF_TABLE || ' (' || REF_COLUMNS || ')';
END^

SET TERM ; ^

COMMIT WORK;

EXECUTE PROCEDURE SYS_ADD_DOMAIN('BOOLEAN', 'SMALLINT DEFAULT 0 CHECK (VALUE IS NULL OR VALUE IN (0, 1))');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('DATE_TIME', 'TIMESTAMP');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('DOUBLE_VALUE', 'DOUBLE PRECISION');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('DOUBLE_VALUE_4', 'DECIMAL(15, 4)');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_10', 'VARCHAR(10) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_20', 'VARCHAR(20) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_50', 'VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_100', 'VARCHAR(100) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_255', 'VARCHAR(255) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('TEXT_500', 'VARCHAR(500) CHARACTER SET WIN1250 COLLATE PXW_PLK');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('BLOB_VALUE', 'BLOB SUB_TYPE 0 SEGMENT SIZE 80');
EXECUTE PROCEDURE SYS_ADD_DOMAIN('BLOB_TEXT', 'BLOB SUB_TYPE 1 SEGMENT SIZE 80 CHARACTER SET WIN1250');

COMMIT WORK;
