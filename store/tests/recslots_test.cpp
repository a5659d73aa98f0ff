// Record files in numbered slots: slot numbering, record counts, single
// records written at their file offsets (checked byte by byte against the
// record formats) and read back, and every bad slot, record number and
// array index refused without touching files or arrays.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records_test_util.h"

using records_test::read_bytes;
using records_test::RecordsTest;
using records_test::write_bytes;

namespace {

// Copies through memcpy because the record fields are packed and often unaligned, such as the
// double at offset 130. The bytes are taken in the machine's own order, so the checks presume a
// little-endian one. A value that would run past the end reads as 0.
template <class T>
T le(const std::vector<unsigned char>& b, size_t at) {
  T v{};
  if (at + sizeof v <= b.size()) std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

// Does not check the length, so callers first assert the size of the file. Zero bytes stay in the
// result, which is why shorter texts are compared with padded().
std::string text_at(const std::vector<unsigned char>& b, size_t at, size_t width) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), width);
}

std::string padded(const char* s, size_t width) {
  std::string t(s);
  t.resize(width, '\0');
  return t;
}

// The range is half open: from is included and to is not. Bytes missing before to count as a
// failure, so a file that is too short does not pass as zeros.
bool all_zero(const std::vector<unsigned char>& b, size_t from, size_t to) {
  for (size_t i = from; i < to && i < b.size(); ++i)
    if (b[i] != 0) return false;
  return to <= b.size();
}

const char kName40[] = "NODE-0123456789-0123456789-0123456789-AB";  // the full 40 characters
// 40 characters and the terminator. On file the name takes only the 40 bytes from 4 to 44, with
// the pressure right behind it, so a full name has no terminator there.
static_assert(sizeof kName40 == 41);

Ndt make_node() {
  Ndt n;
  // Clears the padding between the members too. The round trip test compares whole structs with
  // memcmp, which would see leftover bytes as a difference.
  std::memset(&n, 0, sizeof n);
  n.InternalID = 70001;
  std::strcpy(n.Name, kName40);
  n.Pressure = 55.25f;
  n.PressureKnown = 1;
  std::strcpy(n.PressureUnits, "PSIG");
  n.PressureUnitsFactor = 1.5f;
  n.LoadBase = 1234.5f;
  n.LoadKnown = 1;
  n.AdjustBaseQByDF = 1;
  n.LoadStatusBase = 2;
  std::strcpy(n.LoadUnits, "MCFH");
  n.LoadUnitsFactor = 1000;
  n.LoadExternal = -3.25f;
  n.AdjustExtQByDF = 1;
  n.LoadStatusExt = 3;
  n.LoadExternalFixed = 4.5f;
  n.Elevation = 812.75f;
  n.AtmPressure = 14.2f;
  n.Temperature = 60.5f;
  n.TemperatureKnown = 1;
  n.Viscosity = 6.9e-6f;
  n.SpecificGravity = 0.6f;
  n.SpecificHeatRatio = 1.31f;
  n.HeatingValue = 1030;
  n.X = 12345.678;
  n.Y = -987.125;
  n.Z = 3.5f;
  n.TextOffsetX = 1.25;
  n.TextOffsetY = -2.5;
  n.TextRotation = 45;
  n.TextDisplay = 7;
  n.ReservedDouble = 99.0625;
  n.SymbolColor = 0x00FF8040;
  n.SymbolSize = 2.5f;
  n.SymbolStyle = 4;
  n.ProfileDataType = 1;
  n.LinkToDatabase = 1;
  n.AuxiliaryFlag = 9;
  n.Flag = -3;
  n.DataChanged = 2;
  // Exactly eight characters are copied, without a terminator, to match the eight bytes the date
  // has on file.
  std::memcpy(n.DateChanged, "20240307", 8);
  n.HydraulicStatus = 5;
  n.HydraulicType = 1;
  n.CalibrationValue = 42.5f;
  n.CalibrationType = 2;
  return n;
}

