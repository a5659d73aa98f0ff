// The district sample's labels: the text settings chosen in their dialog
// and applied show as text beside its pipes and nodes.
#include <QImage>
#include <QListWidget>
#include <filesystem>

#include "base/model_io.h"
#include "display/SetText.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/colour_box.h"
#include "shell/model_files.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class SampleLabels : public EditorWindowTest {};

void tick(QListWidget* list, const QString& caption) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == caption) {
      set_entry_checked(list, i, true);
      return;
    }
  ADD_FAILURE() << "no entry " << caption.toStdString();
}

// Points in the picture drawn in the colour given.
int pixels_of(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

TEST_F(SampleLabels, AppliedTextSettingsShowOnTheDistrict) {
  nv::shell::settings_globals().Reminders_On = 0;
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/properties"))
    fs::copy_file(e.path(), models + e.path().filename().string());
  nv::shell::settings_globals().Property_Folder = models;
  nv::shell::settings_globals().Current_Model = models + "District";
  nv::shell::Open_Model(-1, 1);
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  {
    SetText d;
    d.CK_PIPE_OK->setChecked(true);
    d.CK_NODE_OK->setChecked(true);
    tick(d.LST_PIPE, "Pipe Flow Rate");
    tick(d.LST_NODE, "Node Pressure");
    // A colour no pipe or node of the sample is drawn in.
    d.PNL_PIPE->set_back_colour(0x0000C8);
    d.PNL_NODE->set_back_colour(0x00C800);
    d.CMD_CLOSE_Click();
  }
  // Zoomed in inside the sample's display limits (2000 ft): the labels show.
  {
    ViewExtents& e = view_state().View_Extents[0];
    const double cx = (e.Left + e.Right) / 2, cy = (e.Top + e.Bottom) / 2, w = (e.Right - e.Left) / 10,
                 h = (e.Top - e.Bottom) / 10;
    e = ViewExtents{cx - w, cy + h, cx + w, cy - h, cy};
  }
  Paint_Image(0, 0);
  QImage& image = g->PICT[0]->image();
  ASSERT_FALSE(image.isNull());
  const fs::path out = nv::shell::test::test_output("editor_sample_labels");
  image.save(QString::fromStdString((out / "district.png").string()));
  // Colour references are 0x00BBGGRR.
  EXPECT_GT(pixels_of(image, qRgb(0xC8, 0, 0)), 50) << "no pipe label";
  EXPECT_GT(pixels_of(image, qRgb(0, 0xC8, 0)), 50) << "no node label";
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
