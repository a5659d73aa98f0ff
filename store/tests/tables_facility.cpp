// Facility types: the facility file, the reserved rows and the value codes.
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

// Exercises the shared facility table: loading it from text, reading and editing it by row and
// value code, searching it, and saving it. Rows count from 1; row 0 stands for a lookup by
// identifier or for a value of the whole table. fac_file turns FacRow values into file text,
// ReadFac loads that text, and name_of, units_of and val read the result back through GetFacVal.
// The table outlives a test, so the fixture frees it before and after each one.
struct FacRow {
  std::string name;
  int32_t id;
  // These follow value codes 3 to 10 in order, and the file uses the same order: the nth line of a
  // row is what code n reads, from the name at 1 to the units at 11.
  int display = 1, solution = 1, report = 1, active = 1, color = -1, style = 0, thickness = 0, equation = -1;
  std::string units = "Default";
};

// The count line is taken from rows.size(), so this text always agrees with itself. Tests that
// need a wrong count build the text by hand or cut this one.
std::string fac_file(const std::vector<FacRow>& rows, const std::string& version = "10.1") {
  std::string s = version + "\n" + std::to_string(rows.size()) + "\n";
  for (const FacRow& r : rows) {
    for (const std::string& v :
         {r.name, std::to_string(r.id), std::to_string(r.display), std::to_string(r.solution),
          std::to_string(r.report), std::to_string(r.active), std::to_string(r.color),
          std::to_string(r.style), std::to_string(r.thickness), std::to_string(r.equation), r.units})
      s += v + "\n";
  }
  return s;
}

FacRow row(const std::string& name, int32_t id) {
  FacRow r;
  r.name = name;
  r.id = id;
  return r;
}

// The buffer starts as "x" so that an empty name in the result proves GetFacVal wrote it. The 41
// bytes hold the longest name, 40 characters, and its terminator.
std::string name_of(int16_t r, int32_t id = 0) {
  char t[41] = "x";
  EXPECT_EQ(GetFacVal(r, id, t, 1), 1);
  return t;
}
std::string units_of(int16_t r) {
  char t[41] = "x";
  GetFacVal(r, 0, t, 11);
  return t;
}
int32_t val(int16_t r, int16_t code, int32_t id = 0) {
  char t[41] = "";
  return GetFacVal(r, id, t, code);
}

class FacilityTest : public ::testing::Test {
 protected:
  void SetUp() override { FreeFac(); }
  void TearDown() override { FreeFac(); }
  CapturedMessages messages;
  ScratchDir dir;
};

TEST_F(FacilityTest, ReservedRowsAreAppendedInOrder) {
  std::string p = dir.path("m.fac");
  FacRow a = row("Distribution  ", 5);
  a.units = "Psi  ";
  write_text(p, fac_file({a, row("Transmission", 12)}));
  // Two rows from the file plus the four reserved ones give 6. The blanks that end the name and
  // units in the file are gone once read.
  ASSERT_EQ(ReadFac(p.c_str()), 6);
  EXPECT_EQ(name_of(1), "Distribution");
  EXPECT_EQ(units_of(1), "Psi");
  EXPECT_EQ(val(2, 2), 12);
  // The order appended is not numeric: 30003 comes before 30002. Later tests rely on this when
  // they expect "Color Legend" at a given row.
  const int32_t ids[] = {30003, 30002, 30005, 30006};
  const char* names[] = {"Bill Of Materials Text", "Color Legend", "Marked Views", "Marked Pipe Crossings"};
  for (int i = 0; i < 4; ++i) {
    int16_t r = static_cast<int16_t>(3 + i);
    EXPECT_EQ(val(r, 2), ids[i]);
    EXPECT_EQ(name_of(r), names[i]);
    EXPECT_EQ(val(r, 3), 1);
    EXPECT_EQ(val(r, 4), 0);
    EXPECT_EQ(val(r, 5), 0);
    EXPECT_EQ(val(r, 6), 1);
    EXPECT_EQ(val(r, 7), ids[i] == 30006 ? 255 : -1);
    EXPECT_EQ(val(r, 8), -1);
    EXPECT_EQ(val(r, 9), -1);
    EXPECT_EQ(val(r, 10), -1);
    EXPECT_EQ(units_of(r), "-1");
  }
  EXPECT_EQ(val(0, 13), 6);
}

