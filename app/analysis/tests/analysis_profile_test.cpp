// The route profile: the drawing in numbers from the recorded lines and
// texts (segments, level labels, the Combined tab's stacked labels, the
// scale cases), the readout of a click, the route shortening, and the
// window: its six pictures, resize, clipboard and printing.
#include <poppler-qt6.h>

#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QTabWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "analysis/SetProfile.h"
#include "analysis/ViewProfile.h"
#include "analysis/tests/analysis_test_support.h"
#include "analysis/tests/profile_test_support.h"
#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/header_file.h"
#include "platform/qt/report_printer.h"

namespace nv::analysis::test {
namespace {

struct NodeValues {
  double pressure, temperature, elevation;
};
struct LinkValues {
  int kind;  // hydraulic type
  double length, flow, velocity;
};

// Red segments on the pressure picture.
size_t lines_of_count(const ProfileState& s) {
  size_t n = 0;
  for (const auto& l : s.PICT[2].lines) n += l.colour == 0x0000FF;
  return n;
}

// Writes Profile.ini: the chosen codes, then the style.
void write_profile(const std::vector<int32_t>& codes, int style) {
  std::ofstream out(profile_ini_path(), std::ios::binary | std::ios::trunc);
  out << "5\r\n";
  for (int32_t code : profile_row_codes()) {
    const bool on = std::find(codes.begin(), codes.end(), code) != codes.end();
    out << (on ? 1 : 0) << "\r\n" << code << "\r\n";
  }
  out << style << "\r\n";
}

class ProfileTest : public SolveTest {
 protected:
  // A chain S-A-B-C-D: a pipe, a regulator, a pipe climbing 40 ft and a
  // pipe; the solve's values are put in the store as a solve leaves them.
  std::vector<NodeValues> nodes = {
      {60, 60, 100}, {58, 59, 100}, {20, 55, 110}, {18, 54, 150}, {17.5, 53, 150}};
  std::vector<LinkValues> links = {
      {0, 1000, 8000, 20}, {1, 0, 8000, 0}, {0, 500, 5000, 30}, {0, 300, 3000, 15}};
  void SetUp() override {
    SolveTest::SetUp();
    make_network("profile",
                 {{"S", 60, 0, true},
                  {"A", 0, -3000, false},
                  {"B", 0, -2000, false},
                  {"C", 0, -3000, false},
                  {"D", 0, -3000, false}},
                 {{1, 2, 1000}, {2, 3, 10}, {3, 4, 500}, {4, 5, 300}});
    nv::model::Load_Header_Globals();
    for (size_t i = 0; i < nodes.size(); ++i) {
      const auto n = static_cast<int32_t>(i + 1);
      // The store keeps the base-unit pressure from the node's pressure.
      SetNdtVal(n, 302, "", nodes[i].pressure);
      SetNdtVal(n, 314, "", nodes[i].temperature);
      SetNdtVal(n, 345, "", nodes[i].elevation);
    }
    for (size_t i = 0; i < links.size(); ++i) {
      const auto r = static_cast<int32_t>(i + 1);
      SetPdtVal(r, 4, "", links[i].kind);
      SetPdtVal(r, 95, "", links[i].length);
      SetPdtVal(r, 12, "", links[i].flow);
      SetPdtVal(r, 98, "", links[i].flow);
      SetPdtVal(r, 33, "", links[i].velocity);
    }
    auto& mv = nv::shell::model_values();
    for (int i : {2, 4, 7, 9, 10, 11}) mv.Decimals_Table[static_cast<size_t>(i)] = 2;
    Selection_Set() = {4, 1, 2, 3, 4};
    // ... and the header says so, as a completed solve leaves it.
    nv::model::set_hdr_text(98, "On 12/31/26 At 12:00:00");
    nv::shell::helper_globals().Solution_Current = 1;
  }
  void TearDown() override {
    Selection_Set() = {0};
    SolveTest::TearDown();
  }
  static double length(int32_t r) { return plotted_length(r); }
  // A state drawn at 600 by 400 pixels.
  ProfileState drawn() {
    ProfileState s;
    for (auto& p : s.PICT) p.resize_px(600, 400);
    Draw_Profile(s);
    return s;
  }
  // The lines of one colour on a picture.
  static std::vector<ProfilePicture::Line> lines_of(const ProfilePicture& p, int32_t colour) {
    std::vector<ProfilePicture::Line> out;
    for (const auto& l : p.lines)
      if (l.colour == colour) out.push_back(l);
    return out;
  }
  static std::vector<std::string> texts_of(const ProfilePicture& p, int32_t colour) {
    std::vector<std::string> out;
    for (const auto& t : p.texts)
      if (t.colour == colour) out.push_back(t.text);
    return out;
  }
  static bool has_text(const ProfilePicture& p, const std::string& text) {
    for (const auto& t : p.texts)
      if (t.text == text) return true;
    return false;
  }
};

TEST_F(ProfileTest, SegmentsRunAlongTheRouteWithTheFlow) {
  write_profile({kProfilePressure, kProfileTemperature, kProfileElevation, kProfileFlow, kProfileVelocity},
                1);
  ProfileState s = drawn();
  EXPECT_EQ(s.tab_on, (std::array<bool, 6>{false, true, true, true, true, true}));
  EXPECT_EQ(s.current_tab, 1);  // Combined is off
  EXPECT_GT(s.X_Origin, 0);
  // The regulator's plotted length is its node-to-node distance: its nodes
  // stand at x 200 and 300.
  EXPECT_EQ(length(2), 100);
  const double x0 = s.X_Origin;
  const double starts[] = {x0, x0 + 1000, x0 + 1100, x0 + 1600};
  const double ends[] = {x0 + 1000, x0 + 1100, x0 + 1600, x0 + 1900};
  const auto pressure = lines_of(s.PICT[2], 0x0000FF);
  ASSERT_EQ(pressure.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(pressure[i].x1, starts[i]);
    EXPECT_DOUBLE_EQ(pressure[i].x2, ends[i]);
    EXPECT_DOUBLE_EQ(pressure[i].y1, nodes[i].pressure);
    EXPECT_DOUBLE_EQ(pressure[i].y2, nodes[i + 1].pressure);
  }
  // The elevation line takes the editor's view setting 2 for its colour.
  const auto elevation = lines_of(s.PICT[3], static_cast<int32_t>(analysis_seams().Get_View_Setting(2)));
  ASSERT_GE(elevation.size(), 4u);
  const auto& climb = elevation[elevation.size() - 2];
  EXPECT_DOUBLE_EQ(climb.y1, 110);
  EXPECT_DOUBLE_EQ(climb.y2, 150);
  // Flow: a step at each shared node, then the link's level.
  const auto flow = lines_of(s.PICT[4], 0xFFFF00);
  ASSERT_EQ(flow.size(), 7u);
  EXPECT_DOUBLE_EQ(flow[0].y1, 8000);
  EXPECT_DOUBLE_EQ(flow[3].x1, starts[2]);  // the step down to 5000
  EXPECT_DOUBLE_EQ(flow[3].y1, 8000);
  EXPECT_DOUBLE_EQ(flow[3].y2, 5000);
  // Velocity: pipes only, the regulator leaves a gap.
  const auto velocity = lines_of(s.PICT[5], 0x00FFFF);
  ASSERT_EQ(velocity.size(), 3u);
  EXPECT_DOUBLE_EQ(velocity[1].x1, starts[2]);
  // A reversed flow puts the to-node end's velocity on the left, as the
  // pressure segments take their ends by the flow.
  const double vf = nv::model::header_globals().Velocity_Unit_Factor;
  EXPECT_NEAR(velocity[1].y1, std::fabs(nv::shell::Pipe_Velocity(3, 3)) / vf, 1e-4);
  SetPdtVal(3, 12, "", -5000);
  ProfileState reversed = drawn();
  const auto back = lines_of(reversed.PICT[5], 0x00FFFF);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_NEAR(back[1].y1, std::fabs(nv::shell::Pipe_Velocity(3, 4)) / vf, 1e-4);
  EXPECT_NEAR(back[1].y2, std::fabs(nv::shell::Pipe_Velocity(3, 3)) / vf, 1e-4);
  SetPdtVal(3, 12, "", 5000);
  // Boundaries: one grey line per entry and the final one.
  int verticals = 0;
  for (const auto& l : lines_of(s.PICT[2], 0x808080))
    if (l.x1 == l.x2) ++verticals;
  EXPECT_EQ(verticals, 5);
  // Distance labels: 0 at the start, the length at the end.
  EXPECT_TRUE(has_text(s.PICT[2], "0.00"));
  EXPECT_TRUE(has_text(s.PICT[2], "1900.00"));
}

TEST_F(ProfileTest, LevelLabelsAndTheCombinedTabsStackedLabels) {
  write_profile({kProfileCombined, kProfilePressure, kProfileTemperature}, 0);
  ProfileState s = drawn();
  // The model has no defaults file of its own: its units are the shipped
  // ones, feet, psig and cfh.
  EXPECT_EQ(texts_of(s.PICT[2], 0),
            (std::vector<std::string>{"0.00", "1900.00", "FT", "17.50 PSIG", "38.75 PSIG", "60.00 PSIG"}));
  const auto red = texts_of(s.PICT[0], 0x0000FF);
  const auto green = texts_of(s.PICT[0], 0x00FF00);
  EXPECT_EQ(red, (std::vector<std::string>{"17.50 PSIG", "60.00 PSIG"}));
  EXPECT_EQ(green, (std::vector<std::string>{"53.00 Fahrenheit", "60.00 Fahrenheit"}));
  // The second quantity's labels stand one text line in from the band's
  // edges: above its lo and below its hi.
  const ProfilePicture& c = s.PICT[0];
  const ProfilePicture::Text* lo2 = nullptr;
  const ProfilePicture::Text* hi2 = nullptr;
  for (const auto& t : c.texts)
    if (t.colour == 0x00FF00) (lo2 ? hi2 : lo2) = &t;
  ASSERT_TRUE(lo2 && hi2);
  const double h = c.TextHeight("abcABC");
  EXPECT_NEAR(lo2->y, 53 + h + h / 2, 1e-9);
  EXPECT_NEAR(hi2->y, 60 - h + h / 2, 1e-9);
  EXPECT_EQ(s.Combined_Label_Count, 2);
}

TEST_F(ProfileTest, ScaleCases) {
  struct Case {
    const char* name;
    std::function<void()> set;
    int style;
    std::vector<std::string> temperature_labels;
  };
  const Case cases[] = {
      {"equal values",
       [] {
         for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 314, "", 50);
       },
       1,
       {"0.00 Fahrenheit", "25.00 Fahrenheit", "50.00 Fahrenheit"}},
      {"all zero",
       [] {
         for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 314, "", 0);
       },
       1,
       {"0.00 Fahrenheit", "50.00 Fahrenheit", "100.00 Fahrenheit"}},
      {"wall temperature on",
       [this] {
         for (int32_t n = 1; n <= 5; ++n)
           SetNdtVal(n, 314, "", nodes[static_cast<size_t>(n - 1)].temperature);
         nv::model::set_hdr_text(28, "1");
         nv::model::set_hdr_text(32, "1");
         nv::model::set_hdr_text(26, "40");
       },
       1,
       {"40.00 Fahrenheit", "50.00 Fahrenheit", "60.00 Fahrenheit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    write_profile({kProfileTemperature}, c.style);
    ProfileState s = drawn();
    EXPECT_EQ(texts_of(s.PICT[1], 0).size(), 6u);
    auto t = texts_of(s.PICT[1], 0);
    EXPECT_EQ(std::vector<std::string>(t.end() - 3, t.end()), c.temperature_labels);
  }
  // The wall temperature's line and label on the temperature tab.
  ProfileState s = drawn();
  const auto green = lines_of(s.PICT[1], 0x00FF00);
  ASSERT_FALSE(green.empty());
  EXPECT_DOUBLE_EQ(green[0].y1, 40);
  EXPECT_EQ(texts_of(s.PICT[1], 0x00FF00), std::vector<std::string>{"Tamb = 40.00 Fahrenheit"});

  // Upward: the left end of each pressure segment is the lower one.
  write_profile({kProfilePressure}, 2);
  s = drawn();
  for (const auto& l : lines_of(s.PICT[2], 0x0000FF)) EXPECT_LE(l.y1, l.y2);
}

TEST_F(ProfileTest, EmptyAndZeroLengthRoutesDraw) {
  write_profile({kProfileCombined, kProfilePressure, kProfileFlow, kProfileVelocity}, 0);
  Selection_Set() = {0};
  ProfileState s = drawn();
  EXPECT_TRUE(lines_of(s.PICT[2], 0x0000FF).empty());
  // Only a taken-out position and a pipe of no length.
  SetPdtVal(1, 9, "", 0);
  Selection_Set() = {2, 0, 1};
  s = drawn();
  EXPECT_EQ(Find_Pipe_XY(s, s.X_Origin, 0, 1), 0);
  EXPECT_TRUE(Find_Pipe_Text(s, 0, s.X_Origin).empty());
  // A count beyond the array reads no further than it holds.
  Selection_Set() = {9, 1};
  s = drawn();
  EXPECT_EQ(lines_of(s.PICT[2], 0x0000FF).size(), 1u);
}

TEST_F(ProfileTest, TraceToSourceDropsOneLastRegulatorPerOpening) {
  Selection_Set() = {3, 1, 2, 2};
  write_profile({kProfilePressure}, 3);
  ProfileState s;
  for (auto& p : s.PICT) p.resize_px(400, 300);
  Draw_Profile(s);
  EXPECT_EQ(Selection_Set()[0], 2);
  Draw_Profile(s);  // a resize
  Draw_Profile(s);
  EXPECT_EQ(Selection_Set()[0], 2);
}

TEST_F(ProfileTest, ReadoutOfAClick) {
  write_profile({kProfileCombined, kProfilePressure, kProfileTemperature, kProfileElevation, kProfileFlow,
                 kProfileVelocity},
                0);
  ProfileState s = drawn();
  const double x0 = s.X_Origin;
  const struct {
    int16_t picture;
    double x;
    std::string text;
  } cases[] = {
      // Near the start of pipe 1: its inlet S.
      {1, x0 + 10, "Node Name = S\rDistance Along Route = 0.00 FT\rGas Temperature = 60.00 Fahrenheit\r"},
      // In the label margin, farther left than a quarter of the pipe: the
      // first entry still, read as the link.
      {2, 1,
       "Pipe Record Number = 1\rPipe = S - A\rInlet Node Name = S\rOutlet Node Name = A\r"
       "End Distance Along Route = 1000.00 FT\rPressure Change = 2.00 PSIG\r"},
      // Exactly at the boundary: the entry starting there (the regulator).
      {3, x0 + 1000, "Node Name = A\rDistance Along Route = 1000.00 FT\rElevation = 100.00 Feet\r"},
      {4, x0 + 1590, "Pipe = B To C\rPipe Flow = 5000.00 CFH\r"},
      {5, x0 + 1895, "Pipe = C To D\rOutlet Velocity = 15.00 Feet/sec\r"},
      {2, x0 + 500,
       "Pipe Record Number = 1\rPipe = S - A\rInlet Node Name = S\rOutlet Node Name = A\r"
       "End Distance Along Route = 1000.00 FT\rPressure Change = 2.00 PSIG\r"},
      {0, x0 + 1350,
       "Pipe Record Number = 3\rPipe = B - C\rInlet Node Name = B\rOutlet Node Name = C\r"
       "End Distance Along Route = 1600.00 FT\rTemperature Change = 1.00 Fahrenheit\rPressure Change = 2.00 "
       "PSIG\rElevation Change = -40.00 Feet\rPipe Flow = 5000.00 CFH\rOutlet Velocity = 30.00 Feet/sec\r"},
      {0, x0 + 1900, ""},
      {0, x0 + 5000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Find_Pipe_Text(s, c.picture, c.x), c.text) << c.picture << " " << c.x;
  // The combined node readout with only Combined on: the name and distance.
  write_profile({kProfileCombined}, 0);
  s = drawn();
  EXPECT_EQ(Find_Pipe_Text(s, 0, s.X_Origin + 1), "Node Name = S\rDistance Along Route = 0.00 FT\r");
  // A reversed flow names the to-node as the inlet at the left end.
  SetPdtVal(1, 12, "", -8000);
  EXPECT_EQ(Find_Pipe_Text(s, 0, s.X_Origin + 1), "Node Name = A\rDistance Along Route = 0.00 FT\r");
  EXPECT_EQ(Find_Pipe_XY(s, s.X_Origin + 1000, 0, 1), 2);
  EXPECT_EQ(Find_Pipe_XY(s, s.X_Origin + 1000, 0, 0), 2);
  EXPECT_EQ(Find_Pipe_XY(s, s.X_Origin + 1590, 0, 1), 3);
}

// A pipe of 1e30 ft on the route: the picture's scale can no longer tell
// the short pipes before it apart, but a click at its start still names its
// inlet at the distance the route's own lengths sum to, not at 0.
TEST_F(ProfileTest, ALongPipeKeepsTheDistancesOfTheShortOnesBeforeIt) {
  write_profile({kProfilePressure}, 1);
  SetPdtVal(3, 9, "", 1e30);
  ASSERT_EQ(length(3), double(1e30f));
  ProfileState s = drawn();
  const double before = length(1) + length(2);
  ASSERT_GT(before, 999);
  const std::string text = Find_Pipe_Text(s, 2, s.X_Origin + before + 1);
  char expect[64];
  std::snprintf(expect, sizeof expect, "Distance Along Route = %.2f FT\r", before);
  EXPECT_EQ(text.rfind("Node Name = B\r", 0), 0u) << text;
  EXPECT_NE(text.find(expect), std::string::npos) << text;
}

TEST_F(ProfileTest, WindowDrawsEveryTabCopiesAndPrints) {
  write_profile({kProfileCombined, kProfilePressure, kProfileTemperature, kProfileElevation, kProfileFlow,
                 kProfileVelocity},
                1);
  nv::model::set_hdr_text(28, "1");
  nv::model::set_hdr_text(32, "1");
  nv::model::set_hdr_text(26, "57");
  analysis_seams().Get_View_Setting = [](int16_t k) -> double { return k == 6 ? 8 : k == 10 ? 2 : 0x804000; };
  const auto out = nv::shell::test::test_output("profile");
  bool reached = false;
  nv::shell::modal_driver() = [&](QDialog& dialog) {
    reached = true;
    auto& v = static_cast<ViewProfile&>(dialog);
    v.resize(900, 650);
    v.show();
    QApplication::processEvents();
    const QSize first = v.st.PICT[0].image.size();
    EXPECT_EQ(first, v.PICT[0]->size());
    for (int k = 0; k < 6; ++k) {
      v.TB->setCurrentIndex(k);
      QApplication::processEvents();
      v.grab().save(QString::fromStdString((out / ("profile_tab" + std::to_string(k) + ".png")).string()));
    }
    // A resize redraws at the new size.
    v.resize(700, 500);
    QApplication::processEvents();
    EXPECT_NE(v.st.PICT[2].image.size(), first);
    EXPECT_EQ(v.st.PICT[2].image.size(), v.PICT[v.TB->currentIndex()]->size());
    // Maximise and reset redraw at their sizes.
    v.IMG_Click(0);
    QApplication::processEvents();
    const QSize maxed = v.st.PICT[0].image.size();
    EXPECT_GT(maxed.width(), 700 - 60);
    EXPECT_EQ(maxed, v.PICT[v.TB->currentIndex()]->size());
    v.IMG_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(v.st.PICT[0].image.size(), v.PICT[v.TB->currentIndex()]->size());
    // The clipboard holds the current tab's picture.
    v.TB->setCurrentIndex(2);
    v.IMG_Click(4);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              v.st.PICT[2].image.convertToFormat(QImage::Format_RGB32));
    // Printed: the heading, the model and the picture in proportion.
    nv::platform::RecordingReportPrinter rec;
    v.Print_Data(rec);
    ASSERT_GE(rec.texts.size(), 2u);
    EXPECT_EQ(rec.texts[0].text, "Pressure Profile...");
    EXPECT_EQ(rec.texts[1].text, nv::shell::settings_globals().Current_Model);
    ASSERT_EQ(rec.pictures.size(), 1u);
    const auto& pic = rec.pictures[0];
    EXPECT_NEAR(pic.height / pic.width, double(pic.size.height()) / pic.size.width(), 1e-9);
    auto doc = print_profile_pdf(v, (out / "profile_pressure.pdf").string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->numPages(), 1);
    EXPECT_TRUE(doc->page(0)->text(QRectF()).contains("Pressure Profile..."));
    doc->page(0)->renderToImage(60, 60).save(
        QString::fromStdString((out / "profile_pressure_pdf.png").string()));
    v.CMD_Click(0);
  };
  Show_View_Profile();
  nv::shell::modal_driver() = nullptr;
  EXPECT_TRUE(reached);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

}  // namespace
}  // namespace nv::analysis::test

namespace nv::analysis::test {
namespace {

// Every resize redraws: a 5,000-link route at a window's size, timed.
TEST_F(SolveTest, RedrawOfALongRouteIsQuick) {
  const int links = 5000;
  std::vector<NodeSpec> ns;
  std::vector<PipeSpec> ps;
  ns.push_back({"S", 60, 0, true});
  for (int i = 1; i <= links; ++i) {
    ns.push_back({"N" + std::to_string(i), 0, -1, false});
    ps.push_back({i, i + 1, 100});
  }
  make_network("long", ns, ps);
  nv::model::Load_Header_Globals();
  for (int32_t n = 1; n <= links + 1; ++n) {
    SetNdtVal(n, 302, "", 60 - n * 0.001);
    SetNdtVal(n, 314, "", 60);
  }
  Selection_Set().assign(1, links);
  for (int32_t r = 1; r <= links; ++r) {
    Selection_Set().push_back(r);
    SetPdtVal(r, 12, "", links - r + 1);
    SetPdtVal(r, 98, "", links - r + 1);
  }
  write_profile({kProfileCombined, kProfilePressure, kProfileTemperature, kProfileElevation, kProfileFlow,
                 kProfileVelocity},
                1);
  ProfileState s;
  for (auto& p : s.PICT) p.resize_px(900, 600);
  Draw_Profile(s);
  const auto t0 = std::chrono::steady_clock::now();
  const int runs = 5;
  for (int i = 0; i < runs; ++i) Draw_Profile(s);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / runs;
  std::printf("[ figure ] redraw of a %d-link route, six pictures at 900 x 600: %.1f ms\n", links, ms);
  EXPECT_EQ(lines_of_count(s), static_cast<size_t>(links));
  EXPECT_LT(ms, 1000);
  Selection_Set() = {0};
}

}  // namespace
}  // namespace nv::analysis::test
