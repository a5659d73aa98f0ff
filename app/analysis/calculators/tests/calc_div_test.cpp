// The diversity calculator (first opening, the capped method, Clear, typing,
// its last-inputs file and report) and the diversity settings dialog.
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/calculators/CalcConversion.h"
#include "analysis/calculators/CalcDiv.h"
#include "analysis/tests/tools_test_support.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::test {
namespace {

class CalcDivTest : public nv::shell::test::WindowTest {
 protected:
  CalcDiv* w = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    nv::shell::model_values().Decimals_Table[8] = 5;
  }
  void TearDown() override {
    close();
    WindowTest::TearDown();
  }
  void open() { w = Show_CalcDiv(); }
  void close() {
    if (!w) return;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
  }
  double box(int i) const { return std::stod(w->DAT[size_t(i)]->text().toStdString()); }
  std::string t(int i) const { return w->DAT[size_t(i)]->text().toStdString(); }
};

TEST_F(CalcDivTest, FirstOpeningGivesOneDwellingOfAThousandTherms) {
  std::filesystem::remove(CalcDiv::calc_file_path());
  open();
  EXPECT_EQ(w->LST[0]->currentText().toStdString(), "Therms");
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), "M3h");
  EXPECT_EQ(w->LST_DIV_METHOD->currentText().toStdString(), "IGE/GL/1 Appendix A5.1.5");
  // 0.00393648 * 1000 / sqrt(1) + 0.000999696 * 1000 = 4.936176 m3/h.
  for (int i : {2, 3, 16}) EXPECT_EQ(t(i), "4.93618") << i;
  for (int i : {4, 5, 8, 9, 12, 13}) EXPECT_EQ(t(i), "0.00000") << i;
  EXPECT_EQ(w->UNITS[5]->text().toStdString(), "M3h");
  EXPECT_EQ(w->UNITS[6]->text().toStdString(), "Therms");
}

// The calculator belongs to the main window: it opens no wider than the
// main window at 1024 x 768, and shows every column it needs.
TEST_F(CalcDivTest, OpensWithinTheMainWindow) {
  nv::shell::main_window()->resize(1024, 768);
  open();
  QCoreApplication::processEvents();
  const QWidget* frame = nv::shell::frame_of(w);
  EXPECT_LE(frame->width(), nv::shell::main_window()->width());
  EXPECT_LE(w->sizeHint().width(), nv::shell::main_window()->width());
  EXPECT_GE(w->width(), w->minimumSizeHint().width());
}

TEST_F(CalcDivTest, TheCappedMethodHoldsLargeGroupsAtTheirFixedValue) {
  open();
  w->LST_DIV_METHOD->setCurrentIndex(1);  // code 2
  const struct {
    int annual, count;
    const char* n;
    int per;
    double expected;  // m3/h per dwelling, from the routine's formula
  } rows[] = {
      {0, 1, "250", 2, 0.00393648 * 1000 / std::sqrt(250.0) + 0.000999696 * 1000},
      {0, 1, "251", 2, 0.001246 * 1000},
      {7, 6, "181", 5, 0.0011328 * 1000 + 0.2},
      {7, 6, "180", 5, (0.108 * 1000 + 19.25) * 0.02832 / std::sqrt(180.0) + (0.032 * 1000 + 5.69) * 0.02832},
      {11, 10, "201", 9, 0.0014443 * 1000},
      {15, 14, "1000", 13, 0.0050976 * 1000 / std::sqrt(1000.0) + 0.00143016 * 1000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.n);
    w->DAT[size_t(r.annual)]->setText("1000");
    w->DAT[size_t(r.count)]->setText(r.n);
    w->CMD_Click(0);
    EXPECT_NEAR(box(r.per), r.expected, 2e-5);
    EXPECT_NEAR(box(r.per - (r.per % 2 == 0 ? -1 : 1)), r.expected * std::stod(r.n), 0.01);
  }
}

TEST_F(CalcDivTest, TypingClearsItsRowClearEmptiesTheInputs) {
  open();
  w->DAT[7]->setText("900");
  w->DAT[6]->setText("3");
  w->CMD_Click(0);
  EXPECT_FALSE(t(4).empty());
  w->DAT[1]->setText("2");  // row 1 only
  EXPECT_EQ(t(2), "");
  EXPECT_EQ(t(3), "");
  EXPECT_EQ(t(16), "");
  EXPECT_FALSE(t(4).empty());
  EXPECT_EQ(w->CMD[0]->text().toStdString(), "*** Ca&lculate ***");
  w->CMD_Click(0);
  EXPECT_EQ(w->CMD[0]->text().toStdString(), "Ca&lculate");
  const std::string unit = w->LST[1]->currentText().toStdString();
  w->CMD_Click(3);
  for (int i : {0, 1, 6, 7, 10, 11, 14, 15}) EXPECT_EQ(t(i), "") << i;
  for (int i : {2, 3, 4, 5, 8, 9, 12, 13, 16}) EXPECT_EQ(t(i), "0.00000") << i;
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), unit);
}

