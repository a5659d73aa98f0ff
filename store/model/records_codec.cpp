// The field tables of the network record files and the one codec that turns
// a file record into its memory record and back. Compiled into the store and
// into the solver, which reads and rewrites the same files in run-file mode.
#include "store/model/records_codec.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

namespace nv::store {

// Numbers are copied as they lie on file, which is little-endian.
static_assert(std::endian::native == std::endian::little);

// ---------------------------------------------------------------- layouts

#define NDT(field) static_cast<uint16_t>(offsetof(Ndt, field))
#define PDT(field) static_cast<uint16_t>(offsetof(Pdt, field))
#define CDT(field) static_cast<uint16_t>(offsetof(Cdt, field))
#define VTX(field) static_cast<uint16_t>(offsetof(Vtx, field))

constexpr Field kNdtFields[] = {
    {0, 4, FieldKind::I32, NDT(InternalID)},
    {4, 40, FieldKind::Text, NDT(Name)},
    {44, 4, FieldKind::F32, NDT(Pressure)},
    {48, 2, FieldKind::U8, NDT(PressureKnown)},
    {50, 10, FieldKind::Text, NDT(PressureUnits)},
    {60, 4, FieldKind::F32, NDT(PressureUnitsFactor)},
    {64, 4, FieldKind::F32, NDT(LoadBase)},
    {68, 2, FieldKind::I16Low, NDT(LoadKnown)},
    {70, 2, FieldKind::I16Low, NDT(AdjustBaseQByDF)},
    {72, 2, FieldKind::I16Low, NDT(LoadStatusBase)},
    {74, 10, FieldKind::Text, NDT(LoadUnits)},
    {84, 4, FieldKind::F32, NDT(LoadUnitsFactor)},
    {88, 4, FieldKind::F32, NDT(LoadExternal)},
    {92, 2, FieldKind::U8Bool, NDT(AdjustExtQByDF)},
    {94, 2, FieldKind::U8, NDT(LoadStatusExt)},
    {96, 4, FieldKind::F32, NDT(LoadExternalFixed)},
    {100, 4, FieldKind::F32, NDT(Elevation)},
    {104, 4, FieldKind::F32, NDT(AtmPressure)},
    {108, 4, FieldKind::F32, NDT(Temperature)},
    {112, 2, FieldKind::U8, NDT(TemperatureKnown)},
    {114, 4, FieldKind::F32, NDT(Viscosity)},
    {118, 4, FieldKind::F32, NDT(SpecificGravity)},
    {122, 4, FieldKind::F32, NDT(SpecificHeatRatio)},
    {126, 4, FieldKind::F32, NDT(HeatingValue)},
    {130, 8, FieldKind::F64, NDT(X)},
    {138, 8, FieldKind::F64, NDT(Y)},
    {146, 4, FieldKind::F32, NDT(Z)},
    {150, 8, FieldKind::F64, NDT(TextOffsetX)},
    {158, 8, FieldKind::F64, NDT(TextOffsetY)},
    {166, 4, FieldKind::F32, NDT(TextRotation)},
    {170, 2, FieldKind::I16, NDT(TextDisplay)},
    {172, 8, FieldKind::F64, NDT(ReservedDouble)},
    {180, 4, FieldKind::I32, NDT(SymbolColor)},
    {184, 4, FieldKind::F32, NDT(SymbolSize)},
    {188, 2, FieldKind::I16, NDT(SymbolStyle)},
    {190, 2, FieldKind::U8, NDT(ProfileDataType)},
    {192, 2, FieldKind::U8, NDT(LinkToDatabase)},
    {194, 2, FieldKind::U8, NDT(AuxiliaryFlag)},
    {196, 2, FieldKind::I16, NDT(Flag)},
    {198, 2, FieldKind::I16, NDT(DataChanged)},
    {200, 8, FieldKind::Text, NDT(DateChanged)},
    {208, 2, FieldKind::U8, NDT(HydraulicStatus)},
    {210, 2, FieldKind::U8, NDT(HydraulicType)},
    {212, 4, FieldKind::F32, NDT(CalibrationValue)},
    {216, 2, FieldKind::U8, NDT(CalibrationType)},
};

constexpr Field kPdtFields[] = {
    {0, 4, FieldKind::I32, PDT(InternalID)},
    {4, 4, FieldKind::I32, PDT(FromNode)},
    {8, 4, FieldKind::I32, PDT(ToNode)},
    {12, 2, FieldKind::U8, PDT(HydraulicType)},
    {14, 2, FieldKind::I16, PDT(Equation)},
    {16, 2, FieldKind::U8, PDT(Status)},
    {18, 20, FieldKind::Text, PDT(SizeTypeCode)},
    {38, 10, FieldKind::Text, PDT(DiameterUnits)},
    {48, 4, FieldKind::F32, PDT(DiameterUnitsFactor)},
    {52, 2, FieldKind::U8, PDT(OKToSize)},
    {54, 2, FieldKind::I16, PDT(SizingGroup)},
    {56, 4, FieldKind::F32, PDT(Length)},
    {60, 10, FieldKind::Text, PDT(LengthUnits)},
    {70, 4, FieldKind::F32, PDT(LengthUnitsFactor)},
    {74, 4, FieldKind::F32, PDT(Efficiency)},
    {78, 4, FieldKind::F32, PDT(FlowRate)},
    {82, 10, FieldKind::Text, PDT(FlowRateUnits)},
    {92, 4, FieldKind::F32, PDT(FlowUnitsFactor)},
    {96, 4, FieldKind::F32, PDT(PressureDrop)},
    {100, 10, FieldKind::Text, PDT(PressureDropUnits)},
    {110, 4, FieldKind::F32, PDT(PressureDropUnitsFactor)},
    {114, 4, FieldKind::F32, PDT(Compressibility)},
    {118, 2, FieldKind::I16, PDT(FacilityType)},
    {120, 2, FieldKind::U8, PDT(FittingsAttached)},
    {122, 4, FieldKind::F32, PDT(EquivalentLength)},
    {126, 4, FieldKind::F32, PDT(StoredResultA)},
    {130, 4, FieldKind::F32, PDT(StoredResultB)},
    {134, 2, FieldKind::I16, PDT(CustomerCount)},
    {136, 8, FieldKind::F64, PDT(TextOffsetX)},
    {144, 8, FieldKind::F64, PDT(TextOffsetY)},
    {152, 4, FieldKind::F32, PDT(TextRotation)},
    {156, 2, FieldKind::I16, PDT(TextDisplay)},
    {158, 8, FieldKind::F64, PDT(StoredResultC)},
    {166, 4, FieldKind::I32, PDT(LineColor)},
    {170, 2, FieldKind::U8, PDT(GraphicLineStyle)},
    {172, 2, FieldKind::I16, PDT(LineThickness)},
    {174, 2, FieldKind::I16, PDT(LineStyle)},
    {176, 2, FieldKind::U8, PDT(LinkToDatabase)},
    {178, 20, FieldKind::Text, PDT(LinkID)},
    {198, 2, FieldKind::U8Free, PDT(StoredResultFlag)},
    {200, 4, FieldKind::F32, PDT(HeatTransferCoeff)},
    {204, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 0)},
    {208, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 4)},
    {212, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 8)},
    {216, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 12)},
    {220, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 16)},
    {224, 4, FieldKind::F32, static_cast<uint16_t>(PDT(StoredResultsDI) + 20)},
    {228, 4, FieldKind::I32, PDT(FirstVertexRecord)},
    {232, 4, FieldKind::I32, PDT(LastVertexRecord)},
    {236, 4, FieldKind::F32, PDT(Roughness)},
    {240, 4, FieldKind::F32, PDT(Velocity)},
    {244, 4, FieldKind::F32, PDT(ReynoldsNumber)},
    {248, 4, FieldKind::F32, PDT(MAOP)},
    {252, 2, FieldKind::U8, PDT(Flag)},
    {254, 2, FieldKind::I16, PDT(DataChanged)},
    {256, 4, FieldKind::I32, PDT(GroupID)},
    {260, 2, FieldKind::I16, PDT(GroupType)},
    {262, 8, FieldKind::Text, PDT(DateChanged)},
};

