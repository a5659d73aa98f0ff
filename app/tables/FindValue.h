// "Find Record...": searches the rows of the calling window for a typed
// value and remembers the row it found; the shared variables below carry
// the caller's target in and the row found out, and outlive the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nv::platform {
class FlexGrid;
}

namespace nv::tables {

// Find_Last_Record and Goto_Record stay in table_seams(), where the table
// windows already read them.
struct FindGlobals {
  int16_t Find_Target = 0;
  std::string Find_Text;
  int16_t Find_Last_Col = 0;
  // The column dialog's window and grid.
  QWidget* Columns_Target_Form = nullptr;
  nv::platform::FlexGrid* Columns_Target_Grid = nullptr;
};
FindGlobals& find_globals();
void reset_find_globals();

// Find targets the dialog searches.
inline constexpr int16_t kFindNodeTable = 3;
inline constexpr int16_t kFindPipeTable = 4;
inline constexpr int16_t kFindNodeRecords = 10;
inline constexpr int16_t kFindCustTable = 64;
inline constexpr int16_t kFindTextReport = 91;
inline constexpr int16_t kFindCSV = 111;
inline constexpr int16_t kFindCustCSV = 132;
// The user text table: a listed text whose value holds the search text.
inline constexpr int16_t kFindGtxTable = 134;

class FindValue : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit FindValue(QWidget* parent = nullptr);

  QGroupBox* FRM = nullptr;
  QLineEdit* TXT = nullptr;
  QPushButton* CMD[3] = {};

  void Form_Load(QWidget* caller);
  void TXT_Change();
  void CMD_Click(int index);

  // The CSV viewer's search: the first row (from start, wrapping) whose
  // cell in columns 1 on holds (like) or equals the search text; 0 none.
  static void Find_CSV(const nv::platform::FlexGrid& grid, const std::string& text, int16_t& col,
                       int16_t like, int32_t& result, int32_t start);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t search(int32_t start, const std::string& text, int16_t like, int16_t& col);
  QWidget* caller_ = nullptr;
};

// Shown modally over the caller with the frame caption; Dialog_Result 0
// when a row was found, -1 after Cancel.
void Show_FindValue(int16_t target, const std::string& caption, QWidget* caller);

}  // namespace nv::tables
