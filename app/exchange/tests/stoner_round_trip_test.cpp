// The shipped samples written to a PD file, read into a new model and
// solved: every node's pressure is the one the model solved to, through its
// check valve, its line valve, its regulators and a link turned off, and
// whatever the design factor (which a new model takes from the last saved).
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/tests/shipped_samples_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_export.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "shell/model_files.h"

namespace nv::exchange::test {
namespace {

class PdRoundTrip : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  // The fixture's text() reads a pipe or node field as these checks do.
  int32_t count(int32_t code) {
    return int32_t(code < 300 ? GetPdtVal(0, buf, code) : GetNdtVal(0, buf, code));
  }
  std::map<std::string, double> pressures() {
    std::map<std::string, double> out;
    for (int32_t n = 1; n <= count(368); ++n)
      if (int16_t(GetNdtChanged(n)) >= 0) out[text(n, 301)] = GetNdtVal(n, buf, 364);
    return out;
  }
  // Each live link by its end names: kind, size, set pressure or opening, status.
  struct Link {
    int kind = -1;
    std::string size;
    double length = 0;
    int status = 0;
  };
  std::map<std::string, Link> links() {
    std::map<std::string, Link> out;
    for (int32_t p = 1; p <= count(100); ++p) {
      if (int16_t(GetPdtChanged(p)) < 0) continue;
      const std::string ends =
          text(int32_t(GetPdtVal(p, buf, 81)), 301) + " " + text(int32_t(GetPdtVal(p, buf, 82)), 301);
      out[ends] = {int(GetPdtVal(p, buf, 4)), text(p, 7), GetPdtVal(p, buf, 95), int(GetPdtVal(p, buf, 6))};
    }
    return out;
  }
  // The open model written as a PD file and read into a new model, every
  // link read with no word of a type the reader does not know: each live
  // link's end names as read back (the export's log into `written`).
  std::multiset<std::pair<std::string, std::string>> written_and_read_back(
      std::vector<std::string>* written = nullptr) {
    std::string path = models + "District_pd.pd";
    reset_exchange_log();
    Export_Stoner_PD(path);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    if (written) *written = exchange_log().Export_Log;
    nv::shell::New_Model(models + "DistrictBack", 1);
    take_messages();
    reset_exchange_log();
    Import_Dispatch(1, models + "District_pd.pd", 0, 1);
    take_messages();
    const auto& log = exchange_log().Import_Log;
    EXPECT_EQ(log.back(), "Import Complete") << ::testing::PrintToString(log);
    for (const std::string& l : log) EXPECT_EQ(l.find("Unsupported"), std::string::npos) << l;
    std::multiset<std::pair<std::string, std::string>> back;
    for (int32_t p = 1; p <= count(100); ++p)
      if (int16_t(GetPdtChanged(p)) >= 0)
        back.insert({text(int32_t(GetPdtVal(p, buf, 81)), 301), text(int32_t(GetPdtVal(p, buf, 82)), 301)});
    return back;
  }
  int32_t link_between(const std::string& a, const std::string& b) {
    for (int32_t p = 1; p <= count(100); ++p)
      if (text(int32_t(GetPdtVal(p, buf, 81)), 301) == a && text(int32_t(GetPdtVal(p, buf, 82)), 301) == b)
        return p;
    return 0;
  }
};

TEST_F(PdRoundTrip, TheShippedSamplesSolveAsTheyDidAfterAPdExportAndImport) {
  struct Case {
    const char* model;
    const char* factor;    // the design factor
    bool adjusted;         // every other node's load adjusted by it
    const char* off_from;  // a link turned off, "" none
    const char* off_to;
    int valves, regulators;
  } cases[] = {{"District", "1", false, "", "", 2, 2},   {"District", "1.5", false, "", "", 2, 2},
               {"District", "1.5", true, "", "", 2, 2},  {"District", "60", false, "", "", 2, 2},
               {"Sample", "1", false, "N5", "N6", 0, 0}, {"Sample", "60", false, "N5", "N6", 0, 0},
               {"Sample", "60", true, "N5", "N6", 0, 0}, {"UKServices", "1", false, "ML-2", "CC-1", 0, 0}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.model) + " at a design factor of " + c.factor +
                             (c.adjusted ? ", every other load adjusted" : "");
    SCOPED_TRACE(what);
    // As shipped: the case before saved its model on closing it.
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "samples"))
      if (e.path().filename().string().rfind(std::string(c.model) + ".", 0) == 0)
        std::filesystem::copy_file(e.path(), models + e.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    open(c.model);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    nv::model::set_hdr_text(10, c.factor);
    nv::model::Load_Header_Globals();
    // The file holds such a load as the solve takes it, the factor in it.
    if (c.adjusted)
      for (int32_t n = 1; n <= count(368); n += 2) SetNdtVal(n, 307, "", 1);
    if (*c.off_from) {
      const int32_t p = link_between(c.off_from, c.off_to);
      ASSERT_NE(p, 0);
      SetPdtVal(p, 6, "", 1);
    }
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << nv::analysis::test::closed_log();
    const auto before = pressures();
    const auto kinds = links();
    int valves = 0, regulators = 0;
    for (const auto& [ends, l] : kinds) valves += l.kind == 3, regulators += l.kind == 1;
    ASSERT_EQ(valves, c.valves);
    ASSERT_EQ(regulators, c.regulators);

    std::string path = models + c.model + "_pd.pd";
    reset_exchange_log();
    Export_Stoner_PD(path);
    ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    nv::shell::New_Model(models + c.model + "Back", 1);
    take_messages();
    reset_exchange_log();
    Import_Dispatch(1, models + c.model + "_pd.pd", 0, 1);
    take_messages();
    const auto& log = exchange_log().Import_Log;
    EXPECT_EQ(log.back(), "Import Complete") << ::testing::PrintToString(log);
    // Every link back as the kind it was, of its size, with its set
    // pressure or opening and its status.
    const auto back = links();
    ASSERT_EQ(back.size(), kinds.size());
    for (const auto& [ends, l] : kinds) {
      SCOPED_TRACE(ends);
      const auto it = back.find(ends);
      ASSERT_NE(it, back.end());
      EXPECT_EQ(it->second.kind, l.kind);
      EXPECT_EQ(it->second.status, l.status);
      if (l.kind != 0) {
        EXPECT_EQ(it->second.size, l.size);
        EXPECT_NEAR(it->second.length, l.length, 1e-4 * std::fabs(l.length));
      }
    }
    // The file carries the solved pressures: the solve starts from none.
    for (int32_t n = 1; n <= count(368); ++n)
      if (GetNdtVal(n, buf, 303) != 0) SetNdtVal(n, 302, "", 0);
    solve_from_menu();
    if (nv::analysis::solve_globals().Solve_Status != 1) {
      ADD_FAILURE() << what << ": read back, it does not solve (status "
                    << nv::analysis::solve_globals().Solve_Status << ")\n"
                    << nv::analysis::test::closed_log().substr(0, 2000);
      std::cout << what << ": read back, it does not solve\n";
      continue;
    }
    const auto after = pressures();
    ASSERT_EQ(after.size(), before.size());
    double worst = 0;
    std::string at;
    for (const auto& [name, p] : before) {
      const auto it = after.find(name);
      ASSERT_NE(it, after.end()) << name;
      const double d = std::fabs(it->second - p);
      // 0.1 % of the pressure the model solved to; a node the link turned
      // off cuts from the supply is at none.
      EXPECT_LE(d, std::max(1e-3 * std::fabs(p), 1e-9)) << name << ": " << p << " psig, back " << it->second;
      if (d > worst) worst = d, at = name;
    }
    std::cout << what << ": the largest pressure difference is " << worst << " psi at " << at << " ("
              << before.at(at.empty() ? before.begin()->first : at) << " psig)\n";
    RecordProperty(
        std::string(c.model) + "_" + c.factor + (c.adjusted ? "_adjusted" : "") + "_largest_difference_psi",
        std::to_string(worst));
  }
}

