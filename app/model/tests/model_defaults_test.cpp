#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/shell_globals.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "model_test_support.h"

namespace nv::model {
namespace {

std::string Buffer_To_Text_For_Test(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a);
}

using nv::platform::recorded_messages;
using test::read_file;
using test::TempFolder;
using test::write_file;

// The lines of a defaults file as the test writes them, from line 2 on.
struct DftFixture {
  std::string font = "Arial";
  std::vector<std::string> values{"\"2\" PE", "1000", "1050", "95", "0.25", "0", "0", "60", "3", "0.6", "1"};
  std::vector<std::string> flags = std::vector<std::string>(21, " 0");
  std::vector<std::string> decimals = std::vector<std::string>(41, " 2");
  std::vector<std::string> units{"Inches", "CFH",    "Feet",     "Percent", "MCFH",       "Feet",
                                 "Psig",   "x",      "CFH",      "Feet",    "Fahrenheit", "Centipoise",
                                 "keep",   "BTU/CF", "Feet/sec", "Miles"};
  std::string printer = "Plotter 1";
  std::vector<std::string> options = std::vector<std::string>(51, "opt");

  std::string text(const std::string& version_line) const {
    std::string s;
    if (!version_line.empty()) s += version_line + "\r\n";
    s += font + "\r\n";
    for (const auto& l : values) s += l + "\r\n";
    for (const auto& l : flags) s += l + "\r\n";
    for (const auto& l : decimals) s += l + "\r\n";
    for (const auto& l : units) s += l + "\r\n";
    s += printer + "\r\n";
    for (const auto& l : options) s += l + "\r\n";
    return s;
  }
};

int printer_asks = 0;

class ModelDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_model_state();
    printer_asks = 0;
    printer_source().default_printer = test::fake_printer("Office Laser", 2, 3, 2, 2, 600, 9, &printer_asks);
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    base = tmp / "Main St";
    for (int i = 0; i < 51; ++i) fixture.options[i] = "opt" + std::to_string(i);
    fixture.flags[10] = " 7";
    fixture.decimals[25] = " 1";
  }
  void TearDown() override { reset_printer_source(); }
  void read(int16_t mode = 1) {
    int16_t m = mode;
    Dft_File_IO(m, base);
    EXPECT_EQ(m, mode);
  }
  TempFolder tmp;
  std::string base;
  DftFixture fixture;
};

TEST_F(ModelDefaultsTest, CurrentLayout) {
  write_file(base + ".dft", fixture.text("10.1"));
  read();
  const auto& d = defaults_state();
  const auto& v = nv::shell::model_values();
  EXPECT_EQ(d.Print_Font_Name, "Arial");
  EXPECT_EQ(d.Item_Default_Values[0], "2\" PE");  // one leading quote dropped
  EXPECT_EQ(d.Item_Default_Values[2], "1050");
  EXPECT_EQ(d.Item_Default_Values[10], "1");
  EXPECT_EQ(d.Item_Default_Flags[10], 7);
  EXPECT_EQ(v.Decimals_Table[0], 2.0f);
  EXPECT_EQ(v.Decimals_Table[25], 1.0f);
  EXPECT_EQ(v.Unit_Names[6], "Psig");
  EXPECT_EQ(v.Unit_Names[12], "keep");
  EXPECT_EQ(v.Unit_Names[15], "Miles");
  EXPECT_EQ(d.Printer_Name, "Plotter 1");
  EXPECT_EQ(printer_asks, 0);
  EXPECT_EQ(v.Report_Options[0], "opt0");
  EXPECT_EQ(v.Report_Options[19], "opt19");
  EXPECT_EQ(v.Report_Options[20], "1");  // always, in this layout
  EXPECT_EQ(v.Report_Options[50], "opt50");
  // Read-time changes.
  EXPECT_EQ(v.Unit_Names[7], "Feet");
  EXPECT_EQ(v.Length_Units, "Feet");
  EXPECT_EQ(v.Coord_Units, "Feet");
  EXPECT_EQ(v.Default_Heating_Value, "1050");
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelDefaultsTest, OlderVersionsTakeTheCustomerDecimals) {
  for (const char* version : {"8.1", "9.0", "9.1"}) {
    reset_defaults_state();
    nv::shell::reset_shell_globals();
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    fixture.options[19] = "3";
    write_file(base + ".dft", fixture.text(version));
    read();
    const auto& v = nv::shell::model_values();
    EXPECT_EQ(v.Decimals_Table[25], 3.0f) << version;
    EXPECT_EQ(v.Report_Options[20], "opt20") << version;
    EXPECT_EQ(defaults_state().Print_Font_Name, "Arial") << version;
  }
  // 9.2 is read as the current layout.
  fixture.options[19] = "4";
  write_file(base + ".dft", fixture.text("9.2"));
  read();
  EXPECT_EQ(nv::shell::model_values().Decimals_Table[25], 1.0f);
  EXPECT_EQ(nv::shell::model_values().Report_Options[20], "1");
}