TEST_F(CalcDivTest, ClosingKeepsTheInputsAndPrintWritesTheReport) {
  open();
  w->LST[0]->setCurrentText("kWh");
  w->DAT[7]->setText("900");
  w->DAT[6]->setText("3");
  w->LST_DIV_METHOD->setCurrentIndex(1);
  w->CMD_Click(0);
  const auto viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
  std::string shown;
  nv::shell::menu_seams().forms["ViewOtherPict"] = [&](bool) { shown = nv::shell::menu_state().Report_View_File; };
  w->CMD_Click(2);
  const std::string report = CalcDiv::report_path();
  EXPECT_EQ(report, settings + "CalcDiv.clc_div.rpt");  // no model: not the current folder
  const std::string r = read_bytes(report);
  EXPECT_NE(r.find("Diversity Calculation - Data & Results...\r\n[TABS] .25 2.0 1.5 .75 1.5\r\n"
                   "Housing Style\tAnnual Usage, kWh\tNumber\tHourly Usage, M3h\tTotal Usage, M3h\r\n"
                   "Wet-Central Heat - Pre 1977:\t1000\t1\t"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("Wet-Central Heat - Post 1976:\t900\t3\t" + t(5) + "\t" + t(4) + "\r\n"), std::string::npos);
  EXPECT_NE(r.find("\r\n\r\n\t\t\tTotal\t" + t(16) + "\r\n"), std::string::npos);
  EXPECT_EQ(shown, report);
  EXPECT_EQ(nv::shell::menu_state().Report_View_Caption, "Diversity Calculator Report...");
  nv::shell::menu_seams().forms["ViewOtherPict"] = viewer;
  close();
  EXPECT_EQ(read_bytes(CalcDiv::calc_file_path()), "kWh\r\nM3h\r\n1000\r\n1\r\n3\r\n900\r\n\r\n\r\n\r\n\r\n 2\r\n");

  // Read back; a unit the list lacks selects its first entry.
  write_bytes(CalcDiv::calc_file_path(), "Joules\r\nCfh\r\n500\r\n4\r\n");
  open();
  EXPECT_EQ(w->LST[0]->currentIndex(), 0);
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), "Cfh");
  EXPECT_EQ(t(0), "500");
  EXPECT_EQ(t(1), "4");
}

TEST_F(CalcDivTest, AReportThatCannotBeWrittenIsSaid) {
  open();
  nv::shell::settings_globals().Current_Model = settings + "no/such/folder/m";
  nv::platform::recorded_messages().clear();
  const auto viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
  bool shown = false;
  nv::shell::menu_seams().forms["ViewOtherPict"] = [&](bool) { shown = true; };
  w->CMD_Click(2);
  nv::shell::menu_seams().forms["ViewOtherPict"] = viewer;
  nv::shell::settings_globals().Current_Model.clear();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Report File " + settings + "no/such/folder/m.clc_div.rpt Could Not Be Written - The Folder " +
                settings + "no/such/folder Does Not Exist. The Report Cannot Be Created...");
  EXPECT_FALSE(shown);
}

// A report cut part way by a file-size limit (a full disk) leaves the
// earlier report of the name as it was and is said, and none is shown.
TEST_F(CalcDivTest, AReportCutPartWayKeepsTheEarlierOne) {
  open();
  const std::string path = CalcDiv::report_path();
  const auto viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
  bool shown = false;
  nv::shell::menu_seams().forms["ViewOtherPict"] = [&](bool) { shown = true; };
  for (const rlim_t limit : {rlim_t(0), rlim_t(40)}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "an earlier report";
    nv::platform::recorded_messages().clear();
    {
      nv::test::FileSizeLimit cap{limit};
      w->CMD_Click(2);
    }
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "The Report File " + path + " Could Not Be Written - A File Would Be Larger Than The System Allows In " +
                  std::filesystem::path(path).parent_path().string() + ". The Report Cannot Be Created...");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an earlier report") << limit;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
  nv::shell::menu_seams().forms["ViewOtherPict"] = viewer;
  EXPECT_FALSE(shown);
}

