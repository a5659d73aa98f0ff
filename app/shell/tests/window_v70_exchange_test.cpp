// File > Open of a release 7.0 or 8.x model: converted into <old>_10, or a
// name the user chooses, saved once and left open; a cancelled chooser or
// save prompt converts nothing, and the old files are only read.
#include <filesystem>
#include <map>

#include "exchange/exchange_dispatch.h"
#include "exchange/v9_seams.h"
#include "model/model_version.h"
#include "model/tests/v9_model_fixture.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell::test {
namespace {

using nv::model::test::FixedRecord;

// Three nodes, two links and one customer, at the record layouts' offsets.
std::map<std::string, std::string> v70_files() {
  std::string hdr = "NV70\r\n";
  // The version line is followed by 46 more, all empty but the one at i = 23, which holds "2".
  for (int i = 0; i < 46; ++i) hdr += (i == 23 ? std::string("2") : "") + "\r\n";
  std::string ndt, pdt;
  const double xy[3][2] = {{0, 0}, {100, 0}, {100, 100}};
  for (int i = 0; i < 3; ++i) {
    FixedRecord r(142);
    r.text(0, 10, "N" + std::to_string(i + 1), ' ').f64(98, xy[i][0]).f64(106, xy[i][1]).f32(46, 1);
    ndt += r.bytes;
  }
  // The node numbers count from 1 in file order: P1 holds 1 and 2, P2 holds 2 and 3, so the links
  // chain N1, N2 and N3. Records are joined end to end with nothing between them.
  for (int i = 0; i < 2; ++i) {
    FixedRecord r(208);
    r.text(0, 10, "P" + std::to_string(i + 1), ' ').i32(20, i + 1).i32(34, i + 2).f32(116, 100).i16(40, 1);
    pdt += r.bytes;
  }
  // The customer refers to the second link by its name, P2, not by a number, so the two texts must
  // stay alike.
  FixedRecord c(80);
  c.text(0, 10, "C1", ' ').text(10, 10, "P2", ' ').i16(20, 1).f32(22, 5).f32(36, 1).f32(40, 100).f32(44, 50);
  return {{".hdr", hdr}, {".ndt", ndt}, {".pdt", pdt}, {".cdt", c.bytes}};
}

class WindowV70Exchange : public WindowTest {
 protected:
  void SetUp() override {
    // The base comes first: it empties the globals and sets `models`, which the file writing below
    // needs.
    WindowTest::SetUp();
    nv::model::reset_v9_seams();
    nv::exchange::reset_exchange_log();
    // Both seams do nothing here, so a conversion runs without property tables or defaults. They
    // are set after the reset, which would undo them.
    nv::model::v9_seams().Check_Property_Tables = [](int16_t) {};
    nv::model::v9_seams().Apply_Fac_Defaults = [] {};
    for (const auto& [ext, bytes] : v70_files()) nv::model::test::write_file(models + "Old" + ext, bytes);
  }
  void TearDown() override {
    // The base closes a model still open, so the replaced seams stay in place until that is done.
    WindowTest::TearDown();
    nv::model::reset_v9_seams();
  }
  // Opens Old.hdr and answers Yes to the conversion, then the answers given.
  void open_old(std::vector<int32_t> answers = {}) {
    // The first chooser takes Old.hdr, so steps a test has queued serve the choosers after it:
    // {cancel_model()} becomes type Old.hdr, then cancel. The answers are built the same way:
    // {NV_ID_CANCEL} becomes Yes, Cancel.
    steps.insert(steps.begin(), type_model(models + "Old.hdr"));
    drive();
    answers.insert(answers.begin(), NV_ID_YES);
    nv::platform::script_answers(answers);
    Open_Model_Dialog();
  }
  // Index 0 stands for no single record; with the codes used here the getter returns how many
  // there are. The buffer only fills the text argument.
  static double count(double (*get)(int32_t, char*, int32_t), int32_t code) {
    char b[8] = {};
    return get(0, b, code);
  }
  // What the old model's folder holds besides the converted models.
  std::map<std::string, std::string> old_files() {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(models)) {
      const std::string name = e.path().filename().string();
      // The dot in the prefix matters: Old.hdr is taken, Old_10.hdr is not. Comparing two of these
      // maps also shows a file added or removed.
      if (name.rfind("Old.", 0) == 0) out[name] = nv::model::test::read_file(e.path().string());
    }
    return out;
  }
  // Built before SetUp runs and destroyed before the base's tree, whose folder it uses.
  nv::model::test::TrashFolder trash{tree.folder("data")};
};

