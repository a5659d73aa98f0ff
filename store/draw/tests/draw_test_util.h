// The drawing tests' common ground: an offscreen application for fonts,
// the program's settings arrays, and a view handed to the engine.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "platform/qt/qt_dc.h"
#include "platform/qt/recording_dc.h"
#include "platform/ui_hooks.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"

namespace draw_test {

inline void ensure_app() {
  static int argc = 1;
  static char name[] = "draw_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)app;
}

// The program's arrays, owned by the test as the program owns them.
struct Settings {
  int32_t options[101] = {};
  int32_t view[201] = {};
  float decimals[41] = {};
};

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_app();
    nv::platform::reset_hooks();
    nv::store::reset_draw_state();
  }
  void TearDown() override { nv::store::reset_draw_state(); }

  // A view of the given world window on a device of w x h pixels.
  void hand_over(nv::platform::DrawDC* dc, double left, double top, double right, double bottom, int w, int h,
                 int16_t iso = 0, int16_t coord_mode = 0, int16_t target = 0) {
    SetDrawVars(target, dc, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, iso, coord_mode,
                0, 0);
    SetNVGDIScale(left, top, right, bottom, w, h, 1.0f, static_cast<float>(top - bottom));
  }

  Settings s_;
};

// A golden image beside the tests: compared exactly; a mismatch writes the
// actual and a difference image to the test's output folder. Regenerated
// only with NV_UPDATE_GOLDEN=1.
inline ::testing::AssertionResult matches_golden(const QImage& actual, const std::string& name) {
  const std::filesystem::path golden =
      std::filesystem::path(NV_SOURCE_DIR) / "store/draw/tests/golden" / (name + ".png");
  const std::filesystem::path out = std::filesystem::path(NV_TEST_OUTPUT_DIR) / "draw_tests";
  std::filesystem::create_directories(out);
  const QImage img = actual.convertToFormat(QImage::Format_RGB32);
  if (const char* u = std::getenv("NV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    img.save(QString::fromStdString(golden.string()));
    return ::testing::AssertionSuccess();
  }
  QImage want(QString::fromStdString(golden.string()));
  if (want.isNull()) return ::testing::AssertionFailure() << "no golden image " << golden;
  want = want.convertToFormat(QImage::Format_RGB32);
  if (want.size() == img.size()) {
    QImage diff(img.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    int bad = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != want.pixel(x, y)) {
          ++bad;
          diff.setPixel(x, y, qRgb(255, 0, 0));
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    img.save(QString::fromStdString((out / (name + "_actual.png")).string()));
    diff.save(QString::fromStdString((out / (name + "_diff.png")).string()));
    return ::testing::AssertionFailure() << bad << " pixels differ from " << golden << "; see " << out;
  }
  img.save(QString::fromStdString((out / (name + "_actual.png")).string()));
  return ::testing::AssertionFailure() << "size differs from " << golden;
}

}  // namespace draw_test
