#include "platform/dbtable/isolated_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define NV_READER_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_READER_UNDER_ASAN 1
#endif
#endif

namespace nv::dbtable {

namespace {

// The child's first byte says how its work ended.
constexpr char kDone = 'D', kRefused = 'R';

bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= std::size_t(w);
  }
  return true;
}

// The address space this process holds now, in bytes.
std::size_t address_space() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void child(const std::function<bool(std::string&)>& work, int fd, const ReaderLimits& limits) {
#ifndef NV_READER_UNDER_ASAN
  // A crash ends the child, never a handler of the program's. (The
  // sanitizers keep theirs: they report and end it too. Their shadow
  // memory is most of the address space, so no memory limit under them.)
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(s, SIG_DFL);
  const rlim_t as = rlim_t(address_space() + limits.memory_mb * 1024 * 1024);
  const rlimit memory{as, as};
  setrlimit(RLIMIT_AS, &memory);
#endif
  const rlimit cpu{rlim_t(limits.seconds + 1), rlim_t(limits.seconds + 1)};
  setrlimit(RLIMIT_CPU, &cpu);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string out;
  char end = kRefused;
  try {
    end = work(out) ? kDone : kRefused;
  } catch (...) {
    out = "the reader ran out of memory";
  }
  if (!write_all(fd, &end, 1) || !write_all(fd, out.data(), out.size())) _exit(3);
  ::close(fd);
  _exit(0);
}

}  // namespace

ReaderLimits& reader_limits() {
  static ReaderLimits limits;
  return limits;
}

Isolated run_isolated(const std::function<bool(std::string& out)>& work, std::string& out, std::string& why) {
  out.clear();
  why.clear();
  const ReaderLimits limits = reader_limits();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    why = "the reader could not be started";
    return Isolated::failed;
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    why = "the reader could not be started";
    return Isolated::failed;
  }
  if (pid == 0) {
    ::close(fds[0]);
    child(work, fds[1], limits);
  }
  ::close(fds[1]);
  // What the child says is read as it comes, so a large table never
  // blocks it on a full pipe; it is ended at the time limit, or when it
  // says more than its memory could hold.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  const std::size_t most = limits.memory_mb * 2 * 1024 * 1024 + 1;
  std::string said;
  bool ended = false, timed_out = false, too_much = false;
  char buf[1 << 16];
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int r = poll(&p, 1, int(std::min<long long>(left.count(), 1000)));
    if (r < 0 && errno != EINTR) break;
    if (r <= 0) continue;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
    } else {
      said.append(buf, std::size_t(n));
      if (said.size() > most) {
        too_much = true;
        break;
      }
    }
  }
  if (!ended) kill(pid, SIGKILL);
  ::close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timed_out) {
    why = "the reader did not answer in " + std::to_string(limits.seconds) + " s";
    return Isolated::failed;
  }
  if (too_much) {
    why = "the reader said more than it could hold";
    return Isolated::failed;
  }
  if (WIFSIGNALED(status)) {
    why = "the reader ended with signal " + std::to_string(WTERMSIG(status));
    return Isolated::failed;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty() || (said[0] != kDone && said[0] != kRefused)) {
    why = "the reader ended without an answer";
    return Isolated::failed;
  }
  out = said.substr(1);
  if (said[0] == kRefused) {
    why = out;
    return Isolated::refused;
  }
  return Isolated::done;
}

void Packer::u32(uint32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  bytes_.append(b, 4);
}

void Packer::f64(double v) {
  char b[8];
  std::memcpy(b, &v, 8);
  bytes_.append(b, 8);
}

void Packer::text(std::string_view s) {
  u32(uint32_t(s.size()));
  bytes_.append(s);
}

bool Unpacker::u32(uint32_t& v) {
  if (rest_.size() < 4) return false;
  std::memcpy(&v, rest_.data(), 4);
  rest_.remove_prefix(4);
  return true;
}

bool Unpacker::f64(double& v) {
  if (rest_.size() < 8) return false;
  std::memcpy(&v, rest_.data(), 8);
  rest_.remove_prefix(8);
  return true;
}

bool Unpacker::text(std::string& s) {
  uint32_t n = 0;
  if (!u32(n) || n > rest_.size()) return false;
  s.assign(rest_.data(), n);
  rest_.remove_prefix(n);
  return true;
}

