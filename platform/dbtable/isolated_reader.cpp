#include "platform/dbtable/isolated_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#define NV_READER_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_READER_UNDER_ASAN 1
#endif
#endif

namespace nv::dbtable {

namespace {

// What crosses from the child, frame by frame: a kind, a length, bytes. A
// chunk of records (a long one as parts, then its last bytes as the chunk),
// then done or refused (its reason the bytes). No frame is longer than
// Answer::kFrameMost.
constexpr char kFrameChunk = 'C', kFramePart = 'P', kFrameDone = 'D', kFrameRefused = 'R';
constexpr std::size_t kFrameHead = 5;
constexpr std::size_t kFrameMost = Answer::kFrameMost;
// What one receive may add to the parent's buffer.
constexpr std::size_t kReceive = std::size_t(1) << 16;

// The parts in as few sends as the socket takes: on one processor each
// send can wake the other side, so a frame's head and bytes, or a last
// chunk and its end, go together.
bool send_all(int fd, std::initializer_list<std::string_view> parts) {
  iovec iov[4];
  std::size_t n = 0;
  for (const std::string_view part : parts)
    if (!part.empty() && n < std::size(iov)) iov[n++] = {const_cast<char*>(part.data()), part.size()};
  iovec* at = iov;
  while (n > 0) {
    msghdr m{};
    m.msg_iov = at;
    m.msg_iovlen = n;
    // MSG_NOSIGNAL: a peer gone is an error here, never a signal.
    ssize_t w = ::sendmsg(fd, &m, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    for (; n > 0 && std::size_t(w) >= at->iov_len; --n) w -= ssize_t((at++)->iov_len);
    if (n > 0) {
      at->iov_base = static_cast<char*>(at->iov_base) + w;
      at->iov_len -= std::size_t(w);
    }
  }
  return true;
}

struct FrameHead {
  char bytes[kFrameHead];
  FrameHead(char kind, std::size_t n) {
    bytes[0] = kind;
    const uint32_t len = uint32_t(n);
    std::memcpy(bytes + 1, &len, 4);
  }
  std::string_view view() const { return {bytes, kFrameHead}; }
};

bool send_frame(int fd, char kind, std::string_view bytes) {
  return send_all(fd, {FrameHead(kind, bytes.size()).view(), bytes});
}

// A chunk of whole records in frames no longer than kFrameMost: parts,
// then its last bytes as the chunk (with the answer's end when done). An
// empty chunk sends no frame.
bool send_chunk_frames(int fd, std::string_view bytes, bool done) {
  while (bytes.size() > kFrameMost) {
    if (!send_frame(fd, kFramePart, bytes.substr(0, kFrameMost))) return false;
    bytes.remove_prefix(kFrameMost);
  }
  const FrameHead chunk(kFrameChunk, bytes.size()), end(kFrameDone, 0);
  return send_all(
      fd, {bytes.empty() ? std::string_view() : chunk.view(), bytes, done ? end.view() : std::string_view()});
}

// Reads exactly n bytes in the child; false at the end of the stream.
bool recv_all(int fd, char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t r = ::recv(fd, p, n, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= std::size_t(r);
  }
  return true;
}

// Appends more to s, its growth charged as it is asked: a larger block is
// made only when it and the block it replaces, held together while the
// text is copied, fit within room; it grows to twice its size where that
// fits, else to what is needed. False, s untouched, when even that would
// not fit. (A string left to grow by itself doubles past any check.)
bool append_within(std::string& s, std::string_view more, std::size_t room) {
  const std::size_t need = s.size() + more.size();
  if (need > s.capacity()) {
    const std::size_t old = s.capacity();
    if (need > room || old > room - need) return false;
    std::string bigger;
    bigger.reserve(std::max(need, std::min(2 * old, room - old)));
    bigger.append(s);
    s.swap(bigger);
  }
  s.append(more);
  return true;
}

// The address space this process holds now, in bytes.
std::size_t address_space() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

[[noreturn]] void serve_requests(const IsolatedSession::Serve& serve, int fd, pid_t parent,
                                 const ReaderLimits& limits) {
  // Ended with this process, whatever it is doing then.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(4);
  // Only its own end of the socket: a child must not hold another
  // reader's open, or that reader's end would go unseen.
  if (fd > 3) close_range(3, unsigned(fd) - 1, 0);
  close_range(unsigned(fd) + 1, ~0U, 0);
#ifndef NV_READER_UNDER_ASAN
  // A crash ends the child, never a handler of the program's. (The
  // sanitizers keep theirs: they report and end it too. Their shadow
  // memory is most of the address space, so no memory limit under them.)
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(s, SIG_DFL);
  const rlim_t as = rlim_t(address_space() + limits.memory_mb * 1024 * 1024);
  const rlimit memory{as, as};
  setrlimit(RLIMIT_AS, &memory);
#endif
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string request;
  // One answer for every request: its buffer, once grown, is not made and
  // faulted in again for each.
  Answer answer(fd);
  for (;;) {
    uint32_t n = 0;
    if (!recv_all(fd, reinterpret_cast<char*>(&n), 4)) _exit(0);  // the session ended
    request.resize(n);
    if (!recv_all(fd, request.data(), n)) _exit(0);
    // The processor time of this request, beside the parent's clock.
    const rlim_t cpu = rlim_t(cpu_seconds()) + rlim_t(limits.seconds + 1);
    const rlimit cpu_limit{cpu, RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &cpu_limit);
    answer.reset();
    bool ok = false;
    try {
      ok = serve(request, answer);
    } catch (...) {
      answer.why = "the reader ran out of memory";
    }
    if (ok)
      answer.finish();
    else if (!send_frame(fd, kFrameRefused, std::string_view(answer.why).substr(0, kFrameMost)))
      _exit(3);
  }
}

}  // namespace

void Answer::send_chunk() {
  if (packer_.size() == 0) return;
  if (!send_chunk_frames(fd_, packer_.view(), false)) _exit(3);
  packer_.clear();
}

void Answer::finish() {
  if (finished_) return;
  if (!send_chunk_frames(fd_, packer_.view(), true)) _exit(3);
  packer_.clear();
  finished_ = true;
}

void Answer::raw(std::string_view bytes) {
  if (!send_all(fd_, {bytes})) _exit(3);
}

ReaderLimits& reader_limits() {
  static ReaderLimits limits;
  return limits;
}

// The reader program beside this one, or empty when there is none.
const std::string& reader_program() {
  static const std::string path = [] {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
    const std::string p = (self.parent_path() / "nv_table_reader").string();
    return access(p.c_str(), X_OK) == 0 ? p : std::string();
  }();
  return path;
}

std::unique_ptr<IsolatedSession> IsolatedSession::tables() {
  auto s = std::make_unique<IsolatedSession>(serve_table_request);
  s->program_ = true;
  return s;
}

bool IsolatedSession::spawn(const std::string& program) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
  const ReaderLimits limits = reader_limits();
  const std::string parent = std::to_string(getpid()), memory = std::to_string(limits.memory_mb),
                    seconds = std::to_string(limits.seconds);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()),
                  const_cast<char*>(memory.c_str()), const_cast<char*>(seconds.c_str()), nullptr};
  // The child's end becomes its descriptor 3, every other one closed.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (fds[1] == 3) {
    const int moved = fcntl(fds[1], F_DUPFD_CLOEXEC, 4);
    ::close(fds[1]);
    fds[1] = moved;
  }
  posix_spawn_file_actions_adddup2(&files, fds[1], 3);
  posix_spawn_file_actions_addclosefrom_np(&files, 4);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // The reader's heap in large pages where the system allows them, and
  // kept from request to request: a fresh process touches every page of a
  // workbook's cells, whose faults cost a fifth of its read with small
  // pages, and a heap given back after each request of a session is
  // faulted in, and its large pages cleared, again for the next.
  constexpr const char* kTunables =
      "glibc.malloc.hugetlb=1:glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=33554432";
  std::string tunables = std::string("GLIBC_TUNABLES=") + kTunables;
  std::vector<char*> env;
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) == 0)
      tunables = std::string(*e) + ":" + kTunables;
    else
      env.push_back(*e);
  }
  env.push_back(tunables.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  const int r = fds[1] < 0 ? -1 : posix_spawn(&pid, program.c_str(), &files, &attr, argv, env.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (fds[1] >= 0) ::close(fds[1]);
  if (r != 0) {
    ::close(fds[0]);
    return false;
  }
  pid_ = pid;
  fd_ = fds[0];
  return true;
}

bool IsolatedSession::start() {
  if (program_ && !reader_program().empty() && spawn(reader_program())) return true;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
  std::fflush(nullptr);  // nothing buffered is written twice
  const ReaderLimits limits = reader_limits();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    serve_requests(serve_, fds[1], parent, limits);
  }
  ::close(fds[1]);
  pid_ = pid;
  fd_ = fds[0];
  return true;
}

