// The query engine on links: the three comparisons by relation, Min N and
// Max N ranking, the pipe rows against hand values, the type conditions,
// the facility filter and row order by caller, dates, deleted records.
#include "editor/selection/query_engine.h"

#include <filesystem>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/property_tables.h"
#include "store/tests/tables_fixtures.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;
using Set = std::vector<int32_t>;

class QueryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_query_state();
    reset_query_seams();
    editor_seams().Query_Caller = 0;
    // Pipes 1-4 in a row, 5 a regulator, 6 a fitting, 7 deleted, 8 a pipe
    // from node 3 back to node 3.
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}},
               {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 3}, {3, 3}});
    SetPdtVal(5, 4, "", 1);
    SetPdtVal(6, 4, "", 5);
    const float flows[] = {5, -9, 9, 7, 3, 2, 100, 1};
    const float lengths[] = {100, 200, 300, 0, 50, 60, 70, 80};
    const float drops[] = {1, -2, 3, 4, 5, 6, 7, 8};
    for (int32_t p = 1; p <= 8; ++p) {
      SetPdtVal(p, 12, "", flows[p - 1]);
      SetPdtVal(p, 9, "", lengths[p - 1]);
      SetPdtVal(p, 14, "", drops[p - 1]);
    }
    const float pressures[] = {50, 60, 40, 30, 20, 10};
    for (int32_t n = 1; n <= 6; ++n) SetNdtVal(n, 302, "", pressures[n - 1]);
    SetPdtVal(1, 7, "6 PE", 0);
    SetPdtVal(2, 7, "2 IPS", 0);
    SetPdtVal(3, 7, "4 IPS", 0);
    SetPdtVal(4, 7, "6 IPS", 0);
    SetPdtVal(1, 28, "", 1);
    SetPdtVal(2, 28, "", 2);
    SetPdtVal(3, 28, "", 3);
    SetPdtVal(2, 23, "", 5);  // a label moved off its default place
    DelPipe(7);
    DefaultFac();
    ResetPipeFacSettings(1, pipe_count(), 0, "PSIG", 0);
  }
  void TearDown() override {
    editor_seams().Query_Caller = 0;
    reset_query_seams();
    EditorTest::TearDown();
  }
  static Set search(int16_t field, int16_t relation, const std::string& value, int32_t code = -1) {
    Run_Item_Search(field, field, relation, value, code, 3);
    const Set& s = pick_state().Selection_Set;
    return Set(s.begin() + 1, s.begin() + 1 + s[0]);
  }
};

TEST_F(QueryTest, ComparisonsByRelation) {
  struct Case {
    int16_t relation;
    float a, b;
    int16_t number;
  } cases[] = {{0, 2, 2, 1}, {0, 2, 3, 0}, {1, 2, 3, 1}, {1, 3, 3, 0}, {2, 4, 3, 1},
               {3, 3, 3, 1}, {3, 4, 3, 0}, {4, 3, 3, 1}, {4, 2, 3, 0}, {7, 2, 3, 1},
               {7, 3, 3, 0}, {8, 3, 3, 0}, {8, 2, 3, 1}, {99, 3, 3, 0}};
  for (const Case& c : cases) {
    int16_t r = c.relation;
    EXPECT_EQ(Compare_Number(c.a, c.b, r, 1), c.number) << c.relation << " " << c.a << " " << c.b;
    EXPECT_EQ(Compare_Integer(int32_t(c.a), int32_t(c.b), r, 1), c.number) << c.relation;
  }
  struct Text {
    const char* record;
    const char* value;
    int16_t relation;
    int16_t match;
  } texts[] = {{"6 PE", "PE", 8, 1},           {"6 PE", "6", 10, 1},    {"6 PE", "PE", 11, 1},
               {"6 pe", "6 pe", 0, 1},         {"6 PE", "6 PE ", 0, 0}, {"6 PE   ", "6 pe", 0, 1},
               {"6 PE", "LONGER PE", 11, 0},   {"6 PE", "X", 9, 1},     {"6 PE", "PE", 9, 0},
               {"6 PE\r\nmore", "6 PE", 0, 1}, {"6 PE", "6 PE", 7, 0},  {"6 PE", "IPS", 1, 1}};
  for (const Text& t : texts) {
    std::string up = t.value;
    for (char& ch : up) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const std::string find = nv::shell::Buffer_To_Text(up);
    EXPECT_EQ(Compare_Text(t.record, up, t.relation, find, int32_t(find.size())), t.match)
        << t.record << " " << t.relation << " " << t.value;
  }
}

