#include "exchange/shp/shp_import.h"

#include "platform/private_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_map>

#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/delete_pipes.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/shp/SetSHPPurge.h"
#include "exchange/shp/shp_import_run.h"
#include "exchange/shp/shp_messages.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_codes.h"
#include "store/gis/dbf.h"
#include "store/gis/shp_walk.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

using nv::store::ShpContent;
using nv::store::ShpParts;

namespace {

std::string upper(const std::string& s) { return nv::platform::ascii_upper(s); }

// One value a line; a line that is not there leaves the value.
struct LineReader {
  nv::platform::VbTextReader r;
  bool next(std::string& line) { return !r.eof() && r.line_input(line); }
  template <class T>
  void number(T& v) {
    std::string line;
    if (!next(line)) return;
    if constexpr (std::is_integral_v<T>)
      v = T(nv::platform::whole_or(nv::platform::vb_val(line), int32_t(v), std::numeric_limits<T>::min(),
                                   std::numeric_limits<T>::max()));
    else
      v = static_cast<T>(nv::platform::vb_val(line));
  }
  void rows(std::vector<ShpAssignment>& out) {
    int32_t n = 0;
    number(n);
    for (int32_t k = 0; k < n && k < 1000; ++k) {
      ShpAssignment a;
      std::string code;
      if (!next(code) || !next(a.caption) || !next(a.field)) break;
      a.code = nv::platform::whole_or(nv::platform::vb_val(code), 0);
      a.field = upper(nv::shell::Buffer_To_Text(a.field, 0));
      out.push_back(a);
    }
  }
};

}  // namespace

bool Read_Shp_Pipe_Settings(const std::string& path, ShpPipeSettings& out) {
  LineReader in;
  if (!in.r.open(nv::model::find_file_on_disk(path))) return false;
  std::string skip;
  in.next(out.tolerance);
  in.next(skip), in.next(skip), in.next(skip);
  in.number(out.scale);
  in.number(out.shift_x);
  in.number(out.shift_y);
  in.rows(out.rows);
  return true;
}

bool Read_Shp_Cust_Settings(const std::string& path, ShpCustSettings& out) {
  LineReader in;
  if (!in.r.open(nv::model::find_file_on_disk(path))) return false;
  std::string skip;
  in.next(out.tolerance);
  in.next(skip), in.next(skip), in.next(skip);
  in.number(out.search);
  in.number(out.load_rule);
  in.number(out.scale);
  in.number(out.shift_x);
  in.number(out.shift_y);
  in.number(out.max_service);
  if (out.max_service < 0) out.max_service = 500;
  in.number(out.service);
  in.number(out.negate);
  in.rows(out.rows);
  return true;
}

// ---- what both readers share

ShpImportRun::ShpImportRun(const std::string& source, int16_t mode_, int16_t table_)
    : path(source), base(nv::model::Strip_Extension(source)), mode(mode_), table(table_) {
  nv::shell::Set_Busy_Pointer(-1);
}

ShpImportRun::~ShpImportRun() {
  if (dbf != 0) DBFClose(dbf);
  nv::shell::Set_Busy_Pointer(0);
}

int16_t& ShpImportRun::result() { return nv::shell::settings_globals().Dialog_Result; }

bool ShpImportRun::settings_file(const char* name, std::string& out) {
  const std::string& folder = nv::shell::settings_globals().Settings_Folder;
  out = folder + name;
  if (nv::model::File_Exists(out, 0) != 0) return true;
  Import_Log_Line(msg::kLogErrorHead + folder + name + " Not Found!", "", "", 1);
  result() = -1;
  return false;
}

float ShpImportRun::coord_length(float length) {
  const auto& e = nv::editor::view_state().Model_Extents;
  std::string unit = nv::shell::model_values().Unit_Names[2];
  return static_cast<float>(nv::shell::Length_To_Coord_Units(length, unit, (e.MinY + e.MaxY) / 2));
}

