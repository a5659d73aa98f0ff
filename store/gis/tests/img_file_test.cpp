// The layer list file: writing, reading, older versions, appending, bad input.
#include <clocale>
#include <cstdlib>
#include <string>

#include "gis_test_util.h"

using gis_test::GisTest;
using gis_test::slurp;
using gis_test::spit;

namespace {

// The list the registry of build_registry() saves, written out by hand.
const char* const kSaved =
    "10.1\n"
    "3\n"
    "C:\\maps\\base.bmp\n1\n1\n5.000000e-01\n1.234567891e+06\n-2.500000e-01\n1\n0\n1\n0.000000e+"
    "00\n0\n1\n0\n0\n"
    "roads.shp\n-3\n2\n1.000000e+00\n0.000000e+00\n1.000000e+05\n2\n255\n0\n2.500000e+00\n4\n1\n3\n1\n"
    "logo.jpg\n16\n5\n2.000000e+00\n-1.000000e+01\n1.000000e+01\n1\n0\n1\n0.000000e+00\n0\n0\n0\n0\n";

std::string name_of(int32_t r) {
  char b[258];
  GetImgVal(r, b, 1);
  return b;
}

// Reads with the decimal comma, as Qt sets the process locale from the
// environment; the committed locale holds only its number category.
struct CommaLocale {
  std::string saved;
  bool active = false;
  CommaLocale() {
    saved = std::setlocale(LC_NUMERIC, nullptr);
    setenv("LOCPATH", (gis_test::data_dir() / "locale").c_str(), 1);
    active = std::setlocale(LC_NUMERIC, "xx_COMMA.UTF-8") != nullptr;
    unsetenv("LOCPATH");
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
};

}  // namespace

class ImgFileTest : public GisTest {
 protected:
  void SetUp() override {
    GisTest::SetUp();
    ReadUGData(1, 0, "", 0);
  }
  void TearDown() override {
    ReadUGData(1, 0, "", 0);
    GisTest::TearDown();
  }
  static void place_image(int32_t layer, bool deleted) {
    const int32_t n = GetNextUgdCnt();
    SetUgdVal(n, 702, 5);
    SetUgdVal(n, 725, layer);
    SetUgdVal(n, 724, deleted ? 1 : 0);
  }
  void build_registry() {
    int32_t a = add_layer(1, "C:\\maps\\base.bmp   ", 1234567.891, -0.25);
    SetImgVal(a, 4, "", 0.5);
    SetImgVal(a, 12, "", 1);
    int32_t b = add_layer(3, "roads.shp", 0, 100000);
    SetImgVal(b, 13, "", 1);
    SetImgVal(b, 11, "", 2);
    SetImgVal(b, 7, "", 255);
    SetImgVal(b, 8, "", 0);
    SetImgVal(b, 9, "", 2.5);
    SetImgVal(b, 10, "", 4);
    SetImgVal(b, 12, "", 0);  // line style "Solid", code 1, kept as 0
    SetImgVal(b, 19, "", 3);
    SetImgVal(b, 20, "", -1);
    add_layer(6, "   ");                                // a removed layer: dropped
    const int32_t unused = add_layer(5, "unused.bmp");  // only a deleted graphic uses it: dropped
    int32_t c = add_layer(16, "logo.jpg", -10, 10);
    SetImgVal(c, 4, "", 2);
    // What the layer's own count says does not matter: the graphics do.
    SetImgVal(unused, 17, "", 3);
    place_image(unused, true);
    place_image(c, false);
    SetImgVal(c, 11, "", 1);
    SetImgVal(c, 3, "", 5);
  }
};

TEST_F(ImgFileTest, SavesTheHandWrittenList) {
  build_registry();
  EXPECT_EQ(SaveImg(path("m.img").c_str(), "10.1"), 5) << "the result is the count, not the lines";
  EXPECT_EQ(slurp(path("m.img")), kSaved);
  EXPECT_EQ(name_of(1), "C:\\maps\\base.bmp") << "the trim shortens the stored name";
  EXPECT_FALSE(std::filesystem::exists(path("m.img.tmp")));
  {
    CommaLocale comma;
    ASSERT_TRUE(comma.active);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");
    EXPECT_EQ(SaveImg(path("comma.img").c_str(), "10.1"), 5);
    EXPECT_EQ(ReadImg(path("comma.img").c_str(), 0, nullptr), 3);
    EXPECT_EQ(GetImgVal(1, nullptr, 4), 0.5);
  }
  EXPECT_EQ(slurp(path("comma.img")), kSaved);
}

TEST_F(ImgFileTest, ReadsBackWhatWasSaved) {
  build_registry();
  ASSERT_EQ(SaveImg(path("m.img").c_str(), "10.1"), 5);
  int16_t service = 99;
  ASSERT_EQ(ReadImg(path("m.img").c_str(), 0, &service), 3);
  EXPECT_EQ(service, 0);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 3);
  EXPECT_EQ(GetImgVal(0, nullptr, 14), 5);
  EXPECT_EQ(name_of(2), "roads.shp");
  struct Case {
    int32_t r;
    int16_t code;
    double want;
  };
  const Case cases[] = {
      {1, 2, 1},   {1, 4, 0.5}, {1, 5, 1234567.891}, {1, 6, -0.25}, {1, 12, 1},  {1, 13, 0},
      {2, 2, 3},   {2, 13, 1},  {2, 6, 100000},      {2, 11, 2},    {2, 7, 255}, {2, 9, 2.5},
      {2, 10, 4},  {2, 12, 0},  {2, 19, -1},  // hidden layer: attribute access off
      {2, 20, 1},  {3, 2, 16},  {3, 3, 5},           {3, 4, 2},     {3, 17, 0},  // users recounted later
      {3, 5, -10},
  };
  for (const auto& c : cases) EXPECT_EQ(GetImgVal(c.r, nullptr, c.code), c.want) << c.r << " code " << c.code;
}

