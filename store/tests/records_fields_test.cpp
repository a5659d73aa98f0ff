// Field access by code: stored widths and rounding, derived values, the
// change-date stamp and unknown codes, per record kind.
#include <cmath>
#include <cstring>

#include "records_test_util.h"
#include "store/draw/draw_vars.h"

using records_test::Hooks;
using records_test::RecordsTest;

namespace {

struct SetGet {
  int32_t code;
  double set;
  double expect;
  // Past the field's width or codes: the setter refuses it and the field
  // keeps what it held (it once kept the low bits, a status of 256 as 0).
  bool refused = false;
};
// Sets each case and reads it back.
template <class Set, class Get>
void set_and_get(const SetGet* cases, size_t n, Set set, Get get) {
  for (size_t k = 0; k < n; ++k) {
    const SetGet& c = cases[k];
    const double before = get(c.code);
    const int32_t r = set(c.code, c.set);
    EXPECT_EQ(r, c.refused ? -2 : 0) << "code " << c.code << " set " << c.set;
    EXPECT_EQ(get(c.code), c.refused ? before : c.expect) << "code " << c.code << " set " << c.set;
  }
}

float g_decimals[41] = {};
int32_t g_options[101] = {};

void hand_over_drawing(float design_factor) {
  SetDrawVars(0, nullptr, nullptr, design_factor, g_options,
              records_test::colour_view_settings(10, 20, 30, 40, 50, 1, 2, 0), g_decimals, nullptr, 0, 0, 0,
              0, 0, 0);
}

}  // namespace

class FieldsTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    g_decimals[25] = 2;
    hand_over_drawing(1.0f);
    // As the program hands them over: psia and degrees Rankine (60 F).
    SetBaseCond(14.73f, 519.67f, "PSIA", "F", "CP", "");
  }
};

// ------------------------------------------------------------------ nodes

TEST_F(FieldsTest, NodeStoredWidthsAndRounding) {
  int n = add_node("A", 0, 0);
  const SetGet cases[] = {
      {302, 1.1, static_cast<float>(1.1)},  // float32
      {303, 2.9, 2},                        // byte: truncated toward zero
      {303, 258.7, 0, true},                // past a byte
      {306, 1, 1},                          // int16 holding a byte, as its setter keeps
      {306, 257, 0, true},
      {307, -1, 0, true},
      {308, 256, 0, true},
      {311, 3.9, 3},
      {321, 1234567.123456789, 1234567.123456789},  // double as given
      {326, 70000, 0, true},                        // past 16 bits
      {326, -3.9, -3},                              // toward zero
      {326, -32768, -32768},
      {328, 16777215.9, 16777215},
      {328, 2147483648.0, 0, true},  // past 32 bits
      {329, 0.1, static_cast<float>(0.1)},
      {332, 0, 0},
      {360, 255, 255},
      {360, 511, 0, true},
      {371, 3, 3},  // a control fitting
      {371, 256, 0, true},
      {377, 42, 42},
  };
  set_and_get(
      cases, std::size(cases), [&](int32_t code, double v) { return SetNdtVal(n, code, "", v); },
      [&](int32_t code) { return GetNdtVal(n, nullptr, code); });
  EXPECT_TRUE(Hooks::messages().empty());
}