bool ShpImportRun::open_table(const std::vector<ShpAssignment>& rows) {
  if (table == 0) return true;
  const bool assigns =
      std::any_of(rows.begin(), rows.end(), [](const ShpAssignment& a) { return !a.field.empty(); });
  rows_in_table = DBFOpen(nv::shell::to_native_path(base + ".dbf").c_str(), &dbf);
  nv::store::DbfTable* t = rows_in_table < 0 ? nullptr : nv::store::dbf_table(dbf);
  // A header the reader could not take opens as a table without fields; a
  // file that ends before the records its header counts would give the
  // items past its end default values unseen.
  if (!t || t->FieldCount == 0 || t->CutShort) {
    if (!t) dbf = 0;
    rows_in_table = 0;
    if (!assigns) return true;  // nothing asked of the table
    // The fields are not missing: the table itself cannot be read.
    nv::platform::msg_box(msg::unreadable_table(base + ".dbf"), msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::kLogErrorHead + msg::unreadable_table(base + ".dbf"), "", "", 1);
    result() = -1;
    return false;
  }
  // A named field the table lacks would blank that value on every item:
  // the import fails, naming it.
  for (const ShpAssignment& a : rows)
    if (!a.field.empty() && nv::store::FindDBFField(*t, a.field.c_str()) < 0) {
      nv::platform::msg_box(msg::assigned_field_missing(a.field, a.caption), msg::kTitleError,
                            NV_MB_CRITICAL);
      Import_Log_Line(msg::assigned_field_missing_log(a.field, a.caption), "", "", 1);
      result() = -1;
      return false;
    }
  // Each record of the main file, a null one too, has its row: a table
  // that ends before them would leave the shapes past its end unread, and
  // one that runs past them holds rows no shape would take.
  const int32_t records = assigns ? main_records() : 0;
  if (assigns && records != rows_in_table) {
    const std::string text = msg::short_table(base + ".dbf", rows_in_table, base + ".shp", records);
    nv::platform::msg_box(text, msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::kLogErrorHead + text, "", "", 1);
    result() = -1;
    return false;
  }
  return true;
}

int32_t ShpImportRun::main_records() {
  if (file.empty()) {
    nv::platform::InputFile in(nv::shell::to_native_path(base + ".shp"), std::ios::binary);
    if (!in) return 0;  // no file to count: its own reading says so
    file.assign(std::istreambuf_iterator<char>(in), {});
  }
  int32_t n = 0;
  nv::store::walk_shp_records(file.data(), file.size(), [&n](const ShpContent&) { return ++n, true; });
  return n;
}

std::string ShpImportRun::value(int32_t row, const std::string& field) {
  char text[258] = {};
  DBFGetRec(dbf, row, 0, field.c_str(), text);
  std::string v = nv::shell::Buffer_To_Text(text, 0);
  v.erase(0, v.find_first_not_of(' '));
  return v;
}

bool ShpImportRun::read_main(int32_t& type) {
  nv::platform::InputFile in(nv::shell::to_native_path(base + ".shp"), std::ios::binary);
  if (!in) {
    nv::platform::msg_box(msg::kWrongTypeShapefile, msg::kTitleError, NV_MB_CRITICAL);
    result() = -1;
    return false;
  }
  if (file.empty())
    file.assign(std::istreambuf_iterator<char>(in), {});  // the table's check may have read it
  type = 0;
  if (file.size() >= 36) std::memcpy(&type, file.data() + 32, 4);
  return true;
}

bool ShpImportRun::refuse_type() {
  // A file of the wrong kind is a run that did nothing: it must not end as
  // a success (an import would save the empty model).
  nv::platform::msg_box(msg::kWrongTypeShapefile, msg::kTitleError, NV_MB_CRITICAL);
  result() = -1;
  return false;
}

bool ShpImportRun::progress(int32_t count, int32_t every) {
  if (count % every != 0) return true;
  nv::platform::process_events();
  if (result() != 0) return false;
  Show_Record_Status(count);
  return true;
}

