// The default values dialog: the defaults shown and stored, the fallback
// units, the facility questions and the program files of Close; the .dfs
// files written and read in every layout with their refusals; and the
// applies on a small model, journalled as one step and undone.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/defaults/SetDefaults.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editwin/editor_state.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"

namespace nv::analysis::test {
namespace {

// What a refusal names each value box by: the default it holds.
std::string box_name(size_t box) {
  static const char* const names[] = {"",
                                      "",
                                      "Viscosity",
                                      "Heating Value",
                                      "Specific Gravity",
                                      "Specific Heat Ratio",
                                      "Pipe Efficiency",
                                      "Node Pressure",
                                      "Node Base Load",
                                      "Node Elevation",
                                      "Node Temperature"};
  return names[box];
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void write_all(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
std::string text(QComboBox* c) { return c->currentText().toStdString(); }
std::string text(QLineEdit* e) { return e->text().toStdString(); }
auto& dv() { return nv::model::defaults_state().Item_Default_Values; }
auto& dflags() { return nv::model::defaults_state().Item_Default_Flags; }
auto& units() { return nv::shell::model_values().Unit_Names; }
std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
  nv::platform::recorded_messages().clear();
  return out;
}

class DefaultValuesTest : public SolveTest {
 protected:
  std::unique_ptr<SetDefaults> d;
  void SetUp() override {
    SolveTest::SetUp();
    kept_ = nv::shell::model_values();
    nv::shell::settings_globals().Support_Settings_Folder = settings;
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    FreeFac();
    nv::platform::script_answers({});
    nv::platform::recorded_messages().clear();
  }
  void TearDown() override {
    d.reset();
    nv::shell::model_values() = kept_;
    nv::editor::paint_state().Tab_Settings_Copy[20] = 0;
    SolveTest::TearDown();
  }
  SetDefaults& open() {
    d = std::make_unique<SetDefaults>();
    d->Form_Load();
    return *d;
  }
  void set_units() {
    units() = {"Inches", "Cfh",    "Feet",    "Percent",    "Mcfh", "Feet",  "Kpa",        "",
               "Cfh",    "Metres", "Celsius", "Centipoise", "",     "MJ/m3", "Metres/sec", ""};
  }
  std::remove_reference_t<decltype(nv::shell::model_values())> kept_;
};

TEST_F(DefaultValuesTest, ShowsTheDefaultsAndCloseStoresThem) {
  dv() = {"2 STEEL", "0.0000069", "1000", "95", "60", "-25", "100", "55", "4", "0.6", "1.3"};
  dflags() = {};
  dflags()[0] = 1, dflags()[2] = -1, dflags()[3] = 0, dflags()[4] = 1, dflags()[5] = 1, dflags()[10] = 3;
  set_units();
  units()[5] = "FT";  // as the program ships it: not a name of the list
  SetDefaults& w = open();
  EXPECT_EQ(w.windowTitle().toStdString(), "Default Data Values...");
  EXPECT_EQ(text(w.LST_XY), "FT");
  EXPECT_EQ(text(w.LST_D), "2 STEEL");
  EXPECT_EQ(w.LST_EQ->currentData().toInt(), 4);
  const std::pair<QLineEdit*, const char*> shown[] = {
      {w.DAT[6], "95"},      {w.DAT[7], "60"},   {w.DAT[8], "-25"}, {w.DAT[9], "100"}, {w.DAT[10], "55"},
      {w.DAT[2], "6.9E-06"}, {w.DAT[3], "1000"}, {w.DAT[4], "0.6"}, {w.DAT[5], "1.3"}};
  for (const auto& [box, want] : shown) EXPECT_EQ(text(box), want) << box->objectName().toStdString();
  EXPECT_TRUE(w.CK[1]->isChecked());
  EXPECT_TRUE(w.CK[2]->isChecked());  // the absolute value of -1
  EXPECT_FALSE(w.CK[3]->isChecked());
  EXPECT_EQ(text(w.LST_P), "KPa");  // matched without regard to case
  EXPECT_EQ(text(w.LST_T), "Celsius");
  EXPECT_EQ(text(w.LST_HV), "MJ/m3");
  EXPECT_EQ(text(w.LST_INC), "3");
  EXPECT_FALSE(w.CK_ELEV->isVisibleTo(&w));    // 3D coordinates are off
  EXPECT_FALSE(w.CMD_APPLY_ALL->isEnabled());  // no model is open
  w.TB->setCurrentIndex(1);
  EXPECT_EQ(w.CMD_APPLY_ONLY->text().toStdString(), "&Apply Hydraulic Data Values Only");

  // The values kept go into every new item: a box that holds no number
  // ("0,95" with "." as the mark) keeps the dialog open and stores nothing.
  w.DAT[6]->setText("0,95");
  w.DAT[7]->setText("abc");
  w.LST_INC->setCurrentIndex(-1);
  w.LST_P->setCurrentIndex(w.LST_P->findText("Psi"));
  w.CK[3]->setChecked(true);
  nv::shell::Drop_Model_Changes();
  w.CMD_CLOSE_Click();
  EXPECT_FALSE(w.unloaded());
  EXPECT_EQ(dv()[3], "95");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Invalid Number For The Default Pipe Efficiency - Enter A Numeric Value..."});
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  w.DAT[6]->setText("90");
  w.DAT[7]->setText("70");
  w.CMD_CLOSE_Click();
  EXPECT_TRUE(w.unloaded());
  EXPECT_EQ(dv()[3], "90");
  EXPECT_EQ(dv()[4], "70");
  EXPECT_EQ(dv()[1], "6.9E-06");
  EXPECT_EQ(dflags()[3], 1);
  EXPECT_EQ(dflags()[2], 1);
  EXPECT_EQ(dflags()[10], 5);  // no increment chosen
  EXPECT_EQ(units()[6], "Psi");
  EXPECT_EQ(units()[7], "");  // not the dialog's
  EXPECT_EQ(units()[5], "FT");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // No model open: Close writes the program's two files at once.
  EXPECT_TRUE(std::filesystem::exists(settings + "dft_cfg.ini"));
  EXPECT_TRUE(std::filesystem::exists(settings + "dft_gcfg.ini"));
  EXPECT_EQ(nv::model::header_globals().Elevation_Unit_Name, "Metres");
  // The temperature unit changed, so the reminder came once.
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Temperature Unit Has Been Changed - Ensure That The Base "
                                     "Temperature Value Is Approriate..."});
}

// Close keeps each box by the one typed-number reader: a text that is no
// number is refused and nothing kept; a box left empty, which Close lets
// pass, leaves its default as it stood, where it was kept as 0 (a default
// viscosity and gravity of 0 for every new node).
TEST_F(DefaultValuesTest, CloseKeepsOnlyWholeNumbersAndAnEmptyBoxLeavesItsDefault) {
  dv() = {"2 STEEL", "0.0000069", "1000", "95", "60", "-25", "100", "55", "4", "0.6", "1.3"};
  set_units();
  const struct {
    const char* typed;
    bool closes;
    const char* kept;  // null: the default as it stood
  } cases[] = {{"+-1", false, nullptr},   {"5\n7", false, nullptr}, {"12abc", false, nullptr},
               {"1e400", false, nullptr}, {"1,5", false, nullptr},  {" 12 ", true, "12"},
               {"", true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto before = dv();
    SetDefaults& w = open();
    w.DAT[10]->setText(c.typed);  // the node temperature, kept in slot 7
    w.CMD_CLOSE_Click();
    EXPECT_EQ(w.unloaded(), c.closes);
    EXPECT_EQ(dv()[7], c.kept ? c.kept : before[7]);
    const auto said = messages();
    if (!c.closes) {
      EXPECT_EQ(said, std::vector<std::string>{
                          "Invalid Number For The Default Node Temperature - Enter A Numeric Value..."});
    }
    d.reset();
  }
  // Every box emptied: each default as it stood.
  const auto before = dv();
  SetDefaults& w = open();
  for (size_t i = 2; i < w.DAT.size(); ++i) w.DAT[i]->clear();
  w.CMD_CLOSE_Click();
  ASSERT_TRUE(w.unloaded());
  EXPECT_EQ(dv(), before);
  messages();
}

TEST_F(DefaultValuesTest, UnsetUnitsShowTheFallbacks) {
  for (const std::string& blank : {std::string(), std::string(10, ' '), std::string(10, '\0')}) {
    units() = {};
    units()[0] = blank;
    SetDefaults& w = open();
    const std::pair<QComboBox*, const char*> want[] = {
        {w.LST_DUS, "Inches"}, {w.LST_CQ, "Cfh"},       {w.LST_L, "Feet"},        {w.LST_E, "Decimal"},
        {w.LST_PQ, "Mcfh"},    {w.LST_P, "Psi"},        {w.LST_MU, "Lbm/Ft-sec"}, {w.LST_NQ, "Mcfh"},
        {w.LST_Z, "Feet"},     {w.LST_T, "Fahrenheit"}, {w.LST_HV, "Btu/cf"},     {w.LST_VEL, "Feet/sec"}};
    for (const auto& [c, u] : want) EXPECT_EQ(text(c), u) << c->objectName().toStdString();
    EXPECT_EQ(w.LST_XY->currentData().toInt(), 0);
    EXPECT_EQ(w.LST_DP->count(), 0);  // offers no units
    w.CMD_CANCEL_Click();
  }
}

TEST_F(DefaultValuesTest, ThePressureDropBoxNamesThePressureUnit) {
  set_units();
  SetDefaults& w = open();
  // The pipes' drops are in the pressure unit: shown, with nothing to choose.
  EXPECT_FALSE(text(w.LST_DP).empty());
  EXPECT_EQ(text(w.LST_DP), text(w.LST_P));
  EXPECT_EQ(w.LST_DP->count(), 0);
  EXPECT_FALSE(w.LST_DP->isEnabled());
  // Another pressure unit chosen: the drop's follows.
  const std::string was = text(w.LST_P);
  w.LST_P->setCurrentIndex(w.LST_P->currentIndex() == 0 ? 1 : 0);
  ASSERT_NE(text(w.LST_P), was);
  EXPECT_EQ(text(w.LST_DP), text(w.LST_P));
  w.CMD_CANCEL_Click();
}

TEST_F(DefaultValuesTest, TheFacilityQuestionsAtClose) {
  FreeFac();
  ASSERT_EQ(ReallocFac(1), 1);
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  SetFacVal(1, 3, "", 1);  // shown; not solved, reported or active
  set_units();
  dflags()[9] = 7;
  SetDefaults& w = open();
  ASSERT_EQ(w.LST_FAC->currentData().toInt(), 7);
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  w.CMD_CLOSE_Click();
  EXPECT_FALSE(w.unloaded());
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "The Selected Default Facility Type Is Not Set For Solution - Continue...",
                            "The Selected Default Facility Type Is Not Set For Reporting - Continue..."}));
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_YES});
  w.CMD_CLOSE_Click();
  EXPECT_TRUE(w.unloaded());
  EXPECT_EQ(dflags()[9], 7);
}

