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
