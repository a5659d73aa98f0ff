// The plot's measures in printer pixels: a margin slot (thousandths of the
// print unit) and the scale argument of the drawing engine (printer pixels
// per coordinate unit; 0 fits the window to the page).
#pragma once

#include <cstdint>

namespace nv::output {

// Twips per thousandth of the print unit: inches 1.44, millimetres 0.056693.
double Plot_Twips_Factor(bool millimetres);
// A length slot in printer pixels; twips_per_pixel is the printer's.
int32_t Plot_Pixels(int32_t thousandths, bool millimetres, double twips_per_pixel);
// S the scale (coordinate units per print unit, or the N of 1:N when
// ratio); coord_inches and print_inches the inches per coordinate unit and
// per print unit, which a ratio scale needs.
float Plot_Scale_Argument(double S, bool millimetres, double twips_per_pixel, bool ratio, double coord_inches,
                          double print_inches);

}  // namespace nv::output
