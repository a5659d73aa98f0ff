// The design-method bills of materials (UK and US), on small models
// built here, each file compared line by line with text written here.
#include "output/bom/design_bom.h"

#include <map>

#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "base/shell_globals.h"
#include "data/attributes/tests/att_fixture.h"
#include "output/bom/bom_frame.h"
#include "output/output_seams.h"
#include "output/bom/tests/bom_test_support.h"
#include "output/reports/tests/report_test_support.h"
#include "shell/tests/window_test_support.h"

namespace nv::output::test {
namespace {

using nv::data::test::AttColumn;
using nv::shell::model_values;

class DesignBomTest : public nv::shell::test::WindowTest {
 protected:
  std::string model;
  void SetUp() override {
    WindowTest::SetUp();
    model = models + "town";
    model_values().Unit_Names[2] = "Feet";
    model_values().Decimals_Table[2] = 2;
    nv::data::reset_att_state();
  }
  void TearDown() override {
    FreeModel();
    nv::data::reset_att_state();
    nv::analysis::design::reset_design_seams();
    reset_output_seams();
    WindowTest::TearDown();
  }
  std::vector<std::string> run() {
    EXPECT_EQ(Create_UK_BOM(model), 0);
    return file_lines(bom_path(model));
  }
};

constexpr const char* kHead7 = "ITEM_CODE,ITEM_TYPE,SIZE/TYPE_1,SIZE/TYPE_2,FACILITY,QUANTITY,UOM";
constexpr const char* kHead14 =
    "ITEM_CODE,ITEM_TYPE,SIZE/TYPE_1,SIZE/TYPE_2,FACILITY,PRODUCT,SURFACE,OWNER,ORIENTATION,JOINT,PACKAGE,"
    "REINSTATEMENT,QUANTITY,UOM";

// A four-link node 2 (one 6-inch, three 4-inch), a coupling at 3, a pipe
// to a valve at 6 and to a fitting link at 4, dead ends at 1, 5, 7 and 8.
void build_mains() {
  build(std::vector<Node>(8), {{1, 2, 0, "6", 100},
                               {2, 3, 0, "4", 50},
                               {2, 4, 0, "4", 50},
                               {2, 5, 0, "4", 50, 9},
                               {3, 6, 0, "4", 10, 7, 0, 0, 2},
                               {6, 7, 3, "BALL", 1},
                               {4, 8, 5, "TEE", 1}},
        {{5, "TEE"}, {5, "TEE"}, {5, "CAP"}});
}

TEST_F(DesignBomTest, MainsWithoutLinkedTables) {
  build_mains();
  load_sizes(settings);
  EXPECT_TRUE(same_lines(run(), {kHead7, "MPIPE,,6,,Mains,100.00,Feet", "MPIPE,,4,,Mains,110.00,Feet",
                                 "MPIPE,,4,,\"Serv,ices\",50.00,Feet", "MFITU,,TEE,,Mains,3.00,Each",
                                 "MVLVU,,BALL,,Mains,1.00,Each", "MTEEA,,6,,,2.00,Each", "MCONA,,6,4,,3.00,Each",
                                 "MCONA,,4,4,,1.00,Each", "MCONA,,4,TEE,,1.00,Each", "MCONA,,4,BALL,,1.00,Each",
                                 "MTRMA,,6,,,1.00,Each", "MTRMA,,4,,,1.00,Each"}));
  // Only the customers linked: seven empty attribute cells on every row.
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, {{"LINK_ID"}}, {}, nv::data::kAttLinkedUK));
  const auto lines = run();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], kHead14);
  EXPECT_EQ(lines[1], "MPIPE,,6,,Mains,,,,,,,,100.00,Feet");
}

