#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <algorithm>
#include <vector>

#include "base/form_placement.h"
#include "base/model_messages.h"
#include "base/shell_globals.h"
#include "model/default_printer.h"
#include "model/graphic_settings_file.h"
#include "model_test_support.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"

namespace nv::model {
namespace {

using nv::platform::recorded_messages;
using test::read_file;
using test::TempFolder;
using test::write_file;

// A graphic settings file as the test lays it out, format by format.
struct GrfFixture {
  std::vector<int32_t> options = std::vector<int32_t>(101);
  std::vector<std::vector<double>> settings = std::vector<std::vector<double>>(3, std::vector<double>(201));
  std::vector<std::vector<std::string>> texts =
      std::vector<std::vector<std::string>>(3, std::vector<std::string>(21));
  std::string font = "Arial", printer = "Plotter 1", block = "/home/eng/tb.tdf", block_format = "9.2";

  GrfFixture() {
    for (int i = 0; i <= 100; ++i) options[i] = 1000 + i;
    for (int v = 0; v < 3; ++v)
      for (int s = 0; s <= 200; ++s) settings[v][s] = 100 * v + s + 0.5;
    for (int v = 0; v < 3; ++v)
      for (int s = 0; s <= 20; ++s) texts[v][s] = "t" + std::to_string(v) + "_" + std::to_string(s);
  }
  static std::string num(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", x);
    return b;
  }
  std::string text(const std::string& version) const {
    bool old = version == "10.0" || version == "9.4";
    std::string s = version + "\r\n";
    for (int32_t o : options) s += " " + std::to_string(o) + "\r\n";
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k <= (old ? 150 : 200); ++k)
        s += (version == "10.0" ? std::to_string(int(settings[v][k])) : num(settings[v][k])) + "\r\n";
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k <= 20; ++k) s += "\"" + texts[v][k] + "\"\r\n";
    s += font + "\r\n" + printer + "\r\n" + block + "\r\n" + block_format + "\r\n";
    return s;
  }
};

class ModelGraphicSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_model_state();
    printer_source().default_printer = test::fake_printer("Wide Plotter", 2, 4, 3, 2, 720, 8);
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    base = tmp / "Main St";
  }
  void TearDown() override {
    reset_printer_source();
    nv::shell::reset_form_placement_state();
  }
  GraphicSettings& g = graphic_settings();
  TempFolder tmp;
  std::string base;
  GrfFixture fx;
};

TEST_F(ModelGraphicSettingsTest, CurrentFormat) {
  write_file(base + ".grf", fx.text("10.1"));
  Grf_File_IO(0, base);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(g.Drawing_Options[i], 1000 + i) << i;
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 200; ++s) EXPECT_EQ(g.view(s, v), 100 * v + s + 0.5) << v << " " << s;
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 20; ++s) EXPECT_EQ(g.text(s, v), fx.texts[v][s]);
  EXPECT_EQ(g.Plot_Font_Name, "Arial");
  EXPECT_EQ(g.Plot_Printer_Name, "Plotter 1");
  EXPECT_EQ(g.Title_Block_Definition, "/home/eng/tb.tdf");
  EXPECT_EQ(g.Title_Block_Format, "9.2");
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 1093);
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelGraphicSettingsTest, WrittenAndReadBack) {
  write_file(base + ".grf", fx.text("10.1"));
  Grf_File_IO(0, base);
  g.view(3, 1) = 1e20;
  g.view(4, 2) = -0.25;
  g.text(5, 0) = "with, comma";
  GraphicSettings before = g;
  Grf_File_IO(1, tmp / "Copy");
  std::string written = read_file(tmp / "Copy.grf");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 772);
  EXPECT_EQ(written.substr(0, 6), "10.1\r\n");
  reset_graphic_settings();
  Grf_File_IO(0, tmp / "Copy");
  EXPECT_EQ(g.Drawing_Options, before.Drawing_Options);
  EXPECT_EQ(g.View_Settings, before.View_Settings);
  EXPECT_EQ(g.View_Setting_Texts, before.View_Setting_Texts);
  EXPECT_EQ(g.Plot_Font_Name, before.Plot_Font_Name);
  EXPECT_EQ(g.Plot_Printer_Name, before.Plot_Printer_Name);
  EXPECT_EQ(g.Title_Block_Definition, before.Title_Block_Definition);
  EXPECT_EQ(g.Title_Block_Format, before.Title_Block_Format);
  // The program-wide copy.
  Grf_File_IO(2, "");
  EXPECT_EQ(read_file(tmp / "dft_gcfg.ini"), written);
}

