// Values typed on the data panel's pages: a number row takes a number only
// as the one typed-number reader takes it whole, on every page and through
// every road a text reaches its cell (the text box, an editable list, a
// text standing in the cell however it came); anything else is said in the
// tables' words and the item keeps its value.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "base/shell_messages.h"
#include "editing/undo_journal.h"
#include "editor/tests/panel_cust_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// The store without the highlight flags, which a page sets and clears
// around an apply.
StoreSnapshot unlit_snapshot() {
  StoreSnapshot s = take_snapshot();
  for (auto& [record, image] : s.kinds["ugd"]) image.erase(730);
  for (auto& [record, image] : s.kinds["pipe"]) image.erase(1010);
  return s;
}

class PanelTypedValues : public CustPanelTest {
 protected:
  int32_t text = 0, symbol = 0;
  void SetUp() override {
    CustPanelTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Coord_Units = "Feet";
    mv.Length_Units = "Feet";
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    nv::model::graphic_settings().Drawing_Options[38] = 1;  // lengths follow without asking
    Set_View_Setting(122, 0);
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    ReallocTXY(1);
    text = GetNextGtxCnt();
    SetGtxVal(text, 601, "Main St", 0);
    for (auto [code, v] : {std::pair{602, 0.0}, {603, 8.0}, {617, 100.0}, {618, 50.0}})
      SetGtxVal(text, code, "", v);
    ReallocUgd(1);
    symbol = GetNextUgdCnt();
    for (auto [code, v] : {std::pair{701, 1.0}, {702, 0.0}, {703, 10.0}, {704, 5.0}, {709, 30.0}, {712, 3.0}})
      SetUgdVal(symbol, code, v);
    // A vertex of pipe 1 at (500, 100).
    set_pipe1_vertex(500, 100);
    SetPdtVal(1, 94, "", 1);
    SetPdtVal(1, 10, "FT", 0);
    SetPdtVal(1, 9, "", 1000);
    SetPdtVal(1, 11, "", 0.9);
    // Placed labels show their offsets and rotation.
    for (int32_t code : {323, 324}) SetNdtVal(1, code, "", 20);
    for (int32_t code : {23, 24}) SetPdtVal(1, code, "", 20);
    for (int32_t code : {412, 413}) SetCdtVal(1, code, "", 20);
    UpdatePXY(1, 1, 1, 0);
    nv::platform::recorded_messages().clear();
  }
  // The item's page, fresh: a page refused before is left as it was.
  void show_fresh(int16_t kind, int32_t record) {
    int16_t b = -1;
    Grd_Set_Button(b);
    show(kind, record);
    messages();  // what showing the page said
  }
  // The text typed into the row's own editor (its text box, or the edit
  // line of its list) and the cell left, as a scroll leaves it.
  void type_in_editor(int32_t code, const std::string& typed) {
    click(row_of(code));
    if (!g->GRD_DAT->isHidden()) {
      g->GRD_DAT->setText(QString::fromLatin1(typed.data(), int(typed.size())));
    } else {
      ASSERT_FALSE(g->GRD_COMBO->isHidden()) << code;
      g->GRD_COMBO->setEditText(QString::fromLatin1(typed.data(), int(typed.size())));
    }
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  void apply() { g->GRD_CMD->click(); }
};

struct NumberRow {
  const char* what;
  int16_t kind;
  int32_t code;
  // The field a row writes and what " 12 " stores in it.
  double (*field)(int32_t record);
  double twelve;
  bool editable_list;  // typed into an editable list, not a text box
};

double node_temperature(int32_t r) { return GetNdtVal(r, nullptr, 314); }
double node_rotation(int32_t r) { return GetNdtVal(r, nullptr, 325); }
double pipe_length(int32_t r) { return GetPdtVal(r, nullptr, 9); }
double pipe_rotation(int32_t r) { return GetPdtVal(r, nullptr, 25); }
double cust_load(int32_t r) { return GetCdtVal(r, nullptr, 404); }
double cust_rotation(int32_t r) { return GetCdtVal(r, nullptr, 414); }
double text_height(int32_t r) { return GetGtxVal(r, nullptr, 603); }
double symbol_size(int32_t r) { return GetUgdVal(r, 712); }
double symbol_rotation(int32_t r) { return GetUgdVal(r, 709); }
double vertex_x(int32_t r) { return GetVtxVal(r, 803); }

TEST_F(PanelTypedValues, ANumberRowTakesOnlyAWholeNumberOnEveryPage) {
  const NumberRow rows[] = {
      {"node temperature", 2, 314, node_temperature, 12, false},
      {"node text rotation", 2, 325, node_rotation, 12 * kDegree, true},
      {"pipe length", 3, 9, pipe_length, 12, false},
      {"pipe text rotation", 3, 25, pipe_rotation, 12 * kDegree, true},
      {"customer load", 4, 404, cust_load, 12, false},
      {"customer text rotation", 4, 414, cust_rotation, 12 * kDegree, true},
      {"user text height", 9, 603, text_height, 12, false},
      {"symbol size", 8, 712, symbol_size, 12, false},
      {"symbol rotation", 8, 709, symbol_rotation, 12, true},
      {"vertex X", 6, 803, vertex_x, 12, false},
  };
  const std::string refused[] = {"+-1", "5\n7", "12abc", "1e400"};
  for (const NumberRow& row : rows) {
    SCOPED_TRACE(row.what);
    const int32_t record = row.kind == 9 ? text : row.kind == 8 ? symbol : 1;
    // Through the row's editor, and as a text standing in its cell (a
    // paste, any road that reaches the cell) when Apply reads the page.
    for (const bool in_cell : {false, true}) {
      if (in_cell && row.kind == 6) continue;  // a place is read only once its editor opened
      for (const std::string& typed : refused) {
        SCOPED_TRACE((in_cell ? "cell: " : "editor: ") + typed);
        show_fresh(row.kind, record);
        ASSERT_GE(row_of(row.code), 0);
        const std::string shown = value_of(row.code);
        const StoreSnapshot before = unlit_snapshot();
        const int16_t steps = current_undo_slot();
        if (in_cell) {
          grid->setTextMatrix(row_of(row.code), 1, typed);
          int16_t armed = 1;
          Grd_Set_Button(armed);
          panel_state().Panel_Unedited = 0;
        } else {
          type_in_editor(row.code, typed);
        }
        apply();
        // Two lines typed into the editor are refused as more than one line,
        // by the one reader of a typed line, before any number is read; a
        // number refused names the row where its editor took it.
        const bool lines = !in_cell && typed.find('\n') != std::string::npos;
        const std::vector<std::string> said = messages();
        ASSERT_EQ(said.size(), 1u);
        if (lines) {
          EXPECT_EQ(said[0], nv::shell::msg::kMoreThanOneLine);
        } else {
          EXPECT_TRUE(said[0] == nv::shell::msg::kInvalidNumber ||
                      (said[0].starts_with("Invalid Number For The ") &&
                       said[0].ends_with(" - Enter A Numeric Value...")))
              << said[0];
          if (!in_cell) {
            EXPECT_NE(said[0], nv::shell::msg::kInvalidNumber) << "the refusal names no row";
          }
        }
        EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());
        EXPECT_EQ(current_undo_slot(), steps);
        // A refusal at the cell leaves nothing to apply; one at the Apply
        // keeps the page, its cell showing the value kept.
        if (in_cell) {
          EXPECT_EQ(panel_page(), row.kind);
          EXPECT_EQ(value_of(row.code), shown);
        }
      }
    }
    // Blanks around a number are no part of it.
    show_fresh(row.kind, record);
    type_in_editor(row.code, " 12 ");
    apply();
    const std::vector<std::string> said = messages();
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& t) { return t.starts_with("Invalid Number"); }),
              0);
    EXPECT_FLOAT_EQ(float(row.field(record)), float(row.twelve));
  }
  // A label's rotation is shown with its unit ("30.000 Deg"): the number
  // edited with the unit kept is that number.
  show_fresh(2, 1);
  type_in_editor(325, "45.5 Deg");
  apply();
  EXPECT_TRUE(messages().empty());
  EXPECT_FLOAT_EQ(float(node_rotation(1)), float(45.5 * kDegree));
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// A pipe of no size stops the next solve: the page refuses an empty
// Size/Type Code in the pipe table's words, and the pipe keeps its size.
TEST_F(PanelTypedValues, AnEmptySizeCodeIsRefusedAsThePipeTableRefusesIt) {
  SetPdtVal(1, 7, "4", 0);
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    show_fresh(3, 1);
    const StoreSnapshot before = unlit_snapshot();
    const int16_t steps = current_undo_slot();
    type_in_editor(7, typed);
    apply();
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Size/Type Code Missing - The Pipe Keeps Its Size/Type Code..."});
    EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());
    EXPECT_EQ(current_undo_slot(), steps);
  }
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// Keys typed into the row's list as a person types them, then Return.
void type_into_list(const std::string& typed) {
  GDI* w = gdi();
  for (char c : typed + "\r") {
    const int key = c == '\r' ? int(Qt::Key_Return) : int(QChar(c).toUpper().unicode());
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, key, Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(w->GRD_LST, &e);
    }
  }
}

