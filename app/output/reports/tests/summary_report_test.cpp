// The system summary report: the options file, the dialog's Continue and
// Cancel, the report frame, a read-only report, the number patterns, and
// the system, element and facility blocks of a hand-built model checked
// line for line against the counting rules written out here.
#include "output/reports/summary_report.h"

#include <QListWidget>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "model/header_file.h"
#include "output/reports/SetSumReport.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/tests/report_test_support.h"
#include "platform/num_text.h"
#include "platform/tests/file_size_limit.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::output::test {
namespace {

using nv::shell::test::WindowTest;

// Runs value and pattern pairs through format_pattern. A 0 in the pattern forces a digit and a #
// does not, so 0.85 under ###.000 comes out as .850 while 0 under ######0.00 keeps its leading
// digit. Halves round away from zero (2.5 gives 3), and a value that rounds to nothing loses its
// minus sign: -0.001 gives 0.00.
TEST(SummaryNumbers, Patterns) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0.85, "###.000", ".850"},
      {1, "###.000", "1.000"},
      {0, "###.000", ".000"},
      {0, "######0.00", "0.00"},
      {1234.567, "######0.00", "1234.57"},
      {-3, "######0.00", "-3.00"},
      {-0.001, "######0.00", "0.00"},
      {2.5, "#########0", "3"},
      {0.4, "#########0", "0"},
      {-0.25, "###.00", "-.25"},
      // No number is shown as none, never as 0.
      {std::nan(""), "######0.00", ""},
      {std::numeric_limits<double>::infinity(), "0", ""},
      {-std::numeric_limits<double>::infinity(), "###.000", ""},
  };
  // The value and the pattern are streamed into the failure text because the loop shares one
  // source line, which alone would not tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(format_pattern(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

// Fixture for the report tests. The store, the menu state and the settings are global to the
// process, so each test starts from a freed model and a reset menu and gives back what it opened.
// Reports land beside the model name, at model + ".sum".
class SummaryReportTest : public WindowTest {
 protected:
  std::string model;
  // The base set-up runs before the menu state and the current model are set here, so these values
  // are the ones the dialog finds when it builds the report path.
  void SetUp() override {
    WindowTest::SetUp();
    nv::shell::reset_menu_state();
    model = models + "town";
    nv::shell::settings_globals().Current_Model = model;
    FreeModel();
  }
  // Undoes a test from the outside in: the dialog is cancelled if a failed or finished test left
  // it open, the report window is unloaded, and the model is freed once the windows are gone. The
  // base class comes last, mirroring SetUp.
  void TearDown() override {
    if (SetSumReport* d = open_sum_report_dialog()) d->CMD_Click(1);
    Unload_ViewOtherPict();
    // Qt destroys an object given to deleteLater when its DeferredDelete event is delivered. No
    // event loop runs in these tests, so the events are pushed through by hand; without this the
    // closed windows would outlive the model.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FreeModel();
    WindowTest::TearDown();
  }
  // Binary mode keeps the \r\n and stray bytes of the cases exactly as written. The stream is a
  // temporary, so the file is flushed and closed by the end of the statement and can be read
  // straight after.
  void write_ini(const std::string& text) { std::ofstream(summary_options_path(), std::ios::binary) << text; }
};

// Mode 0 of Summary_Options_IO reads the ticks and mode 1 writes them. The rows fix the reading
// rules: no file or an empty one clears the whole set, a short file leaves the slots past its end
// as they came in, lines after the ninth are ignored, text that is no number counts as off, and a
// nonzero number such as 7 counts as on.
TEST_F(SummaryReportTest, OptionsFileCases) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    SummaryTicks ticks;
  };
  const Case cases[] = {
      {"missing", nullptr, {}},
      {"empty", "", {}},
      {"three lines", " 1 \r\n 0 \r\n 1 \r\n", {true, false, true, true, true, true, true, true, true}},
      {"twelve lines",
       "0\n1\n0\n1\n0\n1\n0\n1\n0\n1\n1\n1\n",
       {false, true, false, true, false, true, false, true, false}},
      {"garbage", "x\r\n\xff\r\n7\r\n", {false, false, true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    // The file of the case before has to go, or the row without a file would read that one
    // instead.
    std::filesystem::remove(summary_options_path());
    if (c.text) write_ini(c.text);
    SummaryTicks t{};
    // Starting from true tells the two outcomes apart. In the three-line case slots 3 to 8 stay
    // true because they were not touched, while the empty file turns the same slots false.
    t.fill(true);
    Summary_Options_IO(0, t);
    EXPECT_EQ(t, c.ticks) << c.name;
  }
  // The write direction: nine lines, each a digit between spaces and ended by \r\n. The file is
  // read back in binary so that the carriage returns take part in the comparison.
  SummaryTicks t{true, false, true, false, false, false, false, false, true};
  Summary_Options_IO(1, t);
  std::ifstream in(summary_options_path(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), " 1 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
}

// Walks one dialog through its whole life: cancel, Continue with nothing ticked, Continue with a
// tick, then a second report. CMD_Click(0) is Continue and CMD_Click(1) is Cancel, and the steps
// build on each other, so their order matters.
TEST_F(SummaryReportTest, TheDialogWritesShowsAndKeepsItsTicks) {
  write_ini(" 0 \r\n");
  nv::shell::show_form("SetSumReport", false);
  SetSumReport* d = open_sum_report_dialog();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->LST0->count(), kSummaryRows);
  EXPECT_EQ(d->LST0->item(0)->text().toStdString(), "Compressor Summary");
  EXPECT_EQ(d->LST0->item(8)->text().toStdString(), "System Summary");
  // The number stored with a row is not the row's position: the last row, 8, carries 5. The ticks
  // themselves go by row, as the check of t[8] at the end of this test shows.
  EXPECT_EQ(d->LST0->item(8)->data(Qt::UserRole).toInt(), 5);
  // Cancel after a change keeps the file.
  d->LST0->item(8)->setCheckState(Qt::Checked);
  d->CMD_Click(1);
  // The cancelled dialog is gone only after its deferred deletion has been delivered, which the
  // next check relies on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(open_sum_report_dialog(), nullptr);
  // The file still holds its single 0 line, so reading into a cleared set gives a cleared set. Had
  // Cancel saved the change, t[8] would be true here.
  SummaryTicks t{};
  Summary_Options_IO(0, t);
  EXPECT_EQ(t, SummaryTicks{});
  // No row ticked: said so, no report, the dialog stays for a tick.
  d = Show_SetSumReport();
  // Empties the message list first, so that the comparison after the click sees just what the
  // click said.
  take_messages();
  d->CMD_Click(0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Item Selected - Try Again..."});
  EXPECT_FALSE(std::filesystem::exists(model + ".sum"));
  EXPECT_EQ(report_window(), nullptr);
  // The pointer is compared, not merely tested for null: the same dialog has to survive, not a new
  // one opened in its place.
  EXPECT_EQ(open_sum_report_dialog(), d);
  // One row ticked: the report, shown in the report window.
  d->LST0->item(0)->setCheckState(Qt::Checked);
  d->CMD_Click(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(file_lines(model + ".sum").front(), kSummaryFirstLine);
  ASSERT_NE(report_window(), nullptr);
  EXPECT_EQ(report_window()->windowTitle().toStdString(), "System Summary Report - " + model + "...");
  EXPECT_EQ(nv::shell::menu_state().Report_View_File, model + ".sum");
  // A QPointer turns null by itself when its window is destroyed. A plain pointer would dangle
  // after the second report, and comparing it with the new window could mislead if the new one got
  // the same address.
  QPointer<ViewOtherPict> first(report_window());
  // A second report closes the window and opens it on the new file.
  d = Show_SetSumReport();
  d->LST0->item(0)->setCheckState(Qt::Unchecked);
  d->LST0->item(8)->setCheckState(Qt::Checked);
  d->CMD_Click(0);
  // Delivers the deletions of the dialog and of the first window; until then the QPointer checked
  // next could still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(report_window(), nullptr);
  const auto& shown = report_window()->Report_Lines;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "System Summary..."), shown.end());
  // Continue saved the ticks as well as writing the report: row 8 was switched on and row 0 off
  // before the click, and both changes are read back from the file.
  Summary_Options_IO(0, t);
  EXPECT_TRUE(t[8]);
  EXPECT_FALSE(t[0]);
}

TEST_F(SummaryReportTest, AReadOnlyReportIsRefused) {
  std::ofstream(model + ".sum") << "old\r\n";
  // The permissions are replaced, not added to, so the owner is left with read access alone. They
  // are widened again further down, before the old text is compared and the folder is cleaned up.
  std::filesystem::permissions(model + ".sum", std::filesystem::perms::owner_read);
  SetSumReport* d = Show_SetSumReport();
  d->LST0->item(8)->setCheckState(Qt::Checked);
  d->CMD_Click(0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The Temporary Report File " + model +
                                                      ".sum Is Read-only. The System Summary Report "
                                                      "Cannot Be Created..."});
  // Nothing written, the dialog still open, no report shown.
  std::filesystem::permissions(model + ".sum", std::filesystem::perms::owner_all);
  EXPECT_EQ(file_lines(model + ".sum"), std::vector<std::string>{"old"});
  EXPECT_EQ(open_sum_report_dialog(), d);
  EXPECT_EQ(report_window(), nullptr);
  // A refused report saves no ticks either: the click leaves no options file behind.
  EXPECT_FALSE(std::filesystem::exists(summary_options_path()));
}