TEST_F(ModelGraphicSettingsTest, PixelFormatIsConverted) {
  nv::shell::form_placement_state().twips_per_pixel_x = 15;
  nv::shell::form_placement_state().twips_per_pixel_y = 12.5;
  fx.options[23] = 100;  // left, across
  fx.options[24] = 41;   // top, down: 512.5 -> 512
  fx.options[25] = 43;   // height, down: 537.5 -> 538
  fx.options[26] = 200;  // width, across
  write_file(base + ".grf", fx.text("10.2"));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[23], 1500);
  EXPECT_EQ(g.Drawing_Options[24], 512);
  EXPECT_EQ(g.Drawing_Options[25], 538);
  EXPECT_EQ(g.Drawing_Options[26], 3000);
  EXPECT_EQ(g.Drawing_Options[27], 1027);
  EXPECT_EQ(g.view(200, 2), 400.5);
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelGraphicSettingsTest, Format100MovesTheViewExtents) {
  for (int k = 0; k < 4; ++k) {
    fx.options[32 + k] = 320 + k;
    fx.options[50 + k] = 500 + k;
    fx.options[54 + k] = 540 + k;
  }
  fx.options[32] = 7;
  g.view(160, 0) = -4;  // beyond the format: kept
  write_file(base + ".grf", fx.text("10.0"));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.view(150, 1), 250);  // whole numbers
  EXPECT_EQ(g.view(151, 0), 7);
  EXPECT_EQ(g.view(152, 0), 321);
  EXPECT_EQ(g.view(154, 0), 323);
  EXPECT_EQ(g.view(151, 1), 500);
  EXPECT_EQ(g.view(154, 1), 503);
  EXPECT_EQ(g.view(151, 2), 540);
  EXPECT_EQ(g.view(154, 2), 543);
  EXPECT_EQ(g.view(160, 0), -4);
  EXPECT_EQ(g.text(20, 2), "t2_20");
  EXPECT_EQ(g.Title_Block_Format, "9.2");
}

TEST_F(ModelGraphicSettingsTest, Format94) {
  fx.options[18] = 2;
  fx.font = "Arial, Bold";
  write_file(base + ".grf", fx.text("9.4"));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[18], 20);
  EXPECT_EQ(g.view(10, 0), 10.5);  // decimal numbers
  EXPECT_EQ(g.Plot_Font_Name, "Arial");
  EXPECT_EQ(g.view(151, 0), fx.options[32]);
  // The rest of the font line does not push the later lines out of place.
  EXPECT_EQ(g.Plot_Printer_Name, "Plotter 1");
  EXPECT_EQ(g.Title_Block_Definition, "/home/eng/tb.tdf");
}

TEST_F(ModelGraphicSettingsTest, Format94OptionThatCannotBeScaled) {
  // Ten times these does not fit the option: the field is skipped like an
  // unreadable number, the option keeps what it had and the rest reads.
  for (int32_t big : {214748365, 2000000000, -214748365}) {
    g.Drawing_Options[18] = 37;
    fx.options[18] = big;
    write_file(base + ".grf", fx.text("9.4"));
    Grf_File_IO(0, base);
    EXPECT_EQ(g.Drawing_Options[18], 37) << big;
    EXPECT_EQ(g.Drawing_Options[19], fx.options[19]) << big;
    EXPECT_EQ(g.Plot_Printer_Name, "Plotter 1") << big;
  }
  fx.options[18] = 214748364;  // the largest that fits
  write_file(base + ".grf", fx.text("9.4"));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[18], 2147483640);
}

