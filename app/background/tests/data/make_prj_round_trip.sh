#!/bin/sh
# Writes the projection files the round-trip test reads and writes back:
# for each EPSG code, the text GDAL writes in each dialect (the first
# generation as ESRI and as OGC write it, on one line; the second as WKT2
# of 2015 and of 2019), and GDAL's own reading of the code (PROJ.4 form),
# which every file written back must read as.
set -e
cd "$(dirname "$0")/prj_round_trip"
rm -f ./*.prj ./*.wkt ./*.proj4 ./*.json
# Lambert conformal conics with two parallels (feet, US feet, metres) and
# transverse Mercators (UTM, the British grid); then the methods the
# program's own transformations do not take: oblique stereographic,
# Albers, Lambert azimuthal equal area, the Lambert of one parallel (from
# Paris, in grads), polar stereographic of both variants, Hotine oblique
# Mercator, and the south-orientated transverse Mercator.
for code in 2227 2263 3112 2272 2154 3347 26918 32633 27700 2193 \
            28992 3577 3035 27572 3031 32761 2056 22275; do
  gdalsrsinfo -o wkt_esri --single-line "EPSG:$code" | tr -d '\n' > "${code}_esri.prj"
  gdalsrsinfo -o wkt1 --single-line "EPSG:$code" | tr -d '\n' > "${code}_ogc.prj"
  gdalsrsinfo -o wkt2_2015 "EPSG:$code" | sed '/^$/d' > "${code}_2015.wkt"
  gdalsrsinfo -o wkt2 "EPSG:$code" | sed '/^$/d' > "${code}_2019.wkt"
  gdalsrsinfo -o proj4 "EPSG:$code" | sed '/^$/d' > "${code}.proj4"
done
# PROJJSON of those and of two the program converts.
for code in 28992 3577 3035 27572 3031 32761 2056 22275 2227 27700; do
  gdalsrsinfo -o projjson "EPSG:$code" | sed '/^$/d' > "${code}_projjson.json"
done
