// Everything the program holds is within a user's reach: with the shipped
// district sample open, under every design method the settings offer,
// every item of the main window's menus is clicked once and every command
// number of the editor's command table is run once (its waits answered
// with Esc, its dialogs shown and closed unanswered). A window registered
// by name counts as reached only when it was shown; one that nothing
// shows fails the test, and so does an error box. The test prints each
// window with what showed it.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "analysis/SetSolve.h"
#include "analysis/design/ViewUKReport.h"
#include "analysis/design/tests/design_test_support.h"
#include "analysis/tests/analysis_test_support.h"
#include "background/SetProjectCoords.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_helpers.h"
#include "cmdline/typed_commands.h"
#include "display/SetBackground.h"
#include "editing/edit_fields.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/command_table.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/scripted_input.h"
#include "editwin/side_column.h"
#include "editwin/store_counts.h"
#include "exchange/options/SetKMLExport.h"
#include "exchange/shp/SetExport.h"
#include "model/main_settings.h"
#include "model/startup.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/desktop_hooks.h"
#include "shell/About.h"
#include "shell/SetPref.h"
#include "shell/preferences.h"
#include "shell/tests/window_test_support.h"
#include "shell/wiring.h"
#include "tables/ViewBOM.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

std::string build_root() { return fs::path(NV_LIB_DIR).parent_path().string() + "/"; }

// Error boxes that are the program's designed answer to what this machine
// or the sample lacks, not faults: no printer, no digitizing tablet, no
// guides shipped; the sample has no user text or graphics, saved or marked
// views, colour legend, change log, saved trace settings or attribute
// tables, and is in plane coordinates; and the test's own cancels.
bool expected_here(const std::string& text) {
  for (const char* t :
       {"Unable To Connect To Selected Printer", "Could Not Initialize Tablet", "Unable To Locate Document",
        "No User Text Features Were Found", "No User Graphic Data Features Were Found",
        "No User Graphics Features Were Found", "No Marked Views Present",
        "Customer Attribute File Not Attached", "The Model Coordinates Are Not Longitudes And Latitudes",
        "Change Log Not Found", "The Trace Specification File Was Not Found", "The GeoMap Function Requires",
        "External Load Update Canceled", "No Color Legend Text Present", "No Saved Views To",
        "No Bill Of Materials Table Present", "No Bill Of Materials Text Present"})
    if (text.find(t) != std::string::npos) return true;
  return false;
}

// Windows the sample cannot bring up, with where they open and why not.
const std::map<std::string, std::string>& designed_out_of_reach() {
  static const std::map<std::string, std::string> m = {
      {"SetSQL",
       "Utilities > Customer/Node/Pipe Data > Execute SQL Statement, enabled with a linked attribute table"},
      {"SQL_Update", "typed commands SQLUC and SQLUP, with a linked attribute table"},
      {"ViewRun", "Edit > Run File, an entry the main window keeps hidden and disabled"},
      {"SetUpdateLoad", "the external load update of a model without customers"},
      {"SetExtQUpdate",
       "Utilities > Customer Data > Update External Loads, with a dBase, Excel or CSV customer table"},
      {"ViewProfile", "Show Route Profile (command 107) after a trace of a route"},
      {"ViewCustCSV", "View Customer CSV File, with a customer CSV file chosen"},
  };
  return m;
}

// Every question is answered No (or Cancel): a command that asks before it
// deletes or rewrites leaves the sample as it is for the next ones. Only a
// new file named to a chooser and a bill of materials made anew are Yes.
int32_t answer_no(const char* text, const char* title, int32_t flags) {
  const std::string t = text ? text : "";
  nv::platform::recorded_messages().push_back({t, title ? title : "", flags});
  if ((flags & 7) == NV_MB_YESNO &&
      (t == "File Does Not Exist - Create It?" || t.find("Regenerate It Now") != std::string::npos))
    return NV_ID_YES;
  switch (flags & 7) {
    case NV_MB_YESNO:
      return NV_ID_NO;
    case NV_MB_YESNOCANCEL:
    case NV_MB_RETRYCANCEL:
    case NV_MB_OKCANCEL:
      return NV_ID_CANCEL;
    case NV_MB_ABORTRETRYIGNORE:
      return NV_ID_ABORT;
    default:
      return NV_ID_OK;
  }
}

