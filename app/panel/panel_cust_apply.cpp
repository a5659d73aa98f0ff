// Applying the customer page: every row written to the customer as one
// undo step, its attribute cells (with the UK service fittings stored
// again slot by slot), the load moved between its supply main's end nodes
// when a load field changed, and the open customer table repainted.
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/record_access.h"
#include "editing/cust_loads.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "lists/code_conversions.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::FlexGrid;
constexpr int kFittingSlots = 10;

double code_of(const char* key, const std::string& t) { return nv::lists::List_Text_To_Code(key, t); }

// The fields whose change moves the customer's load on its main's nodes.
constexpr int32_t kLoadFields[] = {403, 404, 444, 421, 426, 427};

// The rows whose number the applier writes into their own field: a
// coordinate's only once its editor was opened.
bool cust_number_row(int16_t code, const std::array<int16_t, 6>& flags) {
  switch (code) {
    case 421:
    case 404:
    case 412:
    case 413:
      return true;
    case 406:
      return flags[kX1] != 0;
    case 407:
      return flags[kY1] != 0;
    case 435:
      return flags[kZ1] != 0;
    case 416:
      return flags[kX2] != 0;
    case 417:
      return flags[kY2] != 0;
    default:
      return false;
  }
}

}  // namespace

void Grd_Save_Att_Cell(const std::string& text, int16_t kind, int32_t position, int16_t field) {
  // The panel's position counts from 1, the dynaset's from 0.
  if (position < 1) return;
  // A value the field cannot hold keeps the old one, and a number the field
  // keeps otherwise (its decimals, a whole number) is stored as it shows:
  // either is said.
  std::string note;
  const int16_t written = nv::data::Save_Att_Cell(text, kind, position - 1, field, &note);
  if (!note.empty())
    nv::platform::msg_box(note, written ? "Norvanta Reminder..." : "Norvanta Warning...",
                          NV_MB_OK | (written ? NV_MB_INFORMATION : NV_MB_EXCLAMATION));
}

int16_t Grd_Apply_Cust() {
  FlexGrid* g = panel_grid();
  if (!g) return -1;
  const int32_t r = Grd_Row_Int(438);
  if (r == 0) return -1;
  PanelSeams& seams = panel_seams();
  PanelState& ps = panel_state();
  const int32_t position = ps.Panel_Att_Position;
  const bool uk = att_file_type(0) == 7;
  const auto& flags = ps.Coord_Edit_Flags;
  // A number the store's table refuses for its field (a unit count below
  // none, a load past what the solve takes) is said and not taken: the
  // apply ends before anything is written, the cell shows the value kept.
  if (Grd_Typed_Number_Refused() || Grd_Place_Refused("Customer")) return -1;
  for (int32_t row = 0; row < g->Rows(); ++row) {
    if (Grd_Row_Builder_Hidden(row)) continue;
    const int16_t code = int16_t(g->RowData(row));
    const std::string text = nv::shell::Buffer_To_Text(g->TextMatrix(row, 1));
    // A symbol's size carries its style in its sign: a negative one typed
    // would turn a share of the display into model units, or back.
    if (code == 439 && g->RowHeight(row) > 0 && Grd_Row_Number(439, text) < 0) {
      nv::shell::Refuse_Out_Of_Range("Symbol Size", "Customer", text);
      Grd_Show_Built_Value(439);
      return -1;
    }
    if (!cust_number_row(code, flags)) continue;
    const double v = Grd_Row_Number(code, text);
    if (v == cd(r, code) || !nv::shell::Store_Value_Refused(3, r, code, v, text)) continue;
    Grd_Show_Built_Value(code);
    return -1;
  }
  int16_t s = 1;
  // The journal copies the customer with its attribute record before the
  // fitting slots are cleared, so an undo brings the fittings back.
  Undo_Save_Cust(r, s, 0);
  CopyCdt(r, 0);
  if (uk)
    for (int i = 1; i <= kFittingSlots; ++i)
      for (const char* name : {"FITTING_", "FTG_SEG_"})
        if (const int32_t f = Find_Att_Field(0, name + std::to_string(i)); f > 0)
          Grd_Save_Att_Cell("0", 0, position, f);
  int16_t slot = 0;
  for (int32_t row = 0; row < g->Rows(); ++row) {
    // Rows the page hid for values that do not apply (the other load
    // application's rows, the size of a default symbol) are passed over;
    // rows of a folded group hold the customer's values and are applied.
    if (Grd_Row_Builder_Hidden(row) || Grd_Text_Row_Kept(row)) continue;
    const std::string text = nv::shell::Buffer_To_Text(g->TextMatrix(row, 1));
    const int16_t code = int16_t(g->RowData(row));
    switch (code) {
      case 403:
        set_cd(r, 403, code_of("LOAD_APP_SHORT", text));
        break;
      case 434:
        set_cd(r, 403, code_of("LOAD_DIV_TYPE", text));
        break;
      case 421:
      case 404:
      case 412:
      case 413:
        set_cd(r, code, Grd_Row_Number(code, text));
        break;
      case 405:
        set_cd_text(r, 405, nv::shell::Make_Dll_Buffer(text));
        set_cd(r, 444, nv::shell::Get_Unit_Factor("QUS", text));
        break;
      case 427:
      case 411:
      case 425:
        set_cd(r, code, code_of("Y/N", text));
        break;
      case 426:
        set_cd(r, 426, code_of("OFF/ON", text));
        break;
      case 406:
      case 407:
      case 435:
      case 416:
      case 417: {
        const int flag = code == 406 ? kX1 : code == 407 ? kY1 : code == 435 ? kZ1 : code == 416 ? kX2 : kY2;
        if (flags[size_t(flag)] != 0) set_cd(r, code, Grd_Row_Number(code, text));
        break;
      }
      case 410:
        set_cd(r, 410, code_of("CUST_SYM_TYPE+", text));
        break;
      case 409:
        set_cd(r, 409, code_of("CUST_SYM_SIZE", text));
        break;
      case 439:
        set_cd(r, 409, Grd_Row_Number(439, text) * cd(r, 409));
        break;
      case 408:
        set_cd(r, 408, code_of("CUST_COLOR", text));
        break;
      case 440:
        if (cd(r, 408) == 0) set_cd(r, 408, panel_swatch_colour(g, row));
        break;
      case 414:
        // A rotation nobody typed keeps its radians.
        if (!Grd_Row_As_Built(row)) set_cd(r, 414, panel_default_angle(text));
        break;
      case 422:
        set_cd_text(r, 422, nv::shell::Make_Dll_Buffer(text.substr(0, std::min<size_t>(text.size(), 40))));
        break;
      default:
        if (uk && (code == kAttachedFittingRow || (code >= 1000 && code <= 1999)))
          seams.Add_UK_Service_Fitting(row, text, position, code, slot);
        else if (code >= 1000 && code <= 1999)
          Grd_Save_Att_Row(row, text, 0, position, int16_t(code - 1000));
        break;
    }
  }
  set_cd(r, 443, 1);
  UpdateCXY(r, -1, -1, 1, 0);
  bool load_changed = false;
  for (int32_t f : kLoadFields)
    if (cd(r, f) != cd(0, f)) load_changed = true;
  if (load_changed) Update_Cust_Load_Change(r, 0, s);
  nv::shell::Set_Solution_State(0);
  if (seams.Cust_Table_Open()) seams.ViewCust_Paint_Rows();
  return 0;
}

}  // namespace nv::editor
