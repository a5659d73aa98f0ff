// The data panel's pages a drawing command opens for its new items, as a
// new user fills them in a File > New model: a value typed into a cell and
// ended with Return is kept and applied, and the command goes on, as the
// page's "Continue..." button does. The keys are real key events to the
// cell's editor, so the window's own handling of Return comes first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "editing/edit_fields.h"
#include "editor/annotation/gtx_place.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/edit_state.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "panel/panel.h"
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
  // Return in the cell takes the value and the page stays, as Tab leaves
  // it (it ended the page, and what was typed next went to the next
  // prompt); Return on the grid then ends it, as its button does.
  std::vector<bool> stayed;
  A type_and_return(int32_t code, const QString& text) {
    return type_into(code, text, [this] {
      post_key(gdi()->GRD_DAT, Qt::Key_Return, "\r");
      QMetaObject::invokeMethod(
          gdi(),
          [this] {
            stayed.push_back(command_state().Panel_Entry_Lock != 0 && gdi()->GRD_DAT->isHidden());
            post_key(gdi()->GRD, Qt::Key_Return, "\r");
          },
          Qt::QueuedConnection);
    });
  }
  A type_then_click(int32_t code, const QString& text, A click) {
    return type_into(code, text, [click] { ScriptedInput::post(click); });
  }
};

// The model's text files hold one byte a character: an answer holding a
// character they cannot hold is refused where it was typed, naming it, and
// the prompt still waits; one they hold (ü, €) is taken.
TEST_F(EntryKeys, AnAnswerHoldingACharacterTheFilesCannotHoldIsRefused) {
  GDI* g = gdi();
  WaitState& w = wait_state();
  w.Click_State = 0;
  g->GDI_TXT->setText(QString::fromUtf8("\xCE\x94p \xCE\xB1 \xC3\xBC \xE2\x82\xAC end"));
  int16_t key = 13;
  g->Form_KeyPress(key, g->GDI_TXT);
  EXPECT_EQ(w.Click_State, 0);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Text Holds A Character The Model's Files Cannot Hold "
                                     "(U+0394) - Try Again..."});
  g->GDI_TXT->setText(QString::fromUtf8("dp \xC3\xBC \xE2\x82\xAC end"));
  key = 13;
  g->Form_KeyPress(key, g->GDI_TXT);
  EXPECT_EQ(w.Click_State, 2);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(edit_entry_text(), "dp \xFC \x80 end");
  w.Click_State = 0;
}

// A number prompt's answer goes to its command's number reader: a "Δ"
// pasted into Add Text's rotation is no number and is refused in the
// prompt's own words, the prompt asked again, where the box refused it as a
// text the files cannot hold and the prompt waited on it.
TEST_F(EntryKeys, ANumberPromptRefusesACharacterTheFilesCannotHoldAsNoNumber) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  ReadUserText(1, 0, "", 0);
  push(A::click((e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2));  // the location
  push(A::typed(QString::fromUtf8("\xCE\x94")));                 // the rotation, pasted
  push(A::typed("0"));
  push(A::typed("10"));  // height
  push(A::typed("0"));   // width
  push(A::typed("North Main"));
  int16_t step = 1;
  CMD_Add_Gtx(kGtxPlain, step);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Bad Rotation Value..."});
  EXPECT_EQ(gtx_count(), 1);
}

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
  EXPECT_EQ(stayed, std::vector<bool>(3, true)) << "a Return in a cell ended its page";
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

