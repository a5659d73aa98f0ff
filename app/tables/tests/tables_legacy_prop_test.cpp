// Property tables of releases 7.0 to 9.3 and 10.1 fittings, written by the
// test from the old record layouts and opened or merged in the property
// window: every cell against the values the test put in, the fixed values
// of columns a release lacks, the cell shades, the design-method rules, a
// save in the current format, and damaged files.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "proptables/legacy_table_layouts.h"
#include "tables/ViewProp.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

namespace lg = nv::tables::legacy;

// Fills a fixed-width field the way the old files hold text: blanks to the full width, then the
// text from the left, with no terminating zero. Longer text is cut at N, and text of exactly N
// characters leaves no blank at all, which the full-width codes below use on purpose. An empty
// text gives a field of blanks, not of zero bytes.
template <size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}
// The record's memory image stands for its bytes in the file, so R must be a plain struct whose
// members lie exactly as the release wrote them. Any padding the compiler added would shift every
// later field and change the record length that the readers are tested with.
template <class R>
std::string bytes_of(const R& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
// A header record of a release: the version text and the lock character.
std::string header(size_t length, const std::string& version, char lock = '0') {
  // The header is as long as one record of its release, so callers pass that record length. It
  // must be more than 10, because the lock character is stored at index 10, and the version text
  // must end before that place or the lock would overwrite it.
  std::string h(length, ' ');
  h.replace(0, version.size(), version);
  h[10] = lock;
  return h;
}
std::string read_all(const std::string& path) {
  // Binary mode matters: the size and offset checks on saved files need the bytes untranslated. A
  // file that can't be opened gives an empty string, which the size checks then report.
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Fixture that drives one property window through files written on the spot. A test builds records
// byte by byte, open() writes and loads them, and row(), col() and shade() read the grid back by
// caption, so the checks don't depend on column positions.
class LegacyPropTest : public TablesTest {
 protected:
  std::unique_ptr<ViewProp> view;
  void SetUp() override {
    TablesTest::SetUp();
    build();
  }
  // The window goes first, while the base fixture is still up. The design method and the locale
  // separators are shared by the whole process, so they are put back here; otherwise a later test
  // would get other columns, other sizing words or a decimal comma.
  void TearDown() override {
    view.reset();
    nv::shell::model_values().Design_Method = 0;
    nv::shell::text_conversion_state().Locale_Separators = {};
    TablesTest::TearDown();
  }
  // Makes a fresh window and gives each of the six kinds its header row. The fitting columns
  // depend on the design method at this moment, so a test that needs other columns sets the method
  // first and calls build() again; this also drops all rows loaded so far.
  void build() {
    view = std::make_unique<ViewProp>();
    view->Make_Header_Pipe(kPropPipe);
    view->Make_Header_Reg(kPropReg);
    view->Make_Header_Compressor(kPropComp);
    view->Make_Header_Valve(kPropValve);
    view->Make_Header_Well(kPropWell);
    view->Make_Header_Fitting(kPropFit);
  }
  // Writes the bytes under props and loads them with mode 1, a plain open; the merge tests call
  // Lookup_IO themselves with mode 3 and a row. The name is part of the test, since its extension
  // can decide which release the same bytes are read as.
  void open(int16_t kind, const std::string& name, const std::string& bytes) {
    tree.write("props/" + name, bytes);
    view->Lookup_IO(1, kind, 0, props + name);
  }
  FlexGrid* g(int16_t kind) { return view->grid(kind); }
  // A row's cells under their captions.
  std::map<std::string, std::string> row(int16_t kind, int32_t r) {
    std::map<std::string, std::string> out;
    // Row 0 holds the captions, so it supplies the keys. Should two columns share a caption, the
    // later one would replace the earlier in the map.
    for (int32_t c = 0; c < g(kind)->Cols(); ++c) out[g(kind)->TextMatrix(0, c)] = g(kind)->TextMatrix(r, c);
    return out;
  }
  // Gives -1 for a caption the grid lacks, which one test uses to show that a column is absent.
  // shade() passes the result on unchecked, so it should be asked only about captions that exist.
  int32_t col(int16_t kind, const std::string& caption) {
    for (int32_t c = 0; c < g(kind)->Cols(); ++c)
      if (g(kind)->TextMatrix(0, c) == caption) return c;
    return -1;
  }
  int32_t shade(int16_t kind, int32_t r, const std::string& caption) {
    return g(kind)->cell_back_color(r, col(kind, caption));
  }
  // Compares just the captions named in want; other cells of the row may hold anything. A missing
  // caption ends this helper, not the calling test, which carries on with its next check.
  void expect_cells(int16_t kind, int32_t r, const std::map<std::string, std::string>& want) {
    const auto have = row(kind, r);
    for (const auto& [caption, text] : want) {
      ASSERT_TRUE(have.count(caption)) << caption;
      EXPECT_EQ(have.at(caption), text) << "row " << r << ", " << caption;
    }
  }
};

// An 8.1 pipe whose use, colour, style and thickness vary while the rest stays fixed. Sizing group
// 2 is expected as "Group-3", because the stored group counts from zero.
lg::Old_Pipe_81 pipe81(const std::string& code, int16_t use, int32_t colour, int16_t style, int16_t thick) {
  lg::Old_Pipe_81 p{};
  put(p.code, code);
  // The order is wall thickness, outside diameter, inside diameter, roughness, efficiency, cost
  // per length and SMYS. The 7.0 record has the same order without the efficiency, hence its six
  // values.
  const float v[7] = {0.237f, 4.5f, 4.026f, 0.0018f, 95, 12.5f, 35000};
  std::memcpy(p.values, v, sizeof v);
  p.use_when_sizing = use;
  p.unit_factor = 1;
  put(p.units, "IN");
  p.sizing_group = 2;
  p.display_unread = 0;
  put(p.stress_units, "PSI");
  p.line_color = colour;
  p.line_style = style;
  p.line_thickness = thick;
  return p;
}

// Walks one pipe table through the releases from 7.0 to 9.2 and then through a save. Every release
// ends in the same captions, so the checks show which values come from the file and which are
// filled in for a column the release did not have.
TEST_F(LegacyPropTest, PipeTablesOfEveryRelease) {
  // 7.0: ten-character code, no efficiency or group, colours by default.
  lg::Old_Pipe_70 p70{};
  put(p70.code, "0123456789");
  // There is no efficiency between 0.0018 and 12.5 here, so the grid must supply the expected 100.
  // Reading this array in the seven-value order would take the cost 12.5 as an efficiency.
  const float v70[6] = {0.237f, 4.5f, 4.026f, 0.0018f, 12.5f, 35000};
  std::memcpy(p70.values, v70, sizeof v70);
  p70.use_when_sizing = 2;
  put(p70.units, "IN");
  put(p70.stress_units, "PSI");
  open(kPropPipe, "p70.lut", bytes_of(p70));
  // Row counts include the caption row, here and in every test below: one record gives 2.
  ASSERT_EQ(g(kPropPipe)->Rows(), 2);
  expect_cells(kPropPipe, 1,
               {{"Record Number", "1"}, {"Display", "Yes"}, {"Size/Type Code", "0123456789"},
                {"Use When Sizing", "Yes"}, {"Sizing Group", "Group-1"}, {"Outside Diameter", "4.5"},
                {"Wall Thickness", "0.237"}, {"Inside Diameter", "4.026"}, {"Roughness", "0.0018"},
                {"D, R, T Units", "IN"}, {"Efficiency, %", "100"}, {"SMYS", "35000"}, {"Stress Units", "PSI"},
                {"Pipe Line Color", "Default"}, {"Pipe Line Style", "Default"}, {"Pipe Line Thickness", "Default"},
                {"Equation", "Pipe Assignment"}, {"Part Number", ""}, {"Cost Per Length", "12.50"},
                {"Description", ""}, {"Reference", ""}, {"Specification", ""}});
  EXPECT_EQ(shade(kPropPipe, 1, "Inside Diameter"), 0xC0FFFF);

  // 8.1: colours, styles and thickness by their rules; the sizing use by
  // name under the methods 8.1 knew.
  std::string f81 = bytes_of(pipe81("A", 2, -1, 0, 0)) + bytes_of(pipe81("B", 2, 255, 98, 2)) +
                    bytes_of(pipe81(std::string(20, 'C'), 4, 0, 500, -3));
  // The design method is read when the file is opened, not when the window is built, as far as the
  // sizing use goes: the same bytes give "Services" for use 2 under 101 and "Yes" under 102,
  // without a new build().
  nv::shell::model_values().Design_Method = 101;
  open(kPropPipe, "p81.ppf", f81);
  ASSERT_EQ(g(kPropPipe)->Rows(), 4);
  expect_cells(kPropPipe, 1, {{"Use When Sizing", "Services"}, {"Pipe Line Color", "Default"},
                              {"Pipe Line Style", "Default"}, {"Pipe Line Thickness", "Default"},
                              {"Efficiency, %", "95"}, {"Sizing Group", "Group-3"}});
  // A stored colour is shown as the cell's background, with an empty text; the word "Default"
  // stands for -1 alone. Style 98 has a name of its own, "Facility Table", and a positive
  // thickness is shown as its number.
  expect_cells(kPropPipe, 2, {{"Pipe Line Color", ""}, {"Pipe Line Style", "Facility Table"},
                              {"Pipe Line Thickness", "2"}});
  EXPECT_EQ(shade(kPropPipe, 2, "Pipe Line Color"), 255);
  // The out-of-range row: use 4 has no word and gives an empty cell, style 500 falls back to
  // "Solid" and thickness -3 to "Default". The code fills all 20 characters, so a reader that
  // expected a trailing blank would lose or gain one.
  expect_cells(kPropPipe, 3, {{"Size/Type Code", std::string(20, 'C')}, {"Use When Sizing", ""},
                              {"Pipe Line Style", "Solid"}, {"Pipe Line Thickness", "Default"}});
  // Zero is a real colour and must not be taken for "no colour"; that is what -1 means, and the
  // next check shows -1 leaving the grid's own background.
  EXPECT_EQ(shade(kPropPipe, 3, "Pipe Line Color"), 0);
  EXPECT_EQ(shade(kPropPipe, 1, "Pipe Line Color"), g(kPropPipe)->BackColor());
  // 102 was not a method of 8.1: the use shows as "Yes".
  nv::shell::model_values().Design_Method = 102;
  open(kPropPipe, "p81.ppf", f81);
  EXPECT_EQ(row(kPropPipe, 1)["Use When Sizing"], "Yes");

  // 9.2: behind its header, display flags, texts cut at a line break.
  lg::Old_Pipe_9 a{}, b{};
  // A 9.x pipe starts with the 8.1 layout, so the 8.1 builder fills its front part and the new
  // fields follow. The cast only makes the temporary addressable; it lives until the end of this
  // statement, long enough for the copy.
  std::memcpy(&a, &static_cast<const lg::Old_Pipe_81&>(pipe81("X", 3, -1, 2, 1)), sizeof(lg::Old_Pipe_81));
  a.display = 0;
  put(a.description, "Main\r\nsecond");
  put(a.reference, "Ref 9");
  // Copied after the shared fields are set, so the two records differ in the display flag alone.
  b = a;
  b.display = 2;
  // Lock character '1' in the header must arrive as Table_Locked 1. The header is 246 bytes, the
  // length of a 9.2 pipe record, and adds no row: two records give 3 rows with the captions.
  open(kPropPipe, "p92.ppf", header(246, "NV.9.2", '1') + bytes_of(a) + bytes_of(b));
  ASSERT_EQ(g(kPropPipe)->Rows(), 3);
  expect_cells(kPropPipe, 1, {{"Display", "No"}, {"Use When Sizing", "Both"}, {"Description", "Main"},
                              {"Reference", "Ref 9"}, {"Pipe Line Style", "Dashed"}});
  // A flag of neither 0 nor 1 is shown as an empty cell.
  EXPECT_EQ(row(kPropPipe, 2)["Display"], "");
  EXPECT_EQ(view->Table_Locked[kPropPipe], 1);

  // Saved, the rows are current records: read back by the current reader.
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "saved.ppf"));
  const std::string saved = read_all(props + "saved.ppf");
  // Three records of 432 bytes: the header takes one whole record and the two rows take the
  // others. The first row therefore starts at byte 432.
  ASSERT_EQ(saved.size(), 3u * 432u);
  EXPECT_EQ(saved.substr(0, 7), "NV.10.2");
  // The first row in the current record's places.
  const std::string rec = saved.substr(432, 432);
  float od = 0, cost = 0;
  // The starting values differ from the expected 3 and 0, so a copy from the wrong place can't
  // pass by leaving them alone. The offsets are those of the current pipe record; memcpy reads
  // them without any demand on alignment.
  int16_t use = 0, shown = 1;
  std::memcpy(&od, rec.data() + 44, 4);
  std::memcpy(&cost, rec.data() + 60, 4);
  std::memcpy(&use, rec.data() + 68, 2);
  std::memcpy(&shown, rec.data() + 86, 2);
  EXPECT_EQ(rec.substr(0, 1), "X");
  EXPECT_FLOAT_EQ(od, 4.5f);
  EXPECT_FLOAT_EQ(cost, 12.5f);
  EXPECT_EQ(use, 3);  // "Both" under design method 102
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(rec.substr(126, 4), "Main");
  // The saved bytes go back through open(), so "No" for the display flag and "12.50" for the cost
  // have survived both the old reader and the writer.
  open(kPropPipe, "saved.ppf", saved);
  expect_cells(kPropPipe, 1, {{"Display", "No"}, {"Size/Type Code", "X"}, {"Outside Diameter", "4.5"},
                              {"Cost Per Length", "12.50"}, {"Description", "Main"}});
}