void IsolatedSession::stop(int& status) {
  status = 0;
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  ::close(fd_);
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = 0;
  fd_ = -1;
}

void IsolatedSession::end() {
  int status = 0;
  stop(status);
}

Isolated IsolatedSession::ask(std::string_view request, ChunkSink& take, std::string& why) {
  why.clear();
  // A child gone between requests (ended with the thread that started it)
  // is started anew.
  int gone = 0;
  if (pid_ > 0 && waitpid(pid_, &gone, WNOHANG) == pid_) {
    ::close(fd_);
    pid_ = 0;
    fd_ = -1;
  }
  if (pid_ <= 0 && !start()) {
    why = "the reader could not be started";
    return Isolated::failed;
  }
  const ReaderLimits limits = reader_limits();
  // The child that ended: what its end says, then it is gone.
  auto ended = [this, &why](const char* otherwise) {
    // A child dying of a signal keeps it as its status; one that closed
    // its end and lingers is ended.
    int status = 0;
    stop(status);
    why =
        WIFSIGNALED(status) ? "the reader ended with signal " + std::to_string(WTERMSIG(status)) : otherwise;
    return Isolated::failed;
  };
  auto fail = [this, &why](std::string reason) {
    int status = 0;
    stop(status);
    why = std::move(reason);
    return Isolated::failed;
  };
  char head[4];
  const uint32_t n = uint32_t(request.size());
  std::memcpy(head, &n, 4);
  if (!send_all(fd_, {std::string_view(head, 4), request}))
    return ended("the reader ended without an answer");
  // What the child says is read as it comes, so a large answer never
  // blocks it on a full socket, and each whole chunk is decoded as it
  // arrives. Nothing the child says is believed before its bytes are here:
  // the buffer grows by what arrives, a frame longer than the child ever
  // sends fails the read, and so does an answer that would make this
  // process hold more than its limit, the buffers and what the sink
  // decoded counted. The child is ended at the time limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  const std::size_t most = limits.held_mb << 20;
  constexpr const char* kUnsound = "the reader said nothing sound";
  constexpr const char* kTooMuch = "the reader said more than a read may hold";
  std::string& buf = in_;
  buf.clear();
  std::string parts;     // a long chunk's parts so far
  std::size_t used = 0;  // of buf, frames already handled
  auto buffers = [&] { return buf.capacity() + parts.capacity(); };
  for (;;) {
    // Every whole frame in what has come.
    while (buf.size() - used >= kFrameHead) {
      const char kind = buf[used];
      uint32_t len = 0;
      std::memcpy(&len, buf.data() + used + 1, 4);
      const bool records = kind == kFrameChunk || kind == kFramePart;
      if ((!records && kind != kFrameDone && kind != kFrameRefused) || (kind == kFrameDone && len != 0) ||
          (records && len == 0) || len > kFrameMost)
        return fail(kUnsound);
      if (buf.size() - used - kFrameHead < len) break;
      const std::string_view body(buf.data() + used + kFrameHead, len);
      used += kFrameHead + len;
      if (kind == kFrameDone || kind == kFrameRefused) {
        if (used != buf.size() || !parts.empty()) return fail(kUnsound);
        if (kind == kFrameRefused) {
          why = std::string(body);
          return Isolated::refused;
        }
        // What the sink makes of the whole answer counts as its chunks did.
        const std::size_t room = most - std::min(most, buffers());
        take.hold_at_most(room);
        if (!take.end()) return fail(take.held() > room ? kTooMuch : kUnsound);
        return Isolated::done;
      }
      // A long record's parts are gathered, the buffer's every growth
      // charged beside what else is held.
      std::string_view chunk = body;
      if (kind == kFramePart || !parts.empty()) {
        if (!append_within(parts, body, most - std::min(most, buf.capacity() + take.held())))
          return fail(kTooMuch);
        if (kind == kFramePart) continue;
        chunk = parts;
      }
      const std::size_t room = most - std::min(most, buffers());
      take.hold_at_most(room);
      const bool sound = take.feed(chunk);
      std::string().swap(parts);  // the record decoded, its parts are let go
      if (!sound) return fail(take.held() > room ? kTooMuch : kUnsound);
    }
    if (used > 0) {
      buf.erase(0, used);
      used = 0;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return fail("the reader did not answer in " + std::to_string(limits.seconds) + " s");
    pollfd p{fd_, POLLIN, 0};
    const int r = poll(&p, 1, int(std::min<long long>(left.count(), 1000)));
    if (r < 0 && errno != EINTR) return fail("the reader could not be heard");
    if (r <= 0) continue;
    // Room for what one receive brings: at most one frame and a receive
    // are ever held here.
    const std::size_t at = buf.size();
    buf.resize(std::max(buf.capacity(), at + kReceive));
    const ssize_t got = ::recv(fd_, buf.data() + at, buf.size() - at, 0);
    if (got < 0) {
      buf.resize(at);
      if (errno == EINTR || errno == EAGAIN) continue;
      return ended("the reader ended without an answer");
    }
    buf.resize(at + std::size_t(got));
    if (got == 0) return ended("the reader ended without an answer");
  }
}

std::string table_request(TableRequest kind, const std::string& path, const std::string& name) {
  Packer p;
  p.u32(uint32_t(kind));
  p.text(path);
  p.text(name);
  return p.take();
}

bool serve_table_request(std::string_view request, Answer& answer) {
  Unpacker u(request);
  uint32_t kind = 0;
  std::string path, name;
  if (!u.u32(kind) || !u.text(path) || !u.text(name) || !u.at_end()) {
    answer.why = "the reader was asked nothing it knows";
    return false;
  }
  switch (TableRequest(kind)) {
    case TableRequest::xls_table:
      return serve_xls_table(path, answer);
    case TableRequest::xls_sheets:
      return serve_xls_sheets(path, answer);
    case TableRequest::mdb_list:
    case TableRequest::mdb_table:
      return serve_mdb(TableRequest(kind), path, name, answer);
  }
  answer.why = "the reader was asked nothing it knows";
  return false;
}

int table_reader_main(int argc, char** argv) {
  if (argc != 4) return 2;
  ReaderLimits limits;
  limits.memory_mb = std::size_t(std::stoull(argv[2]));
  limits.seconds = std::stoi(argv[3]);
  serve_requests(serve_table_request, 3, pid_t(std::stol(argv[1])), limits);
}

Isolated run_isolated(const IsolatedSession::Serve& work, ChunkSink& take, std::string& why) {
  IsolatedSession session(work);
  return session.ask({}, take, why);
}

Isolated run_isolated(const std::function<bool(std::string& out)>& work, std::string& out, std::string& why) {
  ByteSink said;
  const Isolated end = run_isolated(
      [&work](std::string_view, Answer& a) {
        std::string bytes;
        if (!work(bytes)) {
          a.why = std::move(bytes);
          return false;
        }
        a.pack().bytes(bytes);
        return true;
      },
      said, why);
  out = end == Isolated::done ? std::move(said.bytes) : end == Isolated::refused ? why : std::string();
  return end;
}

bool ByteSink::feed(std::string_view chunk) {
  if (!append_within(bytes, chunk, most())) {
    // Counted as the text would grow to hold it, its old block beside.
    held_ = bytes.capacity() + bytes.size() + chunk.size();
    return false;
  }
  held_ = bytes.capacity();
  return true;
}

std::size_t bytes_held(const std::string& s) {
  // A short text lies within the string itself.
  static const std::size_t inside = std::string().capacity();
  return s.capacity() > inside ? s.capacity() + 1 : 0;
}

std::size_t text_held(std::size_t n) {
  static const std::size_t inside = std::string().capacity();
  // A text made longer than the string holds within takes at least twice
  // that, and a byte for its end.
  return n > inside ? std::max(n, 2 * inside) + 1 : 0;
}

std::size_t bytes_held(const std::vector<std::string>& values) {
  std::size_t n = values.capacity() * sizeof(std::string);
  for (const std::string& v : values) n += bytes_held(v);
  return n;
}

void Packer::grow(std::size_t n) {
  bytes_.resize(std::max({used_ + n, 2 * bytes_.size(), std::size_t(256)}));
}

bool Unpacker::text(std::string& s) {
  std::string_view v;
  if (!text(v)) return false;
  s.assign(v);
  return true;
}

bool Unpacker::text(std::string_view& s) {
  uint32_t n = 0;
  if (!u32(n) || n > rest_.size()) return false;
  s = rest_.substr(0, n);
  rest_.remove_prefix(n);
  return true;
}

bool Unpacker::count(uint32_t& n, std::size_t least_each) {
  return u32(n) && std::size_t(n) <= rest_.size() / least_each;
}

// A table's records: each row as its mark (live or deleted) and values,
// then the end mark with the name and fields.
namespace {
constexpr uint32_t kLiveRow = 0, kDeletedRow = 1, kTableEnd = 2;
}

void pack_row(Packer& p, const std::vector<std::string>& values, bool deleted) {
  p.u32(deleted ? kDeletedRow : kLiveRow);
  p.u32(uint32_t(values.size()));
  for (const std::string& v : values) p.text(v);
}

void pack_table_end(Packer& p, const std::string& name, const std::vector<Field>& fields) {
  p.u32(kTableEnd);
  p.text(name);
  p.u32(uint32_t(fields.size()));
  for (const Field& f : fields) {
    p.text(f.name);
    p.u32(uint32_t(uint16_t(f.type)));
    p.u32(uint32_t(uint16_t(f.size)));
  }
}

bool TableBuilder::room(std::size_t bytes) {
  const std::size_t now = held_ + rows_.capacity() * sizeof(Row);
  if (bytes <= most_ && now <= most_ - bytes) return true;
  refused_ = bytes;
  return false;
}

std::size_t TableBuilder::next_row_cost() const {
  // A full list grows to twice its rows, the old block held until the new
  // one is filled.
  return rows_.size() < rows_.capacity() ? 0 : std::max<std::size_t>(1, 2 * rows_.size()) * sizeof(Row);
}

bool TableBuilder::add(std::vector<std::string>& values, bool deleted) {
  held_ += bytes_held(values);
  if (full()) return false;
  rows_.push_back({std::move(values), deleted});
  return true;
}

namespace {

// The longest text a number takes once written anew in its field's form
// (Table::normalise, the shortest text that reads back the same): a whole
// number's lies within the string; a single's value, as a double, may take
// 17 digits with a sign, a point and an exponent; any other number no more
// digits than the text it was read from, with a point and an exponent
// ("e+308") beside them.
std::size_t normalised_most(int16_t type, std::size_t read_length) {
  constexpr std::size_t kShortestMost = 24;  // "-2.2250738585072014e-308"
  if (type == kTypeSingle) return kShortestMost;
  if (type == kTypeDouble || type == kTypeNumeric || type == kTypeDecimal || type == kTypeFloat)
    return std::min(kShortestMost, read_length + 6);
  return 0;
}

}  // namespace

bool TableBuilder::finish(std::string name, std::vector<Field> fields, Table& t) {
  if (full()) return false;
  for (const Row& r : rows_)
    if (r.values.size() != fields.size()) return false;
  // What the table adds to the rows held, reckoned before it is made: its
  // row list, and each number's new text where it may hold more than the
  // text it was read as (a single's may take 17 digits before its decimals
  // are cut).
  std::vector<std::size_t> numbers;  // the fields whose values may grow
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (normalised_most(fields[k].type, 0) > 0) numbers.push_back(k);
  std::size_t cost = rows_.size() * sizeof(Row);
  for (const Row& r : rows_)
    for (const std::size_t k : numbers) {
      const std::string& v = r.values[k];
      if (v.empty()) continue;
      const std::size_t made = text_held(normalised_most(fields[k].type, v.size())), now = bytes_held(v);
      if (made > now) cost += made - now;
    }
  if (!room(cost)) return false;
  t.name = std::move(name);
  t.set_fields(std::move(fields));  // the rows of before gone, its change count raised
  t.reserve_rows(int32_t(rows_.size()));
  for (Row& r : rows_) {
    t.normalise_row(r.values);
    const int32_t at = t.add_row(std::move(r.values));
    if (r.deleted) t.delete_row(at);
  }
  std::vector<Row>().swap(rows_);
  held_ = 0;
  return true;
}

bool TableDecoder::feed(std::string_view chunk) {
  rows_.hold_at_most(most());
  Unpacker u(chunk);
  while (!u.at_end()) {
    uint32_t mark = 0;
    if (ended_ || !u.u32(mark)) return false;
    if (mark == kTableEnd) {
      // The name and fields reckoned from their lengths before any is
      // made: a few bytes each may stand for a field of many.
      Unpacker ahead = u;
      std::string_view name;
      uint32_t nfields = 0;
      if (!ahead.text(name) || !ahead.count(nfields, 12)) return false;
      std::size_t cost = text_held(name.size()) + std::size_t(nfields) * sizeof(Field);
      for (uint32_t i = 0; i < nfields; ++i) {
        std::string_view field;
        uint32_t type = 0, size = 0;
        if (!ahead.text(field) || !ahead.u32(type) || !ahead.u32(size)) return false;
        cost += text_held(field.size());
      }
      if (!rows_.room(cost)) return false;
      fields_held_ = cost;
      u.text(name_);
      u.count(nfields, 12);
      fields_.resize(nfields);
      for (Field& f : fields_) {
        uint32_t type = 0, size = 0;
        u.text(f.name);
        u.u32(type);
        u.u32(size);
        f.type = int16_t(uint16_t(type));
        f.size = int16_t(uint16_t(size));
      }
      ended_ = true;
      continue;
    }
    uint32_t nvalues = 0;
    if ((mark != kLiveRow && mark != kDeletedRow) || !u.count(nvalues, 4)) return false;
    // The row's cost from its lengths, before the row is made: four bytes
    // of a value's length become a text of thirty-two.
    Unpacker ahead = u;
    std::size_t cost = std::size_t(nvalues) * sizeof(std::string) + rows_.next_row_cost();
    for (uint32_t i = 0; i < nvalues; ++i) {
      std::string_view v;
      if (!ahead.text(v)) return false;
      cost += text_held(v.size());
    }
    if (!rows_.room(cost)) return false;
    std::vector<std::string> values(nvalues);
    for (std::string& v : values) u.text(v);
    if (!(mark == kDeletedRow ? rows_.deleted_row(values) : rows_.row(values))) return false;
  }
  return true;
}

bool TableDecoder::end() {
  if (made_ok_) return true;
  if (!ended_) return false;
  // The name and fields are held beside the rows until the table takes them.
  rows_.hold_at_most(most() - std::min(most(), fields_held_));
  made_ok_ = rows_.finish(std::move(name_), std::move(fields_), made_);
  return made_ok_;
}

bool TableDecoder::finish(Table& t) {
  if (!end()) return false;
  t = std::move(made_);
  made_ = Table();
  made_ok_ = false;
  ended_ = false;
  return true;
}

std::string pack_table(const Table& t) {
  Packer p;
  for (int32_t i = 0; i < t.row_count(); ++i) pack_row(p, t.row(i).values, t.row(i).deleted);
  pack_table_end(p, t.name, t.fields());
  return p.take();
}

bool unpack_table(std::string_view bytes, Table& t) {
  TableDecoder d;
  return d.feed(bytes) && d.finish(t);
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

bool unpack_sheets(std::string_view bytes, std::vector<XlsSheetValues>& sheets, std::size_t most) {
  Unpacker u(bytes);
  uint32_t nsheets = 0;
  if (!u.count(nsheets, 8)) return false;
  // Each count's room reckoned before it is made: a few bytes of the
  // stream become a cell of many.
  std::size_t held = 0;
  auto room = [&held, most](std::size_t n, std::size_t each) {
    held += n * each;
    return held <= most;
  };
  if (!room(nsheets, sizeof(XlsSheetValues))) return false;
  std::vector<XlsSheetValues> read(nsheets);
  for (XlsSheetValues& s : read) {
    uint32_t nrows = 0;
    std::string_view name;
    if (!u.text(name) || !room(text_held(name.size()), 1)) return false;
    s.name.assign(name);
    if (!u.count(nrows, 4) || !room(nrows, sizeof(s.rows[0]))) return false;
    s.rows.resize(nrows);
    for (auto& row : s.rows) {
      uint32_t ncells = 0;
      if (!u.count(ncells, 4) || !room(ncells, sizeof(XlsCell))) return false;
      row.resize(ncells);
      for (XlsCell& c : row) {
        uint32_t kind = 0;
        if (!u.u32(kind)) return false;
        if (kind == XlsCell::Number) {
          if (!u.f64(c.number)) return false;
        } else if (kind == XlsCell::Text) {
          std::string_view text;
          if (!u.text(text) || !room(text_held(text.size()), 1)) return false;
          c.text.assign(text);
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

bool unpack_names(std::string_view bytes, std::vector<std::string>& names, std::size_t most) {
  Unpacker u(bytes);
  uint32_t n = 0;
  if (!u.count(n, 4) || std::size_t(n) * sizeof(std::string) > most) return false;
  std::vector<std::string> read(n);
  std::size_t held = bytes_held(read);
  for (std::string& s : read) {
    // Reckoned from its length before the text is made.
    std::string_view v;
    if (!u.text(v)) return false;
    held += text_held(v.size());
    if (held > most) return false;
    s.assign(v);
  }
  if (!u.at_end()) return false;
  names = std::move(read);
  return true;
}

}  // namespace nv::dbtable
