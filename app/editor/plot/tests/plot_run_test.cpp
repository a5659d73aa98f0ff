// Plotting a view: margins and the scale in printer pixels written out from
// their definitions, the preview's proportions, each plot area (the current
// view, full extents with their margin, saved views and plot windows and
// their errors), a cancelled preview printing nothing, the two sheets of
// design method 101, and the printed sheet read back from the PDF.
#include "editor/plot/plot_run.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/saved_views.h"
#include "lists/list_seams.h"
#include "model/default_printer.h"
#include "output/output_seams.h"
#include "output/plotting/Plot_Preview.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_scale.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/print_state.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/qt/printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

namespace ps = nv::output::Plot_Settings;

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
    std::filesystem::remove(pdf);
    nv::platform::clear_pdf_printers();
    nv::platform::add_pdf_printer("PDF Letter", pdf.string(), 0.25);
    nv::model::printer_source().printer_names = [] { return std::vector<std::string>{"PDF Letter"}; };
    nv::platform::reset_current_printer();
    nv::platform::current_printer() = {"PDF Letter", 2, 1, 1, 1, 600, 1};
    nv::output::reset_output_seams();
    nv::output::output_seams().Read_TBlock = [this](const std::string& f, int32_t, int32_t,
                                                    nv::output::TitleBlock&) {
      definitions_read.push_back(f);
    };
    auto& g = nv::model::graphic_settings();
    auto& o = g.Drawing_Options;
    const std::pair<int, int32_t> defaults[] = {{2, 30},    {4, 200},   {6, 100},   {8, 10},    {10, 1},
                                                {11, 1000}, {12, 1000}, {13, 1000}, {14, 1000}, {15, 1},
                                                {16, 1},    {27, 1},    {7, 1}};
    for (const auto& [slot, v] : defaults) o[slot] = v;
    g.Plot_Printer_Name = "PDF Letter";
    g.Plot_Font_Name = "Arial";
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
  }
  void TearDown() override {
    d.reset();
    nv::shell::modal_driver() = nullptr;
    nv::output::reset_output_seams();
    nv::platform::clear_pdf_printers();
    nv::model::reset_printer_source();
    nv::platform::reset_current_printer();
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
  nv::output::test::save_pngs(pdf);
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
  nv::lists::list_seams().Saved_Views = views;
  struct Case {
    int32_t area;
    const char* rename;  // the list's text changed to a name not saved
    const char* message;
  };
  const Case cases[] = {{3, nullptr, nullptr},
                        {4, nullptr, nullptr},
                        {3, "north", "Selected View Not Found..."},
                        {4, "Plot Window - 9", "Selected Plot Window Not Found..."}};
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
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace nv::editor::test
