/*
 * Lets the user edit a title block definition in a dialog with two grids, the general settings in
 * GRD[0] and one row per item in GRD[1], and reads and writes it as a text file. A click on a cell
 * lays a combo box over it, and Save_LST_ED takes that box's text back into the cell at Edit_Row
 * and Edit_Col, after which Set_Grid brings the dependent cells into line. The grids are the only
 * store while editing: save_file reads texts, row data and background colours straight from them,
 * so a colour is part of the data. File steps report through the shared Dialog_Result, 0 for done
 * and -1 for cancelled or failed. A window is first loaded and held by ViewTBDef_File_IO, then
 * handed over and run by Show_ViewTBDef.
 */
#include "output/titleblock/ViewTBDef.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/form_placement.h"
#include "base/grid_contents.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/typed_entries.h"
#include "choosers/choose_file.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "output/output_seams.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/print_state.h"
#include "output/titleblock/tb_files.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/qt/wait_loop.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_files.h"

namespace nv::output {

using namespace nv::platform;
using nv::lists::ComboBoxList;

namespace {

constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kTitleWarning = "Norvanta Warning...";
constexpr const char* kTitleError = "Norvanta Error...";
constexpr int32_t kWindowBack = nv::lists::kWindowBackgroundColor;

// Setting codes of the general rows.
enum : int16_t {
  // The code is kept as the row data of its row, so rows are found by code and not by position,
  // which shifts with the logo text rows. The logo image's width and height rows share kSetSize,
  // as they are checked and written alike.
  kSetSize = 0,
  kSetOrient = 1,
  kSetLogoPos = 2,
  kSetSections = 3,
  kSetLogoCount = 4,
  kSetTextPos = 5,
  kSetUnits = 6,
  kSetLogoName = 7,
  kSetHeight = 8,
  kSetWidth = 9,
  kSetLogoLine = 10,
  kSetFont = 12,
  kSetSpacing = 13
};
// Column codes of the item grid.
enum : int16_t {
  // These are names for columns, not positions: kColLabel is 1 but stands in grid column 2, and
  // kColId is 13 but stands in column 1. Get_Col_No turns a code into its position.
  kColNo = -1,
  kColLabel = 1,
  kColType = 2,
  kColFixed = 3,
  kColUnderline = 4,
  kColUnderlineWidth = 5,
  kColLineStyle = 6,
  kColLineWidth = 7,
  kColSymbolStyle = 8,
  kColSymbolWidth = 9,
  kColSymbolRotation = 10,
  kColMultiline = 11,
  kColColor = 12,
  kColId = 13
};

struct ItemColumn {
  const char* header;
  int16_t code;
};
// The order here is the order on screen, and Make_Header_Item copies the codes from it into
// Col_Code. Some code still counts positions: the wider columns 1 to 3 in Make_Header_Item and the
// columns 2 to 11 that Add_Record copies, so a reordering has to be followed there.
constexpr ItemColumn kItemColumns[14] = {{"Item #", kColNo},
                                         {"Item ID", kColId},
                                         {"Item Label", kColLabel},
                                         {"Item Type", kColType},
                                         {"Fixed Text Value", kColFixed},
                                         {"Underline Item", kColUnderline},
                                         {"Underline Width", kColUnderlineWidth},
                                         {"User Graphic Line Style", kColLineStyle},
                                         {"User Graphic Line Width", kColLineWidth},
                                         {"User Graphic Symbol Style", kColSymbolStyle},
                                         {"User Graphic Symbol Width", kColSymbolWidth},
                                         {"User Graphic Symbol Rotation", kColSymbolRotation},
                                         {"Multiline Count", kColMultiline},
                                         {"Display Color", kColColor}};

// A reference to the shared global, so an assignment through it is seen by the choosers and
// callers outside this window. It must be set to 0 before a step whose result is then read from
// it.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
std::string trim(const std::string& s) { return nv::shell::Buffer_To_Text(s); }
std::string general(double v) { return vb_cstr(v); }
// The code is held to the 16-bit range before the cast: 40000 from a damaged file becomes 32767
// instead of wrapping round to a negative code that might name another entry.
std::string caption_of(const char* key, int32_t code) {
  return nv::lists::List_Text_For_Code(0, key, static_cast<int16_t>(std::clamp(code, -32768, 32767)));
}
// The way back from caption_of: the grids show captions, while the file holds codes, so each list
// value is translated once on reading and once on saving.
int16_t code_of(const char* key, const std::string& text) {
  return nv::lists::List_Code_For_Text(0, key, text);
}
// Gives 0 when the conversion reports that the value does not fit, so a wild number in a file
// still ends as a usable list code.
int32_t whole(double v) {
  int32_t out = 0;
  return to_int32_half_even(v, out) ? out : 0;
}

// Holds the one window that is loaded but not yet shown. It is empty before the first
// ViewTBDef_File_IO, after a cancelled or failed one, and from the moment Show_ViewTBDef takes the
// window over.
std::unique_ptr<ViewTBDef>& pending() {
  static std::unique_ptr<ViewTBDef> w;
  return w;
}

// Null when no main window function has been set; callers then work with an empty rectangle or
// with no parent.
QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

// The definition's path: the caller's, or the one the user chooses with
// its extension made ".tdf". A save offers the open definition's own name
// (`current`), so that it is saved where it was opened. False when the
// chooser was cancelled.
bool definition_path(int16_t mode, const std::string& name, const std::string& current, std::string& path) {
  // A name given by the caller is used exactly as it stands, without a chooser and without
  // touching its extension.
  path = name;
  if (!name.empty()) return true;
  std::string start =
      mode == 0 && !current.empty() ? current : nv::shell::settings_globals().Definitions_Folder + "*.tdf";
  int16_t result = 0;
  // Cleared first, so that a -1 found after the chooser comes from this choice and not from an
  // earlier step.
  dialog_result() = 0;
  nv::shell::Choose_File(
      start,
      mode == 0 ? "Title Block Definition Filename To Save..." : "Title Block Definition Filename To Open...",
      mode == 0 ? 2 : 1, result, nv::shell::kFileChooser);
  // A cancel can arrive by either variable. It is passed on in Dialog_Result, which is what the
  // toolbar, Close and ViewTBDef_File_IO look at.
  if (dialog_result() == -1 || result == -1) {
    dialog_result() = -1;
    return false;
  }
  process_events();
  path = nv::model::Strip_Extension(start) + ".tdf";
  return true;
}

// Row src's texts, backgrounds and item data into row dst.
void copy_row(FlexGrid* g, int32_t dst, int32_t src) {
  // Copies column 0 as well, so the row numbers travel with the rows and renumber has to run
  // afterwards. When a block is shifted, the loop must start at the end where the gap is, or rows
  // are overwritten before they are copied.
  for (int c = 0; c < g->Cols(); ++c) {
    g->setTextMatrix(dst, c, g->TextMatrix(src, c));
    g->set_cell_back_color(dst, c, g->cell_back_color(src, c));
  }
  g->setRowData(dst, g->RowData(src));
}

// A cell a number is typed into: the range its number must lie in (what
// the file's field and the plot take) with the words that name it, and
// the word that stands for 0 there. False for a cell of text or a list.
struct NumberCell {
  nv::shell::BoxRange range;
  const char* word = nullptr;  // "Full", "None"
};

// Decides by the row data in the general grid and by the column code in the item grid, so one
// function serves both editors. False means that Save_LST_ED takes the text without a number
// check.
bool number_cell(const ViewTBDef& w, int16_t grid, int32_t row, int16_t col, NumberCell& out) {
  using nv::shell::BoxRange;
  using nv::shell::Whole_Count;
  const FlexGrid* g = w.GRD[size_t(grid == 0 ? 0 : 1)];
  if (row < 1 || row >= g->Rows() || col < 1 || col >= g->Cols()) return false;
  // A number the file keeps in `scale` parts as a 16-bit whole number, of
  // at least one part.
  const auto parts = [](const std::string& what, const std::string& owner, double scale) {
    // The check is made on the rounded parts, not on the typed value. With a scale of 10, 3276.7
    // gives 32767 and is taken and 3276.8 is refused; 0.04 rounds to 0 parts and is refused too.
    return BoxRange{[scale](double v) {
                      const double n = round_half_even(v * scale);
                      return n >= 1 && n <= 32767;
                    },
                    what, owner};
  };
  if (grid == 0) {
    // A setting is named by its row's caption.
    std::string name = trim(g->TextMatrix(row, 0));
    // The caption doubles as the name used in a refusal, so "Font Size:" is passed on as "Font
    // Size".
    if (!name.empty() && name.back() == ':') name.pop_back();
    const std::string owner = "Title Block Definition";
    switch (g->RowData(row)) {
      case kSetSections:
        out = {Whole_Count(name, 1, 32767, owner)};
        return true;
      case kSetWidth:
      case kSetHeight:
        out = {nv::shell::Not_Negative(name, owner), "Full"};
        return true;
      case kSetSize:
        out = {nv::shell::Not_Negative(name, owner)};
        return true;
      case kSetFont:  // tenths of a point
        out = {parts(name, owner, 10)};
        return true;
      case kSetSpacing:  // hundredths
        out = {parts(name, owner, 100)};
        return true;
      case kSetLogoCount:  // held to 0 to 100 as it is taken
        out = {nv::shell::Any_Number(name, owner), "None"};
        return true;
      default:
        return false;
    }
  }
  // An item's parameter is named by its column's header; each is a whole
  // number in the places its field of the type line has.
  const std::string name = trim(g->TextMatrix(0, col)), owner = "Item";
  // Before Make_Header_Item has run Col_Code may be shorter than the grid is wide; the 0 used then
  // matches no case, and the cell counts as text.
  switch (size_t(col) < w.Col_Code.size() ? w.Col_Code[size_t(col)] : int16_t(0)) {
    case kColUnderlineWidth:
      out = {Whole_Count(name, 0, 32767, owner)};
      return true;
    case kColLineWidth:
      // Row data 9 is the blank line type, whose height is typed into the line width column. The
      // limit is therefore that of a height with two decimals, up to 99.99, and not the two-digit
      // width of the other types.
      if (g->RowData(row) == 9) {
        // A blank line's height in hundredths, four places.
        out = {BoxRange{[](double v) { return v >= 0 && std::round(v * 100) <= 9999; }, "Blank Line Height",
                        owner}};
        return true;
      }
      out = {Whole_Count(name, 0, 99, owner)};
      return true;
    case kColSymbolWidth:
      out = {Whole_Count(name, 0, 99, owner)};
      return true;
    case kColSymbolRotation:
      // The field has three places and a minus sign takes one of them, which is why the range
      // reaches from -99 to 999.
      out = {Whole_Count(name, -99, 999, owner)};
      return true;
    case kColMultiline:
      out = {Whole_Count(name, 0, 999, owner)};
      return true;
    default:
      return false;
  }
}

// A number cell's text as the file holds it: "." its decimal mark, whatever
// the user's; a word ("Full", "None", "N/A") or an emptied cell as shown.
std::string file_number(const std::string& shown) {
  // Only text that reads as a number is rewritten; v is needed for the call and is not used
  // further.
  double v = 0;
  return nv::shell::whole_number(shown, v) ? nv::shell::Normalize_Num_Text(shown) : shown;
}

}  // namespace

// The pointer is lent, not given: the window stays owned by pending and is gone once that is
// reset. Null when no window is waiting.
ViewTBDef* pending_view_tbdef() { return pending().get(); }

// Runs while the child widgets are still there, since QWidget deletes its children only in its own
// destructor, after this body.
ViewTBDef::~ViewTBDef() {
  for (QComboBox* box : LST_ED) detach(box);
  for (FlexGrid* grid : GRD) detach(grid);
}

ViewTBDef::ViewTBDef(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewTBDef");
  setWindowTitle("Title Block Definition...");
  // No control box: the window closes by its two buttons only.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  // Must come before build: the children take over this font when they are made, and the column
  // widths and the row heights are later measured from it.
  setFont(f);
  build();
}

void ViewTBDef::build() {
  struct Spec {
    const char* name;
    const char* label;
    const char* tip;
    int left;
  };
  // The first string of each entry is the key under which the button is kept in IMG and by which
  // IMG_Click and TB_Click know it. A key changed here has to be changed in both.
  const Spec specs[] = {{"IMG(5)", "Max", "Click To Maximize Screen Size", 120},
                        {"IMG(0)", "Min", "Click To Reset Screen Size", 615},
                        {"IMG(7)", "Open", "Click To Open A Previously Saved Definition", 1200},
                        {"IMG(6)", "Save", "Click To Save The Current Definition", 1710},
                        {"IMG_PRINT", "Print", "Click To Print The Definition Contents", 2220},
                        {"IMG(1)", "Add", "Click To Add A New Item To The End Of The Definition", 2820},
                        {"IMG(2)", "Ins", "Click To Insert An Item Before The Current Item", 3330},
                        {"IMG_DEL", "Del", "Click To Delete The Current Item", 3840},
                        {"IMG_MOVE", "Move", "Click To Move The Current Item", 4350}};
  for (const Spec& s : specs) {
    auto* b = new QToolButton(this);
    b->setObjectName(s.name);
    b->setText(s.label);
    b->setToolTip(s.tip);
    // A button that took the focus would pull it out of an open cell editor with the click.
    b->setFocusPolicy(Qt::NoFocus);
    const int w = s.left < 1200 ? 495 : 510;
    b->setGeometry(px_from_twips_x(s.left), px_from_twips_y(60), px_from_twips_x(w), px_from_twips_y(495));
    QFont bf = b->font();
    bf.setPointSizeF(bf.pointSizeF() * 0.8);
    b->setFont(bf);
    IMG[s.name] = b;
    // The lambda keeps its own copy of the key, because the specs array is gone by the time a
    // button is clicked.
    const std::string name = s.name;
    connect(b, &QToolButton::clicked, this, [this, name] { IMG_Click(name); });
  }
  TB = new QTabWidget(this);
  TB->setObjectName("TB");
  TB->setGeometry(px_from_twips_x(120), px_from_twips_y(660), px_from_twips_x(8925), px_from_twips_y(4155));
  const char* pages[2] = {"General Settings", "Item Descriptions"};
  for (int i = 0; i < 2; ++i) {
    auto* pageWidget = new QWidget(TB);
    TB->addTab(pageWidget, pages[i]);
    GRD[i] = new FlexGrid(pageWidget);
    GRD[i]->setObjectName(QString("GRD(%1)").arg(i));
    GRD[i]->setToolTip("Use Scroll Bars To Browse - Click In A White Data Cell To Edit A Value");
    GRD[i]->setGeometry(px_from_twips_x(180) / 3, px_from_twips_y(120), px_from_twips_x(8535),
                        px_from_twips_y(3465));
    LST_ED[i] = new QComboBox(pageWidget);
    LST_ED[i]->setObjectName(QString("LST_ED(%1)").arg(i));
    // Has to precede the use of lineEdit() below: a combo box that is not editable has no line
    // edit and returns null.
    LST_ED[i]->setEditable(true);
    // Without this, Return in the box would add the typed text to the list as a new entry.
    LST_ED[i]->setInsertPolicy(QComboBox::NoInsert);
    LST_ED[i]->hide();
    const int16_t gi = static_cast<int16_t>(i);
    // gi is captured by value, as i has run on by the time the signal comes. The same holds for
    // the click and scroll handlers below.
    connect(LST_ED[i], QOverload<int>::of(&QComboBox::activated), this, [this, gi](int) {
      // The text box reports its text as chosen when the list opens and
      // takes its focus: only a choice made in the list commits.
      QWidget* popup = QApplication::activePopupWidget();
      if (popup && popup == LST_ED[size_t(gi)]->view()->window()) return;
      Save_LST_ED(gi, 1);
    });
    LST_ED[i]->lineEdit()->installEventFilter(this);
    LST_ED[i]->installEventFilter(this);
    GRD[i]->installEventFilter(this);
    connect(GRD[i], &FlexGrid::Click, this, [this, gi] { GRD_Click(gi); });
    // An item's Underline takes Yes or No typed on it as a click flips it.
    if (i == 1)
      nv::shell::take_typed_entries(
          GRD[i],
          [this](int32_t, int32_t col) {
            return col >= 0 && size_t(col) < Col_Code.size() && Col_Code[size_t(col)] == kColUnderline
                       ? std::vector<std::string>{"Yes", "No"}
                       : std::vector<std::string>{};
          },
          [this] { GRD_Click(1); });
    // The editor cannot follow its cell: a text refused as it scrolls away
    // is dropped, the cell keeping what it held.
    connect(GRD[i], &FlexGrid::Scroll, this, [this, gi] {
      if (!Save_LST_ED(gi, 1)) Save_LST_ED(gi, 0);
    });
  }
  // Connected only after both pages are in place, so that adding the first page, which itself
  // changes the current index, does not yet run TB_Click.
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit");
  // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then press
  // one of them, closing the window in the middle of an edit.
  CMD_CANCEL->setAutoDefault(false);
  CMD_CLOSE->setAutoDefault(false);
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  CMD_CANCEL->setGeometry(px_from_twips_x(120), px_from_twips_y(4920), px_from_twips_x(2865),
                          px_from_twips_y(375));
  CMD_CLOSE->setGeometry(px_from_twips_x(2985), px_from_twips_y(4920), px_from_twips_x(2865),
                         px_from_twips_y(375));
  resize(px_from_twips_x(9810), px_from_twips_y(5535));
}

// Turns Return, Enter and Escape into key codes 13 and 27 for the cell editors, and Escape alone
// for the grids. Returning true keeps the key from QDialog, which would otherwise treat Escape as
// closing the whole window. Both the combo box and its line edit are watched, since either can be
// the one that receives the key.
bool ViewTBDef::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int16_t code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : 0;
    for (int16_t i = 0; i < 2; ++i) {
      if (code != 0 && (watched == LST_ED[i] || watched == LST_ED[i]->lineEdit())) {
        LST_ED_KeyPress(i, code);
        return true;
      }
      if (code == 27 && watched == GRD[i]) {
        GRD_KeyPress(i, code);
        return true;
      }
    }
  }
  if (event->type() == QEvent::FocusIn)
    for (auto* e : LST_ED)
      if (watched == e->lineEdit()) QTimer::singleShot(0, e, [e] { e->lineEdit()->selectAll(); });
  return FormDialog::eventFilter(watched, event);
}

