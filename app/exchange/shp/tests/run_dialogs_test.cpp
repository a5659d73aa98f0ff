// The Import and Export dialogs: each operation's captions, list and idle
// line, the "File Type: " line once per new pick, the chooser's start,
// pattern and caption, the dispatcher reached with the dialog's own
// operation, Close as the stop of a run, and the log's line width.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "editor/tests/editor_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/SetExport.h"
#include "exchange/shp/SetImport.h"
#include "model/tests/model_test_support.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;
using nv::model::test::write_file;

// Widget text goes through UTF-8 to ANSI bytes, so that captions compare as plain std::string with
// the literals and paths used here.
std::string text(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// The dialogs run for real here, while what they call is replaced: the chooser is answered by a
// driver, and the save and the file readers and writers only record that they were called. A
// replacement set in a test body captures that body's locals by reference, so it must not outlive
// the test.
class RunDialogs : public ::testing::Test {
 protected:
  TempFolder tmp;
  // Shared by the save hook and the replaced readers and writers. Comparing the whole list
  // therefore also proves that no save came in between.
  std::vector<std::string> calls;
  // What the chooser was opened with: title, folder, pattern.
  std::string chooser_title, chooser_folder, chooser_pattern, answer;

  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::shell::reset_menu_state();
    nv::shell::reset_model_io_state();
    reset_exchange_log();
    reset_exchange_state();
    reset_exchange_seams();
    std::filesystem::create_directories(tmp / "models");
    std::filesystem::create_directories(tmp / "settings");
    // The two folders end in a slash, as the chooser's folder is compared with it in place; the
    // model is a path without an extension.
    g().Model_Folder = tmp / "models/";
    g().Settings_Folder = tmp / "settings/";
    g().Current_Model = tmp / "models/Main";
    nv::shell::model_file_calls().Save_Model = [this](const std::string&, int16_t) {
      calls.push_back("save");
    };
    nv::shell::modal_driver() = [this](QDialog& d) {
      // The cast is to a reference, so a modal dialog that is not the chooser throws here and
      // fails the test instead of waiting for a person.
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      chooser_title = text(c.windowTitle());
      chooser_folder = c.DIR_LST->path();
      chooser_pattern = c.FILE_LST->pattern();
      // The title, folder and pattern are taken before this, so a cancelled chooser leaves them to
      // check as well. An empty answer means cancel.
      if (answer.empty()) return c.Press_Cancel();
      nv::shell::set_combo_text(c.DAT_FILENAME, answer);
      c.Press_Continue();
    };
  }
  // The driver and the save hook hold this fixture, and the seams may hold locals of a test body
  // that has already ended. All are dropped before another test can reach them.
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    reset_exchange_seams();
    reset_exchange_log();
    nv::shell::reset_model_file_calls();
    nv::platform::reset_hooks();
  }
  static nv::shell::SettingsGlobals& g() { return nv::shell::settings_globals(); }
  // Reading empties the record, so a later call returns only what was told since.
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  // Gives -1 for a caption that is not in the list. Qt takes row -1 as no current row, so a
  // misspelt caption shows up as a missing pick, not as a wrong one.
  static int row_of(QListWidget* l, const std::string& caption) {
    for (int i = 0; i < l->count(); ++i)
      if (text(l->item(i)->text()) == caption) return i;
    return -1;
  }
};

