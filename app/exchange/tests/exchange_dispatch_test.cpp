// The import and export dispatchers: which dialog, reader or writer a type
// reaches and with what, the questions, the closing lines and messages, the
// projection file beside shapefiles, and the overwrite question of writers.
#include "exchange/exchange_dispatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMainWindow>
#include <QStatusBar>
#include <filesystem>

#include "base/file_locks.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/past_range_cases.h"
#include "editwin/editor_seams.h"
#include "exchange/SetProjection.h"
#include "exchange/exchange_messages.h"
#include "exchange/exchange_seams.h"
#include "exchange/options/SetDXFImport.h"
#include "model/tests/model_test_support.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;
using nv::model::test::write_file;

class Dispatch : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  std::vector<std::string> saved;
  int zooms = 0;
  bool editor = true;
  int16_t dialog_answer = 0;   // what every option dialog leaves
  int16_t reader_answer = 0;   // what every reader and writer leaves
  int32_t reader_changes = 1;  // the records every reader changes
  TempFolder tmp;

  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::shell::reset_window_seams();
    nv::shell::reset_model_io_state();
    nv::shell::reset_menu_state();
    nv::editor::reset_editor_seams();
    reset_exchange_log();
    reset_exchange_state();
    reset_exchange_seams();
    nv::platform::reset_hooks();
    nv::platform::reset_desktop_hooks();
    g().Current_Model = tmp / "model";
    // Something of every kind to export.
    nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 1);
    nv::shell::window_seams().Editor_Open = [this] { return editor; };
    nv::editor::editor_seams().CMD_Zoom_All = [this] { ++zooms; };
    nv::shell::model_file_calls().Save_Model = [this](const std::string& name, int16_t backup) {
      saved.push_back(name + "|" + std::to_string(backup));
      nv::shell::Drop_Model_Changes();
    };
    record_seams();
  }
  void TearDown() override {
    reset_exchange_seams();
    nv::shell::reset_model_file_calls();
    nv::shell::reset_model_io_state();
    nv::shell::reset_window_seams();
    nv::editor::reset_editor_seams();
    nv::platform::reset_hooks();
    nv::model::file_lock_state().read_only_probe = nullptr;
  }
  static nv::shell::SettingsGlobals& g() { return nv::shell::settings_globals(); }
  static const std::vector<std::string>& ilog() { return exchange_log().Import_Log; }
  static const std::vector<std::string>& elog() { return exchange_log().Export_Log; }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }

  // An export of the type into out.dat that must reach no writer.
  void export_reaching_no_writer(int16_t type, int16_t log) {
    calls.clear();
    reset_exchange_log();
    std::string projection = "-1";
    Export_Dispatch(type, tmp / "out.dat", log, 0, projection);
    EXPECT_EQ(calls, std::vector<std::string>{});
  }

  void record_seams() {
    ExchangeSeams& s = exchange_seams();
    auto dlg = [this](const char* name) {
      return [this, name](const std::string& caption) {
        calls.push_back(std::string(name) + "(" + caption + ")");
        g().Dialog_Result = dialog_answer;
      };
    };
    s.SetDXFImport = dlg("SetDXFImport");
    s.SetCustImport = dlg("SetCustImport");
    s.SetSHPImport = dlg("SetSHPImport");
    s.SetKMLImport = dlg("SetKMLImport");
    s.SetNodeImport = dlg("SetNodeImport");
    s.SetSHPPurge = [this](const std::string& caption, bool by_id) {
      calls.push_back("SetSHPPurge(" + caption + (by_id ? ",id" : "") + ")");
      g().Dialog_Result = dialog_answer;
    };
    s.Ask_Fuzzy_Tolerance = [this] {
      calls.push_back("Ask_Fuzzy_Tolerance");
      return dialog_answer == 0 ? 2.5f : -1.0f;
    };
    auto rd = [this](const char* name) {
      return [this, name](std::string& path, auto... args) {
        std::string a = std::string(name) + "(" + path.substr(path.find_last_of('/') + 1);
        ((a += "," + std::to_string(args)), ...);
        calls.push_back(a + ")");
        if (g().Dialog_Result == 0) g().Dialog_Result = reader_answer;
        // A reader that changes records has the journal mark the model.
        if (reader_changes != 0) nv::shell::model_io_state().Model_Saved = 0;
      };
    };
    s.Import_Stoner_PD = rd("Stoner");
    s.Import_Synergi_MDB = rd("Mdb");
    s.Import_DXF = rd("DXF");
    s.Import_KML = rd("KML");
    s.Import_CSV_Cust = rd("CsvCust");
    s.Import_SHP_Cust = rd("ShpCust");
    s.Import_SHP_Node = rd("ShpNode");
    s.Import_SHP_Pipe = rd("ShpPipe");
    s.Import_SHP_Valve = rd("ShpValve");
    s.Import_SHP_Service = rd("ShpService");
    s.Import_SHP_Service_Multi = rd("ShpMulti");
    s.Import_CSV_Node = rd("CsvNode");
    s.Import_CSV_Pipe = rd("CsvPipe");
    s.Import_SHP_Junction = [this](std::string& path, int16_t mode, float tol) {
      calls.push_back("Junction(" + path.substr(path.find_last_of('/') + 1) + "," + std::to_string(mode) +
                      "," + std::to_string(tol).substr(0, 3) + ")");
      if (reader_changes != 0) nv::shell::model_io_state().Model_Saved = 0;
    };
    s.Import_Model_70 = rd("Model70");
    s.Import_Model_80 = rd("Model80");
    s.SetDXFExport = [this] {
      calls.push_back("SetDXFExport");
      g().Dialog_Result = dialog_answer;
    };
    s.SetKMLExport = [this] {
      calls.push_back("SetKMLExport");
      g().Dialog_Result = dialog_answer;
    };
    auto wr = [this](const char* name) {
      return [this, name](std::string& target, auto... args) {
        std::string a = std::string(name) + "(" + target.substr(target.find_last_of('/') + 1);
        ((a += "," + std::to_string(args)), ...);
        calls.push_back(a + ")");
        g().Dialog_Result = reader_answer;
      };
    };
    s.Write_Dxf_File = wr("Dxf");
    s.Export_KML = wr("Kml");
    s.Export_Stoner_PD = wr("StonerOut");
    s.Export_DBF_Cust = wr("DbfCust");
    s.Export_DBF_Node = wr("DbfNode");
    s.Export_DBF_Pipe = wr("DbfPipe");
    auto csv = [this](const char* name) {
      return [this, name](std::string& target, int16_t scope, int16_t&) {
        calls.push_back(std::string(name) + "(" + target.substr(target.find_last_of('/') + 1) + "," +
                        std::to_string(scope) + ")");
        g().Dialog_Result = reader_answer;
      };
    };
    s.Export_CSV_Cust = csv("CsvCust");
    s.Export_CSV_Pipe = csv("CsvPipe");
    s.Export_CSV_Node = csv("CsvNode");
    auto db = [this](const char* name) {
      return [this, name](std::string& target, const std::string& folder, const std::string& base, int16_t a,
                          int16_t b, int16_t c) {
        calls.push_back(std::string(name) + "(" + target.substr(target.find_last_of('/') + 1) + "," +
                        (folder.empty() ? "" : "dir") + "," + base + "," + std::to_string(a) +
                        std::to_string(b) + std::to_string(c) + ")");
        g().Dialog_Result = reader_answer;
      };
    };
    s.Export_Cust_DB = db("CustDB");
    s.Export_Node_DB = db("NodeDB");
    s.Export_Pipe_DB = db("PipeDB");
    s.Export_SHP_Cust = [this](const std::string& model, std::string& target, const std::string&,
                               const std::string&, int16_t flag, const std::string& prj) {
      calls.push_back("ShpCust(" + std::string(model == g().Current_Model ? "model," : "?,") +
                      target.substr(target.find_last_of('/') + 1) + "," + std::to_string(flag) + "," +
                      prj.substr(prj.find_last_of('/') + 1) + ")");
      write_file(target + ".shp", "shp");
      g().Dialog_Result = reader_answer;
    };
    s.Export_SHP_Node = [this](std::string& target, const std::string&, const std::string&, int16_t flag,
                               int16_t scope, const std::string& prj) {
      calls.push_back("ShpNode(" + target.substr(target.find_last_of('/') + 1) + "," + std::to_string(flag) +
                      "," + std::to_string(scope) + "," + prj.substr(prj.find_last_of('/') + 1) + ")");
      g().Dialog_Result = reader_answer;
    };
    s.Export_SHP_Pipe = [this](std::string& target, const std::string&, const std::string&, int16_t scope,
                               int16_t flag, const std::string& prj) {
      calls.push_back("ShpPipe(" + target.substr(target.find_last_of('/') + 1) + "," + std::to_string(scope) +
                      "," + std::to_string(flag) + "," + prj.substr(prj.find_last_of('/') + 1) + ")");
      g().Dialog_Result = reader_answer;
    };
  }
};

