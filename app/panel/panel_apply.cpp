// Applying a page's values to the model: the entry point that decides
// whether anything was edited and dispatches by page, the link applier and
// the node applier (the only one that can refuse). One apply is one undo
// step: the item's own journal entry opens it and every follow-up joins.
#include <QPushButton>
#include <cctype>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/panel_values.h"
#include "editing/undo_journal.h"
#include "editor/pipe_vertices.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::FlexGrid;
constexpr double kDegree = 0.017453292519444445;

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
double code_of(const char* key, const std::string& t) { return nv::lists::List_Text_To_Code(key, t); }
int16_t code16(const char* key, const std::string& t) { return int16_t(std::lround(code_of(key, t))); }
std::string cut(const std::string& t, size_t n) { return t.substr(0, std::min(t.size(), n)); }
const char* const kLinkKinds[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
std::string row_text(FlexGrid* g, int32_t r) { return nv::shell::Buffer_To_Text(g->TextMatrix(r, 1)); }

double flow_factor(int32_t record0_from, const std::string& units) {
  float hv = float(nv::shell::model_values().Heating_Value_Unit_Factor * nd(record0_from, 320));
  return nv::shell::Get_Unit_Factor("QUS", units, hv);
}

// Replaces the link's fitting records by the page's "Fitting" rows.
void store_fittings(int32_t id, const std::vector<std::string>& codes, int16_t& s) {
  char b[64] = {};
  const int32_t m0 = int32_t(GetFdtVal(0, b, 907));
  bool journaled = false;
  auto journal = [&] {
    if (!journaled) Undo_Save_Fitting(1, s);
    journaled = true;
  };
  for (int32_t i = 1; i <= m0; ++i)
    if (int32_t(GetFdtVal(i, b, 903)) == id) {
      journal();
      SetFdtVal(i, 903, "", 0);
    }
  if (codes.empty()) return;
  journal();
  int32_t m = int32_t(GetFdtVal(0, b, 907));
  if (m < 0) m = 0;
  ReallocFdt(m + int32_t(codes.size()));
  for (const std::string& code : codes) {
    ++m;
    SetFdtVal(m, 903, "", id);
    SetFdtVal(m, 901, nv::shell::Make_Dll_Buffer(cut(code, 20)).c_str(), 0);
    SetFdtVal(m, 902, "", 1);
  }
}

}  // namespace

double panel_default_angle(const std::string& t) {
  return upper(t) == "DEFAULT" ? -1 : nv::shell::Cell_Number(panel_angle_number_text(t)) * kDegree;
}

int32_t panel_swatch_colour(const FlexGrid* g, int32_t r) {
  const int32_t c = g->cell_back_color(r, 1);
  return c == kBlackColour ? 0 : c;
}

int16_t Grd_Apply_Values(int16_t repaint) {
  GDI* w = gdi();
  if (!w || !panel_grid()) return 0;
  const bool enabled = w->GRD_CMD->isEnabled();
  const bool edited =
      enabled ? w->GRD_CMD->text().toStdString().rfind("Apply", 0) == 0 : panel_state().Panel_Unedited == 0;
  if (!edited) return 0;
  Grd_Commit_Cell_Edit(0);
  // A page opened and edited back to what it showed changes nothing: no
  // write, no undo step, no stale solution.
  if (Grd_Page_Values() == panel_state().Built_Page) return 0;
  int16_t result = 0;
  switch (panel_page()) {
    case 1:
    case 8:
    case 10:
      result = Grd_Apply_UGD();
      break;
    case 2:
      result = Grd_Apply_Node();
      break;
    case 3:
      result = Grd_Apply_Pipe(Grd_Row_Int(78));
      break;
    case 4: {
      const MethodCall c = call_method("Grd_Apply_Cust");
      if (!c.args.empty()) result = int16_t(c.args[0]);
      break;
    }
    case 6:
      result = Grd_Apply_Vtx();
      break;
    case 9:
      result = Grd_Apply_Gtx();
      break;
    default:
      break;
  }
  if (result == 0) {
    nv::shell::model_io_state().Model_Saved = 0;
    nv::shell::Set_Solution_State(0);
    if (repaint != 0 && nv::model::graphic_settings().Drawing_Options[30] != 0)
      call_method("Paint_Image", {1, 1});
  }
  return result;
}

