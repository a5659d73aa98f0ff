// The command list of the editor window: every command by its caption, in
// a fixed order, some only under a design method or a customer attribute
// file; and the status text of the display toggles under the mouse.
#pragma once

#include <cstdint>
#include <string>

namespace nv::lists {
class ListControl;
}

namespace nv::editor {

// Clears the list and adds the entries that hold now, item data the
// command number.
void Fill_Cmd_List(nv::lists::ListControl& list);

// " The ... Is On" / "Off" for a display toggle command, empty for any
// other; Show_Toggle_Status writes it into the status field.
std::string Toggle_Status_Text(int16_t command);
void Show_Toggle_Status(int16_t command);

}  // namespace nv::editor
