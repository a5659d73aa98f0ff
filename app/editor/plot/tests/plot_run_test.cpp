// Plotting a view: margins and the scale in printer pixels written out from
// their definitions, the preview's proportions, each plot area (the current
// view, full extents with their margin, saved views and plot windows and
// their errors), a cancelled preview printing nothing, the two sheets of
// design method 101, and the printed sheet read back from the PDF.
#include "editor/plot/plot_run.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include "background/geomap.h"
#include "background/image_loaders.h"
#include "background/model_conversion.h"
#include "background/projection_files.h"
#include "background/tests/loopback_server.h"
#include "base/chooser_lists.h"
#include "editor/tests/edit_test_support.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/saved_views.h"
#include "lists/list_seams.h"
#include "model/default_printer.h"
#include "model/graphic_settings_file.h"
#include "output/output_seams.h"
#include "output/plotting/Plot_Preview.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_scale.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/print_state.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/read_tblock.h"
#include "platform/qt/printer.h"
#include "platform/qt/twips.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"
#include "shell/wiring.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

namespace ps = nv::output::Plot_Settings;

using nv::output::test::first_page_grey;
using nv::output::test::GreyPage;

// A window fitted into the drawing area 1 in inside each edge of the Letter
// sheet, less the title line's 1.1 line heights of 10 points at the bottom:
// the window's centre at the area's centre, one scale for both axes, the
// smaller of the two that fit.
struct SheetPlace {
  static constexpr double kWidth = 6.5, kHeight = 9 - 1.1 * 10 / 72;
  double cx, cy, inches_per_unit;
  SheetPlace(double left, double top, double right, double bottom)
      : cx((left + right) / 2),
        cy((top + bottom) / 2),
        inches_per_unit(std::min(kWidth / (right - left), kHeight / (top - bottom))) {}
  double x(double X) const { return 1 + kWidth / 2 + (X - cx) * inches_per_unit; }
  double y(double Y) const { return 1 + kHeight / 2 - (Y - cy) * inches_per_unit; }
};

// One PDF printer of Letter paper with a quarter-inch border it cannot
// print on, and the plot settings: border, title line in 10 points, black
// lines, 1 in margins.
void use_pdf_plotter(const std::filesystem::path& pdf) {
  std::filesystem::remove(pdf);
  nv::platform::clear_pdf_printers();
  nv::platform::add_pdf_printer("PDF Letter", pdf.string(), 0.25);
  nv::model::printer_source().printer_names = [] { return std::vector<std::string>{"PDF Letter"}; };
  nv::platform::reset_current_printer();
  nv::platform::current_printer() = {"PDF Letter", 2, 1, 1, 1, 600, 1};
  auto& g = nv::model::graphic_settings();
  auto& o = g.Drawing_Options;
  const std::pair<int, int32_t> defaults[] = {{2, 30},    {4, 200},   {6, 100},   {8, 10},    {10, 1},
                                              {11, 1000}, {12, 1000}, {13, 1000}, {14, 1000}, {15, 1},
                                              {16, 1},    {27, 1},    {7, 1},     {75, 100}};
  for (const auto& [slot, v] : defaults) o[slot] = v;
  g.Plot_Printer_Name = "PDF Letter";
  g.Plot_Font_Name = "Arial";
}

void forget_pdf_plotter() {
  nv::platform::clear_pdf_printers();
  nv::model::reset_printer_source();
  nv::platform::reset_current_printer();
}

TEST(PlotMeasures, MarginsAndScaleInPrinterPixels) {
  // 600 dots to the inch: 2.4 twips a pixel.
  EXPECT_EQ(nv::output::Plot_Pixels(500, false, 2.4), 300);
  EXPECT_EQ(nv::output::Plot_Pixels(25400, true, 2.4), 600);  // 25.4 mm
  // One print unit shows S coordinate units: 1 in for 20 units at 600 dpi
  // is 30 pixels a unit.
  EXPECT_NEAR(nv::output::Plot_Scale_Argument(20, false, 2.4, false, 1, 1), 600.0 / 20, 1e-4);
  // Design method 100, coordinates in metres, millimetre paper, 1:500: one
  // metre of ground is 2 mm of paper, 2 / 25.4 in at 600 dpi.
  const float arg = nv::output::Plot_Scale_Argument(500, true, 2.4, true, 39.37, 0.03937);
  EXPECT_NEAR(arg, 1000.0 / 500 * 0.056693 / 2.4 * 39.37 / 0.03937, 1e-3);
  EXPECT_NEAR(arg, 2 / 25.4 * 600, 0.05);
  EXPECT_EQ(nv::output::Plot_Scale_Argument(0, false, 2.4, false, 1, 1), 0);
}

