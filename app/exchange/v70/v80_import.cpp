// Reading a whole release 8.x model into the new, empty open model: the
// header, nodes, the link-ID and customer-ID indexes, vertices of links
// and service lines, links, customers, the UK design attribute tables,
// valves and background layers, by the steps the 7.0 import shares.
// Everything created is one undo step.
#include <cmath>
#include <vector>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "editing/edit_fields.h"
#include "editwin/edit_state.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "exchange/v70/old_import_steps.h"
#include "exchange/v70/ukdm_attributes.h"
#include "exchange/v70/v70_model.h"
#include "exchange/v70/v70_records.h"
#include "exchange/v9_seams.h"
#include "model/header_file.h"
#include "model/model_version.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::model::v70 {
namespace {

namespace msg = nv::exchange::msg;

constexpr const char* kNotTagged82 =
    "The Selected Model Is Not In The Latest Norvanta 8.0 Format - Cannot Continue...";
constexpr const char* kLogLinkIds = "Reading Pipe ID Numbers";
constexpr const char* kLogCustAtt = "Importing Customer Attributes";
constexpr const char* kLogPipeAtt = "Importing Pipe Attributes";
constexpr const char* kLogUserText = "Importing User Text Files";
constexpr const char* kLogAttFailed = "Error - UK Attribute File Not Converted - Not Attached!";

struct Diameter {
  std::string units;
  float factor = 0;
};

Diameter import_header(const Header82& h) {
  for (int n = 0; n < kHeaderItems82; ++n) {
    std::string item = nv::shell::Buffer_To_Text(h[std::size_t(n)]);
    if (n == 4 || n == 6 || n == 12 || n == 25 || n == 46 || n == 61) item = Map_Unit_Spelling(item);
    set_hdr_text(int16_t(n), item);
  }
  if (nv::platform::vb_val(h[23]) == 0) set_hdr_text(23, "-1");
  set_hdr_text(15, "0");
  set_hdr_text(42, "1");
  set_hdr_text(49, "0");
  set_hdr_text(50, "0");
  set_hdr_text(51, "2.5");
  set_hdr_text(52, ".15");
  const char* tables[] = {"compressor", "ukdm_fitting", "ukdm_pipe", "regulator", "valve", "well"};
  for (int16_t i = 0; i < 6; ++i) set_hdr_text(int16_t(63 + i), tables[i]);
  set_hdr_text(95, "3");
  header_globals().Patm_Method = 3;
  set_hdr_text(98, nv::shell::Buffer_To_Text(h[43]));
  set_hdr_text(99, nv::shell::Buffer_To_Text(h[44]));
  set_hdr_text(100, nv::shell::Buffer_To_Text(h[45]));
  set_hdr_text(103, "pipe_size_group_ukdm");
  set_hdr_text(104, "0");
  // The velocity factor is of the unit the model now names in item 46.
  double velocity = nv::shell::Get_Unit_Factor(
      "VELUS", nv::shell::Buffer_To_Text(Map_Unit_Spelling(nv::shell::Buffer_To_Text(h[46]))));
  if (velocity == 0) velocity = 1;
  set_hdr_text(110, nv::shell::Num_To_Dll_Text(49.215 / velocity));
  double length = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]);
  if (length == 0) length = 1;
  set_hdr_text(111, nv::shell::Num_To_Dll_Text(206.703 / length));
  for (int16_t i = 120; i <= 125; ++i) set_hdr_text(i, "1");
  for (int16_t i = 130; i <= 133; ++i) set_hdr_text(i, "0");
  Diameter d;
  d.units = nv::shell::Buffer_To_Text(Map_Unit_Spelling(nv::shell::Buffer_To_Text(h[6])));
  d.factor = static_cast<float>(nv::shell::Get_Unit_Factor("DUS", d.units));
  d.units = nv::shell::Buffer_To_Text(Map_Unit_Spelling(d.units));
  return d;
}

// The runs of link vertices and of service-line vertices.
struct Runs {
  VertexRuns links, customers;
};

