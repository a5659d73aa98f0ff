// The gas properties calculator window: Calculate and Clear, its .prp
// files (as the solver reads them), property.ini, Apply into every node and
// into the default values window, and the printed report.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/calculators/CalcGasProp.h"
#include "analysis/calculators/calculator_seams.h"
#include "analysis/tests/analysis_test_support.h"
#include "analysis/tests/tools_test_support.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "solver/nv10calc.h"

namespace nv::analysis::test {
namespace {

// The library also writes the value as text into the buffer, which is dropped here. In these tests
// code 317 is viscosity, 318 gravity, 319 the heat ratio and 320 the heating value.
double ndt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(r, buf, code);
}

// The empty first element makes an index equal to a line number, so a file of 35 lines gives a
// size of 36 and a missing file a size of 1. The file is read as bytes, so the carriage return is
// taken off here.
std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> v(1);  // 1-based, as the solver counts
  std::ifstream in(path, std::ios::binary);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
  }
  return v;
}

// The window is owned by the fixture and never shown by it; open() replaces it with a new one,
// which stands for the next opening by the user.
class CalcGasPropTest : public SolveTest {
 protected:
  std::unique_ptr<CalcGasProp> w;
  // The caller decides where Apply sends the results: 1 writes them into the nodes of the model, 3
  // hands them to the default values window. Form_Load then fills the boxes from property.ini.
  void open(int16_t caller) {
    w = std::make_unique<CalcGasProp>(caller);
    w->Form_Load();
  }
  // 85 % methane, 10 % ethane, 5 % nitrogen in Btu/cf and micropoise.
  void natural_gas(const char* method = "GPSA") {
    w->DAT[11]->setText("85");
    w->DAT[5]->setText("10");
    w->DAT[12]->setText("5");
    w->LST[2]->setCurrentText(method);
    w->LST[0]->setCurrentText("Btu/cf");
    w->LST[1]->setCurrentText("Micropoise");
    w->Calculate();
  }
  // The order is heating value, viscosity, gravity and heat ratio, as they are shown, rounding
  // included.
  std::vector<std::string> results() const {
    std::vector<std::string> r;
    for (auto* p : w->PNL) r.push_back(p->text().toStdString());
    return r;
  }
};

TEST_F(CalcGasPropTest, CalculatesFollowsTheUnitsAndClears) {
  open(1);
  natural_gas();
  // (0.85 * 1010 + 0.10 * 1769.8) * 14.73 / 14.696 = 1037.85; gravity
  // (0.85 * 16.043 + 0.1 * 30.07 + 0.05 * 28.0134) / 28.9625 = 0.623.
  EXPECT_EQ(results(), (std::vector<std::string>{"1037.9", "108.8", "0.623", "1.30"}));
  w->LST[1]->setCurrentText("Centipoise");  // a unit change recalculates
  // A micropoise is a ten-thousandth of a centipoise, so 108.8 becomes 0.01088.
  EXPECT_EQ(w->PNL[1]->text().toStdString(), "0.01088");
  w->CMD_Click(3);
  for (auto* d : w->DAT) EXPECT_TRUE(d->text().isEmpty());
  EXPECT_EQ(results(), (std::vector<std::string>{"", "", "", ""}));
  // Clear empties the boxes and results but leaves the chosen units.
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), "Centipoise");
}

