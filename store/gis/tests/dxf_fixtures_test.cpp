// The hand-made drawings of data/dxf (every entity kind, texts, blocks with
// their .lyr file, the same with CR LF line ends) loaded whole, drawn to a
// picture for a person to compare, cut at every byte and mixed with garbage.
#include <filesystem>
#include <random>
#include <string>

#include "store/gis/tests/dxf_test_util.h"

#if NV_HAVE_QT_DC
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#endif

using namespace dxf_test;

namespace {

struct Fixture {
  const char* name;
  int32_t count;
} const kFixtures[] = {{"hand_entities", 29},
                       {"hand_texts", 6},
                       {"hand_blocks", 36},
                       {"hand_blocks_crlf", 36},
                       {"ogr_drawing", 6}};

class DxfFixturesTest : public DxfTest {
 protected:
  // The fixture copied (with its .lyr) into the test's folder.
  std::string copy(const char* name) {
    const auto from = gis_test::data_dir() / "dxf";
    std::string base = path(name);
    for (const char* ext : {".dxf", ".lyr"})
      if (std::filesystem::exists(from / (std::string(name) + ext)))
        std::filesystem::copy_file(from / (std::string(name) + ext), base + ext,
                                   std::filesystem::copy_options::overwrite_existing);
    return base;
  }
  int32_t load_fixture(const char* name) {
    const std::string base = copy(name);
    if (!r_) r_ = add_layer(2, (base + ".dxf").c_str());
    return LoadDXF(r_, base.c_str());
  }

#if NV_HAVE_QT_DC
  // A plain picture of the row, off layers left out, to look at beside the
  // drawing in a CAD viewer (the drawing engine's own layer drawing lands
  // later).
  void picture(const char* name) {
    double x0, y0, x1, y1;
    extents(x0, y0, x1, y1);
    // Room round the extents for texts, which reach past their points.
    const double mx = (x1 - x0) * 0.15 + 1, my = (y1 - y0) * 0.15 + 1;
    x0 -= mx, x1 += mx, y0 -= my, y1 += my;
    const double w = std::max(x1 - x0, 1e-9), h = std::max(y1 - y0, 1e-9);
    const int size = 800, margin = 40;
    const double k = (size - 2 * margin) / std::max(w, h);
    auto px = [&](double x) { return margin + (x - x0) * k; };
    auto py = [&](double y) { return size - margin - (y - y0) * k; };
    // Texts need the font database, which needs an application.
    if (!QGuiApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char arg0[] = "gis_tests";
      static char* argv[] = {arg0, nullptr};
      static QGuiApplication app(argc, argv);
    }
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(33, 40, 48));  // dark, as CAD programs show drawings
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 1; i <= count(); ++i) {
      Ent e = ent(i);
      if (e.layer > 0 && layer_off(e.layer)) continue;
      QColor c(e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF);
      if (e.colour == 0) c = Qt::white;  // black on the dark ground
      p.setPen(QPen(c, 1.5));
      p.setBrush(Qt::NoBrush);
      switch (e.type) {
        case 1:
        case 8:
        case 9:
          p.drawLine(QPointF(px(e.x1), py(e.y1)), QPointF(px(e.x2), py(e.y2)));
          break;
        case 2:
        case 5:
          p.drawEllipse(QRectF(QPointF(px(e.x1), py(e.y1)), QPointF(px(e.x2), py(e.y2))));
          break;
        case 4:
        case 7: {
          double s = e.x2, t = e.y2;
          while (t < s) t += 2 * 3.14159265358979;
          QPainterPath path;
          for (int k = 0; k <= 64; ++k) {
            const double a = s + (t - s) * k / 64;
            QPointF q(px(e.x1 + e.radius * std::cos(a)), py(e.y1 + e.radius * std::sin(a)));
            if (k == 0)
              path.moveTo(q);
            else
              path.lineTo(q);
          }
          p.drawPath(path);
          break;
        }
        case 3:
        case 23: {
          QFont f;
          f.setPixelSize(std::max(8, static_cast<int>(e.size * k)));
          p.setFont(f);
          p.save();
          p.translate(px(e.x1), py(e.y1));
          p.rotate(-e.radius / 10);
          p.drawText(QRectF(0, -f.pixelSize() * 1.2, 2000, 2000), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromLatin1(e.text.c_str()));
          p.restore();
          break;
        }
        default:
          break;
      }
    }
    p.end();
    const auto dir = std::filesystem::path(NV_LIB_DIR).parent_path() / "test-output" / "dxf_fixtures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / (std::string(name) + ".png")).string())));
  }