// The 33 lines of a saved set, as the file holds them.
const char* const kSaved =
    "10.1\r\n2 STEEL\r\n-1 \r\n0,95\r\n60\r\n0\r\n100\r\n55\r\n 1 \r\n 0 \r\n 1 \r\n 0 "
    "\r\n6.9E-06\r\n1000\r\n"
    "0.6\r\n1.3\r\n 0 "
    "\r\nFeet\r\nInches\r\nPercent\r\nMetres\r\nMJ/m3\r\nFeet\r\nCfh\r\nKPa\r\nMcfh\r\nCfh\r\n"
    "Celsius\r\nMetres/sec\r\nCentipoise\r\n 0 \r\n3\r\n 0 \r\n";

TEST_F(DefaultValuesTest, ASavedSetIsWrittenAsTheFileHoldsItAndReadsBack) {
  dv() = {"2 STEEL", "0.0000069", "1000", "0.95", "60", "0", "100", "55", "-1", "0.6", "1.3"};
  dflags() = {};
  dflags()[0] = dflags()[3] = 1;
  dflags()[10] = 3;
  set_units();
  units()[5] = "Feet";
  SetDefaults& w = open();
  w.DAT[6]->setText("0,95");  // unapplied edits go to the file as shown
  w.LST_FAC->setCurrentIndex(-1);
  w.Default_Settings_IO(0, settings + "set");
  EXPECT_EQ(read_all(settings + "set.dfs"), kSaved);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Current Default Settings Saved To " + settings + "set.dfs..."});
  w.Default_Settings_IO(0, settings + "UP.DFS");
  EXPECT_TRUE(std::filesystem::exists(settings + "UP.DFS"));
  EXPECT_EQ(messages().size(), 1u);

  // Read back into a dialog showing other values: every control as saved.
  dv() = {"4 PE", "1", "1", "1", "1", "1", "1", "1", "4", "1", "1"};
  dflags() = {};
  units() = {"Centimetre", "Mcfh", "Metres",     "Decimal",    "Cfh", "Feet",   "Psi",      "",
             "Mcfh",       "Feet", "Fahrenheit", "Lbm/Ft-sec", "",    "Btu/cf", "Feet/sec", ""};
  open();
  for (const char* version : {"10.1", "9.2"}) {
    SCOPED_TRACE(version);
    std::string file = kSaved;
    file.replace(0, 4, version);
    write_all(settings + "in.dfs", file);
    d->Default_Settings_IO(1, settings + "in.dfs");
    EXPECT_EQ(messages(), std::vector<std::string>{});
    d->Default_Settings_IO(0, settings + "again.dfs");
    messages();
    EXPECT_EQ(read_all(settings + "again.dfs"), kSaved);
    EXPECT_EQ(d->LST_EQ->currentText().toStdString(), "Facility Table");
  }
  // The same file with CR-only or LF-only line ends reads alike.
  for (const char* end : {"\r", "\n"}) {
    const std::string saved = kSaved;
    std::string file;
    for (size_t at = 0, crlf; (crlf = saved.find("\r\n", at)) != std::string::npos; at = crlf + 2)
      file += saved.substr(at, crlf - at) + end;
    write_all(settings + "in.dfs", file);
    d->Default_Settings_IO(1, settings + "in.dfs");
    EXPECT_EQ(messages(), std::vector<std::string>{}) << int(end[0]);
    d->Default_Settings_IO(0, settings + "again.dfs");
    messages();
    EXPECT_EQ(read_all(settings + "again.dfs"), kSaved) << int(end[0]);
  }
  // A check line no box takes (32768) keeps the box as it stood and is said
  // once, naming the file (it was refused with no word).
  std::string file = kSaved;
  size_t at = 0;
  for (int line = 0; line < 8; ++line) at = file.find("\r\n", at) + 2;
  file.replace(at, file.find("\r\n", at) - at, "32768");
  write_all(settings + "in.dfs", file);
  d->Default_Settings_IO(1, settings + "in.dfs");
  const auto said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "The Settings File " + settings + "in.dfs Holds 1 Value That Cannot Be Read - The Program's "
                     "Defaults Are Kept For Them...");
}

