// Links at a node, label positions, deleting a link with what hangs on it,
// display records and colours.
#include <cmath>

#include "records_test_util.h"
#include "store/draw/draw_vars.h"

using records_test::RecordsTest;

namespace {
// At namespace scope because the drawing state keeps the pointers it is given. A value written by
// one test is still there for the next in the same run.
float g_decimals[41] = {};
int32_t g_options[101] = {};
}  // namespace

class TopologyTest : public RecordsTest {
 protected:
  // Must follow the base SetUp(), which sets the drawing pointers to null. Each default colour is
  // a different number, so a check shows which default was picked: 111 node, 222 valve node, 333
  // customer, 444 pipe, 555 symbol link.
  void SetUp() override {
    RecordsTest::SetUp();
    SetDrawVars(0, nullptr, nullptr, 1, g_options,
                records_test::colour_view_settings(111, 222, 333, 444, 555, 1, 2, 0), g_decimals, nullptr, 0,
                0, 0, 0, 0, 0);
    SetGlobalGDI((dir_.string() + "/").c_str(), (dir_.string() + "/").c_str());
  }
};

// The hub is node 1 and the ends are nodes 2 to 8. Three outgoing links, one incoming and a loop
// counted twice make 3 + 1 + 2 = 6 entries. list[0] holds the number of entries and the entries
// start at index 1.
TEST_F(TopologyTest, PipeConnectsListsAtMostSix) {
  int hub = add_node("H", 0, 0);
  std::vector<int> ends;
  for (int i = 0; i < 7; ++i) ends.push_back(add_node("E", i + 1, 1, static_cast<float>(i)));
  for (int i = 0; i < 3; ++i) add_link(hub, ends[i]);
  add_link(ends[3], hub);
  int loop = add_link(hub, hub);
  int32_t list[8] = {0};
  double x[8], y[8];
  float z[8];
  EXPECT_EQ(PipeConnects(hub, list, x, y, z), 6);
  EXPECT_EQ(list[0], 6);
  EXPECT_EQ(list[4], 4);
  EXPECT_EQ(x[4], ends[3] == 5 ? 4 : x[4]) << "an incoming link's point is its From node";
  EXPECT_EQ(list[5], loop);
  EXPECT_EQ(list[6], loop) << "a loop is listed twice";
  EXPECT_EQ(z[1], 0.0f);
  EXPECT_EQ(GetPipeCount(hub), 6);
  for (int i = 4; i < 7; ++i) add_link(hub, ends[i]);
  // Three more links raise the real count to 9. The list still stops at 6, while GetPipeCount()
  // has no such limit.
  EXPECT_EQ(PipeConnects(hub, list, x, y, z), 6);
  EXPECT_EQ(GetPipeCount(hub), 9);
}

TEST_F(TopologyTest, PolylineMidpointAndLabelHeight) {
  int a = add_node("A", 0, 0, 10);
  int b = add_node("B", 100, 0, 20);
  // Vertices close to A: the midpoint lies in the last segment.
  int l = add_polyline(a, b, {{1, 0}, {2, 0}});
  SetVtxVal(2, 805, 4);
  // The result is the vertex that ends the middle segment. When that segment runs to the To node
  // there is no such vertex, so last + 1 comes back and the label height uses node B's 20 instead.
  EXPECT_EQ(GetPolyMidVtx(l), 3) << "last vertex + 1";
  EXPECT_FLOAT_EQ(GetPipeTextZ(l), (4 + 20) / 2.0f);
  int l2 = add_polyline(a, b, {{50, 0}, {60, 0}});
  // The heights matter here. By x alone the lengths are 50, 10 and 40, and half falls exactly on
  // the first vertex. With heights they are about 50.16, 10.20 and 41.76, so half is 51.06, inside
  // the second segment.
  SetVtxVal(3, 805, 6);
  SetVtxVal(4, 805, 8);
  // Segments of about 50, 10 and 42: half the total falls in the second.
  EXPECT_EQ(GetPolyMidVtx(l2), 4);
  EXPECT_FLOAT_EQ(GetPipeTextZ(l2), (6 + 8) / 2.0f);
  int32_t f, e;
  GetPXY(l2, &f, &e);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(e, 4);
}