TEST_F(RunDialogs, EachOperationsCaptionsListAndIdleLine) {
  struct Case {
    int16_t mode;
    const char *run, *frame, *caption, *idle;
    int entries;
    const char *first, *last;
    bool defaults;
  };
  const Case cases[] = {
      {0, "&Import", "Import Log...", "Import...", "Import Idle...", 11,
       "CSV (Comma Separated Values) File - Customer", "Synergi MDB File", true},
      {1, "&Merge", "Merge Log...", "Merge...", "Merge Idle...", 12,
       "CSV (Comma Separated Values) File - Customer", "SHP (ESRI Shapefile) File - Valve", true},
      {2, "&Purge", "Purge Log...", "Purge...", "Purge Idle...", 2, "SHP (ESRI Shapefile) File - Customer",
       "SHP (ESRI Shapefile) File - Pipe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Written anew for each operation, because constructing the dialog is what removes them: the
    // checks below find both gone with no button pressed.
    write_file(tmp / "settings/ixsource.ini", "x");
    write_file(tmp / "settings/ixtarget.ini", "x");
    // Set before the dialog is constructed, since its captions and list are checked without any
    // further call.
    nv::shell::menu_state().Import_Mode = c.mode;
    SetImport d;
    EXPECT_EQ(text(d.CMD_IMPORT->text()), c.run);
    EXPECT_EQ(text(d.FRM_LOG->title()), c.frame);
    EXPECT_EQ(text(d.windowTitle()), c.caption);
    EXPECT_EQ(d.status_lines(), std::vector<std::string>{c.idle});
    ASSERT_EQ(d.LST->count(), c.entries);
    EXPECT_EQ(text(d.LST->item(0)->text()), c.first);
    EXPECT_EQ(text(d.LST->item(c.entries - 1)->text()), c.last);
    // Nothing is picked at the start, unlike the export dialog, which opens on row 0.
    EXPECT_EQ(d.LST->selectedItems().size(), 0);
    EXPECT_EQ(d.CMD_DEFAULT->isEnabled(), c.defaults);
    EXPECT_FALSE(std::filesystem::exists(tmp / "settings/ixsource.ini"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "settings/ixtarget.ini"));
  }
  // The types behind the entries, as the dispatcher numbers them.
  EXPECT_EQ(import_formats(1)[10].type, 34);
  // The index counts from 0 within the list of the given operation, so [5] is the sixth import
  // entry.
  EXPECT_EQ(import_formats(0)[5].type, 20);
  EXPECT_EQ(import_pattern(34), "*.shp");
  EXPECT_EQ(import_pattern(20), "*.hdr");
  EXPECT_EQ(import_pattern(2), "");
}

TEST_F(RunDialogs, FileTypeLineOncePerNewPick) {
  nv::shell::menu_state().Import_Mode = 1;
  SetImport d;
  d.show();
  const int pipe = row_of(d.LST, "SHP (ESRI Shapefile) File - Pipe");
  const int node = row_of(d.LST, "SHP (ESRI Shapefile) File - Node");
  // Four picks, each followed by an extra click, give three lines. The second pipe pick repeats
  // the last one and adds nothing; the pipe after the node counts as new again, so the comparison
  // is with the last pick and not with all earlier ones.
  for (int r : {pipe, pipe, node, pipe}) {
    d.LST->setCurrentRow(r);
    d.LST_Click();  // a second click on the same entry
  }
  EXPECT_EQ(d.status_lines(),
            (std::vector<std::string>{"Merge Idle...", "File Type: SHP (ESRI Shapefile) File - Pipe",
                                      "File Type: SHP (ESRI Shapefile) File - Node",
                                      "File Type: SHP (ESRI Shapefile) File - Pipe"}));
  EXPECT_EQ(d.status->currentRow(), 3);  // the new line is the selected one
}

TEST_F(RunDialogs, ImportChoosesTheSourceAndRunsTheDialogsOperation) {
  nv::shell::menu_state().Import_Mode = 1;
  SetImport d;
  d.show();
  // With no entry picked the run ends at the message. The title stays empty because the chooser's
  // driver never ran.
  d.CMD_IMPORT_Click();
  EXPECT_EQ(messages(), std::vector<std::string>{"No File Type Selected..."});
  EXPECT_TRUE(chooser_title.empty());

  const std::string source = tmp / "models/mains.shp";
  write_file(source, "x");
  // Both start at the opposite of what is expected, so a reader that is never called fails the
  // checks too.
  bool close_enabled = false, import_enabled = true;
  // The options dialog has its own tests; here it goes on at once.
  exchange_seams().SetSHPImport = [](const std::string&) {};
  // Runs inside CMd_IMPORT_Click, so the buttons are seen as they stand in the middle of a run.
  exchange_seams().Import_SHP_Pipe = [&](std::string& path, int16_t mode, int16_t table) {
    calls.push_back(path + "|" + std::to_string(mode) + "|" + std::to_string(table));
    close_enabled = d.CMD_CLOSE->isEnabled();
    import_enabled = d.CMD_IMPORT->isEnabled() || d.CMD_DEFAULT->isEnabled();
    d.CMD_CLOSE_Click();  // a stop while the reader works
    EXPECT_TRUE(d.isVisible());
  };
  d.LST->setCurrentRow(row_of(d.LST, "SHP (ESRI Shapefile) File - Pipe"));
  // A cancelled chooser ends the run quietly.
  d.CMD_IMPORT_Click();
  EXPECT_EQ(chooser_title, "Name Of SHP (ESRI Shapefile) File - Pipe Source File...");
  EXPECT_EQ(chooser_folder, tmp / "models/");
  EXPECT_EQ(chooser_pattern, "*.shp");
  EXPECT_TRUE(calls.empty());

  answer = source;
  // An earlier run's mode left behind does not change the operation.
  nv::shell::menu_state().Import_Mode = 0;
  // One answer is used by each click: No ends the first before the reader, Yes lets the second
  // through, hence a single entry in calls.
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  d.CMD_IMPORT_Click();  // merge declined
  d.CMD_IMPORT_Click();  // asked again, and run
  // The 1 is the merge the dialog was opened for, though the menu's mode is 0 by now.
  EXPECT_EQ(calls, std::vector<std::string>{source + "|1|0"});
  EXPECT_EQ(exchange_state().Import_Source_Path, source);
  EXPECT_TRUE(close_enabled);
  EXPECT_FALSE(import_enabled);
  EXPECT_TRUE(d.CMD_IMPORT->isEnabled());
  // The replaced reader returned normally; the run still ends as failed after Close was pressed
  // during it.
  EXPECT_EQ(d.status_lines().back(), "Error - Merge Failed!!!");
  // Close, idle, closes.
  d.CMD_CLOSE_Click();
  EXPECT_FALSE(d.isVisible());
}

TEST_F(RunDialogs, ExportProposesTheModelsTargetAndEndsOnClose) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}});
  SetExport d;
  EXPECT_EQ(text(d.windowTitle()), "Export...");
  EXPECT_EQ(d.LST->count(), 17);
  EXPECT_EQ(d.LST->currentRow(), 0);
  EXPECT_EQ(d.status_lines(), std::vector<std::string>{"Export Idle..."});
  d.show();
  d.LST->setCurrentRow(row_of(d.LST, "SHP (ESRI Shapefile) File - Node"));
  // Replaces the projection dialog. With 1 left as its result, the export goes on to the writer.
  exchange_seams().SetProjection = [] { g().Dialog_Result = 1; };
  bool close_enabled = false, export_enabled = true;
  exchange_seams().Export_SHP_Node = [&](std::string& target, const std::string&, const std::string&, int16_t,
                                         int16_t, const std::string&) {
    calls.push_back(target);
    close_enabled = d.CMD_CLOSE->isEnabled();
    export_enabled = d.CMD_EXPORT->isEnabled();
    // The count is set while the writer is still at work, and events are let through so that the
    // dialog can show it before the run ends.
    exchange_log().Record_Status = "7";
    QApplication::processEvents();
  };
  answer = tmp / "models/Main_n.shp";
  d.CMD_EXPORT_Click();
  EXPECT_EQ(chooser_title, "Name Of SHP (ESRI Shapefile) File - Node To Recieve The Exported Data...");
  EXPECT_EQ(chooser_pattern, "*.shp");
  EXPECT_EQ(calls, std::vector<std::string>{answer});
  EXPECT_TRUE(close_enabled);
  EXPECT_FALSE(export_enabled);
  EXPECT_EQ(text(d.WORKING->text()), "7");
  EXPECT_EQ(d.status_lines(),
            (std::vector<std::string>{"Export Idle...", "File Type: SHP (ESRI Shapefile) File - Node",
                                      "Processing Source File ...", "Export Complete"}));
  EXPECT_EQ(d.focusWidget(), d.CMD_CLOSE);
  // Pictures of both dialogs for a person to look at, on request.
  if (const char* dir = std::getenv("NV_LOOK_DIR")) {
    d.grab().save(QString::fromStdString(std::string(dir) + "/SetExport.png"));
    d.raise();
    // The screen is captured by another process, which sees only what has been painted, so pending
    // events are handled first.
    QApplication::processEvents();
    std::system(("import -window root " + std::string(dir) + "/screen_export.png").c_str());
    nv::shell::menu_state().Import_Mode = 0;
    SetImport i;
    i.show();
    i.LST->setCurrentRow(8);
    QApplication::processEvents();
    i.grab().save(QString::fromStdString(std::string(dir) + "/SetImport.png"));
    std::system(("import -window root " + std::string(dir) + "/screen_import.png").c_str());
  }
}

