// Taking an in-cell editor's value into its cell, and keeping the page
// consistent with it: the rows that show the same field, rows that apply
// only to some values, swatches, calibration differences, defaults of a new
// link type and the rebuild of the pipe page from its own values.
#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "editing/panel_values.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "lists/enumerations.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::lists::ComboBoxList;
using nv::platform::FlexGrid;

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

void arm() {
  int16_t b = 1;
  Grd_Set_Button(b);
}

int32_t edit_row() { return editor_seams().Grd_Edit_Row; }

void focus_grid() {
  if (FlexGrid* g = panel_grid(); g && g->isVisible()) g->setFocus();
}

// False when the box held a number row's text that is no number: the user
// is told and the cell keeps what it showed.
bool Grd_Commit_Text() {
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  const int32_t r = edit_row();
  // The whole text by the one reader of a typed line: a line end inside it
  // is refused in its words ("5<LF>7" stored "5" in a text row).
  const std::optional<std::string> typed = nv::shell::Typed_Line(nv::platform::ansi_of(w->GRD_DAT->text()));
  double number = 0;
  const std::string field = r > 0 && r < g->Rows() ? g->TextMatrix(r, 0) : std::string();
  const bool taken = typed && nv::shell::Typed_Text_Held(w->GRD_DAT->text()) &&
                     (!panel_state().Edit_Takes_Number || nv::shell::typed_cell_number(*typed, number, field));
  if (taken && r != 0 && r < g->Rows()) {
    g->setTextMatrix(r, 1, *typed);
    if (int16_t(g->RowData(r)) == 380) Grd_Calc_Calibration();
  }
  panel_state().Edit_Takes_Number = false;
  w->GRD_DAT->clear();
  w->GRD_DAT->hide();
  focus_grid();
  return taken;
}

// A list left where it opened (a scroll, another row, the Apply, or a
// Return with nothing typed: act 2) is no choice: its cell keeps its text,
// which the entry of the same unit ("Psi" for "PSIG", "ft" for "FT") would
// spell otherwise. An entry clicked (act 1) or typed is chosen, the one it
// opened on too.
bool list_chosen(int16_t act) {
  GDI* w = gdi();
  return !w || w->GRD_LST->currentIndex() != panel_state().List_Opened_Entry || act == 1 ||
         (act == 2 && !panel_state().List_Typed_Text.empty());
}

