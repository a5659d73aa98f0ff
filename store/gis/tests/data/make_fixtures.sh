#!/usr/bin/env bash
# Regenerates the committed fixtures of the background layer and projection
# tests with the ecosystem's own tools (GDAL 3.6, PROJ 9.1 of Debian 12).
# They are test oracles only: nothing of them is linked or shipped.
#   bash store/gis/tests/data/make_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---- a locale whose decimal separator is a comma (its number category only)
cat > "$tmp/comma.src" <<'SRC'
LC_NUMERIC
decimal_point ","
thousands_sep "."
grouping 3;3
END LC_NUMERIC
SRC
localedef -c -f UTF-8 -i "$tmp/comma.src" "$tmp/xx_COMMA.UTF-8" 2>/dev/null || true
mkdir -p locale/xx_COMMA.UTF-8
cp "$tmp/xx_COMMA.UTF-8/LC_NUMERIC" locale/xx_COMMA.UTF-8/

# ---- DXF drawings written by ogr2ogr: two lines on two layers, extents
# (100, -15) to (350.5, 420.25), a layer table of three entries.
printf 'WKT,Layer\n"LINESTRING (100 200,350.5 420.25)",Mains\n"LINESTRING (120 210,300 -15)",Services\n' \
  > "$tmp/lines.csv"
ogr2ogr -f DXF ogr_lines.dxf "$tmp/lines.csv" 2>/dev/null
sed 's/$/\r/' ogr_lines.dxf > ogr_lines_crlf.dxf