// A device of 600 dpi across and 300 dpi down: half an inch is 300 pixels
// for the left and right margins and 150 for the top and bottom.
TEST(PlotMeasures, MarginsByEachAxissResolution) {
  QImage device(8, 8, QImage::Format_RGB32);
  device.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
  device.setDotsPerMeterY(static_cast<int>(std::lround(300 / 0.0254)));
  ASSERT_EQ(device.logicalDpiX(), 600);
  ASSERT_EQ(device.logicalDpiY(), 300);
  auto& o = nv::model::graphic_settings().Drawing_Options;
  auto& unit = nv::shell::model_values().Decimals_Table[ps::kMarginUnitSlot];
  const auto kept = o;
  const auto kept_unit = unit;
  unit = 0;  // inches
  o[ps::Left_Margin] = 500, o[ps::Right_Margin] = 1000, o[ps::Top_Margin] = 500, o[ps::Bottom_Margin] = 1000;
  const PlotMarginPixels m = Plot_Margin_Pixels(device);
  o = kept;
  unit = kept_unit;
  EXPECT_EQ(m.left, 300);
  EXPECT_EQ(m.right, 600);
  EXPECT_EQ(m.top, 150);
  EXPECT_EQ(m.bottom, 300);
}

TEST(PlotPreviewWindow, ThePictureTakesThePapersProportions) {
  nv::shell::test::app();
  nv::output::Plot_Preview p;
  // Landscape A3 at the design height: about 6215 twips wide, within the form.
  p.Size_Picture(420, 297);
  EXPECT_NEAR(nv::platform::twips_from_px_y(p.PICT->height()), 4395, 15);
  EXPECT_NEAR(nv::platform::twips_from_px_x(p.PICT->width()), 4395.0 * 420 / 297, 15);
  EXPECT_EQ(p.image.size(), p.PICT->size());
  // Four times as wide as high: cut to the form less 600 twips.
  nv::output::Plot_Preview q;
  q.Size_Picture(4, 1);
  EXPECT_NEAR(nv::platform::twips_from_px_x(q.PICT->width()), 7380, 15);
  EXPECT_NEAR(nv::platform::twips_from_px_y(q.PICT->height()), 1845, 15);
  // Centred, with Cancel left of the middle and Continue right of it.
  EXPECT_NEAR(q.PICT->x(), (q.width() - q.PICT->width()) / 2, 1);
  EXPECT_EQ(q.CMD[0]->geometry().right() + 1, q.width() / 2);
  EXPECT_EQ(q.CMD[1]->x(), q.width() / 2);
}

// The engine's last drawing target, recorded on the way to it.
int16_t last_draw_target = -1;
int32_t record_draw_target(int16_t target, nv::platform::DrawDC* dc, void* wnd, float load, int32_t* options,
                           int32_t* views, float* decimals, void* editor, int32_t node, int32_t cust,
                           int16_t iso, int16_t kind, int16_t zoom, double diagonal) {
  last_draw_target = target;
  return ::SetDrawVars(target, dc, wnd, load, options, views, decimals, editor, node, cust, iso, kind, zoom,
                       diagonal);
}

class PlotRunTest : public EditTest {
 protected:
  std::filesystem::path dir, pdf;
  std::unique_ptr<nv::output::SetPlot> d;
  int previews = 0;
  int16_t preview_answer = 1;
  std::vector<std::string> definitions_read;
  void SetUp() override {
    EditTest::SetUp();
    dir = nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    pdf = dir / "plot.pdf";
    use_pdf_plotter(pdf);
    nv::output::reset_output_seams();
    nv::output::output_seams().Read_TBlock = [this](const std::string& f, int32_t, int32_t,
                                                    nv::output::TitleBlock&) {
      definitions_read.push_back(f);
    };
    nv::shell::settings_globals().Current_Model = "/m/plotted";
    nv::shell::modal_driver() = [this](QDialog& dialog) {
      if (auto* p = dynamic_cast<nv::output::Plot_Preview*>(&dialog)) {
        ++previews;
        EXPECT_FALSE(p->image.isNull());
        p->image.save(QString::fromStdString((dir / "preview_picture.png").string()));
        p->grab().save(QString::fromStdString((dir / "preview_window.png").string()));
        p->CMD_Click(preview_answer);
      }
    };
    make_model({{0, 0}, {100, 0}, {100, 40}}, {{1, 2}, {2, 3}});
    // Shown, as an opened model's facilities leave it.
    DefaultFac();
    ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
  }
  void TearDown() override {
    d.reset();
    nv::shell::modal_driver() = nullptr;
    nv::output::reset_output_seams();
    forget_pdf_plotter();
    EditTest::TearDown();
  }
  nv::output::SetPlot& open(int32_t area) {
    nv::model::graphic_settings().Drawing_Options[ps::Plot_Area] = area;
    d = std::make_unique<nv::output::SetPlot>();
    d->Form_Load();
    return *d;
  }
};

TEST_F(PlotRunTest, FullExtentsPlotAfterThePreview) {
  drawing_calls().SetDrawVars = record_draw_target;
  nv::output::SetPlot& p = open(2);
  p.CMD_PLOT_Click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  int pages = 0;
  const auto words = nv::output::test::pdf_words(pdf, &pages);
  EXPECT_EQ(pages, 1);
  bool title = false;
  for (const auto& w : words) title = title || w.text.find("plotted") != std::string::npos;
  EXPECT_TRUE(title);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Preview], 1);
  // The engine is back on the view, not on the sheet's device.
  EXPECT_EQ(last_draw_target, 0);
  nv::output::test::save_pngs(pdf);
  // The network where the window puts it: the model's extents and 7.5 % of
  // the larger side on each side, fitted to the sheet.
  const SheetPlace at(-7.5, 47.5, 107.5, -7.5);
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  for (double X : {25.0, 50.0, 75.0}) EXPECT_TRUE(page.inked_near(at.x(X), at.y(0))) << "pipe 1 at " << X;
  for (double Y : {10.0, 30.0}) EXPECT_TRUE(page.inked_near(at.x(100), at.y(Y))) << "pipe 2 at " << Y;
  // Inside the triangle the pipes leave open, nothing.
  EXPECT_FALSE(page.inked_near(at.x(50), at.y(20), 10));
  EXPECT_FALSE(page.inked_near(at.x(80), at.y(30), 6));
}

