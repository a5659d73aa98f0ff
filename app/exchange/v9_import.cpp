// Reading a whole version 9 model into the open model, and the File > Open
// road that converts one into a new current model.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "base/file_menu_seams.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/window_seams.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "editing/fittings.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/v9_files.h"
#include "exchange/v9_model.h"
#include "exchange/v9_record_fields.h"
#include "exchange/v9_records.h"
#include "exchange/v9_seams.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_version.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

namespace msg = nv::exchange::msg;
using v9::FieldType;

double field_value(const std::string& rec, const v9::RecordField& f) {
  switch (f.type) {
    case FieldType::I16:
      return v9::get_i16(rec, f.offset);
    case FieldType::I32:
      return v9::get_i32(rec, f.offset);
    case FieldType::F32:
      return v9::get_f32(rec, f.offset);
    case FieldType::F64:
      return v9::get_f64(rec, f.offset);
  }
  return 0;
}

// Store values are doubles; a value that is no number would poison the
// model's sums, so it is taken as 0.
double finite(double v) { return std::isfinite(v) ? v : 0; }

std::string dll(const std::string& text) { return nv::shell::Make_Dll_Buffer(text); }

struct ImportRun {
  std::string path;
  int16_t log = 0;
  // One undo step for the whole import.
  mutable int16_t new_step = 1;
  void line(const std::string& tail) const {
    if (log != 0) nv::exchange::Import_Log_Line("", "", tail, 0);
  }
  void error(const std::string& head, const std::string& middle = "", const std::string& tail = "") const {
    if (log != 0) nv::exchange::Import_Log_Line(head, middle, tail, 1);
  }
  void factor_taken(const std::string& item, const char* field, const std::string& unit,
                    bool not_a_number = false) const {
    error(msg::kLogError, item, msg::unit_factor_taken_tail(field, unit, not_a_number));
  }
  // The unit factors of a record made, checked against its unit names.
  void check_pipe_factors(int32_t p, const std::string& item, const std::vector<int32_t>& no_number) const {
    nv::exchange::Check_Pipe_Unit_Factors(
        p,
        [&](const char* field, const std::string& unit, bool nan) { factor_taken(item, field, unit, nan); },
        no_number);
  }
  void check_node_factors(int32_t n, const std::string& item, const std::vector<int32_t>& no_number) const {
    nv::exchange::Check_Node_Unit_Factors(
        n,
        [&](const char* field, const std::string& unit, bool nan) { factor_taken(item, field, unit, nan); },
        no_number);
  }
  void status(int32_t record) const {
    if (log != 0) nv::exchange::Show_Record_Status(record);
  }
};

void import_header(const Header90& h) {
  auto& hg = header_globals();
  for (int n = 0; n < kHeaderItems90; ++n) {
    std::string item = h[n];
    if (n == 4 || n == 6 || n == 12 || n == 25 || n == 46 || n == 61) item = Map_Unit_Spelling(item);
    SetHdrVal(int16_t(n), dll(item).c_str());
  }
  double v95 = 0;
  if (!nv::platform::parse_double(h[95], v95) || v95 == 0) set_hdr_text(95, "1");
  const double velocity = hg.Velocity_Unit_Factor != 0 ? hg.Velocity_Unit_Factor : 1;
  set_hdr_text(110, nv::shell::Num_To_Dll_Text(49.215 / velocity));
  double length = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Length_Units);
  if (length == 0) length = 1;
  set_hdr_text(111, nv::shell::Num_To_Dll_Text(206.703 / length));
  set_hdr_text(15, "0");
  for (int16_t i = 120; i <= 125; ++i) set_hdr_text(i, "1");
  set_hdr_text(103, "pipe_size_group");
  for (int16_t i : {104, 132, 131, 130, 133}) set_hdr_text(i, "0");
  Set_File_Version_Fields(0);
  Load_Header_Globals();
  v9_seams().Check_Property_Tables(1);
}

