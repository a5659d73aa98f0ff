// The one source of the target that makes the window fuzz targets'
// precompiled header.
