// A new user's first hour, headless, through the program's own start-up
// wiring and its menus: a first start with an empty settings folder, the
// shipped district sample opened from a folder of the user's through the
// model chooser, solved from the Analysis menu, a flow read from the pipe
// table, the editor's picture saved as a bitmap, the model saved, the
// program left. Every window that asks something goes through one driver
// that knows which windows the journey expects, and every message box is
// recorded: a question, warning or error window the script does not expect
// fails the test where it appears.
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "analysis/SetSolve.h"
#include "analysis/solve_state.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/form_placement.h"
#include "model/main_settings.h"
#include "model/startup.h"
#include "shell/About.h"
#include "shell/wiring.h"
#include "tables/ViewPipe.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// The build tree as the program stands in it: bin/ with the samples,
// settings and tables beside it.
std::string build_bin() { return fs::path(NV_LIB_DIR).parent_path().string() + "/bin/"; }

// The files of the program's folder and of what it ships, with their times:
// the journey must leave them as they are.
std::map<std::string, fs::file_time_type> shipped_files() {
  std::map<std::string, fs::file_time_type> out;
  const fs::path build = fs::path(NV_LIB_DIR).parent_path();
  for (const char* folder : {"bin", "settings", "samples"}) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(build / folder, ec)) {
      std::error_code tec;
      out[e.path().string()] = e.last_write_time(tec);
    }
  }
  return out;
}

class NewUserJourney : public test::WindowTest {
 protected:
  std::unique_ptr<test::ConfigHome> config_home;
  std::unique_ptr<nv::test::UserHome> home;
  std::string user, work, out;

  // The windows the journey expects, in order: each a form name and what
  // the user does in it.
  std::deque<std::pair<std::string, std::function<void(QDialog&)>>> expected;

  void SetUp() override {
    WindowTest::SetUp();
    config_home = std::make_unique<test::ConfigHome>(tree.path("config"));
    user = tree.folder("config/Norvanta");
    // The program stands in the build tree; the user's folders it makes
    // are in the test's tree.
    home = std::make_unique<nv::test::UserHome>(tree.path("home"));
    main_settings_state().program_folder_override = build_bin();
    work = tree.folder("work");
    out = tree.folder("out");
    settings_globals() = SettingsGlobals{};
    modal_driver() = [this](QDialog& d) {
      const std::string name = d.objectName().toStdString();
      if (expected.empty() || expected.front().first != name) {
        ADD_FAILURE() << "a window the user did not expect: " << name << " \""
                      << d.windowTitle().toStdString() << "\"";
        d.reject();
        return;
      }
      auto step = expected.front().second;
      expected.pop_front();
      d.show();
      step(d);
    };
  }
  void TearDown() override {
    modal_driver() = nullptr;
    home.reset();
    config_home.reset();
    WindowTest::TearDown();
  }

  // The messages so far must be exactly these.
  void messages_are(const std::vector<std::string>& want, const char* where) {
    std::vector<std::string> got;
    for (const auto& m : nv::platform::recorded_messages()) got.push_back("[" + m.title + "] " + m.text);
    nv::platform::recorded_messages().clear();
    EXPECT_EQ(got, want) << where;
  }
  // A menu item as the user clicks it: the menu drops down (its rule
  // enables its items), the item must be there and enabled.
  static void click(QMenu* menu, QAction* item) {
    ASSERT_NE(item, nullptr);
    emit menu->aboutToShow();
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << item->text().toStdString();
    item->trigger();
  }
  // Enters a folder of the folder list as a double click does.
  static void enter(FolderList* l, const std::string& name) {
    const auto found = l->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    emit l->itemActivated(found[0]);
  }
};

