// Add User Graphic Image in the editor window, as a new user meets it: an
// empty images folder is named in the prompt's entry box, a picture typed by
// its path elsewhere is copied into the images folder (the layer keeps its
// name, as the loader reads it there) and it loads again after the layer
// list is saved and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/path_text.h"
#include "choosers/GetFileShort.h"
#include "display/background_layers.h"
#include "editor/annotation/ugd_images.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"
#include "editwin/scripted_input.h"
#include "editwin/view_settings.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

// An empty images folder, a picture in a folder beside it, and the editor
// open on a small network with no picture layers.
class UserPictureTest : public EditorWindowTest {
 protected:
  std::string images, outside;
  GDI* g = nullptr;

  void SetUp() override {
    EditorWindowTest::SetUp();
    images = tree.folder("Images");
    outside = tree.folder("elsewhere");
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(outside);
    nv::shell::settings_globals().Images_Folder = images;
    make_model({{0, 0}, {400, 0}, {400, 300}}, {{1, 2}, {2, 3}});
    ReadUGData(1, 0, "", 0);
    DefaultFac();
    ResetFacSettings();
    FreeImg(1, 100, 1, 1);
    ReallocImg(0);
    g = open_editor();
    ASSERT_NE(g, nullptr);
  }
  void save_picture(const std::string& name, const char* format, QColor colour) const {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(outside + name), format));
  }
  std::string copied_note(const std::string& name) const {
    return "The Picture " + outside + name + " Was Copied Into The Images Folder " + images +
           " - The Model Names It There...";
  }
};

TEST_F(UserPictureTest, APictureTypedByItsPathIsCopiedIntoTheImagesFolder) {
  save_picture("site.bmp", "BMP", QColor(200, 30, 30));
  const auto shots = nv::shell::test::test_output("annotation_image_window");
  std::string hint;
  push(A::run([&] {
    auto* list = qobject_cast<QComboBox*>(g->prompt_entry());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->lineEdit(), nullptr) << "the list takes a typed name";
    EXPECT_EQ(list->count(), 0);
    // The whole hint is the entry's tip; what it shows may be cut to its width.
    hint = list->lineEdit()->toolTip().toStdString();
    nv::shell::main_window()->grab().save(QString::fromStdString((shots / "empty_list.png").string()));
    // On an entry too narrow for it, the hint keeps its start and its
    // instruction, cut in the folder; its tip holds it whole.
    const int width = list->lineEdit()->width();
    list->lineEdit()->resize(220, list->lineEdit()->height());
    g->set_entry_hint(hint);
    const QString cut = list->lineEdit()->placeholderText();
    EXPECT_TRUE(cut.startsWith("No BMP") && cut.endsWith("Browse...") && cut.contains(QChar(0x2026)))
        << cut.toStdString();
    EXPECT_EQ(list->lineEdit()->toolTip().toStdString(), hint);
    list->lineEdit()->resize(width, list->lineEdit()->height());
    g->set_entry_hint(hint);
    ScriptedInput::post(A::typed(QString::fromStdString(outside + "site.bmp")));
  }));
  push(A::click(100, 250));
  push(A::typed("200"));
  CMD_Add_UGD_Image();
  EXPECT_NE(hint.find("No BMP, JPG Or DXF File In " + images), std::string::npos) << hint;
  ASSERT_EQ(int32_t(GetUgdVal(0, 726)), 1);
  EXPECT_TRUE(std::filesystem::exists(images + "site.bmp"));
  char name[257] = {};
  GetImgVal(1, name, 1);
  EXPECT_STREQ(name, "site.bmp");
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], copied_note("site.bmp"));
  Set_View_Setting(5, 0xFFFFFF);
  set_view(0, -10, 310, 410, -10);
  Paint_Image(1, 1);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  nv::shell::main_window()->grab().save(QString::fromStdString((shots / "placed_picture.png").string()));

  // Saved and read back, the layer's picture loads from the images folder
  // with no word, the one outside gone.
  std::filesystem::remove(outside + "site.bmp");
  const std::string model = models + "pictures";
  ASSERT_GT(SaveImg((model + ".img").c_str(), "10.1"), 0);
  FreeImg(1, 100, 1, 1);
  ReallocImg(0);
  Read_Image_List(model, 0);
  ASSERT_EQ(int32_t(GetImgVal(0, nullptr, 15)), 1);
  Load_Background_Image(1);
  EXPECT_TRUE(take_messages().empty());
}