// ---- layout of the grids, the file ----

void ViewTBDef::Make_Header_Gen(FlexGrid* g) {
  // Leaves only the header row; the settings rows are added by open_file. The item grid's
  // counterpart also fills Col_Code, without which no item column can be found.
  g->setCols(2);
  g->setRows(1);
  g->setFixedRows(1);
  g->setFixedCols(1);
  // The smallest row height is that of the combo box, so that an editor laid over a cell is not
  // cut off.
  g->setRowHeightMin(twips_from_px_y(LST_ED[0]->sizeHint().height()));
  g->setTextMatrix(0, 0, "Description");
  g->setTextMatrix(0, 1, "Value");
  const QFontMetrics fm(font());
  const int32_t w0 = twips_from_px_x(fm.horizontalAdvance("Enter New Field Name Here...      "));
  g->setColWidth(0, w0);
  // A first width with a floor of 600 twips; fit_last_column sets it again at every layout.
  g->setColWidth(1, std::max<int32_t>(600, twips_from_px_x(g->width()) - w0 - 360));
  for (int c = 0; c < 2; ++c) {
    g->setColAlignment(c, flexAlignLeftCenter);
    g->setFixedAlignment(c, flexAlignLeftCenter);
  }
}

void ViewTBDef::Make_Header_Item(FlexGrid* g) {
  g->setCols(14);
  g->setRows(1);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setRowHeightMin(twips_from_px_y(LST_ED[1]->sizeHint().height()));
  Col_Code.assign(14, 0);
  const QFontMetrics fm(font());
  for (int c = 0; c < 14; ++c) {
    const std::string h = kItemColumns[c].header;
    std::string sample = h + "   ";
    // The ID, label and type columns are sized for about twenty wide letters instead of for their
    // headers, because their contents are usually longer than the header.
    if (c >= 1 && c <= 3) sample = std::string(20, 'A') + "      ";
    // The longest item type is wider than the template in a bold face,
    // with the cell's margins.
    if (kItemColumns[c].code == kColType && fm.horizontalAdvance("User Graphic Line & Symbol      ") >
                                                fm.horizontalAdvance(QString::fromStdString(sample)))
      sample = "User Graphic Line & Symbol      ";
    if (kItemColumns[c].code == kColLineStyle) sample = h + "        ";
    if (kItemColumns[c].code == kColColor) sample = "Click To Select Color...   ";
    g->setTextMatrix(0, c, h);
    g->setColWidth(c, twips_from_px_x(fm.horizontalAdvance(QString::fromStdString(sample))));
    const int16_t a = c == 0 ? flexAlignCenterCenter : flexAlignLeftCenter;
    g->setColAlignment(c, a);
    g->setFixedAlignment(c, a);
    Col_Code[size_t(c)] = kItemColumns[c].code;
  }
}