// A text typed into a list row that begins no entry of its list ("-200"
// typed into the Load Units row, one row off) is said and no entry is
// taken: the item keeps its unit or code, in every kind of list row.
// A row a click flips (Yes/No, On/Off) takes its entry typed on its value
// as the tables' cells do: the letters choose the entry they begin, in any
// case, and Return applies the page; letters beginning neither are refused
// naming the row, the value kept.
TEST_F(PanelTypedValues, AYesNoRowTakesATypedEntryOrRefusesItWithWords) {
  auto type_on_grid = [this](const std::string& text) {
    for (char c : text) {
      const QString t(QChar::fromLatin1(c));
      QKeyEvent press(QEvent::KeyPress, Qt::Key(t.toUpper().at(0).unicode()), Qt::NoModifier, t);
      QApplication::sendEvent(grid, &press);
    }
  };
  auto press_return = [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(grid, &press);
  };
  const struct {
    int16_t kind;
    int32_t code;
    const char* first;  // typed first, then the other entry
    const char* shown_first;
    const char* second;
    const char* shown_second;
    double (*field)();  // what the item holds once Return applied the page
    double held;
    const char* refusal;
  } rows[] = {
      // A node's given pressure is its flag 0, one not given 1.
      {2, 303, "YES", "Yes", "n", "No", [] { return GetNdtVal(1, nullptr, 303); }, 1,
       "Invalid Entry For The Pressure Known - Enter Yes Or No..."},
      // "o" begins both: "f" chooses; a pipe that is off holds 1.
      {3, 6, "ON", "On", "of", "Off", [] { return GetPdtVal(1, nullptr, 6); }, 1,
       "Invalid Entry For The Status - Enter On Or Off..."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    show_fresh(row.kind, 1);
    auto on_value = [&] {
      grid->setRow(row_of(row.code));
      grid->setCol(1);
      grid->setFocus();
    };
    ASSERT_GE(row_of(row.code), 0);
    on_value();
    type_on_grid(row.first);
    EXPECT_EQ(value_of(row.code), row.shown_first);
    // A key of its own ends the letters, as a pause would.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(grid, &shift);
    type_on_grid(row.second);
    EXPECT_EQ(value_of(row.code), row.shown_second);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    press_return();
    EXPECT_DOUBLE_EQ(row.field(), row.held);
    // Letters beginning neither entry: refused with words, nothing changed.
    show_fresh(row.kind, 1);
    on_value();
    type_on_grid("x");
    EXPECT_EQ(messages(), std::vector<std::string>{row.refusal});
    EXPECT_EQ(value_of(row.code), row.shown_second);
    EXPECT_DOUBLE_EQ(row.field(), row.held);
  }
}

TEST_F(PanelTypedValues, AListRowRefusesATextThatNamesNoEntry) {
  SetNdtVal(1, 309, "CFH", 0);
  SetNdtVal(1, 330, "", 1);
  const struct {
    int16_t kind;
    int32_t code;
    const char* said;
  } rows[] = {
      {2, 309,
       "The Load Units Value \"-200\" Is Not An Entry Of Its List - The Node Keeps Its Load Units..."},
      {2, 304,
       "The Pressure Units Value \"-200\" Is Not An Entry Of Its List - The Node Keeps Its Pressure "
       "Units..."},
      {2, 330,
       "The Symbol Style Value \"-200\" Is Not An Entry Of Its List - The Node Keeps Its Symbol Style..."},
      {3, 13,
       "The Flow Rate Units Value \"-200\" Is Not An Entry Of Its List - The Pipe Keeps Its Flow Rate "
       "Units..."},
      {3, 4,
       "The Hydraulic Type Value \"-200\" Is Not An Entry Of Its List - The Pipe Keeps Its Hydraulic "
       "Type..."},
      {4, 405,
       "The Load Units Value \"-200\" Is Not An Entry Of Its List - The Customer Keeps Its Load Units..."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    show_fresh(row.kind, 1);
    const std::string shown = value_of(row.code);
    const StoreSnapshot before = unlit_snapshot();
    const int16_t steps = current_undo_slot();
    click(row_of(row.code));
    ASSERT_FALSE(g->GRD_LST->isHidden());
    type_into_list("-200");
    EXPECT_EQ(messages(), std::vector<std::string>{row.said});
    EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());
    EXPECT_EQ(current_undo_slot(), steps);
    if (panel_page() == row.kind) {
      EXPECT_EQ(value_of(row.code), shown);
    }
  }
  // Keys that begin the entry the list's look-up brings it to, and Return,
  // take that entry.
  show_fresh(2, 1);
  click(row_of(309));
  g->GRD_LST->setCurrentIndex(g->GRD_LST->findText("Mcfh"));
  type_into_list("mcf");
  EXPECT_TRUE(messages().empty());
  char unit[16] = {};
  GetNdtVal(1, unit, 309);
  EXPECT_EQ(std::string(unit), "MCFH");
  // A letter pressed again steps on through the entries it begins.
  show_fresh(2, 1);
  click(row_of(309));
  g->GRD_LST->setCurrentIndex(g->GRD_LST->findText("MMcfd"));
  type_into_list("mmm");
  EXPECT_TRUE(messages().empty());
  GetNdtVal(1, unit, 309);
  EXPECT_EQ(std::string(unit), "MMCFD");
}

}  // namespace
}  // namespace nv::editor::test