bool ShpImportRun::record_parts(const ShpContent& c, ShpParts& parts, int32_t record) {
  if (shp_parts(c, parts)) return true;
  // Parts listed out of order would be read joined across their gaps.
  if (parts.out_of_order)
    Import_Log_Left_Out(msg::kLogRecordHead + std::to_string(record), "", msg::kLogPartsOutOfOrderTail, 0);
  return false;
}

void ShpImportRun::append_notes(const std::string& block) {
  std::string& notes = nv::shell::model_io_state().Notes;
  std::string kept = notes;
  while (!kept.empty() &&
         (kept.back() == ' ' || kept.back() == '\r' || kept.back() == '\n' || kept.back() == '\t'))
    kept.pop_back();
  notes = kept + "\r\n" + block;
}

void ShpImportRun::copy_projection() {
  const std::string prj = base + ".prj";
  const std::string& model = nv::shell::settings_globals().Current_Model;
  if (!model.empty() && nv::model::File_Exists(prj, 0) != 0) {
    const int16_t kept = result();
    nv::shell::Copy_File_Chunked(prj, model + ".prj", 0);
    if (kept != 0) result() = kept;
  }
}

// ---- pipes

namespace {

struct PipeRun : ShpImportRun {
  using ShpImportRun::ShpImportRun;
  ShpPipeSettings s;
  float tolerance = 0;
  double length_factor = 1;  // feet per model length unit
  bool join = false, wall = false;
  int32_t next_id = 0, pipes_made = 0, nodes_made = 0, deleted = 0, records = 0;
  int32_t nodes_before = 0, pipes_before = 0;
  // Shape record (from 1) to its pipes, one a part of the record.
  std::vector<std::vector<int32_t>> map;
  std::string coord_units;

  void journal_node(int32_t n) {
    if (n >= 1 && n <= nodes_before) nv::editor::Undo_Save_Node(n, undo, 0);
  }
  void set_text(int32_t p, int32_t code, const std::string& v, std::size_t width) {
    SetPdtVal(p, code, nv::shell::Make_Dll_Buffer(v.substr(0, width)).c_str(), 0);
  }

