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

# ---- pipes given by inside diameter only, as a GIS keeps them (a Real
# field of ogr2ogr's default width): 4.026 and 1.943 in. are rows of the
# shipped pipe table ("4 STEEL", "2 PE"), 3.5 in. is none.
cat > "$tmp/pipesid.csv" <<'CSV'
WKT,LINK_ID,ID_IN
"LINESTRING (0 0,100 0)",D-1,4.026
"LINESTRING (100 0,200 0)",D-2,1.943
"LINESTRING (200 0,300 0)",D-3,3.5
CSV
cat > "$tmp/pipesid.csvt" <<'CSVT'
WKT,String(25),Real
CSVT
rm -f ogr_pipesid.*
ogr2ogr -f "ESRI Shapefile" ogr_pipesid.shp "$tmp/pipesid.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- sizes that are not sizes, as text fields of a GIS hold them: no
# number, infinity, past a single, past a double, the outside diameter less
# two walls below 0; the last record's 4.026 in. (4.5 less two 0.237 walls)
# is the shipped table's "4 STEEL".
cat > "$tmp/pipessz.csv" <<'CSV'
WKT,LINK_ID,ID_TX,OD_TX,WT_TX
"LINESTRING (0 0,100 0)",S-1,nan,nan,0.25
"LINESTRING (100 0,200 0)",S-2,inf,4.5,inf
"LINESTRING (200 0,300 0)",S-3,1e39,2,1.5
"LINESTRING (300 0,400 0)",S-4,1e400,1e39,0.25
"LINESTRING (400 0,500 0)",S-5,4.026,4.5,0.237
CSV
cat > "$tmp/pipessz.csvt" <<'CSVT'
WKT,String(25),String(10),String(10),String(10)
CSVT
rm -f ogr_pipessz.*
ogr2ogr -f "ESRI Shapefile" ogr_pipessz.shp "$tmp/pipessz.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

# ---- a millimetre pipe whose bore, 88.9 mm (3.5 in.), is no row of the
# shipped table.
cat > "$tmp/pipesmm.csv" <<'CSV'
WKT,LINK_ID,ID_MM,DIAM_U
"LINESTRING (0 0,1000 0)",M-1,88.9,mm
CSV
cat > "$tmp/pipesmm.csvt" <<'CSVT'
WKT,String(25),Real,String(10)
CSVT
rm -f ogr_pipesmm.*
ogr2ogr -f "ESRI Shapefile" ogr_pipesmm.shp "$tmp/pipesmm.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null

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

# ---- valves: a point on a node, one on a node that is already a valve,
# one on a pipe between its nodes (no number), a null record, one near
# nothing, and the first location again with another number. The same
# points with heights (PointZ) and with measures (PointM).
cat > "$tmp/valves.csv" <<'CSV'
WKT,VALVE_NO
"POINT (0.5 0.3)",V-10
"POINT (100 0)",V-20
"POINT (50 0.4)",
,V-40
"POINT (500 500)",V-50
"POINT (0.5 0.3)",V-11
CSV
rm -f ogr_valves.* ogr_valvesz.* ogr_valvesm.*
ogr2ogr -f "ESRI Shapefile" ogr_valves.shp "$tmp/valves.csv" -lco SHPT=POINT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
sed -e 's/POINT (\([^)]*\))/POINT Z (\1 7)/' "$tmp/valves.csv" > "$tmp/valvesz.csv"
ogr2ogr -f "ESRI Shapefile" ogr_valvesz.shp "$tmp/valvesz.csv" -lco SHPT=POINTZ -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
sed -e 's/POINT (\([^)]*\))/POINT M (\1 3)/' "$tmp/valves.csv" > "$tmp/valvesm.csv"
ogr2ogr -f "ESRI Shapefile" ogr_valvesm.shp "$tmp/valvesm.csv" -lco SHPT=POINTM -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f ogr_valvesz.dbf ogr_valvesm.dbf ogr_valvesz.shx ogr_valvesm.shx

# ---- junctions: a point at a pipe vertex beside a free node, one at a
# node on a straight run (no vertex), one at a vertex with no node, and
# one near nothing. No table: the merge reads none.
cat > "$tmp/junctions.csv" <<'CSV'
WKT,ID
"POINT (50 0.1)",1
"POINT (20 0)",2
"POINT (80 0)",3
"POINT (500 500)",4
CSV
rm -f ogr_junctions.*
ogr2ogr -f "ESRI Shapefile" ogr_junctions.shp "$tmp/junctions.csv" -lco SHPT=POINT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f ogr_junctions.dbf ogr_junctions.shx

