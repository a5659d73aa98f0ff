// The model comparison: its options file round trip (apart from the
// summary's), a comparison model saved by the store from a copy and then
// changed, the report's lines against those the rules give, matching by ID
// and by location, the error paths, bad comparison files, and slot 0 left
// as it was.
#include "output/reports/compare_model.h"

#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/path_text.h"
#include "base/shell_globals.h"
#include "lists/code_conversions.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/summary_report.h"
#include "output/reports/tests/report_test_support.h"
#include "platform/num_text.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::output::test {
namespace {

double pd(int32_t r, int32_t code) {
  char b[64] = {};
  return GetPdtVal(r, b, code);
}
double nd(int32_t r, int32_t code) {
  char b[64] = {};
  return GetNdtVal(r, b, code);
}
double cd(int32_t r, int32_t code) {
  char b[64] = {};
  return GetCdtVal(r, b, code);
}

class CompareTest : public nv::shell::test::WindowTest {
 protected:
  std::string model, other;
  void SetUp() override {
    WindowTest::SetUp();
    model = models + "town";
    other = models + "copy";
    nv::shell::settings_globals().Current_Model = model;
    FreeModel();
  }
  void TearDown() override {
    if (SetCompareOpts* d = open_compare_dialog()) d->CMD_CANCEL_Click();
    Unload_ViewOtherPict();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FreeModel();
    WindowTest::TearDown();
  }
  // Four nodes on a line, four pipes, two customers on pipe 1.
  void build() {
    ReadNdt("", 1, 10.1f);
    ReadVtx("", 1);
    ReadPdt("", 1, "PSIG", 1);
    ReadCdt("", 1);
    SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
    ReallocNdt(4);
    ReallocNXY(4);
    for (int32_t i = 1; i <= 4; ++i) {
      const int32_t n = GetNextNdtCnt();
      InitNXY(n);
      SetNdtVal(n, 377, "", GetNextNid());
      SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
      SetNdtVal(n, 321, "", 100.0 * (n - 1));
      SetNdtVal(n, 322, "", 0);
      SetNdtVal(n, 309, "CFH", 0);
      SetNdtVal(n, 363, "", 1);
      SetNdtVal(n, 362, "", 1);
    }
    const int32_t ends[][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 4}};
    ReallocPdt(5);
    ReallocPXY(5);
    for (const auto& e : ends) {
      const int32_t p = GetNextPdtCnt();
      InitPXY(p);
      SetPdtVal(p, 1, "", GetNextPid());
      SetPdtVal(p, 81, "", e[0]);
      SetPdtVal(p, 82, "", e[1]);
      SetPdtVal(p, 7, "2 PE", 0);
      SetPdtVal(p, 5, "", 4);
      SetPdtVal(p, 9, "", 100);
      SetPdtVal(p, 94, "", 1);
    }
    ReallocCdt(2);
    ReallocCXY(2);
    for (int32_t i = 1; i <= 2; ++i) {
      const int32_t c = GetNextCdtCnt();
      InitCXY(c);
      SetCdtVal(c, 401, "", GetNextCid());
      SetCdtVal(c, 433, "", 1);
      SetCdtVal(c, 421, "", 2);
      SetCdtVal(c, 404, "", -100);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 426, "", 1);
    }
  }
};

