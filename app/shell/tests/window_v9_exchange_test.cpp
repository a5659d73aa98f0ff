// File > Open of a version 9 model and the quick export "Norvanta 9.0".
#include "base/file_menu_seams.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v9_seams.h"
#include "model/model_version.h"
#include "model/tests/v9_model_fixture.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell::test {
namespace {

// Fixture for the version 9 exchange tests. SetUp leaves a version 9 model called North on disk,
// and open_north drives the Open dialog over it, so a test starts from North.hdr and then checks
// messages, globals and files.
class WindowV9Exchange : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The reset comes before the two replacements below, which it would otherwise undo. The empty
    // routines let a conversion run without real property tables or facility defaults.
    nv::model::reset_v9_seams();
    nv::exchange::reset_exchange_log();
    nv::model::v9_seams().Check_Property_Tables = [](int16_t) {};
    nv::model::v9_seams().Apply_Fac_Defaults = [] {};
    nv::model::test::write_v9_model(models + "North");
  }
  void TearDown() override {
    WindowTest::TearDown();
    // Puts the seams back, so the empty routines set in SetUp do not reach a later test.
    nv::model::reset_v9_seams();
  }
  // The dialog step and the Yes are queued before Open_Model_Dialog, because the whole exchange
  // has run by the time that call returns.
  void open_north() {
    steps = {type_model(models + "North.hdr")};
    drive();
    nv::platform::script_answers({NV_ID_YES});
    Open_Model_Dialog();
  }
  nv::model::test::TrashFolder trash{tree.folder("data")};
  // Value 368 of record 0 is the number of nodes in the loaded model; North has 3.
  static double nodes() {
    char b[8] = {};
    return GetNdtVal(0, b, 368);
  }
};

TEST_F(WindowV9Exchange, OpenConvertsIntoANewUnsavedModel) {
  open_north();
  EXPECT_TRUE(has(take_messages(), "The Selected Model Is In Norvanta 9.0 Format - Import It Now..."));
  // The new model takes the old name with _10 added, so North becomes North_10 and the version 9
  // files keep their own name.
  EXPECT_EQ(settings_globals().Current_Model, models + "North_10");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 0);
  EXPECT_EQ(nodes(), 3);
  EXPECT_TRUE(steps.empty());
  // Saved, it is a current model.
  Save_Model(settings_globals().Current_Model, 0);
  EXPECT_EQ(nv::model::Get_Model_Version(models + "North_10", 0), 10);
}

// A North_10.hdr already on disk takes the default name, so a second chooser opens after the first
// and must offer that name for changing.
TEST_F(WindowV9Exchange, AnExistingConvertedModelAsksForTheName) {
  nv::model::test::write_file(models + "North_10.hdr", "NV10.0\r\n");
  std::string offered;
  steps = {type_model(models + "North.hdr"), [&](QDialog& d) {
             auto& m = dynamic_cast<GetModel&>(d);
             offered = m.DAT_FILENAME->currentText().toStdString();
             set_combo_text(m.DAT_FILENAME, models + "Other.hdr");
             m.CMD_Click(0);
           }};
  drive();
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  Open_Model_Dialog();
  EXPECT_NE(offered.find("North_10.hdr"), std::string::npos) << offered;
  EXPECT_EQ(settings_globals().Current_Model, models + "Other");
  EXPECT_EQ(nodes(), 3);
  // A cancelled chooser converts nothing.
  Drop_Model_Changes();
  Close_Model(1, 0);
  // North_10.hdr is still there from the start of the test, so the chooser for the new name comes
  // up again and this time is cancelled.
  steps = {type_model(models + "North.hdr"), cancel_model()};
  drive();
  nv::platform::script_answers({NV_ID_YES});
  Open_Model_Dialog();
  EXPECT_EQ(settings_globals().Current_Model, "");
}

TEST_F(WindowV9Exchange, AFailedConversionLeavesNoHalfFilledModel) {
  // A node file that cannot be read as a file: a folder of that name.
  std::filesystem::remove(models + "North.ndt");
  // The regular file has to go first, since a folder cannot be created over it.
  std::filesystem::create_directories(models + "North.ndt");
  open_north();
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(startup_globals().Model_Loaded, 0);
  EXPECT_FALSE(std::filesystem::exists(models + "North_10.hdr"));
}

TEST_F(WindowV9Exchange, QuickExportWritesTheVersionNineSet) {
  open_north();
  take_messages();
  settings_globals().Preferences[1] = 1;  // reminders on
  // The conversion saved what it made: nothing to save before exporting.
  file_menu_seams().Export_File_Set(11);
  // The export adds _90 to the current model's name, so North_10 is written as North_10_90.
  const std::string base = models + "North_10_90";
  const auto shown = take_messages();
  EXPECT_FALSE(has(shown, "Save Model Before Exporting..."));
  EXPECT_TRUE(has(shown, "Export Complete - Created " + base + ".hdr...")) << ::testing::PrintToString(shown);
  // The nodes have gone from version 9 to 10 and back, and the file must match the original byte
  // for byte.
  EXPECT_EQ(nv::model::test::read_file(base + ".ndt"), nv::model::test::read_file(models + "North.ndt"));
  EXPECT_EQ(nv::model::Get_Model_Version(base, 0), 9);
  // Again: the target exists and No keeps it.
  nv::model::test::write_file(base + ".ndt", "kept");
  Drop_Model_Changes();
  // The single No is meant for the overwrite question; the text "kept" written above would be gone
  // if the export had gone on regardless.
  nv::platform::script_answers({NV_ID_NO});
  file_menu_seams().Export_File_Set(11);
  EXPECT_TRUE(has(take_messages(), "The Target File " + base + ".hdr Already Exists - Overwrite It..."));
  EXPECT_EQ(nv::model::test::read_file(base + ".ndt"), "kept");
}

// With unsaved changes the question before a quick export has a Cancel,
// and Cancel (Escape's answer) exports nothing.
TEST_F(WindowV9Exchange, QuickExportsSaveQuestionCancels) {
  open_north();
  take_messages();
  unsaved_change();
  nv::platform::script_answers({NV_ID_CANCEL});
  file_menu_seams().Export_File_Set(11);
  const auto& shown = nv::platform::recorded_messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Save Model Before Exporting...");
  // The low three bits hold the button set; the mask drops the icon bits above them.
  EXPECT_EQ(shown[0].flags & 7, NV_MB_YESNOCANCEL);
  take_messages();
  EXPECT_FALSE(std::filesystem::exists(models + "North_10_90.hdr"));
  EXPECT_EQ(settings_globals().Dialog_Result, -1);
}

}  // namespace
}  // namespace nv::shell::test
