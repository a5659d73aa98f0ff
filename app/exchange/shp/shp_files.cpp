/*
 * Exports the model's nodes, customers, links and service lines as shapefiles, with attribute
 * tables. Each export opens a ShapeFileWriter, adds one record per undeleted item and passes it to
 * complete(), which runs finish(), then stage_table() if a table is wanted, then commit(), which
 * refuses files still open. The writer's ok_ latches the first failure, so the loops need no check
 * per record. Dialog_Result is shared with the rest of the program: nonzero during a loop means
 * stop, and failures store -1. An early return leaves cleanup to the writer's destructor.
 */
#include "exchange/shp/shp_files.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/shp/shp_messages.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// The unsigned copy keeps the shifts well defined for negative values. High byte first: 9994
// (0x270A) is stored as 00 00 27 0A.
void put_be32(unsigned char* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<unsigned char>(u >> 24), p[1] = static_cast<unsigned char>(u >> 16);
  p[2] = static_cast<unsigned char>(u >> 8), p[3] = static_cast<unsigned char>(u);
}
// Low byte first, whatever the machine's own order: 1000 (0x3E8) is stored as E8 03 00 00.
void put_le32(unsigned char* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<unsigned char>(u), p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16), p[3] = static_cast<unsigned char>(u >> 24);
}
// memcpy takes the bit pattern without an aliasing cast; the shifts then store it low byte first
// on any machine.
void put_f64(unsigned char* p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int k = 0; k < 8; ++k) p[k] = static_cast<unsigned char>(u >> (8 * k));
}

// The error_code overload doesn't throw, and a missing file is no error, so callers may name files
// that were never made.
void remove_file(const std::string& disk) {
  std::error_code ec;
  std::filesystem::remove(disk, ec);
}
bool move_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  nv::platform::carry_mode(from, to);
  std::filesystem::rename(from, to, ec);
  return !ec;
}

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
// Reads one number through a store getter. The text the getter may fill in is dropped; record 0 is
// used for totals.
double field(double (*get)(int32_t, char*, int32_t), int32_t record, int32_t code) {
  char text[256] = {};
  return get(record, text, code);
}
bool deleted(int32_t (*changed)(int32_t), int32_t record) {
  // Only the low 16 bits decide: 65535 (0xFFFF) narrows to -1 and counts as deleted, though the
  // 32-bit value is positive.
  return static_cast<int16_t>(changed(record)) < 0;
}

// Whether the model holds an item the table of a kind would have a row for.
bool has_rows(int16_t kind, int32_t count) {
  if (kind == 0) return count >= 1;  // the link table is written for any link record
  int32_t (*changed)(int32_t) = kind == 300 ? GetNdtChanged : GetCdtChanged;
  for (int32_t i = 1; i <= count; ++i)
    if (!deleted(changed, i)) return true;
  return false;
}
// The last record number to visit, deleted records included. Kinds 400 and 416 both use the
// customer total.
int32_t kind_count(int16_t kind) {
  if (kind == 0) return static_cast<int32_t>(field(GetPdtVal, 0, 100));
  if (kind == 300) return static_cast<int32_t>(field(GetNdtVal, 0, 368));
  return static_cast<int32_t>(field(GetCdtVal, 0, 448));
}

// 1 written, 0 nothing to write, -1 failure.
int write_table(int16_t kind, const std::string& disk) {
  const int32_t count = kind_count(kind);
  if (!has_rows(kind, count)) return 0;
  return DBFExport(disk.c_str(), count, kind) < 0 ? -1 : 1;
}

// Every tenth record the window repaints and a stop can arrive.
bool stopped(int32_t record) {
  exchange_log().Record_Status = std::to_string(record);
  if (record % 10 == 0) nv::platform::process_events();
  // Tested on every call, so a nonzero value left from before the export ends it at the first
  // record checked.
  return dialog_result() != 0;
}

void log_created(const ShapeFileWriter& w, bool table) {
  Export_Log_Line("", w.base(), msg::kShpCreated, 0);
  if (table) Export_Log_Line("", w.base() + ".dbf", msg::kDbfCreated, 0);
}

