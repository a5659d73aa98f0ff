// The PD reader's line and token rules and the keyword tables both sides
// share: comments, tabs, settings tokens, leading numbers, every unit
// keyword, link kinds, node types, and the writer's number forms.
#include "exchange/other/stoner_format.h"

#include <gtest/gtest.h>

namespace nv::exchange::stoner {
namespace {

// Seven physical lines run through one reader, so the order of the calls matters: each call
// consumes a line and the later counts depend on the earlier ones.
TEST(StonerLines, TrimUpperTabsCommentsAndTheEnd) {
  LineReader in("  title  \r\n* a comment\r\nends in a star *\r\n\t\tnce\r\n\t\t\r\n\r\nlast line");
  std::string l;
  EXPECT_TRUE(in.read(l));
  EXPECT_EQ(l, "TITLE");
  // read() takes exactly one line and returns false for a comment, so the caller sees it. A star
  // in front marks this one; the next is marked by a star at its end.
  EXPECT_FALSE(in.read(l));
  EXPECT_FALSE(in.read(l));
  // The leading tabs are gone as well. This is the fourth physical line, after the title and two
  // comments, hence the 4 below.
  EXPECT_EQ(in.next(), "NCE");
  EXPECT_EQ(in.counter, 4);  // the comments counted too
  EXPECT_EQ(in.next(), "");  // only tabs: empty, not a comment
  EXPECT_EQ(in.next(), "");
  EXPECT_EQ(in.next(), "LAST LINE");  // no final line end
  // The end of the text is reported as the word that also closes a chapter, so a loop that waits
  // for ZZZZ ends even when the file lacks it.
  EXPECT_EQ(in.next(), "ZZZZ");       // past the end
  EXPECT_EQ(in.next(), "ZZZZ");
  // Title, two comments, NCE, the tab line, the empty line and the last line make 7; the two calls
  // past the end add nothing.
  EXPECT_EQ(in.counter, 7);
}

TEST(StonerLines, WordsTokensAndNumbers) {
  // A run of blanks or a tab counts as one separator, so no empty words appear and word positions
  // stay fixed however the columns are padded.
  EXPECT_EQ(words("1  A\tB   IG 6.065"), (std::vector<std::string>{"1", "A", "B", "IG", "6.065"}));
  // The second argument caps how many words come back: four are there, two are returned.
  EXPECT_EQ(words("a b c d", 2).size(), 2u);
  // An equals sign closes a token and stays on it, which tells a key from its value without blanks
  // around it.
  EXPECT_EQ(settings_tokens("BASE PRESSURE=14.73"), (std::vector<std::string>{"BASE", "PRESSURE=", "14.73"}));
  // A comma ends a token too but stays on the value; "0.95," still reads as 0.95 because number()
  // stops at the comma.
  EXPECT_EQ(settings_tokens("DEFAULT E=0.95,R=0.0005 / X"),
            (std::vector<std::string>{"DEFAULT", "E=", "0.95,", "R=", "0.0005", "/", "X"}));
  struct Case {
    const char* token;
    double want;
  } cases[] = {{"6.065", 6.065},   {"'6_PE'", 0}, {"12ABC", 12}, {"-.5", -0.5}, {".5", 0.5},
               {"1.5E+03X", 1500}, {"2E", 2},     {"E5", 0},     {"+3", 3},     {"", 0},
               {"14.73,", 14.73},  {"1E999", 0},  {"-", 0},      {"7.", 7}};
  // number() reads the longest number at the front and ignores the rest: "12ABC" is 12, and "2E"
  // is 2 because the exponent has no digits. No leading number, or one too large for a double such
  // as 1E999, gives 0 and not infinity.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(number(c.token), c.want) << c.token;
}

// Several rows hold a shorter keyword inside a longer one: MMH2O contains H2O, KPASCALS contains
// PASCALS, MBARS contains BARS. A lookup that accepted the short one first would give a wrong
// unit, not an error.
TEST(StonerUnits, EveryKeywordToItsUnitOrItsError) {
  struct Case {
    const char* line;
    const char* unit;  // "" an error line
  } cases[] = {
      {"FLOWRATE MMCFD", "MMcfd"},
      {"FLOWRATE MCFH", "Mcfh"},
      {"FLOWRATE SCFH", "Cfh"},
      {"FLOWRATE SCFM", "Cfm"},
      {"FLOWRATE 'M3/HR'", "M^3/Hr"},
      {"FLOWRATE MEGAM3/D", "MMm3/D"},
      {"FLOWRATE GPM", ""},
      {"PRESSURE PSIG", "Psi"},
      {"PRESSURE MMH20", ""},
      {"PRESSURE MMH2O", ""},
      {"PRESSURE H20", "Inches H2O"},
      {"PRESSURE H2O", "Inches H2O"},
      {"PRESSURE KPASCALS", "KPa"},
      {"PRESSURE PASCALS", "Pascals"},
      {"PRESSURE MBARS", "Millibar"},
      {"PRESSURE ABARS", ""},
      {"PRESSURE BARS", "Bar"},
      {"PRESSURE ATM", ""},
      {"LENGTH MILES", "Miles"},
      {"L FEET", "Feet"},
      {"LENGTH KMETERS", "Kilometres"},
      {"LENGTH KMETRES", "Kilometres"},
      {"LENGTH METERS", "Metres"},
      {"LENGTH METRES", "Metres"},
      {"LENGTH YARDS", ""},
      {"DIAMETER INCHES", "Inches"},
      {"D MM", "Millimeter"},
      {"DIAMETER CM", ""},
      {"VISCOSITY 'LB-S/FT2'", "Lb-sec/Ft2"},
      {"VISCOSITY CPOISE", "Centipoise"},
      {"VISCOSITY PAS", ""},
      {"TEMPERATURE 'DEG. F'", "Fahrenheit"},
      {"TEMPERATURE DEG.F", "Fahrenheit"},
      {"TEMPERATURE 'DEG. C'", "Celsius"},
      {"TE DEG.C", "Celsius"},
      {"TEMPERATURE K", ""},
      {"ELEVATION FEET", "Feet"},
      {"E METERS", "Metres"},
      {"ELEVATION METRES", "Metres"},
      {"ELEVATION KM", ""},
  };
  for (const Case& c : cases) {
    const Quantity q = units_line_quantity(c.line);
    // Stops at the first line whose leading word is not recognised, since a unit cannot be judged
    // without its quantity. L, D, TE and E count as short forms.
    ASSERT_NE(q, Quantity::None) << c.line;
    EXPECT_EQ(reader_unit(q, c.line), c.unit) << c.line;
  }
  EXPECT_EQ(units_line_quantity("HEATCONTENT 'BTU/SCF'"), Quantity::Heat);
  // The first word decides alone: FEET is a valid length, but behind an unknown word it yields
  // None.
  EXPECT_EQ(units_line_quantity("XX FEET"), Quantity::None);
  EXPECT_STREQ(unit_error(Quantity::Pressure), "Error - Unsupported Pressure Unit Encountered");
  EXPECT_STREQ(unit_error(Quantity::Elevation), "Error - Unsupported Elevation Unit Encountered");
}

// The keyword may name another unit than the model's: "Litres/min" goes out under 'M3/HR'. Numbers
// written below it must therefore be in the keyword's unit.
TEST(StonerUnits, WriterKeywordsFromModelUnits) {
  struct Case {
    // The quantity is part of the key: "Centimetre" gives METRES as a length and MM as a diameter.
    Quantity q;
    const char* model;
    const char* keyword;
  } cases[] = {
      {Quantity::Flow, "Cfh", "SCFH"},
      {Quantity::Flow, "cfm", "SCFM"},
      {Quantity::Flow, "Litres/min", "'M3/HR'"},
      {Quantity::Flow, "MCFD", "MMCFD"},
      {Quantity::Flow, "Therms", "MCFH"},
      {Quantity::Pressure, "Inches HG", "H2O"},
      {Quantity::Pressure, "Atmosphere", "BARS"},
      {Quantity::Pressure, "MPa", "KPASCALS"},
      {Quantity::Pressure, "Millibar", "MBARS"},
      {Quantity::Pressure, "Pascals", "PASCALS"},
      {Quantity::Pressure, "Psig", "PSIG"},
      {Quantity::Length, "km", "KMETRES"},
      {Quantity::Length, "Centimetre", "METRES"},
      {Quantity::Length, "mi", "MILES"},
      {Quantity::Length, "Inches", "FEET"},
      {Quantity::Diameter, "Centimetre", "MM"},
      {Quantity::Diameter, "Feet", "INCHES"},
      {Quantity::Viscosity, "Pa-sec", "CPOISE"},
      {Quantity::Viscosity, "Lbm/Ft-Sec", "'LB-S/FT2'"},
      {Quantity::Temperature, "Kelvin", "'DEG. C'"},
      {Quantity::Temperature, "Rankine", "'DEG. F'"},
      {Quantity::Elevation, "Kilometres", "METRES"},
      {Quantity::Elevation, "Ft", "FEET"},
      // Every spelling the one unit table reads, blanks about it: " Meters"
      // once went out as feet, "CPOISE" and "kpa " likewise read alike; a
      // name it does not know is read as the base unit, feet.
      {Quantity::Length, " Meters", "METRES"},
      {Quantity::Length, "KILOMETERS", "KMETRES"},
      {Quantity::Flow, " cfh", "SCFH"},
      {Quantity::Flow, "M3H", "'M3/HR'"},
      {Quantity::Pressure, "kpa ", "KPASCALS"},
      {Quantity::Diameter, "Millimeter", "MM"},
      {Quantity::Temperature, "\tc", "'DEG. C'"},
      {Quantity::Elevation, "Meters", "METRES"},
      {Quantity::Elevation, "Kilometre", "FEET"},
  };
  for (const Case& c : cases) EXPECT_STREQ(writer_unit(c.q, c.model).keyword, c.keyword) << c.model;
}

TEST(StonerKeywords, LinkKindsEquationsAndNodeTypes) {
  for (const char* k : {"FM", "IG", "PA", "PB", "SL", "SP", "WE", "MU"})
    EXPECT_EQ(nce_kind(k).kind, LinkKind::Pipe) << k;
  struct Case {
    const char* word;
    LinkKind kind;
    // Which word of the record holds the set pressure; -1 for kinds that take none from the
    // record.
    int set_word;
    const char* size;
  } cases[] = {{"DR", LinkKind::Regulator, 7, "Universal"},
               {"FI", LinkKind::Regulator, 9, "Universal"},
               {"GR", LinkKind::Regulator, 11, "Grove"},
               {"GN", LinkKind::Regulator, 11, "Grove"},
               {"RS", LinkKind::Regulator, 7, "Universal"},
               {"RE", LinkKind::Regulator, -1, "Universal"},
               {"CE", LinkKind::Compressor, -1, "Theorectic"},
               {"C2", LinkKind::Compressor, -1, "Theorectic"},
               {"CS", LinkKind::Compressor, -1, "Theorectic"},
               {"HP", LinkKind::Compressor, -1, "Theorectic"},
               {"TC", LinkKind::Compressor, -1, "Theorectic"},
               {"GV", LinkKind::ValvePipe, -1, ""},
               {"XX", LinkKind::None, -1, ""},
               {"", LinkKind::None, -1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(nce_kind(c.word).kind, c.kind) << c.word;
    EXPECT_EQ(nce_kind(c.word).set_word, c.set_word) << c.word;
    // STREQ tells a null pointer from "", so kinds without a size must return an empty string.
    EXPECT_STREQ(nce_kind(c.word).size, c.size) << c.word;
  }
  // Only the first two letters count, so RSX is treated as RS. The texts end in "Record: " for the
  // record number to be appended.
  EXPECT_STREQ(nce_kind("RSX").log, "RS Type Converted To Generic Regulator - Record: ");
  EXPECT_STREQ(nce_kind("RE").log, "RE Type Converted To Generic Regulator - Record: ");
  EXPECT_STREQ(nce_kind("HP").log, "Theoretic Compressor Set - Record: ");
  EXPECT_STREQ(nce_kind("GV").log, "GV Type Converted To Pipe - Record: ");
  // Equation codes both ways; every other code is written FM.
  const std::pair<int, const char*> keys[] = {{1, "IG"}, {2, "SL"}, {3, "SP"},  {4, "WE"},
                                              {6, "PA"}, {7, "PB"}, {15, "MU"}, {14, "FM"}};
  for (auto [code, key] : keys) {
    EXPECT_STREQ(equation_key(code), key);
    EXPECT_EQ(equation_of_key(key), code);
  }
  // These codes do not survive a round trip: 5 is written as FM, which reads back as 14.
  for (int code : {0, 5, 8, 9, 10, 11, 13}) EXPECT_STREQ(equation_key(code), "FM");
  // Node types: the flags each keyword is written for, and read as.
  EXPECT_STREQ(node_type_key(1, 0), "QF");
  // With the first flag at 1 the second does not matter; the same holds for N at 2 below.
  EXPECT_STREQ(node_type_key(1, 3), "QF");
  EXPECT_STREQ(node_type_key(0, 1), "P");
  // BF is written for 0 and 3 but reads back as 0 and 0, as the table below shows.
  EXPECT_STREQ(node_type_key(0, 3), "BF");
  EXPECT_STREQ(node_type_key(2, 1), "N");
  EXPECT_STREQ(node_type_key(0, 2), "");
  struct NodeCase {
    const char* word;
    // False means the word is no node type at all. An unsupported type such as QH is still known:
    // it sets its flags and carries a log text.
    bool known;
    int pk, lk;
    const char* log;
  } nodes[] = {{"QF", true, 1, 0, ""},
               {"P", true, 0, 1, ""},
               {"BF", true, 0, 0, ""},
               {"N", true, 0, 0, "Unsupported Node Type - Record: "},
               {"QH", true, 1, 0, "Error - Unsupported Node Type - Record: "},
               {"BH", true, 0, 0, "Error - Unsupported Node Type - Record: "},
               {"1.0", false, 0, 0, ""}};
  for (const NodeCase& c : nodes) {
    const NodeType t = node_type(c.word);
    EXPECT_EQ(t.known, c.known) << c.word;
    EXPECT_EQ(t.pressure_known, c.pk) << c.word;
    EXPECT_EQ(t.load_known, c.lk) << c.word;
    EXPECT_STREQ(t.log, c.log) << c.word;
  }
}

TEST(StonerWriting, NumberFormsAndNames) {
  // The blank stands where a minus sign would, and the zero before the point is dropped, so 0.5
  // and -0.25 both begin with one sign column.
  EXPECT_EQ(value_form(0.5), " .5");
  EXPECT_EQ(value_form(-0.25), "-.25");
  EXPECT_EQ(value_form(100), " 100");
  // Seven significant digits are kept, so 1234567.8 rounds to 1234568.
  EXPECT_EQ(value_form(1234567.8), " 1234568");
  EXPECT_EQ(value_form(1e20), " 1E+20");
  // Unlike value_form, a setting has no leading blank.
  EXPECT_EQ(setting_form(14.73), "14.73");
  EXPECT_EQ(setting_form(0.5), ".5");
  // Coordinates keep their decimals, where value_form would round this one to 1234567.
  EXPECT_EQ(coord_form(1234567.125), " 1234567.125");
  // Trailing blanks go first, then inner ones become underscores. Left as blanks, they would make
  // words() split the name in three and shift every later column.
  EXPECT_EQ(name_word("MAIN ST 1   "), "MAIN_ST_1");
  // Names are cut at 40 characters, so two that differ only after that are written alike.
  EXPECT_EQ(name_word(std::string(45, 'X')), std::string(40, 'X'));
}

}  // namespace
}  // namespace nv::exchange::stoner
