// BMP decoding. Every size the headers state is checked against the file
// itself: the pixel bytes follow from width, height and bit count (not from
// the stated file size), the colour table must lie between the header and the
// pixels, and products that overflow are refused.
#include "store/gis/bmp.h"

#include "platform/private_files.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace nv::store {
namespace {

// Decodes an uncompressed BMP held in memory into 32-bit pixels, top row first. read_bmp loads the
// whole file and passes it to decode_bmp, which checks the header, the colour table and the pixel
// rows in that order before it allocates or copies pixels. Each check makes the reads after it
// stay inside the buffer, so their order matters. Both functions clear the result on entry, and a
// failure returns a negative code with the picture left empty.
constexpr int64_t kMaxPixels = int64_t{1} << 28;  // 1 GiB of 32-bit pixels

uint32_t u16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  // The top byte is widened to unsigned first, since a byte of 128 or more shifted by 24 doesn't
  // fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t s32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

}  // namespace

int32_t decode_bmp(const uint8_t* d, size_t size, BmpPicture& out) {
  out = BmpPicture{};
  // 18 bytes are needed because the two reads below end at byte 17.
  if (size < 18 || d[0] != 'B' || d[1] != 'M') return kBmpNotBmp;
  const uint32_t offset = u32(d + 10);
  const uint32_t header = u32(d + 14);
  if (header != 40 && header != 108 && header != 124) return kBmpNotBmp;
  // The header and colour table lie between the file header and the pixels.
  if (offset < 14 + header || offset > size) return kBmpNotBmp;
  // The offset test guarantees at least 54 bytes, which covers the fields read from here, the last
  // ending at h + 35.
  const uint8_t* h = d + 14;
  const int32_t w = s32(h + 4), sh = s32(h + 8);
  const uint32_t bits = u16(h + 14), compression = u32(h + 16), colours_used = u32(h + 32);
  if (compression != 0) return kBmpCompressed;
  // A negative height marks a top-down picture. INT32_MIN is refused because its positive
  // counterpart doesn't fit the int32_t height.
  if (w <= 0 || sh == 0 || sh == INT32_MIN) return kBmpBadShape;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return kBmpBadShape;
  const int64_t height = sh < 0 ? -int64_t{sh} : sh;
  if (int64_t{w} * height > kMaxPixels) return kBmpNoMemory;

  // Entries the file doesn't supply stay 0, so a pixel that points past a short colour table comes
  // out black.
  uint32_t palette[256] = {};
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    // A count of 0 means a full table, and one too large is cut to it: at 4 bits, 0 and 300 both
    // give 16, while 10 stays 10.
    const uint32_t n = (colours_used == 0 || colours_used > full) ? full : colours_used;
    if (14 + uint64_t{header} + 4 * uint64_t{n} > offset) return kBmpNotBmp;
    const uint8_t* t = d + 14 + header;
    for (uint32_t i = 0; i < n; ++i) palette[i] = rgb(t[4 * i + 2], t[4 * i + 1], t[4 * i]);
  }

  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored in
  // 16.
  const int64_t stride = (int64_t{bits} * w + 31) / 32 * 4;
  const int64_t bytes = stride * height;
  // The subtraction can't wrap, since offset was found to be no larger than size. Testing before
  // the allocation means memory is requested only for rows the file really holds.
  if (bytes > static_cast<int64_t>(size - offset)) return kBmpTruncated;
  try {
    out.pixels.assign(static_cast<size_t>(int64_t{w} * height), 0);
  } catch (const std::bad_alloc&) {
    out = BmpPicture{};
    return kBmpNoMemory;
  }
  for (int64_t row = 0; row < height; ++row) {
    // Rows of a bottom-up picture are stored from the bottom.
    const int64_t y = sh > 0 ? height - 1 - row : row;
    const uint8_t* src = d + offset + row * stride;
    uint32_t* dst = out.pixels.data() + y * w;
    for (int32_t x = 0; x < w; ++x) {
      switch (bits) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
          dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          // An even x takes the high half of the byte, an odd x the low half.
          dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
          break;
        case 8:
          dst[x] = palette[src[x]];
          break;
        case 16: {
          const uint32_t v = u16(src + 2 * x);  // 5 bits each of red, green, blue
          // Repeating the top bits at the bottom stretches 5 bits over the full range, so 31
          // becomes 255 and 0 stays 0.
          auto scale = [](uint32_t c) { return static_cast<uint8_t>((c << 3) | (c >> 2)); };
          dst[x] = rgb(scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
          break;
        }
        case 24:
          dst[x] = rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        default:
          // 32-bit pixels; the fourth byte is ignored.
          dst[x] = rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
          break;
      }
    }
  }
  out.width = w;
  out.height = static_cast<int32_t>(height);
  out.pixel_bytes = bytes;
  return 0;
}

int32_t read_bmp(const char* path, BmpPicture& out) {
  out = BmpPicture{};
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> f(path ? nv::platform::open_regular_file(path) : nullptr);
  if (!f) return kBmpCannotOpen;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return kBmpCannotOpen;
  const long size = std::ftell(f.get());
  if (size < 0) return kBmpCannotOpen;
  std::rewind(f.get());
  // Sizes above 2 GiB are refused before a buffer is requested.
  if (static_cast<uint64_t>(size) > (uint64_t{1} << 31)) return kBmpNoMemory;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return kBmpNoMemory;
  }
  // A short read counts as a failed open. An empty file skips the read and is turned down by
  // decode_bmp as kBmpNotBmp.
  if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return kBmpCannotOpen;
  return decode_bmp(bytes.data(), bytes.size(), out);
}

}  // namespace nv::store