TEST_F(FieldsTest, NodeTextsAndDerivedValues) {
  int n = add_node("N1", 0, 0);
  char buf[64];
  SetNdtVal(n, 301, "A very long node name that is over forty characters", 0);
  GetNdtVal(n, buf, 301);
  EXPECT_EQ(std::strlen(buf), 40u) << "name kept within its width";

  struct Derived {
    double sg;
    double expect;
  };
  for (Derived d : {Derived{0, 0}, Derived{-0.6, 0}, Derived{0.6, 1}}) {
    SetNdtVal(n, 318, "", d.sg);
    EXPECT_EQ(GetNdtVal(n, nullptr, 333), d.expect);
  }
  SetNdtVal(n, 302, "", 50);
  SetNdtVal(n, 362, "", -2);  // sign kept, 364 uses its magnitude
  EXPECT_EQ(GetNdtVal(n, nullptr, 364), 100);
  SetNdtVal(n, 305, "", 7);
  SetNdtVal(n, 363, "", 1000);
  EXPECT_EQ(GetNdtVal(n, nullptr, 365), 7000);
  SetNdtVal(n, 314, "", 60);
  EXPECT_FLOAT_EQ(GetNdtVal(n, nullptr, 366), 60 + 459.67);
  SetBaseCond(14.73f, 60, "PSIA", "C", "CP", "");
  SetNdtVal(n, 314, "", 15);
  EXPECT_FLOAT_EQ(GetNdtVal(n, nullptr, 366), 15 * 1.8 + 491.67);
  EXPECT_EQ(GetNdtVal(n, nullptr, 397), 220);

  // Calibration: pressure 50, atmosphere 14.7, value 45.
  SetNdtVal(n, 302, "", 50);
  SetNdtVal(n, 362, "", 1);
  SetNdtVal(n, 316, "", 14.7);
  SetNdtVal(n, 380, "", 45);
  SetNdtVal(n, 381, "", 1);
  EXPECT_NEAR(GetNdtVal(n, nullptr, 382), 5, 1e-5);
  EXPECT_NEAR(GetNdtVal(n, nullptr, 383), 5 / 64.7 * 100, 1e-4);
  // The atmosphere is psi (no system pressure unit named), the pressures
  // in the node's unit of 2 psi: 14.7 psi is 7.35 of them.
  SetNdtVal(n, 362, "", 2);
  EXPECT_NEAR(GetNdtVal(n, nullptr, 383), 5 / (50 + 14.7 / 2) * 100, 1e-4);
  SetNdtVal(n, 381, "", 3);
  EXPECT_EQ(GetNdtVal(n, nullptr, 383), 0);

  // Display-record fields.
  SetNdtVal(n, 376, "", 1);
  EXPECT_EQ(GetNdtVal(n, nullptr, 376), 1);
  EXPECT_EQ(SetNdtVal(n, 376, "", 257), -2);
  EXPECT_EQ(GetNdtVal(n, nullptr, 376), 1);
}

TEST_F(FieldsTest, NodeChangeDateStamp) {
  int n = add_node("A", 0, 0);
  char buf[32];
  SetNdtVal(n, 332, "", 0);
  SetNdtVal(n, 359, "19991231", 0);
  SetNdtVal(n, 302, "", 5);
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "1999-12-31") << "unchanged record: no stamp";

  SetNdtVal(n, 332, "", 1);  // stamps in the same call
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "2024-03-07");

  SetNdtVal(n, 359, "19991231", 0);  // the date itself never stamps
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "1999-12-31");
  SetNdtVal(n, 368, "", 1);  // nor do the counters
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "1999-12-31");

  SetNdtVal(n, 332, "", -1);
  SetNdtVal(n, 359, "19991231", 0);
  SetNdtVal(n, 302, "", 5);
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "1999-12-31") << "deleted record: no stamp";

  SetNdtVal(n, 332, "", 2);
  SetNdtVal(n, 359, "19991231", 0);
  SetNdtVal(n, 999, "", 0);  // even an unknown code stamps
  GetNdtVal(n, buf, 359);
  EXPECT_STREQ(buf, "2024-03-07");
}

TEST_F(FieldsTest, UnknownCodesAndIndexes) {
  int n = add_node("A", 0, 0);
  int a = add_node("B", 1, 0);
  int l = add_link(n, a);
  int c = add_customer(l, 0, 0);
  int v = add_vertex(1, 0, 0, 0);
  struct Unknown {
    double (*get)(int);
    const char* text;
  };
  EXPECT_EQ(GetNdtVal(n, nullptr, 999), -1);
  EXPECT_EQ(GetPdtVal(l, nullptr, 998), -1);
  EXPECT_EQ(GetCdtVal(c, nullptr, 997), -1);
  EXPECT_EQ(GetVtxVal(v, 808), -1) << "808 is set-only";
  SetNdtVal(n, 996, "", 0);
  SetPdtVal(l, 995, "", 0);
  SetCdtVal(c, 994, "", 0);
  SetVtxVal(v, 993, 0);
  const std::vector<std::string> want = {"getndt 999", "getpdt 998", "getcdt 997", "getvtx 808",
                                         "setndt 996", "setpdt 995", "setcdt 994", "setvtx 993"};
  EXPECT_EQ(Hooks::messages(), want);

  Hooks::messages().clear();
  EXPECT_EQ(GetNdtVal(3, nullptr, 301), -1);
  EXPECT_EQ(GetNdtVal(-1, nullptr, 301), -1);
  EXPECT_EQ(GetPdtVal(2, nullptr, 1), -1);
  EXPECT_EQ(GetCdtVal(-1, nullptr, 401), -1);
  EXPECT_EQ(GetCdtVal(2, nullptr, 401), -1);
  // Writes past the allocated slots change nothing and do not crash.
  SetNdtVal(1000000, 302, "", 1);
  SetPdtVal(1000000, 9, "", 1);
  SetCdtVal(1000000, 404, "", 1);
  SetVtxVal(1000000, 803, 1);
  EXPECT_TRUE(Hooks::messages().empty()) << "out-of-range indexes show nothing";
}

