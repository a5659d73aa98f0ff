// The CSV viewer's rows, columns, clipboard, find, printing, spreadsheet
// hand-off and placement into the drawing, and its opener.
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/window_front.h"
#include "editwin/prompt_wait.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "tables/FindValue.h"
#include "tables/ViewCSV.h"
#include "tables/csv_messages.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"

namespace nv::tables {

using nv::platform::msg_box;
using nv::shell::settings_globals;

// Runs the toolbar button with this number from kImages; a number without a case does nothing.
void ViewCSV::IMG_Click(int index) {
  // The commands below can shift rows or change the current cell, so the cell editor is closed
  // first and its text dropped.
  Save_DAT_ED(false);
  auto& s = table_seams();
  switch (index) {
    case 0: {
      QWidget* main =
          nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
      // Without a main window the viewer keeps its place.
      if (main) setGeometry(main->geometry());
      break;
    }
    case 1: {
      int32_t w = 0;
      // Each column counts its width plus 15 twips, a negative width as 0: columns of 1000, 0 and
      // 2000 give 1015 + 15 + 2015 = 3045, and the margins below make it 3285.
      for (int32_t c = 0; c < GRD_->Cols(); ++c) w += std::max(0, GRD_->ColWidth(c)) + 15;
      QWidget* main =
          nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
      const int h = main ? main->height() / 2 : height();
      resize(nv::platform::px_from_twips_x(2 * 120 + w) + 24, h);
      break;
    }
    case 4: {
      nv::output::print_state().Print_Source = 111;
      // SetPrintGridReport leaves the number of copies in Dialog_Result. Starting from 0 means
      // nothing is printed when the hook is not set.
      settings_globals().Dialog_Result = 0;
      if (s.SetPrintGridReport) s.SetPrintGridReport(111);
      const int32_t copies = settings_globals().Dialog_Result;
      for (int32_t i = 0; i < copies; ++i) Print_Data();
      break;
    }
    case 15:
      Add_Record(0);
      break;
    case 16:
      Add_Record(1);
      break;
    case 17:
      Del_Record();
      break;
    case 14:
      Move_Record();
      break;
    case 6:
      // The target form and grid must be in place before the column dialog is called.
      find_globals().Columns_Target_Form = this;
      find_globals().Columns_Target_Grid = GRD_;
      if (s.SetColumns) s.SetColumns(*this, -1);
      break;
    case 7:
      Reset_Col();
      break;
    case 12:
      Sort_Rows(1);
      break;
    case 11:
      Sort_Rows(2);
      break;
    case 8:
      Sort_Rows(3);
      break;
    case 2: {
      if (s.FindValue) s.FindValue(kFindCSV, "Value To Find...", this);
      const int32_t row = s.Find_Last_Record;
      const int32_t col = find_globals().Find_Last_Col;
      // The position found comes back through shared fields, so it is used only after a result of
      // 0 and when it lies in a data row of this grid.
      if (settings_globals().Dialog_Result == 0 && row >= 1 && row < GRD_->Rows() && col < GRD_->Cols()) {
        GRD_->setTopRow(row);
        GRD_->setLeftCol(col);
        GRD_->SetFocus();
        GRD_->setRow(row);
        GRD_->setCol(col);
        // Works on the current row and column set just above: highlights the row and opens the
        // editor on the found cell.
        GRD_Click();
      }
      break;
    }
    case 5:
      // Opens the file on disk, so edits not yet saved do not show there. A table without a file
      // has nothing to open.
      if (!File_Name.empty()) nv::platform::open_document(File_Name);
      break;
    case 20:
      Save_To_Clipboard();
      break;
    case 21:
      Paste_From_Clipboard();
      break;
    default:
      break;
  }
}

void ViewCSV::IMG_OPEN_Click() {
  Save_DAT_ED(false);
  Open_File();
}

// Unlike the other buttons this does not drop the editor's text: Save_File stores it once a name
// is chosen.
void ViewCSV::IMG_SAVE_Click() { Save_File(); }

void ViewCSV::IMG_GTEXT_Click() {
  Save_DAT_ED(false);
  place_into_drawing();
  // Closes only after a completed placement, and goes straight to done() without the questions of
  // Form_QueryUnload.
  if (settings_globals().Dialog_Result == 0 && !unloaded()) done(QDialog::Accepted);
}

// Hides the viewer so that the drawing can be worked in, and hands the grid to Make_Gtx_Table. The
// outcome comes back in Dialog_Result, where anything but 0 means the table was not placed.
void ViewCSV::place_into_drawing() {
  auto& req = csv_table_request();
  int16_t facility = 0;
  // A text table keeps the facility its request names, the bill of materials and load summary use
  // a fixed one, and other kinds take the default.
  if (req.Table_Kind == kTextTable)
    facility = req.Table_Facility;
  else if (req.Table_Kind == kBillOfMaterials || req.Table_Kind == kLoadSummary)
    facility = 30003;
  else
    facility = static_cast<int16_t>(Default_Facility_Type());
  hide();
  if (auto& gdi = table_seams().GDI; gdi)
    if (QWidget* w = gdi()) nv::shell::Bring_Window_Forward(w);
  Make_Gtx_Table(req.Open_Mode, req.First_Text_Record, 1, facility, req.Table_Kind,
                 nv::platform::utf8_to_ansi(windowTitle().toStdString()), *GRD_);
  if (settings_globals().Dialog_Result != 0) {
    // Modality can only change while the window is hidden, so this has to come before show().
    setModal(false);
    show();
    return;
  }
  // Reached only after a completed placement, so a cancelled one is still asked about at closing.
  Model_Changed = false;
}

void ViewCSV::renumber(int32_t from) {
  // Keeps column 0 equal to the row index. Row 0 is skipped, as its first cell belongs to the
  // header.
  for (int32_t r = std::max(1, from); r < GRD_->Rows(); ++r) GRD_->setTextMatrix(r, 0, std::to_string(r));
}

// Style 0 adds a row at the end, style 1 inserts before the current row, which must be row 2 or
// later.
void ViewCSV::Add_Record(int16_t style) {
  Hilit_Row(true);
  const int32_t current = GRD_->Row();
  if (style == 1 && current < 2) return;
  const bool had_data = GRD_->Rows() > 1;
  // With a header and 4 data rows, Rows() is 5 and the added row becomes row 5. An insert at row 3
  // pushes the old row 3 to 4, which is why all rows are renumbered below.
  const int32_t at = style == 0 ? GRD_->Rows() : current;
  GRD_->AddItem("", at);
  GRD_->setTextMatrix(at, 0, std::to_string(at));
  if (had_data && GRD_->Cols() > 1) GRD_->setTextMatrix(at, 1, csvmsg::kEnterData);
  renumber(1);
  if (style == 0) GRD_->show_row_whole(at);
  // GRD_Click works on the current row, so the new row must be current before it opens the editor.
  GRD_->setRow(at);
  GRD_Click();
}

void ViewCSV::Del_Record() {
  if (GRD_->Rows() < 2) return;
  const int32_t r = GRD_->Row();
  // The header and the last data row cannot be deleted; the grid keeps at least two rows.
  if (r < 1 || GRD_->Rows() <= 2) return;
  // The highlight number follows its row: with row 5 highlighted, deleting row 3 makes it 4, and
  // deleting row 5 itself makes it -1.
  if (Hilit_Row_No == r)
    Hilit_Row_No = -1;
  else if (Hilit_Row_No > r)
    --Hilit_Row_No;
  GRD_->RemoveItem(r);
  renumber(1);
}

void ViewCSV::set_toolbar_enabled(bool on) {
  for (auto& [i, b] : IMG) b->setEnabled(on);
  for (QToolButton* b : {IMG_OPEN, IMG_SAVE, IMG_GTEXT}) b->setEnabled(on);
}

// Takes the current row, waits until the user selects another and puts the row there. The header
// and row 1 cannot be moved, and moving_ stops a second move from starting inside the wait.
void ViewCSV::Move_Record() {
  const int32_t from = GRD_->Row();
  if (from < 2 || moving_) return;
  // The row's texts as the grid keeps them: a UTF-8 file's letters beyond
  // the ANSI code page move with it.
  std::vector<std::string> cells;
  for (int32_t c = 0; c < GRD_->Cols(); ++c) cells.push_back(GRD_->text_utf8(from, c));
  // The row data tells a save how the row stands in the file, so it has to travel with the texts.
  const int32_t data = GRD_->RowData(from);
  if (msg_box(csvmsg::kAskMoveTo, msg::kTitleMessage, NV_MB_QUESTION | NV_MB_OKCANCEL) == NV_ID_CANCEL)
    return;
  auto& g = settings_globals();
  // Cleared so that only a value set during the wait ends it as a cancel.
  g.Dialog_Result = 0;
  Editor_Enabled = false;
  // The toolbar would change the rows under the wait (a delete would make
  // the remembered row wrong): off until the move ends.
  moving_ = true;
  set_toolbar_enabled(false);
  // The window can be destroyed during the wait, so this pointer is tested before any member is
  // touched again.
  QPointer<ViewCSV> self(this);
  nv::editor::run_wait_loop([&] { return !self || GRD_->Row() != from || g.Dialog_Result != 0; }, this);
  if (!self) return;
  moving_ = false;
  set_toolbar_enabled(true);
  Editor_Enabled = true;
  const int32_t to = GRD_->Row();
  if (g.Dialog_Result != 0 || to < 1 || unloaded()) return;
  Hilit_Row(true);
  // The target number is used as it was before the removal: moving row 2 to 4 puts it after the
  // old row 4, moving row 5 to 3 puts it before the old row 3.
  GRD_->RemoveItem(from);
  GRD_->AddItem("", to);
  GRD_->set_row_utf8(to, cells);
  GRD_->setTextMatrix(to, 0, std::to_string(to));
  GRD_->setRowData(to, data);
  renumber(1);
}

void ViewCSV::Reset_Col() {
  for (int32_t c = 0; c < GRD_->Cols(); ++c) {
    int32_t w = 0;
    // The header row is measured too. An empty text still has the width of three blanks, so a
    // hidden column comes back even when its cells are empty.
    for (int32_t r = 0; r < GRD_->Rows(); ++r) w = std::max(w, text_width_twips(GRD_->TextMatrix(r, c)));
    GRD_->setColWidth(c, w);
  }
}

void ViewCSV::Save_To_Clipboard() {
  nv::platform::set_clipboard_text("");
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  std::string text;
  for (int32_t r = 0; r < GRD_->Rows(); ++r) {
    // Starts at 1 to leave out the row numbers, which Paste_From_Clipboard makes itself. A header
    // with Code and Qty becomes "Code", a tab, "Qty" and a line end.
    for (int32_t c = 1; c < GRD_->Cols(); ++c) {
      if (c > 1) text += '\t';
      text += GRD_->TextMatrix(r, c);
    }
    text += "\r\n";
  }
  nv::platform::set_clipboard_text(text);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  msg_box(csvmsg::kCopied, msg::kTitleMessage, NV_MB_OK);
}

namespace {
// Keeps empty pieces: two tabs in a row give an empty field between them, and an empty text gives
// one empty piece. sep must not be empty, or the search would never advance.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t p = s.find(sep, at);
    if (p == std::string::npos) {
      out.push_back(s.substr(at));
      return out;
    }
    out.push_back(s.substr(at, p - at));
    at = p + sep.size();
  }
}
}  // namespace

