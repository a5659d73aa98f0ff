// The groups an exported drawing is made of, as exact line sequences, the
// attachment beside a leader, the isometric angle, and the drawing colour
// index of display colours.
#include "exchange/dxf/dxf_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nv::exchange::test {
namespace {

// Builds the expected text with CR LF after each entry, the last included, so comparisons also
// cover the final line end.
std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += std::string(x) + "\r\n";
  return s;
}
// Packs a colour with red in the low byte: rgb(255, 0, 0) is 255 and rgb(0, 0, 255) is 16711680.
int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

TEST(DxfWrite, NumberForms) {
  EXPECT_EQ(dxf_plain(2.5), "2.5");
  EXPECT_EQ(dxf_plain(-1234567.125), "-1234567.125");
  EXPECT_EQ(dxf_plain(10), "10");
  // Neither NaN nor infinity has a numeric form a drawing could hold, so both are written as 0.
  EXPECT_EQ(dxf_plain(std::nan("")), "0");
  EXPECT_EQ(dxf_plain(1.0 / 0.0), "0");
  // The single form prints only the digits a float carries; widened to double, the same value
  // would show extra digits after 8.660254.
  EXPECT_EQ(dxf_plain_single(8.660254f), "8.660254");
  // The padded forms keep a place for the sign in front and add a blank behind, so 5 takes three
  // characters and -3 also takes three.
  EXPECT_EQ(dxf_padded_int(5), " 5 ");
  EXPECT_EQ(dxf_padded_int(-3), "-3 ");
  EXPECT_EQ(dxf_padded_single(0), " 0 ");
  EXPECT_EQ(dxf_hex(0x2B0), "2B0");
  // A negative handle is printed as its 32-bit pattern.
  EXPECT_EQ(dxf_hex(-1), "FFFFFFFF");
}

TEST(DxfWrite, TextsInBothForms) {
  DxfOut plain;
  int32_t h = 0;
  Write_Text(plain, "NV_NODE_TEXT", 1.5, 2, 0, 3, 1, 90, 0, "N1", -1, 0, 0, h);
  EXPECT_EQ(plain.text, lines({"  0", "TEXT", "  8", "NV_NODE_TEXT", " 10", "1.5", " 20", "2", " 30", "0",
                               " 40", "3", " 50", "90", " 51", "0", "  1", "N1"}));
  // Without handles the counter must stay as it was, since later entities number themselves from
  // it.
  EXPECT_EQ(h, 0);
  DxfOut t;
  // The counter holds the last handle used. It is raised before writing, so 2AF here makes the
  // text 2B0.
  h = 0x2AF;
  Write_Text(t, "L", 0, 0, 0, 1, 0.8f, 0, 15, "x", rgb(255, 0, 0), 1, 1, h);
  EXPECT_EQ(t.text,
            lines({"  0", "TEXT", "  5", "2B0", "100", "AcDbEntity", "100", "AcDbText", "  8", "L",
                   " 10", "0",    " 20", "0",   " 30", "0",          " 40", "1",        " 41", "0.8",
                   " 50", "0",    " 51", "15",  "  1", "x",          "100", "AcDbText", " 62", "10"}));
}

// A text holding a line end (a link ID read from another program) is one
// value line: the lines still come as code and value, two by two, and the
// next entity starts on a code line.
TEST(DxfWrite, ALineEndInATextStandsAsABlank) {
  // One output takes both kinds of text, so a stray line end in the first would also shift the
  // pairs of the second.
  DxfOut out;
  int32_t h = 0;
  Write_Text(out, "L", 0, 0, 0, 1, 1, 0, 0, "L-1\r\nx\ry\nz", -1, 0, 0, h);
  Write_MText(out, "L", 0, 0, 0, 1, 5, 0, "a\nb", -1, 1, 0, h, 0);
  std::vector<std::string> l;
  for (std::size_t at = 0, e; (e = out.text.find("\r\n", at)) != std::string::npos; at = e + 2)
    l.push_back(out.text.substr(at, e - at));
  // An odd number of lines would mean that some value had been broken in two.
  ASSERT_EQ(l.size() % 2, 0u);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < l.size(); i += 2) {
    EXPECT_EQ(l[i].find_first_not_of(" 0123456789"), std::string::npos) << "not a code line: " << l[i];
    if (l[i] == "  1") texts.push_back(l[i + 1]);
  }
  // Each line end character becomes its own blank, so the CR LF after L-1 leaves two blanks while
  // the lone CR and LF leave one each.
  EXPECT_EQ(texts, (std::vector<std::string>{"L-1  x y z", "a b"}));
}

