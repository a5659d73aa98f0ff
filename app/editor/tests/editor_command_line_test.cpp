// The typed command line (keywords, aliases, the history) and the command
// list (entries by design method and attribute file, the search box, the
// toggle status text).
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "base/shell_globals.h"
#include "cmdline/command_list.h"
#include "cmdline/typed_commands.h"
#include "data/attributes/att_types.h"
#include "editing/edit_fields.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "editwin/editor_state.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "platform/desktop_hooks.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    reset_editor_all();
    Command_Alias_Table() = {};
    dir = fs::temp_directory_path() / ("nv_cmdline_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Command_Alias_Table() = {};
    fs::remove_all(dir);
  }
  std::string write(const std::string& bytes, const std::string& name = "nvcmd.txt") {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return (dir / "nvcmd.txt").string();
  }
  static std::string pairs(int n, const char* end = "\r\n") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "A" + std::to_string(i) + end + "ZOOMIN" + end;
    return s;
  }
};

TEST_F(CommandLineTest, KeywordTableShape) {
  const auto& table = Command_Keyword_Table();
  std::set<int16_t> numbers;
  std::set<std::string> words;
  int keywords = 0;
  for (const CommandKeyword& k : table) {
    EXPECT_TRUE(numbers.insert(k.number).second) << k.number;
    EXPECT_GE(k.number, 0);
    EXPECT_LE(k.number, 498);
    for (const char* w : k.keywords) {
      if (!w) continue;
      ++keywords;
      const std::string s = w;
      EXPECT_TRUE(words.insert(s).second) << s;
      EXPECT_GE(s.size(), 2u);
      EXPECT_LE(s.size(), 22u);
      for (char c : s) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || s == "EDITTAB:") << s;
    }
  }
  // With two keywords for each routine offered by typed command only.
  EXPECT_EQ(table.size(), 357u + 6u);
  EXPECT_EQ(keywords, 626 + 12);
  // Long, short and three-keyword forms, as the command reference lists them.
  const std::map<std::string, int16_t> sample = {
      {"DISPLAYCOLOR", 0},
      {"DISPCOLOR", 0},
      {"ZOOMIN", 3},
      {"ZI", 3},
      {"ZF", 5},
      {"FINDCID", 112},
      {"FINDCUSTOMERID", 112},
      {"FINDCUSTID", 112},
      {"CONVERTSHP", 228},
      {"SHPPIPE", 228},
      {"SHP2PIPE", 228},
      {"CONVERTDXF", 240},
      {"DXF2PIPE", 240},
      {"DXFPIPE", 240},
      {"COPYCS", 396},
      {"COPYSERV", 396},
      {"SHOWSHPINFO", 416},
      {"SHPINFO", 416},
      {"GEOFIND", 453},
      {"GEOCODE", 453},
      {"FINDADDRESS", 453},
      {"DEVCMD", 490},
      {"DEV", 490},
      {"TOOLPALETTE", 498},
      {"CALCULATEDESIGNFACTOR", 394},
      {"DELETEALLVALVENODES", 148},
      {"QSOLVE", 288},
      {"EDITTAB:", 359},
      {"ISO", 300},
      {"WORLD", 451},
      {"DXFOUT", 320},
  };
  for (const auto& [w, n] : sample) EXPECT_EQ(Find_Command_Keyword(w), n) << w;
}

