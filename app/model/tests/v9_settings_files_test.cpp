// Version 9 graphic settings, attribute settings, defaults and unit
// spellings: fixtures written here line by line, the tables of cases from
// the formats' own tables.
#include "base/text_conversion.h"
#include "exchange/v9_files.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/tests/v9_test_support.h"

namespace nv::model::test {
namespace {

// Checks the readers and writers of the .grf, .cat, .pat and .dft files and the unit spellings
// they rely on. Reading tests build a file from lines, load it and look at the program's shared
// state; writing tests fill that state, write and compare the bytes. The helpers num, grf_lines
// and cat_lines state the expected layout apart from the code under test. Since the state is
// shared, the store is cleared before and after each test, but within one test it carries over
// from step to step.
class V9SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override { clear_store(tmp.dir()); }
  void TearDown() override { clear_store(tmp.dir()); }
  std::string base(const std::string& name = "old") { return tmp / name; }
  TempFolder tmp;
};

// Gives " 3" for 3, " .5" for 0.5 and "-.5" for -0.5. The stream keeps six significant digits,
// enough for the values used here, though a larger one would turn to exponent form.
std::string num(double v) {
  std::string t = v < 0 ? "" : " ";
  std::ostringstream o;
  o << v;
  std::string b = o.str();
  // The runtime writes no zero before the point.
  if (b.rfind("0.", 0) == 0) b.erase(0, 1);
  if (b.rfind("-0.", 0) == 0) b.erase(1, 1);
  return t + b;
}

// A graphic settings file of version 9: options, three views of 151
// settings, three views of 21 texts and the four texts.
std::vector<std::string> grf_lines(const std::array<int32_t, 101>& options,
                                   const std::function<double(int, int)>& view) {
  std::vector<std::string> l = {"9.4"};
  for (int32_t o : options) l.push_back(num(o));
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 150; ++s) l.push_back(num(view(s, v)));
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 20; ++s) l.push_back("t" + std::to_string(s) + "v" + std::to_string(v));
  for (const char* t : {"Arial", "Plotter", "TitleA", "2.0"}) l.push_back(t);
  return l;
}

// Covers values that change between file and store. Options 67 and 82, zero in the file, come out
// as 100 and -1; option 5 is copied to 73, 3 to 76 and 10 to 81; option 27 turns into the
// coordinate unit and is then cleared.
TEST_F(V9SettingsFiles, GraphicSettingsAreAdaptedOnReading) {
  std::array<int32_t, 101> o{};
  o[18] = 1;
  o[29] = 40;
  o[5] = 9;
  o[3] = 1;
  o[10] = 6;
  o[27] = 5;
  auto view = [](int s, int v) -> double {
    if (s >= 49 && s <= 53) return 1;  // five non-zero settings
    // Any view has the five settings above, but 43 is on in view 0 alone. There it becomes their
    // count, 5; in view 1 it stays 0.
    if (s == 43) return v == 0 ? 1 : 0;
    if (s == 6) return 3;
    if (s == 120) return 77;
    return 0;
  };
  const auto l = grf_lines(o, view);
  // A line too many or too few would shift all that follows, so the test stops here instead of
  // reporting misplaced values.
  ASSERT_EQ(l.size(), std::size_t(kGraphicSettingsLines90));
  write_file(base() + ".grf", lines(l));
  Read_Grf_90(base());
  GraphicSettings& g = graphic_settings();
  EXPECT_EQ(g.Drawing_Options[18], 10);
  EXPECT_EQ(g.Drawing_Options[29], 10);
  EXPECT_EQ(g.Drawing_Options[73], 9);
  EXPECT_EQ(g.Drawing_Options[76], 1);
  EXPECT_EQ(g.Drawing_Options[81], 6);
  EXPECT_EQ(g.Drawing_Options[82], -1);
  EXPECT_EQ(g.Drawing_Options[67], 100);
  EXPECT_EQ(g.Drawing_Options[27], 0);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
  EXPECT_EQ(g.view(43, 0), 5);
  EXPECT_EQ(g.view(43, 1), 0);
  EXPECT_EQ(g.view(115, 2), 3);
  EXPECT_EQ(g.view(121, 1), 77);
  EXPECT_EQ(g.view(124, 0), 10000);
  EXPECT_EQ(g.view(125, 0), 12632256);
  EXPECT_EQ(g.text(20, 2), "t20v2");
  EXPECT_EQ(g.Title_Block_Definition, "TitleA");
  // The file has Arial and 2.0 in these places, but reading does not keep them; only the title
  // block definition comes through.
  EXPECT_EQ(g.Plot_Font_Name, "");
  EXPECT_EQ(g.Title_Block_Format, "");
}

