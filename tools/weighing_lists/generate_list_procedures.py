#!/usr/bin/env python3
"""Writes the weighing list and search procedures of the schema steps.

The list procedures differ only in their output columns, so they are built
from one table: each procedure names its step, its kind (list, search or the
numbered attribute list) and its columns in output order; every column name
maps to one source expression below. Run from the repository root:

    python3 tools/weighing_lists/generate_list_procedures.py

and commit the changed database/steps/*/11_weighing_list_procedures.sql.

Flattened custom values (WEIGHT_ATTR_CUSTOM_VAL, alias C) feed the CUSTOM_n
columns by this rule (ARCHITECTURE.md, "Weighing lists"):
  CUSTOM_400..CUSTOM_449      <- VAL_1..VAL_50 (attribute type 399 + k)
  CUSTOM_1, 3, 4, 5, 6, 14    <- VAL_01, VAL_03, VAL_04, VAL_05, VAL_06, VAL_014
  CUSTOM_8, CUSTOM_9          <- TXT_8, TXT_9
  CUSTOM_10                   <- NOTE_10
  CUSTOM_17                   <- INT_17
  any other CUSTOM_n          <- DBL_n (real), INT_n (integer) or VAL_n (text)
  INT_n, VAL_n, DBL_n, NOTE_n, DT_n <- the column of the same name.
"""

import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FILE_NAME = "11_weighing_list_procedures.sql"

# Weighing columns shared by every list; W = WEIGHTINGS, R = WEIGHTING_SERIES.
WEIGHING_COLUMNS = {
    "ID": ("INTEGER", "W.ID"),
    "NAME": ("TEXT_255", "CAST(W.ID AS VARCHAR(20))"),
    "ID_AUTHOR": ("INTEGER", "W.ID_AUTHOR"),
    "ID_EDITOR": ("INTEGER", "W.ID_EDITOR"),
    "EDIT_DATE": ("DATE_TIME", "W.EDIT_DATE"),
    "CREATION_DATE": ("DATE_TIME", "W.CREATION_DATE"),
    "IS_MODIFIED": ('"BOOLEAN"',
                    "IIF(W.EDIT_DATE IS NOT NULL AND W.EDIT_DATE IS DISTINCT FROM W.CREATION_DATE, 1, 0)"),
    "IS_DELETED": ('"BOOLEAN"', "COALESCE(W.IS_DELETED, 0)"),
    "ID_UNIT": ("INTEGER", "W.ID_UNIT"),
    "VALUE_REAL": ("DOUBLE_VALUE_4", "W.VALUE_REAL"),
    "VALUE_GROSS": ("DOUBLE_VALUE_4", "W.VALUE_GROSS"),
    "VALUE_TARE": ("DOUBLE_VALUE_4", "W.VALUE_TARE"),
    "VALUE_NET": ("DOUBLE_VALUE_4", "W.VALUE_NET"),
    "ID_WEIGHTING_TYPE": ("INTEGER", "W.ID_WEIGHTING_TYPE"),
    "ID_SCALE": ("INTEGER", "W.ID_SCALE"),
    "ALIBI_NBR": ("INTEGER", "W.ALIBI_NBR"),
    "ALIBI_NBR_2": ("INTEGER", "W.ALIBI_NBR_2"),
    "IS_HAND_TARE": ('"BOOLEAN"', "COALESCE(W.IS_HAND_TARE, 0)"),
    "WEIGHT_NBR": ("TEXT_20", "W.WEIGHT_NBR"),
    "ID_WEIGHTING_SERIES": ("INTEGER", "W.ID_WEIGHTING_SERIES"),
    "SERIES_NAME": ("TEXT_100", "R.NAME"),
    "SERIES_ACTIVE": ('"BOOLEAN"',
                      "IIF(R.ID IS NOT NULL AND COALESCE(R.IS_ACTIVE, 0) = 1 AND COALESCE(R.IS_DELETED, 0) = 0, 1, 0)"),
    "WEIGHING_IDENT": ("TEXT_50", "W.WEIGHING_IDENT"),
    "WEIGHING_KIND": ("INTEGER", "COALESCE(W.WEIGHING_KIND, 0)"),
    "HAND_STATUS": ("SMALLINT", "COALESCE(W.HAND_STATUS, 0)"),
    "ID_ERP": ("INTEGER", "W.ID_ERP"),
    "DATE_WGT_1": ("DATE_TIME", "W.DATE_WGT_1"),
    "DATE_WGT_2": ("DATE_TIME", "W.DATE_WGT_2"),
    "VALUE_WGT_1": ("DOUBLE_VALUE_4", "W.VALUE_WGT_1"),
    "VALUE_WGT_2": ("DOUBLE_VALUE_4", "W.VALUE_WGT_2"),
    "CUSTOM_FLOAT_1": ("DOUBLE_VALUE_4", "W.CUSTOM_FLOAT_1"),
    "CUSTOM_INT_1": ("INTEGER", "W.CUSTOM_INT_1"),
    "CUSTOM_INT_2": ("INTEGER", "W.CUSTOM_INT_2"),
}

