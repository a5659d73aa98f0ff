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
  int32_t t = 0, g = 0, v = 0;  // a user text, a user graphic, a vertex

  void make_annotations() {
    ReallocTXY(1);
    t = GetNextGtxCnt();
    UpdateTXY(t, 1, 2, 5, 0, 0, 0, 0, 0, 30001, "Legend");
    ReallocUgd(1);
    g = GetNextUgdCnt();
    UpdateUGDXY(g, 1, 0, 0, 0, 5, 5, 0, 0, 0, 0, 1, 0);
    ASSERT_EQ(ReallocFdt(1), 1);
    v = add_vertex(1, 0, 5, 5);
  }
  // Field `code` of the record of `kind` (1 node, 2 link, 3 customer, 4
  // vertex, 5 graphic, 6 text, 7 fitting row 1): its setter's answer (0
  // taken, -2 refused) and its value.
  int32_t set(int kind, int32_t code, double x) {
    switch (kind) {
      case 1:
        return SetNdtVal(b, code, "", x);
      case 2:
        return SetPdtVal(link, code, "", x);
      case 3:
        return SetCdtVal(cust, code, "", x);
      case 4:
        return SetVtxVal(v, code, x);
      case 5: {  // these two answer 1 for a value taken
        const int32_t r = SetUgdVal(g, code, x);
        return r == 1 ? 0 : r;
      }
      case 6: {
        const int32_t r = SetGtxVal(t, code, "", x);
        return r == 1 ? 0 : r;
      }
      default:
        return SetFdtVal(1, code, "", x);
    }
  }
  double get(int kind, int32_t code) {
    switch (kind) {
      case 1:
        return GetNdtVal(b, nullptr, code);
      case 2:
        return GetPdtVal(link, nullptr, code);
      case 3:
        return GetCdtVal(cust, nullptr, code);
      case 4:
        return GetVtxVal(v, code);
      case 5:
        return GetUgdVal(g, code);
      case 6:
        return GetGtxVal(t, nullptr, code);
      default:
        return GetFdtVal(1, nullptr, code);
    }
  }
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
      // Past a single the field says its name too: one wording for every
      // value it refuses.
      {1, 9, 1e39, false, "Set Pressure", "Regulator"},  // past a single: once stored as its largest
      {1, 9, kInf, false, "Set Pressure", "Regulator"},  // once stored as 0
      {1, 9, std::nan(""), false, "Set Pressure", "Regulator"},
      {1, 9, 99985, true, "", ""},
      {2, 9, 1e30, false, "Set Pressure", "Compressor"},
      {2, 9, -100020, false, "Set Pressure", "Compressor"},
      {2, 9, 100, true, "", ""},
      {3, 9, 500, false, "Valve Opening", "Valve"},
      {3, 9, -5, false, "Valve Opening", "Valve"},
      {3, 9, 100, true, "", ""},
      {3, 9, 1e40, false, "Valve Opening", "Valve"},
      {0, 9, -5, false, "Length", "Pipe"},
      {0, 9, 1e30, true, "", ""},  // a length has no bound below a single's
      {0, 11, -1, false, "Efficiency", "Pipe"},
      // A rating is none (0) or above, and no more than a node's pressure.
      {0, 76, -5, false, "MAOP", "Pipe"},
      {0, 76, -1e30, false, "MAOP", "Pipe"},
      {0, 76, 1e30, false, "MAOP", "Pipe"},
      {0, 76, 1e40, false, "MAOP", "Pipe"},
      {0, 76, 0, true, "", ""},
      {0, 76, 60, true, "", ""},
      // No annotation type: such a link would neither report nor solve. An
      // older table's ordinary type past 30,000 is taken.
      {0, 17, 30002, false, "Facility Type", "Pipe"},
      {0, 17, 30003, false, "Facility Type", "Pipe"},
      {0, 17, 30005, false, "Facility Type", "Pipe"},
      {0, 17, 30006, false, "Facility Type", "Pipe"},
      {3, 17, 30002, false, "Facility Type", "Valve"},
      {0, 17, 30010, true, "", ""},
      {0, 17, 5, true, "", ""},
      {0, 38, -0.001, false, "Roughness", "Pipe"},
      {0, 4, 1e30, false, "Hydraulic Type", "Pipe"},  // past every whole number: once stored as 0
      {0, 23, 1e300, true, "", ""},                   // an offset is a double
      {0, 23, kInf, false, "Text Offset X", "Pipe"},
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
      // No gas has these in any unit (once every node of a model took a
      // viscosity of 1e30 from the defaults); those of a gas in the smallest
      // unit are held, a gravity marked unknown by its sign among them.
      {1, 317, 1e30, false, "Viscosity"},
      {1, 317, 110, true, ""},  // micropoise
      {1, 318, 1e30, false, "Specific Gravity"},
      {1, 318, -11, false, "Specific Gravity"},
      {1, 318, -0.6, true, ""},
      {1, 319, 1e30, false, "Specific Heat Ratio"},
      {1, 319, 1.67, true, ""},
      {1, 320, 1e30, false, "Heating Value"},
      {1, 320, 1.2e8, true, ""},  // butane, joules a cubic metre
      {1, 314, kInf, false, "Temperature"},
      {1, 321, 1e300, false, "X-Coordinate"},  // no place is that far
      {1, 321, std::nan(""), false, "X-Coordinate"},
      {3, 404, 1e30, false, "Load"},
      {3, 404, 250, true, ""},
      {3, 406, kInf, false, "X-Coordinate"},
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
  // The external loads are in cfh whatever the node's unit, as the solve
  // adds them: 5e9 cfh is within the range, 2e10 past it.
  for (int32_t external : {310, 341}) {
    EXPECT_EQ(SetNdtVal(b, external, "", 5e9), 0) << external;
    EXPECT_EQ(SetNdtVal(b, external, "", 2e10), -2) << external;
  }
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
  EXPECT_EQ(SetUgdVal(g, 703, 1e300), -2);  // no place is that far
  // The fitting rows outlive FreeModel: left as other tests find them.
  SetFdtVal(1, 902, "", 0);
  SetFdtVal(1, 905, "", 0);
}

