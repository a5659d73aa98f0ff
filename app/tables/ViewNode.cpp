/*
 * Shows the model's nodes as a two-tab grid report, one tab for model data and one for linked
 * attribute data, and handles its window, scrolling, cell clicks and toolbar. Both tabs read one
 * shared list of record numbers, Node_Table_Rows, whose element 0 is the count. Whatever changes
 * that list must be followed by Set_VS, which refits the scroll bars, and then Paint_Rows, which
 * fills the grid from the scroll position. A click either flips a value at once or lays an editor
 * over the cell, and that editor is closed before the grid moves, changes tab or unloads.
 */
#include "tables/ViewNode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <algorithm>
#include <cstring>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "editwin/picking.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/unit_lists.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"
#include "tables/grid_report.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::kFormGDI;
using nv::shell::kFormViewNode;

namespace {

// The window deletes itself on close, and QPointer then turns null, so open_view_node answers null
// instead of a dangling pointer.
QPointer<ViewNode>& the_view() {
  static QPointer<ViewNode> v;
  return v;
}

constexpr ToolImage kImages[] = {
    {"IMG_AZ", "A-Z", "Click To Sort Ascending (A To Z)"},
    {"IMG_ZA", "Z-A", "Click To Sort Decending (Z to A)"},
    {"IMG_FIND", "Find", "Click To Find A Record"},
    {"IMG_GOTO", "Go To", "Click To Go To A Record"},
    {"IMG_FIND_RNO", "Flag", "Click To Find The Current Node in The GDI Display"},
    {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
    {"IMG_MIN", "Min", "Click To Reset Screen Size"},
    {"IMG_COL_SET", "Cols", "Click To Select Which Columns To Display"},
    {"IMG_COL_RESET", "All Cols", "Click To Display All Columns"},
    {"IMG_CSV", "CSV", "Click To Save The Current Record Selection To A CSV Format File"},
    {"IMG_PRINT", "Print", "Click To Print Report Contents"},
    {"IMG_FAV", "Fav", "Click To Add Selected Record Selection To Favorites List"},
    {"IMG_SOLVE", "Solve", "Click To Quick Solve The Model"},
    {"IMG_UNDO", "Undo", "Click To Restore A Data Change"},
    {"IMG_SEL_SET", "Sel", "Click To Make A Selection Set"},
    {"IMG_SEL_RESET", "Sel Reset", "Click To Reset Selection Set"},
    {"IMG_SEL_MUP", "Sel Edit", "Click To Edit Values In The Current Selection Set"},
};
// The assertion guards only the number of buttons. Each name also needs an entry in the handlers
// map in build(), because a click on a name the map lacks does nothing.
static_assert(sizeof kImages / sizeof kImages[0] == 17);

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// A negative answer counts as 0, so that the callers can size their lists with the count plus one.
int32_t node_count() {
  char none[2] = {};
  return std::max(0, static_cast<int32_t>(GetNdtVal(0, none, 368)));
}

// The listed count, never beyond what the list holds (a query or a
// selection may have replaced it with a list of another length).
int32_t listed(const std::vector<int32_t>& rows) {
  if (rows.empty()) return 0;
  // With {5, 12, 30} the count claims five entries but two are there, so 2 is returned and loops
  // up to it stay inside the vector.
  return std::clamp<int32_t>(rows[0], 0, static_cast<int32_t>(rows.size()) - 1);
}


// The two entries of a column a click flips, none for another column.
std::vector<std::string> toggle_entries(int32_t code) {
  // These codes must stay the same as the flipping cases in GRD_Click, and the words the same as
  // the texts written there, since the click decides by comparing the cell's text.
  switch (code) {
    case 303:
    case 306:
    case 307:
    case 311:
    case 315:
    case 333:
    case 348:
      return {"Yes", "No"};
    case 308:
    case 312:
      return {"On", "Off"};
    default:
      return {};
  }
}
}  // namespace

// The list lives outside the window, so that queries can fill it. Records start at element 1, and
// slots beyond the count may hold zeros; read it through listed() rather than by its size.
std::vector<int32_t>& Node_Table_Rows() {
  static std::vector<int32_t> rows(1, 0);
  return rows;
}

ViewNode::ViewNode(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewNode");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Node Data Report...");
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

// This covers a window destroyed without a close event. A window that never finished loading has
// nothing worth saving, and the scroll bars Form_Unload reads still exist here because QWidget
// deletes its children later.
ViewNode::~ViewNode() {
  if (!unloaded_ && loaded_) Form_Unload();
}

void ViewNode::build() {
  static const std::map<std::string, void (ViewNode::*)()> handlers = {
      {"IMG_AZ", &ViewNode::IMG_AZ_Click},
      {"IMG_ZA", &ViewNode::IMG_ZA_Click},
      {"IMG_FIND", &ViewNode::IMG_FIND_Click},
      {"IMG_GOTO", &ViewNode::IMG_GOTO_Click},
      {"IMG_FIND_RNO", &ViewNode::IMG_FIND_RNO_Click},
      {"IMG_MAX", &ViewNode::IMG_MAX_Click},
      {"IMG_MIN", &ViewNode::IMG_MIN_Click},
      {"IMG_COL_SET", &ViewNode::IMG_COL_SET_Click},
      {"IMG_COL_RESET", &ViewNode::IMG_COL_RESET_Click},
      {"IMG_CSV", &ViewNode::IMG_CSV_Click},
      {"IMG_PRINT", &ViewNode::IMG_PRINT_Click},
      {"IMG_FAV", &ViewNode::IMG_FAV_Click},
      {"IMG_SOLVE", &ViewNode::IMG_SOLVE_Click},
      {"IMG_UNDO", &ViewNode::IMG_UNDO_Click},
      {"IMG_SEL_SET", &ViewNode::IMG_SEL_SET_Click},
      {"IMG_SEL_RESET", &ViewNode::IMG_SEL_RESET_Click},
      {"IMG_SEL_MUP", &ViewNode::IMG_SEL_MUP_Click},
  };
  const int bar_h = 26;
  const int right =
      add_tool_images(this, kImages, std::size(kImages), bar_h, images_, [this](const std::string& n) {
        // The handlers map is static and holds member pointers, so one map serves each window and
        // the call is made on the window whose button was clicked.
        auto it = handlers.find(n);
        if (it != handlers.end()) (this->*(it->second))();
      });
  tb_ = new QTabWidget(this);
  tb_->setObjectName("TB");
  tb_->move(6, bar_h + 8);
  const char* tab_names[] = {"&Model Data", "&Attribute Data"};
  for (int16_t t = 0; t < 2; ++t) {
    add_record_tab(tb_, t, tab_names[t],
                   "Use Scroll Bars To Browse The Report - Click In A Data Cell To Edit A Value",
                   grd_[size_t(t)], vscrl_[size_t(t)]);
    FlexGrid* g = grd_[size_t(t)];
    QScrollBar* bar = vscrl_[size_t(t)];
    connect(bar, &QScrollBar::valueChanged, this, [this, t] { VSCRL_Change(t); });
    connect(g, &FlexGrid::Scroll, this, [this, t] { GRD_Scroll(t); });
    connect(g, &FlexGrid::MouseDown, this, [this, t] { GRD_MouseDown(t); });
    connect(g, &FlexGrid::Click, this, [this, t] { GRD_Click(t); });
    // The wheel moves the scroll bar and not the grid, so the change passes through VSCRL_Change
    // like a drag: one step up from 10 goes to 7.
    connect(g, &FlexGrid::Wheel, this, [bar](int steps) { bar->setValue(bar->value() - 3 * steps); });
  }
  // The signal tells only the new tab, so last_tab_ remembers the one being left, where an editor
  // may still be open. Until loading ends the tab is just noted, since the formats and headings
  // may not be there yet.
  connect(tb_, &QTabWidget::currentChanged, this, [this](int) {
    const int16_t previous = last_tab_;
    last_tab_ = current_tab();
    if (loaded_) TB_Click(previous);
  });
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setObjectName("CMD_CLOSE");
  cmd_close_->setToolTip("Click To Close The Node Data Report");
  cmd_close_->resize(200, 26);
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  add_overlay_editors(this, this, grd_dat_, grd_lst_, grd_combo_, [this](int16_t& k) { Editor_KeyPress(k); });
  Pass_Grid_Keys(*this, [this] { return current_tab(); });
  Take_Typed_Entries(*this, toggle_entries, [this](int16_t tab) { GRD_Click(tab); },
                     [this](FlexGrid* g, int32_t row, int32_t code) { return opens_list(g, row, code); });
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  resize(std::max(900, right + 12), 520);
}

// Tab 0 is answered while the tab widget does not exist yet.
int16_t ViewNode::current_tab() const { return tb_ ? static_cast<int16_t>(tb_->currentIndex()) : 0; }

QToolButton* ViewNode::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// The ANSI text is turned into UTF-8 before measuring, so that accented letters count with their
// real width; the pixels are then given in twips.
int32_t ViewNode::text_width(const std::string& text) const {
  return twips_from_px_x(fontMetrics().horizontalAdvance(QString::fromStdString(ansi_to_utf8(text))));
}

int32_t ViewNode::first_position() const {
  return scroll_start_position(vscrl_[current_tab()]->value(), st.Scroll_Factor);
}

// ---- opening and closing ----

void ViewNode::Form_Load() {
  // Layout_Busy is set until the end, and loaded_ is still false, so the resize and show events
  // raised by restoring the placement do not lay out a half-built table.
  st.Layout_Busy = -1;
  st.Highlighted_Row = -1;
  Grid_Mouse_Down = 0;
  Node_Table_Rows().assign(size_t(node_count()) + 1, 0);
  // The list comes before the scroll bars because Set_VS needs its count, and both come before the
  // saved position is restored further down.
  Set_Base_IDX();
  Set_VS();
  const AttSettings& att = Att_Settings_Of(2);
  const int16_t t = att.Att_File_Type;
  Att_Tab_Present = att.link_on != 0 && att.attached != 0 &&
                            (t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9 || t == 11)
                        ? 1
                        : 0;
  fetch_formats();
  Make_Header();
  if (Att_Tab_Present != 0) Make_Header_Att();
  tb_->setTabEnabled(1, Att_Tab_Present != 0);
  const double saved = vb_val(nv::shell::model_values().Report_Options[0]);
  int32_t saved_position = 0;
  // Only a value in the range of a positive int32 is converted; anything else leaves the position
  // at 0. Form_Unload stores bar value times scroll factor, so a bar at 25 with a factor of 10
  // comes back as 250, a list position that does not depend on the factor.
  if (saved >= 1 && saved <= INT32_MAX) to_int32_half_even(saved, saved_position);
  Load_View_Layout(*this, listed(Node_Table_Rows()), saved_position);
  nv::shell::Restore_Form_Placement(this, kFormViewNode, 0.5f, 0.5f, 1);
  // The last session may have ended on the attribute tab while this model has no attribute link,
  // in which case the first tab is shown.
  if (!tb_->isTabEnabled(current_tab())) tb_->setCurrentIndex(0);
  last_tab_ = current_tab();
  loaded_ = true;
  st.Layout_Busy = 0;
  Form_Resize();
  Paint_Rows();
  if (QToolButton* b = image("IMG_FIND_RNO")) b->setVisible(form_open(kFormGDI));
}

void ViewNode::Form_Unload() {
  // Both closeEvent and the destructor may come here; the second call must not overwrite the saved
  // position and layout.
  if (unloaded_) return;
  unloaded_ = true;
  table_seams().Find_Last_Record = 0;
  nv::shell::model_values().Report_Options[0] =
      vb_cstr_single(static_cast<float>(vscrl_[0]->value() * st.Scroll_Factor));
  Node_Table_Rows().assign(1, 0);
  nv::shell::Save_Form_Placement(this, kFormViewNode, current_tab(), 1);
  Save_View_Layout(*this);
  if (form_open(kFormGDI)) table_seams().CMD__Router(6, 0);
}

void ViewNode::closeEvent(QCloseEvent* e) {
  // The edit is saved before Form_Unload, which empties the row list.
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Form_Unload();
  e->accept();
}

void ViewNode::CMD_CLOSE_Click() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void ViewNode::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  if (loaded_) Form_Resize();
}

