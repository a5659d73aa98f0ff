/*
 * Runs a modal settings form made of a value grid and a checklist, and writes both back to the
 * view settings and the drawing options. Form_Load builds the grid rows and tags each with a
 * numeric code; that code, not the row's position, later picks the editor in GRD_Click, the checks
 * in Save_Edit and the destination in Save_Data. Three hidden editors are shared between the
 * cells, with edit_row_ and edit_col_ naming the cell being edited. Save_Data reads the grid and
 * not an open editor, so an edit must be committed first to count.
 */
#include "display/SetGraphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/style_names.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "lists/enumerations.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

// Packed colours hold red in the low byte, so this is red 255, green 255, blue 192. It is more
// than decoration: GRD_Click ignores a cell with this background, which is how the unit column is
// locked.
constexpr int32_t kTint = 0xC0FFFF;
constexpr int32_t kLightGrey = 192 + 256 * 192 + 65536 * 192;
// The leading "%" matters: size_in_percent looks at that first character to tell a share of the
// view from a length.
const char* const kPercentWidth = "% Of Display Width";

// The grid and the model keep ANSI text while the widgets hold QString; q and ansi convert between
// them by way of UTF-8.
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }
// Returns a reference, so the same call reads a slot in Form_Load and assigns it in Save_Data.
int32_t& option(int n) { return nv::model::graphic_settings().Drawing_Options[size_t(n)]; }
// The general number format: no fixed decimals, 15 significant digits.
std::string general(double v) { return nv::platform::vb_cstr(v); }
// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The conversion's result flag
// is not passed on; typed values were range-checked by whole_value_fits when their editor closed.
int32_t round_even(double v) {
  int32_t out = 0;
  nv::platform::to_int32_half_even(v, out);
  return out;
}
const std::string& length_unit() { return nv::shell::model_values().Length_Units; }
const std::string& limit_unit() { return nv::shell::model_values().Unit_Names[7]; }

// The five sizes: their view setting and the two messages of a refused value.
struct SizeRow {
  // code is the tag on the grid row and setting is the view setting behind it; the two differ, as
  // with row 409, which is stored in setting 30.
  int32_t code;
  int16_t setting;
  const char *below_zero, *above_half;
};
constexpr SizeRow kSizes[] = {
    {409, 30, "Invalid Customer Symbol Size Value...", "Invalid Customer Symbol Size Value..."},
    {1007, 117, "Invalid Flow Arrow Size Value...", "Invalid Arrow Symbol Size Value..."},
    {329, 0, "Invalid Node Symbol Size Value...", "Invalid Node Symbol Size Value..."},
    {1009, 35, "Invalid Pipe Symbol Size Value...", "Invalid Pipe Symbol Size Value..."},
    {1008, 118, "Invalid Supply Flag Size Value...", "Invalid Supply Flag Size Value..."},
};
// A null result doubles as the test for "not a size row", which number_row, GRD_Click and
// Save_Data rely on.
const SizeRow* size_row(int32_t code) {
  for (const SizeRow& s : kSizes)
    if (s.code == code) return &s;
  return nullptr;
}
// The words refusing a size (nullptr when the setting holds it): one past
// what the setting holds as a whole count of tenths (1e30, once stored as
// 0: no symbol drawn) is refused as one below 0; a share of the view past
// half of it is too.
const char* size_refusal(const SizeRow& s, double value, bool percent, int32_t& tenths) {
  // Sizes are stored in tenths, so 12.5 becomes 125. tenths is filled by the same conversion that
  // is being tested, and the caller stores that number. Negative input has to be refused because
  // the sign of the stored setting tells the unit.
  if (!nv::platform::to_int32_half_even(value * 10, tenths) || tenths < 0) return s.below_zero;
  // 500 tenths is 50 percent: 50 passes, 50.1 gives 501 and is refused. A length has no such
  // ceiling.
  if (percent && tenths > 500) return s.above_half;
  return nullptr;
}
// For these rows the row code is also the view setting's number, so Save_Data passes the code
// straight to Set_View_Setting.
bool is_limit(int32_t code) { return code == 126 || code == 127 || code == 128 || code == 149; }
// The rows whose cell holds a number (the others a list's text or a colour).
bool number_row(int32_t code) {
  // Rows listed here must parse as a number before Save_Edit accepts typed text; a new numeric row
  // needs its code added here, and in whole_scale if it is stored as a whole number.
  switch (code) {
    case 1001:
    case 1002:
    case 1003:
    case 1004:
    case 1005:
    case 1067:
    case 124:
      return true;
    default:
      return size_row(code) || is_limit(code);
  }
}
// The rows kept as a whole number of the value times a scale (a limit,
// ratio, step or share): 0 for the other rows. A value whose whole number
// the setting cannot hold (1e30, once read back as 0) is refused where it
// is typed, as a size is.
int32_t whole_scale(int32_t code) {
  // These scales have to match the multiplications in Save_Data, or the range check would test a
  // different number from the one stored. A zoom ratio of 2.5 is kept as 25 tenths, a grid spacing
  // of 0.25 as 25 hundredths. Sizes get 0 because size_refusal checks their range.
  switch (code) {
    case 1001:
    case 1003:
    case 1004:
    case 1005:
      return 1;
    case 1002:
      return 10;
    case 1067:
    case 124:
      return 100;
    default:
      return is_limit(code) ? 1 : 0;
  }
}
// The words of a refused row, as its Close check says them.
std::string whole_refusal(int32_t code, const std::string& caption) {
  // The caption supplies the wording, so the row "Zoom Ratio" gives "Invalid Zoom Ratio Value...",
  // the same text Save_Data uses.
  if (code == 124) return "Invalid Grid Size Value...";
  return "Invalid " + nv::shell::Buffer_To_Text(caption) + " Value...";
}
// A display limit of 0 draws at every zoom: it says so, without a unit.
constexpr const char* kNoLimit = "No Limit";
std::string limit_text(double v) { return v == 0 ? kNoLimit : general(v); }
std::string limit_unit_of(double v) { return v == 0 ? std::string() : limit_unit(); }

