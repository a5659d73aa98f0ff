// A new item's data page while the command that made it waits: what every
// adding command shows for a node, link, facility or customer it made.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// Shows the item (record of the panel's page kind) with the button
// "Continue...", prompts and waits. What was typed into the page is kept
// whichever way the wait goes on (the button, Return, a right or left
// click on the view); a cancel keeps nothing. A left click on the view that
// went on is kept for the command's next point prompt when `carry` is set.
// The panel then returns to its settings page (with `settings_state`).
// Returns the wait's Dialog_Result: -1 for a cancel.
int16_t New_Item_Data_Entry(int32_t record, int16_t kind, const std::string& prompt, bool carry,
                            int16_t settings_state = 0);

}  // namespace nv::editor