// Gives a new window one empty item and reads the plain background of the grid from it. It needs
// Col_Code, so it must follow Make_Header_Item.
void ViewTBDef::Paint_Default_Grid() {
  FlexGrid* g = GRD[1];
  g->setRows(2);
  g->setTextMatrix(1, 0, "1");
  // This colour marks a cell that applies to the item's type; Set_Grid and open_file paint with it
  // when they switch a cell on.
  Data_Cell_Color = g->cell_back_color(1, Get_Col_No(kColLabel));
}

// The search starts at 1, so the number column 0 is not found by its code. With the table above
// kColLabel gives 2; a code that is not there gives -1, which callers have to test before using it
// as a column.
int16_t ViewTBDef::Get_Col_No(int16_t code) const {
  for (size_t c = 1; c < Col_Code.size(); ++c)
    if (Col_Code[c] == code) return static_cast<int16_t>(c);
  return -1;
}

// The code is looked up among the item columns, so this is meaningful for grid 1. A column that is
// not found reads as an empty text.
std::string ViewTBDef::cell(int16_t grid, int32_t r, int16_t code) const {
  const int16_t c = Get_Col_No(code);
  return c < 0 ? std::string() : GRD[size_t(grid)]->TextMatrix(r, c);
}

// Texts are held in the ANSI code page and Qt wants Unicode, hence the conversion here and
// wherever text passes between a widget and the program.
void ViewTBDef::set_caption() {
  setWindowTitle(QString::fromStdString(ansi_to_utf8("Title Block Definition - " + Definition_File)));
}

// Mode 0 saves and mode 1 opens; an empty name brings up the chooser. The result is cleared after
// the chooser so that only save_file or open_file can set it to -1 from here on.
void ViewTBDef::File_IO(int16_t mode, const std::string& name) {
  std::string path;
  if (!definition_path(mode, name, Definition_File, path)) return;
  dialog_result() = 0;
  if (mode == 0)
    save_file(path);
  else if (mode == 1)
    open_file(path);
  // After a success the grids and the file agree, so their contents become the new state to
  // compare with. After a failed save the earlier one stays, and the edits still count as unsaved.
  if (dialog_result() == 0) Loaded_Contents = contents();
}

std::string ViewTBDef::contents() const {
  return nv::shell::grid_contents(*GRD[0]) + nv::shell::grid_contents(*GRD[1]);
}

// Writes the version, the item count, the general rows in grid order and then six lines per item:
// ID, underline flag, underline width, label, type line and colour. The layout has no keys, only
// positions, so the order of the rows made by open_file is also the order of the file.
void ViewTBDef::save_file(const std::string& path) {
  Definition_File = path;
  FlexGrid* gi = GRD[1];
  const int32_t n = gi->Rows() - 1;
  nv::shell::Set_Busy_Pointer(-1);
  const int16_t id_col = Get_Col_No(kColId);
  // IDs are raised to capitals in the grid itself, so that "item_3" and "ITEM_3" are caught as the
  // same ID and the user sees what is written.
  for (int32_t r = 1; r <= n; ++r) gi->setTextMatrix(r, id_col, ascii_upper(gi->TextMatrix(r, id_col)));
  int32_t repeated = 0;
  // Stops at the first ID that occurs again further down. Two items with an empty ID count as a
  // repetition too.
  for (int32_t i = 1; i <= n && repeated == 0; ++i)
    for (int32_t j = i + 1; j <= n; ++j)
      if (gi->TextMatrix(i, id_col) == gi->TextMatrix(j, id_col)) {
        repeated = i;
        break;
      }
  nv::shell::Set_Busy_Pointer(0);
  if (repeated != 0) {
    msg_box("At Least One Redundant Item ID Was Found (" + gi->TextMatrix(repeated, id_col) +
                ") - Correct Before Saving...",
            kTitleWarning, NV_MB_CRITICAL);
    dialog_result() = -1;
    return;
  }
  VbTextWriter w;
  w.print_line(kTdfVersion);
  w.print_line(print_form(static_cast<double>(n)) + " ");
  FlexGrid* gg = GRD[0];
  // Filled by the orientation row, which open_file places first, and needed by the width and
  // height rows after it. If that row moved below them, they would be written as though no
  // orientation were set.
  int16_t orientation = 0;
  for (int32_t r = 1; r < gg->Rows(); ++r) {
    const std::string shown = trim(gg->TextMatrix(r, 1));
    switch (gg->RowData(r)) {
      case kSetOrient:
        orientation = code_of("TB_ORIENT", shown);
        w.print_line(std::to_string(orientation));
        break;
      case kSetLogoPos:
        w.print_line(std::to_string(code_of("TB_LOGO_POS", shown)));
        break;
      case kSetTextPos:
        w.print_line(std::to_string(code_of("TB_TEXT_POS", shown)));
        break;
      case kSetWidth:
        // For orientations 3 and 4 the width cell shows "Full" and is not the user's to set, so
        // the file gets 0; open_file turns a 0 back into "Full". The height is treated the same
        // way for 1 and 2.
        w.print_line(orientation == 3 || orientation == 4 ? "0" : file_number(shown));
        break;
      case kSetHeight:
        w.print_line(orientation == 1 || orientation == 2 ? "0" : file_number(shown));
        break;
      case kSetFont:
        // The file holds tenths of a point, and hundredths for the spacing below: 8.5 is written
        // as 85 and a spacing of 1.25 as 125. open_file divides by the same numbers.
        w.print_line(general(nv::shell::Cell_Number(shown) * 10));
        break;
      case kSetSpacing:
        w.print_line(general(nv::shell::Cell_Number(shown) * 100));
        break;
      case kSetSections:
      case kSetSize:
      case kSetLogoCount:
        w.print_line(file_number(shown));
        break;
      default:
        w.print_line(shown);
        break;
    }
  }
  const auto num = [&](int32_t r, int16_t code) { return nv::shell::Cell_Number(trim(cell(1, r, code))); };
  for (int32_t r = 1; r <= n; ++r) {
    w.print_line(trim(cell(1, r, kColId)));
    w.print_line(cell(1, r, kColUnderline) == "Yes" ? "1" : "0");
    w.print_line(file_number(trim(cell(1, r, kColUnderlineWidth))));
    w.print_line(trim(cell(1, r, kColLabel)));
    const int16_t type = code_of("TB_DATA", trim(cell(1, r, kColType)));
    // The type line is the type in two places followed by fixed fields without separators. For
    // type 5 these are 2, 2, 4, 2 and 3 places wide, so they begin at positions 1, 3, 5, 9 and 11
    // after the type, and open_file reads them at just those positions. A width changed on one
    // side must be changed on the other.
    std::string line = fixed_field(type, 2);
    const auto style = [&](int16_t col, const char* key) { return code_of(key, trim(cell(1, r, col))); };
    switch (type) {
      case 0:
        line += trim(cell(1, r, kColFixed));
        break;
      case 2:
        line += fixed_field(num(r, kColMultiline), 3);
        break;
      case 4:
        line += fixed_field(style(kColLineStyle, "UL"), 2) + fixed_field(num(r, kColLineWidth), 2);
        break;
      case 5:
        line += fixed_field(style(kColLineStyle, "UL"), 2) + fixed_field(num(r, kColLineWidth), 2) +
                fixed_field(style(kColSymbolStyle, "US"), 4) + fixed_field(num(r, kColSymbolWidth), 2) +
                fixed_field(num(r, kColSymbolRotation), 3);
        break;
      case 6:
        line += fixed_field(style(kColSymbolStyle, "US"), 4) + fixed_field(num(r, kColSymbolWidth), 2) +
                fixed_field(num(r, kColSymbolRotation), 3);
        break;
      case 9: {
        // The height goes out in hundredths and is at least 1: 1.25 becomes 125, and 0 becomes 1.
        // A height of five digits widens its field instead of being squeezed into four places.
        const double h = std::max(1.0, std::round(num(r, kColLineWidth) * 100));
        line +=
            fixed_field(h, std::max(4, static_cast<int>(std::to_string(static_cast<long long>(h)).size())));
        break;
      }
      default:
        break;
    }
    w.print_line(line);
    const int16_t cc = Get_Col_No(kColColor);
    // Text in the colour cell, such as "Default", means no colour of its own and is written as -1.
    // An empty cell means that its background is the colour.
    const int32_t colour = !gi->TextMatrix(r, cc).empty() ? -1 : gi->cell_back_color(r, cc);
    w.print_line(print_form(static_cast<double>(colour)) + " ");
  }
  // Written beside the old file and renamed over it: a failure keeps the
  // old file and the changed mark, and says so.
  if (!replace_file_contents(nv::tables::on_disk(path), w.text())) {
    msg_box("Error Writing " + path + " - The Definition Was Not Saved...", kTitleError, NV_MB_CRITICAL);
    dialog_result() = -1;
    return;
  }
  // Reached only once the file is in place; each failure above returns first and leaves the mark
  // as it was.
  Definition_Changed = 0;
  set_caption();
}

