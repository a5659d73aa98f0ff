/*
 * Brings the records of an older model's files into the current model, in steps that share one run
 * object. That object carries the path without extension, the log switch, the refused values and
 * the sets of nodes, links and customers found past the coordinate limits. Order matters: vertices
 * and nodes are judged first and fill those sets, the link and customer checks then look owners up
 * in them, and valves are tapped onto links already made. Refused values are gathered by kind,
 * field and outcome instead of being said at once, and the closing step says them together and
 * sets the dialog result.
 */
#include "exchange/v70/old_import_steps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/file_menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "exchange/v9_seams.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/model/unit_table.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

constexpr const char* kLogPartialHead = "Error - ";
constexpr const char* kLogPartialTail = " Ends Inside A Record - Missing Bytes Read As Zero!";
constexpr const char* kLogValveHead = "Error - Valve On Pipe ";
constexpr const char* kLogValveTail = " Could Not Be Placed - Valve Skipped!";
constexpr double kTwoPi = 2 * 3.1415926535;

// Measures to the straight line between the link's end nodes, whatever its drawn shape. t is the
// share of the way from one end to the other where the point projects, held to 0..1 so that a
// point past an end is measured to that end. For a link from (0,0) to (10,0) and the point (13,4),
// t is 1.3, held to 1, and the distance is 5. A link of no length keeps t at 0 and avoids the
// division.
double distance_to_link(int32_t link, double x, double y) {
  char none[64] = {};
  const auto a = static_cast<int32_t>(GetPdtVal(link, none, 81));
  const auto b = static_cast<int32_t>(GetPdtVal(link, none, 82));
  const double ax = GetNdtVal(a, none, 321), ay = GetNdtVal(a, none, 322);
  const double bx = GetNdtVal(b, none, 321), by = GetNdtVal(b, none, 322);
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A straight link's nearest point to (x, y) is one of its ends.
bool beyond_straight_ends(int32_t link, double x, double y) {
  char none[64] = {};
  // A link whose value 28 is not zero is not judged by the line between its ends, so it is never
  // called beyond them here.
  if (GetPdtVal(link, none, 28) != 0) return false;
  const auto a = static_cast<int32_t>(GetPdtVal(link, none, 81));
  const auto b = static_cast<int32_t>(GetPdtVal(link, none, 82));
  const double ax = GetNdtVal(a, none, 321), ay = GetNdtVal(a, none, 322);
  const double dx = GetNdtVal(b, none, 321) - ax, dy = GetNdtVal(b, none, 322) - ay;
  const double len2 = dx * dx + dy * dy;
  // Written as a negation so that a length that is not a number also counts as beyond, as a zero
  // length does.
  if (!(len2 > 0)) return true;
  const double t = ((x - ax) * dx + (y - ay) * dy) / len2;
  // Landing exactly on an end counts as beyond. On a link from (0,0) to (10,0) the point (10,3)
  // gives t = 1 and true, while (9,3) gives 0.9 and false.
  return !(t > 0 && t < 1);
}

// The floor of 1e-9 keeps the test working when the model's tolerance is zero: a point that
// differs from the node by rounding alone is still taken as on it.
bool at_end_node(int32_t link, double x, double y) {
  char none[64] = {};
  const double tolerance = std::max(model_neighbours().Coord_Tolerance, 1e-9);
  for (int32_t code : {81, 82}) {
    const auto n = static_cast<int32_t>(GetPdtVal(link, none, code));
    if (std::hypot(GetNdtVal(n, none, 321) - x, GetNdtVal(n, none, 322) - y) <= tolerance) return true;
  }
  return false;
}

bool within_limits(double x, double y) { return nv::model::Within_Coord_Limits(x, y); }
std::string limits_words() { return nv::model::Coord_Limits_Words(); }
// An item left out past the limits, said with them: counted among the
// run's items left out, which the dispatcher's closing line gives.
void refused_past_limits(const OldImportRun& run, const char* kind, const std::string& item,
                         const std::string& outcome) {
  run.refused(kind, item, limits_words(), outcome);
  ++nv::exchange::exchange_state().Import_Left_Out;
}

}  // namespace

