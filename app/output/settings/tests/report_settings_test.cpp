// The report options dialog: the shared settings shown and applied (the
// decimals grid, the pressure-drop basis and its unit, the sort order, the
// margin unit, the exceptions), the grid's list editor, Cancel, Close's
// refresh of the open tables, and Save As Default's defaults file.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "model/defaults_file.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/settings/SetReport.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

auto& vals() { return nv::shell::model_values(); }

class ReportSettingsTest : public PrintingTest {
 protected:
  std::unique_ptr<SetReport> w;
  std::vector<std::string> calls;
  std::string settings;
  void SetUp() override {
    PrintingTest::SetUp();
    kept_ = vals();
    kept_seams_ = nv::shell::menu_seams();
    settings = dir.string() + "/";
    std::filesystem::remove(settings + "dft_cfg.ini");
    nv::shell::settings_globals().Settings_Folder = settings;
    auto& d = vals().Decimals_Table;
    d[0] = 2;   // diameters
    d[15] = 3;  // coordinates
    d[29] = 4;  // specific gravity
    d[12] = 100;
    d[23] = 0;
    vals().Unit_Names[15] = "ft";
    vals().Report_Options[30] = "";
    vals().Report_Options[8] = "2";
    for (int i : {11, 12, 13, 14, 15, 16, 17, 18, 22, 23}) vals().Report_Options[size_t(i)] = "0";
    vals().Report_Options[13] = "1";
    vals().Report_Options[22] = "1";
    auto& m = nv::shell::menu_seams();
    m.Make_Header = [this](int16_t f) { calls.push_back("header " + std::to_string(f)); };
    m.Paint_Rows = [this](int16_t f) { calls.push_back("rows " + std::to_string(f)); };
    m.Paint_Image = [this](int16_t, int16_t) { calls.push_back("image"); };
    m.Grd_Show_Settings_Page = [this](int16_t) { calls.push_back("settings page"); };
    nv::platform::script_answers({});
  }
  void TearDown() override {
    w.reset();
    vals() = kept_;
    nv::shell::menu_seams() = kept_seams_;
    for (auto& f : nv::shell::form_placement_state().Form_Table) f.open = 0;
    PrintingTest::TearDown();
  }
  SetReport& open() {
    w = std::make_unique<SetReport>();
    w->Form_Load();
    return *w;
  }
  std::string cell(int r) { return w->GRD->TextMatrix(r, 1); }
  int row_of(const std::string& caption) {
    for (int r = 1; r < w->GRD->Rows(); ++r)
      if (w->GRD->TextMatrix(r, 0) == caption) return r;
    return -1;
  }
  std::remove_reference_t<decltype(vals())> kept_;
  nv::shell::MenuSeams kept_seams_;
};

