// "Node Merge Specifications...": which node item each DBF field or CSV
// column feeds, the scale and shift of source coordinates, how nodes are
// matched and loads merged; kept in shpimp_n.ini or csvimp_n.ini and in
// .nxi files the user names.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "base/chooser_lists.h"
#include "exchange/nodemerge/node_merge_spec.h"

namespace nv::platform {
class FlexGrid;
}

namespace nv::exchange {

class SetNodeImport : public nv::shell::FormDialog {
 public:
  // type 13 shapefile, 14 CSV; the source is Import_Source_Path.
  SetNodeImport(int16_t type, const std::string& caption, QWidget* parent = nullptr);
  QTabWidget* TB = nullptr;
  QGroupBox *FRM_GEN = nullptr, *FRM_OTHER = nullptr, *FRM_MATCH = nullptr, *FRM_OPT = nullptr;
  nv::platform::FlexGrid* GRD = nullptr;
  QComboBox *LST_GRD_SHP = nullptr, *LST_GRD_NV = nullptr;
  QComboBox *LST_XYUS_SHP = nullptr, *LST_XYUS_NV = nullptr, *LST_FUZZY = nullptr, *LST_MATCH = nullptr,
            *LST_LOAD = nullptr;
  QLabel *LBL_XYUS = nullptr, *LBL_MATCH = nullptr, *LBL_FUZZY = nullptr;
  QLineEdit *DAT_SCALE = nullptr, *DAT_X = nullptr, *DAT_Y = nullptr;
  QCheckBox *CK_PRJ = nullptr, *CK_NEG_LOAD = nullptr;
  QPushButton *CMD_CLEAR = nullptr, *CMD_SAVE = nullptr, *CMD_GET = nullptr, *CMD_CANCEL = nullptr,
              *CMD_CLOSE = nullptr, *CMD_CONTINUE = nullptr;
  int32_t Edit_Row = 0, Edit_Col = 0;

  void Form_Load();
  void Ini_IO(int16_t action, const std::string& path);
  void Hide_Edit(int16_t save);
  void Save_Edit();
  // A click on a cell of the grid (tests set the cell first).
  void GRD_Click(int32_t row, int32_t col);
  void LST_MATCH_Click();
  void TB_Click();
  void CMD_CLEAR_Click();
  void CMD_SAVE_Click();
  void CMD_GET_Click();
  void CMD_CANCEL_Click();
  void CMD_CLOSE_Click();
  void CMD_CONTINUE_Click();
  std::string last_used_path() const;
  // Each number box holds one number in its range; the first that does not
  // is said, its page in front, and false.
  bool boxes_hold_numbers() override;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Show_Edit(QComboBox* chooser, int32_t width_less);
  NodeMergeSpec to_spec() const;
  void from_spec(const NodeMergeSpec& s, int rows);
  // Every data item listed in the grid (list_every_item).
  void list_items();
  int16_t type_;
};

// Shows the dialog modally for Import_Type; Dialog_Result 0 Continue, -1
// Close or Cancel.
void Show_SetNodeImport(const std::string& caption);

}  // namespace nv::exchange