TEST_F(FacilityTest, ColourLegendRowIsAlwaysNamedSo) {
  std::string p = dir.path("m.fac");
  write_text(p, fac_file({row("Legend", 30002), row("Main", 3)}));
  // The file already holds 30002, so three reserved rows are added to its two, giving 5. The
  // file's own name for 30002, "Legend", is replaced.
  ASSERT_EQ(ReadFac(p.c_str()), 5);
  EXPECT_EQ(name_of(1), "Color Legend");
  EXPECT_EQ(val(3, 2), 30003);  // the absent ones follow, 30002 not again
  EXPECT_EQ(val(4, 2), 30005);
  EXPECT_EQ(val(5, 2), 30006);
}

TEST_F(FacilityTest, HighestOrdinaryIdentifier) {
  std::string p = dir.path("m.fac");
  write_text(p, fac_file({row("A", 5), row("B", 12), row("C", 30003)}));
  ASSERT_EQ(ReadFac(p.c_str()), 6);
  // Code 12 gives the highest identifier below the reserved range, so 30003 in the file is passed
  // over and 12 wins.
  EXPECT_EQ(val(0, 12), 12);
  // Taking the next identifier also stores it: 12 becomes 13 though no row holds 13 yet.
  EXPECT_EQ(GetNextFacId(), 13);
  EXPECT_EQ(val(0, 12), 13);
  SetFacVal(1, 2, "", 40);
  EXPECT_EQ(val(0, 12), 40);
  SetFacVal(1, 2, "", 30010);  // reserved range: no change
  EXPECT_EQ(val(0, 12), 40);
  // Setting code 12 directly overwrites the value, even with one lower than the 40 that row 1
  // holds.
  SetFacVal(1, 12, "", 7);
  EXPECT_EQ(val(0, 12), 7);
}

