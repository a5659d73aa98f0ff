// Reading a whole release 7.0 model into the new, empty open model in
// passes: header, support files, notes, nodes, the link-ID index, vertices,
// links, customers, attribute tables, valves and user text. Everything
// created is one undo step.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "base/file_menu_seams.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/window_seams.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "editing/edit_fields.h"
#include "editwin/edit_state.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/v70/old_import_steps.h"
#include "exchange/v70/v70_attributes.h"
#include "exchange/v70/v70_model.h"
#include "exchange/v70/v70_records.h"
#include "exchange/v70/v70_support_files.h"
#include "exchange/v9_files.h"
#include "exchange/v9_seams.h"
#include "lists/code_conversions.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_neighbours.h"
#include "model/model_version.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

namespace msg = nv::exchange::msg;

constexpr const char* kNotTagged = "The Selected Model Is Not In Norvanta 7.0 Format - Cannot Continue...";
// Stands in the new notes between the import date and the old model's path.
constexpr const char* kNotesImported70 = " - Imported From Norvanta 7.0 File: ";
constexpr const char* kLogLinkIds = "Reading Pipe ID Numbers";
constexpr const char* kLogCustAtt = "Importing Customer Attributes";
constexpr const char* kLogPipeAtt = "Importing Pipe Attributes";
constexpr const char* kLogUserText = "Importing User Text Files";

// The 46 old items first go to the same item numbers, then the settings below overwrite some of
// them. Moved values are read from h and not from the new header, so h[14] still reaches item 22
// whatever has been overwritten by then.
void import_header(const Header70& h) {
  for (int n = 0; n < kHeaderItems70; ++n) {
    std::string item = h[std::size_t(n)];
    if (n == 4 || n == 6 || n == 12 || n == 25) item = Map_Unit_Spelling(item);
    SetHdrVal(int16_t(n), dll(item).c_str());
  }
  set_hdr_text(8, "4");
  set_hdr_text(22, h[14]);
  // An empty item, or one that does not start with a number, counts as 0 here and becomes -1 too.
  if (nv::platform::vb_val(h[23]) == 0) set_hdr_text(23, "-1");
  set_hdr_text(45, "20");
  set_hdr_text(46, "Feet/Sec");
  for (int16_t i : {47, 49, 50}) set_hdr_text(i, "0");
  set_hdr_text(51, "2.5");
  set_hdr_text(52, ".15");
  set_hdr_text(98, h[43]);
  set_hdr_text(99, h[44]);
  set_hdr_text(100, h[45]);
  // Old item 21 is a text whose presence becomes a switch: the text moves to item 70, h[18] goes
  // to item 80, and item 21 itself keeps just 1 or 0.
  if (!h[21].empty()) {
    set_hdr_text(70, h[21]);
    set_hdr_text(80, h[18]);
    set_hdr_text(21, "1");
  } else {
    set_hdr_text(21, "0");
  }
  const char* tables[] = {"compressor", "fitting", "pipe", "regulator", "valve", "well"};
  for (int16_t i = 0; i < 6; ++i) set_hdr_text(int16_t(63 + i), tables[i]);
  set_hdr_text(103, "pipe_size_grp");
  for (int16_t i : {132, 131, 130, 133}) set_hdr_text(i, "0");
  // The velocity factor is of the unit item 46 now names, not of the units
  // the empty model was opened with.
  double velocity = nv::shell::Get_Unit_Factor("VELUS", "Feet/Sec");
  // An unknown unit must not lead to a division by zero; with 1 the constant is stored unscaled.
  if (velocity == 0) velocity = 1;
  set_hdr_text(110, nv::shell::Num_To_Dll_Text(49.215 / velocity));
  set_hdr_text(15, "0");
  for (int16_t i = 120; i <= 125; ++i) set_hdr_text(i, "1");
  set_hdr_text(16, "0");
}

