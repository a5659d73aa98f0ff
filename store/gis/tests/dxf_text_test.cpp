// TEXT, ATTRIB and MTEXT entities and the two cleaners of their codes.
#include <string>

#include "store/gis/tests/dxf_test_util.h"

using namespace dxf_test;

namespace {

// Text handling is checked at two levels: the two cleaners are called directly on strings, then
// whole drawings go through load to show which texts are stored and with what geometry. The
// cleaner tests need no drawing row and use plain TEST; the others build on DxfTest. Stored values
// are compared after the row's scale and offsets, so the expected numbers are worked out from the
// arguments given to load.
class DxfTextTest : public DxfTest {
 protected:
  std::string text(const std::string& value, const std::string& more = "", const char* kind = "TEXT") {
    return g(0, kind) + g(10, 1.0) + g(20, 2.0) + g(40, 0.5) + more + g(1, value);
  }
};

std::string mtext_clean(const std::string& in) {
  // The filler byte is not zero, so the terminator checked below must have been written by the
  // cleaner. One byte beyond the input is enough room because no case here grows.
  std::string out(in.size() + 1, '\x7f');
  const int32_t n = nv::store::CleanMTextCodes(in.data(), static_cast<int32_t>(in.size()), out.data());
  EXPECT_EQ(out[static_cast<size_t>(n)], '\0');
  return out.substr(0, static_cast<size_t>(n));
}

// A break at the very end is dropped (ROAD\P gives ROAD), while one between characters becomes a
// line feed.
TEST(DxfTextCodes, MultiLineTextCodes) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"A\\PBCDE", "A\nBCDE"},
      {"A\\PB", "A\nB"},  // a break with little after it is still a break
      {"ROAD\\P", "ROAD"},
      {"A\\pB", "A\nB"},
      {"\\pt4;Tab", "Tab"},
      {"{\\fArial|b0;Road}", "Road"},
      {"\\S1#2;", "1/2"},
      {"\\S3^4;", "3^4"},
      {"%%u", "\x01"},
      {"25%%d", "25\xb0"},
      {"%%D%%p%%P%%c%%C", "\xb0\xb1\xb1\xd8\xd8"},
      {"100%%%", "100%"},
      {"%%k%%o%%Ox", "x"},
      {"50%", "50%"},
      {"50%%", "50"},
      {"A\\~B", "AB"},
      {"\\LUnder\\l \\OOver\\o \\KStrike\\k", "Under Over Strike"},
      {"\\A1;\\C1;\\H2.5x;\\Q15;\\T2;\\W0.8;\\F;x", "x"},
      {"\\a0;\\c3;\\h1;\\q0;\\t1;\\w1;y", "y"},
      {"{\\H2;Big} small", "Big small"},
      // Escaped backslash and braces are the characters themselves.
      {"C:\\\\dir", "C:\\dir"},
      {"\\{x\\}", "{x}"},
      {"{\\{}", "{"},
      // A code without its ";" runs to the text's end and no further.
      {"\\Ffont", ""},
      {"\\S1#2", "1/2"},
      {"end\\", "end"},
      {"\\", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mtext_clean(c.in), c.out) << c.in;
  // With length 0 the input is not used, yet the terminator is still written, so even an empty
  // result needs one byte of room.
  char out[1] = {'x'};
  EXPECT_EQ(nv::store::CleanMTextCodes("abc", 0, out), 0);
  EXPECT_EQ(out[0], '\0');
}

// Unlike the multi-line cleaner, this one turns \P into a blank, drops %%u without a trace and
// leaves \H2; as it stands.
TEST(DxfTextCodes, SingleLineTextCodes) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"25%%d", "25\xb0"},
      {"%%uABC%%u", "ABC"},
      {"%%p0.5 %%P1",
       "\xb1"
       "0.5 \xb1"
       "1"},
      {"%%c50%%C",
       "\xd8"
       "50\xd8"},
      {"100%%%", "100%"},
      {"%%U%%D", "\xb0"},
      {"A\\PB", "A B"},
      {"a\\pb", "a b"},
      {"\\A1;X\\a2;Y", "XY"},
      {"\\A0;\\a0;\\A2;", ""},
      {"50% off", "50% off"},
      {"\\H2;x", "\\H2;x"},
  };
  for (const Case& c : cases) EXPECT_EQ(nv::store::CleanDxfTextCodes(c.in), c.out) << c.in;
}