// Appends at the bottom, so the calls in open_file fix the order of the rows, and with it the
// order in which save_file writes them. The background passed in tells later code whether the
// setting applies.
int32_t ViewTBDef::add_gen_row(const std::string& caption, const std::string& value, int16_t code,
                               int32_t back) {
  FlexGrid* g = GRD[0];
  const int32_t r = g->Rows();
  g->setRows(r + 1);
  g->setTextMatrix(r, 0, caption);
  g->setTextMatrix(r, 1, value);
  g->setRowData(r, code);
  g->set_cell_back_color(r, 0, 0);
  g->set_cell_back_color(r, 1, back);
  return r;
}

void ViewTBDef::open_file(const std::string& path) {
  Definition_File = path;
  set_caption();
  const bool exists = nv::model::File_Exists(path) != 0;
  // For a file that does not exist an empty path is passed on, and the grids are filled from
  // whatever definition read_tdf returns for it; no message is shown.
  const TdfDefinition d =
      read_tdf(exists ? nv::tables::on_disk(path) : std::string(), nv::shell::model_values().Unit_Names[0]);
  FlexGrid* g = GRD[0];
  g->setRows(1);
  const int16_t o = d.orientation;
  // Orientations 3 and 4 run across and have sections and a height; 1 and 2 are upright and have a
  // width. With any other value sections do not apply, but width and height can both be edited.
  const bool across = o == 3 || o == 4, upright = o == 1 || o == 2;
  add_gen_row("Title Block Orientation:", caption_of("TB_ORIENT", o), kSetOrient, kWindowBack);
  if (across)
    add_gen_row("Number Of Sections:", general(d.sections), kSetSections, kWindowBack);
  else
    add_gen_row("Number Of Sections:", "N/A", kSetSections, kNotApplicableColor);
  const auto full_or = [](double v) { return v == 0 ? std::string("Full") : general(v); };
  add_gen_row("Dimensional Units:", d.units, kSetUnits, kWindowBack);
  if (across)
    add_gen_row("Title Block Width:", "Full", kSetWidth, kNotApplicableColor);
  else
    add_gen_row("Title Block Width:", full_or(d.width), kSetWidth, kWindowBack);
  if (upright)
    add_gen_row("Title Block Height:", "Full", kSetHeight, kNotApplicableColor);
  else
    add_gen_row("Title Block Height:", full_or(d.height), kSetHeight, kWindowBack);
  add_gen_row("Logo Image Name:", d.logo_name, kSetLogoName, kWindowBack);
  add_gen_row("Logo Image Width:", general(d.logo_width), kSetSize, kWindowBack);
  add_gen_row("Logo Image Height:", general(d.logo_height), kSetSize, kWindowBack);
  add_gen_row("Logo Position:", caption_of("TB_LOGO_POS", whole(d.logo_position)), kSetLogoPos, kWindowBack);
  add_gen_row("Font Size:", general(d.font_size / 10), kSetFont, kWindowBack);
  add_gen_row("Line Spacing:", general(d.line_spacing / 100), kSetSpacing, kWindowBack);
  Logo_Text_Line_Count = d.logo_line_count;
  add_gen_row(
      "Logo Text Line Count:", Logo_Text_Line_Count == 0 ? "None" : std::to_string(Logo_Text_Line_Count),
      kSetLogoCount, kWindowBack);
  // The position row and the text lines exist only with a count above 0, and they come last in the
  // grid. Set_Grid relies on that when it removes lines from the bottom.
  if (Logo_Text_Line_Count > 0) {
    add_gen_row("Logo Text Position:", caption_of("TB_TEXT_POS", whole(d.logo_text_position)), kSetTextPos,
                kWindowBack);
    for (size_t k = 0; k < d.logo_lines.size(); ++k)
      add_gen_row("Logo Text - Line " + std::to_string(k + 1) + ":", d.logo_lines[k], kSetLogoLine,
                  kWindowBack);
  }
  g->setRow(0);

  FlexGrid* gi = GRD[1];
  gi->setRows(1);
  const auto col = [&](int16_t code) { return Get_Col_No(code); };
  int32_t k = 0;
  for (const TdfItem& it : d.items) {
    ++k;
    gi->setRows(k + 1);
    for (int c = 0; c < gi->Cols(); ++c) {
      gi->setTextMatrix(k, c, "");
      gi->set_cell_back_color(k, c, 0);
    }
    gi->setTextMatrix(k, 0, std::to_string(k));
    // Taken from the first item's label cell just after its background was reset and before any
    // cell is greyed, so it is the plain background.
    if (k == 1) Data_Cell_Color = gi->cell_back_color(k, col(kColLabel));
    // All type-dependent cells start as inactive; the underline test and the switch below then
    // switch on the ones this item uses, by put or by painting them.
    for (int16_t code : {kColFixed, kColUnderlineWidth, kColLineStyle, kColLineWidth, kColSymbolStyle,
                         kColSymbolWidth, kColSymbolRotation, kColMultiline})
      gi->set_cell_back_color(k, col(code), kInactiveCellColor);
    gi->setTextMatrix(k, col(kColId), it.id);
    gi->setTextMatrix(k, col(kColUnderline), it.underline != 0 ? "Yes" : "No");
    if (it.underline != 0) {
      gi->set_cell_back_color(k, col(kColUnderlineWidth), Data_Cell_Color);
      gi->setTextMatrix(k, col(kColUnderlineWidth), general(it.underline_width));
    }
    gi->setTextMatrix(k, col(kColLabel), it.label);
    const int16_t type = type_line_code(it.type_line);
    // Everything after the two places of the type; empty for a shorter line, so substr is not
    // asked to start beyond its end.
    const std::string params = it.type_line.size() > 2 ? it.type_line.substr(2) : std::string();
    gi->setTextMatrix(k, col(kColType), caption_of("TB_DATA", type));
    gi->setRowData(k, type);
    const auto put = [&](int16_t code, const std::string& text) {
      gi->set_cell_back_color(k, col(code), Data_Cell_Color);
      gi->setTextMatrix(k, col(code), text);
    };
    const auto number = [&](size_t pos, size_t len) { return type_line_number(it.type_line, pos, len); };
    switch (type) {
      case 1:
      case 3:
      case 7:
        break;
      case 2:
        put(kColMultiline, std::to_string(number(1, 3)));
        break;
      case 4:
      // Type 5 is type 4 with a symbol added, so both read the line fields at positions 1 and 3,
      // and only 5 goes on to the symbol fields at 5, 9 and 11.
      case 5:
        put(kColLineStyle, caption_of("UL", number(1, 2)));
        put(kColLineWidth, std::to_string(number(3, 2)));
        if (type == 5) {
          put(kColSymbolStyle, caption_of("US", number(5, 4)));
          put(kColSymbolWidth, std::to_string(number(9, 2)));
          put(kColSymbolRotation, std::to_string(number(11, 3)));
        }
        break;
      case 6:
        put(kColSymbolStyle, caption_of("US", number(1, 4)));
        put(kColSymbolWidth, std::to_string(number(5, 2)));
        put(kColSymbolRotation, std::to_string(number(7, 3)));
        break;
      case 8:
        gi->set_cell_back_color(k, col(kColLabel), kInactiveCellColor);
        break;
      case 9:
        gi->set_cell_back_color(k, col(kColLabel), kInactiveCellColor);
        // The height is stored in hundredths: "125" is shown as 1.25.
        put(kColLineWidth, format_fixed(vb_val(params) / 100.0, 2));
        break;
      // Takes type 0 and any code not listed: the rest of the line is shown whole as fixed text.
      default:
        put(kColFixed, params);
        break;
    }
    gi->set_cell_back_color(k, col(kColColor), Data_Cell_Color);
    gi->setTextMatrix(k, col(kColColor), "Default");
    // A colour of 0 or above paints the cell and empties its text. Anything else leaves "Default"
    // standing, which save_file turns into -1 again.
    if (it.color_read && it.color >= 0) {
      gi->set_cell_back_color(k, col(kColColor), it.color);
      gi->setTextMatrix(k, col(kColColor), "");
    }
  }
  gi->setRow(1);
  // The rows were built anew without highlight colours, so there is nothing left for Hilit_Row to
  // undo.
  Hilit_Row_No = -1;
}