// A layer placed on survey coordinates comes back where it was put; a
// placement that six decimals hold keeps the older form.
TEST_F(ImgFileTest, PlacementsReadBackAsTheSameNumbers) {
  const double places[][2] = {
      {512345.67, 5123456.78}, {2345678.25, -0.1}, {1e-300, 123456789012.5}, {15, 20}};
  for (const auto& p : places) add_layer(1, "survey.bmp", p[0], p[1]);
  SetImgVal(1, 4, "", 0.1);
  ASSERT_EQ(SaveImg(path("s.img").c_str(), "10.1"), 4);
  const std::string text = slurp(path("s.img"));
  EXPECT_NE(text.find("\n1.500000e+01\n2.000000e+01\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n5.1234567e+05\n5.12345678e+06\n"), std::string::npos) << text;
  ASSERT_EQ(ReadImg(path("s.img").c_str(), 0, nullptr), 4);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(GetImgVal(r, nullptr, 5), places[r - 1][0]) << r;
    EXPECT_EQ(GetImgVal(r, nullptr, 6), places[r - 1][1]) << r;
  }
}

TEST_F(ImgFileTest, EmptyRegistriesAndFailedSaves) {
  EXPECT_EQ(SaveImg(path("none.img").c_str(), "10.1"), 0);
  EXPECT_FALSE(std::filesystem::exists(path("none.img")));
  add_layer(1, "");
  add_layer(1, " ");
  EXPECT_EQ(SaveImg(path("empty.img").c_str(), "10.1"), 2);
  EXPECT_EQ(slurp(path("empty.img")), "10.1\n0\n");

  // A save that cannot write keeps the old list.
  spit(path("keep.img"), kSaved);
  std::filesystem::create_directory(path("keep.img.tmp"));
  EXPECT_EQ(SaveImg(path("keep.img").c_str(), "10.1"), -2);
  EXPECT_EQ(slurp(path("keep.img")), kSaved);
  EXPECT_EQ(SaveImg(path("no/such/folder.img").c_str(), "10.1"), -2);
}

TEST_F(ImgFileTest, OlderVersionAndModelPathKinds) {
  spit(path("old.img"),
       "10.0\r\n2\r\nphoto.jpg  \r\n-6\r\n3\r\n0\r\n1.5e+01\r\n2.0e+01\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n"
       "parcels.shp\r\n3\r\n4\r\n-2\r\n0\r\n0\r\n1\r\n65280\r\n1\r\n0\r\n0\r\n2\r\n");
  ASSERT_EQ(ReadImg(path("old.img").c_str(), 0, nullptr), 2);
  EXPECT_EQ(name_of(1), "photo.jpg");
  EXPECT_EQ(GetImgVal(1, nullptr, 2), 6);
  EXPECT_EQ(GetImgVal(1, nullptr, 13), 1);
  EXPECT_EQ(GetImgVal(1, nullptr, 4), 1) << "a scale of 0 reads as 1";
  EXPECT_EQ(GetImgVal(1, nullptr, 5), 15);
  EXPECT_EQ(GetImgVal(2, nullptr, 4), 1) << "a negative scale reads as 1";
  EXPECT_EQ(GetImgVal(2, nullptr, 12), 1) << "line style code 2 kept as 1";
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(GetImgVal(r, nullptr, 19), 0);
    EXPECT_EQ(GetImgVal(r, nullptr, 20), 0);
  }
  EXPECT_EQ(GetImgVal(0, nullptr, 14), 4);
  // Written again as 10.0, a record keeps 12 lines.
  ASSERT_EQ(SaveImg(path("again.img").c_str(), "10.0"), 2);
  EXPECT_EQ(
      slurp(path("again.img")),
      "10.0\n2\nphoto.jpg\n-6\n3\n1.000000e+00\n1.500000e+01\n2.000000e+01\n1\n0\n1\n0.000000e+00\n0\n1\n"
      "parcels.shp\n3\n4\n1.000000e+00\n0.000000e+00\n0.000000e+00\n1\n65280\n1\n0.000000e+00\n0\n2\n");
}

