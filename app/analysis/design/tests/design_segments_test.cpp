// Attribute segments: markers, segment numbers, field sets, lengths from
// the geometry, the tidy-ups, the composite reset and segment insertion.
#include <cmath>

#include "analysis/design/tests/design_test_support.h"
#include "base/geometry_helpers.h"

namespace nv::analysis::design::test {
namespace {

using SegmentsTest = DesignTest;

// Pipe 1 from (0,0) to (100,0), a polyline through (30,40) [marker] and
// (60,40); customer 1 served from it.
void pipe_with_markers(const std::vector<DesignTest::Vx>& vs) {
  // One main, pipe 1 between the two nodes, is all these tests need; the 100 ft between the nodes
  // matters only until the vertices below bend the line.
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  char t[8] = {};
  const int32_t first = DesignTest::add_vertices(GetPdtVal(1, t, 1), vs);
  // Item 28 is the pipe's shape: 4 makes it a polyline here, and 1 makes an arc in the test of
  // straight and arc pipes. Without it the added vertices would not belong to a polyline.
  SetPdtVal(1, 28, "", 4);
  // The range is inclusive, hence the - 1: three vertices starting at index first end at first +
  // 2. An empty list would give a last index below the first.
  UpdatePXY(1, first, first + int32_t(vs.size()) - 1, 0);
}

TEST_F(SegmentsTest, PipeLengthsFollowThePolylineAndItsMarkers) {
  // The middle vertex is an ordinary bend. It adds length but closes no segment, so segment 2 runs
  // 30 ft across and then 20 ft down before its marker.
  pipe_with_markers({{30, 40, kVtxPipeAttr}, {60, 40, 0}, {60, 20, kVtxPipeAttr}});
  PipeLengths l{};
  const float total = Calc_Pipe_Seg_Lengths(1, l);
  // Legs written out: 50, then 30 + 20, then the leg (60,20)-(100,0).
  const double last = std::hypot(40.0, 20.0);
  // Element 0 holds the number of segments and the lengths start at element 1. Two markers cut the
  // pipe into three.
  EXPECT_EQ(l[0], 3);
  EXPECT_FLOAT_EQ(l[1], 50);
  EXPECT_FLOAT_EQ(l[2], 50);
  EXPECT_FLOAT_EQ(l[3], float(last));
  EXPECT_FLOAT_EQ(total, float(100 + last));
  EXPECT_EQ(Count_Att_Markers(1, kSegPipe), 2);
  EXPECT_EQ(Vertex_Seg_Number(1, 1, kSegPipe), 2);  // a marker starts the next segment
  // Vertex 2 carries no marker, so it belongs to the segment that vertex 1 opened.
  EXPECT_EQ(Vertex_Seg_Number(1, 2, kSegPipe), 2);
  EXPECT_EQ(Vertex_Seg_Number(1, 3, kSegPipe), 3);
}

TEST_F(SegmentsTest, StraightArcAndNodelessPipes) {
  nv::editor::test::make_model({{0, 0}, {30, 40}}, {{1, 2}, {1, 2}, {1, 0}});
  SetPdtVal(2, 28, "", 1);
  SetPdtVal(2, 9, "", 75);
  SetPdtVal(2, 10, "FT", 0);
  PipeLengths l{};
  EXPECT_FLOAT_EQ(Calc_Pipe_Seg_Lengths(1, l), 50);
  EXPECT_EQ(l[0], 1);
  // An arc is one segment of the pipe's own length.
  EXPECT_FLOAT_EQ(Calc_Pipe_Seg_Lengths(2, l), 75);
  EXPECT_EQ(l[0], 1);
  // Pipe 3 has node 0 at one end, so there is nothing to measure. The array still holds the arc's
  // count of 1, so the zero below shows that the count is reset.
  EXPECT_FLOAT_EQ(Calc_Pipe_Seg_Lengths(3, l), 0);
  EXPECT_EQ(l[0], 0);
  EXPECT_EQ(Count_Att_Markers(1, kSegPipe), 0);
  // Pipe 1 has no vertices, so vertex 5 gives segment 0 and not an error. The unknown kind 7 in
  // the next check likewise counts no markers.
  EXPECT_EQ(Vertex_Seg_Number(1, 5, kSegPipe), 0);
  EXPECT_EQ(Count_Att_Markers(1, 7), 0);
}

TEST_F(SegmentsTest, GreatCircleLegsInGeographicModels) {
  nv::editor::test::make_model({{0, 0}, {1, 0}}, {{1, 2}});
  // The coordinate unit text switches the measurement from plane distance, which would give 1
  // here, to the great circle. Unit_Names[2] asks for the result in feet.
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  nv::shell::model_values().Unit_Names[2] = "FT";
  PipeLengths l{};
  Calc_Pipe_Seg_Lengths(1, l);
  // One degree of longitude on the equator: R * pi / 180, in feet.
  const double ft = 6371009 / 0.3048 * 3.14159265358979 / 180;
  // The tolerance is relative: one part in ten thousand of about 364,800 ft, or some 36 ft.
  EXPECT_NEAR(l[1], ft, ft * 1e-4);
}

TEST_F(SegmentsTest, ServiceMarkersGovernorAndBranchTap) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
  // From the tap (0,0): attribute, branch tap, governor, then the customer.
  service(1, 0, 40, 0, 0, 1, {{0, 10, kVtxServiceAttr}, {0, 20, kVtxBranchTap}, {0, 30, kVtxGovernor}}, "A");
  // Each marker closes one segment, whatever its kind. The governor is the third marker and so
  // ends segment 3, and the tap, the second, ends segment 2.
  EXPECT_EQ(Governor_Segment(1), 3);
  EXPECT_EQ(Branch_Tap_Segment(1), 2);
  EXPECT_EQ(Count_Att_Markers(1, kSegCust), 3);
  ServiceLengths l{};
  EXPECT_FLOAT_EQ(Calc_Service_Seg_Lengths(1, l), 40);
  EXPECT_EQ(l[0], 4);
  for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(l[size_t(k)], 10) << k;
  // A governor before every other marker ends segment 1.
  service(2, 0, 40, 0, 0, 1, {{0, 10, kVtxGovernor}, {0, 20, kVtxServiceAttr}}, "B");
  EXPECT_EQ(Governor_Segment(2), 1);
  EXPECT_EQ(Branch_Tap_Segment(2), 0);
  // Off its main: nothing measured.
  SetCdtVal(2, 433, "", 0);
  EXPECT_FLOAT_EQ(Calc_Service_Seg_Lengths(2, l), 0);
  // The array still held 4 from customer 1, so a stale count would show here.
  EXPECT_EQ(l[0], 0);
}

TEST_F(SegmentsTest, MoreMarkersThanFieldSetsFoldIntoTheLastSegment) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  std::vector<Vx> vs;
  // Markers at 1 to 12 ft cut the 20 ft service into thirteen pieces, more than the ten lengths
  // that can be reported.
  for (int i = 1; i <= 12; ++i) vs.push_back({0, double(i), kVtxServiceAttr});
  service(1, 0, 20, 0, 0, 1, vs, "A");
  ServiceLengths l{};
  // The surplus is folded and not dropped, so the total remains the full 20 ft.
  EXPECT_FLOAT_EQ(Calc_Service_Seg_Lengths(1, l), 20);
  EXPECT_EQ(l[0], 10);
  EXPECT_FLOAT_EQ(l[10], 11);  // from the ninth marker to the customer
}

