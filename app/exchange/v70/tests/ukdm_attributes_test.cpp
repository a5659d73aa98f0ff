// The UK design attribute files of a release 8.x model rebuilt as linked
// UK tables: rows against records written in the test at the records'
// offsets, the segment blocks by the markers of links and service lines,
// fittings counted per customer, the customers' loads, the settings, the
// failures and a cancel.
#include <gtest/gtest.h>

#include <map>

#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v70/ukdm_attributes.h"
#include "model/tests/v9_model_fixture.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::model::v70 {
namespace {

using namespace nv::model::test;

std::vector<std::string> pipe_columns() {
  std::vector<std::string> c = {"LINK_ID", "ADD_NUMBER", "ADDRESS", "ALIAS", "BOM_OK", "CON_TYPE", "CON_SIZE",
                                "PROD_TYPE"};
  for (int n = 1; n <= 5; ++n)
    for (const char* b : {"SEG_IDX_", "LENGTH_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_"})
      c.push_back(b + std::to_string(n));
  return c;
}

// Texts 40 wide, codes as 6-digit numbers, lengths as doubles.
std::string ddf(const std::vector<std::string>& cols) {
  std::string s = "9.0\r\n" + std::to_string(cols.size()) + "\r\n";
  for (const auto& c : cols) {
    const bool text = c == "LINK_ID" || c == "ADD_NUMBER" || c == "ADDRESS" || c == "ALIAS" || c == "CON_SIZE" ||
                      c == "HOURLY_QUS" || (c.rfind("SIZE_", 0) == 0 && c.rfind("SIZE_GP_", 0) != 0);
    const bool length = c.rfind("LENGTH_", 0) == 0 || c == "HOURLY_Q" || c == "DP_MAX_1" || c == "GOV_SET_P";
    s += c + "\r\n" + (text ? "10" : length ? "7" : "3") + "\r\n" + (text ? "40" : length ? "8" : "6") + "\r\n" + c +
         "\r\n1\r\n1\r\n\r\n";
  }
  return s;
}

// Every value its own: segment e of record i has length 10 i + e and codes
// 100 i + 10 k + e, reinstatement codes 1 to 6 in turn.
std::string pt1(int i) {
  FixedRecord r(276);
  r.text(0, 20, "OLD-" + std::to_string(i), ' ').text(20, 10, "A" + std::to_string(i), ' ');
  r.text(30, 40, std::to_string(i) + " High St", ' ').text(70, 40, "Alias " + std::to_string(i), ' ');
  r.i16(110, int16_t(i % 2));
  for (int e = 0; e < 6; ++e) {
    r.f32(136 + 4 * e, float(10 * i + e) + 0.5f);
    for (int k = 0; k < 5; ++k) r.i16(160 + 12 * k + 2 * e, int16_t(100 * i + 10 * k + e));
    r.i16(220 + 2 * e, int16_t(e + 1));
  }
  r.i16(232, int16_t(7 + i)).text(234, 20, "63MM", ' ').i16(256, int16_t(3 + i));
  return r.bytes;
}

std::vector<std::string> cust_columns() {
  std::vector<std::string> c = {"LINK_ID", "ADD_NUMBER", "ADDRESS",  "ALIAS", "HOURLY_QUS", "BOM_OK",
                                "ALLOW_CALC", "SERV_TYPE", "PROD_TYPE", "CONNECT", "TERM", "GOVERNOR",
                                "METER", "HOUSING", "DP_MAX_1", "GOV_SET_P", "HOURLY_Q"};
  for (int n = 1; n <= 10; ++n)
    for (const char* b : {"SEG_IDX_", "SIZE_GP_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_",
                          "SIZE_", "LENGTH_", "FITTING_", "FTG_SEG_", "FTG_CNT_"})
      c.push_back(b + std::to_string(n));
  return c;
}

struct Ct1 {
  int16_t diversity, calc, term, meter, housing;
  const char* units;
  std::vector<int16_t> fitting_segments;
};

// Segment e of record i: size "S<i>-<e>", length 10 i + e + 0.5, codes
// 100 i + 10 k + e, size group 50 + e, reinstatement codes 1 to 12 in turn.
std::string ct1(int i, const Ct1& c) {
  FixedRecord r(812);
  r.text(0, 20, "OLD-" + std::to_string(i), ' ').text(20, 10, "A" + std::to_string(i), ' ');
  r.text(30, 40, std::to_string(i) + " Low Rd", ' ').text(70, 40, "Alias " + std::to_string(i), ' ');
  r.i16(110, 1).i16(112, c.diversity).f32(114, 7.5f * float(i)).text(118, 10, c.units, ' ').i16(128, 4);
  for (int e = 0; e < 12; ++e) {
    r.text(130 + 20 * e, 20, "S" + std::to_string(i) + "-" + std::to_string(e), ' ');
    r.f32(370 + 4 * e, float(10 * i + e) + 0.5f);
    for (int k = 0; k < 5; ++k) r.i16(418 + 24 * k + 2 * e, int16_t(100 * i + 10 * k + e));
    r.i16(538 + 2 * e, int16_t(e + 1)).i16(562 + 2 * e, int16_t(50 + e));
  }
  for (std::size_t f = 0; f < c.fitting_segments.size(); ++f) r.i16(586 + 2 * f, c.fitting_segments[f]);
  r.i16(610, 21).i16(612, c.term).i16(614, 23).i16(616, c.meter).i16(618, c.housing);
  for (int f = 0; f < 10; ++f) r.i16(620 + 2 * f, int16_t(200 + f));
  r.f32(640, 1.25f).i16(714, c.calc).i16(716, 6).f32(732, 21.5f);
  return r.bytes;
}

int32_t g_pumps = 0, g_cancel_at = -1;
void counting_pump() {
  if (++g_pumps == g_cancel_at) nv::shell::settings_globals().Dialog_Result = -1;
}

class UkdmAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    start_conversion(tmp.dir());
    nv::data::reset_att_state();
    nv::exchange::reset_exchange_log();
    nv::platform::recorded_messages().clear();
    auto& g = nv::shell::settings_globals();
    g.Definitions_Folder = tmp.dir();
    g.Settings_Folder = tmp.dir();
    g.Dialog_Result = 0;
    write_file(tmp / "ukdm_def_p.ddf", ddf(pipe_columns()));
    write_file(tmp / "ukdm_def_c.ddf", ddf(cust_columns()));
    saved_ = nv::platform::hooks();
    NvPlatformHooks h{};
    h.process_events = counting_pump;
    nv::platform::set_hooks(&h);
    g_pumps = 0;
    g_cancel_at = -1;
  }
  void TearDown() override {
    nv::platform::set_hooks(&saved_);
    clear_store(tmp.dir());
    nv::data::reset_att_state();
  }
  // n straight links between two nodes, each numbered as the import does.
  void links(int n) {
    int16_t undo = 1;
    int32_t counter = 0, out = 0;
    for (int i = 1; i <= 2; ++i) nv::exchange::Add_Import_Node(out, counter, "N" + std::to_string(i), 0, i, 0, 0, undo);
    for (int i = 1; i <= n; ++i) {
      int32_t id = i;
      nv::exchange::Add_Import_Pipe(out, counter, id, 1, 2, 10, 0, 0, 0, undo);
      SetPdtVal(out, 43, std::to_string(i).c_str(), 0);
    }
  }
  // A run of vertices of the link, of the given type; gives the first and last.
  std::pair<int32_t, int32_t> run(int32_t link, int count, int16_t type) {
    int16_t undo = 0;
    int32_t first = 0, v = 0;
    for (int k = 0; k < count; ++k) {
      nv::exchange::Add_Import_Vertex(v, link, k, 1, 0, type, undo);
      if (k == 0) first = v;
    }
    return {first, v};
  }
  // n customers with the load an old customer file gave them.
  void customers(int n) {
    int16_t undo = 1;
    for (int i = 1; i <= n; ++i) {
      int32_t c = 0;
      nv::exchange::Add_Import_Cust(c, i, i, i, 0, undo);
      SetCdtVal(c, 422, std::to_string(i).c_str(), 0);
      SetCdtVal(c, 403, "", 3);
      SetCdtVal(c, 404, "", 50 + i);
      SetCdtVal(c, 405, "CFH", 0);
      SetCdtVal(c, 444, "", 1);
    }
  }
  nv::dbtable::Table table(const char* ext = ".pdb") {
    nv::dbtable::Table t;
    EXPECT_TRUE(nv::dbtable::read_dbf(fresh() + ext, t));
    return t;
  }
  static std::string cell(const nv::dbtable::Table& t, int32_t row, const std::string& col) {
    const int i = t.field_index(col.c_str());
    EXPECT_GE(i, 0) << col;
    return i < 0 ? "" : t.row(row).values[std::size_t(i)];
  }
  static double num(const nv::dbtable::Table& t, int32_t row, const std::string& col) {
    return std::stod(cell(t, row, col));
  }
  std::string old() { return tmp / "old"; }
  std::string fresh() { return tmp / "old_10"; }
  TempFolder tmp;
  NvPlatformHooks saved_{};
};

