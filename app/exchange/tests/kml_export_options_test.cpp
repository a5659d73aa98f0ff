// The KML export options: the .kme layout by the kinds' states, counts
// past the grid, codes no entry carries, the colour editor and Clear, and
// the closing buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/kml/kml_export.h"
#include "exchange/options/SetKMLExport.h"
#include "exchange/tests/option_dialog_look.h"
#include "exchange/tests/option_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::write_file;
namespace fs = std::filesystem;

class KmlExportOptions : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
  }
  static void check(QListWidget* l, std::initializer_list<int> rows) {
    for (int r : rows) l->item(r)->setCheckState(Qt::Checked);
  }
  static std::vector<int> checked(QListWidget* l) {
    std::vector<int> v;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked) v.push_back(i);
    return v;
  }
  std::string ini() { return read_file(tmp / "kmlexp.ini"); }
};

TEST_F(KmlExportOptions, LayoutByKindStates) {
  // No file: nothing on, three zeros written.
  {
    SetKMLExport d;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_FALSE(d.CK[size_t(k)]->isChecked());
      EXPECT_FALSE(d.LST[size_t(k)]->isEnabled());
    }
    EXPECT_EQ(items(d.LST_ED_COLOR), "Aqua|Black|Blue|Green|Orange|Purple|Red|White|Yellow");
    EXPECT_EQ(d.LST_ED_ST->itemText(0).toStdString(), "");
    EXPECT_GE(d.LST_ED_ST->count(), 3);
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(ini(), crlf({"0", "0", "0"}));
  // Nodes alone with two entries: their count and codes, nothing of pipes.
  {
    SetKMLExport d;
    d.CK_NODE->setChecked(true);
    EXPECT_TRUE(d.LST[2]->isEnabled());
    check(d.LST[2], {2, 6});
    d.Grid->GRD->setTextMatrix(3, 0, "4 ST");  // pipes are off: not written
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(ini(), crlf({"0", "1", "0", "2", "345", "302"}));
  // Pipes with rows 2 and 5; a colour without a size is not counted; a
  // typed colour is kept as typed, committed by Continue.
  std::string s1, s2;
  {
    SetKMLExport d;
    s1 = d.LST_ED_ST->itemText(1).toStdString(), s2 = d.LST_ED_ST->itemText(2).toStdString();
    d.CK_PIPE->setChecked(true);
    d.CK_CUST->setChecked(true);
    check(d.LST[1], {0, 7});
    check(d.LST[3], {2});
    click_cell(*d.Grid, 2, 0);
    choose(d.LST_ED_ST, s1);
    click_cell(*d.Grid, 2, 1);
    choose(d.LST_ED_COLOR, "Red");
    click_cell(*d.Grid, 4, 1);  // an empty colour opens on Aqua, stored when left
    EXPECT_EQ(d.LST_ED_COLOR->currentText().toStdString(), "Aqua");
    click_cell(*d.Grid, 5, 0);
    EXPECT_EQ(d.Grid->GRD->TextMatrix(4, 1), "Aqua");
    choose(d.LST_ED_ST, s2);
    click_cell(*d.Grid, 5, 1);
    d.LST_ED_COLOR->setEditText("Mauve, \"pale\"");
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(ini(), crlf({"1", "1", "1", "2", s1, "Red", s2, "Mauve, \"pale\"", "2", "35", "7", "2", "345", "302", "1",
                         "1002"}));
  // Read back: rows 1 and 2, the entries checked, the lists enabled.
  SetKMLExport d;
  EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), s1);
  EXPECT_EQ(d.Grid->GRD->TextMatrix(2, 1), "Mauve, \"pale\"");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(5, 0), "");
  EXPECT_EQ(checked(d.LST[1]), (std::vector<int>{0, 7}));
  EXPECT_EQ(checked(d.LST[3]), (std::vector<int>{2}));
  EXPECT_TRUE(d.LST[1]->isEnabled());
  d.show();
  d.Grid->Layout_Grid();
  click_cell(*d.Grid, 1, 1);
  look_at(d, "SetKMLExport");
  d.Grid->Hide_Edit(false);
}

