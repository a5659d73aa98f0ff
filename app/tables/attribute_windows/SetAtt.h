// "Attribute File Settings...": for one item kind, where its attribute data
// lives and how it is joined to the model (file type, data file, key,
// description and load fields, load units, model folder, connection), and
// its field definitions with the way into the definition editor. Closing
// stores the choices and closes and reattaches the kind's table as the
// change needs.
#pragma once

#include <cstdint>
#include <string>

#include "base/chooser_lists.h"
#include "data/attributes/att_types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace nv::platform {
class FlexGrid;
}

namespace nv::tables {

class SetAtt : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetAtt(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  QWidget* FRM0 = nullptr;
  QWidget* FRM2 = nullptr;
  QGroupBox* FRM1 = nullptr;
  QLabel *LBL5 = nullptr, *LBL_FILE = nullptr, *LBL_ID = nullptr, *LBL_ADRS = nullptr, *LBL_Q = nullptr,
         *LBL_QUS = nullptr, *LBL6 = nullptr, *LBL7 = nullptr;
  QComboBox *LST_ATT = nullptr, *LST_ID = nullptr, *LST_DESC = nullptr, *LST_Q = nullptr, *LST_QUS = nullptr;
  QLineEdit* DAT_FILENAME = nullptr;
  QPushButton *CMD_FILE = nullptr, *CMD4 = nullptr, *CMD_CLOSE = nullptr, *CMD_CANCEL = nullptr;
  QCheckBox* CK_PATH = nullptr;
  QRadioButton *OPT_ON = nullptr, *OPT_OFF = nullptr;
  nv::platform::FlexGrid* GRD = nullptr;

  void Form_Load();
  void LST_ATT_Click();
  void Get_DB_File();
  // -1 keeps the dialog open; else 0.
  int16_t Save_Data();
  void Paint_DB_Def();
  void Make_Header();
  void Init_Lists(bool enabled);
  void CMD_Click(int16_t index);
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  void TB_Click(int index);

  int16_t kind() const { return kind_; }
  const nv::data::Att_Settings& copy() const { return copy_; }
  bool type_chosen() const { return type_chosen_; }

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void Fill_Field_Lists(bool from_settings);
  // False when the file cannot be read as the type.
  bool fill_from_file(const std::string& path, int16_t type, bool csv_filters);
  int16_t selected_type() const;
  std::string model_folder_path(const std::string& path) const;

  int16_t kind_ = 0;
  nv::data::Att_Settings copy_;
  bool loaded_ = false, type_chosen_ = false;
};

// Shown modally over the kind the menus put in their state; Dialog_Result
// 0 after Close, -1 after Cancel.
void Show_SetAtt();

}  // namespace nv::tables
