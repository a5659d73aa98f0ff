// "Report Options...": the decimals each class of value is shown with, the
// basis of the pipe tables' pressure drop per length and its unit, the sort
// order of data reports on opening, the unit of print and plot margins, and
// the exceptions the solution log lists. Close applies them to the model,
// Save As Default also to the program's defaults file.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace nv::platform {
class FlexGrid;
}

namespace nv::output {

class SetReport : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetReport(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 4> FRM{};
  nv::platform::FlexGrid* GRD = nullptr;
  QComboBox* LST_ED = nullptr;
  QComboBox* LST_LUS = nullptr;
  QLineEdit* DAT_DROP = nullptr;
  std::array<QRadioButton*, 5> OPT{};  // 0 inches, 1 millimetres; 2 never, 3 ascending, 4 descending
  QListWidget* LST0 = nullptr;         // the exceptions
  std::array<QPushButton*, 3> CMD{};   // 0 cancel, 1 close, 2 save as default

  void Form_Load();
  // False, and nothing stored, when a typed number is refused.
  bool Save_Data();
  void Save_LST_ED(int16_t save);
  void GRD_Click(int32_t row, int32_t col);
  void LST_ED_Key(int16_t key);
  void TB_Click();
  void CMD_Click(int16_t index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t edited_row_ = 0;
};

void Show_SetReport();

}  // namespace nv::output
