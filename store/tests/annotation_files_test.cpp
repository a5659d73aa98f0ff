// User text and user graphics: fields, the .gtx and .ugd files, their edge
// cases and bad input.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

TEST_F(AnnotationTest, TextsSaveFreeReadAndSaveAgainByteForByte) {
  int32_t n = add_node("N1", 0, 0);
  SetNdtVal(n, 377, "", 55);
  int32_t a = add_text("one\ntwo\nthree", 10, 20);
  fill_text(a);
  add_text("free text", -5.5, 1e7);
  int32_t bound = add_text("1234567890123456789012345678901234567890", 1, 1);
  SetGtxVal(bound, 632, "", 305);
  SetGtxVal(bound, 614, "", 55);
  add_graphic(4, 1, 0, 0, 3, 0);
  add_graphic(4, 1, 3, 0, 3, 4);
  int32_t g = add_graphic(5, 0, 1.5, 2.5, 0, 0);
  SetUgdVal(g, 709, 45);
  SetUgdVal(g, 710, -111);
  SetUgdVal(g, 711, 255);
  SetUgdVal(g, 712, 2.5);
  SetUgdVal(g, 713, 30006);
  SetUgdVal(g, 714, 9);
  SetUgdVal(g, 715, 30005);
  SetUgdVal(g, 720, 1);

  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  ASSERT_EQ(SaveUGData(model_.c_str(), "10.0"), 1);
  const std::string gtx1 = slurp(file(".gtx")), ugd1 = slurp(file(".ugd"));
  // The fuzz targets' seeds come from this fixture: NV_WRITE_FUZZ_SEEDS=<folder>.
  if (const char* seeds = std::getenv("NV_WRITE_FUZZ_SEEDS")) {
    std::filesystem::copy_file(file(".gtx"), std::string(seeds) + "/fixture.gtx",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(file(".ugd"), std::string(seeds) + "/fixture.ugd",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Line 1 the version, then X, Y, Z of the first text in "%f", each line
  // ended by CR LF.
  EXPECT_EQ(gtx1.substr(0, 49), "10.1\r\n1234567.125000\r\n-7654321.500000\r\n2.500000\r\n");

  // Writing never follows the process locale.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved_locale = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  FreeModel();
  EXPECT_EQ(GetGtxVal(0, nullptr, 615), 0);
  EXPECT_EQ(GetUgdVal(0, 726), 0);
  ReadNdt(model_.c_str(), 1, 10.1f);
  n = add_node("N1", 0, 0);
  SetNdtVal(n, 377, "", 55);
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 3);
  ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 3);
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  ASSERT_EQ(SaveUGData(model_.c_str(), "10.0"), 1);
  std::setlocale(LC_NUMERIC, saved_locale.c_str());
  EXPECT_EQ(slurp(file(".gtx")), gtx1);
  EXPECT_EQ(slurp(file(".ugd")), ugd1);
  EXPECT_EQ(slurp(file(".gtx.bak")), gtx1);

  EXPECT_EQ(text_of(1), "one\ntwo\nthree");
  EXPECT_EQ(GetGtxVal(1, nullptr, 628), 3);
  EXPECT_EQ(GetGtxVal(1, nullptr, 617), 1234567.125);
  EXPECT_EQ(GetGtxVal(1, nullptr, 611), 30001);
  EXPECT_FLOAT_EQ(GetGtxVal(1, nullptr, 616), 1.25f);
  // The text bound to node field 305 found its node and was cut to 40.
  EXPECT_EQ(GetGtxVal(3, nullptr, 613), 399);
  EXPECT_EQ(GetGtxVal(3, nullptr, 633), n);
  EXPECT_EQ(text_of(3), "1234567890123456789012345678901234567890");
  EXPECT_EQ(GetUgdVal(3, 710), -111);
  EXPECT_EQ(GetUgdVal(3, 715), 30005);
  EXPECT_EQ(GetUgdVal(1, 718), 7);  // 3 + 4 over both records of graphic 4
  EXPECT_EQ(GetUgdVal(1, 735), 1);
  EXPECT_EQ(GetUgdVal(3, 735), 0);
  EXPECT_EQ(GetUgdVal(0, 729 - 3), 3);
  EXPECT_EQ(GetNextUgdId(), 6);
}

TEST_F(AnnotationTest, TextFileEdgeCases) {
  // Rotation 3600 reads as 0; an unknown bound item leaves the text free;
  // a 10.0 file has no Line Spacing line.
  auto record = [](const char* rot, const char* field, const char* id, bool spacing, const char* lines) {
    std::string s = std::string("1.0\n2.0\n0.0\n") + rot + "\n10.0\n255\n0\n0\n0\n0\n0\n0\n0\n0\n" + field +
                    "\n" + id + "\n0.0\n" + (spacing ? "1.5\n" : "") + lines;
    return s;
  };
  put_text_file(file(".gtx"), "10.1\n" + record("3600", "0", "0", true, "1\nhello\n") +
                                  record("5", "12", "999", true, "2\na\nb\n"));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 2);
  EXPECT_EQ(GetGtxVal(1, nullptr, 602), 0);
  EXPECT_EQ(GetGtxVal(2, nullptr, 613), 0);
  EXPECT_EQ(GetGtxVal(2, nullptr, 632), 0);
  EXPECT_EQ(text_of(2), "a\nb");
  EXPECT_FLOAT_EQ(GetGtxVal(2, nullptr, 616), 1.5f);

  put_text_file(file(".gtx"), "10.0\n" + record("1", "0", "0", false, "1\nold\n"));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(text_of(1), "old");
  EXPECT_EQ(GetGtxVal(1, nullptr, 616), 0);

  // A text bound to a node it finds keeps its first 40 characters.
  int32_t node = add_node("N", 0, 0);
  SetNdtVal(node, 377, "", 999);
  put_text_file(file(".gtx"),
                "10.1\n" + record("0", "305", "999", true, ("1\n" + std::string(45, 'w') + "\n").c_str()));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(GetGtxVal(1, nullptr, 613), 399);
  EXPECT_EQ(text_of(1), std::string(40, 'w'));

  // Which texts are written.
  fresh();
  int32_t l = add_link(add_node("A", 0, 0), add_node("B", 1, 0));
  struct Case {
    const char* text;
    int group_type;
    bool bound_to_deleted;
    bool deleted;
    bool written;
  } cases[] = {
      {"kept", 0, false, false, true},
      {"", 0, false, false, false},
      {"", 30002, false, false, true},
      {"", 30004, false, false, true},
      {"", 30006, false, false, true},
      {"", 30005, false, false, false},
      {"gone", 0, false, true, false},
      {"bound", 0, true, false, false},
      {"\nafter a line feed", 0, false, false, true},
  };
  for (const Case& c : cases) {
    int32_t t = add_text(c.text, 0, 0);
    SetGtxVal(t, 611, "", c.group_type);
    if (c.deleted) DelTXY(t);
    if (c.bound_to_deleted) {
      SetGtxVal(t, 613, "", 199);
      SetGtxVal(t, 632, "", 12);
      SetGtxVal(t, 633, "", l);
    }
  }
  DelPipe(l);
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 5);
  std::vector<std::string> got;
  for (int i = 1; i <= 5; ++i) got.push_back(text_of(i));
  EXPECT_EQ(got, (std::vector<std::string>{"kept", "", "", "", "\nafter a line feed"}));

  // Nothing to save writes nothing.
  fresh();
  std::filesystem::remove(file(".gtx"));
  EXPECT_EQ(SaveUserText(model_.c_str(), "10.1"), 0);
  EXPECT_FALSE(std::filesystem::exists(file(".gtx")));
}

