// The attribute files of a release 7.0 model rebuilt as linked tables:
// rows against records written in the test, the settings, every failure
// and a cancel.
#include <gtest/gtest.h>

#include <cmath>

#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v70/v70_attributes.h"
#include "exchange/v70/v70_records.h"
#include "model/tests/v9_model_fixture.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::model::v70 {
namespace {

using namespace nv::model::test;

// Column order here sets the field order of the template that ddf() writes. The customer test also
// compares Field_Count with the size of this array, so a column added here changes both sides
// together.
const char* const kCustColumns[] = {
    "LINK_ID",    "ADDRESS",    "ALIAS",      "TYPE",       "CALCULATE",  "HEAT_Q",     "HEAT_U",
    "DOM_Q",      "DOM_U",      "OTHER_Q",    "OTHER_U",    "TOTAL_Q",    "Q_UNIT",     "U_UNIT",
    "LINE1_SIZE", "LINE1_LEN",  "LINE1_TP",   "LINE1_RQDP", "LINE1_DATE", "LINE2_SIZE", "LINE2_LEN",
    "LINE2_TP",   "LINE2_RQDP", "LINE2_DATE", "YARD_SIZE",  "YARD_LEN",   "YARD_DATE",  "P_UNIT",
    "REG1_SIZE",  "REG1_ORIF",  "REG1_SPRG",  "REG1_SETP",  "REG1_MODE",  "REG1_DATE",  "REG2_SIZE",
    "REG2_ORIF",  "REG2_SPRG",  "REG2_SETP",  "REG2_MODE",  "REG2_DATE",  "REG3_SIZE",  "REG3_ORIF",
    "REG3_SPRG",  "REG3_SETP",  "REG3_MODE",  "REG3_DATE",  "MTR_SIZE",   "MTR_PRESS",  "MTR_NUMBER",
    "MTR_FACTOR", "BASE_PRESS", "BASE_TEMP",  "MTR_DATE",   "COMMENTS"};
const char* const kPipeColumns[] = {"LINK_ID",   "ADDRESS",   "ALIAS",     "PIPE_MTRL", "PIPE_SPEC",
                                    "TEST_P",    "TEST_MEDM", "TEST_DUR",  "TEST_DATE", "CLASS_LOC",
                                    "CLASS_OTHR", "MAOP_SEG", "MAOP_SYS",  "P_UNITS",   "COMMENTS"};

// Names are matched whole, and a name not in the list becomes a text column. MAOP_SEG and MAOP_SYS
// are left out on purpose of the checks below: they are compared as formatted text such as
// "125.00", not as numbers.
bool is_number_column(const std::string& c) {
  for (const char* n : {"HEAT_Q", "HEAT_U", "DOM_Q", "DOM_U", "OTHER_Q", "OTHER_U", "TOTAL_Q", "LINE1_LEN",
                        "LINE1_TP", "LINE1_RQDP", "LINE2_LEN", "LINE2_TP", "LINE2_RQDP", "YARD_LEN",
                        "MTR_PRESS", "MTR_FACTOR", "BASE_PRESS", "BASE_TEMP", "TEST_P", "TEST_DUR"})
    if (c == n) return true;
  return false;
}

// A definition file of the columns: numbers double, texts 40 wide (the
// comments 500, so a memo).
std::string ddf(const char* const* cols, std::size_t n) {
  // Two heading lines, the second with the column count, then seven lines for each column: name,
  // type, width, name again, two flags and a blank line. ADDRESS gives ADDRESS, 10, 40, ADDRESS,
  // 1, 1 and an empty line.
  std::string s = "9.0\r\n" + std::to_string(n) + "\r\n";
  for (std::size_t i = 0; i < n; ++i) {
    const std::string c = cols[i];
    const bool num = is_number_column(c);
    s += c + "\r\n" + (num ? "7" : "10") + "\r\n" + (c == "COMMENTS" ? "500" : num ? "8" : "40") + "\r\n" + c +
         "\r\n1\r\n1\r\n\r\n";
  }
  return s;
}

// The count is raised before it is compared, so the first pump is number 1 and a g_cancel_at of -1
// matches no pump.
int32_t g_pumps = 0, g_cancel_at = -1;
// Stands in for the user pressing cancel: on the chosen pump it sets Dialog_Result to -1 while the
// conversion is still running. The other pumps only count.
void counting_pump() {
  if (++g_pumps == g_cancel_at) nv::shell::settings_globals().Dialog_Result = -1;
}

// Gives each test its own folder holding both templates, an empty model and a pump that counts.
// Tests add items with customers() or links(), write the old files under old(), convert, and read
// the result back from disk with table().
class V70Attributes : public ::testing::Test {
 protected:
  void SetUp() override {
    start_conversion(tmp.dir());
    nv::data::reset_att_state();
    nv::exchange::reset_exchange_log();
    nv::platform::recorded_messages().clear();
    auto& g = nv::shell::settings_globals();
    // Both folders point at the temporary one, so the templates written below are the ones the
    // conversion finds and its working tables can be looked for there.
    g.Definitions_Folder = tmp.dir();
    g.Settings_Folder = tmp.dir();
    // A cancelled run leaves -1 here, which would otherwise carry over into the next test.
    g.Dialog_Result = 0;
    write_file(tmp / "tv_4x_c.ddf", ddf(kCustColumns, std::size(kCustColumns)));
    write_file(tmp / "tv_4x_p.ddf", ddf(kPipeColumns, std::size(kPipeColumns)));
    // The hooks in force are kept before they are replaced, so that TearDown can put them back.
    // The new set is zero-initialised, which leaves every hook but process_events null.
    saved_ = nv::platform::hooks();
    NvPlatformHooks h{};
    h.process_events = counting_pump;
    nv::platform::set_hooks(&h);
    g_pumps = 0;
    g_cancel_at = -1;
  }
  // The hooks go back first, so no later test runs counting_pump. The folder still exists at this
  // point, because the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    nv::platform::set_hooks(&saved_);
    clear_store(tmp.dir());
    nv::data::reset_att_state();
  }
  // Makes customers 1 to n in an empty store and gives each its own number as text in field 422.
  // Record i of a .tvf file then belongs to customer i. A failed ASSERT leaves only this helper,
  // not the test that called it.
  void customers(int n) {
    int16_t undo = 1;
    for (int i = 1; i <= n; ++i) {
      int32_t c = 0;
      nv::exchange::Add_Import_Cust(c, i, i, i, 0, undo);
      ASSERT_EQ(c, i);
      SetCdtVal(c, 422, std::to_string(i).c_str(), 0);
    }
  }
  // Two nodes come first, because every pipe made after them names nodes 1 and 2. Each pipe
  // carries its own number as text in field 43, matching the LINK_ID expected of its row.
  void links(int n) {
    int16_t undo = 1;
    int32_t counter = 0, out = 0;
    for (int i = 1; i <= 2; ++i) nv::exchange::Add_Import_Node(out, counter, "N" + std::to_string(i), 0, i, 0, 0, undo);
    for (int i = 1; i <= n; ++i) {
      int32_t id = i;
      nv::exchange::Add_Import_Pipe(out, counter, id, 1, 2, 10, 0, 0, 0, undo);
      ASSERT_EQ(out, i);
      SetPdtVal(out, 43, std::to_string(i).c_str(), 0);
    }
  }
  // Reads the table from disk on every call, so a test sees the result of the latest conversion.
  // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value.
  nv::dbtable::Table table(const std::string& ext) {
    nv::dbtable::Table t;
    EXPECT_TRUE(nv::dbtable::read_dbf(fresh() + ext, t));
    return t;
  }
  // A missing column is reported and gives an empty text instead of indexing with -1. Through
  // num() that empty text makes std::stod throw, which ends the test.
  std::string cell(const nv::dbtable::Table& t, int32_t row, const char* col) {
    const int i = t.field_index(col);
    EXPECT_GE(i, 0) << col;
    return i < 0 ? "" : t.row(row).values[std::size_t(i)];
  }
  double num(const nv::dbtable::Table& t, int32_t row, const char* col) { return std::stod(cell(t, row, col)); }
  std::string old() { return tmp / "old"; }
  std::string fresh() { return tmp / "old_10"; }
  TempFolder tmp;
  NvPlatformHooks saved_{};
};

