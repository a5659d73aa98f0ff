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

# ---- the drawing of the DXF reader's tests, from dxf/source.csv: 2-D lines
# become LWPOLYLINEs, the 3-D line a POLYLINE with VERTEX and SEQEND, the
# polygon a HATCH and the point a POINT ($PDSIZE 0.0).
(
  cd dxf
  rm -f ogr_drawing.dxf
  ogr2ogr -f DXF ogr_drawing.dxf source.csv 2>/dev/null
)

# ---- projections: proj_points.csv, each case's points through PROJ's cs2cs.
# Columns: case, longitude, latitude (degrees), x, y (the projection's unit).
# The parameters our routines are given for each case (radians where the
# routines take radians, k = pi/180):
#   lcc_clarke  Lambert 2SP, a 6378206.4, e2 0.00676866, phi1 33, phi2 45,
#               phi0 23, lambda0 -96, FE FN 0, u 1
#   lcc_grs80   Lambert 2SP, GRS80 (a 6378137, 1/f 298.257222101), the same
#               parallels and origin, points from 10 to 84 N
#   lcc_south   Lambert 2SP, GRS80, phi1 -18, phi2 -36, phi0 0, lambda0 134
#   lcc_usft    Lambert 2SP, GRS80, phi1 30.1166666667, phi2 31.8833333333,
#               phi0 29.6666666667, lambda0 -100.3333333333, FE 700000 m,
#               FN 3000000 m, u 3937/1200 (US survey feet)
#   tm_clarke   transverse Mercator, a 6378206.4, e2 0.00676866, k0 0.9996,
#               phi0 0, lambda0 -75, FE FN 0, points 0.5, 3 and 6 degrees off
#   tm_utm33    transverse Mercator, GRS80, k0 0.9996, phi0 0, lambda0 15,
#               FE 500000, FN 0 (north) or 10000000 (south)
#   osgb        national grid, a 6377563.396, b 6356256.909, F0 0.9996012717,
#               phi0 49, lambda0 -2, E0 400000, N0 -100000
clarke="+a=6378206.4 +es=0.00676866"
grs="+ellps=GRS80"
airy="+a=6377563.396 +b=6356256.909"
project() {  # case, geographic ellipsoid, projection, then lon lat pairs on stdin
  local name=$1 geo=$2 proj=$3
  awk '{printf "%.10f %.10f\n", $1, $2}' > "$tmp/in"
  cs2cs -f %.6f +proj=longlat $geo +no_defs +to $proj +no_defs < "$tmp/in" > "$tmp/out"
  paste -d' ' "$tmp/in" "$tmp/out" | awk -v c="$name" '{printf "%s,%s,%s,%s,%s\n", c, $1, $2, $3, $4}'
}
{
  echo "case,lon,lat,x,y"
  printf '%s\n' "-75 35" "-96 23" "-120 50" "-70 25" "-85 48.5" |
    project lcc_clarke "$clarke" "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=23 +lon_0=-96 $clarke"
  awk 'BEGIN{for(lat=10;lat<=84;lat+=4) printf "%.4f %.4f\n", -96 + (lat % 30) - 12, lat + 0.1234}' |
    project lcc_grs80 "$grs" "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=23 +lon_0=-96 $grs"
  printf '%s\n' "135 -25" "120 -10" "150 -40" "134 -30" "128.5 -20.25" |
    project lcc_south "$grs" "+proj=lcc +lat_1=-18 +lat_2=-36 +lat_0=0 +lon_0=134 $grs"
  printf '%s\n' "-100.3333333333 29.6666666667" "-99.5 31.25" "-101.75 30.5" |
    project lcc_usft "$grs" "+proj=lcc +lat_1=30.1166666667 +lat_2=31.8833333333 +lat_0=29.6666666667 \
+lon_0=-100.3333333333 +x_0=700000 +y_0=3000000 $grs +units=us-ft"
  awk 'BEGIN{split("0.5 3 6",off," "); for(i=1;i<=3;i++) for(lat=0;lat<=70;lat+=17.5)
        printf "%.4f %.4f\n%.4f %.4f\n", -75 + off[i], lat + 0.25, -75 - off[i], lat + 0.25}' |
    project tm_clarke "$clarke" "+proj=tmerc +lat_0=0 +lon_0=-75 +k=0.9996 $clarke"
  awk 'BEGIN{split("0.5 3 6",off," "); for(i=1;i<=3;i++) for(lat=5;lat<=75;lat+=14)
        printf "%.4f %.4f\n", 15 + off[i], lat}' |
    project tm_utm33 "$grs" "+proj=tmerc +lat_0=0 +lon_0=15 +k=0.9996 +x_0=500000 $grs"
  awk 'BEGIN{for(lat=-5;lat>=-75;lat-=14) printf "%.4f %.4f\n", 15 - 3, lat}' |
    project tm_utm33s "$grs" "+proj=tmerc +lat_0=0 +lon_0=15 +k=0.9996 +x_0=500000 +y_0=10000000 $grs"
  printf '%s\n' "1.7179215833 52.6575703056" "-5.7 50.05" "-3.2 55.95" "-1.5 53.8" "0.12 51.5" \
      "-6.3 58.2" "-2.0 60.8" "1.3 52.6" "-7.5 57.5" |
    project osgb "$airy" "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 $airy"
} > proj_points.csv

