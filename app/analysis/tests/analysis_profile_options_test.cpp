// The route profile options: Profile.ini line by line after each button,
// the file read back into the dialog (short, over-counted and damaged
// files), and Escape.
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "analysis/SetProfile.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/shell_globals.h"

namespace nv::analysis::test {
namespace {

// Reads the file as lines with a trailing '\r' taken off, so CRLF and LF files compare alike. A
// final line end adds no empty entry, and a file that can't be opened gives an empty list.
std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

class ProfileOptionsTest : public nv::shell::test::WindowTest {
 protected:
  // Shows the dialog with `act` in the person's place.
  void with_dialog(const std::function<void(SetProfile&)>& act) {
    // Stays false if no dialog reaches the driver, so a test whose `act` never ran fails instead
    // of passing unnoticed.
    bool reached = false;
    nv::shell::modal_driver() = [&](QDialog& dialog) {
      reached = true;
      act(static_cast<SetProfile&>(dialog));
    };
    Show_SetProfile();
    // The driver holds references to this call's locals, so it must be gone before they are.
    nv::shell::modal_driver() = nullptr;
    EXPECT_TRUE(reached);
  }
  static void check(SetProfile& d, int row) { d.LST0->item(row)->setCheckState(Qt::Checked); }
  // A reference to the shared global: a test can set a value first and then see whether the dialog
  // replaced it.
  int16_t& result() { return nv::shell::settings_globals().Dialog_Result; }
};

TEST_F(ProfileOptionsTest, ContinueWritesFourteenLinesAndTheStyle) {
  // A value the dialog must overwrite: Continue with OPT[2] chosen leaves 2.
  result() = 7;
  with_dialog([&](SetProfile& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Route Profile Options...");
    ASSERT_EQ(d.LST0->count(), 6);
    EXPECT_EQ(d.LST0->item(0)->text().toStdString(), "Combined Profile (Combines All Selected Items)");
    check(d, 0);
    check(d, 4);
    d.OPT[2]->setChecked(true);
    d.CMD[1]->click();
  });
  EXPECT_EQ(result(), 2);
  // The first line, then a flag and a code for each of the six rows, then the style: 1 + 12 + 1 =
  // 14 lines. Row r has its flag at index 1 + 2r, so the ticks on rows 0 and 4 are the "1" at
  // indices 1 and 9.
  EXPECT_EQ(file_lines(profile_ini_path()),
            (std::vector<std::string>{"5", "1", "0", "0", "313", "0", "12", "0", "33", "1", "302", "0", "314",
                                      "2"}));
  const ProfileSettings s = Read_Profile_Ini();
  EXPECT_TRUE(s.on(kProfileCombined));
  EXPECT_TRUE(s.on(kProfilePressure));
  EXPECT_FALSE(s.on(kProfileFlow));
  EXPECT_EQ(s.style, 2);
  // Opened again, the dialog shows what it kept.
  with_dialog([&](SetProfile& d) {
    EXPECT_EQ(d.LST0->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(d.LST0->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(d.OPT[2]->isChecked());
    d.CMD[0]->click();
  });
}

TEST_F(ProfileOptionsTest, CancelAlsoWritesAndNoStyleLeavesTheResult) {
  with_dialog([&](SetProfile& d) {
    check(d, 5);
    d.OPT[3]->setChecked(true);
    d.CMD[0]->click();
  });
  // Cancel gives -1 even with OPT[3] chosen, yet the tick and the style still reach the file
  // below.
  EXPECT_EQ(result(), -1);
  auto lines = file_lines(profile_ini_path());
  ASSERT_EQ(lines.size(), 14u);
  // Row 5's flag, at 1 + 2 * 5; the style follows the last code at index 13.
  EXPECT_EQ(lines[11], "1");
  EXPECT_EQ(lines[13], "3");

  // With no file to read, no style button starts chosen. Continue then writes no style line, which
  // leaves 13 lines and the preset result of 5.
  std::filesystem::remove(profile_ini_path());
  result() = 5;
  with_dialog([&](SetProfile& d) {
    for (auto* o : d.OPT) EXPECT_FALSE(o->isChecked());
    check(d, 1);
    d.CMD[1]->click();
  });
  EXPECT_EQ(result(), 5);
  lines = file_lines(profile_ini_path());
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3], "1");
  EXPECT_EQ(Read_Profile_Ini().style, -1);
}

TEST_F(ProfileOptionsTest, EscapeContinues) {
  with_dialog([&](SetProfile& d) {
    d.OPT[1]->setChecked(true);
    // Sent straight to the dialog, so the test doesn't depend on which widget has the focus. The
    // result is the chosen style, 1, and not Cancel's -1.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &esc);
  });
  EXPECT_EQ(result(), 1);
}

TEST_F(ProfileOptionsTest, ShortOverCountedAndDamagedFilesReadWhatTheyHold) {
  const struct {
    const char* name;
    const char* text;
    // In the dialog's row order, that is codes 0, 313, 12, 33, 302, 314, whatever order the file's
    // text has. A style of -1 stands for none read or one not accepted, such as 9.
    std::array<bool, 6> checked;
    int16_t style;
  } cases[] = {
      {"over-counted n",
       "9\n1\n0\n1\n313\n0\n12\n1\n33\n0\n302\n1\n314\n1\n0\n1\n0\n1\n0\n1\n0\n",
       {true, true, false, true, false, true},
       -1},
      {"short", "5\n0\n0\n1\n313\n", {false, true, false, false, false, false}, -1},
      {"garbage flag", "5\n1\n0\nxx\n313\n", {true, false, false, false, false, false}, -1},
      {"blanks around numbers",
       " 5 \n 1\n0\n0\n313\n0\n12\n0\n33\n0\n302\n0\n314\n 3 \n",
       {true, false, false, false, false, false},
       3},
      {"style out of range", "5\n0\n0\n0\n313\n0\n12\n0\n33\n0\n302\n0\n314\n9\n", {}, -1},
      {"empty", "", {}, -1},
      // Each flag is its code's row, in whatever order the file has them.
      {"another order",
       "5\n1\n302\n0\n0\n0\n313\n0\n12\n1\n33\n0\n314\n2\n",
       {false, false, false, true, true, false},
       2},
      {"a code of no row",
       "5\n1\n999\n1\n313\n0\n12\n0\n33\n0\n302\n0\n314\n",
       {false, true, false, false, false, false},
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Binary mode keeps the line ends as the case gives them. The temporary stream closes at the
    // end of the statement, so the text is on disk before it is read.
    std::ofstream(profile_ini_path(), std::ios::binary | std::ios::trunc) << c.text;
    const ProfileSettings s = Read_Profile_Ini();
    EXPECT_EQ(s.checked, c.checked);
    EXPECT_EQ(s.style, c.style);
    with_dialog([&](SetProfile& d) {
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.LST0->item(i)->checkState() == Qt::Checked, c.checked[static_cast<size_t>(i)]) << i;
      // Cancel writes the file too, so each case starts by truncating it.
      d.CMD[0]->click();
    });
  }
}

TEST_F(ProfileOptionsTest, DialogFitsItsTexts) {
  with_dialog([&](SetProfile& d) {
    d.show();
    // Lets the layout settle, since the widths compared below are final only after the dialog is
    // shown.
    QCoreApplication::processEvents();
    EXPECT_GE(d.LST0->viewport()->width(), d.LST0->sizeHintForColumn(0));
    for (auto* o : d.OPT) EXPECT_GE(o->width(), o->sizeHint().width());
    d.grab().save(
        QString::fromStdString((nv::shell::test::test_output("profile") / "profile_options.png").string()));
    d.CMD[0]->click();
  });
}

// A settings folder that refuses the file is said, with why.
TEST_F(ProfileOptionsTest, ASettingsFileTheFolderRefusesIsSaid) {
  const std::string kept = nv::shell::settings_globals().Settings_Folder;
  nv::shell::settings_globals().Settings_Folder = settings + "none/";
  // Empties the messages gathered so far, so that `said` holds only what this dialog reports.
  take_messages();
  with_dialog([&](SetProfile& d) { d.CMD[1]->click(); });
  const auto said = take_messages();
  // Put back before the assertions, because a failing ASSERT returns at once and would leave the
  // changed folder in the global settings.
  nv::shell::settings_globals().Settings_Folder = kept;
  ASSERT_EQ(said.size(), 1u);
  // Only the start is compared; the reason after the dash is left open and printed on failure.
  EXPECT_EQ(said[0].rfind("Error Reading Or Writing " + settings + "none/Profile.ini - ", 0), 0u) << said[0];
}

}  // namespace
}  // namespace nv::analysis::test