TEST_F(ModelDefaultsTest, FileWithoutVersionLine) {
  fixture.font = "Courier New";
  fixture.options[19] = "2";
  write_file(base + ".dft", fixture.text(""));
  read();
  EXPECT_EQ(defaults_state().Print_Font_Name, "Courier New");
  EXPECT_EQ(defaults_state().Item_Default_Values[1], "1000");
  EXPECT_EQ(defaults_state().Printer_Name, "Plotter 1");
  EXPECT_EQ(nv::shell::model_values().Decimals_Table[25], 2.0f);
}

TEST_F(ModelDefaultsTest, ReadTimeFixUps) {
  fixture.flags[10] = " 0";
  fixture.values[8] = "WEYMOUTH";
  fixture.printer = "   ";
  std::vector<std::string> asked;
  model_neighbours().Flow_Eq_Code = [&](std::string_view name) {
    asked.emplace_back(name);
    return std::optional<int16_t>(name == "WEYMOUTH" ? 4 : 0);
  };
  write_file(base + ".dft", fixture.text("10.1"));
  read();
  const auto& d = defaults_state();
  const auto& v = nv::shell::model_values();
  EXPECT_EQ(d.Item_Default_Flags[10], 5);
  EXPECT_EQ(d.Item_Default_Values[8], "4");
  EXPECT_EQ(asked, std::vector<std::string>{"WEYMOUTH"});
  EXPECT_EQ(d.Printer_Name, "Office Laser");
  const float printer[6] = {2, 3, 2, 2, 600, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v.Decimals_Table[35 + i], printer[i]) << i;
  // A number or an empty text is no equation name. What names no flow
  // equation (nothing, code 0, an unknown name) is the shipped one,
  // IGT-Improved; a code, "Facility Table" (-1) among them, stays.
  asked.clear();
  for (const auto& [value, kept] : {std::pair{"3", "3"}, {"-1", "-1"}, {"", "1"}}) {
    fixture.values[8] = value;
    write_file(base + ".dft", fixture.text("10.1"));
    read();
    EXPECT_EQ(d.Item_Default_Values[8], kept) << value;
  }
  EXPECT_TRUE(asked.empty());
  reset_model_neighbours();
  for (const char* none : {"0", "NO SUCH EQUATION"}) {
    fixture.values[8] = none;
    write_file(base + ".dft", fixture.text("10.1"));
    read();
    EXPECT_EQ(d.Item_Default_Values[8], "1") << none;
  }
  // Without a printer the settings stay as read.
  printer_source().default_printer = [] { return std::optional<PrinterCodes>(); };
  fixture.printer = "";
  write_file(base + ".dft", fixture.text("10.1"));
  read();
  EXPECT_EQ(d.Printer_Name, "");
  EXPECT_EQ(v.Decimals_Table[36], 2.0f);
}