TEST_F(CalcDivTest, DiversitySpecificationDefaultsContinueAndCancel) {
  std::filesystem::remove(SetDiversityImp::ini_path());
  {
    SetDiversityImp d;
    d.Form_Load();
    EXPECT_EQ(d.TXT->text().toStdString(), "0");
    EXPECT_EQ(d.LST[0]->currentText().toStdString(), "Therms");
    EXPECT_EQ(d.LST[2]->currentText().toStdString(), "Non-Central Heat - New Housing");
    d.CMD_Click(1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  }
  EXPECT_EQ(read_bytes(SetDiversityImp::ini_path()), " 0\r\nTherms\r\n 14\r\n");
  {
    SetDiversityImp d;
    d.Form_Load();
    // "1,500" is no number where the mark is ".": refused, said, nothing
    // written; "1" is written.
    d.TXT->setText("1,500");
    d.LST[2]->setCurrentText("Wet-Central Heat - Post 1976");
    nv::platform::recorded_messages().clear();
    d.CMD_Click(1);
    EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(read_bytes(SetDiversityImp::ini_path()), " 0\r\nTherms\r\n 14\r\n");
    d.TXT->setText("1");
    d.CMD_Click(1);
  }
  EXPECT_EQ(read_bytes(SetDiversityImp::ini_path()), " 1\r\nTherms\r\n 12\r\n");
  {
    SetDiversityImp d;
    d.Form_Load();
    EXPECT_EQ(d.LST[2]->currentText().toStdString(), "Wet-Central Heat - Post 1976");
    d.TXT->setText("77");
    d.CMD_Click(0);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  }
  EXPECT_EQ(read_bytes(SetDiversityImp::ini_path()), " 1\r\nTherms\r\n 12\r\n");
}

}  // namespace
}  // namespace nv::analysis::test

namespace nv::analysis::test {
namespace {

// The diversity and conversion calculators stand over the main window (a
// dialog kind of window, which the window manager keeps above its parent)
// and close on Escape, keeping their inputs as the close box does.
TEST_F(CalcDivTest, CalculatorsStayInFrontAndCloseOnEscape) {
  const auto escape = [](QWidget* w) {
    QWidget* at = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  open();
  QPointer<QWidget> div = w;
  EXPECT_EQ(div->windowType(), Qt::Dialog);
  EXPECT_EQ(div->parentWidget(), nv::shell::main_window_hooks().Main_Window());
  w->DAT[7]->setText("900");
  w->DAT[7]->setFocus();
  escape(div);
  EXPECT_TRUE(div.isNull() || !div->isVisible());
  w = nullptr;
  EXPECT_NE(read_bytes(CalcDiv::calc_file_path()).find("\r\n900\r\n"), std::string::npos) << "kept as at a close";

  QPointer<QWidget> conv = Show_CalcConversion();
  ASSERT_TRUE(conv);
  EXPECT_EQ(conv->windowType(), Qt::Dialog);
  escape(conv);
  EXPECT_TRUE(conv.isNull() || !conv->isVisible());
}

}  // namespace
}  // namespace nv::analysis::test

namespace nv::analysis::test {
namespace {

// A count past what a customer's unit count holds (1e39 dwellings once
// showed the per-dwelling figures and 0.00000 for every total, with no
// word) is refused with words, as a count of letters is, and nothing is
// calculated on it; the count of 32,767 the field holds is calculated.
TEST_F(CalcDivTest, ACountPastItsFieldsRangeIsRefusedWithWords) {
  open();
  w->DAT[0]->setText("1000");
  for (const char* count : {"1e39", "40000", "-3"}) {
    SCOPED_TRACE(count);
    w->DAT[1]->setText(count);
    nv::platform::recorded_messages().clear();
    w->CMD_Click(0);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              std::string("Customer Count Out Of Range (") + count + ") - Enter A Count Of 0 To 32767...");
    for (int i : {2, 3, 16}) EXPECT_TRUE(t(i).empty()) << i;
  }
  w->DAT[1]->setText("32767");
  nv::platform::recorded_messages().clear();
  w->CMD_Click(0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // The row's total is 32,767 dwellings of the per-dwelling figure (shown
  // to five places), no longer 0.
  EXPECT_GT(box(2), 0);
  EXPECT_NEAR(box(3), 32767 * box(2), 32767 * 0.5e-5);
}

}  // namespace
}  // namespace nv::analysis::test
