// Generated distribution networks shared by the solver benchmarks: a
// meshed street grid and a mostly-tree network with loops, at low pressure
// (IGT) or medium pressure (Weymouth). Include after the test fixture.
#pragma once

#include <sys/resource.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace solver_bench {

using solver_test::Model;

enum class Pressure { Low, Medium };
enum class Shape { Grid, Tree };

// The process's peak resident memory.
inline double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

struct Regime {
  double source_psig, load_cfh, diameter;
  int equation;
};
inline Regime regime(Pressure p) {
  return p == Pressure::Low ? Regime{0.25, -20.0, 4.026, 1} : Regime{60.0, -150.0, 2.067, 4};
}

inline void settings(Model& m) {
  m.header.set(11, "0.1");
  m.header.set(13, "5");
  m.header.set(14, "200");
  m.header.set(38, "0");
}

// A square street grid with blocks of 300 ft and a source every 20 blocks.
inline Model grid(int nodes, Pressure p) {
  Model m;
  settings(m);
  const Regime r = regime(p);
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(nodes))));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::string name = std::to_string(y * side + x + 1);
      if (x % 20 == 10 && y % 20 == 10)
        m.fixed_node(name, r.source_psig);
      else
        m.load_node(name, r.load_cfh);
    }
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int id = y * side + x + 1;
      if (x + 1 < side) m.pipe(id, id + 1, r.diameter, 300, r.equation);
      if (y + 1 < side) m.pipe(id, id + side, r.diameter, 300, r.equation);
    }
  return m;
}

// Services and branches: every node hangs from a recent one, with a loop
// closed for about one node in twenty; a source for every 400 nodes.
inline Model tree(int nodes, Pressure p) {
  Model m;
  settings(m);
  const Regime r = regime(p);
  std::mt19937 rng(12345);
  std::vector<int> degree(static_cast<size_t>(nodes) + 1, 0);
  for (int i = 1; i <= nodes; ++i) {
    const std::string name = std::to_string(i);
    if (i % 400 == 1)
      m.fixed_node(name, r.source_psig);
    else
      m.load_node(name, r.load_cfh);
  }
  auto joinable = [&](int a) { return degree[a] < 5; };
  for (int i = 2; i <= nodes; ++i) {
    int parent = i - 1;
    for (int tries = 0; tries < 8; ++tries) {
      const int back = 1 + static_cast<int>(rng() % 30);
      const int cand = std::max(1, i - back);
      if (joinable(cand)) {
        parent = cand;
        break;
      }
    }
    if (!joinable(parent)) continue;
    const double d = (i % 400 < 40) ? r.diameter * 1.5 : r.diameter;
    m.pipe(parent, i, d, 150 + static_cast<double>(rng() % 200), r.equation);
    ++degree[parent];
    ++degree[i];
    if (i % 20 == 0) {
      const int other = std::max(1, i - 5 - static_cast<int>(rng() % 60));
      if (other != parent && joinable(other) && joinable(i)) {
        m.pipe(other, i, r.diameter, 300, r.equation);
        ++degree[other];
        ++degree[i];
      }
    }
  }
  return m;
}

}  // namespace solver_bench
