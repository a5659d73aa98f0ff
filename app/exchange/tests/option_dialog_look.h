// A picture of an option dialog for a person to look at, on request
// (NV_SHOW_PAGES set): the dialog is shown for a moment and grabbed into
// <build>/test-output/<name>.png.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nv::exchange::test {

inline void look_at(QWidget& w, const std::string& name) {
  if (!std::getenv("NV_SHOW_PAGES")) return;
  const std::string dir = std::string(NV_BINARY_DIR) + "/test-output/options";
  std::filesystem::create_directories(dir);
  w.show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 2500) QApplication::processEvents();
  w.grab().save(QString::fromStdString(dir + "/" + name + ".png"));
  w.hide();
}

}  // namespace nv::exchange::test