Pdt make_link() {
  Pdt p;
  std::memset(&p, 0, sizeof p);
  p.InternalID = 5001;
  p.FromNode = 3;
  p.ToNode = 9;
  p.HydraulicType = 1;
  p.Equation = -4;
  p.Status = 1;
  std::strcpy(p.SizeTypeCode, "4 STEEL SCH40 WELDED");  // the full 20 characters
  std::strcpy(p.DiameterUnits, "IN");
  p.DiameterUnitsFactor = 1;
  p.OKToSize = 1;
  p.SizingGroup = 12;
  p.Length = 1500.5f;
  std::strcpy(p.LengthUnits, "FT");
  p.LengthUnitsFactor = 1;
  p.Efficiency = 0.92f;
  p.FlowRate = 25000;
  std::strcpy(p.FlowRateUnits, "CFH");
  p.FlowUnitsFactor = 1;
  p.PressureDrop = 0.75f;
  std::strcpy(p.PressureDropUnits, "PSI");
  p.PressureDropUnitsFactor = 1;
  p.Compressibility = 0.998f;
  p.FacilityType = 17;
  p.FittingsAttached = 2;
  p.EquivalentLength = 33.5f;
  p.StoredResultA = 1.5f;
  p.StoredResultB = 2.5f;
  p.CustomerCount = 6;
  p.TextOffsetX = -4.5;
  p.TextOffsetY = 8.25;
  p.TextRotation = 90;
  p.TextDisplay = 3;
  p.StoredResultC = 3.125;
  p.LineColor = 0x0000FF00;
  p.GraphicLineStyle = 4;
  p.LineThickness = 2;
  p.LineStyle = 1;
  p.LinkToDatabase = 1;
  std::strcpy(p.LinkID, "MAIN-17");
  p.StoredResultFlag = 1;
  p.HeatTransferCoeff = 0.125f;
  // Six different values, 10 to 15, show whether an element lands in the wrong place. The last
  // one, 15, is expected at offset 224 of the link record.
  for (int i = 0; i < 6; ++i) p.StoredResultsDI[i] = 10.0f + static_cast<float>(i);
  p.FirstVertexRecord = 11;
  p.LastVertexRecord = 14;
  p.Roughness = 0.0018f;
  p.Velocity = 21.5f;
  p.ReynoldsNumber = 150000;
  p.MAOP = 60;
  p.Flag = 4;
  p.DataChanged = 1;
  p.GroupID = 77;
  p.GroupType = 2;
  std::memcpy(p.DateChanged, "20231231", 8);
  return p;
}

Cdt make_customer() {
  Cdt c;
  std::memset(&c, 0, sizeof c);
  c.InternalID = 9001;
  c.PipeRecord = 4;
  c.NodeLoadApplication = 1;
  c.LoadPerUnit = 85.5f;
  std::strcpy(c.LoadUnits, "CFH");
  c.LoadUnitsFactor = 1;
  c.X = 500.25;
  c.Y = 600.75;
  c.Z = 1.5f;
  c.SymbolColor = 0x00123456;
  c.SymbolSize = 3;
  c.SymbolStyle = 2;
  c.CustomerOption1 = 5;
  c.TextDisplay = 1;
  c.TextOffsetX = 0.5;
  c.TextOffsetY = -0.5;
  c.TextRotation = 30;
  c.CustomerResult = 12.75;
  c.TapX = 501.5;
  c.TapY = 602.5;
  c.ServiceLineType = 4;
  c.BranchType = 1;
  c.BranchID = 314;
  std::strcpy(c.LinkID, "SERVICE-0123456789-0123456789-0123456789");  // the full 40 characters
  c.LinkToDatabase = 1;
  c.CustomerResultFlag = 1;
  c.UnitCount = 12;
  c.Status = 0.5f;
  c.AdjustLoadByDF = 1;
  c.CustomerOption2 = 8;
  c.Flag = 2;
  c.DataChanged = 3;
  std::memcpy(c.DateChanged, "20220615", 8);
  return c;
}

// The vertex tests fill the store field by field through SetVtxVal(), so this struct serves only
// as the source of the values.
Vtx make_vertex() {
  Vtx v;
  std::memset(&v, 0, sizeof v);
  v.OwnerID = 5001;
  v.VertexType = 2;
  v.X = 101.5;
  v.Y = -202.25;
  v.Z = 7.75f;
  return v;
}

}  // namespace

