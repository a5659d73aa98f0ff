// Colouring pipes, nodes or customers in eight ranges of one quantity: the
// quantities and their unit sets, the value of one item, matching a value
// to its range, applying the current view's definition to the display
// colours, copying displayed colours into the records and back, showing
// the legend window and writing the legend into the model's legend texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nv::editor {

// The facility type that marks the colour-legend user texts.
inline constexpr int16_t Color_Legend_Mark = 30002;

// Text settings of the colour-range definition (View_Setting_Texts).
inline constexpr int16_t kRangeColourText = 0;  // 0..7 the colours
inline constexpr int16_t kRangeLimitText = 8;   // 8..14 the upper limits
inline constexpr int16_t kRangeUnitText = 16, kRangeTitleText = 17, kRangeCodeText = 18,
                         kRangeCaptionText = 20;

struct RangeItem {
  int16_t code;
  const char* unit_set;  // nullptr for a quantity without units
  int16_t unit_slot;     // the model's default unit (Unit_Names slot)
};
// The row of a code, nullptr for a code the colouring does not know.
const RangeItem* find_range_item(int32_t code);
// 0 pipes, 300 nodes, 400 customers; -1 for any other code.
int16_t range_kind(int32_t code);
// The number of records of a kind (deleted ones included).
int32_t range_record_count(int16_t kind);
bool range_record_deleted(int16_t kind, int32_t record);
// f of the code for a unit name: base units in one unit; 1 without a set.
float range_unit_factor(int32_t code, const std::string& unit_name);

// The value of one item for a code, already divided by f; nothing when
// the item has no such quantity (velocity and Reynolds number of a link
// that is not a pipe). A code that reads no value gives 0.
std::optional<float> Range_Item_Value(int32_t code, int32_t record, float f);
// The values of every live item of the code's kind that has one.
std::vector<float> range_values(int32_t code, float f);

// Range 0..7 of a value: the first limit, in order, that it does not exceed.
int16_t Match_Range(float value, const std::array<float, 7>& limits);

// Journals one pipe (kind 0), node (300) or customer (400) in the step and
// gives it a display colour (links drawn as symbols too).
void Set_Item_Colour(int16_t kind, int32_t record, int32_t colour, int16_t& new_step);

void Apply_Color_By_Value();
// The same inside a caller's undo step (new_step shared, as the journal's).
void Apply_Color_By_Value(int16_t& new_step);
void Save_Current_Colors();
void Reset_Selection_Colors(int16_t kind, int16_t journal, int16_t& new_step);
// Shows the legend when the view has a definition and the picture is coded.
int16_t Show_Legend_If_Set();
// A solved model whose solve settings update the colour coding and whose
// view has a definition: the editor draws it coded.
bool Colour_Coding_Wanted();
// Colours the picture by the view's ranges without an undo step (only
// when wanted, if asked so); true when the picture is then coded.
bool Code_Picture(bool only_when_wanted);
// Items of a kind (-1 all kinds) took other colours than their ranges':
// when that is the coded kind, the picture is no longer coded and its
// legend goes.
void Picture_Recoloured(int16_t kind);
// The coding a solve applies, shown with its legend (kept on for the view).
void Apply_Solved_Color_Coding();
void Update_Color_Legend_Text();
void Update_Color_Legend_Text(int16_t& new_step);

}  // namespace nv::editor