TEST_F(ModelDefaultsTest, ChoiceOfFileAndMissingFiles) {
  // No model file: the program's own.
  fixture.font = "Program Font";
  write_file(tmp / "dft_cfg.ini", fixture.text("10.1"));
  read(1);
  EXPECT_EQ(defaults_state().Print_Font_Name, "Program Font");
  // Neither (a first start, or a program that never wrote its own): the
  // shipped values, whatever the last read left, as at start-up; new pipes
  // not sized, new nodes' pressures unknown, printer from the system.
  std::filesystem::remove(tmp / "dft_cfg.ini");
  defaults_state().Item_Default_Flags[0] = 1;
  defaults_state().Item_Default_Flags[2] = 0;
  defaults_state().Printer_Name = "Old";
  read(1);
  EXPECT_EQ(defaults_state().Item_Default_Flags[0], 0);
  EXPECT_EQ(defaults_state().Item_Default_Flags[2], 1);
  EXPECT_EQ(defaults_state().Printer_Name, "Office Laser");
  EXPECT_EQ(defaults_state().Print_Font_Name, "Arial");
  EXPECT_TRUE(recorded_messages().empty());
  // No font named anywhere: the reports' own.
  defaults_state().Print_Font_Name.clear();
  read(1);
  EXPECT_EQ(defaults_state().Print_Font_Name, "Arial");
}

TEST_F(ModelDefaultsTest, TablePositionsAreTheModelsOwn) {
  // The tables of a model that was open stood at rows 40 (nodes), 57
  // (pipes) and 12 (customers); the program's own file kept others.
  auto& options = nv::shell::model_values().Report_Options;
  options[0] = "40", options[1] = "57", options[2] = "keep", options[3] = "12";
  fixture.options[0] = "5", fixture.options[1] = "6", fixture.options[3] = "7";
  // A model without its own file: its tables open at the top, whether the
  // program's file is there or not; the other options come from the
  // program's file, or are the shipped ones (none) without it.
  for (bool program_file : {false, true}) {
    if (program_file) write_file(tmp / "dft_cfg.ini", fixture.text("10.1"));
    read(1);
    EXPECT_EQ(options[0], "") << program_file;
    EXPECT_EQ(options[1], "") << program_file;
    EXPECT_EQ(options[3], "") << program_file;
    EXPECT_EQ(options[2], program_file ? "opt2" : "");
  }
  // Its own file gives its own rows back.
  write_file(base + ".dft", fixture.text("10.1"));
  read(1);
  EXPECT_EQ(options[0], "5");
  EXPECT_EQ(options[1], "6");
  EXPECT_EQ(options[3], "7");
}

TEST_F(ModelDefaultsTest, UnitNamesAreNeverMissing) {
  auto& v = nv::shell::model_values();
  // No file anywhere: the shipped names, the samples' US customary units.
  read(2);
  const std::array<std::string, 16> shipped = {"IN",   "CFH",    "FT",       "PERCENT", "CFH", "FT",
                                               "PSIG", "FT",     "CFH",      "FT",      "F",   "CP",
                                               "SG",   "Btu/cf", "Feet/sec", "FT"};
  EXPECT_EQ(v.Unit_Names, shipped);
  EXPECT_EQ(v.Length_Units, "FT");
  // A file that leaves slots blank: only those take the shipped names.
  fixture.units[10] = "";
  fixture.units[4] = "  ";
  write_file(base + ".dft", fixture.text("10.1"));
  read(1);
  EXPECT_EQ(v.Unit_Names[10], "F");
  EXPECT_EQ(v.Unit_Names[4], "CFH");
  EXPECT_EQ(v.Unit_Names[6], "Psig");
  EXPECT_EQ(v.Unit_Names[11], "Centipoise");
  // A new model's built-in header made before any defaults were read.
  v.Unit_Names = {};
  const std::string target = tmp / "New.hdr";
  Load_Default_Header("", target);
  std::vector<std::string> lines;
  std::string text = read_file(target);
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r' ? 1 : 0)));
  ASSERT_EQ(lines.size(), 202u);
  const struct {
    int item;
    const char* text;
  } items[] = {{1, "PSIA"},    {2, "60.0"},   {3, "F"},    {4, "FT"},    {5, "CP"}, {6, "IN"},
               {7, "PERCENT"}, {9, "Btu/cf"}, {12, "CFH"}, {19, "PSIG"}, {25, "FT"}};
  for (const auto& i : items) EXPECT_EQ(lines[1 + i.item], i.text) << "item " << i.item;
}

