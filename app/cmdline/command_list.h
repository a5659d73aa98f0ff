// The command list of the editor window: every command by its caption, in
// a fixed order, some only under a design method or a customer attribute
// file; and the status text of the display toggles under the mouse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::lists {
class ListControl;
}

namespace nv::editor {

// Clears the list and adds the entries that hold now, item data the
// command number.
void Fill_Cmd_List(nv::lists::ListControl& list);

// The captions the list offers now, in its order.
std::vector<std::string> Cmd_List_Captions();
// The command whose caption the text names (case and blanks aside), also
// one the list leaves out now; -1 for none.
int16_t Find_Cmd_List_Caption(const std::string& typed);

// " The ... Is On" / "Off" for a display toggle command, empty for any
// other; Show_Toggle_Status writes it into the status field.
std::string Toggle_Status_Text(int16_t command);
void Show_Toggle_Status(int16_t command);

}  // namespace nv::editor
