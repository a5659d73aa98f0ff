// A model's set is written whole or not at all: a save (and every other
// road that writes a set) that meets a write it cannot make leaves every
// file of the saved model as it was, the model changed so that the close
// asks, and one box that says so. The writes are made to fail with a limit
// on the size of the files the process may write, each file of the set in
// turn being the first to fail.
#include <QMainWindow>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/file_menu_seams.h"
#include "base/file_messages.h"
#include "base/path_helpers.h"
#include "editing/annotation_records.h"
#include "editor/extract_pipes.h"
#include "editor/find_items.h"
#include "editwin/picking.h"
#include "exchange/v9_model.h"
#include "model/header_file.h"
#include "platform/kept_files.h"
#include "platform/tests/file_size_limit.h"
#include "shell/SetZip.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// Every file under a folder (hidden ones and those in folders too), by its
// path below the folder, with its bytes.
std::map<std::string, std::string> files_under(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out[fs::relative(e.path(), folder).string()] = ss.str();
  }
  return out;
}

using nv::test::FileSizeLimit;

int count_with(const std::vector<std::string>& texts, const std::string& part) {
  int n = 0;
  for (const auto& t : texts) n += t.find(part) != std::string::npos;
  return n;
}

class SaveWhole : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    settings_globals().Reminders_On = 0;
    copy_samples({"District"});
    open_sample("District");
    base_load_ = GetNdtVal(1, nullptr, 305);
  }
  void TearDown() override {
    nv::platform::staged_rename_hook() = nullptr;
    WindowTest::TearDown();
  }
  // A change a save writes.
  void change() {
    SetNdtVal(1, 305, "", base_load_ + 7);
    model_io_state().Model_Saved = 0;
  }
  // The limits that make each file of the set in turn the first one too
  // big to write, and a few more: nothing at all, a block.
  std::vector<rlim_t> limits() const {
    std::set<rlim_t> l = {0, 1, 100, 4096};
    for (const auto& [name, bytes] : files_under(models))
      if (bytes.size() > 1) l.insert(rlim_t(bytes.size() - 1));
    return {l.begin(), l.end()};
  }
  // The open model as it was read again from its files: it opens, and its
  // first node's load is the saved one.
  void reopens_as_saved() {
    Drop_Model_Changes();
    ASSERT_EQ(Close_Model(1, 0), 0);
    open_sample("District");
    EXPECT_DOUBLE_EQ(GetNdtVal(1, nullptr, 305), base_load_);
  }
  // Every pipe of the open model extracted into a model named base.
  static bool extract_every_pipe(const std::string& base) {
    auto& set = nv::editor::pick_state().Selection_Set;
    const int32_t n = int32_t(GetPdtVal(0, nullptr, 100));
    set.assign(1, n);
    for (int32_t p = 1; p <= n; ++p) set.push_back(p);
    nv::editor::ExtractCounts counts;
    return nv::editor::Write_Extracted_Model(base, false, counts);
  }
  // A bundle of the District's set under another name; its path.
  std::string district_bundled_as(const std::string& stem) {
    std::vector<std::string> bundled;
    for (const auto& [name, bytes] : files_under(models))
      if (name.rfind("District.", 0) == 0) {
        const std::string as = tree.folder("bundle") + stem + name.substr(std::string("District").size());
        std::ofstream(as, std::ios::binary) << bytes;
        bundled.push_back(as);
      }
    int32_t added = 0;
    const std::string zip = tree.folder("zips") + stem + ".zip";
    EXPECT_EQ(build_bundle(zip, bundled, added), 0);
    return zip;
  }
  double base_load_ = 0;
};

TEST_F(SaveWhole, ASaveThatCannotWriteItsSetKeepsTheSavedModelAndTheChange) {
  const auto before = files_under(models);
  change();
  const std::string model = settings_globals().Current_Model;
  int failed = 0;
  for (const rlim_t limit : limits()) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    take_messages();
    bool saved;
    {
      FileSizeLimit l(limit);
      saved = Save_Model(model, 1);
    }
    if (saved) break;  // every file fits: the save is whole
    ++failed;
    const auto messages = take_messages();
    // One box, which says the saved model was kept.
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    EXPECT_NE(messages[0].find("The Saved Model Is Kept As It Was"), std::string::npos) << messages[0];
    // Every file of the saved model as it was, and nothing left beside it.
    EXPECT_EQ(files_under(models), before);
    EXPECT_TRUE(Model_Changed());
    EXPECT_EQ(model_io_state().Model_Saved, 0);
  }
  EXPECT_GT(failed, 3);
  // The close asks, and Yes under the limit keeps the model open.
  take_messages();
  nv::platform::script_answers({NV_ID_YES});
  {
    FileSizeLimit l(100);
    EXPECT_EQ(Close_Model(1, 0), -1);
  }
  nv::platform::script_answers({});
  EXPECT_EQ(count_with(take_messages(), "Save Changes To The Open Model..."), 1);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(files_under(models), before);
  reopens_as_saved();
}

TEST_F(SaveWhole, AWholeSaveMakesThePreviousFilesTheBackups) {
  const auto before = files_under(models);
  change();
  ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
  EXPECT_FALSE(Model_Changed());
  const auto after = files_under(models);
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name + ".bak")) << name;
    EXPECT_EQ(after.at(name + ".bak"), bytes) << name;
  }
  EXPECT_NE(after.at("District.ndt"), before.at("District.ndt"));
  for (const auto& [name, bytes] : after) EXPECT_EQ(name.find('/'), std::string::npos) << name;
}

// A record the open could not read is no record a save may drop: a user
// text, a user graphic and a background layer the files hold with a line
// the reader cannot take stand in the saved files as the files held them,
// after the records the model holds, which are written as they were (they
// were gone from the files at the first save).
TEST_F(SaveWhole, ARecordTheOpenCouldNotReadStaysInTheSavedFiles) {
  auto lines = [](const std::vector<std::string>& v, const char* end) {
    std::string s;
    for (const std::string& x : v) s += x + end;
    return s;
  };
  auto text = [&](const std::string& rotation, const std::string& words) {
    return lines({"1.000000", "2.000000", "0.000000", rotation, "10.000000", "255", "0", "0", "0", "0", "0",
                  "0", "0", "1", "0", "0", "0.000000", "1.000000", "1", words},
                 "\r\n");
  };
  auto graphic = [&](const std::string& id, const std::string& type) {
    return lines({id, type, "1.500000", "2.500000", "0.000000", "3.000000", "4.000000", "0.000000",
                  "45.000000", "0", "255", "1.000000", "0", "0", "0", "0"},
                 "\r\n");
  };
  auto layer = [&](const std::string& name, const std::string& drawn) {
    return lines({name, "2", "1", "1.000000e+00", "0.000000e+00", "0.000000e+00", "1", "0", drawn,
                  "0.000000e+00", "0", "0", "0", "0"},
                 "\n");
  };
  ASSERT_EQ(Close_Model(1, 0), 0);
  const std::string base = models + "District";
  const std::string gtx_good = "10.1\r\n" + text("0", "one"), gtx_bad = text("450 ft", "two");
  const std::string ugd_good = "10.0\r\n" + graphic("1", "4"), ugd_bad = graphic("2", "");
  const std::string img_good = layer("first.dxf", "1"), img_bad = layer("second.dxf", "");
  std::ofstream(base + ".gtx", std::ios::binary) << gtx_good + gtx_bad;
  std::ofstream(base + ".ugd", std::ios::binary) << ugd_good + ugd_bad;
  std::ofstream(base + ".img", std::ios::binary) << "10.1\n2\n" + img_good + img_bad;
  nv::platform::recorded_messages().clear();
  open_sample("District");
  nv::editor::Load_User_Graphics();
  ASSERT_EQ(GetGtxVal(0, nullptr, 615), 1);
  ASSERT_EQ(GetUgdVal(0, 726), 1);
  change();
  ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
  const auto after = files_under(models);
  EXPECT_EQ(after.at("District.gtx"), gtx_good + gtx_bad);
  EXPECT_EQ(after.at("District.ugd"), ugd_good + ugd_bad);
  EXPECT_EQ(after.at("District.img"), "10.1\n2\n" + img_good + img_bad);
  // Each was said, with the true reason.
  EXPECT_EQ(count_with(take_messages(), "That Is No Number"), 3);
}