// Whether a text typed into the open list begins the entry it stands on
// (where the list's own look-up of the keys brought it); one that does not
// names no entry taken: it is said, naming the row and the item, and the
// entry the list stood on is not taken in its place.
bool list_typed_text_taken(const ComboBoxList& l, const FlexGrid* g, int32_t r) {
  const std::string& typed = panel_state().List_Typed_Text;
  // One letter pressed again steps through the entries it begins.
  const bool one_letter = typed.find_first_not_of(typed.empty() ? '\0' : typed[0]) == std::string::npos;
  const std::string begins = one_letter ? typed.substr(0, 1) : typed;
  if (typed.empty() || upper(l.text()).rfind(upper(begins), 0) == 0) return true;
  std::string caption = r > 0 && r < g->Rows() ? g->TextMatrix(r, 0) : std::string();
  caption.erase(0, std::min(caption.size(), caption.find_first_not_of(' ')));
  static const char* const kItems[] = {"Item",         "User Graphic", "Node",        "Pipe",
                                       "Customer",     "Item",         "Vertex",      "Item",
                                       "User Graphic", "User Text",    "User Graphic"};
  const int16_t page = panel_page();
  // A link's page names its kind ("Regulator").
  const std::string item = page == 3 && !Grd_Row_Text(4).empty() ? Grd_Row_Text(4)
                           : page >= 0 && page <= 10             ? kItems[page]
                                                                 : "Item";
  nv::platform::msg_box("The " + caption + " Value \"" + typed + "\" Is Not An Entry Of Its List - The " +
                            item + " Keeps Its " + caption + "...",
                        "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
  return false;
}

// False when a text typed into the list named no entry of it: the cell
// keeps what it showed.
bool Grd_Commit_List(int16_t act) {
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  ComboBoxList l(w->GRD_LST);
  const int32_t r = edit_row();
  // A unit entry ("ft", "Feet") is written as its unit's records hold it.
  const std::string& unit_set = panel_state().List_Unit_Set;
  const std::string t = unit_set.empty() ? l.text() : nv::shell::Unit_Spelling(unit_set, l.text());
  const int32_t c = nv::lists::Get_List_Code(l);
  const bool taken = list_typed_text_taken(l, g, r);
  const bool chosen = taken && list_chosen(act);
  panel_state().List_Typed_Text.clear();
  // A row that went away while the list was open takes nothing.
  if (chosen && r < g->Rows() && !starts(t, "-") && r != 0) {
    const int16_t code = int16_t(g->RowData(r));
    auto write = [&] { g->setTextMatrix(r, 1, t); };
    switch (code) {
      case 10:
      case 49:
        write();
        Grd_Refresh_Fitting_Totals();
        break;
      case 79:
        if (act != 0) Grd_Fitting_Row_Action(int16_t(r), int16_t(c));
        break;
      case 304:
        write();
        if (t == "Facility Table") {
          Grd_Set_Rows_Shown(int16_t(r), 1);
          const int32_t pipe = panel_state().Panel_Connected_Pipes[1];
          if (r + 1 < g->Rows())
            g->setTextMatrix(r + 1, 1, nv::tables::Fac_Pressure_Units(int32_t(pd(pipe, 17))));
        } else {
          Grd_Set_Rows_Shown(int16_t(r), -1);
        }
        break;
      case 329:
        write();
        Grd_Set_Row_Shown(349, c != 0 ? 0 : -1);
        break;
      case 381:
        write();
        Grd_Calc_Calibration();
        for (int16_t k : {380, 382, 383}) Grd_Set_Row_Shown(k, c != 0 ? 0 : -1);
        break;
      case 409:
        write();
        Grd_Set_Row_Shown(439, c != 0 ? 0 : -1);
        break;
      case 604:
        write();
        Grd_Set_Row_Shown(621, c != 0 ? 0 : -1);
        break;
      case 710:
        write();
        if (pick_state().Panel_Hilit_Kind == 1) call_method("Grd_Line_Style_Row", {-1, double(c), 709}, "-1");
        break;
      case 717:
        write();
        Grd_Set_Row_Shown(712, c != 0 ? 0 : -1);
        break;
      case 723:
        write();
        Grd_Set_Rows_Shown(int16_t(r), c > 0 ? 1 : -1);
        break;
      default:
        write();
        break;
    }
  }
  w->GRD_LST->setProperty("tag", QString());
  w->GRD_LST->clear();
  w->GRD_LST->hide();
  focus_grid();
  return taken;
}

// False when an editable list of a number row (an offset, a rotation)
// held a typed text that is neither a number nor its list's "Default":
// the user is told and the cell keeps what it showed.
bool Grd_Commit_Combo() {
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  const int32_t r = edit_row();
  const std::optional<std::string> line = nv::shell::Typed_Line(nv::platform::ansi_of(w->GRD_COMBO->currentText()));
  const std::string t = line.value_or(std::string());
  const Panel_Number_Row kind = r > 0 && r < g->Rows()
                                    ? panel_number_row(panel_page(), int16_t(g->RowData(r)))
                                    : Panel_Number_Row::None;
  double number = 0;
  // The one typed-line reader and then the one typed-number reader say why.
  const bool taken =
      line && (panel_number_text_taken(kind, t) ||
               nv::shell::typed_cell_number(t, number, r > 0 && r < g->Rows() ? g->TextMatrix(r, 0) : std::string()));
  if (taken && r < g->Rows() && !(t.size() > 1 && starts(t, "--")) && r != 0) {
    g->setTextMatrix(r, 1, t);
    if (upper(t) == "DEFAULT") {
      const int16_t code = int16_t(g->RowData(r));
      // "Default" for one label offset resets the whole placement.
      if (code == 23 || code == 323 || code == 412) {
        for (int32_t k : {r + 1, r + 2})
          if (k < g->Rows()) g->setTextMatrix(k, 1, t);
      } else if (code == 24 || code == 324 || code == 413) {
        for (int32_t k : {r - 1, r + 1})
          if (k >= 0 && k < g->Rows()) g->setTextMatrix(k, 1, t);
      }
    }
  }
  w->GRD_COMBO->setProperty("tag", QString());
  w->GRD_COMBO->clear();
  w->GRD_COMBO->hide();
  focus_grid();
  return taken;
}

// Copies a changed key into every row that shows it, down to the row that
// links the item, and looks the attribute rows up again when it is on.
void spread_key(int16_t code, int16_t stop, const std::string& v) {
  FlexGrid* g = panel_grid();
  for (int32_t r = 1; r < g->Rows(); ++r) {
    const int16_t c = int16_t(g->RowData(r));
    if (c == stop) {
      if (upper(g->TextMatrix(r, 1)) == "YES") Grd_Relink_Att_Rows(int16_t(r), "YES");
      return;
    }
    if (c == code) g->setTextMatrix(r, 1, v);
  }
}

void dependent_rows(int16_t R, const std::string& v, int32_t c) {
  FlexGrid* g = panel_grid();
  const int16_t code = int16_t(g->RowData(R));
  switch (code) {
    case 4:
      Grd_Change_Hyd_Type();
      arm();
      break;
    case 5:
    case 7:
    case 17:
      Grd_Preview_Pipe(1, 1);
      arm();
      break;
    case 27:
      Grd_Refresh_Pipe_Swatch(R);
      break;
    case 43:
      if (att_source_open(1)) spread_key(43, 58, v);
      break;
    case 301:
      if (att_source_open(2)) {
        const int16_t t = att_file_type(2);
        if (t != 6 && t != 7 && t != 9 && t != 10) Grd_Set_Row_Text(344, v);
        spread_key(301, 348, v);
      }
      break;
    case 328:
      Grd_Refresh_Node_Swatch(R);
      break;
    case 403:
      if (starts(Grd_Row_Text(403), "Div")) {
        Grd_Set_Row_Shown(434, 0);
        Grd_Set_Row_Text(434, nv::lists::Enum_Text_For_Code("LOAD_DIV_TYPE", 12));
        Grd_Set_Row_Text(404, "-17500");
        Grd_Set_Row_Text(405, "kWh");
      } else {
        Grd_Set_Row_Shown(434, -1);
      }
      break;
    case 422:
      if (att_source_open(0)) spread_key(422, 425, v);
      break;
    default:
      if (code >= 1000 && code <= 1999) {
        const int32_t n = code - 1000;
        const nv::data::Att_Field_Def* d = att_def(0, n);
        if (att_file_type(0) == 6 && d && upper(d->Field_Name) == upper(att_load_field(0))) {
          const double f1 = nv::shell::Get_Unit_Factor("QUS", att_load_units(0));
          const double f2 = nv::shell::Get_Unit_Factor("QUS", Grd_Row_Text(405));
          if (f2 != 0) Grd_Set_Row_Text(404, fmt_q(-(nv::shell::Cell_Number(v) * f1 / f2), 25));
        }
      }
      break;
  }
  (void)c;
}

}  // namespace