// Comments are fixed blocks of 500 bytes padded with blanks, and the records name them by a number
// counted from 1: comment 2 starts at byte 500.
std::string comment(const std::string& text) {
  FixedRecord r(500);
  r.text(0, 500, text, ' ');
  return r.bytes;
}

// One customer record of 562 bytes. Nearly every field gets a value of its own, so a column filled
// from the wrong offset shows up in the checks. The parameters are the fields whose handling
// varies: usage factor and its unit, the calculate flag and the comment number.
std::string tvf(int i, float heat_u, const std::string& u_unit, char calc, int32_t comment_no) {
  FixedRecord r(562);
  r.text(0, 10, "skip", ' ').text(10, 40, "1 Main St " + std::to_string(i), ' ').text(50, 40, "Alias", ' ');
  r.text(90, 10, "RES", ' ').text(100, 1, std::string(1, calc), ' ');
  r.f32(101, 100).f32(105, heat_u).f32(109, 2).f32(113, 3).f32(117, 4).f32(121, 5).i16(125, 7);
  r.text(127, 10, "MCFH", ' ').text(137, 10, u_unit, ' ').text(156, 10, "M-250", ' ').f32(166, 7.25f);
  // The two lines' values are not grouped by line from offset 242 on: both TP values come first
  // (14, 15), then both RQDP values (16, 17).
  r.text(170, 10, "MN1", ' ').f32(180, 1.5f).f32(184, 14.73f).f32(188, 60.5f).text(192, 10, "L1", ' ');
  r.f32(202, 11).text(206, 10, "L2", ' ').f32(216, 12).text(220, 10, "Y1", ' ').f32(230, 13);
  r.f32(242, 14).f32(246, 15).f32(250, 16).f32(254, 17).text(258, 10, "psig", ' ');
  const char* parts[] = {"S", "O", "P", "T", "M"};
  // Five groups of three texts, one group for each regulator property and one text for each
  // regulator. With k = 1 and j = 1 the offset is 268 + 30 + 10 = 308, which holds "O2" and must
  // end up in REG2_ORIF. The last text ends at 418, where the comment number starts.
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 3; ++j) r.text(268 + 30 * k + 10 * j, 10, parts[k] + std::to_string(j + 1), ' ');
  r.i32(418, comment_no);
  // Seven dates 20 bytes apart, each followed by a short that no check reads. The day tells them
  // apart: day 1 goes to MTR_DATE, day 2 to LINE1_DATE, day 4 to YARD_DATE and day 7 to REG3_DATE.
  for (int d = 0; d < 7; ++d) r.text(422 + 20 * d, 10, "01/0" + std::to_string(d + 1) + "/1990", ' ').i16(432 + 20 * d, 9);
  return r.bytes;
}

