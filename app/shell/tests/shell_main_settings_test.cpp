#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "analysis/design/design_method.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "data/attributes/data_lists.h"
#include "exchange/dxf/dxf_frame.h"
#include "exchange/dxf/dxf_write.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "platform/private_files.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

using nv::platform::recorded_messages;

class ShellMainSettings : public ::testing::Test {
 protected:
  test::TempTree tree;
  test::ConfigHome config_home{tree.path("config")};
  nv::test::UserHome home{tree.path("home")};
  // The user's settings folder of the test.
  const std::string user = tree.folder("config/Norvanta");
  std::string parent, models, ini, prop, res, support;
  void SetUp() override {
    test::app();
    test::reset_all();
    main_settings_state().program_folder_override = tree.folder("app/bin");
    parent = tree.folder("app");
    models = tree.folder("models");
    ini = tree.folder("ini");
    prop = tree.folder("prop");
    res = tree.folder("res");
    support = tree.folder("support");
    tree.folder("support/Datalists");
    tree.folder("support/Projections");
    tree.write("models/Net1.hdr", "NV10.0\r\n");
    startup_globals().Start_Folder = tree.folder("start");
  }
  SettingsGlobals& g() { return settings_globals(); }
  std::string ini_path() const { return tree.path("start/nv10.ini"); }

  // The tail shared by the 10.x and 9.3 layouts.
  static std::vector<std::string> tail() {
    std::vector<std::string> l = {" 0", " 1200", " 900", " 6000", " 8000"};
    for (int i = 0; i < 21; ++i) l.push_back(" " + std::to_string(i == 18 ? 4 : i % 3));
    l.push_back("A");
    l.push_back(" 5");
    l.push_back("");
    l.push_back(" 0");
    l.push_back("B");
    l.push_back(" 7");
    for (int i = 4; i <= 99; ++i) {
      l.push_back("");
      l.push_back(" 0");
    }
    l.push_back(" 22.5");
    l.push_back(" 0");
    return l;
  }
  std::string file_text(const std::vector<std::string>& head) const {
    std::string s;
    for (const auto& l : head) s += l + "\r\n";
    for (const auto& l : tail()) s += l + "\r\n";
    return s;
  }
  void expect_tail_values() {
    const WindowPlacement& p = g().Main_Window_Placement;
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.top, 1200);
    EXPECT_EQ(p.left, 900);
    EXPECT_EQ(p.height, 6000);
    EXPECT_EQ(p.width, 8000);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(g().Preferences[std::size_t(i)], i == 18 ? 0 : i % 3) << i;
    EXPECT_EQ(g().Reminders_On, 1);
    EXPECT_EQ(g().Favorite_Count, 2);
    EXPECT_EQ(g().Favorite_Actions[1].caption, "A");
    EXPECT_EQ(g().Favorite_Actions[1].command, 5);
    EXPECT_EQ(g().Favorite_Actions[2].caption, "B");
    EXPECT_EQ(g().Favorite_Actions[2].command, 7);
    EXPECT_FLOAT_EQ(g().Panel_Width, 22.5f);
  }
  void read(int16_t expected_final = 0, const std::string& path = "") {
    int16_t final_value = -5;
    Main_Ini_IO(0, path, final_value);
    EXPECT_EQ(final_value, expected_final);
  }
};

TEST_F(ShellMainSettings, Layout101) {
  tree.write("start/nv10.ini", file_text({"10.1", models, models + "Net1", ini, prop, res, support}));
  read();
  EXPECT_EQ(g().Program_Folder, tree.folder("app/bin"));
  EXPECT_EQ(g().Model_Folder, models);
  EXPECT_EQ(g().Current_Model, models + "Net1");
  EXPECT_EQ(g().Settings_Folder, ini);
  EXPECT_EQ(g().Property_Folder, prop);
  EXPECT_EQ(g().Reserved_Folder, res);
  EXPECT_EQ(g().Support_Folder, support);
  EXPECT_EQ(g().Datalists_Folder, support + "Datalists/");
  EXPECT_EQ(g().Projections_Folder, support + "Projections/");
  EXPECT_EQ(g().Images_Folder, prop);  // no such sub-folder
  expect_tail_values();
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ShellMainSettings, Layout100TakesTheSupportFolderFromTheTables) {
  tree.write("start/nv10.ini", file_text({"10.0", models, models + "Net1", ini, prop, res}));
  g().Support_Folder = support;
  read();
  EXPECT_EQ(g().Property_Folder, prop);
  EXPECT_EQ(g().Support_Folder, prop);
  EXPECT_EQ(g().Datalists_Folder, prop);
  EXPECT_EQ(g().Current_Model, models + "Net1");
  expect_tail_values();
}