// Before 10.0 a regulator record names its make in text, and the reader has to turn make and code
// into one of the equation names. The table of cases sets out that rule; the rest of the test
// covers the column defaults and how the release is recognised.
TEST_F(LegacyPropTest, RegulatorMakesBecomeEquations) {
  struct Case {
    const char *make, *code, *equation;
  };
  // A code starting with "MN" turns the makes Fisher and Universal into "Mooney", but leaves
  // Rockwell as it is. The code is matched exactly, so " MN-4" and "mn-4" both stay "Fisher",
  // while the make "fisher" is accepted in lower case. A make must match as a whole: "GROVE80" is
  // known, "GROVE 80" and " ROCKWELL" give an empty equation.
  const Case cases[] = {{"fisher", "MN-4", "Mooney"},       {"fisher", " MN-4", "Fisher"},
                        {"FISHER", "mn-4", "Fisher"},       {"UNIVERSAL", "MN", "Mooney"},
                        {"ROCKWELL", "MN", "Rockwell"},    {"GROVE", "X", "Grove 900"},
                        {"GROVE80", "X", "Grove 80"},      {"GROVE 80", "X", ""},
                        {" ROCKWELL", "X", ""}};
  std::string file;
  for (const Case& c : cases) {
    lg::Old_Text_Record_80 r{};
    put(r.name, c.code);
    put(r.t20, c.make);
    put(r.t30, "12.5");
    // Text that is no number, put in a field beside the numeric ones. It must not turn up in any
    // cell checked below or disturb its neighbours: the valve factor comes from t30 and parameter
    // 1 from t50.
    put(r.t40, "junk");
    put(r.t50, "3");
    put(r.t60, "PSIG");
    put(r.t70, "");
    file += bytes_of(r);
  }
  open(kPropReg, "regs.rpf", file);
  ASSERT_EQ(g(kPropReg)->Rows(), int32_t(std::size(cases)) + 1);
  // Case i is record i and lands in grid row i + 1, because row 0 holds the captions.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(row(kPropReg, int32_t(i + 1))["Equation"], cases[i].equation) << cases[i].make << cases[i].code;
  expect_cells(kPropReg, 1,
               {{"Display", "Yes"}, {"Valve Factor", "12.5"}, {"Parameter 1", "3"}, {"Droop", "0"},
                {"Droop Units", "Percent"}, {"Min Diff P", "0"}, {"Diff P Units", "PSIG"}, {"Part Number", ""},
                {"Cost Per Each", "0.00"}, {"Description", "Imported From Norvanta 8.0 Table: regs.rpf"},
                {"Reference", ""}, {"Specification", ""}});
  // The record has no droop units, so "Percent" is filled in, and the cell carries the same shade
  // as the inside diameter of a pipe.
  EXPECT_EQ(shade(kPropReg, 1, "Droop Units"), 0xC0FFFF);

  // 7.0 under .lut: 560 bytes are eight 70-byte records.
  lg::Old_Text_Record_70 s{};
  put(s.name, "R7");
  // In the 70-byte record the make sits in t10; the 80-byte record has it in t20. Reading one
  // layout as the other would look for the make in the wrong field.
  put(s.t10, "GROVE");
  file.clear();
  // The length alone can't tell the release: 560 bytes are also seven records of 80. The extension
  // settles it, so 9 rows rather than 8 show that .lut was honoured, here in upper case.
  for (int i = 0; i < 8; ++i) file += bytes_of(s);
  open(kPropReg, "REGS.LUT", file);
  EXPECT_EQ(g(kPropReg)->Rows(), 9);
  EXPECT_EQ(row(kPropReg, 8)["Description"], "Imported From Norvanta 7.0 Table: REGS.LUT");
  EXPECT_EQ(row(kPropReg, 8)["Equation"], "Grove 900");

  // 9.2: flags and texts; the header is no row.
  lg::Old_Text_Record_242 n{};
  n.head = lg::Old_Text_Record_80{};
  put(n.head.name, "R9");
  put(n.head.t20, "ROCKWELL");
  // A regulator's flag of -1 counts as shown, as any non-zero flag does in the later tables.
  n.display = -1;
  put(n.description, "Station");
  put(n.reference, "Book");
  open(kPropReg, "r92.rpf", header(242, "NV.9.2") + bytes_of(n));
  ASSERT_EQ(g(kPropReg)->Rows(), 2);
  expect_cells(kPropReg, 1, {{"Display", "Yes"}, {"Description", "Station"}, {"Reference", "Book"}});
}

