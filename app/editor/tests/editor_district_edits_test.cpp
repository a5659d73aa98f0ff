// The shipped District in the editor: a node moved takes the taps of the
// customers on its pipes along, and a pipe or a customer deleted by a click
// says what went (a pipe with customers asks about them first), and a pipe
// drawn says what was made.
#include <QStatusBar>
#include <cmath>
#include <filesystem>

#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/delete_items.h"
#include "editor/move_nodes.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "shell/model_files.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// The plane distance from a point to the segment a-b.
double to_segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool two_point(int32_t pipe) {
  int32_t first = 0, last = 0;
  GetPXY(pipe, &first, &last);
  return pdi(pipe, 28) == 0 && first == 0;
}

class DistrictEdits : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    nv::shell::settings_globals().Reminders_On = 0;
    for (const char* folder : {"/samples", "/properties"})
      for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + folder)) {
        const std::string name = e.path().filename().string();
        if (std::string(folder) == "/properties" || name.rfind("District.", 0) == 0)
          fs::copy_file(e.path(), models + name);
      }
    nv::shell::settings_globals().Property_Folder = models;
    nv::shell::settings_globals().Current_Model = models + "District";
    nv::shell::Open_Model(-1, 1);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
    ASSERT_NE(open_editor(), nullptr);
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  // The customers on a pipe that hang on it by a tap of their own.
  static std::vector<int32_t> tapped(int32_t pipe) {
    std::vector<int32_t> out;
    for (int32_t c = 1; c <= cust_count(); ++c)
      if (GetCdtChanged(c) >= 0 && cdi(c, 433) == pipe && cdi(c, 419) != 2) out.push_back(c);
    return out;
  }
  static std::string status() {
    return nv::shell::main_window()->statusBar()->currentMessage().toStdString();
  }
};

// What the edits below go by: each customer hangs on the main it names,
// which its main counts.
TEST_F(DistrictEdits, EveryCustomerIsTappedIntoTheMainItNames) {
  int tapped_customers = 0;
  for (int32_t c = 1; c <= cust_count(); ++c) {
    const int32_t p = cdi(c, 433);
    if (p <= 0) continue;
    ++tapped_customers;
    const int32_t a = pdi(p, 81), b = pdi(p, 82);
    EXPECT_LT(to_segment(cd(c, 416), cd(c, 417), nd(a, 321), nd(a, 322), nd(b, 321), nd(b, 322)), 0.01)
        << "customer " << cd_text(c, 422);
  }
  EXPECT_EQ(tapped_customers, 104);
  for (int32_t p = 1; p <= pipe_count(); ++p)
    EXPECT_EQ(pdi(p, 22), int32_t(tapped(p).size())) << "pipe " << p;
}

TEST_F(DistrictEdits, AMovedNodeTakesTheTapsOfItsPipesCustomersAlong) {
  // A node with a straight pipe that carries customers.
  int32_t node = 0;
  for (int32_t p = 1; p <= pipe_count() && node == 0; ++p)
    if (two_point(p) && pdi(p, 4) == 0 && !tapped(p).empty()) node = pdi(p, 81);
  ASSERT_NE(node, 0);
  std::vector<int32_t> pipes;
  for (int32_t p = 1; p <= pipe_count(); ++p)
    if (GetPdtChanged(p) >= 0 && (pdi(p, 81) == node || pdi(p, 82) == node) && two_point(p))
      pipes.push_back(p);
  // 40 ft off across the first pipe, inside the view.
  const int32_t first = pipes.front(), far = pdi(first, 81) == node ? pdi(first, 82) : pdi(first, 81);
  const double ox = nd(node, 321), oy = nd(node, 322);
  const double len = std::hypot(nd(far, 321) - ox, nd(far, 322) - oy);
  const double nx = ox - 40 * (nd(far, 322) - oy) / len, ny = oy + 40 * (nd(far, 321) - ox) / len;
  push(ScriptedAnswer::click(nx, ny));
  nv::platform::script_answers({NV_ID_YES});  // "Update Pipe Lengths..."
  int32_t picked = node;
  CMD_Move_Node(picked);
  // Where the click landed, to a pixel.
  ASSERT_NEAR(nd(node, 321), nx, 1);
  ASSERT_NEAR(nd(node, 322), ny, 1);
  int moved = 0;
  for (int32_t p : pipes) {
    const int32_t a = pdi(p, 81), b = pdi(p, 82);
    for (int32_t c : tapped(p)) {
      SCOPED_TRACE("pipe " + std::to_string(p) + ", customer " + cd_text(c, 422));
      // The tap is on the pipe where it is drawn now.
      EXPECT_LT(to_segment(cd(c, 416), cd(c, 417), nd(a, 321), nd(a, 322), nd(b, 321), nd(b, 322)), 0.01);
      ++moved;
    }
  }
  EXPECT_GT(moved, 0);
}