// The marker of the last find stands on the items found, in the editor
// only: the model reads as unchanged with it, and a save writes the items
// without it (it came back with the model at its next open), keeping it on
// show.
TEST_F(SaveWhole, TheFindsMarkerIsNoPartOfTheSavedModel) {
  ASSERT_FALSE(Model_Changed());
  nv::editor::Found_Node() = 3;
  SetNdtVal(3, 367, "", 1);
  nv::editor::Found_Pipe() = 2;
  FlagPipe(2, 1);
  EXPECT_FALSE(Model_Changed());
  const std::string model = settings_globals().Current_Model;
  ASSERT_TRUE(Save_Model(model, 1));
  EXPECT_EQ(GetNdtVal(3, nullptr, 367), 1);
  EXPECT_EQ(GetPdtVal(2, nullptr, 99), 1);
  nv::editor::Found_Node() = nv::editor::Found_Pipe() = 0;
  Drop_Model_Changes();
  Close_Model(1, 0);
  open_sample("District");
  EXPECT_EQ(GetNdtVal(3, nullptr, 367), 0);
  EXPECT_EQ(GetPdtVal(2, nullptr, 99), 0);
}

TEST_F(SaveWhole, ALinkWithoutAnEndIsNotSavedAndTheModelStaysChanged) {
  const auto before = files_under(models);
  SetPdtVal(1, 81, "", 0);  // its from-node
  model_io_state().Model_Saved = 0;
  take_messages();
  EXPECT_FALSE(Save_Model(settings_globals().Current_Model, 1));
  const auto messages = take_messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Error Saving Pipe Data..."), std::string::npos) << messages[0];
  EXPECT_EQ(files_under(models), before);
  EXPECT_TRUE(Model_Changed());
  reopens_as_saved();
}

TEST_F(SaveWhole, SaveAsAndCopyThatCannotWriteLeaveTheTargetAsItWas) {
  // A model already under the target name: it stays whole when the new set
  // cannot be written, and no half set stands beside it.
  for (const auto& [name, bytes] : files_under(models))
    fs::copy_file(models + name, models + "Other" + name.substr(std::string("District").size()));
  const auto before = files_under(models);
  change();
  const std::string model = settings_globals().Current_Model;
  for (const bool save_as : {true, false}) {
    SCOPED_TRACE(save_as ? "Save As" : "Copy");
    steps.push_back(type_model(models + "Other.hdr"));
    drive();
    take_messages();
    // Save As: Yes to the overwrite; Copy: No to saving first, Yes to the
    // overwrite.
    nv::platform::script_answers(save_as ? std::vector<int32_t>{NV_ID_YES}
                                         : std::vector<int32_t>{NV_ID_NO, NV_ID_YES});
    {
      FileSizeLimit l(4096);
      if (save_as)
        Save_Model_As();
      else
        Copy_Model();
    }
    nv::platform::script_answers({});
    take_messages();
    EXPECT_EQ(files_under(models), before);
    EXPECT_EQ(settings_globals().Current_Model, model);
    EXPECT_TRUE(Model_Changed());
  }
}

// A Save As that cannot write its set speaks of changes still open only
// when the model has some: a model opened and not changed has none.
TEST_F(SaveWhole, AFailedSaveAsSpeaksOfOpenChangesOnlyWhenThereAreSome) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "as opened");
    if (changed) change();
    ASSERT_EQ(Model_Changed(), changed);
    steps.push_back(type_model(models + "Other.hdr"));
    drive();
    take_messages();
    {
      FileSizeLimit l(4096);
      Save_Model_As();
    }
    const std::vector<std::string> said = take_messages();
    ASSERT_EQ(count_with(said, "The Model Could Not Be Saved To"), 1);
    EXPECT_EQ(count_with(said, "Nothing Was Saved: The Saved Model Is Kept As It Was"), 1);
    EXPECT_EQ(count_with(said, "The Changes Are Still Open"), changed ? 1 : 0);
    EXPECT_EQ(Model_Changed(), changed);
  }
}

// Save As and Copy onto a model that stands there, each rename of the
// commit in turn the one that fails: the model that stood there stays
// whole under its name, its own files (a summary the new set has not) among
// them, and the box says it was kept. Past the last rename the new set
// stands, no file of the old model mixed in, and the status line says
// where the old one went.
TEST_F(SaveWhole, SaveAsAndCopyOntoAModelKeepItWhenARenameFailsAtAnyStep) {
  for (const auto& [name, bytes] : files_under(models))
    fs::copy_file(models + name, models + "Other" + name.substr(std::string("District").size()));
  std::ofstream(models + "Other.nts") << "the other model's summary";
  change();
  const std::string model = settings_globals().Current_Model, other = models + "Other";
  static int renames, fail_at;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) { return ++renames != fail_at; };
  for (const bool save_as : {false, true}) {
    SCOPED_TRACE(save_as ? "Save As" : "Copy");
    const auto before = files_under(models);
    for (fail_at = 1;; ++fail_at) {
      SCOPED_TRACE("rename " + std::to_string(fail_at) + " fails");
      renames = 0;
      steps.push_back(type_model(other + ".hdr"));
      drive();
      take_messages();
      main_window()->statusBar()->clearMessage();
      // Save As: Yes to the overwrite; Copy: No to saving first, Yes to the
      // overwrite, No to opening the copy.
      nv::platform::script_answers(save_as ? std::vector<int32_t>{NV_ID_YES}
                                           : std::vector<int32_t>{NV_ID_NO, NV_ID_YES, NV_ID_NO});
      if (save_as)
        Save_Model_As();
      else
        Copy_Model();
      nv::platform::script_answers({});
      const auto messages = take_messages();
      if (renames < fail_at) break;  // every rename made: the set stands
      ASSERT_LT(fail_at, 100);
      EXPECT_EQ(files_under(models), before);
      EXPECT_EQ(settings_globals().Current_Model, model);
      EXPECT_EQ(count_with(messages, "The Model Already Saved As " + other + " Is Kept As It Was..."), 1)
          << (messages.empty() ? "" : messages.back());
    }
    EXPECT_GT(fail_at, 8);
    EXPECT_FALSE(fs::exists(other + ".sum")) << "a file of the old model mixed in with the new set";
    EXPECT_EQ(main_window()->statusBar()->currentMessage().toStdString(),
              "The Model That Stood As " + other + " Was Moved To The Recycle Bin...");
    for (const auto& [name, bytes] : files_under(models)) EXPECT_EQ(name.find('/'), std::string::npos) << name;
    std::ofstream(other + ".sum") << "the other model's summary";
  }
  nv::platform::staged_rename_hook() = nullptr;
  EXPECT_EQ(settings_globals().Current_Model, other);
}

