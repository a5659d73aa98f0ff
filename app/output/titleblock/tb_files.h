// The title-block files: a definition (.tdf, versions 9.0, 9.2 and 9.3) as
// the editor, the values dialog and the plot read it, the type line of an
// item, and a model's title-block values (.tbd, with or without its
// version line). The readers take whatever a damaged file gives and stop at
// its end; the counts a file states never outrun the lines it holds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nv::platform {
class VbTextReader;
}

namespace nv::output {

inline constexpr const char* kTdfVersion = "9.3";
inline constexpr const char* kTbdVersion = "9.2";

// One item as the file holds it.
struct TdfItem {
  std::string id;
  int16_t underline = 0;
  double underline_width = 0;
  std::string label;
  std::string type_line;
  int32_t color = -1;
  bool color_read = false;  // a colour line stood in the file
};

// A definition as read; the defaults are a new definition's.
struct TdfDefinition {
  bool from_file = false;
  std::string version;
  int16_t item_count = 0;  // as stated by the file
  int16_t orientation = 2;
  double sections = 1;
  std::string units;
  double width = 0, height = 0;
  std::string logo_name;
  double logo_width = 0, logo_height = 0;
  double logo_position = 1;
  double font_size = 100;     // tenths of a point
  double line_spacing = 100;  // percent
  int16_t logo_line_count = 0;
  double logo_text_position = 0;
  std::vector<std::string> logo_lines;
  std::vector<TdfItem> items;  // at least one after a read
};

// Reads the definition at path (a file that is not there gives the
// defaults and one placeholder item). `units` is the default unit name.
TdfDefinition read_tdf(const std::string& path, const std::string& units);
TdfDefinition read_tdf_text(std::string text, const std::string& units);

// The type code of a type line: the whole number its first two characters
// begin with (0 when none).
int16_t type_line_code(const std::string& line);
// The number of the characters from `pos` (1 = the third character of the
// line) for `len` characters; 0 when none.
int32_t type_line_number(const std::string& line, size_t pos, size_t len);
// A whole number in `digits` places with leading zeros, held to what the
// field can carry so that later fields keep their places; a negative number
// takes the sign in the first place.
std::string fixed_field(double value, int digits);

// A model's values: the definition's name and the entries in file order.
struct TbdValues {
  bool from_file = false;
  bool versioned = false;  // the 9.2 layout, with line counts
  std::string definition;
  std::vector<std::pair<std::string, std::string>> entries;  // identifier, value (lines CR LF)
};
TbdValues read_tbd(const std::string& path);
TbdValues read_tbd_text(std::string text);
// The value of the first entry whose identifier is `id` in capitals, the
// entry's identifier also taken in capitals; false when none.
bool tbd_value(const TbdValues& v, const std::string& id, std::string& value);
// Writes version 9.2 through a temporary file; false when it failed.
bool write_tbd(const std::string& path, const std::string& definition,
               const std::vector<std::pair<std::string, std::string>>& entries);
std::string tbd_text(const std::string& definition,
                     const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace nv::output
