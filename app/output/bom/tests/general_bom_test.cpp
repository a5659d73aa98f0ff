// The general bill of materials on small hand-built models: every file
// compared line by line with text written here.
#include "output/bom/general_bom.h"

#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include "base/shell_globals.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/past_range_cases.h"
#include "output/bom/bom_frame.h"
#include "output/bom/design_bom.h"
#include "output/bom/tests/bom_test_support.h"
#include "output/output_seams.h"
#include "output/reports/tests/report_test_support.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::output::test {
namespace {

using nv::shell::model_values;
using nv::shell::test::WindowTest;

class GeneralBomTest : public WindowTest {
 protected:
  std::string model;
  std::vector<std::string> shown;
  void SetUp() override {
    WindowTest::SetUp();
    model = models + "town";
    nv::shell::settings_globals().Current_Model = model;
    auto& mv = model_values();
    mv.Unit_Names[2] = "Feet";
    mv.Decimals_Table[2] = 3;
    for (int i = 38; i <= 50; ++i) mv.Report_Options[size_t(i)] = "0";
    output_seams().Show_BOM_Table = [this](const std::string& p) { shown.push_back(p); };
    nv::data::reset_att_state();
  }
  void TearDown() override {
    FreeModel();
    nv::data::reset_att_state();
    reset_output_seams();
    WindowTest::TearDown();
  }
  void on(std::initializer_list<int> items) {
    for (int i : items) model_values().Report_Options[size_t(i)] = "1";
  }
  std::vector<std::string> run() {
    EXPECT_EQ(Create_BOM(model), 0);
    return file_lines(bom_path(model));
  }
  std::string bytes() { return read_all(bom_path(model)); }
};

constexpr const char* kHead = "ITEM_CODE,ITEM_TYPE,SIZE/TYPE_1,SIZE/TYPE_2,FACILITY,QUANTITY,UOM";

TEST_F(GeneralBomTest, PipesMergeByRowKeyWithPartNumbersAndRecords) {
  // Links 3 and 7 are the two 4-inch mains; 5 is not reported, 6 deleted.
  build({{}, {}, {}},
        {{1, 2, 0, "6", 1},
         {1, 2, 0, "4", 2, 9},
         {1, 2, 0, "4  ", 5},
         {1, 2, 3, "4", 1},
         {1, 2, 0, "4", 100, 7, 0, 0, 0, false},
         {1, 2, 0, "4", 100},
         {2, 3, 0, "4", 7.5}});
  SetPdtVal(6, 32, "", -1);
  load_sizes(settings);
  on({kBomPipes, kBomPartNumber, kBomRecords});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",PART NUMBER,RECORDS",
                                 "PIPE,Pipe,4,,Mains,12.500,Feet,PN:,3 7",
                                 "PIPE,Pipe,4,,\"Serv,ices\",2.000,Feet,PN:,2",
                                 "PIPE,Pipe,6,,Mains,1.000,Feet,PN:,1"}));
  // Combined facilities: one row, no facility, and no decimals.
  model_values().Decimals_Table[2] = 0;
  on({kBomCombineFacility});
  model_values().Report_Options[kBomPartNumber] = "0";
  model_values().Report_Options[kBomRecords] = "0";
  EXPECT_TRUE(same_lines(run(), {kHead, "PIPE,Pipe,4,,,15,Feet", "PIPE,Pipe,6,,,1,Feet"}));
}

TEST_F(GeneralBomTest, RecordListsStopOnceAtAHundredCharacters) {
  std::string list = "1";
  for (int i = 2; list.size() < 100; ++i) list = Append_Record_Number(i, list, false);
  ASSERT_GE(list.size(), 100u);
  EXPECT_EQ(Append_Record_Number(999, list, false), list + "...");
  EXPECT_EQ(Append_Record_Number(5, list + "...", false), list + "...");
  EXPECT_EQ(Append_Record_Number(42, "", true), "42");
}

TEST_F(GeneralBomTest, GroupAssembliesWithAndWithoutComponents) {
  // Groups 11 and 12 of type 0, each of two pipes; link 5 is in no group.
  build({{}, {}},
        {{1, 2, 0, "4", 1, 7, 11}, {1, 2, 0, "4", 2, 7, 11}, {1, 2, 0, "4", 3, 7, 12}, {1, 2, 0, "2", 4, 7, 12},
         {1, 2, 0, "4", 10}});
  load_sizes(settings);
  on({kBomPipes, kBomGroups, kBomRecords});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS", "GRP_11,Group Assembly,Unspecified,,Mains,2.000,Each,1 3",
                                 "PIPE,Pipe,2,,Mains,4.000,Feet,4", "PIPE,Pipe,4,,Mains,12.000,Feet,2 5"}));
  // With components: the first group's other links are listed, the second
  // group's of the same row are dropped; the facility is the group type.
  on({kBomGroupComponents});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS", "GRP_11,Group Assembly,Unspecified,,Mains,2.000,Each,1 3",
                                 "GRP_11_COMP,Pipe,4,,,3.000,Feet,1 2", "GRP_12_COMP,Pipe,2,,,4.000,Feet,4",
                                 "PIPE,Pipe,4,,Mains,10.000,Feet,5"}));
}