void import_notes(const ImportRun& run) {
  std::string& notes = nv::shell::model_io_state().Notes;
  notes.clear();
  nv::shell::window_seams().Nts_File_IO(1, run.path, notes);
  // Every line of the old notes stays; the stamp follows them.
  std::string kept = notes.substr(0, notes.find('\0'));
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\r' || kept.back() == '\n')) kept.pop_back();
  notes = kept + "\r\n" + nv::exchange::import_today() + msg::kNotesImported + run.path + "\r\n" +
          msg::kNotesDated + nv::exchange::import_file_date(run.path + ".hdr");
}

int32_t import_nodes(const ImportRun& run) {
  v9::RecordFile f;
  if (!f.open(run.path + ".ndt", v9::kNdtSize90)) throw V9Failure("cannot read the node file");
  run.line(msg::kLogNodes);
  v9_seams().Init_Node_Record(0, 0);
  char none[64] = {};
  double highest = GetNdtVal(0, none, 370);
  int32_t counter = 0;
  // A node numbered on the way (no name, or one already taken) takes no
  // name a later node of the file holds.
  for (int32_t i = 1; i <= f.count(); ++i)
    nv::exchange::Import_Reserve_Node_Name(v9::get_raw_text(f.record(i), 0, 40));
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.status(i);
    const std::string rec = f.record(i);
    int32_t n = 0;
    nv::exchange::Add_Import_Node(n, counter, v9::get_raw_text(rec, 0, 40), 0, finite(v9::get_f64(rec, 122)),
                                  finite(v9::get_f64(rec, 130)), 0, run.new_step);
    if (n == 0) throw V9Failure("no room for the nodes");
    const double number = nv::platform::vb_val(v9::get_text(rec, 0, 40));
    int32_t whole = 0;
    if (number > highest && nv::platform::to_int32_half_even(number, whole)) highest = whole;
    std::vector<int32_t> no_number;
    for (const auto& fld : v9::kNodeFields90) {
      if (fld.code == 321 || fld.code == 322) continue;
      if (std::isnan(field_value(rec, fld))) no_number.push_back(fld.code);
      SetNdtVal(n, fld.code, "", finite(field_value(rec, fld)));
    }
    SetNdtVal(n, 304, dll(v9::get_text(rec, 46, 10)).c_str(), 0);
    SetNdtVal(n, 309, Map_Unit_Spelling(v9::get_text(rec, 70, 10)).c_str(), 0);
    run.check_node_factors(n, "Node " + v9::get_text(rec, 0, 40), no_number);
    SetNdtVal(n, 332, "", 1);
    UpdateNXY(n, 1);
  }
  // Numbers handed out on the way stay behind the highest.
  SetNdtVal(0, 370, "", std::max(highest, GetNdtVal(0, none, 370)));
  return f.count();
}

void import_vertices(const ImportRun& run) {
  if (File_Exists(run.path + ".vtx", 0) == 0) return;
  v9::RecordFile f;
  if (!f.open(run.path + ".vtx", v9::kVtxSize90)) throw V9Failure("cannot read the vertex file");
  run.line(msg::kLogVertices);
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.status(i);
    const std::string rec = f.record(i);
    const int32_t owner = v9::get_i32(rec, 0);
    if (owner == 0) continue;
    int32_t v = 0;
    nv::exchange::Add_Import_Vertex(v, owner, finite(v9::get_f64(rec, 6)), finite(v9::get_f64(rec, 14)), 0,
                                    v9::get_i16(rec, 4), run.new_step);
    if (v == 0) throw V9Failure("no room for the vertices");
  }
}

constexpr double kTwoPi = 2 * 3.1415926535;

// The first and last vertex of an owner's run (class 1 link, 2 service line).
bool vertex_run(int32_t owner, int16_t vertex_class, int32_t& first, int32_t& last) {
  first = FindFirstVtxById(owner, vertex_class);
  last = first > 0 ? FindVtxGroupEnd(first, vertex_class) : 0;
  return first > 0 && last > 0;
}

