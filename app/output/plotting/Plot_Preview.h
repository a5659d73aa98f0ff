// The plot preview: the sheet about to be printed, drawn into its picture,
// with Continue and Cancel; the answer is left in Dialog_Result.
#pragma once

#include <QImage>
#include <QLabel>
#include <cstdint>

#include "base/chooser_lists.h"

class QPushButton;

namespace nv::output {

class Plot_Preview : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit Plot_Preview(QWidget* parent = nullptr);
  // The picture (white, kept as drawn) and its size in twips.
  QLabel* PICT = nullptr;
  QImage image;
  QPushButton* CMD[2] = {nullptr, nullptr};  // 0 Cancel, 1 Continue

  void Form_Load();
  // Gives the picture the paper's proportions (page width and height in
  // any one unit) and a white image of that size to draw on.
  void Size_Picture(double page_width, double page_height);
  void CMD_Click(int index);
  void show_image();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void Form_Unload() override;
};

// Shows the preview modally; Dialog_Result 0 after Continue, -1 after Cancel.
void Show_Plot_Preview(Plot_Preview& preview);

}  // namespace nv::output