// The UK sample's save writes its attribute settings and tables and, with
// backups, copies of the files it does not write: at every limit the save
// is whole or leaves every file as it was, never a cut file (a backup cut
// short among them) said saved.
TEST_F(SaveWhole, EveryFileOfTheUKSamplesSaveIsWholeOrNothingIsSaved) {
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);
  copy_samples({"UKServices"});
  open_sample("UKServices");
  // A whole Save As under a name as long as the one tried: each file's size.
  steps.push_back(type_model(models + "Whole.hdr"));
  drive();
  Save_Model_As();
  ASSERT_EQ(settings_globals().Current_Model, models + "Whole");
  std::map<std::string, size_t> sizes;
  for (const auto& [name, bytes] : files_under(models))
    if (name.rfind("Whole.", 0) == 0) sizes[name.substr(5)] = bytes.size();
  ASSERT_TRUE(sizes.count(".aat"));
  ASSERT_GT(sizes.at(".aat"), 0u);
  ASSERT_TRUE(sizes.count(".cdb"));
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);
  open_sample("UKServices");
  change();
  // The last limit lets every file through: the save is whole then.
  std::set<rlim_t> limits = {0, 1, 100, 4096, rlim_t(1) << 30};
  for (const auto& [ext, size] : sizes)
    if (size > 1) limits.insert(rlim_t(size - 1));
  for (const bool save_as : {true, false}) {
    SCOPED_TRACE(save_as ? "Save As" : "Save with backups");
    if (!save_as) {
      // A file of the set the save does not write, larger than those it
      // does: only its backup's copy meets the limit just under its size.
      std::ofstream(models + "Saved.run", std::ios::binary) << std::string(65536, 'r');
      limits.insert(65535);
    }
    const auto before = files_under(models);
    int failed = 0;
    for (const rlim_t limit : limits) {
      SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
      if (save_as) {
        steps.push_back(type_model(models + "Saved.hdr"));
        drive();
      }
      take_messages();
      bool saved;
      {
        FileSizeLimit l(limit);
        if (save_as) {
          Save_Model_As();
          saved = settings_globals().Current_Model == models + "Saved";
        } else {
          saved = Save_Model(settings_globals().Current_Model, 1);
        }
      }
      const auto messages = take_messages();
      if (!saved) {
        ++failed;
        ASSERT_EQ(messages.size(), 1u) << messages.back();
        EXPECT_NE(messages[0].find("The Saved Model Is Kept As It Was"), std::string::npos) << messages[0];
        EXPECT_EQ(files_under(models), before);
        continue;
      }
      const auto after = files_under(models);
      if (save_as) {
        // Said saved: every file a whole save writes, and whole.
        for (const auto& [ext, size] : sizes) {
          ASSERT_TRUE(after.count("Saved" + ext)) << ext;
          EXPECT_EQ(after.at("Saved" + ext).size(), size) << ext;
        }
      } else {
        // Said saved: every backup is the whole file it backs up.
        for (const auto& [name, bytes] : before) {
          if (name.rfind("Saved.", 0) == 0 && name.find(".bak") == std::string::npos && after.count(name + ".bak")) {
            EXPECT_EQ(after.at(name + ".bak"), bytes) << name;
          }
        }
        ASSERT_TRUE(after.count("Saved.run.bak"));
        ASSERT_TRUE(before.count("Saved.run"));
        EXPECT_EQ(after.at("Saved.run.bak"), before.at("Saved.run"));
      }
      break;
    }
    EXPECT_GT(failed, 5);
    change();
  }
}

TEST_F(SaveWhole, ACopyIsTheWholeSetEmptyFilesToo) {
  std::ofstream(models + "District.vtx", std::ios::trunc).close();
  Drop_Model_Changes();
  const auto source = files_under(models);
  steps.push_back(type_model(models + "Copy.hdr"));
  drive();
  nv::platform::script_answers({NV_ID_NO});  // not opened
  Copy_Model();
  nv::platform::script_answers({});
  const auto after = files_under(models);
  int copied = 0;
  for (const auto& [name, bytes] : source) {
    const std::string copy = "Copy" + name.substr(std::string("District").size());
    ASSERT_TRUE(after.count(copy)) << copy;
    EXPECT_EQ(after.at(copy), bytes) << copy;
    ++copied;
  }
  EXPECT_EQ(copied, int(source.size()));
  EXPECT_EQ(after.size(), 2 * source.size());
}

// Quick Export to the previous release that cannot write its set, each
// file in turn the first too big: the earlier export under the name stands
// as it was, one box says what could not be written, the status line never
// says it was written, and the open model is as it was, its change still
// open, and opens as saved.
TEST_F(SaveWhole, AQuickExportToThePreviousReleaseThatCannotWriteKeepsTheEarlierExport) {
  file_menu_seams().Export_File_Set(11);
  ASSERT_TRUE(fs::exists(models + "District_90.hdr"));
  ASSERT_TRUE(fs::exists(models + "District_90.ndt"));
  change();
  const auto before = files_under(models);
  auto status = [] { return main_window()->statusBar()->currentMessage().toStdString(); };
  int failed = 0;
  for (const rlim_t limit : limits()) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    take_messages();
    main_window()->statusBar()->clearMessage();
    nv::platform::script_answers({NV_ID_NO, NV_ID_YES});  // not saved first; overwritten
    {
      FileSizeLimit l(limit);
      file_menu_seams().Export_File_Set(11);
    }
    nv::platform::script_answers({});
    auto messages = take_messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Save Model Before Exporting...");
    EXPECT_EQ(messages[1].rfind("The Target File " + models + "District_90.hdr Already Exists", 0), 0u);
    messages.erase(messages.begin(), messages.begin() + 2);
    if (status().find("Quick Export Complete") != std::string::npos) {
      EXPECT_TRUE(messages.empty()) << messages[0];
      break;  // every file fits
    }
    ++failed;
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0] + " | " + messages.back());
    EXPECT_NE(messages[0].find("Any Earlier Export Of That Name Is Kept As It Was..."), std::string::npos)
        << messages[0];
    EXPECT_EQ(files_under(models), before);
    EXPECT_TRUE(Model_Changed());
  }
  EXPECT_GT(failed, 3);
  reopens_as_saved();
}

