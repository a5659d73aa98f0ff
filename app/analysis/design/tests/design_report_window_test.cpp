// The UK report window: four files on four tabs, empty and header-only
// files, quoted cells, column widths, the row highlight of each tab, the
// refresh and a screenshot of the window.
#include <QApplication>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "analysis/design/ViewUKReport.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::design::test {
namespace {

class UkReportWindowTest : public nv::shell::test::WindowTest {
 public:
  std::string model;
  void SetUp() override {
    WindowTest::SetUp();
    model = models + "uk";
    nv::shell::settings_globals().Current_Model = model;
    write(".mas.csv", "From Node,To Node,Facility Type\r\nN1,N2,Main\r\n,Segment 1,\r\n");
    write(".cas.csv", "");
    write(".mar.csv", "From Node,To Node,Velocity\r\n");
    write(".car.csv",
          "No,Alias,Address\r\n12,Al,\"1 High St, Leeds\"\r\n,,Segment 1\r\n14,Br,A Much Longer Address "
          "Here\r\n");
  }
  void TearDown() override {
    delete uk_report_window();
    WindowTest::TearDown();
  }
  void write(const std::string& ext, const std::string& text) {
    std::ofstream(model + ext, std::ios::binary) << text;
  }
  static void click(ViewUKReport& w, int tab, int32_t row) {
    w.TB_->setCurrentIndex(tab);
    w.GRD_[size_t(tab)]->setRow(row);
    w.GRD_Click(tab);
  }
  static int32_t colour(ViewUKReport& w, int tab, int32_t row, int32_t col) {
    auto* g = w.GRD_[size_t(tab)];
    const int32_t r = g->Row(), c = g->Col();
    g->setRow(row), g->setCol(col);
    const int32_t v = g->CellBackColor();
    g->setRow(r), g->setCol(c);
    return v;
  }
};

TEST_F(UkReportWindowTest, TabsFollowTheirFiles) {
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewUKReport].tab_index = 1;
  Show_UK_Report();
  ViewUKReport* w = uk_report_window();
  ASSERT_NE(w, nullptr);
  // The saved tab (1) has an empty file: the lowest available one shows.
  EXPECT_FALSE(w->tab_available(1));
  EXPECT_FALSE(w->tab_available(2));
  EXPECT_TRUE(w->tab_available(0));
  EXPECT_TRUE(w->tab_available(3));
  EXPECT_EQ(w->TB_->currentIndex(), 0);
  EXPECT_EQ(w->windowTitle().toStdString(), "Assumption Report - " + model + ".mas.csv");
  // Header only: the header and one empty row.
  EXPECT_EQ(w->GRD_[2]->Rows(), 2);
  EXPECT_EQ(w->GRD_[2]->TextMatrix(0, 2), "Velocity");
  // A quoted cell keeps its comma; a column is as wide as its widest text.
  EXPECT_EQ(w->GRD_[3]->TextMatrix(1, 2), "1 High St, Leeds");
  EXPECT_EQ(w->GRD_[3]->Rows(), 4);
  EXPECT_GT(w->GRD_[3]->ColWidth(2), w->GRD_[3]->ColWidth(1));
  // A refresh with new files makes a tab available again.
  write(".mar.csv", "From Node,To Node,Velocity\r\nN1,N2,\"10.00\"\r\n");
  std::filesystem::remove(model + ".mas.csv");
  Show_UK_Report();
  EXPECT_EQ(uk_report_window(), w);
  EXPECT_TRUE(w->tab_available(2));
  EXPECT_EQ(w->GRD_[2]->TextMatrix(1, 2), "10.00");
  EXPECT_EQ(w->GRD_[0]->TextMatrix(1, 0), "N1") << "a missing file leaves its tab as it was";
}

TEST_F(UkReportWindowTest, EachTabKeepsItsOwnHighlight) {
  Show_UK_Report();
  ViewUKReport& w = *uk_report_window();
  click(w, 3, 1);
  EXPECT_EQ(colour(w, 3, 1, 2), nv::tables::kCellPlainHilit);
  // A segment row (empty first cell) clears it and marks nothing.
  click(w, 3, 2);
  EXPECT_EQ(colour(w, 3, 1, 2), 0);
  EXPECT_EQ(colour(w, 3, 2, 2), 0);
  click(w, 3, 3);
  EXPECT_EQ(colour(w, 3, 3, 0), nv::tables::kCellPlainHilit);
  // Another tab's click leaves this one's highlight.
  click(w, 0, 1);
  EXPECT_EQ(colour(w, 0, 1, 0), nv::tables::kCellPlainHilit);
  EXPECT_EQ(colour(w, 3, 3, 0), nv::tables::kCellPlainHilit);
  // The screenshot for a person to look at.
  w.TB_->setCurrentIndex(3);
  w.resize(900, 300);
  w.show();
  QApplication::processEvents();
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/UkReportWindowTest/";
  std::filesystem::create_directories(out);
  w.grab().save(QString::fromStdString(out + "uk_report.png"));
}

}  // namespace
}  // namespace nv::analysis::design::test
