// The reports' print settings dialog: the settings shown and stored, the
// margins against the printer's quarter-inch border in both units, an
// unreachable printer, Cancel, the unit toggle, the printer set-up's
// choices kept, each print source's printing, and a page printed through
// it with its margin measured on the paper.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/ViewText.h"
#include "output/printing/printer_setup.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

float& item(int i) { return nv::shell::model_values().Decimals_Table[size_t(i)]; }
std::string text(QLineEdit* e) { return e->text().toStdString(); }

class PrintSettingsDialogTest : public PrintingTest {
 protected:
  int printed = 0;
  std::unique_ptr<SetPrintShort> w;
  void SetUp() override {
    PrintingTest::SetUp();
    item(17) = 1;
    item(13) = 0.5f;
    item(14) = 0.75f;
    item(19) = 0.5f;
    item(22) = 10;
    item(36) = 2;
    item(34) = 1;
    item(38) = 2;
    item(23) = 0;
    item(16) = 0;
    nv::model::defaults_state().Printer_Name = "pdf a4";
    nv::platform::script_answers({});
  }
  void TearDown() override {
    w.reset();
    nv::shell::modal_driver() = nullptr;
    print_data_targets().clear();
    grid_print_targets().clear();
    PrintingTest::TearDown();
  }
  SetPrintShort& open() {
    w = std::make_unique<SetPrintShort>(nullptr, [this] { ++printed; });
    w->Form_Load();
    return *w;
  }
  std::string last_message() const {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(PrintSettingsDialogTest, NoCopyCountYetIsOneCopy) {
  item(36) = 0;  // a first start with the PDF file as the printer
  SetPrintShort& d = open();
  EXPECT_EQ(text(d.DAT[6]), "1");
  EXPECT_EQ(item(36), 1);
}

TEST_F(PrintSettingsDialogTest, ShowsAndStoresTheSettings) {
  SetPrintShort& d = open();
  EXPECT_EQ(d.windowTitle().toStdString(), "Print Settings...");
  EXPECT_EQ(text(d.DAT[0]), "1");
  EXPECT_EQ(text(d.DAT[1]), "0.5");
  EXPECT_EQ(text(d.DAT[2]), "0.75");
  EXPECT_EQ(text(d.DAT[4]), "10");
  EXPECT_EQ(text(d.DAT[5]), "Arial");
  EXPECT_EQ(text(d.DAT[6]), "2");
  EXPECT_EQ(d.LBL[3]->text().toStdString(), "in");
  EXPECT_TRUE(d.CK[0]->isChecked());
  EXPECT_TRUE(d.CK[1]->isChecked());
  EXPECT_EQ(nv::shell::combo_items(d.LST0),
            (std::vector<std::string>{"", "PDF Letter", "PDF A4", nv::platform::kFilePrinterName}));
  EXPECT_EQ(d.LST0->currentText().toStdString(), "PDF A4");
  EXPECT_EQ(item(16), 1);
  d.DAT[0]->setText("1.25");
  d.DAT[6]->setText("3x");
  d.CK[1]->setChecked(false);
  d.CK[0]->setChecked(false);
  nv::shell::Drop_Model_Changes();
  // "3x" is no number: told, nothing stored or printed, the dialog open.
  const float margin_before = item(17);
  nv::platform::recorded_messages().clear();
  d.CMD_Click(1);
  EXPECT_EQ(printed, 0);
  EXPECT_FALSE(d.unloaded());
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Copies - Enter A Numeric Value...");
  EXPECT_FLOAT_EQ(item(17), margin_before);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  d.DAT[6]->setText("3");
  d.CMD_Click(1);
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FLOAT_EQ(item(17), 1.25f);
  EXPECT_FLOAT_EQ(item(36), 3);
  EXPECT_EQ(item(38), 1);
  EXPECT_EQ(item(34), 0);
  EXPECT_EQ(nv::model::defaults_state().Printer_Name, "PDF A4");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_TRUE(d.unloaded());
  // Printing with every setting as it was leaves the model unchanged.
  open();
  nv::shell::Drop_Model_Changes();
  w->CMD_Click(1);
  EXPECT_EQ(printed, 2);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
}

TEST_F(PrintSettingsDialogTest, MarginsInsideThePrintersBorderAreRefused) {
  item(23) = 1;  // millimetres
  struct Case {
    const char *top, *left;
    bool prints;
    const char* message;
  };
  const Case cases[] = {
      {"10", "5", false,
       "The Left Margin Is Less Than The Built-in Printer Margin - Please Enter A Value Greater Than 6.35 "
       "Millimetre"},
      {"5", "7", false,
       "The Top Margin Is Less Than The Built-in Printer Margin - Please Reset To A Value Greater Than 6.35 "
       "Millimetre"},
      {"7", "7", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    printed = 0;
    nv::platform::recorded_messages().clear();
    SetPrintShort& d = open();
    EXPECT_EQ(d.LBL[5]->text().toStdString(), "mm");
    d.DAT[0]->setText(c.top);
    d.DAT[2]->setText(c.left);
    d.CMD_Click(1);
    EXPECT_EQ(printed, c.prints ? 1 : 0);
    EXPECT_EQ(last_message(), c.message);
    EXPECT_EQ(d.unloaded(), c.prints);
    // The settings are stored either way.
    EXPECT_FLOAT_EQ(item(14), std::stof(c.left));
  }
  // In inches the border reads as inches.
  item(23) = 0;
  SetPrintShort& d = open();
  d.DAT[2]->setText("0.2");
  d.CMD_Click(1);
  EXPECT_EQ(
      last_message(),
      "The Left Margin Is Less Than The Built-in Printer Margin - Please Enter A Value Greater Than 0.25 "
      "Inches");
}

TEST_F(PrintSettingsDialogTest, AnUnreachablePrinterAndCancel) {
  nv::model::defaults_state().Printer_Name = "Gone";
  nv::platform::current_printer().DeviceName = "Gone";
  SetPrintShort& d = open();
  d.CMD_Click(1);
  EXPECT_EQ(last_message(), "Unable To Connect To Selected Printer...");
  EXPECT_EQ(printed, 0);
  EXPECT_FALSE(d.unloaded());
  // Cancel after changes leaves every setting as it was.
  const auto before = nv::shell::model_values().Decimals_Table;
  open();
  w->DAT[0]->setText("3");
  w->DAT[6]->setText("9");
  w->CK[1]->setChecked(false);
  w->CMD_Click(0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(nv::shell::model_values().Decimals_Table, before);
  EXPECT_EQ(printed, 0);
}

TEST_F(PrintSettingsDialogTest, TheUnitToggleConvertsAndTheSetUpsChoicesStay) {
  SetPrintShort& d = open();
  d.DAT[0]->setText("10");
  d.LBL_Click(4);
  EXPECT_EQ(item(23), 1);
  EXPECT_EQ(d.LBL[6]->text().toStdString(), "mm");
  EXPECT_EQ(text(d.DAT[0]), "254");
  EXPECT_EQ(text(d.DAT[2]), "19.05");
  d.LBL_Click(3);
  EXPECT_EQ(text(d.DAT[0]), "10");
  EXPECT_EQ(text(d.DAT[2]), "0.75");
  d.LBL_Click(1);  // not a unit label
  EXPECT_EQ(item(23), 0);
  // The set-up's copies and orientation show in the boxes and are printed.
  nv::platform::PrinterChoice chosen;
  chosen.DeviceName = "PDF Letter";
  chosen.Copies = 4;
  chosen.Orientation = 1;
  nv::platform::script_print_setup({chosen});
  d.CMD_SETUP_Click();
  EXPECT_EQ(text(d.DAT[6]), "4");
  EXPECT_FALSE(d.CK[1]->isChecked());
  EXPECT_EQ(d.LST0->currentText().toStdString(), "PDF Letter");
  d.CMD_Click(1);
  EXPECT_EQ(item(36), 4);
  EXPECT_EQ(item(38), 1);
  EXPECT_EQ(nv::model::defaults_state().Printer_Name, "PDF Letter");
}

// Each source prints through what it registered; the data panel (0) and an
// unknown number print nothing, and the panel learns whether to print.
TEST_F(PrintSettingsDialogTest, EachSourcePrintsItsOwnWindow) {
  std::vector<int16_t> calls;
  for (int16_t n : {2, 65, 67, 79, 91, 97}) print_data_targets()[n] = [&calls, n] { calls.push_back(n); };
  bool press_print = true;
  nv::shell::modal_driver() = [&](QDialog& dialog) {
    auto& d = static_cast<SetPrintShort&>(dialog);
    d.CMD_Click(press_print ? 1 : 0);
  };
  for (int16_t n : {2, 65, 67, 79, 91, 97, 0, 5}) EXPECT_EQ(Show_SetPrintShort(n), 0) << n;
  EXPECT_EQ(calls, (std::vector<int16_t>{2, 65, 67, 79, 91, 97}));
  EXPECT_EQ(print_state().Print_Source, 5);
  // A window's own printing takes the place of the table.
  int own = 0;
  EXPECT_EQ(Show_SetPrintShort(2, [&] { ++own; }), 0);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(calls.size(), 6u);
  press_print = false;
  EXPECT_EQ(Show_SetPrintShort(79), -1);
  EXPECT_EQ(calls.size(), 6u);
}

// Through the dialog onto the PDF printer: the text starts at the chosen
// left margin, measured on the page.
TEST_F(PrintSettingsDialogTest, APagePrintedThroughItKeepsItsLeftMargin) {
  nv::model::defaults_state().Printer_Name = "PDF Letter";
  item(38) = 1;
  item(34) = 0;
  item(36) = 1;
  w = std::make_unique<SetPrintShort>(nullptr, [] {
    nv::platform::ReportPrinter* p = Report_Printer();
    ASSERT_TRUE(p);
    ReportPageSetup page;
    ASSERT_TRUE(Setup_Report_Printer(*p, page));
    p->CurrentX = page.Left_Margin;
    p->CurrentY = page.Top_Margin;
    p->Print("Margin", true);
    p->EndDoc();
  });
  w->Form_Load();
  w->DAT[2]->setText("1.5");
  w->CMD_Click(1);
  const auto words = pdf_words(letter_pdf);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front().text, "Margin");
  EXPECT_NEAR(words.front().box.left(), 1.5 * 72, 1.5);
}

// The grid form: its own boxes, copies as passes when collating, the
// windows that print themselves, an empty printer list, Cancel.
TEST_F(PrintSettingsDialogTest, GridFormPrintsTheTablePassByPass) {
  std::vector<int16_t> passes;
  grid_print_targets()[3] = [&](int16_t check_width) { passes.push_back(check_width); };
  item(16) = 3;
  item(24) = 1;
  item(18) = 0;
  item(23) = 1;
  item(17) = 25.4f;
  item(14) = 7;
  SetPrintShort d(nullptr, {}, true);
  print_state().Print_Source = 3;
  d.Form_Load();
  EXPECT_EQ(d.objectName().toStdString(), "SetPrintGridReport");
  EXPECT_EQ(text(d.DAT[0]), "25.4");
  EXPECT_EQ(text(d.DAT[2]), "7.0");
  EXPECT_EQ(text(d.DAT[6]), "3");
  EXPECT_TRUE(d.CK_GRID->isChecked());
  EXPECT_FALSE(d.CK_PG_NUM->isChecked());
  d.CK_PG_NUM->setChecked(true);
  d.CK[0]->setChecked(true);  // collate
  d.CMD_Click(1);
  EXPECT_EQ(passes, (std::vector<int16_t>{-1, 0, 0}));
  EXPECT_EQ(nv::platform::current_printer().Copies, 1);
  EXPECT_EQ(item(18), 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  // Not collated: one pass, the printer makes the copies.
  passes.clear();
  SetPrintShort once(nullptr, {}, true);
  once.Form_Load();
  once.CK[0]->setChecked(false);
  once.CMD_Click(1);
  EXPECT_EQ(passes, std::vector<int16_t>{-1});
  EXPECT_EQ(nv::platform::current_printer().Copies, 3);
  // A window that prints itself gets the pass count.
  print_state().Print_Source = 111;
  SetPrintShort self(nullptr, {}, true);
  self.Form_Load();
  self.CK[0]->setChecked(true);
  self.CMD_Click(1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 3);
  // Cancel during the print stops at the next pass.
  print_state().Print_Source = 3;
  passes.clear();
  grid_print_targets()[3] = [&](int16_t check_width) {
    passes.push_back(check_width);
    print_state().Print_Cancel = -1;
  };
  SetPrintShort stopped(nullptr, {}, true);
  stopped.Form_Load();
  stopped.CK[0]->setChecked(true);
  stopped.CMD_Click(1);
  EXPECT_EQ(passes.size(), 1u);
  // Cancel keeps nothing, the unit toggle included.
  SetPrintShort cancel(nullptr, {}, true);
  cancel.Form_Load();
  cancel.LBL_Click(3);
  EXPECT_EQ(item(23), 0);
  cancel.CMD_Click(0);
  EXPECT_EQ(item(23), 1);
  EXPECT_EQ(print_state().Print_Cancel, -1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // No printer installed: the printer to a PDF file is taken, not refused.
  nv::model::printer_source().printer_names = [] { return std::vector<std::string>{}; };
  nv::model::defaults_state().Printer_Name = "";
  nv::platform::reset_hooks();
  SetPrintShort none(nullptr, {}, true);
  none.Form_Load();
  EXPECT_EQ(none.LST0->currentText().toStdString(), nv::platform::kFilePrinterName);
  none.CMD_Click(1);
  EXPECT_EQ(last_message(), "");
  EXPECT_TRUE(none.unloaded());
  grid_print_targets().erase(3);
}


// Margins that leave no room for a line: the report form and the grid form
// alike say so once, print nothing (no file is written) and keep the
// margins they had, so the next print shows the earlier ones.
TEST_F(PrintSettingsDialogTest, MarginsLeavingNoRoomPrintNothingAndAreNotKept) {
  nv::model::defaults_state().Printer_Name = "PDF Letter";
  std::filesystem::remove(letter_pdf);
  for (const bool grid : {false, true}) {
    grid_print_targets()[97] = [this](int16_t) { ++printed; };
    print_state().Print_Source = 97;
    w = std::make_unique<SetPrintShort>(nullptr, grid ? std::function<void()>() : [this] { ++printed; }, grid);
    w->Form_Load();
    w->DAT[3]->setText("9");  // right margin 9 in on a page 8.5 in wide
    nv::platform::recorded_messages().clear();
    w->CMD_Click(1);
    EXPECT_EQ(last_message(), "The Margins And Font Size Leave No Room For Text On The Page...") << grid;
    EXPECT_EQ(nv::platform::recorded_messages().size(), 1u) << grid;
    EXPECT_EQ(printed, 0) << grid;
    EXPECT_FLOAT_EQ(item(19), 0.5f) << grid;
    EXPECT_FALSE(std::filesystem::exists(letter_pdf)) << grid;
    w.reset();
  }
}


// A margin below 0 and no copies are refused by name; nothing is stored.
TEST_F(PrintSettingsDialogTest, ANegativeMarginAndNoCopiesAreRefused) {
  const struct {
    int box;
    const char* text;
    const char* said;
  } cases[] = {
      {1, "-3", "Bottom Margin Out Of Range (-3) - The Printer Keeps Its Bottom Margin..."},
      {0, "-0.5", "Top Margin Out Of Range (-0.5) - The Printer Keeps Its Top Margin..."},
      {6, "0", "Copies Out Of Range (0) - The Printer Keeps Its Copies..."},
  };
  for (const auto& c : cases) {
    open();
    w->DAT[size_t(c.box)]->setText(c.text);
    nv::platform::recorded_messages().clear();
    w->CMD_Click(1);
    EXPECT_EQ(last_message(), c.said) << c.text;
    EXPECT_EQ(printed, 0) << c.text;
    EXPECT_FLOAT_EQ(item(13), 0.5f);
    EXPECT_FLOAT_EQ(item(17), 1);
    EXPECT_FLOAT_EQ(item(36), 2);
    w.reset();
  }
}

}  // namespace
}  // namespace nv::output::test
