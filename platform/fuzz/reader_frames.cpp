// The program's side of a reader session under a small limit: a fake child
// says the input, and what it said is decoded as the readers decode it (the
// first byte's low bits pick a database table, a sheet, a workbook's sheets
// or a database's table names), and a table that came whole is written as
// dBASE and read again.
//
// The first byte's next bits pick how the input crosses: as it is, frames
// and all (0); or expanded, a stretch of it said again many times (the
// next two bytes the count, the two after them where the stretch starts
// and ends), so a few bytes of input stand for a long answer of many
// records, sent by the child in frames as the readers' children send them
// (1), or handed to the decoder in this process as one chunk (2).
//
// Besides the sanitizers, this process's own heap is the oracle: where the
// allocator lets every allocation be counted, the most held while a read
// runs must stay within the read's limit and a margin, or the target
// aborts.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/table.h"
#include "platform/fuzz/fuzz_input.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_FUZZ_HEAP_HOOKS 1
#endif
#endif
#if !defined(NV_FUZZ_HEAP_HOOKS) && defined(__SANITIZE_ADDRESS__)
#define NV_FUZZ_HEAP_HOOKS 1
#endif
#ifdef NV_FUZZ_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

using namespace nv::dbtable;

namespace {

constexpr std::size_t kHeldMb = 4;                     // the read's limit
constexpr std::size_t kMargin = std::size_t(4) << 20;  // what a read holds beside what it counts

#ifdef NV_FUZZ_HEAP_HOOKS
// Every allocation and release of this process counted as it happens.
std::atomic<std::size_t> g_live{0}, g_peak{0};
void on_malloc(const volatile void*, std::size_t n) {
  const std::size_t now = g_live.fetch_add(n) + n;
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
void on_free(const volatile void* p) {
  const std::size_t n = __sanitizer_get_allocated_size(const_cast<const void*>(p));
  g_live.fetch_sub(std::min(n, g_live.load()));
}
#endif

// The most this process holds from now on, beside what it holds now.
struct HeapWatch {
#ifdef NV_FUZZ_HEAP_HOOKS
  std::size_t base = g_live.load();
  HeapWatch() { g_peak.store(base); }
  void check() const {
    const std::size_t most = (kHeldMb << 20) + kMargin;
    if (g_peak.load() > base + most) std::abort();  // a read held past its limit
  }
#else
  void check() const {}
#endif
};

// The input's bytes, with one stretch said again `times` times.
std::string expanded(std::string_view in, std::size_t times, std::size_t from, std::size_t to) {
  from = std::min(from, in.size());
  to = std::clamp(to, from, in.size());
  std::string out(in.substr(0, from));
  const std::string_view stretch = in.substr(from, to - from);
  if (!stretch.empty()) {
    // No more than 64 MiB, however the count reads.
    times = std::min(times, (std::size_t(64) << 20) / stretch.size());
    out.reserve(in.size() + times * stretch.size());
    for (std::size_t i = 0; i < times; ++i) out.append(stretch);
  }
  out.append(in.substr(to));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ReaderLimits& limits = reader_limits();
  limits.seconds = 5;
  limits.held_mb = kHeldMb;  // small, so an answer past it is cheap to make
#ifdef NV_FUZZ_HEAP_HOOKS
  __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 4;
  const int how = (data[0] >> 2) % 4;
  std::string_view said(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string long_answer;
  if (how == 1 || how == 2) {
    if (said.size() < 4) return 0;
    const auto b = [&](std::size_t i) { return std::size_t(uint8_t(said[i])); };
    const std::size_t times = (b(0) | b(1) << 8) * 16;
    const std::string_view rest = said.substr(4);
    long_answer = expanded(rest, times, b(2), b(2) + b(3));
    said = long_answer;
  }
  TableDecoder table;
  SheetDecoder sheet;
  ByteSink bytes;
  ChunkSink& sink = kind == 0   ? static_cast<ChunkSink&>(table)
                    : kind == 1 ? static_cast<ChunkSink&>(sheet)
                                : bytes;
  const std::size_t most = reader_limits().held_mb << 20;
  Table t;
  bool whole = false;
  {
    const HeapWatch heap;
    Isolated end = Isolated::failed;
    if (how == 2) {
      sink.hold_at_most(most);
      if (sink.feed(said) && sink.end()) end = Isolated::done;
    } else {
      std::string why;
      end = run_isolated(
          [said, how](std::string_view, Answer& a) -> bool {
            if (how == 1) {
              a.pack().bytes(said);
              a.finish();
            } else {
              a.raw(said);
            }
            _exit(0);
          },
          sink, why);
    }
    // Nothing the read holds past its limit, whichever way it ended.
    if (sink.held() > most && end == Isolated::done && how != 2) std::abort();
    if (end == Isolated::done && kind == 2) {
      std::vector<XlsSheetValues> sheets;
      unpack_sheets(bytes.bytes, sheets, most - std::min(most, bytes.held()));
    } else if (end == Isolated::done && kind == 3) {
      std::vector<std::string> names;
      unpack_names(bytes.bytes, names, most - std::min(most, bytes.held()));
    }
    // The table made from what was decoded, within the limit too.
    if (end == Isolated::done && kind < 2) whole = kind == 0 ? table.finish(t) : sheet.finish(t);
    heap.check();
  }
  if (whole) {
    const std::string path = nv::fuzz::scratch_path("frames.dbf");
    write_dbf(path, t);
    Table back;
    read_dbf(path, back);
  }
  return 0;
}
