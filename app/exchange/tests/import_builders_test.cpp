// The importers' builders and shared tools: records made from the template
// and journalled as one step, a valve node found or tapped, lengths between
// imported points, the name sort and halving searches, the item lists, the
// layer lookup, colours and the big-endian read.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "lists/list_control.h"

namespace nv::exchange::test {
namespace {

using nv::editor::cd;
using nv::editor::nd;
using nv::editor::pd;
using nv::editor::set_nd;

std::string node_name(int32_t n) {
  char b[64] = {};
  GetNdtVal(n, b, 301);
  return nv::shell::Buffer_To_Text(std::string(b, sizeof b - 1), 0);
}
std::string link_id(int32_t p) {
  char b[64] = {};
  GetPdtVal(p, b, 43);
  return nv::shell::Buffer_To_Text(std::string(b, sizeof b - 1), 0);
}

class Builders : public nv::editor::test::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
    ResetPipeFacSettings(1, 1, 0, "PSIG", 0);  // the pipe active, as a loaded model's are
    set_nd(0, 370, 120);                       // the last numeric node name
    nv::model::defaults_state().Item_Default_Flags[10] = 10;
    start_undo();
  }
  static int32_t count(int32_t code) {
    char b[8] = {};
    return code == 368 ? int32_t(GetNdtVal(0, b, 368)) : int32_t(GetPdtVal(0, b, 100));
  }
};

TEST_F(Builders, OneImportIsOneUndoStep) {
  int16_t step = 1;
  int32_t nodes = 0, pipes = 0, a = 0, b = 0, v = 0, p = 0, c = 0;
  // An empty name takes the next numeric name by the increment; a given one stays.
  Add_Import_Node(a, nodes, "", 0, 10, 20, 7.5f, step);
  Add_Import_Node(b, nodes, "  North ", 900, 30, 20, 0, step);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(nodes, 2);
  EXPECT_EQ(node_name(a), "130");
  EXPECT_EQ(node_name(b), "  North");
  EXPECT_EQ(nd(b, 377), 900);
  EXPECT_GT(nd(a, 377), 0);
  EXPECT_FLOAT_EQ(float(nd(a, 313)), 7.5f);  // Z lands in both the coordinate and the elevation
  EXPECT_FLOAT_EQ(float(nd(a, 345)), 7.5f);
  EXPECT_EQ(nd(a, 332), 1);
  int32_t id = 0;
  Add_Import_Pipe(p, pipes, id, a, b, 20, 4, 0, 0, step);
  EXPECT_GT(id, 0);  // the new ID is handed back
  EXPECT_EQ(pd(p, 1), id);
  EXPECT_EQ(pipes, 1);
  Add_Import_Vertex(v, id, 20, 25, 1.5f, 0, step);
  EXPECT_EQ(GetVtxVal(v, 801), id);
  EXPECT_EQ(GetVtxVal(v, 804), 25);
  Add_Import_Cust(c, 0, 5, 6, 2, step);
  EXPECT_EQ(cd(c, 406), 5);
  EXPECT_EQ(cd(c, 443), 1);
  const auto* s = nv::editor::current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Entry_Count, 5);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::CMD_Undo();
  EXPECT_LT(GetNdtChanged(a), 0);
  EXPECT_LT(GetNdtChanged(b), 0);
  EXPECT_LT(GetPdtChanged(p), 0);
  EXPECT_LT(GetCdtChanged(c), 0);
  EXPECT_GE(GetPdtChanged(1), 0);  // what was there stays
  nv::editor::CMD_Redo();
  EXPECT_GE(GetNdtChanged(a), 0);
  EXPECT_GE(GetPdtChanged(p), 0);
  EXPECT_GE(GetCdtChanged(c), 0);
}