TEST_F(AnnotationTest, AppendingOffsetsGroupsAndMergesSpecialTypes) {
  // The model on file: a bill of materials, a legend, an ungrouped text and
  // graphics with IDs 1 to 5.
  int32_t a = add_text("bom", 0, 0);
  SetGtxVal(a, 610, "", 2);
  SetGtxVal(a, 611, "", 30004);
  int32_t b = add_text("legend", 0, 0);
  SetGtxVal(b, 610, "", 3);
  SetGtxVal(b, 611, "", 30001);
  add_text("loose", 0, 0);
  for (int id = 1; id <= 5; ++id) {
    int32_t g = add_graphic(id, 0, id, id, 0, 0);
    if (id == 1) SetUgdVal(g, 715, 30006);
    if (id == 2) SetUgdVal(g, 714, 4);
  }
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  ASSERT_EQ(SaveUGData(model_.c_str(), "10.0"), 1);
  // Append it to a model whose highest Graphic ID is 20 and group 10, and
  // which has a bill of materials, a legend and a load summary already.
  std::filesystem::copy_file(file(".gtx"), model_ + "_src.gtx");
  std::filesystem::copy_file(file(".ugd"), model_ + "_src.ugd");
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 3);
  ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 5);
  SetUgdVal(0, 729, 20);
  SetGrpId(10);
  const std::string src = model_ + "_src";
  ASSERT_EQ(ReadUserText(0, 0, src.c_str(), 1), 6);
  ASSERT_EQ(ReadUGData(0, 0, src.c_str(), 1), 10);
  EXPECT_EQ(GetGtxVal(4, nullptr, 611), 30002);  // second bill of materials
  EXPECT_EQ(GetGtxVal(5, nullptr, 611), 0);      // second legend
  EXPECT_EQ(GetGtxVal(4, nullptr, 610), 12);
  EXPECT_EQ(GetGtxVal(6, nullptr, 610), 0);  // ungrouped stays ungrouped
  for (int k = 0; k < 5; ++k) EXPECT_EQ(GetUgdVal(6 + k, 701), 21 + k);
  EXPECT_EQ(GetUgdVal(6, 715), 30002);
  // Without ModelAppend before them each reader takes the highest group
  // number it finds: the texts raised it to 13.
  EXPECT_EQ(GetUgdVal(7, 714), 17);
  EXPECT_EQ(GetUgdVal(8, 714), 0);
  // An empty graphics file appended keeps the highest Graphic ID.
  put_text_file(src + ".ugd", "10.0\n");
  ASSERT_EQ(ReadUGData(0, 0, src.c_str(), 1), 10);
  EXPECT_EQ(GetNextUgdId(), 26);
}

