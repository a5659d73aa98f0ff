// "Color Display Settings...": the editor's default display colours, the
// colour of the items a query finds, and the colour-range definition of
// the current view (quantity, unit, seven upper limits, eight colours),
// with the limits filled in equal steps or in groups of equal size. Every
// closing button stores all settings and leaves its number in
// Dialog_Result; Reset puts the stored colours back and stays open.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/chooser_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nv::editor {

class ColourBox;

// The texts of a colour definition's range limits: three decimals, or as
// many more (up to nine) as the limits need to read apart.
std::vector<std::string> Range_Limit_Texts(const std::vector<double>& limits);

class SetColor : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetColor(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  ColourBox *PNL_BACK = nullptr, *PNL_PIPE = nullptr, *PNL_NODE = nullptr, *PNL_SYM = nullptr,
            *PNL_CUST = nullptr, *PNL_VATT = nullptr, *PNL_GTX = nullptr, *PNL_INSERT = nullptr;
  QComboBox* LST_PIPE = nullptr;
  QComboBox* LST_ITEM = nullptr;
  std::array<QComboBox*, 2> LST{};  // LST(1) the unit
  std::array<QLabel*, 11> lbl{};
  // 6 to 14 colour boxes (ColourBox), 15 to 30 the From and To boxes.
  std::array<QLineEdit*, 31> TXT{};
  std::array<QPushButton*, 8> cmd{};
  QPushButton *CMD_RESET = nullptr, *CMD_APPLY_RANGE = nullptr;

  void Form_Load();
  void Save_Values(int16_t Index);
  // Every typed range limit is one number, or the box is named and takes
  // the focus: the legend shows a limit as typed and the colours read it.
  bool Limits_Are_Numbers();
  void LST_ITEM_Click();
  void CMD_Click(int16_t index);
  void CMD_APPLY_RANGE_Click();
  void CMD_RESET_Click();
  ColourBox* box(int16_t i) const;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Calculate_Range_Limits();
  void Allocate_Range_Limits();
  int32_t item_code() const;
  float item_factor(int32_t code) const;
};

// Shows the dialog modally (the colour settings command's step).
void Show_SetColor();

}  // namespace nv::editor