TEST_F(ShellMainSettings, Layout93KeepsItsOwnPropertyFolder) {
  tree.write("start/nv10.ini", file_text({"9.3", models, models + "Net1", ini, "/old/prop/", res}));
  g().Support_Folder = support;
  read();
  // The version's table folder is not used; the empty one gets its default.
  EXPECT_EQ(g().Property_Folder, home.data() + "Properties/");
  EXPECT_TRUE(std::filesystem::is_directory(home.data() + "Properties"));
  EXPECT_EQ(g().Support_Folder, support);
  expect_tail_values();
}

TEST_F(ShellMainSettings, OldestLayoutsWithAndWithoutTag) {
  tree.write("start/nv10.ini", test::crlf_lines({"NV70.1", models, models + "Net1", ini, prop, " 1", " 0",
                                                 " 1", " 2", " 10", " 20", " 30", " 40"}));
  g().Panel_Width = 3;
  read();
  EXPECT_EQ(g().Model_Folder, models);
  EXPECT_EQ(g().Current_Model, models + "Net1");
  EXPECT_EQ(g().Settings_Folder, ini);
  EXPECT_EQ(g().Property_Folder, prop);
  EXPECT_EQ(g().Preferences[0], 1);
  EXPECT_EQ(g().Preferences[1], 1);  // always set by this layout
  EXPECT_EQ(g().Preferences[2], 1);
  EXPECT_EQ(g().Main_Window_Placement.state, 2);
  EXPECT_EQ(g().Main_Window_Placement.width, 40);
  EXPECT_FLOAT_EQ(g().Panel_Width, 3);  // not in this layout

  test::reset_all();
  main_settings_state().program_folder_override = tree.folder("app/bin");
  startup_globals().Start_Folder = tree.folder("start");
  tree.write("start/nv10.ini", test::crlf_lines({models, models + "Gone", ini, " 0", " 0", " 0", " 0"}));
  read();
  EXPECT_EQ(g().Model_Folder, models);
  EXPECT_EQ(g().Current_Model, "");  // its header is gone
  EXPECT_EQ(g().Property_Folder, ini);
  EXPECT_EQ(g().Main_Window_Placement.state, 0);
  EXPECT_EQ(g().Main_Window_Placement.top, 0);  // the file ends there
}

TEST_F(ShellMainSettings, VersionLineWithABlankIsAnOldLayout) {
  tree.write("start/nv10.ini", test::crlf_lines({"10.1 ", models + "Net1", ini}));
  read();
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, msg::model_folder_invalid("10.1 "));
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_EXCLAMATION);
  EXPECT_EQ(g().Model_Folder, home.models());
  EXPECT_EQ(g().Current_Model, models + "Net1");
}

TEST_F(ShellMainSettings, NewerAndMissingFilesGiveDefaults) {
  tree.write("app/pipe.ppf", "shipped pipes");
  std::string newer = file_text({"10.2", models, models + "Net1", ini, prop, res, support});
  tree.write("start/nv10.ini", newer);
  read(1);
  ASSERT_EQ(recorded_messages().size(), 2u);
  EXPECT_EQ(
      recorded_messages()[0].text,
      "The Norvanta Initialization File Is From A Newer Norvanta Version - Default Values Will Be Set...");
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_CRITICAL);
  EXPECT_EQ(
      recorded_messages()[1].text,
      "The Norvanta Initialization File Was Not Found. Previous Settings Could Not Be Used. Default Values "
      "Have Been Set...");
  EXPECT_EQ(recorded_messages()[1].title, "Norvanta Message...");
  EXPECT_EQ(recorded_messages()[1].flags, NV_MB_OK);
  // The defaults are folders of the user's, the shipped tables copied.
  EXPECT_EQ(g().Model_Folder, home.models());
  EXPECT_EQ(g().Property_Folder, home.data() + "Properties/");
  EXPECT_EQ(g().Support_Folder, home.data() + "Support/");
  EXPECT_EQ(g().Reserved_Folder, home.data());
  EXPECT_EQ(tree.read("home/.local/share/Norvanta/Properties/pipe.ppf"), "shipped pipes");
  EXPECT_TRUE(std::filesystem::is_empty(parent + "bin"));
  EXPECT_EQ(g().Settings_Folder, user);  // the user's, never the program's
  EXPECT_EQ(g().Main_Window_Placement.state, 1);
  EXPECT_FLOAT_EQ(g().Panel_Width, 15);
  EXPECT_EQ(g().Current_Model, "");
  EXPECT_EQ(tree.read("start/nv10.ini"), newer);  // left as it was

  nv::platform::reset_hooks();
  std::filesystem::remove(ini_path());
  g().Preferences[4] = 9;
  read(1);
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Message...");
  EXPECT_EQ(g().Preferences[4], 0);
}