// A pipe whose size was blanked is billed under no size, and the bill says
// so, naming it; a bill of sized items says nothing.
TEST_F(DesignBomTest, ItemsOfNoSizeAreNamed) {
  build(std::vector<Node>(3), {{1, 2, 0, "4", 100}, {2, 3, 0, "", 40}});
  load_sizes(settings);
  nv::platform::recorded_messages().clear();
  EXPECT_TRUE(same_lines(run(), {kHead7, "MPIPE,,4,,Mains,100.00,Feet", "MPIPE,,,,Mains,40.00,Feet",
                                 "MCONA,,4,,,1.00,Each", "MTRMA,,4,,,1.00,Each", "MTRMA,,,,,1.00,Each"}))
      << ::testing::PrintToString(file_lines(bom_path(model)));
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Bill Of Materials Lists 1 Item Of No Size Under An Empty Size - Give Each A Size To Count It "
            "By Size:\nPipe Record 2");
  build_mains();
  load_sizes(settings);
  nv::platform::recorded_messages().clear();
  run();
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(DesignBomTest, LinkedPipesSegmentsJointsAndLeftOutPipes) {
  // A with two segments, B left out by BOM_OK, C without a record.
  build(std::vector<Node>(4), {{1, 2, 0, "4", 100, 7, 0, 0, 0, true, "A"},
                               {2, 3, 0, "4", 100, 7, 0, 0, 0, true, "B"},
                               {3, 4, 0, "2", 25, 7, 0, 0, 0, true, "C"}});
  const int16_t s = nv::dbtable::kTypeShort;
  const std::vector<AttColumn> cols =
      segment_columns({{"LINK_ID"}, {"BOM_OK", s}, {"PROD_TYPE", s, 0, "", "PRODS"}, {"CON_TYPE", s}, {"CON_SIZE"}},
                      {"SEG_IDX_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_"}, "JOINTS");
  auto row = [&](std::map<std::string, std::string> v) { return att_row(cols, std::move(v)); };
  // Segment 1: 60 ft of 6 m sticks (19.685 ft) is 3.048 pieces, 3 joints;
  // segment 3 has no package, so no joints. A's connection has no
  // fittings to go with, so no MCONU.
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttPipe, cols,
      {row({{"LINK_ID", "A"}, {"BOM_OK", "1"}, {"PROD_TYPE", "2"}, {"CON_TYPE", "1"}, {"SEG_IDX_1", "1"},
            {"LENGTH_1", "60"}, {"SURFACE_1", "1"}, {"JOINT_1", "4"}, {"PACKAGE_1", "7"}, {"SEG_IDX_3", "2"},
            {"LENGTH_3", "40"}, {"JOINT_3", "5"}}),
       row({{"LINK_ID", "B"}, {"BOM_OK", "0"}, {"SEG_IDX_1", "1"}, {"LENGTH_1", "100"}})},
      nv::data::kAttLinkedUK));
  auto& pipe = nv::data::att_state().kinds[nv::data::kAttPipe];
  for (auto [name, entries] : std::map<std::string, std::map<int16_t, std::string>>{
           {"PRODS", {{2, "PE"}}}, {"JOINTS", {{4, "Fused"}, {5, "Screwed"}}}}) {
    nv::data::Data_List l;
    l.name = name;
    for (const auto& [code, text] : entries) l.add(text, code, "");
    pipe.Data_Lists.push_back(l);
  }
  pipe.settings.List_Count = 2;
  load_sizes(settings);
  // B counts at no node, so A and C end where B would have joined them.
  EXPECT_TRUE(same_lines(run(), {kHead14, "MPIPE,,4,,Mains,PE,1,0,0,Fused,7,0,60.00,Feet",
                                 "MPIPE,,4,,Mains,PE,0,0,0,Screwed,0,0,40.00,Feet",
                                 "MPIPE,,2,,Mains,,0,0,0,,0,0,25.00,Feet", "MTRMA,,4,,,,0,0,0,,0,0,2.00,Each",
                                 "MTRMA,,2,,,,0,0,0,,0,0,2.00,Each", "MJNTA,Fused,4,,,,0,0,0,,0,0,3.00,Each"}));
  // A segment of no joints bills none: no row of quantity 0.
}

TEST_F(DesignBomTest, ThreeLinkNodeKinds) {
  struct Case {
    std::vector<const char*> sizes;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{"4", "4", "4"}, {"MTEEA,,4,,,1.00,Each"}},
      {{"4", "6", "4"}, {"MTEEA,,4,,,1.00,Each", "MCONA,,6,4,,1.00,Each"}},
      {{"6", "6", "4"}, {"MTEEA,,6,,,1.00,Each", "MCONA,,6,4,,1.00,Each"}},
      {{"2", "6", "4"}, {"MTEEA,,6,,,1.00,Each", "MCONA,,6,2,,1.00,Each", "MCONA,,6,4,,1.00,Each"}},
      {{"4", "4", "4", "4", "4", "4"}, {"MTEEA,,4,,,4.00,Each"}},
  };
  for (const Case& c : cases) {
    std::vector<Link> links;
    for (size_t i = 0; i < c.sizes.size(); ++i) links.push_back({1, int(i + 2), 0, c.sizes[i], 1});
    build(std::vector<Node>(c.sizes.size() + 1), links);
    load_sizes(settings);
    const auto lines = run();
    std::vector<std::string> fittings;
    for (const std::string& l : lines)
      if (l.rfind("MTEEA", 0) == 0 || l.rfind("MCONA", 0) == 0) fittings.push_back(l);
    EXPECT_EQ(fittings, c.rows) << c.sizes.size() << c.sizes[0] << c.sizes[1] << c.sizes[2];
  }
}

