// The multiple edit dialog: each kind's field and command lists, the
// controls it hides or disables, the codes Apply hands back, an applied
// field change, the close question, Close & Solve, colour values, and the
// openers that show it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <set>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "editing/undo_journal.h"
#include "editor/multi_edit_actions.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "lists/list_control.h"
#include "platform/desktop_hooks.h"
#include "tables/SetMultiEdit.h"

namespace nv::tables::test {
namespace {

// Gathers the item data of a list as a set, so order and repeats are lost and tests can only ask
// whether a code is present. An item without integer data counts as 0.
std::set<int32_t> codes(const QComboBox* c) {
  std::set<int32_t> out;
  for (int i = 0; i < c->count(); ++i) out.insert(c->itemData(i).toInt());
  return out;
}

// Returns the first row whose item data equals the code, or -1 if there is none. Passed on to
// setCurrentIndex, -1 clears the selection.
int index_of(const QComboBox* c, int32_t code) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toInt() == code) return i;
  return -1;
}

class MultiEditDialogTest : public nv::editor::test::EditorTest {
 protected:
  // The base set-up runs first, then the model is built, and only then is the selection made. {2,
  // 1, 2} reads as a count followed by record numbers: two records, 1 and 2. That fits the "2
  // Records Were Updated..." text and the checks on nodes 1 and 2 below.
  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 2);
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::Undo_Init();
    auto& set = nv::editor::pick_state().Selection_Set;
    set = {2, 1, 2};
  }
  // The kind has to be in the shared state before Form_Load runs, because the lists and tabs are
  // filled for that kind. The caller owns the dialog, which is loaded here without a call to
  // show().
  std::unique_ptr<SetMultiEdit> open(int16_t kind) {
    nv::editor::multi_edit_state().Multi_Edit_Kind = kind;
    auto d = std::make_unique<SetMultiEdit>();
    d->Form_Load();
    return d;
  }
  // Selects by code, not by row, so tests don't depend on list order. A failed ASSERT leaves only
  // this helper: the calling test carries on with the previous selection still in place.
  static void choose(QComboBox* c, int32_t code) {
    const int i = index_of(c, code);
    ASSERT_GE(i, 0) << code;
    c->setCurrentIndex(i);
  }
};

TEST_F(MultiEditDialogTest, ListsAndControlsByKind) {
  // The field lists are samples, checked for presence or absence, while the command number must
  // match exactly. An added command therefore needs its count changed here, but an added field
  // does not.
  const struct {
    int16_t kind;
    std::vector<int32_t> fields, absent;
    size_t commands;
    bool solve_shown, attribute_tab;
  } cases[] = {
      {2, {301, 305, 310, 328, 329, 342}, {313}, 7, true, true},
      {3, {4, 9, 11, 17, 43, 123, 124, 27, 29}, {}, 10, true, true},
      {4, {401, 404, 419, 421, 423, 408, 424, 429, 430}, {}, 8, true, true},
      {9, {602, 603, 631}, {}, 3, false, false},
      {1, {711, 712, 734}, {}, 4, false, false},
      {8, {709, 711, 720}, {}, 3, true, false},
      {10, {712, 713}, {}, 4, false, false},
  };
  for (const auto& c : cases) {
    auto d = open(c.kind);
    const auto f = codes(d->LST_SET);
    for (int32_t code : c.fields) EXPECT_TRUE(f.count(code)) << "kind " << c.kind << " field " << code;
    for (int32_t code : c.absent) EXPECT_FALSE(f.count(code)) << "kind " << c.kind << " field " << code;
    EXPECT_EQ(size_t(d->LST_CMD->count()), c.commands) << c.kind;
    // isHidden reports an explicit hide on the button itself. isVisible would be false for any
    // button while its dialog is not on screen.
    EXPECT_EQ(!d->CMD_SOLVE->isHidden(), c.solve_shown) << c.kind;
    EXPECT_EQ(d->TB->isTabEnabled(2), c.attribute_tab) << c.kind;
    EXPECT_TRUE(d->TB->isTabEnabled(1)) << c.kind;
  }
  // From a table the command tab is off.
  auto d = open(-4);
  EXPECT_FALSE(d->TB->isTabEnabled(1));
  EXPECT_EQ(d->TB->tabText(0).toStdString(), "&Model Data Items");
  EXPECT_EQ(d->windowTitle().toStdString(), "Multiple Edit Specifications...");
}

