// Property tables: the checks of each kind, the offers, loading into the
// store, Lut_Status, the pipe size lookup; the codes and names.
#include <fstream>
#include <limits>

#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::platform::recorded_messages;
using nv::platform::script_answers;

class PropertyTablesTest : public TablesTest {};

TEST_F(PropertyTablesTest, CurrentTablesLoadWithoutAWord) {
  write_current_tables();
  int16_t recalc = 1, recolour = 1;
  int recalcs = 0;
  table_seams().Recalc_All_Fitting_EqL = [&] { ++recalcs; };
  // The fitting table's count as the store gives it (its header record
  // counts as a record there).
  EXPECT_EQ(Load_Property_Tables(recalc, recolour), ReadFLut((props + "fit.fpf").c_str()));
  EXPECT_TRUE(take_messages().empty());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(property_table_state().Lut_Status[k], 1) << k;
  EXPECT_EQ(recalcs, 1);
  EXPECT_EQ(property_table_state().Pipe_Color_Refresh, 1);
  float eff = 0, rough = 0;
  int16_t row = 0;
  Pipe_Size_Lookup("4 PE", 1, eff, rough, row);
  EXPECT_EQ(row, 1);  // the store holds the pipe table
}

// Each kind's version cases: the text in the file, the status a reporting
// check leaves after the answer No, and the message it shows.
TEST_F(PropertyTablesTest, VersionCasesOfEveryKind) {
  struct Case {
    const char* version;
    bool offer;  // the import question; else the too-old message
  };
  const Case cases[] = {{"NV.10.1", true}, {"NV.9.2", true},     {"NV.8.1", true},
                        {"NV.7.0", false}, {"garbage!!", false}, {"", false}};
  for (int16_t kind = 0; kind < 6; ++kind) {
    for (const Case& c : cases) {
      write_current_tables();
      write_table(kind, c.version, {named_row(kRecordLength[kind], "X")});
      std::string seen_path, seen_version;
      table_seams().Upgrade_Pipe_Table = table_seams().Upgrade_Reg_Table = table_seams().Upgrade_Comp_Table =
          table_seams().Upgrade_Valve_Table = table_seams().Upgrade_Well_Table =
              table_seams().Upgrade_Fitting_Table = [&](std::string& p, std::string& v) -> int16_t {
        seen_path = p;
        seen_version = v;
        return 1;
      };
      script_answers({NV_ID_NO});
      int16_t report = 1;
      Check_Property_Tables(report);
      const auto msgs = take_messages();
      ASSERT_EQ(msgs.size(), 1u) << kind << " " << c.version;
      const std::string path = property_table_path(kind);
      const std::string caption = kLutKinds[kind].caption;
      if (c.offer) {
        EXPECT_EQ(msgs[0], "The Version Of " + caption + " Property Table (" + path +
                               ") Is Not Current. Import It Now...");
      } else {
        EXPECT_EQ(msgs[0], "The  Version Of " + caption + " Property Table (" + path +
                               ") Is Not From The Current Norvanta Version. Open And Save The Table In The "
                               "Property Tables Report To Save In The Current Format...");
      }
      EXPECT_EQ(property_table_state().Lut_Status[kind], 0);
      for (int16_t other = 0; other < 6; ++other) {
        if (other == kind) continue;
        EXPECT_EQ(property_table_state().Lut_Status[other], 1);
      }
      // Yes runs the kind's upgrader with the path and the version read.
      if (c.offer) {
        script_answers({NV_ID_YES});
        Check_Property_Tables(report);
        take_messages();
        EXPECT_EQ(property_table_state().Lut_Status[kind], 1);
        EXPECT_EQ(seen_path, path);
        EXPECT_EQ(seen_version, c.version);
      }
    }
  }
}