TEST_F(FieldsTest, NodeNamesAndLoads) {
  int n = add_node("Alpha", 0, 0);
  add_node("Beta", 0, 0);
  EXPECT_EQ(CkNodeName(0, "Beta"), 2);
  EXPECT_EQ(CkNodeName(2, "Beta"), 0) << "the given index is skipped";
  EXPECT_EQ(CkNodeName(0, "alpha"), 0) << "case-sensitive";

  hand_over_drawing(1.5f);
  SetNdtVal(n, 305, "", 10);
  SetNdtVal(n, 307, "", 1);
  EXPECT_DOUBLE_EQ(CalcNodeQBase(n), 15);
  SetNdtVal(n, 306, "", 1);  // solved loads are not scaled
  EXPECT_DOUBLE_EQ(CalcNodeQBase(n), 10);
  SetNdtVal(n, 360, "", 1);
  EXPECT_DOUBLE_EQ(CalcNodeQBase(n), 0);
  // What is no number is refused, never stored as a load of 0.
  EXPECT_EQ(SetNdtVal(n, 305, "", std::nan("")), -2);
  SetNdtVal(n, 360, "", 0);
  EXPECT_DOUBLE_EQ(CalcNodeQBase(n), 10);
  EXPECT_EQ(GetNdtVal(n, nullptr, 305), 10) << "a load not a number is refused and the node keeps its own";

  SetNdtVal(n, 310, "", 4);
  SetNdtVal(n, 311, "", 1);
  SetNdtVal(n, 341, "", 2);
  SetNdtVal(n, 363, "", 2);
  EXPECT_DOUBLE_EQ(CalcNodeQExt(n), (4 * 1.5 + 2) / 2);
  SetNdtVal(n, 312, "", 1);
  EXPECT_DOUBLE_EQ(CalcNodeQExt(n), 0);
}

TEST_F(FieldsTest, ConnectedCountAndFlowError) {
  int hub = add_node("H", 0, 0);
  std::vector<int> ends;
  for (int i = 0; i < 8; ++i) ends.push_back(add_node(("E" + std::to_string(i)).c_str(), i, 1));
  EXPECT_EQ(GetNdtVal(hub, nullptr, 350), 0);
  int l1 = add_link(hub, ends[0]);
  int l2 = add_link(ends[1], hub);
  int l3 = add_link(hub, ends[2]);
  DelPipe(l3);
  EXPECT_EQ(GetNdtVal(hub, nullptr, 350), 2);

  // Out of the hub 4, into it 1, base load 10 given: |10 + (-4 + 1)| = 7.
  SetPdtVal(l1, 12, "", 4);
  SetPdtVal(l2, 12, "", 1);
  SetNdtVal(hub, 305, "", 10);
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 7, 1e-6);
  SetNdtVal(hub, 308, "", 1);
  EXPECT_EQ(GetNdtVal(hub, nullptr, 375), -1);

  SetNdtVal(hub, 308, "", 0);
  std::vector<int> more;
  for (int i = 3; i < 8; ++i) more.push_back(add_link(hub, ends[i]));
  EXPECT_EQ(GetNdtVal(hub, nullptr, 350), 6) << "counting stops at six";
  // The seventh link's flow still counts in the node's balance.
  SetPdtVal(more.back(), 12, "", 2);
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 5, 1e-6);
}