// The code tells where the option is kept: below 1000 it is a view setting number, from 1000 up it
// is a drawing option slot plus 1000, so 1063 means slot 63.
struct Option {
  const char* caption;
  int32_t code;
};
// Form_Load adds the items in this order, so the order here is the order on screen.
constexpr Option kOptions[] = {
    {"Allow Data Entry During New Feature Entry", 1021},
    {"Always Display Flags", 16},
    {"Automatically Pan & Zoom", 1063},
    {"Automatically Repaint GDI Image", 1030},
    {"Automatically Update Pipe Length", 1038},
    {"Automatically Zoom On Find", 1036},
    {"Display Axis Icon", 1064},
    {"Display Flow Arrow Once Per Polyline Pipe", 38},
    {"Display Grips", 1068},
    {"Display Intersection Flags", 23},
    {"Display Reference Grid", 123},
    {"Display Running Pipe Length", 1058},
    {"Display Solid Pipe Symbols", 110},
    {"Display Vertex Symbols", 114},
    {"Ignore Pipes Outside GDI Display", 1031},
    {"Show Composite Service Size Change Symbol", 13},
    {"Suppress Flow Arrow Where Flow Is Less Than Convergence Tolerance", 37},
    {"Use 3D Coordinates (X,Y,Z)", 20},
    {"Vary Resolution On Zoom", 1065},
};

void fill(QComboBox* c, const std::vector<const char*>& entries) {
  c->clear();
  for (const char* e : entries) c->addItem(e);
}

}  // namespace