TEST_F(ImgFileTest, AppendingRaisesTheIds) {
  for (int i = 0; i < 7; ++i) GetNextImgId();
  add_layer(1, "first.bmp");
  ASSERT_EQ(GetImgVal(1, nullptr, 3), 8);
  SetImgVal(1, 14, "", 7);
  SetImgVal(1, 3, "", 7);
  spit(path("two.img"),
       "10.1\n2\na.bmp\n1\n1\n1\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n"
       "b.kml\n8\n2\n1\n0\n0\n1\n0\n1\n0\n0\n1\n0\n0\n"
       "c.dxf\n2\n3\n1\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n");  // a third record the count leaves out
  ASSERT_EQ(ReadImg(path("two.img").c_str(), 1, nullptr), 2);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 3);
  EXPECT_EQ(name_of(1), "first.bmp");
  EXPECT_EQ(GetImgVal(2, nullptr, 3), 8);
  EXPECT_EQ(GetImgVal(3, nullptr, 3), 9);
  EXPECT_EQ(GetImgVal(0, nullptr, 14), 9);
  // Without appending the list replaces the registry.
  ASSERT_EQ(ReadImg(path("two.img").c_str(), 0, nullptr), 2);
  EXPECT_EQ(GetImgVal(1, nullptr, 3), 1);
  EXPECT_EQ(GetImgVal(0, nullptr, 14), 2);
}

TEST_F(ImgFileTest, MapServiceOfTheLastMapLayer) {
  spit(path("maps.img"),
       "10.1\n2\nRoads\n11\n1\n1\n0\n0\n1\n10\n1\n0\n0\n0\n0\n0\n"
       "Streets\n11\n2\n1\n0\n0\n1\n13\n0\n0\n0\n0\n0\n0\n");
  int16_t service = 0;
  ASSERT_EQ(ReadImg(path("maps.img").c_str(), 0, &service), 2);
  EXPECT_EQ(service, 13);
}

TEST_F(ImgFileTest, BadListsGiveWhatTheyHold) {
  add_layer(1, "kept.bmp");
  int16_t service = 5;
  EXPECT_EQ(ReadImg(path("missing.img").c_str(), 0, &service), -2);
  EXPECT_EQ(service, 0);
  EXPECT_EQ(name_of(1), "kept.bmp") << "the registry is untouched";

  spit(path("neg.img"), "10.1\n-5\n");
  EXPECT_EQ(ReadImg(path("neg.img").c_str(), 0, nullptr), 0);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 0);

  spit(path("big.img"), "10.1\n32000\nonly.bmp\n1\n1\n1\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n");
  EXPECT_EQ(ReadImg(path("big.img").c_str(), 0, nullptr), 1);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 1);

  // A layer ID past 16 bits stays whole.
  spit(path("id.img"), "10.1\n1\nonly.bmp\n1\n70000\n1\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n");
  EXPECT_EQ(ReadImg(path("id.img").c_str(), 0, nullptr), 1);
  EXPECT_EQ(GetImgVal(1, nullptr, 3), 70000);

  // A name line over 255 characters is cut; the next line is still the type.
  std::string long_line(400, 'q');
  spit(path("long.img"), "10.1\n1\n" + long_line + "\n4\n1\n1\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n");
  EXPECT_EQ(ReadImg(path("long.img").c_str(), 0, nullptr), 1);
  EXPECT_EQ(name_of(1), std::string(255, 'q'));
  EXPECT_EQ(GetImgVal(1, nullptr, 2), 4);

  // The whole list cut at every byte: whole records only, never more.
  for (size_t n = 0; n <= std::string(kSaved).size(); ++n) {
    spit(path("cut.img"), std::string(kSaved, n));
    int16_t got = ReadImg(path("cut.img").c_str(), 0, nullptr);
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 3);
    ASSERT_EQ(GetImgVal(0, nullptr, 15), got);
  }
  spit(path("junk.img"), std::string("\x01\xff\n\n\x7fgarbage\n", 14));
  EXPECT_EQ(ReadImg(path("junk.img").c_str(), 0, nullptr), 0);
}