// The leader and its text are tied by handles. The leader takes 2B0 and already names 2B1 in group
// 340, before that entity exists; the text then takes 2B1 and points back to 2B0 in group 330.
// This works only if the text is written directly after the leader with the same counter and kind.
TEST(DxfWrite, LeaderThenMTextAndALine) {
  DxfOut f;
  int32_t h = 0x2AF;
  int16_t kind = 1;
  Write_Leader_Or_Line(f, "L", 0, 0, 0, 10, 5, 0, 1, h, 1, kind);
  Write_MText(f, "L", 10, 5, 0, 2, 0, 0, "Load = 3", -1, 6, 1, h, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(
      f.text,
      lines({"  0",      "LEADER", "  5", "2B0", "100",   "AcDbEntity", "100", "AcDbLeader", "  3",
             "Standard", " 71",    "1",   " 75", "1",     "  8",        "L",   " 10",        "0",
             " 20",      "0",      " 30", "0",   " 10",   "10",         " 20", "5",          " 30",
             "0",        "340",    "2B1", "  0", "MTEXT", "  5",        "2B1", "102",        "{ACAD_REACTORS",
             "330",      "2B0",    "102", "}",   "100",   "AcDbEntity", "100", "AcDbMText",  "  8",
             "L",        " 10",    "10",  " 20", "5",     " 30",        "0",   " 40",        "2",
             " 41",      "0",      " 50", "0",   "  1",   "Load = 3",   " 71", " 6 ",        " 72",
             "5",        " 73",    "1",   " 44", "1.0"}));
  // A line in place of the leader: padded heights, and no reactor after it.
  DxfOut g;
  // Kind is both input and output: 2 asks for a plain line and comes back as 0, which tells a
  // following text that there is no leader to refer to. The 2.5 passed after the end point does
  // not appear in the output; both heights read 0.
  kind = 2;
  Write_Leader_Or_Line(g, "L", 1, 2, 0, 3, 4, 2.5f, 0, h, 1, kind);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(g.text, lines({"  0", "LINE", "  8", "L", " 10", "1", " 20", "2", " 30", " 0 ", " 11", "3", " 21",
                           "4", " 31", " 0 "}));
  DxfOut none;
  // Kind 3 draws neither leader nor line, so not even an entity header may be written.
  kind = 3;
  Write_Leader_Or_Line(none, "L", 1, 2, 0, 3, 4, 2.5f, 0, h, 1, kind);
  EXPECT_TRUE(none.text.empty());
}

// The results are MTEXT attachment points: 6 is middle right and 4 middle left, so the text meets
// the leader on the side facing the item. Coinciding points count as right.
TEST(DxfWrite, AttachmentAndIsometricAngles) {
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 10, 0, 0), 6);   // item to the right
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 10, 10, 0), 6);  // above right
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 10, -10, 0), 6);
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, -10, 0, 0), 4);
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 0, 0, 0), 6);
  // (10, 0) seen isometrically lies at (8.66, -5) from the origin: still right.
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 10, 0, 1), 6);
  // In plan this item is straight below, with no offset in X. Seen isometrically it lies at
  // (-8.66, -5), so the side becomes left.
  EXPECT_EQ(Leader_Text_Attachment(0, 0, 0, 0, -10, 1), 4);
  // The axis directions follow the projection: (1, 0) goes to (0.866, -0.5), which is 330 degrees,
  // and (0, 1) goes to (0.866, 0.5), which is 30. At 45 degrees the result is flat and is given as
  // 360, not 0.
  const std::vector<std::pair<float, float>> angles = {{0, 330},   {90, 30},  {180, 150},
                                                       {270, 210}, {45, 360}, {360, 330}};
  for (const auto& [a, r] : angles) EXPECT_FLOAT_EQ(Iso_Angle(a), r) << a;
  // Just past 45 the result restarts from 0. The value fits an even spread of 45 to 90 over 0 to
  // 30: 0.5 * 30 / 45 = 0.333. Projecting the direction itself would give about 0.289, outside the
  // tolerance.
  EXPECT_NEAR(Iso_Angle(45.5f), 0.333f, 1e-3);
}

