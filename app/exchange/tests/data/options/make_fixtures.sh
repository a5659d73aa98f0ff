#!/usr/bin/env bash
# Regenerates the committed fixtures of the import option tests with GDAL's
# ogr2ogr (Debian 12). They are test oracles only: nothing of them is
# linked or shipped.
#   bash app/exchange/tests/data/options/make_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---- dBASE tables of 12 and 120 fields (one record each).
table() {  # name, field count
  local head="" row="" i
  for ((i = 1; i <= $2; ++i)); do
    head+="${head:+,}FLD_$i"
    row+="${row:+,}v$i"
  done
  printf '%s\n%s\n' "$head" "$row" > "$tmp/$1.csv"
  ogr2ogr -f "ESRI Shapefile" -lco ENCODING=CP1252 "$tmp/out_$1" "$tmp/$1.csv" 2>/dev/null
  cp "$tmp/out_$1/$1.dbf" "$1.dbf"
}
table fields12 12
table fields120 120

# ---- A KML document of three folders (GDAL puts each folder's name on
# the folder's own line) and a DXF drawing of three layers (LF line ends).
printf 'WKT,Name\n"LINESTRING(-80 40,-80.001 40.001)",a\n' > "$tmp/four.csv"
printf 'WKT,Name\n"LINESTRING(-80 40,-80.002 40.001)",b\n' > "$tmp/six.csv"
printf 'WKT,Name\n"POINT(-80 40)",c1\n' > "$tmp/cust.csv"
ogr2ogr -f GPKG "$tmp/k.gpkg" "$tmp/four.csv" -nln Main_4in
ogr2ogr -update -f GPKG "$tmp/k.gpkg" "$tmp/six.csv" -nln Main_6in
ogr2ogr -update -f GPKG "$tmp/k.gpkg" "$tmp/cust.csv" -nln Customers
ogr2ogr -f KML folders.kml "$tmp/k.gpkg"
printf 'WKT,Layer\n"LINESTRING(0 0,10 10)",Main_4in\n"LINESTRING(10 10,20 0)",Mixed Case\n"POINT(5 5)",CUST\n' \
  > "$tmp/d.csv"
ogr2ogr -f DXF layers.dxf "$tmp/d.csv" 2>/dev/null