// Finishes, stages the table and commits; false (Dialog_Result -1) on a
// failure, the old set kept.
bool complete(ShapeFileWriter& w, int16_t table_kind, bool table) {
  // Kept apart from table so that the log names a .dbf only when the model had rows for one.
  bool staged = false;
  bool ok = w.finish();
  if (ok && table) {
    ok = w.stage_table(table_kind, kind_count(table_kind));
    staged = ok && has_rows(table_kind, kind_count(table_kind));
  }
  ok = ok && w.commit();
  if (!ok) {
    w.abandon();
    dialog_result() = -1;
    return false;
  }
  log_created(w, staged);
  return true;
}

// The vertex records first to last as points; an empty range (0) has none
// and a range past the vertices stops at the last one.
void vertex_points(int32_t first, int32_t last, std::vector<double>& xy) {
  if (first < 1) return;
  const auto count = static_cast<int32_t>(GetVtxVal(0, 807));
  // With 10 vertices, a range of 8 to 12 gives 8, 9 and 10; a last below first gives none.
  for (int32_t v = first; v <= std::min(last, count); ++v) {
    xy.push_back(GetVtxVal(v, 803));
    xy.push_back(GetVtxVal(v, 804));
  }
}

}  // namespace

ShapeFileWriter::~ShapeFileWriter() {
  if (open_) abandon();
}

bool ShapeFileWriter::open(const std::string& base, int32_t shape_type) {
  base_ = base;
  disk_ = nv::shell::to_native_path(base);
  type_ = shape_type;
  count_ = 0;
  position_ = 100;
  any_ = false;
  table_ = false;
  // Set before the files are made: if only one of the two can be created, the destructor still
  // closes and deletes it.
  open_ = true;
  shp_ = nv::platform::create_temp_for(disk_ + ".shp.part", disk_ + ".shp");
  shx_ = nv::platform::create_temp_for(disk_ + ".shx.part", disk_ + ".shx");
  ok_ = shp_ && shx_;
  if (!ok_) return false;
  unsigned char head[100] = {};  // completed by finish()
  ok_ = std::fwrite(head, 1, 100, shp_) == 100 && std::fwrite(head, 1, 100, shx_) == 100;
  return ok_;
}

void ShapeFileWriter::widen(double x, double y) {
  // The first point sets the box outright. Starting from the zeros would stretch it to the origin:
  // a single point at x = 500 has to give 500 to 500, not 0 to 500.
  if (!any_) {
    min_x_ = max_x_ = x, min_y_ = max_y_ = y, any_ = true;
    return;
  }
  min_x_ = std::min(min_x_, x), max_x_ = std::max(max_x_, x);
  min_y_ = std::min(min_y_, y), max_y_ = std::max(max_y_, y);
}

// Writes one record to the main file and its entry to the index. Lengths and offsets are in 16-bit
// words, so bytes has to be even. A 20-byte point has length 10; the first starts at word 50, then
// position_ goes from 100 to 128, which puts the second at word 64.
void ShapeFileWriter::record(const unsigned char* content, std::size_t bytes) {
  if (!ok_) return;
  const auto words = static_cast<int32_t>(bytes / 2);
  unsigned char head[8], index[8];
  put_be32(head, ++count_);
  put_be32(head + 4, words);
  put_be32(index, static_cast<int32_t>(position_ / 2));
  put_be32(index + 4, words);
  ok_ = std::fwrite(head, 1, 8, shp_) == 8 && std::fwrite(content, 1, bytes, shp_) == bytes &&
        std::fwrite(index, 1, 8, shx_) == 8;
  position_ += 8 + static_cast<int64_t>(bytes);
  // The file length is a 32-bit count of words.
  if (position_ / 2 > std::numeric_limits<int32_t>::max()) ok_ = false;
}

void ShapeFileWriter::point(double x, double y) {
  unsigned char c[20];
  put_le32(c, kShpPoint);
  put_f64(c + 4, x);
  put_f64(c + 12, y);
  widen(x, y);
  record(c, sizeof c);
}