void answer_questions_no() {
  static const NvPlatformHooks h{answer_no, nullptr, nullptr, nullptr, nullptr};
  nv::platform::set_hooks(&h);
}

class Reach : public test::WindowTest {
 protected:
  std::unique_ptr<test::ConfigHome> config_home;
  std::unique_ptr<nv::test::UserHome> home;
  std::string work;
  std::string opener;                                   // what runs now
  std::map<std::string, std::set<std::string>> opened;  // form -> openers
  std::vector<std::string> errors;
  bool open_model_now = false;
  // Answers for the windows a test drives, by form name.
  std::map<std::string, std::function<void(QDialog&)>> answer;

  void SetUp() override {
    WindowTest::SetUp();
    config_home = std::make_unique<test::ConfigHome>(tree.path("config"));
    home = std::make_unique<nv::test::UserHome>(tree.path("home"));
    main_settings_state().program_folder_override = build_root() + "bin/";
    work = tree.folder("work");
    for (const auto& e : fs::directory_iterator(build_root() + "samples"))
      if (e.path().filename().string().rfind("District.", 0) == 0)
        fs::copy_file(e.path(), work + e.path().filename().string());
    settings_globals() = SettingsGlobals{};
    modal_driver() = [this](QDialog& d) {
      const std::string name = d.objectName().toStdString();
      // The modal run shows the dialog, as the user sees it.
      d.show();
      if (auto it = answer.find(name); it != answer.end() && it->second) {
        it->second(d);
      } else if (name == "About") {
        dynamic_cast<About&>(d).CMD_Click();
      } else if (name == "SetBackground") {
        auto& b = dynamic_cast<nv::editor::SetBackground&>(d);
        const std::string was = opener;
        opener = "the background settings' scale and file buttons";
        b.CMD_BMP_SCALE_Click();
        b.Get_File_Name();
        opener = was;
      } else if (name == "GetFileShort" && opener.rfind("menu Edit >", 0) == 0) {
        // The Edit menu's editors start from a file of the user's: a new one.
        auto& f = dynamic_cast<GetFileShort&>(d);
        set_combo_text(f.DAT_FILENAME, work + "reach_new");
        f.CMD_CONTINUE_Click();
      } else if (name == "GetModel" && open_model_now) {
        open_model_now = false;
        type_model(work + "District.hdr")(d);
      }
      // Any other window is left unanswered: its cancel runs.
    };
  }
  void TearDown() override {
    nv::editor::ScriptedInput::instance().clear();
    modal_driver() = nullptr;
    home.reset();
    config_home.reset();
    WindowTest::TearDown();
  }

