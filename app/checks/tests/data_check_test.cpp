// The data check: its settings file, the run and its report, the
// refusals, a cancel, and the pipe step's findings on a hand-built model.
// Every report line is read back by the report viewer's own rules (the
// lead word, "Record " up to ", "), so a line the viewer cannot place fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "base/menu_seams.h"
#include "checks/SetDataCheck.h"
#include "data/attributes/att_types.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"
#include "platform/tests/file_size_limit.h"
#include "proptables/property_tables.h"

namespace nv::checks::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t e = text.find("\r\n", at);
    if (e == std::string::npos) break;
    out.push_back(text.substr(at, e - at));
    at = e + 2;
  }
  return out;
}

// The record a viewer click on a finding line goes to, by the viewer's rules.
int32_t clicked_record(const std::string& line) {
  std::string lead = line.substr(0, 5);
  for (char& c : lead) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (lead != "PIPE:" && lead != "CUSTO") return -1;
  const std::size_t r = line.find("Record ");
  if (r == std::string::npos) return 0;
  const std::size_t comma = line.find(", ", r);
  return std::atoi(line.substr(r + 7, comma - r - 7).c_str());
}

class DataCheck : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  // Pipes 1 to n of 100 ft, efficiency 1, a named equation and the size "4"
  // (no pipe table: the diameter is the size's number).
  static void plain_pipes(int32_t n) {
    for (int32_t p = 1; p <= n; ++p) {
      SetPdtVal(p, 4, "", 0);
      SetPdtVal(p, 5, "", 4);
      SetPdtVal(p, 9, "", 100);
      SetPdtVal(p, 11, "", 1);
      SetPdtVal(p, 92, "", 1);
      SetPdtVal(p, 7, "4", 0);
      SetPdtVal(p, 94, "", 1);
      SetPdtVal(p, 96, "", 1);
      SetPdtVal(p, 97, "", 1);
    }
  }
  void SetUp() override {
    EditTest::SetUp();
    reset_data_check_run();
    nv::data::reset_att_state();
    nv::shell::settings_globals().Current_Model = tmp / "m";
    nv::shell::settings_globals().Property_Folder = tmp.dir();
    nv::shell::model_values().Decimals_Table[2] = 2;
    nv::model::header_globals().Elevation_Unit_Factor = 1;
    nv::editor::test::make_model({}, {});
    // A header block to read the base conditions from.
    write_file(tmp / "h.hdr", "tag\r\n14.73\r\nPSIA\r\n60\r\nFahrenheit\r\n");
    HdrIo((tmp / "h.hdr").c_str(), "", 1);
    set_header(0, "14.73");
    set_header(2, "60");
  }
  static void set_header(int16_t item, const std::string& v) { nv::model::set_hdr_text(item, v); }
  std::string report() { return read_file(tmp / "m.dck"); }
  // Runs the check with only the given switches on; answers No to the report offer.
  std::vector<std::string> run(const std::vector<int>& on, const std::vector<int>& options = {},
                               int32_t answer = NV_ID_NO) {
    SetDataCheck d;
    for (int i = 0; i < kSwitches; ++i)
      d.CK[size_t(i)]->setChecked(std::find(on.begin(), on.end(), i) != on.end());
    for (int i : options) d.LST[0]->item(i)->setSelected(true);
    nv::platform::script_answers({answer});
    d.CMD_CHECK_Click();
    return lines(report());
  }
};