// ---- dependent cells ----

void ViewTBDef::Set_Grid(int16_t grid, int16_t reset) {
  // Works on the cell named by Edit_Row and Edit_Col, so a caller sets both first, and for a type
  // also the row data. With reset 0 a type change only repaints and leaves most texts alone, which
  // Add_Record uses to keep copied values.
  if (grid == 1) {
    FlexGrid* g = GRD[1];
    if (Edit_Row < 1 || Edit_Row >= g->Rows() || Edit_Col < 0 || size_t(Edit_Col) >= Col_Code.size()) return;
    const int16_t kind = Col_Code[size_t(Edit_Col)];
    const auto paint = [&](int16_t code, int32_t back) {
      const int16_t c = Get_Col_No(code);
      if (c >= 0) g->set_cell_back_color(Edit_Row, c, back);
    };
    const auto write = [&](int16_t code, const std::string& text) {
      const int16_t c = Get_Col_No(code);
      if (c >= 0) g->setTextMatrix(Edit_Row, c, text);
    };
    if (kind == kColType) {
      g->setRow(Edit_Row);
      paint(kColLabel, Data_Cell_Color);
      for (int16_t code : {kColFixed, kColUnderlineWidth, kColLineStyle, kColLineWidth, kColSymbolStyle,
                           kColSymbolWidth, kColSymbolRotation, kColMultiline}) {
        paint(code, kInactiveCellColor);
        if (reset != 0) write(code, "");
      }
      const auto use = [&](int16_t code, const std::string& value) {
        paint(code, Data_Cell_Color);
        if (reset != 0) write(code, value);
      };
      switch (g->RowData(Edit_Row)) {
        case 1:
        case 3:
        case 7:
          break;
        case 2:
          use(kColMultiline, "1");
          break;
        case 4:
          use(kColLineStyle, caption_of("UL", 1));
          use(kColLineWidth, "1");
          break;
        case 5:
          use(kColLineStyle, caption_of("UL", 1));
          use(kColLineWidth, "1");
          // Type 5 has both a line and a symbol, so after its line cells it goes on through the
          // symbol cells of type 6.
          [[fallthrough]];
        case 6:
          use(kColSymbolStyle, caption_of("US", 0));
          use(kColSymbolWidth, "1");
          use(kColSymbolRotation, "0");
          break;
        case 8:
          paint(kColLabel, kInactiveCellColor);
          // Types 8 and 9 carry no label, so the text is emptied even when reset is 0 and the
          // other values are kept.
          write(kColLabel, "");
          break;
        case 9:
          use(kColLineWidth, "1.00");
          paint(kColLabel, kInactiveCellColor);
          write(kColLabel, "");
          break;
        default:
          use(kColFixed, "");
          break;
      }
    } else if (kind == kColUnderline) {
      const std::string text = cell(1, Edit_Row, kColUnderline);
      const int16_t c = Get_Col_No(kColUnderlineWidth);
      if (c < 0) return;
      g->setRow(Edit_Row);
      // This moves the grid's current cell to the width column. Callers put it back: GRD_Click
      // sets it again after a flip, and Save_LST_ED restores the cell it noted at its start.
      g->setCol(c);
      if (ascii_upper(text) == "YES") {
        g->set_cell_back_color(Edit_Row, c, Data_Cell_Color);
        g->setTextMatrix(Edit_Row, c, "1");
      } else {
        g->set_cell_back_color(Edit_Row, c, kInactiveCellColor);
        g->setTextMatrix(Edit_Row, c, "");
      }
    }
    return;
  }
  if (grid != 0) return;
  FlexGrid* g = GRD[0];
  if (Edit_Row < 1 || Edit_Row >= g->Rows()) return;
  const int32_t code = g->RowData(Edit_Row);
  if (code == kSetOrient) {
    const int16_t e = code_of("TB_ORIENT", g->TextMatrix(Edit_Row, 1));
    const bool upright = e == 1 || e == 2, across = e == 3 || e == 4;
    for (int32_t r = 1; r < g->Rows(); ++r) {
      const int32_t rc = g->RowData(r);
      if (rc != kSetHeight && rc != kSetWidth && rc != kSetSections) continue;
      g->setRow(r);
      // Height is fixed when the block is upright, width when it runs across, and sections when it
      // does not run across.
      const bool forced = rc == kSetHeight ? upright : rc == kSetWidth ? across : !across;
      const int32_t back = g->cell_back_color(r, 1);
      // The background is the only record of whether the setting was fixed before. The highlighted
      // shade counts as well, since the row may be the lit one while this runs.
      const bool was_forced = back == kNotApplicableColor || back == kHilitNotApplicable;
      if (forced) {
        g->setTextMatrix(r, 1, rc == kSetSections ? "N/A" : "Full");
        g->set_cell_back_color(r, 1, kNotApplicableColor);
      } else if (was_forced) {
        // A value that applies again starts empty (sections at one); one
        // that applied already keeps what it held.
        g->setTextMatrix(r, 1, rc == kSetSections ? "1" : "");
        g->set_cell_back_color(r, 1, rc == kSetSections ? kWindowBack : Data_Cell_Color);
      }
    }
  } else if (code == kSetLogoCount) {
    // A number, or "None" (0); the commit refused any other text.
    double n = round_half_even(nv::shell::Cell_Number(trim(g->TextMatrix(Edit_Row, 1))));
    // The comparison of n with itself is false only for a value that is not a number; that and a
    // negative count become 0.
    if (!(n == n) || n < 0) {
      n = 0;
      g->setTextMatrix(Edit_Row, 1, "0");
    } else if (n > 100) {
      n = 100;
      g->setTextMatrix(Edit_Row, 1, "100");
    }
    const int32_t N = static_cast<int32_t>(n);
    int32_t C = 0;
    for (int32_t r = 1; r < g->Rows(); ++r)
      if (g->RowData(r) == kSetLogoLine) ++C;
    if (C < N) {
      if (C == 0) {
        // The first logo line brings its position row, as a read file has.
        bool has_pos = false;
        for (int32_t r = 1; r < g->Rows(); ++r) has_pos = has_pos || g->RowData(r) == kSetTextPos;
        if (!has_pos)
          add_gen_row("Logo Text Position:", caption_of("TB_TEXT_POS", 0), kSetTextPos, kWindowBack);
      }
      for (int32_t k = C + 1; k <= N; ++k)
        add_gen_row("Logo Text - Line " + std::to_string(k) + ":", "", kSetLogoLine, kWindowBack);
    } else if (C > N) {
      for (int32_t k = 0; k < C - N; ++k) g->setRows(g->Rows() - 1);
      // At a count of 0 the position row goes too, as a file without logo text is shown without
      // it.
      if (N == 0 && g->Rows() > 1 && g->RowData(g->Rows() - 1) == kSetTextPos) g->setRows(g->Rows() - 1);
    }
    Logo_Text_Line_Count = static_cast<int16_t>(N);
  }
}

// ---- cell editing ----

void ViewTBDef::Hilit_Row(int16_t grid, int16_t clear) {
  // Lights the current row by swapping colours one for one: plain to kHilitPlain, not applicable
  // to its lit shade, fixed cells to kHilitFixed. Other backgrounds, such as an item's own colour,
  // are left alone. Clearing reverses the swap by the shade found, so the lit shades must differ
  // from each other and from the colours used as data.
  FlexGrid* g = GRD[size_t(grid)];
  const int32_t row = g->Row(), col = g->Col();
  if (row == Hilit_Row_No && clear == 0) return;
  if (Hilit_Row_No > 0) {
    // The grid may have become shorter since the row was lit, as when logo lines are removed.
    if (Hilit_Row_No < g->Rows())
      for (int c = 0; c < g->Cols(); ++c) {
        const int32_t b = g->cell_back_color(Hilit_Row_No, c);
        if (b == kHilitNotApplicable)
          g->set_cell_back_color(Hilit_Row_No, c, kNotApplicableColor);
        else if (b == kHilitFixed || b == kHilitPlain)
          g->set_cell_back_color(Hilit_Row_No, c, 0);
      }
    Hilit_Row_No = -1;
  }
  if (clear != 0) return;
  Hilit_Row_No = static_cast<int16_t>(row);
  if (row < 0 || row >= g->Rows()) return;
  for (int c = 0; c < g->Cols(); ++c) {
    const int32_t b = g->cell_back_color(row, c);
    if (c < g->FixedCols() || row < g->FixedRows())
      g->set_cell_back_color(row, c, kHilitFixed);
    else if (b == 0)
      g->set_cell_back_color(row, c, kHilitPlain);
    else if (b == kNotApplicableColor)
      g->set_cell_back_color(row, c, kHilitNotApplicable);
  }
  g->setCol(col);
}

