#include "base/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "platform/private_files.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

namespace fs = std::filesystem;

bool default_read_only(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  // The owner's write bit is the nearest thing to the read-only attribute,
  // and it holds for root too; access() adds read-only mounts and files of
  // other owners.
  return (st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// True when someone else holds an advisory lock on the file.
bool held_by_lock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool held = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    held = errno == EWOULDBLOCK;
  else
    ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

bool exists_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The on-disk file a stored path names, or the native spelling when none.
std::string resolve(std::string_view path) {
  std::string found = find_file_on_disk(path);
  return found.empty() ? nv::shell::to_native_path(path) : found;
}

}  // namespace

FileLockState& file_lock_state() {
  static FileLockState s;
  return s;
}

void reset_file_lock_state() {
  Hold_Header_Open(0);
  file_lock_state() = FileLockState{};
}

bool probe_file_held(const std::string& path, const std::string& fck) {
  if (held_by_lock(path)) return true;
  std::error_code ec;
  fs::remove(fck, ec);  // a stale probe name from an earlier crash
  if (std::rename(path.c_str(), fck.c_str()) != 0) return true;
  for (int attempt = 0; attempt < 3; ++attempt)
    if (std::rename(fck.c_str(), path.c_str()) == 0) return false;
  // The name could not be given back: put the content back under the old
  // name so the model keeps its file.
  // Made anew by the one writer: a link put at the name meanwhile is
  // replaced, never written through.
  if (nv::platform::copy_to_new_file(fck, path, nv::platform::kept_file_mode(fck))) fs::remove(fck, ec);
  return true;
}

bool File_Held_Open(std::string_view path) {
  std::string p = resolve(path);
  if (!exists_file(p)) return false;
  return probe_file_held(p, p + ".fck");
}

int16_t Is_File_Locked(std::string_view path) {
  std::string p = resolve(path);
  if (!exists_file(p)) return 0;
  auto probe = file_lock_state().read_only_probe ? file_lock_state().read_only_probe : default_read_only;
  if (probe(p)) return 1;
  return probe_file_held(p, p + ".fck") ? 1 : 0;
}

int16_t Delete_File_If_Exists(std::string_view path) {
  if (File_Exists(path, 0) == 0) return 0;
  std::string p = find_file_on_disk(path);
  std::error_code ec;
  if (!p.empty()) fs::remove(p, ec);
  return 1;
}

namespace {

// The trash's record of where a file it holds stood, told another place:
// a file set aside under a name of its own (a save's stage, a rename's
// folder beside) is recorded where it stood under its own name, so a
// restore from the desktop's trash puts it back there.
void record_trashed_at(const QString& in_trash, const std::string& stood_at) {
  const QFileInfo put(in_trash);
  QDir top = put.absoluteDir();
  top.cdUp();
  QFile info(top.filePath(QStringLiteral("info/") + put.fileName() + QStringLiteral(".trashinfo")));
  if (!info.open(QIODevice::ReadOnly)) return;
  QByteArray text = info.readAll();
  info.close();
  std::error_code ec;
  const fs::path place = fs::absolute(nv::shell::to_native_path(stood_at), ec);
  if (ec) return;
  const QByteArray path =
      "Path=" + QUrl::toPercentEncoding(QFile::decodeName(QByteArray::fromStdString(place.string())), "/");
  qsizetype at = text.startsWith("Path=") ? 0 : text.indexOf("\nPath=");
  if (at < 0) return;
  if (at > 0) ++at;
  qsizetype end = text.indexOf('\n', at);
  if (end < 0) end = text.size();
  text.replace(at, end - at, path);
  // Through the one writer: a link in the trash is replaced, never written
  // through. A record not rewritten still gives the place it names.
  if (!nv::platform::replace_file_contents(QFile::encodeName(info.fileName()).toStdString(),
                                           std::string_view(text.constData(), std::size_t(text.size()))))
    return;
}

}  // namespace

std::optional<int32_t> Recycle_File(std::string_view path, std::string_view stood_at) {
  std::string p = find_file_on_disk(path);
  if (p.empty()) return std::nullopt;
  // The desktop's trash (the freedesktop.org trash layout), which keeps the
  // file and its original place so the user can restore it. The trash is
  // made inside the user's data folder, which a fresh account may lack.
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  const QString from = QFile::decodeName(QByteArray::fromStdString(p));
  QString in_trash;
  if (!QFile::moveToTrash(from, &in_trash)) return 1;
  // With no trash to be made, Qt moves the file into a "files" folder of
  // the working folder and calls it trashed: it goes back, and the move
  // counts as failed.
  if (QFileInfo(in_trash).isRelative() || !in_trash.contains(QStringLiteral("Trash"))) {
    const QFileInfo put(in_trash);
    std::rename(QFile::encodeName(put.absoluteFilePath()).constData(), p.c_str());
    QDir files = put.absoluteDir(), top = files;
    top.cdUp();
    QFile::remove(top.filePath(QStringLiteral("info/") + put.fileName() + QStringLiteral(".trashinfo")));
    top.rmdir(QStringLiteral("info"));  // only when empty
    top.rmdir(files.dirName());
    return 1;
  }
  if (!stood_at.empty()) record_trashed_at(in_trash, std::string(stood_at));
  return 0;
}

bool Path_Folder_Missing(std::string_view path) {
  std::error_code ec;
  bool dir = fs::is_directory(nv::shell::to_native_path(Get_Dir_Part(path)), ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return false;
  return !dir;
}

void Hold_Header_Open(int16_t mode) {
  FileLockState& s = file_lock_state();
  if (mode != 0 && mode != 1) return;
  if (s.Header_Lock >= 0) {
    ::close(s.Header_Lock);  // closing drops the lock
    s.Header_Lock = -1;
  }
  if (mode == 0) return;
  const std::string& model = nv::shell::settings_globals().Current_Model;
  if (model.empty()) return;
  std::string hdr = resolve(model + ".hdr");
  // Without blocking: a header that is a FIFO must not hold the open.
  int fd = ::open(hdr.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  // Shared: any number of readers, but the exclusive probe of another copy
  // (before it renames, copies or rewrites the header) is refused.
  // Another copy's probe holds its exclusive lock only for a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      s.Header_Lock = fd;
      return;
    }
    ::usleep(5000);
  }
  ::close(fd);
}

}  // namespace nv::model