class RecordSlotsTest : public RecordsTest {
 protected:
  // FileFree() restarts the slot numbers at 1, which the tests rely on. Each array then has
  // indexes 0 to 2: 0 is the scratch slot and 3 is the first index that must be refused.
  void SetUp() override {
    RecordsTest::SetUp();
    FileFree();
    ASSERT_EQ(ReallocNdt(2), 1);
    ASSERT_EQ(ReallocPdt(2), 1);
    ASSERT_EQ(ReallocCdt(2), 1);
    ASSERT_EQ(ReallocVtx(2), 1);
  }
  // Files are closed before the base class removes the folder, since some platforms do not delete
  // a file that is still open. The fittings are freed here because one test allocates them.
  void TearDown() override {
    FileFree();
    FreeFdt();
    RecordsTest::TearDown();
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::vector<unsigned char> bytes(const char* name) const { return read_bytes(dir_ / name); }

  // Writes one record with `put` into record `record` of a new file.
  std::vector<unsigned char> write_one(const char* name, const std::function<int32_t(int32_t)>& put) {
    // The file must be closed before it is read back, so that buffered output has reached the
    // disk. Checks here are EXPECT, as ASSERT cannot be used in a function that returns a value.
    int32_t s = FileOpen(path(name).c_str(), 1);
    EXPECT_GT(s, 0);
    EXPECT_EQ(put(s), 0);
    EXPECT_EQ(FileClose(s), 0);
    return bytes(name);
  }

  // The address is asked for at each use instead of being kept, because growing an array may move
  // it.
  static Ndt* nodes() { return GetNdtAddress(); }
  static Pdt* links() { return GetPdtAddress(); }
  static Cdt* customers() { return GetCdtAddress(); }
};

// After slots 1, 2 and 3, closing 2 does not free its number: the next file gets 4. Only
// FileFree() starts again at 1. A closed slot counts -1 records, while an open empty file counts
// 0.
TEST_F(RecordSlotsTest, SlotsAreNumberedInOpeningOrderAndNeverReused) {
  EXPECT_EQ(FileOpen(path("a").c_str(), 1), 1);
  EXPECT_EQ(FileOpen(path("b").c_str(), 1), 2);
  EXPECT_EQ(FileOpen(path("c").c_str(), 1), 3);
  EXPECT_EQ(FileClose(2), 0);
  EXPECT_EQ(FileOpen(path("d").c_str(), 1), 4);
  // Closing an empty slot, or a number the table never gave, does nothing.
  for (int32_t s : {2, 0, -1, 5, 1000}) EXPECT_EQ(FileClose(s), 0);
  EXPECT_EQ(FileRecCount(2, 220), -1);
  EXPECT_EQ(FileRecCount(3, 220), 0);
  FileFree();
  EXPECT_EQ(FileRecCount(3, 220), -1);
  EXPECT_EQ(FileOpen(path("a").c_str(), 0), 1);
}

// A model folder from someone else whose record file is a link (or a hard
// link) to a file of the user's elsewhere: the slot opened to write makes
// the model's own file under the name, and the file outside is neither
// written nor made.
TEST_F(RecordSlotsTest, ARecordFileOpenedToWriteNeverWritesThroughALink) {
  namespace fs = std::filesystem;
  // The outside folder still lies within the test's own, so TearDown() removes it too.
  const fs::path outside = dir_ / "outside", victim = outside / "mine.bin";
  nodes()[1] = make_node();
  enum Plant { symlink, dangling, hard };
  for (Plant plant : {symlink, dangling, hard}) {
    SCOPED_TRACE(plant);
    fs::remove_all(outside);
    fs::create_directories(outside);
    // Removes only the name left by the previous round. For a symbolic link that is the link
    // itself, not the file it points to.
    fs::remove(path("m.ndt"));
    // Eight bytes with a known pattern, shorter than one node record, so any write that reached
    // this file would change its size or content. The dangling case creates no target, and the
    // test then checks that none appears.
    if (plant != dangling) write_bytes(victim, std::vector<unsigned char>(8, 0x5A));
    if (plant == hard)
      fs::create_hard_link(victim, path("m.ndt"));
    else
      fs::create_symlink(victim, path("m.ndt"));
    const int32_t slot = FileOpen(path("m.ndt").c_str(), 1);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(FilePutNdt(slot, 1, 1), 0);
    FileClose(slot);
    if (plant == dangling)
      EXPECT_FALSE(fs::exists(victim));
    else
      EXPECT_EQ(read_bytes(victim), std::vector<unsigned char>(8, 0x5A));
    EXPECT_FALSE(fs::is_symlink(path("m.ndt")));
    // A link count of 1 shows that the name no longer shares its data with the outside file. This
    // is what the hard link case depends on, since is_symlink() is false for it from the start.
    EXPECT_EQ(fs::hard_link_count(path("m.ndt")), 1u);
    EXPECT_EQ(bytes("m.ndt").size(), size_t(FileNdtSize()));
  }
}

TEST_F(RecordSlotsTest, FailedAndEmptyOpensStillTakeASlot) {
  // The two failures take slots 1 and 2, so the next open returns 3. The null path later uses up
  // slot 6 in the same way, which is why the last open gives 7.
  EXPECT_EQ(FileOpen(path("missing").c_str(), 0), -2);
  EXPECT_EQ(FileOpen(path("no_such_folder/x.ndt").c_str(), 1), -2);
  // Modes other than 0 and 1 return a slot number but open no file. Reads and writes on such a
  // slot answer -1, as they do on a closed one.
  EXPECT_EQ(FileOpen(path("m2").c_str(), 2), 3);
  EXPECT_EQ(FileOpen(path("m-1").c_str(), -1), 4);
  EXPECT_FALSE(std::filesystem::exists(path("m2")));
  EXPECT_EQ(FileClose(3), 0);
  EXPECT_EQ(FileGetNdt(3, 1, 1), -1);
  EXPECT_EQ(FilePutNdt(4, 1, 1), -1);
  EXPECT_EQ(FileOpen(path("a").c_str(), 1), 5);
  EXPECT_EQ(FileOpen(nullptr, 0), -2);
  // Stored paths may use either separator.
  std::string back = path("back.ndt");
  for (char& c : back)
    if (c == '/') c = '\\';
  EXPECT_EQ(FileOpen(back.c_str(), 1), 7);
  EXPECT_TRUE(std::filesystem::exists(path("back.ndt")));
}

// A partial record at the end counts as one: 221 bytes of 220 make 2, and 100 bytes of 32 make 4.
// The same file is rewritten for each case, so its slot is closed before the next round.
TEST_F(RecordSlotsTest, RecordCountIsTheSizeRoundedUpToWholeRecords) {
  struct Case {
    size_t bytes;
    int16_t size;
    int32_t count;
  } cases[] = {{0, 220, 0}, {220, 220, 1}, {221, 220, 2}, {441, 220, 3}, {440, 220, 2},
               {26, 26, 1}, {27, 26, 2},   {100, 32, 4},  {5, 1, 5}};
  for (const Case& c : cases) {
    write_bytes(dir_ / "f", std::vector<unsigned char>(c.bytes, 0xAB));
    int32_t s = FileOpen(path("f").c_str(), 0);
    ASSERT_GT(s, 0);
    EXPECT_EQ(FileRecCount(s, c.size), c.count) << c.bytes << " / " << c.size;
    FileClose(s);
  }
  int32_t s = FileOpen(path("f").c_str(), 0);
  // A record size of 0 or less is refused with -2, apart from the -1 for a slot without a file. A
  // size of 0 could not be divided by.
  EXPECT_EQ(FileRecCount(s, 0), -2);
  EXPECT_EQ(FileRecCount(s, -220), -2);
}

TEST_F(RecordSlotsTest, RecordSizes) {
  EXPECT_EQ(FileNdtSize(), 220);
  EXPECT_EQ(FilePdtSize(), 280);
  EXPECT_EQ(FileCdtSize(), 214);
}

// Each field has its own value, so two swapped fields would show. The fields follow each other
// without padding, which leaves the doubles at offsets such as 130 and 138. The last field ends at
// 218 and two zero bytes fill the record up to 220.
TEST_F(RecordSlotsTest, NodeRecordLandsAtTheFormatsOffsets) {
  nodes()[1] = make_node();
  auto b = write_one("n.ndt", [](int32_t s) { return FilePutNdt(s, 1, 1); });
  ASSERT_EQ(b.size(), 220u);
  EXPECT_EQ(le<int32_t>(b, 0), 70001);
  EXPECT_EQ(text_at(b, 4, 40), std::string(kName40));
  EXPECT_EQ(le<float>(b, 44), 55.25f);
  EXPECT_EQ(le<int16_t>(b, 48), 1);
  EXPECT_EQ(text_at(b, 50, 10), padded("PSIG", 10));
  EXPECT_EQ(le<float>(b, 60), 1.5f);
  EXPECT_EQ(le<float>(b, 64), 1234.5f);
  EXPECT_EQ(le<int16_t>(b, 72), 2);
  EXPECT_EQ(text_at(b, 74, 10), padded("MCFH", 10));
  EXPECT_EQ(le<int16_t>(b, 92), 1);
  EXPECT_EQ(le<int16_t>(b, 94), 3);
  EXPECT_EQ(le<float>(b, 100), 812.75f);
  EXPECT_EQ(le<int16_t>(b, 112), 1);
  EXPECT_EQ(le<float>(b, 126), 1030.0f);
  EXPECT_EQ(le<double>(b, 130), 12345.678);
  EXPECT_EQ(le<double>(b, 138), -987.125);
  EXPECT_EQ(le<float>(b, 146), 3.5f);
  EXPECT_EQ(le<int16_t>(b, 170), 7);
  EXPECT_EQ(le<double>(b, 172), 99.0625);
  EXPECT_EQ(le<int32_t>(b, 180), 0x00FF8040);
  EXPECT_EQ(le<int16_t>(b, 194), 9);
  EXPECT_EQ(le<int16_t>(b, 196), -3);
  EXPECT_EQ(le<int16_t>(b, 198), 2);
  EXPECT_EQ(text_at(b, 200, 8), "20240307");
  EXPECT_EQ(le<int16_t>(b, 208), 5);
  EXPECT_EQ(le<int16_t>(b, 210), 1);
  EXPECT_EQ(le<float>(b, 212), 42.5f);
  EXPECT_EQ(le<int16_t>(b, 216), 2);
  EXPECT_TRUE(all_zero(b, 218, 220));
}

// Record 5 starts at (5 - 1) * 280 = 1120, so the file is 1400 bytes long although only one record
// was written. The data comes from array index 2, which shows that the index and the record number
// are independent.
TEST_F(RecordSlotsTest, WritingRecordFiveOfANewFileFillsRecordsOneToFourWithZeros) {
  links()[2] = make_link();
  auto b = write_one("l.pdt", [](int32_t s) { return FilePutPdt(s, 2, 5); });
  ASSERT_EQ(b.size(), 5u * 280u);
  EXPECT_TRUE(all_zero(b, 0, 4 * 280));
  const size_t r = 4 * 280;
  EXPECT_EQ(le<int32_t>(b, r + 0), 5001);
  EXPECT_EQ(le<int32_t>(b, r + 4), 3);
  EXPECT_EQ(le<int32_t>(b, r + 8), 9);
  EXPECT_EQ(le<int16_t>(b, r + 12), 1);
  EXPECT_EQ(le<int16_t>(b, r + 14), -4);
  EXPECT_EQ(text_at(b, r + 18, 20), "4 STEEL SCH40 WELDED");
  EXPECT_EQ(text_at(b, r + 38, 10), padded("IN", 10));
  EXPECT_EQ(le<float>(b, r + 56), 1500.5f);
  EXPECT_EQ(le<int16_t>(b, r + 118), 17);
  EXPECT_EQ(le<int16_t>(b, r + 120), 2);
  EXPECT_EQ(le<float>(b, r + 122), 33.5f);
  EXPECT_EQ(le<double>(b, r + 158), 3.125);
  EXPECT_EQ(le<int32_t>(b, r + 166), 0x0000FF00);
  EXPECT_EQ(le<int16_t>(b, r + 170), 4);
  EXPECT_EQ(text_at(b, r + 178, 20), padded("MAIN-17", 20));
  EXPECT_EQ(le<float>(b, r + 200), 0.125f);
  EXPECT_EQ(le<float>(b, r + 224), 15.0f);
  EXPECT_EQ(le<int32_t>(b, r + 228), 11);
  EXPECT_EQ(le<int32_t>(b, r + 232), 14);
  EXPECT_EQ(le<float>(b, r + 248), 60.0f);
  EXPECT_EQ(le<int32_t>(b, r + 256), 77);
  EXPECT_EQ(le<int16_t>(b, r + 260), 2);
  EXPECT_EQ(text_at(b, r + 262, 8), "20231231");
  EXPECT_TRUE(all_zero(b, r + 270, r + 280));
}

// Two stretches stay zero: 20 bytes after the id and the last 16 of the record. The link text
// fills its 40 bytes completely, so it has no terminator on file.
TEST_F(RecordSlotsTest, CustomerRecordKeepsItsReservedBytesZero) {
  customers()[1] = make_customer();
  auto b = write_one("c.cdt", [](int32_t s) { return FilePutCdt(s, 1, 1); });
  ASSERT_EQ(b.size(), 214u);
  EXPECT_EQ(le<int32_t>(b, 0), 9001);
  EXPECT_TRUE(all_zero(b, 4, 24));
  EXPECT_EQ(le<int32_t>(b, 24), 4);
  EXPECT_EQ(le<float>(b, 30), 85.5f);
  EXPECT_EQ(le<double>(b, 48), 500.25);
  EXPECT_EQ(le<double>(b, 100), 12.75);
  EXPECT_EQ(le<int16_t>(b, 124), 4);
  EXPECT_EQ(le<int32_t>(b, 128), 314);
  EXPECT_EQ(text_at(b, 132, 40), "SERVICE-0123456789-0123456789-0123456789");
  EXPECT_EQ(le<int16_t>(b, 176), 12);
  EXPECT_EQ(le<float>(b, 178), 0.5f);
  EXPECT_EQ(le<int16_t>(b, 188), 3);
  EXPECT_EQ(text_at(b, 190, 8), "20220615");
  EXPECT_TRUE(all_zero(b, 198, 214));
}

// The fields take 4 + 2 + 8 + 8 + 4 = 26 bytes. Record 2 starts at 26, which makes the file 52
// bytes long with the first half zero. All the values used are exact as floats or doubles, so
// plain equality works.
TEST_F(RecordSlotsTest, VertexRecordIsTwentySixBytes) {
  SetVtxVal(1, 801, 5001);
  SetVtxVal(1, 802, 2);
  SetVtxVal(1, 803, 101.5);
  SetVtxVal(1, 804, -202.25);
  SetVtxVal(1, 805, 7.75);
  auto b = write_one("v.vtx", [](int32_t s) { return FilePutVtx(s, 1, 2); });
  ASSERT_EQ(b.size(), 52u);
  EXPECT_TRUE(all_zero(b, 0, 26));
  EXPECT_EQ(le<int32_t>(b, 26), 5001);
  EXPECT_EQ(le<int16_t>(b, 30), 2);
  EXPECT_EQ(le<double>(b, 32), 101.5);
  EXPECT_EQ(le<double>(b, 40), -202.25);
  EXPECT_EQ(le<float>(b, 48), 7.75f);
}

TEST_F(RecordSlotsTest, EachKindSurvivesATripThroughAFile) {
  nodes()[1] = make_node();
  links()[1] = make_link();
  customers()[1] = make_customer();
  // Index 0 supplies the zero record and index 2 receives what is read back. Clearing both also
  // sets their padding to zero, as the memcmp checks need.
  for (Ndt* n : {&nodes()[0], &nodes()[2]}) std::memset(n, 0, sizeof *n);
  for (Pdt* p : {&links()[0], &links()[2]}) std::memset(p, 0, sizeof *p);
  for (Cdt* c : {&customers()[0], &customers()[2]}) std::memset(c, 0, sizeof *c);

  int32_t n = FileOpen(path("t.ndt").c_str(), 1), p = FileOpen(path("t.pdt").c_str(), 1);
  int32_t c = FileOpen(path("t.cdt").c_str(), 1), v = FileOpen(path("t.vtx").c_str(), 1);
  // Record 2 first, then the scratch slot's zeros as record 1.
  EXPECT_EQ(FilePutNdt(n, 1, 2), 0);
  // Writing record 1 after record 2 must not cut the file or disturb the later record. The counts
  // of 2 and the comparisons further down would show it.
  EXPECT_EQ(FilePutNdt(n, 0, 1), 0);
  EXPECT_EQ(FilePutPdt(p, 1, 2), 0);
  EXPECT_EQ(FilePutPdt(p, 0, 1), 0);
  EXPECT_EQ(FilePutCdt(c, 1, 2), 0);
  EXPECT_EQ(FilePutCdt(c, 0, 1), 0);
  const Vtx vx = make_vertex();
  SetVtxVal(1, 801, vx.OwnerID);
  SetVtxVal(1, 802, vx.VertexType);
  SetVtxVal(1, 803, vx.X);
  SetVtxVal(1, 804, vx.Y);
  SetVtxVal(1, 805, vx.Z);
  EXPECT_EQ(FilePutVtx(v, 1, 2), 0);
  // A slot opened to write cannot be read, so the files are closed and opened again with mode 0.
  for (int32_t s : {n, p, c, v}) EXPECT_EQ(FileClose(s), 0);

  n = FileOpen(path("t.ndt").c_str(), 0);
  p = FileOpen(path("t.pdt").c_str(), 0);
  c = FileOpen(path("t.cdt").c_str(), 0);
  v = FileOpen(path("t.vtx").c_str(), 0);
  EXPECT_EQ(FileRecCount(n, 220), 2);
  EXPECT_EQ(FileRecCount(p, 280), 2);
  EXPECT_EQ(FileRecCount(c, 214), 2);
  EXPECT_EQ(FileRecCount(v, 26), 2);
  EXPECT_EQ(FileGetNdt(n, 2, 2), 0);
  EXPECT_EQ(FileGetPdt(p, 2, 2), 0);
  EXPECT_EQ(FileGetCdt(c, 2, 2), 0);
  EXPECT_EQ(std::memcmp(&nodes()[1], &nodes()[2], sizeof(Ndt)), 0);
  EXPECT_EQ(std::memcmp(&links()[1], &links()[2], sizeof(Pdt)), 0);
  EXPECT_EQ(std::memcmp(&customers()[1], &customers()[2], sizeof(Cdt)), 0);
  // Reading record 1 back into the copy gives the zeros written there.
  EXPECT_EQ(FileGetNdt(n, 1, 2), 0);
  // Record 1 overwrites the node just read into index 2, so the comparison with index 0 also shows
  // that no field of the earlier record is left behind.
  EXPECT_EQ(std::memcmp(&nodes()[0], &nodes()[2], sizeof(Ndt)), 0);

  EXPECT_EQ(FileGetVtx(v, 2, 2), 0);
  EXPECT_EQ(GetVtxVal(2, 801), vx.OwnerID);
  EXPECT_EQ(GetVtxVal(2, 802), vx.VertexType);
  EXPECT_EQ(GetVtxVal(2, 803), vx.X);
  EXPECT_EQ(GetVtxVal(2, 804), vx.Y);
  EXPECT_EQ(GetVtxVal(2, 805), vx.Z);
}

TEST_F(RecordSlotsTest, ReadingPastTheEndLeavesWhatCouldNotBeRead) {
  const Ndt on_file = make_node();
  nodes()[1] = on_file;
  auto one = write_one("n.ndt", [](int32_t s) { return FilePutNdt(s, 1, 1); });
  ASSERT_EQ(one.size(), 220u);

  // Record 2 holds only its first 100 bytes: up to Load - External Fixed.
  std::vector<unsigned char> cut = one;
  // The first 100 bytes end with the fixed external load at 96 to 100. Elevation, at 100, is the
  // first field that cannot be read.
  cut.insert(cut.end(), one.begin(), one.begin() + 100);
  write_bytes(dir_ / "cut.ndt", cut);
  std::memset(&nodes()[2], 0, sizeof(Ndt));
  // Marker values that differ from the ones on file: if they are still there after the read, the
  // missing fields were not touched.
  nodes()[2].Elevation = -1;
  nodes()[2].X = 7.5;
  int32_t s = FileOpen(path("cut.ndt").c_str(), 0);
  EXPECT_EQ(FileRecCount(s, 220), 2);
  // The -3 does not mean that nothing changed: the fields that were present have already replaced
  // those in the array.
  EXPECT_EQ(FileGetNdt(s, 2, 2), -3);
  EXPECT_EQ(nodes()[2].InternalID, on_file.InternalID);
  EXPECT_STREQ(nodes()[2].Name, kName40);
  EXPECT_EQ(nodes()[2].LoadExternalFixed, on_file.LoadExternalFixed);
  EXPECT_EQ(nodes()[2].Elevation, -1.0f);
  EXPECT_EQ(nodes()[2].X, 7.5);

  // A record wholly past the end changes nothing.
  const Ndt before = nodes()[2];
  EXPECT_EQ(FileGetNdt(s, 3, 2), -3);
  // The largest record number would start about 472 billion bytes into the file. That does not fit
  // in 32 bits, so the offset has to be computed in a wider type to be seen as past the end.
  EXPECT_EQ(FileGetNdt(s, 0x7FFFFFFF, 2), -3);
  EXPECT_EQ(std::memcmp(&before, &nodes()[2], sizeof(Ndt)), 0);
  FileClose(s);

  // A last record that stops after its last field is whole.
  std::vector<unsigned char> short_tail = one;
  // The last field ends at 218, so only the two filler bytes are missing. The read succeeds, and
  // the file still counts 2 records because the count rounds up.
  short_tail.insert(short_tail.end(), one.begin(), one.begin() + 218);
  write_bytes(dir_ / "tail.ndt", short_tail);
  s = FileOpen(path("tail.ndt").c_str(), 0);
  EXPECT_EQ(FileRecCount(s, 220), 2);
  EXPECT_EQ(FileGetNdt(s, 2, 2), 0);
  EXPECT_EQ(std::memcmp(&on_file, &nodes()[2], sizeof(Ndt)), 0);
}

TEST_F(RecordSlotsTest, BadSlotsRecordNumbersAndIndexesAreRefused) {
  nodes()[1] = make_node();
  write_one("r.ndt", [](int32_t s) { return FilePutNdt(s, 1, 1); });
  const int32_t rd = FileOpen(path("r.ndt").c_str(), 0);
  const int32_t wr = FileOpen(path("w.dat").c_str(), 1);
  const int32_t closed = FileOpen(path("closed.dat").c_str(), 1);
  // Mode 2 takes a slot without a file, so this number is valid but has nothing behind it.
  const int32_t empty = FileOpen(path("empty.dat").c_str(), 2);
  ASSERT_GT(rd, 0);
  ASSERT_GT(wr, 0);
  FileClose(closed);

  using Op = int32_t (*)(int32_t, int32_t, int32_t);
  // The four kinds share one signature but order the arguments differently: get takes slot,
  // record, index, and put takes slot, index, record. The checks below follow that order.
  struct Kind {
    const char* name;
    Op get, put;
  } kinds[] = {{"ndt", FileGetNdt, FilePutNdt},
               {"pdt", FileGetPdt, FilePutPdt},
               {"cdt", FileGetCdt, FilePutCdt},
               {"vtx", FileGetVtx, FilePutVtx}};
  const Ndt node_before = nodes()[1];
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    for (int32_t s : {0, -1, 99, closed, empty}) {
      // Record and index are both valid here, so the -1 can only come from the slot. The checks
      // further down use a slot that is open in the right mode and expect -2.
      EXPECT_EQ(k.get(s, 1, 1), -1);
      EXPECT_EQ(k.put(s, 1, 1), -1);
    }
    EXPECT_EQ(k.get(wr, 1, 1), -1);  // a written file is not read
    EXPECT_EQ(k.put(rd, 1, 1), -1);  // nor a read one written
    // Record numbers start at 1. The smallest int32 is included because subtracting 1 from it
    // before the check would overflow.
    for (int32_t record : {0, -3, INT32_MIN}) {
      EXPECT_EQ(k.get(rd, record, 1), -2);
      EXPECT_EQ(k.put(wr, 1, record), -2);
    }
    // Slots 0 to 2 are allocated.
    for (int32_t index : {-1, 3, INT32_MAX}) {
      EXPECT_EQ(k.get(rd, 1, index), -2);
      EXPECT_EQ(k.put(wr, index, 1), -2);
    }
  }
  // With a record size of 1 the count is the length in bytes, so 0 shows that none of the refused
  // writes reached the file.
  EXPECT_EQ(FileRecCount(wr, 1), 0);
  EXPECT_EQ(std::memcmp(&node_before, &nodes()[1], sizeof(Ndt)), 0);
  EXPECT_EQ(FileRecCount(rd, 220), 1);
  FileFree();
  // Checked again after FileFree() has closed the slots, when anything still buffered would have
  // been written out.
  EXPECT_EQ(std::filesystem::file_size(path("w.dat")), 0u);
  EXPECT_EQ(bytes("r.ndt").size(), 220u);
}