TEST_F(ShellMainSettings, WrittenAndReadBack) {
  tree.write("start/nv10.ini", file_text({"10.1", models, models + "Net1", ini, prop, res, support}));
  read();
  g().Last_Model = models + "Net1";
  g().Preferences[18] = 3;
  int16_t final_value = 0;
  Main_Ini_IO(1, "", final_value);
  EXPECT_EQ(g().Preferences[18], 0);  // reset after every write
  std::string written = tree.read("start/nv10.ini");
  std::vector<std::string> lines;
  for (std::size_t p = 0, q; (q = written.find("\r\n", p)) != std::string::npos; p = q + 2)
    lines.push_back(written.substr(p, q - p));
  ASSERT_EQ(lines.size(), 233u);
  EXPECT_EQ(lines[0], "10.1");
  EXPECT_EQ(lines[2], models + "Net1");
  EXPECT_EQ(lines[7], " 0");
  EXPECT_EQ(lines[8], " 1200");
  EXPECT_EQ(lines[30], " 3");  // preference 18 as it stood
  EXPECT_EQ(lines[33], "A");
  EXPECT_EQ(lines[34], " 5");
  EXPECT_EQ(lines[35], "B");
  EXPECT_EQ(lines[37], "");  // slot 3, above the count
  EXPECT_EQ(lines[38], " 0");
  EXPECT_EQ(lines[231], " 22.5");
  EXPECT_EQ(lines[232], " 0");
  test::reset_all();
  main_settings_state().program_folder_override = tree.folder("app/bin");
  startup_globals().Start_Folder = tree.folder("start");
  read();
  EXPECT_EQ(g().Model_Folder, models);
  EXPECT_EQ(g().Support_Folder, support);
  EXPECT_EQ(g().Current_Model, models + "Net1");
  expect_tail_values();
}

TEST_F(ShellMainSettings, PreferenceSetKeepsTheModel) {
  tree.write("sets/mine.PFS", file_text({"10.1", models, models + "Net1", ini, prop, res, support}));
  g().Current_Model = "kept";
  read(0, tree.path("sets/mine.PFS"));
  EXPECT_EQ(g().Current_Model, "kept");
  expect_tail_values();
}