TEST_F(DesignBomTest, TheDesignMethodOpensItThroughTheViewerAndRefusesALockedFile) {
  build_mains();
  std::vector<std::string> log;
  auto& seams = nv::analysis::design::design_seams();
  seams.ViewBOM = [&] {
    log.push_back("view " + std::to_string(nv::analysis::design::design_state().BOM_Viewer_Kind));
  };
  seams.Create_UK_BOM(model);
  ASSERT_EQ(log, std::vector<std::string>{"view 1.000000"});
  const auto lines = file_lines(bom_path(model));
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i][0], 'M') << lines[i];
  EXPECT_EQ(read_all(bom_path(model)).substr(0, std::string(kHead7).size() + 2), std::string(kHead7) + "\r\n");
  std::filesystem::permissions(bom_path(model), std::filesystem::perms::owner_read);
  seams.Create_UK_BOM(model);
  std::filesystem::permissions(bom_path(model), std::filesystem::perms::owner_all);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The Output File, " + model +
                                                      ".bom.csv, Is Open Or Set As Read Only - Cannot Continue..."});
}

// Customers on link 1: symbol, tap, the vertices of a drawn line (kinds:
// 0 a plain vertex, 3 a segment marker) and the link id.
struct Service {
  double x, y, tx, ty;
  std::vector<std::tuple<double, double, int16_t>> vertices;
  const char* id;
  double load = 0;
  int branch_type = 0, trunk = 0, main = 1;
};
void add_services(const std::vector<Service>& services) {
  ReallocCdt(int32_t(services.size()));
  ReallocCXY(int32_t(services.size()));
  for (const Service& s : services) {
    const int32_t c = GetNextCdtCnt();
    InitCXY(c);
    SetCdtVal(c, 401, "", GetNextCid());
    const std::pair<int32_t, double> values[] = {{406, s.x},     {407, s.y},           {416, s.tx},
                                                 {417, s.ty},    {433, s.main},        {404, s.load},
                                                 {444, 1},       {421, 1},             {426, 1},
                                                 {419, s.branch_type}, {420, s.trunk}};
    for (const auto& [code, v] : values) SetCdtVal(c, code, "", v);
    SetCdtVal(c, 422, s.id, 0);
    if (s.vertices.empty()) {
      SetCdtVal(c, 418, "", 0);
      UpdateCXY(c, 0, 0, 0, 0);
      continue;
    }
    char t[8] = {};
    const int32_t before = int32_t(GetVtxVal(0, 807)), first = before + 1;
    ReallocVtx(before + int32_t(s.vertices.size()));
    for (size_t i = 0; i < s.vertices.size(); ++i) {
      const int32_t v = first + int32_t(i);
      SetVtxVal(v, 801, GetCdtVal(c, t, 401));
      SetVtxVal(v, 802, std::get<2>(s.vertices[i]));
      SetVtxVal(v, 803, std::get<0>(s.vertices[i]));
      SetVtxVal(v, 804, std::get<1>(s.vertices[i]));
    }
    SetVtxVal(0, 807, before + double(s.vertices.size()));
    SetCdtVal(c, 418, "", 4);
    UpdateCXY(c, first, first + int32_t(s.vertices.size()) - 1, 0, 0);
  }
}

std::vector<std::string> service_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l[0] == 'S') out.push_back(l);
  return out;
}

