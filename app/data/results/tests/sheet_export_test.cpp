// The results workbook's frame on a kind made in the test: the sheet read
// back with FreeXL, keep versus replace, cancel at the tenth record, a
// result already set, the size limit, an unreadable old workbook or an
// unwritable target keeping the old file, and the attribute columns of an
// in-memory linked table by its file type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "data/results/sheet_export.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

using nv::dbtable::XlsCell;
using nv::model::test::read_file;
using nv::model::test::TempFolder;
namespace fs = std::filesystem;

class SheetExport : public ::testing::Test {
 protected:
  TempFolder tmp;
  std::vector<std::string> log, status;
  std::function<void()> on_pump;
  ResultsHooks saved_hooks;  // the program's, put back after
  void SetUp() override {
    saved_hooks = results_hooks();
    nv::shell::settings_globals().Dialog_Result = 0;
    auto& h = results_hooks();
    h.Export_Log_Line = [this](const std::string& a, const std::string& b, const std::string& c, int16_t) {
      log.push_back(a + b + c);
    };
    h.Record_Status = [this](int32_t n) { status.push_back(std::to_string(n)); };
    h.Pump = [this] {
      if (on_pump) on_pump();
    };
    reset_att_state();
  }
  void TearDown() override {
    results_hooks() = saved_hooks;
    reset_att_state();
  }
  // Records 1 to n, record 5 deleted: ID (number) and NAME (text).
  static SheetKind kind(const std::string& table, int32_t n) {
    SheetKind k;
    k.table = table;
    k.columns = {{"ID", 4}, {"NAME", 10, 20}};
    k.count = n;
    k.deleted = [](int32_t i) { return i == 5; };
    k.values = [](int32_t i, std::vector<XlsCell>& row) {
      row[0] = XlsCell::of(double(i));
      row[1] = XlsCell::of("L" + std::to_string(i));
    };
    return k;
  }
  std::vector<nv::dbtable::XlsSheetValues> book(const std::string& base) {
    std::vector<nv::dbtable::XlsSheetValues> s;
    EXPECT_TRUE(nv::dbtable::read_xls_workbook(base + ".xls", s));
    return s;
  }
  void run(const SheetKind& k, int16_t keep, int16_t attributes = 0) {
    Export_Sheet_DB(k, tmp / "r", keep, attributes);
  }
};

TEST_F(SheetExport, RowsProgressAndCompletion) {
  run(kind("Customer", 25), 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const auto s = book(tmp / "r");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].name, "Customer");
  ASSERT_EQ(s[0].rows.size(), 25u);  // the header and 24 live records
  EXPECT_EQ(s[0].rows[0][1].text, "NAME");
  EXPECT_EQ(s[0].rows[4][0].number, 4);
  EXPECT_EQ(s[0].rows[5][0].number, 6);  // record 5 left out
  EXPECT_EQ(s[0].rows[5][1].text, "L6");
  EXPECT_EQ(status, (std::vector<std::string>{"10", "20"}));  // deleted ones counted
  EXPECT_EQ(log, std::vector<std::string>{tmp / "r.xls Created"});
  // No records: the header alone, and the line.
  log.clear();
  run(kind("Customer", 0), 0);
  EXPECT_EQ(book(tmp / "r")[0].rows.size(), 1u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SheetExport, KeepReplacesTheSheetInAnyCase) {
  {
    nv::dbtable::XlsWriter w;
    w.begin_sheet("node");
    w.add_row(std::vector<XlsCell>{XlsCell::of("OLD")});
    w.begin_sheet("Notes");
    w.add_row(std::vector<XlsCell>{XlsCell::of("kept")});
    ASSERT_TRUE(w.save(tmp / "r.xls"));
  }
  run(kind("Node", 3), 1);
  auto s = book(tmp / "r");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "Notes");
  EXPECT_EQ(s[0].rows[0][0].text, "kept");
  EXPECT_EQ(s[1].name, "Node");
  EXPECT_EQ(s[1].rows[0][0].text, "ID");
  // Without keep the workbook starts anew.
  run(kind("Pipe", 3), 0);
  s = book(tmp / "r");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].name, "Pipe");
}

