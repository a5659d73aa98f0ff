// The attachment type chooser (entries with and without the online map, the
// first and the last answer, Cancel still remembering) and the scale
// calculator (the factor against feet / dpi written out, "9999999" never
// applied, its values file read, written and read back).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "background/CalcBMP.h"
#include "background/SetAttachmentType.h"
#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"
#include "lists/list_control.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"
#include "shell/wiring.h"

namespace nv::background {
namespace {

class AttachmentDialogsTest : public nv::editor::test::EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  void SetUp() override {
    EditorTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
    nv::shell::reset_form_placement_state();
    nv::shell::startup_globals().GeoMap_On = 0;
    bind_background_hooks();
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    calc_bmp_target() = nullptr;
    nv::shell::startup_globals().GeoMap_On = 0;
    EditorTest::TearDown();
  }
  // The chooser through its form name, driven: the captions shown, the one
  // selected, then `row` chosen (-1 keeps the selection) and `button` pressed.
  int16_t choose(int row, int16_t button, std::vector<std::string>* shown = nullptr, std::string* selected = nullptr) {
    nv::shell::modal_driver() = [&](QDialog& dialog) {
      auto& d = dynamic_cast<SetAttachmentType&>(dialog);
      if (shown) {
        shown->clear();
        for (int i = 0; i < d.LST->count(); ++i) shown->push_back(d.LST->item(i)->text().toStdString());
      }
      if (selected) *selected = d.list->text();
      if (row >= 0) d.list->set_list_index(row);
      d.CMD[size_t(button)]->click();
    };
    nv::shell::menu_seams().Show_Form("SetAttachmentType", true);
    return nv::shell::settings_globals().Dialog_Result;
  }
};

TEST_F(AttachmentDialogsTest, TypeChooserEntriesAndLastAnswer) {
  std::vector<std::string> shown;
  std::string selected;
  // The map display off: seven kinds, sorted, the first selected the first time.
  EXPECT_EQ(choose(-1, 1, &shown, &selected), 1);
  const std::vector<std::string> seven = {
      "BMP - Windows Bitmap Style Raster Or Image File",
      "DXF - Drawing Exchange Format Style CAD File",
      "JPG - Joint Photographic Experts Group (JPEG) Style Raster Or Image File",
      "KML - Keyhole Markup Language Style GIS File",
      "PDF - Portable Document Format Style Document File",
      "SHP - Shapefile Style GIS File",
      "TIF - Tagged Image File Format (TIFF) Style Raster Or Image File"};
  EXPECT_EQ(shown, seven);
  EXPECT_EQ(selected, seven[0]);
  // PDF chosen; the next opening shows it again.
  EXPECT_EQ(choose(4, 1), 4);
  EXPECT_EQ(choose(-1, 0, nullptr, &selected), -1);
  EXPECT_EQ(selected, seven[4]);
  // Cancel answers -1 and still remembers the entry shown (TIF).
  EXPECT_EQ(choose(6, 0), -1);
  choose(-1, 0, nullptr, &selected);
  EXPECT_EQ(selected, seven[6]);
  // The placement file keeps the last answer for the next run.
  nv::shell::reset_form_placement_state();
  choose(-1, 0, nullptr, &selected);
  EXPECT_EQ(selected, seven[6]);
  // With the map on, the map service is offered (code 11).
  nv::shell::startup_globals().GeoMap_On = 1;
  EXPECT_EQ(choose(2, 1, &shown), 11);
  EXPECT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[2], "Geographic Map Service");
  // The map off again: a remembered 11 is not offered, the first entry is selected.
  nv::shell::startup_globals().GeoMap_On = 0;
  choose(-1, 0, nullptr, &selected);
  EXPECT_EQ(selected, seven[0]);
}