#else
  void picture(const char*) {}
#endif
};

TEST_F(DxfFixturesTest, EachFixtureLoadsWholeAndIsDrawn) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    r_ = 0;
    EXPECT_EQ(load_fixture(f.name), f.count);
    picture(f.name);
  }
}

TEST_F(DxfFixturesTest, CrLfAndLfDrawingsLoadAlike) {
  ASSERT_EQ(load_fixture("hand_blocks"), 36);
  std::vector<Ent> lf = all();
  std::vector<int> off;
  for (int i = 1; i <= GetDXFLayerCount(static_cast<int16_t>(r_)); ++i) off.push_back(layer_off(i));
  ASSERT_EQ(load_fixture("hand_blocks_crlf"), 36);
  std::vector<Ent> crlf = all();
  for (size_t i = 0; i < lf.size(); ++i) {
    EXPECT_EQ(crlf[i].type, lf[i].type) << i;
    EXPECT_EQ(crlf[i].layer, lf[i].layer) << i;
    EXPECT_DOUBLE_EQ(crlf[i].x1, lf[i].x1) << i;
    EXPECT_EQ(crlf[i].text, lf[i].text) << i;
  }
  // The .lyr turns Hidden off and the frozen Mains on.
  EXPECT_EQ(off, (std::vector<int>{0, 1, 0}));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(layer_off(i), off[static_cast<size_t>(i - 1)]);
}

// A drawing cut anywhere gives its entities so far or one of the codes of
// a file that ends too soon (-14 inside a block); nothing else, and the row
// loads again.
TEST_F(DxfFixturesTest, EveryFixtureCutAtEveryByte) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    const std::string whole = gis_test::slurp(gis_test::data_dir() / "dxf" / (std::string(f.name) + ".dxf"));
    for (size_t n = 0; n < whole.size(); n += (f.name[0] == 'o' ? 7 : 1)) {
      const int32_t r = load(whole.substr(0, n));
      ASSERT_TRUE(r >= 0 || r == -17 || r == -13 || r == -3 || r == -11 || r == -14)
          << "cut at " << n << ": " << r;
      ASSERT_LE(r, f.count) << "cut at " << n;
      if (r < 1) {
        ASSERT_EQ(count(), 0);
      }
    }
    EXPECT_EQ(load(whole), f.count);
  }
}

TEST_F(DxfFixturesTest, GarbageAndMixedUpGroups) {
  std::mt19937 rng(24);
  const std::string whole = gis_test::slurp(gis_test::data_dir() / "dxf" / "hand_entities.dxf");
  for (int round = 0; round < 300; ++round) {
    std::string s = whole;
    // Bytes changed, lines dropped or repeated, or plain noise.
    const int how = round % 3;
    if (how == 0) {
      for (int k = 0; k < 20; ++k) s[rng() % s.size()] = static_cast<char>(rng());
    } else if (how == 1) {
      const size_t a = rng() % s.size(), b = rng() % s.size();
      s = s.substr(0, std::min(a, b)) + s.substr(std::max(a, b)) + s.substr(std::min(a, b), 200);
    } else {
      s.resize(rng() % 4000);
      for (char& c : s) c = static_cast<char>(rng() % 4 ? "0123456789\n -.ELINSAR"[rng() % 21] : rng());
    }
    const int32_t r = load(s);
    EXPECT_LE(r, 10000);
  }
  EXPECT_EQ(load(whole), 29);
}

}  // namespace