// Copied from another model, a text bound to that model's node ID 2 is not
// bound to this model's node ID 2, and an image is not drawn from this
// model's layer of the same number.
TEST_F(AnnotationTest, CopiedFromAnotherModelTextsComeUnboundAndImagesStayBehind) {
  add_node("N1", 0, 0);
  add_node("N2", 100, 0);
  const int32_t bound = add_text("their N2", 100, 0);
  SetGtxVal(bound, 632, "", 302);
  SetGtxVal(bound, 614, "", 2);
  add_graphic(1, 0, 5, 5, 0, 0);
  add_graphic(2, 5, 10, 10, 1, 0);  // an image of the other model's layer ID 1
  const std::string src = model_ + "_src";
  ASSERT_EQ(SaveUserText(src.c_str(), "10.1"), 1);
  ASSERT_EQ(SaveUGData(src.c_str(), "10.0"), 1);
  ASSERT_EQ(ReadUserText(1, 0, model_.c_str(), 0), 0);
  ASSERT_EQ(ReadUGData(1, 0, model_.c_str(), 0), 0);

  ASSERT_EQ(ReadUserText(0, 0, src.c_str(), 2), 1);
  EXPECT_EQ(text_of(1), "their N2");
  for (int code : {613, 614, 632, 633}) EXPECT_EQ(GetGtxVal(1, nullptr, code), 0) << code;
  ASSERT_EQ(ReadUGData(0, 0, src.c_str(), 2), 1);
  EXPECT_EQ(GetUgdVal(1, 702), 0) << "only the symbol came in";

  // The same files appended as a whole model's keep their binding.
  ASSERT_EQ(ReadUserText(0, 0, src.c_str(), 0), 1);
  EXPECT_EQ(GetGtxVal(1, nullptr, 633), 2);
  EXPECT_EQ(GetGtxVal(1, nullptr, 613), 399);
}

