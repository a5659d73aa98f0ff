// "Trace & Update Data Specifications...": the trace style, highlight
// colour, start kind and customer highlight of a trace whose route then
// gets one value in one field. Kept in traceup.ini in the settings folder,
// which the trace-and-update command and the store's trace read line by
// line; Dialog_Result hands back the start kind (8 node, 9 pipe, 10
// customer; -1 cancelled).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nv::analysis {

std::string traceup_ini_path();

class SetTraceUp : public nv::shell::FormDialog {
 public:
  explicit SetTraceUp(QWidget* parent = nullptr);
  QComboBox* LST_STYLE = nullptr;
  std::array<QRadioButton*, 11> OPT{};  // OPT(8) to OPT(10)
  QLineEdit* DAT = nullptr;
  std::array<QCheckBox*, 6> CK{};       // CK(5)
  std::array<QComboBox*, 2> LST{};      // LST(0) "Set...", LST(1) "Equal To..."
  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_TRACE = nullptr;
  int32_t Highlight_Color = 0;

  void Form_Load();
  // 0 writes traceup.ini from the controls, 1 loads them from it; false
  // when the file could not be written whole (the old one stays).
  bool Ini_IO(int16_t action);
  void LST0_Click();
  void LST1_Click();
  void DAT_Click();
  void CMD_CANCEL_Click();
  void CMD_TRACE_Click();

 protected:
  void Form_Unload() override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool loaded_ = false;
};

// Modal; Dialog_Result as above.
void Show_SetTraceUp();

}  // namespace nv::analysis
