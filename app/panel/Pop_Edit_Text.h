// The "Edit User Text Value..." window: a long user text edited in a box
// with its character count.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace nv::editor {

class Pop_Edit_Text : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit Pop_Edit_Text(QWidget* parent = nullptr);
  QPlainTextEdit* DAT0 = nullptr;  // DAT(0)
  QLabel* LBL4 = nullptr;          // LBL(4)
  QPushButton* cmd0 = nullptr;     // "&Apply"
  QPushButton* cmd2 = nullptr;     // "Ca&ncel"

  void Form_Load();
  void DAT_Change();
  void cmd_Click(int16_t index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the window modally over Edit_Text_Value; Dialog_Result 0 applied,
// -1 cancelled.
int16_t Show_Pop_Edit_Text();

}  // namespace nv::editor
