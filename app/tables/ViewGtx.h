// The user text table "User Text Report...": every live user text of the
// model a row, with its value and display properties, one grid.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "tables/table_view.h"

namespace nv::tables {

class ViewGtx : public nv::shell::FormDialog, public TableView {
 public:
  explicit ViewGtx(QWidget* parent = nullptr);

  // The view contract.
  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  int16_t Save_Data(int16_t&) override { return 0; }
  // The fifteen columns with their captions, default widths and codes.
  void Make_Header() override;
  // The row index brought up to date with the store, then the rows in
  // view painted (every row while Paint_All is set, as printing needs).
  void Paint_Rows() override;
  // Record r into grid row g; 0 (nothing painted) for a deleted text.
  int16_t Paint_Row(int32_t record, int16_t row);
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  // The text and colour of one cell (kCellKeep: leave the colour).
  std::string cell_text(int16_t col, int32_t record, int32_t& colour) const;
  const std::vector<int32_t>* Record_Index() override { return &Gtx_Row_Index; }

  // The live texts in display order; element 0 the count.
  std::vector<int32_t> Gtx_Row_Index = std::vector<int32_t>(1, 0);
  bool Paint_All = false;
  TableViewState st;

 private:
  void build();
  void update_row_index();
  void paint_range(int32_t first_row, int32_t last_row);
  int32_t text_width(const std::string& text) const;

  FlexGrid* grd_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  QPushButton* cmd_close_ = nullptr;
  std::string coord_format_;  // taken afresh by each Paint_Rows
};

}  // namespace nv::tables
