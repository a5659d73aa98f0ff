/*
 * Renumbers old coded fields through small constant tables of old and new pairs, all searched from
 * front to back by one shared lookup that returns the caller's default when no pair matches.
 */
#include "exchange/v70/ukdm_codes.h"

#include <utility>

namespace nv::model::v70 {
namespace {

template <std::size_t N>
int16_t look_up(const std::pair<int16_t, int16_t> (&map)[N], int16_t code, int16_t otherwise) {
  for (const auto& [from, to] : map)
    if (from == code) return to;
  return otherwise;
}

}  // namespace

int16_t UKDM_Restate_Code(int16_t code) {
  static constexpr std::pair<int16_t, int16_t> kMap[] = {{1, 5}, {2, 1}, {4, 2}, {5, 3}, {6, 4}};
  return look_up(kMap, code, 0);
}

int16_t UKDM_Term_Meter_Code(int16_t code) {
  static constexpr std::pair<int16_t, int16_t> kMap[] = {{4, 13}, {5, 11}, {6, 12}, {7, 15}, {8, 16},
                                                         {9, 14}, {11, 2}, {12, 3}, {13, 1}, {99, 99}};
  return look_up(kMap, code, 0);
}

int16_t UKDM_Housing_Code(int16_t code) {
  static constexpr std::pair<int16_t, int16_t> kMap[] = {{8, 5}, {9, 6}, {12, 1}, {13, 4}, {15, 2}, {16, 3}};
  // A code the table lacks gives 99 rather than 0: 8 gives 5, while 10 gives 99.
  return look_up(kMap, code, 99);
}

}  // namespace nv::model::v70
