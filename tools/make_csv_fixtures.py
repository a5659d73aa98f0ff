#!/usr/bin/env python3
"""Writes the CSV viewer's reading fixtures with Python's own csv module, and
beside each the cells as Python reads them back (one cell a line, rows split
by a line holding only the form feed), so the viewer's reader is checked
against an independent reader. Run from the repository's root."""
import csv
import pathlib

out = pathlib.Path("app/tables/tests/data")
out.mkdir(parents=True, exist_ok=True)

rows_all = [
    ["Size", "Length", "Name"],
    ["4 PE", "12.5", "Main St"],
    ["2 ST", "-3", "Caf\xe9 Lane"],
    ["", "1e3", "x,y"],
]
rows_minimal = [
    ["Code", "Text", "Qty"],
    ["A1", 'He said "hi"', "3"],
    ["B2", "two\r\nlines", ""],
    ["C3", "a,b,c", "0.5"],
    ["", "", ""],
]


def write(name, rows, quoting):
    path = out / name
    with open(path, "w", newline="", encoding="cp1252") as f:
        w = csv.writer(f, quoting=quoting, lineterminator="\r\n")
        w.writerows(rows)
    with open(path, newline="", encoding="cp1252") as f:
        back = list(csv.reader(f))
    with open(str(path) + ".cells", "w", newline="", encoding="cp1252") as f:
        for row in back:
            for cell in row:
                f.write(cell.replace("\r", "\\r").replace("\n", "\\n") + "\n")
            f.write("\f\n")


write("quote_all.csv", rows_all, csv.QUOTE_ALL)
write("quote_minimal.csv", rows_minimal, csv.QUOTE_MINIMAL)
