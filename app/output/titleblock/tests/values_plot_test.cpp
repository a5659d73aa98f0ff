// A model's title-block values (.tbd) in the values dialog, and a sheet's
// title block built from the definition and those values: sizes in printer
// pixels written out from their definitions, data lines, colours, logo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "model/graphic_settings_file.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/read_tblock.h"
#include "output/titleblock/tb_files.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::output {
namespace {

using nv::shell::test::crlf_lines;
using nv::shell::test::TempTree;
namespace ps = nv::output::Plot_Settings;

// The general part of a 9.3 definition: orientation, sections, unit, width,
// height, logo name and size, logo position, font, spacing, logo lines.
std::vector<std::string> general(const std::string& version, int items, const std::string& unit,
                                 const std::string& width, const std::string& logo = "",
                                 std::vector<std::string> logo_lines = {}) {
  std::vector<std::string> l = {
      version, " " + std::to_string(items) + " ", "1", "N/A", unit, width, "0", logo, "1", "0.5", "1", "95"};
  if (version == "9.3") l.push_back("120");
  l.push_back(logo_lines.empty() ? "None" : std::to_string(logo_lines.size()));
  if (!logo_lines.empty()) {
    l.push_back("1");
    for (auto& s : logo_lines) l.push_back(s);
  }
  return l;
}
std::string join(std::vector<std::string> lines) {
  std::string s;
  for (auto& l : lines) s += l + "\r\n";
  return s;
}
void item(std::vector<std::string>& l, const std::string& id, const std::string& label,
          const std::string& type, const std::string& colour = "-1 ", const std::string& underline = "0") {
  for (const std::string& s : {id, underline, std::string(underline == "1" ? "2" : ""), label, type, colour})
    l.push_back(s);
}

class TitleBlockValuesTest : public ::testing::Test {
 protected:
  TempTree tree;
  std::string defs, models, images;
  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::model::reset_graphic_settings();
    defs = tree.folder("defs");
    models = tree.folder("models");
    images = tree.folder("images");
    auto& g = nv::shell::settings_globals();
    g.Definitions_Folder = defs;
    g.Images_Folder = images;
    g.Current_Model = models + "m";
    g.Preferences[1] = 1;
    nv::model::graphic_settings().Title_Block_Definition = "sheet";
    nv::model::graphic_settings().Drawing_Options[ps::Include_Title_Block] = 1;
    // Items of types 3, 0 with a label, 7 and 2 of three lines.
    auto l = general("9.3", 4, "Inches", "2");
    item(l, "id3", "Job", "03");
    item(l, "HEAD", "Heading", "00Fixed");
    item(l, "SCALE", "Scale", "07");
    item(l, "notes", "Notes", "02003", "255 ");
    tree.write("defs/sheet.tdf", join(l));
  }
  void TearDown() override { nv::shell::modal_driver() = nullptr; }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    return out;
  }
};

TEST_F(TitleBlockValuesTest, RowsByItemTypeWithTheMultilineRowsHeight) {
  SetTBlock d;
  d.resize(700, 500);
  d.Form_Load();
  ASSERT_EQ(d.chosen(), "sheet");
  ASSERT_EQ(d.GRD->Rows(), 4);
  EXPECT_EQ(d.GRD->TextMatrix(1, 0), "Job");
  EXPECT_EQ(d.GRD->RowData(1), 3);
  EXPECT_EQ(d.GRD->RowData(2), 0);
  EXPECT_EQ(d.GRD->cell_back_color(2, 1), 0xFFFF00);
  EXPECT_EQ(d.GRD->RowData(3), 2);
  EXPECT_EQ(d.Value_Item_Count, 4);
  EXPECT_EQ(d.Value_Item_ID[4], "NOTES");
  EXPECT_EQ(d.Value_Item_Row[3], 0);  // the scale has no row
  // (m - 1) x the height of "ABCefg" + the editor's height, for m = 3.
  const int32_t h = nv::platform::twips_from_px_y(QFontMetrics(d.font()).boundingRect("ABCefg").height());
  const int32_t e = nv::platform::twips_from_px_y(d.LST_ED->sizeHint().height());
  EXPECT_NEAR(d.GRD->RowHeight(3), 2 * h + e, 20);
  // The empty entry hides the grid.
  d.LST_FILENAME->setCurrentIndex(0);
  d.LST_FILENAME_Click();
  EXPECT_TRUE(d.GRD->isHidden());
}