void Grd_Commit_Cell_Edit(int16_t act) {
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  if (!w || !g) return;
  std::string value;
  int32_t code = -1;
  bool open = false;
  if (!w->GRD_DAT->isHidden()) {
    value = nv::platform::ansi_of(w->GRD_DAT->text());
    if (!Grd_Commit_Text()) return;
    arm();
    open = true;
  }
  if (!w->GRD_LST->isHidden()) {
    ComboBoxList l(w->GRD_LST);
    code = nv::lists::Get_List_Code(l);
    value = l.text();
    const bool chosen = list_chosen(act);
    // Left with no choice, or a text typed that names none: nothing was
    // edited.
    if (!Grd_Commit_List(act) || !chosen) return;
    arm();
    open = true;
  }
  if (!w->GRD_COMBO->isHidden()) {
    ComboBoxList l(w->GRD_COMBO);
    code = nv::lists::Get_List_Code(l);
    value = nv::platform::ansi_of(w->GRD_COMBO->currentText());
    if (!Grd_Commit_Combo()) return;
    arm();
    open = true;
  }
  if (!open || panel_state().Panel_Edit_State == 0) return;
  const std::string v = [&] {
    std::string t = nv::shell::Buffer_To_Text(value);
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    return t;
  }();
  const int32_t R = g->Row();
  if (R >= 0 && R < g->Rows() && int16_t(g->RowData(R)) == 497 + 10000) {
    auto& sg = nv::shell::settings_globals();
    for (int k = 1; k <= sg.Favorite_Count; ++k)
      if (sg.Favorite_Actions[size_t(k)].command == code) return;
    // The settings file keeps 99 actions.
    if (sg.Favorite_Count >= int16_t(sg.Favorite_Actions.size()) - 1) {
      nv::platform::beep();
      return;
    }
    ++sg.Favorite_Count;
    sg.Favorite_Actions[size_t(sg.Favorite_Count)] = {v, int16_t(code)};
    Grd_Show_Settings_Page(1);
    return;
  }
  if (R >= 0 && R < g->Rows()) dependent_rows(int16_t(R), v, code);
  panel_state().Panel_Unedited = 0;
}

void Grd_Preview_Pipe(int16_t apply, int16_t mode) {
  const int32_t rec = Grd_Row_Int(78);
  if (apply != 0) Grd_Apply_Pipe(-rec);
  Grd_Show_Pipe(-rec, mode);
}

