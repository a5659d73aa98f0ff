// "KML Export Settings...": the kinds a KML export writes, the items each
// kind's placemarks carry and a colour per pipe size; kept in .kme files
// and in kmlexp.ini, which the KML writer opens.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <string>

#include "base/chooser_lists.h"
#include "exchange/options/assignment_grid.h"

namespace nv::exchange {

class SetKMLExport : public nv::shell::FormDialog {
 public:
  explicit SetKMLExport(QWidget* parent = nullptr);
  static constexpr int kRows = 31;  // row 0 the header

  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 4> FRM{};    // 1 pipes, 2 nodes, 3 customers
  std::array<QCheckBox*, 4> CK{};     // CK_PIPE, CK_NODE, CK_CUST at 1 to 3
  std::array<QListWidget*, 4> LST{};  // their item lists, at 1 to 3
  QCheckBox *&CK_PIPE = CK[1], *&CK_NODE = CK[2], *&CK_CUST = CK[3];
  std::unique_ptr<AssignmentGrid> Grid;
  QComboBox *LST_ED_ST = nullptr, *LST_ED_COLOR = nullptr;
  QPushButton *CMD_CONTINUE = nullptr, *CMD_CANCEL = nullptr, *CMD_SAVE = nullptr, *CMD_GET = nullptr,
              *CMD_CLEAR = nullptr;

  void Form_Load();
  void Ini_IO(int16_t mode, const std::string& path);
  void Clear_Form();
  void CK_Click(int kind);
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  void CMD_GET_Click();
  void CMD_SAVE_Click();

 protected:
  void Form_Unload() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the dialog modally; Dialog_Result 0 to go on, -1 not.
void Show_SetKMLExport();

}  // namespace nv::exchange