# Weights converted to ID_UNIT_OUT.
WEIGHTS = ["VALUE_REAL", "VALUE_GROSS", "VALUE_TARE", "VALUE_NET", "VALUE_WGT_1", "VALUE_WGT_2"]


def attr_value(attr, column):
    """A value of one attribute of the weighing, for the numbered list."""
    return ("(SELECT FIRST 1 V.%s FROM WEIGHT_ATTR_VALUES V WHERE V.ID_WEIGHTING = W.ID"
            " AND V.ID_ATTRIBUTE_TYPE = %d AND COALESCE(V.IS_DELETED, 0) = 0 ORDER BY V.ID)" % (column, attr))


# Columns of the numbered list taken straight from attribute values.
ATTRIBUTE_COLUMNS = {
    "ID_LOCALIZATION": ("INTEGER", attr_value(401, "VALUE_ID_ELEMENT")),
    "LOCALIZATION_NBR": ("INTEGER", attr_value(402, "VALUE_INTEGER")),
    "LOCALIZATION_ADDRESS": ("TEXT_100", attr_value(403, "VALUE_TEXT_100")),
    "ID_RAW_MATERIAL": ("INTEGER", attr_value(9, "VALUE_ID_ELEMENT")),
    "ID_MEDIA_TYPE": ("INTEGER", attr_value(404, "VALUE_ID_DICT_ITEM")),
    "ID_COMPANY": ("INTEGER", attr_value(8, "VALUE_ID_ELEMENT")),
    "ID_DISTRICT": ("INTEGER", attr_value(405, "VALUE_ID_DICT_ITEM")),
    "NOTES": ("TEXT_100", attr_value(10, "VALUE_TEXT_100")),
}


def custom_source(name, sql_type):
    """Source column of WEIGHT_ATTR_CUSTOM_VAL for a CUSTOM_n, INT_n, ... output."""
    prefix, _, number = name.rpartition("_")
    n = int(number)
    if prefix != "CUSTOM":
        return "C." + name
    if 400 <= n <= 449:
        return "C.VAL_%d" % (n - 399)
    if n in (1, 3, 4, 5, 6, 14):
        return "C.VAL_0%d" % n
    if n in (8, 9):
        return "C.TXT_%d" % n
    if n == 10:
        return "C.NOTE_10"
    if n == 17:
        return "C.INT_17"
    return {"DOUBLE_VALUE_4": "C.DBL_%d", "INTEGER": "C.INT_%d"}.get(sql_type, "C.VAL_%d") % n


def column(spec):
    name, _, sql_type = spec.partition(":")
    if name in WEIGHING_COLUMNS:
        return name, WEIGHING_COLUMNS[name][0], WEIGHING_COLUMNS[name][1]
    if name in ATTRIBUTE_COLUMNS:
        return name, ATTRIBUTE_COLUMNS[name][0], ATTRIBUTE_COLUMNS[name][1]
    if name == "LP":
        return name, "INTEGER", None
    source = custom_source(name, sql_type)
    if sql_type.startswith("TEXT") and not source.startswith(("C.VAL", "C.TXT", "C.NOTE")):
        source = "CAST(%s AS VARCHAR(100))" % source
    return name, sql_type, source


