#include "model/file_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"

namespace nv::model {
namespace {

namespace fs = std::filesystem;

std::string source_on_disk(std::string_view path) { return find_file_on_disk(path); }

bool exists_any(const std::string& native) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(native, ec));
}

// Copies into a file that must not exist yet; removes it again on failure.
bool copy_bytes(const std::string& src, const std::string& dst, int given_bits = -1) {
  // A device or FIFO named as a model's file would never end or never answer.
  if (!nv::platform::is_regular_file_path(src)) return false;
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // Made private, then given the source's bits (narrowed to the model's
  // beside it) before a byte is written.
  const int bits = given_bits >= 0 ? given_bits : nv::platform::copy_mode_for(src, dst);
  int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  if (bits >= 0) ::fchmod(out, mode_t(bits));
  std::vector<char> buf(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (ok && ::fsync(out) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  ::close(in);
  std::error_code ec;
  if (ok) {
    auto a = fs::file_size(src, ec);
    auto b = ec ? 0 : fs::file_size(dst, ec);
    ok = !ec && a == b;
  }
  if (!ok) fs::remove(dst, ec);
  return ok;
}

}  // namespace

FileOpHook& file_op_hook() {
  static FileOpHook h;
  return h;
}

bool file_op_allowed(FileOp op, const std::string& from, const std::string& to) {
  return !file_op_hook() || file_op_hook()(op, from, to);
}

bool Move_File(std::string_view from, std::string_view to) {
  std::string src = source_on_disk(from);
  std::string dst = nv::shell::to_native_path(to);
  if (src.empty() || exists_any(dst)) return false;
  if (!file_op_allowed(FileOp::Move, std::string(from), std::string(to))) return false;
  if (std::rename(src.c_str(), dst.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  // Another file system: the source goes only once the copy is whole.
  if (!copy_bytes(src, dst)) return false;
  std::error_code ec;
  if (!fs::remove(src, ec)) {
    fs::remove(dst, ec);
    return false;
  }
  return true;
}

bool Copy_File_Checked(std::string_view from, std::string_view to, int bits) {
  std::string src = source_on_disk(from);
  std::string dst = nv::shell::to_native_path(to);
  if (src.empty() || exists_any(dst)) return false;
  if (!file_op_allowed(FileOp::Copy, std::string(from), std::string(to))) return false;
  return copy_bytes(src, dst, bits);
}

}  // namespace nv::model

namespace nv::model {

bool Same_Model(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  if (nv::shell::to_native_path(a) == nv::shell::to_native_path(b)) return true;
  // The headers the open finds under each name, when they are one file: a
  // name typed in another case finds the model's header when none stands
  // under it, but not another model's that does.
  std::error_code ec;
  const std::string na = find_file_on_disk(std::string(a) + ".hdr"),
                    nb = find_file_on_disk(std::string(b) + ".hdr");
  return !na.empty() && !nb.empty() && fs::equivalent(na, nb, ec);
}

}  // namespace nv::model
