// The faces the program names stand in for by metric-compatible ones: a
// Windows face resolves to its stand-in, whose widths and line height are
// the published ones of the face it stands in for (the standard font
// metrics of Helvetica, Times and Courier, which Arial, Times New Roman and
// Courier New share), so text is laid out alike on every machine.
#include "platform/qt/app_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>

#include "platform/qt/tests/test_app.h"

namespace nv::platform {
namespace {

struct FaceCase {
  const char* face;
  const char* stand_in;
  // Per 1000 of the em: the digit, the space, 'W' and 'i', and the ascent
  // and descent of the line.
  double digit, space, w, i, ascent, descent;
};

// Widths from the standard metrics files of the three designs; the line
// from the faces' own tables (Arial 1854 and 434 of 2048, Times New Roman
// 1825 and 443, Courier New 1705 and 615).
const FaceCase kFaces[] = {
    {"Arial", "Liberation Sans", 556, 278, 944, 222, 905.3, 211.9},
    {"MS Sans Serif", "Liberation Sans", 556, 278, 944, 222, 905.3, 211.9},
    {"Times New Roman", "Liberation Serif", 500, 250, 944, 278, 891.1, 216.3},
    {"Courier New", "Liberation Mono", 600, 600, 600, 600, 832.5, 300.3},
};

TEST(FaceStandIns, WindowsFacesResolveToTheirStandInsWithThePublishedMetrics) {
  test_app();
  if (!QFontDatabase::hasFamily("Liberation Sans"))
    GTEST_FAIL() << "Liberation is not installed (fonts-liberation2)";
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(installed_stand_in(c.face), c.stand_in);
    // The face as forms and reports ask for it.
    QFont asked(c.face);
    EXPECT_EQ(QFontInfo(asked).family(), c.stand_in);
    // Unhinted at 1000 pixels, so one pixel is one thousandth of the em.
    asked.setPixelSize(1000);
    asked.setHintingPreference(QFont::PreferNoHinting);
    asked.setKerning(false);
    const QFontMetricsF m(asked);
    EXPECT_NEAR(m.horizontalAdvance("0"), c.digit, 1.0);
    EXPECT_NEAR(m.horizontalAdvance(" "), c.space, 1.0);
    EXPECT_NEAR(m.horizontalAdvance("W"), c.w, 1.0);
    EXPECT_NEAR(m.horizontalAdvance("i"), c.i, 1.0);
    EXPECT_NEAR(m.ascent(), c.ascent, 1.5);
    EXPECT_NEAR(m.descent(), c.descent, 1.5);
  }
}

TEST(FaceStandIns, EveryWindowsFaceHasAnInstalledStandInAndOthersStayThemselves) {
  test_app();
  for (const auto& f : face_stand_ins()) {
    SCOPED_TRACE(f.face);
    ASSERT_FALSE(f.stand_ins.empty());
    // The second choice is there for a machine without the first.
    bool any = false;
    for (const char* s : f.stand_ins) any = any || QFontDatabase::hasFamily(s);
    EXPECT_TRUE(any);
    EXPECT_EQ(stand_ins_of(QString(f.face).toUpper()), stand_ins_of(f.face));
    // Qt keeps the table in lower case.
    EXPECT_EQ(QFont::substitutes(f.face).value(0).toStdString(),
              QString(f.stand_ins.front()).toLower().toStdString());
  }
  EXPECT_TRUE(stand_ins_of("Liberation Sans").isEmpty());
  EXPECT_EQ(installed_stand_in("Liberation Sans"), "Liberation Sans");
  EXPECT_EQ(installed_stand_in("No Such Face"), "No Such Face");
}

// Every window carries the program's icon, a dialog of its own and a box
// too (the solution log showed the toolkit's default).
TEST(ProgramIcon, EveryWindowCarriesIt) {
  test_app();
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage small = icon.pixmap(16, 16).toImage();
  EXPECT_EQ(small.size(), QSize(16, 16));
  EXPECT_NE(small.pixelColor(8, 2).alpha(), 0) << "an empty picture";
  QDialog d;
  QWidget w;
  EXPECT_EQ(d.windowIcon().cacheKey(), icon.cacheKey());
  EXPECT_EQ(w.windowIcon().cacheKey(), icon.cacheKey());
}

}  // namespace
}  // namespace nv::platform
