#include "platform/desktop_hooks.h"

#include <deque>

namespace nv::platform {
namespace {

struct DesktopState {
  DesktopRecord record;
  std::deque<std::optional<int32_t>> colors;
  std::deque<std::optional<FontChoice>> fonts;
  bool open_ok = true;
};

DesktopState& state() {
  static DesktopState s;
  return s;
}

void headless_beep() { ++state().record.beeps; }

// The next scripted answer; nullopt (a cancel) when the script is dry.
template <class T>
std::optional<T> next_answer(std::deque<std::optional<T>>& script) {
  if (script.empty()) return std::nullopt;
  std::optional<T> a = script.front();
  script.pop_front();
  return a;
}

bool headless_choose_color(int32_t start, int32_t flags, int32_t* chosen) {
  state().record.color_requests.push_back({start, flags});
  std::optional<int32_t> a = next_answer(state().colors);
  if (a && chosen) *chosen = *a;
  return a.has_value();
}

bool headless_choose_font(FontChoice* font) {
  state().record.font_requests.push_back(font ? *font : FontChoice{});
  std::optional<FontChoice> a = next_answer(state().fonts);
  if (a && font) *font = *a;
  return a.has_value();
}

bool headless_open_document(const char* target) {
  state().record.opened.push_back(target ? target : "");
  return state().open_ok;
}

void headless_set_clipboard(const char* text) { state().record.clipboard = text ? text : ""; }
std::string headless_clipboard() { return state().record.clipboard; }

constexpr DesktopHooks kDefaults{headless_beep,          headless_choose_color,  headless_choose_font,
                                 headless_open_document, headless_set_clipboard, headless_clipboard};
DesktopHooks g_hooks = kDefaults;

template <class F>
void keep_or(F& slot, F given, F fallback) {
  slot = given ? given : fallback;
}

}  // namespace

void set_desktop_hooks(const DesktopHooks* h) {
  if (!h) {
    g_hooks = kDefaults;
    return;
  }
  keep_or(g_hooks.beep, h->beep, kDefaults.beep);
  keep_or(g_hooks.choose_color, h->choose_color, kDefaults.choose_color);
  keep_or(g_hooks.choose_font, h->choose_font, kDefaults.choose_font);
  keep_or(g_hooks.open_document, h->open_document, kDefaults.open_document);
  keep_or(g_hooks.set_clipboard_text, h->set_clipboard_text, kDefaults.set_clipboard_text);
  keep_or(g_hooks.clipboard_text, h->clipboard_text, kDefaults.clipboard_text);
}

void reset_desktop_hooks() {
  g_hooks = kDefaults;
  state() = DesktopState{};
}

const DesktopHooks& desktop_hooks() { return g_hooks; }

void beep() { g_hooks.beep(); }
bool choose_color(int32_t start, int32_t flags, int32_t& chosen) {
  return g_hooks.choose_color(start, flags, &chosen);
}
bool choose_font(FontChoice& font) { return g_hooks.choose_font(&font); }
bool open_document(const std::string& target) { return g_hooks.open_document(target.c_str()); }
void set_clipboard_text(const std::string& text) { g_hooks.set_clipboard_text(text.c_str()); }
std::string clipboard_text() { return g_hooks.clipboard_text(); }

DesktopRecord& desktop_record() { return state().record; }
void script_colors(std::vector<std::optional<int32_t>> answers) {
  state().colors.assign(answers.begin(), answers.end());
}
void script_fonts(std::vector<std::optional<FontChoice>> answers) {
  state().fonts.assign(answers.begin(), answers.end());
}
void script_open_result(bool ok) { state().open_ok = ok; }

}  // namespace nv::platform
