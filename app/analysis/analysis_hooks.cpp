// What the solve driver and its windows fill in the hooks of the rooms beneath them.
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/analysis_seams.h"
#include "analysis/solve_entry.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/seam_binders.h"
#include "display/colour_by_value.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

namespace nv::analysis {
namespace {

using nv::tables::PrintGeometry;
using nv::tables::TableSeams;

// The page machinery of grid reports, as the print settings give it: the
// program's own printer set-up, the paper widths of the grid's columns,
// the title and captions in bold, and the footer on the bottom line.
double print_setting(int16_t entry) { return analysis_seams().Report_Print_Setting(entry); }

std::string cut_to(nv::platform::ReportPrinter& p, std::string text, float width) {
  while (!text.empty() && p.TextWidth(text) > width) text.pop_back();
  return text;
}

void fill_page_machinery(TableSeams& s) {
  using nv::platform::FlexGrid;
  using nv::platform::ReportPrinter;
  s.Report_Printer = []() -> ReportPrinter* { return analysis_seams().Report_Printer(); };
  s.Setup_Report_Printer = [](ReportPrinter& p, PrintGeometry& g) {
    ReportLayout l;
    analysis_seams().Setup_Report_Printer(p, l);
    g.gap = 0.025f;
    g.line_offset = static_cast<float>(l.line_offset);
    g.line_height = static_cast<float>(l.line_height);
    g.left = static_cast<float>(l.x0);
    g.top = static_cast<float>(l.y0);
    g.printable_height = static_cast<float>(l.printable_height);
    g.printable_width = static_cast<float>(l.printable_width);
    g.lines_per_page = static_cast<int16_t>(std::clamp<int32_t>(l.lines_per_page, 0, INT16_MAX));
  };
  s.Get_Print_Text_Scale = [](ReportPrinter& p, QWidget* form) -> float {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (!form) return 1;
    const double form_in =
        QFontMetricsF(form->font()).horizontalAdvance(alphabet) / std::max(1, form->logicalDpiX());
    return form_in > 0 ? static_cast<float>(p.TextWidth(alphabet) / form_in) : 1;
  };
  s.Calc_Print_Col_Widths = [](ReportPrinter&, int16_t kind, FlexGrid* grid, int16_t last_col,
                               int16_t lines_in, int16_t& lines_out, float scale, float printable_width,
                               float gap, int16_t& two_row, int16_t check_width,
                               std::vector<float>& widths) -> float {
    widths.assign(static_cast<size_t>(std::max<int16_t>(0, last_col)) + 1, 0.0f);
    float total = 0;
    for (int16_t c = 0; c <= last_col; ++c) {
      const int32_t w = grid->ColWidth(c);
      widths[c] = w < 120 ? 0.0f : static_cast<float>(w / 1440.0 * scale + gap + 0.014);
      total += widths[c];
    }
    if (kind == 102 && last_col >= 1) {
      widths[1] = std::max(0.0f, printable_width - (total - widths[1]));
      total = 0;
      for (float w : widths) total += w;
    }
    if (total > printable_width && check_width != 0) {
      const bool mm = print_setting(23) != 0;
      auto num = [&](double v) {
        char b[32];
        std::snprintf(b, sizeof b, mm ? "%.0f" : "%.2f", mm ? v * 25.4 : v);
        return std::string(b);
      };
      const std::string unit = mm ? "mm" : "in";
      if (nv::platform::msg_box("Report Is Wider (" + num(total) + " " + unit +
                                    ") Than Available Page Width (" + num(printable_width) + " " + unit +
                                    ") - Continue Printing?",
                                "Norvanta Error...", NV_MB_YESNO) == NV_ID_NO)
        return 0;
    }
    two_row = grid->Rows() > 1 && grid->RowHeight(0) > grid->RowHeight(1) ? 1 : 0;
    lines_out = static_cast<int16_t>(two_row ? lines_in - 1 : lines_in);
    return total;
  };
  s.Print_Report_Title = [](ReportPrinter& p, const PrintGeometry& g, const std::string& title,
                            int16_t count) {
    p.setFontBold(true);
    p.CurrentX = g.left;
    p.CurrentY = g.top;
    p.Print(title);
    p.setFontBold(false);
    for (int16_t i = 0; i < count; ++i) p.Print("");
  };
  // No ruling is drawn; the widths of the block's columns are trimmed to
  // the page as the ruling would.
  s.Draw_Grid_Lines = [](ReportPrinter&, const PrintGeometry& g, float& block_top, int16_t, int16_t,
                         int16_t first_col, int16_t last_block_col, int16_t two_row, float& base,
                         std::vector<float>& widths, int16_t number_column) {
    float x = g.left + (number_column && !widths.empty() ? widths[0] : 0);
    const float right = g.left + g.printable_width;
    for (int16_t c = first_col; c <= last_block_col && c < static_cast<int16_t>(widths.size()); ++c) {
      if (x + widths[c] > right) {
        widths[c] = std::max(0.0f, right - x);
        break;
      }
      x += widths[c];
    }
    block_top += g.line_offset;
    base = block_top + (two_row ? g.line_height : 0);
  };
  s.Print_Grid_Header = [](ReportPrinter& p, const PrintGeometry& g, FlexGrid* grid, float block_top,
                           int16_t last_block_col, int16_t, const std::vector<float>& widths,
                           int16_t first_col, int16_t number_column) {
    p.setFontBold(true);
    float x = g.left;
    auto caption = [&](int16_t c) {
      p.CurrentX = x + g.gap;
      p.CurrentY = block_top;
      p.Print(cut_to(p, grid->TextMatrix(0, c), widths[c] - g.gap), false);
      x += widths[c];
    };
    if (number_column && !widths.empty()) caption(0);
    for (int16_t c = std::max<int16_t>(first_col, number_column ? 1 : 0);
         c <= last_block_col && c < static_cast<int16_t>(widths.size()); ++c)
      if (widths[c] > 0) caption(c);
    p.setFontBold(false);
  };
  s.Print_Page_Footer = [](ReportPrinter& p, const PrintGeometry& g, const std::string& text) {
    const float y = g.top + g.printable_height - g.line_height;
    p.CurrentX = g.left;
    p.CurrentY = y;
    p.Print("Norvanta 10.0", false);
    if (print_setting(18) != 0) {
      p.CurrentX = g.left + g.printable_width - p.TextWidth(text);
      p.CurrentY = y;
      p.Print(text, false);
    }
  };
  s.Round_Up_Value = [](double v) -> int32_t {
    if (v == 0) return 0;
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    const double two = std::strtod(b, nullptr);
    const double whole = std::floor(two);
    return static_cast<int32_t>(two > whole ? whole + 1 : whole);
  };
}

void fill_table_seams(TableSeams& s) {
  fill_page_machinery(s);
  s.Solve_Model = [](const std::string& run, int16_t log, int16_t no_sizing, int16_t post, int16_t new_log) {
    Solve_Model(run, log, no_sizing, post, new_log);
  };
}

// After a solve the editor, its data panel and the open tables show the
// new results.
void fill_analysis_seams(AnalysisSeams& s) {
  s.Paint_Image = [](int16_t mode, int16_t optional) { nv::editor::Paint_Image(mode, optional); };
  s.Auto_Repaint_On = []() -> int16_t {
    return nv::model::graphic_settings().Drawing_Options[30] != 0 ? 1 : 0;
  };
  s.Apply_Color_By_Value = [] { nv::editor::Apply_Color_By_Value(); };
  s.CMD_Find_Node = [](int16_t mode, int32_t record, const std::string& name) {
    nv::editor::call_method("CMD_Find_Node", {double(mode), double(record)}, name);
  };
  s.Grd_Show_Item = [](int16_t kind, int32_t record, int16_t mode, int16_t layer) {
    nv::editor::Grd_Show_Item(kind, record, mode, layer);
  };
  s.Grd_Close_Item_Pages = [] { nv::editor::Grd_Close_Item_Pages(); };
  s.Data_Panel_Page = []() -> int16_t { return nv::editor::panel_page(); };
  s.Selected_Record = []() -> int32_t { return nv::editor::pick_state().Panel_Item_Record; };
  s.Get_View_Setting = [](int16_t setting) { return nv::editor::Get_View_Setting(setting); };
  s.Set_View_Setting = [](int16_t setting, double value) {
    nv::editor::Set_View_Setting(setting, static_cast<int32_t>(value));
  };
  // The relate index's count as the model's open read it.
  s.Rdx_Count = []() -> int32_t { return nv::shell::model_io_state().Relate_Count; };
  s.Paint_Rows = [](int16_t form) {
    if (form == nv::shell::kFormViewNode) {
      if (nv::tables::ViewNode* v = nv::tables::open_view_node()) v->Paint_Rows();
    } else if (form == nv::shell::kFormViewPipe) {
      if (nv::tables::ViewPipe* v = nv::tables::open_view_pipe()) v->Paint_Rows();
    }
  };
}

}  // namespace

void bind_analysis_hooks() {
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::base::add_binder(fill_analysis_seams, analysis_seams());
}

}  // namespace nv::analysis
