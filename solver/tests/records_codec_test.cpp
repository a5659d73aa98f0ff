// The record codec the store and the solver share: a whole record decodes
// alike through the decoders compiled for the known layouts and field by
// field, texts and byte fields included, and encodes back alike.
#include "store/model/records_codec.h"
#include "store/model/field_ranges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// Every byte field of the node and link files holds a 16-bit number on
// file: a value past a byte there (256 once read as 0, so that a closed
// pipe opened as open) is read by the table of ranges as the file holds it,
// and written back so.
template <class Rec, class Fits>
void expect_past_byte_named(const Layout& layout, const std::vector<std::pair<int32_t, size_t>>& fields,
                            Fits fits) {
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
  // Field code and place on file of each byte field (the node file's
  // records are 220 bytes, the link file's 280).
  expect_past_byte_named<Ndt>(nv::store::kNdtLayout,
                              {{303, 48},
                               {306, 68},
                               {307, 70},
                               {308, 72},
                               {311, 92},
                               {312, 94},
                               {315, 112},
                               {331, 190},
                               {348, 192},
                               {346, 194},
                               {360, 208},
                               {371, 210},
                               {381, 216}},
                              [](const Ndt& n, nv::store::FieldProblem& p) {
                                return nv::store::node_record_fits(n, nv::store::RecordFields::All, p);
                              });
  expect_past_byte_named<Pdt>(nv::store::kPdtLayout,
                              {{4, 12}, {6, 16}, {8, 52}, {18, 120}, {28, 170}, {58, 176}, {99, 252}},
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
