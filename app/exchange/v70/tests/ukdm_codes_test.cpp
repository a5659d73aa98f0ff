// The three code maps of the UK design attribute files over every code
// from -1 to 100, the expected codes written out from the maps' tables.
#include <gtest/gtest.h>

#include <map>

#include "exchange/v70/ukdm_codes.h"

namespace nv::model::v70 {
namespace {

int16_t expected(const std::map<int, int>& listed, int code, int otherwise) {
  const auto it = listed.find(code);
  return int16_t(it == listed.end() ? otherwise : it->second);
}

TEST(UkdmCodes, EveryCodeFromMinusOneTo100) {
  const std::map<int, int> restate = {{1, 5}, {2, 1}, {4, 2}, {5, 3}, {6, 4}};
  const std::map<int, int> term_meter = {{4, 13}, {5, 11}, {6, 12}, {7, 15}, {8, 16},
                                         {9, 14}, {11, 2}, {12, 3}, {13, 1}, {99, 99}};
  const std::map<int, int> housing = {{8, 5}, {9, 6}, {12, 1}, {13, 4}, {15, 2}, {16, 3}};
  for (int code = -1; code <= 100; ++code) {
    EXPECT_EQ(UKDM_Restate_Code(int16_t(code)), expected(restate, code, 0)) << code;
    EXPECT_EQ(UKDM_Term_Meter_Code(int16_t(code)), expected(term_meter, code, 0)) << code;
    EXPECT_EQ(UKDM_Housing_Code(int16_t(code)), expected(housing, code, 99)) << code;
  }
  // The edges: no counterpart of old code 3, 99 kept, housing's own default.
  EXPECT_EQ(UKDM_Restate_Code(3), 0);
  EXPECT_EQ(UKDM_Term_Meter_Code(10), 0);
  EXPECT_EQ(UKDM_Housing_Code(0), 99);
  EXPECT_EQ(UKDM_Housing_Code(-32768), 99);
  EXPECT_EQ(UKDM_Term_Meter_Code(32767), 0);
}

}  // namespace
}  // namespace nv::model::v70