TEST_F(DistrictEdits, DeletionsByAClickSayWhatWent) {
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  int32_t pipe = 0;
  for (int32_t p = 1; p <= pipe_count() && pipe == 0; ++p)
    if (two_point(p) && pdi(p, 4) == 0 && !tapped(p).empty()) pipe = p;
  ASSERT_NE(pipe, 0);
  const int32_t cust = tapped(pipe).front();
  std::vector<int32_t> on_pipe;  // its branch customers too
  for (int32_t c = 1; c <= cust_count(); ++c)
    if (GetCdtChanged(c) >= 0 && cdi(c, 433) == pipe) on_pipe.push_back(c);
  const std::string ends = nd_text(pdi(pipe, 81), 301) + " To " + nd_text(pdi(pipe, 82), 301);
  // The pipe, clicked at its middle: its customers are asked about first;
  // kept, as answered; the status line names the pipe.
  const int32_t a = pdi(pipe, 81), b = pdi(pipe, 82);
  std::vector<std::pair<double, double>> taps;
  for (int32_t c = 1; c <= cust_count(); ++c) taps.push_back({cd(c, 416), cd(c, 417)});
  push(ScriptedAnswer::click((nd(a, 321) + nd(b, 321)) / 2, (nd(a, 322) + nd(b, 322)) / 2));
  nv::platform::script_answers({NV_ID_NO});
  CMD_Del_Pipe();
  // Only the pipe's own customers lose their taps.
  for (int32_t c = 1; c <= cust_count(); ++c)
    if (cdi(c, 433) != 0 || c != cust) {
      EXPECT_EQ(taps[size_t(c - 1)], std::make_pair(cd(c, 416), cd(c, 417)))
          << "customer " << cd_text(c, 422);
    }
  EXPECT_LT(GetPdtChanged(pipe), 0);
  EXPECT_EQ(
      take_messages(),
      std::vector<std::string>{"Customers Are Attached To The Selected Pipe - Delete The Customers Also..."});
  // ... with the customers it leaves without a main.
  std::string left = " - " + std::to_string(on_pipe.size()) +
                     (on_pipe.size() == 1 ? " Customer" : " Customers") + " Left Without A Main: ";
  for (std::size_t i = 0; i < on_pipe.size() && i < 4; ++i)
    left += (i ? ", " : "") + cd_text(on_pipe[i], 422);
  if (on_pipe.size() > 4) left += " And " + std::to_string(on_pipe.size() - 4) + " More";
  EXPECT_EQ(status(), "Pipe Deleted - " + ends + left);
  ASSERT_GE(GetCdtChanged(cust), 0) << "kept, as answered";
  // Then the customer it kept, clicked where it stands.
  const std::string id = cd_text(cust, 422);
  // The picked one is asked for too, No the default: No picks again.
  push(ScriptedAnswer::click(cd(cust, 406), cd(cust, 407)));
  push(ScriptedAnswer::click(cd(cust, 406), cd(cust, 407)));
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  command_state().Running_Cmd = 54;  // as the router runs it
  CMD_Del_Cust();
  command_state().Running_Cmd = 0;
  const auto& asked = nv::platform::recorded_messages();
  ASSERT_EQ(asked.size(), 2u);
  for (const auto& m : asked) {
    EXPECT_EQ(m.text, "Delete The Currently Selected Customer...");
    EXPECT_NE(m.flags & NV_MB_DEFBUTTON2, 0);
  }
  EXPECT_EQ(GetCdtChanged(cust), -1);
  EXPECT_EQ(status(), "Customer Deleted - " + id);
  // Undo says what it did, in place of what the deletion said.
  CMD_Undo();
  EXPECT_GE(GetCdtChanged(cust), 0);
  EXPECT_EQ(status(), "Undo - Delete Customer - Taken Back");
}