TEST_F(PropertyTablesTest, RegulatorAndFittingExpectTheirOwnCurrentText) {
  write_current_tables();
  write_table(kLutRegulator, "NV.10.2", {named_row(430, "R")});
  write_table(kLutFitting, "NV.10.2", {named_row(436, "F")});
  int16_t report = 0;
  Check_Property_Tables(report);
  EXPECT_EQ(report, 0);  // from 10 upwards the flag is left alone
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(property_table_state().Lut_Status[kLutRegulator], 0);
  EXPECT_EQ(property_table_state().Lut_Status[kLutFitting], 0);
  EXPECT_EQ(property_table_state().Lut_Status[kLutPipe], 1);
}

TEST_F(PropertyTablesTest, QuietCheckLeavesTheCodesOfMissingEmptyAndOldTables) {
  write_current_tables();
  tree.write("props/valves.vpf", "");
  std::filesystem::remove(tree.path("props/wells.wpf"));
  write_table(kLutCompressor, "NV.7.0", {});
  int16_t report = 0;
  Check_Property_Tables(report);
  EXPECT_TRUE(take_messages().empty());
  const auto& s = property_table_state().Lut_Status;
  EXPECT_EQ(s[kLutValve], -1);
  EXPECT_EQ(s[kLutWell], -2);
  EXPECT_EQ(s[kLutCompressor], -4);
  // A table between 8.1 and 10 turns reporting on.
  write_table(kLutWell, "NV.9.1", {});
  script_answers({NV_ID_NO});
  Check_Property_Tables(report);
  EXPECT_EQ(report, 1);
}

TEST_F(PropertyTablesTest, MissingAndEmptyTablesAreReportedOnce) {
  write_current_tables();
  tree.write("props/valves.vpf", "");
  std::filesystem::remove(tree.path("props/wells.wpf"));
  int16_t report = 1;
  Check_Property_Tables(report);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "The Valve Property Table (" + props + "valves.vpf) Is Empty...");
  EXPECT_EQ(msgs[1], "The Well Property Table (" + props + "wells.wpf) Does Not Exist...");
  EXPECT_EQ(property_table_state().Lut_Status[kLutValve], 0);
  EXPECT_EQ(property_table_state().Lut_Status[kLutWell], 0);
}

TEST_F(PropertyTablesTest, ModelFolderOfferMovesTheFolderAndChecksEveryKindAgain) {
  // Only the model folder holds the tables, and no valve table anywhere.
  for (int16_t k = 0; k < 6; ++k)
    write_table(k, kLutKinds[k].current_version, {named_row(kRecordLength[k], "X")}, "models");
  std::filesystem::remove(tree.path("models/valves.vpf"));
  script_answers({NV_ID_YES});
  int16_t report = 1;
  Check_Property_Tables(report);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_NE(msgs[0].find("Does Not Contain The Currently Assigned Property Table (pipes.ppf)."),
            std::string::npos);
  EXPECT_NE(msgs[0].find("\r\n\r\nWould You Like To Change The Property Table Path To That Directory."),
            std::string::npos);
  EXPECT_EQ(msgs[1],
            "The Valve Property Table (" + models + "valves.vpf) Does Not Exist...");  // no second offer
  EXPECT_EQ(nv::shell::settings_globals().Property_Folder, models);
  for (int16_t k = 0; k < 6; ++k)
    EXPECT_EQ(property_table_state().Lut_Status[k], k == kLutValve ? 0 : 1) << k;
}

TEST_F(PropertyTablesTest, ATableNamedInAnotherLetterCaseIsFoundAndRead) {
  write_current_tables();
  std::filesystem::rename(tree.path("props/pipes.ppf"), tree.path("props/PIPES.PPF"));
  int16_t a = 0, b = 0;
  Load_Property_Tables(a, b);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(property_table_state().Lut_Status[kLutPipe], 1);
  float eff = 0, rough = 0;
  int16_t row = 0;
  Pipe_Size_Lookup("4 PE", 1, eff, rough, row);
  EXPECT_EQ(row, 1);
}

