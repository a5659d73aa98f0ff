// What the calculator windows share: one instance shown (and raised) or
// made, and the keys of their boxes (a box selects its text on focus;
// Enter moves on as Tab does).
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/main_window_hooks.h"
#include "base/shell_helpers.h"
#include "base/typed_boxes.h"
#include "base/window_front.h"

namespace nv::analysis {

// A calculator window stands above the main window it belongs to (a plain
// window of its own falls behind it at the next click there), and Escape
// closes it as its close box does.
void keep_calculator_in_front(QWidget* w);

// A calculator's report that could not be written said once, with the
// reason the system gives for its folder.
void say_report_not_written(const std::string& path);

template <class W>
W* show_single_calculator(QPointer<W>& slot) {
  if (W* w = slot.data()) {
    w->show();
    nv::shell::Bring_Window_Forward(w);
    return w;
  }
  auto* w = new W(nv::shell::main_window_hooks().Main_Window());
  slot = w;
  keep_calculator_in_front(w);
  w->Form_Load();
  w->show();
  w->raise();
  return w;
}

// A typed value that is not a number is refused as the tables refuse one:
// said once, the focus back in the box with its text selected. A blank box
// stands for 0 as before. True when refused.
bool refuse_non_number(QLineEdit* box);
// The number a box gives a calculation: none from an empty box (false,
// nothing said: the result shows there is none); a text that is no number,
// or a number past what a single holds, refused once with its words
// (false). True with the value otherwise.
bool calculator_number(QLineEdit* box, double& value);
// A calculator box's number as a calculation or the calculator's file takes
// it: an empty box 0, as the form shows; none for a text calculator_number
// refuses.
std::optional<double> calculator_value(QLineEdit* box);
// The boxes read in turn by calculator_value: none at the first refused.
std::optional<nv::shell::BoxNumbers> calculator_values(const std::vector<QLineEdit*>& boxes);
// A number past what its quantity can be, refused the same way with
// `words`; false when it is in range.
bool refuse_past_range(QLineEdit* box, bool in_range, const std::string& words);
// The first of the boxes that refuses its text (calculator_number: no
// number, or one past a single); false when every one holds a number or
// nothing.
template <class Boxes>
bool refuse_first_unusable(const Boxes& boxes) {
  for (QLineEdit* b : boxes)
    if (double v = 0; !calculator_number(b, v) && !b->text().trimmed().isEmpty()) return true;
  return false;
}
// True when a box holds a text that is no number (an empty box holds none),
// with no word: the user was told on leaving it. What a calculator keeps
// for its next opening then leaves its file as it stood, rather than keep
// the box as 0 or as its leading part.
bool holds_no_number(const QLineEdit* box);
template <class Boxes>
bool any_holds_no_number(const Boxes& boxes) {
  for (const QLineEdit* b : boxes)
    if (holds_no_number(b)) return true;
  return false;
}
// Leaving a box the user types into: its text is checked once the focus
// has moved (so a click on a button is not left half done under the
// message box), unless the user is already back in it.
void check_on_leaving(QObject* watched, QEvent* event);

// True when the event was Enter, which moved the focus on.
inline bool calculator_key(QObject* watched, QEvent* event) {
  check_on_leaving(watched, event);
  if (event->type() == QEvent::FocusIn)
    if (auto* d = qobject_cast<QLineEdit*>(watched)) d->selectAll();
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  nv::shell::Send_Tab_Key();
  return true;
}

}  // namespace nv::analysis