TEST_F(AnnotationTest, FieldRules) {
  int32_t t = add_text("a\nb", 0, 0);
  EXPECT_EQ(GetGtxVal(t, nullptr, 628), 2);
  EXPECT_EQ(GetGtxVal(-1, nullptr, 617), -1);
  Hooks::messages().clear();
  EXPECT_EQ(GetGtxVal(t, nullptr, 626), -1);
  EXPECT_EQ(GetGtxVal(t, nullptr, 699), -1);
  SetGtxVal(t, 698, "", 0);
  EXPECT_EQ(Hooks::messages(), (std::vector<std::string>{"getGTX 626", "getGTX 699", "setGTX 698"}));
  fill_text(t);
  SetGtxVal(t, 630, "", 0);
  EXPECT_EQ(text_of(t), "");
  EXPECT_EQ(GetGtxVal(t, nullptr, 609), 7);
  EXPECT_EQ(GetGtxVal(t, nullptr, 617), 0);
  EXPECT_EQ(GetGtxVal(t, nullptr, 610), 0);

  // A text longer than the callers' buffers is handed out in 4096 bytes.
  std::string big(5000, 'q');
  SetGtxVal(t, 601, big.c_str(), 0);
  EXPECT_EQ(text_of(t).size(), 4096u);

  // CopyGtx: a copy of the text, no binding, not deleted.
  int32_t u = add_text("target", 0, 0);
  SetGtxVal(t, 601, "source", 0);
  SetGtxVal(t, 625, "", 1);
  SetGtxVal(t, 632, "", 305);
  CopyGtx(t, u);
  EXPECT_EQ(text_of(u), "source");
  EXPECT_EQ(GetGtxVal(u, nullptr, 625), 0);
  EXPECT_EQ(GetGtxVal(u, nullptr, 632), 0);
  SetGtxVal(t, 601, "changed", 0);
  EXPECT_EQ(text_of(u), "source");

  // UpdateTXY keeps a double's precision and right-trims the text.
  UpdateTXY(u, 4501234.567, 5401234.891, 2, 900, 0, 0, 0, 0, 0, "x  \n");
  EXPECT_EQ(GetGtxVal(u, nullptr, 617), 4501234.567);
  EXPECT_EQ(text_of(u), "x");
  EXPECT_EQ(GetLastGtx(0), u);
  SetGtxVal(u, 609, "", 30002);
  EXPECT_EQ(GetLastGtx(0), 0);  // t is deleted, u is a legend text
  EXPECT_EQ(GetLastGtx(1), u);

  // Shrinking the array frees the texts cut off; growing gives clean records.
  ASSERT_EQ(ReallocTXY(1), 1);
  ASSERT_EQ(ReallocTXY(3), 1);
  SetGtxVal(0, 615, "", 3);
  EXPECT_EQ(text_of(3), "");
  EXPECT_EQ(GetGtxVal(3, nullptr, 617), 0);

  // Graphics: the group spreads over a line only.
  add_graphic(1, 0, 0, 0, 0, 0);
  add_graphic(2, 1, 0, 0, 1, 0);
  int32_t mid = add_graphic(2, 1, 1, 0, 2, 0);
  add_graphic(2, 1, 2, 0, 3, 0);
  add_graphic(3, 0, 0, 0, 0, 0);
  SetUgdVal(mid, 714, 7);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(GetUgdVal(i, 714), 7);
  SetUgdVal(5, 714, 8);
  EXPECT_EQ(GetUgdVal(5, 714), 8);
  EXPECT_EQ(GetUgdVal(1, 714), 0);
  int32_t hit = 3;
  HilitUGD(&hit, 1, 1);
  EXPECT_EQ(hit, 4);
  EXPECT_EQ(GetUgdVal(2, 730), 1);
  EXPECT_EQ(GetUgdVal(5, 730), 0);
  // A missing facility reads as shown and active, as the copies do.
  EXPECT_EQ(GetUgdVal(1, 727), 1);
  EXPECT_EQ(GetUgdVal(1, 728), 1);
}

