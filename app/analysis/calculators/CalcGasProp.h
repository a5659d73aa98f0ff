// The gas properties calculator: a 24-component composition, its
// properties at the model's base conditions, .prp files (the model's own
// <model>.prp is the solver's gas composition), a one-page printed report,
// and Apply, which writes the properties into every node of the model
// (opened from the Analysis menu) or into the default values window
// (opened from there). Modal; its last inputs live in property.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nv::platform {
class ReportPrinter;
class VbTextReader;
}  // namespace nv::platform

namespace nv::analysis {

class CalcGasProp : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  // caller: 1 the Analysis menu, 3 the default values window.
  explicit CalcGasProp(int16_t caller, QWidget* parent = nullptr);

  void Form_Load();
  void CMD_Click(int index);
  void LST_Click(int index);
  void Calculate();
  void Clear();
  void Apply();
  // Open and Save through the file chooser; false when cancelled.
  bool Open_File();
  bool Save_File();
  // Writes the window's state; false, after telling the user when `tell`,
  // when the file could not be written (the old file then stays).
  bool Write_Prp_File(const std::string& path, bool tell);
  // Reads a file of the window's layout: false when its tag is wrong.
  bool Read_Prp_File(const std::string& path);
  // The report on the printer the print dialog chose.
  void Print_Data();
  void Print_Data(nv::platform::ReportPrinter& printer);

  static std::string ini_path();

  int16_t Gas_Calc_Caller = 0;
  std::string Prp_File_Name;
  std::array<QLineEdit*, 24> DAT{};
  std::array<QLineEdit*, 4> PNL{};
  std::array<QComboBox*, 3> LST{};
  std::array<QPushButton*, 7> CMD{};

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void Read_Prp_Values(nv::platform::VbTextReader& in);
  void select_position(int list, int16_t position);
  bool results_ready() const;
  void apply_to_nodes();
  void apply_to_defaults();
  bool loading_ = false;
};

// The window from the Analysis menu (mode 1) or the defaults (mode 3), modal.
void Show_CalcGasProp(int16_t caller);

}  // namespace nv::analysis