// Builds and connects the widgets without loading values; Show_SetGraphics calls Form_Load before
// the dialog runs.
SetGraphics::SetGraphics(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetGraphics");
  setWindowTitle("Graphic Settings...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  FRM[1] = new QGroupBox("Settings...");
  auto* l1 = new QVBoxLayout(FRM[1]);
  GRD = new nv::platform::FlexGrid(FRM[1]);
  GRD->setObjectName("GRD");
  GRD->setToolTip("Click A Data Cell To Edit A Value");
  GRD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l1->addWidget(GRD);
  LST_EDIT = new QComboBox(GRD);
  LST_EDIT->setObjectName("LST_EDIT");
  DAT_EDIT = new QLineEdit(GRD);
  DAT_EDIT->setObjectName("DAT_EDIT");
  DATLST_EDIT = new QComboBox(GRD);
  DATLST_EDIT->setObjectName("DATLST_EDIT");
  DATLST_EDIT->setEditable(true);
  // With NoInsert, pressing Enter on a typed value does not add that value to the suggestion list.
  DATLST_EDIT->setInsertPolicy(QComboBox::NoInsert);
  for (QWidget* e : {static_cast<QWidget*>(LST_EDIT), static_cast<QWidget*>(DAT_EDIT),
                     static_cast<QWidget*>(DATLST_EDIT)}) {
    e->hide();
    e->installEventFilter(this);
  }
  // eventFilter treats a key from the combo box or from its inner line edit as coming from the
  // same editor, so both are watched.
  DATLST_EDIT->lineEdit()->installEventFilter(this);
  // Resizes of the viewport are what make eventFilter fit the columns again.
  GRD->viewport()->installEventFilter(this);
  outer->addWidget(FRM[1], 3);

  FRM[0] = new QGroupBox("Options...");
  auto* l0 = new QVBoxLayout(FRM[0]);
  OPT_LST = new QListWidget;
  OPT_LST->setObjectName("OPT_LST");
  OPT_LST->setToolTip("Select The Desired Options");
  l0->addWidget(OPT_LST);
  auto* colour_row = new QHBoxLayout;
  colour_row->addWidget(new QLabel("Feature Highlight Color:"));
  DAT0 = new QLineEdit;
  DAT0->setObjectName("DAT(0)");
  // The line edit serves as a colour swatch, so it takes no typing; a mouse press on it is handled
  // in eventFilter.
  DAT0->setReadOnly(true);
  DAT0->setFixedSize(22, 22);
  DAT0->setCursor(Qt::ArrowCursor);
  DAT0->setToolTip("Click In The Color Box To Set The Feature Highlight Color");
  DAT0->installEventFilter(this);
  colour_row->addWidget(DAT0);
  CK0 = new QCheckBox("Use Default Highlight Color");
  CK0->setToolTip("Select To Use The Default Highlight Color");
  colour_row->addWidget(CK0);
  colour_row->addStretch();
  l0->addLayout(colour_row);
  outer->addWidget(FRM[0], 2);

  CMD[0] = new QPushButton("Ca&ncel");
  CMD[0]->setToolTip("Click To Exit Without Saving Changes");
  CMD[2] = new QPushButton("&Save As Default");
  CMD[2]->setToolTip("Click To Save The Current Settings As The Default Settings For New Models");
  CMD_CLOSE = new QPushButton("&Close");
  CMD_CLOSE->setToolTip("Click To Exit & Apply Changes");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {CMD[0], CMD[2], CMD_CLOSE}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one. Here Enter is meant to commit a cell.
    b->setAutoDefault(false);
    buttons->addWidget(b, 1);
  }
  outer->addLayout(buttons);
  connect(CMD[0], &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(CMD[2], &QPushButton::clicked, this, [this] { CMD_Click(2); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CK0, &QCheckBox::clicked, this, [this] { CK0_Click(); });
  connect(GRD, &nv::platform::FlexGrid::Click, this, [this] { GRD_Click(GRD->MouseRow(), GRD->MouseCol()); });
  // The open editor lies over one particular cell, so its text is committed when the grid scrolls
  // under it.
  connect(GRD, &nv::platform::FlexGrid::Scroll, this, [this] { Save_Edit(1); });
  // activated fires on a user's choice and not on setCurrentIndex, so filling the list in
  // GRD_Click does not commit anything. DATLST_EDIT has no such connection because its text may
  // still be typed on.
  connect(LST_EDIT, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Save_Edit(1); });
  resize(nv::platform::px_from_twips_x(8730), nv::platform::px_from_twips_y(6300));
}

// Appends one row and records its opening value in shown_ in step, so shown_[r] belongs to grid
// row r. This holds because Form_Load first gives shown_ an entry for the heading row.
void SetGraphics::add_row(const std::string& caption, int32_t code, const std::string& value,
                          const std::string& unit, bool tint_unit) {
  const int32_t r = GRD->Rows();
  GRD->setRows(r + 1);
  GRD->setTextMatrix(r, 0, caption);
  GRD->setTextMatrix(r, 1, value);
  GRD->setTextMatrix(r, 2, unit);
  GRD->setRowData(r, code);
  // Size rows pass false here, which leaves their unit cell clickable so the user can switch
  // between a length and a percentage.
  if (tint_unit) GRD->set_cell_back_color(r, 2, kTint);
  shown_.push_back(value);
}

void SetGraphics::Form_Load() {
  GRD->setCols(3);
  GRD->setRows(1);
  GRD->setFixedRows(1);
  GRD->setFixedCols(1);
  GRD->setMergeCells(2);
  GRD->setMergeRow(0, true);
  GRD->setMergeCol(0, true);
  // Rows are made at least as tall as a combo box, so an editor fits inside its cell.
  GRD->setRowHeightMin(nv::platform::twips_from_px_y(LST_EDIT->sizeHint().height()));
  const int first = QFontMetrics(GRD->font()).horizontalAdvance("Pan/Scroll Change - Horizontal   ") + 8;
  GRD->setColWidth(0, nv::platform::twips_from_px_x(first));
  GRD->setColAlignment(1, nv::platform::flexAlignLeftCenter);
  GRD->setTextMatrix(0, 0, "Item...");
  GRD->setTextMatrix(0, 1, "Value...");
  GRD->setTextMatrix(0, 2, "Value...");
  shown_.assign(1, "");

  auto vs = [](int16_t s) { return Get_View_Setting(s); };
  auto size_cells = [&](const std::string& caption, int32_t code, int16_t s) {
    // The sign of a stored size carries its unit and the magnitude is in tenths: 125 shows as 12.5
    // in the length unit, -125 as 12.5 "% Of Display Width". Save_Data does the reverse.
    const double v = vs(s);
    add_row(caption, code, general(std::fabs(v) / 10), v >= 0 ? length_unit() : kPercentWidth, false);
  };
  auto name_or_blank = [](const std::string& key, double code) {
    return nv::lists::Enum_Text_For_Code(key, code);
  };
  add_row("Customer Symbol Display Limit", 126, limit_text(vs(126)), limit_unit_of(vs(126)), true);
  size_cells("Customer Symbol Size", 409, 30);
  add_row("Customer Symbol Style", 410, name_or_blank("CUST_SYM_TYPE", vs(112)), "", true);
  add_row("Feature Snap Ratio", 1001, general(option(17)), "", true);
  add_row("Flow Arrow Display Limit", 127, limit_text(vs(127)), limit_unit_of(vs(127)), true);
  size_cells("Flow Arrow Size", 1007, 117);
  add_row("Flow Arrow Style", 1011, Arrow_Style_Name(int16_t(vs(36))), "", true);
  // The stored whole number is in hundredths of the value shown, so 150 appears as 1.5.
  add_row("Grip Symbol Size", 1067, general(option(67) * 0.01), kPercentWidth, true);
  add_row("Node Symbol Display Limit", 149, limit_text(vs(149)), limit_unit_of(vs(149)), true);
  size_cells("Node Symbol Size", 329, 0);
  add_row("Node Symbol Style", 330, nv::lists::Node_Sym_Type_Name(int16_t(vs(21))), "", true);
  add_row("Pan/Scroll Change - Horizontal", 1003, general(option(20)), kPercentWidth, true);
  add_row("Pan/Scroll Change - Vertical", 1004, general(option(19)), "% Of Display Height", true);
  add_row("Pipe Line Style", 30, nv::lists::Line_Style_Name(int16_t(vs(111))), "", true);
  add_row("Pipe Line Thickness", 29, nv::lists::List_Code_To_Text("PIPE_LINE_SIZE", vs(10)), "", true);
  add_row("Pipe Symbol Display Limit", 128, limit_text(vs(128)), limit_unit_of(vs(128)), true);
  size_cells("Pipe Symbol Size", 1009, 35);
  add_row("Reference Grid Color", 125, "", "", true);
  {
    const int32_t c = int32_t(vs(125));
    // This row carries its value as the cell's background and has no text. A setting of zero or
    // less is shown as light grey.
    GRD->set_cell_back_color(GRD->Rows() - 1, 1, c > 0 ? c : kLightGrey);
  }
  add_row("Reference Grid Spacing", 124, general(vs(124) / 100), limit_unit(), true);
  add_row("Refresh Increment", 1005, general(option(29)), "% Of Image", true);
  size_cells("Supply Flag Size", 1008, 118);
  add_row("Zoom Ratio", 1002, general(option(18) / 10.0), "", true);
  GRD->setRow(1);
  GRD->setCol(1);

  OPT_LST->clear();
  const int16_t method = nv::shell::model_values().Design_Method;
  for (const Option& o : kOptions) {
    // Option 13 is offered for design methods 100 to 102. When it is left out, Save_Data does not
    // touch its setting, since that loop visits just the items in the list.
    if (o.code == 13 && !(method >= 100 && method <= 102)) continue;
    auto* item = new QListWidgetItem(o.caption, OPT_LST);
    item->setData(Qt::UserRole, o.code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Any non-zero value counts as ticked. Ordinary options store -1, but option 37 stores a
    // threshold, so a test for -1 would miss it.
    const double stored = o.code < 1000 ? vs(int16_t(o.code)) : double(option(o.code - 1000));
    item->setCheckState(stored != 0 ? Qt::Checked : Qt::Unchecked);
  }
  OPT_LST->scrollToTop();

  // A stored -1 means the default highlight colour is in use; other values are a packed colour.
  const int32_t highlight = option(49);
  auto paint = [this](int32_t c) {
    DAT0->setStyleSheet(
        QString("background-color: rgb(%1,%2,%3)").arg(c & 255).arg((c >> 8) & 255).arg((c >> 16) & 255));
    // The property is what Save_Data and DAT0_DblClick read back; the style sheet just shows the
    // colour. The two must change together.
    DAT0->setProperty("colour", c);
  };
  // setChecked does not emit clicked, so CK0_Click is called by hand to disable the swatch.
  if (highlight == -1) {
    paint(0);
    CK0->setChecked(true);
    CK0_Click();
  } else {
    paint(highlight);
  }
  const bool editor_open = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0;
  CMD_CLOSE->setText(editor_open ? "&Apply" : "&Close");

  // Twelve rows and eight options show at once; the value and unit columns
  // share what the captions leave (fitted again whenever the grid resizes).
  const int frame = 2 * GRD->frameWidth() + 4;
  // Thirteen heights are twelve rows plus the heading.
  GRD->setMinimumHeight(13 * GRD->rowHeight(1) + frame);
  GRD->setMinimumWidth(nv::platform::px_from_twips_x(8115));
  OPT_LST->setMinimumHeight(8 * OPT_LST->sizeHintForRow(0) + frame);
  adjustSize();
  // The column widths come from the viewport's width, so this follows adjustSize.
  fit_columns();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetGraphics, 0.5f, 0.5f, 0);
  ask_before_dropping_edits("Changes Were Made To The Graphic Settings - Close Without Saving...");
}

void SetGraphics::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetGraphics, 0, 0); }