// A report cut part way by a file-size limit (a full disk): the report of
// the name before stays as it was, the failure is said, none is shown and
// the dialog stays open.
TEST_F(SummaryReportTest, AReportCutPartWayKeepsTheEarlierOneAndIsSaid) {
  // The order of the limits matters. At 0 the options file fails too and is reported; at 8 its
  // nine lines of 5 bytes, 45 in all, still do not fit, but that failure has been said once in
  // this run, so the second pass expects the report's message alone.
  for (const rlim_t limit : {rlim_t(0), rlim_t(8)}) {
    SCOPED_TRACE(limit);
    // Written before the cap is set, since the limit would cut this file as well. Each pass starts
    // from the same earlier report.
    std::ofstream(model + ".sum", std::ios::trunc) << "old\r\n";
    SetSumReport* d = Show_SetSumReport();
    take_messages();
    d->LST0->item(8)->setCheckState(Qt::Checked);
    {
      // The inner braces hold the cap to the click. Everything after them, including the reading
      // of the old report, runs outside its scope.
      nv::test::FileSizeLimit cap{limit};
      d->CMD_Click(0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The dialog's own settings file meets the same limit first: said too,
    // once a run for that file.
    std::vector<std::string> said = take_messages();
    if (limit == 0) {
      ASSERT_EQ(said.size(), 2u);
      // rfind with position 0 tests for a prefix. The text after the dash is left out of the
      // comparison, because the reason differs between systems.
      EXPECT_EQ(said[0].rfind("Error Reading Or Writing " + summary_options_path() + " - ", 0), 0u)
          << said[0];
      said.erase(said.begin());
    }
    EXPECT_EQ(said, std::vector<std::string>{"The File " + model +
                                             ".sum Could Not Be Written Whole - Nothing Was Written "
                                             "To It..."});
    EXPECT_EQ(file_lines(model + ".sum"), std::vector<std::string>{"old"});
    // The text is built up under a second name; after a failure neither that file nor a partial
    // report may be left.
    EXPECT_FALSE(std::filesystem::exists(model + ".sum.tmp"));
    EXPECT_EQ(report_window(), nullptr);
    EXPECT_EQ(open_sum_report_dialog(), d);
  }
}

// The hand-built model of the system summary.
struct NodeRow {
  // The known fields count backwards: 0 means given and 1 means solved for, with 11 on the load
  // marking a node turned off. An adjust field of 1 applies the design factor and an off field of
  // 1 drops that load. Loads are in cubic feet an hour, positive into the system and negative out
  // of it. A gravity of -1 stands for unknown gas properties.
  double pressure_known, load_known, adjust_base, base_off, base_load, ext_load, adjust_ext, ext_off,
      ext_fixed, temp_known, gravity;
  int changed;  // -1 deleted
  bool report;
};
// from and to are node record numbers counted from 1. kind is 0 pipe, 1 regulator, 2 compressor, 3
// valve, 4 well and 5 fitting; a status of 1 is closed. facility is the number looked up in the
// facility table, and fittings is how many are attached to the link.
struct LinkRow {
  int from, to, kind, status, facility, fittings;
  int changed;
  bool report;
};

// Replaces the whole store with a small model, in the order tables, facilities, nodes, links,
// customers. Nodes come before links because links name them by record number. Each group makes
// room for its records first, then takes the next record number, sets up the matching graphics
// record and draws a new ID. Tests override single fields afterwards.
void build_model(const std::vector<NodeRow>& nodes, const std::vector<LinkRow>& links, int customers) {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  FreeFac();
  ReallocFac(2);
  // Field 1 is a facility's name and field 2 the number that links carry: 7 stands for Mains and 9
  // for Services. A link numbered 99 therefore matches no entry.
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  SetFacVal(2, 1, "Services", 0);
  SetFacVal(2, 2, "", 9);
  const int32_t n_count = static_cast<int32_t>(nodes.size()), l_count = static_cast<int32_t>(links.size());
  ReallocNdt(n_count);
  ReallocNXY(n_count);
  for (const NodeRow& r : nodes) {
    const int32_t n = GetNextNdtCnt();
    InitNXY(n);
    // Field 377 is the node's own ID, apart from its record number. Names follow the record, N1
    // onwards. Loads are held in MCFH with a factor of 1000, which brings them to cubic feet an
    // hour.
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
    SetNdtVal(n, 309, "MCFH", 0);
    SetNdtVal(n, 363, "", 1000);
    // Field codes paired with the row's values. The base load is divided by 1000 because field 305
    // is in the node's own MCFH: -5000 is stored as -5 and turned back by the factor. The external
    // load in 310 goes in undivided, as it is kept in base units.
    const std::pair<int32_t, double> values[] = {
        {303, r.pressure_known},   {306, r.load_known}, {307, r.adjust_base}, {308, r.base_off},
        {305, r.base_load / 1000}, {310, r.ext_load},   {311, r.adjust_ext},  {312, r.ext_off},
        {341, r.ext_fixed},        {315, r.temp_known}, {318, r.gravity},     {332, r.changed}};
    for (const auto& [code, v] : values) SetNdtVal(n, code, "", v);
    SetFacNodeDflt(n);
  }
  ReallocPdt(l_count);
  ReallocPXY(l_count);
  for (const LinkRow& r : links) {
    const int32_t p = GetNextPdtCnt();
    InitPXY(p);
    SetPdtVal(p, 1, "", GetNextPid());
    // The same pairing for links: 81 and 82 are the end nodes, 4 the kind, 6 the closed status, 17
    // the facility number, 18 the attached fittings and 32 the deletion mark.
    const std::pair<int32_t, double> values[] = {{81, r.from},   {82, r.to},       {4, r.kind},
                                                 {6, r.status},  {17, r.facility}, {18, r.fittings},
                                                 {32, r.changed}};
    for (const auto& [code, v] : values) SetPdtVal(p, code, "", v);
    // The reportable flag sits in the link's graphics record and is set through the array itself,
    // at the link's own 1-based number. The address is asked for after ReallocPXY, since growing
    // an array may move it.
    GetPXYAddress()[p].Report = r.report ? 1 : 0;
  }
  // Customers get an ID and nothing more; tests fill in their link, loads and status where a
  // section needs them.
  ReallocCdt(customers);
  ReallocCXY(customers);
  for (int32_t i = 1; i <= customers; ++i) {
    const int32_t c = GetNextCdtCnt();
    InitCXY(c);
    SetCdtVal(c, 401, "", GetNextCid());
  }
}

TEST_F(SummaryReportTest, SystemElementAndFacilityBlocks) {
  nv::model::header_globals().Design_Factor = 0.85;
  // Entry 8 sets the decimals of the system flows, hence 2.00 MCFH in the expected lines.
  nv::shell::model_values().Decimals_Table[8] = 2;
  //  p-known load-known adjB offB  base   ext  adjX offX fixed  t-known gravity changed report
  build_model(
      {
          {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0, true},             // 1 source, solved load
          {1, 0, 1, 0, -5000, 0, 0, 0, 0, 0, 0.6, 0, true},         // 2 known load x DF
          {1, 0, 0, 1, -2000, -1000, 1, 0, -300, 0, 0.6, 0, true},  // 3 base off; ext x DF; fixed
          {1, 11, 0, 0, -999, -999, 0, 0, -999, 0, 0.6, 0, true},   // 4 turned off
          {1, 5, 0, 0, -100, -400, 0, 1, -50, 1, -1, 0, true},      // 5 neither; external off
          {0, 0, 0, 0, -1234, 0, 0, 0, 0, 0, 0.6, -1, true},        // 6 deleted
          {0, 0, 0, 0, -7777, 0, 0, 0, 0, 0, 0.6, 0, false},        // 7 not reportable
          {0, 0, 0, 0, 2000, 500, 0, 0, 0, 0, 0.6, 0, true},        // 8 injection
          {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0, true},             // 9 no links
      },
      {
          {1, 2, 0, 0, 7, 2, 0, true},   // pipe
          {2, 3, 1, 0, 7, 0, 0, true},   // regulator
          {3, 4, 3, 1, 9, 0, 0, true},   // closed valve
          {4, 5, 2, 1, 0, 0, 0, true},   // closed compressor, facility 0
          {5, 8, 5, 0, 99, 0, 0, true},  // fitting of a facility not in the table
          {1, 8, 4, 0, 9, 1, 0, true},   // well
          {1, 2, 0, 0, 7, 5, -1, true},  // deleted
          {7, 2, 0, 0, 7, 5, 0, false},  // not reportable
      },
      3);
  SetCdtVal(2, 443, "", -1);  // deleted
  SetCdtVal(3, 433, "", 8);   // on the link that is not reported
  // Node 7's flags from its link, so it is not reported either.
  SetFacNodePipe(8, 7);
  // Link 8 is not reportable, and that has to carry over to its node 7 and to customer 3. The run
  // stops here if it does not, because the node and customer totals below would be off for a
  // reason outside the report.
  ASSERT_EQ(GetFacReportNode(7), 0);
  ASSERT_EQ(GetFacReportCust(3), 0);

  SummaryFile out;
  ASSERT_TRUE(out.open_replace(model + ".sum"));
  Write_System_Summary(out);
  // The file is complete only once it is closed, so the result is checked before the lines are
  // read back.
  ASSERT_TRUE(out.close());

  // Counted nodes 1-5, 8, 9; given pressures at 1, 8, 9; given loads at 2,
  // 3, 8; solved loads at 1, 9; node 4 off; nodes 4 (two closed links) and
  // 9 (none) only at closed links. Flows in base units, shown in MCFH:
  const double df = 0.85, base_in = 2000, base_out = -5000 * df + 0 * -2000 + -100;
  // External loads as the store sums them: node 5's are off with its status.
  const double ext_in = 500, ext_out = -1000 * df + -300;
  // Base flow out is 5000 x 0.85 + 100 = 4350, with node 3's base load off; external flow out is
  // 1000 x 0.85 + 300 = 1150. That makes 2.5 MCFH in and 5.5 out, a difference of -3. The signed
  // outflows are added before abs, as they are both negative.
  const double all_in = (ext_in + base_in) / 1000, all_out = std::abs(base_out + ext_out) / 1000;
  auto v = [](double x) { return format_pattern(x, "######0.00") + " MCFH"; };
  // Literal results such as this one check the arithmetic of the test itself, since the expected
  // lines are built with the same formatter as the report.
  EXPECT_EQ(v(all_in - all_out), "-3.00 MCFH");
  // Of the eight links, six count: the deleted one and the unreported one drop out, and with them
  // their 5 fittings each, leaving 2 + 1 = 3 attached. Facility 0 gets a line with a blank name,
  // while facility 99 gets none. Node 5 alone makes up the unknown temperature and the unknown gas
  // properties.
  const std::vector<std::string> expected = {
      "[TABS] .25",
      "",
      "System Summary...",
      "",
      " Total Node Count: 7",
      " Total Pipe Count: 6",
      " Total Customer Count: 1",
      "",
      " Known Pressures: 3",
      " Unknown Pressures: 4",
      " Known Loads: 3",
      " Unknown Loads: 2",
      " Total Knowns: 6",
      " Total Unknowns: 6",
      "",
      " Number Of Nodes Turned 'Off': 1",
      " Nodes Connected Only To Turned 'Off' Pipes: 2",
      "",
      " Known Temperatures: 6",
      " Unknown Temperatures: 1",
      " Known Gas Properties: 6",
      " Unknown Gas Properties: 1",
      "",
      " Design Factor: .850",
      " Total Base Flow (Load) In-To The System: 2.00 MCFH",
      " Total Base Flow (Load) Out-Of The System: " + v(std::abs(base_out) / 1000),
      "",
      " Total External Flow (Load) In-To The System: 0.50 MCFH",
      " Total External Flow (Load) Out-Of The System: " + v(std::abs(ext_out) / 1000),
      "",
      " Total All Flows In-To The System: 2.50 MCFH",
      " Total All Flows Out-Of The System: " + v(all_out),
      " Difference In Total Flows: -3.00 MCFH",
      "",
      "",
      "Element Summary...",
      "",
      " Compressors: 1",
      " Fittings: 1",
      " Pipes: 1",
      " Regulators: 1",
      " Valves: 1",
      " Wells: 1",
      "",
      " Attached Fittings: 3",
      "",
      " Number Of Closed Elements: 2",
      "",
      "Facility Summary...",
      "",
      " : 1",
      " Mains: 2",
      " Services: 2",
      "[TABS] .25",
  };
  EXPECT_EQ(v(std::abs(base_out) / 1000), "4.35 MCFH");
  EXPECT_EQ(v(std::abs(ext_out) / 1000), "1.15 MCFH");
  EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));
}

