// "SQL Update Specifications...": the user's own update statement (the
// tail after "UPDATE <table> ") or CREATE INDEX on one kind's attribute
// table, run through the attribute tables' one SQL route, with the count of
// records affected; statements saved one a file (.scl customers, .spl
// pipes, .snl nodes) in the settings folder and listed by their line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nv::tables {

// The saved statements' extension of a kind.
std::string sql_statement_extension(int16_t kind);

// The update form ("SQL_Update") is the same dialog without the field
// reference, for customers or pipes only, with the older captions.
class SetSQL : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetSQL(QWidget* parent = nullptr, bool update_form = false);

  QGroupBox *FRM_SQL = nullptr, *FRM_FIELDS = nullptr, *FRM_SAVED = nullptr;
  QLineEdit* DAT0 = nullptr;
  QComboBox* LST_FLDS = nullptr;
  QComboBox* LST0 = nullptr;
  QPushButton* CMD[5] = {};  // 0 Close, 1 Execute, 2 Save, 3 Delete, 4 Execute & Update

  void Form_Load();
  void Make_SQL_List();
  void Save_SQL(const std::string& file, const std::string& statement);
  void Execute_SQL();
  void LST_Click();
  void CMD_Click(int16_t index);
  int16_t kind() const { return kind_; }
  const std::vector<std::string>& files() const { return files_; }

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A kind the form runs statements for: the update form has none for nodes.
  bool kind_served() const;
  int16_t kind_ = 0;
  bool update_form_ = false;
  bool opened_ = false;
  std::vector<std::string> files_;
};

void Show_SetSQL();
// The update form on customers (0) or pipes (1).
void Show_SQL_Update(int16_t kind);

}  // namespace nv::tables