// Node names holding what the reader splits a line or its words at (a tab,
// a line end) or that it reads alike (it reads in upper case): written as
// words it reads back as they were written, every link between the nodes
// it was. Once a tab went into the file raw, and the District came back
// with 424 links of 427 and "Unsupported/Unknown NCE Type" for the rest.
TEST_F(PdRoundTrip, NodeNamesHoldingWhatTheReaderSplitsAtComeBackAsWritten) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  const std::pair<int32_t, const char*> names[] = {
      {6, "a;b\tc"}, {7, "d\r\ne f"}, {8, "q1"}, {9, "Q1"}, {10, "\tg"}};
  const std::map<std::string, std::string> read_as = {
      {"a;b\tc", "A;B_C"}, {"d\r\ne f", "D__E_F"}, {"q1", "Q1"}, {"Q1", "Q1_2"}, {"\tg", "_G"}};
  for (const auto& [n, name] : names) ASSERT_EQ(SetNdtVal(n, 301, name, 0), 0);
  auto back_name = [&](const std::string& name) {
    const auto it = read_as.find(name);
    return it != read_as.end() ? it->second : nv::platform::ascii_upper(name);
  };
  std::multiset<std::pair<std::string, std::string>> ends;
  for (int32_t p = 1; p <= count(100); ++p)
    if (int16_t(GetPdtChanged(p)) >= 0)
      ends.insert({back_name(text(int32_t(GetPdtVal(p, buf, 81)), 301)),
                   back_name(text(int32_t(GetPdtVal(p, buf, 82)), 301))});
  ASSERT_EQ(ends.size(), 427u);
  EXPECT_EQ(written_and_read_back(), ends);
}