// Every extension the program writes under a model's name: the set's 37,
// and beside them the data check's settings, the change log, the sizing
// log, the solver's exceptions, the model comparison, the size update
// report, the two calculators' reports, the load summary, the node error
// list, the link ID checks, the customer position report, and the files
// of the previous release's set that this release's has not.
const char* const kUnderAModelsName[] = {
    ".bom.csv", ".car.csv", ".cas.csv", ".aat",          ".cdb",         ".cdt",     ".fav",     ".dck",
    ".dft",     ".err",     ".fac",     ".fdt",          ".grf",         ".gtx",     ".hdr",     ".img",
    ".mar.csv", ".mas.csv", ".ndt",     ".nts",          ".bom",         ".pdb",     ".pdt",     ".prp",
    ".pvw",     ".run",     ".rdx",     ".slg",          ".sum",         ".trc",     ".ugd",     ".unq.txt",
    ".vew",     ".vtx",     ".ndb",     ".tbd",          ".prj",         ".chk",     ".clg",     ".plg",
    ".exc",     ".cmp",     ".upmlog",  ".clc_pipe.rpt", ".clc_div.rpt", ".lsm.csv", ".ner.csv", ".2x.cid",
    ".bad.cid", ".bad.cxy", ".vdt",     ".ftg",          ".cat",         ".pat"};

// A model standing under base, every file of it marked as its own: each
// extension, and its backup with the extension in capitals as a copy from
// another system may have it. Returns the number of files.
size_t stand_model_at(const std::string& base) {
  const std::string stem = fs::path(base).filename().string();
  size_t n = 0;
  for (const char* ext : kUnderAModelsName) {
    std::string upper = std::string(ext) + ".bak";
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {stem + ext, stem + upper}) {
      std::ofstream(fs::path(base).parent_path() / name, std::ios::binary) << "standing " << name;
      ++n;
    }
  }
  return n;
}

// A second model beside base whose name differs from it only in case
// (OTHER beside Other), each file of it marked; its name.
std::string stand_case_twin_of(const std::string& base) {
  std::string stem = fs::path(base).filename().string();
  for (char& c : stem) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".chk", ".clg", ".ndt.bak", ".HDR.BAK"})
    std::ofstream(fs::path(base).parent_path() / (stem + ext), std::ios::binary) << "twin " << stem << ext;
  return stem;
}

// The twin's files under a folder, with their bytes.
std::map<std::string, std::string> twin_files_under(const std::string& folder) {
  std::map<std::string, std::string> out;
  if (!fs::exists(folder)) return out;
  for (const auto& [name, bytes] : files_under(folder))
    if (bytes.rfind("twin ", 0) == 0) out[name] = bytes;
  return out;
}

// The folder each file of the desktop's trash under data is recorded to
// have stood in (its .trashinfo's Path, decoded), one a file.
std::vector<std::string> trashed_from(const std::string& data) {
  std::vector<std::string> out;
  if (!fs::exists(data + "Trash/info")) return out;
  for (const auto& [name, text] : files_under(data + "Trash/info")) {
    const size_t at = text.find("\nPath=");
    const size_t end = text.find('\n', at + 1);
    const std::string path =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(text.substr(at + 6, end - at - 6))).toStdString();
    out.push_back(fs::path(path).parent_path().string() + "/");
  }
  return out;
}

// The six property tables a model may keep beside it as its own.
const char* const kOwnTables[] = {".cpf", ".fpf", ".ppf", ".rpf", ".vpf", ".wpf"};

// A model named stem in folder whose every file is marked with its own name:
// header, record files, data check settings, backups and its own property
// tables with theirs; 19 files.
void stand_marked_model(const std::string& folder, const std::string& stem) {
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".chk", ".ndt.bak", ".HDR.BAK"})
    std::ofstream(folder + stem + ext, std::ios::binary) << "twin " << stem << ext;
  for (const char* ext : kOwnTables) {
    std::ofstream(folder + stem + ext, std::ios::binary) << "twin " << stem << ext;
    std::ofstream(folder + stem + ext + ".bak", std::ios::binary) << "twin " << stem << ext << ".bak";
  }
}

// Files under the folder (hidden folders too) that are a standing model's.
std::vector<std::string> standing_files_under(const std::string& folder) {
  std::vector<std::string> out;
  if (!fs::exists(folder)) return out;
  for (const auto& [name, bytes] : files_under(folder))
    if (bytes.rfind("standing ", 0) == 0) out.push_back(name);
  return out;
}

