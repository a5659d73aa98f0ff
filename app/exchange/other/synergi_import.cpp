#include "exchange/other/synergi_import.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/node_atmosphere.h"
#include "editwin/view_settings.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "exchange/other/leading_number.h"
#include "model/header_file.h"
#include "model/header_units.h"
#include "platform/ansi.h"
#include "platform/dbtable/recordset.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// A table or field the database does not have, or a table it cannot read.
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The user stopped the run.
struct Stopped {};

// The open database and the table being read (the recordset walks it).
struct SynergiRun {
  nv::dbtable::TableSource* db = nullptr;
  std::shared_ptr<nv::dbtable::Table> table;
  std::unique_ptr<nv::dbtable::Recordset> rs;
  std::unordered_map<int32_t, int16_t> equation_map;            // the first entry of an ID wins
  std::unordered_map<int32_t, int32_t> node_of_id, link_of_id;  // store IDs to records
  int32_t node_rows = 0, element_rows = 0;
  bool regulators = false;
  int16_t undo = 1;
  // Pipes whose length was refused: measured along their points once the
  // bends are in.
  std::vector<int32_t> measured;
  std::vector<int32_t> made;  // every link, an element ID given twice included
};

void open_table(SynergiRun& r, const std::string& name) {
  auto t = std::make_shared<nv::dbtable::Table>();
  std::string error;
  if (!r.db->read_table(name, *t, error)) throw DatabaseError(error);
  r.table = t;
  r.rs = std::make_unique<nv::dbtable::Recordset>(t);
  r.rs->MoveFirst();
}

// A field of the current row, empty for Null; a field the table does not
// have is a database error.
std::string Get_Import_Field(SynergiRun& r, const std::string& name) {
  if (r.table->field_index(name) < 0) throw DatabaseError("no field " + name + " in table " + r.table->name);
  return r.rs->value(name);
}
double num(SynergiRun& r, const std::string& name) { return leading_number(Get_Import_Field(r, name)); }
// A number of the table for a size or a point (infinity for none).
double checked_number(SynergiRun& r, const std::string& name) {
  return Import_Leading_Number(Get_Import_Field(r, name));
}
int32_t whole(double v) { return std::isfinite(v) && std::fabs(v) < 2e9 ? int32_t(std::trunc(v)) : 0; }
int32_t id(SynergiRun& r, const std::string& name) { return whole(num(r, name)); }

// Every row of a table in order; progress every tenth row, a stop heard.
template <class F>
void each_row(SynergiRun& r, const std::string& name, F&& f) {
  open_table(r, name);
  int32_t k = 0;
  for (r.rs->MoveFirst(); !r.rs->EOF_(); r.rs->MoveNext()) {
    if (++k % 10 == 0) {
      Show_Record_Status(k);
      nv::platform::process_events();
      if (nv::shell::settings_globals().Dialog_Result == -1) throw Stopped{};
    }
    f();
  }
  // The box ends at the rows read, not at the last tenth.
  if (k % 10 != 0) Show_Record_Status(k);
}

int32_t find(const std::unordered_map<int32_t, int32_t>& m, int32_t key) {
  auto it = m.find(key);
  return it == m.end() ? 0 : it->second;
}

// TRUE and FALSE in any case; the source hands Yes/No fields over as 1
// and 0. Anything else keeps the flag of the row before.
void known_flag(const std::string& text, int16_t& flag) {
  const std::string t = nv::platform::ascii_upper(text);
  if (t == "TRUE" || t == "1" || t == "-1") flag = 0;
  if (t == "FALSE" || t == "0") flag = 1;
}

int16_t mapped_equation(const SynergiRun& r, int32_t code) {
  auto it = r.equation_map.find(code);
  return it == r.equation_map.end() ? int16_t(code) : it->second;
}

