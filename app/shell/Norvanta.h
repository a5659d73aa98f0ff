// The main window: the program's multiple-document frame with its eight
// menus, the search for the companion calculator, the menu entries that
// depend on the design method, and the close request and unload that end
// the program.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <map>
#include <string>

class QMdiArea;
class QMenu;
class QAction;

namespace nv::shell {

// Where the companion calculator may be installed, searched in this order;
// the last path found wins. Paths without a drive lie on the current drive.
struct CompanionPath {
  const char* path;
  int16_t code;
  const char* arguments;  // appended to the path to start it
};
extern const CompanionPath kCompanionPaths[8];
// The code of the last path of the table that exists, 0 for none.
int16_t Find_Companion_Program();
// The command that the Analysis menu's companion item starts; empty for code 0.
std::string Companion_Command(int16_t code);

struct MainWindowState {
  int16_t Kelvara_Install = 0;
  bool unloaded = false;  // the unload ran: the program's end is done
};
MainWindowState& main_window_state();

class Norvanta : public QMainWindow {
  Q_OBJECT
 public:
  explicit Norvanta(QWidget* parent = nullptr);
  // The entries each design method shows or hides; run at creation and
  // again when the program's design method changes.
  void apply_design_method_visibility();

  QMdiArea* mdi = nullptr;
  // The menus by their names and their items by index.
  QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuAnalysis = nullptr, *mnuReport = nullptr,
        *mnuGraphics = nullptr, *mnuUtilities = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
  std::map<int16_t, QAction*> mnuF, mnuA, mnuR, mnuH;
  // The other menus' items and submenus by index.
  std::map<int16_t, QAction*> mnue, mnuG, mnuU, mnuCatt, mnuNatt, mnuPatt, mnuM, mnuW, mnuTECH, mnuTerms;
  // The File menu's submenus by their items.
  std::map<int16_t, QAction*> mnuB, mnuPref, mnuEX;

  void MDIForm_Load();
  void MDIForm_MouseMove();
  void MDIForm_QueryUnload(int16_t& cancel);
  void MDIForm_Unload();
  void mnuFile_Click();  // the drop-down rule
  void mnuF_Click(int16_t& index);
  void mnuB_Click(int16_t& index);
  void mnuPref_Click(int16_t& index);
  void mnuEX_Click(int16_t& index);
  void mnuEdit_Click();  // the Edit menu's drop-down rule
  void mnuE_click(int16_t& index);
  void mnuA_Click(int16_t& index);
  void mnuRpt_Click();  // the Report menu's drop-down rule
  void MNUR_CLICK(int16_t& index);
  void mnuGrph_Click();  // the Graphics menu's drop-down rule
  void mnug_Click(int16_t& index);
  void mnuUtil_Click();  // the Utilities menu's drop-down rule
  void mnuU_Click(int16_t& index);
  void mnuCatt_Click(int16_t& index);
  void mnuNatt_Click(int16_t& index);
  void mnuPatt_Click(int16_t& index);
  void mnuM_Click(int16_t& index);
  void mnuWindow_Click();  // the list of child windows
  void mnuHELP_Click();    // the Help menu's drop-down rule
  void mnuH_Click(int16_t& index);
  void mnuTECH_Click(int16_t& index);
  void mnuTerms_Click(int16_t& index);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool menu_bar_takes(QObject* receiver, QEvent* event);
  void build_menus();
  void build_file_menu();
  void build_edit_analysis_report_menus();
  void build_graphics_utilities_menus();
  void build_help_menu();
  void open_table_window(int16_t form, const char* name);
  void open_report_viewer(const std::string& path, const char* caption);
  void open_guide(const char* file, bool missing_message);
  void open_web_page(const std::string& address, const char* failure);
  void file_item(int16_t index);
};

// The guides of the Help menu, by item, in the documents folder.
struct Guide {
  int16_t index;
  const char* file;
};
extern const Guide kGuides[6];
// The documents folder: docs/ beside the program's folder, as samples/.
std::string docs_folder();
// The five lines of the contact information.
std::string contact_text();

// The program's one main window (made at the first call).
Norvanta* main_window();
// The main window when it has been made, else nullptr (it is not made).
Norvanta* made_main_window();
// Binds the main window, the about window and the model's open into the
// shell's seams, and the writers of the program-wide settings at the end.
void bind_window_seams();

}  // namespace nv::shell
