// The fitting pop-up: opening a pipe's list, adding and removing fittings
// with the total worked by hand, Clear, Close read back through the store,
// Cancel, the undo of a Close, a deleted pipe, a regulator, and the 256th
// fitting refused.
#include <QApplication>
#include <cmath>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "lists/list_seams.h"
#include "platform/desktop_hooks.h"
#include "shell/tests/window_test_support.h"
#include "tables/Pop_Fitting.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

// Drives the pop-up through scripts and checks both what it shows and what it leaves in the pipe
// and fitting stores. PopFittingTest loads a fitting table of two entries and a network of three
// pipes; with_pop chooses the pipe, installs the script as the modal driver and opens the window,
// and the script has run by the time it returns. In a script CMD_Click takes 0 for Close, 1 for
// Cancel, 3 for Clear and 7 to work the total out again. Pipe field 18 holds the number of
// fittings and 19 their total; fitting field 903 holds the owning pipe and 901 the name.
double pdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetPdtVal(r, none, code);
}

// The fittings a pipe owns now, in record order.
std::vector<std::string> fittings_of(int32_t record) {
  std::vector<std::string> out;
  for (int32_t k :
       owned_fittings(static_cast<int32_t>(pdt(record, 1)), static_cast<int32_t>(pdt(record, 18)))) {
    char b[22] = {};
    GetFdtVal(k, b, 901);
    out.push_back(b);
  }
  return out;
}

class PopFittingTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Record elbow(436), tee(436);
    // The floats at 40 and 44 are the length and diameter that scaled() is given: 10 and 2 for
    // ELBOW, 20 and 4 for TEE.
    elbow.text(0, 40, "ELBOW").f32(40, 10).f32(44, 2).text(56, 10, "IN").text(66, 10, "FT").i16(166, 1);
    tee.text(0, 40, "TEE").f32(40, 20).f32(44, 4).text(56, 10, "IN").text(66, 10, "FT").i16(166, 1);
    write_table(kLutFitting, "NV.10.3", {elbow, tee});
    ASSERT_GT(ReadFLut((props + "fit.fpf").c_str()), 0);
    // ReadFLut is called directly above, so the two flags for a loaded table are set by hand.
    Lut_Status()[kLutFitting] = 1;
    nv::lists::list_seams().Property_Table_Valid[kLutFitting] = 1;
    // Pipe 2 carries a third value and serves as the regulator further down; pipes 1 and 3 are
    // plain.
    build_network({"North", "South"}, {{1, 2}, {2, 1, 1}, {1, 2}});
    for (int32_t r = 1; r <= 3; ++r) {
      // The same 4.026 stands in scaled(), so the two must change together.
      SetPdtVal(r, 7, "4.026", 0);
      SetPdtVal(r, 92, "", 1);
      SetPdtVal(r, 94, "", 1);
      SetPdtVal(r, 5, "", 1);
      SetPdtVal(r, 10, "FT", 0);
    }
    // Each test starts with no fitting records and plants its own.
    FreeFdt();
    ReallocFdt(0);
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  void TearDown() override {
    // The driver left behind by with_pop refers to a script that no longer exists, so it must go
    // before another window can open.
    nv::shell::modal_driver() = nullptr;
    TablesTest::TearDown();
  }
  // Opens the pop-up for a pipe and hands it to the script.
  void with_pop(int32_t record, const std::function<void(Pop_Fitting&)>& script) {
    Fitting_Pipe() = record;
    // The cast is unchecked: it holds because Show_Pop_Fitting opens a Pop_Fitting.
    nv::shell::modal_driver() = [&](QDialog& d) { script(static_cast<Pop_Fitting&>(d)); };
    Show_Pop_Fitting(nullptr);
  }
  static void add(Pop_Fitting& p, const std::string& name) {
    // The name must be in the list, as findText gives -1 for a missing one. LST_Click then does
    // the adding, one fitting a call.
    p.LST0->setCurrentIndex(p.LST0->findText(QString::fromStdString(name)));
    p.LST_Click();
  }
  // A fitting's length l, given for diameter d, restated for the pipe's 4.026. ELBOW gives 10 *
  // (4.026 / 2)^4.796763, about 286.7, and TEE about 20.63.
  static double scaled(double l, double d) { return l * std::pow(4.026 / d, 4.796763); }
  static std::string two(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
  }
};

