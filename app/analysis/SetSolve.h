// The solve options dialog: the solve controls of the open model's header in
// four tabs, stored on Solve, Solve and size, or Close; Solve and Solve and
// size then solve the open model with its log.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace nv::analysis {

class SetSolve : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetSolve(QWidget* parent = nullptr);
  ~SetSolve() override;
  // The dialog while it is open, else null.
  static SetSolve* instance();

  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 9> FRM{};
  std::array<QLineEdit*, 21> DAT{};  // indexes 7 and 18 are not used
  std::array<QComboBox*, 10> LST{};  // index 5 is not used
  QComboBox *LST_PATM = nullptr, *LST_COMP = nullptr, *LST_DIV = nullptr, *LST_COND_NODE = nullptr;
  QLineEdit* DAT_COND_P = nullptr;
  QListWidget* opt_lst = nullptr;
  std::array<QCheckBox*, 1> CK{};
  QCheckBox* CK_MIN_D = nullptr;
  std::array<QRadioButton*, 4> OPT{};
  std::map<int, QLabel*> LBL;
  std::array<QLabel*, 1> UNIT{};
  std::array<QPushButton*, 5> CMD{};  // 0 Solve, 1 Cancel, 3 Reset, 4 Close
  QPushButton *CMD_SIZE = nullptr, *CMD_CALC_DF = nullptr;
  QPlainTextEdit* notes = nullptr;

  int16_t Form_Ready = 0;
  std::array<float, 11> Condition_Pressures{};

  void Form_Load();
  void Paint_Form();
  void CMD_Click(int index);
  void CMD_SIZE_Click();
  void CMD_CALC_DF_Click();
  void LST_Click(int index);
  void TB_Click();
  void LST_COND_NODE_Click();
  // Enter in the condition-node box, and leaving it.
  void LST_COND_NODE_Enter();
  void LST_COND_NODE_KeyDown(int key_code);
  void DAT_COND_P_Enter();
  // Closed by a solve: hidden and out of Form_Table at once.
  void unload_now();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A box that takes a typed number and the header item it is stored in.
  struct TypedBox {
    QLineEdit* box;
    int32_t item;
  };
  std::vector<TypedBox> typed_boxes();
  // The box's number, checked as the header item takes it; a refused box is
  // shown with its text selected.
  bool box_number(const TypedBox& b, double& value);
  // False, and nothing stored, when a typed number is refused.
  bool Store_Solve_Options();
  void solve(int16_t size_pipes);
  void lay_out_heat_frame(int32_t method);
  void lay_out_path_factors(int32_t style);
  void reset_advanced();
  bool unloading_ = false;
  // The heat exchange boxes (in the order of their table) a method has
  // shown and so filled; the others never held their item, and storing
  // them would empty it.
  std::array<bool, 6> heat_filled_{};
  bool depth_unit_filled_ = false;
};

// Analysis > "&Solve Single Model": the dialog, modal.
void Show_SetSolve();

}  // namespace nv::analysis
