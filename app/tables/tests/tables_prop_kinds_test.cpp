// The regulator, compressor, valve and fitting table files: fixtures laid
// out byte by byte from the record layouts, read into their grids as texts
// and written back byte for byte; the store's readers over our files; each
// kind's cell rules; the dispatch of every version text and length; and bad
// files.
#include <sys/stat.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "store/model/exports_tables.h"
#include "tables/ViewProp.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using Row = std::vector<std::string>;

// Binary mode keeps the bytes as they lie on disk, with no line-end translation. A file that can't
// be opened gives an empty string, so a save that wrote nothing shows up in the callers as a wrong
// size.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A header takes up one whole record of its kind, so data row r of a file starts at r times the
// record length: the second regulator row is at 2 * 430 = 860.
std::string header(int16_t kind, char lock) {
  Record h(kRecordLength[kind]);
  // Regulator and fitting tables carry version 10.3 and the other kinds 10.2. The dispatch test
  // relies on these being the texts that lead to the current readers.
  h.text(0, 40, kind == kPropReg || kind == kPropFit ? "NV.10.3" : "NV.10.2");
  // The version text fills bytes 0 to 6 and blanks follow it, so the lock digit at byte 10 must be
  // set after the text or the text would overwrite it.
  h.bytes[10] = lock;
  return h.bytes;
}

// Rows are appended in the order given with no separator. The lock is '0' unless a test asks for
// another digit.
std::string file_of(int16_t kind, const std::vector<Record>& rows, char lock = '0') {
  std::string s = header(kind, lock);
  for (const auto& r : rows) s += r.bytes;
  return s;
}

// Offsets of each kind's Display flag and Cost field.
constexpr size_t kDisplayAt[6] = {86, 150, 82, 78, 58, 166};

// Each test gets a fresh window object with the headings of all six kinds built. The helpers drive
// it through Lookup_IO, whose first argument is 1 to read a table into the grid, 0 to write the
// grid out and 3 to merge a file into it; the second is the kind.
class KindFiles : public TablesTest {
 protected:
  // Owned here and replaced by make_view, so a reference to its column structs or a grid pointer
  // taken earlier is dead after a rebuild.
  std::unique_ptr<ViewProp> view;

  void SetUp() override {
    TablesTest::SetUp();
    // Set before the view is built, because the number of fitting columns follows from the design
    // method at the time Make_Header runs.
    nv::shell::model_values().Design_Method = 0;
    make_view();
  }
  // Builds a new window rather than re-heading the old one, since a second Make_Header on the same
  // grid doesn't bring its column count back to the initial one. A test that changes Design_Method
  // calls this for the change to reach the columns.
  void make_view() {
    view = std::make_unique<ViewProp>();
    for (int16_t k = 0; k < 6; ++k) view->Make_Header(k);
  }
  // The view goes first, while the seams and the base fixture it was built under still stand. The
  // design method is a process-wide value, so it is put back to 0 for whichever test runs next.
  void TearDown() override {
    view.reset();
    nv::shell::reset_neighbour_seams();
    nv::shell::model_values().Design_Method = 0;
    TablesTest::TearDown();
  }
  FlexGrid* g(int16_t kind) { return view->grid(kind); }
  // The texts of one grid row, from the record number in column 0 to the last column. Row 0 would
  // give the captions.
  Row row(int16_t kind, int32_t r) {
    Row out;
    for (int32_t c = 0; c < g(kind)->Cols(); ++c) out.push_back(g(kind)->TextMatrix(r, c));
    return out;
  }
  // Opens the bytes as a table of the kind; the path.
  std::string open(int16_t kind, const std::string& name, const std::string& bytes) {
    // The bytes go through a real file, so reading covers the choice of reader by extension,
    // version text and length as well as the field decoding.
    tree.write("props/" + name, bytes);
    view->Lookup_IO(1, kind, 0, props + name);
    return props + name;
  }
  // The grid written by the kind's save; its bytes.
  std::string saved(int16_t kind, const std::string& name) {
    // Returns the whole file with its header, so callers cut off one record length to reach the
    // first row. Saving under a name already used by open overwrites that file.
    view->Lookup_IO(0, kind, 0, props + name);
    return read_all(props + name);
  }
  // One grid row of the kind with the given cells, saved: that row's record.
  std::string saved_row(int16_t kind, const std::vector<std::pair<int32_t, std::string>>& cells) {
    // Two rows are the heading and a single data row, so the record wanted is the second one in
    // the saved file.
    g(kind)->setRows(2);
    // Blanks what an earlier case left in the row, so a case sees its own cells and nothing else.
    // Column 0, the record number, is left alone.
    for (int32_t c = 1; c < g(kind)->Cols(); ++c) g(kind)->setTextMatrix(1, c, "");
    for (const auto& [c, t] : cells) g(kind)->setTextMatrix(1, c, t);
    const std::string out = saved(kind, "cell" + std::string(kPropKinds[kind].extension));
    // A file shorter than header plus one record means the row wasn't written, and the result is
    // an empty string. For a regulator that is anything under 860 bytes; otherwise bytes 430 to
    // 859 are returned.
    return out.size() >= 2 * kRecordLength[kind] ? out.substr(kRecordLength[kind], kRecordLength[kind]) : "";
  }
};

// Reports the position of the first differing byte instead of dumping two binary strings. The
// assertions return from this helper alone, so the calling test goes on after a failure.
void expect_same_bytes(const std::string& got, const std::string& want) {
  // Checked first, so that the loop can index both strings by the length of one.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "byte " << i;
}

// Offsets count from the start of the record handed in, not of the file; callers cut the header
// off beforehand.
float f32_at(const std::string& rec, size_t at) { return prop_codec::get_f32(rec, at); }
int16_t i16_at(const std::string& rec, size_t at) { return prop_codec::get_i16(rec, at); }

// ---------------------------------------------------------------- regulator

Record reg_row(const std::string& code, int16_t eq, float factor, float param1, float droop,
               const std::string& droop_units, float min_dp, const std::string& dp_units, int16_t display,
               const std::string& part, float cost, const std::string& desc) {
  // The arguments are written at fixed offsets in a 430-byte record. Bytes not set here, such as
  // the coefficients at 124, 128 and 132, keep the value Record starts with, and tests that need
  // them add them afterwards.
  Record r(430);
  r.field(0, 40, code).i16(40, eq).f32(116, factor).f32(120, param1).f32(136, min_dp);
  r.field(140, 10, dp_units).i16(150, display).field(152, 20, part).field(172, 80, desc);
  // The bulletin and file name depend on the description: with an empty one both stay empty, so a
  // single argument switches all three texts on or off.
  r.field(252, 80, desc.empty() ? "" : "Bulletin 7").field(332, 40, desc.empty() ? "" : "reg.pdf");
  r.f32(412, cost).f32(416, droop).field(420, 10, droop_units);
  return r;
}

// Four rows chosen for their edges: a fully filled one, an entirely empty one, and two whose
// 40-character codes fill the field to its last byte. The third also has a 10-character unit in a
// 10-byte field and a cost that two decimals can't hold.
std::vector<Record> reg_fixture() {
  Record full =
      reg_row("REG 2 IN", 3, 50, 0.7f, 10, "Percent", 1.5f, "Psi", 1, "P-100", 1250.5f, "District regulator");
  full.f32(128, 4).f32(132, 5);  // the reserved coefficients the store uses
  return {
      full, reg_row("", 0, 0, 0, 0, "", 0, "", 0, "", 0, ""),
      reg_row(std::string(40, 'A'), 16, 35.7f, 0.1f, 2.5f, "Millimetre", 0.5f, "KPA", 1, "", 12.345f, "x"),
      reg_row(std::string(40, 'B'), 0, 120, 0, 0, "Percent", 2, "Psi", 0, "", 0, "")};
}

