// The chooser of the kind of a new background attachment: a sorted list of
// file kinds (the map service only while the online map is on); its answer,
// the kind code or -1, goes into Dialog_Result, and the entry shown is
// remembered in its placement, after Cancel too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/chooser_lists.h"
#include "lists/list_control.h"

class QListWidget;
class QPushButton;
class QGroupBox;

namespace nv::background {

class SetAttachmentType : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetAttachmentType(QWidget* parent = nullptr);

  QGroupBox* FRM = nullptr;
  QListWidget* LST = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 0 Cancel, 1 Continue
  std::unique_ptr<nv::lists::ListControl> list;

  void CMD_Click(int16_t index);

 protected:
  void Form_Unload() override;
};

// Shows the chooser modally; the answer is left in Dialog_Result.
void Show_SetAttachmentType();

}  // namespace nv::background
