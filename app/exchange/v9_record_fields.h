// The plain numeric fields of the version 9 node, link, customer and vertex
// records: the byte offset, the width and type, the store's field code and
// the caption the import log and the export's failure name it by. Texts,
// record states, reserved bytes and the fields converted on the way are
// handled beside these tables by the import and the export.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nv::model::v9 {

enum class FieldType { I16, I32, F32, F64 };

struct RecordField {
  std::size_t offset;
  FieldType type;
  int32_t code;
  const char* caption;
};

inline constexpr RecordField kNodeFields90[] = {
    {40, FieldType::F32, 302, "Pressure"},
    {44, FieldType::I16, 303, "Pressure Known"},
    {56, FieldType::F32, 362, "Pressure Units Factor"},
    {60, FieldType::F32, 305, "Load - Base"},
    {64, FieldType::I16, 306, "Load Known"},
    {66, FieldType::I16, 307, "Adjust Base Q By DF"},
    {68, FieldType::I16, 308, "Load Status - Base"},
    {80, FieldType::F32, 363, "Load Units Factor"},
    {84, FieldType::F32, 310, "Load - External"},
    {88, FieldType::I16, 311, "Adjust External Q By DF"},
    {90, FieldType::I16, 312, "Load Status - External"},
    {92, FieldType::F32, 345, "Elevation"},
    {96, FieldType::F32, 314, "Temperature"},
    {100, FieldType::I16, 315, "Temperature Known"},
    {102, FieldType::F32, 316, "Atmospheric Pressure"},
    {106, FieldType::F32, 317, "Viscosity"},
    {110, FieldType::F32, 318, "Specific Gravity"},
    {114, FieldType::F32, 319, "Specific Heat Ratio"},
    {118, FieldType::F32, 320, "Heating Value"},
    {122, FieldType::F64, 321, "X-Coordinate"},
    {130, FieldType::F64, 322, "Y-Coordinate"},
    {138, FieldType::F64, 323, "Text Offset X"},
    {146, FieldType::F64, 324, "Text Offset Y"},
    {154, FieldType::F32, 325, "Text Rotation"},
    {158, FieldType::I16, 326, "Text Display"},
    {160, FieldType::I32, 328, "Symbol Color"},
    {164, FieldType::F32, 329, "Symbol Size"},
    {168, FieldType::I16, 330, "Symbol Style"},
    {170, FieldType::I16, 331, "Profile Data Type"},
    {174, FieldType::F32, 341, "Load - External Fixed"},
    {178, FieldType::I16, 367, "Flag"},
};

inline constexpr RecordField kLinkFields90[] = {
    {0, FieldType::I32, 1, "Internal ID Number"},
    {4, FieldType::I32, 81, "From Node Index"},
    {8, FieldType::I32, 82, "To Node Index"},
    {12, FieldType::I16, 4, "Hydraulic Type"},
    {14, FieldType::I16, 5, "Equation"},
    {16, FieldType::I16, 6, "Status"},
    {48, FieldType::F32, 92, "Diameter Units Factor"},
    {52, FieldType::I16, 8, "OK To Size"},
    {54, FieldType::F32, 9, "Length"},
    {68, FieldType::F32, 94, "Length Units Factor"},
    {72, FieldType::F32, 11, "Efficiency"},
    {76, FieldType::F32, 12, "Flow Rate"},
    {90, FieldType::F32, 97, "Flow Units Factor"},
    {94, FieldType::F32, 14, "Pressure Drop"},
    {108, FieldType::F32, 96, "Pressure Drop Units Factor"},
    {112, FieldType::F32, 16, "Compressibility"},
    {116, FieldType::I16, 17, "Facility Type"},
    {118, FieldType::I16, 18, "Fittings Attached"},
    {120, FieldType::F32, 19, "Equivalent Length"},
    {132, FieldType::I16, 22, "Customer Count"},
    {134, FieldType::F64, 23, "Text Offset X"},
    {142, FieldType::F64, 24, "Text Offset Y"},
    {150, FieldType::F32, 25, "Text Rotation"},
    {154, FieldType::I16, 26, "Text Display"},
    {156, FieldType::I32, 27, "Line Color"},
    {160, FieldType::I16, 28, "Graphic Line Style"},
    {162, FieldType::I16, 29, "Line Thickness"},
    {164, FieldType::I16, 30, "Line Style"},
    {166, FieldType::I16, 58, "Link To Database"},
    {170, FieldType::F32, 33, "Velocity"},
    {174, FieldType::I16, 34, "Sizing Group"},
    {204, FieldType::F32, 65, "Reynolds Number"},
    {208, FieldType::I16, 99, "Flag"},
};

inline constexpr RecordField kCustFields90[] = {
    {0, FieldType::I32, 401, "Internal ID Number"},
    {24, FieldType::I16, 403, "Node Load Application"},
    {40, FieldType::F32, 444, "Load Units Factor"},
    {44, FieldType::F64, 406, "X-Coordinate"},
    {52, FieldType::F64, 407, "Y-Coordinate"},
    {60, FieldType::F32, 435, "Z-Coordinate"},
    {64, FieldType::I32, 408, "Symbol Color"},
    {68, FieldType::I16, 409, "Symbol Size"},
    {70, FieldType::I16, 410, "Symbol Style"},
    {72, FieldType::I16, 437, "Customer Option 1"},
    {74, FieldType::I16, 411, "Text Display"},
    {76, FieldType::F64, 412, "Text Offset X"},
    {84, FieldType::F64, 413, "Text Offset Y"},
    {92, FieldType::F32, 414, "Text Rotation"},
    {96, FieldType::F64, 416, "Tap X-Coordinate"},
    {104, FieldType::F64, 417, "Tap Y-Coordinate"},
    {112, FieldType::I16, 418, "Service Line Type"},
    {114, FieldType::I16, 419, "Branch Type"},
    {116, FieldType::I32, 420, "Branch ID Number"},
    {120, FieldType::I16, 421, "Unit Count"},
    {144, FieldType::I32, 433, "Pipe Record"},
    {148, FieldType::I16, 425, "Link To Database"},
    {150, FieldType::I16, 426, "Status"},
    {152, FieldType::I16, 427, "Adjust Load By Design Factor"},
    {154, FieldType::I16, 446, "Flag"},
    {156, FieldType::I16, 431, "Customer Option 2"},
};

}  // namespace nv::model::v9
