// "Import Specifications..." of a DXF import, merge or purge: the
// drawing's layers assigned to pipe sizes, the tolerance, arc resolution
// and pipe length unit, the drawing's units, scale and shift, and the
// customer, service-line and valve layers; kept in .dxi files and in
// dxfimp.ini, which the DXF reader opens.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <string>

#include "base/chooser_lists.h"
#include "exchange/options/assignment_grid.h"

namespace nv::exchange {

class SetDXFImport : public nv::shell::FormDialog {
 public:
  explicit SetDXFImport(QWidget* parent = nullptr);
  static constexpr int kRows = 31;  // row 0 the header

  // Loading stopped: no source file to take layers from, or one without a
  // layer table (the user was told): nothing to import.
  bool No_Source = false;

  QTabWidget* TB = nullptr;
  std::array<QWidget*, 2> FRM{};
  std::array<QLabel*, 16> LBL{};
  std::unique_ptr<AssignmentGrid> Grid;
  std::array<QComboBox*, 2> LST_ED{};  // the grid's layer and size editors
  std::array<QComboBox*, 11> LST{};    // no LST(4)
  std::array<QLineEdit*, 3> DAT{};
  std::array<QCheckBox*, 3> CK{};
  std::array<QPushButton*, 6> CMD{};
  QPushButton* CMD_CLOSE = nullptr;
  QLabel* LBL_XYUS = nullptr;

  void Form_Load();
  void Ini_IO(int16_t action, const std::string& path);
  void CMD_Click(int index);
  void CMD_CLOSE_Click();
  void LST_Click(int index);
  void TB_Click();
  // Each number box holds one number in its range; the first that does not
  // is said, its page in front, and false.
  bool boxes_hold_numbers() override;

 protected:
  void Form_Unload() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the dialog modally with the caption; Dialog_Result 0 to go on, -1
// not (also when the source file is missing: the dialog does not open).
void Show_SetDXFImport(const std::string& caption);

}  // namespace nv::exchange
