// The grid editing that the run-file and quick pipe-sizing windows share:
// one heading row and a numbered fixed column, an in-cell editor (an
// editable combo box laid over the clicked cell), the row highlight, the
// heading press, rows added, inserted, deleted and moved, and the two size
// images. Each window gives its columns, its editor lists, what a commit
// writes and where it differs.
#pragma once

#include <QPointer>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "tables/table_view.h"

class QComboBox;
class QPushButton;
class QToolButton;

namespace nv::platform {
class FlexGrid;
}
namespace nv::lists {
class ListControl;
}

namespace nv::analysis {

class SpecGridForm : public nv::shell::FormDialog, public nv::tables::TableView {
  Q_OBJECT
 public:
  explicit SpecGridForm(QWidget* parent = nullptr);
  ~SpecGridForm() override;

  nv::platform::FlexGrid* GRD_ = nullptr;
  QComboBox* LST_ED = nullptr;

  // The editor's row and column, the highlighted row (-1 none), the
  // heading-press mark and the changed mark.
  int32_t Edited_Row = 0, Edited_Col = 0, Hilit_Row_Index = -1;
  bool Heading_Pressed = false, Changed = false;
  bool Move_Waiting = false;

  void GRD_Click();
  void GRD_MouseDown(int32_t row, int32_t col);
  void GRD_Scroll();
  void GRD_Esc();
  void Save_LST_ED(int16_t save);
  void Hilit_Row(int16_t clear_only);
  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void IMG_MAX_Click();
  void IMG_MIN_Click() override;
  QToolButton* image(const std::string& name) const;
  // The data rows' texts, columns 1 on (tests and savers).
  std::vector<std::vector<std::string>> data_rows() const;
  void renumber();
  // Before the window goes: with changes not saved, "Save Changes Before
  // Closing..." (Yes, No, Cancel); NV_ID_NO when there are none.
  int32_t Ask_Save_Before_Closing() const;

  // TableView, for the printed grid.
  QWidget* form() override { return this; }
  nv::platform::FlexGrid* GRD(int16_t) override { return GRD_; }
  QComboBox* GRD_LST() override { return LST_ED; }
  QComboBox* GRD_COMBO() override { return LST_ED; }
  QLineEdit* GRD_DAT() override { return nullptr; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }

 protected:
  struct Column {
    std::string heading;
    int32_t letters;  // width in average letters; 0: the heading and three blanks
  };
  struct Image {
    const char* name;
    const char* label;  // stands in for the picture
    const char* tip;
  };
  // Builds the grid, the editor and the images (each image commits an
  // open editor first unless it is in no_commit).
  void build(const std::vector<Column>& columns, const std::vector<Image>& images,
             const std::vector<std::string>& no_commit);
  // The window's own parts of the grid editing.
  virtual void image_clicked(const std::string& name) = 0;
  virtual void fill_editor(int32_t col, nv::lists::ListControl& list) = 0;
  // Writes the editor's text into the edited cell; false when refused
  // (the window beeps).
  virtual bool commit(int32_t row, int32_t col, const std::string& text) = 0;
  // The texts of a new row after its number (columns 1 on).
  virtual std::vector<std::string> new_row_cells() const = 0;
  // The layout below the grid: the button rows, from the top.
  virtual std::vector<std::vector<QPushButton*>> button_rows() const = 0;

  // Where the quick pipe-sizing window differs.
  bool scroll_commits = false, insert_before_first = false, add_opens_new_row = false, move_to_first = false;

  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Form_Resize();
  void place_at_load(int16_t form_number);

 private:
  std::map<std::string, QToolButton*> images_;
  int32_t Max_Left = 0, Max_Top = 0;
  int16_t Resize_Busy = 0;
  int32_t button_height_ = 0;
};

}  // namespace nv::analysis
