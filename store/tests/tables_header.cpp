// Model header: reading, item access and writing of the header file.
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

constexpr const char* kTag = "NV10.0";

std::string item_text(int i) { return "item " + std::to_string(i) + " value"; }

// A header file of 201 items written by hand, item i holding item_text(i).
std::string header_file(const std::string& first_line = kTag) {
  std::string s = first_line + "\n";
  for (int i = 0; i < 201; ++i) s += item_text(i) + "\n";
  return s;
}

std::string get(int16_t item) {
  char buf[257];
  std::memset(buf, 'x', sizeof buf);
  GetHdrVal(item, buf);
  return buf;
}

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override { FreeModel(); }
  void TearDown() override { FreeModel(); }
  ScratchDir dir;
};

TEST_F(HeaderTest, NoBlockBeforeAnyRead) {
  EXPECT_EQ(GetHdrAddress(), nullptr);
  EXPECT_EQ(get(5), "");
  EXPECT_EQ(GetHdrVal(5, nullptr), 0);
  EXPECT_EQ(SetHdrVal(5, "x"), 0);
}

TEST_F(HeaderTest, ReadGivesEveryItemAndTheTableItemsAsOne) {
  std::string p = dir.path("m.hdr");
  write_text(p, header_file());
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  for (int i = 0; i < 201; ++i) {
    std::string want = (i >= 120 && i <= 125) ? "1" : item_text(i);
    EXPECT_EQ(get(static_cast<int16_t>(i)), want) << i;
  }
  // The solver reads item i at byte i * 257 of the block.
  const char* block = reinterpret_cast<const char*>(GetHdrAddress());
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block + 7 * 257, "item 7 value");
  EXPECT_EQ(GetHdrVal(7, nullptr), 0);
  char buf[257];
  EXPECT_EQ(GetHdrVal(7, buf), 12);
}

TEST_F(HeaderTest, TrailingBlanksAndCarriageReturnsAreRemoved) {
  std::string p = dir.path("m.hdr");
  std::string s = std::string(kTag) + "\r\n" + "psi  \t\r\n" + "   \r\n";
  for (int i = 2; i < 201; ++i) s += "x\r\n";
  write_text(p, s);
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(0), "psi");
  EXPECT_EQ(get(1), "");
  EXPECT_EQ(get(2), "x");
}

TEST_F(HeaderTest, TagChecks) {
  std::string p = dir.path("m.hdr");
  // A first line that goes on after the tag passes.
  write_text(p, header_file("NV10.0 extra"));
  EXPECT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(3), item_text(3));
  // Another version, or another case, leaves the block as it was.
  for (const char* first : {"NV9.5", "nv10.0", "", "NV10"}) {
    write_text(p, header_file(first));
    EXPECT_EQ(HdrIo(p.c_str(), kTag, 1), -1) << first;
    EXPECT_EQ(get(3), item_text(3)) << first;
  }
  EXPECT_EQ(HdrIo(dir.path("absent.hdr").c_str(), kTag, 1), -2);
  EXPECT_EQ(HdrIo(dir.path("").c_str(), kTag, 1), -2);  // a folder
  EXPECT_EQ(get(3), item_text(3));
}

TEST_F(HeaderTest, OtherModesDoNothing) {
  std::string p = dir.path("m.hdr");
  EXPECT_EQ(HdrIo(p.c_str(), kTag, 2), 200);
  EXPECT_EQ(HdrIo(p.c_str(), kTag, -1), 200);
  EXPECT_FALSE(std::filesystem::exists(p));
  EXPECT_EQ(GetHdrAddress(), nullptr);
}

TEST_F(HeaderTest, ChangedItemByItemAndWrittenReadsBackTheSame) {
  std::string a = dir.path("a.hdr"), b = dir.path("b.hdr");
  write_text(a, header_file());
  ASSERT_EQ(HdrIo(a.c_str(), kTag, 1), 200);
  std::vector<std::string> want(201);
  for (int i = 0; i < 201; ++i) {
    want[i] = "changed " + std::to_string(i * 7) + std::string(i % 50, 'z');
    EXPECT_EQ(SetHdrVal(static_cast<int16_t>(i), want[i].c_str()), static_cast<int>(want[i].size()));
  }
  ASSERT_EQ(HdrIo(b.c_str(), kTag, 0), 200);
  // The file: the tag line, then one line per item, each ended by CR LF.
  std::string file = read_text(b);
  EXPECT_EQ(file.rfind("NV10.0\r\nchanged 0\r\nchanged 7z\r\n", 0), 0u);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 202);
  FreeModel();
  ASSERT_EQ(HdrIo(b.c_str(), kTag, 1), 200);
  for (int i = 0; i < 201; ++i) {
    if (i >= 120 && i <= 125) continue;
    EXPECT_EQ(get(static_cast<int16_t>(i)), want[i]) << i;
  }
}