TEST_F(QueryTest, MinAndMaxRankByMagnitudeWithTiesInVisitingOrder) {
  // Flow magnitudes 5, 9, 9, 7, 3, 2, (deleted), 1.
  EXPECT_EQ(search(12, 6, "3"), (Set{2, 3, 4}));
  EXPECT_EQ(query_state().Extreme_Values, (std::vector<float>{3, 9, 9, 7}));
  EXPECT_EQ(search(12, 5, "10"), (Set{8, 6, 5, 1, 4, 2, 3}));
  EXPECT_EQ(pick_state().Selection_Set[0], 7);
  EXPECT_EQ(search(12, 5, "0"), Set{});
  EXPECT_EQ(search(12, 6, "-1"), Set{});
  // N rounds halves to even: 2.5 keeps two.
  EXPECT_EQ(search(12, 6, "2.5"), (Set{2, 3}));
  // Length applies to pipes only: the regulator and fitting take no part.
  EXPECT_EQ(search(9, 6, "10"), (Set{3, 2, 1, 8, 4}));
}

TEST_F(QueryTest, PipeRowsAgainstHandValues) {
  auto& drop_per = nv::shell::model_values().Decimals_Table[12];
  struct Case {
    int16_t field, relation;
    const char* value;
    int32_t code;
    float drop_per;
    Set want;
  } cases[] = {
      {9, 7, "0", -1, 0, {1, 2, 3, 8}},         // never the regulator, whatever the relation
      {14, 7, "0", -1, 0, {1, 2, 3, 4, 6, 8}},  // drops: pipes and fittings
      {14, 4, "2", -1, 0, {2, 3, 4, 6, 8}},     // magnitudes
      {28, 0, "", 1, 0, {1, 2}},                // style 1 stands for 1 and 2
      {28, 7, "", 1, 0, {3, 4, 6, 8}},
      {42, 0, "60", -1, 0, {1, 2}},  // pipe 1 reads its to-node, pipe 2 its from-node
      {41, 0, "50", -1, 0, {1}},
      {37, 0, "", -1, 0, {1, 3, 4, 5, 6, 8}},  // "Default": both offsets 0
      {115, 0, "", -1, 0, {8}},
      {115, 7, "", -1, 0, {1, 2, 3, 4, 5, 6}},
      {7, 8, "IPS", -1, 0, {2, 3, 4}},
      {7, 0, "6 pe", -1, 0, {1}},
      {78, 0, "3.5", -1, 0, {4}},  // the record number, rounded to even
      // Drop per length: D 0 reads the drop itself, D 1000 the drop per
      // 1000 length units; a zero length has none.
      {44, 0, "1", -1, 0, {1}},
      {44, 0, "10", -1, 1000, {1, 2, 3}},    // 1000*1/100, 1000*2/200, 1000*3/300
      {44, 2, "0", -1, 1000, {1, 2, 3, 8}},  // 8: 1000*8/80 = 100; 4 has length 0
  };
  for (const Case& c : cases) {
    drop_per = c.drop_per;
    EXPECT_EQ(search(c.field, c.relation, c.value, c.code), c.want) << c.field << " " << c.relation;
  }
}