void ViewNode::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (loaded_) Form_Resize();
}

void ViewNode::Form_Resize() {
  const int16_t tab = current_tab();
  // The editor lies over a cell whose place and size are about to change, so it is closed and its
  // value saved first.
  int16_t save = 1;
  Close_Grid_Edit(*this, tab, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, tab, 0);
  Resize_View(*this, st.Layout_Busy, st.Visible_Rows);
}

// ---- the row list and painting ----

void ViewNode::Set_Base_IDX() {
  const int32_t n = node_count();
  nv::shell::Set_Busy_Pointer(-1);
  auto& rows = Node_Table_Rows();
  rows.assign(size_t(n) + 1, 0);
  int32_t kept = 0;
  // Nodes that fail either test are left out and the rest move up. With five nodes of which 2 and
  // 4 fail, the list becomes {3, 1, 3, 5, 0, 0}: the count, three records and two unused slots.
  for (int32_t j = 1; j <= n; ++j)
    if (GetFacReportNode(j) != 0 && GetNdtChanged(j) != -1) rows[size_t(++kept)] = j;
  rows[0] = kept;
  nv::shell::Set_Busy_Pointer(0);
  const std::string& sort = nv::shell::model_values().Report_Options[8];
  // The stored option picks the order a fresh list starts in, using the same sort codes as the A-Z
  // (4) and Z-A (5) buttons. With another value the nodes stay in record order.
  if (sort == "1")
    SortNode(4, kept, rows.data());
  else if (sort == "2")
    SortNode(5, kept, rows.data());
}

