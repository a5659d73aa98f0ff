// The trace window "Trace Specifications...": the style of one network
// trace, its highlight colour, the kind of item it starts from, the
// customers and colour options and the sections of its results file. It
// keeps them in nvtrace.ini in the settings folder, which the trace command
// and the store's trace read line by line, and hands the start kind back in
// Dialog_Result (8 node, 9 pipe, 10 customer; -1 cancelled).
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace nv::analysis {

std::string nvtrace_ini_path();

class SetTrace : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetTrace(QWidget* parent = nullptr);
  QComboBox* LST_STYLE = nullptr;
  // OPT(8), OPT(9), OPT(10) at indexes 8 to 10.
  std::array<QRadioButton*, 11> OPT{};
  QLineEdit* DAT = nullptr;
  std::array<QCheckBox*, 7> CK{};  // CK(5) and CK(6)
  QCheckBox* CK_BLEND = nullptr;
  QCheckBox* CK_REPORT = nullptr;
  QListWidget* LST_REPORT = nullptr;
  QPushButton* CMD_RESET = nullptr;
  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_TRACE = nullptr;

  // The report flag (line 3), the results file name (line 4) and the
  // colour the box keeps as decimal text (line 2).
  int16_t Report_Flag = 0;
  std::string Results_File, Color_Text;

  void Form_Load();
  void Get_Ini();
  // False when the file could not be written whole (the old one stays).
  bool Save_Ini();
  void DAT_Click();
  void CK_REPORT_Click();
  void CMD_RESET_Click();
  void CMD_CANCEL_Click();
  void CMD_TRACE_Click();

 protected:
  void Form_Unload() override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Modal; Dialog_Result as above.
void Show_SetTrace();

}  // namespace nv::analysis