void ViewTBDef::GRD_Click(int16_t i) {
  // Move_Record sets this to 0 while it waits: the click then only changes the current row, which
  // is just what the wait is looking for, and neither highlight nor editor gets in the way.
  if (Editing_Enabled == 0) return;
  FlexGrid* g = GRD[size_t(i)];
  Hilit_Row(i, 0);
  // The earlier edit is taken while Edit_Row and Edit_Col still point at its cell; they move to
  // the new cell only further down. The other way round, the text would land in the cell just
  // clicked.
  if (!Save_LST_ED(i, 1)) {
    // The refused text stays open over its own cell, the row it is on lit.
    g->setRow(Edit_Row);
    g->setCol(Edit_Col);
    Hilit_Row(i, 0);
    return;
  }
  // A click on a fixed column therefore still commits the open edit, but opens no new editor.
  if (g->MouseCol() < g->FixedCols()) return;
  const int32_t back = g->cell_back_color(g->Row(), g->Col());
  if (back == kNotApplicableColor || back == kHilitNotApplicable) return;
  Edit_Row = static_cast<int16_t>(g->Row());
  Edit_Col = static_cast<int16_t>(g->Col());
  // The whole cell in sight, so the editor covers it (before the list is
  // filled: a scroll commits and empties the editor).
  g->show_cell_whole();
  QComboBox* ed = LST_ED[size_t(i)];
  ComboBoxList l(ed);
  std::string start = g->TextMatrix(Edit_Row, Edit_Col);
  if (i == 0) {
    if (Edit_Col != 1 || Edit_Row < 1) return;
    switch (g->RowData(Edit_Row)) {
      case kSetOrient:
        nv::lists::Make_List(l, "TB_ORIENT", 1);
        break;
      case kSetLogoPos:
        nv::lists::Make_List(l, "TB_LOGO_POS", 1);
        break;
      case kSetSections:
        nv::lists::Make_List(l, "1TO10", 1);
        break;
      case kSetLogoCount:
        l.clear();
        l.add_item("0", 0);
        nv::lists::Make_List(l, "1TO10", 0);
        break;
      case kSetTextPos:
        nv::lists::Make_List(l, "TB_TEXT_POS", 1);
        break;
      case kSetUnits:
        nv::lists::Make_Unit_List(l, "DUS", 1);
        break;
      case kSetLogoName:
        l.clear();
        l.add_item("", 0);
        nv::lists::Make_File_List(l, "BMPJPG", 0);
        break;
      default:
        l.clear();
        break;
    }
  } else {
    if (Edit_Row == 0) {
      beep();
      ed->setEditText("");
      return;
    }
    const int16_t code = Col_Code[size_t(Edit_Col)];
    switch (code) {
      case kColType:
        nv::lists::Make_List(l, "TB_DATA", 1);
        break;
      case kColUnderline:
        // Yes and No flip at the click without an editor. Set_Grid then switches the underline
        // width on with 1 or empties it, and the current cell is put back because Set_Grid moved
        // it.
        g->setTextMatrix(Edit_Row, Edit_Col, ascii_upper(start) == "YES" ? "No" : "Yes");
        // A flip is a change as a value chosen is: Close asks to keep it.
        Definition_Changed = 1;
        Set_Grid(1, 1);
        g->setRow(Edit_Row);
        g->setCol(Edit_Col);
        return;
      case kColUnderlineWidth:
      case kColLineWidth:
      case kColSymbolWidth:
        nv::lists::Make_List(l, "1TO10", 1);
        break;
      case kColLineStyle:
        nv::lists::Make_List(l, "UL", 1);
        break;
      case kColSymbolStyle:
        nv::lists::Make_List(l, "US", 1);
        break;
      case kColSymbolRotation:
        nv::lists::Make_List(l, "0TO359", 1);
        break;
      case kColMultiline:
        nv::lists::Make_List(l, "1TO100", 1);
        break;
      case kColColor:
        nv::lists::Make_List(l, "COLOR", 1);
        // A cell with a colour of its own opens empty: Enter then keeps
        // the colour, where "Default" would drop it.
        start = start.empty() ? std::string() : std::string("Default");
        break;
      default:
        l.clear();
        break;
    }
  }
  // Setting the index clears the edit text, so it has to come before the cell's text is put in. It
  // also leaves no entry chosen, which Save_LST_ED uses to tell typed text from a choice.
  ed->setCurrentIndex(-1);
  ed->setEditText(QString::fromStdString(ansi_to_utf8(start)));
  // Over the cell, on the grid's page: the grid's place plus the cell's.
  const int x = g->x() + px_from_twips_x(g->CellLeft()), y = g->y() + px_from_twips_y(g->CellTop());
  int w = px_from_twips_x(g->CellWidth() - (i == 0 ? 270 : 0));
  ed->setGeometry(x, y, std::max(w, 40), px_from_twips_y(g->CellHeight()));
  g->add_cell_editor(ed);
  ed->show();
  ed->raise();
  ed->setFocus();
  ed->lineEdit()->selectAll();
}

// Takes the open editor's text into its cell when save is not 0, or drops it when save is 0. False
// means that the text was refused and the editor is still open, and callers must then stop what
// they were about to do. With no editor open there is nothing to take and the result is true.
bool ViewTBDef::Save_LST_ED(int16_t i, int16_t save) {
  FlexGrid* g = GRD[size_t(i)];
  QComboBox* ed = LST_ED[size_t(i)];
  // Noted here because Set_Grid changes the current cell; it is restored at the end.
  const int32_t row = g->Row(), col = g->Col();
  if (save != 0 && !ed->isHidden() && Edit_Row > 0 && Edit_Row < g->Rows() && Edit_Col >= 0 &&
      Edit_Col < g->Cols()) {
    if (!nv::shell::Typed_Text_Held(ed->currentText())) return false;
    const std::string text = utf8_to_ansi(ed->currentText().toStdString());
    // Only a cell left other than it was is a change: an editor opened and
    // closed, or a refused value, changes nothing.
    const std::string was_text = g->TextMatrix(Edit_Row, Edit_Col);
    // Text, background and row data are all kept for comparison, since a new colour may change
    // only the background and a new type also changes the row data.
    const int32_t was_back = g->cell_back_color(Edit_Row, Edit_Col), was_data = g->RowData(Edit_Row);
    // A number cell takes one number in its range (or its word), said where
    // it is typed: the refused text stays in its editor, selected, and the
    // cell keeps what it held.
    if (NumberCell n; number_cell(*this, i, Edit_Row, Edit_Col, n) &&
                      !(n.word && ascii_upper(trim(text)) == ascii_upper(n.word))) {
      double v = 0;
      if (!nv::shell::Typed_Box_Number(ed, v, n.range)) return false;
    }
    if (i == 0) {
      g->setTextMatrix(Edit_Row, Edit_Col, text);
      const int32_t code = g->RowData(Edit_Row);
      // Orientation and logo line count are the two settings on which other rows depend; the rest
      // stand alone.
      if (code == kSetOrient || code == kSetLogoCount) Set_Grid(0, 1);
    } else {
      const int16_t code = Col_Code[size_t(Edit_Col)];
      const int k = ed->currentIndex();
      // Typed text counts as chosen only if it is the text of the current entry. A type that is
      // merely typed and matches no chosen entry is dropped, and the cell keeps its old type.
      const bool chosen = k >= 0 && ed->itemText(k) == ed->currentText();
      if (code == kColType) {
        // Another type lays the row out afresh; the type it had, left as
        // it was, keeps the row's values (its fixed text went).
        if (chosen && ed->itemData(k).toInt() != g->RowData(Edit_Row)) {
          // The row data goes in before Set_Grid, which reads the new type from there to decide
          // which cells apply.
          g->setRowData(Edit_Row, ed->itemData(k).toInt());
          g->setTextMatrix(Edit_Row, Edit_Col, text);
          Set_Grid(1, 1);
        }
      } else if (code == kColColor) {
        std::string cell_text = g->TextMatrix(Edit_Row, Edit_Col);
        int32_t back = g->cell_back_color(Edit_Row, Edit_Col);
        if (text.empty() && cell_text.empty()) {
          // Nothing chosen over a colour of its own: the colour stays.
        } else {
          ComboBoxList l(ed);
          const std::string was = cell_text;
          const int32_t colour = nv::lists::Pick_Color_From_Combo(l, cell_text, back);
          g->setTextMatrix(Edit_Row, Edit_Col, cell_text);
          // The entry the cell showed ("Default" again) keeps its shade.
          if (colour != -1 && !(cell_text == was && !was.empty()))
            g->set_cell_back_color(Edit_Row, Edit_Col, colour);
          process_events();
        }
      } else {
        g->setTextMatrix(Edit_Row, Edit_Col, text);
      }
    }
    if (g->TextMatrix(Edit_Row, Edit_Col) != was_text || g->cell_back_color(Edit_Row, Edit_Col) != was_back ||
        g->RowData(Edit_Row) != was_data)
      Definition_Changed = 1;
  }
  // A smaller logo line count can remove the very row that was current, so the row is held to the
  // last one left.
  g->setRow(std::min<int32_t>(row, g->Rows() - 1));
  g->setCol(col);
  ed->hide();
  ed->clear();
  return true;
}