// Covers the two ways a model can have nothing to count: no records, and records that are all
// deleted. The flow unit is otherwise taken from the nodes, so these are the cases where there is
// none to take.
TEST_F(SummaryReportTest, EmptyModels) {
  // No records at all: flows in Cfh, no customer line, no facility line.
  nv::model::header_globals().Design_Factor = 1;
  nv::shell::model_values().Decimals_Table[8] = 2;
  build_model({}, {}, 0);
  SummaryFile out;
  ASSERT_TRUE(out.open_replace(model + ".sum"));
  Write_System_Summary(out);
  out.close();
  const auto lines = file_lines(model + ".sum");
  // Asserted rather than expected, because the checks below index the vector directly and a
  // shorter one would be read past its end.
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[5], " Total Pipe Count: 0");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[22], " Design Factor: 1.000");
  EXPECT_EQ(lines[23], " Total Base Flow (Load) In-To The System: 0.00 Cfh");
  EXPECT_EQ(lines[47], "Facility Summary...");
  // Nodes, none of them counted: the same units instead of a division by 0.
  build_model({{0, 0, 0, 0, -10, 0, 0, 0, 0, 0, 0.6, -1, true}}, {}, 2);
  SetCdtVal(1, 443, "", -1);
  SetCdtVal(2, 443, "", -1);
  SummaryFile again;
  ASSERT_TRUE(again.open_replace(model + ".sum"));
  Write_System_Summary(again);
  again.close();
  const auto l2 = file_lines(model + ".sum");
  // The customer line appears as soon as customer records exist, even if they are deleted. It
  // pushes the rest down by one, so the base flow is at index 24 here and at 23 above.
  EXPECT_EQ(l2[6], " Total Customer Count: 0");
  EXPECT_EQ(l2[24], " Total Base Flow (Load) In-To The System: 0.00 Cfh");
  EXPECT_EQ(l2[32], " Difference In Total Flows: 0.00 Cfh");
}

