// Older UK customer tables (three fixed sections) converted when they open:
// the question, the fields carried and derived, the trunk's branch tap,
// and a failure at each step leaving the old table open and attached.
#include <filesystem>
#include <fstream>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_cust_conversion.h"
#include "base/model_io.h"
#include "base/work_folder.h"
#include "data/attributes/ddf_file.h"
#include "platform/dbtable/table.h"

namespace nv::analysis::design::test {
namespace {

using nv::data::test::AttColumn;

const char* const kAsk =
    "The Format Of The Customer Attribute File Associated With The Selected Model Is From A Previous Version "
    "- "
    "Convert It Now...";
const char* const kDeclined =
    "The Customer Attribute File Was Not Converted - Errors May Occur Using This Model...";

std::vector<AttColumn> old_columns() {
  return {{"LINK_ID", 10, 20}, {"SIZE_GROUP", 4}, {"CONNECT", 4},      {"L1", 7},      {"D1_1", 10, 10},
          {"L2", 7},           {"D2_1", 10, 10},  {"L3", 7},           {"D3", 10, 10}, {"ALLOW_CALC", 10, 5},
          {"ADDRESS", 10, 30}, {"NOTE", 7},       {"DP_MAX_1", 10, 10}};
}

class UKTableConversionTest : public DesignTest {
 public:
  std::string folder;
  void SetUp() override {
    DesignTest::SetUp();
    folder = nv::data::test::att_fixture_folder();
    nv::shell::settings_globals().Definitions_Folder = folder;
    // The current layout: the design records' fields, an address and a
    // note that is text now.
    std::vector<nv::data::Att_Field_Def> defs{{}};
    std::vector<AttColumn> cols = cust_columns();
    cols.push_back({"ADDRESS", 10, 30});
    cols.push_back({"NOTE", 10, 10});
    cols.push_back({"BOM_OK", 4});
    for (const AttColumn& c : cols) defs.push_back({c.name, c.type, c.width, c.name, 1, "", 1});
    ASSERT_TRUE(nv::data::write_ddf_file(folder + "ukdm_conv_c.ddf", defs, int16_t(defs.size() - 1)));
    design_state().DM_Cust_Def_File = "ukdm_conv_c";
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 3);
    // A trunk with attribute markers at its second and fifth vertices.
    service(1, 0, 60, 0, 0, 1,
            {{0, 10, 1}, {0, 20, kVtxServiceAttr}, {0, 30, 1}, {0, 40, 1}, {0, 50, kVtxServiceAttr}}, "A");
    SetCdtVal(1, 419, "", 1);
    service(2, 50, 60, 50, 0, 1, {}, "B");
    service(3, 90, 60, 90, 0, 1, {}, "C");
    nv::shell::Drop_Model_Changes();
    nv::platform::recorded_messages().clear();
  }
  // The rows in another order than the customers'.
  static std::vector<std::vector<std::string>> old_rows() {
    return {{"C", "1", "5", "4", "15", "0", "", "0", "", "", "3 Low Rd", "2", ""},
            {"A", "3", "21", "12", "25", "0", "", "5", "20", "yes", "1 High St", "7", "12.5"},
            {"B", "", "22", "1", "32", "2", "25", "3", "20", "Y", "", "", ""}};
  }
  bool attach_old(const std::vector<int32_t>& answers, std::vector<AttColumn> cols = old_columns()) {
    nv::platform::script_answers(answers);
    std::vector<std::vector<std::string>> rows = old_rows();
    for (auto& r : rows) r.resize(cols.size());
    return nv::data::test::attach_att_table(nv::data::kAttCust, cols, rows, nv::data::kAttLinkedUK);
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  static nv::data::AttKindState& cust() { return nv::data::att_state().kinds[size_t(nv::data::kAttCust)]; }
  // The old table is still the one open and attached.
  static void expect_old_table() {
    EXPECT_EQ(cust().settings.Attached, 1);
    ASSERT_TRUE(cust().Dynaset);
    EXPECT_GE(cust().Dynaset->table().field_index("L1"), 0);
    EXPECT_LT(cust().Dynaset->table().field_index("SEG_IDX_1"), 0);
    EXPECT_EQ(cust().settings.Field_Count, int16_t(old_columns().size()));
    EXPECT_EQ(field("A", "L1"), "12");
  }
};

TEST_F(UKTableConversionTest, SectionsBecomeFieldSetsAndTheRestIsCarriedByName) {
  ASSERT_TRUE(attach_old({NV_ID_YES}));
  EXPECT_EQ(messages(), std::vector<std::string>{kAsk});
  EXPECT_EQ(Cust_Layout_Version(), "9.1");
  EXPECT_GE(cust().Dynaset->table().field_index("SEG_IDX_10"), 0);
  struct Want {
    const char* link;
    std::vector<std::pair<std::string, std::string>> fields;
  } want[] = {
      // L1 12, L2 0, L3 5: the third section is the second segment.
      {"A", {{"SEG_IDX_1", "1"},   {"LENGTH_1", "12"},   {"SIZE_1", "25"},    {"SEG_IDX_2", "2"},
             {"LENGTH_2", "5"},    {"SIZE_2", "20"},     {"SEG_IDX_3", "0"},  {"SIZE_GP_1", "2"},
             {"SIZE_GP_10", "2"},  {"CONNECT", "1"},     {"ALLOW_CALC", "1"}, {"ADDRESS", "1 High St"},
             {"NOTE", "7"},        {"DP_MAX_1", "12.5"}, {"GOVERNOR", "0"},   {"BOM_OK", "1"},
             {"COMP_SEG_1", "-1"}, {"COMP_DEL_2", "-1"}, {"COMP_D1_1", ""},   {"COMP_L2_2", "0"},
             {"P1_1", "0"},        {"VEL_10", "0"},      {"FTG_SEG_1", "0"}}},
      {"B",
       {{"SEG_IDX_1", "1"},
        {"SEG_IDX_2", "2"},
        {"SEG_IDX_3", "3"},
        {"SIZE_1", "32"},
        {"SIZE_2", "25"},
        {"SIZE_3", "20"},
        {"LENGTH_3", "3"},
        {"SIZE_GP_1", "-1"},
        {"CONNECT", "2"},
        {"ALLOW_CALC", "0"}}},
      {"C",
       {{"SEG_IDX_2", "0"}, {"CONNECT", "5"}, {"ALLOW_CALC", "0"}, {"LENGTH_1", "4"}, {"SIZE_GP_3", "0"}}},
  };
  for (const Want& w : want)
    for (const auto& [name, value] : w.fields) EXPECT_EQ(field(w.link, name), value) << w.link << " " << name;
  // Only the trunk's first marker becomes its branch tap.
  EXPECT_EQ(GetVtxVal(2, 802), kVtxBranchTap);
  EXPECT_EQ(GetVtxVal(5, 802), kVtxServiceAttr);
  // Markers where B's three sections meet (1 and 3 ft along its straight
  // line), so that later edits keep its field sets; A keeps its own.
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(2, &x, &y, &tx, &ty, &first, &last);
  ASSERT_EQ(last - first, 1);
  for (int32_t v = first, k = 0; v <= last; ++v, ++k) {
    EXPECT_EQ(GetVtxVal(v, 802), kVtxServiceAttr);
    EXPECT_NEAR(GetVtxVal(v, 803), 50, 1e-9);
    EXPECT_NEAR(GetVtxVal(v, 804), k == 0 ? 1 : 3, 1e-9);
  }
  ServiceLengths lengths{};
  Calc_Service_Seg_Lengths(2, lengths);
  EXPECT_EQ(lengths[0], 3);
  EXPECT_NEAR(lengths[2], 2, 1e-4);
  GetCXY(1, &x, &y, &tx, &ty, &first, &last);
  EXPECT_EQ(last - first + 1, 5);
  // The working copy holds the new layout, the temporary table is gone,
  // and the model has a change to save.
  nv::dbtable::Table copy;
  ASSERT_TRUE(nv::dbtable::read_dbf(cust().settings.Work_File, copy));
  EXPECT_GE(copy.field_index("COMP_DEL_2"), 0);
  EXPECT_EQ(copy.live_count(), 3);
  EXPECT_FALSE(std::filesystem::exists(nv::shell::Work_Folder() + "uk_tmp_c.dbf"));
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(cust().settings.Field_Count, int16_t(cust_columns().size() + 3));
}

TEST_F(UKTableConversionTest, DeclinedOrNewerTablesStayAsTheyAre) {
  ASSERT_TRUE(attach_old({NV_ID_NO}));
  EXPECT_EQ(messages(), (std::vector<std::string>{kAsk, kDeclined}));
  expect_old_table();
  // 35 fields: no question at all.
  std::vector<AttColumn> wide = old_columns();
  for (int i = static_cast<int>(wide.size()); i < 35; ++i) wide.push_back({"X" + std::to_string(i), 4});
  ASSERT_TRUE(attach_old({}, wide));
  EXPECT_TRUE(messages().empty());
}

TEST_F(UKTableConversionTest, AFailureAtEachStepLeavesTheOldTableOpen) {
  // A plain file where a folder should be: nothing can be written below it.
  const std::string blocked = folder + "blocked";
  std::ofstream(blocked) << "x";
  struct Step {
    const char* what;
    std::function<void()> arrange;
  } steps[] = {
      {"no definition file", [&] { design_state().DM_Cust_Def_File = "missing_c"; }},
      // A folder (not empty, so it is not taken away) where the table goes.
      {"no temporary table",
       [&] { std::filesystem::create_directories(nv::shell::Work_Folder() + "uk_tmp_c.dbf/kept"); }},
      {"no working copy", [&] { cust().settings.Work_File = blocked + "/work.dbf"; }},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(attach_old({NV_ID_NO}));
    messages();
    const std::string kept_folder = nv::shell::settings_globals().Settings_Folder;
    const std::string kept_def = design_state().DM_Cust_Def_File;
    s.arrange();
    Convert_UK_Cust_Att_File("");
    EXPECT_EQ(messages(), std::vector<std::string>{kDeclined}) << s.what;
    expect_old_table();
    nv::shell::settings_globals().Settings_Folder = kept_folder;
    design_state().DM_Cust_Def_File = kept_def;
    std::filesystem::remove_all(nv::shell::Work_Folder() + "uk_tmp_c.dbf");
  }
}

}  // namespace
}  // namespace nv::analysis::design::test
