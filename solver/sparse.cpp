// The sparse path's matrix and its factorisations. The pattern holds every
// pair of linked unknowns for the whole solve, so one symbolic analysis
// (the fill-reducing ordering) serves every pass; entries a pass leaves out
// (a settled neighbour) are held as zeros.
#include "solver/sparse.h"

#include <dlfcn.h>
#include <sched.h>
#include <suitesparse/cholmod.h>
#include <suitesparse/umfpack.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "solver/state.h"

namespace nv::solver {
namespace {

// Below this many flops a factorisation's dense blocks are too small to
// share out among threads: waiting threads then only cost time, the more
// so on a busy machine.
constexpr double kThreadedFlops = 2e9;

// The threads of the BLAS and of the factorisation's own parallel loops:
// one for small factorisations; else what the process was started with, but
// no more than the cores the machine's load leaves idle, since threads that
// wait for a busy core stall every block they share. Both libraries are
// asked through their own entry points where present, so any BLAS serves.
void share_threads(double flops) {
  using GetThreads = int (*)();
  using SetThreads = void (*)(int);
  static const auto get = reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
  static const auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
  static const int initial = get ? get() : 1;
  // The parallel loops ask for a fixed number of threads, whatever number
  // is set: one thread is had by allowing no active region, more by letting
  // the runtime give fewer than asked when the cores are busy.
  static const auto set_dynamic = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
  static const auto set_levels =
      reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
  static const auto get_levels =
      reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "omp_get_max_active_levels"));
  static const int initial_levels = get_levels ? get_levels() : 1;
  // The factorisation's own loops start a team of threads for every
  // supernode; one thread then means no team to wake and none spinning.
  static const auto set_omp = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  static const auto get_omp = reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
  static const int initial_omp = get_omp ? get_omp() : 1;
  int threads = 1;
  if (flops >= kThreadedFlops) {
    // The cores this process may run on, not the machine's.
    double load = 0;
    cpu_set_t mine;
    CPU_ZERO(&mine);
    const long cores =
        sched_getaffinity(0, sizeof mine, &mine) == 0 ? CPU_COUNT(&mine) : sysconf(_SC_NPROCESSORS_ONLN);
    const double idle = getloadavg(&load, 1) == 1
                            ? std::min(static_cast<double>(cores), sysconf(_SC_NPROCESSORS_ONLN) - load)
                            : 1.0;
    threads = std::max(static_cast<int>(idle), 1);
  }
  // With one thread the runtime need not read the load and the cores at
  // every region (two system calls for each of tens of thousands).
  const bool one = threads == 1;
  if (set_levels) set_levels(one ? 0 : std::max(initial_levels, 1));
  if (set_dynamic) set_dynamic(one ? 0 : 1);
  if (set_omp) set_omp(std::min(threads, std::max(initial_omp, 1)));
  if (set) set(std::min(threads, std::max(initial, 1)));
}

// A large Cholesky factor as plain compressed columns without the zeros
// that the factorisation's supernodes carry: a solve reads the whole factor once each way,
// and through many small supernodes the library's solve also pays a call
// into the BLAS for each; these plain loops over the entries alone take
// less than half its time, which counts where passes solve with an earlier
// factor.
struct CompactFactor {
  std::vector<int32_t> perm, start, row;
  std::vector<double> value, work;
  // Where each entry kept lies among the supernodes' values, and how many
  // values they hold, kept where the entries are every column's whole
  // structure (none of it zero by cancellation): a later factor of the
  // same analysis has its non-zeros nowhere else, so it is taken by one
  // gather.
  std::vector<uint32_t> from;
  size_t stored = 0;
  bool taken = false;

  void clear() { taken = false; }
  bool empty() const { return !taken; }

