// Node loads from customers and customer tables: the options file and its
// window, the table-only update of a model without customers, and the
// whole-model update on a fixture summed by hand, with each table kind and
// match method, the unmatched-record report and the messages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/SetUpdateLoad.h"
#include "analysis/loads/ext_loads.h"
#include "analysis/loads/load_messages.h"
#include "analysis/tests/tools_test_support.h"
#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "lists/list_seams.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/store_reads.h"
#include "store/model/exports_records.h"

namespace nv::analysis {
namespace {

using nv::output::cdt;
using nv::output::ndt;
using nv::output::pdt;

namespace fs = std::filesystem;
using nv::editor::test::EditTest;
using nv::editor::test::make_model;
namespace msg = load_msg;

using test::read_bytes;
using test::write_bytes;

class LoadsTest : public EditTest {
 protected:
  std::string dir;
  std::function<void(SetExtQUpdate&)> options_answer;
  std::function<void(SetUpdateLoad&)> table_answer;

  void SetUp() override {
    EditTest::SetUp();
    dir = test::scratch_folder("nv_loads");
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = dir + "/";
    g.Current_Model = dir + "/m";
    nv::shell::model_values().Decimals_Table[25] = 2;
    start_undo();
    nv::shell::modal_driver() = [this](QDialog& d) {
      if (auto* o = dynamic_cast<SetExtQUpdate*>(&d)) {
        if (options_answer) options_answer(*o);
        if (!o->unloaded()) o->CMD_CONTINUE_Click();
      } else if (auto* t = dynamic_cast<SetUpdateLoad*>(&d)) {
        if (table_answer) table_answer(*t);
        if (!t->unloaded()) t->CMD_Click(1);
      }
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::output::Unload_ViewOtherPict();
    EditTest::TearDown();
    fs::remove_all(dir);
  }
  void options(int method, int report, int check, int zero) {
    Write_Xqup_Ini(dir + "/xqup.ini", XqupOptions{method, int16_t(report), int16_t(check), int16_t(zero)});
  }
};

// ---- The options file and its window.

TEST_F(LoadsTest, OptionsFileBytesAndReading) {
  const std::string path = dir + "/xqup.ini";
  ASSERT_TRUE(Write_Xqup_Ini(path, XqupOptions{-1, 1, 0, 1}));
  EXPECT_EQ(read_bytes(path), "-1 \r\n 1 \r\n 0 \r\n 1 \r\n");
  const XqupOptions r = Read_Xqup_Ini(path);
  EXPECT_EQ(r.method, -1);
  EXPECT_EQ(r.report, 1);
  EXPECT_EQ(r.check, 0);
  EXPECT_EQ(r.zero, 1);
  // A short file keeps what the lines there say, the rest as given.
  write_bytes(path, " 2 \r\n 1 \r\n");
  const XqupOptions s = Read_Xqup_Ini(path);
  EXPECT_EQ(s.method, 2);
  EXPECT_EQ(s.report, 1);
  EXPECT_EQ(s.check, 0);
  EXPECT_EQ(s.zero, 0);
  // No file: the readers' defaults.
  EXPECT_EQ(Read_Xqup_Ini(dir + "/none.ini").method, -1);
}

TEST_F(LoadsTest, OptionsWindowReadsAndWritesItsFile) {
  {
    // No file: "Replace Existing Value", nothing checked.
    SetExtQUpdate w;
    EXPECT_EQ(w.windowTitle(), "External Load Update Options...");
    ASSERT_EQ(w.LST_LOAD->count(), 4);
    EXPECT_EQ(w.LST_LOAD->itemText(3), "Ignore Duplicate");
    EXPECT_EQ(w.LST_LOAD->currentText(), "Replace Existing Value");
    EXPECT_FALSE(w.CK_FILE->isChecked() || w.CK_PIPE->isChecked() || w.CK_ZERO->isChecked());
    w.LST_LOAD->setCurrentIndex(2);
    w.CK_PIPE->setChecked(true);
    w.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(read_bytes(dir + "/xqup.ini"), " 2 \r\n 0 \r\n 1 \r\n 0 \r\n");
  {
    SetExtQUpdate w;
    EXPECT_EQ(w.LST_LOAD->currentText(), "Use Larger Value");
    EXPECT_TRUE(w.CK_PIPE->isChecked());
    // Typed text that names no entry is saved as -1.
    w.LST_LOAD->setEditText("Something else");
    w.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(read_bytes(dir + "/xqup.ini").substr(0, 5), "-1 \r\n");
  {
    // An unknown code shows the first entry; a short file leaves the
    // remaining boxes unchecked; Cancel writes nothing.
    write_bytes(dir + "/xqup.ini", " 7 \r\n 1 \r\n");
    SetExtQUpdate w;
    EXPECT_EQ(w.LST_LOAD->currentText(), "Add To Existing Value");
    EXPECT_TRUE(w.CK_FILE->isChecked());
    EXPECT_FALSE(w.CK_PIPE->isChecked());
    EXPECT_FALSE(w.CK_ZERO->isChecked());
    w.CMD_CANCEL_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  }
  EXPECT_EQ(read_bytes(dir + "/xqup.ini"), " 7 \r\n 1 \r\n");
  // Shown as the load updates show it, Escape and the close box are
  // Cancel: the update goes no further and nothing is written.
  for (bool close_box : {false, true}) {
    nv::shell::modal_driver() = [close_box](QDialog& d) {
      d.show();
      auto& o = dynamic_cast<SetExtQUpdate&>(d);
      o.CK_ZERO->setChecked(true);
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      if (close_box)
        d.close();
      else
        QApplication::sendEvent(o.CK_ZERO, &esc);
    };
    Show_SetExtQUpdate();
    nv::shell::modal_driver() = nullptr;
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << close_box;
    EXPECT_EQ(read_bytes(dir + "/xqup.ini"), " 7 \r\n 1 \r\n") << close_box;
  }
}

// ---- The table-only update.

class TableLoadsTest : public LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    // Nodes 1..4 named N1..N4; pipes A: 1-2, B: 3-4, C: 2-3.
    make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{1, 2}, {3, 4}, {2, 3}});
    for (int n = 1; n <= 4; ++n) SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
    const char* ids[] = {"A", "B", "C"};
    for (int p = 1; p <= 3; ++p) SetPdtVal(p, 43, ids[p - 1], 0);
    SetNdtVal(4, 310, "", -3);
  }
  void attach(int16_t type, const std::vector<std::vector<std::string>>& rows) {
    using nv::data::test::AttColumn;
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust,
                                                 {{"N1NAME", nv::dbtable::kTypeText, 20},
                                                  {"N2NAME", nv::dbtable::kTypeText, 20},
                                                  {"PIPE", nv::dbtable::kTypeText, 20},
                                                  {"LOAD", nv::dbtable::kTypeText, 20}},
                                                 rows, type, "PIPE", dir + "/t"));
    auto& s = nv::data::att_state().kinds[0].settings;
    s.Load_Field = "LOAD";
    s.Load_Units = "CFH";
  }
};