TEST_F(V70Attributes, CustomerRowsSettingsAndLoads) {
  customers(2);
  // The two records differ where a case is chosen: "%" scales the total by 0.01 and "DECIMAL"
  // leaves it as it is; only a capital 'Y' gives YES; comment 2 is the second block and 0 means no
  // comment.
  write_file(old() + ".tvf", tvf(1, 50, "%", 'Y', 2) + tvf(2, 50, "DECIMAL", 'y', 0));
  // The carriage return and the line feed each become one blank, hence the two blanks expected in
  // "AB  CD".
  write_file(old() + ".cmt", comment("first") + comment("AB\r\nCD"));
  ASSERT_EQ(Convert_Cust_Att_4x(old(), fresh()), 0);
  // No working table is left behind, not even the memo of the comments.
  for (const char* left : {"tempatt.dbf", "tempatt.dbt", "dbfxtemp.dbf", "dbfxtemp.dbt"})
    EXPECT_FALSE(exists(tmp / left)) << left;
  const auto t = table(".cdb");
  ASSERT_EQ(t.row_count(), 2);
  // TOTAL_Q = (HEAT_Q x HEAT_U + DOM_Q x DOM_U + OTHER_Q x OTHER_U) x usage factor.
  EXPECT_DOUBLE_EQ(num(t, 0, "TOTAL_Q"), (100.0 * 50 + 2 * 3 + 4 * 5) * 0.01);
  // The same sum without the percent factor: 5000 + 6 + 20 = 5026, against 50.26 in the first row.
  EXPECT_DOUBLE_EQ(num(t, 1, "TOTAL_Q"), 100.0 * 50 + 2 * 3 + 4 * 5);
  EXPECT_EQ(cell(t, 0, "CALCULATE"), "YES");
  EXPECT_EQ(cell(t, 1, "CALCULATE"), "NO");
  EXPECT_EQ(cell(t, 0, "COMMENTS"), "AB  CD");
  EXPECT_EQ(cell(t, 1, "COMMENTS"), "");
  EXPECT_EQ(cell(t, 0, "LINK_ID"), "1");
  EXPECT_EQ(cell(t, 1, "LINK_ID"), "2");
  EXPECT_EQ(cell(t, 1, "ADDRESS"), "1 Main St 2");
  EXPECT_EQ(cell(t, 0, "ALIAS"), "Alias");
  EXPECT_EQ(cell(t, 0, "TYPE"), "RES");
  EXPECT_EQ(cell(t, 0, "Q_UNIT"), "MCFH");
  EXPECT_EQ(cell(t, 0, "U_UNIT"), "%");
  EXPECT_EQ(cell(t, 0, "MTR_SIZE"), "M-250");
  EXPECT_DOUBLE_EQ(num(t, 0, "MTR_PRESS"), 7.25);
  EXPECT_EQ(cell(t, 0, "MTR_NUMBER"), "MN1");
  EXPECT_DOUBLE_EQ(num(t, 0, "MTR_FACTOR"), 1.5);
  // 14.73 has no exact float, so it is compared with a tolerance. Values such as 7.25 and 60.5 are
  // exact in binary and can be compared as equal.
  EXPECT_NEAR(num(t, 0, "BASE_PRESS"), 14.73, 1e-5);
  EXPECT_DOUBLE_EQ(num(t, 0, "BASE_TEMP"), 60.5);
  EXPECT_EQ(cell(t, 0, "LINE1_SIZE"), "L1");
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE1_LEN"), 11);
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE1_TP"), 14);
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE2_TP"), 15);
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE1_RQDP"), 16);
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE2_RQDP"), 17);
  EXPECT_EQ(cell(t, 0, "LINE2_SIZE"), "L2");
  EXPECT_DOUBLE_EQ(num(t, 0, "LINE2_LEN"), 12);
  EXPECT_EQ(cell(t, 0, "YARD_SIZE"), "Y1");
  EXPECT_DOUBLE_EQ(num(t, 0, "YARD_LEN"), 13);
  EXPECT_EQ(cell(t, 0, "P_UNIT"), "psig");
  EXPECT_EQ(cell(t, 0, "REG1_SIZE"), "S1");
  EXPECT_EQ(cell(t, 0, "REG3_SIZE"), "S3");
  EXPECT_EQ(cell(t, 0, "REG2_ORIF"), "O2");
  EXPECT_EQ(cell(t, 0, "REG1_SPRG"), "P1");
  EXPECT_EQ(cell(t, 0, "REG3_SETP"), "T3");
  EXPECT_EQ(cell(t, 0, "REG2_MODE"), "M2");
  EXPECT_EQ(cell(t, 0, "MTR_DATE"), "01/01/1990");
  EXPECT_EQ(cell(t, 0, "LINE1_DATE"), "01/02/1990");
  EXPECT_EQ(cell(t, 0, "YARD_DATE"), "01/04/1990");
  EXPECT_EQ(cell(t, 0, "REG3_DATE"), "01/07/1990");
  EXPECT_DOUBLE_EQ(num(t, 0, "HEAT_U"), 50);
  EXPECT_DOUBLE_EQ(num(t, 0, "OTHER_U"), 5);
  // The customers: the load units, their factor, a positive load, units.
  EXPECT_EQ(nv::model::test::text_of(GetCdtVal, 1, 405), "MCFH");
  EXPECT_DOUBLE_EQ(cdt(1, 444), 1000);
  // The customer's load is the row's TOTAL_Q, (5000 + 6 + 20) x 0.01, still in MCFH; the factor
  // 1000 is stored beside it and not multiplied in.
  EXPECT_NEAR(cdt(1, 404), 50.26, 1e-5);
  EXPECT_DOUBLE_EQ(cdt(1, 421), 7);
  const auto& s = nv::data::att_state().kinds[0].settings;
  EXPECT_EQ(s.File_Type, 6);
  EXPECT_EQ(s.File_Name, fresh() + ".cdb");
  EXPECT_EQ(s.Key_Field, "LINK_ID");
  EXPECT_EQ(s.Desc_Field, "ADDRESS");
  EXPECT_EQ(s.Load_Field, "TOTAL_Q");
  EXPECT_EQ(s.Load_Units, "MCFH");
  EXPECT_EQ(s.Field_Count, int16_t(std::size(kCustColumns)));
  EXPECT_EQ(nv::exchange::exchange_log().Import_Log.back(), "  Linked Attribute File Created...");
  EXPECT_FALSE(exists(tmp / "dbfxtemp.dbf"));
}

