// The attribute definition editor "Linked Attribute Database Definition...":
// one row a field, edited in place; checked, saved and read as .ddf files,
// and applied to an item kind, whose attached table is rebuilt when the
// change needs it.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "data/attributes/att_types.h"
#include "tables/table_view.h"

namespace nv::tables {

using nv::data::Att_Field_Def;
using nv::data::Att_Settings;

enum DefCol : int16_t {
  kDefNumber = 0,
  kDefName = 1,
  kDefType = 2,
  kDefWidth = 3,
  kDefText = 4,
  kDefDisplay = 5,
  kDefEdit = 6,
  kDefList = 7
};

// Def_Applied tells the settings dialog that an apply rebuilt the kind's
// table. The opener sets the mode (0 a kind's definition, 1 a file) and
// the kind (-1 a file) in the menus' state before the window loads.
struct DefEditorGlobals {
  int16_t Def_Applied = 0;
};
DefEditorGlobals& def_editor_globals();

class ViewDBDef : public nv::shell::FormDialog, public TableView {
  Q_OBJECT
 public:
  explicit ViewDBDef(QWidget* parent = nullptr);

  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QComboBox* GRD_LST() override { return lst_ed_; }
  QComboBox* GRD_COMBO() override { return lst_ed_; }
  QLineEdit* GRD_DAT() override { return dummy_; }
  int16_t Save_Data(int16_t&) override {
    Save_LST_ED(1);
    return 1;
  }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }
  void Make_Header() override;

  void Form_Load();
  void Paint_Default_Grid();
  void Paint_Model_Grid();
  void Hilit_Row(int16_t clear_only);
  void GRD_Click();
  void GRD_MouseDown(int32_t row);
  void GRD_KeyDown(int16_t key);
  void LST_ED_Key(int16_t key);
  void Save_LST_ED(int16_t save);
  // The words of a fault of a row, which they name as the grid shows it.
  std::string row_fault(int32_t row, const std::string& fault) const;
  void Add_Record(int16_t style);
  void Del_Record();
  void IMG_DEL_Click();
  void Move_Record();
  void IMG_Required_Click();
  int16_t Ck_Att_Flds();
  void File_IO(int16_t action, const std::string& name);
  void Apply_Data();
  void CMD_Click(int16_t index);
  int16_t Print_Data(int16_t check_width);
  void IMG_PRINT_Click();
  void Form_Resize();
  QToolButton* image(const std::string& name) const;
  QPushButton* CMD(int16_t i) const { return i == 0 ? cmd0_ : cmd1_; }
  QComboBox* LST_ED() const { return lst_ed_; }

  int32_t Edit_Row = 0;
  int16_t Edit_Col = 0;
  int32_t Highlighted_Row = -1;
  bool Header_Press = false, Edited = false, Loaded = false, Structure = false;
  // The grid as loaded, or as last saved to its file: Close and Cancel ask
  // only when the grid holds something else (an edit taken back is none).
  std::string Loaded_Contents;
  bool changed() const;
  std::string Current_File;
  Att_Settings Copy_Settings;
  std::vector<Att_Field_Def> Copy_Defs{Att_Field_Def{}};
  int32_t Max_Left = 0, Max_Top = 0;
  int16_t Layout_Busy = 0;

  // Escape is Cancel, asked first when the definition was changed.
  void reject() override;

 protected:
  void Form_Unload() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build();
  void add_field_row(const Att_Field_Def& d);
  void renumber();
  void set_caption();
  void lock(int32_t row, int16_t col);
  std::vector<Att_Field_Def> grid_defs() const;

  FlexGrid* grd_ = nullptr;
  QComboBox* lst_ed_ = nullptr;
  QLineEdit* dummy_ = nullptr;
  QPushButton *cmd0_ = nullptr, *cmd1_ = nullptr;
  std::map<std::string, QToolButton*> images_;
};

void ViewDBDef_File_IO(int16_t action, const std::string& name);
void Show_ViewDBDef();

}  // namespace nv::tables
