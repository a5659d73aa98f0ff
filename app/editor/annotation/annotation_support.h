// What the user text and user graphic commands share: the message boxes,
// picks of an existing graphic, new records at the end of the graphic
// array, and the view's drawing context for items drawn at once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/dc.h"

namespace nv::editor {

// Edit_Item_Kind of the annotation items.
inline constexpr int16_t kKindUgdLine = 1, kKindUgdSymbol = 8, kKindGtx = 9, kKindUgdImage = 10;

// False (after the error) when the model has no user graphics.
bool Have_User_Graphics(const char* message = "No User Graphic Data Features Were Found...");

// The item the data panel shows when of `kind`; otherwise prompts until a
// live graphic of `type` is clicked (a beep when none). 0 when cancelled;
// `picked` tells whether it came from a click.
int32_t Pick_Ugd(int16_t kind, int16_t type, const std::string& prompt, int16_t active_only, bool& picked,
                 bool use_panel = true);

// The code of the entry of list `key` answered (its caption or its code)
// among `codes`, -1 for none.
int16_t List_Entry_Code(const std::string& key, const std::string& answer, std::initializer_list<int16_t> codes);

// False (after the error) when the model has no user text.
bool Have_User_Text();

// The text the data panel shows (unless `use_panel` is false); otherwise
// prompts until a shown text is clicked (a beep when none). 0 when
// cancelled; `picked` tells whether it came from a click.
int32_t Pick_Gtx(const std::string& prompt, bool& picked, bool use_panel = true);

// Grows the text array by one record and takes it (the store's count
// raised). 0, after the error, when the array cannot grow: nothing is
// written then.
int32_t New_Gtx_Record();
// How the text array is grown (the store's ReallocTXY; tests put a
// failing one here).
int32_t (*&Gtx_Array_Resize())(int32_t);

// One user-text field as a number, the value (up to 4096 characters) and
// a number set.
double gtx_field(int32_t record, int32_t code);
std::string gtx_value(int32_t record);
void set_gtx_field(int32_t record, int32_t code, double value);
// A text drawn over the view, or erased from it, at its own place.
void draw_text_now(int32_t record, bool erase);
// The drawing option "Automatically Repaint GDI Image".
bool auto_repaint();

// Grows the graphic array by one record and takes it. 0, after the error,
// when the array cannot grow (the count stays as it was).
int32_t New_Ugd_Record();

// The point of the last wait through the typed-point parser: 0 taken, 1 a
// bad entry (ask again), -1 given up.
int Resolve_Point(double& x, double& y, float& z);

// The current view's drawing context and window, null when none.
nv::platform::DrawDC* view_dc();
void* view_window();
void refresh_current_view();

// The clicked Y as the map service's projection shows it.
double web_y(double y);
// The view's centre latitude for the unit conversions.
double view_latitude();

}  // namespace nv::editor