TEST_F(TableLoadsTest, NodeNamesAndPipeIdsShareEachLoad) {
  attach(nv::data::kAttDbase4, {{"N1", "N2", "B", "10"},
                                {"N3", "N3", "A", "8"},        // one node twice: all of it there
                                {"N1", "NOWHERE", "Z", "50"},  // one end unknown, no pipe: nothing
                                {"N2", "N1", "C", "4"}});
  // With the zero flag, 10 cfh between N1 and N2 gives each -5, and so on.
  ASSERT_TRUE(Update_Ext_Q_DBOnly(0, "N1NAME", "N2NAME", 1));
  EXPECT_FLOAT_EQ(ndt(1, 310), -5 - 2);
  EXPECT_FLOAT_EQ(ndt(2, 310), -5 - 2);
  EXPECT_FLOAT_EQ(ndt(3, 310), -8);
  // Not reached: with the zero flag set its load goes too.
  EXPECT_FLOAT_EQ(ndt(4, 310), 0);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);

  // By pipe: each record's load between the pipe's ends, added to what
  // the nodes had without the flag; a pipe id that names no pipe adds
  // nothing.
  ASSERT_TRUE(Update_Ext_Q_DBOnly(1, "PIPE", "", 0));
  EXPECT_FLOAT_EQ(ndt(1, 310), -7 - 4);
  EXPECT_FLOAT_EQ(ndt(2, 310), -7 - 4 - 2);
  EXPECT_FLOAT_EQ(ndt(3, 310), -8 - 5 - 2);
  EXPECT_FLOAT_EQ(ndt(4, 310), -5);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 2);
}

