// The sparse path of the nodal iteration: the rows a pass assembles, held in
// a compressed sparse matrix of fixed pattern and solved with a sparse
// direct factorisation (Cholesky of the negated matrix while it is
// symmetric, LU otherwise). For meshed networks whose envelope would be
// costly; the envelope path stays the reference for everything else.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace nv::solver {

struct State;

class SparseSystem {
 public:
  // The pattern of the nodal matrix from the network's columns and links;
  // null when memory fails.
  static std::unique_ptr<SparseSystem> build(const State& s);
  ~SparseSystem();

  // Starts a pass: every entry zero.
  void clear();
  // Row k's entry for the link in `slot` of its node: a slope added into the
  // column of that neighbour.
  void add(int32_t k, int slot, double slope) {
    const int64_t p = slot_pos_[static_cast<size_t>(k) * kSlots + static_cast<size_t>(slot)];
    if (p >= 0) values_[static_cast<size_t>(p)] += slope;
  }
  void set_diagonal(int32_t k, double d) {
    values_[static_cast<size_t>(diag_pos_[static_cast<size_t>(k)])] = d;
  }

  // A Cholesky factorisation of at least this many flops is large: it is
  // most of a pass's time, so the iteration starts from the linearised
  // network, a pass may do with an earlier factor, and the factor is solved
  // from a compact copy.
  static constexpr double kLargeFactorFlops = 1e8;

  enum class Result { Solved, Failed, NoMemory };
  // Solves the assembled system for the right-hand side in s.rhs and leaves
  // the corrections there. A row whose diagonal is not clearly negative (a
  // row left unassembled included) is left out with its column: its
  // correction is 0. Failed: the factorisation was refused (not positive
  // definite, singular); the matrix and s.rhs are as assembled.
  Result solve(State& s);
  // The symbolic analysis of the Cholesky factorisation, made once for the
  // solve: its flops, -1 when it fails.
  double analyse(State& s);
  // Row k as assembled, scattered into an envelope work row that starts at
  // column `first` (the fall-back to the envelope elimination).
  void row_into(const State& s, int32_t k, double* work, int32_t first) const;

  // Refuse every factorisation (tests of the fall-back).
  bool refuse_factorisation = false;
  // The next solve may use the Cholesky factor of an earlier pass in place
  // of factorising the assembled matrix (set by the iteration, see there),
  // when the matrix is symmetric and leaves out the same rows.
  bool reuse_factor = false;
  // Whether the last solve used an earlier factor; whether its Cholesky
  // factor is one that can be used again.
  bool reused = false;
  bool factor_kept() const { return factor_kept_; }
  // How far the last step made with a fresh factor lowered the largest
  // imbalance (0 before there is one); kept for the iteration.
  double fresh_ratio = 0;

 private:
  static constexpr size_t kSlots = 6;
  SparseSystem() = default;
  struct Factors;

  int32_t n_ = 0;
  std::vector<int32_t> col_start_, row_index_;  // compressed columns, rows ascending
  std::vector<double> values_;
  std::vector<int64_t> diag_pos_;
  // Where (1-based) row `row` of column `col` lies, -1 outside the pattern.
  int64_t position(int32_t row, int32_t col) const;
  // Row k's entry for the neighbour in a slot, held in column k (so the
  // values are the transposed matrix's), -1 none; the entry in the
  // neighbour's column; and for each place the transposed place, made for
  // the first LU.
  std::vector<int64_t> slot_pos_;
  std::vector<int64_t> slot_pos_t_;
  std::vector<int64_t> transposed_;
  std::vector<uint8_t> dropped_, factor_dropped_;
  bool factor_kept_ = false;
  std::vector<double> scratch_, solution_, scratch_for_lu_;
  Factors* factors_ = nullptr;
};

// Chooses the path of this solve after the columns are numbered, and makes
// what it needs; false when memory fails.
bool choose_solve_path(State& s);
// The envelope's work row and upper rows; false when memory fails.
bool allocate_envelope(State& s);

}  // namespace nv::solver
