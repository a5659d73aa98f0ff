#include "editwin/wheel_hook.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <memory>

#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"

namespace nv::editor {
namespace {

std::unique_ptr<WheelHook>& hook_slot() {
  static std::unique_ptr<WheelHook> h;
  return h;
}

bool over_current_view(QObject* watched) {
  GDI* g = gdi();
  return g && watched == static_cast<QObject*>(g->current_picture());
}

}  // namespace

WheelHook* Wheel_Hook_Handle() { return hook_slot().get(); }

bool WheelHook::eventFilter(QObject* watched, QEvent* event) {
  Wheel_Hook_Proc(watched, event);
  return false;
}

void Wheel_Hook_Proc(QObject* watched, QEvent* event) {
  WaitState& w = wait_state();
  if (w.Modal_Dialog_Shown == 1 || w.Wheel_Zoom_Armed != 1 || !over_current_view(watched)) return;
  WheelHook* h = Wheel_Hook_Handle();
  if (event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (m->button() == Qt::MiddleButton)
      w.Middle_Button_Down = m->buttons() == Qt::MiddleButton && m->modifiers() == Qt::NoModifier ? 1 : 0;
    return;
  }
  if (event->type() != QEvent::Wheel || w.Wheel_Zoom_Ready != 1 || !h) return;
  // Turns add up to whole notches; each notch is one zoom step, and turns
  // that come while a zoom repaints are dropped.
  h->pending_delta += static_cast<QWheelEvent*>(event)->angleDelta().y();
  while (h->pending_delta >= kWheelNotch || h->pending_delta <= -kWheelNotch) {
    const bool out = h->pending_delta < 0;
    h->pending_delta += out ? kWheelNotch : -kWheelNotch;
    w.Wheel_Zoom_Ready = 0;
    call_method(out ? "CMD_Zoom_Out" : "CMD_Zoom_In", {1});
    wait_state().Wheel_Zoom_Ready = 1;
    if (!Wheel_Hook_Handle()) break;
  }
}

void Mouse_Wheel_Hook_On() {
  Mouse_Wheel_Hook_Off();
  WaitState& w = wait_state();
  if (!QCoreApplication::instance()) {
    w.Wheel_Zoom_Ready = 0;
    return;
  }
  hook_slot() = std::make_unique<WheelHook>();
  QCoreApplication::instance()->installEventFilter(hook_slot().get());
  w.Wheel_Zoom_Ready = 1;
}

void Mouse_Wheel_Hook_Off() {
  if (!hook_slot()) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(hook_slot().get());
  hook_slot().reset();
}

}  // namespace nv::editor
