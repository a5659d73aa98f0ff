// The trace window: every line of nvtrace.ini, read back by the window and
// by the store's own trace, the results file's name, the start kind it
// returns, and files that end early or hold what a control cannot take.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>

#include "analysis/tests/tools_test_support.h"
#include "analysis/trace/SetTrace.h"
#include "base/chooser_lists.h"
#include "editor/tests/editor_test_support.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;

class SetTraceTest : public nv::editor::test::EditorTest {
 protected:
  std::string dir;
  void SetUp() override {
    EditorTest::SetUp();
    nv::platform::reset_desktop_hooks();
    dir = test::scratch_folder("nv_trace");
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = dir + "/";
    g.Current_Model = dir + "/model";
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    EditorTest::TearDown();
    fs::remove_all(dir);
  }
  static void choose_style(SetTrace& w, const char* caption) {
    w.LST_STYLE->setCurrentIndex(w.LST_STYLE->findText(caption));
  }
  static void tick(SetTrace& w, int row) { w.LST_REPORT->item(row)->setCheckState(Qt::Checked); }
  // Answers the results file chooser with the name, or cancels it.
  void choose(const std::string& path) {
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      if (path.empty()) {
        c.Press_Cancel();
        return;
      }
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
};

TEST_F(SetTraceTest, EveryLineWrittenAndReadBack) {
  {
    SetTrace w;
    EXPECT_EQ(w.windowTitle(), "Trace Specifications...");
    // The styles sorted by caption, the first chosen; the sections in list order.
    ASSERT_EQ(w.LST_STYLE->count(), 9);
    EXPECT_EQ(w.LST_STYLE->itemText(0), "Trace All Directions");
    EXPECT_EQ(w.LST_STYLE->currentIndex(), 0);
    EXPECT_EQ(w.LST_REPORT->item(2)->text(), "Report Regulators & Set Pressures Feeding Into Route");
    EXPECT_FALSE(w.LST_REPORT->isEnabled());
    choose_style(w, "Trace Downstream - All Flow Paths");
    nv::platform::script_colors({0x0000FF});
    w.DAT_Click();
    w.OPT[9]->setChecked(true);
    w.CK[5]->setChecked(true);
    w.CK_BLEND->setChecked(true);
    w.CK_REPORT->setChecked(true);
    tick(w, 1);
    tick(w, 3);
    choose(dir + "/out, east.trc");
    w.CMD_TRACE_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 9);
  }
  EXPECT_EQ(read_bytes(dir + "/nvtrace.ini"),
            "1\r\n255\r\n1\r\n" + dir + "/out, east\r\n9\r\n1\r\n0\r\n5\r\n0\r\n1\r\n0\r\n4\r\n0\r\n1\r\n");
  SetTrace w;
  EXPECT_EQ(w.LST_STYLE->currentText(), "Trace Downstream - All Flow Paths");
  EXPECT_EQ(w.Color_Text, "255");
  EXPECT_TRUE(w.CK_REPORT->isChecked());
  EXPECT_TRUE(w.LST_REPORT->isEnabled());
  // A name with a comma is read whole.
  EXPECT_EQ(w.Results_File, dir + "/out, east");
  EXPECT_TRUE(w.OPT[9]->isChecked());
  EXPECT_TRUE(w.CK[5]->isChecked());
  EXPECT_FALSE(w.CK[6]->isChecked());
  EXPECT_EQ(w.LST_REPORT->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(w.LST_REPORT->item(0)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(w.CK_BLEND->isChecked());
  w.CMD_CANCEL_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(SetTraceTest, DefaultsAndTheResultsFileLeftAlone) {
  {
    // No file: the first style, a node start and a colour that shows on the
    // black picture (yellow, not the white or black of an empty line); the
    // report box clear writes 0 on line 3 and keeps the name read.
    SetTrace w;
    EXPECT_EQ(w.LST_STYLE->currentText(), "Trace All Directions");
    EXPECT_TRUE(w.OPT[8]->isChecked());
    EXPECT_EQ(w.Color_Text, "65535");
    EXPECT_TRUE(w.DAT->styleSheet().contains("#ffff00")) << w.DAT->styleSheet().toStdString();
    w.Results_File = "kept";
    tick(w, 0);  // selected while the box is clear: still written
    w.CMD_TRACE_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 8);
  }
  EXPECT_EQ(read_bytes(dir + "/nvtrace.ini"),
            "2\r\n65535\r\n0\r\nkept\r\n8\r\n0\r\n0\r\n5\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  // The chooser cancelled: the window stays, the file as it was.
  const std::string before = read_bytes(dir + "/nvtrace.ini");
  SetTrace w;
  w.CK_REPORT->setChecked(true);
  w.CK[6]->setChecked(true);
  choose("");
  w.CMD_TRACE_Click();
  EXPECT_FALSE(w.unloaded());
  EXPECT_EQ(read_bytes(dir + "/nvtrace.ini"), before);
}

TEST_F(SetTraceTest, FilesThatEndEarlyOrHoldOtherCounts) {
  // Another option count: no option lines, the next line is the blend flag.
  write_bytes(dir + "/nvtrace.ini", "20\r\n65280\r\n0\r\nname\r\n10\r\n-1\r\n1\r\n3\r\n1\r\n");
  {
    SetTrace w;
    EXPECT_EQ(w.LST_STYLE->currentText(), "Trace To Regulators");
    EXPECT_TRUE(w.OPT[10]->isChecked());
    EXPECT_TRUE(w.CK[5]->isChecked());  // the absolute value
    EXPECT_TRUE(w.CK_BLEND->isChecked());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.LST_REPORT->item(i)->checkState(), Qt::Unchecked);
  }
  // A short file and values no control takes: the controls stay as they are.
  write_bytes(dir + "/nvtrace.ini", "77\r\nred\r\n1\r\n");
  SetTrace w;
  EXPECT_EQ(w.LST_STYLE->currentIndex(), 0);  // a code no entry has: the first
  EXPECT_EQ(w.Color_Text, "65535");
  EXPECT_TRUE(w.CK_REPORT->isChecked());
  EXPECT_EQ(w.Results_File, "");
  EXPECT_FALSE(w.CK[5]->isChecked() || w.CK[6]->isChecked() || w.CK_BLEND->isChecked());
  EXPECT_TRUE(w.OPT[8]->isChecked());
  for (int i = 9; i <= 10; ++i) EXPECT_FALSE(w.OPT[size_t(i)]->isChecked());
}

// The store's trace reads the file the window writes: the style, the
// colour, the results flag and the sections.
TEST_F(SetTraceTest, TheStoresTraceAgrees) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {10, 10}}, {{1, 2}, {2, 3}, {4, 2}});
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
  SetPdtVal(1, 12, "", 10);
  SetPdtVal(2, 12, "", 5);
  SetPdtVal(3, 12, "", 5);  // 4 feeds node 2 too
  SetGlobalGDI((dir + "/").c_str(), "");
  {
    SetTrace w;
    choose_style(w, "Trace Downstream - All Flow Paths");
    nv::platform::script_colors({0x00FF00});
    w.DAT_Click();
    w.CK_REPORT->setChecked(true);
    tick(w, 1);  // pipes
    tick(w, 3);  // summary
    choose(dir + "/res");
    w.CMD_TRACE_Click();
  }
  // Downstream of node 1: pipes 1 and 2, not the pipe feeding node 2.
  EXPECT_EQ(CalcSystemTrace(1, 0, 0, 0, nullptr, 0), 2);
  EXPECT_EQ(GetColorPXY(1), 0x00FF00);
  EXPECT_EQ(GetColorPXY(2), 0x00FF00);
  EXPECT_NE(GetColorPXY(3), 0x00FF00);
  EXPECT_TRUE(fs::exists(dir + "/trace.pip"));
  EXPECT_TRUE(fs::exists(dir + "/trace.sum"));
  EXPECT_FALSE(fs::exists(dir + "/trace.cst"));
  // Upstream of node 3, no results file this time.
  {
    SetTrace w;
    choose_style(w, "Trace Upstream - All Flow Paths");
    w.CK_REPORT->setChecked(false);
    w.CMD_TRACE_Click();
  }
  fs::remove(dir + "/trace.pip");
  EXPECT_EQ(CalcSystemTrace(3, 0, 0, 0, nullptr, 0), 3);
  EXPECT_FALSE(fs::exists(dir + "/trace.pip"));
}

TEST_F(SetTraceTest, WindowPicture) {
  SetTrace w;
  choose_style(w, "Trace To Primary Source");
  w.CK_REPORT->setChecked(true);
  w.CK_REPORT_Click();
  w.show();
  QApplication::processEvents();
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/SetTrace";
  fs::create_directories(out);
  EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/window.png")));
  // The report list shows all five sections without clipping.
  EXPECT_GE(w.LST_REPORT->viewport()->height(), 5 * w.LST_REPORT->sizeHintForRow(0));
}

}  // namespace
}  // namespace nv::analysis