B = "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE VALUE_NET " \
    "ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR ID_WEIGHTING_SERIES"
LIST_HEAD = B + " SERIES_NAME WEIGHING_IDENT WEIGHING_KIND"
SEARCH_HEAD = B + " SERIES_NAME WEIGHING_KIND WEIGHING_IDENT"
C400 = " ".join("CUSTOM_%d:TEXT_100" % n for n in range(400, 450))
C_ELEM = "CUSTOM_1:TEXT_100 CUSTOM_3:TEXT_100 CUSTOM_4:TEXT_100 CUSTOM_5:TEXT_100 CUSTOM_8:TEXT_255"
C_03 = ("CUSTOM_9:TEXT_255 CUSTOM_20:TEXT_100 CUSTOM_24:DOUBLE_VALUE_4 CUSTOM_25:DOUBLE_VALUE_4 "
        "CUSTOM_26:TEXT_100 CUSTOM_27:TEXT_100 CUSTOM_28:DOUBLE_VALUE_4 CUSTOM_29:DOUBLE_VALUE_4 CUSTOM_30:INTEGER "
        "CUSTOM_31:DOUBLE_VALUE_4 CUSTOM_32:DOUBLE_VALUE_4 CUSTOM_33:DOUBLE_VALUE_4 CUSTOM_34:DOUBLE_VALUE_4 "
        "CUSTOM_35:DOUBLE_VALUE_4 CUSTOM_36:INTEGER CUSTOM_37:INTEGER CUSTOM_38:INTEGER CUSTOM_39:INTEGER "
        "HAND_STATUS CUSTOM_40:DOUBLE_VALUE_4 CUSTOM_41:DOUBLE_VALUE_4 ID_ERP CUSTOM_10:TEXT_500 "
        "CUSTOM_62:DOUBLE_VALUE_4 ALIBI_NBR_2 SERIES_ACTIVE")
C_QJ = ("INT_1:INTEGER VAL_1:TEXT_100 INT_2:INTEGER VAL_2:TEXT_100 NOTE_10:TEXT_500 DBL_24:DOUBLE_VALUE_4 "
        "DBL_25:DOUBLE_VALUE_4 DBL_28:DOUBLE_VALUE_4 DBL_29:DOUBLE_VALUE_4 INT_39:INTEGER VAL_3:TEXT_100 "
        "VAL_4:TEXT_100 VAL_5:TEXT_100 VAL_6:TEXT_100 VAL_7:TEXT_100 VAL_8:TEXT_100 INT_3:INTEGER VAL_9:TEXT_100 "
        "HAND_STATUS INT_4:INTEGER VAL_10:TEXT_100 ID_ERP INT_30:INTEGER INT_36:INTEGER ALIBI_NBR_2 "
        "INT_37:INTEGER CUSTOM_INT_1 CUSTOM_INT_2")
WGT_PASSES = "DATE_WGT_1 DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2"