TEST_F(GeneralBomTest, EquipmentOrderAndAdjacentFittings) {
  // Fitting links 5, 9 and 12 in one chain 3-4-5-6, other links between.
  std::vector<Link> links(12, Link{1, 2, 0, "4", 1});
  links[4] = {3, 4, 5, "ELL", 0};
  links[8] = {4, 5, 5, "ELL", 0};
  links[11] = {5, 6, 5, "ELL", 0};
  links[1] = {1, 2, 1, "REG1", 0};
  links[2] = {1, 2, 3, "BALL", 0};
  links[0] = {1, 2, 0, "4", 1, 7, 0, 0, 2};
  build(std::vector<Node>(6), links, {{1, "TEE"}, {1, "CAP"}, {1, "TEE"}});
  on({kBomUserFittings, kBomRecords});
  // Rows of one code and type that no table sizes keep the order made.
  const std::vector<std::string> all = {std::string(kHead) + ",RECORDS", "FIT_U,Fitting,TEE,,Mains,1.000,Each,1",
                                        "FIT_U,Fitting,CAP,,Mains,1.000,Each,1",
                                        "FIT_U,Fitting,ELL,,Mains,3.000,Each,5 9 12", "REG,Regulator,REG1,,Mains,1.000,Each,2",
                                        "VLV_U,Valve,BALL,,Mains,1.000,Each,3"};
  EXPECT_TRUE(same_lines(run(), all));
  on({kBomCombineFittings});
  std::vector<std::string> once = all;
  once[3] = "FIT_U,Fitting,ELL,,Mains,1.000,Each,5";
  EXPECT_TRUE(same_lines(run(), once));
  // A ring of same-type links ends its walks.
  SetPdtVal(12, 82, "", 3);
  EXPECT_TRUE(same_lines(run(), once));
}