const char* const kLogCustomersLine = nv::exchange::msg::kLogCustomers;

const char* const kLogNodesLine = nv::exchange::msg::kLogNodes;

void init_customer_template() { v9_seams().Init_Cust_Record(0, 0); }
void init_node_template() { v9_seams().Init_Node_Record(0, 0); }
void add_node(int32_t& n, int32_t& counter, const std::string& name, double x, double y, int16_t& new_step) {
  nv::exchange::Add_Import_Node(n, counter, name, GetNextNid(), x, y, 0, new_step);
}
void add_customer(int32_t& c, int32_t id, double x, double y, int16_t& new_step) {
  nv::exchange::Add_Import_Cust(c, id, x, y, 0, new_step);
}

double finite(double v) { return std::isfinite(v) ? v : 0; }
std::string dll(const std::string& text) { return nv::shell::Make_Dll_Buffer(text); }

// A log of 0 means that no log is written. The run's other logging methods keep the same rule, but
// say_refused then shows its lines in a message box.
void OldImportRun::line(const std::string& tail) const {
  if (log != 0) nv::exchange::Import_Log_Line("", "", tail, 0);
}
void OldImportRun::check_pipe_factors(int32_t pipe, const std::string& item,
                                      const std::vector<int32_t>& no_number) const {
  nv::exchange::Check_Pipe_Unit_Factors(pipe, factor_taken(item), no_number);
}
void OldImportRun::check_node_factors(int32_t node, const std::string& item,
                                      const std::vector<int32_t>& no_number) const {
  nv::exchange::Check_Node_Unit_Factors(node, factor_taken(item), no_number);
}
// The returned function owns a copy of the item's name but holds a bare pointer to the run, so it
// must not be kept after the run has ended.
nv::exchange::UnitFactorSaid OldImportRun::factor_taken(const std::string& item) const {
  return [this, item](const char* field, const std::string& unit, bool nan) {
    error(nv::exchange::msg::kLogError, item, nv::exchange::msg::unit_factor_taken_tail(field, unit, nan));
  };
}
double OldImportRun::cust_load_factor(double stored, const std::string& unit, const std::string& item) const {
  // Tested before the call below, so that the message tells what the file held, whatever that call
  // leaves in stored.
  const bool not_a_number = std::isnan(stored);
  if (!nv::exchange::Stored_Unit_Factor(stored, "QUS", unit))
    error(nv::exchange::msg::kLogError, item,
          nv::exchange::msg::unit_factor_taken_tail("Load Units Factor", unit, not_a_number));
  return stored;
}
// Infinities take the out of range words; a value that is not a number has words of its own.
std::string value_outcome(double v, const char* became) {
  namespace msg = nv::exchange::msg;
  return std::string(std::isnan(v) ? msg::kLogValueNotANumber : msg::kLogValueOutOfRange) + became;
}

// Kinds are 1 node, 2 pipe and 3 customer. The value is tested before it is written, so a refused
// one leaves the field as it was; the record must therefore hold its default before this is
// called. The refusal is counted with the run and false is returned.
bool OldImportRun::put(int32_t kind, int32_t record, int32_t code, double v, const std::string& item,
                       const char* field) const {
  if (ValueFitsField(kind, record, code, v) != 0) {
    if (kind == 1) SetNdtVal(record, code, "", v);
    if (kind == 2) SetPdtVal(record, code, "", v);
    if (kind == 3) SetCdtVal(record, code, "", v);
    return true;
  }
  static const char* const kKinds[] = {"", "Node", "Pipe", "Customer"};
  refused(kKinds[kind >= 1 && kind <= 3 ? kind : 0], item, field,
          value_outcome(v, nv::exchange::msg::kLogDefaultKept));
  return false;
}

// Equal kind, field and outcome share one entry, which keeps the name of the first item: three
// pipes refused for the same reason give a count of 3 and the first pipe's name. The outcome
// should hold no words particular to one item, or each item would get its own line. Entries with a
// unit belong to unknown_unit and are passed over.
void OldImportRun::refused(const char* kind, const std::string& item, const std::string& field,
                           const std::string& outcome) const {
  for (Count& c : counts)
    if (c.unit.empty() && c.kind == kind && c.field == field && c.outcome == outcome) {
      ++c.count;
      return;
    }
  counts.push_back({kind, field, outcome, "", item, 1});
}