# (procedure, step folder, kind, columns in output order)
PROCEDURES = [
    ("WEIGHTING_SELECT_LIST", "1.3.5.79", "list",
     LIST_HEAD + " HAND_STATUS " + WGT_PASSES + " ID_ERP CUSTOM_FLOAT_1 ALIBI_NBR_2 INT_8:INTEGER " + C_ELEM +
     " INT_9:INTEGER CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 CUSTOM_17:TEXT_100 SERIES_ACTIVE"),
    ("WEIGHTING_SELECT_LIST_CUSTOM_01", "1.3.5.42", "numbered",
     "LP " + B + " ID_LOCALIZATION LOCALIZATION_NBR LOCALIZATION_ADDRESS ID_RAW_MATERIAL ID_MEDIA_TYPE ID_COMPANY"
     " ID_DISTRICT NOTES ALIBI_NBR_2"),
    ("WEIGHTING_SELECT_LIST_CUSTOM_02", "1.3.5.79", "list",
     LIST_HEAD + " " + C400 + " HAND_STATUS ID_ERP ALIBI_NBR_2 CUSTOM_10:TEXT_500 INT_8:INTEGER " + C_ELEM +
     " INT_9:INTEGER CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 CUSTOM_17:TEXT_100 " + WGT_PASSES +
     " SERIES_ACTIVE"),
    ("WEIGHTING_SELECT_LIST_CUSTOM_03", "1.3.5.79", "list", LIST_HEAD + " " + C_03),
    ("WEIGHTING_SELECT_LIST_CUSTOM_QJ", "1.3.5.64", "list", LIST_HEAD + " " + C_QJ),
    ("WEIGHTING_SELECT_LIST_C_PR", "1.3.5.64", "list",
     LIST_HEAD + " " + C_ELEM + " CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 HAND_STATUS ID_ERP"
     " INT_8:INTEGER INT_9:INTEGER CUSTOM_17:INTEGER ALIBI_NBR_2 " + WGT_PASSES),
    ("WEIGHTING_SELECT_LIST_CHWEIGHER", "1.3.5.65", "list",
     LIST_HEAD + " VAL_1:TEXT_100 VAL_2:TEXT_100 DBL_24:DOUBLE_VALUE_4 DBL_25:DOUBLE_VALUE_4 DBL_28:DOUBLE_VALUE_4"
     " INT_3:INTEGER DT_1:DATE_TIME DT_2:DATE_TIME DBL_29:DOUBLE_VALUE_4 INT_36:INTEGER INT_37:INTEGER"
     " INT_38:INTEGER INT_39:INTEGER DBL_32:DOUBLE_VALUE_4 HAND_STATUS DBL_33:DOUBLE_VALUE_4 DBL_34:DOUBLE_VALUE_4"
     " ID_ERP DBL_35:DOUBLE_VALUE_4 ALIBI_NBR_2 CUSTOM_INT_1 CUSTOM_INT_2"),
    ("WEIGHTING_SELECT_LIST_PROD", "1.3.5.75", "list",
     LIST_HEAD + " CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 HAND_STATUS ID_ERP INT_9:INTEGER"
     " CUSTOM_17:INTEGER ALIBI_NBR_2 " + WGT_PASSES + " CUSTOM_32:DOUBLE_VALUE_4 CUSTOM_23:TEXT_100 CUSTOM_24:TEXT_100"),
    ("WEIGHTING_SEARCH_LIST", "1.3.5.79", "search",
     SEARCH_HEAD + " HAND_STATUS " + WGT_PASSES + " ID_ERP CUSTOM_FLOAT_1 ALIBI_NBR_2 " + C_ELEM +
     " CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 CUSTOM_17:TEXT_100 SERIES_ACTIVE"),
    ("WEIGHTING_SEARCH_LIST_02", "1.3.5.79", "search",
     SEARCH_HEAD + " " + C400 + " HAND_STATUS ID_ERP ALIBI_NBR_2 CUSTOM_10:TEXT_500 " + C_ELEM +
     " CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 CUSTOM_17:TEXT_100 " + WGT_PASSES + " SERIES_ACTIVE"),
    ("WEIGHTING_SEARCH_LIST_03", "1.3.5.79", "search", SEARCH_HEAD + " " + C_03),
    ("WEIGHTING_SEARCH_LIST_QJ", "1.3.5.64", "search", SEARCH_HEAD + " " + C_QJ),
    ("WEIGHTING_SEARCH_LIST_C_PR", "1.3.5.64", "search",
     SEARCH_HEAD + " " + C_ELEM + " CUSTOM_6:TEXT_100 CUSTOM_14:TEXT_100 CUSTOM_9:TEXT_255 HAND_STATUS ID_ERP"
     " CUSTOM_17:INTEGER ALIBI_NBR_2 " + WGT_PASSES),
    ("WEIGHTING_SEARCH_LIST_CHWEIGHER", "1.3.5.65", "search",
     SEARCH_HEAD + " VAL_1:TEXT_100 VAL_2:TEXT_100 DBL_24:DOUBLE_VALUE_4 DBL_25:DOUBLE_VALUE_4"
     " DBL_28:DOUBLE_VALUE_4 DBL_29:DOUBLE_VALUE_4 INT_39:INTEGER INT_3:INTEGER HAND_STATUS ID_ERP INT_36:INTEGER"
     " ALIBI_NBR_2 INT_37:INTEGER CUSTOM_INT_1 CUSTOM_INT_2 DT_1:DATE_TIME DT_2:DATE_TIME INT_38:INTEGER"
     " DBL_32:DOUBLE_VALUE_4 DBL_33:DOUBLE_VALUE_4 DBL_34:DOUBLE_VALUE_4 DBL_35:DOUBLE_VALUE_4"),
    ("WEIGHTING_SEARCH_LIST_PROD", "1.3.5.75", "search",
     SEARCH_HEAD + " CUSTOM_6:TEXT_100 CUSTOM_9:TEXT_255 HAND_STATUS ID_ERP CUSTOM_17:INTEGER ALIBI_NBR_2 " +
     WGT_PASSES + " CUSTOM_32:DOUBLE_VALUE_4 CUSTOM_23:TEXT_100 CUSTOM_24:TEXT_100"),
]

