// The steps the release 7.0 and 8.x model imports share: the run's log
// and record counter, the sorted ID index of a record file, the node load
// state, arcs from their centre vertex, and valves tapped into links.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "exchange/v70/v70_records.h"
#include "exchange/v9_files.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {

// A fault that ends the import where it is.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

extern const char* const kLogCustomersLine;
extern const char* const kLogNodesLine;

double finite(double v);
std::string dll(const std::string& text);
// The customer template record from the model's defaults, and one
// customer added as the importers add them.
void init_customer_template();
void init_node_template();
void add_node(int32_t& n, int32_t& counter, const std::string& name, double x, double y, int16_t& new_step);
void add_customer(int32_t& c, int32_t id, double x, double y, int16_t& new_step);

struct OldImportRun {
  std::string path;
  int16_t log = 0;
  int16_t new_step = 1;
  int32_t counter = 0;  // records read in the current pass
  void line(const std::string& tail) const;
  void error(const std::string& head, const std::string& middle = "", const std::string& tail = "") const;
  // An error line for a record not imported: the dispatcher's closing line counts it.
  void left_out(const std::string& head, const std::string& middle, const std::string& tail) const;
  void count();
  // Opens path + ext; a final partial record is logged.
  bool open(Records70& f, const std::string& ext, std::size_t size) const;
  // The unit factors of a pipe or node record made (item: "Pipe 12",
  // "Node A") checked against its unit names, each one replaced logged.
  // no_number: the factor fields (codes) the file gave as no number.
  void check_pipe_factors(int32_t pipe, const std::string& item,
                          const std::vector<int32_t>& no_number = {}) const;
  void check_node_factors(int32_t node, const std::string& item,
                          const std::vector<int32_t>& no_number = {}) const;
  // Each factor replaced, logged as an error of the item.
  nv::exchange::UnitFactorSaid factor_taken(const std::string& item) const;
  // A customer's load units factor, checked the same way.
  double cust_load_factor(double stored, const std::string& unit, const std::string& item) const;

  // Every value of a record goes to its field through the store's one table
  // of ranges: one the field does not hold (no number, past the width or the
  // field's own range) is not written, so the record keeps the default it
  // was made with, and the run counts it. kind 1 node, 2 link, 3 customer;
  // item names the record ("Pipe 101"), field its caption ("Efficiency").
  bool put(int32_t kind, int32_t record, int32_t code, double v, const std::string& item,
           const char* field) const;
  // A value the file gives that no field takes, or a code the layout gives
  // no meaning, counted under the kind ("Pipe"), the field and what became of
  // it (" - Value Out Of Range - Default Kept").
  void refused(const char* kind, const std::string& item, const std::string& field,
               const std::string& outcome) const;
  // A unit name the unit table does not know, counted by field and name;
  // factor_kept: the record's own factor reads it, else its set's base unit.
  void unknown_unit(const char* kind, const std::string& item, const char* field, const char* set_key,
                    const std::string& name, bool factor_kept) const;
  // Says each count once: in the log, or in one box when there is none.
  void say_refused() const;

  struct Count {
    std::string kind, field, outcome, unit, first;
    int32_t count = 0;
  };
  mutable std::vector<Count> counts;

  // Items whose place lies past the model's coordinate limits: the node
  // records made deleted at no place (later records name nodes by number),
  // and the links and customers whose vertices (by the owner number the
  // vertex file gives) do; none of them is made live.
  std::unordered_set<int32_t> nodes_past, links_past, customers_past;
  int32_t nodes_left_out = 0;  // live node records among nodes_past
};
// The outcome words of a value refused: no number, or past the range.
std::string value_outcome(double v, const char* became);

// IDs of a record file sorted ascending, with the record numbers carried.
struct IdIndex {
  std::vector<std::string> ids;
  std::vector<int32_t> recno;
  int32_t count = 0;
  // The record of an ID, 0 when it is not there.
  int32_t find(const std::string& id) const;
};
// The trimmed IDs of the records of path + ext, width characters from the
// start of each record; an absent file gives an empty index.
IdIndex read_id_index(OldImportRun& run, const std::string& ext, std::size_t record_size, std::size_t width);

// One import run of the old model whose header is header_path: the steps
// run, and a fault that ends them leaves Dialog_Result -1.
void run_old_import(const std::string& header_path, int16_t log, void (*steps)(OldImportRun&));

