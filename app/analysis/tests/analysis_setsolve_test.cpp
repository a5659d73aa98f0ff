// The solve options dialog: every control against its header item, the
// dialog's own rules (path factors, heat exchange boxes, condition nodes),
// its buttons, and the solve it starts from the Analysis menu.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "analysis/SetSolve.h"
#include "base/unit_factors.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/text_conversion.h"
#include "model/header_file.h"
#include "platform/ansi.h"

namespace nv::analysis::test {
namespace {

using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

std::string text(const QLineEdit* e) { return e->text().toStdString(); }
std::string text(const QComboBox* c) { return c->currentText().toStdString(); }
QListWidgetItem* option(SetSolve& d, int item) {
  for (int i = 0; i < d.opt_lst->count(); ++i)
    if (d.opt_lst->item(i)->data(Qt::UserRole).toInt() == item) return d.opt_lst->item(i);
  return nullptr;
}

class SetSolveTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    make_network("tree", {{"S", 60, 0, true}, {"A", 0, -5000, false}, {"B", 0, -3000, false}},
                 {{1, 2, 1000}, {2, 3, 500}});
  }
  // Opens the dialog from the menu and hands it to `act`; Cancel ends it
  // when `act` did not.
  void with_dialog(const std::function<void(SetSolve&)>& act) {
    bool reached = false;
    nv::shell::modal_driver() = [&](QDialog& dialog) {
      reached = true;
      auto& d = static_cast<SetSolve&>(dialog);
      EXPECT_EQ(SetSolve::instance(), &d);
      EXPECT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetSolve].open, 0);
      act(d);
    };
    Analysis_Menu_Click(0);
    nv::shell::modal_driver() = nullptr;
    EXPECT_TRUE(reached);
    EXPECT_EQ(SetSolve::instance(), nullptr);
    EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetSolve].open, 0);
  }
};

