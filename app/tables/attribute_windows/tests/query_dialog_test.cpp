// The item query dialog: what each opener is offered and where the result
// goes, the count messages, the hidden boxes of "Pipe Facilities Not
// Equal", a colour query's kind, the dialog result, and the saved
// settings (two saves in one hundredth kept apart).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "lists/list_control.h"
#include "lists/list_seams.h"
#include "lists/pick_list_frame.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "tables/ViewCust.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/attribute_windows/SetQuery.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using nv::lists::ComboBoxList;
namespace fs = std::filesystem;

// The fixture works the item query dialog without a user: open() names the opener and builds the
// dialog, query() fills the boxes and runs the search, and the tests read the recorded messages
// and the row lists. A row list holds its count in element 0 and the row numbers after it, so {2,
// 3, 4} means two rows, 3 and 4. The Table_Rows seam hands the dialog the list of its opener, and
// a successful query writes its matches back there, which is why queries on one table narrow each
// other.
class QueryDialogTest : public TablesTest {
 protected:
  std::unique_ptr<SetQuery> w;
  void SetUp() override {
    TablesTest::SetUp();
    // What a query leaves behind outlives its dialog, as the colour field does, so the memory, the
    // seams and the globals are cleared before each test.
    nv::editor::reset_query_memory();
    nv::editor::reset_query_seams();
    query_dialog_globals() = {};
    nv::shell::modal_driver() = nullptr;
    // Nodes N1..N5, pipes P1..P4 between them, three customers.
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}},
                                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 3);
    // Item 301 holds the names N1 to N5 that the name queries look for.
    for (int n = 1; n <= 5; ++n) {
      SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
      SetFacNodeDflt(n);
    }
    ResetPipeFacSettings(1, 4, 1, "PSIG", 0);
    // As the tables bind it: a table's query visits the rows it shows.
    nv::editor::query_seams().Table_Rows = [](int16_t caller) -> const std::vector<int32_t>* {
      // The pointer is to the live list, not a copy, so a query sees the rows as the last one left
      // them. Openers without a table, such as 1001, get nullptr.
      return caller == 4    ? &pipe_record_index()
             : caller == 3  ? &Node_Table_Rows()
             : caller == 64 ? &Cust_Row_Index()
                            : nullptr;
    };
    Node_Table_Rows() = {5, 1, 2, 3, 4, 5};
    pipe_record_index() = {4, 1, 2, 3, 4};
    Cust_Row_Index() = {3, 1, 2, 3};
  }
  void TearDown() override {
    w.reset();
    // Closing comes before the reset, since the Attached flag is part of the state being reset.
    if (nv::data::att_state().kinds[2].settings.Attached) nv::data::Close_Att_DB(2, 1);
    nv::data::reset_att_state();
    nv::platform::script_answers({});
    TablesTest::TearDown();
  }
  SetQuery& open(int16_t caller) {
    nv::editor::editor_seams().Query_Caller = caller;
    // The opener is set before the dialog is built and loaded. The assignment destroys the
    // previous dialog only after the new one is constructed, but before Form_Load runs on the new
    // one.
    w = std::make_unique<SetQuery>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  // Returns the codes stored with the entries, not their captions, so the checks do not depend on
  // wording.
  std::vector<int32_t> codes(QComboBox* c) {
    std::vector<int32_t> out;
    ComboBoxList l(c);
    for (int i = 0; i < l.count(); ++i) out.push_back(l.item_data(i));
    return out;
  }
  bool offers(int32_t code) {
    auto c = codes(w->LST_WHERE);
    return std::find(c.begin(), c.end(), code) != c.end();
  }
  // Needs a dialog from open(). The item comes first and its click handler is called by hand,
  // because the item decides whether the other boxes are shown at all. The value box has its list
  // choice cleared before the text is set, so that the value counts as typed and not as picked.
  void query(int16_t field, int16_t relation, const std::string& value) {
    ComboBoxList items(w->LST_WHERE);
    nv::lists::Select_List_Code(items, field);
    w->LST_WHERE_Click();
    ComboBoxList rel(w->LST[1]);
    nv::lists::Select_List_Code(rel, relation);
    ComboBoxList v(w->LST[2]);
    v.set_list_index(-1);
    v.set_text(value);
    w->CMD_Click(0);
  }
  // Needs at least one recorded message, as back() on an empty vector is undefined.
  std::string last_message() { return nv::platform::recorded_messages().back().text; }
};

