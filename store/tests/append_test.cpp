// Model append: merged and appended nodes, raised identifiers, re-pointed
// links and customers, the append readers of text and graphics, and failed
// appends that leave the model as it was.
#include "annotation_test_util.h"

using namespace records_test;

namespace {

class AppendTest : public AnnotationTest {
 protected:
  // The other model: nodes S1 (0,0) and S2 (100, 0) named "1" and "N2",
  // link 1 between them as a polyline, two more straight links, a customer
  // on its link 3, an unassigned one and one far off the map.
  std::string write_source() {
    int32_t a = add_node("1", 0.0005, 0), b = add_node("N2", 100, 0), c = add_node("N3", 50, 50);
    add_polyline(a, b, {{50, -10}});
    add_link(b, c);
    int32_t l3 = add_link(c, a);
    SetPdtVal(l3, 83, "", 5);  // group 5
    add_customer(l3, 25, 25);
    add_customer(0, 1, 1);
    add_customer(l3, 1.5e9, 4);
    int32_t t = add_text("bound", 0, 0);
    SetGtxVal(t, 632, "", 305);
    SetGtxVal(t, 614, "", GetNdtVal(b, nullptr, 377));
    SetGtxVal(t, 610, "", 5);
    add_graphic(1, 0, 0, 0, 0, 0);
    SetUgdVal(1, 714, 5);
    const std::string src = model_ + "_src";
    EXPECT_GE(SavePipe(0, src.c_str()), 0);
    EXPECT_EQ(SaveUserText(src.c_str(), "10.1"), 1);
    EXPECT_EQ(SaveUGData(src.c_str(), "10.0"), 1);
    fresh();
    return src;
  }
  // The loaded model: a node at the origin named "N2" and ten links.
  void loaded_model() {
    int32_t o = add_node("N2", 0, 0), p = add_node("P", 0, 10);
    for (int i = 0; i < 10; ++i) add_link(o, p);
    SetPdtVal(1, 83, "", 7);
    SetGrpId(7);
    ResetPipeFacSettings(1, 10, 1, "PSIG", 0);
  }
  int32_t count(int code) { return static_cast<int32_t>(GetPdtVal(0, nullptr, code)); }
};

TEST_F(AppendTest, NodesMergeLinksAndCustomersFollow) {
  const std::string src = write_source();
  loaded_model();
  const int32_t max_link_id = count(101);
  ASSERT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), 2);
  // "1" lay 0.0005 from the origin node and merged; the other two came in,
  // N2 renamed because the loaded model has one.
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 4);
  char name[64];
  GetNdtVal(3, name, 301);
  EXPECT_STREQ(name, "10");
  GetNdtVal(4, name, 301);
  EXPECT_STREQ(name, "N3");
  EXPECT_EQ(count(100), 13);
  // The appended links join the merged node 1 and the new nodes.
  std::vector<std::pair<int, int>> ends;
  for (int l = 11; l <= 13; ++l)
    ends.push_back({int(GetPdtVal(l, nullptr, 81)), int(GetPdtVal(l, nullptr, 82))});
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 3}, {3, 4}, {4, 1}}));
  EXPECT_EQ(GetPdtVal(11, nullptr, 1), max_link_id + 1);
  EXPECT_EQ(GetPdtVal(11, nullptr, 28), 4);  // its vertex found again
  EXPECT_EQ(GetPdtVal(13, nullptr, 83), 12);
  EXPECT_NEAR(GetPdtVal(11, nullptr, 119), 2 * std::hypot(50.0, 10.0), 1e-3);
  // Customers: link 3 of the other model is link 13; unassigned stays; far
  // off the map goes to the origin.
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 13);
  EXPECT_EQ(GetCdtVal(2, nullptr, 433), 0);
  EXPECT_EQ(GetCdtVal(3, nullptr, 406), 0);
  EXPECT_EQ(GetCdtVal(3, nullptr, 407), 0);
  // Texts and graphics appended after it bind to the appended node and keep
  // their group with the appended link.
  ASSERT_EQ(ReadUserText(0, 0, src.c_str(), 1), 1);
  ASSERT_EQ(ReadUGData(0, 0, src.c_str(), 1), 1);
  EXPECT_EQ(GetGtxVal(1, nullptr, 633), 3);
  EXPECT_EQ(GetGtxVal(1, nullptr, 610), 12);
  EXPECT_EQ(GetUgdVal(1, 714), 12);

  // The same model again: every node merges into the first append's.
  ASSERT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), 2);
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 4);
  EXPECT_EQ(count(100), 16);
  EXPECT_EQ(GetPdtVal(14, nullptr, 81), 1);
}

TEST_F(AppendTest, RenumberAndMissingOptionalFiles) {
  const std::string src = write_source();
  std::filesystem::remove(src + ".vtx");
  std::filesystem::remove(src + ".cdt");
  loaded_model();
  ASSERT_EQ(ModelAppend(src.c_str(), 5, 1, "PSIG", 1), 2);
  char name[64];
  GetNdtVal(3, name, 301);
  EXPECT_STREQ(name, "5");
  GetNdtVal(4, name, 301);
  EXPECT_STREQ(name, "10");
  EXPECT_EQ(GetPdtVal(11, nullptr, 28), 0);  // no vertices: straight
  EXPECT_EQ(GetCdtVal(0, nullptr, 448), 0);
}

TEST_F(AppendTest, AFailedAppendLeavesEveryArrayAsItWas) {
  const std::string src = write_source();
  loaded_model();
  auto snapshot = [&] {
    std::vector<unsigned char> all;
    auto put = [&](const void* p, size_t n) {
      auto* b = static_cast<const unsigned char*>(p);
      all.insert(all.end(), b, b + n);
    };
    put(GetNdtAddress(), sizeof(Ndt) * (GetNdtVal(0, nullptr, 368) + 1));
    put(GetPdtAddress(), sizeof(Pdt) * (count(100) + 1));
    put(GetPXYAddress(), sizeof(PXY) * (count(100) + 1));
    for (int code : {368, 369, 370}) all.push_back(static_cast<unsigned char>(GetNdtVal(0, nullptr, code)));
    for (int code : {100, 101}) all.push_back(static_cast<unsigned char>(count(code)));
    all.push_back(static_cast<unsigned char>(GetVtxVal(0, 807)));
    all.push_back(static_cast<unsigned char>(GetCdtVal(0, nullptr, 448)));
    all.push_back(static_cast<unsigned char>(GetNextGrpId()));
    SetGrpId(GetNextGrpId() - 2);
    return all;
  };
  const auto before = snapshot();
  std::filesystem::rename(src + ".pdt", src + ".pdt.away");
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -2);
  EXPECT_EQ(snapshot(), before);
  std::filesystem::rename(src + ".pdt.away", src + ".pdt");
  std::filesystem::remove(src + ".vtx");
  std::filesystem::create_directory(src + ".vtx");  // there, but not readable as a file
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -4);
  EXPECT_EQ(snapshot(), before);
  std::filesystem::remove(src + ".vtx");
  // A link naming a node the other model lacks.
  auto pdt = read_bytes(src + ".pdt");
  pdt[4] = 99;
  write_bytes(src + ".pdt", pdt);
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -2);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(ModelAppend((model_ + "_none").c_str(), 10, 1, "PSIG", 0), -2);
}

}  // namespace