TEST_F(V9SettingsFiles, OptionEighteenBothWays) {
  const std::pair<int32_t, int32_t> reads[] = {{0, 0}, {1, 10}, {2, 15}};
  for (auto [file, want] : reads) {
    std::array<int32_t, 101> o{};
    o[18] = file;
    write_file(base() + ".grf", lines(grf_lines(o, [](int, int) { return 0.0; })));
    Read_Grf_90(base());
    EXPECT_EQ(graphic_settings().Drawing_Options[18], want) << file;
  }
  // Writing divides by ten and rounds halves to the even number: 2.5 gives 2, 3.5 gives 4 and 1.5
  // gives 2. Cutting off would give 3 for 35 and 1 for 15.
  const std::pair<int32_t, std::string> writes[] = {{25, " 2"}, {35, " 4"}, {15, " 2"}, {10, " 1"}};
  for (auto [value, want] : writes) {
    graphic_settings().Drawing_Options[18] = value;
    Write_Grf_90(base("out"));
    std::string text = read_file(base("out") + ".grf");
    std::vector<std::string> l;
    std::size_t at = 0;
    // Twenty lines are enough: the version and options 0 to 18, which puts option 18 at index 19.
    while (l.size() < 20) {
      std::size_t e = text.find("\r\n", at);
      l.push_back(text.substr(at, e - at));
      at = e + 2;
    }
    EXPECT_EQ(l[19], want) << value;
  }
}

TEST_F(V9SettingsFiles, GraphicSettingsWriteTheirFile) {
  GraphicSettings& g = graphic_settings();
  std::array<int32_t, 101> o{};
  // Values of i + 1 differ from one option to the next, so a shifted line shows. The lines after
  // this set what the file must hold where it departs from the store.
  for (int i = 0; i <= 100; ++i) g.Drawing_Options[i] = o[i] = i + 1;
  o[18] = 2;  // 19 / 10
  o[27] = 8;  // Metres
  // These options are written as 0 although the store holds 33 to 36 and 51 to 58 for them.
  for (int i : {32, 33, 34, 35, 50, 51, 52, 53, 54, 55, 56, 57}) o[i] = 0;
  nv::shell::model_values().Coord_Units = "Metres";
  // Settings 151 to 200 are filled too, and must not reach the file, which has 151 for a view.
  // Setting 44 is written as 1 for any such non-zero value as 7.
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 200; ++s) g.view(s, v) = s == 44 ? 7 : s + v / 4.0;
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 20; ++s) g.text(s, v) = "t" + std::to_string(s) + "v" + std::to_string(v);
  g.Plot_Font_Name = "Arial";
  g.Plot_Printer_Name = "Plotter";
  g.Title_Block_Definition = "TitleA";
  g.Title_Block_Format = "2.0";
  Write_Grf_90(base("out"));
  auto want = grf_lines(o, [](int s, int v) { return s == 44 ? 1 : s + v / 4.0; });
  EXPECT_EQ(read_file(base("out") + ".grf"), lines(want));
}

