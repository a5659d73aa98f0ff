// The editor's command table: one row per command number with work, its
// caption, the count check the router makes before it, and how the row
// changes the router's later steps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

// After codes: repaint request 1 (R) or 3 (R3), keep the data panel's page
// (K), leave the focus (F), ask Z on a click (Z), recompute the overview
// (O).
enum AfterCode : uint8_t { kR = 1, kR3 = 2, kK = 4, kF = 8, kZ = 16, kO = 32 };

struct CommandRow {
  int16_t number;
  const char* caption;
  char check;  // 'P' pipes, 'N' nodes, 'C' customers, 0 none
  uint8_t after;
  // A row that only runs one method: its name and arguments; nullptr for
  // the rows whose work the router spells out.
  const char* method;
  std::array<double, 8> args;
  int8_t argc;
  const char* text;  // the method's text argument, nullptr when none
};

inline constexpr int16_t kLastCommand = 498;

const std::vector<CommandRow>& command_rows();
// The row of a number, nullptr for a number without one (negative ones and
// those above the last included).
const CommandRow* find_row(int16_t n);
bool is_transparent(int16_t n);

// How a row leaves the router's sequence.
enum class RowExit { Normal, ToFocus, ResetFromThird, ReturnNow };

struct RouteContext {
  int16_t n = 0;
  int16_t repaint = 0;
  int16_t panel_refresh = 1;
  int16_t focus = 1;
  RowExit exit = RowExit::Normal;
  bool keep_last_cmd = false;  // the feature-snap toggle keeps the last command
};

// A command that cannot run says why on the prompt line: the router has
// just emptied it, and a command that does nothing and says nothing looks
// lost. Answers `ok`.
bool or_say(bool ok, const char* why);
// The customer (0) or pipe (1) attribute table is attached, or says not.
bool attached_or_say_why(int16_t kind);
// A clear says how many it cleared of `what` (a singular caption, "Node
// Flag"), or that none was set: a clear of nothing looks like a clear that
// failed.
void say_cleared(int32_t count, const std::string& what);

// Runs the row's work (the router's dispatch step).
void run_row(const CommandRow& row, RouteContext& ctx);

}  // namespace nv::editor