// A sheet whose file cannot be written (its folder is gone, or the file
// system fills part way) says so, and the plot ends as not done; a file
// the user names nowhere says nothing.
TEST_F(PlotRunTest, APlotFileThatCannotBeWrittenIsSaid) {
  const std::filesystem::path gone = dir / "no such folder" / "plot.pdf";
  use_pdf_plotter(gone);
  nv::platform::recorded_messages().clear();
  nv::output::SetPlot& p = open(2);
  p.CMD_PLOT_Click();
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  std::vector<std::string> said;
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{"Unable To Write The Plot File (" + gone.string() + ")..."});
  // The engine is back on the view all the same.
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Preview], 1);

  // A file system that fills part way (a file-size limit, SIGXFSZ ignored):
  // the same words, the plot not done, the earlier file as it was.
  const std::filesystem::path cut = dir / "cut.pdf";
  use_pdf_plotter(cut);
  std::ofstream(cut, std::ios::binary) << "previous";
  nv::platform::recorded_messages().clear();
  nv::output::SetPlot& again = open(2);
  {
    nv::test::FileSizeLimit limit(100);
    again.CMD_PLOT_Click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  said.clear();
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{"Unable To Write The Plot File (" + cut.string() + ")..."});
  std::ifstream in(cut, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
}

// A TIFF layer under the network is printed from its printing bitmap: 8 x 4
// pixels of 5 units, its upper-left corner at (20, 35), red and blue halves
// (both dark in grey).
TEST_F(PlotRunTest, ABackgroundPictureIsPrintedUnderTheNetwork) {
  nv::background::bind_background_hooks();
  FreeImg(1, 100, 1, 1);
  ReallocImg(1);
  const std::string tif = NV_SOURCE_DIR "/app/background/tests/data/pictures/rgb16.tif";
  SetImgVal(1, 1, tif.c_str(), 0);
  SetImgVal(1, 2, "", 7);
  SetImgVal(1, 4, "", 5);
  SetImgVal(1, 5, "", 20);
  SetImgVal(1, 6, "", 35);
  SetImgVal(1, 8, "", 1);
  SetImgVal(1, 12, "", 1);
  ASSERT_EQ(nv::background::Load_TIF_Image(1, tif), 0);
  Set_View_Setting(27, 1);
  nv::model::graphic_settings().Drawing_Options[ps::Include_Background] = 1;
  nv::output::SetPlot& p = open(2);
  p.CMD_PLOT_Click();
  ASSERT_EQ(previews, 1);
  nv::output::test::save_pngs(pdf);
  const SheetPlace at(-7.5, 47.5, 107.5, -7.5);
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  for (double X : {23.0, 30.0, 45.0, 57.0})
    for (double Y : {18.0, 25.0, 32.0}) EXPECT_TRUE(page.inked_near(at.x(X), at.y(Y), 1)) << X << "," << Y;
  // Beside it, inside the triangle the pipes leave open, nothing.
  EXPECT_FALSE(page.inked_near(at.x(80), at.y(30), 6));
  EXPECT_FALSE(page.inked_near(at.x(40), at.y(10), 4));
  FreeImg(1, 100, 1, 1);
}