// Every road that writes a model over one standing under its name, and the
// files of the standing model each leaves there: none, whatever the kind
// (settings, reports, backups, the previous release's files). All of them
// are in the trash, nothing lost; the new model stands and opens.
TEST_F(SaveWhole, EveryRoadThatReplacesAModelLeavesNoneOfItsFiles) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string trash = data + "Trash/files";
  const std::string district = models + "District", other = models + "Other";
  auto reopen = [&] {
    if (settings_globals().Current_Model == district && startup_globals().Model_Loaded) return;
    Drop_Model_Changes();
    ASSERT_EQ(Close_Model(1, 0), 0);
    open_sample("District");
  };
  const std::string zip = district_bundled_as("Other");
  // The previous release's set of the District, to be converted.
  file_menu_seams().Export_File_Set(11);
  ASSERT_TRUE(fs::exists(models + "District_90.hdr"));
  take_messages();
  auto status = [] { return main_window()->statusBar()->currentMessage().toStdString(); };
  struct Road {
    const char* name;
    std::string standing;  // the model the road writes over
    std::function<bool()> run;
  };
  const std::vector<Road> roads = {
      {"Save As", other,
       [&] {
         steps.push_back(type_model(other + ".hdr"));
         nv::platform::script_answers({NV_ID_YES});
         Save_Model_As();
         return settings_globals().Current_Model == other;
       }},
      {"Copy", other,
       [&] {
         steps.push_back(type_model(other + ".hdr"));
         nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
         Copy_Model();
         return settings_globals().Dialog_Result == 0;
       }},
      {"Extract", other,
       [&] { return extract_every_pipe(other); }},
      {"Quick Export to the previous release", models + "District_90",
       [&] {
         nv::platform::script_answers({NV_ID_YES});
         file_menu_seams().Export_File_Set(11);
         return status().find("Quick Export Complete") != std::string::npos;
       }},
      {"File > New", other,
       [&] {
         New_Model(other + ".hdr", 1);
         return startup_globals().Model_Loaded == 1 && settings_globals().Current_Model == other;
       }},
      {"Conversion of the previous release's model", models + "District_90_10",
       [&] {
         // The converted model's name stands: the chooser proposes it, and
         // its question is answered Yes.
         steps.push_back(type_model(models + "District_90_10.hdr"));
         nv::platform::script_answers({NV_ID_YES});
         std::string path = models + "District_90.hdr";
         nv::model::Convert_Model_90(path);
         return settings_globals().Current_Model == models + "District_90_10";
       }},
      {"Unbundle", other,
       [&] {
         ExtractQuestions q;
         q.replace_all = [](const std::vector<std::string>&) { return int32_t(NV_ID_YES); };
         int32_t done = 0;
         return extract_bundle(zip, models, done, q) == 0;
       }},
      {"Rename", other,
       [&] {
         steps.push_back(type_model(other + ".hdr"));
         nv::platform::script_answers({NV_ID_YES});
         Rename_Model();
         return settings_globals().Current_Model == other;
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    reopen();
    fs::remove_all(data + "Trash");
    const size_t stood = stand_model_at(road.standing);
    // Beside it a model whose name differs only in case: another model,
    // which no road touches.
    const std::string twin = stand_case_twin_of(road.standing);
    const auto twin_before = twin_files_under(models);
    ASSERT_EQ(twin_before.size(), 7u);
    drive();
    take_messages();
    ASSERT_TRUE(road.run()) << (nv::platform::recorded_messages().empty()
                                    ? std::string()
                                    : nv::platform::recorded_messages().back().text);
    nv::platform::script_answers({});
    EXPECT_EQ(standing_files_under(models), std::vector<std::string>{});
    EXPECT_EQ(standing_files_under(trash).size(), stood);
    EXPECT_TRUE(fs::exists(road.standing + ".hdr"));
    EXPECT_EQ(twin_files_under(models), twin_before);
    EXPECT_EQ(twin_files_under(trash), (std::map<std::string, std::string>{}));
    // Each file in the trash is recorded at the place it stood under its
    // own name, where a restore from the desktop's trash puts it back.
    EXPECT_EQ(trashed_from(data), std::vector<std::string>(stood, models));
    // The written model opens, as its own.
    Drop_Model_Changes();
    ASSERT_EQ(Close_Model(1, 0), 0);
    settings_globals().Current_Model = road.standing;
    settings_globals().Dialog_Result = 0;
    if (road.standing != models + "District_90") {
      Open_Model(-1, 1);
      EXPECT_EQ(startup_globals().Model_Loaded, 1);
    }
    Drop_Model_Changes();
    Close_Model(1, 0);
    settings_globals().Current_Model.clear();
    // The road's model goes, for the next road to stand one there anew;
    // the District (renamed last) and its export stay.
    for (const auto& e : fs::directory_iterator(models))
      if (e.path().filename().string().rfind(fs::path(road.standing).filename().string() + ".", 0) == 0 &&
          road.standing != models + "District_90")
        fs::remove_all(e.path());
    for (const auto& [name, bytes] : twin_files_under(models)) fs::remove(models + name);
  }
  ::unsetenv("XDG_DATA_HOME");
}

// The roads that delete, restore, restore the samples over, or bundle a
// model, with a model whose name differs only in case beside it: that
// model's files stay byte for byte, none of them in the trash or the bundle.
TEST_F(SaveWhole, DeleteRestoreSamplesAndBundleLeaveAModelWhoseNameDiffersInCase) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string trash = data + "Trash/files";
  const std::string district = models + "District", other = models + "Other";
  auto twin_untouched = [&](const std::map<std::string, std::string>& before) {
    EXPECT_EQ(twin_files_under(models), before);
    EXPECT_EQ(twin_files_under(trash), (std::map<std::string, std::string>{}));
  };

  // The bundle of Other lists Other's files only.
  stand_model_at(other);
  const std::string other_twin = stand_case_twin_of(other);
  const auto other_before = twin_files_under(models);
  for (const std::string& f : Bundle_File_List(other, {1}))
    EXPECT_EQ(fs::path(f).filename().string().rfind("Other.", 0), 0u) << f;

  // Delete of Other.
  take_messages();
  nv::platform::script_answers({NV_ID_YES});
  Delete_Model(other);
  nv::platform::script_answers({});
  EXPECT_FALSE(fs::exists(other + ".hdr"));
  EXPECT_EQ(standing_files_under(models), std::vector<std::string>{});
  twin_untouched(other_before);

  // The District's backups restored, with DISTRICT's backups beside: the
  // District has none of its own, and takes none of DISTRICT's.
  const std::string district_twin = stand_case_twin_of(district);
  const auto both_before = twin_files_under(models);
  const std::string district_ndt = tree.read("models/District.ndt");
  nv::platform::script_answers({NV_ID_YES});
  Restore_Model_Backup();
  nv::platform::script_answers({});
  EXPECT_EQ(tree.read("models/District.ndt"), district_ndt);
  twin_untouched(both_before);

  // The samples restored over the District.
  Restore_Sample_Models();
  EXPECT_TRUE(fs::exists(district + ".hdr"));
  twin_untouched(both_before);
  ::unsetenv("XDG_DATA_HOME");
}

// Three models whose names differ only in case (Other, OTHER, other), each
// with its header, record files, own property tables and backups, and a
// name typed in a fourth spelling (oThEr): Save As onto the fourth
// spelling writes a new model under it and asks nothing; Rename onto the
// free name Other asks nothing and takes nothing; Delete of Other takes
// Other's own files and tables only; Delete of the fourth spelling with two
// models standing is refused by name, and with one it names that model.
// Every file of a model not taken stays byte for byte, none in the trash.
TEST_F(SaveWhole, ANameThatDiffersOnlyInCaseTakesNoOtherModelsFiles) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string trash = data + "Trash/files";
  // The tables of a model beside it are its own, not a shared folder's.
  settings_globals().Property_Folder = tree.folder("tables");
  const std::string other = models + "Other", fourth = models + "oThEr";
  const auto& kTables = kOwnTables;
  auto stand_twin = [&](const std::string& stem) { stand_marked_model(models, stem); };
  auto asked = [](const std::vector<std::string>& said, const std::string& text) {
    return std::find(said.begin(), said.end(), text) != said.end();
  };
  stand_twin("OTHER");
  stand_twin("other");
  const auto twins = twin_files_under(models);
  ASSERT_EQ(twins.size(), 2u * 19u);
  auto twins_untouched = [&] {
    EXPECT_EQ(twin_files_under(models), twins);
    EXPECT_EQ(twin_files_under(trash), (std::map<std::string, std::string>{}));
  };

  // Save As onto the fourth spelling: a new model of that name, no question.
  take_messages();
  drive();
  steps.push_back(type_model(fourth + ".hdr"));
  Save_Model_As();
  EXPECT_EQ(settings_globals().Current_Model, fourth);
  EXPECT_TRUE(fs::exists(fourth + ".hdr"));
  EXPECT_FALSE(asked(take_messages(), "File Already Exists - Overwrite It?"));
  twins_untouched();
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);
  for (const auto& e : fs::directory_iterator(models))
    if (e.path().filename().string().rfind("oThEr.", 0) == 0) fs::remove(e.path());
  open_sample("District");

  // Rename of the District onto the free name Other: no question, nothing
  // of OTHER's or other's in the trash.
  take_messages();
  steps.push_back(type_model(other + ".hdr"));
  Rename_Model();
  EXPECT_EQ(settings_globals().Current_Model, other);
  EXPECT_TRUE(fs::exists(other + ".hdr"));
  EXPECT_FALSE(asked(take_messages(), "File Already Exists - Overwrite It?"));
  twins_untouched();
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);

  // Delete of Other, its own tables beside it: Other's files go, every one.
  for (const char* ext : kTables) std::ofstream(other + ext, std::ios::binary) << "standing Other" << ext;
  nv::platform::script_answers({NV_ID_YES});
  Delete_Model(other);
  nv::platform::script_answers({});
  for (const auto& e : fs::directory_iterator(models))
    EXPECT_NE(e.path().filename().string().rfind("Other.", 0), 0u) << e.path();
  EXPECT_EQ(standing_files_under(trash).size(), 6u);
  twins_untouched();

  // The fourth spelling with OTHER and other standing names no model.
  take_messages();
  Delete_Model(fourth);
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], fmsg::model_name_ambiguous(fourth, "\r\n" + models + "OTHER\r\n" + models + "other"));
  twins_untouched();

  // With OTHER alone it names OTHER in the question; answered No, nothing goes.
  for (const auto& e : fs::directory_iterator(models))
    if (e.path().filename().string().rfind("other.", 0) == 0) fs::remove(e.path());
  const auto alone = twin_files_under(models);
  nv::platform::script_answers({NV_ID_NO});
  Delete_Model(fourth);
  nv::platform::script_answers({});
  const std::vector<std::string> named = take_messages();
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named[0], fmsg::really_delete(models + "OTHER"));
  EXPECT_EQ(twin_files_under(models), alone);
  EXPECT_EQ(twin_files_under(trash), (std::map<std::string, std::string>{}));
  ::unsetenv("XDG_DATA_HOME");
}