// After the defaults file has given the length unit.
void set_length_item() {
  // Slot 2 has been respelled by import_unit_names by now, so the factor is looked up under the
  // new spelling. Calling this earlier would search for the old one.
  double length = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]);
  if (length == 0) length = 1;
  set_hdr_text(111, nv::shell::Num_To_Dll_Text(206.703 / length));
}

// Replaces the open model's notes by the old ones, followed by a line telling the import date and
// source and one with the header file's date. The text is built in the shared Notes string itself,
// so the old notes are taken out into copies before it is assigned again.
void import_notes(const OldImportRun& run) {
  std::string& notes = nv::shell::model_io_state().Notes;
  notes.clear();
  nv::shell::window_seams().Nts_File_IO(1, run.path, notes);
  // The text ends at the first NUL; without one, find gives npos and the whole buffer is kept.
  const std::string kept = nv::shell::Buffer_To_Text(notes.substr(0, notes.find('\0')), 1);
  std::string old = kept;
  while (!old.empty() && (old.back() == ' ' || old.back() == '\r' || old.back() == '\n')) old.pop_back();
  // Blanks at the front go, but leading line breaks stay. Notes of nothing but blanks and line
  // breaks are already empty here and take the npos branch.
  const auto a = old.find_first_not_of(' ');
  old = a == std::string::npos ? "" : old.substr(a);
  notes = old + "\r\n" + nv::exchange::import_today() + kNotesImported70 + run.path + "\r\n" +
          msg::kNotesDated + nv::exchange::import_file_date(run.path + ".hdr");
}

void import_unit_names() {
  auto& u = nv::shell::model_values().Unit_Names;
  for (int slot : {8, 4, 0, 9, 2, 14})
    u[std::size_t(slot)] = nv::shell::Buffer_To_Text(Map_Unit_Spelling(u[std::size_t(slot)]));
  // Slots 1 and 15 are copies, so they are set after the loop to get the respelled names.
  u[1] = u[8];
  u[15] = u[2];
}

void copy_support_files(const OldImportRun& run) {
  auto& g = nv::shell::settings_globals();
  const std::string current = g.Current_Model;
  // Without a model name the paths below would be bare extensions in the working directory.
  if (current.empty()) return;
  for (const char* ext : {".prp", ".rdx", ".run", ".tbd"}) {
    std::error_code ec;
    // The new model's own file goes first, even when the old model has none to replace it. The
    // error code keeps a missing file from throwing.
    std::filesystem::remove(current + ext, ec);
    // An empty or missing old file leaves none; the old one is never touched.
    const std::string src = find_file_on_disk(run.path + ext);
    // When the size cannot be read, file_size returns a huge value and not 0, so ec is tested
    // after it.
    if (src.empty() || std::filesystem::file_size(src, ec) == 0 || ec) continue;
    nv::shell::Copy_File_Chunked(src, current + ext, 0);
    g.Dialog_Result = 0;  // a failed copy has shown its message; the import goes on
  }
}

// Gives link record numbers by link ID, for the vertex, customer and valve files, which name their
// link by ID. A model without a link file ends the import here.
IdIndex read_link_index(OldImportRun& run) {
  run.line(kLogLinkIds);
  if (File_Exists(run.path + ".pdt", 0) == 0) throw Failure("link file");
  return read_id_index(run, ".pdt", sizeof(Link70), sizeof(Link70::id));
}

