// Every road that writes a field through the store's setters meets its
// range there: a value past it is refused (-2), the record keeps what it
// held and the program's hook is told in the words of the boxes.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "records_test_util.h"

using records_test::RecordsTest;

namespace {

struct Told {
  int32_t kind, index, code;
  double value;
  std::string what, item;
};
std::vector<Told> g_told;
void tell(int32_t kind, int32_t index, int32_t code, double value, const char* what, const char* item) {
  g_told.push_back({kind, index, code, value, what, item});
}

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

class FieldRangesTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    g_told.clear();
    SetValueRefusedHook(&tell);
    a = add_node("A", 0, 0);
    b = add_node("B", 100, 0);
    // The outlet's own atmosphere, held in psia (header item 1 blank).
    SetNdtVal(b, 316, "", 14.7);
    link = add_link(a, b);
    cust = add_customer(link, 50, 0);
  }
  void TearDown() override {
    SetValueRefusedHook(nullptr);
    RecordsTest::TearDown();
  }
  int32_t a = 0, b = 0, link = 0, cust = 0;
};

TEST_F(FieldRangesTest, ALinksValueIsHeldByItsKindAndRefusedWithWords) {
  struct Case {
    int type;
    int32_t code;
    double typed;
    bool taken;
    const char* what;
    const char* item;
  };
  // 99,999 psig on 14.7 psi is past the 100,000 psi the laws take; 99,985 is not.
  const Case cases[] = {
      {1, 9, 99999, false, "Set Pressure", "Regulator"},
      {1, 9, 1e39, false, "Value", "Regulator"},  // past a single: once stored as its largest
      {1, 9, kInf, false, "Value", "Regulator"},  // once stored as 0
      {1, 9, std::nan(""), false, "Value", "Regulator"},
      {1, 9, 99985, true, "", ""},
      {2, 9, 1e30, false, "Set Pressure", "Compressor"},
      {2, 9, -100020, false, "Set Pressure", "Compressor"},
      {2, 9, 100, true, "", ""},
      {3, 9, 500, false, "Valve Opening", "Valve"},
      {3, 9, -5, false, "Valve Opening", "Valve"},
      {3, 9, 100, true, "", ""},
      {0, 9, -5, false, "Length", "Pipe"},
      {0, 9, 1e30, true, "", ""},  // a length has no bound below a single's
      {0, 11, -1, false, "Efficiency", "Pipe"},
      {0, 38, -0.001, false, "Roughness", "Pipe"},
      {0, 4, 1e30, false, "Value", "Pipe"},  // past every whole number: once stored as 0
      {0, 23, 1e300, true, "", ""},          // an offset is a double
      {0, 23, kInf, false, "Value", "Pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.code) + " " + std::to_string(c.typed));
    SetPdtVal(link, 4, "", c.type);
    SetPdtVal(link, c.code, "", c.code == 4 ? 0 : 1);
    const double before = GetPdtVal(link, nullptr, c.code);
    g_told.clear();
    const int32_t r = SetPdtVal(link, c.code, "", c.typed);
    if (c.taken) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(GetPdtVal(link, nullptr, c.code), c.code == 23 ? c.typed : double(float(c.typed)));
      EXPECT_TRUE(g_told.empty());
    } else {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(GetPdtVal(link, nullptr, c.code), before);
      ASSERT_EQ(g_told.size(), 1u);
      EXPECT_EQ(g_told[0].kind, 2);
      EXPECT_EQ(g_told[0].index, link);
      EXPECT_EQ(g_told[0].code, c.code);
      EXPECT_EQ(g_told[0].what, c.what);
      EXPECT_EQ(g_told[0].item, c.item);
    }
  }
  // The set pressure is read in its unit: 7,000 bar is past 100,000 psi.
  SetPdtVal(link, 4, "", 1);
  SetPdtVal(link, 94, "", 14.5037738);
  EXPECT_EQ(SetPdtVal(link, 9, "", 7000), -2);
  EXPECT_EQ(SetPdtVal(link, 9, "", 6000), 0);
}