// The box isn't widened, but the record takes a number and an index entry like any other.
void ShapeFileWriter::null_record() {
  unsigned char c[4];
  put_le32(c, 0);
  record(c, sizeof c);
}

void ShapeFileWriter::polyline(const std::vector<double>& xy) {
  const std::size_t n = xy.size() / 2;
  if (n < 2) return null_record();
  double x0 = xy[0], y0 = xy[1], x1 = xy[0], y1 = xy[1];
  for (std::size_t k = 1; k < n; ++k) {
    x0 = std::min(x0, xy[2 * k]), x1 = std::max(x1, xy[2 * k]);
    y0 = std::min(y0, xy[2 * k + 1]), y1 = std::max(y1, xy[2 * k + 1]);
  }
  // 44 bytes for the type, the box and two counts, 4 for the start of the single part, then 16 a
  // point: three points take 96 bytes.
  buffer_.assign(48 + 16 * n, 0);
  unsigned char* c = buffer_.data();
  put_le32(c, kShpPolyLine);
  put_f64(c + 4, x0), put_f64(c + 12, y0), put_f64(c + 20, x1), put_f64(c + 28, y1);
  put_le32(c + 36, 1);
  put_le32(c + 40, static_cast<int32_t>(n));
  put_le32(c + 44, 0);
  for (std::size_t k = 0; k < 2 * n; ++k) put_f64(c + 48 + 8 * k, xy[k]);
  // The two corners of the line's box widen the set's box as far as all its points would.
  widen(x0, y0);
  widen(x1, y1);
  record(c, buffer_.size());
}

bool ShapeFileWriter::finish() {
  if (!ok_) return false;
  unsigned char h[100] = {};
  put_be32(h, 9994);
  put_le32(h + 28, 1000);
  put_le32(h + 32, type_);
  // A set without records has an empty box, not one of its own making.
  if (any_)
    put_f64(h + 36, min_x_), put_f64(h + 44, min_y_), put_f64(h + 52, max_x_), put_f64(h + 60, max_y_);
  // Both files share this header except for the length in words, set here for the main file and
  // again below for the index.
  put_be32(h + 24, static_cast<int32_t>(position_ / 2));
  ok_ = std::fseek(shp_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, 100, shp_) == 100;
  // The 100-byte header is 50 words and each 8-byte entry is 4: three records give 62 words, or
  // 124 bytes.
  put_be32(h + 24, 50 + 4 * count_);
  ok_ = ok_ && std::fseek(shx_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, 100, shx_) == 100;
  // Closing flushes buffered bytes, so a full disk may show only here.
  const bool closed = std::fclose(shx_) == 0 && std::fclose(shp_) == 0;
  shp_ = shx_ = nullptr;
  ok_ = ok_ && closed;
  return ok_;
}

bool ShapeFileWriter::stage_table(int16_t kind, int32_t) {
  const int r = write_table(kind, disk_ + ".dbf.part");
  // A result of 0 is success without a table, and commit() then takes away the old .dbf.
  table_ = r == 1;
  if (r < 0) ok_ = false;
  return r >= 0;
}

bool ShapeFileWriter::commit() {
  // ok_ with both handles null means finish() has filled in the headers and closed the files.
  if (!ok_ || shp_ || shx_) return false;
  bool ok = move_file(disk_ + ".shp.part", disk_ + ".shp") && move_file(disk_ + ".shx.part", disk_ + ".shx");
  if (ok && table_) ok = move_file(disk_ + ".dbf.part", disk_ + ".dbf");
  if (!ok) return false;
  // Deletions wait until every rename has succeeded, so a failed one does not cost the old table
  // or projection.
  if (!table_) remove_file(disk_ + ".dbf");
  remove_file(disk_ + ".prj");
  // Cleared last: after a failed rename the set still counts as open, and the destructor can
  // remove the leftovers.
  open_ = false;
  return true;
}

void ShapeFileWriter::abandon() {
  // Closed before the deletion, as Windows normally refuses to delete an open file.
  if (shp_) std::fclose(shp_);
  if (shx_) std::fclose(shx_);
  shp_ = shx_ = nullptr;
  for (const char* ext : {".shp.part", ".shx.part", ".dbf.part"}) remove_file(disk_ + ext);
  open_ = false;
  ok_ = false;
}