INPUTS = {
    "list": ["DATE_START DATE_TIME", "DATE_STOP DATE_TIME", "WGT_KIND INTEGER", "ID_UNIT_OUT INTEGER = 0"],
    "search": ["DATE_START DATE_TIME", "DATE_STOP DATE_TIME", "SEARCH_TEXT TEXT_100", "WEIGHTING_NUMBER TEXT_20",
               "ID_UNIT_OUT INTEGER = 0"],
    "numbered": ["DATE_START DATE_TIME", "DATE_STOP DATE_TIME"],
}

# Text of the search: a weighing identifier, a short or long text value, a
# dictionary item's or an element's name of a live attribute value.
SEARCH_MATCH = """EXISTS (SELECT 1 FROM WEIGHT_ATTR_VALUES V
                       LEFT JOIN DICTIONARY_ITEMS D ON D.ID = V.VALUE_ID_DICT_ITEM
                       LEFT JOIN ELEMENTS E ON E.ID = V.VALUE_ID_ELEMENT
                      WHERE V.ID_WEIGHTING = W.ID AND COALESCE(V.IS_DELETED, 0) = 0
                        AND (V.VALUE_TEXT_100 CONTAINING :TXT OR V.VALUE_TEXT_500 CONTAINING :TXT
                             OR D.NAME CONTAINING :TXT OR E.NAME CONTAINING :TXT))"""

HEADERS = {
    "list": "weighings created between the two dates (a Null bound is open), deleted ones\n"
            "  included, of the kind WGT_KIND (negative or Null: all kinds), newest first;\n"
            "  weights in ID_UNIT_OUT when it is above 0 (ID_UNIT then names that unit).",
    "search": "the rows of the list of the same columns, first passes left out: with a\n"
              "  WEIGHTING_NUMBER the weighings of that number; otherwise those whose\n"
              "  identifier or any live text, dictionary-item or element value contains\n"
              "  SEARCH_TEXT, compared without case (an empty text finds every weighing).",
    "numbered": "weighings created between the two dates, oldest first, numbered in LP,\n"
                "  with localization, raw material, media type, company, district and notes\n"
                "  read from their attribute values.",
}


