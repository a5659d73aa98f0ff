// The customer CSV viewer: reading with and without a header, quoting,
// bad input, marker cells, highlight colours, sorting, finding, saving and
// the closing question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <fstream>

#include "background/geomap.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "editwin/editor_seams.h"
#include "exchange/csv/ViewCustCSV.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "proptables/table_seams.h"
#include "shell/tests/window_test_support.h"
#include "tables/FindValue.h"
#include "tables/csv_messages.h"
#include "tables/table_view.h"
#include "exchange/tests/run_command.h"
#include "tables/tests/tables_test_support.h"

namespace nv::exchange::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows grid_rows(nv::platform::FlexGrid& g) {
  Rows out;
  for (int r = 0; r < g.Rows(); ++r) {
    out.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) out.back().push_back(g.TextMatrix(r, c));
  }
  return out;
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class CustCsvViewerTest : public nv::tables::test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    nv::tables::reset_find_globals();
    nv::platform::reset_desktop_hooks();
    nv::shell::settings_globals().Model_Folder = models;
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    TablesTest::TearDown();
  }
  std::unique_ptr<ViewCustCSV> open(const std::string& text, bool header) {
    tree.write("models/c.csv", text);
    nv::platform::script_answers({header ? NV_ID_YES : NV_ID_NO});
    auto v = std::make_unique<ViewCustCSV>();
    v->Form_Load(models + "c.csv");
    return v;
  }
  void click(ViewCustCSV& v, int r, int c) {
    v.GRD_->setRow(r);
    v.GRD_->setCol(c);
    v.GRD_->set_mouse_cell(r, c);
    v.GRD_Click();
  }
  void choose(const std::string& path) {
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
};

TEST_F(CustCsvViewerTest, ReadsWithAndWithoutHeaderOneRecordALine) {
  const std::string text = "ID,Addr,USED\r\n7,\"1 Main St, Apt 2\",\r\n8,\"say \"\"hi\"\"\"\r\n9,x,X\r\n";
  {
    auto v = open(text, true);
    EXPECT_EQ(v->GRD_->FixedRows(), 1);
    // The short line keeps its row: the next line's fields stay on theirs.
    EXPECT_EQ(grid_rows(*v->GRD_), (Rows{{"1", "ID", "Addr", "USED"},
                                         {"2", "7", "1 Main St, Apt 2", ""},
                                         {"3", "8", "say \"hi\"", ""},
                                         {"4", "9", "x", "X"}}));
  }
  {
    auto v = open(text, false);
    EXPECT_EQ(v->GRD_->FixedRows(), 0);
    EXPECT_EQ(v->GRD_->Rows(), 4);
    EXPECT_EQ(v->GRD_->TextMatrix(0, 1), "ID");
  }
  {
    auto v = open("", true);
    EXPECT_EQ(grid_rows(*v->GRD_), (Rows{{"", ""}}));
  }
}