// Every place of every kind of record is held to the store's one range of
// a coordinate by its setter (the annotation files' readers by the same
// table): its edges are taken, a place past them or no number is refused
// with the field's words and the record keeps what it held (an X of 1e30
// once made a network one dot).
TEST_F(FieldRangesTest, EveryPlaceIsHeldToTheStoresCoordinateRange) {
  make_annotations();
  struct Field {
    int kind;  // 1 node, 3 customer, 4 vertex, 5 graphic, 6 text
    int32_t code;
    const char* what;
  };
  const Field fields[] = {
      {1, 321, "X-Coordinate"}, {1, 322, "Y-Coordinate"},     {3, 406, "X-Coordinate"},
      {3, 407, "Y-Coordinate"}, {3, 416, "Tap X-Coordinate"}, {3, 417, "Tap Y-Coordinate"},
      {4, 803, "X-Coordinate"}, {4, 804, "Y-Coordinate"},     {5, 703, "X-Coordinate"},
      {5, 704, "Y-Coordinate"}, {5, 706, "X-Coordinate"},     {5, 707, "Y-Coordinate"},
      {6, 617, "X-Coordinate"}, {6, 618, "Y-Coordinate"}};
  // Taken: a state plane's feet, the edges themselves (1e12 is 10^12
  // exactly); refused: just past them, far past, no number.
  const double taken[] = {2.5e6, -1e12, 1e12, 999999999.5};
  const double refused[] = {1e30, -1e30, std::nextafter(1e12, 2e12), -1.000001e12, std::nan(""), kInf};
  for (const Field& f : fields) {
    SCOPED_TRACE(std::to_string(f.code));
    for (double x : taken) {
      EXPECT_EQ(set(f.kind, f.code, x), 0) << x;
      EXPECT_EQ(get(f.kind, f.code), x);
    }
    for (double x : refused) {
      set(f.kind, f.code, 42);
      g_told.clear();
      EXPECT_EQ(set(f.kind, f.code, x), -2) << x;
      EXPECT_EQ(get(f.kind, f.code), 42) << x;
      ASSERT_EQ(g_told.size(), 1u) << x;
      EXPECT_EQ(g_told[0].what, f.what);
    }
  }
}

