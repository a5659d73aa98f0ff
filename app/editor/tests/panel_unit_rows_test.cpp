// The solved District: one value applied on each kind of page, with every
// unit list of the page opened and left with no choice, changes the saved
// record in that value's field and the edit marks only. A unit row shows
// its field's own text ("PSIG", where the page once showed "PSI" and an
// Apply wrote it back), and a list left where it opened writes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <fstream>
#include <iterator>
#include <set>

#include "editor/tests/panel_test_support.h"
#include "editor/tests/shipped_samples_editor.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// The record files' layouts (the store's codec): a record's size, and the
// bytes of the fields an Apply may change besides the value typed: the
// Data Changed mark and the date it was changed.
constexpr size_t kNodeBytes = 220, kLinkBytes = 280, kCustomerBytes = 214;
struct Span {
  size_t at, size;
};
const Span kNodeMarks[] = {{198, 2}, {200, 8}};
const Span kLinkMarks[] = {{254, 2}, {262, 8}};
const Span kCustomerMarks[] = {{188, 2}, {190, 8}};

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UnitRows : public ShippedSamplesEditorTest {
 protected:
  GDI* g = nullptr;
  nv::platform::FlexGrid* grid = nullptr;

  void SetUp() override {
    ShippedSamplesEditorTest::SetUp();
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    grid = g->GRD;
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
    take_messages();
  }
  int32_t row_of(int32_t code) const { return grid_row_of(grid, code); }
  std::string value_of(int32_t code) const { return grid_value_of(grid, code); }
  static void show(int16_t kind, int32_t record) { show_in_panel(kind, record); }
  // Each unit row of the page opened and left as a scroll leaves it; the
  // cell keeps the field's own text.
  void open_and_leave(std::initializer_list<int32_t> codes) {
    for (int32_t code : codes) {
      const int32_t r = row_of(code);
      if (r < 0) continue;
      const std::string shown = grid->TextMatrix(r, 1);
      GRD_Click(r, 1);
      EXPECT_FALSE(g->GRD_LST->isHidden()) << code;
      editor_seams().Grd_Commit_Cell_Edit(0);
      EXPECT_EQ(grid->TextMatrix(r, 1), shown) << code;
    }
  }
  void type_into(int32_t code, const std::string& text) {
    const int32_t r = row_of(code);
    ASSERT_GE(r, 0) << code;
    GRD_Click(r, 1);
    ASSERT_FALSE(g->GRD_DAT->isHidden()) << code;
    g->GRD_DAT->setText(QString::fromStdString(text));
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  void apply() { g->GRD_CMD->click(); }
  void save() { ASSERT_TRUE(nv::shell::Save_Model(base, 0)); }
  static int32_t link_of(int32_t type, bool without_fittings) {
    for (int32_t i = 1; i <= int32_t(GetPdtVal(0, nullptr, 100)); ++i)
      if (GetPdtChanged(i) >= 0 && int32_t(GetPdtVal(i, nullptr, 4)) == type &&
          (!without_fittings || GetPdtVal(i, nullptr, 18) == 0))
        return i;
    return 0;
  }
};

// The bytes of each file that differ, as (record offset within its record):
// every one within the value's own field or an edit mark, all of one record.
void expect_only(const std::string& before, const std::string& after, size_t record_bytes, Span field,
                 const Span* marks, size_t mark_count, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(before.size(), after.size());
  std::set<size_t> records, stray;
  bool field_changed = false;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    records.insert(i / record_bytes);
    const size_t at = i % record_bytes;
    bool allowed = at >= field.at && at < field.at + field.size;
    field_changed = field_changed || allowed;
    for (size_t m = 0; m < mark_count; ++m) allowed = allowed || (at >= marks[m].at && at < marks[m].at + marks[m].size);
    if (!allowed) stray.insert(at);
  }
  EXPECT_TRUE(field_changed);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_TRUE(stray.empty()) << "first stray byte " << (stray.empty() ? 0 : *stray.begin());
}

