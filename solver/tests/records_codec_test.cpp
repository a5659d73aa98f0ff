// The record codec the store and the solver share: a whole record decodes
// alike through the decoders compiled for the known layouts and field by
// field, texts and byte fields included, and encodes back alike.
#include "store/model/records_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/model/field_ranges.h"

namespace {

using nv::store::Layout;

template <class Rec>
void expect_decoded_alike(const Layout& layout, const char* name) {
  std::mt19937 rng(17);
  std::vector<unsigned char> in(layout.record_size);
  for (int round = 0; round < 200; ++round) {
    // Bytes with many zeros, so that texts end early inside their fields;
    // with few, so that they end late, in any byte of a long field; with
    // none, so that they fill their fields.
    const unsigned zero_one_in[] = {4, 48, 0};
    const unsigned one_in = zero_one_in[round % 3];
    for (unsigned char& b : in) {
      b = static_cast<unsigned char>(rng());
      if (one_in ? rng() % one_in == 0 : b == 0) b = one_in ? 0 : 1;
    }
    Rec fast, slow;
    std::memset(&fast, 0xA5, sizeof fast);
    std::memset(&slow, 0xA5, sizeof slow);
    // A copy of the layout is not one the codec knows: field by field.
    const Layout copy = layout;
    nv::store::decode_fields(layout, in.data(), &fast, layout.record_size);
    nv::store::decode_fields(copy, in.data(), &slow, layout.record_size);
    ASSERT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << name << " round " << round;
    // And back to the file's bytes alike both ways.
    std::vector<unsigned char> out_fast(layout.record_size, 0x5A), out_slow(layout.record_size, 0xA5);
    nv::store::encode_fields(layout, &fast, out_fast.data());
    nv::store::encode_fields(copy, &fast, out_slow.data());
    ASSERT_EQ(out_fast, out_slow) << name << " round " << round;
  }
}

TEST(RecordsCodec, WholeRecordsDecodeAsFieldByField) {
  expect_decoded_alike<Ndt>(nv::store::kNdtLayout, "node");
  expect_decoded_alike<Pdt>(nv::store::kPdtLayout, "pipe");
  expect_decoded_alike<Cdt>(nv::store::kCdtLayout, "customer");
  expect_decoded_alike<Vtx>(nv::store::kVtxLayout, "vertex");
}

}  // namespace

namespace {

// Field code and place on file of each byte field the table of ranges
// reads (the node file's records are 220 bytes, the link file's 280).
using ByteFields = std::vector<std::pair<int32_t, size_t>>;
const ByteFields kNodeByteFields = {{303, 48},  {306, 68},  {307, 70},  {308, 72},  {311, 92},
                                    {312, 94},  {315, 112}, {331, 190}, {348, 192}, {346, 194},
                                    {360, 208}, {371, 210}, {381, 216}};
const ByteFields kLinkByteFields = {{4, 12}, {6, 16}, {8, 52}, {18, 120}, {28, 170}, {58, 176}, {99, 252}};

// Every byte field of the node and link files holds a 16-bit number on
// file: a value past a byte there (256 once read as 0, so that a closed
// pipe opened as open) is read by the table of ranges as the file holds it,
// and written back so.
template <class Rec, class Fits>
void expect_past_byte_named(const Layout& layout, const ByteFields& fields, Fits fits) {
  for (const auto& [code, file_offset] : fields) {
    for (const int16_t v : {int16_t(256), int16_t(300), int16_t(-1), int16_t(-32768)}) {
      SCOPED_TRACE(std::to_string(code) + " " + std::to_string(v));
      std::vector<unsigned char> in(layout.record_size, 0);
      std::memcpy(in.data() + file_offset, &v, 2);
      Rec r{};
      ASSERT_TRUE(nv::store::decode_record(in.data(), in.size(), r));
      nv::store::FieldProblem p;
      ASSERT_FALSE(fits(r, p));
      EXPECT_EQ(p.code, code);
      EXPECT_EQ(p.value, v);
      std::vector<unsigned char> out(layout.record_size, 0xEE);
      nv::store::encode_record(r, out.data());
      EXPECT_EQ(out, in) << "written back as the file held it";
      // A value within a byte reads and writes as ever (a link's kind is
      // one of six).
      const int16_t in_range = code == 4 && layout.record_size == 280 ? 5 : 255;
      std::memcpy(in.data() + file_offset, &in_range, 2);
      Rec q{};
      nv::store::decode_record(in.data(), in.size(), q);
      EXPECT_TRUE(fits(q, p)) << p.name;
    }
  }
}

TEST(RecordsCodec, AByteFieldPastAByteOnFileIsReadAsTheFileHoldsIt) {
  expect_past_byte_named<Ndt>(nv::store::kNdtLayout, kNodeByteFields,
                              [](const Ndt& n, nv::store::FieldProblem& p) {
                                return nv::store::node_record_fits(n, nv::store::RecordFields::All, p);
                              });
  expect_past_byte_named<Pdt>(nv::store::kPdtLayout, kLinkByteFields,
                              [](const Pdt& l, nv::store::FieldProblem& p) {
                                return nv::store::link_record_fits(l, 14.7, nv::store::RecordFields::All, p);
                              });
  // The solver's stored-result flag (at 198) no range reads: written back as
  // read, and a later field past a byte is still the one named.
  std::vector<unsigned char> in(nv::store::kPdtLayout.record_size, 0);
  const int16_t result_flag = 256, flag = 300;
  std::memcpy(in.data() + 198, &result_flag, 2);
  Pdt alone{};
  ASSERT_TRUE(nv::store::decode_record(in.data(), in.size(), alone));
  nv::store::FieldProblem p;
  EXPECT_TRUE(nv::store::link_record_fits(alone, 14.7, nv::store::RecordFields::All, p));
  std::vector<unsigned char> out(in.size());
  nv::store::encode_record(alone, out.data());
  EXPECT_EQ(out, in);
  std::memcpy(in.data() + 252, &flag, 2);
  Pdt both{};
  ASSERT_TRUE(nv::store::decode_record(in.data(), in.size(), both));
  ASSERT_FALSE(nv::store::link_record_fits(both, 14.7, nv::store::RecordFields::All, p));
  EXPECT_EQ(p.code, 99);
  EXPECT_EQ(p.value, 300);
}

}  // namespace