constexpr Field kCdtFields[] = {
    {0, 4, FieldKind::I32, CDT(InternalID)},
    {4, 20, FieldKind::Skip, 0},
    {24, 4, FieldKind::I32, CDT(PipeRecord)},
    {28, 2, FieldKind::I16, CDT(NodeLoadApplication)},
    {30, 4, FieldKind::F32, CDT(LoadPerUnit)},
    {34, 10, FieldKind::Text, CDT(LoadUnits)},
    {44, 4, FieldKind::F32, CDT(LoadUnitsFactor)},
    {48, 8, FieldKind::F64, CDT(X)},
    {56, 8, FieldKind::F64, CDT(Y)},
    {64, 4, FieldKind::F32, CDT(Z)},
    {68, 4, FieldKind::I32, CDT(SymbolColor)},
    {72, 2, FieldKind::I16, CDT(SymbolSize)},
    {74, 2, FieldKind::I16, CDT(SymbolStyle)},
    {76, 2, FieldKind::I16, CDT(CustomerOption1)},
    {78, 2, FieldKind::I16, CDT(TextDisplay)},
    {80, 8, FieldKind::F64, CDT(TextOffsetX)},
    {88, 8, FieldKind::F64, CDT(TextOffsetY)},
    {96, 4, FieldKind::F32, CDT(TextRotation)},
    {100, 8, FieldKind::F64, CDT(CustomerResult)},
    {108, 8, FieldKind::F64, CDT(TapX)},
    {116, 8, FieldKind::F64, CDT(TapY)},
    {124, 2, FieldKind::I16, CDT(ServiceLineType)},
    {126, 2, FieldKind::I16, CDT(BranchType)},
    {128, 4, FieldKind::I32, CDT(BranchID)},
    {132, 40, FieldKind::Text, CDT(LinkID)},
    {172, 2, FieldKind::I16, CDT(LinkToDatabase)},
    {174, 2, FieldKind::I16, CDT(CustomerResultFlag)},
    {176, 2, FieldKind::I16, CDT(UnitCount)},
    {178, 4, FieldKind::F32, CDT(Status)},
    {182, 2, FieldKind::I16, CDT(AdjustLoadByDF)},
    {184, 2, FieldKind::I16, CDT(CustomerOption2)},
    {186, 2, FieldKind::I16, CDT(Flag)},
    {188, 2, FieldKind::I16, CDT(DataChanged)},
    {190, 8, FieldKind::Text, CDT(DateChanged)},
};

