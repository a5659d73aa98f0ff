#include "platform/qt/app_setup.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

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

QIcon program_icon() {
  // Drawn here, so the program carries no picture file: three nodes joined
  // by pipes on the program's blue.
  QIcon icon;
  for (const int size : {16, 32, 64}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    const QPointF a(size * 0.22, size * 0.74), b(size * 0.5, size * 0.28), c(size * 0.78, size * 0.7);
    p.setPen(QPen(Qt::white, std::max(1.5, size / 12.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc2, 0x2e));
    for (const QPointF& n : {a, b, c}) p.drawEllipse(n, size * 0.11, size * 0.11);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

void prepare_application() {
  QCoreApplication::setApplicationName(QStringLiteral("Norvanta"));
  // Every window, the inner ones and the boxes too, carries it.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setWindowIcon(program_icon());
  install_face_stand_ins();
}

}  // namespace nv::platform
