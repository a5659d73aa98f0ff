// The preference dialog: the on/off preferences as a ticked list, the
// minutes between auto-save questions, Close to store and Cancel.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nv::shell {

// The list's entries and the item data each carries.
struct PrefEntry {
  const char* caption;
  int32_t item_data;
};
extern const PrefEntry kPrefEntries[11];
// The preference an item data stands for (7 stands for 9).
int32_t preference_of_item(int32_t item_data);

class SetPref : public FormDialog {
  Q_OBJECT
 public:
  explicit SetPref(QWidget* parent = nullptr);

  QGroupBox* FRM = nullptr;
  std::array<QLabel*, 4> LBL{};
  std::array<QListWidget*, 1> LST{};
  QLineEdit* DAT_TIME = nullptr;
  std::array<QCheckBox*, 1> CK{};
  // The program's design method (item data the code).
  QLabel* LBL_DM = nullptr;
  QComboBox* LST_DM = nullptr;
  std::array<QPushButton*, 2> CMD{};

  void Form_Load();
  void LST_Click();
  void CMD_Click(int index);
  // The entry of the list with this item data, -1 when none.
  int row_of(int32_t item_data) const;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool autosave_at_load_ = false;
};

// The design methods the list offers, in its order.
struct DesignMethodEntry {
  const char* caption;
  int16_t code;
};
extern const DesignMethodEntry kDesignMethods[6];

// Shows the dialog modally.
void Show_SetPref();

}  // namespace nv::shell
