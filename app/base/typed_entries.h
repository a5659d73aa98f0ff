// Cells of a few entries (Yes/No, On/Off) that a click flips take their
// entry from the keyboard too, in every grid that has them: with no editor
// open, the letters typed on such a cell choose the entry they begin, in any
// case ("Y", "ye", "Yes"; "o" waits for "f" or "n"), by the grid's own click
// (every check a click meets still holds, and it is one change); letters
// beginning no entry are refused with words naming the column, "Invalid
// Entry For The <column> - Enter Yes Or No...", the cell kept. The Return
// that ends the letters takes the entry chosen (where a grid's Return is its
// click, it would flip the cell back).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::platform {
class FlexGrid;
}

namespace nv::shell {

// `entries` names a cell's entries by its row and column, none for every
// other cell; `flip` is the grid's click on the cell, which it runs with the
// grid's current and mouse cell on it when the cell shows another entry than
// the one typed.
void take_typed_entries(nv::platform::FlexGrid* grid,
                        std::function<std::vector<std::string>(int32_t row, int32_t col)> entries,
                        std::function<void()> flip);

// The words refusing letters that begin none of `entries`, for the column
// headed `caption`.
std::string invalid_entry_words(const std::string& caption, const std::vector<std::string>& entries);

}  // namespace nv::shell
