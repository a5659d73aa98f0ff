// Record arrays: growing, counters, copies, deletes, addresses and freeing.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "records_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
// A failed allocation must come back as null here, as it does without ASan.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
#endif

using records_test::RecordsTest;

TEST_F(RecordsTest, EmptyModelHasScratchSlotOnly) {
  EXPECT_NE(GetNdtAddress(), nullptr);
  EXPECT_NE(GetPdtAddress(), nullptr);
  EXPECT_NE(GetCdtAddress(), nullptr);
  EXPECT_NE(GetPXYAddress(), nullptr);
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 0);
  EXPECT_EQ(GetLastNdt(), 0);
  EXPECT_EQ(GetLastPdt(), 0);
  EXPECT_EQ(GetLastCdt(), 0);
}

TEST_F(RecordsTest, GrowingKeepsRecordsAndClearsNewSlots) {
  for (int i = 1; i <= 5; ++i) add_node(("N" + std::to_string(i)).c_str(), i, i);
  // Scribble over the scratch record and check it survives the growth.
  Ndt* a = GetNdtAddress();
  std::strcpy(a[0].Name, "SCRATCH");
  ASSERT_EQ(ReallocNdt(8), 1);
  a = GetNdtAddress();
  EXPECT_STREQ(a[0].Name, "SCRATCH");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(a[i].Name, "N" + std::to_string(i));
    EXPECT_EQ(a[i].X, i);
  }
  for (int i = 6; i <= 8; ++i) {
    EXPECT_STREQ(a[i].Name, "");
    EXPECT_STREQ(a[i].PressureUnits, "");
    EXPECT_STREQ(a[i].LoadUnits, "");
    EXPECT_EQ(a[i].InternalID, 0);
  }
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 5) << "growing does not change the count";
}

TEST_F(RecordsTest, FailedResizeKeepsTheOldArray) {
  {
    // With unconditional overcommit the request would be granted and touched.
    std::ifstream oc("/proc/sys/vm/overcommit_memory");
    int mode = 0;
    if (oc >> mode && mode == 1) GTEST_SKIP() << "memory overcommit always on";
  }
  add_node("KEEP", 1, 2);
  Ndt* before = GetNdtAddress();
  // No machine grants this much; the kind must survive the refusal.
  EXPECT_EQ(ReallocNdt(2147483600), 0);
  ASSERT_EQ(GetNdtAddress(), before);
  char buf[64];
  GetNdtVal(1, buf, 301);
  EXPECT_STREQ(buf, "KEEP");
  EXPECT_EQ(ReallocNdt(-1), 0);
  EXPECT_EQ(GetNdtAddress(), before);
}

// Arrays of some megabytes, grown a slot at a time and shrunk again: every
// record written stays, every slot coming into use is all zero, whether the
// block grows within the heap, moves out of it, grows or moves as a large
// block, or comes back into the heap.
TEST_F(RecordsTest, LargeArraysKeepRecordsAndClearNewSlotsThroughEveryResize) {
  const Ndt zero{};
  auto expect_kept = [](int32_t upto, const char* when) {
    const Ndt* a = GetNdtAddress();
    for (int32_t i = 1; i <= upto; ++i)
      if (a[i].InternalID != i || a[i].X != i * 0.5) {
        ADD_FAILURE() << when << ": record " << i << " of " << upto << " lost";
        return;
      }
  };
  auto write = [](int32_t i) {
    Ndt& n = GetNdtAddress()[i];
    n.InternalID = i;
    n.X = i * 0.5;
    n.Name[40] = 'x';  // the last byte of the field, padding beside it
  };
  constexpr int32_t kMany = 40000;  // nearly 10 MB of node records
  const Ndt* at = nullptr;
  for (int32_t n = 1; n <= kMany; ++n) {
    ASSERT_EQ(ReallocNdt(n), 1);
    ASSERT_EQ(std::memcmp(&GetNdtAddress()[n], &zero, sizeof zero), 0) << "slot " << n << " not clear";
    if (GetNdtAddress() != at) {
      expect_kept(n - 1, "moved in growing");
      at = GetNdtAddress();
    }
    write(n);
  }
  expect_kept(kMany, "grown");
  // Down to a quarter (a smaller large block), then to a few (a heap block).
  for (int32_t keep : {kMany / 4, 100, 3}) {
    ASSERT_EQ(ReallocNdt(keep), 1);
    expect_kept(keep, "shrunk");
  }
  // Slots given up and taken again come back clear, in one big step too.
  ASSERT_EQ(ReallocNdt(kMany), 1);
  expect_kept(3, "grown at once");
  for (int32_t i = 4; i <= kMany; i += 997)
    ASSERT_EQ(std::memcmp(&GetNdtAddress()[i], &zero, sizeof zero), 0) << "slot " << i << " not clear";
  EXPECT_EQ(FreeModel(), 0);
  EXPECT_EQ(GetNdtAddress(), nullptr);
}