TEST_F(UkdmAttributes, RowsAndSegmentBlocksByTheLinksMarkers) {
  links(4);
  // Link 2 a polyline of two markers and a bend, link 3 one of nine
  // markers, link 4 an arc whose centre follows them: its fields name no
  // run, so none of the markers before its centre count for it.
  const auto two = run(2, 3, 2);
  SetVtxVal(two.first + 2, 802, 0);
  const auto nine = run(3, 9, 2);
  const auto centre = run(4, 1, 8);
  SetPdtVal(2, 28, "", 4);
  SetPdtVal(2, 106, "", two.first);
  SetPdtVal(2, 107, "", two.second);
  SetPdtVal(3, 28, "", 4);
  SetPdtVal(3, 106, "", nine.first);
  SetPdtVal(3, 107, "", nine.second);
  SetPdtVal(4, 28, "", 1);
  SetPdtVal(4, 106, "", 0);
  SetPdtVal(4, 107, "", centre.first);
  write_file(old() + ".pt1", pt1(1) + pt1(2) + pt1(3) + pt1(4) + pt1(5));
  ASSERT_EQ(Convert_Pipe_Att_UKDM(old(), fresh()), 0);
  const auto t = table();
  ASSERT_EQ(t.row_count(), 4);  // the fifth record has no link
  const int segments[] = {1, 3, 10, 1};
  const int restated[] = {5, 1, 0, 2, 3};  // old codes 1 to 5
  for (int i = 1; i <= 4; ++i) {
    const int32_t row = i - 1;
    // The row carries the item's Link ID, not the record's old text.
    EXPECT_EQ(cell(t, row, "LINK_ID"), std::to_string(i));
    EXPECT_EQ(cell(t, row, "ADD_NUMBER"), "A" + std::to_string(i));
    EXPECT_EQ(cell(t, row, "ADDRESS"), std::to_string(i) + " High St");
    EXPECT_EQ(cell(t, row, "ALIAS"), "Alias " + std::to_string(i));
    EXPECT_EQ(num(t, row, "BOM_OK"), i % 2);
    EXPECT_EQ(num(t, row, "CON_TYPE"), 7 + i);
    // Written as stored; a dBase text column pads with blanks, and reads back without them.
    EXPECT_EQ(cell(t, row, "CON_SIZE"), "63MM");
    EXPECT_EQ(num(t, row, "PROD_TYPE"), 3 + i);
    for (int n = 1; n <= 5; ++n) {
      const std::string k = std::to_string(n);
      const int e = n - 1;
      EXPECT_EQ(num(t, row, "SEG_IDX_" + k), segments[row] >= n ? n : 0) << i << " " << n;
      EXPECT_DOUBLE_EQ(num(t, row, "LENGTH_" + k), 10 * i + e + 0.5) << i << " " << n;
      const char* codes[] = {"SURFACE_", "OWNER_", "JOINT_", "PACKAGE_", "ORIENT_"};
      for (int c = 0; c < 5; ++c) EXPECT_EQ(num(t, row, codes[c] + k), 100 * i + 10 * c + e) << codes[c] << n;
      EXPECT_EQ(num(t, row, "RESTATE_" + k), restated[e]) << i << " " << n;
    }
  }
  const auto& s = nv::data::att_state().kinds[1].settings;
  EXPECT_EQ(s.File_Type, 7);
  EXPECT_EQ(s.File_Name, fresh() + ".pdb");
  EXPECT_EQ(s.Key_Field, "LINK_ID");
  EXPECT_EQ(s.Desc_Field, "ADDRESS");
  EXPECT_EQ(s.Link_On, 1);
  EXPECT_EQ(s.Field_Count, int16_t(pipe_columns().size()));
  EXPECT_EQ(nv::exchange::exchange_log().Import_Log.back(), "  Linked Attribute File Created...");
  for (const char* left : {"dbfxtemp.dbf", "tempatt.dbf", "tempatt.dbt"}) EXPECT_FALSE(exists(tmp / left)) << left;
}