// A definition standing right of the map, 2 in wide, with a logo of 1 x
// 0.5 in centred at its top and two items, one filled from the model's
// values; a logo file that is no picture cancels the plot.
TEST_F(PlotRunTest, TheSheetCarriesItsTitleBlockWithTextsAndLogo) {
  nv::output::output_seams().Read_TBlock = [this](const std::string& f, int32_t x, int32_t y,
                                                  nv::output::TitleBlock& b) {
    definitions_read.push_back(f);
    nv::output::Read_TBlock(f, x, y, b);
  };
  const std::string folder = dir.string() + "/";
  auto& sg = nv::shell::settings_globals();
  sg.Definitions_Folder = sg.Images_Folder = folder;
  sg.Current_Model = folder + "plotted";
  auto& g = nv::model::graphic_settings();
  g.Title_Block_Definition = "sheet";
  g.Drawing_Options[ps::Include_Title_Block] = 1;
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(folder + "logo.bmp")));
  std::ofstream(folder + "fake.bmp") << "no picture";
  auto write_definition = [&](const std::string& logo_name) {
    std::ofstream(folder + "sheet.tdf", std::ios::binary) << nv::shell::test::crlf_lines(
        {"9.3",        " 2 ", "2",   "N/A", "Inches", "2",     "0",  logo_name, "1",
         "0.5",        "1",   "100", "100", "None",   "TITLE", "0",  "",        "Drawing",
         "00Overview", "-1 ", "JOB", "0",   "",       "Job",   "03", "-1 "});
  };
  write_definition("logo.bmp");
  std::ofstream(folder + "plotted.tbd", std::ios::binary)
      << nv::shell::test::crlf_lines({"9.2", "sheet", " 1 ", "JOB", " 1 ", "J-17"});
  // Design method 102 asks for the values before the plot.
  nv::shell::model_values().Design_Method = 102;
  int values_shown = 0;
  nv::shell::modal_driver() = [&values_shown, preview = nv::shell::modal_driver()](QDialog& dialog) {
    if (auto* v = dynamic_cast<nv::output::SetTBlock*>(&dialog)) {
      ++values_shown;
      EXPECT_EQ(v->GRD->TextMatrix(2, 1), "J-17");
      v->CMD_Click(1);
      return;
    }
    preview(dialog);
  };
  nv::output::SetPlot& p = open(2);
  p.CMD_PLOT_Click();
  EXPECT_EQ(values_shown, 1);
  ASSERT_EQ(previews, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::string text;
  for (const auto& w : nv::output::test::pdf_words(pdf)) text += w.text + " ";
  for (const char* want : {"Drawing", "Overview", "Job", "J-17"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
  nv::output::test::save_pngs(pdf);
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  // The block from 5.5 to 7.5 in across; the logo 6 to 7 in, 1 to 1.5 in down.
  EXPECT_TRUE(page.inked_near(6.5, 1.25, 2));
  EXPECT_TRUE(page.inked_near(6.2, 1.4, 2));
  // No picture: the plot stops with its message, nothing printed.
  write_definition("fake.bmp");
  std::filesystem::remove(pdf);
  nv::platform::reset_hooks();
  previews = 0;
  nv::output::SetPlot& q = open(2);
  q.CMD_PLOT_Click();
  EXPECT_EQ(previews, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Plot Error - Plot Canceled...");
}

TEST_F(PlotRunTest, ACancelledPreviewPrintsNothingAndKeepsTheDialog) {
  preview_answer = 0;
  nv::output::SetPlot& p = open(0);
  p.CMD_PLOT_Click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(p.unloaded());
}

TEST_F(PlotRunTest, SavedViewsAndPlotWindowsByNameWithTheirErrors) {
  auto& views = Saved_Views();
  views.push_back({"North", 0, 40, 50, 0, 1});
  views.push_back({"Plot Window - 2", 50, 40, 100, 0, 2});
  // Boxes no view keeps (their scale past a single's): refused by name.
  views.push_back({"Vast", 0, 1e300, 1e300, 0, 1});
  views.push_back({"Plot Window - 3", 0, 1e300, 1e300, 0, 2});
  nv::lists::list_seams().Saved_Views = views;
  struct Case {
    int32_t area;
    const char* rename;  // the list's text changed to a name not saved
    const char* message;
  };
  const Case cases[] = {
      {3, nullptr, nullptr},
      {4, nullptr, nullptr},
      {3, "north", "Selected View Not Found..."},
      {4, "Plot Window - 9", "Selected Plot Window Not Found..."},
      {3, "Vast", "Saved View Vast Has No Size The Picture Can Show - The View Is Not Changed..."},
      {4, "Plot Window - 3",
       "Saved View Plot Window - 3 Has No Size The Picture Can Show - The View Is Not Changed..."}};
  for (const Case& c : cases) {
    nv::platform::reset_hooks();
    previews = 0;
    nv::output::SetPlot& p = open(c.area);
    QComboBox* list = c.area == 3 ? p.LST[2] : p.LST[4];
    if (c.rename) list->setItemText(0, c.rename);
    p.CMD_PLOT_Click();
    if (!c.message) {
      EXPECT_EQ(previews, 1) << c.area;
      continue;
    }
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, c.message);
    EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
    EXPECT_FALSE(p.unloaded());
  }
  // No saved view chosen.
  nv::platform::reset_hooks();
  nv::lists::list_seams().Saved_Views = {nv::lists::SavedView{}};
  nv::output::SetPlot& p = open(3);
  nv::model::graphic_settings().Drawing_Options[ps::Saved_View_Choice] = -1;
  Plot_Run(p);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "No View Selected To Plot...");
}

TEST_F(PlotRunTest, DesignMethod101PrintsTheAsDesignedAndTheAsLaidSheets) {
  nv::shell::model_values().Design_Method = 101;
  auto& g = nv::model::graphic_settings();
  g.Title_Block_Definition = "sheet";
  const std::string folder = dir.string() + "/";
  nv::shell::settings_globals().Definitions_Folder = folder;
  for (const char* f : {"sheet.tdf", "sheet_aslaid.tdf"}) std::ofstream(folder + f) << "x";
  g.Drawing_Options[ps::As_Designed_Sheet] = 1;
  g.Drawing_Options[ps::As_Laid_Sheet] = 1;
  nv::output::SetPlot& p = open(2);
  p.CMD_PLOT_Click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(definitions_read, (std::vector<std::string>{folder + "sheet.tdf", folder + "sheet.tdf",
                                                        folder + "sheet_aslaid.tdf"}));
  // One job: both sheets are pages of the one file, the network on the
  // first only.
  int pages = 0;
  nv::output::test::pdf_words(pdf, &pages);
  EXPECT_EQ(pages, 2);
  nv::output::test::save_pngs(pdf);
  const SheetPlace at(-7.5, 47.5, 107.5, -7.5);
  EXPECT_TRUE(first_page_grey(pdf, 1).inked_near(at.x(50), at.y(0)));
  EXPECT_FALSE(first_page_grey(pdf, 2).inked_near(at.x(50), at.y(0)));
}

// The picked plot window, by clicks at world points through the editor's
// wait, and the editor closed during a pick.
class PlotPickTest : public EditorWindowTest {
 protected:
  std::filesystem::path pdf;
  std::unique_ptr<nv::output::SetPlot> d;
  int previews = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
    pdf = nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) /
          "plot.pdf";
    use_pdf_plotter(pdf);
    nv::output::reset_output_seams();
    nv::shell::settings_globals().Current_Model = models + "picked";
    nv::shell::modal_driver() = [this](QDialog& dialog) {
      if (auto* p = dynamic_cast<nv::output::Plot_Preview*>(&dialog)) {
        ++previews;
        p->CMD_Click(1);
      }
    };
    make_model({{0, 0}, {100, 0}, {100, 40}}, {{1, 2}, {2, 3}});
    // Shown, as an opened model's facilities leave it.
    DefaultFac();
    ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
    ASSERT_NE(open_editor(), nullptr);
    set_view(current_view(), -20, 60, 120, -20);
    nv::model::graphic_settings().Drawing_Options[ps::Plot_Area] = 1;
    d = std::make_unique<nv::output::SetPlot>();
    d->Form_Load();
  }
  void TearDown() override {
    d.reset();
    nv::shell::modal_driver() = nullptr;
    nv::output::reset_output_seams();
    forget_pdf_plotter();
    EditorWindowTest::TearDown();
  }
};