  void seen(const std::string& form) {
    if (!form.empty()) opened[form].insert(opener);
  }
  // Notes each window as it is shown, whoever shows it.
  struct ShowWatch : QObject {
    Reach* test = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->isWidgetType()) test->seen(o->objectName().toStdString());
      return false;
    }
  };
  void take_errors() {
    for (const auto& m : nv::platform::recorded_messages()) {
      // A question is not an error box; an error box only says what went wrong.
      const bool question = (m.flags & 7) != NV_MB_OK;
      const bool error =
          !question && ((m.flags & 0x70) == NV_MB_CRITICAL || m.title.find("Error") != std::string::npos);
      if (error && !expected_here(m.text)) errors.push_back(opener + ": [" + m.title + "] " + m.text);
    }
    nv::platform::recorded_messages().clear();
  }
  // The windows an opener left open are noted and closed; the editor and
  // the main window stay.
  void close_windows() {
    QApplication::processEvents();
    for (QMdiSubWindow* sub : main_window()->mdi->subWindowList()) {
      QWidget* w = sub->widget();
      const std::string name = w ? w->objectName().toStdString() : std::string();
      if (name == "GDI") continue;
      seen(name);
      if (auto* report = qobject_cast<nv::output::ViewOtherPict*>(w)) {
        const std::string was = opener;
        opener = "the report window's print button";
        report->IMG_Click(0);
        opener = was;
      }
      sub->close();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w == main_window() || qobject_cast<QMenu*>(w)) continue;
      const std::string name = w->objectName().toStdString();
      if (name == "GDI") continue;
      seen(name);
      w->close();
    }
    QApplication::processEvents();
  }
  void ensure_model() {
    if (!settings_globals().Current_Model.empty()) return;
    open_model_now = true;
    const std::string was = opener;
    opener = "(reopening the sample)";
    main_window()->mnuF[12]->trigger();
    opener = was;
    nv::platform::recorded_messages().clear();
  }
  void ensure_editor() {
    ensure_model();
    if (nv::editor::gdi()) return;
    const std::string was = opener;
    opener = "(reopening the editor)";
    emit main_window()->mnuGraphics->aboutToShow();
    main_window()->mnuG[0]->trigger();
    QApplication::processEvents();
    opener = was;
    nv::platform::recorded_messages().clear();
  }

  // Every item of a menu and its submenus, with the path of captions.
  void walk(QMenu* menu, const std::string& path,
            std::vector<std::pair<std::string, QPointer<QAction>>>& out) {
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      std::string caption = a->text().toStdString();
      caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
      if (a->menu()) {
        walk(a->menu(), path + " > " + caption, out);
        continue;
      }
      out.push_back({path + " > " + caption, a});
    }
  }
};

