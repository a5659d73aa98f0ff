// The memory records of the network model: node, link, customer and vertex
// records with their per-item display records.
//
// The store owns the arrays; the solver reads and writes the same records in
// place through the addresses the program hands it, so both libraries compile
// against this one definition. Fields keep their order and widths; the layout
// is natural C alignment on x86-64 and the asserts below pin it. Texts are
// NUL-terminated within their width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#pragma pack(push, 8)

// Node.
struct Ndt {
  int32_t InternalID;         // 377
  char Name[41];              // 301
  uint8_t FileBytes1[3];      // kept file values of byte fields: see kNdtFileBytes
  float Pressure;             // 302
  uint8_t PressureKnown;      // 303: 0 given, nonzero solved
  char PressureUnits[11];     // 304
  float PressureUnitsFactor;  // 362
  float LoadBase;             // 305
  int16_t LoadKnown;          // 306: 0 given, 1 solved
  int16_t AdjustBaseQByDF;    // 307
  int16_t LoadStatusBase;     // 308: nonzero turns the base load off
  char LoadUnits[11];         // 309
  uint8_t FileBytes2[3];      // kept file values
  float LoadUnitsFactor;      // 363
  float LoadExternal;         // 310
  uint8_t AdjustExtQByDF;     // 311
  uint8_t LoadStatusExt;      // 312: nonzero turns the external load off
  uint8_t FileBytes3[2];      // kept file values
  float LoadExternalFixed;    // 341
  float Elevation;            // 345
  float AtmPressure;          // 316
  float Temperature;          // 314
  uint8_t TemperatureKnown;   // 315: 0 given, nonzero solved
  uint8_t FileBytes4[3];      // kept file values
  float Viscosity;            // 317
  float SpecificGravity;      // 318
  float SpecificHeatRatio;    // 319
  float HeatingValue;         // 320
  uint8_t FileBytes5[4];      // kept file values
  double X;                   // 321
  double Y;                   // 322
  float Z;                    // 313
  uint8_t FileBytes6[4];      // kept file values
  double TextOffsetX;         // 323
  double TextOffsetY;         // 324
  float TextRotation;         // 325
  int16_t TextDisplay;        // 326
  uint8_t FileBytes7[2];      // kept file values
  double ReservedDouble;      // no code; carried through files
  int32_t SymbolColor;        // 328
  float SymbolSize;           // 329
  int16_t SymbolStyle;        // 330
  uint8_t ProfileDataType;    // 331
  uint8_t LinkToDatabase;     // 348
  uint8_t AuxiliaryFlag;      // 346
  uint8_t FileBytes8[1];      // kept file values
  int16_t Flag;               // 367
  int16_t DataChanged;        // 332: -1 deleted, 0 unchanged, >0 changed
  char DateChanged[9];        // 359: YYYYMMDD
  uint8_t HydraulicStatus;    // 360
  uint8_t HydraulicType;      // 371
  uint8_t FileBytes9[3];      // kept file values
  float CalibrationValue;     // 380
  uint8_t CalibrationType;    // 381
  uint8_t FileBytes10[3];     // kept file values
};