# ---- service lines, one record each: customer to main, main to customer
# (two points), a line ending near no main, a record of two parts, a null
# record and a line near no customer. ogr_servicer holds the first line
# drawn the other way.
cat > "$tmp/services.csv" <<'CSV'
WKT,ID
"LINESTRING (20 50,20 30,25 10,20 0.5)",1
"LINESTRING (60 0.5,60 20)",2
"LINESTRING (80 50,85 40,80 30)",3
"MULTILINESTRING ((150 50,150 30),(152 20,150 0.5))",4
,5
"LINESTRING (300 300,310 310)",6
CSV
printf 'WKT,ID\n"LINESTRING (20 0.5,25 10,20 30,20 50)",1\n' > "$tmp/servicer.csv"
rm -f ogr_services.* ogr_servicer.*
ogr2ogr -f "ESRI Shapefile" ogr_services.shp "$tmp/services.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
ogr2ogr -f "ESRI Shapefile" ogr_servicer.shp "$tmp/servicer.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f ogr_services.dbf ogr_services.shx ogr_servicer.dbf ogr_servicer.shx

# ---- service lines of several segments: three segments out of order and
# direction, two lines ending on one main point, a trunk and its branch, a
# second branch on the same trunk, a chain of seven segments and one of
# eight.
{
  echo 'WKT,ID'
  echo '"LINESTRING (20 0.5,25 30)",1'
  echo '"LINESTRING (20 80,20 60)",1'
  echo '"LINESTRING (25 30,20 60)",1'
  echo '"LINESTRING (40 50,45 0.5)",2'
  echo '"LINESTRING (50 50,45 0.5)",3'
  echo '"LINESTRING (120 80,120 40,125 0.5)",4'
  echo '"LINESTRING (140 60,120.3 40.2)",5'
  echo '"LINESTRING (100 60,119.5 39.3)",6'
  for y in 70 60 50 40 30 20; do echo "\"LINESTRING (170 $y,170 $((y - 10)))\",7"; done
  echo '"LINESTRING (170 10,170 0.5)",7'
  for y in 80 70 60 50 40 30 20; do echo "\"LINESTRING (190 $y,190 $((y - 10)))\",8"; done
  echo '"LINESTRING (190 10,190 0.5)",8'
} > "$tmp/servicem.csv"
rm -f ogr_servicem.*
ogr2ogr -f "ESRI Shapefile" ogr_servicem.shp "$tmp/servicem.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f ogr_servicem.dbf ogr_servicem.shx

# ---- a line whose second segment ends near its first again, and a
# segment from the same customer to the main.
cat > "$tmp/serviceb.csv" <<'CSV'
WKT,ID
"LINESTRING (0 200,0 190)",1
"LINESTRING (0 190,0.5 190.5)",1
"LINESTRING (0.3 200.3,0.3 0.5)",2
CSV
rm -f ogr_serviceb.*
ogr2ogr -f "ESRI Shapefile" ogr_serviceb.shp "$tmp/serviceb.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
rm -f ogr_serviceb.dbf ogr_serviceb.shx

# ---- a whole table shorter than its main file: three lines beside the
# two-row table of their first two, each written whole by ogr2ogr.
cat > "$tmp/short3.csv" <<'CSV'
WKT,LINK_ID,FROM_N
"LINESTRING (0 0,100 0)",S-1,A
"LINESTRING (100 0,200 0)",S-2,B
"LINESTRING (200 0,300 0)",S-3,C
CSV
head -n 3 "$tmp/short3.csv" > "$tmp/short2.csv"
rm -f ogr_short.*
ogr2ogr -f "ESRI Shapefile" "$tmp/short3.shp" "$tmp/short3.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
ogr2ogr -f "ESRI Shapefile" "$tmp/short2.shp" "$tmp/short2.csv" -lco SHPT=ARC -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
cp "$tmp/short3.shp" ogr_short.shp
cp "$tmp/short3.shx" ogr_short.shx
cp "$tmp/short2.dbf" ogr_short.dbf

# ---- a whole table longer than its main file: the first two lines beside
# the three-row table of all three.
rm -f ogr_long.*
cp "$tmp/short2.shp" ogr_long.shp
cp "$tmp/short2.shx" ogr_long.shx
cp "$tmp/short3.dbf" ogr_long.dbf

# ---- points named past what a node keeps (40 characters): the first two
# names agree in their first 40, the third is one of them whole.
cat > "$tmp/longnames.csv" <<'CSV'
WKT,NAME
"POINT (0 0)",NORTH MAIN STREET AND FIRST AVENUE CORNER EAST
"POINT (100 0)",NORTH MAIN STREET AND FIRST AVENUE CORNER WEST
"POINT (200 0)",SHORT
CSV
cat > "$tmp/longnames.csvt" <<'CSVT'
WKT,String(60)
CSVT
rm -f ogr_longnames.*
ogr2ogr -f "ESRI Shapefile" ogr_longnames.shp "$tmp/longnames.csv" -lco SHPT=POINT -oo KEEP_GEOM_COLUMNS=NO 2>/dev/null