TEST_F(Reach, EveryFormAndCommandOpensFromAMenuItemOrCommand) {
  wire_program();
  // Nothing outside the program starts: documents and programs are noted.
  menu_seams().Start_Program = [](const std::string&, const std::vector<std::string>&) { return true; };
  // Every window registered by name notes who asked for it.
  std::set<std::string> registered;
  for (auto& entry : menu_seams().forms) registered.insert(entry.first);
  // A window counts when it is shown: an opener that refuses first, or a
  // form made and never shown, reaches nothing.
  ShowWatch watch;
  watch.test = this;
  qApp->installEventFilter(&watch);
  Start_Program("");
  answer_questions_no();
  nv::platform::recorded_messages().clear();
  ensure_model();
  ASSERT_EQ(settings_globals().Current_Model, work + "District");
  ensure_editor();
  ASSERT_NE(nv::editor::gdi(), nullptr);

  auto& input = nv::editor::ScriptedInput::instance();
  auto start_input = [&] {
    std::printf("-> %s\n", opener.c_str());
    std::fflush(stdout);
    input.clear();
    input.start(400);
    for (int i = 0; i < 12; ++i) input.push(nv::editor::ScriptedAnswer::esc());
  };
  // The editor's commands, each once, Esc for every wait.
  int commands_run = 0;
  auto run_commands = [&](const std::string& method) {
    for (const nv::editor::CommandRow& row : nv::editor::command_rows()) {
      ensure_editor();
      const int16_t n = row.number;
      const std::string caption = row.caption ? row.caption : "";
      opener =
          "editor command " + std::to_string(n) + (caption.empty() ? "" : " \"" + caption + "\"") + method;
      start_input();
      nv::editor::CMD__Router(n, 0);
      QApplication::processEvents();
      if (nv::editor::gdi() && nv::editor::Cmd_Active() != 0) nv::editor::CMD_CANCEL();
      take_errors();
      close_windows();
      ++commands_run;
    }
    input.clear();
  };
  // The main window's menus, each item once; leaving the program and
  // closing the model are left out.
  std::set<std::string> disabled;
  auto run_menus = [&](const std::string& method) {
    ensure_editor();
    std::vector<std::pair<std::string, QPointer<QAction>>> items;
    for (QAction* top : main_window()->menuBar()->actions())
      if (top->menu()) {
        std::string c = top->text().toStdString();
        c.erase(std::remove(c.begin(), c.end(), '&'), c.end());
        walk(top->menu(), c, items);
      }
    for (const auto& [path, action] : items) {
      // A menu that lists the open windows makes its items anew.
      if (!action) continue;
      if (action == main_window()->mnuF[84] || action == main_window()->mnuF[14]) continue;
      ensure_editor();
      opener = "menu " + path + method;
      // The item as the user sees it when the menu drops down.
      if (QMenu* parent = qobject_cast<QMenu*>(action->parent())) emit parent->aboutToShow();
      if (!action || !action->isVisible()) continue;
      if (!action->isEnabled()) {
        disabled.insert(path);
        continue;
      }
      start_input();
      action->trigger();
      QApplication::processEvents();
      take_errors();
      close_windows();
    }
    input.clear();
  };
  // Under every design method the settings offer, whose entries and
  // commands only they show.
  for (const DesignMethodEntry& m : kDesignMethods) {
    const int16_t method = m.code;
    // The exports of the pass before would be kept (asked No), not written.
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().filename().string().rfind("District_", 0) == 0) fs::remove(e.path());
    Set_Design_Method(method);
    const std::string under = method ? " (design method " + std::to_string(method) + ")" : "";
    run_menus(under);
    run_commands(under);
  }
  Set_Design_Method(0);
  qApp->removeEventFilter(&watch);

  // The typed commands of the routines no toolbar offers name their numbers.
  for (const auto& [n, keyword] : nv::editor::typed_only_commands())
    EXPECT_EQ(nv::editor::Parse_Typed_Command(keyword, nullptr), n) << keyword;

  std::string unreached, out_of_reach;
  for (const auto& name : registered) {
    if (opened.count(name)) continue;
    auto it = designed_out_of_reach().find(name);
    if (it != designed_out_of_reach().end())
      out_of_reach += "  " + name + ": " + it->second + "\n";
    else
      unreached += "  " + name + "\n";
  }
  std::string report = "Windows and how each is opened:\n";
  for (const auto& [form, by] : opened) {
    if (!registered.count(form)) continue;
    report += "  " + form + ":";
    int shown = 0;
    for (const auto& o : by)
      if (o.rfind("(", 0) != 0 && shown++ < 3) report += " [" + o + "]";
    if (by.size() > 3) report += " and " + std::to_string(by.size() - 3) + " more";
    report += "\n";
  }
  report += "Not with the sample, by design:\n" + out_of_reach;
  report += "Editor command runs: " + std::to_string(commands_run) + " (" +
            std::to_string(nv::editor::command_rows().size()) + " command numbers under each of " +
            std::to_string(std::size(kDesignMethods)) + " design methods)\n";
  report += "Menu items disabled with the sample open (by their enabling rules):\n";
  for (const auto& d : disabled) report += "  " + d + "\n";
  std::fputs(report.c_str(), stdout);
  std::ofstream(test::test_output("reach") / "reach.txt") << report << "Unreached:\n" << unreached;

  EXPECT_TRUE(unreached.empty()) << "windows that nothing opens:\n" << unreached;
  std::string all_errors;
  for (const auto& e : errors) all_errors += "  " + e + "\n";
  EXPECT_TRUE(errors.empty()) << "error boxes met:\n" << all_errors;
}

// The lines of a text file, CR LF or LF.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::string> out;
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

void shot(QWidget* w, const std::string& name) {
  ASSERT_NE(w, nullptr) << name;
  w->grab().save(QString::fromStdString((test::test_output("design") / (name + ".png")).string()));
}

