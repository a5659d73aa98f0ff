#include <sys/stat.h>
#include <zip.h>

#include <QListWidget>
#include <QStatusBar>
#include <fstream>
#include <map>
#include <set>

#include "base/menu_seams.h"
#include "base/shell_menu_messages.h"
#include "platform/desktop_hooks.h"
#include "platform/kept_files.h"
#include "platform/tests/file_size_limit.h"
#include "shell/SetZip.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes, to see that nothing else changed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file()) continue;
    // The choosers keep their histories and places there.
    if (fs::relative(e.path(), root).string().rfind("settings/", 0) == 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// A zip file written entry by entry, names as given.
void write_zip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, data] : entries) {
    char* copy = static_cast<char*>(malloc(data.size() + 1));
    memcpy(copy, data.data(), data.size());
    zip_source_t* src = zip_source_buffer(za, copy, data.size(), 1);
    ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  ASSERT_EQ(zip_close(za), 0);
}

std::map<std::string, std::string> zip_entries(const std::string& path) {
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!za) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    out[st.name] = data;
  }
  zip_discard(za);
  return out;
}

std::string base_names(const std::vector<std::string>& paths) {
  std::string s;
  for (const auto& p : paths) s += (s.empty() ? "" : ",") + fs::path(p).filename().string();
  return s;
}

class WindowBundle : public test::WindowTest {
 protected:
  std::string base;
  std::vector<AttLink> links = std::vector<AttLink>(3);
  void SetUp() override {
    WindowTest::SetUp();
    reset_menu_seams();
    reset_menu_state();
    reset_bundle_state();
    nv::platform::reset_desktop_hooks();
    drive();
    menu_seams().Att_Link = [this](int16_t kind) { return links[static_cast<size_t>(kind)]; };
    base = models + "Carry";
    ASSERT_TRUE(Write_Sample_Model(base, {3, 1, false}));
    settings_globals().Current_Model = base;
    Open_Model(1, 0);
    ASSERT_EQ(startup_globals().Model_Loaded, 1);
    Drop_Model_Changes();
    settings_globals().Reminders_On = 1;
    take_messages();
  }
  void put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The bundle dialog with the given ticks, Continue pressed.
  void bundle(std::initializer_list<int16_t> codes) {
    steps.push_back([codes](QDialog& d) {
      auto& z = dynamic_cast<SetZip&>(d);
      for (int i = 0; i < z.LST->count(); ++i) z.LST->item(i)->setCheckState(Qt::Unchecked);
      for (int16_t c : codes) z.set_ticked(c, true);
      z.CMD_Click(0);
    });
    Show_SetZip();
    EXPECT_TRUE(steps.empty());
  }
  // Unbundles the file through the chooser; answers come from the script.
  void unbundle(const std::string& zip) {
    steps.push_back([zip](QDialog& d) {
      auto& c = dynamic_cast<ChooserDialog&>(d);
      set_combo_text(c.DAT_FILENAME, zip);
      c.Press_Continue();
    });
    File_UnBundle();
    EXPECT_TRUE(steps.empty());
  }
};