// Checks the two directions against the same bytes: what the reader shows in the grid, then what
// the writer makes of those texts. A value rounded for display would come back as a different
// float and fail the second half.
TEST_F(KindFiles, RegulatorFixtureReadsAsTextsAndWritesBackByteForByte) {
  const std::string file = file_of(kPropReg, reg_fixture());
  open(kPropReg, "t.rpf", file);
  ASSERT_EQ(g(kPropReg)->Rows(), 5);
  // Plain numbers show the shortest text, 0.7 and not 0.70, while costs are padded to two
  // decimals: 1250.5 gives "1250.50" but 12.345 stays whole. Equation code 3 shows as "American
  // AFV", 16 as "Itron", and 0 as "Fisher" even in the empty row.
  const std::vector<Row> want = {
      {"1", "Yes", "REG 2 IN", "American AFV", "50", "0.7", "10", "Percent", "1.5", "Psi", "P-100", "1250.50",
       "District regulator", "Bulletin 7", "reg.pdf"},
      {"2", "No", "", "Fisher", "0", "0", "0", "", "0", "", "", "0.00", "", "", ""},
      {"3", "Yes", std::string(40, 'A'), "Itron", "35.7", "0.1", "2.5", "Millimetre", "0.5", "KPA", "",
       "12.345", "x", "Bulletin 7", "reg.pdf"},
      {"4", "No", std::string(40, 'B'), "Fisher", "120", "0", "0", "Percent", "2", "Psi", "", "0.00", "", "",
       ""}};
  // Grid row 0 holds the captions, so data row r is compared with entry r - 1.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(kPropReg, r), want[r - 1]) << "row " << r;
  EXPECT_EQ(g(kPropReg)->cell_back_color(1, view->reg.droop_units), 0xC0FFFF);
  // A 45-character code is cut to its first 40.
  g(kPropReg)->setTextMatrix(4, view->reg.code, std::string(45, 'B'));
  // The file still matches although the cell now holds 45 letters, because the field takes the
  // first 40 and these equal the fixture's code.
  expect_same_bytes(saved(kPropReg, "t.rpf"), file);
  // The save went over an existing t.rpf, and the earlier contents are expected beside it under
  // the added .bak suffix.
  expect_same_bytes(read_all(props + "t.rpf.bak"), file);
}

// The file is saved by the window before the store loads it, so this covers our writer together
// with the store's reader and its unit conversions.
TEST_F(KindFiles, StoreReadsOurRegulatorFile) {
  open(kPropReg, "t.rpf", file_of(kPropReg, reg_fixture()));
  saved(kPropReg, "t.rpf");
  // The store counts every record of the five kinds but the pipe's, the
  // header too; the rows follow from position 1.
  ASSERT_EQ(ReadRLut((props + "t.rpf").c_str()), 5);
  // Index 0 is the header's place, so the four fixture rows are found at 1 to 4.
  const nv::store::RLut* rows = GetRLutAddress();
  ASSERT_NE(rows, nullptr);
  const nv::store::RLut& a = rows[1];
  EXPECT_STREQ(a.key, "REG 2 IN");
  EXPECT_EQ(a.equation, 3);
  EXPECT_FLOAT_EQ(a.capacity_coefficient, 50);
  EXPECT_FLOAT_EQ(a.equation_parameter_1, 0.7f);
  EXPECT_FLOAT_EQ(a.regulator_parameter_4, 4);
  EXPECT_FLOAT_EQ(a.regulator_parameter_5, 5);
  EXPECT_FLOAT_EQ(a.minimum_differential, 1.5f);  // psi
  // The file holds 10 with the units "Percent"; the store divides by 100.
  EXPECT_NEAR(a.droop, 0.10, 1e-7);               // the percentage as a fraction
  EXPECT_EQ(a.display, 1);
  // 0.5 kPa in psi (1 kPa = 0.145038 psi); Fisher's parameter 0 loads as 35.
  EXPECT_NEAR(rows[3].minimum_differential, 0.5 * 0.145038, 0.5 * 0.145038 * 1e-3);
  EXPECT_FLOAT_EQ(rows[4].equation_parameter_1, 35);
}

// Follows single cells into their bytes in the saved record, then covers what a read and a save do
// to codes and reserved bytes the grid has no text for.
TEST_F(KindFiles, RegulatorCellRules) {
  const RegColumns& k = view->reg;
  // The text typed into a column, and the integer expected at a byte offset of the saved record.
  struct Case {
    int32_t col;
    std::string text;
    size_t at;
    int16_t want;
  };
  // An equation may be typed as its name in any case or as its number: "Mooney" and "7" both store
  // 7. Empty text and 99999, which is beyond a 16-bit integer, store 0. The display flag accepts
  // "yes" in any case with trailing blanks, but a leading blank or a bare "Y" stores 0.
  const std::vector<Case> cases = {
      {k.eq, "Mooney", 40, 7},    {k.eq, "fisher", 40, 0},     {k.eq, "7", 40, 7},
      {k.eq, "", 40, 0},          {k.eq, "99999", 40, 0},      {k.display, "yes  ", 150, 1},
      {k.display, "YES", 150, 1}, {k.display, " Yes", 150, 0}, {k.display, "Y", 150, 0},
      {k.display, "", 150, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(i16_at(saved_row(kPropReg, {{c.col, c.text}}), c.at), c.want) << c.text;
  // A number beyond single precision is stored as the largest one.
  EXPECT_EQ(f32_at(saved_row(kPropReg, {{k.factor, "1e39"}}), 116), std::numeric_limits<float>::max());
  // The limit is applied on both sides: -1e39 becomes the most negative single-precision number,
  // not an infinity.
  EXPECT_EQ(f32_at(saved_row(kPropReg, {{k.min_dp, "-1e39"}}), 136), -std::numeric_limits<float>::max());
  // A code the enumeration lacks shows no equation and saves as Fisher.
  Record odd = reg_row("ODD", 13, 1, 0, 0, "", 0, "", 1, "", 0, "");
  open(kPropReg, "odd.rpf", file_of(kPropReg, {odd}));
  EXPECT_EQ(g(kPropReg)->TextMatrix(1, k.eq), "");
  // Code 13 reads as an empty cell, and an empty cell saves as 0, so opening and saving such a row
  // changes its equation.
  EXPECT_EQ(i16_at(saved(kPropReg, "odd.rpf").substr(430), 40), 0);
  // Other writers' reserved text fields are dropped; the coefficients kept.
  Record other = reg_row("OTHER", 1, 1, 0, 0, "", 0, "", 1, "", 0, "");
  // Puts a text at 42 and numbers at 102 and 124. None of the three has a grid column; of them,
  // the number at 124 alone is a coefficient the save carries over.
  other.text(42, 20, "vendor").f32(124, 3).f32(102, 9);
  open(kPropReg, "other.rpf", file_of(kPropReg, {other}));
  const std::string rec = saved(kPropReg, "other.rpf").substr(430);
  // The dropped text comes back as zero bytes, not as blanks.
  EXPECT_EQ(rec.substr(42, 20), std::string(20, '\0'));
  EXPECT_FLOAT_EQ(f32_at(rec, 102), 0);
  EXPECT_FLOAT_EQ(f32_at(rec, 124), 3);
  // A new row holds no coefficients.
  g(kPropReg)->AddItem("", 1);
  // The new row goes in at position 1 and pushes OTHER down, so the first record of the file is
  // now the new one. A 3 here would mean the coefficients had stayed with the row number instead
  // of moving with their row.
  EXPECT_FLOAT_EQ(f32_at(saved(kPropReg, "other.rpf").substr(430), 124), 0);
}

// Two records are merged into the middle of a four-row table, which checks the insert position,
// the renumbering, the shading and the values kept outside the grid.
TEST_F(KindFiles, RegulatorMergeShadesTheInsertedRows) {
  open(kPropReg, "a.rpf", file_of(kPropReg, reg_fixture()));
  // Written straight to disk and not through open, which would replace the table already in the
  // grid.
  tree.write("props/b.rpf", file_of(kPropReg, {reg_fixture()[0], reg_fixture()[0]}));
  // Empties the message list so that the next call returns what the merge alone reported.
  take_messages();
  // The third argument is the grid row the merged records start at. With 2 they become rows 2 and
  // 3, and the old row 2 moves to 4.
  view->Lookup_IO(3, kPropReg, 2, props + "b.rpf");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"2 Records Added..."});
  ASSERT_EQ(g(kPropReg)->Rows(), 7);
  // Column 0 is renumbered over the whole grid, so there are neither gaps nor repeats after the
  // insert.
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(g(kPropReg)->TextMatrix(r, 0), std::to_string(r));
  EXPECT_EQ(g(kPropReg)->TextMatrix(3, view->reg.code), "REG 2 IN");
  // The empty row that used to be row 2, now below the two inserted ones.
  EXPECT_EQ(g(kPropReg)->TextMatrix(4, view->reg.code), "");
  EXPECT_EQ(g(kPropReg)->cell_back_color(3, view->reg.droop_units), 0xC0FFFF);
  // The merged rows keep their coefficients too.
  const std::string out = saved(kPropReg, "a.rpf");
  // Record 3 starts at 430 * 3 = 1290, as the header is record 0. The 4 at offset 128 was set by
  // the fixture and has no column, so it can reach the output only through what the view keeps
  // beside the grid.
  EXPECT_FLOAT_EQ(f32_at(out.substr(430 * 3, 430), 128), 4);
  EXPECT_FLOAT_EQ(f32_at(out.substr(430 * 2, 430), 128), 4);
}