TEST_F(CommandLineTest, ParseCases) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> aliases;
    int16_t method;
    std::string typed;
    int16_t number;
  };
  const std::vector<Case> cases = {
      {{}, 0, "zoom in", 3},
      {{}, 0, "Zoom In", 3},
      {{}, 0, "ZOOMIN", 3},
      {{}, 0, "z i", 3},
      {{}, 0, "edit pipe", 8},
      {{}, 0, "edit\tpipe", -1},  // tabs are kept
      {{}, 0, "EDITTAB:", 359},
      {{}, 0, "edittable", 359},
      {{}, 0, "edittab", -1},
      {{}, 0, "", -1},
      {{}, 104, "addman", 381},
      {{}, 104, "Add Manifold", 381},
      {{}, 100, "addman", -1},
      {{{"Z", "ZOOMIN"}}, 0, "z", 3},
      {{{"Z", "ZOOMIN"}}, 0, " z", -1},
      {{{"ZZ", "ZOOM IN"}}, 0, "zz", -1},           // a replacement is used as stored
      {{{"A", "Z"}, {"Z", "ZOOMIN"}}, 0, "a", -1},  // not followed
      {{{"Z", "ZOOMIN"}, {"Z", "ZOOMOUT"}}, 0, "z", 3},
      {{{"ZI", "ZOOMOUT"}}, 0, "zi", 4},
      {{{"", "ZOOMFIT"}}, 0, "", 5},
      {{{"Q S", "QSOLVE"}}, 0, "q s", 288},  // inner blanks of an alias stay
      // A command list entry by its caption.
      {{}, 100, "Calculate All Service Sizes", 250},
      {{}, 102, "calculate all service sizes", 250},
      // Also one the list leaves out now: the router then says why it
      // cannot run, which a beep at the parse never did.
      {{}, 0, "Calculate All Service Sizes", 250},
      {{}, 0, "Delete Service Regulator", 254},
      {{}, 0, "ADDMANIFOLD", 381},
      {{}, 0, "Add Customer - Auto Assign Main", 143},
      {{}, 0, "Zoom To Saved View", 140},
      {{{"ZZ", "ZOOM IN"}}, 0, "zz", -1},  // a replacement is not a caption either
  };
  for (const Case& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    std::string file;
    for (const auto& [a, r] : c.aliases) file += a + "\r\n" + r + "\r\n";
    Command_Alias_Table() = {};
    if (!c.aliases.empty()) Load_Command_Aliases(write(file));
    EXPECT_EQ(Parse_Typed_Command(c.typed, nullptr), c.number) << "'" << c.typed << "'";
  }
}

TEST_F(CommandLineTest, HistoryKeepsOneEntryPerNumberNewestOnTop) {
  nv::lists::MemoryList history;
  EXPECT_EQ(Parse_Typed_Command("zi", &history), 3);
  EXPECT_EQ(Parse_Typed_Command("zoomin", &history), 3);
  EXPECT_EQ(Parse_Typed_Command("nonsense", &history), -1);
  EXPECT_EQ(Parse_Typed_Command("Zoom Out", &history), 4);
  ASSERT_EQ(history.count(), 2);
  EXPECT_EQ(history.caption(0), "Zoom Out");
  EXPECT_EQ(history.item_data(0), 4);
  EXPECT_EQ(history.caption(1), "zi");
  EXPECT_EQ(history.item_data(1), 3);
}

