#!/bin/sh
# Writes the projection files whose values PROJ reads but a record of them
# may lose: the Australian Albers with its prime meridian a degree east of
# Greenwich under Greenwich's name (OGC WKT1), the Belgian Lambert with its
# latitude of false origin in grads (WKT2 2019), and the Krovak with its
# cone axis's co-latitude in grads. Each .proj4 beside it is PROJ's own
# reading of the file, which what is written back must read as.
set -e
cd "$(dirname "$0")/prj_kept"
projinfo EPSG:3577 -o WKT1_GDAL -q --single-line | tr -d '\n' |
  sed 's/PRIMEM\["Greenwich",0/PRIMEM["Greenwich",1/' > 3577_pm1_ogc.prj
# in_grads CODE PARAMETER DEGREES GRADS: the parameter given in grads.
in_grads() {
  projinfo "EPSG:$1" -o WKT2_2019 -q | python3 -c '
import sys
name, deg, grad = sys.argv[1:]
s = sys.stdin.read()
a = "PARAMETER[\"%s\",%s,\n            ANGLEUNIT[\"degree\",0.0174532925199433]" % (name, deg)
assert a in s
print(s.replace(a, "PARAMETER[\"%s\",%s,\n            ANGLEUNIT[\"grad\",0.015707963267949]" % (name, grad)), end="")
' "$2" "$3" "$4"
}
in_grads 31300 "Latitude of false origin" 90 98.7 > 31300_grad_2019.wkt
in_grads 5514 "Co-latitude of cone axis" 30.2881397527778 33.6534886141976 > 5514_grad_2019.wkt
for f in *.prj *.wkt; do
  projinfo "$(cat "$f")" -o PROJ -q | tr -d '\n' > "${f%.*}.proj4"
done