TEST_F(GeneralBomTest, SegmentAttributesAndConnections) {
  using nv::data::test::AttColumn;
  build({{}, {}},
        {{1, 2, 0, "4", 100, 7, 0, 0, 1, true, "A"}, {1, 2, 0, "4", 30, 7, 0, 0, 0, true, "NONE"},
         {1, 2, 0, "4", 50, 7, 0, 0, 0, true, "OFF"}},
        {{1, "TEE"}});
  const int16_t s = nv::dbtable::kTypeShort;
  const std::vector<AttColumn> cols =
      segment_columns({{"LINK_ID"}, {"BOM_OK", s}, {"PROD_TYPE", s}, {"CON_TYPE", s, 0, "", "CONS"}, {"CON_SIZE"}},
                      {"SEG_IDX_", "CONST_", "OWNER_", "INSTALL_", "JOINT_", "PACKAGE_", "RESTATE_"});
  auto row = [&](std::map<std::string, std::string> v) { return att_row(cols, std::move(v)); };
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttPipe, cols,
      {row({{"LINK_ID", "A"}, {"BOM_OK", "1"}, {"PROD_TYPE", "2"}, {"CON_TYPE", "3"}, {"CON_SIZE", "1,5 "},
            {"SEG_IDX_1", "1"}, {"LENGTH_1", "60"}, {"JOINT_1", "4"}, {"SEG_IDX_3", "2"}, {"LENGTH_3", "40"},
            {"JOINT_3", "5"}, {"LENGTH_2", "999"}}),
       row({{"LINK_ID", "OFF"}, {"BOM_OK", "0"}, {"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}})},
      nv::data::kAttLinked104));
  nv::data::Data_List cons;
  cons.name = "CONS";
  cons.add("Flange", 3, "");
  nv::data::att_state().kinds[nv::data::kAttPipe].Data_Lists.push_back(cons);
  nv::data::att_state().kinds[nv::data::kAttPipe].settings.List_Count = 1;
  on({kBomPipes, kBomUserFittings});
  // Pipe A's two segments by their own codes, the pipe without a record as
  // one plain segment; no property table, so rows of one code keep the
  // exchange order.
  EXPECT_TRUE(same_lines(run(), {kHead, "CON_U,Flange,\"1,5\",,Mains,1.000,Each", "FIT_U,Fitting,TEE,,Mains,1.000,Each",
                                 "PIPE,Pipe,4,,Mains,30.000,Feet", "PIPE,Pipe,4,,Mains,60.000,Feet",
                                 "PIPE,Pipe,4,,Mains,40.000,Feet"}));
  const std::vector<General_BOM_Row>& rows = last_bom_rows();
  ASSERT_EQ(rows.size(), 5u);
  const int16_t none[7] = {}, first[7] = {2, 0, 0, 0, 4, 0, 0}, third[7] = {2, 0, 0, 0, 5, 0, 0};
  EXPECT_TRUE(std::equal(none, none + 7, rows[2].codes));
  EXPECT_TRUE(std::equal(first, first + 7, rows[3].codes));
  EXPECT_TRUE(std::equal(third, third + 7, rows[4].codes));
}

TEST_F(GeneralBomTest, ARefusedOrUnwritableFileKeepsTheOldOne) {
  build({{}, {}}, {{1, 2, 0, "4", 10}});
  on({kBomPipes});
  const std::string path = model + ".bom.csv";
  const std::string refusal =
      "The Output File, " + path + ", Is Open Or Set As Read Only - Cannot Continue...";
  std::ofstream(path) << "old\r\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(Create_BOM(model), -1);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(take_messages(), std::vector<std::string>{refusal});
  EXPECT_EQ(read_all(path), "old\r\n");
  // An advisory lock held by another program.
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(Create_BOM(model), -1);
  ::close(fd);
  EXPECT_EQ(take_messages(), std::vector<std::string>{refusal});
  EXPECT_EQ(read_all(path), "old\r\n");
  EXPECT_TRUE(shown.empty());
  // A folder that cannot take the temporary file: reported, not shown.
  const std::string gone = models + "gone/town";
  EXPECT_EQ(Create_BOM(gone), -1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The Output File, " + gone +
                                                      ".bom.csv, Could Not Be Written - Cannot Continue..."});
  EXPECT_FALSE(std::filesystem::exists(gone + ".bom.csv"));
  EXPECT_TRUE(shown.empty());
}

// A value the store's table refuses, as a model's files may hold it: a
// length that is no number was counted as 0 of its size. Each refuses the bill, general or design, naming
// the record as the open does; no file is written or shown.
TEST_F(GeneralBomTest, ARecordPastItsRangeIsNamedAndNoBillIsWritten) {
  on({kBomPipes});
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    build({{}, {}}, {{1, 2, 0, "4", 10}, {1, 2, 0, "4", 5}});
    c.set();
    for (auto create : {Create_BOM, Create_UK_BOM, Create_US_BOM}) {
      EXPECT_EQ(create(model), -1);
      const std::vector<std::string> said = take_messages();
      ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
      EXPECT_EQ(said[0].rfind("1 Record Holds A Value Past Its Field's Range - No Bill Of Materials Was Written:\n", 0),
                0u)
          << said[0];
      EXPECT_NE(said[0].find(c.named), std::string::npos) << said[0];
      EXPECT_FALSE(std::filesystem::exists(bom_path(model)));
    }
    EXPECT_TRUE(shown.empty());
  }
}

struct StarCase {
  std::vector<const char*> sizes;
  std::vector<std::string> rows;
};

