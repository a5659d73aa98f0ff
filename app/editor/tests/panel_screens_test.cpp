// Pictures of the data panel for a person to look at: a node page, a pipe
// page with an open list editor, the settings page and the fitting
// selection (run with NV_SHOT_DIR set, under a display), and one page
// printed to a PDF in the test output folder.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "base/qt_platform_hooks.h"
#include "editor/tests/panel_test_support.h"
#include "model/header_file.h"
#include "panel/SelectFitting.h"
#include "platform/qt/report_printer.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

class PanelScreensTest : public PanelTest {
 protected:
  void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  void fixture() {
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[7] = 2;
    mv.Decimals_Table[8] = 1;
    mv.Decimals_Table[2] = 2;
    mv.Temperature_Unit_Name = "F";
    nv::model::header_globals().Pressure_Unit_Name = "PSIA";
    SetNdtVal(2, 301, "Regulator Station Inlet", 0);
    SetNdtVal(2, 302, "", 58.25);
    SetNdtVal(2, 304, "PSIG", 0);
    SetNdtVal(2, 309, "CFH", 0);
    SetNdtVal(2, 362, "", 1);
    SetNdtVal(2, 305, "", 1250);
    SetPdtVal(1, 7, "4 IPS", 0);
    SetPdtVal(1, 9, "", 1320.5);
    SetPdtVal(1, 10, "FT", 0);
    SetPdtVal(1, 94, "", 1);
    SetPdtVal(1, 13, "CFH", 0);
    SetPdtVal(1, 15, "PSIG", 0);
  }
};

TEST_F(PanelScreensTest, NodeAndPipePages) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  fixture();
  nv::shell::settings_globals().Panel_Width = 30;  // the preference's share of the window
  g->Maximize_Window();
  settle();
  show(2, 2);
  settle();
  g->grab().save(QString("%1/panel_node.png").arg(dir));
  grid->setTopRow(row_of(kGrpCalculated));
  settle();
  g->grab().save(QString("%1/panel_node_calculated.png").arg(dir));
  show(3, 1);
  click(row_of(10));
  settle();
  g->grab().save(QString("%1/panel_pipe_list.png").arg(dir));
  Grd_Show_Settings_Page(1);
  settle();
  g->grab().save(QString("%1/panel_settings.png").arg(dir));
  SelectFitting d;
  d.show();
  settle();
  d.grab().save(QString("%1/select_fitting.png").arg(dir));
  if (const char* hold = std::getenv("NV_SHOT_ROOT")) {
    show(2, 2);
    settle();
    std::system((std::string("import -window root ") + hold).c_str());
  }
}

// A refusal as the user meets it: the program's own box over the page, a
// text that names no entry typed into the Load Units list.
TEST_F(PanelScreensTest, ARefusalOverThePage) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  fixture();
  g->Maximize_Window();
  settle();
  show(2, 2);
  settle();
  NvPlatformHooks qt{};
  qt.msg_box = nv::shell::qt_message_box;
  nv::platform::set_hooks(&qt);
  const QString shot = QString("%1/panel_list_refusal.png").arg(dir);
  // The window with the box drawn where it stands over it.
  QTimer::singleShot(500, [this, shot] {
    QWidget* box = QApplication::activeModalWidget();
    QWidget* top = g->window();
    QPixmap picture = top->grab();
    if (box) {
      QPainter p(&picture);
      p.drawPixmap(top->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->grab());
      p.end();
      box->close();
    }
    picture.save(shot);
  });
  click(row_of(309));
  for (const char c : std::string("-200\r")) {
    const int key = c == '\r' ? int(Qt::Key_Return) : int(c);
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, key, Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(g->GRD_LST, &e);
    }
  }
  nv::platform::reset_hooks();
  settle();
  g->grab().save(QString("%1/panel_after_refusal.png").arg(dir));
}

TEST_F(PanelScreensTest, PageToPdf) {
  fixture();
  const std::string pdf = (nv::shell::test::test_output("data_panel") / "node_page.pdf").string();
  std::filesystem::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  panel_seams().Setup_Report_Printer = [&printer] {
    return std::unique_ptr<nv::platform::ReportPrinter>(new nv::platform::QtReportPrinter(&printer));
  };
  show(2, 2);
  panel_seams().SetPrintShort = [] { return true; };  // the print settings answered Print
  Grd_Print_Panel();
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  // On a file system that fills part way (a file-size limit, SIGXFSZ
  // ignored) the page is said not printed, the earlier file stays, and the
  // second copy asked for is not tried.
  std::ofstream(pdf, std::ios::binary) << "previous";
  const auto copies = panel_seams().Report_Copies;
  panel_seams().Report_Copies = [] { return int16_t(2); };
  nv::platform::recorded_messages().clear();
  {
    nv::test::FileSizeLimit limit(100);
    Grd_Print_Panel();
  }
  panel_seams().Report_Copies = copies;
  std::vector<std::string> said;
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{"Printer Not Ready..."});
  std::ifstream in(pdf, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
}

}  // namespace
}  // namespace nv::editor::test
