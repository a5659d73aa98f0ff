#include "shell/Norvanta.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include "analysis/solve_entry.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/model_file_set.h"
#include "model/path_helpers.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "shell/About.h"
#include "shell/CMND.h"
#include "shell/SetPath.h"
#include "shell/SetPref.h"
#include "shell/file_menu_seams.h"
#include "shell/file_messages.h"
#include "shell/form_placement.h"
#include "shell/model_append.h"
#include "shell/model_file_ops.h"
#include "shell/model_io.h"
#include "shell/neighbour_seams.h"
#include "shell/preferences.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "shell/window_messages.h"
#include "shell/window_seams.h"

namespace nv::shell {

const CompanionPath kCompanionPaths[8] = {
    {"\\program files\\kelvara 4\\kv40.exe", 4, ""},
    {"\\program files (x86)\\kelvara 4\\kv40.exe", 486, ""},
    {"\\program files\\kelvara 5\\app\\kv50.exe", 5, " /no_notice"},
    {"\\program files (x86)\\kelvara 5\\app\\kv50.exe", 586, " /no_notice"},
    {"\\program files\\kelvara 51\\app\\kv_startup.exe", 51, " /no_notice"},
    {"\\program files (x86)\\kelvara 51\\app\\kv_startup.exe", 5186, " /no_notice"},
    {"\\program files\\kelvara\\app\\kv_startup.exe", 60, " /no_notice"},
    {"\\program files (x86)\\kelvara\\app\\kv_startup.exe", 6086, " /no_notice"},
};

int16_t Find_Companion_Program() {
  int16_t code = 0;
  for (const auto& p : kCompanionPaths)
    if (neighbour_seams().File_Exists(p.path, 0) != 0) code = p.code;
  return code;
}

std::string Companion_Command(int16_t code) {
  for (const auto& p : kCompanionPaths)
    if (p.code == code) return std::string(p.path) + p.arguments;
  return {};
}

MainWindowState& main_window_state() {
  static MainWindowState s;
  return s;
}

namespace {

// The number the old runtime gives an error it has no better number for.
constexpr int32_t kInternalErrorCode = 51;

QAction* add_item(QMenu* menu, std::map<int16_t, QAction*>& items, int16_t index, const char* caption) {
  QAction* a = std::string(caption) == "-" ? menu->addSeparator() : menu->addAction(caption);
  items[index] = a;
  return a;
}

}  // namespace

Norvanta::Norvanta(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Norvanta");
  setWindowTitle("Norvanta");
  mdi = new QMdiArea(this);
  mdi->setBackground(Qt::white);
  mdi->viewport()->setMouseTracking(true);
  mdi->viewport()->installEventFilter(this);
  setCentralWidget(mdi);
  resize(1024, 720);
  build_menus();
  Register_Loaded_Form(this);
  MDIForm_Load();
}

void Norvanta::build_menus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu("&File");
  mnuEdit = bar->addMenu("&Edit");
  mnuAnalysis = bar->addMenu("&Analysis");
  mnuReport = bar->addMenu("&Report");
  mnuGraphics = bar->addMenu("&Graphics");
  mnuUtilities = bar->addMenu("&Utilities");
  mnuWindow = bar->addMenu("&Window");
  mnuHelp = bar->addMenu("&Help");
  build_file_menu();
  connect(mnuFile, &QMenu::aboutToShow, this, &Norvanta::mnuFile_Click);
  // The entries of the other menus that this window itself shows or hides.
  connect(add_item(mnuAnalysis, mnuA, 0, "&Solve Single Model"), &QAction::triggered, this,
          [] { nv::analysis::Analysis_Menu_Click(0); });
  connect(add_item(mnuAnalysis, mnuA, 2, "Execute &Run File"), &QAction::triggered, this,
          [] { nv::analysis::Analysis_Menu_Click(2); });
  add_item(mnuAnalysis, mnuA, 14, "Calculate &Conversion");
  add_item(mnuAnalysis, mnuA, 16, "Calculate &Diversity");
  add_item(mnuAnalysis, mnuA, 18, "Calculate &Pipe Segment Values");
  add_item(mnuAnalysis, mnuA, 22, "&Kelvara");
  connect(add_item(mnuReport, mnuR, 2, "&Pipe Data"), &QAction::triggered, this, [] {
    if (!settings_globals().Current_Model.empty()) neighbour_seams().Show_Pipe_Table();
  });
  connect(mnuEdit->addAction("&Property Tables"), &QAction::triggered, this, [] {
    if (neighbour_seams().Show_Property_Tables) neighbour_seams().Show_Property_Tables();
  });
  add_item(mnuReport, mnuR, 8, "&Header Data");
  add_item(mnuReport, mnuR, 10, "-");
  add_item(mnuReport, mnuR, 15, "System Summary");
  add_item(mnuReport, mnuR, 70, "-");
  add_item(mnuReport, mnuR, 72, "&Assumption && Authorisation");
  add_item(mnuReport, mnuR, 74, "&Bill Of Materials");
  add_item(mnuHelp, mnuH, 16, "View &UKDM Guide");
  add_item(mnuHelp, mnuH, 17, "View &USDM Guide");
  add_item(mnuHelp, mnuH, 18, "View &MEDM Guide");
  connect(mnuWindow, &QMenu::aboutToShow, this, &Norvanta::mnuWindow_Click);
}

