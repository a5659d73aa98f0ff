// "Print Settings...": the print dialog of the text and picture reports
// (header view, route profile, gas properties, model notes, text window,
// report viewer, the editor's data panel). Margins and their unit, the
// print font, copies, collate, landscape and the printer, stored in the
// model's print settings; the left and top margins checked against the
// printer's own border; then the window that opened it prints.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::output {

// The grid form ("SetPrintGridReport") is the print dialog of the table
// windows: the same settings with grid lines, page numbers and a status
// line, copies as passes of the table's printing when collating.
class SetPrintShort : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  // `print` prints the opening window; empty: the one registered for the
  // print source, if any.
  explicit SetPrintShort(QWidget* parent = nullptr, std::function<void()> print = {}, bool grid_form = false);

  std::array<QGroupBox*, 3> FRM{};
  std::array<QLineEdit*, 7> DAT{};  // 0 top, 1 bottom, 2 left, 3 right, 4 font size, 5 font name, 6 copies
  std::array<QLabel*, 7> LBL{};     // 3-6 the margin units
  std::array<QCheckBox*, 2> CK{};   // 0 collate, 1 landscape
  QComboBox* LST0 = nullptr;
  QCheckBox *CK_GRID = nullptr, *CK_PG_NUM = nullptr;  // the grid form's
  QLineEdit* PNL = nullptr;                            // the grid form's print status
  std::array<QPushButton*, 2> CMD{};                   // 0 cancel, 1 print
  QPushButton* CMD_SETUP = nullptr;

  void Form_Load();
  void Set_Report_Units();
  void CMD_Click(int16_t index);
  void CMD_SETUP_Click();
  void DAT_DblClick(int16_t index);
  void LBL_Click(int16_t index);

 protected:
  void Form_Unload() override;
  void reject() override { CMD_Click(0); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // False, and nothing stored, when a typed number is refused.
  bool store_fields();
  void print();
  void print_grid();
  // The stored printer made current and the margins checked against it
  // (told when refused).
  bool printer_ready();
  int copies_item() const { return grid_ ? 16 : 36; }
  std::function<void()> print_;
  bool grid_ = false;
  float loaded_unit_ = 0;
};

// The windows' printing by print source, for those that open the dialog by
// its form name.
std::map<int16_t, std::function<void()>>& print_data_targets();

// Shows the dialog for the window numbered `source`; returns the dialog's
// result: 0 printed (or, for the data panel, ready to print), -1 cancelled.
int16_t Show_SetPrintShort(int16_t source, std::function<void()> print = {});

// The table windows' printing by print source, each pass told whether it is
// the first (-1) or a later one (0).
std::map<int16_t, std::function<void(int16_t check_width)>>& grid_print_targets();
// The sources whose windows print themselves after the dialog, once per
// pass (the dialog's result).
bool prints_itself(int16_t source);
int16_t Show_SetPrintGridReport(int16_t source);

}  // namespace nv::output