TEST_F(PropertyTablesTest, StatusAfterLoadFollowsWhatTheStoreRead) {
  write_current_tables();
  // Current version texts, but no whole record: the store reads nothing.
  tree.write("props/valves.vpf", "NV.10.2   ");
  tree.write("props/pipes.ppf", "NV.10.2   ");
  int16_t a = 0, b = 0;
  EXPECT_GT(Load_Property_Tables(a, b), 0);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], msg::kErrorReadingPipeTable);
  EXPECT_EQ(property_table_state().Lut_Status[kLutValve], 0);
  // The pipe table's failed read makes it unusable as well.
  EXPECT_EQ(property_table_state().Lut_Status[kLutPipe], 0);
}

// A row holding a number that is not finite (an inside diameter of NaN,
// once solved to pressures of NaN; infinity, once a pipe of no drop; a
// fitting's length) makes its table unusable, with a message naming the
// table and the row; the table is not solved with.
TEST_F(PropertyTablesTest, ARowThatIsNotANumberRefusesItsTableNamingTheRow) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (const float bad : {nan, inf}) {
    SCOPED_TRACE(bad);
    write_current_tables();
    write_table(kLutPipe, "NV.10.2",
                {pipe_row("2 PE", 1.943f, 0.00006f, 100), pipe_row("4 PE", bad, 0.0018f, 95)});
    Record fitting = named_row(436, "ELL 2");
    fitting.f32(40, bad).text(56, 10, "Inches").text(66, 10, "Feet");
    write_table(kLutFitting, "NV.10.3", {named_row(436, "ELBOW"), named_row(436, "TEE"), fitting});
    int16_t a = 0, b = 0;
    Load_Property_Tables(a, b);
    const std::string folder = props;
    EXPECT_EQ(take_messages(),
              (std::vector<std::string>{"The Pipe Property Table (" + folder +
                                            "pipes.ppf) Cannot Be Used - Row 2 Holds A Value "
                                            "That Is Not A Number...",
                                        "The Fitting Property Table (" + folder +
                                            "fit.fpf) Cannot Be Used - Row 3 Holds A Value "
                                            "That Is Not A Number..."}));
    EXPECT_EQ(property_table_state().Lut_Status[kLutPipe], 0);
    EXPECT_EQ(property_table_state().Lut_Status[kLutFitting], 0);
    EXPECT_EQ(property_table_state().Lut_Status[kLutValve], 1);
    char none[2] = {};
    EXPECT_EQ(GetPLutVal(0, none, 13), 0);  // no row of it is solved with
  }
}

TEST_F(PropertyTablesTest, NoModelOpenFreesAndReturnsZero) {
  write_current_tables();
  int16_t a = 1, b = 1;
  Load_Property_Tables(a, b);
  nv::shell::settings_globals().Current_Model.clear();
  EXPECT_EQ(Load_Property_Tables(a, b), 0);
  EXPECT_TRUE(take_messages().empty());
  char none[2] = {};
  EXPECT_EQ(GetPLutVal(0, none, 13), 0);  // freed
}

TEST_F(PropertyTablesTest, PipeTableOfItem65ZeroOrEmptyIsPipePpf) {
  for (const char* item : {"0", ""}) {
    write_header({{65, item}});
    tree.write("props/pipe.ppf", table_file(432, "NV.10.2", {pipe_row("2 ST", 2.067f, 0.0018f, 100)}));
    std::string path;
    EXPECT_EQ(Load_Pipe_Table(path, 1), 1) << item;
    EXPECT_EQ(path, props + "pipe.ppf");
  }
}

TEST_F(PropertyTablesTest, PipeTableNotFoundIsToldEvenWithoutReports) {
  std::string path = props + "nowhere.ppf";
  EXPECT_LE(Load_Pipe_Table(path, 0), 0);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(
      msgs[0],
      "The Pipe Property Table (nowhere.ppf) Was Not Found In The Current Property Table Path. An Empty "
      "Pipe Property Table Will Be Opened. Use The Path Routine To Change The Property Table Path, Or Use "
      "The Property Tables Routine To Change The Pipe Property Table Name.");
}

