// The colour display settings and the text display settings dialogs,
// driven headless: what they show on opening, the unit list, the range
// calculations, each closing button, and the label settings round trip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "base/form_placement.h"
#include "display/SetColor.h"
#include "display/SetText.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/colour_box.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

// Builds the two display settings dialogs, fills their widgets and clicks their buttons from code,
// then checks what the view settings hold. The model and the stored settings are prepared before a
// dialog is built, because it takes its opening state from them. A button that closes the dialog
// writes the settings and leaves a number in Dialog_Result, which the tests read after the click.
// Colour choosers are answered from a script queued before the pick. Round trips build a second
// dialog to show that the values really passed through the settings.
std::string text(const QLineEdit* e) { return e->text().toStdString(); }

class SetColorTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    start_undo();
  }
  // Nodes whose elevations are the values.
  static void nodes_with_elevation(const std::vector<double>& values) {
    // The nodes lie one unit apart along X, without pipes. Node numbers start at 1, so values[0]
    // goes to node 1.
    std::vector<std::pair<double, double>> at;
    for (size_t i = 0; i < values.size(); ++i) at.push_back({double(i), 0});
    make_model(at, {});
    for (size_t i = 0; i < values.size(); ++i) set_nd(int32_t(i + 1), 345, values[i]);
  }
  // Runs the click handler directly after setting the index, so the unit list is also refilled
  // when the item was already the current one. A caption that isn't in the list gives index -1 and
  // leaves nothing chosen.
  static void choose(SetColor& d, const char* caption) {
    d.LST_ITEM->setCurrentIndex(d.LST_ITEM->findText(caption));
    d.LST_ITEM_Click();
  }
  // The even boxes 16 to 28 hold the upper limits of the first seven ranges. The odd box after
  // each repeats it as the From value of the next range.
  static std::vector<std::string> limits(const SetColor& d) {
    std::vector<std::string> out;
    for (int i = 16; i <= 28; i += 2) out.push_back(text(d.TXT[size_t(i)]));
    return out;
  }
};

TEST_F(SetColorTest, OpensOnTheStoredDefinition) {
  make_model({{0, 0}}, {});
  Set_View_Setting_Text(kRangeCaptionText, "node pressure");
  Set_View_Setting_Text(kRangeUnitText, "KPA");
  // Limit and colour texts are numbered from the first range: limit + 2 is the third range, shown
  // in box 16 + 2 * 2 = 20 and repeated in 21. Colour + 1 is the second range, shown in colour box
  // 8.
  Set_View_Setting_Text(kRangeLimitText + 2, "12.5");
  Set_View_Setting_Text(kRangeColourText + 1, "255");
  Set_View_Setting(11, 0x00FF00);
  SetColor d;
  EXPECT_EQ(d.LST_ITEM->currentText().toStdString(), "Node Pressure");
  // isHidden tells whether the list itself was hidden; isVisible would be false for any widget of
  // a dialog that is not on screen.
  EXPECT_FALSE(d.LST[1]->isHidden());
  EXPECT_EQ(d.LST[1]->currentText().toUpper().toStdString(), "KPA");
  EXPECT_EQ(text(d.TXT[20]), "12.5");
  EXPECT_EQ(text(d.TXT[21]), "12.5");
  EXPECT_EQ(d.box(8)->back_colour(), 255);
  EXPECT_EQ(d.box(6)->back_colour(), 0x00FF00);
  EXPECT_FALSE(d.cmd[2]->isEnabled());
  // A typed limit is the next range's From value at once.
  d.TXT[16]->setText("7");
  EXPECT_EQ(text(d.TXT[17]), "7");
}