TEST_F(PlotPickTest, TwoCornersPickedAndSaved) {
  push(ScriptedAnswer::click(-10, 50));
  push(ScriptedAnswer::click(60, -10));
  nv::platform::script_answers({NV_ID_YES});
  d->CMD_PLOT_Click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::vector<std::string> shown;
  for (const auto& m : nv::platform::recorded_messages()) shown.push_back(m.text);
  EXPECT_EQ(shown, std::vector<std::string>{"Save Selected Plot Window..."});
  // The window saved as a plot window, its corners as picked (to a pixel
  // of the view: 140 units over the picture's width).
  const auto& views = Saved_Views();
  ASSERT_FALSE(views.empty());
  const auto& w = views.back();
  EXPECT_EQ(w.type, 2);
  EXPECT_EQ(w.name, "Plot Window - " + std::to_string(views.size() - 1));
  const double pixel = 140.0 / view_state().Pict_Width[current_view()];
  EXPECT_NEAR(w.left, -10, pixel);
  EXPECT_NEAR(w.right, 60, pixel);
  EXPECT_NEAR(w.top, 50, pixel);
  EXPECT_NEAR(w.bottom, -10, pixel);
  // On the sheet: pipe 1 across the window, cut at its right edge; pipe 2
  // beyond it.
  const SheetPlace at(-10, 50, 60, -10);
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  for (double X : {10.0, 30.0, 50.0}) EXPECT_TRUE(page.inked_near(at.x(X), at.y(0))) << X;
  EXPECT_FALSE(page.inked_near(at.x(64), at.y(0), 2));
  EXPECT_FALSE(page.inked_near(at.x(25), at.y(20), 10));
  nv::output::test::save_pngs(pdf);
}

