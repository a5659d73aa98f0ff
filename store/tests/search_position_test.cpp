// Searches by position: links, nodes, customers, vertices and the combined
// pick, in plan, isometric and web-map views; distances against the
// geometry written out here.
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "annotation_test_util.h"
#include "store/model/search_geom.h"

using namespace records_test;

namespace {

class SearchTest : public AnnotationTest {
 protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    settings_[0] = 10;  // node symbol size: 1 display unit
    settings_[30] = 10;
    settings_[28] = settings_[32] = settings_[33] = settings_[114] = 1;
    view(0, 0);
  }
  // Plan (0), isometric (1) or web map (geo 1) over a view 100 units high
  // whose display unit is 1 world unit.
  void view(int16_t iso, int16_t geo) {
    SetDrawVars(0, nullptr, nullptr, 1, nullptr, settings_, nullptr, 0, 0, 0, iso, geo, 0, 0);
    SetNVGDIScale(0, 100, 100, 0, 100, 100, 1, 100);
  }
  int32_t settings_[200] = {};
};

TEST_F(SearchTest, PointToSegmentDistanceReach) {
  struct Case {
    double x, y, d;
  } cases[] = {{5, 3, 3}, {10.05, 0, 0}, {10.2, 0, 9999999}, {-0.05, 0, 0.05}, {-1, 0, 9999999}};
  for (const Case& c : cases)
    EXPECT_NEAR(nv::store::point_to_segment_distance(0, 0, 10, 0, c.x, c.y), c.d, 1e-6) << c.x;
}

TEST_F(SearchTest, LinksByPosition) {
  int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0), c = add_node("C", 0, 10),
          d = add_node("D", 10, 10);
  int32_t straight = add_link(a, b);
  int32_t reg = add_link(c, d, 1);
  int32_t poly = add_polyline(a, c, {{-5, 5}});
  for (int32_t l : {straight, reg, poly}) SetPdtVal(l, 28, "", l == poly ? 4 : 0);
  for (int32_t l = 1; l <= 3; ++l) ResetPipeFacSettings(l, l, 1, "PSIG", 0);
  // The nearest link however far, the distance written back.
  float best = 9999999;
  EXPECT_EQ(FindPipeXY(5, -1000, &best, 0, 0, 0, 0), straight);
  EXPECT_NEAR(best, std::hypot(5.0, 1000.0), 1e-3);  // beyond the segment's reach: its end
  // A click on a node: the lowest-indexed link ending there keeps it.
  best = 9999999;
  EXPECT_EQ(FindPipeXY(0, 0, &best, 0, 0, 0, 0), straight);
  best = 9999999;
  EXPECT_EQ(FindPipeXY(0, 0, &best, 0, 0, 0, a), reg);  // links of the excluded node are left out
  // The polyline's leg from (-5, 5) to C: the perpendicular from (-3, 8).
  best = 9999999;
  EXPECT_EQ(FindPipeXY(-3, 8, &best, 0, 0, 0, 0), poly);
  const double leg = std::fabs((5.0 * (8 - 5) - 5.0 * (-3 + 5))) / std::hypot(5.0, 5.0);
  EXPECT_NEAR(best, leg, 1e-5);

  EXPECT_EQ(FindPipeByLocation(0, 0, 0, 10, 0, 0, nullptr, nullptr, 0, 0.01f), straight);
  EXPECT_EQ(FindPipeByLocation(10, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0.01f), 0);
  EXPECT_EQ(FindPipeByLocation(0, 0, 0, 0, 10, 0, nullptr, nullptr, 0, 0.01f), 0);
  double vx[] = {-5}, vy[] = {5};
  EXPECT_EQ(FindPipeByLocation(0, 0, 0, 0, 10, 0, vx, vy, 1, 0.01f), poly);

  // Only pipes: the regulator at y 10 is never the nearest pipe.
  EXPECT_EQ(FindPipeClosePno(5, 9.5, 20), poly);  // C at 5.02 beats the straight pipe at 9.5
  EXPECT_EQ(FindPipeClosePno(5, 0.5, 1), straight);
  EXPECT_EQ(FindPipeClosePno(5, 3, 1), 0);
  double mx = 0, my = 0;
  float mz = 9;
  EXPECT_EQ(FindPipeCloseMid(5, 1, 1, &mx, &my, &mz), straight);
  EXPECT_EQ(mx, 5);
  EXPECT_EQ(my, 0);
  EXPECT_EQ(mz, 0);
}