TEST_F(TableLoadsTest, OneNodeFieldPutsTheWholeLoadOnThatNode) {
  attach(nv::data::kAttDbase4, {{"N2", "N1", "B", "6"}});
  ASSERT_TRUE(Update_Ext_Q_DBOnly(0, "N1NAME", "", 1));
  EXPECT_FLOAT_EQ(ndt(2, 310), -6);
  EXPECT_FLOAT_EQ(ndt(1, 310), 0);
}

TEST_F(TableLoadsTest, FieldsNotAssignedWriteNothing) {
  attach(nv::data::kAttDbase4, {{"N1", "N2", "A", "10"}});
  nv::platform::recorded_messages().clear();
  EXPECT_FALSE(Update_Ext_Q_DBOnly(0, "", "", 1));
  EXPECT_FALSE(Update_Ext_Q_DBOnly(1, "", "N1NAME", 1));
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kNodeFields, msg::kPipeField}));
  EXPECT_FLOAT_EQ(ndt(4, 310), -3);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 0);
}

TEST_F(TableLoadsTest, WindowKeepsItsSettingsAndReadsCsvFields) {
  attach(nv::data::kAttCsv, {{"N1", "N2", "A", "10"}, {"N3", "N4", "B", "2"}});
  auto& s = nv::data::att_state().kinds[0].settings;
  s.Update_By = 0;
  s.Update_Field_1 = "n1name";
  s.Update_Field_2 = "N2NAME";
  s.Zero_Loads = 1;
  table_answer = [](SetUpdateLoad& w) {
    EXPECT_EQ(w.windowTitle(), "Update Options...");
    // A CSV table's header fields are offered like any table's.
    ASSERT_EQ(w.LST[0]->count(), 5);
    EXPECT_EQ(w.LST[0]->currentText(), "N1NAME");
    EXPECT_EQ(w.LST[1]->currentText(), "N2NAME");
    EXPECT_TRUE(w.CK->isChecked());
    w.OPT[1]->setChecked(true);
    EXPECT_EQ(w.LBL[0]->text(), "Pipe ID Value:");
    EXPECT_TRUE(w.LST[1]->isHidden());
    w.LST[0]->setCurrentIndex(3);
    w.CMD_Click(0);
  };
  // No customers and a CSV table: the update is this window's.
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 0);
  EXPECT_EQ(s.Update_By, 1);
  EXPECT_EQ(s.Update_Field_1, "PIPE");
  EXPECT_FLOAT_EQ(ndt(1, 310), -5);
  EXPECT_FLOAT_EQ(ndt(4, 310), -1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
}

// ---- The whole-model update.

// Nodes 1..5 along y = 0 at x 0, 100, .. 400; pipes 1: 1-2 (flow +50),
// 2: 2-3 (flow -50), 3: 3-4 (no flow), 4: 4-5 on an inactive facility.
class CustomerLoadsTest : public LoadsTest {
 protected:
  struct Cust {
    int32_t main;
    int16_t app;
    double load;  // per unit, cfh
    double units, status;
    int16_t design;
    double tap_x = 0, tap_y = 0;
    std::string link = {};
  };
  void build(const std::vector<Cust>& cs) {
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
               int32_t(cs.size()));
    ResetPipeFacSettings(1, 4, 1, "PSIG", 0);
    SetPdtVal(4, 17, "", 5);
    SetPipeFacSettings(5, 3, 0);
    SetFacNodePipe(4, 5);
    SetPdtVal(1, 12, "", 50);
    SetPdtVal(2, 12, "", -50);
    SetPdtVal(3, 12, "", 0);
    SetPdtVal(4, 22, "", 7);
    SetNdtVal(5, 310, "", -99);
    for (size_t i = 0; i < cs.size(); ++i) {
      const int32_t c = int32_t(i) + 1;
      const Cust& k = cs[i];
      SetCdtVal(c, 433, "", k.main);
      SetCdtVal(c, 403, "", k.app);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 404, "", k.load);
      // A count below none, which no road writes, as a file may hold it.
      if (k.units >= 0)
        SetCdtVal(c, 421, "", k.units);
      else
        GetCdtAddress()[c].UnitCount = int16_t(k.units);
      SetCdtVal(c, 426, "", k.status);
      // A status read from a file may hold a fraction the field setter
      // does not take.
      GetCdtAddress()[c].Status = float(k.status);
      SetCdtVal(c, 427, "", k.design);
      SetCdtVal(c, 416, "", k.tap_x);
      SetCdtVal(c, 417, "", k.tap_y);
      SetCdtVal(c, 425, "", k.link.empty() ? 0 : 1);
      if (!k.link.empty()) SetCdtVal(c, 422, k.link.c_str(), 0);
    }
  }
};