// Yes replaces the whole table, No inserts the lines below the current row, and Cancel changes
// nothing. No is the default button.
void ViewCSV::Paste_From_Clipboard() {
  const int32_t a =
      msg_box(csvmsg::kAskPaste, msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2);
  if (a == NV_ID_CANCEL) return;
  const bool replace = a == NV_ID_YES;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  auto restore = [&] { nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0); };
  const std::string text = nv::platform::clipboard_text();
  if (text.empty()) {
    restore();
    msg_box(csvmsg::kClipboardEmpty, msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  std::vector<std::string> lines = split(text, "\r\n");
  // The line end after the last row leaves one empty piece, which is no row. Just that one is
  // dropped, so blank lines before it remain rows.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  Hilit_Row(true);
  Hilit_Col(true);
  int32_t at = GRD_->Row();
  // Taken before at moves on with the inserted rows; the rows above it keep their numbers.
  const int32_t first_renumbered = replace ? 1 : std::max(1, at);
  GRD_->setRedraw(false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = split(lines[i], "\t");
    const int32_t n = static_cast<int32_t>(fields.size());
    int32_t row = 0;
    if (i == 0 && replace) {
      // Clear() empties the corner heading as well, and the clipboard has no column 0 to bring it
      // back.
      const std::string corner = GRD_->TextMatrix(0, 0);
      GRD_->Clear();
      GRD_->setRows(1);
      GRD_->setCols(n + 1);
      GRD_->setRowData(0, 0);  // the pasted table's header, as wide as the grid
      GRD_->setTextMatrix(0, 0, corner);
      row = 0;
    } else {
      // Only the first line's field count is compared with the grid, less the number column, so
      // the question comes at most once and before any row is inserted.
      if (i == 0 && GRD_->Cols() != n + 1) {
        restore();
        GRD_->setRedraw(true);
        if (msg_box(csvmsg::paste_count_question(n, GRD_->Cols() - 1), msg::kTitleWarning,
                    NV_MB_QUESTION | NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES)
          return;
        nv::shell::Set_Busy_Pointer(-1);
        GRD_->setRedraw(false);
      }
      if (replace) {
        row = GRD_->Rows();
        GRD_->setRows(row + 1);
      } else {
        row = std::max(0, at) + 1;
        GRD_->AddItem("", row);
        // Each line goes below the one before: from row 3, three lines become rows 4, 5 and 6 in
        // their own order.
        at = row;
      }
    }
    // A line with too few fields is filled up with empty cells, and surplus fields are left out.
    for (int32_t c = 1; c < GRD_->Cols(); ++c)
      GRD_->setTextMatrix(row, c, c - 1 < n ? fields[c - 1] : std::string());
  }
  GRD_->setRedraw(true);
  renumber(first_renumbered);
  Model_Changed = true;
  restore();
}

void ViewCSV::Print_Data() {
  // A plain grid: its own rows and alignments, no number column.
  const std::string title =
      nv::platform::utf8_to_ansi(windowTitle().toStdString()) + " - " + settings_globals().Current_Model;
  Print_Grid_Report(*this, GRD_, title, 1, 0, nullptr, 0);
}

// The caller fills the request's kind and contents first; the caption and file are added here, and
// Form_Load reads them all.
void Open_CSV_Table(const std::string& file, const std::string& caption) {
  auto& req = csv_table_request();
  auto& forms = nv::shell::form_placement_state().loaded_forms;
  int32_t kept = 0;
  int32_t answer = 0;
  const std::string tag = std::to_string(req.Table_Kind);
  std::vector<QPointer<QWidget>> similar;
  // Runs from the last form down to index 1 and leaves out index 0: with four forms it visits 3, 2
  // and 1.
  for (size_t i = forms.size(); i-- > 1;) {
    QWidget* w = forms[i];
    auto* v = qobject_cast<ViewCSV*>(w);
    if (!v || v->unloaded() || !nv::platform::ascii_iequals(w->objectName().toStdString(), "ViewCSV"))
      continue;
    if (v->Tag != tag) continue;
    // Collected first because closing a viewer can change the list of loaded forms. The guarded
    // pointers cover one that is destroyed meanwhile.
    similar.emplace_back(v);
  }
  for (auto& w : similar) {
    if (!w) continue;
    // Asked once; the answer holds for all the similar tables.
    if (answer == 0)
      answer = msg_box(csvmsg::kAskCloseSimilar, msg::kTitleWarning, NV_MB_QUESTION | NV_MB_YESNO);
    if (answer == NV_ID_YES)
      static_cast<ViewCSV*>(w.data())->CMD_CLOSE_Click();
    else
      ++kept;
  }
  std::string title = caption;
  // With two tables kept open the new one is titled "(3)".
  if (kept > 0) title += "  (" + std::to_string(kept + 1) + ")";
  req.Table_Caption = title;
  req.Table_File = file;
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  auto* v = new ViewCSV(main);
  v->Tag = tag;
  v->Form_Load();
  // Reading a file sets no title, so it is set here for both sources.
  v->setWindowTitle(QString::fromStdString(nv::platform::ansi_to_utf8(title)));
  v->setModal(true);
  QPointer<ViewCSV> keep(v);
  nv::shell::run_modal(*v, [&] {
    // A viewer that is hidden at this point is closed by the usual way; one shown again after a
    // cancelled placement is not hidden and stays open.
    if (keep && keep->isHidden()) keep->CMD_CLOSE_Click();
  });
  // Shown again without modality after a cancelled placement: it lives on
  // until it closes.
  if (keep && keep->unloaded()) keep->deleteLater();
}

}  // namespace nv::tables