TEST_F(QueryDialogTest, EachOpenerIsOfferedItsItemsAndGetsItsResult) {
  open(3);
  EXPECT_TRUE(offers(301));
  EXPECT_FALSE(offers(74));
  EXPECT_FALSE(offers(432));
  // The lower-case n2 finds N2: names are matched without regard to case.
  query(301, nv::editor::kRelEqual, "n2");
  EXPECT_EQ(last_message(), "Query Successful - 1 Match Found...");
  EXPECT_EQ(Node_Table_Rows(), (std::vector<int32_t>{1, 2}));
  // A second query narrows the first: it runs over the rows shown.
  query(301, nv::editor::kRelNotEqual, "N9");
  // Run over all five nodes this query would give {5, 1, 2, 3, 4, 5}; only row 2 was still shown,
  // so only row 2 is left.
  EXPECT_EQ(Node_Table_Rows(), (std::vector<int32_t>{1, 2}));
  w->CMD_Click(1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 1);

  open(4);
  EXPECT_TRUE(offers(74));
  EXPECT_TRUE(offers(115));
  EXPECT_FALSE(offers(301));
  // A leftover value is planted here so that the check below can show that the query sets it back
  // to 0.
  nv::editor::editor_seams().Selection_Kind = 3;
  query(1, nv::editor::kRelGreater, "2");
  EXPECT_EQ(pipe_record_index(), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(nv::editor::editor_seams().Selection_Kind, 0);
  EXPECT_EQ(last_message(), "Query Successful - 2 Matches Found...");

  open(64);
  EXPECT_TRUE(offers(432));
  EXPECT_FALSE(offers(74));
  query(401, nv::editor::kRelLess, "3");
  // Customers 1 and 2 are below 3, hence a count of 2 and then the two rows.
  EXPECT_EQ(Cust_Row_Index(), (std::vector<int32_t>{2, 1, 2}));

  // The flag commands: the selection set only.
  open(1001);
  EXPECT_FALSE(offers(301));
  query(401, nv::editor::kRelEqual, "3");
  // Customer 3 matches and is counted in element 0 of the selection set, while the customer rows
  // checked next stay as the query from opener 64 left them.
  EXPECT_EQ(nv::editor::pick_state().Selection_Set[0], 1);
  EXPECT_EQ(Cust_Row_Index(), (std::vector<int32_t>{2, 1, 2}));

  // The user-text table: the user text fields (this model has no texts).
  open(134);
  EXPECT_TRUE(offers(601));
  EXPECT_TRUE(offers(617));
  EXPECT_FALSE(offers(301));
  query(601, nv::editor::kRelEqual, "x");
  EXPECT_EQ(last_message(), "Query Failed - No Matches Found...");
}

// A value typed for a numeric field, or a ranking's count, is one number or
// refused in words with nothing searched: "12abc" found the node of
// pressure 12, "5<LF>7" the one of 57, read by their leading digits.
TEST_F(QueryDialogTest, ATypedValueThatIsNoNumberIsRefused) {
  SetNdtVal(2, 302, "", 12);
  SetNdtVal(3, 302, "", 57);
  const std::string refused = "Invalid Number For The Search Value - Enter A Numeric Value...";
  // The relation decides what the typed text means: with kRelEqual it is the value sought, with
  // kRelMax the number of highest values to keep, so 1 keeps node 3 with its 57. Blanks around a
  // number are accepted. 1e400 is written like a number but lies beyond the range of a double.
  const struct {
    int16_t relation;
    const char* typed;
    std::vector<int32_t> rows;  // empty: refused
  } cases[] = {{nv::editor::kRelEqual, "+-1", {}},   {nv::editor::kRelEqual, "5\n7", {}},
               {nv::editor::kRelEqual, "12abc", {}}, {nv::editor::kRelEqual, "1e400", {}},
               {nv::editor::kRelEqual, "1,5", {}},   {nv::editor::kRelEqual, " 12 ", {1, 2}},
               {nv::editor::kRelMax, "1abc", {}},    {nv::editor::kRelMax, " 1 ", {1, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open(3);
    // Opening a dialog does not restore the rows. Without this line the accepted 12 would leave
    // only row 2, and the ranking at the end would then find node 2 instead of node 3.
    Node_Table_Rows() = {5, 1, 2, 3, 4, 5};
    nv::platform::recorded_messages().clear();
    query(302, c.relation, c.typed);
    if (c.rows.empty()) {
      EXPECT_EQ(last_message(), refused);
      EXPECT_EQ(Node_Table_Rows(), (std::vector<int32_t>{5, 1, 2, 3, 4, 5}));
    } else {
      EXPECT_EQ(last_message(), "Query Successful - 1 Match Found...");
      EXPECT_EQ(Node_Table_Rows(), c.rows);
    }
    // One message for each query: a refusal must not be followed by the one for no matches.
    EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
    w.reset();
  }
}

TEST_F(QueryDialogTest, NoMatchLeavesTheRowsAndCloseWithoutAQueryCancels) {
  open(3);
  query(301, nv::editor::kRelEqual, "NOWHERE");
  EXPECT_EQ(last_message(), "Query Failed - No Matches Found...");
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Error...");
  EXPECT_EQ(Node_Table_Rows().size(), 6u);
  // A new dialog, so that no query has been run in it when Close is clicked.
  open(3);
  w->CMD_Click(1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(QueryDialogTest, ManyMatchesAreCountedWithoutGroupingAndFacilitiesNotEqualHidesTheBoxes) {
  std::vector<std::pair<double, double>> at;
  // More than 999 nodes, so that a thousands separator would show in the message. The new model's
  // nodes are given no names here, so every one of them differs from NONE.
  for (int i = 0; i < 1234; ++i) at.push_back({double(i), 0});
  nv::editor::test::make_model(at, {});
  for (int i = 1; i <= 1234; ++i) SetFacNodeDflt(i);
  // One element with the value 1234, the count; the loop then appends the row numbers.
  Node_Table_Rows().assign(1, 1234);
  for (int i = 1; i <= 1234; ++i) Node_Table_Rows().push_back(i);
  open(3);
  query(301, nv::editor::kRelNotEqual, "NONE");
  EXPECT_EQ(last_message(), "Query Successful - 1234 Matches Found...");
  ComboBoxList items(w->LST_WHERE);
  nv::lists::Select_List_Code(items, 374);
  w->LST_WHERE_Click();
  EXPECT_FALSE(w->LST[1]->isVisible());
  EXPECT_FALSE(w->LBL_TO->isVisible());
  // Going back to an ordinary item must show the boxes again. isVisible is true only inside a
  // shown window, which open() provides.
  nv::lists::Select_List_Code(items, 301);
  w->LST_WHERE_Click();
  EXPECT_TRUE(w->LST[2]->isVisible());
  EXPECT_TRUE(w->LBL_IS->isVisible());
}

TEST_F(QueryDialogTest, AColourQueryOnANodeAttributeFieldMarksNodes) {
  // A linked node table is keyed on the nodes' internal IDs.
  auto id = [](int32_t n) { return std::to_string(int32_t(GetNdtVal(n, nullptr, 377))); };
  for (int n = 1; n <= 5; ++n) SetNdtVal(n, 348, "", 1);
  // Nodes 1 and 3 hold A, node 2 holds B, and nodes 4 and 5 have no row, so the query for A below
  // selects two nodes.
  ASSERT_TRUE(nv::data::test::attach_keyed(nv::data::kAttNode, nv::data::kAttLinked, {{"ZONE", 10, "Zone"}},
                                           {{id(1), {"A"}}, {id(2), {"B"}}, {id(3), {"A"}}}));
  nv::data::test::bind_att_list_settings();
  open(45);
  EXPECT_TRUE(offers(3001));
  EXPECT_TRUE(offers(401));  // the model holds customers
  query(3001, nv::editor::kRelEqual, "A");
  EXPECT_EQ(nv::editor::editor_seams().Query_Item_Kind, 2);
  EXPECT_EQ(query_dialog_globals().Color_Query_Field, 3001);
  EXPECT_EQ(nv::editor::pick_state().Selection_Set[0], 2);
  // The colour settings open the dialog again on that field.
  open(45);
  // The old dialog and its boxes are gone by now, so the field can only come from state kept
  // outside the dialog.
  EXPECT_EQ(nv::lists::Get_List_Code(ComboBoxList(w->LST_WHERE)), 3001);
}

TEST_F(QueryDialogTest, SpecificationsAreSavedChosenAndDeleted) {
  nv::shell::settings_globals().Preferences[1] = 1;
  open(3);
  EXPECT_EQ(w->LST[3]->count(), 0);
  w->CMD_Click(3);  // nothing shown: nothing asked
  ComboBoxList items(w->LST_WHERE);
  nv::lists::Select_List_Code(items, 301);
  w->LST_WHERE_Click();
  ComboBoxList rel(w->LST[1]);
  nv::lists::Select_List_Code(rel, nv::editor::kRelEqual);
  ComboBoxList(w->LST[2]).set_text("N4");
  w->CMD_Click(2);
  w->CMD_Click(2);
  EXPECT_EQ(last_message(), "Query Saved...");
  // Two saves at once are two files.
  int files = 0;
  // Counted on disk as well as in the list, because a second save written over the first would
  // leave a single file.
  for (const auto& e : fs::directory_iterator(settings))
    if (e.path().extension() == ".qry") ++files;
  EXPECT_EQ(files, 2);
  ASSERT_EQ(w->LST[3]->count(), 2);
  const std::string caption = w->LST[3]->itemText(0).toStdString();
  // The caption ends with the value searched for. Both saves hold the same query, so the caption
  // alone does not tell them apart.
  EXPECT_EQ(caption.substr(caption.size() - 3), " N4");
  // Chosen in a new dialog: the boxes take it.
  open(3);
  ComboBoxList v(w->LST[2]);
  // Another text is put in first, so that N4 can only have come from the chosen specification.
  v.set_text("other");
  w->LST[3]->setCurrentIndex(0);
  w->LST_Click(3);
  EXPECT_EQ(v.text(), "N4");
  EXPECT_EQ(nv::lists::Get_List_Code(ComboBoxList(w->LST_WHERE)), 301);
  // Deleting asks for confirmation, and the Yes has to be waiting before the click. Only the
  // chosen one of the two equal entries may go, which leaves one.
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_Click(3);
  EXPECT_EQ(last_message(), caption + " Deleted...");
  EXPECT_EQ(w->LST[3]->count(), 1);
}

}  // namespace
}  // namespace nv::tables::test