// A first start, with no defaults file anywhere, gives new items a real gas
// in the shipped units; a file's values, and its units, hold.
TEST_F(ModelDefaultsTest, NewItemsHaveAGasWithoutAnyDefaultsFile) {
  auto& d = defaults_state().Item_Default_Values;
  d = {};
  read(2);
  EXPECT_NEAR(std::stod(d[1]), 7.23e-6 / 6.7197e-4, 1e-5);  // centipoise: 1 cP = 6.7197e-4 lbm/ft-s
  EXPECT_EQ(d[2], "1000");                                  // Btu/cf
  EXPECT_EQ(d[3], "100");                                   // percent
  EXPECT_EQ(d[7], "60");                                    // F
  EXPECT_EQ(d[9], "0.6");
  EXPECT_EQ(d[10], "1.3");
  EXPECT_EQ(d[4], "");  // pressures and loads stay unset
  // A pipe of the shipped table's first size and a flow equation.
  EXPECT_EQ(d[0], "2 PE");
  EXPECT_EQ(d[8], "1");
  std::array<std::string, 16> metric = nv::shell::model_values().Unit_Names;
  metric[10] = "Celsius";
  metric[13] = "MJ/m3";
  std::array<std::string, 11> values{};
  values[9] = "0.58";
  Fill_Missing_Default_Values(values, metric);
  EXPECT_EQ(values[9], "0.58");
  EXPECT_NEAR(std::stod(values[7]), 15.5556, 1e-3);           // 60 F
  EXPECT_NEAR(std::stod(values[2]), 1000 * 0.0372589, 1e-3);  // 1 Btu/cf = 0.0372589 MJ/m3
}

// Numbers are never all shown whole: without decimals from any defaults
// file the shipped ones hold; decimals a file gives, 0 among them, stay.
TEST_F(ModelDefaultsTest, DecimalsAreNeverAllMissing) {
  auto& dec = nv::shell::model_values().Decimals_Table;
  read(2);                   // no file anywhere
  EXPECT_EQ(dec[29], 3.0f);  // specific gravity: 0.600
  EXPECT_EQ(dec[27], 5.0f);  // viscosity: 0.01080 cP
  EXPECT_EQ(dec[0], 3.0f);   // diameter: 1.943 in
  EXPECT_EQ(dec[1], 5.0f);   // roughness: 0.00006 in
  EXPECT_EQ(dec[7], 3.0f);   // node pressure: a drop of 0.002 psi shows
  EXPECT_EQ(dec[12], 0.0f);  // the drop basis is no number of decimals: total drop
  EXPECT_EQ(dec[23], 0.0f);  // nor are the paper units (inches)
  // A page a user can print: half-inch margins, one copy, the report font's size.
  for (int margin : {13, 14, 17, 19}) EXPECT_EQ(dec[size_t(margin)], 0.5f) << margin;
  EXPECT_EQ(dec[16], 1.0f);
  EXPECT_EQ(dec[22], 10.0f);
  // A file's decimals, a 0 among them, are the model's.
  fixture.decimals[29] = " 0";
  write_file(base + ".dft", fixture.text("10.1"));
  read(1);
  EXPECT_EQ(dec[29], 0.0f);
  EXPECT_EQ(dec[27], 2.0f);
  // A file written when every decimal was 0, or one cut before its
  // decimals, shows the shipped ones.
  for (auto& d : fixture.decimals) d = " 0";
  write_file(base + ".dft", fixture.text("10.1"));
  read(1);
  EXPECT_EQ(dec[29], 3.0f);
  EXPECT_EQ(dec[25], 1.0f);
  dec.fill(0);
  write_file(base + ".dft", "10.1\r\nArial\r\n2 PE\r\n");
  read(1);
  EXPECT_EQ(dec[6], 4.0f);
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelDefaultsTest, StartUpReadClearsVelocityAndElevation) {
  auto& h = header_globals();
  h.Velocity_Unit_Name = "Feet/sec";
  h.Elevation_Unit_Name = "Feet";
  h.Velocity_Unit_Factor = 3;
  nv::shell::model_values().Efficiency_Unit_Factor = 0.01f;
  write_file(tmp / "dft_cfg.ini", fixture.text("10.1"));
  read(2);
  EXPECT_EQ(h.Velocity_Unit_Name, "");
  EXPECT_EQ(h.Elevation_Unit_Name, "");
  EXPECT_EQ(h.Velocity_Unit_Factor, 1);
  EXPECT_EQ(nv::shell::model_values().Efficiency_Unit_Factor, 1.0f);
  EXPECT_EQ(defaults_state().Print_Font_Name, "Arial");
}

