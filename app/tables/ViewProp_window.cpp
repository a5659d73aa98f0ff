// The property-table window: its controls, loading and closing, the tab
// set-up, the toolbar, locking and the command list.
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <fstream>

#include "base/file_menu_seams.h"
#include "base/form_placement.h"
#include "base/grid_contents.h"
#include "base/main_window_hooks.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/window_front.h"
#include "editwin/command_icons.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/header_file.h"
#include "output/printing/print_state.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "tables/ViewProp.h"
#include "tables/fnct_csv_table.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::settings_globals;

namespace {

// Runs the window that shows six property tables on six tabs, from opening to closing. The tab
// index doubles as the table kind and indexes the grids, cell editors, file names, locks and
// change flags. Show_View_Prop creates the window and Form_Load fills it; after that, toolbar
// clicks pass through IMG_Click, tab changes through TB_Click and editor keys through eventFilter.
// Edits set flags that tables_changed checks against the contents noted at the last load or save,
// and Query_Close uses that answer to decide whether to ask about saving.
struct ImageSpec {
  const char* name;
  const char* label;
  int32_t left;  // twips
  const char* tooltip;
  // IMG_Click beeps and does nothing more for these buttons when the current table is locked.
  bool refused_when_locked;
};

// IMG_UNLOCKED has to stand before IMG_LOCKED, because build and layout_toolbar take the second
// button's place from the first, which must already exist and be placed.
constexpr ImageSpec kImages[] = {
    {"IMG_MAX", "Max", 120, "Click To Maximize Screen Size", false},
    {"IMG_MIN", "Min", 615, "Click To Reset Screen Size", false},
    {"IMG_OPEN", "Open", 1200, "Click To Open A Previously Saved Property Table", false},
    {"IMG_SAVE", "Save", 1710, "Click To Save The Current Property Table", false},
    {"IMG_PRINT", "Print", 2220, "Click To Print The Current Report Contents", false},
    {"IMG_COL_SET", "Cols", 2820, "Click To Select Which Columns To Display", false},
    {"IMG_COL_RESET", "All Cols", 3315, "Click To Display All Columns", false},
    {"IMG_ADD", "Add", 3900, "Click To Add A New Record To The End Of The Report", true},
    {"IMG_INSERT", "Insert", 4410, "Click To Insert A Record Before The Current Record", true},
    {"IMG_DEL", "Del", 4920, "Click To Delete The Current Record", true},
    {"IMG_MOVE", "Move", 5430, "Click To Move Current Record", true},
    {"IMG_FIND", "Find", 6030, "Click To Find A Record", false},
    {"IMG_GOTO", "Go To", 6525, "Click To Go To A Record", false},
    {"IMG_AZ", "A-Z", 7140, "Click To Sort Ascending (A to Z)", true},
    {"IMG_ZA", "Z-A", 7635, "Click To Sort Decending (Z to A)", true},
    {"IMG_MERGE", "Merge", 8220, "Click To Merge In A Property Table", true},
    {"IMG_SET_CURRENT", "Current", 8730, "Click To Set As Current Property Table", false},
    {"IMG_INFO", "Spec", 9330, "Click To View Specifications", false},
    {"IMG_COPY", "Copy", 9915, "Click To Copy Contents To Clipboard", false},
    {"IMG_PASTE", "Paste", 10410, "Click To Insert Data From The Windows Clipboard", true},
    {"IMG_UNLOCKED", "Unlocked", 10980, "Click To Lock The Table To Prevent Editing", false},
    {"IMG_LOCKED", "Locked", 10980, "Click To Unlock The Property Table For Editing", false},
};

// The order fixes the kind numbers used as indexes everywhere in the window. The six shortcut
// letters differ from each other and from the C of the Close button.
const char* const kTabCaptions[] = {"&Pipe", "&Regulator", "Co&mpressor", "&Valve", "&Well", "&Fitting"};

struct CommandEntry {
  const char* text;
  int16_t code;
};
// The code travels with the list item as its data, so the entries may be reordered or filtered
// without changing what they do.
constexpr CommandEntry kCommands[] = {
    {"Select A Command...", 0},
    {"Set All Display To 'Yes'", 5},
    {"Set All Display To 'No'", 6},
    {"Set All Use When Sizing To 'Yes'", 1},
    {"Set All Use When Sizing To 'No'", 2},
    {"Set All Sizing Group To 'None'", 3},
    {"Set Sizing Group List", 4},
};

// Asked only for the fitting tab: with any other method that tab shows no command list at all.
bool design_method_sizes() {
  const int16_t m = nv::shell::model_values().Design_Method;
  return m == 100 || m == 101 || m == 102;
}

// The window's frame: its workspace sub-window when it has one.
QWidget* outer_of(QWidget* w) {
  // Placement and sizing go to this widget, since a view inside a sub-window takes its size from
  // that frame.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

// The guarded pointer turns null by itself when the window is destroyed, so a closed window is not
// mistaken for an open one.
QPointer<ViewProp>& the_view() {
  static QPointer<ViewProp> v;
  return v;
}

// Kinds not named in the switch, fittings among them, get the fitting column.
int32_t display_column(const ViewProp& v, int16_t kind) {
  switch (kind) {
    case kPropPipe:
      return v.pipe.display;
    case kPropReg:
      return v.reg.display;
    case kPropComp:
      return v.comp.display;
    case kPropValve:
      return v.valve.display;
    case kPropWell:
      return v.well.display;
    default:
      return v.fit.display;
  }
}

}  // namespace

// Each tab has its own file, so tab 3 uses "ViewProp_cl3.ini". The folder is joined on as it
// stands and must end with its separator.
std::string ViewProp::layout_file(int16_t tab) {
  return settings_globals().Settings_Folder + "ViewProp_cl" + std::to_string(tab) + ".ini";
}

// Creates the controls as children of the window, or of its tab pages, so Qt deletes them with it.
// No table is read here.
void ViewProp::build() {
  setObjectName("ViewProp");
  setWindowTitle("Property Table Report...");
  const int bar_top = px_from_twips_y(60);
  const int bar_h = std::max(24, px_from_twips_y(495));
  int right = 0;
  for (const auto& spec : kImages) {
    auto* b = new QToolButton(this);
    b->setObjectName(spec.name);
    b->setText(spec.label);
    b->setToolTip(spec.tooltip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    nv::editor::show_tool_picture(b, spec.name);
    b->adjustSize();
    const int w = std::max(b->sizeHint().width(), px_from_twips_x(495));
    // The two lock images share one place.
    int x = px_from_twips_x(spec.left);
    if (std::string(spec.name) == "IMG_LOCKED")
      x = images_["IMG_UNLOCKED"]->x();
    else
      x = std::max(x, right + 1);
    // A button wider than its slot pushes the following ones right. At 15 twips to a pixel, Max
    // starts at 8 and is at least 33 wide, ending at 41; Min would start at 41 and is moved to 42.
    b->setGeometry(x, bar_top, w, bar_h);
    right = std::max(right, x + w);
    images_[spec.name] = b;
    // The handler keeps its own copy of the name, because it runs long after this loop has ended.
    const std::string name = spec.name;
    connect(b, &QToolButton::clicked, this, [this, name] { IMG_Click(name); });
  }
  lst_cmd_ = new QComboBox(this);
  lst_cmd_->setObjectName("LST_CMD");
  lst_cmd_->move(right + 8, bar_top);
  // The activated signal comes from a user's choice, not from setCurrentIndex, so resetting the
  // list to its first entry runs no command.
  connect(lst_cmd_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_CMD_Click(); });

  tb_ = new QTabWidget(this);
  tb_->setObjectName("TB");
  tb_->move(6, bar_top + bar_h + 6);
  for (int16_t t = 0; t < 6; ++t) {
    auto* page = new QWidget;
    tb_->addTab(page, kTabCaptions[t]);
    auto* g = new FlexGrid(page);
    g->setObjectName(QString("GRD(%1)").arg(t));
    g->setToolTip("Use Scroll Bars To Browse The Report - Click In A White Data Cell To Edit A Value");
    g->move(6, 6);
    grids_[t] = g;
    connect(g, &FlexGrid::Click, this, [this, t] { GRD_Click(t); });
    connect(g, &FlexGrid::DblClick, this, [this, t] { GRD_DblClick(t); });
    connect(g, &FlexGrid::Scroll, this, [this, t] { GRD_Scroll(t); });
    g->installEventFilter(this);
    // The two editors belong to the window and not to the tab page, so changing the page does not
    // hide them; TB_Click has to call Hide_Edit for the tab being left.
    auto* d = new QLineEdit(this);
    d->setObjectName(QString("DAT(%1)").arg(t));
    d->setToolTip(t == 0 ? "Type A Value" : "Enter A Value");
    d->hide();
    d->installEventFilter(this);
    dat_[t] = d;
    auto* l = new QComboBox(this);
    l->setObjectName(QString("LST(%1)").arg(t));
    l->setToolTip("Select An Item From The List");
    l->hide();
    l->installEventFilter(this);
    connect(l, QOverload<int>::of(&QComboBox::activated), this, [this, t](int) { LST_Click(t); });
    lst_[t] = l;
    Take_Typed_Toggles(t);
  }
  // Qt reports only the new index, so last_tab_ supplies the tab being left. Until Form_Load sets
  // loaded_, the change is recorded but TB_Click is not run.
  connect(tb_, &QTabWidget::currentChanged, this, [this](int) {
    const int16_t prev = last_tab_;
    last_tab_ = current_tab();
    if (loaded_) TB_Click(prev);
  });
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setObjectName("CMD_CLOSE");
  cmd_close_->setToolTip("Click To Exit");
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  // This comes last because a resize leads to Form_Resize, which uses the toolbar, the tabs and
  // the Close button.
  resize(1000, 560);
}

// Covers a window deleted without a close event. The child grids still exist at this point, so
// their column widths can be written.
ViewProp::~ViewProp() {
  if (loaded_ && !unloaded_) Form_Unload();
}

// Gives null for an unknown name, where indexing the map would add an empty entry.
QToolButton* ViewProp::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Before the tabs exist, or when none is current and Qt gives -1, the answer is tab 0, so the
// result can be used as an index at once.
int16_t ViewProp::current_tab() const {
  const int i = tb_ ? tb_->currentIndex() : 0;
  return static_cast<int16_t>(i < 0 || i > 5 ? 0 : i);
}

// A kind outside 0 to 5 raises the overall flag alone.
void ViewProp::mark_changed(int16_t kind) {
  if (kind >= 0 && kind < 6) Kind_Changed[kind] = 1;
  Tables_Changed = 1;
}

std::string ViewProp::kind_contents(int16_t kind) const {
  // The lock goes into the table's file with its rows.
  return nv::shell::grid_contents(*grids_[kind]) + (Table_Locked[size_t(kind)] ? "locked" : "");
}

void ViewProp::note_loaded(int16_t kind) {
  if (kind >= 0 && kind < 6) Loaded_Contents[size_t(kind)] = kind_contents(kind);
}

// A kind counts as changed only when it is flagged and its contents differ from those noted.
// Locking a table and unlocking it again leaves the flag set but the text the same, so no save is
// asked for. The flag is tested first, which spares building the text of untouched grids.
bool ViewProp::tables_changed() const {
  for (int16_t k = 0; k < 6; ++k)
    if (Kind_Changed[size_t(k)] && kind_contents(k) != Loaded_Contents[size_t(k)]) return true;
  return false;
}

// The overall flag is worked out afresh from the six kinds, so clearing one keeps the others'
// changes. A kind of -1 clears no kind and only refreshes the overall flag.
void ViewProp::clear_changed(int16_t kind) {
  if (kind >= 0 && kind < 6) Kind_Changed[kind] = 0;
  note_loaded(kind);
  Tables_Changed = 0;
  for (int16_t k : Kind_Changed)
    if (k) Tables_Changed = 1;
}

void ViewProp::clear_all_changed() {
  Kind_Changed.fill(0);
  Tables_Changed = 0;
  for (int16_t k = 0; k < 6; ++k) note_loaded(k);
}

// Writes no file: it hands the tab to Hide_Edit and returns 0 in every case.
int16_t ViewProp::Save_Data(int16_t& tab) {
  Hide_Edit(tab, 1);
  return 0;
}

// The order of the steps matters. The headings give the readers their columns, so they are built
// before the tables are read, and the change flags are cleared after the reads so that loading
// does not count as editing.
void ViewProp::Form_Load() {
  Window_Loaded = 0;
  Hilit_Row_Index.fill(-1);
  Hilit_Col_Index.fill(-1);
  auto& g = settings_globals();
  // The tooltips were given in build; this setting blanks them on every child widget, the grids
  // and editors included.
  if (g.Preferences[2] == 0) {
    for (QWidget* w : findChildren<QWidget*>()) w->setToolTip("");
  }
  // The reset size, from the main window's.
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  const int32_t mw = main ? twips_from_px_x(main->width()) : twips_from_px_x(1024);
  const int32_t mh = main ? twips_from_px_y(main->height()) : twips_from_px_y(720);
  const int32_t menu_h = twips_from_px_y(22);
  // The four entries are left, top, width and height in twips. A main window of 15360 by 10800
  // gives a width of 10245 and a height of 5400, a left of 2558, and a top of 2700 less two menu
  // heights of 330, which is 2040.
  Default_Placement[2] = static_cast<int32_t>(std::lround(0.667 * mw));
  Default_Placement[3] = static_cast<int32_t>(std::lround(0.5 * mh));
  Default_Placement[0] = static_cast<int32_t>(std::lround((mw - Default_Placement[2]) * 0.5));
  Default_Placement[1] = static_cast<int32_t>(std::lround((mh - Default_Placement[3]) * 0.5 - 2 * menu_h));
  // The reset size first, so that a first opening (no placement file yet)
  // shows the window at it rather than at the bare widget's size.
  QWidget* outer = outer_of(this);
  nv::shell::set_outer_geometry_twips(outer, {Default_Placement[0], std::max(Default_Placement[1], 0),
                                              Default_Placement[2], Default_Placement[3]});
  nv::shell::Restore_Form_Placement(outer, nv::shell::kFormViewProp, 0.5f, 0.5f, 1);
  process_events();
  // Zero makes the heading passes below run with `grow` set to 1; a count left from before would
  // make them run with 0.
  Columns_Built.fill(0);
  for (int16_t k = 0; k < 6; ++k) Make_Header(k);
  Table_Locked.fill(0);
  Table_Read_Only.fill(0);
  // With a model open, the table names come from its header; otherwise they come from the default
  // header file in the settings folder.
  const bool model = !g.Current_Model.empty();
  for (int16_t k = 0; k < 6; ++k) {
    const int16_t item = kLutKinds[k].header_item;
    const std::string name = model
                                 ? nv::model::Get_Hdr_Text(item)
                                 : nv::model::Read_Hdr_File_Value(g.Settings_Folder + "dft_header.ini", item);
    Table_File_Names[k] = g.Property_Folder + name + kPropKinds[k].extension;
  }
  // Mode 1 is the reading call. The saves in this window pass 0 or 2.
  for (int16_t k = 0; k < 6; ++k) Lookup_IO(1, k, 0, Table_File_Names[k]);
  // From here on tab changes reach TB_Click, which relies on the file names and grids prepared
  // above.
  loaded_ = true;
  last_tab_ = current_tab();
  TB_Click(current_tab());
  // Stored widths are applied after the headings, which carry widths of their own and would
  // otherwise replace them.
  for (int16_t t = 0; t < 6; ++t) Read_Column_Widths(layout_file(t), *grids_[t], false);
  clear_all_changed();
  Window_Loaded = 1;
  if (QToolButton* b = image("IMG_SET_CURRENT")) b->setVisible(model);
  if (QToolButton* b = image("IMG_INFO")) b->setVisible(false);
  Form_Resize();
}

// The two lock buttons lie on the same spot, so exactly one is shown. Both pointers are used
// untested, which holds because build makes a button for each entry of kImages.
void ViewProp::set_lock_images() {
  const bool locked = Table_Locked[current_tab()] != 0;
  image("IMG_LOCKED")->setVisible(locked);
  image("IMG_UNLOCKED")->setVisible(!locked);
}

void ViewProp::fill_command_list() {
  const int16_t kind = current_tab();
  lst_cmd_->hide();
  // While this is set LST_CMD_Click returns at once, so no command runs from a half-filled list.
  // The early return below must clear it too, or the commands would stay dead.
  list_filling_ = 1;
  lst_cmd_->clear();
  const QFontMetrics fm(lst_cmd_->font());
  // The width is fixed before layout_toolbar, which uses it to decide whether the list still fits
  // on the line.
  lst_cmd_->setFixedWidth(fm.horizontalAdvance("Set All Use When Sizing To 'Yes'   300") + 24);
  layout_toolbar();
  if (kind == kPropFit && !design_method_sizes()) {
    list_filling_ = 0;
    return;
  }
  for (const auto& e : kCommands) {
    // The pipe tab gets all seven entries and the fitting tab four (codes 0, 5, 6 and 3). The
    // other tabs get the three common ones.
    const bool every = e.code == 0 || e.code == 5 || e.code == 6;
    const bool pipe_only = e.code == 1 || e.code == 2 || e.code == 4;
    if (every || (pipe_only && kind == kPropPipe) || (e.code == 3 && (kind == kPropPipe || kind == kPropFit)))
      lst_cmd_->addItem(e.text, e.code);
  }
  lst_cmd_->setCurrentIndex(0);
  list_filling_ = 0;
  lst_cmd_->show();
}

// Brings the title, the enabled grid, the lock button and the command list into line with the
// current tab. Callers that only need this refresh, as after a save or a merge, pass -1 so that no
// tab is treated as left.
void ViewProp::TB_Click(int16_t previous_tab) {
  const int16_t tab = current_tab();
  setWindowTitle(QString::fromLatin1(("Property Table Report - " + Table_File_Names[tab]).c_str()));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(windowTitle());
  if (previous_tab >= 0 && previous_tab < 6) Hide_Edit(previous_tab, 1);
  for (int16_t t = 0; t < 6; ++t) grids_[t]->setEnabled(t == tab);
  set_lock_images();
  fill_command_list();
}

void ViewProp::layout_toolbar() {
  // The images in their order at their places; a window narrower than the
  // row wraps it, so no image or the command list is cut off.
  const int bar_top = px_from_twips_y(60);
  const int gap = 1;
  int x = 0, y = bar_top, line_h = 0, right = 0, shift = 0;
  for (const auto& spec : kImages) {
    QToolButton* b = images_[spec.name];
    // The locked button advances neither `x` nor the line, so it takes no room of its own.
    if (std::string(spec.name) == "IMG_LOCKED") {
      const QToolButton* u = images_["IMG_UNLOCKED"];
      b->move(u->pos());
      continue;
    }
    int want = std::max(px_from_twips_x(spec.left) - shift, x + gap);
    // The test on `x` keeps the first button of a line where it is, so even a very narrow window
    // gets at least one button on each line.
    if (want + b->width() > width() - 4 && x > 0) {
      // The rest of the row continues on the next line, its gaps kept.
      shift = px_from_twips_x(spec.left) - px_from_twips_x(120);
      want = px_from_twips_x(120);
      x = 0;
      y += line_h + 2;
    }
    b->move(want, y);
    x = want + b->width();
    line_h = std::max(line_h, b->height());
    right = std::max(right, x);
  }
  int lx = x + 8;
  int ly = y + (line_h - lst_cmd_->sizeHint().height()) / 2;
  // When the list does not fit it gets a line to itself, and `y` and `line_h` follow it so that
  // the tabs are placed below the list and not over it.
  if (lx + lst_cmd_->width() > width() - 4) {
    lx = px_from_twips_x(120);
    ly = y + line_h + 2;
    y = ly;
    line_h = lst_cmd_->sizeHint().height();
  }
  lst_cmd_->move(lx, ly);
  tb_->move(6, y + line_h + 6);
}

void ViewProp::Form_Resize() {
  if (isMinimized()) return;
  // The toolbar goes first: it may wrap and move the tabs down, and the height left for them is
  // measured from their new top.
  layout_toolbar();
  const int close_h = cmd_close_->sizeHint().height();
  const int tb_h = height() - (tb_->y() + close_h + 12);
  const int tb_w = width() - 12;
  tb_->resize(std::max(tb_w, 100), std::max(tb_h, 100));
  const int bar = tb_->tabBar()->height();
  // The grids of hidden tabs are sized as well, so a tab change needs no new layout.
  for (FlexGrid* g : grids_)
    g->resize(std::max(tb_->width() - 16, 50), std::max(tb_->height() - bar - 16, 50));
  cmd_close_->setGeometry(tb_->x(), tb_->y() + tb_->height() + 4, tb_->width(), close_h);
}

void ViewProp::resizeEvent(QResizeEvent* e) {
  // The scope object needs a name so that it lasts until Form_Resize has finished.
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  Form_Resize();
}

// Fills the workspace by setting the geometry and does not enter the maximized window state;
// without a parent area it takes 1024 by 720 pixels.
void ViewProp::IMG_MAX_Click() {
  QWidget* outer = outer_of(this);
  QWidget* area = outer->parentWidget();
  const QSize s = area ? area->size() : QSize(1024, 720);
  outer->setGeometry(0, 0, s.width(), s.height());
  Form_Resize();
}

// Goes back to the size Form_Load worked out from the main window, so a later change in the main
// window's size has no effect here.
void ViewProp::IMG_MIN_Click() {
  nv::shell::TwipsRect r{Default_Placement[0], Default_Placement[1], Default_Placement[2],
                         Default_Placement[3]};
  nv::shell::set_outer_geometry_twips(outer_of(this), r);
  Form_Resize();
}

void ViewProp::toolbar_first() { Hide_Edit(current_tab(), 1); }

void ViewProp::IMG_Click(const std::string& name) {
  // The cell editor is dealt with before the lock test and the command, since many of the commands
  // change or replace the rows beneath it.
  toolbar_first();
  const int16_t kind = current_tab();
  for (const auto& spec : kImages)
    if (name == spec.name && spec.refused_when_locked && Table_Locked[kind]) {
      beep();
      return;
    }
  FlexGrid* g = grids_[kind];
  if (name == "IMG_MAX")
    IMG_MAX_Click();
  else if (name == "IMG_MIN")
    IMG_MIN_Click();
  else if (name == "IMG_OPEN")
    IMG_OPEN_Click();
  else if (name == "IMG_SAVE")
    IMG_SAVE_Click();
  else if (name == "IMG_PRINT")
    IMG_PRINT_Click();
  else if (name == "IMG_COL_SET")
    IMG_COL_SET_Click();
  else if (name == "IMG_COL_RESET")
    IMG_COL_RESET_Click();
  else if (name == "IMG_ADD")
    Add_Record(0);
  else if (name == "IMG_INSERT")
    Add_Record(1);
  else if (name == "IMG_DEL")
    Del_Record();
  else if (name == "IMG_MOVE")
    Move_Record();
  else if (name == "IMG_FIND")
    IMG_FIND_Click();
  else if (name == "IMG_GOTO")
    IMG_GOTO_Click();
  else if (name == "IMG_AZ")
    Sort_Rows(kind, 1, g->Col());
  else if (name == "IMG_ZA")
    Sort_Rows(kind, 0, g->Col());
  else if (name == "IMG_MERGE") {
    Merge_Table(kind);
    // The merge is followed by a refresh with no tab left, as after opening or saving a file.
    TB_Click(-1);
  } else if (name == "IMG_SET_CURRENT")
    Set_Current(kind);
  else if (name == "IMG_INFO")
    View_Spec(kind);
  else if (name == "IMG_COPY")
    Save_To_Clipboard(kind);
  else if (name == "IMG_PASTE")
    Paste_From_Clipboard(kind);
  else if (name == "IMG_UNLOCKED")
    IMG_UNLOCKED_Click();
  else if (name == "IMG_LOCKED")
    IMG_LOCKED_Click();
}

// The button shows the present state, so clicking Unlocked locks the table. The lock is stored
// with the table and therefore counts as a change to be saved.
void ViewProp::IMG_UNLOCKED_Click() {
  const int16_t kind = current_tab();
  Table_Locked[kind] = 1;
  set_lock_images();
  mark_changed(kind);
}

void ViewProp::IMG_LOCKED_Click() {
  const int16_t kind = current_tab();
  // This test comes before the question, so the user is not asked to confirm something that will
  // be refused.
  if (Table_Read_Only[kind]) {
    msg_box("The File Containing The Table Data Is Set As Read Only Access. The Table Cannot Be Unlocked...",
            msg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  if (msg_box("Really Unlock The Table For Editing...", msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNO) !=
      NV_ID_YES)
    return;
  Table_Locked[kind] = 0;
  set_lock_images();
  mark_changed(kind);
}

void ViewProp::write_column(int32_t column, const std::string& text) {
  FlexGrid* g = grids_[current_tab()];
  // Column 0 holds the record numbers and is refused, as is a column beyond the grid. The loop
  // starts at 1 because row 0 is the heading.
  if (column <= 0 || column >= g->Cols()) return;
  for (int32_t r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, column, text);
  mark_changed(current_tab());
}

void ViewProp::LST_CMD_Click() {
  if (list_filling_ || !lst_cmd_->isVisible()) return;
  const int16_t kind = current_tab();
  if (Table_Locked[kind]) {
    beep();
    return;
  }
  const int i = lst_cmd_->currentIndex();
  // The position alone would not tell the command: the fourth entry is code 1 on the pipe tab but
  // code 3 on the fitting tab.
  const int16_t code = i < 0 ? 0 : static_cast<int16_t>(lst_cmd_->itemData(i).toInt());
  switch (code) {
    case 5:
    case 6:
      write_column(display_column(*this, kind), code == 5 ? "Yes" : "No");
      break;
    case 1:
    case 2:
      write_column(pipe.use_sizing, code == 1 ? "Yes" : "No");
      break;
    case 3:
      write_column(kind == kPropPipe ? pipe.group : fit.sizing_group, "None");
      break;
    // The new group list takes effect only by reading the pipe table again, which throws away its
    // edits. The question therefore has No as its default, and a dialog result of -1 leaves the
    // table as it is.
    case 4: {
      if (msg_box("Changing The Pipe Size Group List Will Cause The Pipe Property Table To Be Re-read. Any "
                  "Changes Will Be Lost - Continue...",
                  msg::kTitleWarning, NV_MB_QUESTION | NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES)
        return;
      auto& show = nv::shell::file_menu_seams().Show_SetProp;
      if (show) show();
      if (settings_globals().Dialog_Result == -1) return;
      Lookup_IO(1, kPropPipe, 0, Table_File_Names[kPropPipe]);
      mark_changed(kPropPipe);
      break;
    }
    default:
      return;
  }
  lst_cmd_->setCurrentIndex(0);
}

void ViewProp::IMG_OPEN_Click() {
  const int16_t kind = current_tab();
  // The flag is the quick test; the comparison of contents is made only when something was
  // flagged.
  if (Tables_Changed && tables_changed()) {
    const int32_t a =
        msg_box("Save Changes To Property Table...", msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) {
      Lookup_IO(0, kind, 0, Table_File_Names[kind]);
      if (Lookup_OK) clear_changed(kind);
    }
  }
  // The flags are put back after the read, so that unsaved edits in other tables are still known.
  // The opened kind may stay flagged, but note_loaded makes its present rows the ones to compare
  // with, so tables_changed finds no difference in it.
  const auto remembered = Kind_Changed;
  Lookup_IO(1, kind, 0, "");
  TB_Click(-1);
  Kind_Changed = remembered;
  clear_changed(-1);
  note_loaded(kind);
}

void ViewProp::IMG_SAVE_Click() {
  const int16_t kind = current_tab();
  Lookup_IO(2, kind, 0, Table_File_Names[kind]);
  // Only a table that reached its file counts as saved.
  if (Lookup_OK) clear_changed(kind);
  // The title is rebuilt from the table's file name, which the save may have set anew.
  TB_Click(-1);
}

void ViewProp::IMG_PRINT_Click() {
  nv::output::print_state().Print_Source = 24;
  // The dialogs opened here and in the next few handlers are hooks that may be unset; the button
  // then opens nothing.
  auto& dialog = table_seams().SetPrintGridReport;
  if (dialog) dialog(24);
}

void ViewProp::IMG_COL_SET_Click() {
  auto& dialog = table_seams().SetColumns;
  if (dialog) dialog(*this, current_tab());
}

void ViewProp::IMG_COL_RESET_Click() { Make_Header(current_tab()); }

void ViewProp::IMG_FIND_Click() {
  auto& dialog = table_seams().FindValue;
  if (dialog) dialog(24, "Size/Type Code...", this);
}

void ViewProp::IMG_GOTO_Click() {
  auto& dialog = table_seams().SetGoto;
  if (dialog) dialog(this);
}

// Returns 0 to let the window close and 1 to keep it open. Yes saves the tables, No drops the
// changes, and any other answer stays.
int16_t ViewProp::Query_Close() {
  Hide_Edit(current_tab(), 1);
  if (!Tables_Changed || !tables_changed()) return 0;
  const int32_t a = msg_box("Save Changes To Property Table Report...", msg::kTitleMessage,
                            NV_MB_QUESTION | NV_MB_YESNOCANCEL);
  const bool model = !settings_globals().Current_Model.empty();
  // An open model is given the tables as they now stand in their files, and its drawing is
  // repainted if that window is open. Without a model there is nothing to refresh.
  auto reload = [model] {
    if (!model) return;
    int16_t recalc = 1, recolour = 1;
    Load_Property_Tables(recalc, recolour);
    if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0) {
      auto& paint = table_seams().Paint_Image;
      if (paint) paint(1, 0);
    }
  };
  if (a == NV_ID_YES) {
    for (int16_t k = 0; k < 6; ++k) {
      // A table whose file could not be read is not written over.
      if (open_failed_[k]) continue;
      Lookup_IO(0, k, 0, Table_File_Names[k]);
      if (Lookup_OK) clear_changed(k);
    }
    // A failed save leaves its kind flagged. If kinds 0 and 3 were changed and only 0 was written,
    // clear_changed(0) finds kind 3 still set and the overall flag stays 1.
    if (Tables_Changed) {
      // A table that could not be saved keeps the window open with its edits.
      reload();
      return 1;
    }
    reload();
    return 0;
  }
  if (a == NV_ID_NO) {
    // With the flags cleared, a second close request passes without asking the question again.
    clear_all_changed();
    return 0;
  }
  reload();
  return 1;
}

void ViewProp::CMD_CLOSE_Click() {
  // Closing the frame also closes the view inside it, so closeEvent still has its say.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void ViewProp::closeEvent(QCloseEvent* e) {
  if (Query_Close() != 0) {
    e->ignore();
    return;
  }
  // The layout is stored only once the close is certain, while the grids and the frame still
  // exist.
  Form_Unload();
  e->accept();
}

void ViewProp::Form_Unload() {
  // Both closeEvent and the destructor can lead here, and the layout is to be written once.
  if (unloaded_) return;
  unloaded_ = true;
  table_seams().Find_Last_Record = 0;
  for (int16_t t = 0; t < 6; ++t) Write_Column_Widths(layout_file(t), *grids_[t]);
  nv::shell::Save_Form_Placement(outer_of(this), nv::shell::kFormViewProp, current_tab(), 1);
  Columns_Built.fill(0);
}

bool ViewProp::eventFilter(QObject* o, QEvent* e) {
  for (int16_t t = 0; t < 6; ++t) {
    if (o == dat_[t] || o == lst_[t]) {
      if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        int16_t key = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
          key = 13;
        else if (k->key() == Qt::Key_Escape)
          key = 27;
        else if (!k->text().isEmpty())
          key = static_cast<int16_t>(k->text().at(0).unicode());
        // Keys that give no text, such as the arrows, go on to the editor unchanged.
        if (key == 0) return false;
        if (o == dat_[t])
          DAT_KeyPress(t, key);
        else
          LST_KeyPress(t, key);
        // The key handlers set `key` to 0 when they have used it; the event then stops here.
        // Otherwise the editor receives it as usual.
        return key == 0;
      }
      if (e->type() == QEvent::FocusIn && o == dat_[t]) Select_All_Text(dat_[t]);
      if (e->type() == QEvent::FocusOut) {
        // A list's own popup takes the focus while it is open; a box the
        // close raised takes it too, and the close under way answers.
        if (o == lst_[t] && lst_[t]->view() && lst_[t]->view()->isVisible()) return false;
        if (nv::platform::focus_leaves_cell(o, e)) Editor_LostFocus(t);
      }
      return false;
    }
    if (o == grids_[t] && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // Enter on the grid does what a click on the current cell does, so a cell can be edited
        // from the keyboard.
        GRD_Click(t);
        return true;
      }
      // Esc on the table (no cell being edited) leaves as Close does.
      if (k->key() == Qt::Key_Escape) {
        CMD_CLOSE_Click();
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

// Null means that no property-table window is open at the moment.
ViewProp* open_view_prop() { return the_view().data(); }

// Keeps to one window at a time: a second call brings the open one forward, with its tables and
// edits untouched.
ViewProp* Show_View_Prop() {
  if (ViewProp* old = the_view().data()) {
    nv::shell::Bring_Window_Forward(old);
    return old;
  }
  QMdiArea* area = nv::shell::main_window_hooks().Mdi_Area();
  auto* view = new ViewProp;
  // Recorded before loading, so code that asks for the open view during Form_Load already finds
  // it.
  the_view() = view;
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName("ViewProp");
  } else {
    view->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Loading follows addSubWindow because Form_Load sizes and places the frame, and comes before
  // show so that the window appears filled.
  view->Form_Load();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
    sub->setWindowTitle(view->windowTitle());
    sub->show();
  } else {
    view->show();
  }
  nv::shell::Bring_Window_Forward(view);
  return view;
}

}  // namespace nv::tables