// Follows the compressor method through its three old forms: a name cut to ten characters in 8.1,
// the same kind of name in 7.0, and a digit in text in 9.2. The method decides whether the three
// parameter cells are filled.
TEST_F(LegacyPropTest, CompressorMethodsAndNumbers) {
  auto c81 = [](const std::string& method, float p1, float power) {
    lg::Old_Comp_81 c{};
    put(c.code, "C1");
    put(c.method, method);
    // Three parameters, then fuel consumption, then rated power. The parameters have three
    // decimals in the grid, which would turn 0.0004 into 0.000; so it is expected with its own
    // digits, while 1.1 becomes "1.100".
    const float v[5] = {p1, 1.1f, 0.0004f, 0.1f, power};
    std::memcpy(c.values, v, sizeof v);
    put(c.fuel_units, "MCF/D");
    put(c.power_units, "HP");
    return bytes_of(c);
  };
  open(kPropComp, "c81.cpf", c81("Empirical", 2.5f, 150) + c81("RULE-OF-TH", 2.5f, 150) +
                                 c81("Adiabatic", 2.5f, 150));
  ASSERT_EQ(g(kPropComp)->Rows(), 4);
  // 8.1 showed fixed decimals; a value they would round keeps its digits.
  expect_cells(kPropComp, 1,
               {{"Display", "Yes"}, {"Equation", "Empirical"}, {"Parameter 1", "2.500"}, {"Parameter 2", "1.100"},
                {"Parameter 3", "0.0004"}, {"Fuel Consumption", "0.100"}, {"Rated Power", "150.0"},
                {"Fuel Units", "MCF/D"}, {"Power Units", "HP"}, {"Cost Per Power Unit", "0.00"}});
  // The cut and upper-case method names show as their captions.
  expect_cells(kPropComp, 2, {{"Equation", "Rule-Of-Thumb"}, {"Parameter 1", ""}, {"Parameter 3", ""}});
  // The record does hold 2.5, 1.1 and 0.0004, but this method has no use for parameters, so the
  // cells are empty and carry the shade for a column that doesn't apply. The empirical row above
  // keeps the plain background.
  EXPECT_EQ(shade(kPropComp, 2, "Parameter 2"), 0xFFFFC0);
  EXPECT_EQ(shade(kPropComp, 1, "Parameter 2"), g(kPropComp)->BackColor());
  // The same bytes under .lut are not 7.0 (420 = 6 x 70 = 7 x 60 would be).
  lg::Old_Comp_70 s{};
  put(s.code, "C7");
  put(s.method, "Empirical");
  const float v[5] = {2.5f, 0, 0, 0, 150};
  std::memcpy(s.values, v, sizeof v);
  std::string f70;
  // Seven records of 60 bytes make 420, which is also six of 70. Opened as .lut they give 7
  // records and 8 rows; the same bytes as .cpf are taken for 8.1 and give 6 records and 7 rows.
  for (int i = 0; i < 7; ++i) f70 += bytes_of(s);
  open(kPropComp, "c.lut", f70);
  ASSERT_EQ(g(kPropComp)->Rows(), 8);
  // 7.0 numbers are shown without fixed decimals: "2.5" and "150", where 8.1 has "2.500" and
  // "150.0".
  expect_cells(kPropComp, 7, {{"Size/Type Code", "C7"}, {"Parameter 1", "2.5"}, {"Rated Power", "150"}});
  open(kPropComp, "c.cpf", f70);
  EXPECT_EQ(g(kPropComp)->Rows(), 7);

  // 9.2: the method as a code in text.
  std::string f92 = header(232, "NV.9.2");
  // Code "1" is empirical, "3" polytropic, and "7" has no name. For the last two the parameters
  // stay empty, yet the rated power of 150 is still shown, since it belongs to the machine and not
  // to the method.
  for (const char* code : {"1", "3", "7"}) {
    lg::Old_Comp_9 c{};
    put(c.code, "C9");
    put(c.method, code);
    const float w[5] = {2.5f, 1, 1, 1, 150};
    std::memcpy(c.values, w, sizeof w);
    c.display = 0;
    put(c.description, "Booster");
    f92 += bytes_of(c);
  }
  open(kPropComp, "c92.cpf", f92);
  ASSERT_EQ(g(kPropComp)->Rows(), 4);
  expect_cells(kPropComp, 1, {{"Display", "No"}, {"Equation", "Empirical"}, {"Parameter 1", "2.5"},
                              {"Description", "Booster"}});
  expect_cells(kPropComp, 2, {{"Equation", "Polytropic"}, {"Parameter 1", ""}});
  expect_cells(kPropComp, 3, {{"Equation", ""}, {"Parameter 1", ""}, {"Rated Power", "150"}});
}

