// Facility types: loading the facility file (every failure and version),
// the "10.0" upgrade, the two writers' forms, and the services read back
// through the store.
#include <filesystem>

#include "base/shell_globals.h"
#include "model/defaults_file.h"
#include "proptables/facility_types.h"
#include "proptables/table_messages.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

std::string name_of_row(int16_t row) {
  char buf[48] = {};
  GetFacVal(row, 0, buf, 1);
  return buf;
}
int32_t fac(int16_t row, int16_t code) {
  char buf[48] = {};
  return GetFacVal(row, 0, buf, code);
}
int32_t count() { return fac(0, 13); }

class FacilityTest : public TablesTest {
 protected:
  const std::vector<FacRow> rows = {{"UnSpecified", 0},
                                    {"Mains", 5, 1, 1, 1, 1, 255, 2, 3, 4, "KPa"},
                                    {"Services", 12, 1, 1, 0, 1, -1, 0, 0, -1, "-1"}};
  // A table of two ordinary rows first, so a later load shows whether it
  // replaced it.
  void load_first() {
    tree.write("settings/first.fac", fac_file_10_1({{"First", 7}, {"Second", 8}}));
    Load_Fac_Table(settings + "first.fac");
    ASSERT_EQ(name_of_row(1), "First");
    take_messages();
  }
};

// Every row of the failure table: the file, the message, the table after.
TEST_F(FacilityTest, FailuresGiveTheirMessageAndTheBuiltInTable) {
  const std::string older = msg::kFacOlder, newer = msg::kFacNewer, unknown = msg::kFacUnknownVersion;
  struct Case {
    const char* file;  // nullptr: no such file
    const char* text;
    std::string message;
  };
  const std::string p = settings + "case.fac";
  const Case cases[] = {
      {nullptr, "", "The Facility Table " + p + " Not Found. Default Settings Will Be Applied..."},
      {"case.fac", "", "The Facility Table " + p + " Is Empty. Default Settings Will Be Applied..."},
      {"case.fac", "9.4\r\n0\r\n", older},
      {"case.fac", "9.3\r\n", older},
      {"case.fac", "\r\n1\r\n", older},  // no version reads as below 10
      {"case.fac", "10.2\r\n0\r\n", newer},
      {"case.fac", "11,x\r\n", newer},
      {"case.fac", "10\r\n0\r\n", unknown},  // neither a 10.0 nor a 10.1 file
      {"case.fac", "10.05\r\n0\r\n", unknown},
  };
  for (const Case& c : cases) {
    load_first();
    std::filesystem::remove(tree.path("settings/case.fac"));
    if (c.file) tree.write(std::string("settings/") + c.file, c.text);
    Load_Fac_Table(p);
    const auto msgs = take_messages();
    ASSERT_EQ(msgs.size(), 1u) << c.text;
    EXPECT_EQ(msgs[0], c.message);
    EXPECT_EQ(nv::platform::recorded_messages().size(), 0u);
    EXPECT_EQ(count(), 4) << c.text;  // the built-in table, never the previous one
    EXPECT_EQ(name_of_row(1), "UnSpecified");
  }
}

TEST_F(FacilityTest, EmptyPathTakesTheProgramDefaultOrTheBuiltInTable) {
  load_first();
  Load_Fac_Table("");
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(count(), 4);
  tree.write("settings/dft_facility.ini", fac_file_10_1(rows));
  Load_Fac_Table("");
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(name_of_row(2), "Mains");
}

TEST_F(FacilityTest, Version101IsReadWhetherTheStoreOrTheWindowWroteIt) {
  tree.write("settings/a.fac", fac_file_10_1(rows));
  Load_Fac_Table(settings + "a.fac");
  ASSERT_GT(SaveFac((settings + "saved.fac").c_str(), "10.1"), 0);
  // The window's form: a NUL after each name, the pressure unit with a NUL
  // for each blank it lost plus one, numbers padded with a blank.
  std::string w = "10.1\r\n 3\r\n";
  for (const auto& r : rows) {
    auto num = [](int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v) + " \r\n"; };
    w += r.name + std::string(1, '\0') + "\r\n" + num(r.id) + num(r.display) + num(r.solve) + num(r.report) +
         num(r.active) + num(r.colour) + num(r.style) + num(r.thickness) + num(r.equation);
    w += r.units + (r.units == "-1" ? "" : std::string(1, '\0')) + "\r\n";
  }
  tree.write("settings/window.fac", w);
  struct Snapshot {
    std::vector<std::string> names, units;
    std::vector<std::vector<int32_t>> values;
    bool operator==(const Snapshot&) const = default;
  };
  auto snapshot = [] {
    Snapshot s;
    for (int16_t r = 1; r <= count(); ++r) {
      s.names.push_back(name_of_row(r));
      char buf[48] = {};
      GetFacVal(r, 0, buf, 11);
      s.units.push_back(buf);
      std::vector<int32_t> v;
      for (int16_t code = 2; code <= 10; ++code) v.push_back(fac(r, code));
      s.values.push_back(v);
    }
    return s;
  };
  Load_Fac_Table(settings + "saved.fac");
  const Snapshot a = snapshot();
  Load_Fac_Table(settings + "window.fac");
  const Snapshot b = snapshot();
  EXPECT_TRUE(take_messages().empty());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(b.names[1], "Mains");
  EXPECT_EQ(b.units[1], "KPa");
  EXPECT_EQ(b.values[1][5], 255);  // colour
}