// A whole-number field holds the numbers of its width, signed or unsigned
// as the record keeps it, and of a kind or a code only the codes it takes:
// a value past them is refused with the field's name and the field keeps
// what it held (each once took the value's low bits: a status of 256 came
// out 0, an open pipe). The widths and codes are the records' own layout.
TEST_F(FieldRangesTest, EveryWholeNumberFieldHoldsItsWidthOrRefuses) {
  make_annotations();
  constexpr double kU8Lo = 0, kU8Hi = 255, kI16Lo = -32768, kI16Hi = 32767;
  constexpr double kI32Lo = -2147483648.0, kI32Hi = 2147483647.0;
  struct Field {
    int kind;  // 1 node, 2 link, 3 customer, 4 vertex, 5 graphic, 6 text, 7 fitting
    int32_t code;
    double lo, hi;
  };
  const Field fields[] = {
      // Node: bytes, and the three 16-bit fields whose setter keeps a byte.
      {1, 303, kU8Lo, kU8Hi},
      {1, 306, kU8Lo, kU8Hi},
      {1, 307, kU8Lo, kU8Hi},
      {1, 308, kU8Lo, kU8Hi},
      {1, 311, kU8Lo, kU8Hi},
      {1, 312, kU8Lo, kU8Hi},
      {1, 315, kU8Lo, kU8Hi},
      {1, 326, kI16Lo, kI16Hi},
      {1, 328, kI32Lo, kI32Hi},
      {1, 330, kI16Lo, kI16Hi},
      {1, 331, kU8Lo, kU8Hi},
      {1, 332, kI16Lo, kI16Hi},
      {1, 346, kU8Lo, kU8Hi},
      {1, 348, kU8Lo, kU8Hi},
      {1, 360, kU8Lo, kU8Hi},
      {1, 367, kI16Lo, kI16Hi},
      {1, 371, kU8Lo, kU8Hi},
      {1, 376, kU8Lo, kU8Hi},
      {1, 377, kI32Lo, kI32Hi},
      {1, 381, kU8Lo, kU8Hi},
      // Link.
      {2, 1, kI32Lo, kI32Hi},
      {2, 4, 0, 5},
      {2, 5, kI16Lo, kI16Hi},
      {2, 6, kU8Lo, kU8Hi},
      {2, 8, kU8Lo, kU8Hi},
      {2, 17, kI16Lo, kI16Hi},
      {2, 18, kU8Lo, kU8Hi},
      {2, 22, kI16Lo, kI16Hi},
      {2, 26, kI16Lo, kI16Hi},
      {2, 27, kI32Lo, kI32Hi},
      {2, 29, kI16Lo, kI16Hi},
      {2, 30, kU8Lo, kU8Hi},
      {2, 32, kI16Lo, kI16Hi},
      {2, 34, kI16Lo, kI16Hi},
      {2, 58, kU8Lo, kU8Hi},
      {2, 81, kI32Lo, kI32Hi},
      {2, 82, kI32Lo, kI32Hi},
      {2, 83, kI32Lo, kI32Hi},
      {2, 84, kI16Lo, kI16Hi},
      {2, 99, kU8Lo, kU8Hi},
      {2, 106, kI32Lo, kI32Hi},
      {2, 107, kI32Lo, kI32Hi},
      {2, 128, kU8Lo, kU8Hi},
      // Customer: the status a whole 16-bit number.
      {3, 401, kI32Lo, kI32Hi},
      {3, 408, kI32Lo, kI32Hi},
      {3, 409, kI16Lo, kI16Hi},
      {3, 410, kI16Lo, kI16Hi},
      {3, 411, kI16Lo, kI16Hi},
      {3, 418, kI16Lo, kI16Hi},
      {3, 419, kI16Lo, kI16Hi},
      {3, 420, kI32Lo, kI32Hi},
      {3, 421, 0, 32767},  // a count of dwellings: none or more
      {3, 425, kI16Lo, kI16Hi},
      {3, 426, kI16Lo, kI16Hi},
      {3, 427, kI16Lo, kI16Hi},
      {3, 431, kI16Lo, kI16Hi},
      {3, 433, kI32Lo, kI32Hi},
      {3, 436, kI16Lo, kI16Hi},
      {3, 437, kI16Lo, kI16Hi},
      {3, 443, kI16Lo, kI16Hi},
      {3, 446, kI16Lo, kI16Hi},
      {3, 451, kI32Lo, kI32Hi},
      {3, 452, kI32Lo, kI32Hi},
      {3, 458, kU8Lo, kU8Hi},
      // Vertex.
      {4, 801, kI32Lo, kI32Hi},
      {4, 802, 0, 8},
      // User graphic.
      {5, 701, kI32Lo, kI32Hi},
      {5, 702, kI16Lo, kI16Hi},
      {5, 710, kI16Lo, kI16Hi},
      {5, 711, kI32Lo, kI32Hi},
      {5, 713, kI16Lo, kI16Hi},
      {5, 714, kI32Lo, kI32Hi},
      {5, 715, kI16Lo, kI16Hi},
      {5, 720, kI16Lo, kI16Hi},
      {5, 725, kI32Lo, kI32Hi},
      // User text.
      {6, 602, kI16Lo, kI16Hi},
      {6, 605, kI16Lo, kI16Hi},
      {6, 606, kI16Lo, kI16Hi},
      {6, 607, kI16Lo, kI16Hi},
      {6, 608, kI32Lo, kI32Hi},
      {6, 610, kI32Lo, kI32Hi},
      {6, 611, kI16Lo, kI16Hi},
      {6, 613, kI16Lo, kI16Hi},
      {6, 614, kI32Lo, kI32Hi},
      {6, 623, kI16Lo, kI16Hi},
      {6, 624, kI16Lo, kI16Hi},
      {6, 632, kI16Lo, kI16Hi},
      {6, 633, kI32Lo, kI32Hi},
      // Fitting row.
      {7, 902, kI16Lo, kI16Hi},
      {7, 903, kI32Lo, kI32Hi},
      {7, 904, kI16Lo, kI16Hi},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(std::to_string(f.kind) + " " + std::to_string(f.code));
    // Each end of the width is held as given, a fraction toward zero.
    for (double x : {f.lo, f.hi, f.lo + 0.9, f.hi - 0.9}) {
      EXPECT_EQ(set(f.kind, f.code, x), 0) << x;
      EXPECT_EQ(get(f.kind, f.code), std::trunc(x)) << x;
    }
    const double held = get(f.kind, f.code);
    g_told.clear();
    for (double x : {f.lo - 1, f.hi + 1, f.hi + 65536, f.lo - 1e12, 1e30, std::nan(""), kInf}) {
      EXPECT_EQ(set(f.kind, f.code, x), -2) << x;
      EXPECT_EQ(get(f.kind, f.code), held) << x;
    }
    ASSERT_EQ(g_told.size(), 7u);
    EXPECT_EQ(g_told[0].code, f.code);
    EXPECT_NE(g_told[0].what, "Value");  // the field says its name
  }
  // The fitting rows outlive FreeModel: left as other tests find them.
  SetFdtVal(1, 902, "", 0);
  SetFdtVal(1, 903, "", 0);
  SetFdtVal(1, 904, "", 0);
}

