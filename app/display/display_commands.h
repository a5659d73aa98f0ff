// The editor's display toggles and colour commands: background, crosshairs,
// customer symbols and feature snap on and off, the text and colour
// display dialogs and what their buttons ask for, resetting and saving
// item colours, going to a typed location, regenerating the model from its
// files, undoing the last change, and the fuzzy-tolerance question other
// commands share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace nv::editor {

struct MethodCall;

void CMD_Display_Background();
void CMD_Display_Crosshairs();
void CMD_Display_Customers();
void CMD_Feature_Snap();
void CMD_Text_Settings();
void CMD_Color_Settings();
void CMD_ResetColor(int16_t kind, int16_t undo, int16_t& new_step);
void CMD_ResetColorAll();
void CMD_Save_Colors();
void CMD_Goto_XY();
void CMD_Regenerate();
// The tolerance typed in the dialog, -1 when it was cancelled.

// The colour settings command's work once the dialog has closed with the
// number of its button in Dialog_Result.
void Apply_Color_Settings_Result(int16_t result);

// Binds these commands by name, keeping a body already bound.
void bind_display_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
