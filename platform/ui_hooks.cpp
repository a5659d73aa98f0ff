/*
 * Sends message boxes, the wait cursor, Esc polls, clock reads and event processing through one
 * table of function pointers, g_hooks. The table starts with headless defaults, which show nothing
 * and work from a single HookState; set_hooks swaps entries for a real front end. The scripting
 * calls change only that state, so they have no effect on an entry that has been replaced.
 */
#include "platform/ui_hooks.h"

#include <ctime>
#include <deque>

namespace nv::platform {
namespace {

struct HookState {
  std::vector<RecordedMessage> messages;
  std::deque<int32_t> answers;
  bool clock_fixed = false;
  NvLocalTime fixed{};
  // Negative means no Esc is scripted, 0 that Esc is down and stays down, and a positive count
  // falls by one with each poll, the poll that reaches 0 reporting Esc.
  int32_t esc_after = -1;
  int32_t busy_depth = 0;
};

HookState& state() {
  static HookState s;
  return s;
}

int32_t default_answer(int32_t flags) {
  // The low three bits choose the button set; the icon bits must be masked off or no case would
  // match.
  switch (flags & 7) {
    case NV_MB_YESNO:
    case NV_MB_YESNOCANCEL: return NV_ID_YES;
    case NV_MB_RETRYCANCEL: return NV_ID_RETRY;
    case NV_MB_ABORTRETRYIGNORE: return NV_ID_ABORT;
    default: return NV_ID_OK;
  }
}

int32_t headless_msg_box(const char* text, const char* title, int32_t flags) {
  auto& s = state();
  // A null pointer is stored as empty text, since building a std::string from null is undefined.
  s.messages.push_back({text ? text : "", title ? title : "", flags});
  if (!s.answers.empty()) {
    int32_t a = s.answers.front();
    s.answers.pop_front();
    return a;
  }
  return default_answer(flags);
}

void headless_cursor(int32_t busy) { state().busy_depth = busy ? 1 : 0; }

int32_t headless_esc_poll() {
  auto& s = state();
  if (s.esc_after < 0) return 0;
  if (s.esc_after == 0) return -1;
  --s.esc_after;
  return s.esc_after == 0 ? -1 : 0;
}

void headless_clock(NvLocalTime* now) {
  auto& s = state();
  if (s.clock_fixed) {
    *now = s.fixed;
    return;
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 124 and 1 become 2024 and 2.
  localtime_r(&t, &tm);
  *now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void headless_process_events() {}

constexpr NvPlatformHooks kDefaults{headless_msg_box, headless_cursor, headless_esc_poll,
                                    headless_clock, headless_process_events};
NvPlatformHooks g_hooks = kDefaults;

}  // namespace

void set_hooks(const NvPlatformHooks* h) {
  if (!h) {
    g_hooks = kDefaults;
    return;
  }
  // A null member falls back to the default, not to the hook bound before, so two partial tables
  // do not add up. With these fallbacks no entry is ever null, and callers need no check.
  g_hooks.msg_box = h->msg_box ? h->msg_box : kDefaults.msg_box;
  g_hooks.cursor = h->cursor ? h->cursor : kDefaults.cursor;
  g_hooks.esc_poll = h->esc_poll ? h->esc_poll : kDefaults.esc_poll;
  g_hooks.clock = h->clock ? h->clock : kDefaults.clock;
  g_hooks.process_events = h->process_events ? h->process_events : kDefaults.process_events;
}

// Unlike set_hooks with null, this also drops the recorded messages, the scripts and the fixed
// clock.
void reset_hooks() {
  g_hooks = kDefaults;
  state() = HookState{};
}

const NvPlatformHooks& hooks() { return g_hooks; }

MsgBoxLook msg_box_look(const std::string& title, int32_t flags) {
  static const std::string kError = "Norvanta Error...", kWarning = "Norvanta Warning...",
                           kMessage = "Norvanta Message...", kReminder = "Norvanta Reminder...";
  const bool asks = (flags & 7) != NV_MB_OK;
  MsgBoxLook look{title.empty() ? kMessage : title, flags & 0x70};
  // The known titles override the caller's icon bits; any other title keeps them. An empty title
  // has already become kMessage, so with Yes/No buttons it gets the question icon.
  if (look.title == kError) look.icon = NV_MB_CRITICAL;
  else if (look.title == kWarning) look.icon = NV_MB_EXCLAMATION;
  else if (look.title == kMessage || look.title == kReminder)
    look.icon = asks ? NV_MB_QUESTION : NV_MB_INFORMATION;
  return look;
}

int32_t msg_box(const std::string& text, const std::string& title, int32_t flags) {
  return g_hooks.msg_box(text.c_str(), title.c_str(), flags);
}
void set_wait_cursor(bool busy) { g_hooks.cursor(busy ? 1 : 0); }
int32_t esc_poll() { return g_hooks.esc_poll(); }
NvLocalTime local_time() {
  NvLocalTime t{};
  g_hooks.clock(&t);
  return t;
}
namespace {
// A count rather than a flag, so that the end of an inner scope leaves the outer one in force.
int g_layout_depth = 0;
}
LayoutScope::LayoutScope() { ++g_layout_depth; }
LayoutScope::~LayoutScope() { --g_layout_depth; }
bool in_layout_scope() { return g_layout_depth > 0; }

void process_events() {
  // A call made during layout is dropped, not put off until the scope ends.
  if (in_layout_scope()) return;
  g_hooks.process_events();
}

std::vector<RecordedMessage>& recorded_messages() { return state().messages; }
void script_answers(std::vector<int32_t> answers) {
  // Replaces answers still waiting from an earlier script.
  state().answers.assign(answers.begin(), answers.end());
}
void fix_clock(const NvLocalTime& t) {
  state().clock_fixed = true;
  state().fixed = t;
}
void unfix_clock() { state().clock_fixed = false; }
void script_esc(int32_t polls_before_esc) { state().esc_after = polls_before_esc; }

int32_t date_stamp() {
  NvLocalTime t = local_time();
  // Two decimal places each for month and day: 2024, 2, 29 gives 20240229, so later dates compare
  // greater.
  return t.year * 10000 + t.month * 100 + t.day;
}

}  // namespace nv::platform
