// Searches by name, identifier and text, the customer link-identifier
// index and vertex runs.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

using NamesTest = AnnotationTest;

TEST_F(NamesTest, NodesLinksAndCustomersByName) {
  int32_t abl = add_node("ab  ", 0, 0), abc = add_node("ABC", 1, 0), third = add_node("X", 2, 0);
  EXPECT_EQ(FindNodeByName("AB", 2, 1, 0), abl);
  EXPECT_EQ(FindNodeByName("AB", 2, 2, 0), abl);  // wraps round to 1
  EXPECT_EQ(FindNodeByName("AB", 2, 2, 1), abc);
  EXPECT_EQ(FindNodeByName("X", 1, 3, 0), third);
  DelNode(third);
  EXPECT_EQ(FindNodeByName("X", 1, 1, 0), 0);
  int32_t only = add_node("ONLY", 3, 0);  // node 4
  EXPECT_EQ(FindNodeByName("ONLY", 4, 5, 0), only);

  int32_t l = add_link(abc, abl);  // drawn from ABC to ab
  SetPdtVal(l, 43, "Main-7", 0);
  EXPECT_EQ(FindPipeByNodeName("ab  ", "ABC"), l);
  EXPECT_EQ(FindPipeByNodeName("AB", "ABC"), 0);  // names compare exactly
  EXPECT_EQ(FindPipeByLinkID("MAIN-7  ", 1, 0), l);
  EXPECT_EQ(FindPipeByLinkID("IN-", 1, 1), l);
  EXPECT_EQ(FindPipeByID(static_cast<int32_t>(GetPdtVal(l, nullptr, 1))), l);
  EXPECT_EQ(FindNodeByID(static_cast<int32_t>(GetNdtVal(abc, nullptr, 377))), abc);
  int32_t c = add_customer(l, 0, 0);
  SetCdtVal(c, 422, "meter 12", 0);
  EXPECT_EQ(FindCustByLinkID("METER", 1, 1), c);
  EXPECT_EQ(FindCustByLinkID("METER", 1, 0), 0);
}

TEST_F(NamesTest, CustomerLinkIdIndex) {
  EXPECT_EQ(FindCustByLinkIDIndex("A"), 0);  // no index yet
  const char* keys[] = {"M", "B", "M", "Z", "B", "D"};
  for (const char* k : keys) SetCdtVal(add_customer(0, 0, 0), 422, k, 0);
  ASSERT_EQ(CreateCidIndex(), 0);
  struct Case {
    const char* key;
    std::vector<int32_t> any_of;
  } cases[] = {{"A", {0}}, {"B", {2, 5}}, {"D", {6}}, {"M", {1, 3}}, {"Z", {4}}, {"ZZ", {0}}, {"C", {0}}};
  for (const Case& k : cases) {
    int32_t got = FindCustByLinkIDIndex(k.key);
    EXPECT_NE(std::find(k.any_of.begin(), k.any_of.end(), got), k.any_of.end()) << k.key << " gave " << got;
  }
  FreeCidIdx();
  EXPECT_EQ(FindCustByLinkIDIndex("Z"), 0);
  FreeModel();
  EXPECT_EQ(CreateCidIndex(), -1);
}

TEST_F(NamesTest, TextsAndLegends) {
  add_text("Valve 12", 1, 2);
  add_text("gate valve", 3, 4);
  int32_t del = add_text("VALVE deleted", 5, 6);
  DelTXY(del);
  double x = 0, y = 0;
  char p[32];
  std::strcpy(p, "VALVE  ");
  EXPECT_EQ(FindTextValue(0, &x, &y, p, 0), 1);
  EXPECT_STREQ(p, "VALVE");
  EXPECT_EQ(x, 1);
  EXPECT_EQ(FindTextValue(0, &x, &y, p, 2), 0);
  EXPECT_EQ(FindTextValue(1, &x, &y, p, 1), 2);
  EXPECT_EQ(FindTextValue(3, &x, &y, p, 0), 1);  // start at the last: 1 to the last
  std::string longer(300, 'a');
  longer += "NEEDLE";
  add_text(longer.c_str(), 0, 0);
  std::strcpy(p, "NEEDLE");
  EXPECT_EQ(FindTextValue(0, &x, &y, p, 1), 4);

  FreeModel();
  ReadUserText(1, 0, model_.c_str(), 0);
  for (int yv = 1; yv <= 12; ++yv) SetGtxVal(add_text("t", 0, yv), 609, "", 30002);
  EXPECT_EQ(FindLegend(30002), 9);
  FreeModel();
  ReadUserText(1, 0, model_.c_str(), 0);
  for (int yv : {-9, -3, -5}) SetGtxVal(add_text("t", 0, yv), 609, "", 30002);
  EXPECT_EQ(FindLegend(30002), 2);  // a legend below the origin is found
}

TEST_F(NamesTest, VertexRuns) {
  add_vertex(7, 0, 0, 0);  // 1
  add_vertex(7, 0, 1, 0);  // 2
  add_vertex(0, 0, 1, 0);  // 3: ownerless, does not end the run
  add_vertex(9, 1, 1, 0);  // 4: another class
  add_vertex(7, 2, 1, 0);  // 5
  add_vertex(8, 0, 1, 0);  // 6: the next run
  add_vertex(8, 0, 1, 0);  // 7
  EXPECT_EQ(FindFirstVtxById(7, 1), 1);
  EXPECT_EQ(FindLastVtxById(7, 1), 5);
  EXPECT_EQ(FindVtxGroupEnd(1, 1), 5);
  EXPECT_EQ(FindVtxGroupEnd(6, 1), 7);  // the last run ends at the last record
  EXPECT_EQ(FindFirstVtxById(9, 2), 4);
  EXPECT_EQ(FindFirstVtxById(9, 1), 0);
}

// A run ends at its owner's last vertex of the class: records of another
// class or of no owner behind it are not inside, at the array's end (a
// link's two points and a customer's two service-line points took the
// customer's into the link's run) nor before the next run.
TEST_F(NamesTest, AVertexRunEndsAtItsOwnersLastVertexOfTheClass) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int>> vertices;  // owner, type
    int32_t start;
    int16_t cls;
    int32_t end;
  } cases[] = {
      {"link run, then a service line at the end", {{7, 0}, {7, 0}, {9, 1}, {9, 1}}, 1, 1, 2},
      {"service line run, then a link at the end", {{9, 1}, {9, 3}, {7, 0}}, 1, 2, 2},
      {"link run, ownerless record at the end", {{7, 0}, {7, 2}, {0, 0}}, 1, 1, 2},
      {"link run, service line, then the next link run", {{7, 0}, {7, 0}, {9, 1}, {8, 0}}, 1, 1, 2},
      {"a service line inside the run stays inside", {{7, 0}, {9, 1}, {7, 2}, {9, 1}}, 1, 1, 3},
      {"arc centre and points", {{7, 8}, {7, 0}, {9, 5}}, 1, 1, 2},
      {"the run alone reaches the end", {{7, 0}, {7, 0}}, 1, 1, 2},
      {"a run of one", {{7, 0}, {8, 0}}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (const auto& [owner, type] : c.vertices) add_vertex(owner, type, 1, 1);
    EXPECT_EQ(FindVtxGroupEnd(c.start, c.cls), c.end);
  }
}

}  // namespace