TEST_F(CompareTest, OptionsRoundTripApartFromTheSummary) {
  std::ofstream(summary_options_path()) << " 1 \r\n";
  SetCompareOpts* d = Show_SetCompareOpts();
  ASSERT_EQ(d->LST_OPT->count(), 11);
  EXPECT_EQ(d->LST_OPT->item(10)->text().toStdString(), "Pipe XY Locations");
  EXPECT_EQ(d->LST_OPT->item(10)->data(Qt::UserRole).toInt(), 138);
  for (int r : {1, 5, 10}) d->LST_OPT->item(r)->setCheckState(Qt::Checked);
  d->DAT_FUZZY->setText("2.5");
  d->Compare_Options_IO(0);
  EXPECT_EQ(file_lines(compare_options_path()), (std::vector<std::string>{"2.5", " 345 ", " 301 ", " 138 "}));
  // Cancel writes nothing; the next dialog reads the choices back.
  d->LST_OPT->item(2)->setCheckState(Qt::Checked);
  d->CMD_CANCEL_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  d = Show_SetCompareOpts();
  EXPECT_EQ(d->DAT_FUZZY->text().toStdString(), "2.5");
  for (int r = 0; r < 11; ++r)
    EXPECT_EQ(d->LST_OPT->item(r)->checkState() == Qt::Checked, r == 1 || r == 5 || r == 10) << r;
  // The summary's own file is left alone.
  EXPECT_EQ(file_lines(summary_options_path()), std::vector<std::string>{" 1 "});
  // More numbers than rows: those beyond are not read.
  std::string many = "x\r\n";
  for (int i = 0; i < 11; ++i) many += " 9999 \r\n";
  many += " 307 \r\n";
  std::ofstream(compare_options_path(), std::ios::binary) << many;
  d->CMD_CANCEL_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  d = Show_SetCompareOpts();
  EXPECT_EQ(d->LST_OPT->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(CompareTest, ReportsWhatDiffers) {
  build();
  ASSERT_GE(SavePipe(0, nv::shell::to_native_path(other).c_str()), 0);
  const int32_t id1 = static_cast<int32_t>(nd(1, 377)), id2 = static_cast<int32_t>(nd(2, 377)),
                id4 = static_cast<int32_t>(nd(4, 377));
  const int32_t p[] = {0, static_cast<int32_t>(pd(1, 1)), static_cast<int32_t>(pd(2, 1)),
                       static_cast<int32_t>(pd(3, 1)), static_cast<int32_t>(pd(4, 1))};
  const int32_t c1 = static_cast<int32_t>(cd(1, 401)), c2 = static_cast<int32_t>(cd(2, 401));
  // The current model: the copy, changed.
  SetNdtVal(1, 301, "N1x", 0);
  SetNdtVal(2, 321, "", 100.5);  // within the tolerance
  SetNdtVal(2, 303, "", 1);
  SetNdtVal(3, 321, "", 210);  // beyond it
  SetNdtVal(3, 301, "moved", 0);
  SetNdtVal(4, 305, "", -150);
  SetNdtVal(4, 365, "", -150);
  SetNdtVal(4, 310, "", -20);
  SetPdtVal(1, 7, "4 PE", 0);
  SetPdtVal(1, 18, "", 2);
  SetPdtVal(2, 6, "", 1);
  SetPdtVal(3, 4, "", 3);
  SetPdtVal(3, 7, "VALVE", 0);
  SetPdtVal(4, 5, "", 1);
  SetPdtVal(2, 81, "", 3);  // ends swapped: found by ID, not by location
  SetPdtVal(2, 82, "", 2);
  const int32_t extra = GetNextPdtCnt();
  InitPXY(extra);
  SetPdtVal(extra, 1, "", GetNextPid());
  SetPdtVal(extra, 81, "", 1);
  SetPdtVal(extra, 82, "", 2);
  SetCdtVal(1, 404, "", -150);
  SetCdtVal(2, 426, "", 0);
  const Ndt slot_before = GetNdtAddress()[0];

  CompareOptions o;
  o.checks = {301, 302, 305};
  o.tolerance = 1;
  ASSERT_TRUE(Write_Compare_Report(model, other, o));
  const auto hyd = [](int v) { return nv::lists::List_Code_To_Text("HYD_TYPE", v); };
  const auto s = [](int32_t v) { return std::to_string(v); };
  const std::vector<std::string> head = {
      "Current Model: " + model,     "Comparison Model: " + other,     "", "Node Summary...", "",
      "Current Model Node Count: 4", "Comparison Model Node Count: 4", ""};
  std::vector<std::string> nodes = {
      "Name Mismatch: For Node ID = " + s(id1) + ", Current Value = N1x, Comparison Value = N1",
      // Node 2's pressure is unknown here (its flag 1) and known there
      // (0): shown as the node table shows the flag.
      "Pressure Known Mismatch: For Node ID = " + s(id2) + ", Current Value = No, Comparison Value = Yes",
      "Base Load Mismatch: For Node ID = " + s(id4) + ", Current Value = -150, Comparison Value = 0",
      "External Load Mismatch: For Node ID = " + s(id4) + ", Current Value = -20, Comparison Value = 0",
  };
  const std::vector<std::string> pipes_head = {
      "",
      "Pipe Summary...",
      "",
      "Current Model Pipe Count: 5",
      "Comparison Model Pipe Count: 4",
      "",
      "The Current Model Contains 1 More Pipe Records Than The Comparison Model.",
      ""};
  const std::vector<std::string> pipes = {
      "Size/Type Mismatch: For Pipe ID = " + s(p[1]) + ", Current Value = 4 PE, Comparison Value = 2 PE",
      "Fitting Count Mismatch: For Pipe ID = " + s(p[1]) + ", Current Value = 2, Comparison Value = 0",
      // A link is on at 0.
      "Hydrualic Status Mismatch: For Pipe ID = " + s(p[2]) + ", Current Value = Off, Comparison Value = On",
      "Hydrualic Type Mismatch: For Pipe ID = " + s(p[3]) + ", Current Value = " + hyd(3) +
          ", Comparison Value = " + hyd(0),
      "Equation Mismatch: For Pipe ID = " + s(p[4]) + ", Current Value = " + nv::lists::Flow_Eq_Name(1) +
          ", Comparison Value = " + nv::lists::Flow_Eq_Name(4),
  };
  const std::vector<std::string> customers = {
      "",
      "Customer Summary...",
      "",
      "Current Model Customer Count: 2",
      "Comparison Model Customer Count: 2",
      "",
      "Per Unit Load Mismatch: For Customer ID = " + s(c1) +
          ", Current Value = -150, Comparison Value = -100",
      // A customer's status multiplies its load: 0 is off, as the customer
      // table, the data panel and the exports show it.
      "Load Status Mismatch: For Customer ID = " + s(c2) + ", Current Value = Off, Comparison Value = On",
  };
  auto lines = file_lines(model + ".cmp");
  ASSERT_GE(lines.size(), head.size() + nodes.size());
  // The node lines follow the comparison file's order, which the save chose.
  std::vector<std::string> got_nodes(lines.begin() + head.size(), lines.begin() + head.size() + nodes.size());
  std::sort(got_nodes.begin(), got_nodes.end());
  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(got_nodes, nodes);
  std::vector<std::string> rest(lines.begin() + head.size() + nodes.size(), lines.end());
  std::vector<std::string> want = pipes_head;
  want.insert(want.end(), pipes.begin(), pipes.end());
  want.insert(want.end(), customers.begin(), customers.end());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  EXPECT_EQ(rest, want);
  // Slot 0 is the store's template again.
  EXPECT_EQ(std::memcmp(&slot_before, &GetNdtAddress()[0], sizeof(Ndt)), 0);

  // By location: the pipe with swapped ends is not found; the others are.
  o.checks = {138};
  ASSERT_TRUE(Write_Compare_Report(model, other, o));
  lines = file_lines(model + ".cmp");
  const std::string not_found =
      "Pipe Not Found: Pipe ID = " + s(p[2]) + " From The Comparison Model Not Found In The Current Model.";
  EXPECT_NE(std::find(lines.begin(), lines.end(), not_found), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), pipes[0]), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), nodes[0]), lines.end());  // names not checked
}

