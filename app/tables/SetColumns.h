// "Columns...": which columns of a table's grid are shown. The caller names
// its window and grid in Columns_Target first.
#pragma once

#include "base/chooser_lists.h"

class QListWidget;
class QPushButton;

namespace nv::tables {

class SetColumns : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetColumns(QWidget* parent = nullptr);

  QListWidget* LST = nullptr;
  QPushButton* CMD[2] = {};

  void Form_Load();
  void CMD_Click(int index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shown modally over Columns_Target; leaves Dialog_Result as it was.
void Show_SetColumns();

}  // namespace nv::tables