TEST_F(WindowBundle, FileListOfEachOption) {
  put(base + ".ndt.bak", "old nodes");
  put(base + ".zip", "an older bundle");
  put(models + "Carry2.ndt", "another model");
  // Model files with their backups, never the bundle itself.
  EXPECT_EQ(base_names(Bundle_File_List(base, {1})),
            "Carry.cdt,Carry.fdt,Carry.hdr,Carry.ndt,Carry.ndt.bak,Carry.pdt,Carry.vtx");
  // Only the file set's extensions.
  std::string set_only = base_names(Bundle_File_List(base, {1, 6}));
  EXPECT_EQ(set_only.find(".bak"), std::string::npos);
  EXPECT_NE(set_only.find("Carry.hdr"), std::string::npos);
  // Property tables named in the header, there or not.
  std::map<int16_t, std::string> hdr = {{63, "comp"}, {65, "pipe"}, {68, "well"}};
  neighbour_seams().Get_Hdr_Text = [&](int16_t i) { return hdr.count(i) ? hdr[i] : std::string(); };
  settings_globals().Property_Folder = tree.folder("props");
  EXPECT_EQ(Bundle_File_List(base, {3}),
            (std::vector<std::string>{settings_globals().Property_Folder + "comp.cpf",
                                      settings_globals().Property_Folder + "pipe.ppf",
                                      settings_globals().Property_Folder + "well.wpf"}));
  // Attribute files: in the model's folder by their name part, else as named.
  std::string elsewhere = tree.folder("att") + "pipes.dbf";
  put(elsewhere, "pipes");
  put(models + "cust.csv", "customers");
  links[0] = {11, "/somewhere/else/cust.csv", 1, 1, 1, {"Status", "Meter"}};
  links[1] = {3, elsewhere, 1, 1, 0, {"Status"}};
  links[2] = {2, tree.folder("att") + "missing.dbf", 1, 1, 0, {}};
  EXPECT_EQ(Bundle_File_List(base, {4}), (std::vector<std::string>{models + "cust.csv", elsewhere}));
  // Data lists once each, when their file is there.
  settings_globals().Datalists_Folder = tree.folder("lists");
  put(settings_globals().Datalists_Folder + "Status.lst", "a");
  put(settings_globals().Datalists_Folder + "Meter.lst", "b");
  EXPECT_EQ(base_names(Bundle_File_List(base, {5})), "Status.lst,Meter.lst");
  // Background layers: the drawing with its .lyr, a user-graphic image from
  // the images folder, no web map, no empty name.
  settings_globals().Images_Folder = tree.folder("images");
  std::string dxf = tree.folder("bg") + "streets.dxf";
  put(dxf, "0\nEOF\n");
  put(tree.folder("bg") + "streets.lyr", "");
  put(settings_globals().Images_Folder + "logo.bmp", "BM");
  put(models + "aerial.jpg", "jpg");
  ASSERT_NE(ReallocImg(5), 0);
  const struct {
    const char* name;
    double type, in_model;
  } layers[] = {{"Google Map", 11, 0}, {"", 2, 0}, {"x", 5, 0}, {"y", 2, 0}, {"/far/aerial.jpg", 1, 1}};
  for (int32_t i = 0; i < 5; ++i) {
    std::string n = layers[i].name;
    if (n == "x") n = "logo.bmp";
    if (n == "y") n = dxf;
    SetImgVal(i + 1, 1, n.c_str(), 0);
    SetImgVal(i + 1, 2, "", layers[i].type);
    SetImgVal(i + 1, 13, "", layers[i].in_model);
  }
  EXPECT_EQ(base_names(Bundle_File_List(base, {2})), "streets.dxf,streets.lyr,aerial.jpg");
  EXPECT_EQ(base_names(Bundle_File_List(base, {7})), "logo.bmp");
  // The dialog offers the layer, attached-file and field-list items now.
  SetZip z;
  EXPECT_EQ(z.LST->count(), 7);
  links = std::vector<AttLink>(3);
  FreeImg(1, 5, 1, 1);
  SetZip y;
  EXPECT_EQ(y.LST->count(), 4);
  std::vector<std::string> captions;
  for (int i = 0; i < y.LST->count(); ++i) captions.push_back(y.LST->item(i)->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Exclude Backup Files", "Include Assigned Property Tables",
                                                "Include Model Files", "Include User Graphic Image Files"}));
}

TEST_F(WindowBundle, AFirstBundlingTakesTheModelFilesAndNothingTickedSaysSo) {
  // No setzip.ini yet: Continue as the dialog opens bundles the model.
  steps.push_back([](QDialog& d) { dynamic_cast<SetZip&>(d).CMD_Click(0); });
  Show_SetZip();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(zip_entries(base + ".zip").count("Carry.hdr"), 1u);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::bundled(6, base)});
  fs::remove(base + ".zip");
  // Nothing ticked: OK on the message goes back to the list, still open.
  bool still_open = false;
  steps.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<SetZip&>(d);
    for (int i = 0; i < z.LST->count(); ++i) z.LST->item(i)->setCheckState(Qt::Unchecked);
    z.CMD_Click(0);
    still_open = !z.unloaded();
    z.CMD_Click(1);
  });
  Show_SetZip();
  EXPECT_TRUE(still_open);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kNothingToBundle});
  EXPECT_FALSE(fs::exists(base + ".zip"));
}