TEST_F(QueryTest, StressRowsFromAPipeTable) {
  // 2 IPS: wall 0.154, outside 2.375, SMYS 35000; 4 IPS: no wall; 6 IPS:
  // wall 0.28, outside 6.625, no SMYS.
  auto row = [](const std::string& code, float wall, float od, float smys) {
    tables_test::Rec r(432);
    // Keys blank-padded to 40, as the store's lookups give them.
    std::string key = code;
    key.resize(40, ' ');
    r.raw(0, key).f32(40, wall).f32(44, od).f32(48, od - 2 * wall).f32(64, smys).f32(70, 1);
    r.text(74, 10, "IN").text(88, 10, "PSI").i16(86, 1);
    return r;
  };
  const std::string path =
      (fs::temp_directory_path() / ("nv_query_" + std::to_string(::getpid()) + ".ppf")).string();
  tables_test::write_table(
      path, 432, "NV.10.2",
      {row("2 IPS", 0.154f, 2.375f, 35000), row("4 IPS", 0, 4.5f, 35000), row("6 IPS", 0.28f, 6.625f, 0)});
  ASSERT_GT(ReadPLut(path.c_str()), 0);
  fs::remove(path);
  nv::tables::Lut_Status()[nv::tables::kLutPipe] = 1;
  // Pipe 2 (2 IPS) between pressures 60 and 40: 2.375 / (2 * 0.154) * 60.
  const double hoop = 2.375 / (2 * 0.154) * 60;
  EXPECT_EQ(search(68, 2, std::to_string(hoop - 0.01)), (Set{2}));
  EXPECT_EQ(search(68, 1, std::to_string(hoop + 0.01)), (Set{2, 4}));  // 6 IPS: 6.625/0.56*30
  EXPECT_EQ(search(68, 7, "0"), (Set{2, 4}));                          // no wall: no stress, not even "<>"
  EXPECT_EQ(search(69, 0, "35000"), (Set{2, 3}));
  EXPECT_EQ(search(70, 7, "-1"), (Set{2}));  // wall and SMYS both needed
  nv::tables::Lut_Status()[nv::tables::kLutPipe] = 0;
  FreePLut();
}

TEST_F(QueryTest, CallersChooseOrderAndFilterAndDeletedNeverMatch) {
  EXPECT_EQ(search(1, -12, ""), (Set{1, 2, 3, 4, 5, 6, 8}));
  // Apply to all: with the facility ignored every live record, else -12.
  auto& prefs = nv::shell::settings_globals().Preferences;
  prefs[8] = 1;
  EXPECT_EQ(search(1, 12, ""), (Set{1, 2, 3, 4, 5, 6, 8}));
  prefs[8] = 0;
  // The pipe table: its rows, in its order, reporting facilities only.
  static std::vector<int32_t> rows{4, 6, 2, 7, 3};
  query_seams().Table_Rows = [](int16_t caller) { return caller == 4 ? &rows : nullptr; };
  editor_seams().Query_Caller = 4;
  EXPECT_EQ(search(12, 4, "0"), (Set{6, 2, 3}));  // 7 deleted
  EXPECT_EQ(search(12, 6, "2"), (Set{2, 3}));
  editor_seams().Query_Caller = 69;
  EXPECT_EQ(search(12, 2, "6"), (Set{2, 3, 4}));
}