TEST_F(CustomerLoadsTest, SumsPerNodeWorkedByHand) {
  build({
      {1, 1, -10, 1, 1, 1},         // 1: from-node of pipe 1, adjusted
      {1, 2, -20, 2, 1, 0},         // 2: to-node, two units, fixed
      {2, 3, -30, 1, 1.5, 1},       // 3: half each end, status 1.5 rounds to 2
      {2, 9, -8, 1, 1, 1},          // 4: negative flow: the from-node
      {1, 9, -4, 1, 1, 0},          // 5: positive flow: the to-node
      {3, 9, -6, 1, 1, 1},          // 6: no flow: half each end
      {1, 0, -100, 1, 1, 1},        // 7: no node load, still counted
      {2, 11, -100, 1, 1, 1},       // 8: a diversity type: the same
      {2, 1, -50, 1, 0, 1},         // 9: status 0: no load, counted
      {3, 2, -50, 1, 0.5, 1},       // 10: status 0.5 rounds to 0
      {1, 1, -70, 0, 1, 1},         // 11: no units: skipped entirely
      {3, 2, -5, -1, 1, 1},         // 12: negative units: a supply, not counted
      {4, 1, -9, 1, 1, 1},          // 13: inactive facility: nothing
      {0, 1, -7, 1, 1, 0, 250, 5},  // 14: unassigned near pipe 3: attached
      {0, 1, -7, 1, 1, 0, 0, 5},    // 15: unassigned, a zero tap coordinate
      {1, 1, -1, 1, 1, 1, 150, 5},  // 16: its tap lies on pipe 2: corrected
  });
  SetCdtVal(11, 416, "", 150);
  SetCdtVal(11, 417, "", 5);
  nv::platform::script_answers({NV_ID_YES});  // check the supply mains
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kCheckMains, msg::kUpdated}));
  const double adjusted[] = {0, -10, -30 - 8 - 1, -30 - 3, -3 + 5};
  const double fixed[] = {0, 0, -40 - 4, -7, 0};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FLOAT_EQ(ndt(n, 310), adjusted[n]) << n;
    EXPECT_FLOAT_EQ(ndt(n, 341), fixed[n]) << n;
  }
  EXPECT_FLOAT_EQ(ndt(5, 310), -99);  // an inactive node is not written
  EXPECT_EQ(cdt(14, 433), 3);
  EXPECT_EQ(cdt(15, 433), 0);
  EXPECT_EQ(cdt(16, 433), 2);
  EXPECT_EQ(cdt(11, 433), 1);  // no units: not even checked
  // Counts follow the mains the customers now have.
  EXPECT_EQ(pdt(1, 22), 4);
  EXPECT_EQ(pdt(2, 22), 5);
  EXPECT_EQ(pdt(3, 22), 3);
  EXPECT_EQ(pdt(4, 22), 7);
  // One step: the two customers, four nodes and three pipes that changed.
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  ASSERT_NE(nv::editor::current_undo_step(), nullptr);
  EXPECT_EQ(nv::editor::current_undo_step()->Entry_Count, 2 + 4 + 3);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);

  // Nothing moved: a second run journals nothing and makes no step.
  nv::platform::script_answers({NV_ID_NO});
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);

  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_FLOAT_EQ(ndt(1, 310), 0);
  EXPECT_EQ(cdt(16, 433), 1);
  EXPECT_EQ(pdt(2, 22), 0);
}

TEST_F(CustomerLoadsTest, CompareModeNamesTheFirstNodeThatMovedMoreThanATenth) {
  build({{1, 1, -10, 1, 1, 1}, {2, 2, -20, 1, 1, 1}});
  SetNdtVal(1, 310, "", -10.1);  // a move of exactly 0.1: no change
  SetNdtVal(3, 310, "", -20.2);
  SetNdtVal(5, 310, "", 40);  // inactive, never written: never counted
  EXPECT_EQ(Update_External_Loads(0, 1, 0), 3);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(Update_External_Loads(0, 1, 0), 0);
  // The passes after the first change nothing and leave the user's own
  // steps in the ring.
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
}

