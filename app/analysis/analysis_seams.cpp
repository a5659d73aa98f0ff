/*
 * Holds the one table of callbacks through which the analysis code reaches windows, reports and
 * the store. The first call to analysis_seams() fills it, and later calls hand out the same
 * object, so what one caller assigns the next one sees. Filling starts from a blank table, sets
 * the default entries and ends with the binders, which thus have the last word. A reset repeats
 * that filling in place, so references already held stay valid.
 */
#include "analysis/analysis_seams.h"
#include "analysis/calcdf/CalcDF.h"

#include <cmath>

#include "analysis/ViewHdr.h"
#include "analysis/short_pipes.h"
#include "analysis/solve_entry.h"
#include "base/form_placement.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "output/printing/printer_setup.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/qt/report_printer.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {
void fill(AnalysisSeams& s) {
  s = AnalysisSeams{};
  s.Grd_Close_Item_Pages = nv::base::standin("AnalysisSeams.Grd_Close_Item_Pages", [] {});
  s.Grd_Show_Item =
      nv::base::standin("AnalysisSeams.Grd_Show_Item", [](int16_t, int32_t, int16_t, int16_t) {});
  s.Data_Panel_Page = nv::base::standin("AnalysisSeams.Data_Panel_Page", []() -> int16_t { return 0; });
  s.Auto_Repaint_On = nv::base::standin("AnalysisSeams.Auto_Repaint_On", []() -> int16_t { return 0; });
  s.Apply_Color_By_Value = nv::base::standin("AnalysisSeams.Apply_Color_By_Value", [] {});
  s.CMD_Find_Node =
      nv::base::standin("AnalysisSeams.CMD_Find_Node", [](int16_t, int32_t, const std::string&) {});
  s.Paint_Image = nv::base::standin("AnalysisSeams.Paint_Image", [](int16_t, int16_t) {});
  s.Selected_Record = nv::base::standin("AnalysisSeams.Selected_Record", []() -> int32_t { return 0; });
  s.Paint_Rows = nv::base::standin("AnalysisSeams.Paint_Rows", [](int16_t) {});
  s.Make_UK_Reports = nv::base::standin("AnalysisSeams.Make_UK_Reports", [] {});
  // Acts on two form numbers; a request for another form does nothing.
  s.Unload_Form = [](int16_t form) {
    if (form == nv::shell::kFormViewHdr) Unload_View_Hdr();
    if (form == nv::shell::kFormViewOtherPict) nv::output::Unload_ViewOtherPict();
  };
  s.Update_External_Loads = nv::base::standin("AnalysisSeams.Update_External_Loads",
                                              [](int16_t, int16_t, int16_t) -> int16_t { return 0; });
  s.Rdx_Count = nv::base::standin("AnalysisSeams.Rdx_Count", []() -> int32_t { return 0; });
  s.Get_View_Setting =
      nv::base::standin("AnalysisSeams.Get_View_Setting", [](int16_t) -> double { return 0; });
  s.Set_View_Setting = nv::base::standin("AnalysisSeams.Set_View_Setting", [](int16_t, double) {});
  s.Show_CalcDF = [] { Show_CalcDF(); };
  // Until the editor's router exists: its quick solve.
  s.CMD__Router = [](int16_t command, int16_t) {
    // Runs the quick solve for 288 and opens the short pipes window for 283; other commands are
    // dropped.
    if (command == 288) Solve_Model("", 0, 1, 1, 1);
    if (command == 283) Show_SetShortPipes();
  };
  s.Show_ViewNotes = nv::base::standin("AnalysisSeams.Show_ViewNotes", [] {});
  s.Report_Printer = [] { return nv::output::Report_Printer(); };
  s.Setup_Report_Printer = Setup_Report_Printer_Default;
  s.Report_Print_Setting = [](int16_t entry) -> double {
    const auto& d = nv::shell::model_values().Decimals_Table;
    // An entry outside the table reads as 0: with 10 entries, both -1 and 10 give 0.
    return entry >= 0 && entry < static_cast<int16_t>(d.size()) ? d[static_cast<size_t>(entry)] : 0;
  };
  // The unnamed middle argument is the journal flag of the declaration, which this default
  // ignores.
  s.Delete_Pipe_Rec = [](int32_t link, int16_t, int16_t orphan_nodes) {
    DelPipePXY(link, orphan_nodes, 0, -1);
  };
  // Must stay last: run earlier, its entries would be overwritten by the defaults above.
  nv::base::apply_binders(s);
}
}  // namespace

void Setup_Report_Printer_Default(nv::platform::ReportPrinter& printer, ReportLayout& layout) {
  nv::output::ReportPageSetup page;
  // Comes before FontDescent() is read, since the set-up chooses the font being measured.
  const bool room = nv::output::Setup_Report_Printer(printer, page);
  layout.line_offset = page.Text_Offset;
  layout.underline_offset = printer.FontDescent();
  layout.line_height = page.Line_Height;
  layout.x0 = page.Left_Margin;
  layout.y0 = page.Top_Margin;
  layout.printable_height = page.Printable_Height;
  layout.printable_width = page.Printable_Width;
  // Without room the page holds 0 lines, so test the count before dividing by it.
  layout.lines_per_page = room ? page.Lines_Per_Page : 0;
}

AnalysisSeams& analysis_seams() {
  static AnalysisSeams s;
  // Runs fill once, on the first call. Code reached from fill must not call analysis_seams(),
  // because re-entering a static's initialisation is undefined.
  static const bool filled = (fill(s), true);
  (void)filled;
  return s;
}

void reset_analysis_seams() { fill(analysis_seams()); }

}  // namespace nv::analysis