// The centre vertex of an arc becomes its radius and swept angle.
int16_t import_arc(int32_t link, int32_t id, int16_t style) {
  const int32_t v = FindFirstVtxById(id, 1);
  if (v <= 0) return 0;
  char none[64] = {};
  const double x = GetVtxVal(v, 803), y = GetVtxVal(v, 804);
  const int32_t from = static_cast<int32_t>(GetPdtVal(link, none, 81));
  const int32_t to = static_cast<int32_t>(GetPdtVal(link, none, 82));
  const double x1 = GetNdtVal(from, none, 321), y1 = GetNdtVal(from, none, 322);
  const double x2 = GetNdtVal(to, none, 321), y2 = GetNdtVal(to, none, 322);
  const double r = std::hypot(x2 - x, y2 - y);
  const float b1 = static_cast<float>(GetBrg(x, y, x1, y1));
  const float b2 = static_cast<float>(GetBrg(x, y, x2, y2));
  double angle = 0;
  if (style == 1)
    angle = b1 >= b2 ? double(b1) - b2 : b1 + (kTwoPi - b2);
  else
    angle = b2 >= b1 ? double(b2) - b1 : b2 + (kTwoPi - b1);
  SetVtxVal(v, 802, 8);
  SetVtxVal(v, 803, r);
  SetVtxVal(v, 804, angle);
  SetPdtVal(link, 107, "", v);
  return style;
}

// Pipe record numbers of the old file to the links made of them (0 when a
// record was left out), for the customers' supply mains.
std::vector<int32_t> import_pipes(const ImportRun& run, int32_t node_count, int32_t& records) {
  v9::RecordFile f;
  if (!f.open(run.path + ".pdt", v9::kPdtSize90)) throw V9Failure("cannot read the pipe file");
  run.line(msg::kLogPipes);
  records = f.count();
  v9_seams().Init_Pipe_Record(0, 0, 0);
  std::vector<int32_t> made(std::size_t(f.count()) + 1, 0);
  int32_t counter = 0, largest = 0;
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.status(i);
    const std::string rec = f.record(i);
    int32_t id = v9::get_i32(rec, 0);
    const int32_t from = v9::get_i32(rec, 4), to = v9::get_i32(rec, 8);
    if (from < 1 || from > node_count || to < 1 || to > node_count) {
      run.error(msg::kLogBadLinkHead, std::to_string(id), msg::kLogBadLinkTail);
      continue;
    }
    int32_t p = 0;
    int16_t style = v9::get_i16(rec, 160);
    nv::exchange::Add_Import_Pipe(p, counter, id, from, to, static_cast<float>(finite(v9::get_f32(rec, 54))),
                                  style, 0, 0, run.new_step, "Pipe " + std::to_string(id));
    if (p == 0) throw V9Failure("no room for the pipes");
    if (p < 0) continue;
    made[i] = p;
    largest = std::max(largest, id);
    std::vector<int32_t> no_number;
    for (const auto& fld : v9::kLinkFields90) {
      if (fld.code == 1 || fld.code == 81 || fld.code == 82 || fld.code == 9 || fld.code == 28) continue;
      if (std::isnan(field_value(rec, fld))) no_number.push_back(fld.code);
      double v = finite(field_value(rec, fld));
      if (fld.code == 17 && v > 30003) v -= kFacShift90;
      SetPdtVal(p, fld.code, "", v);
    }
    SetPdtVal(p, 7, dll(v9::get_text(rec, 18, 20)).c_str(), 0);
    SetPdtVal(p, 49, Map_Unit_Spelling(v9::get_text(rec, 38, 10)).c_str(), 0);
    SetPdtVal(p, 10, Map_Unit_Spelling(v9::get_text(rec, 58, 10)).c_str(), 0);
    SetPdtVal(p, 13, Map_Unit_Spelling(v9::get_text(rec, 80, 10)).c_str(), 0);
    SetPdtVal(p, 15, dll(v9::get_text(rec, 98, 10)).c_str(), 0);
    SetPdtVal(p, 43, dll(v9::get_text(rec, 176, 20)).c_str(), 0);
    run.check_pipe_factors(p, "Pipe " + std::to_string(id), no_number);
    SetPdtVal(p, 32, "", 1);
    UpdatePXY(p, 0, 0, 1);
    if (style == 1 || style == 2) {
      style = import_arc(p, id, style);
    } else if (style == 4) {
      int32_t v = 0, e = 0;
      if (vertex_run(id, 1, v, e)) {
        SetPdtVal(p, 106, "", v);
        SetPdtVal(p, 107, "", e);
      } else {
        style = 0;
      }
    }
    SetPdtVal(p, 28, "", style);
    SetPdtVal(p, 119, "", 0);
    // A pipe's length that is no number is measured along the pipe, said so;
    // its points at one place give none: no pipe, its customers on none.
    if (!nv::exchange::Import_Given_Length(p, v9::get_f32(rec, 54), std::to_string(i), run.new_step)) made[i] = 0;
  }
  SetPdtVal(0, 101, "", largest);
  return made;
}