// The default folders are the user's: the program's folder and what it
// ships beside it are read, never written.
TEST_F(ShellMainSettings, FolderRulesOnATemporaryTree) {
  // The tables the program ships beside its folder.
  tree.write("app/pipe.ppf", "shipped pipes");
  tree.write("app/valve.vpf", "shipped valves");
  tree.write("app/notes.txt", "not a table");
  tree.write("start/nv10.ini", file_text({"10.1", "", "", "", "", "", ""}));
  read();
  const std::string data = home.data();
  EXPECT_EQ(g().Model_Folder, home.models());
  // Settings in the user's settings folder, not beside the program.
  EXPECT_EQ(g().Settings_Folder, user);
  EXPECT_EQ(g().Property_Folder, data + "Properties/");
  EXPECT_EQ(g().Reserved_Folder, data);
  EXPECT_EQ(g().Support_Folder, data + "Support/");
  for (const std::string& made : {g().Model_Folder, g().Property_Folder, g().Support_Folder})
    EXPECT_TRUE(std::filesystem::is_directory(made)) << made;
  // Nothing was made beside the program.
  std::vector<std::string> beside;
  for (const auto& e : std::filesystem::directory_iterator(parent)) beside.push_back(e.path().filename());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"bin", "notes.txt", "pipe.ppf", "valve.vpf"}));
  EXPECT_TRUE(std::filesystem::is_empty(parent + "bin"));
  // The new table folder starts with the shipped tables, and only those.
  EXPECT_EQ(tree.read("home/.local/share/Norvanta/Properties/pipe.ppf"), "shipped pipes");
  EXPECT_EQ(tree.read("home/.local/share/Norvanta/Properties/valve.vpf"), "shipped valves");
  EXPECT_FALSE(std::filesystem::exists(data + "Properties/notes.txt"));
  EXPECT_TRUE(recorded_messages().empty());
  // A table the user changed there stays as it is at the next start.
  tree.write("home/.local/share/Norvanta/Properties/pipe.ppf", "the user's pipes");
  read();
  EXPECT_EQ(tree.read("home/.local/share/Norvanta/Properties/pipe.ppf"), "the user's pipes");
  EXPECT_EQ(tree.read("app/pipe.ppf"), "shipped pipes");
  // An existing Prop folder is preferred to Properties.
  tree.folder("home/.local/share/Norvanta/Prop");
  read();
  EXPECT_EQ(g().Property_Folder, data + "Prop/");
  // Folders that do not exist: one warning each, and the fall-backs.
  nv::platform::reset_hooks();
  tree.write("start/nv10.ini",
             file_text({"10.1", "/no/models/", "", "/no/ini/", "/no/prop/", "/no/res/", "/no/support/"}));
  read();
  ASSERT_EQ(recorded_messages().size(), 4u);
  EXPECT_EQ(
      recorded_messages()[0].text,
      "The Default Path For The Model Files (/no/models/) Is Invalid - Use The Paths Routine To Set A New "
      "Value...");
  EXPECT_EQ(
      recorded_messages()[1].text,
      "The Path For The Initialization Files (/no/ini/) Is Invalid - Use The Paths Routine To Set A New "
      "Value...");
  EXPECT_EQ(
      recorded_messages()[2].text,
      "The Path For The Property Table Files (/no/prop/) Is Invalid - Use The Paths Routine To Set A New "
      "Value...");
  EXPECT_EQ(recorded_messages()[3].text,
            "The Path For The Support Files (/no/support/) Is Invalid - Use The Paths Routine To Set A New "
            "Value...");
  for (const auto& m : recorded_messages()) {
    EXPECT_EQ(m.title, "Norvanta Error...");
    EXPECT_EQ(m.flags, NV_MB_EXCLAMATION);
  }
  EXPECT_EQ(g().Model_Folder, home.models());
  EXPECT_EQ(g().Settings_Folder, user);
  EXPECT_EQ(g().Property_Folder, g().Settings_Folder);
  EXPECT_EQ(g().Reserved_Folder, data);
  EXPECT_EQ(g().Support_Folder, data + "Support/");
}

TEST_F(ShellMainSettings, ModelLineRules) {
  // A bare name found in the model folder, not in the current directory.
  tree.write("start/nv10.ini", file_text({"10.1", models, "Net1", ini, prop, res, support}));
  read();
  EXPECT_EQ(g().Current_Model, models + "Net1");
  // A name with a folder whose header is gone, stored with either separator.
  for (const char* gone : {"/old/Net1", "C:\\Old\\Net1"}) {
    tree.write("start/nv10.ini", file_text({"10.1", models, gone, ini, prop, res, support}));
    read();
    EXPECT_EQ(g().Current_Model, "") << gone;
  }
  tree.write("start/nv10.ini", file_text({"10.1", models, "Nowhere", ini, prop, res, support}));
  read();
  EXPECT_EQ(g().Current_Model, "");
}

