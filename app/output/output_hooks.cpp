/*
 * Connects the hook tables of other layers to the printing and dialog functions of this one.
 * bind_output_hooks pairs each fill function with the table it fills, and the fill functions store
 * lambdas that forward the call, so code holding a table can reach a report or dialog without
 * including its header. For grid reports, Setup_Report_Printer fills a PrintGeometry and the later
 * print calls take their positions from it. The title and the footer get theirs through the shared
 * print state instead.
 */
#include "output/output_hooks.h"

#include "base/seam_binders.h"
#include "output/output_seams.h"
#include "model/model_neighbours.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "output/printing/SetPrintShort.h"
#include "output/settings/SetBOM.h"
#include "output/settings/SetReport.h"
#include "output/printing/ViewText.h"
#include "output/printing/grid_print.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "output/printing/text_print.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/read_tblock.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "proptables/table_seams.h"

namespace nv::output {
namespace {

using nv::platform::FlexGrid;
using nv::platform::ReportPrinter;
using nv::tables::PrintGeometry;

// The page the table code was handed is the page the frame describes.
void frame_from(const PrintGeometry& g) {
  // The title and footer printers take no geometry argument, so this must run just before each of
  // them; otherwise they would use the frame left by an earlier page.
  print_state().Page_Frame = {g.left, g.top, g.printable_width, g.printable_height, g.line_height};
}

void fill_page_machinery(nv::tables::TableSeams& s) {
  s.SetPrintGridReport = [](int16_t source) { Show_SetPrintGridReport(source); };
  s.Report_Printer = [] { return Report_Printer(); };
  // Translates the page set-up into the table code's own structure. The measurements are copied
  // even when there is no room, and only lines_per_page carries that result back to the caller.
  s.Setup_Report_Printer = [](ReportPrinter& p, PrintGeometry& g) {
    ReportPageSetup page;
    const bool room = Setup_Report_Printer(p, page);
    g.gap = page.Cell_Inset;
    g.line_offset = page.Text_Offset;
    g.line_height = page.Line_Height;
    g.left = page.Left_Margin;
    g.top = page.Top_Margin;
    g.printable_height = page.Printable_Height;
    g.printable_width = page.Printable_Width;
    // No room for a line: the report prints nothing.
    g.lines_per_page = room ? page.Lines_Per_Page : int16_t(0);
  };
  s.Get_Print_Text_Scale = [](ReportPrinter& p, QWidget* form) { return Get_Print_Text_Scale(p, form); };
  // The printer argument is not needed by the calculation and is dropped. Without a grid the width
  // is 0, and lines_out, two_row and widths keep what the caller put in them.
  s.Calc_Print_Col_Widths = [](ReportPrinter&, int16_t kind, FlexGrid* grid, int16_t last_col,
                               int16_t lines_in, int16_t& lines_out, float scale, float printable_width,
                               float gap, int16_t& two_row, int16_t check_width,
                               std::vector<float>& widths) -> float {
    if (!grid) return 0;
    return Calc_Print_Col_Widths(kind, *grid, last_col, lines_in, lines_out, scale, printable_width, gap,
                                 two_row, check_width, widths);
  };
  s.Print_Report_Title = [](ReportPrinter& p, const PrintGeometry& g, const std::string& title,
                            int16_t blanks) {
    frame_from(g);
    Print_Report_Title(p, title, blanks);
  };
  // The unnamed number after rows is there to fit the hook's signature and is not passed on.
  // Positions go as arguments, so the shared frame is not touched.
  s.Draw_Grid_Lines = [](ReportPrinter& p, const PrintGeometry& g, float& top, int16_t rows, int16_t,
                         int16_t first_col, int16_t last_col, int16_t two_row, float& base,
                         std::vector<float>& widths, int16_t key_column) {
    Draw_Grid_Lines(p, g.line_offset, g.line_height, g.left, g.printable_width, top, rows, first_col,
                    last_col, two_row, base, widths, key_column);
  };
  // Without a grid no header is printed and nothing is reported back.
  s.Print_Grid_Header = [](ReportPrinter& p, const PrintGeometry& g, FlexGrid* grid, float top,
                           int16_t last_col, int16_t two_row, const std::vector<float>& widths,
                           int16_t first_col, int16_t key_column) {
    if (grid)
      Print_Grid_Header(p, *grid, top, g.line_height, g.left, g.gap, last_col, two_row, widths, first_col, 0,
                        key_column);
  };
  s.Print_Page_Footer = [](ReportPrinter& p, const PrintGeometry& g, const std::string& text) {
    frame_from(g);
    Print_Page_Footer(p, text);
  };
  s.Round_Up_Value = [](double v) { return Round_Up_Value(v); };
  s.Print_Progress = [](const std::string& text) { Show_Print_Status(text); };
}

void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Print_Notes = [](const std::string& title, const std::string& text) { Print_Notes(title, text); };
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  // Print_Source is read inside the lambda, so the form opens for the source that is current at
  // that moment, not the one at binding time.
  s.forms["SetPrintShort"] = [](bool) { Show_SetPrintShort(print_state().Print_Source); };
  s.forms["SetReport"] = [](bool) { Show_SetReport(); };
  s.forms["SetBOM"] = [](bool) { Show_SetBOM(); };
  // This entry goes into print_data_targets(), not into the table passed in. The view is looked up
  // on each call, and a null result makes the request do nothing.
  print_data_targets()[nv::shell::kFormViewText] = [] {
    if (ViewText* v = open_view_text()) v->Print_Data();
  };
  s.forms["ViewTBDef"] = [](bool) { Show_ViewTBDef(); };
  s.files["ViewTBDef"] = [](int16_t action, const std::string& name) { ViewTBDef_File_IO(action, name); };
}

void fill_output_seams(OutputSeams& s) {
  s.Read_TBlock = [](const std::string& definition, int32_t dpi_x, int32_t dpi_y, TitleBlock& block) {
    Read_TBlock(definition, dpi_x, dpi_y, block);
  };
  s.SetTBlock = [] { Show_SetTBlock(); };
}

}  // namespace

// Fill functions are registered, not just called, because a reset of a table applies its binders
// again. They must therefore stay repeatable: plain assignments that give the same table each
// time.
void bind_output_hooks() {
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_output_seams, output_seams());
  nv::base::add_binder(fill_page_machinery, nv::tables::table_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
}

}  // namespace nv::output
