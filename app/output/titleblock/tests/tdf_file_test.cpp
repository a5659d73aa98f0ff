// Title-block definitions on disk: a 9.3 file read into the editor's grids
// and written back byte for byte, the older versions, a new name's
// defaults, the repeated-identifier check, fixed type-line fields, a failed
// write, and damaged files.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/tb_files.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::output {
namespace {

using nv::shell::test::crlf_lines;
using nv::shell::test::TempTree;

// The unsigned literal is above the int32_t maximum, so the cast makes it negative (-2147483643),
// the signed form that cell_back_color returns. It is the background expected of a live value
// cell, as against kNotApplicableColor.
constexpr int32_t kWindowBack = int32_t(0x80000005u);

// A 9.3 definition with every kind of item, commas in texts, a colour.
const std::string kFull = crlf_lines({"9.3", " 6 ", "1", "N/A", "Millimetre", "2.5", "0", "logo.bmp", "1.5",
                                      "0.75", "0", "105", "150", "2", "1", "Gas, Inc.", "Line two",
                                      // items
                                      "TITLE", "1", "2", "Drawing, Title", "00Fixed, text", "-1 ", "NOTES",
                                      "0", "", "Notes", "02003", " 255 ", "RULE", "0", "", "Rule", "040102",
                                      "-1 ", "MARK", "0", "", "Mark", "050201-00305045", "-1 ", "STAR", "0",
                                      "", "Star", "06000603090", "-1 ", "GAP", "0", "", "", "090150", "-1 "});

// Each test starts with a fresh folder, reset globals and a newly loaded form. Grid 0 holds the
// general settings as caption and value pairs, grid 1 holds one item a row, and row 0 of both is a
// heading, so data starts at row 1.
class TdfTest : public ::testing::Test {
 protected:
  TempTree tree;
  std::unique_ptr<ViewTBDef> w;
  std::string defs;
  // Order matters here: the application object must exist before a widget is built, and the
  // globals are reset before this test's folder and unit name go in, or the reset could wipe them.
  // Tests append bare file names to defs, so it has to end in a separator.
  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    defs = tree.folder("defs");
    nv::shell::settings_globals().Definitions_Folder = defs;
    nv::shell::model_values().Unit_Names[0] = "Inches";
    w = std::make_unique<ViewTBDef>();
    w->Form_Load();
  }
  // The chooser test installs a driver that captures this fixture. Clearing it keeps a later test
  // from calling into a destroyed object.
  void TearDown() override {
    w.reset();
    nv::shell::modal_driver() = nullptr;
  }
  FlexGrid* gen() { return w->GRD[0]; }
  FlexGrid* items() { return w->GRD[1]; }
  // The code is a fixed column code, not a grid index. Get_Col_No translates it, for example code
  // 13 to column 1 and code 12 to column 13, so these tests do not depend on the display order.
  std::string item(int32_t r, int16_t code) { return items()->TextMatrix(r, w->Get_Col_No(code)); }
  int32_t item_back(int32_t r, int16_t code) { return items()->cell_back_color(r, w->Get_Col_No(code)); }
  // The value and background of the general row captioned so.
  std::pair<std::string, int32_t> setting(const std::string& caption) {
    for (int32_t r = 1; r < gen()->Rows(); ++r)
      if (gen()->TextMatrix(r, 0) == caption) return {gen()->TextMatrix(r, 1), gen()->cell_back_color(r, 1)};
    // A missing caption yields text no real setting uses, so a comparison fails with a readable
    // value instead of passing on an empty string.
    return {"<none>", 0};
  }
  // An unknown caption changes nothing and reports nothing, so a misspelt one shows up only in a
  // later expectation.
  void set_setting(const std::string& caption, const std::string& value) {
    for (int32_t r = 1; r < gen()->Rows(); ++r)
      if (gen()->TextMatrix(r, 0) == caption) gen()->setTextMatrix(r, 1, value);
  }
  std::string last_message() {
    auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(TdfTest, AFullDefinitionReadsIntoTheGridsAndWritesBackByteForByte) {
  tree.write("defs/full.tdf", kFull);
  w->File_IO(1, defs + "full.tdf");
  EXPECT_EQ(w->windowTitle().toStdString(), "Title Block Definition - " + defs + "full.tdf");
  EXPECT_EQ(setting("Title Block Orientation:").first, "Vertical - Left");
  EXPECT_EQ(setting("Number Of Sections:"), std::make_pair(std::string("N/A"), kNotApplicableColor));
  EXPECT_EQ(setting("Dimensional Units:").first, "Millimetre");
  EXPECT_EQ(setting("Title Block Width:"), std::make_pair(std::string("2.5"), kWindowBack));
  // A vertical block runs the full height, so the height stored as 0 shows as Full in the
  // not-applicable colour, while the width of 2.5 stays a live cell.
  EXPECT_EQ(setting("Title Block Height:"), std::make_pair(std::string("Full"), kNotApplicableColor));
  EXPECT_EQ(setting("Logo Image Width:").first, "1.5");
  EXPECT_EQ(setting("Logo Position:").first, "Left");
  // Font size is stored in tenths and line spacing in hundredths: 105 reads as 10.5 and 150 as
  // 1.5.
  EXPECT_EQ(setting("Font Size:").first, "10.5");
  EXPECT_EQ(setting("Line Spacing:").first, "1.5");
  EXPECT_EQ(setting("Logo Text Line Count:").first, "2");
  EXPECT_EQ(setting("Logo Text Position:").first, "Below Image");
  EXPECT_EQ(setting("Logo Text - Line 1:").first, "Gas, Inc.");
  EXPECT_EQ(w->Logo_Text_Line_Count, 2);
  // Six items plus the heading row.
  ASSERT_EQ(items()->Rows(), 7);
  EXPECT_EQ(item(1, 3), "Fixed, text");
  EXPECT_EQ(item(1, 1), "Drawing, Title");
  EXPECT_EQ(item(1, 4), "Yes");
  EXPECT_EQ(item(1, 5), "2");
  EXPECT_EQ(item(2, 11), "3");
  EXPECT_EQ(item(2, 12), "");
  // An explicit colour lives only in the cell's background and its text is empty. The default
  // colour is the word Default instead, so both text and background have to be checked.
  EXPECT_EQ(item_back(2, 12), 255);
  EXPECT_EQ(item(4, 6), "Dashed");
  EXPECT_EQ(item(4, 7), "1");
  EXPECT_EQ(item(4, 8), "Box - Hollow");
  EXPECT_EQ(item(4, 9), "5");
  EXPECT_EQ(item(4, 10), "45");
  EXPECT_EQ(item(5, 8), "Star - Solid");
  EXPECT_EQ(item(5, 10), "90");
  // Blank-line height is kept in hundredths over four digits, so 090150 is type 09 followed by
  // 0150, or 1.50.
  EXPECT_EQ(item(6, 7), "1.50");
  EXPECT_EQ(item_back(6, 1), kInactiveCellColor);
  EXPECT_EQ(item_back(3, 3), kInactiveCellColor);  // a line has no fixed text
  EXPECT_EQ(items()->RowData(5), 6);
  // Marked as changed first, so the 0 expected below proves that a successful save clears the
  // mark.
  w->Definition_Changed = 1;
  w->File_IO(0, defs + "copy.tdf");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(w->Definition_Changed, 0);
  EXPECT_EQ(tree.read("defs/copy.tdf"), kFull);
  // Read back equal.
  auto again = std::make_unique<ViewTBDef>();
  again->Form_Load();
  again->File_IO(1, defs + "copy.tdf");
  for (int g = 0; g < 2; ++g) {
    ASSERT_EQ(again->GRD[g]->Rows(), w->GRD[g]->Rows());
    for (int32_t r = 0; r < w->GRD[g]->Rows(); ++r)
      for (int32_t c = 0; c < w->GRD[g]->Cols(); ++c) {
        EXPECT_EQ(again->GRD[g]->TextMatrix(r, c), w->GRD[g]->TextMatrix(r, c)) << g << " " << r << " " << c;
        // Backgrounds are compared as well because item colours and inactive cells are not visible
        // in the text.
        EXPECT_EQ(again->GRD[g]->cell_back_color(r, c), w->GRD[g]->cell_back_color(r, c));
      }
  }
}

TEST_F(TdfTest, OrientationDecidesWhichSizeIsWrittenAsZero) {
  w->File_IO(1, defs + "new.tdf");
  set_setting("Title Block Orientation:", "Horizontal - Top");
  set_setting("Title Block Width:", "2.5");
  set_setting("Title Block Height:", "1.25");
  w->File_IO(0, defs + "new.tdf");
  const auto t = read_tdf(defs + "new.tdf", "");
  EXPECT_EQ(t.orientation, 3);
  EXPECT_EQ(t.width, 0);
  EXPECT_EQ(t.height, 1.25);
  // Width is written directly before height, so the typed 2.5 is dropped for a horizontal block
  // and a 0 line stands in front of 1.25.
  EXPECT_NE(tree.read("defs/new.tdf").find("\r\n0\r\n1.25\r\n"), std::string::npos);
}

TEST_F(TdfTest, VersionsNineTwoAndNineNoughtReadAsTheirTableSays) {
  // 9.2: no line spacing, identifiers and colours.
  tree.write("defs/v92.tdf", crlf_lines({"9.2", " 1 ", "2", "N/A", "Inches", "Full", "0", "", "0", "0", "1",
                                         "100", "None", "Id1", "0", "", "Label", "03", " 255 "}));
  w->File_IO(1, defs + "v92.tdf");
  // The 9.2 header goes from the font size of 100 straight to the logo line count, so spacing
  // falls back to 1.
  EXPECT_EQ(setting("Line Spacing:").first, "1");
  EXPECT_EQ(setting("Logo Text Line Count:").first, "None");
  EXPECT_EQ(item(1, 13), "Id1");
  EXPECT_EQ(item_back(1, 12), 255);
  // 9.0: five lines an item, identifiers by position, colours "Default".
  tree.write("defs/v90.tdf",
             crlf_lines({"9.0", " 2 ", "2", "N/A", "Inches", "Full", "0", "",  "0",      "0", "1",
                         "100", "0",   "0", "",    "First",  "03",   "1", "1", "Second", "07"}));
  w->File_IO(1, defs + "v90.tdf");
  // The same form was showing the 9.2 file, so three rows also show that loading replaces the
  // earlier items.
  ASSERT_EQ(items()->Rows(), 3);
  EXPECT_EQ(item(1, 13), "ITEM_1");
  EXPECT_EQ(item(2, 13), "ITEM_2");
  EXPECT_EQ(item(2, 1), "Second");
  EXPECT_EQ(item(2, 4), "Yes");
  EXPECT_EQ(item(2, 2), "Plot Scale Value");
  EXPECT_EQ(item(1, 12), "Default");
  // Saved again it is a 9.3 file with those identifiers.
  w->File_IO(0, defs + "v90.tdf");
  // The save went over the 9.0 file itself, so this reads the upgraded copy, in which the
  // positional identifiers are now stored.
  const auto t = read_tdf(defs + "v90.tdf", "");
  EXPECT_EQ(t.version, "9.3");
  EXPECT_EQ(t.items[1].id, "ITEM_2");
}

TEST_F(TdfTest, ANewNameGetsTheDefaultsAndOnePlaceholderItem) {
  w->File_IO(1, defs + "brand_new.tdf");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Title Block Orientation:", "Vertical - Right"},
      {"Number Of Sections:", "N/A"},
      {"Dimensional Units:", "Inches"},
      {"Title Block Width:", "Full"},
      {"Title Block Height:", "Full"},
      {"Logo Image Name:", ""},
      {"Logo Image Width:", "0"},
      {"Logo Image Height:", "0"},
      {"Logo Position:", "Center"},
      {"Font Size:", "10"},
      {"Line Spacing:", "1"},
      {"Logo Text Line Count:", "None"}};
  // With no logo text there are no rows for its position or lines, which leaves twelve settings
  // and the heading. The loop below also pins their order.
  ASSERT_EQ(gen()->Rows(), int32_t(want.size()) + 1);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(gen()->TextMatrix(int32_t(i) + 1, 0), want[i].first);
    EXPECT_EQ(gen()->TextMatrix(int32_t(i) + 1, 1), want[i].second);
  }
  ASSERT_EQ(items()->Rows(), 2);
  EXPECT_EQ(item(1, 13), "Enter A Numeric Value...");
  EXPECT_EQ(item(1, 1), "Enter A Value...");
  EXPECT_EQ(item(1, 4), "No");
  EXPECT_EQ(item(1, 2), "Fixed Text Value");
  EXPECT_EQ(item(1, 3), "Enter A Value...");
  EXPECT_EQ(item(1, 12), "Default");
  // Opening an unknown name only fills the grids; the file appears on the first save.
  EXPECT_FALSE(std::filesystem::exists(defs + "brand_new.tdf"));
}

