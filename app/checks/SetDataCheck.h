// "Data Check Specifications...": the limits and switches of the data
// check on four tabs, kept per model in <model>.chk, and the run that
// writes <model>.dck and offers it in the report viewer.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <string>

#include "base/chooser_lists.h"
#include "checks/data_check.h"

namespace nv::checks {

class SetDataCheck : public nv::shell::FormDialog {
 public:
  explicit SetDataCheck(QWidget* parent = nullptr);
  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 4> FRM{};
  std::array<QLineEdit*, kLimits> DAT{};
  std::array<QCheckBox*, kSwitches> CK{};
  std::array<QListWidget*, 1> LST{};
  QLineEdit* WORKING = nullptr;
  QPushButton *CMD_CHECK = nullptr, *CMD_CLEAR = nullptr, *CMD_CLOSE = nullptr;

  void Form_Load();
  void TB_Click();
  void CMD_CHECK_Click();
  void CMD_CLEAR_Click();
  void CMD_CLOSE_Click();
  void Get_Data(const std::string& path);
  void Save_Data(const std::string& path);
  void Clear_Form();
  void Check_Data();
  // <model>.chk and <model>.dck.
  static std::string spec_path();
  static std::string report_path();

 protected:
  void Form_Unload() override;
  // Escape is the Close button: during a check it is the check's Cancel.
  void reject() override { CMD_CLOSE_Click(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The run's limits and switches from the controls; false when a limit
  // box is no number (said).
  bool read_run_variables();
  // Every limit one number or empty (none), the first that is neither refused
  // in words with the focus in it.
  bool limits_hold_numbers();
};

// Shows the dialog modally (Miscellaneous > Data Check).
void Show_SetDataCheck();

}  // namespace nv::checks