TEST_F(DesignBomTest, ServicesWithoutLinkedCustomersCountByLoad) {
  // Feet coordinates in a metres model: a straight 100 ft line is 30.48 m.
  model_values().Unit_Names[2] = "M";
  model_values().Coord_Units = "Feet";
  model_values().Coord_Unit_Factor = 1;
  build({{}, {}}, {{1, 2, 0, "4", 10}});
  add_services({{0, 0, 100, 0, {}, "C1", 45.5},
                {0, 0, 0, 60, {{0, 30, 0}, {40, 30, 0}}, "C2", 45.6},  // 30 + 40 + 50 = 120 ft
                {0, 0, 100, 0, {}, "C3", 45.5},
                {0, 0, 100, 0, {}, "C4", 45.5, 0, 0, 0}});
  SetCdtVal(3, 418, "", 2);  // a kind of line that has no length here
  const auto lines = run();
  EXPECT_EQ(lines[1], "MPIPE,,4,,Mains,3.05,M");
  EXPECT_EQ(service_lines(lines), (std::vector<std::string>{"SCUST,,46,,Mains,3.00,Each", "STAPA,,46,4,Mains,3.00,Each",
                                                           "SPIPE,,46,,Mains,67.06,M"}));
}

TEST_F(DesignBomTest, LinkedServicesBySegmentWithTrunkAndBranch) {
  // Two pipes: 1 reported, 2 not (its customer adds nothing).
  build({{}, {}, {}}, {{1, 2, 0, "4", 10}, {2, 3, 0, "4", 10, 7, 0, 0, 0, false}});
  // 1 a trunk of three segments (two markers) whose branch tap ends
  // position 2; 2 its branch; 3 left out by BOM_OK; 4 a branch of an
  // unknown trunk; 5 on the unreported main.
  add_services({{0, 0, 0, 30, {{0, 20, 3}, {0, 10, 3}}, "T", 0, 1},
                {5, 5, 5, 0, {}, "B", 0, 2, 1},
                {0, 0, 9, 9, {}, "OFF"},
                {5, 5, 5, 9, {}, "B2", 0, 2, 77},
                {0, 0, 1, 1, {}, "X", 0, 0, 0, 2}});
  output_seams().Branch_Tap_Segment = [](int32_t c) -> int16_t { return c == 1 ? 2 : 0; };
  output_seams().Governor_Segment = [](int32_t c) -> int16_t { return c == 2 ? 1 : 0; };
  const int16_t sh = nv::dbtable::kTypeShort;
  std::vector<AttColumn> cols = {{"LINK_ID"},   {"BOM_OK", sh},   {"PROD_TYPE", sh}, {"CONNECT", sh, 0, "", "TAPS"},
                                 {"TERM", sh},  {"GOVERNOR", sh}, {"METER", sh},     {"HOUSING", sh},
                                 {"COMP_SEG_1", sh}, {"COMP_D1_1"}, {"COMP_D1_2"}, {"COMP_SEG_2", sh}, {"COMP_D2_1"},
                                 {"COMP_D2_2"}};
  for (int k = 1; k <= 10; ++k)
    for (const char* f : {"SEG_IDX_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_",
                          "FTG_CNT_", "FTG_SEG_", "FITTING_"})
      cols.push_back({f + std::to_string(k), sh});
  for (int k = 1; k <= 10; ++k) {
    cols.push_back({"SIZE_" + std::to_string(k)});
    cols.push_back({"LENGTH_" + std::to_string(k), nv::dbtable::kTypeDouble});
  }
  auto row = [&](std::map<std::string, std::string> v) { return att_row(cols, std::move(v)); };
  // The trunk's slots out of line order: slot 1 is position 2.
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttCust, cols,
      {row({{"LINK_ID", "T"},       {"BOM_OK", "1"},       {"SEG_IDX_1", "2"},     {"SIZE_1", "32"},
            {"LENGTH_1", "10"},     {"SEG_IDX_2", "1"},    {"SIZE_2", "63"},       {"LENGTH_2", "10"},
            {"SEG_IDX_3", "3"},     {"SIZE_3", "25"},      {"LENGTH_3", "10"},     {"PACKAGE_3", "5"},
            {"FTG_SEG_1", "2"},     {"FITTING_1", "3"},    {"FTG_SEG_2", "9"},     {"FITTING_2", "4"},
            {"CONNECT", "1"},       {"TERM", "2"},         {"GOVERNOR", "5"},      {"METER", "1"},
            {"HOUSING", "1"},       {"COMP_SEG_1", "1"},   {"COMP_D1_1", "63"},    {"COMP_D1_2", "32"},
            {"COMP_SEG_2", "2"},    {"COMP_D2_1", "63"},   {"COMP_D2_2", "32"}}),
       row({{"LINK_ID", "B"}, {"BOM_OK", "1"}, {"SEG_IDX_1", "1"}, {"SIZE_1", "20"}, {"LENGTH_1", "4"}, {"GOVERNOR", "5"},
            {"CONNECT", "1"}}),
       row({{"LINK_ID", "OFF"}, {"BOM_OK", "0"}, {"SEG_IDX_1", "1"}, {"SIZE_1", "20"}, {"LENGTH_1", "4"}}),
       row({{"LINK_ID", "B2"}, {"BOM_OK", "1"}, {"SEG_IDX_1", "1"}, {"SIZE_1", "20"}, {"LENGTH_1", "4"}}),
       row({{"LINK_ID", "X"}, {"BOM_OK", "1"}, {"SEG_IDX_1", "1"}, {"SIZE_1", "20"}, {"LENGTH_1", "4"}})},
      nv::data::kAttLinkedUK));
  nv::data::Data_List taps;
  taps.name = "TAPS";
  taps.add("Tee,Tap", 1, "");
  auto& cust = nv::data::att_state().kinds[nv::data::kAttCust];
  cust.Data_Lists.push_back(taps);
  cust.settings.List_Count = 1;
  load_sizes(settings);
  // Segment codes have no lists here, so they show as numbers; 10 ft of
  // 2 m sticks (6.56 ft) is 1.524 pieces, to the nearest two joints; a
  // segment of no package has none and bills no joint row.
  // Slots in line order; a fitting on a position the line lacks is not
  // counted; the branch's connection takes its trunk's tee size from the
  // trunk's own record, an unknown trunk gives none; the trunk's governor
  // marker is gone, so only the branch's governor counts.
  const std::string z = "0,0,0,0,0,0,0";
  EXPECT_TRUE(same_lines(
      service_lines(run()),
      {"SPIPE,,63,,Mains," + z + ",10.00,Feet",
       "SPIPE,,32,,Mains," + z + ",10.00,Feet", "SFITU,3,32,,," + z + ",1.00,Each",
       "STEEA,Trunk,32,,," + z + ",1.00,Each",
       "SPIPE,,25,,Mains,0,0,0,0,0,5,0,10.00,Feet", "SJNTA,0,25,,," + z + ",2.00,Each",
       "SCONA,Branch,32,25,," + z + ",1.00,Each", "STAPU,\"Tee,Tap\",63,4,Mains," + z + ",1.00,Each",
       "STERM,2,25,,Mains," + z + ",1.00,Each", "SMETR,1,,,Mains," + z + ",1.00,Each",
       "SHSNG,1,,,," + z + ",1.00,Each", "SCONA,Composite,63,32,," + z + ",2.00,Each",
       "SPIPE,,20,,Mains," + z + ",8.00,Feet",
       "SCONA,Branch,32,20,," + z + ",1.00,Each", "STAPU,\"Tee,Tap\",20,4,Mains," + z + ",1.00,Each",
       "SGOV,5,,,Mains," + z + ",1.00,Each", "SCONA,Branch,,20,," + z + ",1.00,Each"}));
}

