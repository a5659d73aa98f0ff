// The pipe table the program ships, read as bytes from the file's record
// layout: each row's numbers are in the unit its D, R, T Units cell names,
// with the inches-per-unit factor that the store converts by.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t kPipeRecord = 432;

float float_at(const std::string& rec, size_t offset) {
  float v = 0;
  std::memcpy(&v, rec.data() + offset, sizeof v);
  return v;
}

std::string text_at(const std::string& rec, size_t offset, size_t width) {
  std::string t = rec.substr(offset, width);
  t = t.substr(0, t.find('\0'));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

TEST(ShippedTables, PipeRowsHoldTheirValuesInTheirOwnUnit) {
  std::ifstream f(std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf", std::ios::binary);
  ASSERT_TRUE(f);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size() % kPipeRecord, 0u);
  ASSERT_GT(bytes.size() / kPipeRecord, 1u);
  bool metric_row = false;
  for (size_t r = 1; r < bytes.size() / kPipeRecord; ++r) {  // record 1 is the header
    const std::string rec = bytes.substr(r * kPipeRecord, kPipeRecord);
    const std::string code = text_at(rec, 0, 40), units = text_at(rec, 74, 10);
    const float wall = float_at(rec, 40), od = float_at(rec, 44), id = float_at(rec, 48);
    const float factor = float_at(rec, 70);
    SCOPED_TRACE(code);
    // Inches per unit: 1 in = 25.4 mm exactly.
    if (units == "Inches") {
      EXPECT_FLOAT_EQ(factor, 1.0f);
    } else {
      ASSERT_EQ(units, "Millimetre");
      EXPECT_NEAR(factor, 1 / 25.4, 1e-6);
    }
    // The three dimensions are of one unit: the bore is the outside less two walls.
    EXPECT_NEAR(od - 2 * wall, id, 1e-3 * od);
    // A polyethylene pipe of standard dimension ratio 11: a wall of 1/11 of the outside.
    if (text_at(rec, 126, 80).find("SDR 11") != std::string::npos) {
      EXPECT_NEAR(wall, od / 11, 1e-3 * od);
    }
    if (code == "110 PE") {
      metric_row = true;
      // 110 mm SDR 11: a 10 mm wall, 4.331 in outside and 3.543 in inside.
      EXPECT_FLOAT_EQ(od, 110.0f);
      EXPECT_FLOAT_EQ(wall, 10.0f);
      EXPECT_NEAR(od * factor, 4.331, 5e-4);
      EXPECT_NEAR(id * factor, 3.543, 5e-4);
    } else {
      // The others are the inch sizes: a pipe no larger than two feet across.
      EXPECT_EQ(units, "Inches");
      EXPECT_LT(od, 24.0f);
    }
  }
  EXPECT_TRUE(metric_row);
}

}  // namespace