  // False (and empty) when the factor is not supernodal LL' or memory fails.
  bool take(const cholmod_factor& L) {
    clear();
    if (!L.is_super || !L.is_ll) return false;
    const double* x = static_cast<const double*>(L.x);
    if (!from.empty() && stored == L.xsize) {
      gather(x);
      return taken = true;
    }
    from.clear();
    // Places past 32 bits are not kept: such a factor is taken entry by
    // entry each time.
    const bool index = L.xsize <= UINT32_MAX;
    const size_t n = L.n;
    const int* super = static_cast<const int*>(L.super);
    const int* pi = static_cast<const int*>(L.pi);
    const int* px = static_cast<const int*>(L.px);
    const int* rows = static_cast<const int*>(L.s);
    // Each column k1 + j of each supernode: `entry` for each of its
    // entries, the diagonal (entry j of the supernode's nrows) first, then
    // those below it that are not zero; `done` after the column.
    auto each_entry = [&](auto&& entry, auto&& done) {
      for (size_t sn = 0; sn < L.nsuper; ++sn) {
        const int k1 = super[sn], nrows = pi[sn + 1] - pi[sn];
        const int* ri = rows + pi[sn];
        for (int j = 0; j < super[sn + 1] - k1; ++j) {
          const int64_t c = px[sn] + static_cast<int64_t>(j) * nrows;
          entry(ri[j], c + j);
          for (int i = j + 1; i < nrows; ++i)
            if (x[c + i] != 0) entry(ri[i], c + i);
          done(k1 + j);
        }
      }
    };
    try {
      // Room for the columns' structures, which hold every entry kept.
      const int* counts = static_cast<const int*>(L.ColCount);
      size_t count = 0;
      if (counts)
        for (size_t j = 0; j < n; ++j) count += static_cast<size_t>(counts[j]);
      else
        each_entry([&](int, int64_t) { ++count; }, [](int) {});
      row.clear();
      value.clear();
      from.clear();
      row.reserve(count);
      value.reserve(count);
      from.reserve(count);
      start.resize(n + 1);
      start[0] = 0;
      each_entry(
          [&](int r, int64_t at) {
            row.push_back(r);
            value.push_back(x[at]);
            if (index) from.push_back(static_cast<uint32_t>(at));
          },
          [&](int col) { start[static_cast<size_t>(col) + 1] = static_cast<int32_t>(row.size()); });
      work.assign(n, 0.0);
      perm.assign(static_cast<const int*>(L.Perm), static_cast<const int*>(L.Perm) + n);
      stored = L.xsize;
      // Padding between a supernode's columns is exactly zero in every
      // factor, while an entry of a column's structure is zero only by
      // cancellation; the structure's counts come from the analysis.
      bool exact = counts != nullptr;
      for (size_t j = 0; j < n && exact; ++j) exact = start[j + 1] - start[j] == counts[j];
      if (!exact) from.clear();
    } catch (const std::bad_alloc&) {
      from.clear();
      return false;
    }
    return taken = true;
  }

  // The kept entries gathered from a factor of the same analysis.
  void gather(const double* x) {
    for (size_t p = 0; p < from.size(); ++p) value[p] = x[from[p]];
  }

  // b := A^-1 b for the factorised A = P' L L' P.
  void solve(double* b) {
    const size_t n = perm.size();
    double* y = work.data();
    for (size_t i = 0; i < n; ++i) y[i] = b[perm[i]];
    for (size_t j = 0; j < n; ++j) {
      const size_t e = static_cast<size_t>(start[j + 1]);
      const double yj = y[j] / value[static_cast<size_t>(start[j])];
      y[j] = yj;
      for (size_t p = static_cast<size_t>(start[j]) + 1; p < e; ++p) y[row[p]] -= value[p] * yj;
    }
    // Each column's sum in four parts, so that its terms do not wait on
    // one another.
    for (size_t j = n; j-- > 0;) {
      const size_t e = static_cast<size_t>(start[j + 1]);
      size_t p = static_cast<size_t>(start[j]) + 1;
      double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (; p + 4 <= e; p += 4) {
        s0 += value[p] * y[row[p]];
        s1 += value[p + 1] * y[row[p + 1]];
        s2 += value[p + 2] * y[row[p + 2]];
        s3 += value[p + 3] * y[row[p + 3]];
      }
      for (; p < e; ++p) s0 += value[p] * y[row[p]];
      y[j] = (y[j] - ((s0 + s1) + (s2 + s3))) / value[static_cast<size_t>(start[j])];
    }
    for (size_t i = 0; i < n; ++i) b[perm[i]] = y[i];
  }
};

// Networks of this many unknowns are ordered by nested dissection down to
// parts of kNestedLeaf, see SparseSystem::analyse.
constexpr int32_t kNestedOnly = 30000;
constexpr size_t kNestedLeaf = 30000;

}  // namespace

struct SparseSystem::Factors {
  cholmod_common common;
  bool started = false;
  cholmod_factor* cholesky = nullptr;
  void* symbolic = nullptr;
  void* numeric = nullptr;
  double control[UMFPACK_CONTROL];
  double info[UMFPACK_INFO];
  double flops = 0;       // of one Cholesky factorisation, from the analysis
  CompactFactor compact;  // of a large factor

