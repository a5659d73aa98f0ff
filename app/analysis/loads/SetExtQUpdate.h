// The options of a load update from an external customer or node table,
// kept in xqup.ini in the settings folder: how a table value combines with
// the current load, the unmatched-record report, the supply-main check and
// the zero load of an item without a record. The window updates nothing;
// its callers read the file right after it closes.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace nv::analysis {

// xqup.ini: match method (-1 ignore duplicates, 0 add, 1 replace, 2 use
// the larger), report flag, check flag, zero flag, one a line.
struct XqupOptions {
  int32_t method = -1;
  int16_t report = 0, check = 0, zero = 0;
};
std::string xqup_ini_path();
// The values of the lines there are; a missing file or line leaves the
// value given.
XqupOptions Read_Xqup_Ini(const std::string& path, XqupOptions start = {});
// Each value as a printed number (" 1 "), CR LF; the old file stays until
// the new one is whole.
bool Write_Xqup_Ini(const std::string& path, const XqupOptions& o);

class SetExtQUpdate : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetExtQUpdate(QWidget* parent = nullptr);
  QLabel* LBL_LOAD = nullptr;
  QComboBox* LST_LOAD = nullptr;
  QCheckBox* CK_FILE = nullptr;
  QCheckBox* CK_PIPE = nullptr;
  QCheckBox* CK_ZERO = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;
  QPushButton* CMD_CANCEL = nullptr;

  void Form_Load();
  // 0 writes the file from the controls, 1 loads the controls from it.
  void Ini_IO(int16_t action, const std::string& file);
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  // The code of the chosen entry; -1 when the text names none.
  int32_t chosen_code() const;

 protected:
  void Form_Unload() override;
};

// Modal, with Dialog_Result at 0 first; -1 on return when cancelled.
void Show_SetExtQUpdate();

}  // namespace nv::analysis
