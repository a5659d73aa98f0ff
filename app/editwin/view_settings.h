// The per-view display settings, the conversions between picture pixels
// and world coordinates, view sizes, the model's running extents, the zoom
// history, the scale of a view and the model's coordinate units.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

struct ViewExtents;

// The view the setting accessors use: the current tab while the editor
// window is open, view 0 otherwise.
int16_t settings_view();
// The current tab, which the transforms use.
int16_t current_view();
bool views_linked();

double Get_View_Setting(int16_t s);
void Set_View_Setting(int16_t s, int32_t value);
std::string Get_View_Setting_Text(int16_t s);
void Set_View_Setting_Text(int16_t s, const std::string& value);
// A setting of a given view (linked views read view 0).
double view_setting(int16_t s, int16_t view);
// A whole-number setting (a colour, a style, a width, a switch) through the
// one checked reading (nv::platform::to_whole): 0 for what the graphic
// settings file held beyond [lo, hi], never a cast of it.
int32_t Get_View_Whole(int16_t s, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);
int32_t view_whole(int16_t s, int16_t view, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);

double View_Width(int16_t view);
double View_Height(int16_t view);
bool Zoom_Size_Ok(double a, double b);
// How far apart a view's two scales (units a pixel across and down) may
// stand for its picture to show it: past this a line's marks, symbols and
// texts are drawn for one scale and seen at another.
inline constexpr double kMostScaleRatio = 100;
// A box (a saved view's) as the view's picture can show it: as it is while
// its two scales in that picture stand within kMostScaleRatio of each
// other, else widened about its centre along the finer one until both are
// one, so that the whole box stays in view. False for a box of no size or
// one the view cannot keep (View_Box_Kept), which no picture shows.
bool Showable_View_Box(int16_t view, double& left, double& top, double& right, double& bottom);
// Whether the view can keep the box as it keeps a view: its corners (the
// zoom history's singles), its scales in the view's picture (units a pixel
// across and down, singles of some size) and its height as a length (the
// engine's single) all finite.
bool View_Box_Kept(int16_t view, double left, double top, double right, double bottom);
// What the user is told of a saved view (by its name) no picture can show.
std::string Unshowable_View_Text(const std::string& name);

double Screen_To_World_X(float x);
double Screen_To_World_Y(float y);
float World_To_Screen_X(double x);
float World_To_Screen_Y(double y);
double Web_Y_From_Lat(double value, double left, double top, double right, double bottom);
double Web_Lat_From_Y(double value, double left, double top, double right, double bottom);

void Extend_Model_Extents(double x, double y);
void Push_Zoom_History(int16_t view);
// The view's scales from its extents and picture; false, the view as it
// was, for extents it cannot keep (View_Box_Kept).
bool Update_View_Scale(int16_t view);
// The view takes the box and its scales, or keeps what it had (false)
// where it cannot keep the box: every road that sets a view's extents.
bool Set_View_Box(int16_t view, const ViewExtents& box);
double Relative_Symbol_Size(int16_t view);
void Set_Coordinate_Units(const std::string& name);

// True for "Web L/L" coordinates.
bool web_units();

}  // namespace nv::editor