  Factors() {
    started = cholmod_start(&common) != 0;
    common.print = 0;  // failures are reported by status, not printed
    common.error_handler = nullptr;
    if (started) {
      // Coarser supernodes than the library's, for all but large networks
      // (see analyse): a supernode's parallel region costs a barrier where
      // several threads run it, and small networks are factorised with these
      // as they always were.
      common.nrelax[0] = 16;
      common.nrelax[1] = 48;
      common.nrelax[2] = 128;
      common.zrelax[0] = 0.9;
      common.zrelax[1] = 0.2;
      common.zrelax[2] = 0.1;
      // Minimum degree and nested dissection, the one with the lighter
      // factor kept: on a street grid nested dissection fills markedly less,
      // on a tree minimum degree is as good and quicker to find. The one
      // analysis serves every pass of the solve.
      const auto amd = common.method[1], metis = common.method[2];
      if (amd.ordering == CHOLMOD_AMD && metis.ordering == CHOLMOD_METIS) {
        common.nmethods = 2;
        common.method[0] = amd;
        common.method[1] = metis;
      }
    }
    umfpack_di_defaults(control);
    control[UMFPACK_PRL] = 0;
  }
  ~Factors() {
    if (cholesky) cholmod_free_factor(&cholesky, &common);
    if (numeric) umfpack_di_free_numeric(&numeric);
    if (symbolic) umfpack_di_free_symbolic(&symbolic);
    if (started) cholmod_finish(&common);
  }
};

SparseSystem::~SparseSystem() { delete factors_; }