TEST_F(SetSolveTest, ShowsEveryItemAndStoresItBack) {
  const std::pair<int16_t, const char*> items[] = {
      {10, "1.25"}, {11, "0.5"}, {12, "Mcfh"}, {13, "7"},  {14, "40"},       {15, "1"},      {16, "2"},
      {51, "2.5"},  {52, ".15"}, {17, "1"},    {95, "5"},  {42, "1"},        {28, "1"},      {34, "1"},
      {133, "1"},   {41, "0"},   {32, "13"},   {26, "55"}, {24, "2"},        {25, "Inches"}, {27, "0.3"},
      {40, "0.02"}, {59, "0.8"}, {18, "0.4"},  {1, "Psi"}, {0, "14.65"},     {2, "60"},      {20, "5"},
      {19, "KPa"},  {22, "120"}, {8, "5"},     {45, "30"}, {46, "Feet/sec"}, {47, "0"},      {48, "pipes"},
      {23, "-12"},  {21, "2"},   {70, "A"},    {71, "B"},  {80, "20"},       {81, "25"}};
  for (const auto& [item, value] : items) set_hdr_text(item, value);
  nv::model::Load_Header_Globals();
  const std::string material = Get_Hdr_Text(50);
  nv::shell::model_io_state().Notes = "Network notes";
  with_dialog([&](SetSolve& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Solution Data...");
    EXPECT_EQ(d.TB->count(), 4);
    const std::pair<int, const char*> boxes[] = {
        {0, "1.25"},  {1, "0.5"},    {4, "40"},    {5, "7"},   {8, "1"},   {17, "2"},  {19, "2.5"},
        {20, "0.15"}, {15, "14.65"}, {14, "60"},   {6, "5"},   {9, "120"}, {16, "30"}, {13, "55"},
        {12, "2"},    {11, "0.3"},   {10, "0.02"}, {3, "0.4"}, {2, "0.8"}};
    for (const auto& [index, value] : boxes) EXPECT_EQ(text(d.DAT[index]), value) << "DAT " << index;
    EXPECT_EQ(text(d.LST[0]), "Mcfh");
    EXPECT_EQ(text(d.LST[6]), "Psi");
    EXPECT_EQ(text(d.LST[1]), "KPa");
    EXPECT_EQ(d.LBL[7]->text().toStdString(), "KPa");
    EXPECT_EQ(text(d.LST[3]), "Inches");
    EXPECT_EQ(text(d.LST[4]), "Convection & Conduction");
    EXPECT_TRUE(d.CK[0]->isChecked());
    EXPECT_EQ(d.LST_COMP->currentData().toInt(), 1);
    EXPECT_EQ(d.LST_PATM->currentData().toInt(), 5);
    EXPECT_EQ(d.LST_DIV->currentData().toInt(), 1);
    EXPECT_EQ(d.LST[2]->currentData().toInt(), 5);
    EXPECT_EQ(d.LBL[34]->text().toStdString(), "Pressure Drop Path Factor:");
    EXPECT_EQ(text(d.LST[8]), "pipes");
    EXPECT_EQ(d.LBL[26]->text().toStdString(), "Feet/sec");
    EXPECT_EQ(d.opt_lst->count(), 14);
    for (int item : {28, 34, 133}) EXPECT_EQ(option(d, item)->checkState(), Qt::Checked) << item;
    for (int item : {29, 41, 130}) EXPECT_EQ(option(d, item)->checkState(), Qt::Unchecked) << item;
    // -12: cost, maximums and the reset to minimum sizes.
    EXPECT_TRUE(d.OPT[1]->isChecked());
    EXPECT_TRUE(d.OPT[3]->isChecked());
    EXPECT_TRUE(d.CK_MIN_D->isChecked());
    ASSERT_EQ(d.LST_COND_NODE->count(), 2);
    EXPECT_EQ(text(d.LST_COND_NODE), "A");
    EXPECT_EQ(text(d.DAT_COND_P), "20");
    EXPECT_EQ(d.notes->toPlainText().toStdString(), "Network notes");
    // Only the first tab's frames are live.
    EXPECT_TRUE(d.FRM[0]->isEnabled());
    EXPECT_FALSE(d.FRM[6]->isEnabled());
    d.TB->setCurrentIndex(1);
    EXPECT_FALSE(d.FRM[0]->isEnabled());
    EXPECT_TRUE(d.FRM[5]->isEnabled() && d.FRM[6]->isEnabled());

    // Changes, then Close.
    d.DAT[0]->setText("1.5");
    d.DAT[4]->setText("40");
    d.DAT[5]->setText("32000");
    option(d, 41)->setCheckState(Qt::Checked);
    d.OPT[0]->setChecked(true);
    d.CK_MIN_D->setChecked(false);
    d.notes->setPlainText("New notes");
    d.CMD[4]->click();
  });
  const std::pair<int16_t, const char*> stored[] = {
      {10, "1.5"}, {11, "0.5"}, {12, "Mcfh"}, {13, "32000"}, {14, "40"},     {15, "1"},   {16, "2"},
      {51, "2.5"}, {52, ".15"}, {17, "1"},    {95, "5"},     {42, "1"},      {28, "1"},   {41, "1"},
      {29, "0"},   {32, "13"},  {26, "55"},   {24, "2"},     {25, "Inches"}, {27, "0.3"}, {40, "0.02"},
      {59, "0.8"}, {18, "0.4"}, {0, "14.65"}, {1, "Psi"},    {2, "60"},      {8, "5"},    {19, "KPa"},
      {20, "5"},   {22, "120"}, {45, "30"},   {47, "0"},     {48, "pipes"},  {23, "11"},  {21, "2"},
      {70, "A"},   {71, "B"},   {80, "20"},   {81, "25"}};
  for (const auto& [item, value] : stored) EXPECT_EQ(Get_Hdr_Text(item), value) << "item " << item;
  // The same number in the box's own form keeps the model's text (".15");
  // the never-filled sizing material list leaves item 50 as it was.
  EXPECT_EQ(Get_Hdr_Text(50), material);
  EXPECT_EQ(nv::model::header_globals().Design_Factor, 1.5);
  EXPECT_EQ(nv::model::header_globals().Patm_Method, 5);
  EXPECT_EQ(nv::shell::model_io_state().Notes, "New notes");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

// Every box takes one number, read as the tables read a typed number, in
// the range the solve takes for its item; a text refused is told, its box
// shown, and nothing of the dialog is stored or solved.
TEST_F(SetSolveTest, EveryBoxTakesOneNumberInItsRange) {
  set_hdr_text(32, "3");  // the heat boxes shown
  set_hdr_text(21, "1");
  set_hdr_text(70, "A");
  set_hdr_text(1, "Psia");
  set_hdr_text(12, "Cfh");
  set_hdr_text(19, "Psig");
  struct Case {
    int box;  // DAT index; -1 the condition pressure
    const char* typed;
    const char* told;  // null: taken
    int16_t item;
    double stored;
  };
  // Letters are refused naming the box by its label.
  const std::string design = "Invalid Number For The Design Factor - Enter A Numeric Value...";
  const std::string base = "Invalid Number For The Base Pressure - Enter A Numeric Value...";
  const std::string passes = "Invalid Number For The Pass Limit - Enter A Numeric Value...";
  const std::string insulation = "Invalid Number For The Insulation Thickness - Enter A Numeric Value...";
  const std::string condition = "Invalid Number For The Condition Pressure - Enter A Numeric Value...";
  const Case cases[] = {
      {0, "1,5", design.c_str(), 10, 0},
      {0, "-1", "Design Factor Out Of Range (-1) - The Model Keeps Its Design Factor...", 10, 0},
      {0, "abc", design.c_str(), 10, 0},
      {0, "", design.c_str(), 10, 0},
      {0, "1e30", "Design Factor Out Of Range (1e30) - The Model Keeps Its Design Factor...", 10, 0},
      {0, "1.5", nullptr, 10, 1.5},
      {15, "1,5", base.c_str(), 0, 0},
      {15, "-1", "Base Pressure Out Of Range (-1) - The Model Keeps Its Base Pressure...", 0, 0},
      {1, "1e30", "Convergence Tolerance Out Of Range (1e30) - The Model Keeps Its Convergence Tolerance...",
       11, 0},
      {1, "0", "Convergence Tolerance Out Of Range (0) - The Model Keeps Its Convergence Tolerance...", 11,
       0},
      {1, "0.05", nullptr, 11, 0.05},
      {4, "-1", "Maximum Iterations Out Of Range (-1) - The Model Keeps Its Maximum Iterations...", 14, 0},
      {5, "99999", "Divergence Limit Out Of Range (99999) - The Model Keeps Its Divergence Limit...", 13, 0},
      {14, "-500", "Base Temperature Out Of Range (-500) - The Model Keeps Its Base Temperature...", 2, 0},
      {17, "150", "Lower Dampening Factor Out Of Range (150) - The Model Keeps Its Lower Dampening Factor...",
       16, 0},
      {8, "-1", "Row Reduction Limit Out Of Range (-1) - The Model Keeps Its Row Reduction Limit...", 15, 0},
      {9, "abc", passes.c_str(), 22, 0},
      // A count is whole: "0.5" was taken as 0 (the solve then read pipes
      // times table rows) and "2.5" as 2, with no word.
      {9, "0.5", "Pass Limit Out Of Range (0.5) - The Model Keeps Its Pass Limit...", 22, 0},
      {9, "2.5", "Pass Limit Out Of Range (2.5) - The Model Keeps Its Pass Limit...", 22, 0},
      {9, "3", nullptr, 22, 3},
      {4, "40.5", "Maximum Iterations Out Of Range (40.5) - The Model Keeps Its Maximum Iterations...", 14,
       0},
      {6, "1e30", "System Pressure Out Of Range (1e30) - The Model Keeps Its System Pressure...", 20, 0},
      {16, "-1", "Maximum Velocity Out Of Range (-1) - The Model Keeps Its Maximum Velocity...", 45, 0},
      {12, "1,5", insulation.c_str(), 24, 0},
      {2, "-1",
       "Environment Conductivity Out Of Range (-1) - The Model Keeps Its Environment Conductivity...", 59, 0},
      {-1, "abc", condition.c_str(), 80, 0},
      {-1, "1e30", "Condition Pressure Out Of Range (1e30) - The Model Keeps Its Condition Pressure...", 80,
       0},
      {-1, "25", nullptr, 80, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " '" + c.typed + "'");
    const std::string held = Get_Hdr_Text(c.item);
    nv::shell::Drop_Model_Changes();
    take_messages();
    with_dialog([&](SetSolve& d) {
      QLineEdit* box = c.box < 0 ? d.DAT_COND_P : d.DAT[static_cast<size_t>(c.box)];
      box->setText(c.typed);
      for (QPushButton* b : {d.CMD[4], d.CMD[0]}) {
        b->click();
        if (!c.told) return;
        EXPECT_EQ(take_messages(), std::vector<std::string>{c.told});
        EXPECT_EQ(SetSolve::instance(), &d) << "the dialog stays open";
        if (SetSolve::instance() != &d) return;
        EXPECT_EQ(d.TB->currentWidget(), box->parentWidget()->parentWidget()) << "its box shown";
      }
      d.CMD[1]->click();
    });
    if (c.told) {
      EXPECT_EQ(Get_Hdr_Text(c.item), held);
      EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
    } else {
      EXPECT_EQ(nv::shell::Text_To_Num(Get_Hdr_Text(c.item)), c.stored);
    }
  }
  // The user's decimal mark is read as the tables read it.
  nv::shell::text_conversion_state().locale_source = [](char& thousands, char& decimal) {
    thousands = '.';
    decimal = ',';
  };
  nv::shell::Read_Locale_Separators();
  take_messages();
  with_dialog([](SetSolve& d) {
    d.DAT[0]->setText("1,5");
    d.CMD[4]->click();
  });
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(Get_Hdr_Text(10), "1.5");
  nv::shell::text_conversion_state().locale_source = nullptr;
  nv::shell::Read_Locale_Separators();
}

TEST_F(SetSolveTest, CancelLeavesTheHeader) {
  set_hdr_text(10, "1.25");
  nv::shell::Drop_Model_Changes();
  with_dialog([](SetSolve& d) {
    d.DAT[0]->setText("3");
    d.CMD[1]->click();
  });
  EXPECT_EQ(Get_Hdr_Text(10), "1.25");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
}

TEST_F(SetSolveTest, FallbacksOfListsAndCounts) {
  // A style the list lacks, a unit it lacks, no pass limit, no heat method.
  set_hdr_text(8, "6");
  set_hdr_text(12, "Gallons");
  set_hdr_text(22, "0");
  set_hdr_text(32, "0");
  for (int16_t item : {18, 24, 25, 26, 27, 40, 59}) set_hdr_text(item, "7");
  set_hdr_text(23, "1");
  set_hdr_text(21, "0");
  with_dialog([](SetSolve& d) {
    EXPECT_EQ(text(d.LST[2]), "Alternate Processing");
    EXPECT_FALSE(d.DAT[19]->isEnabled());
    EXPECT_EQ(text(d.LST[0]), "Btu/hr");
    // Two pipes times the table's one row.
    EXPECT_EQ(text(d.DAT[9]), "2");
    for (int box : {13, 12, 11, 10, 3, 2}) EXPECT_TRUE(d.DAT[box]->isHidden()) << box;
    EXPECT_TRUE(d.OPT[0]->isChecked() && d.OPT[2]->isChecked());
    d.CMD[4]->click();
  });
  EXPECT_EQ(Get_Hdr_Text(8), "3");
  EXPECT_EQ(Get_Hdr_Text(12), "Btu/hr");
  EXPECT_EQ(Get_Hdr_Text(22), "2");
  // The hidden heat boxes never showed their items, so they keep them.
  for (int16_t item : {18, 24, 25, 26, 27, 40, 59}) EXPECT_EQ(Get_Hdr_Text(item), "7") << item;
  for (int16_t item = 70; item <= 79; ++item) EXPECT_EQ(Get_Hdr_Text(item), "");
  for (int16_t item = 80; item <= 89; ++item)
    EXPECT_EQ(nv::shell::Text_To_Num(Get_Hdr_Text(item)), 0) << item;
  EXPECT_EQ(Get_Hdr_Text(21), "0");
  EXPECT_EQ(Get_Hdr_Text(23), "1");
}

// The tolerance's unit is found in its list by the unit table's reading,
// whatever its spelling: " KW" is the list's kW, and a close writes no other
// unit into the model (it once showed and wrote "Btu/hr", so the model then
// solved 3,412 times tighter).
TEST_F(SetSolveTest, TheToleranceUnitIsFoundByItsReading) {
  for (const char* unit : {" KW", "kw", "Kilowatts", " Mcfh"}) {
    SCOPED_TRACE(unit);
    set_hdr_text(12, unit);
    std::string shown;
    with_dialog([&](SetSolve& d) {
      shown = text(d.LST[0]);
      d.CMD[4]->click();
    });
    EXPECT_TRUE(nv::shell::Same_Unit("QUS", shown, unit)) << shown;
    EXPECT_EQ(Get_Hdr_Text(12), unit);
  }
}

// The base pressure's unit is the header's, whether or not the list of
// units names it: 14.73 psia stays 14.73 psia, never 14.73 atm.
TEST_F(SetSolveTest, BasePressureKeepsTheHeadersUnit) {
  for (const char* unit : {"PSIA", "PSIG"}) {
    SCOPED_TRACE(unit);
    set_hdr_text(0, "14.73");
    set_hdr_text(1, unit);
    with_dialog([&](SetSolve& d) {
      EXPECT_EQ(text(d.LST[6]), unit);
      EXPECT_EQ(text(d.DAT[15]), "14.73");
      d.CMD[4]->click();
    });
    EXPECT_EQ(Get_Hdr_Text(1), unit);
    EXPECT_EQ(Get_Hdr_Text(0), "14.73");
  }
}

// Under "None - Entered" each node's own atmosphere is solved on. The
// dialog's units of the base pressure (header item 1, the atmospheres'
// too) and of the sizing limits (item 19) change no atmosphere that any
// reader takes in psi, the program's, the store's (a link's average less
// its gauge average) and the solve's; a blank sizing unit stays blank.
TEST_F(SetSolveTest, PressureUnitsChangeNoAtmosphere) {
  set_hdr_text(95, "11");
  set_hdr_text(1, "Psia");
  set_hdr_text(19, "Psig");
  nv::model::Load_Header_Globals();
  for (int32_t n = 1; n <= 3; ++n) SetNdtVal(n, 316, "", 14.73);
  auto solved = [] {
    Solve_Driver("", 0, 1, 1);
    EXPECT_EQ(solve_globals().Solve_Status, 1) << solve_globals().Solve_Log_Text;
    std::vector<double> p;
    for (int32_t n = 1; n <= 3; ++n) p.push_back(GetNdtVal(n, nullptr, 364));
    return p;
  };
  const std::vector<double> before = solved();
  // The base pressure typed beside its unit, 14.73 psi in it (0.145 psi a
  // kPa, 27.707 in-wc a psi).
  const struct {
    const char *base, *sizing, *base_pressure;
  } cases[] = {{"KPa", "Psig", "101.5862"},
               {"Psi", "In-WC", "14.73"},
               {"In-WC", "KPa", "408.1241"},
               {"KPa", "", "101.5862"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " / " + c.sizing);
    set_hdr_text(19, c.sizing);
    with_dialog([&](SetSolve& d) {
      const int at = d.LST[6]->findText(c.base, Qt::MatchFixedString);
      ASSERT_GE(at, 0);
      d.LST[6]->setCurrentIndex(at);
      d.DAT[15]->setText(c.base_pressure);
      if (*c.sizing) {
        const int s = d.LST[1]->findText(c.sizing, Qt::MatchFixedString);
        ASSERT_GE(s, 0);
        d.LST[1]->setCurrentIndex(s);
      }
      d.CMD[4]->click();
    });
    EXPECT_TRUE(nv::platform::ascii_upper(Get_Hdr_Text(1)) == nv::platform::ascii_upper(c.base));
    EXPECT_TRUE(nv::platform::ascii_upper(Get_Hdr_Text(19)) == nv::platform::ascii_upper(c.sizing));
    for (int32_t n = 1; n <= 3; ++n) EXPECT_NEAR(nv::shell::Node_Atmosphere_Psi(n), 14.73, 1e-4) << n;
    for (int32_t p = 1; p <= 2; ++p)
      EXPECT_NEAR(GetPdtVal(p, nullptr, 40) - GetPdtVal(p, nullptr, 130), 14.73, 1e-3) << p;
    const std::vector<double> after = solved();
    for (size_t n = 0; n < before.size(); ++n) EXPECT_NEAR(after[n], before[n], 1e-4) << n + 1;
    for (int32_t n = 1; n <= 3; ++n) EXPECT_NEAR(nv::shell::Node_Atmosphere_Psi(n), 14.73, 1e-4) << n;
  }
}

TEST_F(SetSolveTest, PathStyleAndHeatMethodChanges) {
  set_hdr_text(8, "4");
  set_hdr_text(15, "3");
  set_hdr_text(51, "9");
  set_hdr_text(32, "3");
  set_hdr_text(26, "50");
  set_hdr_text(24, "2");
  with_dialog([](SetSolve& d) {
    EXPECT_EQ(text(d.DAT[19]), "9");  // opening does not reset
    d.LST[2]->setCurrentIndex(d.LST[2]->findData(5));
    EXPECT_EQ(text(d.DAT[8]), "0");
    EXPECT_EQ(text(d.DAT[19]), "1.0");
    EXPECT_EQ(text(d.DAT[20]), "1.0");
    d.LST[2]->setCurrentIndex(d.LST[2]->findData(3));
    EXPECT_FALSE(d.DAT[19]->isEnabled());
    EXPECT_EQ(text(d.DAT[19]), "0");
    d.LST[2]->setCurrentIndex(d.LST[2]->findData(4));
    d.DAT[19]->setText("7");
    d.TB->setCurrentIndex(2);  // the Reset button's frame is live there
    d.CMD[3]->click();
    EXPECT_EQ(text(d.DAT[19]), "2.5");
    EXPECT_EQ(text(d.DAT[20]), ".15");
    // Method 3 then 4: the boxes method 3 filled keep their values.
    d.DAT[12]->setText("4");
    d.LST[4]->setCurrentIndex(d.LST[4]->findData(4));
    EXPECT_TRUE(d.DAT[12]->isHidden());
    EXPECT_EQ(d.LBL[22]->text().toStdString(), "Transfer Coefficient:");
    EXPECT_EQ(d.LBL[18]->text().toStdString(), "Btu/Hr-Ft2-F");
    d.CMD[4]->click();
  });
  EXPECT_EQ(Get_Hdr_Text(32), "4");
  EXPECT_EQ(Get_Hdr_Text(24), "4");
  EXPECT_EQ(Get_Hdr_Text(51), "2.5");
}

TEST_F(SetSolveTest, ConditionNodes) {
  set_hdr_text(21, "0");
  with_dialog([&](SetSolve& d) {
    auto type = [&](const char* name) {
      d.LST_COND_NODE->setEditText(name);
      d.LST_COND_NODE_Enter();
    };
    type("N1");
    type("");
    type("");  // the empty entry once
    type("N2");
    type("N1");
    ASSERT_EQ(d.LST_COND_NODE->count(), 3);
    // A pressure for N2 with Enter, one for N1 without: only the selected entry keeps it.
    d.LST_COND_NODE->setCurrentIndex(2);
    d.LST_COND_NODE_Click();
    d.DAT_COND_P->setText("30");
    d.DAT_COND_P_Enter();
    d.LST_COND_NODE->setCurrentIndex(0);
    d.LST_COND_NODE_Click();
    EXPECT_EQ(text(d.DAT_COND_P), "0");
    d.DAT_COND_P->setText("15");
    d.CMD[4]->click();
  });
  EXPECT_EQ(Get_Hdr_Text(21), "2");
  EXPECT_EQ(Get_Hdr_Text(70), "N1");
  EXPECT_EQ(Get_Hdr_Text(71), "N2");
  EXPECT_EQ(Get_Hdr_Text(80), "15");
  EXPECT_EQ(Get_Hdr_Text(81), "30");

  with_dialog([&](SetSolve& d) {
    ASSERT_EQ(d.LST_COND_NODE->count(), 2);
    // Delete removes the selected entry, its pressure with it.
    d.LST_COND_NODE->setCurrentIndex(0);
    d.LST_COND_NODE_KeyDown(46);
    ASSERT_EQ(d.LST_COND_NODE->count(), 1);
    d.LST_COND_NODE->setCurrentIndex(0);
    d.LST_COND_NODE_Click();
    EXPECT_EQ(text(d.DAT_COND_P), "30");
    for (int i = 0; i < 9; ++i) {
      d.LST_COND_NODE->setEditText(QString("M%1").arg(i));
      d.LST_COND_NODE_Enter();
    }
    ASSERT_EQ(d.LST_COND_NODE->count(), 10);
    take_messages();
    for (const char* name : {"M99", "N2"}) {
      d.LST_COND_NODE->setEditText(name);
      d.LST_COND_NODE_Enter();
    }
    const auto msgs = take_messages();
    EXPECT_EQ(std::count(msgs.begin(), msgs.end(),
                         "Only 10 Conditions Nodes May Be Specified - No More Nodes May Be Added..."),
              2);
    EXPECT_EQ(d.LST_COND_NODE->count(), 10);
    d.CMD[1]->click();
  });
}

TEST_F(SetSolveTest, CloseSetsTheEditorsFlowArrowThreshold) {
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = -1;
  double setting = 1;
  analysis_seams().Get_View_Setting = [&](int16_t n) { return n == 37 ? setting : 0.0; };
  analysis_seams().Set_View_Setting = [&](int16_t n, double v) {
    if (n == 37) setting = v;
  };
  set_hdr_text(11, "0.1");
  set_hdr_text(12, "Cfh");
  with_dialog([](SetSolve& d) { d.CMD[4]->click(); });
  EXPECT_EQ(setting, 10);
  setting = 0;
  with_dialog([](SetSolve& d) { d.CMD[4]->click(); });
  EXPECT_EQ(setting, 0);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 0;
}

TEST_F(SetSolveTest, SolveFromTheDialog) {
  set_hdr_text(12, "Cfh");
  set_hdr_text(98, "*** Not Solved Yet ***");
  set_hdr_text(33, "1");
  close_log_when_done();
  with_dialog([](SetSolve& d) {
    d.DAT[1]->setText("0.05");
    d.CMD[0]->click();
    // Solve_Model closed the dialog before solving.
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(SetSolve::instance(), nullptr);
  });
  EXPECT_EQ(log_lines().back(), "   Solution Complete.") << closed_log();
  EXPECT_EQ(Get_Hdr_Text(11), "0.05");
  EXPECT_EQ(Get_Hdr_Text(33), "0");
  EXPECT_EQ(Get_Hdr_Text(98).rfind("On ", 0), 0u);
}

// Each tab as a picture for a person to look at; NV_SCREEN_SHOTS=1 also
// leaves the model for the program to open under a display.
TEST_F(SetSolveTest, PictureOfEveryTab) {
  set_hdr_text(32, "3");
  set_hdr_text(21, "1");
  set_hdr_text(70, "A");
  const auto dir = nv::shell::test::test_output("set_solve");
  const bool screen = std::getenv("NV_SCREEN_SHOTS") != nullptr;
  if (screen) {
    // The model and its table, for the program itself to open under a display.
    std::filesystem::create_directories(dir / "model");
    for (const auto& e : std::filesystem::directory_iterator(models))
      std::filesystem::copy_file(e.path(), dir / "model" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(settings + "pipes.ppf", dir / "model" / "pipes.ppf",
                               std::filesystem::copy_options::overwrite_existing);
  }
  with_dialog([&](SetSolve& d) {
    for (int tab = 0; tab < d.TB->count(); ++tab) {
      d.TB->setCurrentIndex(tab);
      d.adjustSize();
      QCoreApplication::processEvents();
      const std::string name = (dir / ("tab" + std::to_string(tab) + ".png")).string();
      EXPECT_TRUE(d.grab().save(QString::fromStdString(name)));
    }
    d.CMD[1]->click();
  });
}

}  // namespace
}  // namespace nv::analysis::test
