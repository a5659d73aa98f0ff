// The shipped definitions of the design methods read back through the
// attribute layer: every field of the records, their kinds and the order
// the panel pages and the pipe join rely on, and every list they name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "analysis/design/att_segments.h"
#include "analysis/design/uk_fittings.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "base/shell_globals.h"

namespace nv::analysis::design::test {
namespace {

using nv::data::Att_Field_Def;

// Slot 0 of the result is not a field, so fields run from 1 and a list with any in it has a size
// above 1. A failed read is reported here but does not stop the caller, so tests that index d[1]
// assert the size first.
std::vector<Att_Field_Def> read(const std::string& name) {
  std::vector<Att_Field_Def> defs;
  const int16_t n = nv::data::Read_DDF_File(std::string(NV_BINARY_DIR) + "/Definitions/" + name + ".ddf", defs);
  EXPECT_GT(n, 0) << name;
  return defs;
}

// Position of a field by exact name, counted from 1. Skipping slot 0 leaves 0 free to mean "not
// found"; a caller that indexes with the result unchecked would read slot 0.
int at(const std::vector<Att_Field_Def>& d, const std::string& name) {
  for (size_t i = 1; i < d.size(); ++i)
    if (d[i].Field_Name == name) return int(i);
  return 0;
}

bool numeric(int16_t t) { return t == 3 || t == 4 || t == 6 || t == 7 || t == 19 || t == 20 || t == 21; }

// Names go set by set: stems A and B with 2 sets give A_1, B_1, A_2, B_2.
std::vector<std::string> fields_of_sets(const std::vector<std::string>& stems, int sets) {
  std::vector<std::string> out;
  for (int n = 1; n <= sets; ++n)
    for (const auto& s : stems) out.push_back(s + "_" + std::to_string(n));
  return out;
}

TEST(DesignDefinitions, CustomerRecordsHoldEveryFieldInOrder) {
  for (const char* name : {"ukdm_def_c", "wyl_def_c", "usdm_def_c"}) {
    const bool us = std::string(name) == "usdm_def_c";
    const auto d = read(name);
    ASSERT_GT(d.size(), 1u);
    EXPECT_EQ(d[1].Field_Name, "LINK_ID") << name;
    std::vector<std::string> want = {"ADDRESS", "ADD_NUMBER", "ALIAS", "BOM_OK", "SERV_TYPE", "PROD_TYPE",
                                     "ALLOW_CALC", "CONNECT", "TERM", "METER", "HOUSING", "DP_MAX_1",
                                     "P_MIN_1", "DP_MAX_2", "HOURLY_Q", "HOURLY_QUS", "P1"};
    for (const char* c : {"COMP_SEG_1", "COMP_SEG_2", "COMP_D1_1", "COMP_D1_2", "COMP_D2_1", "COMP_D2_2",
                          "COMP_L1_1", "COMP_L1_2", "COMP_L2_1", "COMP_L2_2", "COMP_DEL_1", "COMP_DEL_2"})
      want.push_back(c);
    for (const auto& f : fields_of_sets({"SEG_IDX", "LENGTH", "SIZE", "SIZE_GP", "OWNER", "JOINT", "PACKAGE",
                                         "RESTATE", "P1", "P2", "VEL", "FTG_CNT", "FTG_SEG", "FITTING"},
                                        10))
      want.push_back(f);
    // The US records hold CONST and INSTALL where the UK ones hold SURFACE and ORIENT.
    for (const auto& f : fields_of_sets(us ? std::vector<std::string>{"CONST", "INSTALL"}
                                           : std::vector<std::string>{"SURFACE", "ORIENT"},
                                        10))
      want.push_back(f);
    if (us)
      for (const char* f : {"REG", "REG_P", "REG_PUS", "METER_REG", "METER_P", "METER_PUS", "P_MIN_2"})
        want.push_back(f);
    else
      for (const char* f : {"GOVERNOR", "GOV_SET_P"}) want.push_back(f);
    // Presence only; the order in which the names were gathered plays no part.
    for (const auto& w : want) EXPECT_NE(at(d, w), 0) << name << " lacks " << w;
    // The general fields first, ALLOW_CALC the last the service page shows.
    const int allow = at(d, "ALLOW_CALC");
    // The search for "_1" picks up set 10 as well as set 1, since LENGTH_10 contains it too.
    // DP_MAX_1 and P_MIN_1 end the same way but belong to no segment, so they may stand before
    // ALLOW_CALC.
    for (size_t i = 1; i < d.size(); ++i)
      if (d[i].Field_Name.find("_1") != std::string::npos && d[i].Field_Name != "DP_MAX_1" &&
          d[i].Field_Name != "P_MIN_1") {
        EXPECT_GT(int(i), allow) << d[i].Field_Name;
      }
    // A missing field would give 0 and pass this comparison; its absence is reported by the
    // presence check above.
    for (const char* f : {"CONNECT", "TERM", "METER", "HOUSING"}) EXPECT_LT(at(d, f), at(d, "COMP_SEG_1")) << f;
    // Kinds: the segment numbers and results numeric, sizes text, fittings
    // codes (UK) or names (US).
    for (const char* f : {"SEG_IDX_3", "LENGTH_3", "P1_3", "VEL_3", "SIZE_GP_3", "COMP_SEG_1", "COMP_L1_1",
                          "HOURLY_Q", "ALLOW_CALC", "BOM_OK"})
      EXPECT_TRUE(numeric(d[size_t(at(d, f))].Field_Type)) << name << " " << f;
    for (const char* f : {"SIZE_3", "COMP_D1_1", "HOURLY_QUS", "LINK_ID"})
      EXPECT_FALSE(numeric(d[size_t(at(d, f))].Field_Type)) << name << " " << f;
    // One comparison covers both kinds: numeric must be true for the UK records and false for the
    // US one.
    for (const char* f : {"CONNECT", "TERM", "FITTING_1"})
      EXPECT_EQ(numeric(d[size_t(at(d, f))].Field_Type), !us) << name << " " << f;
    // Per-segment captions end in " - n".
    EXPECT_EQ(d[size_t(at(d, "LENGTH_7"))].Display_Text.substr(d[size_t(at(d, "LENGTH_7"))].Display_Text.size() - 4),
              " - 7");
  }
}

TEST(DesignDefinitions, PipeRecordsKeepEachFieldSetTogether) {
  for (const char* name : {"ukdm_def_p", "wyl_def_p", "usdm_def_p"}) {
    const bool us = std::string(name) == "usdm_def_p";
    const auto d = read(name);
    ASSERT_GT(d.size(), 1u);
    EXPECT_EQ(d[1].Field_Name, "LINK_ID");
    for (const char* f : {"BOM_OK", "PROD_TYPE", "CON_TYPE", "CON_SIZE"}) EXPECT_NE(at(d, f), 0) << f;
    // The pipe records are checked for five sets, the customer records for ten.
    for (int n = 1; n <= 5; ++n) {
      // Asserted non-zero because the position is the base for the indexing below.
      const int s = at(d, "SEG_IDX_" + std::to_string(n));
      ASSERT_NE(s, 0);
      // SEG_IDX_n directly followed by the other fields of set n.
      const std::vector<std::string> stems =
          us ? std::vector<std::string>{"LENGTH", "CONST", "INSTALL", "OWNER", "JOINT", "PACKAGE", "RESTATE"}
             : std::vector<std::string>{"LENGTH", "SURFACE", "ORIENT", "OWNER", "JOINT", "PACKAGE", "RESTATE"};
      // A set of names, so the seven fields may stand in any order among themselves. With
      // SEG_IDX_1 at 6, positions 7 to 13 are gathered, and a foreign field in between would push
      // one of the seven out.
      std::set<std::string> after;
      for (size_t i = size_t(s) + 1; i <= size_t(s) + stems.size() && i < d.size(); ++i)
        after.insert(d[i].Field_Name);
      for (const auto& st : stems) EXPECT_TRUE(after.count(st + "_" + std::to_string(n))) << name << " " << st << n;
      // The length alone has a fixed place, right after SEG_IDX_n; rfind from position 0 is a
      // prefix test.
      EXPECT_EQ(d[size_t(s) + 1].Display_Text.rfind("Pipe Length - ", 0), 0u);
    }
  }
}

TEST(DesignDefinitions, EveryNamedListShipsAndFittingCodesHaveLengths) {
  // Load_Data_List is given only a list's name, so the folder has to be set before the first load.
  nv::shell::settings_globals().Datalists_Folder = std::string(NV_BINARY_DIR) + "/Datalists/";
  for (const char* name : {"ukdm_def_c", "ukdm_def_p", "usdm_def_c", "usdm_def_p"}) {
    const auto d = read(name);
    for (size_t i = 1; i < d.size(); ++i) {
      if (d[i].Data_List_Name.empty()) continue;
      // A fresh vector for each field, so that back() below is the list just loaded.
      std::vector<nv::data::Data_List> lists;
      int16_t count = 0;
      ASSERT_GT(nv::data::Load_Data_List(lists, count, d[i].Data_List_Name), 0) << d[i].Data_List_Name;
      EXPECT_GT(lists.back().count, 0) << d[i].Data_List_Name;
    }
  }
  // Every UK connection, termination and listed fitting has a length at
  // some diameter (listed fittings as their code plus 100).
  struct L {
    const char* list;
    // Added to a list's code before the length is looked up: code 3 of UK_FITTING is asked for as
    // 103, code 3 of UK_CONNECT as 3.
    int16_t offset;
  } ls[] = {{"UK_CONNECT", 0}, {"UK_TERM", 0}, {"UK_FITTING", 100}};
  for (const L& l : ls) {
    std::vector<nv::data::Data_List> lists;
    int16_t count = 0;
    ASSERT_GT(nv::data::Load_Data_List(lists, count, l.list), 0);
    const auto& list = lists.back();
    // Entries count from 1, so the last one is at count itself.
    for (int16_t e = 1; e <= list.count; ++e) {
      const int16_t code = list.codes[size_t(e)];
      // An entry with code 0 needs no length.
      if (code == 0) continue;
      // The greatest of four diameters, because a valid code may have no length in some bands:
      // code 13 gives 0 at 25 mm and 1.95 m just above it.
      float most = 0;
      for (float inch : {0.5f, 1.0f, 4.0f, 12.0f}) most = std::max(most, UK_Fitting_EqL(int16_t(code + l.offset), inch));
      EXPECT_GT(most, 0) << l.list << " " << code;
    }
  }
}


// The shipped customer layouts are known by their fields; an older UK
// layout (one size group, three sections) has no version.
TEST(DesignDefinitions, LayoutVersions) {
  auto& k = nv::data::att_state().kinds[size_t(nv::data::kAttCust)];
  // Installs a layout as the customer table's own and asks for its version, which
  // Cust_Layout_Version takes from that shared state.
  const auto use = [&](std::vector<Att_Field_Def> defs) {
    // Counted before the move below empties defs; slot 0 is left out of the count.
    k.settings.Field_Count = int16_t(defs.size() - 1);
    k.Field_Defs = std::move(defs);
    return Cust_Layout_Version();
  };
  EXPECT_EQ(use(read("ukdm_def_c")), "9.1");
  EXPECT_EQ(use(read("wyl_def_c")), "9.1");
  EXPECT_EQ(use(read("usdm_def_c")), "9.0");
  // Starts with one blank entry for slot 0, so LINK_ID lands at 1 as in a layout read from disk.
  std::vector<Att_Field_Def> old(1);
  for (const char* f : {"LINK_ID", "ADDRESS", "SIZE_GROUP", "L1", "D1_1", "L2", "D2_1", "L3", "D3", "CONNECT",
                        "ALLOW_CALC"}) {
    Att_Field_Def d;
    d.Field_Name = f, d.Field_Type = 10;
    old.push_back(d);
  }
  EXPECT_EQ(use(old), "");
  // The key must come first.
  auto moved = read("ukdm_def_c");
  // Every field is still present after the swap, so the empty version can only come from LINK_ID
  // standing second.
  std::swap(moved[1], moved[2]);
  EXPECT_EQ(use(moved), "");
  // Slot 0 alone: a layout with a field count of 0.
  EXPECT_EQ(use({Att_Field_Def{}}), "");
  // The attribute state is global, and the layouts put in here would otherwise carry over into
  // later tests.
  nv::data::reset_att_state();
}

}  // namespace
}  // namespace nv::analysis::design::test