TEST_F(TitleBlockValuesTest, BothEditorsCommitAndEscDrops) {
  SetTBlock d;
  d.Form_Load();
  d.show();
  const auto click = [&](int32_t r) {
    d.GRD->setRow(r);
    d.GRD->setCol(1);
    d.GRD_Click();
  };
  // The single-line editor: Enter commits, Esc drops.
  click(1);
  ASSERT_FALSE(d.LST_ED->isHidden());
  EXPECT_TRUE(d.DAT_ED->isHidden());
  EXPECT_EQ(d.LST_ED->count(), 0);
  d.LST_ED->setEditText("Job 5");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d.LST_ED->lineEdit(), &enter);
  EXPECT_EQ(d.GRD->TextMatrix(1, 1), "Job 5");
  EXPECT_TRUE(d.LST_ED->isHidden());
  click(1);
  d.LST_ED->setEditText("Dropped");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(d.LST_ED->lineEdit(), &esc);
  EXPECT_TRUE(d.LST_ED->isHidden());
  EXPECT_EQ(d.GRD->TextMatrix(1, 1), "Job 5");
  // The multi-line editor keeps Enter as a line break; the next click commits.
  click(3);
  ASSERT_FALSE(d.DAT_ED->isHidden());
  d.DAT_ED->setPlainText("one\ntwo");
  click(1);
  EXPECT_EQ(d.GRD->TextMatrix(3, 1), "one\r\ntwo");
  // The heading row opens nothing and beeps.
  d.Save_LST_ED(0);
  const int32_t beeps = nv::platform::desktop_record().beeps;
  click(2);
  EXPECT_TRUE(d.LST_ED->isHidden());
  EXPECT_TRUE(d.DAT_ED->isHidden());
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
}