struct ImportCase {
  int16_t type, mode;
  std::vector<std::string> calls;  // dialog then reader
  int16_t import_type;             // the module variable after the run
};

TEST_F(Dispatch, EachImportTypeShowsItsDialogAndRunsItsReader) {
  write_file(tmp / "src.shp", "x");
  write_file(tmp / "src.dbf", "table");
  const std::vector<ImportCase> cases = {
      {1, 0, {"Stoner(src.shp)"}, 0},
      {3, 1, {"Mdb(src.shp,1)"}, 0},
      {7, 0, {"SetDXFImport(Import Specifications...)", "DXF(src.shp,0)"}, 0},
      {7, 2, {"SetDXFImport(Purge Specifications...)", "DXF(src.shp,2)"}, 0},
      {8, 0, {"SetCustImport(Customer Import Specifications...)", "ShpCust(src.shp,0,1,0)"}, 8},
      {8, 2, {"SetSHPPurge(Customer Purge Specifications...)", "ShpCust(src.shp,2,1,0)"}, 8},
      {9, 1, {"SetSHPImport(Pipe Merge Specifications...)", "ShpPipe(src.shp,1,1)"}, 9},
      {9, 2, {"SetSHPPurge(Pipe Purge Specifications...,id)", "ShpPipe(src.shp,2,1)"}, 9},
      {11, 1, {"SetSHPImport(Valve Merge Specifications...)", "ShpValve(src.shp,1,1)"}, 11},
      {12, 1, {"SetKMLImport(Merge Specifications...)", "KML(src.shp,1)"}, 0},
      {12, 2, {"KML(src.shp,2)"}, 0},
      {13, 1, {"SetNodeImport(Node Merge Specifications...)", "ShpNode(src.shp,1,1,0)"}, 13},
      {14, 2, {"CsvNode(src.shp,2,1)"}, 14},
      {15, 0, {"SetCustImport(Customer Import Specifications...)", "CsvCust(src.shp,0)"}, 15},
      {16, 2, {"SetSHPPurge(Pipe Purge Specifications...,id)", "CsvPipe(src.shp,2,1)"}, 16},
      {17, 1, {"Ask_Fuzzy_Tolerance", "Junction(src.shp,1,2.5)"}, 0},
      {21, 0, {"Model70(src.shp,1)"}, 0},
      {22, 0, {"Model80(src.shp,1)"}, 0},
      {33, 1, {"SetSHPImport(Service Merge Specifications...)", "ShpService(src.shp,1,0)"}, 33},
      {34, 2, {"SetSHPPurge(Service Purge Specifications...,id)", "ShpMulti(src.shp,2,0)"}, 34},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
    calls.clear();
    saved.clear();
    zooms = 0;
    reset_exchange_log();
    reset_exchange_state();
    nv::shell::Drop_Model_Changes();
    nv::platform::script_answers({NV_ID_YES});
    Import_Dispatch(c.type, tmp / "src.shp", c.mode, 1);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(exchange_state().Import_Type, c.import_type);
    EXPECT_EQ(nv::shell::menu_state().Import_Mode, c.type == 7 && c.mode != 0 ? 1 : c.mode);
    EXPECT_EQ(zooms, 1);
    const std::string word = import_mode_word(c.mode);
    ASSERT_EQ(ilog().size(), 2u);
    EXPECT_EQ(ilog()[0], "Processing " + (tmp / "src.shp"));
    EXPECT_EQ(ilog()[1], word + " Complete");
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
    // Import saves the new model; merges and purges mark the solution stale.
    EXPECT_EQ(saved.size(), c.mode == 0 ? 1u : 0u);
    const auto shown = messages();
    if (c.mode == 0)
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown,
                std::vector<std::string>{c.mode == 1 ? "Really Merge New Data With The Current Model..."
                                                     : "Really Purge Data From The Current Model..."});
  }
  // Without a .dbf beside the source the attribute-table flag is 0.
  std::filesystem::remove(tmp / "src.dbf");
  calls.clear();
  Import_Dispatch(9, tmp / "src.shp", 0, 1);
  EXPECT_EQ(calls.back(), "ShpPipe(src.shp,0,0)");
}