TEST_F(ModelGraphicSettingsTest, EmptyModelFileTakesTheProgramFile) {
  write_file(base + ".grf", "");
  write_file(tmp / "dft_gcfg.ini", fx.text("10.1"));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[5], 1005);
  EXPECT_EQ(g.view(22, 0), 0);  // cleared: one model's own
  EXPECT_EQ(g.view(22, 1), 122.5);
  for (int v = 0; v < 3; ++v)
    for (int s = 151; s <= 154; ++s) EXPECT_EQ(g.view(s, v), 0);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(g.text(7, v), fx.texts[v][7]);
    for (int s = 8; s <= 20; ++s) EXPECT_EQ(g.text(s, v), "");
  }
  // Without a model the program file serves too.
  reset_graphic_settings();
  Grf_File_IO(0, "");
  EXPECT_EQ(g.Drawing_Options[5], 1005);
  EXPECT_EQ(g.text(8, 0), "");
}

TEST_F(ModelGraphicSettingsTest, UnknownOlderVersionReadsNothing) {
  write_file(base + ".grf", fx.text("10.1"));
  Grf_File_IO(0, base);
  GraphicSettings before = g;
  for (const char* version : {"9.3", "abc", "10.05", ""}) {
    GrfFixture other;
    for (auto& o : other.options) o = 5;
    std::string text = other.text("10.1");
    write_file(base + ".grf", version + text.substr(4));
    Grf_File_IO(0, base);
    EXPECT_EQ(g.Drawing_Options, before.Drawing_Options) << version;
    EXPECT_EQ(g.View_Settings, before.View_Settings) << version;
    EXPECT_EQ(g.View_Setting_Texts, before.View_Setting_Texts) << version;
  }
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelGraphicSettingsTest, NewerVersion) {
  GrfFixture newer;
  for (auto& o : newer.options) o = 77;
  std::string text = newer.text("10.1");
  write_file(base + ".grf", "11.0" + text.substr(4));
  write_file(tmp / "dft_gcfg.ini", fx.text("10.1"));
  Grf_File_IO(0, base);
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, msg::kGraphicSettingsNewer);
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_CRITICAL);
  EXPECT_EQ(g.Drawing_Options[5], 1005);  // the program-wide values
  EXPECT_EQ(g.text(9, 0), "");

  // No program-wide file: the built-in defaults.
  std::filesystem::remove(tmp / "dft_gcfg.ini");
  nv::platform::reset_hooks();
  reset_graphic_settings();
  Grf_File_IO(0, base);
  EXPECT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(g.Drawing_Options[4], 200);
  EXPECT_EQ(g.view(3, 2), 5000);

  // Both too new: a message for each, then the defaults.
  write_file(tmp / "dft_gcfg.ini", "10.2.1\r\n" + text.substr(6));
  write_file(tmp / "dft_gcfg.ini", "12\r\n" + text.substr(6));
  nv::platform::reset_hooks();
  reset_graphic_settings();
  Grf_File_IO(0, base);
  EXPECT_EQ(recorded_messages().size(), 2u);
  EXPECT_EQ(g.Drawing_Options[4], 200);
}

TEST_F(ModelGraphicSettingsTest, ABlankCustomerStyleReadsAsTheDefault) {
  Grf_File_IO(0, "");
  for (int v = 0; v < 3; ++v) g.view(112, v) = 0;
  Grf_File_IO(1, base);
  Grf_File_IO(0, base);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(g.view(112, v), 2) << v;
}