TEST_F(TdfTest, RepeatedIdentifiersIgnoringCaseRefuseTheSave) {
  w->File_IO(1, defs + "ids.tdf");
  items()->setRows(5);
  // Both letters repeat once case is ignored, a in row 3 and B in row 4, yet the message names
  // only A.
  const char* ids[4] = {"a", "B", "A", "b"};
  for (int r = 1; r <= 4; ++r) items()->setTextMatrix(r, w->Get_Col_No(13), ids[r - 1]);
  w->Definition_Changed = 1;
  w->File_IO(0, defs + "ids.tdf");
  EXPECT_EQ(last_message(), "At Least One Redundant Item ID Was Found (A) - Correct Before Saving...");
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Warning...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // A refused save must leave the changed mark set, since the edits exist only in the grids.
  EXPECT_EQ(w->Definition_Changed, 1);
  EXPECT_EQ(w->Definition_File, defs + "ids.tdf");
  EXPECT_FALSE(std::filesystem::exists(defs + "ids.tdf"));
}

TEST_F(TdfTest, ColumnCodesFindTheirColumns) {
  EXPECT_EQ(w->Get_Col_No(13), 1);
  EXPECT_EQ(w->Get_Col_No(12), 13);
  // A code without a column gives -1, which callers must not use as a grid index.
  EXPECT_EQ(w->Get_Col_No(-1), -1);
  EXPECT_EQ(w->Get_Col_No(99), -1);
}

