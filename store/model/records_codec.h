// One record of a network record file to and from its memory record, shared
// by the whole-file readers and writers and the single-record file slots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/model/records.h"

namespace nv::store {

// Record sizes on file.
inline constexpr std::size_t kNdtRecordBytes = 220;
inline constexpr std::size_t kPdtRecordBytes = 280;
inline constexpr std::size_t kCdtRecordBytes = 214;
inline constexpr std::size_t kVtxRecordBytes = 26;

// One field of a file record: where it lies on file and in memory, and how
// it is stored (byte fields as 16-bit integers, texts NUL-padded). A byte
// field whose file value lies past a byte keeps what it always read of it,
// and the record keeps the value (Ndt/Pdt FileByteField, FileByteValue):
// the range checks read it, and writing the record writes it back.
enum class FieldKind : uint8_t {
  I32,     // int32 <-> int32
  I16,     // int16 <-> int16
  U8,      // uint8 stored as int16, read back as its low byte
  U8Free,  // the same, of a byte no range reads (the solver's stored-result flag)
  U8Bool,  // uint8 stored as int16, read back as 1 when nonzero
  I16Low,  // int16 holding a byte, read back as the low byte
  F32,
  F64,
  Text,  // char[width + 1] <-> width bytes
  Skip,  // bytes written as zero and skipped on reading
};

struct Field {
  uint16_t file_offset;
  uint16_t width;  // on file
  FieldKind kind;
  uint16_t mem_offset;
};

struct Layout {
  const Field* fields;
  std::size_t n;
  std::size_t record_size;  // on file
  std::size_t used_size;    // bytes up to the end of the last field
};

extern const Layout kNdtLayout, kPdtLayout, kCdtLayout, kVtxLayout;

// Fields not wholly within the first `avail` bytes are left as they are.
void decode_fields(const Layout& l, const unsigned char* in, void* rec, std::size_t avail);
// The whole record of l.record_size bytes, unused and reserved bytes zero.
void encode_fields(const Layout& l, const void* rec, unsigned char* out);

// The record's full file size into `out`, unused and reserved bytes zero.
void encode_record(const Ndt& rec, unsigned char* out);
void encode_record(const Pdt& rec, unsigned char* out);
void encode_record(const Cdt& rec, unsigned char* out);
void encode_record(const Vtx& rec, unsigned char* out);

// `count` whole file records lying one after another into as many memory
// records in a row.
void decode_records(const unsigned char* in, std::size_t count, Ndt* out);
void decode_records(const unsigned char* in, std::size_t count, Pdt* out);
void decode_records(const unsigned char* in, std::size_t count, Cdt* out);
void decode_records(const unsigned char* in, std::size_t count, Vtx* out);

// Decodes the fields lying wholly within the first `avail` bytes of `in`;
// the other fields keep their values. True when every field was there.
bool decode_record(const unsigned char* in, std::size_t avail, Ndt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Pdt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Cdt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Vtx& rec);

// The file value of the byte field at `mem_offset` of the record when it lay
// past a byte and the field still holds what was read of it.
bool file_byte_value(const Ndt& rec, std::size_t mem_offset, int16_t& value);
bool file_byte_value(const Pdt& rec, std::size_t mem_offset, int16_t& value);

}  // namespace nv::store
