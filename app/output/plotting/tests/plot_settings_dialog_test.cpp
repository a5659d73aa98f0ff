// The plot settings dialog: every control loaded from its slot and stored
// back (limits, scaling, rounding), the option and scale lists of each
// design method, the fit-to-page box, the margin check's messages in inches
// and millimetres, the printer set-up, and the paper names.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "base/model_io.h"
#include "lists/list_seams.h"
#include "model/graphic_settings_file.h"
#include "output/output_seams.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

namespace ps = Plot_Settings;

// Codes without a name, such as the gap at 42, zero and negatives, must give an empty string; 256
// lies far beyond the run of the others and still has a name.
TEST(GetPaperSize, NamesTheCodes) {
  const std::pair<int16_t, const char*> cases[] = {{1, "Letter, 8 1/2 x 11 in"},
                                                   {9, "A4, 210 x 297 mm"},
                                                   {31, "Envelope C6, 114 x 162 mm"},
                                                   {41, "German Legal Fanfold, 8 1/2 x 13 in"},
                                                   {256, "User-defined"},
                                                   {42, ""},
                                                   {0, ""},
                                                   {-1, ""}};
  for (const auto& [code, name] : cases) EXPECT_EQ(GetPaperSize(code), name) << code;
}

// Each test starts from the same option slots, printer and units, then changes what it needs
// before open(), because the controls take their values when the dialog loads.
class SetPlotTest : public PrintingTest {
 protected:
  std::unique_ptr<SetPlot> d;
  // The base fixture is set up first; the slots, names and units written afterwards then stand on
  // top of whatever it leaves.
  void SetUp() override {
    PrintingTest::SetUp();
    reset_output_seams();
    nv::lists::reset_list_seams();
    auto& o = nv::model::graphic_settings().Drawing_Options;
    // Values are in stored form: a margin of 1000 is 1 unit and a border of 30 is 0.03. Slot 0 at
    // zero means the dialog opens with Fit To Page ticked.
    const std::pair<int, int32_t> defaults[] = {
        {0, 0},  {2, 30},    {3, 1},     {4, 200},   {5, 9},     {6, 100}, {7, 1},  {8, 10},
        {10, 1}, {11, 1000}, {12, 1000}, {13, 1000}, {14, 1000}, {15, 1},  {16, 1}, {27, 1}};
    for (const auto& [slot, v] : defaults) o[slot] = v;
    nv::model::graphic_settings().Plot_Font_Name = "Arial";
    nv::model::graphic_settings().Plot_Printer_Name = "PDF A4";
    nv::shell::model_values().Coord_Units = "FT";
    nv::shell::model_values().Length_Units = "Feet";
  }
  // The dialog goes first, while the seams and the base fixture's state it may use are still in
  // place.
  void TearDown() override {
    d.reset();
    reset_output_seams();
    nv::lists::reset_list_seams();
    PrintingTest::TearDown();
  }
  // Form_Load is called here because constructing the dialog does not stand for loading it. A
  // second call replaces the dialog, so a reference from an earlier call must not be used after
  // it.
  SetPlot& open() {
    d = std::make_unique<SetPlot>();
    d->Form_Load();
    return *d;
  }
  // Pairs each entry's text with the slot number kept in its user role, in list order, so one
  // comparison covers the captions, the slots and the sequence.
  static std::vector<std::pair<std::string, int>> options_of(const SetPlot& p) {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < p.OPT_LST->count(); ++i)
      out.push_back(
          {p.OPT_LST->item(i)->text().toStdString(), p.OPT_LST->item(i)->data(Qt::UserRole).toInt()});
    return out;
  }
};