// Link: pipe, regulator, compressor, valve, well or fitting.
struct Pdt {
  int32_t InternalID;             // 1
  int32_t FromNode;               // 81: node index
  int32_t ToNode;                 // 82: node index
  uint8_t HydraulicType;          // 4: 0 pipe 1 reg 2 comp 3 valve 4 well 5 fitting
  int16_t Equation;               // 5
  uint8_t Status;                 // 6: nonzero turns the link off
  char SizeTypeCode[21];          // 7
  char DiameterUnits[11];         // 49
  float DiameterUnitsFactor;      // 92
  uint8_t OKToSize;               // 8
  int16_t SizingGroup;            // 34
  float Length;                   // 9
  char LengthUnits[11];           // 10
  float LengthUnitsFactor;        // 94
  float Efficiency;               // 11
  float FlowRate;                 // 12
  char FlowRateUnits[11];         // 13
  float FlowUnitsFactor;          // 97
  float PressureDrop;             // 14
  char PressureDropUnits[11];     // 15
  float PressureDropUnitsFactor;  // 96
  float Compressibility;          // 16
  int16_t FacilityType;           // 17
  uint8_t FittingsAttached;       // 18
  float EquivalentLength;         // 19
  float StoredResultA;
  float StoredResultB;
  int16_t CustomerCount;  // 22
  uint8_t FileBytes1[6];  // kept file values of byte fields: see kPdtFileBytes
  double TextOffsetX;     // 23
  double TextOffsetY;     // 24
  float TextRotation;     // 25
  int16_t TextDisplay;    // 26
  uint8_t FileBytes2[2];  // kept file values
  double StoredResultC;
  int32_t LineColor;         // 27
  uint8_t GraphicLineStyle;  // 28: 0 line, 1/2 arc, 4 polyline
  int16_t LineThickness;     // 29
  int16_t LineStyle;         // 30
  uint8_t LinkToDatabase;    // 58
  char LinkID[21];           // 43
  uint8_t StoredResultFlag;
  uint8_t FileBytes3[3];      // kept file values
  float HeatTransferCoeff;    // written by the solver's temperature models
  float StoredResultsDI[6];   // D to I
  int32_t FirstVertexRecord;  // 139
  int32_t LastVertexRecord;   // 140
  float Roughness;            // 38
  float Velocity;             // 33
  float ReynoldsNumber;       // 65
  float MAOP;                 // 76
  uint8_t Flag;               // 99
  int16_t DataChanged;        // 32
  int32_t GroupID;            // 83
  int16_t GroupType;          // 84
  char DateChanged[9];        // 87
  uint8_t FileBytes4[5];      // kept file values
};

// Customer.
struct Cdt {
  int32_t InternalID;           // 401
  int32_t PipeRecord;           // 433: link index of the supply main, 0 none
  int16_t NodeLoadApplication;  // 403
  float LoadPerUnit;            // 404
  char LoadUnits[11];           // 405
  float LoadUnitsFactor;        // 444
  double X;                     // 406
  double Y;                     // 407
  float Z;                      // 435
  int32_t SymbolColor;          // 408
  int16_t SymbolSize;           // 409
  int16_t SymbolStyle;          // 410
  int16_t CustomerOption1;      // 437
  int16_t TextDisplay;          // 411
  double TextOffsetX;           // 412
  double TextOffsetY;           // 413
  float TextRotation;           // 414
  double CustomerResult;        // zeroed by 449
  double TapX;                  // 416
  double TapY;                  // 417
  int16_t ServiceLineType;      // 418: 4 polyline of vertices
  int16_t BranchType;           // 419
  int32_t BranchID;             // 420
  char LinkID[41];              // 422
  int16_t LinkToDatabase;       // 425
  int16_t CustomerResultFlag;   // 436
  int16_t UnitCount;            // 421
  float Status;                 // 426: load multiplier, 0 inactive
  int16_t AdjustLoadByDF;       // 427
  int16_t CustomerOption2;      // 431
  int16_t Flag;                 // 446
  int16_t DataChanged;          // 443
  char DateChanged[9];          // 442
};

// Vertex of a link or of a customer's service line.
struct Vtx {
  int32_t OwnerID;     // 801: Internal ID of the owner; 0 removed
  int16_t VertexType;  // 802
  double X;            // 803
  double Y;            // 804
  float Z;             // 805
  uint8_t Highlight;   // 808
  uint8_t VertexMark;  // 809
};

// Per-node display record.
struct NXY {
  int32_t Color;
  int16_t DrawState;  // -2 hidden from the position searches
  uint8_t Highlight;
  uint8_t DisplayFlag;  // node field 376
  int16_t Report;
  int16_t Solution;  // node field 384
  int16_t Active;
  int16_t Display;  // written as its low byte
};