TEST_F(NewUserJourney, FirstStartOpenSolveReadSavePictureSaveAndQuit) {
  // The sample, copied to a folder of the user's.
  for (const auto& e : fs::directory_iterator(fs::path(NV_LIB_DIR).parent_path() / "samples"))
    if (e.path().filename().string().rfind("District.", 0) == 0)
      fs::copy_file(e.path(), work + e.path().filename().string());
  ASSERT_TRUE(fs::exists(work + "District.hdr"));

  const auto shipped_before = shipped_files();

  // Start-up as the program's entry runs it; the about window is its splash.
  wire_program();
  expected.push_back({"About", [](QDialog& d) { dynamic_cast<About&>(d).CMD_Click(); }});
  Start_Program("");
  messages_are({}, "start-up");
  ASSERT_TRUE(expected.empty());
  ASSERT_TRUE(main_window()->isVisible());
  EXPECT_EQ(settings_globals().Settings_Folder, user);
  EXPECT_EQ(settings_globals().Preferences[4], 1);  // undo on

  // File > Open: the chooser opens in the model folder; the user walks to
  // the sample's folder, where the name box shows the pattern, picks the
  // model and continues.
  expected.push_back({"GetModel", [&](QDialog& d) {
                        auto& m = dynamic_cast<GetModel&>(d);
                        EXPECT_EQ(combo_text(m.DAT_FILENAME), home->models() + "*.hdr");
                        for (int up = 0; up < 3; ++up) enter(m.DIR_LST, "[..]");
                        enter(m.DIR_LST, "work");
                        EXPECT_EQ(m.DIR_LST->path(), work);
                        EXPECT_EQ(combo_text(m.DAT_FILENAME), work + "*.hdr");
                        ASSERT_EQ(m.FILE_GRD->rowCount(), 2);
                        EXPECT_EQ(m.FILE_GRD->item(1, 0)->text(), "District.hdr");
                        m.FILE_GRD_Click(1, 0);
                        EXPECT_EQ(combo_text(m.DAT_FILENAME), work + "District.hdr");
                        m.CMD_Click(0);
                      }});
  click(main_window()->mnuFile, main_window()->mnuF[12]);
  ASSERT_TRUE(expected.empty());
  messages_are({}, "open");
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(settings_globals().Current_Model, work + "District");

  // Analysis > Solve Single Model: the solve dialog's Solve, the log closed
  // once the solve is done.
  expected.push_back(
      {"SetSolve", [](QDialog& d) { static_cast<nv::analysis::SetSolve&>(d).CMD[0]->click(); }});
  nv::analysis::test::close_log_when_done();
  click(main_window()->mnuAnalysis, main_window()->mnuA[0]);
  ASSERT_TRUE(expected.empty());
  messages_are({}, "solve");
  EXPECT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << nv::analysis::test::closed_log();

  // Report > Pipe Data: the flow column shows the solved flows.
  click(main_window()->mnuReport, main_window()->mnuR[2]);
  messages_are({}, "pipe table");
  nv::tables::ViewPipe* table = nv::tables::open_view_pipe();
  ASSERT_NE(table, nullptr);
  nv::platform::FlexGrid* g = table->GRD(0);
  int flow_col = -1;
  for (int c = 0; c < g->Cols(); ++c)
    if (g->TextMatrix(0, c).rfind("Flow", 0) == 0) flow_col = c;
  ASSERT_GE(flow_col, 0);
  ASSERT_GT(g->Rows(), 1);
  int shown = 0;
  for (int r = 1; r < g->Rows(); ++r) {
    const std::string text = g->TextMatrix(r, flow_col);
    if (text.empty()) continue;
    const double in_table = std::atof(text.c_str());
    const int32_t record = std::atoi(g->TextMatrix(r, 0).c_str());
    char buf[300];
    const double solved = GetPdtVal(record, buf, 98);
    if (std::fabs(solved) < 1) continue;
    ++shown;
    // The shown flow is the record's, in the table's unit and decimals.
    EXPECT_NE(in_table, 0) << r;
    EXPECT_NEAR(std::fabs(in_table), std::fabs(solved), 0.05 * std::fabs(solved) + 1) << text;
  }
  EXPECT_GT(shown, 0);
  table->CMD_CLOSE_Click();
  QApplication::processEvents();

  // Graphics > View/Edit, then Save GDI Image As BMP into a file the user
  // names: the program confirms it.
  click(main_window()->mnuGraphics, main_window()->mnuG[0]);
  messages_are({}, "editor");
  expected.push_back({"GetFileShort", [&](QDialog& d) {
                        auto& f = dynamic_cast<GetFileShort&>(d);
                        set_combo_text(f.DAT_FILENAME, out + "district");
                        f.CMD_CONTINUE_Click();
                      }});
  click(main_window()->mnuGraphics, main_window()->mnuG[12]);
  ASSERT_TRUE(expected.empty());
  messages_are({"[Norvanta Message...] GDI Image Saved As Bitmap File..."}, "picture");
  std::ifstream bmp(out + "district.bmp", std::ios::binary);
  char magic[2] = {};
  bmp.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  QImage picture(QString::fromStdString(out + "district.bmp"), "BMP");
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 100);
  // The network drawn on its background: more than one colour.
  std::map<QRgb, int> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++colours[picture.pixel(x, y)];
  EXPECT_GT(colours.size(), 1u) << "a blank picture";
  picture.save(QString::fromStdString((test::test_output("journey") / "district.png").string()));

  // File > Save: the solved model is written, its previous files kept as
  // back-ups.
  click(main_window()->mnuFile, main_window()->mnuF[22]);
  messages_are({}, "save");
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_TRUE(fs::exists(work + "District.pdt.bak"));

  // Leaving the program writes the user's settings, with the model to
  // reopen.
  main_window()->close();
  QApplication::processEvents();
  messages_are({}, "quit");
  EXPECT_TRUE(main_window_state().unloaded);
  const std::string ini = tree.read("config/Norvanta/nv10.ini");
  EXPECT_NE(ini.find("\r\n" + work + "District\r\n"), std::string::npos) << ini;
  EXPECT_TRUE(expected.empty());
  // Nothing of the program's own folder or of what it ships was written.
  EXPECT_EQ(shipped_files(), shipped_before);
}

