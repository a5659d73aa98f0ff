/*
 * Turns thousandths of an inch or millimetre into twips, then divides by the printer's twips per
 * pixel.
 */
#include "output/plotting/plot_scale.h"

#include <cmath>

namespace nv::output {

double Plot_Twips_Factor(bool millimetres) { return millimetres ? 0.056693 : 1.44; }

// At 2.4 twips per pixel, 1000 thousandths of an inch give 1440 / 2.4 = 600 pixels.
int32_t Plot_Pixels(int32_t thousandths, bool millimetres, double twips_per_pixel) {
  return static_cast<int32_t>(std::lround(thousandths * Plot_Twips_Factor(millimetres) / twips_per_pixel));
}

float Plot_Scale_Argument(double S, bool millimetres, double twips_per_pixel, bool ratio, double coord_inches,
                          double print_inches) {
  // The negated test sends NaN to 0 as well.
  if (!(S > 0)) return 0;
  const double per_unit = 1000 / S * Plot_Twips_Factor(millimetres) / twips_per_pixel;
  return static_cast<float>(ratio ? per_unit * coord_inches / print_inches : per_unit);
}

}  // namespace nv::output