namespace {

// Values past a byte with each low byte the open reads of them: 0 (256), 1
// (257: a Status that skips the link as closed), 44 (300), 255 (-1), and
// those of the widest values.
constexpr int16_t kPastByte[] = {256, 257, 300, -1, 32767, -32768, -255};

// Every two byte fields of a record past a byte at once: each is named with
// its own value (the data check names them all, the solve and the open the
// first), and a write of the record gives back the file's bytes. A setter
// that sets one again forgets that one only.
template <class Rec, class Problems, class FirstFit, class Forget>
void expect_every_two_kept(const Layout& layout, const ByteFields& fields, Problems problems,
                           FirstFit file_bytes_fit, Forget forget) {
  size_t round = 0;
  for (size_t a = 0; a < fields.size(); ++a) {
    for (size_t b = a + 1; b < fields.size(); ++b, ++round) {
      const int16_t va = kPastByte[round % std::size(kPastByte)];
      const int16_t vb = kPastByte[(round + 3) % std::size(kPastByte)];
      SCOPED_TRACE(std::to_string(fields[a].first) + "=" + std::to_string(va) + " " +
                   std::to_string(fields[b].first) + "=" + std::to_string(vb));
      std::vector<unsigned char> in(layout.record_size, 0);
      std::memcpy(in.data() + fields[a].second, &va, 2);
      std::memcpy(in.data() + fields[b].second, &vb, 2);
      for (const bool whole : {true, false}) {
        Rec r{};
        // Whole records and records read field by field keep the same.
        if (whole) {
          nv::store::decode_records(in.data(), 1, &r);
        } else {
          const Layout copy = layout;
          nv::store::decode_fields(copy, in.data(), &r, in.size());
        }
        nv::store::FieldProblem found[8];
        const int32_t n = problems(r, found);
        std::vector<std::pair<int32_t, double>> named;
        for (int32_t k = 0; k < n; ++k) named.push_back({found[k].code, found[k].value});
        std::vector<std::pair<int32_t, double>> want;
        for (const auto& [f, v] : {std::pair{fields[a], va}, std::pair{fields[b], vb}})
          if (f.first != 0) want.push_back({f.first, double(v)});
        std::sort(named.begin(), named.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(named, want);
        nv::store::FieldProblem first;
        EXPECT_EQ(file_bytes_fit(r, first), want.empty());
        if (!want.empty()) {
          EXPECT_EQ(first.code, found[0].code) << "the solve names the first the table names";
        }
        std::vector<unsigned char> out(layout.record_size, 0xEE);
        nv::store::encode_record(r, out.data());
        EXPECT_EQ(out, in) << "written back as the file held them";
        // Set again to 0 as a setter sets it, the first field is the
        // record's own, the second still as the file held it.
        if (fields[a].first == 0) continue;
        forget(r, fields[a].first);
        for (size_t k = 0; k < layout.n; ++k)
          if (layout.fields[k].file_offset == fields[a].second)
            std::memset(reinterpret_cast<unsigned char*>(&r) + layout.fields[k].mem_offset, 0,
                        layout.fields[k].kind == nv::store::FieldKind::I16Low ? 2 : 1);
        const int32_t left = problems(r, found);
        if (fields[b].first != 0) {
          ASSERT_EQ(left, 1);
          EXPECT_EQ(found[0].code, fields[b].first);
          EXPECT_EQ(found[0].value, vb);
        } else {
          EXPECT_EQ(left, 0);
        }
        nv::store::encode_record(r, out.data());
        int16_t wa = 0, wb = 0;
        std::memcpy(&wa, out.data() + fields[a].second, 2);
        std::memcpy(&wb, out.data() + fields[b].second, 2);
        EXPECT_EQ(wa, 0) << "the field set again is written as it now holds";
        EXPECT_EQ(wb, vb);
      }
    }
  }
}

TEST(RecordsCodec, EveryByteFieldOfARecordKeepsItsOwnFileValue) {
  // The solver's stored-result flag beside them, which no range reads.
  ByteFields with_stored_result_flag = kLinkByteFields;
  with_stored_result_flag.push_back({0, 198});
  expect_every_two_kept<Ndt>(
      nv::store::kNdtLayout, kNodeByteFields,
      [](const Ndt& n, nv::store::FieldProblem* out) {
        return nv::store::node_record_problems(n, nv::store::RecordFields::All, out, 8);
      },
      [](const Ndt& n, nv::store::FieldProblem& p) { return nv::store::node_file_bytes_fit(n, p); },
      [](Ndt& n, int32_t code) { nv::store::forget_file_byte(n, code); });
  expect_every_two_kept<Pdt>(
      nv::store::kPdtLayout, with_stored_result_flag,
      [](const Pdt& l, nv::store::FieldProblem* out) {
        return nv::store::link_record_problems(l, 14.7, nv::store::RecordFields::All, out, 8);
      },
      [](const Pdt& l, nv::store::FieldProblem& p) { return nv::store::link_file_bytes_fit(l, p); },
      [](Pdt& l, int32_t code) { nv::store::forget_file_byte(l, code); });
}

}  // namespace
