// The plot settings dialog: the plot slots of the option array on three
// tabs (page layout, fonts and other settings, plot style), the plot
// printer's set-up, the check of the plot margins against the printer's
// own, and the names of the paper sizes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace nv::output {

// The name of a paper-size code; empty for a code without one.
std::string GetPaperSize(int16_t code);

class SetPlot : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetPlot(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 4> FRM{};
  std::array<QLineEdit*, 6> DAT{};  // 2 top, 3 bottom, 4 left, 5 right
  std::array<QLabel*, 28> LBL{};
  QLabel *UNIT_BTM = nullptr, *UNIT_LEFT = nullptr, *UNIT_RIGHT = nullptr, *UNIT_TOP = nullptr;
  QComboBox* UNITS_MARGIN = nullptr;
  QCheckBox *CK_BORDER = nullptr, *CK_TITLE = nullptr, *CK_TITLE_BOLD = nullptr, *CK_LANDSCAPE = nullptr;
  QLineEdit *DAT_BORDER = nullptr, *DAT_TITLE_FONT = nullptr;
  QLabel *LBL_BORDER = nullptr, *UNIT_BORDER = nullptr, *LBL_TITLE_FONT = nullptr, *UNIT_TITLE_FONT = nullptr;
  std::array<QComboBox*, 5> LST{};  // 2 saved views, 3 printers, 4 plot windows
  QPushButton* CMD_SETUP = nullptr;
  QLineEdit* DAT_FONT = nullptr;
  QLabel* LBL_FONT = nullptr;
  QCheckBox *CK_PLOT_P = nullptr, *CK_PLOT_N = nullptr, *CK_PLOT_C = nullptr;
  QLineEdit *DAT_P_FONT = nullptr, *DAT_N_FONT = nullptr, *DAT_C_FONT = nullptr;
  QLabel *LBL_PIPE = nullptr, *LBL_NODE = nullptr, *LBL_CUST = nullptr;
  QComboBox *UNITS_P = nullptr, *UNITS_N = nullptr, *UNITS_C = nullptr;
  QCheckBox *CK_BOLD_P = nullptr, *CK_BOLD_N = nullptr, *CK_BOLD_C = nullptr;
  QCheckBox* CK_SCALE = nullptr;
  QComboBox* LST_SCALE = nullptr;
  QLabel *LBL_SCALE = nullptr, *LBL_SCALE_2 = nullptr, *UNIT_COORDS = nullptr;
  QLineEdit *DAT_PIPE_SIZE = nullptr, *DAT_NODE_SIZE = nullptr, *DAT_CUST_SIZE = nullptr;
  QLabel *LBL_LINE_WIDTH = nullptr, *LBL_NODE_SIZE = nullptr, *LBL_CUST_SIZE = nullptr;
  QLabel *UNIT_NODE_SIZE = nullptr, *UNIT_CUST_SIZE = nullptr;
  QComboBox* UNITS_PIPE_SIZE = nullptr;
  QComboBox* LST_COPIES = nullptr;
  QLabel* LBL_COPIES = nullptr;
  QListWidget* OPT_LST = nullptr;
  // Says what governs the plot's colours, beside the printer it goes to.
  QLabel* LBL_COLOURS = nullptr;
  std::array<QRadioButton*, 5> OPT{};
  QPushButton *CMD_CLOSE = nullptr, *CMD_PLOT = nullptr, *CMD_CANCEL = nullptr;
  QLabel* LOGO = nullptr;

  void Form_Load();
  // False, and nothing stored, when a typed number is refused.
  bool Save_Plot_Settings();
  // The colour note as the option list now stands.
  void Show_Colour_Note();
  int16_t Check_Plot_Margins();
  void TB_Click();
  void CK_SCALE_Click();
  void LST_SCALE_Click();
  void UNITS_MARGIN_Click();
  void UNITS_PIPE_SIZE_Click();
  void CMD_SETUP_Click();
  void DAT_FONT_DblClick();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  // Stores the settings, makes the plot printer current, checks the
  // margins, then hands over to the plot run.
  void CMD_PLOT_Click();
  // The dialog unloaded by the plot run.
  void Unload_Form() { done(QDialog::Accepted); }

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit_colour_note();
  void enable_row(QCheckBox* box, std::initializer_list<QWidget*> controls);
};

void Show_SetPlot();

}  // namespace nv::output
