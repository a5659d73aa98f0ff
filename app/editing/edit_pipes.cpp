#include "editing/edit_pipes.h"

#include <algorithm>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/record_access.h"
#include "editing/change_log.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";

const std::string& unit(int i) { return nv::shell::model_values().Unit_Names[size_t(i)]; }
void set_unit(int32_t r, int32_t text_code, int32_t factor_code, int i, const char* set) {
  set_pd_text(r, text_code, unit_field(nv::shell::Unit_Spelling(set, unit(i))));
  set_pd(r, factor_code, nv::shell::Get_Unit_Factor(set, unit(i)));
}
// A copied unit is written as every new record writes it; one unit, one
// factor, so the copied factor stands.
void respell(int32_t r, int32_t text_code, const char* set) {
  if (!set) return;
  const std::string copied = pd_text(r, text_code);
  if (const std::string spelt = nv::shell::Unit_Spelling(set, copied); spelt != copied)
    set_pd_text(r, text_code, unit_field(spelt));
}
void refactor(int32_t r, int32_t text_code, int32_t factor_code, const char* set) {
  respell(r, text_code, set);
  set_pd(r, factor_code, nv::shell::Get_Unit_Factor(set, pd_text(r, text_code)));
}
const std::string& default_text(int i) { return nv::model::defaults_state().Item_Default_Values[size_t(i)]; }
// A new pipe takes the default size as Apply writes it. A named size the
// open pipe table lacks is solved as the number its code begins with: that
// is said once for the default, the table and the model, when a pipe is
// first made.
std::string default_size_code() {
  const std::string& code = default_text(0);
  const std::string text = trimmed(code.data(), code.size());
  char none[64] = {};
  double typed = 0;
  if (text.empty() || GetPLutVal(0, none, 13) <= 0 || nv::shell::whole_number(text, typed)) return code;
  std::string key = nv::shell::Make_Dll_Buffer(code);
  if (GetPLutVal(0, key.data(), 0) > 0) return code;
  static std::string said;
  const std::string table = nv::model::Get_Hdr_Text(65);
  const std::string key_said = text + '\n' + table + '\n' + nv::shell::settings_globals().Current_Model;
  if (said != key_said) {
    said = key_said;
    nv::platform::msg_box("The Default Pipe Size/Type Code " + text + " Is Not In The Pipe Table" +
                              (table.empty() ? "" : " " + table) +
                              " - Its Number Is Taken As The Inside Diameter Of Each New Pipe...",
                          nv::shell::msg::kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
  }
  return code;
}
void set_type_defaults(int32_t r) {
  SetPdtVal(r, 7, nv::shell::Make_Dll_Buffer(default_size_code()).c_str(), 0);
  // In the efficiency unit the header names.
  set_pd(r, 11, nv::model::Default_Value_In_Model_Unit(3));
  set_pd(r, 5, default_value(8));
}
bool att_linked(int16_t t) { return t == 6 || t == 7 || t == 9; }
bool three_d() { return paint_state().Tab_Settings_Copy[20] != 0; }

}  // namespace

void Init_Pipe_Record(int32_t r, int16_t allow_copy, int16_t kind) {
  const int32_t id = GetNextPid();
  set_type_defaults(r);
  set_pd(r, 4, 0);
  set_pd(r, 6, 0);
  set_pd(r, 8, default_code(0) != 0 ? 1 : 0);
  set_pd(r, 34, default_code(1));
  set_unit(r, 49, 92, 0, "DUS");
  set_unit(r, 10, 94, 2, "LUS");
  set_unit(r, 13, 97, 4, "QUS");
  set_unit(r, 15, 96, 6, "PUS");
  for (int32_t code : {18, 19, 28, 29, 30, 76, 99, 83, 84, 58}) set_pd(r, code, 0);
  set_pd(r, 27, -1);
  set_pd(r, 17, default_code(9));
  set_pd_text(r, 43, "");
  set_pd(r, 134, 1);
  set_pd(r, 102, 1);
  const bool copy = nv::shell::settings_globals().Preferences[15] != 0 && allow_copy != 0;
  const int32_t last = copy ? GetLastPdt() : 0;
  if (copy && last != 0 && last != r) {
    const int16_t last_kind = int16_t(pdi(last, 4));
    CopyPdt(last, r, 0, 0);
    set_pd(r, 18, 0);
    if (last_kind == kind) {
      respell(r, 10, nv::shell::Record_Unit_Key(2, 10, kind));
      refactor(r, 10, 94, "LUS");
      for (const int16_t code : {49, 15, 13}) respell(r, code, nv::shell::Record_Unit_Key(2, code));
    } else {
      if (kind == 0) {
        set_type_defaults(r);
        set_pd(r, 34, default_code(1));
        set_unit(r, 10, 94, 2, "LUS");
      } else if (kind == 1 || kind == 2) {
        set_unit(r, 10, 94, 6, "PUS");
      }
      refactor(r, 49, 92, "DUS");
      // The drop and flow units are the model's: a link of another kind
      // holds its own (a regulator's "Psi" where every pipe holds "PSIG").
      set_unit(r, 15, 96, 6, "PUS");
      set_unit(r, 13, 97, 4, "QUS");
    }
  }
  // Cleared before the kind is set: a copied link's value there (a length,
  // an opening, a set pressure) is none of the new kind's.
  set_pd(r, 9, 0);
  set_pd(r, 4, kind);
  set_pd(r, 16, 1);
  for (int32_t code : {12, 14, 22, 33, 65, 81, 82, 28, 23, 24}) set_pd(r, code, 0);
  set_pd(r, 1, id);
  set_pd(r, 26, 1);
  set_pd(r, 25, -1);
  set_pd(r, 32, -1);
}