TEST_F(DefaultValuesTest, OlderAndForeignFiles) {
  set_units();
  units()[5] = "Feet";
  units()[1] = "Mcfh";
  SetDefaults& w = open();
  // The older layout: its 26th line is used nowhere; coordinates and
  // customer load keep what they showed; the increment is 5.
  write_all(
      settings + "old.dfs",
      "8.1\r\n6 PE\r\n 4 \r\n90\r\n30\r\n5\r\n0\r\n60\r\n 0 \r\n 1 \r\n 0 \r\n 1 "
      "\r\n0.000007\r\n1050\r\n0.58\r\n"
      "1.31\r\n 1 \r\nInches\r\nDecimal\r\nFeet\r\nBtu/cf\r\nMiles\r\nMcfh\r\nPsi\r\nCfh\r\nanything\r\n"
      "Fahrenheit\r\nFeet/sec\r\nLbm/Ft-sec\r\n");
  w.Default_Settings_IO(1, settings + "old.dfs");
  EXPECT_EQ(text(w.LST_D), "6 PE");
  EXPECT_EQ(text(w.DAT[6]), "90");
  EXPECT_EQ(text(w.DAT[4]), "0.58");
  EXPECT_TRUE(w.CK[0]->isChecked());
  EXPECT_EQ(text(w.LST_L), "Miles");
  EXPECT_EQ(text(w.LST_PQ), "Cfh");
  EXPECT_EQ(text(w.LST_MU), "Lbm/Ft-sec");
  EXPECT_EQ(text(w.LST_INC), "5");
  EXPECT_EQ(text(w.LST_XY), "Feet");
  EXPECT_EQ(text(w.LST_CQ), "Mcfh");
  EXPECT_TRUE(messages().empty());

  const std::string newer =
      "The Default Data File Is From A Newer Norvanta Version - Update Your Software Then Retry...";
  const struct {
    const char* first;
    std::vector<std::string> said;
  } cases[] = {{"10.2", {newer, "Incorrect File Type..."}}, {"7.0", {"Incorrect File Type..."}},
               {"10.10", {"Incorrect File Type..."}},       {"nv80_dfs", {"Incorrect File Type..."}},
               {"garbage", {"Incorrect File Type..."}},     {"", {"Incorrect File Type..."}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    write_all(settings + "x.dfs", std::string(c.first) + "\r\n7 PE\r\n");
    w.Default_Settings_IO(1, settings + "x.dfs");
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(text(w.LST_D), "6 PE");
  }
  w.Default_Settings_IO(1, settings + "none.dfs");
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Default Settings File " + settings + "none.dfs Not Found..."});
  // A cut 10.1 file and refused check lines leave the rest as it was.
  write_all(settings + "cut.dfs", "10.1\r\n8 PE\r\n 4 \r\n91\r\n30\r\n5\r\n0\r\n60\r\n 7 \r\n");
  w.CK[1]->setChecked(true);
  w.Default_Settings_IO(1, settings + "cut.dfs");
  EXPECT_EQ(text(w.LST_D), "8 PE");
  EXPECT_EQ(text(w.DAT[6]), "91");
  EXPECT_TRUE(w.CK[1]->isChecked());  // 7 is no check state
  EXPECT_EQ(text(w.DAT[4]), "0.58");
}

// A small model for the applies: a source, two nodes in kPa, a regulator,
// an inactive pipe, and customers on pipes of positive and negative flow.
class DefaultAppliesTest : public DefaultValuesTest {
 protected:
  void SetUp() override {
    DefaultValuesTest::SetUp();
    make_network("apply",
                 {{"S", 60, 0, true}, {"A", 0, 100, false}, {"B", 0, 50, false}, {"C", 0, 10, false}},
                 {{1, 2, 1000}, {2, 3, 500}, {3, 4, 300}});
    load_tables();
    // The base pressure's name of the defaults' "Psi": no question asked.
    nv::model::set_hdr_text(1, "Psia");
    for (int32_t n = 3; n <= 4; ++n) {
      SetNdtVal(n, 304, "KPA", 0);
      SetNdtVal(n, 362, "", 0.1450377);
      SetNdtVal(n, 320, "", 900 + n);
    }
    SetNdtVal(1, 320, "", 1000);
    SetNdtVal(2, 320, "", 1002);
    SetPdtVal(2, 4, "", 1);  // a regulator
    SetPdtVal(3, 12, "", -20);
    SetPdtVal(2, 12, "", 30);
    GetPXYAddress()[1].Active = 1;
    GetPXYAddress()[2].Active = 1;
    GetPXYAddress()[3].Active = 0;
    SetPdtVal(1, 5, "", -3);  // follows its facility type
    ReallocCdt(3);
    ReallocCXY(3);
    for (int32_t pipe : {2, 3, 0}) {
      const int32_t c = GetNextCdtCnt();
      SetCdtVal(c, 401, "", GetNextCid());
      SetCdtVal(c, 433, "", pipe);
      SetCdtVal(c, 444, "", 1);
    }
    set_units();
    units()[6] = "Psi";
    units()[1] = "Btu/hr";
    units()[13] = "Btu/cf";
    dv() = {"4 PE", "0.0000069", "1000", "0.9", "45", "12", "20", "50", "2", "0.62", "1.28"};
    dflags() = {};
  }
  double n(int32_t i, int32_t code) {
    char b[300] = {0};
    return GetNdtVal(i, b, code);
  }
  double p(int32_t i, int32_t code) {
    char b[300] = {0};
    return GetPdtVal(i, b, code);
  }
  std::string pt(int32_t i, int32_t code) {
    char b[300] = {0};
    GetPdtVal(i, b, code);
    return nv::shell::Buffer_To_Text(b);
  }
  double c(int32_t i, int32_t code) {
    char b[300] = {0};
    return GetCdtVal(i, b, code);
  }
};

TEST_F(DefaultAppliesTest, ApplyAllWritesEveryItemAsOneUndoStep) {
  SetDefaults& w = open();
  ASSERT_TRUE(w.CMD_APPLY_ALL->isEnabled());
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ALL_Click();
  for (int32_t i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(n(i, 302), 45);
    EXPECT_FLOAT_EQ(n(i, 305), 12);
    EXPECT_FLOAT_EQ(n(i, 345), 20);
    EXPECT_FLOAT_EQ(n(i, 314), 50);
    EXPECT_FLOAT_EQ(n(i, 362), 1);  // psi
    EXPECT_FLOAT_EQ(n(i, 320), 1000);
    EXPECT_FLOAT_EQ(n(i, 318), 0.62f);
    EXPECT_FLOAT_EQ(n(i, 317), 6.9e-6f);
    EXPECT_EQ(n(i, 332), 1);
  }
  // Active pipes take the hydraulic values; the one following its facility
  // type keeps following it; the inactive one only gets the units.
  EXPECT_EQ(pt(1, 7), "4 PE");
  EXPECT_EQ(p(1, 5), -2);
  EXPECT_EQ(p(2, 5), 2);
  EXPECT_FLOAT_EQ(p(1, 11), 0.9f);
  EXPECT_EQ(pt(3, 7), kPipeCode);
  // A regulator's length unit is the pressure unit; each in its records'
  // spelling.
  EXPECT_EQ(pt(2, 10), "PSIG");
  EXPECT_EQ(pt(3, 10), "FT");
  EXPECT_EQ(pt(3, 13), "MCFH");
  EXPECT_FLOAT_EQ(p(3, 97), 1000);
  // Customers in Btu an hour: a cubic foot an hour is the heating value of
  // the supplying node's gas, as it stood before the gas apply.
  EXPECT_NEAR(c(1, 444), 1.0 / 1002, 1e-9);  // pipe 2 flows from node 2
  EXPECT_NEAR(c(2, 444), 1.0 / 904, 1e-9);   // pipe 3 flows back, from node 4
  EXPECT_NEAR(c(3, 444), 1.0 / 1000, 1e-9);  // on no main: the dialog's gas
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "All Existing Data Values Will Be Changed By This Operation - Continue...",
                "The Temperature Unit Has Been Changed - Ensure That The Base Temperature Value Is "
                "Approriate...",
                "Default Data Values Set For Pipes & Nodes..."}));
  const nv::editor::UndoStep* step = nv::editor::current_undo_step();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  EXPECT_GT(step->Node_Entries, 0);
  EXPECT_GT(step->Cust_Entries, 0);
  nv::editor::CMD_Undo();
  EXPECT_FLOAT_EQ(n(3, 302), 0);
  EXPECT_FLOAT_EQ(n(3, 362), 0.1450377f);
  EXPECT_EQ(pt(1, 7), kPipeCode);
  EXPECT_EQ(p(1, 5), -3);
}

