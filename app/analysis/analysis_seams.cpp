#include "analysis/analysis_seams.h"

namespace nv::analysis {

namespace {
void fill(AnalysisSeams& s) {
  s = AnalysisSeams{};
  s.Grd_Close_Item_Pages = [] {};
  s.Grd_Show_Item = [](int16_t, int32_t, int16_t, int16_t) {};
  s.Data_Panel_Page = []() -> int16_t { return 0; };
  s.Auto_Repaint_On = []() -> int16_t { return 0; };
  s.Apply_Color_By_Value = [] {};
  s.CMD_Find_Node = [](int16_t, int32_t, const std::string&) {};
  s.Paint_Image = [](int16_t, int16_t) {};
  s.Selected_Record = []() -> int32_t { return 0; };
  s.Paint_Rows = [](int16_t) {};
  s.Make_UK_Reports = [] {};
  s.Unload_Form = [](int16_t) {};
  s.Update_External_Loads = [](int16_t, int16_t, int16_t) -> int16_t { return 0; };
  s.Rdx_Count = []() -> int32_t { return 0; };
  s.Get_View_Setting = [](int16_t) -> double { return 0; };
  s.Set_View_Setting = [](int16_t, double) {};
  s.Show_CalcDF = [] {};
}
}  // namespace

AnalysisSeams& analysis_seams() {
  static AnalysisSeams s;
  static const bool filled = (fill(s), true);
  (void)filled;
  return s;
}

void reset_analysis_seams() { fill(analysis_seams()); }

}  // namespace nv::analysis
