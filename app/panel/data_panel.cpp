#include "panel/data_panel.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/model_io.h"
#include "editing/edit_seams.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "panel/panel.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"

namespace nv::editor {
namespace {

constexpr int16_t kEnter = 13, kEsc = 27, kDelete = 46;

void set_button_blank() { edit_seams().Grd_Set_Button(0, ""); }

// An in-place editor that handles Esc drops its edit; the window's own
// Esc handling of the same key then leaves the command alone.
void drop_editor(QWidget* editor) {
  wait_state().Esc_Armed = 0;
  editor_seams().Grd_Edit_Row = 0;
  // The keys stay with the panel's grid, so that the next Escape reaches
  // the page (left to Qt, the focus went to the command box).
  if (editor) nv::platform::hide_cell_editor(editor, panel_grid());
}

}  // namespace

namespace {

// Enter in a cell editor takes its value into the item, as leaving the
// page does: a cell never shows a value its item does not hold. An item's
// page is applied and shown again from the item, on the row it was on; a
// page that applies on going on (a new item's data, "Continue...") takes
// the value into its cell and stays, as Tab does: its button, or Enter on
// the grid, ends it (the page ended there, and what was typed next went to
// the command's next prompt).
void commit_on_enter(int16_t list_choice) {
  editor_seams().Grd_Commit_Cell_Edit(list_choice);
  if (command_state().Panel_Entry_Lock != 0) return;
  nv::platform::FlexGrid* g = panel_grid();
  const int32_t row = g ? g->Row() : 0, top = g ? g->TopRow() : 0;
  const int16_t code = g && row >= 0 && row < g->Rows() ? int16_t(g->RowData(row)) : int16_t(0);
  const PickState& p = pick_state();
  // The page's kind as it is asked for (an image's page is kept as 29; a
  // drawing entity's needs its layer, and stays as applied).
  const int16_t kind = p.Panel_Item_Kind == 29 ? int16_t(14) : p.Panel_Item_Kind;
  const int32_t record = p.Panel_Item_Record;
  if (!Grd_Take_Typed_Values()) return;
  if (kind <= 0 || kind == 28 || record <= 0) return;
  Grd_Show_Item(kind, record, 1, 0);
  g = panel_grid();
  if (!g || g->Rows() <= 1) return;
  const int16_t again = Grd_Row_Of_Code(code);
  if (top > 0 && top < g->Rows()) g->setTopRow(top);
  if (again > 0) g->setRow(again);
}

}  // namespace

bool Grd_Take_Typed_Values() {
  // Values wait only while the button offers to apply them.
  if (!panel_button_enabled() || panel_button_caption().rfind("Apply", 0) != 0) return true;
  if (command_state().Panel_Entry_Lock != 0) return true;
  if (editor_seams().Grd_Apply_Values(1) != 0) return false;
  set_button_blank();
  nv::shell::model_io_state().Model_Saved = 0;
  return true;
}

void GRD_CMD_Click() {
  EditorSeams& s = editor_seams();
  s.Grd_Commit_Cell_Edit(0);
  if (s.Grd_Apply_Values(1) != 0) return;
  set_button_blank();
  nv::shell::model_io_state().Model_Saved = 0;
  if (command_state().Panel_Entry_Lock != 0) wait_state().Click_State = 1;
  s.Grd_Show_Settings_Page(1);
}

void GRD_Click(int32_t row, int32_t col) { editor_seams().Grd_Click_Row(row, col); }

void GRD_KeyDown(int16_t& KeyCode, int16_t) {
  GDI* g = gdi();
  if (KeyCode == kDelete && g && g->page_code() == 98) editor_seams().Grd_Delete_Favorite();
}

void GRD_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  GRD_CMD_Click();
}

void GRD_Scroll() { editor_seams().Grd_Commit_Cell_Edit(0); }

void GRD_HDR_Click(int32_t code) {
  set_button_blank();
  if (editor_seams().Grd_Building_Page != 0) return;
  if (code == 98 || code == 99) {
    editor_seams().Show_Item_In_Data_Panel(0, int16_t(code), 1);
    return;
  }
  const bool edit =
      code == 1 || code == 2 || code == 3 || code == 4 || code == 6 || code == 8 || code == 9 || code == 10;
  if (!edit) return;
  // These commands pick and wait like any other; inside another command's
  // wait they would run without the router and nest a second command.
  if (Cmd_Active() != 0 || command_state().Running_Cmd != 0) {
    nv::platform::beep();
    return;
  }
  switch (code) {
    case 1:
      call_method("CMD_Edit_UGD", {1, 1, 0});
      break;
    case 2:
      call_method("CMD_Edit_Node", {1, 0});
      break;
    case 3:
      call_method("CMD_Edit_Pipe", {1, 0});
      break;
    case 4:
      call_method("CMD_Edit_Cust", {1, 0});
      break;
    case 6:
      call_method("CMD_Edit_Vtx", {1, 0});
      break;
    case 8:
      call_method("CMD_Edit_UGD", {0, 1, 0});
      break;
    case 9:
      call_method("CMD_Edit_User_Text", {1, 0});
      break;
    case 10:
      call_method("CMD_Edit_UGD", {5, 1, 0});
      break;
    default:
      break;
  }
}

void GRD_COMBO_Click() {
  if (panel_state().Panel_Edit_State != 0) editor_seams().Grd_Commit_Cell_Edit(0);
}

void GRD_COMBO_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == kEsc) drop_editor(gdi() ? gdi()->GRD_COMBO : nullptr);
}

void GRD_COMBO_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  commit_on_enter(0);
}

void GRD_DAT_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == kEsc) drop_editor(gdi() ? gdi()->GRD_DAT : nullptr);
}

void GRD_DAT_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  commit_on_enter(0);
}

void GRD_LST_Click() {
  if (panel_state().Panel_Edit_State != 0) editor_seams().Grd_Commit_Cell_Edit(1);
}

void GRD_LST_KeyDown(int16_t& KeyCode, int16_t) {
  GDI* g = gdi();
  const int32_t row_code = g && g->GRD && g->GRD->Row() >= 0 ? g->GRD->RowData(g->GRD->Row()) : 0;
  if (KeyCode == kEsc) {
    drop_editor(g ? g->GRD_LST : nullptr);
    return;
  }
  if (KeyCode != kDelete || row_code != kAttachedFittingRow) return;
  drop_editor(g ? g->GRD_LST : nullptr);
  if (g && g->GRD) {
    g->GRD->RemoveItem(g->GRD->Row());
  }
}

void GRD_LST_KeyPress(int16_t& KeyAscii) {
  // The list looks its entries up by the keys typed; what they spell is
  // kept, so that a text naming no entry is refused, not taken as the
  // entry the list stood on.
  std::string& typed = panel_state().List_Typed_Text;
  if (KeyAscii == 8 && !typed.empty()) typed.pop_back();
  if (KeyAscii >= 32 && KeyAscii != 127) typed += char(KeyAscii);
  if (KeyAscii != kEnter) return;
  KeyAscii = 0;
  commit_on_enter(2);
}

}  // namespace nv::editor