TEST_F(HeaderTest, FullLengthItemsKeepTheirPlace) {
  std::string p = dir.path("m.hdr");
  write_text(p, header_file());
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  std::string full(256, 'A'), longer(300, 'B');
  EXPECT_EQ(SetHdrVal(10, full.c_str()), 256);
  EXPECT_EQ(SetHdrVal(11, longer.c_str()), 256);  // cut to the item's width
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 0), 200);
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(10), full);
  EXPECT_EQ(get(11), std::string(256, 'B'));
  EXPECT_EQ(get(12), item_text(12));
  EXPECT_EQ(get(200), item_text(200));
}

TEST_F(HeaderTest, OverlongLineInAFileIsCutNotCarriedOn) {
  std::string p = dir.path("m.hdr");
  std::string s = std::string(kTag) + "\n" + std::string(600, 'L') + "\n";
  for (int i = 1; i < 201; ++i) s += item_text(i) + "\n";
  write_text(p, s);
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(0), std::string(256, 'L'));
  EXPECT_EQ(get(1), item_text(1));
  EXPECT_EQ(get(200), item_text(200));
}

TEST_F(HeaderTest, LineFeedInsideAnItemDoesNotShiftTheFile) {
  std::string p = dir.path("m.hdr");
  write_text(p, header_file());
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  SetHdrVal(4, "first\nsecond");
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 0), 200);
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(4), "first");
  EXPECT_EQ(get(5), item_text(5));
  EXPECT_EQ(get(200), item_text(200));
}

TEST_F(HeaderTest, ShortFileLeavesTheMissingItemsEmpty) {
  std::string p = dir.path("m.hdr");
  write_text(p, std::string(kTag) + "\nbase\nunits\n");
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(0), "base");
  EXPECT_EQ(get(1), "units");
  EXPECT_EQ(get(2), "");
  EXPECT_EQ(get(200), "");
  EXPECT_EQ(get(121), "1");
}

TEST_F(HeaderTest, ItemNumbersOutsideTheBlock) {
  std::string p = dir.path("m.hdr");
  write_text(p, header_file());
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  for (int16_t item : {int16_t(-1), int16_t(201), int16_t(32767), int16_t(-32768)}) {
    EXPECT_EQ(get(item), "") << item;
    EXPECT_EQ(SetHdrVal(item, "x"), 0) << item;
  }
  EXPECT_EQ(get(200), item_text(200));
}

TEST_F(HeaderTest, WriteFailureIsReported) {
  std::string p = dir.path("m.hdr");
  write_text(p, header_file());
  ASSERT_EQ(HdrIo(p.c_str(), kTag, 1), 200);
  EXPECT_EQ(HdrIo(dir.path("no/such/folder/m.hdr").c_str(), kTag, 0), -2);
}

TEST_F(HeaderTest, OneItemFromAnotherFile) {
  std::string p = dir.path("other.hdr");
  write_text(p, header_file());
  char buf[257];
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), kTag, buf, 65), 0);
  EXPECT_STREQ(buf, "item 65 value");
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), kTag, buf, 0), 0);
  EXPECT_STREQ(buf, "item 0 value");
  // The open model's block is not touched.
  EXPECT_EQ(GetHdrAddress(), nullptr);
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), kTag, buf, -1), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), "NV9.0", buf, 3), -1);
  EXPECT_EQ(GetValFromHdrFile(dir.path("absent.hdr").c_str(), kTag, buf, 3), -2);
  // An item the file does not hold reads empty.
  write_text(p, std::string(kTag) + "\na\nb\n");
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), kTag, buf, 5), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetValFromHdrFile(p.c_str(), kTag, buf, 1), 0);
  EXPECT_STREQ(buf, "b");
}

TEST_F(HeaderTest, ReadReplacesTheBlock) {
  std::string a = dir.path("a.hdr"), b = dir.path("b.hdr");
  write_text(a, header_file());
  write_text(b, std::string(kTag) + "\nonly\n");
  ASSERT_EQ(HdrIo(a.c_str(), kTag, 1), 200);
  ASSERT_EQ(HdrIo(b.c_str(), kTag, 1), 200);
  EXPECT_EQ(get(0), "only");
  EXPECT_EQ(get(1), "");
  FreeModel();
  FreeModel();
  EXPECT_EQ(GetHdrAddress(), nullptr);
}

}  // namespace