TEST_F(CustomerLoadsTest, NoCustomersByFileType) {
  make_model({{0, 0}, {100, 0}}, {{1, 2}});
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
  SetNdtVal(1, 310, "", -4);
  SetNdtVal(2, 341, "", -2);
  SetPdtVal(1, 22, "", 3);
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 0);
  EXPECT_FLOAT_EQ(ndt(1, 310), -4);
  nv::platform::script_answers({NV_ID_YES});
  Update_External_Loads(1, 0, 1);
  EXPECT_FLOAT_EQ(ndt(1, 310), 0);
  EXPECT_FLOAT_EQ(ndt(2, 341), 0);
  EXPECT_EQ(ndt(1, 332), 1);
  EXPECT_EQ(pdt(1, 22), 3);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kZeroAll, msg::kZeroAll, msg::kUpdated}));
  nv::data::att_state().kinds[0].settings.File_Type = 6;
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kNeedCustomers}));
}

TEST_F(CustomerLoadsTest, CancelAtTheQuestionAndThroughDialogResult) {
  build({{1, 1, -10, 1, 1, 1}, {1, 1, -10, 1, 1, 1}});
  nv::platform::script_answers({NV_ID_CANCEL});
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kCheckMains, msg::kCanceledUnchanged}));
  EXPECT_FLOAT_EQ(ndt(1, 310), 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

// The customer table: keys by link id, loads in the table's units.
class DatabaseLoadsTest : public CustomerLoadsTest {
 protected:
  void SetUp() override {
    CustomerLoadsTest::SetUp();
    // Customers 1..5 on pipe 1, from-node, adjusted, loads per unit -1.
    build({{1, 1, -1, 1, 1, 1, 0, 0, "C1"},
           {1, 1, -1, 1, 1, 1, 0, 0, "C2"},
           {1, 1, -1, 1, 1, 1, 0, 0, "C2"},
           {1, 1, -1, 1, 1, 1, 0, 0, "00123"},
           {1, 1, -1, 1, 1, 1, 0, 0, ""}});
    SetCdtVal(2, 404, "", -10);
    SetCdtVal(3, 404, "", -20);
  }
  void attach(int16_t type, const std::vector<std::vector<std::string>>& rows, bool address = true) {
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust,
                                                 {{"LINK_ID", nv::dbtable::kTypeText, 20},
                                                  {"ADDR", nv::dbtable::kTypeText, 20},
                                                  {"QTY", nv::dbtable::kTypeText, 20}},
                                                 rows, type, "LINK_ID", dir + "/t"));
    auto& s = nv::data::att_state().kinds[0].settings;
    s.Load_Field = "QTY";
    s.Load_Units = "CFH";
    if (address) s.Desc_Field = "ADDR";
  }
  double per_unit(int32_t c) { return cdt(c, 404); }
  std::vector<std::string> report_lines() {
    std::vector<std::string> lines;
    std::string all = read_bytes(dir + "/m.unq.txt"), l;
    for (size_t at = 0; at < all.size();) {
      const size_t e = all.find("\r\n", at);
      if (e == std::string::npos) {
        lines.push_back(all.substr(at) + "<no CR LF>");
        break;
      }
      lines.push_back(all.substr(at, e - at));
      at = e + 2;
    }
    return lines;
  }
};

