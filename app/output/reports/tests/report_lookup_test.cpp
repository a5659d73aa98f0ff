// The report window's line lookup: every pattern of the solution log and
// the data-check report as a table of lines, the mode by extension and
// editor state, and clicks on the page that find, mark and keep the mark.
#include "output/reports/report_lookup.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <fstream>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "output/reports/ViewOtherPict.h"
#include "shell/tests/window_test_support.h"

namespace nv::output::test {
namespace {

using K = LineLookup::Kind;

// Each row gives one line to Read_Report_Line in solution-log mode and checks every field of the
// answer. EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
// line tells which row it was.
TEST(ReportLookup, SolutionLogLines) {
  struct Case {
    const char* line;
    K kind;
    const char* name;
    const char* to;
    int32_t record;
    // Expected apart from kind, because a line can be marked without leading anywhere: "Exception:
    // something else" gives kind None with mark true, while "Pipe Record: 5" gives None and stays
    // unmarked.
    bool mark;
  };
  // Names may contain their own separators, so the last one counts: "Main, North, 0.3 psi" yields
  // "Main, North", and "Go to Town to Mill" splits into "Go to Town" and "Mill". A large-error
  // line without a comma, or with nothing before it, names no node but is still marked. Leading
  // blanks don't matter, and record 0 is no record.
  const Case cases[] = {
      {"   Exception: Large Error At Node - N1, 2.5 psi", K::NodeByName, "N1", "", 0, true},
      {"Exception: Large Error At Node - Main, North, 0.3 psi", K::NodeByName, "Main, North", "", 0, true},
      {"Exception: Large Error At Node - N1", K::None, "", "", 0, true},
      {"Exception: Large Error At Node - , 2", K::None, "", "", 0, true},
      {"Exception: Zero Pressure Node - ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", K::NodeByName,
       "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", "", 0, true},
      {"Exception: Negative Pressure Node - Far End", K::NodeByName, "Far End", "", 0, true},
      {"Exception: Low Flow Element - A to B", K::PipeByEnds, "A", "B", 0, true},
      {"Exception: Zero Flow Element - Go to Town to Mill", K::PipeByEnds, "Go to Town", "Mill", 0, true},
      {"Exception: Large Pressure Value Node - N4", K::None, "", "", 0, true},
      {"Exception: something else", K::None, "", "", 0, true},
      {"   Indentical From And To Node - Pipe Record: 17", K::PipeByRecord, "", "", 17, true},
      {"Indentical From And To Node - Pipe Record: 0", K::None, "", "", 0, true},
      {"Indentical From And To Node - Pipe", K::None, "", "", 0, false},
      {"Pipe Record: 5", K::None, "", "", 0, false},
      {"", K::None, "", "", 0, false},
  };
  for (const Case& c : cases) {
    const LineLookup r = Read_Report_Line(kLookupSolutionLog, c.line);
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.name, c.name) << c.line;
    EXPECT_EQ(r.to_name, c.to) << c.line;
    EXPECT_EQ(r.record, c.record) << c.line;
    EXPECT_EQ(r.mark, c.mark) << c.line;
  }
}

TEST(ReportLookup, DataCheckLines) {
  struct Case {
    const char* line;
    K kind;
    const char* name;
    int32_t record;
    bool mark;
  };
  // The wording rules differ by line type. Customer lines match in any letter case and need no
  // comma after the number, whose leading digits are enough ("9x" reads 9). Node and pipe lines
  // need "Record " in that exact case, or they are not even marked; with it but without the ", "
  // after the number, as in "Record 31", they are marked and find nothing.
  const Case cases[] = {
      {"Customer Link ID Missing - Record 12, Pipe 4", K::CustByRecord, "", 12, true},
      {"CUSTOMER RECORD 12", K::CustByRecord, "", 12, true},  // no ", ": the number that follows
      {"Customer Record 9x, more", K::CustByRecord, "", 9, true},
      {"Customer Without A Record Number", K::None, "", 0, true},  // "RECORD " reads 0
      {"Customer Missing Its Tap", K::None, "", 0, false},
      {"Node: Missing Name - Record 31, X 100", K::NodeByRecord, "", 31, true},
      {"Node: Missing Name - Record 31", K::None, "", 0, true},
      {"Node: Missing Name - record 31, x", K::None, "", 0, false},
      {"Node: Missing Name - Record , x", K::None, "", 0, true},
      {"Pipe: Zero Length - Record 44, Size 2", K::PipeByRecord, "", 44, true},
      {"Pipe: Zero Length - Record: 0, Size 2", K::None, "", 0, false},
      {"Pipe: Zero Length - Record 0, Size 2", K::None, "", 0, true},
      {"Connection Error At Node North, 3 Pipes", K::NodeByName, "North", 0, true},
      {"Connection Error At Node North", K::None, "", 0, true},
      {"Large Elevation Change At Node Hill, 300 ft", K::NodeByName, "Hill", 0, true},
      {"Large Elevation Change At Node Hill", K::None, "", 0, false},
      {"Other: Record 3, x", K::None, "", 0, false},
  };
  for (const Case& c : cases) {
    const LineLookup r = Read_Report_Line(kLookupDataCheck, c.line);
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.name, c.name) << c.line;
    EXPECT_EQ(r.record, c.record) << c.line;
    EXPECT_EQ(r.mark, c.mark) << c.line;
  }
}