TEST_F(CompareTest, ByLocationLineForLine) {
  build();
  // Pipe 4 (N1 to N4) a polyline over y = 50; a fifth pipe, the same ends
  // under y = -50.
  const int32_t fifth = GetNextPdtCnt();
  InitPXY(fifth);
  SetPdtVal(fifth, 1, "", GetNextPid());
  SetPdtVal(fifth, 81, "", 1);
  SetPdtVal(fifth, 82, "", 4);
  SetPdtVal(fifth, 7, "2 PE", 0);
  SetPdtVal(fifth, 5, "", 4);
  ReallocVtx(4);
  const double bends[][3] = {{4, 100, 50}, {4, 200, 50}, {5, 100, -50}, {5, 200, -50}};
  int32_t first[6] = {}, last[6] = {};
  for (const auto& b : bends) {
    const int32_t pipe = static_cast<int32_t>(b[0]);
    const int32_t v = GetNextVtxCnt();
    SetVtxVal(v, 801, pd(pipe, 1));
    SetVtxVal(v, 803, b[1]);
    SetVtxVal(v, 804, b[2]);
    if (first[pipe] == 0) first[pipe] = v;
    last[pipe] = v;
  }
  for (int32_t pipe : {4, 5}) {
    SetPdtVal(pipe, 28, "", 4);
    UpdatePXY(pipe, first[pipe], last[pipe], 0);
  }
  ASSERT_GE(SavePipe(0, nv::shell::to_native_path(other).c_str()), 0);
  const auto s = [](double v) { return std::to_string(static_cast<int32_t>(v)); };
  const std::string id1 = s(nd(1, 377));
  // The current model: node 2 moved within the tolerance of 1, node 3
  // beyond it (so neither of its pipes is found, nor is it), a vertex of
  // pipe 4 moved within and one of pipe 5 beyond.
  SetNdtVal(1, 301, "N1x", 0);
  SetNdtVal(2, 321, "", 100.5);
  SetNdtVal(3, 321, "", 210);
  SetNdtVal(3, 301, "moved", 0);
  SetPdtVal(1, 7, "4 PE", 0);
  SetPdtVal(2, 81, "", 3);
  SetPdtVal(2, 82, "", 2);
  SetPdtVal(4, 5, "", 1);
  SetVtxVal(first[4], 803, 100.5);
  SetVtxVal(last[5], 804, -55);
  SetCdtVal(1, 421, "", 3);
  SetCdtVal(2, 426, "", 0);

  CompareOptions o;
  o.checks = {301, 138};
  o.tolerance = 1;
  ASSERT_TRUE(Write_Compare_Report(model, other, o));
  const auto not_found = [&](int32_t p) {
    return "Pipe Not Found: Pipe ID = " + s(pd(p, 1)) +
           " From The Comparison Model Not Found In The Current Model.";
  };
  const std::vector<std::string> expected = {
      "Current Model: " + model,
      "Comparison Model: " + other,
      "",
      "Node Summary...",
      "",
      "Current Model Node Count: 4",
      "Comparison Model Node Count: 4",
      "",
      "Name Mismatch: For Node ID = " + id1 + ", Current Value = N1x, Comparison Value = N1",
      "",
      "Pipe Summary...",
      "",
      "Current Model Pipe Count: 5",
      "Comparison Model Pipe Count: 5",
      "",
      "Size/Type Mismatch: For Pipe ID = " + s(pd(1, 1)) + ", Current Value = 4 PE, Comparison Value = 2 PE",
      not_found(2),
      not_found(3),
      "Equation Mismatch: For Pipe ID = " + s(pd(4, 1)) + ", Current Value = " + nv::lists::Flow_Eq_Name(1) +
          ", Comparison Value = " + nv::lists::Flow_Eq_Name(4),
      not_found(5),
      "",
      "Customer Summary...",
      "",
      "Current Model Customer Count: 2",
      "Comparison Model Customer Count: 2",
      "",
      "Unit Count Mismatch: For Customer ID = " + s(cd(1, 401)) + ", Current Value = 3, Comparison Value = 2",
      "Load Status Mismatch: For Customer ID = " + s(cd(2, 401)) +
          ", Current Value = Off, Comparison Value = On",
  };
  EXPECT_TRUE(same_lines(file_lines(model + ".cmp"), expected));
}

