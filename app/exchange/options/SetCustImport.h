// "Customer Import Specifications..." of a customer import or merge from a
// shapefile or a CSV file: source fields or columns assigned to customer
// items, units, scale and shift, how a merge matches customers and merges
// their loads, service lines and negative loads; kept in .cxi files and in
// the last-used file the customer reader opens.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <string>

#include "base/chooser_lists.h"
#include "exchange/options/assignment_grid.h"

namespace nv::exchange {

// The last-used file of a customer import type ("" for another type).
std::string cust_import_file(int16_t import_type);

class SetCustImport : public nv::shell::FormDialog {
 public:
  explicit SetCustImport(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  std::array<QWidget*, 2> FRM{};  // FRM_GEN and the page of the three frames
  QWidget*& FRM_GEN = FRM[0];
  QGroupBox *FRM_MATCH = nullptr, *FRM_SERVICE = nullptr, *FRM_OPT = nullptr;
  std::array<QLabel*, 4> LBL{};
  QLabel *LBL_XYUS = nullptr, *LBL_SCALE = nullptr, *LBL_ORIGIN = nullptr, *LBL_X = nullptr, *LBL_Y = nullptr,
         *LBL_MATCH = nullptr, *LBL_LOAD = nullptr, *LBL_FUZZY = nullptr, *LBL_ASS_OPT = nullptr,
         *LBL_SERV_MAX = nullptr;
  std::unique_ptr<AssignmentGrid> Grid;
  QComboBox *LST_XYUS_SHP = nullptr, *LST_XYUS_NV = nullptr, *LST_MATCH = nullptr, *LST_LOAD = nullptr,
            *LST_FUZZY = nullptr;
  QCheckBox *CK_PRJ = nullptr, *CK_SERV_LINES = nullptr, *CK_NEG_LOAD = nullptr;
  QRadioButton *OPT_MAIN = nullptr, *OPT_PID = nullptr;
  QLineEdit *DAT_SCALE = nullptr, *DAT_X = nullptr, *DAT_Y = nullptr, *DAT_SERV_MAX = nullptr;
  QPushButton *CMD_CLEAR = nullptr, *CMD_DFLT = nullptr, *CMD_SAVE = nullptr, *CMD_GET = nullptr,
              *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr, *CMD_CONTINUE = nullptr;

  void Form_Load();
  void Ini_IO(int16_t action, const std::string& path);
  void LST_MATCH_Click();
  void CK_SERV_LINES_Click();
  void OPT_MAIN_Click();
  void OPT_PID_Click();
  void TB_Click();
  void CMD_CLEAR_Click();
  void CMD_DFLT_Click();
  void CMD_SAVE_Click();
  void CMD_GET_Click();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void CMD_CONTINUE_Click();
  // Each number box the options use holds one number in its range; the
  // first that does not is said, its page in front, and false.
  bool boxes_hold_numbers() override;

 protected:
  void Form_Unload() override;
  void showEvent(QShowEvent* e) override;
  // The dialog has no close box: Escape cancels, as Cancel does.
  void reject() override;
};

// Shows the dialog modally with the caption, for exchange_state's
// Import_Type and source path; Dialog_Result 0 to go on, -1 not.
void Show_SetCustImport(const std::string& caption);

}  // namespace nv::exchange