// An empty unit key and a unit the set knows are no news and return early. Names are compared by
// their key, so spellings that share a key are counted in one line. The outcome tells what the
// values are read as: their own stored factor when factor_kept is set, otherwise the set's base
// unit.
void OldImportRun::unknown_unit(const char* kind, const std::string& item, const char* field,
                                const char* set_key, const std::string& name, bool factor_kept) const {
  const nv::units::UnitSet set = nv::units::unit_set(set_key);
  const std::string key = nv::units::unit_key(name);
  if (key.empty() || nv::units::unit_known(set, name)) return;
  const std::string outcome =
      factor_kept ? std::string("Its Own Factor") : std::string(nv::units::base_unit_name(set));
  for (Count& c : counts)
    if (c.unit == key && c.kind == kind && c.field == field && c.outcome == outcome) {
      ++c.count;
      return;
    }
  counts.push_back({kind, field, outcome, key, item, 1});
}

// Builds one line an entry, such as "3 Pipes (First P-7) - " followed by the field and outcome.
// Without a log the lines are joined into a single box, so the user answers once. The entries are
// not cleared, so a second call would say them again.
void OldImportRun::say_refused() const {
  const auto plural = [](const std::string& kind, int32_t n) {
    if (n == 1) return kind;
    return kind == "Vertex" ? std::string("Vertices") : kind + "s";
  };
  std::vector<std::string> lines;
  for (const Count& c : counts) {
    const std::string items =
        std::to_string(c.count) + " " + plural(c.kind, c.count) + " (First " + c.first + ")";
    // The header's words for a unit no table holds, with the records told.
    if (!c.unit.empty())
      lines.push_back("Unknown Unit \"" + c.unit + "\" For The " + c.field + " Of " + items +
                      " - It Is Read As " + c.outcome);
    else
      lines.push_back(items + " - " + c.field + c.outcome);
  }
  if (lines.empty()) return;
  if (log != 0) {
    for (const std::string& l : lines) nv::exchange::Import_Log_Line("", "", l, 0);
    return;
  }
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  nv::platform::msg_box(text + "...", nv::exchange::msg::kTitleWarning, NV_MB_EXCLAMATION);
}

// Types 0 to 5 pass unchanged. Any other is counted as refused and becomes 0, which keeps later
// uses of the type within the known kinds.
int16_t link_kind(const OldImportRun& run, int16_t type, const std::string& item) {
  if (type >= 0 && type <= 5) return type;
  run.refused("Pipe", item, "Hydraulic Type", value_outcome(type, " - Read As 0 (Pipe)"));
  return 0;
}

// The accepted styles are not a plain range: 3 is refused along with negative numbers and those
// above 4, and is drawn as 0.
int16_t drawing_type(const OldImportRun& run, int16_t style, const std::string& item) {
  if (style == 0 || style == 1 || style == 2 || style == 4) return style;
  run.refused("Pipe", item, "Graphic Line Style", value_outcome(style, " - Drawn Straight"));
  return 0;
}

// Value 9 means something else for each link kind, so the kind must already stand in value 4: the
// fit is tested on the record itself and the kind picks the field's name. With kind 1 a bad number
// is reported as "Set Pressure". Kind 0 is left alone here.
void check_link_value(const OldImportRun& run, int32_t p, double given, const std::string& item) {
  char none[64] = {};
  const auto kind = static_cast<int32_t>(GetPdtVal(p, none, 4));
  if (kind == 0 || ValueFitsField(2, p, 9, given) != 0) return;
  static const char* const kFields[] = {"Length",        "Set Pressure",     "Control Pressure",
                                        "Valve Opening", "Well Coefficient", "Length"};
  SetPdtVal(p, 9, "", 0);
  run.refused("Pipe", item, kFields[kind >= 0 && kind <= 5 ? kind : 0], value_outcome(given, " - Read As 0"));
}

double place_value(const OldImportRun& run, const char* kind, const std::string& item, const char* field,
                   double v) {
  if (place_holds(v)) return v;
  run.refused(kind, item, field, value_outcome(v, " - Read As 0"));
  return 0;
}