TEST_F(CalcGasPropTest, SavedFileCarriesTheSolversLinesAndOpensAgain) {
  open(1);
  natural_gas();
  w->DAT[4]->setText("0");  // CO2
  const std::string path = models + "gas.prp";
  // The driver answers the file chooser in the user's place. The cast to a reference throws if
  // some other dialog comes up, so an unexpected one can't pass as the chooser.
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, path);
    c.Press_Continue();
  };
  ASSERT_TRUE(w->Save_File());
  EXPECT_EQ(w->windowTitle().toStdString(), "Gas Properties - " + path + "...");
  const auto l = lines_of(path);
  ASSERT_EQ(l.size(), 36u);
  // What the solver takes: the tag's 9 characters, CO2 on line 6, nitrogen
  // on 14, the heating-value unit on 27, its value on 32, gravity on 34.
  EXPECT_EQ(l[1].substr(0, 9), "KV30_PROP");
  EXPECT_EQ(l[13], "85");
  EXPECT_EQ(l[7], "10");
  EXPECT_EQ(l[6], "0");
  EXPECT_EQ(l[14], "5");
  EXPECT_EQ(l[26], " 0 ");
  EXPECT_EQ(l[27], "Btu/cf");
  EXPECT_EQ(l[30], " 1 ");
  EXPECT_EQ(l[31], "GPSA");
  EXPECT_EQ(l[32], "1037.9");
  EXPECT_EQ(l[34], "0.623");
  EXPECT_EQ(l[35], "1.3");

  open(1);
  // Emptied first, so that what is checked below can only have come from the opened file.
  w->Clear();
  nv::platform::recorded_messages().clear();
  ASSERT_TRUE(w->Open_File());
  EXPECT_EQ(w->DAT[11]->text().toStdString(), "85");
  EXPECT_EQ(w->LST[2]->currentText().toStdString(), "GPSA");
  EXPECT_EQ(w->PNL[0]->text().toStdString(), "1037.9");
  // The driver holds a reference to the local path, so it must be taken away before the test
  // returns.
  nv::shell::modal_driver() = nullptr;
}

TEST_F(CalcGasPropTest, AComponentThatIsNoNumberIsNotSaved) {
  // A box read by its leading part saved "12abc" as 12 and "5<LF>7" as 57
  // (and, read by the one reader unchecked, as 0) into the solver's gas.
  open(1);
  natural_gas();
  const std::string path = models + "gas.prp";
  // Tells whether the chooser came up at all: a box without a number has to be refused before a
  // file name is asked for.
  bool asked = false;
  nv::shell::modal_driver() = [&](QDialog& d) {
    asked = true;
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, path);
    c.Press_Continue();
  };
  for (const char* typed : {"12abc", "5\n7", "+-1", "1,5", "1e400"}) {
    SCOPED_TRACE(typed);
    w->DAT[4]->setText(typed);
    nv::platform::recorded_messages().clear();
    asked = false;
    EXPECT_FALSE(w->Save_File());
    EXPECT_FALSE(asked);
    // The path is new in this test, so even an empty file left by a refused save would show here.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  }
  w->DAT[4]->setText(" 0 ");
  ASSERT_TRUE(w->Save_File());
  EXPECT_EQ(lines_of(path)[6], "0");
  nv::shell::modal_driver() = nullptr;
  // Closing keeps the boxes for the next opening only as numbers: one left
  // holding no number leaves property.ini as it stood (it was kept as 0).
  write_bytes(CalcGasProp::ini_path(), "KV30_PROP\r\n12.5\r\n");
  w->DAT[4]->setText("12abc");
  w->CMD_Click(2);
  EXPECT_EQ(read_bytes(CalcGasProp::ini_path()), "KV30_PROP\r\n12.5\r\n");
}

// The model's own .prp is the solver's gas: the detail method's Gulf Coast
// check point (Z = 0.928105387 at 500 psia and 60 F) comes back from a
// composition typed into the window and saved beside the model.
TEST_F(CalcGasPropTest, TheModelsFileIsTheSolversGas) {
  make_network("gulf", {{"A", 60, 0, true}, {"B", 0, -10, false}}, {{1, 2, 100}});
  open(1);
  // Pairs of box and percentage; they add up to 100, so the composition reaches the solver whole.
  const std::pair<int, const char*> gulf[] = {{11, "96.5222"}, {5, "1.8186"}, {16, "0.4596"}, {1, "0.0977"},
                                              {2, "0.1007"},   {14, "0.0473"}, {15, "0.0324"}, {9, "0.0664"},
                                              {4, "0.5956"},   {12, "0.2595"}};
  for (const auto& [slot, percent] : gulf) w->DAT[size_t(slot)]->setText(percent);
  w->LST[0]->setCurrentText("Btu/cf");
  w->Calculate();
  // The results have to be there before saving, because the gross method further down reads the
  // heating value and gravity from the same file.
  ASSERT_FALSE(w->PNL[2]->text().isEmpty());
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    // The file takes the model's own name, which is how the solver comes to use it for this
    // network.
    nv::shell::set_combo_text(c.DAT_FILENAME, nv::shell::settings_globals().Current_Model + ".prp");
    c.Press_Continue();
  };
  ASSERT_TRUE(w->Save_File());
  nv::shell::modal_driver() = nullptr;
  nv::model::set_hdr_text(17, "4");
  // The header text alone changes nothing in the solver; sending the header makes it take up the
  // method and the gas, so this is repeated after the change to "3".
  ASSERT_EQ(nv::model::Send_Header_To_Solver(0), 0);
  // The pressures are passed squared, and both ends are the same so that the gas is at 500 psia
  // throughout; 519.67 degrees Rankine is 60 F.
  EXPECT_NEAR(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 0.928105387, 2e-6);
  // The gross method takes its heating value and gravity from the file.
  nv::model::set_hdr_text(17, "3");
  ASSERT_EQ(nv::model::Send_Header_To_Solver(0), 0);
  // This method works from a few overall properties instead of the full composition, so it is only
  // held to a thousandth where the detail method is held to two millionths.
  EXPECT_NEAR(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 0.928105387, 1e-3);
  FreeAGA8();
}