TEST(DxfWrite, ColourIndex) {
  // Spot checks of the palette against its table, row by row.
  const std::vector<std::pair<int16_t, int32_t>> palette = {{1, rgb(255, 0, 0)},
                                                            {8, rgb(128, 128, 128)},
                                                            {9, rgb(192, 192, 192)},
                                                            {10, rgb(0xFF, 0, 0)},
                                                            {23, rgb(0xA5, 0x67, 0x52)},
                                                            {137, rgb(0x26, 0x4C, 0x4C)},
                                                            {249, rgb(0x26, 0x13, 0x17)},
                                                            {251, rgb(45, 45, 45)},
                                                            {254, rgb(183, 183, 183)},
                                                            {7, 0},
                                                            {250, 0}};
  // Index 7 reads as black here, the same colour as 250.
  for (const auto& [i, c] : palette) EXPECT_EQ(ACI_To_RGB(i), c) << i;
  // The nearest palette colour; among equal colours the table's first.
  const std::vector<std::pair<int32_t, int16_t>> cases = {{0, 250},
                                                          {rgb(255, 0, 0), 10},
                                                          {rgb(0, 255, 0), 90},
                                                          {rgb(0, 0, 255), 170},
                                                          {rgb(128, 128, 128), 8},
                                                          {rgb(254, 0, 0), 10},
                                                          {rgb(0, 0, 1), 250},
                                                          {rgb(200, 200, 200), 9},
                                                          {rgb(255, 255, 254), 255},
                                                          {rgb(255, 255, 255), 255},
                                                          {-5, 250},
                                                          {rgb(0xA5, 0x67, 0x52), 23}};
  // The negative colour -5 counts as black; taking its low bytes would give (251, 255, 255), close
  // to white. For (200, 200, 200), index 9 is at squared distance 3 * 64 = 192 and index 254 at 3
  // * 289 = 867, so 9 wins.
  for (const auto& [c, i] : cases) EXPECT_EQ(Color_To_ACI(c), i) << c;
  // Indices 0 to 7 are never given.
  for (int32_t c = 0; c < (1 << 24); c += 65537 * 3) EXPECT_GT(Color_To_ACI(c), 7) << c;
}

// Every palette colour maps to an index of that very colour (for a colour
// the palette holds twice, the table's first: 250 for black, 10 for red);
// white maps to 255; colours between entries to the nearest entry, by the
// distance written out here.
TEST(DxfColours, PaletteColoursMapToThemselvesAndOthersToTheNearest) {
  // The loop stops at 254 because white, index 255, is checked on its own below.
  for (int16_t i = 0; i <= 254; ++i) {
    const int16_t got = Color_To_ACI(ACI_To_RGB(i));
    EXPECT_EQ(ACI_To_RGB(got), ACI_To_RGB(i)) << i;
    // Entries below 8 must come back as a higher index with the same colour, as 1 does as 10 and 7
    // as 250. From 8 up, the result may not be a lower index.
    EXPECT_GE(got, i < 8 ? 8 : i) << i;  // never an index of 0 to 7
  }
  EXPECT_EQ(Color_To_ACI(rgb(255, 255, 255)), 255);
  EXPECT_EQ(Color_To_ACI(rgb(0, 0, 0)), 250);
  EXPECT_EQ(Color_To_ACI(rgb(255, 0, 0)), 10);
  // Searches the whole palette for the smallest squared distance, starting from white because the
  // loop leaves out 255. It returns the distance and not the index, so a tie between two entries
  // cannot fail the test.
  auto nearest = [&](int32_t c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    double best = (255.0 - r) * (255.0 - r) + (255.0 - g) * (255.0 - g) +
                  (255.0 - b) * (255.0 - b);  // white, index 255
    for (int16_t i = 0; i <= 254; ++i) {
      const int32_t p = ACI_To_RGB(i);
      const double dr = (p & 0xFF) - r, dg = ((p >> 8) & 0xFF) - g, db = ((p >> 16) & 0xFF) - b;
      best = std::min(best, dr * dr + dg * dg + db * db);
    }
    return best;
  };
  auto distance = [](int32_t c, int32_t p) {
    const double dr = (p & 0xFF) - (c & 0xFF), dg = ((p >> 8) & 0xFF) - ((c >> 8) & 0xFF),
                 db = ((p >> 16) & 0xFF) - ((c >> 16) & 0xFF);
    return dr * dr + dg * dg + db * db;
  };
  for (int32_t c : {rgb(250, 250, 250), rgb(100, 100, 100), rgb(200, 30, 30), rgb(10, 120, 240),
                    rgb(60, 0, 60), rgb(130, 200, 90)}) {
    const int16_t got = Color_To_ACI(c);
    const int32_t p = got == 255 ? rgb(255, 255, 255) : ACI_To_RGB(got);
    // The distances are sums of squared whole numbers, which a double holds exactly, so plain
    // equality is enough.
    EXPECT_EQ(distance(c, p), nearest(c)) << c;
  }
}

}  // namespace
}  // namespace nv::exchange::test