constexpr Field kVtxFields[] = {
    {0, 4, FieldKind::I32, VTX(OwnerID)}, {4, 2, FieldKind::I16, VTX(VertexType)},
    {6, 8, FieldKind::F64, VTX(X)},       {14, 8, FieldKind::F64, VTX(Y)},
    {22, 4, FieldKind::F32, VTX(Z)},
};

template <size_t N>
constexpr Layout layout_of(const Field (&f)[N], size_t record_size) {
  return {f, N, record_size, static_cast<size_t>(f[N - 1].file_offset + f[N - 1].width)};
}

constexpr Layout kNdtTable = layout_of(kNdtFields, 220);
constexpr Layout kPdtTable = layout_of(kPdtFields, 280);
constexpr Layout kCdtTable = layout_of(kCdtFields, 214);
constexpr Layout kVtxTable = layout_of(kVtxFields, 26);
static_assert(kNdtTable.used_size == 218 && kPdtTable.used_size == 270 && kCdtTable.used_size == 198 &&
              kVtxTable.used_size == 26);
static_assert(kNdtTable.record_size == kNdtRecordBytes && kPdtTable.record_size == kPdtRecordBytes &&
              kCdtTable.record_size == kCdtRecordBytes && kVtxTable.record_size == kVtxRecordBytes);

const Layout kNdtLayout = kNdtTable;
const Layout kPdtLayout = kPdtTable;
const Layout kCdtLayout = kCdtTable;
const Layout kVtxLayout = kVtxTable;