void Norvanta::MDIForm_Load() {
  // Step 1.
  mnuR[15]->setText("System Su&mmary");
  // Step 2: the companion calculator.
  main_window_state().Kelvara_Install = Find_Companion_Program();
  if (main_window_state().Kelvara_Install == 0) mnuA[22]->setEnabled(false);
  // Step 3.
  apply_design_method_visibility();
}

void Norvanta::apply_design_method_visibility() {
  int16_t dm = model_values().Design_Method;
  int col = dm == 100 ? 0 : dm == 101 ? 1 : dm == 102 ? 2 : dm == 104 ? 3 : 4;
  struct Rule {
    QAction* entry;
    std::array<bool, 5> shown;  // 100, 101, 102, 104, any other
  };
  const Rule rules[] = {
      {mnuA[14], {true, true, true, true, false}},    {mnuA[16], {true, true, false, false, false}},
      {mnuA[18], {true, true, true, true, false}},    {mnuR[10], {true, false, true, true, true}},
      {mnuR[70], {true, false, true, true, false}},   {mnuR[72], {true, false, false, false, false}},
      {mnuR[74], {true, false, true, true, false}},   {mnuH[16], {true, false, false, false, false}},
      {mnuH[17], {false, false, true, false, false}}, {mnuH[18], {false, false, false, true, false}},
  };
  for (const auto& r : rules) r.entry->setVisible(r.shown[col]);
  // The Report entry that design method 101 would rename does not exist:
  // nothing is renamed.
}

void Norvanta::build_file_menu() {
  struct Item {
    int16_t index;
    const char* caption;
  };
  const Item file_items[] = {{2, "&New"},
                             {4, "New Pro&ject"},
                             {10, "-"},
                             {12, "&Open"},
                             {14, "Clo&se"},
                             {20, "-"},
                             {22, "&Save"},
                             {24, "Sa&ve As"},
                             {30, "-"},
                             {32, "&Rename"},
                             {34, "&Copy"},
                             {36, "&Delete"},
                             {38, "&Append"},
                             {40, "&Bundle..."},
                             {42, "Pur&ge"},
                             {50, "-"},
                             {52, "Pre&ferences..."},
                             {60, "-"},
                             {62, "&Restore A Model"},
                             {64, "Restore Sa&mples"},
                             {70, "-"},
                             {72, "Quick E&xport..."},
                             {80, "-"},
                             {84, "E&xit Norvanta"}};
  const Item bundle_items[] = {{2, "&Bundle A Model"}, {4, "&Unbundle A Model"}};
  const Item pref_items[] = {{2, "&Paths"},
                             {4, "Property &Tables"},
                             {10, "-"},
                             {12, "&Settings"},
                             {30, "-"},
                             {32, "&Save Current Settings"},
                             {34, "&Open Saved Settings"}};
  const Item export_items[] = {{2, "CSV File Set"},
                               {8, "DBF 3.0 File Set"},
                               {16, "Norvanta 9.0"},
                               {24, "SHP File Set"},
                               {32, "XLS 8.0 Workbook"}};
  using Click = void (Norvanta::*)(int16_t&);
  auto fill = [this](QMenu* menu, std::map<int16_t, QAction*>& items, const auto& list, Click click) {
    for (const auto& it : list) {
      QAction* a = add_item(menu, items, it.index, it.caption);
      if (it.caption[0] == '-') continue;
      int16_t index = it.index;
      connect(a, &QAction::triggered, this, [this, index, click] {
        int16_t i = index;
        (this->*click)(i);
      });
    }
  };
  for (const auto& it : file_items) {
    QMenu* sub = nullptr;
    if (it.index == 40 || it.index == 52 || it.index == 72) {
      sub = mnuFile->addMenu(it.caption);
      mnuF[it.index] = sub->menuAction();
    }
    if (it.index == 40) fill(sub, mnuB, bundle_items, &Norvanta::mnuB_Click);
    if (it.index == 52) fill(sub, mnuPref, pref_items, &Norvanta::mnuPref_Click);
    if (it.index == 72) fill(sub, mnuEX, export_items, &Norvanta::mnuEX_Click);
    if (sub) continue;
    QAction* a = add_item(mnuFile, mnuF, it.index, it.caption);
    if (it.caption[0] == '-') continue;
    int16_t index = it.index;
    connect(a, &QAction::triggered, this, [this, index] {
      int16_t i = index;
      mnuF_Click(i);
    });
  }
  mnuF[38]->setEnabled(false);  // enabled by the drop-down rule with a model open
}