Runs import_vertices(OldImportRun& run, const IdIndex& links, const IdIndex& customers) {
  Runs runs;
  if (File_Exists(run.path + ".vtx", 0) == 0) return runs;
  Records70 f;
  run.line(msg::kLogVertices);
  if (!run.open(f, ".vtx", sizeof(Vertex82))) throw Failure("vertex file");
  run.counter = 0;
  int32_t last_owner = 0;
  bool last_of_links = false;
  for (int32_t r = 1; r <= f.count(); ++r) {
    run.count();
    const Vertex82 v = f.get<Vertex82>(r);
    const std::string id = trimmed(v.owner);
    if (nv::platform::vb_val(id) == 0) continue;
    const bool of_links = v.kind == 0 || v.kind == 2;
    int32_t owner = 0;
    if (of_links)
      owner = links.find(id);
    else if (v.kind == 1 || v.kind == 3)
      owner = customers.find(id);
    if (owner == 0 ||
        !vertex_place_fits(run, (of_links ? "Pipe " : "Customer ") + id, v.x, v.y, of_links, owner))
      continue;
    int32_t out = 0;
    nv::exchange::Add_Import_Vertex(out, owner, v.x, v.y, 0, v.kind, run.new_step);
    if (out == 0) throw Failure("no room for the vertices");
    (of_links ? runs.links : runs.customers)
        .add(owner, out, owner == last_owner && of_links == last_of_links);
    last_owner = owner;
    last_of_links = of_links;
  }
  return runs;
}

// made[r]: the link made of record r (0 when it was left out).
std::vector<int32_t> import_links(OldImportRun& run, int32_t nodes, const Diameter& diameter,
                                  const VertexRuns& runs, int32_t& records) {
  Records70 f;
  run.line(msg::kLogPipes);
  if (!run.open(f, ".pdt", sizeof(Link82))) throw Failure("link file");
  run.counter = 0;
  records = f.count();
  const bool pt1 = File_Exists(run.path + ".pt1", 0) != 0;
  v9_seams().Init_Pipe_Record(0, 0, 0);
  std::vector<int32_t> made(std::size_t(records) + 1, 0);
  int32_t counter = 0;
  for (int32_t r = 1; r <= records; ++r) {
    run.count();
    const Link82 d = f.get<Link82>(r);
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
    if (p < 0) continue;
    made[std::size_t(r)] = p;
    SetPdtVal(p, 127, "", d.color);  // before the store recomputes the display colour
    set_link_fields(run, p, d, item);
    SetPdtVal(p, 5, "", d.equation);
    // A facility type is a row of the facility table: a negative one no
    // row holds names none, and the link keeps the default type.
    if (d.facility_type >= 0 || FindFacRnoIdx(d.facility_type) > 0)
      SetPdtVal(p, 17, "", d.facility_type);
    else
      run.refused("Pipe", item, "Facility Type", value_outcome(d.facility_type, msg::kLogDefaultKept));
    SetPdtVal(p, 49, dll(diameter.units).c_str(), 0);
    SetPdtVal(p, 92, "", diameter.factor);
    run.check_pipe_factors(p, item, link_factors_no_number(d));
    check_link_units(run, p, d, item);
    check_link_value(run, p, d.length, item);
    SetPdtVal(p, 43, dll(pt1 ? std::to_string(r) : trimmed(d.id)).c_str(), 0);
    // Linked to a table only when there is one to link to.
    SetPdtVal(p, 58, "", pt1 ? 1 : 0);
    UpdatePXY(p, 0, 0, 1);
    if (style == 1 || style == 2) {
      style = import_arc(p, runs.of(r).first, style);
    } else if (style == 4) {
      const auto [first, last] = runs.of(r);
      if (first > 0 && last > 0) {
        SetPdtVal(p, 106, "", first);
        SetPdtVal(p, 107, "", last);
      } else {
        style = 0;
      }
    }
    SetPdtVal(p, 28, "", style);
    nv::editor::measure_drawn_length(p, nv::editor::DrawnMeasure::Plan);
    // A length that is no number, or none a pipe can have, is measured
    // along the pipe; points at one place give none: no pipe.
    if (!nv::exchange::Import_Given_Length(p, d.length, std::to_string(r), run.new_step))
      made[std::size_t(r)] = 0;
  }
  SetPdtVal(0, 101, "", records + 1);
  runs.drop_unmade(made);
  return made;
}

