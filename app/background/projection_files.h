// Projection files: the projection parameter record, the readers of the
// first-generation well-known text (.prj, one line) and the second
// generation (.wkt, one node a line), and the .prj text written back for
// the model. PROJ reads every file first (any form: ESRI's or OGC's first
// generation, the second, PROJJSON) and writes every .prj, so that what is
// written reads in GDAL as what was read; the program's own readers fill
// the record's entries its transformations take, where PROJ agrees.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace nv::background {

struct ProjectionEntry {
  std::string name;
  double value = 0;
  bool operator==(const ProjectionEntry&) const = default;
};

// Entries 1 to 17 are used.
enum ProjectionIndex : int {
  Crs = 1,
  Geographic_Crs = 2,
  Datum = 3,
  Method = 4,
  Semi_Major_Axis = 5,
  Inverse_Flattening = 6,
  Latitude_Of_Origin = 7,
  Central_Meridian = 8,
  Northern_Parallel = 9,
  Southern_Parallel = 10,
  False_Easting = 11,
  False_Northing = 12,
  Scale_Factor = 13,
  Linear_Unit = 14,
  Angular_Unit = 15,
  Prime_Meridian = 16,
  Authority = 17,
};

struct Projection_Params {
  std::array<ProjectionEntry, 21> e{};
  // The whole system as PROJ read it (PROJJSON), empty when PROJ did not
  // read the file as a projected system: what a .prj is written from.
  std::string crs;
  ProjectionEntry& operator[](int i) { return e[size_t(i)]; }
  const ProjectionEntry& operator[](int i) const { return e[size_t(i)]; }
  bool operator==(const Projection_Params&) const = default;
};

// The class of the projected system's name: 0 none, 1 NAD (or, in the
// first generation, LAM), 2 OSGB, 3 PCS; later matches override earlier.
int16_t Projection_Class(const std::string& crs_name, bool first_generation);
// 1 Lambert, 2 Mercator, -1 another method.
int16_t Projection_Method(const std::string& method_name);

// 0 read; -1 not read (no PROJCS, or a node was missing: a message is shown).
int16_t Read_PRJ_File(const std::string& path, Projection_Params& params, std::string& unit_text);
// 0 when the record's Crs name is not empty afterwards, else -1.
int16_t Read_WKT_File(const std::string& path, Projection_Params& params, std::string& unit_text);
// The same readers on text already in memory (the fuzz targets).
int16_t read_prj_text(const std::string& text, Projection_Params& params, std::string& unit_text);
int16_t read_wkt_text(const std::string& text, Projection_Params& params, std::string& unit_text);

// The one line of .prj text (without its line end) for the record, in
// ESRI's form, as PROJ writes the system it read; nothing when there is no
// such system or PROJ cannot write it so that it reads back the same.
std::optional<std::string> prj_text(const Projection_Params& params);
enum class PrjWrite { Written, NotWritten, NoForm };
// Writes it, with its line end, in place of the file: NotWritten when the
// file cannot be written (the old one is then kept), NoForm when the
// projection has no text (no file is written then).
PrjWrite write_prj_file(const std::string& path, const Projection_Params& params);
// What the user is told of a projection no .prj can hold.
std::string unwritable_projection_text(const std::string& name);
// The .prj in ESRI's form of a projection file of any form, written in
// place of `target`; NoForm (and no file) for a file PROJ does not read as
// a projected or geographic system, or cannot write.
PrjWrite write_prj_from_file(const std::string& source, const std::string& target);

// A number as the writer writes it: up to 15 significant digits, plain
// decimal text, no point for a whole number.
std::string projection_number(double v);

}  // namespace nv::background