// A pipe's page shown from the view, as a pick shows it: Return in a cell
// takes the value into the pipe and the page shows it as the pipe now
// holds it; a value left in a cell by a click on another row is taken by
// Escape before the page closes; Escape in a cell's editor puts the value
// the pipe holds back in view. No cell shows a value the pipe does not
// hold.
TEST_F(EntryKeys, AnItemsPageTakesEveryTypedValueIntoTheItem) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, y = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w;
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  push(A::click(ax, y));
  push(A::click(bx, y));
  CMD__Router(1, 0);
  ASSERT_EQ(pdi(0, 100), 1) << ::testing::PrintToString(edit_state().Prompts);
  SetPdtVal(1, 9, "", 330);
  GDI* g = gdi();
  auto show = [] {
    int32_t r = 1;
    int16_t k = 3;
    Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
    QApplication::processEvents();
  };
  auto cell = [g](int32_t code) { return g->GRD->TextMatrix(row_of(code), 1); };
  auto open_cell = [g](int32_t code, const QString& text) {
    const int32_t r = row_of(code);
    ASSERT_GT(r, 0) << code;
    g->GRD->setRow(r);
    g->GRD->setCol(1);
    panel_events().GRD_Click(r, 1);
    ASSERT_TRUE(g->GRD_DAT->isVisible()) << code;
    g->GRD_DAT->setFocus();
    g->GRD_DAT->clear();
    for (QChar c : text) post_key(g->GRD_DAT, c.unicode(), QString(c));
    QApplication::processEvents();
  };
  auto key = [](QWidget* to, int k, const char* text) {
    post_key(to, k, text);
    QApplication::processEvents();
  };
  show();
  const std::string stored_330 = cell(9);
  // Return: taken, and shown as the page shows a stored length.
  open_cell(9, "331");
  key(g->GRD_DAT, Qt::Key_Return, "\r");
  EXPECT_NEAR(pd(1, 9), 331, 1e-4);
  ASSERT_EQ(g->page_code(), 3) << "the pipe's page closed";
  const std::string after_return = cell(9);
  show();
  EXPECT_EQ(cell(9), after_return) << "the cell showed the typed text, not the pipe's value";
  EXPECT_NE(after_return, stored_330);
  // A value left in its cell by a click on another row, then Escape twice
  // (the first arms it): taken before the page closes.
  open_cell(9, "332");
  open_cell(11, "0.9");
  key(g->GRD_DAT, Qt::Key_Escape, "\x1b");
  // Left in its cell, the value waits for the page's button, which says so.
  EXPECT_EQ(g->GRD_CMD->text().toStdString().rfind("Apply", 0), 0u);
  // The next Escapes go where the keys are, as a person's do.
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, g->GRD) << "Escape in the cell left the keys elsewhere";
  key(focus ? focus : g->GRD, Qt::Key_Escape, "\x1b");
  key(QApplication::focusWidget() ? QApplication::focusWidget() : g->GRD, Qt::Key_Escape, "\x1b");
  EXPECT_NEAR(pd(1, 9), 332, 1e-4) << "Escape dropped the value left in its cell";
  // Escape in the open editor: the pipe's own value back in view.
  show();
  const std::string held = cell(9);
  open_cell(9, "333");
  key(g->GRD_DAT, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(g->GRD_DAT->isVisible());
  EXPECT_EQ(cell(9), held);
  EXPECT_NEAR(pd(1, 9), 332, 1e-4);
  // A value left waiting in its cell when the model closes, or the editor:
  // taken into the pipe first (it was dropped with no word).
  open_cell(9, "334");
  open_cell(11, "0.9");
  key(g->GRD_DAT, Qt::Key_Escape, "\x1b");
  ASSERT_NEAR(pd(1, 9), 332, 1e-4);
  EXPECT_TRUE(nv::shell::window_seams().Take_Panel_Values());  // as the model's close asks it
  EXPECT_NEAR(pd(1, 9), 334, 1e-4);
  open_cell(9, "335");
  open_cell(11, "0.9");
  key(g->GRD_DAT, Qt::Key_Escape, "\x1b");
  int16_t cancel = 0;
  g->Form_QueryUnload(cancel, 0);
  EXPECT_EQ(cancel, 0);
  EXPECT_NEAR(pd(1, 9), 335, 1e-4);
}

// Tab in a cell takes the value as Return does (into the item, shown as
// the page shows what the item holds) and goes on to the next value the
// user can edit.
TEST_F(EntryKeys, TabTakesTheValueAsReturnDoesAndMovesToTheNextCell) {
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  push(A::click(e.Left + 0.3 * w, e.Bottom + 0.5 * h));
  push(A::click(e.Left + 0.7 * w, e.Bottom + 0.5 * h));
  CMD__Router(1, 0);
  ASSERT_EQ(pdi(0, 100), 1);
  GDI* g = gdi();
  int32_t r = 1;
  int16_t k = 3;
  Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
  QApplication::processEvents();
  for (const char* typed : {"333", "334"}) {
    SCOPED_TRACE(typed);
    const int32_t row = row_of(9);
    ASSERT_GT(row, 0);
    g->GRD->setRow(row);
    g->GRD->setCol(1);
    panel_events().GRD_Click(row, 1);
    ASSERT_TRUE(g->GRD_DAT->isVisible());
    g->GRD_DAT->setFocus();
    g->GRD_DAT->clear();
    for (QChar c : QString(typed)) post_key(g->GRD_DAT, c.unicode(), QString(c));
    post_key(g->GRD_DAT, Qt::Key_Tab, "\t");
    QApplication::processEvents();
    EXPECT_FALSE(g->GRD_DAT->isVisible()) << "Tab left the value boxed";
    EXPECT_NEAR(pd(1, 9), std::stod(typed), 1e-4);
    EXPECT_EQ(g->GRD->TextMatrix(row_of(9), 1), std::string(typed) + ".0");
    // The next value the user can edit, below the length.
    int32_t next = -1;
    for (int32_t n = row_of(9) + 1; n < g->GRD->Rows() && next < 0; ++n)
      if (g->GRD->RowHeight(n) > 0 && g->GRD->cell_back_color(n, 1) == kWindowColour &&
          g->GRD->TextMatrix(n, 0).rfind("[", 0) != 0)
        next = n;
    EXPECT_EQ(g->GRD->Row(), next) << "Tab left the cursor on the cell it ended";
    EXPECT_EQ(g->GRD->Col(), 1);
    EXPECT_EQ(QApplication::focusWidget(), g->GRD);
  }
}