# ---- great circles on the 6371009 m sphere (geod), distances in metres:
# lon1, lat1, lon2, lat2, distance.
{
  echo "lon1,lat1,lon2,lat2,metres"
  printf '%s\n' "0 0 1 0" "-1.5 52 -1.4 52.05" "-74 40.7 -0.13 51.5" "151.2 -33.9 -70.6 -33.4" "10 89 -170 89" \
      "0 0 179.5 0.3" |
    while read -r a b c d; do
      m=$(echo "$b $a $d $c" | geod -I +a=6371009 +es=0 -f %.6f | awk '{print $3}')
      echo "$a,$b,$c,$d,$m"
    done
} > great_circle.csv

# ---- spherical (web) Mercator northings of latitudes, R 6378137.
{
  echo "lat,y"
  printf '%s\n' -80 -45.5 -20 0 10 20 48 50 52 60 85 |
    while read -r lat; do
      y=$(echo "0 $lat" | cs2cs -f %.6f +proj=longlat +R=6378137 +to +proj=merc +R=6378137 | awk '{print $2}')
      echo "$lat,$y"
    done
} > web_mercator.csv

# ---- BMP pictures of 5 x 3 pixels (an odd width, so rows are padded).
# Colour pictures: pixel (x, y), y from the top, is red 40x, green 50y,
# blue 20(x + y). Indexed pictures: index i = (x + 5y) mod 2^bits, palette
# entry i red 10i, green 255 - 10i, blue 5i (mod 256 each).
# gdal_translate writes the 8- and 24-bit forms from PGM and PPM sources;
# the other forms are written by hand below.
mkdir -p bmp
python3 - "$tmp" <<'PY'
import struct, sys
tmp = sys.argv[1]
W, H = 5, 3
def colour(x, y): return (40 * x, 50 * y, 20 * (x + y))
def index(x, y, bits): return (x + 5 * y) % (1 << bits)
def entry(i): return ((10 * i) % 256, (255 - 10 * i) % 256, (5 * i) % 256)
open(f"{tmp}/rgb.ppm", "wb").write(b"P6\n5 3\n255\n" + bytes(c for y in range(H) for x in range(W) for c in colour(x, y)))
open(f"{tmp}/grey.pgm", "wb").write(b"P5\n5 3\n255\n" + bytes(index(x, y, 8) for y in range(H) for x in range(W)))