TEST_F(DatabaseLoadsTest, DbaseTableReplaceWithReportAndItsOffer) {
  attach(nv::data::kAttDbase3, {{"c1", "1 High St", "15"},  // lower case matches the upper-cased id
                                {"C2", "2 Mill Ln", "12.5"},
                                {"X9", "9 Far Rd", "4"},
                                {"", "nowhere", "2.25"}});
  options(1, 1, 0, 0);
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 1);
  EXPECT_FLOAT_EQ(per_unit(1), -15);
  EXPECT_FLOAT_EQ(per_unit(2), -12.5);
  EXPECT_FLOAT_EQ(per_unit(3), -12.5);  // both customers of one id take it
  EXPECT_FLOAT_EQ(per_unit(4), -1);
  EXPECT_FLOAT_EQ(ndt(1, 310), -15 - 12.5 - 12.5 - 1 - 1);
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                "The Following Customers Were Not Found In The Model...",
                                "",
                                "Record\tID Number\tAddress\tLoad",
                                "3\tX9\t9 Far Rd\t-4",
                                "4\t0\tnowhere\t-2.25",
                                "",
                                "Total Customers In Database = 4",
                                "Total Assigned Customers = 2",
                                "Total Unassigned Customers = 2 - 50.00%",
                                "",
                                "Total Database Load = 33.75",
                                "Total Assigned Load = 27.50",
                                "Total Unassigned Load = 6.25 - 18.52%",
                            }));
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].title, msg::kTitleWarning);
  EXPECT_EQ(m[0].text,
            "Customers In Database =  4\rCustomers Assigned = 2\rCustomers Not Assigned = 2\r\r"
            "Total Load = 33.75\rUnassigned Load = 6.25\r\rThe Unassigned Customers Are Listed In " +
                dir + "/m.unq.txt\r\rOpen The File Now...");
  ASSERT_NE(nv::output::report_window(), nullptr);
  EXPECT_EQ(nv::output::report_window()->windowTitle(), msg::kReportCaption);
}

TEST_F(DatabaseLoadsTest, MatchMethodsAndTheZeroFlag) {
  struct Case {
    int method, zero;
    double c1, c2, c3, c5;
  };
  // C1 finds 15, C2 finds 30 (twice); customer 5 has no link id.
  const Case cases[] = {
      {-1, 0, -1, -10, -20, -1},  // ignore duplicates: nothing written
      {0, 0, -16, -40, -50, -1},  // add
      {1, 0, -15, -30, -30, -1},  // replace
      {2, 0, -15, -30, -30, -1},  // larger demand: -30 beats -10 and -20
      {0, 1, -16, -40, -50, -1},  // add 0 to those without a record
      {1, 1, -15, -30, -30, 0},   // replace with 0
  };
  for (const Case& k : cases) {
    SetUp();
    attach(nv::data::kAttDbase4, {{"C1", "", "15"}, {"C2", "", "30"}}, false);
    options(k.method, 0, 0, k.zero);
    Update_External_Loads(0, 0, 1);
    EXPECT_FLOAT_EQ(per_unit(1), k.c1) << k.method << k.zero;
    EXPECT_FLOAT_EQ(per_unit(2), k.c2) << k.method << k.zero;
    EXPECT_FLOAT_EQ(per_unit(3), k.c3) << k.method << k.zero;
    EXPECT_FLOAT_EQ(per_unit(5), k.c5) << k.method << k.zero;
    TearDown();
  }
  SetUp();
  // The larger demand stays: -10 current, -5 from the table.
  attach(nv::data::kAttDbase4, {{"C2", "", "5"}}, false);
  options(2, 0, 0, 0);
  Update_External_Loads(0, 0, 1);
  EXPECT_FLOAT_EQ(per_unit(2), -10);
}

TEST_F(DatabaseLoadsTest, CsvKeysKeepTheirLeadingZerosOutOfTheMatch) {
  attach(nv::data::kAttCsv, {{"00123", "", "1,250"}, {"C1", "", "3"}, {"Q7", "x", "2"}});
  options(1, 1, 0, 0);
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 0);
  EXPECT_FLOAT_EQ(per_unit(4), -1250);
  EXPECT_FLOAT_EQ(per_unit(1), -3);
  const auto lines = report_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "4\tQ7\tx\t-2");  // its line in the file
  EXPECT_EQ(nv::output::report_window(), nullptr);
}

TEST_F(DatabaseLoadsTest, SpreadsheetTable) {
  fs::copy_file(std::string(NV_SOURCE_DIR) + "/platform/dbtable/tests/data/att.xls", dir + "/w.xls");
  auto& s = nv::data::att_state().kinds[0].settings;
  s.File_Type = nv::data::kAttExcel8;
  s.File_Name = dir + "/w.xls";
  s.Key_Field = "LINK_ID";
  s.Link_On = 1;
  nv::data::Open_Att_DB(nv::data::kAttCust, 0, 1, dir + "/m");
  ASSERT_EQ(s.Attached, 1);
  s.Load_Field = "LENGTH";
  s.Load_Units = "CFH";
  SetCdtVal(1, 422, "p101", 0);  // link ids are upper-cased
  options(1, 0, 0, 0);
  Update_External_Loads(0, 0, 1);
  EXPECT_FLOAT_EQ(per_unit(1), -300);
  EXPECT_EQ(last_ext_load_stats().records, 3);
  EXPECT_EQ(last_ext_load_stats().records_unused, 2);
}

