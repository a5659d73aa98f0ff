// The trace commands on a small solved network: traces from a node, a pipe
// and a customer with the store's own trace, the flow rule of a pipe start,
// the results file byte for byte (section order, numbering, the skipped 0
// lines, items without attribute records), Quick Trace, the trace update
// of pipe, customer and node fields with its No and Cancel, and the route
// profile that always puts the user's traceup.ini back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QMainWindow>
#include <QStatusBar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "editor/attached_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editor/selection/query_lists.h"
#include "editor/trace_commands.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

std::string read_all(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TraceTest : public EditTest {
 protected:
  fs::path dir;
  std::string settings, results;
  std::map<int16_t, std::deque<int32_t>> panel;  // the items the data panel hands the picks
  std::vector<std::string> calls;
  std::vector<std::vector<int32_t>> update_sets;
  std::vector<std::string> forms;
  int trace_dialogs = 0;
  std::deque<int16_t> dialog_kinds;
  std::function<void(const std::string&, bool)> kept_show_form;
  int32_t route_colour = 0;

  void SetUp() override {
    EditTest::SetUp();
    dir = fs::temp_directory_path() / ("nv_trace_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    settings = dir.string() + "/";
    results = (dir / "res").string();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = settings;
    g.Current_Model = (dir / "net").string();
    SetGlobalGDI(settings.c_str(), settings.c_str());
    nv::platform::fix_clock({2026, 12, 19, 9, 5, 7});
    nv::shell::text_conversion_state().short_date_source = [](int y, int m, int d) {
      return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
    };
    // Node 1 feeds 2; 2 feeds 3 and 4; 3 feeds 5. Pipes 1 1-2, 2 2-3,
    // 3 2-4, 4 3-5, flows 10, 6, 4, 6. Customers 1 and 2 on pipe 2, 3 on
    // pipe 4, 4 on none.
    make_model({{0, 0}, {100, 0}, {200, 0}, {200, 100}, {300, 0}}, {{1, 2}, {2, 3}, {2, 4}, {3, 5}}, 4);
    const double flows[] = {0, 10, 6, 4, 6};
    for (int32_t p = 1; p <= 4; ++p) {
      set_pd(p, 12, flows[p]);
      GetPdtAddress()[p].FlowUnitsFactor = 1;
      set_pd(p, 32, 1);
      GetPXYAddress()[p].Active = 1;
      set_pd_text(p, 43, "L" + std::to_string(p));
    }
    const int32_t mains[] = {0, 2, 2, 4, 0};
    for (int32_t c = 1; c <= 4; ++c) {
      set_cd(c, 433, mains[c]);
      set_cd(c, 421, 1);
      set_cd_text(c, 422, "C" + std::to_string(c));
    }
    set_pd(2, 22, 2), set_pd(4, 22, 1);
    set_pictures(600, 400);
    set_view(0, -50, 150, 350, -50);
    editor_seams().Get_Panel_Item = [this](int16_t kind) -> int32_t {
      auto& q = panel[kind];
      if (q.empty()) return 0;
      const int32_t r = q.front();
      q.pop_front();
      return r;
    };
    editor_seams().SetTrace = editor_seams().SetTraceUp = [this]() -> int16_t {
      ++trace_dialogs;
      if (dialog_kinds.empty()) return -1;
      const int16_t k = dialog_kinds.front();
      dialog_kinds.pop_front();
      return k;
    };
    editor_seams().on_call = [this](const MethodCall& c) {
      if (c.name.rfind("Grd_", 0) != 0 && c.name.rfind("Hilit_", 0) != 0) calls.push_back(c.name);
    };
    editor_seams().methods["Apply_Field_Update"] = [this](MethodCall& c) {
      update_sets.push_back(pick_state().Selection_Set);
      calls.push_back("Apply(" + std::to_string(int(c.args[0])) + "," + c.text + "," +
                      std::to_string(int(c.args[2])) + ")");
    };
    kept_show_form = nv::shell::menu_seams().Show_Form;
    nv::shell::menu_seams().Show_Form = [this](const std::string& f, bool) {
      forms.push_back(f);
      if (f == "ViewProfile") route_colour = GetColorPXY(1);
      if (f == "SetProfile") {
        nv::shell::settings_globals().Dialog_Result =
            dialog_kinds.empty() ? int16_t(-1) : dialog_kinds.front();
        if (!dialog_kinds.empty()) dialog_kinds.pop_front();
      }
    };
    trace_state() = TraceState{};
  }
  void TearDown() override {
    nv::platform::unfix_clock();
    nv::shell::reset_text_conversion_state();
    // The windows start-up registered stay for later tests.
    nv::shell::menu_seams().Show_Form = kept_show_form;
    nv::shell::reset_menu_state();
    fs::remove_all(dir);
    EditTest::TearDown();
  }
  // nvtrace.ini in the dialog's layout: the report list's five entries in
  // list order (customers, pipes, regulators, summary, valves).
  void write_nvtrace(int32_t style, int32_t kind, int32_t results_on, std::array<int32_t, 5> entries,
                     int32_t colour = 255) {
    std::ofstream f(settings + "nvtrace.ini", std::ios::binary);
    f << style << "\r\n"
      << colour << "\r\n"
      << results_on << "\r\n"
      << results << "\r\n"
      << kind << "\r\n"
      << 1 << "\r\n"
      << 0 << "\r\n"
      << 5 << "\r\n";
    for (int32_t e : entries) f << e << "\r\n";
    f << 0 << "\r\n";
  }
  void write_traceup(int32_t style, int32_t kind, int32_t highlight, int32_t field, const std::string& value,
                     int32_t code) {
    std::ofstream f(settings + "traceup.ini", std::ios::binary);
    f << style << "\r\n"
      << 255 << "\r\n"
      << kind << "\r\n"
      << highlight << "\r\n"
      << field << "\r\n"
      << value << "\r\n"
      << ""
      << "\r\n"
      << code << "\r\n"
      << 0 << "\r\n";
  }
  static std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
  }
  std::vector<std::string> heading() const {
    return {"Trace Results For " + nv::shell::settings_globals().Current_Model + "...", "",
            "Trace Performed: 12/19/2026 At 09:05:07"};
  }
  static int32_t pid(int32_t p) { return pdi(p, 1); }
  static int32_t cid(int32_t c) { return cdi(c, 401); }
};

TEST_F(TraceTest, ANodeTraceColoursItsRouteAndWritesEverySectionInOrder) {
  write_nvtrace(1, 8, 1, {2, 1, 5, 4, 3});
  dialog_kinds = {8};
  panel[2] = {1};
  QMainWindow main;
  nv::shell::main_window_hooks().Main_Window = [&main] { return static_cast<QWidget*>(&main); };
  CMD_TRACE(0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(GetColorPXY(p), 255) << p;
  // What was found is said in the status bar.
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(),
            "Trace Complete - 4 Links Traced From Node - 1");
  nv::shell::reset_main_window_hooks();
  std::vector<std::string> want = heading();
  const auto item = [](int32_t n, int32_t id, const std::string& link) {
    return std::to_string(n) + " ID = " + std::to_string(id) + ", Link ID Number = " + link + ", Address = ";
  };
  for (const std::string& l : {std::string("Trace Style: Downstream"),
                               std::string("Trace Was Started At: Node - 1"),
                               std::string(),
                               std::string("Trace Summary..."),
                               std::string(),
                               std::string("Pipes Found: 4"),
                               std::string("Customers Found: 3"),
                               std::string("Control Devices Found: 0"),
                               std::string("Turned 'Off' Elements: 0"),
                               std::string(),
                               std::string("Valves And Control Devices Found Along Trace Route..."),
                               std::string(),
                               std::string(),
                               std::string("Pipes Found Along Trace Route..."),
                               std::string(),
                               item(1, pid(1), "L1"),
                               item(2, pid(2), "L2"),
                               item(3, pid(3), "L3"),
                               item(4, pid(4), "L4"),
                               std::string(),
                               std::string("Customers Found Along Trace Route..."),
                               std::string(),
                               item(1, cid(1), "C1"),
                               item(2, cid(2), "C2"),
                               item(3, cid(3), "C3"),
                               std::string(),
                               std::string("Regulators Found Feeding Into The Trace Route..."),
                               std::string()})
    want.push_back(l);
  EXPECT_EQ(read_all(results + ".trc"), crlf(want));
  // The customer section file's separating 0 lines took no number.
  EXPECT_EQ(read_all(settings + "trace.cst"), "1\n2\n0\n3\n0\n");
  EXPECT_EQ(nv::shell::menu_state().Report_View_File, results + ".trc");
  EXPECT_EQ(nv::shell::menu_state().Report_View_Caption, "Trace Results - " + results + ".trc...");
  EXPECT_EQ(forms, std::vector<std::string>{"ViewOtherPict"});
}

TEST_F(TraceTest, ChosenSectionsOnlyAndItemsWithoutAttributeRecords) {
  // Summary and pipes only; pipe and customer tables of a linked kind that
  // hold no record for the items.
  nv::data::att_state().kinds[nv::data::kAttPipe].settings.File_Type = 6;
  write_nvtrace(0, 9, 1, {0, 1, 0, 4, 0});
  dialog_kinds = {9};
  panel[3] = {3};
  CMD_TRACE(0);
  // Upstream from pipe 3 (2 to 4, flow +): its from node, then pipe 1.
  std::vector<std::string> want = heading();
  for (const std::string& l :
       {std::string("Trace Style: Upstream"), std::string("Trace Was Started At: Pipe - 2 to 4"),
        std::string(), std::string("Trace Summary..."), std::string(), std::string("Pipes Found: 2"),
        std::string("Customers Found: 0"), std::string("Control Devices Found: 0"),
        std::string("Turned 'Off' Elements: 0"), std::string(),
        std::string("Pipes Found Along Trace Route..."), std::string(), "1 ID = " + std::to_string(pid(3)),
        "2 ID = " + std::to_string(pid(1))})
    want.push_back(l);
  EXPECT_EQ(read_all(results + ".trc"), crlf(want));
  // A customer without its record keeps its link ID.
  nv::data::att_state().kinds[nv::data::kAttCust].settings.File_Type = 7;
  write_nvtrace(1, 9, 1, {2, 0, 0, 0, 0});
  dialog_kinds = {9};
  panel[3] = {2};
  CMD_TRACE(0);
  std::vector<std::string> cust = heading();
  for (const std::string& l :
       {std::string("Trace Style: Downstream"), std::string("Trace Was Started At: Pipe - 2 to 3"),
        std::string(), std::string("Customers Found Along Trace Route..."), std::string(),
        "1 ID = " + std::to_string(cid(1)) + ", Link ID Number = C1",
        "2 ID = " + std::to_string(cid(2)) + ", Link ID Number = C2",
        "3 ID = " + std::to_string(cid(3)) + ", Link ID Number = C3"})
    cust.push_back(l);
  EXPECT_EQ(read_all(results + ".trc"), crlf(cust));
}

TEST_F(TraceTest, ItemsFoundInTheAttributeTableCarryTheirAddress) {
  // Customers 1 and 2 have rows (2 with an empty address); 3 has none.
  auto table = std::make_shared<nv::dbtable::Table>();
  table->name = "c";
  table->set_fields({{"LINK_ID", nv::dbtable::kTypeText, 40}, {"ADDR", nv::dbtable::kTypeText, 40}});
  table->add_row({"C1", "12 Mill Lane"});
  table->add_row({"C2", ""});
  auto& k = nv::data::att_state().kinds[nv::data::kAttCust];
  k.settings.File_Type = nv::data::kAttLinked;
  k.settings.Attached = 1;
  k.settings.Key_Field = "LINK_ID";
  k.settings.Desc_Field = "ADDR";
  k.settings.Field_Count = 2;
  k.Field_Defs = {{}, {"LINK_ID", 10, 40, "Link ID Number", 0, "", 0}, {"ADDR", 10, 40, "Address", 1, "", 1}};
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  set_cd(1, 403, 1);
  write_nvtrace(1, 10, 1, {2, 0, 0, 0, 0});
  dialog_kinds = {10};
  panel[4] = {1};
  CMD_TRACE(0);
  std::vector<std::string> want = heading();
  for (const std::string& l :
       {std::string("Trace Style: Downstream"),
        std::string("Trace Was Started At: Customer - Address: 12 Mill Lane"), std::string(),
        std::string("Customers Found Along Trace Route..."), std::string(),
        "1 ID = " + std::to_string(cid(1)) + ", Link ID Number = C1, Address = 12 Mill Lane",
        "2 ID = " + std::to_string(cid(2)) + ", Link ID Number = C2, Address = ",
        "3 ID = " + std::to_string(cid(3)) + ", Link ID Number = C3"})
    want.push_back(l);
  EXPECT_EQ(read_all(results + ".trc"), crlf(want));
  // A found record with an empty address names the customer by its ID.
  dialog_kinds = {10};
  panel[4] = {2};
  CMD_TRACE(0);
  EXPECT_NE(read_all(results + ".trc")
                .find("Trace Was Started At: Customer - ID: " + std::to_string(cid(2)) + "\r\n"),
            std::string::npos);
}

TEST_F(TraceTest, AStartPipeFollowsTheFlowRule) {
  struct Case {
    double flow;
    int32_t style, node;
  } cases[] = {{5, 0, 2},  {0, 0, 3},  {-5, 0, 3}, {5, 1, 3},  {0, 1, 2},
                 {-5, 1, 2}, {5, 5, 2},  {-5, 5, 2}, {-5, 8, 3}, {5, 8, 2},
                 {-5, 7, 3}, {-5, 4, 3}, {5, 6, 3},  {-5, 6, 2}, {-5, 2, 2}};
  for (const Case& c : cases) {
    set_pd(2, 12, c.flow);
    EXPECT_EQ(Flow_Start_Node(2, c.style), c.node) << c.flow << " " << c.style;
  }
}

TEST_F(TraceTest, ACustomerStartsAtItsApplicationNodeAfterAnUnassignedOneIsRefused) {
  // Customer 4 has no main; customer 1 (on pipe 2, 2 to 3) applies its
  // load at the to node, whatever the style.
  set_cd(1, 403, 2);
  write_nvtrace(0, 10, 1, {0, 1, 0, 0, 0});
  dialog_kinds = {10};
  panel[4] = {4, 1};
  CMD_TRACE(0);
  EXPECT_EQ(messages(), std::vector<std::string>{"This Customer Is Not Assigned To A Pipe..."});
  const std::string trc = read_all(results + ".trc");
  EXPECT_NE(
      trc.find("Trace Was Started At: Customer - Internal ID Number: " + std::to_string(cid(1)) + "\r\n"),
      std::string::npos);
  // Upstream from node 3: pipe 2 (the start pipe, first) and pipe 1.
  EXPECT_NE(trc.find("1 ID = " + std::to_string(pid(2)) +
                     ", Link ID Number = L2, Address = \r\n2 ID = " + std::to_string(pid(1))),
            std::string::npos);
  EXPECT_EQ(trace_state().Last_Trace_Start_Kind, 10);
}

TEST_F(TraceTest, QuickTraceUsesTheLastStartKindAndDoesNothingInAFreshWindow) {
  write_nvtrace(1, 9, 0, {0, 1, 0, 0, 0});
  // A fresh window: no kind yet, so nothing is traced and nothing said.
  CMD_TRACE(1);
  EXPECT_EQ(trace_dialogs, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(waits, 0);
  // After a pipe trace, Quick Trace asks for a pipe at once.
  dialog_kinds = {9};
  panel[3] = {4};
  CMD_TRACE(0);
  EXPECT_EQ(GetColorPXY(4), 255);
  write_nvtrace(1, 9, 0, {0, 1, 0, 0, 0}, 65280);
  panel[3] = {2};
  CMD_TRACE(1);
  EXPECT_EQ(trace_dialogs, 1);
  EXPECT_EQ(GetColorPXY(2), 65280);
  // No results file asked: none written, no viewer, the network coloured.
  EXPECT_FALSE(fs::exists(results + ".trc"));
  EXPECT_TRUE(forms.empty());
}

TEST_F(TraceTest, AMissingSpecificationOrAFailedTraceSaysSo) {
  dialog_kinds = {8};
  CMD_TRACE(0);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Trace Specification File Was Not Found..."});
  // The dialog cancelled: nothing.
  CMD_TRACE(0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // A settings file that ends after its first line: the store refuses.
  std::ofstream(settings + "nvtrace.ini") << "1\r\n";
  dialog_kinds = {8};
  panel[2] = {1};
  CMD_TRACE(0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Creating Trace Results..."});
}

TEST_F(TraceTest, TheSpecificationReadersTakeWhatIsThereAndNoMore) {
  // A count far beyond the dialog's five entries, and a file that ends
  // early: the readers stop at the five entries and the end of the file.
  std::ofstream(settings + "a.ini") << "3\r\n255\r\n1\r\n"
                                    << results << "\r\n8\r\n1\r\n1\r\n2000000000\r\n2\r\n4\r\n";
  const TraceSpec s = Read_Trace_Spec(settings + "a.ini");
  EXPECT_EQ(s.style, 3);
  EXPECT_EQ(s.base, results);
  EXPECT_EQ(s.reset, 1);
  EXPECT_TRUE(s.sections[2] && s.sections[4]);
  EXPECT_FALSE(s.sections[1] || s.sections[3] || s.sections[5]);
  EXPECT_EQ(s.blend, 0);
  std::ofstream(settings + "b.ini") << "6\r\n-1\r\n8\r\n0\r\n421\r\n+2\r\n1\r\n17\r\n0\r\n";
  const TraceUpSpec u = Read_Trace_Up_Spec(settings + "b.ini");
  EXPECT_EQ(u.style, 6);
  EXPECT_EQ(u.field, 421);
  EXPECT_EQ(u.value, "+2");
  EXPECT_EQ(u.code, 17);
  const TraceUpSpec none = Read_Trace_Up_Spec(settings + "missing.ini");
  EXPECT_EQ(none.field, -1);
}

TEST_F(TraceTest, TraceUpdateSetsTheFieldOnTheTracedPipesTheirCustomersOrTheirEndNodes) {
  // Pipes 1, 2, 4 from node 1 downstream with 0, 2 and 1 customers... and
  // pipe 3; the customer field reaches the 3 customers in pipe order.
  set_pd(3, 22, 0);
  struct Case {
    int32_t field;
    std::vector<int32_t> set;
  } cases[] = {{426, {3, 1, 2, 3}},
               {1003, {3, 1, 2, 3}},
               {12, {4, 1, 2, 3, 4}},
               {302, {5, 1, 2, 3, 4, 5}},
               {3004, {5, 1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    // A coded field's value is its entry's caption, as the window writes it:
    // the update finds the entry by that text alone.
    std::string value = "7";
    int32_t code = 3;
    if (Coded_Field(int16_t(c.field))) {
      nv::lists::MemoryList entries(nv::lists::MemoryList::Kind::Editable);
      Fill_Value_List(int16_t(c.field), entries, 1);
      ASSERT_GT(entries.count(), 0) << c.field;
      value = entries.caption(entries.count() - 1);
      code = entries.item_data(entries.count() - 1);
    }
    write_traceup(1, 8, 0, c.field, value, code);
    dialog_kinds = {8};
    panel[2] = {1};
    update_sets.clear();
    calls.clear();
    nv::platform::script_answers({NV_ID_YES});
    CMD_Trace_Update();
    EXPECT_EQ(messages(), std::vector<std::string>{"4 Pipes Selected - Continue With Update..."}) << c.field;
    ASSERT_EQ(update_sets.size(), 1u) << c.field;
    EXPECT_EQ(update_sets[0], c.set) << c.field;
    EXPECT_EQ(calls.back(), "Apply(" + std::to_string(c.field) + "," + value + "," + std::to_string(code) + ")");
  }
}

TEST_F(TraceTest, TraceUpdateCountsCustomersByPipeAndNodesOnce) {
  // The cases on the pipe lists themselves: pipes with 2, 0 and 5
  // customers give 7; pipes A-B and B-C give A, B, C.
  make_model({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 7);
  const int32_t mains[] = {0, 1, 1, 3, 3, 3, 3, 3};
  for (int32_t c = 1; c <= 7; ++c) set_cd(c, 433, mains[c]), set_cd(c, 421, 1);
  set_pd(1, 22, 2), set_pd(3, 22, 5);
  pick_state().Selection_Set = {3, 1, 2, 3};
  Pipes_To_Attached_Customers();
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{7, 1, 2, 3, 4, 5, 6, 7}));
  pick_state().Selection_Set = {2, 1, 2};
  Pipes_To_End_Nodes();
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{3, 1, 2, 3}));
  // The one-pass lists agree with the store's own per-link lists, its stop
  // at the link's count included: a customer without units, one deleted,
  // and a count below the customers there.
  set_cd(4, 421, 0);
  DelCust(5);
  set_pd(3, 22, 2);
  set_pd(2, 22, 0);
  set_cd(6, 433, 2);
  const AttachedCustomers attached;
  for (int32_t p = 1; p <= 3; ++p) {
    std::vector<int32_t> list(9, 0);
    const int32_t n = GetAttachedCustomers(p, list.data());
    EXPECT_EQ(attached.of(p), std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + n)) << p;
  }
}

TEST_F(TraceTest, NoShowsTheDialogAgainAndCancelPutsTheColoursBack) {
  write_traceup(1, 8, 1, 12, "7", 0);
  dialog_kinds = {8, 8};
  panel[2] = {1, 1};
  // No, then Cancel on the second trace.
  nv::platform::script_answers({NV_ID_NO, NV_ID_CANCEL});
  CMD_Trace_Update();
  EXPECT_EQ(trace_dialogs, 2);
  EXPECT_TRUE(update_sets.empty());
  // The pipes' colours, then their customers' (highlight customers on),
  // and the traced pipes stay selected.
  std::vector<std::string> resets;
  for (const auto& c : calls)
    if (c == "Reset_Selection_Colors") resets.push_back(c);
  EXPECT_EQ(resets.size(), 2u);
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{4, 1, 2, 3, 4}));
  // A missing settings file.
  fs::remove(settings + "traceup.ini");
  dialog_kinds = {8};
  CMD_Trace_Update();
  EXPECT_EQ(messages().back(), "The Trace Update Specification File Was Not Found...");
}

