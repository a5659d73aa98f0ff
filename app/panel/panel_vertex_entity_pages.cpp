// The vertex page (a pipe's or a service line's vertex and its actions),
// the drawing entity page (every field of the entity's attribute record)
// and the background image page (a layer's file and insertion point). The
// pages only read the store and the layers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "lists/code_conversions.h"
#include "panel/panel.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

std::string cleaned(const char* b) { return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 256))); }

// A field's text as the entity page shows it: numbers in the field's own
// decimals, anything else cleaned and trimmed of leading blanks.
std::string field_text(const std::string& type, int32_t decimals, const char* raw) {
  std::string t = cleaned(raw);
  if (type != "N" && type != "F") {
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    return t;
  }
  // A blank or unreadable number shows as the table holds it. The table's
  // numbers always use a point.
  std::string s = t;
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  double v = 0;
  if (s.empty() || !nv::platform::parse_double(s, v) || !std::isfinite(v)) return s;
  if (decimals < 1) return fmt_p(v, "0");
  const std::string pattern = "0." + std::string(size_t(std::min(decimals, 15)), '0');
  return fmt_p(v, pattern.c_str());
}

}  // namespace

void Grd_Show_Vtx(int32_t record) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  Grd_Layout_IO(0);
  panel_clear_grid();
  int32_t r = record;
  if (r > 0) Hilit_Vtx_On(r, 1);
  select_panel_page(6);
  int16_t n = -1;
  auto add = [&](const std::string& caption, const std::string& value, int16_t code, int16_t indent,
                 int32_t style) { Grd_Add_Row(n, caption, value, code, indent, style); };
  const int32_t type = int32_t(GetVtxVal(r, 802));
  add("Record Number", fmt_p(r, "0"), 806, 0, kStyleFixed);
  add("[-] Data Items...", "[-] Data Items...", kGrpHydraulic, 0, kStyleEdit);
  add("Vertex Style", nv::lists::List_Code_To_Text("VTX_TYPE", type), 802, 3, kStyleReadOnly);
  add("X-Coordinate", Grd_Shown_Number(803, GetVtxVal(r, 803), fmt_q(GetVtxVal(r, 803), 32)), 803, 3,
      kStyleEdit);
  add("Y-Coordinate", Grd_Shown_Number(804, GetVtxVal(r, 804), fmt_q(GetVtxVal(r, 804), 32)), 804, 3,
      kStyleEdit);
  if (paint_state().Tab_Settings_Copy[20] != 0)
    add("Z-Coordinate", Grd_Shown_Number(805, GetVtxVal(r, 805), plain(GetVtxVal(r, 805))), 805, 3,
        kStyleEdit);
  add("Coordinate Units", nv::shell::model_values().Coord_Units, 0, 3, kStyleReadOnly);
  add("[-] Actions - Select One...", "[-] Actions - Select One...", kGrpActions, 0, kStyleEdit);
  const char* del = "   Delete Selected Vertex";
  if (type == 0 || type == 2) add(del, del, 78, 0, kStyleAction);
  if (type == 1 || type == 3) add(del, del, 132, 0, kStyleAction);
  add("   Move Selected Vertex", "   Move Selected Vertex", 73, 0, kStyleAction);
  add("   Print Data List Values", "   Print Data List Values", 13, 0, kStyleAction);
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

void Grd_Show_Entity(int32_t layer, int32_t entity) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  Grd_Layout_IO(0);
  panel_clear_grid();
  SetDXFHilit(layer, entity, 1);
  Paint_Image(1, 1);
  const int16_t slot = int16_t(GetImgVal(layer, nullptr, 25));
  // The selector has no entry of this page: its blank entry shows, and no
  // layout is kept for it.
  select_panel_page(13);
  int16_t n = -1;
  const int32_t fields = slot != 0 ? std::max(0, int32_t(DBFGetVal(slot, 0, -1, "", nullptr))) : 0;
  const int32_t record = int32_t(GetDxfVal(layer, entity, nullptr, 18));
  Grd_Add_Row(n, "Record Number", fmt_p(record + 1, "0"), -4, 0, kStyleFixed);
  Grd_Add_Row(n, "[-] Data Items...", "[-] Data Items...", kGrpHydraulic, 0, kStyleEdit);
  for (int32_t i = 0; i < fields; ++i) {
    char name[257] = {}, type[257] = {}, text[257] = {};
    DBFGetVal(slot, i, -2, "", name);
    DBFGetVal(slot, i, -6, "", type);
    const int32_t decimals = int32_t(DBFGetVal(slot, i, -7, "", nullptr));
    DBFGetVal(slot, record, int16_t(i), "", text);
    Grd_Add_Row(n, cleaned(name), field_text(cleaned(type), decimals, text), -5, 3, kStyleReadOnly);
  }
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

void Grd_Show_Image(int32_t record) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  panel_state().Panel_Removed_Group_ID = 0;
  Grd_Layout_IO(0);
  panel_clear_grid();
  int16_t redraw = 1;
  if (record > 0) Hilit_Image(record, 1, redraw);
  // The page shares the selector's entry, and the layout, of the user
  // graphic image page.
  select_panel_page(10);
  int16_t n = -1;
  auto add = [&](const std::string& caption, const std::string& value, int16_t code, int16_t indent,
                 int32_t style) { Grd_Add_Row(n, caption, value, code, indent, style); };
  char name[257] = {};
  GetImgVal(record, name, 1);
  add("Record Number", fmt_p(record, "0"), 0, 0, kStyleFixed);
  add("Internal ID Number", fmt_p(GetImgVal(record, nullptr, 3), "0"), 0, 0, kStyleFixed);
  add("[-] Data Items...", "[-] Data Items...", kGrpHydraulic, 0, kStyleEdit);
  add("Image Name", cleaned(name), 1, 3, kStyleReadOnly);
  // The layer's placement is set by the background image settings; the
  // rows show it and take no edits (the panel's editors and appliers of
  // these codes are the pipe page's).
  add("Insert X-Coordinate", fmt_q(GetImgVal(record, nullptr, 5), 32), 5, 3, kStyleReadOnly);
  add("Insert Y-Coordinate", fmt_q(GetImgVal(record, nullptr, 6), 32), 6, 3, kStyleReadOnly);
  add("Coordinate Units", nv::shell::model_values().Coord_Units, 0, 3, kStyleReadOnly);
  if (int32_t(GetImgVal(record, nullptr, 2)) == 2)
    add("Image Scale", plain(GetImgVal(record, nullptr, 4)), 4, 3, kStyleReadOnly);
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

}  // namespace nv::editor
