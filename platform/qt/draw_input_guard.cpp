#include "platform/qt/draw_input_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui_hooks.h"

namespace nv::platform {
namespace {
DrawInputGuard* g_active = nullptr;

bool is_user_input(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The modal window that came up after the guard began, when `watched` is
// part of it.
bool in_new_modal(QObject* watched, QObject* modal_at_start) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == modal_at_start) return false;
  if (auto* w = qobject_cast<QWidget*>(watched)) return w->window() == modal;
  if (auto* win = qobject_cast<QWindow*>(watched)) return win == modal->windowHandle();
  return false;
}
}  // namespace

DrawInputGuard::DrawInputGuard() : outer_(g_active) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    modal_at_start_ = QApplication::activeModalWidget();
  g_active = this;
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

DrawInputGuard::~DrawInputGuard() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  g_active = outer_;
}

DrawInputGuard* DrawInputGuard::active() { return g_active; }

bool DrawInputGuard::take_esc() {
  const bool e = esc_;
  esc_ = false;
  return e;
}

bool DrawInputGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!is_user_input(event->type())) return QObject::eventFilter(watched, event);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) && in_new_modal(watched, modal_at_start_))
    return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape && !k->isAutoRepeat()) esc_ = true;
  }
  return true;  // held off while the picture is drawn
}

void qt_draw_process_events() {
  if (!in_layout_scope()) QCoreApplication::processEvents();
}

int32_t qt_draw_esc_poll() {
  if (!in_layout_scope()) QCoreApplication::processEvents();
  DrawInputGuard* g = DrawInputGuard::active();
  return g && g->take_esc() ? -1 : 0;
}

}  // namespace nv::platform