// A pipe drawn says on the status line what was made, by its end nodes, as
// a deletion names what went.
TEST_F(DistrictEdits, ANewPipeSaysWhatWasMade) {
  nv::model::graphic_settings().Drawing_Options[21] = 0;  // no data-entry pause
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  const auto at = [&](double fx, double fy) {
    return std::make_pair(e.Left + fx * (e.Right - e.Left), e.Top + fy * (e.Bottom - e.Top));
  };
  const auto named = [](int32_t p) { return nd_text(pdi(p, 81), 301) + " To " + nd_text(pdi(p, 82), 301); };
  nv::shell::main_window()->statusBar()->clearMessage();
  auto [x1, y1] = at(0.05, 0.05);
  auto [x2, y2] = at(0.15, 0.06);
  push(ScriptedAnswer::click(x1, y1));
  push(ScriptedAnswer::click(x2, y2));
  push(ScriptedAnswer::esc());  // the repeat of the command
  const int32_t before = pipe_count();
  CMD__Router(1, 0);
  ASSERT_EQ(pipe_count(), before + 1);
  EXPECT_EQ(status(), "Pipe Added - " + named(before + 1));
}

// Moving a node, tapping a pipe and joining two pipes say on the status line
// what each did, naming the nodes, as a drawn pipe does.
TEST_F(DistrictEdits, AMoveATapAndAJoinSayWhatTheyDid) {
  nv::model::graphic_settings().Drawing_Options[21] = 0;  // no data-entry pause
  int32_t pipe = 0;
  for (int32_t p = 1; p <= pipe_count() && pipe == 0; ++p)
    if (two_point(p) && pdi(p, 4) == 0 && tapped(p).empty()) pipe = p;
  ASSERT_NE(pipe, 0);
  const int32_t a = pdi(pipe, 81), b = pdi(pipe, 82);
  const std::string from = nd_text(a, 301), to = nd_text(b, 301);
  const auto at = [](int32_t n1, int32_t n2, double t) {
    return std::make_pair(nd(n1, 321) + t * (nd(n2, 321) - nd(n1, 321)),
                          nd(n1, 322) + t * (nd(n2, 322) - nd(n1, 322)));
  };
  nv::shell::main_window()->statusBar()->clearMessage();
  // The pipe tapped at its middle: a node made between its ends.
  const auto [mx, my] = at(a, b, 0.5);
  push(ScriptedAnswer::click(mx, my));
  push(ScriptedAnswer::click(mx, my));
  const int32_t nodes = node_count();
  CMD__Router(2, 0);
  ASSERT_EQ(node_count(), nodes + 1);
  const int32_t made = node_count();
  EXPECT_EQ(status(), "Pipe Tapped - Node " + nd_text(made, 301) + " Added Between " + from + " And " + to);
  // The two pieces joined again at that node.
  nv::shell::main_window()->statusBar()->clearMessage();
  int32_t piece = 0;
  for (int32_t p = 1; p <= pipe_count(); ++p)
    if (GetPdtChanged(p) >= 0 && p != pipe && (pdi(p, 81) == made || pdi(p, 82) == made)) piece = p;
  ASSERT_NE(piece, 0);
  const auto [px, py] = at(a, made, 0.5);
  const auto [qx, qy] = at(made, b, 0.5);
  push(ScriptedAnswer::click(px, py));
  push(ScriptedAnswer::click(qx, qy));
  CMD__Router(17, 0);
  ASSERT_LT(GetPdtChanged(piece), 0);
  EXPECT_EQ(status(), "Pipes Joined At Node " + nd_text(made, 301) + " - " + from + " To " + to);
  // A node moved 30 ft along.
  nv::shell::main_window()->statusBar()->clearMessage();
  const auto [nx, ny] = at(a, b, 0.1);
  push(ScriptedAnswer::click(nx, ny));
  nv::platform::script_answers({NV_ID_NO});  // "Update Pipe Lengths..."
  int32_t picked = a;
  CMD_Move_Node(picked);
  ASSERT_NEAR(nd(a, 321), nx, 1);
  EXPECT_EQ(status(), "Node Moved - " + from);
}

}  // namespace
}  // namespace nv::editor::test