// Both conditions must hold: a known extension, in any letter case, and an open editor. The same
// .slg path gives kLookupNone once the editor flag is false.
TEST(ReportLookup, ModeByExtensionAndEditor) {
  EXPECT_EQ(lookup_mode_for("/m/town.slg", true), kLookupSolutionLog);
  EXPECT_EQ(lookup_mode_for("/m/TOWN.SLG", true), kLookupSolutionLog);
  EXPECT_EQ(lookup_mode_for("/m/town.dck", true), kLookupDataCheck);
  EXPECT_EQ(lookup_mode_for("/m/town.slg", false), kLookupNone);
  EXPECT_EQ(lookup_mode_for("/m/town.sum", true), kLookupNone);
  EXPECT_EQ(lookup_mode_for("", true), kLookupNone);
}

// Opens real report windows but swaps the find commands for recorders that append to one list, so
// a test can check the order of calls across different commands as well as their arguments.
class LookupWindowTest : public nv::shell::test::WindowTest {
 protected:
  // Not cleared between clicks, so an expected list covers everything since the test began.
  std::vector<std::string> calls;
  void SetUp() override {
    WindowTest::SetUp();
    nv::shell::settings_globals().Preferences[2] = 1;  // tool tips shown
    reset_report_lookup_seams();
    auto& s = report_lookup_seams();
    s.CMD_Find_Node = [this](int16_t m, int32_t r, const std::string& n) {
      calls.push_back("node " + std::to_string(m) + " " + std::to_string(r) + " " + n);
    };
    s.CMD_Find_Pipe = [this](int16_t m, int32_t r) {
      calls.push_back("pipe " + std::to_string(m) + " " + std::to_string(r));
    };
    s.CMD_Find_Cust = [this](int16_t m, int32_t r) {
      calls.push_back("cust " + std::to_string(m) + " " + std::to_string(r));
    };
    s.Editor_To_Front = [this] { calls.push_back("front"); };
    s.FindPipeByNodeName = [this](const std::string& a, const std::string& b) {
      calls.push_back("ends " + a + "|" + b);
      // Only a first end named "A" has a pipe, number 6; any other pair returns 0, which stands
      // for no pipe between the nodes.
      return a == "A" ? 6 : 0;
    };
    if (auto* m = nv::shell::main_window()) {
      m->resize(1400, 900);
      m->show();
    }
  }
  void TearDown() override {
    Unload_ViewOtherPict();
    // Objects handed to deleteLater are destroyed here, before the base fixture is torn down,
    // instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The recorders capture this fixture, so they must not stay installed after it is gone.
    reset_report_lookup_seams();
    WindowTest::TearDown();
  }
  ViewOtherPict& open(const std::string& name, const std::string& text, bool editor) {
    // Set before the file is shown, because the window's lookup mode depends on whether the editor
    // is open.
    nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = editor ? -1 : 0;
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the window reads it. Binary mode keeps the "\r\n" ends as given.
    std::ofstream(models + name, std::ios::binary) << text;
    Show_Report_File(models + name, "Solution Log Report - ");
    QCoreApplication::processEvents();
    return *report_window();
  }
  // A press and release in the middle of the drawn line.
  static void click_line(ViewOtherPict& w, int32_t line) {
    for (const auto& d : w.drawn)
      if (d.line == line) {
        // PICT_Click takes no position, so the press has to come first to supply it. Half a line
        // height below the top avoids landing on the border between two lines.
        w.PICT_MouseDown(d.top + w.line_height() / 2);
        w.PICT_Click();
        // Leave at once: a click that marks a line can add to w.drawn, the list this loop is
        // walking.
        return;
      }
    ADD_FAILURE() << "line " << line << " not drawn";
  }
  // The latest drawing of the line: a mark draws over the page's text.
  static bool red(const ViewOtherPict& w, int32_t line) {
    // No early exit, so the last entry for the line wins. A line that isn't drawn also gives
    // false.
    bool r = false;
    for (const auto& d : w.drawn)
      if (d.line == line) r = d.red;
    return r;
  }
};