// Return on the empty entry opens the file chooser; cancelled, the prompt
// asks again; a picture chosen there is copied in and placed as a typed
// path is.
TEST_F(UserPictureTest, ReturnOnTheEmptyEntryChoosesThePictureAndACancelAsksAgain) {
  save_picture("plan.jpg", "JPG", QColor(30, 30, 200));
  std::vector<std::string> captions, asked;
  drive();
  steps.push_back([&](QDialog& d) {
    captions.push_back(d.windowTitle().toStdString());
    dynamic_cast<nv::shell::GetFileShort&>(d).Press_Cancel();
  });
  steps.push_back([&](QDialog& d) {
    captions.push_back(d.windowTitle().toStdString());
    auto& c = dynamic_cast<nv::shell::GetFileShort&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, outside + "plan.jpg");
    c.Press_Continue();
  });
  const auto prompt_then_return = [&] {
    return A::run([&] {
      asked.push_back(g->LBL[1]->text().toStdString());
      ScriptedInput::post(A::typed(""));
    });
  };
  push(prompt_then_return());
  push(prompt_then_return());
  push(A::click(100, 250));
  push(A::typed("200"));
  CMD_Add_UGD_Image();
  EXPECT_TRUE(steps.empty()) << "the chooser did not open on each Return";
  EXPECT_EQ(captions, (std::vector<std::string>(2, "User Graphic Image Filename...")));
  ASSERT_EQ(asked.size(), 2u);
  for (const std::string& p : asked) EXPECT_EQ(p.rfind("User Graphic Image Filename", 0), 0u) << p;
  ASSERT_EQ(int32_t(GetUgdVal(0, 726)), 1);
  EXPECT_NEAR(GetUgdVal(1, 703), 100, 1);
  EXPECT_NEAR(GetUgdVal(1, 704), 250, 1);
  EXPECT_DOUBLE_EQ(GetUgdVal(1, 712), 200);
  EXPECT_TRUE(std::filesystem::exists(images + "plan.jpg"));
  char name[257] = {};
  GetImgVal(1, name, 1);
  EXPECT_STREQ(name, "plan.jpg");
  EXPECT_EQ(take_messages(), std::vector<std::string>{copied_note("plan.jpg")});
}

// After a picture is placed its name is the prompt's default: cleared and
// answered with Return, the chooser opens in the images folder, where that
// name lives (it opened in the working folder with the name as its pattern).
TEST_F(UserPictureTest, TheChooserOpensInTheImagesFolderAfterAPictureIsPlaced) {
  save_picture("site.bmp", "BMP", QColor(200, 30, 30));
  push(A::typed(QString::fromStdString(outside + "site.bmp")));
  push(A::click(100, 250));
  push(A::typed("200"));
  CMD_Add_UGD_Image();
  ASSERT_EQ(int32_t(GetUgdVal(0, 726)), 1);
  take_messages();
  std::string offered, folder, name_box;
  std::vector<std::string> files;
  drive();
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::GetFileShort&>(d);
    folder = c.FILE_LST->path();
    files = c.FILE_LST->names();
    name_box = nv::shell::combo_text(c.DAT_FILENAME);
    c.Press_Cancel();
  });
  push(A::run([&] {
    offered = nv::shell::combo_text(qobject_cast<QComboBox*>(g->prompt_entry()));
    ScriptedInput::post(A::typed(""));
  }));
  push(A::esc());
  CMD_Add_UGD_Image();
  EXPECT_EQ(offered, "site.bmp");
  EXPECT_TRUE(steps.empty()) << "no chooser opened";
  EXPECT_EQ(nv::shell::with_trailing_separator(folder), images);
  EXPECT_EQ(name_box.find("site.bmp"), std::string::npos) << name_box;
  EXPECT_NE(std::find(files.begin(), files.end(), "site.bmp"), files.end());
  EXPECT_EQ(int32_t(GetUgdVal(0, 726)), 1);
}

}  // namespace
}  // namespace nv::editor::test

