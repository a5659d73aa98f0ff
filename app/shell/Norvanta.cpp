/*
 * Builds the main MDI window, fills its menus and turns each menu choice into a call on the model,
 * editor, report or help code. Entries are kept in maps keyed by item index, and that index
 * travels from the entry to its menu's click method, which switches on it. Most drop-downs
 * recompute what is enabled just before they show, from the shared settings, form table and file
 * checks. Much of the work goes through seam objects, tables of replaceable functions, and
 * bind_window_seams fills in those that lead back here. Closing passes through a query step that
 * may refuse, then a single unload.
 */
#include "shell/Norvanta.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <filesystem>
#include <functional>

#include "analysis/ViewHdr.h"
#include "analysis/solve_entry.h"
#include "base/file_menu_seams.h"
#include "base/file_messages.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_menu_messages.h"
#include "base/window_front.h"
#include "base/window_messages.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "display/background_layers.h"
#include "editing/annotation_records.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "exchange/csv/ViewCustCSV.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "model/startup.h"
#include "output/printing/SetPrintShort.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/vb_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/kept_files.h"
#include "platform/ui_hooks.h"
#include "shell/About.h"
#include "shell/CMND.h"
#include "shell/Email.h"
#include "shell/SetPath.h"
#include "shell/SetPref.h"
#include "shell/SortSpec.h"
#include "shell/ViewNotes.h"
#include "shell/editor_window_commands.h"
#include "shell/model_append.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "shell/preferences.h"

namespace nv::shell {

// Row order sets priority, since the search keeps the last path that exists. The codes are
// distinct, so a stored code leads back to one row. Non-empty arguments must begin with one space:
// Companion_Command appends them straight to the path, and mnuA_Click skips that first character.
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

// The loop does not stop at the first hit, so later rows override earlier ones: with the files of
// codes 4 and 60 both present, the result is 60. With none present it is 0, which the caller takes
// as not installed.
int16_t Find_Companion_Program() {
  int16_t code = 0;
  for (const auto& p : kCompanionPaths)
    if (neighbour_seams().File_Exists(p.path, 0) != 0) code = p.code;
  return code;
}

// Code 5, for example, gives "\program files\kelvara 5\app\kv50.exe /no_notice". A code that is in
// no row, 0 included, gives an empty string, so callers should test for that before using it.
std::string Companion_Command(int16_t code) {
  for (const auto& p : kCompanionPaths)
    if (p.code == code) return std::string(p.path) + p.arguments;
  return {};
}

// The state is created on the first call and shared by every caller after that, so changes made
// through the reference are seen everywhere.
MainWindowState& main_window_state() {
  static MainWindowState s;
  return s;
}

namespace {

// The number the old runtime gives an error it has no better number for.
constexpr int32_t kInternalErrorCode = 51;

// Separators are stored under their index as well, so a map holds an entry for each index of its
// list. An index used twice in one map would replace the earlier pointer, though both entries
// would stay in the menu.
QAction* add_item(QMenu* menu, std::map<int16_t, QAction*>& items, int16_t index, const char* caption) {
  QAction* a = std::string(caption) == "-" ? menu->addSeparator() : menu->addAction(caption);
  items[index] = a;
  return a;
}

}  // namespace

// The order matters. The MDI area must exist before the event filters go in, because eventFilter
// reads mdi for each event it sees. The menus must exist before MDIForm_Load, which looks entries
// up in the maps and uses the pointers without a null test.
Norvanta::Norvanta(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Norvanta");
  setWindowTitle("Norvanta");
  mdi = new QMdiArea(this);
  mdi->setBackground(Qt::white);
  // Each window keeps its own state: one closed or left while maximised
  // does not hand the maximised state on to the next one, which opens at
  // its own place and size.
  mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  // A window closing hands the front to the one below it, not to the
  // oldest (the editor, raised over every window opened over it).
  mdi->setActivationOrder(QMdiArea::StackingOrder);
  give_front_back_on_close(mdi);
  name_front_window_in_caption(mdi);
  // Without tracking, Qt reports moves only while a button is held. MDIForm_MouseMove has to hear
  // of plain moves over the empty area too.
  mdi->viewport()->setMouseTracking(true);
  mdi->viewport()->installEventFilter(this);
  setCentralWidget(mdi);
  // The filter sits on the application because the shortcut events it must catch are delivered to
  // widgets anywhere in the window, not to the main window itself.
  qApp->installEventFilter(this);
  keep_in_room_when_restored(this);
  resize(1024, 720);
  build_menus();
  Register_Loaded_Form(this);
  MDIForm_Load();
}

// The top-level menus come first because the builders add to them through the member pointers. The
// Window menu has no builder: mnuWindow_Click fills it each time it is about to show.
void Norvanta::build_menus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu("&File");
  mnuEdit = bar->addMenu("&Edit");
  mnuAnalysis = bar->addMenu("&Analysis");
  mnuReport = bar->addMenu("&Report");
  mnuGraphics = bar->addMenu("Graphic&s");
  mnuUtilities = bar->addMenu("&Utilities");
  mnuWindow = bar->addMenu("&Window");
  mnuHelp = bar->addMenu("&Help");
  build_file_menu();
  // The signal comes before the menu is drawn, so the enabled states are worked out afresh at each
  // opening and need no upkeep when a model opens or closes.
  connect(mnuFile, &QMenu::aboutToShow, this, &Norvanta::mnuFile_Click);
  build_edit_analysis_report_menus();
  build_graphics_utilities_menus();
  build_help_menu();
  connect(mnuWindow, &QMenu::aboutToShow, this, &Norvanta::mnuWindow_Click);
}

void Norvanta::MDIForm_Load() {
  // Step 1.
  mnuR[15]->setText("System Su&mmary");
  // Step 2: the companion calculator.
  main_window_state().Kelvara_Install = Find_Companion_Program();
  // The search runs once, at load. The code it stores decides which program item 22 of the
  // Analysis menu starts, and with 0 that entry is switched off here.
  if (main_window_state().Kelvara_Install == 0) mnuA[22]->setEnabled(false);
  // Step 3.
  apply_design_method_visibility();
}

