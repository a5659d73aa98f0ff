#include "base/held_selection.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace nv::shell {
namespace {

constexpr const char* kHoldName = "nv_selection_hold";

class SelectionHold : public QObject {
 public:
  explicit SelectionHold(QLineEdit* box) : QObject(box), box_(box) {
    setObjectName(kHoldName);
    box->installEventFilter(this);
    // A combo box's own box is told of the focus by the combo box itself,
    // round the event filters: the focus coming back to the combo box (a
    // window chosen, a caption clicked, a button refused) is watched there.
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box)
      combo->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { held_ = false; });
  }
  void hold() {
    box_->selectAll();
    held_ = true;
    text_ = box_->text();
  }
  bool offered() const { return held_ && box_->text() == text_; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The offer stands while the text is the one offered and nothing moved
    // the cursor in it, wherever the focus went meanwhile: the box given
    // the focus back by a window, a box or the program has it selected
    // again (a click's own press comes below).
    if (e->type() == QEvent::FocusIn && offered() &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason) {
      QPointer<QLineEdit> box(box_);
      QTimer::singleShot(0, box_, [this, box] {
        if (box && offered() && box->hasFocus()) box->selectAll();
      });
    }
    if (watched != box_) return false;
    if (e->type() == QEvent::KeyPress && held_) {
      // A key that moves the cursor or the selection gives the box its own ways.
      switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
          held_ = false;
          break;
        default:
          break;
      }
    }
    if (e->type() == QEvent::MouseButtonPress) {
      armed_ = offered() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      held_ = false;
    } else if (e->type() == QEvent::MouseButtonRelease && armed_) {
      armed_ = false;
      if (!box_->hasSelectedText()) box_->selectAll();
    }
    return false;
  }

 private:
  QLineEdit* box_;
  bool held_ = false, armed_ = false;
  QString text_;
};

}  // namespace

void Hold_Selected_Text(QLineEdit* box) {
  if (!box) return;
  auto* hold = static_cast<SelectionHold*>(box->findChild<QObject*>(kHoldName, Qt::FindDirectChildrenOnly));
  if (!hold) hold = new SelectionHold(box);
  hold->hold();
}

void Make_Status_Line(QLineEdit* line) {
  if (!line) return;
  line->setReadOnly(true);
  line->setFocusPolicy(Qt::NoFocus);
  QObject::connect(line, &QLineEdit::textChanged, line, [line] { line->setCursorPosition(0); });
}

}  // namespace nv::shell
