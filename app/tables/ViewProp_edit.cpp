// Editing the property-table grids in place: a click chooses the column's
// editor (text box, list, toggle, colour), the value goes back into the
// cell, Enter moves on, and the row and column highlights.
#include <QAbstractItemView>
#include <QScrollBar>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_entries.h"
#include "base/unit_factors.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/library_lists.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/model/value_ranges.h"
#include "tables/ViewProp.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// How a click on a data cell edits it.
enum class Editor { Text, List, Toggle, Beep };

struct ColumnEditor {
  Editor editor;
  const char* key;            // the list's key
  bool with_default = false;  // "Default" first, then the key's entries
};

bool shaded(int32_t c) {
  return c == kCellLocked || c == kCellLockedHilit || c == kCellNotApplicable ||
         c == kCellNotApplicableHilit || c == kCellFixedHilit;
}

bool sizing_method() {
  const int16_t m = nv::shell::model_values().Design_Method;
  return m == 100 || m == 101 || m == 102;
}

ColumnEditor editor_for(int16_t kind, const std::string& h) {
  if (h == "Display") return {Editor::Toggle, ""};
  auto list = [](const char* key) { return ColumnEditor{Editor::List, key}; };
  switch (kind) {
    case kPropPipe:
      if (h == "Inside Diameter") return {Editor::Beep, ""};
      if (h == "Use When Sizing") return sizing_method() ? list("SIZE_OK") : ColumnEditor{Editor::Toggle, ""};
      if (h == "Sizing Group") return list("SIZE_GRP");
      if (h == "Equation") return list("EQ_PIPE");
      if (h == "D, R, T Units") return list("DUS");
      if (h == "Stress Units") return list("PUS");
      if (h == "Pipe Line Color") return list("COLOR");
      if (h == "Pipe Line Style") return {Editor::List, "PIPE_LINE_TYPE", true};
      if (h == "Pipe Line Thickness") return {Editor::List, "1TO10", true};
      if (h == "Specification") return list("PDF_PIPE");
      break;
    case kPropReg:
      if (h == "Equation") return list("EQ_REG");
      if (h == "Diff P Units") return list("PUS");
      if (h == "Specification") return list("PDF_REGULATOR");
      break;
    case kPropComp:
      if (h == "Equation") return list("COMP_EQ");
      if (h == "Fuel Units") return list("FUEL");
      if (h == "Power Units") return list("POWER");
      if (h == "Specification") return list("PDF_COMPRESSOR");
      break;
    case kPropValve:
      if (h == "Equation") return list("EQ_VALVE");
      if (h == "D Units") return list("DUS");
      if (h == "Specification") return list("PDF_VALVE");
      break;
    case kPropFit:
      if (h == "D, R Units") return list("DUS");
      if (h == "DP Units") return list("PUS");
      if (h == "Pressure Drop Method") return list("EQ_FITTING");
      if (h == "Length Units") return list("LUS");
      if (h == "Sizing Group") return list("SIZE_GRP_FTG");
      if (h == "Symbol Style") return list("FITTING_SYM");
      if (h == "Specification") return list("PDF_FITTING");
      break;
    default:
      break;
  }
  return {Editor::Text, ""};
}

void fill_list(nv::lists::ListControl& c, const ColumnEditor& e) {
  using namespace nv::lists;
  const std::string k = e.key;
  if (e.with_default) c.add_item("Default", 0);
  const int16_t clear = e.with_default ? 0 : 1;
  if (k == "SIZE_OK") {
    nv::tables::table_seams().Fill_Size_OK_List(c, k, 1);
  } else if (k == "DUS" || k == "PUS" || k == "FUEL" || k == "POWER" || k == "LUS") {
    Make_Unit_List(c, k, clear);
  } else if (k == "PIPE_LINE_TYPE") {
    Make_Pipe_List(c, k, clear);
  } else if (k == "EQ_PIPE" || k == "EQ_REG" || k == "COMP_EQ" || k == "EQ_FITTING" || k == "FITTING_SYM") {
    Make_File_List(c, k, clear);
  } else if (k == "EQ_VALVE" || k.rfind("PDF_", 0) == 0) {
    Make_Library_List(c, k, clear);
  } else {
    Make_List(c, k, clear);
  }
}

}  // namespace

std::string ViewProp::column_heading(int16_t kind, int32_t col) const {
  FlexGrid* g = grids_[kind];
  if (col < 0 || col >= g->Cols()) return "";
  return g->TextMatrix(0, col);
}