TEST_F(AnnotationTest, AnImageNamingNoLayerKeepsLayerZero) {
  put_text_file(file(".ugd"), "10.0\n1\n5\n0\n0\n0\n20.7\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
  ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(GetUgdVal(1, 725), 0);
  EXPECT_EQ(GetUgdVal(1, 706), 20.7);
}

// A value a file gives that no field holds (past the field's range, no
// number, a fraction in a whole-number field, two numbers on its line) is
// not held as another value: its record is left out and counted, the first
// one named by its place and field, and the records about it read as given.
TEST_F(AnnotationTest, AFileValueNoFieldHoldsLeavesItsRecordOutCounted) {
  // A graphic: ID, type, X1 Y1 Z1, X2 Y2 Z2, rotation, style, colour,
  // width, facility, group, group type, ISO handling.
  auto graphic = [](int id, int line, const std::string& bad) {
    std::string v[16] = {
        std::to_string(id), "4", "1.500000", "2.500000", "0.000000", "3.000000", "4.000000", "0.000000",
        "45.000000",        "0", "255",      "1.000000", "0",        "0",        "0",        "0"};
    if (line >= 0) v[line] = bad;
    std::string s;
    for (const std::string& x : v) s += x + "\r\n";
    return s;
  };
  struct Case {
    int line;
    std::string bad;
    const char* field;
  };
  const Case graphics[] = {
      {1, "32768", "Graphic Type"},
      {0, "1e10", "Graphic ID"},
      {4, "1e39", "Z-Coordinate"},
      {8, "inf", "Rotation"},
      {2, "nan", "X-Coordinate"},
      {9, "7 8", "Symbol Style"},
      {10, "0.5", "Line Color"},
      {12, "1.5", "Facility Type"},
      {11, "-1e39", "Line Width"},
      {13, "", "Group ID"},
      {5, "1e400", "X-Coordinate"},
      {15, "&H10", "Iso Handling"},
      {6, "1." + std::string(400, '0'), "Y-Coordinate"},  // longer than any value written
      // Places past the store's range of a place.
      {3, "1e30", "Y-Coordinate"},
      {5, "-1e30", "X-Coordinate"},
  };
  // The fault a read left: one record, the second, and its field.
  auto one_fault = [](int32_t (*fault)(int32_t*, char*, int16_t*), const char* want, const std::string& what) {
    int32_t first = 0;
    char field[41] = {};
    EXPECT_EQ(fault(&first, field, nullptr), 1) << what;
    EXPECT_EQ(first, 2) << what;
    EXPECT_STREQ(field, want) << what;
  };
  for (const Case& c : graphics) {
    put_text_file(file(".ugd"),
                  "10.0\r\n" + graphic(1, -1, "") + graphic(2, c.line, c.bad) + graphic(3, -1, ""));
    ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 2) << c.bad;
    one_fault(GetUgdReadFault, c.field, c.bad);
    EXPECT_EQ(GetUgdVal(1, 701), 1);
    EXPECT_EQ(GetUgdVal(2, 701), 3);
    EXPECT_EQ(GetUgdVal(2, 703), 1.5);
    EXPECT_FLOAT_EQ(GetUgdVal(2, 709), 45);
  }
  // A good file reads whole and says nothing.
  put_text_file(file(".ugd"), "10.0\r\n" + graphic(1, -1, "") + graphic(2, 14, "30005"));
  ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 2);
  EXPECT_EQ(GetUgdReadFault(nullptr, nullptr), 0);
  EXPECT_EQ(GetUgdVal(2, 715), 30005);

  // A text: X Y Z, rotation, height, colour, bold, italic, underline,
  // opaque, facility, group, group type, option, field, item, width,
  // spacing, then its line count and lines.
  auto text = [](const std::string& words, int line, const std::string& bad) {
    std::string v[19] = {"1.000000", "2.000000", "0.000000", "0",        "10.000000", "255", "0",
                         "0",        "0",        "0",        "0",        "0",         "0",   "1",
                         "0",        "0",        "0.000000", "1.000000", "1"};
    if (line >= 0) v[line] = bad;
    std::string s;
    for (const std::string& x : v) s += x + "\r\n";
    return s + words + "\r\n";
  };
  const Case texts[] = {
      {0, "nan", "X-Coordinate"},  {2, "1e39", "Z-Coordinate"},    {3, "32768", "Rotation"},
      {4, "inf", "Text Height"},   {5, "1e10", "Text Color"},      {6, "0.5", "Bold"},
      {11, "7 8", "Group ID"},     {16, "-inf", "Width"},          {15, "1.5", "Linked Item ID"},
      {1, "1e30", "Y-Coordinate"}, {0, "-1.5e12", "X-Coordinate"},
  };
  for (const Case& c : texts) {
    put_text_file(file(".gtx"),
                  "10.1\r\n" + text("one", -1, "") + text("two", c.line, c.bad) + text("three", -1, ""));
    ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 2) << c.bad;
    one_fault(GetGtxReadFault, c.field, c.bad);
    EXPECT_EQ(text_of(1), "one");
    EXPECT_EQ(text_of(2), "three");
  }
  // A line count that is no count leaves where the next text starts
  // unknown: the read ends there, said once.
  put_text_file(file(".gtx"),
                "10.1\r\n" + text("one", -1, "") + text("two", 18, "1.5") + text("three", -1, ""));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  one_fault(GetGtxReadFault, "Line Count", "a line count of 1.5");
  put_text_file(file(".gtx"), "10.1\r\n" + text("one", -1, "") + text("two", 3, "-3599"));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 2);
  EXPECT_EQ(GetGtxReadFault(nullptr, nullptr), 0);
  EXPECT_EQ(GetGtxVal(2, nullptr, 602), -3599);
}