TEST_F(ShellMainSettings, ShortDamagedAndGarbageFiles) {
  // Cut after the window's top: the rest keeps its first values.
  tree.write("start/nv10.ini", test::crlf_lines({"10.1", models, "", ini, prop, res, support, " 2", " 77"}));
  read();
  EXPECT_EQ(g().Main_Window_Placement.state, 2);
  EXPECT_EQ(g().Main_Window_Placement.top, 77);
  EXPECT_EQ(g().Main_Window_Placement.left, 0);
  EXPECT_EQ(g().Favorite_Count, 0);
  EXPECT_FLOAT_EQ(g().Panel_Width, 15);
  // Cut before the window state: not read, so -1.
  tree.write("start/nv10.ini", test::crlf_lines({"10.1", models, "", ini}));
  read();
  EXPECT_EQ(g().Main_Window_Placement.state, -1);
  // Text where numbers belong, a huge favourite number, a non-numeric width.
  std::vector<std::string> head = {"10.1", models, "", ini, prop, res, support};
  std::string text = file_text(head);
  text.replace(text.find(" 1200"), 5, "junk!");
  text.replace(text.find("\r\n 5\r\n") + 2, 2, "99999");
  text.replace(text.find(" 22.5"), 5, "wide");
  tree.write("start/nv10.ini", text);
  read();
  EXPECT_EQ(g().Main_Window_Placement.top, 77);  // not read: as it stood
  EXPECT_EQ(g().Favorite_Count, 1);  // "A" lost its number, "B" moved up
  EXPECT_EQ(g().Favorite_Actions[1].caption, "B");
  EXPECT_FLOAT_EQ(g().Panel_Width, 15);
  // Binary garbage: an oldest-layout file with an unusable folder.
  nv::platform::reset_hooks();
  tree.write("start/nv10.ini", std::string("\x01\x02\xff\0garbage", 11));
  read();
  EXPECT_EQ(g().Model_Folder, home.models());
  // An empty file.
  tree.write("start/nv10.ini", "");
  read();
  EXPECT_EQ(g().Model_Folder, home.models());
}

// A damaged main settings file is said once, naming it: every value it
// cannot give keeps the program's own (it gave a main window of no size and
// every preference with no word). A whole file says nothing.
TEST_F(ShellMainSettings, ADamagedFileIsSaidOnce) {
  const std::string path = tree.path("start/nv10.ini");
  auto said = [&] {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages())
      if (m.text.find("The Settings File " + path) == 0) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  };
  const std::vector<std::string> head = {"10.1", models, "", ini, prop, res, support};
  tree.write("start/nv10.ini", file_text(head));
  said();
  read();
  EXPECT_TRUE(said().empty()) << "a whole file said to be damaged";
  for (const std::string& text :
       {std::string(), test::crlf_lines({"10.1", models, "", ini, prop, res, support, " 2"})}) {
    tree.write("start/nv10.ini", text);
    read();
    const auto words = said();
    ASSERT_EQ(words.size(), 1u) << text.size();
    EXPECT_NE(words[0].find("Cannot Be Read - The Program's Defaults Are Kept For Them..."),
              std::string::npos);
  }
  // A number field is one number whole, or refused and said: none is read by
  // its leading digits ("12abc" was 12, letters and "1e400" 0, a width of
  // -32769 15, with no word).
  struct Case {
    const char* line;  // replaces the preference 2 line (" 2"), or the width
    bool width;
  };
  for (const Case& c : {Case{"12abc", false}, Case{"abc", false}, Case{"1e400", false}, Case{"1 2", false},
                        Case{"", false}, Case{"+-1", false}, Case{"-32769", true}, Case{"1e400", true}}) {
    std::string text = file_text(head);
    if (c.width)
      text.replace(text.find(" 22.5"), 5, c.line);
    else
      text.replace(text.find("\r\n 2\r\n", text.find(" 8000")) + 2, 2, c.line);
    tree.write("start/nv10.ini", text);
    g().Preferences[2] = 33;
    read();
    EXPECT_EQ(said().size(), 1u) << c.line;
    if (c.width)
      EXPECT_FLOAT_EQ(g().Panel_Width, 15) << c.line;
    else
      EXPECT_EQ(g().Preferences[2], 33) << c.line;
  }
}