TEST_F(TitleBlockValuesTest, ContinueWritesTheValuesFileAndItReadsBack) {
  {
    SetTBlock d;
    d.Form_Load();
    d.GRD->setTextMatrix(3, 1, "A\r\nB");
    d.CMD_Click(1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  }
  EXPECT_EQ(tree.read("models/m.tbd"),
            crlf_lines({"9.2", "sheet", " 2 ", "ID3", " 1 ", "", "NOTES", " 2 ", "A", "B"}));
  EXPECT_EQ(nv::model::graphic_settings().Title_Block_Format, "9.2");
  SetTBlock again;
  again.Form_Load();
  EXPECT_EQ(again.GRD->TextMatrix(3, 1), "A\r\nB");
  EXPECT_TRUE(texts().empty());
}

TEST_F(TitleBlockValuesTest, AValuesFileThatCannotBeWrittenIsReported) {
  nv::shell::settings_globals().Current_Model = models + "no_such_folder/m";
  SetTBlock d;
  d.Form_Load();
  d.CMD_Click(1);
  EXPECT_EQ(texts(),
            std::vector<std::string>{"Error Writing " + models +
                                     "no_such_folder/m.tbd - The Title Block Values Were Not Saved..."});
  // The plot goes on: the values stay as they were on disk.
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  // Cancel writes nothing and answers -1.
  nv::shell::settings_globals().Current_Model = models + "m";
  SetTBlock c;
  c.Form_Load();
  c.CMD_Click(0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_FALSE(std::filesystem::exists(models + "m.tbd"));
}

TEST_F(TitleBlockValuesTest, TheOlderLayoutAndSmallLettersStillMatch) {
  tree.write("models/m.tbd", crlf_lines({"sheet", " 2 ", "Id3", "Job 17", "NOTES", "first line"}));
  SetTBlock d;
  d.Form_Load();
  EXPECT_EQ(d.GRD->TextMatrix(1, 1), "Job 17");
  EXPECT_EQ(d.GRD->TextMatrix(3, 1), "first line");
  EXPECT_TRUE(texts().empty());
  // The plot reads the same file in the same way.
  TBlockResult r;
  Read_TBlock(defs + "sheet.tdf", 2.4, 2.4, r);
  EXPECT_NE(r.TB_DAT.find("03Job 17\t"), std::string::npos);
  EXPECT_NE(r.TB_DAT.find("02003first line\t"), std::string::npos);
}

TEST_F(TitleBlockValuesTest, ValuesOpenedFromAnotherModel) {
  tree.write("models/other.tbd", crlf_lines({"9.2", "sheet", " 1 ", "ID3", " 1 ", "Other job"}));
  SetTBlock d;
  d.Form_Load();
  nv::shell::modal_driver() = [this](QDialog& dialog) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(dialog);
    nv::shell::set_combo_text(c.DAT_FILENAME, models + "other.tbd");
    c.Press_Continue();
  };
  d.CMD_Click(2);
  EXPECT_EQ(d.GRD->TextMatrix(1, 1), "Other job");
}

TEST_F(TitleBlockValuesTest, TheTwoWarnings) {
  tree.write("models/m.tbd", crlf_lines({"9.2", "another", " 1 ", "ID3", " 1 ", "Kept"}));
  {
    SetTBlock d;
    d.Form_Load();
    EXPECT_EQ(d.GRD->TextMatrix(1, 1), "Kept");
    EXPECT_EQ(texts(), std::vector<std::string>{kTbdNamesDiffer});
  }
  nv::platform::recorded_messages().clear();
  nv::shell::settings_globals().Preferences[1] = 0;
  {
    SetTBlock d;
    d.Form_Load();
    EXPECT_TRUE(texts().empty());
  }
  auto l = general("9.2", 1, "Inches", "2");
  item(l, "ID3", "Job", "03");
  tree.write("defs/sheet.tdf", join(l));
  SetTBlock d;
  d.Form_Load();
  EXPECT_EQ(d.GRD->Rows(), 2);
  EXPECT_EQ(d.GRD->TextMatrix(1, 1), "");
  EXPECT_EQ(texts(), std::vector<std::string>{kTbdVersionsDiffer});
}

// The dialog with a value in its multi-line editor, for a person to look at.
TEST_F(TitleBlockValuesTest, Screenshot) {
  tree.write("models/m.tbd",
             crlf_lines({"9.2", "sheet", " 2 ", "ID3", " 1 ", "Job 17", "NOTES", " 2 ", "A", "B"}));
  SetTBlock d;
  d.Form_Load();
  d.show();
  QApplication::processEvents();
  d.GRD->setRow(3);
  d.GRD->setCol(1);
  d.GRD_Click();
  QApplication::processEvents();
  EXPECT_FALSE(d.DAT_ED->isHidden());
  EXPECT_EQ(d.DAT_ED->toPlainText().toStdString(), "A\nB");
  const auto dir = nv::output::test::out_dir("TitleBlockValuesScreenshot");
  d.grab().save(QString::fromStdString((dir / "values.png").string()));
  d.Save_LST_ED(1);
  EXPECT_EQ(d.GRD->TextMatrix(3, 1), "A\r\nB");
}

TEST_F(TitleBlockValuesTest, DamagedValuesFilesReadToTheirEnd) {
  for (const std::string& text :
       {std::string(), std::string("9.2\r\nsheet\r\n 1000000000 \r\nID3\r\n 1000000000 \r\nx\r\n"),
        std::string("9.2\r\nsheet\r\n 2 \r\nID3"), std::string("\xff\x01,\"\r\n\r\n,,\r\n", 10)}) {
    const TbdValues v = read_tbd_text(text);
    EXPECT_LE(v.entries.size(), 1u);
    tree.write("models/m.tbd", text);
    SetTBlock d;
    d.Form_Load();
    EXPECT_EQ(d.GRD->Rows(), 4);
    TBlockResult r;
    Read_TBlock(defs + "sheet.tdf", 2.4, 2.4, r);
    EXPECT_EQ(r.TB_CNT, 4);
  }
}

// ---- the sheet's title block ----

TEST_F(TitleBlockValuesTest, SizesInPrinterPixelsForInchesAndMillimetres) {
  struct Case {
    const char* unit;
    const char* width;
    double tpp;
    float want_w;
    int32_t want_logo_w, want_logo_h;
  };
  // width x inches a unit x 1440 / twips a pixel; the logo 1 x 0.5 units.
  const Case cases[] = {{"Millimetre", "50", 2.4, 50 * 0.03937f * 1440 / 2.4f, 24, 12},
                        {"Inches", "2", 2.4, 1200, 600, 300},
                        {"Inches", "Full", 2.4, 0, 600, 300},
                        {"Feet", "0.25", 15, 288, 1152, 576}};
  for (const Case& c : cases) {
    auto l = general("9.3", 1, c.unit, c.width);
    item(l, "A", "Label", "07");
    tree.write("defs/size.tdf", join(l));
    TBlockResult r;
    Read_TBlock(defs + "size.tdf", c.tpp, c.tpp, r);
    EXPECT_NEAR(r.TB_W, c.want_w, 0.05) << c.unit << " " << c.width;
    EXPECT_EQ(r.TB_H, 0);
    EXPECT_EQ(r.LOGO_W, c.want_logo_w) << c.unit;
    EXPECT_EQ(r.LOGO_H, c.want_logo_h) << c.unit;
    EXPECT_EQ(r.TB_ORIENT, 1);
    EXPECT_EQ(r.TB_SPACING, 120);
  }
  EXPECT_NEAR(50 * 0.03937 * 1440 / 2.4, 1181.1, 1e-9);
}

TEST_F(TitleBlockValuesTest, DataLinesColoursAndLogoTextFirst) {
  tree.write("models/m.tbd", crlf_lines({"9.2", "sheet", " 3 ", "ID3", " 1 ", "Job", "NOTES", " 2 ", "A", "B",
                                         "HEAD", " 1 ", "no"}));
  auto l = general("9.3", 4, "Inches", "2", "", {"Gas Co", "Town"});
  item(l, "id3", "Job", "03", "-1 ", "1");
  item(l, "HEAD", "Heading", "00Fixed");
  item(l, "SCALE", "Scale", "07");
  item(l, "notes", "Notes", "02003", " 255 ");
  tree.write("defs/sheet.tdf", join(l));
  TBlockResult r;
  Read_TBlock(defs + "sheet.tdf", 2.4, 2.4, r);
  EXPECT_EQ(r.TB_CNT, 4);
  EXPECT_EQ(r.TB_LBL, "Job\tHeading\tScale\tNotes\t");
  EXPECT_EQ(r.TB_DAT, "Gas Co\tTown\t03Job\t-1\t00Fixed\t-1\t07\t-1\t02003A\r\nB\t255\t");
  EXPECT_EQ(r.TB_DAT_CNT, int16_t(r.TB_DAT.size()));
  EXPECT_EQ(r.TB_LBL_CNT, int16_t(r.TB_LBL.size()));
  EXPECT_EQ(r.TB_LINE, (std::vector<int16_t>{0, 1, 0, 0, 0}));
  EXPECT_EQ(r.TB_LINE_W[1], 2);
  EXPECT_EQ(r.IMG_LINE_CNT, 2);
  EXPECT_EQ(r.IMG_LINE_POS, 1);
  EXPECT_EQ(r.IMG_POS, 1);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[ps::Title_Block_Font_Size], 95);
  EXPECT_TRUE(texts().empty());
}

