/*
 * Two commands put a table in front of the CSV viewer. Creating one prompts for a title and
 * counts, writes a template file in the model's folder and opens that file; editing one resolves
 * an item to its drawn group and reads the group's texts and line spacing back into cells and
 * widths. Both fill the shared request from csv_table_request() before calling
 * User_Table_Opener(), because the opener itself receives only a file name and a caption.
 */
#include "tables/user_table_commands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/form_placement.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/groups.h"
#include "editing/highlight.h"
#include "editor/annotation/annotation_support.h"
#include "editor/insert_facility.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"

namespace nv::tables {
namespace {

using nv::editor::ask;
using nv::editor::dialog_result_ref;
using nv::editor::kTitleError;
using nv::editor::kTitleWarning;

// A count from 1 to 32767; false after a cancel.
bool ask_count(const std::string& caption, const std::string& error, int32_t& out) {
  // Rounding comes before the range test, so 0.5 is taken as 1 and 32767.4 as 32767. An answer
  // outside the range brings the error and a new prompt; out is written only on success.
  for (;;) {
    std::string answer;
    if (!nv::editor::prompt_answer(caption, "1", 0, "", answer)) return false;
    // The whole answer: one with a line end inside is no number.
    const double v = std::round(nv::shell::Answer_Number(answer));
    if (v >= 1 && v <= 32767) {
      out = int32_t(v);
      return true;
    }
    ask(error, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  }
}

// Written beside the target and renamed over it, so that the viewer never
// opens a file half written.
bool write_whole(const std::string& target, const std::string& bytes) {
  return nv::platform::replace_file_contents(target, bytes);
}

std::string first_line(const std::string& text) { return nv::shell::Buffer_To_Text(text); }

bool user_table_type(int32_t t) { return t == kTextTable || t == kBillOfMaterials || t == kLoadSummary; }

bool geographic_units() {
  const std::string& u = nv::shell::model_values().Coord_Units;
  return u == "Degrees L/L" || u == "Web L/L";
}

}  // namespace

// Returns a reference to one static function object, so assigning to it changes the opener for
// both commands from then on.
std::function<void(const std::string&, const std::string&)>& User_Table_Opener() {
  static std::function<void(const std::string&, const std::string&)> f = Open_CSV_Table;
  return f;
}

// Needs at least one column, which ask_count guarantees. With rows 3 and columns 2 the result has
// four lines: two headers, two placeholders and two lines holding a single comma, since the header
// is not counted in rows.
std::string New_User_Table_Text(int32_t rows, int32_t columns) {
  std::string out;
  for (int32_t j = 1; j <= columns; ++j) out += (j > 1 ? "," : "") + Quote_Text("Header_" + std::to_string(j));
  out += "\r\n";
  for (int32_t j = 1; j <= columns; ++j) out += (j > 1 ? "," : "") + Quote_Text("Your Text Here");
  out += "\r\n";
  for (int32_t k = 2; k <= rows; ++k) out += std::string(size_t(columns - 1), ',') + "\r\n";
  return out;
}

// A cancel at any of the three prompts returns before anything is written. The file name is fixed,
// so a further run in the same model folder replaces the earlier template.
void CMD_Create_CSV_Table() {
  std::string answer;
  if (!nv::editor::prompt_answer("Table Title", "New User Table...", 0, "", answer)) return;
  const std::string title = first_line(answer);
  int32_t rows = 0, columns = 0;
  if (!ask_count("Number Of Rows", "Invalid Row Count - Try Again...", rows)) return;
  if (!ask_count("Number Of Columns", "Invalid Column Count - Try Again...", columns)) return;
  nv::editor::GDI_Clear_CMD_Line();
  std::string folder = nv::shell::settings_globals().Model_Folder;
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  const std::string path = nv::shell::to_native_path(folder + "NewUserTable.csv");
  nv::shell::Set_Busy_Pointer(-1);
  const bool ok = write_whole(path, New_User_Table_Text(rows, columns));
  // The pointer is restored before the result is tested, so the error message does not appear
  // under a busy pointer.
  nv::shell::Set_Busy_Pointer(0);
  if (!ok) {
    nv::editor::show_error("Error Writing " + path + "...");
    return;
  }
  CSV_Table_Request& r = csv_table_request();
  r.First_Text_Record = 0;
  r.Open_Mode = kOpenNew;
  r.Table_Kind = kTextTable;
  r.Table_Facility = 0;
  User_Table_Opener()(path, title);
}

// Loops until it holds an item whose group has one of the types in user_table_type. A given record
// that fails this test is not fatal: the user is told and then picks a text instead.
void CMD_Edit_CSV_Table(int32_t record, int16_t kind) {
  nv::editor::WaitState& w = nv::editor::wait_state();
  int32_t group = 0, type = 0;
  for (;;) {
    if (record <= 0) {
      // A click that hits nothing, or a deleted text, prompts again without a message; a nonzero
      // wait or dialog result ends the command.
      for (;;) {
        nv::editor::edit_prompt("Select A Text Item In The Associated User Table...");
        if (nv::editor::GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) {
          nv::editor::GDI_Clear_CMD_Line();
          return;
        }
        int16_t found = 0;
        record = FindAnyItemXY(0, 0, 0, 1, 0, 0, w.Click_Point.X, w.Click_Point.Y, 1, 0, &found);
        if (record > 0 && GetGtxDeleted(record) == 0) break;
      }
      kind = nv::editor::kKindGtx;
    }
    // Texts keep their group number in field 610 and lines in 714, hence the choice by kind. Group
    // 0 means no group, and its type is not looked up.
    group = int32_t(kind == nv::editor::kKindGtx ? nv::editor::gtx_field(record, 610) : GetUgdVal(record, 714));
    type = group != 0 ? nv::editor::Get_Item_Group_Type(record, kind) : 0;
    if (group != 0 && user_table_type(type)) break;
    if (kind == nv::editor::kKindGtx) nv::editor::Hilit_Gtx_On(record, 1);
    nv::editor::Paint_Image(1, 0);
    ask("The Selected Item Is Not Part Of A User Table - Try Again...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    if (kind == nv::editor::kKindGtx) nv::editor::Hilit_Gtx_Off(record, 1);
    nv::editor::Paint_Image(1, 0);
    // Zero sends the next pass to the picking loop, whatever record the caller gave.
    record = 0;
  }
  nv::editor::GDI_Clear_CMD_Line();
  HilitGrp(group, 1);
  nv::editor::Paint_Image(1, 0);
  const int32_t first = FindFirstGrpID(group, 1, 0);
  if (first <= 0) {
    ask("The Selected Table Contains No Text - The Editor Cannot Open...", kTitleWarning, NV_MB_OK);
    HilitGrp(group, 0);
    nv::editor::Paint_Image(1, 0);
    return;
  }
  // The texts, row by row: a Y further than the tolerance from the row's
  // starts another row.
  const double tolerance = geographic_units() ? 0.00005 : 0.05;
  std::vector<std::string> cells;
  std::string title;
  // Far below any real coordinate, so the first text opens a row and takes rows from -1 to 0. With
  // the title on its own line, a header row and two data rows of two columns, rows ends at 3,
  // columns at 2 and cells at 6.
  double row_y = -999999999;
  int32_t rows = -1, columns = 0;
  for (int32_t t = first, n = nv::editor::gtx_count(); t <= n; ++t) {
    // Deleted texts are skipped before the group test, so they cannot end the walk. The first live
    // text of another group does, which relies on a group's texts being stored together.
    if (GetGtxDeleted(t) != 0) continue;
    if (int32_t(nv::editor::gtx_field(t, 610)) != group) break;
    const double y = nv::editor::gtx_field(t, 618);
    if (std::fabs(y - row_y) > tolerance) {
      ++rows;
      row_y = y;
    }
    if (t == first) {
      title = first_line(nv::editor::gtx_value(t));
      continue;
    }
    // Only the row directly below the title sets the column count.
    if (rows == 1) ++columns;
    cells.push_back(first_line(nv::editor::gtx_value(t)));
  }
  // The widths between neighbouring vertical lines; a table built by the
  // viewer starts with two lines at its left edge, whose width of 0 is no
  // column.
  std::vector<double> widths;
  const double height = nv::editor::gtx_field(first, 603);
  const int32_t line = FindFirstGrpID(group, 0, 1);
  bool have_x = false;
  double last_x = 0;
  for (int32_t g = line, n = nv::editor::ugd_count(); line > 0 && g <= n; ++g) {
    if (int32_t(GetUgdVal(g, 714)) != group) break;
    // Equal X at both ends marks a vertical line; other lines of the group give no width.
    if (GetUgdDeleted(g) != 0 || GetUgdVal(g, 703) != GetUgdVal(g, 706)) continue;
    const double x = GetUgdVal(g, 703);
    // One text height counts as ten pixels. With height 2, 15 twips per pixel and lines at 0, 0
    // and 8, the only width is 8 * 10 / 2 * 15 = 600. A height of 0 gives no widths, which avoids
    // the division.
    if (have_x && x != last_x && height > 0)
      widths.push_back((x - last_x) * 10 / height * nv::shell::twips_per_pixel_x());
    have_x = true;
    last_x = x;
  }
  CSV_Table_Request& r = csv_table_request();
  r.Table_Caption = title;
  r.Table_File.clear();
  r.Table_Facility = 0;
  r.Table_Group = group;
  r.Table_Kind = int16_t(type);
  r.First_Text_Record = first;
  r.Row_Count = std::max(rows, 0);
  r.Col_Count = columns;
  r.Cells = std::move(cells);
  r.Col_Widths = std::move(widths);
  r.Open_Mode = kOpenDrawingTable;
  // The file name is empty because the contents travel in the request's Cells.
  User_Table_Opener()("", title);
}

}  // namespace nv::tables