// Escape only hides the box. That is enough to drop the edit, because Save_LST_ED takes nothing
// from a hidden editor.
void ViewTBDef::LST_ED_KeyPress(int16_t i, int16_t key) {
  if (key == 13)
    Save_LST_ED(i, 1);
  else if (key == 27)
    LST_ED[size_t(i)]->hide();
}

void ViewTBDef::GRD_KeyPress(int16_t i, int16_t key) {
  if (key != 27) return;
  // Also the way out of a move: move_waiting_done sees the -1 and ends the wait.
  dialog_result() = -1;
  Save_LST_ED(i, 0);
}

// ---- the window ----

void ViewTBDef::Form_Load() {
  Hilit_Row_No = -1;
  Definition_Changed = 0;
  // No click may open an editor while the grids are being built; it is set to 1 again once both
  // have their columns.
  Editing_Enabled = 0;
  const auto& sg = nv::shell::startup_globals();
  QWidget* main = main_window();
  const nv::shell::TwipsRect m = main ? nv::shell::outer_geometry_twips(main) : nv::shell::TwipsRect{};
  Reset_Left = static_cast<int32_t>(std::lround(m.left + 2.0 * sg.Sizing_Frame_Y));
  Reset_Top = static_cast<int32_t>(std::lround(2.0 * sg.Menu_Height - m.top));
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormViewTBDef, 0.5f, 0.5f, 1);
  const auto& ft = nv::shell::form_placement_state().Form_Table;
  const int16_t tab = size_t(nv::shell::kFormViewTBDef) < ft.size()
                          ? ft[size_t(nv::shell::kFormViewTBDef)].tab_index
                          : int16_t(0);
  // The page last used comes from the stored table when it has an entry for this window; any value
  // other than 1 opens the first page.
  TB->setCurrentIndex(tab == 1 ? 1 : 0);
  // Called directly because setCurrentIndex sends no signal when that page is already the current
  // one.
  TB_Click();
  Make_Header_Gen(GRD[0]);
  Make_Header_Item(GRD[1]);
  Paint_Default_Grid();
  Editing_Enabled = 1;
  Form_Resize();
  // Taken last, so that the freshly built grids are the starting state and do not count as a
  // change.
  Loaded_Contents = contents();
}

void ViewTBDef::TB_Click() {
  const bool items = page() == 1;
  // Add, insert, delete and move act on items and are hidden on the settings page.
  for (const char* n : {"IMG(1)", "IMG(2)", "IMG_DEL", "IMG_MOVE"}) IMG[n]->setVisible(items);
  Hilit_Row_No = 0;
}

void ViewTBDef::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  Form_Resize();
}

void ViewTBDef::Form_Resize() {
  // The flag stops the layout from starting again inside itself, and the pointer tests cover a
  // resize that comes before build has made the widgets.
  if (isMinimized() || Resize_Busy != 0 || !TB || !CMD_CANCEL) return;
  Resize_Busy = 1;
  const auto& sg = nv::shell::startup_globals();
  const double win_h = twips_from_px_y(height()), win_w = twips_from_px_x(width());
  const double tb_top = twips_from_px_y(TB->y());
  // The client area has no frame or menu: what the frame takes of the
  // outer size is already gone.
  const double tb_h = win_h - tb_top - twips_from_px_y(CMD_CANCEL->height()) - 360;
  const double tb_w = std::round(win_w) - 240;
  (void)sg;
  // In a window too small for a usable page the layout stays as it was, so the grids do not get
  // zero or negative sizes.
  if (tb_h > 1000 && tb_w > 1000) {
    TB->resize(px_from_twips_x(tb_w), px_from_twips_y(tb_h));
    const int tab_h = TB->tabBar()->height();
    const double grid_h = std::round(tb_h - twips_from_px_y(tab_h) - 360);
    for (FlexGrid* g : GRD) g->resize(px_from_twips_x(tb_w - 360), px_from_twips_y(grid_h));
    const int top = TB->y() + TB->height() + px_from_twips_y(60);
    const int bw = TB->width() / 2;
    CMD_CANCEL->setGeometry(TB->x(), top, bw, CMD_CANCEL->height());
    CMD_CLOSE->setGeometry(TB->x() + bw, top, bw, CMD_CANCEL->height());
    fit_value_column();
  }
  Resize_Busy = 0;
}

void fit_last_column(FlexGrid* g) {
  // The last column takes the rest of the grid, beside its scroll bar.
  const int inner = g->width() - 2 * g->frameWidth() - g->verticalScrollBar()->sizeHint().width() - 2;
  int32_t others = 0;
  // A negative width counts as 0; otherwise it would make the last column too wide.
  for (int32_t c = 0; c + 1 < g->Cols(); ++c) others += std::max<int32_t>(0, g->ColWidth(c));
  g->setColWidth(g->Cols() - 1, std::max<int32_t>(600, twips_from_px_x(inner) - others));
}

void ViewTBDef::fit_value_column() { fit_last_column(GRD[0]); }

void ViewTBDef::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormViewTBDef, 0, 1); }

// Column 0 is plain text that moves along with copied rows, so it is written anew after an
// insertion, a deletion or a move.
void ViewTBDef::renumber() {
  FlexGrid* g = GRD[1];
  for (int32_t r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, 0, std::to_string(r));
}

void ViewTBDef::IMG_Click(const std::string& name) {
  // While a move waits for its row, nothing else of the window runs.
  if (moving_) {
    beep();
    return;
  }
  const int16_t p = page();
  if (name == "IMG_PRINT") {
    IMG_PRINT_Click();
    return;
  }
  if (name == "IMG_MOVE") {
    // The edit is taken first, because Move_Record itself drops whatever is still open. A refused
    // text stops the move.
    if (!Save_LST_ED(p, 1)) return;
    Move_Record();
    return;
  }
  LST_ED[size_t(p)]->hide();
  QWidget* main = main_window();
  const nv::shell::TwipsRect m = main ? nv::shell::outer_geometry_twips(main) : nv::shell::TwipsRect{};
  const auto& sg = nv::shell::startup_globals();
  if (name == "IMG(0)" || name == "IMG(5)") {
    // Holds off the layout while the outer geometry changes; one Form_Resize then follows when the
    // new size is final.
    Resize_Busy = 1;
    nv::shell::TwipsRect r;
    if (name == "IMG(0)") {
      // Half the size of the main window and centred on it: with a left edge of 400 and a width of
      // 12000, the dialog gets a left edge of 3400 and a width of 6000.
      r.top = m.height / 4 + m.top;
      r.left = m.width / 4 + m.left;
      r.width = m.width / 2;
      r.height = m.height / 2;
    } else {
      r.top = Reset_Top;
      r.left = Reset_Left;
      r.width = m.width - 2.0 * sg.Sizing_Frame_Y - 2.0 * sg.Border_Size_Y;
      r.height = m.height - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X - 2.0 * sg.Menu_Height;
    }
    if (r.width > 0 && r.height > 0) nv::shell::set_outer_geometry_twips(this, r);
    Resize_Busy = 0;
    Form_Resize();
  } else if (name == "IMG(7)") {
    File_IO(1, "");
    // A cancelled chooser leaves -1 here, and the old definition with its unsaved changes stays
    // marked as changed.
    if (dialog_result() == 0) Definition_Changed = 0;
  } else if (name == "IMG(6)") {
    File_IO(0, "");
  } else if (name == "IMG(1)") {
    Add_Record(0);
  } else if (name == "IMG(2)") {
    Add_Record(1);
  } else if (name == "IMG_DEL") {
    // No is the default button, so a stray Return does not delete. The question is asked only once
    // startup is done.
    if (nv::shell::startup_globals().Startup_Done != 0 &&
        msg_box("Really Delete Item...", kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) !=
            NV_ID_YES)
      return;
    Del_Record();
  }
}

void ViewTBDef::IMG_PRINT_Click() {
  const int16_t p = page();
  const int16_t form = p == 0 ? int16_t(nv::shell::kFormViewTBDef) : kFormViewTBDefItems;
  print_state().Print_Source = form;
  dialog_result() = 0;
  const int16_t copies = Show_SetPrintGridReport(form);
  dialog_result() = copies;
  const std::string title = utf8_to_ansi(windowTitle().toStdString());
  // A copy count of 0 or below prints nothing.
  for (int16_t k = 0; k < copies; ++k)
    output_seams().Print_Grid_Report(this, GRD[size_t(p)], title, 1, form, p);
}