// Shows or hides the entries that depend on the design method. It sets both states for every
// listed entry, so it can be run again after the method changes. All the maps it indexes must have
// been filled by then.
void Norvanta::apply_design_method_visibility() {
  int16_t dm = model_values().Design_Method;
  // Picks the column of the table below. Method 104 gives column 3, which shows mnuH[18] and hides
  // mnuH[16] and mnuH[17]; an unlisted method such as 103 gives column 4, where mnuR[10] alone
  // stays visible.
  int col = dm == 100 ? 0 : dm == 101 ? 1 : dm == 102 ? 2 : dm == 104 ? 3 : 4;
  // One row for each entry, with one flag for each column. A new design method needs a new column
  // in every row and a new branch in the choice of col.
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

// The items are added in list order, which is the order on screen; the index is an identity and
// not a position. The gaps between indices carry no meaning for the code.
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
  // Fills one submenu and ties each entry to the given click method. Separators go into the map
  // but get no connection.
  auto fill = [this](QMenu* menu, std::map<int16_t, QAction*>& items, const auto& list, Click click) {
    for (const auto& it : list) {
      QAction* a = add_item(menu, items, it.index, it.caption);
      if (it.caption[0] == '-') continue;
      int16_t index = it.index;
      connect(a, &QAction::triggered, this, [this, index, click] {
        // The click methods take a non-const reference, and a value captured by a plain lambda is
        // const, so a fresh local is passed. Whatever a handler did to it would not reach the next
        // click.
        int16_t i = index;
        (this->*click)(i);
      });
    }
  };
  for (const auto& it : file_items) {
    QMenu* sub = nullptr;
    // These three entries open submenus. Keeping the submenu's own action under the index lets
    // mnuFile_Click grey out the whole submenu as it does a plain item: turning off mnuF[72]
    // closes off every export.
    if (it.index == 40 || it.index == 52 || it.index == 72) {
      sub = mnuFile->addMenu(it.caption);
      mnuF[it.index] = sub->menuAction();
    }
    if (it.index == 40) fill(sub, mnuB, bundle_items, &Norvanta::mnuB_Click);
    if (it.index == 52) fill(sub, mnuPref, pref_items, &Norvanta::mnuPref_Click);
    if (it.index == 72) fill(sub, mnuEX, export_items, &Norvanta::mnuEX_Click);
    // A submenu's entry gets no click handler of its own; its items were connected by fill.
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

// Works in passes, where a later one overrides an earlier one: first a base state, then the needs
// of an open model, then file locks, then a running editor command. Changing the order of the
// passes changes the result.
void Norvanta::mnuFile_Click() {
  const SettingsGlobals& g = settings_globals();
  // Item 36 is not in the open-model list below, so Delete stays available with no model open.
  // Item 14 is set again by that list.
  for (int16_t i : {2, 12, 14, 36}) mnuF[i]->setEnabled(true);
  bool open = !g.Current_Model.empty();
  for (int16_t i : {14, 22, 24, 32, 34, 38, 42, 62, 72}) mnuF[i]->setEnabled(open);
  mnuPref[4]->setEnabled(open);
  mnuB[2]->setEnabled(open);
  if (open) {
    // Restore renames the model's files too: a held model refuses it here.
    bool held = nv::model::Any_Model_File_Locked(g.Current_Model) != 0;
    // Save As (24) and Copy (34) are left out, so a model whose files are held can still be
    // written under another name. Since held is its only input, this line may run only after the
    // open test, or it would enable items with no model.
    for (int16_t i : {22, 32, 36, 42, 62}) mnuF[i]->setEnabled(!held);
  }
  // While a command runs in an open editor, the items that would replace, close or delete the
  // model are turned off. This comes last so that nothing above can turn them on again.
  if (form_placement_state().Form_Table[kFormGDI].open != 0 && window_seams().Cmd_Active != 0)
    for (int16_t i : {2, 12, 14, 36}) mnuF[i]->setEnabled(false);
}

void Norvanta::mnuF_Click(int16_t& index) {
  // One handler for every item: an error that reaches it is reported and
  // ends the item.
  try {
    // The system_error handler must stay ahead of the general one. It derives from std::exception,
    // so in the other order its own error number would never be shown.
    file_item(index);
  } catch (const std::system_error& e) {
    nv::platform::msg_box(fmsg::file_error(e.code().value()), fmsg::kTitleError, NV_MB_CRITICAL);
  } catch (const std::exception&) {
    // An exception that carries no system code is reported under the fixed internal number, so its
    // own text is not shown to the user.
    nv::platform::msg_box(fmsg::file_error(kInternalErrorCode), fmsg::kTitleError, NV_MB_CRITICAL);
  }
}

namespace {

// Runs a save and says where the model went; only a save that ran to its
// end (Model_Saved set again) is reported as done.
void report_save(const std::function<void()>& save) {
  int16_t& saved = model_io_state().Model_Saved;
  // The flag is cleared to learn whether the save set it. If it was -1 and the user backs out of
  // Save As, it is still 0 after the call and goes back to -1; otherwise an abandoned save would
  // change the recorded state of the model.
  const int16_t before = saved;
  saved = 0;
  save();
  // The model's name is read after the save, so the status line shows whatever name is current by
  // then.
  if (saved != 0)
    Show_Status(settings_globals().Current_Model + " Saved");
  else
    saved = before;
}

}  // namespace

// Carries out one item of the File menu, inside the error handling of mnuF_Click. Submenu and
// separator indices fall through to the default and do nothing.
void Norvanta::file_item(int16_t index) {
  SettingsGlobals& g = settings_globals();
  switch (index) {
    // The suggested name lies in the folder of the open model, or is empty when none is open. A
    // Dialog_Result of 0 means the new model was made, and the View/Edit item then brings up the
    // editor.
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
        // Pending events are handled first, so the closed dialog can leave the screen before the
        // editor starts to draw. The editor follows only when the first preference is switched on.
        QApplication::processEvents();
        if (g.Preferences[0] != 0) {
          int16_t zero = 0;
          mnug_Click(zero);
        }
      }
      break;
    case 14:
      // A result of 0 means the model was closed. If the closing was refused, Last_Model keeps its
      // value.
      if (Close_Model(-1, 0) == 0) g.Last_Model.clear();
      break;
    case 22:
      if (!g.Current_Model.empty()) report_save([&] { Save_Model(g.Current_Model, 1); });
      break;
    case 24:
      report_save([] { Save_Model_As(); });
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
      // A running command blocks the exit with a beep. Otherwise close() sends a close event, so
      // this item goes through the same questions in closeEvent as the window's own close button.
      if (window_seams().Cmd_Active != 0) {
        nv::platform::beep();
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

// The last two items share one routine, and its first argument tells them apart: 0 saves the
// current settings and 1 opens saved ones.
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
  // Translates the menu index to the export type that Export_File_Set expects: item 16, for
  // example, asks for type 11. The two numberings are independent, and an index outside the table
  // does nothing.
  const std::map<int16_t, int16_t> types = {{2, 12}, {8, 7}, {16, 11}, {24, 9}, {32, 6}};
  auto it = types.find(index);
  if (it != types.end()) file_menu_seams().Export_File_Set(it->second);
}

// ---- Menus of the Edit, Analysis, Report, Graphics, Utilities, Window and
// Help menus. Each item runs through its menu's click method with its index,
// as other windows run it.

namespace {

bool form_open(int16_t form) { return form_placement_state().Form_Table[form].open != 0; }
// Being open and being loaded are two different tests: this one asks whether a model name is set,
// the next whether the loaded flag is on. The drop-down rules mostly use the first, and the
// commands mostly use the second before they touch model data.
bool model_open() { return !settings_globals().Current_Model.empty(); }
bool model_loaded() { return startup_globals().Model_Loaded != 0; }
bool file_there(const std::string& path) { return neighbour_seams().File_Exists(path, 0) != 0; }

int32_t customer_count() {
  // The store call may not be bound yet. The count is then 0, so the callers behave as they do for
  // a model without customers.
  auto get = model_store_calls().GetCdtVal;
  return get ? static_cast<int32_t>(get(0, nullptr, 448)) : 0;
}

struct MenuItem {
  int16_t index;
  const char* caption;
};

// Adds the items in order; each runs `click` with its index. A caption
// "-" is a separator.
template <size_t N>
void add_items(Norvanta* w, QMenu* menu, std::map<int16_t, QAction*>& items, const MenuItem (&list)[N],
               void (Norvanta::*click)(int16_t&)) {
  // The array is taken by reference, so its length comes from the type and the lists need no end
  // marker. Several lists may feed the same menu and map, which is how submenus are placed between
  // plain items.
  for (const auto& it : list) {
    QAction* a = add_item(menu, items, it.index, it.caption);
    if (it.caption[0] == '-' || !click) continue;
    int16_t index = it.index;
    QObject::connect(a, &QAction::triggered, w, [w, index, click] {
      int16_t i = index;
      (w->*click)(i);
    });
  }
}

// Runs a step whose errors are ignored.
template <class F>
void ignoring_errors(F&& f) {
  // Swallows every exception, whatever its type. Callers set a default before the step, so a
  // failure leaves that default standing: a file check that throws counts as "not there".
  try {
    f();
  } catch (...) {
  }
}

// The maker's addresses and numbers.
constexpr const char* kWebsite = "https://www.norvanta.example/";
constexpr const char* kUpdatesPage = "https://www.norvanta.example/updates/";
constexpr const char* kTollFree = "1-800-555-0142";
constexpr const char* kTelephone = "+1 555 0142";
// The order is tied to the Terms submenu: mnuTerms_Click turns its indices 2, 4, 6 and 8 into
// positions 0 to 3. A page added here needs a menu item, and the range test there has to grow with
// it.
constexpr const char* kTermsPages[] = {
    "https://www.google.com/help/terms_maps/", "https://policies.google.com/privacy",
    "https://www.microsoft.com/maps/product/terms.html", "https://privacy.microsoft.com/privacystatement"};

}  // namespace

// -- Edit menu.

void Norvanta::build_edit_analysis_report_menus() {
  const MenuItem edit_items[] = {{4, "Model &Notes"},
                                 {6, "Mass &Update"},
                                 {10, "-"},
                                 {12, "&Property Tables"},
                                 {14, "&Facility Settings"},
                                 {16, "&Database Definition"},
                                 {17, "&Title Block Definition"},
                                 {18, "D&ata List Definition"},
                                 {20, "-"},
                                 {22, "&Quick Size Specification"}};
  add_items(this, mnuEdit, mnue, edit_items, &Norvanta::mnuE_click);
  connect(mnuEdit, &QMenu::aboutToShow, this, &Norvanta::mnuEdit_Click);

  // The solve items belong to the solve driver.
  connect(add_item(mnuAnalysis, mnuA, 0, "&Solve Single Model"), &QAction::triggered, this,
          [] { nv::analysis::Analysis_Menu_Click(0); });
  connect(add_item(mnuAnalysis, mnuA, 2, "Execute &Run File"), &QAction::triggered, this,
          [] { nv::analysis::Analysis_Menu_Click(2); });
  const MenuItem analysis_items[] = {{10, "-"},
                                     {12, "Calculate Gas &Properties"},
                                     {14, "Calculate &Conversion"},
                                     {16, "Calculate &Diversity"},
                                     {18, "Calculate &Pipe Segment Values"},
                                     {20, "-"},
                                     {22, "&Kelvara"}};
  // These go into the same map as the two solve items, so the Analysis indices must stay distinct
  // across both groups.
  add_items(this, mnuAnalysis, mnuA, analysis_items, &Norvanta::mnuA_Click);

  const MenuItem report_items[] = {{2, "&Pipe Data"},
                                   {4, "&Node Data"},
                                   {6, "&Customer Data"},
                                   {8, "&Header Data"},
                                   {10, "-"},
                                   {15, "Su&mmary"},
                                   {16, "&Item Summary"},
                                   {20, "&Connectivity"},
                                   {40, "-"},
                                   {45, "&Data Check"},
                                   {52, "Solution Lo&g"},
                                   {54, "&Node Errors"},
                                   {56, "Pipe Si&zing Log"},
                                   {60, "-"},
                                   {62, "Report &Options"},
                                   {70, "-"},
                                   {72, "&Assumption && Authorisation"},
                                   {74, "&Bill Of Materials"}};
  add_items(this, mnuReport, mnuR, report_items, &Norvanta::MNUR_CLICK);
  // Both start disabled and wait for mnuRpt_Click, which turns on 20 with an open model and 56
  // when a sizing log exists.
  mnuR[20]->setEnabled(false);
  mnuR[56]->setEnabled(false);
  connect(mnuReport, &QMenu::aboutToShow, this, &Norvanta::mnuRpt_Click);
}

// The definition items are not touched here, so they can be used without a model.
void Norvanta::mnuEdit_Click() {
  bool open = model_open();
  for (int16_t i : {4, 6, 12}) mnue[i]->setEnabled(open);
}

// The definition items share one pattern: clear Dialog_Result, let File_IO read the data, and show
// the form only if the result is still 0. Without the clearing, a cancel left over from an earlier
// dialog would keep the form from opening.
void Norvanta::mnuE_click(int16_t& index) {
  SettingsGlobals& g = settings_globals();
  MenuSeams& m = menu_seams();
  switch (index) {
    case 4:
      Show_ViewNotes();
      break;
    case 6:
      show_form("SetMassUpdate", false);
      break;
    case 12:
      show_form("ViewProp", false);
      break;
    case 14:
      show_form("ViewFacility", true);
      break;
    case 16:
      menu_state().DB_Def_Mode = 1;
      // The attribute submenus leave their own kind in this shared field, so it is set to -1
      // before the form's data is read. Item 17 does the same.
      menu_state().Att_Kind = -1;
      g.Dialog_Result = 0;
      m.File_IO("ViewDBDef", 1, "");
      if (g.Dialog_Result == 0) show_form("ViewDBDef", true);
      break;
    case 17:
      menu_state().Att_Kind = -1;
      g.Dialog_Result = 0;
      m.File_IO("ViewTBDef", 1, "");
      if (g.Dialog_Result == 0) show_form("ViewTBDef", true);
      break;
    case 18:
      // The data-list editor starts from the file it edited last.
      g.Dialog_Result = 0;
      m.File_IO("ViewAttList", 3, menu_state().Data_List_File);
      if (g.Dialog_Result == 0) show_form("ViewAttList", true);
      break;
    case 22:
      g.Dialog_Result = 0;
      m.File_IO("ViewQwkSize", 1, "");
      if (g.Dialog_Result == 0) show_form("ViewQwkSize", true);
      break;
    default:
      break;
  }
}

// -- Analysis menu.

void Norvanta::mnuA_Click(int16_t& index) {
  switch (index) {
    case 0:
    case 2:
      // The menu entries for these two go straight to the solve driver. The cases serve callers
      // that come with an index, such as the Solution Log item, which asks for a solve through
      // this method.
      nv::analysis::Analysis_Menu_Click(index);
      break;
    case 12:
      menu_state().Gas_Prop_Mode = 1;
      show_form("CalcGasProp", true);
      break;
    case 14:
      show_form("CalcConversion", false);
      break;
    case 16:
      show_form("CalcDiv", false);
      break;
    case 18:
      show_form("CalcPipeFlow", false);
      break;
    case 22:
      // A program removed since start-up simply does not start.
      for (const auto& p : kCompanionPaths)
        if (p.code == main_window_state().Kelvara_Install) {
          // The program and its argument are handed over separately, so the spaces in the path
          // need no quoting. The leading space of " /no_notice" is skipped, leaving "/no_notice";
          // a row without arguments gives an empty list. If nothing was found at start-up, no row
          // matches code 0 and nothing starts.
          std::vector<std::string> args;
          if (p.arguments[0] != 0) args.push_back(std::string(p.arguments + 1));
          ignoring_errors([&] { menu_seams().Start_Program(to_native_path(p.path), args); });
        }
      break;
    default:
      break;
  }
}

// -- Report menu.

void Norvanta::mnuRpt_Click() {
  const std::string& model = settings_globals().Current_Model;
  bool open = !model.empty();
  // Each entry is set in its own guard, so trouble with one does not stop the rest from being
  // updated.
  auto set = [this](int16_t i, bool on) { ignoring_errors([&] { mnuR[i]->setEnabled(on); }); };
  for (int16_t i : {2, 4, 8, 10, 15, 16, 20, 62, 70, 72, 74}) set(i, open);
  bool customers = false;
  // A count that fails leaves customers false, and the Customer Data entry is then greyed out.
  if (open) ignoring_errors([&] { customers = customer_count() != 0; });
  set(6, customers);
  // Each of these entries needs a file with the model's name and the given ending. With a model
  // "Main", entry 52 is enabled only if "Main.slg" exists. The same endings are used in MNUR_CLICK
  // and must be kept in step with it.
  const std::pair<int16_t, const char*> logs[] = {{45, ".dck"}, {52, ".slg"}, {54, ".err"}, {56, ".plg"}};
  for (const auto& log : logs) {
    bool there = false;
    if (open) ignoring_errors([&] { there = file_there(model + log.second); });
    set(log.first, there);
  }
}

// A table already open is unloaded and built again instead of being brought forward. Events are
// processed in between, so that the closing can finish before a window of the same kind is made.
void Norvanta::open_table_window(int16_t form, const char* name) {
  if (form_open(form)) {
    menu_seams().Unload_Form(form);
    nv::platform::process_events();
  }
  show_form(name, false);
}

void Norvanta::open_report_viewer(const std::string& path, const char* caption) {
  // The path serves as both the file to show and the end of the caption, for instance "Node Error
  // - " followed by the path and "...".
  nv::output::Show_Report_File(path, caption + path + "...");
}

void Norvanta::MNUR_CLICK(int16_t& index) {
  // A copy and not a reference: the Solution Log item may run a whole solve before it uses the
  // name again, and the paths must not shift under it.
  const std::string model = settings_globals().Current_Model;
  // Read once, before any item runs. The items repeat the checks of the drop-down because a call
  // by index does not go through the menu and its greyed entries.
  bool loaded = model_loaded();
  switch (index) {
    case 2:
      if (model_open()) neighbour_seams().Show_Pipe_Table();
      break;
    case 4:
      open_table_window(kFormViewNode, "ViewNode");
      break;
    case 6:
      // With no customers the request is dropped without a message.
      if (customer_count() != 0) open_table_window(kFormViewCust, "ViewCust");
      break;
    case 8:
      open_table_window(kFormViewHdr, "ViewHdr");
      break;
    case 15:
      if (loaded) show_form("SetSumReport", false);
      break;
    case 16:
      if (loaded) show_form("SetItemSum", false);
      break;
    case 20:
      if (loaded) show_form("ViewCon", false);
      break;
    case 45:
      if (loaded) open_report_viewer(model + ".dck", "Data Check Report - ");
      break;
    case 52:
      if (!loaded) break;
      // Without a log the user is offered a solve. Any answer but Yes ends the item. After the
      // solve the file is looked for again, because a solve that stopped early may have written
      // none; a beep then ends the item instead of opening a viewer on nothing.
      if (!file_there(model + ".slg")) {
        if (nv::platform::msg_box(smsg::kNoSolutionLog, smsg::kTitleError, NV_MB_YESNO | NV_MB_QUESTION) !=
            NV_ID_YES)
          break;
        int16_t solve = 0;
        mnuA_Click(solve);
        if (!file_there(model + ".slg")) {
          nv::platform::beep();
          break;
        }
      }
      open_report_viewer(model + ".slg", "Solution Log Report - ");
      break;
    case 54:
      if (!loaded) break;
      // A log that does not exist gets a message here, while the Solution Log item above offers to
      // make one.
      if (file_there(model + ".err"))
        open_report_viewer(model + ".err", "Node Error - ");
      else
        nv::platform::msg_box(smsg::kNoNodeErrors, smsg::kTitleError, NV_MB_CRITICAL);
      break;
    case 56:
      if (!loaded) break;
      if (file_there(model + ".plg"))
        open_report_viewer(model + ".plg", "Pipe Sizing Log - ");
      else
        nv::platform::msg_box(smsg::kNoSizingLog, smsg::kTitleError, NV_MB_CRITICAL);
      break;
    case 62:
      if (loaded) show_form("SetReport", true);
      break;
    case 72:
      menu_seams().Make_UK_Reports();
      break;
    case 74:
      menu_seams().Create_DM_BOM();
      break;
    default:
      break;
  }
}

// -- Graphics menu.

void Norvanta::build_graphics_utilities_menus() {
  // Item 0 is a real command here, the one that other methods call to bring up the editor.
  // Separators have to avoid that index.
  const MenuItem graphics_items[] = {{0, "&View/Edit"},
                                     {1, "-"},
                                     {2, "&Settings"},
                                     {4, "-"},
                                     {6, "&Background Settings"},
                                     {10, "-"},
                                     {12, "Save GDI &Image As BMP"},
                                     {14, "Copy GDI Image To &Clipboard"}};
  add_items(this, mnuGraphics, mnuG, graphics_items, &Norvanta::mnug_Click);
  connect(mnuGraphics, &QMenu::aboutToShow, this, &Norvanta::mnuGrph_Click);

  const MenuItem catt_items[] = {{2, "&Attribute File"},
                                 {4, "&Update External Loads"},
                                 {10, "-"},
                                 {12, "&Execute SQL Statement"},
                                 {14, "&Database Update"}};
  const MenuItem natt_items[] = {{2, "&Attribute File"},
                                 {4, "&Update Node Loads"},
                                 {10, "-"},
                                 {12, "&Execute SQL Statement"},
                                 {14, "&Database Update"}};
  const MenuItem patt_items[] = {
      {2, "&Attribute File"}, {10, "-"}, {12, "&Execute SQL Statement"}, {14, "&Database Update"}};
  const MenuItem misc_items[] = {{2, "&Check Connectivity"}, {6, "Calculate XY's"}, {10, "&Sort Model"}};
  // Adds a submenu at the present end of the Utilities menu, so the place of each call below
  // decides where it appears. It must therefore stay between the two plain lists.
  auto submenu = [this](int16_t index, const char* caption) {
    QMenu* sub = mnuUtilities->addMenu(caption);
    mnuU[index] = sub->menuAction();
    int16_t i = index;
    // Opening a submenu counts as a click on its index. That is how mnuU_Click gets to check the
    // SQL item of 12 and 16 before it is seen; 14 and 42 have no case there and simply open.
    connect(sub, &QMenu::aboutToShow, this, [this, i] {
      int16_t k = i;
      mnuU_Click(k);
    });
    return sub;
  };
  const MenuItem util_items[] = {{2, "Set &Defaults"}, {10, "-"}};
  add_items(this, mnuUtilities, mnuU, util_items, &Norvanta::mnuU_Click);
  add_items(this, submenu(12, "&Customer Data..."), mnuCatt, catt_items, &Norvanta::mnuCatt_Click);
  add_items(this, submenu(14, "&Node Data..."), mnuNatt, natt_items, &Norvanta::mnuNatt_Click);
  add_items(this, submenu(16, "&Pipe Data..."), mnuPatt, patt_items, &Norvanta::mnuPatt_Click);
  const MenuItem util_items2[] = {{20, "-"},      {22, "&Import"}, {24, "E&xport"},     {26, "&Merge"},
                                  {28, "&Purge"}, {30, "-"},       {32, "Data Chec&k"}, {40, "-"}};
  add_items(this, mnuUtilities, mnuU, util_items2, &Norvanta::mnuU_Click);
  add_items(this, submenu(42, "&Miscellaneous..."), mnuM, misc_items, &Norvanta::mnuM_Click);
  // No drop-down rule touches these two entries again, so they keep this state for the life of the
  // window.
  mnuNatt[12]->setEnabled(false);
  mnuNatt[14]->setEnabled(false);
  connect(mnuUtilities, &QMenu::aboutToShow, this, &Norvanta::mnuUtil_Click);
}

void Norvanta::mnuGrph_Click() {
  bool open = model_open();
  bool editor = open && form_open(kFormGDI);
  // View/Edit stays available without a model, because it then leads to the Open dialog.
  mnuG[0]->setEnabled(true);
  mnuG[2]->setEnabled(open);
  mnuG[6]->setEnabled(open);
  // The picture items need an open editor as well as a model, since the picture is taken from the
  // editor.
  mnuG[12]->setEnabled(editor);
  mnuG[14]->setEnabled(editor);
}

// Also called from other menus and through the seams with index 0 as the common way to bring up
// the editor. With no model loaded, that call opens the model dialog instead, so callers should
// check first if they don't want it.
void Norvanta::mnug_Click(int16_t& index) {
  SettingsGlobals& g = settings_globals();
  MenuSeams& m = menu_seams();
  switch (index) {
    case 0:
      if (model_loaded()) {
        Set_Busy_Pointer(-1);
        window_seams().Show_Editor();
        Set_Busy_Pointer(0);
      } else {
        Open_Model_Dialog();
      }
      break;
    case 2:
      if (model_loaded()) show_form("SetGraphics", true);
      break;
    case 6:
      if (!model_loaded()) break;
      // Has to run before the dialog, since the question whether the background changed is asked
      // after it.
      m.Record_Web_Map();
      show_form("SetBackground", true);
      // Take_Background_Changed stands first in the condition so that it is called even with the
      // editor closed; the && would otherwise skip it. Only an open editor is painted again.
      if (m.Take_Background_Changed() && form_open(kFormGDI)) m.Paint_Image(1, 1);
      break;
    case 12: {
      // The chooser starts from a pattern in the model's folder and puts the chosen name back into
      // the same variable. A result other than 0 ends the item with nothing written.
      std::string path = g.Model_Folder + "*.bmp";
      int16_t result = 0;
      g.Dialog_Result = 0;
      Choose_File(path, smsg::kBitmapCaption, 2, result, kFileChooser);
      if (result != 0) break;
      // The ending is taken off and put back, so "plan.bmp" stays as it is and does not become
      // "plan.bmp.bmp".
      path = nv::model::Strip_Extension(path) + ".bmp";
      Set_Busy_Pointer(-1);
      QImage picture = m.Editor_Picture();
      // Made whole in memory and written beside the file, then put in its
      // place: a write that fails leaves no picture cut short.
      QByteArray bytes;
      QBuffer buffer(&bytes);
      // The chain stops at the first failure. An empty picture or a failed encoding never gets as
      // far as replace_file_contents, so an existing file of that name is left alone.
      bool saved = !picture.isNull() && buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP") &&
                   nv::platform::replace_file_contents(to_native_path(path),
                                                       std::string_view(bytes.constData(), size_t(bytes.size())));
      Set_Busy_Pointer(0);
      // The confirmation only when the file was written.
      if (saved) {
        nv::platform::msg_box(smsg::kBitmapSaved, smsg::kTitleMessage, NV_MB_INFORMATION);
        Show_Status("GDI Image Saved As " + path);
      } else
        nv::platform::msg_box(smsg::bitmap_not_saved(path), smsg::kTitleError, NV_MB_CRITICAL);
      break;
    }
    case 14: {
      Set_Busy_Pointer(-1);
      QImage picture = m.Editor_Picture();
      // An empty picture counts as a failure and is not offered to the clipboard, so what was
      // there before is not replaced by nothing.
      bool copied = !picture.isNull() && m.Copy_Picture(picture);
      Set_Busy_Pointer(0);
      if (!copied) {
        nv::platform::msg_box(smsg::kClipboardFailed, smsg::kTitleError, NV_MB_CRITICAL);
        break;
      }
      // With reminders off the box stays away, the status line still tells.
      Show_Status("GDI Image Copied To The Clipboard");
      if (g.Preferences[1] != 0)
        nv::platform::msg_box(smsg::kClipboardSaved, smsg::kTitleMessage, NV_MB_INFORMATION);
      break;
    }
    default:
      break;
  }
}

// -- Utilities menu.

void Norvanta::mnuUtil_Click() {
  bool open = model_open();
  for (int16_t i : {2, 12, 14, 16, 24, 26, 28, 32, 42}) mnuU[i]->setEnabled(open);
  // Import needs no open model because it starts by making a new one.
  mnuU[22]->setEnabled(true);
}

void Norvanta::mnuU_Click(int16_t& index) {
  SettingsGlobals& g = settings_globals();
  MenuSeams& m = menu_seams();
  // The SQL item of a data submenu needs the kind's attribute table attached.
  auto sql_rule = [&m](std::map<int16_t, QAction*>& items, int16_t kind) {
    // Enabled first, then turned off unless all four conditions hold: a file type, a file name, an
    // attached table and an open database. This runs each time the submenu opens, so a link broken
    // in the meantime greys the item out.
    items[12]->setEnabled(true);
    AttLink link = m.Att_Link(kind);
    bool complete =
        link.file_type != 0 && !link.file_name.empty() && link.attached != 0 && link.database_open != 0;
    if (!complete) items[12]->setEnabled(false);
  };
  switch (index) {
    case 2:
      show_form("SetDefaults", true);
      break;
    case 12:
      sql_rule(mnuCatt, kAttCustomers);
      break;
    case 16:
      sql_rule(mnuPatt, kAttPipes);
      break;
    // A new model is made first, and a cancel there drops the import. The editor comes up next,
    // and the mode is set last before the form, as the form is shared with Merge and Purge.
    case 22: {
      std::string name =
          model_open() ? nv::model::Get_Dir_Part(g.Current_Model) + "/NewModel" : std::string();
      New_Model(name, 0);
      if (g.Dialog_Result != 0) break;
      int16_t zero = 0;
      mnug_Click(zero);
      menu_state().Import_Mode = 0;
      show_form("SetImport", true);
      break;
    }
    case 24:
      show_form("SetExport", true);
      break;
    case 26:
    case 28:
      // One form serves three commands, told apart by this mode: 0 for Import, 1 for Merge (item
      // 26) and 2 for Purge (item 28). It must be set before the form is shown.
      menu_state().Import_Mode = index == 26 ? 1 : 2;
      m.Grd_Show_Settings_Page(1);
      show_form("SetImport", true);
      m.Paint_Image(1, 0);
      break;
    case 32:
      if (!model_loaded()) break;
      show_form("SetDataCheck", true);
      // The data check may be run with the editor closed, in which case there is no picture to
      // paint again.
      if (form_open(kFormGDI)) m.Paint_Image(1, 1);
      break;
    default:
      break;
  }
}

namespace {

// The items of the three data submenus; `table` is the kind's open table
// that an executed SQL statement repaints (0 none).
void attribute_item(int16_t kind, int16_t index, int16_t table) {
  MenuSeams& m = menu_seams();
  m.Grd_Show_Settings_Page(1);
  // The forms opened below serve all three kinds, and this shared field tells them which one is
  // meant, so it has to be set before any of them is shown.
  menu_state().Att_Kind = kind;
  switch (index) {
    case 2:
      if (model_loaded()) show_form("SetAtt", true);
      break;
    case 4:
      if (!model_loaded()) break;
      // Customers and nodes have their own load update. The pipe submenu has no item 4, and for
      // that kind neither line applies.
      if (kind == kAttCustomers) m.Update_External_Loads(1, 0, 1);
      if (kind == kAttNodes) m.Update_Node_Loads_From_Att(1);
      break;
    case 12:
      show_form("SetSQL", true);
      // The rows are painted again only if this kind has a table, that table is open, and the
      // dialog ended with result 1. Nodes pass 0 for the table and so never reach the painting.
      if (table != 0 && form_open(table) && settings_globals().Dialog_Result == 1) m.Paint_Rows(table);
      break;
    case 14:
      show_form("SetDBUpdate", true);
      break;
    default:
      break;
  }
}

}  // namespace

void Norvanta::mnuCatt_Click(int16_t& index) { attribute_item(kAttCustomers, index, kFormViewCust); }
// The node SQL and update items stay disabled: nothing runs them.
void Norvanta::mnuNatt_Click(int16_t& index) {
  // Other indices leave Att_Kind alone and only select the settings page, the step with which
  // attribute_item begins for every item.
  if (index == 2 || index == 4)
    attribute_item(kAttNodes, index, 0);
  else
    menu_seams().Grd_Show_Settings_Page(1);
}
void Norvanta::mnuPatt_Click(int16_t& index) { attribute_item(kAttPipes, index, kFormViewPipe); }

void Norvanta::mnuM_Click(int16_t& index) {
  MenuSeams& m = menu_seams();
  // What the editor looked like is noted before any item runs. Calculate XY's unloads the editor,
  // and its window and colouring can't be asked about afterwards.
  bool editor_was_open = form_open(kFormGDI);
  // An editor a command closes comes back as it was: maximised or not.
  const bool editor_was_maximised = editor_was_open && nv::editor::gdi() && nv::editor::gdi()->isMaximized();
  // A Coded_Kind of 0 or more means the picture is coded; a negative value means it is not.
  const bool editor_was_coded = editor_was_open && nv::editor::paint_state().Coded_Kind >= 0;
  bool loaded = model_loaded();
  if (!loaded) return;
  switch (index) {
    case 2:
      m.Check_Connectivity();
      // An open node table is painted again so that its rows agree with the check just made.
      if (form_open(kFormViewNode)) m.Paint_Rows(kFormViewNode);
      break;
    case 6:
      // The editor is taken down before the coordinates are calculated; the code after the switch
      // brings it back.
      if (form_open(kFormGDI)) m.Unload_Form(kFormGDI);
      show_form("CalcXY", true);
      break;
    case 10:
      Show_SortSpec();
      break;
    default:
      break;
  }
  // Shown again only when the item closed it: one still open stays where it
  // stands, behind the window the user was in (brought forward, it covered
  // that window once a box of the item was answered).
  if (editor_was_open && !form_open(kFormGDI)) {
    int16_t zero = 0;
    mnug_Click(zero);
    // The pointer is fetched again because the earlier window is gone. It may be null if the
    // editor did not come up, and one already maximised is left as it is.
    if (editor_was_maximised)
      if (nv::editor::GDI* g = nv::editor::gdi(); g && !g->isMaximized()) g->showMaximized();
  }
  // Applies to an editor that was reopened and to one that stayed open. The coding is restored
  // only if it was there before and is gone now, and the picture is painted afterwards so that it
  // shows the coding.
  if (editor_was_open) {
    // Coded as it was, with its legend, though the solution went stale.
    if (editor_was_coded && nv::editor::gdi() && nv::editor::paint_state().Coded_Kind < 0) {
      nv::editor::Code_Picture_With_Legend();
      nv::editor::Paint_Image(1, 0);
    }
  }
}

// -- Window menu.

void Norvanta::mnuWindow_Click() {
  // The list is built anew at each opening. Clearing the menu deletes the entries it owns, so the
  // map has to be emptied with it or it would keep pointers to deleted actions.
  mnuWindow->clear();
  mnuW.clear();
  QAction* heading = add_item(mnuWindow, mnuW, 10, "Open Windows...");
  heading->setEnabled(false);
  const auto subs = mdi->subWindowList();
  for (QMdiSubWindow* w : subs) {
    QAction* a = mnuWindow->addAction(w->windowTitle());
    a->setCheckable(true);
    // The tick marks the window in front at the moment the menu opens.
    a->setChecked(w == mdi->activeSubWindow());
    // A window may close while its entry still exists. The guarded pointer then turns null and the
    // click does nothing, where a plain pointer would dangle.
    QPointer<QMdiSubWindow> target = w;
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdi->setActiveSubWindow(target);
    });
  }
}

// -- Help menu.

void Norvanta::build_help_menu() {
  // The Help entries are added in several lists so that the two submenus fall at their places
  // between them. All the plain lists share one map, so their indices must not collide with 10 and
  // 22, the submenus' own.
  const MenuItem help_head[] = {{4, "View &Help Guide"}, {8, "-"}};
  add_items(this, mnuHelp, mnuH, help_head, &Norvanta::mnuH_Click);
  mnuH[4]->setShortcut(QKeySequence(Qt::Key_F1));
  QMenu* tech = mnuHelp->addMenu("&Technical Support...");
  mnuH[10] = tech->menuAction();
  const MenuItem tech_items[] = {
      {2, "&Contact Information"}, {6, "&Send Help Request"}, {7, "Go To &Website"}};
  add_items(this, tech, mnuTECH, tech_items, &Norvanta::mnuTECH_Click);
  const MenuItem help_middle[] = {{11, "-"},
                                  {13, "View &Demonstration Guide"},
                                  {14, "&View User's Manual"},
                                  {16, "View &UKDM Guide"},
                                  {17, "View &USDM Guide"},
                                  {18, "View &MEDM Guide"},
                                  {20, "-"}};
  add_items(this, mnuHelp, mnuH, help_middle, &Norvanta::mnuH_Click);
  QMenu* terms = mnuHelp->addMenu("&Third Party Terms && Conditions...");
  mnuH[22] = terms->menuAction();
  const MenuItem terms_items[] = {{2, "Google Maps/Google Earth Additional Terms of Service"},
                                  {4, "Google Privacy Policy"},
                                  {6, "Bing Maps Terms Of Use"},
                                  {8, "Bing Maps Microsoft Privacy Policy"}};
  add_items(this, terms, mnuTerms, terms_items, &Norvanta::mnuTerms_Click);
  const MenuItem help_tail[] = {{30, "-"}, {31, "Go To Online Updates Page"}, {32, "&About Norvanta"}};
  add_items(this, mnuHelp, mnuH, help_tail, &Norvanta::mnuH_Click);
  connect(mnuHelp, &QMenu::aboutToShow, this, &Norvanta::mnuHELP_Click);
}

// Callers append a file name directly, so the returned text has to end with a separator.
std::string docs_folder() { return shipped_folder("docs"); }

// The index is that of the Help menu entry. One table serves both the check whether a guide exists
// and the click that opens it, so the two can't disagree about the file.
const Guide kGuides[6] = {{4, "NV100_Help.pdf"},
                          {13, "NV100_DemoGuide.pdf"},
                          {14, "NV100_Manual.pdf"},
                          {16, "NV100_UKDesign_Guide.pdf"},
                          {17, "NV100_USDesign_Guide.pdf"},
                          {18, "NV100_MEDesign_Guide.pdf"}};

// Greys out guides whose file is not there. The check is made at each opening, so a guide added
// while the program runs becomes available without a restart.
void Norvanta::mnuHELP_Click() {
  const std::string docs = docs_folder();
  for (int16_t i : {4, 13, 14}) {
    for (const auto& gd : kGuides)
      if (gd.index == i) mnuH[i]->setEnabled(file_there(docs + gd.file));
  }
  int16_t dm = model_values().Design_Method;
  // Each of these methods has one guide: 102, for example, gives entry 17. Method 101 and unlisted
  // ones give 0, and no design guide is checked.
  int16_t entry = dm == 100 ? 16 : dm == 102 ? 17 : dm == 104 ? 18 : 0;
  if (entry != 0 && mnuH[entry]->isVisible())
    for (const auto& gd : kGuides)
      if (gd.index == entry) mnuH[entry]->setEnabled(file_there(docs + gd.file));
}

// Looks in the docs folder first. If the file is not there, missing_message chooses between an
// error box that names the path and a second try in the current folder.
void Norvanta::open_guide(const char* file, bool missing_message) {
  const std::string path = docs_folder() + file;
  if (file_there(path)) {
    // The result of an existing document's open is not examined.
    nv::platform::open_document(path);
    return;
  }
  if (missing_message) {
    nv::platform::msg_box(smsg::guide_missing(path), smsg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  // The bare name, in the current folder.
  std::error_code ec;
  // With the error code passed in, a current folder that can't be read gives an empty path instead
  // of an exception. Opening then fails in the usual way and the user gets the message below.
  std::string bare = from_native_path(std::filesystem::current_path(ec).string()) + "/" + file;
  if (!nv::platform::open_document(bare))
    nv::platform::msg_box(smsg::kDocumentError, smsg::kTitleError, NV_MB_CRITICAL);
}

void Norvanta::open_web_page(const std::string& address, const char* failure) {
  bool ok = false;
  // A thrown error leaves ok false, so it ends in the same message as a refused open.
  ignoring_errors([&] { ok = nv::platform::open_document(address); });
  if (!ok) nv::platform::msg_box(failure, smsg::kTitleError, NV_MB_CRITICAL);
}

void Norvanta::mnuH_Click(int16_t& index) {
  // Guides are looked up first and end the method. Entries 17 and 18 ask for the error box if the
  // file is absent; the other guides take the try in the current folder.
  for (const auto& gd : kGuides)
    if (gd.index == index) {
      open_guide(gd.file, index == 17 || index == 18);
      return;
    }
  if (index == 31) open_web_page(kUpdatesPage, smsg::kUpdatesError);
  if (index == 32)
    nv::platform::msg_box(startup_globals().Revision_Text, smsg::kTitleInformation, NV_MB_INFORMATION);
}

// The parts are joined in the order they are read. A single "\r" starts a new line and the double
// one leaves an empty line before the website.
std::string contact_text() {
  std::string text = "Toll Free Number: ";
  for (const char* part : {kTollFree, " (US Only)\rTelephone Number: ", kTelephone, "\rEmail: ", kSupportAddress,
                           "\r\rWebsite: ", kWebsite})
    text += part;
  return text;
}

void Norvanta::mnuTECH_Click(int16_t& index) {
  if (index == 2) nv::platform::msg_box(contact_text(), smsg::kTitleContact, NV_MB_INFORMATION);
  if (index == 6) Request_Help();
  if (index == 7) open_web_page(kWebsite, smsg::kSiteError);
}

void Norvanta::mnuTerms_Click(int16_t& index) {
  // Index 2 gives position 0 and index 8 gives position 3. The test on range and evenness keeps
  // other indices from reading outside the table.
  if (index >= 2 && index <= 8 && index % 2 == 0)
    open_web_page(kTermsPages[index / 2 - 1], smsg::kTermsError);
}

// Reached from eventFilter when the pointer moves over the MDI area's own surface, where it is no
// longer over the editor.
void Norvanta::MDIForm_MouseMove() { neighbour_seams().Editor_Mouse_Active = 0; }

// Answers through cancel: 1 keeps the window open. The printing windows are checked first, and an
// open one refuses the close without a choice, before any question about commands or the model is
// asked.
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
  // Close_Model is asked only when a model is open, and any result other than 0 keeps the window
  // open, so a closing the user backs out of does not end the program.
  if (!settings_globals().Current_Model.empty() && Close_Model(1, 0) != 0) cancel = 1;
}

void Norvanta::MDIForm_Unload() {
  if (main_window_state().unloaded) return;
  // Set before the forms are unloaded, so a second call that arrives during that work returns at
  // once. End_Program thus runs at most once through here.
  main_window_state().unloaded = true;
  Unload_All_Forms();
  // The main settings file, the program-wide defaults and graphic
  // settings, the query settings, then the calculation library.
  End_Program();
}

// The unload runs only after the query has agreed, because nothing in it can be undone. Ignoring
// the event leaves the window as it was.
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

// The menu bar's letters win over those of the windows inside the main
// window (a tab, a button, a label's): Alt+R opens the Report menu, not a
// tab of the window in front that has the same letter.
bool Norvanta::menu_bar_takes(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Shortcut) return false;
  auto* w = qobject_cast<QWidget*>(receiver);
  QMenuBar* bar = menuBar();
  // Passes over receivers that are not widgets, those in other top-level windows such as dialogs,
  // and the menu bar with its children, which handle their own letters.
  if (!w || w->window() != this || w == bar || bar->isAncestorOf(w)) return false;
  const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
  // Only a single key press with Alt can match a menu letter. F1, Ctrl combinations and key
  // sequences of several steps go on to their usual receiver.
  if (key.count() != 1 || !(key[0].keyboardModifiers() & Qt::AltModifier)) return false;
  // "&Report" answers to Alt+R and "Graphic&s" to Alt+S. Hidden or disabled menus are skipped, so
  // their letters remain free for the window in front.
  for (QAction* a : bar->actions())
    if (a->isVisible() && a->isEnabled() && a->menu() && QKeySequence::mnemonic(a->text()) == key) {
      bar->setActiveAction(a);
      return true;
    }
  return false;
}

// A mouse move is noted but not consumed, so the area still receives it. The menu letters are
// tried before Press_Button_At_Once, which gives them precedence over buttons; true from either
// stops the event there.
bool Norvanta::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdi->viewport() && event->type() == QEvent::MouseMove) MDIForm_MouseMove();
  if (menu_bar_takes(watched, event)) return true;
  if (Press_Button_At_Once(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

namespace {
QPointer<Norvanta>& main_window_pointer() {
  // A guarded pointer turns null when the window is destroyed, so callers never receive the
  // address of a window that is gone.
  static QPointer<Norvanta> w;
  return w;
}
}  // namespace

// Makes the window on first use, and again if the earlier one was destroyed. The pointer is
// assigned only after the constructor has returned, so code run from the constructor must not call
// this, or it would start a second window.
Norvanta* main_window() {
  QPointer<Norvanta>& w = main_window_pointer();
  if (!w) w = new Norvanta;
  return w;
}

// Never makes a window: the result is null before the first main_window() call and after the
// window is destroyed. It suits code that must not bring the window up as a side effect.
Norvanta* made_main_window() { return main_window_pointer(); }

// Fills in the functions through which other modules reach this one. It has to run before any of
// them is called. Binding alone does not make the window, as the functions that need it fetch it
// when they are called.
void bind_window_seams() {
  NeighbourSeams& s = neighbour_seams();
  s.Main_Window = []() -> QWidget* { return main_window(); };
  s.Show_About_Splash = [] { Show_About_Splash(); };
  s.Open_Model = [](int16_t graphics, int16_t ask) { Open_Model(graphics, ask); };
  s.mnug_Click = [](int16_t index) { main_window()->mnug_Click(index); };
  s.Enable_Solve_Commands = [] { nv::analysis::Enable_Solve_Commands(); };
  window_seams().Update_Autosave_Timer = Update_Autosave_Timer;
  window_seams().Stop_Autosave_Timer = Stop_Autosave_Timer;
  nv::editor::bind_editor_seams();
  nv::editor::bind_annotation_records();
  window_seams().Read_Image_List = [](const std::string& base, int16_t& append) {
    nv::editor::Read_Image_List(base, append);
  };
  // These forms replace whatever was registered under the same name. The flag that show_form
  // callers give is ignored for both.
  menu_seams().forms["ViewHdr"] = [](bool) { nv::analysis::Show_View_Hdr(); };
  menu_seams().forms["ViewCustCSV"] = [](bool) {
    // The file name is read when the form is opened, not now, so it must be set before the form is
    // asked for.
    nv::exchange::Show_ViewCustCSV(editor_window_command_state().Cust_CSV_File);
  };
  nv::output::print_data_targets()[kFormViewNotes] = [] {
    // With no notes window open, the print request does nothing.
    if (ViewNotes* v = open_view_notes()) v->Print_Data();
  };
  // Writes the program-wide defaults first and the graphic settings second. An exception in the
  // first would leave the second unwritten.
  s.Save_Program_Settings = [] {
    int16_t dft = 3;
    nv::model::Dft_File_IO(dft, "");
    nv::model::Grf_File_IO(2, "");
  };
}

}  // namespace nv::shell