// Whether the header was read; a wrong tag is said with not_tagged, and
// either failure sets Dialog_Result to -1.
bool header_was_read(HeaderRead read, const char* not_tagged);
// Whether the node and link files are there; a missing one is logged and
// sets Dialog_Result to -1.
bool required_files_present(const OldImportRun& run);

// Fields 306, 307, 308, 311, 312 and 341 from the old known-and-status code.
void set_load_state(int32_t node, int code);
// The highest numeric node name so far, raised by name's leading number.
void note_highest_name(double& highest, const std::string& name);
// The first and last vertex of each owner's run, kept as the vertex pass
// adds them, so that no link or customer searches the vertices for its own.
class VertexRuns {
 public:
  // continues: the vertex before it had the same owner, of the same kind.
  void add(int32_t owner, int32_t vertex, bool continues);
  // {first, last} of the owner's run, {0, 0} without one.
  std::pair<int32_t, int32_t> of(int32_t owner) const;
  // The vertices of every owner no link was made of (made[owner] 0) are
  // taken away: they belong to nothing.
  void drop_unmade(const std::vector<int32_t>& made) const;

 private:
  std::vector<std::pair<int32_t, int32_t>> runs_;
  std::vector<std::pair<int32_t, int32_t>> vertices_;  // owner, vertex
};
// What a place can hold: the store's range of a coordinate (past it no
// place the store takes), so an import reads it as it reads no number.
bool place_holds(double v);
// A vertex's place: false, counted, when a coordinate is no number or past
// what a place can hold; false too when it lies past the model's coordinate
// limits, and then its owner (a link, or a customer's service line) is left
// out whole, said where the owner is made (link_within_limits,
// customer_within_limits).
bool vertex_place_fits(OldImportRun& run, const std::string& item, double x, double y, bool of_link,
                       int32_t owner);
// The place of a node or customer record as it is made: a coordinate that
// is no number, or past what a place can hold, is read as 0 (place_value);
// a place past the model's coordinate limits is counted (when said), read
// as 0, and false: the item is made deleted, never moved onto the limits.
bool item_place_fits(const OldImportRun& run, const char* kind, const std::string& item, double& x, double& y,
                     bool said = true);
// A node record made at a place past the limits: deleted, so no link ends
// on it; live: counted among the nodes left out.
void leave_node_out(OldImportRun& run, int32_t node, bool live);
// Whether a link record's end nodes and its vertices lie within the model's
// coordinate limits; otherwise the link is counted (when said) and not made.
bool link_within_limits(const OldImportRun& run, int32_t from, int32_t to, int32_t owner,
                        const std::string& item, bool said = true);
// Whether a customer's service-line vertices lie within them; otherwise the
// customer is counted (when said) and made deleted.
bool customer_within_limits(const OldImportRun& run, int32_t owner, const std::string& item,
                            bool said = true);

// An arc link's first vertex v becomes its radius and sweep vertex; gives
// the drawing type the link keeps (0 without a vertex).
int16_t import_arc(int32_t link, int32_t v, int16_t style);
// Whether a link record names end nodes that exist.
bool end_nodes_exist(int32_t from, int32_t to, int32_t nodes);

struct ValvePlace {
  std::string link_id, name;
  double x = 0, y = 0;
  double label_dx = 0, label_dy = 0;
  float label_rotation = 0;
  int16_t label_flags = 0;
};
// Each valve taps the piece of its old link (made[record]) that holds it.
void place_valves(OldImportRun& run, const IdIndex& index, const std::vector<int32_t>& made,
                  const std::vector<ValvePlace>& valves);

