// A model's set is written whole or not at all: a save (and every other
// road that writes a set) that meets a write it cannot make leaves every
// file of the saved model as it was, the model changed so that the close
// asks, and one box that says so. The writes are made to fail with a limit
// on the size of the files the process may write, each file of the set in
// turn being the first to fail.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <QMainWindow>
#include <QStatusBar>

#include "base/file_menu_seams.h"
#include "platform/kept_files.h"
#include "platform/tests/file_size_limit.h"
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

}  // namespace
}  // namespace nv::shell