TEST_F(CommandLineTest, AliasFiles) {
  auto& t = Command_Alias_Table();
  auto load = [&](const std::string& bytes) {
    Load_Command_Aliases(write(bytes));
    return t.count;
  };
  Load_Command_Aliases((dir / "nvcmd.txt").string());  // missing
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(load(""), 0);
  for (const char* end : {"\r", "\n", "\r\n"}) {
    ASSERT_EQ(load(std::string("z  ") + end + "zoomin" + end + "zo" + end + "zoomout" + end), 2)
        << int(end[0]);
    EXPECT_EQ(t.aliases[1], "Z");
    EXPECT_EQ(t.replacements[1], "ZOOMIN");
    EXPECT_EQ(t.aliases[2], "ZO");
    EXPECT_EQ(t.replacements[2], "ZOOMOUT");
  }
  // No line end at the end of the file; a NUL cuts its line.
  ASSERT_EQ(load(std::string("q\0junk\r\nqsolve", 14)), 1);
  EXPECT_EQ(t.aliases[1], "Q");
  EXPECT_EQ(t.replacements[1], "QSOLVE");
  // An unpaired last line is dropped.
  EXPECT_EQ(load("z\r\nzoomin\r\nlonely\r\n"), 1);
  EXPECT_EQ(load("lonely"), 0);
  // Never more than 500 pairs, the first ones kept.
  for (int n : {500, 501, 5000}) {
    ASSERT_EQ(load(pairs(n)), 500) << n;
    EXPECT_EQ(t.aliases[500], "A500");
    EXPECT_EQ(t.replacements[500], "ZOOMIN");
  }
  // One 10 MB line, then its replacement.
  ASSERT_EQ(load(std::string(10 << 20, 'x') + "\r\nzoomin\r\n"), 1);
  EXPECT_EQ(t.aliases[1].size(), size_t(10 << 20));
  EXPECT_EQ(t.replacements[1], "ZOOMIN");
  // Garbage: whatever pairs it holds are whole, and no more than 500.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::string g(size_t(rng() % 20000), '\0');
    for (char& c : g) c = char(rng());
    const int16_t n = load(g);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 500);
    EXPECT_EQ(t.aliases.size(), 501u);
  }
  // A folder where the file should be.
  fs::remove(dir / "nvcmd.txt");
  fs::create_directory(dir / "nvcmd.txt");
  Load_Command_Aliases((dir / "nvcmd.txt").string());
  EXPECT_EQ(t.count, 0);
  fs::remove(dir / "nvcmd.txt");
  // Written on a case-blind system: found whatever its case.
  write("z\r\nzoomin\r\n", "NVCMD.TXT");
  Load_Command_Aliases((dir / "nvcmd.txt").string());
  EXPECT_EQ(t.count, 1);
}

// Expected entry counts by design method and the customer attribute file.
TEST_F(CommandLineTest, CommandListEntries) {
  struct Case {
    int16_t method, file_type, connection;
    int count;
    const char* service;  // the caption of 253, when listed
  };
  const Case cases[] = {
      {0, 7, 1, 294, nullptr},
      {99, 0, 0, 294, nullptr},
      {103, 7, 1, 294, nullptr},
      {105, 7, 1, 294, nullptr},
      {100, 7, 1, 313, "Add Service Governor"},
      {102, 9, 1, 313, "Add Service Regulator"},
      {100, 7, 0, 310, nullptr},
      {102, 6, 1, 310, nullptr},
      {101, 7, 1, 297, "Add Service Governor"},
      {101, 0, 0, 294, nullptr},
      {104, 7, 1, 300, nullptr},
  };
  nv::lists::MemoryList list;
  for (const Case& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    nv::data::att_state().kinds[0].settings.File_Type = c.file_type;
    nv::data::att_state().kinds[0].settings.Link_On = c.connection;
    Fill_Cmd_List(list);
    Fill_Cmd_List(list);  // refilling leaves one copy
    EXPECT_EQ(list.count(), c.count) << c.method << " " << c.file_type;
    std::set<int32_t> numbers;
    std::string service;
    for (int i = 0; i < list.count(); ++i) {
      EXPECT_TRUE(numbers.insert(list.item_data(i)).second) << list.caption(i);
      if (list.item_data(i) == 253) service = list.caption(i);
    }
    EXPECT_EQ(service, c.service ? c.service : "") << c.method;
    const bool manifold = numbers.count(381) != 0;
    EXPECT_EQ(manifold, c.method == 104);
  }
  // Every listed command runs by its caption typed as it stands.
  for (int i = 0; i < list.count(); ++i)
    EXPECT_EQ(Parse_Typed_Command(list.caption(i), nullptr), list.item_data(i)) << list.caption(i);
  // Every listed command but the two tablet calibrations has a keyword.
  for (int i = 0; i < list.count(); ++i) {
    const int32_t n = list.item_data(i);
    bool found = n == 95 || n == 109;
    for (const CommandKeyword& k : Command_Keyword_Table()) found = found || k.number == n;
    EXPECT_TRUE(found) << list.caption(i);
  }
}