// A held balance reads what a node's own pass over the links reads, for a
// node with more than six links, a deleted link, a link back to its own
// node and a node with no link; released, a changed flow is seen again.
TEST_F(FieldsTest, HeldNodeBalancesReadAsEachNodeAlone) {
  int hub = add_node("H", 0, 0), lone = add_node("L", 9, 9);
  std::vector<int> ends;
  for (int i = 0; i < 8; ++i) ends.push_back(add_node(("E" + std::to_string(i)).c_str(), i, 1));
  std::vector<int> links;
  for (int i = 0; i < 8; ++i) links.push_back(i % 2 ? add_link(hub, ends[i]) : add_link(ends[i], hub));
  int loop = add_link(ends[0], ends[0]);
  for (size_t i = 0; i < links.size(); ++i) SetPdtVal(links[i], 12, "", 1.5 * double(i + 1));
  SetPdtVal(loop, 12, "", 3);
  DelPipe(links[7]);
  SetNdtVal(hub, 305, "", 10);
  SetNdtVal(ends[0], 305, "", 1);
  // Into the hub 1.5 + 4.5 + 7.5 + 10.5 = 24, out of it 3 + 6 + 9 (the
  // deleted 12 left out): |10 + (24 - 18)| = 16.
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 16, 1e-6);
  std::vector<int> all = ends;
  all.push_back(hub);
  all.push_back(lone);
  std::vector<double> alone;
  for (int n : all) alone.push_back(GetNdtVal(n, nullptr, 375));

  EXPECT_EQ(HoldNodeBalances(1), 1);
  EXPECT_EQ(HoldNodeBalances(1), 2) << "holds nest";
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(GetNdtVal(all[i], nullptr, 375), alone[i]) << all[i];
  EXPECT_EQ(GetNdtVal(lone, nullptr, 375), 0) << "no link, no error";
  EXPECT_EQ(HoldNodeBalances(0), 1);
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 16, 1e-6) << "still held";
  EXPECT_EQ(HoldNodeBalances(0), 0);
  EXPECT_EQ(HoldNodeBalances(0), 0) << "a release too many holds nothing";

  SetPdtVal(links[1], 12, "", 0);  // 3 less out of the hub
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 19, 1e-6);
  HoldNodeBalances(1);
  EXPECT_NEAR(GetNdtVal(hub, nullptr, 375), 19, 1e-6);
  HoldNodeBalances(0);
}

// ------------------------------------------------------------------ links

TEST_F(FieldsTest, LinkStoredWidthsAndRounding) {
  int a = add_node("A", 0, 0), b = add_node("B", 3, 4);
  int l = add_link(a, b);
  const SetGet cases[] = {
      {4, 5, 5},
      {4, 261, 0, true},  // no kind of link (once 5, a fitting)
      {4, 6, 0, true},
      {5, 114, 114},
      {5, -32768, -32768},
      {5, -70000, 0, true},  // past 16 bits
      {5, 2147483647, 0, true},
      {9, 1.1, static_cast<float>(1.1)},
      {18, 3.7, 3},
      {22, 2, 2},
      {23, 0.125, 0.125},
      {27, -3, -3},
      {28, 4, 4},
      {28, 256, 0, true},
      {30, 44, 44},
      {30, 300, 0, true},  // an int16 whose setter keeps a byte
      {76, 99.9, static_cast<float>(99.9)},
      {83, 123456, 123456},
      {99, 257, 0, true},
  };
  set_and_get(
      cases, std::size(cases), [&](int32_t code, double v) { return SetPdtVal(l, code, "", v); },
      [&](int32_t code) { return GetPdtVal(l, nullptr, code); });
  EXPECT_EQ(GetPdtVal(l, nullptr, 108), 280);
  EXPECT_DOUBLE_EQ(GetPdtVal(l, nullptr, 120), 5) << "3-4-5 between the end nodes";
}