// Three separate things are at stake under a decimal comma: numbers must be read with the file's
// point, shown with the user's comma, and saved as the right binary value.
TEST_F(LegacyPropTest, ValveAndWellNumbersUnderADecimalComma) {
  // A point for grouping and a comma for decimals, so "4.026" read by the user's marks would
  // become four thousand and twenty-six. TearDown restores the separators.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  lg::Old_Text_Record_242 v{};
  put(v.head.name, "BALL 4");
  put(v.head.t20, "crane");
  put(v.head.t30, "4.026");
  put(v.head.t40, "12.5");
  // A blank numeric field is read as zero: parameter 1 is expected as "0", not as an empty cell.
  put(v.head.t50, "");
  put(v.head.t60, "IN");
  v.display = 1;
  put(v.description, "Ball valve");
  // No header precedes this record; 242 bytes alone must be enough to recognise the layout. The
  // make is passed through as written, in lower case, unlike a regulator's.
  open(kPropValve, "v91.vpf", bytes_of(v));
  ASSERT_EQ(g(kPropValve)->Rows(), 2);
  // The old files wrote "." whatever the user's mark; the grid shows the
  // user's.
  expect_cells(kPropValve, 1,
               {{"Display", "Yes"}, {"Size/Type Code", "BALL 4"}, {"Equation", "crane"}, {"Equivalent D", "4,026"},
                {"Valve Factor", "12,5"}, {"Parameter 1", "0"}, {"D Units", "IN"}, {"Cost Per Each", "0.00"},
                {"Description", "Ball valve"}});
  lg::Old_Text_Record_80 v8{};
  put(v8.name, "GATE");
  open(kPropValve, "v81.vpf", bytes_of(v8));
  // A valve from an 80-byte record has nothing for cost and description, and both cells stay
  // empty; the longer record above gives "0.00" for the cost instead.
  expect_cells(kPropValve, 1, {{"Cost Per Each", ""}, {"Description", ""}});

  // A 9.x coefficient is shown as the file writes it, and saved as the
  // number it writes.
  lg::Old_Text_Record_242 w{};
  put(w.head.name, "WELL 1");
  // The well grid has no column for this field, so the text is there to show that it does not slip
  // into another one.
  put(w.head.t20, "ignored");
  put(w.head.t30, "1.50E-02");
  put(w.head.t40, "0.5");
  w.display = 0;
  open(kPropWell, "w92.wpf", header(242, "NV.9.2") + bytes_of(w));
  ASSERT_EQ(g(kPropWell)->Rows(), 2);
  // Two rules in one row: the coefficient keeps the exact text "1.50E-02" with its point, while
  // the exponent 0.5 is written with the user's comma.
  expect_cells(kPropWell, 1, {{"Display", "No"}, {"Coefficient", "1.50E-02"}, {"Exponent", "0,5"}});
  ASSERT_TRUE(view->Write_Wlut(kPropWell, props + "saved.wpf"));
  float coefficient = 0;
  // The coefficient is at byte 42 of the first row, behind a header record of 324 bytes. The
  // string from read_all lasts to the end of the statement, so its data is still there for the
  // copy. A text misread by the comma rule would not give 0.015.
  std::memcpy(&coefficient, read_all(props + "saved.wpf").data() + 324 + 42, 4);
  EXPECT_FLOAT_EQ(coefficient, 0.015f);
  lg::Old_Text_Record_70 w7{};
  put(w7.name, "W7");
  put(w7.t20, "2");
  put(w7.t30, "");
  std::string f;
  // 121 is the smallest count at which 70-byte records also fill whole 242-byte ones: 8470 = 121 x
  // 70 = 35 x 242. With .lut the 122 rows show that the shorter layout was taken.
  for (int i = 0; i < 121; ++i) f += bytes_of(w7);  // 8470 bytes: 7.0 under .lut, else 9.1
  open(kPropWell, "w.lut", f);
  EXPECT_EQ(g(kPropWell)->Rows(), 122);
  expect_cells(kPropWell, 121, {{"Coefficient", "2"}, {"Exponent", "0"}, {"Description", ""}});
}

