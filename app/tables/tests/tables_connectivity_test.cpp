// The connectivity report on a small topology: parallel links, a loop on
// one node, a deleted link and node, ends naming no node or a record that
// is not there, and the window's scrolling, find, go-to and print.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "base/shell_globals.h"
#include "platform/qt/report_printer.h"
#include "tables/FindValue.h"
#include "tables/SetGoto.h"
#include "tables/ViewCon.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

class ConnectivityTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // 1 A, 2 B, 3 C, 4 D (no links), 5 E (deleted). Links: A-B twice, C-C,
    // A-C deleted, B-0, C-99.
    build_network({"A", "B", "C", "D", "E"},
                  {{1, 2}, {2, 1}, {3, 3}, {1, 3}, {2, 0}, {3, 99}});
    DelPipe(4);
    SetNdtVal(5, 332, "", -1);
    nv::shell::settings_globals().Current_Model = "/m/net";
  }
  static std::string row(const ViewCon& v, int32_t r) {
    std::string t;
    FlexGrid* g = const_cast<ViewCon&>(v).GRD(0);
    for (int32_t c = 0; c < g->Cols(); ++c) t += g->TextMatrix(r, c) + "|";
    return t;
  }
};

TEST_F(ConnectivityTest, NeighbourTable) {
  const Connectivity c = Build_Connectivity();
  ASSERT_EQ(c.nodes, 5);
  // Row 0 (the B-0 end) is not shown and does not widen the table.
  EXPECT_EQ(c.widest, 3);
  EXPECT_EQ(c.neighbours[1], (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(c.neighbours[2], (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(c.neighbours[3], (std::vector<int32_t>{3, 3, 99}));
  EXPECT_TRUE(c.neighbours[4].empty());
  EXPECT_TRUE(c.neighbours[5].empty());
  EXPECT_EQ(c.names[5], "E");
  EXPECT_EQ(neighbour_text(c, 0), "*Not In File*");
  EXPECT_EQ(neighbour_text(c, 99), "*Corrupt #*");
  EXPECT_EQ(neighbour_text(c, -1), "*Corrupt #*");
  EXPECT_EQ(neighbour_text(c, 3), "C");
}

TEST_F(ConnectivityTest, WindowRowsCaptionsAndTools) {
  ViewCon v;
  v.Form_Load();
  v.show();
  QApplication::processEvents();
  FlexGrid* g = v.GRD(0);
  EXPECT_EQ(v.windowTitle().toStdString(), "Connectivity Report...");
  ASSERT_EQ(g->Cols(), 5);
  EXPECT_EQ(row(v, 0), "Record Number|Node Name|Node 1|Node 2|Node 3|");
  EXPECT_EQ(row(v, 1), "1|A|B|B||");
  EXPECT_EQ(row(v, 2), "2|B|A|A|*Not In File*|");
  EXPECT_EQ(row(v, 3), "3|C|C|C|*Corrupt #*|");
  EXPECT_EQ(row(v, 4), "4|D||||");
  EXPECT_EQ(row(v, 5), "5|E||||");
  // Shrunk below three pitches, the grid keeps its caption and two rows.
  v.resize(v.width(), 40);
  QApplication::processEvents();
  EXPECT_GE(g->Rows(), 3);

  // Go to: "L" and a record past the end leave the report, "F" and a
  // number bring that node to the top.
  auto& s = table_seams();
  std::string typed;
  s.SetGoto = [&](QWidget*) {
    SetGoto d;
    d.DAT->setText(QString::fromStdString(typed));
    d.CMD_Click(0);
  };
  auto go = [&](const std::string& text) {
    typed = text;
    v.IMG_Click(3);
    return v.VSCRL(0)->value();
  };
  EXPECT_EQ(go("3"), 3);
  EXPECT_EQ(row(v, 1).substr(0, 4), "3|C|");
  EXPECT_EQ(go("L"), 3);
  EXPECT_EQ(go("17"), 3);
  EXPECT_EQ(go("F"), 1);
  // Find by name.
  s.FindValue = [](int16_t target, const std::string&, QWidget* caller) {
    find_globals().Find_Target = target;
    FindValue d;
    d.Form_Load(caller);
    d.TXT->setText("d");
    d.CMD_Click(0);
  };
  v.IMG_Click(2);
  EXPECT_EQ(v.VSCRL(0)->value(), 4);
  EXPECT_EQ(row(v, 1), "4|D||||");
  // A click highlights the row; scrolling clears it.
  g->setRow(1);
  v.Hilit_Row(0);
  EXPECT_EQ(v.Highlighted_Row, 1);
  v.VSCRL(0)->setValue(5);
  EXPECT_EQ(v.Highlighted_Row, -1);
  EXPECT_EQ(row(v, 2), "|||||");
}

// Print holds every node, not the rows on screen, and the window goes back
// to its rows after.
TEST_F(ConnectivityTest, PrintListsEveryNode) {
  std::vector<std::string> names;
  std::vector<LinkSpec> links;
  for (int i = 1; i <= 60; ++i) names.push_back("N" + std::to_string(i));
  for (int i = 1; i < 60; ++i) links.push_back({i, i + 1});
  build_network(names, links);
  ViewCon v;
  v.Form_Load();
  v.resize(v.width(), 200);
  v.show();
  QApplication::processEvents();
  const int32_t shown = v.GRD(0)->Rows();
  ASSERT_LT(shown, 61);
  auto& s = table_seams();
  nv::platform::RecordingReportPrinter printer{8.5, 11};
  s.Report_Printer = [&] { return &printer; };
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, PrintGeometry& g) {
    g.line_height = 0.15f;
    g.left = 0.5f;
    g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 50;
    g.line_offset = 0.01f;
  };
  s.Get_Print_Text_Scale = [](nv::platform::ReportPrinter&, QWidget*) { return 1.0f / 1440; };
  int16_t origin = 0;
  s.SetPrintGridReport = [&](int16_t o) {
    origin = o;
    v.Print_Data(-1);
  };
  v.IMG_Click(4);
  EXPECT_EQ(origin, 10);
  auto printed = [&](const std::string& t) {
    for (const auto& x : printer.texts)
      if (x.text == t) return true;
    return false;
  };
  EXPECT_TRUE(printed("Connectivity Report... - /m/net"));
  EXPECT_TRUE(printed("N1"));
  EXPECT_TRUE(printed("N59"));
  EXPECT_TRUE(printed("N60"));
  EXPECT_EQ(v.GRD(0)->Rows(), shown);
  EXPECT_EQ(row(v, 1).substr(0, 5), "1|N1|");
}

TEST_F(ConnectivityTest, EmptyModel) {
  build_network({}, {});
  ViewCon v;
  v.Form_Load();
  v.show();
  QApplication::processEvents();
  EXPECT_EQ(v.GRD(0)->Cols(), 2);
  EXPECT_EQ(row(v, 1), "||");
}

}  // namespace
}  // namespace nv::tables::test
