// The record codec the store and the solver share: a whole record decodes
// alike through the decoders compiled for the known layouts and field by
// field, texts and byte fields included, and encodes back alike.
#include "store/model/records_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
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
