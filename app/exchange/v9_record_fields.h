// The plain numeric fields of the version 9 node, link, customer and vertex
// records: the byte offset, the width and type, and the store's field code.
// Texts, record states, reserved bytes and the fields converted on the way
// are handled beside these tables by the import and the export.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nv::model::v9 {

enum class FieldType { I16, I32, F32, F64 };

struct RecordField {
  std::size_t offset;
  FieldType type;
  int32_t code;
};

inline constexpr RecordField kNodeFields90[] = {
    {40, FieldType::F32, 302},  {44, FieldType::I16, 303},  {56, FieldType::F32, 362},
    {60, FieldType::F32, 305},  {64, FieldType::I16, 306},  {66, FieldType::I16, 307},
    {68, FieldType::I16, 308},  {80, FieldType::F32, 363},  {84, FieldType::F32, 310},
    {88, FieldType::I16, 311},  {90, FieldType::I16, 312},  {92, FieldType::F32, 345},
    {96, FieldType::F32, 314},  {100, FieldType::I16, 315}, {102, FieldType::F32, 316},
    {106, FieldType::F32, 317}, {110, FieldType::F32, 318}, {114, FieldType::F32, 319},
    {118, FieldType::F32, 320}, {122, FieldType::F64, 321}, {130, FieldType::F64, 322},
    {138, FieldType::F64, 323}, {146, FieldType::F64, 324}, {154, FieldType::F32, 325},
    {158, FieldType::I16, 326}, {160, FieldType::I32, 328}, {164, FieldType::F32, 329},
    {168, FieldType::I16, 330}, {170, FieldType::I16, 331}, {174, FieldType::F32, 341},
    {178, FieldType::I16, 367},
};

inline constexpr RecordField kLinkFields90[] = {
    {0, FieldType::I32, 1},    {4, FieldType::I32, 81},   {8, FieldType::I32, 82},
    {12, FieldType::I16, 4},   {14, FieldType::I16, 5},   {16, FieldType::I16, 6},
    {48, FieldType::F32, 92},  {52, FieldType::I16, 8},   {54, FieldType::F32, 9},
    {68, FieldType::F32, 94},  {72, FieldType::F32, 11},  {76, FieldType::F32, 12},
    {90, FieldType::F32, 97},  {94, FieldType::F32, 14},  {108, FieldType::F32, 96},
    {112, FieldType::F32, 16}, {116, FieldType::I16, 17}, {118, FieldType::I16, 18},
    {120, FieldType::F32, 19}, {132, FieldType::I16, 22}, {134, FieldType::F64, 23},
    {142, FieldType::F64, 24}, {150, FieldType::F32, 25}, {154, FieldType::I16, 26},
    {156, FieldType::I32, 27}, {160, FieldType::I16, 28}, {162, FieldType::I16, 29},
    {164, FieldType::I16, 30}, {166, FieldType::I16, 58}, {170, FieldType::F32, 33},
    {174, FieldType::I16, 34}, {204, FieldType::F32, 65}, {208, FieldType::I16, 99},
};

inline constexpr RecordField kCustFields90[] = {
    {0, FieldType::I32, 401},   {24, FieldType::I16, 403},  {40, FieldType::F32, 444},
    {44, FieldType::F64, 406},  {52, FieldType::F64, 407},  {60, FieldType::F32, 435},
    {64, FieldType::I32, 408},  {68, FieldType::I16, 409},  {70, FieldType::I16, 410},
    {72, FieldType::I16, 437},  {74, FieldType::I16, 411},  {76, FieldType::F64, 412},
    {84, FieldType::F64, 413},  {92, FieldType::F32, 414},  {96, FieldType::F64, 416},
    {104, FieldType::F64, 417}, {112, FieldType::I16, 418}, {114, FieldType::I16, 419},
    {116, FieldType::I32, 420}, {120, FieldType::I16, 421}, {144, FieldType::I32, 433},
    {148, FieldType::I16, 425}, {150, FieldType::I16, 426}, {152, FieldType::I16, 427},
    {154, FieldType::I16, 446}, {156, FieldType::I16, 431},
};

}  // namespace nv::model::v9
