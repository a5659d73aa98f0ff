// Undo snapshots: every kind comes back byte for byte, redo gives the edit
// back, vertex runs follow their owners, and bad steps and slots refuse.
#include <cstring>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

class UndoTest : public AnnotationTest {
 protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    ASSERT_EQ(AllocateUndo(3), 0);
  }
  void TearDown() override {
    FreeUndo(3);
    AnnotationTest::TearDown();
  }
  template <class T>
  static std::vector<unsigned char> bytes(const T* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::vector<unsigned char>(b, b + sizeof(T));
  }
};

TEST_F(UndoTest, EveryKindComesBackByteForByteAndRedoes) {
  int32_t a = add_node("A", 1, 2), b = add_node("B", 3, 4);
  int32_t l = add_link(a, b);
  int32_t c = add_customer(l, 5, 6);
  int32_t v = add_vertex(7, 1, 8, 9);
  int32_t t = add_text(std::string(3000, 'k').c_str(), 1, 1);
  fill_text(t);
  SetGtxVal(t, 632, "", 305);
  SetGtxVal(t, 633, "", a);
  SetGtxVal(t, 613, "", 399);
  int32_t g = add_graphic(3, 1, 0, 0, 1, 1);
  InitUndo();
  Ndt* nodes = GetNdtAddress();
  Pdt* links = GetPdtAddress();
  Cdt* custs = GetCdtAddress();
  PXY* pxy = GetPXYAddress();
  const auto node0 = bytes(&nodes[a]), link0 = bytes(&links[l]), cust0 = bytes(&custs[c]),
             pxy0 = bytes(&pxy[l]);
  const double vx0 = GetVtxVal(v, 803), ugx0 = GetUgdVal(g, 703);
  ASSERT_EQ(SetUndoNode(1, a, 1), 1);
  ASSERT_EQ(SetUndoPipe(1, l, 1), 1);
  ASSERT_EQ(SetUndoCust(1, c, 1), 1);
  ASSERT_EQ(SetUndoVtx(1, v, 1), 1);
  ASSERT_EQ(SetUndoGtx(1, t, 1), 1);
  ASSERT_EQ(SetUndoUGD(1, g, 1), 1);
  // The edit.
  SetNdtVal(a, 301, "CHANGED", 0);
  SetPdtVal(l, 43, "LINK-X", 0);
  SetColorPXY(l, 77, 77, 0);
  SetCdtVal(c, 406, "", 99);
  SetVtxVal(v, 803, 42);
  SetGtxVal(t, 601, "short", 0);
  for (int code : {617, 602, 610, 632, 633}) SetGtxVal(t, code, "", 1);
  SetUgdVal(g, 703, 42);
  // Undo.
  ASSERT_EQ(RestoreUndoNode(a, 1, 1), 1);
  ASSERT_EQ(RestoreUndoPipe(l, 1, 1), 1);
  ASSERT_EQ(RestoreUndoCust(c, 1, 1), 1);
  ASSERT_EQ(RestoreUndoVtx(v, 1, 1), 1);
  ASSERT_EQ(RestoreUndoGtx(t, 1, 1), 1);
  ASSERT_EQ(RestoreUndoUGD(g, 1, 1), 1);
  EXPECT_EQ(bytes(&nodes[a]), node0);
  EXPECT_EQ(bytes(&links[l]), link0);
  EXPECT_EQ(bytes(&pxy[l]), pxy0);
  EXPECT_EQ(bytes(&custs[c]), cust0);
  EXPECT_EQ(GetVtxVal(v, 803), vx0);
  EXPECT_EQ(GetUgdVal(g, 703), ugx0);
  EXPECT_EQ(text_of(t), std::string(3000, 'k'));
  // Every field of the text, the binding included.
  EXPECT_EQ(GetGtxVal(t, nullptr, 617), 1234567.125);
  EXPECT_EQ(GetGtxVal(t, nullptr, 602), 450);
  EXPECT_EQ(GetGtxVal(t, nullptr, 610), 3);
  EXPECT_EQ(GetGtxVal(t, nullptr, 632), 305);
  EXPECT_EQ(GetGtxVal(t, nullptr, 633), a);
  EXPECT_EQ(GetGtxVal(t, nullptr, 613), 399);
  // Redo from step 0.
  ASSERT_EQ(RestoreUndoNode(a, 1, 0), 1);
  ASSERT_EQ(RestoreUndoGtx(t, 1, 0), 1);
  ASSERT_EQ(RestoreUndoUGD(g, 1, 0), 1);
  char name[64];
  GetNdtVal(a, name, 301);
  EXPECT_STREQ(name, "CHANGED");
  EXPECT_EQ(text_of(t), "short");
  EXPECT_EQ(GetGtxVal(t, nullptr, 633), 1);
  EXPECT_EQ(GetUgdVal(g, 703), 42);
  // A slot's text is restored once.
  ASSERT_EQ(RestoreUndoGtx(t, 1, 1), 1);
  EXPECT_EQ(text_of(t), "");
}

TEST_F(UndoTest, CapacityGrowsToTheSlotPlusTheIncrement) {
  add_graphic(1, 0, 0, 0, 0, 0);
  EXPECT_EQ(GetUndoCapacity(2, 6), 0);
  ASSERT_EQ(SetUndoUGD(350, 1, 2), 1);
  EXPECT_EQ(GetUndoCapacity(2, 6), 450);
  ASSERT_EQ(ReallocUndo(2), 0);
  EXPECT_EQ(GetUndoCapacity(2, 6), 0);
}