// Names the reader would not read back as the node's: "*A" heads its line,
// which the reader takes for a comment, "&co2" reads as the node chapter's
// gas line, and an emptied or blank name left the line a word short, so the
// next word was read as the link type. Each is written as a word the
// reader reads, the log saying so; every link comes back. Once the District
// came back with 419 or 422 links of 427.
TEST_F(PdRoundTrip, NodeNamesTheReaderWouldNotReadAsNamesAreWrittenAsWordsItReads) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  // Each node, its name, and the name it reads back as.
  const std::tuple<int32_t, const char*, const char*> names[] = {
      {6, "*A", "_A"}, {7, "", "NODE_7"}, {8, "   ", "NODE_8"}, {9, "&co2", "_CO2"}, {10, "*", "_"}, {11, "B*", "B*"}};
  std::map<int32_t, std::string> read_as;
  for (const auto& [n, name, back] : names) {
    ASSERT_EQ(SetNdtVal(n, 301, name, 0), 0);
    read_as[n] = back;
  }
  auto back_name = [&](int32_t n) { return read_as.count(n) ? read_as[n] : nv::platform::ascii_upper(text(n, 301)); };
  std::multiset<std::pair<std::string, std::string>> ends;
  for (int32_t p = 1; p <= count(100); ++p)
    if (int16_t(GetPdtChanged(p)) >= 0)
      ends.insert({back_name(int32_t(GetPdtVal(p, buf, 81))), back_name(int32_t(GetPdtVal(p, buf, 82)))});
  ASSERT_EQ(ends.size(), 427u);
  std::vector<std::string> out;
  EXPECT_EQ(written_and_read_back(&out), ends);
  auto written = [&](const std::string& part) {
    for (const auto& l : out)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(written("Node Name *A Written As _A")) << ::testing::PrintToString(out);
  EXPECT_TRUE(written("Node Record 7 Has No Name - Written As Node_7")) << ::testing::PrintToString(out);
}

// The format holds numbers only: a length that is no number or a load of
// 1e30, which the open names and the solve refuses, was written as another
// number. The export names the records and writes nothing.
TEST_F(PdRoundTrip, ARecordPastItsRangeIsNamedAndNothingIsExported) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  GetPdtAddress()[7].Length = std::nanf("");
  GetNdtAddress()[5].LoadBase = 1e30f;
  std::string path = models + "past_pd.pd";
  reset_exchange_log();
  Export_Stoner_PD(path);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_FALSE(std::filesystem::exists(models + "past_pd.pd"));
  EXPECT_FALSE(std::filesystem::exists(models + "past_pd.xy"));
  const auto& log = exchange_log().Export_Log;
  auto logged = [&](const std::string& part) {
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("2 Records Hold A Value Past Their Field's Range - Nothing Was Exported:"))
      << ::testing::PrintToString(log);
  EXPECT_TRUE(logged("Node Record 5")) << ::testing::PrintToString(log);
  EXPECT_TRUE(logged(": Load - Base Out Of Range")) << ::testing::PrintToString(log);
  EXPECT_TRUE(logged(": Length Is Not A Number")) << ::testing::PrintToString(log);
  nv::shell::settings_globals().Dialog_Result = 0;
}

}  // namespace
}  // namespace nv::exchange::test