// A size code of no table row is its leading number in the link's own
// diameter unit, and the store gives it in inches, as the solver takes it
// (the number times the diameter units factor): exponents read as the
// solver reads them, and "nan", "inf" and a number past any double are no
// number (the store once read "1E2" as 1 while the solver took 100, and
// the solver took "nan" as a diameter of NaN).
TEST_F(FieldsTest, ASizeCodesNumberReadsAsTheSolverReadsIt) {
  int a = add_node("A", 0, 0), b = add_node("B", 3, 4);
  int l = add_link(a, b);
  const struct {
    const char* code;
    double number;
  } cases[] = {{"2 PE", 2},  {"20 PE", 20},   {"4.026", 4.026}, {" \t3.5", 3.5}, {"1E2", 100},
               {"2E PE", 2}, {"+.5 IN", 0.5}, {"-1", -1},       {"nan", 0},      {"inf", 0},
               {"1e400", 0}, {"0x10", 0},     {"PE", 0}};
  for (const double factor : {1.0, 0.03937}) {
    SetPdtVal(l, 92, "", factor);
    for (const auto& c : cases) {
      SetPdtVal(l, 7, c.code, 0);
      EXPECT_NEAR(GetPdtVal(l, nullptr, 93), c.number * double(float(factor)), 1e-9)
          << c.code << " " << factor;
      EXPECT_EQ(GetPdtVal(l, nullptr, 35), 0) << c.code;  // no row: no table diameter
    }
  }
}

TEST_F(FieldsTest, LinkDerivedValues) {
  int a = add_node("A", 0, 0), b = add_node("B", 3, 4);
  int l = add_link(a, b);
  char buf[64];
  GetPdtVal(l, buf, 2);
  EXPECT_STREQ(buf, "A");
  GetPdtVal(l, buf, 3);
  EXPECT_STREQ(buf, "B");

  // Flow 0: the inlet is the To node.
  SetNdtVal(a, 302, "", 50);
  SetNdtVal(b, 302, "", 30);
  SetNdtVal(a, 316, "", 14.7);
  SetNdtVal(b, 316, "", 14.7);
  EXPECT_EQ(GetPdtVal(l, nullptr, 50), 30);
  EXPECT_EQ(GetPdtVal(l, nullptr, 51), 50);
  SetPdtVal(l, 12, "", 10);
  EXPECT_EQ(GetPdtVal(l, nullptr, 50), 50);
  EXPECT_EQ(GetPdtVal(l, nullptr, 51), 30);
  EXPECT_EQ(GetPdtVal(l, nullptr, 98), 10);

  // Average absolute pressure, two thirds of (p1 + p2 - p1 p2 / (p1 + p2)).
  const double p1 = 64.7, p2 = 44.7;
  const double avg = 2.0 / 3.0 * (p1 + p2 - p1 * p2 / (p1 + p2));
  EXPECT_NEAR(GetPdtVal(l, nullptr, 40), avg, 1e-4);
  EXPECT_NEAR(GetPdtVal(l, nullptr, 130), avg - 14.7, 1e-4);
  for (int n : {a, b}) {
    SetNdtVal(n, 302, "", 0);
    SetNdtVal(n, 316, "", 0);
  }
  EXPECT_EQ(GetPdtVal(l, nullptr, 40), 0) << "no division by zero";

  struct Units {
    const char* text;
    const char* written;
    double factor;
  };
  for (Units u : {Units{"mcfd", "Mcf", 0.001}, Units{"CFH", "Cf", 1}, Units{"KWH", "M^3", 0.028320588},
                  Units{"MMM3/D", "MMm^3", 0.000000028320588}, Units{"CCF/MO", "Ccf", 0.01}}) {
    SetPdtVal(l, 13, u.text, 0);
    EXPECT_FLOAT_EQ(GetPdtVal(l, buf, 105), static_cast<float>(u.factor)) << u.text;
    EXPECT_STREQ(buf, u.written);
  }

  SetPdtVal(l, 5, "", 4);
  EXPECT_EQ(GetPdtVal(l, buf, 133), 4);
  EXPECT_STREQ(buf, "Weymouth");
  std::strcpy(buf, "untouched");
  SetPdtVal(l, 5, "", 5);
  EXPECT_EQ(GetPdtVal(l, buf, 133), 5);
  EXPECT_STREQ(buf, "untouched");

  // Without a pipe-table row the size code's own number is the diameter.
  EXPECT_EQ(GetPdtVal(l, nullptr, 93), 4);
  EXPECT_EQ(GetPdtVal(l, nullptr, 35), 0);
  SetPdtVal(l, 38, "", 0.0018);
  EXPECT_FLOAT_EQ(GetPdtVal(l, nullptr, 38), 0.0018f);
  SetPdtVal(l, 11, "", 0.9);
  EXPECT_FLOAT_EQ(GetPdtVal(l, nullptr, 63), 0.9f);

  SetPdtVal(l, 12, "", 5);
  SetPdtVal(l, 14, "", 2);
  SetPdtVal(l, 33, "", 1);
  SetPdtVal(l, 134, "", 0);
  EXPECT_EQ(GetPdtVal(l, nullptr, 12), 0);
  EXPECT_EQ(GetPdtVal(l, nullptr, 14), 0);
  EXPECT_EQ(GetPdtVal(l, nullptr, 33), 0);
  Pdt& p = GetPdtAddress()[l];
  p.StoredResultA = 1;
  p.HeatTransferCoeff = 2;
  p.StoredResultsDI[5] = 3;
  p.FirstVertexRecord = 7;
  SetPdtVal(l, 102, "", 0);
  EXPECT_EQ(GetPdtVal(l, nullptr, 38), 0);
  EXPECT_EQ(p.StoredResultA, 0);
  EXPECT_EQ(p.HeatTransferCoeff, 0);
  EXPECT_EQ(p.StoredResultsDI[5], 0);
  EXPECT_EQ(p.FirstVertexRecord, 0);

  int r1 = add_link(a, b, 1);
  add_link(a, b, 1);
  DelPipe(r1);
  EXPECT_EQ(GetPdtVal(l, nullptr, 126), 2) << "deleted regulators count too";
}