TEST_F(SetPlotTest, ControlsLoadFromTheirSlotsAndStoreBack) {
  auto& o = nv::model::graphic_settings().Drawing_Options;
  // 9 tenths is 0.9, and the title size box shows it as a whole number.
  o[ps::Title_Font_Size] = 9;  // shows "1"
  SetPlot& p = open();
  EXPECT_EQ(p.windowTitle(), "Plot Settings...");
  EXPECT_EQ(p.DAT[4]->text(), "1");
  EXPECT_EQ(p.DAT_BORDER->text(), "0.03");
  EXPECT_EQ(p.DAT_TITLE_FONT->text(), "1");
  EXPECT_EQ(p.DAT_FONT->text(), "Arial");
  EXPECT_EQ(p.LST[3]->currentText(), "PDF A4");
  EXPECT_EQ(p.UNIT_LEFT->text(), "Inches");
  EXPECT_TRUE(p.CK_SCALE->isChecked());
  // The dialog is never shown in this test, so isVisible would be false for every control;
  // isHidden tells whether the list itself was hidden.
  EXPECT_TRUE(p.LST_SCALE->isHidden());
  struct Typed {
    QLineEdit* box;
    const char* text;
    int slot;
    int32_t stored;
  };
  // The typed number is scaled, then limited: a border of 0 is raised to 1, a pipe width of 50
  // becomes 50000 and is held at 32767, and 9999999 would be 9999999000, past 32 bits. The title
  // font and the customer symbol accept 0 as it is.
  const Typed cases[] = {{p.DAT_BORDER, "0", ps::Border_Width, 1},
                         {p.DAT_PIPE_SIZE, "50", ps::Pipe_Line_Width, 32767},
                         {p.DAT_P_FONT, "9.5", ps::Pipe_Font_Size, 95},
                         {p.DAT_N_FONT, "8.25", ps::Node_Font_Size, 82},  // 82.5: half to even
                         {p.DAT_TITLE_FONT, "0", ps::Title_Font_Size, 0},
                         {p.DAT[4], "0.5", ps::Left_Margin, 500},
                         {p.DAT[5], "9999999", ps::Right_Margin, INT32_MAX},  // held to 32 bits
                         {p.DAT[2], "0.75", ps::Top_Margin, 750},
                         {p.DAT[3], "2", ps::Bottom_Margin, 2000},
                         {p.DAT_NODE_SIZE, "0.125", ps::Node_Symbol_Size, 125},
                         {p.DAT_CUST_SIZE, "0", ps::Customer_Symbol_Size, 0}};
  for (const Typed& c : cases) c.box->setText(c.text);
  p.CK_SCALE->setChecked(false);
  // setChecked does not emit clicked, so the handler is run directly to bring the scale list back.
  p.CK_SCALE_Click();
  EXPECT_FALSE(p.LST_SCALE->isHidden());
  // The list takes typed text as well as its own entries; hundredths make this 12550.
  p.LST_SCALE->setEditText("125.5");
  p.CK_LANDSCAPE->setChecked(true);
  p.CK_BOLD_N->setChecked(true);
  p.LST_COPIES->setCurrentIndex(p.LST_COPIES->findText("3"));
  p.OPT[2]->setChecked(true);
  p.LST[3]->setCurrentIndex(0);  // the blank entry: the current printer
  // Placed just before the save, so that the Model_Saved value checked below is the result of
  // storing the settings.
  nv::shell::Drop_Model_Changes();
  p.Save_Plot_Settings();
  for (const Typed& c : cases) EXPECT_EQ(o[c.slot], c.stored) << c.text;
  EXPECT_EQ(o[ps::Scale], 12550);
  EXPECT_EQ(o[ps::Landscape], 1);
  EXPECT_EQ(o[ps::Bold_Node_Values], 1);
  EXPECT_EQ(o[ps::Plot_Copies], 3);
  EXPECT_EQ(o[ps::Plot_Area], 2);
  // No saved view exists here, so the choice is stored as -1 and not as the first entry.
  EXPECT_EQ(o[ps::Saved_View_Choice], -1);
  EXPECT_EQ(nv::model::graphic_settings().Plot_Printer_Name, "");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // Fit To Page stores 0 whatever the list shows.
  p.CK_SCALE->setChecked(true);
  p.Save_Plot_Settings();
  EXPECT_EQ(o[ps::Scale], 0);
  // A box that holds no number is told and nothing is stored.
  nv::platform::recorded_messages().clear();
  p.DAT_TITLE_FONT->setText("x");
  // A valid width that would store 3000. The slot must still hold 1 afterwards, which shows that
  // the numbers are checked before the first one is written.
  p.DAT_BORDER->setText("3");
  EXPECT_FALSE(p.Save_Plot_Settings());
  // An assertion that ends the test, since the next line indexes the first message.
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Title Font Size - Enter A Numeric Value...");
  EXPECT_EQ(o[ps::Border_Width], 1);
  EXPECT_EQ(o[ps::Title_Font_Size], 0);
}