TEST_F(PlotPickTest, ClosingTheEditorEndsThePickAsAnAbort) {
  push(ScriptedAnswer::run([] { gdi()->close(); }));
  d->CMD_PLOT_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(previews, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(d->unloaded());
  // Esc at the second corner: the same.
  ASSERT_NE(open_editor(), nullptr);
  d = std::make_unique<nv::output::SetPlot>();
  d->Form_Load();
  push(ScriptedAnswer::click(-10, 50));
  push(ScriptedAnswer::esc());
  d->CMD_PLOT_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(previews, 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The shipped district sample, opened from its files and plotted at full
// extents: its network inked across the sheet inside the border.
class PlotSampleTest : public EditorWindowTest {
 protected:
  void open_district() {
    for (const auto& e : std::filesystem::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
      std::filesystem::copy_file(e.path(), models + e.path().filename().string());
    nv::shell::settings_globals().Reminders_On = 0;
    nv::shell::settings_globals().Property_Folder = models;
    nv::shell::settings_globals().Current_Model = models + "District";
    nv::shell::Open_Model(-1, 1);
    take_messages();
  }
  // Inked points inside the border (1 in from each edge, 2 points in from
  // its line), in each quarter of the drawing area.
  static void expect_ink_in_each_quarter(const GreyPage& page) {
    int quarters[4] = {};
    for (int y = 74; y < page.height - 74; ++y)
      for (int x = 74; x < page.width - 74; ++x)
        if (page.grey[static_cast<size_t>(y) * page.width + x] < 128)
          ++quarters[(x < page.width / 2 ? 0 : 1) + (y < page.height / 2 ? 0 : 2)];
    for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 0) << q;
  }
  // The plot of the editor's view through the plot dialog, its preview
  // accepted.
  void plot_from_the_dialog(nv::output::SetPlot& d) {
    nv::shell::modal_driver() = [](QDialog& dialog) {
      if (auto* p = dynamic_cast<nv::output::Plot_Preview*>(&dialog)) p->CMD_Click(1);
    };
    ASSERT_NE(open_editor(), nullptr);
    d.Form_Load();
    d.CMD_PLOT_Click();
    nv::shell::modal_driver() = nullptr;
  }
  // The whole district plotted through the dialog to a PDF of the test's
  // own, with the plot options `set` gives; its pages saved as pictures.
  std::filesystem::path plot_whole_district(nv::output::SetPlot& d,
                                            const std::function<void(int32_t* options)>& set) {
    open_district();
    const std::filesystem::path pdf =
        nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) /
        "plot.pdf";
    use_pdf_plotter(pdf);
    auto& o = nv::model::graphic_settings().Drawing_Options;
    o[ps::Plot_Area] = 2;
    set(o.data());
    plot_from_the_dialog(d);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    nv::output::test::save_pngs(pdf);
    return pdf;
  }
  // The engine keeps the sizes of its last pass (label heights in the
  // sample's feet): end on a small model's sheet, as the other plot tests
  // leave it, for the tests after this one.
  static void end_on_a_small_sheet(nv::output::SetPlot& d, const std::filesystem::path& pdf) {
    Set_Coordinate_Units("Feet");
    nv::model::Set_Coord_Limits();
    make_model({{0, 0}, {100, 0}, {100, 40}}, {{1, 2}, {2, 3}});
    DefaultFac();
    ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
    use_pdf_plotter(pdf);
    Plot(d, {-7.5, 47.5, 107.5, -7.5}, 0, 0);
    forget_pdf_plotter();
  }
};

TEST_F(PlotSampleTest, TheDistrictSampleOnTheSheet) {
  open_district();
  const std::filesystem::path pdf =
      nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) / "plot.pdf";
  use_pdf_plotter(pdf);
  nv::model::graphic_settings().Drawing_Options[ps::Plot_Area] = 2;
  nv::output::SetPlot d;
  plot_from_the_dialog(d);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  expect_ink_in_each_quarter(page);
  nv::output::test::save_pngs(pdf);
  forget_pdf_plotter();
  end_on_a_small_sheet(d, pdf);
}

// The words pdftotext finds on the first page, with their boxes in points.
struct PdfWord {
  std::string text;
  double l, t, r, b;
};
std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf) {
  const std::filesystem::path html = pdf.parent_path() / (pdf.stem().string() + "_words.html");
  const std::string cmd = "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + html.string() + "'";
  std::vector<PdfWord> out;
  if (std::system(cmd.c_str()) != 0) {
    ADD_FAILURE() << "pdftotext failed";
    return out;
  }
  std::ifstream in(html);
  std::string line;
  while (std::getline(in, line)) {
    const size_t w = line.find("<word ");
    if (w == std::string::npos) continue;
    auto attr = [&](const char* name) {
      const size_t a = line.find(std::string(name) + "=\"", w);
      return a == std::string::npos ? 0.0 : std::atof(line.c_str() + a + std::strlen(name) + 2);
    };
    const size_t open = line.find('>', w), close = line.find("</word>", w);
    if (open == std::string::npos || close == std::string::npos) continue;
    out.push_back(
        {line.substr(open + 1, close - open - 1), attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax")});
  }
  return out;
}

// The whole district plotted with its pipe and node values on: the plot
// keeps the screen's rules at its own scale, so what is written there can
// be read: no word over another, and the sheet no black mass (the screen's
// share of ink, not the nodes' and customers' discs at full size).
TEST_F(PlotSampleTest, TheWholeDistrictPlotReadsAsTheScreenDoes) {
  nv::output::SetPlot d;
  const std::filesystem::path pdf = plot_whole_district(d, [](int32_t* o) {
    o[ps::Plot_Pipe_Values] = 1;
    o[ps::Plot_Node_Values] = 1;
    o[ps::Pipe_Font_Size] = 90;
  });
  const GreyPage page = first_page_grey(pdf);
  ASSERT_EQ(page.width, 612);
  expect_ink_in_each_quarter(page);
  int dark = 0, all = 0;
  for (int y = 74; y < page.height - 74; ++y)
    for (int x = 74; x < page.width - 74; ++x, ++all) dark += page.grey[size_t(y) * page.width + x] < 128;
  EXPECT_LT(double(dark) / all, 0.15) << dark << " of " << all;
  // The labels that have room are written (the main's, along its long
  // pieces; a street block is shorter than its flow label at this scale),
  // and none over another (a point's slack for the words' own boxes).
  const std::vector<PdfWord> words = pdf_words(pdf);
  int labels = 0;
  for (const PdfWord& w : words) labels += w.text == "CFH";
  EXPECT_GE(labels, 3);
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      const PdfWord &a = words[i], &b = words[j];
      const bool meet = a.l + 1 < b.r && b.l + 1 < a.r && a.t + 1 < b.b && b.t + 1 < a.b;
      EXPECT_FALSE(meet) << a.text << " over " << b.text << " at " << a.l << "," << a.t;
    }
  forget_pdf_plotter();
  end_on_a_small_sheet(d, pdf);
}

// The whole district plotted with node symbols of 2 in and customers of
// 6 in: its flow arrows and symbols keep to the picture's scale, so the
// sheet is no mass of strokes and the network still reads.
TEST_F(PlotSampleTest, LargeSymbolsKeepThePlotsArrowsAtThePicturesScale) {
  open_district();
  // Flow arrows on, node and customer symbols of the program's own share
  // of the view (1.5 % of its height); every pipe carrying gas.
  for (int v = 0; v < nv::model::kViews; ++v) {
    nv::model::graphic_settings().view(4, v) = 1;
    for (int setting : {0, 30}) nv::model::graphic_settings().view(setting, v) = -15;
  }
  char none[257] = {};
  for (int32_t p = 1; p <= int32_t(GetPdtVal(0, none, 100)); ++p) {
    SetPdtVal(p, 12, nullptr, 250.0 + p);
    SetPdtVal(p, 97, nullptr, 1.0);
  }
  const std::filesystem::path pdf =
      nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) / "plot.pdf";
  nv::output::SetPlot d;
  // The share of the drawing area inked, with node and customer symbols of
  // the sizes given (thousandths of an inch).
  auto ink = [&](int32_t nodes, int32_t custs, int16_t symbols) {
    for (int v = 0; v < nv::model::kViews; ++v)
      for (int setting : {109, 32}) nv::model::graphic_settings().view(setting, v) = symbols;
    use_pdf_plotter(pdf);
    auto& o = nv::model::graphic_settings().Drawing_Options;
    o[ps::Plot_Area] = 2;
    o[ps::Node_Symbol_Size] = nodes;
    o[ps::Customer_Symbol_Size] = custs;
    plot_from_the_dialog(d);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    const GreyPage page = first_page_grey(pdf);
    EXPECT_EQ(page.width, 612);
    int dark = 0, all = 0;
    for (int y = 74; y < page.height - 74; ++y)
      for (int x = 74; x < page.width - 74; ++x, ++all) dark += page.grey[size_t(y) * page.width + x] < 128;
    forget_pdf_plotter();
    return double(dark) / std::max(all, 1);
  };
  // The symbols hidden, only the arrows follow their size: at 2 and 6 in
  // at most the picture's share, not far from the ink of the plot's own
  // 0.1 and 0.2 in (before, strokes inches long crossed the sheet: 30 % of
  // it inked, six times as much).
  const double arrows_usual = ink(100, 200, 0), arrows_large = ink(2000, 6000, 0);
  EXPECT_GT(arrows_usual, 0.01);
  EXPECT_LT(arrows_large, 1.5 * arrows_usual) << arrows_usual;
  // The symbols shown: they keep to the share of the picture the screen
  // gives them (before, their discs covered half the sheet).
  EXPECT_LT(ink(2000, 6000, 1), 0.2);
  nv::output::test::save_pngs(pdf);
  std::filesystem::copy_file(pdf, pdf.parent_path() / "large_symbols.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  end_on_a_small_sheet(d, pdf);
}

// The district plotted in colour ("Plot In Black And White" unticked) at
// its full extents: every customer the screen shows is on the sheet in its
// green, each with its service line (one green mark each).
TEST_F(PlotSampleTest, TheColourPlotCarriesEveryCustomer) {
  nv::output::SetPlot d;
  const std::filesystem::path pdf = plot_whole_district(d, [](int32_t* o) { o[ps::Black_And_White] = 0; });
  const nv::output::test::RgbPage page = nv::output::test::page_rgb(pdf);
  ASSERT_EQ(page.width, 612);
  // The green marks, counted as groups of touching green points.
  const auto green = [&](int x, int y) {
    const uint32_t c = page.rgb[size_t(y) * page.width + x];
    return ((c >> 8) & 0xFF) > 140 && ((c >> 16) & 0xFF) < 110 && (c & 0xFF) < 110;
  };
  std::vector<char> seen(page.rgb.size(), 0);
  int marks = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (seen[size_t(y) * page.width + x] || !green(x, y)) continue;
      ++marks;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[size_t(y) * page.width + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int qx = px + dx, qy = py + dy;
            if (qx < 0 || qy < 0 || qx >= page.width || qy >= page.height) continue;
            if (seen[size_t(qy) * page.width + qx] || !green(qx, qy)) continue;
            seen[size_t(qy) * page.width + qx] = 1;
            todo.push_back({qx, qy});
          }
      }
    }
  char none[257] = {};
  EXPECT_EQ(int(GetCdtVal(0, none, 448)), 104);
  EXPECT_EQ(marks, 104) << "customers on the sheet";
  forget_pdf_plotter();
  end_on_a_small_sheet(d, pdf.parent_path() / "small.pdf");
}