TEST_F(FieldsTest, LinkVolumeByHand) {
  int a = add_node("A", 0, 0), b = add_node("B", 0, 0);
  int l = add_link(a, b);
  for (int n : {a, b}) {
    SetNdtVal(n, 302, "", 20);
    SetNdtVal(n, 316, "", 14.7);
    SetNdtVal(n, 314, "", 60);
  }
  SetPdtVal(l, 9, "", 1000);
  SetPdtVal(l, 16, "", 0.95);
  // D 4 in, L 1000 ft, Pa of two equal ends = 2/3 (2p - p/2) = p, Ta 519.67 R.
  const double pa = static_cast<float>(2.0 / 3.0 * (69.4 - 34.7 * 34.7 / 69.4));
  const double ta = static_cast<float>(519.67);
  const double z = static_cast<float>(0.95);
  const double want = 4.0 * 4.0 * 3.1415926535 * 1000 * pa * 519.67 / (ta * z * 576 * 14.73);
  EXPECT_NEAR(GetPdtVal(l, nullptr, 39), want, want * 1e-5);
  EXPECT_NEAR(CalcVolPno(l, 0, 0), want * 14.73 / 519.67, want * 1e-5);
  SetPdtVal(l, 16, "", 0);
  EXPECT_EQ(CalcVolPno(l, 1, 1), 0);
}

TEST_F(FieldsTest, LinkChangeDateExceptCounters) {
  int a = add_node("A", 0, 0), b = add_node("B", 0, 0);
  int l = add_link(a, b);
  char buf[32];
  SetPdtVal(l, 32, "", 1);
  SetPdtVal(l, 87, "20000101", 0);
  SetPdtVal(l, 100, "", 1);
  SetPdtVal(l, 101, "", 5);
  GetPdtVal(l, buf, 87);
  EXPECT_STREQ(buf, "2000-01-01");
  SetPdtVal(l, 9, "", 3);
  GetPdtVal(l, buf, 87);
  EXPECT_STREQ(buf, "2024-03-07");
}

