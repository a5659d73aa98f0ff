// The few services of the desktop that the libraries and the program call:
// message box, wait cursor, Esc poll, local clock and "process events".
//
// The program binds them to Qt at start-up; without that, headless defaults
// record every message and answer OK, so tests can read and script them.
// Each shared library holds its own copy of these hooks (symbols are hidden)
// and exports NvSetPlatformHooks so the program can bind every copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// Buttons and icons, numbered as the old forms runtime numbers them.
enum NvMsgFlags : int32_t {
  NV_MB_OK = 0,
  NV_MB_OKCANCEL = 1,
  NV_MB_ABORTRETRYIGNORE = 2,
  NV_MB_YESNOCANCEL = 3,
  NV_MB_YESNO = 4,
  NV_MB_RETRYCANCEL = 5,
  NV_MB_CRITICAL = 16,
  NV_MB_QUESTION = 32,
  NV_MB_EXCLAMATION = 48,
  NV_MB_INFORMATION = 64,
  NV_MB_DEFBUTTON2 = 256,
  NV_MB_DEFBUTTON3 = 512,
};

enum NvMsgAnswer : int32_t {
  NV_ID_OK = 1,
  NV_ID_CANCEL = 2,
  NV_ID_ABORT = 3,
  NV_ID_RETRY = 4,
  NV_ID_IGNORE = 5,
  NV_ID_YES = 6,
  NV_ID_NO = 7,
};

struct NvLocalTime {
  int32_t year, month, day, hour, minute, second;
};

// text and title are ANSI (Windows-1252) bytes.
typedef int32_t (*NvMsgBoxFn)(const char* text, const char* title, int32_t flags);
typedef void (*NvCursorFn)(int32_t busy);  // 1 wait cursor, 0 restore
typedef int32_t (*NvEscPollFn)(void);      // -1 when Esc was pressed, else 0
typedef void (*NvClockFn)(NvLocalTime* now);
typedef void (*NvProcessEventsFn)(void);

struct NvPlatformHooks {
  NvMsgBoxFn msg_box;
  NvCursorFn cursor;
  NvEscPollFn esc_poll;
  NvClockFn clock;
  NvProcessEventsFn process_events;
};
}

namespace nv::platform {

// Replaces the hooks of this module's copy; a null member keeps the default.
void set_hooks(const NvPlatformHooks* hooks);
// Back to the headless defaults, with the record and the scripts cleared.
void reset_hooks();
const NvPlatformHooks& hooks();

int32_t msg_box(const std::string& text, const std::string& title = "", int32_t flags = NV_MB_OK);
void set_wait_cursor(bool busy);
int32_t esc_poll();
NvLocalTime local_time();
void process_events();

// While a window lays itself out in its resize, Qt is still delivering that
// geometry change (a maximised window in the main window is resized inside
// the main window's layout and its geometry animation): an event loop run
// there delivers the next change into that layout half way, which then works
// on an animation already gone. Inside the scope process_events() runs
// nothing; the layout needs no events to be right.
class LayoutScope {
 public:
  LayoutScope();
  ~LayoutScope();
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;
};
// True while a LayoutScope is open: a direct call of Qt's event loop asks it too.
bool in_layout_scope();

// Headless defaults: what the message box was shown, answers to give next
// (first in, first out; OK once the script runs dry), a fixed clock.
struct RecordedMessage {
  std::string text, title;
  int32_t flags;
};
std::vector<RecordedMessage>& recorded_messages();
void script_answers(std::vector<int32_t> answers);
void fix_clock(const NvLocalTime& t);
void unfix_clock();
void script_esc(int32_t polls_before_esc);  // Esc after that many polls; -1 never

// How a box looks: its title and its icon (one of the NV_MB_ icon flags, 0
// none). The kind its title names decides the icon, whatever the caller
// asked: an error a red cross, a warning the exclamation mark, a message or
// a reminder the information sign, or the question mark when a message asks
// (its buttons answer more than OK). A box without a title is a message
// under the program's message title; any other title keeps the icon asked.
struct MsgBoxLook {
  std::string title;
  int32_t icon = 0;
};
MsgBoxLook msg_box_look(const std::string& title, int32_t flags);

// YYYYMMDD of the local date, as change stamps store it.
int32_t date_stamp();

}  // namespace nv::platform

// One line in a library's source gives it the export that binds its copy.
#define NV_DEFINE_PLATFORM_HOOKS_EXPORT()                                    \
  extern "C" __attribute__((visibility("default"))) void NvSetPlatformHooks( \
      const NvPlatformHooks* hooks) {                                        \
    nv::platform::set_hooks(hooks);                                          \
  }