// --------------------------------------------------------------- compressor

Record comp_row(const std::string& code, int16_t eq, float p1, float p2, float p3, float fuel,
                const std::string& fuel_units, float power, const std::string& power_units, int16_t display,
                float cost, const std::string& desc) {
  // A compressor record is 388 bytes. The method at 40 takes two bytes, which puts the three
  // parameters at 42, 46 and 50, off any four-byte boundary; they have to be read through the
  // codec and not through a float pointer.
  Record r(388);
  r.field(0, 40, code).i16(40, eq).f32(42, p1).f32(46, p2).f32(50, p3).f32(54, fuel).f32(58, power);
  r.field(62, 10, fuel_units).field(72, 10, power_units).i16(82, display);
  r.field(84, 20, desc.empty() ? "" : "C-9")
      .field(104, 80, desc)
      .field(184, 80, desc.empty() ? "" : "Maker data");
  r.field(304, 40, desc.empty() ? "" : "comp.pdf").f32(384, cost);
  return r;
}

// Only the Empirical row has parameters. The save writes 0 for the other methods, so a nonzero
// value there would break the comparison byte for byte. Method -1 stands for no method and is what
// an empty cell saves as.
std::vector<Record> comp_fixture() {
  return {comp_row("RECIP 1", 1, 0.22f, 1.5f, 3, 8.5f, "Cfh/hp", 1500, "Hp", 1, 1500, "Reciprocating"),
          comp_row("", -1, 0, 0, 0, 0, "", 0, "", 0, 0, ""),
          comp_row(std::string(40, 'A'), 0, 0, 0, 0, 0.012f, "Mcfh/hp", 250, "Millimetre", 1, 12.5f, "x"),
          comp_row(std::string(40, 'B'), 3, 0, 0, 0, 9, "kWh/hp", 75.5f, "Hp", 0, 0, "")};
}

TEST_F(KindFiles, CompressorFixtureReadsAsTextsAndWritesBackByteForByte) {
  const std::string file = file_of(kPropComp, comp_fixture());
  open(kPropComp, "t.cpf", file);
  ASSERT_EQ(g(kPropComp)->Rows(), 5);
  // The parameter cells are empty, not "0", in rows whose method doesn't use them. Fuel and power
  // don't depend on the method and show "0" in the empty row.
  const std::vector<Row> want = {
      {"1", "Yes", "RECIP 1", "Empirical", "0.22", "1.5", "3", "8.5", "Cfh/hp", "1500", "Hp", "C-9",
       "1500.00", "Reciprocating", "Maker data", "comp.pdf"},
      {"2", "No", "", "", "", "", "", "0", "", "0", "", "", "0.00", "", "", ""},
      {"3", "Yes", std::string(40, 'A'), "Adiabatic", "", "", "", "0.012", "Mcfh/hp", "250", "Millimetre",
       "C-9", "12.50", "x", "Maker data", "comp.pdf"},
      {"4", "No", std::string(40, 'B'), "Polytropic", "", "", "", "9", "kWh/hp", "75.5", "Hp", "", "0.00", "",
       "", ""}};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(kPropComp, r), want[r - 1]) << "row " << r;
  const CompColumns& k = view->comp;
  // An Empirical row keeps the grid's own background, while all three parameter cells of the
  // Adiabatic row 3 are shaded.
  EXPECT_EQ(g(kPropComp)->cell_back_color(1, k.param1), g(kPropComp)->BackColor());
  for (int32_t c : {k.param1, k.param2, k.param3}) EXPECT_EQ(g(kPropComp)->cell_back_color(3, c), 0xFFFFC0);
  g(kPropComp)->setTextMatrix(4, k.code, std::string(45, 'B'));
  expect_same_bytes(saved(kPropComp, "t.cpf"), file);
}

// Loads the saved compressor table through the store and checks that fuel use ends up in cubic
// feet an hour per horsepower whatever unit the row gives.
TEST_F(KindFiles, StoreReadsOurCompressorFile) {
  open(kPropComp, "t.cpf", file_of(kPropComp, comp_fixture()));
  saved(kPropComp, "t.cpf");
  ASSERT_EQ(ReadCLut((props + "t.cpf").c_str()), 5);
  const nv::store::CLut* rows = GetCLutAddress();
  ASSERT_NE(rows, nullptr);
  EXPECT_STREQ(rows[1].key, "RECIP 1");
  EXPECT_EQ(rows[1].equation, 1);
  EXPECT_FLOAT_EQ(rows[1].parameter_1, 0.22f);
  EXPECT_FLOAT_EQ(rows[1].parameter_3, 3);
  EXPECT_FLOAT_EQ(rows[1].fuel_consumption, 8.5f);  // cubic feet an hour per hp
  EXPECT_FLOAT_EQ(rows[1].rated_power, 1500);
  EXPECT_EQ(rows[2].equation, -1);
  // Thousands of cubic feet: 0.012 Mcfh/hp is 12 cfh/hp.
  EXPECT_NEAR(rows[3].fuel_consumption, 12, 1e-4);
  // Ten characters in a ten-byte field leave no room for a terminator, yet the store must return
  // the whole word.
  EXPECT_STREQ(rows[3].power_units, "Millimetre");
}

// The painting does more than colour: it also empties cells, and the save then reads those cells.
// Each step here therefore checks the grid and the written record together.
TEST_F(KindFiles, CompressorPaintingAndMethodCodes) {
  const CompColumns& k = view->comp;
  FlexGrid* c = g(kPropComp);
  // Non-empirical methods shade and empty the parameters; saving writes 0.
  open(kPropComp, "a.cpf", file_of(kPropComp, {comp_row("A", 0, 1, 2, 3, 1, "Cfh/hp", 1, "Hp", 1, 0, "")}));
  // The file held 1, 2 and 3. Opening it is enough to clear them from the grid, because the method
  // is Adiabatic.
  EXPECT_EQ(c->TextMatrix(1, k.param2), "");
  std::string rec = saved(kPropComp, "a.cpf").substr(388);
  EXPECT_EQ(i16_at(rec, 40), 0);
  for (size_t at : {42, 46, 50}) EXPECT_FLOAT_EQ(f32_at(rec, at), 0);
  // An unknown method code: no method text, shaded, saved as -1.
  open(kPropComp, "b.cpf", file_of(kPropComp, {comp_row("B", 7, 1, 2, 3, 1, "Cfh/hp", 1, "Hp", 1, 0, "")}));
  EXPECT_EQ(c->TextMatrix(1, k.eq), "");
  EXPECT_EQ(c->cell_back_color(1, k.param1), 0xFFFFC0);
  // The code 7 had no text to stand for it, so the save sees an empty method cell and writes -1.
  EXPECT_EQ(i16_at(saved(kPropComp, "b.cpf").substr(388), 40), -1);
  // The method in capitals is the empirical one for the painting as for the
  // writer: its parameters stay.
  c->setTextMatrix(1, k.eq, "EMPIRICAL");
  c->setTextMatrix(1, k.param1, "0.5");
  // The painting is asked for directly after the cells are set; it takes the grid row and decides
  // by the method text in it.
  view->Paint_Clut_Cols(1);
  EXPECT_EQ(c->TextMatrix(1, k.param1), "0.5");
  EXPECT_EQ(c->cell_back_color(1, k.param1), c->BackColor());
  rec = saved(kPropComp, "b.cpf").substr(388);
  EXPECT_EQ(i16_at(rec, 40), 1);
  EXPECT_FLOAT_EQ(f32_at(rec, 42), 0.5f);
  // Back to another method and to "Empirical": the shading goes, the values
  // do not come back.
  c->setTextMatrix(1, k.eq, "Polytropic");
  // This is the step that loses the 0.5: the parameters are emptied for Polytropic, and the later
  // repaint for Empirical takes the shading off without having a value to restore.
  view->Paint_Clut_Cols(1);
  c->setTextMatrix(1, k.eq, "Empirical");
  view->Paint_Clut_Cols(1);
  EXPECT_EQ(c->TextMatrix(1, k.param1), "");
  EXPECT_EQ(c->cell_back_color(1, k.param1), c->BackColor());
  struct Case {
    std::string text;
    int16_t want;
  };
  // Names match in any case. Unlike a regulator equation, a method typed as a number isn't taken:
  // "1" saves as -1 and not as Empirical.
  for (const auto& t :
       std::vector<Case>{{"adiabatic", 0}, {"Rule-Of-Thumb", 2}, {"POLYTROPIC", 3}, {"1", -1}, {"", -1}})
    EXPECT_EQ(i16_at(saved_row(kPropComp, {{k.eq, t.text}}), 40), t.want) << t.text;
}

