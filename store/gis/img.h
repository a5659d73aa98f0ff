// The background layer records of the open model (pictures, drawings, map
// layers, user graphic images), the entity records of drawing layers and a
// drawing's layer table. The drawing engine and every GIS reader share them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::store {

// One entity of a background drawing, already placed in model coordinates.
struct Dxf {
  int16_t Type;             // 1
  int16_t Layer;            // 2
  int16_t Spare;            // 3
  double X1;                // 4
  double Y1;                // 5
  float Z1;                 // 6
  double X2;                // 7
  double Y2;                // 8
  float Z2;                 // 9
  float Radius;             // 10
  int32_t Colour;           // 11
  int16_t HideText;         // 12
  float TextHeight;         // 13
  int16_t Highlight;        // 14
  int32_t Handle;           // 15
  char* Text;               // 16: the entity's own copy, released with std::free
  double Size;              // 17
  int32_t AttributeRecord;  // 18
};

// One entry of a DXF drawing's layer table.
struct DxfLayer {
  char Name[258];  // as read, line feed included
  int16_t NameLength;
  int32_t Colour;
  int16_t Off;
};

// Kinds of background layer (the Layer Type field).
enum BackgroundLayerKind : int16_t {
  kImgBmp = 1,
  kImgDxf = 2,
  kImgShape = 3,
  kImgPdf = 4,
  kImgUgdBmp = 5,
  kImgJpg = 6,
  kImgTif = 7,
  kImgKml = 8,
  kImgGoogle = 9,
  kImgBing = 10,
  kImgMapService = 11,
  kImgUgdDxf = 12,
  kImgOsm = 13,
  kImgUgdJpg = 16,
};

// True for a kind some layer has.
inline constexpr bool is_layer_kind(int64_t kind) {
  return (kind >= kImgBmp && kind <= kImgOsm) || kind == kImgUgdJpg;
}

inline constexpr int kImgNameSize = 258;

// One background layer. The six handles are device-context layer objects
// (platform/draw_dc.h) owned by the record until FreeImg releases them.
struct Img {
  void* BitmapDC;
  void* Bitmap;
  void* BitmapDCPrevious;
  void* DeviceDC;
  void* DeviceBitmap;
  void* DeviceDCPrevious;
  int16_t LayerType;  // 2
  Dxf* Entities;
  double ScaleX;  // 4
  double ScaleY;
  float ZScale;
  double X;  // 5
  double Y;  // 6
  float ZOffset;
  double MinX;          // 21
  double MinY;          // 22
  double MaxXOrWidth;   // 23
  double MaxYOrHeight;  // 24
  int32_t EntityCount;  // 16
  DxfLayer* LayerTable;
  int16_t LayerTableCount;
  int32_t Option;                    // 7
  int16_t LineWeight;                // 11
  int16_t Style;                     // 12
  float SymbolSize;                  // 9
  int16_t SymbolStyle;               // 10
  int16_t Drawn;                     // 8
  int32_t LayerID;                   // 3
  int16_t UseCount;                  // 17
  char LayerFileName[kImgNameSize];  // 1
  int16_t ModelPath;                 // 13
  int16_t DataField;                 // 19
  int16_t Project;                   // 20
  int16_t AttributeHandle;           // 25
  int16_t Highlighted;               // 26
  // A PDF page placed by its scale ratio: the N of 1:N, which code 4 and
  // the layer list file keep, while ScaleX/ScaleY hold the coordinate units
  // a pixel the loader converted it to (code 27). 0: no ratio.
  double Ratio;
  // Records allocated in Entities (0..EntityCapacity-1) and in LayerTable,
  // so that a count set through the field codes never walks past them.
  int32_t EntityCapacity;
  int32_t LayerTableCapacity;
};

// The registry: records 0..count, record 0 never a layer. The vector may hold
// records above the count while a reader needs them.
struct ImgRegistry {
  std::vector<Img> recs;
  bool allocated = false;  // "no array" until the first ReallocImg or ReadImg
  int32_t count = 0;       // Img Count
  int32_t highest_id = 0;  // Highest Img ID
  // The layers the read of the model's own list could not hold, each with
  // the bytes the file held (the last may be one the file cut short), and
  // that list's layout: every save writes them again after the layers it
  // holds, so that no save loses what no read took.
  struct Unread {
    std::string bytes;
    bool whole = true;
  };
  std::vector<Unread> unread;
  bool unread_v101 = true;
};

ImgRegistry& img_registry();
// The record r when it exists in the array (any record number, 0 included).
Img* img_record(int32_t r);

// Releases one record's objects, as FreeImg does for each record it covers.
void free_img_record(Img& rec, bool with_layer_tables);

// The lines the layer list file holds of layer record `layer` (empty for a
// layer the list leaves out), and of every layer: what a save writes, so that a write
// is judged a change of the model by what it changes there.
std::string saved_layer_lines(const Img& rec, int32_t layer, bool v101);
std::string saved_layer_list();

// Marks the model changed on leaving scope when the layer list a save
// would write differs from the one it found.
class LayerListWatch {
 public:
  LayerListWatch();
  ~LayerListWatch();
  LayerListWatch(const LayerListWatch&) = delete;
  LayerListWatch& operator=(const LayerListWatch&) = delete;

 private:
  std::string before_;
};

}  // namespace nv::store
