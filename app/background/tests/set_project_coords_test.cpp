// The conversion window headless: its start with and without its settings
// file and the model's projection file, the parameter panel, the two
// questions, the three refusals, the notes line, the pending projection
// file and its copy beside the saved model.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "background/SetProjectCoords.h"
#include "background/projection_files.h"
#include "base/model_io.h"
#include "base/work_folder.h"
#include "choosers/choose_file.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/command_router.h"
#include "platform/desktop_hooks.h"
#include "shell/model_files.h"
#include "shell/sample_model.h"
#include "shell/tests/window_test_support.h"

namespace nv::background {
namespace {

using namespace nv::editor;
using namespace nv::editor::test;

// NV_SOURCE_DIR has to be a string literal, since it is joined to the next one at compile time.
// The closing slash lets file names be appended directly.
const std::string kData = NV_SOURCE_DIR "/store/gis/tests/data/prj/";

std::string panel(const SetProjectCoords& d) { return d.PNL->toPlainText().toStdString(); }
// Every line gets a newline, the last one too, because the panel text ends that way and is
// compared whole.
std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

// Each test gets its own temporary tree with an empty settings folder, so a window starts without
// a settings file unless the test writes one first. The model is named but no file of it exists
// there until a test puts one in place.
class ProjectCoordsWindow : public EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  std::string model;
  // The globals are process-wide, so the ones these tests read are put back to a known state here.
  // The clock is held at 4 March 2026 because the notes line carries the date.
  void SetUp() override {
    EditorTest::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = tree.folder("settings");
    model = tree.folder("models") + "Valley";
    g.Current_Model = model;
    g.Preferences[1] = 1;
    g.Preferences[4] = 1;
    nv::shell::chooser_globals() = nv::shell::ChooserGlobals{};
    nv::shell::model_io_state().Pending_Projection_File.clear();
    Undo_Max_Steps() = 10;
    Undo_Init();
    NvLocalTime t{};
    t.year = 2026, t.month = 3, t.day = 4;
    nv::platform::fix_clock(t);
    // Fixes month/day/year order without leading zeros, so that the held clock reads 3/4/2026
    // whatever the locale of the machine.
    nv::shell::text_conversion_state().short_date_source = [](int y, int m, int d) {
      return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
    };
  }
  // The clock is released first, while the rest of the test environment still stands, so a held
  // date does not reach later tests.
  void TearDown() override {
    nv::platform::unfix_clock();
    EditorTest::TearDown();
  }
  void copy(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }
  // A small Californian model in longitudes and latitudes.
  void geographic_model() {
    // Longitude comes first in each pair, west negative. Node 1 lies at -121, half a degree west
    // of the Lambert file's central meridian. Node 2 at -121.01 is the value the refusal cases
    // read back as untouched.
    Set_Coordinate_Units("Degrees L/L");
    make_model({{-121, 37.5}, {-121.01, 37.505}, {-120.99, 37.49}}, {{1, 2}, {2, 3}});
    for (int p = 1; p <= 2; ++p) set_pd(p, 94, 1);
  }
};

// The panel as it reads for lambert_ftus.prj. The offsets are whole metres in survey feet:
// 2,000,000 m x 3937/1200 = 6561666.667 and 500,000 m gives 1640416.667. The parallels are 37
// degrees 4 minutes and 38 degrees 26 minutes.
const char* const kLambertPanel[] = {"Projection:  Lambert Conformal Conic",
                                     "False Easting: 6561666.667 US Survey Feet",
                                     "False Northing: 1640416.667 US Survey Feet",
                                     "Central Meridian: -120.5 Degrees",
                                     "Southern Standard Parallel: 37.0666666666667 Degrees",
                                     "Northern Standard Parallel: 38.4333333333333 Degrees",
                                     "Latitude of Grid Origin: 36.5 Degrees"};

TEST_F(ProjectCoordsWindow, OpensOnTheModelsProjectionFileWithoutItsSettings) {
  copy(kData + "lambert_ftus.prj", model + ".prj");
  // Starts at the cancel value, so the zero expected below can only come from the constructor.
  nv::shell::settings_globals().Dialog_Result = -1;
  SetProjectCoords d;
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(d.windowTitle(), "Convert To Projected Coordinate System...");
  EXPECT_EQ(d.LST_CONV->currentText(), "Longitude/Latitude To Plane Coordinates");
  EXPECT_EQ(d.LST_TYPE->currentText(), "ESRI Projection (*.prj)");
  EXPECT_EQ(d.DAT_FILENAME->text().toStdString(), model + ".prj");
  EXPECT_TRUE(d.CK_LENGTHS->isChecked());
  EXPECT_TRUE(d.CK_LENGTHS->isEnabled());
  std::string want;
  for (const char* l : kLambertPanel) want += std::string(l) + "\n";
  EXPECT_EQ(panel(d), want);
  EXPECT_EQ(d.Target_Units, "Feet");
}

// The model's coordinate unit is the projection's linear unit as its size
// reads in the one unit table, whatever the file calls it: a kilometre
// (1,000 m) is not a metre, a metre spelt "metre" is not a foot, and a US
// survey foot (1200/3937 m) is a foot.
TEST_F(ProjectCoordsWindow, TheTargetUnitIsTheLinearUnitOfTheFile) {
  std::ifstream in(kData + "utm18_nad83.prj", std::ios::binary);
  const std::string utm((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The position is found once in the untouched text and stays valid, because each case replaces
  // the unit in a fresh copy.
  const size_t at = utm.find("UNIT[\"Meter\",1.0]");
  ASSERT_NE(at, std::string::npos);
  const std::pair<const char*, const char*> cases[] = {{"UNIT[\"Kilometer\",1000.0]", "Kilometres"},
                                                       {"UNIT[\"KILOMETERS\",1000]", "Kilometres"},
                                                       {"UNIT[\"metre\",1]", "Metres"},
                                                       {"UNIT[\"Meter\",1.0]", "Metres"},
                                                       {"UNIT[\"Foot_US\",0.3048006096012192]", "Feet"},
                                                       {"UNIT[\"Centimeter\",0.01]", "Centimetre"}};
  for (const auto& [unit, target] : cases) {
    SCOPED_TRACE(unit);
    std::string text = utm;
    text.replace(at, std::string("UNIT[\"Meter\",1.0]").size(), unit);
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before the window reads it.
    std::ofstream(model + ".prj", std::ios::binary) << text;
    SetProjectCoords d;
    EXPECT_EQ(d.Target_Units, target);
  }
}

// Covers a start from the settings file, then how the file name box reacts to a missing and to an
// unreadable file, and last what Cancel writes back.
TEST_F(ProjectCoordsWindow, SettingsFileChoosesAndAMercatorPanel) {
  ProjectCoordsSettings s;
  s.file_name = kData + "british_grid_flat.wkt";
  s.lengths = 1;
  s.conversion = 1;
  s.file_type = 1;
  // Has to be written before the window is made, since the constructor is what takes the choices
  // from it.
  ASSERT_TRUE(write_project_coords_ini(project_coords_ini_path(), s));
  SetProjectCoords d;
  EXPECT_EQ(d.LST_CONV->currentIndex(), 1);
  EXPECT_EQ(d.LST_TYPE->currentIndex(), 1);
  // Conversion 1 is the reverse one, and the lengths box is disabled for it although the settings
  // ask for lengths.
  EXPECT_FALSE(d.CK_LENGTHS->isEnabled());
  EXPECT_EQ(panel(d), lines({"Projection:  Transverse Mercator", "False Easting: 400000 Metres",
                             "False Northing: -100000 Metres", "Central Meridian: -2 Degrees",
                             "Scale Factor: 0.9996012717", "Latitude of Grid Origin: 49 Degrees"}));
  EXPECT_EQ(d.Target_Units, "Metres");
  // Switching the type does not read the file again.
  d.LST_TYPE->setCurrentIndex(0);
  EXPECT_EQ(d.Params[Crs].name, "OSGB36 / British National Grid");
  // A file that is not there leaves the panel; a bad one says so and keeps it.
  const std::string before = panel(d);
  // Changing the text is enough to make the window look at the file, with no button pressed. The
  // single message expected further down also shows that a missing file is passed over silently.
  d.DAT_FILENAME->setText("/no/such/file.prj");
  EXPECT_EQ(panel(d), before);
  // It has a geographic system but no PROJCS around it, so the file exists and yet holds no
  // projection.
  std::ofstream(tree.folder() + "bad.prj") << "GEOGCS[\"x\"]";
  d.DAT_FILENAME->setText(QString::fromStdString(tree.folder() + "bad.prj"));
  EXPECT_EQ(messages(), std::vector<std::string>{"Error - Projection Not Found..."});
  EXPECT_EQ(panel(d), before);
  // The settings file keeps a name with a comma whole, and reads it cut.
  nv::shell::chooser_globals().Chooser_Path = "x";
  d.DAT_FILENAME->setText("C:\\a,b.prj");
  // Cancel writes the settings too, which is why the values read back are the window's present
  // ones: file type 0 from the switch above, not the 1 it started with.
  d.CMD_CANCEL_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  ProjectCoordsSettings back;
  ASSERT_TRUE(read_project_coords_ini(project_coords_ini_path(), back));
  EXPECT_EQ(back.file_name, "C:\\a");
  // The name was cut at its comma, yet the values after it still read correctly, so the remainder
  // of the name does not shift them.
  EXPECT_EQ(back.conversion, 1);
  EXPECT_EQ(back.file_type, 0);
}

TEST_F(ProjectCoordsWindow, QuestionsAndRefusals) {
  // Plane-looking coordinates for a forward conversion, and the answer No.
  Set_Coordinate_Units("Feet");
  // Values in the millions cannot be degrees, which is what makes the window suspect they are
  // plane coordinates already.
  make_model({{6416621, 2004913}, {6416700, 2004913}}, {{1, 2}});
  {
    SetProjectCoords d;
    d.DAT_FILENAME->setText(QString::fromStdString(kData + "lambert_ftus.prj"));
    // The answer must be queued before Continue, because the question is put and answered inside
    // that call.
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_CONTINUE_Click();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "The Model Coordinates May Already Be In Plane Coordinates - Continue..."});
    // Answering No leaves the first node's x as it was made and keeps the window open for another
    // choice.
    EXPECT_EQ(nd(1, 321), 6416621);
    EXPECT_FALSE(d.unloaded());
  }
  // Geographic-looking ones for a reverse conversion.
  geographic_model();
  {
    SetProjectCoords d;
    d.DAT_FILENAME->setText(QString::fromStdString(kData + "lambert_ftus.prj"));
    // Index 1 turns the conversion round, so now coordinates in the range of degrees are the
    // suspicious ones.
    d.LST_CONV->setCurrentIndex(1);
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_CONTINUE_Click();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "The Model Coordinates May Already Be In Longitude & Latitude - Continue..."});
  }
  // A deleted first node: nothing is asked. The three refusals keep the window.
  struct Refused {
    const char* text;
    const char* message;
  };
  // The geographic part shared by the three files. Each is put together as the PROJCS opening,
  // this, the method and then the linear unit, whose second bracket closes the PROJCS.
  const std::string head =
      "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],"
      "UNIT[\"Degree\",0.0174532925199433]],";
  // The first and last cases use the same Albers method and differ only in the grid's name, so the
  // name alone decides which of their two messages appears.
  const Refused refused[] = {
      {"PROJCS[\"Some Grid\",", "Error Reading Projection File"},
      {"PROJCS[\"NAD Lambert\",", "Unacceptable Standard Parallel Value"},
      {"PROJCS[\"NAD Albers\",", "Error - Projection Not Found..."},
  };
  for (const Refused& r : refused) {
    geographic_model();
    DelNode(1);
    // The case about parallels gets a Lambert with its first standard parallel at 90 degrees, the
    // pole, where the cosine the cone is computed from is zero.
    const std::string method =
        std::string(r.message).find("Parallel") != std::string::npos
            ? "PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"Standard_Parallel_1\",90],"
              "PARAMETER[\"Standard_Parallel_2\",45],"
            : "PROJECTION[\"Albers\"],";
    const std::string path = tree.folder() + "r.prj";
    std::ofstream(path, std::ios::trunc) << r.text << head << method << "UNIT[\"Foot\",0.3048]]";
    SetProjectCoords d;
    d.DAT_FILENAME->setText(QString::fromStdString(path));
    d.CMD_CONTINUE_Click();
    // The list is compared whole, so it also proves that no question was asked before the refusal.
    EXPECT_EQ(messages(), std::vector<std::string>{r.message});
    EXPECT_FALSE(d.unloaded());
    EXPECT_EQ(nd(2, 321), -121.01);
  }
  // Continue without a file beeps.
  nv::platform::reset_desktop_hooks();
  SetProjectCoords d;
  d.DAT_FILENAME->setText("/no/such.prj");
  d.CMD_CONTINUE_Click();
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
}