TEST_F(SegmentsTest, FieldSetsFollowSegIdxNotTheirSuffix) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  // Field set 2 describes segment 3 and field set 3 describes segment 2, so code that took the
  // suffix for the segment number would fail the checks below.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"SEG_IDX_2", "3"}, {"SEG_IDX_3", "2"},
                                               {"SURFACE_3", "GRASS"}, {"SIZE_3", "32PE"}, {"LENGTH_2", "7"}}),
                                cust_row("B", {})}));
  // The lookups below take no customer; they read the record found here.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
  EXPECT_EQ(Segment_Field_Set(2, kSegCust), "3");
  EXPECT_EQ(Segment_Field_Set(9, kSegCust), "");
  // A field set without a segment number counts as segment 0, so asking for segment 0 finds the
  // first unused set.
  EXPECT_EQ(Segment_Field_Set(0, kSegCust), "4");
  EXPECT_EQ(Free_Seg_Field_Set(kSegCust), 4);
  EXPECT_EQ(Get_Segment_Field(3, "LENGTH", kSegCust), "7");
  EXPECT_EQ(Get_Segment_Field(8, "LENGTH", kSegCust), "");
  std::vector<int16_t> segs, sets;
  // Element 0 of both lists is a filler, which lets segment k be read at index k.
  ASSERT_EQ(Order_Segment_Sets(segs, sets, kSegCust), 3);
  EXPECT_EQ(segs, (std::vector<int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(sets, (std::vector<int16_t>{0, 1, 3, 2}));
  // Splitting segment 2 copies field set 3's attributes into the free set.
  Insert_Service_Segment("A", 2, 3);
  // Segment 3, held in field set 2, moves up to 4 to make room. The new segment 3 goes into free
  // set 4, while set 3 keeps segment 2.
  EXPECT_EQ(field("A", "SEG_IDX_2"), "4");
  EXPECT_EQ(field("A", "SEG_IDX_4"), "3");
  EXPECT_EQ(field("A", "SURFACE_4"), "GRASS");
  EXPECT_EQ(field("A", "SIZE_4"), "32PE");
  // No SEG_IDX at all: one segment in field set 1.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "B", 1));
  ASSERT_EQ(Order_Segment_Sets(segs, sets, kSegCust), 1);
  EXPECT_EQ(segs[1], 1);
  EXPECT_EQ(sets[1], 1);
  Insert_Service_Segment("nobody", 1, 1);  // no record: nothing
}

TEST_F(SegmentsTest, InsertingRenumbersLaterSegmentsAndFittings) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"SEG_IDX_2", "2"}, {"SEG_IDX_3", "3"},
                                               {"FTG_SEG_1", "1"}, {"FTG_SEG_2", "3"}})}));
  // The last argument is the number of segments before the split: 3 here and 4 in the second call.
  Insert_Service_Segment("A", 1, 3);
  EXPECT_EQ(field("A", "SEG_IDX_2"), "3");
  EXPECT_EQ(field("A", "SEG_IDX_3"), "4");
  EXPECT_EQ(field("A", "SEG_IDX_4"), "2");
  EXPECT_EQ(field("A", "FTG_SEG_1"), "1");
  // A fitting stays with its pipe: the one on old segment 3 follows it to 4, and the one on
  // segment 1 stays.
  EXPECT_EQ(field("A", "FTG_SEG_2"), "4");
  // In the last segment nothing moves.
  Insert_Service_Segment("A", 4, 4);
  EXPECT_EQ(field("A", "SEG_IDX_3"), "4");
  EXPECT_EQ(field("A", "SEG_IDX_5"), "5");
}

