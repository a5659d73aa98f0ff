// The pipe segment calculator driven headless: its defaults, every check
// and its message in order, each parameter solved against the equations
// called directly, the composite texts, the last-inputs file line by line
// with its version rules, and the report.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "analysis/calculators/CalcPipeFlow.h"
#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/pipe_equations.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis {
namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class CalcPipeFlowTest : public nv::shell::test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto& v = nv::shell::model_values();
    for (size_t i = 0; i < v.Decimals_Table.size(); ++i) v.Decimals_Table[i] = nv::model::kShippedDecimals[i];
    v.Base_Pressure_Psi = 14.73f;
    v.Base_Temperature_R = 519.67f;
    v.Temperature_Unit_Name = "F";
    v.Unit_Names[0] = "IN";
    v.Unit_Names[2] = "FT";
    v.Unit_Names[4] = "CFH";
    v.Unit_Names[6] = "PSIG";
    auto& h = nv::model::header_globals();
    h.Elevation_Unit_Name = "FT";
    h.Efficiency_Unit_Name = "PERCENT";
    h.Velocity_Unit_Name = "Feet/sec";
    h.Viscosity_Unit_Name = "CP";
    h.Viscosity_Unit_Factor = 0.000672;
    h.Patm_Method = 1;
    auto& d = nv::model::defaults_state().Item_Default_Values;
    d[0] = "4";
    d[1] = "0.0104";
    d[2] = "1000";
    d[3] = "1";
    d[6] = "0";
    d[7] = "60";
    d[8] = "4";
    d[9] = "0.6";
    d[10] = "1.3";
  }
  void TearDown() override {
    if (CalcPipeFlow* w = CalcPipeFlow::instance()) {
      w->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    nv::output::Unload_ViewOtherPict();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowTest::TearDown();
  }

  CalcPipeFlow& open() {
    CalcPipeFlow* w = Show_CalcPipeFlow();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void close(CalcPipeFlow& w) {
    w.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void pick(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
  }
  static void pick_code(QComboBox* c, int code) {
    const int i = c->findData(code);
    ASSERT_GE(i, 0) << code;
    c->setCurrentIndex(i);
  }
  // The case the window hands the equations, for checking its answers.
  static PipeSegmentCase segment(const std::string& solve) {
    PipeSegmentCase c;
    c.equation = 4;
    c.solve = solve;
    c.diameter = 4;
    c.length = 100;
    c.efficiency = 1;  // 100 percent
    c.flow = 1;
    c.p1 = 1;
    c.p2 = 20;
    c.temperature = 519.67f;
    c.gravity = 0.6f;
    c.viscosity = float(0.0104 * 0.000672);
    return c;
  }
};

TEST_F(CalcPipeFlowTest, OpensWithTheDefaultsAndIsRegistered) {
  ASSERT_TRUE(nv::shell::menu_seams().forms.count("CalcPipeFlow"));
  nv::shell::menu_seams().forms["CalcPipeFlow"](false);
  CalcPipeFlow* w = CalcPipeFlow::instance();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Pipe Segment Calculator...");
  EXPECT_EQ(w->LST[0]->currentText(), "4");
  EXPECT_EQ(w->DAT[0]->text(), "100");
  EXPECT_EQ(w->DAT[1]->text(), "100");  // a fraction of 1 in percent
  // The outlet, calculated, starts below the inlet.
  EXPECT_EQ(w->DAT[4]->text(), "20");
  EXPECT_EQ(w->DAT[5]->text(), "1");
  EXPECT_EQ(w->DAT[8]->text(), "60");
  EXPECT_EQ(w->LST[1]->currentText(), "in");
  EXPECT_EQ(w->LST[7]->currentText(), "PSIG");  // not in the list: taken as it stands
  EXPECT_EQ(w->LBL[10]->text(), "PSIG");
  EXPECT_EQ(w->LST[6]->currentData().toInt(), 4);
  EXPECT_EQ(w->LST[8]->currentData().toInt(), 3);
  EXPECT_EQ(w->LST[8]->findData(0), -1);
  EXPECT_GE(w->LST[8]->findText("All"), 0);
  EXPECT_GE(w->LST[8]->findText("Any Marked"), 0);
  EXPECT_TRUE(w->underlined(6));
  EXPECT_EQ(w->Calc_Parameter, 6);
  EXPECT_EQ(w->Auto_Recalc, 1);
  EXPECT_TRUE(w->LST[8]->isHidden());
  EXPECT_FALSE(w->DAT[2]->isEnabledTo(w->FRM[0]));  // Weymouth takes no roughness
  EXPECT_EQ(w->LBL[11]->text(), "FT");
  EXPECT_EQ(w->LBL[31]->text(), "PERCENT");
  // A second showing is the same window.
  EXPECT_EQ(Show_CalcPipeFlow(), w);
}

TEST_F(CalcPipeFlowTest, AFirstStartsEfficiencyIsAHundredPercent) {
  // A first start fills the default efficiency in its own unit: "100" percent.
  auto& d = nv::model::defaults_state().Item_Default_Values;
  d[3].clear();
  nv::shell::model_values().Unit_Names[3] = "PERCENT";
  nv::model::Fill_Missing_Default_Values(d, nv::shell::model_values().Unit_Names);
  ASSERT_EQ(d[3], "100");
  nv::shell::menu_seams().forms["CalcPipeFlow"](false);
  EXPECT_EQ(CalcPipeFlow::instance()->DAT[1]->text(), "100");
}

TEST_F(CalcPipeFlowTest, EachParameterSolved) {
  CalcPipeFlow& w = open();
  // Outlet pressure: 1 psig in, 1 cfh through 100 ft of 4 in.
  w.DAT[4]->setText("1");
  w.DAT[5]->setText("0");
  w.CMD_Click(0);
  PipeSegmentCase c = segment("P2");
  Calc_Pipe_Equation(c);
  EXPECT_EQ(w.DAT[5]->text().toStdString(), pattern_text(c.p2, nv::shell::Get_Num_Format(7)));
  EXPECT_FALSE(w.TXT[1]->text().isEmpty());
  EXPECT_EQ(w.TXT[3]->text(), "1.0000");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_FALSE(w.shown_red(w.DAT[5]));

  // A flow too big for the inlet: the outlet shows red.
  w.DAT[3]->setText("100000000");
  w.CMD_Click(0);
  EXPECT_TRUE(w.shown_red(w.DAT[5]));

  // Flow with 1 and 0.5 psig.
  w.DAT[4]->setText("1");
  w.DAT[5]->setText("0.5");
  w.LBL_Click(4);
  c = segment("Q");
  c.p2 = 0.5f;
  Calc_Pipe_Equation(c);
  EXPECT_NEAR(w.DAT[3]->text().toDouble(), c.flow, 0.05);
  EXPECT_FALSE(w.shown_red(w.TXT[5]));

  // Length, efficiency and inlet pressure at that flow give back the inputs.
  const QString flow = w.DAT[3]->text();
  w.LBL_Click(1);
  EXPECT_NEAR(w.DAT[0]->text().toDouble(), 100, 0.1);
  w.LBL_Click(2);
  EXPECT_NEAR(w.DAT[1]->text().toDouble(), 100, 0.1);
  w.LBL_Click(5);
  EXPECT_NEAR(w.DAT[4]->text().toDouble(), 1, 0.01);
  EXPECT_EQ(w.DAT[3]->text(), flow);

  // Diameter: no pipe table, so no composite.
  w.LBL_Click(0);
  EXPECT_FALSE(w.LST[8]->isHidden());
  EXPECT_NEAR(w.LST[0]->currentText().toDouble(), 4, 0.01);
  EXPECT_EQ(w.TXT[0]->text(), "N/A");
  EXPECT_EQ(w.TXT[6]->text(), "Composite Size Not Calculated");

  // Roughness with Colebrook, at a turbulent flow.
  w.DAT[4]->setText("20");
  w.DAT[5]->setText("1");
  w.LBL_Click(4);
  pick_code(w.LST[6], 14);
  EXPECT_TRUE(w.DAT[2]->isEnabledTo(w.FRM[0]));
  w.DAT[2]->setText("0.0007");
  w.CMD_Click(0);
  w.LBL_Click(3);
  EXPECT_NEAR(w.DAT[2]->text().toDouble(), 0.0007, 0.00002);
  // An empirical equation moves the parameter off the roughness.
  pick_code(w.LST[6], 2);
  EXPECT_FALSE(w.DAT[2]->isEnabledTo(w.FRM[0]));
  EXPECT_EQ(w.Calc_Parameter, 4);
  EXPECT_TRUE(w.underlined(4));
  // Code 10 takes a roughness too (decided by code, not caption).
  pick_code(w.LST[6], 10);
  EXPECT_TRUE(w.DAT[2]->isEnabledTo(w.FRM[0]));
  // A label that is no parameter changes nothing.
  w.LBL_Click(7);
  EXPECT_EQ(w.Calc_Parameter, 4);
}

// Under the method "None" the window's gauge pressures (PSIG) stand on the
// standard atmosphere, 14.54 (55457 - z) / (z + 54735) at z = 0, not on
// nothing: the flow of 1 and 0.5 psig through 100 ft of 4 in. is
// Weymouth's, written out, with those absolute pressures.
TEST_F(CalcPipeFlowTest, GaugePressuresUnderNoneStandOnTheStandardAtmosphere) {
  nv::model::header_globals().Patm_Method = 0;
  CalcPipeFlow& w = open();
  w.DAT[4]->setText("1");
  w.DAT[5]->setText("0.5");
  w.LBL_Click(4);
  const double pa = 14.54 * 55457 / 54735.0, p1 = 1 + pa, p2 = 0.5 + pa;
  const double k = 1312.5 * 519.67 / (std::sqrt(0.6 * 519.67) * 14.73);
  const double hand = k * std::pow(4.0, double(2.667f)) * std::sqrt((p1 * p1 - p2 * p2) / 100.0);
  EXPECT_NEAR(w.DAT[3]->text().toDouble(), hand, 1e-4 * hand);
}

TEST_F(CalcPipeFlowTest, ChecksInOrder) {
  CalcPipeFlow& w = open();
  w.LBL_Click(4);  // flow
  nv::platform::recorded_messages().clear();
  const std::vector<std::pair<std::function<void(CalcPipeFlow&)>, std::string>> cases = {
      {[](CalcPipeFlow& v) { v.LST[0]->setEditText("abc"); }, "Unacceptable Diameter Value..."},
      {[](CalcPipeFlow& v) { v.DAT[0]->setText("0"); }, "Unacceptable Length Value..."},
      {[](CalcPipeFlow& v) { v.DAT[7]->setText("101"); },
       "Length Must Be Greater Than Elevation Difference..."},
      {[](CalcPipeFlow& v) { v.DAT[1]->setText("-1"); }, "Invalid Efficiency Value..."},
      {[](CalcPipeFlow& v) {
         v.LST[6]->setCurrentIndex(v.LST[6]->findData(14));
         v.DAT[2]->setText("0");
       },
       "Unacceptable Roughness Value..."},
      {[](CalcPipeFlow& v) { v.DAT[4]->setText("0.5"); }, "Inlet Pressure Must Be Greater Than Outlet..."},
      {[](CalcPipeFlow& v) { v.DAT[4]->setText("1"); }, "Pressure Cannot Be Equal..."},
      {[](CalcPipeFlow& v) {
         v.DAT[8]->setText("-459.67");
         v.DAT[9]->setText("-459.67");
       },
       "Zero Average Temperature..."},
  };
  for (const auto& [set, message] : cases) {
    // A fresh valid segment, then one fault.
    w.LST[0]->setEditText("4");
    w.DAT[0]->setText("100");
    w.DAT[1]->setText("100");
    w.DAT[2]->setText("0.0007");
    w.DAT[4]->setText("20");
    w.DAT[5]->setText("1");
    w.DAT[6]->setText("0");
    w.DAT[7]->setText("0");
    w.DAT[8]->setText("60");
    w.DAT[9]->setText("60");
    w.LST[6]->setCurrentIndex(w.LST[6]->findData(4));
    nv::platform::recorded_messages().clear();
    set(w);
    w.TB->setCurrentIndex(1);
    w.CMD_Click(0);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u) << message;
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, message);
    EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
    EXPECT_EQ(w.TB->currentIndex(), 0) << message;
  }
  // An elevation difference equal to the length passes.
  w.DAT[7]->setText("100");
  w.DAT[4]->setText("20");
  w.DAT[5]->setText("1");
  w.DAT[8]->setText("60");
  w.DAT[9]->setText("60");
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // The lower inlet is reported before the equal pressures, and a pressure
  // solve takes either.
  w.DAT[4]->setText("1");
  w.DAT[5]->setText("1");
  w.LBL_Click(6);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // A code the equations refuse.
  w.LST[6]->addItem("Refused", 5);
  w.LST[6]->setCurrentIndex(w.LST[6]->count() - 1);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Error Calculating...");
  w.LST[6]->setCurrentIndex(w.LST[6]->findData(4));
  nv::platform::recorded_messages().clear();
  // No base conditions: a calculation error, not a result.
  nv::shell::model_values().Base_Pressure_Psi = 0;
  nv::shell::model_values().Base_Temperature_R = 0;
  w.CMD_Click(0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "A Calculation Error Has Occured - Double Check Data Values And Dimensional Units...");
  nv::platform::recorded_messages().clear();
  nv::shell::model_values().Base_Pressure_Psi = 14.73f;
  nv::shell::model_values().Base_Temperature_R = 519.67f;
  // A flow of 0 when the flow is not solved.
  w.DAT[3]->setText("0");
  w.CMD_Click(0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Unacceptable Flow Rate Value...");
}

// Every number box given a value past a single, nothing, or letters: a
// value refused is said once and no result of the inputs before stays
// beside it; an empty box counts as 0, as it always has here. The table of
// what is shown and said goes to the test's output folder.
TEST_F(CalcPipeFlowTest, EveryBoxPastASingleEmptyOrLettersShowsNoOldResult) {
  CalcPipeFlow& w = open();
  const char* const captions[10] = {"Length",         "Efficiency",      "Roughness",   "Flow",
                                    "Inlet Pressure", "Outlet Pressure", "Inlet Elev.", "Outlet Elev.",
                                    "Inlet Temp.",    "Outlet Temp."};
  // Each box as its label names it, in the refusal of letters.
  const char* const labels[10] = {"Length",       "Efficiency",   "Roughness",     "Flow Rate", "In Pressure",
                                  "Out Pressure", "In Elevation", "Out Elevation", "In Temp",   "Out Temp"};
  const char* const valid[10] = {"1000", "100", "0.0007", "1000", "20", "10", "0", "0", "60", "60"};
  std::string table =
      "| box | typed | said | flow or diameter shown | pressure drop shown |\n|---|---|---|---|---|\n";
  for (int k = 0; k < 10; ++k) {
    for (const char* typed : {"3.5e38", "1e39", "", "abc"}) {
      SCOPED_TRACE(std::string(captions[k]) + " \"" + typed + "\"");
      w.LST[0]->setEditText("4");
      // An equation that reads the roughness: every box counts.
      pick_code(w.LST[6], 14);
      for (int i = 0; i < 10; ++i) w.DAT[size_t(i)]->setText(valid[i]);
      // The flow is solved, but from the flow box's own row, the diameter.
      w.LBL_Click(k == 3 ? 0 : 4);
      w.CMD_Click(0);
      ASSERT_FALSE(w.TXT[1]->text().isEmpty()) << "the valid segment";
      nv::platform::recorded_messages().clear();
      w.DAT[size_t(k)]->setText(typed);
      w.CMD_Click(0);
      std::vector<std::string> said;
      for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
      const std::string shown =
          k == 3 ? w.LST[0]->currentText().toStdString() : w.DAT[3]->text().toStdString();
      const std::string drop = w.TXT[1]->text().toStdString();
      if (*typed != 0) {
        EXPECT_EQ(said.size(), 1u);
        EXPECT_TRUE(drop.empty()) << drop;
        if (std::string(typed) == "abc")
          EXPECT_EQ(said[0],
                    "Invalid Number For The " + std::string(labels[k]) + " - Enter A Numeric Value...");
        else
          EXPECT_EQ(said[0], "Value Out Of Range (" + std::string(typed) +
                                 ") - Enter A Number From -3.4E+38 To 3.4E+38...");
      } else {
        // As 0: refused by its own check, or a result of 0 there.
        EXPECT_LE(said.size(), 1u);
        if (!said.empty()) {
          EXPECT_TRUE(drop.empty()) << drop;
        }
      }
      std::string words;
      for (const auto& t : said) words += (words.empty() ? "" : " / ") + t;
      table += std::string("| ") + captions[k] + " | \"" + typed + "\" | " +
               (words.empty() ? "(nothing)" : words) + " | " + shown + " | " +
               (drop.empty() ? "(none)" : drop) + " |\n";
    }
  }
  std::ofstream(nv::shell::test::test_output("calculator_inputs") / "pipe_segment.md") << table;
  close(w);
}

// Results no input can give are refused: a flow past any network's, a
// diameter past any pipe's, and an outlet so high that the gas's own weight
// takes the whole pressure difference (no forward flow, whatever the
// absolute value of the squares' difference would say).
TEST_F(CalcPipeFlowTest, FlowsAndSizesNoNetworkHasAndNoForwardFlowAreSaid) {
  CalcPipeFlow& w = open();
  auto segment_of = [&](const char* flow, const char* p1, const char* p2, const char* h2) {
    w.LST[0]->setEditText("4");
    const char* const values[10] = {"1000", "100", "0.0007", flow, p1, p2, "0", h2, "60", "60"};
    for (int i = 0; i < 10; ++i) w.DAT[size_t(i)]->setText(values[i]);
    pick_code(w.LST[6], 4);  // Weymouth
    nv::platform::recorded_messages().clear();
  };
  auto said = [] {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    return out;
  };
  // A flow of 1e30 cfh, diameter solved.
  segment_of("1e30", "100", "50", "0");
  w.LBL_Click(0);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  EXPECT_EQ(said(), std::vector<std::string>{"Unacceptable Flow Rate Value..."});
  EXPECT_TRUE(w.TXT[1]->text().isEmpty());
  // 100 and 95 psig with the outlet 5,000 ft up: the head of 0.6 gas,
  // s = 0.0375 G dH / (Z T) = 0.0375 * 0.6 * 5000 / 519.67 = 0.2165, takes
  // e^s = 1.2417 of the outlet's square, more than the inlet's:
  // 114.7^2 = 13156 < 109.7^2 * 1.2417 = 14943 (absolute, on the standard
  // atmosphere near sea level).
  const double s = 0.0375 * 0.6 * 5000 / 519.67;
  ASSERT_LT(114.7 * 114.7, 109.7 * 109.7 * std::exp(s));
  segment_of("1000", "100", "95", "5000");
  w.DAT[0]->setText("10000");
  for (int solve : {4, 0, 1}) {
    SCOPED_TRACE(solve);
    w.LBL_Click(solve);
    nv::platform::recorded_messages().clear();
    w.CMD_Click(0);
    EXPECT_EQ(said(),
              std::vector<std::string>{
                  "No Forward Flow - The Outlet's Elevation Takes All Of The Pressure Difference..."});
    EXPECT_TRUE(w.TXT[1]->text().isEmpty());
  }
  // Enter in a box of letters, recalculating as it goes: refused once, by
  // the box's own words, not as a length of 0 as well.
  w.DAT[7]->setText("0");
  w.LBL_Click(4);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  ASSERT_TRUE(said().empty());
  w.DAT[0]->setText("abc");
  nv::platform::recorded_messages().clear();
  int enter = 13;
  w.DAT_KeyPress(0, enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(said(), std::vector<std::string>{"Invalid Number For The Length - Enter A Numeric Value..."});
  EXPECT_TRUE(w.TXT[1]->text().isEmpty());
  w.DAT[0]->setText("10000");
  // Level, the same pressures flow.
  w.LBL_Click(4);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  EXPECT_TRUE(said().empty());
  EXPECT_GT(w.DAT[3]->text().toDouble(), 0);
  close(w);
}

TEST_F(CalcPipeFlowTest, LastInputsFile) {
  CalcPipeFlow& w = open();
  w.LBL_Click(4);
  w.DAT[0]->setText("250");
  w.DAT[3]->setText("1500");
  w.DAT[10]->setText("First line");
  auto* item = new QListWidgetItem("  Elbow 90  ");
  w.FIT_LST->addItem(item);
  w.Auto_Recalc = 0;
  pick(w.LST[2], "m");
  close(w);
  const auto lines = read_lines(CalcPipeFlow::calc_file_path());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "9.0");
  EXPECT_EQ(lines[1], " 250");
  EXPECT_EQ(lines[4], " 1500");
  EXPECT_EQ(lines[11], "4");
  EXPECT_EQ(lines[12], "in");
  EXPECT_EQ(lines[13], "m");
  EXPECT_EQ(lines[21], " 4");
  EXPECT_EQ(lines[22], " 0");
  EXPECT_EQ(lines[23], "Elbow 90");
  EXPECT_EQ(lines[24], "First line");

  nv::platform::recorded_messages().clear();
  CalcPipeFlow& again = open();
  EXPECT_EQ(again.DAT[0]->text(), "250.0");
  EXPECT_EQ(again.DAT[3]->text(), "1500.0");
  EXPECT_EQ(again.LST[2]->currentText(), "m");
  EXPECT_TRUE(again.underlined(4));
  EXPECT_EQ(again.Auto_Recalc, 0);
  ASSERT_EQ(again.FIT_LST->count(), 1);
  EXPECT_EQ(again.FIT_LST->item(0)->text(), "Elbow 90");
  EXPECT_EQ(again.FIT_LST->item(0)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(again.DAT[10]->text(), "First line");
  EXPECT_EQ(again.TB->tabText(1), "&Other Data (1 Fittings Attached)");
  for (const auto& m : nv::platform::recorded_messages()) ADD_FAILURE() << m.text;
  again.CMD_Click(7);
  EXPECT_EQ(again.FIT_LST->count(), 0);
  close(again);
  EXPECT_EQ(read_lines(CalcPipeFlow::calc_file_path())[22], "-1");
  // A box left holding no number ("12abc" was kept as 0) leaves the file as
  // it stood.
  const auto kept = read_lines(CalcPipeFlow::calc_file_path());
  for (const char* typed : {"12abc", "5\n7", "+-1"}) {
    CalcPipeFlow& third = open();
    third.DAT[3]->setText(typed);
    close(third);
    EXPECT_EQ(read_lines(CalcPipeFlow::calc_file_path()), kept) << typed;
  }
}

TEST_F(CalcPipeFlowTest, VersionsOfTheFile) {
  for (const char* first : {"9.1", "8.0", "junk"}) {
    std::ofstream(CalcPipeFlow::calc_file_path(), std::ios::binary) << first << "\r\n 999 \r\n";
    nv::platform::recorded_messages().clear();
    CalcPipeFlow& w = open();
    EXPECT_EQ(w.DAT[0]->text(), "100") << first;  // the defaults
    if (std::string(first) == "9.1") {
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_EQ(
          nv::platform::recorded_messages()[0].text,
          "The Pipe Segment Calculation File Is A Newer Norvanta Version - File Cannot Be Read - Update "
          "Your Software Then Retry...");
    } else {
      EXPECT_TRUE(nv::platform::recorded_messages().empty()) << first;
    }
    close(w);
  }
  // A truncated file gives what could be read.
  std::ofstream(CalcPipeFlow::calc_file_path(), std::ios::binary) << "9.0\r\n 75 \r\n 90";
  CalcPipeFlow& w = open();
  EXPECT_EQ(w.DAT[0]->text(), "75.0");
  EXPECT_EQ(w.DAT[1]->text(), "90.0");
}

TEST_F(CalcPipeFlowTest, Report) {
  CalcPipeFlow& w = open();
  w.DAT[5]->setText("0.5");
  w.LBL_Click(4);
  w.CMD_Click(3);
  const std::string path = CalcPipeFlow::report_path();
  EXPECT_EQ(path, nv::shell::settings_globals().Settings_Folder + "CalcPipeFlow.clc_pipe.rpt");
  auto lines = read_lines(path);
  // Weymouth: no roughness line; flow solved: no sizing or composite lines.
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[0], "[TABS] .25 ");
  EXPECT_EQ(lines[1], "Pipe Segment Calculator - Data & Results...");
  EXPECT_EQ(lines[7], "Diameter: 4 in");
  EXPECT_EQ(lines[10], "Flow Rate: " + w.DAT[3]->text().toStdString() + " Cfh   (Calculated)");
  EXPECT_EQ(lines[11], "Equation: Weymouth");
  EXPECT_EQ(lines[24], "No Attached Fittings");
  EXPECT_EQ(lines[31].rfind("Base Pressure: 14.730 ", 0), 0u) << lines[31];  // pressures to 3 places
  EXPECT_EQ(lines[32], "Base Temperature: 60.0 F");
  EXPECT_EQ(lines[34], "Specific Gravity: 0.6");
  EXPECT_EQ(lines.back().rfind("Maximum (Outlet) Velocity: ", 0), 0u);
  ASSERT_NE(nv::output::report_window(), nullptr);
  EXPECT_EQ(nv::output::report_window()->windowTitle().toStdString(), "Pipe Segment Calculator Report...");

  // Colebrook, diameter solved, with a fitting: all 50 lines and more.
  w.LST[6]->setCurrentIndex(w.LST[6]->findData(14));
  w.DAT[2]->setText("0.0007");
  w.FIT_LST->addItem("Tee");
  w.LBL_Click(0);
  w.CMD_Click(3);
  lines = read_lines(path);
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[7].rfind("Diameter: ", 0), 0u);
  EXPECT_NE(lines[7].find("   (Calculated)"), std::string::npos);
  EXPECT_EQ(lines[10], "Roughness: 0.0007 in");
  EXPECT_EQ(lines[25], "Attached Fittings:");
  EXPECT_EQ(lines[26], "   Tee");
  EXPECT_EQ(lines[27], "");
  EXPECT_EQ(lines[28].rfind("Additional (Equivalent) Length: ", 0), 0u);
  EXPECT_EQ(lines[30].rfind("Sizing Type: ", 0), 0u);
  EXPECT_EQ(lines.back(), "Composite Sizes: Composite Size Not Calculated");

  // A read-only report is refused.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(3);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Temporary Report File " + path + " Is Read-only. The Report Cannot Be Created...");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

// A report that cannot be written whole (a file-size limit, as a full disk
// answers), at sizes from nothing to one byte short: the earlier report of
// the name stays byte for byte with nothing left beside it, the failure is
// said, and no report is shown. With room again the report is whole.
TEST_F(CalcPipeFlowTest, AReportCutPartWayKeepsTheEarlierOneAndIsSaid) {
  namespace fs = std::filesystem;
  CalcPipeFlow& w = open();
  w.DAT[5]->setText("0.5");
  w.LBL_Click(4);
  const std::string path = CalcPipeFlow::report_path();
  auto bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto beside = [&] {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
      if (e.path().filename().string().rfind("CalcPipeFlow.clc_pipe", 0) == 0)
        n.insert(e.path().filename().string());
    return n;
  };
  w.CMD_Click(3);
  const std::string whole = bytes();
  ASSERT_GT(whole.size(), 500u);
  const auto viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
  bool shown = false;
  nv::shell::menu_seams().forms["ViewOtherPict"] = [&](bool) { shown = true; };
  for (const size_t limit : {size_t(0), size_t(100), whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "an earlier report\r\n";
    shown = false;
    nv::platform::recorded_messages().clear();
    {
      nv::test::FileSizeLimit cap{rlim_t(limit)};
      w.CMD_Click(3);
    }
    EXPECT_EQ(bytes(), "an earlier report\r\n");
    EXPECT_EQ(beside(), std::set<std::string>{"CalcPipeFlow.clc_pipe.rpt"});
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    // The reason the system gave is said with it.
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "The Report File " + path + " Could Not Be Written - A File Would Be Larger Than The System Allows In " +
                  fs::path(path).parent_path().string() + ". The Report Cannot Be Created...");
    EXPECT_FALSE(shown);
  }
  w.CMD_Click(3);
  nv::shell::menu_seams().forms["ViewOtherPict"] = viewer;
  EXPECT_TRUE(shown);
  EXPECT_EQ(bytes(), whole);
}

// For a person to look at: NV_SHOW_SECONDS=n keeps the window on screen
// that long after a diameter solve, and its picture goes to test-output.
TEST_F(CalcPipeFlowTest, ShownForALook) {
  const char* seconds = std::getenv("NV_SHOW_SECONDS");
  if (!seconds) GTEST_SKIP() << "set NV_SHOW_SECONDS to look at the window";
  CalcPipeFlow& w = open();
  w.DAT[4]->setText("20");
  w.DAT[5]->setText("1");
  w.FIT_LST->addItem("Elbow 90");
  w.LBL_Click(0);
  w.show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < std::atoi(seconds) * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  const auto dir = nv::shell::test::test_output("calc_pipe_flow");
  w.grab().save(QString::fromStdString((dir / "window.png").string()));
  w.TB->setCurrentIndex(1);
  w.grab().save(QString::fromStdString((dir / "other_data.png").string()));
}

TEST_F(CalcPipeFlowTest, CompositeTexts) {
  auto name = [](int16_t r) { return r == 1 ? std::string("3 STEEL") : std::string("4 STEEL"); };
  struct Case {
    int16_t below, above;
    float l_below, l_above;
    const char* text;
    bool na;
  } cases[] = {
      {1, 2, 359, 641, "4 STEEL - 641.0 FT  /  3 STEEL - 359.0 FT", true},
      {1, 2, 1000, 0, "3 STEEL - 1000.0 FT", true},
      {1, 0, 0, 500, "", true},
      {1, 0, -1, 0, "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Large", false},
      {0, 2, 0, -1, "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Small", false},
      {0, 0, 0, 0, "Composite Size Not Calculated", false},
  };
  for (const auto& k : cases) {
    PipeSegmentCase c;
    c.row_below = k.below;
    c.row_above = k.above;
    c.length_below = k.l_below;
    c.length_above = k.l_above;
    bool na = false;
    EXPECT_EQ(composite_sizes_text(c, name, 1, "FT", na), k.text);
    EXPECT_EQ(na, k.na) << k.text;
  }
}

TEST_F(CalcPipeFlowTest, KeysSwapAndVolume) {
  CalcPipeFlow& w = open();
  w.CMD_Click(0);
  ASSERT_FALSE(w.TXT[1]->text().isEmpty());
  int key = 'x';
  w.DAT_KeyPress(0, key);
  EXPECT_TRUE(w.TXT[1]->text().isEmpty());
  key = 13;
  w.DAT_KeyPress(0, key);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(w.TXT[1]->text().isEmpty());  // recalculated
  w.DAT[4]->setText("1");
  w.DAT[5]->setText("20");
  w.DAT[6]->setText("10");
  w.DAT[8]->setText("50");
  w.CMD_Click(1);
  EXPECT_EQ(w.DAT[4]->text(), "20");
  EXPECT_EQ(w.DAT[5]->text(), "1");
  EXPECT_EQ(w.DAT[7]->text(), "10");
  EXPECT_EQ(w.DAT[9]->text(), "50");
  // pi D^2 L Pave Tb / (Pb 576 Z Tf), in Mcf for a flow in Mcfd.
  std::string unit;
  const float v = w.Calc_VPack(4, 1000, 60, 40, 519.67f, 1, "Mcfd", unit);
  const double pave = 2.0 / 3 * (100 - 2400.0 / 100);
  EXPECT_EQ(unit, "Mcf");
  EXPECT_NEAR(v, 3.1415926535 * 16 * 1000 * pave * 519.67 / (14.73 * 576 * 519.67) / 1000, 1e-6);
  EXPECT_EQ(w.Calc_VPack(4, 1000, 60, 40, 519.67f, 0, "CFH", unit), 0);
  EXPECT_EQ(unit, "Cf");
  EXPECT_EQ(w.Calc_Eq_L_Fit_Lst(4), 0);
}

}  // namespace
}  // namespace nv::analysis