TEST_F(FacilityTest, RowZeroReadsTheRowOfTheIdentifier) {
  std::string p = dir.path("m.fac");
  FacRow a = row("Gathering", 8);
  a.display = 0;
  a.equation = 4;
  a.color = 0x00FF00;
  write_text(p, fac_file({row("A", 5), a}));
  ASSERT_EQ(ReadFac(p.c_str()), 6);
  // With row 0, code 0 returns the number of the row holding the identifier, here 2, or 0 when
  // none does.
  EXPECT_EQ(val(0, 0, 8), 2);
  EXPECT_EQ(val(0, 3, 8), 0);
  EXPECT_EQ(val(0, 10, 8), 4);
  EXPECT_EQ(val(0, 7, 8), 0x00FF00);
  EXPECT_EQ(name_of(0, 8), "Gathering");
  // An identifier no row holds reads the empty row.
  for (int16_t code = 2; code <= 10; ++code) EXPECT_EQ(val(0, code, 999), 0) << code;
  EXPECT_EQ(name_of(0, 999), "");
  EXPECT_EQ(val(0, 0, 999), 0);
  // An unknown code on an existing row gives -1, while a row outside the table gives 0. Neither
  // shows a message.
  EXPECT_EQ(val(1, 99), -1);
  EXPECT_EQ(val(-3, 2), 0);
  EXPECT_EQ(val(200, 2), 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(FindFacRnoIdx(8), 2);
  EXPECT_EQ(FindFacRnoIdx(77), 0);
  EXPECT_EQ(FindFacRnoId("Gathering"), 2);
  EXPECT_EQ(FindFacRnoId("Gather"), 0);
  // The two file rows are followed by 30003 at row 3, which puts 30002 at row 4.
  EXPECT_EQ(FindFacRnoId("Color Legend"), 4);
}

TEST_F(FacilityTest, SaveThenReadGivesTheSameTable) {
  std::string p = dir.path("m.fac"), q = dir.path("out.fac");
  FacRow a = row("Main", 1);
  a.style = 2;
  a.thickness = 3;
  a.units = "KPa";
  // With the four reserved identifiers present nothing is appended, so the count stays 5 through
  // saving and reading again.
  write_text(p, fac_file({a, row("CL", 30002), row("BOM", 30003), row("MV", 30005), row("MPC", 30006)}));
  ASSERT_EQ(ReadFac(p.c_str()), 5);
  SetFacVal(1, 1, "Main Line   ", 0);
  EXPECT_EQ(SaveFac(q.c_str(), "10.1"), 5);
  std::string text = read_text(q);
  // rfind with position 0 can match only at the start, so this compares the beginning of the file.
  // It pins the CR LF line ends, the field order and the trimmed name.
  EXPECT_EQ(text.rfind("10.1\r\n5\r\nMain Line\r\n1\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n2\r\n3\r\n-1\r\nKPa\r\n", 0),
            0u);
  FreeFac();
  ASSERT_EQ(ReadFac(q.c_str()), 5);
  EXPECT_EQ(name_of(1), "Main Line");
  EXPECT_EQ(val(1, 8), 2);
  EXPECT_EQ(val(1, 9), 3);
  EXPECT_EQ(units_of(1), "KPa");
  // Unlike 30002, a 30003 row keeps the name its file gave it.
  EXPECT_EQ(name_of(3), "BOM");
  // The same file with lone line feeds reads the same.
  std::string lf = read_text(q);
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  write_text(dir.path("lf.fac"), lf);
  FreeFac();
  ASSERT_EQ(ReadFac(dir.path("lf.fac").c_str()), 5);
  EXPECT_EQ(name_of(1), "Main Line");
  EXPECT_EQ(val(1, 9), 3);
  EXPECT_EQ(units_of(1), "KPa");
  FreeFac();
  ASSERT_EQ(ReadFac(q.c_str()), 5);
  // The previous file is kept as the backup.
  EXPECT_EQ(SaveFac(q.c_str(), "10.1"), 5);
  EXPECT_EQ(read_text(q + ".bak"), read_text(q));
  FreeFac();
  // An empty table saves nothing and returns 0, so the table is filled again below to reach the -2
  // of a path that can't be written.
  EXPECT_EQ(SaveFac(dir.path("none.fac").c_str(), "10.1"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path("none.fac")));
  DefaultFac();
  EXPECT_EQ(SaveFac(dir.path("no/such/folder/x.fac").c_str(), "10.1"), -2);
}

TEST_F(FacilityTest, DefaultTable) {
  EXPECT_EQ(DefaultFac(), 4);
  struct Want {
    const char* name;
    int32_t id;
    int solution, report;
  };
  // This differs from what ReadFac appends: 30002 precedes 30003, there is no 30006 row, the 30003
  // name is spelled another way, and style and thickness are 0 instead of -1.
  const Want want[] = {{"UnSpecified", 0, 1, 1},
                       {"Color Legend", 30002, 0, 0},
                       {"Bill-Of-Material Text", 30003, 0, 0},
                       {"Marked Views", 30005, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    int16_t r = static_cast<int16_t>(i + 1);
    EXPECT_EQ(name_of(r), want[i].name);
    EXPECT_EQ(val(r, 2), want[i].id);
    EXPECT_EQ(val(r, 3), 1);
    EXPECT_EQ(val(r, 4), want[i].solution);
    EXPECT_EQ(val(r, 5), want[i].report);
    EXPECT_EQ(val(r, 6), 1);
    EXPECT_EQ(val(r, 7), -1);
    EXPECT_EQ(val(r, 8), 0);
    EXPECT_EQ(val(r, 9), 0);
    EXPECT_EQ(val(r, 10), -1);
    EXPECT_EQ(units_of(r), "-1");
  }
  // Identifier 0 of the first row is the highest ordinary one, as the other three are reserved.
  EXPECT_EQ(val(0, 12), 0);
}

TEST_F(FacilityTest, EditingRows) {
  EXPECT_EQ(ReallocFac(2), 2);
  EXPECT_EQ(val(0, 13), 2);
  SetFacVal(1, 1, std::string(50, 'N').c_str(), 0);
  EXPECT_EQ(name_of(1), std::string(40, 'N'));
  // Units are cut to 13 characters.
  SetFacVal(1, 11, "Inches-Water-Column", 0);
  EXPECT_EQ(units_of(1), "Inches-Water-");
  // A setting past its 16-bit field is refused, not wrapped (65537 once read 1).
  EXPECT_EQ(SetFacVal(1, 3, "", 1), 0);
  // 32768 and -32769 are the nearest values outside the 16-bit range; -32768 below is still
  // accepted.
  for (const int32_t past : {65537, 32768, -32769}) {
    EXPECT_EQ(SetFacVal(1, 3, "", past), -2) << past;
    EXPECT_EQ(SetFacVal(1, 8, "", past), -2) << past;
  }
  EXPECT_EQ(val(1, 3), 1);
  EXPECT_EQ(SetFacVal(1, 10, "", -32768), 0);
  EXPECT_EQ(val(1, 10), -32768);
  // Colour is wider than the 16-bit settings: 0x123456 is 1193046 and comes back whole.
  SetFacVal(1, 7, "", 0x123456);
  EXPECT_EQ(val(1, 7), 0x123456);
  SetFacVal(0, 3, "", 0);  // row 0 changes nothing
  SetFacVal(1, 0, "", 0);
  SetFacVal(1, 14, "", 0);
  // The two messages come from codes 0 and 14; the write to row 0 was silent.
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].text, "setfac 0");
  EXPECT_EQ(shown()[1].text, "setfac 14");
  // A count raised past the rows never reads or writes outside them.
  EXPECT_EQ(GetNextFacCnt(), 3);
  SetFacVal(3, 2, "", 9);
  EXPECT_EQ(val(3, 2), 0);
  SetFacVal(1, 13, "", 500);
  EXPECT_EQ(val(0, 13), 500);
  EXPECT_EQ(val(400, 2), 0);
  EXPECT_EQ(FindFacRnoIdx(9), 0);
  // Saving goes by the two rows that exist, not by the count of 500.
  EXPECT_EQ(SaveFac(dir.path("x.fac").c_str(), "10.1"), 2);
  EXPECT_EQ(ReallocFac(-1), -1);
  EXPECT_EQ(FreeFac(), 1);
  EXPECT_EQ(val(0, 13), 0);
}

