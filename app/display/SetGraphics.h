// "Graphic Settings...": symbol sizes, styles and display limits, the
// default pipe line, the reference grid, zoom, pan, snap, refresh and grips,
// the on/off display options and the highlight colour. The values live in
// the per-view settings and the shared drawing options; Close (Apply while
// the editor is open) stores them, Save As Default also into dft_gcfg.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nv::platform {
class FlexGrid;
}

namespace nv::editor {

class SetGraphics : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetGraphics(QWidget* parent = nullptr);

  std::array<QGroupBox*, 2> FRM{};
  nv::platform::FlexGrid* GRD = nullptr;
  QComboBox* LST_EDIT = nullptr;  // choose only
  QLineEdit* DAT_EDIT = nullptr;
  QComboBox* DATLST_EDIT = nullptr;  // type or choose
  QListWidget* OPT_LST = nullptr;
  QLineEdit* DAT0 = nullptr;  // the highlight colour box
  QCheckBox* CK0 = nullptr;
  std::array<QPushButton*, 3> CMD{};  // 0 cancel, 2 save as default
  QPushButton* CMD_CLOSE = nullptr;

  void Form_Load();
  // False when a row's value was refused: the rows from it down keep their
  // stored values, and the grid shows that row.
  // Whether a size row's value is a share of the view (its unit "%").
  bool size_in_percent(int32_t row) const;
  // False, after its box, when the row's setting cannot hold the value as its whole number.
  bool whole_value_fits(int32_t code, double v);
  bool Save_Data();
  void Save_Edit(int16_t commit);
  void Hide_Edit();
  void GRD_Click(int32_t row, int32_t col);
  void DAT0_DblClick();
  void CK0_Click();
  void CMD_Click(int16_t index);
  void CMD_CLOSE_Click();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add_row(const std::string& caption, int32_t code, const std::string& value, const std::string& unit,
               bool tint_unit);
  void place_editor(QWidget* editor);
  void fit_columns();
  int32_t edit_row_ = 0, edit_col_ = 0;
  std::vector<std::string> shown_;  // column 1 of each row as it opened
};

void Show_SetGraphics();

}  // namespace nv::editor