TEST_F(CustCsvViewerTest, BadInputIsRefusedWithAMessageAndLeavesTheGrid) {
  auto v = open("a,b\r\n1,2\r\n", true);
  const Rows before = grid_rows(*v->GRD_);
  const std::string big(10u << 20, 'x');
  const std::vector<std::string> bad = {std::string("a,b\0\x01\x02", 6), big,
                                        std::string("\xff\xfe\x00\x00", 4)};
  for (const auto& b : bad) {
    tree.write("models/bad.csv", b);
    nv::platform::recorded_messages().clear();
    v->File_IO(1, models + "bad.csv");
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, nv::tables::csvmsg::not_a_table(models + "bad.csv"));
    EXPECT_EQ(grid_rows(*v->GRD_), before);
  }
  // A cut file reads what it holds.
  tree.write("models/cut.csv", "a,b\r\n1,\"2");
  nv::platform::script_answers({NV_ID_YES});
  v->File_IO(1, models + "cut.csv");
  EXPECT_EQ(v->GRD_->Rows(), 2);
  // A missing file: no message, the grid kept.
  nv::platform::recorded_messages().clear();
  v->File_IO(1, models + "none.csv");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(CustCsvViewerTest, MarkersCycleAndClicksCopyOrHighlight) {
  auto v = open("ID,used\r\nA1,\r\nA2,G\r\n", true);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    click(*v, 1, 2);
    seen.push_back(v->GRD_->TextMatrix(1, 2));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"X", "?", "G", "2X", ""}));
  EXPECT_EQ(v->Changed, 1);
  // The clicked row: fixed cell grey, the others the highlight shade.
  EXPECT_EQ(v->GRD_->cell_back_color(1, 0), 0xDFDFDF);
  EXPECT_EQ(v->GRD_->cell_back_color(1, 1), 0xFFDFDF);
  nv::platform::set_clipboard_text("before");
  click(*v, 2, 1);
  EXPECT_EQ(nv::platform::clipboard_text(), "A2");
  EXPECT_EQ(v->GRD_->cell_back_color(1, 1), 0);
  // A header click highlights the column and copies nothing.
  click(*v, 0, 1);
  EXPECT_EQ(nv::platform::clipboard_text(), "A2");
  EXPECT_EQ(v->Hilit_Col_No, 1);
  EXPECT_EQ(v->GRD_->cell_back_color(0, 1), 0xDFDFDF);
  EXPECT_EQ(v->GRD_->cell_back_color(2, 1), 0xFFDFDF);
  // A double click on the last column leaves the clipboard empty.
  v->GRD_->setRow(2);
  v->GRD_->setCol(2);
  v->GRD_DblClick();
  EXPECT_EQ(nv::platform::clipboard_text(), "");
}

// A double click looks for the copied address on the map: with Google
// Maps the text and the installation's locality, with Bing Maps the
// search prompt; with no service, nothing.
TEST_F(CustCsvViewerTest, ADoubleClickLooksForTheAddressOnTheMap) {
  nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
  nv::background::GeoMapSettings g;
  g.locality = "SPRINGFIELD";
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), g));
  std::vector<std::string> calls;
  auto& methods = nv::editor::editor_seams().methods;
  const auto kept_google = methods["Find_Google_Address"], kept_bing = methods["Find_Bing_Address"];
  methods["Find_Google_Address"] = [&calls](nv::editor::MethodCall& c) { calls.push_back("G:" + c.text); };
  methods["Find_Bing_Address"] = [&calls](nv::editor::MethodCall&) { calls.push_back("B"); };
  auto v = open("ID,Addr\r\n7,1 Main St\r\n8,\r\n", true);
  auto dbl = [&](int r, int c) {
    v->GRD_->setRow(r);
    v->GRD_->setCol(c);
    v->GRD_DblClick();
  };
  int16_t& service = nv::editor::editor_seams().GeoMap_Service;
  const int16_t kept_service = service;
  service = 9;
  dbl(1, 1);
  EXPECT_EQ(nv::platform::clipboard_text(), "1 Main St");
  dbl(2, 1);  // an empty cell: nothing to look for
  dbl(1, 2);  // no cell to the right
  service = 10;
  dbl(1, 1);
  service = 0;
  dbl(1, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"G:1 Main St SPRINGFIELD", "B"}));
  service = kept_service;
  methods["Find_Google_Address"] = kept_google;
  methods["Find_Bing_Address"] = kept_bing;
}

TEST_F(CustCsvViewerTest, SortsByTheHighlightedColumnKeepingTheHeader) {
  auto v = open("K,N\r\nb,10\r\na,9\r\nC,x\r\n", true);
  nv::platform::recorded_messages().clear();
  v->Sort_Rows(1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, nv::tables::csvmsg::kSortNeedsColumn);
  click(*v, 0, 2);
  v->Sort_Rows(1);
  EXPECT_EQ(grid_rows(*v->GRD_), (Rows{{"1", "K", "N"}, {"3", "a", "9"}, {"2", "b", "10"}, {"4", "C", "x"}}));
  click(*v, 0, 1);
  v->Sort_Rows(2);
  EXPECT_EQ(v->GRD_->TextMatrix(0, 1), "K");
  EXPECT_EQ(v->GRD_->TextMatrix(1, 1), "C");
  EXPECT_EQ(v->GRD_->TextMatrix(3, 1), "a");
}