TEST_F(SetPlotTest, TheShippedSampleOpensWithATitleOfTenPoints) {
  // The District's settings file, as shipped, names no title size.
  nv::model::Grf_File_IO(0, std::string(NV_SOURCE_DIR) + "/samples/District");
  SetPlot& p = open();
  // The fixture's own defaults leave the title size slot out too, so the ten is not one of them.
  EXPECT_EQ(p.DAT_TITLE_FONT->text(), "10");
  EXPECT_EQ(p.UNIT_TITLE_FONT->text(), "Printer Points");
}

TEST_F(SetPlotTest, ACopiesCountBeyondTheListIsKept) {
  auto& o = nv::model::graphic_settings().Drawing_Options;
  o[ps::Plot_Copies] = 12;
  SetPlot& p = open();
  // 12 has no entry, so nothing is selected, and the save must take that as no choice made and
  // leave the slot alone.
  EXPECT_EQ(p.LST_COPIES->currentIndex(), -1);
  p.Save_Plot_Settings();
  EXPECT_EQ(o[ps::Plot_Copies], 12);
}

// The design method decides which options are listed and in what order, and whether the scale is a
// ratio. Method 101 offers 1:N scales starting at 50; the other two offer units per inch starting
// at .25.
TEST_F(SetPlotTest, OptionAndScaleListsByDesignMethod) {
  // The ratio field is the expected Ratio_Scale slot and also picks the expected default scale
  // further down.
  struct Case {
    int16_t method;
    std::vector<std::pair<std::string, int>> options;
    const char* first_scale;
    const char* caption;
    int32_t ratio;
  };
  const std::string tb = "Include Title Block (Requires Title Block Definition)";
  const Case cases[] = {
      {0,
       {{"Include Background Image", 9}, {"Plot Background Image Only", 71}, {"Plot In Black And White", 7}},
       ".25",
       "1 Inches =",
       0},
      {101,
       {{"Include Background Image", 9},
        {"Plot As-Designed Sheet", 90},
        {"Plot As-Laid Sheet", 91},
        {tb, 70},
        {"Plot In Black And White", 7}},
       "50",
       "1 :",
       1},
      {102,
       {{"Include Background Image", 9},
        {tb, 70},
        {"Plot Background Image Only", 71},
        {"Plot In Black And White", 7}},
       ".25",
       "1 Inches =",
       0}};
  auto& o = nv::model::graphic_settings().Drawing_Options;
  for (const Case& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    // Both slots start at 1, so that one cleared by the save can be told from one left untouched.
    o[ps::Include_Title_Block] = 1;
    o[ps::Background_Only] = 1;
    o[ps::Scale] = 0;
    // A new dialog for each method, opened after the slots are set, because loading fills the
    // lists and writes Ratio_Scale.
    SetPlot& p = open();
    EXPECT_EQ(options_of(p), c.options) << c.method;
    EXPECT_EQ(p.LST_SCALE->itemText(0).toStdString(), c.first_scale);
    EXPECT_EQ(p.LBL_SCALE_2->text().toStdString(), c.caption);
    EXPECT_EQ(o[ps::Ratio_Scale], c.ratio);
    // Clearing Fit To Page with no scale chooses "1", or the ratio list's first.
    p.CK_SCALE->setChecked(false);
    p.CK_SCALE_Click();
    // The inch list starts at .25, yet the default is "1"; only the ratio list falls back to its
    // first entry.
    EXPECT_EQ(p.LST_SCALE->currentText().toStdString(), c.ratio ? "50" : "1");
    for (int i = 0; i < p.OPT_LST->count(); ++i) p.OPT_LST->item(i)->setCheckState(Qt::Unchecked);
    p.Save_Plot_Settings();
    // Method 0 has no title block entry, and its slot must still end at 0, unlike the
    // background-only slot below.
    EXPECT_EQ(o[ps::Include_Title_Block], 0);
    // Without its entry under 101 the background-only slot keeps its value.
    EXPECT_EQ(o[ps::Background_Only], c.method == 101 ? 1 : 0);
    // Stored in hundredths: 50 becomes 5000 and "1" becomes 100.
    EXPECT_EQ(o[ps::Scale], c.ratio ? 5000 : 100);
  }
}