TEST_F(UkdmAttributes, ServiceLinesFittingsAndTheCustomersLoads) {
  customers(2);
  // Customer 2's service line holds nine markers; customer 1's none.
  int16_t undo = 0;
  int32_t v = 0, first = 0;
  for (int k = 0; k < 9; ++k) {
    nv::exchange::Add_Import_Vertex(v, 2, k, 2, 0, 3, undo);
    if (k == 0) first = v;
  }
  SetCdtVal(2, 451, "", first);
  SetCdtVal(2, 452, "", v);
  write_file(old() + ".ct1", ct1(1, {3, 0, 5, 99, 0, "CFH", {3, 3, 1}}) +
                                 ct1(2, {0, -1, 13, 10, 12, "MCFH", {2, 12, 0, 11}}) + ct1(3, {1, 1, 0, 0, 0, "", {}}));
  ASSERT_EQ(Convert_Cust_Att_UKDM(old(), fresh()), 0);
  const auto t = table(".cdb");
  ASSERT_EQ(t.row_count(), 2);
  struct Expect {
    int allow_calc, term, meter, housing, segments, field403;
    double units_factor;
    std::map<int, int> counts;
  } expect[] = {{0, 11, 99, 99, 1, 13, 1, {{1, 1}, {3, 2}}}, {2, 1, 0, 1, 10, 3, 1000, {{2, 1}}}};
  for (int i = 1; i <= 2; ++i) {
    const int32_t row = i - 1;
    const Expect& x = expect[row];
    EXPECT_EQ(cell(t, row, "LINK_ID"), std::to_string(i));
    EXPECT_EQ(cell(t, row, "ADD_NUMBER"), "A" + std::to_string(i));
    EXPECT_EQ(cell(t, row, "ADDRESS"), std::to_string(i) + " Low Rd");
    EXPECT_EQ(cell(t, row, "ALIAS"), "Alias " + std::to_string(i));
    EXPECT_EQ(num(t, row, "BOM_OK"), 1);
    EXPECT_EQ(num(t, row, "ALLOW_CALC"), x.allow_calc);
    EXPECT_EQ(num(t, row, "SERV_TYPE"), 4);
    EXPECT_EQ(num(t, row, "PROD_TYPE"), 6);
    EXPECT_EQ(num(t, row, "CONNECT"), 21);
    EXPECT_EQ(num(t, row, "GOVERNOR"), 23);
    EXPECT_EQ(num(t, row, "TERM"), x.term);
    EXPECT_EQ(num(t, row, "METER"), x.meter);
    EXPECT_EQ(num(t, row, "HOUSING"), x.housing);
    EXPECT_DOUBLE_EQ(num(t, row, "DP_MAX_1"), 1.25);
    EXPECT_DOUBLE_EQ(num(t, row, "GOV_SET_P"), 21.5);
    // The row keeps the old customer file's load; the model now has the record's.
    EXPECT_DOUBLE_EQ(num(t, row, "HOURLY_Q"), 50 + i);
    EXPECT_EQ(cell(t, row, "HOURLY_QUS"), "CFH");
    EXPECT_FLOAT_EQ(float(cdt(i, 404)), 7.5f * float(i));
    EXPECT_EQ(nv::model::test::text_of(GetCdtVal, i, 405), i == 1 ? "CFH" : "MCFH");
    EXPECT_DOUBLE_EQ(cdt(i, 444), x.units_factor);
    EXPECT_EQ(cdt(i, 403), x.field403);
    const int restated[] = {5, 1, 0, 2, 3, 4, 0, 0, 0, 0};  // old codes 1 to 10
    for (int n = 1; n <= 10; ++n) {
      const std::string k = std::to_string(n);
      const int e = n - 1;
      EXPECT_EQ(num(t, row, "SEG_IDX_" + k), x.segments >= n ? n : 0) << i << " " << n;
      EXPECT_EQ(cell(t, row, "SIZE_" + k), "S" + std::to_string(i) + "-" + std::to_string(e));
      EXPECT_EQ(num(t, row, "SIZE_GP_" + k), 50 + e);
      EXPECT_DOUBLE_EQ(num(t, row, "LENGTH_" + k), 10 * i + e + 0.5);
      const char* codes[] = {"SURFACE_", "OWNER_", "JOINT_", "PACKAGE_", "ORIENT_"};
      for (int c = 0; c < 5; ++c) EXPECT_EQ(num(t, row, codes[c] + k), 100 * i + 10 * c + e) << codes[c] << n;
      EXPECT_EQ(num(t, row, "RESTATE_" + k), restated[e]) << n;
      EXPECT_EQ(num(t, row, "FITTING_" + k), 200 + e);
      const auto count = x.counts.find(n);
      EXPECT_EQ(num(t, row, "FTG_CNT_" + k), count == x.counts.end() ? 0 : count->second) << i << " " << n;
    }
    EXPECT_EQ(num(t, row, "FTG_SEG_1"), i == 1 ? 3 : 2);
  }
  const auto& s = nv::data::att_state().kinds[0].settings;
  EXPECT_EQ(s.File_Type, 7);
  EXPECT_EQ(s.File_Name, fresh() + ".cdb");
  EXPECT_EQ(s.Key_Field, "LINK_ID");
  EXPECT_EQ(s.Desc_Field, "ADDRESS");
  EXPECT_EQ(s.Load_Field, "");
  EXPECT_EQ(s.Load_Units, "");
  EXPECT_EQ(s.Link_On, 1);

  // No customers: an empty table, complete.
  start_conversion(tmp.dir());
  nv::shell::settings_globals().Definitions_Folder = tmp.dir();
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  nv::exchange::reset_exchange_log();
  EXPECT_EQ(Convert_Cust_Att_UKDM(old(), fresh()), 0);
  EXPECT_EQ(table(".cdb").row_count(), 0);
  EXPECT_EQ(nv::exchange::exchange_log().Import_Log.back(), "  Linked Attribute File Created...");
}