// The district sample converted from its state-plane feet to Web L/L, the
// map on over tiles served from 127.0.0.1 (each one colour), plotted at full
// extents to the printer to a PDF file with no printer installed: the
// tiles' colour fills the map area under the network, the margins stay
// white, the network is drawn over it.
TEST_F(PlotSampleTest, TheDistrictInWebLLOverServedTilesPrintedToFile) {
  open_district();
  nv::background::bind_background_hooks();
  nv::background::Projection_Params params;
  std::string unit;
  ASSERT_EQ(
      nv::background::Read_PRJ_File(NV_SOURCE_DIR "/store/gis/tests/data/prj/lambert_ftus.prj", params, unit),
      0);
  int16_t lengths = 0, conversion = 1;
  std::string target = "Feet";
  ASSERT_EQ(nv::background::Project_Model(params, lengths, conversion, target), 0);
  ASSERT_EQ(nv::shell::model_values().Coord_Units, "Degrees L/L");
  Set_Coordinate_Units("Web L/L");
  nv::model::Set_Coord_Limits();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Calc_Model_Extents(0, x0, y0, x1, y1, 0);
  // A district of a few miles, on the web map.
  ASSERT_GT(x0, -180);
  ASSERT_LT(x1, 180);
  ASSERT_GT(y0, -85);
  ASSERT_LT(y1, 85);
  ASSERT_GT(x1 - x0, 0.001);
  ASSERT_LT(x1 - x0, 1);

  nv::background::test::LoopbackServer server;
  const uint32_t tile_colour = 0xFFF0C060u;  // a light orange: no ink in grey
  const std::string tile = nv::background::test::solid_png(tile_colour);
  server.handler = [&tile](const std::string& path) -> nv::background::test::ServedAnswer {
    if (path.rfind("/tiles/", 0) == 0) return {200, tile, "image/png"};
    return {404, "", "text/plain"};
  };
  nv::background::GeoMapSettings g;
  g.google_template = server.base() + "/tiles/{z}/{x}/{y}.png";
  g.OSMap_Tile_Folder = models + "map_tiles";
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), g));
  nv::background::reset_geomap_state();
  editor_seams().GeoMap_Service = 9;
  nv::shell::startup_globals().GeoMap_On = 1;

  const std::filesystem::path dir =
      nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  use_pdf_plotter(dir / "unused.pdf");
  nv::output::test::NoPrinterInstalled none(dir);
  nv::platform::current_printer().DeviceName = nv::platform::kFilePrinterName;
  nv::model::graphic_settings().Plot_Printer_Name = nv::platform::kFilePrinterName;
  auto& o = nv::model::graphic_settings().Drawing_Options;
  o[ps::Plot_Area] = 2;
  o[ps::Include_Background] = 1;
  o[ps::Black_And_White] = 0;  // the tiles in their colour
  // The map under the network is what is measured: no value labels, which
  // at a readable size cover much of a whole district's sheet.
  o[ps::Plot_Pipe_Values] = 0;
  nv::shell::modal_driver() = [&dir](QDialog& dialog) {
    if (auto* p = dynamic_cast<nv::output::Plot_Preview*>(&dialog)) {
      p->image.save(QString::fromStdString((dir / "preview_picture.png").string()));
      p->CMD_Click(1);
    }
  };
  ASSERT_NE(open_editor(), nullptr);
  Set_View_Setting(27, 1);
  nv::output::SetPlot d;
  d.Form_Load();
  d.CMD_PLOT_Click();
  nv::shell::modal_driver() = nullptr;
  nv::shell::startup_globals().GeoMap_On = 0;
  editor_seams().GeoMap_Service = 0;
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(none.asked.size(), 1u);
  const std::filesystem::path pdf = none.file(1);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  nv::output::test::save_pngs(pdf);
  // Only tiles were asked for, here: the preview's level and the sheet's.
  ASSERT_FALSE(server.paths.empty());
  std::set<int> levels;
  for (const std::string& p : server.paths) {
    int z = 0, x = 0, y = 0;
    char tail[8] = {};
    ASSERT_EQ(std::sscanf(p.c_str(), "/tiles/%d/%d/%d.%3s", &z, &x, &y, tail), 4) << p;
    EXPECT_STREQ(tail, "png");
    levels.insert(z);
  }
  EXPECT_LE(levels.size(), 2u);

  const nv::output::test::RgbPage page = nv::output::test::page_rgb(pdf);
  ASSERT_EQ(page.width, 612);
  // The map fills the window as it is fitted to the sheet (the model's
  // extents and 7.5 % of the larger side about them): most of it the
  // tiles' colour, the network over it; the margins white.
  const double m = static_cast<float>(0.075 * std::max(x1 - x0, y1 - y0));
  const SheetPlace at(x0 - m, y1 + m, x1 + m, y0 - m);
  const double L = at.x(x0 - m), R = at.x(x1 + m), T = at.y(y1 + m), B = at.y(y0 - m);
  const uint32_t want = tile_colour & 0xFFFFFF;
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12) return false;
    return true;
  };
  int tiled = 0, other = 0;
  for (double y = T + 0.1; y < B - 0.1; y += 0.05)
    for (double x = L + 0.1; x < R - 0.1; x += 0.05) (near(page.at(x, y), want) ? tiled : other) += 1;
  // The network's pipes cover about a tenth of the window.
  EXPECT_GT(tiled, 4 * other) << tiled << " " << other;
  for (auto [x, y] : {std::pair{0.5, 0.5},
                      {8.0, 5.5},
                      {4.25, 0.4},
                      {0.4, 5.5},
                      {L - 0.05, (T + B) / 2},
                      {R + 0.05, (T + B) / 2},
                      {(L + R) / 2, T - 0.05},
                      {R - 0.05, B + 0.05}})
    EXPECT_TRUE(near(page.at(x, y), 0xFFFFFF)) << x << "," << y;
  // The network is over the map: ink in each quarter of the area.
  expect_ink_in_each_quarter(first_page_grey(pdf));
  forget_pdf_plotter();
  nv::background::reset_geomap_state();
  end_on_a_small_sheet(d, dir / "small.pdf");
}

}  // namespace
}  // namespace nv::editor::test
