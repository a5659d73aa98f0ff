// Editing in the pipe table: the editor each column opens, what a commit
// writes (read back through the store) and its one undo step, refused and
// unchanged texts, the kept record under a re-sorted table, deletion and
// the listed pipes as a selection set.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editwin/picking.h"
#include "lists/code_conversions.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/unit_lists.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

double pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}
std::string pdt_text(int32_t record, int32_t code) {
  char buf[64] = {};
  GetPdtVal(record, buf, code);
  return buf;
}

int16_t undo_steps() { return nv::editor::undo_state().Undo_Cursor; }

// The pipe list, element 0 the count, without its spare places.
std::vector<int32_t> listed() {
  const auto& ix = pipe_record_index();
  return std::vector<int32_t>(ix.begin(), ix.begin() + 1 + ix[0]);
}

class PipeEditTest : public TablesTest {
 protected:
  ViewPipe* v = nullptr;
  void SetUp() override {
    TablesTest::SetUp();
    FacRow inactive{"Retired", 6};
    inactive.active = 0;
    FacRow mains{"Mains", 5};
    mains.equation = 4;
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}, mains, inactive}));
    Load_Fac_Table(settings + "f.fac");
    // 1 pipe, 2 regulator, 3 compressor, 4 pipe of an inactive facility, 5 pipe.
    build_network({"N1", "N2", "N3"}, {{1, 2, 0, 5}, {2, 3, 1, 0}, {3, 1, 2, 0}, {1, 3, 0, 6}, {2, 1, 0, 0}});
    Apply_Fac_Defaults();
    for (int32_t r = 1; r <= 5; ++r) {
      SetPdtVal(r, 43, ("P-" + std::to_string(r)).c_str(), 0);
      SetPdtVal(r, 9, "", 100.0 * r);
      SetPdtVal(r, 10, "FT", 0);
      SetPdtVal(r, 94, "", 1);
      SetPdtVal(r, 7, "4.026", 0);
      SetPdtVal(r, 92, "", 1);
      SetPdtVal(r, 5, "", 1);
    }
    auto& v_ = nv::shell::model_values();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 11}) v_.Decimals_Table[i] = 2;
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
    nv::shell::Drop_Model_Changes();
    nv::shell::helper_globals().Solution_Current = 1;
    v = Show_View_Pipe();
    v->resize(1200, 500);
    QApplication::processEvents();
  }
  void TearDown() override {
    if (ViewPipe* w = open_view_pipe()) {
      w->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    TablesTest::TearDown();
  }
  // The tab that shows a code (Link ID Number stands on the attribute tab).
  int16_t tab_of(int32_t code) {
    for (int16_t t : {0, 1}) {
      FlexGrid* g = v->GRD(t);
      for (int16_t c = 0; c < g->Cols(); ++c)
        if (g->ColData(c) == code) return t;
    }
    return 0;
  }
  FlexGrid* grid() { return v->GRD(static_cast<int16_t>(v->TB()->currentIndex())); }
  int16_t col_of(int32_t code) {
    FlexGrid* g = grid();
    for (int16_t c = 0; c < g->Cols(); ++c)
      if (g->ColData(c) == code) return c;
    ADD_FAILURE() << "no column " << code;
    return 0;
  }
  int16_t row_of(int32_t record) {
    FlexGrid* g = grid();
    for (int16_t r = 1; r < g->Rows(); ++r)
      if (static_cast<int32_t>(nv::platform::vb_val(g->TextMatrix(r, 0))) == record) return r;
    ADD_FAILURE() << "no row for " << record;
    return 0;
  }
  void click(int32_t record, int32_t code) {
    const int16_t t = tab_of(code);
    if (v->TB()->currentIndex() != t) {
      v->TB()->setCurrentIndex(t);
      QApplication::processEvents();
    }
    FlexGrid* g = grid();
    const int16_t r = row_of(record), c = col_of(code);
    g->setRow(r);
    g->setCol(c);
    g->set_mouse_cell(r, c);
    v->GRD_Click(t);
  }
  std::string cell(int32_t record, int32_t code) { return grid()->TextMatrix(row_of(record), col_of(code)); }
  // Which editor is open: "lst", "combo", "dat" or "".
  std::string open_editor() {
    if (!v->GRD_LST()->isHidden()) return "lst";
    if (!v->GRD_COMBO()->isHidden()) return "combo";
    if (!v->GRD_DAT()->isHidden()) return "dat";
    return "";
  }
  void type_and_enter(const std::string& text) {
    v->GRD_DAT()->setText(QString::fromStdString(text));
    int16_t key = 13;
    v->Editor_KeyPress(key);
  }
  void choose(const std::string& entry) {
    QComboBox* c = !v->GRD_LST()->isHidden() ? v->GRD_LST() : v->GRD_COMBO();
    const int i = c->findText(QString::fromStdString(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << entry;
    c->setCurrentIndex(i);
    v->Editor_Click();
  }
  static std::vector<std::string> entries(QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
  }
  template <typename Fill>
  static std::vector<std::string> list_of(Fill fill) {
    QComboBox c;
    nv::lists::ComboBoxList l(&c);
    fill(l);
    return entries(&c);
  }
};

TEST_F(PipeEditTest, EachColumnOpensItsEditorWithItsList) {
  using nv::lists::ComboBoxList;
  struct Case {
    int32_t record, code;
    const char* editor;
    std::vector<std::string> list;
  } cases[] = {
      {1, 4, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "HYD_TYPE", 1); })},
      {1, 5, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "EQ_PIPE_FAC", 1); })},
      {1, 7, "combo", {}},
      {1, 10, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "LUS", 1); })},
      {1, 13, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "QUS", 1); })},
      {1, 15, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "PUS", 1); })},
      {1, 17, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "FACILITY", 1); })},
      {1, 49, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "DUS", 1); })},
      {1, 9, "dat", {}},
      {2, 20, "dat", {}},
      {2, 21, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Unit_List(l, "PUS", 1); })},
      {3, 88, "lst", list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "PCONTROL", 1); })},
      // An inactive facility's pipe takes no editor.
      {4, 9, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    click(c.record, c.code);
    EXPECT_EQ(open_editor(), c.editor);
    if (!c.list.empty()) {
      EXPECT_EQ(entries(v->GRD_LST()), c.list);
      EXPECT_FALSE(c.list.empty());
    }
    int16_t esc = 27;
    v->Editor_KeyPress(esc);
  }
  EXPECT_EQ(undo_steps(), 0);
  // Control Style of a pipe does not apply: no editor.
  click(1, 88);
  EXPECT_EQ(open_editor(), "");
}