void Norvanta::mnuFile_Click() {
  const SettingsGlobals& g = settings_globals();
  for (int16_t i : {2, 12, 14, 36}) mnuF[i]->setEnabled(true);
  bool open = !g.Current_Model.empty();
  for (int16_t i : {14, 22, 24, 32, 34, 38, 42, 62, 72}) mnuF[i]->setEnabled(open);
  mnuPref[4]->setEnabled(open);
  mnuB[2]->setEnabled(open);
  if (open) {
    // Restore renames the model's files too: a held model refuses it here.
    bool held = nv::model::Any_Model_File_Locked(g.Current_Model) != 0;
    for (int16_t i : {22, 32, 36, 42, 62}) mnuF[i]->setEnabled(!held);
  }
  if (form_placement_state().Form_Table[kFormGDI].open != 0 && window_seams().Cmd_Active != 0)
    for (int16_t i : {2, 12, 14, 36}) mnuF[i]->setEnabled(false);
}

void Norvanta::mnuF_Click(int16_t& index) {
  // One handler for every item: an error that reaches it is reported and
  // ends the item.
  try {
    file_item(index);
  } catch (const std::system_error& e) {
    nv::platform::msg_box(fmsg::file_error(e.code().value()), fmsg::kTitleError, NV_MB_CRITICAL);
  } catch (const std::exception&) {
    nv::platform::msg_box(fmsg::file_error(kInternalErrorCode), fmsg::kTitleError, NV_MB_CRITICAL);
  }
}

void Norvanta::file_item(int16_t index) {
  SettingsGlobals& g = settings_globals();
  switch (index) {
    case 2: {
      std::string name =
          g.Current_Model.empty() ? std::string() : nv::model::Get_Dir_Part(g.Current_Model) + "/NewModel";
      New_Model(name, 0);
      if (g.Dialog_Result == 0) {
        int16_t zero = 0;
        mnug_Click(zero);
      }
      break;
    }
    case 4:
      file_menu_seams().Show_SetProject();
      break;
    case 12:
      Open_Model_Dialog();
      if (!g.Current_Model.empty()) {
        QApplication::processEvents();
        if (g.Preferences[0] != 0) {
          int16_t zero = 0;
          mnug_Click(zero);
        }
      }
      break;
    case 14:
      if (Close_Model(-1, 0) == 0) g.Last_Model.clear();
      break;
    case 22:
      if (!g.Current_Model.empty()) Save_Model(g.Current_Model, 1);
      break;
    case 24:
      Save_Model_As();
      break;
    case 32:
      Rename_Model();
      break;
    case 34:
      Copy_Model();
      break;
    case 36:
      Delete_Model("");
      break;
    case 38:
      Append_Model();
      break;
    case 42:
      Purge_Model_Files();
      break;
    case 62:
      Restore_Model_Backup();
      break;
    case 64:
      Restore_Sample_Models();
      break;
    case 84:
      if (window_seams().Cmd_Active != 0) {
        QApplication::beep();
        break;
      }
      close();
      break;
    default:
      break;
  }
}

