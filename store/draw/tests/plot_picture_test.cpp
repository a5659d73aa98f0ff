// The fixture network with user texts and graphics plotted whole: to a PDF
// (rendered back to an image) and to the plot preview, both kept as PNG in
// the test's output folder to be looked at.
#include "annotation_fixture.h"
// clang-format off
#include <QPrinter>
#include <QPageLayout>
#include <QPageSize>
#include <filesystem>
#include "store/draw/exports_draw.h"
#ifdef NV_HAVE_POPPLER
#include <poppler/qt6/poppler-qt6.h>
#endif
// clang-format on

using namespace nv::store;

namespace {

class PlotPictureTest : public draw_test::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    build();
    const int32_t a = text("Main Street", 60, 380, 12);
    gtx(a).TextColor = 0x000080;
    const int32_t b = text("Service area east of the river", 600, 150, 8);
    gtx(b).Width = 120;
    gtx(b).TextColor = 0x004000;
    for (int k = 0; k < 2; ++k) {
      const int32_t g = graphic(1, 1, 600 + 60 * k, 40 + 20 * k, 660 + 60 * k, 60 + 20 * k);
      ugd(g).SymbolStyle = 10;
      ugd(g).Rotation = 12;
    }
    const int32_t m = graphic(2, 3, 860, 120, 980, 20);
    ugd(m).LineColor = 0x808080;
    const int32_t s = graphic(3, 1, 40, 20, 500, 20);
    ugd(s).SymbolStyle = 11;
    ugd(s).Rotation = 15;
    s_.options[15] = s_.options[27] = s_.options[70] = 1;
    s_.options[2] = 20;
    s_.options[75] = 100;
    s_.options[72] = 100;
    s_.options[8] = 10;
    s_.options[6] = 80;  // symbols 0.08 in on paper
    s_.options[4] = 60;  // customers 0.06 in
    s_.view[109] = 1;
    out_ = std::filesystem::path(NV_TEST_OUTPUT_DIR) / "draw_tests";
    std::filesystem::create_directories(out_);
  }

  // The plot itself, as the program's plot command runs it.
  int32_t plot(nv::platform::DrawDC* target, nv::platform::DrawDC* printer, int16_t kind, int32_t pw, int32_t ph) {
    SetDrawVars(kind, target, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
    // The view's own scale, which gives the lengths per coordinate unit.
    SetNVGDIScale(-20, 420, 1020, -20, 1040, 440, 1.0f, 440);
    const int32_t dpi = printer->GetDeviceCaps(nv::platform::LOGPIXELSY);
    const int32_t block = dpi * 3 / 4;  // three quarters of an inch high, at the bottom
    const std::string labels = "Model\tDate\tScale\t\tMains\tValve\t";
    const std::string data =
        "Fixture network\t00Drawing engine\t-1\t01\t-1\t07\t-1\t08\t-1\t040102\t8404992\t0600100200\t255\t";
    int16_t seps[7] = {0, 1, 0, 0, 0, 1, 0};
    int32_t cw = 0, ch = 0, cx = 0, cy = 0;
    const int32_t r = StartPlot(target, printer, dpi / 2, dpi / 2, dpi / 2, dpi / 2 + block, -20, 420, 1020, -20,
                                "Arial", 0, pw, ph, 0, block, nullptr, 0, 0, 0, 0, 0, 1, 1, 4, 6, seps,
                                labels.c_str(), static_cast<int16_t>(labels.size()), data.c_str(),
                                static_cast<int16_t>(data.size()), 2, 120, "Letter", "Fixture", "17 Dec 2026", 3.0f,
                                "Feet", &cw, &ch, &cx, &cy, 0, 0);
    if (r != 1) return r;
    int16_t a = 1, b = 1, c = 1;  // the display colours made first
    DrawPict(1, count_links(), 1, count_nodes(), 1, count_custs(), 1, texts(), 1, graphics(), 1, &a, &b, &c, 0);
    EndPlot(target);
    return r;
  }
  static int dark_pixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
  }
  std::filesystem::path out_;
};

TEST_F(PlotPictureTest, FixtureToPdfAndPreview) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Landscape);
  const std::string pdf = (out_ / "fixture_plot.pdf").string();
  printer.setOutputFileName(QString::fromStdString(pdf));
  nv::platform::QtDc pdc(&printer);
  ASSERT_EQ(plot(&pdc, &pdc, 1, 1, 1), 1);
  ASSERT_GT(std::filesystem::file_size(pdf), 1000u);

  // The preview: a picture a third of the sheet, at the screen's resolution.
  const int32_t W = pdc.GetDeviceCaps(nv::platform::PHYSICALWIDTH), H = pdc.GetDeviceCaps(nv::platform::PHYSICALHEIGHT);
  QImage preview(W / 3, H / 3, QImage::Format_RGB32);
  preview.fill(Qt::white);
  nv::platform::QtDc vdc(&preview);
  ASSERT_EQ(plot(&vdc, &pdc, 2, preview.width(), preview.height()), 1);
  const QImage& shown = *vdc.image();
  shown.save(QString::fromStdString((out_ / "fixture_plot_preview.png").string()));
  EXPECT_GT(dark_pixels(shown), 500);

#ifdef NV_HAVE_POPPLER
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QString::fromStdString(pdf));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->numPages(), 1);
  std::unique_ptr<Poppler::Page> page = doc->page(0);
  const QImage rendered = page->renderToImage(100, 100);
  ASSERT_FALSE(rendered.isNull());
  rendered.save(QString::fromStdString((out_ / "fixture_plot_pdf.png").string()));
  EXPECT_GT(dark_pixels(rendered), 500);
  // The page border lies half an inch in from the left edge, at 100 dpi.
  const QImage g = rendered.convertToFormat(QImage::Format_RGB32);
  bool border = false;
  for (int x = 45; x <= 55; ++x) border |= qGray(g.pixel(x, g.height() / 3)) < 100;
  EXPECT_TRUE(border);
#endif
}

}  // namespace
