// Projects: a recipe for a new model (a template model or a set of settings
// files, the linked attribute files to make, the DXF drawings to lay under
// the network), kept in project files (.gpj), and the model made from it.
#pragma once

#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nv::shell {

class SetProject : public FormDialog {
  Q_OBJECT
 public:
  explicit SetProject(QWidget* parent = nullptr);

  QComboBox *LST_MODEL = nullptr, *LST_DEFAULT = nullptr, *LST_FAC = nullptr, *LST_PIPE_LUT = nullptr,
            *LST_SERV_LUT = nullptr, *LST_PREF = nullptr, *LST_CATT = nullptr, *LST_PATT = nullptr,
            *LST_NATT = nullptr;
  QLabel *LBL_DEFAULT = nullptr, *LBL_FAC = nullptr, *LBL_PIPE_LUT = nullptr, *LBL_SERV_LUT = nullptr;
  QCheckBox* CK[2] = {};
  QCheckBox* CK_NATT = nullptr;
  QListWidget* BACK_LST = nullptr;
  QLineEdit* DAT[1] = {};
  QPushButton* CMD[6] = {};  // 0 Cancel, 2 models, 3 DXF files, 4 Open, 5 Save
  QPushButton* CMD_CONTINUE = nullptr;
  // The definition names the file's last three lines carry.
  std::string Cust_Def_Name, Pipe_Def_Name, Node_Def_Name;
  std::string Project_Model_Path;

  void Form_Load();
  void CMD_Click(int16_t index);
  void CMD_CONTINUE_Click();
  void CK_Click(int16_t index);
  void CK_NATT_Click();
  void LST_MODEL_Click();
  void BACK_LST_DblClick();
  // action 0 writes the choices to path, 1 reads them; an empty path asks.
  void Ini_IO(int16_t action, std::string path);
  void Make_Project();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// File > "New Pro&ject".
void Show_SetProject();

}  // namespace nv::shell