double Pipe_Roughness_Solved(int32_t p) {
  const double duf = std::fabs(pd(p, 92));
  return nv::tables::Pipe_Roughness_Inches(p) / (duf > 0 ? duf : 1);
}

double Pipe_Volume_Shown(int32_t p) {
  std::string label;
  return pd(p, 39) * nv::shell::Flow_Volume_Unit(nv::shell::model_values().Unit_Names[4], label);
}

bool Link_Ends_One_Node(int32_t from, int32_t to) { return from != 0 && from == to; }

int32_t New_Link_Record(int32_t from, int32_t to) {
  if (Link_Ends_One_Node(from, to)) return -1;
  const int32_t r = GetNextPdtCnt();
  if (ReallocPdt(r) == 0 || ReallocPXY(r) == 0) {
    SetPdtVal(0, 100, "", r - 1);
    return 0;
  }
  InitPXY(r);
  return r;
}

int32_t Add_New_Pipe(int32_t from, int32_t to, int16_t drawing_type, int16_t kind) {
  const int32_t m = int32_t(GetVtxVal(0, 807));
  const int32_t r = from == to ? -1 : New_Link_Record(from, to);
  if (r < 0) {
    nv::platform::msg_box("Pipe Has The Same From and To Node...", kError, NV_MB_OK | NV_MB_CRITICAL);
    return -1;
  }
  if (r == 0) return -3;
  Init_Pipe_Record(r, 1, kind);
  const int32_t id = pdi(r, 1);
  set_pd(r, 81, from);
  set_pd(r, 82, to);
  const double x1 = nd(from, 321), y1 = nd(from, 322), x2 = nd(to, 321), y2 = nd(to, 322);
  float z1 = float(nd(from, 313)), z2 = float(nd(to, 313));
  if (!three_d()) z1 = z2 = 0;
  set_pd(r, 28, drawing_type);
  auto& pts = edit_state().Poly_Points;
  // The points entered, as element 0 counts them: elements beyond it are
  // left over from an earlier pick and are not this link's.
  const int32_t entered = std::min<int32_t>(pts[0].Type, int32_t(pts.size()) - 1);
  double L = 0;
  int32_t first = 0, last = 0, written = m;
  auto invalid = [&] {
    nv::platform::msg_box("Invalid Pipe Length Value...", kError, NV_MB_OK | NV_MB_CRITICAL);
    return -2;
  };
  auto write_vtx = [&](int32_t v, const PolyPoint& p) {
    set_vx(v, 801, id);
    set_vx(v, 802, p.Type);
    set_vx(v, 803, p.X);
    set_vx(v, 804, p.Y);
    set_vx(v, 805, p.Z);
    set_vx(v, 808, 0);
  };
  if (drawing_type == 4 && entered < 1) {
    drawing_type = 0;
    set_pd(r, 28, 0);
  }
  if (drawing_type == 1 || drawing_type == 2) {
    if (entered < 1) return invalid();
    ReallocVtx(m + 1);
    PolyPoint a = pts[1];
    write_vtx(m + 1, a);
    double R = a.X;
    if (nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units))
      R = nv::shell::Calc_Distance(x1, y1, x1, y1 + a.X, 0, z1, z2);
    L = R * a.Y;
    if (!(L > 0)) return invalid();
    first = 0, last = written = m + 1;
  } else if (drawing_type == 4) {
    const int32_t k = entered - 1;
    if (k >= 1) ReallocVtx(m + k);
    double px = x1, py = y1;
    float pz = z1;
    for (int32_t i = 1; i <= k; ++i) {
      const PolyPoint& p = pts[size_t(i)];
      const float z = three_d() ? p.Z : 0.f;
      L += nv::shell::Calc_Distance(px, py, p.X, p.Y, 0, pz, z);
      write_vtx(m + i, p);
      px = p.X, py = p.Y, pz = z;
    }
    L += nv::shell::Calc_Distance(px, py, x2, y2, 0, pz, z2);
    if (!(L > 0)) return invalid();
    if (k >= 1) first = m + 1, last = written = m + k;
  } else if (drawing_type == 0) {
    L = nv::shell::Calc_Distance(x1, y1, x2, y2, 0, z1, z2);
    if (!(L > 0)) return invalid();
  }
  set_vx(0, 807, written);
  const double drawn = nv::shell::Calc_Distance(L, 0, 0, 0, 2, 0, 0);
  // A facility's set pressure, opening or coefficient is asked for after.
  if (holds_length(r)) set_pd(r, 9, drawn);
  const int16_t att = Att_File_Type(1);
  set_pd(r, 58, att != 0 ? 1 : 0);
  std::vector<std::string> values;
  bool att_added = false;
  if (att_linked(att) && Att_Field_Count(1) >= 1) {
    values.resize(size_t(Att_Field_Count(1)));
    if (Att_Has_Records(1))
      for (size_t i = 0; i < values.size(); ++i) values[i] = Get_Att_Value(1, int32_t(i));
    set_pd_text(r, 43, std::to_string(id));
    Add_Att_Record(1, std::to_string(id));
    att_added = true;
  }
  UpdatePXY(r, first, last, 1);
  measure_drawn_length(r, three_d() ? DrawnMeasure::WithZ : DrawnMeasure::Plan);
  if (att_added) nv::data::Init_Pipe_Att_Record(std::to_string(id), float(drawn), values);
  HilitPipe(r, 0);
  FlagPipe(r, 0);
  ResetPipeFacSettings(r, r, nv::tables::Default_Flow_Equation(),
                       nv::tables::Fac_Default_Pressure_Units().c_str(), 0);
  Log_Pipe_Change(1, r, 0);
  return r;
}