TEST_F(FieldsTest, CopyLinkWithFittings) {
  int a = add_node("A", 0, 0), b = add_node("B", 0, 0);
  int l = add_link(a, b);
  const int id = static_cast<int>(GetPdtVal(l, nullptr, 1));
  ASSERT_EQ(ReallocFdt(1), 1);
  SetFdtVal(1, 903, "", id);
  SetFdtVal(1, 901, "ELBOW 90", 0);
  SetFdtVal(1, 902, "", 3);
  SetFdtVal(1, 905, "", 1.5);
  SetPdtVal(l, 18, "", 2);  // two claimed, one on file

  ReallocPdt(3);
  ReallocPXY(3);
  GetNextPdtCnt();
  GetNextPdtCnt();
  EXPECT_EQ(CopyPdt(l, 2, 1, 77), -1);
  EXPECT_EQ(GetPdtVal(2, nullptr, 1), 77);
  char buf[32];
  EXPECT_EQ(GetFdtVal(0, buf, 907), 3);
  EXPECT_EQ(GetFdtVal(2, buf, 903), 77);
  GetFdtVal(2, buf, 901);
  EXPECT_STREQ(buf, "ELBOW 90");
  EXPECT_EQ(GetFdtVal(2, buf, 902), 3);
  EXPECT_FLOAT_EQ(GetFdtVal(2, buf, 905), 1.5f);
  EXPECT_EQ(GetFdtVal(3, buf, 903), 0) << "the second claimed fitting has no owner";

  // With no new identifier the copy still gets one of its own, so the
  // copied fittings do not also belong to the source.
  EXPECT_EQ(CopyPdt(l, 3, 1, 0), -1);
  const int copy_id = static_cast<int>(GetPdtVal(3, nullptr, 1));
  EXPECT_NE(copy_id, id);
  EXPECT_EQ(GetFdtVal(4, buf, 903), copy_id);

  EXPECT_EQ(CopyPdt(l, 0, 0, 0), -1);
  EXPECT_EQ(GetPdtVal(0, nullptr, 18), 0) << "mode 0 drops the fittings";
  EXPECT_EQ(GetPdtVal(0, nullptr, 1), id);
}

// -------------------------------------------------------------- customers

TEST_F(FieldsTest, CustomerFieldsAndLoadTexts) {
  int a = add_node("A", 0, 0), b = add_node("B", 0, 0);
  int l = add_link(a, b);
  SetPdtVal(l, 43, "MAIN-1", 0);
  int c = add_customer(l, 5, 6);
  const SetGet cases[] = {{426, 0.6, 0},
                          {426, 1.9, 1},
                          {409, 70000.5, 0, true},
                          {404, 2.2, static_cast<float>(2.2)},
                          {416, 1.25, 1.25},
                          {458, 1, 1},
                          {458, 513, 0, true},
                          {403, 12, 12},
                          {403, 9, 9},  // downstream
                          {403, 40000, 0, true},
                          {421, 40000, 0, true}};
  set_and_get(
      cases, std::size(cases), [&](int32_t code, double v) { return SetCdtVal(c, code, "", v); },
      [&](int32_t code) { return GetCdtVal(c, nullptr, code); });
  char buf[64];
  std::memset(buf, 'x', sizeof buf);
  SetCdtVal(c, 422, "SVC-9", 0);
  EXPECT_EQ(GetCdtVal(c, buf, 422), 1);
  EXPECT_STREQ(buf, "SVC-9");
  EXPECT_EQ(GetCdtVal(c, buf, 402), -1);
  EXPECT_STREQ(buf, "MAIN-1");
  EXPECT_EQ(GetCdtVal(c, nullptr, 497), 214);

  // Status 1, 2.5 per unit, 4 units, 2 decimals: "10.00 MCFH", returns 2.5.
  SetCdtVal(c, 426, "", 1);
  SetCdtVal(c, 404, "", 2.5);
  SetCdtVal(c, 421, "", 4);
  SetCdtVal(c, 405, "MCFH", 0);
  EXPECT_EQ(GetCdtVal(c, buf, 454), 2.5);
  EXPECT_STREQ(buf, "10.00 MCFH");
  EXPECT_EQ(GetCdtVal(c, buf, 456), 2.5);
  EXPECT_STREQ(buf, "2.50 MCFH");
  hand_over_drawing(2.0f);
  SetCdtVal(c, 427, "", 1);
  EXPECT_EQ(GetCdtVal(c, buf, 454), 5);
  SetCdtVal(c, 426, "", 0);
  EXPECT_EQ(GetCdtVal(c, buf, 454), 0);
  EXPECT_STREQ(buf, "0.00 MCFH");
  g_decimals[25] = 0;
  SetCdtVal(c, 426, "", 1);
  SetCdtVal(c, 427, "", 0);
  GetCdtVal(c, buf, 454);
  EXPECT_STREQ(buf, "10 MCFH");

  // Trunk customer by identifier.
  int trunk = add_customer(l, 0, 0);
  SetCdtVal(c, 419, "", 1);
  SetCdtVal(c, 420, "", GetCdtVal(trunk, nullptr, 401));
  EXPECT_EQ(GetCdtVal(c, nullptr, 460), trunk);
  SetCdtVal(c, 419, "", 0);
  EXPECT_EQ(GetCdtVal(c, nullptr, 460), 0);
  EXPECT_EQ(FindCustByID(999), 0);
}