std::unique_ptr<SparseSystem> SparseSystem::build(const State& s) {
  try {
    std::unique_ptr<SparseSystem> m(new SparseSystem());
    const int32_t n = std::max(s.unknown_count, 0);
    m->n_ = n;
    // Column c holds the rows of c itself and of its linked unknowns.
    m->col_start_.assign(static_cast<size_t>(n) + 1, 0);
    std::vector<int32_t> rows;
    rows.reserve(kSlots + 1);
    for (int32_t c = 1; c <= n; ++c) {
      const int32_t node = s.column_node[static_cast<size_t>(c)];
      rows.assign(1, c - 1);
      for (int i = 0; i < s.node_link_count[static_cast<size_t>(node)]; ++i) {
        const int32_t e = s.node_column[static_cast<size_t>(s.node_neighbours[static_cast<size_t>(node)][i])];
        if (e != 0 && e != c) rows.push_back(e - 1);
      }
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      m->row_index_.insert(m->row_index_.end(), rows.begin(), rows.end());
      m->col_start_[static_cast<size_t>(c)] = static_cast<int32_t>(m->row_index_.size());
    }
    m->values_.assign(m->row_index_.size(), 0.0);
    m->diag_pos_.assign(static_cast<size_t>(n) + 1, 0);
    m->slot_pos_.assign((static_cast<size_t>(n) + 1) * kSlots, -1);
    m->slot_pos_t_.assign((static_cast<size_t>(n) + 1) * kSlots, -1);
    for (int32_t k = 1; k <= n; ++k) {
      m->diag_pos_[static_cast<size_t>(k)] = m->position(k, k);
      const int32_t node = s.column_node[static_cast<size_t>(k)];
      for (int i = 0; i < s.node_link_count[static_cast<size_t>(node)]; ++i) {
        const int32_t e = s.node_column[static_cast<size_t>(s.node_neighbours[static_cast<size_t>(node)][i])];
        // A link back to its own node adds nothing off the diagonal.
        if (e == 0 || e == k) continue;
        // Row k's entries are held in column k, where they lie together: a
        // pass writes them one row after another, while the columns of a
        // row's neighbours lie far apart. The values are then the
        // transposed matrix's, which is the matrix itself where it is
        // symmetric; the LU takes them back, see solve().
        m->slot_pos_[static_cast<size_t>(k) * kSlots + static_cast<size_t>(i)] = m->position(e, k);
        m->slot_pos_t_[static_cast<size_t>(k) * kSlots + static_cast<size_t>(i)] = m->position(k, e);
      }
    }
    m->dropped_.assign(static_cast<size_t>(n) + 1, 0);
    m->scratch_.assign(m->values_.size(), 0.0);
    m->solution_.assign(static_cast<size_t>(n), 0.0);
    m->factors_ = new Factors();
    if (!m->factors_->started) return nullptr;
    return m;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int64_t SparseSystem::position(int32_t row, int32_t col) const {
  const auto b = row_index_.begin() + col_start_[static_cast<size_t>(col) - 1];
  const auto e = row_index_.begin() + col_start_[static_cast<size_t>(col)];
  const auto it = std::lower_bound(b, e, row - 1);
  return (it != e && *it == row - 1) ? it - row_index_.begin() : -1;
}

void SparseSystem::clear() { std::fill(values_.begin(), values_.end(), 0.0); }

void SparseSystem::row_into(const State& s, int32_t k, double* work, int32_t first) const {
  work[k - first] = values_[static_cast<size_t>(diag_pos_[static_cast<size_t>(k)])];
  const int32_t node = s.column_node[static_cast<size_t>(k)];
  for (int i = 0; i < s.node_link_count[static_cast<size_t>(node)]; ++i) {
    const int64_t p = slot_pos_[static_cast<size_t>(k) * kSlots + static_cast<size_t>(i)];
    if (p < 0) continue;
    const int32_t col = s.node_column[static_cast<size_t>(s.node_neighbours[static_cast<size_t>(node)][i])];
    work[col - first] = values_[static_cast<size_t>(p)];  // parallel links share the entry
  }
}

namespace {

// The matrix held in compressed columns, its upper triangle, as the
// Cholesky factorisation takes it.
cholmod_sparse upper_view(int32_t n, std::vector<int32_t>& col_start, std::vector<int32_t>& row_index,
                          std::vector<double>& values) {
  cholmod_sparse a{};
  a.nrow = a.ncol = static_cast<size_t>(n);
  a.nzmax = values.size();
  a.p = col_start.data();
  a.i = row_index.data();
  a.x = values.data();
  a.stype = 1;
  a.itype = CHOLMOD_INT;
  a.xtype = CHOLMOD_REAL;
  a.dtype = CHOLMOD_DOUBLE;
  a.sorted = 1;
  a.packed = 1;
  return a;
}

}  // namespace

double SparseSystem::analyse(State& s) {
  Factors& f = *factors_;
  if (f.cholesky) return f.flops;
  if (n_ == 0) return 0;
  // The analysis reads the pattern only, which every pass shares.
  cholmod_sparse a = upper_view(n_, col_start_, row_index_, scratch_);
  const auto t0 = std::chrono::steady_clock::now();
  // A large network takes nested dissection alone, its parts below
  // kNestedLeaf unknowns ordered by constrained minimum degree: the
  // dissection's top separators are what keep a street grid's factor light,
  // while cutting it down to the last small parts costs most of the
  // ordering's time (on a grid of 100,000 nodes 0.2 s where a full
  // dissection beside a minimum-degree ordering took 0.55 s, for some 15 %
  // more flops), and minimum degree on the parts is as good wherever the
  // network is a tree.
  if (n_ >= kNestedOnly && f.common.nmethods == 2) {
    f.common.nmethods = 1;
    f.common.method[0] = f.common.method[1];
    f.common.method[0].ordering = CHOLMOD_NESDIS;
    f.common.method[0].nd_small = kNestedLeaf;
    // Its supernodes as the library makes them: with the one-thread
    // regions called directly (omp_regions.cpp) a supernode costs little
    // more than its work, and the coarser ones' zeros, two in three of
    // their entries here, cost a tenth of each factorisation.
    f.common.nrelax[0] = 4;
    f.common.nrelax[1] = 16;
    f.common.nrelax[2] = 48;
    f.common.zrelax[0] = 0.8;
    f.common.zrelax[1] = 0.1;
    f.common.zrelax[2] = 0.05;
  }
  f.cholesky = cholmod_analyze(&a, &f.common);
  s.analyse_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!f.cholesky) return -1;
  f.flops = f.common.fl;
  s.factor_flops = f.common.fl;
  s.factor_nonzeros = f.common.lnz;
  s.factor_ordering = f.cholesky->ordering;
  return f.flops;
}

SparseSystem::Result SparseSystem::solve(State& s) {
  const auto started = std::chrono::steady_clock::now();
  struct Clock {
    double& total;
    std::chrono::steady_clock::time_point t0;
    ~Clock() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }
  } clock{s.factor_seconds, started};
  reused = false;
  if (n_ == 0) return Result::Solved;
  const bool may_reuse = reuse_factor && factor_kept_;
  factor_kept_ = false;
  if (refuse_factorisation) return Result::Failed;
  // Symmetric while every linked pair carries the same slope both ways.
  bool symmetric = true;
  for (size_t q = kSlots; q < slot_pos_.size() && symmetric; ++q) {
    const int64_t p = slot_pos_[q];
    if (p < 0) continue;
    const double a = values_[static_cast<size_t>(p)], b = values_[static_cast<size_t>(slot_pos_t_[q])];
    symmetric = std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
  }
  if (!symmetric) ++s.lu_passes;
  // The factorised matrix: the Cholesky factor's is the negated one. Rows
  // whose diagonal is not clearly negative are left out with their columns
  // and get a unit diagonal and a zero right-hand side.
  const double sign = symmetric ? -1.0 : 1.0;
  for (int32_t k = 1; k <= n_; ++k) {
    const double d = values_[static_cast<size_t>(diag_pos_[static_cast<size_t>(k)])];
    const bool drop = d > -1e-9;
    dropped_[static_cast<size_t>(k)] = drop ? 1 : 0;
    solution_[static_cast<size_t>(k) - 1] = drop ? 0.0 : sign * s.rhs[static_cast<size_t>(k)];
  }
  Factors& f = *factors_;
  reused = symmetric && may_reuse && dropped_ == factor_dropped_;
  // The matrix to factorise, unless an earlier factor serves.
  if (!reused) {
    if (symmetric) {
      for (size_t p = 0; p < values_.size(); ++p) scratch_[p] = sign * values_[p];
    } else {
      // The LU takes the matrix as assembled: each entry from its
      // transposed place.
      if (transposed_.empty()) {
        try {
          transposed_.resize(values_.size());
        } catch (const std::bad_alloc&) {
          return Result::NoMemory;
        }
        for (int32_t c = 0; c < n_; ++c)
          for (int32_t p = col_start_[static_cast<size_t>(c)]; p < col_start_[static_cast<size_t>(c) + 1];
               ++p)
            transposed_[static_cast<size_t>(p)] = position(c + 1, row_index_[static_cast<size_t>(p)] + 1);
      }
      for (size_t p = 0; p < values_.size(); ++p)
        scratch_[p] = sign * values_[static_cast<size_t>(transposed_[p])];
    }
    for (int32_t k = 1; k <= n_; ++k) {
      if (!dropped_[static_cast<size_t>(k)]) continue;
      scratch_[static_cast<size_t>(diag_pos_[static_cast<size_t>(k)])] = -sign;
      for (size_t i = 0; i < kSlots; ++i) {
        const size_t q = static_cast<size_t>(k) * kSlots + i;
        if (slot_pos_[q] < 0) continue;
        scratch_[static_cast<size_t>(slot_pos_[q])] = 0;
        scratch_[static_cast<size_t>(slot_pos_t_[q])] = 0;
      }
    }
  }
  if (symmetric) {
    cholmod_sparse a = upper_view(n_, col_start_, row_index_, scratch_);
    if (!f.cholesky && analyse(s) < 0) return Result::Failed;
    if (!reused) {
      share_threads(f.flops);
      if (!cholmod_factorize(&a, f.cholesky, &f.common) || f.common.status != CHOLMOD_OK ||
          f.cholesky->minor < static_cast<size_t>(n_))
        return Result::Failed;
      factor_dropped_ = dropped_;
      f.compact.clear();
      if (f.flops >= kLargeFactorFlops) f.compact.take(*f.cholesky);
    }
    if (!f.compact.empty()) {
      f.compact.solve(solution_.data());
      factor_kept_ = true;
      for (int32_t k = 1; k <= n_; ++k) s.rhs[static_cast<size_t>(k)] = solution_[static_cast<size_t>(k) - 1];
    } else {
      cholmod_dense b{};
      b.nrow = b.d = static_cast<size_t>(n_);
      b.ncol = 1;
      b.nzmax = static_cast<size_t>(n_);
      b.x = solution_.data();
      b.xtype = CHOLMOD_REAL;
      b.dtype = CHOLMOD_DOUBLE;
      cholmod_dense* x = cholmod_solve(CHOLMOD_A, f.cholesky, &b, &f.common);
      if (!x) return Result::Failed;
      factor_kept_ = true;
      const double* xv = static_cast<const double*>(x->x);
      for (int32_t k = 1; k <= n_; ++k) s.rhs[static_cast<size_t>(k)] = xv[k - 1];
      cholmod_free_dense(&x, &f.common);
    }
  } else {
    share_threads(kThreadedFlops);  // the LU's flops are not known beforehand
    if (!f.symbolic && umfpack_di_symbolic(n_, n_, col_start_.data(), row_index_.data(), scratch_.data(),
                                           &f.symbolic, f.control, f.info) != UMFPACK_OK)
      return Result::Failed;
    if (f.numeric) umfpack_di_free_numeric(&f.numeric);
    if (umfpack_di_numeric(col_start_.data(), row_index_.data(), scratch_.data(), f.symbolic, &f.numeric,
                           f.control, f.info) != UMFPACK_OK)
      return Result::Failed;
    std::vector<double>& x = scratch_for_lu_;
    x.assign(static_cast<size_t>(n_), 0.0);
    if (umfpack_di_solve(UMFPACK_A, col_start_.data(), row_index_.data(), scratch_.data(), x.data(),
                         solution_.data(), f.numeric, f.control, f.info) != UMFPACK_OK)
      return Result::Failed;
    for (int32_t k = 1; k <= n_; ++k) s.rhs[static_cast<size_t>(k)] = x[static_cast<size_t>(k) - 1];
  }
  for (int32_t k = 1; k <= n_; ++k)
    if (dropped_[static_cast<size_t>(k)]) s.rhs[static_cast<size_t>(k)] = 0;
  return Result::Solved;
}

