// The program's CSV dialect (every field quoted, "," between fields, CR LF
// line ends) and the services around the CSV viewer: the request its
// openers fill, opening it on a file or a drawing table, and placing a
// grid into the drawing as a table of user texts and lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nv::platform {
class FlexGrid;
}

namespace nv::tables {

// Quote_Text, the dialect's field, is the grid report's (grid_report.h).
// The field separators of one line (field count less one).
int16_t Count_CSV_Separators(std::string_view line);

// The cells of a CSV text, row-major, `cols` to a row, header row first:
// one record (line) a row, `cols` the widest record's field count, a
// shorter record's last cells empty.
struct CsvCells {
  int32_t cols = 1;
  std::vector<std::string> cells;
  int32_t rows() const { return cols > 0 ? static_cast<int32_t>(cells.size() / cols) : 0; }
};
enum class CsvReadResult { ok, not_text };
// Refuses (not_text) bytes that are not text: NULs, other control bytes, a
// line longer than kCsvMaxLineBytes or more than kCsvMaxColumns columns;
// nothing is handed on then.
inline constexpr size_t kCsvMaxLineBytes = 1u << 20;
inline constexpr int32_t kCsvMaxColumns = 4096;
CsvReadResult read_csv_cells(std::string_view bytes, CsvCells& out);
// The same row by row: `columns` first, then each row of that many cells;
// `keep_blanks`: a bare field keeps the blanks it starts with.
CsvReadResult read_csv_rows(std::string_view bytes, const std::function<void(int32_t cols)>& columns,
                            const std::function<void(std::vector<std::string>& row)>& row,
                            bool keep_blanks = false);
// The same one record a line: a line's fields fill its row, a short line
// leaves the rest empty and fields beyond the header's count are dropped,
// so one short record never shifts the ones after it.
CsvReadResult read_csv_lines(std::string_view bytes, const std::function<void(std::vector<std::string>& header)>& header,
                             const std::function<void(std::vector<std::string>& row)>& row);
// The two CSV viewers' one reading and writing of a file: what a save with
// no edit writes is what the file held, each record with its own fields.
// The form a file's bytes are read and written back in: a file with the
// UTF-8 mark, or whole UTF-8 beyond ASCII, is UTF-8 (the mark kept); any
// other, a marked one whose bytes are not whole UTF-8 among them, is read
// byte for byte in the ANSI code page, so every byte is written back.
struct CsvFileForm {
  bool mark = false, utf8 = false;
};
CsvFileForm csv_file_form(std::string_view bytes);
// The file's records, row by row as wide as the widest (`columns` first):
// each row's `fields` are the record's own (0 for an empty line), the rest
// empty; the blanks a bare field starts with are its own. Bytes that are
// not text are refused (not_text) before anything is handed on.
CsvReadResult read_csv_records(std::string_view body, const std::function<void(int32_t cols)>& columns,
                               const std::function<void(std::vector<std::string>& row, int32_t fields)>& record);
// A grid row's record data: its field count + 1; a row the file did not
// hold (the one shown under a lone header) is kCsvRowNotInFile and is not
// written back while it holds nothing but its number; 0 a row the user
// added, written as wide as the grid.
inline constexpr int32_t kCsvRowNotInFile = -1;
// Fills the grid from row 0 with the file's records after `lead` columns
// of the caller's (the customer viewer's row numbers, written by
// `number_rows` as 1, 2, 3...), the cells in the
// file's form; `widths` the widest text of each column (`measure` takes
// the ANSI face of a cell). Refusal leaves the grid as it was.
CsvReadResult load_csv_grid(nv::platform::FlexGrid& grid, std::string_view bytes, int32_t lead,
                            const std::function<int32_t(const std::string& ansi)>& measure, CsvFileForm& form,
                            std::vector<int32_t>& widths, bool number_rows = false);
// Whether a file's body (its mark left out) reads as a table at all: what
// the readers refuse, refused without reading a record.
bool csv_is_table(std::string_view body);
// The grid written back in the file's form, from column `lead`: a row its
// record's fields (more when a cell past them was filled), CR LF after
// each; every field quoted (`quote_all`) or only one the reader would read
// as another, and a record of one empty field as "" (not an empty line).
std::string csv_grid_text(const nv::platform::FlexGrid& grid, int32_t lead, const CsvFileForm& form,
                          bool quote_all);

// One written line: each cell whole (its blanks and line ends kept), quoted,
// a quote doubled; CR LF at the end. The reader gives every cell back.
void append_csv_line(std::string& out, const std::vector<std::string>& cells);

// What an opener tells the viewer before it loads (one shared record).
struct CSV_Table_Request {
  std::string Table_Caption;
  std::string Table_File;
  int16_t Table_Kind = 30002;
  int16_t Open_Mode = 0;
  int32_t First_Text_Record = 0;
  int32_t Row_Count = 0, Col_Count = 0;
  std::vector<std::string> Cells;
  std::vector<double> Col_Widths;
  int16_t Table_Facility = 0;
  int32_t Table_Group = 0;
};
CSV_Table_Request& csv_table_request();
void reset_csv_table_request();

// Table kinds (group types).
inline constexpr int16_t kTextTable = 30002;
inline constexpr int16_t kBillOfMaterials = 30004;
inline constexpr int16_t kLoadSummary = 30006;
// Open modes.
inline constexpr int16_t kOpenPlain = 0;
inline constexpr int16_t kOpenNew = -1;
inline constexpr int16_t kOpenDrawingTable = 9;

}  // namespace nv::tables

namespace nv::tables {

// The row highlight of the report grids: the row's fixed cells grey, its
// plain and locked cells their highlighted shades; `hilit_row` (-1 none) is
// the highlighted row. A row whose first cell is empty is not highlighted.
void Hilit_Grid_Row(nv::platform::FlexGrid& grid, int32_t& hilit_row, bool clear_only);
// A cell colour highlighted and back.
int32_t Hilit_Colour(int32_t c);
int32_t Unhilit_Colour(int32_t c);

// A window's column-width file: one width in twips a line, 0 for a hidden
// column. Reading stops at a line without a number; with `extend_last` the
// columns beyond the file's lines take its last width.
void Read_Column_Widths(const std::string& path, nv::platform::FlexGrid& grid, bool extend_last);
void Write_Column_Widths(const std::string& path, const nv::platform::FlexGrid& grid);

// Places the grid into the drawing as a group of user texts (title,
// header, cells) and user-graphic lines at a corner and text height the
// user gives (mode 9: where the edited table stood). Dialog_Result 0 when
// made, non-zero when cancelled.
void Make_Gtx_Table(int16_t mode, int32_t first_text_record, int16_t repaint, int16_t facility, int16_t kind,
                    const std::string& title, nv::platform::FlexGrid& grid);

}  // namespace nv::tables