TEST_F(CompareTest, ErrorPathsAndBadFiles) {
  build();
  // No pipe file: nothing written.
  EXPECT_FALSE(Write_Compare_Report(model, models + "none", {}));
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Error Opening The Compare To Pipe File..."});
  EXPECT_FALSE(std::filesystem::exists(model + ".cmp"));
  // A pipe file without its node file: said so, and no report shown later.
  std::ofstream(models + "half.pdt") << "x";
  EXPECT_FALSE(Write_Compare_Report(model, models + "half", {}));
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Error Opening The Compare To Node File..."});
  // Cut, empty and garbage files read without harm.
  struct Case {
    const char* name;
    std::string ndt, pdt, cdt;
  };
  std::string garbage(5000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) & 0xFF);
  const Case cases[] = {{"empty", "", "", ""},
                        {"cut", std::string(300, '\1'), std::string(100, '\2'), std::string(5, '\3')},
                        {"garbage", garbage, garbage, garbage}};
  for (const Case& c : cases) {
    const std::string base = models + c.name;
    std::ofstream(base + ".ndt", std::ios::binary) << c.ndt;
    std::ofstream(base + ".pdt", std::ios::binary) << c.pdt;
    std::ofstream(base + ".cdt", std::ios::binary) << c.cdt;
    std::ofstream(base + ".vtx", std::ios::binary) << c.ndt;
    CompareOptions o;
    o.checks = {301, 302, 305, 307, 308, 345, 360, 138};
    o.tolerance = 1e6f;
    // Bytes of 1 or garbage hold byte fields past a byte, and worse: the
    // records are named and no report is written.
    if (c.name != std::string("empty")) {
      EXPECT_FALSE(Write_Compare_Report(model, base, o)) << c.name;
      const std::vector<std::string> said = take_messages();
      ASSERT_EQ(said.size(), 1u) << c.name;
      EXPECT_NE(said[0].find("Past Their Field's Range In The Comparison Model - No Report Was Written:\n"),
                std::string::npos)
          << said[0];
      continue;
    }
    EXPECT_TRUE(Write_Compare_Report(model, base, o)) << c.name;
    const auto lines = file_lines(model + ".cmp");
    ASSERT_GE(lines.size(), 8u) << c.name;
    EXPECT_EQ(lines[5], "Current Model Node Count: 4") << c.name;
  }
  // A read-only report is refused.
  std::filesystem::permissions(model + ".cmp", std::filesystem::perms::owner_read);
  EXPECT_FALSE(Write_Compare_Report(model, models + "empty", {}));
  EXPECT_EQ(take_messages().back(),
            "The Temporary Report File " + model + ".cmp Is Read-only. The Report Cannot Be Created...");
  std::filesystem::permissions(model + ".cmp", std::filesystem::perms::owner_all);
}