TEST_F(PropertyTablesTest, SizeGroupListThatLoadsNothingLeavesTheBuiltInGroups) {
  nv::model::header_globals().Size_Group_List_Name = "pipe_size_group";
  tree.write("lists/pipe_size_group.lst", "whatever\r\n");
  table_seams().Load_Data_List = [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t {
    return 0;
  };
  write_current_tables();
  std::string path;
  Load_Pipe_Table(path, 1);
  EXPECT_EQ(property_table_state().Size_Group_List_Index, 0);
  EXPECT_EQ(Size_Group_Name(0), "Group-1");
}

TEST_F(PropertyTablesTest, PipeSizeLookup) {
  write_current_tables();
  write_table(kLutPipe, "NV.10.2",
              {pipe_row("4 PE", 4.026f, 0.0018f, 95), pipe_row("6 PE", 6.065f, 0.002f, 0)});
  int16_t a = 0, b = 0;
  Load_Property_Tables(a, b);
  float eff = 0, rough = 0;
  int16_t row = -1;
  // Listed: the store's values of that row.
  char code[2] = {};
  const float d = Pipe_Size_Lookup("4 PE      ", 2, eff, rough, row);
  EXPECT_EQ(row, 1);
  EXPECT_FLOAT_EQ(d, static_cast<float>(GetPLutVal(1, code, 2)));
  EXPECT_NEAR(eff, 0.95f, 1e-6);
  EXPECT_FLOAT_EQ(rough, static_cast<float>(GetPLutVal(1, code, 8)));
  // A listed size without an efficiency: the factor 1.
  Pipe_Size_Lookup("6 PE", 1, eff, rough, row);
  EXPECT_EQ(row, 2);
  EXPECT_FLOAT_EQ(eff, 1.0f);
  // Not listed: the number times the factor.
  EXPECT_FLOAT_EQ(Pipe_Size_Lookup("4", 1, eff, rough, row), 4.0f);
  EXPECT_EQ(row, 0);
  EXPECT_FLOAT_EQ(rough, 0.0007f);
  EXPECT_FLOAT_EQ(eff, 1.0f);
  EXPECT_FLOAT_EQ(Pipe_Size_Lookup("2.5 IN", 2, eff, rough, row), 5.0f);
  // The pipe word 0: never the table.
  property_table_state().Lut_Status[kLutPipe] = 0;
  EXPECT_FLOAT_EQ(Pipe_Size_Lookup("4 PE", 1, eff, rough, row), 4.0f);
  EXPECT_EQ(row, 0);
}

// Each kind of row no lookup can use, in each of the six tables, is named
// once at load with the table and the row: a code an earlier row holds (the
// first row is taken), a last row the file cuts short (not read), and in
// the pipe table a bore not above zero (the code's number is taken). The
// lookup and the store then take what the message says.
TEST_F(PropertyTablesTest, RowsNoLookupCanUseAreNamedOnceAtLoad) {
  for (int16_t kind = 0; kind < 6; ++kind) {
    SCOPED_TRACE(kind);
    write_current_tables();
    const size_t length = kRecordLength[kind];
    std::vector<Record> rows;
    if (kind == kLutPipe)
      rows = {pipe_row("2 STEEL", 2.067f, 0.0018f, 95), pipe_row("4 STEEL", 4.026f, 0.0018f, 95),
              pipe_row("2 STEEL", 1.5f, 0.0018f, 95),   pipe_row("6 STEEL", -1, 0.0018f, 95),
              pipe_row("8 STEEL", 0, 0.0018f, 95)};
    else
      rows = {named_row(length, "A"), named_row(length, "B"), named_row(length, "A")};
    write_table(kind, kLutKinds[kind].current_version, rows);
    const std::string path = props + nv::model::Get_Hdr_Text(kLutKinds[kind].header_item) +
                             kLutKinds[kind].extension;
    // Half a row more: a file cut inside its last row.
    {
      std::ofstream f(path, std::ios::binary | std::ios::app);
      f << std::string(length / 2, 'C');
    }
    int16_t a = 0, b = 0;
    Load_Property_Tables(a, b);
    const std::string head = std::string(kLutKinds[kind].caption) + " Property Table (" + path + ") Has ";
    const std::string text =
        kind == kLutPipe
            ? head + "4 Rows That Cannot Be Used As It Stands:\r\n"
                     "Row 3 (2 STEEL): The Code Of Row 1 Again - Row 1 Is Taken\r\n"
                     "Row 4 (6 STEEL): No Inside Diameter Above Zero - Its Code's Number Is Taken As The "
                     "Inside Diameter\r\n"
                     "Row 5 (8 STEEL): No Inside Diameter Above Zero - Its Code's Number Is Taken As The "
                     "Inside Diameter\r\n"
                     "Row 6: Cut Short - Not Read"
            : head + "2 Rows That Cannot Be Used As It Stands:\r\n"
                     "Row 3 (A): The Code Of Row 1 Again - Row 1 Is Taken\r\n"
                     "Row 4: Cut Short - Not Read";
    EXPECT_EQ(take_messages(), std::vector<std::string>{text});
    EXPECT_EQ(property_table_state().Lut_Status[kind], 1);
    if (kind != kLutPipe) continue;
    // The lookup: the first row of a code; the code's number for a row of no bore.
    struct Take {
      const char* code;
      int16_t row;
      float inside;
    } const takes[] = {{"2 STEEL", 1, 2.067f}, {"6 STEEL", 4, 6}, {"8 STEEL", 5, 8}, {"10 STEEL", 0, 10}};
    float eff = 0, rough = 0;
    int16_t row = 0;
    for (const Take& t : takes) {
      EXPECT_FLOAT_EQ(Pipe_Size_Lookup(t.code, 1, eff, rough, row), t.inside) << t.code;
      EXPECT_EQ(row, t.row) << t.code;
    }
  }
  // Sound tables load without a word.
  write_current_tables();
  int16_t a = 0, b = 0;
  Load_Property_Tables(a, b);
  EXPECT_TRUE(take_messages().empty());
}

// ---- codes and names ----

TEST_F(PropertyTablesTest, SizeGroupsWithoutAndWithAList) {
  const std::pair<int16_t, const char*> names[] = {
      {0, "Group-1"}, {19, "Group-20"}, {-1, "None"}, {-5, "None"}};
  for (auto [code, name] : names) EXPECT_EQ(Size_Group_Name(code), name);
  const std::pair<const char*, int16_t> codes[] = {
      {"Group-1", 0}, {"Group-20", 19}, {"Group-", -1},      {"group-3", -1},
      {"None", -1},   {"Group-2.5", 2}, {"Group-99999", -1}, {"Group-32768", 32767}};
  for (auto [name, code] : codes) EXPECT_EQ(Size_Group_Code(name), code) << name;
  auto& st = property_table_state();
  st.Size_Group_List = {DataList{"g", {{"Mains", 1}, {"Services", 2}, {"Other mains", 1}}}};
  st.Size_Group_List_Index = 1;
  EXPECT_EQ(Size_Group_Name(1), "Mains");  // the first of two
  EXPECT_EQ(Size_Group_Name(7), "None");
  EXPECT_EQ(Size_Group_Code("Services"), 2);
  EXPECT_EQ(Size_Group_Code("services"), -1);
  EXPECT_EQ(Size_Group_Code("Group-2"), -1);
}

TEST_F(PropertyTablesTest, ValveCompressorAndPipeTableEquations) {
  const std::pair<int16_t, const char*> valve[] = {{0, "Universal"}, {1, "Crane"}, {2, "Rockwell"},
                                                   {9, "Check"},     {-2, ""},     {5, ""}};
  for (auto [c, n] : valve) EXPECT_EQ(Valve_Eq_Name(c), n);
  const std::pair<const char*, int16_t> valve_codes[] = {{"check ", 9},   {" check", -1},    {"UNIV-REG", -2},
                                                         {"rw-reg", -2},  {"GROVE-REG", -2}, {"crane", 1},
                                                         {"whatever", -1}};
  for (auto [n, c] : valve_codes) EXPECT_EQ(Valve_Eq_Code(n), c) << n;
  const std::pair<int16_t, const char*> comp[] = {
      {0, "Adiabatic"}, {1, "Empirical"}, {2, "Rule-Of-Thumb"}, {3, "Polytropic"}, {4, ""}};
  for (auto [c, n] : comp) {
    EXPECT_EQ(Comp_Method_Name(c), n);
    if (*n) {
      EXPECT_EQ(Comp_Method_Code(nv::platform::ascii_upper(n)), c);
    }
  }
  EXPECT_EQ(Comp_Method_Code("rule-of-thumb"), 2);
  EXPECT_EQ(Comp_Method_Code("isothermal"), -1);
  table_seams().Flow_Eq_Name = [](int16_t c) { return c == 4 ? std::string("Weymouth") : std::string(); };
  table_seams().Flow_Eq_Code = [](const std::string& n) -> int16_t { return n == "Weymouth" ? 4 : 0; };
  EXPECT_EQ(Pipe_Table_Eq_Name(0), "Pipe Assignment");
  EXPECT_EQ(Pipe_Table_Eq_Name(4), "Weymouth");
  EXPECT_EQ(Pipe_Table_Eq_Code(""), 0);
  EXPECT_EQ(Pipe_Table_Eq_Code("Pipe Assignment"), 0);
  EXPECT_EQ(Pipe_Table_Eq_Code("Weymouth"), 4);
}

TEST_F(PropertyTablesTest, OldRegulatorMakesAndNames) {
  struct Case {
    const char* make;
    const char* name;
    int16_t code;
  };
  const Case cases[] = {{"universal", "mn-2", 0}, {"UNIVERSAL", "MN-2", 7}, {"Fisher  ", "FC-99", 0},
                        {"ROCKWELL", "RW", 1},    {"grove", "", 6},         {"GROVE80", "", 8},
                        {"ACME", "MN", -1}};
  for (const Case& c : cases) EXPECT_EQ(Old_Reg_Eq_Code(c.make, c.name), c.code) << c.make << c.name;
  EXPECT_EQ(Old_Reg_Make_Name("FC 627-1"), "Fisher");
  EXPECT_EQ(Old_Reg_Make_Name("RW 441"), "Rockwell");
  EXPECT_EQ(Old_Reg_Make_Name("GR 80"), "Grove");
  EXPECT_EQ(Old_Reg_Make_Name("MN FLOWGRID"), "Mooney");
  EXPECT_EQ(Old_Reg_Make_Name("fc 627"), "");
  EXPECT_EQ(Old_Reg_Model_Text("FC 627-1"), "627-1");
  EXPECT_EQ(Old_Reg_Model_Text("FC"), "");
  // From the fourth character, the length less the dash's place.
  EXPECT_EQ(Old_Reg_Size_Text("FC 627-1"), "6");
  EXPECT_EQ(Old_Reg_Size_Text("FC-627"), "627");
  EXPECT_EQ(Old_Reg_Size_Text("FC 627"), "627");
  EXPECT_EQ(Old_Reg_Size_Text("FC 62-"), "");
}

TEST_F(PropertyTablesTest, CapacityTextAndNumberFormats) {
  float capacity = 0;
  // No regulator table is loaded: the store's -1.
  EXPECT_EQ(Reg_Capacity_Text(1, "REG-1", capacity), "N/C - Calculation Error");
  EXPECT_FLOAT_EQ(capacity, -1);
  EXPECT_EQ(format_number(12.3456, "0.000"), "12.346");
  EXPECT_EQ(format_number(-0.0004, "0.00"), "0.00");
  EXPECT_EQ(format_number(2.5, "0"), "3");
  EXPECT_EQ(format_number(1.0 / 0.0, "0.00"), "");
  EXPECT_EQ(format_number(std::nan(""), ""), "");
  EXPECT_EQ(format_number(1234.5, ""), "1234.5");
  nv::shell::text_conversion_state().Locale_Separators.decimal = ',';
  EXPECT_EQ(format_number(1.25, "0.00"), "1,25");
}

}  // namespace
}  // namespace nv::tables::test
