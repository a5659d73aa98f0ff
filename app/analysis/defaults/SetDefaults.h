// "Default Data Values...": the values, units and gas properties new items
// receive, with the applies that write them into every existing item and
// the named sets kept as .dfs files. Close stores the controls into the
// defaults; without a model it also writes the program's defaults files.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nv::analysis {

class SetDefaults : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetDefaults(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  QGroupBox *FRM_UNITS = nullptr, *FRM_DATA = nullptr, *FRM_GP = nullptr, *FRM_MISC = nullptr;
  // Units page.
  QComboBox *LST_DUS = nullptr, *LST_CQ = nullptr, *LST_L = nullptr, *LST_E = nullptr, *LST_PQ = nullptr,
            *LST_XY = nullptr, *LST_P = nullptr, *LST_NQ = nullptr, *LST_Z = nullptr, *LST_T = nullptr,
            *LST_MU = nullptr, *LST_HV = nullptr, *LST_VEL = nullptr, *LST_DP = nullptr;
  // Hydraulic data, gas properties, miscellaneous.
  QComboBox *LST_D = nullptr, *LST_EQ = nullptr, *LST_GRP = nullptr, *LST_INC = nullptr, *LST_FAC = nullptr;
  std::array<QLineEdit*, 11> DAT{};  // 2 to 10 used
  std::array<QCheckBox*, 5> CK{};
  QCheckBox* CK_ELEV = nullptr;
  QLabel *UNIT_D = nullptr, *UNIT_E = nullptr, *UNIT_P = nullptr, *UNIT_NQ = nullptr, *UNIT_Z = nullptr,
         *UNIT_T = nullptr, *UNIT_MU = nullptr, *UNIT_HV = nullptr;
  QPushButton *CMD_SAVE = nullptr, *CMD_GET = nullptr, *CMD_CANCEL = nullptr, *CMD_APPLY_ALL = nullptr,
              *CMD_APPLY_ONLY = nullptr, *CMD_CLOSE = nullptr, *CMD_GASPROP = nullptr;

  std::string Settings_File_Name;
  int16_t Closed_By_Close = 0;

  void Form_Load();
  void TB_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  void CMD_APPLY_ALL_Click();
  void CMD_APPLY_ONLY_Click();
  void CMD_GASPROP_Click();
  void CMD_SAVE_Click();
  void CMD_GET_Click();
  // 0 writes a .dfs file from the controls, 1 reads one into them; an empty
  // name lets the file chooser decide.
  void Default_Settings_IO(int16_t action, const std::string& file_name);

  // The applies; Set_Values and Set_Misc return -1 when the user refused.
  int16_t Set_Values(int16_t& new_step);
  void Apply_Units(int16_t& new_step);
  void Apply_Gas_Properties(int16_t& new_step);
  int16_t Set_Misc(int16_t& new_step);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint_Form();
  int16_t Save_Data();
  void Set_Global();
  bool confirm_apply(bool all);
  // Every value box (or only those changed since the form showed them)
  // one number in its field's range; false at the first refused.
  // applied: the boxes an apply writes into every item (an empty one is refused).
  bool boxes_taken(bool every_box = true, const std::vector<size_t>& applied = {});
  std::vector<size_t> applied_boxes(bool all) const;
  std::array<QString, 11> shown_{};
  bool convert_to_node_units_ = false;
  // Lines 2 to 29 of an older file, in order.
  void Read_DFS_81(const std::vector<std::string>& lines);
};

// The open dialog, or null.
SetDefaults* open_set_defaults();
void Show_SetDefaults();
// The project builder's use of the dialog unseen: the named set read,
// applied to the new model and stored, with no messages but the warnings.
void Apply_Default_Settings(const std::string& dfs_path);

}  // namespace nv::analysis
