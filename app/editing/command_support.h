// What the moving, joining, deleting and repairing commands share: the
// message boxes with the editor's titles, the length question, the links
// at a node, a node's point, the dialog result and the settings they read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editwin/command_router.h"  // kTitleWarning

namespace nv::editor {

inline constexpr const char* kTitleMessage = "Norvanta Message...";
inline constexpr const char* kTitleError = "Norvanta Error...";
inline constexpr const char* kTitleReminder = "Norvanta Reminder...";

int32_t ask(const std::string& text, const std::string& title, int32_t flags);
void show_error(const std::string& text);
// "Update Pipe Length..." (or the plural) unless the drawing options
// answer Yes: 6 or 7.
int16_t Length_Answer(bool plural);
// The live links that end at the node. The store reports six at most; a
// node with six is walked in full so that no link is left behind.
std::vector<int32_t> links_at(int32_t node);
// The live links at the node as the store reports them (six at most).
std::vector<int32_t> store_links_at(int32_t node);
int16_t& dialog_result_ref();
double drawing_option(int i);
bool reminders_on();
bool three_d_view();
bool live_node(int32_t node);
bool live_pipe(int32_t pipe);
bool live_cust(int32_t cust);
// The general number format of the reports.
std::string general_number(double v);

}  // namespace nv::editor
