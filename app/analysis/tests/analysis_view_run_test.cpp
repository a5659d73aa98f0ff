// The run-file window: its records byte by byte, the record count of odd
// lengths, the grid editing it shares with the quick pipe-sizing window
// (commits, row operations, the move's wait driven like a person) and
// where Close saves.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/solve_driver.h"
#include "analysis/specs/ViewRun.h"
#include "analysis/specs/run_record.h"
#include "analysis/tests/tools_test_support.h"
#include "base/chooser_lists.h"
#include "editwin/prompt_wait.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;
using test::write_bytes;

std::string record(const std::string& model, float factor, const std::string& output) {
  std::string r = model + std::string(128 - model.size(), ' ');
  char f[4];
  std::memcpy(f, &factor, 4);  // the test machine is little-endian, as the file
  r.append(f, 4);
  return r + output + std::string(128 - output.size(), ' ');
}

class ViewRunTest : public ::testing::Test {
 protected:
  std::string dir;
  std::unique_ptr<ViewRun> w;

  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::platform::reset_hooks();
    nv::platform::reset_desktop_hooks();
    dir = test::scratch_folder("nv_viewrun");
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = dir + "/";
    g.Model_Folder = dir + "/";
    g.Current_Model = dir + "/Open";
    w = std::make_unique<ViewRun>();
    w->show();
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::editor::wait_started_hook() = nullptr;
    w.reset();
    nv::platform::reset_hooks();
    fs::remove_all(dir);
  }
  nv::platform::FlexGrid* grid() { return w->GRD_; }
  void click_cell(int32_t row, int32_t col) { test::click_cell(*w, row, col); }
  void type(const std::string& text) { test::type_into_editor(*w, text); }
  std::vector<std::string> column(int32_t c) { return test::grid_column(*w, c); }
  // Rows 1..n holding models M1..Mn.
  void rows(int n) {
    std::string bytes;
    for (int k = 1; k <= n; ++k) bytes += record("M" + std::to_string(k), 1, "O" + std::to_string(k));
    write_bytes(dir + "/five.run", bytes);
    ASSERT_TRUE(w->Run_File_IO(1, dir + "/five.run"));
  }
  // The next move's pick: a click on the row once the wait has begun.
  void pick_row(int32_t row) {
    nv::editor::wait_started_hook() = [this, row] {
      QTimer::singleShot(0, [this, row] { click_cell(row, 1); });
    };
  }
};

TEST_F(ViewRunTest, RecordsByteByByte) {
  ASSERT_TRUE(w->Run_File_IO(1, dir + "/new.run"));
  EXPECT_EQ(w->windowTitle(), "Run File Specification...");
  ASSERT_EQ(grid()->Rows(), 2);
  EXPECT_EQ(grid()->TextMatrix(0, 1), "Model Filename");
  EXPECT_EQ(column(1), std::vector<std::string>{"Select Model Filename..."});
  EXPECT_EQ(column(2), std::vector<std::string>{"1.00"});
  EXPECT_EQ(column(3), std::vector<std::string>{""});
  w->CMD_Click(1);
  EXPECT_EQ(read_bytes(dir + "/new.run"), record("Select Model Filename...", 1.0f, ""));

  // Letters in the factor save as 0; a long name is cut at 128; trailing
  // blanks never survive.
  ViewRun v;
  ASSERT_TRUE(v.Run_File_IO(1, dir + "/new.run"));
  v.GRD_->setTextMatrix(1, 1, std::string(130, 'L'));
  v.GRD_->setTextMatrix(1, 2, "abc");
  v.GRD_->setTextMatrix(1, 3, "Out   ");
  v.GRD_->AddItem("2\tB\t2.5\tC");
  ASSERT_TRUE(v.Run_File_IO(0, dir + "/b.run"));
  EXPECT_EQ(read_bytes(dir + "/b.run"), record(std::string(128, 'L'), 0, "Out") + record("B", 2.5f, "C"));
  // The solve driver reads what the window writes.
  const RunRecord r = decode_run_record(read_bytes(dir + "/b.run").substr(kRunRecordSize));
  EXPECT_EQ(r.model, "B");
  EXPECT_EQ(r.output, "C");
  EXPECT_FLOAT_EQ(r.design_factor, 2.5f);
  ASSERT_TRUE(v.Run_File_IO(1, dir + "/b.run"));
  EXPECT_EQ(v.GRD_->TextMatrix(1, 2), "0.00");
  EXPECT_EQ(v.GRD_->TextMatrix(1, 3), "Out");
  EXPECT_EQ(v.GRD_->TextMatrix(2, 2), "2.50");
}

