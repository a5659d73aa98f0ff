/*
 * Shows a drawn sheet in a modal dialog and records whether the plot goes on. Size_Picture gives
 * the label the paper's shape and makes a blank image, the sheet is drawn on that image, and
 * Show_Plot_Preview copies it to the label before the dialog runs. Drawing done on the image later
 * stays unseen until show_image is called again.
 */
#include "output/plotting/Plot_Preview.h"

#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::output {

using nv::platform::px_from_twips_x;
using nv::platform::px_from_twips_y;

Plot_Preview::Plot_Preview(QWidget* parent) : FormDialog(parent) {
  setObjectName("Plot_Preview");
  setWindowTitle("Plot Preview...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(px_from_twips_x(7980), px_from_twips_y(5190));
  PICT = new QLabel(this);
  PICT->setToolTip("Plot Preview");
  PICT->setStyleSheet("background-color: white; border: 1px solid gray;");
  PICT->setGeometry(px_from_twips_x(120), px_from_twips_y(60), px_from_twips_x(6135), px_from_twips_y(4395));
  CMD[0] = new QPushButton("Ca&ncel", this);
  CMD[0]->setToolTip("Click To Exit Without Plotting");
  CMD[1] = new QPushButton("&Continue...", this);
  CMD[1]->setToolTip("Click To Proceed To Plot The Selected Display");
  connect(CMD[0], &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(CMD[1], &QPushButton::clicked, this, [this] { CMD_Click(1); });
}

void Plot_Preview::Form_Load() {
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormPlot_Preview, 0.5f, 0.5f, 0);
}

void Plot_Preview::Size_Picture(double page_width, double page_height) {
  // A page without a real width and height leaves the picture as it was, and the divisions below
  // never meet a zero.
  if (page_width <= 0 || page_height <= 0) return;
  // The height stays; the width follows the paper unless it would not fit
  // the form, when the width is the limit and the height follows.
  const double form_w = nv::platform::twips_from_px_x(width());
  // With the first height of 4395 twips, a page of 8.5 by 11 gives a width of about 3396, which
  // fits. A page of 34 by 11 would need about 13585, so the width is held to 7980 - 600 = 7380 and
  // the height drops to about 2388.
  double h = nv::platform::twips_from_px_y(PICT->height());
  double w = h * page_width / page_height;
  if (form_w - 600 < w) {
    w = form_w - 600;
    h = w * page_height / page_width;
  }
  PICT->resize(px_from_twips_x(w), px_from_twips_y(h));
  image = QImage(PICT->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  // The form itself keeps its size, so Qt would send no resize event; calling the handler directly
  // centres the new picture and moves the buttons below it.
  QResizeEvent e(size(), size());
  resizeEvent(&e);
}

void Plot_Preview::show_image() { PICT->setPixmap(QPixmap::fromImage(image)); }

void Plot_Preview::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  const int w = width();
  PICT->move((w - PICT->width()) / 2, PICT->y());
  // The buttons meet at the middle of the form and leave 300 twips free at each side.
  const int bw = (w - px_from_twips_x(600)) / 2;
  const int top = PICT->y() + PICT->height() + px_from_twips_y(120);
  CMD[0]->setGeometry(w / 2 - bw, top, bw, px_from_twips_y(375));
  CMD[1]->setGeometry(w / 2, top, bw, px_from_twips_y(375));
}

void Plot_Preview::CMD_Click(int index) {
  // The answer is stored before done() ends the dialog, so it is in place when the modal call
  // returns.
  nv::shell::settings_globals().Dialog_Result = index == 0 ? -1 : 0;
  done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
  nv::platform::process_events();
}

void Plot_Preview::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormPlot_Preview, 0, 0); }

void Show_Plot_Preview(Plot_Preview& preview) {
  preview.show_image();
  // Closed by other means than its buttons: nothing is plotted.
  nv::shell::run_modal(preview, [&preview] { preview.CMD_Click(0); });
  if (!preview.unloaded()) preview.CMD_Click(0);
}

}  // namespace nv::output
