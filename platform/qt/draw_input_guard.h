// While a picture is drawn, the engine is not re-entrant: the guard holds
// off the user's input (keys, mouse buttons, wheel), so no other command
// can start while the repaint pump lets the window paint, and it remembers
// an Esc press that is no auto-repeat for the drawing's Esc poll. A modal
// window opened while the picture is drawn (a question the drawing asks)
// takes its input: it could not be answered otherwise.
#pragma once

#include <QObject>
#include <cstdint>

namespace nv::platform {

class DrawInputGuard : public QObject {
 public:
  DrawInputGuard();  // active until destroyed; guards nest
  ~DrawInputGuard() override;
  static DrawInputGuard* active();
  // True once per Esc press seen since the last call.
  bool take_esc();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DrawInputGuard* outer_ = nullptr;
  QObject* modal_at_start_ = nullptr;
  bool esc_ = false;
};

// The pump and the poll for the platform hooks, honouring the guard:
// paint what is pending, and answer -1 when Esc was pressed.
void qt_draw_process_events();
int32_t qt_draw_esc_poll();

}  // namespace nv::platform