// Every box whose value goes into a record takes its field's range, in the
// unit the dialog names beside it, before anything is asked or written: an
// elevation of 1e30 ft has no atmosphere under the model's method, 1e300 is
// past any single (once stored as 0 under the success box), an efficiency
// of -5 passes no gas, a temperature of 1e30 F is no gas either. Close
// keeps no such default for new items.
// The hydraulic page marks the nodes changed and not the pipes; the gas
// page marks none; the units page marks both.
TEST_F(DefaultAppliesTest, EachPageSetsTheDataChangedMarksAsItShould) {
  SetDefaults& w = open();
  struct Case {
    int page;
    double node_mark, pipe_mark;
  } const cases[] = {{1, 1, 0}, {2, 0, 0}, {0, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.page);
    for (int32_t i = 1; i <= 4; ++i) SetNdtVal(i, 332, "", 0);
    for (int32_t i = 1; i <= 3; ++i) SetPdtVal(i, 32, "", 0);
    w.TB->setCurrentIndex(k.page);
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
    w.CMD_APPLY_ONLY_Click();
    messages();
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(n(i, 332), k.node_mark) << i;
    for (int32_t i = 1; i <= 2; ++i) EXPECT_EQ(p(i, 32), k.pipe_mark) << i;
  }
}

TEST_F(DefaultAppliesTest, ValuesPastTheirFieldsRangeAreRefusedAndNothingIsWritten) {
  auto& method = nv::model::header_globals().Patm_Method;
  const int16_t kept = method;
  method = 1;  // 14.55 (56267 - z) / (z + 55545) psia: none from 56,267 ft
  const struct {
    size_t box;
    const char* typed;
    const char* what;
    int32_t code;  // the field it would go into
  } cases[] = {{9, "1e30", "Elevation", 345},    {9, "1e300", "Elevation", 345},
               {9, "60000", "Elevation", 345},   {6, "-5", "Efficiency", 11},
               {6, "0", "Efficiency", 11},       {10, "1e30", "Temperature", 314},
               {10, "-500", "Temperature", 314}, {7, "1e300", "Pressure", 302},
               {8, "1e300", "Load", 305},        {4, "0", "Specific Gravity", 318},
               {2, "-1", "Viscosity", 317},      {5, "1e300", "Specific Heat Ratio", 319}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(c.box));
    SetDefaults& w = open();
    w.DAT[c.box]->setText(c.typed);
    const bool node_field = c.code > 300;
    const double before = node_field ? n(2, c.code) : p(1, c.code);
    const auto cursor = nv::editor::undo_state().Undo_Cursor;
    nv::platform::script_answers({NV_ID_YES});
    w.CMD_APPLY_ALL_Click();
    EXPECT_EQ(messages(),
              std::vector<std::string>{std::string(c.what) + " Out Of Range (" + c.typed +
                                       ") - The Default " + box_name(c.box) + " Is Kept As It Was..."});
    EXPECT_EQ(node_field ? n(2, c.code) : p(1, c.code), before);
    EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, cursor);
    // Nor is it kept for new items.
    const auto kept_values = dv();
    w.CMD_CLOSE_Click();
    EXPECT_FALSE(w.unloaded());
    EXPECT_EQ(dv(), kept_values);
    messages();
    d.reset();
  }
  // Within range: taken, in the dialog's units (metres, Celsius).
  SetDefaults& w = open();
  w.LST_Z->setCurrentIndex(w.LST_Z->findText("Metres"));
  w.DAT[9]->setText("3000");
  w.DAT[10]->setText("15");
  w.DAT[6]->setText("95");
  w.LST_E->setCurrentIndex(w.LST_E->findText("Percent"));
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ALL_Click();
  EXPECT_FLOAT_EQ(n(2, 345), 3000);
  EXPECT_FLOAT_EQ(n(2, 314), 15);
  EXPECT_FLOAT_EQ(p(1, 11), 95);
  EXPECT_EQ(messages().back(), "Default Data Values Set For Pipes & Nodes...");
  // A refused box is brought to the user on its page, its text selected: a
  // picture for a person to look at.
  SetDefaults& r = open();
  r.DAT[9]->setText("1e30");
  r.show();
  r.CMD_APPLY_ALL_Click();
  QApplication::processEvents();
  EXPECT_EQ(r.TB->currentIndex(), 1);
  EXPECT_EQ(r.DAT[9]->selectedText(), "1e30");
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/SetDefaults";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(r.grab().toImage().save(QString::fromStdString(out + "/refused_elevation.png")));
  messages();
  method = kept;
}