TEST_F(DesignBomTest, UsVocabularyLinkedOnlyByItsOwnTables) {
  // A UK pipe table does not link the US bill: whole pipes, seven columns.
  build({{}, {}, {}}, {{1, 2, 0, "4", 10, 7, 0, 0, 0, true, "A"}, {2, 3, 0, "4", 5}});
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe, {{"LINK_ID"}, {"SEG_IDX_1"}, {"LENGTH_1"}},
                                               {{"A", "1", "3"}}, nv::data::kAttLinkedUK));
  add_services({{0, 0, 100, 0, {}, "C1", 45.5}, {0, 0, 100, 0, {}, "C2", 45.5}, {0, 0, 50, 0, {}, "C3", 45.6}});
  std::vector<std::string> log;
  auto& seams = nv::analysis::design::design_seams();
  seams.ViewBOM = [&] {
    log.push_back("view " + std::to_string(nv::analysis::design::design_state().BOM_Viewer_Kind));
  };
  seams.Create_US_BOM(model);
  EXPECT_EQ(log, std::vector<std::string>{"view 2.000000"});
  EXPECT_TRUE(same_lines(file_lines(bom_path(model)),
                         {kHead7, "M_PIPE,Main Pipe,4,,Mains,15.00,Feet", "M_CON_A,Main Connection,4,4,,1.00,Each",
                          "M_TRM_A,Main Termination,4,,,2.00,Each", "S_CUST,,45.5,,Mains,2.00,Each",
                          "S_TAPA,45.5,,4,Mains,2.00,Each", "S_PIPE,Service Pipe,45.5,,Mains,200.00,Feet",
                          "S_CUST,,45.6,,Mains,1.00,Each", "S_TAPA,45.6,,4,Mains,1.00,Each",
                          "S_PIPE,Service Pipe,45.6,,Mains,50.00,Feet"}));
}

