// Version 9 user text, user graphics, fittings, facility types and
// background layers: fixtures written here line by line and byte by byte,
// read into the store and written back equal to them.
#include "exchange/v9_files.h"
#include "model/tests/v9_test_support.h"

namespace nv::model::test {
namespace {

class V9SupportFiles : public ::testing::Test {
 protected:
  void SetUp() override { clear_store(tmp.dir()); }
  void TearDown() override { clear_store(tmp.dir()); }
  std::string base(const std::string& name = "old") { return tmp / name; }
  TempFolder tmp;
};

// One version 9 user text item: eleven values, then its lines.
std::vector<std::string> gtx_item(const std::string& x, const std::string& y, const std::string& facility,
                                  const std::vector<std::string>& text) {
  std::vector<std::string> l = {
      x, y, " 15", " 2.5", " 255", " 1", " 0", " 1", facility, " .75", " " + std::to_string(text.size())};
  l.insert(l.end(), text.begin(), text.end());
  return l;
}

std::string join(std::vector<std::vector<std::string>> items) {
  std::vector<std::string> all;
  for (auto& i : items) all.insert(all.end(), i.begin(), i.end());
  return lines(all);
}

TEST_F(V9SupportFiles, UserTextReadsEveryFieldAndKeepsLineBreaks) {
  write_file(base() + ".gtx", join({gtx_item(" 100.5", "-20.25", " 7", {"First", "Second", "Third"}),
                                    gtx_item(" 1", " 2", " 8", {"Only"})}));
  Read_Gtx_90(base(), "9.2");
  ASSERT_EQ(gtx(0, 615), 2);
  EXPECT_EQ(gtx(1, 617), 100.5);
  EXPECT_EQ(gtx(1, 618), -20.25);
  EXPECT_FLOAT_EQ(gtx(1, 602), 15);
  EXPECT_FLOAT_EQ(gtx(1, 603), 2.5);
  EXPECT_EQ(gtx(1, 608), 255);
  EXPECT_EQ(gtx(1, 605), 1);
  EXPECT_EQ(gtx(1, 606), 0);
  EXPECT_EQ(gtx(1, 607), 1);
  EXPECT_EQ(gtx(1, 609), 7);
  EXPECT_FLOAT_EQ(gtx(1, 604), 0.75);
  // The three lines stay three lines (the writer splits at line feeds).
  EXPECT_EQ(gtx_text(1, 601), "First\nSecond\nThird");
  EXPECT_EQ(gtx(1, 628), 3);
  EXPECT_EQ(gtx_text(2, 601), "Only");
}

TEST_F(V9SupportFiles, LegendRunsBecomeGroups) {
  std::vector<std::vector<std::string>> items;
  for (const char* f : {" 30002", " 30002", " 30002", " 5", " 30002", " 30002"})
    items.push_back(gtx_item(" 0", " 0", f, {"x"}));
  write_file(base() + ".gtx", join(items));
  Read_Gtx_90(base());
  ASSERT_EQ(gtx(0, 615), 6);
  const double first = gtx(1, 610), second = gtx(5, 610);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
  for (int i : {1, 2, 3}) EXPECT_EQ(gtx(i, 610), first) << i;
  for (int i : {5, 6}) EXPECT_EQ(gtx(i, 610), second) << i;
  for (int i : {1, 2, 3, 5, 6}) EXPECT_EQ(gtx(i, 611), 30001) << i;
}

TEST_F(V9SupportFiles, UserTextWritesItsLinesAndLeavesDeletedOut) {
  const std::string fixture = join(
      {gtx_item(" 100.5", "-20.25", " 7", {"First", "Second", "Third"}), gtx_item(" 1", " 2", " 8", {""})});
  write_file(base("src") + ".gtx", fixture);
  Read_Gtx_90(base("src"));
  // A third text, deleted, is not written.
  int32_t n = GetNextGtxCnt();
  ReallocTXY(n);
  CopyGtx(2, n);
  SetGtxVal(n, 601, "gone", 0);
  DelTXY(n);
  ASSERT_NE(GetGtxDeleted(n), 0);
  Write_Gtx_90(base("out"));
  EXPECT_EQ(read_file(base("out") + ".gtx"), fixture);
}

TEST_F(V9SupportFiles, UserGraphicsBothWays) {
  const std::string fixture =
      lines({" 4", " 1", " 10.5", " 20",    " 30", " 40.25", " 45", " 2", " 16711680", " 1.5", " 12",
             " 4", " 1", " 30",   " 40.25", " 50", " 60",    " 0",  " 0", " 16711680", " 1.5", " 12"});
  write_file(base() + ".ugd", fixture);
  Read_Ugd_90(base());
  ASSERT_EQ(GetUgdVal(1, 726), 2);
  const double want[] = {4, 1, 10.5, 20, 30, 40.25, 45, 2, 16711680, 1.5, 12};
  const int codes[] = {701, 702, 703, 704, 706, 707, 709, 710, 711, 712, 713};
  for (int k = 0; k < 11; ++k) EXPECT_DOUBLE_EQ(GetUgdVal(1, codes[k]), want[k]) << codes[k];
  Write_Ugd_90(base("out"));
  EXPECT_EQ(read_file(base("out") + ".ugd"), fixture);
}

FixedRecord ftg(int32_t owner, const std::string& code, int16_t qty, float value) {
  FixedRecord r(30);
  r.i32(0, owner).text(4, 20, code, ' ').i16(24, qty).f32(26, value);
  return r;
}

TEST_F(V9SupportFiles, FittingsBothWaysWithCodesTrimmed) {
  const std::string a = ftg(11, "ELL90", 2, 1.5f).bytes, b = ftg(12, "TEE 4 IN", 1, -3.25f).bytes,
                    c = ftg(0, "VALVE", 1, 0).bytes;
  write_file(base() + ".ftg", a + b + c);
  Read_Ftg_90(base());
  ASSERT_EQ(fdt(0, 907), 3);
  EXPECT_EQ(fdt(1, 903), 11);
  EXPECT_EQ(fdt_text(1), "ELL90");  // the table is searched by the exact code
  EXPECT_EQ(fdt(1, 902), 2);
  EXPECT_FLOAT_EQ(fdt(1, 905), 1.5);
  EXPECT_EQ(fdt_text(2), "TEE 4 IN");
  EXPECT_FLOAT_EQ(fdt(2, 905), -3.25);
  // The fitting of owner 0 is left out, the others padded to 20 blanks.
  Write_Ftg_90(base("out"));
  EXPECT_EQ(read_file(base("out") + ".ftg"), a + b);
}

TEST_F(V9SupportFiles, FittingFileOfBrokenLength) {
  const std::string a = ftg(11, "ELL90", 2, 1.5f).bytes, b = ftg(12, "TEE", 7, 2).bytes;
  struct Case {
    std::string bytes;
    int count;
  } cases[] = {
      {"", 0},
      {a + b.substr(0, 16), 2},  // 46 bytes: the second record's missing bytes read as zeros
      {a + b.substr(0, 14), 1},  // 44 bytes round down
      {a + b.substr(0, 10), 1},  // 40 bytes round to one record
      {std::string(61, '\xff'), 2},
  };
  for (const auto& c : cases) {
    clear_store(tmp.dir());
    write_file(base() + ".ftg", c.bytes);
    Read_Ftg_90(base());
    EXPECT_EQ(fdt(0, 907), c.count) << c.bytes.size();
  }
  clear_store(tmp.dir());
  write_file(base() + ".ftg", a + b.substr(0, 16));
  Read_Ftg_90(base());
  EXPECT_EQ(fdt(2, 903), 12);
  EXPECT_EQ(fdt_text(2), "TEE");
  EXPECT_EQ(fdt(2, 902), 0);
  EXPECT_EQ(fdt(2, 905), 0);
}

TEST_F(V9SupportFiles, MissingFilesLeaveTheStore) {
  Read_Gtx_90(base());
  Read_Ugd_90(base());
  Read_Ftg_90(base());
  Read_Fac_90(base());
  Read_Img_90(base());
  EXPECT_EQ(gtx(0, 615), 0);
  EXPECT_EQ(GetUgdVal(1, 726), 0);
  EXPECT_LE(fdt(0, 907), 0);
  EXPECT_EQ(fac(0, 13), 0);
  EXPECT_LE(img(0, 15), 0);
}

std::vector<std::string> fac_row(const std::string& name, int32_t id) {
  return {name, " " + std::to_string(id), " 1", " 0", " 1", " 1", " 255", " 2", " 3"};
}

TEST_F(V9SupportFiles, FacilityTypesShiftAndGainTheReservedRows) {
  std::vector<std::string> l = {"9.4", " 2"};
  for (auto& s : fac_row("Steel", 5)) l.push_back(s);
  for (auto& s : fac_row("Plastic", 30010)) l.push_back(s);
  write_file(base() + ".fac", lines(l));
  Read_Fac_90(base());
  ASSERT_EQ(fac(0, 13), 6);
  EXPECT_EQ(fac_name(1), "Steel");
  EXPECT_EQ(fac(1, 2), 5);
  EXPECT_EQ(fac(2, 2), 107);
  const int flags[] = {1, 0, 1, 1, 255, 2, 3};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(fac(2, int16_t(3 + k)), flags[k]) << k + 3;
  EXPECT_EQ(fac(2, 10), -1);
  EXPECT_GE(fac(0, 12), 107);
  const std::pair<int32_t, const char*> reserved[] = {{30003, "Bill Of Materials Text"},
                                                      {30002, "Color Legend"},
                                                      {30005, "Marked Views"},
                                                      {30006, "Marked Pipe Crossings"}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(fac(int16_t(3 + k), 2), reserved[k].first);
    EXPECT_EQ(fac_name(int16_t(3 + k)), reserved[k].second);
    EXPECT_EQ(fac(int16_t(3 + k), 3), 1);
    EXPECT_EQ(fac(int16_t(3 + k), 6), 1);
  }
}

TEST_F(V9SupportFiles, FacilityRowsWrittenByAnExportComeBackOnce) {
  std::vector<std::string> l = {"9.4", " 4"};
  const std::pair<const char*, int32_t> rows[] = {
      {"Steel", 5}, {"Bill Of Materials Text", 30003}, {"Marked Views", 30005}, {"Other", 30004}};
  for (auto& r : rows)
    for (auto& s : fac_row(r.first, r.second)) l.push_back(s);
  write_file(base() + ".fac", lines(l));
  Read_Fac_90(base());
  // Only the reserved rows missing are added: 30002 and 30006.
  ASSERT_EQ(fac(0, 13), 6);
  EXPECT_EQ(fac(2, 2), 30003);
  EXPECT_EQ(fac(3, 2), 30005);
  EXPECT_EQ(fac(4, 2), 101);
  EXPECT_EQ(fac(5, 2), 30002);
  EXPECT_EQ(fac(6, 2), 30006);
}

TEST_F(V9SupportFiles, FacilityFileOfAnotherVersionIsNotRead) {
  write_file(base() + ".fac",
             lines({"9.3", " 1", "Steel", " 5", " 1", " 0", " 1", " 1", " 255", " 2", " 3"}));
  Read_Fac_90(base());
  EXPECT_EQ(fac(0, 13), 0);
}

TEST_F(V9SupportFiles, FacilityNamesArePaddedToForty) {
  std::vector<std::string> l = {"9.4", " 1"};
  for (auto& s : fac_row("Steel", 5)) l.push_back(s);
  write_file(base() + ".fac", lines(l));
  Read_Fac_90(base());
  Write_Fac_90(base("out"));
  std::vector<std::string> want = {"9.4", " 5"};
  auto row = [&](const std::string& name, int32_t id, int32_t colour, int32_t style, int32_t thick,
                 std::initializer_list<int> f) {
    std::string n = name;
    n.resize(40, ' ');
    want.push_back(n);
    want.push_back(" " + std::to_string(id));
    for (int v : f) want.push_back(v < 0 ? std::to_string(v) : " " + std::to_string(v));
    want.push_back(colour < 0 ? std::to_string(colour) : " " + std::to_string(colour));
    want.push_back(" " + std::to_string(style));
    want.push_back(" " + std::to_string(thick));
  };
  row("Steel", 5, 255, 2, 3, {1, 0, 1, 1});
  row("Bill Of Materials Text", 30003, -1, 0, 0, {1, 0, 0, 1});
  row("Color Legend", 30002, -1, 0, 0, {1, 0, 0, 1});
  row("Marked Views", 30005, -1, 0, 0, {1, 0, 0, 1});
  row("Marked Pipe Crossings", 30006, -1, 0, 0, {1, 0, 0, 1});
  EXPECT_EQ(read_file(base("out") + ".fac"), lines(want));
}

TEST_F(V9SupportFiles, BackgroundLayersBothWays) {
  const std::string fixture =
      lines({"9.2", " 2", "C:\\maps\\north.dxf", "-8", " 1.5", " 100", " 200", " 3", " 7", " 1", " 2.5",
             " 4",  " 0", "south.bmp",           " 2", " 1",   " 0",   " 0",   " 0", " 0", " 0", " 0",
             " 0",  " 0"});
  write_file(base() + ".img", fixture);
  Read_Img_90(base());
  ASSERT_EQ(img(0, 15), 2);
  EXPECT_EQ(img_text(1), "C:\\maps\\north.dxf");
  EXPECT_EQ(img(1, 2), 8);
  EXPECT_EQ(img(1, 13), -1);
  EXPECT_EQ(img(2, 13), 0);
  const std::pair<int16_t, double> fields[] = {{4, 1.5}, {5, 100}, {6, 200}, {11, 3}, {7, 7},
                                               {8, 1},   {9, 2.5}, {10, 4},  {12, 0}};
  for (auto [code, v] : fields) EXPECT_DOUBLE_EQ(img(1, code), v) << code;
  EXPECT_NE(img(1, 3), img(2, 3));
  // A layer without a file name is left out and the count says so.
  int32_t r = GetNextImgCnt();
  ReallocImg(r);
  InitImg(r);
  Write_Img_90(base("out"));
  EXPECT_EQ(read_file(base("out") + ".img"), fixture);
}

TEST_F(V9SupportFiles, NoLayersWritesNoFile) {
  Write_Img_90(base("out"));
  EXPECT_FALSE(exists(base("out") + ".img"));
}

}  // namespace
}  // namespace nv::model::test
