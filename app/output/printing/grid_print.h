// What every grid report shares: the bold title, the footer, the ratio of
// printed to screen text, the printed column widths with the page-width
// question, the ruling of a page's table, the fitted or wrapped captions
// and the page count's rounding. Measures are inches of the page frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace nv::platform {
class ReportPrinter;
class FlexGrid;
}  // namespace nv::platform

namespace nv::output {

void Print_Report_Title(nv::platform::ReportPrinter& p, const std::string& title, int16_t blank_lines);
void Print_Page_Footer(nv::platform::ReportPrinter& p, const std::string& page_text);
// Printed inches per screen twip of the form's font.
float Get_Print_Text_Scale(nv::platform::ReportPrinter& p, QWidget* form);
// 0 when the user chose not to print a report wider than the page. The
// tall header flag is -1 when the captions take two lines.
float Calc_Print_Col_Widths(int16_t form, const nv::platform::FlexGrid& grid, int16_t last_col,
                            int16_t lines_per_page, int16_t& rows_per_page, float text_scale,
                            float printable_width, float cell_inset, int16_t& tall_header,
                            int16_t check_width, std::vector<float>& widths);
void Draw_Grid_Lines(nv::platform::ReportPrinter& p, float text_offset, float line_height, float left,
                     float printable_width, float& table_top, int16_t rows, int16_t first_col,
                     int16_t last_col, int16_t tall_header, float& header_y, std::vector<float>& widths,
                     int16_t key_column);
void Print_Grid_Header(nv::platform::ReportPrinter& p, const nv::platform::FlexGrid& grid, float header_y,
                       float line_height, float left, float cell_inset, int16_t last_col, int16_t tall_header,
                       const std::vector<float>& widths, int16_t first_col, int16_t caption_row,
                       int16_t key_column);
int32_t Round_Up_Value(double x);

// The leading part of a text whose printed width is at most the room,
// ended by the cut mark (an ellipsis) when characters were taken off its
// end; empty when nothing fits.
std::string Cut_To_Width(nv::platform::ReportPrinter& p, std::string text, double room);

// A text in lines of at most the room's width: each broken after its last
// blank that fits, or (a word wider than the room) where the room ends,
// one character a line at the least. An empty text is one empty line.
std::vector<std::string> Wrap_To_Width(const std::string& text, double room,
                                       const std::function<double(const std::string&)>& width);

// The mark that ends a text cut to its room.
inline constexpr const char* kCutMark = "\x85";

// A cell's text as printed in a room of the given width: the text itself
// when it fits; a number with fewer figures (its exponent kept, or taken
// to an exponent form) that shows its value to the figures it shows; a
// number no form of which fits as '#' marks; another text cut and marked
// (Cut_To_Width). Never another number.
std::string Fit_Cell_Text(const std::string& text, double room,
                          const std::function<double(const std::string&)>& width);
std::string Fit_Cell_Text(nv::platform::ReportPrinter& p, const std::string& text, double room);

}  // namespace nv::output
