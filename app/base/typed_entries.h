// Cells of a few entries (Yes/No, On/Off) that a click flips take their
// entry from the keyboard too, in every grid that has them: with no editor
// open, the letters typed on such a cell choose the entry they begin, in any
// case ("Y", "ye", "Yes"; "o" waits for "f" or "n"), by the grid's own click
// (every check a click meets still holds, and it is one change); letters
// beginning no entry are refused with words naming the column, "Invalid
// Entry For The <column> - Enter Yes Or No...", the cell kept. The Return
// that ends the letters takes the entry chosen (where a grid's Return is its
// click, it would flip the cell back).
// Cells whose click opens a list (units, types, facilities) take letters
// the same way: the letters typed choose the first entry of the list the
// click opens that they begin, chosen in the list as a user chooses it (the
// grid's own commit, one change); letters beginning none are refused with
// words, "Invalid Entry For The <column> - Choose An Entry Of Its List...",
// the list closed with nothing stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace nv::platform {
class FlexGrid;
}

namespace nv::shell {

// The cells of a grid whose click opens a list: `opens_list` names them by
// row and column, `list` is the list the click lays over the cell (a choice
// in it is its `activated`), `leave` closes it storing nothing.
struct TypedLists {
  std::function<bool(int32_t row, int32_t col)> opens_list;
  QComboBox* list = nullptr;
  std::function<void()> leave;
};

// How a grid names a cell in its refusals and where the Return after the
// letters goes: `caption` names the cell (none: its column's heading); a
// grid whose Return is its own (not its click) has it after the letters too.
struct TypedEntryWays {
  std::function<std::string(int32_t row, int32_t col)> caption;
  bool return_is_grids = false;
};

// `entries` names a cell's entries by its row and column, none for every
// other cell; `flip` is the grid's click on the cell, which it runs with the
// grid's current and mouse cell on it when the cell shows another entry than
// the one typed, or to open a list cell's list.
void take_typed_entries(nv::platform::FlexGrid* grid,
                        std::function<std::vector<std::string>(int32_t row, int32_t col)> entries,
                        std::function<void()> flip, TypedLists lists = {}, TypedEntryWays ways = {});

// The words refusing letters that begin none of `entries`, for the column
// headed `caption`.
std::string invalid_entry_words(const std::string& caption, const std::vector<std::string>& entries);
// The words refusing letters that begin no entry of a list cell's list.
std::string invalid_list_entry_words(const std::string& caption);

}  // namespace nv::shell
