// The customer CSV viewer: a customer file in a grid beside the editor.
// A click copies a cell (or cycles a marker cell); the toolbar adds
// customers in the editor with the copied text as their link ID, gives a
// picked customer that link ID, sorts, finds, prints and saves the file
// with its marks.
#pragma once

#include <QPointer>
#include <cstdint>
#include <map>
#include <string>

#include "base/chooser_lists.h"
#include "tables/fnct_csv_table.h"
#include "tables/table_view.h"

class QPushButton;
class QToolButton;
class QComboBox;

namespace nv::platform {
class FlexGrid;
}

namespace nv::exchange {

class ViewCustCSV : public nv::shell::FormDialog, public nv::tables::TableView {
  Q_OBJECT
 public:
  explicit ViewCustCSV(QWidget* parent = nullptr);
  ~ViewCustCSV() override;

  std::map<int, QToolButton*> IMG;
  nv::platform::FlexGrid* GRD_ = nullptr;
  QComboBox* GRD_LST_ = nullptr;
  QPushButton* CMD0 = nullptr;

  std::string Current_File;
  int16_t Changed = 0;
  int32_t Hilit_Row_No = -1;
  int16_t Hilit_Col_No = -1;
  bool Has_Header = false;

  // Shows `file` (Cust_CSV_File as the editor command left it).
  void Form_Load(const std::string& file);
  void Form_Resize();
  void Form_QueryUnload(int16_t& cancel);
  // 1 read the file into the grid, 0 write the grid to it.
  void File_IO(int16_t action, const std::string& path);
  void Get_CSV_File();
  void Save_File();
  void Sort_Rows(int16_t order);
  void Hilit_Row(int16_t clear_only);
  void Hilit_Col(int16_t clear_only);
  void Add_Customer(int16_t style);
  void Assign_Customer();
  int32_t Find_Val(const std::string& text, int32_t first_row, int16_t partial);
  void Print_Data();

  void GRD_Click();
  void GRD_DblClick();
  void IMG_Click(int index);
  void CMD_Click(int index);

  // The table-view contract, for the grid report's printing.
  QWidget* form() override { return this; }
  nv::platform::FlexGrid* GRD(int16_t) override { return GRD_; }
  QComboBox* GRD_LST() override { return nullptr; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return nullptr; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                           int32_t& colour) override;

  // True when the last write failed (the old file kept).
  bool last_write_failed() const { return write_failed_; }

 protected:
  void Form_Unload() override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build();
  void request_close();
  void click_at(int32_t mouse_row, int32_t mouse_col);
  std::string start_path() const;
  bool read_file(const std::string& path);
  bool loaded_ = false, write_failed_ = false;
  // The form of the file read, in which the grid is written back.
  nv::tables::CsvFileForm form_;
};

// The open viewer (null when none).
ViewCustCSV* cust_csv_viewer();
// Shows the viewer on the file, or brings the open one (keeping its own
// file) to the front.
void Show_ViewCustCSV(const std::string& file);

// The marks a marker cell cycles through, after `text`.
std::string Next_Cust_CSV_Mark(const std::string& text);
// A marker column's header: "NV_CHECKED" or "USED" in any case.
bool Is_Cust_CSV_Marker(const std::string& header);
// One written field: quoted, its quotes doubled, when the CSV reader would
// read it bare as another (a comma, a quote, a leading blank).
std::string Cust_CSV_Field(const std::string& cell);

}  // namespace nv::exchange
