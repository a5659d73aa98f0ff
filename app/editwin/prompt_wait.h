// The prompt-and-wait protocol: the wait for a click, key, choice or typed
// text (GDI_Mouse_Wait), the lighter pick a transparent command takes
// inside another command's wait, cancel, the pointer hint, and the one
// loop every wait sleeps in.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/qt/wait_loop.h"

namespace nv::editor {

// The platform's one wait loop (platform/qt/wait_loop.h).
using nv::platform::run_wait_loop;
// One sleep in the dispatcher until some event arrived and was handled.
void wait_for_events();

// Called after a new item's data entry: a left click on the view that
// ended it is kept for the command's next point prompt, which takes it.
void Carry_View_Click();
int16_t GDI_Mouse_Wait(int16_t stretch_value, int16_t mouse, int16_t clear_cmd, int16_t wait_flag,
                       int16_t tabfnct);
// A pick for a transparent command inside another command's wait: the
// next left press ends it without answering that wait. 0 when picked
// (Click_Point holds the point), -1 when cancelled or when a pick already
// waits (one at a time).
int16_t Transparent_Pick();
// The same with its own band, view pointer and prompt (none when empty);
// the waiting command's band, pointer and prompt come back afterwards.
int16_t Transparent_Pick(int16_t band, int16_t pointer, const std::string& prompt_text);
// The waiting command's prompt (its caption and what was typed so far),
// held while a transparent command prompts over it, and put back.
struct HeldPrompt {
  bool shown = false;
  std::string label, entry;
};
HeldPrompt hold_prompt();
void give_back_prompt(const HeldPrompt& held);
void CMD_CANCEL();
void GDI_Clear_CMD_Line();
void Set_Idle_Prompt(const std::string& text);

// Called as each wait starts (the scripted input source answers it).
std::function<void()>& wait_started_hook();

}  // namespace nv::editor