TEST_F(Dispatch, ImportRunsThatStopBeforeOrAtTheReader) {
  write_file(tmp / "src.kml", "x");
  // A merge answered No: only the closing line, nothing else changes.
  nv::shell::Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_NO});
  Import_Dispatch(12, tmp / "src.kml", 1, 1);
  EXPECT_EQ(ilog(), std::vector<std::string>{"Merge Canceled"});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_EQ(g().Dialog_Result, -2);

  // A cancelled option dialog: one line, no reader, no closing line.
  reset_exchange_log();
  dialog_answer = -1;
  Import_Dispatch(12, tmp / "src.kml", 0, 1);
  EXPECT_EQ(ilog(), std::vector<std::string>{"Import Operation Canceled"});
  EXPECT_EQ(calls, std::vector<std::string>{"SetKMLImport(Import Specifications...)"});
  // So does a cancelled tolerance.
  reset_exchange_log();
  calls.clear();
  nv::platform::script_answers({NV_ID_YES});
  Import_Dispatch(17, tmp / "src.kml", 1, 1);
  EXPECT_EQ(ilog(), std::vector<std::string>{"Merge Operation Canceled"});
  dialog_answer = 0;

  // A source the option dialog cannot read: the run failed, nobody cancelled it.
  reset_exchange_log();
  write_file(tmp / "bad.dxf", "not a drawing");
  exchange_seams().SetDXFImport = [](const std::string& caption) { Show_SetDXFImport(caption); };
  Import_Dispatch(7, tmp / "bad.dxf", 0, 1);
  EXPECT_EQ(ilog(), std::vector<std::string>{"Error - Import Failed!!!"});

  // A type without a dialog does not read the result an earlier window left.
  reset_exchange_log();
  calls.clear();
  g().Dialog_Result = -1;
  Import_Dispatch(1, tmp / "src.kml", 0, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"Stoner(src.kml)"});
  EXPECT_EQ(ilog().back(), "Import Complete");

  // The source missing: no reader, neither saved nor zoomed.
  for (int16_t type : {int16_t(1), int16_t(9)}) {
    reset_exchange_log();
    calls.clear();
    saved.clear();
    zooms = 0;
    Import_Dispatch(type, tmp / "none.kml", 0, 1);
    EXPECT_EQ(ilog().front(), "Error - " + (tmp / "none.kml") + " - Not Found!");
    EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(zooms, 0);
    EXPECT_EQ(calls.size(), type == 9 ? 1u : 0u);  // the dialog still showed
  }
  // A model conversion (log 0) does not test the file: the reader meets it.
  calls.clear();
  Import_Dispatch(21, tmp / "none.hdr", 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"Model70(none.hdr,0)"});

  // Types with no reader fail as a reader would; 10 still shows its dialog.
  for (int16_t type : {int16_t(10), int16_t(99)}) {
    reset_exchange_log();
    calls.clear();
    saved.clear();
    zooms = 0;
    nv::platform::script_answers({NV_ID_YES});
    Import_Dispatch(type, tmp / "src.kml", 1, 1);
    EXPECT_EQ(ilog(), (std::vector<std::string>{"Processing " + (tmp / "src.kml"),
                                                "Error - Unsupported Format - Nothing To Do",
                                                "Error - Merge Failed!!!"}));
    EXPECT_EQ(calls.size(), type == 10 ? 1u : 0u);
    EXPECT_EQ(zooms, 1);
  }

  // A failing reader: zoomed, but the failed import is not saved over the model.
  reset_exchange_log();
  saved.clear();
  reader_answer = -1;
  Import_Dispatch(1, tmp / "src.kml", 0, 1);
  EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // A reader that throws is trapped: the message, then the failure line.
  reader_answer = 0;
  exchange_seams().Import_Stoner_PD = [](std::string&) { throw std::runtime_error("bad"); };
  reset_exchange_log();
  messages();
  nv::shell::model_io_state().Model_Saved = 0;  // edits made before the import
  Import_Dispatch(1, tmp / "src.kml", 0, 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"An Error Has Occured During The Import Operation ..."});
  EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0) << "the earlier edits stay marked";
  // Without the editor a merge does not zoom; the records it changed mark
  // the model, as any change does.
  editor = false;
  zooms = 0;
  nv::shell::Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES});
  Import_Dispatch(12, tmp / "src.kml", 1, 0);
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