namespace {

// An envelope elimination of a pass costs more than assembling the sparse
// matrix and factorising it once it takes this many multiply-adds, and as
// many a row on average: a long tree with loops keeps a narrow envelope
// (some 75 a row) that stays the faster however many nodes it has, while a
// meshed street grid passes 1,000 a row at about 2,000 nodes and its
// envelope then grows as the square of its side. Measured on street grids
// and trees.
constexpr double kSparseCost = 5e6;
constexpr double kSparseCostPerRow = 1000;

}  // namespace

bool allocate_envelope(State& s) {
  try {
    const size_t unknowns = static_cast<size_t>(std::max(s.unknown_count, 0));
    s.work_row.assign(static_cast<size_t>(s.max_band_width) + 1, 0.0);
    s.upper_offset.assign(unknowns + 2, 0);
    int64_t total = 0;
    for (size_t k = 1; k <= unknowns; ++k) {
      s.upper_offset[k] = total;
      total += static_cast<int64_t>(s.row_last[k]) - static_cast<int64_t>(k) + 2;
    }
    s.upper_offset[unknowns + 1] = total;
    s.upper.assign(static_cast<size_t>(total), 0.0);
    s.envelope_doubles = static_cast<double>(total);
    return true;
  } catch (...) {
    release(s.work_row);
    release(s.upper_offset);
    release(s.upper);
    return false;
  }
}