TEST_F(SearchTest, AnArcThatCannotFormLeavesTheOtherPipesFound) {
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, settings_, nullptr, 0, 0, 0, 1, 0, 0, 0);
  int32_t a = add_node("A", 0, 0), b = add_node("B", 0, 0);  // coincident ends: no arc in isometric
  int32_t arc = add_link(a, b);
  int32_t v = add_vertex(static_cast<int32_t>(GetPdtVal(arc, nullptr, 1)), 8, 5, 1);
  SetPdtVal(arc, 28, "", 1);
  UpdatePXY(arc, 0, v, 0);
  int32_t c = add_node("C", 0, 5), d = add_node("D", 10, 5);
  int32_t later = add_link(c, d);
  ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
  EXPECT_EQ(FindPipeClosePno(5, 5.5, 1), later);
}

TEST_F(SearchTest, NodesAndTheCombinedPick) {
  int32_t far = add_node("FAR", 1000, 0);
  ResetPipeFacSettings(1, 0, 1, "PSIG", 0);
  int16_t kind = 0;
  EXPECT_EQ(FindAnyItemXY(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, &kind), far);
  EXPECT_EQ(kind, 2);
  // Equal distances: the combined pick keeps the first.
  int32_t left = add_node("L", -5, 50), right = add_node("R", 5, 50);
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 0, 0, 0, 0, 50, 0, 0, &kind), left);
  (void)right;
  // A label point finds its node.
  SetNdtVal(far, 323, "", 20);
  SetNdtVal(far, 324, "", 20);
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 0, 0, 0, 20, 20.5, 0, 0, &kind), far);

  // Fuzzy and snap ties: highest index against lowest index.
  int32_t p = add_node("P", 200, 200), q = add_node("Q", 200.5, 200);
  EXPECT_EQ(FindNodeFuzzy(200.2, 200, 1), q);
  EXPECT_EQ(FindNodeSnap(200.2, 200, 0, 1, 0), p);
  EXPECT_EQ(FindNodeFuzzyRno(p, 1), q);
  int32_t n1 = -1, n2 = -1;
  EXPECT_EQ(FindNodeFuzzy2x(200, 200, 1000, 0, 0.1f, &n1, &n2), 0);
  EXPECT_EQ(n1, p);
  EXPECT_EQ(n2, far);
  // Node tolerance from the setting -20: 20 x 0.1 x H x 0.01 = 0.02 H = 2.
  settings_[0] = -20;
  view(0, 0);
  EXPECT_EQ(FindNodeClose(1002, 0, 0), 0);  // box 100 x 0.0005 x 20 = 1
  EXPECT_EQ(FindNodeClose(1000.9, 0, 0), far);
  // A node 12 up: 12 away from a point of Z 0 in three dimensions, none in
  // plan.
  SetNdtVal(far, 313, "", 12);
  EXPECT_EQ(FindNodeClose(1000.9, 0, 0), 0);
  EXPECT_EQ(FindNodeClose(1000.9, 0, 12), far);
  EXPECT_EQ(FindNodeClosePlan(1000.9, 0), far);
  EXPECT_EQ(FindNodeClosePlan(1002, 0), 0);
  SetNdtVal(far, 313, "", 0);
  int32_t lone = add_node("LONE", 500, 500);
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 0, 0, 0, 501.9, 500, 0, 0, &kind), lone);

  // Isometric: the stored position transforms, the query does not.
  view(1, 0);
  const double ix = (500 + 500) * 0.8660254, iy = 0;
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 0, 0, 0, ix, iy, 0, 0, &kind), lone);
  EXPECT_EQ(FindNodeSnapPix(ix, iy, 0.1f), lone);
  EXPECT_EQ(FindNodeSnap(ix, iy, 0, 0.1f, 0), 0);
}