TEST_F(ModelDefaultsTest, WriteThenReadBack) {
  fixture.values[0] = "4\" Steel";
  fixture.flags[3] = " -2";
  fixture.decimals[7] = " 2.5";
  write_file(base + ".dft", fixture.text("10.1"));
  read();
  DefaultsState before = defaults_state();
  auto values_before = nv::shell::model_values();
  nv::shell::model_values().Report_Options[20] = "0";
  int16_t mode = 0;
  Dft_File_IO(mode, base);
  EXPECT_EQ(mode, 0);
  std::string written = read_file(base + ".dft");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 143);
  reset_defaults_state();
  nv::shell::reset_shell_globals();
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  read();
  const auto& d = defaults_state();
  const auto& v = nv::shell::model_values();
  EXPECT_EQ(d.Print_Font_Name, before.Print_Font_Name);
  // The size text keeps its own quote: only a leading one is dropped.
  EXPECT_EQ(d.Item_Default_Values, before.Item_Default_Values);
  EXPECT_EQ(d.Item_Default_Flags, before.Item_Default_Flags);
  EXPECT_EQ(v.Decimals_Table, values_before.Decimals_Table);
  EXPECT_EQ(v.Unit_Names, values_before.Unit_Names);
  EXPECT_EQ(d.Printer_Name, before.Printer_Name);
  EXPECT_EQ(v.Report_Options, values_before.Report_Options);
  EXPECT_EQ(v.Report_Options[20], "1");  // written "0", read as "1"
  // The program's own copy at exit.
  nv::shell::model_values().Report_Options[20] = "0";
  mode = 3;
  Dft_File_IO(mode, "");
  EXPECT_EQ(read_file(tmp / "dft_cfg.ini"), read_file(base + ".dft"));
}

TEST_F(ModelDefaultsTest, FailuresAndOtherModes) {
  // A model without a name writes nothing; other modes do nothing.
  int16_t mode = 0;
  Dft_File_IO(mode, "");
  EXPECT_EQ(mode, 0);
  EXPECT_FALSE(test::exists(tmp / ".dft"));
  mode = 7;
  Dft_File_IO(mode, base);
  EXPECT_EQ(mode, 7);
  EXPECT_FALSE(test::exists(base + ".dft"));
  // A file that cannot be written.
  std::string lost = tmp / "no folder/Main St";
  mode = 0;
  Dft_File_IO(mode, lost);
  EXPECT_EQ(mode, -1);
  ASSERT_EQ(recorded_messages().size(), 1u);
  // Said with the reason the system gives.
  EXPECT_EQ(recorded_messages()[0].text, "Error Reading Or Writing " + lost + ".dft - The Folder " +
                                             tmp / "no folder" + " Does Not Exist...");
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_EXCLAMATION);
}