void Grd_Change_Hyd_Type() {
  const int32_t rec = Grd_Row_Int(78);
  const int16_t old_type = int16_t(pd(0, 4));
  Grd_Apply_Pipe(-rec);
  const int16_t new_type = int16_t(pd(0, 4));
  if (new_type != old_type) {
    const int16_t stored = int16_t(pd(rec, 4));
    const bool same =
        stored == new_type || ((new_type == 1 || new_type == 2) && (stored == 1 || stored == 2));
    auto from_stored = [&](std::initializer_list<int32_t> fields) {
      for (int32_t f : fields) {
        if (f == 7 || f == 10)
          set_pd_text(0, f, nv::shell::Make_Dll_Buffer(pd_text(rec, f)));
        else
          set_pd(0, f, pd(rec, f));
      }
    };
    const auto& d = nv::model::defaults_state().Item_Default_Values;
    // The model's length unit as the records spell it ("Feet" is "FT").
    const std::string lu = nv::shell::Unit_Spelling("LUS", nv::shell::model_values().Unit_Names[2]);
    const double lus = nv::shell::Get_Unit_Factor("LUS", lu);
    switch (new_type) {
      case 0:
        if (same) {
          from_stored({7, 9, 10, 94, 11});
        } else {
          set_pd_text(0, 7, nv::shell::Make_Dll_Buffer(d[0]));
          set_pd_text(0, 10, nv::shell::Make_Dll_Buffer(lu));
          set_pd(0, 94, lus);
          const float length = CalcPipeLength(rec, int16_t(paint_state().Tab_Settings_Copy[20]));
          set_pd(0, 9, lus != 0 ? length / lus : 0);
          set_pd(0, 11, nv::model::Default_Value_In_Model_Unit(3));
        }
        break;
      case 1:
      case 2:
        if (same) {
          from_stored({7, 9, 10, 94, 11});
        } else {
          const int32_t down = int32_t(pd(rec, 82));
          set_pd_text(0, 7, "Select One...");
          set_pd(0, 9, nd(down, 302));
          set_pd_text(0, 10, nv::shell::Make_Dll_Buffer(nd_text(down, 304)));
          set_pd(0, 94, nd(down, 362));
          set_pd(0, 11, nv::shell::model_values().Efficiency_Unit_Factor == 1 ? 1 : 100);
        }
        break;
      case 3:
        if (same) {
          from_stored({7, 9, 10, 94});
        } else {
          set_pd_text(0, 7, "Select One...");
          set_pd(0, 9, 100);
        }
        break;
      case 4:
        if (same) {
          from_stored({7, 9, 10, 94});
        } else {
          set_pd_text(0, 7, "Select One...");
          set_pd(0, 9, 0.33);
          set_pd(0, 11, 1.33);
        }
        break;
      case 5:
        if (same) {
          from_stored({7, 10, 94, 11});
        } else {
          set_pd_text(0, 7, "Select One...");
          set_pd_text(0, 10, nv::shell::Make_Dll_Buffer(lu));
          set_pd(0, 94, lus);
          set_pd(0, 11, nv::model::Default_Value_In_Model_Unit(3));
        }
        break;
      default:
        break;
    }
  }
  Grd_Show_Pipe(-rec, 1);
}

void Grd_Refresh_Pipe_Swatch(int16_t row) {
  if (panel_state().Panel_Edit_State == 0) return;
  FlexGrid* g = panel_grid();
  int found = 0;
  int16_t type = 0;
  int32_t facility = 0, colour = 0, mode = -1;
  std::string size;
  for (int32_t r = 0; r < g->Rows() && found < 5; ++r) {
    const std::string t = g->TextMatrix(r, 1);
    switch (int16_t(g->RowData(r))) {
      case 4:
        type = int16_t(nv::lists::List_Text_To_Code("HYD_TYPE", t));
        ++found;
        break;
      case 7:
        size = t;
        ++found;
        break;
      case 17:
        facility = int32_t(nv::lists::List_Text_To_Code("FACILITY", t));
        ++found;
        break;
      case 27:
        mode = int32_t(nv::lists::List_Text_To_Code("PIPE_COLOR", t));
        colour = mode;
        ++found;
        break;
      case 48:
        if (mode == 0) colour = g->cell_back_color(r, 1);
        ++found;
        break;
      default:
        break;
    }
  }
  if (found < 5 || row + 1 >= g->Rows()) return;
  g->set_cell_back_color(row + 1, 1, GetPipeColor(colour, type, facility, size.c_str()));
}

