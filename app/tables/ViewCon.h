// "Connectivity Report...": every node record with its record number, its
// name and the names of the nodes its links join it to. Built once when it
// opens; the grid holds the rows that fit and is filled from the tables at
// the scroll bar's position.
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/form_placement.h"
#include "tables/table_view.h"

class QPushButton;
class QScrollBar;

namespace nv::tables {

// The neighbours of each node record 0..N (row 0 the link ends that name
// no node), in the order the links were read; M the largest count.
struct Connectivity {
  int32_t nodes = 0, widest = 0;
  std::vector<std::vector<int32_t>> neighbours;
  std::vector<std::string> names;  // 1..N
};
Connectivity Build_Connectivity();
// A neighbour's cell: its name, "*Not In File*" for 0, "*Corrupt #*" for
// an index outside the records.
std::string neighbour_text(const Connectivity& c, int32_t index);

class ViewCon : public QWidget, public TableView {
 public:
  explicit ViewCon(QWidget* parent = nullptr);

  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QScrollBar* VSCRL(int16_t) override { return vscrl_; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return nullptr; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return nullptr; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override;
  std::string Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                           int32_t&) override;

  void Form_Load();
  void Hilit_Row(int16_t clear_only);
  int16_t Print_Data(int16_t first_copy);
  void IMG_Click(int index);
  void CMD_CLOSE_Click();
  void Form_Resize();
  const Connectivity& tables() const { return con_; }
  int32_t Highlighted_Row = -1;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  int32_t reset_width_twips() const;
  nv::shell::TwipsRect main_twips() const;
  void place_reset();
  void place_max();
  Connectivity con_;
  FlexGrid* grd_ = nullptr;
  QScrollBar* vscrl_ = nullptr;
  QPushButton* cmd_close_ = nullptr;
  std::map<std::string, QToolButton*> images_;
  bool resize_lock_ = true, paint_lock_ = true;
};

ViewCon* open_view_con();
ViewCon* Show_View_Con();

}  // namespace nv::tables
