// The editor window's data panel events: the apply button and Enter in the
// grid, the grid's clicks, keys and scroll, the page selector and the
// in-place list and combo editors. The panel's engine does the work; these
// decide which of its operations runs and answer a command's entry page.
#pragma once

#include <cstdint>

namespace nv::editor {

// Also what other windows call to apply the panel.
void GRD_CMD_Click();
// The values typed into an item's page and not applied yet go into the
// item (the page stays): false when the applier refused one, its box
// having said why. A new item's page is left to its command.
bool Grd_Take_Typed_Values();
void GRD_Click(int32_t row, int32_t col);
void GRD_KeyDown(int16_t& KeyCode, int16_t Shift);
void GRD_KeyPress(int16_t& KeyAscii);
void GRD_Scroll();
// `code` is the chosen page's code (its item data).
void GRD_HDR_Click(int32_t code);
void GRD_COMBO_Click();
void GRD_COMBO_KeyDown(int16_t& KeyCode, int16_t Shift);
void GRD_COMBO_KeyPress(int16_t& KeyAscii);
void GRD_DAT_KeyDown(int16_t& KeyCode, int16_t Shift);
void GRD_DAT_KeyPress(int16_t& KeyAscii);
void GRD_LST_Click();
// Delete removes the grid's current row when it is an "Attached Fitting".
void GRD_LST_KeyDown(int16_t& KeyCode, int16_t Shift);
void GRD_LST_KeyPress(int16_t& KeyAscii);

// The row code of a customer's "Attached Fitting" row.
inline constexpr int32_t kAttachedFittingRow = -10017;

}  // namespace nv::editor