// An import or merge whose reader made and changed nothing ends as a
// failure, said so, and is not saved; a purge of nothing completes.
TEST_F(Dispatch, ARunThatMakesNothingEndsAsAFailure) {
  write_file(tmp / "src.kml", "x");
  reader_changes = 0;
  const struct {
    int16_t type, mode;
    std::vector<std::string> tail;
  } cases[] = {{1, 0, {"Error - Nothing Was Imported", "Error - Import Failed!!!"}},
               {16, 0, {"Error - Nothing Was Imported", "Error - Import Failed!!!"}},
               {12, 1, {"Error - Nothing Was Merged", "Error - Merge Failed!!!"}},
               {12, 2, {"Purge Complete"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
    reset_exchange_log();
    saved.clear();
    // A new model, nothing in it to save.
    nv::shell::Drop_Model_Changes();
    nv::platform::script_answers({NV_ID_YES});
    Import_Dispatch(c.type, tmp / "src.kml", c.mode, 1);
    ASSERT_GE(ilog().size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(ilog().end() - std::ptrdiff_t(c.tail.size()), ilog().end()), c.tail);
    EXPECT_EQ(g().Dialog_Result, c.tail.size() == 1 ? 0 : -1);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1) << "closing would ask to save what nothing changed";
  }
}

TEST_F(Dispatch, ConfirmTargetOverwrite) {
  const std::string target = tmp / "out.hdr";
  EXPECT_EQ(Confirm_Target_Overwrite(target, 0), -1);  // absent: no question
  EXPECT_TRUE(messages().empty());
  write_file(target, "old");
  EXPECT_EQ(Confirm_Target_Overwrite(target, 1), -1);  // skipped
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Confirm_Target_Overwrite(target, 0), -1);
  const auto& asked = nv::platform::recorded_messages().back();
  EXPECT_EQ(asked.text, nv::platform::ascii_upper(target) + " Already Exists - Overwrite It?");
  EXPECT_EQ(asked.title, "Norvanta Warning...");
  EXPECT_EQ(asked.flags, NV_MB_YESNO | NV_MB_EXCLAMATION | NV_MB_DEFBUTTON2);
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(Confirm_Target_Overwrite(target, 0), 0);
  EXPECT_EQ(elog().back(), "   Export Canceled");
  ::chmod(target.c_str(), 0444);
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  messages();
  EXPECT_EQ(Confirm_Target_Overwrite(target, 0), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{nv::platform::ascii_upper(target) +
                                                 " Already Exists And Is Read Only - The File Cannot Be "
                                                 "Overwritten..."});
}

struct ExportCase {
  int16_t type;
  std::string call;
  std::string created;  // the reminder's extension
};