void OldImportRun::error(const std::string& head, const std::string& middle, const std::string& tail) const {
  if (log != 0) nv::exchange::Import_Log_Line(head, middle, tail, 1);
}
void OldImportRun::left_out(const std::string& head, const std::string& middle,
                            const std::string& tail) const {
  if (log != 0) nv::exchange::Import_Log_Left_Out(head, middle, tail, 1);
}
// The counter runs on across the files read with the same run. The status is first shown at the
// eleventh record.
void OldImportRun::count() {
  ++counter;
  if (log != 0 && counter > 10) nv::exchange::Show_Record_Status(counter);
}
// A missing or unreadable file gives false without a word, and the caller decides whether that
// matters. A file that ends inside a record is still used, after an error line.
bool OldImportRun::open(Records70& f, const std::string& ext, std::size_t size) const {
  if (!f.open(path + ext, size)) return false;
  if (f.partial()) error(kLogPartialHead, path + ext, kLogPartialTail);
  return true;
}

// Positions run from 1, with slot 0 unused, and a search result outside 1..count means not found.
// What is returned is the record number in the old file, not the place in the sorted list: if "A"
// was record 2 and sorts first, the answer is 2. 0 means none.
int32_t IdIndex::find(const std::string& id) const {
  if (count == 0) return 0;
  const int32_t at = nv::exchange::Bin_Search_Str(ids, id, count);
  return at >= 1 && at <= count ? recno[std::size_t(at)] : 0;
}

// A file that does not exist gives an empty index, in which each search answers 0; one that exists
// but cannot be opened throws.
IdIndex read_id_index(OldImportRun& run, const std::string& ext, std::size_t record_size, std::size_t width) {
  IdIndex x;
  x.ids.assign(1, "");
  x.recno.assign(1, 0);
  if (File_Exists(run.path + ext, 0) == 0) return x;
  Records70 f;
  if (!run.open(f, ext, record_size)) throw Failure("id file");
  x.count = f.count();
  x.ids.assign(std::size_t(x.count) + 1, "");
  x.recno.assign(std::size_t(x.count) + 1, 0);
  for (int32_t r = 1; r <= x.count; ++r) {
    run.count();
    const std::string rec = f.record(r);
    // The smaller of the two widths is taken so that a record shorter than the id field is not
    // read past its end.
    x.ids[std::size_t(r)] = text_of(rec.data(), std::min(width, rec.size()));
    x.recno[std::size_t(r)] = r;
  }
  // Both lists are sorted together, so each id keeps its own record number; find relies on this
  // order.
  nv::exchange::Sort_Str_Index(x.ids, x.recno, x.count);
  return x;
}

// The result starts at 0, so a step can fail either by setting -1 and returning or by throwing a
// standard exception, which is turned into -1 here. In both cases the busy pointer is put back
// afterwards. The path loses its extension because the steps add those of the single files.
void run_old_import(const std::string& header_path, int16_t log, void (*steps)(OldImportRun&)) {
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  OldImportRun run;
  run.path = Strip_Extension(header_path);
  run.log = log;
  try {
    steps(run);
  } catch (const std::exception&) {
    g.Dialog_Result = -1;
  }
  nv::shell::Set_Busy_Pointer(0);
}

bool header_was_read(HeaderRead read, const char* not_tagged) {
  if (read == HeaderRead::Ok) return true;
  // Of the failures, only a wrong tag gets a message here; the others just set the result to -1.
  if (read == HeaderRead::WrongTag)
    nv::platform::msg_box(not_tagged, nv::exchange::msg::kTitleError, NV_MB_CRITICAL);
  nv::shell::settings_globals().Dialog_Result = -1;
  return false;
}

// The node file is looked for first, so when both are missing only that one is named.
bool required_files_present(const OldImportRun& run) {
  namespace msg = nv::exchange::msg;
  if (File_Exists(run.path + ".ndt", 0) == 0) {
    run.error(msg::kLogError + run.path + msg::kLogNdtMissing);
  } else if (File_Exists(run.path + ".pdt", 0) == 0) {
    run.error(msg::kLogError, run.path, msg::kLogPdtMissing);
  } else {
    return true;
  }
  nv::shell::settings_globals().Dialog_Result = -1;
  return false;
}

