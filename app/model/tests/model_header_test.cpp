/*
 * Checks how model header files are read, written, filled with defaults and passed to the solver,
 * by comparing globals, item texts and file lines with expected values. Most tests write a file
 * into a temporary folder, load it with Hdr_File_IO(4, ...) and look at the outcome through
 * Get_Hdr_Text and header_globals. Solver calls land in two fakes that the fixture installs in
 * library_calls() before each test and that record their arguments in one shared SolverCalls
 * object. An item's number is its position after the tag line, so in a file split into lines item
 * i sits at index 1 + i.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "base/model_messages.h"
#include "base/shell_globals.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"
#include "model_test_support.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

using nv::platform::recorded_messages;
using test::read_file;
using test::TempFolder;
using test::write_file;

// What the program handed to the solver.
struct SolverCalls {
  // Both are call counts, while the other fields hold the arguments of the latest call. The counts
  // tell a call that was not made from one that passed zeros.
  int base_cond = 0, hdr_data = 0;
  float base_pressure = 0, base_temperature = 0;
  std::string units[4];
  // Kept only to compare its address with GetHdrAddress(); nothing is read through it.
  const void* block = nullptr;
  int16_t flag = 0, design_method = 0;
  float heating_value = 0;
  std::string model;
  // The fakes are plain functions without an object of their own, so they reach the record through
  // this static. It lives as long as the process, which is why SetUp has to clear it.
  static SolverCalls& get() {
    static SolverCalls c;
    return c;
  }
};

// The four unit names must not be null, because each is assigned to a std::string. The copies stay
// valid after the caller's buffers are gone.
int32_t fake_solver_base_cond(float p, float t, const char* pu, const char* tu, const char* vu,
                              const char* hu) {
  auto& c = SolverCalls::get();
  ++c.base_cond;
  c.base_pressure = p;
  c.base_temperature = t;
  c.units[0] = pu;
  c.units[1] = tu;
  c.units[2] = vu;
  c.units[3] = hu;
  return 0;
}

int16_t fake_solver_hdr_data(const void* block, int16_t flag, float hv, int16_t dm, const char* model) {
  auto& c = SolverCalls::get();
  ++c.hdr_data;
  c.block = block;
  c.flag = flag;
  c.heating_value = hv;
  c.design_method = dm;
  c.model = model;
  // A status that differs from both 0 and -1 lets HeaderToTheSolver see that Send_Header_To_Solver
  // hands on the solver's own result.
  return -8;
}

// A header file written line by line: the tag, then items 0 to 200.
std::string header_text(const std::string& tag, const std::vector<std::pair<int, std::string>>& set) {
  // Items that are not set become empty lines, so the later ones keep their positions; the result
  // has 202 lines with the tag. Indexes in the set must lie within 0 to 200, and the last entry
  // wins if one is repeated.
  std::vector<std::string> items(201);
  for (const auto& [i, t] : set) items[i] = t;
  std::string s = tag + "\r\n";
  for (const auto& t : items) s += t + "\r\n";
  return s;
}

// Splits at the line feed and drops one carriage return before it, so both kinds of line ending
// give the same result. A line break at the very end adds no empty line: a tag and 201 items give
// exactly 202 entries.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

class ModelHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_model_state();
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // missing header reader.
    ASSERT_NE(library_calls().HdrIo, nullptr) << "the store exports no header reader";
    library_calls().Solver_SetBaseCond = fake_solver_base_cond;
    library_calls().Solver_SetHdrData = fake_solver_hdr_data;
    // Without this, counts from an earlier test would add up and the checks for exactly one call
    // would fail.
    SolverCalls::get() = SolverCalls{};
    FreeModel();
    // Has no extension: mode 4 of Hdr_File_IO adds ".hdr" itself, while the calls with modes 0 and
    // 1 below pass the full file name.
    base = tmp / "Main St";
  }
  void TearDown() override {
    FreeModel();
    // Takes the fakes out again, so that they do not stay in place for tests that run later in the
    // same process.
    bind_library_calls();
  }
  TempFolder tmp;
  std::string base;
};

TEST_F(ModelHeaderTest, ReadFillsTheGlobalsAndTheLibraries) {
  auto& v = nv::shell::model_values();
  // Set before the read because the size group name and the coordinate limits are worked out
  // during it: 101 leads to the ukdm group, "Web L/L" to the geographic limits. The tag line in
  // the file carries extra words after "NV10.0" and is still accepted.
  v.Design_Method = 101;
  v.Coord_Units = "Web L/L";
  write_file(base + ".hdr", header_text("NV10.0 written by hand", {{0, "1.01325"},
                                                                   {1, "BAR"},
                                                                   {2, "15"},
                                                                   {3, "Celsius"},
                                                                   {4, "M"},
                                                                   {5, "Centipoise"},
                                                                   {7, "Percent"},
                                                                   {9, "MJ/M3"},
                                                                   {10, "0.72"},
                                                                   {46, "Metres/sec"},
                                                                   {51, "0"},
                                                                   {63, "my_compressors"},
                                                                   {95, "2"},
                                                                   {120, "0"},
                                                                   {125, "abc"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  EXPECT_TRUE(recorded_messages().empty());
  const HeaderGlobals& g = header_globals();
  EXPECT_DOUBLE_EQ(g.Design_Factor, 0.72);
  EXPECT_EQ(g.Pressure_Unit_Name, "BAR");
  EXPECT_FLOAT_EQ(v.Pressure_Unit_Factor, 14.5f);
  // At 14.5 psi to the bar, 1.01325 bar comes to about 14.692 psi.
  EXPECT_NEAR(v.Base_Pressure_Psi, 1.01325 * 14.5, 1e-4);
  EXPECT_EQ(v.Temperature_Unit_Name, "Celsius");
  // 15 degrees Celsius is 27 Fahrenheit degrees above freezing, which lies at 491.67 Rankine, so
  // 518.67 is expected.
  EXPECT_NEAR(v.Base_Temperature_R, 15 * 1.8 + 491.67, 1e-3);
  EXPECT_NEAR(g.Elevation_Unit_Factor, 3.280839895013123, 1e-12);
  EXPECT_NEAR(g.Viscosity_Unit_Factor, 0.000672, 1e-12);
  EXPECT_NEAR(v.Efficiency_Unit_Factor, 0.01, 1e-7);
  // Converts MJ per cubic metre to Btu per cubic foot: 1e6 joules, divided by 1055.056 joules per
  // Btu and by 35.3147 cubic feet per cubic metre, gives about 26.84.
  EXPECT_NEAR(v.Heating_Value_Unit_Factor, 1e6 / (1055.056 * 35.31466672148858), 1e-9);
  EXPECT_NEAR(g.Velocity_Unit_Factor, 1 / 0.3048, 1e-12);
  EXPECT_EQ(g.Patm_Method, 2);
  // Fallbacks written into the header.
  EXPECT_EQ(g.Size_Group_List_Name, "pipe_size_group_ukdm");
  EXPECT_EQ(Get_Hdr_Text(103), "pipe_size_group_ukdm");
  EXPECT_EQ(Get_Hdr_Text(48), "pipe");
  // Item 51 was "0" in the file and item 52 was blank, and both are replaced. Item 63 had a name
  // and keeps it, whereas the blank items 64 to 68 take the standard table names.
  EXPECT_EQ(Get_Hdr_Text(51), "2.5");
  EXPECT_EQ(Get_Hdr_Text(52), ".15");
  EXPECT_EQ(Get_Hdr_Text(63), "my_compressors");
  const char* tables[] = {"fitting", "pipe", "regulator", "valve", "well"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get_Hdr_Text(int16_t(64 + i)), tables[i]);
  // Covers three kinds of input at once: item 120 held "0", item 125 held "abc" and those between
  // were blank. Each must end up as "1".
  for (int i = 120; i <= 125; ++i) EXPECT_EQ(Get_Hdr_Text(int16_t(i)), "1") << i;
  // The solver's copy of the base conditions.
  const auto& s = SolverCalls::get();
  EXPECT_EQ(s.base_cond, 1);
  EXPECT_FLOAT_EQ(s.base_pressure, v.Base_Pressure_Psi);
  EXPECT_FLOAT_EQ(s.base_temperature, v.Base_Temperature_R);
  EXPECT_EQ(s.units[0], "BAR");
  EXPECT_EQ(s.units[1], "Celsius");
  EXPECT_EQ(s.units[2], "Centipoise");
  EXPECT_EQ(s.units[3], "MJ/M3");
  // Geographic coordinates: Y beyond 85 is out of bounds.
  EXPECT_EQ(g.Coord_Limits[2], -85);
  EXPECT_EQ(g.Coord_Limits[3], 85);
  EXPECT_EQ(g.Coord_Limits[1], 180);

  // The replacements stay at the next save.
  ASSERT_EQ(Hdr_File_IO(0, base + ".hdr"), 0);
  FreeModel();
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  EXPECT_EQ(Get_Hdr_Text(51), "2.5");
  EXPECT_EQ(Get_Hdr_Text(52), ".15");
}

TEST_F(ModelHeaderTest, SizeGroupNameByDesignMethod) {
  // The values sit on both sides of each change: 99 and 102 enclose the two ukdm methods, and 105
  // follows 104. Item 103 is blank in the file, so the name has to be derived anew from
  // Design_Method at each read.
  struct Case {
    int16_t method;
    const char* name;
  } cases[] = {{0, "pipe_size_group"},        {99, "pipe_size_group"},  {100, "pipe_size_group_ukdm"},
               {101, "pipe_size_group_ukdm"}, {102, "pipe_size_group"}, {104, "pipe_size_group_medm"},
               {105, "pipe_size_group"}};
  write_file(base + ".hdr", header_text("NV10.0", {}));
  for (const auto& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    ASSERT_EQ(Hdr_File_IO(4, base), 0);
    EXPECT_EQ(header_globals().Size_Group_List_Name, c.name) << c.method;
  }
  write_file(base + ".hdr", header_text("NV10.0", {{103, "my_groups"}}));
  // A name in the file goes before the one derived from the design method, which is still 105 from
  // the last case.
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  EXPECT_EQ(header_globals().Size_Group_List_Name, "my_groups");
}

TEST_F(ModelHeaderTest, LengthCoordinatesHaveWideLimits) {
  nv::shell::model_values().Coord_Units = "Feet";
  Set_Coord_Limits();
  // A reference, so the second Set_Coord_Limits call shows through it too. The order is lowest X,
  // highest X, lowest Y, highest Y.
  const auto& l = header_globals().Coord_Limits;
  EXPECT_EQ(l[0], -999999999);
  EXPECT_EQ(l[1], 999999999);
  EXPECT_EQ(l[2], -999999999);
  EXPECT_EQ(l[3], 999999999);
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  Set_Coord_Limits();
  EXPECT_EQ(l[0], -180);
  EXPECT_EQ(l[3], 85);
}

TEST_F(ModelHeaderTest, BadHeaderFiles) {
  // Missing: the message names the file.
  EXPECT_EQ(Hdr_File_IO(4, base), -1);
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, "The Header File " + base + ".hdr Not Found...");
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_CRITICAL);

  // A good header is loaded; refused files leave it as it was.
  write_file(base + ".hdr", header_text("NV10.0", {{10, "0.5"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  // An older tag, an empty file, binary bytes and a tag in lower case. The binary string needs its
  // explicit length of 11, since it starts with a NUL and would otherwise be empty.
  const std::string refused[] = {
      header_text("NV9.0", {{10, "0.9"}}),
      "",
      std::string("\x00\xff\x13garbage\n", 11),
      "nv10.0\n0.9\n",
  };
  for (const auto& bytes : refused) {
    nv::platform::reset_hooks();
    write_file(base + ".hdr", bytes);
    EXPECT_EQ(Hdr_File_IO(4, base), -1);
    // The first refused file offers 0.9 for this item, so 0.5 shows that a refusal leaves the
    // loaded header alone.
    EXPECT_EQ(Get_Hdr_Text(10), "0.5");
  }
  // Truncated after the tag: read, never a crash.
  write_file(base + ".hdr", "NV10.0\r\n14.73\r\npsig");
  // The last line has no line break and items 2 to 200 are absent, yet a valid tag is enough for
  // the read to succeed.
  EXPECT_EQ(Hdr_File_IO(4, base), 0);
  EXPECT_EQ(Get_Hdr_Text(0), "14.73");
}

TEST_F(ModelHeaderTest, WriteStampsVersionsAndDesignMethod) {
  nv::shell::model_values().Design_Method = 102;
  nv::shell::model_values().Design_Results_Current = 1;
  write_file(base + ".hdr", header_text("NV10.0", {{55, "9.0"}, {91, "8.0"}, {20, "kept"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  std::string out = tmp / "Written.hdr";
  EXPECT_EQ(Hdr_File_IO(1, out), 0);
  auto lines = lines_of(read_file(out));
  // Fatal on purpose: the lookups below index the lines directly and would run past the end of a
  // shorter file.
  ASSERT_GE(lines.size(), 202u);
  EXPECT_EQ(lines[0], "NV10.0");
  auto item = [&](int i) { return lines[1 + i]; };
  EXPECT_EQ(item(20), "kept");
  EXPECT_EQ(item(53), "10.0");
  EXPECT_EQ(item(54), "10.1");
  // The file that was read held "9.0" here and "8.0" in item 91, so writing must replace old
  // version stamps while item 20 passes through unchanged.
  EXPECT_EQ(item(55), "10.1");
  EXPECT_EQ(item(56), "10.1");
  EXPECT_EQ(item(57), "10.0");
  EXPECT_EQ(item(58), "10.1");
  EXPECT_EQ(item(90), "10.0");
  EXPECT_EQ(item(91), "9.1");
  EXPECT_EQ(item(92), "102");
  // The design status is saved and comes back with the header.
  EXPECT_EQ(item(112), "1");
  // Cleared first, so that the "1" found after the reload comes from item 112 of the file and not
  // from the global.
  nv::shell::model_values().Design_Results_Current = 0;
  ASSERT_EQ(Hdr_File_IO(4, tmp / "Written"), 0);
  EXPECT_EQ(Get_Hdr_Text(112), "1");
}

TEST_F(ModelHeaderTest, ItemOfAnotherHeaderFile) {
  write_file(base + ".hdr", header_text("NV10.0", {{10, "0.72"}, {65, "pipe_metric"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  std::string other = tmp / "Other.hdr";
  write_file(other, header_text("NV10.0", {{65, "other_pipe"}}));
  EXPECT_EQ(Read_Hdr_File_Value(other, 65), "other_pipe");
  // The open header holds 0.72 for item 10, so the empty result shows that its values are not
  // mixed into those of the other file.
  EXPECT_EQ(Read_Hdr_File_Value(other, 10), "");
  EXPECT_EQ(Get_Hdr_Text(65), "pipe_metric");  // the open header is untouched
  write_file(other, header_text("NV9.0", {{65, "old"}}));
  // A refused tag and a missing file give the same empty string as a blank item, so the result
  // alone does not tell the three apart.
  EXPECT_EQ(Read_Hdr_File_Value(other, 65), "");
  EXPECT_EQ(Read_Hdr_File_Value(tmp / "Missing.hdr", 65), "");
}

TEST_F(ModelHeaderTest, HeaderToTheSolver) {
  // No header: -1 and the solver is not called.
  EXPECT_EQ(Get_Hdr_Text(0), "");
  EXPECT_EQ(Send_Header_To_Solver(0), -1);
  EXPECT_EQ(SolverCalls::get().hdr_data, 0);

  auto& v = nv::shell::model_values();
  v.Design_Method = 100;
  nv::shell::settings_globals().Current_Model = base;
  // This default, times the factor of the unit in item 9, is the heating value the solver should
  // get: 38.5 x 26.84 is about 1033.3.
  defaults_state().Item_Default_Values[2] = "38.5";
  write_file(base + ".hdr", header_text("NV10.0", {{9, "MJ/M3"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  EXPECT_EQ(Send_Header_To_Solver(1), -8);  // the solver's status, unchanged
  const auto& s = SolverCalls::get();
  EXPECT_EQ(s.hdr_data, 1);
  // The solver is given the address of the header block itself, not that of a copy.
  EXPECT_EQ(s.block, static_cast<const void*>(GetHdrAddress()));
  EXPECT_EQ(s.flag, 1);
  EXPECT_NEAR(s.heating_value, 38.5 * 1e6 / (1055.056 * 35.31466672148858), 1e-3);
  EXPECT_EQ(s.design_method, 100);
  EXPECT_EQ(s.model, base);
}

TEST_F(ModelHeaderTest, BuiltInDefaultHeader) {
  auto& v = nv::shell::model_values();
  // Entries are found by position: entry 0 (mm) comes back as item 6, entry 6 (kPa) as items 1 and
  // 19, entry 10 (Celsius) as item 3 and entry 13 (MJ/M3) as item 9.
  v.Unit_Names = {"mm",  "M3H", "M",       "Percent",    "M3H", "M",     "kPa",        "M",
                  "M3H", "M",   "Celsius", "Centipoise", "",    "MJ/M3", "Metres/sec", "M"};
  v.Design_Method = 100;
  nv::shell::startup_globals().Revision_Text = "Revision: 046 - March 16, 2021";
  nv::shell::settings_globals().Settings_Folder = tmp.dir();  // no dft_header.ini there
  std::string target = tmp / "New.hdr";
  Load_Default_Header("", target);
  auto lines = lines_of(read_file(target));
  ASSERT_EQ(lines.size(), 202u);
  EXPECT_EQ(lines[0], "NV10.0");
  auto item = [&](int i) { return lines[1 + i]; };
  // 14.73 psi at 0.145 psi to the kPa is about 101.59 kPa. It is compared as a number so that the
  // count of decimals in the text does not matter.
  EXPECT_NEAR(nv::platform::vb_val(item(0)), 14.73 / 0.145, 1e-9);
  EXPECT_EQ(item(1), "kPa");
  EXPECT_EQ(item(2), "15.6");  // (519.67 - 491.67) / 1.8 = 15.555...
  EXPECT_EQ(item(3), "Celsius");
  EXPECT_EQ(item(4), "M");
  EXPECT_EQ(item(5), "Centipoise");
  EXPECT_EQ(item(6), "mm");
  EXPECT_EQ(item(7), "Percent");
  EXPECT_EQ(item(8), "4");
  EXPECT_EQ(item(9), "MJ/M3");
  EXPECT_EQ(item(11), ".1");
  EXPECT_EQ(item(12), "M3H");
  EXPECT_EQ(item(14), "30");
  EXPECT_EQ(item(19), "kPa");
  EXPECT_EQ(item(22), "90");
  EXPECT_EQ(item(23), "-1");
  // Three feet expressed in the elevation unit, here 0.9144 metres.
  EXPECT_NEAR(nv::platform::vb_val(item(24)), 3 / 3.280839895013123, 1e-9);
  EXPECT_EQ(item(25), "M");
  EXPECT_EQ(item(26), "15.6");
  for (int i = 27; i <= 50; ++i) {
    const char* expected = i == 35                ? "1"
                           : i == 45              ? "20"
                           : i == 46              ? "Feet/sec"
                           : (i == 48 || i == 49) ? "pipe"
                                                  : "0";
    EXPECT_EQ(item(i), expected) << i;
  }
  EXPECT_EQ(item(51), "");
  EXPECT_EQ(item(63), "compressor");
  EXPECT_EQ(item(64), "ukdm_fitting");
  EXPECT_EQ(item(65), "ukdm_pipe");
  EXPECT_EQ(item(66), "regulator");
  EXPECT_EQ(item(68), "well");
  EXPECT_EQ(item(91), "9.1");
  EXPECT_EQ(item(96), "Revision: 046 - March 16, 2021");
  EXPECT_EQ(item(98), "*** Not Solved Yet ***");
  EXPECT_EQ(item(99), "0");
  EXPECT_EQ(item(100), " ");
  EXPECT_EQ(item(103), "pipe_size_grp_ukdm");  // the new header's spelling
  for (int i = 120; i <= 125; ++i) EXPECT_EQ(item(i), "1");

  // The store reads what was written.
  ASSERT_EQ(Hdr_File_IO(4, tmp / "New"), 0);
  // The item is not blank, so reading keeps the "grp" spelling instead of putting in its own
  // fallback, which is spelled "group".
  EXPECT_EQ(Get_Hdr_Text(103), "pipe_size_grp_ukdm");
}

// The base pressure is an absolute pressure: a gauge default unit gives it
// that unit's absolute form, the system pressure keeps the gauge unit.
TEST_F(ModelHeaderTest, ANewModelsBasePressureIsNamedAbsolute) {
  auto& v = nv::shell::model_values();
  v.Unit_Names = {"Inches", "CFH", "Feet", "Decimal", "CFH", "Feet", "PSIG", "Feet",
                  "CFH",    "Feet", "Fahrenheit", "Centipoise", "", "Btu/cf", "Feet/sec", "Feet"};
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  const std::string target = tmp / "New.hdr";
  Load_Default_Header("", target);
  const auto lines = lines_of(read_file(target));
  ASSERT_EQ(lines.size(), 202u);
  // The number stays 14.73 because the unit is already psi. Named PSIG, the same figure would mean
  // a pressure higher by about one atmosphere.
  EXPECT_NEAR(nv::platform::vb_val(lines[1 + 0]), 14.73, 1e-9);
  EXPECT_EQ(lines[1 + 1], "PSIA");
  EXPECT_EQ(lines[1 + 19], "PSIG");
}

TEST_F(ModelHeaderTest, DefaultHeaderNamesByDesignMethodAndOpenHeader) {
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  struct Case {
    int16_t method;
    const char *group, *fitting;
  } cases[] = {{0, "pipe_size_grp", "fitting"},
               {101, "pipe_size_grp", "fitting"},
               {104, "pipe_size_grp_medm", "fitting"}};
  for (const auto& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    Load_Default_Header("", tmp / "New.hdr");
    auto lines = lines_of(read_file(tmp / "New.hdr"));
    EXPECT_EQ(lines[1 + 103], c.group) << c.method;
    EXPECT_EQ(lines[1 + 64], c.fitting) << c.method;
  }
  // With a model open, its table and group names carry over.
  write_file(base + ".hdr", header_text("NV10.0", {{65, "pipe_metric"}, {103, "groups_metric"}}));
  ASSERT_EQ(Hdr_File_IO(4, base), 0);
  Load_Default_Header("", tmp / "New.hdr");
  auto lines = lines_of(read_file(tmp / "New.hdr"));
  EXPECT_EQ(lines[1 + 65], "pipe_metric");
  // The design method is still 104 from the last case, so the open model's name also goes before
  // pipe_size_grp_medm.
  EXPECT_EQ(lines[1 + 103], "groups_metric");
  EXPECT_EQ(lines[1 + 66], "regulator");
}

TEST_F(ModelHeaderTest, DefaultHeaderFromAFile) {
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  nv::shell::startup_globals().Revision_Text = "R2";
  // dft_header.ini: any first line, then the items; a short file leaves
  // the items it does not reach empty.
  write_file(tmp / "dft_header.ini", "whatever\r\n14.7\r\npsig\r\n");
  Load_Default_Header("", tmp / "A.hdr");
  auto a = lines_of(read_file(tmp / "A.hdr"));
  ASSERT_EQ(a.size(), 202u);
  EXPECT_EQ(a[1 + 0], "14.7");
  EXPECT_EQ(a[1 + 1], "psig");
  EXPECT_EQ(a[1 + 2], "");
  // Version, revision, solve status and items 120 to 125 are stamped over whatever the source
  // gave, so even this three-line file yields a full header of 202 lines.
  EXPECT_EQ(a[1 + 56], "10.1");
  EXPECT_EQ(a[1 + 96], "R2");
  EXPECT_EQ(a[1 + 98], "*** Not Solved Yet ***");
  EXPECT_EQ(a[1 + 122], "1");
  // A named source wins over dft_header.ini.
  write_file(tmp / "Template.hdr",
             header_text("NV10.0", {{0, "100"}, {98, "2021-01-01 10:00"}, {99, "3.5"}}));
  Load_Default_Header(tmp / "Template.hdr", tmp / "B.hdr");
  auto b = lines_of(read_file(tmp / "B.hdr"));
  // dft_header.ini is still in the folder and would have given 14.7. The solve time and item 99 of
  // the template are reset, because the new model has not been solved.
  EXPECT_EQ(b[1 + 0], "100");
  EXPECT_EQ(b[1 + 98], "*** Not Solved Yet ***");
  EXPECT_EQ(b[1 + 99], "0");
  // No target: nothing is written.
  Load_Default_Header("", "");
  EXPECT_FALSE(test::exists(tmp / ".hdr"));
}

}  // namespace
}  // namespace nv::model
