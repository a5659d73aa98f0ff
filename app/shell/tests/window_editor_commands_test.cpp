// The editor's commands that open other windows: each window or routine
// reached and recorded, the bill-of-materials and load-summary questions,
// the DXF export asking again for a read-only target, and the node
// flow-balance file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/analysis_seams.h"
#include "analysis/design/design_seams.h"
#include "base/file_locks.h"
#include "base/menu_seams.h"
#include "choosers/choose_file.h"
#include "editing/edit_fields.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "exchange/exchange_seams.h"
#include "model/header_file.h"
#include "shell/editor_window_commands.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"

namespace nv::shell::test {
namespace {

namespace fs = std::filesystem;

class EditorCommandsTest : public WindowTest {
 protected:
  std::vector<std::string> calls;
  std::string model;
  std::map<std::string, std::function<void(nv::editor::MethodCall&)>> kept_methods;

  void SetUp() override {
    WindowTest::SetUp();
    model = models + "m";
    settings_globals().Current_Model = model;
    for (const char* f : {"SetBOM", "SetLoadSim", "ViewCustCSV"})
      menu_seams().forms[f] = [this, f](bool modal) {
        calls.push_back(std::string(f) + (modal ? " modal" : ""));
        settings_globals().Dialog_Result = 0;
      };
    nv::editor::editor_seams().on_call = [this](const nv::editor::MethodCall& c) {
      calls.push_back(c.name + (c.text.empty() ? "" : " " + c.text));
    };
    // The bill of materials is only asked for here: its own work, bound by
    // an earlier test's binders, would open its viewer and ask to place the
    // table when the model closes. Kept aside until the end.
    auto& methods = nv::editor::editor_seams().methods;
    if (auto it = methods.find("Create_BOM"); it != methods.end()) {
      kept_methods[it->first] = std::move(it->second);
      methods.erase(it);
    }
  }
  void TearDown() override {
    for (auto& [name, work] : kept_methods) nv::editor::editor_seams().methods[name] = std::move(work);
    kept_methods.clear();
    nv::editor::editor_seams().on_call = nullptr;
    for (const char* f : {"SetBOM", "SetLoadSim", "ViewCustCSV"}) menu_seams().forms.erase(f);
    modal_driver() = nullptr;
    WindowTest::TearDown();
  }
  void choose(std::vector<std::string> paths) {
    auto queue = std::make_shared<std::vector<std::string>>(std::move(paths));
    modal_driver() = [queue](QDialog& d) {
      auto& c = dynamic_cast<ChooserDialog&>(d);
      const std::string p = queue->empty() ? std::string() : queue->front();
      if (!queue->empty()) queue->erase(queue->begin());
      if (p.empty()) return c.Press_Cancel();
      set_combo_text(c.DAT_FILENAME, p);
      c.Press_Continue();
    };
  }
};

TEST_F(EditorCommandsTest, WindowsAndRoutinesOfOtherPartsAreReached) {
  CMD_Load_Sim();
  CMD_Update_From_Model();
  bool df = false;
  nv::analysis::analysis_seams().Show_CalcDF = [&] { df = true; };
  CMD_CALC_DF();
  EXPECT_TRUE(df);
  int16_t option = 3;
  CMD_Create_Bom(option);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetLoadSim modal", "Run_Load_Sim", "Update_Sizes_From_Model",
                                             "SetBOM modal", "Create_BOM " + model}));
  // Option 0 under the UK method: the design bill of materials, then its viewer to the front.
  bool dm_bom = false;
  menu_seams().Create_DM_BOM = [&] { dm_bom = true; };
  model_values().Design_Method = 100;
  option = 0;
  CMD_Create_Bom(option);
  EXPECT_TRUE(dm_bom);
  EXPECT_EQ(nv::editor::command_state().Front_Window_Request, 105);
  CMD_List_Ver_No();
  const auto& m = nv::platform::recorded_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().title, "Norvanta Versions...");
}

TEST_F(EditorCommandsTest, ViewersAndTheirRegenerateQuestions) {
  std::vector<std::string> opened;
  // The viewer itself is the table room's; here its opening is seen.
  calls.clear();
  { std::ofstream(model + ".lsm.csv") << "a,b\r\n"; }
  nv::platform::script_answers({NV_ID_NO});
  CMD_ViewQSUM();
  EXPECT_EQ(nv::tables::csv_table_request().Table_Kind, nv::tables::kLoadSummary);
  EXPECT_EQ(nv::tables::csv_table_request().Table_Caption, "Load Summary...");
  EXPECT_EQ(nv::tables::csv_table_request().Table_File, model + ".lsm.csv");
  // Yes regenerates: Create Load Summary's work, which shows the new file.
  std::vector<std::string> shown;
  nv::analysis::design::design_seams().Show_Load_Summary = [&](const std::string& f) { shown.push_back(f); };
  nv::platform::script_answers({NV_ID_YES});
  CMD_ViewQSUM();
  nv::analysis::design::reset_design_seams();
  EXPECT_EQ(calls, std::vector<std::string>{"Write_Load_Summary " + model});
  EXPECT_EQ(shown, std::vector<std::string>{model + ".lsm.csv"});
  // No bill of materials yet: straight to its options.
  calls.clear();
  CMD_ViewBOM();
  EXPECT_EQ(calls, (std::vector<std::string>{"SetBOM modal", "Create_BOM " + model}));
  // The customer CSV viewer gets the chosen file.
  calls.clear();
  { std::ofstream(models + "c.csv") << "x\r\n"; }
  choose({models + "c.csv"});
  CMD_ViewCustCSV();
  EXPECT_EQ(editor_window_command_state().Cust_CSV_File, models + "c.csv");
  EXPECT_EQ(calls, std::vector<std::string>{"ViewCustCSV"});
  choose({""});
  calls.clear();
  CMD_ViewCSV();  // cancelled: nothing opens
  EXPECT_TRUE(calls.empty());
}