void ViewProp::GRD_Click(int16_t tab) {
  if (Adding_Record) return;
  FlexGrid* g = grids_[tab];
  Hide_Edit(tab, 1);
  const bool heading = g->MouseRow() < g->FixedRows();
  const bool fixed_col = g->MouseCol() < g->FixedCols();
  if (heading) {
    if (fixed_col) {
      Sort_Rows(tab, 1, 0);
      return;
    }
    Hilit_Row(1);
    Hilit_Col(0);
    return;
  }
  Hilit_Col(1);
  Hilit_Row(0);
  if (fixed_col) return;
  if (Table_Locked[tab]) {
    beep();
    return;
  }
  process_events();
  const int32_t row = g->Row(), col = g->Col();
  if (row < 1 || row >= g->Rows() || col < 1 || col >= g->Cols()) return;
  const bool colour_col = tab == kPropPipe && col == pipe.colour;
  if (!colour_col && shaded(g->cell_back_color(row, col))) {
    beep();
    return;
  }
  Edit_Old_Text = g->TextMatrix(row, col);
  open_editor_for(tab, col);
}

void ViewProp::open_editor_for(int16_t tab, int32_t col) {
  FlexGrid* g = grids_[tab];
  lst_[tab]->clear();
  const ColumnEditor e = editor_for(tab, column_heading(tab, col));
  switch (e.editor) {
    case Editor::Beep:
      beep();
      return;
    case Editor::Toggle: {
      const int32_t row = g->Row();
      g->setTextMatrix(row, col, g->TextMatrix(row, col) == "Yes" ? "No" : "Yes");
      mark_changed(tab);
      return;
    }
    case Editor::List: {
      nv::lists::ComboBoxList c(lst_[tab]);
      List_Ready = 0;
      fill_list(c, e);
      List_Ready = 1;
      Place_Edit(0);
      return;
    }
    case Editor::Text:
      Place_Edit(1);
      return;
  }
}

