// The trace-and-update window: the nine lines of traceup.ini for typed and
// listed values and both colour lists, read back by the window and by the
// store's trace, the start kind it returns and a model without customers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>

#include "analysis/tests/tools_test_support.h"
#include "analysis/trace/SetTraceUp.h"
#include "editor/selection/query_lists.h"
#include "editor/tests/editor_test_support.h"
#include "lists/list_control.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;

class SetTraceUpTest : public nv::editor::test::EditorTest {
 protected:
  std::string dir;
  void SetUp() override {
    EditorTest::SetUp();
    nv::platform::reset_desktop_hooks();
    dir = test::scratch_folder("nv_traceup");
    nv::shell::settings_globals().Settings_Folder = dir + "/";
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 1);
    ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
  }
  void TearDown() override {
    EditorTest::TearDown();
    fs::remove_all(dir);
  }
  static void item(SetTraceUp& w, int code) {
    const int at = w.LST[0]->findData(code);
    ASSERT_GE(at, 0) << code;
    w.LST[0]->setCurrentIndex(at);
    w.LST0_Click();
  }
  static void value(SetTraceUp& w, const char* caption) {
    const int at = w.LST[1]->findText(caption);
    ASSERT_GE(at, 0) << caption;
    w.LST[1]->setCurrentIndex(at);
    w.LST1_Click();
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::string t = read_bytes(dir + "/traceup.ini"), l;
    for (std::size_t at = 0, e; (e = t.find("\r\n", at)) != std::string::npos; at = e + 2)
      out.push_back(t.substr(at, e - at));
    return out;
  }
};

TEST_F(SetTraceUpTest, TypedValueWrittenReadBackAndTraced) {
  {
    SetTraceUp w;
    EXPECT_EQ(w.windowTitle(), "Trace & Update Data Specifications...");
    EXPECT_GE(w.LST[0]->findData(408), 0);  // the model has customers
    w.LST_STYLE->setCurrentIndex(w.LST_STYLE->findText("Trace Downstream - All Flow Paths"));
    nv::platform::script_colors({0x00FF00});
    w.DAT_Click();
    w.OPT[9]->setChecked(true);
    w.CK[5]->setChecked(true);
    item(w, 9);  // length
    EXPECT_EQ(nv::lists::ComboBoxList(w.LST[1]).tag(), "1");  // a typed value
    w.LST[1]->setEditText("125.5");
    w.CMD_TRACE_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 9);
  }
  EXPECT_EQ(lines(), (std::vector<std::string>{"1", "65280", "9", "1", "9", "125.5", "1", "0", "0"}));
  // Reopened: every control as stored, the typed value too.
  {
    SetTraceUp w;
    EXPECT_EQ(w.LST_STYLE->currentText(), "Trace Downstream - All Flow Paths");
    EXPECT_EQ(w.Highlight_Color, 0x00FF00);
    EXPECT_TRUE(w.OPT[9]->isChecked());
    EXPECT_TRUE(w.CK[5]->isChecked());
    EXPECT_EQ(w.LST[0]->currentData().toInt(), 9);
    EXPECT_EQ(w.LST[1]->currentText().toStdString(), "125.5");
  }
  // The store's trace takes the file: downstream of node 1, both pipes.
  SetPdtVal(1, 12, "", 10);
  SetPdtVal(2, 12, "", 5);
  SetGlobalGDI((dir + "/").c_str(), "");
  EXPECT_EQ(CalcSystemTrace(1, 0, 0, 1, nullptr, 0), 2);
  EXPECT_EQ(GetColorPXY(2), 0x00FF00);
}

