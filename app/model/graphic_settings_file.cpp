#include "model/graphic_settings_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/form_placement.h"
#include "base/model_messages.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/default_printer.h"
#include "model/model_file_set.h"
#include "model/settings_fields.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/draw/symbols.h"

namespace nv::model {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

enum class Source { none, program, model };

std::string program_file() { return nv::shell::settings_globals().Settings_Folder + "dft_gcfg.ini"; }

// The file on disk when it exists and holds at least one byte.
std::string usable(const std::string& path) {
  std::string native = find_file_on_disk(path);
  std::error_code ec;
  if (native.empty() || std::filesystem::file_size(native, ec) < 1 || ec) return {};
  return native;
}

void apply_built_in_defaults(GraphicSettings& g);

// The program's own settings, which a value a file holds but cannot give
// takes; a value a short file does not reach keeps what it had.
const GraphicSettings& built_in() {
  static const GraphicSettings b = [] {
    GraphicSettings s;
    apply_built_in_defaults(s);
    return s;
  }();
  return b;
}

void read_options(VbTextReader& f, GraphicSettings& g, bool old_label_scale) {
  for (int i = 0; i <= 100; ++i) {
    const int refused = Settings_Values_Refused();
    if (old_label_scale && i == 18) {
      // Kept in tenths since 10.0. A value whose tenfold does not fit is
      // as unreadable as a bad number: the option keeps what it had.
      int32_t v = 0;
      if (read_int32_field(f, v) && v >= INT32_MIN / 10 && v <= INT32_MAX / 10)
        g.Drawing_Options[18] = v * 10;
      continue;
    }
    if (!read_int32_field(f, g.Drawing_Options[i]) && Settings_Values_Refused() > refused)
      g.Drawing_Options[i] = built_in().Drawing_Options[i];
  }
}

// The widest text a view text, a font or printer name keeps, and a path.
constexpr size_t kTextWidth = 255, kPathWidth = 4096;

void read_texts(VbTextReader& f, GraphicSettings& g) {
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s < kViewTexts; ++s) read_text_field(f, g.text(s, v), kTextWidth);
}

void read_trailer(VbTextReader& f, GraphicSettings& g, bool font_as_field) {
  std::string line;
  if (font_as_field) {
    // The first field of the line; what follows a comma is dropped, so
    // that the lines after it are read in their places.
    if (read_line_field(f, line) && text_fits(line, kTextWidth))
      g.Plot_Font_Name = line;
    else if (!line.empty())
      ++Settings_Values_Refused();
  } else {
    read_text_line(f, g.Plot_Font_Name, kTextWidth);
  }
  read_text_line(f, g.Plot_Printer_Name, kTextWidth);
  read_text_line(f, g.Title_Block_Definition, kPathWidth);
  read_text_field(f, g.Title_Block_Format, kTextWidth);
}

// A 10.1 file's view settings, one number a line, were written in the
// decimal mark of the system that wrote them: a file none of whose lines
// holds a point but some a lone comma between digits wrote commas ("0,5").
bool comma_decimals(const std::vector<std::string>& lines) {
  bool comma = false;
  for (const std::string& l : lines) {
    if (l.find('.') != std::string::npos) return false;
    const size_t c = l.find(',');
    comma = comma || (c != std::string::npos && l.find(',', c + 1) == std::string::npos && c > 0 &&
                      c + 1 < l.size() && std::isdigit(static_cast<unsigned char>(l[c - 1])) &&
                      std::isdigit(static_cast<unsigned char>(l[c + 1])));
  }
  return comma;
}

// 10.1 and 10.2: settings 0 to 200 of each view.
void read_10x(VbTextReader& f, GraphicSettings& g, bool by_field) {
  read_options(f, g, false);
  std::vector<std::string> lines;
  std::vector<bool> held;
  if (!by_field) {
    for (int k = 0; k < kViews * kViewSettings; ++k) {
      std::string line;
      held.push_back(f.line_input(line));
      lines.push_back(held.back() ? line : std::string());
    }
  }
  const bool commas = !by_field && comma_decimals(lines);
  size_t at = 0;
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s < kViewSettings; ++s) {
      double value = 0;
      bool ok = false;
      const int refused = Settings_Values_Refused();
      if (by_field) {
        ok = read_number_field(f, value);
      } else if (held[at]) {
        std::string line = lines[at];
        if (commas) std::replace(line.begin(), line.end(), ',', '.');
        ok = number_line(line, value);
        if (!ok) ++Settings_Values_Refused();
      }
      ++at;
      if (ok)
        g.view(s, v) = value;
      else if (Settings_Values_Refused() > refused)
        g.view(s, v) = built_in().View_Settings[size_t(s * kViews + v)];
    }
  read_texts(f, g);
  read_trailer(f, g, false);
}

