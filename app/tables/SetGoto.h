// "Go To Record...": reads a record number, or first or last, into
// Goto_Record for the calling table to scroll to.
#pragma once

#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nv::tables {

// The record a go-to text names: 1000000 for any text holding an L, 1 for
// one holding an F, else its number with halves to even, at least 1; 0 for
// a text that is none of these (no number, or one that only begins it).
int32_t goto_record_of(const std::string& text);

class SetGoto : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetGoto(QWidget* parent = nullptr);

  QGroupBox* FRM = nullptr;
  QLineEdit* DAT = nullptr;
  QPushButton* CMD[2] = {};

  void Form_Load();
  void CMD_Click(int index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Dialog_Result 0 after Continue (Goto_Record set), -1 after Cancel.
void Show_SetGoto(QWidget* caller);

}  // namespace nv::tables
