// The digitizing tablet: its context, the wait for a puck button while the
// pointer follows the puck over the view, the calibration from tablet to
// model coordinates (two points, or a least-squares similarity transform
// with its residual report), and the two calibration commands.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tablet/tablet.h"

class QWidget;

namespace nv::editor {

struct EditorSeams;

struct TabletCalibration {
  uint8_t method = 0;  // 0 two-point, 1 multi-point
  float a = 0, b = 0;  // multi-point rotation and scale terms
  // Multi-point offsets in model units, kept in double precision: a model
  // millions of units from the origin needs more than a float holds.
  double c = 0, d = 0;
  int32_t tx0 = 0, ty0 = 0;  // two-point: the first control point
  double x0 = 0, y0 = 0;
  float rotation = 0, scale = 0;
};

struct TabletState {
  nv::platform::tablet::Handle Tablet_Context = 0;
  int16_t Tablet_Present = 0;
  nv::platform::tablet::Context Tablet_Context_Spec;
  nv::platform::tablet::Axis Tablet_Axis_X, Tablet_Axis_Y;
  TabletCalibration Tablet_Calibration;
};
TabletState& tablet_state();
void reset_tablet_state();

int16_t Tablet_Init(QWidget* window);
int16_t Tablet_Open(QWidget* window);
void Tablet_Close();
// The button state of the packet that ended the wait; -1 when no context
// opens; 0 when the wait was given up (Esc, the window closed, the program
// ending), which the callers take as a cancel.
int32_t Tablet_Get_Point(QWidget* window, int32_t& tx, int32_t& ty);
void Tablet_To_Model_XY(int32_t tx, int32_t ty, double& x, double& y);
// Fits a, b, c and d to the points (lists indexed from 1) and shows the
// residuals; false, with the calibration unchanged, when the points fix
// no transform (fewer than two distinct ones).
bool Tablet_Calibrate_Points(const std::vector<double>& tx, const std::vector<double>& ty,
                             const std::vector<double>& mx, const std::vector<double>& my, int16_t n);

// The output extent of an axis: thousandths of the unit of its resolution.
int32_t tablet_output_extent(const nv::platform::tablet::Axis& axis);
// Inverts a 4 x 4 matrix in place, pivoting on the diagonal in order;
// false when a pivot is 0.
bool invert_in_place(std::array<std::array<double, 4>, 4>& n);
std::string residual_report(const std::vector<double>& dx, const std::vector<double>& dy);

void CMD_Tab_Calibrate_2PT();
void CMD_Tab_Calibrate_XPoint();
inline constexpr int kMaxControlPoints = 255;

// The calibration commands into the seams (where still free).
void bind_tablet(EditorSeams& s);

}  // namespace nv::editor
