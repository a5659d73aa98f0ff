#include "calc/core/transmission_factor.h"

#include <algorithm>
#include <cmath>

namespace nv::calc {

double transmission_factor(TransmissionLaw law, double d, double re, double k, double start,
                           TransmissionCaps caps) {
  switch (law) {
    case TransmissionLaw::Spitzglass:
      return d > 0 ? std::sqrt(1.0 / (3.6 / d + 1 + 0.03 * d)) : 0;
    case TransmissionLaw::Oliphant:
      return std::sqrt(std::max(d, 0.0)) / 30 + 1;
    case TransmissionLaw::Pole:
      return d > 0 ? 2.183836 * std::log(d) + 9.893589 : 0;
    case TransmissionLaw::FullyTurbulent:
      return d > 0 ? 4 * std::log10(3.7 * d / k) : 0;
    case TransmissionLaw::PartiallyTurbulent: {
      double prev = start;
      double f = 4 * std::log10(re / prev) - 0.6;
      // A factor of 0 or less has no logarithm to go on with: it stands.
      for (int i = 0; i < caps.smooth_repetitions && std::fabs(f - prev) > 0.0001 && f > 0; ++i) {
        prev = f;
        f = 4 * std::log10(re / f) - 0.6;
      }
      return f;
    }
    case TransmissionLaw::Colebrook: {
      if (re <= 2000) return std::sqrt(std::max(re, 0.0)) / 4;  // laminar
      const double rel = d > 0 ? k / (3.7 * d) : 0;
      double f = start;
      for (int i = 0; i < caps.colebrook_evaluations; ++i) {
        const double next = -4 * std::log10(1.255 * f / re + rel);
        const bool settled = std::fabs(next - f) < 0.0001;
        f = next;
        if (settled) break;
      }
      return f;
    }
    case TransmissionLaw::Ige: {
      const double x = std::log10(re) - 5;
      const double f = 0.0362 * x * x + 3.5657 * x + 14.7519;
      return f <= 0 ? 0.001 : f;
    }
    case TransmissionLaw::One:
      break;
  }
  return 1.0;
}

}  // namespace nv::calc