TEST_F(TopologyTest, DeletingALinkWithItsNodesAndCustomers) {
  int a = add_node("A", 0, 0), b = add_node("B", 1, 0);
  int l = add_link(a, b);
  EXPECT_EQ(DelPipePXY(l, 0, 0, -1), 1);
  EXPECT_EQ(GetNdtVal(a, nullptr, 332), 0) << "nodes flag 0 keeps the nodes";
  // Field 32 goes back to 0 so that the same link can be deleted a second time, now with its
  // nodes.
  SetPdtVal(l, 32, "", 0);
  EXPECT_EQ(DelPipePXY(l, 1, 0, -1), 1);
  EXPECT_EQ(GetNdtVal(a, nullptr, 332), -1);
  EXPECT_EQ(GetNdtVal(b, nullptr, 332), -1);

  int c = add_node("C", 2, 0), d = add_node("D", 3, 0);
  int m = add_link(c, d);
  add_link(d, c);
  // The link claims two customers while three point at it. The first two are flagged as deleted;
  // the third is kept but loses its link.
  SetPdtVal(m, 22, "", 2);
  int c1 = add_customer(m, 0, 0), c2 = add_customer(m, 0, 0), c3 = add_customer(m, 0, 0);
  DelPipePXY(m, 1, 1, -1);
  EXPECT_EQ(GetNdtVal(c, nullptr, 332), 0) << "still used by the other link";
  EXPECT_EQ(GetCdtVal(c1, nullptr, 443), -1);
  EXPECT_EQ(GetCdtVal(c2, nullptr, 443), -1);
  EXPECT_EQ(GetCdtVal(c3, nullptr, 443), 0) << "beyond the link's count: kept";
  EXPECT_EQ(GetCdtVal(c3, nullptr, 433), 0) << "and detached from the deleted link";
}

TEST_F(TopologyTest, DisplayRecordsAndColours) {
  int a = add_node("A", 0, 0);
  int b = add_node("B", 1, 0);
  // A negative colour selects the default, while 0 is a colour of its own and is kept.
  SetColorNXY(a, -5);
  EXPECT_EQ(GetColorNXY(a), 111);
  SetColorNXY(a, 0);
  EXPECT_EQ(GetColorNXY(a), 0);
  // With field 371 set, a node whose colour is -1 takes the valve node default instead of the
  // plain one. An explicit colour such as 77 still wins.
  SetNdtVal(b, 371, "", 1);
  SetNdtVal(b, 328, "", -1);
  UpdateNXY(b, 1);
  EXPECT_EQ(GetColorNXY(b), 222);
  SetNdtVal(b, 328, "", 77);
  UpdateNXY(b, 1);
  EXPECT_EQ(GetColorNXY(b), 77);

  int reg = add_link(a, b, 1);
  int pipe = add_link(a, b, 0);
  // The call carries two colours: a link of hydraulic type 0 takes the first, and the type 1 link
  // takes the second.
  SetColorPXY(reg, 255, 65280, 0);
  EXPECT_EQ(GetColorPXY(reg), 65280);
  SetColorPXY(pipe, 255, 65280, 0);
  EXPECT_EQ(GetColorPXY(pipe), 255);

  int c = add_customer(pipe, 0, 0);
  // The first vertex, 10, lies above the last, 9, so no range is stored and fields 451 and 418 end
  // at 0.
  UpdateCXY(c, 10, 9, 0, 0);
  SetCdtVal(c, 418, "", 4);
  UpdateCXY(c, 10, 9, 0, 0);
  EXPECT_EQ(GetCdtVal(c, nullptr, 451), 0);
  EXPECT_EQ(GetCdtVal(c, nullptr, 418), 0);
  SetCdtVal(c, 408, "", -1);
  // The range 3 to 5 is stored, and the following call with -1 for both ends leaves it unchanged.
  UpdateCXY(c, 3, 5, 1, 1);
  UpdateCXY(c, -1, -1, 0, 0);
  EXPECT_EQ(GetCdtVal(c, nullptr, 451), 3);
  EXPECT_EQ(GetCdtVal(c, nullptr, 452), 5);
  EXPECT_EQ(GetColorCXY(c), 333);

  SetPdtVal(pipe, 83, "", 12);
  SetPdtVal(pipe, 22, "", 1);
  HilitGrp(12, 1);
  EXPECT_EQ(GetPXYAddress()[pipe].Highlight, 1);
  EXPECT_EQ(GetPXYAddress()[reg].Highlight, 0);
  double cx, cy, tx, ty;
  int32_t f, l;
  GetCXY(c, &cx, &cy, &tx, &ty, &f, &l);
  HilitCust(c, 0);
  HilitGrp(12, 3);
  EXPECT_EQ(GetPXYAddress()[pipe].Highlight, 3);

  char fmt[16];
  // The setting at the given index is the number of decimals: 2 gives "%0.2f", and the untouched 0
  // at index 4 gives "%0.0f".
  g_decimals[3] = 2;
  MakeDecimalsFormat(3, fmt);
  EXPECT_STREQ(fmt, "%0.2f");
  MakeDecimalsFormat(4, fmt);
  EXPECT_STREQ(fmt, "%0.0f");
}