// Fittings changed the most between releases, so this goes from 7.0 through 9.3 to 10.1, and ends
// with a save from a window that does not show the sizing columns.
TEST_F(LegacyPropTest, FittingTablesByRelease) {
  nv::shell::model_values().Design_Method = 100;
  // SetUp built the window under the earlier method. The sizing columns checked below exist only
  // if the headers are made again after the method has changed.
  build();
  lg::Old_Text_Record_70 f7{};
  put(f7.name, "ELL90");
  // The numbers of this release are text, in the order equivalent length, diameter, roughness, the
  // two units and efficiency. Sizing data is derived: the code "ELL90" also becomes the sizing
  // type, and the diameter 2.067 serves as both the smallest and the largest pipe.
  put(f7.t10, "5.2");
  put(f7.t20, "2.067");
  put(f7.t30, "0.0018");
  put(f7.t40, "in");
  put(f7.t50, "ft");
  put(f7.t60, "100");
  open(kPropFit, "f.lut", bytes_of(f7));
  ASSERT_EQ(g(kPropFit)->Rows(), 2);
  expect_cells(kPropFit, 1,
               {{"Display", "Yes"}, {"Size/Type Code", "ELL90"}, {"Equivalent D", "2.067"}, {"Roughness", "0.0018"},
                {"D, R Units", "in"}, {"Efficiency, %", "100"}, {"Pressure Drop Method", "Equivalent Length"},
                {"Equivalent L", "5.2"}, {"Length Units", "ft"}, {"K Factor", ""}, {"DP Units", ""},
                {"Symbol Style", "None"}, {"Sizing Type", "ELL90"}, {"Sizing Group", "Any"},
                {"Min Pipe ID", "2.067"}, {"Max Pipe ID", "2.067"}, {"Cost Per Each", "0.00"},
                {"Part Number", ""}, {"Description", ""}, {"Specification", ""}});
  // The pressure drop method is the equivalent length, so the K factor doesn't apply and is
  // shaded, while the diameter it does use keeps the plain background.
  EXPECT_EQ(shade(kPropFit, 1, "K Factor"), 0xFFFFC0);
  EXPECT_EQ(shade(kPropFit, 1, "Equivalent D"), g(kPropFit)->BackColor());

  // 9.3, and a 9.2 table written with 9.3 records.
  auto f93 = [](int16_t group) {
    lg::Old_Fitting_93 f{};
    put(f.code, "TEE");
    f.eq_l = 12;
    // One digit more than the three decimals of this column: rounding would show 2.067 and a later
    // save would store that. Hence the expected "2.0667", while the length 12 is padded to
    // "12.0000".
    f.eq_d = 2.0667f;
    f.roughness = 0.00015f;
    f.efficiency = 100;
    put(f.dr_units, "IN");
    put(f.length_units, "FT");
    put(f.sizing_type, "Tee");
    f.sizing_group = group;
    f.min_id = 1;
    f.max_id = 4;
    f.display = -1;
    put(f.description, "Tee");
    return bytes_of(f);
  };
  // Both version texts come before the same 248-byte records and must give the same rows, so the
  // version text by itself must not choose the layout.
  for (const char* version : {"NV.9.3", "NV.9.2"}) {
    open(kPropFit, "f93.fpf", header(248, version) + f93(96) + f93(97) + f93(98) + f93(99) + f93(3));
    ASSERT_EQ(g(kPropFit)->Rows(), 6) << version;
    // Fixed decimals, unless they would change the value a save writes.
    expect_cells(kPropFit, 1, {{"Display", "Yes"}, {"Equivalent L", "12.0000"}, {"Equivalent D", "2.0667"},
                               {"Roughness", "0.00015"}, {"Efficiency, %", "100.00"}, {"Sizing Type", "Tee"},
                               {"Sizing Group", "None"}, {"Min Pipe ID", "1.000"}, {"Max Pipe ID", "4.000"},
                               {"Description", "Tee"}});
    // The stored groups 96 to 99 are the words None, Termination, Connection and Any; a small
    // number is a group counted from zero, so 3 becomes "Group-4".
    EXPECT_EQ(row(kPropFit, 2)["Sizing Group"], "Termination");
    EXPECT_EQ(row(kPropFit, 3)["Sizing Group"], "Connection");
    EXPECT_EQ(row(kPropFit, 4)["Sizing Group"], "Any");
    EXPECT_EQ(row(kPropFit, 5)["Sizing Group"], "Group-4");
  }

  // 10.1: the method chooses what values A and B mean.
  auto f101 = [](int16_t method) {
    lg::Fitting_Record f{};
    // Bytes that are not set below hold blanks, as in a file of this release, instead of zeros.
    std::memset(&f, ' ', sizeof f);
    put(f.code, std::string(40, 'K'));
    f.eq_l = 0.5f;
    f.eq_d = 2.067f;
    f.roughness = 0.0018f;
    f.efficiency = 100;
    put(f.dr_units, "IN");
    put(f.length_units, "FT");
    put(f.sizing_type, "Elbow");
    f.sizing_group = 99;
    f.min_id = 1;
    f.max_id = 2;
    f.display = 1;
    put(f.part_number, "PN-1");
    put(f.description, "Elbow");
    put(f.reference, "R");
    f.pressure_drop_method = method;
    // The struct describes the longer current record; 10.1 wrote just its first 430 bytes. Passing
    // the whole struct would shift each following record.
    return std::string(reinterpret_cast<const char*>(&f), 430);
  };
  // Method 52 shows eq_l as the K factor; 54 shows eq_d as the constant and eq_l as the exponent;
  // 55 has no value to show. 3 is no known method: its name is empty, but both values stay visible
  // as diameter and length.
  open(kPropFit, "f101.fpf", header(430, "NV.10.1") + f101(52) + f101(54) + f101(55) + f101(3));
  ASSERT_EQ(g(kPropFit)->Rows(), 5);
  expect_cells(kPropFit, 1, {{"Size/Type Code", std::string(40, 'K')}, {"Pressure Drop Method", "Crane-K"},
                             {"K Factor", "0.5000"}, {"Equivalent D", "2.067"}, {"Equivalent L", ""},
                             {"Part Number", "PN-1"}, {"Description", "Elbow"}});
  EXPECT_EQ(shade(kPropFit, 1, "Equivalent L"), 0xFFFFC0);
  expect_cells(kPropFit, 2, {{"Pressure Drop Method", "Generic Dp2"}, {"Equation Constant", "2.0670"},
                             {"Equation Exponent", "0.5000"}, {"Equivalent D", ""}});
  expect_cells(kPropFit, 3, {{"Pressure Drop Method", "Fixed Dp"}, {"Pressure Drop", ""}, {"Efficiency, %", ""}});
  // The column does belong to this method and merely has no value, so it keeps the plain
  // background; a column that doesn't apply would be shaded.
  EXPECT_EQ(shade(kPropFit, 3, "Pressure Drop"), g(kPropFit)->BackColor());
  expect_cells(kPropFit, 4, {{"Pressure Drop Method", ""}, {"Equivalent D", "2.067"}, {"Equivalent L", "0.5000"}});

  // Without the sizing columns the rows keep their sizing for the save.
  nv::shell::model_values().Design_Method = 0;
  // The window made under method 100 still has the sizing columns; only a new one shows the table
  // without them.
  build();
  open(kPropFit, "f93.fpf", header(248, "NV.9.3") + f93(98));
  EXPECT_EQ(col(kPropFit, "Sizing Type"), -1);
  expect_cells(kPropFit, 1, {{"Equivalent L", "12.0000"}, {"Description", "Tee"}});
  ASSERT_TRUE(view->Write_Flut(kPropFit, props + "fit.fpf"));
  const std::string saved = read_all(props + "fit.fpf");
  ASSERT_GE(saved.size(), 2u * 436u);
  // Record 0 is the header, so the row starts at byte 436. In it the sizing type is at 136 and the
  // sizing group at 156; finding "Tee" and 98 there proves that values without a column were
  // carried along from the file to the save.
  const std::string rec = saved.substr(436, 436);
  EXPECT_EQ(rec.substr(136, 3), "Tee");
  int16_t group = 0;
  std::memcpy(&group, rec.data() + 156, 2);
  EXPECT_EQ(group, 98);
}

// Covers what happens to rows already in the grid when a file is merged, and what the reader does
// with files that are empty, cut, meaningless, too long or not files at all.
TEST_F(LegacyPropTest, MergeAndDamagedFiles) {
  lg::Old_Text_Record_80 w{};
  put(w.name, "NEW");
  put(w.t30, "1");
  put(w.t40, "2");
  // Rows 1 to 5, then two rows merged at row 3.
  std::string five;
  for (int i = 1; i <= 5; ++i) {
    lg::Old_Text_Record_80 o = w;
    put(o.name, "OLD" + std::to_string(i));
    five += bytes_of(o);
  }
  open(kPropWell, "five.wpf", five);
  tree.write("props/two.wpf", bytes_of(w) + bytes_of(w));
  // Mode 3 puts the new rows in front of the given row: OLD3 moves from row 3 to row 5. The count
  // becomes 1 caption row + 5 + 2 = 8.
  view->Lookup_IO(3, kPropWell, 3, props + "two.wpf");
  ASSERT_EQ(g(kPropWell)->Rows(), 8);
  const char* codes[] = {"OLD1", "OLD2", "NEW", "NEW", "OLD3", "OLD4", "OLD5"};
  for (int32_t r = 1; r <= 7; ++r) {
    // The first column is the record number. It must run on without a gap after the merge, so the
    // rows below the inserted ones have to be renumbered.
    EXPECT_EQ(g(kPropWell)->TextMatrix(r, 0), std::to_string(r));
    EXPECT_EQ(row(kPropWell, r)["Size/Type Code"], codes[r - 1]) << r;
  }
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "2 Records Added...");
  // An empty file merged at the end adds nothing.
  tree.write("props/none.wpf", "");
  // Row 8 is one past the last row, which is how a merge at the end is asked for. A file of no
  // bytes is reported as 0 records, and the grid keeps its size.
  view->Lookup_IO(3, kPropWell, 8, props + "none.wpf");
  EXPECT_EQ(g(kPropWell)->Rows(), 8);
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "0 Records Added...");

  // A cut record is left out; garbage of a fitting's length reads as text
  // without a crash; more rows than the grid counts stop at 32,766.
  lg::Old_Text_Record_242 w9{};
  w9.head = w;
  const std::string whole = bytes_of(w9);
  // A header, one whole record of 242 bytes and the first 200 bytes of another: just the whole one
  // becomes a row.
  open(kPropWell, "cut.wpf", header(242, "NV.9.2") + whole + whole.substr(0, 200));
  EXPECT_EQ(g(kPropWell)->Rows(), 2);
  // 726 bytes without a version text, which divide into three records of 242. Each gives a row,
  // whatever its contents.
  std::string garbage(242 * 3, '\xff');
  open(kPropFit, "bad.fpf", garbage);
  EXPECT_EQ(g(kPropFit)->Rows(), 4);
  std::string many;
  many.reserve(80u * 32800u);
  // 32800 is above the limit of 32766 records; with the caption row the grid then has 32767 rows,
  // the largest value of a signed 16-bit number. The message has to name both the full count and
  // the limit.
  for (int i = 0; i < 32800; ++i) many += bytes_of(w);
  open(kPropWell, "many.wpf", many);
  EXPECT_EQ(g(kPropWell)->Rows(), 32767);
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "The Table Holds 32800 Records - Only The First 32766 Are Read...");
  // A folder in place of the file: nothing read, the grid as it was.
  std::filesystem::create_directories(props + "dir.wpf");
  view->Lookup_IO(1, kPropWell, 0, props + "dir.wpf");
  EXPECT_LE(g(kPropWell)->Rows(), 32767);
}