TEST_F(ViewRunTest, RecordCountsOfOddLengths) {
  const std::string one = record("A", 1, "A");
  const struct {
    size_t bytes;
    int32_t rows;
  } cases[] = {{0, 0}, {130, 0}, {390, 1}, {650, 2}, {520, 2}};
  for (const auto& c : cases) {
    std::string bytes = one + one + one;
    bytes.resize(c.bytes, 'x');
    write_bytes(dir + "/odd.run", bytes);
    ASSERT_TRUE(w->Run_File_IO(1, dir + "/odd.run"));
    EXPECT_EQ(grid()->Rows() - 1, c.rows) << c.bytes;
    EXPECT_EQ(run_record_count(c.bytes), c.rows) << c.bytes;
  }
  // A zero-length file: a click beeps, and a row added holds only "1".
  write_bytes(dir + "/odd.run", "");
  ASSERT_TRUE(w->Run_File_IO(1, dir + "/odd.run"));
  grid()->set_mouse_cell(0, 1);
  w->GRD_Click();
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  w->Add_Record(0);
  ASSERT_EQ(grid()->Rows(), 2);
  EXPECT_EQ(grid()->TextMatrix(1, 0), "1");
  EXPECT_EQ(grid()->TextMatrix(1, 1), "");
  // Saving a grid without data rows leaves a zero-length file.
  write_bytes(dir + "/odd.run", "");
  ASSERT_TRUE(w->Run_File_IO(1, dir + "/odd.run"));
  ASSERT_TRUE(w->Run_File_IO(0, dir + "/empty.run"));
  EXPECT_TRUE(fs::exists(dir + "/empty.run"));
  EXPECT_EQ(fs::file_size(dir + "/empty.run"), 0u);
}