// One link record of 99 bytes. Material, class and comment number sit at 76 to 82, after the
// floats, so a file cut at byte 60 loses them together with both MAOP values.
std::string att(char material, char other, float maop, int32_t comment_no) {
  FixedRecord r(99);
  r.text(0, 40, "Pipe alias", ' ').text(40, 10, "API 5L", ' ').f32(50, 150).text(54, 10, "Water", ' ');
  r.f32(64, 8).f32(68, maop).f32(72, 60).text(76, 1, std::string(1, material), ' ');
  r.text(77, 1, "3", ' ').text(78, 1, std::string(1, other), ' ').i32(79, comment_no).text(83, 10, "1995-06-01", ' ');
  return r.bytes;
}

TEST_F(V70Attributes, LinkRowsCodesAndUnitsWithAPointAsDecimalMark) {
  links(6);
  // Six records walk through the codes. 'P' and '0' both give Plastic, while 'S', a blank and an
  // unknown 'X' give Steel. Class codes '1' to '4' have texts; '5' and a blank leave the column
  // empty. Comment numbers 5 and -3 have no block in a file of one comment.
  write_file(old() + ".att", att('P', '1', 125, 1) + att('0', '2', 99.5f, 5) + att('S', '3', 0, -3) +
                                 att(' ', '4', 1, 0) + att('X', '5', 2, 0) + att('P', ' ', 3, 0));
  write_file(old() + ".cmt", comment("line one\nline two"));
  ASSERT_EQ(Convert_Pipe_Att_4x(old(), fresh()), 0);
  const auto t = table(".pdb");
  ASSERT_EQ(t.row_count(), 6);
  const char* material[] = {"Plastic", "Plastic", "Steel", "Steel", "Steel", "Plastic"};
  const char* other[] = {"None", "192.14", "Offshore", "Platform", "", ""};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cell(t, i, "PIPE_MTRL"), material[i]) << i;
    EXPECT_EQ(cell(t, i, "CLASS_OTHR"), other[i]) << i;
    EXPECT_EQ(cell(t, i, "LINK_ID"), std::to_string(i + 1));
    EXPECT_EQ(cell(t, i, "P_UNITS"), "Psi");
  }
  EXPECT_EQ(cell(t, 0, "MAOP_SEG"), "125.00");
  EXPECT_EQ(cell(t, 1, "MAOP_SEG"), "99.50");
  EXPECT_EQ(cell(t, 0, "MAOP_SYS"), "60.00");
  EXPECT_EQ(cell(t, 0, "COMMENTS"), "line one line two");
  EXPECT_EQ(cell(t, 1, "COMMENTS"), "");  // past the comment file
  EXPECT_EQ(cell(t, 2, "COMMENTS"), "");  // negative
  EXPECT_EQ(cell(t, 0, "ALIAS"), "Pipe alias");
  EXPECT_EQ(cell(t, 0, "PIPE_SPEC"), "API 5L");
  EXPECT_DOUBLE_EQ(num(t, 0, "TEST_P"), 150);
  EXPECT_EQ(cell(t, 0, "TEST_MEDM"), "Water");
  EXPECT_DOUBLE_EQ(num(t, 0, "TEST_DUR"), 8);
  EXPECT_EQ(cell(t, 0, "TEST_DATE"), "1995-06-01");
  EXPECT_EQ(cell(t, 0, "CLASS_LOC"), "3");
  EXPECT_EQ(cell(t, 0, "ADDRESS"), "");
  const auto& s = nv::data::att_state().kinds[1].settings;
  EXPECT_EQ(s.File_Type, 6);
  EXPECT_EQ(s.File_Name, fresh() + ".pdb");
  EXPECT_EQ(s.Update_Field_1, "0");
  EXPECT_EQ(s.Update_By, 0);
}