// Slots far apart in one step, past what the step has made so far, each
// give back their own record; the capacity follows the slot numbers.
TEST_F(UndoTest, FarSlotsOfOneStepEachRestoreTheirRecord) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t l = add_link(a, b), m = add_link(b, a);
  InitUndo();  // two links: an increment of 1
  SetPdtVal(l, 12, "", 5);
  SetPdtVal(m, 12, "", 7);
  const struct {
    int32_t slot, link;
    double flow;
  } cases[] = {{3, l, 5}, {1, m, 7}, {9000, l, 5}, {40, m, 7}};
  for (const auto& c : cases) ASSERT_EQ(SetUndoPipe(c.slot, c.link, 2), 1) << c.slot;
  EXPECT_EQ(GetUndoCapacity(2, 2), 9001);
  SetPdtVal(l, 12, "", 0);
  SetPdtVal(m, 12, "", 0);
  for (const auto& c : cases) {
    ASSERT_EQ(RestoreUndoPipe(c.link, c.slot, 2), 1) << c.slot;
    EXPECT_EQ(GetPdtVal(c.link, nullptr, 12), c.flow) << c.slot;
    SetPdtVal(c.link, 12, "", 0);
  }
  EXPECT_EQ(RestoreUndoPipe(l, 2, 2), 0) << "a slot never set";
  EXPECT_EQ(RestoreUndoPipe(l, 9002, 2), 0) << "beyond the capacity";
}

TEST_F(UndoTest, AVertexRunFollowsItsLinkThroughUndoAndRedo) {
  int32_t l = add_link(add_node("A", 0, 0), add_node("B", 10, 0));
  const int32_t id = static_cast<int32_t>(GetPdtVal(l, nullptr, 1));
  ASSERT_EQ(SetUndoPipe(1, l, 1), 1);
  // The edit adds a run of two vertices.
  int32_t v1 = add_vertex(id, 0, 3, 1), v2 = add_vertex(id, 0, 6, 1);
  SetPdtVal(l, 28, "", 4);
  UpdatePXY(l, v1, v2, 0);
  ASSERT_EQ(RestoreUndoPipe(l, 1, 1), 1);
  EXPECT_EQ(GetVtxVal(v1, 801), 0);
  EXPECT_EQ(GetVtxVal(v2, 801), 0);
  ASSERT_EQ(RestoreUndoPipe(l, 1, 0), 1);
  EXPECT_EQ(GetVtxVal(v1, 801), id);
  EXPECT_EQ(GetVtxVal(v2, 801), id);
  // A customer whose service line did not change keeps its vertices.
  int32_t c = add_customer(l, 1, 1);
  int32_t cid = static_cast<int32_t>(GetCdtVal(c, nullptr, 401));
  int32_t sv = add_vertex(cid, 1, 1, 0.5);
  SetCdtVal(c, 418, "", 4);
  UpdateCXY(c, sv, sv, 0, 1);
  ASSERT_EQ(SetUndoCust(1, c, 1), 1);
  SetCdtVal(c, 406, "", 2);
  ASSERT_EQ(RestoreUndoCust(c, 1, 1), 1);
  EXPECT_EQ(GetVtxVal(sv, 801), cid);
}

TEST_F(UndoTest, FittingsAndRelateEntries) {
  ASSERT_EQ(ReallocFdt(2), 1);
  SetFdtVal(1, 901, "ELBOW", 0);
  SetFdtVal(1, 903, nullptr, 5);
  ASSERT_EQ(SetUndoFdt(2, 1), 1);
  SetFdtVal(1, 901, "TEE", 0);
  ASSERT_EQ(RestoreUndoFdt(2, 1), 1);
  char code[32];
  GetFdtVal(1, code, 901);
  EXPECT_STREQ(code, "ELBOW");
  ASSERT_EQ(RestoreUndoFdt(2, 0), 1);
  GetFdtVal(1, code, 901);
  EXPECT_STREQ(code, "TEE");

  ASSERT_GE(ReadRdx(2, model_.c_str()), -2);
  PutRdx(1, "KEY", "TEXT", "VALUE");
  ASSERT_EQ(SetUndoRdx(1, 1, 1), 1);
  PutRdx(1, "NEW", "T", "V");
  ASSERT_EQ(RestoreUndoRdx(1, 1, 1), 1);
  EXPECT_STREQ(GetRdxAddress()[1].key, "KEY");
}

TEST_F(UndoTest, BadStepsAndSlotsAreRefused) {
  int32_t n = add_node("A", 0, 0);
  EXPECT_EQ(SetUndoNode(1, n, 4), 0);  // above n
  EXPECT_EQ(SetUndoNode(1, n, -1), 0);
  EXPECT_EQ(SetUndoNode(0, n, 1), 0);      // slots count from 1
  EXPECT_EQ(SetUndoNode(1, 99, 1), 0);     // no such record
  EXPECT_EQ(RestoreUndoNode(n, 5, 1), 0);  // a slot never set
  EXPECT_EQ(RestoreUndoNode(n, 1, 9), 0);
  EXPECT_EQ(FreeUndo(2), -1);  // not the n allocated
  EXPECT_EQ(FreeUndo(3), 0);
  EXPECT_EQ(FreeUndo(3), -1);
  EXPECT_EQ(SetUndoNode(1, n, 1), 0);
  ASSERT_EQ(AllocateUndo(3), 0);
}

}  // namespace