// Every coded field the window offers, given a text that names none of its
// entries (typed, or the box emptied): refused in one box naming the field
// and the text, the settings file untouched, the window open. It once kept
// the code -1, which is a real entry of three fields (a pipe's "Facility
// Table" equation, its size group "None", a node's "No Intersection"), and
// the update wrote that entry on every traced pipe. A listed entry, -1's
// among them, is kept with its own code; the trace update finds a coded
// entry by its text alone, so a file that kept -1 for a text naming none
// gives no entry.
TEST_F(SetTraceUpTest, ATextNamingNoEntryOfACodedFieldIsRefusedAndNothingKept) {
  int coded = 0, minus_one = 0;
  SetTraceUp probe;
  for (int i = 0; i < probe.LST[0]->count(); ++i) {
    const int field = probe.LST[0]->itemData(i).toInt();
    if (!nv::editor::Coded_Field(int16_t(field))) continue;
    ++coded;
    for (const char* typed : {"No Such Entry", ""}) {
      SCOPED_TRACE(std::to_string(field) + " \"" + typed + "\"");
      write_bytes(dir + "/traceup.ini", "kept\r\n");
      SetTraceUp w;
      item(w, field);
      w.LST[1]->setEditText(typed);
      nv::platform::recorded_messages().clear();
      w.CMD_TRACE_Click();
      const auto& said = nv::platform::recorded_messages();
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].text, "The " + w.LST[0]->itemText(w.LST[0]->currentIndex()).toStdString() +
                                  " Value \"" + typed + "\" Is Not An Entry Of Its List - No Records Were Updated...");
      EXPECT_FALSE(w.unloaded());
      EXPECT_EQ(read_bytes(dir + "/traceup.ini"), "kept\r\n");
    }
    // A text that names no entry is found as none by the trace update,
    // whatever code a file kept beside it; each entry by its caption.
    EXPECT_EQ(nv::editor::Field_Entry_Code(int16_t(field), "No Such Entry"), std::nullopt);
    nv::lists::MemoryList entries(nv::lists::MemoryList::Kind::Editable);
    nv::editor::Fill_Value_List(int16_t(field), entries, 1);
    for (int e = 0; e < entries.count(); ++e) {
      EXPECT_EQ(nv::editor::Field_Entry_Code(int16_t(field), entries.caption(e)), entries.item_data(e))
          << entries.caption(e);
      if (entries.item_data(e) == -1) ++minus_one;
    }
  }
  EXPECT_GT(coded, 20);
  EXPECT_GE(minus_one, 3);  // the flow equation, the size group, the intersection
  // The pipe's flow equation picked as "Facility Table" (-1) is kept.
  SetTraceUp w;
  item(w, 5);
  const nv::lists::ComboBoxList values(w.LST[1]);
  int table = -1;
  for (int e = 0; e < values.count(); ++e)
    if (values.item_data(e) == -1) table = e;
  ASSERT_GE(table, 0);
  w.LST[1]->setCurrentIndex(table);
  w.LST1_Click();
  nv::platform::recorded_messages().clear();
  w.CMD_TRACE_Click();
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(lines().at(7), "-1");
}

TEST_F(SetTraceUpTest, ColoursDefaultsAndNoStart) {
  {
    // The pipe colour list: "Selected Color" and red picked.
    SetTraceUp w;
    item(w, 27);
    nv::platform::script_colors({0x0000FF});
    value(w, "Selected Color");
    w.CMD_TRACE_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 8);  // no start option
  }
  auto l = lines();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "-1");  // no style
  EXPECT_EQ(l[2], "0");
  EXPECT_EQ(l[4], "27");
  EXPECT_EQ(l[6], "2");
  EXPECT_EQ(l[7], "255");
  {
    SetTraceUp w;
    EXPECT_EQ(nv::lists::ComboBoxList(w.LST[1]).tag(), "2");
    value(w, "Default");
    w.CMD_TRACE_Click();
  }
  EXPECT_EQ(lines()[7], "-1");
  {
    // The customer colour list asks with "Click To Select Color...": the
    // picked colour is stored, not the entry's code 0.
    SetTraceUp w;
    item(w, 408);
    nv::platform::script_colors({0xFF0000});
    value(w, "Click To Select Color...");
    w.CMD_TRACE_Click();
  }
  EXPECT_EQ(lines()[7], std::to_string(0xFF0000));
  // No item chosen: line 5 is -1.
  {
    SetTraceUp w;
    w.LST[0]->setCurrentIndex(-1);
    w.CMD_TRACE_Click();
  }
  EXPECT_EQ(lines()[4], "-1");
}

TEST_F(SetTraceUpTest, NoCustomersAndFilesNoControlTakes) {
  write_bytes(dir + "/traceup.ini", "1\r\n255\r\n10\r\n-1\r\n408\r\nx\r\n3\r\n7\r\n0\r\n");
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 0);
  SetTraceUp w;
  EXPECT_LT(w.LST[0]->findData(408), 0);  // no customer items
  EXPECT_EQ(w.LST[0]->currentIndex(), 0);  // a customer item named: the first entry
  EXPECT_TRUE(w.OPT[10]->isChecked());
  EXPECT_TRUE(w.CK[5]->isChecked());  // the absolute value
  w.CMD_CANCEL_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(read_bytes(dir + "/traceup.ini").substr(0, 3), "1\r\n");  // not rewritten
}

TEST_F(SetTraceUpTest, WindowPicture) {
  SetTraceUp w;
  item(w, 27);
  w.show();
  QApplication::processEvents();
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/SetTraceUp";
  fs::create_directories(out);
  EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/window.png")));
  EXPECT_GE(w.LST[0]->width(), w.LST[0]->minimumSizeHint().width());
}

}  // namespace
}  // namespace nv::analysis
