// The two-column assignment grid of the import option dialogs: source
// columns (dBASE fields, CSV columns) against the program's data items, or
// a drawing's layers and a KML file's folders against pipe sizes; each
// cell edited through a drop-down list laid over it. A click commits
// the open edit and opens the list on the new cell; a choice or Enter
// commits; Escape or scrolling the grid drops the edit.
#pragma once

#include <QComboBox>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/list_control.h"
#include "platform/qt/flex_grid.h"

namespace nv::platform {
class VbTextReader;
class VbTextWriter;
}  // namespace nv::platform

namespace nv::exchange {

// Rows 1 to rows - 1 of an assignment grid (source in column 0) whose
// source the file at hand does not have (no entry of sources, compared
// trimmed and ignoring case) lose their source, the item staying for a new
// choice; true when some row is still assigned afterwards.
bool keep_file_sources(nv::platform::FlexGrid& grid, int rows, const nv::lists::ListControl& sources);

// Every item of items (its blank entry aside) that no row of rows 1 to
// rows - 1 names gets a row of its own, code and caption without a source,
// in the rows empty of both cells: the grid lists the program's items
// whatever an earlier file assigned, and a source is all a row needs.
void list_every_item(nv::platform::FlexGrid& grid, int rows, const nv::lists::ListControl& items);

class AssignmentGrid : public QObject {
 public:
  // Data items: a source column first, then its item, whose code the row
  // keeps. Layers: a layer (its list position kept) and a size typed or
  // chosen, either cell first.
  enum class Kind { DataItems, Layers };

  // The grid and its lists are made in parent, rows counting the header.
  AssignmentGrid(QWidget* parent, const char* source_header, const char* item_header, int rows = 100,
                 Kind kind = Kind::DataItems);
  const int kRows;
  const Kind kind;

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
  // Both cells of every row blank, the rows' values kept.
  void Clear_Texts();

  // A row whose two cells both hold text.
  bool assigned(int row) const;
  // The sources list (fields or columns of the file at hand) keeps what an
  // earlier file's assignment may name: see keep_file_sources.
  bool Keep_File_Sources();
  // list_every_item over this grid's item list.
  void List_Every_Item();
  // n, then per assigned row its code, item and source lines; every row
  // in its place when all_rows, one not assigned as three empty lines.
  void write_rows(nv::platform::VbTextWriter& out, bool all_rows = false) const;
  // The count and its groups into rows 1 to n; later rows emptied.
  void read_rows(nv::platform::VbTextReader& in);
  // Layers: per assigned row, in row order, its layer (name_of the row,
  // its cell's text when name_of gives none: a blank name stays blank) and
  // its size.
  void write_pairs(nv::platform::VbTextWriter& out,
                   const std::function<std::optional<std::string>(int row)>& name_of = {}) const;
  // Layers: a pair into each row 1 to kRows - 1, the rows past the file's
  // end blank; found(row, raw line) sets the row's value.
  void read_pairs(nv::platform::VbTextReader& in,
                  const std::function<void(int, const std::string&)>& found = {});

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unique_ptr<nv::lists::ComboBoxList> nv_, shp_, csv_;
};

}  // namespace nv::exchange