// -------------------------------------------------------------------- valve

Record valve_row(const std::string& code, int16_t eq, float d, const std::string& units, float factor,
                 float param1, int16_t display, float cost, const std::string& desc) {
  // A valve record is 344 bytes. As in the other kinds, an empty description leaves the part
  // number, the data source and the file name empty too.
  Record r(344);
  r.field(0, 40, code).i16(40, eq).f32(42, d).field(46, 10, units).f32(56, factor).f32(60, param1);
  r.i16(78, display).field(80, 20, desc.empty() ? "" : "V-2").field(100, 80, desc);
  r.field(180, 80, desc.empty() ? "" : "Crane 410").field(260, 40, desc.empty() ? "" : "valve.pdf");
  r.f32(340, cost);
  return r;
}

// Covers equation codes 1, 0 and 9, which show as Crane, Universal and Check, and -1 for an empty
// equation. The 40-letter codes fill their field completely.
std::vector<Record> valve_fixture() {
  return {valve_row("GLOBE 2", 1, 2.067f, "Inches", 6.5f, 0.5f, 1, 310.25f, "2 in. globe valve"),
          valve_row("", -1, 0, "", 0, 0, 0, 0, ""),
          valve_row(std::string(40, 'A'), 0, 50, "Millimetre", 0.9f, 0, 1, 12.5f, "x"),
          valve_row(std::string(40, 'B'), 9, 1.049f, "Inches", 4, 2, 0, 0, "")};
}

TEST_F(KindFiles, ValveFixtureReadsAsTextsAndWritesBackByteForByte) {
  const std::string file = file_of(kPropValve, valve_fixture());
  open(kPropValve, "t.vpf", file);
  ASSERT_EQ(g(kPropValve)->Rows(), 5);
  const std::vector<Row> want = {
      {"1", "Yes", "GLOBE 2", "Crane", "2.067", "Inches", "6.5", "0.5", "V-2", "310.25", "2 in. globe valve",
       "Crane 410", "valve.pdf"},
      {"2", "No", "", "", "0", "", "0", "0", "", "0.00", "", "", ""},
      {"3", "Yes", std::string(40, 'A'), "Universal", "50", "Millimetre", "0.9", "0", "V-2", "12.50", "x",
       "Crane 410", "valve.pdf"},
      {"4", "No", std::string(40, 'B'), "Check", "1.049", "Inches", "4", "2", "", "0.00", "", "", ""}};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(kPropValve, r), want[r - 1]) << "row " << r;
  g(kPropValve)->setTextMatrix(4, view->valve.code, std::string(45, 'B'));
  // Messages from opening the file are discarded, so the emptiness check after the save concerns
  // the save alone.
  take_messages();
  expect_same_bytes(saved(kPropValve, "t.vpf"), file);
  // Nothing dropped: no warning, and the grid is not read back.
  EXPECT_TRUE(take_messages().empty());
  // A read back from the file would have cut this cell to 40 letters, so the 45 still there show
  // that the grid was left as it was.
  EXPECT_EQ(g(kPropValve)->TextMatrix(4, view->valve.code), std::string(45, 'B'));
}

// Checks that the store turns the diameter into inches and puts in its own default for a Universal
// parameter of 0, neither of which is in the saved bytes.
TEST_F(KindFiles, StoreReadsOurValveFile) {
  open(kPropValve, "t.vpf", file_of(kPropValve, valve_fixture()));
  saved(kPropValve, "t.vpf");
  ASSERT_EQ(ReadVLut((props + "t.vpf").c_str()), 5);
  const nv::store::VLut* rows = GetVLutAddress();
  ASSERT_NE(rows, nullptr);
  EXPECT_STREQ(rows[1].key, "GLOBE 2");
  EXPECT_EQ(rows[1].equation, 1);
  EXPECT_FLOAT_EQ(rows[1].equivalent_d, 2.067f);
  EXPECT_FLOAT_EQ(rows[1].valve_factor, 6.5f);
  EXPECT_EQ(rows[2].equation, -1);
  // 50 mm in inches (25.4 mm an inch); Universal's parameter 0 loads as 35.
  EXPECT_NEAR(rows[3].equivalent_d, 50 / 25.4, 50 / 25.4 * 1e-4);
  EXPECT_FLOAT_EQ(rows[3].parameter_1, 35);
  EXPECT_EQ(rows[4].display, 0);
}

// Three of the six rows name a regulator equation, in mixed case, and sit between good ones, so
// dropping them must neither skip a neighbour nor repeat the warning.
TEST_F(KindFiles, ValveRowsOfRegulatorEquationsAreDroppedWithOneWarning) {
  const ValveColumns& k = view->valve;
  FlexGrid* v = g(kPropValve);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"A", "Crane"}, {"R1", "UNIV-REG"}, {"B", "crane"}, {"R2", "rw-reg"}, {"C", ""}, {"R3", "Grove-Reg"}};
  // One row more than the data, for the captions in row 0. The grid is filled by hand here,
  // including the record numbers a read would have supplied.
  v->setRows(static_cast<int32_t>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    v->setTextMatrix(static_cast<int32_t>(i + 1), 0, std::to_string(i + 1));
    v->setTextMatrix(static_cast<int32_t>(i + 1), k.code, rows[i].first);
    v->setTextMatrix(static_cast<int32_t>(i + 1), k.eq, rows[i].second);
  }
  // Clears earlier messages; the comparison below expects one warning for the three dropped rows,
  // not one each.
  take_messages();
  const std::string out = saved(kPropValve, "r.vpf");
  EXPECT_EQ(take_messages(), std::vector<std::string>{
                                 "A Record With A Regulator Type Valve Equation Has Been Encountered. This "
                                 "Type Of Equation Is No Longer Supported. The Associated Record Will Not "
                                 "Be Included In The Saved Table..."});
  // Header plus rows A, B and C: 4 * 344 = 1376 bytes. The dropped rows leave no blank records
  // behind.
  ASSERT_EQ(out.size(), 344u * 4);
  EXPECT_EQ(i16_at(out.substr(344), 40), 1);
  EXPECT_EQ(i16_at(out.substr(688), 40), 1);
  EXPECT_EQ(i16_at(out.substr(1032), 40), -1);  // an empty equation
  // The grid shows the saved rows, renumbered.
  ASSERT_EQ(v->Rows(), 4);
  // The row typed as "crane" now reads "Crane" and its blank cells read "0", "No" and "0.00". That
  // is what a read of the saved file gives, so the grid was reloaded after the drop.
  EXPECT_EQ(row(kPropValve, 2), (Row{"2", "No", "B", "Crane", "0", "", "0", "0", "", "0.00", "", "", ""}));
  EXPECT_EQ(v->TextMatrix(3, k.code), "C");
  EXPECT_EQ(v->TextMatrix(3, 0), "3");
  // The equation words in any case.
  struct Case {
    std::string text;
    int16_t want;
  };
  // A word that is no known equation, such as "Gate", saves as -1 just like an empty cell, and
  // without the row being dropped.
  for (const auto& c : std::vector<Case>{
           {"CRANE", 1}, {"Universal", 0}, {"Check", 9}, {"rockwell", 2}, {"Gate", -1}, {"", -1}})
    EXPECT_EQ(i16_at(saved_row(kPropValve, {{k.eq, c.text}}), 40), c.want) << c.text;
}

// ------------------------------------------------------------------ fitting

struct FitFields {
  // The fixtures fill this struct by position, so the order of its members matters: moving one
  // would silently shift numbers into other fields.
  std::string code;
  int16_t method = 0;
  // at40 and at44 are named by byte offset because their meaning changes with the method: length
  // and diameter for one, K and diameter for another, exponent and constant for a third.
  float at40 = 0, at44 = 0, rough = 0, eff = 0;
  std::string units56, units66;
  int16_t symbol = 0, display = 0;
  float cost = 0;
  std::string desc;
};

// A fitting record is 436 bytes, with the method, symbol and cost at its end. The sizing fields
// from 136 to 165 aren't set here; the fixtures that need them add them to the record returned.
Record fit_row(const FitFields& f) {
  Record r(436);
  r.field(0, 40, f.code).f32(40, f.at40).f32(44, f.at44).f32(48, f.rough).f32(52, f.eff);
  r.field(56, 10, f.units56).field(66, 10, f.units66).i16(166, f.display);
  r.field(168, 20, f.desc.empty() ? "" : "F-1").field(188, 80, f.desc);
  r.field(268, 80, f.desc.empty() ? "" : "Crane TP 410").field(348, 40, f.desc.empty() ? "" : "ell.pdf");
  r.i16(428, f.method).i16(430, f.symbol).f32(432, f.cost);
  return r;
}