void import_customers(const ImportRun& run, const std::vector<int32_t>& pipes) {
  run.line(msg::kLogCustomers);
  // Opening for random access would create the file in the old model's
  // folder; a missing file means no customers.
  if (File_Exists(run.path + ".cdt", 0) == 0) return;
  v9::RecordFile f;
  if (!f.open(run.path + ".cdt", v9::kCdtSize90)) throw V9Failure("cannot read the customer file");
  if (f.count() == 0) return;
  v9_seams().Init_Cust_Record(0, 0);
  int32_t last = 0;
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.status(i);
    const std::string rec = f.record(i);
    const int32_t id = v9::get_i32(rec, 0);
    int32_t c = 0;
    nv::exchange::Add_Import_Cust(c, id, finite(v9::get_f64(rec, 44)), finite(v9::get_f64(rec, 52)), 0,
                                  run.new_step);
    if (c == 0) throw V9Failure("no room for the customers");
    last = c;
    for (const auto& fld : v9::kCustFields90) {
      if (fld.code == 401 || fld.code == 406 || fld.code == 407 || fld.code == 435) continue;
      double v = finite(field_value(rec, fld));
      if (fld.code == 433) {
        const int32_t k = nv::platform::whole_or(std::trunc(v), 0);
        v = k >= 1 && k < int32_t(pipes.size()) ? pipes[k] : 0;
      }
      SetCdtVal(c, fld.code, "", v);
    }
    // The load per unit is the load over the factor: one that is no factor
    // gives way to the factor of the load's units.
    const std::string units = nv::shell::Buffer_To_Text(Map_Unit_Spelling(v9::get_text(rec, 30, 10)));
    double factor = v9::get_f32(rec, 40);
    const bool not_a_number = std::isnan(factor);
    if (!nv::exchange::Stored_Unit_Factor(factor, "QUS", units)) {
      run.factor_taken("Customer " + v9::get_text(rec, 122, 20), "Load Units Factor", units, not_a_number);
      SetCdtVal(c, 444, "", factor);
    }
    SetCdtVal(c, 404, "", finite(v9::get_f32(rec, 26)) / static_cast<float>(factor));
    SetCdtVal(c, 405, units.c_str(), 0);
    SetCdtVal(c, 422, dll(v9::get_text(rec, 122, 20)).c_str(), 0);
    UpdateCXY(c, 0, 0, 1, 1);
    int16_t type = v9::get_i16(rec, 112);
    if (type == 4) {
      int32_t v = 0, e = 0;
      if (vertex_run(id, 2, v, e)) {
        SetCdtVal(c, 451, "", v);
        SetCdtVal(c, 452, "", e);
      } else {
        type = 0;
      }
    }
    SetCdtVal(c, 418, "", type);
  }
  SetCdtVal(0, 448, "", last);
}

// False when a linked table the old model names is missing beside it or
// cannot be opened: each such table is named in the log, and the import
// does not end as a success.
bool import_attributes(const ImportRun& run) {
  nv::data::Reset_Att_Links();
  Read_Att_Settings_90(run.path);
  bool complete = true;
  for (int16_t kind : {0, 1}) {
    nv::data::Att_Settings& a = nv::data::att_state().kinds[size_t(kind)].settings;
    const bool linked = nv::data::is_linked_type(a.File_Type);
    const std::string table = run.path + nv::data::att_table_extension(kind);
    a.Attached = 0;
    if (a.File_Type == 0 || a.Link_On == 0) continue;
    // The import never writes into the old model's folder: a linked table
    // that is missing there is not created (Open_Att_DB would make it
    // beside the old model, renumbering its link IDs).
    if (linked && File_Exists(table, 0) == 0) {
      run.error(msg::kLogAttMissing, table);
      complete = false;
      continue;
    }
    nv::data::Open_Att_DB(kind, run.log, 1, run.path);
    if (linked && a.Attached == 0) {
      run.error(msg::kLogAttNotOpened, table);
      complete = false;
    }
  }
  if (nv::data::att_file_type(0) == 7 || nv::data::att_file_type(1) == 7)
    set_hdr_text(103, "pipe_size_group_ukdm");
  return complete;
}