TEST_F(QueryTest, NodeRowsAgainstHandValues) {
  auto nodes = [](int16_t field, int16_t relation, const std::string& value, int32_t code = -1) {
    Run_Item_Search(field, field, relation, value, code, 2);
    const Set& s = pick_state().Selection_Set;
    return Set(s.begin() + 1, s.begin() + 1 + s[0]);
  };
  // Total loads of node 2: external 100 and fixed 10 in a unit of factor
  // 2, base 50; the external adjusted, the base adjusted while not known.
  nv::model::header_globals().Design_Factor = 1.2;
  SetNdtVal(2, 310, "", 100);
  SetNdtVal(2, 341, "", 10);
  SetNdtVal(2, 305, "", 50);
  SetNdtVal(2, 363, "", 2);
  ASSERT_EQ(GetNdtVal(2, nullptr, 363), 2);
  SetNdtVal(2, 311, "", 1);
  SetNdtVal(2, 307, "", 1);
  SetNdtVal(2, 306, "", 0);
  EXPECT_EQ(nodes(335, 0, "125"), (Set{2}));  // 100/2*1.2 + 10/2 + 50*1.2
  EXPECT_EQ(nodes(334, 0, "105"), (Set{2}));  // 100/2 + 10/2 + 50
  SetNdtVal(2, 306, "", 1);                   // base known: not adjusted
  EXPECT_EQ(nodes(335, 0, "115"), (Set{2}));
  // Elevation against the node's own Z.
  for (int32_t n = 1; n <= 6; ++n) SetNdtVal(n, 362, "", n == 4 ? -1 : 1);
  SetNdtVal(3, 345, "", 5);
  EXPECT_EQ(nodes(345, 7, "z"), (Set{3}));
  EXPECT_EQ(nodes(304, 0, "facility table"), (Set{4}));
  EXPECT_EQ(nodes(304, 7, "Facility Table"), (Set{1, 2, 3, 5, 6}));
  // Links of unequal facilities: node 3 has links 2, 3 and both ends of
  // 8 (5, 5, 7, 7); every other node's live links share one facility.
  for (int32_t p : {1, 2, 3, 4, 5, 6, 7}) SetPdtVal(p, 17, "", 5);
  SetPdtVal(8, 17, "", 7);
  SetPdtVal(7, 17, "", 9);  // deleted: not a link of node 1
  EXPECT_EQ(nodes(374, 0, ""), (Set{3}));
  EXPECT_EQ(nodes(347, 6, "2"), (Set{6, 5}));  // record numbers, ranked
  EXPECT_EQ(nodes(301, 11, "3"), (Set{3}));
}

TEST_F(QueryTest, CustomerTextAndGraphicRows) {
  auto query = [](int16_t field, int16_t relation, const std::string& value, int16_t kind,
                  int32_t code = -1) {
    Run_Item_Search(field, field, relation, value, code, kind);
    const Set& s = pick_state().Selection_Set;
    return Set(s.begin() + 1, s.begin() + 1 + s[0]);
  };
  make_model({{0, 0}, {100, 0}}, {{1, 2}}, 4);
  DefaultFac();
  ResetPipeFacSettings(1, pipe_count(), 0, "PSIG", 0);
  const float loads[] = {2000, 4000, 2000, 2};
  for (int32_t c = 1; c <= 4; ++c) {
    SetCdtVal(c, 444, "", 1);  // base units: per unit in base units is per unit
    SetCdtVal(c, 404, "", loads[c - 1]);
  }
  ASSERT_EQ(GetCdtVal(2, nullptr, 445), 4000);
  DelCust(3);
  // Load per unit in the unit the user picks now: MCFH is 1000 CFH; an
  // energy rate takes the model's heating value (1000 BTU a cubic foot).
  auto& q = query_state();
  std::string offered;
  std::vector<std::string> picks{"MCFH", "BTU/HR"};
  query_seams().SetQUS = [&] {
    offered = q.Search_Unit_Name;
    q.Search_Unit_Name = picks.front();
    picks.erase(picks.begin());
    return int16_t(0);
  };
  nv::shell::model_values().Unit_Names[1] = "CFH";
  nv::shell::model_values().Default_Heating_Value = "1000";
  nv::shell::model_values().Heating_Value_Unit_Factor = 1;
  EXPECT_EQ(query(404, 0, "2", 4), (Set{1}));
  EXPECT_EQ(offered, "CFH");
  EXPECT_EQ(query(404, 1, "2000.1", 4), (Set{4}));  // 2 CFH of 1000 BTU: 2000
  EXPECT_EQ(offered, "MCFH");                       // the last unit offered again
  query_seams().SetQUS = [] { return int16_t(-1); };
  EXPECT_EQ(query(404, 7, "0", 4), Set{});
  EXPECT_EQ(query(401, -12, "", 4), (Set{1, 2, 4}));  // deleted: not even every record
  // On no pipe: no pipe facility to compare.
  SetCdtVal(1, 433, "", 1);
  SetCdtVal(2, 433, "", 0);
  EXPECT_EQ(query(432, 7, "", 4, -5), (Set{1}));
  EXPECT_EQ(query(438, 2, "1.5", 4), (Set{4}));  // rounds to 2
  // Texts: the first line only; the replacement text by containment in
  // any case, whatever the relation.
  ReadUserText(1, 0, "", 0);
  for (const char* t : {"MAIN ST\nOAK AVE", "oak lane", "Big Oak"}) {
    ReallocTXY(gtx_count() + 1);
    UpdateTXY(GetNextGtxCnt(), 0, 0, 5, 0, 0, 0, 0, 0, 0, t);
  }
  ResetFacSettings();
  EXPECT_EQ(query(601, 8, "OAK", 9), (Set{2, 3}));
  EXPECT_EQ(query(631, 1, "oak", 9), (Set{2, 3}));
  // Graphics: symbols never find lines.
  ReadUGData(1, 0, "", 0);
  for (int16_t type : {0, 1, 0}) {
    ReallocUgd(ugd_count() + 1);
    const int32_t g = GetNextUgdCnt();
    UpdateUGDXY(g, type, 0, 0, 0, 10, 10, 0, 0, 0, 0, 2, 0);
    SetUgdVal(g, 702, type);
    SetUgdVal(g, 712, 2);
  }
  ResetFacSettings();
  EXPECT_EQ(query(712, 0, "2", 8), (Set{1, 3}));
  EXPECT_EQ(query(712, 0, "2", 1), (Set{2}));
  // Every field the annotation lists offer is queried on its value: the
  // record numbers, a line's style and pattern spacing (the symbol style's
  // and the rotation's fields, as the mass update writes them) and a
  // symbol's size style (the sign of its width).
  EXPECT_EQ(query(620, 0, "2", 9), (Set{2}));
  EXPECT_EQ(query(719, 0, "3", 8), (Set{3}));
  SetUgdVal(1, 710, 3);
  SetUgdVal(3, 709, 5);
  EXPECT_EQ(query(733, 0, "", 8, 3), (Set{1}));
  EXPECT_EQ(query(734, 0, "5", 8), (Set{3}));
  SetUgdVal(2, 712, -2);
  EXPECT_EQ(query(717, 0, "", 1, -1), (Set{2}));
  EXPECT_EQ(query(717, 7, "", 1, 1), (Set{2}));
}