// A record the open could not read is no record the save may drop: the
// save writes it again as the file held it, after the records it holds,
// which stay byte for byte; the fault says why it was left out.
TEST_F(AnnotationTest, ARecordTheOpenCouldNotReadIsKeptByEverySave) {
  auto lines = [](std::vector<std::string> v) {
    std::string s;
    for (const std::string& x : v) s += x + "\r\n";
    return s;
  };
  auto text = [&](const std::string& rotation, const std::string& count, const std::string& words) {
    return lines({"1.000000", "2.000000", "0.000000", rotation, "10.000000", "255", "0", "0", "0", "0", "0",
                  "0", "0", "1", "0", "0", "0.000000", "1.000000", count}) +
           words + "\r\n";
  };
  auto graphic = [&](const std::string& id, const std::string& type) {
    return lines({id, type, "1.500000", "2.500000", "0.000000", "3.000000", "4.000000", "0.000000",
                  "45.000000", "0", "255", "1.000000", "0", "0", "0", "0"});
  };
  struct Case {
    std::string bad;
    int16_t reason;  // 0 past the range, 1 no number, 2 too long
  };
  const std::string too_long = std::string(5000, 'w') + "\r\nb\r\nc";
  for (const Case& c : {Case{"", 1}, Case{"450 ft", 1}, Case{"&H1C2", 1}, Case{"4.5D+02", 1}, Case{"32768", 0},
                        Case{"long", 2}}) {
    const std::string bad = c.reason == 2 ? text("0", "3", too_long) : text(c.bad, "1", "two");
    put_text_file(file(".gtx"), "10.1\r\n" + text("0", "1", "one") + bad + text("0", "1", "three"));
    ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 2) << c.bad;
    int32_t first = 0;
    char field[41] = {};
    int16_t reason = -1;
    EXPECT_EQ(GetGtxReadFault(&first, field, &reason), 1) << c.bad;
    EXPECT_EQ(first, 2) << c.bad;
    EXPECT_EQ(reason, c.reason) << c.bad;
    ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
    const std::string want = "10.1\r\n" + text("0", "1", "one") + text("0", "1", "three") + bad;
    EXPECT_EQ(slurp(file(".gtx")), want) << c.bad;
    // And again: the kept record is kept once, not twice.
    ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 2);
    ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
    EXPECT_EQ(slurp(file(".gtx")), want) << c.bad;
    if (c.reason == 2) continue;
    put_text_file(file(".ugd"), "10.0\r\n" + graphic("1", "4") + graphic("2", c.bad) + graphic("3", "4"));
    ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 2) << c.bad;
    EXPECT_EQ(GetUgdReadFault(&first, field, &reason), 1) << c.bad;
    EXPECT_EQ(reason, c.reason) << c.bad;
    ASSERT_EQ(SaveUGData(model_.c_str(), "10.0"), 1);
    EXPECT_EQ(slurp(file(".ugd")), "10.0\r\n" + graphic("1", "4") + graphic("3", "4") + graphic("2", c.bad))
        << c.bad;
  }
  // A file cut inside its last record keeps the cut record's lines too; a
  // new model keeps nothing of another's.
  const std::string cut = lines({"1.000000", "2.000000"});
  put_text_file(file(".gtx"), "10.1\r\n" + text("0", "1", "one") + cut);
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  EXPECT_EQ(slurp(file(".gtx")), "10.1\r\n" + text("0", "1", "one") + cut);
  ReadUserText(1, 0, model_.c_str(), 0);
  add_text("new", 0, 0);
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  EXPECT_EQ(slurp(file(".gtx")).find("1.000000\r\n2.000000\r\n"), std::string::npos);
}

