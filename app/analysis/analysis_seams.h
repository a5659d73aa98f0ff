// What the solve needs of windows and services built elsewhere: the editor
// and its data panel, the open tables and reports, the load tools and the
// design factor dialog. Each entry does nothing (or gives the neutral answer)
// until its owner replaces it in one place; tests set their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::analysis {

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
};
AnalysisSeams& analysis_seams();
void reset_analysis_seams();

}  // namespace nv::analysis