void ViewProp::Place_Edit(int16_t style) {
  if (style != 0 && style != 1) return;
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  Hide_Edit(tab, 0);
  QWidget* editor = style == 1 ? static_cast<QWidget*>(dat_[tab]) : static_cast<QWidget*>(lst_[tab]);
  g->show_cell_whole();
  const QPoint o = g->mapTo(this, QPoint(0, 0));
  const int cell_left = px_from_twips_x(g->CellLeft());
  const int cell_top = px_from_twips_y(g->CellTop());
  int width = px_from_twips_x(g->CellWidth());
  if (cell_left + width > g->width()) width = g->width() - cell_left;
  const int h = editor->sizeHint().height();
  const int cell_h = px_from_twips_y(g->CellHeight());
  editor->setGeometry(o.x() + cell_left, o.y() + cell_top + (cell_h - h) / 2, std::max(width, 20), h);
  g->add_cell_editor(editor);
  const std::string text = g->TextMatrix(g->Row(), g->Col());
  if (style == 1) {
    dat_[tab]->setText(QString::fromLatin1(text.c_str()));
    dat_[tab]->show();
    dat_[tab]->raise();
    dat_[tab]->setFocus();
    dat_[tab]->selectAll();
  } else {
    List_Ready = 0;
    nv::lists::ComboBoxList c(lst_[tab]);
    int found = -1;
    const QString want = QString::fromLatin1(text.c_str());
    for (int i = 0; i < lst_[tab]->count(); ++i)
      if (lst_[tab]->itemText(i).compare(want, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    lst_[tab]->setCurrentIndex(found < 0 ? (lst_[tab]->count() > 0 ? 0 : -1) : found);
    List_Ready = 1;
    lst_[tab]->show();
    lst_[tab]->raise();
    lst_[tab]->setFocus();
  }
  Edit_Row = g->Row();
  Edit_Col = static_cast<int16_t>(g->Col());
}

void ViewProp::Hide_Edit(int16_t tab, int16_t keep) {
  if (tab < 0 || tab > 5) return;
  // The editor loses the focus while it closes (to the grid, or to the box
  // that refuses its value): the one close under way answers for both, so
  // a refusal is said once.
  static bool closing = false;
  if (closing) return;
  struct Closing {
    Closing() { closing = true; }
    ~Closing() { closing = false; }
  } guard;
  FlexGrid* g = grids_[tab];
  const bool in_grid = Edit_Row >= 1 && Edit_Row < g->Rows() && Edit_Col >= 1 && Edit_Col < g->Cols();
  bool stored = false;
  Edit_Refused = false;
  if (keep && Window_Loaded == 1 && in_grid) {
    // The editor's whole text by the one reader of a typed line: one with a
    // line end inside is refused in its words and the cell keeps its own.
    std::string text;
    std::optional<std::string> typed;
    if (dat_[tab]->isVisible()) {
      typed = nv::shell::Typed_Line(dat_[tab]->text().toLatin1().toStdString());
      stored = true;
    } else if (lst_[tab]->isVisible()) {
      typed = nv::shell::Typed_Line(lst_[tab]->currentText().toLatin1().toStdString());
      stored = true;
    }
    if (stored && !typed) {
      stored = false;
      Edit_Refused = true;
    }
    if (typed) text = *typed;
    // A cell left with the text it showed changes nothing; a list opens on
    // the entry the cell shows, whatever its case, so left as it opened it
    // keeps the cell's own spelling.
    const std::string shown = nv::shell::Buffer_To_Text(g->TextMatrix(Edit_Row, Edit_Col));
    stored = stored && text != shown &&
             !(lst_[tab]->isVisible() && nv::platform::ascii_upper(text) == nv::platform::ascii_upper(shown));
    // A number column holds a single: a text that is no number, or a number
    // past a single, is said and not taken (the file would hold 0 or the
    // largest single); one taken shows as the column shows what the file
    // holds.
    std::string pattern;
    if (stored && number_column(tab, Edit_Col, pattern)) {
      double v = 0;
      if (!nv::shell::typed_cell_number(text, v, column_heading(tab, Edit_Col))) {
        stored = false;
        Edit_Refused = true;
      } else if (!(std::fabs(v) <= double(std::numeric_limits<float>::max()))) {
        nv::shell::Refuse_Out_Of_Range("Value", "Row", text);
        stored = false;
        Edit_Refused = true;
      } else if (tab == kPropPipe && !pipe_row_value_in_range(Edit_Row, Edit_Col, text)) {
        stored = false;
        Edit_Refused = true;
      } else {
        text = pattern.empty() ? nv::tables::format_single(float(v))
                               : prop_codec::format_kept(float(v), pattern);
      }
    }
    if (stored) {
      g->setTextMatrix(Edit_Row, Edit_Col, text);
      mark_changed(tab);
      nv::shell::Set_Solution_State(0);
    }
  }
  // The keys stay in the grid (left to Qt, they could go to a control of
  // another window).
  nv::platform::hide_cell_editor(dat_[tab], g);
  nv::platform::hide_cell_editor(lst_[tab], g);
  // The diameters are rechecked only after a value was stored into the
  // cell just edited: a later close must not touch whatever row a delete
  // or a sort has since put there.
  if (stored && tab == kPropPipe) diameter_step();
}

bool ViewProp::number_column(int16_t tab, int32_t col, std::string& pattern) const {
  // The columns each kind's writer stores as a single, with the pattern
  // its reader shows them in (none: the general form).
  struct Col {
    int32_t col;
    const char* pattern;
  };
  std::vector<Col> cols;
  switch (tab) {
    case kPropPipe:
      cols = {{pipe.od, ""},    {pipe.wall, ""}, {pipe.id, ""},
              {pipe.rough, ""}, {pipe.eff, ""},  {pipe.smys, ""}, {pipe.cost, "0.00"}};
      break;
    case kPropReg:
      cols = {{reg.factor, ""}, {reg.param1, ""}, {reg.droop, ""}, {reg.min_dp, ""}, {reg.cost, "0.00"}};
      break;
    case kPropComp:
      cols = {{comp.param1, ""}, {comp.param2, ""}, {comp.param3, ""},
              {comp.fuel, ""},   {comp.power, ""},  {comp.cost, "0.00"}};
      break;
    case kPropValve:
      cols = {{valve.eq_d, ""}, {valve.factor, ""}, {valve.param1, ""}, {valve.cost, "0.00"}};
      break;
    case kPropWell:
      cols = {{well.coefficient, ""}, {well.exponent, ""}};
      break;
    case kPropFit:
      cols = {{fit.eq_d, "0.000"},    {fit.rough, "0.00000"}, {fit.eff, "0.00"},   {fit.eq_l, "0.0000"},
              {fit.min_id, "0.000"},  {fit.max_id, "0.000"},  {fit.k, "0.0000"},   {fit.cv, "0.0000"},
              {fit.dp, "0.00"},       {fit.constant, "0.0000"}, {fit.exponent, "0.0000"}, {fit.cost, "0.00"}};
      break;
    default:
      break;
  }
  for (const Col& c : cols)
    if (c.col > 0 && c.col == col) {
      pattern = c.pattern;
      return true;
    }
  return false;
}

bool ViewProp::pipe_row_value_in_range(int32_t row, int32_t col, const std::string& text) {
  // A value a pipe of the row could not be solved with is said and not
  // taken, as the data panel does with a pipe's own: the efficiency in per
  // cent, the bore and roughness in the row's unit.
  FlexGrid* g = grids_[kPropPipe];
  auto cell = [&](int32_t c) { return nv::shell::Text_To_Num(g->TextMatrix(row, c)); };
  const double v = nv::shell::Text_To_Num(text);
  double f = std::fabs(nv::shell::Get_Unit_Factor("DUS", g->TextMatrix(row, pipe.units)));
  if (f == 0) f = 1;
  const char* what = nullptr;
  if (col == pipe.eff && !nv::store::efficiency_in_range(v / 100))
    what = "Efficiency";
  else if (col == pipe.id && !nv::store::bore_in_range(v * f))
    what = "Inside Diameter";
  else if (col == pipe.od && v - 2 * cell(pipe.wall) > 0 &&
           !nv::store::bore_in_range((v - 2 * cell(pipe.wall)) * f))
    what = "Outside Diameter";
  else if (col == pipe.rough && (!(v >= 0) || (cell(pipe.id) > 0 && !(v < 3.7 * cell(pipe.id)))))
    what = "Roughness";
  if (!what) return true;
  nv::shell::Refuse_Out_Of_Range(what, "Row", text);
  return false;
}

void ViewProp::diameter_step() {
  if (Edit_Col == pipe.od || Edit_Col == pipe.wall)
    Update_ID(Edit_Row);
  else if (Edit_Col == pipe.id)
    Update_Wall_T(Edit_Row);
}

void ViewProp::LST_Click(int16_t tab) {
  if (!lst_[tab]->isVisible()) return;
  FlexGrid* g = grids_[tab];
  if (tab == kPropPipe) {
    if (List_Ready != 1) return;
    nv::lists::ComboBoxList c(lst_[tab]);
    const std::string was = g->TextMatrix(Edit_Row, Edit_Col);
    std::string text = was;
    const int32_t was_colour = g->cell_back_color(Edit_Row, Edit_Col);
    int32_t colour = was_colour;
    const int32_t got = nv::lists::Pick_Color_From_Combo(c, text, colour);
    lst_[tab]->hide();
    g->setTextMatrix(Edit_Row, Edit_Col, text);
    if (got != -1) g->set_cell_back_color(Edit_Row, Edit_Col, got);
    // The entry the cell showed, chosen again, changes nothing.
    if (text != was || (got != -1 && got != was_colour)) mark_changed(tab);
  } else {
    Hide_Edit(tab, 1);
  }
  process_events();
  if (tab == kPropComp) Paint_Clut_Cols(Edit_Row);
  if (tab == kPropFit) Paint_Flut_Cols(Edit_Row);
}

void ViewProp::DAT_KeyPress(int16_t tab, int16_t& key) {
  // A key typed is no change yet: the editor's close marks the table
  // changed when it stores a value other than the cell's.
  if (key == 13) {
    key = 0;
    const bool stored_id = tab == kPropPipe && dat_[tab]->isVisible();
    Hide_Edit(tab, 1);
    // A refused value leaves the keys on the cell it was typed into.
    if (Edit_Refused) {
      grids_[tab]->setCol(Edit_Col);
      grids_[tab]->setFocus();
      return;
    }
    const int32_t col = grids_[tab]->Col();
    if (stored_id && (col == pipe.id || col == pipe.wall)) Update_ID(Edit_Row);
    NEXT_COL(tab);
  } else if (key == 27) {
    key = 0;
    Hide_Edit(tab, 0);
    grids_[tab]->setFocus();
  }
}

void ViewProp::LST_KeyPress(int16_t tab, int16_t& key) {
  if (key == 13) {
    key = 0;
    LST_Click(tab);
    NEXT_COL(tab);
  } else if (key == 27) {
    key = 0;
    Hide_Edit(tab, 0);
    grids_[tab]->setFocus();
  }
}

void ViewProp::Editor_LostFocus(int16_t tab) { Hide_Edit(tab, 1); }

void ViewProp::GRD_Scroll(int16_t tab) { Hide_Edit(tab, 1); }

void ViewProp::NEXT_COL(int16_t tab) {
  process_events();
  FlexGrid* g = grids_[tab];
  const int32_t row = g->Row();
  for (int32_t c = Edit_Col + 1; c < g->Cols(); ++c) {
    if (g->ColWidth(c) <= 0 && g->ColWidth(c) != -1) continue;
    if (g->ColWidth(c) < 2 && g->ColWidth(c) != -1) continue;
    // Shaded cells are passed over in a highlighted row too, else Enter
    // would stop at the first one with a beep.
    if (shaded(g->cell_back_color(row, c)) && g->cell_back_color(row, c) != kCellFixedHilit) continue;
    g->setCol(c);
    g->set_mouse_cell(row, c);
    GRD_Click(tab);
    return;
  }
  g->setCol(Edit_Col);
}

void ViewProp::Take_Typed_Toggles(int16_t tab) {
  // A column of a list takes the letters typed against the entries its
  // click lists.
  nv::shell::TypedLists lists;
  lists.opens_list = [this, tab](int32_t, int32_t col) {
    return editor_for(tab, column_heading(tab, col)).editor == Editor::List;
  };
  lists.list = lst_[tab];
  lists.leave = [this, tab] { Hide_Edit(tab, 0); };
  nv::shell::take_typed_entries(
      grids_[tab],
      [this, tab](int32_t, int32_t col) {
        return editor_for(tab, column_heading(tab, col)).editor == Editor::Toggle
                   ? std::vector<std::string>{"Yes", "No"}
                   : std::vector<std::string>{};
      },
      [this, tab] { GRD_Click(tab); }, std::move(lists));
}

void ViewProp::GRD_DblClick(int16_t tab) {
  Hide_Edit(tab, 1);
  FlexGrid* g = grids_[tab];
  if (tab != kPropPipe || g->Col() != pipe.id || Table_Locked[tab] || g->Row() < 1) return;
  if (msg_box("Manually Enter The Inside Diamter...", msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNO) !=
      NV_ID_YES)
    return;
  Edit_Old_Text = g->TextMatrix(g->Row(), g->Col());
  Place_Edit(1);
}

void ViewProp::Hilit_Row(int16_t clear_only) {
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  Hilit_Grid_Row(*this, Hilit_Row_Index[tab], clear_only, tab, 0);
  QToolButton* info = image("IMG_INFO");
  if (!info) return;
  const int32_t spec = spec_column(tab);
  const int32_t row = g->Row();
  const bool show = row >= 1 && row < g->Rows() && !g->TextMatrix(row, spec > 0 ? spec : 0).empty();
  info->setVisible(show);
}

void ViewProp::Hilit_Col(int16_t clear_only) {
  const int16_t tab = current_tab();
  FlexGrid* g = grids_[tab];
  int16_t& index = Hilit_Col_Index[tab];
  if (index == -1 && clear_only == 1) return;
  if (index == g->Col() && clear_only == 0) return;
  Hilit_Row(1);
  if (index != -1) {
    const int32_t c = std::clamp<int32_t>(index, 1, g->Cols() - 1);
    for (int32_t r = 0; r < g->Rows(); ++r) {
      const int32_t now = g->cell_back_color(r, c);
      if (now == kCellLockedHilit)
        g->set_cell_back_color(r, c, kCellLocked);
      else if (now == kCellFixedHilit || now == kCellPlainHilit)
        g->set_cell_back_color(r, c, kCellPlain);
    }
    index = -1;
  }
  if (clear_only) return;
  const int32_t c = g->Col();
  if (c < 1 || c >= g->Cols()) return;
  index = static_cast<int16_t>(c);
  g->set_cell_back_color(0, c, kCellFixedHilit);
  for (int32_t r = 1; r < g->Rows(); ++r) {
    const int32_t now = g->cell_back_color(r, c);
    if (now == kCellPlain)
      g->set_cell_back_color(r, c, kCellPlainHilit);
    else if (now == kCellLocked)
      g->set_cell_back_color(r, c, kCellLockedHilit);
  }
}

}  // namespace nv::tables
