#include "editing/command_support.h"

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_fields.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

int32_t ask(const std::string& text, const std::string& title, int32_t flags) {
  return nv::platform::msg_box(text, title, flags);
}
void show_error(const std::string& text) { ask(text, kTitleError, NV_MB_OK | NV_MB_CRITICAL); }

int16_t& dialog_result_ref() { return nv::shell::settings_globals().Dialog_Result; }
double drawing_option(int i) { return nv::model::graphic_settings().Drawing_Options[size_t(i)]; }
bool reminders_on() { return nv::shell::settings_globals().Preferences[1] != 0; }
bool three_d_view() { return Get_View_Setting(122) != 0; }
bool live_node(int32_t n) { return n >= 1 && n <= node_count() && GetNdtChanged(n) != -1; }
bool live_pipe(int32_t p) { return p >= 1 && p <= pipe_count() && GetPdtChanged(p) >= 0; }
bool live_cust(int32_t c) { return c >= 1 && c <= cust_count() && GetCdtChanged(c) != -1; }
std::string general_number(double v) { return nv::shell::invariant_number_text(v); }

int16_t Length_Answer(bool plural) {
  if (drawing_option(38) != 0) return 6;
  return int16_t(ask(plural ? "Update Pipe Lengths..." : "Update Pipe Length...", kTitleMessage,
                     NV_MB_YESNO | NV_MB_QUESTION));
}

std::vector<int32_t> store_links_at(int32_t node) {
  int32_t list[8] = {};
  const int32_t n = PipeConnects(node, list, nullptr, nullptr, nullptr);
  return std::vector<int32_t>(list + 1, list + 1 + n);
}

std::vector<int32_t> links_at(int32_t node) {
  std::vector<int32_t> links = store_links_at(node);
  if (links.size() < 6 || GetPipeCount(node) <= 6) return links;
  links.clear();
  const int32_t n = pipe_count();
  for (int32_t p = 1; p <= n; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    if (pdi(p, 81) == node) links.push_back(p);
    if (pdi(p, 82) == node) links.push_back(p);
  }
  return links;
}

}  // namespace nv::editor