// The steps share one folder and one pair of links, and each starts from the files the step before
// it left, so their order matters.
TEST_F(V70Attributes, Failures) {
  links(2);
  // No template: nothing done.
  std::filesystem::remove(tmp / "tv_4x_p.ddf");
  EXPECT_EQ(Convert_Pipe_Att_4x(old(), fresh()), -1);
  EXPECT_EQ(nv::data::att_state().kinds[1].settings.File_Type, 0);
  EXPECT_FALSE(exists(fresh() + ".pdb"));
  write_file(tmp / "tv_4x_p.ddf", ddf(kPipeColumns, std::size(kPipeColumns)));
  // No old file: logged, the empty table still put in place.
  EXPECT_EQ(Convert_Pipe_Att_4x(old(), fresh()), -1);
  EXPECT_EQ(nv::exchange::exchange_log().Import_Log.back(), "Error - Tovaris Pipe Attribute File Not Found!");
  EXPECT_EQ(table(".pdb").row_count(), 0);
  // An old table of an earlier run is replaced.
  write_file(old() + ".att", att('P', '1', 1, 0) + att('P', '1', 2, 0));
  EXPECT_EQ(Convert_Pipe_Att_4x(old(), fresh()), 0);
  EXPECT_EQ(table(".pdb").row_count(), 2);
  // A target that cannot be replaced is a failure, with its message.
  std::filesystem::remove(fresh() + ".pdb");
  // A folder that is not empty cannot be removed like a file, so the finished table cannot take
  // this name. The table of the step before had to go first to free it.
  std::filesystem::create_directories(fresh() + ".pdb/x");
  EXPECT_EQ(Convert_Pipe_Att_4x(old(), fresh()), -1);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Unable To Rename Temporary Database File");
  // A cut or garbage attribute file reads its missing bytes as zero.
  std::filesystem::remove_all(fresh() + ".pdb");
  // The cut falls before the MAOP values at 68 and 72, and the second record is absent altogether.
  // Both links still get a row, and the run counts as a success.
  write_file(old() + ".att", att('P', '1', 1, 0).substr(0, 60));
  EXPECT_EQ(Convert_Pipe_Att_4x(old(), fresh()), 0);
  EXPECT_EQ(cell(table(".pdb"), 1, "MAOP_SEG"), "0.00");
}