TEST_F(ModelDefaultsTest, DamagedFiles) {
  write_file(base + ".dft", fixture.text("10.1"));
  read();
  DefaultsState good = defaults_state();
  auto good_values = nv::shell::model_values();

  // Truncated after the first default values: what it does not reach stays.
  std::string full = fixture.text("10.1");
  size_t cut = 0;
  for (int line = 0; line < 6; ++line) cut = full.find('\n', cut) + 1;
  write_file(base + ".dft", full.substr(0, cut) + "Changed");
  read();
  EXPECT_EQ(defaults_state().Item_Default_Values[4], "Changed");
  EXPECT_EQ(defaults_state().Item_Default_Flags, good.Item_Default_Flags);
  EXPECT_EQ(nv::shell::model_values().Unit_Names[6], "Psig");
  EXPECT_EQ(defaults_state().Printer_Name, "Plotter 1");

  // Values that cannot be read take the program's own, and the file's
  // damage is said once: numbers that are text or past their field, a
  // single past a single's range (once infinity in every format), a font
  // line of 3 MB (once written back whole), a size past a code's width.
  const std::string said_one = "The Settings File " + base + ".dft Holds ";
  fixture.flags[2] = "abc";
  fixture.decimals[3] = "x1";
  fixture.decimals[5] = "1e39";
  fixture.decimals[6] = "2abc";
  fixture.flags[4] = "99999999";  // does not fit 16 bits
  fixture.font = std::string(3 << 20, 'F');
  fixture.values[0] = std::string(41, 'S');
  defaults_state().Item_Default_Flags[2] = 9;
  defaults_state().Item_Default_Flags[4] = 8;
  nv::shell::model_values().Decimals_Table[3] = 4;
  write_file(base + ".dft", fixture.text("10.1"));
  recorded_messages().clear();
  read();
  EXPECT_EQ(defaults_state().Item_Default_Flags[2], 0);
  EXPECT_EQ(defaults_state().Item_Default_Flags[4], 0);
  for (size_t i : {3u, 5u, 6u}) EXPECT_EQ(nv::shell::model_values().Decimals_Table[i], kShippedDecimals[i]) << i;
  EXPECT_EQ(defaults_state().Print_Font_Name, "Arial");
  EXPECT_FALSE(defaults_state().Item_Default_Values[0].empty());
  EXPECT_NE(defaults_state().Item_Default_Values[0], std::string(41, 'S'));
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text,
            said_one + "7 Values That Cannot Be Read - The Program's Defaults Are Kept For Them...");
  // Written back, the file holds what was kept: no 3 MB line.
  int16_t w = 0;
  Dft_File_IO(w, base);
  EXPECT_LT(read_file(base + ".dft").size(), 10000u);
  recorded_messages().clear();
  fixture = DftFixture{};

  // Garbage and an empty file: no crash; what cannot be read is said, and so
  // is a file of no value at all (empty, or only line ends), which reads as
  // no file (it was read as the oldest layout with no word); the size
  // default is never emptied.
  const std::string bad[] = {std::string("\0\0\xff\xfe\r\r\n,,,\"\n", 12), "", std::string(100000, ','),
                             std::string(5000, '\n'), "\r\r\r"};
  for (const auto& bytes : bad) {
    write_file(base + ".dft", bytes);
    read();
    EXPECT_FALSE(Buffer_To_Text_For_Test(defaults_state().Item_Default_Values[0]).empty());
  }
  // Each is said, once.
  ASSERT_EQ(recorded_messages().size(), 5u);
  for (const auto& m : recorded_messages()) EXPECT_EQ(m.text.rfind(said_one, 0), 0u) << m.text;
  EXPECT_GE(defaults_state().Item_Default_Flags[10], 1);
}

