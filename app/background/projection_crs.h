// The projected coordinate system of a projection file as PROJ reads it:
// every form (ESRI's and OGC's first-generation text, the second
// generation of 2015 and 2019, PROJJSON) read into one description, and
// the ESRI form (the .prj beside a shapefile) written from it.
#pragma once

#include <optional>
#include <string>

#include "background/projection_files.h"

namespace nv::background {

// The system a text describes, as PROJJSON, when PROJ reads it as a
// projected system (one bound to a datum shift counts as its own);
// nothing for any other text.
std::optional<std::string> projected_crs_of(const std::string& text);
// The same for a projected or a geographic system (a .prj beside a
// shapefile may hold either).
std::optional<std::string> crs_of(const std::string& text);

// Fills the record's entries from the system PROJ read (the PROJJSON of
// projected_crs_of): `all` fills every entry, as for a text of a form the
// program's own readers do not take; else only the method's number and
// the projection's parameters, so that the program's own transformations
// (Lambert conformal conic with two parallels, transverse Mercator, both
// from Greenwich) take only what they agree with PROJ on: another method
// gets number -1. `first_generation` gives the name's class its rule.
void entries_from_crs(const std::string& crs, Projection_Params& p, bool all, bool first_generation);

// The one-line ESRI text of a system PROJ read (projected or geographic), when PROJ can write it so
// that it reads back as the same system; nothing when it cannot.
std::optional<std::string> esri_text(const std::string& crs);

// The metres a unit of the system's plane coordinates, or 0 when the text
// describes no system PROJ reads; -1 for a geographic one.
double crs_linear_unit(const std::string& text);

}  // namespace nv::background
