// One record of a network record file to and from its memory record, shared
// by the whole-file readers and writers and the single-record file slots.
#pragma once

#include <cstddef>

#include "store/model/records.h"

namespace nv::store {

// Record sizes on file.
inline constexpr std::size_t kNdtRecordBytes = 220;
inline constexpr std::size_t kPdtRecordBytes = 280;
inline constexpr std::size_t kCdtRecordBytes = 214;
inline constexpr std::size_t kVtxRecordBytes = 26;

// The record's full file size into `out`, unused and reserved bytes zero.
void encode_record(const Ndt& rec, unsigned char* out);
void encode_record(const Pdt& rec, unsigned char* out);
void encode_record(const Cdt& rec, unsigned char* out);
void encode_record(const Vtx& rec, unsigned char* out);

// Decodes the fields lying wholly within the first `avail` bytes of `in`;
// the other fields keep their values. True when every field was there.
bool decode_record(const unsigned char* in, std::size_t avail, Ndt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Pdt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Cdt& rec);
bool decode_record(const unsigned char* in, std::size_t avail, Vtx& rec);

}  // namespace nv::store