// Every box an apply writes into every item, given an empty text, one
// that is no number, -1 and 1e30: refused before the question where the
// store's range for its field (or, for a gravity, a gas's sign) refuses
// it, the box brought forward and named, nothing written and no success
// said; taken and written where the field holds it. An emptied load box set
// every node's base load to 0 under "Default Data Values Set For All Model
// Features..."; a gravity of -1 marked every node's gas unknown, and a
// viscosity of 1e30 went into every node.
TEST_F(DefaultAppliesTest, EveryBoxIsCheckedBeforeTheQuestionAndAnEmptyOneIsRefused) {
  const struct {
    size_t box;
    int page;  // the page that applies it alone
    const char* what;
    int32_t code;       // a node field (above 300) or a pipe field it goes into
    bool minus_one_ok;  // -1 is a value of the field (a gauge pressure, a source's load, ...)
  } boxes[] = {{2, 2, "Viscosity", 317, false},
               {3, 2, "Heating Value", 320, false},
               {4, 2, "Specific Gravity", 318, false},
               {5, 2, "Specific Heat Ratio", 319, false},
               {6, 1, "Efficiency", 11, false},
               {7, 1, "Pressure", 302, true},
               {8, 1, "Load", 305, true},
               {9, 1, "Elevation", 345, true},
               {10, 1, "Temperature", 314, true}};
  for (const auto& b : boxes)
    for (const char* typed : {"", "abc", "-1", "1e30"})
      for (bool all : {true, false}) {
        SCOPED_TRACE(std::to_string(b.box) + " \"" + typed + "\"" + (all ? " all" : " page"));
        SetDefaults& w = open();
        w.TB->setCurrentIndex(b.page);
        w.DAT[b.box]->setText(typed);
        const double before = b.code > 300 ? n(2, b.code) : p(1, b.code);
        const auto cursor = nv::editor::undo_state().Undo_Cursor;
        nv::platform::script_answers({NV_ID_YES});
        all ? w.CMD_APPLY_ALL_Click() : w.CMD_APPLY_ONLY_Click();
        const bool taken = std::string(typed) == "-1" && b.minus_one_ok;
        const double now = b.code > 300 ? n(2, b.code) : p(1, b.code);
        if (taken) {
          EXPECT_FLOAT_EQ(now, -1);
          EXPECT_EQ(messages().back(), all ? "Default Data Values Set For Pipes & Nodes..."
                                           : "Default Data Values Set For All Model Features...");
        } else {
          // An emptied box is named as a box holding no number is.
          const std::string said =
              *typed == 0 || std::string(typed) == "abc"
                  ? "Invalid Number For The Default " + box_name(b.box) + " - Enter A Numeric Value..."
                  : std::string(b.what) + " Out Of Range (" + typed + ") - The Default " + box_name(b.box) +
                        " Is Kept As It Was...";
          EXPECT_EQ(messages(), std::vector<std::string>{said});
          EXPECT_EQ(now, before);
          EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, cursor);
          EXPECT_EQ(w.TB->currentIndex(), b.page);
        }
        nv::platform::script_answers({});
        d.reset();
      }
  // The box that says a gas's properties are unknown marks them so.
  {
    SetDefaults& w = open();
    w.TB->setCurrentIndex(2);
    w.DAT[4]->setText("0.6");
    w.CK[0]->setChecked(true);
    nv::platform::script_answers({NV_ID_YES});
    w.CMD_APPLY_ONLY_Click();
    EXPECT_FLOAT_EQ(n(2, 318), -0.6f);
    messages();
    d.reset();
  }
  // Another page's box does not hold up a page applied alone.
  SetDefaults& w = open();
  w.DAT[8]->setText("");
  w.TB->setCurrentIndex(2);
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ONLY_Click();
  EXPECT_EQ(messages().back(), "Default Data Values Set For All Model Features...");
}