TEST_F(ModelGraphicSettingsTest, BuiltInDefaults) {
  g.Drawing_Options[40] = 55;  // not among the defaults: kept
  g.view(12, 0) = 9;
  g.view(12, 1) = 8;
  Grf_File_IO(0, "");
  const std::pair<int, int32_t> options[] = {{0, 0},   {2, 30},   {3, 1},     {4, 200},   {5, 90},
                                             {6, 100}, {8, 10},   {11, 1000}, {14, 1000}, {17, 3},
                                             {18, 15}, {19, 30},  {22, 0},    {26, 0},    {29, 10},
                                             {49, -1}, {67, 100}, {75, 100}};  // a plot title of 10 points
  for (const auto& [i, value] : options) EXPECT_EQ(g.Drawing_Options[i], value) << i;
  EXPECT_EQ(g.Drawing_Options[40], 1);  // the printer's copies
  // Node, customer and link symbols a share of the view's height (1.5 %),
  // seen in a new model's first view of thousands of feet as when zoomed in.
  const std::pair<int, double> settings[] = {{0, -15},
                                             {1, 16711935},
                                             {2, 16711680},
                                             {5, 16777215},
                                             {7, -1},
                                             {11, 65535},
                                             {24, 300},
                                             {30, -15},
                                             {35, -15},
                                             {40, 1},
                                             {47, 16777215},
                                             {60, 0},
                                             {110, 1},
                                             {119, -50},
                                             {121, 900},
                                             {124, 10000},
                                             {125, 12632256},
                                             {153, 0},
                                             // Customers are shown, as solid circles.
                                             {32, 1},
                                             {112, 2}};
  for (int v = 0; v < 3; ++v)
    for (const auto& [s, value] : settings) EXPECT_EQ(g.view(s, v), value) << v << " " << s;
  // No default of its own: view 0 keeps its value and lends it to the others.
  EXPECT_EQ(g.view(12, 0), 9);
  EXPECT_EQ(g.view(12, 1), 9);
  const char* colours[8] = {"65280", "16776960", "16711680", "10158180", "16711935", "65535", "39935", "255"};
  for (int v = 0; v < 3; ++v) {
    for (int s = 0; s < 8; ++s) EXPECT_EQ(g.text(s, v), colours[s]);
    EXPECT_EQ(g.text(8, v), "");
  }
  // Colour numbers as red + 256 green + 65536 blue.
  EXPECT_EQ(10158180, 100 + 65536 * 155);
  EXPECT_EQ(39935, 255 + 256 * 155);
  EXPECT_EQ(12632256, 192 + 256 * 192 + 65536 * 192);
}

TEST_F(ModelGraphicSettingsTest, FixUps) {
  fx.printer = "  ";
  fx.options[42] = 9;
  fx.options[67] = 0;
  fx.options[75] = 0;
  fx.options[18] = 0;
  fx.options[19] = 0;
  fx.options[20] = -3;
  fx.options[93] = 0;
  fx.settings[0][0] = 0;
  fx.settings[0][30] = 0;
  fx.settings[1][0] = -50;
  fx.settings[1][30] = 0;
  fx.settings[2][124] = 0;
  fx.settings[2][125] = -1;
  fx.settings[1][125] = 0;
  write_file(base + ".grf", fx.text("10.1"));
  nv::shell::startup_globals().GeoMap_On = 1;
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Plot_Printer_Name, "Wide Plotter");
  EXPECT_EQ(g.Drawing_Options[39], 2);
  EXPECT_EQ(g.Drawing_Options[40], 1);
  EXPECT_EQ(g.Drawing_Options[41], 3);
  EXPECT_EQ(g.Drawing_Options[42], 9);  // orientation is not taken
  EXPECT_EQ(g.Drawing_Options[43], 720);
  EXPECT_EQ(g.Drawing_Options[44], 8);
  EXPECT_EQ(g.Drawing_Options[67], 100);
  // A title of size 0 would be drawn a pixel high: 10 points, in tenths.
  EXPECT_EQ(g.Drawing_Options[75], 100);
  EXPECT_EQ(g.Drawing_Options[18], 10);
  EXPECT_EQ(g.Drawing_Options[19], 30);
  EXPECT_EQ(g.Drawing_Options[20], 30);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  EXPECT_EQ(g.view(0, 0), 100);
  EXPECT_EQ(g.view(30, 0), 400);
  EXPECT_EQ(g.view(0, 1), -50);
  EXPECT_EQ(g.view(30, 1), -100);
  EXPECT_EQ(g.view(124, 2), 10000);
  EXPECT_EQ(g.view(125, 2), 12632256);
  EXPECT_EQ(g.view(125, 1), 12632256);
  EXPECT_EQ(g.view(125, 0), 125.5);
}