TEST_F(WindowV70Exchange, ANewNameIsCreatedWithoutAQuestionSavedAndLeftOpen) {
  const auto before = old_files();
  open_old();
  EXPECT_TRUE(has(take_messages(), "The Selected Model Is In Norvanta 7.0 Format - Import It Now..."));
  // The one step was used, and a second chooser would have failed in the driver, so the new name
  // was taken without asking.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(settings_globals().Current_Model, models + "Old_10");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(count(GetNdtVal, 368), 3);
  EXPECT_EQ(count(GetPdtVal, 100), 2);
  EXPECT_EQ(count(GetCdtVal, 448), 1);
  // Saved once by the import, but marked changed: closing asks.
  EXPECT_EQ(nv::model::Get_Model_Version(models + "Old_10", 0), 10);
  EXPECT_TRUE(std::filesystem::exists(models + "Old_10.ndt"));
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_EQ(old_files(), before);
}

TEST_F(WindowV70Exchange, AnExistingNameAsksAndACancelledChooserKeepsTheOpenModel) {
  // A header alone makes the name Old_10 taken; its text is compared later to show it was not
  // overwritten.
  nv::model::test::write_file(models + "Old_10.hdr", "NV10.0\r\n");
  std::string offered;
  steps = {[&](QDialog& d) {
    auto& m = dynamic_cast<GetModel&>(d);
    // Read before the next line replaces the offered name.
    offered = m.DAT_FILENAME->currentText().toStdString();
    set_combo_text(m.DAT_FILENAME, models + "Other.hdr");
    m.CMD_Click(0);
  }};
  open_old();
  EXPECT_NE(offered.find("Old_10.hdr"), std::string::npos) << offered;
  EXPECT_EQ(settings_globals().Current_Model, models + "Other");
  EXPECT_EQ(count(GetNdtVal, 368), 3);
  EXPECT_EQ(nv::model::test::read_file(models + "Old_10.hdr"), "NV10.0\r\n");

  // The chooser cancelled: Other stays open and current, nothing imported.
  Drop_Model_Changes();
  // A converted model stays marked as changed, so without the drop above this open would also ask
  // about saving, which the script has no answer for.
  steps = {cancel_model()};
  open_old();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(settings_globals().Current_Model, models + "Other");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(count(GetNdtVal, 368), 3);
}

TEST_F(WindowV70Exchange, ACancelledSavePromptConvertsNothing) {
  open_old();
  take_messages();
  // With the header gone, finding none at the end shows that neither a save nor a second
  // conversion wrote it.
  std::filesystem::remove(models + "Old_10.hdr");
  SetNdtVal(1, 321, "", 42);  // a change the user has not saved
  open_old({NV_ID_CANCEL});
  EXPECT_TRUE(has(take_messages(), "Save Changes To The Open Model..."));
  EXPECT_EQ(settings_globals().Current_Model, models + "Old_10");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  char b[8] = {};
  // A repeated conversion would give the same name and the same three nodes; only the edited 42
  // tells that the open model was kept.
  EXPECT_EQ(GetNdtVal(1, b, 321), 42);
  EXPECT_FALSE(std::filesystem::exists(models + "Old_10.hdr"));
}

// A release 8.x model: one node pair, one link, no customers.
std::map<std::string, std::string> v82_files() {
  std::string hdr = "NV82\r\n";
  for (int i = 0; i < 101; ++i) hdr += "\r\n";
  std::string ndt, pdt;
  for (int i = 0; i < 2; ++i) {
    FixedRecord r(166);
    r.text(0, 20, "M" + std::to_string(i + 1), ' ').f64(102, 100.0 * i).f32(60, 1);
    ndt += r.bytes;
  }
  FixedRecord p(224);
  // The one link holds node numbers 1 and 2, joining M1 to M2. Names are 20 wide here against 10
  // in the 7.0 records, and the offsets differ too.
  p.text(0, 20, "L1", ' ').i32(40, 1).i32(64, 2).f32(96, 100).i16(72, 1);
  return {{".hdr", hdr}, {".ndt", ndt}, {".pdt", p.bytes}};
}

TEST_F(WindowV70Exchange, AReleaseEightModelConvertsTheSameWay) {
  for (const auto& [ext, bytes] : v82_files()) nv::model::test::write_file(models + "Eight" + ext, bytes);
  const auto before = nv::model::test::read_file(models + "Eight.pdt");
  // The step and the answer are set by hand because open_old always types Old.hdr.
  steps = {type_model(models + "Eight.hdr")};
  drive();
  nv::platform::script_answers({NV_ID_YES});
  Open_Model_Dialog();
  EXPECT_TRUE(has(take_messages(), "The Selected Model Is Norvanta 8.0 Format - Import It Now..."));
  EXPECT_EQ(settings_globals().Current_Model, models + "Eight_10");
  EXPECT_EQ(count(GetNdtVal, 368), 2);
  EXPECT_EQ(count(GetPdtVal, 100), 1);
  EXPECT_EQ(nv::model::Get_Model_Version(models + "Eight_10", 0), 10);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  // The old model came without a customer file, and converting it must not add one beside it.
  EXPECT_FALSE(std::filesystem::exists(models + "Eight.cdt"));
  EXPECT_EQ(nv::model::test::read_file(models + "Eight.pdt"), before);
}

}  // namespace
}  // namespace nv::shell::test