namespace {

bool past_byte(int16_t v16) { return v16 < 0 || v16 > 255; }

// What the memory field holds of a byte field's file value.
int16_t byte_as_read(FieldKind kind, int16_t v16) {
  if (kind == FieldKind::U8Bool) return v16 != 0 ? 1 : 0;
  return static_cast<int16_t>(v16 & 0xFF);
}

constexpr bool is_byte_kind(FieldKind k) {
  return k == FieldKind::U8 || k == FieldKind::U8Free || k == FieldKind::U8Bool || k == FieldKind::I16Low;
}

// The file value of a byte field into the record's two bytes for it (none
// when it lies within a byte): every byte field keeps its own.
inline void keep_value(unsigned char* rec, const FileByteSlot& slot, int16_t v16) {
  put_slot_value(rec, slot, past_byte(v16) ? v16 : int16_t{0});
}

// Always inlined: in the compiled record decoders the kind is known and the
// switch folds away. Returns a byte field's 16-bit file value.
[[gnu::always_inline]] inline int16_t decode_one(const Field& f, const unsigned char* s, unsigned char* d) {
  int16_t v16 = 0;
  switch (f.kind) {
    case FieldKind::I32:
    case FieldKind::F32:
      std::memcpy(d, s, 4);
      break;
    case FieldKind::F64:
      std::memcpy(d, s, 8);
      break;
    case FieldKind::I16:
      std::memcpy(d, s, 2);
      break;
    case FieldKind::U8:
    case FieldKind::U8Free:
    case FieldKind::U8Bool:
      std::memcpy(&v16, s, 2);
      *d = static_cast<uint8_t>(byte_as_read(f.kind, v16));
      break;
    case FieldKind::I16Low: {
      std::memcpy(&v16, s, 2);
      const int16_t low = byte_as_read(f.kind, v16);
      std::memcpy(d, &low, 2);
      break;
    }
    case FieldKind::Text: {
      size_t k = 0;
      while (k < f.width && s[k] != 0) ++k;
      std::memcpy(d, s, k);
      std::memset(d + k, 0, f.width + 1 - k);
      break;
    }
    case FieldKind::Skip:
      break;
  }
  return v16;
}

// Past the first NUL a text field is padding: zero, as a shorter text, then
// the terminator. Eight bytes at a time, without a branch: the lowest byte
// the zero-byte test flags is the first NUL of the word (the test's false
// flags lie only above a true zero), and once a NUL is seen every later word
// is masked to zero. A byte at a time cost more than all other fields.
template <size_t W>
inline void decode_text(const unsigned char* s, unsigned char* d) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  uint64_t live = ~uint64_t{0};
  auto word = [&live](uint64_t w) {
    w &= live;
    const uint64_t zero = (w - kOnes) & ~w & kHigh;
    const uint64_t keep = zero ? (uint64_t{1} << (__builtin_ctzll(zero) & 56)) - 1 : ~uint64_t{0};
    live = zero ? 0 : live;
    return w & keep;
  };
  size_t k = 0;
  for (; k + 8 <= W; k += 8) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    w = word(w);
    std::memcpy(d + k, &w, 8);
  }
  if constexpr (W % 8 != 0) {
    // The tail read into a zeroed word: a NUL found past it masks nothing of it.
    uint64_t w = 0;
    std::memcpy(&w, s + k, W % 8);
    w = word(w);
    std::memcpy(d + k, &w, W % 8);
  }
  d[W] = 0;
}

// Every byte field of the node and link layouts has its slot.
template <class R, const auto& Fields>
constexpr bool every_byte_field_has_a_slot() {
  for (const Field& f : Fields)
    if (is_byte_kind(f.kind) && slot_index(file_byte_slots<R>(), f.mem_offset) < 0) return false;
  return true;
}

std::span<const FileByteSlot> slots_of(const Layout& l) {
  if (l.fields == kNdtFields) return kNdtFileBytes;
  if (l.fields == kPdtFields) return kPdtFileBytes;
  return {};
}

// A whole record of a known layout, each field's kind, width and place
// fixed at compile time: a model's files are read a record at a time,
// hundreds of thousands of times, and a loop over a field table with a
// switch per field cost more than the reading.
template <class R, Field F>
inline void decode_fixed(const unsigned char* in, unsigned char* m) {
  const unsigned char* s = in + F.file_offset;
  unsigned char* d = m + F.mem_offset;
  if constexpr (F.kind == FieldKind::Text) {
    decode_text<F.width>(s, d);
  } else if constexpr (F.kind != FieldKind::Skip) {
    const int16_t v16 = decode_one(F, s, d);
    if constexpr (is_byte_kind(F.kind)) {
      constexpr int slot = slot_index(file_byte_slots<R>(), F.mem_offset);
      static_assert(slot >= 0);
      keep_value(m, file_byte_slots<R>()[slot], v16);
    }
  }
}

template <class R, const auto& Fields, size_t... I>
void decode_all(const unsigned char* in, unsigned char* m, std::index_sequence<I...>) {
  (decode_fixed<R, Fields[I]>(in, m), ...);
}