// The UK design attributes of the sample, as a user keeps them in linked
// tables: each pipe one segment of its length, each customer a service of
// one segment, every item in the bill of materials.
void link_uk_design_tables() {
  using nv::data::test::AttColumn;
  using nv::editor::cd_text;
  using nv::editor::pd_text;
  const std::vector<AttColumn> pcols{{"LINK_ID", 10, 20}, {"BOM_OK", 4},         {"SEG_IDX_1", 4},
                                     {"LENGTH_1", 7},     {"SURFACE_1", 10, 10}, {"OWNER_1", 10, 10},
                                     {"JOINT_1", 10, 10}, {"ORIENT_1", 10, 10}};
  std::vector<std::vector<std::string>> prows, crows;
  for (int32_t p = 1; p <= nv::editor::pipe_count(); ++p) {
    std::string id = pd_text(p, 43);
    if (id.empty()) SetPdtVal(p, 43, (id = "P" + std::to_string(p)).c_str(), 0);
    prows.push_back({id, "1", "1", std::to_string(nv::editor::pd(p, 95)), "Verge", "Public", "Fusion", "H"});
  }
  for (int32_t c = 1; c <= nv::editor::cust_count(); ++c) {
    std::string id = cd_text(c, 422);
    if (id.empty()) SetCdtVal(c, 422, (id = "C" + std::to_string(c)).c_str(), 0);
    crows.push_back(nv::analysis::design::test::cust_row(
        id, {{"SEG_IDX_1", "1"}, {"LENGTH_1", "10"}, {"SIZE_1", "25 PE"}, {"ALLOW_CALC", "1"}}));
  }
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe, pcols, prows, nv::data::kAttLinkedUK));
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, nv::analysis::design::test::cust_columns(),
                                               crows, nv::data::kAttLinkedUK));
}