TEST_F(RecordSlotsTest, FittingRecordGoesAfterTheFourByteHeader) {
  ASSERT_EQ(ReallocFdt(2), 1);
  SetFdtVal(2, 903, "", 4711);
  SetFdtVal(2, 901, "90 ELL 4IN", 0);
  SetFdtVal(2, 902, "", 3);
  SetFdtVal(2, 905, "", 1.75);
  SetFdtVal(2, 904, "", -2);
  const int32_t s = FileOpen(path("f.fdt").c_str(), 1);
  // Returns 1 on success and 0 when refused, unlike the other put functions, which return 0 on
  // success.
  EXPECT_EQ(FilePutFdt(s, 2, 3), 1);
  // Bad index, record number or slot: nothing written.
  EXPECT_EQ(FilePutFdt(s, 3, 1), 0);
  EXPECT_EQ(FilePutFdt(s, -1, 1), 0);
  EXPECT_EQ(FilePutFdt(s, 2, 0), 0);
  EXPECT_EQ(FilePutFdt(0, 2, 1), 0);
  // The slot after the last one opened has never been given out.
  EXPECT_EQ(FilePutFdt(s + 1, 2, 1), 0);
  EXPECT_EQ(FileClose(s), 0);
  EXPECT_EQ(FilePutFdt(s, 2, 1), 0);

  auto b = bytes("f.fdt");
  // Each record takes 4 + 20 + 2 + 4 + 2 = 32 bytes after the 4 byte header. Record 3 therefore
  // starts at 4 + 2 * 32 = 68, and everything before it, header included, stays zero.
  ASSERT_EQ(b.size(), 4u + 3u * 32u);
  EXPECT_TRUE(all_zero(b, 0, 68));
  EXPECT_EQ(le<int32_t>(b, 68), 4711);
  EXPECT_EQ(text_at(b, 72, 20), padded("90 ELL 4IN", 20));
  EXPECT_EQ(le<int16_t>(b, 92), 3);
  EXPECT_EQ(le<float>(b, 94), 1.75f);
  EXPECT_EQ(le<int16_t>(b, 98), -2);

  // A file read with the fittings reader gives the record back in place.
  std::string model = path("f");
  // ReadFtg() gets the model path without an extension, and the file written above is that path
  // with .fdt added. The result, 3, is the number of records, counting the two that hold only
  // zeros.
  ASSERT_EQ(ReadFtg(model.c_str(), 0, 0, "10.0"), 3);
  char text[32] = {0};
  // Numbers come back as the return value and texts through the buffer. Record 1 was never
  // written, so its id reads as 0.
  EXPECT_EQ(GetFdtVal(1, text, 903), 0);
  EXPECT_EQ(GetFdtVal(3, text, 903), 4711);
  GetFdtVal(3, text, 901);
  EXPECT_STREQ(text, "90 ELL 4IN");
}
