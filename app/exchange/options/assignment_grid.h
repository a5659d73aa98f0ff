// The two-column assignment grid of the import option dialogs: source
// columns (dBASE fields, CSV columns) against the program's data items,
// each cell edited through a drop-down list laid over it. A click commits
// the open edit and opens the list on the new cell; a choice or Enter
// commits; Escape or scrolling the grid drops the edit.
#pragma once

#include <QComboBox>
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lists/list_control.h"
#include "platform/qt/flex_grid.h"

namespace nv::platform {
class VbTextReader;
class VbTextWriter;
}

namespace nv::exchange {

class AssignmentGrid : public QObject {
 public:
  static constexpr int kRows = 100;  // row 0 the header

  // The grid and its lists are made in parent; source_sorted for the
  // dBASE field list, unsorted for CSV columns.
  AssignmentGrid(QWidget* parent, const char* source_header, const char* item_header);

  nv::platform::FlexGrid* GRD = nullptr;
  QComboBox *LST_GRD_NV = nullptr, *LST_GRD_SHP = nullptr, *LST_GRD_CSV = nullptr;
  nv::lists::ListControl& nv_list() { return *nv_; }
  nv::lists::ListControl& shp_list() { return *shp_; }
  nv::lists::ListControl& csv_list() { return *csv_; }
  // Column 0 edits through the CSV list instead of the field list.
  bool Use_CSV = false;
  int16_t Edit_Row = 0, Edit_Col = 0;

  // Sizes the columns to the grid and the rows to the lists.
  void Layout_Grid();
  void GRD_Click();
  void Show_Edit(QComboBox* list, const std::string& text, int narrowing);
  void Hide_Edit(bool save);
  void Save_Edit();
  void Clear_Assignments();

  // A row whose two cells both hold text.
  bool assigned(int row) const;
  // n, then per assigned row its code, item and source lines.
  void write_rows(nv::platform::VbTextWriter& out) const;
  // The count and its groups into rows 1 to n; later rows emptied.
  void read_rows(nv::platform::VbTextReader& in);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unique_ptr<nv::lists::ComboBoxList> nv_, shp_, csv_;
};

}  // namespace nv::exchange
