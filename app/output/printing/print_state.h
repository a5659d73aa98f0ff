// The printing layer's state: the one print source (the window whose
// Print_Data a print settings dialog calls), the one cancel flag that a
// running job tests after its set-up and after each page, the measures of
// the page under way, and the report printer on the current printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/printer.h"

namespace nv::platform {
class ReportPrinter;
}

namespace nv::output {

// Inches from the paper's top-left corner.
struct PageFrame {
  float Left = 0, Top = 0, Width = 0, Height = 0, Line_Height = 0;
};

struct PrintState {
  int16_t Print_Source = 0;
  int16_t Print_Cancel = 0;
  PageFrame Page_Frame;
  // The page a job is printing, for the grid print dialog's status box
  // (which may not be shown); the last text written is kept.
  std::function<void(const std::string& text)> Print_Status;
  std::string Last_Status;
  // A printer that stands in for the current one (tests); not owned.
  nv::platform::ReportPrinter* Printer_Override = nullptr;
  // The report printer made for the current printer, and what it was made for.
  std::unique_ptr<nv::platform::ReportPrinter> Made;
  nv::platform::PrinterChoice Made_For;
};

PrintState& print_state();
void reset_print_state();

// Writes the status text; never fails when no dialog is shown.
void Show_Print_Status(const std::string& text);

}  // namespace nv::output