TEST_F(MultiEditDialogTest, LinkIdsAreNotOfferedWhileTheyKeyALinkedTable) {
  const struct {
    int16_t kind, att_kind, file_type;
    std::vector<int32_t> ids;
  } cases[] = {{3, nv::data::kAttPipe, 6, {43, 123, 124}},
               {3, nv::data::kAttPipe, 7, {43, 123, 124}},
               {4, nv::data::kAttCust, 9, {422, 429, 430}}};
  for (const auto& c : cases) {
    // Clears the File_Type left by the previous case, so each case is judged with only its own
    // table linked.
    nv::data::reset_att_state();
    nv::data::att_state().kinds[size_t(c.att_kind)].settings.File_Type = c.file_type;
    // The temporary dialog lasts until the end of this statement. That is long enough, since
    // codes() returns its own set of integers.
    const auto f = codes(open(c.kind)->LST_SET);
    for (int32_t code : c.ids) EXPECT_FALSE(f.count(code)) << c.file_type << " " << code;
  }
  nv::data::reset_att_state();
  // With the settings reset, the same three codes are offered again for kind 4, which shows that
  // the File_Type setting was what withheld them.
  const auto f = codes(open(4)->LST_SET);
  for (int32_t code : {422, 429, 430}) EXPECT_TRUE(f.count(code)) << code;
}

TEST_F(MultiEditDialogTest, CommandCodesCloseWithTheCode) {
  const struct {
    int16_t kind;
    int32_t code;
  } cases[] = {{2, 10005}, {3, 10018}, {4, 10013}, {10, 10003}, {9, 10009}};
  for (const auto& c : cases) {
    auto d = open(c.kind);
    // Apply acts on the tab in force, so the command tab must be current before a command is
    // applied.
    d->TB->setCurrentIndex(1);
    choose(d->LST_CMD, c.code);
    d->CMD_APPLY_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, c.code) << c.kind;
    EXPECT_FALSE(d->isVisible());
  }
  // The pairing of kind and code is also checked without a dialog. A negative kind can accept a
  // code too, as -2 does with 10017.
  EXPECT_TRUE(multi_edit_accepts(-2, 10017));
  EXPECT_FALSE(multi_edit_accepts(2, 10001));
  EXPECT_FALSE(multi_edit_accepts(4, 10018));
  EXPECT_FALSE(multi_edit_accepts(5, 10001));
}

TEST_F(MultiEditDialogTest, ApplySetsTheFieldAndCloseAsksOnlyBeforeAnyApply) {
  nv::shell::Drop_Model_Changes();
  auto d = open(2);
  // Close straight away asks; No keeps the dialog.
  nv::platform::script_answers({NV_ID_NO});
  d->CMD_CLOSE_Click();
  // Reading the messages also empties them, so the check after Apply sees just the one new text.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "No Changes Have Been Made - Continue To Close Without Applying Changes..."}));
  EXPECT_FALSE(d->unloaded());
  d->TB->setCurrentIndex(0);
  choose(d->LST_SET, 305);
  d->LST_SET_Click();
  d->LST_EQUAL->setEditText("42");
  d->CMD_APPLY_Click();
  EXPECT_EQ(GetNdtVal(1, nullptr, 305), 42);
  EXPECT_EQ(GetNdtVal(2, nullptr, 305), 42);
  EXPECT_EQ(messages(), (std::vector<std::string>{"2 Records Were Updated..."}));
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // Once a change has been applied, closing through Solve asks nothing and reports -2 as the
  // result.
  d->CMD_SOLVE_Click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -2);
  EXPECT_TRUE(d->unloaded());
  // The tab in force is kept for the next opening.
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetMultiEdit].tab_index, 0);
}

