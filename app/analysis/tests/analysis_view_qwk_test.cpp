// The quick pipe-sizing window: the .qwk lines, the sizing methods that
// only one design method knows, where its grid editing differs from the
// run-file window's, the working copy its Run buttons and the command
// share, Close's question, and the printed grid.
#include <poppler-qt6.h>

#include <QApplication>
#include <QComboBox>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/specs/ViewQwkSize.h"
#include "analysis/tests/tools_test_support.h"
#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "editwin/prompt_wait.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_seams.h"
#include "shell/tests/shell_test_support.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/tests/tables_test_support.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;
using test::write_bytes;

// Each test starts with one shown window and no settings file loaded. The facility table, header,
// settings and hooks are global, so SetUp builds them from a known state and TearDown undoes them;
// otherwise one test's tables or answers would reach the next.
class QwkTest : public ::testing::Test {
 protected:
  std::string dir;
  std::unique_ptr<ViewQwkSize> w;

  void SetUp() override {
    // The application object has to exist before a widget is constructed, so this comes ahead of
    // the window made at the end of SetUp.
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::platform::reset_hooks();
    nv::tables::reset_table_seams();
    dir = test::scratch_folder("nv_qwk");
    fs::create_directories(dir + "/Settings");
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = dir + "/";
    g.Support_Settings_Folder = dir + "/Settings/";
    // Under design method 0 the method codes 7, 8 and 9 have no text in the grid; the test that
    // needs them switches to 104.
    nv::shell::model_values().Design_Method = 0;
    nv::shell::model_values().Decimals_Table[7] = 2;
    FreeModel();
    // A header whose pressure unit (item 1) is PSIG.
    std::string hdr = "NV10.0\r\n";
    // Indexes 0 to 200 give 201 lines after the version line, all blank but index 1. HdrIo answers
    // with the last index, 200, not with the line count.
    for (int i = 0; i <= 200; ++i) hdr += (i == 1 ? "PSIG" : "") + std::string("\r\n");
    write_bytes(dir + "/m.hdr", hdr);
    ASSERT_EQ(HdrIo((dir + "/m.hdr").c_str(), "NV10.0", 1), 200);
    // The ids 3 and 4 differ from the list positions, so a file holding 4 for "Services" proves
    // that the id was saved and not the place in the list.
    write_bytes(dir + "/f.fac", nv::tables::test::fac_file_10_1({{"Mains", 3}, {"Services", 4}}));
    nv::tables::Load_Fac_Table(dir + "/f.fac");
    w = std::make_unique<ViewQwkSize>();
    w->show();
  }
  void TearDown() override {
    // The hooks hold lambdas that capture the fixture or a test's locals, so they are dropped here
    // before the window and those objects can be used through them again.
    nv::shell::modal_driver() = nullptr;
    nv::editor::wait_started_hook() = nullptr;
    w.reset();
    DefaultFac();
    FreeModel();
    nv::tables::reset_table_seams();
    nv::platform::reset_hooks();
    fs::remove_all(dir);
  }
  nv::platform::FlexGrid* grid() { return w->GRD_; }
  std::vector<std::string> column(int32_t c) { return test::grid_column(*w, c); }
  void click_cell(int32_t row, int32_t col) { test::click_cell(*w, row, col); }
  void type(const std::string& text) { test::type_into_editor(*w, text); }
  // Writes n steps of facility 3 ("Mains") and method 4 ("Flow Processing Only") with pressure k
  // for step k, then opens the file. As the pressure equals the original position, column 3 shows
  // where each row went: after steps(name, 4) it reads 1.00, 2.00, 3.00, 4.00.
  void steps(const std::string& name, int n) {
    std::string text = "10.0\r\n";
    for (int k = 1; k <= n; ++k) text += " 3\r\n 4\r\n " + std::to_string(k) + "\r\nPSIG\r\n";
    write_bytes(dir + "/" + name, text);
    ASSERT_TRUE(w->File_IO(1, dir + "/" + name));
  }
};