void Discard_New_Items(int16_t from_created, int32_t from_node, int16_t to_created, int32_t to_node,
                       int32_t link) {
  if (from_created != 0 && from_node != 0) set_nd(from_node, 332, -1);
  if (to_created != 0 && to_node != 0) set_nd(to_node, 332, -1);
  if (link == 0) return;
  set_pd(link, 32, -1);
  // The link's attribute record and its "Added Pipe" line were made for a
  // link that no longer exists: the record goes and the log says so.
  if (att_linked(Att_File_Type(1))) {
    const std::string key = Get_Pipe_Str(link, 43);
    if (!key.empty()) Delete_Att_Record(1, key);
  }
  Log_Pipe_Change(7, link, 0);
}

std::string Get_Pipe_Str(int32_t pipe, int32_t code) {
  if (code != 43) return {};
  // Cut at the terminator and trimmed, as the attribute tables key it.
  std::string b = nv::shell::Make_Text_Buffer(21);
  b.resize(std::max<size_t>(b.size(), 257), '\0');
  GetPdtVal(pipe, b.data(), 43);
  return trimmed(b.data(), 21);
}

void Reverse_Link_Results(int32_t link) {
  char buf[300] = {};
  for (const int32_t code : {12, 14}) {
    const double v = GetPdtVal(link, buf, code);
    if (v != 0) SetPdtVal(link, code, "", -v);
  }
}

void Straighten_Link(int32_t link, int16_t& new_step) {
  int32_t first = 0, last = 0;
  GetPXY(link, &first, &last);
  const int32_t style = pdi(link, 28);
  // An arc's run is (0, its arc vertex).
  if (style == 1 || style == 2) first = last;
  const int32_t id = pdi(link, 1);
  if (style != 0)
    for (int32_t v = std::max(first, 1); v <= last; ++v) {
      if (int32_t(vx(v, 801)) != id) continue;
      Undo_Save_Vtx(v, new_step, 0);
      KillVtx(v);
    }
  set_pd(link, 28, 0);
  UpdatePXY(link, 0, 0, 0);
}

}  // namespace nv::editor