// The node-name counter never overflows: a count past the largest 32-bit
// number starts again from 0, and a number handed out is one no node bears
// (nor any name the caller's judge knows of), a step below 1 counting as 1.
TEST_F(RecordsTest, NodeNumbersNeverOverflowAndNoneIsGivenTwice) {
  SetNdtVal(0, 370, "", 2147483647 - 2);
  EXPECT_EQ(GetNextNode(5), 5);
  EXPECT_EQ(GetNdtVal(0, nullptr, 370), 5);
  SetNdtVal(0, 370, "", 2147483647 - 5);
  EXPECT_EQ(GetNextNode(5), 2147483647);
  EXPECT_EQ(GetNextNode(1), 1);

  add_node("1", 0, 0);
  add_node("2", 1, 0);
  add_node("4", 2, 0);
  SetNdtVal(0, 370, "", 0);
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), 3);
  EXPECT_EQ(GetFreeNodeNumber(0, nullptr, nullptr), 5);
  EXPECT_EQ(GetFreeNodeNumber(-3, nullptr, nullptr), 6);
  // Near the end: 2147483647 is free, then the count starts over past 1, 2.
  SetNdtVal(0, 370, "", 2147483646);
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), 2147483647);
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), 3);
  // A judge of its own takes the place of the store's nodes.
  const auto odd_taken = [](const char* name, void* calls) -> int32_t {
    ++*static_cast<int*>(calls);
    return std::atoi(name) % 2;
  };
  int calls = 0;
  SetNdtVal(0, 370, "", 10);
  EXPECT_EQ(GetFreeNodeNumber(1, odd_taken, &calls), 12);
  EXPECT_EQ(calls, 2);
}

// A link, node or customer identifier handed out after the largest a
// record holds: once 2147483647 + 1, a signed overflow (a negative
// identifier, and under the sanitizers a report). From there the lowest
// identifier no record has is given, and the highest stays.
TEST_F(RecordsTest, IdentifiersNeverWrapPastTheLargest) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 1, 0);
  const int32_t l1 = add_link(a, b), l2 = add_link(b, a);
  SetPdtVal(l1, 1, "", 1);
  SetPdtVal(l2, 1, "", 2147483647);
  SetPdtVal(0, 101, "", 2147483646);
  EXPECT_EQ(GetNextPid(), 2147483647);
  EXPECT_EQ(GetNextPid(), 2);
  EXPECT_EQ(GetPdtVal(0, nullptr, 101), 2147483647);
  SetNdtVal(a, 377, "", 2147483647);
  SetNdtVal(b, 377, "", 2);
  SetNdtVal(0, 369, "", 2147483647);
  EXPECT_EQ(GetNextNid(), 1);
}

// A number is judged taken without a scan of the nodes: in a model of
// 100,000 nodes named "1".."100000" through the name field (an import's
// names, typed ones), which leave the counter where it was, the next new
// node's number comes at once.
TEST_F(RecordsTest, ANewNodeNumberInAManyNamedModelComesAtOnce) {
  constexpr int32_t kNodes = 100000;
  ASSERT_EQ(ReallocNdt(kNodes), 1);
  for (int32_t i = 1; i <= kNodes; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 301, std::to_string(i).c_str(), 0);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), kNodes + 1);
  // A name changed on the way is judged as it now stands.
  SetNdtVal(7, 301, "N7", 0);
  SetNdtVal(0, 370, "", 0);
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), 7);
  EXPECT_EQ(GetFreeNodeNumber(1, nullptr, nullptr), kNodes + 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // One pass over the names at most; a scan for each number tried takes
  // half a minute here.
  EXPECT_LT(seconds, 3.0);
}