TEST_F(QwkTest, ANewSpecificationSavesItsLinesAndReadsBack) {
  // The file does not exist yet. Reading it (first argument 1) still succeeds and leaves one row
  // of prompts; an argument of 0 writes.
  ASSERT_TRUE(w->File_IO(1, dir + "/new.qwk"));
  EXPECT_EQ(w->windowTitle(), "Quick Pipe Sizing Specification...");
  EXPECT_EQ(column(1), std::vector<std::string>{"Select Facility Type..."});
  EXPECT_EQ(column(2), std::vector<std::string>{"Select Sizing Method..."});
  EXPECT_EQ(column(3), std::vector<std::string>{""});
  EXPECT_EQ(column(4), std::vector<std::string>{"PSIG"});
  ASSERT_TRUE(w->File_IO(0, dir + "/new.qwk"));
  // Prompt texts match no facility or method and are saved as 0, as is the blank pressure. The
  // round trip therefore changes the row: facility 0 reads back blank, method 0 as "No Path
  // Processing" and the pressure as "0.00".
  EXPECT_EQ(read_bytes(dir + "/new.qwk"), "10.0\r\n 0\r\n 0\r\n 0\r\nPSIG\r\n");
  ASSERT_TRUE(w->File_IO(1, dir + "/new.qwk"));
  EXPECT_EQ(column(1), std::vector<std::string>{""});
  EXPECT_EQ(column(2), std::vector<std::string>{"No Path Processing"});
  EXPECT_EQ(column(3), std::vector<std::string>{"0.00"});
  // Named steps: the facility type's id, the method's code, the pressure.
  grid()->AddItem("2\tServices\tFlow Processing Only\t12.5\tInches W.C.");
  ASSERT_TRUE(w->File_IO(0, dir + "/two.qwk"));
  EXPECT_EQ(read_bytes(dir + "/two.qwk"),
            "10.0\r\n 0\r\n 0\r\n 0\r\nPSIG\r\n 4\r\n 4\r\n 12.5\r\nInches W.C.\r\n");
  std::vector<QwkStep> read;
  ASSERT_TRUE(Read_Qwk_File(dir + "/two.qwk", read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].facility, 4);
  EXPECT_EQ(read[1].method, 4);
  EXPECT_DOUBLE_EQ(read[1].min_pressure, 12.5);
  EXPECT_EQ(read[1].unit, "Inches W.C.");
  // Any first line is taken; a version line alone gives no steps, and a
  // step added then holds only its number.
  write_bytes(dir + "/v.qwk", "9.5\r\n");
  ASSERT_TRUE(w->File_IO(1, dir + "/v.qwk"));
  EXPECT_EQ(grid()->Rows(), 1);
  w->Add_Record(0);
  EXPECT_EQ(grid()->TextMatrix(1, 0), "1");
  EXPECT_EQ(grid()->TextMatrix(1, 1), "");
}

TEST_F(QwkTest, MethodsOfTheFurtherDesignMethod) {
  write_bytes(dir + "/m.qwk",
              "10.0\r\n 3\r\n 8\r\n 5\r\nPSIG\r\n 3\r\n 9\r\n 5\r\nPSIG\r\n 3\r\n 7\r\n 5\r\nPSIG\r\n");
  ASSERT_TRUE(w->File_IO(1, dir + "/m.qwk"));
  EXPECT_EQ(column(2), (std::vector<std::string>{"", "", ""}));
  // Saved under another name because this save loses the codes: a blank method text is written as
  // 0, and m.qwk must keep 8, 9 and 7 for the second reading.
  ASSERT_TRUE(w->File_IO(0, dir + "/m0.qwk"));
  // Skips the six bytes of "10.0\r\n" and compares the first step's facility, method and the start
  // of its pressure: the 8 has become 0.
  EXPECT_EQ(read_bytes(dir + "/m0.qwk").substr(6, 10), " 3\r\n 0\r\n 5");
  nv::shell::model_values().Design_Method = 104;
  // The file is read again because the rows already in the grid hold blank method texts from the
  // first reading.
  ASSERT_TRUE(w->File_IO(1, dir + "/m.qwk"));
  EXPECT_EQ(column(2),
            (std::vector<std::string>{"Longest Run Method", "Sum Of Pressure Loss", "Branch Length Method"}));
  EXPECT_EQ(column(1)[0], "Mains");
  ASSERT_TRUE(w->File_IO(0, dir + "/m1.qwk"));
  EXPECT_EQ(read_bytes(dir + "/m1.qwk"), read_bytes(dir + "/m.qwk"));
  // The editor's method list follows the design method too.
  click_cell(1, 2);
  EXPECT_EQ(w->LST_ED->count(), 9);
}