TEST_F(ReportSettingsTest, ShowsTheSettingsAndClosingAppliesThem) {
  SetReport& d = open();
  EXPECT_EQ(d.windowTitle().toStdString(), "Report Options...");
  ASSERT_EQ(d.GRD->Rows(), 20);
  EXPECT_EQ(d.GRD->TextMatrix(0, 0), "Item...");
  EXPECT_EQ(d.GRD->TextMatrix(1, 0), "Angle/Rotation Values");
  EXPECT_EQ(d.GRD->TextMatrix(19, 0), "Z Factor (Compressibility) Values");
  // None set shows the 0 places the reports use, not a blank cell.
  EXPECT_EQ(cell(row_of("Angle/Rotation Values")), "0");
  EXPECT_EQ(cell(row_of("Diameter Values")), "2");
  EXPECT_EQ(cell(row_of("Coordinate Values")), "3");
  EXPECT_EQ(cell(row_of("Specific Gravity Values")), "4");
  EXPECT_EQ(d.DAT_DROP->text().toStdString(), "100");
  EXPECT_EQ(d.LST_LUS->currentText().toStdString(), "ft");
  EXPECT_TRUE(d.OPT[0]->isChecked());
  EXPECT_TRUE(d.OPT[4]->isChecked());
  ASSERT_EQ(d.LST0->count(), 10);
  EXPECT_EQ(d.LST0->item(4)->text().toStdString(), "Node Errors Greater Than Convergence Tolerance");
  for (int i = 0; i < 10; ++i) {
    const int item = d.LST0->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(d.LST0->item(i)->checkState() == Qt::Checked, item == 13 || item == 22) << item;
  }

  // Edit a cell through the list editor, the basis, the unit, the options.
  d.GRD_Click(row_of("Specific Gravity Values"), 1);
  ASSERT_TRUE(d.LST_ED->isVisibleTo(&d));
  EXPECT_EQ(d.LST_ED->count(), 16);
  // In numeric order, 0 to 15.
  for (int i = 0; i < d.LST_ED->count(); ++i) EXPECT_EQ(d.LST_ED->itemText(i).toStdString(), std::to_string(i));
  EXPECT_EQ(d.LST_ED->currentText().toStdString(), "4");
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("6"));
  d.LST_ED_Key(13);
  EXPECT_FALSE(d.LST_ED->isVisibleTo(&d));
  d.DAT_DROP->setText("250.5");
  d.LST_LUS->setCurrentIndex(d.LST_LUS->findText("m"));
  d.OPT[1]->setChecked(true);
  d.OPT[3]->setChecked(true);
  d.LST0->item(2)->setCheckState(Qt::Checked);    // low flow pipes, item 11
  d.LST0->item(5)->setCheckState(Qt::Unchecked);  // back flow, item 22
  auto& forms = nv::shell::form_placement_state().Form_Table;
  forms[nv::shell::kFormViewPipe].open = 1;
  forms[nv::shell::kFormViewCust].open = 1;
  forms[nv::shell::kFormGDI].open = 1;
  nv::shell::Drop_Model_Changes();
  d.CMD_Click(1);

  const auto& t = vals().Decimals_Table;
  EXPECT_FLOAT_EQ(t[29], 6);
  EXPECT_FLOAT_EQ(t[0], 2);
  EXPECT_FLOAT_EQ(t[12], 250.5f);
  EXPECT_FLOAT_EQ(t[23], -1);
  EXPECT_EQ(vals().Unit_Names[15], "m");
  EXPECT_EQ(vals().Report_Options[30], "0");  // applied unedited, the empty setting is 0
  EXPECT_EQ(vals().Report_Options[8], "1");
  EXPECT_EQ(vals().Report_Options[11], "1");
  EXPECT_EQ(vals().Report_Options[22], "0");
  EXPECT_EQ(vals().Report_Options[13], "1");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // The pipe table's drop column follows the new basis; what is open repaints.
  const std::vector<std::string> want = {"header 4", "image", "rows 4", "rows 64", "settings page"};
  EXPECT_EQ(calls, want);
}

TEST_F(ReportSettingsTest, TheListEditorAndItsEdges) {
  SetReport& d = open();
  const int r = row_of("Diameter Values");
  d.GRD_Click(r, 0);  // the caption column opens nothing
  EXPECT_FALSE(d.LST_ED->isVisibleTo(&d));
  d.GRD_Click(r, 1);
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("9"));
  d.LST_ED_Key(27);  // Esc keeps the old value
  EXPECT_EQ(cell(r), "2");
  d.GRD_Click(r, 1);
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("9"));
  d.Save_LST_ED(0);  // a scroll keeps it too
  EXPECT_EQ(cell(r), "2");
  d.GRD_Click(r, 1);
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("9"));
  d.GRD_Click(row_of("Length Values"), 1);  // a click elsewhere commits the open list
  EXPECT_EQ(cell(r), "9");
  EXPECT_TRUE(d.LST_ED->isVisibleTo(&d));
}

// The decimals cell takes a count of places by the one typed-number check:
// a list left with no choice, or a text that is no count of 0 to 15, is
// refused and the cell keeps what it held (once read by its leading digits,
// "" as 0 places).
TEST_F(ReportSettingsTest, ADecimalsCellTakesOnlyACountOfPlaces) {
  SetReport& d = open();
  const int r = row_of("Diameter Values");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"", "Invalid Number For The Decimal Places - Enter A Numeric Value..."},
      {"4abc", "Invalid Number For The Decimal Places - Enter A Numeric Value..."},
      {"16", "Decimal Places Out Of Range (16) - The Model Keeps Its Decimal Places..."},
      {"-1", "Decimal Places Out Of Range (-1) - The Model Keeps Its Decimal Places..."}};
  for (const auto& [typed, said] : cases) {
    SCOPED_TRACE(typed);
    d.GRD_Click(r, 1);
    d.LST_ED->setEditable(true);
    d.LST_ED->setEditText(typed);
    nv::platform::recorded_messages().clear();
    d.LST_ED_Key(13);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, said);
    EXPECT_EQ(cell(r), "2");
    d.LST_ED->setEditable(false);
  }
  d.GRD_Click(r, 1);
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("7"));
  d.LST_ED_Key(13);
  EXPECT_EQ(cell(r), "7");
  d.CMD_Click(1);
  EXPECT_EQ(vals().Decimals_Table[0], 7);
}