void set_load_state(int32_t n, int c) {
  int s306 = c < 10 ? c : 10 - c;
  const int s308 = c < 10 ? 0 : 1;
  int s307 = 0;
  // For codes below ten, 0 to 2 are kept in 306 and set the flag: 2 gives 306 = 2, 307 = 1 and 308
  // = 0, while 5 gives 0 in all three.
  if (s306 < 3) {
    s307 = 1;
  } else {
    s306 = 0;
  }
  SetNdtVal(n, 306, "", s306);
  SetNdtVal(n, 308, "", s308);
  SetNdtVal(n, 307, "", s307);
  SetNdtVal(n, 341, "", 0);
  // 311 and 312 repeat 307 and 308, so each pair has to be changed together.
  SetNdtVal(n, 311, "", s307);
  SetNdtVal(n, 312, "", s308);
}

// Raises the highest number seen among the names. A half rounds to the even whole number, so
// "12.5" over a highest of 11 gives 12. When the number cannot be converted, the highest stays as
// it was.
void note_highest_name(double& highest, const std::string& name) {
  const double number = nv::platform::vb_val(name);
  int32_t whole = 0;
  if (number > highest && nv::platform::to_int32_half_even(number, whole)) highest = whole;
}

bool end_nodes_exist(int32_t from, int32_t to, int32_t nodes) {
  return from >= 1 && from <= nodes && to >= 1 && to <= nodes;
}

// Each vertex is remembered with its owner, but an owner's run is one unbroken stretch of numbers.
// After 10 and 11, a vertex 15 leaves the run at 10 to 11, and so does a 12 that does not continue
// it. Vertex numbers start at 1, because a first of 0 marks an owner without a run.
void VertexRuns::add(int32_t owner, int32_t vertex, bool continues) {
  if (owner <= 0) return;
  vertices_.emplace_back(owner, vertex);
  if (std::size_t(owner) >= runs_.size()) runs_.resize(std::size_t(owner) + 1, {0, 0});
  auto& r = runs_[std::size_t(owner)];
  if (r.first == 0)
    r = {vertex, vertex};
  else if (continues && r.second == vertex - 1)
    r.second = vertex;
}

// made is indexed by the owner's old number, and 0 or an index past its end means the owner was
// not made. Call it once the owners have been made, or vertices still wanted are killed. Those
// outside their owner's run are dropped too.
void VertexRuns::drop_unmade(const std::vector<int32_t>& made) const {
  for (const auto& [owner, vertex] : vertices_)
    if (owner >= int32_t(made.size()) || made[std::size_t(owner)] == 0) KillVtx(vertex);
}

bool place_holds(double v) { return nv::store::coordinate_in_range(v); }

// The two failures reach differently far. A coordinate that cannot be held loses just this vertex,
// and is counted under X when both are bad. A place past the limits puts the owner into the run's
// set, and the later check then leaves out the whole link or customer, so vertices must be judged
// before their owners.
bool vertex_place_fits(OldImportRun& run, const std::string& item, double x, double y, bool of_link,
                       int32_t owner) {
  if (!place_holds(x) || !place_holds(y)) {
    run.refused("Vertex", item, place_holds(x) ? "Y-Coordinate" : "X-Coordinate",
                value_outcome(place_holds(x) ? y : x, " - Vertex Not Imported"));
    return false;
  }
  if (within_limits(x, y)) return true;
  (of_link ? run.links_past : run.customers_past).insert(owner);
  return false;
}

// Coordinates that cannot be held become 0 first, and the limits are then tested on the result: a
// bad x with a y of 50 is judged as (0, 50). Past the limits both are set to 0 for the caller.
// With said false the item is neither reported nor counted there, though a coordinate read as 0
// still is.
bool item_place_fits(const OldImportRun& run, const char* kind, const std::string& item, double& x, double& y,
                     bool said) {
  x = place_value(run, kind, item, "X-Coordinate", x);
  y = place_value(run, kind, item, "Y-Coordinate", y);
  if (within_limits(x, y)) return true;
  if (said) refused_past_limits(run, kind, item, std::string(" - ") + kind + " Not Imported");
  x = y = 0;
  return false;
}