TEST_F(Dispatch, EachExportTypeRunsItsWriter) {
  g().Preferences[1] = 1;
  const std::vector<ExportCase> cases = {
      {1, "Dxf(out.dxf,2)", ""},
      {3, "CsvCust(out.dxf,2)", ""},
      {4, "CustDB(out,,,161)", ".xls"},
      {5, "CsvPipe(out.dxf,2)", ""},
      {8, "ShpCust(model,out.dxf,1,)", ""},
      {9, "ShpNode(out.dxf,1,2,)", ""},
      {10, "ShpPipe(out.dxf,2,1,)", ""},
      {12, "CsvNode(out.dxf,2)", ""},
      {13, "StonerOut(out.dxf)", ""},
      {14, "Kml(out.dxf,2)", ""},
      {15, "DbfCust(out.dxf)", ""},
      {16, "DbfNode(out.dxf)", ""},
      {17, "DbfPipe(out.dxf)", ""},
      {18, "NodeDB(out,,,116)", ".xls"},
      {19, "PipeDB(out,,,161)", ".xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    calls.clear();
    std::string projection = "-1";
    Export_Dispatch(c.type, tmp / "out.dxf", 0, 2, projection);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.call);
    const std::string target = c.created.empty() ? tmp / "out.dxf" : tmp / "out";
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Export Complete - Created " + target + c.created + "..."});
    EXPECT_EQ(projection, "-1");
  }
  // The workbook: three sheets into one file named by the target, and the offer to open it.
  calls.clear();
  std::string projection;
  nv::platform::script_answers({NV_ID_YES});
  Export_Dispatch(2, tmp / "book.xls", 0, 0, projection);
  EXPECT_EQ(calls, (std::vector<std::string>{"CustDB(book,dir,BOOK,161)", "NodeDB(book,dir,BOOK,116)",
                                             "PipeDB(book,dir,BOOK,161)"}));
  EXPECT_EQ(messages(), std::vector<std::string>{"Export Complete - Created " + (tmp / "book") +
                                                 ".xls. Open The File Now..."});
  EXPECT_EQ(nv::platform::desktop_record().opened, std::vector<std::string>{tmp / "book.xls"});
  // From the Export dialog it only logs; reminders off say nothing.
  reset_exchange_log();
  Export_Dispatch(2, tmp / "book.xls", 1, 0, projection);
  EXPECT_EQ(elog(), (std::vector<std::string>{"Processing Source File ...", "Export Complete"}));
  EXPECT_TRUE(messages().empty());
  g().Preferences[1] = 0;
  Export_Dispatch(3, tmp / "out.csv", 0, 0, projection);
  EXPECT_TRUE(messages().empty());
  // A type without a writer.
  reset_exchange_log();
  Export_Dispatch(6, tmp / "out.csv", 1, 0, projection);
  EXPECT_EQ(elog(), (std::vector<std::string>{"Processing Source File ...",
                                              "Error - Unsupported Format - Nothing To Do"}));
  EXPECT_EQ(messages(), std::vector<std::string>{"An Error Has Occured During The Export Operation..."});
}

// An export with none of the items its type writes writes nothing, asks
// nothing, keeps the old target and says so: in a box, or in the log of the
// Export dialog; never "Export Complete", never a failure.
TEST_F(Dispatch, EachExportTypeWithNothingToWriteSaysSo) {
  g().Preferences[1] = 1;
  const std::vector<int16_t> customers = {3, 4, 8, 15};
  const std::vector<int16_t> all = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19};
  write_file(tmp / "out.dat", "earlier");
  auto nothing = [&](int16_t type, int16_t log) {
    SCOPED_TRACE("type " + std::to_string(type) + " log " + std::to_string(log));
    export_reaching_no_writer(type, log);
    EXPECT_EQ(g().Dialog_Result, 0);
    EXPECT_TRUE(exchange_state().Export_Empty);
    EXPECT_EQ(nv::model::test::read_file(tmp / "out.dat"), "earlier");
    if (log != 0) {
      EXPECT_EQ(elog(), std::vector<std::string>{"Nothing To Export..."});
      EXPECT_EQ(messages(), std::vector<std::string>{});
    } else {
      EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Export..."});
    }
  };
  // Nodes and a pipe, no customer.
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 0);
  for (int16_t type : customers) nothing(type, 0);
  calls.clear();
  std::string projection = "-1";
  nv::platform::script_answers({NV_ID_YES});
  Export_Dispatch(12, tmp / "out.dat", 0, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"CsvNode(out.dat,0)"});
  messages();
  // Nothing at all, or only deleted items.
  nv::editor::test::make_model({{0, 0}}, {}, 1);
  DelNode(1);
  DelCust(1);
  for (int16_t type : all) nothing(type, 0);
  for (int16_t type : all) nothing(type, 1);
}

