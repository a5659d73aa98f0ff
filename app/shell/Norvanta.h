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

  QMdiArea* mdi = nullptr;
  // The menus by their names and their items by index.
  QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuAnalysis = nullptr, *mnuReport = nullptr,
        *mnuGraphics = nullptr, *mnuUtilities = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
  std::map<int16_t, QAction*> mnuF, mnuA, mnuR, mnuH;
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
  void mnuE_click(int16_t& index);
  void mnug_Click(int16_t& index);
  void mnuH_Click(int16_t& index);
  void MNUR_CLICK(int16_t& index);
  void mnuWindow_Click();  // the list of child windows

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_menus();
  void build_file_menu();
  void file_item(int16_t index);
  void apply_design_method_visibility();
};

// The program's one main window (made at the first call).
Norvanta* main_window();
// Binds the main window, the about window and the model's open into the
// shell's seams, and the writers of the program-wide settings at the end.
void bind_window_seams();

}  // namespace nv::shell