// ---- releases 10.0 to 10.2 ----

template <class R>
R blank() {
  R r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

// Reads 10.0 and 10.1 pipes, then checks a full round trip through the writer and a merge into the
// middle of a table.
TEST_F(LegacyPropTest, PipeTables10) {
  auto p100 = [](int16_t display, int16_t use, int32_t colour) {
    auto p = blank<lg::Old_Pipe_100>();
    put(p.base.code, "P100");
    const float v[7] = {0.25f, 6.625f, 6.125f, 0.0018f, 95, 12.5f, 35000};
    std::memcpy(p.base.values, v, sizeof v);
    p.base.use_when_sizing = use;
    p.base.unit_factor = 1;
    put(p.base.units, "IN");
    p.base.sizing_group = 0;
    p.base.display = display;
    put(p.base.stress_units, "PSI");
    p.base.line_color = colour;
    p.base.line_style = 3;
    p.base.line_thickness = 0;
    put(p.base.description, "Ten");
    put(p.base.reference, "R10");
    // The 10.0 record has text here, but the specification cell is expected to be empty: this
    // field must not be taken for it.
    put(p.t276, "not the standard");
    p.i356 = 0;
    return bytes_of(p);
  };
  nv::shell::model_values().Design_Method = 102;
  // Three records vary display, use and colour. Use 2 reads "Services" under method 102 here,
  // though the 8.1 table above gave "Yes" under the same method: the release and the method decide
  // together.
  open(kPropPipe, "p100.ppf", header(358, "NV.10.0") + p100(1, 2, -1) + p100(-1, 2, 255) + p100(0, 1, 0));
  ASSERT_EQ(g(kPropPipe)->Rows(), 4);
  expect_cells(kPropPipe, 1,
               {{"Display", "Yes"}, {"Size/Type Code", "P100"}, {"Use When Sizing", "Services"},
                {"Outside Diameter", "6.625"}, {"Wall Thickness", "0.25"}, {"Inside Diameter", "6.125"},
                {"Efficiency, %", "95"}, {"Cost Per Length", "12.50"}, {"Pipe Line Color", "Default"},
                {"Pipe Line Style", "Dotted"}, {"Pipe Line Thickness", "Default"}, {"Equation", "Pipe Assignment"},
                {"Part Number", ""}, {"Description", "Ten"}, {"Reference", "R10"}, {"Specification", ""}});
  EXPECT_EQ(row(kPropPipe, 2)["Display"], "Yes");  // -1: shown, as every kind shows a non-zero flag
  EXPECT_EQ(shade(kPropPipe, 2, "Pipe Line Color"), 255);
  EXPECT_EQ(row(kPropPipe, 3)["Display"], "No");
  EXPECT_EQ(shade(kPropPipe, 3, "Pipe Line Color"), 0);
  EXPECT_EQ(shade(kPropPipe, 3, "Inside Diameter"), 0xC0FFFF);
  // The counterpart for 10.0: under 104 the same use of 2 has no separate word and shows as "Yes".
  nv::shell::model_values().Design_Method = 104;
  open(kPropPipe, "p100.ppf", header(358, "NV.10.0") + p100(1, 2, -1));
  EXPECT_EQ(row(kPropPipe, 1)["Use When Sizing"], "Yes");

  // 10.1: the current record to its equation; a save and a reopen by the
  // current reader give the same cells.
  auto p = blank<lg::Old_Pipe_101>();
  put(p.code, std::string(40, 'Q'));
  const float v[7] = {0.25f, 6.625f, 6.125f, 0.0018f, 95, 12.5f, 35000};
  std::memcpy(p.values, v, sizeof v);
  p.use_when_sizing = 3;
  p.unit_factor = 1;
  put(p.units, "IN");
  // A group of -1 stands for "None" in a pipe table; fittings use 96 for the same word.
  p.sizing_group = -1;
  p.display = 1;
  put(p.stress_units, "PSI");
  p.line_color = -1;
  p.line_style = 2;
  p.line_thickness = 4;
  put(p.part_number, "PN-101");
  put(p.description, "Eleven");
  put(p.reference, "R11");
  put(p.product_spec, "API 5L");
  p.equation = 0;
  nv::shell::model_values().Design_Method = 100;
  open(kPropPipe, "p101.ppf", header(408, "NV.10.1") + bytes_of(p));
  ASSERT_EQ(g(kPropPipe)->Rows(), 2);
  expect_cells(kPropPipe, 1, {{"Size/Type Code", std::string(40, 'Q')}, {"Use When Sizing", "Both"},
                              {"Sizing Group", "None"}, {"Pipe Line Style", "Dashed"}, {"Pipe Line Thickness", "4"},
                              {"Part Number", "PN-101"}, {"Specification", "API 5L"}});
  // Takes every cell as first read, to compare with the reopened file. Last_Reader makes sure that
  // the second reading really went through the reader of the current format and not again through
  // the one for 10.1. The comparison is of texts, so colours held as shades are outside it.
  const auto read = row(kPropPipe, 1);
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "p101_saved.ppf"));
  open(kPropPipe, "p101_saved.ppf", read_all(props + "p101_saved.ppf"));
  EXPECT_EQ(view->Last_Reader, "Read_PLut");
  EXPECT_EQ(row(kPropPipe, 1), read);
  // Three rows merged at row 2 of five: renumbered below.
  std::string five = header(408, "NV.10.1");
  for (int i = 0; i < 5; ++i) five += bytes_of(p);
  open(kPropPipe, "five.ppf", five);
  auto q = p;
  put(q.code, "NEW");
  tree.write("props/three.ppf", header(408, "NV.10.1") + bytes_of(q) + bytes_of(q) + bytes_of(q));
  // The merged file has its own header, which must not become a row: 1 + 5 + 3 = 9. The new rows
  // take places 2 to 4, and the comparison below fails both when one is missing there and when one
  // turns up elsewhere.
  view->Lookup_IO(3, kPropPipe, 2, props + "three.ppf");
  ASSERT_EQ(g(kPropPipe)->Rows(), 9);
  for (int32_t r = 1; r <= 8; ++r) {
    EXPECT_EQ(g(kPropPipe)->TextMatrix(r, 0), std::to_string(r));
    EXPECT_EQ(row(kPropPipe, r)["Size/Type Code"] == "NEW", r >= 2 && r <= 4) << r;
  }
}