// A load in Btu an hour that the box holds (1e12 Btu/hr over the dialog's
// 1000 Btu/cf is 1e9 cfh) but two nodes' own gas makes past 10^10 cfh: the
// store refuses it node by node, said once with the count, and the apply
// says no success.
TEST_F(DefaultAppliesTest, ValuesTheStoreRefusesOnTheWayAreSaidOnceWithTheirCount) {
  for (int32_t i : {3, 4}) SetNdtVal(i, 320, "", 0.001);
  SetDefaults& w = open();
  w.LST_NQ->setCurrentIndex(w.LST_NQ->findText("Btu/hr"));
  ASSERT_EQ(text(w.LST_NQ), "Btu/hr");
  w.TB->setCurrentIndex(1);
  w.DAT[8]->setText("1e12");
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ONLY_Click();
  const std::vector<std::string> m = messages();
  ASSERT_EQ(m.size(), 2u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[0], "All Existing Data Values Will Be Changed By This Operation - Continue...");
  EXPECT_EQ(m[1].rfind("Load Out Of Range (", 0), 0u) << m[1];
  EXPECT_NE(m[1].find(") - 2 Nodes Keep Their Load..."), std::string::npos) << m[1];
  EXPECT_FLOAT_EQ(n(2, 305) * n(2, 363), float(1e12 / 1002));
}