TEST_F(DataCheck, TheSpecificationFile) {
  {
    SetDataCheck d;  // no .chk: the defaults
    const std::vector<std::string> want = {"0.01", "9999999", "0.01", "9999999", "0.01", "9999999",
                                           "0.01", "9999999", "0",    "9999999", "0.01", "9999999",
                                           "0",    "15000",   "1",    "30000",   "0",    "9999999"};
    for (int i = 0; i < kLimits; ++i) EXPECT_EQ(d.DAT[size_t(i)]->text().toStdString(), want[size_t(i)]) << i;
    for (auto* c : d.CK) EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(d.LST[0]->selectedItems().empty());
    d.LST[0]->item(2)->setSelected(true);
    // A box that is no number whole is refused at Close, in the one
    // reader's words naming the box by its column's heading and its row,
    // and nothing is written: it was kept as its leading digits, then as 0
    // with no word.
    for (const char* typed : {"abc", "12abc", "5\n7", "+-1", "1,5", "1e400"}) {
      SCOPED_TRACE(typed);
      d.DAT[3]->setText(typed);
      nv::platform::recorded_messages().clear();
      d.CMD_CLOSE_Click();
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                "Invalid Number For The Maximum Length - Enter A Numeric Value...");
      EXPECT_FALSE(std::filesystem::exists(tmp / "m.chk"));
      // The dialog's own unload keeps no such box either.
      d.Save_Data(SetDataCheck::spec_path());
      EXPECT_FALSE(std::filesystem::exists(tmp / "m.chk"));
    }
    d.DAT[2]->setText("");
    d.DAT[3]->setText(" 12 ");
    d.CMD_CLOSE_Click();
  }
  const auto l = lines(read_file(tmp / "m.chk"));
  ASSERT_EQ(l.size(), 32u);
  EXPECT_EQ(l[0], ".01");
  EXPECT_EQ(l[1], "9999999");
  // An empty box is none (0); one number around blanks is that number.
  EXPECT_EQ(l[2], "0");
  EXPECT_EQ(l[3], "12");
  EXPECT_EQ(l[18], " 1 ");
  EXPECT_EQ(l[26], " 0 ");
  EXPECT_EQ(l[28], " 1 ");  // "Graphically Flag Items With Errors"
  {
    SetDataCheck d;
    EXPECT_EQ(d.DAT[0]->text().toStdString(), "0.01");
    EXPECT_EQ(d.DAT[2]->text().toStdString(), "0");
    EXPECT_TRUE(d.LST[0]->item(2)->isSelected());
  }
  // A file of ten lines: the tenth value fills the rest, switches off.
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += std::to_string(i) + "\r\n";
  write_file(tmp / "m.chk", ten);
  SetDataCheck d;
  for (int i = 10; i < kLimits; ++i) EXPECT_EQ(d.DAT[size_t(i)]->text().toStdString(), "10");
  for (auto* c : d.CK) EXPECT_FALSE(c->isChecked());
}