TEST_F(ProjectCoordsWindow, ConversionRecordsTheProjectionAndTheNotes) {
  geographic_model();
  nv::shell::model_io_state().Notes = "Old notes";
  std::vector<std::string> calls;
  // Keeps the names of the editor calls in order, so the end of the test can check that zooming to
  // the whole model comes last, after the coordinates have changed.
  editor_seams().on_call = [&](const MethodCall& c) { calls.push_back(c.name); };
  SetProjectCoords d;
  d.DAT_FILENAME->setText(QString::fromStdString(kData + "lambert_ftus.prj"));
  // A chooser cancelled while the window was open.
  nv::shell::settings_globals().Dialog_Result = -1;
  // Continue has to replace the stale cancel value with 0, or a caller would take the finished
  // conversion for a cancelled one.
  d.CMD_CONTINUE_Click();
  EXPECT_TRUE(d.unloaded());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(messages(),
            std::vector<std::string>{
                "Calculation Complete...\r\n\r\nThe Coordinate Units Have Been Changed To 'Feet'.\r\n\r\n"
                "If You Use 'Undo' To Restore The Orginal Coordinate Values, Remember To Change Them "
                "Back To Thier Orginal Value."});
  // The entry is added after the old notes on a line of its own, with the date in the form set up
  // by the fixture.
  EXPECT_EQ(nv::shell::model_io_state().Notes,
            "Old notes\r\n3/4/2026 - Model Projected From Longitude & Latitude To Plane Coordinates.\r\n"
            "   Projection File: " +
                kData + "lambert_ftus.prj\r\n   Projection: Lambert_Conformal_Conic\r\n");
  // A scratch file until the model is saved, not in the settings folder.
  const std::string pending = nv::shell::Work_Folder() + "temp_prj_file.prj";
  EXPECT_EQ(nv::shell::model_io_state().Pending_Projection_File, pending);
  EXPECT_FALSE(std::filesystem::exists(nv::shell::settings_globals().Settings_Folder + "temp_prj_file.prj"));
  Projection_Params back;
  std::string unit;
  // Reading the scratch file back with the program's own reader shows that it is a usable
  // projection file, not merely present.
  EXPECT_EQ(Read_PRJ_File(pending, back, unit), 0);
  EXPECT_EQ(back[Central_Meridian].value, -120.5);
  // Half a degree west of the central meridian at latitude 37.5 is about 145,045 feet, and
  // 6561666.667 less that gives this easting.
  EXPECT_NEAR(nd(1, 321), 6416621.672513, 0.01);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Feet");
  EXPECT_EQ(calls.back(), "CMD_Zoom_All");
}

