// The database update: selected pipes, customers and nodes take a field
// from their attribute records (table and CSV sources), unmatched records
// neither changed nor counted, the questions asked, one undo step that
// restores every record.
#include "editor/selection/db_update.h"

#include <functional>
#include <memory>

#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editwin/picking.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using nv::dbtable::Table;
using namespace nv::data;

class DbUpdateTest : public EditorTest {
 protected:
  std::shared_ptr<Table> table;
  int external_load_calls = 0;
  std::function<void(int16_t, int16_t, int16_t)> bound_loads;
  int16_t undo_setting = 0;
  void SetUp() override {
    EditorTest::SetUp();
    // Pipes 1-3, customers 1-3 on pipe 1, nodes A, B, C, D.
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 3);
    const char* pipe_ids[] = {"", "P1", "P2", "P3"};
    const char* cust_ids[] = {"", "C1", "C2", "C3"};
    const char* names[] = {"", "A", "B", "C", "D"};
    for (int32_t r = 1; r <= 3; ++r) {
      SetPdtVal(r, 43, pipe_ids[r], 0);
      SetPdtVal(r, 9, "", 100);
      SetCdtVal(r, 422, cust_ids[r], 0);
      SetCdtVal(r, 433, "", 1);
      SetCdtVal(r, 409, "", 10);
    }
    for (int32_t n = 1; n <= 4; ++n) {
      SetNdtVal(n, 301, names[n], 0);
      SetNdtVal(n, 348, "", n == 4 ? 0 : 1);  // D is not linked to the table
      SetNdtVal(n, 329, "", 5);
    }
    undo_setting = nv::shell::settings_globals().Preferences[4];
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    bound_loads = nv::shell::menu_seams().Update_External_Loads;
    nv::shell::menu_seams().Update_External_Loads = [this](int16_t, int16_t, int16_t) {
      ++external_load_calls;
    };
  }
  void TearDown() override {
    reset_att_state();
    nv::shell::menu_seams().Update_External_Loads = bound_loads;
    nv::shell::settings_globals().Preferences[4] = undo_setting;
    EditorTest::TearDown();
  }
  // A dBase table of KEY, LENGTH (text), SIZE, NOTE for a kind.
  void attach_table(int16_t kind, std::vector<std::vector<std::string>> rows) {
    table = std::make_shared<Table>();
    table->name = "t";
    table->set_fields({{"KEY", nv::dbtable::kTypeText, 40},
                       {"LENGTH", nv::dbtable::kTypeText, 20},
                       {"SIZE", nv::dbtable::kTypeText, 20},
                       {"NOTE", nv::dbtable::kTypeText, 40}});
    for (auto& r : rows) table->add_row(r);
    table->set_key_field(0);
    AttKindState& k = att_state().kinds[size_t(kind)];
    k.settings.File_Type = kAttDbase3;
    k.settings.Attached = 1;
    k.settings.Key_Field = "KEY";
    k.settings.Field_Count = 4;
    k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
    k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  }
  static void select(std::vector<int32_t> records) {
    auto& s = pick_state().Selection_Set;
    s.assign(1, int32_t(records.size()));
    s.insert(s.end(), records.begin(), records.end());
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? "" : m.back().text;
  }
};

