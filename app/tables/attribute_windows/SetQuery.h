// "Query Specifications...": one search condition over nodes, pipes or
// customers (their attribute fields included) run through the query
// engine, the count of matches reported, and the result handed to the
// window that opened it (a table's rows, the selection set, the colour
// query's kind); saved settings kept as .qry files.
#pragma once

#include <cstdint>

#include "base/chooser_lists.h"
#include "tables/attribute_windows/saved_specs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace nv::tables {

// The field code of the last colour query, offered again when the colour
// settings open the dialog.
struct QueryDialogGlobals {
  int16_t Color_Query_Field = 0;
};
QueryDialogGlobals& query_dialog_globals();

class SetQuery : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetQuery(QWidget* parent = nullptr);

  QGroupBox *FRM_FIND = nullptr, *FRM_SAVED = nullptr;
  QLabel *LBL_WHERE = nullptr, *LBL_IS = nullptr, *LBL_TO = nullptr;
  QComboBox* LST_WHERE = nullptr;
  QComboBox* LST[4] = {};  // 1 relation, 2 value, 3 saved settings
  QPushButton* CMD[4] = {};

  void Form_Load();
  void LST_WHERE_Click();
  void LST_Click(int16_t index);
  void CMD_Click(int16_t index);
  const SavedSpecs& saved() const { return saved_; }

 protected:
  void Form_Unload() override;
  // Enter in a list moves the focus on.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool opened_ = false;
  SavedSpecs saved_;
};

// Modal over Query_Caller as the opener set it.
void Show_SetQuery();

}  // namespace nv::tables