// Three models whose names differ only in case (Other, OTHER, other), each
// with its header, record files, own property tables and backups, and a
// name typed in a fourth spelling (oThEr), over the roads that open, copy,
// extract, bundle, unbundle, make and restore a model. Each road touches
// the files of the fourth spelling only (or none), says what it did, and
// leaves every file of the three byte for byte, none in the trash.
TEST_F(SaveWhole, ThreeModelsWhoseNamesDifferInCaseAndAFourthSpellingOverEveryRoad) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string trash = data + "Trash/files";
  settings_globals().Property_Folder = tree.folder("tables");
  const std::string fourth = models + "oThEr";
  for (const char* stem : {"Other", "OTHER", "other"}) stand_marked_model(models, stem);
  const auto twins = twin_files_under(models);
  ASSERT_EQ(twins.size(), 3u * 19u);
  const std::string zip = district_bundled_as("oThEr");
  auto close_open = [&] {
    Drop_Model_Changes();
    Close_Model(1, 0);
  };
  auto reopen = [&] {
    if (startup_globals().Model_Loaded && settings_globals().Current_Model == models + "District") return;
    close_open();
    open_sample("District");
  };
  std::vector<std::string> asked_over;  // a bundle's list, or what an unbundling asked to replace
  int32_t unbundled = -1;
  // The District's files, its own defaults among them.
  const std::vector<std::string> fourths = {"oThEr.cdt", "oThEr.dft", "oThEr.fdt", "oThEr.grf",
                                            "oThEr.hdr", "oThEr.ndt", "oThEr.pdt", "oThEr.vtx"};
  struct Road {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> touched;  // files under the models' folder new or changed
    std::function<void(const std::vector<std::string>& said)> check;
  };
  const std::vector<Road> roads = {
      {"open",
       [&] {
         close_open();
         settings_globals().Current_Model = fourth;
         settings_globals().Dialog_Result = 0;
         Open_Model(-1, 1);
       },
       {},
       [&](const std::vector<std::string>& said) {
         // Refused in one box naming the three, where the header of the
         // typed spelling was said not found in three boxes.
         const std::vector<std::string> named = nv::model::Models_Named(fourth);
         EXPECT_EQ(std::set<std::string>(named.begin(), named.end()),
                   (std::set<std::string>{models + "Other", models + "OTHER", models + "other"}));
         EXPECT_EQ(said, std::vector<std::string>{fmsg::model_name_ambiguous(fourth, named)});
         EXPECT_EQ(startup_globals().Model_Loaded, 0);
         EXPECT_EQ(settings_globals().Current_Model, "");
       }},
      {"Copy",
       [&] {
         steps.push_back(type_model(fourth + ".hdr"));
         nv::platform::script_answers({NV_ID_NO});
         Copy_Model();
       },
       fourths,
       [&](const std::vector<std::string>& said) {
         EXPECT_EQ(said, std::vector<std::string>{"Copy Completed - Open The New File?"});
       }},
      {"Extract",
       [&] { EXPECT_TRUE(extract_every_pipe(fourth)); },
       {"oThEr.dft", "oThEr.fac", "oThEr.fdt", "oThEr.grf", "oThEr.hdr", "oThEr.ndt", "oThEr.pdt"},
       [&](const std::vector<std::string>& said) { EXPECT_EQ(said, std::vector<std::string>{}); }},
      {"Bundle",
       [&] {
         for (const std::string& stem : {std::string("oThEr"), std::string("Other")})
           for (const std::string& f : Bundle_File_List(models + stem, {1}))
             asked_over.push_back(stem + ": " + fs::path(f).filename().string());
       },
       {},
       [&](const std::vector<std::string>& said) {
         // The fourth spelling bundles nothing; Other its own 19 files.
         std::vector<std::string> own;
         for (const auto& [name, bytes] : twins)
           if (name.rfind("Other.", 0) == 0) own.push_back("Other: " + name);
         ASSERT_EQ(own.size(), 19u);
         std::sort(asked_over.begin(), asked_over.end());
         EXPECT_EQ(asked_over, own);
         EXPECT_EQ(said, std::vector<std::string>{});
       }},
      {"Unbundle",
       [&] {
         ExtractQuestions q;
         q.replace_all = [&](const std::vector<std::string>& paths) {
           for (const std::string& p : paths) asked_over.push_back(fs::path(p).filename().string());
           return int32_t(NV_ID_YES);
         };
         int32_t done = 0;
         unbundled = extract_bundle(zip, models, done, q);
       },
       fourths,
       [&](const std::vector<std::string>& said) {
         EXPECT_EQ(unbundled, 0);
         EXPECT_EQ(asked_over, std::vector<std::string>{});  // no file of the three to replace
         EXPECT_EQ(said, std::vector<std::string>{});
       }},
      {"File > New",
       [&] { New_Model(fourth + ".hdr", 1); },
       {"oThEr.hdr"},
       [&](const std::vector<std::string>& said) {
         EXPECT_EQ(said, std::vector<std::string>{});
         EXPECT_EQ(settings_globals().Current_Model, fourth);
         EXPECT_EQ(startup_globals().Model_Loaded, 1);
       }},
      // The new model of the fourth spelling has no backups of its own,
      // and takes none of the three's.
      {"Restore",
       [&] { Restore_Model_Backup(); },
       {},
       [&](const std::vector<std::string>& said) {
         EXPECT_EQ(said, std::vector<std::string>{fmsg::no_backups(fourth)});
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (std::string(road.name) != "Restore") {
      reopen();
      for (const auto& e : fs::directory_iterator(models))
        if (e.path().filename().string().rfind("oThEr.", 0) == 0) fs::remove(e.path());
    }
    const auto before = files_under(models);
    drive();
    take_messages();
    asked_over.clear();
    road.run();
    nv::platform::script_answers({});
    const auto said = take_messages();
    std::vector<std::string> touched;
    const auto after = files_under(models);
    for (const auto& [name, bytes] : after) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes) touched.push_back(name);
    }
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) touched.push_back(name + " (gone)");
    EXPECT_EQ(touched, road.touched);
    road.check(said);
    EXPECT_EQ(twin_files_under(models), twins);
    EXPECT_EQ(twin_files_under(trash), (std::map<std::string, std::string>{}));
  }
  close_open();
  ::unsetenv("XDG_DATA_HOME");
}

