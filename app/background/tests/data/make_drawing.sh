#!/bin/sh
# Writes the layer-table fixture of a drawing with GDAL's DXF writer:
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
