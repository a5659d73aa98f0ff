// Transmission factors of the pipe-flow laws: the diameter terms of the
// Spitzglass, Oliphant and Pole forms, the AGA smooth-pipe (partially
// turbulent) and fully turbulent laws, the Colebrook law and the IGE
// polynomial in the Reynolds number. The library's pipe-flow kernel and the
// program's single-pipe calculators both use them; each caller keeps its own
// guards on its inputs (a zero Reynolds number, a zero roughness) and passes
// its own iteration caps.
// Units: inches; F is sqrt(1/f) with f the Fanning friction factor.
#pragma once

namespace nv::calc {

enum class TransmissionLaw {
  One,
  Spitzglass,
  Oliphant,
  Pole,
  FullyTurbulent,
  PartiallyTurbulent,
  Colebrook,
  Ige
};

struct TransmissionCaps {
  int smooth_repetitions;     // smooth-pipe law: repetitions after its first evaluation
  int colebrook_evaluations;  // Colebrook law: evaluations in all
};

// The factor of `law` at inside diameter d, Reynolds number re and absolute
// roughness k; `start` seeds the two iterating laws. A diameter that is not
// positive gives 0 for the laws that divide by it or take its logarithm.
double transmission_factor(TransmissionLaw law, double d, double re, double k, double start,
                           TransmissionCaps caps);

}  // namespace nv::calc