TEST_F(CustCsvViewerTest, FindsWholeOrPartTextWithoutWrapping) {
  auto v = open("ID,Name\r\nA1,Smith\r\nA2,Smithers\r\n", false);
  auto& found = nv::tables::table_seams().Find_Last_Record;
  EXPECT_EQ(v->Find_Val("smith", 1, 0), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(nv::tables::find_globals().Find_Last_Col, 2);
  EXPECT_EQ(v->Find_Val("THERS", 2, 1), 2);
  EXPECT_EQ(v->Find_Val("smith", 2, 0), 0);  // no wrap to row 1
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v->Find_Val("ID", 1, 0), 0);  // row 0 never searched
  // Through the seam the find dialog calls.
  int32_t result = -1;
  nv::tables::table_seams().Find_Val_Cust_CSV("A2", 1, 0, result);
  EXPECT_EQ(result, 2);
}

TEST_F(CustCsvViewerTest, FindDialogSearchesWithLikeAndFindNext) {
  auto v = open("ID,Name\r\nA1,Smith\r\nA2,Jones\r\nA3,Smithers\r\n", true);
  // The dialog's text, then Search (0) or Find Next (2).
  auto find = [&](const std::string& text, int button) {
    nv::shell::modal_driver() = [text, button](QDialog& d) {
      auto& f = dynamic_cast<nv::tables::FindValue&>(d);
      f.TXT->setText(QString::fromStdString(text));
      f.CMD_Click(button);
      if (f.isVisible()) f.CMD_Click(1);
    };
    v->IMG_Click(2);
  };
  find("LIKE smi", 0);
  EXPECT_EQ(v->GRD_->Row(), 1);
  EXPECT_EQ(v->GRD_->Col(), 2);
  EXPECT_EQ(nv::platform::clipboard_text(), "Smith");
  find("LIKE smi", 2);
  EXPECT_EQ(v->GRD_->Row(), 3);
  nv::platform::recorded_messages().clear();
  find("smi", 0);  // whole text only: nothing, one message
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "No Matching Record Found...");
  EXPECT_EQ(v->GRD_->Row(), 3);
}

TEST_F(CustCsvViewerTest, SavesReadBackCellForCellAndAsksOnClose) {
  auto v = open("ID,Addr,USED\r\n7,\"1 Main St, Apt 2\",\r\n8,\"say \"\"hi\"\"\",\r\n", true);
  click(*v, 1, 3);
  const Rows before = grid_rows(*v->GRD_);
  choose(models + "out.csv");
  v->Save_File();
  EXPECT_EQ(v->Changed, 0);
  EXPECT_EQ(slurp(models + "out.csv"),
            "ID,Addr,USED\r\n7,\"1 Main St, Apt 2\",X\r\n8,\"say \"\"hi\"\"\",\r\n");
  nv::platform::script_answers({NV_ID_YES});
  v->File_IO(1, models + "out.csv");
  EXPECT_EQ(grid_rows(*v->GRD_), before);
  // The closing question: Cancel keeps the window, No closes it.
  click(*v, 1, 3);
  int16_t cancel = 0;
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_CANCEL});
  v->Form_QueryUnload(cancel);
  EXPECT_EQ(cancel, 1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Changes Were Made To The File - Save Changes...");
  nv::platform::script_answers({NV_ID_NO});
  v->Form_QueryUnload(cancel);
  EXPECT_EQ(cancel, 0);
  // Opening another file asks the same question first; Cancel keeps all.
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_CANCEL});
  v->IMG_Click(10);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Changes Were Made To The File - Save Changes...");
  EXPECT_EQ(v->Changed, 1);
  EXPECT_EQ(v->Current_File, models + "out.csv");
}