// A pipe table file: a header record and rows of code, inside diameter
// (inches) and cost per foot, 432-byte records at the table's offsets.
void write_pipe_table(const std::string& path,
                      const std::vector<std::tuple<std::string, float, float>>& rows) {
  // Binary mode is needed because the bytes of a float may look like a line end and must not be
  // translated.
  std::ofstream out(path, std::ios::binary);
  char rec[432];
  // Blanks first, then ten zero bytes, then the version text, so the text is followed by a zero
  // and the rest of the header is padding.
  std::memset(rec, ' ', sizeof rec);
  std::memset(rec, 0, 10);
  std::memcpy(rec, "NV.10.2", 7);
  out.write(rec, sizeof rec);
  for (const auto& [code, inside, cost] : rows) {
    // Each row starts from zeros, so fields not set here read as 0. The code takes a blank-filled
    // field of 40 bytes and gets a closing zero, which means a code has to be shorter than 40
    // characters.
    std::memset(rec, 0, sizeof rec);
    std::memset(rec, ' ', 40);
    std::memcpy(rec, code.data(), code.size());
    rec[code.size()] = 0;
    // Copies the bytes instead of storing through a float pointer: offset 70 is not a multiple of
    // 4, so such a store would be misaligned.
    auto put_f = [&](int off, float v) { std::memcpy(rec + off, &v, 4); };
    put_f(48, inside);
    put_f(56, 100.0f);
    put_f(60, cost);
    put_f(70, 1.0f);
    std::memcpy(rec + 74, "Inches    ", 10);
    int16_t display = 1;
    std::memcpy(rec + 86, &display, 2);
    out.write(rec, sizeof rec);
  }
}

// Checks three sections written one after another into the same file. Links 1 to 5 are the pipes
// that count; 6 is deleted, 7 is a regulator, 8 is not reportable and 9 is an element of kind
// fitting, which belongs in the fitting section instead.
TEST_F(SummaryReportTest, PipeFittingAndNodeSections) {
  auto& decimals = nv::shell::model_values().Decimals_Table;
  // Entry 0 gives the decimals of the inside diameter and entry 2 those of the lengths, as in
  // 3.682 and 200.0.
  decimals[0] = 3;
  decimals[2] = 1;
  //             from to kind status fac fittings changed report
  build_model({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, true}},
              {{1, 2, 0, 0, 7, 2, 0, true},
               {1, 2, 0, 0, 7, 0, 0, true},
               {1, 2, 0, 0, 7, 0, 0, true},
               {1, 2, 0, 0, 7, 0, 0, true},
               {1, 2, 0, 0, 7, 0, 0, true},
               {1, 2, 0, 0, 7, 0, -1, true},
               {1, 2, 1, 0, 7, 0, 0, true},
               {1, 2, 0, 0, 7, 0, 0, false},
               {1, 2, 5, 0, 7, 0, 0, true}},
              0);
  struct Pipe {
    const char* code;
    double length;
    const char* units;
    double factor;  // feet per unit
  };
  // One entry per link, in record order. Links 6 and 8 share the code 2 PE with link 4 and have
  // lengths of 99 and 77, so counting either by mistake would show at once in the 10.0 feet
  // expected for that code.
  const Pipe pipes[] = {{"4 PE", 100, "FT", 1},    {"4 PE", 30.48, "M", 1 / 0.3048},
                        {"10 STEEL", 50, "FT", 1}, {"2 PE", 10, "FT", 1},
                        {"ABC", 20, "FT", 1},      {"2 PE", 99, "FT", 1},
                        {"REG", 1, "FT", 1},       {"2 PE", 77, "FT", 1},
                        {"TEE", 0, "FT", 1}};
  for (int32_t p = 1; p <= 9; ++p) {
    const Pipe& x = pipes[p - 1];
    SetPdtVal(p, 7, x.code, 0);
    SetPdtVal(p, 9, "", x.length);
    SetPdtVal(p, 10, x.units, 0);
    // Field 94 turns the length into feet, which lets pipes in different units share a row: 30.48
    // m x (1 / 0.3048) = 100 ft.
    SetPdtVal(p, 94, "", x.factor);
    SetPdtVal(p, 49, "IN", 0);
    SetPdtVal(p, 92, "", 1);
  }
  const std::string table = models + "pipes.ppf";
  // ABC is left out of the table on purpose. It has to appear with a star, a diameter of 0 and no
  // cost, while its 20 ft still count in the total length.
  write_pipe_table(table, {{"4 PE", 3.682f, 5.0f}, {"10 STEEL", 10.02f, 20.0f}, {"2 PE", 1.943f, 2.5f}});
  ASSERT_GT(ReadPLut(table.c_str()), 0);
  // Three fitting records on pipe 1, which says two are attached; no fitting table.
  ReallocFdt(3);
  char id_text[64] = {};
  // Fittings are tied to their pipe by the pipe's ID, not by its record number, so the ID is
  // fetched from the store. Pipe 1 says it has two fittings, so the third record, CAP, must not be
  // listed.
  const int32_t pipe1 = static_cast<int32_t>(GetPdtVal(1, id_text, 1));
  const char* fit_codes[] = {"ELL", "GATE", "CAP"};
  for (int32_t f = 1; f <= 3; ++f) {
    SetFdtVal(f, 903, "", pipe1);
    SetFdtVal(f, 901, fit_codes[f - 1], 0);
  }
  SetFdtVal(0, 907, "", 3);
  // The last node is deleted, which leaves six, yet the expected total is 5: it is the sum of the
  // four kinds printed, 2 + 1 + 1 + 1, and a node of a kind without a line is not in it.
  const double node_types[] = {0, 0, 1, 2, 3, 4, 0};
  for (int32_t n = 1; n <= 7; ++n) SetNdtVal(n, 371, "", node_types[n - 1]);

  SummaryFile out;
  ASSERT_TRUE(out.open_replace(model + ".sum"));
  // The sections are picked by number, here 2 for pipes, 8 for fittings and 7 for nodes, and
  // appear in the order of the calls.
  Write_Summary_Section(2, out);
  Write_Summary_Section(8, out);
  Write_Summary_Section(7, out);
  ASSERT_TRUE(out.close());
  // Codes by their leading number, letters first; lengths in the reference
  // pipe's feet; cost = length in feet x cost per foot (the 30.48 m pipe is
  // 100 ft, so 4 PE costs 100 x 5 + 100 x 5).
  const std::string id1 = std::to_string(pipe1),
                    id9 = std::to_string(static_cast<int32_t>(GetPdtVal(9, id_text, 1)));
  // The pipe totals are 20 + 10 + 200 + 50 = 280 ft and 0 + 25 + 1000 + 1000 = 2025. The leading
  // number decides the order, so 2 PE precedes 10 STEEL, which plain text order would reverse. The
  // fitting total adds the two attached to pipe 1 and the one that is an element of its own.
  const std::vector<std::string> expected = {
      "[TABS] 0.25 1.75 1.75 0.75 1.25",
      "",
      "Pipe Summary...",
      "",
      " Size/Type Code\tInside Diameter, IN\tPipe Count\tLength, FT\tCost",
      " ABC *\t0.000\t1\t20.0\t0",
      " 2 PE\t1.943\t1\t10.0\t25",
      " 4 PE\t3.682\t2\t200.0\t1000",
      " 10 STEEL\t10.020\t1\t50.0\t1000",
      "",
      " Total =\t\t5\t280.0\t2025",
      "",
      "  *Size/Type Code Not Found In Current Pipe Property Table.",
      "[TABS] 0.25 1.0 1.0 1.0 1.0 1.0 5.0 1.0",
      "",
      "Fitting Summary...",
      "",
      " Pipe ID No\tPipe Type\tFitting Type\tEq Length, FT\tPart Number\tDescription\tCost Each",
      " " + id1 + "\t4 PE\tELL*",
      " " + id1 + "\t4 PE\tGATE*",
      " " + id9 + "\tTEE\tTEE\tTEE*",
      "[TABS] 0.25 3.0 1.0",
      "",
      " Total Fittings (Attached To A Pipe) = \t2",
      " Total Fittings (Hydrualic Type) = \t1",
      " Total Fittings = \t3",
      " Total Cost = \t0.00",
      "",
      " Note: Equivalent Length Based On Fitting Equivalent Diameter",
      "",
      "  *Size/Type Code Not Found In Current Fitting Property Table.",
      "[TABS] .25",
      "",
      "Node Summary...",
      "",
      " Total Node Count: 5",
      " Connection Node Count: 2",
      " Control Fitting Node Count: 1",
      " Valve Node Count: 1",
      " Key Valve Node Count: 1",
  };
  EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));
}