// Stores the vertices before any link exists, so each is filed under its link's record number;
// import_links later asks for them with runs.of(r). A model without a vertex file gives empty runs
// and is no failure.
VertexRuns import_vertices(OldImportRun& run, const IdIndex& index) {
  VertexRuns runs;
  if (File_Exists(run.path + ".vtx", 0) == 0) return runs;
  Records70 f;
  run.line(msg::kLogVertices);
  if (!run.open(f, ".vtx", sizeof(Vertex70))) throw Failure("vertex file");
  run.counter = 0;
  std::string previous;
  int32_t owner = 0, last_owner = 0;
  for (int32_t r = 1; r <= f.count(); ++r) {
    run.count();
    const Vertex70 v = f.get<Vertex70>(r);
    const std::string id = trimmed(v.link);
    // Blank IDs and those without a leading number other than zero belong to no link.
    if (nv::platform::vb_val(id) == 0) continue;
    // Vertices of one link usually follow each other, so the index is searched again just when the
    // ID changes.
    if (id != previous) {
      owner = index.find(id);
      previous = id;
    }
    // An owner of 0 is an ID the index does not know; it is tested first, so the place of such a
    // vertex is not examined.
    if (owner == 0 || !vertex_place_fits(run, "Pipe " + id, v.x, v.y, true, owner)) continue;
    int32_t out = 0;
    nv::exchange::Add_Import_Vertex(out, owner, v.x, v.y, 0, 0, run.new_step);
    if (out == 0) throw Failure("no room for the vertices");
    // The last argument tells whether this vertex continues the run of the one stored before.
    // Owners 5, 5, 0, 5, 7 give false, true, skipped, true, false: a skipped vertex does not break
    // a run, because last_owner changes only with a stored one.
    runs.add(owner, out, owner == last_owner);
    last_owner = owner;
  }
  return runs;
}