// Every value cell of every page, five values typed in a row, each with
// Return and the item shown again between them (as a click on the view
// and on the item does): each is taken into the item and shown as the page
// shows what the item holds, or said why not; none is dropped with no
// word, and no question is asked of what the value did not change. What
// each cell stores and shows is written to the test's output.
class FiveValues : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The shipped District: links of every kind, customers.
    open_sample();
    nv::shell::settings_globals().Current_Model = models + "District";
    nv::shell::Open_Model(-1, 1);
    take_messages();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    nv::model::graphic_settings().Drawing_Options[38] = 0;  // the length question is asked
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  // The page built afresh, with nothing left waiting from the last one.
  void show(int16_t kind, int32_t record) {
    int16_t blank = 0;
    Grd_Set_Button(blank);
    panel_state().Panel_Unedited = 1;
    int32_t r = record;
    int16_t k = kind;
    Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
    QApplication::processEvents();
  }
  // The rows whose value a click opens the text box on (a page is built
  // the same way each time: its rows keep their places).
  std::vector<int32_t> text_cells(int16_t kind, int32_t record) {
    show(kind, record);
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < g->GRD->Rows(); ++r)
      if (g->GRD->RowHeight(r) > 0 && g->GRD->cell_back_color(r, 1) == kWindowColour &&
          g->GRD->TextMatrix(r, 0).rfind("[", 0) != 0 && g->GRD->RowData(r) != 601)
        rows.push_back(r);
    std::vector<int32_t> out;
    for (int32_t r : rows) {
      show(kind, record);
      g->GRD->setRow(r);
      g->GRD->setCol(1);
      panel_events().GRD_Click(r, 1);
      if (g->GRD_DAT->isVisible()) out.push_back(r);
      int16_t esc = 27;
      panel_events().GRD_DAT_KeyDown(esc, 0);
      take_messages();
    }
    return out;
  }
  static std::string stored(int16_t kind, int32_t record, int32_t code) {
    char b[4097] = {};
    double v = 0;
    switch (kind) {
      case 2:
        v = code == 349 ? std::fabs(GetNdtVal(record, b, 329)) : GetNdtVal(record, b, code);
        if (code == 301) return b;
        break;
      case 3:
        v = GetPdtVal(record, b, code);
        if (code == 7 || code == 43) return b;
        break;
      case 4:
        v = code == 439 ? std::fabs(GetCdtVal(record, b, 409)) : GetCdtVal(record, b, code);
        if (code == 422) return b;
        break;
      case 6:
        v = GetVtxVal(record, code);
        break;
      case 9:
        v = GetGtxVal(record, b, code);
        break;
      default:
        v = GetUgdVal(record, code);
        break;
    }
    char t[40];
    std::snprintf(t, sizeof t, "%.9g", v);
    return t;
  }
  static std::string typed_value(int32_t code, const std::string& first, int k) {
    double base = 0;
    if (!nv::shell::whole_number(first, base) || code == 301 || code == 43 || code == 422)
      return "N" + std::to_string(code) + "-" + std::to_string(k);
    // A whole number shown (a count) is typed whole.
    const bool whole = first.find_first_of(".,") == std::string::npos;
    const double step = base == 0 || whole ? 1 : std::fabs(base) < 10 ? 0.1 * std::fabs(base) : 1;
    char t[40];
    std::snprintf(t, sizeof t, "%.10g", base + k * step);
    return t;
  }
  static void post_key(QWidget* to, int key, const QString& text) {
    QApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  }
};