TEST_F(SummaryReportTest, RegulatorAndSupplyNodeSections) {
  auto& decimals = nv::shell::model_values().Decimals_Table;
  // Entry 4 rounds the regulator's flow (1234.56 shows as 1234.6), entry 7 the pressures and entry
  // 8 the supply flows.
  decimals[4] = 1;
  decimals[7] = 2;
  decimals[8] = 1;
  nv::model::header_globals().Design_Factor = 1;
  // Supply nodes A (30 CFH) and B (10 CFH), a load node, a node whose base
  // load is off, and C in MCFH (0.04 = 40 CFH).
  build_model({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, true},
               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}},
              {{1, 2, 1, 0, 7, 0, 0, true}}, 0);
  // Base loads by node. L is negative, so it takes gas out and is no supply; OFF would be the
  // largest in CFH but its base load is switched off by the model row. Both must stay out of the
  // list and of the 80 CFH the shares are based on.
  const struct {
    const char* name;
    double load;
    const char* units;
    double factor;
  } rows[] = {{"A", 30, "CFH", 1},
              {"B", 10, "CFH", 1},
              {"L", -25, "CFH", 1},
              {"OFF", 50, "CFH", 1},
              {"C", 0.04, "MCFH", 1000}};
  for (int32_t n = 1; n <= 5; ++n) {
    SetNdtVal(n, 301, rows[n - 1].name, 0);
    SetNdtVal(n, 305, "", rows[n - 1].load);
    SetNdtVal(n, 309, rows[n - 1].units, 0);
    SetNdtVal(n, 363, "", rows[n - 1].factor);
    // Pressures of 51 to 55, a different one per node, so a line that picked up the wrong node
    // would show it.
    SetNdtVal(n, 302, "", 50 + n);
    SetNdtVal(n, 304, "PSIG", 0);
  }
  // The regulator from A to B, its code in no table.
  SetPdtVal(1, 7, "REG-1", 0);
  // On a regulator, field 9 is the set pressure and field 10 its unit; on a pipe the same two
  // fields hold the length and its unit.
  SetPdtVal(1, 9, "", 25);
  SetPdtVal(1, 10, "PSIG", 0);
  SetPdtVal(1, 12, "", 1234.56);
  SetPdtVal(1, 13, "CFH", 0);
  SummaryFile out;
  ASSERT_TRUE(out.open_replace(model + ".sum"));
  // Section 3 is the regulators and 4 the supply nodes. C's 0.04 MCFH counts as 40 CFH, half of
  // the 80, and is printed in the unit of the first supply node, not in its own.
  Write_Summary_Section(3, out);
  Write_Summary_Section(4, out);
  ASSERT_TRUE(out.close());
  // Shares of the base-unit flows 30 + 10 + 40 = 80, shown in A's CFH.
  const std::vector<std::string> expected = {
      "[TABS] .25",
      "",
      "Regulator Data...",
      "",
      " Regulator: A to B",
      "  Regulator Type: REG-1",
      "  Flow Rate: 1234.6 CFH",
      "",
      "  Inlet Pressure: 51.00 PSIG",
      "  Outlet Pressure: 52.00 PSIG",
      "  Set Pressure: 25.00 PSIG",
      "  Warning - Regulator Size/Type Code Not Found In Regulator Property Table.",
      "",
      "",
      "[TABS] .25",
      "[TABS] .25 1.50 1.0 1.50",
      "",
      "Supply Nodes...",
      "",
      " Node Name\t% Of Total\tFlow Rate\tPressure",
      " A\t" + format_pattern(30.0 / 80 * 100, "0.00") + "\t30.0 CFH\t51.00 PSIG",
      " B\t12.50\t10.0 CFH\t52.00 PSIG",
      " C\t50.00\t40.0 CFH\t55.00 PSIG",
      "",
      " Total All Flows =\t\t80.0 CFH",
      "[TABS] .25 1.50 1.0 1.50",
  };
  EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));

  // Two supply nodes of 30 and 10: 75.00 and 25.00; no regulator, no supply.
  SetNdtVal(5, 305, "", 0);
  // Kind 0 makes the single regulator a pipe, which leaves none.
  SetPdtVal(1, 4, "", 0);
  SummaryFile again;
  ASSERT_TRUE(again.open_replace(model + ".sum"));
  Write_Regulator_Data(again);
  Write_Supply_Node_Summary(again);
  ASSERT_TRUE(again.close());
  const auto lines = file_lines(model + ".sum");
  // Six lines from the regulator section and ten from the supply section. The supply rows start
  // five lines into their part, at index 11.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[4], "Model Contains No Regulators.");
  EXPECT_EQ(lines[11], " A\t75.00\t30.0 CFH\t51.00 PSIG");
  EXPECT_EQ(lines[12], " B\t25.00\t10.0 CFH\t52.00 PSIG");
  EXPECT_EQ(lines[14], " Total All Flows =\t\t40.0 CFH");
  // With only outflows left the total is zero, so there is nothing to take a share of. The section
  // then gives one message in place of the column heads, the total line and the closing tab line.
  for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 305, "", -1);
  SummaryFile none;
  ASSERT_TRUE(none.open_replace(model + ".sum"));
  Write_Supply_Node_Summary(none);
  ASSERT_TRUE(none.close());
  EXPECT_EQ(file_lines(model + ".sum"),
            (std::vector<std::string>{"[TABS] .25 1.50 1.0 1.50", "", "Supply Nodes...", "",
                                      " No Supply Nodes Found."}));
}