TEST_F(PopFittingTest, AddingFittingsShowsTheirTotalAndCloseStoresThem) {
  with_pop(1, [&](Pop_Fitting& p) {
    EXPECT_EQ(p.FIT_LST->count(), 0);
    EXPECT_EQ(p.DAT0->text(), "");
    EXPECT_EQ(p.windowTitle(), "Fitting Data - Rec Number: 1, ID Number: 1, Nodes: North to South");
    EXPECT_EQ(p.LBL[0]->text(), "FT");
    add(p, "ELBOW");
    EXPECT_EQ(p.DAT0->text().toStdString(), two(scaled(10, 2)));
    add(p, "TEE");
    add(p, "ELBOW");
    // Two elbows and a tee come to about 594.1; a fitting used twice counts twice.
    EXPECT_EQ(p.DAT0->text().toStdString(), two(2 * scaled(10, 2) + scaled(20, 4)));
    p.CMD_Click(0);
  });
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(pdt(1, 18), 3);
  // The tolerance admits a total rounded to two decimals, which can be off by 0.005.
  EXPECT_NEAR(pdt(1, 19), 2 * scaled(10, 2) + scaled(20, 4), 0.006);
  EXPECT_EQ(fittings_of(1), (std::vector<std::string>{"ELBOW", "TEE", "ELBOW"}));
  EXPECT_EQ(pdt(1, 32), 1);
  // Removing the second of three keeps the first and third, in order.
  with_pop(1, [&](Pop_Fitting& p) {
    ASSERT_EQ(p.FIT_LST->count(), 3);
    // Rows count from 0, so this is the TEE.
    p.FIT_LST->setCurrentRow(1);
    p.FIT_LST_DblClick();
    p.CMD_Click(0);
  });
  EXPECT_EQ(fittings_of(1), (std::vector<std::string>{"ELBOW", "ELBOW"}));
  // Cancel changes nothing.
  with_pop(1, [&](Pop_Fitting& p) {
    add(p, "TEE");
    p.CMD_Click(1);
  });
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(fittings_of(1), (std::vector<std::string>{"ELBOW", "ELBOW"}));
}

TEST_F(PopFittingTest, ClearStoresNoFittingsAndUnknownNamesAreListedButAddNothing) {
  ReallocFdt(2);
  SetFdtVal(1, 903, "", 3);
  // GATE is not in the fitting table that SetUp wrote.
  SetFdtVal(1, 901, "GATE", 0);
  SetFdtVal(2, 903, "", 3);
  SetFdtVal(2, 901, "TEE", 0);
  SetPdtVal(3, 18, "", 2);
  // 7.5 is deliberately not what the two fittings add up to, so the text shown tells a stored
  // total from a worked one.
  SetPdtVal(3, 19, "", 7.5);
  nv::shell::model_values().Decimals_Table[2] = 2;  // lengths with two decimals
  with_pop(3, [&](Pop_Fitting& p) {
    ASSERT_EQ(p.FIT_LST->count(), 2);
    EXPECT_EQ(p.FIT_LST->item(0)->text(), "GATE");
    EXPECT_EQ(p.FIT_LST->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(p.DAT0->text(), "7.50");  // the stored value until something changes
    p.CMD_Click(7);
    // Only the TEE counts, about 20.63; GATE stays listed with nothing to add.
    EXPECT_EQ(p.DAT0->text().toStdString(), two(scaled(20, 4)));
    p.CMD_Click(3);
    p.CMD_Click(0);
  });
  EXPECT_EQ(pdt(3, 18), 0);
  EXPECT_EQ(pdt(3, 19), 0);
  // Asks with 10 rather than the stored count of 0, so the check does not lean on that count.
  EXPECT_TRUE(owned_fittings(3, 10).empty());
}

TEST_F(PopFittingTest, UndoOfACloseGivesBackTheFittingsWithTheCount) {
  ReallocFdt(1);
  SetFdtVal(1, 903, "", 1);
  SetFdtVal(1, 901, "TEE", 0);
  SetPdtVal(1, 18, "", 1);
  with_pop(1, [&](Pop_Fitting& p) {
    // One fitting is swapped for another, so the count is 1 before and after and only the name
    // shows whether the undo brought the record back.
    p.CMD_Click(3);
    add(p, "ELBOW");
    p.CMD_Click(0);
  });
  ASSERT_EQ(fittings_of(1), (std::vector<std::string>{"ELBOW"}));
  using namespace nv::editor;
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Pipe_Entries, 1);
  EXPECT_GE(s->Fitting_Entries, 1);
  Undo_Restore(0, 0, 0);
  EXPECT_EQ(pdt(1, 18), 1);
  EXPECT_EQ(fittings_of(1), (std::vector<std::string>{"TEE"}));
}