// Through the machine's own printers: with none installed the PDF file
// is the default, never a blank printer that nothing can print to.
TEST_F(ModelGraphicSettingsTest, ABlankPrinterTakesTheSystemsDefaultOrThePdfFile) {
  reset_printer_source();
  fx.printer = "  ";
  write_file(base + ".grf", fx.text("10.1"));
  Grf_File_IO(0, base);
  const QPrinterInfo installed = QPrinterInfo::defaultPrinter();
  const std::string expected = installed.isNull()
                                   ? std::string(nv::platform::kFilePrinterName)
                                   : nv::platform::utf8_to_ansi(installed.printerName().toStdString());
  EXPECT_EQ(g.Plot_Printer_Name, expected);
  EXPECT_FALSE(g.Plot_Printer_Name.empty());
}

TEST_F(ModelGraphicSettingsTest, ModesThatWriteNothing) {
  Grf_File_IO(1, "");
  EXPECT_FALSE(test::exists(tmp / ".grf"));
  Grf_File_IO(3, base);
  EXPECT_FALSE(test::exists(base + ".grf"));
  EXPECT_FALSE(test::exists(tmp / "dft_gcfg.ini"));
  // A folder that does not exist: nothing, silently.
  Grf_File_IO(1, tmp / "missing/Main St");
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelGraphicSettingsTest, DamagedFiles) {
  write_file(base + ".grf", fx.text("10.1"));
  Grf_File_IO(0, base);
  GraphicSettings good = g;
  // Truncated within the view settings: the rest keeps its values.
  std::string full = fx.text("10.1");
  size_t cut = 0;
  for (int line = 0; line < 150; ++line) cut = full.find('\n', cut) + 1;
  GrfFixture other;
  for (auto& o : other.options) o = 3;
  std::string text = other.text("10.1");
  write_file(base + ".grf", text.substr(0, cut));
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[100], 3);
  EXPECT_EQ(g.view(46, 0), good.view(46, 0) - 0.5 + 0.5);
  EXPECT_EQ(g.view(100, 1), good.view(100, 1));
  EXPECT_EQ(g.text(3, 2), good.text(3, 2));
  // An unreadable number takes the program's own value, and the file's
  // damage is said once.
  std::string garbled = fx.text("10.1");
  garbled.replace(garbled.find(" 1005\r\n"), 7, "junk\r\n");
  g.Drawing_Options[5] = -9;
  write_file(base + ".grf", garbled);
  recorded_messages().clear();
  Grf_File_IO(0, base);
  EXPECT_EQ(g.Drawing_Options[5], 90);
  EXPECT_EQ(g.Drawing_Options[6], 1006);
  const std::string said = "The Settings File " + base + ".grf Holds ";
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text,
            said + "1 Value That Cannot Be Read - The Program's Defaults Are Kept For Them...");
  recorded_messages().clear();
  // A view setting line is one number as a whole, read once: each of these
  // (once 0.5, 0, 1, 12 and 0) keeps the program's 65280 and is said.
  for (const char* line : {"50%", "1e400", "1,5", "1 2", "", "nan", "+-1", "0x10"}) {
    SCOPED_TRACE(line);
    std::string file = fx.text("10.1");
    // View setting 29 of the first view: after the version and 101 options.
    size_t at = 0;
    for (int k = 0; k < 1 + 101 + 29; ++k) at = file.find('\n', at) + 1;
    file.replace(at, file.find('\r', at) - at, line);
    write_file(base + ".grf", file);
    g.view(29, 0) = -1;
    Grf_File_IO(0, base);
    EXPECT_EQ(g.view(29, 0), 65280);
    EXPECT_EQ(recorded_messages().size(), 1u);
    recorded_messages().clear();
  }
  // A drawing option line emptied, or holding two numbers, keeps the
  // program's value and is said (it was 0: 10 became 0, 16711680 0).
  for (const char* line : {"", "1 2", "12abc"}) {
    SCOPED_TRACE(line);
    std::string file = fx.text("10.1");
    file.replace(file.find(" 1005\r\n"), 5, line);
    write_file(base + ".grf", file);
    Grf_File_IO(0, base);
    EXPECT_EQ(g.Drawing_Options[5], 90);
    EXPECT_EQ(recorded_messages().size(), 1u);
    recorded_messages().clear();
  }
  // A text holding a control byte or a NUL, or a name far longer than any
  // font's, keeps what it held and is said: the rest is read in its place.
  for (const std::string& font : {std::string("Ari\x01al"), std::string("Ari\0al", 6), std::string(70000, 'F')}) {
    GrfFixture f2;
    f2.font = font;
    f2.texts[1][4] = font;
    write_file(base + ".grf", f2.text("10.1"));
    g.Plot_Font_Name = "kept";
    g.text(4, 1) = "kept too";
    Grf_File_IO(0, base);
    EXPECT_EQ(g.Plot_Font_Name, "kept") << font.size();
    EXPECT_EQ(g.text(4, 1), "kept too") << font.size();
    EXPECT_EQ(g.Plot_Printer_Name, "Plotter 1") << font.size();
    EXPECT_EQ(g.Title_Block_Format, "9.2") << font.size();
    EXPECT_EQ(recorded_messages().size(), 1u) << font.size();
    recorded_messages().clear();
  }
  // A file written where the decimal mark is a comma ("100,5"): its lines
  // are read in that mark, every value as it was written and nothing said;
  // in a file whose lines hold points, such a line is still refused (above).
  {
    std::string file = fx.text("10.1");
    size_t at = 0;
    for (int k = 0; k < 1 + 101; ++k) at = file.find('\n', at) + 1;
    const size_t end = at + [&] {
      size_t e = at;
      for (int k = 0; k < 3 * 201; ++k) e = file.find('\n', e) + 1;
      return e - at;
    }();
    std::string settings = file.substr(at, end - at);
    std::replace(settings.begin(), settings.end(), '.', ',');
    write_file(base + ".grf", file.substr(0, at) + settings + file.substr(end));
    Grf_File_IO(0, base);
    for (int v = 0; v < 3; ++v)
      for (int s = 0; s <= 200; ++s) EXPECT_EQ(g.view(s, v), 100 * v + s + 0.5) << v << " " << s;
    EXPECT_TRUE(recorded_messages().empty());
    recorded_messages().clear();
  }
  // Garbage after a good version line, and lines far too long: no crash.
  const std::string bad[] = {"10.1\r\n" + std::string("\0\xff\"\",,\r\n\"", 10),
                             "10.0\r\n" + std::string(200000, 'x'), "9.4\r\n" + std::string(3000, '\n'),
                             "10.2\r\n\"\"\"\"\r\n"};
  for (const auto& bytes : bad) {
    write_file(base + ".grf", bytes);
    Grf_File_IO(0, base);
    EXPECT_LE(recorded_messages().size(), 1u);
    recorded_messages().clear();
  }
}

}  // namespace
}  // namespace nv::model