TEST_F(PipeEditTest, GridKeysInAClosedListMoveTheGridNotTheValue) {
  // One click opens the hydraulic type's list; the grid's own keys then
  // belong to the grid: the list closes unstored and the pipe stays a pipe.
  const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp};
  for (Qt::Key key : keys) {
    SCOPED_TRACE(key);
    click(1, 4);
    ASSERT_EQ(open_editor(), "lst");
    const QString before = v->GRD_LST()->currentText();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(v->GRD_LST(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(v->GRD_LST(), &release);
    QApplication::processEvents();
    EXPECT_EQ(open_editor(), "");
    EXPECT_EQ(v->GRD_LST()->currentText(), before);
    EXPECT_EQ(pdt(1, 4), 0);
    EXPECT_EQ(cell(1, 4), "Pipe");
    if (key == Qt::Key_End) {
      EXPECT_EQ(grid()->Col(), grid()->Cols() - 1);
    }
    if (key == Qt::Key_Home) {
      EXPECT_EQ(grid()->Col(), grid()->FixedCols());
    }
  }
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  // Other keys still reach the list: Esc closes it, as before.
  click(1, 4);
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  EXPECT_EQ(open_editor(), "");
}

TEST_F(PipeEditTest, TogglesSaveAtOnceEachClickOneUndoStep) {
  SetPdtVal(1, 6, "", 1);
  v->Paint_Rows();
  ASSERT_EQ(cell(1, 6), "Off");
  click(1, 6);
  EXPECT_EQ(open_editor(), "");
  EXPECT_EQ(cell(1, 6), "On");
  EXPECT_EQ(pdt(1, 6), 0);
  click(1, 6);
  EXPECT_EQ(cell(1, 6), "Off");
  EXPECT_EQ(pdt(1, 6), 1);
  EXPECT_EQ(undo_steps(), 2);
  click(1, 8);
  EXPECT_EQ(pdt(1, 8), 1);
  EXPECT_EQ(cell(1, 8), "Yes");
  EXPECT_EQ(pdt(1, 32), 1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

// A toggle cell takes its entry typed on it, as a click takes it; letters
// beginning no entry are refused with words.
TEST_F(PipeEditTest, AToggleCellTakesATypedEntryOrRefusesIt) {
  SetPdtVal(1, 6, "", 1);
  v->Paint_Rows();
  ASSERT_EQ(cell(1, 6), "Off");
  FlexGrid* g = grid();
  for (const auto& [code, typed, shown, stored] :
       {std::tuple<int32_t, std::string, std::string, double>{6, "on", "On", 0}, {6, "OFF", "Off", 1},
        {8, "Yes", "Yes", 1}, {8, "n", "No", 0}}) {
    SCOPED_TRACE(typed);
    g->setRow(row_of(1));
    g->setCol(col_of(code));
    nv::shell::test::type_on(g, typed);
    nv::shell::test::send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(open_editor(), "");
    EXPECT_EQ(cell(1, code), shown);
    EXPECT_EQ(pdt(1, code), stored);
  }
  nv::platform::recorded_messages().clear();
  g->setRow(row_of(1));
  g->setCol(col_of(8));
  nv::shell::test::type_on(g, "k");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text.rfind("Invalid Entry For The ", 0), 0u)
      << nv::platform::recorded_messages()[0].text;
  EXPECT_NE(nv::platform::recorded_messages()[0].text.find(" - Enter Yes Or No..."), std::string::npos);
  EXPECT_EQ(cell(1, 8), "No");
}

TEST_F(PipeEditTest, CommitsWriteTheirFieldsAndFactors) {
  // Typed numbers.
  click(1, 9);
  type_and_enter("123.5");
  EXPECT_DOUBLE_EQ(pdt(1, 9), 123.5);
  click(1, 38);
  type_and_enter("0.0007");
  EXPECT_FLOAT_EQ(static_cast<float>(pdt(1, 38)), 0.0007f);
  click(1, 76);
  type_and_enter("60");
  EXPECT_DOUBLE_EQ(pdt(1, 76), 60);
  // Set pressure of a regulator writes field 9 only.
  SetPdtVal(2, 10, "PSIG", 0);
  SetPdtVal(2, 94, "", 1);
  click(2, 20);
  type_and_enter("25");
  EXPECT_DOUBLE_EQ(pdt(2, 9), 25);
  EXPECT_EQ(pdt_text(2, 10), "PSIG");
  // Unit lists store the unit, in its records' spelling, and its factor.
  click(1, 10);
  choose("m");
  EXPECT_EQ(pdt_text(1, 10), "M");
  EXPECT_NEAR(pdt(1, 94), 3.2808399, 1e-6);
  click(1, 49);
  choose("mm");
  EXPECT_EQ(pdt_text(1, 49), "MM");
  EXPECT_NEAR(pdt(1, 92), 1 / 25.4, 1e-6);
  click(1, 15);
  choose("KPa");
  EXPECT_DOUBLE_EQ(pdt(1, 96), static_cast<float>(nv::shell::Get_Unit_Factor("PUS", "KPa")));
  // A list code: Facility Table as the equation gives the facility's negated.
  click(1, 5);
  choose("Facility Table");
  EXPECT_EQ(pdt(1, 5), -4);
  click(3, 88);
  const int other = (v->GRD_LST()->currentIndex() + 1) % v->GRD_LST()->count();
  const int style = v->GRD_LST()->itemData(other).toInt();
  choose(v->GRD_LST()->itemText(other).toStdString());
  EXPECT_EQ(pdt(3, 5), style);
  // Link ID text, then the row shows it.
  click(1, 43);
  type_and_enter("NEW-ID");
  EXPECT_EQ(pdt_text(1, 43), "NEW-ID");
  EXPECT_EQ(cell(1, 43), "NEW-ID");
  EXPECT_EQ(pdt(1, 32), 1);
  EXPECT_EQ(undo_steps(), 10);
}

TEST_F(PipeEditTest, FlowUnitsUseTheHeatingValueForEnergyRatesOnly) {
  // Heating values in MJ/m3: the unit factor to Btu/ft3 is about 26.84.
  auto& mv = nv::shell::model_values();
  mv.Heating_Value_Unit_Factor = 26.839f;
  SetNdtVal(1, 320, "", 38.0);  // the from-node of pipe 1
  click(1, 13);
  choose("Mcfh");
  EXPECT_NEAR(pdt(1, 97), 1000, 1e-3);
  click(1, 13);
  choose("MBtu/hr");
  EXPECT_NEAR(pdt(1, 97), 1000 / (38.0 * 26.839), 1e-3);
}

TEST_F(PipeEditTest, RefitColumnsWorkTheEquivalentLengthOutAgain) {
  // One ELBOW (10 ft at 2 in) on pipe 1; D = 4.026 in, IGT exponent.
  Record row(436);
  row.text(0, 40, "ELBOW").f32(40, 10).f32(44, 2).text(56, 10, "IN").text(66, 10, "FT").i16(166, 1);
  write_table(kLutFitting, "NV.10.3", {row});
  ASSERT_GT(ReadFLut((props + nv::model::Get_Hdr_Text(64) + ".fpf").c_str()), 0)
      << nv::model::Get_Hdr_Text(64);
  Lut_Status()[kLutFitting] = 1;
  ReallocFdt(1);
  SetFdtVal(1, 903, "", pdt(1, 1));
  SetFdtVal(1, 901, "ELBOW", 0);
  SetPdtVal(1, 18, "", 1);
  click(1, 10);
  choose("m");
  const double ft = 10 * std::pow(4.026 / 2, 4.796763);
  EXPECT_NEAR(pdt(1, 19), ft / 3.2808399, 1e-3);
}

TEST_F(PipeEditTest, ABadNumberOrAnUnchangedTextChangesNothing) {
  for (const char* bad : {"abc", "", "  ", "12abc"}) {
    SCOPED_TRACE(bad);
    click(1, 9);
    type_and_enter(bad);
    EXPECT_DOUBLE_EQ(pdt(1, 9), 100);
  }
  EXPECT_EQ(take_messages().size(), 4u);
  // Clicking through cells without typing.
  click(1, 9);
  int16_t enter = 13;
  v->Editor_KeyPress(enter);
  click(1, 43);
  enter = 13;
  v->Editor_KeyPress(enter);
  // A size code no entry holds is shown upper-cased by the list; left
  // alone it is not stored back.
  SetPdtVal(1, 7, "4 pe", 0);
  nv::shell::Drop_Model_Changes();  // as a model opened so holds it
  v->Paint_Rows();
  click(1, 7);
  enter = 13;
  v->Editor_KeyPress(enter);
  EXPECT_EQ(pdt_text(1, 7), "4 pe");
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(pdt(1, 32), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
}

// A value no law can take is refused as the data panel refuses it, naming
// it, and nothing changes; a good efficiency is taken and the row's total
// efficiency shows it at once (not the previous edit's).
TEST_F(PipeEditTest, ValuesPastTheirRangesAreRefusedAndTheTotalFollows) {
  nv::shell::model_values().Efficiency_Unit_Factor = 1;
  SetPdtVal(1, 11, "", 0.9);
  SetPdtVal(2, 9, "", 60);
  v->Paint_Rows();
  take_messages();
  for (const char* bad : {"-1", "0", "3e38", "2.5"}) {
    SCOPED_TRACE(bad);
    click(1, 11);
    type_and_enter(bad);
    EXPECT_FLOAT_EQ(float(pdt(1, 11)), 0.9f);
    EXPECT_EQ(take_messages(), std::vector<std::string>{std::string("Efficiency Out Of Range (") + bad +
                                                        ") - The Pipe Keeps Its Efficiency..."});
  }
  // A length shorter than the least the solve takes (0.001 ft), none or
  // below none, likewise.
  SetPdtVal(1, 9, "", 250);
  SetPdtVal(1, 94, "", 1);
  for (const char* bad : {"-5", "0", "1e-50", "0.0009"}) {
    SCOPED_TRACE(bad);
    click(1, 9);
    type_and_enter(bad);
    EXPECT_DOUBLE_EQ(pdt(1, 9), 250);
    EXPECT_EQ(take_messages(), std::vector<std::string>{std::string("Length Out Of Range (") + bad +
                                                        ") - The Pipe Keeps Its Length..."});
  }
  click(2, 20);
  type_and_enter("3e38");
  EXPECT_DOUBLE_EQ(pdt(2, 9), 60);
  EXPECT_EQ(
      take_messages(),
      std::vector<std::string>{"Set Pressure Out Of Range (3e38) - The Regulator Keeps Its Set Pressure..."});
  // With the outlet's atmosphere, as the solve holds it: 99,999 psig on
  // 14.7 psi is past the 100,000 psi the laws take.
  {
    auto& method = nv::model::header_globals().Patm_Method;
    const int16_t kept = method;
    method = 0;  // the nodes' own atmospheres
    const int32_t outlet = int32_t(pdt(2, 82));
    const double patm = GetNdtVal(outlet, nullptr, 316);
    SetNdtVal(outlet, 316, "", 14.7);
    click(2, 20);
    type_and_enter("99999");
    EXPECT_DOUBLE_EQ(pdt(2, 9), 60);
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{
                  "Set Pressure Out Of Range (99999) - The Regulator Keeps Its Set Pressure..."});
    SetNdtVal(outlet, 316, "", patm);
    method = kept;
  }
  // A roughness of 3.7 bores or more under Colebrook's law: its rough-pipe
  // term log10(3.7 D / e) is 0 or below (4.026 in: 14.9 in).
  SetPdtVal(5, 5, "", 14);
  SetPdtVal(5, 38, "", 0.0006);
  v->Paint_Rows();
  click(5, 38);
  type_and_enter("15");
  EXPECT_FLOAT_EQ(float(pdt(5, 38)), 0.0006f);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Roughness Out Of Range (15) - The Pipe Keeps Its Roughness..."});
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(pdt(1, 32), 0);
  click(5, 38);
  type_and_enter("0.01");
  EXPECT_FLOAT_EQ(float(pdt(5, 38)), 0.01f);
  EXPECT_EQ(undo_steps(), 1);
  // An unlisted size: the total is the pipe's own efficiency.
  click(1, 11);
  type_and_enter("0.95");
  EXPECT_FLOAT_EQ(float(pdt(1, 11)), 0.95f);
  EXPECT_EQ(cell(1, 63), "0.95");
  click(1, 11);
  type_and_enter("0.8");
  EXPECT_EQ(cell(1, 63), "0.80");
  EXPECT_EQ(undo_steps(), 3);
}

// No list a pipe's facility type is chosen from offers an annotation type
// (a pipe of one neither reports nor solves, so it left the table and the
// solve with no word), and the store takes none on any road.
TEST_F(PipeEditTest, NoListOffersAPipeAnAnnotationTypeAndNoRoadWritesOne) {
  using nv::lists::ComboBoxList;
  const std::vector<std::string> items = {"UnSpecified", "Mains", "Retired"};
  // The table read from its file holds the annotation rows too.
  const auto annotation =
      list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "FACILITY_ANNOTATION", 1); });
  for (const char* name : {"Color Legend", "Bill Of Materials Text", "Marked Views", "Marked Pipe Crossings"})
    EXPECT_NE(std::find(annotation.begin(), annotation.end(), name), annotation.end()) << name;
  EXPECT_EQ(list_of([](ComboBoxList& l) { nv::lists::Make_Pipe_List(l, "FACILITY", 1); }), items);
  EXPECT_EQ(list_of([](ComboBoxList& l) { nv::lists::Make_List(l, "FACILITY", 1); }), items);
  click(1, 17);
  EXPECT_EQ(entries(v->GRD_LST()), items);
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  take_messages();
  for (int32_t id : {30002, 30003, 30005, 30006}) {
    EXPECT_EQ(SetPdtVal(1, 17, "", id), -2) << id;
    EXPECT_EQ(pdt(1, 17), 5);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"Facility Type Out Of Range (" + std::to_string(id) +
                                                        ") - The Pipe Keeps Its Facility Type..."});
  }
}