TEST_F(DatabaseLoadsTest, FailuresAndTheEmptyTable) {
  attach(nv::data::kAttDbase4, {}, false);
  auto& s = nv::data::att_state().kinds[0].settings;
  s.Load_Field.clear();
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kNoLoadField}));
  s.Load_Field = "QTY";
  // Cancelled options: silent, nothing changes.
  options_answer = [](SetExtQUpdate& w) { w.CMD_CANCEL_Click(); };
  EXPECT_EQ(Update_External_Loads(1, 0, 1), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FLOAT_EQ(ndt(1, 310), 0);
  // An empty table: no share of 0 records, no percentage of a zero load.
  options_answer = nullptr;
  options(1, 1, 0, 0);
  Update_External_Loads(1, 0, 1);
  const auto lines = report_lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[6], "Total Unassigned Customers = 0 - 0.00%");
  EXPECT_EQ(lines[10], "Total Unassigned Load = 0.00");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Customers In Database =  0\rCustomers Assigned = 0\r"
                                                  "Customers Not Assigned = 0\r\rTotal Load = 0.00\r"
                                                  "Unassigned Load = 0.00"}));
  // A report that cannot be written is said so, and not offered.
  fs::remove(dir + "/m.unq.txt");
  fs::create_directories(dir + "/m.unq.txt");
  Update_External_Loads(1, 0, 1);
  const auto m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], std::string(msg::kReportWriteFailed) + dir + "/m.unq.txt...");
  // A connection that is off: the customers' own loads, no question.
  s.Link_On = 0;
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kUpdated}));
  // A table said to be attached that cannot be read: the model stays.
  s.Link_On = 1;
  nv::data::att_state().kinds[0].Dynaset.reset();
  SetNdtVal(1, 310, "", -4);
  Update_External_Loads(1, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{msg::kOpenError}));
  EXPECT_FLOAT_EQ(ndt(1, 310), -4);
}

TEST_F(DatabaseLoadsTest, CsvFieldsTheHeaderLacksReadAsNothing) {
  attach(nv::data::kAttCsv, {{"C1", "", "3"}, {"Q7", "", "2"}}, false);
  auto& s = nv::data::att_state().kinds[0].settings;
  s.Load_Field = "NO_SUCH_LOAD";
  s.Desc_Field = "NO_SUCH_ADDRESS";
  options(1, 1, 0, 0);
  nv::platform::script_answers({NV_ID_NO});
  Update_External_Loads(1, 0, 1);
  EXPECT_FLOAT_EQ(per_unit(1), 0);
  const auto lines = report_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "3\tQ7\t\t0");
}

TEST(LoadApplicationNames, EveryCodeAndTheListKey) {
  const std::pair<int16_t, const char*> names[] = {
      {0, "None"},        {1, "From"},          {-2, "To"},          {3, "Both"}, {11, "Div-Wet<77"},
      {12, "Div-Wet>76"}, {-13, "Div-Non Old"}, {14, "Div-Non New"}, {9, ""},     {4, ""}};
  for (const auto& [code, name] : names) {
    EXPECT_EQ(Load_Application_Name(code), name) << code;
    EXPECT_EQ(nv::lists::list_seams().Load_Application_Name(code), name) << code;
  }
}

}  // namespace
}  // namespace nv::analysis

namespace nv::analysis {
namespace {

// Pictures of the two option windows for a person to look at
// (test-output/LoadWindows/).
TEST_F(TableLoadsTest, WindowPictures) {
  attach(nv::data::kAttDbase4, {{"N1", "N2", "A", "10"}});
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/LoadWindows";
  fs::create_directories(out);
  {
    SetExtQUpdate w;
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/SetExtQUpdate.png")));
    // Every caption fits: the window is as wide as its widest box.
    EXPECT_GE(w.CK_ZERO->width(), w.CK_ZERO->sizeHint().width());
    w.CMD_CANCEL_Click();
  }
  SetUpdateLoad w;
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/SetUpdateLoad.png")));
  EXPECT_GE(w.LST[0]->width(), w.LST[0]->sizeHint().width());
  w.CMD_Click(1);
}

}  // namespace
}  // namespace nv::analysis