TEST_F(ShellMainSettings, ChunkedCopy) {
  auto bytes = [](std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char(i * 7 + 3);
    return s;
  };
  for (std::size_t n : {std::size_t(1), std::size_t(29999), std::size_t(30000), std::size_t(60000),
                        std::size_t(60001), std::size_t(3000001)}) {
    tree.write("src.bin", bytes(n));
    tree.write("dst.bin", "old contents");
    EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 0), 1) << n;
    EXPECT_EQ(tree.read("dst.bin"), bytes(n)) << n;
    EXPECT_EQ(g().Dialog_Result, 0);
  }
  // An empty source is kept, the target removed and not made again.
  tree.write("src.bin", "");
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 0), 0);
  EXPECT_TRUE(std::filesystem::exists(tree.path("src.bin")));
  EXPECT_FALSE(std::filesystem::exists(tree.path("dst.bin")));
  EXPECT_EQ(Copy_File_Chunked(tree.path("missing.bin"), tree.path("dst.bin"), 0), 0);
  // Copying a file onto itself keeps it.
  tree.write("self.bin", "keep me");
  EXPECT_EQ(Copy_File_Chunked(tree.path("self.bin"), tree.path("self.bin"), 0), 1);
  EXPECT_EQ(tree.read("self.bin"), "keep me");
  // The recycle flag hands the old target to the recycle seam, told where
  // it stood.
  std::string recycled;
  neighbour_seams().Recycle_File = [&](const std::string&, const std::string& stood_at) {
    recycled = stood_at;
    return true;
  };
  tree.write("src.bin", "x");
  tree.write("dst.bin", "earlier");
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 1), 1);
  EXPECT_EQ(recycled, tree.path("dst.bin"));
  // A target that cannot be written: the box says why, as the system gave
  // it, once.
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("no/such/dir/dst.bin"), 0), 0);
  EXPECT_EQ(g().Dialog_Result, -1);
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text,
            "Error Copying " + tree.path("src.bin") + " - The Folder " + tree.path("no/such/dir") +
                " Does Not Exist...");
  EXPECT_EQ(recorded_messages()[0].flags, NV_MB_CRITICAL);
  recorded_messages().clear();
  tree.write("src.bin", std::string(5000, 'x'));
  {
    nv::test::FileSizeLimit limit(100);
    EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 0), 0);
  }
  ASSERT_EQ(recorded_messages().size(), 1u);
  const std::string folder = std::filesystem::path(tree.path("dst.bin")).parent_path().string();
  EXPECT_EQ(recorded_messages()[0].text, "Error Copying " + tree.path("src.bin") +
                                             " - A File Would Be Larger Than The System Allows In " + folder +
                                             "...");
  EXPECT_EQ(tree.read("dst.bin"), "x");
}

// A copy with its recycle flag onto an earlier file, the rename into place
// refused: the earlier file stays where it is, none of it in the trash, and
// the words say so. Once it was in the trash before the rename failed. The
// copy that goes hands the earlier file to the trash, told where it stood.
TEST_F(ShellMainSettings, ARecycledCopyKeepsTheEarlierFileUntilTheCopyStands) {
  std::vector<std::pair<std::string, std::string>> trashed;  // bytes, where they stood
  neighbour_seams().Recycle_File = [&](const std::string& p, const std::string& stood_at) {
    trashed.emplace_back(tree.read(std::filesystem::relative(p, tree.root).string()), stood_at);
    return std::filesystem::remove(p);
  };
  tree.write("src.bin", "new contents");
  tree.write("dst.bin", "earlier contents");
  nv::platform::replace_rename_hook() = [](const std::string&, const std::string&) { return false; };
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 1), 0);
  nv::platform::replace_rename_hook() = nullptr;
  EXPECT_EQ(tree.read("dst.bin"), "earlier contents");
  EXPECT_TRUE(trashed.empty());
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text,
            "Error Copying " + tree.path("src.bin") + " - Check For Valid Path And Filename...");
  // Nothing is left beside it.
  std::vector<std::string> beside;
  for (const auto& e : std::filesystem::directory_iterator(tree.root))
    if (e.path().filename().string().rfind("dst.bin", 0) == 0) beside.push_back(e.path().filename());
  EXPECT_EQ(beside, std::vector<std::string>{"dst.bin"});

  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 1), 1);
  EXPECT_EQ(tree.read("dst.bin"), "new contents");
  EXPECT_EQ(trashed, (std::vector<std::pair<std::string, std::string>>{
                         {"earlier contents", tree.path("dst.bin")}}));
}