TEST_F(SearchTest, CustomersVerticesAndTexts) {
  int32_t a = add_node("A", 0, 0), b = add_node("B", 100, 0);
  int32_t l = add_link(a, b);
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
  int32_t c1 = add_customer(l, 10, 10), c2 = add_customer(l, 10, 10.1), c3 = add_customer(l, 30, 30);
  for (int32_t c : {c1, c2, c3}) UpdateCXY(c, -1, -1, 0, 1);
  // Equal distances: FindCust keeps the later one.
  EXPECT_EQ(FindCust(10, 10.05, 0), c2);
  EXPECT_EQ(FindCustFuzzy(10, 10, 0.5f, 0), c2);
  EXPECT_EQ(FindCustFuzzy(10, 10, 0.5f, 1), c1);
  uint8_t done[4] = {0, 0, 1, 0};
  EXPECT_EQ(FindCustFuzzyOnce(10, 10, 0.5f, 0, done), c1);
  int32_t list[5] = {};
  EXPECT_EQ(FindCustMultiRno(c1, list), 2);  // tolerance 10 x 0.1 / 2 = 0.5
  EXPECT_EQ(list[2], c2);
  EXPECT_EQ(FindCustMultiRno(c3, list), 1);

  int32_t id = static_cast<int32_t>(GetPdtVal(l, nullptr, 1));
  int32_t v1 = add_vertex(id, 0, 50, 5), v2 = add_vertex(id, 0, 50, -5), arcv = add_vertex(id, 8, 50, 0.1);
  int32_t orphan = add_vertex(0, 0, 50, 0.2);
  (void)arcv;
  (void)orphan;
  SetPdtVal(l, 28, "", 4);
  UpdatePXY(l, v1, v2, 0);
  EXPECT_EQ(FindVTXY(1, 50, 0), v2);  // tie: the later vertex
  EXPECT_EQ(FindVTXYAssoc(l, 1, 50, 0), v2);
  EXPECT_EQ(FindVTXYAssoc(l, 3, 50, 0), 0);
  int32_t owner = 0;
  EXPECT_EQ(FindVTXYFuzzy(0, 50, 4.5, 1, &owner), v1);
  EXPECT_EQ(owner, id);
  // The combined pick never takes an arc or ownerless vertex.
  int16_t kind = 0;
  EXPECT_EQ(FindAnyItemXY(0, 0, 0, 0, 0, 1, 50, 0.15, 0, 0, &kind), v1);
  EXPECT_EQ(kind, 6);

  int32_t t = add_text("note", 70, 70);
  SetGtxVal(t, 609, "", 0);
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 1, 0, 0, 70, 69, 0, 0, &kind), t);
  EXPECT_EQ(kind, 9);
  add_graphic(1, 0, 71, 71, 0, 0);
  EXPECT_EQ(FindAnyItemXY(0, 0, 0, 1, 1, 0, 71, 71.1, 0, 0, &kind), 1);
  EXPECT_EQ(kind, 8);

  // Web map: the query's picture Y becomes a latitude first.
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, settings_, nullptr, 0, 0, 0, 0, 1, 0, 0);
  SetNVGDIScale(0, 50, 1, 40, 100, 100, 1, 100);
  const double pict = CalcGeoY(45, 0, 50, 1, 40, 0);
  int32_t geo = add_node("GEO", 0.5, 45);
  EXPECT_EQ(FindAnyItemXY(1, 0, 0, 0, 0, 0, 0.5, pict, 0, 0, &kind), geo);
  // FindCust compares in picture Y instead.
  int32_t cg = add_customer(0, 0.25, 45);
  UpdateCXY(cg, -1, -1, 0, 1);
  EXPECT_EQ(FindCust(0.25, pict, 0), cg);
}

}  // namespace