// A polyline service line keeps its own run of vertices.
void import_service_line(int32_t c, const Cust82& d, const VertexRuns& runs) {
  int16_t service = d.service_type;
  if (service == 4) {
    const auto [first, last] = runs.of(c);
    if (first > 0 && last > 0) {
      SetCdtVal(c, 451, "", first);
      SetCdtVal(c, 452, "", last);
    } else {
      service = 0;
    }
  }
  SetCdtVal(c, 418, "", service);
}

void reset_kind(int16_t kind) {
  auto& s = nv::data::att_state().kinds[std::size_t(kind)].settings;
  s.File_Type = 0;
  s.Attached = 0;
}

// False when a table present could not be converted.
bool import_attributes(const OldImportRun& run, int32_t customers) {
  const std::string& current = nv::shell::settings_globals().Current_Model;
  bool customer_table = false, link_table = false, complete = true;
  if (customers > 0 && File_Exists(run.path + ".ct1", 0) != 0) {
    run.line(kLogCustAtt);
    customer_table = Convert_Cust_Att_UKDM(run.path, current) == 0;
    if (customer_table) {
      nv::data::Open_Att_DB(0, run.log, 1, current);
    } else {
      run.error(kLogAttFailed);
      log_att_failure(run, run.path + ".ct1");
      complete = false;
    }
  }
  if (!customer_table) reset_kind(0);
  if (File_Exists(run.path + ".pt1", 0) != 0) {
    run.line(kLogPipeAtt);
    link_table = Convert_Pipe_Att_UKDM(run.path, current) == 0;
    if (link_table) {
      nv::data::Open_Att_DB(1, run.log, 1, current);
    } else {
      run.error(kLogAttFailed);
      log_att_failure(run, run.path + ".pt1");
      complete = false;
    }
  }
  if (!link_table) reset_kind(1);
  return complete;
}

void run_import(OldImportRun& run) {
  auto& g = nv::shell::settings_globals();
  Header82 h;
  if (!header_was_read(Read_Hdr_82(run.path + ".hdr", h), kNotTagged82) || !required_files_present(run))
    return;
  for (auto& k : nv::data::att_state().kinds) k.settings.File_Type = 0;
  const Diameter diameter = import_header(h);
  Set_File_Version_Fields(0);
  v9_seams().Check_Property_Tables(1);
  const int32_t nodes = import_node_pass<Node82>(run, [](const Node82&) {});
  run.line(kLogLinkIds);
  const IdIndex links = read_id_index(run, ".pdt", sizeof(Link82), sizeof(Link82::id));
  const IdIndex customers = read_id_index(run, ".cdt", sizeof(Cust82), sizeof(Cust82::id));
  const Runs runs = import_vertices(run, links, customers);
  int32_t records = 0;
  const std::vector<int32_t> made = import_links(run, nodes, diameter, runs.links, records);
  Load_Header_Globals();
  nv::exchange::Log_Unknown_Header_Units(run.log);
  // The main by the old ID text through the link index, so that links
  // numbered for their attribute table are still found.
  const int32_t customer_count = import_customer_pass<Cust82>(
      run, links, made, ".ct1",
      [&runs](int32_t c, const Cust82& d) { import_service_line(c, d, runs.customers); });
  const bool complete = import_attributes(run, customer_count);
  // A conversion's cancel or failure ends as the import's failure, below.
  g.Dialog_Result = 0;
  import_valve_file<Valve82>(run, ".vdt", links, made);
  nv::editor::Temp_Node() = 0;
  run.line(kLogUserText);
  finish_old_import(run, nv::exchange::links_made(made), nodes - run.nodes_left_out, records + nodes,
                    complete);
}

}  // namespace

void Import_Model_80(const std::string& header_path, int16_t log) {
  run_old_import(header_path, log, run_import);
}

}  // namespace nv::model::v70