TEST_F(DbUpdateTest, PipesTakeTheirAttributeValueUnmatchedOnesAreSkipped) {
  attach_table(kAttPipe, {{"P1", "250.5", "", "first"}, {"P3", "+20", "", "third"}});
  select({1, 2, 3});
  const StoreSnapshot before = take_snapshot();
  undo_state().Undo_Cursor = 0;
  Apply_DB_Update(9, "LENGTH", 0, 2002);
  EXPECT_DOUBLE_EQ(GetPdtVal(1, nullptr, 9), 250.5);  // text in the table, a number in the model
  EXPECT_DOUBLE_EQ(GetPdtVal(2, nullptr, 9), 100);    // no attribute record
  EXPECT_DOUBLE_EQ(GetPdtVal(3, nullptr, 9), 20);
  EXPECT_EQ(last_message(), "2 Records Were Updated...");
  EXPECT_EQ(nv::platform::recorded_messages().back().title,
            "Norvanta Message...");  // a report, not a warning
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(DbUpdateTest, CodedFieldsTakeTheAttributeValueNotTheFieldPosition) {
  // Status: the attribute says 1 (off) for P1 and 0 for P3, from the third
  // field of the table.
  attach_table(kAttPipe, {{"P1", "", "1", ""}, {"P3", "", "0", ""}});
  SetPdtVal(3, 6, "", 1);
  select({1, 3});
  Apply_DB_Update(6, "SIZE", 0, 2003);
  EXPECT_EQ(GetPdtVal(1, nullptr, 6), 1);
  EXPECT_EQ(GetPdtVal(3, nullptr, 6), 0);
}

TEST_F(DbUpdateTest, CustomersFromATableAndFromACsvFile) {
  attach_table(kAttCust, {{"C1", "", "50%", ""}, {"C2", "", "12", ""}});
  select({1, 2, 3});
  Apply_DB_Update(409, "SIZE", 0, 1003);
  EXPECT_EQ(GetCdtVal(1, nullptr, 409), -50);  // a percentage of the display
  EXPECT_EQ(GetCdtVal(2, nullptr, 409), 12);
  EXPECT_EQ(GetCdtVal(3, nullptr, 409), 10);
  EXPECT_EQ(last_message(), "2 Records Were Updated...");

  // CSV: the key search of CSV tables.
  reset_att_state();
  AttKindState& k = att_state().kinds[kAttCust];
  k.settings.File_Type = kAttCsv;
  k.settings.Attached = 1;
  k.CSV_File.bytes = "KEY,SIZE\r\nC3,7\r\nC9,8\r\n";
  k.settings.Field_Count = 2;
  k.settings.CSV_Row_Count = CSV_DB_Build_Index(k.CSV_File, 1, k.CSV_Index, 2);
  Apply_DB_Update(409, "SIZE", 0, 1002);
  EXPECT_EQ(GetCdtVal(3, nullptr, 409), 7);
  EXPECT_EQ(GetCdtVal(1, nullptr, 409), -50);
  EXPECT_EQ(last_message(), "1 Records Were Updated...");
}

TEST_F(DbUpdateTest, QuestionsAndRefusals) {
  attach_table(kAttPipe, {{"P1", "9", "", ""}});
  select({1});
  // The internal ID: No stops before any change, with no count.
  nv::platform::script_answers({NV_ID_NO});
  const size_t before = nv::platform::recorded_messages().size();
  Apply_DB_Update(1, "LENGTH", 0, 2002);
  ASSERT_EQ(nv::platform::recorded_messages().size(), before + 1);
  EXPECT_EQ(last_message(),
            "Changing The Internal ID Number Could Corrupt The Internal Model Links - Really Proceed...");
  // A table not open: nothing changed, the error.
  reset_att_state();
  Apply_DB_Update(9, "LENGTH", 0, 2002);
  EXPECT_EQ(last_message(), "No Changes Made - Unable To Access Attribute File...");
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Error...");
  EXPECT_DOUBLE_EQ(GetPdtVal(1, nullptr, 9), 100);
  // An empty selection counts 0.
  attach_table(kAttPipe, {{"P1", "9", "", ""}});
  select({});
  Apply_DB_Update(9, "LENGTH", 0, 2002);
  EXPECT_EQ(last_message(), "0 Records Were Updated...");
}

TEST_F(DbUpdateTest, PipeAssignmentsAskOnceForTheExternalLoads) {
  // The branch type changes how two customers take their pipe; its code
  // comes from the attribute value.
  attach_table(kAttCust, {{"C1", "", "1", ""}, {"C2", "", "1", ""}});
  select({1, 2});
  nv::platform::script_answers({NV_ID_YES});
  Apply_DB_Update(419, "SIZE", 0, 1003);
  EXPECT_EQ(GetCdtVal(1, nullptr, 419), 1);
  EXPECT_EQ(GetCdtVal(2, nullptr, 419), 1);
  int questions = 0;
  for (const auto& m : nv::platform::recorded_messages())
    questions += m.text == "A Pipe Assignment Was Changed - Update External Loads Now...";
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(external_load_calls, 1);
}

TEST_F(DbUpdateTest, NodesKeyedByNameWhenLinked) {
  attach_table(kAttNode, {{"A", "", "25%", ""}, {"B", "", "3", ""}, {"D", "", "9", ""}});
  select({1, 2, 3, 4});
  undo_state().Undo_Cursor = 0;
  const StoreSnapshot before = take_snapshot();
  Apply_DB_Update(329, "SIZE", 0, 3003);
  EXPECT_EQ(GetNdtVal(1, nullptr, 329), -25);
  EXPECT_EQ(GetNdtVal(2, nullptr, 329), 3);
  EXPECT_EQ(GetNdtVal(3, nullptr, 329), 5);  // no record
  EXPECT_EQ(GetNdtVal(4, nullptr, 329), 5);  // not linked
  EXPECT_EQ(last_message(), "2 Records Were Updated...");
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // The external load asks first; No counts nothing.
  nv::platform::script_answers({NV_ID_NO});
  Apply_DB_Update(310, "SIZE", 0, 3003);
  EXPECT_EQ(last_message(), "0 Records Were Updated...");
}

}  // namespace
}  // namespace nv::editor::test