// The last number of a saved view tells its kind, and the dialog lists only the views that match
// the current view: kind 1 by default, kind 3 once view setting 122 is on.
TEST_F(SetPlotTest, SavedViewsOfTheViewsKindAndTheirFallback) {
  auto& views = nv::lists::list_seams().Saved_Views;
  views.push_back({"Plan A", 0, 0, 0, 0, 1});
  views.push_back({"Iso B", 0, 0, 0, 0, 3});
  auto& o = nv::model::graphic_settings().Drawing_Options;
  o[ps::Plot_Area] = 4;  // a saved plot window, of which there is none
  SetPlot& p = open();
  EXPECT_EQ(p.LST[2]->currentText(), "Plan A");
  // With no plot window to choose, area 4 is disabled and the selection falls back to area 2.
  EXPECT_FALSE(p.OPT[4]->isEnabled());
  EXPECT_TRUE(p.OPT[2]->isChecked());
  p.Save_Plot_Settings();
  EXPECT_EQ(o[ps::Saved_View_Choice], 0);
  EXPECT_EQ(o[ps::Plot_Window_Choice], -1);
  // The first dialog is closed before the view setting changes; the list is filled again when the
  // next one loads.
  d.reset();
  output_seams().Get_View_Setting = [](int16_t s) { return s == 122 ? 1.0 : 0.0; };
  SetPlot& iso = open();
  EXPECT_EQ(iso.LST[2]->currentText(), "Iso B");
  EXPECT_EQ(iso.LST[2]->count(), 1);
}

// The limit is the printer's own margin of 0.25 inch, compared in the margin unit: 250 thousandths
// of an inch, or 0.25 x 25.4 = 6.35 millimetres. A margin equal to it passes.
TEST_F(SetPlotTest, MarginsBelowThePrintersOwnAreRefused) {
  // The PDF printers cannot print the outer quarter inch.
  nv::platform::current_printer().DeviceName = "PDF A4";
  auto& o = nv::model::graphic_settings().Drawing_Options;
  // A reference into the table, so assigning to it in the loop changes the unit the check reads.
  auto& unit = nv::shell::model_values().Decimals_Table[23];
  struct Case {
    float unit;
    int32_t left, top;
    int16_t result;
    const char* message;
  };
  // In the first case both margins are too small and only the left one is reported. In the second,
  // 5000 is 5 mm and fails, while the top's 10 mm would pass. The right and bottom slots keep 1000
  // throughout.
  const Case cases[] = {{0, 200, 200, -1,
                         "The Left Margin Is Less Than The Built-in Printer Margin - Please Enter A Value "
                         "Greater Than 0.25 Inches"},
                        {1, 5000, 10000, -1,
                         "The Left Margin Is Less Than The Built-in Printer Margin - Please Enter A Value "
                         "Greater Than 6.35 Millimetre"},
                        {0, 1000, 100, -1,
                         "The Top Margin Is Less Than The Built-in Printer Margin - Please Reset To A Value "
                         "Greater Than 0.25 Inches"},
                        {0, 250, 250, 0, nullptr}};
  // Opened once, before the slots change. The boxes go on showing the loaded margins of 1, so the
  // results prove that the check reads the stored slots; settings must therefore be saved before
  // it runs.
  SetPlot& p = open();
  for (const Case& c : cases) {
    // Empties the recorded messages, so that the counts below belong to this case alone.
    nv::platform::reset_hooks();
    unit = c.unit;
    o[ps::Left_Margin] = c.left;
    o[ps::Top_Margin] = c.top;
    // Starts on the last tab, so that a refusal can be seen to bring the page layout tab, with the
    // margin boxes, to the front.
    p.TB->setCurrentIndex(2);
    EXPECT_EQ(p.Check_Plot_Margins(), c.result) << c.left;
    if (!c.message) {
      EXPECT_TRUE(nv::platform::recorded_messages().empty());
      continue;
    }
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, c.message);
    EXPECT_EQ(nv::platform::recorded_messages()[0].flags, NV_MB_CRITICAL);
    EXPECT_EQ(p.TB->currentIndex(), 0);
  }
  // A printer that cannot be reached stops the plot.
  nv::platform::reset_hooks();
  // The margins left by the last case passed on the PDF printer, so this refusal comes from the
  // printer alone.
  nv::platform::current_printer().DeviceName = "Gone";
  EXPECT_EQ(p.Check_Plot_Margins(), -1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Unable To Connect To Selected Printer...");
}

