// Reading a whole version 9 model into the open model, and the File > Open
// road that converts one into a new current model.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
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
#include "editing/edit_fields.h"
#include "editing/fittings.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/v70/old_import_steps.h"
#include "exchange/v70/v70_records.h"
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

std::string dll(const std::string& text) { return nv::shell::Make_Dll_Buffer(text); }

// The record state word of a node, pipe or customer record: -1 an item the
// model held deleted (the export writes it so, as the previous release
// did), which comes in deleted; its place stays, since the other files
// name nodes and pipes by record number.
bool deleted_record(const std::string& rec, std::size_t state) { return v9::get_i16(rec, state) < 0; }
constexpr std::size_t kNodeState90 = 172, kPipeState90 = 168, kCustState90 = 142;

// The run of the 7.0 and 8.x imports: every value of a record goes to its
// field through the store's one table of ranges, each field refused is
// counted and said once, a record file cut short is said.
using ImportRun = v70::OldImportRun;

// A record file of the set: a final record cut short is said.
void open_records(const ImportRun& run, v70::Records70& f, const char* ext, std::size_t size) {
  if (!run.open(f, ext, size)) throw V9Failure(std::string("cannot read the ") + ext + " file");
}

// A unit name of a record as the current tables spell it.
std::string unit_name(const std::string& rec, std::size_t off) {
  return nv::shell::Buffer_To_Text(Map_Unit_Spelling(v9::get_text(rec, off, 10)));
}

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

// The nodes made, one for each record of the file.
std::vector<int32_t> import_nodes(ImportRun& run) {
  v70::Records70 f;
  run.line(msg::kLogNodes);
  open_records(run, f, ".ndt", v9::kNdtSize90);
  run.counter = 0;
  // The limits of the coordinate units the model now has, which every
  // place of the passes is held to.
  Set_Coord_Limits();
  v9_seams().Init_Node_Record(0, 0);
  char none[64] = {};
  double highest = GetNdtVal(0, none, 370);
  int32_t counter = 0;
  // A node numbered on the way (no name, or one already taken) takes no
  // name a later live node of the file holds.
  for (int32_t i = 1; i <= f.count(); ++i)
    if (!deleted_record(f.record(i), kNodeState90))
      nv::exchange::Import_Reserve_Node_Name(v9::get_raw_text(f.record(i), 0, 40));
  std::vector<int32_t> made;
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.count();
    const std::string rec = f.record(i);
    const bool deleted = deleted_record(rec, kNodeState90);
    const std::string name = v9::get_text(rec, 0, 40);
    const std::string item = "Node " + name;
    int32_t n = 0;
    // A node is made of every record, its place read as 0 where the file
    // gives none a place holds: links name their ends by record number. One
    // past the model's limits comes in deleted at no place.
    double x = v9::get_f64(rec, 122), y = v9::get_f64(rec, 130);
    const bool placed = v70::item_place_fits(run, "Node", item, x, y, !deleted);
    nv::exchange::Add_Import_Node(n, counter, v9::get_raw_text(rec, 0, 40), 0, x, y, 0, run.new_step);
    if (n == 0) throw V9Failure("no room for the nodes");
    made.push_back(n);
    if (!deleted) v70::note_highest_name(highest, name);
    // The units and their factors first, so that the table reads a
    // pressure or a load in them.
    const std::string pressure_units = v9::get_text(rec, 46, 10), load_units = unit_name(rec, 70);
    SetNdtVal(n, 304, dll(pressure_units).c_str(), 0);
    SetNdtVal(n, 309, dll(load_units).c_str(), 0);
    const float pressure_factor = v9::get_f32(rec, 56), load_factor = v9::get_f32(rec, 80);
    SetNdtVal(n, 362, "", v70::finite(pressure_factor));
    SetNdtVal(n, 363, "", v70::finite(load_factor));
    std::vector<int32_t> no_number;
    if (std::isnan(pressure_factor)) no_number.push_back(362);
    if (std::isnan(load_factor)) no_number.push_back(363);
    run.check_node_factors(n, item, no_number);
    run.unknown_unit("Node", item, "Pressure Units", "PUS", pressure_units, pressure_factor > 0);
    run.unknown_unit("Node", item, "Load Units", "QUS", load_units, load_factor > 0);
    for (const auto& fld : v9::kNodeFields90) {
      if (fld.code == 321 || fld.code == 322 || fld.code == 362 || fld.code == 363) continue;
      run.put(1, n, fld.code, field_value(rec, fld), item, fld.caption);
    }
    SetNdtVal(n, 332, "", deleted ? -1 : 1);
    UpdateNXY(n, 1);
    if (!placed) v70::leave_node_out(run, n, !deleted);
  }
  // Numbers handed out on the way stay behind the highest.
  SetNdtVal(0, 370, "", std::max(highest, GetNdtVal(0, none, 370)));
  return made;
}