// The grid a batch of location searches uses finds what the full scan
// finds: the last matching node and the first matching pipe, at and just
// beyond the tolerance, across cell edges and at negative coordinates; it
// takes in nodes added meanwhile and leaves another tolerance to the scan.
TEST_F(SearchTest, LocationGridFindsWhatTheScanFinds) {
  const float tol = 0.5f;
  std::vector<int32_t> nodes;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) nodes.push_back(add_node("N", -3 + i * 0.5, -3 + j * 0.5));
  nodes.push_back(add_node("D", -3, -3));  // a duplicate: the later one is the scan's answer
  for (size_t n = 0; n + 13 < nodes.size(); n += 5) add_link(nodes[n], nodes[n + 13]);
  add_link(nodes[0], nodes[13]);  // a second link over the same ends
  const int32_t links = int32_t(GetPdtVal(0, nullptr, 100));
  for (int32_t l = 1; l <= links; ++l) ResetPipeFacSettings(l, l, 1, "PSIG", 0);

  struct Answer {
    int32_t node, pipe, first, second;
  };
  auto ask = [&](double x, double y, double x2, double y2) {
    Answer a{FindNodeFuzzy(x, y, tol), FindPipeByLocation(x, y, 0, x2, y2, 0, nullptr, nullptr, 0, tol), 0,
             0};
    FindNodeFuzzy2x(x, y, x2, y2, tol, &a.first, &a.second);
    return a;
  };
  std::vector<std::array<double, 4>> points;
  for (double x = -3.7; x <= 3.1; x += 0.23)
    for (double y = -3.6; y <= 3.1; y += 0.31) points.push_back({x, y, x + 0.5, y + 0.5});
  points.push_back({-3, -3, -2.5, -2.5});
  points.push_back({-3.5, -3, -3, -2.5});     // exactly the tolerance away
  points.push_back({-3.5001, -3, -3, -2.5});  // just beyond it
  std::vector<Answer> scanned;
  for (const auto& p : points) scanned.push_back(ask(p[0], p[1], p[2], p[3]));

  BeginLocationSearch(tol);
  int found_nodes = 0, found_pipes = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Answer a = ask(points[i][0], points[i][1], points[i][2], points[i][3]);
    EXPECT_EQ(a.node, scanned[i].node) << i;
    EXPECT_EQ(a.pipe, scanned[i].pipe) << i;
    EXPECT_EQ(a.first, scanned[i].first) << i;
    EXPECT_EQ(a.second, scanned[i].second) << i;
    found_nodes += a.node != 0, found_pipes += a.pipe != 0;
  }
  EXPECT_GT(found_nodes, 100);
  EXPECT_GT(found_pipes, 0);
  EXPECT_EQ(FindNodeFuzzy(-3, -3, tol), nodes.back());
  // Another tolerance, or a node added meanwhile, is answered by the scan.
  EXPECT_EQ(FindNodeFuzzy(-3, -3, 0.01f), nodes.back());
  const int32_t late = add_node("L", 40, 40);
  EXPECT_EQ(FindNodeFuzzy(40, 40, tol), late);
  int32_t a = 0, b = 0;
  FindNodeFuzzy2x(-3, -3, 40.2, 40.1, tol, &a, &b);
  EXPECT_EQ(a, nodes.front());  // the first in record order, as the scan
  EXPECT_EQ(b, late);
  EndLocationSearch();
  EXPECT_EQ(FindNodeFuzzy(40, 40, tol), late);
}

