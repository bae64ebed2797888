#!/usr/bin/env python3
"""Prints an .xlsx book as JSON, read by openpyxl (an independent reader):
every sheet's name and cells with value, data type, number format and bold."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": []}
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            cells[cell.coordinate] = {
                "value": cell.value if not hasattr(cell.value, "isoformat") else cell.value.isoformat(),
                "type": cell.data_type,
                "format": cell.number_format,
                "bold": bool(cell.font and cell.font.b),
            }
    out["sheets"].append({"name": sheet.title, "cells": cells, "dimension": sheet.dimensions})
print(json.dumps(out))
