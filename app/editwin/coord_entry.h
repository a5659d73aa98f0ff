// Typed coordinates: the "@" forms relative to the band's anchor
// (cartesian offsets, distance and bearing, plane-confined), two or three
// numbers joined by the separator, the plane forms' angles and the range
// checks against the model's coordinate limits.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// "," unless the regional separators are not "," and "."; then " ".
std::string Coordinate_Separator();

void Parse_Relative_Entry(const std::string& text, double& x, double& y, float& z, int16_t& status,
                          int16_t command);
void Parse_Coordinate_Text(const std::string& text, double& x, double& y, float& z, int16_t& status,
                           int16_t command);
float Typed_Angle_To_Radians(const std::string& text);
int16_t Check_Coordinate_Range(double x, double y, float z, int16_t test_zero);
int16_t Check_X_Range(double x);
int16_t Check_Y_Range(double y);
// Whether an X (or Y) lies within the model's coordinate limits and the
// store's range of a place; limits not yet set (no model read) hold what
// the store's range holds.
bool Place_In_Range(double v, bool x);

// The try-again rule of "Bad Coordinate ... - Try Again?": Yes asks again
// (Status -1), No ends the command (Dialog_Result -1, Status 0).
void Try_Again(const std::string& text, int16_t& status);
// A plain error: the critical box, Status -1.
void Entry_Error(const std::string& text, int16_t& status);

}  // namespace nv::editor
