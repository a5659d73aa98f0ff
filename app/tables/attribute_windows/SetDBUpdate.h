// "Database Update Specifications...": set a model field of the items of
// one kind equal to a field of their attribute records, for every item or
// the items a search condition finds, as one undo step that Restore takes
// back; the search saved as .qry settings, the last choices of each
// kind kept in SetDBUpdate_cat.ini, _pat.ini or _nat.ini ("DBUP_10").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/chooser_lists.h"
#include "tables/attribute_windows/saved_specs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace nv::tables {

// The five boxes' texts and list positions as the settings file keeps them.
struct DbUpdateSettings {
  std::array<std::string, 5> texts;
  std::array<int32_t, 5> positions{-1, -1, -1, -1, -1};
};
// Every line whole, blanks at its ends dropped; nothing for a file of
// another layout. A line missing leaves the rest as they were.
std::optional<DbUpdateSettings> read_dbupdate_settings(std::string_view bytes);
std::string dbupdate_settings_text(const DbUpdateSettings& s);
// The settings file of a kind (0 customers, 1 pipes, 2 nodes).
std::string dbupdate_settings_path(int16_t kind);

class SetDBUpdate : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetDBUpdate(QWidget* parent = nullptr);

  QGroupBox *FRM_SET = nullptr, *FRM_SEARCH = nullptr, *FRM_SAVED = nullptr;
  QLabel* LBL[6] = {};  // 0 "To...", 1 "Set...", 2 "Equal To...", 3 "Is...", 4 "Where..."
  QComboBox* LST[6] = {};
  QPushButton* CMD_APPLY = nullptr;
  QPushButton* CMD[5] = {};  // 1 Close, 2 Save, 3 Delete, 4 Restore

  void Form_Load();
  void LST_Click(int16_t index);
  void CMD_APPLY_Click();
  void CMD_Click(int16_t index);
  void Save_Data(const std::string& file);
  void Get_Data(const std::string& file);
  bool applied() const { return applied_; }
  int16_t kind() const { return kind_; }

 protected:
  void Form_Unload() override;
  // Enter in a list moves the focus on.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int16_t kind_ = 0;
  bool applied_ = false;
  SavedSpecs saved_;
};

void Show_SetDBUpdate();

}  // namespace nv::tables
