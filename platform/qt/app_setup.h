// What every QApplication of the program, its tests and its tools is given
// before its first window: the program's name and the stand-ins for the
// Windows faces that forms, reports and model files name. The stand-ins are
// metric-compatible faces (Liberation), so that a text measures the same on
// every machine that has them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QIcon;

namespace nv::platform {

// A Windows face and the faces that take its place, the first one first.
struct FaceStandIn {
  const char* face;
  std::vector<const char*> stand_ins;
};
const std::vector<FaceStandIn>& face_stand_ins();

// The stand-ins of a face (matched ignoring case), empty for a face that
// has none.
QStringList stand_ins_of(const QString& face);

// The first stand-in of a face that is installed; the face itself when it
// has none or none is installed.
QString installed_stand_in(const QString& face);

// Enters every stand-in into Qt's substitution table (once a process).
void install_face_stand_ins();

// The program's icon, which every window of it carries.
QIcon program_icon();

// Names the application, gives it its icon and installs the stand-ins;
// call it right after the QApplication is made.
void prepare_application();

}  // namespace nv::platform