bool Unpacker::count(uint32_t& n, std::size_t least_each) {
  return u32(n) && std::size_t(n) <= rest_.size() / least_each;
}

std::string pack_table(const Table& t) {
  Packer p;
  p.text(t.name);
  p.u32(uint32_t(t.fields().size()));
  for (const Field& f : t.fields()) {
    p.text(f.name);
    p.u32(uint32_t(uint16_t(f.type)));
    p.u32(uint32_t(uint16_t(f.size)));
  }
  p.u32(uint32_t(t.row_count()));
  for (int32_t i = 0; i < t.row_count(); ++i) {
    const Row& r = t.row(i);
    p.u32(r.deleted ? 1 : 0);
    p.u32(uint32_t(r.values.size()));
    for (const std::string& v : r.values) p.text(v);
  }
  return p.take();
}

bool unpack_table(std::string_view bytes, Table& t) {
  Unpacker u(bytes);
  Table read;
  uint32_t nfields = 0, nrows = 0;
  if (!u.text(read.name) || !u.count(nfields, 12)) return false;
  std::vector<Field> fields(nfields);
  for (Field& f : fields) {
    uint32_t type = 0, size = 0;
    if (!u.text(f.name) || !u.u32(type) || !u.u32(size)) return false;
    f.type = int16_t(uint16_t(type));
    f.size = int16_t(uint16_t(size));
  }
  read.set_fields(std::move(fields));
  if (!u.count(nrows, 8)) return false;
  for (uint32_t i = 0; i < nrows; ++i) {
    uint32_t deleted = 0, nvalues = 0;
    if (!u.u32(deleted) || !u.count(nvalues, 4) || nvalues != nfields) return false;
    std::vector<std::string> values(nvalues);
    for (std::string& v : values)
      if (!u.text(v)) return false;
    const int32_t at = read.add_row(std::move(values));
    if (deleted) read.delete_row(at);
  }
  if (!u.at_end()) return false;
  t = std::move(read);
  return true;
}

std::string pack_sheets(const std::vector<XlsSheetValues>& sheets) {
  Packer p;
  p.u32(uint32_t(sheets.size()));
  for (const XlsSheetValues& s : sheets) {
    p.text(s.name);
    p.u32(uint32_t(s.rows.size()));
    for (const auto& row : s.rows) {
      p.u32(uint32_t(row.size()));
      for (const XlsCell& c : row) {
        p.u32(c.kind);
        if (c.kind == XlsCell::Number) p.f64(c.number);
        if (c.kind == XlsCell::Text) p.text(c.text);
      }
    }
  }
  return p.take();
}

bool unpack_sheets(std::string_view bytes, std::vector<XlsSheetValues>& sheets) {
  Unpacker u(bytes);
  uint32_t nsheets = 0;
  if (!u.count(nsheets, 8)) return false;
  std::vector<XlsSheetValues> read(nsheets);
  for (XlsSheetValues& s : read) {
    uint32_t nrows = 0;
    if (!u.text(s.name) || !u.count(nrows, 4)) return false;
    s.rows.resize(nrows);
    for (auto& row : s.rows) {
      uint32_t ncells = 0;
      if (!u.count(ncells, 4)) return false;
      row.resize(ncells);
      for (XlsCell& c : row) {
        uint32_t kind = 0;
        if (!u.u32(kind)) return false;
        if (kind == XlsCell::Number) {
          if (!u.f64(c.number)) return false;
        } else if (kind == XlsCell::Text) {
          if (!u.text(c.text)) return false;
        } else if (kind != XlsCell::Empty) {
          return false;
        }
        c.kind = XlsCell::Kind(kind);
      }
    }
  }
  if (!u.at_end()) return false;
  sheets = std::move(read);
  return true;
}

std::string pack_names(const std::vector<std::string>& names) {
  Packer p;
  p.u32(uint32_t(names.size()));
  for (const std::string& n : names) p.text(n);
  return p.take();
}

bool unpack_names(std::string_view bytes, std::vector<std::string>& names) {
  Unpacker u(bytes);
  uint32_t n = 0;
  if (!u.count(n, 4)) return false;
  std::vector<std::string> read(n);
  for (std::string& s : read)
    if (!u.text(s)) return false;
  if (!u.at_end()) return false;
  names = std::move(read);
  return true;
}

}  // namespace nv::dbtable