// Per-link display record; the solver reads it by address.
struct PXY {
  int32_t FirstVertex;  // link field 106; 0 for a two-point link
  int32_t LastVertex;   // link field 107; arc radius/angle vertex for arcs
  int32_t Color;        // link field 127
  int16_t LineThicknessInUse;
  int16_t LineStyleInUse;
  uint8_t Display;
  int16_t Report;
  int16_t Solution;  // 0: the solver leaves the link out
  int16_t Active;    // 0: the link may not be edited
  uint8_t SearchFilter;
  uint8_t Highlight;
  uint8_t DrawMark;    // link field 128
  float DrawnLength;   // link field 119
  int32_t TraceColor;  // trace colour + 1, 0 none
};

// Per-customer display record.
struct CXY {
  int32_t Color;        // customer field 459
  int32_t FirstVertex;  // 451
  int32_t LastVertex;   // 452
  int16_t UpdateMark;
  uint8_t Highlight;
  uint8_t DisplayMark;  // 458
  int32_t ServiceI1;
  float ServiceF1;
  int32_t ServiceI2;
  float ServiceF2;
  int32_t TraceColor;  // trace colour + 1, 0 none
};

#pragma pack(pop)

static_assert(sizeof(Ndt) == 240);
static_assert(sizeof(Pdt) == 296);
static_assert(sizeof(Cdt) == 192);
static_assert(sizeof(Vtx) == 32);
static_assert(sizeof(NXY) == 16);
static_assert(sizeof(PXY) == 36);
static_assert(sizeof(CXY) == 36);

// Offsets the solver and the files depend on.
static_assert(offsetof(Ndt, Name) == 4);
static_assert(offsetof(Ndt, Pressure) == 48);
static_assert(offsetof(Ndt, PressureKnown) == 52);
static_assert(offsetof(Ndt, PressureUnitsFactor) == 64);
static_assert(offsetof(Ndt, LoadBase) == 68);
static_assert(offsetof(Ndt, LoadKnown) == 72);
static_assert(offsetof(Ndt, AdjustBaseQByDF) == 74);
static_assert(offsetof(Ndt, LoadStatusBase) == 76);
static_assert(offsetof(Ndt, LoadUnitsFactor) == 92);
static_assert(offsetof(Ndt, LoadExternal) == 96);
static_assert(offsetof(Ndt, AdjustExtQByDF) == 100);
static_assert(offsetof(Ndt, LoadStatusExt) == 101);
static_assert(offsetof(Ndt, LoadExternalFixed) == 104);
static_assert(offsetof(Ndt, Elevation) == 108);
static_assert(offsetof(Ndt, AtmPressure) == 112);
static_assert(offsetof(Ndt, Temperature) == 116);
static_assert(offsetof(Ndt, TemperatureKnown) == 120);
static_assert(offsetof(Ndt, Viscosity) == 124);
static_assert(offsetof(Ndt, SpecificGravity) == 128);
static_assert(offsetof(Ndt, SpecificHeatRatio) == 132);
static_assert(offsetof(Ndt, HeatingValue) == 136);
static_assert(offsetof(Ndt, X) == 144);
static_assert(offsetof(Ndt, Y) == 152);
static_assert(offsetof(Ndt, Z) == 160);
static_assert(offsetof(Ndt, ReservedDouble) == 192);
static_assert(offsetof(Ndt, DataChanged) == 216);
static_assert(offsetof(Ndt, DateChanged) == 218);
static_assert(offsetof(Ndt, HydraulicStatus) == 227);
static_assert(offsetof(Ndt, HydraulicType) == 228);
static_assert(offsetof(Ndt, CalibrationValue) == 232);
static_assert(offsetof(Ndt, CalibrationType) == 236);