// A value past the range of the field's own entry in the store's table is
// refused before an undo step, in one wording naming the field and the
// text as typed; a text longer than its field is refused, its width named.
TEST_F(PipeEditTest, TheStoresRangesAndWidthsAreSaidAsTyped) {
  SetPdtVal(1, 76, "", 60);
  v->Paint_Rows();
  const std::string shown = cell(1, 76);
  take_messages();
  for (const char* bad : {"-5", "-1e30", "1e30", "1E+40"}) {
    SCOPED_TRACE(bad);
    click(1, 76);
    type_and_enter(bad);
    EXPECT_DOUBLE_EQ(pdt(1, 76), 60);
    EXPECT_EQ(cell(1, 76), shown);
    EXPECT_EQ(take_messages(), std::vector<std::string>{std::string("MAOP Out Of Range (") + bad +
                                                        ") - The Pipe Keeps Its MAOP..."});
  }
  EXPECT_EQ(undo_steps(), 0);
  const std::string long_id = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  click(1, 43);
  type_and_enter(long_id);
  EXPECT_EQ(pdt_text(1, 43), "P-1");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Link ID Number Too Long (" + long_id +
                                                      ") - The Pipe Keeps Its Link ID Number: At Most 20 "
                                                      "Characters..."});
  click(1, 43);
  type_and_enter(long_id.substr(0, 20));
  EXPECT_EQ(pdt_text(1, 43), long_id.substr(0, 20));
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(undo_steps(), 1);
}