TEST_F(Reach, DesignMethodChosenInTheSettingsRulesMenusIconsAndTheSavedHeader) {
  wire_program();
  Start_Program("");
  nv::platform::recorded_messages().clear();
  ensure_editor();
  main_window()->resize(1280, 900);
  main_window()->show();
  Norvanta* m = main_window();
  const std::string ini = settings_globals().Settings_Folder + "nv10.ini";
  const auto ini_before = lines_of(ini);
  // No method yet: the design entries are hidden.
  EXPECT_EQ(model_values().Design_Method, 0);
  EXPECT_FALSE(m->mnuR[72]->isVisible());
  EXPECT_FALSE(m->mnuA[18]->isVisible());

  auto choose = [&](int16_t code) {
    answer["SetPref"] = [code](QDialog& d) {
      auto& p = dynamic_cast<SetPref&>(d);
      p.LST_DM->setCurrentIndex(p.LST_DM->findData(int(code)));
      p.CMD_Click(1);
    };
    emit m->mnuFile->aboutToShow();
    m->mnuPref[12]->trigger();
    answer.erase("SetPref");
  };
  struct Case {
    int16_t code;
    bool uk_report, bom, segment_calculator;
  };
  for (const Case& c : {Case{100, true, true, true}, Case{102, false, true, true}}) {
    SCOPED_TRACE(c.code);
    choose(c.code);
    EXPECT_EQ(model_values().Design_Method, c.code);
    // Kept apart from the main settings, whose layout stays.
    EXPECT_EQ(lines_of(settings_globals().Settings_Folder + "design.ini"),
              std::vector<std::string>{std::to_string(c.code)});
    EXPECT_EQ(lines_of(ini), ini_before);
    emit m->mnuReport->aboutToShow();
    EXPECT_EQ(m->mnuR[72]->isVisible(), c.uk_report);
    EXPECT_EQ(m->mnuR[74]->isVisible(), c.bom);
    EXPECT_EQ(m->mnuA[18]->isVisible(), c.segment_calculator);
    // The editor's design icons are shown at once.
    nv::editor::GDI* g = nv::editor::gdi();
    ASSERT_NE(g, nullptr);
    int design_icons = 0;
    for (QLabel* l : g->findChildren<QLabel*>())
      if (l->property("nv_command").toInt() == 263 && !l->isHidden()) ++design_icons;
    EXPECT_GE(design_icons, 1);

    if (c.code == 100) link_uk_design_tables();
    // The editor's design commands run on the sample.
    auto& input = nv::editor::ScriptedInput::instance();
    for (int16_t n : {250, 252, 263}) {
      input.clear();
      input.start(400);
      for (int i = 0; i < 6; ++i) input.push(nv::editor::ScriptedAnswer::esc());
      nv::editor::CMD__Router(n, 0);
      QApplication::processEvents();
      for (const auto& msg : nv::platform::recorded_messages())
        std::printf("method %d, command %d: [%s] %s\n", c.code, n, msg.title.c_str(), msg.text.c_str());
      nv::platform::recorded_messages().clear();
    }
    input.clear();

    // The design report and the bill of materials, in the report window.
    if (c.uk_report) {
      emit m->mnuReport->aboutToShow();
      m->mnuR[72]->trigger();
      QApplication::processEvents();
      for (const auto& msg : nv::platform::recorded_messages())
        std::printf("UK report: [%s] %s\n", msg.title.c_str(), msg.text.c_str());
      nv::platform::recorded_messages().clear();
      // The mains assumptions list each pipe with its segment's length.
      const auto mas = lines_of(work + "District.mas.csv");
      ASSERT_GT(mas.size(), 1u);
      EXPECT_NE(mas[1].find(",Main,"), std::string::npos) << mas[1];
      EXPECT_EQ(mas[1].find("\"0.0\""), std::string::npos) << mas[1];
      nv::analysis::design::ViewUKReport* report = nv::analysis::design::uk_report_window();
      ASSERT_NE(report, nullptr) << "no UK design report window";
      report->resize(1100, 600);
      QApplication::processEvents();
      shot(report, "uk_design_report");
      report->close();
    }
    emit m->mnuReport->aboutToShow();
    m->mnuR[74]->trigger();
    QApplication::processEvents();
    for (const auto& msg : nv::platform::recorded_messages())
      std::printf("design BOM %d: [%s] %s\n", c.code, msg.title.c_str(), msg.text.c_str());
    nv::platform::recorded_messages().clear();
    std::stringstream bom_text;
    bom_text << std::ifstream(work + "District.bom.csv").rdbuf();
    EXPECT_NE(bom_text.str().find(c.code == 100 ? "\nMPIPE," : "\nM_PIPE,"), std::string::npos)
        << bom_text.str();
    nv::tables::ViewBOM* bom = nv::tables::open_view_bom();
    ASSERT_NE(bom, nullptr) << "no bill of materials window";
    bom->resize(1100, 600);
    QApplication::processEvents();
    shot(bom, "design_bom_" + std::to_string(c.code));
    bom->close();
    close_windows();
    ensure_editor();

    // The next save writes the method into the header.
    model_io_state().Model_Saved = 0;
    emit m->mnuFile->aboutToShow();
    m->mnuF[22]->trigger();
    EXPECT_EQ(nv::model::Get_Hdr_Text(92), std::to_string(c.code));
    const auto hdr = lines_of(work + "District.hdr");
    ASSERT_GT(hdr.size(), 94u);
    EXPECT_EQ(hdr[93], std::to_string(c.code)) << "item 92 of the saved header";
    nv::platform::recorded_messages().clear();
  }

  // A model saved under another method than the program's: one line in the
  // status bar, no box, nothing changed.
  choose(0);
  Drop_Model_Changes();
  Close_Model(1, 0);
  ensure_model();
  EXPECT_EQ(model_values().Design_Method, 0);
  EXPECT_NE(m->statusBar()->currentMessage().toStdString().find("Design Method 102"), std::string::npos)
      << m->statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(Reach, SolveAndEditTurnTheEditorsSolutionIndicator) {
  wire_program();
  Start_Program("");
  ensure_editor();
  nv::editor::GDI* g = nv::editor::gdi();
  ASSERT_NE(g, nullptr);
  answer["SetSolve"] = [](QDialog& d) { static_cast<nv::analysis::SetSolve&>(d).CMD[0]->click(); };
  nv::analysis::test::close_log_when_done();
  emit main_window()->mnuAnalysis->aboutToShow();
  main_window()->mnuA[0]->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(g->IMG[58]->isHidden()) << "solution current";
  EXPECT_TRUE(g->IMG[59]->isHidden());
  g->grab().save(QString::fromStdString((test::test_output("design") / "indicator_solved.png").string()));
  // An edit (the customers' supply mains assigned anew): the solution is
  // no longer current.
  nv::editor::CMD__Router(122, 0);
  QApplication::processEvents();
  EXPECT_TRUE(g->IMG[58]->isHidden());
  EXPECT_FALSE(g->IMG[59]->isHidden());
  EXPECT_EQ(nv::model::Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
  g->grab().save(QString::fromStdString((test::test_output("design") / "indicator_changed.png").string()));
}

TEST_F(Reach, KmlExportOfAPlaneModelConvertsItFirst) {
  wire_program();
  Start_Program("");
  ensure_editor();
  const std::string out = tree.folder("out");
  // The compiler names this file from the build folder.
  fs::path source(__FILE__);
  if (source.is_relative()) source = fs::path(build_root()) / source;
  const std::string prj = (source.parent_path() / "../../../../store/gis/tests/data/prj/lambert_ftus.prj")
                              .lexically_normal()
                              .string();
  ASSERT_TRUE(fs::exists(prj));
  bool asked_name = false, converted = false;
  answer["GetFileShort"] = [&](QDialog& d) {
    auto& f = dynamic_cast<GetFileShort&>(d);
    asked_name = true;
    set_combo_text(f.DAT_FILENAME, out + "district.kml");
    f.CMD_CONTINUE_Click();
  };
  answer["SetKMLExport"] = [](QDialog& d) {
    auto& k = dynamic_cast<nv::exchange::SetKMLExport&>(d);
    k.CK_PIPE->setChecked(true);
    k.CK_NODE->setChecked(true);
    k.CMD_CONTINUE_Click();
  };
  answer["SetProjectCoords"] = [&](QDialog& d) {
    auto& p = dynamic_cast<nv::background::SetProjectCoords&>(d);
    converted = true;
    p.DAT_FILENAME->setText(QString::fromStdString(prj));
    p.LST_CONV->setCurrentIndex(p.LST_CONV->findText("Plane Coordinates To Longitude/Latitude"));
    p.CMD_CONTINUE_Click();
  };
  answer["SetExport"] = [](QDialog& d) {
    auto& e = dynamic_cast<nv::exchange::SetExport&>(d);
    for (int r = 0; r < e.LST->count(); ++r)
      if (e.LST->item(r)->text().startsWith("KML")) e.LST->setCurrentRow(r);
    e.CMD_EXPORT_Click();
    e.CMD_CLOSE_Click();
  };
  // "Yes" to converting the plane coordinates; "No" to undoing it after.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  emit main_window()->mnuUtilities->aboutToShow();
  main_window()->mnuU[24]->trigger();
  QApplication::processEvents();
  std::string said;
  for (const auto& msg : nv::platform::recorded_messages()) said += "[" + msg.title + "] " + msg.text + "\n";
  EXPECT_TRUE(asked_name) << said;
  EXPECT_TRUE(converted) << said;
  EXPECT_EQ(said.find("An Error Has Occured"), std::string::npos) << said;
  ASSERT_TRUE(fs::exists(out + "district.kml")) << said;
  fs::copy_file(out + "district.kml", test::test_output("design") / "district.kml",
                fs::copy_options::overwrite_existing);
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_FAIL() << "no ogrinfo";
  const std::string listing = out + "ogrinfo.txt";
  ASSERT_EQ(std::system(("ogrinfo -ro -al -so '" + out + "district.kml' > '" + listing + "' 2>&1").c_str()),
            0);
  std::stringstream text;
  text << std::ifstream(listing).rdbuf();
  // Pipes and nodes, at longitudes and latitudes.
  int features = 0;
  for (size_t at = text.str().find("Feature Count: "); at != std::string::npos;
       at = text.str().find("Feature Count: ", at + 1))
    features += std::atoi(text.str().c_str() + at + 15);
  EXPECT_GT(features, 0) << text.str();
  // Longitudes and latitudes, not feet.
  const size_t e = text.str().find("Extent: (");
  ASSERT_NE(e, std::string::npos) << text.str();
  const double lon = std::atof(text.str().c_str() + e + 9);
  EXPECT_LE(std::fabs(lon), 180.0) << text.str();
  std::printf("%s", text.str().c_str());
}

}  // namespace
}  // namespace nv::shell