// The base pressure is absolute: Apply All offers the absolute form of a
// gauge default unit, and asks nothing when the base already bears it.
TEST_F(DefaultAppliesTest, TheBasePressureUnitIsOfferedAbsolute) {
  struct Case {
    const char* base;
    bool asked;
  } cases[] = {{"PSIA", false}, {"IN-WC", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    units()[6] = "PSIG";
    nv::model::set_hdr_text(1, c.base);
    SetDefaults& w = open();
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
    w.CMD_APPLY_ALL_Click();
    std::vector<std::string> base;
    for (const std::string& m : messages())
      if (m.find("Base Pressure Unit") != std::string::npos) base.push_back(m);
    if (c.asked)
      EXPECT_EQ(base, (std::vector<std::string>{
                          "The Base Pressure Unit Is Currently Set To 'IN-WC' - Change It To 'PSIA'...",
                          "The Base Pressure Unit Has Been Changed - Ensure That The Current Value Is "
                          "Appropriate..."}));
    else
      EXPECT_TRUE(base.empty()) << base.front();
    EXPECT_EQ(nv::model::Get_Hdr_Text(1), "PSIA");
    EXPECT_EQ(nv::model::Get_Hdr_Text(19), "PSIG");
  }
}

// The base pressure's unit is the atmospheres' too: Yes to the question
// converts every stored atmosphere, so each reads the same psi, the
// program's and the store's (a link's average less its gauge average),
// and an undo of the units keeps them so; No keeps the unit and the values.
TEST_F(DefaultAppliesTest, TheBasePressureUnitCarriesTheAtmospheres) {
  for (int32_t i = 1; i <= 4; ++i) SetNdtVal(i, 316, "", 14.73);
  for (const int answer : {NV_ID_NO, NV_ID_YES}) {
    SCOPED_TRACE(answer == NV_ID_YES ? "Yes" : "No");
    units()[6] = "KPa";
    SetDefaults& w = open();
    nv::platform::script_answers({NV_ID_YES, answer});
    w.CMD_APPLY_ALL_Click();
    EXPECT_EQ(nv::model::Get_Hdr_Text(1), answer == NV_ID_YES ? "KPa" : "Psia");
    EXPECT_EQ(nv::model::Get_Hdr_Text(19), "KPa");
    for (int32_t i = 1; i <= 4; ++i) {
      EXPECT_NEAR(nv::shell::Node_Atmosphere_Psi(i), 14.73, 1e-4) << i;
      EXPECT_NEAR(n(i, 316), answer == NV_ID_YES ? 14.73 / 0.145 : 14.73, 1e-3) << i;
    }
    for (int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(p(i, 40) - p(i, 130), 14.73, 1e-3) << i;
    nv::editor::CMD_Undo();
    for (int32_t i = 1; i <= 4; ++i) EXPECT_NEAR(nv::shell::Node_Atmosphere_Psi(i), 14.73, 1e-4) << i;
    take_messages();
  }
}

// Apply All gives a pipe with an elbow (the shipped "ELL 2", 5.17 ft at
// 2.067 in.) the size "4 STEEL": its elbow is counted on 4.026 in. at once,
// by the fifth power of the bores under its equation, 5.17 x (4.026 /
// 2.067)^5 = 144.93 ft, not kept at its 2-inch length until a reopen.
TEST_F(DefaultAppliesTest, ApplyAllCountsTheFittingsOnTheSizeItSets) {
  write_pipe_table(settings + "pipes.ppf", {{kPipeCode, kPipeInside}, {"4 STEEL", 4.026}});
  std::filesystem::copy_file(std::filesystem::path(NV_SOURCE_DIR) / "properties" / "fitting.fpf",
                             settings + "fitting.fpf");
  nv::model::set_hdr_text(64, "fitting");
  nv::model::set_hdr_text(122, "1");
  load_tables();
  ReallocFdt(1);
  SetFdtVal(1, 903, "", p(1, 1));
  SetFdtVal(1, 901, "ELL 2", 0);
  SetFdtVal(1, 902, "", 1);
  SetPdtVal(1, 18, "", 1);
  SetPdtVal(1, 5, "", 4);
  nv::tables::Recalc_All_Fitting_EqL();
  ASSERT_NEAR(p(1, 19), 5.17, 1e-3);
  dv()[0] = "4 STEEL";
  SetDefaults& w = open();
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ALL_Click();
  ASSERT_EQ(pt(1, 7), "4 STEEL");
  ASSERT_NEAR(p(1, 93), 4.026, 1e-5);
  const double hand = 5.17 * std::pow(4.026 / 2.067, 5.0);
  ASSERT_NEAR(hand, 144.93, 0.01);
  EXPECT_NEAR(p(1, 19) * p(1, 94), hand, 1e-3 * hand);
}

TEST_F(DefaultAppliesTest, OnePageAppliesRefusalsAndTheProjectBuildersPath) {
  SetDefaults& w = open();
  // The hydraulic page alone: each node gets the values in its own units.
  w.TB->setCurrentIndex(1);
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_ONLY_Click();
  EXPECT_FLOAT_EQ(n(2, 302), 45);
  EXPECT_NEAR(n(3, 302), 45 / 0.1450377, 1e-3);  // kPa
  EXPECT_EQ(messages().back(), "Default Data Values Set For All Model Features...");
  EXPECT_EQ(pt(3, 7), kPipeCode);  // the inactive pipe is left alone
  EXPECT_EQ(pt(1, 7), "4 PE");

  // "Facility Table" refused: nothing changes and nothing is reported.
  w.LST_EQ->setCurrentIndex(w.LST_EQ->findData(-1));
  w.DAT[7]->setText("99");
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  w.CMD_APPLY_ONLY_Click();
  EXPECT_FLOAT_EQ(n(2, 302), 45);
  EXPECT_EQ(messages().size(), 2u);
  w.CMD_CANCEL_Click();

  // The project builder: a named set read, applied and stored unseen; only
  // the confirmation and the warnings are asked.
  // (Its efficiency with "." as the mark: "0,95" is no number here, and a
  // set holding it is refused as the dialog refuses the box.)
  std::string set = kSaved;
  set.replace(set.find("0,95"), 4, "0.95");
  write_all(settings + "proj.dfs", set);
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  Apply_Default_Settings(settings + "proj.dfs");
  EXPECT_FLOAT_EQ(n(2, 302), 60);
  EXPECT_FLOAT_EQ(n(4, 345), 100);
  EXPECT_EQ(dv()[0], "2 STEEL");
  EXPECT_EQ(units()[6], "KPa");
  EXPECT_EQ(nv::shell::startup_globals().Startup_Done, 1);
  // Close gave the model the file's units: the header and the libraries read them back.
  const std::pair<int16_t, const char*> items[] = {{3, "Celsius"}, {4, "Metres"},  {5, "Centipoise"},
                                                   {7, "Percent"}, {9, "MJ/m3"},   {46, "Metres/sec"},
                                                   {6, "Inches"},  {25, "Metres"}, {12, "Cfh"}};
  for (const auto& [item, unit] : items) EXPECT_EQ(nv::model::Get_Hdr_Text(item), unit) << item;
  EXPECT_EQ(nv::model::header_globals().Viscosity_Unit_Name, "Centipoise");
  EXPECT_NEAR(nv::model::header_globals().Elevation_Unit_Factor, 1 / 0.3048, 1e-4);
  for (const std::string& m : messages())
    EXPECT_EQ(m.find("Default Data Values Set"), std::string::npos) << m;
}

}  // namespace
}  // namespace nv::analysis::test
