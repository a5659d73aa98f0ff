// The shapefile set as the exports write it: the main file and its index
// built beside the old set under temporary names, and the attribute table
// staged the same way, all renamed over the old set only when every file
// is complete, so a failure or a stop leaves the old set as it was.
// Records are numbered 1, 2, 3 in file order, as the table's rows are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace nv::exchange {

inline constexpr int32_t kShpPoint = 1, kShpPolyLine = 3;

class ShapeFileWriter {
 public:
  ShapeFileWriter() = default;
  ShapeFileWriter(const ShapeFileWriter&) = delete;
  ShapeFileWriter& operator=(const ShapeFileWriter&) = delete;
  ~ShapeFileWriter();  // an unfinished set is abandoned

  // base: the set's path without extension. False when a file cannot be
  // made.
  bool open(const std::string& base, int32_t shape_type);
  void point(double x, double y);
  // The points as x, y pairs; fewer than two make a null record.
  void polyline(const std::vector<double>& xy);
  // A record without geometry, keeping the rows of the table in step.
  void null_record();
  int32_t records() const { return count_; }
  bool good() const { return ok_; }

  // Completes both headers. False on a write failure.
  bool finish();
  // Writes the table of item kind (DBFExport's kinds) beside the new files.
  // False on failure; a model without such items stages none.
  bool stage_table(int16_t kind, int32_t store_count);
  // Renames the new files over the old set; an old table or projection
  // that is not replaced goes, as it belongs to the old geometry.
  bool commit();
  // Removes the new files, the old set untouched.
  void abandon();

  const std::string& base() const { return base_; }

 private:
  void record(const unsigned char* content, std::size_t bytes);
  void widen(double x, double y);

  std::string base_, disk_;
  std::FILE *shp_ = nullptr, *shx_ = nullptr;
  int32_t type_ = 0, count_ = 0;
  int64_t position_ = 100;  // bytes of the main file so far
  double min_x_ = 0, min_y_ = 0, max_x_ = 0, max_y_ = 0;
  bool any_ = false, ok_ = false, table_ = false, open_ = false;
  std::vector<unsigned char> buffer_;
};

// Writes the attribute table <target without extension>.dbf of a kind
// (0 links, 300 nodes, 400 customers, 416 service lines) when the model
// has such items, and logs it. A table that cannot be written is logged as
// an error, with Dialog_Result -1.
void Export_DBF_Kind(const std::string& target, int16_t kind);

// The shapefile exports.
void Export_SHP_Node(const std::string& target, int16_t table);
void Export_SHP_Cust(const std::string& model, const std::string& target, int16_t table);
void Export_SHP_Pipe(const std::string& target, int16_t table);
// The service lines as <base>_s (.shp, .shx, .dbf).
void Export_SHP_Service(const std::string& base);

// The intermediate points of an arc link of style 1, 2 or 10 from its
// centre to its ends, one a degree, appended to xy.
void shp_arc_points(double cx, double cy, double x1, double y1, double x2, double y2, int16_t style,
                    std::vector<double>& xy);

}  // namespace nv::exchange