void Export_DBF_Kind(const std::string& target, int16_t kind) {
  const std::string base = nv::model::Strip_Extension(target);
  // Written straight to its final name, without the staging a full set gets. A result of 0 is
  // neither logged nor an error.
  const int r = write_table(kind, nv::shell::to_native_path(base + ".dbf"));
  if (r < 0) {
    // The export would otherwise end as though the table were there.
    Export_Log_Line(msg::kLogErrorHead, base + ".dbf", msg::kLogTableNotCreated, 1);
    dialog_result() = -1;
  }
  if (r > 0) Export_Log_Line("", base + ".dbf", msg::kDbfCreated, 0);
}

void shp_arc_points(double cx, double cy, double x1, double y1, double x2, double y2, int16_t style,
                    std::vector<double>& xy) {
  // The centre is rounded to single precision first, so the bearings, the radius and the points
  // all use the same centre.
  const double c_x = static_cast<float>(cx), c_y = static_cast<float>(cy);
  const float f = nv::shell::Calc_Bearing(c_x, c_y, x1, y1), t = nv::shell::Calc_Bearing(c_x, c_y, x2, y2);
  float sweep;
  // Style 2 follows rising bearings, the others falling ones. A full turn is added when the arc
  // crosses zero: style 2 from 6.0 to 0.5 sweeps about 0.783 radians, not -5.5, and gets 44
  // points. Equal bearings give no points.
  if (style == 2)
    sweep = f > t ? static_cast<float>(t - f + 6.283185307) : t - f;
  else
    sweep = t > f ? static_cast<float>(f - t + 6.283185307) : f - t;
  const auto r = static_cast<float>(std::hypot(x2 - c_x, y2 - c_y));
  // Starts one degree in and stops short of the sweep, because the caller adds both ends itself.
  float a = static_cast<float>(3.1415926535 / 180);
  while (a < sweep) {
    double x = 0, y = 0;
    nv::shell::Polar_Point(c_x, c_y, style == 2 ? f + a : f - a, r, x, y);
    xy.push_back(x);
    xy.push_back(y);
    a = static_cast<float>(static_cast<double>(a) + 3.1415926535 / 180);
  }
}

void Export_SHP_Node(const std::string& target, int16_t table) {
  const auto count = static_cast<int32_t>(field(GetNdtVal, 0, 368));
  ShapeFileWriter w;
  if (!w.open(nv::model::Strip_Extension(target), kShpPoint)) {
    dialog_result() = -1;
    return;
  }
  for (int32_t i = 1; i <= count; ++i) {
    // Dialog_Result is already nonzero here, and the destructor of w removes the temporary files.
    if (stopped(i)) return;
    // Shape numbers can fall behind node numbers: with node 2 deleted, node 3 becomes shape record
    // 2.
    if (deleted(GetNdtChanged, i)) continue;
    w.point(field(GetNdtVal, i, 321), field(GetNdtVal, i, 322));
  }
  complete(w, 300, table != 0);
}