void import_vertices(ImportRun& run) {
  if (File_Exists(run.path + ".vtx", 0) == 0) return;
  v70::Records70 f;
  run.line(msg::kLogVertices);
  open_records(run, f, ".vtx", v9::kVtxSize90);
  run.counter = 0;
  struct Point {
    int32_t owner;
    int16_t type;
    double x, y;
    bool of_customer;
    std::size_t run = 0;
  };
  std::vector<Point> points;
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.count();
    const std::string rec = f.record(i);
    const int32_t owner = v9::get_i32(rec, 0);
    if (owner == 0) continue;
    const int16_t type = v9::get_i16(rec, 4);
    const bool of_customer = type == 1 || type == 3 || type == 5 || type == 7;
    const bool of_link = type == 0 || type == 2 || type == 8;
    const std::string item = (of_customer ? "Customer " : "Pipe ") + std::to_string(owner);
    // A vertex of no kind the layouts give (4 and 6 lie in the field's range
    // but are neither a link's nor a service line's), or of no place,
    // belongs to no run: one among a link's would draw it through another
    // owner's point.
    if (ValueFitsField(4, i, 802, type) == 0 || (!of_link && !of_customer)) {
      run.refused("Vertex", item, "Vertex Type", v70::value_outcome(type, " - Vertex Not Imported"));
      continue;
    }
    const double x = v9::get_f64(rec, 6), y = v9::get_f64(rec, 14);
    if (!v70::vertex_place_fits(run, item, x, y, of_link, owner)) continue;
    points.push_back({owner, type, x, y, of_customer});
  }
  // A run is its owner's records of its class up to the next record of
  // that class of another owner: a service line's points between a link's
  // are not the link's. The store draws a link through the records of its
  // run, one after another, so each run goes in whole where it begins and
  // a link is drawn through its own points only.
  std::size_t runs = 0;
  int32_t last_owner[2] = {0, 0};
  std::size_t last_run[2] = {0, 0};
  for (Point& p : points) {
    const int k = p.of_customer ? 1 : 0;
    if (p.owner != last_owner[k] || last_run[k] == 0) last_run[k] = ++runs, last_owner[k] = p.owner;
    p.run = last_run[k];
  }
  std::vector<std::vector<const Point*>> by_run(runs + 1);
  for (const Point& p : points) by_run[p.run].push_back(&p);
  for (const auto& one : by_run) {
    for (const Point* p : one) {
      int32_t v = 0;
      nv::exchange::Add_Import_Vertex(v, p->owner, p->x, p->y, 0, p->type, run.new_step);
      if (v == 0) throw V9Failure("no room for the vertices");
    }
  }
}

// The first and last vertex of an owner's run (class 1 link, 2 service line).
bool vertex_run(int32_t owner, int16_t vertex_class, int32_t& first, int32_t& last) {
  first = FindFirstVtxById(owner, vertex_class);
  last = first > 0 ? FindVtxGroupEnd(first, vertex_class) : 0;
  return first > 0 && last > 0;
}

