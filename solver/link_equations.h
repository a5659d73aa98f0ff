// Link equations of the nodal iteration: flow and slope dQ/dPsq of a link
// seen from its near node, the flow for given end pressures and the drop
// for a given flow.
#pragma once

#include <cstdint>

namespace nv::solver {

struct State;

// Balance of link a's controlled node v without a: its load (less the
// diversified part) and the other open links' flows, negative when v needs
// flow through a. v_is_outlet: flows leaving v count negative.
double regulator_balance(const State& s, int32_t a, int32_t v, bool v_is_outlet);

// Evaluates link a from near node G towards far node v with upstream
// gravity g: sets LinkFlow (positive leaving G) and LinkSlope, returns the
// slope.
double evaluate_link(int32_t a, int32_t G, int32_t v, double g);

// Flow of link a from its end `end_a` (squared pressure psq_a) towards the
// other end (psq_b), positive leaving end_a; g the upstream gravity.
double flow_for_pressures(int32_t a, int32_t end_a, double psq_a, double psq_b, double g);

// Whether links of code c follow a pipe law (in squared pressure or low
// pressure), the laws pipe_flow_for_pressures evaluates.
bool has_pipe_law(int c);

// Flow (positive from `from` towards the link's other end) and slope of
// link a for the given end pressures, with the link's stored values left as
// they are; only for the pipe laws, false for any other link.
bool pipe_flow_for_pressures(int32_t a, int32_t from, double psq_from, double psq_other, double g,
                             double& flow, double& slope);

// Drop along link a for its stored flow, seen from the known end. Squared
// pressure, or pressure when *in_pressure is set on return; positive when the
// flow leaves the known end.
double drop_for_flow(int32_t a, int32_t known_end, double known_psq, bool* in_pressure);

// The squared-pressure difference from link a's end `near` to its other end,
// corrected for the link's elevation term (as the squared-pressure laws
// see it).
double corrected_difference(int32_t a, int32_t near);
// Elevation correction of a squared-pressure law between two ends.
double elevation_correction(int32_t a, double psq_1, double psq_2, double z);
// Mean pressure of two ends: 2/3 (p1 + p2 - p1 p2 / (p1 + p2)).
double mean_pressure(double p1, double p2);

// Signed root of a squared pressure (1e-7 for 0).
double signed_root(double psq);

// Balance of node n without link `skip`: -NodeLoad plus the flows of its
// other links away from n for the present pressures.
double node_balance(int32_t n, int32_t skip);

// Fuel of the compressors whose inlet is of kind 10, after a corrected pass.
void update_compressor_fuel();

}  // namespace nv::solver
