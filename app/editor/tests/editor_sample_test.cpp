// The shipped sample in the editor: its three views drawn, and pictures of
// them and of the window for a person to look at.
#include <QImage>
#include <filesystem>

#include "base/model_io.h"
#include "editor/tests/editor_window_support.h"
#include "shell/model_files.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class EditorSample : public EditorWindowTest {};

int drawn_pixels(const QImage& image) {
  const QRgb back = image.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != back) ++n;
  return n;
}

TEST_F(EditorSample, ThreeViewsOfTheSampleAreDrawn) {
  nv::shell::settings_globals().Reminders_On = 0;
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/properties"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  nv::shell::settings_globals().Property_Folder = models;
  nv::shell::settings_globals().Current_Model = models + "Sample";
  nv::shell::Open_Model(-1, 1);
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  const fs::path out = nv::shell::test::test_output("editor_sample");
  for (int v = 0; v < 3; ++v) {
    g->TB->setCurrentIndex(v);
    QApplication::processEvents();
    Paint_Image(0, 0);
    QImage& image = g->PICT[size_t(v)]->image();
    ASSERT_FALSE(image.isNull());
    image.save(QString::fromStdString((out / ("view" + std::to_string(v) + ".png")).string()));
    EXPECT_GT(drawn_pixels(image), 20) << "view " << v << " shows no network";
  }
  g->TB->setCurrentIndex(0);
  QApplication::processEvents();
  nv::shell::main_window()->grab().save(QString::fromStdString((out / "window.png").string()));
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
