// The mouse wheel and the middle button over the editor's views: an
// application event filter, installed while the editor window is loaded,
// zooms the current view one step per notch about the pointer and raises
// the middle-button pan flag.
#pragma once

#include <QObject>
#include <cstdint>

namespace nv::editor {

inline constexpr int kWheelNotch = 120;

class WheelHook : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The turn not yet worth a notch (a touchpad sends small ones).
  int pending_delta = 0;
};

void Mouse_Wheel_Hook_On();
void Mouse_Wheel_Hook_Off();
// The installed filter, null when none.
WheelHook* Wheel_Hook_Handle();
// What the filter does with one event (tests send events through it).
void Wheel_Hook_Proc(QObject* watched, QEvent* event);

}  // namespace nv::editor