TEST_F(DataCheck, RunsOnAnEmptyModelAndItsRefusals) {
  const auto l = run({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(l, (std::vector<std::string>{"", "Error Report For " + (tmp / "m") + "...", "", "",
                                         "Pipe: Pipe Data File Not Found or Empty", "",
                                         "Node: Node Data File Not Found or Empty", "",
                                         "Connectivity: Pipe Data File Not Found or Empty", "",
                                         "Error: Pipe Or Node Data File Not Found or Empty", "",
                                         "Customer: Customer Data File Not Found or Empty"}));
  EXPECT_EQ(messages(), std::vector<std::string>{"Errors Were Encountered - View Data Check Report?"});
  // Yes opens the report in the report window with its caption.
  int shown = 0;
  // The program's report window binding, given back for the tests after.
  const auto viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
  nv::shell::menu_seams().forms["ViewOtherPict"] = [&](bool modal) { shown += modal ? 100 : 1; };
  run({0}, {}, NV_ID_YES);
  EXPECT_EQ(shown, 1);  // modeless
  EXPECT_EQ(nv::shell::menu_state().Report_View_File, tmp / "m.dck");
  EXPECT_EQ(nv::shell::menu_state().Report_View_Caption, "Data Check Report - " + (tmp / "m") + ".dck...");
  nv::shell::menu_seams().forms["ViewOtherPict"] = viewer;
  messages();
  // Header values: pressure 0 fails, temperature 0 passes, -1 fails.
  set_header(0, "0");
  set_header(2, "0");
  auto h = run({});
  EXPECT_EQ(h[3], "Header: Unusual Base Pressure Value");
  EXPECT_EQ(h.size(), 4u);
  set_header(0, "14.73");
  set_header(2, "-1");
  h = run({});
  EXPECT_EQ(h[3], "Header: Unusual Base Temperature Value");
  // Base conditions the solve refuses, by its own ranges (psi absolute,
  // degrees Rankine): each is named.
  const struct {
    const char *pressure, *temperature, *line;
  } past[] = {{"3e38", "60", "Header: Base Pressure Out Of Range"},
              {"31", "60", "Header: Base Pressure Out Of Range"},
              {"14.73", "3e38", "Header: Base Temperature Out Of Range"},
              {"14.73", "541", "Header: Base Temperature Out Of Range"}};
  for (const auto& c : past) {
    SCOPED_TRACE(std::string(c.pressure) + " " + c.temperature);
    set_header(0, c.pressure);
    set_header(2, c.temperature);
    h = run({});
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[3], c.line);
  }
  set_header(0, "14.73");
  // Nothing found: the message says so.
  set_header(2, "60");
  messages();
  run({});
  EXPECT_EQ(messages(), std::vector<std::string>{"No Errors Were Encountered..."});
  // A report held read-only: refused, the old report kept.
  write_file(tmp / "m.dck", "old");
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  run({0});
  nv::model::file_lock_state().read_only_probe = nullptr;
  EXPECT_EQ(report(), "old");
  EXPECT_EQ(messages(), std::vector<std::string>{"The Temporary Report File " + (tmp / "m") +
                                                 ".dck Is Read-only. The Report Cannot Be Created..."});
  // A private model's report: new, it takes the model's bits; over an old
  // private one, that one's.
  auto bits = [](const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  write_file(tmp / "m.hdr", "tag\r\n");
  ::chmod((tmp / "m.hdr").c_str(), 0600);
  std::remove((tmp / "m.dck").c_str());
  run({0});
  EXPECT_EQ(bits(tmp / "m.dck"), 0600u);
  ::chmod((tmp / "m.hdr").c_str(), 0644);
  ::chmod((tmp / "m.dck").c_str(), 0600);
  run({0});
  EXPECT_EQ(bits(tmp / "m.dck"), 0600u);
  messages();
}

// A report that cannot be written whole (the file system full part way)
// is never offered: the box says so, and an old report of the name stays
// as it was. Made room for, the report is written and offered.
TEST_F(DataCheck, AReportThatCannotBeWrittenWholeIsNeverOffered) {
  write_file(tmp / "m.dck", "old");
  for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(20), rlim_t(100)}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    messages();
    {
      nv::test::FileSizeLimit l(limit);
      run({0, 1, 2, 3, 4, 5, 6, 7}, {}, NV_ID_YES);
    }
    EXPECT_EQ(messages(), std::vector<std::string>{"The File " + (tmp / "m") +
                                                   ".dck Could Not Be Written Whole - Nothing Was Written To It..."});
    EXPECT_EQ(report(), "old");
  }
  const auto l = run({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(messages(), std::vector<std::string>{"Errors Were Encountered - View Data Check Report?"});
  EXPECT_EQ(l.size(), 13u);
}

// Values no solve takes (its ranges): an efficiency of -1 or 3e38, a bore
// of 1e38 in, a roughness of 20 in on a 4 in pipe under the fully
// turbulent law; the check names them as the solve does.
TEST_F(DataCheck, PipeValuesOutsideWhatTheLawsTake) {
  nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}},
                               {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}});
  plain_pipes(5);
  // As a file may hold them: the setters refuse an efficiency below 0.
  GetPdtAddress()[1].Efficiency = -1;
  SetPdtVal(2, 11, "", 3e38);
  SetPdtVal(3, 7, "1e38", 0);
  SetPdtVal(4, 5, "", 10);  // the fully turbulent law: 20 in is past 3.7 bores of 4 in
  SetPdtVal(4, 38, "", 20);
  SetPdtVal(5, 38, "", 20);  // the same under a law without roughness: no finding
  const auto l = run({0}, {2});
  for (const char* f :
       {"Pipe: Record 1, 1 to 2, Efficiency Out Of Range", "Pipe: Record 2, 2 to 3, Efficiency Out Of Range",
        "Pipe: Record 3, 3 to 4, Diameter Out Of Range",
        "Pipe: Record 4, 4 to 5, Roughness Out Of Range For Its Flow Equation"})
    EXPECT_NE(std::find(l.begin(), l.end(), f), l.end()) << f << ::testing::PrintToString(l);
  for (const auto& s : l) EXPECT_EQ(s.rfind("Pipe: Record 5,", 0), std::string::npos) << s;
}