// A value a user typed for a whole-number field is a whole number: a
// fraction is refused with the field's words (a unit count of 0.5 was
// stored as 0 by every road, "2 Records Were Updated..." with both 0),
// where the setter itself keeps storing a file's value toward zero.
TEST_F(FieldRangesTest, ATypedFractionIsRefusedByAWholeNumberField) {
  const struct {
    int32_t kind, index, code;
    const char* what;
  } whole[] = {{3, cust, 421, ""}, {3, cust, 409, ""}, {1, a, 326, ""}, {2, link, 5, ""}, {2, link, 18, ""},
               {4, 1, 802, ""}};
  for (const auto& f : whole) {
    SCOPED_TRACE(std::to_string(f.kind) + " " + std::to_string(f.code));
    for (double x : {0.5, 2.5, 1.25}) {
      char what[41] = {}, item[41] = {};
      EXPECT_EQ(TypedValueRefusedWords(f.kind, f.index, f.code, x, what, item), 0) << x;
      EXPECT_STRNE(what, "");
      EXPECT_STRNE(what, "Value");  // the field says its name
      EXPECT_EQ(ValueRefusedWords(f.kind, f.index, f.code, x, nullptr, nullptr), 1) << x;
    }
    EXPECT_EQ(TypedValueRefusedWords(f.kind, f.index, f.code, 2, nullptr, nullptr),
              ValueRefusedWords(f.kind, f.index, f.code, 2, nullptr, nullptr));
  }
  // A field that holds a fraction takes one typed.
  EXPECT_EQ(TypedValueRefusedWords(2, link, 9, 0.5, nullptr, nullptr), 1);
  EXPECT_EQ(TypedValueRefusedWords(1, a, 305, 2.5, nullptr, nullptr), 1);
}

