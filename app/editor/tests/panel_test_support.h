// Set-up of the data panel tests: the editor window open on a small model,
// the panel's state and seams fresh, and readers of the grid's rows.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/picking.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

struct Row {
  std::string caption, value;
  int32_t code;
  int32_t style;  // value cell colour, with the named styles folded back
  bool operator==(const Row&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{\"" << r.caption << "\", \"" << r.value << "\", " << r.code << ", " << r.style << "}";
}

// The first row of the grid with the code, -1 when none; its value text.
inline int32_t grid_row_of(const nv::platform::FlexGrid* grid, int32_t code) {
  for (int32_t r = 0; r < grid->Rows(); ++r)
    if (grid->RowData(r) == code) return r;
  return -1;
}
inline std::string grid_value_of(const nv::platform::FlexGrid* grid, int32_t code) {
  const int32_t r = grid_row_of(grid, code);
  return r < 0 ? std::string("<none>") : grid->TextMatrix(r, 1);
}
// The store's one vertex, on pipe 1 at (x, y).
inline void set_pipe1_vertex(double x, double y) {
  ReallocVtx(1);
  SetVtxVal(1, 801, GetPdtVal(1, nullptr, 1));
  SetVtxVal(1, 802, 0);
  SetVtxVal(1, 803, x);
  SetVtxVal(1, 804, y);
  SetVtxVal(0, 807, 1);
}
// The item shown in the panel, as a pick shows it.
inline void show_in_panel(int16_t kind, int32_t record) {
  int16_t k = kind;
  int32_t r = record;
  Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
}

class PanelTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  nv::platform::FlexGrid* grid = nullptr;

  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{0, 0}, {1000, 0}, {1000, 1000}}, {{1, 2}, {2, 3}});
    g = open_editor();
    ASSERT_NE(g, nullptr);
    grid = g->GRD;
    nv::platform::recorded_messages().clear();
  }
  // The style a row was added with, read back from its colours.
  int32_t style_of(int32_t r) const {
    const int32_t v = grid->cell_back_color(r, 1);
    if (r < grid->FixedRows()) return kStyleFixed;
    if (v == kActionColour) return kStyleAction;
    if (v == kReadOnlyColour) return kStyleReadOnly;
    if (v == kWindowColour) return kStyleEdit;
    if (v == kBlackColour) return 0;
    return v;
  }
  std::vector<Row> rows() const {
    std::vector<Row> out;
    for (int32_t r = 0; r < grid->Rows(); ++r)
      out.push_back({grid->TextMatrix(r, 0), grid->TextMatrix(r, 1), grid->RowData(r), style_of(r)});
    return out;
  }
  // The first row with the code, -1 when none.
  int32_t row_of(int32_t code) const { return grid_row_of(grid, code); }
  std::string value_of(int32_t code) const { return grid_value_of(grid, code); }
  // The row with this caption (indent trimmed), -1 when none.
  int32_t row_captioned(const std::string& caption) const {
    for (int32_t r = 0; r < grid->Rows(); ++r) {
      std::string c = grid->TextMatrix(r, 0);
      c.erase(0, std::min(c.size(), c.find_first_not_of(' ')));
      if (c == caption) return r;
    }
    return -1;
  }
  std::string value_captioned(const std::string& caption) const {
    const int32_t r = row_captioned(caption);
    return r < 0 ? std::string("<none>") : grid->TextMatrix(r, 1);
  }
  void show(int16_t kind, int32_t record) { show_in_panel(kind, record); }
  // A click on the grid through the window's handler.
  void click(int32_t row, int16_t col = 1) { GRD_Click(row, col); }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  static void answer(int32_t id) { nv::platform::script_answers({id}); }
};

}  // namespace nv::editor::test
