// "Multiple Edit Specifications...": sets one field of every item of the
// selection (one kind) through the field update engine, or hands a command
// code back to the window that opened it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace nv::tables {

// The commands of a kind (caption, code), and whether Apply takes a code
// as a command of that kind.
struct MultiEditCommand {
  const char* caption;
  int32_t code;
};
const std::vector<MultiEditCommand>& multi_edit_commands(int16_t kind);
bool multi_edit_accepts(int16_t kind, int32_t code);

class SetMultiEdit : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetMultiEdit(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  QGroupBox* FRM[3] = {};
  QLabel* LBL[5] = {};
  QComboBox* LST_SET = nullptr;
  QComboBox* LST_EQUAL = nullptr;
  QComboBox* LST_CMD = nullptr;
  QComboBox* LST[5] = {};  // 3 and 4 the attribute tab's item and value
  QPushButton* CMD_APPLY = nullptr;
  QPushButton* CMD_SOLVE = nullptr;
  QPushButton* CMD_CLOSE = nullptr;

  void Form_Load();
  void Hide_Cmd_Solve();
  void Get_Lst_Idx(QComboBox*& item, QComboBox*& value) const;
  void TB_Click();
  void LST_SET_Click();
  void LST_Click(int index);
  void LST_EQUAL_Click();
  void CMD_APPLY_Click();
  void CMD_SOLVE_Click();
  void CMD_CLOSE_Click();

  bool changes_applied() const { return changes_applied_; }

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void item_changed(QComboBox* item, QComboBox* value);
  bool close_form();
  int16_t kind_ = 0;
  bool list_ready_ = false, changes_applied_ = false;
};

// Shows the dialog modally over the selection; kind as Multi_Edit_Kind
// (negative from a table). Dialog_Result as the dialog leaves it.
void Show_SetMultiEdit(int16_t kind);

}  // namespace nv::tables
