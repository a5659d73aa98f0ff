// "Pipe Import Specifications..." and its kin: the options of a pipe,
// valve or service-line import or merge from a shapefile and of a pipe
// import or merge from a CSV file. Source columns are assigned to data
// items, with the source units, scale, shift and fuzzy tolerance; kept in
// .sxi files and in the kind's last-used file that the importer reads.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>

#include "base/chooser_lists.h"
#include "exchange/options/assignment_grid.h"

namespace nv::exchange {

// The last-used file of an import type ("" for a type the dialog does not
// serve).
std::string shp_import_file(int16_t import_type);

class SetSHPImport : public nv::shell::FormDialog {
 public:
  explicit SetSHPImport(QWidget* parent = nullptr);

  QGroupBox* FRM_PIPE = nullptr;
  QLabel *LBL_ASSIGN = nullptr, *LBL_XYUS = nullptr, *LBL_SCALE = nullptr, *LBL_ORIGIN = nullptr,
         *LBL_X = nullptr, *LBL_Y = nullptr;
  std::array<QLabel*, 5> LBL{};
  std::unique_ptr<AssignmentGrid> Grid;
  QComboBox *LST_FUZZY = nullptr, *LST_XYUS_SHP = nullptr, *LST_XYUS_NV = nullptr;
  QCheckBox* CK_PRJ = nullptr;
  QLineEdit *DAT_SCALE = nullptr, *DAT_X = nullptr, *DAT_Y = nullptr;
  QPushButton *CMD_CLEAR = nullptr, *CMD_DFLT = nullptr, *CMD_SAVE = nullptr, *CMD_GET = nullptr,
              *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr, *CMD_CONTINUE = nullptr;

  void Form_Load();
  void Ini_IO(int16_t action, const std::string& path);
  void CK_PRJ_Click();
  void CMD_CLEAR_Click();
  void CMD_DFLT_Click();
  void CMD_SAVE_Click();
  void CMD_GET_Click();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void CMD_CONTINUE_Click();
  // Each number box holds one number in its range; the first that does not
  // is said, and false.
  bool boxes_hold_numbers() override;

 protected:
  void Form_Unload() override;
  void showEvent(QShowEvent* e) override;
};

// Shows the dialog modally with the caption, for exchange_state's
// Import_Type and source path; Dialog_Result 0 to go on, -1 not.
void Show_SetSHPImport(const std::string& caption);

}  // namespace nv::exchange