TEST_F(WindowBundle, BundleReplacesTheOldOneOnlyWhenBuilt) {
  put(base + ".ndt.bak", "old nodes");
  put(base + ".zip", "an older bundle");
  bundle({1});
  auto entries = zip_entries(base + ".zip");
  EXPECT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries["Carry.ndt.bak"], "old nodes");
  EXPECT_EQ(entries.count("Carry.zip"), 0u);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::bundled(7, base)});
  EXPECT_EQ(bundle_state().Last_Bundle, base + ".zip");
  // The ticks last: saved by Continue, shown again next time.
  EXPECT_EQ(bundle_state().Bundle_Options[0], "0");  // "Exclude Backup Files" is first in the list
  {
    SetZip again;
    EXPECT_EQ(again.ticked(), std::vector<int16_t>{1});
    again.CMD_Click(1);
  }
  // Without backups, and reminders off: no message.
  settings_globals().Reminders_On = 0;
  bundle({1, 6});
  EXPECT_EQ(zip_entries(base + ".zip").count("Carry.ndt.bak"), 0u);
  EXPECT_TRUE(take_messages().empty());
  // A build that fails leaves the old bundle as it was.
  const std::string before = tree.read("models/Carry.zip");
  {
    // No file may grow past 64 bytes: the new bundle cannot be written.
    nv::test::FileSizeLimit limit(64);
    bundle({1});
  }
  auto m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("Error Bundling Model Files (", 0), 0u);
  EXPECT_EQ(tree.read("models/Carry.zip"), before);
  // Nothing of the failed build is left beside the model.
  for (const auto& e : fs::directory_iterator(models))
    EXPECT_EQ(e.path().filename().string().find(".nvbundle-"), std::string::npos) << e.path();
  // A read-only bundle stops it.
  chmod((base + ".zip").c_str(), 0444);
  if (neighbour_seams().File_Exists(base + ".zip", 1) == 2) {
    bundle({1});
    EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::zip_read_only(base + ".zip")});
  }
  chmod((base + ".zip").c_str(), 0644);
  // Unsaved changes: Cancel ends; a model not loaded does nothing.
  model_io_state().Model_Saved = 0;
  nv::platform::script_answers({NV_ID_CANCEL});
  SetZip z;
  std::string empty;
  z.File_Bundle(empty);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kSaveBeforeBundling});
  Drop_Model_Changes();
  // A model whose files are gone.
  std::string ghost = models + "Ghost";
  z.File_Bundle(ghost);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kNoModelFiles});
  EXPECT_FALSE(fs::exists(ghost + ".zip"));
}

TEST_F(WindowBundle, UnbundleIntoAFolderWithTheReplaceQuestion) {
  bundle({1, 6});
  take_messages();
  const std::string carry = tree.folder("elsewhere");
  fs::copy_file(base + ".zip", carry + "Carry.zip");
  // Into an empty folder: every file, then the offer to open it (No).
  nv::platform::script_answers({NV_ID_NO});
  unbundle(carry + "Carry.zip");
  auto m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], smsg::unbundled_open(bundle_state().Files_Done));
  EXPECT_GE(bundle_state().Files_Done, 5);
  EXPECT_EQ(tree.read("elsewhere/Carry.ndt"), tree.read("models/Carry.ndt"));
  EXPECT_EQ(settings_globals().Current_Model, base);
  // Existing files: one question, naming every file the bundle would
  // replace, No the default; No keeps them all, Yes replaces them all.
  auto asked = [](const std::vector<std::string>& m) {
    return std::count_if(m.begin(), m.end(),
                         [](const std::string& t) { return t.rfind(smsg::kReplaceFiles, 0) == 0; });
  };
  put(carry + "Carry.ndt", "mine");
  put(carry + "Carry.pdt", "mine too");
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
  unbundle(carry + "Carry.zip");
  ASSERT_GE(nv::platform::recorded_messages().size(), 1u);
  EXPECT_NE(nv::platform::recorded_messages()[0].flags & NV_MB_DEFBUTTON2, 0);
  m = take_messages();
  ASSERT_EQ(asked(m), 1);
  for (const char* ext : {".cdt", ".fdt", ".hdr", ".ndt", ".pdt", ".vtx"})
    EXPECT_NE(m[0].find(carry + "Carry" + ext), std::string::npos) << m[0];
  EXPECT_EQ(tree.read("elsewhere/Carry.ndt"), "mine");
  EXPECT_EQ(tree.read("elsewhere/Carry.pdt"), "mine too");
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  unbundle(carry + "Carry.zip");
  EXPECT_EQ(asked(take_messages()), 1);
  EXPECT_EQ(tree.read("elsewhere/Carry.ndt"), tree.read("models/Carry.ndt"));
  EXPECT_EQ(tree.read("elsewhere/Carry.pdt"), tree.read("models/Carry.pdt"));
  // Cancel at the question: nothing changes at all.
  put(carry + "Carry.ndt", "mine");
  put(carry + "Carry.pdt", "mine too");
  fs::remove(carry + "Carry.vtx");
  auto before = snapshot(carry);
  nv::platform::script_answers({NV_ID_CANCEL});
  unbundle(carry + "Carry.zip");
  EXPECT_EQ(snapshot(carry), before);
  m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(asked(m), 1);
  // Yes to open: the unbundled model becomes the open one.
  fs::remove_all(carry);
  tree.folder("elsewhere");
  fs::copy_file(base + ".zip", carry + "Carry.zip");
  nv::platform::script_answers({NV_ID_YES});
  unbundle(carry + "Carry.zip");
  EXPECT_EQ(settings_globals().Current_Model, carry + "Carry");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
}

