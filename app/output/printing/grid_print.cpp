#include "output/printing/grid_print.h"

#include <QFontMetricsF>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

float setting(int i) { return nv::shell::model_values().Decimals_Table[static_cast<size_t>(i)]; }

std::string fixed(double v, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

// A caption on one line or, under a tall header, broken at a space onto two.
void print_caption(nv::platform::ReportPrinter& p, const std::string& caption, float x, float y,
                   float line_height, float room, bool tall) {
  std::string first, rest = caption;
  if (tall && p.TextWidth(caption) > room) {
    size_t cut = std::string::npos;
    for (size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
      if (p.TextWidth(caption.substr(0, at)) < room)
        cut = at;
      else
        break;
    }
    if (cut != std::string::npos) {
      first = caption.substr(0, cut + 1);
      rest = caption.substr(cut + 1);
    }
  }
  rest = Cut_To_Width(p, rest, room);
  const float rest_y = first.empty() ? y : y + line_height;
  if (!first.empty()) {
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(first, false);
  }
  p.CurrentX = x;
  p.CurrentY = rest_y;
  if (!rest.empty()) p.Print(rest, false);
}

}  // namespace

std::string Cut_To_Width(nv::platform::ReportPrinter& p, std::string text, double room) {
  while (!text.empty() && p.TextWidth(text) > room) text.pop_back();
  return text;
}

void Print_Report_Title(nv::platform::ReportPrinter& p, const std::string& title, int16_t blank_lines) {
  const PageFrame& f = print_state().Page_Frame;
  p.CurrentX = f.Left;
  p.CurrentY = f.Top;
  p.setFontBold(true);
  p.Print(title);
  p.setFontBold(false);
  for (int16_t i = 0; i < blank_lines; ++i) p.Print("");
}

void Print_Page_Footer(nv::platform::ReportPrinter& p, const std::string& page_text) {
  const PageFrame& f = print_state().Page_Frame;
  const float y = f.Top + f.Height - f.Line_Height;
  const auto& g = nv::shell::startup_globals();
  p.CurrentX = f.Left;
  p.CurrentY = y;
  p.Print(g.Caption_Base + " " + g.Revision_Text, false);
  if (setting(18) != 0) {
    p.CurrentX = f.Left + f.Width - p.TextWidth(page_text);
    p.CurrentY = y;
    p.Print(page_text, false);
  }
}

float Get_Print_Text_Scale(nv::platform::ReportPrinter& p, QWidget* form) {
  static const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (!form) return 1.0f / 1440;
  const double screen_twips =
      QFontMetricsF(form->font(), form).horizontalAdvance(QString::fromLatin1(kLetters)) *
      nv::platform::twips_per_pixel_x();
  return screen_twips > 0 ? static_cast<float>(p.TextWidth(kLetters) / screen_twips) : 1.0f / 1440;
}

float Calc_Print_Col_Widths(int16_t form, const nv::platform::FlexGrid& grid, int16_t last_col,
                            int16_t lines_per_page, int16_t& rows_per_page, float text_scale,
                            float printable_width, float cell_inset, int16_t& tall_header,
                            int16_t check_width, std::vector<float>& widths) {
  widths.assign(static_cast<size_t>(std::max<int16_t>(last_col, 0)) + 1, 0.0f);
  float total = 0;
  for (int16_t c = 0; c <= last_col; ++c) {
    const int32_t w = grid.ColWidth(c);
    widths[c] = w < 120 ? 0.0f : text_scale * static_cast<float>(w) + cell_inset + 0.014f;
  }
  // The title-block definition's general grid: its value column takes the
  // rest of the page.
  if (form == 102 && last_col >= 1) widths[1] = printable_width - widths[0];
  for (float w : widths) total += w;
  if (total > printable_width && check_width != 0) {
    const bool mm = setting(23) != 0;
    auto measure = [&](float v) { return mm ? fixed(v * 25.4, 0) + " mm" : fixed(v, 2) + " in"; };
    const int32_t answer =
        nv::platform::msg_box("Report Is Wider (" + measure(total) + ") Than Available Page Width (" +
                                  measure(printable_width) + ") - Continue Printing?",
                              nv::shell::msg::kTitleError, NV_MB_YESNO | NV_MB_QUESTION);
    if (answer != NV_ID_YES) total = 0;
  }
  rows_per_page = lines_per_page;
  tall_header = 0;
  if (grid.Rows() > 1 && grid.RowHeight(0) > grid.RowHeight(1)) {
    tall_header = -1;
    rows_per_page = static_cast<int16_t>(lines_per_page - 1);
  }
  return total;
}

void Draw_Grid_Lines(nv::platform::ReportPrinter& p, float text_offset, float line_height, float left,
                     float printable_width, float& table_top, int16_t rows, int16_t first_col,
                     int16_t last_col, int16_t tall_header, float& header_y, std::vector<float>& widths,
                     int16_t key_column) {
  const float y = table_top;
  const float right = left + printable_width;
  const bool ruled = setting(24) == 1;
  p.ForeColor = 0;
  const auto width_of = [&](int16_t c) {
    return c >= 0 && c < static_cast<int16_t>(widths.size()) ? widths[c] : 0;
  };
  if (ruled) {
    p.Line(left, y, right, y);
    if (tall_header == 0) p.Line(left, y + line_height, right, y + line_height);
    for (int32_t i = 2; i <= rows + 1; ++i) p.Line(left, y + i * line_height, right, y + i * line_height);
  }
  const float h = static_cast<float>(rows + 1) * line_height;
  float x = left;
  auto rule = [&](float at) {
    if (ruled) p.Line(at, y, at, y + h);
  };
  if (key_column != 0 && width_of(0) > 0) {
    x += widths[0];
    if (x <= right) rule(x);
  }
  for (int16_t c = first_col; c < last_col; ++c) {
    if (width_of(c) == 0) continue;
    x += widths[c];
    if (x > right) {
      widths[c] -= x - right;
      x = right;
      break;
    }
    rule(x);
  }
  rule(left);
  rule(x);
  rule(right);
  table_top = y + text_offset;
  header_y = tall_header != 0 ? table_top + line_height : table_top;
}

void Print_Grid_Header(nv::platform::ReportPrinter& p, const nv::platform::FlexGrid& grid, float header_y,
                       float line_height, float left, float cell_inset, int16_t last_col, int16_t tall_header,
                       const std::vector<float>& widths, int16_t first_col, int16_t caption_row,
                       int16_t key_column) {
  p.setFontBold(true);
  float x = left;
  const auto width_of = [&](int16_t c) {
    return c >= 0 && c < static_cast<int16_t>(widths.size()) ? widths[c] : 0;
  };
  auto caption = [&](int16_t c) {
    print_caption(p, grid.TextMatrix(caption_row, c), x + cell_inset, header_y, line_height,
                  widths[c] - cell_inset, tall_header != 0);
    x += widths[c];
  };
  if (key_column != 0 && width_of(0) > 0) caption(0);
  for (int16_t c = first_col; c <= last_col; ++c)
    if (width_of(c) != 0) caption(c);
  p.setFontBold(false);
}

int32_t Round_Up_Value(double x) {
  const double h = Whole_Of_Rounded(x, 2);
  return static_cast<int32_t>(x - h > 0 ? h + 1 : h);
}

}  // namespace nv::output