// The rows between them use methods 0, 52, 53, 54 and 55, so each way of using the shared fields
// at 40, 44 and 56 occurs. The second row is empty and falls under method 0.
std::vector<Record> fit_fixture() {
  Record ell =
      fit_row({"ELL 2", 0, 0.61f, 0.622f, 0.0007f, 100, "Inches", "Feet", 1003, 1, 4.25f, "2 in. elbow"});
  // The sizing type, group, and smallest and largest diameter. Only this row has them, which lets
  // the round trip show that they are kept even when the grid has no columns for them.
  ell.field(136, 20, "Service").i16(156, 98).f32(158, 0.5f).f32(162, 2);
  return {ell,
          fit_row({}),
          fit_row({std::string(40, 'A'), 52, 0.3f, 15.8f, 0, 100, "Millimetre", "", 1000, 1, 0, ""}),
          fit_row({std::string(40, 'B'), 55, 0, 0.5f, 0, 0, "KPA", "", 0, 0, 0, ""}),
          fit_row({"CV 1", 53, 0, 12, 0, 95, "", "", 0, 1, 0, ""}),
          fit_row({"GEN 1", 54, 1.85f, 0.002f, 0, 100, "", "", 0, 1, 0, ""})};
}

// The same two floats land in different columns according to the method, and the save has to bring
// them back to the same offsets.
TEST_F(KindFiles, FittingFixtureReadsAsTextsAndWritesBackByteForByte) {
  const std::string file = file_of(kPropFit, fit_fixture());
  open(kPropFit, "t.fpf", file);
  ASSERT_EQ(g(kPropFit)->Cols(), 22);
  ASSERT_EQ(g(kPropFit)->Rows(), 7);
  const std::string A(40, 'A'), B(40, 'B');
  // The value at 44 shows as the diameter "15.800" in row 3, as a pressure drop "0.50" in row 4,
  // as Cv "12.0000" in row 5 and as the constant "0.0020" in row 6. In row 4 the text at 56
  // likewise appears under the drop's units and not the diameter's. Cells a method doesn't use are
  // empty.
  const std::vector<Row> want = {
      {"1",
       "Yes",
       "ELL 2",
       "0.622",
       "0.00070",
       "Inches",
       "100.00",
       "Equivalent Length",
       "0.6100",
       "Feet",
       "",
       "",
       "",
       "",
       "",
       "",
       "Elbow",
       "F-1",
       "4.25",
       "2 in. elbow",
       "Crane TP 410",
       "ell.pdf"},
      {"2", "No",   "", "0.000", "0.00000", "", "0.00", "Equivalent Length", "0.0000", "", "", "", "", "", "",
       "",  "None", "", "0.00",  "",        "", ""},
      {"3", "Yes", A,  "15.800", "", "Millimetre", "100.00", "Crane-K", "", "", "0.3000",
       "",  "",    "", "",       "", "Valve",      "",       "0.00",    "", "", ""},
      {"4", "No", B,  "",     "",    "",     "", "Fixed Dp", "", "", "",
       "",  "",   "", "0.50", "KPA", "None", "", "0.00",     "", "", ""},
      {"5",       "Yes", "CV 1", "", "", "",     "95.00", "Crane-Cv", "", "", "",
       "12.0000", "",    "",     "", "", "None", "",      "0.00",     "", "", ""},
      {"6", "Yes",    "GEN 1",  "", "", "",     "100.00", "Generic Dp2", "", "", "",
       "",  "0.0020", "1.8500", "", "", "None", "",       "0.00",        "", "", ""}};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(row(kPropFit, r), want[r - 1]) << "row " << r;
  const FitColumns& k = view->fit;
  // Shading follows the method row by row: K is shaded for an equivalent-length row, and even the
  // efficiency is shaded under Fixed Dp.
  EXPECT_EQ(g(kPropFit)->cell_back_color(1, k.k), 0xFFFFC0);
  EXPECT_EQ(g(kPropFit)->cell_back_color(1, k.eq_l), g(kPropFit)->BackColor());
  EXPECT_EQ(g(kPropFit)->cell_back_color(4, k.eff), 0xFFFFC0);
  g(kPropFit)->setTextMatrix(4, k.code, std::string(45, 'B'));
  // The sizing fields, with no column under this design method, are kept.
  expect_same_bytes(saved(kPropFit, "t.fpf"), file);
}

// The store converts the field at 44 by method as well: a diameter goes to inches and a pressure
// drop to psi, while Cv and the generic constant are taken as they stand.
TEST_F(KindFiles, StoreReadsOurFittingFileWithTheFactorsOfEachMethod) {
  open(kPropFit, "t.fpf", file_of(kPropFit, fit_fixture()));
  saved(kPropFit, "t.fpf");
  ASSERT_EQ(ReadFLut((props + "t.fpf").c_str()), 7);
  const nv::store::FLut* rows = GetFLutAddress();
  ASSERT_NE(rows, nullptr);
  const nv::store::FLut& ell = rows[1];
  EXPECT_STREQ(ell.key, "ELL 2");
  EXPECT_FLOAT_EQ(ell.equivalent_length, 0.61f);  // feet
  EXPECT_FLOAT_EQ(ell.diameter, 0.622f);          // inches
  EXPECT_FLOAT_EQ(ell.fitting_value_a, 0.0007f);
  // The file holds 100 percent, and the store keeps 1.0.
  EXPECT_NEAR(ell.fitting_value_b, 1.0, 1e-6);  // efficiency as a fraction
  EXPECT_STREQ(ell.fitting_text_a, "Service");
  EXPECT_EQ(ell.fitting_number_a, 98);
  EXPECT_FLOAT_EQ(ell.fitting_value_d, 2);
  EXPECT_EQ(ell.fitting_number_b, 1003);
  EXPECT_FLOAT_EQ(ell.fitting_value_e, 4.25f);
  // Crane-K: the factor as it stands, the diameter from millimetres.
  EXPECT_FLOAT_EQ(rows[3].equivalent_length, 0.3f);
  EXPECT_NEAR(rows[3].diameter, 15.8 / 25.4, 15.8 / 25.4 * 1e-4);
  // Fixed Dp: the drop in psi (1 kPa = 0.145038 psi), no length.
  EXPECT_NEAR(rows[4].diameter, 0.5 * 0.145038, 0.5 * 0.145038 * 1e-3);
  EXPECT_FLOAT_EQ(rows[4].equivalent_length, 0);
  EXPECT_FLOAT_EQ(rows[5].diameter, 12);  // Cv
  EXPECT_FLOAT_EQ(rows[6].diameter, 0.002f);
  EXPECT_FLOAT_EQ(rows[6].equivalent_length, 1.85f);
}