TEST_F(SegmentsTest, TidyKeepsTheDataOfAServiceThatMeasuresNothing) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"SEG_IDX_2", "2"}, {"SEG_IDX_3", "2"},
                                               {"LENGTH_1", "5"}}),
                                cust_row("B", {{"SEG_IDX_1", "1"}, {"SEG_IDX_2", "2"}})}));
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
  ASSERT_TRUE(begin_att_edit(kSegCust));
  Tidy_Service_Field_Sets();
  store_att_edit(kSegCust);
  EXPECT_EQ(field("A", "SEG_IDX_1"), "1");
  // Segment number 0 releases a field set for reuse. Only set 1 of this record has a length.
  EXPECT_EQ(field("A", "SEG_IDX_2"), "0");  // zero length
  EXPECT_EQ(field("A", "SEG_IDX_3"), "0");  // duplicate
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "B", 1));
  ASSERT_TRUE(begin_att_edit(kSegCust));
  Tidy_Service_Field_Sets();
  store_att_edit(kSegCust);
  // No field set of B has a length, so a zero length says nothing about a single segment and the
  // numbers are kept.
  EXPECT_EQ(field("B", "SEG_IDX_2"), "2");
}

TEST_F(SegmentsTest, CsvRows) {
  std::string out;
  Write_CSV_Row(out, {"a", "b", "c"});
  // Rows are appended to the text, so the first one must survive this call.
  Write_CSV_Row(out, {"x"});
  EXPECT_EQ(out, "a,b,c\r\nx\r\n");
  std::vector<std::string> row{"a", "b"};
  // Only the texts are emptied; the row keeps its two columns.
  Clear_Row_Texts(row);
  EXPECT_EQ(row, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace nv::analysis::design::test
