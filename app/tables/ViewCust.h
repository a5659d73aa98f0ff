// The customer table "Customer Data Report...": every reported customer of
// the model, one a row, on the model-data tab (the attribute tab stays off
// until its columns are built). The grids hold only the rows that fit;
// Paint_Rows fills them from Cust_Row_Index at the scroll bar's position.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "tables/table_view.h"

namespace nv::tables {

// Element 0 the number of rows, 1 to n the customer records in display
// order; it exists, empty, while the table is closed.
std::vector<int32_t>& Cust_Row_Index();

class ViewCust : public QWidget, public TableView {
  Q_OBJECT
 public:
  explicit ViewCust(QWidget* parent = nullptr);
  ~ViewCust() override;

  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb_; }
  FlexGrid* GRD(int16_t tab) override { return tab == 1 ? grd_[1] : tab == 0 ? grd_[0] : nullptr; }
  QScrollBar* VSCRL(int16_t tab) override { return tab == 0 || tab == 1 ? vscrl_[size_t(tab)] : nullptr; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  // In-place editing is not offered yet: nothing is saved.
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override;
  void Make_Header() override;
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  const std::vector<int32_t>* Record_Index() override { return &Cust_Row_Index(); }
  // The half-size window the engine falls back to when the view is too
  // short for its layout.
  void IMG_MIN_Click() override;

  std::string Set_Col_Text(int16_t tab, int16_t col, int32_t record, int32_t found, int32_t& colour);
  int16_t Paint_Row(int16_t tab, int32_t record, int16_t row);
  void Set_Base_IDX();
  void Set_VS();

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void CMD_CLOSE_Click();
  void VSCRL_Change(int16_t index);

  int16_t current_tab() const;
  TableViewState st;
  std::string Load_Format, Coord_Format;
  int16_t Att_Tab_Enabled = 0;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  int32_t text_width(const std::string& text) const;
  QTabWidget* tb_ = nullptr;
  std::array<FlexGrid*, 2> grd_{};
  std::array<QScrollBar*, 2> vscrl_{};
  QPushButton* cmd_close_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  bool unloaded_ = false, loaded_ = false;
};

// Report > Customer Data: an open table is closed first.
ViewCust* Show_View_Cust();
ViewCust* open_view_cust();

}  // namespace nv::tables
