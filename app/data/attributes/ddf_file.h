// Attribute definition files (.ddf): the field list of one attribute table,
// positional text, version "9.0", a count, then seven lines a field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::platform {
class VbTextReader;
class VbTextWriter;
}  // namespace nv::platform

namespace nv::data {

// Replaces defs (1-based; element 0 unused) with the file's definitions and
// gives their count; 0 for a missing, empty or other-version file or a count
// below 1. A file cut short still gives line 2's count, the definitions past
// its end left empty.
int16_t Read_DDF_File(const std::string& path, std::vector<Att_Field_Def>& defs);

// Writes defs 1 to count as a definition file through a temporary file and a
// rename. False when the file could not be written (the old one stays).
bool write_ddf_file(const std::string& path, const std::vector<Att_Field_Def>& defs, int16_t count);

// One definition's seven lines as both files read them: name, display text
// and list name whole lines, the numbers items; the width is a whole line in
// a .ddf and an item in a .aat. A flag counts as 1 when non-zero.
void read_field_def(nv::platform::VbTextReader& in, Att_Field_Def& def, bool width_as_line);

// One delimited item of a positional file, taken from a whole line: blanks
// before it skipped, a quoted value without its quotes, else up to the
// first comma. The rest of the line is dropped, so a value holding a comma
// never shifts the values after it.
std::string item_of_line(std::string_view line);
std::string read_item(nv::platform::VbTextReader& in);

// A number item of a positional file as a 16-bit integer (halves to even,
// 0 when it does not fit).
int16_t read_int16_item(nv::platform::VbTextReader& in);
int16_t int16_of(double v);
// A number line of these files: a blank before a value that is not
// negative and one after every value (" 2 ", "-1 ").
void print_number_line(nv::platform::VbTextWriter& out, double v);

}  // namespace nv::data