TEST_F(Dispatch, ExportChecksAndCancels) {
  const std::string target = tmp / "out.dxf";
  write_file(target, "old");
  std::string projection = "-1";
  // The editor's command (log 0) asks before it overwrites; No is a failure.
  nv::platform::script_answers({NV_ID_NO});
  Export_Dispatch(1, target, 0, 0, projection);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"The Target File " + target + " Already Exists - Overwrite It...",
                                      "An Error Has Occured During The Export Operation..."}));
  EXPECT_TRUE(calls.empty());
  // The Export dialog's chooser asked already: no question from here.
  Export_Dispatch(1, target, 1, 0, projection);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetDXFExport", "Dxf(out.dxf,0)"}));
  messages();
  // A cancelled option dialog ends quietly, with one log line.
  calls.clear();
  reset_exchange_log();
  dialog_answer = -1;
  Export_Dispatch(14, target, 1, 0, projection);
  EXPECT_EQ(elog(), std::vector<std::string>{"Export Operation Canceled"});
  EXPECT_TRUE(messages().empty());
  dialog_answer = 0;
  // Read-only: two messages and no writer.
  calls.clear();
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  Export_Dispatch(3, target, 1, 0, projection);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "The Target File " + target + " Is Already Open Or Read-Only. Cannot Continue...",
                            "An Error Has Occured During The Export Operation..."}));
  EXPECT_TRUE(calls.empty());
  nv::model::file_lock_state().read_only_probe = nullptr;
  // A writer's cancel.
  reader_answer = -2;
  Export_Dispatch(3, target, 1, 0, projection);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Export Operation Was Canceled By The User..."});
}

