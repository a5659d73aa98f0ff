// The CSV file viewer: a grid over one comma-separated table (a file, the
// bill of materials, the load summary, a new user table or a drawing table
// opened for editing) with editing, highlight, sorting, rows, columns, the
// clipboard, find, printing, the spreadsheet hand-off and the placement
// into the drawing. Opened through Open_CSV_Table only.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/chooser_lists.h"
#include "tables/fnct_csv_table.h"
#include "tables/table_view.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace nv::tables {

class ViewCSV : public nv::shell::FormDialog, public TableView {
  Q_OBJECT
 public:
  explicit ViewCSV(QWidget* parent = nullptr);
  ~ViewCSV() override;

  // Controls.
  std::map<int, QToolButton*> IMG;
  QToolButton *IMG_OPEN = nullptr, *IMG_SAVE = nullptr, *IMG_GTEXT = nullptr;
  FlexGrid* GRD_ = nullptr;
  QLineEdit* DAT_ED = nullptr;
  QPushButton *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr;
  // The table kind, as its tag in decimal.
  std::string Tag;

  // The window's state.
  std::string File_Name;
  int32_t Hilit_Row_No = -1;
  int16_t Hilit_Col_No = 0;
  bool Model_Changed = false;
  int16_t File_State = -1;
  bool Editor_Enabled = true;
  int32_t Edit_Row = 0;
  int16_t Edit_Col = 0;

  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload(int16_t& cancel);
  void Hilit_Row(bool clear_only);
  void Hilit_Col(bool clear_only);
  // 0 write the grid to the file, 1 read the file, 2 load the request.
  void File_IO(int16_t action, int16_t ignored, const std::string& file);
  void Open_File();
  void Save_File();
  void Sort_Rows(int16_t style);
  void Save_DAT_ED(bool save);
  void Print_Data();
  void Reset_Col();
  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void Save_To_Clipboard();
  void Paste_From_Clipboard();

  void GRD_Click();
  void GRD_RowColChange();
  void GRD_Scroll();
  void DAT_ED_KeyPress(int16_t& key);
  void IMG_Click(int index);
  void IMG_GTEXT_Click();
  void IMG_OPEN_Click();
  void IMG_SAVE_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();

  // True when the last write failed (the old file kept).
  bool last_write_failed() const { return write_failed_; }
  // Column width in twips of a text in the grid's font, with three blanks.
  int32_t text_width_twips(const std::string& text) const;

  // The table-view contract (a single grid).
  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return GRD_; }
  QComboBox* GRD_LST() override { return nullptr; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return DAT_ED; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                           int32_t& colour) override;

 protected:
  void Form_Unload() override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void request_close();
  void click_cell(int32_t row, int32_t col);
  void renumber(int32_t from);
  void set_toolbar_enabled(bool on);
  void place_into_drawing();
  bool read_file(const std::string& file);
  bool write_file(const std::string& file);
  bool loaded_ = false, write_failed_ = false, moving_ = false;
  // The grid holds values the program wrote of the model's records (not a
  // file read): a save passes the exports' look first.
  bool from_records_ = false;
  // The form of the file read (UTF-8 or the ANSI code page, its mark), in
  // which the grid's texts are written back.
  CsvFileForm form_;
  // The cell editor's text when it opened.
  QString edit_start_;
  // The grid font's advance per character, kept while the font is.
  mutable std::array<int, 256> advance_{};
  mutable QFont advance_font_;
  mutable bool advance_ready_ = false;
};

// Column width in twips of a text in the viewers' font (MS Sans Serif 8.25
// bold), with three blanks after it.
int32_t grid_text_width_twips(const std::string& text);

// Column widths in a grid's own font, bold as a header may be, with three
// blanks after the text: as wide as that grid draws it.
class GridTextWidths {
 public:
  explicit GridTextWidths(QFont font);
  int32_t twips(const std::string& text) const;

 private:
  std::array<int, 256> advance_{};
};

// The viewer that Open_CSV_Table showed last (null once it closed).
ViewCSV* current_csv_viewer();

// Opens the viewer on a file (or, with an empty name, the request's
// drawing table), after offering to close similar tables already open.
void Open_CSV_Table(const std::string& file, const std::string& caption);

}  // namespace nv::tables