template <class R, const auto& Fields>
void decode_known(const unsigned char* in, R* rec) {
  decode_all<R, Fields>(in, reinterpret_cast<unsigned char*>(rec),
                        std::make_index_sequence<std::size(Fields)>{});
}

static_assert(every_byte_field_has_a_slot<Ndt, kNdtFields>() &&
              every_byte_field_has_a_slot<Pdt, kPdtFields>());

// The file value a record keeps for field f, while the field still holds
// what was read of it (a writer that changed it leaves the value stale):
// true and the value, or false.
bool kept_value(std::span<const FileByteSlot> slots, const Field& f, const void* rec, int16_t& value) {
  const FileByteSlot* slot = slot_at(slots, f.mem_offset);
  if (!slot) return false;
  const auto* m = static_cast<const unsigned char*>(rec);
  const int16_t kept = slot_value(m, *slot);
  int16_t held = 0;
  if (f.kind == FieldKind::I16Low)
    std::memcpy(&held, m + f.mem_offset, 2);
  else
    held = m[f.mem_offset];
  if (!past_byte(kept) || held != byte_as_read(f.kind, kept)) return false;
  value = kept;
  return true;
}

}  // namespace

template <class R, const auto& Fields>
void decode_run(const unsigned char* in, size_t count, size_t record_size, R* out) {
  for (size_t i = 0; i < count; ++i) decode_known<R, Fields>(in + i * record_size, out + i);
}

// Fields not wholly within the first `avail` bytes are left as they are,
// with the file values kept for them.
void decode_fields(const Layout& l, const unsigned char* in, void* rec, size_t avail) {
  if (avail >= l.used_size) {
    if (&l == &kNdtLayout) return decode_known<Ndt, kNdtFields>(in, static_cast<Ndt*>(rec));
    if (&l == &kPdtLayout) return decode_known<Pdt, kPdtFields>(in, static_cast<Pdt*>(rec));
    if (&l == &kCdtLayout) return decode_known<Cdt, kCdtFields>(in, static_cast<Cdt*>(rec));
    if (&l == &kVtxLayout) return decode_known<Vtx, kVtxFields>(in, static_cast<Vtx*>(rec));
  }
  auto* m = static_cast<unsigned char*>(rec);
  const std::span<const FileByteSlot> slots = slots_of(l);
  for (size_t i = 0; i < l.n; ++i) {
    const Field& f = l.fields[i];
    if (static_cast<size_t>(f.file_offset) + f.width > avail) continue;
    const int16_t v16 = decode_one(f, in + f.file_offset, m + f.mem_offset);
    if (const FileByteSlot* slot = is_byte_kind(f.kind) ? slot_at(slots, f.mem_offset) : nullptr)
      keep_value(m, *slot, v16);
  }
}

// True when the record's fields were all within `avail` bytes.
bool decode_available(const Layout& l, const unsigned char* in, size_t avail, void* rec) {
  decode_fields(l, in, rec, avail);
  return avail >= l.used_size;
}

namespace {

inline void encode_one(const Field& f, const unsigned char* s, unsigned char* d) {
  switch (f.kind) {
    case FieldKind::I32:
    case FieldKind::F32:
      std::memcpy(d, s, 4);
      break;
    case FieldKind::F64:
      std::memcpy(d, s, 8);
      break;
    case FieldKind::I16:
    case FieldKind::I16Low:
      std::memcpy(d, s, 2);
      break;
    case FieldKind::U8:
    case FieldKind::U8Free:
    case FieldKind::U8Bool: {
      int16_t v16 = *s;
      std::memcpy(d, &v16, 2);
      break;
    }
    case FieldKind::Text: {
      size_t k = 0;
      while (k < f.width && s[k] != 0) ++k;
      std::memcpy(d, s, k);
      break;
    }
    case FieldKind::Skip:
      break;
  }
}

// As on reading: the known layouts' writers compiled field by field.
template <const auto& Fields, size_t... I>
void encode_all(const unsigned char* m, unsigned char* out, std::index_sequence<I...>) {
  (encode_one(Fields[I], m + Fields[I].mem_offset, out + Fields[I].file_offset), ...);
}

template <const auto& Fields>
void encode_known(const void* rec, unsigned char* out) {
  encode_all<Fields>(static_cast<const unsigned char*>(rec), out,
                     std::make_index_sequence<std::size(Fields)>{});
}

}  // namespace