TEST_F(DesignBomTest, UsLinkedServicesTextTapsAndRegulators) {
  build({{}, {}}, {{1, 2, 0, "4", 10}});
  add_services({{0, 0, 0, 10, {}, "C1"}, {0, 0, 0, 10, {}, "C2"}});
  const int16_t sh = nv::dbtable::kTypeShort;
  const std::vector<AttColumn> cols = segment_columns(
      {{"LINK_ID"}, {"BOM_OK", sh}, {"CONNECT"}, {"TERM"}, {"REG", sh}, {"METER", sh, 0, "", "METERS"}, {"SIZE_1"}},
      {"SEG_IDX_", "CONST_", "INSTALL_", "JOINT_", "PACKAGE_"});
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttCust, cols,
      {att_row(cols, {{"LINK_ID", "C1"}, {"BOM_OK", "1"}, {"CONNECT", "Saddle, 2in "}, {"REG", "2"}, {"METER", "1"},
                      {"SEG_IDX_1", "1"}, {"SIZE_1", "1"}, {"LENGTH_1", "45"}, {"PACKAGE_1", "4"}, {"CONST_1", "3"}}),
       att_row(cols, {{"LINK_ID", "C2"}, {"BOM_OK", "1"}, {"REG", "2"}, {"PACKAGE_1", "0"}})},
      nv::data::kAttLinkedUS));
  nv::data::Data_List meters;
  meters.name = "METERS";
  meters.add("Diaphragm", 1, "");
  auto& cust = nv::data::att_state().kinds[nv::data::kAttCust];
  cust.Data_Lists.push_back(meters);
  cust.settings.List_Count = 1;
  ASSERT_EQ(Create_US_BOM(model), 0);
  const auto lines = file_lines(bom_path(model));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "ITEM_CODE,ITEM_TYPE,SIZE/TYPE_1,SIZE/TYPE_2,FACILITY,PRODUCT,CONSTRUCTION,ROW,INSTALLATION,JOINT,PACKAGE,"
            "RESTORATION,QUANTITY,UOM");
  // 45 ft of 20 ft sticks: 2 joints; C2 has no segment and no tap.
  const std::string z = "0,0,0,0,0,0,0";
  EXPECT_TRUE(same_lines(service_lines(lines),
                         {"S_PIPE,Service Pipe,1,,Mains,0,3,0,0,0,4,0,45.00,Feet", "S_JNTA,0,1,,," + z + ",2.00,Each",
                          "S_TAPU,\"Saddle, 2in\",1,4,Mains," + z + ",1.00,Each",
                          "S_REGU,Service Regulator,2,,Mains," + z + ",2.00,Each",
                          "S_METR,Service Meter,Diaphragm,,Mains," + z + ",1.00,Each"}));
}

TEST(DesignBomNumbers, PackagesAndJoints) {
  const double metres[] = {0, 50, 100, 150, 200, 2, 3, 6, 12};
  for (int16_t p = 0; p <= 8; ++p) EXPECT_EQ(UK_Package_Length(p), metres[p]) << p;
  EXPECT_EQ(UK_Package_Length(99), 0);
  // The quotient to three decimals, its whole part: 59.9996 / 20 = 2.99998
  // rounds to 3.000.
  const std::tuple<double, double, double> cases[] = {
      {60, 20, 3}, {59.9996, 20, 3}, {59.9, 20, 2}, {10, 0, 0}, {0, 20, 0}, {-5, 20, 0}};
  for (const auto& [length, piece, joints] : cases) EXPECT_EQ(joint_count(length, piece), joints) << length;
  // A service segment's joints: the nearest whole number, halves to even.
  // 160 ft of 50 m pieces is 48.768 / 50 = 0.975 pieces, one joint.
  const std::tuple<double, double, double> services[] = {{160 * 0.3048, 50, 1}, {25, 50, 0},  {75, 50, 2},
                                                         {125, 50, 2},          {60, 20, 3},  {10, 0, 0},
                                                         {-5, 20, 0}};
  for (const auto& [length, piece, joints] : services)
    EXPECT_EQ(service_joint_count(length, piece), joints) << length;
}

}  // namespace
}  // namespace nv::output::test