// The trash refusing the file a recycled copy replaces: the copy stands,
// the earlier file is kept beside it and said, never deleted for good. A
// rename the system refuses says the system's reason.
TEST_F(ShellMainSettings, ACopyWhoseTrashRefusesTheEarlierFileKeepsItAndSaysSo) {
  auto take_texts = [] {
    std::vector<std::string> out;
    for (const auto& m : recorded_messages()) out.push_back(m.text);
    recorded_messages().clear();
    return out;
  };
  recorded_messages().clear();
  neighbour_seams().Recycle_File = [](const std::string&, const std::string&) { return false; };
  tree.write("src.bin", "new contents");
  tree.write("dst.bin", "earlier contents");
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 1), 1);
  EXPECT_EQ(tree.read("dst.bin"), "new contents");
  EXPECT_EQ(tree.read("dst.bin.old"), "earlier contents");
  EXPECT_EQ(take_texts(), std::vector<std::string>{"The File " + tree.path("dst.bin.old") +
                                                   " Could Not Be Moved To The Recycle Bin - It Is Kept "
                                                   "Where It Stands..."});
  nv::platform::replace_rename_hook() = [](const std::string&, const std::string&) {
    errno = EACCES;
    return false;
  };
  EXPECT_EQ(Copy_File_Chunked(tree.path("src.bin"), tree.path("dst.bin"), 0), 0);
  nv::platform::replace_rename_hook() = nullptr;
  EXPECT_EQ(take_texts(), std::vector<std::string>{"Error Copying " + tree.path("src.bin") + " - " +
                                                   std::strerror(EACCES) + "..."});
}