void ViewNode::Set_VS() {
  Set_View_Scroll(*this, listed(Node_Table_Rows()), st.Scroll_Factor, st.Highlighted_Row);
}

void ViewNode::fetch_formats() {
  static const int16_t quantities[9] = {7, 8, 9, 10, 15, 26, 27, 28, 29};
  for (int i = 0; i < 9; ++i) Node_View_Formats[size_t(i)] = nv::shell::Get_Num_Format(quantities[i]);
}

void ViewNode::Paint_Rows() {
  // Nothing is painted while the window is hidden, so a caller cannot count on the grid being
  // filled before the window is shown.
  if (!isVisible()) return;
  const int16_t t = current_tab();
  FlexGrid* g = grd_[size_t(t)];
  // Redrawing stays off until the last line of the method; a return put in between would leave the
  // grid frozen.
  g->setRedraw(false);
  fetch_formats();
  const auto& rows = Node_Table_Rows();
  const int32_t count = listed(rows);
  const int32_t s = first_position();
  g->setFillStyle(0);
  int32_t r = 1;
  {
    const NodeBalanceHold held;
    // The grid row advances only when Paint_Row has painted something, so a skipped record leaves
    // no gap: if position 11 is skipped, positions 10 and 12 land in rows 1 and 2.
    for (int32_t p = std::max(1, s); p <= count && r <= g->Rows() - 1; ++p)
      if (Paint_Row(t, rows[size_t(p)], r)) ++r;
  }
  // Rows left over below the last record still hold the previous paint. Clearing column 0 as well
  // matters, because GRD_Click takes an empty first cell as a row without a record.
  for (; r < g->Rows(); ++r)
    for (int32_t c = 0; c < g->Cols(); ++c) {
      g->setTextMatrix(r, c, "");
      g->set_cell_back_color(r, c, 0);
    }
  if (g->Rows() > 1 && g->Cols() > g->FixedCols()) {
    g->setRow(1);
    g->setCol(g->FixedCols());
  }
  g->setRedraw(true);
}