TEST_F(ReportSettingsTest, OddStoredValuesShowAsTheirDefaults) {
  vals().Decimals_Table[12] = 0;
  vals().Report_Options[8] = "x";
  vals().Unit_Names[15] = "furlong";
  SetReport& d = open();
  EXPECT_EQ(d.DAT_DROP->text().toStdString(), "Total");
  EXPECT_TRUE(d.OPT[2]->isChecked());
  EXPECT_EQ(d.LST_LUS->currentText().toStdString(), "furlong");  // kept, not replaced
  d.CMD_Click(1);
  EXPECT_EQ(vals().Decimals_Table[12], 0);
  EXPECT_EQ(vals().Report_Options[8], "0");
  EXPECT_EQ(vals().Unit_Names[15], "furlong");
  // The basis did not change and no pipe table is open: no caption rebuilt.
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "header 4") == calls.end());
}

TEST_F(ReportSettingsTest, CancelAppliesNothingAndSaveAsDefaultWritesTheProgramsDefaults) {
  open().GRD_Click(row_of("Diameter Values"), 1);
  w->LST_ED->setCurrentIndex(w->LST_ED->findText("5"));
  w->LST_ED_Key(13);
  w->OPT[3]->setChecked(true);
  nv::shell::Drop_Model_Changes();
  w->CMD_Click(0);
  EXPECT_FLOAT_EQ(vals().Decimals_Table[0], 2);
  EXPECT_EQ(vals().Report_Options[8], "2");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_TRUE(calls.empty());

  SetReport& d = open();
  d.GRD_Click(row_of("Diameter Values"), 1);
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("5"));
  d.LST_ED_Key(13);
  d.CMD_Click(2);
  EXPECT_FLOAT_EQ(vals().Decimals_Table[0], 5);
  ASSERT_TRUE(std::filesystem::exists(settings + "dft_cfg.ini"));
  const auto& m = nv::platform::recorded_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().text, "Current Settings Saved As Default Values...");
  // What was written is what the program reads at its next start.
  vals().Decimals_Table[0] = 0;
  int16_t mode = 2;
  nv::model::Dft_File_IO(mode, "");
  EXPECT_FLOAT_EQ(vals().Decimals_Table[0], 5);
}

// A key typed where the keys are, pressed and released.
void type_key(Qt::Key key, Qt::KeyboardModifiers mods, QWidget* window) {
  QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, mods, "\t");
  QApplication::sendEvent(at, &press);
  QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QKeyEvent release(QEvent::KeyRelease, key, mods, "\t");
  QApplication::sendEvent(now, &release);
}

// A decimals cell clicked, then Tab as the user types it, again and again:
// each Tab takes the value and goes on to the next row's setting, its list
// open there; the keys never leave the grid for the buttons below it.
TEST_F(ReportSettingsTest, TabGoesOnToTheNextSettingsCell) {
  SetReport& d = open();
  d.show();
  d.activateWindow();
  QApplication::processEvents();
  const int r = row_of("Diameter Values");
  d.GRD->setRow(r);
  d.GRD->setCol(1);
  const QRect at(d.GRD->columnViewportPosition(1), d.GRD->rowViewportPosition(r), d.GRD->columnWidth(1),
                   d.GRD->rowHeight(r));
  QWidget* vp = d.GRD->viewport();
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent m(t, at.center(), vp->mapToGlobal(at.center()), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &m);
  }
  QApplication::processEvents();
  ASSERT_TRUE(d.LST_ED->isVisibleTo(&d));
  d.LST_ED->setCurrentIndex(d.LST_ED->findText("6"));
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    type_key(Qt::Key_Tab, Qt::NoModifier, &d);
    QApplication::processEvents();
    EXPECT_EQ(d.GRD->Row(), r + step);
    EXPECT_EQ(d.GRD->Col(), 1);
    EXPECT_TRUE(d.LST_ED->isVisibleTo(&d));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == d.LST_ED || focus == d.GRD) << (focus ? focus->objectName().toStdString() : "none");
  }
  EXPECT_EQ(cell(r), "6");
  // Shift+Tab goes back a row the same way.
  type_key(Qt::Key_Backtab, Qt::ShiftModifier, &d);
  QApplication::processEvents();
  EXPECT_EQ(d.GRD->Row(), r + 2);
  EXPECT_TRUE(d.LST_ED->isVisibleTo(&d));
}

}  // namespace
}  // namespace nv::output::test