// A value the store's table refuses, in the comparison model's files (a
// raw write, as a file may hold it) or in the current model: its records
// were read around the table and printed as other numbers (a Status of 256
// as its low byte, "Off" against "On"). Now the report names the records
// and is not written; a comparison model in range still reports.
TEST_F(CompareTest, ARecordPastItsRangeInEitherModelIsNamedAndNoReportIsWritten) {
  struct Case {
    const char* what;
    const char* ext;
    size_t at;  // record 1's field in the file
    std::string bytes;
    const char* named;
  };
  auto bytes_of = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
  const Case cases[] = {
      {"a NaN length", ".pdt", 56, bytes_of(std::nanf("")), "Pipe Record 1: Length Is Not A Number"},
      {"a Status of 256", ".pdt", 16, bytes_of(int16_t(256)), "Pipe Record 1: Status Out Of Range"},
      {"a load of 1e30", ".ndt", 64, bytes_of(1e30f), "Node Record 1: Load - Base Out Of Range"},
  };
  CompareOptions o;
  o.checks = {301, 302, 305};
  o.tolerance = 1;
  // Refused with one box: the count, then the record named.
  auto refused = [&](const std::string& words) {
    EXPECT_FALSE(Write_Compare_Report(model, other, o));
    const std::vector<std::string> said = take_messages();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0].rfind("1 Record Holds A Value Past Its Field's Range" + words, 0), 0u) << said[0];
    EXPECT_FALSE(std::filesystem::exists(model + ".cmp"));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeModel();
    build();
    ASSERT_GE(SavePipe(0, nv::shell::to_native_path(other).c_str()), 0);
    std::filesystem::remove(model + ".cmp");
    std::fstream f(other + c.ext, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(c.at));
    f.write(c.bytes.data(), std::streamsize(c.bytes.size()));
    f.close();
    refused(std::string(" In The Comparison Model - No Report Was Written:\n   ") + c.named);
  }
  // The comparison model in range, the current one past it.
  FreeModel();
  build();
  ASSERT_GE(SavePipe(0, nv::shell::to_native_path(other).c_str()), 0);
  EXPECT_TRUE(Write_Compare_Report(model, other, o));
  take_messages();
  GetPdtAddress()[2].Length = std::nanf("");
  std::filesystem::remove(model + ".cmp");
  refused(" In The Current Model - No Report Was Written:\n   Pipe Record 2: Length Is Not A Number");
}

}  // namespace
}  // namespace nv::output::test