// The design method decides whether four sizing columns exist. The test first checks the column
// counts, then the round trip with the columns shown, then the group codes in both directions.
TEST_F(KindFiles, FittingSizingColumnsByDesignMethod) {
  // With the columns shown every row's sizing fields are written: an empty
  // sizing type as text, an empty group as "Any".
  std::vector<Record> rows = fit_fixture();
  // fit_row leaves the group at 0, which would show as "Group-1". Setting 99 gives these rows the
  // code of "Any", the one a save with visible columns writes for them.
  for (size_t i = 1; i < rows.size(); ++i) rows[i].field(136, 20, "").i16(156, 99);
  const std::string file = file_of(kPropFit, rows);
  struct Case {
    int16_t method;
    int32_t cols;
  };
  // Methods 100 and 102 add the four columns; 0 and 101 don't. The order counts, because the view
  // built for 102 stays in place for the rest of the test and must have the columns.
  for (const auto& c : std::vector<Case>{{0, 22}, {100, 26}, {101, 22}, {102, 26}}) {
    nv::shell::model_values().Design_Method = c.method;
    make_view();
    EXPECT_EQ(g(kPropFit)->Cols(), c.cols) << c.method;
    // Without the columns the index isn't positive, so a value above 0 tells whether there is a
    // sizing column to use.
    EXPECT_EQ(view->fit.sizing_group > 0, c.cols == 26) << c.method;
  }
  open(kPropFit, "s.fpf", file);
  // Taken after the loop, since make_view replaces the view and would leave an earlier reference
  // dangling.
  const FitColumns& k = view->fit;
  // The sizing columns take 17 to 20 and push the part number from 17 to 21, so columns after the
  // symbol can't be addressed by a fixed number.
  EXPECT_EQ(g(kPropFit)->TextMatrix(0, 17), "Sizing Type");
  EXPECT_EQ(g(kPropFit)->TextMatrix(0, 21), "Part Number");
  EXPECT_EQ(g(kPropFit)->TextMatrix(1, k.sizing_type), "Service");
  EXPECT_EQ(g(kPropFit)->TextMatrix(1, k.sizing_group), "Connection");
  EXPECT_EQ(g(kPropFit)->TextMatrix(1, k.min_id), "0.500");
  EXPECT_EQ(g(kPropFit)->TextMatrix(1, k.max_id), "2.000");
  expect_same_bytes(saved(kPropFit, "s.fpf"), file);
  // Sizing-group codes 96 to 99 and a group of no list.
  struct Group {
    int16_t stored;
    std::string shown;
  };
  for (const auto& c : std::vector<Group>{
           {96, "None"}, {97, "Termination"}, {98, "Connection"}, {99, "Any"}, {0, "Group-1"}}) {
    Record r = fit_row({"G", 0, 0, 0, 0, 0, "", "", 0, 1, 0, ""});
    r.i16(156, c.stored);
    open(kPropFit, "g.fpf", file_of(kPropFit, {r}));
    EXPECT_EQ(g(kPropFit)->TextMatrix(1, k.sizing_group), c.shown) << c.stored;
    // The shown text must lead back to the stored code, including 0, whose caption "Group-1"
    // counts from one.
    EXPECT_EQ(i16_at(saved(kPropFit, "g.fpf").substr(436), 156), c.stored) << c.shown;
  }
  struct Typed {
    std::string text;
    int16_t want;
  };
  // Typed words match in any case. Group numbers count from one in the grid and from zero in the
  // file, so "Group-3" stores 2. A word that is neither falls back to 99, the code of "Any".
  for (const auto& c : std::vector<Typed>{{"any", 99},
                                          {"CONNECTION", 98},
                                          {"termination", 97},
                                          {"none", 96},
                                          {"Group-3", 2},
                                          {"Nothing", 99}})
    EXPECT_EQ(i16_at(saved_row(kPropFit, {{k.sizing_group, c.text}}), 156), c.want) << c.text;
}

// Changing a row's method moves the meaning of the fields at 40, 44 and 56. This checks that the
// cells of the chosen method are written there and leftovers of the others are not.
TEST_F(KindFiles, FittingMethodsShareTheirFields) {
  const FitColumns& k = view->fit;
  FlexGrid* f = g(kPropFit);
  // Choosing Crane-Cv for an equivalent-length row empties L and D; the
  // save writes 0 at 40 and the Cv factor at 44.
  open(kPropFit, "m.fpf", file_of(kPropFit, {fit_fixture()[0]}));
  // Setting the text alone isn't enough for the check: the call after it clears the cells Crane-Cv
  // doesn't use, which keeps the old 0.61 and 0.622 out of the new record.
  f->setTextMatrix(1, k.method, "Crane-Cv");
  view->Paint_Flut_Cols(1);
  EXPECT_EQ(f->TextMatrix(1, k.eq_l), "");
  EXPECT_EQ(f->TextMatrix(1, k.eq_d), "");
  EXPECT_EQ(f->Row(), 1);
  EXPECT_EQ(f->Col(), k.dp_units);  // the last column it coloured
  f->setTextMatrix(1, k.cv, "7.5");
  std::string rec = saved(kPropFit, "m.fpf").substr(436);
  EXPECT_EQ(i16_at(rec, 428), 53);
  EXPECT_FLOAT_EQ(f32_at(rec, 40), 0);
  EXPECT_FLOAT_EQ(f32_at(rec, 44), 7.5f);
  // Each method's cells into the shared fields.
  struct Case {
    std::string method;
    std::vector<std::pair<int32_t, std::string>> cells;
    float at40, at44;
    std::string at56;
  };
  // Most cases also fill a cell their method doesn't use, to show that it is ignored: K = 9 is
  // lost under Equivalent Length, and Fixed Dp writes "Psi" at 56 although the diameter's units
  // say "Inches". For the generic method the exponent goes to 40 and the constant to 44. "Orifice
  // Meter" and the unknown "60" store length and diameter.
  const std::vector<Case> cases = {
      {"Equivalent Length",
       {{k.eq_l, "2"}, {k.eq_d, "1"}, {k.dr_units, "Inches"}, {k.k, "9"}},
       2,
       1,
       "Inches"},
      {"Crane-K", {{k.k, "0.3"}, {k.eq_d, "0.622"}, {k.dr_units, "Inches"}}, 0.3f, 0.622f, "Inches"},
      {"Generic Dp x P1", {{k.constant, "4"}, {k.exponent, "2"}}, 2, 4, ""},
      {"Fixed Dp", {{k.dp, "3"}, {k.dp_units, "Psi"}, {k.dr_units, "Inches"}}, 0, 3, "Psi"},
      {"Orifice Meter", {{k.eq_l, "5"}, {k.eq_d, "2"}, {k.cv, "8"}}, 5, 2, ""},
      {"60", {{k.eq_l, "5"}, {k.eq_d, "2"}, {k.k, "8"}}, 5, 2, ""},
  };
  for (const auto& c : cases) {
    auto cells = c.cells;
    // The method is added last, after the cells. That works because saved_row fills the whole row
    // before it saves.
    cells.emplace_back(k.method, c.method);
    rec = saved_row(kPropFit, cells);
    EXPECT_FLOAT_EQ(f32_at(rec, 40), c.at40) << c.method;
    EXPECT_FLOAT_EQ(f32_at(rec, 44), c.at44) << c.method;
    EXPECT_EQ(prop_codec::get_text(rec, 56, 10), c.at56) << c.method;
  }
  // A code the enumeration lacks: no method text, no method cell filled,
  // painted as the first method, saved as 0.
  Record odd = fit_row({"ODD", 60, 1, 2, 0, 0, "", "", 0, 1, 0, ""});
  open(kPropFit, "o.fpf", file_of(kPropFit, {odd}));
  EXPECT_EQ(f->TextMatrix(1, k.method), "");
  EXPECT_EQ(f->TextMatrix(1, k.k), "");
  EXPECT_EQ(f->cell_back_color(1, k.k), 0xFFFFC0);
  EXPECT_EQ(f->TextMatrix(1, k.eq_l), "1.0000");
  // Code 60 can't be kept through a save, as its cell is empty; the numbers at 40 and 44 were
  // shown as length and diameter.
  EXPECT_EQ(i16_at(saved(kPropFit, "o.fpf").substr(436), 428), 0);
  // A symbol word, and a number that is no caption.
  EXPECT_EQ(i16_at(saved_row(kPropFit, {{k.symbol, "Tee - Branch"}}), 430), 1002);
  // A symbol has to match a full caption: "tee" isn't expanded to "Tee - Branch" and stores 0, the
  // code shown as "None".
  EXPECT_EQ(i16_at(saved_row(kPropFit, {{k.symbol, "tee"}}), 430), 0);
}

// ------------------------------------------------------------- every kind