TEST_F(SetColorTest, TheUnitListFollowsTheQuantity) {
  make_model({{0, 0}}, {});
  SetColor d;
  choose(d, "Pipe Flow Rate");  // no stored unit: the model's flow unit
  EXPECT_EQ(d.LST[1]->currentText().toUpper().toStdString(), "CFH");
  // The stored unit is written before the choice, because choosing the quantity is what picks the
  // entry of the unit list.
  Set_View_Setting_Text(kRangeUnitText, "MCFH");
  choose(d, "Node Load, Base");
  EXPECT_EQ(d.LST[1]->currentText().toUpper().toStdString(), "MCFH");
  Set_View_Setting_Text(kRangeUnitText, "PSIG");  // not a flow unit: the model's flow unit
  choose(d, "Customer Load Per Unit");
  EXPECT_EQ(d.LST[1]->currentText().toUpper().toStdString(), "CFH");
  // Nor is a flow unit a pressure's: a node pressure stays in the model's unit.
  Set_View_Setting_Text(kRangeUnitText, "CFH");
  nv::shell::model_values().Unit_Names[6] = "PSIG";
  choose(d, "Node Pressure");
  EXPECT_EQ(d.LST[1]->currentText().toUpper().toStdString(), "PSIG");
  // An elevation has no unit to choose, so the list and its label are both hidden.
  choose(d, "Node Elevation");
  EXPECT_TRUE(d.LST[1]->isHidden());
  EXPECT_TRUE(d.lbl[5]->isHidden());
}

TEST_F(SetColorTest, CalculateSplitsTheModelsOwnSpan) {
  nodes_with_elevation({2, 50, 98});
  SetColor d;
  choose(d, "Node Elevation");
  d.cmd[6]->click();
  // Span 98 - 2, step 96 / 8 = 12, from the smallest value up.
  EXPECT_EQ(limits(d),
            (std::vector<std::string>{"14.000", "26.000", "38.000", "50.000", "62.000", "74.000", "86.000"}));
  // The eighth range has no limit worked out for it: it starts at the seventh, 2 + 7 * 12 = 86.
  EXPECT_EQ(text(d.TXT[29]), "86.000");
  // A span under four keeps its fraction: 3 / 8 from 1.
  nodes_with_elevation({1, 2, 4});
  d.cmd[6]->click();
  EXPECT_EQ(limits(d),
            (std::vector<std::string>{"1.375", "1.750", "2.125", "2.500", "2.875", "3.250", "3.625"}));
  // No item of the kind: every limit 0.
  make_model({}, {});
  // Zeros, and not the limits left from the model before.
  d.cmd[6]->click();
  EXPECT_EQ(limits(d), std::vector<std::string>(7, "0.000"));
}

TEST_F(SetColorTest, AllocateTakesGroupsOfEqualSize) {
  struct Case {
    std::vector<double> values;
    std::vector<std::string> want;
  };
  auto count = [](int n) {
    std::vector<double> v;
    for (int i = n; i >= 1; --i) v.push_back(i);  // sorted by the dialog
    return v;
  };
  // The group size is the count over 8, rounded: 16 values make groups of 2, and the limits are
  // the 2nd, 4th, up to the 14th value. 5 / 8 rounds to 1, and when the values run out the largest
  // fills the limits that are left.
  const Case cases[] = {
      {count(16), {"2.000", "4.000", "6.000", "8.000", "10.000", "12.000", "14.000"}},
      {count(5), {"1.000", "2.000", "3.000", "4.000", "5.000", "5.000", "5.000"}},
      {count(6), {"1.000", "2.000", "3.000", "4.000", "5.000", "6.000", "6.000"}},
      // 12 / 8 = 1.5 goes to the even 2.
      {count(12), {"2.000", "4.000", "6.000", "8.000", "10.000", "12.000", "12.000"}},
      // Equal neighbours are written once.
      {{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4},
       {"1.000", "2.000", "3.000", "4.000", "4.000", "4.000", "4.000"}},
  };
  for (const Case& c : cases) {
    nodes_with_elevation(c.values);
    SetColor d;
    choose(d, "Node Elevation");
    // This click enables cmd[2], and allocating afterwards disables it again.
    d.cmd[5]->click();
    EXPECT_TRUE(d.cmd[2]->isEnabled());
    d.cmd[7]->click();
    EXPECT_EQ(limits(d), c.want) << c.values.size();
    EXPECT_FALSE(d.cmd[2]->isEnabled());
  }
  EXPECT_EQ(editor_seams().Query_Caller, 45);
}

