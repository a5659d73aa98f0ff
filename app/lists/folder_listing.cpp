#include "lists/folder_listing.h"

#include <QDir>

#include "base/path_text.h"

namespace nv::lists {
namespace {

// The folder on disk: the exact path, else a folder of the parent whose
// name matches ignoring case (folders made on a case-blind system).
QDir find_folder(const QString& path) {
  QDir dir(path);
  if (dir.exists()) return dir;
  QString clean = QDir::cleanPath(path);
  int slash = clean.lastIndexOf('/');
  if (slash < 0) return dir;
  QDir parent = find_folder(clean.left(slash > 0 ? slash : 1));
  if (!parent.exists()) return dir;
  QString name = clean.mid(slash + 1);
  for (const QString& entry : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(parent.filePath(entry));
  return dir;
}

}  // namespace

std::vector<std::string> list_folder(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> out;
  if (folder.empty()) return out;
  QDir dir = find_folder(QString::fromStdString(nv::shell::to_native_path(folder)));
  if (!dir.exists()) return out;
  const QStringList names = dir.entryList({QString::fromStdString(nv::shell::to_native_path(pattern))},
                                          QDir::Files | QDir::Readable, QDir::Unsorted);
  for (const QString& n : names) out.push_back(nv::shell::from_native_path(n.toStdString()));
  return out;
}

}  // namespace nv::lists