// Near the end of the 32-bit numbers the counter starts again from 0 rather
// than overflow, and a number handed out is still one no node bears and no
// name of the source takes.
TEST_F(Builders, NumbersNearTheCountersEndNeitherOverflowNorRepeat) {
  const ImportNameScope names;
  Import_Reserve_Node_Name("10");
  set_nd(0, 370, 2147483630);
  int16_t step = 1;
  int32_t nodes = 0, a = 0, b = 0, c = 0, d = 0;
  Add_Import_Node(a, nodes, "", 0, 1, 1, 0, step);
  Add_Import_Node(b, nodes, "30", 0, 2, 2, 0, step);
  Add_Import_Node(c, nodes, "", 0, 3, 3, 0, step);
  Add_Import_Node(d, nodes, "", 0, 4, 4, 0, step);
  EXPECT_EQ(node_name(a), "2147483640");
  EXPECT_EQ(node_name(c), "20");  // past the end: 10 is the source's
  EXPECT_EQ(node_name(d), "40");  // and 30 a node's
}

TEST_F(Builders, FindOrTapNode) {
  int16_t step = 1;
  // A plain node within the tolerance is marked, once.
  EXPECT_EQ(Find_Or_Tap_Node(0, 0.5, 0.2, 1, step), 1);
  EXPECT_EQ(nd(1, 371), 1);
  EXPECT_EQ(Find_Or_Tap_Node(0, 0.5, 0.2, 1, step), -1);
  // Nothing near: nothing made.
  EXPECT_EQ(Find_Or_Tap_Node(0, 50, 40, 1, step), 0);
  EXPECT_EQ(count(368), 2);
  // Mid-pipe: the pipe split, the new node a valve named from its default name.
  SetPdtVal(1, 43, "L-17", 0);
  const int32_t n = Find_Or_Tap_Node(0, 40, 0.3, 1, step);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(count(100), 2);
  EXPECT_EQ(node_name(n), "V_130");
  EXPECT_EQ(nd(n, 371), 1);
  EXPECT_EQ(link_id(1), "L-17");
  EXPECT_EQ(link_id(2), "L-17");
  // One step: undo unmarks node 1 and gives the tapped pipe back whole.
  nv::editor::CMD_Undo();
  EXPECT_EQ(nd(1, 371), 0);
  EXPECT_GE(GetPdtChanged(1), 0);
  EXPECT_LT(GetPdtChanged(2), 0);
  EXPECT_LT(GetNdtChanged(3), 0);
  EXPECT_EQ(pd(1, 82), 2);
}

TEST(ImportLength, PlaneAndGreatCircle) {
  EXPECT_DOUBLE_EQ(Calc_Import_Length(0, 0, 3, 4, 0, 0, "Feet"), 5);
  EXPECT_NEAR(Calc_Import_Length(0, 0, 3, 4, 0, 0, "Metres"), 5 / 0.3048, 1e-9);
  EXPECT_NEAR(Calc_Import_Length(0, 0, 0, 3, 0, 4, "Feet"), 5, 1e-12);  // heights count
  // Haversine on a sphere of 6,371,009 m plus the mean height, in feet.
  auto haversine_ft = [](double lon1, double lat1, double lon2, double lat2, double z1, double z2) {
    const double r = std::numbers::pi / 180;
    const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return (2 * 6371009.0 * std::asin(std::sqrt(a)) + (z1 + z2) / 2) / 0.3048;
  };
  for (const char* units : {"Degrees L/L", "Web L/L"})
    EXPECT_NEAR(Calc_Import_Length(-1.5, 52, -1.4, 52.05, 0, 0, units),
                haversine_ft(-1.5, 52, -1.4, 52.05, 0, 0), 1e-3);
}

TEST(ImportTools, SortKeepsWhereEachNameCameFrom) {
  std::vector<std::string> a = {"", "c", "a", "b"};
  std::vector<int32_t> p;
  Sort_Str_Index(a, p, 3);
  EXPECT_EQ(a, (std::vector<std::string>{"", "a", "b", "c"}));
  EXPECT_EQ(std::vector<int32_t>(p.begin() + 1, p.end()), (std::vector<int32_t>{2, 3, 1}));
  std::vector<std::string> cased = {"", "a", "B"};
  Sort_Str_Index2(cased, p, 2);
  EXPECT_EQ(cased[1], "B");  // by character codes: upper case first
}

