// The data panel's pages a drawing command opens for its new items, as a
// new user fills them in a File > New model: a value typed into a cell and
// ended with Return is kept and applied, and the command goes on, as the
// page's "Continue..." button does. The keys are real key events to the
// cell's editor, so the window's own handling of Return comes first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "editing/edit_fields.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/edit_state.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/qt/flex_grid.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class EntryKeys : public EditorWindowTest {
 protected:
  // What each page the command opened showed, and its prompt.
  std::vector<std::string> pages;

  void SetUp() override {
    EditorWindowTest::SetUp();
    nv::shell::settings_globals().Reminders_On = 0;
    nv::shell::New_Model(models + "Fresh", 1);
    take_messages();
    GDI* g = open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    QApplication::processEvents();
    // A new item's data is asked for as it is drawn.
    nv::model::graphic_settings().Drawing_Options[21] = 1;
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  static int32_t row_of(int32_t code) {
    nv::platform::FlexGrid* grid = gdi()->GRD;
    for (int32_t r = 0; r < grid->Rows(); ++r)
      if (grid->RowData(r) == code && grid->RowHeight(r) > 0) return r;
    return -1;
  }
  static void post_key(QWidget* to, int key, const QString& text) {
    QApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  }
  // A step of the script: the page open now, its cell of that code clicked,
  // the text typed into its editor, then `then` (Return there, or a click
  // on the view with the editor left open).
  A type_into(int32_t code, const QString& text, std::function<void()> then) {
    return A::run([this, code, text, then] {
      GDI* g = gdi();
      pages.push_back(edit_state().Prompts.empty() ? "" : edit_state().Prompts.back());
      const int32_t r = row_of(code);
      g->GRD->setRow(std::max(r, 0));
      g->GRD->setCol(1);
      if (r >= 0) panel_events().GRD_Click(r, 1);
      if (r < 0 || !g->GRD_DAT->isVisible()) {
        ADD_FAILURE() << "no text editor on row " << code << " of the page of " << pages.back();
        CMD_CANCEL();
        return;
      }
      g->GRD_DAT->setFocus();
      g->GRD_DAT->clear();
      for (QChar c : text) post_key(g->GRD_DAT, c.unicode(), QString(c));
      then();
    });
  }
  A type_and_return(int32_t code, const QString& text) {
    return type_into(code, text, [] { post_key(gdi()->GRD_DAT, Qt::Key_Return, "\r"); });
  }
  A type_then_click(int32_t code, const QString& text, A click) {
    return type_into(code, text, [click] { ScriptedInput::post(click); });
  }
};

TEST_F(EntryKeys, ReturnInACellKeepsTheValueAndGoesOn) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, y = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w;
  push(A::click(ax, y));               // From Node Location
  push(type_and_return(302, "10"));    // the new node's pressure
  push(A::click(bx, y));               // To Node Location
  push(type_and_return(305, "-250"));  // the new end node's base load
  push(type_and_return(11, "0.85"));   // the new pipe's efficiency
  CMD__Router(1, 0);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
  ASSERT_EQ(pdi(0, 100), 1) << ::testing::PrintToString(take_messages());
  const std::vector<std::string> want = {"Enter The New Node Data - Or Right-Click To Continue...",
                                         "Enter The New Node Data - Or Right-Click To Continue...",
                                         "Enter The New Pipe Data - Or Right-Click To Finish..."};
  EXPECT_EQ(pages, want);
  const int32_t from = pdi(1, 81), to = pdi(1, 82);
  EXPECT_NEAR(nd(from, 302), 10, 1e-6);
  EXPECT_NEAR(nd(to, 305), -250, 1e-4);
  EXPECT_NEAR(pd(1, 11), 0.85, 1e-6);
  // The panel is back on its settings page, no command waits.
  EXPECT_EQ(command_state().Panel_Entry_Lock, 0);
  EXPECT_EQ(Cmd_Active(), 0);
  Paint_Image(0, 0);
  gdi()->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("editor_entry_keys") / "return_kept.png").string()));
}