TEST_F(Dispatch, ShapefileExportsTakeTheProjectionFile) {
  // The chosen file holds the second generation's text (written by GDAL);
  // beside the shapefile goes ESRI's form, as GDAL writes the same code.
  const std::string fixtures = NV_SOURCE_DIR "/app/background/tests/data/prj_round_trip/";
  const std::string prj = tmp / "chosen.prj";
  std::filesystem::copy_file(fixtures + "2227_2019.wkt", prj);
  const std::string esri = nv::model::test::read_file(fixtures + "2227_esri.prj") + "\r\n";
  write_file(tmp / "model.prj", "GEOGCS[\"own\"]");
  int16_t answer = 0;
  std::string preset;
  int asked = 0;
  exchange_seams().SetProjection = [&] {
    ++asked;
    preset = exchange_state().Export_Projection_File;
    exchange_state().Export_Projection_File = prj;
    g().Dialog_Result = answer;
  };
  // Continue: the model's own .prj is offered, the chosen one copied.
  std::string projection;
  Export_Dispatch(8, tmp / "cust", 1, 0, projection);
  EXPECT_EQ(preset, tmp / "model.prj");
  EXPECT_EQ(calls.back(), "ShpCust(model,cust,1,chosen.prj)");
  EXPECT_EQ(nv::model::test::read_file(tmp / "cust.prj"), esri);
  EXPECT_EQ(projection, prj);
  // Skip: no file; the argument comes back "-1".
  answer = 1;
  projection.clear();
  Export_Dispatch(9, tmp / "node", 1, 0, projection);
  EXPECT_EQ(calls.back(), "ShpNode(node,1,0,)");
  EXPECT_FALSE(std::filesystem::exists(tmp / "node.prj"));
  EXPECT_EQ(projection, "-1");
  EXPECT_EQ(g().Dialog_Result, 0);
  // Cancel: nothing written, no message, the argument stays empty.
  answer = -1;
  projection.clear();
  calls.clear();
  reset_exchange_log();
  messages();
  Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(elog().empty());
  EXPECT_EQ(projection, "");
  // "-1": no dialog, nothing copied.
  asked = 0;
  projection = "-1";
  Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(std::filesystem::exists(tmp / "pipe.prj"));
  EXPECT_EQ(projection, "-1");
  // A named file that is not there is a failure, not a quiet success.
  projection = tmp / "gone.prj";
  messages();
  Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Error Copying " + (tmp / "gone.prj") + " - Check For Valid Path And Filename...",
                            "An Error Has Occured During The Export Operation..."}));
  // A file PROJ reads as no system: said, and no .prj (an older one gone).
  for (const char* text : {"PROJCS[\"x\"]", "+proj=utm +zone=18", "EPSG:2227"}) {
    SCOPED_TRACE(text);
    write_file(tmp / "bad.prj", text);
    write_file(tmp / "pipe.prj", "older");
    projection = tmp / "bad.prj";
    messages();
    Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "The Projection " + (tmp / "bad.prj") +
                                  " Cannot Be Written As An ESRI Projection File - No Projection File Is Written...",
                              "An Error Has Occured During The Export Operation..."}));
    EXPECT_FALSE(std::filesystem::exists(tmp / "pipe.prj"));
  }
  // A geographic system (a model in degrees) is written as one.
  write_file(tmp / "geo.prj",
             "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
             "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433],AUTHORITY[\"EPSG\",\"4326\"]]");
  projection = tmp / "geo.prj";
  Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
  EXPECT_EQ(nv::model::test::read_file(tmp / "pipe.prj").rfind("GEOGCS[\"GCS_WGS_1984\"", 0), 0u);
  // A failed writer stays failed though the copy succeeds.
  reader_answer = -1;
  projection = prj;
  Export_Dispatch(10, tmp / "pipe", 1, 0, projection);
  EXPECT_EQ(g().Dialog_Result, -1);
  EXPECT_TRUE(std::filesystem::exists(tmp / "pipe.prj"));
  EXPECT_TRUE(std::filesystem::exists(prj));  // the source is never removed

  // The SHP set asks once, copies the file three times.
  reader_answer = 0;
  answer = 0;
  asked = 0;
  calls.clear();
  nv::shell::Drop_Model_Changes();
  Export_File_Set(9);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"ShpCust(model,model_c,1,chosen.prj)",
                                      "ShpNode(model_n,1,0,chosen.prj)", "ShpPipe(model_p,0,1,chosen.prj)"}));
  for (const char* s : {"_c", "_n", "_p"})
    EXPECT_TRUE(std::filesystem::exists(tmp / (std::string("model") + s + ".prj")));
  // Skip: three shapefiles, no copies, one question.
  for (const char* s : {"_c", "_n", "_p"}) std::filesystem::remove(tmp / (std::string("model") + s + ".prj"));
  answer = 1;
  asked = 0;
  calls.clear();
  Export_File_Set(9);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(tmp / "model_c.prj"));
  // Cancel: nothing at all.
  answer = -1;
  calls.clear();
  Export_File_Set(9);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, QuickExportSets) {
  g().Preferences[1] = 1;
  nv::shell::model_io_state().Model_Saved = 0;
  // The save question; the exports run whatever the answer.
  nv::platform::script_answers({NV_ID_NO});
  Export_File_Set(12);
  EXPECT_EQ(calls, (std::vector<std::string>{"CsvCust(model_c.csv,0)", "CsvNode(model_n.csv,0)",
                                             "CsvPipe(model_p.csv,0)"}));
  EXPECT_EQ(messages().front(), "Save Model Before Exporting...");
  EXPECT_TRUE(saved.empty());
  // The DBF set: three reminders naming the targets without ".dbf", names
  // of their own beside the shapefile set's tables.
  calls.clear();
  nv::platform::script_answers({NV_ID_YES});
  Export_File_Set(7);
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Save Model Before Exporting...",
                                      "Export Complete - Created " + (tmp / "model_cust") + "...",
                                      "Export Complete - Created " + (tmp / "model_node") + "...",
                                      "Export Complete - Created " + (tmp / "model_pipe") + "..."}));
  // A failing export does not stop the next.
  calls.clear();
  reader_answer = -1;
  Export_File_Set(12);
  EXPECT_EQ(calls.size(), 3u);
  // A model without customers: the node and pipe files are written and the
  // customer file, with nothing to write, is named so, with no error box.
  reader_answer = 0;
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 0);
  QMainWindow main;
  main.statusBar();
  nv::shell::main_window_hooks().Main_Window = [&main] { return static_cast<QWidget*>(&main); };
  calls.clear();
  messages();
  nv::shell::Drop_Model_Changes();
  Export_File_Set(12);
  nv::shell::main_window_hooks().Main_Window = [] { return static_cast<QWidget*>(nullptr); };
  EXPECT_EQ(calls, (std::vector<std::string>{"CsvNode(model_n.csv,0)", "CsvPipe(model_p.csv,0)"}));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Export Complete - Created " + (tmp / "model_n.csv") + "...",
                                      "Export Complete - Created " + (tmp / "model_p.csv") + "..."}));
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(),
            "Quick Export Complete - model_n.csv, model_p.csv Written To " +
                nv::model::Get_Dir_Part(tmp / "model") + " - Nothing To Export For model_c.csv");
  // An empty model: one box says so, no writer runs.
  FreeModel();
  calls.clear();
  Export_File_Set(12);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Export..."});
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 1);
  // The workbook set and an unknown code.
  calls.clear();
  reader_answer = 0;
  nv::platform::script_answers({NV_ID_NO});
  Export_File_Set(6);
  EXPECT_EQ(calls.front(), "CustDB(model,dir,MODEL,161)");
  calls.clear();
  Export_File_Set(5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, KmlExportOfAPlaneModelOffersTheConversion) {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReallocNdt(1);
  ReallocNXY(1);
  const int32_t n = GetNextNdtCnt();
  int converted = 0;
  exchange_seams().SetProjectCoords = [&] {
    ++converted;
    SetNdtVal(n, 321, "", -71.5);
    g().Dialog_Result = 0;
  };
  int undone = 0;
  std::string projection;
  for (double x : {180.0, -180.0, 180.5, -181.0}) {
    SCOPED_TRACE(x);
    SetNdtVal(n, 321, "", x);
    calls.clear();
    converted = 0;
    messages();
    const bool asks = std::abs(x) > 180;
    // Yes converts, and No to the undo offer keeps it.
    if (asks) nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
    Export_Dispatch(14, tmp / "out.kml", 1, 0, projection);
    EXPECT_EQ(converted, asks ? 1 : 0);
    EXPECT_EQ(calls.back(), "Kml(out.kml,0)");
    const auto shown = messages();
    EXPECT_EQ(shown.size(), asks ? 2u : 0u);
    if (asks) {
      EXPECT_EQ(shown[1], "Undo Projected Model Coordinates...");
    }
  }
  (void)undone;
  // Cancel: the cancel message, no writer.
  SetNdtVal(n, 321, "", 2150000);
  SetNdtVal(n, 322, "", 412000);
  calls.clear();
  nv::platform::script_answers({NV_ID_CANCEL});
  Export_Dispatch(14, tmp / "out.kml", 1, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"SetKMLExport"});
  EXPECT_EQ(messages().back(), "The Export Operation Was Canceled By The User...");
  // A cancelled conversion is a cancel: its message, no writer.
  exchange_seams().SetProjectCoords = [&] { g().Dialog_Result = -1; };
  calls.clear();
  nv::platform::script_answers({NV_ID_YES});
  Export_Dispatch(14, tmp / "out.kml", 1, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"SetKMLExport"});
  EXPECT_EQ(messages(), (std::vector<std::string>{nv::exchange::msg::kPlaneCoordinates,
                                                  "The Export Operation Was Canceled By The User..."}));
  // No conversion, or one that left plane coordinates: refused with the
  // reason, no writer, no failure box; the conversion made is offered back.
  const std::string refused =
      "The Model Is In Plane Coordinates. A KML File Holds Longitude & Latitude Only - Nothing Was "
      "Exported...";
  calls.clear();
  nv::platform::script_answers({NV_ID_NO});
  Export_Dispatch(14, tmp / "out.kml", 1, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"SetKMLExport"});
  EXPECT_EQ(messages(), (std::vector<std::string>{nv::exchange::msg::kPlaneCoordinates, refused}));
  EXPECT_EQ(elog().back(), refused);
  EXPECT_EQ(g().Dialog_Result, -1);
  exchange_seams().SetProjectCoords = [&] { g().Dialog_Result = 0; };
  calls.clear();
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  Export_Dispatch(14, tmp / "out.kml", 1, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"SetKMLExport"});
  EXPECT_EQ(messages(), (std::vector<std::string>{nv::exchange::msg::kPlaneCoordinates,
                                                  "Undo Projected Model Coordinates...", refused}));
  FreeModel();
}