TEST_F(PopFittingTest, ADeletedPipeOnlyBeepsARegulatorTotalsZeroAndThe256thIsRefused) {
  SetPdtVal(1, 32, "", -1);
  // Record 1 is marked deleted and 99 lies past the network's three pipes; both get one beep and
  // an empty window.
  for (int32_t r : {1, 99}) {
    const int32_t beeps = nv::platform::desktop_record().beeps;
    with_pop(r, [&](Pop_Fitting& p) {
      EXPECT_EQ(p.FIT_LST->count(), 0);
      EXPECT_EQ(p.windowTitle(), "Pipe Data...");
      p.CMD_Click(1);
    });
    EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  }
  with_pop(2, [&](Pop_Fitting& p) {
    add(p, "TEE");
    EXPECT_EQ(p.DAT0->text(), "0.00");
    // Starts at 1 because the TEE is already listed: 254 elbows bring the list to 255.
    for (int i = 1; i < kMaxPipeFittings; ++i) add(p, "ELBOW");
    EXPECT_EQ(p.FIT_LST->count(), 255);
    add(p, "ELBOW");
    EXPECT_EQ(p.FIT_LST->count(), 255);
    p.CMD_Click(0);
  });
  EXPECT_EQ(pdt(2, 18), 255);
  EXPECT_EQ(take_messages().back(), "A Pipe Can Have At Most 255 Attached Fittings...");
}

TEST_F(PopFittingTest, Screenshot) {
  ReallocFdt(2);
  SetFdtVal(1, 903, "", 1);
  SetFdtVal(1, 901, "ELBOW", 0);
  SetFdtVal(2, 903, "", 1);
  SetFdtVal(2, 901, "TEE", 0);
  SetPdtVal(1, 18, "", 2);
  with_pop(1, [&](Pop_Fitting& p) {
    p.CMD_Click(7);
    // The window is shown and its events handled first, so that grab() finds it laid out.
    p.show();
    QApplication::processEvents();
    const auto dir = nv::shell::test::test_output("tables_pop_fitting");
    EXPECT_TRUE(p.grab().save(QString::fromStdString((dir / "pop_fitting.png").string())));
    p.CMD_Click(1);
  });
}

// Close on the list as it opened stores nothing: no undo step, no changed
// mark, the solution stays current; a change still stores and counts.
TEST_F(PopFittingTest, CloseOnTheListAsItOpenedChangesNothing) {
  with_pop(1, [&](Pop_Fitting& p) {
    add(p, "ELBOW");
    p.CMD_Click(0);
  });
  // The first Close set the changed mark, so it is cleared to let the loop see who sets it again.
  SetPdtVal(1, 32, "", 0);
  nv::shell::helper_globals().Solution_Current = 1;
  const int16_t slot = nv::editor::current_undo_slot();
  // The unchanged pass must come first: both passes compare with the slot taken above, and the
  // second one alters the list.
  for (bool change : {false, true}) {
    SCOPED_TRACE(change);
    with_pop(1, [&](Pop_Fitting& p) {
      // Taken off and put back: the same list.
      p.FIT_LST->setCurrentRow(0);
      p.FIT_LST_DblClick();
      add(p, "ELBOW");
      if (change) add(p, "TEE");
      p.CMD_Click(0);
    });
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, change ? 0 : 1);
    EXPECT_EQ(pdt(1, 32), change ? 1 : 0);
    EXPECT_EQ(nv::editor::current_undo_slot() != slot, change);
  }
  EXPECT_EQ(fittings_of(1), (std::vector<std::string>{"ELBOW", "TEE"}));
}

}  // namespace
}  // namespace nv::tables::test