TEST(ImportTools, BothHalvingSearchesFindEveryKey) {
  // Every n up to 2,000, every key, and keys outside or between the names.
  for (int32_t n = 1; n <= 2000; ++n) {
    std::vector<std::string> a(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) a[size_t(i)] = "N" + std::to_string(100000 + 2 * i);
    for (int32_t i = 1; i <= n; ++i) {
      ASSERT_EQ(Bin_Search_Str(a, a[size_t(i)], n), i) << n;
      ASSERT_EQ(Find_Str_Sorted(a, a[size_t(i)], n), i) << n;
    }
    for (const std::string& k :
         {std::string("A"), std::string("Z"), "N" + std::to_string(100001 + 2 * (n / 2))}) {
      ASSERT_EQ(Bin_Search_Str(a, k, n), 0) << n << " " << k;
      ASSERT_EQ(Find_Str_Sorted2(a, k, n), 0) << n << " " << k;
    }
  }
  // Only the first n names count, and the key is trimmed as a buffer.
  std::vector<std::string> a = {"", "a", "b", "c", "d"};
  EXPECT_EQ(Bin_Search_Str(a, "d", 3), 0);
  EXPECT_EQ(Bin_Search_Str(a, "b  ", 3), 2);
}

TEST(ImportTools, ItemListsLayersAndColours) {
  nv::lists::MemoryList list;
  list.add_item("kept", 5);
  Fill_Import_Items("VTXI", list, 0);
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.caption(0), "kept");
  EXPECT_EQ(list.caption(3), "Y-Coordinate");
  EXPECT_EQ(list.item_data(3), 804);
  Fill_Import_Items("VI", list, 1);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.caption(0), "");
  Fill_Import_Items("NI+XY", list, 1);
  EXPECT_EQ(list.count(), 12);
  EXPECT_EQ(list.item_data(11), 313);
  EXPECT_EQ(import_items("PI").size(), 18u);
  EXPECT_EQ(import_items("CI").front().code, 422);

  // Layers match whatever their case, first row wins.
  const std::vector<std::string> table = {"3", "MAINS", "Services", "mains"};
  EXPECT_EQ(Find_Pipe_Layer("mains ", table), 1);
  EXPECT_EQ(Find_Pipe_Layer("SERVICES", table), 2);
  EXPECT_EQ(Find_Pipe_Layer("other", table), 0);
  EXPECT_EQ(Find_Pipe_Layer("x", {}), 0);

  const std::vector<std::pair<int32_t, int32_t>> colours = {
      {1, 255},       {10, 255},       {249, 255},    {2, 65535},    {79, 65535},
      {3, 65280},     {119, 65280},    {4, 16776960}, {5, 16711680}, {199, 16711680},
      {6, 16711935},  {239, 16711935}, {7, 0},        {8, 8421504},  {256, 8421504},
      {250, 8421504}, {0, -1},         {9, -1},       {-3, -1},      {257, -1}};
  for (const auto& [aci, rgb] : colours) EXPECT_EQ(DXF_Color_To_RGB(aci), rgb) << aci;

  EXPECT_EQ(Scale_Offset(2.0f, 10, 3.25), 16.5);
  EXPECT_EQ(Scale_Value(0.5f, 3), 1.5f);
}

TEST(ImportTools, BigEndianHeaderOfAShapefile) {
  const std::string shp = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp";
  std::ifstream f(shp, std::ios::binary | std::ios::ate);
  const auto length = int32_t(f.tellg());
  EXPECT_EQ(Read_Long_BE(shp, 1), 9994);
  EXPECT_EQ(Read_Long_BE(shp, 25), length / 2);  // in 16-bit words
  EXPECT_EQ(Read_Long_BE(shp, length), 0);       // past the end
  EXPECT_EQ(Read_Long_BE("/nonexistent/x.shp", 1), 0);
}

}  // namespace
}  // namespace nv::exchange::test
