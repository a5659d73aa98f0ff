// Loads of a model without customers from the customer attribute table:
// each record carries a load and names two nodes, or one pipe whose end
// nodes share it equally. The window "Update Options..." chooses how the
// records name their nodes and which fields hold the names; the settings
// live in the customer attribute settings.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace nv::analysis {

// The update itself: method 0 node names (fields 1 and 2), 1 pipe link
// ids (field 1); zero set, a reached node takes its sum alone and a node no
// record reached takes 0. False (with the message) when the fields are not
// assigned; nothing is written then.
bool Update_Ext_Q_DBOnly(int16_t method, const std::string& field1, const std::string& field2, int16_t zero);

class SetUpdateLoad : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetUpdateLoad(QWidget* parent = nullptr);
  std::array<QRadioButton*, 2> OPT{};
  QCheckBox* CK = nullptr;
  std::array<QLabel*, 2> LBL{};
  std::array<QComboBox*, 2> LST{};
  std::array<QPushButton*, 2> CMD{};

  void Form_Load();
  void Fill_Field_Lists();
  void OPT_Click(int index);
  void CMD_Click(int index);
  void Update_Ext_Q_DBOnly();

 protected:
  void Form_Unload() override;
  void reject() override;
};

void Show_SetUpdateLoad();

}  // namespace nv::analysis