TEST_F(CalcGasPropTest, AWrongTagAsksAgainAndAnUnwritableFileIsSaid) {
  open(1);
  const std::string bad = models + "bad.prp";
  std::ofstream(bad) << "NOT_PROP\r\n1\r\n";
  int asked = 0;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    // The first request gets the file with the wrong tag and the second is cancelled. Answering
    // with the same file each time would keep Open_File asking.
    if (++asked == 1) {
      nv::shell::set_combo_text(c.DAT_FILENAME, bad);
      c.Press_Continue();
    } else {
      c.Press_Cancel();
    }
  };
  EXPECT_FALSE(w->Open_File());
  EXPECT_EQ(asked, 2);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().front().text, "Incorrect File Type...");
  nv::shell::modal_driver() = nullptr;

  nv::platform::recorded_messages().clear();
  // The folder does not exist, so the file can't be created; the failure must come back as false
  // and as one message naming the full path.
  EXPECT_FALSE(w->Write_Prp_File(models + "no/such/folder/x.prp", true));
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Gas Properties File " + models + "no/such/folder/x.prp Could Not Be Written...");
}

TEST_F(CalcGasPropTest, PropertyIniMissingShortOrWithoutTag) {
  auto& names = nv::shell::model_values().Unit_Names;
  // Name 13 is the model's heating-value unit and name 11 its viscosity unit; they differ from the
  // units natural_gas() picks, so defaults can't be mistaken for leftovers.
  names[13] = "MJ/m3";
  names[11] = "Centipoise";
  const std::string ini = CalcGasProp::ini_path();
  std::filesystem::remove(ini);
  open(1);  // missing: the model's default units, and the method in force shown
  EXPECT_EQ(w->LST[0]->currentText().toStdString(), "MJ/m3");
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), "Centipoise");
  EXPECT_EQ(w->LST[2]->currentText().toStdString(), "GPA 2172");
  natural_gas("");
  // An index of -1 leaves the list with no method chosen, the state whose saving is checked next.
  w->LST[2]->setCurrentIndex(-1);
  w->CMD_Click(2);  // closing writes property.ini: -1 for no method
  EXPECT_EQ(lines_of(ini)[30], "-1 ");
  open(1);  // a file that kept no method: the one in force shown
  EXPECT_EQ(w->LST[2]->currentText().toStdString(), "GPA 2172");
  w->CMD_Click(2);

  write_bytes(ini, "KV30_PROP\r\n12.5\r\n7\r\n");
  open(1);  // short: what is there is taken
  EXPECT_EQ(w->DAT[0]->text().toStdString(), "12.5");
  EXPECT_EQ(w->DAT[1]->text().toStdString(), "7");
  // A box whose line is absent gets a single space, not an empty text.
  EXPECT_EQ(w->DAT[2]->text().toStdString(), " ");

  // The 12.5 is where a tagged file would have its first component, so a blank first box shows
  // that the tag was checked before anything was taken.
  write_bytes(ini, "OTHER\r\n12.5\r\n");
  open(1);  // no tag: nothing, and no unit chosen
  EXPECT_EQ(w->DAT[0]->text().toStdString(), " ");
  EXPECT_EQ(w->LST[0]->currentIndex(), -1);
}

