// What a grid holds as its user set it, for a window that asks before it
// drops or saves its edits: a question comes only when this differs from
// what the window loaded or last saved, so an edit taken back (a cell
// flipped and flipped back, a row added and deleted, a list left with its
// entry) is no change.
#pragma once

#include <string>

namespace nv::platform {
class FlexGrid;
}

namespace nv::shell {

// Each cell's text and background colour and each row's item data; the
// shades a row or column highlight lays over cells count as the colours
// they light, so a highlight moved is no change.
std::string grid_contents(const nv::platform::FlexGrid& grid);

}  // namespace nv::shell
