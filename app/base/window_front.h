// The window in front inside the main window, and the front given back to
// it: after a solve, which shows its log and repaints the editor over the
// others, and after a window that opened over it closes.
#pragma once

#include <QPointer>

class QEvent;
class QMdiArea;
class QObject;
class QWidget;
class QMdiSubWindow;

namespace nv::shell {

// Notes the window in front inside the main window when made and brings it
// to the front again when it ends.
class KeepFront {
 public:
  KeepFront();
  ~KeepFront() { bring_back(); }
  KeepFront(const KeepFront&) = delete;
  KeepFront& operator=(const KeepFront&) = delete;
  // The noted window in front again, if it is still on show.
  void bring_back() const;

 private:
  QPointer<QMdiArea> area_;
  QPointer<QMdiSubWindow> front_;
};

// A window inside the main window that is already open brought forward as
// the active one (its frame raised and activated, shown again when
// minimised), so that the caption and the Window menu name it; a window of
// its own is raised and activated. A raise alone leaves the window behind
// active.
void Bring_Window_Forward(QWidget* w);

// Every window that opens inside this area over another gives the front
// back to that one when it closes in front (the area would pick its oldest).
void give_front_back_on_close(QMdiArea* area);

// The caption of the window that holds this area names the window in front
// inside it while any window there is maximised, whatever the caption's own
// text becomes; a maximised window keeps its own title bar.
void name_front_window_in_caption(QMdiArea* area);

// For an application-wide event filter: a button's letter (Alt and the
// letter, or the letter alone in a message box) presses it at once. The
// toolkit's own press waits a tenth of a second before the click, with
// the box or window still up: keys typed in that time (Alt+E right after
// No) went to the box that was about to close, and were lost. True when
// the event was taken.
bool Press_Button_At_Once(QObject* receiver, QEvent* event);

}  // namespace nv::shell
