// "Import Specifications..." of a KML import or merge: the source file's
// folders assigned to pipe sizes, the fuzzy tolerance, the pipe length
// unit and the customer folder; kept in .kmi files and in kmlimp.ini,
// which the KML reader opens.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "exchange/options/assignment_grid.h"

namespace nv::exchange {

class SetKMLImport : public nv::shell::FormDialog {
 public:
  explicit SetKMLImport(QWidget* parent = nullptr);
  static constexpr int kFolderSlots = 200;
  static constexpr int kRows = 31;  // row 0 the header

  std::vector<std::string> Folder_Names;  // slots 1 to Folder_Count, raw
  int16_t Folder_Count = 0;
  // Loading stopped: no source file to take folders from.
  bool No_Source = false;

  QTabWidget* TB = nullptr;
  std::array<QWidget*, 2> FRM{};
  std::array<QLabel*, 12> LBL{};
  std::unique_ptr<AssignmentGrid> Grid;
  std::array<QComboBox*, 2> LST_ED{};  // the grid's folder and size editors
  QComboBox *LST_FUZZY = nullptr, *LST_LUS = nullptr, *LST_MDLUS = nullptr, *LST_CUST = nullptr,
            *LST_SERV = nullptr, *LST_GTX = nullptr, *LST_VALVE = nullptr, *LST_REG = nullptr;
  QLabel* LBL_XYUS = nullptr;
  QCheckBox *CK_MULTI_C = nullptr, *CK_CID = nullptr;
  QPushButton *CMD_CLEAR = nullptr, *CMD_CONTINUE = nullptr, *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr,
              *CMD_DEFAULT = nullptr, *CMD_SAVE = nullptr, *CMD_OPEN = nullptr;

  void Form_Load();
  void Ini_IO(int16_t action, const std::string& path);
  void LST_CUST_Click();
  void TB_Click();
  void CMD_CLEAR_Click();
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void CMD_DEFAULT_Click();
  void CMD_OPEN_Click();
  void CMD_SAVE_Click();
  // The tolerance box holds one number a single holds; else it is said,
  // its page in front, and false.
  bool boxes_hold_numbers() override;

 protected:
  void Form_Unload() override;
  void showEvent(QShowEvent* e) override;
};

// Shows the dialog modally with the caption; Dialog_Result 0 to go on, -1
// not (also when the source file is missing: the dialog does not open).
void Show_SetKMLImport(const std::string& caption);

}  // namespace nv::exchange
