// The data list editor "Data List Definition...": one .lst file in a grid
// of four columns, its entries added, inserted, deleted, moved and edited in
// place, saved in the current layout and printed.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <string>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "tables/table_view.h"

namespace nv::tables {

enum AttListCol : int16_t { kListNumber = 0, kListText = 1, kListIndex = 2, kListValue = 3 };

class ViewAttList : public nv::shell::FormDialog, public TableView {
  Q_OBJECT
 public:
  explicit ViewAttList(QWidget* parent = nullptr);

  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  int16_t Save_Data(int16_t& index) override;
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }
  void Make_Header() override;

  void Form_Load();
  // 0 save under the name, 1 open asking, 2 save as asking, 3 open asking
  // (the menu). A cancelled chooser leaves Dialog_Result -1 and changes nothing.
  void File_IO(int16_t action, const std::string& name);
  void Read_LST_91(const std::string& path);
  void Read_LST_90(const std::string& path);
  // False (with a message) when the file could not be written.
  bool Write_LST(const std::string& path);
  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void GRD_Click();
  void GRD_MouseDown();
  void CMD_CLOSE_Click();
  void IMG_OPEN_Click();
  void IMG_SAVE_Click();
  void IMG_PRINT_Click();
  void IMG_MAX_Click();
  void IMG_MIN_Click() override;
  void Form_Resize();
  QToolButton* image(const std::string& name) const;
  void close_edit();

  TableViewState st;
  std::string Current_File;
  bool Changed = false;
  int16_t Grid_Mouse_Down = 0;
  int32_t Max_Left = 0, Max_Top = 0;
  int16_t Layout_Busy = 0;
  double Avg_Char_Width = 0;  // twips

  // Escape is Close, which asks before changes are dropped.
  void reject() override { CMD_CLOSE_Click(); }

 protected:
  void Form_Unload() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build();
  void clear_rows();
  void add_row(const std::string& text, const std::string& index, const std::string& value);
  void renumber();
  void set_caption();

  FlexGrid* grd_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  QPushButton* cmd_close_ = nullptr;
  std::map<std::string, QToolButton*> images_;
};

// The Edit menu's file step: the window is loaded and given the file; the
// menu then shows it (Show_ViewAttList) when the chooser was not cancelled.
void ViewAttList_File_IO(int16_t action, const std::string& name);
void Show_ViewAttList();

}  // namespace nv::tables
