// Exports of the model store, drawing engine and GIS access (libnv10gdi.so).
// One header for the program; the families live in the headers below.
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

extern "C" {
// Binds this library's copy of the platform hooks.
void NvSetPlatformHooks(const NvPlatformHooks* hooks);
}

#if __has_include("store/model/exports_records.h")
#include "store/model/exports_records.h"  // records, fields, network files, geometry
#endif
#if __has_include("store/model/exports_annotation.h")
#include "store/model/exports_annotation.h"  // annotation, searches, undo, append, sort, trace
#endif
#if __has_include("store/model/exports_tables.h")
#include "store/model/exports_tables.h"  // header, relate index, tables, fittings, facilities
#endif
#if __has_include("store/gis/exports_gis.h")
#include "store/gis/exports_gis.h"  // background layers, geometry, projections
#endif
#if __has_include("store/gis/exports_dxf.h")
#include "store/gis/exports_dxf.h"  // background entity store
#endif
#if __has_include("store/gis/exports_dbf.h")
#include "store/gis/exports_dbf.h"  // DBF tables, shapefile and KML backgrounds
#endif
#if __has_include("store/draw/exports_draw.h")
#include "store/draw/exports_draw.h"  // drawing state, grids
#endif
