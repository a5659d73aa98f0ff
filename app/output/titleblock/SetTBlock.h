// The title-block values dialog "Title Block Values...": the data items of
// the chosen definition with this model's values, edited in place (one
// line or many) or taken over from another model, written to <model>.tbd
// when the user continues to the plot.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "platform/qt/flex_grid.h"

namespace nv::output {

class SetTBlock : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetTBlock(QWidget* parent = nullptr);

  QComboBox* LST_FILENAME = nullptr;
  std::array<QLabel*, 2> LBL{};
  nv::platform::FlexGrid* GRD = nullptr;
  QPlainTextEdit* DAT_ED = nullptr;
  QComboBox* LST_ED = nullptr;
  std::array<QPushButton*, 3> CMD{};  // 0 cancel, 1 continue, 2 open

  int16_t Value_Item_Count = 0;
  std::vector<std::string> Value_Item_ID{std::string()};  // from 1
  std::vector<int16_t> Value_Item_Row{0};                 // from 1
  int16_t Edit_Row = 0;

  void Form_Load();
  void LST_FILENAME_Click();
  void File_IO(int16_t action, const std::string& def_name, const std::string& data_name);
  void Get_Data();
  void Save_LST_ED(int16_t save);
  void GRD_Click();
  void CMD_Click(int16_t index);
  // The definition's name as the list shows it.
  std::string chosen() const;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override { CMD_Click(0); }
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layout_grid();
};

// Shows the dialog modally; Dialog_Result 0 after Continue, -1 after Cancel.
void Show_SetTBlock();

// Messages of the dialog.
inline constexpr const char* kTbdVersionsDiffer =
    "The Selected Definition Version And Current Model Version Are Different. The Item Values Will Not Be "
    "Read...";
inline constexpr const char* kTbdNamesDiffer =
    "The Current And Previous Title Block Definitions Have Different Names. The Item Values May Not Match "
    "The "
    "Current Definition...";

}  // namespace nv::output