// The CSV viewer's reading and writing: a save with no edit keeps every
// field (those past the header's count too) and every record (a one-column
// table's empty one), and Python's csv module reads the same cells; a file
// quoted only where needed, as this viewer writes, comes back byte for byte.
TEST_F(CustCsvViewerTest, ASaveWithNoEditKeepsEveryFieldAndRecord) {
  const std::string script = std::string(NV_SOURCE_DIR) + "/app/tables/tests/data/csv_no_edit.py";
  ASSERT_EQ(run_command("python3 '" + script + "' write '" + models + "' 2>&1"), "");
  for (const char* name :
       {"header_only", "extra_field", "one_column", "blank_line", "mark_latin1", "feff_cell", "spreadsheet"}) {
    nv::platform::script_answers({NV_ID_YES});
    ViewCustCSV v;
    v.Form_Load(models + name + ".csv");
    v.File_IO(0, models + "cust_" + name + ".csv");
    EXPECT_FALSE(v.last_write_failed()) << name;
  }
  EXPECT_EQ(run_command("python3 '" + script + "' compare '" + models + "' cust 2>&1"),
            "header_only cells\nextra_field bytes\none_column bytes\nblank_line bytes\nmark_latin1 bytes\n"
            "feff_cell bytes\nspreadsheet bytes\n");
  // The field past the header's count is shown in a column of its own.
  auto v = open("A,B\r\n1,2,3\r\n", true);
  EXPECT_EQ(grid_rows(*v->GRD_), (Rows{{"1", "A", "B", ""}, {"2", "1", "2", "3"}}));
  // As a person sees it.
  v->show();
  QApplication::processEvents();
  EXPECT_TRUE(v->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("cust_csv_viewer") / "field_past_the_header.png").string())));
}

TEST_F(CustCsvViewerTest, PrintsThroughTheGridPrintSettings) {
  auto v = open("ACCOUNT,NAME\r\nA1,Smith\r\nA2,Jones\r\n", true);
  nv::shell::settings_globals().Current_Model = "C:\\m\\net";
  nv::platform::RecordingReportPrinter printer{8.5, 11};
  auto& s = nv::tables::table_seams();
  s.Report_Printer = [&] { return &printer; };
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, nv::tables::PrintGeometry& g) {
    g.line_height = 0.15f;
    g.left = 0.5f;
    g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 50;
  };
  s.Get_Print_Text_Scale = [](nv::platform::ReportPrinter&, QWidget*) { return 1.0f / 1440; };
  int16_t asked = 0;
  s.SetPrintGridReport = [&](int16_t caller) {
    asked = caller;
    nv::shell::settings_globals().Dialog_Result = 1;
  };
  v->IMG_Click(4);
  EXPECT_EQ(asked, 132);
  int titles = 0, rows = 0;
  for (const auto& t : printer.texts) {
    titles += t.text.find("CSV Customer File Viewer... - C:\\m\\net") != std::string::npos;
    rows += t.text == "Smith" || t.text == "Jones";
  }
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(rows, 2);
}

// A cell is written whole: its blanks and what follows a line end were lost.
TEST_F(CustCsvViewerTest, WrittenFieldsAreWholeAndQuotedWhereTheyMustBe) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"plain  ", "plain  "},
                                                                  {"a,b", "\"a,b\""},
                                                                  {"5\" pipe", "\"5\"\" pipe\""},
                                                                  {"one\rtwo", "\"one\rtwo\""},
                                                                  {"two\r\nlines", "\"two\r\nlines\""},
                                                                  {"", ""}};
  for (const auto& [cell, want] : cases) EXPECT_EQ(Cust_CSV_Field(cell), want) << cell;
}

}  // namespace
}  // namespace nv::exchange::test
