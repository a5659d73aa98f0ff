// Model sort: the orders of the sort types, the list sorts, and SortModel
// keeping every reference by record index.
#include <string>
#include <vector>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

using SortTest = AnnotationTest;

std::vector<std::string> node_names() {
  std::vector<std::string> out;
  char name[64];
  for (int i = 1; i <= GetNdtVal(0, nullptr, 368); ++i) {
    GetNdtVal(i, name, 301);
    out.push_back(name);
  }
  return out;
}

TEST_F(SortTest, TheOrdersOfTheSortTypes) {
  const std::vector<std::string> names = {"10", "9", "A", "B", "2"};
  for (const auto& n : names) add_node(n.c_str(), 0, 0);
  struct Case {
    int type;
    std::vector<std::string> order;
  } cases[] = {
      {0, {"10", "2", "9", "A", "B"}}, {1, {"B", "A", "9", "2", "10"}}, {2, {"A", "B", "2", "9", "10"}},
      {3, {"B", "A", "10", "9", "2"}}, {4, {"2", "9", "10", "A", "B"}}, {5, {"10", "9", "2", "B", "A"}},
  };
  for (const Case& c : cases) {
    int32_t list[6] = {-7, 1, 2, 3, 4, 5};
    ASSERT_EQ(SortNode(c.type, 5, list), 0);
    EXPECT_EQ(list[0], -7);
    std::vector<std::string> got;
    for (int k = 1; k <= 5; ++k) got.push_back(names[list[k] - 1]);
    EXPECT_EQ(got, c.order) << "type " << c.type;
  }
  // Decimal and exponent forms read as numbers, negative ones below the
  // positive, whatever the locale.
  fresh();
  for (const char* n : {"1.5E1", "-3", "2.5", "X"}) add_node(n, 0, 0);
  ASSERT_EQ(SortModel(4), 0);
  EXPECT_EQ(node_names(), (std::vector<std::string>{"-3", "2.5", "1.5E1", "X"}));
}

TEST_F(SortTest, PipeListsByLinkIdAndFromNode) {
  int32_t a = add_node("B", 0, 0), b = add_node("A", 1, 0), c = add_node("5", 2, 0);
  int32_t l1 = add_link(a, b), l2 = add_link(b, c), l3 = add_link(c, a);
  SetPdtVal(l1, 43, "7", 0);
  SetPdtVal(l2, 43, "X1", 0);
  SetPdtVal(l3, 43, "12", 0);
  struct Case {
    int type;
    std::vector<int32_t> order;
  } cases[] = {{3, {l1, l3, l2}}, {2, {l3, l1, l2}}, {4, {l3, l2, l1}}, {5, {l3, l1, l2}}};
  for (const Case& k : cases) {
    int32_t list[4] = {0, l1, l2, l3};
    ASSERT_EQ(SortPipe(k.type, 3, list), 0);
    EXPECT_EQ(std::vector<int32_t>(list + 1, list + 4), k.order) << "type " << k.type;
  }
  // A short list leaves everything past it alone.
  int32_t list[5] = {0, l3, l1, 99, 98};
  ASSERT_EQ(SortPipe(3, 2, list), 0);
  EXPECT_EQ(std::vector<int32_t>(list, list + 5), (std::vector<int32_t>{0, l1, l3, 99, 98}));
}

