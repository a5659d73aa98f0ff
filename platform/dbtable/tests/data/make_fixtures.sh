#!/usr/bin/env bash
# Regenerates the committed fixtures of the attribute table layer's tests
# with outside tools (GDAL's ogr2ogr of Debian 12, python3-xlwt). They are
# test oracles only: nothing of them is linked or shipped.
#   bash platform/dbtable/tests/data/make_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---- a dBASE table: text, whole number, real number and date columns.
cat > "$tmp/ogr_att.csv" <<'CSV'
LINK_ID,ADDRESS,ROOMS,LOAD,BUILT
X512345C,12 High Street,4,12.5,1998/04/30
X512346C,"Mill Lane, Upper",,0.25,
X512347C,,-7,-3.125,2003/12/01
CSV
printf '"String(20)","String(40)","Integer(6)","Real(12.4)","Date"\n' > "$tmp/ogr_att.csvt"
rm -f ogr_att.dbf
ogr2ogr -f "ESRI Shapefile" -lco ENCODING=CP1252 "$tmp/out" "$tmp/ogr_att.csv" 2>/dev/null
cp "$tmp/out/ogr_att.dbf" ogr_att.dbf

# ---- an Excel 8.0 workbook: a number column, a text column, a mixed column
# (read as text) and a second sheet that is never read.
/usr/bin/python3 - <<'PY'
import xlwt
wb = xlwt.Workbook()
s = wb.add_sheet("Pipes")
rows = [("LINK_ID", "LENGTH", "MATERIAL", "CLASS"),
        ("P100", 12.5, "Steel", 3),
        ("P101", 300, "Polyethylene", "B"),
        ("P102", -0.75, "", 4)]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v != "":
            s.write(r, c, v)
wb.add_sheet("Other").write(0, 0, "NOT_READ")
wb.save("att.xls")
PY