TEST_F(DataCheck, PipeFindings) {
  // Nodes 1-2 and 2-3 a few feet apart; each pipe one case.
  nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}},
                               {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {2, 4}, {1, 3}, {1, 2}, {0, 2}});
  plain_pipes(8);
  SetPdtVal(1, 9, "", 9999999);          // at the maximum: passes
  SetPdtVal(2, 9, "", 10000000);         // above it
  SetPdtVal(3, 9, "", 0);                // zero length, no ratio line
  SetPdtVal(4, 7, "0.005", 0);           // below the minimum diameter
  SetPdtVal(5, 7, "40", 0);              // D^2.5 / (f L)^0.5 = 10119 / 10 > 20
  SetPdtVal(6, 6, "", 1);                // off
  GetPdtAddress()[7].HydraulicType = 6;  // unsupported type, as a file may hold it (no setter takes it)
  SetNdtVal(4, 345, "", 50);             // pipe 3 climbs 50 in a length of 0
  const auto l = run({0}, {2});          // flag items
  std::vector<std::string> findings;
  for (const auto& s : l)
    if (s.rfind("Pipe: Record", 0) == 0) findings.push_back(s);
  const std::string two = "Pipe: Record 2, 2 to 3, ";
  EXPECT_NE(std::find(findings.begin(), findings.end(), two + "Length Appears Long"), findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(), "Pipe: Record 3, 3 to 4, Zero Length"),
            findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(),
                      "Pipe: Record 3, 3 to 4, Elevation Difference Greater Than Length"),
            findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(), "Pipe: Record 4, 1 to 4, Diameter Appears Small"),
            findings.end());
  const double r = std::pow(40.0, 2.5) / std::sqrt(100.0);
  EXPECT_NE(std::find(findings.begin(), findings.end(),
                      "Pipe: Record 5, 2 to 4, Large Diameter/Length Ratio (" +
                          std::to_string(std::llround(r)) + ") Encountered"),
            findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(), "Pipe: Record 6, 1 to 3, Segment Is Turned 'Off'"),
            findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(),
                      "Pipe: Record 7, 1 to 2, Unsupported Pipe Type Encountered"),
            findings.end());
  EXPECT_NE(std::find(findings.begin(), findings.end(), "Pipe: Record 8,  to 2,  Bad From Node Record"),
            findings.end());
  for (const auto& s : findings) {
    const int32_t rec = clicked_record(s);
    EXPECT_GE(rec, 2) << s;
    EXPECT_LE(rec, 8) << s;
  }
  // Record 1 at its limit has no finding; flags follow the findings.
  for (const auto& s : findings) EXPECT_NE(s.rfind("Pipe: Record 1,", 0), 0u) << s;
  char b[8] = {};
  EXPECT_EQ(GetPdtVal(1, b, 99), 0);
  EXPECT_EQ(GetPdtVal(2, b, 99), 4);
  // The flags of the run are one undo step.
  nv::editor::CMD_Undo();
  EXPECT_EQ(GetPdtVal(2, b, 99), 0);
}

// A regulator, or a compressor under downstream control, holds its outlet
// at its set pressure: an outlet whose pressure the node gives as well is
// given twice, one that neither gives is missing; an outlet of solved
// pressure and given load, as the node check wants it, is sound.
TEST_F(DataCheck, RegulatorAndCompressorOutletsHaveTheirPressureOnce) {
  std::vector<std::pair<double, double>> at;
  for (int k = 0; k < 8; ++k) at.push_back({100.0 * k, 0});
  // Each link from node 1 to its own outlet, nodes 2 to 8.
  struct Link {
    int16_t type, control;
    float set_pressure;
    int16_t outlet_pressure_known;  // 0 given, 1 solved
    const char* finding;
  } links[] = {
      {1, 0, 5, 1, nullptr},
      {1, 0, 0, 1, "Pressure Unknown At Outlet Node Of Regulator"},
      {1, 0, 5, 0, "Pressure Given Twice At Outlet Node Of Regulator"},
      {2, 1, 50, 1, nullptr},
      {2, 1, 50, 0, "Pressure Given Twice At Outlet Node Of Compressor"},
      {2, 1, 0, 1, "Pressure Unknown At Outlet Node Of Compressor"},
      {2, 2, 50, 1, nullptr},  // upstream control holds the inlet
  };
  std::vector<nv::editor::test::Pipe> ends;
  for (int32_t k = 0; k < 7; ++k) ends.push_back({1, k + 2});
  nv::editor::test::make_model(at, ends);
  for (int32_t n = 1; n <= 8; ++n)
    SetNdtVal(n, 303, "", n == 1 ? 0 : 1), SetNdtVal(n, 306, "", n == 1 ? 1 : 0);
  for (int32_t p = 1; p <= 7; ++p) {
    const Link& k = links[p - 1];
    SetPdtVal(p, 4, "", k.type);
    SetPdtVal(p, 5, "", k.control);
    SetPdtVal(p, 7, "R1", 0);
    SetPdtVal(p, 9, "", k.set_pressure);
    SetPdtVal(p, 11, "", 1);
    SetPdtVal(p, 94, "", 1);
    SetNdtVal(p + 1, 303, "", k.outlet_pressure_known);
  }
  const auto l = run({0});
  for (int32_t p = 1; p <= 7; ++p) {
    const std::string prefix = "Pipe: Record " + std::to_string(p) + ", 1 to " + std::to_string(p + 1) + ", ";
    std::vector<std::string> outlet;
    for (const auto& s : l)
      if (s.rfind(prefix, 0) == 0 && s.find("Pressure") != std::string::npos &&
          s.find("Outlet Node") != std::string::npos)
        outlet.push_back(s.substr(prefix.size()));
    const Link& k = links[p - 1];
    EXPECT_EQ(outlet, k.finding ? std::vector<std::string>{k.finding} : std::vector<std::string>{}) << p;
  }
}