TEST_F(ViewRunTest, CommitsOfTheInCellEditor) {
  rows(2);
  click_cell(1, 1);
  ASSERT_TRUE(w->LST_ED->isVisible());
  // The open model's own name is refused with a beep; other case is taken.
  type("Open");
  w->Save_LST_ED(1);
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(column(1)[0], "M1");
  click_cell(1, 1);
  type("OPEN");
  w->Save_LST_ED(1);
  EXPECT_EQ(column(1)[0], "OPEN");
  EXPECT_EQ(column(3)[0], "OPEN");
  // The output column alone.
  click_cell(2, 3);
  type("Out2");
  w->Save_LST_ED(1);
  EXPECT_EQ(column(3), (std::vector<std::string>{"OPEN", "Out2"}));
  EXPECT_EQ(column(1)[1], "M2");
  // Letters in the design factor are refused naming its column; the cell keeps its own.
  click_cell(2, 2);
  type("abc");
  nv::platform::recorded_messages().clear();
  w->Save_LST_ED(1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Design Factor - Enter A Numeric Value...");
  EXPECT_EQ(column(2)[1], "1.00");
  // Esc hides the editor without writing; so does scrolling.
  click_cell(2, 2);
  type("9");
  w->GRD_Scroll();
  EXPECT_FALSE(w->LST_ED->isVisible());
  EXPECT_EQ(column(2)[1], "1.00");
  // The row number only selects and highlights its row.
  click_cell(2, 0);
  EXPECT_FALSE(w->LST_ED->isVisible());
  EXPECT_EQ(w->Hilit_Row_Index, 2);
  EXPECT_EQ(grid()->cell_back_color(2, 0), 0xDFDFDF);
  EXPECT_EQ(grid()->cell_back_color(2, 1), 0xFFDFDF);
  click_cell(1, 2);
  EXPECT_EQ(grid()->cell_back_color(2, 1), 0);
  // A press on the heading (current column 2) opens no editor.
  w->Save_LST_ED(0);
  w->GRD_MouseDown(0, 2);
  grid()->set_mouse_cell(0, 2);
  w->GRD_Click();
  EXPECT_FALSE(w->LST_ED->isVisible());
}

TEST_F(ViewRunTest, RowOperations) {
  rows(3);
  grid()->setRow(1);
  w->Del_Record();
  w->Add_Record(1);
  EXPECT_EQ(column(1), (std::vector<std::string>{"M1", "M2", "M3"}));
  grid()->setRow(2);
  w->Add_Record(1);
  EXPECT_EQ(column(1), (std::vector<std::string>{"M1", "Select Model Filename...", "M2", "M3"}));
  EXPECT_EQ(column(0 + 0).size(), 4u);
  EXPECT_EQ(grid()->TextMatrix(4, 0), "4");
  grid()->setRow(3);
  w->Del_Record();
  EXPECT_EQ(column(1), (std::vector<std::string>{"M1", "Select Model Filename...", "M3"}));
  EXPECT_EQ(grid()->TextMatrix(3, 0), "3");
  w->Add_Record(0);
  EXPECT_EQ(column(1).back(), "Select Model Filename...");
  EXPECT_EQ(column(2).back(), "1.00");
}

TEST_F(ViewRunTest, MovesPickedByAClick) {
  struct Case {
    int32_t from, to;
    std::vector<std::string> order;
  };
  const Case cases[] = {{5, 2, {"M1", "M5", "M2", "M3", "M4"}},
                        {2, 5, {"M1", "M3", "M4", "M5", "M2"}},
                        {4, 1, {"M1", "M2", "M3", "M4", "M5"}},   // nothing moves to row 1
                        {1, 3, {"M1", "M2", "M3", "M4", "M5"}}};  // row 1 stays
  for (const Case& c : cases) {
    rows(5);
    grid()->setRow(c.from);
    pick_row(c.to);
    w->Move_Record();
    EXPECT_EQ(column(1), c.order) << c.from << " to " << c.to;
    // The editor the picking click opened never writes into another row:
    // after a move it is closed unwritten.
    if (c.order[1] != "M2" || c.order[4] != "M5") {
      type("Typed");
      w->Save_LST_ED(1);
      EXPECT_EQ(column(1), c.order);
    }
    w->Save_LST_ED(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  }
  // Cancel at the prompt, and Esc in the grid during the wait.
  rows(5);
  grid()->setRow(3);
  nv::platform::script_answers({NV_ID_CANCEL});
  w->Move_Record();
  nv::editor::wait_started_hook() = [this] { QTimer::singleShot(0, [this] { w->GRD_Esc(); }); };
  w->Move_Record();
  EXPECT_EQ(column(1), (std::vector<std::string>{"M1", "M2", "M3", "M4", "M5"}));
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Select The New Row Location...");
}

TEST_F(ViewRunTest, CloseSavesToTheFileOpenedFirstAndKeepsTypedText) {
  rows(2);
  nv::shell::modal_driver() = [this](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, dir + "/other.txt");
    c.Press_Continue();
  };
  w->image("IMG6")->click();
  // Save as takes the ".run" extension; the run file stays the first one.
  EXPECT_TRUE(fs::exists(dir + "/other.run"));
  EXPECT_EQ(w->Run_File, dir + "/five.run");
  click_cell(2, 2);
  type("3.25");  // not committed by Enter
  w->CMD_Click(1);
  const std::string bytes = read_bytes(dir + "/five.run");
  ASSERT_EQ(bytes.size(), 2 * kRunRecordSize);
  EXPECT_EQ(decode_run_record(bytes.substr(kRunRecordSize)).design_factor, 3.25f);
}

TEST_F(ViewRunTest, ASaveThatFailsKeepsTheOldFileAndTheWindow) {
  rows(1);
  const std::string before = read_bytes(dir + "/five.run");
  fs::create_directories(dir + "/five.run.tmp/x");  // the temporary cannot be made
  w->GRD_->setTextMatrix(1, 1, "Changed");
  w->CMD_Click(1);
  EXPECT_EQ(read_bytes(dir + "/five.run"), before);
  EXPECT_FALSE(w->unloaded());
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "Unable To Save The Run File " + dir + "/five.run...");
}

}  // namespace
}  // namespace nv::analysis

namespace nv::analysis {
namespace {

// A picture of the window with rows and the editor open, for a person to
// look at (test-output/ViewRun/window.png).
TEST_F(ViewRunTest, WindowPicture) {
  rows(3);
  w->resize(900, 360);
  click_cell(2, 1);
  type("M2");
  QApplication::processEvents();
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/ViewRun";
  fs::create_directories(out);
  const QImage shot = w->grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(out + "/window.png")));
  // Every column's heading fits its column.
  const QFontMetrics fm(grid()->font());
  for (int32_t c = 0; c < grid()->Cols(); ++c)
    EXPECT_GE(nv::platform::px_from_twips_x(grid()->ColWidth(c)),
              fm.horizontalAdvance(QString::fromStdString(grid()->TextMatrix(0, c))))
        << c;
}

}  // namespace
}  // namespace nv::analysis
