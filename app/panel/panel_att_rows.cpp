// The rows of an item's linked attribute record, the service-line design
// panels in their place, and the helpers that find, hide and show rows by
// their row code.
#include <algorithm>

#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"

namespace nv::editor {

void clear_coord_flags() {
  PanelState& p = panel_state();
  p.Coord_Edit_Flags = {};
}

// Fills the grid for attribute slot `kind` (0 to 2) and returns att_position, or 0 for type 11 and
// for any early exit. The coordinate flags are cleared before the range test, so even a refused
// kind resets them.
int32_t Grd_Add_Att_Rows(int16_t kind, int16_t& counter, int32_t, std::string& key) {
  clear_coord_flags();
  if (kind < 0 || kind > 2) return 0;
  PanelSeams& s = panel_seams();
  const int16_t type = att_file_type(kind);
  const bool usual = type == 2 || type == 3 || type == 6 || type == 7 || type == 8 || type == 9 || type == 11;
  const bool live = att_source_open(kind);
  if (usual && !live) return 0;
  // -2 survives when the source is not open; 0 means it is open but gave no record. A type neither
  // branch knows stays at 0 and so ends in the "Match Not Found" row.
  int32_t match = -2, fields = 0;
  if (live) {
    const std::string k = nv::shell::Buffer_To_Text(key);
    match = 0;
    if (type == 2 || type == 3 || type == 8 || type == 6 || type == 7 || type == 9) {
      match = att_find_record(kind, k);
      fields = att_def_count(kind);
    } else if (type == 11) {
      match = att_csv_find_key(kind, k);
      fields = att_def_count(kind);
    }
  }
  if (match == -2 || match == 0) {
    Grd_Add_Row(counter, "Attribute File Error", match == -2 ? "Connection Off" : "Match Not Found", 0, 3,
                kStyleReadOnly);
    return 0;
  }
  const int32_t result = type != 11 ? att_position(kind) : 0;
  // Type 7 gets a design panel for slots 0 and 1 and nothing for slot 2; type 9 is looked up but
  // adds no rows.
  if (type == 7) {
    if (kind == 0) s.Fill_UK_Service_Panel(counter, fields);
    if (kind == 1) s.Fill_UK_Main_Panel(counter, fields);
  } else if (type != 9) {
    Grd_Add_Att_Field_Rows(kind, counter, fields, match);
  }
  return result;
}

void Grd_Add_Att_Field_Rows(int16_t kind, int16_t& counter, int32_t field_count, int32_t match) {
  // Editable fields are coded by slot and 1-based field number: slot 1, fifth field gives 2000 + 5
  // = 2005. open_editor picks the slot back out of the thousands, so both must change together.
  const int16_t base = int16_t(1000 * (kind + 1));
  for (int32_t i = 0; i < field_count && i < att_def_count(kind); ++i) {
    const nv::data::Att_Field_Def& d = *att_def(kind, i + 1);
    const auto trimmed = [](std::string t) {
      t = nv::shell::Buffer_To_Text(t);
      t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
      return t;
    };
    switch (att_file_type(kind)) {
      case 2:
      case 3:
      case 8:
        Grd_Add_Row(counter, trimmed(d.Field_Name), nv::data::Get_Att_Value(kind, d.Field_Name, 0), 0, 3,
                    kStyleReadOnly);
        break;
      case 6: {
        // A skipped field still uses up its number, so the codes of later rows keep pointing at
        // their own fields.
        if (d.Display_Flag == 0) break;
        const std::string v = nv::data::Get_Att_Value(kind, d.Field_Name, 0);
        const std::string text =
            d.Field_Type == 3 ? nv::data::Get_List_Text(d.Data_List_Name, nv::shell::Text_To_Int16(v), kind)
                              : v;
        Grd_Add_Row(counter, trimmed(d.Display_Text), text, int16_t(base + i + 1), 3,
                    d.Edit_Flag != 0 ? kStyleEdit : kStyleReadOnly);
        break;
      }
      case 11:
        Grd_Add_Row(counter, trimmed(d.Display_Text), att_csv_value(kind, i + 1, match), 0, 3,
                    kStyleReadOnly);
        break;
      default:
        break;
    }
  }
}

// Returns 0 when nothing matches, so a match in row 0 looks the same as none; Grd_Set_Row_Shown
// therefore acts on rows above 0 alone.
int16_t Grd_Find_Row(int16_t code) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g || g->Rows() <= 1) return 0;
  for (int32_t r = 0; r < g->Rows(); ++r)
    if (int16_t(g->RowData(r)) == code) return int16_t(r);
  return 0;
}

namespace {

// Shows or hides one row and keeps the builder's mark: a row shown again
// inside a folded group stays folded.
void set_shown(nv::platform::FlexGrid* g, int32_t r, bool show) {
  if (r < 0 || r >= g->Rows()) return;
  // The mark is stored apart from the height because toggle_group reads it when the group is
  // opened later.
  g->setRowFlags(r, show ? g->RowFlags(r) & ~kRowBuilderHidden : g->RowFlags(r) | kRowBuilderHidden);
  bool folded = false;
  // The nearest caption above that starts with "[" heads this row's group; with no such caption
  // the row counts as unfolded.
  for (int32_t h = r - 1; h >= 0; --h) {
    const std::string c = g->TextMatrix(h, 0);
    if (c.rfind("[", 0) == 0) {
      folded = c.rfind("[+", 0) == 0;
      break;
    }
  }
  g->setRowHeight(r, show && !folded ? panel_row_height() : 0);
}

}  // namespace

void Grd_Set_Row_Shown(int16_t code, int16_t mode) {
  nv::platform::FlexGrid* g = panel_grid();
  const int16_t r = Grd_Find_Row(code);
  if (g && r > 0) set_shown(g, r, mode >= 0);
}

// Acts on the rows below `row`, not on `row` itself; the sign of `count` chooses. Row 5 with count
// -3 hides rows 6, 7 and 8, and a count of 0 does nothing. set_shown ignores rows past the end.
void Grd_Set_Rows_Shown(int16_t row, int16_t count) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  const int n = std::abs(int(count));
  for (int i = 1; i <= n; ++i) set_shown(g, row + i, count >= 0);
}

}  // namespace nv::editor
