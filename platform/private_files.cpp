#include "platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace nv::platform {

std::string make_private_folder(const std::string& root, const std::string& prefix) {
  std::string name = root;
  if (!name.empty() && name.back() != '/') name += '/';
  name += prefix + "XXXXXX";
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  // mkdtemp makes the folder exclusively, mode 0700: a name taken before
  // (by anyone) is never used.
  if (!::mkdtemp(buf.data())) return {};
  std::string made(buf.data());
  if (!is_private_folder(made)) return {};
  return made;
}

bool is_private_folder(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

std::string private_folder_root() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/' && is_private_folder(runtime)) return runtime;
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  return ec || tmp.empty() ? std::string("/tmp") : tmp.string();
}

std::FILE* create_new_file(const std::string& path, int bits) {
  ::unlink(path.c_str());  // a link itself, never what it names
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, bits >= 0 ? 0600 : 0666);
  if (fd < 0) return nullptr;
  if (bits >= 0) ::fchmod(fd, mode_t(bits));
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

bool write_new_file(const std::string& path, std::string_view data) {
  std::FILE* f = create_new_file(path);
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool copy_to_new_file(const std::string& from, const std::string& path, int bits) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = create_new_file(path, bits);
  bool ok = out != nullptr;
  char buf[1 << 16];
  while (ok) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, in);
    if (n > 0 && std::fwrite(buf, 1, n, out) != n) ok = false;
    if (n < sizeof buf) {
      ok = ok && !std::ferror(in);
      break;
    }
  }
  std::fclose(in);
  if (!out) return false;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

namespace {

// A link, or a file another name holds too, gives no bits: a file written
// at its name replaces it, and what it leads to is someone else's.
int mode_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return -1;
  return int(st.st_mode & 07777);
}

}  // namespace

int kept_file_mode(const std::string& path) {
  int mode = mode_of(path);
  if (mode < 0) mode = mode_of(path + ".bak");  // just set aside as the backup
  if (mode >= 0) return mode;
  // A companion of a model takes its header's bits, however many
  // extensions its name carries (M.slg, M.ndt.bak, M.bom.csv).
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  for (std::size_t dot = path.rfind('.'); dot != std::string::npos && dot > name;
       dot = path.rfind('.', dot - 1)) {
    mode = mode_of(path.substr(0, dot) + ".hdr");
    if (mode >= 0) return mode;
  }
  // No header (a folder may stand in its place): the model's other files,
  // by the name up to its first dot.
  const std::size_t first = path.find('.', name);
  return first == std::string::npos || first == name ? -1 : model_files_mode(path.substr(0, first));
}

int model_files_mode(const std::string& base) {
  const std::size_t slash = base.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : base.substr(0, slash);
  const std::string stem = (slash == std::string::npos ? base : base.substr(slash + 1)) + ".";
  if (stem.size() < 2) return -1;
  int bits = -1;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? "/" : folder, ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() <= stem.size() || n.compare(0, stem.size(), stem) != 0) continue;
    const int mode = mode_of(e.path().string());
    if (mode >= 0) bits = bits < 0 ? mode : bits & mode;
  }
  return bits;
}

int narrowest_file_mode(const std::vector<std::string>& paths) {
  int bits = -1;
  for (const std::string& p : paths) {
    const int mode = mode_of(p);
    if (mode >= 0) bits = bits < 0 ? mode : bits & mode;
  }
  return bits;
}

namespace {

// A file this name alone stands for: a regular file of one link.
bool own_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// The name made anew, exclusively and without following a link put there.
int create_own(const std::string& path, int flags, int bits) {
  const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, bits >= 0 ? 0600 : 0666);
  if (fd >= 0 && bits >= 0) ::fchmod(fd, mode_t(bits));
  return fd;
}

void clear_nonblock(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

int open_own_file(const std::string& path, OwnOpen how, bool read_too, int bits) {
  const int access = (read_too ? O_RDWR : O_WRONLY) | O_CLOEXEC;
  // O_NONBLOCK: a FIFO by the name is met at once, not waited on.
  const int probe = access | O_NOFOLLOW | O_NONBLOCK | (how == OwnOpen::append ? O_APPEND : 0);
  int fd = ::open(path.c_str(), probe);
  if (fd < 0 && errno == ENOENT && how != OwnOpen::in_place) {
    fd = create_own(path, access | (how == OwnOpen::append ? O_APPEND : 0), bits);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
    fd = ::open(path.c_str(), probe);  // made by another since
  }
  if (fd >= 0 && own_file(fd)) {
    clear_nonblock(fd);
    if (how == OwnOpen::replace && ::ftruncate(fd, 0) != 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return -1;
    }
    if (bits >= 0) ::fchmod(fd, mode_t(bits));
    return fd;
  }
  // A link (O_NOFOLLOW fails it with ELOOP), a file of more links than this
  // name, a FIFO or a device: what it leads to is someone else's.
  struct stat st {};
  const bool stands = fd >= 0 || errno == ELOOP || errno == ENXIO || errno == EWOULDBLOCK;
  if (fd >= 0) ::close(fd);
  if (!stands || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    if (stands) errno = EISDIR;
    return -1;
  }
  if (how != OwnOpen::replace) {
    // An append or a write in place goes into the file the name leads to:
    // refused, for that is never this name's alone.
    errno = S_ISLNK(st.st_mode) ? ELOOP : EMLINK;
    return -1;
  }
  // Written anew: the name itself is replaced, what it led to never touched.
  if (::unlink(path.c_str()) != 0) return -1;
  return create_own(path, access, bits);
}

std::FILE* open_with_mode(const std::string& path, const char* mode, int bits) {
  const std::string m = mode ? mode : "";
  if (m.empty()) return nullptr;
  const bool plus = m.find('+') != std::string::npos;
  int fd = -1;
  switch (m[0]) {
    case 'w':
      fd = open_own_file(path, OwnOpen::replace, plus, bits);
      break;
    case 'a':
      fd = open_own_file(path, OwnOpen::append, plus, bits);
      break;
    case 'r':
      // Written in place only when the name is the file's alone; a read
      // may follow a link.
      fd = plus ? open_own_file(path, OwnOpen::in_place, true, -1) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      break;
    default:
      return nullptr;
  }
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) ::close(fd);
  return f;
}

void give_file_mode(const std::string& path, int mode) {
  if (mode >= 0) ::chmod(path.c_str(), mode_t(mode));
}

void give_file_mode(std::FILE* f, int mode) {
  if (f && mode >= 0) ::fchmod(::fileno(f), mode_t(mode));
}

void carry_mode(const std::string& temp, const std::string& path) { give_file_mode(temp, kept_file_mode(path)); }

ReplaceRenameHook& replace_rename_hook() {
  static ReplaceRenameHook hook = nullptr;
  return hook;
}

bool replace_with(const std::string& temp, const std::string& path) {
  carry_mode(temp, path);
  if (replace_rename_hook() && !replace_rename_hook()(temp, path)) return false;
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool is_regular_file_path(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::FILE* open_regular_file(const std::string& path) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and
  // is then refused with every other file that is not a regular one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

}  // namespace nv::platform