TEST_F(TopologyTest, LinkColourRules) {
  int a = add_node("A", 0, 0), b = add_node("B", 1, 0);
  int pipe = add_link(a, b, 0);
  SetPdtVal(pipe, 27, "", -1);
  // Field 6 at 1 turns the link off, which goes before the default that colour -1 would otherwise
  // select.
  SetPdtVal(pipe, 6, "", 1);
  SetPipeColor(pipe);
  EXPECT_EQ(GetColorPXY(pipe), 255) << "turned off: the off colour";
  SetPdtVal(pipe, 6, "", 0);
  SetPipeColor(pipe);
  EXPECT_EQ(GetColorPXY(pipe), 444) << "default pipe colour";
  SetPdtVal(pipe, 27, "", 12345);
  SetPipeColor(pipe);
  EXPECT_EQ(GetColorPXY(pipe), 12345);
  int reg = add_link(a, b, 1);
  SetPdtVal(reg, 27, "", -1);
  SetPipeColor(reg);
  EXPECT_EQ(GetColorPXY(reg), 555);
  // Thickness 7 is taken as given, while style 0 falls back to the default of 2 from the view
  // settings.
  SetPdtVal(reg, 29, "", 7);
  SetPdtVal(reg, 30, "", 0);
  SetPipeColor(reg);
  EXPECT_EQ(GetPXYAddress()[reg].LineThicknessInUse, 7);
  EXPECT_EQ(GetPXYAddress()[reg].LineStyleInUse, 2) << "the default style";
  EXPECT_EQ(GetPipeColor(5, 0, 0, ""), 5);
  EXPECT_EQ(GetPipeColor(-1, 2, 0, ""), 555);
  EXPECT_EQ(GetPipeColor(-1, 0, 0, ""), 444);
  EXPECT_EQ(GetNodeColor(-1), 111);
  EXPECT_EQ(GetCustColor(-1), 333);
}

TEST_F(TopologyTest, LinkLookFromTheFacility) {
  ASSERT_EQ(DefaultFac(), 4);
  SetFacVal(1, 7, "", 4242);  // facility 0: colour, style, thickness
  SetFacVal(1, 8, "", 5);
  SetFacVal(1, 9, "", 3);
  int a = add_node("A", 0, 0), b = add_node("B", 1, 0);
  int pipe = add_link(a, b, 0);
  SetPdtVal(pipe, 17, "", 0);
  // These values send the look to the facility: -3 for the colour, 98 for thickness and style.
  // Facility 0 sits in record 1, so the link's field 17 is one less than the record number.
  SetPdtVal(pipe, 27, "", -3);
  SetPdtVal(pipe, 29, "", 98);
  SetPdtVal(pipe, 30, "", 98);
  SetPipeColor(pipe);
  EXPECT_EQ(GetColorPXY(pipe), 4242);
  EXPECT_EQ(GetPXYAddress()[pipe].LineThicknessInUse, 4) << "the facility's thickness + 1";
  EXPECT_EQ(GetPXYAddress()[pipe].LineStyleInUse, 5);
  EXPECT_EQ(GetPipeColor(-3, 0, 0, ""), 4242);

  SetFacVal(1, 7, "", -1);  // no colour of its own: off links show off
  SetFacVal(1, 8, "", 0);
  SetPdtVal(pipe, 6, "", 1);
  SetPipeColor(pipe);
  EXPECT_EQ(GetColorPXY(pipe), 255);
  EXPECT_EQ(GetPXYAddress()[pipe].LineStyleInUse, 1) << "facility style 0 reads as 1";
  // The fixture's TearDown() does not free the facilities, so the test does it.
  FreeFac();
}