// Pipe record numbers of the old file to the live links made of them (0
// when a record was left out or came in deleted), for the customers'
// supply mains and the valves; every: the same with the deleted links;
// ids: each record's identifier; records: how many records are not
// deleted.
std::vector<int32_t> import_pipes(ImportRun& run, int32_t node_count, int32_t& records,
                                  std::vector<int32_t>& ids, std::vector<int32_t>& every) {
  v70::Records70 f;
  run.line(msg::kLogPipes);
  open_records(run, f, ".pdt", v9::kPdtSize90);
  run.counter = 0;
  records = 0;
  v9_seams().Init_Pipe_Record(0, 0, 0);
  std::vector<int32_t> made(std::size_t(f.count()) + 1, 0);
  ids.assign(made.size(), 0);
  every.assign(made.size(), 0);
  int32_t counter = 0, largest = 0;
  char none[64] = {};
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.count();
    const std::string rec = f.record(i);
    const bool deleted = deleted_record(rec, kPipeState90);
    records += deleted ? 0 : 1;
    int32_t id = v9::get_i32(rec, 0);
    ids[std::size_t(i)] = id;
    const int32_t from = v9::get_i32(rec, 4), to = v9::get_i32(rec, 8);
    if (!v70::end_nodes_exist(from, to, node_count)) {
      run.error(msg::kLogBadLinkHead, std::to_string(id), msg::kLogBadLinkTail);
      continue;
    }
    const std::string item = "Pipe " + std::to_string(id);
    // The model numbers a new link after its highest: an identifier no
    // number follows would leave a valve's split or the next link none.
    if (id == std::numeric_limits<int32_t>::max()) {
      run.refused("Pipe", item, "Internal ID Number", v70::value_outcome(id, " - Pipe Not Imported"));
      continue;
    }
    if (!v70::link_within_limits(run, from, to, id, item, !deleted)) continue;
    int32_t p = 0;
    int16_t style = v70::drawing_type(run, v9::get_i16(rec, 160), item);
    const float given = v9::get_f32(rec, 54);
    nv::exchange::Add_Import_Pipe(p, counter, id, from, to, static_cast<float>(v70::finite(given)), style, 0,
                                  0, run.new_step, item);
    if (p == 0) throw V9Failure("no room for the pipes");
    if (p < 0) continue;
    every[std::size_t(i)] = p;
    if (!deleted) made[std::size_t(i)] = p;
    largest = std::max(largest, id);
    // The kind, the units and their factors first: the table reads the
    // other values by them.
    SetPdtVal(p, 4, "", v70::link_kind(run, v9::get_i16(rec, 12), item));
    const std::string length_units = unit_name(rec, 58), flow_units = unit_name(rec, 80),
                      drop_units = v9::get_text(rec, 98, 10), diameter_units = unit_name(rec, 38);
    SetPdtVal(p, 7, dll(v9::get_text(rec, 18, 20)).c_str(), 0);
    SetPdtVal(p, 49, dll(diameter_units).c_str(), 0);
    SetPdtVal(p, 10, dll(length_units).c_str(), 0);
    SetPdtVal(p, 13, dll(flow_units).c_str(), 0);
    SetPdtVal(p, 15, dll(drop_units).c_str(), 0);
    SetPdtVal(p, 43, dll(v9::get_text(rec, 176, 20)).c_str(), 0);
    std::vector<int32_t> no_number;
    for (const auto& [code, off] : {std::pair{92, 48}, {94, 68}, {97, 90}, {96, 108}}) {
      const float factor = v9::get_f32(rec, std::size_t(off));
      if (std::isnan(factor)) no_number.push_back(code);
      SetPdtVal(p, code, "", v70::finite(factor));
    }
    run.check_pipe_factors(p, item, no_number);
    const auto kind = static_cast<int32_t>(GetPdtVal(p, none, 4));
    run.unknown_unit("Pipe", item, "Diameter Units", "DUS", diameter_units, v9::get_f32(rec, 48) > 0);
    run.unknown_unit("Pipe", item, "Length Units", kind == 1 || kind == 2 ? "PUS" : "LUS", length_units,
                     v9::get_f32(rec, 68) > 0);
    run.unknown_unit("Pipe", item, "Flow Units", "QUS", flow_units, v9::get_f32(rec, 90) > 0);
    run.unknown_unit("Pipe", item, "Pressure Drop Units", "PUS", drop_units, v9::get_f32(rec, 108) > 0);
    for (const auto& fld : v9::kLinkFields90) {
      switch (fld.code) {
        case 1:
        case 4:
        case 9:
        case 28:
        case 81:
        case 82:
        case 92:
        case 94:
        case 96:
        case 97:
          continue;  // set above, or by the builder
        default:
          break;
      }
      double v = field_value(rec, fld);
      if (fld.code == 17) {
        if (v > 30003) v -= kFacShift90;
        // A facility type is a row of the facility table: a negative one
        // no row holds names none, and the link keeps the default type.
        if (v < 0 && FindFacRnoIdx(static_cast<int16_t>(v)) <= 0) {
          run.refused("Pipe", item, fld.caption, v70::value_outcome(v, msg::kLogDefaultKept));
          continue;
        }
      }
      if (fld.code == 22 && v < 0) {
        run.refused("Pipe", item, fld.caption, v70::value_outcome(v, msg::kLogDefaultKept));
        continue;
      }
      run.put(2, p, fld.code, v, item, fld.caption);
    }
    v70::check_link_value(run, p, given, item);
    SetPdtVal(p, 32, "", deleted ? -1 : 1);
    UpdatePXY(p, 0, 0, 1);
    // A live link's ends are live, as an undo gives a live link back its
    // deleted end nodes.
    if (!deleted)
      for (const int32_t end : {from, to})
        if (GetNdtChanged(end) < 0) SetNdtVal(end, 332, "", 1);
    if (style == 1 || style == 2) {
      style = v70::import_arc(p, FindFirstVtxById(id, 1), style);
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
    nv::editor::measure_drawn_length(p, nv::editor::DrawnMeasure::Plan);
    // A pipe's length that is no number is measured along the pipe, said so;
    // its points at one place give none, points no drawn length reaches
    // give none either: no pipe, its customers on none. A deleted one is
    // kept as it came.
    if (!deleted && !nv::exchange::Import_Given_Length(p, given, std::to_string(i), run.new_step))
      made[std::size_t(i)] = 0;
  }
  SetPdtVal(0, 101, "", largest);
  return made;
}

