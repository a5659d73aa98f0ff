// The fuzzy-tolerance dialogs: one tolerance in coordinate units, kept as
// text in the report options (offered again next time), and the editor's
// call that shows the dialog and answers the tolerance or -1.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "base/chooser_lists.h"

namespace nv::editor {

class SetFuzzy : public nv::shell::FormDialog {
 public:
  // With units, the narrower box followed by the model's length unit.
  explicit SetFuzzy(bool with_units = false, QWidget* parent = nullptr);
  QLineEdit* DAT = nullptr;  // DAT(0), or DAT_L with units
  QLabel* UNITS = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;
  QPushButton* CMD_CANCEL = nullptr;

  void Form_Load();
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  // 0 writes the dialog's file, 1 reads it into the box.
  void Ini_IO(int16_t action);
  std::string ini_path() const;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool with_units_;
};

// The tolerance text cut at the first NUL, CR or LF and right-trimmed.
std::string fuzzy_text(const std::string& text);
// Shows the dialog modally: -1 when cancelled, else the tolerance.
float Ask_Fuzzy_Tolerance();

}  // namespace nv::editor
