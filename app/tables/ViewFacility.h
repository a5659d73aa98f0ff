// The facility settings window "Facility Settings...": the model's facility
// types as a working copy in a grid, edited there, read from and written
// to .fac files, saved as the program's default table and applied to the
// model's store and pipes.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "tables/table_view.h"

namespace nv::tables {

// Grid columns.
enum FacCol : int16_t {
  kFacRecord = 0,
  kFacIndex = 1,
  kFacName = 2,
  kFacDisplay = 3,
  kFacSolve = 4,
  kFacReport = 5,
  kFacActive = 6,
  kFacColour = 7,
  kFacStyle = 8,
  kFacThickness = 9,
  kFacEquation = 10,
  kFacUnits = 11
};

class ViewFacility : public nv::shell::FormDialog, public TableView {
  Q_OBJECT
 public:
  explicit ViewFacility(QWidget* parent = nullptr);

  // The view contract.
  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  int16_t Save_Data(int16_t& index) override;
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }

  void Form_Load();
  void Paint_Grid();
  void Paint_Default_Grid();
  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void Hilit_Row(int16_t clear_only);
  void Fac_Read(std::string path);
  bool Fac_Write(std::string path);
  void Fac_Save_Mem();

  void CMD_APPLY_Click();
  void CMD_SAVE_Click();
  void CMD_CANCEL_Click();
  // Escape and the close box: asked before the grid's changes are dropped.
  void reject() override;
  void IMG_PRINT_Click();
  void IMG_MAX_Click();
  void IMG_MIN_Click();
  void Form_Resize();
  void GRD_MouseDown(int32_t row, int32_t col);
  void GRD_Click();
  QToolButton* image(const std::string& name) const;
  QPushButton *CMD_APPLY = nullptr, *CMD_SAVE = nullptr, *CMD_CANCEL = nullptr;

  TableViewState st;
  int16_t Grid_Mouse_Down = 0;
  int32_t Id_Counter = 0;
  // Each row's line colour as a value (-1 default), so moves, highlights
  // and the lock marks never change it; element 0 the header.
  std::vector<int32_t> Line_Colour;
  // A move waits for the new row: the toolbar is off meanwhile.
  bool Move_Waiting = false;
  // The resize guard: on while the layout runs or the toolbar sizes the window.
  int16_t Layout_Busy = 0;
  // The maximised place, taken when the window opens (twips, screen).
  int32_t Max_Left = 0, Max_Top = 0;
  // Each row's settings as the window opened with them.
  std::vector<std::string> Loaded_Contents;

 protected:
  void Form_Unload() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build();
  std::vector<std::string> contents() const;
  int32_t held_id(int32_t row) const;
  void insert_row(int32_t at);
  void remove_row(int32_t at);
  void set_row(int32_t row, const std::string& name, int32_t id, const int16_t flags[4], int32_t colour,
               int16_t style, int16_t thickness, int16_t equation, const std::string& units);
  void lock_special(int32_t row, int32_t id, bool lock_name, bool blank);
  void show_colours();
  void renumber();
  void toolbar_first();
  void set_caption_file(const std::string& path);
  struct RowValues {
    std::string name;
    int32_t id;
    int16_t flags[4];
    int32_t colour;
    int16_t style, thickness, equation;
    std::string units;
  };
  RowValues values_of(int32_t row) const;
  std::vector<RowValues> named_rows_with_unique_ids();

  FlexGrid* grd_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  std::map<std::string, QToolButton*> images_;
  // Ids whose Index No was edited: the pipes of the old id follow on Apply.
  std::map<int32_t, int32_t> renamed_;
};

// Edit > Facility Settings: the window, modal.
void Show_View_Facility();

}  // namespace nv::tables