TEST_F(SortTest, SortModelKeepsEveryReference) {
  // Nodes whose names sort in another order than their records.
  int32_t n3 = add_node("30", 0, 0), n1 = add_node("10", 1, 0), n2 = add_node("20", 2, 0),
          nb = add_node("", 3, 0);
  int32_t la = add_link(n3, n1);  // 30 -> 10
  int32_t lb = add_link(n1, n2);  // 10 -> 20
  int32_t lc = add_link(n2, nb);
  SetColorPXY(la, 11, 11, 0);
  SetColorPXY(lb, 22, 22, 0);
  int32_t ca = add_customer(la, 0, 0), cb = add_customer(lb, 0, 0), cc = add_customer(lc, 0, 0);
  SetCdtVal(ca, 422, "Z", 0);
  SetCdtVal(cb, 422, "", 0);  // a blank Link ID
  SetCdtVal(cc, 422, "M", 0);
  int32_t tn = add_text("node", 0, 0), tl = add_text("link", 0, 0), tc = add_text("cust", 0, 0);
  struct Bind {
    int32_t text, kind, rec;
  } binds[] = {{tn, 399, n3}, {tl, 199, la}, {tc, 499, ca}};
  for (const Bind& b : binds) {
    SetGtxVal(b.text, 613, "", b.kind);
    SetGtxVal(b.text, 633, "", b.rec);
  }
  auto link_ends = [](int32_t l) {
    char f[64], t[64];
    GetNdtVal(static_cast<int32_t>(GetPdtVal(l, nullptr, 81)), f, 301);
    GetNdtVal(static_cast<int32_t>(GetPdtVal(l, nullptr, 82)), t, 301);
    return std::string(f) + ">" + t;
  };
  auto link_by_id = [](int32_t id) { return FindPipeByID(id); };
  std::vector<std::pair<int32_t, std::string>> before;
  for (int32_t l : {la, lb, lc})
    before.push_back({static_cast<int32_t>(GetPdtVal(l, nullptr, 1)), link_ends(l)});
  std::vector<std::pair<int32_t, int32_t>> cust_link;  // customer ID, link ID
  for (int32_t c : {ca, cb, cc})
    cust_link.push_back(
        {static_cast<int32_t>(GetCdtVal(c, nullptr, 401)),
         static_cast<int32_t>(GetPdtVal(static_cast<int32_t>(GetCdtVal(c, nullptr, 433)), nullptr, 1))});
  const int32_t node_id = static_cast<int32_t>(GetNdtVal(n3, nullptr, 377));
  const int32_t link_id = static_cast<int32_t>(GetPdtVal(la, nullptr, 1));
  const int32_t cust_id = static_cast<int32_t>(GetCdtVal(ca, nullptr, 401));

  ASSERT_EQ(SortModel(4), 0);
  EXPECT_EQ(node_names(), (std::vector<std::string>{"10", "20", "30", ""}));
  for (auto& [id, ends] : before) EXPECT_EQ(link_ends(link_by_id(id)), ends);
  // Links by from-node, then to-node: 10>20 first.
  EXPECT_EQ(link_ends(1), "10>20");
  EXPECT_EQ(GetColorPXY(1), 22);  // the display record moved with it
  for (auto& [cid, lid] : cust_link)
    EXPECT_EQ(GetPdtVal(static_cast<int32_t>(GetCdtVal(FindCustByID(cid), nullptr, 433)), nullptr, 1), lid);
  char id[64];
  GetCdtVal(1, id, 422);
  EXPECT_STREQ(id, "");
  // Bound texts show the same items.
  EXPECT_EQ(GetNdtVal(static_cast<int32_t>(GetGtxVal(tn, nullptr, 633)), nullptr, 377), node_id);
  EXPECT_EQ(GetPdtVal(static_cast<int32_t>(GetGtxVal(tl, nullptr, 633)), nullptr, 1), link_id);
  EXPECT_EQ(GetCdtVal(static_cast<int32_t>(GetGtxVal(tc, nullptr, 633)), nullptr, 401), cust_id);
}

TEST_F(SortTest, SwapVerticesTurnsTheRunRound) {
  int32_t l = add_polyline(add_node("A", 0, 0), add_node("B", 4, 4), {{1, 1}, {2, 2}, {3, 3}});
  SetVtxVal(1, 802, 2);
  ASSERT_EQ(SwapVertices(l), 1);
  EXPECT_EQ(GetVtxVal(1, 803), 3);
  EXPECT_EQ(GetVtxVal(3, 803), 1);
  EXPECT_EQ(GetVtxVal(2, 804), 2);
  EXPECT_EQ(GetVtxVal(1, 802), 2);  // types stay where they are
}

}  // namespace
