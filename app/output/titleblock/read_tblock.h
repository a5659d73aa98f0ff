// A plotted sheet's title block: the definition and the model's values
// turned into what the drawing engine's StartPlot takes, with the logo
// loaded for it to copy.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/output_seams.h"

namespace nv::output {

struct TBlockResult {
  std::string TB_LBL, TB_DAT;
  int16_t TB_CNT = 0;
  std::vector<int16_t> TB_LINE = std::vector<int16_t>(1), TB_LINE_W = std::vector<int16_t>(1);
  int16_t TB_ORIENT = 0, TB_SEC = 0;
  float TB_W = 0, TB_H = 0;
  int32_t LOGO_W = 0, LOGO_H = 0;
  int16_t IMG_POS = 0, TB_SPACING = 0, IMG_LINE_CNT = 0, IMG_LINE_POS = 0, TB_LBL_CNT = 0, TB_DAT_CNT = 0;
  std::shared_ptr<QImage> logo;  // the loaded logo; null without one
  int32_t IMG_WD = 0, IMG_HT = 0;
  // The logo named by the definition is there but is no picture.
  bool logo_failed = false;
};

// Reads the definition at `definition` and the current model's values for
// a printer of the given twips per pixel; stores the block's font size in
// the plot settings.
void Read_TBlock(const std::string& definition, double twips_per_pixel_x, double twips_per_pixel_y,
                 TBlockResult& r);
// The same into the plot's title block, the logo on a device context.
void Read_TBlock(const std::string& definition, int32_t dpi_x, int32_t dpi_y, TitleBlock& block);

// The messages of the plot's title block.
inline constexpr const char* kTdfNotCurrent =
    "The Selected Title Block Defition Version Is Not Current - Open With The Title Block Editor And "
    "Resave...";

}  // namespace nv::output