// Every number column: a value refused (by the cell's own check or by the
// store's range) leaves the cell showing what the pipe keeps, and a value
// taken shows as the column shows it after a repaint, not as typed.
TEST_F(PipeEditTest, EveryNumberColumnShowsWhatThePipeHoldsAfterACommit) {
  nv::shell::model_values().Efficiency_Unit_Factor = 1;
  SetPdtVal(1, 11, "", 0.9);
  SetPdtVal(1, 38, "", 0.0006);
  SetPdtVal(1, 76, "", 60);
  SetPdtVal(2, 9, "", 60);
  v->Paint_Rows();
  struct Case {
    int32_t record, code, field;
    const char* taken;
    double stored;
  } cases[] = {
      {1, 9, 9, "330", 330}, {1, 11, 11, "0.8", 0.8}, {1, 38, 38, "0.001", 0.001},
      {1, 76, 76, "75", 75}, {2, 20, 9, "45", 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const double kept = pdt(c.record, c.field);
    const std::string shown = cell(c.record, c.code);
    click(c.record, c.code);
    type_and_enter("1E+300");
    EXPECT_EQ(pdt(c.record, c.field), kept);
    EXPECT_EQ(take_messages().size(), 1u);
    EXPECT_EQ(cell(c.record, c.code), shown) << "the refused text stayed in the cell";
    click(c.record, c.code);
    type_and_enter(c.taken);
    EXPECT_FLOAT_EQ(float(pdt(c.record, c.field)), float(c.stored));
    const std::string after = cell(c.record, c.code);
    v->Paint_Rows();
    EXPECT_EQ(after, cell(c.record, c.code)) << "shown as typed, not in the column's format";
  }
  // Two decimals for lengths (the fixture's): "330" shows "330.00".
  EXPECT_EQ(cell(1, 9), "330.00");
}

// The box of a bad number takes the focus from the cell's editor, as on a
// desktop: one box for the one bad cell, and the editor still open on it.
ViewPipe* g_focus_view = nullptr;
int g_boxes = 0;
int32_t box_takes_focus(const char*, const char*, int32_t) {
  ++g_boxes;
  if (g_focus_view) g_focus_view->Editor_LostFocus();
  return NV_ID_OK;
}

TEST_F(PipeEditTest, ABadNumberSaysSoOnce) {
  const NvPlatformHooks saved = nv::platform::hooks();
  NvPlatformHooks h{};
  h.msg_box = box_takes_focus;
  nv::platform::set_hooks(&h);
  g_focus_view = v;
  g_boxes = 0;
  click(1, 9);
  type_and_enter("abc");
  g_focus_view = nullptr;
  nv::platform::set_hooks(&saved);
  EXPECT_EQ(g_boxes, 1);
  EXPECT_DOUBLE_EQ(pdt(1, 9), 100);
}

TEST_F(PipeEditTest, TheEditorKeepsItsPipeWhenTheTableIsResorted) {
  click(1, 9);
  ASSERT_EQ(open_editor(), "dat");
  const int16_t row = v->st.Edit_Row;
  // The list changes and an outside repaint (a solve's) runs while the
  // editor stays open: another pipe comes into the row.
  auto& ix = pipe_record_index();
  std::reverse(ix.begin() + 1, ix.begin() + 1 + ix[0]);
  v->Paint_Rows();
  ASSERT_NE(static_cast<int32_t>(nv::platform::vb_val(v->GRD(0)->TextMatrix(row, 0))), 1);
  type_and_enter("777");
  EXPECT_DOUBLE_EQ(pdt(1, 9), 777);
  for (int32_t r : {2, 3, 5}) EXPECT_DOUBLE_EQ(pdt(r, 9), 100.0 * r);
}

TEST_F(PipeEditTest, UndoRestoresTheCommittedCellAndRebuildsTheList) {
  click(1, 9);
  type_and_enter("5");
  click(1, 43);
  type_and_enter("X");
  ASSERT_EQ(undo_steps(), 2);
  pipe_record_index() = {1, 5};  // a narrowed list
  v->IMG_UNDO_Click();
  EXPECT_EQ(pdt_text(1, 43), "P-1");
  EXPECT_DOUBLE_EQ(pdt(1, 9), 5);
  EXPECT_EQ(pipe_record_index()[0], 5);  // all listed pipes again
  v->IMG_UNDO_Click();
  EXPECT_DOUBLE_EQ(pdt(1, 9), 100);
  EXPECT_EQ(pdt(1, 32), 0);
}

// A pipe drawn with vertices made a regulator in its Hydraulic Type cell is
// drawn straight: its vertices go in the edit's one undo step, their count
// said, and the undo gives them back.
TEST_F(PipeEditTest, APipeMadeAFacilityLosesItsVertices) {
  ReallocVtx(2);
  SetVtxVal(0, 807, 2);
  for (int32_t k = 1; k <= 2; ++k) {
    SetVtxVal(k, 801, pdt(1, 1));
    SetVtxVal(k, 803, 10.0 * k);
    SetVtxVal(k, 804, 5);
  }
  SetPdtVal(1, 28, "", 4);
  UpdatePXY(1, 1, 2, 0);
  take_messages();
  click(1, 4);
  choose(nv::lists::List_Code_To_Text("HYD_TYPE", 1));
  EXPECT_EQ(pdt(1, 4), 1);
  int32_t first = 0, last = 0;
  GetPXY(1, &first, &last);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(pdt(1, 28), 0);
  EXPECT_EQ(GetVtxVal(1, 801), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"2 Vertices Were Dropped From The Link Made A Facility - "
                                                      "A Facility Takes No Vertex..."});
  EXPECT_EQ(undo_steps(), 1);
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(pdt(1, 4), 0);
  GetPXY(1, &first, &last);
  EXPECT_EQ(last - first, 1);
  EXPECT_EQ(GetVtxVal(1, 801), pdt(1, 1));
}

