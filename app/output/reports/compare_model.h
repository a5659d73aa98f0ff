// The model comparison: the open model against another model's saved node,
// pipe, customer and vertex files, read a record at a time, and the report
// <model>.cmp of every compared value that differs; and the options dialog
// in front of it.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <set>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nv::output {

struct CompareOptions {
  std::set<int16_t> checks;  // the item data of the checked rows
  float tolerance = 0;       // coordinate units
  bool has(int16_t item) const { return checks.count(item) != 0; }
};

// Writes <current_model>.cmp comparing with the files <other>.ndt, .pdt,
// .cdt and .vtx. False, with its message shown, when nothing was written.
bool Write_Compare_Report(const std::string& current_model, const std::string& other,
                          const CompareOptions& o);

struct CompareRow {
  const char* caption;
  int16_t item;
};
const std::array<CompareRow, 11>& compare_rows();
// The dialog's own settings file in Settings_Folder.
std::string compare_options_path();

class SetCompareOpts : public QDialog {
  Q_OBJECT
 public:
  explicit SetCompareOpts(QWidget* parent = nullptr);
  ~SetCompareOpts() override;

  QListWidget* LST_OPT = nullptr;
  QLabel *LBL_FUZZY = nullptr, *UNIT_FUZZY = nullptr;
  QLineEdit* DAT_FUZZY = nullptr;
  QPushButton *CMD_CANCEL = nullptr, *CMD_CONTINUE = nullptr;

  void Form_Load();
  void Form_Unload();
  // mode 0 writes the options file from the controls, 1 reads it.
  void Compare_Options_IO(int16_t mode);
  void Report_Compare_Model();
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();

 protected:
  void reject() override { CMD_CANCEL_Click(); }

 private:
  bool unloaded_ = false;
};

SetCompareOpts* Show_SetCompareOpts();
SetCompareOpts* open_compare_dialog();

}  // namespace nv::output