// A user's data folder in place of an installed program's base takes the
// tables shipped there that it lacks, and keeps its own.
TEST_F(ShellMainSettings, ShippedTablesSeedAUserFolder) {
  tree.write("app/pipe.ppf", "shipped pipe");
  tree.write("app/fitting.FPF", "shipped fitting");
  tree.write("app/regulator.rpf", "shipped regulator");
  tree.write("app/readme.txt", "not a table");
  tree.folder("app/sub.ppf");
  tree.write("user/regulator.rpf", "the user's own");
  // An installed tree may hold its files read-only: the user's copy is not.
  namespace fs = std::filesystem;
  fs::permissions(tree.path("app/pipe.ppf"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  Seed_Shipped_Tables(parent, tree.folder("user"));
  EXPECT_EQ(tree.read("user/pipe.ppf"), "shipped pipe");
  EXPECT_NE(fs::status(tree.path("user/pipe.ppf")).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(tree.read("user/fitting.FPF"), "shipped fitting");
  EXPECT_EQ(tree.read("user/regulator.rpf"), "the user's own");
  EXPECT_FALSE(std::filesystem::exists(tree.path("user/readme.txt")));
  EXPECT_FALSE(std::filesystem::exists(tree.path("user/sub.ppf")));
  // Nothing shipped, or no such folder: nothing happens.
  Seed_Shipped_Tables(tree.path("nowhere/"), tree.folder("user"));
  Seed_Shipped_Tables("", tree.folder("user"));
  EXPECT_TRUE(recorded_messages().empty());
}

// The build's program folder (bin/ beside lib/) ships the tables beside it,
// each table that a new model's header names, as tools/make_sample wrote
// it; a first start copies them into the user's default table folder.
TEST_F(ShellMainSettings, TheBuildShipsTheTablesAFirstStartCopiesToTheUser) {
  const std::filesystem::path build = std::filesystem::path(NV_LIB_DIR).parent_path();
  main_settings_state().program_folder_override = (build / "bin").string() + "/";
  g().Program_Folder = main_settings_state().program_folder_override;
  EXPECT_EQ(std::filesystem::path(shipped_base_folder()), std::filesystem::path(build.string() + "/"));
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(build)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto before = names();
  tree.write("start/nv10.ini", file_text({"10.1", "", "", "", "", "", ""}));
  read();
  ASSERT_EQ(g().Property_Folder, home.data() + "Properties/");
  // Nothing was made beside the program.
  EXPECT_EQ(names(), before);
  const char* const ext[] = {".cpf", ".fpf", ".ppf", ".rpf", ".vpf", ".wpf"};
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  for (size_t k = 0; k < nv::model::kDefaultTableNames.size(); ++k) {
    const std::string name = std::string(nv::model::kDefaultTableNames[k]) + ext[k];
    const std::string shipped = bytes(std::string(NV_SOURCE_DIR) + "/properties/" + name);
    EXPECT_GT(shipped.size(), 430u) << name;  // a header record and rows
    EXPECT_EQ(bytes(shipped_base_folder() + name), shipped) << name;
    EXPECT_EQ(bytes(g().Property_Folder + name), shipped) << name;
  }
}

// What the program ships beside its folder for the support folder (design
// definitions, data lists, DXF symbols) is copied into the user's support
// folder at each start as far as it lacks it: the support folder's readers
// find it there, a file the user has is kept, a file the user removed comes
// back, and no sub-folder is made that nothing was shipped for.
TEST_F(ShellMainSettings, ShippedSupportFilesSeedTheSupportFolder) {
  namespace fs = std::filesystem;
  tree.write("app/Definitions/uk_def_c.ddf", "shipped definition");
  tree.write("app/Datalists/JOINT.lst", "shipped list");
  tree.write("app/cad/NV_BOX_r12.dxf", "shipped block");
  tree.folder("app/cad/sub");
  tree.write("support/Definitions/uk_def_c.ddf", "the user's own");
  fs::permissions(tree.path("app/Datalists/JOINT.lst"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  tree.write("start/nv10.ini", file_text({"10.1", models, "", ini, prop, res, support}));
  read();
  EXPECT_EQ(g().Definitions_Folder, support + "Definitions/");
  EXPECT_EQ(tree.read("support/Definitions/uk_def_c.ddf"), "the user's own");
  EXPECT_EQ(tree.read("support/Datalists/JOINT.lst"), "shipped list");
  EXPECT_NE(fs::status(tree.path("support/Datalists/JOINT.lst")).permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_EQ(tree.read("support/cad/NV_BOX_r12.dxf"), "shipped block");
  EXPECT_FALSE(fs::exists(tree.path("support/cad/sub")));
  EXPECT_FALSE(fs::exists(tree.path("support/Images")));
  EXPECT_EQ(g().Images_Folder, prop);
  fs::remove(tree.path("support/cad/NV_BOX_r12.dxf"));
  read();
  EXPECT_EQ(tree.read("support/cad/NV_BOX_r12.dxf"), "shipped block");
  // A support folder that is the shipped base itself is left alone.
  tree.write("start/nv10.ini", file_text({"10.1", models, "", ini, prop, res, parent}));
  read();
  EXPECT_EQ(g().Definitions_Folder, parent + "Definitions/");
  EXPECT_EQ(tree.read("app/Definitions/uk_def_c.ddf"), "shipped definition");
  EXPECT_TRUE(recorded_messages().empty());
}

// A first start of the build's program on an empty user home: the design
// method definitions, the data lists and the DXF symbol blocks it ships are
// found by the program's own readers, through the user's support folder, and
// nothing is made beside the program.
TEST_F(ShellMainSettings, AFirstStartFindsTheBuildsShippedSupportFiles) {
  const std::filesystem::path build = std::filesystem::path(NV_LIB_DIR).parent_path();
  main_settings_state().program_folder_override = (build / "bin").string() + "/";
  const auto before =
      std::distance(std::filesystem::directory_iterator(build), std::filesystem::directory_iterator());
  int16_t final_value = -5;
  Main_Ini_IO(0, tree.path("start/nv10.ini"), final_value);  // no settings file yet
  EXPECT_EQ(final_value, 1);
  ASSERT_EQ(g().Support_Folder, home.data() + "Support/");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(build), std::filesystem::directory_iterator()),
            before);

  nv::shell::model_values().Design_Method = 100;
  EXPECT_EQ(nv::analysis::design::Find_DM_Def_Files(1),
            std::make_pair(std::string("ukdm_def_c"), std::string("ukdm_def_p")));
  nv::shell::model_values().Design_Method = 102;
  EXPECT_EQ(nv::analysis::design::Find_DM_Def_Files(1),
            std::make_pair(std::string("usdm_def_c"), std::string("usdm_def_p")));

  std::vector<nv::data::Data_List> lists(1);
  int16_t count = 0;
  ASSERT_EQ(nv::data::Load_Data_List(lists, count, "JOINT"), 1);
  ASSERT_GE(lists[1].count, 2);
  EXPECT_EQ(lists[1].texts[1], "Fusion");
  EXPECT_EQ(lists[1].codes[1], 1);

  nv::exchange::DxfOut out;
  nv::exchange::Copy_Symbol_Block(out, "NV_BOX_SOLID", "NV_BOX_SOLID");
  EXPECT_EQ(out.text.rfind("  0\r\nBLOCK\r\n", 0), 0u) << out.text.substr(0, 200);
  EXPECT_NE(out.text.find("ENDBLK"), std::string::npos);
  // The first start's word that there were no settings yet, and no warning.
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, msg::kIniNotFound);
}

}  // namespace
}  // namespace nv::shell
