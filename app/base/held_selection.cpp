#include "base/held_selection.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace nv::shell {
namespace {

constexpr const char* kHoldName = "nv_selection_hold";

class SelectionHold : public QObject {
 public:
  explicit SelectionHold(QLineEdit* box) : QObject(box), box_(box) {
    setObjectName(kHoldName);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { held_ = false; });
  }
  void hold() {
    box_->selectAll();
    held_ = true;
    away_ = false;
    text_ = box_->text();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // Leaving the focus takes the selection away; the offer stands.
    if (e->type() == QEvent::FocusOut && held_ && box_->selectedText() == box_->text()) away_ = true;
    if (e->type() == QEvent::MouseButtonPress) {
      // Held while the text is the one offered and still wholly selected,
      // or was when the box last left the focus (the press gives it back
      // before it reaches the box).
      const bool whole = box_->selectedText() == box_->text() || away_ || !box_->hasFocus();
      away_ = false;
      armed_ =
          held_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && box_->text() == text_ && whole;
      held_ = false;
    } else if (e->type() == QEvent::MouseButtonRelease && armed_) {
      armed_ = false;
      if (!box_->hasSelectedText()) box_->selectAll();
    }
    return false;
  }

 private:
  QLineEdit* box_;
  bool held_ = false, armed_ = false, away_ = false;
  QString text_;
};

}  // namespace

void Hold_Selected_Text(QLineEdit* box) {
  if (!box) return;
  auto* hold = static_cast<SelectionHold*>(box->findChild<QObject*>(kHoldName, Qt::FindDirectChildrenOnly));
  if (!hold) hold = new SelectionHold(box);
  hold->hold();
}

}  // namespace nv::shell