  bool geometry();
  void attributes();
  void purge();
  void summary();
};

uint64_t ends_key(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

bool PipeRun::geometry() {
  int32_t type = 0;
  if (!read_main(type)) return false;
  if (type != 3 && type != 5 && type != 13 && type != 23) return refuse_type();
  const bool heights = type == 13;
  nv::editor::Init_Node_Record(0, 0);
  nv::editor::Init_Pipe_Record(0, 0, 0);
  SetNdtVal(0, 332, "", 1);
  char none[64] = {};
  const auto z = static_cast<float>(GetNdtVal(0, none, 313));
  // The pipes a merge may match: those there before the run, first in
  // record order for each pair of ends, deleted ones left out.
  std::unordered_map<uint64_t, int32_t> existing;
  if (mode == 1) {
    Import_Log_Line("", "", "Collecting Existing Pipe Node Names", 0);
    for (int32_t p = pipes_before; p >= 1; --p)
      if (static_cast<int16_t>(GetPdtChanged(p)) >= 0)
        existing[ends_key(static_cast<int32_t>(GetPdtVal(p, none, 81)),
                          static_cast<int32_t>(GetPdtVal(p, none, 82)))] = p;
    next_id = static_cast<int32_t>(GetPdtVal(0, none, 101));
  } else {
    Import_Log_Line("", "", "Creating Pipe File", 0);
  }
  // The ends of each part are looked up in a grid of the nodes, new ones included.
  struct Search {
    explicit Search(float t) { BeginLocationSearch(t); }
    ~Search() { EndLocationSearch(); }
  } search(tolerance);
  ShpParts parts;
  std::vector<double> xs, ys;
  std::vector<int32_t> vertex_of;
  bool go = true;
  nv::store::walk_shp_records(file.data(), file.size(), [&](const ShpContent& c) {
    ++records;
    if (!progress(records, 11)) return go = false;
    map.emplace_back();
    if (c.size <= 6) return true;  // a null shape
    if (!record_parts(c, parts, records)) return true;
    for (std::size_t k = 0; k < parts.parts(); ++k) {
      ++next_id;
      const int32_t from = parts.starts[k], to = std::max(parts.starts[k + 1], from);
      if (to - from < 2) continue;  // no line to make
      xs.clear(), ys.clear();
      double length = 0;
      bool finite = true;
      for (int32_t i = from; i < to && finite; ++i) {
        double x = Scale_Offset(s.scale, s.shift_x, c.f64(parts.points_at + 16 * std::size_t(i)));
        double y = Scale_Offset(s.scale, s.shift_y, c.f64(parts.points_at + 16 * std::size_t(i) + 8));
        if (!(finite = Import_Point_Fits(x, y, std::to_string(records)))) break;
        if (!xs.empty()) length += Calc_Import_Length(xs.back(), ys.back(), x, y, 0, 0, coord_units);
        xs.push_back(x), ys.push_back(y);
      }
      if (!finite) continue;  // a vertex that is no point, or past the limits, refuses the pipe
      const std::string label = msg::kLogRecordHead + std::to_string(records);
      // A line whose points lie at one place, or longer than a pipe holds,
      // is no pipe.
      if (!Import_Points_Length_Fits(length, label, length_factor)) continue;
      length /= length_factor;
      int32_t n1 = 0, n2 = 0;
      FindNodeFuzzy2x(xs.front(), ys.front(), xs.back(), ys.back(), tolerance, &n1, &n2);
      // A closed ring (or a line shorter than the tolerance) ends where it
      // starts, at one node: it makes no pipe, and no node where none stands.
      if (!Import_Ends_Two_Nodes(label, {n1, "", true, xs.front(), ys.front()}, {n2, "", true, xs.back(), ys.back()},
                                 static_cast<double>(tolerance)))
        continue;
      if (n1 == 0) Add_Import_Node(n1, nodes_made, "", GetNextNid(), xs.front(), ys.front(), z, undo);
      if (n2 == 0) Add_Import_Node(n2, nodes_made, "", GetNextNid(), xs.back(), ys.back(), z, undo);
      int32_t pipe = 0;
      vertex_of.assign(xs.size(), 0);
      if (mode == 1) {
        auto hit = existing.find(ends_key(n1, n2));
        if (hit != existing.end()) pipe = hit->second;
      }
      if (pipe == 0) {
        int32_t first = 0, last = 0;
        for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
          int32_t v = 0;
          Add_Import_Vertex(v, next_id, xs[i], ys[i], z, 0, undo);
          vertex_of[i] = v;
          if (first == 0) first = v;
          last = v;
        }
        int32_t id = next_id;
        Add_Import_Pipe(pipe, pipes_made, id, n1, n2, static_cast<float>(length), first ? 4 : 0, first, last,
                        undo, label);
        if (pipe < 0) continue;
      }
      map.back().push_back(pipe);
      // Heights: the Z block follows the points (its range, then one a point).
      const std::size_t zs = parts.points_at + 16 * std::size_t(parts.points) + 16;
      if (heights && c.has(zs, 8 * std::size_t(parts.points))) {
        auto height = [&](int32_t i) { return c.f64(zs + 8 * std::size_t(i)); };
        auto fits = [&](int32_t i) {
          return Import_Number_Fits(height(i), FieldHolds::single, std::to_string(records), "Z");
        };
        for (auto [node, i] : {std::pair{n1, from}, std::pair{n2, to - 1}}) {
          if (!fits(i)) continue;
          journal_node(node);
          SetNdtVal(node, 313, "", height(i));
          SetNdtVal(node, 345, "", height(i));
        }
        for (std::size_t i = 1; i + 1 < xs.size(); ++i)
          if (vertex_of[i] != 0 && fits(from + int32_t(i)))
            SetVtxVal(vertex_of[i], 805, height(from + int32_t(i)));
      }
    }
    return true;
  });
  if (char none2[8] = {}; next_id > GetPdtVal(0, none2, 101)) SetPdtVal(0, 101, "", next_id);
  return go;
}

void PipeRun::attributes() {
  Import_Log_Line("", "", "Processing Attribute File", 0);
  for (int32_t r = 0; r < rows_in_table; ++r) {
    const int32_t j = r + 1;
    if (!progress(j, 11)) return;
    if (j > records) continue;
    // Every pipe a record made, one a part of it, carries the record's row.
    const std::vector<int32_t>& made = map[std::size_t(r)];
    for (std::size_t part = 0; part < made.size(); ++part) {
      const int32_t p = made[part];
      // A pipe the run did not make is a change the undo step takes back.
      if (p <= pipes_before) nv::editor::Undo_Save_Pipe(p, undo, 0);
      char none[64] = {};
      std::string size, material, length_units;
      bool units_given = false, length_taken = false, code_given = false;
      double outside = 0, thickness = 0, inside = 0;
      // Which size values of the record are sizes: one that is not (empty,
      // not a number, past a single, not above 0) leaves the default size.
      bool outside_given = false, thickness_given = false, size_given = true;
      std::string outside_field, thickness_field;
      for (const ShpAssignment& a : s.rows) {
        if (a.field.empty()) continue;
        const std::string v = value(r, a.field);
        double num = nv::shell::Text_To_Num(v);
        // A number for a single-precision field of the pipe.
        auto number = [&](const ShpAssignment& f) {
          const FieldHolds holds = f.code == 11   ? FieldHolds::efficiency
                                   : f.code == 38 ? FieldHolds::roughness
                                                  : FieldHolds::single;
          return Import_Number(v, holds, std::to_string(j), f.field, num);
        };
        auto size_value = [&](bool zero_allowed) {
          return !v.empty() && Import_Size(v, std::to_string(j), a.field, num, zero_allowed);
        };
        switch (a.code) {
          case 43:
            set_text(p, 43, v, 20);
            SetPdtVal(p, 58, "", 1);
            break;
          case 2:
          case 3: {
            // The record's ends are its first part's start and its last
            // part's end.
            if ((a.code == 2 && part != 0) || (a.code == 3 && part + 1 != made.size())) break;
            const auto n = static_cast<int32_t>(GetPdtVal(p, none, a.code == 2 ? 81 : 82));
            // A node keeps its name where the table has none for it.
            if (n != 0 && !v.empty() && Import_Node_Name_Free(n, v, msg::kLogNameKeptTail)) {
              journal_node(n);
              SetNdtVal(n, 301, nv::shell::Make_Dll_Buffer(nv::editor::Stored_Node_Name(v)).c_str(), 0);
            }
            break;
          }
          case 4: {
            const char c = v.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
            SetPdtVal(p, 4, "", c == 'R' ? 1 : c == 'C' ? 2 : c == 'V' ? 3 : c == 'W' ? 4 : c == 'F' ? 5 : 0);
            break;
          }
          case 5:
            Set_Import_Equation(p, v);
            break;
          case 7:
            set_text(p, 7, v, 20);
            inside = 0;
            code_given = !v.empty();
            break;
          case 35:
            // A size code the record gives names the size; its inside diameter
            // (as our own export writes both) only where it gives none.
            if (code_given) break;
            inside = size_value(false) ? num : 0;
            if (inside > 0) set_text(p, 7, v, 20);
            break;
          case 49:
            Set_Import_Unit(p, 49, 92, "DUS", v);
            break;
          case 9:
            // A length that is no length keeps the one drawn, said so. The
            // parts of a record of several keep theirs: the record's length
            // is theirs together.
            if (made.size() == 1 && Import_Length(v, std::to_string(j), a.field, true, num) == ImportLength::given) {
              SetPdtVal(p, 9, "", num);
              length_taken = true;
            }
            break;
          case 10:
            if (!v.empty()) {
              length_units = v;
              units_given = true;
            }
            break;
          case 11:
          case 38:
          case 76:
            if (number(a)) SetPdtVal(p, a.code == 11 ? 11 : a.code == 38 ? 38 : 76, "", num);
            break;
          case 134:
            size = v;
            break;
          case 89:
            size_given = size_value(false);
            size = size_given ? nv::platform::vb_cstr(num) : std::string();
            break;
          case 90:
            material = v;
            break;
          case 141:
            outside_given = size_value(false);
            outside = outside_given ? num : 0;
            outside_field = a.field;
            break;
          case 142:
            thickness_given = size_value(true);
            thickness = thickness_given ? num : 0;
            thickness_field = a.field;
            break;
          default:
            break;
        }
      }
      // A regulator's or compressor's length field holds its set pressure,
      // in pressure units: the file's, else the model's.
      const auto kind = static_cast<int16_t>(GetPdtVal(p, none, 4));
      if (kind == 1 || kind == 2) {
        Set_Import_Unit(p, 10, 94, "PUS", units_given ? length_units : nv::shell::model_values().Unit_Names[6]);
      } else if (units_given) {
        const double f = Set_Import_Unit(p, 10, 94, "LUS", length_units);
        // A length the table gives is in these units already; only the
        // length drawn is converted into them.
        if (!length_taken && f > 0)
          SetPdtVal(p, 9, "", static_cast<float>(length_factor * GetPdtVal(p, none, 9) / f));
      }
      if (join && size_given) set_text(p, 7, size + material, 20);
      // An inside diameter, given or from the outside diameter and the wall,
      // names the table's row of that diameter where there is one.
      const double d = outside - 2 * thickness;
      if (wall && outside_given && thickness_given && !(d > 0))
        Import_Log_Line(msg::kLogRecordHead + std::to_string(j) + " - ", outside_field + ", " + thickness_field,
                        msg::kLogNotAboveZeroTail, 0);
      if (wall && outside_given && thickness_given && d > 0) {
        set_text(p, 7, nv::tables::format_number(d, nv::shell::Get_Num_Format(0)), 20);
        Set_Import_Inside_Diameter(p, d, nv::tables::format_number(d, nv::shell::Get_Num_Format(0)));
      } else if (!join && inside > 0) {
        Set_Import_Inside_Diameter(p, inside, nv::platform::vb_cstr(inside));
      }
    }
  }
}

void PipeRun::purge() {
  Import_Log_Line("", "", "Processing Attribute File", 0);
  const std::string field = s.rows.empty() ? std::string() : s.rows[0].field;
  if (dbf == 0 || field.empty()) return;
  // Every live pipe of a link ID, in record order: a tap gives both halves one ID.
  std::unordered_map<std::string, std::vector<int32_t>> by_id;
  for (int32_t p = 1; p <= pipes_before; ++p) {
    if (static_cast<int16_t>(GetPdtChanged(p)) < 0) continue;
    char id[64] = {};
    GetPdtVal(p, id, 43);
    by_id[nv::shell::Buffer_To_Text(id, 0)].push_back(p);
  }
  nv::editor::PipeDeletionBatch batch;
  for (int32_t r = 0; r < rows_in_table; ++r) {
    if (!progress(r + 1, 11)) return;
    const std::string v = value(r, field);
    if (v.empty()) continue;  // an empty value names no pipe
    auto hit = by_id.find(v);
    if (hit == by_id.end()) continue;
    for (int32_t p : hit->second) {
      if (static_cast<int16_t>(GetPdtChanged(p)) < 0) continue;
      int32_t pipe = p;
      int16_t journal = 1, orphans = 1, customers = 0, take_off = 1;
      nv::editor::Delete_Pipe_Rec(pipe, journal, orphans, customers, undo, take_off);
      ++deleted;
    }
  }
}

const char* pipe_caption(int32_t code) {
  switch (code) {
    case 43:
      return "Pipe Link ID Number";
    case 2:
      return "From Node Name";
    case 3:
      return "To Node Name";
    case 4:
      return "Pipe Hydraulic Type";
    case 5:
      return "Pipe Equation Code";
    case 7:
      return "Pipe Diameter, Size/Type Code";
    case 9:
      return "Pipe Length";
    case 10:
      return "Pipe Length Units";
    case 11:
      return "Pipe Efficiency";
    case 13:
      return "Pipe Flow Units";
    case 6:
      return "Pipe Status";
    case 134:
    case 89:
      return "Pipe Nominal Size";
    case 90:
      return "Pipe Material";
    default:
      return "";
  }
}

void PipeRun::summary() {
  Show_Record_Status(records);
  nv::platform::process_events();
  const std::string dated = "   Source File Dated: " + import_file_date(base + ".shp") + "\r\n";
  if (mode == 2) {
    append_notes(import_today() + " - Pipe Features Purged Using Shape File: " + path + "\r\n" + dated);
    Import_Log_Line("", "", "Pipe Purge Successful - " + std::to_string(deleted) + " Pipes Deleted", 0);
    return;
  }
  std::string block = import_today() + " - Pipe Data " + (mode == 0 ? "Imported" : "Merged") +
                      " From Shape File: " + path + "\r\n" + dated +
                      "   Fuzzy Tolerance: " + nv::platform::vb_cstr(nv::shell::Text_To_Num(s.tolerance)) +
                      " " + nv::shell::model_values().Unit_Names[2] + "\r\n" +
                      "   The Following Attribute Data Fields Were Assigned:\r\n";
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty()) block += "   " + a.field + " = " + pipe_caption(a.code) + "\r\n";
  if (join) block += "The Size & Material Values Were Concatenated To Create The Size/Type Code.\r\n";
  append_notes(block);
  if (mode == 0) copy_projection();
  std::vector<int32_t> assigned;
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty() && table != 0) assigned.push_back(a.code);
  const std::string defaults = Log_Unassigned_Items(pipes_made, "PI", assigned);
  // Records of several parts made a pipe a part: the line says of how many
  // records the pipes were made.
  int32_t with_pipes = 0, pipes_of_records = 0;
  for (const std::vector<int32_t>& made : map) {
    with_pipes += made.empty() ? 0 : 1;
    pipes_of_records += int32_t(made.size());
  }
  const std::string from_records =
      pipes_of_records > with_pipes ? " From " + std::to_string(with_pipes) + " Records" : std::string();
  Import_Log_Line("", "",
                  std::string(mode == 0 ? "Pipe Import" : "Pipe Merge") + " " +
                      msg::outcome_word(pipes_made > 0) + " - " + std::to_string(pipes_made) + " Pipes" +
                      from_records + " & " +
                      std::to_string(nodes_made) + " Nodes Created" + defaults,
                  0);
}

}  // namespace