TEST_F(DxfTextTest, TextsAreStoredWithTheirPointsHeightAndRotation) {
  // Seven texts go in and three are stored: the empty one, the blank one, the one of height 0 and
  // the one with group 67 set to 1 are dropped.
  ASSERT_EQ(load(entities(text("  25%%d  ", g(50, 30.0) + g(11, 9.0) + g(21, 9.0)) +
                          text("Fit", g(11, 5.0) + g(21, 2.0) + g(72, 5)) +
                          text("Centre", g(11, 5.0) + g(21, 2.0) + g(72, 1)) + text("") + text("   ") +
                          g(0, "TEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 0.0) + g(1, "no height") +
                          text("paper", g(67, 1))),
                 nullptr, 2, 10, 0),
            3);
  Ent a = ent(1);
  EXPECT_EQ(a.type, 3);
  EXPECT_EQ(a.text, "  25\xb0");  // right-trimmed only
  // Scale 2 and offset 10 place x at 1 * 2 + 10 = 12, and y at 2 * 2 + 0 = 4.
  EXPECT_DOUBLE_EQ(a.x1, 12);
  EXPECT_DOUBLE_EQ(a.y1, 4);
  EXPECT_DOUBLE_EQ(a.x2, 12);
  EXPECT_DOUBLE_EQ(a.y2, 4);  // without fit, the first point again
  // Rotation is kept in tenths of a degree, so 30 becomes 300.
  EXPECT_DOUBLE_EQ(a.radius, 300);
  EXPECT_DOUBLE_EQ(a.size, 1);
  EXPECT_DOUBLE_EQ(a.height, 100);
  EXPECT_EQ(GetDxfVal(r_, 1, nullptr, 12), 0);
  // Group 72 of 5 selects the second point: 5 * 2 + 10 = 20. With 72 of 1, as in the third text,
  // the second point is ignored.
  EXPECT_DOUBLE_EQ(ent(2).x2, 20);
  EXPECT_DOUBLE_EQ(ent(2).y2, 4);  // fit: the second point
  EXPECT_DOUBLE_EQ(ent(3).x2, 12);
}

TEST_F(DxfTextTest, AttributesByTheirFlags) {
  // Flag 1 drops an attribute; flag 8, or no flags at all, keeps it.
  ASSERT_EQ(load(entities(text("hidden", g(70, 1), "ATTRIB") + text("kept", g(70, 8), "ATTRIB") +
                          text("plain", "", "ATTRIB"))),
            2);
  EXPECT_EQ(ent(1).text, "kept");
  EXPECT_EQ(ent(2).text, "plain");
}

TEST_F(DxfTextTest, MultiLineTextsJoinCleanAndTurn) {
  const std::string body =
      g(0, "MTEXT") + g(10, 1.0) + g(20, 2.0) + g(40, 0.5) + g(41, 7.0) + g(44, 2.0) + g(44, 0.75) +
      g(11, 0.0) + g(21, 1.0) + g(3, "{\\fArial|b0;Ro  ") + g(1, "ad}\\PMain") +
      // Spacing becomes 1 again when the product is 0 or less; group 50 wins.
      g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(44, 3.0) + g(44, -1.0) + g(50, 45.0) +
      g(11, 1.0) + g(21, 0.0) + g(1, "B") + g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) +
      g(1, "{}") + g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(70, 1) + g(1, "x") +
      g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(1, "no direction");
  // Five go in and three stay: "{}" has no text left once cleaned, and the one with group 70 of 1
  // is dropped.
  ASSERT_EQ(load(entities(body), nullptr, 2), 3);
  Ent a = ent(1);
  EXPECT_EQ(a.type, 23);
  // The chunks are joined before cleaning, as the brace opened in group 3 closes in group 1. The
  // blanks ending the first chunk are gone, or "Ro" and "ad" would not meet.
  EXPECT_EQ(a.text, "Road\nMain");
  EXPECT_DOUBLE_EQ(a.x1, 2);
  EXPECT_DOUBLE_EQ(a.y1, 4);
  EXPECT_DOUBLE_EQ(a.x2, 0);
  EXPECT_DOUBLE_EQ(a.y2, 1);  // the direction as in the file
  // Repeated spacing groups multiply: 2 * 0.75 = 1.5.
  EXPECT_FLOAT_EQ(static_cast<float>(a.z1), 1.5f);
  // The width is scaled like the height: 7 * 2 = 14.
  EXPECT_FLOAT_EQ(static_cast<float>(a.z2), 14.0f);
  // The direction (0, 1) points straight up, 90 degrees, hence 900.
  EXPECT_NEAR(a.radius, 900, 1e-3);
  EXPECT_DOUBLE_EQ(a.size, 1);
  EXPECT_DOUBLE_EQ(a.height, 100);
  EXPECT_FLOAT_EQ(static_cast<float>(ent(2).z1), 1.0f);
  // The direction (1, 0) alone would give 0; the 45 degrees of group 50 give 450.
  EXPECT_DOUBLE_EQ(ent(2).radius, 450);
  EXPECT_EQ(ent(3).text, "no direction");
  EXPECT_DOUBLE_EQ(ent(3).radius, 0);
}

TEST_F(DxfTextTest, MultiLineTextsStopAt32000Characters) {
  std::string body = g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0);
  // 160 chunks of 250 make 40000 characters, of which the first 128 chunks fill the 32000 exactly.
  for (int i = 0; i < 160; ++i) body += g(3, std::string(250, static_cast<char>('a' + i % 26)));
  ASSERT_EQ(load(entities(body)), 1);
  const std::string t = ent(1).text;
  ASSERT_EQ(t.size(), 32000u);
  // The last chunk kept is number 127 counted from 0, and it starts at 127 * 250 = 31750.
  EXPECT_EQ(t.substr(31750), std::string(250, static_cast<char>('a' + 127 % 26)));
  // A chunk that would pass the limit is dropped with every later one.
  body = g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0);
  // 31750 characters plus 251 would be 32001, one too many. The single "z" after it would fit but
  // is dropped as well.
  for (int i = 0; i < 127; ++i) body += g(3, std::string(250, 'x'));
  body += g(3, std::string(251, 'y')) + g(1, "z");
  ASSERT_EQ(load(entities(body)), 1);
  EXPECT_EQ(ent(1).text, std::string(31750, 'x'));
}

}  // namespace
