// The pipe page's attached fittings: the recount of the "Fitting" rows into
// the count and equivalent-length rows, and adding a row from the fitting
// selection.
#include <vector>

#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editing/fittings.h"
#include "editing/panel_values.h"
#include "lists/code_conversions.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

namespace nv::editor {

// The page's fittings counted by the rule the stored pipe is counted by: a
// size code of no table row is its number in the pipe's diameter unit.
double Calc_Fitting_List_EqL(const std::string& size, double dus, int16_t equation, double lus,
                             const std::vector<std::string>& codes) {
  std::vector<int16_t> rows;
  for (const std::string& code : codes) {
    if (code.empty()) break;
    rows.push_back(nv::tables::fitting_row(code));
  }
  return nv::tables::Calc_Fitting_Rows_EqL(size, float(dus), equation, float(lus), rows);
}

void Grd_Refresh_Fitting_Totals() {
  // Every caller recounts after a change it made; a cancelled dialog
  // earlier in the session says nothing about the rows now.
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  std::vector<std::string> codes;
  int32_t count_row = -1, length_row = -1;
  int16_t eq = 0;
  std::string size, units;
  double lus = 0, dus = 0;
  for (int32_t r = 0; r < g->Rows(); ++r) {
    const std::string text = g->TextMatrix(r, 1);
    const int16_t code = int16_t(g->RowData(r));
    if (code == 4) {
      if (int16_t(nv::lists::List_Text_To_Code("HYD_TYPE", text)) != 0) break;
    } else if (code == 5) {
      eq = int16_t(nv::lists::List_Text_To_Code("PIPE_EQ", text));
    } else if (code == 7) {
      size = text;
    } else if (code == 10) {
      units = text;
      lus = nv::shell::Get_Unit_Factor("LUS", text);
    } else if (code == 18) {
      count_row = r;
    } else if (code == 19) {
      length_row = r;
    } else if (code == 49) {
      dus = nv::shell::Get_Unit_Factor("DUS", text);
    } else if (code == 79) {
      codes.push_back(text);
    }
  }
  if (count_row < 0) return;
  double L = codes.empty() ? 0 : Calc_Fitting_List_EqL(size, dus, eq, lus, codes);
  if (!(L > 0)) L = 0;
  g->setTextMatrix(count_row, 1, fmt_p(double(codes.size()), "0"));
  // The length is kept with its text (which carries its unit), as the
  // page keeps it, for the applier to read.
  if (length_row >= 0)
    g->setTextMatrix(length_row, 1, Grd_Shown_Number(19, L, with_unit(fmt_q(L, 2), units)));
}

void Grd_Add_Fitting_Row() {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  const int32_t at = g->Row();
  Show_Select_Fitting();
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  int16_t n = int16_t(at - 1);
  Grd_Add_Row(n, "Fitting", panel_state().Chosen_Fitting, 79, 3, kStyleEdit);
  Grd_Refresh_Fitting_Totals();
  // The page built again from its own values, so the rows that follow the
  // fittings (the total hydraulic length, shown only with fittings) follow
  // the attach at once.
  Grd_Preview_Pipe(1, 1);
  int16_t b = 1;
  Grd_Set_Button(b);
  panel_state().Panel_Unedited = 0;
}

}  // namespace nv::editor