// 10.0 and 9.4: settings 0 to 150 of each view; the view extents that these
// formats kept among the drawing options move to settings 151 to 154.
void read_old(VbTextReader& f, GraphicSettings& g, bool decimals) {
  read_options(f, g, decimals);
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s <= 150; ++s) {
      if (decimals) {
        double value = 0;
        if (read_number_field(f, value)) g.view(s, v) = value;
      } else {
        int32_t value = 0;
        if (read_int32_field(f, value)) g.view(s, v) = value;
      }
    }
  read_texts(f, g);
  read_trailer(f, g, decimals);
  const int first_option[kViews] = {32, 50, 54};
  for (int v = 0; v < kViews; ++v)
    for (int k = 0; k < 4; ++k) g.view(151 + k, v) = g.Drawing_Options[first_option[v] + k];
}

// Reads one file; false when its first line is from a newer version.
bool read_source(const std::string& native, GraphicSettings& g) {
  VbTextReader f;
  if (!f.open(native)) return true;
  std::string version;
  f.line_input(version);
  if (version == "10.1") {
    read_10x(f, g, false);
  } else if (version == "10.2") {
    read_10x(f, g, true);
    // The editor's place was once kept in screen pixels.
    const int idx[4] = {23, 24, 25, 26};
    const double tpp[4] = {nv::shell::twips_per_pixel_x(), nv::shell::twips_per_pixel_y(),
                           nv::shell::twips_per_pixel_y(), nv::shell::twips_per_pixel_x()};
    for (int k = 0; k < 4; ++k) {
      int32_t twips = g.Drawing_Options[idx[k]];
      nv::platform::to_int32_half_even(g.Drawing_Options[idx[k]] * tpp[k], twips);
      g.Drawing_Options[idx[k]] = twips;
    }
  } else if (version == "10.0") {
    read_old(f, g, false);
  } else if (version == "9.4") {
    read_old(f, g, true);
  } else if (nv::platform::vb_val(version) > 10.1) {
    nv::platform::msg_box(msg::kGraphicSettingsNewer, msg::kErrorTitle, NV_MB_CRITICAL);
    return false;
  }
  // Any other version: read no further, the file stays the source.
  return true;
}

// Link symbols (setting 35) span 1.5 % of the view's height: a regulator
// or valve reads as a mark on its street at any scale and in any
// coordinate unit, where the 30 % of a sketch's size would cover blocks.
// Node and customer symbols (settings 0 and 30) likewise: a fixed length
// of 10 or 40 units is a pixel in a new model's first view of miles, so
// its nodes would show at no zoom a user reaches.
void apply_built_in_defaults(GraphicSettings& g) {
  auto& o = g.Drawing_Options;
  const std::pair<int, int32_t> options[] = {
      {0, 0},  {2, 30},  {3, 1},  {4, 200}, {5, 90},  {6, 100}, {7, 1},   {8, 10}, {9, 0},
      {10, 1}, {15, 1},  {16, 1}, {17, 3},  {18, 15}, {19, 30}, {20, 30}, {21, 1}, {27, 1},
      {28, 0}, {29, 10}, {30, 1}, {31, 1},  {49, -1}, {58, 0},  {59, 0}};
  for (const auto& [i, value] : options) o[i] = value;
  for (int i = 11; i <= 14; ++i) o[i] = 1000;
  for (int i = 22; i <= 26; ++i) o[i] = 0;

  struct Range {
    int first, last;
    double value;
  };
  const Range settings[] = {
      {0, 0, -15},
      {1, 1, 16711935},
      {2, 2, 16711680},
      {3, 3, 5000},
      {4, 4, 1},
      {5, 5, 16777215},
      {6, 6, 9},
      {7, 7, -1},
      {8, 8, 1},
      {9, 9, 16711680},
      {10, 10, 1},
      {11, 11, 65535},
      {21, 21, 2},
      {22, 22, 0},
      {23, 23, 1},
      {24, 24, 300},
      {25, 25, 16711680},
      {26, 28, 1},
      {29, 29, 65280},
      {30, 30, -15},
      {31, 31, 65280},
      {32, 32, 1},
      {33, 34, 0},
      {35, 35, -15},
      {36, 38, 0},
      {39, 42, 1},
      {43, 45, 0},
      {46, 48, 16777215},
      {49, 108, 0},
      {109, 111, 1},
      {117, 117, 0},
      {112, 112, nv::store::kDefaultCustomerSymbol},
      {119, 119, -50},
      {120, 121, 900},
      {122, 123, 0},
      {124, 124, 10000},
      {125, 125, 12632256},
      {151, 154, 0},
  };
  for (const auto& r : settings)
    for (int s = r.first; s <= r.last; ++s) g.view(s, 0) = r.value;
  for (int s = 0; s < kViewSettings; ++s) g.view(s, 1) = g.view(s, 2) = g.view(s, 0);

  const char* const colours[8] = {"65280",    "16776960", "16711680", "10158180",
                                  "16711935", "65535",    "39935",    "255"};
  for (int v = 0; v < kViews; ++v) {
    for (int s = 0; s < 8; ++s) g.text(s, v) = colours[s];
    for (int s = 8; s < kViewTexts; ++s) g.text(s, v).clear();
  }
}

