// The graphic settings dialog: every row shown and stored from its setting,
// the size, spacing, ratio and thickness rules with their refusals, a
// refused row keeping the dialog open, the in-cell editors, the options
// with the flow-arrow threshold, linked views, the highlight and grid
// colours, Cancel and Save As Default.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "display/SetGraphics.h"
#include "editwin/editor_state.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::editor::test {
namespace {

double& vs(int s, int view = 0) { return nv::model::graphic_settings().view(s, view); }
int32_t& opt(int n) { return nv::model::graphic_settings().Drawing_Options[size_t(n)]; }

class GraphicSettingsTest : public nv::shell::test::WindowTest {
 protected:
  std::unique_ptr<SetGraphics> d;
  void SetUp() override {
    WindowTest::SetUp();
    nv::platform::reset_desktop_hooks();
    nv::platform::script_answers({});
    nv::platform::recorded_messages().clear();
    auto& mv = nv::shell::model_values();
    mv.Length_Units = "Feet";
    mv.Unit_Names[7] = "Feet";
    vs(0) = 25;    // node symbol 2.5 ft
    vs(30) = -50;  // customer symbol 5 % of the width
    vs(10) = 3;
    vs(111) = 2;    // dashed
    vs(124) = 150;  // 1.5 ft grid
    vs(125) = 0;
    vs(21) = 2;
    vs(112) = 0;
    vs(36) = 1;
    opt(17) = 3;
    opt(18) = 20;
    opt(67) = 150;
    opt(49) = -1;
    opt(30) = -1;
    opt(21) = 0;
  }
  void TearDown() override {
    d.reset();
    nv::platform::reset_desktop_hooks();
    WindowTest::TearDown();
  }
  SetGraphics& open() {
    d = std::make_unique<SetGraphics>();
    d->Form_Load();
    nv::platform::recorded_messages().clear();
    return *d;
  }
  int row(const std::string& caption) {
    for (int r = 1; r < d->GRD->Rows(); ++r)
      if (d->GRD->TextMatrix(r, 0) == caption) return r;
    ADD_FAILURE() << caption;
    return 1;
  }
  void set(const std::string& caption, const std::string& value, const std::string& unit = "") {
    d->GRD->setTextMatrix(row(caption), 1, value);
    if (!unit.empty()) d->GRD->setTextMatrix(row(caption), 2, unit);
  }
  std::string cell(const std::string& caption, int col = 1) { return d->GRD->TextMatrix(row(caption), col); }
  // Types into a row's value cell (a box, or a list of ratios to type
  // over) and closes the editor.
  void type(const std::string& caption, const std::string& typed) {
    d->GRD_Click(row(caption), 1);
    ASSERT_TRUE(!d->DAT_EDIT->isHidden() || !d->DATLST_EDIT->isHidden());
    if (!d->DAT_EDIT->isHidden())
      d->DAT_EDIT->setText(QString::fromStdString(typed));
    else
      d->DATLST_EDIT->setEditText(QString::fromStdString(typed));
    d->Save_Edit(1);
  }
  QListWidgetItem* option(const std::string& caption) {
    for (int i = 0; i < d->OPT_LST->count(); ++i)
      if (d->OPT_LST->item(i)->text().toStdString() == caption) return d->OPT_LST->item(i);
    return nullptr;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

TEST_F(GraphicSettingsTest, EveryRowShowsItsSetting) {
  SetGraphics& w = open();
  EXPECT_EQ(w.windowTitle().toStdString(), "Graphic Settings...");
  ASSERT_EQ(w.GRD->Rows(), 23);
  EXPECT_EQ(w.GRD->TextMatrix(0, 1), "Value...");
  const struct {
    const char *caption, *value, *unit;
  } rows[] = {
      {"Node Symbol Size", "2.5", "Feet"},
      {"Customer Symbol Size", "5", "% Of Display Width"},
      {"Customer Symbol Style", "", ""},
      {"Node Symbol Style", "Circle - Solid", ""},
      {"Flow Arrow Style", "Arrow Head", ""},
      {"Feature Snap Ratio", "3", ""},
      {"Zoom Ratio", "2", ""},
      {"Grip Symbol Size", "1.5", "% Of Display Width"},
      {"Pipe Line Style", "Dashed", ""},
      {"Pipe Line Thickness", "3", ""},
      {"Reference Grid Spacing", "1.5", "Feet"},
      {"Reference Grid Color", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption);
    EXPECT_EQ(cell(r.caption), r.value);
    EXPECT_EQ(cell(r.caption, 2), r.unit);
  }
  EXPECT_EQ(w.GRD->cell_back_color(row("Reference Grid Color"), 1), 192 + 256 * 192 + 65536 * 192);
  EXPECT_EQ(w.CMD_CLOSE->text().toStdString(), "&Close");  // the editor is not open
  EXPECT_EQ(option("Show Composite Service Size Change Symbol"), nullptr);
  EXPECT_EQ(option("Automatically Repaint GDI Image")->checkState(), Qt::Checked);
  EXPECT_TRUE(w.CK0->isChecked());
  EXPECT_FALSE(w.DAT0->isEnabled());
}

TEST_F(GraphicSettingsTest, ValuesAreStoredByTheirRules) {
  const struct {
    const char *caption, *value, *unit;
    int setting;  // view setting, or 1000 + drawing option
    int32_t stored;
  } cases[] = {
      {"Node Symbol Size", "5", "Feet", 0, 50},
      {"Node Symbol Size", "5", "% Of Display Width", 0, -50},
      {"Node Symbol Size", "50", "% Of Display Width", 0, -500},
      {"Node Symbol Size", "0", "Feet", 0, 0},
      {"Reference Grid Spacing", "0.006", "", 124, 1},
      {"Feature Snap Ratio", "1.5", "", 1017, 2},
      {"Feature Snap Ratio", "2.5", "", 1017, 2},
      {"Zoom Ratio", "2.5", "", 1018, 25},
      {"Grip Symbol Size", "0.25", "", 1067, 25},
      {"Customer Symbol Style", "Star - Hollow", "", 112, -6},
      {"Flow Arrow Style", "Chevron", "", 36, 0},
      {"Pipe Line Thickness", "Facility Table", "", 10, 98},
      {"Pipe Line Style", "Long Dash-Dot", "", 111, 17},
      {"Pan/Scroll Change - Vertical", "-20", "", 1019, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.value + " " + c.unit);
    open();
    set(c.caption, c.value, c.unit);
    d->CMD_CLOSE_Click();
    EXPECT_TRUE(d->unloaded());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(c.setting >= 1000 ? opt(c.setting - 1000) : int32_t(vs(c.setting)), c.stored);
  }
  // Stored values show again as they were typed.
  open();
  EXPECT_EQ(cell("Zoom Ratio"), "2.5");
  EXPECT_EQ(cell("Reference Grid Spacing"), "0.01");
  // An untouched grid colour of 0 is stored as the grey it showed.
  d->CMD_CLOSE_Click();
  EXPECT_EQ(int32_t(vs(125)), 12632256);
}

TEST_F(GraphicSettingsTest, ARefusedRowKeepsTheDialogOpenAndTheRowsBelow) {
  const struct {
    const char *caption, *value, *unit, *message;
  } cases[] = {
      {"Node Symbol Size", "50.06", "% Of Display Width", "Invalid Node Symbol Size Value..."},
      {"Node Symbol Size", "-1", "Feet", "Invalid Node Symbol Size Value..."},
      // Past what the setting holds in tenths: once stored as 0, no customer drawn.
      {"Customer Symbol Size", "1e30", "Feet", "Invalid Customer Symbol Size Value..."},
      {"Customer Symbol Size", "1e30", "% Of Display Width", "Invalid Customer Symbol Size Value..."},
      {"Flow Arrow Size", "60", "% Of Display Width", "Invalid Arrow Symbol Size Value..."},
      {"Flow Arrow Size", "-2", "", "Invalid Flow Arrow Size Value..."},
      {"Reference Grid Spacing", "0.004", "", "Invalid Grid Size Value..."},
      {"Reference Grid Spacing", "0", "", "Invalid Grid Size Value..."},
      {"Zoom Ratio", "0", "", "Invalid Zoom Ratio Value..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.value);
    vs(124) = 150;
    vs(118) = 40;
    opt(18) = 20;
    open();
    set(c.caption, c.value, c.unit);
    set("Supply Flag Size", "9");  // below every refused row but the zoom ratio
    option("Display Vertex Symbols")->setCheckState(Qt::Checked);
    d->CK0->setChecked(false);
    d->CMD_CLOSE_Click();
    EXPECT_FALSE(d->unloaded());
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(d->GRD->Row(), row(c.caption));
    // The options and the highlight colour are saved all the same.
    EXPECT_EQ(vs(114), -1);
    EXPECT_EQ(opt(49), 0);
    if (std::string(c.caption) != "Zoom Ratio") {
      EXPECT_EQ(vs(118), 40);
    }
    // Save As Default refuses too, and reports nothing saved.
    std::filesystem::remove(settings + "dft_gcfg.ini");
    d->CMD_Click(2);
    EXPECT_FALSE(std::filesystem::exists(settings + "dft_gcfg.ini"));
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    opt(49) = -1;
    vs(114) = 0;
  }
}

TEST_F(GraphicSettingsTest, ADisplayLimitOfNothingSaysSoAndAGivenOneNamesItsUnit) {
  // 0 draws the symbols at every zoom.
  vs(126) = 0;
  vs(127) = 0;
  vs(128) = 5000;
  vs(149) = 0;
  SetGraphics& w = open();
  for (const char* caption :
       {"Customer Symbol Display Limit", "Flow Arrow Display Limit", "Node Symbol Display Limit"}) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(cell(caption), "No Limit");
    EXPECT_EQ(cell(caption, 2), "");
  }
  EXPECT_EQ(cell("Pipe Symbol Display Limit"), "5000");
  EXPECT_EQ(cell("Pipe Symbol Display Limit", 2), "Feet");
  // Typing a limit shows its unit; typing 0 shows that there is none.
  w.GRD_Click(row("Node Symbol Display Limit"), 1);
  ASSERT_FALSE(w.DAT_EDIT->isHidden());
  w.DAT_EDIT->setText("2500");
  w.Save_Edit(1);
  EXPECT_EQ(cell("Node Symbol Display Limit", 2), "Feet");
  w.GRD_Click(row("Pipe Symbol Display Limit"), 1);
  w.DAT_EDIT->setText("0");
  w.Save_Edit(1);
  EXPECT_EQ(cell("Pipe Symbol Display Limit"), "No Limit");
  EXPECT_EQ(cell("Pipe Symbol Display Limit", 2), "");
  w.CMD_CLOSE_Click();
  EXPECT_TRUE(w.unloaded());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(vs(126), 0);
  EXPECT_EQ(vs(128), 0);
  EXPECT_EQ(vs(149), 2500);
}

// A size its setting cannot hold is refused as its cell's editor closes,
// in Close's words, and the cell shows the size kept: a Customer Symbol
// Size of 1e30 stood in its cell until Close refused it.
TEST_F(GraphicSettingsTest, ASizeRefusedAtItsCellShowsTheSizeKept) {
  const struct {
    const char *caption, *typed, *message;
  } cases[] = {{"Customer Symbol Size", "1e30", "Invalid Customer Symbol Size Value..."},
               {"Customer Symbol Size", "-1", "Invalid Customer Symbol Size Value..."},
               {"Node Symbol Size", "1e30", "Invalid Node Symbol Size Value..."},
               {"Pipe Symbol Size", "-0.5", "Invalid Pipe Symbol Size Value..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + c.typed);
    SetGraphics& w = open();
    const std::string held = cell(c.caption);
    w.GRD_Click(row(c.caption), 1);
    ASSERT_FALSE(w.DAT_EDIT->isHidden());
    w.DAT_EDIT->setText(c.typed);
    w.Save_Edit(1);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(cell(c.caption), held);
    if (&c == &cases[0]) {
      // The grid after the refusal: a picture for a person to look at.
      w.show();
      QApplication::processEvents();
      const std::string out = std::string(NV_BINARY_DIR) + "/test-output/SetGraphics";
      std::filesystem::create_directories(out);
      EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/refused_size.png")));
    }
    w.CMD_CLOSE_Click();
    EXPECT_TRUE(w.unloaded());
    EXPECT_TRUE(messages().empty());
  }
}

// Every row kept as a whole number of its value (limits, ratios, steps,
// shares, the grid spacing): a number past what the setting holds is
// refused where it is typed, the cell keeping its value, and Close stores
// nothing other than what the cell shows (1e30 in the snap ratio read back
// as 0).
TEST_F(GraphicSettingsTest, ANumberNoSettingCanHoldIsRefusedWhereTyped) {
  const struct {
    const char *caption, *message;
  } rows[] = {{"Feature Snap Ratio", "Invalid Feature Snap Ratio Value..."},
              {"Zoom Ratio", "Invalid Zoom Ratio Value..."},
              {"Pan/Scroll Change - Horizontal", "Invalid Pan/Scroll Change - Horizontal Value..."},
              {"Pan/Scroll Change - Vertical", "Invalid Pan/Scroll Change - Vertical Value..."},
              {"Grip Symbol Size", "Invalid Grip Symbol Size Value..."},
              {"Reference Grid Spacing", "Invalid Grid Size Value..."},
              {"Customer Symbol Display Limit", "Invalid Customer Symbol Display Limit Value..."},
              {"Flow Arrow Display Limit", "Invalid Flow Arrow Display Limit Value..."},
              {"Node Symbol Display Limit", "Invalid Node Symbol Display Limit Value..."},
              {"Pipe Symbol Display Limit", "Invalid Pipe Symbol Display Limit Value..."}};
  SetGraphics& w = open();
  for (const auto& r : rows) {
    for (const char* typed : {"1e30", "-1e30", "3e9"}) {
      SCOPED_TRACE(std::string(r.caption) + " " + typed);
      const std::string held = cell(r.caption);
      type(r.caption, typed);
      EXPECT_EQ(messages(), std::vector<std::string>{r.message});
      EXPECT_EQ(cell(r.caption), held);
    }
  }
  type("Feature Snap Ratio", "4");
  EXPECT_TRUE(messages().empty());
  w.CMD_CLOSE_Click();
  EXPECT_TRUE(w.unloaded());
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[17], 4);
}

// A number row takes a number by the one typed-number check, never its
// leading digits: "12abc", "abc" and "" are refused as typed and the cell
// keeps what it held ("abc" once became 0, a limit of none).
TEST_F(GraphicSettingsTest, ANumberRowTakesOnlyANumber) {
  vs(149) = 2500;
  SetGraphics& w = open();
  for (const char* caption : {"Node Symbol Size", "Zoom Ratio", "Node Symbol Display Limit"}) {
    const std::string held = cell(caption);
    for (const char* typed : {"12abc", "abc", "", "1,5"}) {
      SCOPED_TRACE(std::string(caption) + " \"" + typed + "\"");
      type(caption, typed);
      EXPECT_EQ(messages(), std::vector<std::string>{"Invalid Number For The " + std::string(caption) +
                                                     " - Enter A Numeric Value..."});
      EXPECT_EQ(cell(caption), held);
    }
  }
  w.GRD_Click(row("Node Symbol Display Limit"), 1);
  w.DAT_EDIT->setText("1200");
  w.Save_Edit(1);
  EXPECT_TRUE(messages().empty());
  w.CMD_CLOSE_Click();
  EXPECT_TRUE(w.unloaded());
  EXPECT_EQ(vs(149), 1200);
}

TEST_F(GraphicSettingsTest, UntouchedDefaultsAndUnknownStylesAreKept) {
  vs(10) = 0;    // "Default"
  vs(111) = 77;  // a style no caption names
  open();
  EXPECT_EQ(cell("Pipe Line Thickness"), "Default");
  EXPECT_EQ(cell("Pipe Line Style"), "Solid");
  set("Zoom Ratio", "3");
  d->CMD_CLOSE_Click();
  EXPECT_TRUE(d->unloaded());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(vs(10), 0);
  EXPECT_EQ(vs(111), 77);
  EXPECT_EQ(opt(18), 30);
  open();
  set("Pipe Line Thickness", "Pipe Property Table");
  set("Pipe Line Style", "Dotted");
  nv::editor::paint_state().Color_Reset_Flags[0] = 0;
  d->CMD_CLOSE_Click();
  EXPECT_EQ(vs(10), 99);
  EXPECT_EQ(vs(111), 3);
  EXPECT_EQ(nv::editor::paint_state().Color_Reset_Flags[0], 1);
}

TEST_F(GraphicSettingsTest, EditorsCommitOnEnterAndEscKeepsTheCell) {
  SetGraphics& w = open();
  // A tinted unit cell opens nothing; a size row's unit opens its two units.
  w.GRD_Click(row("Zoom Ratio"), 2);
  EXPECT_TRUE(w.LST_EDIT->isHidden() && w.DAT_EDIT->isHidden() && w.DATLST_EDIT->isHidden());
  w.GRD_Click(row("Node Symbol Size"), 2);
  ASSERT_FALSE(w.LST_EDIT->isHidden());
  EXPECT_EQ(w.LST_EDIT->count(), 2);
  EXPECT_EQ(w.LST_EDIT->itemText(1).toStdString(), "% Of Display Width");
  w.LST_EDIT->setCurrentIndex(1);
  w.Save_Edit(1);
  EXPECT_EQ(cell("Node Symbol Size", 2), "% Of Display Width");
  w.GRD_Click(row("Zoom Ratio"), 1);
  ASSERT_FALSE(w.DATLST_EDIT->isHidden());
  EXPECT_EQ(w.DATLST_EDIT->count(), 6);
  w.DATLST_EDIT->setEditText("4");
  w.Hide_Edit();  // Esc
  EXPECT_EQ(cell("Zoom Ratio"), "2");
  w.GRD_Click(row("Customer Symbol Style"), 1);
  EXPECT_EQ(w.LST_EDIT->currentText().toStdString(), "Box - Hollow");  // blank opens on the first
  w.GRD_Click(row("Feature Snap Ratio"), 1);                           // a click elsewhere commits
  EXPECT_EQ(cell("Customer Symbol Style"), "Box - Hollow");
  w.DATLST_EDIT->setEditText("5");
  // Cancel drops everything, the open editor too.
  w.CMD_Click(0);
  EXPECT_EQ(opt(17), 3);
  EXPECT_EQ(vs(112), 0);
}

TEST_F(GraphicSettingsTest, OptionsThresholdLinkedViewsColoursAndDefaults) {
  nv::shell::model_values().Design_Method = 101;
  nv::model::Load_Default_Header("", settings + "m.hdr");
  ASSERT_GE(nv::model::Hdr_File_IO(4, settings + "m"), 0);
  nv::model::set_hdr_text(11, "0.5");
  ASSERT_EQ(nv::model::Get_Hdr_Text(11), "0.5");
  nv::model::set_hdr_text(12, "Mcfh");
  nv::shell::settings_globals().Preferences[18] = 1;  // the three views linked
  vs(37) = 0;
  SetGraphics& w = open();
  ASSERT_NE(option("Show Composite Service Size Change Symbol"), nullptr);
  option("Suppress Flow Arrow Where Flow Is Less Than Convergence Tolerance")->setCheckState(Qt::Checked);
  option("Automatically Repaint GDI Image")->setCheckState(Qt::Unchecked);
  nv::platform::script_colors({0x123456});
  w.GRD_Click(row("Reference Grid Color"), 1);
  w.CK0->setChecked(false);
  w.CK0_Click();
  nv::platform::script_colors({0x00FF00});
  w.DAT0_DblClick();
  w.CMD_Click(2);
  EXPECT_EQ(messages(), std::vector<std::string>{"Current Settings Saved As Default Values..."});
  EXPECT_TRUE(std::filesystem::exists(settings + "dft_gcfg.ini"));
  EXPECT_FALSE(w.unloaded());
  {
    // A settings folder that refuses the write: said once with why, no
    // success, the file as it stood.
    std::ifstream in(settings + "dft_gcfg.ini", std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::create_directory(settings + "dft_gcfg.ini.tmp");
    w.CMD_Click(2);
    const auto said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Error Reading Or Writing " + settings + "dft_gcfg.ini - ", 0), 0u) << said[0];
    std::ifstream again(settings + "dft_gcfg.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), before);
    std::filesystem::remove(settings + "dft_gcfg.ini.tmp");
  }
  // 0.5 Mcfh is 500 cubic feet an hour: 50,000 hundredths.
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(vs(37, v), 50000) << v;
    EXPECT_EQ(vs(125, v), 0x123456) << v;
    EXPECT_EQ(vs(0, v), 25) << v;
  }
  EXPECT_EQ(opt(30), 0);
  EXPECT_EQ(opt(49), 0x00FF00);
  // A tolerance of 0 stores 0, and the option shows clear next time.
  nv::model::set_hdr_text(11, "0");
  w.CMD_CLOSE_Click();
  EXPECT_EQ(vs(37), 0);
  open();
  EXPECT_EQ(option("Suppress Flow Arrow Where Flow Is Less Than Convergence Tolerance")->checkState(),
            Qt::Unchecked);
}

}  // namespace
}  // namespace nv::editor::test