TEST_F(V9SettingsFiles, CoordinateUnitCodes) {
  const std::pair<const char*, int16_t> written[] = {
      {"Feet", 0}, {"Degrees L/L", 0}, {"Metres", 8}, {"metres", 8},     {"M", 5},         {"Inches", 2},
      {"IN", 6},   {"FT", 4},          {"CM", 7},     {"Centimetre", 3}, {"Kilometres", 0}};
  for (auto [unit, code] : written) EXPECT_EQ(Length_Unit_Code_90(unit), code) << unit;
  const std::pair<int16_t, const char*> read[] = {
      {0, "Feet"},   {1, "Metres"},     {2, "Inches"}, {3, "Centimetre"}, {4, "Feet"}, {5, "Metres"},
      {6, "Inches"}, {7, "Centimetre"}, {8, "Metres"}, {9, ""},           {-1, ""}};
  // Code 9 follows code 8, so the empty text shows that an unknown code clears the unit rather
  // than leaving Metres in place.
  for (auto [code, unit] : read) {
    Set_Old_Coord_Unit(code);
    EXPECT_EQ(nv::shell::model_values().Coord_Units, unit) << code;
  }
}

// The commas in the file name and the query check that these lines are read whole. The fields
// argument starts with the field count.
std::vector<std::string> cat_lines(const std::string& type, const std::vector<std::string>& fields) {
  std::vector<std::string> l = {type,     "C:\\db\\cust, north.dbf",
                                "LINKID", "LOAD",
                                "CFH",    "SELECT * FROM A, B",
                                " 1",     "V1",
                                "V2",     " 1",
                                "ADDR",   " 0"};
  l.insert(l.end(), fields.begin(), fields.end());
  return l;
}

TEST_F(V9SettingsFiles, AttributeSettingsTypeTextsAndFlags) {
  std::vector<std::string> f = {" 3"};
  // Seven lines make a field, the fifth being its display flag. For this type the names win over
  // the file: GOVERNOR is shown despite 0, FITTING_3 hidden despite 1, and ALLOW_CALC gets its own
  // data list.
  for (auto [name, display] : {std::pair{"GOVERNOR", " 0"}, {"FITTING_3", " 1"}, {"ALLOW_CALC", " 1"}})
    for (const auto& s : std::vector<std::string>{name, " 2", " 10", "Shown", display, " 1", "list_a"})
      f.push_back(s);
  // The type line packs three things: the minus sign sets relative_path, 7 is the type and 9.1 the
  // definition version.
  write_file(base() + ".cat", lines(cat_lines("-7.9.1", f)));
  // A .pat has no lines for the load field and its units, so it is two lines shorter than a .cat
  // before the field count.
  write_file(base() + ".pat",
             lines({"3", "pipes, old.dbf", "PID", "SQL, text", " 0", "A", "B", " 0", "AD", " 1", "-1"}));
  Read_Att_Settings_90(base());
  const AttLinkSettings c = v9_att_link(0);
  EXPECT_EQ(c.file_type, 7);
  EXPECT_EQ(c.definition_version, "9.1");
  EXPECT_EQ(c.relative_path, 1);
  EXPECT_EQ(c.file_name, "C:\\db\\cust, north.dbf");  // read whole
  EXPECT_EQ(c.total_load_units, "CFH");
  EXPECT_EQ(c.sql_text, "SELECT * FROM A, B");
  EXPECT_EQ(c.load_update_method, 1);
  EXPECT_EQ(c.connected, 0);
  ASSERT_EQ(c.field_count, 3);
  EXPECT_EQ(c.fields[1].display, 1);  // GOVERNOR, whatever the file says
  EXPECT_EQ(c.fields[2].display, 0);  // FITTING_3
  EXPECT_EQ(c.fields[3].data_list, "uk_service_calc");
  EXPECT_EQ(c.fields[1].data_list, "list_a");
  // The linked kind's data lists were loaded (list_a named, none found).
  const AttLinkSettings p = v9_att_link(1);
  EXPECT_EQ(p.file_type, 3);
  EXPECT_EQ(p.definition_version, "");
  EXPECT_EQ(p.file_name, "pipes");  // cut at the comma
  EXPECT_EQ(p.connected, 1);
  EXPECT_EQ(p.field_count, -1);
}