// The fields the node records of both releases hold alike: all but the
// name, the position and the elevation units. The units and their factors
// first, so that the table reads a pressure or a load in them.
template <typename N>
void set_node_fields(const OldImportRun& run, int32_t n, const N& d, const std::string& item) {
  SetNdtVal(n, 304, dll(trimmed(d.pressure_units)).c_str(), 0);
  SetNdtVal(n, 362, "", finite(d.pressure_factor));
  SetNdtVal(n, 309, Map_Unit_Spelling(trimmed(d.load_units)).c_str(), 0);
  SetNdtVal(n, 363, "", finite(d.load_factor));
  std::vector<int32_t> no_number;
  if (std::isnan(d.pressure_factor)) no_number.push_back(362);
  if (std::isnan(d.load_factor)) no_number.push_back(363);
  run.check_node_factors(n, item, no_number);
  run.unknown_unit("Node", item, "Pressure Units", "PUS", trimmed(d.pressure_units), d.pressure_factor > 0);
  run.unknown_unit("Node", item, "Load Units", "QUS", trimmed(d.load_units), d.load_factor > 0);
  const auto put = [&](int32_t code, double v, const char* field) { run.put(1, n, code, v, item, field); };
  put(302, d.pressure, "Pressure");
  SetNdtVal(n, 303, "", d.pressure_known);
  put(305, d.base_load, "Load - Base");
  set_load_state(n, d.load_state);
  put(310, d.external_load, "Load - External");
  put(345, d.elevation, "Elevation");
  put(316, d.atmospheric, "Atmospheric Pressure");
  put(314, d.temperature, "Temperature");
  SetNdtVal(n, 315, "", d.temperature_known);
  put(317, d.viscosity, "Viscosity");
  put(318, d.gravity, "Specific Gravity");
  put(319, d.heat_ratio, "Specific Heat Ratio");
  put(320, d.heating_value, "Heating Value");
  put(323, d.label_dx, "Text Offset X");
  put(324, d.label_dy, "Text Offset Y");
  put(325, d.label_rotation, "Text Rotation");
  SetNdtVal(n, 326, "", d.label_flags);
  SetNdtVal(n, 328, "", d.symbol_color);
  put(329, d.symbol_size, "Symbol Size");
  SetNdtVal(n, 330, "", d.symbol_style);
  SetNdtVal(n, 331, "", d.profile_type);
  SetNdtVal(n, 367, "", 0);
  SetNdtVal(n, 332, "", 1);
  UpdateNXY(n, 1);
}

// The unit factor fields of a link record that the file gives as no number.
template <typename L>
std::vector<int32_t> link_factors_no_number(const L& d) {
  std::vector<int32_t> codes;
  // The record is packed: its fields are read as values, never bound to a
  // reference (a float of the record need not lie on four bytes).
  const std::pair<int32_t, float> factors[] = {
      {94, float(d.length_factor)}, {97, float(d.flow_factor)}, {96, float(d.drop_factor)}};
  for (const auto& [code, v] : factors)
    if (std::isnan(v)) codes.push_back(code);
  return codes;
}

// The kinds of link the layouts give (0 pipe to 5 fitting): another code
// is read as a pipe, said.
int16_t link_kind(const OldImportRun& run, int16_t type, const std::string& item);
// The drawing types the layouts give (0 straight, 1 and 2 arcs, 4
// polyline): another is drawn straight, said.
int16_t drawing_type(const OldImportRun& run, int16_t style, const std::string& item);
// A link's field 9 by its kind (a pipe's length, a regulator's set
// pressure...), once its kind and units are set: one the store refuses
// is read as 0, said. A pipe's length has its own road (Import_Given_Length).
void check_link_value(const OldImportRun& run, int32_t p, double given, const std::string& item);

// The fields the link records of both releases hold alike.
template <typename L>
void set_link_fields(const OldImportRun& run, int32_t p, const L& d, const std::string& item) {
  SetPdtVal(p, 4, "", link_kind(run, d.type, item));
  SetPdtVal(p, 6, "", d.status);
  SetPdtVal(p, 7, dll(trimmed(d.size_code)).c_str(), 0);
  SetPdtVal(p, 8, "", 0);
  SetPdtVal(p, 34, "", 0);
  SetPdtVal(p, 10, Map_Unit_Spelling(trimmed(d.length_units)).c_str(), 0);
  SetPdtVal(p, 94, "", finite(d.length_factor));
  const auto put = [&](int32_t code, double v, const char* field) { run.put(2, p, code, v, item, field); };
  put(11, d.efficiency, "Efficiency");
  put(12, d.flow, "Flow Rate");
  SetPdtVal(p, 13, Map_Unit_Spelling(trimmed(d.flow_units)).c_str(), 0);
  SetPdtVal(p, 97, "", finite(d.flow_factor));
  put(14, d.drop, "Pressure Drop");
  SetPdtVal(p, 15, dll(trimmed(d.drop_units)).c_str(), 0);
  SetPdtVal(p, 96, "", finite(d.drop_factor));
  put(16, d.compressibility, "Compressibility");
  SetPdtVal(p, 18, "", 0);
  SetPdtVal(p, 19, "", 0);
  if (d.customers >= 0)
    SetPdtVal(p, 22, "", d.customers);
  else
    run.refused("Pipe", item, "Customer Count", value_outcome(d.customers, " - Default Kept"));
  put(23, d.label_dx, "Text Offset X");
  put(24, d.label_dy, "Text Offset Y");
  put(25, d.label_rotation, "Text Rotation");
  SetPdtVal(p, 26, "", d.label_flags);
  SetPdtVal(p, 27, "", d.color);
  SetColorPXY(p, 0, 0, 1);
  SetPdtVal(p, 29, "", d.thickness);
  SetPdtVal(p, 30, "", d.line_style);
  for (int32_t code : {33, 65, 99}) SetPdtVal(p, code, "", 0);
  SetPdtVal(p, 32, "", 1);
}