TEST_F(TraceTest, TheRouteProfilePutsTheUsersTraceupIniBackOnEveryWayOut) {
  write_traceup(1, 9, 0, 12, "x", 0);
  const std::string mine = read_all(settings + "traceup.ini");
  // A traced route (trace downstream), answered OK: the profile window
  // shows it in the editor's highlight colour (red for the default
  // highlight, which the trace cannot store), then the colours go back.
  nv::model::graphic_settings().Drawing_Options[49] = -1;
  dialog_kinds = {1};
  panel[2] = {1};
  nv::platform::script_answers({NV_ID_YES});
  CMD_Show_Profile();
  EXPECT_EQ(messages(), std::vector<std::string>{"Is The Highlighted Route OK..."});
  EXPECT_EQ(forms, (std::vector<std::string>{"SetProfile", "ViewProfile"}));
  EXPECT_EQ(route_colour, 255);
  // Downstream along the primary path: pipes 1, 2, 4.
  EXPECT_EQ(pick_state().Selection_Set[0], 3);
  EXPECT_EQ(read_all(settings + "traceup.ini"), mine);
  // Cancelled at the node prompt.
  dialog_kinds = {2};
  cancel();
  CMD_Show_Profile();
  EXPECT_EQ(read_all(settings + "traceup.ini"), mine);
  // A route that finds nothing: upstream from the source.
  dialog_kinds = {2};
  panel[2] = {1};
  CMD_Show_Profile();
  EXPECT_EQ(messages(), std::vector<std::string>{"No Pipes Selected In The Route..."});
  EXPECT_EQ(read_all(settings + "traceup.ini"), mine);
  // Without a file of the user's, none is left behind; a chosen highlight
  // colour is the route's.
  nv::model::graphic_settings().Drawing_Options[49] = 65280;
  fs::remove(settings + "traceup.ini");
  dialog_kinds = {3};
  panel[2] = {5};
  nv::platform::script_answers({NV_ID_YES});
  CMD_Show_Profile();
  EXPECT_EQ(messages(), std::vector<std::string>{"Is The Highlighted Route OK..."});
  EXPECT_EQ(route_colour, 65280);
  EXPECT_FALSE(fs::exists(settings + "traceup.ini"));
  // Picked pipes, cancelled at the first pick: nothing shown.
  forms.clear();
  dialog_kinds = {0};
  cancel();
  CMD_Show_Profile();
  EXPECT_EQ(forms, std::vector<std::string>{"SetProfile"});
}