// A set or control pressure is gauge in the link's pressure unit; the
// solve adds the outlet's atmosphere. Below 0 gauge, or at or below 0
// absolute, it is a finding; 0 is the finding of a pressure not set; past
// what the laws take (100,000 psi) too.
TEST_F(DataCheck, SetPressuresBelowNothingAreFindings) {
  struct Case {
    int16_t type;
    float set_pressure, unit_factor;  // the link's unit to psi
    double outlet_patm;               // psia
    const char* finding;
  } cases[] = {
      {1, 5, 1, 14.7, nullptr},
      {1, -2, 1, 14.7, "Invalid Regulator Set Pressure Value"},
      {1, -0.01f, 1, 14.7, "Invalid Regulator Set Pressure Value"},
      // -7 in. w.c. on a 14.7 psia outlet is still above vacuum, but gauge below 0.
      {1, -7, 1.0f / 27.68f, 14.7, "Invalid Regulator Set Pressure Value"},
      {1, 7, 1.0f / 27.68f, 14.7, nullptr},
      // 0.2 psig on an outlet whose atmosphere reads -0.5 psia: -0.3 psia.
      {1, 0.2f, 1, -0.5, "Invalid Regulator Set Pressure Value"},
      {1, 0, 1, 14.7, "Regulator Set Pressure Not Set"},
      {2, 50, 1, 14.7, nullptr},
      {2, -50, 1, 14.7, "Invalid Compressor Control Pressure Value"},
      // Past what the laws take, as a node's pressure: the solve refuses it.
      {1, 1e6f, 1, 14.7, "Regulator Set Pressure Out Of Range"},
      {1, 3e38f, 1, 14.7, "Regulator Set Pressure Out Of Range"},
      {1, 99980, 1, 14.7, nullptr},
      {2, 1e6f, 1, 14.7, "Compressor Control Pressure Out Of Range"},
  };
  const int32_t n = int32_t(std::size(cases));
  std::vector<std::pair<double, double>> at;
  for (int32_t k = 0; k <= n; ++k) at.push_back({100.0 * k, 0});
  std::vector<nv::editor::test::Pipe> ends;
  for (int32_t k = 0; k < n; ++k) ends.push_back({1, k + 2});
  nv::editor::test::make_model(at, ends);
  nv::shell::model_values().Pressure_Unit_Factor = 1;
  for (int32_t p = 1; p <= n; ++p) {
    const Case& c = cases[p - 1];
    SetPdtVal(p, 4, "", c.type);
    SetPdtVal(p, 5, "", 2);  // compressors under upstream control hold no outlet
    SetPdtVal(p, 7, "R1", 0);
    SetPdtVal(p, 11, "", 1);
    SetPdtVal(p, 94, "", c.unit_factor);
    // As a file may hold it: the setter refuses one past what the laws take.
    GetPdtAddress()[p].Length = c.set_pressure;
    SetNdtVal(p + 1, 316, "", c.outlet_patm);
  }
  const auto l = run({0});
  for (int32_t p = 1; p <= n; ++p) {
    const std::string prefix = "Pipe: Record " + std::to_string(p) + ", 1 to " + std::to_string(p + 1) + ", ";
    std::vector<std::string> got;
    for (const auto& s : l)
      if (s.rfind(prefix, 0) == 0 &&
          (s.find("Set Pressure") != std::string::npos || s.find("Control Pressure") != std::string::npos))
        got.push_back(s.substr(prefix.size()));
    const Case& c = cases[p - 1];
    EXPECT_EQ(got, c.finding ? std::vector<std::string>{c.finding} : std::vector<std::string>{}) << p;
  }
}