// File > New and the conversion of a previous release's model into a new
// one, over a saved model's name (the question answered Yes), with the new
// header's write failing: the model standing there is kept, every file as
// it was and none in the trash, the box says so, and nothing is open.
// Without the limit the new model takes the name and the old one is in
// the trash.
TEST_F(SaveWhole, ANewModelOverASavedOneKeepsItUntilTheNewHeaderStands) {
  const std::string data = tree.folder("data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  file_menu_seams().Export_File_Set(11);
  ASSERT_TRUE(fs::exists(models + "District_90.hdr"));
  take_messages();
  struct Road {
    const char* name;
    std::string standing;
    std::function<void()> run;
  };
  const std::vector<Road> roads = {
      {"File > New", models + "Other", [&] { New_Model(models + "Other.hdr", 1); }},
      {"Conversion", models + "District_90_10",
       [&] {
         steps.push_back(type_model(models + "District_90_10.hdr"));
         nv::platform::script_answers({NV_ID_YES});
         std::string path = models + "District_90.hdr";
         nv::model::Convert_Model_90(path);
         nv::platform::script_answers({});
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (startup_globals().Model_Loaded == 0) open_sample("District");
    size_t stood = 0;
    for (const auto& [name, bytes] : files_under(models))
      if (name.rfind("District.", 0) == 0) {
        std::ofstream(road.standing + name.substr(8), std::ios::binary) << bytes;
        ++stood;
      }
    const auto before = files_under(models);
    drive();
    take_messages();
    {
      FileSizeLimit l(100);
      road.run();
    }
    const auto messages = take_messages();
    EXPECT_EQ(files_under(models), before);
    EXPECT_FALSE(fs::exists(data + "Trash/files"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().rfind("The Model " + road.standing + " Could Not Be Created", 0), 0u)
        << messages.back();
    EXPECT_NE(messages.back().find("The Model Already Saved As " + road.standing + " Is Kept As It Was..."),
              std::string::npos)
        << messages.back();
    EXPECT_EQ(startup_globals().Model_Loaded, 0);
    EXPECT_EQ(settings_globals().Current_Model, "");
    // Without the limit: the new model stands, the old one in the trash.
    open_sample("District");
    drive();
    road.run();
    EXPECT_EQ(settings_globals().Current_Model, road.standing);
    EXPECT_EQ(startup_globals().Model_Loaded, 1);
    EXPECT_EQ(files_under(data + "Trash/files").size(), stood);
    Drop_Model_Changes();
    ASSERT_EQ(Close_Model(1, 0), 0);
    fs::remove_all(data + "Trash");
  }
  ::unsetenv("XDG_DATA_HOME");
}

// Save As and Copy onto a saved model, one rename of the commit failing and
// every rename that would put the standing model back failing too: no file
// of it is deleted. Each stays where it was moved, the box names where,
// and never says the model was kept as it was.
TEST_F(SaveWhole, ATakeBackThatFailsDeletesNothingAndSaysWhereEachFileIs) {
  for (const auto& [name, bytes] : files_under(models))
    fs::copy_file(models + name, models + "Other" + name.substr(std::string("District").size()));
  std::ofstream(models + "Other.chk") << "the other model's data check settings";
  change();
  const std::string other = models + "Other";
  std::map<std::string, std::string> others;
  for (const auto& [name, bytes] : files_under(models))
    if (name.rfind("Other.", 0) == 0) others[name] = bytes;
  static int renames, fail_at;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) {
    return ++renames != fail_at;
  };
  nv::platform::staged_takeback_hook() = [](const std::string&, const std::string&) { return false; };
  int said_where = 0;
  for (const bool save_as : {true, false}) {
    for (fail_at = 2;; ++fail_at) {
      SCOPED_TRACE(std::string(save_as ? "Save As" : "Copy") + ", rename " + std::to_string(fail_at) +
                   " fails");
      renames = 0;
      steps.push_back(type_model(other + ".hdr"));
      drive();
      take_messages();
      nv::platform::script_answers(save_as ? std::vector<int32_t>{NV_ID_YES}
                                           : std::vector<int32_t>{NV_ID_NO, NV_ID_YES, NV_ID_NO});
      if (save_as)
        Save_Model_As();
      else
        Copy_Model();
      nv::platform::script_answers({});
      const auto messages = take_messages();
      if (renames < fail_at) break;
      ASSERT_LT(fail_at, 100);
      const std::string box = messages.empty() ? "" : messages[messages.size() - (save_as ? 1 : 2)];
      EXPECT_EQ(box.find("Is Kept As It Was"), std::string::npos) << box;
      // Every file of the model that stood there is somewhere in the folder,
      // whole: at its place, or where the box says it is kept.
      const auto now = files_under(models);
      for (const auto& [name, bytes] : others) {
        if (now.count(name) && now.at(name) == bytes) continue;
        const std::string line = models + name + " Could Not Be Put Back And Is Kept As ";
        const size_t at = box.find(line);
        ASSERT_NE(at, std::string::npos) << name << "\n" << box;
        const size_t end = box.find_first_of("\r\n", at + line.size());
        const std::string where = box.substr(at + line.size(), end - at - line.size());
        ASSERT_EQ(where.rfind(models, 0), 0u) << where;
        ASSERT_TRUE(now.count(where.substr(models.size()))) << where;
        EXPECT_EQ(now.at(where.substr(models.size())), bytes) << name;
        ++said_where;
      }
      EXPECT_NE(box.find("The Model Already Saved As " + other + " Could Not Be Put Back Whole"),
                std::string::npos)
          << box;
      // The files back in their places for the next step, and no copy left.
      for (const auto& e : fs::directory_iterator(models))
        if (e.path().filename().string().rfind(".Other.", 0) == 0) fs::remove_all(e.path());
      for (const auto& [name, bytes] : now)
        if (name.rfind("Other.", 0) == 0) fs::remove(models + name);
      for (const auto& [name, bytes] : others) std::ofstream(models + name, std::ios::binary) << bytes;
    }
  }
  nv::platform::staged_rename_hook() = nullptr;
  nv::platform::staged_takeback_hook() = nullptr;
  EXPECT_GT(said_where, 8);
}

// Save As and Copy onto a model when the trash will not take it (a file
// stands where the trash would be made): the new set stands, and the old
// model's files stay whole in the folder the status line names, never
// deleted.
TEST_F(SaveWhole, AReplacedModelTheTrashWillNotTakeStaysWhereTheWordsSay) {
  const std::string no_trash = tree.path("no-trash");
  std::ofstream(no_trash) << "a file, not a folder";
  ::setenv("XDG_DATA_HOME", no_trash.c_str(), 1);
  const std::string other = models + "Other";
  for (const bool save_as : {false, true}) {
    SCOPED_TRACE(save_as ? "Save As" : "Copy");
    std::map<std::string, std::string> others;
    for (const auto& [name, bytes] : files_under(models))
      if (name.rfind("District.", 0) == 0) others["Other" + name.substr(8)] = "the other model's " + name;
    others["Other.chk"] = "the other model's data check settings";
    for (const auto& [name, bytes] : others) std::ofstream(models + name, std::ios::binary) << bytes;
    steps.push_back(type_model(other + ".hdr"));
    drive();
    nv::platform::script_answers(save_as ? std::vector<int32_t>{NV_ID_YES}
                                         : std::vector<int32_t>{NV_ID_YES, NV_ID_NO});
    if (save_as)
      Save_Model_As();
    else
      Copy_Model();
    nv::platform::script_answers({});
    take_messages();
    const std::string said = main_window()->statusBar()->currentMessage().toStdString();
    const std::string head = "The Model That Stood As " + other +
                             " Could Not Be Moved To The Recycle Bin - Its Files Are Kept In ";
    ASSERT_EQ(said.rfind(head, 0), 0u) << said;
    const std::string kept = said.substr(head.size(), said.size() - head.size() - 3);
    const auto there = files_under(kept);
    for (const auto& [name, bytes] : others) {
      ASSERT_TRUE(there.count(name)) << name;
      EXPECT_EQ(there.at(name), bytes) << name;
      EXPECT_NE(files_under(models)[name], bytes) << name;
    }
    fs::remove_all(fs::path(kept).parent_path());
  }
  EXPECT_EQ(settings_globals().Current_Model, other);
  ::unsetenv("XDG_DATA_HOME");
}

// A failure says what failed, from the error the system gave: Copy and
// Extract onto a folder where a file may grow no larger, and onto a name
// one of whose files is a folder.
TEST_F(SaveWhole, ACopyOrExtractThatFailsSaysWhyFromTheSystemsError) {
  const std::string other = models + "Other";
  auto extract = [&] {
    auto& set = nv::editor::pick_state().Selection_Set;
    const int32_t n = int32_t(GetPdtVal(0, nullptr, 100));
    set.assign(1, n);
    for (int32_t p = 1; p <= n; ++p) set.push_back(p);
    steps.push_back(type_model(other + ".hdr"));
    drive();
    nv::platform::script_answers({NV_ID_NO, NV_ID_NO, NV_ID_OK});  // no customers, no deletion
    nv::editor::Extract_Selected_Pipes();
  };
  auto copy = [&] {
    steps.push_back(type_model(other + ".hdr"));
    drive();
    nv::platform::script_answers({NV_ID_NO});  // not opened
    Copy_Model();
  };
  struct Case {
    const char* name;
    std::function<void()> road;
    const char* head;  // how the box begins
    bool folder;       // a folder stands as Other.ndt; else files may not grow past 100 bytes
    std::string why;
  };
  const std::vector<Case> cases = {
      {"Copy, too large", copy, "Error Copying ", false,
       "A File Would Be Larger Than The System Allows In " + models.substr(0, models.size() - 1)},
      {"Extract, too large", extract, "Extract Process Failed...", false,
       "A File Would Be Larger Than The System Allows In " + models.substr(0, models.size() - 1)},
      {"Copy onto a folder", copy, "Error Copying ", true, models + "Other.ndt Is A Folder, Not A File"},
      {"Extract onto a folder", extract, "Extract Process Failed...", true,
       models + "Other.ndt Is A Folder, Not A File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder) fs::create_directory(models + "Other.ndt");
    const auto before = files_under(models);
    take_messages();
    if (c.folder) {
      c.road();
    } else {
      FileSizeLimit l(100);
      c.road();
    }
    nv::platform::script_answers({});
    const auto messages = take_messages();
    std::string box;
    for (const auto& m : messages)
      if (m.rfind(c.head, 0) == 0) box = m;
    ASSERT_FALSE(box.empty()) << (messages.empty() ? "" : messages.back());
    EXPECT_NE(box.find(c.why), std::string::npos) << box;
    EXPECT_EQ(box.find("Check For Valid Path And Filename"), std::string::npos) << box;
    // The copy's failure is said once: no second box after the one that
    // names the file and why.
    if (std::string(c.head) == "Error Copying ") {
      EXPECT_EQ(messages.size(), 1u) << messages.back();
    }
    EXPECT_EQ(files_under(models), before);
    fs::remove_all(models + "Other.ndt");
  }
}

// A solved, saved model stays as it was marked when Save As, Copy or
// Extract fail: saved, its solution current, no question at the next
// close, and its header as saved.
TEST_F(SaveWhole, ACommandThatFailsLeavesTheModelsMarksAsItFoundThem) {
  helper_globals().Solution_Current = 1;
  nv::model::set_hdr_text(98, "Solved On A Day");
  ASSERT_TRUE(Save_Model(settings_globals().Current_Model, 1));
  Take_Saved_Digest();
  ASSERT_FALSE(Model_Changed());
  const std::string header = files_under(models).at("District.hdr");
  const std::string other = models + "Other";
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"Save As",
       [&] {
         steps.push_back(type_model(other + ".hdr"));
         Save_Model_As();
       }},
      {"Copy",
       [&] {
         steps.push_back(type_model(other + ".hdr"));
         Copy_Model();
       }},
      {"Extract",
       [&] {
         auto& set = nv::editor::pick_state().Selection_Set;
         set.assign({2, 1, 2});
         steps.push_back(type_model(other + ".hdr"));
         nv::platform::script_answers({NV_ID_NO, NV_ID_NO, NV_ID_OK});
         nv::editor::Extract_Selected_Pipes();
       }},
  };
  for (const auto& [name, road] : roads) {
    SCOPED_TRACE(name);
    drive();
    take_messages();
    {
      FileSizeLimit l(100);
      road();
    }
    nv::platform::script_answers({});
    EXPECT_FALSE(fs::exists(other + ".hdr"));
    EXPECT_EQ(model_io_state().Model_Saved, 1);
    EXPECT_EQ(helper_globals().Solution_Current, 1);
    EXPECT_FALSE(Model_Changed());
  }
  // The close asks nothing and writes nothing.
  take_messages();
  ASSERT_EQ(Close_Model(1, 0), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_EQ(files_under(models).at("District.hdr"), header);
}

}  // namespace
}  // namespace nv::shell
