/*
 * Holds the printing state in a function-local static built on first use, so callers share one
 * object until a reset restores its defaults.
 */
#include "output/printing/print_state.h"

#include "platform/qt/report_printer.h"

namespace nv::output {

PrintState& print_state() {
  static PrintState s;
  return s;
}

void reset_print_state() {
  PrintState& s = print_state();
  s.Made.reset();
  s = PrintState{};
}

void Show_Print_Status(const std::string& text) {
  PrintState& s = print_state();
  s.Last_Status = text;
  if (s.Print_Status) s.Print_Status(text);
}

}  // namespace nv::output
