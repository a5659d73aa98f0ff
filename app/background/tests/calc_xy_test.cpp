// Schematic coordinates from pipe lengths: the chain, the star and its
// directions, links that are not pipes, names in any case, a second network
// part, a loop, a node of many pipes, lengths in other units, the start
// questions and one undo step.
#include <QDialog>
#include <QLineEdit>

#include "background/CalcXY.h"
#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editor/tests/undo_step_support.h"

namespace nv::background {
namespace {

using namespace nv::editor;
using namespace nv::editor::test;

class CalcXYTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::shell::settings_globals().Preferences[4] = 1;
    Undo_Max_Steps() = 10;
    Undo_Init();
  }
  // Nodes named S, a, b, ... at (1, 1); pipes with lengths.
  void build(int nodes, const std::vector<Pipe>& pipes, const std::vector<double>& lengths) {
    make_model(std::vector<std::pair<double, double>>(size_t(nodes), {1, 1}), pipes);
    for (int i = 1; i <= nodes; ++i) set_nd_text(i, 301, i == 1 ? "S" : std::string(1, char('a' + i - 2)));
    for (size_t p = 0; p < pipes.size(); ++p)
      set_pd(int32_t(p + 1), 9, lengths[p]), set_pd(int32_t(p + 1), 94, 1);
  }
  void run(const char* start) {
    CalcXY w;
    w.TXT->setText(start);
    w.CMD_Click(0);
  }
  void at(int32_t node, double x, double y, double tol = 1e-6) {
    EXPECT_NEAR(nd(node, 321), x, tol) << "node " << node;
    EXPECT_NEAR(nd(node, 322), y, tol) << "node " << node;
  }
};

TEST_F(CalcXYTest, ChainStarRegulatorAndCase) {
  build(3, {{1, 2}, {2, 3}}, {100, 50});
  run("s");  // names compare without regard to case
  at(1, 100000, 100000);
  at(2, 100100, 100000);
  at(3, 100150, 100000);
  // The pipes were drawn with their ends together: they are drawn as placed.
  EXPECT_FLOAT_EQ(float(pd(1, 119)), 100);
  EXPECT_FLOAT_EQ(float(pd(2, 119)), 50);

  build(4, {{1, 2}, {1, 3}, {1, 4}}, {10, 10, 10});
  run("S");
  at(2, 100010, 100000);
  at(3, 100000, 99990);
  at(4, 99990, 100000);

  // A regulator puts its far end 100 away whatever its length says.
  build(2, {{1, 2}}, {7});
  set_pd(1, 4, 1);
  run("S");
  at(2, 100100, 100000);
}

TEST_F(CalcXYTest, SecondPartLoopAndManyPipes) {
  // S-a, a-b, b-S: b comes from S in its second direction, south; d-e stays.
  build(6, {{1, 2}, {2, 3}, {3, 1}, {5, 6}}, {10, 10, 20, 10});
  run("S");
  at(3, 100000, 99980);
  at(5, 1, 1);
  at(6, 1, 1);
  // Seven pipes at one node: every neighbour is placed, the last two to the
  // north-west and south-west.
  build(8, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}}, {10, 10, 10, 10, 10, 10, 10});
  run("S");
  const double h = 10 * std::sqrt(0.5);
  at(6, 100000 + h, 100000 + h, 1e-4);
  at(7, 100000 + h, 100000 - h, 1e-4);
  at(8, 100000 - h, 100000 + h, 1e-4);
}

TEST_F(CalcXYTest, TheMenuOpensTheWindow) {
  build(2, {{1, 2}}, {100});
  bool shown = false;
  nv::shell::modal_driver() = [&shown](QDialog& d) {
    shown = d.windowTitle() == "XY Calculation...";
    d.findChild<QLineEdit*>()->setText("S");
    static_cast<CalcXY&>(d).CMD_Click(0);
    static_cast<CalcXY&>(d).CMD_Click(1);
  };
  nv::shell::show_form("CalcXY", true);
  nv::shell::modal_driver() = nullptr;
  EXPECT_TRUE(shown);
  at(2, 100100, 100000);
}

TEST_F(CalcXYTest, LengthsInTheirOwnUnits) {
  // A pipe measured in metres placed in a model drawn in feet.
  build(2, {{1, 2}}, {100});
  set_pd(1, 94, 3.280839895013123);
  run("S");
  at(2, 100000 + 328.0839895, 100000, 1e-3);
}

TEST_F(CalcXYTest, StartQuestionsAndOneUndoStep) {
  build(3, {{1, 2}, {2, 3}}, {100, 50});
  const StoreSnapshot before = take_snapshot();
  nv::platform::script_answers({NV_ID_NO});
  run("nobody");
  EXPECT_EQ(messages(), std::vector<std::string>{"Starting Node Not Found - Use First Node In Model..."});
  EXPECT_EQ(snapshot_differences(before, take_snapshot()), std::vector<std::string>{});
  nv::platform::script_answers({NV_ID_YES});
  nv::shell::settings_globals().Preferences[1] = 1;
  run("nobody");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Starting Node Not Found - Use First Node In Model...",
                                                  "XY Coordinates Calculated..."}));
  at(3, 100150, 100000);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Node_Entries, 3);
  undo_last_step();
  EXPECT_EQ(snapshot_differences(before, take_snapshot()), std::vector<std::string>{});
  for (int i = 1; i <= 3; ++i) DelNode(i);
  nv::platform::script_answers({NV_ID_YES});
  run("S");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Starting Node Not Found - Use First Node In Model...",
                                                  "No Usable Node Found..."}));
}

}  // namespace
}  // namespace nv::background