// made[r]: the link made of record r (0 when it was left out).
std::vector<int32_t> import_links(OldImportRun& run, int32_t nodes, const VertexRuns& runs,
                                  int32_t& records) {
  Records70 f;
  run.line(msg::kLogPipes);
  if (!run.open(f, ".pdt", sizeof(Link70))) throw Failure("link file");
  run.counter = 0;
  records = f.count();
  const bool att = File_Exists(run.path + ".att", 0) != 0;
  v9_seams().Init_Pipe_Record(0, 0, 0);
  const auto& hg = header_globals();
  const double model_eff = nv::shell::Get_Unit_Factor("EUS", hg.Efficiency_Unit_Name);
  // Records count from 1, so entry 0 stays unused and made[r] needs no shift.
  std::vector<int32_t> made(std::size_t(records) + 1, 0);
  int32_t counter = 0;
  for (int32_t r = 1; r <= records; ++r) {
    run.count();
    const Link70 d = f.get<Link70>(r);
    // The first record names the units for the whole model. This stands before the checks below,
    // so the header gets them even when that link is left out.
    if (r == 1) {
      set_hdr_text(6, Map_Unit_Spelling(trimmed(d.diameter_units)));
      set_hdr_text(7, trimmed(d.efficiency_units));
    }
    // A link naming a node outside the node file cannot be drawn.
    if (!end_nodes_exist(d.from, d.to, nodes)) {
      run.left_out(msg::kLogBadLinkHead, trimmed(d.id), msg::kLogBadLinkTail);
      continue;
    }
    const std::string item = "Pipe " + trimmed(d.id);
    if (!link_within_limits(run, d.from, d.to, r, item)) continue;
    int32_t p = 0, id = r;
    int16_t style = drawing_type(run, d.drawing, item);
    nv::exchange::Add_Import_Pipe(p, counter, id, d.from, d.to, static_cast<float>(finite(d.length)), style,
                                  0, 0, run.new_step, "Pipe " + trimmed(d.id));
    if (p == 0) throw Failure("no room for the links");
    // A negative number refuses this one link and the import goes on, with made[r] still 0; a 0
    // above ends the import.
    if (p < 0) continue;
    made[std::size_t(r)] = p;
    set_link_fields(run, p, d, item);
    SetPdtVal(p, 5, "", nv::lists::Flow_Eq_Code(trimmed(d.equation)));
    SetPdtVal(p, 49, Map_Unit_Spelling(trimmed(d.diameter_units)).c_str(), 0);
    SetPdtVal(p, 92, "", finite(d.diameter_factor));
    std::vector<int32_t> no_number = link_factors_no_number(d);
    // Item 92 was stored through finite(), so a factor that is no number can be recognised only in
    // the raw record.
    if (std::isnan(d.diameter_factor)) no_number.push_back(92);
    run.check_pipe_factors(p, item, no_number);
    check_link_units(run, p, d, item);
    run.unknown_unit("Pipe", item, "Diameter Units", "DUS", trimmed(d.diameter_units), d.diameter_factor > 0);
    check_link_value(run, p, d.length, item);
    SetPdtVal(p, 17, "", defaults_state().Item_Default_Flags[9]);
    // With an attribute file, item 43 holds the record number (record 12 gives "12") and item 58
    // is 1. Without one, item 43 keeps the link's own ID and item 58 is 0.
    SetPdtVal(p, 43, dll(att ? std::to_string(r) : trimmed(d.id)).c_str(), 0);
    SetPdtVal(p, 58, "", att ? 1 : 0);
    if (d.type == 2) {
      const std::string u = trimmed(d.efficiency_units);
      run.unknown_unit("Pipe", item, "Efficiency Units", "EUS", u, false);
      // The value goes from its own unit to the model's by the ratio of the two factors: 0.9 with
      // factors 1 and 0.01 becomes 90. Equal names need no conversion, and a model factor of 0
      // would divide by zero.
      if (u != hg.Efficiency_Unit_Name && model_eff != 0)
        run.put(2, p, 11,
                double(static_cast<float>(double(d.efficiency) * nv::shell::Get_Unit_Factor("EUS", u) /
                                          model_eff)),
                item, "Efficiency");
    }
    UpdatePXY(p, 0, 0, 1);
    // Styles 1 and 2 are arcs shaped by the link's first vertex. import_arc returns the style to
    // keep, which may differ, so item 28 is written after this block.
    if (style == 1 || style == 2) {
      style = import_arc(p, runs.of(r).first, style);
    } else if (style == 4) {
      // Items 106 and 107 bound the link's vertices in the store; without vertices they are left
      // as they are.
      const auto [first, last] = runs.of(r);
      if (first > 0 && last > 0) {
        SetPdtVal(p, 106, "", first);
        SetPdtVal(p, 107, "", last);
      }
    }
    SetPdtVal(p, 28, "", style);
    nv::editor::measure_drawn_length(p, nv::editor::DrawnMeasure::Plan);
    // A length that is no number, or none a pipe can have, is measured
    // along the pipe; points at one place give none: no pipe.
    if (!nv::exchange::Import_Given_Length(p, d.length, std::to_string(r), run.new_step))
      made[std::size_t(r)] = 0;
  }
  // One past the last old record number, counting the links left out as well.
  SetPdtVal(0, 101, "", records + 1);
  // Needs the final state of made, since Import_Given_Length can still set an entry back to 0 at
  // the end of its round.
  runs.drop_unmade(made);
  return made;
}

// False when a table present could not be converted.
bool import_attributes(const OldImportRun& run, int32_t customers) {
  // A missing file leaves this true. A failed table switches its kind off and is logged, and the
  // other table is still tried.
  bool complete = true;
  const std::string& current = nv::shell::settings_globals().Current_Model;
  auto& kinds = nv::data::att_state().kinds;
  if (customers > 0 && File_Exists(run.path + ".tvf", 0) != 0) {
    run.line(kLogCustAtt);
    if (Convert_Cust_Att_4x(run.path, current) == 0) {
      nv::data::Open_Att_DB(0, run.log, 1, current);
    } else {
      kinds[0].settings.File_Type = 0;
      log_att_failure(run, run.path + ".tvf");
      complete = false;
    }
  }
  if (File_Exists(run.path + ".att", 0) != 0) {
    run.line(kLogPipeAtt);
    if (Convert_Pipe_Att_4x(run.path, current) == 0) {
      nv::data::Open_Att_DB(1, run.log, 1, current);
    } else {
      kinds[1].settings.File_Type = 0;
      log_att_failure(run, run.path + ".att");
      complete = false;
    }
  }
  return complete;
}

