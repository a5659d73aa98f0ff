// The loaders of PDF, JPEG and TIFF background layers: each decodes its file
// once into the two bitmaps the layer record holds (SetBMP), the screen one
// and the one that serves printing, and answers a result code that
// Load_Background_Image turns into its message.
#pragma once

#include <cstdint>
#include <string>

class QImage;

namespace nv::background {

// The largest bitmap a layer may ask for: a side of 32,767 pixels (the
// painter's limit) and 2^27 pixels (512 MB a bitmap) in all. A page or
// picture beyond it answers kTooLarge, as a bitmap that cannot be made.
inline constexpr int64_t kMaxPictureSide = 32767;
inline constexpr int64_t kMaxPicturePixels = int64_t(1) << 27;
inline constexpr int32_t kTooLarge = -6;
bool picture_size_allowed(double width, double height);

// Page 1 of a PDF file at the layer's resolution (code 11, dots per inch):
// 1 when loaded, -1 when the file does not open (or needs a password), -2
// when it has no page, else the code of SetBMP (-6 also for a page too big).
// A layer placed by its scale ratio 1:N (option 0) is placed at the page's
// true size, N / dpi inches a pixel in the model's coordinate units (plane
// units only; a geographic model keeps the number as units a pixel).
int32_t Load_PDF_Image(int32_t layer, const std::string& path);

// A JPEG (or PNG) picture at its physical size on the screen: 0 when
// loaded, else the code of SetBMP (-6 for a picture too big). A file that is
// not a picture throws std::runtime_error, as the old picture loader raised
// its run-time error.
int32_t Load_JPG_Image(int32_t layer, const std::string& path);

// The first page of a TIFF file, a pixel a pixel: 0 when loaded; -1 when
// the file or its first directory cannot be read, -2 when its pixels cannot,
// else the code of SetBMP (-6 also for a page too big).
int32_t Load_TIF_Image(int32_t layer, const std::string& path);

// The decoding steps alone (tests, fuzzing): 0 and the picture in `out`
// (Format_RGB32), or the loader's code.
int32_t decode_tif(const std::string& path, QImage& out);

// A 16-bit sample shown with 8 bits: its high byte.
inline uint8_t sample16_to_8(uint16_t v) { return static_cast<uint8_t>(v >> 8); }

// The dots per inch a JPEG's JFIF header gives, 96 when it gives none.
double jpeg_dpi_x(const std::string& path, double* dpi_y);

}  // namespace nv::background