TEST_F(TdfTest, TypeLineFieldsHoldTheirPlaces) {
  EXPECT_EQ(fixed_field(3, 3), "003");
  EXPECT_EQ(fixed_field(-3, 4), "-003");
  EXPECT_EQ(fixed_field(106, 4), "0106");
  // Too large for the field: held to it, so later fields keep their place.
  EXPECT_EQ(fixed_field(100, 2), "99");
  EXPECT_EQ(fixed_field(1000, 3), "999");
  // The minus sign takes one place of the width, so two places hold -9 at the lowest and -500 is
  // held to that.
  EXPECT_EQ(fixed_field(-5, 2), "-5");
  EXPECT_EQ(fixed_field(-500, 2), "-9");
  w->File_IO(1, defs + "wide.tdf");
  const int16_t type = w->Get_Col_No(2);
  items()->setTextMatrix(1, type, "User Graphic Line & Symbol");
  items()->setTextMatrix(1, w->Get_Col_No(6), "Dashed");
  items()->setTextMatrix(1, w->Get_Col_No(7), "100");
  items()->setTextMatrix(1, w->Get_Col_No(8), "Box - Hollow");
  items()->setTextMatrix(1, w->Get_Col_No(9), "5");
  items()->setTextMatrix(1, w->Get_Col_No(10), "45");
  w->File_IO(0, defs + "wide.tdf");
  const auto t = read_tdf(defs + "wide.tdf", "");
  // The 100 typed above has only two places and becomes 99. Left at three digits it would push the
  // symbol, size and angle one place to the right.
  EXPECT_EQ(t.items[0].type_line, "050299-00305045");
  // A blank line of no height is written as the least one.
  items()->setTextMatrix(1, type, "Blank Line");
  items()->setTextMatrix(1, w->Get_Col_No(7), "");
  w->File_IO(0, defs + "wide.tdf");
  EXPECT_EQ(read_tdf(defs + "wide.tdf", "").items[0].type_line, "090001");
  w->File_IO(1, defs + "wide.tdf");
  // The stored 0001 is one hundredth, so the empty height comes back as 0.01.
  EXPECT_EQ(item(1, 7), "0.01");
}