TEST_F(Dispatch, ProjectionDialogRemembersItsPath) {
  exchange_state().Export_Projection_File = tmp / "a.prj";
  {
    SetProjection d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Projection Specification...");
    EXPECT_EQ(d.DAT_FILE->text().toStdString(), tmp / "a.prj");
    // Cancel after an edit keeps the edit.
    d.DAT_FILE->setText(QString::fromStdString(tmp / "b.prj   "));
    d.CMD_CANCEL_Click();
  }
  EXPECT_EQ(g().Dialog_Result, -1);
  EXPECT_EQ(exchange_state().Export_Projection_File, tmp / "b.prj");
  {
    SetProjection d;
    d.CMD_SKIP_Click();
  }
  EXPECT_EQ(g().Dialog_Result, 1);
  EXPECT_EQ(exchange_state().Export_Projection_File, tmp / "b.prj");
  {
    SetProjection d;
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(g().Dialog_Result, 0);
  // Headless with nobody to answer, the dialog is a cancel.
  Show_SetProjection();
  EXPECT_EQ(g().Dialog_Result, -1);
}

// A value the store's table refuses, as a model's files may hold it (the
// setters refuse each): every export of records wrote it as another number
// (a length that is no number as an empty cell or 0, a Status of 256 kept
// from the file as its low byte, 0, "Off"). Now each refuses before any
// question or writer, naming the records as the open does, in its log and a
// box; a quick set says it once. The 9.x export names such values itself.
TEST_F(Dispatch, AnExportOfARecordPastItsRangeNamesItAndWritesNothing) {
  const std::vector<int16_t> types = {1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19};
  g().Preferences[1] = 1;
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 1);
    c.set();
    for (int16_t log : {0, 1}) {
      for (int16_t type : types) {
        SCOPED_TRACE("type " + std::to_string(type) + " log " + std::to_string(log));
        export_reaching_no_writer(type, log);
        EXPECT_EQ(g().Dialog_Result, -1);
        const std::vector<std::string> boxes = messages();
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("1 Record Holds A Value Past Its Field's Range - Nothing Was Exported:\n", 0), 0u)
            << boxes[0];
        EXPECT_NE(boxes[0].find(c.named), std::string::npos) << boxes[0];
        if (log != 0) {
          ASSERT_EQ(elog().size(), 2u) << ::testing::PrintToString(elog());
          EXPECT_EQ(elog()[0], "1 Record Holds A Value Past Its Field's Range - Nothing Was Exported:");
          EXPECT_NE(elog()[1].find(c.named), std::string::npos) << elog()[1];
        }
      }
    }
    // A quick set: one box, no writer.
    calls.clear();
    nv::shell::Drop_Model_Changes();
    for (int16_t set : {12, 7, 9, 6}) {
      Export_File_Set(set);
      EXPECT_TRUE(calls.empty()) << set;
      EXPECT_EQ(messages().size(), 1u) << set;
    }
  }
  // The record set again in range: the export runs.
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 1);
  std::string projection = "-1";
  Export_Dispatch(5, tmp / "out.csv", 0, 0, projection);
  EXPECT_EQ(calls, std::vector<std::string>{"CsvPipe(out.csv,0)"});
  EXPECT_EQ(g().Dialog_Result, 0);
  messages();
}

}  // namespace
}  // namespace nv::exchange::test