TEST_F(DataCheck, LinkIdsFacilitiesAndACancel) {
  std::vector<nv::editor::test::Pipe> pipes;
  std::vector<std::pair<double, double>> nodes;
  for (int i = 0; i <= 40; ++i) nodes.push_back({i * 10.0, 0});
  for (int i = 1; i <= 40; ++i) pipes.push_back({i, i + 1});
  nv::editor::test::make_model(nodes, pipes);
  for (int32_t p = 1; p <= 40; ++p) {
    SetPdtVal(p, 5, "", 4), SetPdtVal(p, 9, "", 10), SetPdtVal(p, 11, "", 1), SetPdtVal(p, 92, "", 1);
    SetPdtVal(p, 7, "1", 0), SetPdtVal(p, 94, "", 1), SetPdtVal(p, 96, "", 1), SetPdtVal(p, 97, "", 1);
    SetPdtVal(p, 43, ("L" + std::to_string(p)).c_str(), 0);
  }
  SetPdtVal(7, 43, "L3", 0);
  SetPdtVal(9, 43, "", 0);
  nv::data::att_state().kinds[1].settings.File_Type = 6;  // a linked table: IDs are checked
  auto l = run({0});
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "Pipe: Record 7, 7 to 8, Has Duplicate Link ID Number With Pipe Record 3"),
            l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "Pipe: Record 9, 9 to 10, Has Empty Link ID Number"), l.end());
  // Flags set before: a cancel pressed at record 25 acts at record 30.
  nv::data::att_state().kinds[1].settings.File_Type = 0;
  for (int32_t p = 1; p <= 40; ++p) FlagPipe(p, 4);
  // The cancel arrives at the pump after record 30's progress shows.
  static SetDataCheck* dialog = nullptr;
  NvPlatformHooks h{};
  h.process_events = [] {
    if (dialog && dialog->WORKING->text() == " Checking Pipe 30...")
      nv::shell::settings_globals().Dialog_Result = -1;
  };
  nv::platform::set_hooks(&h);
  {
    SetDataCheck d;
    dialog = &d;
    d.CK[0]->setChecked(true);
    for (int i = 1; i < kSwitches; ++i) d.CK[size_t(i)]->setChecked(i == 2);
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_CHECK_Click();
    EXPECT_EQ(d.WORKING->text().toStdString(), " Data Check Canceled...");
    EXPECT_EQ(d.CMD_CLOSE->text().toStdString(), "&Close");
    dialog = nullptr;
  }
  nv::platform::reset_hooks();
  l = lines(report());
  char b[8] = {};
  EXPECT_EQ(GetPdtVal(29, b, 99), 0);
  EXPECT_EQ(GetPdtVal(30, b, 99), 4);
  EXPECT_EQ(l.back(), "No Errors Found");  // the records before the cancel had none
  EXPECT_EQ(std::count(l.begin(), l.end(), "Node Data..."), 0);
}

// A facility table whose rows share an ID names each row that a later row
// repeats, by its item number in the facility table window (row 1 is item
// 2); a table of distinct IDs, as a new model's, gives no such line.
TEST_F(DataCheck, RepeatedFacilityIdsNameTheirItems) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  SetPdtVal(1, 5, "", 4), SetPdtVal(1, 9, "", 10), SetPdtVal(1, 11, "", 1), SetPdtVal(1, 7, "1", 0);
  ASSERT_EQ(DefaultFac(), 4);
  auto repeated = [](const std::vector<std::string>& l) {
    std::vector<std::string> out;
    for (const std::string& t : l)
      if (t.rfind("Redundant Internal Index", 0) == 0) out.push_back(t);
    return out;
  };
  EXPECT_TRUE(repeated(run({0})).empty());
  // IDs 0, 30002, 0, 30005: the first row has a later one of its ID.
  SetFacVal(3, 2, "", 0);
  EXPECT_EQ(
      repeated(run({0})),
      std::vector<std::string>{"Redundant Internal Index Values Found In Facility Table - Item Number 2"});
}

}  // namespace
}  // namespace nv::checks::test
