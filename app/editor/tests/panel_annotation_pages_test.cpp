// The user text, user graphic, vertex, drawing entity and background image
// pages: every row of fixture items written through the store, picked as
// the editor picks them, against tables written out here.
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "editor/tests/panel_annotation_support.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

std::string list(const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); }
Row h(const char* c, int32_t code, int32_t style = kStyleEdit) { return Row{c, c, code, style}; }
Row a(const char* c, int32_t command) { return Row{c, c, command + 10000, kStyleAction}; }

class AnnotationPagesTest : public AnnotationPanelTest {
 protected:
  bool hidden(int32_t code) const { return grid->RowHeight(row_of(code)) == 0; }
  int32_t rows_with(int32_t code) const {
    int32_t k = 0;
    for (int32_t r = 0; r < grid->Rows(); ++r) k += grid->RowData(r) == code;
    return k;
  }
};

TEST_F(AnnotationPagesTest, UserTextRows) {
  const std::string text = "  Main Street\r\nGas Main\r\n6 in  ";
  const int32_t t = add_text(text, {{602, 0},
                                    {603, 8},
                                    {604, 120},
                                    {616, 0},
                                    {608, 0x0000FF},
                                    {605, 1},
                                    {606, 0},
                                    {607, 0},
                                    {624, 0},
                                    {617, 1234.5},
                                    {618, 250},
                                    {609, 0},
                                    {610, 7},
                                    {611, 30003},
                                    {613, 399},
                                    {614, 57}});
  show(9, t);
  EXPECT_EQ(panel_page(), 9);
  const std::string full = "Main Street\r\nGas Main\r\n6 in";
  EXPECT_EQ(panel_state().Panel_Text_Value, full);
  const std::vector<Row> want = {
      {"Record Number", "1", 620, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   Text Value", "Main Street...", 601, kStyleEdit},
      // 11 + 2 + 8 + 2 + 4 characters: each line break counts two.
      {"   Character Count", "27", 615, kStyleReadOnly},
      {"   Text Rotation, Deg", "90.000", 602, kStyleEdit},
      {"   Text Height", "8.00", 603, kStyleEdit},
      {"   Text Display Style", "Multiline", 604, kStyleEdit},
      {"   Text Display Width", "120.00", 621, kStyleEdit},
      {"   Text Spacing Style", "Default", 616, kStyleEdit},
      {"   Text Line Spacing", "1", 622, kStyleEdit},
      {"   Text Color", "", 608, 0x0000FF},
      {"   Bold", "Yes", 605, kStyleEdit},
      {"   Italic", "No", 606, kStyleEdit},
      {"   Underline", "No", 607, kStyleEdit},
      {"   Transparent", "Yes", 624, kStyleEdit},
      {"   X-Coordinate", "1234.500", 617, kStyleEdit},
      {"   Y-Coordinate", "250.000", 618, kStyleEdit},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Facility Type", list("FACILITY", 0), 609, kStyleEdit},
      {"   Part Of Group ID", "7", 610, kStyleReadOnly},
      {"   Group Type", list("GRP_TYPE", 30003), 611, kStyleEdit},
      {"   Associated With", "Node ID 57", 614, kStyleReadOnly},
      h("[-] Actions - Select One...", -10099),
      a("   Copy Selected User Text", 11),
      a("   Delete Selected User Text", 62),
      a("   Match User Text Properties", 188),
      a("   Move Selected User Text", 66),
      a("   Print Data List Values", 13),
  };
  EXPECT_EQ(rows(), want);
  EXPECT_TRUE(hidden(622));
  EXPECT_FALSE(hidden(621));
  EXPECT_FALSE(hidden(616));
}

TEST_F(AnnotationPagesTest, UserTextRowsFollowStyleGroupAndView) {
  // Bearings: the store keeps tenths of a degree counter-clockwise from east.
  struct Bearing {
    double stored;
    const char* shown;
  } bearings[] = {{0, "90.000"}, {900, "0.000"}, {1800, "270.000"}, {450, "45.000"}};
  for (const Bearing& b : bearings) {
    show(9, add_text("x", {{602, b.stored}}));
    EXPECT_EQ(value_captioned("Text Rotation, Deg"), b.shown) << b.stored;
  }

  // A single-line text hides its width and spacing rows; a set spacing
  // shows its line spacing.
  show(9, add_text("one", {{604, 0}, {616, 1.5}}));
  EXPECT_EQ(value_of(604), "Single Line");
  EXPECT_TRUE(hidden(621) && hidden(616) && hidden(622));
  show(9, add_text("two", {{604, 40}, {616, 1.5}}));
  EXPECT_EQ(value_of(616), "Entered Value");
  EXPECT_EQ(value_of(622), "1.5");
  EXPECT_FALSE(hidden(621) || hidden(616) || hidden(622));

  // A colour legend's text: no style rows, no delete or move, facility
  // fixed; no group shows no group rows; a negative colour shows black.
  show(9, add_text("legend", {{610, 3}, {611, 30001}, {608, -1}}));
  for (int32_t code : {602, 603, 604, 621, 616, 622, 62 + 10000, 66 + 10000})
    EXPECT_EQ(row_of(code), -1) << code;
  EXPECT_EQ(style_of(row_of(609)), kStyleReadOnly);
  EXPECT_EQ(style_of(row_of(611)), kStyleReadOnly);
  EXPECT_EQ(style_of(row_of(608)), 0);
  show(9, add_text("free", {{610, 0}, {613, 0}}));
  EXPECT_EQ(row_of(610), -1);
  EXPECT_EQ(row_of(611), -1);
  EXPECT_EQ(row_of(614), -1);
  EXPECT_EQ(row_of(623), -1);

  // A text of a customer, and the ISO row in a 3D view only.
  Set_View_Setting(122, 1);
  show(9, add_text("iso", {{623, 1}, {613, 499}, {614, 12}}));
  EXPECT_EQ(value_of(623), "Unaligned");
  EXPECT_EQ(value_of(614), "Customer ID 12");
  EXPECT_EQ(Gtx_Display_Text(""), "");
  EXPECT_EQ(Gtx_Display_Text("a\nb"), "a\nb");
}

TEST_F(AnnotationPagesTest, UserGraphicSymbolRows) {
  const int32_t s = add_graphic({{701, 44},
                                 {702, 0},
                                 {703, 10},
                                 {704, 20},
                                 {705, 3},
                                 {709, 45},
                                 {710, 2},
                                 {711, 0x00FF00},
                                 {712, -5},
                                 {713, 0},
                                 {714, 0}});
  show(8, s);
  EXPECT_EQ(panel_page(), 8);
  const std::vector<Row> want = {
      {"Record Number", "1", 719, kStyleFixed},
      {"Internal ID Number", "44", 0, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   Symbol Style", list("SYM_TYPE", 2), 710, kStyleEdit},
      {"   Symbol Size Style", "% Of Display", 717, kStyleEdit},
      {"   Symbol Size", "5.00", 712, kStyleEdit},
      {"   Symbol Rotation, Deg", "45.000", 709, kStyleEdit},
      {"   Symbol Color", "", 711, 0x00FF00},
      {"   X-Coordinate", "10.000", 703, kStyleEdit},
      {"   Y-Coordinate", "20.000", 704, kStyleEdit},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Facility Type", list("FACILITY", 0), 713, kStyleEdit},
      h("[-] Actions - Select One...", -10099),
      a("   Copy Selected User Graphic Symbol", 224),
      a("   Delete Selected User Graphic Symbol", 151),
      a("   Match User Graphic Symbol Properties", 187),
      a("   Move Selected User Graphic Symbol", 152),
      a("   Print Data List Values", 13),
  };
  EXPECT_EQ(rows(), want);

  // Sizes: 0 the default (its size row hidden), 10 coordinate units in
  // feet is 10 feet; Z and ISO rows only with their view options.
  Set_View_Setting(122, 1);
  three_d(true);
  show(8, add_graphic({{702, 0}, {712, 0}, {705, 2.5}, {713, 30006}, {714, 9}, {715, 30005}}));
  EXPECT_EQ(value_of(717), "Default");
  EXPECT_TRUE(hidden(712));
  EXPECT_EQ(value_of(705), "2.5");
  EXPECT_EQ(row_of(720), row_of(715) + 1);
  EXPECT_EQ(row_of(711), -1);  // a graphic of a table with code 30006 shows no colour
  EXPECT_EQ(style_of(row_of(713)), kStyleReadOnly);
  EXPECT_EQ(style_of(row_of(715)), kStyleReadOnly);
  show(8, add_graphic({{702, 0}, {712, 10}}));
  EXPECT_EQ(value_of(717), list("SYM_SIZE_STYLE", 1));
  EXPECT_EQ(value_of(712), "10.00");
}

TEST_F(AnnotationPagesTest, UserGraphicLineRows) {
  const int32_t l = add_graphic({{701, 5},
                                 {702, 1},
                                 {703, 0},
                                 {704, 0},
                                 {705, 0},
                                 {706, 3},
                                 {707, 4},
                                 {708, 12},
                                 {709, 2.5},
                                 {710, 10},
                                 {711, 0},
                                 {712, 2},
                                 {713, 30002},
                                 {714, 4},
                                 {715, 30005}});
  show(1, l);
  EXPECT_EQ(panel_page(), 1);
  const std::vector<Row> want = {
      {"Record Number", "1", 719, kStyleFixed},
      {"Internal ID Number", "5", 0, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   Line Style", "Leader", 710, kStyleEdit},
      {"   Arrowhead Length", "2.50", 709, kStyleEdit},
      {"   Line Width", "2", 712, kStyleEdit},
      {"   Line Color", "", 711, 0},
      {"   X1-Coordinate", "0.000", 703, kStyleEdit},
      {"   Y1-Coordinate", "0.000", 704, kStyleEdit},
      {"   X2-Coordinate", "3.000", 706, kStyleEdit},
      {"   Y2-Coordinate", "4.000", 707, kStyleEdit},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
      // sqrt(3^2 + 4^2 + 12^2) = 13 in space; 5 on the plan.
      {"   Segment Length", "13.00 Feet", 0, kStyleReadOnly},
      {"   Total Length", "5.00 Feet", 0, kStyleReadOnly},
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Facility Type", list("FACILITY", 30002), 713, kStyleReadOnly},
      {"   Part Of Group ID", "4", 714, kStyleReadOnly},
      {"   Group Type", list("GRP_TYPE", 30005), 715, kStyleReadOnly},
      h("[-] Actions - Select One...", -10099),
      a("   Copy Selected User Graphic Line", 236),
      a("   Delete Selected User Graphic Line", 158),
      a("   Match User Graphic Line Properties", 186),
      a("   Move Selected User Graphic Line", 235),
      a("   Move End Of Selected User Graphic Line", 159),
      a("   Print Data List Values", 13),
  };
  EXPECT_EQ(rows(), want);

  // The line-style row by style: patterned, hidden, and following a
  // change of style in the list editor, never doubled.
  show(1, add_graphic({{701, 6}, {702, 1}, {709, 4}, {710, 14}}));
  EXPECT_EQ(grid->TextMatrix(row_of(709), 0), "   Pattern Spacing");
  EXPECT_EQ(value_of(709), "4.00");
  EXPECT_FALSE(hidden(709));
  show(1, add_graphic({{701, 7}, {702, 1}, {709, 3}, {710, 2}}));
  EXPECT_TRUE(hidden(709));
  const int32_t width = row_of(712);
  int32_t next_shown = row_of(710) + 1;
  while (grid->RowHeight(next_shown) == 0) ++next_shown;
  EXPECT_EQ(next_shown, width);
  click(row_of(710));
  g->GRD_LST->setCurrentIndex(g->GRD_LST->findText("Leader"));
  int16_t enter = 13;
  GRD_LST_KeyPress(enter);
  EXPECT_FALSE(hidden(709));
  EXPECT_EQ(grid->TextMatrix(row_of(709), 0), "   Arrowhead Length");
  EXPECT_EQ(value_of(709), "3.00");
  click(row_of(710));
  g->GRD_LST->setCurrentIndex(g->GRD_LST->findText("Ticked"));
  enter = 13;  // the handler swallows the key it takes
  GRD_LST_KeyPress(enter);
  EXPECT_EQ(grid->TextMatrix(row_of(709), 0), "   Pattern Spacing");
  EXPECT_EQ(rows_with(709), 1);

  // In degrees a segment's Z stays out of its length.
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  EXPECT_DOUBLE_EQ(segment_length(0, 0, 0, 3, 4, 12), 5);
  nv::shell::model_values().Coord_Units = "Feet";
  EXPECT_DOUBLE_EQ(segment_length(0, 0, 0, 3, 4, 12), 13);
}

TEST_F(AnnotationPagesTest, UserGraphicImageRows) {
  ReallocImg(1);
  SetImgVal(1, 1, "C:\\maps\\site plan.dxf", 0);
  const int32_t dxf = add_graphic({{701, 9},
                                   {702, 5},
                                   {710, 12},
                                   {711, 0x808080},
                                   {712, -20},
                                   {708, 3},
                                   {703, 100},
                                   {704, 200},
                                   {725, 1}});
  show(10, dxf);
  EXPECT_EQ(panel_page(), 10);
  const std::vector<Row> want = {
      {"Record Number", "1", 719, kStyleFixed},
      {"Internal ID Number", "9", 0, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   Image Name", "C:\\maps\\site plan.dxf", 722, kStyleReadOnly},
      {"   Image Width, Feet", "20.00", 712, kStyleEdit},
      {"   Line Width", "3", 721, kStyleEdit},
      {"   Color Style", "Selected Color", 723, kStyleEdit},
      {"   Display Color", "", 711, 0x808080},
      {"   X-Coordinate", "100.000", 703, kStyleEdit},
      {"   Y-Coordinate", "200.000", 704, kStyleEdit},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Facility Type", list("FACILITY", 0), 713, kStyleEdit},
      h("[-] Actions - Select One...", -10099),
      a("   Copy Selected User Graphic Image", 279),
      a("   Delete Selected User Graphic Image", 245),
      a("   Move Selected User Graphic Image", 247),
      a("   Print Data List Values", 13),
  };
  EXPECT_EQ(rows(), want);
  for (double colour : {0.0, -1.0}) {
    show(10, add_graphic({{702, 5}, {710, 12}, {711, colour}, {712, 10}, {725, 1}}));
    EXPECT_EQ(value_of(723), colour == 0 ? "Drawing Colors" : "Gray Color");
    EXPECT_TRUE(hidden(711));
  }
  for (double file_type : {5.0, 16.0}) {
    show(10, add_graphic({{702, 5}, {710, file_type}, {711, 1}, {712, 0}, {725, 1}}));
    EXPECT_EQ(value_of(-711), "Replace Previous Image");
    for (int32_t code : {721, 723, 711}) EXPECT_EQ(row_of(code), -1) << code;
    EXPECT_TRUE(hidden(712));
  }
}

TEST_F(AnnotationPagesTest, VertexRowsAndActions) {
  ReallocVtx(3);
  struct Case {
    int16_t type;
    int32_t del;  // the delete action's command, 0 none
  } cases[] = {{0, 78}, {1, 132}, {2, 78}, {3, 132}, {5, 0}, {7, 0}, {8, 0}};
  for (const Case& c : cases) {
    SetVtxVal(1, 801, 1);
    SetVtxVal(1, 802, c.type);
    SetVtxVal(1, 803, 12.25);
    SetVtxVal(1, 804, -3);
    SetVtxVal(1, 805, 4);
    show(6, 1);
    std::vector<Row> want = {
        {"Record Number", "1", 806, kStyleFixed},
        h("[-] Data Items...", -10002),
        {"   Vertex Style", list("VTX_TYPE", c.type), 802, kStyleReadOnly},
        {"   X-Coordinate", "12.250", 803, kStyleEdit},
        {"   Y-Coordinate", "-3.000", 804, kStyleEdit},
        {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
        h("[-] Actions - Select One...", -10099),
    };
    if (c.del != 0) want.push_back(a("   Delete Selected Vertex", c.del));
    want.push_back(a("   Move Selected Vertex", 73));
    want.push_back(a("   Print Data List Values", 13));
    EXPECT_EQ(rows(), want) << c.type;
  }
  three_d(true);
  show(6, 1);
  EXPECT_EQ(value_of(805), "4");
  EXPECT_EQ(row_of(805), row_of(804) + 1);
}

// A point shapefile of two points and its DBF table, written here byte by
// byte: N with 2 and 0 decimals, F with 1, a character and a date field.
class EntityPageTest : public AnnotationPagesTest {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    AnnotationPagesTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("nv_entity_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    AnnotationPagesTest::TearDown();
  }
  static void le32(std::string& s, int32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
  }
  static void be32(std::string& s, int32_t v) {
    for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
  }
  static void f64(std::string& s, double v) {
    char b[8];
    std::memcpy(b, &v, 8);
    s.append(b, 8);
  }
  void write_points(const std::vector<std::pair<double, double>>& pts) {
    std::string body;
    for (size_t i = 0; i < pts.size(); ++i) {
      be32(body, int32_t(i + 1));
      be32(body, 10);
      le32(body, 1);
      f64(body, pts[i].first);
      f64(body, pts[i].second);
    }
    std::string h;
    be32(h, 9994);
    for (int i = 0; i < 5; ++i) be32(h, 0);
    be32(h, int32_t((100 + body.size()) / 2));
    le32(h, 1000);
    le32(h, 1);
    for (double v : {0.0, 0.0, 100.0, 100.0, 0.0, 0.0, 0.0, 0.0}) f64(h, v);
    std::ofstream((dir / "pts.shp").string(), std::ios::binary) << h << body;
  }
  struct Field {
    const char* name;
    char type;
    int length, decimals;
  };
  void write_dbf(const std::vector<Field>& fields, const std::vector<std::vector<std::string>>& records) {
    int record_length = 1;
    for (const Field& f : fields) record_length += f.length;
    std::string s;
    s += char(3);
    s += char(124);
    s += char(1);
    s += char(1);
    le32(s, int32_t(records.size()));
    const int header = 32 + 32 * int(fields.size()) + 1;
    s += char(header & 0xFF);
    s += char(header >> 8);
    s += char(record_length & 0xFF);
    s += char(record_length >> 8);
    s.append(20, '\0');
    for (const Field& f : fields) {
      std::string d(32, '\0');
      std::memcpy(d.data(), f.name, std::strlen(f.name));
      d[11] = f.type;
      d[16] = char(f.length);
      d[17] = char(f.decimals);
      s += d;
    }
    s += char(0x0D);
    for (const auto& rec : records) {
      s += ' ';
      for (size_t i = 0; i < fields.size(); ++i) {
        std::string v = rec[i];
        v.resize(size_t(fields[i].length), ' ');
        s += v;
      }
    }
    s += char(0x1A);
    std::ofstream((dir / "pts.dbf").string(), std::ios::binary) << s;
  }
  int32_t load_layer() {
    ReallocImg(1);
    SetImgVal(1, 19, "", 1);  // open the attribute table with the layer
    return LoadSHP(1, (dir / "pts").string().c_str());
  }
};

TEST_F(EntityPageTest, FieldsByTypeAndClipboard) {
  write_points({{10, 10}, {50, 60}});
  write_dbf({{"NAME", 'C', 12, 0},
             {"VAL", 'N', 8, 2},
             {"CNT", 'N', 6, 0},
             {"RATE", 'F', 8, 1},
             {"BAD", 'N', 6, 0},
             {"DT", 'D', 8, 0}},
            {{"  Main St  ", "    12.5", "  12.5", "   3.25", "      ", "20240301"},
             {"Second", "1", "2", "3", "x", "20240302"}});
  ASSERT_GE(load_layer(), 2);
  ASSERT_NE(GetImgVal(1, nullptr, 25), 0);
  int16_t kind = 13;
  int32_t entity = 1;
  Show_Item_In_Data_Panel(entity, kind, 1, 0, "", 1);
  const int32_t record = int32_t(GetDxfVal(1, 1, nullptr, 18));
  const std::vector<Row> want = {
      {"Record Number", std::to_string(record + 1), -4, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   NAME", "Main St", -5, kStyleReadOnly},
      {"   VAL", "12.50", -5, kStyleReadOnly},
      {"   CNT", "13", -5, kStyleReadOnly},  // the pattern "0" rounds half away from zero
      {"   RATE", "3.3", -5, kStyleReadOnly},
      {"   BAD", "", -5, kStyleReadOnly},
      {"   DT", "20240301", -5, kStyleReadOnly},
  };
  EXPECT_EQ(rows(), want);
  EXPECT_EQ(record, 0);  // the first record of the table shows 1
  // The page selector is blank, so no layout is kept for the page.
  EXPECT_EQ(panel_page(), -1);
  EXPECT_EQ(g->GRD_HDR->currentText(), "");

  // A click on a field copies its value.
  nv::platform::set_clipboard_text("old");
  click(row_captioned("NAME"));
  EXPECT_EQ(nv::platform::clipboard_text(), "Main St");
  click(row_captioned("VAL"));
  EXPECT_EQ(nv::platform::clipboard_text(), "12.50");

  // A layer without an attribute table shows its record number only.
  SetImgVal(1, 19, "", 0);
  ASSERT_GE(LoadSHP(1, (dir / "pts").string().c_str()), 2);
  ASSERT_EQ(GetImgVal(1, nullptr, 25), 0);
  Show_Item_In_Data_Panel(entity, kind, 1, 0, "", 1);
  EXPECT_EQ(grid->Rows(), 2);
}

TEST_F(AnnotationPagesTest, BackgroundImageRows) {
  ReallocImg(2);
  SetImgVal(1, 1, "aerial.bmp", 0);
  SetImgVal(1, 2, "", 1);
  SetImgVal(1, 3, "", 31);
  SetImgVal(1, 5, "", 1500.25);
  SetImgVal(1, 6, "", -20);
  SetImgVal(2, 1, "base.dxf", 0);
  SetImgVal(2, 2, "", 2);
  SetImgVal(2, 3, "", 32);
  SetImgVal(2, 4, "", 2.5);
  show(14, 1);
  const std::vector<Row> want = {
      {"Record Number", "1", 0, kStyleFixed},
      {"Internal ID Number", "31", 0, kStyleFixed},
      h("[-] Data Items...", -10002),
      {"   Image Name", "aerial.bmp", 1, kStyleReadOnly},
      {"   Insert X-Coordinate", "1500.250", 5, kStyleReadOnly},
      {"   Insert Y-Coordinate", "-20.000", 6, kStyleReadOnly},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
  };
  EXPECT_EQ(rows(), want);
  EXPECT_EQ(panel_page(), 10);
  EXPECT_EQ(g->GRD_HDR->currentText(), "User Graphic Image Data...");
  show(14, 2);
  EXPECT_EQ(value_captioned("Image Scale"), "2.5");
  // The placement rows take no edit: a click opens nothing and leaves
  // the button as it was.
  click(row_of(6));
  EXPECT_TRUE(g->GRD_DAT->isHidden());
  EXPECT_TRUE(g->GRD_LST->isHidden());
  EXPECT_EQ(value_of(6), "0.000");
  EXPECT_NE(panel_button_caption(), "Apply Data Values");
}

// The line page as a person sees it, left in the test output folder.
TEST_F(AnnotationPagesTest, UserGraphicLinePicture) {
  nv::shell::settings_globals().Panel_Width = 30;
  g->Maximize_Window();
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  show(1, add_graphic({{701, 12},
                       {702, 1},
                       {703, 1520.5},
                       {704, 830.25},
                       {706, 1610},
                       {707, 905.75},
                       {709, 6},
                       {710, 14},
                       {711, 0x3366CC},
                       {712, 3},
                       {714, 2},
                       {715, 0}}));
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("panel_annotation_pages");
  const auto path = dir / "panel_user_graphic_line.png";
  ASSERT_TRUE(g->grab().save(QString::fromStdString(path.string())));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  // The text page too, with a long first line.
  show(9, add_text("Regulator Station 14 - Inlet Pressure Monitoring Point\r\nSecond line",
                   {{603, 10}, {604, 200}, {608, 0x0000C0}, {617, 1520.5}, {618, 830.25}, {610, 3}}));
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
  EXPECT_TRUE(g->grab().save(QString::fromStdString((dir / "panel_user_text.png").string())));
}

}  // namespace
}  // namespace nv::editor::test
