#include "base/window_front.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "base/main_window_hooks.h"

namespace nv::shell {

namespace {
void bring_to_front(QMdiArea* area, QMdiSubWindow* front) {
  if (!area || !front || !front->isVisible() || front->isMinimized()) return;
  area->setActiveSubWindow(front);
  front->raise();
}

// Each window's opener: the window in front when it opened.
class FrontGiver : public QObject {
 public:
  explicit FrontGiver(QMdiArea* area) : QObject(area), area_(area) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window made inside the area is a window of the area only once it is
    // polished, just before it shows.
    if (watched == area_->viewport() &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
      auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
      if (sub && !sub->property(kOpener).isValid()) {
        // Asked before the new window is shown and made the active one.
        QMdiSubWindow* front = area_->activeSubWindow();
        sub->setProperty(kOpener, QVariant::fromValue(QPointer<QMdiSubWindow>(front)));
        sub->installEventFilter(this);
      }
    } else if (event->type() == QEvent::Close) {
      // Asked before the window's own close, which hands the front on.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(watched))
        sub->setProperty(kInFront, area_->activeSubWindow() == sub);
    } else if (event->type() == QEvent::Hide) {
      auto* sub = qobject_cast<QMdiSubWindow*>(watched);
      if (!sub) return false;
      // A window closed or hidden by itself, not one minimised or hidden
      // with the main window, and only when it was the one in front.
      if (sub->isHidden() && !sub->isMinimized() &&
          (sub->property(kInFront).toBool() || area_->activeSubWindow() == sub ||
           !area_->activeSubWindow())) {
        QPointer<QMdiSubWindow> opener = sub->property(kOpener).value<QPointer<QMdiSubWindow>>();
        // After the area has made its own choice.
        if (opener && opener != sub)
          QTimer::singleShot(0, area_, [area = area_, opener] { bring_to_front(area, opener); });
      }
      sub->setProperty(kInFront, QVariant());
    }
    return false;
  }

 private:
  static constexpr const char* kOpener = "nv_opened_over";
  static constexpr const char* kInFront = "nv_closed_in_front";
  QPointer<QMdiArea> area_;
};
}  // namespace

KeepFront::KeepFront() {
  area_ = main_window_hooks().Main_Mdi_Area();
  if (area_) front_ = area_->activeSubWindow();
}

void KeepFront::bring_back() const { bring_to_front(area_, front_); }

void give_front_back_on_close(QMdiArea* area) {
  if (!area) return;
  area->viewport()->installEventFilter(new FrontGiver(area));
}

}  // namespace nv::shell