TEST_F(AttachmentDialogsTest, ScaleFactorIsFeetOverResolution) {
  struct Case {
    const char* dpi;
    const char* feet;
    const char* shown;
  } cases[] = {
      {"200", "100", "0.500"},  // 100 / 200
      {"96", "50", "0.521"},    // 50 / 96 = 0.52083
      {"300", "1", "0.003"},    // 0.00333
      {"0", "100", "9999999"},
      {"", "100", "9999999"},
      {"1.00", "1.00", "1.000"},
      // A box that only begins with a number gives none (it was read by
      // its leading digits: 0.003 and 100.000).
      {"300abc", "1", "9999999"},
      {"1,5", "100", "9999999"},
      {"200", "abc", "9999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(calc_bmp_factor(c.dpi, c.feet), c.shown) << c.dpi << " " << c.feet;
}

TEST_F(AttachmentDialogsTest, CalculatorAppliesOnlyAComputedFactorAndKeepsItsValues) {
  std::vector<std::string> applied;
  calc_bmp_target() = [&](const std::string& f) { applied.push_back(f); };
  const std::string ini = nv::shell::settings_globals().Settings_Folder + "CalcBMP.ini";
  auto run = [&](const char* dpi, const char* feet, int16_t button, std::string* shown = nullptr,
                 std::string* start = nullptr) {
    nv::shell::modal_driver() = [&](QDialog& dialog) {
      auto& d = dynamic_cast<CalcBMP&>(dialog);
      if (start) *start = d.DAT[0]->text().toStdString() + "|" + d.DAT[1]->text().toStdString() + "|" +
                          d.PNL->text().toStdString();
      if (dpi) d.DAT[0]->setText(dpi);
      if (feet) d.DAT[1]->setText(feet);
      if (shown) *shown = d.PNL->text().toStdString();
      d.CMD[size_t(button)]->click();
    };
    nv::shell::menu_seams().Show_Form("CalcBMP", true);
  };
  // No values file: both boxes "1.00", 1.000 shown.
  std::string start, shown;
  run(nullptr, nullptr, 0, nullptr, &start);
  EXPECT_EQ(start, "1.00|1.00|1.000");
  // 1 inch = 100 feet at 200 dpi, applied.
  run("200", "100", 1, &shown);
  EXPECT_EQ(shown, "0.500");
  EXPECT_EQ(applied, std::vector<std::string>{"0.500"});
  // The values file: four lines, read back at the next opening.
  std::ifstream in(ini, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "200\r\n100\r\nPixels Per Inch (DPI)\r\nInch = Feet\r\n");
  EXPECT_FALSE(std::filesystem::exists(ini + ".tmp"));
  run(nullptr, nullptr, 0, nullptr, &start);
  EXPECT_EQ(start, "200|100|0.500");
  // A resolution of 0 shows "9999999", which Apply does not hand on.
  run("0", nullptr, 1, &shown);
  EXPECT_EQ(shown, "9999999");
  EXPECT_EQ(applied.size(), 1u);
  // Apply takes each box as one number, naming the one that is none; the
  // calculator stays.
  for (const char* typed : {"abc", "1,5", "", "300abc"})
    for (int box : {0, 1}) {
      SCOPED_TRACE(std::string(typed) + " in box " + std::to_string(box));
      bool stayed = false;
      nv::shell::modal_driver() = [&](QDialog& dialog) {
        auto& d = dynamic_cast<CalcBMP&>(dialog);
        d.DAT[0]->setText("200");
        d.DAT[1]->setText("100");
        d.DAT[size_t(box)]->setText(typed);
        nv::platform::recorded_messages().clear();
        d.CMD[1]->click();
        stayed = !d.unloaded();
        d.CMD[0]->click();
      };
      nv::shell::menu_seams().Show_Form("CalcBMP", true);
      EXPECT_TRUE(stayed);
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                std::string("Invalid Number For The ") + (box == 0 ? "Image Resolution" : "Image Scale") +
                    " - Enter A Numeric Value...");
      EXPECT_EQ(applied.size(), 1u);
    }
  // Close applies nothing.
  run("96", "50", 0, &shown);
  EXPECT_EQ(shown, "0.521");
  EXPECT_EQ(applied.size(), 1u);
  // Empty or missing lines start at "1.00".
  std::ofstream(ini, std::ios::binary) << "\r\n";
  EXPECT_EQ(read_calc_bmp_ini(ini).resolution, "1.00");
  EXPECT_EQ(read_calc_bmp_ini(ini).feet, "1.00");
  EXPECT_EQ(read_calc_bmp_ini(ini + ".none").resolution, "1.00");
}

}  // namespace
}  // namespace nv::background