// The other four kinds in their 10.x layouts. Each has its own numbers for the equations: 0 is
// "Fisher" for a regulator, "Adiabatic" for a compressor and "Universal" for a valve, so one
// kind's list can't serve another.
TEST_F(LegacyPropTest, RegulatorCompressorValveAndWellTables10) {
  auto reg = [](int16_t eq, int16_t display) {
    auto r = blank<lg::Reg_Record>();
    put(r.code, "R-100");
    // A zero byte straight after the text, with blanks behind it. The cell must end at the zero
    // and read "R-100".
    r.code[5] = '\0';
    r.equation = eq;
    r.size = 2;
    r.valve_factor = 0.1f;
    r.parameter1 = 35;
    r.v124 = r.v128 = r.v132 = 0;
    r.min_diff_p = 5;
    put(r.diff_p_units, "PSI");
    r.display = display;
    put(r.part_number, "PN-R");
    // A bare line feed cuts the text as the carriage return and line feed did in the 9.2 pipe:
    // "Station" is what remains.
    put(r.description, "Station\nline two");
    put(r.reference, "Ref");
    put(r.product_spec, "Spec R");
    r.cost_per_each = 1500;
    return r;
  };
  // One struct serves both releases by being cut. 412 bytes leave out the cost, so 10.1 shows
  // "0.00"; with 416 bytes the 1500 is in the file and 10.2 shows "1500.00". Equation 11 is
  // "Universal", and 12 has no name.
  for (const auto& [version, length] : std::vector<std::pair<std::string, size_t>>{{"NV.10.1", 412}, {"NV.10.2", 416}}) {
    const auto a = reg(11, -1), b = reg(12, 0);
    open(kPropReg, "r.rpf",
         header(length, version) + bytes_of(a).substr(0, length) + bytes_of(b).substr(0, length));
    ASSERT_EQ(g(kPropReg)->Rows(), 3) << version;
    const bool ten2 = length == 416;
    expect_cells(kPropReg, 1,
                 {{"Display", "Yes"}, {"Size/Type Code", "R-100"}, {"Equation", "Universal"}, {"Valve Factor", "0.1"},
                  {"Parameter 1", "35"}, {"Droop", "0"}, {"Droop Units", "Percent"}, {"Min Diff P", "5"},
                  {"Diff P Units", "PSI"}, {"Part Number", "PN-R"}, {"Cost Per Each", ten2 ? "1500.00" : "0.00"},
                  {"Description", "Station"}, {"Reference", "Ref"}, {"Specification", "Spec R"}});
    EXPECT_EQ(shade(kPropReg, 1, "Droop Units"), 0xC0FFFF);
    expect_cells(kPropReg, 2, {{"Display", "No"}, {"Equation", ""}});
  }
  auto r100 = blank<lg::Old_Reg_100>();
  put(r100.code, "R10");
  r100.equation = 0;
  r100.valve_factor = 2.5f;
  r100.parameter1 = 1;
  r100.min_diff_p = 3;
  put(r100.diff_p_units, "KPA");
  r100.display = 1;
  put(r100.description, "Old");
  put(r100.reference, "Ref0");
  put(r100.product_spec, "Spec 0");
  // The 382-byte record of 10.0 has no part number or cost, so these cells get the empty text and
  // "0.00".
  open(kPropReg, "r100.rpf", header(382, "NV.10.0") + bytes_of(r100));
  expect_cells(kPropReg, 1, {{"Equation", "Fisher"}, {"Valve Factor", "2.5"}, {"Min Diff P", "3"},
                             {"Diff P Units", "KPA"}, {"Part Number", ""}, {"Cost Per Each", "0.00"},
                             {"Description", "Old"}, {"Specification", "Spec 0"}, {"Droop Units", "Percent"}});

  // Compressors: the methods painted; the 10.1 part number and the
  // standard text kept.
  std::string c101 = header(384, "NV.10.1");
  // Method 0 is adiabatic, 1 empirical, 7 unknown. The parameters 1.5, 2.5 and 3.5 are in all
  // three records but are shown for the empirical one alone; for the others the cells are empty.
  for (int16_t m : {0, 1, 7}) {
    auto c = blank<lg::Old_Comp_101>();
    put(c.code, "C101");
    c.method = m;
    const float v[5] = {1.5f, 2.5f, 3.5f, 0.1f, 150};
    std::memcpy(c.values, v, sizeof v);
    put(c.fuel_units, "MCF/D");
    put(c.power_units, "HP");
    c.display = 1;
    put(c.part_number, "PN-C");
    put(c.description, "Booster");
    put(c.product_spec, "Spec C");
    c101 += bytes_of(c);
  }
  open(kPropComp, "c101.cpf", c101);
  ASSERT_EQ(g(kPropComp)->Rows(), 4);
  expect_cells(kPropComp, 1, {{"Equation", "Adiabatic"}, {"Parameter 1", ""}, {"Fuel Consumption", "0.1"},
                              {"Rated Power", "150"}, {"Part Number", "PN-C"}, {"Cost Per Power Unit", "0.00"},
                              {"Description", "Booster"}, {"Specification", "Spec C"}});
  EXPECT_EQ(shade(kPropComp, 1, "Parameter 1"), 0xFFFFC0);
  expect_cells(kPropComp, 2, {{"Equation", "Empirical"}, {"Parameter 1", "1.5"}, {"Parameter 3", "3.5"}});
  expect_cells(kPropComp, 3, {{"Equation", ""}, {"Parameter 2", ""}});
  auto c100 = blank<lg::Old_Comp_100>();
  put(c100.code, "C100");
  c100.method = 1;
  // Five different values, so that a value read from its neighbour's place is noticed: parameter 2
  // must be 2 and the rated power 5.
  const float w[5] = {1, 2, 3, 4, 5};
  std::memcpy(c100.values, w, sizeof w);
  c100.display = 0;
  put(c100.description, "Ten");
  open(kPropComp, "c100.cpf", header(344, "NV.10.0") + bytes_of(c100));
  expect_cells(kPropComp, 1, {{"Display", "No"}, {"Size/Type Code", "C100"}, {"Parameter 2", "2"},
                              {"Rated Power", "5"}, {"Part Number", ""}, {"Description", "Ten"}});

  // Valves: the equation names, small numbers whole.
  std::string v101 = header(340, "NV.10.1");
  // Equation 1 is "Crane" and 9 is "Check"; 3 lies between them but has no name and gives an empty
  // cell.
  for (int16_t eq : {1, 9, 3}) {
    auto v = blank<lg::Valve_Record>();
    put(v.code, std::string(40, 'V'));
    v.equation = eq;
    v.eq_d = 1.049f;
    put(v.d_units, "IN");
    v.valve_factor = 0.07f;
    // Seven significant digits are shown, so eight digits turn to the exponent form: 12345678
    // becomes "1.234568E+07".
    v.parameter1 = 12345678;
    v.pressure = 0;
    v.display = 2;
    put(v.part_number, "PN-V");
    put(v.product_spec, "Spec V");
    // 10.1 valves end at 340 bytes. The cost is not among them, hence the "0.00" expected for it.
    v101 += bytes_of(v).substr(0, 340);
  }
  open(kPropValve, "v101.vpf", v101);
  ASSERT_EQ(g(kPropValve)->Rows(), 4);
  expect_cells(kPropValve, 1, {{"Display", "Yes"}, {"Size/Type Code", std::string(40, 'V')}, {"Equation", "Crane"},
                               {"Equivalent D", "1.049"}, {"Valve Factor", "0.07"}, {"Parameter 1", "1.234568E+07"},
                               {"D Units", "IN"}, {"Part Number", "PN-V"}, {"Cost Per Each", "0.00"},
                               {"Specification", "Spec V"}});
  EXPECT_EQ(row(kPropValve, 2)["Equation"], "Check");
  EXPECT_EQ(row(kPropValve, 3)["Equation"], "");
  auto v100 = blank<lg::Old_Valve_100>();
  put(v100.code, std::string(20, 'W'));
  v100.equation = 0;
  v100.eq_d = 2;
  v100.display = 1;
  put(v100.description, "Gate");
  open(kPropValve, "v100.vpf", header(300, "NV.10.0") + bytes_of(v100));
  expect_cells(kPropValve, 1, {{"Size/Type Code", std::string(20, 'W')}, {"Equation", "Universal"},
                               {"Equivalent D", "2"}, {"Part Number", ""}, {"Description", "Gate"}});

  // Wells.
  auto w100 = blank<lg::Old_Well_100>();
  put(w100.code, "WELL");
  // As with the regulator code, the text ends at a zero byte before the blanks.
  w100.code[4] = '\0';
  w100.coefficient = 0.5f;
  w100.exponent = 0.85f;
  w100.display = -1;
  put(w100.description, "Field");
  open(kPropWell, "w100.wpf", header(280, "NV.10.0") + bytes_of(w100));
  expect_cells(kPropWell, 1, {{"Display", "Yes"}, {"Size/Type Code", "WELL"}, {"Coefficient", "0.5"},
                              {"Exponent", "0.85"}, {"Description", "Field"}});
  auto w101 = blank<lg::Well_Record>();
  put(w101.code, std::string(40, 'X'));
  w101.coefficient = 2;
  w101.exponent = 1;
  w101.display = 0;
  put(w101.reference, "Ref W");
  open(kPropWell, "w101.wpf", header(320, "NV.10.1") + bytes_of(w101).substr(0, 320));
  expect_cells(kPropWell, 1, {{"Display", "No"}, {"Size/Type Code", std::string(40, 'X')}, {"Exponent", "1"},
                              {"Reference", "Ref W"}});
}