TEST_F(GeneralBomTest, NodeKindsTeesAndConnections) {
  const StarCase cases[] = {
      {{"6", "6", "4"}, {"CON_A,Connection,6,4,Mains,1.000,Each", "TEE_A,Tee Connection,6,,Mains,1.000,Each"}},
      {{"6", "4", "4"}, {"CON_A,Connection,6,4,Mains,1.000,Each", "TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
      {{"6", "4", "2"},
       {"CON_A,Connection,6,2,Mains,1.000,Each", "CON_A,Connection,6,4,Mains,1.000,Each",
        "TEE_A,Tee Connection,6,,Mains,1.000,Each"}},
      {{"4", "4", "4"}, {"TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
      {{"4", "4", "4", "2"}, {"CON_A,Connection,4,2,Mains,1.000,Each", "TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
      {{"6", "6", "4", "4"}, {"CON_A,Connection,6,4,Mains,1.000,Each", "TEE_A,Tee Connection,6,,Mains,1.000,Each"}},
      {{"4", "4", "4", "4", "4"}, {"TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
      {{"6", "4", "4", "2", "2", "2"}, {"CON_A,Connection,6,4,Mains,1.000,Each", "TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
      {{"6", "4", "2", "2", "2"},
       {"CON_A,Connection,6,2,Mains,3.000,Each", "CON_A,Connection,6,4,Mains,1.000,Each",
        "TEE_A,Tee Connection,6,,Mains,1.000,Each"}},
      {{"4", "4", "4", "4", "4", "4"}, {"TEE_A,Tee Connection,4,,Mains,1.000,Each"}},
  };
  for (const StarCase& c : cases) {
    // Node 1 the centre, each pipe to its own far node; the far nodes
    // are dead ends but terminations are off.
    std::vector<Link> links;
    for (size_t i = 0; i < c.sizes.size(); ++i) links.push_back({1, int(i + 2), 0, c.sizes[i], 10});
    build(std::vector<Node>(c.sizes.size() + 1), links);
    load_sizes(settings);
    model_values().Report_Options[kBomTees] = "1";
    model_values().Report_Options[kBomPipeConnections] = "1";
    std::vector<std::string> want = {kHead};
    want.insert(want.end(), c.rows.begin(), c.rows.end());
    // Links of two-link far nodes: none (each far node has one link).
    EXPECT_TRUE(same_lines(run(), want)) << c.sizes.size() << " " << c.sizes[0] << c.sizes[1] << c.sizes[2];
  }
}

TEST_F(GeneralBomTest, TwoLinkNodesDeadEndsAndVariedFacilities) {
  // 1 -6- 2 -4- 3 ; node 3 a dead end with a load, node 1 without; a valve
  // and two pipes meet at 4; two Y nodes of mixed facilities at 5 and 6.
  build({{}, {}, {}, {12}, {}, {}, {}, {}, {}, {}},
        {{1, 2, 0, "6", 1},
         {2, 3, 0, "4", 1},
         {4, 7, 3, "BALL", 1},
         {4, 8, 0, "4", 1},
         {4, 9, 0, "2", 1},
         {5, 10, 0, "4", 1, 9},
         {5, 10, 0, "4", 1},
         {5, 10, 0, "4", 1}});
  SetNdtVal(3, 305, "", 12);
  load_sizes(settings);
  on({kBomTees, kBomPipeConnections, kBomRecords});
  // A size the table does not list orders first.
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS",
                                 "CON_A,Connection,BALL,2,Mains,1.000,Each,4",
                                 "CON_A,Connection,BALL,4,Mains,1.000,Each,4",
                                 "CON_A,Connection,6,4,Mains,1.000,Each,2",
                                 "TEE_A,Tee Connection,4,,Varies,2.000,Each,5 10"}));
  // Terminations by the sign of the base load; not at the valve's end.
  model_values().Report_Options[kBomTees] = "0";
  model_values().Report_Options[kBomPipeConnections] = "0";
  on({kBomTermPositive});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS", "TRM_A,Termination,4,,Mains,1.000,Each,3"}));
  model_values().Report_Options[kBomTermPositive] = "0";
  on({kBomTermNegative});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS", "TRM_A,Termination,2,,Mains,1.000,Each,9",
                                 "TRM_A,Termination,4,,Mains,1.000,Each,8",
                                 "TRM_A,Termination,6,,Mains,1.000,Each,1"}));
}

TEST_F(GeneralBomTest, JointsByWholePiecesOfEachSegment) {
  using nv::data::test::AttColumn;
  // A 100 ft pipe kept in yards, a pipe without a record and one left out.
  build({{}, {}}, {{1, 2, 0, "4", 100, 7, 0, 0, 0, true, "A"}, {1, 2, 0, "4", 30, 7, 0, 0, 0, true, "NONE"},
                   {1, 2, 0, "4", 50, 7, 0, 0, 0, true, "OFF"}});
  SetPdtVal(1, 94, "", 3);
  const int16_t s = nv::dbtable::kTypeShort;
  const std::vector<AttColumn> cols =
      segment_columns({{"LINK_ID"}, {"BOM_OK", s}}, {"SEG_IDX_", "JOINT_", "PACKAGE_"}, "JOINTS");
  auto row = [&](std::map<std::string, std::string> v) { return att_row(cols, std::move(v)); };
  // Segment 1: 20 yd = 60 ft in 20 ft sticks, 3 joints; segment 3:
  // 13.9 yd = 41.7 ft in 40 ft sticks, 1 joint; segment 4: no package, no
  // joints (its row exists already); segment 2 is no segment.
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttPipe, cols,
      {row({{"LINK_ID", "A"}, {"BOM_OK", "1"}, {"SEG_IDX_1", "1"}, {"LENGTH_1", "20"}, {"JOINT_1", "4"},
            {"PACKAGE_1", "4"}, {"LENGTH_2", "500"}, {"PACKAGE_2", "4"}, {"JOINT_2", "4"}, {"SEG_IDX_3", "2"},
            {"LENGTH_3", "13.9"}, {"JOINT_3", "5"}, {"PACKAGE_3", "5"}, {"SEG_IDX_4", "3"}, {"LENGTH_4", "70"},
            {"JOINT_4", "4"}, {"PACKAGE_4", "0"}}),
       row({{"LINK_ID", "OFF"}, {"BOM_OK", "0"}, {"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"PACKAGE_1", "4"}})},
      nv::data::kAttLinked104));
  nv::data::Data_List joints;
  joints.name = "JOINTS";
  joints.add("Fused", 4, "");
  joints.add("Screw,ed", 5, "");
  auto& pipe = nv::data::att_state().kinds[nv::data::kAttPipe];
  pipe.Data_Lists.push_back(joints);
  pipe.settings.List_Count = 1;
  load_sizes(settings);
  on({kBomTermPositive, kBomRecords});
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",RECORDS", "JNT_A,Fused,4,,,3.000,Each,1 1",
                                 "JNT_A,\"Screw,ed\",4,,,1.000,Each,1"}));
}

TEST_F(GeneralBomTest, BadInputStillWritesAFile) {
  using nv::data::test::AttColumn;
  // No links at all, every option on.
  build({{}}, {});
  for (int i = 38; i <= 50; ++i) model_values().Report_Options[size_t(i)] = "1";
  EXPECT_TRUE(same_lines(run(), {std::string(kHead) + ",PART NUMBER,RECORDS"}));
  // Seven pipes at a node, text where numbers belong, no JOINT_1 or
  // CON_TYPE definition: the joint type is the code in decimal.
  build(std::vector<Node>(8), std::vector<Link>(7, Link{1, 2, 0, "4", 10, 7, 0, 0, 0, true, "A"}));
  for (int p = 1; p <= 7; ++p) SetPdtVal(p, 82, "", p + 1);
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttPipe,
      {{"LINK_ID"}, {"SEG_IDX_1"}, {"LENGTH_1"}, {"PACKAGE_1"}, {"JOINT_1"}, {"BOM_OK"}, {"SEG_IDX_2"}},
      {{"A", "1", "forty", "4", "x", "", "1e400"}}, nv::data::kAttLinked104));
  nv::data::att_state().kinds[nv::data::kAttPipe].Field_Defs.resize(1);
  nv::data::att_state().kinds[nv::data::kAttPipe].settings.Field_Count = 0;
  const auto lines = run();
  ASSERT_FALSE(lines.empty());
  int tees = 0;
  for (const General_BOM_Row& r : last_bom_rows())
    if (r.code == "TEE_A") tees += int(r.quantity);
    else if (r.code == "JNT_A") {
      EXPECT_EQ(r.type, "0");
    }
  EXPECT_EQ(tees, 1);
}

TEST(BomFrame, CellsAndPackages) {
  EXPECT_EQ(bom_cell("4 PE"), "4 PE");
  EXPECT_EQ(bom_cell("1,5"), "\"1,5\"");
  EXPECT_EQ(bom_cell("6\" PE"), "\"6\"\" PE\"");
  const std::pair<int16_t, double> packages[] = {{0, 0}, {1, 250}, {2, 500}, {3, 1000}, {4, 20}, {5, 40}, {99, 0}};
  for (const auto& [code, length] : packages) EXPECT_EQ(BOM_Package_Length(code), length) << code;
}


// Every kind of item switched off: said, no file written, nothing shown.
TEST_F(GeneralBomTest, NoKindOfItemChosenWritesNoBill) {
  build({{}, {}}, {{1, 2, 0, "4", 10}});
  on({kBomRecords, kBomPartNumber, kBomCombineFacility});
  EXPECT_EQ(Create_BOM(model), -1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{
                                 "No Items Are Chosen For The Bill Of Materials - No Bill Of Materials Was Written..."});
  EXPECT_FALSE(std::filesystem::exists(bom_path(model)));
  EXPECT_TRUE(shown.empty());
  // A row of nothing is not billed either: one pipe, no other row.
  on({kBomPipes});
  const std::vector<std::string> lines = run();
  for (const std::string& l : lines) EXPECT_EQ(l.find(",0.00,"), std::string::npos) << l;
}

}  // namespace
}  // namespace nv::output::test