TEST_F(KindFiles, HeadingsOfEachKind) {
  // The kind, its column count, and one caption checked at a known position.
  struct Case {
    int16_t kind;
    int32_t cols;
    int32_t at;
    std::string caption;
  };
  for (const auto& c : std::vector<Case>{{kPropReg, 15, 7, "Droop Units"},
                                         {kPropComp, 16, 12, "Cost Per Power Unit"},
                                         {kPropValve, 13, 9, "Cost Per Each"},
                                         {kPropFit, 22, 16, "Symbol Style"}}) {
    EXPECT_EQ(g(c.kind)->Cols(), c.cols) << c.caption;
    EXPECT_EQ(g(c.kind)->TextMatrix(0, c.at), c.caption);
    EXPECT_EQ(g(c.kind)->TextMatrix(0, 0), "Record Number");
    EXPECT_EQ(view->Columns_Built[c.kind], c.cols);
    // A second build re-captions without growing.
    g(c.kind)->setCols(c.cols + 2);
    view->Make_Header(c.kind);
    EXPECT_EQ(g(c.kind)->Cols(), c.cols + 2);
  }
  EXPECT_GT(g(kPropReg)->ColWidth(view->reg.desc), g(kPropReg)->ColWidth(view->reg.droop));
  // No caption is cut off, even where eleven average characters are less
  // than the caption ("Rated Power", "Inside Diameter").
  const QFontMetrics fm(view->font());
  // The item view keeps a text margin on each side of a cell.
  const int margins = 2 * (QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  for (int16_t kind = 0; kind < 6; ++kind)
    for (int32_t c = 0; c < g(kind)->Cols(); ++c) {
      const QString caption = QString::fromStdString(g(kind)->TextMatrix(0, c));
      // A column without a caption has no text to cut off, so its width isn't tested.
      if (caption.isEmpty()) continue;
      // Column widths are in twips while Qt measures text in pixels, so the caption's width plus
      // margins is converted before the comparison.
      EXPECT_GE(g(kind)->ColWidth(c), nv::platform::twips_from_px_x(fm.horizontalAdvance(caption) + margins))
          << kind << " " << caption.toStdString();
    }
}

// The same flag and cost rules run against four kinds whose columns and offsets differ, so a rule
// changed in one reader or writer alone is caught.
TEST_F(KindFiles, DisplayFlagsAndCostsOfEachKind) {
  // Indexed by kind. The zeros at 0 and 4 stand for the pipe and well tables, which the loop below
  // doesn't visit.
  const int32_t display[6] = {0, view->reg.display, view->comp.display, view->valve.display,
                              0, view->fit.display};
  const int32_t cost[6] = {0, view->reg.cost, view->comp.cost, view->valve.cost, 0, view->fit.cost};
  const size_t cost_at[6] = {0, 412, 384, 340, 0, 432};
  for (int16_t kind : {kPropReg, kPropComp, kPropValve, kPropFit}) {
    struct Case {
      std::string text;
      int16_t want;
    };
    for (const auto& c : std::vector<Case>{{"yes", 1}, {"Yes  ", 1}, {"Y", 0}, {" Yes", 0}, {"", 0}})
      EXPECT_EQ(i16_at(saved_row(kind, {{display[kind], c.text}}), kDisplayAt[kind]), c.want)
          << kind << " '" << c.text << "'";
    // A flag the writers never make reads as "Yes" and saves as 1.
    Record r = named_row(kRecordLength[kind], "X");
    // Any nonzero flag counts as shown, but the 2 itself is lost: the grid holds "Yes", and the
    // writer stores 1 for that.
    r.i16(kDisplayAt[kind], 2);
    open(kind, "d.x", file_of(kind, {r}));
    EXPECT_EQ(g(kind)->TextMatrix(1, display[kind]), "Yes") << kind;
    EXPECT_EQ(i16_at(saved(kind, "d.x").substr(kRecordLength[kind]), kDisplayAt[kind]), 1) << kind;
    // Costs in two decimals, unless that would change them on saving.
    struct Cost {
      float stored;
      std::string shown;
    };
    // 12.345 with two decimals would read back as another number, so it keeps three. 0.1 as a
    // float isn't exactly one tenth, yet "0.10" parses to the same float and two decimals are
    // enough.
    for (const auto& c :
         std::vector<Cost>{{1500, "1500.00"}, {12.5f, "12.50"}, {12.345f, "12.345"}, {0.1f, "0.10"}}) {
      Record p = named_row(kRecordLength[kind], "P");
      p.f32(cost_at[kind], c.stored);
      open(kind, "c.x", file_of(kind, {p}));
      EXPECT_EQ(g(kind)->TextMatrix(1, cost[kind]), c.shown) << kind;
      EXPECT_FLOAT_EQ(f32_at(saved(kind, "c.x").substr(kRecordLength[kind]), cost_at[kind]), c.stored)
          << kind;
    }
  }
}

// Follows each file to the reader that Last_Reader names. For older layouts only the choice of
// reader is checked, not the values it produces.
TEST_F(KindFiles, DispatchOfEveryVersionTextAndLength) {
  struct Case {
    int16_t kind;
    std::string version;  // empty: headerless, by length
    int32_t length;       // of the headerless records
    bool lut_only;
    std::string reader;  // empty: the current reader
  };
  // A version text picks the reader directly. Without one the record length decides, with 242 and
  // 80 serving regulator, valve, well and fitting tables and 70 and 60 having their own meaning
  // for compressors.
  const std::vector<Case> cases = {
      {kPropReg, "NV.10.3", 0, false, ""},
      {kPropReg, "NV.10.2", 0, false, "Read_RLUT_NV102"},
      {kPropReg, "NV.10.1", 0, false, "Read_RLUT_NV101"},
      {kPropReg, "NV.10.0", 0, false, "Read_RLUT_NV100"},
      {kPropReg, "NV.9.2", 0, false, "Read_RLUT_NV92"},
      {kPropReg, "", 70, true, "Read_RLUT_NV70"},
      {kPropReg, "", 242, false, "Read_RLUT_NV91"},
      {kPropReg, "", 80, false, "Read_RLUT_NV81"},
      {kPropComp, "NV.10.2", 0, false, ""},
      {kPropComp, "NV.10.1", 0, false, "Read_CLUT_NV101"},
      {kPropComp, "NV.10.0", 0, false, "Read_CLUT_NV100"},
      {kPropComp, "NV.9.2", 0, false, "Read_CLUT_NV92"},
      {kPropComp, "", 60, true, "Read_CLUT_NV70"},
      {kPropComp, "", 70, false, "Read_CLUT_NV81"},
      {kPropValve, "NV.10.2", 0, false, ""},
      {kPropValve, "NV.10.1", 0, false, "Read_VLUT_NV101"},
      {kPropValve, "NV.10.0", 0, false, "Read_VLUT_NV100"},
      {kPropValve, "NV.9.2", 0, false, "Read_VLUT_NV92"},
      {kPropValve, "", 70, true, "Read_VLUT_NV70"},
      {kPropValve, "", 242, false, "Read_VLUT_NV91"},
      {kPropValve, "", 80, false, "Read_VLUT_NV81"},
      {kPropWell, "NV.10.2", 0, false, ""},
      {kPropWell, "NV.10.1", 0, false, "Read_WLUT_NV101"},
      {kPropWell, "NV.10.0", 0, false, "Read_WLUT_NV100"},
      {kPropWell, "NV.9.2", 0, false, "Read_WLUT_NV92"},
      {kPropWell, "", 70, true, "Read_WLUT_NV70"},
      {kPropWell, "", 242, false, "Read_WLUT_NV91"},
      {kPropWell, "", 80, false, "Read_WLUT_NV81"},
      {kPropFit, "NV.10.3", 0, false, ""},
      {kPropFit, "NV.10.2", 0, false, "Read_FLUT_NV102"},
      {kPropFit, "NV.10.1", 0, false, "Read_FLUT_NV101"},
      {kPropFit, "NV.10.0", 0, false, "Read_FLUT_NV100"},
      {kPropFit, "NV.9.2", 0, false, "Read_FLUT_NV92"},
      {kPropFit, "NV.9.3", 0, false, "Read_FLUT_NV93"},
      {kPropFit, "", 70, true, "Read_FLUT_NV70"},
      {kPropFit, "", 242, false, "Read_FLUT_NV91"},
      {kPropFit, "", 80, false, "Read_FLUT_NV81"},
  };
  for (const auto& c : cases) {
    const std::string ext = c.lut_only ? ".lut" : kPropKinds[c.kind].extension;
    std::string bytes;
    if (c.version.empty()) {
      // Three records: a multiple of no other length of the kind.
      bytes.assign(static_cast<size_t>(c.length) * 3, 'q');
    } else {
      bytes = header(c.kind, '1');
      // The version is padded to exactly ten characters, so the replacement keeps the length and
      // leaves the lock digit at byte 10 untouched.
      bytes.replace(0, 10, std::string(c.version).append(10 - c.version.size(), ' '));
      bytes += named_row(kRecordLength[c.kind], "Z").bytes;
    }
    // Cleared before each open, so that a reader named by the previous case can't pass for this
    // one's.
    view->Last_Reader.clear();
    take_messages();
    open(c.kind, "v" + ext, bytes);
    const std::string what = std::to_string(c.kind) + " " + c.version + " " + std::to_string(c.length);
    EXPECT_TRUE(take_messages().empty()) << what;
    if (c.reader.empty()) {
      // The readers of older layouts have "_NV" in their names and the current ones don't, so its
      // absence identifies the current reader for every kind.
      EXPECT_EQ(view->Last_Reader.find("_NV"), std::string::npos) << what;  // the current reader
      EXPECT_EQ(g(c.kind)->TextMatrix(1, 2), "Z") << what;
      EXPECT_EQ(view->Table_Locked[c.kind], 1) << what;
    } else {
      EXPECT_EQ(view->Last_Reader, c.reader) << what;
    }
    // The 7.0 length is recognised only in a .lut file.
    if (c.lut_only) {
      // The same bytes under the kind's own extension must be refused with a message, which shows
      // that the extension takes part in the choice.
      open(c.kind, std::string("v") + kPropKinds[c.kind].extension, bytes);
      EXPECT_EQ(take_messages(),
                std::vector<std::string>{std::string("Unable To Open The ") + kPropKinds[c.kind].name +
                                         " Property Table - Unrecognized Version..."})
          << what;
    }
  }
  // A regulator file titled like a 9.3 fitting table goes to the length tests.
  view->Last_Reader.clear();
  std::string reg93 = header(kPropReg, '0');
  reg93.replace(0, 10, "NV.9.3    ");
  // Brings the file to 484 bytes, two records of 242, by adding 54 to the 430-byte header. The
  // version text isn't accepted for a regulator, so the length alone leads to the 9.1 reader.
  open(kPropReg, "r93.rpf", reg93 + std::string(242 * 2 - 430, 'q'));
  EXPECT_EQ(view->Last_Reader, "Read_RLUT_NV91");
}

// Covers the digit both ways: '1' read as locked, '0' and a blank as unlocked, and a locked table
// written back with its full header.
TEST_F(KindFiles, LockDigitOfEachKind) {
  for (int16_t kind : {kPropReg, kPropComp, kPropValve, kPropFit}) {
    const std::string ext = kPropKinds[kind].extension;
    for (auto [lock, want] : std::vector<std::pair<char, int16_t>>{{'1', 1}, {' ', 0}, {'0', 0}}) {
      open(kind, "l" + ext, file_of(kind, {named_row(kRecordLength[kind], "Z")}, lock));
      EXPECT_EQ(view->Table_Locked[kind], want) << kind << " '" << lock << "'";
    }
    // Written back as the header's digit, then blanks, then zeros.
    view->Table_Locked[kind] = 1;
    const std::string out = saved(kind, "l" + ext);
    // Seven characters of version, three blanks, the digit and 29 blanks make the 40-byte title.
    // Past it the header is zero bytes to the end of the record, 390 of them for a regulator.
    EXPECT_EQ(out.substr(0, 40), std::string(kind == kPropReg || kind == kPropFit ? "NV.10.3" : "NV.10.2") +
                                     "   1" + std::string(29, ' '))
        << kind;
    EXPECT_EQ(out.substr(40, kRecordLength[kind] - 40), std::string(kRecordLength[kind] - 40, '\0')) << kind;
  }
}

// Damaged files must leave a usable grid. No particular message is asked for, only that the
// heading row survives and that the row counts are right where they can be foretold.
TEST_F(KindFiles, BadFilesOfEachKindNeverCrash) {
  for (int16_t kind : {kPropReg, kPropComp, kPropValve, kPropFit}) {
    const size_t n = kRecordLength[kind];
    const std::string ext = kPropKinds[kind].extension;
    // From an empty file and a single byte to good headers followed by partial or meaningless
    // records. The bytes 0xff and 0x80 fill integers, floats and texts alike with values no writer
    // makes.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"head", header(kind, '0')},
        {"half", header(kind, '0') + std::string(n / 2, 'x')},
        {"one", "N"},
        {"empty", ""},
        {"garbage", std::string(1001, '\xff')},
        {"garbage_head", header(kind, '0') + std::string(n * 2, '\xff')},
        {"garbage_tail", header(kind, '0') + std::string(n + 7, '\x80')},
    };
    for (const auto& [name, bytes] : files) {
      open(kind, name + ext, bytes);
      EXPECT_GE(g(kind)->Rows(), 1) << kind << " " << name;
    }
    // Header only: no data rows; half a record left out; garbage read as
    // whatever its fields hold, one row a whole record.
    open(kind, "head" + ext, header(kind, '0'));
    EXPECT_EQ(g(kind)->Rows(), 1) << kind;
    open(kind, "half" + ext, header(kind, '0') + std::string(n / 2, 'x'));
    EXPECT_EQ(g(kind)->Rows(), 1) << kind;
    open(kind, "garbage_tail" + ext, header(kind, '0') + std::string(n + 7, '\x80'));
    // One whole record and seven bytes over: the record becomes a row beside the heading, and the
    // remainder is left out.
    EXPECT_EQ(g(kind)->Rows(), 2) << kind;
    // Unreadable: the grid keeps a row (a root run reads it anyway).
    tree.write("props/secret" + ext, file_of(kind, {named_row(n, "S")}));
    chmod((props + "secret" + ext).c_str(), 0);
    view->Lookup_IO(1, kind, 0, props + "secret" + ext);
    // The permissions are given back at once, so the file isn't left unreadable for whatever uses
    // the directory next.
    chmod((props + "secret" + ext).c_str(), 0644);
    EXPECT_GE(g(kind)->Rows(), 1) << kind;
  }
}