TEST_F(FacilityTest, Version100IsUpgradedBesideAByteIdenticalBackup) {
  const std::string old =
      "10.0\r\n2\r\nMains\r\n5\r\n1\r\n1\r\n1\r\n1\r\n255\r\n2\r\n3\r\n"
      "Services\r\n12\r\n1\r\n0\r\n0\r\n1\r\n-1\r\n0\r\n0\r\n";
  tree.write("settings/old.fac", old);
  nv::shell::model_values().Unit_Names[6] = "PSIG";
  Load_Fac_Table(settings + "old.fac");
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(tree.read("settings/old.fac.bak"), old);
  std::string mains = "Mains";
  mains.resize(40, ' ');
  const std::string expected =
      "10.1\r\n2\r\n" + mains + "\r\n5\r\n1\r\n1\r\n1\r\n1\r\n255\r\n2\r\n3\r\n-1\r\nDefault\r\n";
  EXPECT_EQ(tree.read("settings/old.fac").substr(0, expected.size()), expected);
  EXPECT_EQ(name_of_row(1), "Mains");  // trimmed by the reader
  EXPECT_EQ(fac(2, 4), 0);             // Services' Solve flag
  EXPECT_EQ(Fac_Pressure_Units(5), "PSIG");
}

TEST_F(FacilityTest, ATruncated100FileIsLeftAloneAndNotReadAs101) {
  const std::string cut = "10.0\r\n3\r\nMains\r\n5\r\n1\r\n1\r\n";
  tree.write("settings/cut.fac", cut);
  load_first();
  Load_Fac_Table(settings + "cut.fac");
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], msg::kFacUpgradeFailed);
  EXPECT_EQ(tree.read("settings/cut.fac"), cut);
  EXPECT_FALSE(std::filesystem::exists(tree.path("settings/cut.fac.bak")));
  EXPECT_EQ(count(), 4);
}

TEST_F(FacilityTest, LookupsByIdAndName) {
  tree.write("settings/a.fac", fac_file_10_1(rows));
  Load_Fac_Table(settings + "a.fac");
  EXPECT_EQ(Fac_Name(-2), "Varies");
  EXPECT_EQ(Fac_Name(999), "");
  EXPECT_EQ(Fac_Name(0), "UnSpecified");
  EXPECT_EQ(Fac_Name(5), "Mains");
  EXPECT_EQ(Fac_ID_From_Name("Services"), 12);
  EXPECT_EQ(Fac_ID_From_Name("services"), 0);
  EXPECT_EQ(Fac_ID_From_Name("Nothing"), 0);
  auto& d = nv::model::defaults_state();
  d.Item_Default_Values[8] = "4";
  EXPECT_EQ(Fac_Equation_Code(5), -4);   // its own equation 4
  EXPECT_EQ(Fac_Equation_Code(12), -4);  // the default marker takes the model's 4
  d.Item_Default_Values[8] = "-3";
  EXPECT_EQ(Fac_Equation_Code(12), 0);
  EXPECT_EQ(Fac_Equation_Code(999), 0);
  nv::shell::model_values().Unit_Names[6] = "PSIG";
  EXPECT_EQ(Fac_Pressure_Units(5), "KPa");
  EXPECT_EQ(Fac_Pressure_Units(12), "PSIG");
  EXPECT_EQ(Fac_Pressure_Units(-1), "PSIG");
  EXPECT_EQ(Fac_Pressure_Units(999), "");
}

