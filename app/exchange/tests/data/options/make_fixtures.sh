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