// Checks sections 0, 6 and 9. The compressor's type is in no table, so its known data are printed,
// no power is worked out and the totals stay at 0.
TEST_F(SummaryReportTest, CompressorCustomerAndGraphicsSections) {
  auto& decimals = nv::shell::model_values().Decimals_Table;
  decimals[4] = 0;
  decimals[25] = 1;
  build_model({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}},
              {{1, 2, 2, 0, 7, 0, 0, true},
               {1, 2, 2, 0, 7, 0, -1, true},
               {1, 2, 0, 0, 7, 0, 0, false},
               {1, 2, 0, 0, 7, 0, 0, true}},
              7);
  SetNdtVal(1, 301, "", 0);
  SetNdtVal(2, 301, "East", 0);
  SetPdtVal(1, 5, "", 1);
  SetPdtVal(1, 7, "C-100", 0);
  SetPdtVal(1, 12, "", 512.4);
  SetPdtVal(1, 13, "MCFH", 0);
  SetPdtVal(3, 28, "", 4);  // not reportable: still a polyline in the graphics
  SetPdtVal(4, 28, "", 3);
  // Field 28 is the drawn shape: 1 counts as an arc, 3 as a 2-point line and 4 as a polyline.
  SetPdtVal(1, 28, "", 1);
  // Customers: node-applied (from, to, both) in CFH then one without a
  // factor; diversified in MCFH, one turned off; one on no node; one deleted.
  struct Cust {
    // app is where the load goes: 1 from, 2 to, 3 both, 11 and 12 diversified, 0 no node. per_unit
    // is in base units for one unit, and the load is that times units. In branch, 2 is a branch
    // customer and 1 a header customer. A line_type of 4 is a polyline, and a tap_x of 0, with the
    // other coordinate also 0, counts as unassigned.
    double app, units, per_unit, status, factor;
    const char* load_units;
    double branch, line_type, tap_x;
  };
  const Cust custs[] = {{1, 2, -100, 1, 1, "CFH", 1, 4, 5},
                        {2, 1, -50, 0.4, 1, "CFH", 2, 0, 0},
                        {3, 1, 0, 1, 0, "", 1, 0, 1},
                        {11, 3, -1000, 1, 1000, "MCFH", 0, 0, 2},
                        {12, 1, -2000, 0, 1000, "MCFH", 0, 0, 3},
                        {0, 4, -9, 1, 1, "CFH", 0, 0, 4},
                        {1, 1, -1, 1, 1, "CFH", 0, 0, 0}};
  for (int32_t c = 1; c <= 7; ++c) {
    const Cust& x = custs[c - 1];
    // The store keeps the load in the customer's own unit, so the base value is divided by the
    // factor: -1000 with a factor of 1000 is stored as -1 MCFH. The customer with factor 0 gets 0
    // instead of a division by zero.
    const std::pair<int32_t, double> values[] = {
        {403, x.app},       {421, x.units},  {404, x.factor != 0 ? x.per_unit / x.factor : 0},
        {426, x.status},    {444, x.factor}, {419, x.branch},
        {418, x.line_type}, {416, x.tap_x},  {417, 0}};
    for (const auto& [code, v] : values) SetCdtVal(c, code, "", v);
    SetCdtVal(c, 405, x.load_units, 0);
  }
  SetCdtVal(7, 443, "", -1);
  // Replaces the source of the model's extents with fixed numbers in the order least x, least y,
  // greatest x, greatest y, so the section does not depend on a drawing.
  summary_model_extents() = [] { return std::array<double, 4>{-10.5, 0, 2500, 1250.25}; };
  SummaryFile out;
  ASSERT_TRUE(out.open_replace(model + ".sum"));
  Write_Summary_Section(0, out);
  Write_Summary_Section(6, out);
  Write_Summary_Section(9, out);
  ASSERT_TRUE(out.close());
  // Customer 7 is deleted and shows up in the deleted count alone. The other six have 2 + 1 + 1 +
  // 3 + 1 + 4 = 12 units, and turned-off ones stay in the counts. The first customer's 2 x 100
  // gives the 200.0 CFH out. The totals of the compressor section end in a blank because no unit
  // is known.
  const std::vector<std::string> expected = {
      "[TABS] .25",
      "",
      "Compressor Data...",
      "",
      " Compressor  to East",
      "  Control Style: Downstream",
      "  Compressor Type: C-100",
      "  Flow Rate: 512 MCFH",
      "  *** Cannot Calculate - Compressor Type Not Found In Current Compressor Property Table",
      "",
      "",
      " Total Required Power = 0 ",
      " Total Rated Power = 0 ",
      " Total Fuel Usage = 0 ",
      "[TABS] .25",
      "[TABS] .25",
      "",
      "Customer Summary...",
      "",
      " Total Customer Count: 6",
      " Total Customer Unit Count: 12",
      "",
      " Total Turned 'Off' Customers: 2",
      "",
      " Total Customers Assigned To 'From' Node: 1",
      " Total Customers Assigned To 'To' Node: 1",
      " Total Customers Assigned To 'Both' Nodes: 1",
      " Total Customers Assigned To No Node: 1",
      " Total Wet-Central Pre 1977 Customers: 1",
      " Total Wet-Central Post 1976 Customers: 1",
      " Total Non-Central Older Customers: 0",
      " Total Non-Central Newer Customers: 0",
      "",
      // The from customer's CFH: -50 off (status 0.4), 0 out from the third.
      " Total Unadjusted Load Turned 'Off': -50.0 CFH",
      " Total Unadjusted Load In-To System: 0.0 CFH",
      " Total Unadjusted Load Out-Of System: 200.0 CFH",
      // 3 x -1000 cfh = 3 MCFH out; the turned-off one is shown nowhere.
      " Total Diversified Usage In-To System: 0.0 MCFH",
      " Total Diversified Usage Out-Of System: 3.0 MCFH",
      "",
      " Total Number Of Branch Customers: 1",
      " Total Number Of Header Customers: 2",
      " Total Number Of Polyline Customers: 1",
      "",
      " Total Number Of Customers With Unassigned Service Line Coordinates: 1",
      " Total Number Of Deleted Customers: 1",
      "[TABS] .25",
      "[TABS] .25",
      "",
      "Graphics Summary...",
      " (All Facility Types)",
      "",
      " Graphic Vertices: " + nv::platform::vb_cstr(GetVtxVal(1, 807)),
      " Arcs: 1",
      " Polylines: 1",
      " 2-Point Lines: 1",
      "",
      " Minimum X-Coordinate Value: -10.5",
      " Minimum Y-Coordinate Value: 0",
      " Maximum X-Coordinate Value: 2500",
      " Maximum Y-Coordinate Value: 1250.25",
      "[TABS] .25",
  };
  EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));
  // All customers deleted: the section is its two tab lines.
  for (int32_t c = 1; c <= 7; ++c) SetCdtVal(c, 443, "", -1);
  SummaryFile none;
  ASSERT_TRUE(none.open_replace(model + ".sum"));
  Write_Customer_Summary(none);
  ASSERT_TRUE(none.close());
  EXPECT_EQ(file_lines(model + ".sum"), (std::vector<std::string>{"[TABS] .25", "[TABS] .25"}));
}

// A compressor table of one row in its file layout: 388-byte records, the
// first a header.
void write_compressor_table(const std::string& path, const char* code, int16_t method, float fuel,
                            float rated, const char* fuel_units, const char* power_units) {
  std::ofstream out(path, std::ios::binary);
  char rec[388];
  // Unlike the pipe table, the header here is zero-filled, so the version text is ended by the
  // zeros behind it.
  std::memset(rec, 0, sizeof rec);
  std::memcpy(rec, "NV.10.2", 7);
  out.write(rec, sizeof rec);
  std::memset(rec, 0, sizeof rec);
  std::memset(rec, ' ', 40);
  // As in the pipe table, the code has a blank-filled field of 40 bytes and needs room for its
  // closing zero; the method number starts right behind the field.
  std::memcpy(rec, code, std::strlen(code));
  rec[std::strlen(code)] = 0;
  std::memcpy(rec + 40, &method, 2);
  std::memcpy(rec + 54, &fuel, 4);
  std::memcpy(rec + 58, &rated, 4);
  // The two unit texts are ten bytes apart and copied without a closing zero. Shorter texts are
  // ended by the zeros already in the record; a text of more than ten characters would run into
  // the next field.
  std::memcpy(rec + 62, fuel_units, std::strlen(fuel_units));
  std::memcpy(rec + 72, power_units, std::strlen(power_units));
  const int16_t display = 1;
  std::memcpy(rec + 82, &display, 2);
  out.write(rec, sizeof rec);
}