void SetGraphics::Hide_Edit() {
  LST_EDIT->hide();
  DAT_EDIT->hide();
  DATLST_EDIT->hide();
}

// Moves the open editor's text into its grid cell and closes the editor; the settings themselves
// are not written here. Refused input closes the editor too, and the cell keeps its earlier text.
// A commit of 0 does nothing.
void SetGraphics::Save_Edit(int16_t commit) {
  if (commit == 0) return;
  // edit_row_ is 0 until a cell has been opened, and row 0 is the heading, so there is nothing to
  // write to.
  if (edit_row_ < 1 || edit_row_ >= GRD->Rows()) {
    Hide_Edit();
    return;
  }
  if (!LST_EDIT->isHidden()) {
    GRD->setTextMatrix(edit_row_, edit_col_, ansi(LST_EDIT->currentText()));
    LST_EDIT->hide();
  }
  if (!DAT_EDIT->isHidden()) {
    const std::string typed = ansi(DAT_EDIT->text());
    const int32_t code = GRD->RowData(edit_row_);
    // Hidden before the checks, so a Save_Edit that arrives while a message box is up finds no
    // open editor and does not commit the same text twice.
    DAT_EDIT->hide();
    // A number row takes a number only ("Invalid Number For The <row> - ..." otherwise):
    // the cell keeps what it held.
    double v = 0;
    if (number_row(code) && !nv::shell::typed_cell_number(typed, v, GRD->TextMatrix(edit_row_, 0))) return;
    // So does a size refused, said as Close says it, and a number its
    // setting cannot hold.
    if (!whole_value_fits(code, v)) return;
    int32_t tenths = 0;
    // The value is tested against the unit now shown in column 2. That unit can still be switched
    // afterwards, so Save_Data runs the same test again.
    if (const SizeRow* s = size_row(code); s && edit_col_ == 1) {
      if (const char* refusal = size_refusal(*s, v, size_in_percent(edit_row_), tenths)) {
        nv::platform::msg_box(refusal, nv::shell::msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
        return;
      }
    }
    GRD->setTextMatrix(edit_row_, edit_col_, typed);
    // Keeps the two cells in step: typing 0 shows "No Limit" with an empty unit, and typing 500
    // over it brings the unit back.
    if (is_limit(code)) {
      if (v == 0) GRD->setTextMatrix(edit_row_, 1, kNoLimit);
      GRD->setTextMatrix(edit_row_, 2, limit_unit_of(v));
    }
  }
  if (!DATLST_EDIT->isHidden()) {
    const std::string typed = ansi(DATLST_EDIT->currentText());
    DATLST_EDIT->hide();
    // A ratio typed over its list is held to the same check.
    double v = 0;
    if (number_row(GRD->RowData(edit_row_)) && !nv::shell::typed_cell_number(typed, v, GRD->TextMatrix(edit_row_, 0)))
      return;
    if (!whole_value_fits(GRD->RowData(edit_row_), v)) return;
    GRD->setTextMatrix(edit_row_, edit_col_, typed);
  }
}

// Tests the number that would really be stored. A grid spacing is multiplied by 100, so it must
// stay below about 21.4 million to fit 32 bits. Rows without a scale pass. The message takes its
// caption from edit_row_, so this is for the cell being edited.
bool SetGraphics::whole_value_fits(int32_t code, double v) {
  const int32_t scale = whole_scale(code);
  int32_t whole = 0;
  if (scale == 0 || nv::platform::to_int32_half_even(v * scale, whole)) return true;
  nv::platform::msg_box(whole_refusal(code, GRD->TextMatrix(edit_row_, 0)), nv::shell::msg::kTitleError,
                        NV_MB_OK | NV_MB_CRITICAL);
  return false;
}

// Lays an editor over the cell at edit_row_, edit_col_. The current row and column are set first
// because CellLeft, CellTop, CellWidth and CellHeight describe the current cell, and the cell is
// brought into view before its position is read. If that raises Scroll, Save_Edit finds the editor
// still hidden and commits nothing.
void SetGraphics::place_editor(QWidget* editor) {
  GRD->setRow(edit_row_);
  GRD->setCol(edit_col_);
  GRD->show_cell_whole(editor->sizeHint().height());
  int w = nv::platform::px_from_twips_x(GRD->CellWidth());
  // The editor in the unit column is made 300 twips narrower than its cell, but not below 40
  // pixels.
  if (edit_col_ == 2) w = std::max(40, w - nv::platform::px_from_twips_x(300));
  editor->setGeometry(
      nv::platform::px_from_twips_x(GRD->CellLeft()), nv::platform::px_from_twips_y(GRD->CellTop()), w,
      std::max(editor->sizeHint().height(), nv::platform::px_from_twips_y(GRD->CellHeight())));
  GRD->add_cell_editor(editor);
  editor->show();
  editor->raise();
  editor->setFocus();
  if (editor == DAT_EDIT) DAT_EDIT->selectAll();
  if (editor == DATLST_EDIT) DATLST_EDIT->lineEdit()->selectAll();
}

// Commits the previous cell first, because edit_row_ and edit_col_ are about to be overwritten and
// Save_Edit needs them to know where the old text goes. Then the row's code decides which editor
// opens.
void SetGraphics::GRD_Click(int32_t row, int32_t col) {
  Save_Edit(1);
  if (row < 1 || row >= GRD->Rows() || col < 1 || col > 2) return;
  if (GRD->cell_back_color(row, col) == kTint) return;
  edit_row_ = row;
  edit_col_ = col;
  const std::string text = GRD->TextMatrix(row, col);
  const int32_t code = GRD->RowData(row);
  auto list = [&](const std::function<void(nv::lists::ComboBoxList&)>& make) {
    nv::lists::ComboBoxList l(LST_EDIT);
    make(l);
    nv::lists::Select_List_Text(l, text, 0);
    // If the cell's text matches no entry, the first one is selected so the list does not open
    // blank.
    if (LST_EDIT->currentIndex() < 0 && LST_EDIT->count() > 0) LST_EDIT->setCurrentIndex(0);
    place_editor(LST_EDIT);
  };
  auto combo = [&](const std::vector<const char*>& suggestions) {
    fill(DATLST_EDIT, suggestions);
    // Clearing the index and then setting the text shows the cell's own value, even one such as
    // 1.7 that is not among the suggestions.
    DATLST_EDIT->setCurrentIndex(-1);
    DATLST_EDIT->setEditText(q(text));
    place_editor(DATLST_EDIT);
  };
  auto box = [&] {
    DAT_EDIT->setText(q(text));
    place_editor(DAT_EDIT);
  };
  // Size rows are handled ahead of the switch because they are the ones with two editable cells: a
  // typed value and a chosen unit.
  if (size_row(code)) {
    if (col == 1) {
      box();
    } else {
      list([](nv::lists::ComboBoxList& l) {
        l.clear();
        l.add_item(nv::shell::model_values().Length_Units, 0);
        l.add_item(kPercentWidth, 1);
      });
    }
    return;
  }
  switch (code) {
    case 126:
    case 127:
    case 128:
    case 149:
    case 124:
    case 1067:
      box();
      break;
    case 410:
      list([](nv::lists::ComboBoxList& l) { nv::lists::Make_List(l, "CUST_SYM_TYPE", 1); });
      break;
    case 330:
      list([](nv::lists::ComboBoxList& l) { nv::lists::Make_List(l, "NODE_SYM_TYPE", 1); });
      break;
    case 1011:
      list([](nv::lists::ComboBoxList& l) { nv::lists::Make_List(l, "ARROW_SYM", 1); });
      break;
    case 30:
      list([](nv::lists::ComboBoxList& l) {
        nv::lists::Make_Pipe_List(l, "PIPE_LINE_TYPE++", 1);
        nv::lists::Make_Pipe_List(l, "PIPE_LINE_TYPE", 0);
      });
      break;
    case 29:
      list([](nv::lists::ComboBoxList& l) {
        nv::lists::Make_Pipe_List(l, "PIPE_LINE_TYPE++", 1);
        nv::lists::Make_List(l, "1TO10", 0);
      });
      break;
    case 1005:
      list([](nv::lists::ComboBoxList& l) {
        l.clear();
        for (const char* e : {"1", "5", "10", "25", "50", "100"}) l.add_item(e, 0);
      });
      break;
    case 1001:
      combo({"1", "1.5", "2", "2.5", "3", "4", "5"});
      break;
    case 1003:
    case 1004:
      combo({"10", "20", "30", "50", "75", "100"});
      break;
    case 1002:
      combo({"1.5", "2", "2.5", "3", "4", "5"});
      break;
    case 125: {
      int32_t chosen = 0;
      // The chosen colour goes straight into the cell's background, where Save_Data picks it up,
      // so this row needs no Save_Edit. Cancelling leaves the cell as it was.
      if (nv::platform::choose_color(GRD->cell_back_color(row, 1), 1, chosen))
        GRD->set_cell_back_color(row, 1, chosen);
      break;
    }
    default:
      nv::platform::beep();
      break;
  }
}

// Looks at the unit cell as it stands now, so a unit switched a moment ago already counts. An
// empty unit is not a percentage.
bool SetGraphics::size_in_percent(int32_t row) const {
  const std::string shown = GRD->TextMatrix(row, 2);
  return !shown.empty() && shown[0] == '%';
}

// Writes each row to the place its code names. The first refusal ends the row loop, with the rows
// above it already stored.
bool SetGraphics::Save_Data() {
  bool refused = false;
  bool styles_changed = false;
  auto refuse = [&](int32_t r, const char* message) {
    nv::platform::msg_box(message, nv::shell::msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    GRD->setRow(r);
    GRD->setCol(1);
    // Leaves two rows of context above the refused one: row 10 puts row 8 at the top, and rows 1
    // to 3 scroll to the start.
    GRD->setTopRow(std::max(1, r - 2));
    refused = true;
  };
  for (int32_t r = 1; r < GRD->Rows() && !refused; ++r) {
    const int32_t code = GRD->RowData(r);
    const std::string text = nv::shell::Buffer_To_Text(GRD->TextMatrix(r, 1));
    // Typed numbers passed the one check when their editor closed; "No
    // Limit" is 0.
    const double value = nv::shell::Cell_Number(text);
    // Compares with the text the row opened with. The line style and thickness rows need this to
    // keep a stored code whose text does not lead back to a valid one.
    const bool unchanged = r < int32_t(shown_.size()) && text == nv::shell::Buffer_To_Text(shown_[size_t(r)]);
    if (const SizeRow* s = size_row(code)) {
      int32_t h = 0;
      // A percentage is stored negated: 12.5 percent becomes -125, a length of 12.5 becomes 125.
      const bool percent = size_in_percent(r);
      if (const char* refusal = size_refusal(*s, value, percent, h))
        refuse(r, refusal);
      else
        Set_View_Setting(s->setting, percent ? -h : h);
      continue;
    }
    switch (code) {
      case 126:
      case 127:
      case 128:
      case 149:
        Set_View_Setting(int16_t(code), round_even(value));
        break;
      case 410:
        Set_View_Setting(112, Symbol_Style_Code(text));
        break;
      case 330:
        Set_View_Setting(21, Symbol_Style_Code(text));
        break;
      case 1001:
        option(17) = round_even(value);
        break;
      case 1011:
        Set_View_Setting(36, Arrow_Style_Code(text));
        break;
      case 1067:
        option(67) = round_even(value * 100);
        break;
      case 1003:
        option(20) = round_even(value);
        break;
      case 1004:
        option(19) = round_even(value);
        break;
      case 30: {
        // A style the list does not name is kept while the cell is untouched.
        if (unchanged) break;
        const int32_t style = round_even(nv::lists::List_Text_To_Code("PIPE_LINE_TYPE+", text));
        // The flag is raised for a real difference only, as it sets Color_Reset_Flags at the end.
        if (style != Get_View_Whole(111)) styles_changed = true;
        Set_View_Setting(111, style);
        break;
      }
      case 29: {
        const int32_t thickness = round_even(nv::lists::List_Text_To_Code("PIPE_LINE_SIZE", text));
        // An untouched "Default" stays as it is stored.
        if (unchanged && thickness == Get_View_Whole(10)) break;
        // A code of zero or less is refused here; the one way past is the untouched, already
        // stored value tested just above.
        if (thickness <= 0) {
          refuse(r, "Invalid Pipe Line Thickness Value...");
          break;
        }
        if (thickness != Get_View_Whole(10)) styles_changed = true;
        Set_View_Setting(10, thickness);
        break;
      }
      case 125:
        Set_View_Setting(125, GRD->cell_back_color(r, 1));
        break;
      case 124: {
        // Kept in hundredths: 0.25 becomes 25, while 0.004 rounds to 0 and is refused.
        const int32_t spacing = round_even(value * 100);
        if (spacing < 1)
          refuse(r, "Invalid Grid Size Value...");
        else
          Set_View_Setting(124, spacing);
        break;
      }
      case 1005:
        option(29) = round_even(value);
        break;
      case 1002: {
        // A ratio of 0 or less would turn the view inside out.
        const int32_t ratio = round_even(value * 10);
        if (ratio <= 0)
          refuse(r, "Invalid Zoom Ratio Value...");
        else
          option(18) = ratio;
        break;
      }
      default:
        break;
    }
  }
  for (int i = 0; i < OPT_LST->count(); ++i) {
    const QListWidgetItem* item = OPT_LST->item(i);
    const int32_t code = item->data(Qt::UserRole).toInt();
    const bool on = item->checkState() == Qt::Checked;
    // This option stores a flow threshold in place of a flag: the tolerance text from the header,
    // converted by its unit factor, in hundredths. A tolerance of 0.5 with a factor of 1 gives 50;
    // unticked gives 0.
    if (code == 37) {
      int32_t threshold = 0;
      if (on) {
        const double t = nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(11));
        const float s = float(t * nv::shell::Get_Unit_Factor("QUS", nv::model::Get_Hdr_Text(12)));
        threshold = round_even(100.0 * double(s));
      }
      Set_View_Setting(37, threshold);
    } else if (code < 1000) {
      Set_View_Setting(int16_t(code), on ? -1 : 0);
    } else if (code < 10000) {
      option(code - 1000) = on ? -1 : 0;
    }
  }
  // -1 stands for the default colour, which is what Form_Load tests for.
  option(49) = CK0->isChecked() ? -1 : DAT0->property("colour").toInt();
  if (styles_changed) paint_state().Color_Reset_Flags[0] = 1;
  return !refused;
}

// Disabling the swatch also stops colour picking, because eventFilter checks isEnabled before
// opening the chooser.
void SetGraphics::CK0_Click() { DAT0->setEnabled(!CK0->isChecked()); }

// Reached from eventFilter on a mouse press. The current colour is handed to the chooser, and a
// cancelled choice leaves both the swatch and its property unchanged.
void SetGraphics::DAT0_DblClick() {
  DAT0->clear();
  int32_t chosen = 0;
  if (nv::platform::choose_color(DAT0->property("colour").toInt(), 1, chosen)) {
    DAT0->setStyleSheet(QString("background-color: rgb(%1,%2,%3)")
                            .arg(chosen & 255)
                            .arg((chosen >> 8) & 255)
                            .arg((chosen >> 16) & 255));
    DAT0->setProperty("colour", chosen);
  }
}

// Index 0 closes without calling Save_Data. Index 2 stores the values in the current settings as
// well as writing the defaults file, so a later Cancel does not take those values back.
void SetGraphics::CMD_Click(int16_t index) {
  if (index == 0) {
    done(QDialog::Rejected);
    return;
  }
  // A refused row keeps the dialog open on it, and nothing is reported saved.
  Hide_Edit();
  if (!Save_Data()) return;
  // A write refused is said by the writer; success only once the file stands.
  if (!nv::model::Grf_File_IO(2, "")) return;
  nv::platform::msg_box("Current Settings Saved As Default Values...", nv::shell::msg::kTitleMessage,
                        NV_MB_OK | NV_MB_INFORMATION);
}

// An open editor is committed first, so a value typed just before the click is included. A refused
// row keeps the dialog open.
void SetGraphics::CMD_CLOSE_Click() {
  Save_Edit(1);
  nv::shell::model_io_state().Model_Saved = 0;
  if (!Save_Data()) return;
  done(QDialog::Accepted);
  // The drawing is repainted after the settings are stored, so it shows the new values.
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0) {
    Paint_Image(1, 1);
    if (GDI* g = gdi()) g->Set_GDI_Tips();
  }
}

