// The command router: every editor command number, from whatever source,
// ends here. It checks the model's counts, the lock and transparency, runs
// the command's row, and resets the protocol state afterwards.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD__Router(int16_t IDX, int16_t FOCUS_OK);

// The router's messages.
inline constexpr const char* kNoPipes = "No Pipes Found - The Selected GDI Command Cannot Be Executed...";
// The prompt line's word for a command number that has no work.
inline constexpr const char* kNoWork = " This Command Is Not Available In This Program";
inline constexpr const char* kNoNodes = "No Nodes Found - The Selected GDI Command Cannot Be Executed...";
inline constexpr const char* kNoCusts = "No Customers Found - The Selected GDI Command Cannot Be Executed...";
inline constexpr const char* kTitleWarning = "Norvanta Warning...";

// The window's part of the router's steps, bound by the editor window;
// without a window they do nothing.
struct RouterWindow {
  int32_t (*page_code)() = nullptr;  // the data panel's page (GRD_HDR), -1 none
  void (*focus_view)() = nullptr;    // arrow pointer and focus to the view, then the command line
  void (*close_window)() = nullptr;  // command 100
  void (*bring_front)(int16_t form) = nullptr;
  void (*close_customer_chooser)() = nullptr;
};
RouterWindow& router_window();

}  // namespace nv::editor
