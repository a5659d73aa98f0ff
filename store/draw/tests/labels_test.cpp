/*
 * Checks the text that SetTextN, SetTextP and SetTextC write for one line of a node, link or
 * customer label. Each test stores values by field number, then calls the function through the
 * fixture's line helper, which also watches for writes past the buffer. The decimals set in the
 * fixture's shared state decide how numbers print, and some tests change them before asking for a
 * line.
 */
#include "store/draw/labels.h"

#include <cstring>

#include "draw_model_util.h"
#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

class LabelTextTest : public draw_test::DrawModelTest {
 protected:
  void SetUp() override {
    DrawModelTest::SetUp();
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
    s_.decimals[2] = 2;
    s_.decimals[4] = 1;
    s_.decimals[7] = 1;
    s_.decimals[8] = 1;
    s_.decimals[15] = 2;
    s_.decimals[25] = 2;
  }
  // The line of a code, or "<0>" when the code gives none (the buffer is then untouched).
  template <class F>
  std::string line(F f, int32_t index, int32_t code, int32_t cap = 1, int32_t units = 1) {
    // The 8 extra bytes are a guard: filled with '#', they reveal a write that runs past the size
    // the drawers allow.
    char buf[kLabelBufferSize + 8];
    std::memset(buf, '#', sizeof buf);
    buf[0] = 0;
    const int32_t rc = f(index, code, buf, cap, units);
    // Never a byte past the drawers' 44-byte buffers.
    for (size_t i = kLabelBufferSize; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << code;
    if (rc == 0) {
      EXPECT_EQ(buf[0], 0) << code;
      return "<0>";
    }
    // An empty string here still means the code gave a line, unlike "<0>"; CustomerLines depends
    // on the difference.
    return buf;
  }
  RecordingDc dc_{1000, 400};
};

TEST_F(LabelTextTest, NodeLines) {
  // The blanks at the end of N1 and psig must not reach the text.
  const int32_t n = add_node("N1   ", 1250.5, 880.25, 12);
  SetNdtVal(n, 302, "", 45.2);
  SetNdtVal(n, 303, "", 1);
  SetNdtVal(n, 304, "psig  ", 0);
  SetNdtVal(n, 309, "Mcfh", 0);
  SetNdtVal(n, 305, "", 10);
  SetNdtVal(n, 306, "", 1);
  SetNdtVal(n, 308, "", 1);
  EXPECT_EQ(line(SetTextN, n, 302), "P = 45.2* psig");
  EXPECT_EQ(line(SetTextN, n, 305, 1, 0), "Q = 10.0 (Off)");
  EXPECT_EQ(line(SetTextN, n, 301), "N1");
  EXPECT_EQ(line(SetTextN, n, 379), "X = 1250.50, Y = 880.25");
  EXPECT_EQ(line(SetTextN, n, 379, 0, 1), "1250.50, 880.25");
  EXPECT_EQ(line(SetTextN, n, 378, 0, 0), "1250.50, 880.25, 12.00");
  EXPECT_EQ(line(SetTextN, n, 378, 1, 0), "X = 1250.50, Y = 880.25, Z = 12.00");
  EXPECT_EQ(line(SetTextN, n, 347), "Rec No = 1");
  EXPECT_EQ(line(SetTextN, n, 303), "<0>");
  EXPECT_EQ(line(SetTextN, n, 999), "<0>");
  EXPECT_EQ(line(SetTextN, n + 5, 302), "<0>");
}

TEST_F(LabelTextTest, AdjustedTotalAndAZeroFactor) {
  draw_state().LoadFactor = 1.2f;
  const int32_t n = add_node("N", 0, 0);
  SetNdtVal(n, 305, "", 10);
  SetNdtVal(n, 306, "", 1);
  SetNdtVal(n, 307, "", 1);
  SetNdtVal(n, 310, "", 5);
  SetNdtVal(n, 311, "", 1);
  SetNdtVal(n, 341, "", 2);
  SetNdtVal(n, 363, "", 1);
  // With no decimals the sum prints as a whole number. Had the base been scaled too, 15 × 1.2 + 2
  // would show as 20.
  s_.decimals[8] = 0;
  // The base is known, so only the external load is adjusted: 10 + 5 × 1.2 + 2.
  EXPECT_EQ(line(SetTextN, n, 335, 0, 0), "18*");
  // A load units factor of 0: the loads as stored, never a division by 0.
  SetNdtVal(n, 363, "", 0);
  EXPECT_EQ(line(SetTextN, n, 334, 0, 0), "17*");
}

TEST_F(LabelTextTest, LinkLines) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  struct Case {
    int type;
    float length;
    const char* units;
    const char* want;
  } cases[] = {{1, 60, "psig", "SetP = 60.00 psig"},
               {3, 50, "", "Open = 50.00%"},
               {4, 1.2f, "", "Coeff = 1.20"},
               {5, 3, "", "<0>"}};
  for (const Case& c : cases) {
    // Field 9 holds something else for each link type: a set value with its unit, an opening in
    // per cent, a coefficient or, for the pipe below, a length. Type 5 gives no line for it.
    const int32_t l = add_link(a, b, c.type);
    SetPdtVal(l, 9, "", c.length);
    SetPdtVal(l, 10, c.units, 0);
    EXPECT_EQ(line(SetTextP, l, 9), c.want) << c.type;
    EXPECT_EQ(line(SetTextP, l, 18), "<0>") << c.type;
  }
  const int32_t p = add_link(a, b, 0);
  SetPdtVal(p, 7, "6 PE", 0);
  SetPdtVal(p, 18, "", 1);
  SetPdtVal(p, 9, "", 120);
  SetPdtVal(p, 10, "ft", 0);
  s_.decimals[2] = 1;
  EXPECT_EQ(line(SetTextP, p, 86), "6 PE (F) - L = 120.0 ft");
  SetPdtVal(p, 12, "", -35.6);
  // The stored flow is -35.6; the label drops the sign.
  EXPECT_EQ(line(SetTextP, p, 12, 1, 0), "Q = 35.6");
  EXPECT_EQ(line(SetTextP, p, 18), "Fittings Attached");
  EXPECT_EQ(line(SetTextP, p, 71), "<0>");
  // A pipe of no length has no sizing factor.
  SetPdtVal(p, 9, "", 0);
  EXPECT_EQ(line(SetTextP, p, 129), "n/a");
}

