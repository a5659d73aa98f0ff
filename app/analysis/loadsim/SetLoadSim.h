// "Load Simulation Settings...": outside and inside temperatures and the
// thermostat offsets, the building every customer heats, the heating
// appliance, the set-back group, the run's duration and its display. The
// texts and unit names are kept in SetLoadSim_frm.ini; Continue converts
// them into the simulation's settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::analysis {

std::string setloadsim_ini_path();

class SetLoadSim : public nv::shell::FormDialog {
 public:
  explicit SetLoadSim(QWidget* parent = nullptr);
  QLineEdit *DAT_T_OUT = nullptr, *DAT_T_TARGET = nullptr, *DAT_T_OFF = nullptr, *DAT_T_ON = nullptr,
            *DAT_ET = nullptr, *DAT_DISPLAY_INC = nullptr, *DAT_VOL = nullptr, *DAT_UA = nullptr,
            *DAT_INFIL = nullptr, *DAT_DIST_LOSS = nullptr, *DAT_HEAT_RATE = nullptr, *DAT_HEAT_EFF = nullptr,
            *DAT_HEAT_X = nullptr, *DAT_COOL_X = nullptr, *DAT_SET_BACK = nullptr, *DAT_T_BACK = nullptr;
  QComboBox *UNIT_T_OUT = nullptr, *UNIT_ET = nullptr, *UNIT_DISPLAY_INC = nullptr, *UNIT_VOL = nullptr,
            *UNIT_HEAT_RATE = nullptr;
  QLabel *UNITS_T_TARGET = nullptr, *UNITS_T_OFF = nullptr, *UNITS_T_ON = nullptr, *UNITS_T_BACK = nullptr,
         *UNITS_UA = nullptr, *UNITS_SET_BACK = nullptr;
  QCheckBox* CK_DISPLAY = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 0 Continue, 1 Cancel

  void Form_Load();
  void Get_Data();
  // False when the file could not be written whole (the old one stays).
  bool Save_Data();
  void UNIT_T_OUT_Click();
  void CMD_Click(int index);

 protected:
  void Form_Unload() override;
  void reject() override;
};

void Show_SetLoadSim();

}  // namespace nv::analysis
