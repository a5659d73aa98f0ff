#include "base/shell_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::shell {

int16_t Set_Busy_Pointer(int16_t mode) {
  HelperGlobals& h = helper_globals();
  int16_t before = h.Mouse_Pointer;
  if (mode == -2 || mode == -1) {
    h.Mouse_Pointer = kPointerHourglass;
    h.Auto_Save_Parked = h.Auto_Save_Hold;
    h.Auto_Save_Hold = 0;
    if (mode == -2) h.Busy_Flag = 1;
  } else {
    h.Mouse_Pointer = mode;
    h.Auto_Save_Hold = h.Auto_Save_Parked;
    h.Busy_Flag = 0;
    h.Editor_Hint_Text.clear();
  }
  nv::platform::set_wait_cursor(h.Mouse_Pointer == kPointerHourglass);
  return before;
}

void Set_Solution_State(int16_t state) {
  HelperGlobals& h = helper_globals();
  auto& seams = neighbour_seams();
  const auto& table = form_placement_state().Form_Table;
  h.Solution_Current = state;
  if (table[kFormGDI].open != 0) seams.Set_Editor_Solution_Images(state);
  // The solve's date gives way to the stale mark whichever windows are
  // open: the saved model reads its state from it. A header that already
  // says the model has no current solution ("*** Not Solved Yet ***", the
  // mark itself, or an empty item, which shows as the former) keeps its
  // words, so that opening the editor on it changes nothing to save.
  char solved[258] = {};
  if (state == 0 && GetHdrVal(98, solved) > 0 && solved[0] != '*')
    SetHdrVal(98, Make_Dll_Buffer(msg::kSolutionStale, 0).c_str());
  if (table[kFormViewHdr].open != 0) seams.Set_Header_View_Solution_Cell(seams.Get_Hdr_Text(98));
  int16_t dm = model_values().Design_Method;
  if (dm == 100 || dm == 101 || dm == 102) {
    int16_t stale = 0;
    seams.Set_Design_Status_Icon(stale);
  }
}

std::string Get_Path_Folder(const std::string& path) {
  if (Buffer_To_Text(path, 0).empty()) return {};
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (is_separator(path[i])) last = i;
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string Get_Name_Upper(const std::string& path) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (is_separator(path[i])) last = i;
  std::string name = last == std::string::npos ? path : path.substr(last + 1);
  return neighbour_seams().Strip_Extension(nv::platform::ascii_upper(name));
}

void Send_Tab_Key() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

}  // namespace nv::shell