TEST_F(QueryTest, DatesCompareAsDayCounts) {
  int32_t d = 0;
  // Day 0 is 30 December 1899; 1 January 1900 is day 2.
  struct Case {
    const char* text;
    bool ok;
    int32_t days;
  } cases[] = {{"1899-12-30", true, 0},    {"1900-01-01", true, 2},
               {"20240301", true, 45352},  {"2024/02/29", true, 45351},
               {"2023-02-29", false, 0},   {"", false, 0},
               {"  ", false, 0},           {"garbage", false, 0},
               {"12/31/1999", true, 36525}};
  nv::shell::text_conversion_state().short_date_source = [](int y, int m, int day) {
    return std::to_string(m) + "/" + std::to_string(day) + "/" + std::to_string(y);
  };
  for (const Case& c : cases) {
    d = -1;
    EXPECT_EQ(Date_Day_Count(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d, c.days) << c.text;
    }
  }
  // The user's day-month-year form.
  nv::shell::text_conversion_state().short_date_source = [](int y, int m, int day) {
    return std::to_string(day) + "." + std::to_string(m) + "." + std::to_string(y);
  };
  EXPECT_TRUE(Date_Day_Count("31.12.99", d));
  EXPECT_EQ(d, 36525);
  SetPdtVal(1, 87, "20240301", 0);
  SetPdtVal(2, 87, "20240229", 0);
  SetPdtVal(3, 87, "", 0);
  EXPECT_EQ(search(87, 0, "2024-03-01"), (Set{1}));
  EXPECT_EQ(search(87, 1, "2024-03-01"), (Set{2}));  // the blank date takes no part
  EXPECT_EQ(search(87, 7, "not a date"), Set{});
  nv::shell::reset_text_conversion_state();
}

}  // namespace
}  // namespace nv::editor::test