TEST_F(WindowBundle, DamagedAndUnsafeBundlesChangeNothing) {
  bundle({1, 6});
  take_messages();
  const std::string good = tree.read("models/Carry.zip");
  const std::string folder = tree.folder("target");
  put(folder + "keep.txt", "existing");
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string message;
  } cases[] = {
      {"empty", [&](const std::string& p) { put(p, ""); }, smsg::kNoModelFiles},
      {"not a zip", [&](const std::string& p) { put(p, "This is plain text, not an archive.\r\n"); }, ""},
      {"truncated", [&](const std::string& p) { put(p, good.substr(0, good.size() / 2)); }, ""},
      // An entry past the first whose data is damaged: the ones before it
      // are not left behind either.
      {"damaged entry",
       [&](const std::string& p) {
         std::string bad = good;
         size_t at = bad.find("Carry.ndt");
         bad[at + 9 + 6] = static_cast<char>(bad[at + 9 + 6] ^ 0x5A);
         put(p, bad);
       },
       ""},
      {"parent step",
       [&](const std::string& p) {
         write_zip(p, {{"ok.ndt", "1"}, {"../x", "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
      {"absolute",
       [&](const std::string& p) {
         write_zip(p, {{"ok.ndt", "1"}, {(tree.root / "x").string(), "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
      {"windows parent",
       [&](const std::string& p) {
         write_zip(p, {{"ok.ndt", "1"}, {"..\\x", "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
      {"drive",
       [&](const std::string& p) {
         write_zip(p, {{"C:\\x", "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
      // A link already in the target folder is not followed out of it.
      {"through a link in the target",
       [&](const std::string& p) {
         std::error_code ec;
         fs::create_directory_symlink(tree.folder("elsewhere"), folder + "ldir", ec);
         write_zip(p, {{"ok.ndt", "1"}, {"ldir/x", "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
      {"onto a link in the target",
       [&](const std::string& p) {
         std::error_code ec;
         fs::create_symlink(tree.folder("elsewhere") + "y", folder + "lfile", ec);
         write_zip(p, {{"lfile", "escaped"}});
       },
       smsg::unbundling_error(kBundleUnsafeEntry)},
  };
  for (const auto& c : cases) {
    const std::string zip = folder + "bad.zip";
    c.make(zip);
    auto before = snapshot(tree.root);
    unbundle(zip);
    auto m = take_messages();
    ASSERT_EQ(m.size(), 1u) << c.name;
    if (c.message.empty())
      EXPECT_EQ(m[0].rfind("Error Unbundling Model Files (", 0), 0u) << c.name << ": " << m[0];
    else
      EXPECT_EQ(m[0], c.message) << c.name;
    EXPECT_EQ(snapshot(tree.root), before) << c.name;
    EXPECT_FALSE(fs::exists(tree.root / "x"));
    EXPECT_FALSE(fs::exists(tree.root / "elsewhere" / "x")) << c.name;
    EXPECT_FALSE(fs::exists(tree.root / "elsewhere" / "y")) << c.name;
  }
  EXPECT_GE(nv::platform::desktop_record().beeps, 1);
  // Folder entries and "./" steps are fine.
  write_zip(folder + "dirs.zip", {{"sub/", ""}, {"./sub/a.txt", "A"}, {"b.txt", "B"}});
  settings_globals().Reminders_On = 1;
  unbundle(folder + "dirs.zip");
  EXPECT_EQ(tree.read("target/sub/a.txt"), "A");
  EXPECT_EQ(tree.read("target/b.txt"), "B");
  // No version 10 header: not offered for opening.
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::unbundled_use_open(2)});
}

// The unbundling says what the bundle will take before it writes, refuses
// one that needs more than the disk has free, and stops an entry that gives
// more than it declared (a bomb), leaving nothing of it.
TEST_F(WindowBundle, ABundleTooBigForTheDiskOrPastItsSizesIsRefusedWhole) {
  const std::string folder = tree.folder("target");
  put(folder + "keep.txt", "existing");
  const std::string zip = tree.folder("bundles") + "big.zip";
  const std::string mib(std::size_t{1} << 20, '\0');  // deflates to a kilobyte
  write_zip(zip, {{"a.ndt", "12345"}, {"big.ndt", mib}});
  static int64_t free_room = 0;
  bundle_room_hook() = [](const std::string&) { return free_room; };
  struct Run {
    int32_t code;
    std::string words;
    uint64_t took, free;
  };
  auto run = [&](const std::string& path) {
    Run r{0, {}, 0, 0};
    ExtractQuestions q;
    q.taking = [&](uint64_t bytes, uint64_t free) {
      r.took = bytes;
      r.free = free;
    };
    int32_t done = 0;
    r.code = extract_bundle(path, folder, done, q, &r.words);
    return r;
  };
  const auto before = snapshot(tree.root);
  free_room = 100000;
  Run r = run(zip);
  EXPECT_EQ(r.code, kBundleNoRoom);
  EXPECT_EQ(r.took, mib.size() + 5);
  EXPECT_EQ(r.free, 100000u);
  EXPECT_EQ(r.words.rfind("The Bundle Needs 1.0 MB But The Disk Of ", 0), 0u) << r.words;
  EXPECT_NE(r.words.find(" Has 100000 Bytes Free - Nothing Was Unbundled..."), std::string::npos) << r.words;
  EXPECT_TRUE(snapshot(tree.root) == before);  // (a megabyte each: not printed)
  // The same bundle with room comes out whole.
  free_room = int64_t{1} << 30;
  r = run(zip);
  EXPECT_EQ(r.code, 0) << r.words;
  EXPECT_EQ(fs::file_size(folder + "big.ndt"), mib.size());
  fs::remove(folder + "a.ndt");
  fs::remove(folder + "big.ndt");
  // The entry declares 1000 bytes (in its local and central headers alike)
  // and unpacks to a megabyte: stopped at its size, nothing left.
  std::string bytes = tree.read("bundles/big.zip");
  const uint32_t small = 1000;
  for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4))
    if (bytes.compare(at + 30, 7, "big.ndt") == 0) std::memcpy(&bytes[at + 22], &small, 4);
  for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
    if (bytes.compare(at + 46, 7, "big.ndt") == 0) std::memcpy(&bytes[at + 24], &small, 4);
  put(zip, bytes);
  const auto before_bomb = snapshot(tree.root);
  r = run(zip);
  EXPECT_EQ(r.code, kBundleEntryPastItsSize);
  EXPECT_EQ(r.words,
            "The Bundle's Entry big.ndt Holds More Than The 1000 Bytes It Declares - Nothing Was Unbundled...");
  EXPECT_TRUE(snapshot(tree.root) == before_bomb);
  EXPECT_FALSE(fs::exists(folder + "big.ndt"));
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().rfind(".nv", 0), std::string::npos) << e.path();
  bundle_room_hook() = nullptr;
}

TEST_F(WindowBundle, TheOpenModelIsGuardedByWholePaths) {
  bundle({1, 6});
  take_messages();
  // A bundle named as the open model asks first; No leaves it all.
  auto before = snapshot(tree.root);
  nv::platform::script_answers({NV_ID_NO});
  unbundle(base + ".zip");
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kOverwriteCurrent});
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(snapshot(tree.root), before);
  // Another bundle holding the open model's files: the model is let go
  // before they are written; a name that only ends like it is not.
  write_zip(models + "Other.zip", {{"XCarry.txt", "x"}});
  nv::platform::script_answers({NV_ID_NO});
  unbundle(models + "Other.zip");
  EXPECT_EQ(settings_globals().Current_Model, base);
  take_messages();
  write_zip(models + "Other.zip", {{"Carry.nts", "notes"}});
  nv::platform::script_answers({NV_ID_YES});
  unbundle(models + "Other.zip");
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(tree.read("models/Carry.nts"), "notes");
}

// Yes to overwriting the open model, then Cancel at the files it would
// replace: the model stays open and every file as it was, and the status
// line says so. Going ahead closes it (asking about its changes) first.
TEST_F(WindowBundle, ACancelledUnbundleLeavesTheOpenModelOpen) {
  write_zip(base + ".zip", {{"Carry.nts", "bundled notes"}, {"Carry.tbd", "bundled title"}});
  put(base + ".nts", "own notes");
  const auto before = snapshot(tree.root);
  take_messages();
  nv::platform::script_answers({NV_ID_YES, NV_ID_CANCEL});
  unbundle(base + ".zip");
  const auto asked = take_messages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], smsg::kOverwriteCurrent);
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(snapshot(tree.root), before);
  EXPECT_EQ(main_window()->statusBar()->currentMessage().toStdString(),
            smsg::unbundle_stopped(base + ".zip", false));
  // Yes to both: the model is closed, then the files come out.
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_NO});
  unbundle(base + ".zip");
  EXPECT_EQ(tree.read("models/Carry.nts"), "bundled notes");
}

// An unbundling over the open model whose writes fail part way, each file
// of the bundle in turn the first too big: every file of the saved model
// is as it was, one box says the unbundling failed, and the model closed
// for it opens again as it was saved.
TEST_F(WindowBundle, AFailedWriteWhileUnbundlingLeavesTheSavedModelOpeningAsBefore) {
  bundle({1, 6});
  take_messages();
  // The bundle holds other records than the model now saved.
  const double load = GetNdtVal(1, nullptr, 305);
  SetNdtVal(1, 305, "", load + 11);
  ASSERT_TRUE(Save_Model(base, 1));
  const auto before = snapshot(models);
  std::set<rlim_t> limits = {0, 1, 100};
  for (const auto& [name, bytes] : zip_entries(base + ".zip"))
    if (bytes.size() > 1) limits.insert(rlim_t(bytes.size() - 1));
  int failed = 0;
  for (const rlim_t limit : limits) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    take_messages();
    // Yes to overwriting the open model and to replacing its files.
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_NO, NV_ID_NO});
    {
      nv::test::FileSizeLimit l(limit);
      unbundle(base + ".zip");
    }
    nv::platform::script_answers({});
    const auto messages = take_messages();
    if (snapshot(models) != before) {
      // Every entry fits: the bundle came out whole.
      EXPECT_EQ(std::count(messages.begin(), messages.end(), smsg::unbundled_open(bundle_state().Files_Done)), 1);
      break;
    }
    ++failed;
    // One box says the unbundling failed (the close before it may ask, as
    // with no room it cannot know the model unchanged).
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.rfind("Error", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), smsg::unbundling_error(ZIP_ER_WRITE)) +
                  std::count(messages.begin(), messages.end(), smsg::unbundling_error(ZIP_ER_TMPOPEN)),
              1);
    EXPECT_EQ(settings_globals().Current_Model, base);
    EXPECT_EQ(startup_globals().Model_Loaded, 1);
    EXPECT_DOUBLE_EQ(GetNdtVal(1, nullptr, 305), float(load + 11));
    EXPECT_FALSE(Model_Changed());
  }
  EXPECT_GT(failed, 2);
}

// The dialog, for a person to look at.
TEST_F(WindowBundle, ScreenshotOfTheDialog) {
  main_window()->show();
  SetZip z(main_window());
  z.set_ticked(1, true);
  z.set_ticked(6, true);
  z.show();
  QApplication::processEvents();
  std::string out = (test::test_output("bundles") / "setzip.png").string();
  EXPECT_TRUE(z.grab().save(QString::fromStdString(out)));
  z.CMD_Click(1);
}

// An unbundled model takes the place of a model of its name whole: the
// question names every file that gives way, the standing model's settings
// the bundle has not among them, and each goes to the trash, none left
// beside the new files and none deleted. With one rename of the placing
// failing and every rename that would put files back failing too, no file
// is lost: each is at its place or where the box says. With a trash that
// will not take them, the files stay in the folder the words name.
TEST_F(WindowBundle, AnUnbundledModelReplacesOneWholeAndLosesNoFileItSetAside) {
  bundle({1, 6});
  take_messages();
  const std::string carry = tree.folder("elsewhere"), data = tree.folder("data");
  fs::copy_file(base + ".zip", carry + "Carry.zip");
  std::vector<std::string> mine;
  auto stand = [&] {
    mine.clear();
    for (const char* ext : {".hdr", ".ndt", ".pdt", ".chk", ".nts", ".clg"}) {
      put(carry + "Carry" + ext, std::string("mine ") + ext);
      mine.push_back(std::string("mine ") + ext);
    }
  };
  auto where_mine = [&](const std::string& root) {
    std::map<std::string, std::string> out;  // bytes -> path under root
    for (const auto& [path, bytes] : snapshot(root))
      if (bytes.rfind("mine ", 0) == 0) out[bytes] = path;
    return out;
  };
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  stand();
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  unbundle(carry + "Carry.zip");
  auto m = take_messages();
  ASSERT_GE(m.size(), 1u);
  EXPECT_EQ(m[0].rfind(smsg::kReplaceFiles, 0), 0u) << m[0];
  for (const char* ext : {".hdr", ".ndt", ".chk", ".nts", ".clg"})
    EXPECT_NE(m[0].find(carry + "Carry" + ext), std::string::npos) << ext << " " << m[0];
  EXPECT_TRUE(where_mine(carry).empty());
  EXPECT_EQ(where_mine(data + "Trash/files").size(), mine.size());
  EXPECT_EQ(tree.read("elsewhere/Carry.ndt"), tree.read("models/Carry.ndt"));

  // Renames failing, and every take-back.
  static int renames, fail_at;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) {
    return ++renames != fail_at;
  };
  nv::platform::staged_takeback_hook() = [](const std::string&, const std::string&) { return false; };
  int said_where = 0;
  for (fail_at = 2;; ++fail_at) {
    SCOPED_TRACE("rename " + std::to_string(fail_at) + " fails");
    for (const auto& e : fs::directory_iterator(carry))
      if (e.path().filename() != "Carry.zip") fs::remove_all(e.path());
    stand();
    renames = 0;
    nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
    unbundle(carry + "Carry.zip");
    m = take_messages();
    if (renames < fail_at) break;
    ASSERT_LT(fail_at, 40);
    ASSERT_FALSE(m.empty());
    const std::string box = m.back();
    EXPECT_EQ(box.rfind("Error Unbundling Model Files (", 0), 0u) << box;
    const auto found = where_mine(carry);
    ASSERT_EQ(found.size(), mine.size()) << box;
    for (const auto& [bytes, path] : found) {
      const std::string ext = bytes.substr(5);
      if (path == "Carry" + ext) continue;
      const std::string line =
          carry + "Carry" + ext + " Could Not Be Put Back And Is Kept As " + carry + path;
      EXPECT_NE(box.find(line), std::string::npos) << line << "\n" << box;
      ++said_where;
    }
  }
  nv::platform::staged_rename_hook() = nullptr;
  nv::platform::staged_takeback_hook() = nullptr;
  EXPECT_GT(said_where, 3);

  // A trash that will not take them: a file stands where it would be made.
  for (const auto& e : fs::directory_iterator(carry))
    if (e.path().filename() != "Carry.zip") fs::remove_all(e.path());
  stand();
  put(tree.path("no-trash"), "a file, not a folder");
  ::setenv("XDG_DATA_HOME", tree.path("no-trash").c_str(), 1);
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  unbundle(carry + "Carry.zip");
  m = take_messages();
  const std::string head =
      "The Files That Were Replaced Could Not Be Moved To The Recycle Bin - They Are Kept In ";
  std::string kept;
  for (const auto& t : m)
    if (t.rfind(head, 0) == 0) kept = t.substr(head.size(), t.size() - head.size() - 3);
  ASSERT_FALSE(kept.empty()) << (m.empty() ? "" : m.back());
  EXPECT_EQ(where_mine(kept).size(), mine.size());
  EXPECT_EQ(where_mine(carry).size(), mine.size());  // the folder kept is inside it
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace nv::shell
