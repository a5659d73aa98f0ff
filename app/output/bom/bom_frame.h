// The frame every bill of materials shares (the general one and the design
// methods' ones): the file <model>.bom.csv, the refusal when the old file
// cannot be replaced, the header and row lines, and the quantity format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nv::output {

std::string bom_path(const std::string& model);
// True (after telling the user) when a record holds a value past its
// field's range, or the old file is read-only or locked by another program;
// nothing may be written then.
bool bom_refused(const std::string& model);
// A cell as written: a text holding a comma or a quote is quoted with its
// quotes doubled, so that the readers of the file keep the columns.
std::string bom_cell(std::string_view text);
// One line: the cells joined by "," and CR LF.
void append_bom_line(std::string& out, const std::vector<std::string>& cells);
// A quantity with the length decimals, always with "." as the mark.
std::string bom_quantity(double quantity);
// Writes the text through a temporary file renamed over the old one; false
// (after telling the user) when it could not be written, the old file kept.
bool write_bom_file(const std::string& model, const std::string& text);

}  // namespace nv::output