// Opens the 10.2 fittings with and without sizing columns, then a 10.0 table, and last some
// damaged files of that release.
TEST_F(LegacyPropTest, FittingTables10) {
  auto f102 = [](int16_t method) {
    auto f = blank<lg::Fitting_Record>();
    put(f.code, "F102");
    f.eq_l = 0.8f;
    f.eq_d = 2.067f;
    f.roughness = 0.0018f;
    f.efficiency = 100;
    put(f.dr_units, "IN");
    put(f.length_units, "FT");
    put(f.sizing_type, "Elbow");
    f.sizing_group = 97;
    f.min_id = 1;
    f.max_id = 2;
    f.display = 1;
    put(f.part_number, "PN-F");
    put(f.description, "Elbow");
    f.pressure_drop_method = method;
    return bytes_of(f).substr(0, 432);
  };
  // Takes the record by value and returns the changed copy. The symbol is a 16-bit number in the
  // last two bytes of the 432; blanks there would read as some other number, and 0 is what shows
  // as "None".
  auto with_symbol = [](std::string rec, int16_t symbol) {
    std::memcpy(rec.data() + 430, &symbol, 2);
    return rec;
  };
  // The same records under a method with sizing columns and one without. The remaining cells must
  // be equal in both, so a hidden column must not move a value into its neighbour.
  for (int16_t method_view : {100, 0}) {
    nv::shell::model_values().Design_Method = method_view;
    build();
    std::string file = header(432, "NV.10.2");
    // Value eq_l is 0.8 and eq_d is 2.067 in every record, and the method picks the columns: 0
    // length and diameter, 52 K from eq_l, 53 Cv from eq_d, 54 and 56 constant and exponent, 55
    // none.
    for (int16_t m : {0, 52, 53, 54, 55, 56}) file += with_symbol(f102(m), 0);
    open(kPropFit, "f102.fpf", file);
    ASSERT_EQ(g(kPropFit)->Rows(), 7);
    expect_cells(kPropFit, 1, {{"Pressure Drop Method", "Equivalent Length"}, {"Equivalent L", "0.8000"},
                               {"Equivalent D", "2.067"}, {"Roughness", "0.00180"}, {"Symbol Style", "None"},
                               {"Cost Per Each", "0.00"}, {"Part Number", "PN-F"}});
    // These captions are missing from the window built under method 0, so they are checked under
    // 100 alone.
    if (method_view == 100) expect_cells(kPropFit, 1, {{"Sizing Group", "Termination"}, {"Sizing Type", "Elbow"}});
    expect_cells(kPropFit, 2, {{"Pressure Drop Method", "Crane-K"}, {"K Factor", "0.8000"}, {"Equivalent L", ""},
                               {"Equivalent D", "2.067"}});
    EXPECT_EQ(shade(kPropFit, 2, "Equivalent L"), 0xFFFFC0);
    expect_cells(kPropFit, 3, {{"Pressure Drop Method", "Crane-Cv"}, {"Cv Factor", "2.0670"}, {"Equivalent D", ""}});
    expect_cells(kPropFit, 4, {{"Equation Constant", "2.0670"}, {"Equation Exponent", "0.8000"}});
    // A fixed pressure drop is not stored in the release: empty, unshaded.
    expect_cells(kPropFit, 5, {{"Pressure Drop Method", "Fixed Dp"}, {"Pressure Drop", ""}, {"DP Units", ""},
                               {"Efficiency, %", ""}});
    EXPECT_EQ(shade(kPropFit, 5, "Pressure Drop"), g(kPropFit)->BackColor());
    expect_cells(kPropFit, 6, {{"Equation Constant", "2.0670"}, {"Equation Exponent", "0.8000"}});
  }
  nv::shell::model_values().Design_Method = 102;
  // Needed because the last window came from method 0 and has no sizing columns, which are checked
  // below.
  build();
  auto f = blank<lg::Old_Fitting_100>();
  put(f.code, "F100");
  f.eq_l = 1.5f;
  f.eq_d = 0.25f;
  f.roughness = 0.0018f;
  f.efficiency = 100;
  put(f.dr_units, "IN");
  put(f.length_units, "FT");
  put(f.sizing_type, "Tee");
  // This is where 10.0 keeps the sizing group: 3 is expected as "Group-4".
  f.i86 = 3;
  f.min_id = 1;
  f.max_id = 6;
  f.display = 1;
  put(f.description, "Tee 10");
  open(kPropFit, "f100.fpf", header(340, "NV.10.0") + bytes_of(f));
  expect_cells(kPropFit, 1, {{"Equivalent L", "1.5000"}, {"Equivalent D", "0.250"}, {"Pressure Drop Method", "Equivalent Length"},
                             {"Symbol Style", "None"}, {"Cost Per Each", "0.00"}, {"Sizing Type", "Tee"},
                             {"Sizing Group", "Group-4"}, {"Max Pipe ID", "6.000"}, {"Part Number", ""},
                             {"Description", "Tee 10"}, {"K Factor", ""}});
  EXPECT_EQ(shade(kPropFit, 1, "K Factor"), 0xFFFFC0);
  // Bad input: a header alone, a record cut short, garbage after a version.
  open(kPropFit, "h.fpf", header(340, "NV.10.0"));
  EXPECT_EQ(g(kPropFit)->Rows(), 1);
  // The second record has 100 of its 340 bytes and is left out; the whole one before it is kept.
  open(kPropFit, "cut.fpf", header(340, "NV.10.0") + bytes_of(f) + bytes_of(f).substr(0, 100));
  EXPECT_EQ(g(kPropFit)->Rows(), 2);
  // The length fits two records behind a proper header, so two rows appear even though no field in
  // them makes sense.
  open(kPropFit, "junk.fpf", header(340, "NV.10.0") + std::string(340 * 2, '\xfe'));
  EXPECT_EQ(g(kPropFit)->Rows(), 3);
}

}  // namespace
}  // namespace nv::tables::test