// Every writer that changes a node's name keeps the judge of taken names
// true: after each, CkNodeName answers as a scan of records 1 to the count
// (deleted ones included) does.
TEST_F(RecordsTest, EveryWriterOfANodeNameKeepsTheJudgeTrue) {
  ASSERT_EQ(AllocateUndo(2), 0);
  for (const char* n : {"A", "B", "C", "B", "D"}) add_node(n, 0, 0);
  auto scan = [](int32_t skip, const std::string& name) {
    const int32_t count = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
    for (int32_t i = 1; i <= count; ++i)
      if (i != skip && std::string(GetNdtAddress()[i].Name) == name) return i;
    return 0;
  };
  struct Write {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Write> writes = {
      {"nothing yet", [] {}},
      {"a name field", [] { SetNdtVal(2, 301, "E", 0); }},
      {"a record copied over another", [] { CopyNdt(1, 3); }},
      {"the template copied in",
       [] {
         SetNdtVal(0, 301, "T", 0);
         CopyNdt(0, 5);
       }},
      {"a node deleted (still counted)", [] { DelNode(4); }},
      {"a record put back by undo",
       [] {
         InitUndo();
         SetUndoNode(1, 1, 1);
         SetNdtVal(1, 301, "Z", 0);
         RestoreUndoNode(1, 1, 1);
       }},
      {"the count cut short", [] { SetNdtVal(0, 368, "", 3); }},
      {"a record renamed past the count, then counted again",
       [] {
         SetNdtVal(5, 301, "F", 0);
         SetNdtVal(0, 368, "", 5);
       }},
      {"the nodes sorted", [] { SortModel(1); }},
      {"slots given up and taken again",
       [] {
         ReallocNdt(2);
         SetNdtVal(0, 368, "", 2);
         ReallocNdt(5);
         SetNdtVal(0, 368, "", 5);
       }},
      {"a node added", [this] { add_node("G", 0, 0); }},
  };
  const std::vector<std::string> probes = {"A", "B", "C", "D", "E", "F", "G", "T", "Z", ""};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    w.run();
    const int32_t count = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
    for (const std::string& p : probes)
      for (int32_t skip = 0; skip <= count; ++skip)
        ASSERT_EQ(CkNodeName(skip, p.c_str()), scan(skip, p)) << "\"" << p << "\" skipping " << skip;
  }
  FreeUndo(2);
}

TEST_F(RecordsTest, CountersAndLastLive) {
  int a = add_node("1000", 0, 0);
  int b = add_node("B", 1, 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(GetNdtVal(1, nullptr, 369), 2) << "highest node ID";
  SetNdtVal(0, 370, "", 1000);
  EXPECT_EQ(GetNextNode(5), 1005);
  EXPECT_EQ(GetNdtVal(0, nullptr, 370), 1005);

  add_node("C", 2, 0);
  // Slot 3 was just taken: the last live one below it is 2, then 1.
  EXPECT_EQ(GetLastNdt(), 2);
  DelNode(2);
  EXPECT_EQ(GetLastNdt(), 1);
  DelNode(1);
  EXPECT_EQ(GetLastNdt(), 0);
  EXPECT_EQ(GetNdtVal(1, nullptr, 372), 1) << "live count";
}

TEST_F(RecordsTest, DeleteMarksOnlyDataChanged) {
  int n1 = add_node("A", 0, 0), n2 = add_node("B", 10, 0);
  int l = add_link(n1, n2);
  SetPdtVal(l, 9, "", 123.5);
  Pdt before = GetPdtAddress()[l];
  DelPipe(l);
  Pdt after = GetPdtAddress()[l];
  EXPECT_EQ(after.DataChanged, -1);
  after.DataChanged = before.DataChanged;
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(GetPdtVal(0, nullptr, 100), 1) << "deleted links stay counted";
  EXPECT_EQ(static_cast<int16_t>(GetPdtChanged(l)), -1);
}

TEST_F(RecordsTest, CopiesAndVertexKill) {
  int n1 = add_node("A", 0, 0);
  ReallocNdt(2);
  CopyNdt(n1, 2);
  EXPECT_STREQ(GetNdtAddress()[2].Name, "A");
  int v = add_vertex(7, 0, 1, 2);
  EXPECT_EQ(KillVtx(v), -1);
  EXPECT_EQ(GetVtxVal(v, 801), 0);
}

TEST_F(RecordsTest, FreeModelTwiceIsHarmless) {
  add_node("A", 0, 0);
  EXPECT_EQ(FreeModel(), 0);
  EXPECT_EQ(GetNdtAddress(), nullptr);
  EXPECT_EQ(GetPXYAddress(), nullptr);
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), -1) << "no node array: the index is out of range";
  EXPECT_EQ(FreeModel(), 0);
  EXPECT_EQ(GetNdtAddress(), nullptr);
}

