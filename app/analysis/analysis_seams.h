// What the solve needs of windows and services built elsewhere: the editor
// and its data panel, the open tables and reports, the load tools and the
// design factor dialog. Each entry does nothing (or gives the neutral answer)
// until its owner replaces it in one place; tests set their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::platform {
class ReportPrinter;
}

namespace nv::analysis {

// What the printer set-up gives a report, in inches (lines per page whole).
struct ReportLayout {
  double line_offset = 0, underline_offset = 0, line_height = 0;
  double x0 = 0, y0 = 0, printable_height = 0, printable_width = 0;
  int32_t lines_per_page = 0;
};

struct AnalysisSeams {
  // Data panel.
  std::function<void()> Grd_Close_Item_Pages;
  std::function<void(int16_t kind, int32_t record, int16_t show, int16_t extra)> Grd_Show_Item;
  std::function<int16_t()> Data_Panel_Page;  // the kind of the page the panel shows
  // Editor.
  std::function<int16_t()> Auto_Repaint_On;
  std::function<void()> Apply_Color_By_Value;
  std::function<void(int16_t style, int32_t record, const std::string& name)> CMD_Find_Node;
  std::function<void(int16_t a, int16_t b)> Paint_Image;
  std::function<int32_t()> Selected_Record;
  // Tables and reports.
  std::function<void(int16_t form)> Paint_Rows;
  std::function<void()> Make_UK_Reports;
  std::function<void(int16_t form)> Unload_Form;
  // Loads.
  std::function<int16_t(int16_t a, int16_t b, int16_t c)> Update_External_Loads;
  // The relate index's count as the model file set keeps it.
  std::function<int32_t()> Rdx_Count;
  // Editor view settings (37: the flow below which arrows are not drawn).
  std::function<double(int16_t setting)> Get_View_Setting;
  std::function<void(int16_t setting, double value)> Set_View_Setting;
  // The design factor dialog, modal.
  std::function<void()> Show_CalcDF;
  // Editor's router and the model notes window (modeless).
  std::function<void(int16_t command, int16_t arg)> CMD__Router;
  std::function<void()> Show_ViewNotes;
  // Printing: the short print dialog (modal; its Print calls the source
  // form's Print_Data), the printer it chose, the set-up of that printer,
  // and the shared print settings by entry (the cancel flag is the
  // printing layer's).
  std::function<nv::platform::ReportPrinter*()> Report_Printer;
  std::function<void(nv::platform::ReportPrinter& printer, ReportLayout& layout)> Setup_Report_Printer;
  std::function<double(int16_t entry)> Report_Print_Setting;
  // Pipe deletion: through the store alone unless a caller binds another.
  std::function<void(int32_t link, int16_t journal, int16_t orphan_nodes)> Delete_Pipe_Rec;
};
// The printer set-up by the print settings: font, inches from the hard
// margins, margins, and the lines a page holds.
void Setup_Report_Printer_Default(nv::platform::ReportPrinter& printer, ReportLayout& layout);
AnalysisSeams& analysis_seams();
void reset_analysis_seams();

}  // namespace nv::analysis
