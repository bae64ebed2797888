#!/usr/bin/env python3
"""Writes a user's own book: a bold title in A1, a note in Z2 beside the
export columns, and a second sheet."""
import sys

import openpyxl
from openpyxl.styles import Font

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Data"
sheet["A1"] = "Mine"
sheet["A1"].font = Font(bold=True)
sheet["Z2"] = "keep"
other = book.create_sheet("Other")
other["B2"] = 42
book.save(sys.argv[1])