#include "editor/tests/edit_test_support.h"
#include "exchange/dxf/dxf_names.h"

namespace nv::exchange::test {
namespace {

TEST(DxfNames, BlocksAndLineTypes) {
  EXPECT_EQ(Symbol_Block_Name(1), "NV_CIRCLE_HOLLOW");
  EXPECT_EQ(Symbol_Block_Name(-2), "NV_CIRCLE_HOLLOW");
  EXPECT_EQ(Symbol_Block_Name(-111), "NV_CIRCLE_X_LONG");
  EXPECT_EQ(Symbol_Block_Name(106), "NV_SIZE_CHANGE");
  // A number without a block gives an empty name.
  EXPECT_EQ(Symbol_Block_Name(8), "");
  EXPECT_EQ(Line_Type_Name(2), "NV_DASHED");
  EXPECT_EQ(Line_Type_Name(22), "NV_DASHDASHDOT");
  // The line type number is a floating value and must match exactly; 2.5 is not rounded to a
  // neighbour but falls back to the continuous type.
  EXPECT_EQ(Line_Type_Name(2.5), "CONTINUOUS");
  EXPECT_EQ(Line_Type_Name(0), "CONTINUOUS");
}

class SizeLayers : public nv::editor::test::EditTest {};

TEST_F(SizeLayers, OneLayerPerSizeInTheOrderMet) {
  // All six pipes join the same two nodes, since only their size codes matter here.
  nv::editor::test::make_model({{0, 0}, {1, 0}}, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}});
  const char* codes[] = {"4 ST", "3/4\"", "4 st", "", "4 ST", "2.5 PE"};
  for (int32_t p = 1; p <= 6; ++p) SetPdtVal(p, 7, codes[p - 1], 0);
  SetPdtVal(6, 4, "", 1);  // a regulator is never listed
  const PipeSizeLayers l = build_pipe_size_layers();
  // Entry 0 is an unused blank, so sizes start at 1. Blanks and slashes become underscores and the
  // inch mark becomes I. Case counts, so 4 ST and 4 st stay apart, while pipe 5 repeats the size
  // of pipe 1 and adds nothing. The last blank is the empty size of pipe 4.
  EXPECT_EQ(l.entries, (std::vector<std::string>{"", "4_ST", "3_4I", "4_st", ""}));
  EXPECT_EQ(l.layer(2), "NV_PIPE_3_4I");
  EXPECT_EQ(l.layer(5), "NV_PIPE_4_ST");
  EXPECT_EQ(l.layer(4), "NV_PIPE_");  // the empty size
  // The layer is asked for by pipe number. The regulator has a size code, but being unlisted it
  // gets the bare layer name, without the underscore that the empty size keeps.
  EXPECT_EQ(l.layer(6), "NV_PIPE");
}

}  // namespace
}  // namespace nv::exchange::test