TEST_F(RunDialogs, LogLinesFitTheList) {
  SetExport d;
  // Not shown yet: lines already fit the list's least width, not a sliver.
  EXPECT_GE(exchange_log().Line_Width, 80u);
  d.show();
  // The list has its real width only after the layout has run, so events are handled before the
  // viewport is measured.
  QApplication::processEvents();
  // The margin is 300 twips: at 15 twips to the pixel, 20 pixels. The cast then drops the
  // fraction, so 615 pixels of room at 7 a character give 87, not 88, and a line never counts on a
  // partial character.
  const double room = d.status->viewport()->width() - 300.0 / nv::shell::twips_per_pixel_x();
  const auto expected = static_cast<std::size_t>(room / d.status->fontMetrics().averageCharWidth());
  EXPECT_EQ(exchange_log().Line_Width, expected);
  const std::string long_path(300, 'a');
  Export_Log_Line("", long_path, ".shp Created", 0);
  EXPECT_LE(d.status_lines().back().size(), expected);
  // Two blanks of indent, then the dots: an overlong path is cut at its start.
  EXPECT_EQ(d.status_lines().back().substr(0, 5), "  ...");
  // Close alone gives the width back; the dialog object still exists at the check below.
  d.CMD_CLOSE_Click();
  EXPECT_EQ(exchange_log().Line_Width, 110u);  // no dialog measures it now
}

}  // namespace
}  // namespace nv::exchange::test