bool choose_solve_path(State& s) {
  s.sparse.reset();
  release(s.sparse_assembled);
  s.sparse_passes = s.fallback_passes = s.lu_passes = s.reused_factor_passes = 0;
  s.linear_start = 0;
  s.assemble_seconds = s.factor_seconds = 0;
  s.analyse_seconds = s.factor_nonzeros = s.factor_flops = 0;
  s.factor_ordering = 0;
  s.envelope_doubles = 0;
  // Each row is eliminated against the rows before it in its envelope, each
  // as long as the rest of the envelope: about (k - first) (last - k) a row.
  double cost = 0;
  for (int32_t k = 1; k <= s.unknown_count; ++k)
    cost += static_cast<double>(k - s.row_first[k] + 1) * static_cast<double>(s.row_last[k] - k + 1);
  s.envelope_cost = cost;
  const int32_t mode = s.solve_path_mode;
  const bool costly = cost > kSparseCost && cost > kSparseCostPerRow * s.unknown_count;
  const bool sparse = mode == 2 || mode == 3 || (mode == 0 && costly);
  if (sparse && s.unknown_count > 0) {
    s.sparse = SparseSystem::build(s);
    if (s.sparse) {
      try {
        s.sparse_assembled.assign(static_cast<size_t>(s.unknown_count) + 1, 0);
        s.sparse->refuse_factorisation = mode == 3;
        s.solve_path = 2;
        return true;
      } catch (...) {
        s.sparse.reset();
      }
    }
  }
  // A sparse system that cannot be had leaves the envelope.
  s.solve_path = 1;
  return allocate_envelope(s);
}

}  // namespace nv::solver
