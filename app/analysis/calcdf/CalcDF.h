// "Design Factor Calculation...": the design factor that makes the total
// system flow (fixed loads plus the design factor times the adjustable
// ones) equal a desired flow, applied to the header on request.
#pragma once

#include <cstdint>

#include "base/chooser_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::analysis {

// The consumption of the live, solved nodes in base flow units: the
// adjustable and the fixed total (both 0 or negative).
struct DesignLoads {
  double adjustable = 0, fixed = 0;
};
DesignLoads Sum_Design_Loads();

class CalcDF : public nv::shell::FormDialog {
 public:
  explicit CalcDF(QWidget* parent = nullptr);
  QLineEdit *DAT_DF = nullptr, *DAT_Q = nullptr, *DAT_Q_CALC = nullptr, *DAT_DF_CALC = nullptr;
  QComboBox* LST_QUS = nullptr;
  QLabel* UNITS_QUS = nullptr;
  QPushButton *CMD_CALC = nullptr, *CMD_APPLY = nullptr, *CMD_CLOSE = nullptr;

  void Form_Load();
  void CMD_CALC_Click();
  void CMD_APPLY_Click();
  void CMD_CLOSE_Click();
  void LST_QUS_Click();

 protected:
  void Form_Unload() override;
  void reject() override { CMD_CLOSE_Click(); }
};

void Show_CalcDF();

}  // namespace nv::analysis
