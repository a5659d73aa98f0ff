// Placing user text: plain, predefined (read from the text folder), quick
// (the style of the last text), showing an item's data, and with a leader.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

enum Gtx_Add_Mode : int16_t {
  kGtxPlain = 0,
  kGtxPredefined = 1,
  kGtxAssociated = 2,
  kGtxLeader = 3,
  kGtxQuick = 4
};

struct GtxPlaceState {
  std::string Last_Predefined_Text;
  int16_t Last_Assoc_Data_Item = 0;
};
GtxPlaceState& gtx_place_state();

// Dialog_Result 0 when a text was made (the last record), -1 when cancelled.
void CMD_Add_Gtx(int16_t mode, int16_t& new_step);
void CMD_Add_Gtx_Assoc();
void CMD_Add_Gtx_Leader();

// The height the legend and table commands give their texts.
float Default_Text_Height(int16_t to_length_units);

// The lines of a predefined text file joined by CR LF (bytes kept as the
// file holds them); the lines read before an error when it breaks off.
std::string Read_Predefined_Text(const std::string& path);

}  // namespace nv::editor