TEST_F(TitleBlockValuesTest, NoBlockForAnOlderDefinitionOrWhenLeftOut) {
  auto l = general("9.2", 1, "Inches", "2");
  item(l, "A", "Label", "07");
  tree.write("defs/old.tdf", join(l));
  TBlockResult r;
  Read_TBlock(defs + "old.tdf", 2.4, 2.4, r);
  EXPECT_EQ(r.TB_ORIENT, 0);
  EXPECT_EQ(r.TB_CNT, 0);
  EXPECT_EQ(r.TB_LINE.size(), 1u);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0], kTdfNotCurrent);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  // Saved again by the editor it is current.
  {
    ViewTBDef w;
    w.Form_Load();
    w.File_IO(1, defs + "old.tdf");
    w.File_IO(0, defs + "old.tdf");
  }
  Read_TBlock(defs + "old.tdf", 2.4, 2.4, r);
  EXPECT_EQ(r.TB_ORIENT, 1);
  nv::platform::recorded_messages().clear();
  nv::model::graphic_settings().Drawing_Options[ps::Include_Title_Block] = 0;
  TBlockResult none;
  Read_TBlock(defs + "sheet.tdf", 2.4, 2.4, none);
  EXPECT_EQ(none.TB_ORIENT, 0);
  EXPECT_TRUE(texts().empty());
}

TEST_F(TitleBlockValuesTest, TheLogoIsLoadedOrRefused) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(images + "logo.bmp")));
  tree.write("images/fake.bmp", "this is no picture");
  for (const char* name : {"logo.bmp", "fake.bmp", "absent.bmp"}) {
    auto l = general("9.3", 1, "Inches", "2", name);
    item(l, "A", "Label", "07");
    tree.write("defs/logo.tdf", join(l));
    TBlockResult r;
    Read_TBlock(defs + "logo.tdf", 2.4, 2.4, r);
    const bool real = std::string(name) == "logo.bmp";
    EXPECT_EQ(r.IMG_WD, real ? 40 : 0) << name;
    EXPECT_EQ(r.IMG_HT, real ? 20 : 0) << name;
    EXPECT_EQ(r.logo != nullptr, real) << name;
    EXPECT_EQ(r.logo_failed, std::string(name) == "fake.bmp") << name;
    TitleBlock block;
    Read_TBlock(defs + "logo.tdf", 600, 600, block);
    EXPECT_EQ(block.logo_dc != nullptr, real);
    EXPECT_EQ(block.failed, std::string(name) == "fake.bmp");
  }
}

}  // namespace
}  // namespace nv::output