// The database keeps its values in these units, whatever the model's
// header names; the viscosity and efficiency units are those the import
// writes into the header.
std::string file_unit(int16_t unit_item) {
  switch (unit_item) {
    case 1:
      return "Psia";
    case 3:
      return "Fahrenheit";
    case 4:
      return "Feet";
    case 9:
      return "Btu/cf";
    default:
      return nv::model::Get_Hdr_Text(unit_item);
  }
}

bool header(SynergiRun& r, float& viscosity) {
  open_table(r, "versioninfo");
  const std::string version = r.rs->EOF_() ? "" : Get_Import_Field(r, "schemaversion");
  const double v = leading_number(version);
  if (v != 4.3 && v != 4.4 && v != 4.8) {
    const std::string text =
        "Error - Unsupported Model Database Version " + (version.empty() ? "(none)" : version);
    Import_Log_Line(text, "", "", 1);
    nv::platform::msg_box(text + ", Nothing Was Imported...", msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    return false;
  }
  auto first_row = [&](const char* table) {
    open_table(r, table);
    if (r.rs->EOF_()) throw DatabaseError(std::string("no row in table ") + table);
  };
  first_row("systembaseentries");
  // Items 0 and 2 are given in the file's units, which items 1 and 3 then
  // name; the records a merge found are put in them, as the base
  // pressure's setter puts the atmospheres.
  const std::string temperature_before = nv::model::Get_Hdr_Text(3);
  nv::model::set_hdr_text(0, nv::shell::Num_To_Dll_Text(num(r, "pressure")));
  nv::editor::Set_Base_Pressure_Unit(file_unit(1));
  nv::model::set_hdr_text(2, nv::shell::Num_To_Dll_Text(num(r, "temperature")));
  nv::model::set_hdr_text(3, file_unit(3));
  first_row("systemchapter");
  viscosity = float(num(r, "viscosity"));
  const std::string viscosity_before = nv::model::Get_Hdr_Text(5),
                    efficiency_before = nv::model::Get_Hdr_Text(7);
  nv::model::set_hdr_text(5, "Lbf-sec/Ft2");
  nv::model::set_hdr_text(14, nv::shell::Num_To_Dll_Text(num(r, "maximumiterations")));
  nv::model::set_hdr_text(7, "Decimal");
  {
    char none[64] = {};
    nv::model::Convert_Record_Units(
        1, int32_t(GetNdtVal(0, none, 368)), 1, int32_t(GetPdtVal(0, none, 100)),
        [&](int16_t i) {
          return i == 3   ? temperature_before
                 : i == 5 ? viscosity_before
                 : i == 7 ? efficiency_before
                          : nv::model::Get_Hdr_Text(i);
        },
        [](int16_t i) { return nv::model::Get_Hdr_Text(i); });
  }
  // What the program derives from the header (unit factors, base
  // conditions) follows the items just written, as after an open: the
  // links' efficiencies are then checked, and later solved, in decimals.
  nv::model::Load_Header_Globals();
  first_row("xyunits");
  const std::string unit = nv::platform::ascii_upper(Get_Import_Field(r, "unitabbreviation"));
  std::string name;
  if (nv::shell::Same_Unit("LUS", unit, "Feet")) name = "Feet";
  if (nv::shell::Same_Unit("LUS", unit, "Metres")) name = "Metres";
  if (name.empty()) {
    // No unit of ours: the coordinates stand in the model's unit as it was.
    Import_Log_Line("Unknown Coordinate Unit " + unit + " - Coordinates Taken As " +
                        nv::shell::model_values().Coord_Units,
                    "", "", 1);
  } else {
    // The unit, its factor and the picking tolerance that go with it.
    nv::editor::Set_Coordinate_Units(name);
  }
  return true;
}

void equation_map(SynergiRun& r) {
  each_row(r, "gasequationtypeidmap", [&] {
    std::string s = nv::platform::ascii_upper(Get_Import_Field(r, "stringval"));
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    const int16_t code = s == "FM" ? 14 : s == "WE" ? 4 : s == "RG" ? 11 : s == "GV" ? 2 : 0;
    r.equation_map.emplace(int16_t(id(r, "idval")), code);
  });
}

void nodes(SynergiRun& r, float viscosity) {
  Import_Log_Line("", "", "Creating Node File", 0);
  char none[64] = {};
  const int32_t first_node = int32_t(GetNdtVal(0, none, 368)) + 1;
  nv::editor::Init_Node_Record(0, 0);
  SetNdtVal(0, 317, "", viscosity);
  each_row(r, "node", [&] {
    const int32_t nodeid = id(r, "nodeid");
    const double x = checked_number(r, "x"), y = checked_number(r, "y");
    // A node at no place is not made: its links then name a node not found.
    if (!Import_Point_Fits(x, y, Get_Import_Field(r, "nodeid"))) return;
    int32_t out = 0, counter = 0;
    Add_Import_Node(out, counter, std::to_string(nodeid), nodeid + 1, x, y, 0, r.undo);
    if (out == 0) throw DatabaseError("no room for another node");
    ++r.node_rows;
    r.node_of_id.emplace(nodeid + 1, out);
  });
  // Each row of a node table goes to the node of its own ID, in whatever
  // order the table holds its rows.
  auto node_rows = [&](const char* table, auto&& apply) {
    each_row(r, table, [&] {
      const int32_t n = find(r.node_of_id, id(r, "nodeid") + 1);
      if (n > 0) apply(n);
    });
  };
  // A number of the table for a single-precision field of the node.
  auto single = [&](int32_t n, int32_t code, const char* field) {
    const double v = num(r, field);
    if (Import_Number_Fits(v, FieldHolds::single, Get_Import_Field(r, "nodeid"), field))
      SetNdtVal(n, code, "", v);
  };
  node_rows("gasnode", [&](int32_t n) {
    single(n, 345, "elevation");
    single(n, 302, "pressure");
  });
  node_rows("gasnodetracing", [&](int32_t n) {
    const double sg = num(r, "specificgravity");
    if (sg == 0) return;
    SetNdtVal(n, 318, "", sg);
    single(n, 320, "heatcontent");
    single(n, 314, "temperature");
  });
  node_rows("nodenameidmap",
            [&](int32_t n) { Import_Name_Node(n, Get_Import_Field(r, "stringval"), msg::kLogNameKeptTail); });
  node_rows("gasnodedemand", [&](int32_t n) { single(n, 305, "flow"); });
  int16_t load_known = 0, pressure_known = 0;
  node_rows("gasnodecontrol", [&](int32_t n) {
    known_flag(Get_Import_Field(r, "isknownflow"), load_known);
    known_flag(Get_Import_Field(r, "isknownpressure"), pressure_known);
    SetNdtVal(n, 306, "", load_known);
    SetNdtVal(n, 303, "", pressure_known);
  });
  // The elevations and heat contents came in the file's units.
  nv::model::Convert_Records_To_Model_Units(first_node, INT32_MAX, file_unit);
}

void links(SynergiRun& r) {
  Import_Log_Line("", "", "Creating Pipe File", 0);
  // The template takes the default efficiency in the unit the header names.
  nv::editor::Init_Pipe_Record(0, 0, 0);
  each_row(r, "element", [&] {
    const int32_t element = id(r, "elementid");
    const int32_t from = find(r.node_of_id, id(r, "fromnodeid") + 1),
                  to = find(r.node_of_id, id(r, "tonodeid") + 1);
    const double type = leading_number(Get_Import_Field(r, "elementtype"));
    const std::string named = "Element ID " + std::to_string(element);
    if (!Import_Ends_Found(from, to, named)) return;
    int32_t out = 0, counter = 0, link_id = element + 1;
    Add_Import_Pipe(out, counter, link_id, from, to, 0, 0, 0, 0, r.undo, named);
    if (out == 0) throw DatabaseError("no room for another link");
    if (out < 0) return;
    r.made.push_back(out);
    ++r.element_rows;
    r.link_of_id.emplace(element + 1, out);
    int16_t kind = 0;
    if (type == 2) {
      kind = 1;
      r.regulators = true;
    } else if (type == 6) {
      kind = 2;
    } else if (type != 1) {
      Import_Log_Line("Unknown Element Type " + Get_Import_Field(r, "elementtype") +
                          " Made A Pipe - Element ID " + std::to_string(element),
                      "", "", 1);
    }
    SetPdtVal(out, 4, "", kind);
  });
  each_row(r, "gaspipe", [&] {
    const int32_t p = find(r.link_of_id, id(r, "elementid") + 1);
    if (p == 0) return;
    SetPdtVal(p, 5, "", mapped_equation(r, id(r, "equationtypeid")));
    // A bore that is not a size (not a number, past a single, not above 0)
    // leaves the pipe's default size, named in the log.
    const std::string element = Get_Import_Field(r, "elementid");
    const char* field = "insidediameter";
    double d = checked_number(r, field);
    if (d == 0) {
      d = checked_number(r, "outsidediameter") - 2 * checked_number(r, "wallthickness");
      field = "outsidediameter";
    }
    if (d != 0 && Import_Size_Fits(d, element, field))
      SetPdtVal(p, 7, nv::platform::vb_cstr_single(float(d)).c_str(), 0);
    const double length = checked_number(r, "length");
    if (Import_Length_Fits(length, element, "length", true) == ImportLength::given)
      SetPdtVal(p, 9, "", length);
    else
      r.measured.push_back(p);
    if (const double e = checked_number(r, "efficiency");
        Import_Number_Fits(e, FieldHolds::efficiency, element, "efficiency"))
      SetPdtVal(p, 11, "", e);
    if (const double k = checked_number(r, "roughness");
        Import_Number_Fits(k, FieldHolds::roughness, element, "roughness"))
      SetPdtVal(p, 38, "", k);
  });
  if (!r.regulators) return;
  each_row(r, "gasregulator", [&] {
    const int32_t p = find(r.link_of_id, id(r, "elementid") + 1);
    if (p == 0) return;
    SetPdtVal(p, 4, "", 1);
    if (mapped_equation(r, id(r, "equationtypeid")) == 11) SetPdtVal(p, 7, "Universal", 0);
    SetPdtVal(p, 5, "", 11);
  });
  each_row(r, "gasregulatorcontrol", [&] {
    const int32_t p = find(r.link_of_id, id(r, "elementid") + 1);
    if (p == 0) return;
    SetPdtVal(p, 9, "", num(r, "setpressure"));
    SetPdtVal(p, 10, nv::shell::Unit_Spelling("PUS", "Psi").c_str(), 0);
    SetPdtVal(p, 94, "", 1);
  });
}

void vertices(SynergiRun& r) {
  struct Point {
    int32_t link_id;
    double x, y;
    int32_t sequence;
  };
  std::vector<Point> points;
  each_row(r, "gnodes", [&] {
    const double x = checked_number(r, "x"), y = checked_number(r, "y");
    // A bend at no place is left out of its line.
    if (Import_Point_Fits(x, y, Get_Import_Field(r, "elementid")))
      points.push_back({id(r, "elementid") + 1, x, y, id(r, "sequencenumber")});
  });
  // A link's line starts at the first of its rows still unused and takes,
  // in the order of their numbers, one unused row of each number the link
  // has, whatever its first number and its steps; a number given twice
  // starts a second line at its second row. The rows of each link wait by
  // number in row order, and a number whose rows are used is dropped, so a
  // line takes each row in logarithmic time whatever the numbering.
  struct Waiting {
    std::vector<std::size_t> rows;
    std::size_t next = 0;
  };
  std::unordered_map<int32_t, std::map<int32_t, Waiting>> waiting;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].sequence >= 0) waiting[points[i].link_id][points[i].sequence].rows.push_back(i);
  char none[64] = {};
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].sequence < 0) continue;
    const int32_t link = find(r.link_of_id, points[i].link_id);
    if (link == 0) continue;
    int32_t first = 0, last = 0;
    auto& numbers = waiting[points[i].link_id];
    for (auto it = numbers.begin(); it != numbers.end();) {
      Waiting& w = it->second;
      Point& p = points[w.rows[w.next++]];
      int32_t v = 0;
      Add_Import_Vertex(v, int32_t(GetPdtVal(link, none, 1)), p.x, p.y, 0, 0, r.undo);
      if (v == 0) throw DatabaseError("no room for another vertex");
      p.sequence = -1;
      if (first == 0) first = v;
      last = v;
      it = w.next == w.rows.size() ? numbers.erase(it) : std::next(it);
    }
    if (first == 0) continue;
    SetPdtVal(link, 28, "", 4);
    UpdatePXY(link, first, last, 1);
  }
}

