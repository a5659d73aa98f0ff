// What both trace settings windows read their files and show their colour
// box with.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/num_text.h"

namespace nv::analysis {

// A whole number of a line; false when the line holds none.
inline bool trace_line_number(const std::string& line, int64_t& out) {
  const double v = nv::platform::vb_val(line);
  if (line.find_first_of("0123456789") == std::string::npos || !std::isfinite(v)) return false;
  out = int64_t(nv::platform::to_int_clamped(v));
  return true;
}

// The box shows the colour it keeps; an RGB value with red in the low byte.
inline void show_trace_colour(QLineEdit* box, int32_t rgb) {
  const QColor c(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  box->setStyleSheet(QString("QLineEdit { background-color: %1; }").arg(c.name()));
}

}  // namespace nv::analysis