TEST_F(UnitRows, AnApplyChangesTheFieldTypedAndTheEditMarksOnly) {
  const int32_t pipe = link_of(0, true), regulator = link_of(1, false), valve = link_of(3, false);
  ASSERT_GT(pipe, 0);
  // Every pipe of the District holds its drop in "PSIG": the row says so.
  show(3, pipe);
  EXPECT_EQ(value_of(15), "PSIG");
  save();
  const std::string ndt = base + ".ndt", pdt = base + ".pdt", cdt = base + ".cdt";
  struct Step {
    const char* what;
    int16_t kind;
    int32_t record;
    std::initializer_list<int32_t> units;
    int32_t code;
    const char* typed;
    const std::string* file;
    size_t record_bytes;
    Span field;
    const Span* marks;
  };
  const Step steps[] = {
      {"node", 2, 1, {304, 309}, 314, "61.5", &ndt, kNodeBytes, {108, 4}, kNodeMarks},
      {"pipe", 3, pipe, {49, 10, 13, 15}, 9, "123.5", &pdt, kLinkBytes, {56, 4}, kLinkMarks},
      {"regulator", 3, regulator, {10, 13, 15}, 9, "20.5", &pdt, kLinkBytes, {56, 4}, kLinkMarks},
      {"valve", 3, valve, {13, 15}, 9, "50", &pdt, kLinkBytes, {56, 4}, kLinkMarks},
      {"customer", 4, 1, {405}, 422, "C-NEW", &cdt, kCustomerBytes, {132, 40}, kCustomerMarks},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.record <= 0) continue;  // no such link in the model
    const std::string before = bytes_of(*s.file);
    show(s.kind, s.record);
    open_and_leave(s.units);
    type_into(s.code, s.typed);
    nv::platform::script_answers({NV_ID_NO});
    apply();
    take_messages();
    save();
    expect_only(before, bytes_of(*s.file), s.record_bytes, s.field, s.marks, 2, s.what);
  }
}

// A list left where it opened changes nothing: the page holds what it was
// built with, and has nothing to apply.
TEST_F(UnitRows, AUnitListLeftWithNoChoiceLeavesThePageUnedited) {
  const int32_t pipe = link_of(0, true);
  show(3, pipe);
  const std::string shown = value_of(15);
  GRD_Click(row_of(15), 1);
  ASSERT_FALSE(g->GRD_LST->isHidden());
  const std::string entry = g->GRD_LST->currentText().toStdString();
  EXPECT_NE(entry, shown);  // the entry of the same factor, spelt its own way
  editor_seams().Grd_Commit_Cell_Edit(0);
  EXPECT_EQ(value_of(15), shown);
  EXPECT_EQ(Grd_Page_Values(), panel_state().Built_Page);
  // Chosen, the same entry is taken as the user's, written as the unit's
  // records spell it.
  GRD_Click(row_of(15), 1);
  g->GRD_LST->setCurrentIndex(g->GRD_LST->findText(QString::fromStdString(entry)));
  GRD_LST_Click();
  EXPECT_EQ(entry, "Psi");
  EXPECT_EQ(value_of(15), "PSIG");
}

// A unit list answered by Return with nothing typed keeps the record's own
// spelling ("FT", where the list opens on its entry "ft", and stored "ft");
// an entry moved to and Return takes it. Each through the keys.
TEST_F(UnitRows, AUnitListAnsweredByReturnWithNothingTypedKeepsTheRecordsSpelling) {
  const int32_t pipe = link_of(0, true);
  show(3, pipe);
  const std::string shown = value_of(10);
  ASSERT_EQ(shown, "FT");
  auto key = [this](Qt::Key k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(g->GRD_LST, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(g->GRD_LST, &release);
    QApplication::processEvents();
  };
  GRD_Click(row_of(10), 1);
  ASSERT_FALSE(g->GRD_LST->isHidden());
  EXPECT_NE(g->GRD_LST->currentText().toStdString(), shown);  // the entry of the same unit
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(value_of(10), "FT");
  char held[64] = {};
  GetPdtVal(pipe, held, 10);
  EXPECT_STREQ(held, "FT");
  // Moved to another entry by the keys, the entry is the user's.
  GRD_Click(row_of(10), 1);
  ASSERT_FALSE(g->GRD_LST->isHidden());
  const std::string next = g->GRD_LST->itemText(g->GRD_LST->currentIndex() + 1).toStdString();
  key(Qt::Key_Down);
  if (!g->GRD_LST->isHidden()) key(Qt::Key_Return, "\r");
  EXPECT_EQ(next, "in");
  EXPECT_EQ(value_of(10), "IN");
}

}  // namespace
}  // namespace nv::editor::test