// A pipe whose length was refused, or that no gaspipe row gave a length,
// measured along its points once the bends are in (none: not made).
void measure(SynergiRun& r) {
  for (int32_t p : r.made)
    if (GetPdtVal(p, nullptr, 4) == 0 && GetPdtVal(p, nullptr, 9) == 0 &&
        std::find(r.measured.begin(), r.measured.end(), p) == r.measured.end())
      r.measured.push_back(p);
  std::sort(r.measured.begin(), r.measured.end());
  for (int32_t p : r.measured) Set_Import_Length_From_Points(p, "Pipe " + std::to_string(p), r.undo);
  r.measured.clear();
}

}  // namespace

void import_synergi(nv::dbtable::TableSource& db) {
  auto& g = nv::shell::settings_globals();
  SynergiRun r;
  r.db = &db;
  auto finish = [&] {
    // Items added later never repeat an ID the database gave.
    char none[64] = {};
    int32_t top_node = 0, top_link = 0;
    for (const auto& [k, v] : r.node_of_id) top_node = std::max(top_node, k);
    for (const auto& [k, v] : r.link_of_id) top_link = std::max(top_link, k);
    if (GetNdtVal(0, none, 369) < top_node) SetNdtVal(0, 369, "", top_node);
    if (GetPdtVal(0, none, 101) < top_link) SetPdtVal(0, 101, "", top_link);
    r.rs.reset();
    r.table.reset();
    db.close();
  };
  try {
    float viscosity = 0;
    if (!header(r, viscosity)) {
      g.Dialog_Result = -1;
      return finish();
    }
    equation_map(r);
    nodes(r, viscosity);
    links(r);
    vertices(r);
    measure(r);
    exchange_log().Import_Log.push_back(
        "  " + std::string(msg::outcome_word(r.element_rows + r.node_rows > 0)) + " - " +
        std::to_string(r.element_rows) + " Pipes & " + std::to_string(r.node_rows) + " Nodes Created...");
    Show_Last_Status();
  } catch (const DatabaseError& e) {
    // What was made stays, unsaved, and goes with one undo.
    const std::string text = std::string("Error Reading The Model Database: ") + e.what();
    // The pipes made so far take their lengths as a whole run's do.
    measure(r);
    Import_Log_Line(text, "", "", 1);
    nv::platform::msg_box(text + "...", msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    g.Dialog_Result = -1;
  } catch (const Stopped&) {
    g.Dialog_Result = -1;
  }
  finish();
}

void Import_Synergi_MDB(std::string& path, int16_t /*mode*/) {
  std::string error;
  std::unique_ptr<nv::dbtable::TableSource> db = nv::dbtable::open_mdb(path, error);
  if (!db) {
    const std::string text = "Error Reading The Model Database: " + error;
    Import_Log_Line(text, "", "", 1);
    nv::platform::msg_box(text + "...", msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  import_synergi(*db);
}

}  // namespace nv::exchange