def procedure_sql(name, kind, specs):
    columns = [column(s) for s in specs.split()]
    names = [c[0] for c in columns]
    if len(set(names)) != len(names):
        sys.exit("%s: a column appears twice" % name)
    selected = [c for c in columns if c[2] is not None]
    uses_custom = any(c[2].startswith(("C.", "CAST(C.")) for c in selected)
    lines = ["/*", "  %s:" % name, "  " + HEADERS[kind], "*/", "", "SET TERM ^ ;", ""]
    lines.append("CREATE OR ALTER PROCEDURE %s (" % name)
    lines.append(",\n".join("  " + p for p in INPUTS[kind]) + ")")
    lines.append("RETURNS (")
    lines.append(",\n".join("  %s %s" % (c[0], c[1]) for c in columns) + ")")
    lines.append("AS")
    lines.append("DECLARE VARIABLE D_FROM TIMESTAMP;")
    lines.append("DECLARE VARIABLE D_TO TIMESTAMP;")
    if kind != "numbered":
        lines.append("DECLARE VARIABLE FACTOR DECIMAL(15, 8);")
    if kind == "search":
        lines.append("DECLARE VARIABLE TXT VARCHAR(100);")
        lines.append("DECLARE VARIABLE NBR VARCHAR(20);")
    lines.append("BEGIN")
    lines.append("  /* Open bounds become the widest ones, so the date index serves every call. */")
    lines.append("  D_FROM = COALESCE(DATE_START, TIMESTAMP '1900-01-01 00:00:00');")
    lines.append("  D_TO = COALESCE(DATE_STOP, TIMESTAMP '9999-12-31 23:59:59');")
    if kind == "search":
        lines.append("  TXT = TRIM(COALESCE(SEARCH_TEXT, ''));")
        lines.append("  NBR = TRIM(COALESCE(WEIGHTING_NUMBER, ''));")
    if kind == "numbered":
        lines.append("  LP = 0;")
    lines.append("  FOR SELECT " + ",\n             ".join(c[2] for c in selected))
    lines.append("        FROM WEIGHTINGS W")
    lines.append("        LEFT JOIN WEIGHTING_SERIES R ON R.ID = W.ID_WEIGHTING_SERIES")
    if uses_custom:
        lines.append("        LEFT JOIN WEIGHT_ATTR_CUSTOM_VAL C ON C.ID_WEIGHTING = W.ID")
    lines.append("       WHERE W.CREATION_DATE BETWEEN :D_FROM AND :D_TO")
    if kind == "list":
        lines.append("         AND (COALESCE(:WGT_KIND, -1) < 0 OR COALESCE(W.WEIGHING_KIND, 0) = :WGT_KIND)")
        order = "DESC"
    elif kind == "search":
        lines.append("         AND COALESCE(W.WEIGHING_KIND, 0) <> 1")
        lines.append("         AND ((:NBR <> '' AND W.WEIGHT_NBR = :NBR)")
        lines.append("              OR (:NBR = '' AND (:TXT = '' OR W.WEIGHING_IDENT CONTAINING :TXT")
        lines.append("                  OR " + SEARCH_MATCH + ")))")
        order = "DESC"
    else:
        order = "ASC"
    lines.append("       ORDER BY W.CREATION_DATE %s, W.ID %s" % (order, order))
    lines.append("        INTO " + ",\n             ".join(":" + c[0] for c in selected))
    lines.append("  DO")
    lines.append("  BEGIN")
    if kind == "numbered":
        lines.append("    LP = LP + 1;")
    else:
        weights = [w for w in WEIGHTS if w in names]
        lines.append("    IF (ID_UNIT_OUT > 0) THEN")
        lines.append("    BEGIN")
        lines.append("      EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(1, :ID_UNIT, :ID_UNIT_OUT)")
        lines.append("        RETURNING_VALUES :FACTOR, :ID_UNIT;")
        for w in weights:
            lines.append("      %s = %s * FACTOR;" % (w, w))
        lines.append("    END")
    lines.append("    SUSPEND;")
    lines.append("  END")
    lines.append("END^")
    lines.append("")
    lines.append("SET TERM ; ^")
    lines.append("")
    return "\n".join(lines)


def main():
    by_step = {}
    for name, step, kind, specs in PROCEDURES:
        by_step.setdefault(step, []).append(procedure_sql(name, kind, specs))
    for step, bodies in sorted(by_step.items()):
        path = os.path.join(ROOT, "database", "steps", step, FILE_NAME)
        header = ("/* Weighing lists and searches of this step. Written by\n"
                  "   tools/weighing_lists/generate_list_procedures.py: change the generator, not this file. */\n\n")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(header + "\n".join(bodies) + "\nCOMMIT WORK;\n")
        print(path)


if __name__ == "__main__":
    main()