TEST(ModelPrinterCodes, QtSettingsToStoredCodes) {
  struct Case {
    QPrinter::ColorMode color;
    QPrinter::DuplexMode duplex;
    QPageLayout::Orientation orientation;
    QPageSize::PageSizeId paper;
    int32_t color_code, duplex_code, orientation_code, paper_code;
  } cases[] = {
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Letter, 2, 1, 1, 1},
      {QPrinter::GrayScale, QPrinter::DuplexLongSide, QPageLayout::Landscape, QPageSize::A4, 1, 2, 2, 9},
      {QPrinter::Color, QPrinter::DuplexShortSide, QPageLayout::Portrait, QPageSize::A3, 2, 3, 1, 8},
      {QPrinter::Color, QPrinter::DuplexAuto, QPageLayout::Portrait, QPageSize::Legal, 2, 2, 1, 5},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Tabloid, 2, 1, 1, 3},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Ledger, 2, 1, 1, 4},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::A5, 2, 1, 1, 11},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Executive, 2, 1, 1, 7},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Envelope10, 2, 1, 1, 20},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::EnvelopeDL, 2, 1, 1, 27},
      {QPrinter::Color, QPrinter::DuplexNone, QPageLayout::Portrait, QPageSize::Custom, 2, 1, 1, 256},
  };
  for (const auto& c : cases) {
    PrinterCodes p =
        printer_codes(QString::fromUtf8("Büro"), c.color, 2, c.duplex, c.orientation, 300, c.paper);
    EXPECT_EQ(p.device_name, "B\xfcro");  // kept as ANSI
    EXPECT_EQ(p.color_mode, c.color_code);
    EXPECT_EQ(p.copies, 2);
    EXPECT_EQ(p.duplex, c.duplex_code);
    EXPECT_EQ(p.orientation, c.orientation_code);
    EXPECT_EQ(p.print_quality, 300);
    EXPECT_EQ(p.paper_size, c.paper_code) << int(c.paper);
  }
}

// A settings or side file's one road: a refused open or a write that did not
// stand is said once a run for the file, with why; the file on disk is kept.
TEST_F(ModelDefaultsTest, ASideFileNotWrittenIsSaidOnceWithWhy) {
  recorded_messages().clear();
  const std::string lost = tmp / "no folder/options.ini";
  for (int i = 0; i < 2; ++i) {
    nv::platform::VbTextWriter w;
    EXPECT_FALSE(Side_File_Opened(w, lost));
    EXPECT_TRUE(Side_File_Closed(w));  // nothing open: nothing to say
  }
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text,
            "Error Reading Or Writing " + lost + " - The Folder " + tmp / "no folder" + " Does Not Exist...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_EXCLAMATION);

  // Opened, then its folder gone before the file is put in place.
  recorded_messages().clear();
  std::filesystem::create_directories(tmp / "going");
  const std::string gone = tmp / "going/options.ini";
  nv::platform::VbTextWriter w;
  ASSERT_TRUE(Side_File_Opened(w, gone));
  w.print_line("1");
  std::filesystem::remove_all(tmp / "going");
  EXPECT_FALSE(Side_File_Closed(w));
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text.rfind("Error Reading Or Writing " + gone + " - ", 0), 0u)
      << recorded_messages()[0].text;

  // Written: said nothing, and the file stands.
  recorded_messages().clear();
  const std::string kept = tmp / "options.ini";
  nv::platform::VbTextWriter ok;
  ASSERT_TRUE(Side_File_Opened(ok, kept));
  ok.print_line("1");
  EXPECT_TRUE(Side_File_Closed(ok));
  EXPECT_TRUE(recorded_messages().empty());
  EXPECT_EQ(read_file(kept), "1\r\n");
}

}  // namespace
}  // namespace nv::model
