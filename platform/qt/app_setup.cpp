#include "platform/qt/app_setup.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace nv::platform {

const std::vector<FaceStandIn>& face_stand_ins() {
  // Liberation has the widths and heights of the first three faces; the old
  // bitmap sans and serif have none of their own here. DejaVu is the second
  // choice of every face, for a machine without Liberation.
  static const std::vector<FaceStandIn> table = {
      {"Arial", {"Liberation Sans", "DejaVu Sans"}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
      {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
      {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
      {"MS Serif", {"Liberation Serif", "DejaVu Serif"}},
  };
  return table;
}

QStringList stand_ins_of(const QString& face) {
  QStringList out;
  for (const auto& f : face_stand_ins())
    if (face.compare(QLatin1String(f.face), Qt::CaseInsensitive) == 0)
      for (const char* s : f.stand_ins) out << QString::fromLatin1(s);
  return out;
}

QString installed_stand_in(const QString& face) {
  static QHash<QString, QString> known;
  const QString key = face.toLower();
  auto it = known.constFind(key);
  if (it != known.constEnd()) return *it;
  QString chosen = face;
  for (const QString& s : stand_ins_of(face))
    if (QFontDatabase::hasFamily(s)) {
      chosen = s;
      break;
    }
  known.insert(key, chosen);
  return chosen;
}

void install_face_stand_ins() {
  static const bool installed = [] {
    for (const auto& f : face_stand_ins())
      QFont::insertSubstitutions(QString::fromLatin1(f.face), stand_ins_of(f.face));
    return true;
  }();
  (void)installed;
}

void prepare_application() {
  QCoreApplication::setApplicationName(QStringLiteral("Norvanta"));
  install_face_stand_ins();
}

}  // namespace nv::platform