TEST_F(FieldsTest, AttachedCustomersStopAtTheLinksCount) {
  int a = add_node("A", 0, 0), b = add_node("B", 0, 0);
  int l = add_link(a, b);
  int c1 = add_customer(l, 0, 0);
  int c2 = add_customer(l, 0, 0);
  int c3 = add_customer(l, 0, 0);
  int c4 = add_customer(l, 0, 0);
  SetCdtVal(c1, 421, "", 0);  // no units: listed but not counted
  SetPdtVal(l, 22, "", 2);
  int list[8] = {-7, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(GetAttachedCustomers(l, list), 3);
  EXPECT_EQ(list[0], -7) << "position 0 is not written";
  EXPECT_EQ(list[1], c1);
  EXPECT_EQ(list[2], c2);
  EXPECT_EQ(list[3], c3);
  DelCust(c2);
  EXPECT_EQ(GetCustomerCount(l), 2);
  (void)c4;
  double x, y, tx, ty;
  int32_t f = -1, t = -1;
  SetCdtVal(c3, 416, "", 9);
  EXPECT_EQ(GetCXY(c3, &x, &y, &tx, &ty, &f, &t), -1);
  EXPECT_EQ(tx, 9);
  EXPECT_EQ(f, 0);
  SetCXYChange(c3, 1, 2.5f, 3, 4.5f);
  const CXY* d = GetCdtAddress() ? nullptr : nullptr;
  (void)d;
}

// --------------------------------------------------------------- vertices

TEST_F(FieldsTest, VertexFieldsAndHelpers) {
  int v = add_vertex(5, 0, 1, 2, 3);
  SetVtxVal(v, 802, 2.9);
  EXPECT_EQ(GetVtxVal(v, 802), 2);
  SetVtxVal(v, 805, 0.1);
  EXPECT_EQ(GetVtxVal(v, 805), static_cast<float>(0.1));
  SetVtxVal(v, 808, 257);  // accepted, not readable by code
  double x, y;
  float z;
  int16_t type;
  EXPECT_EQ(GetVTXY(v, &x, &y, &z), -1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(GetVTXYType(v, &x, &y, &type), -1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(GetVtxVal(v, 807), 1);

  int f = add_vertex(9, 1, 0, 0);
  add_vertex(9, 3, 0, 0);
  add_vertex(9, 7, 0, 0);
  int removed = add_vertex(9, 3, 0, 0);
  KillVtx(removed);
  EXPECT_EQ(GetVtxAttCount(f, removed), 2);
  EXPECT_EQ(GetVtxAttCount(removed, f), 0);

  double x1, y1, x2, y2;
  GetXY(1, 1, -7, 2, &x1, &y1);
  GetXY(1, 1, -7 + 2 * M_PI, 2, &x2, &y2);
  EXPECT_NEAR(x1, x2, 1e-6);
  EXPECT_NEAR(y1, y2, 1e-6);
  EXPECT_NEAR(x1, 1 + 2 * std::cos(-7.0), 1e-6);
}

namespace {

// The store's answer to "is this a field code" is the getters' own: every
// code each getter reads without its box, and none other.
TEST_F(FieldsTest, FieldCodeKnownIsWhatEachGetterReads) {
  const int n = add_node("A", 0, 0);
  const int l = add_link(n, add_node("B", 1, 0));
  const int c = add_customer(l, 0, 0);
  struct Kind {
    int32_t kind;
    double (*get)(int32_t, char*, int32_t);
    int32_t record;
  } kinds[] = {{1, GetNdtVal, n}, {2, GetPdtVal, l}, {3, GetCdtVal, c}};
  for (const Kind& k : kinds) {
    for (int32_t code = -1; code <= 1000; ++code) {
      Hooks::messages().clear();
      char text[256] = {};
      k.get(k.record, text, code);
      EXPECT_EQ(FieldCodeKnown(k.kind, code) == 1, Hooks::messages().empty()) << k.kind << " " << code;
    }
  }
  EXPECT_EQ(FieldCodeKnown(1, 999), 0);
  EXPECT_EQ(FieldCodeKnown(4, 803), 0) << "vertices are not asked";
}

}  // namespace