// The program-wide file serves a model without its own: what belongs to one
// model only is cleared.
void clear_model_items(GraphicSettings& g) {
  g.view(22, 0) = 0;
  for (int v = 0; v < kViews; ++v) {
    for (int s = 151; s <= 154; ++s) g.view(s, v) = 0;
    for (int s = 8; s < kViewTexts; ++s) g.text(s, v).clear();
  }
}

void fix_up(GraphicSettings& g) {
  auto& o = g.Drawing_Options;
  if (g.Plot_Printer_Name.find_first_not_of(' ') == std::string::npos) {
    if (auto p = default_printer()) {
      g.Plot_Printer_Name = p->device_name;
      // The PDF file has no paper or colour of its own: the file's stay.
      if (!nv::platform::is_file_printer(p->device_name)) {
        o[39] = p->color_mode;
        o[40] = 1;
        o[41] = p->duplex;
        o[43] = p->print_quality;
        o[44] = p->paper_size;
      }
    }
  }
  if (o[67] == 0) o[67] = 100;
  // A plot title of size 0 is drawn a pixel high: it takes the reports'
  // font size, 10 points (in tenths).
  if (o[75] == 0) o[75] = 100;
  // Plot label sizes are tenths of a point: none given is 9 points.
  for (int i : {5, 73, 74})
    if (o[i] == 0) o[i] = 90;
  if (o[18] == 0) o[18] = 10;
  if (o[19] < 1) o[19] = 30;
  if (o[20] < 1) o[20] = 30;
  nv::shell::startup_globals().GeoMap_On = static_cast<int16_t>(o[93]);
  for (int v = 0; v < kViews; ++v) {
    if (g.view(0, v) == 0) g.view(0, v) = 100;
    if (g.view(124, v) == 0) g.view(124, v) = 10000;
    if (g.view(125, v) <= 0) g.view(125, v) = 12632256;
    if (g.view(30, v) == 0) g.view(30, v) = g.view(0, v) * (g.view(0, v) < 0 ? 2 : 4);
    // No customer symbol style is the default style, not none.
    if (g.view(112, v) == 0) g.view(112, v) = nv::store::kDefaultCustomerSymbol;
  }
}

void read_settings(std::string_view base) {
  GraphicSettings& g = graphic_settings();
  Source source = Source::none;
  std::string native;
  if (!base.empty() && File_Exists(std::string(base) + ".grf", 0) != 0) {
    native = usable(std::string(base) + ".grf");
    if (!native.empty()) source = Source::model;
  }
  if (source == Source::none) {
    native = usable(program_file());
    if (!native.empty()) source = Source::program;
  }
  Settings_Values_Refused() = 0;
  if (source != Source::none && !read_source(native, g)) {
    // Too new: the model's file gives way to the program-wide one.
    bool was_model = source == Source::model;
    source = Source::none;
    if (was_model) {
      native = usable(program_file());
      if (!native.empty() && read_source(native, g)) source = Source::program;
    }
  }
  if (source == Source::none) apply_built_in_defaults(g);
  if (source == Source::program) clear_model_items(g);
  fix_up(g);
  Say_Settings_Values_Refused(native);
}

bool write_settings(const std::string& path) {
  const GraphicSettings& g = graphic_settings();
  VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(path))) return false;
  w.print_line("10.1");
  for (int32_t o : g.Drawing_Options) w.print_integer(o);
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s < kViewSettings; ++s) w.print_number(g.View_Settings[s * kViews + v]);
  for (int v = 0; v < kViews; ++v)
    for (int s = 0; s < kViewTexts; ++s) {
      w.write_text(g.View_Setting_Texts[s * kViews + v]);
      w.end_line();
    }
  w.print_line(g.Plot_Font_Name);
  w.print_line(g.Plot_Printer_Name);
  w.print_line(g.Title_Block_Definition);
  w.print_line(g.Title_Block_Format);
  // No box of its own; a save of the model's set counts the failure.
  return w.close();
}

}  // namespace

GraphicSettings& graphic_settings() {
  static GraphicSettings g;
  return g;
}

void reset_graphic_settings() { graphic_settings() = GraphicSettings{}; }

bool Grf_File_IO(int16_t mode, std::string_view base) {
  if (mode == 0) {
    read_settings(base);
  } else if (mode == 1) {
    if (!base.empty()) return write_settings(std::string(base) + ".grf");
  } else if (mode == 2) {
    // The program's own set: its failure is said here, once, with why.
    errno = 0;
    if (write_settings(program_file())) return true;
    nv::platform::msg_box(Settings_Not_Written_Text(program_file(), errno), msg::kErrorTitle,
                          NV_MB_EXCLAMATION);
    return false;
  }
  return true;
}

}  // namespace nv::model