TEST_F(FieldRangesTest, ANodesOrCustomersValueIsHeldToItsRange) {
  struct Case {
    int kind;  // 1 node, 3 customer
    int32_t code;
    double typed;
    bool taken;
    const char* what;
  };
  const Case cases[] = {
      {1, 302, 1e30, false, "Pressure"},  // a shut-in pressure of 1e30
      {1, 302, -100001, false, "Pressure"},
      {1, 302, 500, true, ""},
      {1, 305, 1e30, false, "Load"},  // a base load of 1e30 cfh
      {1, 305, -2e10, false, "Load"},
      {1, 305, -5e9, true, ""},  // a source
      {1, 320, -1, false, "Heating Value"},
      {1, 314, kInf, false, "Value"},
      {1, 321, 1e300, true, ""},  // a place is a double
      {1, 321, std::nan(""), false, "Value"},
      {3, 404, 1e30, false, "Load"},
      {3, 404, 250, true, ""},
      {3, 406, kInf, false, "Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.typed));
    const int32_t index = c.kind == 1 ? b : cust;
    auto get = [&] {
      return c.kind == 1 ? GetNdtVal(index, nullptr, c.code) : GetCdtVal(index, nullptr, c.code);
    };
    auto set = [&](double v) {
      return c.kind == 1 ? SetNdtVal(index, c.code, "", v) : SetCdtVal(index, c.code, "", v);
    };
    set(2);
    const double before = get();
    g_told.clear();
    const int32_t r = set(c.typed);
    if (c.taken) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(get(), c.code == 321 ? c.typed : double(float(c.typed)));
    } else {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(get(), before);
      ASSERT_EQ(g_told.size(), 1u);
      EXPECT_EQ(g_told[0].kind, c.kind);
      EXPECT_EQ(g_told[0].what, c.what);
    }
  }
  // A load is read in its unit: 1e9 Mcf an hour is 1e12 cfh.
  SetNdtVal(b, 363, "", 1000);
  EXPECT_EQ(SetNdtVal(b, 305, "", 1e9), -2);
  EXPECT_EQ(SetNdtVal(b, 305, "", 1e6), 0);
  // A vertex place no number is refused as well.
  const int32_t v = add_vertex(1, 0, 5, 5);
  EXPECT_EQ(SetVtxVal(v, 803, kInf), -2);
  EXPECT_EQ(GetVtxVal(v, 803), 5);
}

// The user graphics', user texts' and fitting rows' setters refuse what
// their fields cannot hold as well: a single past its range (once a cast
// to infinity), no number (once a NaN kept, or a 0 for a whole field).
TEST_F(FieldRangesTest, AnnotationsAndFittingsTakeNoValueTheirFieldsCannotHold) {
  ReallocTXY(1);
  const int32_t t = GetNextGtxCnt();
  UpdateTXY(t, 1, 2, 5, 0, 0, 0, 0, 0, 30001, "Legend");
  ReallocUgd(1);
  const int32_t g = GetNextUgdCnt();
  UpdateUGDXY(g, 1, 0, 0, 0, 5, 5, 0, 0, 0, 0, 1, 0);
  ASSERT_EQ(ReallocFdt(1), 1);
  SetGtxVal(t, 603, "", 2);
  SetUgdVal(g, 709, 30);
  SetFdtVal(1, 905, "", 4);
  SetFdtVal(1, 902, "", 3);
  for (double v : {1e39, kInf, std::nan("")}) {
    SCOPED_TRACE(v);
    g_told.clear();
    EXPECT_EQ(SetGtxVal(t, 603, "", v), -2);
    EXPECT_EQ(GetGtxVal(t, nullptr, 603), 2);
    EXPECT_EQ(SetUgdVal(g, 709, v), -2);
    EXPECT_EQ(GetUgdVal(g, 709), 30);
    EXPECT_EQ(SetFdtVal(1, 905, "", v), -2);
    EXPECT_EQ(GetFdtVal(1, nullptr, 905), 4);
    EXPECT_EQ(g_told.size(), 3u);
  }
  EXPECT_EQ(SetFdtVal(1, 902, "", kInf), -2);
  EXPECT_EQ(GetFdtVal(1, nullptr, 902), 3);
  EXPECT_EQ(SetUgdVal(g, 703, 1e300), 1);  // a place is a double
  // The fitting rows outlive FreeModel: left as other tests find them.
  SetFdtVal(1, 902, "", 0);
  SetFdtVal(1, 905, "", 0);
}