TEST_F(V70Attributes, CancelAtTheTenthRecordKeepsTheRowsButIsNotComplete) {
  customers(25);
  std::string recs;
  for (int i = 1; i <= 25; ++i) recs += tvf(i, 1, "", 'Y', 0);
  write_file(old() + ".tvf", recs);
  EXPECT_EQ(Convert_Cust_Att_4x(old(), fresh()), 0);
  // 25 records give two pumps, so the pump runs once for every ten records and not for the five
  // left over.
  EXPECT_EQ(g_pumps, 2);
  EXPECT_EQ(nv::exchange::exchange_log().Record_Status, "25");  // the box ends at the last record
  // Counting starts again so that the second run's first pump is number 1; carried on from 2, it
  // would never meet g_cancel_at.
  g_pumps = 0;
  g_cancel_at = 1;
  nv::exchange::reset_exchange_log();
  EXPECT_EQ(Convert_Cust_Att_4x(old(), fresh()), -1);
  // The cancel comes with the tenth record, before its row is written, which leaves nine. They
  // replace the 25 rows of the first run, though the call returns -1.
  EXPECT_EQ(table(".cdb").row_count(), 9);
  EXPECT_TRUE(nv::exchange::exchange_log().Import_Log.empty());
}

}  // namespace
}  // namespace nv::model::v70