// Keeps the last call's arguments and the number of calls. The units are copied into strings, so
// they can be compared after the caller's text is gone.
struct BaseCondCall {
  float pb = 0, tb = 0;
  std::string units[4];
  int calls = 0;
};
// One record for the whole program lets the replacement for SetBaseCond reach it without capturing
// anything.
BaseCondCall& base_cond() {
  static BaseCondCall c;
  return c;
}

TEST_F(CalcGasPropTest, ApplyWritesEveryLiveNodeInOneUndoStep) {
  make_network("gas", {{"A", 60, 0, true}, {"B", 0, -10, false}, {"C", 0, -10, false}, {"D", 0, -10, false}},
               {{1, 2, 100}, {2, 3, 100}, {3, 4, 100}});
  // The undo journal starts empty and the deletion and settings below go straight to the solver,
  // so the one step found at the end is Apply's own.
  nv::editor::reset_undo_state();
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  // The four nodes are made unlike each other: 2 is deleted, 3 has a negative gravity, 4 has its
  // load in heat units and 1 is left plain.
  DelNode(2);
  SetNdtVal(3, 318, "", -1);
  SetNdtVal(4, 309, "MBtu/hr", 0);
  nv::shell::model_values().Base_Pressure_Psi = 14.65f;
  nv::shell::model_values().Base_Temperature_R = 519.67f;
  auto& lib = nv::model::library_calls();
  const auto saved = lib.SetBaseCond;
  base_cond() = {};
  lib.SetBaseCond = [](float pb, float tb, const char* a, const char* b, const char* c, const char* d) -> int32_t {
    auto& r = base_cond();
    // The right side is built before the assignment, so the old count is still there to be raised
    // by one.
    r = {pb, tb, {a, b, c, d}, r.calls + 1};
    return 1;
  };
  open(1);
  natural_gas();
  // At 14.65 psia: (0.85 * 1010 + 0.1 * 1769.8) * 14.65 / 14.696 = 1032.2.
  ASSERT_EQ(w->PNL[0]->text().toStdString(), "1032.2");
  w->CMD_Click(1);
  // The library's own call is put back as soon as Apply has returned; the checks below read only
  // the record.
  lib.SetBaseCond = saved;

  EXPECT_FLOAT_EQ(float(ndt(1, 318)), 0.623f);
  // The sign of a node's gravity is kept and only its size replaced, so -1 becomes -0.623.
  EXPECT_FLOAT_EQ(float(ndt(3, 318)), -0.623f);
  EXPECT_FLOAT_EQ(float(ndt(2, 318)), 0.6f);  // deleted: untouched
  // The deleted node can still be read and keeps its earlier heating value, which shows that Apply
  // passed over it.
  EXPECT_FLOAT_EQ(float(ndt(2, 320)), 1000);
  for (int32_t n : {1, 3, 4}) {
    EXPECT_FLOAT_EQ(float(ndt(n, 320)), 1032.2f);
    EXPECT_FLOAT_EQ(float(ndt(n, 317)), 108.8f);
    EXPECT_FLOAT_EQ(float(ndt(n, 319)), 1.3f);
    EXPECT_EQ(ndt(n, 332), 1);
  }
  // MBtu/hr is 1000 Btu/hr: 1000 / 1032.2 cubic feet an hour.
  EXPECT_NEAR(ndt(4, 363), 1000 / 1032.2, 1e-6);
  // Node 1 has no heat unit, so its factor is left at 1.
  EXPECT_EQ(ndt(1, 363), 1);
  EXPECT_EQ(nv::model::Get_Hdr_Text(5), "Micropoise");
  EXPECT_EQ(nv::model::Get_Hdr_Text(9), "Btu/cf");
  EXPECT_EQ(base_cond().calls, 1);
  EXPECT_FLOAT_EQ(base_cond().pb, 14.65f);
  EXPECT_FLOAT_EQ(base_cond().tb, 519.67f);
  // The base conditions go out with the units in the header, two of which Apply has just changed,
  // so the header has to be written before this call.
  EXPECT_EQ(base_cond().units[0], nv::model::Get_Hdr_Text(1));
  EXPECT_EQ(base_cond().units[2], "Micropoise");
  EXPECT_EQ(base_cond().units[3], "Btu/cf");
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  ASSERT_NE(nv::editor::current_undo_step(), nullptr);
  // Nodes 1, 3 and 4 are in the one step, so a single undo takes back the whole Apply.
  EXPECT_EQ(nv::editor::current_undo_step()->Node_Entries, 3);
  // Apply marks the model as having changes that are not saved.
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(CalcGasPropTest, ApplyIsRefusedWithoutResults) {
  make_network("gas", {{"A", 60, 0, true}, {"B", 0, -10, false}}, {{1, 2, 100}});
  // Without this file the window opens with no composition and no results, the case to be refused.
  std::filesystem::remove(CalcGasProp::ini_path());
  open(1);
  nv::platform::recorded_messages().clear();
  w->Apply();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Calculate The Gas Properties Before Applying Them...");
  EXPECT_FLOAT_EQ(float(ndt(2, 318)), 0.6f);
  // 100 % other: the heat ratio is "N/A".
  w->DAT[17]->setText("100");
  w->Calculate();
  EXPECT_EQ(w->PNL[3]->text().toStdString(), "N/A");
  w->Apply();
  // The list was not cleared in between, so 2 means one further refusal: a single result that is
  // no number stops all of them from being applied.
  EXPECT_EQ(nv::platform::recorded_messages().size(), 2u);
  EXPECT_FLOAT_EQ(float(ndt(2, 319)), 1.3f);
}

TEST_F(CalcGasPropTest, DefaultsGetTheValuesInTheirOwnUnits) {
  DefaultGasProperties got;
  // The defaults window asks for units other than those calculated in, so the values have to be
  // converted and their units sent along.
  calculator_seams().Default_Gas_Units = [](std::string& mu, std::string& hv) {
    mu = "Centipoise";
    hv = "MJ/m3";
  };
  calculator_seams().Set_Default_Gas_Properties = [&](const DefaultGasProperties& d) { got = d; };
  // Entry 26 sets the decimals of the heating value, 27 of the viscosity, 28 of the heat ratio and
  // 29 of the gravity. Each has a different count, so a mix-up shows: the ratio comes as 1.300 and
  // the gravity as 0.6230.
  auto& dec = nv::shell::model_values().Decimals_Table;
  dec[26] = 2;
  dec[27] = 6;
  dec[28] = 3;
  dec[29] = 4;
  open(3);
  natural_gas();
  w->Apply();
  // The function set above refers to a local, so the seams are put back before the test can
  // return.
  reset_calculator_seams();
  // 1037.9 Btu/cf * 37258.951 / 1e6 = 38.67 MJ/m3; 108.8 micropoise is
  // 0.010880 centipoise.
  EXPECT_EQ(got.heating_value, "38.67");
  EXPECT_EQ(got.viscosity, "0.010880");
  EXPECT_EQ(got.gravity, "0.6230");
  EXPECT_EQ(got.heat_ratio, "1.300");
  EXPECT_EQ(got.viscosity_unit, "Centipoise");
  EXPECT_EQ(got.heating_value_unit, "MJ/m3");
}

// Fails on the nth printed text.
class FailingPrinter : public nv::platform::RecordingReportPrinter {
 public:
  // Left at 0, fail_at never matches, since the count is already 1 at the first text.
  int fail_at = 0, printed = 0;

 protected:
  void draw_text(double x, double y, const std::string& t) override {
    // The count goes up before the throw and the failed text is not recorded. When the same step
    // is tried again it is the 13th call, no longer the 12th, and goes through.
    if (++printed == fail_at) throw nv::platform::PrintFault(482);
    RecordingReportPrinter::draw_text(x, y, t);
  }
};

// Gives the first text that matches in full, or null; the pointer is good only until more is
// printed on that printer.
const nv::platform::RecordingReportPrinter::Text* find(const nv::platform::RecordingReportPrinter& p,
                                                       const std::string& t) {
  for (const auto& x : p.texts)
    if (x.text == t) return &x;
  return nullptr;
}

TEST_F(CalcGasPropTest, ReportPrintsTheCompositionRightAlignedAndTheReference) {
  open(1);
  natural_gas("GPA 2172");
  w->DAT[9]->setText("12.5");  // hexane: the total need not be 100
  nv::platform::RecordingReportPrinter p;
  w->Print_Data(p);
  ASSERT_EQ(p.sheets(), 1);
  EXPECT_EQ(p.texts[0].text, " - Gas Properties Calculator Results");
  const auto* label = find(p, "Hexane (C6H14): ");
  const auto* value = find(p, "12.5000");
  ASSERT_TRUE(label && value);
  // A label is set in by 0.2, so taking that off gives the left edge of its column.
  const double L = label->x - 0.2;
  // The column is as wide as its longest label with a value of 100.0000, and the values end at
  // that width.
  const double S = p.TextWidth("Normal Pentane (nC5H12): 100.0000");
  // A value's right edge is its left position plus its own width, so values of different length
  // can share an edge; for hexane it is 0.4 past the column's left edge plus that width.
  EXPECT_NEAR(value->x + p.TextWidth("12.5000"), L + 0.4 + S, 1e-6);
  EXPECT_DOUBLE_EQ(value->y, label->y);
  const auto* total = find(p, "112.5000");
  ASSERT_TRUE(total);
  const auto* total_label = find(p, "Total: ");
  ASSERT_TRUE(total_label);
  EXPECT_NEAR(total->x + p.TextWidth("112.5000"), total_label->x + S, 1e-6);
  EXPECT_TRUE(find(p, "Heating Value: " + w->PNL[0]->text().toStdString() + " Btu/cf"));
  ASSERT_TRUE(find(p, "Calculated Gas Properties..."));
  EXPECT_TRUE(find(p, "Calculated Gas Properties...")->bold);
  EXPECT_FALSE(find(p, "Viscosity - None")->bold);
  EXPECT_TRUE(find(p, "Specific Heat Ratio: 1.30"));
  EXPECT_TRUE(find(p, "Heating Value - Gas Processors Association, GPA Standard 2172-86."));
  // No model: the calculation's 14.73 psia and 60 F.
  EXPECT_TRUE(find(p, "All Properties Are Calculated At 14.73 Psi (101.6 KPa) and"));
  EXPECT_TRUE(find(p, "60.0 Degrees Fahrenheit (15.6 Degrees Celsius)"));
  // Components left blank are printed as zero and not skipped.
  EXPECT_FALSE(find(p, "0.0000") == nullptr);
  EXPECT_EQ(p.events.back().name, "EndDoc");

  w->Prp_File_Name = "/m/gas.prp";
  w->LST[2]->setCurrentText("GPSA");
  nv::platform::RecordingReportPrinter p2;
  w->Print_Data(p2);
  // The title ends with the file's name once there is one, and the reference below follows the
  // newly chosen method.
  EXPECT_EQ(p2.texts[0].text, " - Gas Properties Calculator Results - /m/gas.prp");
  EXPECT_TRUE(find(p2, "Heating Value - Gas Processors Suppliers Association, Engineering Data Book, 1987."));
}

TEST_F(CalcGasPropTest, CancelAtPrinterNotReadyLeavesNoPage) {
  open(1);
  natural_gas();
  FailingPrinter p;
  p.fail_at = 12;  // in the composition
  nv::platform::script_answers({NV_ID_CANCEL});
  // Set to 0 first, so that the -1 found later must come from the cancelled print.
  nv::shell::settings_globals().Dialog_Result = 0;
  w->Print_Data(p);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Printer Not Ready...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  ASSERT_FALSE(p.events.empty());
  // Cancelling throws the started document away; an EndDoc among the events would mean that part
  // of a report was sent.
  EXPECT_EQ(p.events.back().name, "KillDoc");
  for (const auto& e : p.events) EXPECT_NE(e.name, "EndDoc");
  // Retry goes on from the failed step.
  FailingPrinter r;
  r.fail_at = 12;
  nv::platform::script_answers({NV_ID_RETRY});
  w->Print_Data(r);
  EXPECT_EQ(r.events.back().name, "EndDoc");
  // The gravity line comes after the composition where the fault was, so finding it shows that the
  // rest of the report was printed too.
  EXPECT_TRUE(find(r, "Specific Gravity: 0.623"));
}

}  // namespace
}  // namespace nv::analysis::test