TEST_F(CommandLineTest, ToggleStatusText) {
  auto& g = nv::model::graphic_settings();
  for (int v = 0; v < 3; ++v) {
    g.view(22, v) = 1;
    g.view(7, v) = 0;
    g.view(109, v) = 1;
  }
  editor_seams().Tablet_On = 1;
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {0, " The Color Legend Display Is On"},
      {50, " Feature Snap Is Off"},
      {51, " Feature Snap Is Off"},
      {33, " The Node Symbol Display Is On"},
      {96, " The Digitizing Tablet Is On"},
      {16, " The Pipe Symbol Display Is Off"},
      {3, ""},
      {154, " The User Graphics Display Is Off"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Toggle_Status_Text(n), text) << n;
}

class CommandLineWindowTest : public EditorWindowTest {
 protected:
  // The sample in the editor, under the design method "None" and with no
  // reminder boxes.
  GDI* open_sample_editor() {
    open_sample();
    GDI* g = open_editor();
    nv::shell::model_values().Design_Method = 0;
    nv::shell::settings_globals().Preferences[1] = 0;
    return g;
  }
  // Runs a command typed into the command line (road 0) or chosen, as the
  // list, the menus and the toolbar run it (road 1), on an empty prompt line.
  static void run_by_road(GDI* g, const char* caption, int road) {
    g->PNL0->setText("");
    if (road == 0) {
      g->CMD_LINE->setEditText(QString::fromLatin1(caption));
      int16_t key = 13;
      g->CMD_LINE_KeyPress(key);
    } else {
      const int16_t n = Find_Cmd_List_Caption(caption);
      ASSERT_GE(n, 0) << caption;
      CMD__Router(n, 0);
    }
    QApplication::processEvents();
  }
};

// The editor's command line and command list with the real parse and list.
// The list's search box is the side column's (its own tests).
TEST_F(CommandLineWindowTest, PromptHistory) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  // What the prompt field parses lands in the command line's history too.
  EXPECT_EQ(Parse_Typed_Command("zf"), 5);
  EXPECT_EQ(Parse_Typed_Command("Zoom Fit"), 5);
  ASSERT_EQ(g->CMD_LINE->count(), 1);
  EXPECT_EQ(g->CMD_LINE->itemText(0).toStdString(), "zf");
}

// Each command, typed into the command line or chosen from the list, starts
// or says on the prompt line why it cannot: under the design method "None",
// with no attribute table, background image, DXF drawing, arc pipe or map
// service, and coordinates in feet.
TEST_F(CommandLineWindowTest, CommandsThatCannotRunSayWhy) {
  GDI* g = open_sample_editor();
  ASSERT_NE(g, nullptr);
  const char* captions[] = {"Calculate All Service Sizes",
                            "Find Pipe By Address",
                            "Find Customer By Address",
                            "Find Pipe By Attribute",
                            "Find Customer By Attribute",
                            "Match Pipe Attribute Properties",
                            "Match Customer Attribute Properties",
                            "Create Bill Of Materials",
                            "Delete Bill Of Materials Table",
                            "Delete Service Governor",
                            "Set Service Governor Location",
                            "Find Geographic Location",
                            "Move Background Image",
                            "View Load Summary",
                            "Highlight DXF Entity",
                            "Convert DXF Line To Pipe",
                            "Convert All Arc Pipes To Polyline Pipes",
                            "Add Manifold",
                            "Zoom World"};
  for (const char* caption : captions) {
    for (int road = 0; road < 2; ++road) {
      run_by_road(g, caption, road);
      EXPECT_FALSE(g->PNL0->text().trimmed().isEmpty()) << caption << (road == 0 ? " typed" : " chosen");
      EXPECT_EQ(Cmd_Active(), 0) << caption;
      take_messages();
    }
  }
  EXPECT_EQ(g->PNL0->text().toStdString(),
            " Zoom World Needs Model Coordinates In Web L/L (See The Default Settings)");
}