// The values the review wrote, each once stored as another number.
TEST_F(FieldRangesTest, TheReviewsWrappedValuesAreRefused) {
  SetPdtVal(link, 6, "", 1);  // a closed pipe
  g_told.clear();
  EXPECT_EQ(SetPdtVal(link, 6, "256", 256), -2);
  EXPECT_EQ(GetPdtVal(link, nullptr, 6), 1) << "the pipe stays closed (256 was stored as 0, open)";
  ASSERT_EQ(g_told.size(), 1u);
  EXPECT_EQ(g_told[0].what, "Status");
  EXPECT_EQ(g_told[0].item, "Pipe");
  const struct {
    int kind;
    int32_t code;
    double typed, wrapped;  // what the field once held
  } cases[] = {
      {2, 5, 2147483647, -1},          // Equation
      {1, 360, 256, 0},                // Hydraulic Status
      {3, 408, -1e12, 727379968},      // Symbol Color
      {1, 311, 32767, 255},            // Adjust External Q By DF
      {6, 602, 40000, 40000 - 65536},  // a user text's rotation
  };
  make_annotations();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    set(c.kind, c.code, 1);
    EXPECT_EQ(set(c.kind, c.code, c.typed), -2);
    EXPECT_EQ(get(c.kind, c.code), 1);
    EXPECT_NE(get(c.kind, c.code), c.wrapped);
  }
}

// A road that says one refusal for many records asks first: the words the
// setter would give, nothing told and nothing written; and what each text
// field keeps, its closing zero aside.
TEST_F(FieldRangesTest, AskedBeforeWritingTheWordsAndTheTextWidthsAreTheSetters) {
  char what[41] = {}, item[41] = {};
  const float load = float(GetCdtVal(cust, nullptr, 404));
  EXPECT_EQ(ValueRefusedWords(3, cust, 404, 2e10, what, item), 0);
  EXPECT_STREQ(what, "Load");
  EXPECT_STREQ(item, "Customer");
  EXPECT_EQ(ValueRefusedWords(2, link, 22, 40000, what, item), 0);
  EXPECT_STREQ(what, "Customer Count");
  EXPECT_STREQ(item, "Pipe");
  EXPECT_EQ(ValueRefusedWords(1, a, 305, -2e10, nullptr, nullptr), 0);
  EXPECT_EQ(ValueRefusedWords(1, a, 305, -2e9, what, item), 1);
  EXPECT_STREQ(what, "");
  EXPECT_TRUE(g_told.empty());
  EXPECT_FLOAT_EQ(float(GetCdtVal(cust, nullptr, 404)), load);
  const struct {
    int32_t kind, code, width;
  } widths[] = {{1, 301, 40}, {1, 304, 10}, {1, 309, 10}, {2, 7, 20},  {2, 10, 10}, {2, 13, 10},
                {2, 15, 10},  {2, 43, 20},  {2, 49, 10},  {3, 405, 10}, {3, 422, 40}, {1, 305, 0},
                {2, 9, 0},    {3, 43, 0},   {4, 801, 0}};
  for (const auto& w : widths) EXPECT_EQ(FieldTextWidth(w.kind, w.code), w.width) << w.kind << " " << w.code;
  // The widths are what the setters keep: one more character is cut.
  const std::string id(21, 'L');
  SetPdtVal(link, 43, id.c_str(), 0);
  char b[64] = {};
  GetPdtVal(link, b, 43);
  EXPECT_EQ(std::string(b).size(), size_t(FieldTextWidth(2, 43)));
}
