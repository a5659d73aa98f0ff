#!/usr/bin/env bash
# Regenerates the shapefiles of the shapefile import tests with GDAL's
# ogr2ogr (GDAL 3.6 of Debian 12). They are test oracles only.
#   bash app/exchange/shp/tests/data/make_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---- pipes: a two-point line, a line of five points, a record of two
# parts, a null record, and a line drawn against an existing pipe's
# direction. Every data item a pipe import can assign has a field.
cat > "$tmp/pipes.csv" <<'CSV'
WKT,LINK_ID,FROM_N,TO_N,HYD,SIZE_T,NOM,NOM_N,MAT,OD,WT,LEN,LEN_U,DIAM_U,EFF,ROUGH,MAOP
"LINESTRING (0 0,100 0)",P-1,A,B,Regulator,4 ST,2,2.000,PE,4.5,0.25,120.5,Ft,In,0.95,0.0006,60
"LINESTRING (100 0,120 10,140 -10,160 10,200 0)",P-2,,,pipe,6 ST,4,4,ST,,,250,Ft,In,0.9,0.0018,99
"MULTILINESTRING ((200 0,250 50,300 0),(300 0,400 0))",P-3,C,D,,8 ST,6,6,PE,6.625,0.5,,M,,1,0.0001,45
,P-4,,,,,,,,,,,,,,,
"LINESTRING (400 0,300 0)",P-5,,,Valve,2 PE,1,1,PE,,,10,Ft,In,1,0.0006,60
CSV
cat > "$tmp/pipes.csvt" <<'CSVT'
WKT,String(25),String(40),String(40),String(20),String(20),String(10),Real(10.3),String(10),Real(10.3),Real(10.3),Real(12.2),String(10),String(10),Real(8.3),Real(12.6),Real(10.1)
CSVT
rm -f ogr_pipes.*
ogr2ogr -f "ESRI Shapefile" ogr_pipes.shp "$tmp/pipes.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- the same lines with heights (PolyLineZ).
cat > "$tmp/pipesz.csv" <<'CSV'
WKT,LINK_ID
"LINESTRING Z (0 0 5,50 0 6,100 0 7)",Z-1
"LINESTRING Z (100 0 7,100 80 9)",Z-2
CSV
rm -f ogr_pipesz.*
ogr2ogr -f "ESRI Shapefile" ogr_pipesz.shp "$tmp/pipesz.csv" -lco SHPT=ARCZ -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- a polygon with a hole: two rings, each a pipe from a node to itself.
cat > "$tmp/rings.csv" <<'CSV'
WKT,LINK_ID
"POLYGON ((0 0,100 0,100 100,0 100,0 0),(20 20,20 40,40 40,40 20,20 20))",R-1
CSV
rm -f ogr_rings.*
ogr2ogr -f "ESRI Shapefile" ogr_rings.shp "$tmp/rings.csv" -lco SHPT=POLYGON -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- customers: points with a field for every data item a customer
# import can assign, a null record, and a point with no link ID.
cat > "$tmp/custs.csv" <<'CSV'
WKT,LINK_ID,SUFFIX,MAIN_ID,LOAD,UNITS,APP,LOAD_U,TAP_X,TAP_Y
"POINT (10 5)",C-1,-B,P-1,2.5,2,N,CFH,10,0
"POINT (50 -5)",C-2,,,3,1,n,CFH,0,0
,C-3,,,1,1,1,CFH,0,0
"POINT (150 8)",,,,1,1,T,CFH,0,0
CSV
cat > "$tmp/custs.csvt" <<'CSVT'
WKT,String(40),String(10),String(20),Real(10.2),Integer(5),String(2),String(10),Real(12.3),Real(12.3)
CSVT
rm -f ogr_custs.*
ogr2ogr -f "ESRI Shapefile" ogr_custs.shp "$tmp/custs.csv" -lco SHPT=POINT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- a customer with a height (PointZ) and a parcel (Polygon).
printf 'WKT,LINK_ID\n"POINT Z (1 2 3.5)",Z-1\n' > "$tmp/custz.csv"
rm -f ogr_custz.*
ogr2ogr -f "ESRI Shapefile" ogr_custz.shp "$tmp/custz.csv" -lco SHPT=POINTZ -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
printf 'WKT,LINK_ID\n"POLYGON ((0 0,10 0,10 10,0 10,0 0))",S-1\n' > "$tmp/parcels.csv"
rm -f ogr_parcels.*
ogr2ogr -f "ESRI Shapefile" ogr_parcels.shp "$tmp/parcels.csv" -lco SHPT=POLYGON -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