// The answer of the printer set-up is scripted, so no system dialog opens. It names another
// printer than the fixture's "PDF A4", and paper code 1, which is Letter.
TEST_F(SetPlotTest, PrinterSetupStoresTheChoiceAndShowsIt) {
  SetPlot& p = open();
  nv::platform::script_print_setup({nv::platform::PrinterChoice{"PDF Letter", 1, 2, 1, 1, 300, 1}});
  p.CMD_SETUP_Click();
  EXPECT_EQ(p.LST[3]->currentText(), "PDF Letter");
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Paper_Size], 1);
  EXPECT_FALSE(p.CK_LANDSCAPE->isChecked());
}

// Changing the margin unit also relabels the border width, and changing the pipe width unit also
// relabels the symbol sizes, so each pair shares one stored unit.
TEST_F(SetPlotTest, SwitchingUnitsRelabelsWithoutConverting) {
  SetPlot& p = open();
  // Choosing the entry is enough; the labels follow the change of index without a handler being
  // called here.
  p.UNITS_MARGIN->setCurrentIndex(p.UNITS_MARGIN->findText("Millimetre"));
  EXPECT_EQ(p.UNIT_LEFT->text(), "Millimetre");
  EXPECT_EQ(p.UNIT_BORDER->text(), "Millimetre");
  EXPECT_EQ(p.DAT[4]->text(), "1");
  p.UNITS_PIPE_SIZE->setCurrentIndex(p.UNITS_PIPE_SIZE->findText("Millimetre"));
  EXPECT_EQ(p.UNIT_NODE_SIZE->text(), "Millimetre");
  p.Save_Plot_Settings();
  EXPECT_EQ(nv::shell::model_values().Decimals_Table[23], 1);
  // The stored 1000 meant 1 inch before and means 1 millimetre now.
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Left_Margin], 1000);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Symbol_Unit], 1);
}

// The Page Layout tab, where a plot is started, says what governs the
// plot's colours, and follows the option as it is ticked.
TEST_F(SetPlotTest, ThePageSaysWhatGovernsThePlotsColours) {
  SetPlot& p = open();
  // Found by its text, because its position in the list depends on the design method.
  QListWidgetItem* bw = nullptr;
  for (int i = 0; i < p.OPT_LST->count(); ++i)
    if (p.OPT_LST->item(i)->text() == "Plot In Black And White") bw = p.OPT_LST->item(i);
  ASSERT_NE(bw, nullptr);
  // The fixture sets the black and white slot to 1, so the note must start with that wording.
  ASSERT_EQ(bw->checkState(), Qt::Checked);
  EXPECT_EQ(p.LBL_COLOURS->parentWidget(), p.FRM[0]);
  EXPECT_EQ(p.LBL_COLOURS->text().toStdString(),
            "Colors: Plotted In Black And White - Untick \"Plot In Black And White\" On The Settings Tab To "
            "Plot The Colors Shown");
  // Nothing is saved between this line and the next check: the note follows the tick in the list,
  // not the stored slot.
  bw->setCheckState(Qt::Unchecked);
  EXPECT_EQ(p.LBL_COLOURS->text().toStdString(),
            "Colors: Plotted As Shown - The Color Legend Window Is Not Plotted; Convert Color Legend To User "
            "Text To Plot It");
}

// One saved view is added so that the view list is not empty in the pictures.
TEST_F(SetPlotTest, ScreensOfTheThreeTabs) {
  nv::lists::list_seams().Saved_Views.push_back({"Plan A", 0, 0, 0, 0, 1});
  SetPlot& p = open();
  // The dialog must really be shown: isVisible below then limits the check to controls on the
  // current tab, and widths are the laid-out ones.
  p.show();
  for (int tab = 0; tab < 3; ++tab) {
    p.TB->setCurrentIndex(tab);
    // Lets the tab change and its layout take effect before widths are measured.
    QApplication::processEvents();
    // Every caption fits its control.
    for (QWidget* w : p.findChildren<QWidget*>())
      if (w->isVisible() &&
          (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " on tab " << tab;
      }
    // The pictures are for looking at; nothing is compared with them.
    p.grab().save(QString::fromStdString((dir / ("tab" + std::to_string(tab) + ".png")).string()));
  }
}

}  // namespace
}  // namespace nv::output::test
