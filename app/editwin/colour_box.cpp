#include "editwin/colour_box.h"

#include <QMouseEvent>

#include "base/text_conversion.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/win_colour.h"

namespace nv::editor {

ColourBox::ColourBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setCursor(Qt::PointingHandCursor);
  set_back_colour(0);
}

void ColourBox::set_back_colour(int32_t c) {
  back_ = c;
  setStyleSheet(QString("QLineEdit { background-color: %1; }").arg(nv::platform::qcolor_from_win(c).name()));
}

bool ColourBox::pick() {
  clear();
  int32_t start = 0;
  nv::platform::to_int32_half_even(nv::shell::Text_To_Num(Tag), start);
  int32_t chosen = 0;
  if (!nv::platform::choose_color(start, nv::platform::NV_CC_RGBINIT, chosen)) return false;
  set_back_colour(chosen);
  Tag = std::to_string(chosen);
  return true;
}

void ColourBox::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) emit clicked();
}

// A double click is the second click of the pair: the chooser opened on the first.
void ColourBox::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

}  // namespace nv::editor
