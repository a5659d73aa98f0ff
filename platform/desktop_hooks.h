// The desktop services a window asks for beside the message box: beep,
// colour chooser, font chooser, opening a document or folder, clipboard.
//
// The program binds Qt implementations at start-up; without that, headless
// defaults record every request and answer from scripts (a chooser with no
// scripted answer is cancelled), so tests drive the windows that use them.
// Texts are ANSI (Windows-1252) bytes, as everywhere in the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nv::platform {

// Option of the colour chooser: start on the colour passed in.
constexpr int32_t NV_CC_RGBINIT = 1;

// A font as the font chooser shows and returns it; size in points.
struct FontChoice {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false, italic = false, underline = false, strikethru = false;
  int32_t color = 0;  // COLORREF; passed through unchanged
  bool operator==(const FontChoice&) const = default;
};

struct DesktopHooks {
  void (*beep)();
  // true when the user confirmed; *chosen then holds a COLORREF (0x00BBGGRR).
  bool (*choose_color)(int32_t start, int32_t flags, int32_t* chosen);
  // In: the font to start on; out: the chosen font. true when confirmed.
  bool (*choose_font)(FontChoice* font);
  // A file, folder or URL in the desktop's own program; false when that fails.
  bool (*open_document)(const char* target);
  void (*set_clipboard_text)(const char* text);
  std::string (*clipboard_text)();
};

// Replaces the hooks; a null member (or a null pointer) keeps the default.
void set_desktop_hooks(const DesktopHooks* hooks);
// Back to the headless defaults, with the records and scripts cleared.
void reset_desktop_hooks();
const DesktopHooks& desktop_hooks();

void beep();
bool choose_color(int32_t start, int32_t flags, int32_t& chosen);
bool choose_font(FontChoice& font);
bool open_document(const std::string& target);
void set_clipboard_text(const std::string& text);
std::string clipboard_text();

// Headless defaults: what was asked, and the answers to give next (first in,
// first out). A chooser whose script is empty, or whose next answer is
// nullopt, reports a cancel.
struct ColorRequest {
  int32_t start, flags;
};
struct DesktopRecord {
  int32_t beeps = 0;
  std::vector<ColorRequest> color_requests;
  std::vector<FontChoice> font_requests;
  std::vector<std::string> opened;
  std::string clipboard;
};
DesktopRecord& desktop_record();
void script_colors(std::vector<std::optional<int32_t>> answers);
void script_fonts(std::vector<std::optional<FontChoice>> answers);
void script_open_result(bool ok);  // answer of every later open (true at reset)

}  // namespace nv::platform
