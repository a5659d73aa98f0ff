// Whole-row operations of the property-table grids: add, insert, delete,
// move, sort, merge, copy and paste, making a table the model's current
// one, and the pipe diameter checks.
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "base/library_imports.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::settings_globals;

namespace {

const char* const kKindWords[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};

std::string row_text(const FlexGrid* g, int32_t r) {
  std::string s;
  for (int32_t c = 1; c < g->Cols(); ++c) {
    s += '\t';
    s += g->TextMatrix(r, c);
  }
  return s;
}

// Every cell colour of a row, so a copied row keeps its Pipe Line Color.
std::vector<int32_t> row_colours(const FlexGrid* g, int32_t r) {
  std::vector<int32_t> out;
  for (int32_t c = 0; c < g->Cols(); ++c) out.push_back(g->cell_back_color(r, c));
  return out;
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void ViewProp::Add_Record(int16_t style) {
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  Hilit_Row(1);
  Hilit_Row_Index[tab] = -1;
  int32_t templ = 0, index = 0;
  if (style == 0) {
    templ = g->Rows() - 1;
    index = g->Rows();
  } else {
    templ = g->Row() >= 2 ? g->Row() - 1 : 1;
    // The heading row stays row 0: an insert from it goes before row 1.
    index = std::max<int32_t>(g->Row(), 1);
  }
  Adding_Record = 1;
  const bool has_row = g->Rows() >= 2;
  const std::string text = has_row ? row_text(g, templ) : std::string();
  const std::vector<int32_t> colours = has_row ? row_colours(g, templ) : std::vector<int32_t>{};
  const int32_t keep = has_row ? g->RowData(templ) : 0;
  g->AddItem(std::to_string(index) + text, index);
  prop_codec::renumber(g);
  if (has_row) {
    g->setRowData(index, keep);
    if (tab == kPropPipe) {
      g->set_cell_back_color(index, pipe.id, prop_codec::kLightYellow);
      if (pipe.colour > 0 && pipe.colour < static_cast<int32_t>(colours.size()))
        g->set_cell_back_color(index, pipe.colour, colours[static_cast<size_t>(pipe.colour)]);
    }
    if (tab == kPropFit) Paint_Flut_Cols(index);
  }
  if (style == 0) g->show_row_whole(index);
  g->setRow(index);
  g->setCol(1);
  g->setLeftCol(1);
  mark_changed(tab);
  Adding_Record = 0;
}

void ViewProp::Del_Record() {
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  const int32_t row = g->Row() >= 1 ? g->Row() : 1;
  if (g->Rows() == 2 && row == 1) {
    for (int32_t c = 1; c < g->Cols(); ++c) {
      g->setTextMatrix(1, c, "");
      g->set_cell_back_color(1, c, kCellPlain);
    }
    g->setTextMatrix(1, 0, "1");
  } else if (row < g->Rows()) {
    Hilit_Row(1);
    g->RemoveItem(row);
    prop_codec::renumber(g);
    if (row < g->Rows()) {
      Hilit_Row_Index[tab] = -1;
      g->setRow(row);
      Hilit_Row(0);
    }
  }
  mark_changed(tab);
}

void ViewProp::Move_Record() {
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  Hide_Edit(tab, 0);
  const int32_t s = g->Row();
  if (s < 1) return;
  const std::string text = row_text(g, s);
  const std::vector<int32_t> colours = row_colours(g, s);
  if (msg_box("Select The New Row Location...", msg::kTitleMessage, NV_MB_QUESTION | NV_MB_OKCANCEL) ==
      NV_ID_CANCEL)
    return;
  auto& result = settings_globals().Dialog_Result;
  result = 0;
  // Wait for the user's pick: a row change, a cancelled dialog or the
  // window closing ends the wait.
  QPointer<ViewProp> self(this);
  {
    QEventLoop loop;
    auto check = [&] {
      if (!self || g->Row() != s || result != 0 || !isVisible()) loop.quit();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, check);
    QObject::connect(g, &FlexGrid::RowColChange, &loop, check);
    QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(20);
    check();
    if (self && g->Row() == s && result == 0 && isVisible()) loop.exec();
  }
  if (!self) return;
  const int32_t t = g->Row();
  if (result != 0 || t < 1 || t == s) return;
  g->RemoveItem(s);
  g->AddItem(std::to_string(t) + text, t);
  if (pipe.colour > 0 && tab == kPropPipe && pipe.colour < static_cast<int32_t>(colours.size()))
    g->set_cell_back_color(t, pipe.colour, colours[static_cast<size_t>(pipe.colour)]);
  if (tab == kPropPipe) g->set_cell_back_color(t, pipe.id, prop_codec::kLightYellow);
  prop_codec::renumber(g);
  mark_changed(tab);
}

void ViewProp::Sort_Rows(int16_t kind, int16_t style, int32_t column) {
  FlexGrid* g = grids_[kind];
  if (g->Rows() < 2) return;
  if (style != 0 && style != 1) return;
  const int32_t col = g->Col();
  g->setRow(1);
  g->setRowSel(g->Rows() - 1);
  g->setCol(column < col ? column : col);
  g->setColSel(column < col ? col : column);
  if (column == 0) {
    g->setCol(0);
    g->setColSel(0);
  }
  g->setSort(style == 1 ? flexSortGenericAscending : flexSortGenericDescending);
  g->setCol(col < 1 ? 1 : col);
  g->setRowSel(g->Row());
  g->setColSel(g->Col());
}

void ViewProp::Merge_Table(int16_t kind) {
  FlexGrid* g = grids_[kind];
  const int32_t a =
      msg_box("Insert At Currently Selected Row Location (Yes) Or Add To End Of Property Table (No)...",
              msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL);
  if (a == NV_ID_CANCEL) return;
  const int32_t start = a == NV_ID_YES ? (g->Row() <= 0 ? 1 : g->Row()) : g->Rows();
  Lookup_IO(3, kind, static_cast<int16_t>(std::min<int32_t>(start, 32767)), "");
  mark_changed(kind);
}

void ViewProp::Save_To_Clipboard(int16_t kind) {
  FlexGrid* g = grids_[kind];
  set_clipboard_text("");
  nv::shell::Set_Busy_Pointer(-1);
  std::string s;
  for (int32_t r = 0; r < g->Rows(); ++r) {
    for (int32_t c = 0; c < g->Cols(); ++c) {
      if (c) s += '\t';
      s += g->TextMatrix(r, c);
    }
    s += "\r\n";
  }
  set_clipboard_text(s);
  nv::shell::Set_Busy_Pointer(0);
  msg_box("The Table Contents Have Been Saved To The Windows Clipboard...", msg::kTitleMessage, NV_MB_OK);
}

void ViewProp::Paste_From_Clipboard(int16_t kind) {
  FlexGrid* g = grids_[kind];
  const int32_t s = g->Row();
  nv::shell::Set_Busy_Pointer(-1);
  const std::string text = clipboard_text();
  std::vector<std::string> lines;
  size_t at = 0;
  while (true) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      if (at < text.size()) lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (lines.empty()) lines.emplace_back();
  auto tabs = [](const std::string& l) { return static_cast<int32_t>(std::count(l.begin(), l.end(), '\t')); };
  // The lines before the first without a TAB are pasted.
  size_t count = 0;
  while (count < lines.size() && tabs(lines[count]) > 0) ++count;
  const auto empty_message = [] {
    msg_box("The Windows Clipboard Is Empty - Nothing To Paste (Insert)...", msg::kTitleError,
            NV_MB_CRITICAL | NV_MB_OK);
  };
  if (count == 0) {
    empty_message();
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  const int32_t n = tabs(lines[0]);
  if (g->Cols() != n + 1) {
    const std::string q = "The Number Of Data Items (" + std::to_string(n) +
                          ") To Be Pasted (Inserted) Is Different Than The Number Of Data Items (" +
                          std::to_string(g->Cols() - 1) + ") In The Current Property Table - Continue...";
    if (msg_box(q, msg::kTitleWarning, NV_MB_QUESTION | NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES) {
      nv::shell::Set_Busy_Pointer(0);
      return;
    }
  }
  const bool redraw = g->Redraw();
  g->setRedraw(false);
  // The new rows in one block behind the current row, so a long paste
  // moves the rows below only once.
  const int32_t first = std::min<int32_t>(std::max<int32_t>(s, 0) + 1, g->Rows());
  prop_codec::insert_rows(g, first, static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const std::string& line = lines[i];
    const int32_t row = first + static_cast<int32_t>(i);
    // A line with a field for every column (as a copy writes it) brings its
    // Record Number first: that is dropped, so copy and paste give the rows
    // back; a shorter line starts at column 1.
    size_t from = tabs(line) == g->Cols() - 1 ? line.find('\t') + 1 : 0;
    for (int32_t c = 1; c < g->Cols(); ++c) {
      const size_t to = line.find('\t', from);
      g->setTextMatrix(row, c, line.substr(from, to == std::string::npos ? std::string::npos : to - from));
      if (to == std::string::npos) break;
      from = to + 1;
    }
    if (kind == kPropPipe) g->set_cell_back_color(row, pipe.id, prop_codec::kLightYellow);
  }
  // Rows pasted before a stop are the user's too: numbered and counted as
  // a change, so closing asks to save them.
  for (int32_t r = std::max<int32_t>(s, 1); r < g->Rows(); ++r) g->setTextMatrix(r, 0, std::to_string(r));
  g->setRedraw(redraw);
  mark_changed(kind);
  if (count < lines.size()) empty_message();
  nv::shell::Set_Busy_Pointer(0);
}

void ViewProp::Set_Current(int16_t kind) {
  auto& g = settings_globals();
  const std::string file = Table_File_Names[kind];
  const auto slash = file.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  if (upper(folder) != upper(g.Property_Folder)) {
    const std::string q =
        std::string("The Selected Table Is Not Located In The Current Property Table Path.") + msg::kCrLf +
        msg::kCrLf +
        "If It Is Used, The Property Table Path Will Be Changed To The New Location - Continue...";
    if (msg_box(q, msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNO) != NV_ID_YES) return;
  }
  g.Preferences[20] = 0;
  g.Property_Folder = folder;
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  nv::shell::SetHdrVal(kLutKinds[kind].header_item, nv::shell::Make_Dll_Buffer(name).c_str());
  if (!g.Current_Model.empty()) {
    int16_t recalc = 1, recolour = 1;
    Load_Property_Tables(recalc, recolour);
  }
  nv::shell::model_io_state().Model_Saved = 0;
  msg_box("The Property Table Path Was Changed To " + g.Property_Folder + msg::kCrLf + msg::kCrLf + name +
              " Set As The Current " + kKindWords[kind] + " Property Table...",
          msg::kTitleMessage, NV_MB_OK);
}

void ViewProp::Update_ID(int32_t row) {
  FlexGrid* g = grids_[kPropPipe];
  if (row < 1 || row >= g->Rows()) return;
  const float od = static_cast<float>(nv::shell::Text_To_Num(g->TextMatrix(row, pipe.od)));
  const float wall = static_cast<float>(nv::shell::Text_To_Num(g->TextMatrix(row, pipe.wall)));
  const float id = od - 2.0f * wall;
  if (id > 0) {
    g->setTextMatrix(row, pipe.id, format_number(id, "0.000"));
    return;
  }
  msg_box("Invalid Dimensional Values Entered - Inside Diameter Is Less Than Or Equal To Zero...",
          msg::kTitleError, NV_MB_CRITICAL | NV_MB_OK);
  if (Edit_Col > 0 && Edit_Col < g->Cols()) g->setTextMatrix(row, Edit_Col, Edit_Old_Text);
}

void ViewProp::Update_Wall_T(int32_t row) {
  FlexGrid* g = grids_[kPropPipe];
  if (row < 1 || row >= g->Rows()) return;
  const float od = static_cast<float>(nv::shell::Text_To_Num(g->TextMatrix(row, pipe.od)));
  const float id = static_cast<float>(nv::shell::Text_To_Num(g->TextMatrix(row, pipe.id)));
  const float wall = (od - id) / 2.0f;
  if (wall >= 0) {
    g->setTextMatrix(row, pipe.wall, format_number(wall, "0.0000"));
    return;
  }
  msg_box("Invalid Dimensional Values Entered - Inside Diameter Is Less Than Or Equal To Zero...",
          msg::kTitleError, NV_MB_CRITICAL | NV_MB_OK);
  if (Edit_Col > 0 && Edit_Col < g->Cols()) g->setTextMatrix(row, Edit_Col, Edit_Old_Text);
}

}  // namespace nv::tables
