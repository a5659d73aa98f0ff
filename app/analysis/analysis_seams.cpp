#include "analysis/analysis_seams.h"

#include <cmath>

#include "analysis/ViewHdr.h"
#include "analysis/short_pipes.h"
#include "analysis/solve_entry.h"
#include "base/form_placement.h"
#include "base/seam_binders.h"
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
  s.Show_CalcDF = nv::base::standin("AnalysisSeams.Show_CalcDF", [] {});
  // Until the editor's router exists: its quick solve.
  s.CMD__Router = [](int16_t command, int16_t) {
    if (command == 288) Solve_Model("", 0, 1, 1, 1);
    if (command == 283) Show_SetShortPipes();
  };
  s.Show_ViewNotes = nv::base::standin("AnalysisSeams.Show_ViewNotes", [] {});
  s.SetPrintShort = nv::base::standin("AnalysisSeams.SetPrintShort", [](int16_t) {});
  s.Report_Printer = nv::base::standin("AnalysisSeams.Report_Printer",
                                       []() -> nv::platform::ReportPrinter* { return nullptr; });
  s.Setup_Report_Printer = Setup_Report_Printer_Default;
  // Margins of an inch, page numbers on, 10-point type.
  s.Report_Print_Setting = [](int16_t entry) -> double {
    switch (entry) {
      case 13:
      case 14:
      case 17:
      case 19:
        return 1;
      case 18:
        return 1;
      case 22:
        return 10;
      default:
        return 0;
    }
  };
  s.Print_Cancelled = 0;
  s.Delete_Pipe_Rec = [](int32_t link, int16_t, int16_t orphan_nodes) {
    DelPipePXY(link, orphan_nodes, 0, -1);
  };
  nv::base::apply_binders(s);
}
}  // namespace

void Setup_Report_Printer_Default(nv::platform::ReportPrinter& printer, ReportLayout& layout) {
  AnalysisSeams& s = analysis_seams();
  const double size = s.Report_Print_Setting(22);
  printer.setFontName("Arial");
  printer.setFontSize(size > 0 ? size : 10);
  printer.setFontBold(false);
  // Scale in inches from the paper's corner, so margins are the paper's.
  printer.ScaleInches(0, 0);
  const double unit = s.Report_Print_Setting(23) != 0 ? 1 / 25.4 : 1;
  const double bottom = s.Report_Print_Setting(13) * unit, left = s.Report_Print_Setting(14) * unit;
  const double top = s.Report_Print_Setting(17) * unit, right = s.Report_Print_Setting(19) * unit;
  layout.line_offset = 0.025;
  layout.underline_offset = printer.FontDescent();
  layout.line_height = printer.TextHeight();
  layout.x0 = left;
  layout.y0 = top;
  layout.printable_height = printer.page_height() - top - bottom;
  layout.printable_width = printer.page_width() - left - right;
  const double lines = layout.line_height > 0 ? layout.printable_height / layout.line_height - 5 : 0;
  layout.lines_per_page = static_cast<int32_t>(std::trunc(std::round(lines * 10) / 10));
}

AnalysisSeams& analysis_seams() {
  static AnalysisSeams s;
  static const bool filled = (fill(s), true);
  (void)filled;
  return s;
}

void reset_analysis_seams() { fill(analysis_seams()); }

}  // namespace nv::analysis