TEST_F(RecordsTest, SmallNumericHelpers) {
  EXPECT_EQ(FloorLong(-2.5), -3);
  EXPECT_EQ(FloorLong(2.9), 2);
  EXPECT_EQ(CalcFloor(-0.5), -1.0);
  EXPECT_EQ(CalcCeil(-0.5), 0.0);
  EXPECT_EQ(SetAppCancel(3), 3);
}

// Every writer of a record the model saves tells the changed mark when it
// changed the record, whichever road called it; writing what a record holds,
// the scratch slot and the display records tell nothing.
TEST_F(RecordsTest, EveryWriterThatChangesARecordMarksTheModel) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t l = add_link(a, b);
  const int32_t v = add_vertex(int32_t(GetPdtVal(l, nullptr, 1)), 0, 5, 5);
  ASSERT_EQ(ReallocCdt(1), 1);
  ASSERT_EQ(GetNextCdtCnt(), 1);
  SetCdtVal(1, 404, "", 100);
  ASSERT_EQ(ReallocFdt(1), 1);
  ASSERT_EQ(ReallocFac(1), 1);
  static int32_t hooked = 0;
  SetRecordWrittenHook([] { ++hooked; });
  struct Case {
    const char* what;
    std::function<void()> write;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"node field", [&] { SetNdtVal(a, 305, "", 12); }, true},
      {"node field, the same value", [&] { SetNdtVal(a, 305, "", 12); }, false},
      {"node name", [&] { SetNdtVal(b, 301, "B2", 0); }, true},
      {"pipe field", [&] { SetPdtVal(l, 9, "", 250); }, true},
      {"pipe field, the same value", [&] { SetPdtVal(l, 9, "", 250); }, false},
      {"pipe facility", [&] { SetPdtVal(l, 17, "", 30001); }, true},
      {"customer field", [&] { SetCdtVal(1, 404, "", 200); }, true},
      {"vertex field", [&] { SetVtxVal(v, 803, 6); }, true},
      {"fitting field", [&] { SetFdtVal(1, 902, "", 3); }, true},
      {"facility row", [&] { SetFacVal(1, 2, "", 30007); }, true},
      {"facility row, the same value", [&] { SetFacVal(1, 2, "", 30007); }, false},
      {"pipe flag", [&] { FlagPipe(l, 1); }, true},
      {"pipe flag cleared", [&] { FlagPipe(l, 0); }, true},
      {"pipe flag cleared again", [&] { FlagPipe(l, 0); }, false},
      {"customer flag", [&] { FlagCust(1, 1); }, true},
      {"node copied over another", [&] { CopyNdt(a, b); }, true},
      {"vertex deleted", [&] { KillVtx(v); }, true},
      {"pipe deleted", [&] { DelPipe(l); }, true},
      {"the scratch record", [&] { SetNdtVal(0, 305, "", 99), SetPdtVal(0, 9, "", 99), CopyNdt(a, 0); },
       false},
      {"a highlight", [&] { HilitNode(a, 1), HilitPipe(l, 1); }, false},
      {"a count", [&] { SetNdtVal(0, 368, "", 2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = GetRecordWrites();
    hooked = 0;
    c.write();
    EXPECT_EQ(GetRecordWrites() != before, c.marks);
    EXPECT_EQ(hooked != 0, c.marks);
  }
  SetRecordWrittenHook(nullptr);
}

// The writers of a whole table (the facility count and rows, the fitting
// count), a pipe copied over another and the undo's restores mark the
// model when they leave what a save writes other than they found it.
TEST_F(RecordsTest, TableWritersCopiesAndRestoresMarkTheModel) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t l = add_link(a, b), m = add_link(b, a);
  SetPdtVal(m, 9, "", 400);
  ASSERT_EQ(DefaultFac(), 4);
  ASSERT_EQ(AllocateUndo(2), 0);
  InitUndo();
  struct Case {
    const char* what;
    std::function<void()> write;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"the facility count", [] { SetFacVal(1, 13, "", 3); }, true},
      {"the facility count, the same", [] { SetFacVal(1, 13, "", 3); }, false},
      {"the next facility row", [] { GetNextFacCnt(); }, true},
      {"the facility rows allocated anew", [] { ReallocFac(2); }, true},
      {"the default facility rows", [] { DefaultFac(); }, true},
      {"the default facility rows again", [] { DefaultFac(); }, false},
      {"the highest facility id", [] { SetFacVal(1, 12, "", 40); }, true},
      {"the fitting count", [] { ReallocFdt(2); }, true},
      {"the fitting count, the same", [] { ReallocFdt(2); }, false},
      {"a pipe copied over another", [&] { CopyPdt(m, l, 0, 0); }, true},
      {"a pipe copied over itself", [&] { CopyPdt(l, l, 0, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = GetRecordWrites();
    c.write();
    EXPECT_EQ(GetRecordWrites() != before, c.marks);
  }
  EXPECT_EQ(GetPdtVal(l, nullptr, 9), 400);
  // A node and a pipe changed after their undo copies, then put back.
  SetUndoNode(1, a, 1);
  SetUndoPipe(1, m, 1);
  SetNdtVal(a, 305, "", 55);
  SetPdtVal(m, 9, "", 900);
  for (const auto& restore : std::vector<std::function<void()>>{[&] { RestoreUndoNode(a, 1, 1); },
                                                               [&] { RestoreUndoPipe(m, 1, 1); }}) {
    const int32_t before = GetRecordWrites();
    restore();
    EXPECT_NE(GetRecordWrites(), before);
  }
  EXPECT_EQ(GetNdtVal(a, nullptr, 305), 0);
  EXPECT_EQ(GetPdtVal(m, nullptr, 9), 400);
  FreeUndo(2);
}

// The other parts of the model a save writes (the header, the layer list,
// the relate index, the group and delete marks of items, the record order)
// mark the model when a writer changes them, and only then.
TEST_F(RecordsTest, EveryWriterOfASavedPartOutsideTheRecordsMarksTheModel) {
  {
    std::ofstream h(model_ + ".hdr", std::ios::binary);
    h << "NV10.0\r\n14.73\r\nPSIA\r\n";
  }
  ASSERT_EQ(HdrIo((model_ + ".hdr").c_str(), "NV10.0", 1), 200);
  const int32_t a = add_node("B", 0, 0), b = add_node("A", 10, 0);
  const int32_t l = add_polyline(a, b, {{3, 4}, {6, 0}});
  FreeImg(1, 100, 1, 1);
  ASSERT_EQ(ReallocImg(1), 1);
  SetImgVal(1, 1, "base.bmp", 0);
  SetImgVal(1, 2, "", 1);
  SetImgVal(1, 5, "", 100);
  SetImgVal(1, 6, "", 160);
  SetImgVal(1, 8, "", 1);
  ReallocTXY(1);
  const int32_t t = GetNextGtxCnt();
  UpdateTXY(t, 1, 2, 5, 0, 0, 0, 0, 0, 30001, "Legend");
  ReallocUgd(1);
  const int32_t g = GetNextUgdCnt();
  UpdateUGDXY(g, 1, 0, 0, 0, 5, 5, 0, 0, 0, 0, 1, 0);
  {
    std::vector<unsigned char> rdx(336, ' ');
    rdx[0] = 'A';
    records_test::write_bytes(model_ + ".rdx", rdx);
  }
  ASSERT_EQ(ReadRdx(1, model_.c_str()), 0);
  struct Case {
    const char* what;
    std::function<void()> write;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"a header item", [] { SetHdrVal(60, "0"); }, true},
      {"a header item, the same text", [] { SetHdrVal(60, "0"); }, false},
      {"a header item emptied", [] { SetHdrVal(61, ""); }, false},
      {"a layer moved", [] { SetImgVal(1, 5, "", 350), SetImgVal(1, 6, "", 210); }, true},
      {"a layer moved where it is", [] { SetImgVal(1, 5, "", 350); }, false},
      {"a layer turned off", [] { SetImgVal(1, 8, "", 0); }, true},
      {"a layer scaled", [] { SetImgVal(1, 18, "", 2); }, true},
      {"a layer's extents and highlight", [] { SetImgVal(1, 21, "", 5), SetImgVal(1, 26, "", 1); }, false},
      {"a layer's settings put back", [] { InitImg(1); }, true},
      {"a layer added", [] { ReallocImg(GetNextImgCnt()), SetImgVal(2, 1, "more.dxf", 0); }, true},
      {"the layer list cut short", [] { ReallocImg(1); }, true},
      {"an item's group", [g] { SetItemVal(1, g, 1, 0, 7); }, true},
      {"an item's group, the same", [g] { SetItemVal(1, g, 1, 0, 7); }, false},
      {"a group dissolved", [] { UnGroup(1, 1, 7); }, true},
      {"a group retyped", [l] { SetItemVal(1, l, 3, 0, 9), ChangeGrpType(9, 4, 1); }, true},
      {"a legend deleted", [] { DelLegend(1, 30001); }, true},
      {"a view deleted", [g] { DelView(g, 0); }, true},
      {"a relate entry", [] { PutRdx(1, "A", "T", "V"); }, true},
      {"a relate entry, the same", [] { PutRdx(1, "A", "T", "V"); }, false},
      {"the records sorted", [] { SortModel(0); }, true},
      {"the records sorted again", [] { SortModel(0); }, false},
      {"a pipe's points reversed", [l] { SwapVertices(l); }, true},
      {"a link given a facility no row has", [l] { SetPdtVal(l, 17, "", 777); }, true},
      {"the facility settings applied: the facility cleared", [l] { ApplyLinkFacility(1, l); }, true},
      {"the facility settings applied again", [l] { ApplyLinkFacility(1, l); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = GetRecordWrites();
    c.write();
    EXPECT_EQ(GetRecordWrites() != before, c.marks);
  }
  FreeImg(1, 100, 1, 1);
}

// A pipe's drawn length (field 119) is its length along the points attached
// to it, whatever set it before they were: by hand 5 + 5 for the bend at
// (3, 4), 6 straight once the points are gone.
TEST_F(RecordsTest, TheDrawnLengthFollowsThePointsAttached) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 6, 0);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 119, "", 0);  // measured before the points, as a maker may
  const int32_t v = add_vertex(int32_t(GetPdtVal(l, nullptr, 1)), 0, 3, 4);
  SetPdtVal(l, 28, "", 4);
  EXPECT_NEAR(GetPdtVal(l, nullptr, 119), 6, 1e-6);
  UpdatePXY(l, v, v, 0);
  EXPECT_NEAR(GetPdtVal(l, nullptr, 119), 10, 1e-6);
  SetPdtVal(l, 28, "", 0);
  UpdatePXY(l, 0, 0, 0);
  EXPECT_NEAR(GetPdtVal(l, nullptr, 119), 6, 1e-6);
}