// pipes: the live links of the pipe records, every: with the deleted ones.
void import_customers(ImportRun& run, const std::vector<int32_t>& pipes, const std::vector<int32_t>& every) {
  run.line(msg::kLogCustomers);
  // Opening for random access would create the file in the old model's
  // folder; a missing file means no customers.
  if (File_Exists(run.path + ".cdt", 0) == 0) return;
  v70::Records70 f;
  open_records(run, f, ".cdt", v9::kCdtSize90);
  run.counter = 0;
  if (f.count() == 0) return;
  v9_seams().Init_Cust_Record(0, 0);
  int32_t last = 0;
  for (int32_t i = 1; i <= f.count(); ++i) {
    run.count();
    const std::string rec = f.record(i);
    const bool deleted = deleted_record(rec, kCustState90);
    const int32_t id = v9::get_i32(rec, 0);
    const std::string link_id = v9::get_text(rec, 122, 20);
    const std::string item = "Customer " + (link_id.empty() ? std::to_string(id) : link_id);
    if (id == std::numeric_limits<int32_t>::max()) {
      run.refused("Customer", item, "Internal ID Number", v70::value_outcome(id, " - Customer Not Imported"));
      continue;
    }
    int32_t c = 0;
    double x = v9::get_f64(rec, 44), y = v9::get_f64(rec, 52);
    const bool placed = v70::item_place_fits(run, "Customer", item, x, y, !deleted) &&
                        v70::customer_within_limits(run, id, item, !deleted);
    nv::exchange::Add_Import_Cust(c, id, x, y, 0, run.new_step);
    if (c == 0) throw V9Failure("no room for the customers");
    last = c;
    // The load per unit is the load over the factor: one that is no factor
    // gives way to the factor of the load's units.
    const std::string units = unit_name(rec, 30);
    const float given_factor = v9::get_f32(rec, 40);
    const double factor = run.cust_load_factor(given_factor, units, item);
    SetCdtVal(c, 405, units.c_str(), 0);
    SetCdtVal(c, 444, "", factor);
    run.unknown_unit("Customer", item, "Load Units", "QUS", units, given_factor > 0);
    for (const auto& fld : v9::kCustFields90) {
      switch (fld.code) {
        case 401:
        case 406:
        case 407:
        case 418:
        case 435:
        case 444:
          continue;  // set by the builder, above or below
        default:
          break;
      }
      const double v = field_value(rec, fld);
      if (fld.code == 433) {
        // The supply main by its record in the link file; one past the file
        // is no main. A deleted customer keeps its deleted main; a live one
        // is on none of them.
        if (v < 1 || v >= double(pipes.size())) {
          if (v != 0)
            run.refused("Customer", item, fld.caption, v70::value_outcome(v, " - Read As 0 (None)"));
          SetCdtVal(c, 433, "", 0);
        } else {
          SetCdtVal(c, 433, "", (deleted ? every : pipes)[std::size_t(v)]);
        }
        continue;
      }
      if (fld.code == 421 && v < 0) {
        run.refused("Customer", item, fld.caption, v70::value_outcome(v, msg::kLogDefaultKept));
        continue;
      }
      run.put(3, c, fld.code, v, item, fld.caption);
    }
    run.put(3, c, 404, double(v9::get_f32(rec, 26)) / static_cast<float>(factor), item, "Load Per Unit");
    SetCdtVal(c, 422, dll(link_id).c_str(), 0);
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
    run.put(3, c, 418, type, item, "Service Line Type");
    if (deleted || !placed) SetCdtVal(c, 443, "", -1);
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

// Each valve in use taps the piece of its link that holds it, by the link
// identifier of the pipe record (ids); one that no piece holds is refused.
void import_valves(ImportRun& run, const std::vector<int32_t>& made, const std::vector<int32_t>& ids) {
  if (File_Exists(run.path + ".vdt", 0) == 0) return;
  v70::Records70 f;
  open_records(run, f, ".vdt", v9::kVdtSize90);
  v70::IdIndex index;
  index.count = int32_t(ids.size()) - 1;
  index.ids.assign(ids.size(), "");
  index.recno.assign(ids.size(), 0);
  for (std::size_t r = 1; r < ids.size(); ++r) {
    index.ids[r] = std::to_string(ids[r]);
    index.recno[r] = int32_t(r);
  }
  nv::exchange::Sort_Str_Index(index.ids, index.recno, index.count);
  std::vector<v70::ValvePlace> valves;
  for (int32_t i = 1; i <= f.count(); ++i) {
    const std::string rec = f.record(i);
    if (v9::get_i16(rec, 4) == 0) continue;
    valves.push_back({std::to_string(v9::get_i32(rec, 0)), v9::get_text(rec, 6, 20), v9::get_f64(rec, 26),
                      v9::get_f64(rec, 34), v9::get_f64(rec, 50), v9::get_f64(rec, 58), v9::get_f32(rec, 66),
                      v9::get_i16(rec, 70)});
  }
  v70::place_valves(run, index, made, valves);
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
  const std::vector<int32_t> node_records = import_nodes(run);
  const int32_t nodes = int32_t(node_records.size());
  import_vertices(run);
  int32_t pipe_records = 0;
  std::vector<int32_t> ids, every;
  const std::vector<int32_t> pipes = import_pipes(run, nodes, pipe_records, ids, every);
  // A drop or a meter on a pipe adds no length to it: the solve will not
  // count it.
  for (const auto& f : nv::tables::fittings_without_length())
    run.line(nv::tables::fitting_not_counted_line(f));
  import_customers(run, pipes, every);
  const bool attributes_complete = import_attributes(run);
  import_valves(run, pipes, ids);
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
  v9_seams().Pipe_Color_Refresh = 1;
  nv::shell::window_seams().Set_Pipe_Color_Refresh(1);
  v9_seams().Apply_Fac_Defaults();
  nv::shell::model_io_state().Model_Saved = 0;
  // Each field refused said once with its count; the closing line counts
  // the live links and nodes made, not the records read (a record of no
  // node or of no length makes none, a deleted one makes none live); an
  // attribute table left behind is a failed import, which is never saved.
  const auto live_nodes = int32_t(std::count_if(node_records.begin(), node_records.end(),
                                                [](int32_t n) { return GetNdtChanged(n) >= 0; }));
  v70::finish_old_import(run, nv::exchange::links_made(pipes), live_nodes, pipe_records + live_nodes,
                         attributes_complete);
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
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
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
    nv::shell::window_seams().Recycle_Model_Files(made, {});
    g.Dialog_Result = -1;
    return;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  path = made;
}

}  // namespace nv::model