TEST_F(LookupWindowTest, AClickFindsAndMarksTheLine) {
  std::string text = "Exception: Low Flow Element - A to B\r\n";
  text += "   Exception: Large Error At Node - N1, 2.5 psi\r\n";
  text += "   Exception: Low Flow Element - A to B\r\n";
  text += "   Exception: Low Flow Element - C to D\r\n";
  text += "Solved In 4 Iterations\r\n";
  for (int i = 0; i < 300; ++i) text += "filler " + std::to_string(i) + "\r\n";
  ViewOtherPict& w = open("town.slg", text, true);
  EXPECT_EQ(w.Lookup_Mode, kLookupSolutionLog);
  EXPECT_EQ(w.PICT->toolTip().toStdString(),
            "Use The Scroll Bars To Browse The Contents - Click On An Item To Flag It");
  // Line 0 never answers.
  click_line(w, 0);
  EXPECT_TRUE(calls.empty());
  click_line(w, 1);
  click_line(w, 2);
  click_line(w, 3);
  click_line(w, 4);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"node 0 0 N1", "front", "ends A|B", "pipe 4 6", "front", "ends C|D"}));
  EXPECT_TRUE(red(w, 1));
  EXPECT_TRUE(red(w, 2));
  EXPECT_TRUE(red(w, 3));  // no pipe between them: marked all the same
  EXPECT_FALSE(red(w, 4));
  // Still red after scrolling away and back.
  w.VSCRL->setValue(200);
  EXPECT_EQ(w.drawn.front().line, 200);
  w.VSCRL->setValue(0);
  EXPECT_TRUE(red(w, 1));
  EXPECT_TRUE(red(w, 2));
  EXPECT_FALSE(red(w, 5));
}

TEST_F(LookupWindowTest, OtherReportsAndAClosedEditorAnswerNothing) {
  const std::string text = "title\r\n   Exception: Large Error At Node - N1, 2.5 psi\r\nend\r\n";
  for (const auto& [name, editor] : {std::pair<const char*, bool>{"town.slg", false}, {"town.sum", true}}) {
    ViewOtherPict& w = open(name, text, editor);
    EXPECT_EQ(w.Lookup_Mode, kLookupNone) << name;
    EXPECT_EQ(w.PICT->toolTip().toStdString(), "Use The Scroll Bars To Browse The Contents") << name;
    click_line(w, 1);
    EXPECT_TRUE(calls.empty()) << name;
    EXPECT_FALSE(red(w, 1)) << name;
  }
  // A data-check report.
  ViewOtherPict& w = open("town.dck", "Data Check\r\nPipe: Zero Length - Record 44, Size 2\r\nend\r\n", true);
  EXPECT_EQ(w.Lookup_Mode, kLookupDataCheck);
  click_line(w, 1);
  // The list was still empty after the loop, so these two calls come from this click alone. The
  // record number is read from the line itself, with no search by end nodes.
  EXPECT_EQ(calls, (std::vector<std::string>{"pipe 4 44", "front"}));
  EXPECT_TRUE(red(w, 1));
}

}  // namespace
}  // namespace nv::output::test