void encode_fields(const Layout& l, const void* rec, unsigned char* out) {
  std::memset(out, 0, l.record_size);
  if (&l == &kNdtLayout) {
    encode_known<kNdtFields>(rec, out);
  } else if (&l == &kPdtLayout) {
    encode_known<kPdtFields>(rec, out);
  } else if (&l == &kCdtLayout) {
    return encode_known<kCdtFields>(rec, out);
  } else if (&l == &kVtxLayout) {
    return encode_known<kVtxFields>(rec, out);
  } else {
    const auto* m = static_cast<const unsigned char*>(rec);
    for (size_t i = 0; i < l.n; ++i) {
      const Field& f = l.fields[i];
      encode_one(f, m + f.mem_offset, out + f.file_offset);
    }
  }
  // Each byte field read from a value past a byte is written back as it
  // was read, so that opening and saving a model changes nothing of it.
  const std::span<const FileByteSlot> slots = slots_of(l);
  const auto* m = static_cast<const unsigned char*>(rec);
  for (const FileByteSlot& slot : slots) {
    if (slot_value(m, slot) == 0) continue;
    for (size_t i = 0; i < l.n; ++i) {
      const Field& f = l.fields[i];
      if (f.mem_offset != slot.field || !is_byte_kind(f.kind)) continue;
      if (int16_t value = 0; kept_value(slots, f, rec, value)) std::memcpy(out + f.file_offset, &value, 2);
      break;
    }
  }
}

namespace {
template <size_t N>
bool held_file_value(const Field (&fields)[N], std::span<const FileByteSlot> slots, const void* rec,
                     size_t mem_offset, int16_t& value) {
  // Most records keep no value past a byte: the slot says so before any
  // field is looked up.
  const FileByteSlot* slot = slot_at(slots, mem_offset);
  if (!slot || slot_value(static_cast<const unsigned char*>(rec), *slot) == 0) return false;
  for (const Field& f : fields)
    if (f.mem_offset == mem_offset && is_byte_kind(f.kind)) return kept_value(slots, f, rec, value);
  return false;
}
}  // namespace

bool file_byte_value(const Ndt& rec, size_t mem_offset, int16_t& value) {
  return held_file_value(kNdtFields, kNdtFileBytes, &rec, mem_offset, value);
}
bool file_byte_value(const Pdt& rec, size_t mem_offset, int16_t& value) {
  return held_file_value(kPdtFields, kPdtFileBytes, &rec, mem_offset, value);
}

void encode_record(const Ndt& rec, unsigned char* out) { encode_fields(kNdtLayout, &rec, out); }
void encode_record(const Pdt& rec, unsigned char* out) { encode_fields(kPdtLayout, &rec, out); }
void encode_record(const Cdt& rec, unsigned char* out) { encode_fields(kCdtLayout, &rec, out); }
void encode_record(const Vtx& rec, unsigned char* out) { encode_fields(kVtxLayout, &rec, out); }

void decode_records(const unsigned char* in, size_t count, Ndt* out) {
  decode_run<Ndt, kNdtFields>(in, count, kNdtRecordBytes, out);
}
void decode_records(const unsigned char* in, size_t count, Pdt* out) {
  decode_run<Pdt, kPdtFields>(in, count, kPdtRecordBytes, out);
}
void decode_records(const unsigned char* in, size_t count, Cdt* out) {
  decode_run<Cdt, kCdtFields>(in, count, kCdtRecordBytes, out);
}
void decode_records(const unsigned char* in, size_t count, Vtx* out) {
  decode_run<Vtx, kVtxFields>(in, count, kVtxRecordBytes, out);
}

bool decode_record(const unsigned char* in, size_t avail, Ndt& rec) {
  return decode_available(kNdtLayout, in, avail, &rec);
}
bool decode_record(const unsigned char* in, size_t avail, Pdt& rec) {
  return decode_available(kPdtLayout, in, avail, &rec);
}
bool decode_record(const unsigned char* in, size_t avail, Cdt& rec) {
  return decode_available(kCdtLayout, in, avail, &rec);
}
bool decode_record(const unsigned char* in, size_t avail, Vtx& rec) {
  return decode_available(kVtxLayout, in, avail, &rec);
}

}  // namespace nv::store