TEST_F(V9SettingsFiles, AttributeSettingsOfALinkedFileTakeTheFlagsAsTheyAre) {
  std::vector<std::string> f = {" 1", "GOVERNOR", " 2", " 10", "Shown", " 0", " 1", ""};
  write_file(base() + ".cat", lines(cat_lines("6.9.1", f)));
  Read_Att_Settings_90(base());
  EXPECT_EQ(v9_att_link(0).fields[1].display, 0);
  // No pipe file: no link, connected, no fields.
  const AttLinkSettings p = v9_att_link(1);
  EXPECT_EQ(p.file_type, 0);
  EXPECT_EQ(p.connected, 1);
  EXPECT_EQ(p.field_count, 0);
}

TEST_F(V9SettingsFiles, AttributeSettingsWritten) {
  // Copies of the cleared links; changes to them take effect when set_v9_att_link puts them back.
  std::array<AttLinkSettings, 2> s = {v9_att_link(0), v9_att_link(1)};
  Write_Att_Settings_90(base("none"));
  EXPECT_FALSE(exists(base("none") + ".cat"));
  EXPECT_FALSE(exists(base("none") + ".pat"));
  s[0].file_type = 3;
  s[0].field_count = 1;
  s[0].fields.push_back(AttFieldDefinition{"F", 1, 2, "D", 1, 1, "L"});
  s[0].file_name = "c.dbf";
  s[0].link_id_field = "LINKID";
  s[0].connected = 1;
  s[1].file_type = 6;
  s[1].field_count = 1;
  s[1].fields.push_back(AttFieldDefinition{"NAME", 2, 20, "Name", 1, 0, "names"});
  s[1].file_name = "p.pdb";
  set_v9_att_link(0, s[0]);
  set_v9_att_link(1, s[1]);
  Write_Att_Settings_90(base("out"));
  // Field F is set and counted in the link, yet type 3 writes -1 and no field lines. The type 6
  // link below does write its field.
  EXPECT_EQ(read_file(base("out") + ".cat"),
            lines({"3", "c.dbf", "LINKID", "", "", "", " 0", "", "", " 0", "", " 1", "-1"}));
  EXPECT_EQ(read_file(base("out") + ".pat"), lines({"6.9.1", "p.pdb", "", "", " 0", "", "", " 0", "", " 1",
                                                    " 1", "NAME", " 2", " 20", "Name", " 1", " 0", "names"}));
  // Type 0 with the rest of the link filled in still makes a file, whereas the cleared link at the
  // start made none.
  s[0].file_type = 0;
  set_v9_att_link(0, s[0]);
  Write_Att_Settings_90(base("zero"));
  EXPECT_EQ(read_file(base("zero") + ".cat").substr(0, 3), "0\r\n");
}