// Looking at a profile leaves the picture as it was before the trace: each
// link's colour, the coding by value and its legend (the picture came back
// in the default colours, the legend gone, a traced link left in red).
TEST_F(TraceTest, TheRouteProfileGivesThePictureBackAsItWas) {
  write_traceup(1, 9, 0, 12, "x", 0);
  const int32_t n = pipe_count();
  for (int32_t r = 1; r <= n; ++r) SetColorPXY(r, 1000 + r, 1000 + r, 0);
  paint_state().Coded_Kind = 300;
  auto& legend = nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend];
  legend.open = 1;
  EditorSeams& s = editor_seams();
  const auto code = s.Code_Picture;
  const auto show = s.Show_Legend_If_Set;
  std::vector<std::string> picture;
  s.Code_Picture = [&](bool) {
    picture.push_back("coded");
    return true;
  };
  s.Show_Legend_If_Set = [&] {
    picture.push_back("legend");
    return true;
  };
  dialog_kinds = {1};
  panel[2] = {1};
  nv::platform::script_answers({NV_ID_YES});
  CMD_Show_Profile();
  ASSERT_EQ(forms.back(), "ViewProfile");
  for (int32_t r = 1; r <= n; ++r) EXPECT_EQ(GetPXYAddress()[r].Color, 1000 + r) << r;
  EXPECT_EQ(picture, (std::vector<std::string>{"coded", "legend"}));
  s.Code_Picture = code;
  s.Show_Legend_If_Set = show;
  legend.open = 0;
  paint_state().Coded_Kind = -1;
}

}  // namespace
}  // namespace nv::editor::test