def write(name, bits, header=40, top_down=False, compression=0, palette=True):
    stride = (bits * W + 31) // 32 * 4
    rows = []
    for y in range(H):
        row = bytearray(stride)
        for x in range(W):
            if bits <= 8:
                i = index(x, y, bits)
                if bits == 8: row[x] = i
                elif bits == 4: row[x // 2] |= i << (0 if x % 2 else 4)
                else: row[x // 8] |= i << (7 - x % 8)
            else:
                r, g, b = colour(x, y)
                if bits == 24: row[3 * x:3 * x + 3] = bytes((b, g, r))
                else: row[4 * x:4 * x + 4] = bytes((b, g, r, 0))
        rows.append(bytes(row))
    if not top_down: rows.reverse()
    pixels = b"".join(rows)
    table = b""
    if bits <= 8 and palette:
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in (entry(i) for i in range(1 << bits)))
    info = struct.pack("<IiiHHIIiiII", header, W, -H if top_down else H, 1, bits, compression, len(pixels),
                       2835, 2835, 0, 0)
    info += bytes(header - 40)  # the masks, colour space and profile fields, unused here
    offset = 14 + len(info) + len(table)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    open(f"bmp/{name}", "wb").write(head + info + table + pixels)

write("hand_1bit.bmp", 1)
write("hand_4bit.bmp", 4)
write("hand_8bit.bmp", 8)
write("hand_8bit_topdown.bmp", 8, top_down=True)
write("hand_8bit_v4.bmp", 8, header=108)
write("hand_8bit_v5.bmp", 8, header=124)
write("hand_24bit.bmp", 24)
write("hand_24bit_topdown.bmp", 24, top_down=True)
write("hand_24bit_v5.bmp", 24, header=124)
write("hand_32bit.bmp", 32)
write("hand_32bit_v4_topdown.bmp", 32, header=108, top_down=True)
write("hand_8bit_rle.bmp", 8, compression=1)
PY
gdal_translate -q -of BMP "$tmp/rgb.ppm" bmp/gdal_24bit.bmp
gdal_translate -q -of BMP "$tmp/grey.pgm" bmp/gdal_8bit.bmp
rm -f bmp/*.aux.xml

# ---- shapefiles and their DBF tables written by ogr2ogr from shp/source.csv
# (WKT and attributes; the .csvt gives the field types). GDAL marks the DBF
# code page 0x57, Windows ANSI.
(
  cd shp
  rm -f ogr_*.shp ogr_*.shx ogr_*.dbf ogr_*.prj ogr_*.cpg
  for spec in "points POINT" "multipoints MULTIPOINT" "lines MULTILINESTRING" "polygons POLYGON" \
              "linezm LINESTRINGZM"; do
    set -- $spec
    ogr2ogr -f "ESRI Shapefile" -lco ENCODING=LDID/87 -nlt "$2" -where "KIND='$1' OR KIND='null'" \
      "ogr_$1.shp" source.csv -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
  done
  rm -f ogr_*.prj
)

# ---- KML written by ogr2ogr from kml/source.csv: each geometry on one line
# with two-value tuples, multi-geometries inside the layer's folder.
(
  cd kml
  rm -f ogr.kml
  ogr2ogr -f KML ogr.kml source.csv -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
)

# ---- projection files: the first-generation form GDAL writes for ESRI
# (.prj, one line), PROJ's second generation (.wkt, one node a line with
# each unit node on a line of its own) and the same with each unit node
# joined to the line of its parameter.
mkdir -p prj
gdalsrsinfo -o wkt_esri --single-line EPSG:2227 | tr -d '\n' > prj/lambert_ftus.prj
gdalsrsinfo -o wkt_esri --single-line EPSG:26918 | tr -d '\n' > prj/utm18_nad83.prj
gdalsrsinfo -o wkt_esri --single-line EPSG:27700 | tr -d '\n' > prj/british_grid.prj
for spec in "lambert_ftus 2227" "british_grid 27700"; do
  set -- $spec
  projinfo -q -o WKT2_2019 "EPSG:$2" > "prj/$1.wkt"
  awk '{ line = $0; sub(/^ +/, "", line)
         if (line ~ /^(LENGTH|ANGLE|SCALE)?UNIT\[/ && prev != "" && prev ~ /^PARAMETER\[/) { out[n] = out[n] line; prev = ""; next }
         out[++n] = $0; prev = line }
       END { for (i = 1; i <= n; i++) printf "%s\r\n", out[i] }' "prj/$1.wkt" > "prj/$1_flat.wkt"
done

# ---- the conversion tests' model points through cs2cs: case, lon, lat,
# x, y in the projection's unit (geographic input as latitude, longitude).
through() {  # case, geographic, projected, then lon lat pairs on stdin
  local name=$1 geo=$2 proj=$3
  awk '{printf "%.10f %.10f\n", $2, $1}' > "$tmp/in"
  cs2cs -f %.6f "$geo" "$proj" < "$tmp/in" > "$tmp/out"
  paste -d' ' "$tmp/in" "$tmp/out" | awk -v c="$name" '{printf "%s,%s,%s,%s,%s\n", c, $2, $1, $3, $4}'
}
{
  echo "case,lon,lat,x,y"
  printf '%s\n' "-121.0 37.5" "-121.01 37.505" "-120.99 37.49" "-121.005 37.52" "-120.98 37.51" \
      "-121.02 37.48" "-121.0005 37.5004" "-120.995 37.515" |
    through lcc_ftus EPSG:4269 EPSG:2227
  printf '%s\n' "-74.5 40.0" "-74.51 40.005" "-74.49 39.99" "-74.505 40.02" "-74.48 40.01" \
      "-74.52 39.98" "-74.5005 40.0004" "-74.495 40.015" |
    through utm18 EPSG:4269 EPSG:26918
  printf '%s\n' "-1.5 52.0" "-1.51 52.005" "-1.49 51.99" "-1.505 52.02" "-1.48 52.01" \
      "-1.52 51.98" "-1.5005 52.0004" "-1.495 52.015" |
    through osgb EPSG:4277 EPSG:27700
} > model_points.csv

# ---- layers for the georeferencing tests, on the points above: a DXF in
# UTM zone 18 metres with its own .prj beside it, and a shapefile in
# longitudes and latitudes (its .prj dropped: the loader takes the model's).
mkdir -p georef
awk -F, 'BEGIN {n = 0} $1 == "utm18" {x[n] = $4; y[n] = $5; n++}
  END { print "WKT,ID"
        printf "\"LINESTRING (%s %s,%s %s,%s %s)\",1\n", x[0], y[0], x[1], y[1], x[2], y[2]
        printf "\"POINT (%s %s)\",2\n", x[3], y[3] }' model_points.csv > "$tmp/utm.csv"
rm -f georef/utm_lines.dxf
ogr2ogr -f DXF georef/utm_lines.dxf "$tmp/utm.csv" -oo GEOM_POSSIBLE_NAMES=WKT 2>/dev/null
cp prj/utm18_nad83.prj georef/utm_lines.prj
awk -F, 'BEGIN {n = 0} $1 == "lcc_ftus" {x[n] = $2; y[n] = $3; n++}
  END { print "WKT,ID"
        printf "\"LINESTRING (%s %s,%s %s,%s %s)\",1\n", x[0], y[0], x[1], y[1], x[2], y[2] }' \
  model_points.csv > "$tmp/ll.csv"
rm -f georef/ll_lines.*
ogr2ogr -f "ESRI Shapefile" georef/ll_lines.shp "$tmp/ll.csv" -oo GEOM_POSSIBLE_NAMES=WKT \
  -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f georef/ll_lines.prj georef/ll_lines.cpg