// The node is marked, not removed, at this point. Its number in nodes_past is what later makes
// link_within_limits leave out the links that end on it.
void leave_node_out(OldImportRun& run, int32_t node, bool live) {
  SetNdtVal(node, 332, "", -1);
  UpdateNXY(node, 1);
  run.nodes_past.insert(node);
  if (live) ++run.nodes_left_out;
}

// An end node left out is given as the reason even when a vertex is past the limits as well. The
// owner must be the same number that was handed to vertex_place_fits, or the vertex is not found.
bool link_within_limits(const OldImportRun& run, int32_t from, int32_t to, int32_t owner,
                        const std::string& item, bool said) {
  const char* at = nullptr;
  if (run.nodes_past.count(from) != 0 || run.nodes_past.count(to) != 0)
    at = " At An End Node - Pipe Not Imported";
  else if (run.links_past.count(owner) != 0)
    at = " At A Vertex - Pipe Not Imported";
  if (at == nullptr) return true;
  if (said) refused_past_limits(run, "Pipe", item, at);
  return false;
}

bool customer_within_limits(const OldImportRun& run, int32_t owner, const std::string& item, bool said) {
  if (run.customers_past.count(owner) == 0) return true;
  if (said) refused_past_limits(run, "Customer", item, " At A Service Line Vertex - Customer Not Imported");
  return false;
}

// An owner without vertices gives {0, 0}, and import_arc takes a vertex of 0 as no arc.
std::pair<int32_t, int32_t> VertexRuns::of(int32_t owner) const {
  if (owner <= 0 || std::size_t(owner) >= runs_.size()) return {0, 0};
  return runs_[std::size_t(owner)];
}

// The vertex comes in holding the arc's centre in 803 and 804 and leaves holding its radius and
// sweep there, so it must not be converted twice. The end nodes need their final places first,
// since the radius is measured from the centre to the "to" node and the bearings to both ends.
// Without a vertex it returns 0 and changes nothing.
int16_t import_arc(int32_t link, int32_t v, int16_t style) {
  if (v <= 0) return 0;
  char none[64] = {};
  const double cx = GetVtxVal(v, 803), cy = GetVtxVal(v, 804);
  const auto from = static_cast<int32_t>(GetPdtVal(link, none, 81));
  const auto to = static_cast<int32_t>(GetPdtVal(link, none, 82));
  const double fx = GetNdtVal(from, none, 321), fy = GetNdtVal(from, none, 322);
  const double tx = GetNdtVal(to, none, 321), ty = GetNdtVal(to, none, 322);
  const float r = static_cast<float>(std::sqrt((cx - tx) * (cx - tx) + (cy - ty) * (cy - ty)));
  const float bf = static_cast<float>(GetBrg(cx, cy, fx, fy));
  const float bt = static_cast<float>(GetBrg(cx, cy, tx, ty));
  double sweep = 0;
  // The style decides the direction of turn, and a full turn is added where the difference would
  // be negative. Bearings of 1 and 2 radians give about 5.283 for style 1 and 1 for the others;
  // equal bearings give 0.
  if (style == 1)
    sweep = bf >= bt ? double(bf) - bt : kTwoPi - bt + bf;
  else
    sweep = bt >= bf ? double(bt) - bf : kTwoPi - bf + bt;
  SetVtxVal(v, 802, 8);
  SetVtxVal(v, 803, r);
  SetVtxVal(v, 804, sweep);
  SetPdtVal(link, 107, "", v);
  return style;
}