// A type no layer has, or a number its field cannot hold, would be held as
// another layer (32768 wraps to a model-folder layer of -32768): such a
// layer is left out and named, and what is kept saves and reads back as it
// was read.
TEST_F(ImgFileTest, RefusesALayerItCannotHold) {
  auto layer = [](const std::string& name, const std::string& type, const std::string& weight = "1",
                  const std::string& style = "0") {
    return name + "\n" + type + "\n1\n1.0\n0\n0\n" + weight + "\n0\n1\n0\n0\n" + style + "\n0\n0\n";
  };
  struct Case {
    const char* what;
    std::string bad;
    int16_t reason;
  };
  const Case cases[] = {
      {"type 32768", layer("wide.bmp", "32768"), 1},
      {"type 40000", layer("wide.bmp", "40000"), 1},
      {"type -32768", layer("wide.bmp", "-32768"), 1},
      {"type 14", layer("wide.bmp", "14"), 1},
      {"type 0", layer("wide.bmp", "0"), 1},
      {"a line weight of 40000", layer("wide.bmp", "1", "40000"), 2},
      {"a shape style of -32767", layer("wide.bmp", "3", "1", "-32767"), 2},
      {"a scale past the singles", "wide.bmp\n1\n1\n1e83\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n", 2},
      // A value the writer never writes: no number, a fraction in a whole
      // number, two numbers on a line, or below the size a line is written by.
      {"a line weight of 0.5", layer("wide.bmp", "1", "0.5"), 2},
      {"a line weight of 1.5", layer("wide.bmp", "1", "1.5"), 2},
      {"a line weight of 7 8", layer("wide.bmp", "1", "7 8"), 3},
      {"a type of 1.5", layer("wide.bmp", "1.5"), 2},
      {"a type of no number", layer("wide.bmp", "nan"), 2},
      {"an X of no number", "wide.bmp\n1\n1\n1.0\nnan\n0\n1\n0\n1\n0\n0\n0\n0\n0\n", 2},
      {"a Y of inf", "wide.bmp\n1\n1\n1.0\n0\ninf\n1\n0\n1\n0\n0\n0\n0\n0\n", 2},
      {"a scale of inf", "wide.bmp\n1\n1\n-inf\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n", 2},
      {"an ID of 1e10", "wide.bmp\n1\n1e10\n1.0\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n", 2},
      {"an option of 0.5", "wide.bmp\n1\n1\n1.0\n0\n0\n1\n0.5\n1\n0\n0\n0\n0\n0\n", 2},
      {"a data field of -1", "wide.bmp\n1\n1\n1.0\n0\n0\n1\n0\n1\n0\n0\n0\n-1\n0\n", 2},
      {"a project of -1", "wide.bmp\n1\n1\n1.0\n0\n0\n1\n0\n1\n0\n0\n0\n0\n-1\n", 2},
      {"a picture style of -1", layer("wide.bmp", "1", "1", "-1"), 2},
      {"a shape style line of 0", layer("wide.bmp", "3", "1", "0"), 2},
      {"an empty drawn line", "wide.bmp\n1\n1\n1.0\n0\n0\n1\n0\n\n0\n0\n0\n0\n0\n", 3},
      {"a scale in feet", "wide.bmp\n1\n1\n450 ft\n0\n0\n1\n0\n1\n0\n0\n0\n0\n0\n", 3},
  };
  for (const auto& c : cases) {
    spit(path("m.img"), "10.1\n3\n" + layer("first.dxf", "2") + c.bad + layer("last.shp", "-3", "1", "1"));
    ASSERT_EQ(ReadImg(path("m.img").c_str(), 0, nullptr), 2) << c.what;
    char name[258] = {};
    int16_t reason = 0;
    EXPECT_EQ(GetImgReadFault(name, &reason), 1) << c.what;
    EXPECT_STREQ(name, "wide.bmp") << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(name_of(2), "last.shp") << c.what;
    EXPECT_EQ(GetImgVal(2, nullptr, 13), 1) << c.what;
    // The save keeps the layer it could not hold, as the file held it.
    ASSERT_EQ(SaveImg(path("a.img").c_str(), "10.1"), 2);
    const std::string kept = slurp(path("a.img"));
    EXPECT_EQ(kept.substr(0, 7), "10.1\n3\n") << c.what;
    ASSERT_GT(kept.size(), c.bad.size()) << c.what;
    EXPECT_EQ(kept.substr(kept.size() - c.bad.size()), c.bad) << c.what;
    ASSERT_EQ(ReadImg(path("a.img").c_str(), 0, nullptr), 2) << c.what;
    EXPECT_EQ(GetImgReadFault(nullptr, nullptr), 1) << c.what;
    ASSERT_EQ(SaveImg(path("b.img").c_str(), "10.1"), 2);
    EXPECT_EQ(slurp(path("a.img")), slurp(path("b.img"))) << c.what;
  }
  // The setter takes no type a layer cannot have.
  const int32_t r = add_layer(2, "set.dxf");
  SetImgVal(r, 2, "", 32768);
  SetImgVal(r, 2, "", 14);
  EXPECT_EQ(GetImgVal(r, nullptr, 2), 2);
}