void import_valves(const ImportRun& run) {
  if (File_Exists(run.path + ".vdt", 0) == 0) return;
  v9::RecordFile f;
  if (!f.open(run.path + ".vdt", v9::kVdtSize90)) throw V9Failure("cannot read the valve file");
  for (int32_t i = 1; i <= f.count(); ++i) {
    const std::string rec = f.record(i);
    if (v9::get_i16(rec, 4) == 0) continue;
    const int32_t p = FindPipeByID(v9::get_i32(rec, 0));
    if (p <= 0) continue;
    int32_t n = 0;
    v9_seams().CMD_Tap_Pipe(p, n, run.new_step, 0, finite(v9::get_f64(rec, 26)), finite(v9::get_f64(rec, 34)),
                            0);
    run.new_step = 0;
    if (n <= 0) continue;
    const std::string name = v9::get_text(rec, 6, 20);
    if (!name.empty()) nv::exchange::Import_Name_Node(n, "V_" + name, nv::exchange::msg::kLogNameKeptTail);
    SetNdtVal(n, 371, "", 1);
    SetNdtVal(n, 323, "", finite(v9::get_f64(rec, 50)));
    SetNdtVal(n, 324, "", finite(v9::get_f64(rec, 58)));
    SetNdtVal(n, 325, "", finite(v9::get_f32(rec, 66)));
    SetNdtVal(n, 326, "", v9::get_i16(rec, 70));
  }
}

void import_unit_names() {
  auto& u = nv::shell::model_values().Unit_Names;
  for (int slot : {8, 4, 0, 9, 2, 14}) u[slot] = nv::shell::Buffer_To_Text(Map_Unit_Spelling(u[slot]));
  u[1] = u[8];
  u[15] = u[2];
}

void run_import(ImportRun& run) {
  auto& g = nv::shell::settings_globals();
  Header90 h;
  if (!Read_Hdr_90(run.path + ".hdr", h)) throw V9Failure("cannot read the header");
  for (const auto& v : kVersionItems90) {
    if (h[v.item] != v.text) {
      nv::platform::msg_box(msg::kOutOfDate90, msg::kTitleError, NV_MB_CRITICAL);
      run.error(msg::kLogOutOfDate);
      g.Dialog_Result = -1;
      return;
    }
  }
  if (File_Exists(run.path + ".ndt", 0) == 0) {
    run.error(msg::kLogError + run.path + msg::kLogNdtMissing);
    g.Dialog_Result = -1;
    return;
  }
  if (File_Exists(run.path + ".pdt", 0) == 0) {
    run.error(msg::kLogError, run.path, msg::kLogPdtMissing);
    g.Dialog_Result = -1;
    return;
  }
  import_header(h);
  nv::exchange::Log_Unknown_Header_Units(run.log);
  run.line(msg::kLogSupportFiles);
  int16_t mode = 1;
  Dft_File_IO(mode, run.path);
  nv::shell::model_values().Report_Options[30] = "2";
  nv::shell::model_values().Decimals_Table[15] = 0;
  defaults_state().Item_Default_Flags[0] = 0;
  Read_Fac_90(run.path);
  Read_Grf_90(run.path);
  Read_Ftg_90(run.path);
  Read_Img_90(run.path);
  import_notes(run);
  const int32_t nodes = import_nodes(run);
  import_vertices(run);
  int32_t pipe_records = 0;
  const std::vector<int32_t> pipes = import_pipes(run, nodes, pipe_records);
  // A drop or a meter on a pipe adds no length to it: the solve will not
  // count it.
  for (const auto& f : nv::tables::fittings_without_length())
    run.line(nv::tables::fitting_not_counted_line(f));
  import_customers(run, pipes);
  const bool attributes_complete = import_attributes(run);
  import_valves(run);
  run.line(msg::kLogTextGraphics);
  Read_Gtx_90(run.path, h[54]);
  Read_Ugd_90(run.path, h[53]);
  import_unit_names();
  int16_t keep = 0;
  nv::shell::window_seams().Read_View_File(run.path, keep);
  const std::string& current = g.Current_Model;
  for (const char* ext : {".prp", ".rdx", ".run", ".tbd"})
    if (!current.empty() && File_Exists(run.path + ext, 0) != 0)
      nv::shell::Copy_File_Chunked(find_file_on_disk(run.path + ext), current + ext, 0);
  char none[260] = {};
  const int32_t layers = static_cast<int32_t>(GetImgVal(0, none, 15));
  for (int32_t i = 1; i <= layers; ++i) nv::shell::file_menu_seams().Load_Background_Image(i);
  v9_seams().Pipe_Color_Refresh = 1;
  nv::shell::window_seams().Set_Pipe_Color_Refresh(1);
  v9_seams().Apply_Fac_Defaults();
  nv::shell::model_io_state().Model_Saved = 0;
  // An attribute table left behind is a failed import: nothing is saved.
  if (!attributes_complete) {
    g.Dialog_Result = -1;
    return;
  }
  // The closing line counts the links made, not the records read: a record
  // of no node or of no length makes none.
  const bool made =
      nv::exchange::Log_Import_Made(run.log, nv::exchange::links_made(pipes), nodes, pipe_records + nodes);
  g.Dialog_Result = made ? 0 : -1;
}

}  // namespace