int16_t Grd_Apply_Pipe(int32_t record) {
  FlexGrid* g = panel_grid();
  if (record == 0 || !g) return -1;
  PanelState& ps = panel_state();
  // A text that is no number ends a final apply before anything is read;
  // a preview goes on with the rows shown again as the link keeps them.
  if (Grd_Typed_Number_Refused() && record > 0) return -1;
  int16_t s = 1;
  // A value said and not taken ends the apply: the page is read into the
  // template record first, and the link is journaled and written only when
  // nothing was refused, so nothing more is asked or changed.
  bool refused = false;
  const int32_t stored = std::abs(record);
  const int32_t group = int32_t(pd(0, 83)), id = int32_t(pd(0, 1)), from = int32_t(pd(0, 81)),
                to = int32_t(pd(0, 82));
  int32_t n = int32_t(pd(0, 18));
  set_pd(0, 38, 0);
  int16_t t = 0, gtype = 0;
  int32_t f = 0;
  bool facility_changed = false, group_changed = false;
  int32_t first_fitting = -1;
  std::string length_text;
  // A row's value said and not taken: the page shows what the link keeps.
  auto refuse_row = [&](int16_t code, const std::string& what, const std::string& item,
                        const std::string& text) {
    nv::shell::Refuse_Out_Of_Range(what, item, text);
    Grd_Show_Built_Value(code);
    refused = true;
    set_pd(0, code, pd(stored, code));
  };
  for (int32_t r = 0; r < g->Rows(); ++r) {
    const std::string text = row_text(g, r);
    const int16_t code = int16_t(g->RowData(r));
    // A value of the row the store refuses is named as it was typed.
    const nv::shell::TypedValueText typed_as(text);
    if (code == 9) length_text = text;
    if (Grd_Text_Row_Kept(r)) continue;
    switch (code) {
      case 4:
        t = code16("HYD_TYPE", text);
        set_pd(0, 4, t);
        break;
      case 7:
      case 43:
        // A text longer than the record holds is said, not cut: the link
        // keeps its own.
        // So is a size of none.
        if (const char* kind = t >= 0 && t <= 5 ? kLinkKinds[t] : "Pipe";
            code == 7 ? !nv::shell::Size_Code_Taken(kind, text)
                      : !nv::shell::Text_Fits_Field(2, code, "Link ID Number", kind, text)) {
          Grd_Show_Built_Value(code);
          refused = true;
          set_pd_text(0, code, nv::shell::Make_Dll_Buffer(pd_text(stored, code)));
          break;
        }
        set_pd_text(0, code, nv::shell::Make_Dll_Buffer(text));
        break;
      case 49:
        set_pd_text(0, 49, nv::shell::Make_Dll_Buffer(text));
        set_pd(0, 92, nv::shell::Get_Unit_Factor("DUS", text));
        break;
      case 11: {
        // A pipe's efficiency outside what its law takes is said and not
        // taken: the pipe keeps the one it had.
        const double e = Grd_Row_Number(code, text);
        if (t == 0 && !nv::shell::Efficiency_Value_In_Range(e)) {
          refuse_row(code, "Efficiency", "Pipe", text);
          break;
        }
        set_pd(0, code, e);
        break;
      }
      case 38: {
        // So is a roughness its law cannot take against the bore (the size
        // and its unit stand above it on the page).
        const double k = Grd_Row_Number(code, text);
        if (t == 0 && !nv::shell::Roughness_Value_In_Range(0, k)) {
          refuse_row(code, "Roughness", "Pipe", text);
          break;
        }
        set_pd(0, code, k);
        break;
      }
      case 76: {
        // A rating past the range of the field's entry in the store's table
        // is said and not taken (the page is read into the template record,
        // which the store does not hold to the narrower ranges).
        const double m = Grd_Row_Number(code, text);
        char what[41] = {}, item[41] = {};
        if (TypedValueRefusedWords(2, stored, 76, m, what, item) == 0) {
          refuse_row(code, what, item, text);
          break;
        }
        set_pd(0, code, m);
        break;
      }
      case 9:
        set_pd(0, code, Grd_Row_Number(code, text));
        break;
      case 10:
        set_pd_text(0, 10, nv::shell::Make_Dll_Buffer(text));
        if (t == 0) set_pd(0, 94, nv::shell::Get_Unit_Factor("LUS", text));
        if (t == 1 || t == 2) set_pd(0, 94, nv::shell::Get_Unit_Factor("PUS", text));
        break;
      case 6:
        set_pd(0, 6, code_of("ON/OFF", text));
        break;
      case 5:
        if (t == 0 || t == 5)
          set_pd(0, 5, code16("PIPE_EQ", text));
        else if (t == 2)
          set_pd(0, 5, code_of("PCONTROL", text));
        break;
      case 13:
        set_pd_text(0, 13, nv::shell::Make_Dll_Buffer(text));
        set_pd(0, 97, flow_factor(from, text));
        break;
      case 15:
        set_pd_text(0, 15, nv::shell::Make_Dll_Buffer(text));
        set_pd(0, 96, nv::shell::Get_Unit_Factor("PUS", text));
        break;
      case 8:
      case 26:
      case 58:
        set_pd(0, code, code_of("Y/N", text));
        break;
      case 34:
        set_pd(0, 34, nv::tables::Size_Group_Code(text));
        break;
      case 18:
        // The count the fitting rows wrote.
        n = int16_t(nv::shell::Cell_Number(text));
        set_pd(0, 18, n);
        break;
      case 19:
        set_pd(0, 19, std::max(0.0, Grd_Row_Number(19, text)));
        break;
      case 79:
        if (first_fitting < 0) first_fitting = r;
        break;
      case 30:
        set_pd(0, 30, code_of("PIPE_LINE_TYPE+", text));
        break;
      case 29:
        set_pd(0, 29, code_of("PIPE_LINE_SIZE", text));
        break;
      case 27:
        set_pd(0, 27, code_of("PIPE_COLOR", text));
        break;
      case 48:
        if (pd(0, 27) == 0) set_pd(0, 27, panel_swatch_colour(g, r));
        break;
      case 23:
      case 24:
        if (upper(text) == "DEFAULT") {
          set_pd(0, 23, 0);
          set_pd(0, 24, 0);
        } else {
          set_pd(0, code, Grd_Row_Number(code, text));
        }
        break;
      case 25:
        // A rotation nobody typed keeps its radians (the page shows degrees
        // to three places).
        if (!Grd_Row_As_Built(r)) set_pd(0, 25, panel_default_angle(text));
        break;
      case 17:
        f = nv::tables::Fac_ID_From_Name(text);
        if (f != int32_t(pd(stored, 17))) facility_changed = group_changed = true;
        set_pd(0, 17, f);
        break;
      case 84:
        gtype = code16("GRP_TYPE", text);
        if (gtype != int16_t(pd(stored, 84))) group_changed = true;
        set_pd(0, 84, gtype);
        break;
      default:
        if (code >= 2000 && code <= 2999)
          Grd_Save_Att_Row(r, text, 1, ps.Panel_Att_Position, int16_t(code - 2000));
        break;
    }
  }
  set_pd(0, 97, flow_factor(from, pd_text(0, 13)));
  // A length no pipe can have, or a set pressure no law can take, in the
  // unit beside it, is said and not taken: the link keeps its own and its
  // unit. One it already held is left to the data check.
  if (record > 0 && (pd(0, 9) != pd(stored, 9) || pd(0, 94) != pd(stored, 94))) {
    const bool set = t == 1 || t == 2;
    if ((t == 0 && !nv::shell::Length_Value_In_Range(pd(0, 9), pd(0, 94))) ||
        (set && !nv::editor::Set_Pressure_Value_In_Range(to, pd(0, 9), pd(0, 94)))) {
      nv::shell::Refuse_Out_Of_Range(set ? "Set Pressure" : "Length",
                                     t == 0   ? "Pipe"
                                     : t == 1 ? "Regulator"
                                              : "Compressor",
                                     length_text);
      Grd_Show_Built_Value(9);
      Grd_Show_Built_Value(10);
      refused = true;
      set_pd(0, 9, pd(stored, 9));
      set_pd_text(0, 10, nv::shell::Make_Dll_Buffer(pd_text(stored, 10)));
      set_pd(0, 94, pd(stored, 94));
    }
  }
  if (pd(0, 5) < 0) set_pd(0, 5, nv::tables::Fac_Equation_Code(f));
  // The page's fittings: the rows below the first "Fitting" row up to the
  // "Click To Add..." row.
  std::vector<std::string> codes;
  if (first_fitting >= 0)
    for (int32_t j = 0; j < n && first_fitting + j < g->Rows(); ++j) {
      const std::string text = row_text(g, first_fitting + j);
      if (text.empty() || (text.size() > 5 && text.rfind("Click", 0) == 0)) break;
      codes.push_back(text);
    }
  if (record < 0) {
    // A preview keeps them for the rebuilt page; only the final apply
    // writes the fitting records, inside its undo step.
    ps.Pending_Fittings_Set = true;
    ps.Pending_Fittings = codes;
    return 0;
  }
  if (refused) return -1;
  Undo_Save_Pipe(record, s, 0);
  if (t == 0) store_fittings(id, codes, s);
  set_pd(0, 32, 1);
  if (t == 1) {
    const int16_t old_status = int16_t(pd(stored, 6)), new_status = int16_t(pd(0, 6));
    const int16_t P = int16_t(nd(to, 303)), L = int16_t(nd(to, 306));
    const char* q = nullptr;
    int16_t set_p = 0;
    if (new_status == old_status || new_status == 0) {
      if (!(P == 0 && L == 0))
        q = new_status == old_status ? "Should Both The Downstream Pressure And Load Be Set As Known..."
                                     : "The Status Has Been Set To On - Should Both The Downstream Pressure "
                                       "And Load Be Set As Known...";
    } else if (!(P == 1 && L == 0)) {
      q = "The Status Has Been Set To Off - Should The Downstream Pressure Be Set As Unknown And The Load As "
          "Known...";
      set_p = 1;
    }
    if (q && nv::platform::msg_box(q, "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      // The to-node's change belongs to the same undo step.
      Undo_Save_Node(to, s, 0);
      set_nd(to, 303, set_p);
      set_nd(to, 306, 0);
    }
  }
  if (group_changed && group != 0) {
    MethodCall c = call_method("Set_Group_Type", {double(group), double(gtype), double(f), 1, double(s)});
    if (c.args.size() > 4) s = int16_t(c.args[4]);
  }
  CopyPdt(0, record, -1, 0);
  // The stored length is counted from the stored fittings and size, as a
  // reopen counts it, not taken from the page's rounded text.
  if (t == 0 && n > 0 && nv::tables::fitting_table_usable())
    SetPdtVal(record, 19, "", nv::tables::Calc_Pipe_Fitting_EqL(record));
  UpdatePXY(record, -1, -1, 1);
  // A link made a facility is drawn straight: its vertices go in this step.
  if (t != 0) Say_Facility_Vertices_Dropped(Drop_Link_Vertices_If_Facility(record, s));
  if (facility_changed) {
    const int32_t e = nv::tables::Default_Flow_Equation();
    ResetPipeFacSettings(record, record, e, nv::tables::Fac_Default_Pressure_Units().c_str(), 1);
  }
  if (panel_seams().Pipe_Table_Open()) panel_seams().ViewPipe_Paint_Rows();
  return 0;
}

int16_t Grd_Apply_Node() {
  FlexGrid* g = panel_grid();
  PanelSeams& ps = panel_seams();
  auto finish = [&](int16_t result) {
    if (ps.Node_Table_Open()) ps.ViewNode_Paint_Rows();
    return result;
  };
  const int32_t r = g ? Grd_Row_Int(347) : 0;
  if (r == 0 || Grd_Typed_Number_Refused()) return finish(-1);
  PanelState& panel = panel_state();
  // The rows that decide a refusal are read first, so a refused apply
  // writes nothing and opens no undo step.
  auto page_text = [&](int16_t code, std::string& out) {
    for (int32_t k = g->FixedRows(); k < g->Rows(); ++k)
      if (int16_t(g->RowData(k)) == code) {
        out = row_text(g, k);
        return true;
      }
    return false;
  };
  std::string text;
  std::string name;
  const bool has_name = page_text(301, name);
  // A name longer than the record holds is said, its width named, not cut.
  if (has_name && !nv::shell::Text_Fits_Field(1, 301, "Node Name", "Node", name)) return finish(-1);
  // The name the store would keep is the one checked.
  name = nv::editor::Stored_Node_Name(name);
  if (has_name && nv::editor::Node_Name_Refused(r, name)) {
    nv::platform::msg_box("The Entered Node Name Is Already In Use - Please Enter Another Name...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
    return finish(-1);
  }
  // A value past its field's range, in the node's units, is said and not
  // taken: the apply ends, the cell shows the value kept. One the node
  // already held is left to the data check.
  for (int32_t k = g->FixedRows(); k < g->Rows(); ++k) {
    const int16_t code = int16_t(g->RowData(k));
    const char* what = nullptr;
    const std::string typed = row_text(g, k);
    const double v = Grd_Row_Number(code, typed);
    switch (code) {
      case 302:
        if (!nv::shell::Pressure_Value_In_Range(v, nd(r, 362) != 0 ? nd(r, 362) : 1)) what = "Pressure";
        break;
      case 345:
        if (!nv::editor::Elevation_Value_In_Range(v, nv::model::header_globals().Elevation_Unit_Factor))
          what = "Elevation";
        break;
      case 314:
        if (!nv::shell::Temperature_Value_In_Range(v, nv::shell::model_values().Temperature_Unit_Name))
          what = "Temperature";
        break;
      case 317:
      case 318:
      case 319:
      case 320:
        if (!nv::shell::Gas_Property_Value_In_Range(code, v)) what = nv::shell::gas_property_caption(code);
        break;
      case 305:
        if (!nv::shell::Load_Value_In_Range(v, nd(r, 363))) what = "Load";
        break;
      case 349:
        // The size's sign is its style: a negative one typed would turn a
        // share of the display into model units, or back.
        if (v < 0 && g->RowHeight(k) > 0) {
          nv::shell::Refuse_Out_Of_Range("Symbol Size", "Node", typed);
          Grd_Show_Built_Value(code);
          return finish(-1);
        }
        break;
      default:
        break;
    }
    if (!what || v == nd(r, code)) continue;
    nv::shell::Refuse_Out_Of_Range(what, "Node", typed);
    Grd_Show_Built_Value(code);
    return finish(-1);
  }
  if (Grd_Place_Refused("Node")) return finish(-1);
  const int16_t p = page_text(303, text) ? code16("N/Y", text) : int16_t(nd(r, 303));
  const int16_t l = page_text(306, text) ? code16("N/Y", text) : int16_t(nd(r, 306));
  // Asked when the page sets the flags so, not again at each value taken
  // into a node that holds them so (each Return takes one): there the
  // question stood between the user and the next value typed.
  if (p == l && (p != int16_t(nd(r, 303)) || l != int16_t(nd(r, 306)))) {
    const char* q = p == 0 ? "Both The Pressure And Load Are Set As Known - OK..."
                           : "Both The Pressure And Load Are Set As UnKnown - OK...";
    if (nv::platform::msg_box(q, "Norvanta Message...", NV_MB_YESNOCANCEL | NV_MB_QUESTION) != NV_ID_YES)
      return finish(-1);
  }
  const auto& flags = panel.Coord_Edit_Flags;
  int16_t elevation = 0;
  double elev = nd(r, 345);
  float z = float(nd(r, 313));
  if (page_text(345, text)) {
    elev = Grd_Row_Number(345, text);
    if (elev != nd(r, 345)) elevation = 1;
  }
  if (flags[kZ1] != 0 && page_text(313, text)) {
    z = float(Grd_Row_Number(313, text));
    if (z != float(nd(r, 313))) elevation = 2;
  }
  int16_t copy = 0;  // 1: Z := elevation, 2: elevation := Z
  if (nv::model::defaults_state().Item_Default_Flags[6] != 0 && Get_View_Setting(20) != 0 && elevation != 0 &&
      double(z) != elev) {
    const char* q = elevation == 1 ? "The Elevation Value Was Changed, But Is Different Than The "
                                     "Z-Coordinate Value - Set The Z-Coordinate "
                                     "Equal To The Elevation Value..."
                                   : "The Z-Coordinate Value Was Changed, But Is Different Than The "
                                     "Elevation Value - Set The Elevation "
                                     "Equal To The Z-Coordinate Value...";
    const int32_t a = nv::platform::msg_box(q, "Norvanta Message...", NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return finish(-1);
    if (a == NV_ID_YES) copy = elevation;
  }

  CopyNdt(r, 0);
  int16_t s = 1;
  Undo_Save_Node(r, s, 0);
  int16_t moved = 0, k = 0, size_style = 0;
  for (int32_t row = g->FixedRows(); row < g->Rows(); ++row) {
    text = row_text(g, row);
    const int16_t code = int16_t(g->RowData(row));
    if (Grd_Text_Row_Kept(row)) continue;
    switch (code) {
      case 301:
        set_nd_text(r, 301, nv::shell::Make_Dll_Buffer(nv::editor::Stored_Node_Name(text)));
        break;
      // Each checked against its range above.
      case 302:
      case 345:
      case 314:
      case 317:
      case 318:
      case 319:
      case 320:
      case 305:
      case 380:
        set_nd(r, code, Grd_Row_Number(code, text));
        break;
      case 304:
        set_nd_text(r, 304, nv::shell::Make_Dll_Buffer(text));
        set_nd(r, 362, nv::shell::Get_Unit_Factor("PUS", text));
        break;
      case 309:
        set_nd_text(r, 309, nv::shell::Make_Dll_Buffer(text));
        break;
      case 303:
      case 306:
      case 315:
        set_nd(r, code, code_of("N/Y", text));
        break;
      case 307:
      case 311:
      case 326:
      case 348:
        set_nd(r, code, code_of("Y/N", text));
        break;
      case 308:
      case 312:
      case 360:
        set_nd(r, code, code_of("ON/OFF", text));
        break;
      case 371:
        set_nd(r, 371, code_of("NODE_HYD_TYPE", text));
        break;
      case 333:
        k = code16("Y/N", text);
        break;
      case 321:
      case 322:
        if (flags[code == 321 ? kX1 : kY1] != 0) {
          const double v = Grd_Row_Number(code, text);
          if (v != nd(0, code)) moved = 1;
          set_nd(r, code, v);
        }
        break;
      case 313:
        if (flags[kZ1] != 0) set_nd(r, 313, float(Grd_Row_Number(313, text)));
        break;
      case 330:
        set_nd(r, 330, code_of("NODE_SYM_TYPE", text));
        break;
      case 329:
        size_style = code16("NODE_SYM_SIZE", text);
        break;
      case 349:
        set_nd(r, 329, size_style * Grd_Row_Number(349, text));
        break;
      case 328:
        set_nd(r, 328, code_of("PIPE_COLOR", text));
        break;
      case 343:
        if (nd(r, 328) == 0) set_nd(r, 328, panel_swatch_colour(g, row));
        break;
      case 361: {
        const float v = float(nd(r, 367));
        if (code16("N/Y", text) == 1)
          set_nd(r, 367, (v == 0 || v == 3) ? -3 : -std::fabs(v));
        else
          // -3 only marks "no intersections" on an unflagged node.
          set_nd(r, 367, v == -3 ? 0 : std::fabs(v));
        break;
      }
      case 323:
      case 324:
        if (upper(text) == "DEFAULT") {
          set_nd(r, 323, 0);
          set_nd(r, 324, 0);
        } else {
          set_nd(r, code, Grd_Row_Number(code, text));
        }
        break;
      case 325:
        if (!Grd_Row_As_Built(row)) set_nd(r, 325, panel_default_angle(text));
        break;
      case 381:
        set_nd(r, 381, code_of("CAL_STYLE", text));
        break;
      default:
        if (code >= 3000 && code <= 3999)
          Grd_Save_Att_Row(row, text, 2, panel.Panel_Att_Position, int16_t(code - 3000));
        break;
    }
  }
  set_nd(r, 332, 1);
  {
    float hv = float(nv::shell::model_values().Heating_Value_Unit_Factor * nd(r, 320));
    set_nd(r, 363, nv::shell::Get_Unit_Factor("QUS", nd_text(r, 309), hv));
  }
  if (k == 0) set_nd(r, 318, -nd(r, 318));
  if (copy == 1) set_nd(r, 313, nd(r, 345));
  if (copy == 2) set_nd(r, 345, nd(r, 313));
  UpdateNXY(r, 1);
  // The links at the node follow it only where they are drawn from: its X
  // and Y, and its Z-coordinate (3D lengths). Its elevation is none of
  // them: a new elevation alone asks nothing of pipe lengths (answered Yes,
  // the question rewrote every length at the node from the drawing).
  const bool z_moved = float(nd(r, 313)) != float(nd(0, 313));
  if (moved != 0 || z_moved) {
    std::array<int32_t, 8> list{};
    std::array<double, 8> bx{}, by{};
    std::array<float, 8> bz{};
    if (PipeConnects(r, list.data(), bx.data(), by.data(), bz.data()) > 0) {
      int32_t answer = NV_ID_YES;
      if (nv::model::graphic_settings().Drawing_Options[38] == 0)
        answer = nv::platform::msg_box("Update Pipe Length...", "Norvanta Message...",
                                       NV_MB_YESNO | NV_MB_QUESTION);
      MethodCall c = call_method("Adjust_Service_Lines", {double(answer), nd(r, 321), nd(r, 322), double(r),
                                                          double(r), 0, 0, 1, double(s), 1});
      if (c.args.size() > 8) s = int16_t(c.args[8]);
    }
  }
  return finish(0);
}

}  // namespace nv::editor