TEST_F(FiveValues, EveryCellOfEveryPageTakesEachValueTypedWithReturn) {
  // The pages: the first node with links, pipe, customer and vertex of the
  // sample, and a user text, symbol and line added to it.
  std::vector<std::pair<int16_t, int32_t>> pages;
  char b[64] = {};
  for (int32_t n = 1; n <= int32_t(GetNdtVal(0, b, 368)); ++n) {
    std::array<int32_t, 8> list{};
    std::array<double, 8> bx{}, by{};
    std::array<float, 8> bz{};
    if (PipeConnects(n, list.data(), bx.data(), by.data(), bz.data()) > 0) {
      pages.push_back({2, n});
      break;
    }
  }
  // The first link of each hydraulic type.
  for (int type = 0; type <= 6; ++type)
    for (int32_t p = 1; p <= int32_t(GetPdtVal(0, b, 100)); ++p)
      if (int32_t(GetPdtVal(p, b, 4)) == type) {
        pages.push_back({3, p});
        break;
      }
  if (GetCdtVal(0, b, 448) >= 1) pages.push_back({4, 1});
  if (GetVtxVal(0, 807) >= 1) pages.push_back({6, 1});
  {
    ReadUserText(1, 0, "", 0);
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    const int32_t t = GetNextGtxCnt();
    SetGtxVal(t, 601, "Valve pit", 0);
    for (auto [c, v] : {std::pair{603, 10.0}, {617, 100.0}, {618, 200.0}}) SetGtxVal(t, c, "", v);
    pages.push_back({9, t});
    ReadUGData(1, 0, "", 0);
    for (int type : {0, 1}) {
      ReallocUgd(int32_t(GetUgdVal(0, 726)) + 1);
      const int32_t r = GetNextUgdCnt();
      for (auto [c, v] : {std::pair{701, double(r)},
                          {702, double(type)},
                          {703, 10.0},
                          {704, 5.0},
                          {706, 40.0},
                          {707, 5.0},
                          {712, 3.0},
                          {717, 1.0}})
        SetUgdVal(r, c, v);
      pages.push_back({int16_t(type == 0 ? 8 : 1), r});
    }
  }
  std::ostringstream table;
  table << "| page | record | cell | code | typed -> stored / shown (said) |\n|---|---|---|---|---|\n";
  int cells = 0;
  for (auto [kind, record] : pages) {
    for (int32_t row : text_cells(kind, record)) {
      ++cells;
      show(kind, record);
      const int32_t code = g->GRD->RowData(row);
      std::string caption = g->GRD->TextMatrix(row, 0);
      caption.erase(0, caption.find_first_not_of(' '));
      const std::string first = g->GRD->TextMatrix(row, 1);
      table << "| " << kind << " | " << record << " | " << caption << " | " << code << " |";
      for (int k = 1; k <= 5; ++k) {
        const std::string typed = typed_value(code, first, k);
        SCOPED_TRACE("page " + std::to_string(kind) + ", " + caption + ", typed " + typed);
        show(kind, record);
        const int32_t r = row;
        ASSERT_EQ(g->GRD->RowData(r), code);
        const std::string before_stored = stored(kind, record, code);
        const std::string before_shown = g->GRD->TextMatrix(r, 1);
        take_messages();
        g->GRD->setRow(r);
        g->GRD->setCol(1);
        panel_events().GRD_Click(r, 1);
        ASSERT_TRUE(g->GRD_DAT->isVisible());
        g->GRD_DAT->setFocus();
        g->GRD_DAT->clear();
        for (QChar c : QString::fromStdString(typed)) post_key(g->GRD_DAT, c.unicode(), QString(c));
        post_key(g->GRD_DAT, Qt::Key_Return, "\r");
        QApplication::processEvents();
        EXPECT_FALSE(g->GRD_DAT->isVisible()) << "Return left the editor open";
        const std::string shown = g->GRD->RowData(row) == code ? g->GRD->TextMatrix(row, 1) : "<no row>";
        const std::vector<std::string> said = take_messages();
        const std::string now = stored(kind, record, code);
        show(kind, record);
        const std::string fresh = g->GRD->TextMatrix(row, 1);
        table << " " << typed << " -> " << now << " / " << shown;
        for (const std::string& m : said) table << " (" << m << ")";
        table << ";";
        EXPECT_EQ(shown, fresh) << "the cell shows the value otherwise than the page does";
        EXPECT_TRUE(now != before_stored || !said.empty() || typed == before_shown)
            << "dropped with no word: stored " << now << ", shown " << shown;
        // What may be said: why a value was not taken; of a move, the pipe
        // lengths; of a regulator, its downstream node's flags until they
        // are set. Nothing else asks between two values typed.
        const bool moves = code == 321 || code == 322 || code == 313 || (code >= 803 && code <= 805);
        for (const std::string& m : said)
          EXPECT_TRUE((moves && m == "Update Pipe Length...") ||
                      m.find("Out Of Range") != std::string::npos ||
                      m.find("Invalid Number") != std::string::npos ||
                      m == "Should Both The Downstream Pressure And Load Be Set As Known...")
              << m;
      }
      table << "\n";
    }
  }
  EXPECT_GE(cells, 20) << table.str();
  const auto out = nv::shell::test::test_output("editor_entry_keys") / "five_values.md";
  std::ofstream(out) << table.str();
  std::printf("%s", table.str().c_str());
}

}  // namespace
}  // namespace nv::editor::test