// A typed text that names no command says so on the prompt line, in place
// of what the last command said there, with the beep.
TEST_F(CommandLineWindowTest, ATypedTextThatIsNoCommandSaysSo) {
  GDI* g = open_sample_editor();
  ASSERT_NE(g, nullptr);
  for (const char* text : {"Xyzzy Frobnicate", "Highlight SHP Entity"}) {
    SCOPED_TRACE(text);
    run_by_road(g, "Clear All Flags", 1);
    ASSERT_EQ(g->PNL0->text().toStdString(), " No Flag Is Set");
    const int beeps = nv::platform::desktop_record().beeps;
    g->CMD_LINE->setEditText(QString::fromLatin1(text));
    int16_t key = 13;
    g->CMD_LINE_KeyPress(key);
    EXPECT_EQ(g->PNL0->text().toStdString(), std::string(" ") + text + " Is Not A Command");
    EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
    EXPECT_EQ(Cmd_Active(), 0);
  }
}

// Keys as the keyboard sends them to the focused box.
void press(QWidget* w, int key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

// A typed command stays in the box selected, so the next one typed replaces
// it: two typed in a row each run as itself.
TEST_F(CommandLineWindowTest, TwoTypedCommandsInARowEachRunAsThemselves) {
  GDI* g = open_sample_editor();
  ASSERT_NE(g, nullptr);
  QLineEdit* edit = g->CMD_LINE->lineEdit();
  ASSERT_NE(edit, nullptr);
  g->show();
  g->activateWindow();
  edit->setFocus();
  for (const char* text : {"Zoom Out", "Zoom Out", "Clear All Flags", "Xyzzy", "Clear All Flags"}) {
    SCOPED_TRACE(text);
    for (char c : std::string(text)) press(edit, Qt::Key_unknown, QString(QChar(c)));
    press(edit, Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_EQ(edit->text().toStdString(), text);
    EXPECT_EQ(edit->selectedText().toStdString(), text);
    if (std::string(text) == "Xyzzy")
      EXPECT_EQ(g->PNL0->text().toStdString(), " Xyzzy Is Not A Command");
    else
      EXPECT_EQ(g->PNL0->text().toStdString().find("Is Not A Command"), std::string::npos)
          << g->PNL0->text().toStdString();
    EXPECT_EQ(Cmd_Active(), 0);
  }
  EXPECT_EQ(g->PNL0->text().toStdString(), " No Flag Is Set");
}

// Each command with nothing to act on says why on the prompt line before
// any pick or wait starts, and each clear says how many it cleared, typed
// into the command line and chosen (the list, the menu and the toolbar run
// the router alike): on the sample with no DXF drawing or other background
// layer, no arc pipe, no service line, no view to go back or on to, nothing
// flagged, and under the design method "None".
TEST_F(CommandLineWindowTest, CommandsWithNothingToActOnSayWhyAndClearsSayHowMany) {
  GDI* g = open_sample_editor();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(layer_count(), 0);
  ASSERT_GT(cust_count(), 0);
  for (int32_t p = 1; p <= pipe_count(); ++p) ASSERT_TRUE(pdi(p, 28) != 1 && pdi(p, 28) != 2) << p;
  // The sample's customers without their service lines.
  for (int32_t c = 1; c <= cust_count(); ++c) {
    set_cd(c, 416, 0);
    set_cd(c, 417, 0);
    ASSERT_EQ(cd(c, 451), 0) << c;
  }
  const auto flag_two_nodes = [] {
    set_nd(1, 367, 1);
    set_nd(2, 367, 3);
  };
  const auto flag_node_and_customer = [] {
    set_nd(1, 367, 1);
    FlagCust(1, 1);
  };
  struct Case {
    const char* caption;
    std::function<void()> before;
    const char* says;
  };
  const char* kNoDxf = " No DXF Drawing Is Attached";
  const char* kMethod = " This Command Is Not Available Under The Current Design Method (See Preferences)";
  const std::vector<Case> cases = {
      {"Find DXF Text", {}, kNoDxf},
      {"DXF Layer Identification", {}, kNoDxf},
      {"Turn DXF Layer Off", {}, kNoDxf},
      {"Highlight DXF Entity", {}, kNoDxf},
      {"Convert DXF Line To Pipe", {}, kNoDxf},
      {"Adjust Arc Pipe", {}, " The Model Has No Arc Pipes"},
      {"Convert Arc Pipe To Polyline Pipe", {}, " The Model Has No Arc Pipes"},
      {"Add Service Line Vertex", {}, " The Model Has No Service Lines"},
      {"Move Service Line Vertex", {}, " The Model Has No Service Line Vertices"},
      {"Delete Service Line Vertex", {}, " The Model Has No Service Line Vertices"},
      {"Zoom Next", {}, " No Next View In The Zoom History"},
      {"Zoom Previous", {}, " No Previous View In The Zoom History"},
      {"Display Background Image", {}, " No Background Image Is Attached"},
      {"Turn Background Image Display Off", {}, " No Background Image Is Attached"},
      {"Scale Background Image", {}, " No Background Image Is Attached"},
      {"Clear DXF Find Flag", {}, " No DXF Find Flag Is Set"},
      {"Clear GeoFind Flag", {}, " No GeoFind Flag Is Set"},
      {"Clear Customer Find Flag", {}, " No Customer Find Flag Is Set"},
      {"Clear Node Find Flag", {}, " No Node Find Flag Is Set"},
      {"Clear Pipe Find Flag", {}, " No Pipe Find Flag Is Set"},
      {"Clear User Text Find Flag", {}, " No User Text Find Flag Is Set"},
      {"Clear Node Item Flags", {}, " No Node Item Flag Is Set"},
      {"Clear Error Flags", {}, " No Error Flag Is Set"},
      {"Clear Error Flags", [] { FlagCust(3, 4); }, " 1 Error Flag Cleared"},
      {"Clear Unbroken Intersection Flags", [] { set_nd(3, 367, 3); }, " 1 Intersection Flag Cleared"},
      {"Clear All Node Flags", {}, " No Node Flag Is Set"},
      {"Clear All Node Flags", flag_two_nodes, " 2 Node Flags Cleared"},
      {"Clear All Customer Flags", [] { FlagCust(2, 1); }, " 1 Customer Flag Cleared"},
      {"Clear All Flags", {}, " No Flag Is Set"},
      {"Clear All Flags", flag_node_and_customer, " 2 Flags Cleared"},
      {"Clear GeoFind Flag",
       [] {
         paint_state().GeoFind_Marker = FindMarker{1, 0, 0};
       },
       " 1 GeoFind Flag Cleared"},
      {"Create Bill Of Materials", {}, kMethod},
      {"Delete Bill Of Materials Table", {}, kMethod},
      {"Calculate All Service Sizes", {}, kMethod},
  };
  const double background_shown = Get_View_Setting(27);
  for (const Case& c : cases) {
    for (int road = 0; road < 2; ++road) {
      SCOPED_TRACE(std::string(c.caption) + (road == 0 ? " typed" : " chosen"));
      if (c.before) c.before();
      run_by_road(g, c.caption, road);
      EXPECT_EQ(g->PNL0->text().toStdString(), c.says);
      EXPECT_EQ(Cmd_Active(), 0);
      EXPECT_EQ(ScriptedInput::instance().timeouts(), 0) << "a pick or wait was started";
      take_messages();
    }
  }
  // The flags went, and the switch of a display with nothing to show kept.
  EXPECT_EQ(ndi(1, 367), 0);
  EXPECT_EQ(cdi(1, 446), 0);
  EXPECT_EQ(Get_View_Setting(27), background_shown);
}

}  // namespace
}  // namespace nv::editor::test