// The compressor at link record `at` of a model of `links` links (the
// others plain pipes between the same nodes): a record past 32,767 reaches
// the store whole.
TEST_F(SummaryReportTest, CompressorPowerAndFuelThroughTheCalculationLibrary) {
  // Runs the same compressor as the first of one link and as link 70,000 of 100,000. Cut to 16
  // bits, 70000 would become 4464, a plain pipe, and the expected data would not appear.
  for (const auto& [links, at] : {std::pair<int32_t, int32_t>{1, 1}, {100000, 70000}}) {
    SCOPED_TRACE(at);
    // The calculation library has to be loaded before the section is written; it is let go again
    // at the end of each pass.
    ASSERT_EQ(SetKVDll(), 0);
    // 519.67 is 60 F on the absolute Rankine scale (60 + 459.67). The formula below uses the same
    // base pressure and temperature.
    SetBaseCond(14.73f, 519.67f, "PSIA", "F", "lbm/ft-s", "Btu/cf");
    nv::shell::model_values().Decimals_Table[4] = 0;
    nv::shell::model_values().Pressure_Unit_Factor = 1;
    std::vector<LinkRow> rows(size_t(links), LinkRow{1, 2, 0, 0, 7, 0, 0, true});
    // Link records count from 1 and the vector from 0, hence at - 1.
    rows[size_t(at - 1)].kind = 2;
    build_model({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0, true}},
                rows, 0);
    // Suction 100 psig, discharge 200 psig, both over 14.7 psi of atmosphere,
    // at 60 F with k = 1.3; 100 MCFH through the compressor at 85 % and z 0.98.
    const char* names[] = {"SUCTION", "DISCHARGE"};
    const double gauge[] = {100, 200};
    for (int32_t n = 1; n <= 2; ++n) {
      SetNdtVal(n, 301, names[n - 1], 0);
      SetNdtVal(n, 302, "", gauge[n - 1]);
      SetNdtVal(n, 304, "PSIG", 0);
      SetNdtVal(n, 362, "", 1);
      SetNdtVal(n, 316, "", 14.7);
      SetNdtVal(n, 314, "", 60);
      SetNdtVal(n, 319, "", 1.3);
    }
    // The fields, in order: control style, efficiency, flow, compressibility factor and flow
    // factor. 100 MCFH x 1000 gives the 100,000 cubic feet an hour of the formula.
    const std::pair<int32_t, double> link[] = {{5, 1}, {11, 0.85}, {12, 100}, {16, 0.98}, {97, 1000}};
    for (const auto& [code, v] : link) SetPdtVal(at, code, "", v);
    SetPdtVal(at, 7, "C-200", 0);
    SetPdtVal(at, 13, "MCFH", 0);
    const std::string table = models + "comp.cpf";
    write_compressor_table(table, "C-200", 0, 8, 500, "Cfh/hp", "Hp");
    ASSERT_GT(ReadCLut(table.c_str()), 0);

    SummaryFile out;
    ASSERT_TRUE(out.open_replace(model + ".sum"));
    Write_Compressor_Data(out);
    ASSERT_TRUE(out.close());
    // The report is already on disk, so the library and the tables can go; the next pass loads
    // both afresh.
    FreeKVDll();
    FreeLut();

    // Adiabatic head: hp = 7.278e-5 pb T / (Tb eff) q z k/(k-1) ((p2/p1)^((k-1)/k) - 1),
    // pressures absolute, q in cubic feet an hour.
    const double p1 = 114.7, p2 = 214.7, k = 1.3, e = k / (k - 1);
    const double hp =
        7.278e-5 * 14.73 * 519.67 / (519.67 * 0.85) * 100000 * 0.98 * e * (std::pow(p2 / p1, 1 / e) - 1);
    // Holds the formula itself to a known size, so a slip in it is noticed here and not taken for
    // a fault of the report. At about 83.4 hp and 8 Cfh per hp the fuel comes to some 667 Cfh.
    EXPECT_NEAR(hp, 83.4, 0.1);
    const std::vector<std::string> expected = {
        "[TABS] .25",
        "",
        "Compressor Data...",
        "",
        " Compressor SUCTION to DISCHARGE",
        "  Control Style: Downstream",
        "  Compressor Type: C-200",
        "  Flow Rate: 100 MCFH",
        "  Flow Mode: Downstream",
        "  Compression Ratio: " + format_pattern(p2 / p1, "0.00") + " : 1",
        "  Estimated Power Requirement: " + format_pattern(hp, "0") + " Hp",
        "  Rated Power: 500 Hp",
        "  Fuel Usage Rate: 8 Cfh/hp",
        "  Estimated Fuel Usage: " + format_pattern(hp * 8, "0.00") + " Cfh",
        "",
        "",
        " Total Required Power = " + format_pattern(hp, "0") + " Hp",
        " Total Rated Power = 500 Hp",
        " Total Fuel Usage = " + format_pattern(hp * 8, "0") + " Cfh",
        "[TABS] .25",
    };
    EXPECT_EQ(format_pattern(p2 / p1, "0.00"), "1.87");
    EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));
  }
}