TEST_F(KmlExportOptions, ReadingAddsAndSkips) {
  // 32 rows announced: two dropped, the codes after them still read; a
  // code no entry carries is ignored.
  std::vector<std::string> l = {"1", "0", "1", "32"};
  for (int r = 1; r <= 32; ++r) l.insert(l.end(), {"S" + std::to_string(r), "Blue"});
  l.insert(l.end(), {"2", "12", "999", "1", "401"});
  std::string file;
  for (const auto& x : l) file += x + "\r\n";
  write_file(tmp / "big.kme", file);
  SetKMLExport d;
  d.CK_NODE->setChecked(true);
  check(d.LST[2], {0});
  d.Grid->GRD->setTextMatrix(30, 1, "x");
  d.Ini_IO(1, tmp / "big.kme");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(30, 0), "S30");
  EXPECT_EQ(checked(d.LST[1]), (std::vector<int>{2}));
  EXPECT_EQ(checked(d.LST[3]), (std::vector<int>{0}));
  // Reading clears nothing: an entry the file does not name keeps its mark.
  EXPECT_FALSE(d.CK_NODE->isChecked());
  EXPECT_FALSE(d.LST[2]->isEnabled());
  EXPECT_EQ(checked(d.LST[2]), (std::vector<int>{0}));
  // Bad files: defaults or skipped lines, no crash.
  for (const std::string& bad : {std::string(), std::string("\xff\r\n\x01\r\r\n", 7),
                                 crlf({"1", "1", "1", "1000000000", "a", "b"}), crlf({"x", "y", "z"})}) {
    write_file(tmp / "bad.kme", bad);
    SetKMLExport b;
    b.Ini_IO(1, tmp / "bad.kme");
    b.Ini_IO(0, tmp / "again.kme");
    EXPECT_GE(crlf_lines(read_file(tmp / "again.kme")).size(), 3u);
  }
  // Clear: all off and empty, an open edit dropped, no question.
  click_cell(*d.Grid, 3, 1);
  nv::platform::recorded_messages().clear();
  d.Clear_Form();
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(d.LST[size_t(k)]->isEnabled());
    EXPECT_TRUE(checked(d.LST[size_t(k)]).empty());
  }
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(d.Grid->GRD->TextMatrix(r, 0) + d.Grid->GRD->TextMatrix(r, 1), "");
  click_cell(*d.Grid, 6, 0);
  EXPECT_EQ(d.Grid->GRD->TextMatrix(3, 1), "");
}

TEST_F(KmlExportOptions, ColourNamesReachTheWriter) {
  nv::editor::test::make_model({{-0.5, 51.25}, {0.5, 51.25}}, {{1, 2}}, 2);
  SetPdtVal(1, 7, "4 PE", 0);
  // KML colours are alpha, blue, green, red.
  const std::pair<const char*, const char*> cases[] = {
      {"Red", "ff0000ff"},    {"Green", "ff00ff00"},  {"Blue", "ffff0000"}, {"White", "ffffffff"},
      {"Black", "ff000000"},  {"Yellow", "ff00ffff"}, {"Orange", "ff008cff"}, {"Aqua", "ffffff00"},
      {"Purple", "ffff00ff"}, {"purple  ", "ffff00ff"}, {"Mauve", "ffffffff"}};
  for (const auto& [name, colour] : cases) {
    SCOPED_TRACE(name);
    {
      SetKMLExport d;
      d.Clear_Form();
      d.CK_PIPE->setChecked(true);
      d.Grid->GRD->setTextMatrix(1, 0, "4 PE");
      d.Grid->GRD->setTextMatrix(1, 1, name);
      d.CMD_CONTINUE_Click();
    }
    Export_KML(tmp / "net.kml");
    EXPECT_NE(read_file(tmp / "net.kml").find(std::string("<color>") + colour + "</color>"), std::string::npos);
  }
}

TEST_F(KmlExportOptions, OutcomesOfClosing) {
  bool cancel_chooser = false;
  std::string answer;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg);
    if (!c) return;
    if (cancel_chooser) return c->Press_Cancel();
    nv::shell::set_combo_text(c->DAT_FILENAME, answer);
    c->Press_Continue();
  };
  expect_outcomes<SetKMLExport>(tmp / "kmlexp.ini", {
      {"Continue", [](SetKMLExport& d) { d.CMD_CONTINUE_Click(); }, 0, true},
      {"Cancel", [](SetKMLExport& d) { d.CMD_CANCEL_Click(); }, -1, false},
      {"close box", [](SetKMLExport& d) { d.show(), d.close(); }, 0, true},
      {"close box after a cancelled save",
       [&](SetKMLExport& d) {
         cancel_chooser = true;
         d.CMD_SAVE_Click();
         d.show(), d.close();
       },
       -1, false},
  }, [&] { cancel_chooser = false; });
  // Save takes the .kme extension, with a message.
  cancel_chooser = false;
  answer = tmp / "mine.txt";
  nv::platform::recorded_messages().clear();
  SetKMLExport d;
  d.CK_CUST->setChecked(true);
  d.CMD_SAVE_Click();
  EXPECT_EQ(read_file(tmp / "mine.kme"), crlf({"0", "0", "1", "0"}));
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Current Specification Saved...");
  d.CMD_CANCEL_Click();
}

}  // namespace
}  // namespace nv::exchange::test