TEST_F(TdfTest, AFailedWriteSaysSoAndKeepsTheChangedMark) {
  tree.write("defs/keep.tdf", kFull);
  w->File_IO(1, defs + "keep.tdf");
  w->Definition_Changed = 1;
  // The folder does not exist, so the file cannot be opened for writing, whatever the definition
  // holds.
  w->File_IO(0, defs + "no_such_folder/keep.tdf");
  EXPECT_EQ(last_message(),
            "Error Writing " + defs + "no_such_folder/keep.tdf - The Definition Was Not Saved...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(w->Definition_Changed, 1);
}

TEST_F(TdfTest, ChooserNamesGetTheDefinitionExtension) {
  // An empty file name makes File_IO ask through the chooser, and the driver answers in place of a
  // user. The cast to a reference throws if some other dialog opens.
  nv::shell::modal_driver() = [this](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, defs + "typed.txt");
    c.Press_Continue();
  };
  w->File_IO(0, "");
  // The typed .txt is replaced, not added to, and the form takes the corrected name.
  EXPECT_TRUE(std::filesystem::exists(defs + "typed.tdf"));
  EXPECT_EQ(w->Definition_File, defs + "typed.tdf");
  nv::shell::modal_driver() = [](QDialog& d) { dynamic_cast<nv::shell::ChooserDialog&>(d).Press_Cancel(); };
  w->File_IO(1, "");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // Cancelling reports -1 and leaves the current definition name as it was.
  EXPECT_EQ(w->Definition_File, defs + "typed.tdf");
}