// Splits the width left beside the captions 45 to 55: 200 pixels give 90 and 110. The second width
// is the remainder, so the two add up exactly. Under 40 pixels the widths are left alone.
void SetGraphics::fit_columns() {
  const int rest = GRD->viewport()->width() - nv::platform::px_from_twips_x(GRD->ColWidth(0));
  if (rest < 40) return;
  const int value = int(std::lround(rest * 0.45));
  GRD->setColWidth(1, nv::platform::twips_from_px_x(value));
  GRD->setColWidth(2, nv::platform::twips_from_px_x(rest - value));
}

// Returning true keeps Enter and Escape inside the cell editor; otherwise Escape would reach the
// dialog and dismiss it. A resize is not consumed, so the viewport still handles it.
bool SetGraphics::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GRD->viewport() && event->type() == QEvent::Resize) fit_columns();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool editor = watched == LST_EDIT || watched == DAT_EDIT || watched == DATLST_EDIT ||
                        watched == DATLST_EDIT->lineEdit();
    if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      Save_Edit(1);
      return true;
    }
    if (editor && key == Qt::Key_Escape) {
      Hide_Edit();
      return true;
    }
  }
  // An event filter sees mouse presses before a disabled widget discards them, so the enabled
  // state has to be tested here.
  if (watched == DAT0 && event->type() == QEvent::MouseButtonPress && DAT0->isEnabled()) {
    DAT0_DblClick();
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

// Without a Main_Window hook the dialog has no parent. The lambda gives run_modal the same way out
// as the Cancel button.
void Show_SetGraphics() {
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetGraphics dialog(main);
  dialog.Form_Load();
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_Click(0); });
}

}  // namespace nv::editor