// The unit names of a link made, once its factors are checked: each the
// unit table does not know is counted.
template <typename L>
void check_link_units(const OldImportRun& run, int32_t p, const L& d, const std::string& item) {
  char none[64] = {};
  const auto kind = static_cast<int32_t>(GetPdtVal(p, none, 4));
  run.unknown_unit("Pipe", item, "Length Units", kind == 1 || kind == 2 ? "PUS" : "LUS",
                   trimmed(d.length_units), d.length_factor > 0);
  run.unknown_unit("Pipe", item, "Flow Units", "QUS", trimmed(d.flow_units), d.flow_factor > 0);
  run.unknown_unit("Pipe", item, "Pressure Drop Units", "PUS", trimmed(d.drop_units), d.drop_factor > 0);
}

// The fields the customer records of both releases hold alike: the node
// load application and status, the load, the symbol, label and tap.
template <typename C>
void set_cust_fields(const OldImportRun& run, int32_t c, const C& d) {
  const std::string item = "Customer " + trimmed(d.id);
  // The applications the layouts give: 1 from node, 2 to node, 3 both; 0
  // none, as which another code is read.
  int16_t application = d.application;
  if (application < 0 || application > 3) {
    run.refused("Customer", item, "Node Load Application", value_outcome(application, " - Read As 0 (None)"));
    application = 0;
  }
  if (application != 0) {
    SetCdtVal(c, 403, "", application);
    SetCdtVal(c, 426, "", 1);
  } else {
    SetCdtVal(c, 403, "", 3);
    SetCdtVal(c, 426, "", 0);
  }
  // The load per unit is the load over the factor: one that is no factor
  // gives way to the factor of the load's units.
  const std::string units = nv::shell::Buffer_To_Text(Map_Unit_Spelling(trimmed(d.load_units)));
  const double factor = run.cust_load_factor(double(d.load_factor), units, item);
  SetCdtVal(c, 405, units.c_str(), 0);
  SetCdtVal(c, 444, "", factor);
  run.unknown_unit("Customer", item, "Load Units", "QUS", trimmed(d.load_units), d.load_factor > 0);
  const auto put = [&](int32_t code, double v, const char* field) { run.put(3, c, code, v, item, field); };
  put(404, double(d.load) / factor, "Load Per Unit");
  SetCdtVal(c, 408, "", d.symbol_color);
  SetCdtVal(c, 409, "", d.symbol_size);
  SetCdtVal(c, 410, "", d.symbol_style);
  put(412, d.label_dx, "Text Offset X");
  put(413, d.label_dy, "Text Offset Y");
  put(414, d.label_rotation, "Text Rotation");
  SetCdtVal(c, 411, "", d.label_flags);
  put(416, d.tap_x, "Tap X-Coordinate");
  put(417, d.tap_y, "Tap Y-Coordinate");
  if (d.units >= 0)
    SetCdtVal(c, 421, "", d.units);
  else
    run.refused("Customer", item, "Unit Count", value_outcome(d.units, " - Default Kept"));
}

// A place read from a record: a coordinate that is no number, or past what
// a place can hold, is read as 0, counted (the record is still made: later records refer to it by number).
double place_value(const OldImportRun& run, const char* kind, const std::string& item, const char* field,
                   double v);