// What a save writes reads back as the same value in every field: a place
// or a single whose six decimals would not give it back is written with the
// decimals that do.
TEST_F(AnnotationTest, SavedValuesReadBackTheSame) {
  const int32_t g = add_graphic(7, 1, 0.1 + 0.2, 1.0 / 3, 4501234.56789012, -1e-9);
  SetUgdVal(g, 705, 1e-7);
  SetUgdVal(g, 707, -1.7e308);  // 309 digits before the point
  SetUgdVal(g, 708, 3.0e38);
  SetUgdVal(g, 709, 1.0 / 3);
  SetUgdVal(g, 712, 0.1);
  SetUgdVal(g, 711, -2147483648.0);
  SetUgdVal(g, 710, -32768);
  const int32_t t = add_text("words", 1.0 / 7, -123456789.123456789);
  fill_text(t);
  SetGtxVal(t, 617, "", 1.0 / 7);
  SetGtxVal(t, 619, "", 1e-8);
  SetGtxVal(t, 603, "", 2.0 / 3);
  SetGtxVal(t, 604, "", 3.4e38);
  SetGtxVal(t, 616, "", 1e-30);
  const int32_t ugd_codes[] = {701, 702, 703, 704, 705, 706, 707, 708,
                               709, 710, 711, 712, 713, 714, 715, 720};
  const int32_t gtx_codes[] = {617, 618, 619, 602, 603, 608, 605, 606,
                               607, 624, 609, 610, 611, 623, 604, 616};
  std::vector<double> before_ugd, before_gtx;
  for (int32_t code : ugd_codes) before_ugd.push_back(GetUgdVal(g, code));
  for (int32_t code : gtx_codes) before_gtx.push_back(GetGtxVal(t, nullptr, code));
  ASSERT_EQ(SaveUGData(model_.c_str(), "10.0"), 1);
  ASSERT_EQ(SaveUserText(model_.c_str(), "10.1"), 1);
  EXPECT_EQ(slurp(file(".ugd")).find("inf"), std::string::npos);
  fresh();
  ASSERT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 1);
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(GetUgdReadFault(nullptr, nullptr), 0);
  EXPECT_EQ(GetGtxReadFault(nullptr, nullptr), 0);
  for (size_t k = 0; k < std::size(ugd_codes); ++k)
    EXPECT_EQ(GetUgdVal(1, ugd_codes[k]), before_ugd[k]) << ugd_codes[k];
  for (size_t k = 0; k < std::size(gtx_codes); ++k)
    EXPECT_EQ(GetGtxVal(1, nullptr, gtx_codes[k]), before_gtx[k]) << gtx_codes[k];
}