// Esc where a person presses it in a chooser: in the name box, which has
// the focus when it opens.
void press_escape(QDialog& d) {
  auto& chooser = dynamic_cast<ChooserDialog&>(d);
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(chooser.DAT_FILENAME->lineEdit(), &e);
  EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString() << " still open after Esc";
}

TEST_F(NewUserJourney, EscapeInAChooserChangesNothingAndSavesSayWhere) {
  for (const auto& e : fs::directory_iterator(fs::path(NV_LIB_DIR).parent_path() / "samples")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("District.", 0) == 0 || name.rfind("Sample.", 0) == 0)
      fs::copy_file(e.path(), work + name);
  }
  wire_program();
  expected.push_back({"About", [](QDialog& d) { dynamic_cast<About&>(d).CMD_Click(); }});
  Start_Program("");
  messages_are({}, "start-up");
  auto open = [&](const std::string& model) {
    expected.push_back({"GetModel", [&, model](QDialog& d) {
                          auto& m = dynamic_cast<GetModel&>(d);
                          set_combo_text(m.DAT_FILENAME, work + model + ".hdr");
                          m.CMD_Click(0);
                        }});
    click(main_window()->mnuFile, main_window()->mnuF[12]);
    ASSERT_TRUE(expected.empty());
    ASSERT_EQ(settings_globals().Current_Model, work + model);
  };
  open("District");
  messages_are({}, "open");
  // Before any solve the pipe table names the pressure units of every pipe.
  {
    click(main_window()->mnuReport, main_window()->mnuR[2]);
    nv::tables::ViewPipe* table = nv::tables::open_view_pipe();
    ASSERT_NE(table, nullptr);
    nv::platform::FlexGrid* g = table->GRD(0);
    int units = -1;
    for (int c = 0; c < g->Cols(); ++c)
      if (g->TextMatrix(0, c) == "Pressure Units") units = c;
    ASSERT_GE(units, 0);
    int rows = 0;
    for (int r = 1; r < g->Rows(); ++r)
      if (!g->TextMatrix(r, 0).empty()) {
        ++rows;
        EXPECT_EQ(g->TextMatrix(r, units), "PSIG") << "row " << r;
      }
    EXPECT_GT(rows, 5);
    table->CMD_CLOSE_Click();
    QApplication::processEvents();
    messages_are({}, "pipe table before a solve");
  }
  expected.push_back(
      {"SetSolve", [](QDialog& d) { static_cast<nv::analysis::SetSolve&>(d).CMD[0]->click(); }});
  nv::analysis::test::close_log_when_done();
  click(main_window()->mnuAnalysis, main_window()->mnuA[0]);
  messages_are({}, "solve");
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
  ASSERT_EQ(model_io_state().Model_Saved, 0) << "the solve's results are not saved yet";
  // The files of the user's folders, with their times.
  auto folder_files = [&] {
    std::map<std::string, fs::file_time_type> out;
    for (const std::string& folder : {work, home->models()}) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(folder, ec)) out[e.path().string()] = e.last_write_time();
    }
    return out;
  };
  const auto files_before = folder_files();

  // Esc in File > Open, File > New, File > Save As and Edit > Quick Size
  // Specification: no question, no file, no window; the solved model stays
  // open with its unsaved results.
  struct Item {
    const char* chooser;
    QMenu* menu;
    QAction* item;
  } items[] = {{"GetModel", main_window()->mnuFile, main_window()->mnuF[12]},
               {"GetModel", main_window()->mnuFile, main_window()->mnuF[2]},
               {"GetModel", main_window()->mnuFile, main_window()->mnuF[24]},
               {"GetFileShort", main_window()->mnuEdit, main_window()->mnue[22]}};
  for (const Item& it : items) {
    expected.push_back({it.chooser, press_escape});
    click(it.menu, it.item);
    ASSERT_TRUE(expected.empty()) << it.item->text().toStdString();
    messages_are({}, it.chooser);
    EXPECT_EQ(settings_globals().Current_Model, work + "District") << it.item->text().toStdString();
    EXPECT_EQ(startup_globals().Model_Loaded, 1);
    EXPECT_EQ(model_io_state().Model_Saved, 0) << it.item->text().toStdString();
    EXPECT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << it.item->text().toStdString();
  }
  EXPECT_EQ(folder_files(), files_before);
  EXPECT_FALSE(fs::exists(home->models() + "NewModel.hdr"));
  EXPECT_FALSE(fs::exists(work + "NewModel.hdr"));

  // File > Save As under a new name: the status line says where it went.
  expected.push_back({"GetModel", [&](QDialog& d) {
                        auto& m = dynamic_cast<GetModel&>(d);
                        set_combo_text(m.DAT_FILENAME, work + "District 2.hdr");
                        m.CMD_Click(0);
                      }});
  click(main_window()->mnuFile, main_window()->mnuF[24]);
  ASSERT_TRUE(expected.empty());
  messages_are({}, "save as");
  EXPECT_TRUE(fs::exists(work + "District 2.pdt"));
  EXPECT_EQ(main_window()->statusBar()->currentMessage().toStdString(), work + "District 2 Saved");

  // The pipe table left at its last rows; another model (without a file
  // of table positions of its own) opens its table at the top.
  click(main_window()->mnuReport, main_window()->mnuR[2]);
  nv::tables::ViewPipe* table = nv::tables::open_view_pipe();
  ASSERT_NE(table, nullptr);
  QScrollBar* bar = table->VSCRL(0);
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  table->CMD_CLOSE_Click();
  QApplication::processEvents();
  open("Sample");
  messages_are({}, "open another");
  click(main_window()->mnuReport, main_window()->mnuR[2]);
  table = nv::tables::open_view_pipe();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->VSCRL(0)->value(), table->VSCRL(0)->minimum());
  table->CMD_CLOSE_Click();
  QApplication::processEvents();
  messages_are({}, "tables");
}

}  // namespace
}  // namespace nv::shell