static_assert(offsetof(Pdt, FromNode) == 4);
static_assert(offsetof(Pdt, ToNode) == 8);
static_assert(offsetof(Pdt, HydraulicType) == 12);
static_assert(offsetof(Pdt, Equation) == 14);
static_assert(offsetof(Pdt, Status) == 16);
static_assert(offsetof(Pdt, SizeTypeCode) == 17);
static_assert(offsetof(Pdt, DiameterUnitsFactor) == 52);
static_assert(offsetof(Pdt, OKToSize) == 56);
static_assert(offsetof(Pdt, SizingGroup) == 58);
static_assert(offsetof(Pdt, Length) == 60);
static_assert(offsetof(Pdt, LengthUnitsFactor) == 76);
static_assert(offsetof(Pdt, Efficiency) == 80);
static_assert(offsetof(Pdt, FlowRate) == 84);
static_assert(offsetof(Pdt, FlowUnitsFactor) == 100);
static_assert(offsetof(Pdt, PressureDrop) == 104);
static_assert(offsetof(Pdt, PressureDropUnitsFactor) == 120);
static_assert(offsetof(Pdt, Compressibility) == 124);
static_assert(offsetof(Pdt, FacilityType) == 128);
static_assert(offsetof(Pdt, FittingsAttached) == 130);
static_assert(offsetof(Pdt, EquivalentLength) == 132);
static_assert(offsetof(Pdt, CustomerCount) == 144);
static_assert(offsetof(Pdt, StoredResultC) == 176);
static_assert(offsetof(Pdt, LineColor) == 184);
static_assert(offsetof(Pdt, GraphicLineStyle) == 188);
static_assert(offsetof(Pdt, LinkID) == 195);
static_assert(offsetof(Pdt, StoredResultFlag) == 216);
static_assert(offsetof(Pdt, HeatTransferCoeff) == 220);
static_assert(offsetof(Pdt, StoredResultsDI) == 224);
static_assert(offsetof(Pdt, FirstVertexRecord) == 248);
static_assert(offsetof(Pdt, LastVertexRecord) == 252);
static_assert(offsetof(Pdt, Roughness) == 256);
static_assert(offsetof(Pdt, Velocity) == 260);
static_assert(offsetof(Pdt, ReynoldsNumber) == 264);
static_assert(offsetof(Pdt, MAOP) == 268);
static_assert(offsetof(Pdt, Flag) == 272);
static_assert(offsetof(Pdt, DataChanged) == 274);
static_assert(offsetof(Pdt, GroupID) == 276);
static_assert(offsetof(Pdt, GroupType) == 280);
static_assert(offsetof(Pdt, DateChanged) == 282);
// The bytes that were padding, each of them named, so that a copy of a
// record copies what they keep.
static_assert(offsetof(Ndt, FileBytes1) == 45 && offsetof(Ndt, FileBytes2) == 89 &&
              offsetof(Ndt, FileBytes3) == 102 && offsetof(Ndt, FileBytes4) == 121 &&
              offsetof(Ndt, FileBytes5) == 140 && offsetof(Ndt, FileBytes6) == 164 &&
              offsetof(Ndt, FileBytes7) == 190 && offsetof(Ndt, FileBytes8) == 213 &&
              offsetof(Ndt, FileBytes9) == 229 && offsetof(Ndt, FileBytes10) == 237);
static_assert(offsetof(Pdt, FileBytes1) == 146 && offsetof(Pdt, FileBytes2) == 174 &&
              offsetof(Pdt, FileBytes3) == 217 && offsetof(Pdt, FileBytes4) == 291);

static_assert(offsetof(Cdt, PipeRecord) == 4);
static_assert(offsetof(Cdt, NodeLoadApplication) == 8);
static_assert(offsetof(Cdt, LoadPerUnit) == 12);
static_assert(offsetof(Cdt, LoadUnitsFactor) == 28);
static_assert(offsetof(Cdt, X) == 32);
static_assert(offsetof(Cdt, Y) == 40);
static_assert(offsetof(Cdt, Z) == 48);
static_assert(offsetof(Cdt, CustomerResult) == 88);
static_assert(offsetof(Cdt, TapX) == 96);
static_assert(offsetof(Cdt, TapY) == 104);
static_assert(offsetof(Cdt, ServiceLineType) == 112);
static_assert(offsetof(Cdt, BranchID) == 116);
static_assert(offsetof(Cdt, LinkID) == 120);
static_assert(offsetof(Cdt, UnitCount) == 166);
static_assert(offsetof(Cdt, Status) == 168);
static_assert(offsetof(Cdt, AdjustLoadByDF) == 172);
static_assert(offsetof(Cdt, Flag) == 176);
static_assert(offsetof(Cdt, DataChanged) == 178);
static_assert(offsetof(Cdt, DateChanged) == 180);
static_assert(offsetof(CXY, FirstVertex) == 4);
static_assert(offsetof(CXY, LastVertex) == 8);
static_assert(offsetof(CXY, TraceColor) == 32);
static_assert(offsetof(NXY, Report) == 8);
static_assert(offsetof(NXY, Display) == 14);

