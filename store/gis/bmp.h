// BMP pictures read for background layers and user graphic images: the file
// checked against itself and decoded to top-down 32-bit pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nv::store {

// Results of reading a BMP file.
enum BmpCode : int32_t {
  kBmpCannotOpen = -2,
  kBmpNotBmp = -3,     // no "BM", an unknown header size, or a header stretch that lies
  kBmpNoMemory = -5,   // the pixels would not fit in memory (or their size overflows)
  kBmpBadShape = -6,   // no width or height, or a bit count that no bitmap has
  kBmpTruncated = -7,  // the pixel rows run past the end of the file
  kBmpCompressed = -8,
};

struct BmpPicture {
  int32_t width = 0, height = 0;  // height always positive
  std::vector<uint32_t> pixels;   // width * height, top row first, 0x00RRGGBB
  int64_t pixel_bytes = 0;        // the pixel bytes the file holds for the picture
};

// 0 or a negative BmpCode; `out` is complete only on 0.
int32_t read_bmp(const char* path, BmpPicture& out);
int32_t decode_bmp(const uint8_t* data, std::size_t size, BmpPicture& out);

}  // namespace nv::store