void ViewNode::Print_Data(int16_t check_width, int16_t& result) {
  result = 0;
  const int16_t tab = current_tab();
  const int16_t kind = tab == 0 ? 3 : 122;
  Print_Title = std::string(tab == 0 ? "Node Model Data Report - " : "Node Attribtue Data Report - ") +
                nv::shell::settings_globals().Current_Model;
  // The grid is painted afresh so that the report starts from current values; the kind, 3 or 122,
  // tells the printing which of the two tabs it gets.
  Paint_Rows();
  process_events();
  result = table_seams().Print_Grid_Report(*this, tab, Print_Title, check_width, kind);
}

void ViewNode::Edit_Sel_Node() {
  auto& sel = nv::editor::pick_state().Selection_Set;
  const auto& rows = Node_Table_Rows();
  // Only the count and the listed entries are copied, not the unused slots: {3, 1, 3, 5, 0, 0} is
  // handed over as {3, 1, 3, 5}.
  sel.assign(rows.begin(), rows.begin() + listed(rows) + 1);
  auto& g = nv::shell::settings_globals();
  table_seams().SetMultiEdit(-2);
  if (g.Dialog_Result == -2) {
    table_seams().Solve_Model("", 0, 1, 1, 1);
    // The result is put back to -2 in case the solve changed it.
    g.Dialog_Result = -2;
  }
  Paint_Rows();
}