TEST_F(FacilityTest, RenumberMovesIdsAboveTheReservedRangeAndTheirPipes) {
  std::vector<FacRow> t;
  for (int32_t id : {0, 5, 12, 30002, 30003, 30005, 30008, 30010})
    t.push_back({"F" + std::to_string(id), id});
  tree.write("settings/r.fac", fac_file_10_1(t));
  Load_Fac_Table(settings + "r.fac");
  build_network({"A", "B"}, {{1, 2, 0, 30008}, {1, 2, 0, 30010}, {2, 1, 0, 30010}, {1, 2, 0, 5}});
  // A user text and a user graphic of 30010 follow their facility.
  ASSERT_EQ(ReallocTXY(1), 1);
  SetGtxVal(0, 615, "", 1);
  SetGtxVal(1, 609, "", 30010);
  ASSERT_EQ(ReallocUgd(1), 1);
  SetUgdVal(0, 726, 1);
  SetUgdVal(1, 713, 30010);
  Renumber_Fac_IDs();
  char text[4097] = {};
  EXPECT_EQ(GetGtxVal(1, text, 609), 14);
  EXPECT_EQ(GetUgdVal(1, 713), 14);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], "2 Facilities Changed, 3 Pipes Changed...");
  const int16_t r8 = FindFacRnoId("F30008"), r10 = FindFacRnoId("F30010");
  EXPECT_EQ(fac(r8, 2), 13);
  EXPECT_EQ(fac(r10, 2), 14);
  char none[2] = {};
  EXPECT_EQ(GetPdtVal(1, none, 17), 13);
  EXPECT_EQ(GetPdtVal(2, none, 17), 14);
  EXPECT_EQ(GetPdtVal(3, none, 17), 14);
  EXPECT_EQ(GetPdtVal(4, none, 17), 5);
  EXPECT_EQ(fac(FindFacRnoId("F30005"), 2), 30005);
  // Nothing above the range: nothing changes, and it says so.
  Renumber_Fac_IDs();
  EXPECT_EQ(take_messages()[0], "0 Facilities Changed, 0 Pipes Changed...");
}

TEST_F(FacilityTest, RenumberNeverReachesTheReservedRange) {
  tree.write("settings/r.fac", fac_file_10_1({{"Top", 29999}, {"Above", 30100}}));
  Load_Fac_Table(settings + "r.fac");
  build_network({"A", "B"}, {{1, 2, 0, 30100}});
  Renumber_Fac_IDs();
  EXPECT_EQ(take_messages()[0], "0 Facilities Changed, 0 Pipes Changed...");
  EXPECT_EQ(fac(FindFacRnoId("Above"), 2), 30100);
}

TEST_F(FacilityTest, ApplyDefaultsCopiesTheFlagsAndEquationsIntoThePipes) {
  tree.write("settings/a.fac", fac_file_10_1(rows));
  Load_Fac_Table(settings + "a.fac");
  build_network({"A", "B", "C"}, {{1, 2, 0, 5}, {2, 3, 0, 12}, {1, 3, 0, 77}});
  SetPdtVal(1, 5, "", -1);  // equation from the facility table
  SetPdtVal(2, 5, "", -1);
  nv::model::defaults_state().Item_Default_Values[8] = "6";
  Apply_Fac_Defaults();
  char none[2] = {};
  EXPECT_EQ(GetFacReportPipe(1), 1);
  EXPECT_EQ(GetFacReportPipe(2), 0);  // Services is not reported
  EXPECT_EQ(GetPdtVal(1, none, 5), -4);
  EXPECT_EQ(GetPdtVal(2, none, 5), -6);  // the facility's default: the model's
  EXPECT_EQ(GetPdtVal(3, none, 17), 0);  // an unknown facility becomes 0
  EXPECT_EQ(GetFacReportPipe(3), 1);
}

TEST_F(FacilityTest, DefaultFacilityChecksFallBackToTheUnspecifiedType) {
  tree.write("settings/a.fac",
             fac_file_10_1({{"UnSpecified", 0}, {"Off", 3, 0, 1, 1, 0}, {"Shown", 4, 1, 1, 1, 1}}));
  Load_Fac_Table(settings + "a.fac");
  auto& flags = nv::model::defaults_state().Item_Default_Flags;
  flags[9] = 99;  // not in the table: the unspecified type's flags
  EXPECT_EQ(Check_Default_Fac_Active(1), 1);
  EXPECT_EQ(Check_Fac_Display(-1, 1), 1);
  EXPECT_TRUE(take_messages().empty());
  flags[9] = 3;
  EXPECT_EQ(Check_Default_Fac_Active(0), 0);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(Check_Default_Fac_Active(1), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{msg::kDefaultFacNotActive});
  EXPECT_EQ(Check_Fac_Display(-1, 1), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{msg::kDefaultFacNotDisplayed});
  EXPECT_EQ(Check_Fac_Display(4, 1), 1);
}

}  // namespace
}  // namespace nv::tables::test