// The node pass of both releases: one node a record, in order, with a
// fresh internal ID; the highest numeric name goes to record 0. first(d)
// sees the first record.
template <typename N, typename First>
int32_t import_node_pass(OldImportRun& run, First first) {
  Records70 f;
  run.line(kLogNodesLine);
  if (!run.open(f, ".ndt", sizeof(N))) throw Failure("node file");
  run.counter = 0;
  // The limits of the coordinate units the model now has, which every
  // place of the passes is held to.
  Set_Coord_Limits();
  init_node_template();
  char none[64] = {};
  double highest = GetNdtVal(0, none, 370);
  int32_t counter = 0;
  // A node numbered on the way takes no name a later node of the file holds.
  const nv::exchange::ImportNameScope names;
  for (int32_t r = 1; r <= f.count(); ++r)
    nv::exchange::Import_Reserve_Node_Name(trimmed(f.template get<N>(r).name));
  for (int32_t r = 1; r <= f.count(); ++r) {
    run.count();
    const N d = f.template get<N>(r);
    if (r == 1) first(d);
    int32_t n = 0;
    const std::string item = "Node " + trimmed(d.name);
    double x = d.x, y = d.y;
    const bool placed = item_place_fits(run, "Node", item, x, y);
    add_node(n, counter, trimmed(d.name), x, y, run.new_step);
    if (n == 0) throw Failure("no room for the nodes");
    if (trimmed(d.name).empty()) SetNdtVal(n, 301, "", 0);  // a blank name stays blank
    note_highest_name(highest, trimmed(d.name));
    set_node_fields(run, n, d, item);
    if (!placed) leave_node_out(run, n, true);
  }
  // Numbers handed out on the way stay behind the highest.
  SetNdtVal(0, 370, "", std::max(highest, GetNdtVal(0, none, 370)));
  return f.count();
}

// The valves of the file path + ext, when there is one: each record in use
// taps its link.
template <typename V>
void import_valve_file(OldImportRun& run, const char* ext, const IdIndex& index,
                       const std::vector<int32_t>& made) {
  if (File_Exists(run.path + ext, 0) == 0) return;
  Records70 f;
  if (!run.open(f, ext, sizeof(V))) throw Failure("valve file");
  std::vector<ValvePlace> valves;
  for (int32_t r = 1; r <= f.count(); ++r) {
    const V d = f.template get<V>(r);
    if (d.in_use == 0) continue;
    valves.push_back({trimmed(d.link), trimmed(d.name), d.x, d.y, d.label_dx, d.label_dy, d.label_rotation,
                      d.label_flags});
  }
  place_valves(run, index, made, valves);
}

// The customer pass of both releases: one customer a record, in order,
// each tied to its supply main through the link index; the attribute file
// (ext) decides whether the Link ID is the record's number. each(c, d)
// does what a release adds. An absent customer file means none and is not
// created.
template <typename C, typename Each>
int32_t import_customer_pass(OldImportRun& run, const IdIndex& links, const std::vector<int32_t>& made,
                             const char* attribute_ext, Each each) {
  run.line(kLogCustomersLine);
  if (File_Exists(run.path + ".cdt", 0) == 0) return 0;
  Records70 f;
  if (!run.open(f, ".cdt", sizeof(C))) throw Failure("customer file");
  run.counter = 0;
  const int32_t k = f.count();
  if (k == 0) return 0;
  init_customer_template();
  const bool numbered = File_Exists(run.path + attribute_ext, 0) != 0;
  for (int32_t r = 1; r <= k; ++r) {
    run.count();
    const C d = f.get<C>(r);
    int32_t c = 0;
    const std::string item = "Customer " + trimmed(d.id);
    double x = d.x, y = d.y;
    const bool placed = item_place_fits(run, "Customer", item, x, y) && customer_within_limits(run, r, item);
    add_customer(c, r, x, y, run.new_step);
    if (c == 0) throw Failure("no room for the customers");
    const int32_t rec = links.find(trimmed(d.link));
    SetCdtVal(c, 433, "", rec >= 1 && rec < int32_t(made.size()) ? made[std::size_t(rec)] : 0);
    set_cust_fields(run, c, d);
    SetCdtVal(c, 422, dll(numbered ? std::to_string(r) : trimmed(d.id)).c_str(), 0);
    SetCdtVal(c, 425, "", numbered ? 1 : 0);
    UpdateCXY(c, 0, 0, 1, 1);
    each(c, d);
    if (!placed) SetCdtVal(c, 443, "", -1);
  }
  SetCdtVal(0, 447, "", k);
  return k;
}

// The last steps of both imports: background layers loaded, the log's
// closing line, success.
// Ends a legacy import: Dialog_Result 0 when complete; -1 when an attribute
// table could not be converted, so the partial model is reported as a
// failure and never saved over a model.
// links and nodes: the records made of the link and node files; records:
// how many the two files held (a run that made none of them failed).
void finish_old_import(const OldImportRun& run, int32_t links, int32_t nodes, int32_t records,
                       bool complete = true);
// The log line naming the attribute file whose conversion failed.
void log_att_failure(const OldImportRun& run, const std::string& file);

}  // namespace nv::model::v70