// Damaged files: cut, empty, garbage and counts of a billion read to their
// end without a crash; what they do not hold is not made up.
TEST_F(TdfTest, DamagedDefinitionsReadToTheirEnd) {
  // The last two texts claim a billion and 32767 items but hold lines for one at most, so a reader
  // that sized its storage or loops by the stated count would show here.
  const std::vector<std::string> bad = {
      "",
      kFull.substr(0, kFull.size() / 2),
      std::string("\x01\xff garbage\r\n,,,\r\n\"", 18),
      crlf_lines({"9.3", " 1000000000 ", "2", "1", "Inches", "0", "0", "", "0", "0", "1", "100", "100",
                  " 1000000000 ", "0", "line"}),
      crlf_lines({"9.3", " 32767 ", "2",   "1", "Inches", "0", "0", "",  "0",  "0",
                  "1",   "100",     "100", "0", "A",      "0", "",  "L", "03", "-1"}),
  };
  // Each text goes through the parser alone and then through the form, since filling the grids has
  // its own loops over the counts.
  for (const std::string& text : bad) {
    const TdfDefinition d = read_tdf_text(text, "Inches");
    // Even an empty text gives one item, so the item grid keeps a row below its heading.
    EXPECT_GE(d.items.size(), 1u);
    EXPECT_LE(d.items.size(), 2u);
    EXPECT_LE(d.logo_lines.size(), 2u);
    tree.write("defs/bad.tdf", text);
    w->File_IO(1, defs + "bad.tdf");
    EXPECT_GE(items()->Rows(), 2);
    EXPECT_LE(items()->Rows(), 3);
    // Sixteen is the heading, the twelve standing settings, the logo text position and two logo
    // lines, the most these texts can supply.
    EXPECT_LE(gen()->Rows(), 16);
  }
}

}  // namespace
}  // namespace nv::output
