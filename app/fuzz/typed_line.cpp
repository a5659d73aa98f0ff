// The one reader of a typed line, every byte of the text: a text with a line
// end or NUL inside is refused in the one-line words, anything else is the
// text with the blanks and line ends after it dropped. The roads that read a
// user's typing through it take what it takes: the editor's typed place
// (refused and asked again, never placed at the point of a cut text), a
// box's number (Box_Value: the number the whole text is, none otherwise)
// and an editable list's.
#include <QComboBox>
#include <QLineEdit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_fuzz_start.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/typed_point.h"
#include "model/header_file.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "typed line: %s\n", what);
  std::abort();
}

// The text without the blanks, tabs, line ends and padding NULs after it.
std::string body_of(std::string t) {
  while (!t.empty() && std::string(" \t\r\n\0", 5).find(t.back()) != std::string::npos) t.pop_back();
  return t;
}

// What the program said since the last clear: the fuzz's hooks keep it.
std::vector<std::string>& said() {
  static std::vector<std::string> s;
  return s;
}
const NvPlatformHooks* saying_hooks() {
  static const NvPlatformHooks hooks{[](const char* text, const char*, int32_t) -> int32_t {
                                       said().push_back(text ? text : "");
                                       return NV_ID_NO;
                                     },
                                     nullptr, nullptr, nullptr, nullptr};
  return &hooks;
}

bool said_lines() { return !said().empty() && said().front() == nv::shell::msg::kMoreThanOneLine; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::platform::set_hooks(saying_hooks());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 96) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string body = body_of(text);
  const bool inner = body.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
  said().clear();
  const std::optional<std::string> line = nv::shell::Typed_Line(text);
  if (line.has_value() == inner || (line && *line != body) || said_lines() != inner) fail("the reader");
  // The editor's typed place, as a headless caller types it: a text of two
  // lines is said and asked again, never read as its first line. (Only
  // such a text is tried: one line may ask for a click, "@3<?", which no
  // fuzz run gives.)
  if (inner) {
    nv::model::header_globals().Coord_Limits = {-1e300, 1e300, -1e300, 1e300};
    nv::editor::edit_state().Typed_Text = text;
    auto& w = nv::editor::wait_state();
    w.Click_State = 2;
    w.Band_Anchor = {0, 0, 0};
    said().clear();
    double x = 0, y = 0;
    float z = 0;
    int16_t status = 0;
    nv::editor::Parse_Typed_Point(x, y, z, status, 1, 124, 0);
    if (inner && (status != -1 || !said_lines())) fail("the typed place");
  }
  // A box's number and an editable list's: the number the whole text is by
  // the one typed-number reader, none for any other text.
  {
    static QLineEdit* box = new QLineEdit;
    static QComboBox* list = [] {
      auto* c = new QComboBox;
      c->setEditable(true);
      return c;
    }();
    const QString shown = nv::platform::qstring_of(text);
    box->setText(shown);
    list->setEditText(shown);
    const std::string held = nv::platform::ansi_of(box->text());
    double want = 0;
    const bool is_one = nv::shell::whole_number(held, want);
    said().clear();
    const std::optional<double> got = nv::shell::Box_Value(box);
    if (got.has_value() != is_one || (got && *got != want)) fail("the box");
    if (!got && said().empty()) fail("the box's words");  // said, never read as 0
    const std::string list_held = nv::platform::ansi_of(list->currentText());
    double list_want = 0;
    const bool list_one = nv::shell::whole_number(list_held, list_want);
    const std::optional<double> from_list = nv::shell::Box_Value(list);
    if (from_list.has_value() != list_one || (from_list && *from_list != list_want)) fail("the list");
  }
  return 0;
}