// The passes depend on this order. Nodes come first because links are checked against their count,
// vertices come before the links that are drawn through them, and customers and valves need both
// the index and made to get from a link ID to the new pipe.
void run_import(OldImportRun& run) {
  auto& g = nv::shell::settings_globals();
  // No attribute kind counts as attached until its table has been converted and opened.
  for (auto& k : nv::data::att_state().kinds) k.settings.File_Type = 0;
  Header70 h;
  if (!header_was_read(Read_Hdr_70(run.path + ".hdr", h), kNotTagged) || !required_files_present(run)) return;
  import_header(h);
  Set_File_Version_Fields(0);
  v9_seams().Check_Property_Tables(1);
  run.line(msg::kLogSupportFiles);
  Convert_Dft_70(run.path);
  Convert_Grf_70(run.path);
  Convert_Img_70(run.path);
  import_notes(run);
  import_unit_names();
  set_length_item();
  copy_support_files(run);
  // The first node names the elevation units.
  const int32_t nodes =
      import_node_pass<Node70>(run, [](const Node70& d) { set_hdr_text(4, trimmed(d.elevation_units)); });
  const IdIndex index = read_link_index(run);
  const VertexRuns runs = import_vertices(run, index);
  int32_t links = 0;
  const std::vector<int32_t> made = import_links(run, nodes, runs, links);
  // The node and link passes have written unit names to header items 4, 6 and 7, so the globals
  // are loaded again after them.
  Load_Header_Globals();
  nv::exchange::Log_Unknown_Header_Units(run.log);
  const int32_t customers =
      import_customer_pass<Cust70>(run, index, made, ".tvf", [](int32_t, const Cust70&) {});
  const bool complete = import_attributes(run, customers);
  // The outcome of the attribute tables travels in complete, not in this shared result.
  g.Dialog_Result = 0;
  import_valve_file<Valve70>(run, ".vdx", index, made);
  nv::editor::Temp_Node() = 0;
  run.line(kLogUserText);
  Convert_Gtx_70(run.path);
  v9_seams().Apply_Fac_Defaults();
  finish_old_import(run, nv::exchange::links_made(made), nodes - run.nodes_left_out, links + nodes, complete);
}

}  // namespace

void Import_Model_70(const std::string& header_path, int16_t log) {
  run_old_import(header_path, log, run_import);
}

namespace {

// The old model at path converted through the dispatcher's reader of the
// given type into a new model named path + "_10", or the name the user
// picks when that one exists; path comes back as the proposed name.
int16_t convert_older_model(std::string& path, int16_t type) {
  // The path without its extension names the source and gives the proposal: "net.hdr" is read as
  // "net" and comes back as "net_10", also when -1 is returned.
  auto& g = nv::shell::settings_globals();
  const std::string old_path = Strip_Extension(path);
  path = old_path + "_10";
  g.Dialog_Result = 0;
  if (File_Exists(path + ".hdr", 0) == 0)
    nv::shell::model_file_calls().New_Model(path + ".hdr", 1);
  else
    nv::shell::model_file_calls().New_Model(path, 0);
  // A cancelled or failed creation shows in any of these three; importing then would write into
  // whatever model is open.
  if (g.Dialog_Result != 0 || g.Current_Model.empty() || nv::shell::startup_globals().Model_Loaded == 0)
    return -1;
  nv::exchange::Import_Dispatch(type, old_path + ".hdr", 0, 0);
  // The new model counts as unsaved. The 0 returned next means that a model was created, not that
  // its import was complete.
  nv::shell::model_io_state().Model_Saved = 0;
  return 0;
}

}  // namespace

int16_t Convert_Model_70(std::string& path) { return convert_older_model(path, 21); }

// Unlike the 7.0 road, the result is dropped here, so a caller learns nothing from the return.
void Convert_Model_80(std::string& path) { convert_older_model(path, 22); }

}  // namespace nv::model::v70