void Import_SHP_Pipe(const std::string& path, int16_t mode, int16_t table) {
  const ImportNameScope names;
  PipeRun run(path, mode, table);
  std::string ini;
  if (!run.settings_file(mode == 2 ? "shpprg_p.ini" : "shpimp_p.ini", ini)) return;
  if (mode == 2) {
    PurgeSettings p;
    Read_Purge_Settings(ini, p);
    run.s.tolerance = p.tolerance;
    if (!p.field.empty()) run.s.rows.push_back({43, "", upper(p.field)});
  } else {
    Read_Shp_Pipe_Settings(ini, run.s);
  }
  int joined = 0;
  bool outside = false, thickness = false;
  for (const ShpAssignment& a : run.s.rows) {
    joined += a.code == 134 || a.code == 89 || a.code == 90;
    outside |= a.code == 141;
    thickness |= a.code == 142;
  }
  run.join = joined >= 2;
  run.wall = outside && thickness;
  run.tolerance = run.coord_length(static_cast<float>(nv::shell::Text_To_Num(run.s.tolerance)));
  run.coord_units = nv::shell::model_values().Coord_Units;
  const double f = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]);
  run.length_factor = f > 0 ? f : 1;
  char none[64] = {};
  run.nodes_before = static_cast<int32_t>(GetNdtVal(0, none, 368));
  run.pipes_before = static_cast<int32_t>(GetPdtVal(0, none, 100));
  if (!run.open_table(run.s.rows)) return;
  if (mode == 2) {
    run.purge();
  } else {
    if (!run.geometry()) return;
    if (run.dbf != 0) run.attributes();
  }
  if (run.result() != 0) return;
  run.summary();
}

}  // namespace nv::exchange