namespace {

// The grid of a batch of nearest-link searches answers what the scan
// answers: the same link and distance for points inside, between and far
// outside the links, with filters, labels, ties and deleted links.
TEST_F(SearchTest, NearestLinkGridAnswersAsTheScan) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<int32_t> nodes;
  for (int i = 0; i < 200; ++i) nodes.push_back(add_node(("N" + std::to_string(i)).c_str(), u(rng), u(rng)));
  for (int i = 0; i < 300; ++i) {
    const int32_t a = nodes[size_t(i) % nodes.size()], b = nodes[size_t(i * 7 + 3) % nodes.size()];
    int32_t l;
    if (i % 3 == 0)
      l = add_polyline(a, b, {{u(rng), u(rng)}, {u(rng), u(rng)}});
    else
      l = add_link(a, b);
    if (i % 11 == 0) SetPdtVal(l, 23, "", u(rng)), SetPdtVal(l, 24, "", u(rng));
    if (i % 13 == 0) SetPdtVal(l, 17, "", 5);
    if (i % 17 == 0) DelPipe(l);
  }
  add_link(nodes[4], nodes[9]);  // the same line twice: the first wins
  add_link(nodes[4], nodes[9]);
  ResetPipeFacSettings(1, int32_t(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
  SetPipeFacSettings(5, 3, 0);
  std::uniform_real_distribution<double> wide(-3000, 4000);
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 600; ++i) points.push_back({u(rng), u(rng)});
  for (int i = 0; i < 100; ++i) points.push_back({wide(rng), wide(rng)});
  // Places past any whole number of cells: the search starts from an edge cell.
  points.push_back({1e300, -1e300});
  points.push_back({-3e19, 500});
  auto all = [&](std::vector<std::pair<int32_t, float>>& out) {
    out.clear();
    for (const auto& p : points)
      for (int16_t active = 0; active <= 1; ++active)
        for (int16_t label = 0; label <= 1; ++label) {
          float best = 9999999;
          const int32_t k = FindPipeXY(p[0], p[1], &best, active, 0, label, 0);
          out.push_back({k, best});
        }
    // The closest plain pipe within a tolerance, as small as a cell's part and wider than many cells.
    for (const auto& p : points)
      for (double tol : {0.0, 2.0, 40.0, 400.0})
        out.push_back({FindPipeClosePno(p[0], p[1], tol), float(tol)});
  };
  std::vector<std::pair<int32_t, float>> scan, grid;
  all(scan);
  BeginNearestLinkSearch();
  all(grid);
  EndNearestLinkSearch();
  ASSERT_EQ(scan.size(), grid.size());
  for (size_t i = 0; i < scan.size(); ++i) {
    EXPECT_EQ(scan[i].first, grid[i].first) << i;
    EXPECT_EQ(scan[i].second, grid[i].second) << i;
  }
  float best = 9999999;
  const int32_t twin = int32_t(GetPdtVal(0, nullptr, 100)) - 1;
  double mx = (GetNdtVal(nodes[4], nullptr, 321) + GetNdtVal(nodes[9], nullptr, 321)) / 2;
  double my = (GetNdtVal(nodes[4], nullptr, 322) + GetNdtVal(nodes[9], nullptr, 322)) / 2;
  BeginNearestLinkSearch();
  const int32_t tie = FindPipeXY(mx, my, &best, 0, 0, 0, 0);
  EndNearestLinkSearch();
  EXPECT_LE(tie, twin);
  // A link added meanwhile turns the grid off: the scan answers again.
  BeginNearestLinkSearch();
  const int32_t extra = add_link(nodes[0], nodes[1]);
  best = 9999999;
  EXPECT_EQ(
      FindPipeXY(GetNdtVal(nodes[0], nullptr, 321), GetNdtVal(nodes[0], nullptr, 322), &best, 0, 0, 0, 0) > 0,
      true);
  // The closest-pipe search takes the appended link in.
  ResetPipeFacSettings(extra, extra, 1, "PSIG", 0);
  points.push_back({(GetNdtVal(nodes[0], nullptr, 321) + GetNdtVal(nodes[1], nullptr, 321)) / 2,
                    (GetNdtVal(nodes[0], nullptr, 322) + GetNdtVal(nodes[1], nullptr, 322)) / 2});
  std::vector<int32_t> with_grid, by_scan;
  for (const auto& p : points) with_grid.push_back(FindPipeClosePno(p[0], p[1], 40));
  EndNearestLinkSearch();
  for (const auto& p : points) by_scan.push_back(FindPipeClosePno(p[0], p[1], 40));
  EXPECT_EQ(with_grid, by_scan);
  EXPECT_EQ(with_grid.back(), extra);
  EXPECT_GT(extra, 0);
}

// The closest main of a batch (the data check's comparison, an import's
// taps) answers what the scan answers: the same pipe, tap point and height
// for points on, between and far outside straight, polyline and arc pipes,
// with ties at shared ends and twin pipes, an excluded pipe, regulators,
// inactive and deleted pipes left out.
TEST_F(SearchTest, ClosestMainGridAnswersAsTheScan) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<int32_t> nodes;
  for (int i = 0; i < 150; ++i)
    nodes.push_back(add_node(("N" + std::to_string(i)).c_str(), u(rng), u(rng), float(i % 7)));
  for (int i = 0; i < 260; ++i) {
    const int32_t a = nodes[size_t(i) % nodes.size()], b = nodes[size_t(i * 7 + 3) % nodes.size()];
    int32_t l;
    if (i % 3 == 0) {
      l = add_polyline(a, b, {{u(rng), u(rng)}, {u(rng), u(rng)}});
    } else if (i % 5 == 1) {
      l = add_link(a, b);
      const double chord = std::hypot(GetNdtVal(a, nullptr, 321) - GetNdtVal(b, nullptr, 321),
                                      GetNdtVal(a, nullptr, 322) - GetNdtVal(b, nullptr, 322));
      const int32_t v = add_vertex(int32_t(GetPdtVal(l, nullptr, 1)), 8, chord * 0.75, 1.2);
      SetPdtVal(l, 28, "", i % 2 ? 1 : 2);
      UpdatePXY(l, 0, v, 0);
    } else {
      l = add_link(a, b, i % 19 == 0 ? 1 : 0);  // now and then a regulator
    }
    if (i % 13 == 0) SetPdtVal(l, 17, "", 5);
    if (i % 17 == 0) DelPipe(l);
  }
  const int32_t twin = add_link(nodes[4], nodes[9]);  // the same line twice: ties
  add_link(nodes[4], nodes[9]);
  ResetPipeFacSettings(1, int32_t(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
  SetPipeFacSettings(5, 3, 0);
  std::uniform_real_distribution<double> wide(-3000, 4000);
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 500; ++i) points.push_back({u(rng), u(rng)});
  for (int i = 0; i < 80; ++i) points.push_back({wide(rng), wide(rng)});
  for (int32_t n : nodes) points.push_back({GetNdtVal(n, nullptr, 321), GetNdtVal(n, nullptr, 322)});
  points.push_back({(GetNdtVal(nodes[4], nullptr, 321) + GetNdtVal(nodes[9], nullptr, 321)) / 2,
                    (GetNdtVal(nodes[4], nullptr, 322) + GetNdtVal(nodes[9], nullptr, 322)) / 2});
  struct Tap {
    int32_t pipe;
    double x, y;
    float h;
    bool operator==(const Tap&) const = default;
  };
  auto all = [&] {
    std::vector<Tap> out;
    for (const auto& p : points)
      for (int32_t exclude : {0, twin + 1, 7}) {
        Tap t{0, p[0], p[1], 0};
        t.pipe = FindPipeWithTap(&t.x, &t.y, &t.h, exclude);
        out.push_back(t);
      }
    return out;
  };
  const std::vector<Tap> scan = all();
  BeginNearestLinkSearch();
  const std::vector<Tap> grid = all();
  EndNearestLinkSearch();
  ASSERT_EQ(scan.size(), grid.size());
  int arcs = 0, polylines = 0;
  for (size_t i = 0; i < scan.size(); ++i) {
    EXPECT_EQ(scan[i], grid[i]) << i << ": pipe " << scan[i].pipe << " / " << grid[i].pipe;
    const int16_t style = int16_t(GetPdtVal(scan[i].pipe, nullptr, 28));
    arcs += style == 1 || style == 2, polylines += style == 4;
  }
  EXPECT_GT(arcs, 10);
  EXPECT_GT(polylines, 10);
  // The twin midpoint: the later of the two equal straight pipes, as the scan takes it.
  EXPECT_EQ(scan[scan.size() - 3].pipe, twin + 1);
  EXPECT_EQ(scan[scan.size() - 2].pipe, twin);  // the later one excluded
}

// Links out to -1e308 and 1e308, whose extent overflows to infinity, and
// one with an end that is not a number: the grid is made within what it can
// hold and answers what the scan answers.
TEST_F(SearchTest, NearestLinkGridOverFarPlacesAnswersAsTheScan) {
  std::vector<int32_t> near;
  for (int i = 0; i < 70; ++i) add_link(add_node("P", i * 10.0, 0), add_node("Q", i * 10.0, 5));
  const int32_t east = add_node("E", 1e308, 1e308), west = add_node("W", -1e308, -1e308);
  add_link(east, add_node("E1", 1e308, 1e308 - 1e300));
  add_link(west, add_node("W1", -1e308, -1e308 + 1e300));
  add_link(add_node("Z", 0, 0), add_node("NAN", std::nan(""), 3));
  ResetPipeFacSettings(1, int32_t(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
  const std::vector<std::array<double, 2>> points = {
      {3, 2}, {355, 1}, {-50, -50}, {1e308, 1e308}, {-1e308, -1e308}, {1e308, -1e308}, {0, 1e300}};
  auto all = [&] {
    std::vector<std::pair<int32_t, float>> out;
    for (const auto& p : points) {
      float best = 9999999;
      const int32_t k = FindPipeXY(p[0], p[1], &best, 0, 0, 0, 0);
      out.push_back({k, best});
      out.push_back({FindPipeClosePno(p[0], p[1], 40), 0});
    }
    return out;
  };
  const auto scan = all();
  BeginNearestLinkSearch();
  const auto grid = all();
  EndNearestLinkSearch();
  EXPECT_EQ(scan, grid);
  EXPECT_EQ(scan[0].first, 1);  // the first pipe, 3 units off
  EXPECT_FLOAT_EQ(scan[0].second, 3);
}

// The pick distance reaches a hundredth of a leg past its end: the grid
// still measures a pipe whose extent lies farther than a nearer find.
TEST_F(SearchTest, NearestLinkGridReachesPastALegsEnd) {
  std::vector<int32_t> nodes;
  for (int i = 0; i < 80; ++i) {
    const int32_t a = add_node("F", i * 50.0, 0), b = add_node("G", i * 50.0 + 30, 0);
    add_link(a, b);
  }
  const int32_t across = add_link(add_node("B1", 2101.5, 1990), add_node("B2", 2101.5, 2010));
  const int32_t along = add_link(add_node("A1", 2000, 2000), add_node("A2", 2100, 2000));
  ResetPipeFacSettings(1, int32_t(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
  float scan = 9999999, grid = 9999999;
  EXPECT_EQ(FindPipeXY(2100.8, 2000.05, &scan, 0, 0, 0, 0), along);
  BeginNearestLinkSearch();
  EXPECT_EQ(FindPipeXY(2100.8, 2000.05, &grid, 0, 0, 0, 0), along);
  EndNearestLinkSearch();
  EXPECT_EQ(scan, grid);
  EXPECT_NEAR(scan, 0.05, 1e-3);
  EXPECT_GT(across, 0);
}

// Customers at a place in a batch (an import's merge by place) answer
// what the scan answers: the last customer not after the start within the
// tolerance, deleted and done ones left out, customers added meanwhile
// taken in.
TEST_F(SearchTest, CustomersByPlaceGridAnswersAsTheScan) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 100, 0);
  const int32_t l = add_link(a, b);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<int32_t> custs;
  for (int i = 0; i < 400; ++i) custs.push_back(add_customer(l, u(rng), u(rng)));
  for (int i = 0; i < 20; ++i) custs.push_back(add_customer(l, 50, 50));  // many at one place
  custs.push_back(add_customer(l, 1e12, 1e12));                           // far off any grid
  for (int i = 0; i < 420; i += 9) DelCust(custs[size_t(i)]);
  const float tol = 1.5f;
  const int32_t n = int32_t(custs.size());
  std::vector<uint8_t> done(size_t(n) + 1, 0);
  for (int32_t c = 1; c <= n; c += 4) done[size_t(c)] = 1;
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 400; ++i) points.push_back({u(rng) * 1.1 - 5, u(rng) * 1.1 - 5});
  points.push_back({50, 50});
  points.push_back({51.5, 50});  // exactly the tolerance away
  points.push_back({1e12, 1e12});
  auto all = [&] {
    std::vector<int32_t> out;
    for (const auto& p : points)
      for (int32_t start : {0, n / 2, 405, n + 10}) {
        out.push_back(FindCustFuzzy(p[0], p[1], tol, start));
        out.push_back(FindCustFuzzyOnce(p[0], p[1], tol, start, done.data()));
      }
    return out;
  };
  const std::vector<int32_t> scan = all();
  BeginLocationSearch(tol);
  const std::vector<int32_t> grid = all();
  int found = 0;
  for (size_t i = 0; i < scan.size(); ++i) {
    EXPECT_EQ(scan[i], grid[i]) << i;
    found += scan[i] != 0;
  }
  EXPECT_GT(found, 200);
  EXPECT_EQ(FindCustFuzzy(50, 50, tol, 0), custs[419]);
  // One added meanwhile is found; another tolerance is answered by the scan.
  const int32_t late = add_customer(l, 200, 200);
  EXPECT_EQ(FindCustFuzzy(200.5, 200, tol, 0), late);
  EXPECT_EQ(FindCustFuzzy(50, 50, 0.01f, 0), custs[419]);
  EndLocationSearch();
}

}  // namespace