// The six sample tables the repository ships (tools/sample_tables.cpp):
// the store's readers load them, and the window saves them unchanged.
TEST_F(KindFiles, ShippedSampleTablesReadByTheStore) {
  const std::string samples = std::string(NV_SOURCE_DIR) + "/samples/Sample";
  // The pipe reader's count leaves out the header, so 3 means three rows at 1 to 3. The other
  // readers count it: a 3 from them means two rows, the last at index 2.
  ASSERT_EQ(ReadPLut((samples + ".ppf").c_str()), 3);
  const nv::store::PLut* pipes = GetPLutAddress();
  ASSERT_NE(pipes, nullptr);
  // Found by its code and not by position, so the order of rows in the pipe sample doesn't matter;
  // a missing row leaves the pointer null and fails the assertion after the loop.
  const nv::store::PLut* pe110 = nullptr;
  for (int i = 1; i <= 3; ++i)
    if (std::string(pipes[i].size_type_code) == "110 PE") pe110 = &pipes[i];
  ASSERT_NE(pe110, nullptr);
  EXPECT_NEAR(pe110->inside_diameter, 90 / 25.4, 90 / 25.4 * 1e-4);  // millimetres to inches
  EXPECT_NEAR(pe110->efficiency, 1.0, 1e-6);

  ASSERT_EQ(ReadRLut((samples + ".rpf").c_str()), 3);
  EXPECT_STREQ(GetRLutAddress()[2].key, "REG 2 IN");
  EXPECT_FLOAT_EQ(GetRLutAddress()[2].capacity_coefficient, 1200);
  EXPECT_NEAR(GetRLutAddress()[2].droop, 0.1, 1e-7);

  ASSERT_EQ(ReadCLut((samples + ".cpf").c_str()), 3);
  EXPECT_EQ(GetCLutAddress()[2].equation, 1);
  // Thousands of cubic feet become cubic feet: 0.011 * 1000 = 11.
  EXPECT_NEAR(GetCLutAddress()[2].fuel_consumption, 11, 1e-4);  // 0.011 Mcfh/hp
  EXPECT_FLOAT_EQ(GetCLutAddress()[1].parameter_1, 0);          // not the empirical method

  ASSERT_EQ(ReadVLut((samples + ".vpf").c_str()), 4);
  EXPECT_STREQ(GetVLutAddress()[3].key, "CHECK 2");
  EXPECT_EQ(GetVLutAddress()[3].equation, 9);

  ASSERT_EQ(ReadWLut((samples + ".wpf").c_str()), 2);
  EXPECT_FLOAT_EQ(GetWLutAddress()[1].well_parameter_2, 1.33f);

  ASSERT_EQ(ReadFLut((samples + ".fpf").c_str()), 4);
  const nv::store::FLut* f = GetFLutAddress();
  EXPECT_FLOAT_EQ(f[1].equivalent_length, 5.17f);  // feet
  EXPECT_FLOAT_EQ(f[2].equivalent_length, 1.14f);  // the K factor
  EXPECT_EQ(f[2].fitting_type, 52);
  // Half an inch of water column in psi (1 in. H2O = 0.0361 psi).
  EXPECT_NEAR(f[3].diameter, 0.5 * 0.0361, 0.5 * 0.0361 * 2e-3);

  // Each copy is saved into the test's own directory, so the samples in the source tree are only
  // read. Equal bytes also mean that the samples are already in the form the window writes.
  for (int16_t kind = 0; kind < 6; ++kind) {
    const std::string ext = kPropKinds[kind].extension;
    view->Lookup_IO(1, kind, 0, samples + ext);
    view->Lookup_IO(0, kind, 0, props + "copy" + ext);
    EXPECT_EQ(read_all(props + "copy" + ext), read_all(samples + ext)) << ext;
  }
}

}  // namespace
}  // namespace nv::tables::test