TEST_F(EditorCommandsTest, DxfExportAsksAgainForAReadOnlyTarget) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  std::vector<std::string> targets;
  nv::exchange::exchange_seams().Write_Dxf_File = [&](std::string& t, int16_t) { targets.push_back(t); };
  { std::ofstream(models + "locked.dxf") << "0\nEOF\n"; }
  nv::model::file_lock_state().read_only_probe = [](const std::string& p) {
    return p.find("locked.dxf") != std::string::npos;
  };
  nv::exchange::exchange_seams().SetDXFExport = [] { settings_globals().Dialog_Result = 0; };
  choose({models + "locked.dxf", models + "out.txt"});
  nv::platform::script_answers({NV_ID_YES});  // the chooser's overwrite question
  CMD_DXF_Out(0);
  nv::model::file_lock_state().read_only_probe = nullptr;
  std::ifstream ini(settings + "nvsource.ini", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(ini)), {}), model + ".hdr\r\n");
  const auto m = take_messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[1], "The Selected Target File Is Read-Only - Select Another Name...");
  EXPECT_EQ(m.back(), "Export Complete...");
  EXPECT_EQ(targets, std::vector<std::string>{models + "out.dxf"});
  // A model with nothing to draw: said so, and not called complete.
  nv::editor::test::make_model({}, {});
  targets.clear();
  choose({models + "empty.dxf"});
  CMD_DXF_Out(0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Nothing To Export..."});
  EXPECT_TRUE(targets.empty());
  nv::exchange::reset_exchange_seams();
}

TEST_F(EditorCommandsTest, NodeFlowBalanceFileByteForByte) {
  EXPECT_EQ(node_error_line(5, 2.5), " 5 , 2.5 , 2.5 ");
  EXPECT_EQ(node_error_line(6, -0.5), " 6 ,-.5 , .5 ");
  using nv::editor::set_nd;
  using nv::editor::set_pd;
  // Node 1 feeds 4 cfh to node 2 and has a load of 3.5: -0.5; node 2 takes
  // 4 and has a base load of -1.5: 2.5; node 3 has no links: no line.
  nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}});
  for (int32_t n = 1; n <= 3; ++n) set_nd(n, 363, 1), set_nd(n, 306, 1);
  set_nd(1, 305, 3.5);
  set_nd(2, 305, -1.5);
  set_pd(1, 12, 4), set_pd(1, 97, 1);
  ASSERT_DOUBLE_EQ(nv::editor::pd(1, 98), 4);
  CMD_Node_Errors();
  std::ifstream in(model + ".ner.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}),
            " 1 ,-.5 , .5 \r\n 2 , 2.5 , 2.5 \r\n 2 \r\n");
  // A fixed customer load is part of the balance.
  set_nd(2, 341, -2.5);
  CMD_Node_Errors();
  std::ifstream again(model + ".ner.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}),
            " 1 ,-.5 , .5 \r\n 2 , 0 , 0 \r\n-.5 \r\n");
  // Without nodes the total line is still written.
  nv::editor::test::make_model({}, {});
  CMD_Node_Errors();
  std::ifstream empty(model + ".ner.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(empty)), {}), " 0 \r\n");
  // A file that cannot be written is said so, not passed over.
  fs::remove(model + ".ner.csv");
  fs::create_directories(model + ".ner.csv/held");
  take_messages();
  CMD_Node_Errors();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Unable To Open File..."});
  fs::remove_all(model + ".ner.csv");
  FreeModel();
}

}  // namespace
}  // namespace nv::shell::test

namespace nv::shell::test {
namespace {

// As the editor opens, every command of the table that these tools own
// finds its method.
TEST(EditorCommandMethods, EveryToolCommandIsBoundWhenTheEditorOpens) {
  nv::editor::EditorSeams& s = nv::editor::editor_seams();
  const auto kept = s.methods;
  for (const auto& bind : std::vector(s.Form_Load_Binders)) bind(s);
  for (const char* name : {"CMD_Qwk_Solve",
                           "CMD_Qwk_Size",
                           "CMD_Calc_E",
                           "CMD_Multiply_Cust_Q",
                           "CMD_Multiply_Node_Q",
                           "CMD_Prorate_Cust_Q",
                           "CMD_Reassign_Pno",
                           "CMD_Update_Customer_Count",
                           "CMD_Purge_C",
                           "CMD_Measure_Distance",
                           "CMD_Measure_Angle",
                           "CMD_Sum_Pipe_Length",
                           "CMD_Calc_DP",
                           "CMD_Flag_Cust_2X_LinkID",
                           "CMD_Flag_Cust_Bad_LinkID",
                           "CMD_Lat_Long",
                           "CMD_ResetZ",
                           "CMD_Renumber",
                           "CMD_Strip_Leading_Zeros",
                           "CMD_Reset_Fac_Id",
                           "CMD_Hilit_Pipe",
                           "CMD_Show_Conn",
                           "CMD_Plot",
                           "CMD_List_Ver_No",
                           "CMD_ViewCSV",
                           "CMD_ViewCustCSV",
                           "CMD_Create_Bom",
                           "CMD_ViewBOM",
                           "CMD_ViewQSUM",
                           "CMD_DXF_Out",
                           "CMD_Load_Sim",
                           "CMD_Compare_Model",
                           "CMD_Update_From_Model",
                           "CMD_CALC_DF",
                           "CMD_Node_Errors",
                           "CMD_DEV"})
    EXPECT_TRUE(s.methods.count(name)) << name;
  s.methods = kept;
}

}  // namespace
}  // namespace nv::shell::test