TEST_F(SetColorTest, EveryClosingButtonStoresAndLeavesItsNumber) {
  make_model({{0, 0}}, {});
  nv::model::header_globals().Efficiency_Unit_Name = "%";
  auto& dr = nv::shell::settings_globals().Dialog_Result;
  struct Case {
    int button;  // -1 the range button
    int16_t result;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 3}, {4, 4}};
  for (const Case& c : cases) {
    SetColor d;
    choose(d, "Pipe Pressure Drop");
    d.LST[1]->setCurrentIndex(d.LST[1]->findText("KPa"));
    d.TXT[16]->setText(" 5 ");
    // The answer is queued before the pick that uses it. 0x0000FF is stored as decimal text, the
    // "255" checked below.
    nv::platform::script_colors({0x0000FF});
    d.box(7)->pick();
    // cmd[2] is disabled on opening, and a click on a disabled button does nothing, so it has to
    // be enabled first.
    if (c.button == 2) d.cmd[5]->click();
    // 99 is no button's number, so a button that leaves the result alone is noticed, also where 0
    // is expected.
    dr = 99;
    (c.button < 0 ? d.CMD_APPLY_RANGE : d.cmd[size_t(c.button)])->click();
    EXPECT_TRUE(d.unloaded());
    EXPECT_EQ(dr, c.result);
    EXPECT_EQ(Get_View_Setting_Text(kRangeTitleText), "Pipe Pressure Drop, KPa");
    EXPECT_EQ(Get_View_Setting_Text(kRangeCodeText), "14");
    // The limit is kept as typed, blanks included.
    EXPECT_EQ(Get_View_Setting_Text(kRangeLimitText), " 5 ");
    EXPECT_EQ(Get_View_Setting_Text(kRangeColourText), "255");
  }
  SetColor d;
  choose(d, "Pipe Efficiency");
  d.cmd[0]->click();
  // The percent sign comes from the header's efficiency unit and goes into the title alone; the
  // unit text is emptied, so the KPa of the loop before does not stay behind.
  EXPECT_EQ(Get_View_Setting_Text(kRangeTitleText), "Pipe Efficiency, %");
  EXPECT_EQ(Get_View_Setting_Text(kRangeUnitText), "");
  // A cancelled colour chooser leaves the box as it was.
  SetColor e;
  nv::platform::script_colors({std::nullopt});
  EXPECT_FALSE(e.box(9)->pick());
  EXPECT_EQ(e.box(9)->back_colour(), 0);
}

// A limit is shown on the legend as typed and read as a number by the
// colouring: a text that is no number whole is refused, naming its box,
// and nothing is stored.
TEST_F(SetColorTest, ALimitThatIsNoNumberIsRefusedNamingItsBox) {
  make_model({{0, 0}}, {});
  Set_View_Setting_Text(int16_t(kRangeLimitText + 1), "20");
  // A comma, a hexadecimal prefix and trailing letters make the text no number. 1e39 is well
  // formed but larger than a 4-byte float can hold (about 3.4e38), and it gets the out of range
  // message instead.
  for (const char* bad : {"1,000", "1.000,5", "0x10", "12abc", "1e39"}) {
    nv::platform::recorded_messages().clear();
    SetColor d;
    d.TXT[18]->setText(bad);
    d.CMD_APPLY_RANGE->click();
    EXPECT_FALSE(d.unloaded()) << bad;
    d.cmd[0]->click();
    EXPECT_FALSE(d.unloaded()) << bad;
    EXPECT_EQ(Get_View_Setting_Text(int16_t(kRangeLimitText + 1)), "20") << bad;
    const auto& m = nv::platform::recorded_messages();
    // One message from each of the two buttons tried.
    ASSERT_EQ(m.size(), 2u) << bad;
    if (std::string(bad) == "1e39")
      EXPECT_EQ(m[0].text,
                "Range 2 Upper Limit Out Of Range (1e39) - The Legend Keeps Its Range 2 Upper Limit...");
    else
      EXPECT_EQ(m[0].text, "Invalid Number For The Range 2 Upper Limit - Enter A Numeric Value...") << bad;
  }
  SetColor d;
  d.TXT[18]->setText("1000");
  d.cmd[0]->click();
  EXPECT_TRUE(d.unloaded());
  EXPECT_EQ(Get_View_Setting_Text(int16_t(kRangeLimitText + 1)), "1000");
}

