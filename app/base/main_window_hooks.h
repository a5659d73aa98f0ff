// The main window as the rooms beneath the shell reach it: the parent of
// their dialogs, the area their windows open in, and the menu items they
// act on. The shell fills these at start-up; until then there is no main
// window and nothing happens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QMdiArea;
class QWidget;

namespace nv::shell {

struct MainWindowHooks {
  // The main window, made if it is not there yet.
  std::function<QWidget*()> Main_Window = [] { return static_cast<QWidget*>(nullptr); };
  // The area the program's windows open in: that of the main window bound
  // to the shell's hooks (none before), and that of the main window made if
  // it is not there yet.
  std::function<QMdiArea*()> Mdi_Area = [] { return static_cast<QMdiArea*>(nullptr); };
  std::function<QMdiArea*()> Main_Mdi_Area = [] { return static_cast<QMdiArea*>(nullptr); };
  // An item of the Edit menu, as if clicked.
  std::function<void(int16_t item)> Edit_Menu_Click = [](int16_t) {};
  // An item of the Report menu, as if clicked.
  std::function<void(int16_t item)> Report_Menu_Click = [](int16_t) {};
  // The Analysis menu's items enabled after the editor's panel width is set.
  std::function<void()> Enable_Analysis_Items = [] {};
};

MainWindowHooks& main_window_hooks();
void reset_main_window_hooks();

// What a command did, in the main window's status bar: a word, not a box
// the user must close.
void Show_Status(const std::string& text);

}  // namespace nv::shell