TEST_F(QwkTest, RowOperationsWhereTheyDiffer) {
  steps("s.qwk", 4);
  EXPECT_FALSE(w->Changed);
  // Insert before step 1.
  grid()->setRow(1);
  w->image("IMG_INSERT")->click();
  EXPECT_EQ(column(3), (std::vector<std::string>{"", "1.00", "2.00", "3.00", "4.00"}));
  EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_TRUE(w->Changed);  // row operations count as changes
  // Step 1 cannot be deleted or moved.
  w->Save_LST_ED(0);
  grid()->setRow(1);
  w->Del_Record();
  w->Move_Record();
  // Six rows are the heading and five steps. That the refused move also left the order alone shows
  // in the column check after the next move.
  EXPECT_EQ(grid()->Rows(), 6);
  // Moving step 5 by clicking step 1 makes it the first.
  grid()->setRow(5);
  // Move_Record does not return until a row is picked, so the click is queued from the hook that
  // runs once the wait has begun. The zero timer lets the wait's own event loop deliver it.
  nv::editor::wait_started_hook() = [this] { QTimer::singleShot(0, [this] { click_cell(1, 1); }); };
  w->Move_Record();
  // Before the move the pressures were blank, 1, 2, 3, 4. The last goes in front of row 1 and the
  // others shift down by one; the run-file window refuses row 1 as a target.
  EXPECT_EQ(column(3), (std::vector<std::string>{"4.00", "", "1.00", "2.00", "3.00"}));
  // Add opens the editor on the new step's facility type.
  w->Add_Record(0);
  EXPECT_EQ(grid()->Row(), 6);
  EXPECT_TRUE(w->LST_ED->isVisible());
  EXPECT_EQ(w->Edited_Row, 6);
  EXPECT_EQ(w->Edited_Col, 1);
  EXPECT_EQ(w->LST_ED->itemText(0), "Mains");
  // Scrolling keeps the typed text.
  type("Services");
  w->GRD_Scroll();
  EXPECT_EQ(grid()->TextMatrix(6, 1), "Services");
}

TEST_F(QwkTest, CloseAsksAfterChangesAndRunTakesWhatWasTyped) {
  steps("s.qwk", 2);
  // Opening alone changes nothing: Close asks nothing.
  w->CMD_CLOSE_Click();
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // Dialog_Result tells the caller how the window ended: -1 for closed without a run, 0 for all
  // steps, 1 for a single step.
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);

  // A second window is used because the first has just been closed.
  ViewQwkSize v;
  ASSERT_TRUE(v.File_IO(1, dir + "/s.qwk"));
  v.GRD_->setRow(2);
  v.GRD_->setCol(3);
  v.GRD_->set_mouse_cell(2, 3);
  v.GRD_Click();
  // Letters are refused naming the column, and the cell keeps its own.
  const std::string held = v.GRD_->TextMatrix(2, 3);
  v.LST_ED->setEditText("low");
  nv::platform::recorded_messages().clear();
  v.Save_LST_ED(1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Minimum Pressure - Enter A Numeric Value...");
  EXPECT_EQ(v.GRD_->TextMatrix(2, 3), held);
  v.GRD_->setRow(2);
  v.GRD_->setCol(3);
  v.GRD_->set_mouse_cell(2, 3);
  v.GRD_Click();
  v.LST_ED->setEditText("7.5");
  v.Save_LST_ED(1);
  // The answer must be queued before Close is pressed, as the question takes it from the script.
  // Cancel keeps the window open with its edits.
  nv::platform::script_answers({NV_ID_CANCEL});
  v.CMD_CLOSE_Click();
  EXPECT_FALSE(v.unloaded());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Save Changes Before Closing...");
  // Typed, not committed: Run All Steps writes it to the working copy.
  v.GRD_->setRow(1);
  v.GRD_->set_mouse_cell(1, 3);
  v.GRD_Click();
  v.LST_ED->setEditText("6");
  v.CMD_SOLVE_Click();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::vector<QwkStep> read;
  ASSERT_TRUE(Read_Qwk_File(qwk_working_copy_path(), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_DOUBLE_EQ(read[0].min_pressure, 6);
  // The 7.5 was committed to the grid earlier but never saved, so the working copy gets the whole
  // grid and not just the cell being edited.
  EXPECT_DOUBLE_EQ(read[1].min_pressure, 7.5);
  // The settings themselves are not saved by Run.
  std::vector<QwkStep> spec;
  ASSERT_TRUE(Read_Qwk_File(dir + "/s.qwk", spec));
  EXPECT_DOUBLE_EQ(spec[1].min_pressure, 2);
}

TEST_F(QwkTest, TheCommandsWindowStartsFromTheWorkingCopy) {
  write_bytes(qwk_working_copy_path(), "10.0\r\n 4\r\n 5\r\n 30\r\nPSIG\r\n");
  // The driver acts on the dialog in place of a person. The reference cast throws if another kind
  // of dialog is shown, so a wrong window cannot pass unnoticed.
  nv::shell::modal_driver() = [](QDialog& d) {
    auto& q = dynamic_cast<ViewQwkSize&>(d);
    EXPECT_EQ(q.GRD_->Rows(), 2);
    EXPECT_EQ(q.GRD_->TextMatrix(1, 1), "Services");
    EXPECT_EQ(q.GRD_->TextMatrix(1, 2), "Flow-Pressure Drop Processing");
    q.CMD_RUN_ONE_Click();
  };
  Show_ViewQwkSize_For_Command();
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 1);
  // The 30 is shown as text and converted back on Run, and the bytes must still come out the same.
  EXPECT_EQ(read_bytes(qwk_working_copy_path()), "10.0\r\n 4\r\n 5\r\n 30\r\nPSIG\r\n");

  // The Edit menu: the open chooser, then the window on that file.
  write_bytes(dir + "/Settings/menu.qwk", "10.0\r\n 3\r\n 0\r\n 1\r\nPSIG\r\n");
  // One driver serves both dialogs, the chooser first and the sizing window after it, and tells
  // them apart by type.
  nv::shell::modal_driver() = [this](QDialog& d) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&d)) {
      nv::shell::set_combo_text(c->DAT_FILENAME, dir + "/Settings/menu");
      c->Press_Continue();
    } else if (auto* q = dynamic_cast<ViewQwkSize*>(&d)) {
      EXPECT_EQ(q->GRD_->TextMatrix(1, 1), "Mains");
      q->CMD_CANCEL_Click();
    }
  };
  auto& g = nv::shell::settings_globals();
  // Clears the 1 left by the run above, which would otherwise fail the check after the chooser.
  g.Dialog_Result = 0;
  nv::shell::menu_seams().File_IO("ViewQwkSize", 1, "");
  ASSERT_EQ(g.Dialog_Result, 0);
  nv::shell::show_form("ViewQwkSize", true);
  EXPECT_EQ(g.Dialog_Result, -1);
}

