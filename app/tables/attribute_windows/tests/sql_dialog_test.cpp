// The SQL statements dialog and the one route of typed SQL: the statement
// as built (prefix, CREATE INDEX in any case, the decimal comma outside
// quotes, one line), execution with its count and failure, the statements
// that must be refused leaving the table and the folder as they were, undo
// shadow rows kept out, Execute & Update only after success, the read-only
// kinds, and the saved statements of each kind.
#include <QApplication>
#include <sstream>
#include <fstream>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <set>

#include "base/shell_messages.h"
#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "data/attributes/user_sql.h"
#include "platform/ui_hooks.h"
#include "tables/attribute_windows/SetSQL.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using namespace nv::data;
namespace fs = std::filesystem;

TEST(UserSql, TheStatementAsItIsRun) {
  struct Case {
    const char* typed;
    char decimal;
    const char* run;
  } cases[] = {
      {"SET ZONE = 'A' WHERE LOAD > 10", 0, "UPDATE \"CUST\" SET ZONE = 'A' WHERE LOAD > 10"},
      {"  create  index IX on CUST (ZONE) ", 0, "create  index IX on CUST (ZONE)"},
      {"SET F = 1,5", ',', "UPDATE \"CUST\" SET F = 1.5"},
      {"SET F = 1,5, G = 2,5", ',', "UPDATE \"CUST\" SET F = 1.5, G = 2,5"},
      // A comma inside a quoted text stays the user's.
      {"SET N = 'x,y', F = 1,5", ',', "UPDATE \"CUST\" SET N = 'x,y', F = 1.5"},
      // A second line is part of the statement, never dropped (the update
      // ran on every row without its WHERE).
      {"SET A = 1\r\nWHERE B = 2", 0, "UPDATE \"CUST\" SET A = 1  WHERE B = 2"},
      {"SET A = 1,5", '.', "UPDATE \"CUST\" SET A = 1,5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Build_User_SQL("CUST", c.typed, c.decimal), c.run) << c.typed;
  // A table name that holds a quote stays one identifier.
  EXPECT_EQ(Build_User_SQL("A\"B", "SET X = 1"), "UPDATE \"A\"\"B\" SET X = 1");
}

class SqlDialogTest : public TablesTest {
 protected:
  std::unique_ptr<SetSQL> w;
  std::vector<std::string> loads_run;
  void SetUp() override {
    TablesTest::SetUp();
    nv::shell::modal_driver() = nullptr;
    nv::shell::settings_globals().Preferences[1] = 1;
    nv::shell::startup_globals().Model_Loaded = 1;
    nv::shell::menu_seams().Update_External_Loads = [this](int16_t a, int16_t b, int16_t c) {
      loads_run.push_back(std::to_string(a) + std::to_string(b) + std::to_string(c));
    };
  }
  void TearDown() override {
    w.reset();
    for (int16_t k = 0; k < kAttKinds; ++k)
      if (att_state().kinds[size_t(k)].settings.Attached) Close_Att_DB(k, 1);
    reset_att_state();
    nv::shell::text_conversion_state().Locale_Separators = {};
    nv::platform::script_answers({});
    TablesTest::TearDown();
  }
  void customers(int16_t type = kAttDbase4) {
    ASSERT_TRUE(nv::data::test::attach_att_table(
        kAttCust, {{"LINK_ID", 10, 40}, {"ZONE", 10, 4}, {"LOAD", 7, 0}},
        {{"C1", "", "5"}, {"C2", "", "12"}, {"C3", "", "20"}}, type, "LINK_ID", models + "CUST"));
    att_state().kinds[kAttCust].settings.Field_Count = 3;
  }
  SetSQL& open(int16_t kind) {
    w.reset();
    nv::shell::menu_state().Att_Kind = kind;
    w = std::make_unique<SetSQL>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  void run(const std::string& typed, int16_t button = 1) {
    w->DAT0->setText(QString::fromLatin1(typed.c_str()));
    w->CMD_Click(button);
  }
  std::vector<std::vector<std::string>> rows(int16_t kind = kAttCust) {
    return nv::data::test::att_rows(kind, true);
  }
  std::set<std::string> folder(const std::string& f) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(f)) names.insert(e.path().filename().string());
    return names;
  }
  std::string last_message() { return nv::platform::recorded_messages().back().text; }
  int16_t result() { return nv::shell::settings_globals().Dialog_Result; }
};

TEST_F(SqlDialogTest, ExecuteCountsTheRecordsAndAFailureChangesNothing) {
  customers();
  open(kAttCust);
  EXPECT_TRUE(w->CMD[4]->isEnabled());
  EXPECT_EQ(w->LST_FLDS->count(), 3);
  nv::shell::Drop_Model_Changes();
  run("SET ZONE = 'A' WHERE LOAD > 10");
  EXPECT_EQ(last_message(), "SQL Execution Complete - 2 Records Affected...");
  EXPECT_EQ(result(), 1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(rows(),
            (std::vector<std::vector<std::string>>{{"C1", "", "5"}, {"C2", "A", "12"}, {"C3", "A", "20"}}));
  run("SET ZONE = 'B' WHERE LOAD > 100");
  EXPECT_EQ(last_message(), "SQL Execution Complete - 0 Records Affected...");
  // A comma locale: the first decimal comma is the number's.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  run("SET LOAD = 1,5 WHERE LINK_ID = 'C1'");
  EXPECT_EQ(rows()[0][2], "1.5");
  const auto before = rows();
  run("SET NOSUCH = 1");
  EXPECT_EQ(last_message(),
            "Execution Of The Specified SQL Statement Has Failed - Please Check The Statement Syntax...\n\n"
            "No such column: NOSUCH.");
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(rows(), before);
  // A value the field cannot hold fails the whole statement.
  run("SET ZONE = 'TOO LONG' WHERE LOAD > 10");
  EXPECT_EQ(last_message(),
            "Execution Of The Specified SQL Statement Has Failed - Please Check The Statement Syntax...\n\n"
            "A value does not fit the field ZONE (the field holds at most 4 characters).");
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(rows(), before);
  // Lower-case CREATE INDEX is run as typed, checked and counted as 0.
  run("create index ZX on \"" + att_state().kinds[kAttCust].Table_Set->table().name + "\" (ZONE)");
  EXPECT_EQ(last_message(), "SQL Execution Complete - 0 Records Affected...");
  EXPECT_EQ(result(), 1);
  EXPECT_TRUE(Find_Att_Record(kAttCust, "C2", 0));
}

TEST_F(SqlDialogTest, StatementsThatReachBeyondTheTableAreRefused) {
  customers();
  const std::string t = "\"" + att_state().kinds[kAttCust].Table_Set->table().name + "\"";
  open(kAttCust);
  const auto before = rows();
  const std::string attach = (fs::path(models) / "evil.db").string();
  const std::string statements[] = {
      "SET ZONE = 'X'; ATTACH DATABASE '" + attach + "' AS e",
      "CREATE INDEX I1 ON " + t + " (ZONE); ATTACH DATABASE '" + attach + "' AS e",
      "SET ZONE = 'X'; VACUUM INTO '" + attach + "'",
      "CREATE INDEX I2 ON " + t + " (ZONE); PRAGMA writable_schema = 1",
      "SET ZONE = load_extension('" + attach + "')",
      "CREATE INDEX I3 ON sqlite_master (name)",
      "SET ZONE = 'X'; UPDATE sqlite_master SET sql = ''",
      "SET ZONE = (SELECT name FROM pragma_table_info('x'))",
  };
  for (const std::string& s : statements) {
    SCOPED_TRACE(s);
    const auto files = folder(models);
    const auto settings_files = folder(settings);
    run(s);
    EXPECT_EQ(
        last_message().rfind(
            "Execution Of The Specified SQL Statement Has Failed - Please Check The Statement Syntax...", 0),
        0u);
    EXPECT_EQ(result(), -1);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(folder(models), files);
    EXPECT_EQ(folder(settings), settings_files);
  }
}

TEST_F(SqlDialogTest, ShadowRowsStayOutOfAnUpdateWithoutWhere) {
  ASSERT_TRUE(nv::data::test::attach_keyed(kAttPipe, kAttLinked, {{"MAT", 10, "Material"}},
                                           {{"P1", {"PE"}}, {"P2", {"ST"}}, {"P1_*", {"CU"}}}));
  open(kAttPipe);
  EXPECT_FALSE(w->CMD[4]->isEnabled());
  run("SET MAT = 'PVC'");
  EXPECT_EQ(last_message(), "SQL Execution Complete - 2 Records Affected...");
  EXPECT_EQ(nv::data::test::keyed_values(kAttPipe, "P1_*"), std::vector<std::string>{"CU"});
  EXPECT_EQ(nv::data::test::keyed_values(kAttPipe, "P2"), std::vector<std::string>{"PVC"});
}

TEST_F(SqlDialogTest, ExecuteAndUpdateRunsTheLoadsOnlyAfterSuccess) {
  customers();
  open(kAttCust);
  run("SET NOSUCH = 1", 4);
  EXPECT_TRUE(loads_run.empty());
  EXPECT_EQ(result(), -1);
  run("SET ZONE = 'Q'", 4);
  EXPECT_EQ(loads_run, std::vector<std::string>{"101"});
  EXPECT_EQ(result(), 1);
}

TEST_F(SqlDialogTest, ReadOnlyKindsAreRefusedWithABeep) {
  for (int16_t type : {kAttCsv, kAttExcel8, kAttNone}) {
    SCOPED_TRACE(type);
    reset_att_state();
    if (type == kAttCsv) customers(kAttCsv);
    att_state().kinds[kAttCust].settings.File_Type = type;
    open(kAttCust);
    nv::shell::settings_globals().Dialog_Result = 7;
    nv::shell::Drop_Model_Changes();
    const size_t messages = nv::platform::recorded_messages().size();
    run("SET ZONE = 'A'");
    EXPECT_EQ(result(), 7);
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
    EXPECT_EQ(nv::platform::recorded_messages().size(), messages);
    if (type == kAttCsv) Close_Att_DB(kAttCust, 1);
  }
}

TEST_F(SqlDialogTest, StatementsAreSavedPerKindListedByTheirLineAndDeleted) {
  customers();
  open(kAttCust);
  // A statement pasted as two lines is refused in the one-line words, never
  // saved as its first line.
  run("SET ZONE = 'A'   \r\nWHERE x", 2);
  EXPECT_EQ(last_message(), nv::shell::msg::kMoreThanOneLine);
  run("SET ZONE = 'A'   ", 2);
  EXPECT_EQ(last_message(), "SQL Statement Saved...");
  run("SET ZONE = 'B'", 2);
  tree.write("settings/1.scl", "\r\n");
  tree.write("settings/2.spl", "SET MAT = 'PE'\r\n");
  w->Make_SQL_List();
  std::vector<std::string> listed = nv::shell::combo_items(w->LST0);
  EXPECT_EQ(listed, (std::vector<std::string>{"", "SET ZONE = 'A'", "SET ZONE = 'B'"}));
  std::string saved;
  for (const auto& e : fs::directory_iterator(settings))
    if (e.path().extension() == ".scl" && e.path().filename() != "1.scl")
      saved += tree.read("settings/" + e.path().filename().string());
  EXPECT_NE(saved.find("SET ZONE = 'A'\r\n"), std::string::npos);
  // Chosen, a statement fills the box; deleted, it leaves the list.
  w->LST0->setCurrentIndex(1);
  w->LST_Click();
  EXPECT_EQ(w->DAT0->text().toStdString(), "SET ZONE = 'A'");
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_Click(3);
  EXPECT_EQ(last_message(), "SET ZONE = 'A' Deleted...");
  EXPECT_EQ(w->LST0->count(), 2);
  // Close keeps the statement with the kind.
  w->DAT0->setText("SET LOAD = 2");
  w->CMD_Click(0);
  EXPECT_EQ(att_state().kinds[kAttCust].settings.SQL_Text, "SET LOAD = 2");
  open(kAttPipe);
  EXPECT_EQ(nv::shell::combo_items(w->LST0), std::vector<std::string>{"SET MAT = 'PE'"});
  open(kAttCust);
  EXPECT_EQ(w->DAT0->text().toStdString(), "SET LOAD = 2");
}

// A table from a GIS program carries a number field of its own called
// ROWID: the statements treat it as SQLite does (checked row by row against
// SQLite in the table layer's tests), and the saved table keeps every row.
TEST_F(SqlDialogTest, AUsersRowidFieldIsThatFieldAndTheSavedTableKeepsEveryRow) {
  const std::string cust = models + "gis";
  ASSERT_TRUE(nv::data::test::attach_att_table(
      kAttCust, {{"LINK_ID", 10, 40}, {"ROWID", 4, 0}, {"ZONE", 10, 4}},
      {{"C1", "1001", ""}, {"C2", "1002", ""}, {"C3", "1003", ""}}, kAttLinked, "LINK_ID", cust));
  open(kAttCust);
  using Rows = std::vector<std::vector<std::string>>;
  struct Step {
    const char* typed;
    const char* said;
    Rows after;
  } steps[] = {
      {"SET ZONE = 'A' WHERE ROWID > 1001",
       "SQL Execution Complete - 2 Records Affected...",
       {{"C1", "1001", ""}, {"C2", "1002", "A"}, {"C3", "1003", "A"}}},
      {"SET ZONE = 'B' WHERE LINK_ID = 'C2'",
       "SQL Execution Complete - 1 Records Affected...",
       {{"C1", "1001", ""}, {"C2", "1002", "B"}, {"C3", "1003", "A"}}},
      {"SET rowid = rowid + 100 WHERE LINK_ID = 'C3'",
       "SQL Execution Complete - 1 Records Affected...",
       {{"C1", "1001", ""}, {"C2", "1002", "B"}, {"C3", "1103", "A"}}},
      {"SET ROWID = 7 WHERE LINK_ID = 'C1'",
       "SQL Execution Complete - 1 Records Affected...",
       {{"C1", "7", ""}, {"C2", "1002", "B"}, {"C3", "1103", "A"}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    run(s.typed);
    EXPECT_EQ(last_message(), s.said);
    EXPECT_EQ(rows(), s.after);
  }
  ASSERT_TRUE(Save_Att_DB_As(kAttCust, cust));
  nv::dbtable::Table saved;
  ASSERT_TRUE(nv::dbtable::read_dbf(cust + ".cdb", saved));
  ASSERT_EQ(saved.row_count(), 3);
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(saved.row(r).values, steps[3].after[size_t(r)]) << r;
}

// Without such a field rowid is the record number: a statement that would
// move a record (past the end, onto an undo shadow row, into a deleted
// row's slot) is refused with words and changes nothing, saved or not.
TEST_F(SqlDialogTest, AStatementThatMovesARecordIsRefusedWithWords) {
  const std::string pipes = models + "net";
  ASSERT_TRUE(nv::data::test::attach_att_table(kAttPipe, {{"LINK_ID", 10, 40}, {"MAT", 10, 4}},
                                               {{"P1", "PE"}, {"P2", "ST"}, {"P3", "CU"}, {"P1_*", "PE"}},
                                               kAttLinked, "LINK_ID", pipes));
  att_state().kinds[kAttPipe].Dynaset->table().delete_row(1);
  open(kAttPipe);
  const auto before = rows(kAttPipe);
  for (const char* typed : {"SET rowid = rowid + 100 WHERE LINK_ID = 'P3'",
                            "SET rowid = 4 WHERE LINK_ID = 'P3'", "SET rowid = 2 WHERE LINK_ID = 'P3'"}) {
    SCOPED_TRACE(typed);
    run(typed);
    EXPECT_EQ(last_message(),
              "Execution Of The Specified SQL Statement Has Failed - Please Check The Statement Syntax...\n\n"
              "The statement would change a record number, which no statement may change.");
    EXPECT_EQ(result(), -1);
    EXPECT_EQ(rows(kAttPipe), before);
  }
  ASSERT_TRUE(Save_Att_DB_As(kAttPipe, pipes));
  nv::dbtable::Table saved;
  ASSERT_TRUE(nv::dbtable::read_dbf(pipes + ".pdb", saved));
  ASSERT_EQ(saved.row_count(), 2);
  EXPECT_EQ(saved.row(0).values, (std::vector<std::string>{"P1", "PE"}));
  EXPECT_EQ(saved.row(1).values, (std::vector<std::string>{"P3", "CU"}));
}

// The update form is the same route without the field reference: the
// typed tail on the table, the loads once after success, nothing for nodes.
TEST_F(SqlDialogTest, UpdateFormRunsTheTailOnCustomersAndPipesOnly) {
  customers();
  nv::shell::settings_globals().Preferences[2] = 1;  // tooltips shown
  nv::shell::menu_state().Att_Kind = kAttCust;
  w = std::make_unique<SetSQL>(nullptr, true);
  w->Form_Load();
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->objectName().toStdString(), "SQL_Update");
  EXPECT_FALSE(w->FRM_FIELDS->isVisible());
  EXPECT_EQ(w->CMD[2]->text().toStdString(), "&Save Current Specification");
  EXPECT_EQ(w->CMD[3]->toolTip().toStdString(), "Click To Delete The Currently Dipslayed Specification");
  run("SET ZONE = 'Z' WHERE LINK_ID = 'C2'", 4);
  EXPECT_EQ(last_message(), "SQL Execution Complete - 1 Records Affected...");
  EXPECT_EQ(rows(),
            (std::vector<std::vector<std::string>>{{"C1", "", "5"}, {"C2", "Z", "12"}, {"C3", "", "20"}}));
  EXPECT_EQ(loads_run, std::vector<std::string>{"101"});
  run("SET ZONE = 'Z'", 2);
  EXPECT_EQ(w->LST0->count(), 1);

  tree.write("settings/5.snl", "SET X = 1\r\n");
  nv::shell::menu_state().Att_Kind = kAttNode;
  w = std::make_unique<SetSQL>(nullptr, true);
  w->Form_Load();
  EXPECT_EQ(w->LST0->count(), 0);
  nv::shell::settings_globals().Dialog_Result = 7;
  const size_t messages = nv::platform::recorded_messages().size();
  run("SET ZONE = 'Q'");
  run("SET ZONE = 'Q'", 2);
  EXPECT_EQ(result(), 7);
  EXPECT_EQ(nv::platform::recorded_messages().size(), messages);
  EXPECT_EQ(w->LST0->count(), 0);
}


// The SQL update given, in a number field and a text field, what the mass
// update is given: a text that only begins with a number, a decimal comma,
// a number past the field, a text past its width. Each statement is
// refused whole with nothing changed, or counts the records it changed;
// the table of what each stored and said is written beside the test's
// other output.
TEST_F(SqlDialogTest, TheMassUpdatesHardValuesAreRefusedWholeOrCountedAsChanged) {
  customers();
  open(kAttCust);
  std::ostringstream table;
  table << "| Field | Statement | Stored | Said |\n|---|---|---|---|\n";
  for (const char* field : {"LOAD", "ZONE"})
    for (const char* value : {"'+abc'", "'12abc'", "'1,5'", "1e39", "'TOO LONG'", "12", "'AB'"}) {
      const auto before = rows();
      const std::string statement = std::string("SET ") + field + " = " + value;
      nv::platform::recorded_messages().clear();
      run(statement);
      const std::string said = last_message();
      const auto after = rows();
      int32_t changed = 0;
      for (size_t r = 0; r < after.size(); ++r) changed += after[r] != before[r] ? 1 : 0;
      if (said.rfind("SQL Execution Complete - ", 0) == 0) {
        EXPECT_EQ(said, "SQL Execution Complete - " + std::to_string(changed) + " Records Affected...") << statement;
      } else {
        EXPECT_EQ(changed, 0) << statement;
      }
      std::string stored = changed == 0 ? "nothing" : std::to_string(changed) + " records:";
      for (const auto& r : after) stored += changed == 0 ? "" : " " + r[0] + "=" + r[field == std::string("LOAD") ? 2 : 1];
      std::string words = said;
      for (char& c : words)
        if (c == '\n') c = ' ';
      table << "| " << field << " | `" << statement << "` | " << stored << " | " << words << " |\n";
    }
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/sql_dialog";
  QDir().mkpath(dir);
  std::ofstream((dir + "/hard_values.md").toStdString()) << table.str();
}

}  // namespace
}  // namespace nv::tables::test