TEST_F(MultiEditDialogTest, RefusedValueLeavesTheModelSaved) {
  nv::shell::Drop_Model_Changes();
  auto d = open(2);
  choose(d->LST_SET, 305);
  d->LST_SET_Click();
  d->LST_EQUAL->setEditText("/0");
  d->CMD_APPLY_Click();
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  // A text typed into a list of coded entries (the symbol style) names none.
  choose(d->LST_SET, 330);
  d->LST_SET_Click();
  const double style = GetNdtVal(1, nullptr, 330);
  // Discards whatever the refused "/0" put up, so the count below covers only the "+abc" attempt.
  messages();
  d->LST_EQUAL->setEditText("+abc");
  d->CMD_APPLY_Click();
  const std::vector<std::string> said = messages();
  // Must be an ASSERT, because said[0] is read next and would be out of range on an empty list.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Value \"+abc\" Is Not An Entry Of Its List - No Records Were Updated..."),
            std::string::npos)
      << said[0];
  EXPECT_EQ(GetNdtVal(1, nullptr, 330), style);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  // Apply on the command tab with no command: a beep, nothing else.
  d->TB->setCurrentIndex(1);
  d->LST_CMD->setCurrentIndex(-1);
  // The beep counter is cumulative, so the test compares against a starting value instead of
  // expecting exactly 1.
  const int32_t beeps = nv::platform::desktop_record().beeps;
  d->CMD_APPLY_Click();
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  EXPECT_FALSE(d->unloaded());
}

TEST_F(MultiEditDialogTest, ColourChosenIsTheValueCode) {
  auto d = open(2);
  choose(d->LST_SET, 328);
  d->LST_SET_Click();
  EXPECT_EQ(nv::lists::ComboBoxList(d->LST_EQUAL).tag(), "2");
  // The colour answer is queued before LST_EQUAL_Click, which takes it when the entry with code 0
  // is chosen.
  nv::platform::script_colors({0x0000FF});
  choose(d->LST_EQUAL, 0);
  d->LST_EQUAL_Click();
  d->CMD_APPLY_Click();
  EXPECT_EQ(GetNdtVal(1, nullptr, 328), 0x0000FF);
  EXPECT_EQ(GetNdtVal(2, nullptr, 328), 0x0000FF);
}

TEST_F(MultiEditDialogTest, EditorCommandCarriesOutTheReturnedCode) {
  // The dialog's answer drives the editor's clear-flag action.
  SetNdtVal(1, 367, "", 1);
  // Stands in for the opener and works the dialog without a user. The chosen code gets back to the
  // editor through shared state, since the dialog is destroyed when the lambda returns.
  nv::tables::table_seams().SetMultiEdit = [](int16_t kind) {
    SetMultiEdit d;
    nv::editor::multi_edit_state().Multi_Edit_Kind = kind;
    d.Form_Load();
    d.TB->setCurrentIndex(1);
    // If 10016 were not listed, index_of would give -1, Apply would only beep, and the flag check
    // at the end would fail.
    d.LST_CMD->setCurrentIndex(index_of(d.LST_CMD, 10016));
    d.CMD_APPLY_Click();
  };
  // Answers the previous-selection question by writing the reply into the call's second argument.
  nv::editor::editor_seams().methods["Ask_Use_Previous_Selection"] = [](nv::editor::MethodCall& c) {
    c.args[1] = 6;
  };
  nv::editor::CMD_Edit_Multi_Node();
  // The flag was set to 1 at the start, so 0 shows that the command reached node 1.
  EXPECT_EQ(GetNdtVal(1, nullptr, 367), 0);
}

TEST_F(MultiEditDialogTest, Screenshot) {
  // mkpath creates missing parent folders and also succeeds when the folder already exists.
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_multi_edit";
  QDir().mkpath(dir);
  for (int16_t kind : {4, 9}) {
    auto d = open(kind);
    // Each code belongs to its kind's field list: 404 for kind 4 and 603 for kind 9.
    choose(d->LST_SET, kind == 4 ? 404 : 603);
    d->LST_SET_Click();
    d->show();
    // Lets pending layout and paint events run before the picture is taken. The same is needed
    // after the tab change below.
    QApplication::processEvents();
    EXPECT_TRUE(d->grab().save(dir + QString("/multi_edit_%1.png").arg(kind)));
    d->TB->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(d->grab().save(dir + QString("/multi_edit_%1_commands.png").arg(kind)));
    d->hide();
  }
}

}  // namespace
}  // namespace nv::tables::test