// Taps each valve into the nearest piece of its old link as a node of its own. made turns the old
// link's record number into the new link. A valve without a usable place is logged or counted, and
// the rest go on.
void place_valves(OldImportRun& run, const IdIndex& index, const std::vector<int32_t>& made,
                  const std::vector<ValvePlace>& valves) {
  // The pieces each old link has been split into so far.
  std::vector<std::vector<int32_t>> pieces(made.size());
  char none[64] = {};
  for (const ValvePlace& d : valves) {
    const std::string& link_id = d.link_id;
    const int32_t rec = index.find(link_id);
    // A link that is not in the index, or was not made, takes its valve with it without a line in
    // the log.
    if (rec < 1 || rec >= int32_t(made.size()) || made[std::size_t(rec)] == 0) continue;
    const double x = d.x, y = d.y;
    // A valve past the model's limits is left out, never tapped onto the
    // link at another place.
    if (place_holds(x) && place_holds(y) && !within_limits(x, y)) {
      refused_past_limits(run, "Valve", "Valve " + (d.name.empty() ? link_id : d.name),
                          " - Valve Not Imported");
      continue;
    }
    // The list starts with the whole link and grows with each tap, so that a later valve finds the
    // right piece. On a link from 0 to 100 with valves at 30 and 70, the first tap leaves 0 to 30
    // and 30 to 100, and the second valve is 40 from one and on the other.
    auto& mine = pieces[std::size_t(rec)];
    if (mine.empty()) mine.push_back(made[std::size_t(rec)]);
    int32_t pipe = mine.front();
    if (std::isfinite(x) && std::isfinite(y))
      for (int32_t p : mine)
        if (distance_to_link(p, x, y) < distance_to_link(pipe, x, y)) pipe = p;
    // The import never waits for the user: a point that is no number, one
    // never set, one on an end of the link or past it (the tap would put the
    // valve on the end node) is no place for a new valve node.
    if (!std::isfinite(x) || !std::isfinite(y) || (x == 0 && y == 0) || at_end_node(pipe, x, y) ||
        beyond_straight_ends(pipe, x, y)) {
      run.error(kLogValveHead, link_id, kLogValveTail);
      continue;
    }
    // Must be read before the tap: the growth of the link count is the proof that the link was
    // split, and the new count is also the number of the new piece.
    const auto links_before = static_cast<int32_t>(GetPdtVal(0, none, 100));
    int32_t n = 0;
    v9_seams().CMD_Tap_Pipe(pipe, n, run.new_step, 0, x, y, 0);
    // Cleared even when the tap made no node, so the taps that follow pass 0.
    run.new_step = 0;
    const auto last = static_cast<int32_t>(GetPdtVal(0, none, 100));
    // Only a tap that split the link made a valve node of its own.
    if (n <= 0 || last <= links_before) {
      run.error(kLogValveHead, link_id, kLogValveTail);
      continue;
    }
    const std::string& name = d.name;
    if (!name.empty()) nv::exchange::Import_Name_Node(n, "V_" + name, nv::exchange::msg::kLogNameKeptTail);
    SetNdtVal(n, 371, "", 1);
    const std::string item = "Valve " + (name.empty() ? link_id : name);
    run.put(1, n, 323, d.label_dx, item, "Text Offset X");
    run.put(1, n, 324, d.label_dy, item, "Text Offset Y");
    run.put(1, n, 325, d.label_rotation, item, "Text Rotation");
    SetNdtVal(n, 326, "", d.label_flags);
    // The new piece takes over the text of field 43 from the link it was cut from, so both sides
    // of the valve carry it.
    SetPdtVal(last, 43, dll(v9_seams().Get_Pipe_Str(pipe, 43)).c_str(), 0);
    mine.push_back(last);
  }
}

// The refused values are said before the closing line, so that they stand ahead of it in the log.
// The dialog result is written outright: a -1 from an earlier step lasts only if complete is false
// or the closing call reports failure.
void finish_old_import(const OldImportRun& run, int32_t links, int32_t nodes, int32_t records,
                       bool complete) {
  char none[260] = {};
  const auto layers = static_cast<int32_t>(GetImgVal(0, none, 15));
  for (int32_t i = 1; i <= layers; ++i) nv::shell::file_menu_seams().Load_Background_Image(i);
  run.say_refused();
  const bool made = nv::exchange::Log_Import_Made(run.log, links, nodes, records, complete);
  nv::shell::settings_globals().Dialog_Result = complete && made ? 0 : -1;
}

void log_att_failure(const OldImportRun& run, const std::string& file) {
  run.error("Error - Attribute Table Not Converted - ", file);
}

}  // namespace nv::model::v70
