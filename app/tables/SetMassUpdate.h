// "Mass Update Specifications...": sets one field to one value on every item
// of one kind, or on the items a search condition finds (on that kind or a
// related one), through the field update and item search engine; keeps its
// choices in SetMassUpdate.ini, saves searches as .qry files and undoes its
// own last update.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/undo_journal.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace nv::tables {

// The engine the dialog drives (tests record the calls).
struct MassUpdateEngine {
  std::function<void(int16_t target_field, int16_t search_field, int16_t& relation, const std::string& value,
                     int32_t value_code, int16_t& mode)>
      Run_Item_Search;
  std::function<void(int16_t field, const std::string& value, int16_t relation, std::optional<int32_t> entry,
                     const std::string& search_text)>
      Apply_Field_Update;
};
MassUpdateEngine& mass_update_engine();
void reset_mass_update_engine();

// Mass_Update_Type codes.
inline constexpr int16_t kMupLines = 1, kMupNodes = 2, kMupPipes = 3, kMupCusts = 4, kMupSymbols = 8,
                         kMupTexts = 9, kMupCustAtt = 20, kMupPipeAtt = 22, kMupNodeAtt = 26;

// The engine's Search_Mode for an update type and a search item type; 0
// for a pair the dialog does not offer.
int16_t Mass_Update_Search_Mode(int16_t update_type, int16_t search_type);

class SetMassUpdate : public QWidget {
  Q_OBJECT
 public:
  explicit SetMassUpdate(QWidget* parent = nullptr);

  QGroupBox* FRM[3] = {};
  QLabel* LBL[7] = {};
  QComboBox* LST_MUP_TYPE = nullptr;
  QComboBox* LST_SET = nullptr;
  QComboBox* LST_EQUAL = nullptr;
  QRadioButton* OPT_ALL = nullptr;
  QRadioButton* OPT_WHERE = nullptr;
  QComboBox* LST_SEL_TYPE = nullptr;
  QComboBox* LST_WHERE = nullptr;
  QComboBox* LST_IS = nullptr;
  QComboBox* LST_TO = nullptr;
  QComboBox* LST_SPEC = nullptr;
  QPushButton* CMD_SAVE_SPEC = nullptr;
  QPushButton* CMD_DEL_SPEC = nullptr;
  QPushButton* CMD_APPLY = nullptr;
  QPushButton* CMD_RESTORE = nullptr;
  QPushButton* CMD_CLOSE = nullptr;

  void Form_Load();
  void Form_Unload();
  void Ini_IO(int16_t mode);
  void Set_Where(int16_t enabled);
  void Set_Sel_Type(int16_t update_type);

  void LST_MUP_TYPE_Click();
  void LST_SEL_TYPE_Click();
  void LST_SET_Click();
  void LST_WHERE_Click();
  void LST_EQUAL_Click();
  void LST_TO_Click();
  void LST_SPEC_Click();
  void OPT_ALL_Click();
  void OPT_WHERE_Click();
  void CMD_APPLY_Click();
  void CMD_RESTORE_Click();
  void CMD_SAVE_SPEC_Click();
  void CMD_DEL_SPEC_Click();
  void CMD_CLOSE_Click();

  bool data_changed() const { return data_changed_; }
  const std::vector<std::string>& spec_files() const { return files_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void list_saved();
  void value_click(QComboBox* combo);
  // The colour chooser opens only on a user's pick, never while a list is
  // refilled by the program.
  bool colour_chooser_ = false, opened_ = false, data_changed_ = false;
  std::vector<std::string> files_;
  // The journal step of the last update: its slot and entries, so that
  // Restore undoes that step only, never a later edit made elsewhere.
  int16_t own_slot_ = 0;
  std::vector<nv::editor::UndoEntry> own_entries_;
};

// Opens the dialog, or brings the open one to the front.
SetMassUpdate* Show_SetMassUpdate();
// The settings file of the dialog.
std::string Mass_Update_Ini_Path();

}  // namespace nv::tables
