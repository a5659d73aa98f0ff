/*
 * Runs editor commands that mostly gather a choice from the user and pass the work on to another
 * window, an editor method or the exporter. Handlers are entered by name in a map, and the
 * editor's method call carries any argument. Choices travel through shared state: a modal form
 * leaves its answer in Dialog_Result, where 0 means go ahead, and request fields such as the CSV
 * table kind are filled before the window opens. The node flow balance and the node load copy do
 * their own work, looping over node numbers from 1 to the node count.
 */
#include "shell/editor_window_commands.h"

#include <cmath>

#include "analysis/analysis_seams.h"
#include "base/menu_seams.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/edit_fields.h"
#include "editwin/editor_state.h"
#include "editwin/store_counts.h"
#include "exchange/exchange_dispatch.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "shell/About.h"
#include "store/nv10gdi.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"

namespace nv::shell {
namespace {

using nv::editor::call_method;
using nv::editor::nd;
using nv::editor::pd;

int16_t design_method() { return model_values().Design_Method; }

// A modal window of another part, with the wheel hook kept idle; a window
// that is not there answers as cancelled.
void show_modal(const std::string& form) {
  int16_t& shown = nv::editor::wait_state().Modal_Dialog_Shown;
  // Set before the form is shown, so only a form that stores 0 itself lets the caller go on; an
  // answer left by an earlier dialog can't be mistaken for this one's.
  settings_globals().Dialog_Result = -1;
  shown = 1;
  show_form(form, true);
  shown = 0;
}

// A CSV file chosen from the model folder; empty when cancelled.
std::string choose_csv(const std::string& caption) {
  // The path goes in as a folder and pattern and comes back as the chosen file. The answer is kept
  // in a local result, so the shared Dialog_Result isn't what decides here.
  std::string path = settings_globals().Model_Folder + "*.csv";
  int16_t result = 0;
  Choose_File(path, caption, 1, result, kFileChooser);
  return result == 0 ? path : std::string();
}

void open_csv(const std::string& file, int16_t kind, const std::string& caption) {
  // An existing file is only viewed, whatever the last opener asked.
  nv::tables::csv_table_request().Open_Mode = nv::tables::kOpenPlain;
  // The opener is given only the file and the caption, so the kind has to be in the shared request
  // before the call below.
  nv::tables::csv_table_request().Table_Kind = kind;
  nv::tables::Open_CSV_Table(file, caption);
}

}  // namespace

EditorWindowCommandState& editor_window_command_state() {
  static EditorWindowCommandState s;
  return s;
}

void CMD_List_Ver_No() {
  nv::platform::msg_box(Make_Version_Info_Text(0), "Norvanta Versions...", NV_MB_INFORMATION);
}

void CMD_ViewCSV() {
  const std::string path = choose_csv("CSV Filename To Open...");
  if (path.empty()) return;
  open_csv(path, nv::tables::kTextTable, path + "...");
}

void CMD_ViewCustCSV() {
  const std::string path = choose_csv("CSV File Name To Open...");
  if (path.empty()) return;
  // show_form takes no file argument; the viewer finds the name here, so it must be stored first.
  editor_window_command_state().Cust_CSV_File = path;
  show_form("ViewCustCSV", false);
}

// Option 0 leaves the choice to the design method: 100 or 102 turns it into 1, and the caller sees
// that change through the reference. With another method it stays 0 and nothing is done, as with
// any value besides 1 and 3.
void CMD_Create_Bom(int16_t& option) {
  if (option == 0 && (design_method() == 100 || design_method() == 102)) option = 1;
  if (option == 1) {
    menu_seams().Create_DM_BOM();
    nv::editor::command_state().Front_Window_Request = 105;
  } else if (option == 3) {
    show_modal("SetBOM");
    if (settings_globals().Dialog_Result == 0)
      call_method("Create_BOM", {}, settings_globals().Current_Model);
  }
}

void CMD_ViewBOM() {
  const std::string file = settings_globals().Current_Model + ".bom.csv";
  // The question is put only when a list already exists. No opens the old file as it stands; Yes,
  // or no file at all, goes on to build a new one.
  if (nv::model::File_Exists(file) != 0 &&
      nv::platform::msg_box("The Model May Have Changed Since The Current Bill Of Materials Was Generated - "
                            "Regenerate It Now...",
                            "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_NO) {
    open_csv(file, nv::tables::kBillOfMaterials, "Bill Of Materials...");
    return;
  }
  // Option 3 goes straight to the settings dialog, past the design method test that applies to 0.
  // It needs a variable because the parameter is a reference.
  int16_t option = 3;
  CMD_Create_Bom(option);
}

void CMD_ViewQSUM() {
  const std::string file = settings_globals().Current_Model + ".lsm.csv";
  if (nv::model::File_Exists(file) != 0 &&
      nv::platform::msg_box(
          "The Model May Have Changed Since The Current Load Summary Was Generated - Regenerate It Now...",
          "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_NO) {
    open_csv(file, nv::tables::kLoadSummary, "Load Summary...");
    return;
  }
  // Regenerating is what Create Load Summary does.
  call_method("Write_Load_Summary", {}, settings_globals().Current_Model);
}

void CMD_DXF_Out(int16_t option) {
  const std::string model = settings_globals().Current_Model;
  {
    // The inner block ends the writer's life before the export begins. The export goes ahead even
    // when this file could not be opened.
    nv::platform::VbTextWriter out;
    if (nv::model::Side_File_Opened(out, settings_globals().Settings_Folder + "nvsource.ini")) {
      out.print_line(model + ".hdr");
      nv::model::Side_File_Closed(out);
    }
  }
  std::string target;
  std::string proposal = model + ".dxf";
  // Repeats until the target can be written or the user cancels. The extension is forced before
  // the read-only test, so the name tested is the one exported to: choosing job.txt tests and
  // writes job.dxf. A refused name is offered again as the starting point.
  for (;;) {
    std::string path = proposal;
    int16_t result = 0;
    Choose_File(path, "DXF File To Export To...", 2, result, kFileChooser);
    if (result != 0) return;
    target = nv::model::Strip_Extension(path) + ".dxf";
    if (nv::model::File_Exists(target, 1) != 2) break;
    nv::platform::msg_box("The Selected Target File Is Read-Only - Select Another Name...",
                          "Norvanta Error...", NV_MB_CRITICAL);
    proposal = target;
  }
  std::string projection = "-1";
  nv::exchange::Export_Dispatch(1, target, 0, option, projection);
  // A failed, cancelled or empty export has said so itself.
  if (settings_globals().Dialog_Result == 0 && !nv::exchange::exchange_state().Export_Empty)
    nv::platform::msg_box("Export Complete...", "Norvanta Message...", NV_MB_OK);
}

void CMD_Load_Sim() {
  show_modal("SetLoadSim");
  if (settings_globals().Dialog_Result == 0) call_method("Run_Load_Sim");
}

void CMD_Update_From_Model() { call_method("Update_Sizes_From_Model"); }

void CMD_CALC_DF() { nv::analysis::analysis_seams().Show_CalcDF(); }

// The fields are the node, the signed error and its size without sign: node 12 with an error of
// -0.5 gives 12, -0.5 and 0.5.
std::string node_error_line(int32_t node, double error) {
  using nv::platform::print_form;
  return print_form(node) + " ," + print_form(error) + " ," + print_form(std::fabs(error)) + " ";
}

void CMD_Node_Errors() {
  const std::string path = settings_globals().Current_Model + ".ner.csv";
  const double df = nv::model::header_globals().Design_Factor;
  // The list carries record values: one past its field's range is said, not
  // written as another number.
  if (Records_Past_Range_Refused(" - The Node Error File Was Not Written:")) return;
  // Opened only after the range check, so a refused run leaves an earlier file untouched.
  nv::platform::VbTextWriter out;
  if (!out.open_replace(path)) {
    nv::platform::msg_box("Unable To Open File...", "Norvanta Error...", NV_MB_CRITICAL);
    return;
  }
  double total = 0;
  const int32_t nodes = nv::editor::node_count();
  for (int32_t k = 1; k <= nodes; ++k) {
    if (GetNdtChanged(k) == -1 || nd(k, 360) != 0) continue;
    const std::vector<int32_t> links = [&] {
      // PipeConnects fills the list from index 1. Slot 0 is skipped in the copy: with n = 3,
      // entries 1 to 3 are taken.
      int32_t list[8] = {};
      const int32_t n = PipeConnects(k, list, nullptr, nullptr, nullptr);
      return std::vector<int32_t>(list + 1, list + 1 + n);
    }();
    // A node with no links gets no line and adds nothing to the total.
    if (links.empty()) continue;
    double b = 0;
    for (int32_t p : links) {
      if (GetPdtChanged(p) < 0 || pd(p, 6) != 0) continue;
      const double q = pd(p, 98);
      // Flow counts as negative at the node named in the pipe's field 81 and positive at its other
      // end. A flow of 5 gives -5 at one and +5 at the other, so it cancels in the total when both
      // nodes are listed.
      b += int32_t(pd(p, 81)) == k ? -q : q;
    }
    // The node's own loads carry the opposite sign to inflow, so a balanced node sums to 0: inflow
    // 8 against a load of -8. The design factor scales each of the two loads only under its own
    // flag test; with a factor of 0.8, a load of -10 counts as -8. Field 341 is added unscaled.
    double q = nd(k, 365);
    if (nd(k, 306) == 0 && nd(k, 307) != 0) q *= df;
    double x = nd(k, 310);
    if (nd(k, 311) != 0) x *= df;
    // The fixed customer loads are part of the node's demand as well.
    const double e = b + q + x + nd(k, 341);
    // Signed errors are summed, so +3 at one node and -3 at another leave a total of 0; the third
    // column still shows the size of each.
    total += e;
    out.print_line(node_error_line(k, e));
  }
  out.print_line(nv::platform::print_form(total) + " ");
  // A failed close ends the command before the total is shown and leaves Last_Cmd as it was.
  if (!out.close()) {
    nv::platform::msg_box("Unable To Open File...", "Norvanta Error...", NV_MB_CRITICAL);
    return;
  }
  nv::platform::msg_box(nv::platform::print_form(total), "", NV_MB_OK);
  nv::editor::command_state().Last_Cmd = 0;
}

// The older SQL update form works on a linked attribute table only, as the
// attribute menus' SQL statement dialog does.
void CMD_SQL_Update(int16_t kind) {
  const AttLink link = menu_seams().Att_Link(kind);
  if (link.file_type == 0 || link.file_name.empty() || link.attached == 0 || link.database_open == 0) {
    nv::platform::msg_box(kind == kAttCustomers ? "No Attribute Table Is Linked To The Customers..."
                                                : "No Attribute Table Is Linked To The Pipes...",
                          "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
    return;
  }
  // The form is opened by name alone, so the kind must be in the menu state before it is shown.
  menu_state().Att_Kind = kind;
  show_modal("SQL_Update");
}

void CMD_DEV() {
  using namespace nv::data;
  const int32_t nodes = nv::editor::node_count();
  // Cleared first so that the refusals reported after the loop belong to this run only.
  att_write_tally() = {};
  for (int32_t k = 1; k <= nodes; ++k) {
    const double load = nd(k, 305);
    // The cast to a whole number matters for the lookup: 1204 becomes "1204", where the double
    // itself would become "1204.000000". A node whose key finds no record is passed over.
    const std::string id = std::to_string(int32_t(nd(k, 377)));
    if (Find_Att_Record(kAttNode, id, 1))
      Update_Att_Value(kAttNode, "", "TCL", -1, invariant_number_text(load));
  }
  if (!Say_Att_Refusals("Node Loads Written")) nv::platform::msg_box("done", "", NV_MB_OK);
  // The router returns at once after this command: it clears its state here.
  nv::editor::Cmd_Active() = 0;
  nv::editor::command_state().Running_Cmd = 0;
}

void bind_editor_window_methods(std::map<std::string, std::function<void(nv::editor::MethodCall&)>>& m) {
  using nv::editor::MethodCall;
  // Handlers capture this helper by copy because they stay in the map after this function returns.
  // A call without arguments gets the fallback, which is 0 for each command below.
  auto arg = [](MethodCall& c, int16_t fallback) { return c.args.empty() ? fallback : int16_t(c.args[0]); };
  m["CMD_List_Ver_No"] = [](MethodCall&) { CMD_List_Ver_No(); };
  m["CMD_ViewCSV"] = [](MethodCall&) { CMD_ViewCSV(); };
  m["CMD_ViewCustCSV"] = [](MethodCall&) { CMD_ViewCustCSV(); };
  m["CMD_Create_Bom"] = [arg](MethodCall& c) {
    // A local copy receives the change from 0 to 1, so the method's caller doesn't see it.
    int16_t option = arg(c, 0);
    CMD_Create_Bom(option);
  };
  m["CMD_ViewBOM"] = [](MethodCall&) { CMD_ViewBOM(); };
  m["CMD_ViewQSUM"] = [](MethodCall&) { CMD_ViewQSUM(); };
  m["CMD_DXF_Out"] = [arg](MethodCall& c) { CMD_DXF_Out(arg(c, 0)); };
  m["CMD_Load_Sim"] = [](MethodCall&) { CMD_Load_Sim(); };
  m["CMD_Update_From_Model"] = [](MethodCall&) { CMD_Update_From_Model(); };
  m["CMD_CALC_DF"] = [](MethodCall&) { CMD_CALC_DF(); };
  m["CMD_Node_Errors"] = [](MethodCall&) { CMD_Node_Errors(); };
  m["CMD_DEV"] = [](MethodCall&) { CMD_DEV(); };
  m["CMD_Diversity_Specs"] = [](MethodCall&) { show_modal("SetDiversityImp"); };
  m["CMD_SQL_Update"] = [arg](MethodCall& c) { CMD_SQL_Update(arg(c, 0)); };
}

}  // namespace nv::shell
