// Version 9 graphic settings (.grf, "9.4") and the coordinate unit code it
// keeps among the drawing options.
#include <algorithm>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "exchange/v9_files.h"
#include "model/graphic_settings_file.h"
#include "model/model_neighbours.h"
#include "model/settings_fields.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

struct CoordUnitCode {
  int16_t code;
  const char* unit;     // the unit on reading
  const char* written;  // the upper-case name written as this code
};
constexpr CoordUnitCode kCoordUnitCodes[] = {
    {0, "Feet", nullptr},    {1, "Metres", nullptr}, {2, "Inches", "INCHES"}, {3, "Centimetre", "CENTIMETRE"},
    {4, "Feet", "FT"},       {5, "Metres", "M"},     {6, "Inches", "IN"},     {7, "Centimetre", "CM"},
    {8, "Metres", "METRES"},
};

}  // namespace

int16_t Length_Unit_Code_90(std::string_view unit) {
  const std::string u = nv::platform::ascii_upper(unit);
  for (const auto& c : kCoordUnitCodes)
    if (c.written && u == c.written) return c.code;
  return 0;
}

void Set_Old_Coord_Unit(int16_t code) {
  std::string unit;
  if (code >= 0 && code <= 8) unit = kCoordUnitCodes[code].unit;
  model_neighbours().Set_Coordinate_Units(unit);
}

void Write_Grf_90(const std::string& path) {
  const std::string file = path + ".grf";
  nv::platform::VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  GraphicSettings& g = graphic_settings();
  w.print_line("9.4");
  for (int i = 0; i <= 100; ++i) {
    double v = g.Drawing_Options[i];
    if (i == 18) v = nv::platform::round_half_even(v / 10.0);
    if (i == 27) v = Length_Unit_Code_90(nv::shell::model_values().Coord_Units);
    if ((i >= 32 && i <= 35) || (i >= 50 && i <= 57)) v = 0;
    w.print_integer(static_cast<int64_t>(v));
  }
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s <= 150; ++s) {
      double value = g.view(s, v);
      if (s == 44) value = value != 0 ? 1 : 0;
      w.print_number(value);
    }
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s <= 20; ++s) w.print_line(g.text(s, v));
  w.print_line(g.Plot_Font_Name);
  w.print_line(g.Plot_Printer_Name);
  w.print_line(g.Title_Block_Definition);
  w.print_line(g.Title_Block_Format);
  if (!w.close()) throw V9Failure("cannot write " + file);
}

void Read_Grf_90(const std::string& path) {
  const std::string file = path + ".grf";
  if (File_Exists(file, 0) == 0) return;
  nv::platform::VbTextReader f;
  if (!f.open(find_file_on_disk(file))) throw V9Failure("cannot open " + file);
  GraphicSettings& g = graphic_settings();
  auto& o = g.Drawing_Options;
  std::string version;
  f.input_text(version);
  for (auto& option : o) read_int32_field(f, option);
  o[18] = std::min<int64_t>(int64_t(o[18]) * 10, 15);
  o[29] = std::min(o[29], 10);
  for (int i : {38, 63, 64, 65, 68}) o[i] = 1;
  o[82] = -1;
  o[67] = 100;
  o[66] = 0;
  for (int i : {73, 74, 75}) o[i] = o[5];
  for (int i : {76, 77, 78}) o[i] = o[3];
  for (int i : {79, 81}) o[i] = o[10];
  Set_Old_Coord_Unit(int16_t(std::clamp(o[27], -1, 9)));
  o[27] = 0;
  for (int v = 0; v < kViews; ++v) {
    for (int s = 0; s <= 150; ++s) read_number_field(f, g.view(s, v));
    auto count = [&](int from, int to) {
      int n = 0;
      for (int s = from; s <= to; ++s) n += g.view(s, v) != 0 ? 1 : 0;
      return n;
    };
    const int c1 = count(49, 67), c2 = count(69, 87), c3 = count(89, 108);
    if (g.view(43, v) != 0) g.view(43, v) = c1;
    if (g.view(44, v) != 0) g.view(44, v) = c2;
    if (g.view(45, v) != 0) g.view(45, v) = c3;
    g.view(150, v) = 0;
    const int pairs[][3] = {{115, 116, 6},  {134, 144, 3},  {130, 140, 34}, {131, 141, 40},
                            {132, 142, 41}, {133, 143, 42}, {135, 145, 150}};
    for (const auto& p : pairs) g.view(p[0], v) = g.view(p[1], v) = g.view(p[2], v);
    g.view(121, v) = g.view(120, v);
    g.view(123, v) = 0;
    g.view(124, v) = 10000;
    g.view(125, v) = 12632256;
    for (int s : {137, 139, 148}) g.view(s, v) = 1;
  }
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s <= 20; ++s) f.input_text(g.text(s, v));
  std::string dropped;
  f.line_input(dropped);
  f.line_input(dropped);
  f.line_input(g.Title_Block_Definition);
  f.input_text(dropped);
  if (o[15] != 0) o[27] = 1;
}

}  // namespace nv::model
