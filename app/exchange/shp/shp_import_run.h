// What one run of a shapefile import keeps and the steps both the pipe and
// the customer reader take: the settings file's presence, the table with
// its assigned fields checked, the main file, progress and stops, the
// coordinate limits, the model's notes and the projection copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/shp/shp_import.h"
#include "store/gis/shp_walk.h"

namespace nv::exchange {

struct ShpImportRun {
  ShpImportRun(const std::string& source, int16_t mode, int16_t table);
  ~ShpImportRun();
  ShpImportRun(const ShpImportRun&) = delete;
  ShpImportRun& operator=(const ShpImportRun&) = delete;

  std::string path, base;  // as passed, and without its extension
  int16_t mode = 0, table = 0;
  int16_t undo = 1;  // the run's one undo step
  int16_t dbf = 0;
  int32_t rows_in_table = 0;
  std::vector<unsigned char> file;  // the main file

  static int16_t& result();
  // <Settings_Folder><name>; false (logged, Dialog_Result -1) when absent.
  bool settings_file(const char* name, std::string& out);
  // A length in model length units as coordinate units.
  static float coord_length(float length);
  // Opens the table when the run has one. False, with the message, the log
  // line and Dialog_Result -1, when it is asked for a value and cannot be
  // read whole, lacks an assigned field, or holds fewer rows than the main
  // file has records.
  bool open_table(const std::vector<ShpAssignment>& rows);
  // The records of the main file, read when it has not been; 0 without one.
  int32_t main_records();
  // The field of a table row, trimmed.
  std::string value(int32_t row, const std::string& field);
  // Reads the main file; false (Dialog_Result -1) when it cannot be read.
  bool read_main(int32_t& type);
  // "Wrong Type Shapefile...": the run fails.
  bool refuse_type();
  // Every `every` records the window repaints; false when a stop came.
  bool progress(int32_t count, int32_t every);
  // The parts of a polyline or polygon record (nv::store::shp_parts); a
  // record whose part offsets are out of order is left out and named.
  static bool record_parts(const nv::store::ShpContent& c, nv::store::ShpParts& parts, int32_t record);
  static void append_notes(const std::string& block);
  void copy_projection();
};

}  // namespace nv::exchange