void Grd_Refresh_Node_Swatch(int16_t row) {
  if (panel_state().Panel_Edit_State == 0) return;
  FlexGrid* g = panel_grid();
  int32_t mode = -2, colour = -1;
  bool swatch = false;
  for (int32_t r = 0; r < g->Rows(); ++r) {
    const int16_t c = int16_t(g->RowData(r));
    if (c == 328) {
      mode = int32_t(nv::lists::List_Text_To_Code("PIPE_COLOR", g->TextMatrix(r, 1)));
      colour = mode;
    } else if (c == 343) {
      swatch = true;
      if (mode == 0) colour = g->cell_back_color(r, 1);
    }
  }
  if (mode == -2 || !swatch || row + 1 >= g->Rows()) return;
  if (colour == -1) colour = Get_View_Whole(1);
  g->set_cell_back_color(row + 1, 1, colour == 0 ? kBlackColour : colour);
}

void Grd_Relink_Att_Rows(int16_t row, const std::string& text) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  auto remove_rows = [&] {
    // The attribute rows end at the calculated values, or at the actions
    // on a page without them (a customer of a linked UK table).
    int32_t end = -1;
    for (int32_t r = row + 1; r < g->Rows(); ++r)
      if (int16_t(g->RowData(r)) == kGrpCalculated || int16_t(g->RowData(r)) == kGrpActions) {
        end = r;
        break;
      }
    if (end < 0) return;
    for (int32_t k = end - 1; k > row; --k) g->RemoveItem(k);
  };
  if (upper(text) != "NO") {
    int16_t kind = -1;
    int32_t record = 0;
    std::string key;
    switch (panel_page()) {
      case 2:
        kind = 2;
        record = Grd_Row_Int(347);
        key = Grd_Row_Text(344);
        break;
      case 3:
        kind = 1;
        record = Grd_Row_Int(78);
        key = Grd_Row_Text(43);
        break;
      case 4:
        kind = 0;
        record = Grd_Row_Int(438);
        key = Grd_Row_Text(422);
        break;
      default:
        break;
    }
    if (kind >= 0 && !key.empty() && record != 0) {
      remove_rows();
      // The coordinates the user has opened keep their marks.
      const auto flags = panel_state().Coord_Edit_Flags;
      int16_t n = row;
      panel_state().Panel_Att_Position = Grd_Add_Att_Rows(kind, n, record, key);
      panel_state().Coord_Edit_Flags = flags;
      return;
    }
  }
  remove_rows();
}

std::string calibration_diff_text(double diff) { return fmt_p(diff, "0.00"); }

void Grd_Calc_Calibration() {
  const std::string t = upper(Grd_Row_Text(381));
  double m = 0;
  if (t == "PRESSURE") {
    m = Grd_Row_Number(302, Grd_Row_Text(302));
  } else if (t == "FLOW") {
    m = Grd_Row_Number(305, Grd_Row_Text(305));
  } else {
    Grd_Set_Row_Text_Below(382, 1, "");
    Grd_Set_Row_Text_Below(383, 1, "");
    return;
  }
  double cal = Grd_Row_Number(380, Grd_Row_Text(380));
  const double d = m - cal;
  Grd_Set_Row_Text_Below(382, 1, calibration_diff_text(d));
  if (t == "PRESSURE") {
    // The atmospheric pressure is held in base units; the page's pressures
    // are in the node's own.
    const int32_t r = Grd_Row_Int(-1);
    const double f = std::fabs(nd(r, 362));
    const double atm = nv::shell::Node_Atmosphere_Added(r);
    cal += f != 0 ? atm / f : atm;
  }
  Grd_Set_Row_Text_Below(383, 1, cal != 0 ? fmt_p(d / cal * 100, "0.00") : "N/C");
}

void Grd_Set_Row_Text_Below(int16_t code, int16_t column, const std::string& text) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  for (int32_t r = std::max(g->Row(), 0); r < g->Rows(); ++r)
    if (int16_t(g->RowData(r)) == code) {
      g->setTextMatrix(r, column, text);
      return;
    }
}

void Grd_Fitting_Row_Action(int16_t, int16_t choice) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  if (choice == 1) {
    Show_Select_Fitting();
    if (nv::shell::settings_globals().Dialog_Result != 0) return;
    g->setTextMatrix(g->Row(), 1, panel_state().Chosen_Fitting);
  } else if (choice == 2) {
    if (nv::platform::msg_box("Really Delete The Selected Fitting...", "Norvanta Message...",
                              NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
      return;
    g->RemoveItem(g->Row());
  } else {
    return;
  }
  Grd_Refresh_Fitting_Totals();
  arm();
  panel_state().Panel_Unedited = 0;
}

}  // namespace nv::editor
