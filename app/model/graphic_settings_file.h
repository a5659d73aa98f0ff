// The graphic settings file: the editor's drawing options, its per-view
// display settings and texts, the plot font and printer and the title-block
// choice, kept in <model>.grf and in the program's dft_gcfg.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv::model {

inline constexpr int kViews = 3;
inline constexpr int kViewSettings = 201;
inline constexpr int kViewTexts = 21;
inline constexpr int kGraphicSettingsLines = 772;

// The editor's values that the file carries (the editor reads them here);
// element setting * 3 + view for the per-view arrays.
struct GraphicSettings {
  std::array<int32_t, 101> Drawing_Options{};
  std::array<double, kViewSettings * kViews> View_Settings{};
  std::array<std::string, kViewTexts * kViews> View_Setting_Texts{};
  std::string Plot_Font_Name, Plot_Printer_Name, Title_Block_Definition, Title_Block_Format;

  double& view(int setting, int v) { return View_Settings[setting * kViews + v]; }
  std::string& text(int setting, int v) { return View_Setting_Texts[setting * kViews + v]; }
};
GraphicSettings& graphic_settings();
void reset_graphic_settings();

// 0 reads <base>.grf (or dft_gcfg.ini), 1 writes <base>.grf, 2 writes
// dft_gcfg.ini; other modes do nothing.
bool Grf_File_IO(int16_t mode, std::string_view base);  // false: a write failed

}  // namespace nv::model