bool Read_Hdr_90(const std::string& file, Header90& items) {
  for (auto& i : items) i.clear();
  if (File_Exists(file, 0) == 0) return false;
  nv::platform::VbTextReader f;
  if (!f.open(find_file_on_disk(file))) return false;
  std::string tag;
  if (!f.line_input(tag)) return false;
  for (auto& item : items)
    if (!f.input_text(item)) break;
  return true;
}

void Write_Hdr_90(const std::string& file, const Header90& items) {
  nv::platform::VbTextWriter w;
  if (!w.open(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  w.print_line(kHeaderTag90);
  for (const auto& item : items) {
    // The delimited reader splits at commas outside quotes.
    if (item.find(',') != std::string::npos && item.find('"') == std::string::npos)
      w.print_line("\"" + item + "\"");
    else
      w.print_line(item);
  }
  if (!w.close()) throw V9Failure("cannot write " + file);
}

void Import_Model_90(const std::string& header_path, int16_t log) {
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  const nv::exchange::ImportNameScope names;
  ImportRun run;
  run.path = Strip_Extension(header_path);
  run.log = log;
  try {
    run_import(run);
  } catch (const std::exception&) {
    g.Dialog_Result = -1;
  }
  nv::shell::Set_Busy_Pointer(0);
}

void Convert_Model_90(std::string& path) {
  auto& g = nv::shell::settings_globals();
  const std::string old_path = Strip_Extension(path);
  const std::string new_name = old_path + "_10";
  const bool existed = File_Exists(new_name + ".hdr", 0) != 0;
  g.Dialog_Result = 0;
  if (!existed)
    nv::shell::model_file_calls().New_Model(new_name + ".hdr", 1);
  else
    nv::shell::model_file_calls().New_Model(new_name, 0);
  if (g.Dialog_Result != 0 || g.Current_Model.empty() || nv::shell::startup_globals().Model_Loaded == 0)
    return;
  const std::string made = g.Current_Model;
  nv::exchange::Import_Dispatch(20, old_path + ".hdr", 0, 0);
  if (g.Dialog_Result != 0) {
    // A conversion that failed leaves no half-filled model open: it is
    // closed unsaved and its new files go to the trash.
    nv::shell::Drop_Model_Changes();
    nv::shell::model_file_calls().Close_Model(1, 0);
    nv::shell::window_seams().Recycle_Model_Files(made);
    g.Dialog_Result = -1;
    return;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  path = made;
}

}  // namespace nv::model
