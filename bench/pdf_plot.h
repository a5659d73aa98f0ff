// The plot run's benchmarks: the printer a PDF file, and the plot window of
// the open model's extents.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/plot/plot_run.h"
#include "editwin/view_extents.h"
#include "model/default_printer.h"
#include "model/graphic_settings_file.h"
#include "platform/qt/printer.h"

namespace nv::bench {

// The one printer, writing pdf at dpi on the paper of the code given (1
// Letter), chosen for the plot with the Arial face.
inline void plot_to_pdf(const std::filesystem::path& pdf, int32_t dpi, int32_t paper) {
  nv::platform::clear_pdf_printers();
  nv::platform::add_pdf_printer("Bench PDF", pdf.string(), 0.25);
  nv::model::printer_source().printer_names = [] { return std::vector<std::string>{"Bench PDF"}; };
  nv::platform::current_printer() = {"Bench PDF", 2, 1, 1, 1, dpi, paper};
  auto& g = nv::model::graphic_settings();
  g.Plot_Printer_Name = "Bench PDF";
  g.Plot_Font_Name = "Arial";
}

inline nv::editor::PlotWindow model_window() {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  nv::editor::Calc_Model_Extents(0, x0, y0, x1, y1, 0);
  return {x0, y1, x1, y0};
}

}  // namespace nv::bench