static_assert(offsetof(Vtx, VertexType) == 4);
static_assert(offsetof(Vtx, X) == 8);
static_assert(offsetof(Vtx, Y) == 16);
static_assert(offsetof(Vtx, Z) == 24);
static_assert(offsetof(Vtx, Highlight) == 28);
static_assert(offsetof(Vtx, VertexMark) == 29);

static_assert(offsetof(PXY, FirstVertex) == 0);
static_assert(offsetof(PXY, LastVertex) == 4);
static_assert(offsetof(PXY, Display) == 16);
static_assert(offsetof(PXY, Report) == 18);
static_assert(offsetof(PXY, Solution) == 20);
static_assert(offsetof(PXY, Active) == 22);
static_assert(offsetof(PXY, DrawnLength) == 28);
static_assert(offsetof(PXY, TraceColor) == 32);

// A byte field's file value past a byte (256, -1), beside the low byte the
// field itself keeps of it: the whole 16-bit value, its two bytes among the
// named bytes that were padding, for every byte field of a record at once,
// so that the range checks of the open, the data check and the solve read
// it and a save writes it back. 0 is none (no such value is 0). In memory
// only; a copy or an undo image of the record carries it.
namespace nv::store {

struct FileByteSlot {
  uint16_t field;      // the byte field's offset in the record
  uint16_t low, high;  // the offsets of its file value's two bytes
};

#define NV_KEEP(R, field, lo, lo_at, hi, hi_at) \
  FileByteSlot { offsetof(R, field), offsetof(R, lo) + (lo_at), offsetof(R, hi) + (hi_at) }
inline constexpr FileByteSlot kNdtFileBytes[] = {
    NV_KEEP(Ndt, PressureKnown, FileBytes1, 0, FileBytes1, 1),
    NV_KEEP(Ndt, LoadKnown, FileBytes2, 0, FileBytes2, 1),
    NV_KEEP(Ndt, AdjustBaseQByDF, FileBytes3, 0, FileBytes3, 1),
    NV_KEEP(Ndt, LoadStatusBase, FileBytes4, 0, FileBytes4, 1),
    NV_KEEP(Ndt, AdjustExtQByDF, FileBytes5, 0, FileBytes5, 1),
    NV_KEEP(Ndt, LoadStatusExt, FileBytes5, 2, FileBytes5, 3),
    NV_KEEP(Ndt, TemperatureKnown, FileBytes6, 0, FileBytes6, 1),
    NV_KEEP(Ndt, ProfileDataType, FileBytes6, 2, FileBytes6, 3),
    NV_KEEP(Ndt, LinkToDatabase, FileBytes7, 0, FileBytes7, 1),
    NV_KEEP(Ndt, AuxiliaryFlag, FileBytes9, 0, FileBytes9, 1),
    NV_KEEP(Ndt, HydraulicStatus, FileBytes10, 0, FileBytes10, 1),
    NV_KEEP(Ndt, HydraulicType, FileBytes1, 2, FileBytes2, 2),
    NV_KEEP(Ndt, CalibrationType, FileBytes4, 2, FileBytes9, 2),
};
inline constexpr FileByteSlot kPdtFileBytes[] = {
    NV_KEEP(Pdt, HydraulicType, FileBytes1, 0, FileBytes1, 1),
    NV_KEEP(Pdt, Status, FileBytes1, 2, FileBytes1, 3),
    NV_KEEP(Pdt, OKToSize, FileBytes1, 4, FileBytes1, 5),
    NV_KEEP(Pdt, FittingsAttached, FileBytes2, 0, FileBytes2, 1),
    NV_KEEP(Pdt, GraphicLineStyle, FileBytes3, 0, FileBytes3, 1),
    NV_KEEP(Pdt, LinkToDatabase, FileBytes4, 0, FileBytes4, 1),
    NV_KEEP(Pdt, StoredResultFlag, FileBytes4, 2, FileBytes4, 3),
    NV_KEEP(Pdt, Flag, FileBytes3, 2, FileBytes4, 4),
};
#undef NV_KEEP

// No two slots share a byte, and each byte lies in one of the named bytes.
template <std::size_t N>
constexpr bool file_byte_slots_apart(const FileByteSlot (&places)[N], const std::size_t (&spare)[2][10]) {
  for (std::size_t i = 0; i < 2 * N; ++i) {
    const std::size_t a = i % 2 ? places[i / 2].high : places[i / 2].low;
    bool in_spare = false;
    for (std::size_t k = 0; k < 10; ++k)
      in_spare = in_spare || (a >= spare[0][k] && a < spare[0][k] + spare[1][k]);
    if (!in_spare) return false;
    for (std::size_t j = i + 1; j < 2 * N; ++j)
      if (a == (j % 2 ? places[j / 2].high : places[j / 2].low)) return false;
  }
  return true;
}
static_assert(file_byte_slots_apart(kNdtFileBytes, {{45, 89, 102, 121, 140, 164, 190, 213, 229, 237},
                                                    {3, 3, 2, 3, 4, 4, 2, 1, 3, 3}}));
static_assert(file_byte_slots_apart(kPdtFileBytes, {{146, 174, 217, 291}, {6, 2, 3, 5}}));

// The slots of a record kind: the node's and the link's; a customer and a
// vertex hold no byte field.
template <class R>
constexpr std::span<const FileByteSlot> file_byte_slots() {
  if constexpr (std::is_same_v<R, Ndt>) return kNdtFileBytes;
  if constexpr (std::is_same_v<R, Pdt>) return kPdtFileBytes;
  return {};
}

// The place in its table of the slot of the record's byte field at offset
// `field`, -1 for none. An index, not an address: the compile-time checks
// read it, and g++'s null-pointer sanitizer takes no address of a table for
// a constant.
constexpr int slot_index(std::span<const FileByteSlot> table, std::size_t field) {
  for (std::size_t k = 0; k < table.size(); ++k)
    if (table[k].field == field) return static_cast<int>(k);
  return -1;
}
// The slot itself, null for none.
inline const FileByteSlot* slot_at(std::span<const FileByteSlot> table, std::size_t field) {
  const int k = slot_index(table, field);
  return k < 0 ? nullptr : &table[static_cast<std::size_t>(k)];
}
inline const FileByteSlot* file_byte_slot(const Ndt&, std::size_t field) {
  return slot_at(kNdtFileBytes, field);
}
inline const FileByteSlot* file_byte_slot(const Pdt&, std::size_t field) {
  return slot_at(kPdtFileBytes, field);
}

// A slot's value in a record's bytes, and a value into it.
inline int16_t slot_value(const unsigned char* rec, const FileByteSlot& s) {
  return static_cast<int16_t>(static_cast<uint16_t>(rec[s.low] | (rec[s.high] << 8)));
}
inline void put_slot_value(unsigned char* rec, const FileByteSlot& s, int16_t value) {
  rec[s.low] = static_cast<unsigned char>(static_cast<uint16_t>(value) & 0xFF);
  rec[s.high] = static_cast<unsigned char>(static_cast<uint16_t>(value) >> 8);
}
// The file value the record keeps for its byte field at offset `field` (0
// forgets it).
template <class R>
void keep_file_byte(R& r, std::size_t field, int16_t value) {
  if (const FileByteSlot* s = file_byte_slot(r, field))
    put_slot_value(reinterpret_cast<unsigned char*>(&r), *s, value);
}

}  // namespace nv::store

#if __has_include("store/model/records_tables.h")
#include "store/model/records_tables.h"
#endif
