// The rubber band a waiting command keeps under the pointer, with the
// crosshairs and the node-snap marker; the ortho snap that bends the
// pointer onto the allowed directions; the helpers that set up a band's
// fixed points.
//
// A band never touches the backing image: each move rebuilds the view's
// overlay figure, and the picture paints it over a copy of the image with
// the old raster operations (invert, mask-pen-not, copy pen).
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editwin/editor_state.h"

class QPainter;

namespace nv::editor {

// Drawing modes of the old runtime.
inline constexpr int16_t kModeMaskPenNot = 5;
inline constexpr int16_t kModeInvert = 6;
inline constexpr int16_t kModeCopyPen = 13;

struct BandStroke {
  enum Kind : int8_t { Line, Circle } kind = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a circle: centre and radius in x2
  int16_t mode = kModeCopyPen;
  uint32_t colour = 0;  // red in the lowest byte
  bool dotted = true;
  bool band = true;  // false for the crosshairs and the snap marker
};

// What the last move left over one view.
struct BandFigure {
  std::vector<BandStroke> strokes;
};

struct BandState {
  // The other fixed points of bands 3 and 10, indexed from 1.
  int32_t Band_Point_Count = 0;
  std::vector<Point3> Band_Points = std::vector<Point3>(1);
  Point3 Band_Last_Vertex;
  float Band_Total_Length = 0;
  int32_t Band_Cust_Color = 0;
  std::array<double, 8> Band_Outline_Offsets{};
  // The drawing mode the last move left (copy pen after a complete move)
  // and whether persistent drawing is on.
  int16_t Draw_Mode = kModeCopyPen;
  int16_t Auto_Redraw = 1;
  // The picture's foreground colour (crosshairs and marker).
  uint32_t Fore_Color = 0xFFFFFF;
  std::array<BandFigure, kViewCount> Overlay{};
};
BandState& band_state();
void reset_band_state();

void Apply_Ortho_Snap(double anchor_x, double anchor_y, double& point_x, double& point_y);
std::string Direction_Axis_Name(double point_x, double point_y);
void Set_Vertex_Band_Points(int32_t vertex, int32_t first_vertex, int32_t last_vertex, double start_x,
                            double start_y, float start_z, double end_x, double end_y, float end_z);
void Anchor_Band_At_Cust(int32_t customer);

// The move's drawing step on the current view: P is the pointer in
// picture pixels. Writes the overlay and, for bands 1 and 5, the prompt
// line's status text given (returned with the running length).
void Draw_Band(int16_t view, double px, double py);
// The running length the status text gets for bands 1 and 5 ("" none).
std::string Running_Length_Text(double world_x, double world_y);

// A repaint wipes the view: the crosshairs and the snap marker of the last
// move go with it (the band stays for its command) until the pointer
// moves over the view again.
void Forget_Pointer_Marks(int16_t view);

// Paints the view's overlay over a copy of its backing image.
void paint_band_overlay(QPainter& painter, const QImage& backing, int16_t view, bool pointer_inside);

}  // namespace nv::editor
