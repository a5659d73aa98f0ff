// A view of the sample model through every road that sets its extents, the
// input a list of steps of 33 bytes: a road's number, then four doubles
// (little-endian) it takes as corners, points, factors or sizes:
//   0 a saved view as Zoom Saved View shows it   1 Zoom Out, n times
//   2 Zoom In                                    3 a typed zoom window
//   4 Zoom Previous, 5 Zoom Next                 6 Pan to a point
//   7 a stored view (settings file, undo)        8 a zoom by a drag
//   9 the picture's size changed
// After each step the view keeps a finite scale (nv::fuzz::check_view_kept):
// a click anywhere in the picture at a finite point, every zoom history
// corner finite. The last view is painted in bounded time.
#include <QApplication>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "editwin/view_commands.h"
#include "editwin/view_extents.h"
#include "editwin/zoom_commands.h"
#include "model/graphic_settings_file.h"

namespace {

using namespace nv::editor;

constexpr size_t kStep = 33;

double number(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(p[i]) << (8 * i);
  return std::bit_cast<double>(u);
}

// A picture size from a double: 1 to 4096 pixels.
int pixels(double v) { return std::isfinite(v) ? int(std::clamp(std::fabs(v), 1.0, 4096.0)) : 1; }

void step(uint8_t road, const double a[4]) {
  ViewState& s = view_state();
  const int16_t v = current_view();
  switch (road % 10) {
    case 0: {
      double l = a[0], t = a[1], r = a[2], b = a[3];
      if (Showable_View_Box(v, l, t, r, b) && Set_View_Box(v, ViewExtents{l, t, r, b})) Push_Zoom_History(v);
      break;
    }
    case 1: {
      nv::model::graphic_settings().Drawing_Options[18] =
          std::isfinite(a[0]) ? int32_t(std::fmod(a[0], 1000)) : 20;
      const int n = std::isfinite(a[1]) ? int(std::clamp(std::fabs(a[1]), 1.0, 300.0)) : 1;
      for (int i = 0; i < n; ++i) CMD_Zoom_Out(0);
      break;
    }
    case 2:
      CMD_Zoom_In(0);
      break;
    case 3:
      // Four zeros ask for the corners by mouse, which nothing gives here.
      if (a[0] != 0 || a[1] != 0 || a[2] != 0 || a[3] != 0) CMD_Zoom_W(a[0], a[1], a[2], a[3]);
      break;
    case 4:
      CMD_Zoom_Previous();
      break;
    case 5:
      CMD_Zoom_Next();
      break;
    case 6:
      Pan_View_To_Point(a[0], a[1], a[2] > 0 ? 1 : 0);
      break;
    case 7:
      if (Set_View_Box(v, ViewExtents{a[0], a[1], a[2], a[3]})) Push_Zoom_History(v);
      break;
    case 8: {
      WaitState& w = wait_state();
      w.Drag_Start.X = std::isfinite(a[0]) ? std::fmod(a[0], 1e4) : 0;
      w.Drag_Start.Y = std::isfinite(a[1]) ? std::fmod(a[1], 1e4) : 0;
      w.Click_Point.PX = std::isfinite(a[2]) ? std::fmod(a[2], 1e4) : 0;
      w.Click_Point.PY = std::isfinite(a[3]) ? std::fmod(a[3], 1e4) : 0;
      w.Click_Point.X = Screen_To_World_X(float(w.Click_Point.PX));
      w.Click_Point.Y = Screen_To_World_Y(float(w.Click_Point.PY));
      End_Drag_Zoom(v);
      break;
    }
    case 9:
      s.Pict_Width[size_t(v)] = pixels(a[0]);
      s.Pict_Height[size_t(v)] = pixels(a[1]);
      Update_View_Scale(v);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  {
    nv::fuzz::FuzzViews views;
    view_state().View_Tab = 0;
    view_state().Zoom_History = {};
    view_state().Zoom_History_Position = {};
    auto& m = view_state().Model_Extents;
    Calc_Model_Extents(0, m.MinX, m.MinY, m.MaxX, m.MaxY, 0);
    Zoom_Tab_To_Extents(0, 1);
    // Enough steps for a view to run out of its scales' room, few enough
    // that each input takes a moment.
    for (size_t i = 0; i + kStep <= size && i < 64 * kStep; i += kStep) {
      double a[4];
      for (int k = 0; k < 4; ++k) a[k] = number(data + i + 1 + 8 * k);
      step(data[i], a);
      nv::fuzz::check_view_kept(0);
    }
    nv::fuzz::bounded_paint();
  }
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