void Norvanta::mnuB_Click(int16_t& index) {
  if (index == 2) file_menu_seams().Show_SetZip();
  if (index == 4) file_menu_seams().File_UnBundle();
}

void Norvanta::mnuPref_Click(int16_t& index) {
  switch (index) {
    case 2:
      Show_SetPath();
      break;
    case 4:
      file_menu_seams().Show_SetProp();
      break;
    case 12:
      Show_SetPref();
      break;
    case 32:
      Pref_File_IO(0, "", 1);
      break;
    case 34:
      Pref_File_IO(1, "", 1);
      break;
    default:
      break;
  }
}

void Norvanta::mnuEX_Click(int16_t& index) {
  const std::map<int16_t, int16_t> types = {{2, 12}, {8, 7}, {16, 11}, {24, 9}, {32, 6}};
  auto it = types.find(index);
  if (it != types.end()) file_menu_seams().Export_File_Set(it->second);
}

void Norvanta::mnuE_click(int16_t&) {}
void Norvanta::mnuH_Click(int16_t&) {}
void Norvanta::MNUR_CLICK(int16_t&) {}

void Norvanta::mnug_Click(int16_t& index) {
  if (index == 0) window_seams().Show_Editor();
}

void Norvanta::mnuWindow_Click() {
  mnuWindow->clear();
  const auto subs = mdi->subWindowList();
  for (QMdiSubWindow* w : subs) {
    QAction* a = mnuWindow->addAction(w->windowTitle());
    a->setCheckable(true);
    a->setChecked(w == mdi->activeSubWindow());
    QPointer<QMdiSubWindow> target = w;
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdi->setActiveSubWindow(target);
    });
  }
}

void Norvanta::MDIForm_MouseMove() { neighbour_seams().Editor_Mouse_Active = 0; }

void Norvanta::MDIForm_QueryUnload(int16_t& cancel) {
  cancel = 0;
  const auto& table = form_placement_state().Form_Table;
  if (table[kFormSetPlot].open != 0 || table[kFormSetPrintShort].open != 0 ||
      table[kFormSetPrintGridReport].open != 0) {
    nv::platform::msg_box(wmsg::kPrintRunning, wmsg::kTitleError, NV_MB_CRITICAL);
    cancel = 1;
    return;
  }
  WindowSeams& w = window_seams();
  if (w.Cmd_Active != 0) {
    if (nv::platform::msg_box(wmsg::kCommandRunning, wmsg::kTitleError, NV_MB_YESNO | NV_MB_QUESTION) ==
        NV_ID_YES) {
      w.CMD_CANCEL();
      return;
    }
    cancel = 1;
    return;
  }
  if (!settings_globals().Current_Model.empty() && Close_Model(1, 0) != 0) cancel = 1;
}

void Norvanta::MDIForm_Unload() {
  if (main_window_state().unloaded) return;
  main_window_state().unloaded = true;
  Unload_All_Forms();
  // The main settings file, the program-wide defaults and graphic
  // settings, the query settings, then the calculation library.
  End_Program();
}

void Norvanta::closeEvent(QCloseEvent* e) {
  int16_t cancel = 0;
  MDIForm_QueryUnload(cancel);
  if (cancel != 0) {
    e->ignore();
    return;
  }
  MDIForm_Unload();
  e->accept();
}

bool Norvanta::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdi->viewport() && event->type() == QEvent::MouseMove) MDIForm_MouseMove();
  return QMainWindow::eventFilter(watched, event);
}

Norvanta* main_window() {
  static QPointer<Norvanta> w;
  if (!w) w = new Norvanta;
  return w;
}

void bind_window_seams() {
  NeighbourSeams& s = neighbour_seams();
  s.Main_Window = []() -> QWidget* { return main_window(); };
  s.Show_About_Splash = [] { Show_About_Splash(); };
  s.Open_Model = [](int16_t graphics, int16_t ask) { Open_Model(graphics, ask); };
  s.mnug_Click = [](int16_t index) { main_window()->mnug_Click(index); };
  window_seams().Update_Autosave_Timer = Update_Autosave_Timer;
  window_seams().Stop_Autosave_Timer = Stop_Autosave_Timer;
  s.Save_Program_Settings = [] {
    int16_t dft = 3;
    nv::model::Dft_File_IO(dft, "");
    nv::model::Grf_File_IO(2, "");
  };
}

}  // namespace nv::shell