// ---- handlers ----

void ViewNode::TB_Click(int16_t previous_tab) {
  // The editor belongs to the tab being left, so it is closed with that tab's number and not the
  // current one. That tab's scroll value then goes to the switch.
  int16_t save = 1;
  Close_Grid_Edit(*this, previous_tab, save, st.Edit_Row, st.Edit_Col);
  Switch_View_Tab(*this, vscrl_[previous_tab == 1 ? 1 : 0]->value());
}

void ViewNode::VSCRL_Change(int16_t index) {
  const int16_t tab = current_tab();
  // The edit is saved only if the bar that moved belongs to the tab on show.
  int16_t save = index == tab ? 1 : 0;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, -1, 0);
  QScrollBar* other = vscrl_[index == 0 ? 1 : 0];
  {
    // Both bars hold the same position, so either tab shows the same nodes. The signals are
    // blocked because setting the other bar would otherwise call this method again for that bar.
    QSignalBlocker b(other);
    other->setValue(vscrl_[size_t(index)]->value());
  }
  Paint_Rows();
}

void ViewNode::GRD_Scroll(int16_t index) {
  int16_t save = 1;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
}

// The flag tells Editor_LostFocus that the focus is leaving for the grid. GRD_Click clears it and
// closes the editor itself, so the edit is not closed twice.
void ViewNode::GRD_MouseDown(int16_t) { Grid_Mouse_Down = 1; }

bool ViewNode::opens_list(FlexGrid*, int32_t, int32_t code) const {
  if (code == 304 || code == 309 || code == 381) return true;
  // Codes from 3000 on stand for attribute fields, the rest being the index: 3004 is fields[4]. An
  // index past the end, or a field without a list, gets the plain text editor, as in GRD_Click.
  if (code < 3000 || code > 3999) return false;
  const AttSettings& att = Att_Settings_Of(2);
  const size_t f = size_t(code - 3000);
  return f < att.fields.size() && !att.fields[f].data_list.empty();
}