TEST_F(FacilityTest, UnreadableFiles) {
  // A missing file gives -2, while one that opens but can't be parsed gives -3.
  EXPECT_EQ(ReadFac(dir.path("absent.fac").c_str()), -2);
  std::string p = dir.path("m.fac");
  std::string good = fac_file({row("A", 5), row("B", 6)});
  struct Case {
    const char* what;
    std::string text;
  };
  // Cutting 10 characters from good removes "1\nDefault\n", leaving the last row with "-" for its
  // equation and no units. good.substr(7) drops "10.1\n2\n", so two rows follow a promise of
  // three. The last case passes its length because the text contains a zero byte.
  const Case cases[] = {
      {"empty", ""},
      {"version only", "10.1\n"},
      {"count not a number", "10.1\nmany\n"},
      {"negative count", "10.1\n-3\n"},
      {"count beyond the rows", "10.1\n40000\n"},
      {"ends inside a row", good.substr(0, good.size() - 10)},
      {"more rows promised", "10.1\n3\n" + good.substr(7)},
      {"number field garbage", "10.1\n1\nA\nfive\n1\n1\n1\n1\n-1\n0\n0\n-1\nDefault\n"},
      {"16-bit field overflow", "10.1\n1\nA\n5\n70000\n1\n1\n1\n-1\n0\n0\n-1\nDefault\n"},
      {"binary garbage", std::string("\x01\xff\x00\x10garbage\n\n\x7f", 15)},
  };
  for (const Case& c : cases) {
    write_text(p, c.text);
    EXPECT_EQ(ReadFac(p.c_str()), -3) << c.what;
    // Rows parsed before the error must not remain, so the count is 0 even when the first row was
    // complete.
    EXPECT_EQ(val(0, 13), 0) << c.what;
  }
  // Long lines are cut, not carried into the next value.
  write_text(p, "10.1\n1\n" + std::string(300, 'L') + "\n5\n1\n1\n1\n1\n-1\n0\n0\n-1\nDefault\n");
  ASSERT_EQ(ReadFac(p.c_str()), 5);
  EXPECT_EQ(name_of(1), std::string(40, 'L'));
  // Reading 5 here shows that the rest of the 300-character name was skipped up to its line end.
  EXPECT_EQ(val(1, 2), 5);
}

}  // namespace
