// What the calculator windows share: one instance shown (and raised) or
// made, and the keys of their boxes (a box selects its text on focus;
// Enter moves on as Tab does).
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "base/main_window_hooks.h"
#include "base/shell_helpers.h"

namespace nv::analysis {

template <class W>
W* show_single_calculator(QPointer<W>& slot) {
  if (W* w = slot.data()) {
    w->show();
    w->raise();
    w->activateWindow();
    return w;
  }
  auto* w = new W(nv::shell::main_window_hooks().Main_Window());
  slot = w;
  w->Form_Load();
  w->show();
  w->raise();
  return w;
}

// True when the event was Enter, which moved the focus on.
inline bool calculator_key(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* d = qobject_cast<QLineEdit*>(watched)) d->selectAll();
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  nv::shell::Send_Tab_Key();
  return true;
}

}  // namespace nv::analysis