TEST_F(SetColorTest, DefaultColoursAndTheirSourceAreStored) {
  make_model({{0, 0}}, {});
  // View setting 19 holds the source of the pipe colours as a negative number: -2 is the pipe
  // property table, and choosing the facility table stores -3.
  Set_View_Setting(19, -2);
  nv::model::graphic_settings().Drawing_Options[66] = 0x0F0F0F;
  SetColor d;
  EXPECT_EQ(d.LST_PIPE->currentText().toStdString(), "Pipe Property Table");
  EXPECT_EQ(d.PNL_INSERT->back_colour(), 0x0F0F0F);
  // The answers are used in order: the first for the background panel, the second for the insert
  // panel. Request 1 is therefore the insert panel's, and its chooser opens on the colour the
  // panel already shows.
  nv::platform::script_colors({0xABCDEF, 0x123456});
  d.PNL_BACK->pick();
  d.PNL_INSERT->pick();
  EXPECT_EQ(nv::platform::desktop_record().color_requests[1].start, 0x0F0F0F);
  d.LST_PIPE->setCurrentIndex(d.LST_PIPE->findText("Facility Table"));
  d.cmd[0]->click();
  EXPECT_EQ(Get_View_Setting(5), 0xABCDEF);
  EXPECT_EQ(Get_View_Setting(19), -3);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[66], 0x123456);
}

TEST_F(SetColorTest, ResetPutsStoredColoursBackAndStaysOpen) {
  make_model({{0, 0}, {1, 0}}, {{1, 2}});
  set_nd(1, 328, 0x00AA00);
  // The drawn colour is made to differ from the stored one in field 328, so the reset has
  // something to put back.
  SetColorNXY(1, 5);
  std::vector<std::string> called;
  // Notes the name of every method called, so the comparison at the end also shows that the reset
  // calls nothing else.
  editor_seams().on_call = [&called](const MethodCall& c) { called.push_back(c.name); };
  bind_display_methods(editor_seams().methods);
  SetColor d;
  d.CMD_RESET->click();
  EXPECT_FALSE(d.unloaded());
  EXPECT_EQ(GetColorNXY(1), 0x00AA00);
  EXPECT_EQ(called, std::vector<std::string>{"CMD_ResetColorAll"});
}

class SetTextTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // The one customer keeps the customer tab enabled; without customers it is disabled, as tested
    // below.
    make_model({{0, 0}, {1, 0}}, {{1, 2}}, 1);
  }
  // A caption that isn't in the list checks nothing and reports nothing; the mistake shows up
  // later, in the settings.
  static void check(QListWidget* l, const char* caption) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == caption) set_entry_checked(l, i, true);
  }
  // False both for an unchecked entry and for a caption that is not in the list.
  static bool checked(QListWidget* l, const char* caption) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == caption) return entry_checked(l, i);
    return false;
  }
};