TEST_F(PipeEditTest, FacilityChangeReDerivesThePipesFlags) {
  ASSERT_NE(GetFacActivePipe(5), 0);
  click(5, 17);
  choose("Retired");
  EXPECT_EQ(pdt(5, 17), 6);
  EXPECT_EQ(GetFacActivePipe(5), 0);
  // Now it cannot be edited.
  click(5, 9);
  EXPECT_EQ(open_editor(), "");
}

TEST_F(PipeEditTest, DeleteAsksAboutCustomersAndPassesTheAnswer) {
  struct Call {
    int32_t link;
    int16_t journal, orphans, customers, step, take_off;
  };
  std::vector<Call> calls;
  table_seams().Delete_Pipe_Rec = [&](int32_t l, int16_t j, int16_t o, int16_t c, int16_t s, int16_t t) {
    calls.push_back({l, j, o, c, s, t});
  };
  SetPdtVal(1, 22, "", 2);
  struct Case {
    int32_t answer;
    size_t calls;
    int16_t customers;
  } cases[] = {{NV_ID_CANCEL, 0, 0}, {NV_ID_NO, 1, 0}, {NV_ID_YES, 2, 1}};
  for (const auto& c : cases) {
    nv::platform::script_answers({c.answer});
    v->GRD(0)->setRow(row_of(1));
    v->IMG_DEL_Click();
    ASSERT_EQ(calls.size(), c.calls);
    if (c.calls) {
      EXPECT_EQ(calls.back().link, 1);
      EXPECT_EQ(calls.back().customers, c.customers);
      EXPECT_EQ(calls.back().orphans, 0);
      EXPECT_EQ(calls.back().journal, 1);
      EXPECT_EQ(calls.back().take_off, 1);
    }
  }
  const auto m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].text, "The Selected Pipe Has Customers Attached To It - Delete The Customers Also...");
  EXPECT_EQ(m[0].flags, NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
  // Without customers: no question.
  nv::platform::recorded_messages().clear();
  v->GRD(0)->setRow(row_of(5));
  v->IMG_DEL_Click();
  EXPECT_EQ(calls.back().link, 5);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(PipeEditTest, SelectionCommandsHandTheListOn) {
  std::vector<int32_t> deleted_set;
  table_seams().Delete_Pipe_Selection = [&](int16_t ask, int16_t journal, int16_t step) {
    EXPECT_EQ(ask + journal + step, 3);
    deleted_set = nv::editor::pick_state().Selection_Set;
    SetPdtVal(3, 32, "", -1);
  };
  // A query that keeps pipes 5 and 3.
  table_seams().SetQuery = [](int16_t target) {
    EXPECT_EQ(target, 4);
    pipe_record_index() = {2, 5, 3};
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  v->IMG_SEL_SET_Click();
  EXPECT_EQ(v->GRD(0)->TextMatrix(1, 0), "5");
  nv::platform::script_answers({NV_ID_NO});
  v->IMG_SEL_DEL_Click();
  EXPECT_TRUE(deleted_set.empty());
  nv::platform::script_answers({NV_ID_YES});
  v->IMG_SEL_DEL_Click();
  EXPECT_EQ(deleted_set, (std::vector<int32_t>{2, 5, 3}));
  EXPECT_EQ(listed(), (std::vector<int32_t>{4, 1, 2, 4, 5}));  // reset: 3 deleted
  // Multiple edit and its Close && Solve.
  int solves = 0;
  table_seams().SetMultiEdit = [](int16_t item) {
    EXPECT_EQ(item, -3);
    EXPECT_EQ(nv::editor::pick_state().Selection_Set, listed());
    nv::shell::settings_globals().Dialog_Result = -2;
  };
  table_seams().Solve_Model = [&](const std::string& f, int16_t log, int16_t, int16_t, int16_t post) {
    EXPECT_EQ(f, "");
    EXPECT_EQ(log, 0);
    EXPECT_EQ(post, 1);
    ++solves;
  };
  v->IMG_SEL_MUP_Click();
  EXPECT_EQ(solves, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -2);
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

TEST_F(PipeEditTest, TheFittingsCellOpensThePopUpForItsPipe) {
  int32_t seen = 0;
  table_seams().Pop_Fitting = [&](QWidget*) {
    seen = Fitting_Pipe();
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  click(5, 18);
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(open_editor(), "");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

// A pipe of no size stops the next solve: an empty Size/Type Code is said
// and not taken, in the words the data panel says it with.
TEST_F(PipeEditTest, AnEmptySizeCodeIsRefused) {
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    click(1, 7);
    ASSERT_EQ(open_editor(), "combo");
    v->GRD_COMBO()->setEditText(typed);
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"Size/Type Code Missing - The Pipe Keeps Its Size/Type Code..."});
    EXPECT_EQ(pdt_text(1, 7), "4.026");
    EXPECT_EQ(cell(1, 7), "4.026");
    EXPECT_EQ(undo_steps(), 0);
  }
}

}  // namespace
}  // namespace nv::tables::test