TEST_F(ProjectCoordsWindow, CommandOpensTheWindow) {
  std::string title;
  // The driver stands in for the event loop: it is handed the open window, and must close it
  // itself. The cast holds because the command below opens this type of window.
  nv::shell::modal_driver() = [&title](QDialog& d) {
    title = d.windowTitle().toStdString();
    static_cast<SetProjectCoords&>(d).CMD_CANCEL_Click();
  };
  CMD__Router(322, 0);
  // The lambda refers to a local of this test, so it must be taken out before that local is gone.
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(title, "Convert To Projected Coordinate System...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

// The pending file becomes <model>.prj when the model is saved, under its
// own name as under a new one.
class ProjectCoordsSave : public nv::shell::test::WindowTest {};
// Goes through real opening, saving and closing, where the other tests set the model up in memory.
TEST_F(ProjectCoordsSave, PendingProjectionIsSavedBesideTheModel) {
  const std::string base = models + "Saved";
  ASSERT_TRUE(nv::shell::Write_Sample_Model(base, {3, 0, false}));
  nv::shell::settings_globals().Current_Model = base;
  nv::shell::Open_Model(1, 0);
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  EXPECT_EQ(nv::shell::model_io_state().Pending_Projection_File, "");
  const std::string pending = settings + "temp_prj_file.prj";
  std::filesystem::copy_file(kData + "utm18_nad83.prj", pending);
  // Set after the model is opened, since opening leaves this name empty, as checked above.
  nv::shell::model_io_state().Pending_Projection_File = pending;
  nv::shell::Save_Model(base, 1);
  EXPECT_EQ(tree.read("models/Saved.prj"), tree.read("settings/temp_prj_file.prj"));
  // A new name gets its own copy as well, even though a save has already taken place with the same
  // pending file.
  nv::shell::Save_Model(models + "Other", 1);
  EXPECT_TRUE(std::filesystem::exists(models + "Other.prj"));
  nv::shell::Drop_Model_Changes();
  nv::shell::Close_Model(1, 0);
  // The last save was under another name, so the first one is put back before reopening. The
  // pending name must then be empty, or one model's projection could be saved beside the next.
  nv::shell::settings_globals().Current_Model = base;
  nv::shell::Open_Model(1, 0);
  EXPECT_EQ(nv::shell::model_io_state().Pending_Projection_File, "");
}

}  // namespace
}  // namespace nv::background
