#include "base/window_front.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QShortcutEvent>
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
    } else if (watched == area_->viewport() && event->type() == QEvent::Resize) {
      const auto* r = static_cast<QResizeEvent*>(event);
      follow_area(r->oldSize(), r->size());
    } else if (event->type() == QEvent::Show) {
      if (qobject_cast<QMdiSubWindow*>(watched)) ++shown_;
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
        // After the area has made its own choice. A window maximised or
        // restored is hidden for a moment as its frame changes, and is on
        // show again by then: it keeps the front. A window shown since (a
        // menu closes its window and opens it again) keeps it too.
        if (opener && opener != sub)
          QTimer::singleShot(0, this, [this, opener, gone = QPointer<QMdiSubWindow>(sub), shown = shown_] {
            if ((!gone || gone->isHidden()) && shown_ == shown) bring_to_front(area_, opener);
          });
      }
      sub->setProperty(kInFront, QVariant());
    }
    return false;
  }

 private:
  // A window made to fill the area (the editor's own maximise) follows it as
  // a maximised one does: left as it was when the main window shrinks, its
  // side panel, command box and buttons stood past the area's edge.
  void follow_area(const QSize& was, const QSize& now) {
    if (!was.isValid() || was.isEmpty()) return;
    for (QMdiSubWindow* sub : area_->subWindowList()) {
      if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized()) continue;
      QRect g = sub->geometry();
      const bool across = g.left() <= 0 && g.width() >= was.width();
      const bool down = g.top() <= 0 && g.height() >= was.height();
      if (!across && !down) continue;
      if (across) g.setRect(0, g.top(), now.width(), g.height());
      if (down) g.setRect(g.left(), 0, g.width(), now.height());
      if (g != sub->geometry()) sub->setGeometry(g);
    }
  }

  static constexpr const char* kOpener = "nv_opened_over";
  static constexpr const char* kInFront = "nv_closed_in_front";
  QPointer<QMdiArea> area_;
  // Windows shown inside the area so far.
  unsigned shown_ = 0;
};
// A maximised window keeps its own title bar and buttons inside the area:
// left to the toolkit, the last one maximised would put its buttons on the
// menu bar and its name in the caption, and keep both there while another
// window stands in front of it (the menu bar's close would close the window
// behind).
class OwnTitleBarWhenMaximised : public QProxyStyle {
 public:
  OwnTitleBarWhenMaximised() : QProxyStyle(QApplication::style()->name()) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_Workspace_FillSpaceOnMaximize) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

// The main window's caption: its own text, then the name of the window in
// front inside it while any window there is maximised.
class CaptionKeeper : public QObject {
 public:
  explicit CaptionKeeper(QMdiArea* area)
      : QObject(area), area_(area), main_(area->window()), style_(new OwnTitleBarWhenMaximised) {
    style_->setParent(this);
    base_ = main_->windowTitle();
    main_->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    connect(area, &QMdiArea::subWindowActivated, this, &CaptionKeeper::update_soon);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == main_) {
      // A caption set by the program (a model opened, saved as, renamed)
      // is the main window's own text from now on.
      if (event->type() == QEvent::WindowTitleChange && !setting_) {
        base_ = main_->windowTitle();
        update_soon();
      }
    } else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
      if (sub && !sub->property(kWatched).isValid()) {
        sub->setProperty(kWatched, true);
        sub->setStyle(style_);
        sub->installEventFilter(this);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, &CaptionKeeper::update_soon);
        connect(sub, &QWidget::windowTitleChanged, this, &CaptionKeeper::update_soon);
        connect(sub, &QObject::destroyed, this, &CaptionKeeper::update_soon);
      }
    } else if (event->type() == QEvent::Hide || event->type() == QEvent::Show) {
      update_soon();
    }
    return false;
  }

 private:
  static constexpr const char* kWatched = "nv_caption_watched";

  void update_soon() {
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
      queued_ = false;
      update();
    });
  }
  void update() {
    if (!main_ || !area_) return;
    bool maximised = false;
    for (QMdiSubWindow* sub : area_->subWindowList())
      if (sub->isVisible() && sub->isMaximized()) maximised = true;
    QMdiSubWindow* front = area_->activeSubWindow();
    QString caption = base_;
    if (maximised && front && front->isVisible() && !front->windowTitle().isEmpty())
      caption += QStringLiteral(" - [") + front->windowTitle() + QStringLiteral("]");
    if (caption == main_->windowTitle()) return;
    setting_ = true;
    main_->setWindowTitle(caption);
    setting_ = false;
  }

  QPointer<QMdiArea> area_;
  QPointer<QWidget> main_;
  QString base_;
  QProxyStyle* style_;
  bool setting_ = false, queued_ = false;
};
}  // namespace

void Bring_Window_Forward(QWidget* w) {
  if (!w) return;
  QMdiSubWindow* sub = nullptr;
  for (QWidget* p = w; p && !sub; p = p->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(p);
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  if (!area) {
    w->window()->raise();
    w->window()->activateWindow();
    return;
  }
  if (sub->isMinimized()) sub->showNormal();
  if (sub->isHidden()) sub->show();
  area->setActiveSubWindow(sub);
  sub->raise();
}

KeepFront::KeepFront() {
  area_ = main_window_hooks().Main_Mdi_Area();
  if (area_) front_ = area_->activeSubWindow();
}

void KeepFront::bring_back() const { bring_to_front(area_, front_); }

bool Press_Button_At_Once(QObject* receiver, QEvent* event) {
  QAbstractButton* pressed = nullptr;
  if (event->type() == QEvent::Shortcut) {
    // A letter two buttons share moves between them, as the toolkit does.
    auto* b = qobject_cast<QAbstractButton*>(receiver);
    if (b && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) pressed = b;
  } else if (event->type() == QEvent::KeyPress) {
    // A message box answers to its buttons' letters typed alone.
    auto* box = qobject_cast<QMessageBox*>(receiver);
    const auto* k = static_cast<QKeyEvent*>(event);
    if (!box || (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) return false;
    for (QAbstractButton* b : box->buttons()) {
      const QKeySequence letter = b->shortcut();
      if (!letter.isEmpty() && letter[0].key() == Qt::Key(k->key())) pressed = b;
    }
  }
  if (!pressed || !pressed->isVisible() || !pressed->isEnabled()) return false;
  // As the toolkit's own press: a check or option box takes the keys.
  if (pressed->isCheckable() && (pressed->focusPolicy() & Qt::TabFocus))
    pressed->setFocus(Qt::ShortcutFocusReason);
  pressed->click();
  return true;
}

void give_front_back_on_close(QMdiArea* area) {
  if (!area) return;
  area->viewport()->installEventFilter(new FrontGiver(area));
}

void name_front_window_in_caption(QMdiArea* area) {
  if (area) new CaptionKeeper(area);
}

}  // namespace nv::shell