// A regulator's page and a customer's page take Return the same way.
TEST_F(EntryKeys, ReturnKeepsTheValueOnARegulatorsAndACustomersPage) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, y = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w;
  push(A::click(ax, y));
  push(type_and_return(302, "45"));  // the inlet node's pressure
  push(A::click(bx, y));
  push(A::right_click(bx, y));
  push(A::typed("R-2"));
  push(A::typed("PSIG"));
  push(A::typed("55"));
  push(A::typed("0"));
  push(type_and_return(9, "60"));  // the regulator's set pressure
  CMD__Router(167, 0);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
  ASSERT_EQ(pdi(0, 100), 1) << ::testing::PrintToString(edit_state().Prompts);
  EXPECT_EQ(pdi(1, 4), 1);
  EXPECT_NEAR(nd(pdi(1, 81), 302), 45, 1e-6);
  EXPECT_NEAR(pd(1, 9), 60, 1e-4) << ::testing::PrintToString(pages);
  // A customer, its load per unit typed in its page.
  pages.clear();
  push(A::click((ax + bx) / 2, y + 0.05 * h));  // Select Customer Location
  push(type_and_return(404, "-150"));           // the customer's load
  CMD__Router(214, 0);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
  ASSERT_EQ(cdi(1, 448), 1) << ::testing::PrintToString(edit_state().Prompts);
  EXPECT_NEAR(cd(1, 404), -150, 1e-4) << ::testing::PrintToString(pages);
  EXPECT_EQ(pages, std::vector<std::string>{"Enter The New Customer Data - Or Right-Click To Finish..."});
}

// The data typed into a new item's page is kept whichever way the command
// goes on: a right click (the prompt's own way), or a click on the view at
// the next point, the cell's editor still open.
TEST_F(EntryKeys, GoingOnByTheViewKeepsWhatWasTyped) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, y = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w;
  push(A::click(ax, y));
  push(type_then_click(302, "12", A::click(bx, y)));         // the From node's pressure, then the To point
  push(type_then_click(305, "-75", A::right_click(bx, y)));  // the To node's load, then continue
  push(type_then_click(11, "0.9", A::right_click(bx, y)));   // the pipe's efficiency, then finish
  CMD__Router(1, 0);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
  ASSERT_EQ(pdi(0, 100), 1) << ::testing::PrintToString(pages);
  EXPECT_NEAR(nd(pdi(1, 81), 302), 12, 1e-6);
  EXPECT_NEAR(nd(pdi(1, 82), 305), -75, 1e-4);
  EXPECT_NEAR(pd(1, 11), 0.9, 1e-6);
  EXPECT_NEAR(nd(pdi(1, 82), 321), bx, 1e-3 * w);
  // The settings page after it: its button blank, as after "Continue...".
  EXPECT_FALSE(gdi()->GRD_CMD->isEnabled()) << gdi()->GRD_CMD->text().toStdString();
}

// With the new node's data open, the user clicks the view where the pipe
// is to end: that click goes on past the data and is the To node's point,
// taken the first time, on every command whose nodes open their data.
TEST_F(EntryKeys, AClickOnTheViewPastANodesDataIsTheNextPoint) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, y = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w;
  push(A::click(ax, y));        // From Node Location
  push(A::click(bx, y));        // the From node's data open: the To point
  push(A::right_click(bx, y));  // the To node's data: continue
  push(A::right_click(bx, y));  // the pipe's data: finish
  CMD__Router(1, 0);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
  ASSERT_EQ(pdi(0, 100), 1) << ::testing::PrintToString(edit_state().Prompts);
  EXPECT_NEAR(nd(pdi(1, 81), 321), ax, 1e-3 * w);
  EXPECT_NEAR(nd(pdi(1, 82), 321), bx, 1e-3 * w);
  EXPECT_EQ(ndi(0, 368), 2);
  // Nothing is kept for a later command.
  EXPECT_EQ(wait_state().Carried_Click, 0);
}

}  // namespace
}  // namespace nv::editor::test