// One model for every section, written by the driver with every row ticked:
// a supply node A feeding B through a pipe of the pipe table and C through
// a compressor of the compressor table (worked out by the calculation
// library), and one turned-off customer on the pipe.
TEST_F(SummaryReportTest, EverySectionOfOneModelInOneFile) {
  ASSERT_EQ(SetKVDll(), 0);
  SetBaseCond(14.73f, 519.67f, "PSIA", "F", "lbm/ft-s", "Btu/cf");
  // By the expected lines: 0 for diameters, 2 for lengths, 4 for the compressor's flow, 7 for
  // pressures, 8 for system and supply flows, and 25 for customer loads.
  auto& decimals = nv::shell::model_values().Decimals_Table;
  decimals[0] = 3;
  decimals[2] = 1;
  decimals[4] = 0;
  decimals[7] = 2;
  decimals[8] = 1;
  decimals[25] = 1;
  nv::shell::model_values().Pressure_Unit_Factor = 1;
  nv::model::header_globals().Design_Factor = 1;
  //  p-known load-known adjB offB  base   ext adjX offX fixed t-known gravity changed report
  // (0 is known for pressures, loads and temperatures.)
  build_model({{0, 0, 0, 0, 3000, 0, 0, 0, 0, 0, 0.6, 0, true},
               {1, 0, 0, 0, -2000, 0, 0, 0, 0, 0, 0.6, 0, true},
               {1, 0, 0, 0, -1000, 0, 0, 0, 0, 0, 0.6, 0, true}},
              {{1, 2, 0, 0, 7, 0, 0, true}, {2, 3, 2, 0, 7, 0, 0, true}}, 1);
  const char* names[] = {"A", "B", "C"};
  // B and C have the suction and discharge pressures of the compressor test before, so the same 83
  // Hp and ratio of 1.87 are expected again.
  const double gauge[] = {50, 100, 200};
  for (int32_t n = 1; n <= 3; ++n) {
    SetNdtVal(n, 301, names[n - 1], 0);
    SetNdtVal(n, 302, "", gauge[n - 1]);
    SetNdtVal(n, 304, "PSIG", 0);
    SetNdtVal(n, 362, "", 1);
    SetNdtVal(n, 316, "", 14.7);
    SetNdtVal(n, 314, "", 60);
    SetNdtVal(n, 319, "", 1.3);
    SetNdtVal(n, 371, "", 0);
  }
  SetPdtVal(1, 7, "4 PE", 0);
  SetPdtVal(1, 9, "", 100);
  SetPdtVal(1, 10, "FT", 0);
  SetPdtVal(1, 94, "", 1);
  SetPdtVal(1, 49, "IN", 0);
  SetPdtVal(1, 92, "", 1);
  const std::pair<int32_t, double> compressor[] = {{5, 1}, {11, 0.85}, {12, 100}, {16, 0.98}, {97, 1000}};
  for (const auto& [code, v] : compressor) SetPdtVal(2, code, "", v);
  SetPdtVal(2, 7, "C-200", 0);
  SetPdtVal(2, 13, "MCFH", 0);
  for (int32_t p = 1; p <= 2; ++p) SetPdtVal(p, 28, "", 3);
  // One customer on link 1, applied to its from-node, with a status of 0 for off. Its load of -100
  // is therefore reported as turned off and not as flowing out. The service line counts as placed
  // although its second coordinate is 0, because the first is 5.
  const std::pair<int32_t, double> customer[] = {{433, 1}, {403, 1}, {421, 1}, {404, -100}, {444, 1},
                                                 {426, 0}, {419, 2}, {418, 4}, {416, 5},    {417, 0}};
  for (const auto& [code, v] : customer) SetCdtVal(1, code, "", v);
  SetCdtVal(1, 405, "CFH", 0);
  const std::string pipes = models + "pipes.ppf", compressors = models + "comp.cpf";
  write_pipe_table(pipes, {{"4 PE", 3.682f, 5.0f}});
  ASSERT_GT(ReadPLut(pipes.c_str()), 0);
  write_compressor_table(compressors, "C-200", 0, 8, 500, "Cfh/hp", "Hp");
  ASSERT_GT(ReadCLut(compressors.c_str()), 0);
  summary_model_extents() = [] { return std::array<double, 4>{0, 0, 200, 100}; };

  SummaryTicks all{};
  all.fill(true);
  // The driver takes the model name, adds the .sum ending itself and puts the first line ahead of
  // the sections, which the tests of single sections do not see.
  ASSERT_TRUE(Write_Summary_Report(model, all));
  FreeKVDll();
  FreeLut();

  // The compressor as in the adiabatic head written out above.
  const double p1 = 114.7, p2 = 214.7, e = 1.3 / 0.3;
  // Gas and base temperature are both 519.67 here, so they cancel and are left out of the formula.
  const double hp = 7.278e-5 * 14.73 / 0.85 * 100000 * 0.98 * e * (std::pow(p2 / p1, 1 / e) - 1);
  // The sections follow the rows of the dialog, not their numbers: compressors (0), customers (6),
  // fittings (8), graphics (9), nodes (7), pipes (2), regulators (3), supply (4) and the system
  // last. In the system block A's 3000 in equals the 2000 + 1000 out, so the difference is 0.0.
  // The compressor counts as a link and as part of Mains.
  const std::vector<std::string> expected = {
      kSummaryFirstLine,
      // Compressors.
      "[TABS] .25",
      "",
      "Compressor Data...",
      "",
      " Compressor B to C",
      "  Control Style: Downstream",
      "  Compressor Type: C-200",
      "  Flow Rate: 100 MCFH",
      "  Flow Mode: Downstream",
      "  Compression Ratio: 1.87 : 1",
      "  Estimated Power Requirement: " + format_pattern(hp, "0") + " Hp",
      "  Rated Power: 500 Hp",
      "  Fuel Usage Rate: 8 Cfh/hp",
      "  Estimated Fuel Usage: " + format_pattern(hp * 8, "0.00") + " Cfh",
      "",
      "",
      " Total Required Power = " + format_pattern(hp, "0") + " Hp",
      " Total Rated Power = 500 Hp",
      " Total Fuel Usage = " + format_pattern(hp * 8, "0") + " Cfh",
      "[TABS] .25",
      // Customers: one on the from-node, off, a branch customer on a polyline service line.
      "[TABS] .25",
      "",
      "Customer Summary...",
      "",
      " Total Customer Count: 1",
      " Total Customer Unit Count: 1",
      "",
      " Total Turned 'Off' Customers: 1",
      "",
      " Total Customers Assigned To 'From' Node: 1",
      " Total Customers Assigned To 'To' Node: 0",
      " Total Customers Assigned To 'Both' Nodes: 0",
      " Total Customers Assigned To No Node: 0",
      "",
      " Total Unadjusted Load Turned 'Off': -100.0 CFH",
      " Total Unadjusted Load In-To System: 0.0 CFH",
      " Total Unadjusted Load Out-Of System: 0.0 CFH",
      "",
      " Total Number Of Branch Customers: 1",
      " Total Number Of Header Customers: 0",
      " Total Number Of Polyline Customers: 1",
      "",
      " Total Number Of Customers With Unassigned Service Line Coordinates: 0",
      " Total Number Of Deleted Customers: 0",
      "[TABS] .25",
      // Fittings: none.
      "[TABS] 0.25 1.0 1.0 1.0 1.0 1.0 5.0 1.0",
      "",
      "Fitting Summary...",
      "",
      " Pipe ID No\tPipe Type\tFitting Type\tEq Length, FT\tPart Number\tDescription\tCost Each",
      "[TABS] 0.25 3.0 1.0",
      "",
      " Total Fittings (Attached To A Pipe) = \t0",
      " Total Fittings (Hydrualic Type) = \t0",
      " Total Fittings = \t0",
      " Total Cost = \t0.00",
      "",
      " Note: Equivalent Length Based On Fitting Equivalent Diameter",
      // Graphics: both links 2-point lines.
      "[TABS] .25",
      "",
      "Graphics Summary...",
      " (All Facility Types)",
      "",
      " Graphic Vertices: " + nv::platform::vb_cstr(GetVtxVal(1, 807)),
      " Arcs: 0",
      " Polylines: 0",
      " 2-Point Lines: 2",
      "",
      " Minimum X-Coordinate Value: 0",
      " Minimum Y-Coordinate Value: 0",
      " Maximum X-Coordinate Value: 200",
      " Maximum Y-Coordinate Value: 100",
      "[TABS] .25",
      // Nodes: three connection nodes.
      "[TABS] .25",
      "",
      "Node Summary...",
      "",
      " Total Node Count: 3",
      " Connection Node Count: 3",
      " Control Fitting Node Count: 0",
      " Valve Node Count: 0",
      " Key Valve Node Count: 0",
      // Pipes: 100 ft at 5 a foot.
      "[TABS] 0.25 1.75 1.75 0.75 1.25",
      "",
      "Pipe Summary...",
      "",
      " Size/Type Code\tInside Diameter, IN\tPipe Count\tLength, FT\tCost",
      " 4 PE\t3.682\t1\t100.0\t500",
      "",
      " Total =\t\t1\t100.0\t500",
      // Regulators: none.
      "[TABS] .25",
      "",
      "Regulator Data...",
      "",
      "Model Contains No Regulators.",
      "[TABS] .25",
      // Supply: A alone, 3000 cfh shown in its MCFH.
      "[TABS] .25 1.50 1.0 1.50",
      "",
      "Supply Nodes...",
      "",
      " Node Name\t% Of Total\tFlow Rate\tPressure",
      " A\t100.00\t3.0 MCFH\t50.00 PSIG",
      "",
      " Total All Flows =\t\t3.0 MCFH",
      "[TABS] .25 1.50 1.0 1.50",
      // System: A's pressure known, every load known; 3 MCFH in and out.
      "[TABS] .25",
      "",
      "System Summary...",
      "",
      " Total Node Count: 3",
      " Total Pipe Count: 2",
      " Total Customer Count: 1",
      "",
      " Known Pressures: 1",
      " Unknown Pressures: 2",
      " Known Loads: 3",
      " Unknown Loads: 0",
      " Total Knowns: 4",
      " Total Unknowns: 2",
      "",
      " Number Of Nodes Turned 'Off': 0",
      " Nodes Connected Only To Turned 'Off' Pipes: 0",
      "",
      " Known Temperatures: 3",
      " Unknown Temperatures: 0",
      " Known Gas Properties: 3",
      " Unknown Gas Properties: 0",
      "",
      " Design Factor: 1.000",
      " Total Base Flow (Load) In-To The System: 3.0 MCFH",
      " Total Base Flow (Load) Out-Of The System: 3.0 MCFH",
      "",
      " Total External Flow (Load) In-To The System: 0.0 MCFH",
      " Total External Flow (Load) Out-Of The System: 0.0 MCFH",
      "",
      " Total All Flows In-To The System: 3.0 MCFH",
      " Total All Flows Out-Of The System: 3.0 MCFH",
      " Difference In Total Flows: 0.0 MCFH",
      "",
      "",
      "Element Summary...",
      "",
      " Compressors: 1",
      " Fittings: 0",
      " Pipes: 1",
      " Regulators: 0",
      " Valves: 0",
      " Wells: 0",
      "",
      " Attached Fittings: 0",
      "",
      " Number Of Closed Elements: 0",
      "",
      "Facility Summary...",
      "",
      " Mains: 2",
      "[TABS] .25",
  };
  EXPECT_TRUE(same_lines(file_lines(model + ".sum"), expected));
}

}  // namespace
}  // namespace nv::output::test