TEST_F(QwkTest, PrintedGridAsPdf) {
  steps("s.qwk", 3);
  auto& s = nv::tables::table_seams();
  int16_t caller = 0;
  // Stands in for the print dialog: it records which caller number the window passes and answers
  // with one copy through Dialog_Result.
  s.SetPrintGridReport = [&](int16_t k) {
    caller = k;
    nv::shell::settings_globals().Dialog_Result = 1;
  };
  // A fixed geometry makes the page count predictable: Letter, 8.5 by 11, less margins of 0.5 on
  // each side leaves 7.5 by 10.
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, nv::tables::PrintGeometry& g) {
    g.line_height = 0.2f;
    g.left = 0.5f;
    g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 40;
    g.line_offset = 0.01f;
  };
  const auto out = nv::shell::test::test_output("analysis_qwk") / "qwk.pdf";
  fs::remove(out);
  {
    // The printer lives in its own scope so that the PDF is finished and closed before it is
    // loaded below. The wrapper points at it, so it is declared second and destroyed first.
    QPrinter qp(QPrinter::HighResolution);
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(QString::fromStdString(out.string()));
    qp.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&qp);
    s.Report_Printer = [&] { return &p; };
    w->image("IMG_PRINT")->click();
  }
  EXPECT_EQ(caller, 130);
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  // The five columns are wider than the page: two bands, after the width
  // question.
  ASSERT_EQ(doc->numPages(), 2);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  // A search allowed only at position 0 is a prefix test; the rest of the message holds a measured
  // width.
  EXPECT_EQ(nv::platform::recorded_messages()[0].text.rfind("Report Is Wider (", 0), 0u);
  // The columns are split between the two pages, so both texts are joined before searching.
  const QString text = doc->page(0)->text(QRectF()) + doc->page(1)->text(QRectF());
  EXPECT_TRUE(text.contains("Quick Pipe Sizing Specification..."));
  EXPECT_TRUE(text.contains("Facility Type"));
  EXPECT_TRUE(text.contains("Flow Processing Only"));
  // Once for each of the three steps: the facility column is printed in one band and not repeated
  // in the other.
  EXPECT_EQ(text.count("Mains"), 3);
  doc->page(0)->renderToImage(60, 60).save(
      QString::fromStdString((out.parent_path() / "qwk_1.png").string()));
  // No copies: nothing printed.
  s.SetPrintGridReport = [](int16_t) { nv::shell::settings_globals().Dialog_Result = 0; };
  // The PDF of the first print must go, or its presence would hide whether the second click
  // printed.
  fs::remove(out);
  w->image("IMG_PRINT")->click();
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(QwkTest, WindowPicture) {
  steps("s.qwk", 3);
  w->resize(1000, 380);
  click_cell(2, 2);
  // Lets pending layout and paint events run, so the picture shows the resized window with the
  // editor in place.
  QApplication::processEvents();
  const std::string outdir = std::string(NV_BINARY_DIR) + "/test-output/ViewQwkSize";
  fs::create_directories(outdir);
  EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(outdir + "/window.png")));
}

}  // namespace
}  // namespace nv::analysis