void ViewNode::GRD_Click(int16_t index) {
  Grid_Mouse_Down = 0;
  int16_t save = 1;
  // The old edit is closed first, since st.Edit_Row and st.Edit_Col name its cell until the next
  // editor takes them over.
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, Clicked_Row(*this, index));
  FlexGrid* g = grd_[size_t(index == 1 ? 1 : 0)];
  if (g->Row() < 1 || g->TextMatrix(g->Row(), 0).empty()) return;
  int32_t locked_row = 0;
  if (Grid_Cell_Locked(*this, index, locked_row)) return;
  int32_t record = 0;
  to_int32_half_even(vb_val(g->TextMatrix(g->Row(), 0)), record);
  if (record == 0) return;
  if (GetFacActiveNode(record) == 0) {
    msg_box("Cannot Edit - Node Connected To A Pipe With An Inactive Facility Type...", "Norvanta Warning...",
            NV_MB_OK);
    return;
  }
  const int32_t code = g->ColData(g->Col());
  const std::string upper = ascii_upper(g->TextMatrix(g->Row(), g->Col()));
  // when_word is the value saved when the cell held the word before the click, and the opposite is
  // saved otherwise. In column 303 a Yes turns to No and saves 1, in column 307 the same click
  // saves 0, and in column 308 an Off turns to On and saves 0.
  auto toggle = [&](const char* word, int16_t when_word, const char* other_text, const char* word_text) {
    const bool is_word = upper == word;
    g->setTextMatrix(g->Row(), g->Col(), is_word ? other_text : word_text);
    st.Edit_Row = g->Row();
    st.Edit_Col = static_cast<int16_t>(g->Col());
    // No editor was opened for a flip, so the text remembered from an earlier one must not count.
    edit_opened_ = false;
    Save_Data(index, is_word ? when_word : int16_t(1 - when_word), true);
    st.Edit_Row = st.Edit_Col = 0;
  };
  switch (code) {
    case 303:
    case 306:
    case 315:
    case 333:
      toggle("YES", 1, "No", "Yes");
      return;
    case 307:
    case 311:
    case 348:
      toggle("YES", 0, "No", "Yes");
      return;
    case 308:
    case 312:
      toggle("OFF", 0, "On", "Off");
      return;
    default:
      break;
  }
  nv::lists::ComboBoxList list(grd_lst_);
  int16_t kind = kEditorText;
  if (code == 304 || code == 309) {
    nv::lists::Make_Unit_List(list, code == 304 ? "PUS" : "QUS", 1);
    kind = kEditorList;
  } else if (code == 381) {
    nv::lists::Make_List(list, "CAL_STYLE", 1);
    kind = kEditorList;
  } else if (code >= 3000 && code <= 3999) {
    const AttSettings& att = Att_Settings_Of(2);
    const size_t f = size_t(code - 3000);
    if (f < att.fields.size() && !att.fields[f].data_list.empty()) {
      att_fill_list_combo(grd_lst_, att.fields[f].data_list, 1, 2);
      kind = kEditorList;
    }
  }
  Place_Grid_Editor(*this, index, kind, st.Edit_Row, st.Edit_Col, 0);
  // The opening text is read back from the box that was placed, after placing it, so that a later
  // comparison is like with like.
  edit_open_text_ = kind == kEditorList    ? nv::platform::ansi_of(grd_lst_->currentText())
                    : kind == kEditorCombo ? nv::platform::ansi_of(grd_combo_->currentText())
                                           : nv::platform::ansi_of(grd_dat_->text());
  edit_opened_ = true;
}

void ViewNode::Editor_KeyPress(int16_t& key) {
  Grid_Edit_Key(*this, key, current_tab(), st.Edit_Row, st.Edit_Col);
}

void ViewNode::Editor_LostFocus() {
  if (Grid_Mouse_Down != 0) return;
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

// Choosing an entry ends the edit at once. Qt sends this signal for a user's choice and not when
// code fills the list, so preparing the editor does not close it.
void ViewNode::Editor_Click() {
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

bool ViewNode::eventFilter(QObject* o, QEvent* e) {
  Grid_Editor_Focus_Event(o, e, grd_combo_, grd_lst_, [this] { Editor_LostFocus(); });
  return QWidget::eventFilter(o, e);
}

void ViewNode::toolbar_first() { Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, 0); }

void ViewNode::IMG_AZ_Click() {
  toolbar_first();
  auto& rows = Node_Table_Rows();
  // The listed records are sorted in place, so a selection stays a selection and only its order
  // changes.
  SortNode(4, listed(rows), rows.data());
  Set_VS();
  Paint_Rows();
}

void ViewNode::IMG_ZA_Click() {
  toolbar_first();
  auto& rows = Node_Table_Rows();
  SortNode(5, listed(rows), rows.data());
  Set_VS();
  Paint_Rows();
}

void ViewNode::IMG_CSV_Click() {
  toolbar_first();
  table_seams().Save_Grid_CSV(*this, 3, "_n.csv");
}

void ViewNode::IMG_FAV_Click() {
  toolbar_first();
  // The favourite is the highlighted row, not the grid's current cell; without a highlight there
  // is nothing to add.
  if (st.Highlighted_Row < 1) return;
  FlexGrid* g = grd_[size_t(current_tab())];
  int32_t record = 0;
  to_int32_half_even(vb_val(g->TextMatrix(st.Highlighted_Row, 0)), record);
  if (record != 0) table_seams().Grd_Add_Favorite(record, 2);
}

// The first tab's bar is moved even when the second tab is on show; VSCRL_Change carries the value
// over to the other bar.
void ViewNode::scroll_to_position(int32_t position) {
  Show_List_Position(*this, vscrl_[0], position, st.Scroll_Factor, st.Highlighted_Row);
}

void ViewNode::IMG_FIND_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.FindValue(3, "Name...", this);
  if (nv::shell::settings_globals().Dialog_Result != 0 || s.Find_Last_Record == 0) return;
  // The search answers a position in the list, not a record number, so it can go to the scrolling
  // directly, unlike the number in IMG_GOTO_Click.
  scroll_to_position(s.Find_Last_Record);
  Mark_Found_Position(*this, st.Highlighted_Row, current_tab(), s.Find_Last_Record, st.Scroll_Factor);
}

