// BMP decoding: every bit depth, both row orders, the three header sizes,
// files written by GDAL beside hand-made ones, and files that lie.
#include <cstring>
#include <string>
#include <vector>

#include "gis_test_util.h"
#include "store/gis/bmp.h"

using nv::store::BmpPicture;
using nv::store::decode_bmp;
using nv::store::read_bmp;

namespace {

// The pictures make_fixtures.sh writes: colour (40x, 50y, 20(x + y)), or
// index (x + 5y) mod 2^bits into the palette (10i, 255 - 10i, 5i).
uint32_t rgb(int r, int g, int b) { return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255); }
uint32_t colour(int x, int y) { return rgb(40 * x, 50 * y, 20 * (x + y)); }
// The 5 by 3 picture uses indexes 0 to 14, so only the 1-bit file wraps: pixel (4, 2) is index 14,
// colour (140, 115, 70), at 4 and 8 bits, but index 0 at 1 bit.
uint32_t indexed(int x, int y, int bits) {
  int i = (x + 5 * y) % (1 << bits);
  return rgb(10 * i, 255 - 10 * i, 5 * i);
}

std::string bmp(const char* name) { return (gis_test::data_dir() / "bmp" / name).string(); }

}  // namespace

TEST(BmpDecode, EveryDepthOrderAndHeader) {
  struct Case {
    const char* file;
    int bits;  // 0: colour picture
    bool grey = false;
    // Stored size with each row padded to 4 bytes: at 24 bits a row of 5 pixels takes 15 bytes,
    // padded to 16, and 3 rows make 48.
    int64_t pixel_bytes;
  };
  const Case cases[] = {
      {"hand_1bit.bmp", 1, false, 12},
      {"hand_4bit.bmp", 4, false, 12},
      {"hand_8bit.bmp", 8, false, 24},
      {"hand_8bit_topdown.bmp", 8, false, 24},
      {"hand_8bit_v4.bmp", 8, false, 24},
      {"hand_8bit_v5.bmp", 8, false, 24},
      {"hand_24bit.bmp", 0, false, 48},
      {"hand_24bit_topdown.bmp", 0, false, 48},
      {"hand_24bit_v5.bmp", 0, false, 48},
      {"hand_32bit.bmp", 0, false, 60},
      {"hand_32bit_v4_topdown.bmp", 0, false, 60},
      {"gdal_24bit.bmp", 0, false, 48},
      {"gdal_8bit.bmp", 8, true, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    BmpPicture p;
    ASSERT_EQ(read_bmp(bmp(c.file).c_str(), p), 0);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(p.pixel_bytes, c.pixel_bytes);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        uint32_t want = c.bits == 0 ? colour(x, y) : indexed(x, y, c.bits);
        // This file's palette is a grey ramp, so each index is its own grey level.
        if (c.grey) want = rgb(x + 5 * y, x + 5 * y, x + 5 * y);
        // Pixels are expected top row first whatever order the file stores, so bottom-up and
        // top-down files share one formula.
        EXPECT_EQ(p.pixels[y * 5 + x], want) << x << "," << y;
      }
  }
}

TEST(BmpDecode, RefusedFilesGiveTheirCodes) {
  BmpPicture p;
  EXPECT_EQ(read_bmp(bmp("hand_8bit_rle.bmp").c_str(), p), -8);
  EXPECT_EQ(read_bmp(bmp("missing.bmp").c_str(), p), -2);
  const std::string good = gis_test::slurp(bmp("hand_8bit.bmp"));
  // Returns a copy of the good file with one little-endian field overwritten, so each case breaks
  // a single thing. The bit count is written with bytes = 2 to leave the field after it alone.
  auto with = [&](size_t at, uint32_t v, int bytes = 4) {
    std::string s = good;
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int32_t want;
  };
  // The codes also fix the order of the checks: a width of 500 needs 1500 bytes and gives -7,
  // while the overflowing product must give -5 before any rows are measured. The two cases
  // expecting 0 show that the stated file size and an excessive colour count are not relied on.
  const Case cases[] = {
      {"empty", "", -3},
      {"no signature", "XY" + good.substr(2), -3},
      {"header of 12 bytes", with(14, 12), -3},
      {"pixel offset past the end", with(10, 100000), -3},
      {"pixel offset inside the header", with(10, 20), -3},
      {"a table of 256 colours that does not fit", with(10, 54 + 100), -3},
      {"stated file size lies", with(2, 7), 0},
      {"colours used beyond the table", with(14 + 32, 100000), 0},
      {"no width", with(18, 0), -6},
      {"negative width", with(18, 0xFFFFFFFF), -6},
      {"no height", with(22, 0), -6},
      {"bit count 7", with(28, 7, 2), -6},
      {"rows past the end", with(18, 500), -7},
      {"a width and height whose product overflows",
       with(22, 0x7FFFFFFF, 4).replace(18, 4, "\xff\xff\xff\x7f"), -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_bmp(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), p), c.want);
  }
  // Cut at every byte: a clear code, never a read past the end.
  for (const char* name : {"hand_8bit_v5.bmp", "hand_4bit.bmp", "gdal_24bit.bmp", "hand_32bit.bmp"}) {
    const std::string whole = gis_test::slurp(bmp(name));
    for (size_t n = 0; n < whole.size(); ++n) {
      // A vector of exactly n bytes puts the cut at the end of the allocation, where a memory
      // checker can notice a read beyond it.
      std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
      int32_t got = decode_bmp(cut.data(), cut.size(), p);
      ASSERT_LT(got, 0) << name << " cut at " << n;
      // p is the object the accepted cases above decoded into, so this also checks that a refused
      // file leaves no earlier pixels behind.
      ASSERT_TRUE(p.pixels.empty());
    }
  }
}
