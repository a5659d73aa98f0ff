// "Bill Of Materials Options...": the thirteen choices of the general bill
// of materials, kept as report options 38 to 50. Continue leaves
// Dialog_Result 0, Cancel -1.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QListWidget;
class QPushButton;

namespace nv::output {

class SetBOM : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetBOM(QWidget* parent = nullptr);

  QListWidget* LST = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 0 continue, 1 cancel

  void Form_Load();
  void CMD_Click(int16_t index);

 protected:
  void Form_Unload() override;
};

void Show_SetBOM();

}  // namespace nv::output