void Export_SHP_Cust(const std::string& model, const std::string& target, int16_t table) {
  const bool services = nv::platform::msg_box(msg::kExportServiceLines, msg::kTitleMessage,
                                              NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
  const auto count = static_cast<int32_t>(field(GetCdtVal, 0, 448));
  ShapeFileWriter w;
  if (!w.open(nv::model::Strip_Extension(target), kShpPoint)) {
    dialog_result() = -1;
    return;
  }
  for (int32_t i = 1; i <= count; ++i) {
    if (deleted(GetCdtChanged, i)) continue;
    if (stopped(i)) return;
    w.point(field(GetCdtVal, i, 406), field(GetCdtVal, i, 407));
  }
  // The service lines go with the customers, into the folder the user
  // chose, under the model's name.
  if (complete(w, 400, table != 0) && services) {
    // Accepts either separator and keeps it: out/cust.shp gives out/. A bare file name gives an
    // empty folder.
    const std::size_t cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    Export_SHP_Service(folder + nv::model::Get_File_Part(nv::model::Strip_Extension(model)));
  }
}

void Export_SHP_Pipe(const std::string& target, int16_t table) {
  // The ends of every link come from these, read once.
  const auto nodes = static_cast<int32_t>(field(GetNdtVal, 0, 368));
  // One slot more than there are nodes, so record numbers from 1 serve as indexes and slot 0 stays
  // unused.
  std::vector<double> nx(static_cast<std::size_t>(std::max(nodes, 0)) + 1),
      ny(static_cast<std::size_t>(std::max(nodes, 0)) + 1);
  for (int32_t n = 1; n <= nodes; ++n) nx[n] = field(GetNdtVal, n, 321), ny[n] = field(GetNdtVal, n, 322);
  const auto count = static_cast<int32_t>(field(GetPdtVal, 0, 100));
  ShapeFileWriter w;
  if (!w.open(nv::model::Strip_Extension(target), kShpPolyLine)) {
    dialog_result() = -1;
    return;
  }
  std::vector<double> xy;
  for (int32_t i = 1; i <= count; ++i) {
    if (stopped(i)) return;
    if (deleted(GetPdtChanged, i)) continue;
    const auto from = static_cast<int32_t>(field(GetPdtVal, i, 81)),
               to = static_cast<int32_t>(field(GetPdtVal, i, 82));
    // This also guards the nx and ny lookups below, which use both numbers as indexes.
    if (from < 1 || from > nodes || to < 1 || to > nodes) {
      // Its row stays in the table; the record keeps its place without a line.
      Export_Log_Line("Pipe Record " + std::to_string(i), "", " Has No End Node - Written Without A Line", 0);
      w.null_record();
      continue;
    }
    const auto style = static_cast<int16_t>(field(GetPdtVal, i, 28));
    // Replaces the previous link's points with the start node; the points between and the end node
    // must follow in drawing order.
    xy.assign({nx[from], ny[from]});
    if (style == 1 || style == 2 || style == 10) {
      int32_t vertex = 0, degrees = 0;
      double cx = 0, cy = 0;
      float z = 0, start = 0, end = 0, radius = 0, angle = 0;
      GetArc(i, &vertex, &cx, &cy, &z, &start, &end, &radius, &angle, &degrees);
      shp_arc_points(cx, cy, nx[from], ny[from], nx[to], ny[to], style, xy);
    } else if (style == 4) {
      vertex_points(static_cast<int32_t>(field(GetPdtVal, i, 106)),
                    static_cast<int32_t>(field(GetPdtVal, i, 107)), xy);
    }
    xy.push_back(nx[to]);
    xy.push_back(ny[to]);
    w.polyline(xy);
  }
  complete(w, 0, table != 0);
}

void Export_SHP_Service(const std::string& base) {
  const auto count = static_cast<int32_t>(field(GetCdtVal, 0, 448));
  ShapeFileWriter w;
  if (!w.open(nv::model::Strip_Extension(base) + "_s", kShpPolyLine)) {
    dialog_result() = -1;
    return;
  }
  std::vector<double> xy;
  for (int32_t i = 1; i <= count; ++i) {
    if (stopped(i)) return;
    if (deleted(GetCdtChanged, i)) continue;
    // The line ends at items 406 and 407, the same pair Export_SHP_Cust writes as the customer's
    // point.
    xy.assign({field(GetCdtVal, i, 416), field(GetCdtVal, i, 417)});
    if (static_cast<int16_t>(field(GetCdtVal, i, 418)) == 4)
      vertex_points(static_cast<int32_t>(field(GetCdtVal, i, 451)),
                    static_cast<int32_t>(field(GetCdtVal, i, 452)), xy);
    xy.push_back(field(GetCdtVal, i, 406));
    xy.push_back(field(GetCdtVal, i, 407));
    w.polyline(xy);
  }
  // The table is not optional here. Kind 416 is counted and tested on customer records just as 400
  // is; only DBFExport is told the difference.
  complete(w, 416, true);
}

}  // namespace nv::exchange