TEST_F(SetTextTest, ItemsGoInListOrderAndRoundTrip) {
  {
    SetText d;
    d.CK_PIPE_OK->setChecked(true);
    // Velocity is checked first, yet the stored order is the list's. The item codes fill the
    // settings from 49 on, a 0 follows the last, and setting 43 holds their count.
    check(d.LST_PIPE, "Pipe Velocity");
    check(d.LST_PIPE, "Pipe Size/Type Code");
    check(d.LST_PIPE_OPT, "Display For Pipe Elements Only");
    d.DAT_NODE_ROT->setText("45.26");
    d.DAT_CUST_ROT->setText("12.25");
    d.DAT_PIPE_SIZE->setText("2.5");
    d.CMD_CLOSE->click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(Get_View_Setting(49), 7);
  EXPECT_EQ(Get_View_Setting(50), 33);
  EXPECT_EQ(Get_View_Setting(51), 0);
  EXPECT_EQ(Get_View_Setting(43), 2);
  EXPECT_EQ(Get_View_Setting(68), -1);
  EXPECT_EQ(Get_View_Setting(131), 0);
  // Rotations are stored in tenths of a degree as whole numbers: 45.26 becomes 452.6 and then 453,
  // which the next dialog shows as 45.3. 12.25 becomes 122.5, and the half goes to the even 122.
  EXPECT_EQ(Get_View_Setting(120), 453);
  EXPECT_EQ(Get_View_Setting(121), 122);
  EXPECT_EQ(Get_View_Setting(115), 2);  // a half to the even neighbour
  SetText again;
  EXPECT_TRUE(again.CK_PIPE_OK->isChecked());
  EXPECT_TRUE(checked(again.LST_PIPE, "Pipe Velocity"));
  EXPECT_TRUE(checked(again.LST_PIPE, "Pipe Size/Type Code"));
  EXPECT_FALSE(checked(again.LST_PIPE, "Pipe Length"));
  EXPECT_TRUE(checked(again.LST_PIPE_OPT, "Display For Pipe Elements Only"));
  EXPECT_EQ(text(again.DAT_NODE_ROT), "45.3");
}

TEST_F(SetTextTest, DisplayBoxesCountsAndCancel) {
  {
    SetText d;
    d.CK_PIPE_OK->setChecked(true);  // but no item
    d.CK_NODE_OK->setChecked(true);
    check(d.LST_NODE, "Node Pressure");
    d.CMD_CLOSE->click();
  }
  EXPECT_EQ(Get_View_Setting(43), 0);
  EXPECT_EQ(Get_View_Setting(44), 1);
  {
    SetText d;
    // A checked box without an item is stored as a count of 0, so the next dialog opens with the
    // box unchecked.
    EXPECT_FALSE(d.CK_PIPE_OK->isChecked());
    d.CK_NODE_OK->setChecked(false);
    d.CMD_CLOSE->click();
  }
  // The node lines stay for when the box is checked again.
  EXPECT_EQ(Get_View_Setting(44), 0);
  EXPECT_EQ(Get_View_Setting(69), 302);
  {
    SetText d;
    d.CK_NODE_OK->setChecked(true);
    d.DAT_NODE_LIMIT->setText("999");
    d.CMD_CANCEL->click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // Cancel drops the checked box as well as the typed limit.
  EXPECT_EQ(Get_View_Setting(44), 0);
  EXPECT_NE(Get_View_Setting(3), 999);
}

TEST_F(SetTextTest, NoCustomersNoCustomerTab) {
  make_model({{0, 0}}, {});
  // The remembered tab is the customer tab, which a model without customers disables, so the
  // dialog has to fall back to the first.
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetText].tab_index = 2;
  SetText d;
  EXPECT_FALSE(d.TB->isTabEnabled(2));
  EXPECT_EQ(d.TB->currentIndex(), 0);
}

TEST_F(SetTextTest, LinkedViewsTakeTheSettingsTogether) {
  // With this preference on, closing the dialog writes the limit to views 0, 1 and 2, not just to
  // the current one.
  nv::shell::settings_globals().Preferences[18] = 1;
  {
    SetText d;
    d.DAT_CUST_LIMIT->setText("321");
    d.CMD_CLOSE->click();
  }
  auto& g = nv::model::graphic_settings();
  for (int16_t v = 0; v < 3; ++v) EXPECT_EQ(g.view(144, v), 321) << v;
}

TEST_F(SetTextTest, TheLimitFromTheView) {
  set_view(0, 0, 4000, 3000, 0);  // 3000 wide, 4000 high: diagonal 5000
  SetText d;
  d.Limit_DblClick(d.DAT_NODE_LIMIT);
  // The limit comes out one percent above the view's diagonal: 5000 + 50.
  EXPECT_EQ(text(d.DAT_NODE_LIMIT), "5050");
}

}  // namespace
}  // namespace nv::editor::test
