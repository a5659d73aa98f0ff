// The window that gives a model schematic coordinates: from a start node,
// every node reached through live pipes is placed at its pipe's length
// from the node it was reached from, in fixed directions, as one undo step.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::background {

class CalcXY : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit CalcXY(QWidget* parent = nullptr);

  QLabel* LBL = nullptr;
  QLineEdit* TXT = nullptr;
  std::array<QPushButton*, 2> CMD{};

  void CMD_Click(int16_t index);
  void Calc_XY();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

void Show_CalcXY();

}  // namespace nv::background