TEST_F(AnnotationTest, BadFilesGiveTheirCodes) {
  EXPECT_EQ(ReadUserText(0, 0, (model_ + "_none").c_str(), 0), -2);
  EXPECT_EQ(ReadUGData(0, 0, (model_ + "_none").c_str(), 0), -2);
  std::string one = "1\n2\n0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1\n1\n";
  struct Bad {
    std::string bytes;
    int32_t texts;
    int32_t left_out = 0;
  } cases[] = {
      {"", 0},
      {"10.1\n", 0},
      {"10.1\n" + one.substr(0, 10), 0},                              // cut inside the numbers
      {"10.1\n" + one + "2000000000\nonly line\n", 1},                // a count far past the end
      {"10.1\n" + one + "1e300\n" + one + "1\nall lines\n", 1},       // past any count: lines to the end
      {"10.1\n" + one + "1\n" + std::string(100000, 'L') + "\n", 0, 1},  // a 100 KB line: no text's
      {std::string("\xff\xfe garbage\x01\n") + one + "1\nok\n", 1},
      {"10.1\n" + one + "-5\n", 1},
  };
  for (const Bad& c : cases) {
    put_text_file(file(".gtx"), c.bytes);
    EXPECT_EQ(ReadUserText(0, 0, model_.c_str(), 0), c.texts) << c.bytes.size();
    EXPECT_EQ(GetGtxReadFault(nullptr, nullptr), c.left_out) << c.bytes.size();
    for (int i = 1; i <= c.texts; ++i) EXPECT_LE(text_of(i).size(), 4096u);
  }
  // A NUL inside a text ends it there, and what is kept saves and reads
  // back the same: no line end left over before the NUL.
  put_text_file(file(".gtx"), "10.1\n" + one + "2\none\n" + std::string("\0x\n", 3));
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(text_of(1), "one");
  EXPECT_EQ(GetGtxVal(1, nullptr, 628), 1);
  // So does a CR left at a line's end, which a save writes as the line end.
  put_text_file(file(".gtx"), "10.1\n" + one + "2\na\r\r\nb\r\n");
  ASSERT_EQ(ReadUserText(0, 0, model_.c_str(), 0), 1);
  EXPECT_EQ(text_of(1), "a\nb");
  put_text_file(file(".ugd"), "10.0\n1\n2\n3\n");
  EXPECT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 0);
  put_text_file(file(".ugd"), "");
  EXPECT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 0);
  put_text_file(file(".ugd"), std::string(300000, '9') + "\n");
  EXPECT_EQ(ReadUGData(0, 0, model_.c_str(), 0), 0);
}

}  // namespace
