// "Property Table Selection": which six property tables and which pipe
// sizing-group list the open model uses, from the files found in the
// property-table and data-lists folders.
#pragma once

#include <array>
#include <string>

#include "base/chooser_lists.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace nv::tables {

class SetProp : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetProp(QWidget* parent = nullptr);

  QLabel* LBL_PATH = nullptr;
  QPushButton *CMD_PATH = nullptr, *CMD_CLOSE = nullptr, *CMD_CANCEL = nullptr;
  QComboBox *LST_PIPE = nullptr, *LST_REG = nullptr, *LST_COMP = nullptr, *LST_VALVE = nullptr,
            *LST_WELL = nullptr, *LST_FITTING = nullptr, *LST_SIZING_GRP = nullptr,
            *LST_SERVICE_SIZING = nullptr;

  void Form_Load();
  void Read_Lists();
  void CMD_PATH_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override { CMD_CANCEL_Click(); }
};

// Shown modally; Dialog_Result 0 after Close, -1 after Cancel.
void Show_SetProp();

}  // namespace nv::tables