TEST_F(LabelTextTest, CustomerLines) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t l = add_link(a, b);
  const int32_t c = add_customer(l, 5, 5);
  SetCdtVal(c, 421, "", 0);
  SetCdtVal(c, 404, "", 3);
  EXPECT_EQ(line(SetTextC, c, 454, 1, 0), "Q = 0.00");
  SetCdtVal(c, 403, "", 7);
  // For 7 the call still returns nonzero but writes no name, so the line comes out empty instead
  // of missing.
  EXPECT_EQ(line(SetTextC, c, 403), "");
  SetCdtVal(c, 403, "", 12);
  EXPECT_EQ(line(SetTextC, c, 403), "Central Post 76");
  EXPECT_EQ(line(SetTextC, c, 428), "<0>");
}

TEST_F(LabelTextTest, LongestLinesStayInTheBuffer) {
  s_.decimals[15] = 6;
  SetGlobalUnits("ft/s", "ft", "survey feet", 1, 1, 1, 0.001f);
  const int32_t n = add_node("N", -1234567.123, -7654321.5, -1234567);
  // Even at two decimals the three parts need 3 × 15 + 4 = 49 characters, so the line has to be
  // cut to 43 and the terminator.
  const std::string s = line(SetTextN, n, 378);
  EXPECT_EQ(s.size(), kLabelBufferSize - 1);
  EXPECT_EQ(s.rfind("X = -1234567.", 0), 0u);
}

}  // namespace