void ViewNode::IMG_FIND_RNO_Click() {
  toolbar_first();
  if (!form_open(kFormGDI)) return;
  FlexGrid* g = grd_[0];
  int32_t record = 0;
  to_int32_half_even(vb_val(g->TextMatrix(g->Row(), 0)), record);
  if (record < 1 || record > node_count()) return;
  table_seams().CMD_Find_Node(4, record, "");
  lower();
  if (QWidget* gdi = table_seams().GDI()) nv::shell::Bring_Window_Forward(gdi);
  process_events();
}

void ViewNode::IMG_GOTO_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.SetGoto(this);
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  const auto& rows = Node_Table_Rows();
  const int32_t count = listed(rows);
  // A number beyond the last node goes to the end of the list. Otherwise the record's position is
  // looked up: in {3, 9, 4, 7} record 4 is at position 2. A node that exists but is not listed
  // leaves the view where it is.
  if (s.Goto_Record > node_count()) {
    scroll_to_position(count);
    return;
  }
  for (int32_t p = 1; p <= count; ++p) {
    if (rows[size_t(p)] == s.Goto_Record) {
      scroll_to_position(p);
      return;
    }
  }
}

void ViewNode::IMG_MAX_Click() {
  toolbar_first();
  Size_View_Max(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewNode::IMG_MIN_Click() {
  toolbar_first();
  Size_View_Min(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewNode::IMG_SEL_MUP_Click() {
  toolbar_first();
  Edit_Sel_Node();
}

void ViewNode::IMG_SEL_SET_Click() {
  toolbar_first();
  table_seams().SetQuery(3);
  if (nv::shell::settings_globals().Dialog_Result == -1) return;
  // The query works on Node_Table_Rows itself, so there is nothing to copy, but the length may
  // differ and the scroll range has to be refitted before painting.
  Set_VS();
  Paint_Rows();
}

void ViewNode::IMG_SEL_RESET_Click() {
  toolbar_first();
  Set_Base_IDX();
  Set_VS();
  Paint_Rows();
}

void ViewNode::IMG_COL_SET_Click() {
  toolbar_first();
  Set_View_Columns(*this, st.Highlighted_Row);
  Paint_Rows();
}

void ViewNode::IMG_COL_RESET_Click() {
  toolbar_first();
  Reset_View_Columns(*this, st.Highlighted_Row, current_tab());
}

void ViewNode::IMG_PRINT_Click() {
  toolbar_first();
  // The same numbers as in Print_Data, so the dialog is opened for the tab on show.
  Grid_Report_Kind = current_tab() == 0 ? 3 : 122;
  nv::output::print_state().Print_Source = kFormViewNode;
  table_seams().SetPrintGridReport(Grid_Report_Kind);
}

void ViewNode::IMG_SOLVE_Click() {
  toolbar_first();
  table_seams().CMD__Router(288, 0);
  // The solve's end gives the keys to the editor: the table that asked
  // for it comes in front again.
  nv::shell::Bring_Window_Forward(this);
}

void ViewNode::IMG_UNDO_Click() {
  toolbar_first();
  table_seams().Undo_Restore(300, 0, 0);
  // A restored change can alter which nodes belong in the report, so the list is built anew. This
  // also ends a selection or a sort made from the toolbar.
  Set_Base_IDX();
  Set_VS();
  Paint_Rows();
}

// ---- Report > Node Data ----

ViewNode* open_view_node() { return the_view().data(); }

ViewNode* Show_View_Node() { return show_table_window(the_view()); }

}  // namespace nv::tables