TEST_F(UkdmAttributes, FailuresShortFilesAndACancel) {
  links(25);
  // No template: nothing done, no setting changed.
  std::filesystem::remove(tmp / "ukdm_def_p.ddf");
  EXPECT_EQ(Convert_Pipe_Att_UKDM(old(), fresh()), -1);
  EXPECT_EQ(nv::data::att_state().kinds[1].settings.File_Type, 0);
  EXPECT_FALSE(exists(fresh() + ".pdb"));
  write_file(tmp / "ukdm_def_p.ddf", ddf(pipe_columns()));
  // No old file: a failure, with no line of its own; the empty table is placed.
  EXPECT_EQ(Convert_Pipe_Att_UKDM(old(), fresh()), -1);
  EXPECT_EQ(table().row_count(), 0);
  // Fewer records than links, the last one cut: the rest read as zero.
  write_file(old() + ".pt1", pt1(1) + pt1(2).substr(0, 200));
  EXPECT_EQ(Convert_Pipe_Att_UKDM(old(), fresh()), 0);
  auto t = table();
  ASSERT_EQ(t.row_count(), 25);
  EXPECT_EQ(cell(t, 1, "ALIAS"), "Alias 2");
  EXPECT_EQ(num(t, 1, "CON_TYPE"), 0);
  EXPECT_EQ(num(t, 24, "LENGTH_1"), 0);
  EXPECT_EQ(num(t, 24, "RESTATE_1"), 0);
  EXPECT_EQ(g_pumps, 2);
  EXPECT_EQ(nv::exchange::exchange_log().Record_Status, "25");  // the box ends at the last record
  // Closed at the first pump: the nine rows so far are kept, not complete.
  g_pumps = 0;
  g_cancel_at = 1;
  nv::exchange::reset_exchange_log();
  EXPECT_EQ(Convert_Pipe_Att_UKDM(old(), fresh()), -1);
  EXPECT_EQ(table().row_count(), 9);
  EXPECT_TRUE(nv::exchange::exchange_log().Import_Log.empty());
}

}  // namespace
}  // namespace nv::model::v70
