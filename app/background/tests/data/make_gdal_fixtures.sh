#!/bin/sh
# Writes the fixtures of GDAL's writers: a drawing's layer table (DXF):
# two lines on the layers MAINS and SERVICES (the writer adds layer 0).
set -e
cd "$(dirname "$0")"
cat > /tmp/nv_layers.geojson <<'JSON'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"Layer":"MAINS"},"geometry":{"type":"LineString","coordinates":[[0,0],[10,0]]}},
{"type":"Feature","properties":{"Layer":"SERVICES"},"geometry":{"type":"LineString","coordinates":[[10,0],[10,5]]}}]}
JSON
rm -f ogr_layers.dxf
ogr2ogr -f DXF ogr_layers.dxf /tmp/nv_layers.geojson
rm -f /tmp/nv_layers.geojson

# A shapefile of two streets with their attribute table: a one-segment
# line and a three-point one.
cat > /tmp/nv_streets.geojson <<'JSON'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"NAME":"Main St","SIZE":4},"geometry":{"type":"LineString","coordinates":[[0,0],[100,0]]}},
{"type":"Feature","properties":{"NAME":"Oak Ave","SIZE":2},"geometry":{"type":"LineString","coordinates":[[0,50],[100,50],[100,150]]}}]}
JSON
rm -f streets.shp streets.shx streets.dbf streets.prj streets.cpg
ogr2ogr -f "ESRI Shapefile" streets.shp /tmp/nv_streets.geojson
rm -f streets.prj /tmp/nv_streets.geojson

# A shapefile of one record of two parts, (150,-40)-(200,-40) and
# (150,-30)-(200,-30)-(200,-10): the parts do not meet.
cat > /tmp/nv_parts.geojson <<'JSON'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"NAME":"Two parts"},"geometry":{"type":"MultiLineString","coordinates":[[[150,-40],[200,-40]],[[150,-30],[200,-30],[200,-10]]]}}]}
JSON
rm -f parts.shp parts.shx parts.dbf parts.prj parts.cpg
ogr2ogr -f "ESRI Shapefile" parts.shp /tmp/nv_parts.geojson
rm -f parts.prj parts.cpg /tmp/nv_parts.geojson