TEST_F(V9SettingsFiles, UnitSpellingsBothWays) {
  // Letter case and trailing blanks do not matter to the match, and Meters/sec stays as it is.
  const std::pair<const char*, const char*> current[] = {
      {"meters", "Metres"},         {"METERS", "Metres"},         {"Feet", "Feet"},
      {"MILLIMETER", "Millimetre"}, {"Centimeter", "Centimetre"}, {"kilometers", "Kilometres"},
      {"Liters/min", "Litres/min"}, {"m^3/hr", "M3/hr"},          {"Meters/sec", "Meters/sec"},
      {"Btu/m^3", "Btu/m^3"},       {"METERS  ", "Metres"},
  };
  for (auto [from, to] : current) EXPECT_EQ(nv::shell::Buffer_To_Text(Map_Unit_Spelling(from)), to) << from;
  // The key decides along with the text: Centimetre changes under LUS but not under QUS. Nor is
  // this the reverse of the table above, as Metres stays Metres under LUS.
  struct Case {
    const char *key, *from, *to;
  } old[] = {
      {"PUS", "Kg/m2", "Kg/m^2"},
      {"PUS", "KG/CM2", "Kg/cm^2"},
      {"ZUS", "Metres", "Metres"},
      {"LUS", "Metres", "Metres"},
      {"LUS", "Centimetre", "Centimeter"},
      {"DUS", "Millimetre", "Millimeter"},
      {"RUS", "Kilometres", "Kilometers"},
      {"HVUS", "Btu/m3", "Btu/m^3"},
      {"HVUS", "MJoules/m3", "MJoules/m^3"},
      {"QUS", "Litres/min", "Liters/min"},
      {"VELUS", "Metres/sec", "Meters/sec"},
      {"VELUS", "KMetres/hr", "KMeters/hr"},
      {"VOLUS", "Litres", "Liters"},
      {"QUS", "Centimetre", "Centimetre"},
      {"LUS", "feet", "feet"},
  };
  for (const auto& c : old) EXPECT_EQ(Map_Unit_Name_90(c.key, c.from), c.to) << c.key << " " << c.from;
}

TEST_F(V9SettingsFiles, DefaultsFileOfVersionNineTwo) {
  DefaultsState& d = defaults_state();
  auto& v = nv::shell::model_values();
  d.Print_Font_Name = "Arial";
  for (int i = 0; i <= 10; ++i) d.Item_Default_Values[i] = "v" + std::to_string(i);
  // Starts at -1 so that a negative flag, written without the leading blank, is covered.
  for (int i = 0; i <= 20; ++i) d.Item_Default_Flags[i] = int16_t(i - 1);
  for (int i = 0; i <= 40; ++i) v.Decimals_Table[i] = float(i) / 2;
  const char* units[16] = {"Millimetre", "Litres/min", "Centimetre", "x3",         "Litres/min", "Metres",
                           "Kg/m2",      "x7",         "CFH",        "Kilometres", "x10",        "x11",
                           "x12",        "MJ/m3",      "Metres/sec", "Metres"};
  for (int i = 0; i < 16; ++i) v.Unit_Names[i] = units[i];
  // The explicit length 7 keeps the NUL and what follows it in the string; the file must end the
  // name at the NUL, as x3. It has to come after the loop, which would overwrite it.
  v.Unit_Names[3] = std::string("x3\0junk", 7);
  d.Printer_Name = "Printer";
  for (int i = 0; i <= 50; ++i) v.Report_Options[i] = "r" + std::to_string(i);
  Write_Dft_90(base("out"));
  std::vector<std::string> want = {"9.2", "Arial"};
  for (int i = 0; i <= 10; ++i) want.push_back("v" + std::to_string(i));
  for (int i = 0; i <= 20; ++i) want.push_back(num(i - 1));
  for (int i = 0; i <= 40; ++i) {
    // Decimals have no leading blank: 0.5 is .5 here, where num gives " .5".
    want.push_back(num(i / 2.0).substr(1));
  }
  const char* spelt[16] = {"Millimetre", "Liters/min", "Centimeter", "x3",         "Liters/min", "Metres",
                           "Kg/m^2",     "x7",         "CFH",        "Kilometers", "x10",        "x11",
                           "x12",        "MJ/m^3",     "Meters/sec", "Metres"};
  for (const char* u : spelt) want.push_back(u);
  want.push_back("Printer");
  for (int i = 0; i <= 50; ++i) want.push_back("r" + std::to_string(i));
  ASSERT_EQ(want.size(), std::size_t(kDefaultsLines));
  EXPECT_EQ(read_file(base("out") + ".dft"), lines(want));
}

}  // namespace
}  // namespace nv::model::test
