#include "platform/kept_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/private_files.h"

namespace nv::platform {
namespace {

// A file made exclusively with no bits for others; fchmod then gives the
// bits asked for exactly (the process's umask does not narrow them), or
// the process's default when none are asked for.
int create_with_bits(const std::string& path, int flags, int mode) {
  const int fd =
      ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode >= 0 ? 0600 : 0666);
  if (fd >= 0 && mode >= 0) ::fchmod(fd, mode_t(mode));
  return fd;
}

}  // namespace

std::FILE* create_temp_for(const std::string& temp, const std::string& path) {
  const int mode = kept_file_mode(path);
  ::unlink(temp.c_str());  // a link itself, never what it names
  const int fd = create_with_bits(temp, O_WRONLY, mode);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

bool make_kept_file(const std::string& path) {
  // Made when missing, a link or a hard link at the name replaced; a file
  // of the name's own is left whole.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) return true;
  const int fd = open_own_file(path, OwnOpen::replace, false, kept_file_mode(path));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::FILE* open_kept_file(const std::string& path, const char* mode) {
  return open_with_mode(path, mode, kept_file_mode(path));
}

int copy_mode_for(const std::string& from, const std::string& path) {
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0) return -1;
  const int own = int(st.st_mode & 07777), kept = kept_file_mode(path);
  return kept >= 0 ? own & kept : own;
}

ReplacingFile::ReplacingFile(const std::string& path, std::string_view suffix)
    : path_(path), temp_(path + std::string(suffix)) {
  std::FILE* f = create_temp_for(temp_, path_);
  if (!f) {
    setstate(std::ios::failbit);
    return;
  }
  std::fclose(f);
  open(temp_, std::ios::binary | std::ios::trunc);
}

ReplacingFile::~ReplacingFile() {
  if (done_) return;
  close();
  std::remove(temp_.c_str());
}

bool ReplacingFile::commit() {
  if (done_) return false;
  done_ = true;
  flush();
  bool ok = static_cast<bool>(*this);
  close();
  ok = ok && !fail();
  // The temporary file was made with the bits; a file put at path since
  // gives its own.
  if (ok) ok = replace_with(temp_, path_);
  if (!ok) std::remove(temp_.c_str());
  return ok;
}

KeptFile::KeptFile(const std::string& path, std::ios::openmode mode) : std::ostream(nullptr) {
  const bool append = (mode & std::ios::app) != 0;
  const int fd = open_own_file(path, append ? OwnOpen::append : OwnOpen::replace, false, kept_file_mode(path));
  if (fd < 0) {
    setstate(std::ios::failbit);
    return;
  }
  buf_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | (mode & std::ios::app));
  rdbuf(buf_.get());
}

KeptFile::~KeptFile() { close(); }

void KeptFile::close() {
  // The buffer stays the stream's (a stream without one is bad): closed, it
  // takes no more.
  if (buf_ && buf_->is_open() && !buf_->close()) setstate(std::ios::failbit);
}

namespace {

bool stands(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int mode_of_file(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? int(st.st_mode & 07777) : -1;
}

}  // namespace

std::string free_name_beside(const std::string& path, std::string_view suffix) {
  for (int n = 0;; ++n) {
    std::string t = path + std::string(suffix) + (n ? std::to_string(n) : std::string());
    if (!stands(t)) return t;
  }
}

StagedRenameHook& staged_rename_hook() {
  static StagedRenameHook hook = nullptr;
  return hook;
}

StagedRenameHook& staged_takeback_hook() {
  static StagedRenameHook hook = nullptr;
  return hook;
}

bool put_staged_in_place(const std::vector<StagedFile>& files, std::vector<NotPutBack>* not_back) {
  // Every rename made, to be taken back last first; staged: a file of the
  // new set, the others the targets' own.
  struct Done {
    std::string from, to;
    bool staged;
  };
  std::vector<Done> done;
  // What gives way steps aside to a name of its own first, so that it can
  // come back; it goes only once the whole set stands.
  std::vector<std::string> given_way;
  auto move = [&](const std::string& from, const std::string& to, bool staged = false) {
    if (staged_rename_hook() && !staged_rename_hook()(from, to)) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    done.push_back({from, to, staged});
    return true;
  };
  auto step_aside = [&](const std::string& path) {
    if (!stands(path)) return true;
    const std::string aside = free_name_beside(path, ".nvold");
    if (!move(path, aside)) return false;
    given_way.push_back(aside);
    return true;
  };
  bool ok = true;
  for (const StagedFile& f : files) {
    if (!f.aside_to.empty()) {
      if (stands(f.target) && !(ok = move(f.target, f.aside_to))) break;
      continue;
    }
    if (f.staged.empty() && !f.backup) continue;  // a file set aside stays without a backup
    // A file new to the set is never wider than the model's beside it.
    int bits = stands(f.target) ? kept_file_mode(f.target) : -1;
    if (bits < 0 && !f.staged.empty()) {
      const int own = mode_of_file(f.staged), kept = kept_file_mode(f.target);
      if (own >= 0 && kept >= 0) bits = own & kept;
    }
    if (f.backup) {
      const std::string bak = f.target + ".bak";
      if (stands(f.target) && !(ok = step_aside(bak) && move(f.target, bak))) break;
    } else if (!(ok = step_aside(f.target))) {
      break;
    }
    if (f.staged.empty()) continue;
    // The new file has the bits of the one it replaces, else those it was
    // made with.
    if (bits >= 0) give_file_mode(f.staged, bits);
    if (!(ok = move(f.staged, f.target, true))) break;
  }
  if (!ok) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const bool refused = staged_takeback_hook() && !staged_takeback_hook()(it->to, it->from);
      if (!refused && std::rename(it->to.c_str(), it->from.c_str()) == 0) continue;
      if (it->staged && std::remove(it->to.c_str()) == 0) continue;
      if (not_back) not_back->push_back({it->to, it->from});
    }
    return false;
  }
  for (const std::string& aside : given_way) std::remove(aside.c_str());
  return true;
}

}  // namespace nv::platform