TEST_F(SheetExport, CancelAndAResultAlreadySet) {
  auto& result = nv::shell::settings_globals().Dialog_Result;
  on_pump = [&] { result = -2; };  // Close pressed while the tenth record waits
  run(kind("Node", 40), 0);
  EXPECT_EQ(result, -2);
  EXPECT_TRUE(log.empty());
  auto s = book(tmp / "r");
  ASSERT_EQ(s[0].rows.size(), 9u);  // the header and records 1-9 but 5
  on_pump = nullptr;
  result = -1;  // an earlier writer failed
  run(kind("Pipe", 40), 1);
  EXPECT_EQ(result, -1);
  s = book(tmp / "r");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].rows.size(), 9u);
}

TEST_F(SheetExport, FailuresKeepTheOldWorkbook) {
  auto& result = nv::shell::settings_globals().Dialog_Result;
  run(kind("Node", 3), 0);
  const std::string old = read_file(tmp / "r.xls");
  struct Case {
    const char* what;
    std::function<void()> prepare;
    SheetKind k;
    int16_t keep;
  } cases[] = {
      {"more rows than a sheet holds", [] {}, kind("Node", 65536), 0},
      {"a target that cannot be written", [&] { fs::create_directories(tmp / "r.xls.part"); }, kind("Node", 3), 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    result = 0;
    log.clear();
    c.prepare();
    run(c.k, c.keep);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Error - ", 0), 0u);
    EXPECT_EQ(read_file(tmp / "r.xls"), old);
  }
  fs::remove(tmp / "r.xls.part");
  // A workbook to keep that is cut or garbage: refused, left as it is.
  for (const std::string& bad : {old.substr(0, old.size() / 3), std::string(5000, 'g')}) {
    nv::model::test::write_file(tmp / "r.xls", bad);
    result = 0;
    run(kind("Pipe", 3), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(read_file(tmp / "r.xls"), bad);
  }
}

TEST_F(SheetExport, AttributeColumnsByFileType) {
  auto t = std::make_shared<nv::dbtable::Table>();
  t->set_fields({{"LINK_ID", 10, 12}, {"DIAM", 7, 0}, {"OWNER", 10, 30}});
  t->add_row({"L1", "4.5", "City"});
  t->add_row({"L3", "", "Gas Co"});
  auto& k = att_state().kinds[0];
  k.settings.Attached = 1;
  k.settings.Key_Field = "LINK_ID";
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(t);
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(t);
  SheetKind p = kind("Pipe", 4);
  p.att_kind = 0;
  p.att_prefix = "P_";
  p.linked = [](int32_t) { return true; };
  p.key = [](int32_t i) { return "L" + std::to_string(i) + "  "; };
  struct Case {
    int16_t type, field_count;
    std::size_t columns;  // written
    int16_t flag;         // left
  } cases[] = {{2, 0, 5, 1}, {3, 0, 5, 1}, {8, 0, 5, 1}, {6, 2, 4, 1}, {7, 2, 4, 1}, {9, 2, 4, 1}, {0, 0, 2, 0}, {11, 0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    k.settings.File_Type = c.type;
    k.settings.Field_Count = c.field_count;
    int16_t flag = 1;
    Export_Sheet_DB(p, tmp / "a", 0, flag);
    EXPECT_EQ(flag, c.flag);
    const auto s = book(tmp / "a");
    ASSERT_EQ(s[0].rows[0].size(), c.columns);
    if (c.columns < 5) continue;
    EXPECT_EQ(s[0].rows[0][2].text, "P_LINK_ID");
    EXPECT_EQ(s[0].rows[1][3].number, 4.5);      // record 1's diameter, a number
    EXPECT_EQ(s[0].rows[1][4].text, "City");
    EXPECT_EQ(s[0].rows[2][3].number, 0);        // record 2: not in the table
    EXPECT_EQ(s[0].rows[2][4].kind, XlsCell::Empty);
    EXPECT_EQ(s[0].rows[3][3].number, 0);        // record 3: an empty number reads 0
    EXPECT_EQ(s[0].rows[3][4].text, "Gas Co");
  }
  // A table of a dBase type that is not open: a failure, nothing written.
  k.settings.File_Type = 3;
  k.Table_Set.reset();
  fs::remove(tmp / "a.xls");
  int16_t flag = 1;
  Export_Sheet_DB(p, tmp / "a", 0, flag);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_FALSE(fs::exists(tmp / "a.xls"));
}

}  // namespace
}  // namespace nv::data::test