// Style 0 appends an item and style 1 inserts one before the current row. The new item starts with
// values of the last item, not of the current one, under a fresh ID, and its ID cell is opened for
// editing.
void ViewTBDef::Add_Record(int16_t style) {
  if (page() != 1) return;
  Save_LST_ED(1, 0);
  // The highlight must go before rows are copied, because copy_row takes the backgrounds along and
  // would leave lit cells in the wrong rows.
  Hilit_Row(1, 1);
  Hilit_Row_No = -1;
  FlexGrid* g = GRD[1];
  // Nothing can be inserted before the first item.
  if (style == 1 && g->Row() < 2) return;
  const int32_t before = g->Rows(), last = before - 1;
  std::vector<std::string> texts(size_t(g->Cols()));
  int32_t type = 0;
  if (last >= 1) {
    // The next number that no item has taken: a deletion leaves the row
    // count on a number in use.
    const int16_t id_col = Get_Col_No(kColId);
    // Starts at the number the new row would have and goes on until one is free. With ITEM_1,
    // ITEM_3 and ITEM_4 left after a deletion, it tries ITEM_4, finds it in use and takes ITEM_5.
    for (int32_t n = before;; ++n) {
      const std::string id = "ITEM_" + std::to_string(n);
      bool used = false;
      for (int32_t r = 1; r < before && !used; ++r) used = ascii_upper(trim(g->TextMatrix(r, id_col))) == id;
      if (!used) {
        texts[size_t(id_col)] = id;
        break;
      }
    }
    for (int c = 2; c <= 11 && c < g->Cols(); ++c) texts[size_t(c)] = g->TextMatrix(last, c);
    type = g->RowData(last);
  }
  const int32_t at = style == 1 ? g->Row() : before;
  g->setRows(before + 1);
  // Runs from the bottom up, so each row is copied before it is overwritten.
  for (int32_t r = before; r > at; --r) copy_row(g, r, r - 1);
  for (int c = 0; c < g->Cols(); ++c) {
    g->setTextMatrix(at, c, texts[size_t(c)]);
    g->set_cell_back_color(at, c, 0);
  }
  g->setTextMatrix(at, 0, std::to_string(at));
  g->setRowData(at, type);
  const int16_t color_col = Get_Col_No(kColColor);
  if (color_col >= 0) g->setTextMatrix(at, color_col, "Default");
  if (style == 1)
    renumber();
  else
    g->setTopRow(at);
  Edit_Row = static_cast<int16_t>(at);
  // Set_Grid looks at the column of the cell being edited; pointing it at the type makes it switch
  // cells on and off for the copied type.
  Edit_Col = Get_Col_No(kColType);
  Set_Grid(1, 0);
  // The underline width follows the copied flag.
  const int16_t uw = Get_Col_No(kColUnderlineWidth);
  if (uw >= 0 && ascii_upper(cell(1, at, kColUnderline)) == "YES")
    g->set_cell_back_color(at, uw, Data_Cell_Color);
  g->setRow(at);
  g->setCol(1);
  // GRD_Click tests the column under the mouse, which was last over a toolbar button or elsewhere.
  // Setting the cell by hand lets it go on and open the ID cell.
  g->set_mouse_cell(at, 1);
  GRD_Click(1);
  Definition_Changed = 1;
}

void ViewTBDef::Del_Record() {
  const int16_t p = page();
  Save_LST_ED(p, 0);
  FlexGrid* g = GRD[1];
  const int32_t r = g->Row();
  if (r <= 0) return;
  // The last remaining item is not removed, so the grid keeps at least one row below its header.
  if (g->Rows() > 2 && r < g->Rows()) {
    for (int32_t o = r; o + 1 < g->Rows(); ++o) copy_row(g, o, o + 1);
    g->setRows(g->Rows() - 1);
  }
  renumber();
  Hilit_Row_No = -1;
  Definition_Changed = 1;
  if (g->Row() != 0 && g->Row() < g->Rows()) Hilit_Row(p, 0);
}

// The wait ends when another row becomes current or when Dialog_Result leaves 0, as Escape on the
// grid makes it do.
bool ViewTBDef::move_waiting_done() const { return GRD[1]->Row() != move_source_ || dialog_result() != 0; }

void ViewTBDef::Move_Record() {
  Editing_Enabled = 0;
  // Its destructor undoes the waiting state on each way out of the function, the early returns
  // included. The QPointer turns null if the window is deleted meanwhile, and then nothing is
  // touched.
  struct Enable {
    QPointer<ViewTBDef> w;
    ~Enable() {
      if (!w) return;
      w->Editing_Enabled = 1;
      w->moving_ = false;
      w->TB->tabBar()->setEnabled(true);
    }
  } enable{this};
  Save_LST_ED(page(), 0);
  FlexGrid* g = GRD[1];
  const int32_t s = g->Row();
  // The first item cannot be moved, and below no item can be moved to its place, so row 1 stays as
  // it is.
  if (s <= 1 || s >= g->Rows()) return;
  Hilit_Row(1, 1);
  std::vector<std::string> texts;
  std::vector<int32_t> backs;
  for (int c = 1; c < g->Cols(); ++c) {
    texts.push_back(g->TextMatrix(s, c));
    backs.push_back(g->cell_back_color(s, c));
  }
  const int32_t type = g->RowData(s);
  if (msg_box("Select The New Row Location...", kTitleMessage, NV_MB_OKCANCEL | NV_MB_QUESTION) != NV_ID_OK)
    return;
  dialog_result() = 0;
  move_source_ = s;
  moving_ = true;
  // Keeps the user on the item page, where the new row has to be clicked.
  TB->tabBar()->setEnabled(false);
  // The modal wait: sleeps in the dispatcher until the current row moves,
  // Esc answers, or the window goes.
  QPointer<ViewTBDef> self(this);
  run_wait_loop([&] { return !self || move_waiting_done(); }, this);
  // Tested before anything else is used: with the window gone, g points to a deleted grid.
  if (!self) return;
  if (dialog_result() != 0 || g->Row() == s) return;
  const int32_t t = g->Row();
  if (t <= 1) {
    msg_box("Invalid Row Location...", kTitleError, NV_MB_CRITICAL);
    return;
  }
  // Row s out, the rows between close up, the kept row in at t.
  for (int32_t o = s; o < t; ++o) copy_row(g, o, o + 1);
  for (int32_t o = s; o > t; --o) copy_row(g, o, o - 1);
  for (int c = 1; c < g->Cols(); ++c) {
    g->setTextMatrix(t, c, texts[size_t(c - 1)]);
    g->set_cell_back_color(t, c, backs[size_t(c - 1)]);
  }
  g->setRowData(t, type);
  g->setCol(1);
  renumber();
  // A moved item is a change like any other: Close asks about it.
  Definition_Changed = 1;
}

void ViewTBDef::close_window() {
  closing_ = true;
  accept();
}

void ViewTBDef::CMD_CLOSE_Click() {
  if (moving_) {
    beep();
    return;
  }
  // The open edit is part of what the user asks to keep: one refused keeps
  // the window.
  if (!Save_LST_ED(page(), 1)) return;
  if (changed()) {
    const int32_t a =
        msg_box("Save Changes To The Definition...", kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) {
      File_IO(0, "");
      // A cancelled chooser, a repeated ID or a failed write keeps the window open with the edits
      // in it.
      if (dialog_result() != 0) return;
    }
  }
  close_window();
}

void ViewTBDef::CMD_CANCEL_Click() {
  if (moving_) {
    beep();
    return;
  }
  // A value typed into the open editor and not yet taken is a change too.
  FlexGrid* g = GRD[size_t(page())];
  QComboBox* ed = LST_ED[size_t(page())];
  const bool typed = !ed->isHidden() && Edit_Row > 0 && Edit_Row < g->Rows() && Edit_Col >= 0 &&
                     Edit_Col < g->Cols() &&
                     utf8_to_ansi(ed->currentText().toStdString()) != g->TextMatrix(Edit_Row, Edit_Col);
  // No is the default answer, so Return keeps the window and its changes.
  if ((changed() || typed) &&
      msg_box("Changes Were Made To The Definition - Close Without Saving...", kTitleMessage,
              NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  close_window();
}

// Loads or saves a definition without showing the window; Show_ViewTBDef shows it afterwards. A
// window already waiting is used again, and its file name is offered when saving.
void ViewTBDef_File_IO(int16_t mode, const std::string& name) {
  auto& w = pending();
  // The chooser comes first: a cancel leaves no window loaded.
  std::string path;
  if (!definition_path(mode, name, w ? w->Definition_File : std::string(), path)) {
    w.reset();
    return;
  }
  if (!w) {
    w = std::make_unique<ViewTBDef>(main_window());
    w->Form_Load();
  }
  // The path is no longer empty, so File_IO does not bring up a second chooser.
  w->File_IO(mode, path);
  // A window whose save or load failed is not kept, so Show_ViewTBDef will then show nothing.
  if (dialog_result() != 0) w.reset();
}

void Show_ViewTBDef() {
  // Ownership moves to this function, so pending is empty while the dialog runs and the window is
  // deleted on return.
  std::unique_ptr<ViewTBDef> w = std::move(pending());
  if (!w) return;
  nv::shell::run_modal(*w, [&] { w->accept(); });
}

}  // namespace nv::output
