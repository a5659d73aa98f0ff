// "<Kind> Purge Specifications...": how the features of a shapefile are
// matched to the items a purge deletes (by a link-ID field of its table or
// by location), kept per item kind in shpprg_<c|p|v|s>.ini, which the
// purge readers read.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "base/chooser_lists.h"

namespace nv::exchange {

class SetSHPPurge : public nv::shell::FormDialog {
 public:
  explicit SetSHPPurge(QWidget* parent = nullptr);
  QGroupBox* FRM_PIPE = nullptr;
  QLabel *LBL0 = nullptr, *LBL_ID = nullptr, *LBL_FUZZY = nullptr;
  QRadioButton *OPT_ID = nullptr, *OPT_XY = nullptr;
  QComboBox *LST_ID = nullptr, *LST_FUZZY = nullptr;
  QPushButton *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr, *CMD_CONTINUE = nullptr;

  void Form_Load();
  // action 0 writes the file from the controls, 1 reads it into them.
  void Ini_IO(int16_t action, const std::string& file);
  void Opt_Set();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void CMD_CONTINUE_Click();
  // The tolerance, where it is used, one number not below 0; else said and
  // false.
  bool tolerance_holds_number();

 protected:
  void Form_Unload() override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override { CMD_CANCEL_Click(); }
};

// The settings file of an import type ("" for a type without one).
std::string purge_settings_file(int16_t type);

// What a purge reader takes from the file.
struct PurgeSettings {
  bool by_link_id = true;
  std::string field;      // the link-ID field name, as typed
  std::string tolerance;  // model length units, as text
};
// False when the file is not there.
bool Read_Purge_Settings(const std::string& path, PurgeSettings& out);

// Shows the dialog modally with the caption; by_link_id chooses "By Link
// Id Number" and disables "By Location". Dialog_Result 0 to purge.
void Show_SetSHPPurge(const std::string& caption, bool by_link_id);

}  // namespace nv::exchange
