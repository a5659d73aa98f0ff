/*
 * Runs the plot settings dialog, which loads the model's drawing options into controls, checks and
 * stores them, and starts the plot. The option slots hold whole numbers: lengths in thousandths,
 * font sizes in tenths and the scale in hundredths, with 0 for fit to page. The constructor only
 * builds the controls, so Form_Load must follow it to fill the lists and values.
 * Save_Plot_Settings reads the typed numbers before it writes a slot, and a plot goes on from
 * there to the printer settings, the margin check and the Plot_Run hook.
 */
#include "output/plotting/SetPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "output/output_seams.h"
#include "output/plotting/plot_settings.h"
#include "output/printing/printer_setup.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

namespace ps = Plot_Settings;
using nv::lists::ComboBoxList;

// The position in this table is the paper code, so index 9 is A4 and index 0 is blank because
// codes begin at 1. Adding or removing a name in the middle would shift the names of the codes
// after it.
constexpr const char* kPapers[] = {
    "", "Letter, 8 1/2 x 11 in", "Letter Small, 8 1/2 x 11 in", "Tabloid, 11 x 17 in", "Ledger, 17 x 11 in",
    "Legal, 8 1/2 x 14 in", "Statement, 5 1/2 x 8 1/2 in", "Executive, 7 1/2 x 10 1/2 in", "A3, 297 x 420 mm",
    "A4, 210 x 297 mm", "A4 Small, 210 x 297 mm", "A5, 148 x 210 mm", "B4, 250 x 354 mm", "B5, 182 x 257 mm",
    "Folio, 8 1/2 x 13 in", "Quarto, 215 x 275 mm", "10 x 14 in", "11 x 17 in", "Note, 8 1/2 x 11 in",
    "Envelope #9, 3 7/8 x 8 7/8 in", "Envelope #10, 4 1/8 x 9 1/2 in", "Envelope #11, 4 1/2 x 10 3/8 in",
    "Envelope #12, 4 1/2 x 11 in", "Envelope #14, 5 x 11 1/2 in", "C size sheet", "D size sheet",
    "E size sheet", "Envelope DL, 110 x 220 mm", "Envelope C5, 162 x 229 mm", "Envelope C3, 324 x 458 mm",
    "Envelope C4, 229 x 324 mm",
    // Without the stray "31  " the other names have not either.
    "Envelope C6, 114 x 162 mm", "Envelope C65, 114 x 229 mm", "Envelope B4, 250 x 353 mm",
    "Envelope B5, 176 x 250 mm", "Envelope B6, 176 x 125 mm", "Envelope, 110 x 230 mm",
    "Envelope Monarch, 3 7/8 x 7 1/2 in", "Envelope, 3 5/8 x 6 1/2 in",
    "U.S. Standard Fanfold, 14 7/8 x 11 in", "German Standard Fanfold, 8 1/2 x 12 in",
    "German Legal Fanfold, 8 1/2 x 13 in"};

// This and margin_unit() return references into the live model, so an assignment through them
// takes effect at once; there is no working copy that Cancel could throw away.
auto& options() { return nv::model::graphic_settings().Drawing_Options; }
// The unit is a list code kept in a float slot. The code here takes 0 as inches and any other
// value as millimetres.
float& margin_unit() { return nv::shell::model_values().Decimals_Table[ps::kMarginUnitSlot]; }
int16_t design_method() { return nv::shell::model_values().Design_Method; }

// Controls hold Unicode and the model holds ANSI text, so q is used on the way to a control and
// ansi on the way back.
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// A number the plain way: 1000 thousandths show "1", 30 show "0.03".
std::string plain(double v) {
  // Six fixed decimals put a point in the text, and the trimming of zeros stops there: 10 becomes
  // "10.000000", then "10.", then "10". Without the point the zero of 10 would go too.
  char b[64];
  std::snprintf(b, sizeof b, "%.6f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative number rounds to "-0.000000" and would be left as "-0".
  return s == "-0" ? "0" : s;
}

// Typed numbers scaled into a 32-bit slot, nearest whole number with halves
// to even; a value beyond 32 bits is held to the range.
int32_t scaled(double typed, double factor) {
  // The range is tested while the value is still a double, because converting one that does not
  // fit is not defined. For example 0.75 with factor 1000 gives 750, and 0.25 with factor 10 gives
  // 2.5, which goes to the even 2.
  const double v = typed * factor;
  if (v >= INT32_MAX) return INT32_MAX;
  if (v <= INT32_MIN) return INT32_MIN;
  int32_t out = 0;
  nv::platform::to_int32_half_even(v, out);
  return out;
}
// Keeps line widths and the copy count from 1 to 32767. The lower limit matters for the widths:
// Form_Load takes a stored 0 as not set and would replace it with a default. At the other end, a
// typed width of 40 gives 40000 and is stored as 32767.
int32_t held(int32_t v) { return std::clamp<int32_t>(v, 1, 32767); }

// The list routines work on a ComboBoxList, so this helper and the three after it wrap the combo
// box for the length of one call.
int32_t code_of(QComboBox* c) {
  ComboBoxList l(c);
  return nv::lists::Get_List_Code(l);
}
void fill(QComboBox* c, const std::string& key) {
  ComboBoxList l(c);
  nv::lists::Make_List(l, key, 1);
}
// The code is narrowed to 16 bits on the way, so a list used here must keep its codes within that
// range.
void choose_code(QComboBox* c, int32_t code) {
  ComboBoxList l(c);
  nv::lists::Select_List_Code(l, static_cast<int16_t>(code));
}
void choose_text(QComboBox* c, const std::string& text) {
  ComboBoxList l(c);
  nv::lists::Select_List_Text(l, text, 0);
}

// The slot is the index in Drawing_Options that the tick is loaded from and saved to.
struct OptionEntry {
  const char* caption;
  int slot;
};
// The design method decides which options are offered and in what order, so other code must find
// an entry by its slot and not by its row. A slot left out here is not changed by the option list
// on saving.
std::vector<OptionEntry> option_entries(int16_t method) {
  if (method == 101)
    return {{"Include Background Image", 9},
            {"Plot As-Designed Sheet", 90},
            {"Plot As-Laid Sheet", 91},
            {"Include Title Block (Requires Title Block Definition)", 70},
            {"Plot In Black And White", 7}};
  if (method == 100 || method == 102 || method == 104)
    return {{"Include Background Image", 9},
            {"Include Title Block (Requires Title Block Definition)", 70},
            {"Plot Background Image Only", 71},
            {"Plot In Black And White", 7}};
  return {
      {"Include Background Image", 9}, {"Plot Background Image Only", 71}, {"Plot In Black And White", 7}};
}

// For these methods the scale reads "1 : n"; for the others it is a number of coordinate units to
// one plot unit.
bool ratio_method(int16_t m) { return m == 100 || m == 101; }

// Each entry carries its scale in hundredths, the form the Scale slot uses: ".25" carries 25 and
// "1250" carries 125000. Form_Load finds the stored scale by this number, so a new entry must
// follow the same rule.
void fill_scales(QComboBox* c, bool ratio) {
  c->clear();
  static const char* const kUnits[] = {".25", ".5",  "1",    "2",    "3",    "4",    "5",    "6",   "10",
                                       "20",  "30",  "40",   "50",   "60",   "100",  "200",  "300", "400",
                                       "500", "600", "1000", "2000", "3000", "4000", "5000", "6000"};
  static const char* const kRatios[] = {"50", "100", "200", "500", "1000", "1250", "2500", "5000", "10000"};
  ComboBoxList l(c);
  if (ratio)
    for (const char* t : kRatios) l.add_item(t, static_cast<int32_t>(std::lround(std::atof(t) * 100)));
  else
    for (const char* t : kUnits) l.add_item(t, static_cast<int32_t>(std::lround(std::atof(t) * 100)));
}

QLabel* label(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

std::string GetPaperSize(int16_t code) {
  // This code lies far outside the table and needs its own test. Codes 1 to 41 have names in the
  // table, and any other, zero and negatives included, gives an empty text.
  if (code == 256) return "User-defined";
  if (code >= 1 && code < static_cast<int16_t>(std::size(kPapers))) return kPapers[code];
  return {};
}

// Builds and connects the controls without reading a setting. They start as children of the dialog
// and move to their group box when its layout takes them, so Qt frees them with the dialog.
SetPlot::SetPlot(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetPlot");
  setWindowTitle("Plot Settings...");
  // Each index gets a hidden label first, so one that has no place on the form is still a valid
  // pointer. The labels that are shown replace theirs further down.
  for (size_t i = 0; i < LBL.size(); ++i) LBL[i] = new QLabel(this), LBL[i]->hide();
  TB = new QTabWidget(this);
  auto *page0 = new QWidget, *page1 = new QWidget, *page2 = new QWidget;
  TB->addTab(page0, "Page &Layout");
  TB->addTab(page1, "&Settings");
  TB->addTab(page2, "S&tyle");
  FRM[0] = new QGroupBox("Page Layout...", page0);
  FRM[1] = new QGroupBox("Font Settings...", page1);
  FRM[2] = new QGroupBox("Other Settings...", page1);
  FRM[3] = new QGroupBox("Plot Style...", page2);
  (new QVBoxLayout(page0))->addWidget(FRM[0]);
  auto* v1 = new QVBoxLayout(page1);
  v1->addWidget(FRM[1]);
  v1->addWidget(FRM[2]);
  (new QVBoxLayout(page2))->addWidget(FRM[3]);

  // The event filter gives these boxes their keyboard habits: the text is selected on entry, and
  // Enter moves to the next control.
  auto line = [this](const char* tip) {
    auto* e = new QLineEdit(this);
    e->setToolTip(tip);
    e->installEventFilter(this);
    return e;
  };
  auto check = [this](const char* caption, const char* tip) {
    auto* c = new QCheckBox(caption, this);
    c->setToolTip(tip);
    c->installEventFilter(this);
    return c;
  };
  // Combo boxes get no event filter, so the Enter handling in eventFilter does not apply to them.
  auto combo = [this](const char* tip, bool editable = false) {
    auto* c = new QComboBox(this);
    c->setEditable(editable);
    c->setToolTip(tip);
    return c;
  };

  // Page layout.
  auto* g0 = new QGridLayout(FRM[0]);
  // The index is that of the DAT box: 2 top, 3 bottom, 4 left and 5 right. The first two texts are
  // only fillers, as DAT[0] and DAT[1] stay null and must not be used.
  const char* tips[] = {"",
                        "",
                        "Margin From The Top Of Page - Type A Value",
                        "Margin From The Bottom Of Page - Type A Value",
                        "Margin From The Left Side Of Page - Type A Value",
                        "Margin From The Right Side Of Page - Type A Value"};
  for (int i = 2; i <= 5; ++i) DAT[i] = line(tips[i]);
  DAT[0] = DAT[1] = nullptr;
  LBL[13] = label("Top Margin:", this);
  LBL[11] = label("Bottom Margin:", this);
  LBL[12] = label("Left Margin:", this);
  LBL[14] = label("Right Margin:", this);
  UNIT_TOP = new QLabel(this), UNIT_BTM = new QLabel(this), UNIT_LEFT = new QLabel(this),
  UNIT_RIGHT = new QLabel(this);
  UNITS_MARGIN = combo("Dimensional Unit - Select An Item From The List");
  g0->addWidget(LBL[13], 0, 0), g0->addWidget(DAT[2], 0, 1), g0->addWidget(UNIT_TOP, 0, 2);
  g0->addWidget(LBL[11], 1, 0), g0->addWidget(DAT[3], 1, 1), g0->addWidget(UNIT_BTM, 1, 2);
  g0->addWidget(LBL[12], 2, 0), g0->addWidget(DAT[4], 2, 1), g0->addWidget(UNIT_LEFT, 2, 2);
  g0->addWidget(LBL[14], 3, 0), g0->addWidget(DAT[5], 3, 1), g0->addWidget(UNIT_RIGHT, 3, 2);
  g0->addWidget(UNITS_MARGIN, 0, 3);
  CK_BORDER = check("Include Border", "Select To Include A Border And Title");
  DAT_BORDER = line("Width Of Line Used To Draw The Border - Type A Value");
  LBL_BORDER = label("Border Line Width:", this);
  UNIT_BORDER = new QLabel(this);
  g0->addWidget(CK_BORDER, 4, 0), g0->addWidget(LBL_BORDER, 5, 0), g0->addWidget(DAT_BORDER, 5, 1),
      g0->addWidget(UNIT_BORDER, 5, 2);
  CK_TITLE = check("Include Title", "Select To Include A Title");
  DAT_TITLE_FONT = line("Plot Height Of Text Characters - Type A Value");
  LBL_TITLE_FONT = label("Title Font Size:", this);
  UNIT_TITLE_FONT = label("Printer Points", this);
  CK_TITLE_BOLD = check("Use Bold Font", "Select (Check) To Use A Bold Font Style");
  g0->addWidget(CK_TITLE, 6, 0), g0->addWidget(LBL_TITLE_FONT, 7, 0), g0->addWidget(DAT_TITLE_FONT, 7, 1),
      g0->addWidget(UNIT_TITLE_FONT, 7, 2), g0->addWidget(CK_TITLE_BOLD, 7, 3);
  CK_LANDSCAPE = check("Landscape Orientation", "Select To Plot In Landscape Orientation");
  g0->addWidget(CK_LANDSCAPE, 8, 0, 1, 2);
  // LST[2] and LST[4] are made later, with the plot styles; until then they are null.
  for (int i : {2, 3, 4}) LST[i] = nullptr;
  LST[3] = combo("Printer - Select An Item From The List");
  LBL[20] = label("Printer:", this);
  CMD_SETUP = new QPushButton("Printer &Setup", this);
  CMD_SETUP->setToolTip("Click To Select A Printer Or Change The Printer Settings");
  g0->addWidget(LBL[20], 9, 0), g0->addWidget(LST[3], 9, 1, 1, 2), g0->addWidget(CMD_SETUP, 9, 3);
  LBL_COLOURS = new QLabel(this);
  LBL_COLOURS->setWordWrap(true);
  g0->addWidget(LBL_COLOURS, 10, 0, 1, 4);

  // Fonts.
  auto* g1 = new QGridLayout(FRM[1]);
  LBL_FONT = label("Font Name:", this);
  DAT_FONT = line("Font Name - Double-Click To Change Font Name");
  DAT_FONT->setReadOnly(true);
  g1->addWidget(LBL_FONT, 0, 0), g1->addWidget(DAT_FONT, 0, 1, 1, 3);
  CK_PLOT_P = check("Plot Pipe Data Values:", "Select To Include The Pipe Data Values");
  CK_PLOT_N = check("Plot Node Data Values:", "Select To Include The Node Data Values");
  CK_PLOT_C = check("Plot Customer Data Values:", "Select To Include The Customer Data Values");
  DAT_P_FONT = line("Plot Height Of Pipe Data Values - Type A Value");
  DAT_N_FONT = line("Plot Height Of Node Data Values - Type A Value");
  DAT_C_FONT = line("Plot Height Of Customer Data Values - Type A Value");
  LBL_PIPE = label("Font Size:", this), LBL_NODE = label("Font Size:", this),
  LBL_CUST = label("Font Size:", this);
  UNITS_P = combo("Dimensional Unit - Select An Item From The List");
  UNITS_N = combo("Dimensional Unit - Select An Item From The List");
  UNITS_C = combo("Dimensional Unit - Select An Item From The List");
  CK_BOLD_P = check("Use Bold Font", "Select To Use A Bold Font Style");
  CK_BOLD_N = check("Use Bold Font", "Select To Use A Bold Font Style");
  CK_BOLD_C = check("Use Bold Font", "Select To Use A Bold Font Style");
  // The sixth place in each row is null, so the column loop below must stop at five.
  QWidget* rows[3][6] = {{CK_PLOT_P, LBL_PIPE, DAT_P_FONT, UNITS_P, CK_BOLD_P},
                         {CK_PLOT_N, LBL_NODE, DAT_N_FONT, UNITS_N, CK_BOLD_N},
                         {CK_PLOT_C, LBL_CUST, DAT_C_FONT, UNITS_C, CK_BOLD_C}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) g1->addWidget(rows[r][c], r + 1, c);

  // Other settings.
  auto* g2 = new QGridLayout(FRM[2]);
  CK_SCALE = check("Fit To Page", "Select To Plot Fit The Selected Paper Size");
  LST_SCALE = combo("Select An Item From The List", true);
  LBL_SCALE = label("Scale:", this);
  LBL_SCALE_2 = label("1 Plot Unit =", this);
  UNIT_COORDS = label("Coordinate Units", this);
  g2->addWidget(LBL_SCALE, 0, 0), g2->addWidget(CK_SCALE, 0, 1), g2->addWidget(LBL_SCALE_2, 1, 0),
      g2->addWidget(LST_SCALE, 1, 1), g2->addWidget(UNIT_COORDS, 1, 2);
  DAT_PIPE_SIZE = line("Plot Width Of The Pipe Lines - Type A Value");
  LBL_LINE_WIDTH = label("Pipe Line Thickness:", this);
  UNITS_PIPE_SIZE = combo("Dimensional Unit - Select An Item From The List");
  DAT_NODE_SIZE = line("Plot Size Of Node Symbols - Type A Value");
  LBL_NODE_SIZE = label("Node Symbol Size:", this);
  UNIT_NODE_SIZE = new QLabel(this);
  DAT_CUST_SIZE = line("Plot Size Of Customer Symbols - Type A Value");
  LBL_CUST_SIZE = label("Customer Symbol Size:", this);
  UNIT_CUST_SIZE = new QLabel(this);
  g2->addWidget(LBL_LINE_WIDTH, 2, 0), g2->addWidget(DAT_PIPE_SIZE, 2, 1),
      g2->addWidget(UNITS_PIPE_SIZE, 2, 2);
  g2->addWidget(LBL_NODE_SIZE, 3, 0), g2->addWidget(DAT_NODE_SIZE, 3, 1), g2->addWidget(UNIT_NODE_SIZE, 3, 2);
  g2->addWidget(LBL_CUST_SIZE, 4, 0), g2->addWidget(DAT_CUST_SIZE, 4, 1), g2->addWidget(UNIT_CUST_SIZE, 4, 2);
  LST_COPIES = combo("Number Of Copies To Plot - Select An Item From The List");
  LBL_COPIES = label("Number Of Copies:", this);
  g2->addWidget(LBL_COPIES, 5, 0), g2->addWidget(LST_COPIES, 5, 1);
  OPT_LST = new QListWidget(this);
  OPT_LST->setToolTip("Select (Check) The Desired Options");
  OPT_LST->setMinimumHeight(90);
  g2->addWidget(OPT_LST, 0, 3, 6, 1);

  // Plot style.
  auto* g3 = new QGridLayout(FRM[3]);
  // A double ampersand in a caption shows as one; a single one would mark a shortcut key. Tooltips
  // have no shortcuts and take it as it is.
  const char* opts[5][2] = {{"Plot Current Display", "Select To Plot The Image Currently In The GDI Display"},
                            {"Plot A User Selected Window", "Select To Plot A User Selected Window"},
                            {"Plot Full Extents Of Model && Background Image",
                             "Select To Plot The Entire Model & Background Image"},
                            {"Plot A Saved View", "Select To Plot A Saved View"},
                            {"Plot A Saved Plot Window", "Select To Plot A Saved Plot Window"}};
  // The index of a button is the value stored in Plot_Area, so the order of these captions must
  // not change. The buttons share one parent, which lets Qt keep a single one ticked.
  for (int i = 0; i < 5; ++i) {
    OPT[i] = new QRadioButton(opts[i][0], this);
    OPT[i]->setToolTip(opts[i][1]);
    g3->addWidget(OPT[i], i, 0);
  }
  LST[2] = combo("Saved View Name - Select An Item From The List");
  LBL[27] = label("View Name:", this);
  LST[4] = combo("Saved Plot Window Name - Select An Item From The List");
  LBL[21] = label("Window Name:", this);
  g3->addWidget(LBL[27], 3, 1), g3->addWidget(LST[2], 3, 2);
  g3->addWidget(LBL[21], 4, 1), g3->addWidget(LST[4], 4, 2);
  g3->setColumnStretch(2, 1);

  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit & Save Settings");
  CMD_PLOT = new QPushButton("&Plot", this);
  CMD_PLOT->setToolTip("Click To Save Settings & Plot Image");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Settings");
  LOGO = new QLabel(this);
  LOGO->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_PLOT), buttons->addWidget(CMD_CLOSE), buttons->addWidget(CMD_CANCEL);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addLayout(buttons);

  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  // The clicked signal comes from the user only, not from setChecked, so Form_Load has to call the
  // handler itself.
  connect(CK_SCALE, &QCheckBox::clicked, this, [this] { CK_SCALE_Click(); });
  connect(LST_SCALE, qOverload<int>(&QComboBox::activated), this, [this] { LST_SCALE_Click(); });
  connect(UNITS_MARGIN, &QComboBox::currentIndexChanged, this, [this] { UNITS_MARGIN_Click(); });
  connect(UNITS_PIPE_SIZE, &QComboBox::currentIndexChanged, this, [this] { UNITS_PIPE_SIZE_Click(); });
  // The toggled signal also follows setChecked, but only when the state really changes. Form_Load
  // therefore sets the rows again for boxes that already had the loaded state.
  connect(CK_BORDER, &QCheckBox::toggled, this, [this] {
    enable_row(CK_BORDER, {DAT_BORDER, LBL_BORDER, UNIT_BORDER});
  });
  connect(CK_TITLE, &QCheckBox::toggled, this, [this] {
    enable_row(CK_TITLE, {DAT_TITLE_FONT, LBL_TITLE_FONT, UNIT_TITLE_FONT, CK_TITLE_BOLD});
  });
  connect(CK_PLOT_P, &QCheckBox::toggled, this, [this] {
    enable_row(CK_PLOT_P, {LBL_PIPE, DAT_P_FONT, UNITS_P, CK_BOLD_P});
  });
  connect(CK_PLOT_N, &QCheckBox::toggled, this, [this] {
    enable_row(CK_PLOT_N, {LBL_NODE, DAT_N_FONT, UNITS_N, CK_BOLD_N});
  });
  connect(CK_PLOT_C, &QCheckBox::toggled, this, [this] {
    enable_row(CK_PLOT_C, {LBL_CUST, DAT_C_FONT, UNITS_C, CK_BOLD_C});
  });
  // The signal also comes while Form_Load is filling the list, so the handler must cope with a
  // list that is not complete. Form_Load calls it once more at the end.
  connect(OPT_LST, &QListWidget::itemChanged, this, [this] { Show_Colour_Note(); });
  connect(CMD_SETUP, &QPushButton::clicked, this, [this] { CMD_SETUP_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_PLOT, &QPushButton::clicked, this, [this] { CMD_PLOT_Click(); });
  DAT_FONT->installEventFilter(this);
  // A new width can change the number of wrapped lines in the note, so the filter watches its
  // resize events.
  LBL_COLOURS->installEventFilter(this);
}

void SetPlot::enable_row(QCheckBox* box, std::initializer_list<QWidget*> controls) {
  for (QWidget* w : controls) w->setEnabled(box->isChecked());
}

void SetPlot::Show_Colour_Note() {
  bool black_and_white = false;
  // The option is looked up by the slot its item carries, as its row differs between design
  // methods. If it is not in the list, the note speaks of colors.
  for (int i = 0; i < OPT_LST->count(); ++i)
    if (const QListWidgetItem* item = OPT_LST->item(i); item->data(Qt::UserRole).toInt() == ps::Black_And_White)
      black_and_white = item->checkState() == Qt::Checked;
  // The plot draws the network in its screen colours unless this option
  // says otherwise; the legend is a window of the editor, not of the model.
  LBL_COLOURS->setText(black_and_white
                           ? "Colors: Plotted In Black And White - Untick \"Plot In Black And White\" On The "
                             "Settings Tab To Plot The Colors Shown"
                           : "Colors: Plotted As Shown - The Color Legend Window Is Not Plotted; Convert Color "
                             "Legend To User Text To Plot It");
  fit_colour_note();
}

void SetPlot::fit_colour_note() {
  // The page's height does not follow a wrapped label's lines: the note
  // keeps the height its text takes at its width (a place saved smaller,
  // another font), or its last line is cut. Its width is the page's only
  // once it is shown.
  if (!LBL_COLOURS->isVisible()) return;
  const int need = LBL_COLOURS->heightForWidth(LBL_COLOURS->width());
  // Setting the minimum height can resize the label, which leads back here through the event
  // filter. Comparing first ends that round once the height is right.
  if (need > 0 && LBL_COLOURS->minimumHeight() != need) LBL_COLOURS->setMinimumHeight(need);
}

// Loads the controls from the model, but also writes to it: sizes of 0 get their defaults and
// Ratio_Scale is set. These changes remain after Cancel.
void SetPlot::Form_Load() {
  auto& o = options();
  const auto& g = nv::model::graphic_settings();
  nv::shell::settings_globals().Dialog_Result = 0;
  // The lists are filled before a code is chosen, since a code can only be found among entries
  // that are there.
  fill(UNITS_MARGIN, "PRINTUS");
  fill(UNITS_PIPE_SIZE, "PRINTUS");
  fill(UNITS_P, "FONTUS");
  fill(UNITS_N, "FONTUS");
  fill(UNITS_C, "FONTUS");
  choose_code(UNITS_MARGIN, static_cast<int32_t>(std::lround(margin_unit())));
  choose_code(UNITS_PIPE_SIZE, o[ps::Symbol_Unit]);
  choose_code(UNITS_P, o[ps::Pipe_Font_Unit]);
  choose_code(UNITS_N, o[ps::Node_Font_Unit]);
  choose_code(UNITS_C, o[ps::Customer_Font_Unit]);
  // Choosing an entry that is already current sends no signal, so both unit handlers are called
  // directly to be sure the captions are set.
  UNITS_MARGIN_Click();
  UNITS_PIPE_SIZE_Click();
  const bool inches = margin_unit() == 0;
  // A stored 0 means not set. The defaults are thousandths of the unit: 30 is 0.03 inch, and 750
  // is 0.75 mm, nearly the same width.
  if (o[ps::Border_Width] == 0) o[ps::Border_Width] = inches ? 30 : 750;
  if (o[ps::Node_Symbol_Size] == 0) o[ps::Node_Symbol_Size] = inches ? 100 : 2500;
  if (o[ps::Pipe_Line_Width] == 0) o[ps::Pipe_Line_Width] = inches ? 10 : 250;
  if (o[ps::Customer_Symbol_Size] == 0) o[ps::Customer_Symbol_Size] = inches ? 200 : 5000;
  // These slots hold thousandths, so 750 shows as 0.75; Save_Plot_Settings multiplies by 1000
  // again. A new length needs an entry here and its counterpart there.
  const std::pair<QLineEdit*, int> lengths[] = {{DAT[2], ps::Top_Margin},
                                                {DAT[3], ps::Bottom_Margin},
                                                {DAT[4], ps::Left_Margin},
                                                {DAT[5], ps::Right_Margin},
                                                {DAT_NODE_SIZE, ps::Node_Symbol_Size},
                                                {DAT_BORDER, ps::Border_Width},
                                                {DAT_PIPE_SIZE, ps::Pipe_Line_Width},
                                                {DAT_CUST_SIZE, ps::Customer_Symbol_Size}};
  for (const auto& [box, slot] : lengths) box->setText(q(plain(o[slot] / 1000.0)));
  const std::pair<QCheckBox*, int> checks[] = {
      {CK_BOLD_P, ps::Bold_Pipe_Values},     {CK_BOLD_N, ps::Bold_Node_Values},
      {CK_BOLD_C, ps::Bold_Customer_Values}, {CK_TITLE_BOLD, ps::Bold_Title},
      {CK_TITLE, ps::Include_Title},         {CK_PLOT_P, ps::Plot_Pipe_Values},
      {CK_PLOT_N, ps::Plot_Node_Values},     {CK_PLOT_C, ps::Plot_Customer_Values}};
  for (const auto& [box, slot] : checks) box->setChecked(o[slot] != 0);
  const std::pair<QLineEdit*, int> sizes[] = {{DAT_P_FONT, ps::Pipe_Font_Size},
                                              {DAT_N_FONT, ps::Node_Font_Size},
                                              {DAT_C_FONT, ps::Customer_Font_Size},
                                              {DAT_TITLE_FONT, ps::Title_Font_Size}};
  // Font sizes are stored in tenths and shown as whole numbers, so 120 shows as 12.
  for (const auto& [box, slot] : sizes) box->setText(QString::number(std::lround(o[slot] / 10.0)));
  DAT_FONT->setText(q(g.Plot_Font_Name));
  DAT_FONT->setStyleSheet("background-color: rgb(255, 255, 192);");
  CK_BORDER->setChecked(o[ps::Include_Border] != 0);
  enable_row(CK_BORDER, {DAT_BORDER, LBL_BORDER, UNIT_BORDER});
  enable_row(CK_TITLE, {DAT_TITLE_FONT, LBL_TITLE_FONT, UNIT_TITLE_FONT, CK_TITLE_BOLD});
  CK_LANDSCAPE->setChecked(o[ps::Landscape] != 0);
  fill(LST_COPIES, "1TO10");
  // A count that the list does not hold, such as 25, is not found and leaves nothing selected.
  // Save_Plot_Settings takes that as a sign to keep the stored count.
  LST_COPIES->setCurrentIndex(LST_COPIES->findText(QString::number(o[ps::Plot_Copies])));
  OPT_LST->clear();
  for (const OptionEntry& e : option_entries(design_method())) {
    auto* item = new QListWidgetItem(QString::fromLatin1(e.caption), OPT_LST);
    // The item carries its slot, so saving and the color note need no knowledge of which entries
    // this design method has.
    item->setData(Qt::UserRole, e.slot);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(o[e.slot] != 0 ? Qt::Checked : Qt::Unchecked);
  }
  OPT_LST->scrollToTop();
  Show_Colour_Note();
  // The longest caption shows whole.
  OPT_LST->setMinimumWidth(OPT_LST->sizeHintForColumn(0) + 2 * OPT_LST->frameWidth() + 24);
  const bool ratio = ratio_method(design_method());
  // This slot follows from the design method alone and is worked out again on each load.
  o[ps::Ratio_Scale] = ratio ? 1 : 0;
  fill_scales(LST_SCALE, ratio);
  if (ratio) {
    LBL_SCALE_2->setText("1 :");
    UNIT_COORDS->setText("");
  } else {
    UNIT_COORDS->setText(q(nv::shell::model_values().Coord_Units));
  }
  // A scale that is in the list is selected; any other is shown as typed text, so 3750 shows as
  // 37.5. In that case the index must be cleared before the text is set, because changing the
  // index replaces the text.
  const int at = LST_SCALE->findData(o[ps::Scale]);
  if (at >= 0)
    LST_SCALE->setCurrentIndex(at);
  else
    LST_SCALE->setCurrentIndex(-1), LST_SCALE->setEditText(q(plain(o[ps::Scale] / 100.0)));
  CK_SCALE->setChecked(o[ps::Scale] == 0);
  CK_SCALE_Click();
  // The stored value is used as an index, so it is checked first; one outside 0 to 4 ticks no
  // button.
  if (o[ps::Plot_Area] >= 0 && o[ps::Plot_Area] <= 4) OPT[o[ps::Plot_Area]]->setChecked(true);
  // The saved view is a code within one of two lists, so the right list has to be filled before
  // the code is looked up.
  const bool iso = output_seams().Get_View_Setting(122) != 0;
  fill(LST[2], iso ? "VIEWS_ISO" : "VIEWS_PLAN");
  choose_code(LST[2], o[ps::Saved_View_Choice]);
  fill(LST[4], "PLOT_WINDOW");
  choose_code(LST[4], o[ps::Plot_Window_Choice]);
  // A style without its saved entries falls back to the full extents.
  const std::pair<int, int> lists[] = {{3, 2}, {4, 4}};
  for (const auto& [opt, lst] : lists) {
    if (LST[lst]->count() > 0) continue;
    OPT[opt]->setEnabled(false);
    LST[lst]->setEnabled(false);
    LBL[opt == 3 ? 27 : 21]->setEnabled(false);
    if (OPT[opt]->isChecked()) OPT[2]->setChecked(true);
  }
  fill(LST[3], "PRINTER");
  choose_text(LST[3], g.Plot_Printer_Name);
  // Repeated for the three value rows because a box that was already in its loaded state sent no
  // toggled signal.
  enable_row(CK_PLOT_C, {LBL_CUST, DAT_C_FONT, UNITS_C, CK_BOLD_C});
  enable_row(CK_PLOT_N, {LBL_NODE, DAT_N_FONT, UNITS_N, CK_BOLD_N});
  enable_row(CK_PLOT_P, {LBL_PIPE, DAT_P_FONT, UNITS_P, CK_BOLD_P});
  adjustSize();
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetPlot, 0.5f, 0.5f,
                             nv::shell::main_window_hooks().Main_Window());
  // The tab is the one Form_Unload stored with the form's place; a number that is no tab opens the
  // first.
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetPlot].tab_index;
  TB->setCurrentIndex(tab >= 0 && tab < 3 ? tab : 0);
  // Selecting the tab that is already in front sends no signal, so the group boxes are set here in
  // any case.
  TB_Click();
}

void SetPlot::TB_Click() {
  // Only the groups on the front tab are enabled. Enabling a group does not touch controls that
  // were disabled on their own, so a row switched off by enable_row stays off when its tab comes
  // back.
  for (QGroupBox* f : FRM) f->setEnabled(false);
  const int t = TB->currentIndex();
  if (t == 0) FRM[0]->setEnabled(true);
  if (t == 1) FRM[1]->setEnabled(true), FRM[2]->setEnabled(true);
  if (t == 2) FRM[3]->setEnabled(true);
}

void SetPlot::CK_SCALE_Click() {
  // With fit to page stored, the scale box was loaded with "0", which is no usable scale, so
  // unticking asks the list for "1".
  if (!CK_SCALE->isChecked() && options()[ps::Scale] == 0) choose_text(LST_SCALE, "1");
  const bool shown = !CK_SCALE->isChecked();
  LBL_SCALE_2->setVisible(shown);
  LST_SCALE->setVisible(shown);
  UNIT_COORDS->setVisible(shown);
}

void SetPlot::LST_SCALE_Click() {
  const int i = LST_SCALE->currentIndex();
  // The code is the scale in hundredths. Having no entry counts as -1, which is handled like any
  // real scale; only 0 leaves the labels as they are.
  const int32_t code = i >= 0 ? LST_SCALE->itemData(i).toInt() : -1;
  if (code != 0) LBL_SCALE_2->setVisible(true), UNIT_COORDS->setVisible(true);
}

void SetPlot::UNITS_MARGIN_Click() {
  const QString unit = UNITS_MARGIN->currentText();
  // The border width is measured in the margin unit too, so its caption changes with the four
  // margins. Only the captions change; the typed numbers are not converted.
  for (QLabel* l : {UNIT_TOP, UNIT_BTM, UNIT_LEFT, UNIT_RIGHT, UNIT_BORDER}) l->setText(unit);
  // The run measures a plot unit on the paper in the margin unit: the
  // caption names that unit.
  if (!ratio_method(design_method())) LBL_SCALE_2->setText("1 " + unit + " =");
}

void SetPlot::UNITS_PIPE_SIZE_Click() {
  // Node and customer symbols have no unit list of their own. They share the pipe line's unit,
  // which is saved as Symbol_Unit.
  for (QLabel* l : {UNIT_NODE_SIZE, UNIT_CUST_SIZE}) l->setText(UNITS_PIPE_SIZE->currentText());
}

void SetPlot::CMD_SETUP_Click() {
  // The printer dialog starts from the printer shown in the list, which may not be saved yet.
  // Afterwards the list is set to whatever name the model holds at that point.
  Show_Printer_Dialog(this, 1, ansi(LST[3]->currentText()));
  choose_text(LST[3], nv::model::graphic_settings().Plot_Printer_Name);
}

// The font box is read-only, so this is the way to change the name. If no font is chosen the old
// name stays, and a new one reaches the model only on saving.
void SetPlot::DAT_FONT_DblClick() {
  DAT_FONT->deselect();
  nv::platform::FontChoice f;
  f.name = ansi(DAT_FONT->text());
  if (nv::platform::choose_font(f)) DAT_FONT->setText(q(f.name));
}

// Returns false with no setting changed if a size, a margin, the copies or a typed scale cannot be
// read. The caller must then leave the dialog open so that the entry can be corrected.
bool SetPlot::Save_Plot_Settings() {
  // Every size, margin and count is one number before any is stored, each
  // stored as read.
  const std::optional<nv::shell::BoxNumbers> got =
      nv::shell::Read_Boxes({DAT_BORDER, DAT_P_FONT, DAT_N_FONT, DAT_C_FONT, DAT_TITLE_FONT, DAT_PIPE_SIZE,
                             DAT_NODE_SIZE, DAT_CUST_SIZE, DAT[2], DAT[3], DAT[4], DAT[5]});
  if (!got) return false;
  const nv::shell::BoxNumbers& num = *got;
  // Read only when a list entry is selected. With no selection it stays empty and the stored count
  // is kept further down.
  std::optional<double> copies_typed;
  if (LST_COPIES->currentIndex() >= 0 &&
      !(copies_typed = nv::shell::Box_Value(LST_COPIES, nv::shell::Whole_Count("Plot Copies", 1, 32767, "Plot"))))
    return false;
  const int scale_entry = LST_SCALE->currentIndex();
  // Typing over an editable combo box can leave its index on the old entry. The entry therefore
  // counts only while its text equals what the box shows: with "100" selected and "150" typed over
  // it, the scale is a typed one.
  const bool typed_scale = !CK_SCALE->isChecked() &&
                           !(scale_entry >= 0 && LST_SCALE->itemText(scale_entry) == LST_SCALE->currentText());
  std::optional<double> scale_typed;
  if (typed_scale &&
      !(scale_typed = nv::shell::Box_Value(LST_SCALE, nv::shell::Above_Zero("Plot Scale", "Plot"))))
    return false;
  auto& o = options();
  auto& g = nv::model::graphic_settings();
  o[ps::Border_Width] = held(scaled(num(DAT_BORDER), 1000));
  o[ps::Bold_Pipe_Values] = CK_BOLD_P->isChecked();
  o[ps::Bold_Node_Values] = CK_BOLD_N->isChecked();
  o[ps::Bold_Customer_Values] = CK_BOLD_C->isChecked();
  o[ps::Bold_Title] = CK_TITLE_BOLD->isChecked();
  g.Plot_Font_Name = ansi(DAT_FONT->text());
  // Font sizes go back to tenths here, so a typed 12 is stored as 120, matching the division by 10
  // in Form_Load.
  o[ps::Pipe_Font_Size] = scaled(num(DAT_P_FONT), 10);
  o[ps::Node_Font_Size] = scaled(num(DAT_N_FONT), 10);
  o[ps::Customer_Font_Size] = scaled(num(DAT_C_FONT), 10);
  o[ps::Title_Font_Size] = scaled(num(DAT_TITLE_FONT), 10);
  o[ps::Pipe_Font_Unit] = code_of(UNITS_P);
  o[ps::Node_Font_Unit] = code_of(UNITS_N);
  o[ps::Customer_Font_Unit] = code_of(UNITS_C);
  o[ps::Plot_Pipe_Values] = CK_PLOT_P->isChecked();
  o[ps::Plot_Node_Values] = CK_PLOT_N->isChecked();
  o[ps::Plot_Customer_Values] = CK_PLOT_C->isChecked();
  o[ps::Pipe_Line_Width] = held(scaled(num(DAT_PIPE_SIZE), 1000));
  o[ps::Node_Symbol_Size] = scaled(num(DAT_NODE_SIZE), 1000);
  o[ps::Customer_Symbol_Size] = scaled(num(DAT_CUST_SIZE), 1000);
  o[ps::Symbol_Unit] = code_of(UNITS_PIPE_SIZE);
  for (int i = 0; i < OPT_LST->count(); ++i) {
    const QListWidgetItem* item = OPT_LST->item(i);
    // Each tick goes to the slot its item carries, so only the options offered for this design
    // method are written.
    o[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked ? 1 : 0;
  }
  const int16_t m = design_method();
  // These four methods are the ones whose option list offers a title block. For the others the
  // slot is cleared, or a tick made under an earlier method would stay in force without an entry
  // to remove it.
  if (m != 100 && m != 101 && m != 102 && m != 104) o[ps::Include_Title_Block] = 0;
  // The unit has to be stored along with the margins, because a typed 0.5 is stored as 500
  // whichever unit is selected.
  margin_unit() = static_cast<float>(code_of(UNITS_MARGIN));
  o[ps::Left_Margin] = scaled(num(DAT[4]), 1000);
  o[ps::Right_Margin] = scaled(num(DAT[5]), 1000);
  o[ps::Top_Margin] = scaled(num(DAT[2]), 1000);
  o[ps::Bottom_Margin] = scaled(num(DAT[3]), 1000);
  o[ps::Include_Border] = CK_BORDER->isChecked();
  o[ps::Include_Title] = CK_TITLE->isChecked();
  o[ps::Landscape] = CK_LANDSCAPE->isChecked();
  // A stored count the list does not offer (above 10) stays as it was.
  if (LST_COPIES->currentIndex() >= 0) {
    // The number is there because the same test on the index led to its reading above.
    int32_t copies = 1;
    nv::platform::to_int32_half_even(*copies_typed, copies);
    o[ps::Plot_Copies] = held(copies);
  } else {
    // A stored count below 1 is raised to 1, so at least one copy is set.
    o[ps::Plot_Copies] = held(o[ps::Plot_Copies]);
  }
  if (CK_SCALE->isChecked()) {
    // Fit to page has no slot of its own; a scale of 0 stands for it, and Form_Load ticks the box
    // from that.
    o[ps::Scale] = 0;
  } else {
    // This repeats the test behind typed_scale, so scale_typed holds a value whenever the last
    // branch reads it. The two tests must be changed together.
    const int i = LST_SCALE->currentIndex();
    if (i >= 0 && LST_SCALE->itemText(i) == LST_SCALE->currentText())
      o[ps::Scale] = LST_SCALE->itemData(i).toInt();
    else
      o[ps::Scale] = scaled(*scale_typed, 100);
  }
  // The index of the ticked button is stored; with none ticked, Plot_Area keeps its old value.
  for (int i = 0; i < 5; ++i)
    if (OPT[i]->isChecked()) {
      o[ps::Plot_Area] = i;
      break;
    }
  // A choice of -1 means that no entry is selected, as with an empty list. It is written first and
  // replaced only when there is a selection.
  o[ps::Saved_View_Choice] = -1;
  if (LST[2]->currentIndex() >= 0) o[ps::Saved_View_Choice] = code_of(LST[2]);
  o[ps::Plot_Window_Choice] = -1;
  if (LST[4]->currentIndex() >= 0) o[ps::Plot_Window_Choice] = code_of(LST[4]);
  g.Plot_Printer_Name = nv::shell::Buffer_To_Text(ansi(LST[3]->currentText()), 0);
  // Marks the model as not saved, even when the stored values are the same as before.
  nv::shell::model_io_state().Model_Saved = 0;
  return true;
}

// Works from the stored options and not from the text boxes, so the settings must be saved before
// this is called.
int16_t SetPlot::Check_Plot_Margins() {
  const auto& o = options();
  // Turns millimetres into inches: a margin stored as 25400 is 25.4 mm, and 25.4 * 0.03937 is
  // about 1 inch. Inches pass through unchanged.
  const double factor = margin_unit() != 0 ? 0.03937 : 1;
  const int16_t r = Check_Printer_Margins(o[ps::Left_Margin] / 1000.0 * factor,
                                          o[ps::Top_Margin] / 1000.0 * factor, margin_unit() != 0);
  // Result 1 leads to the left margin box and result 2 to the top one. The layout tab must come to
  // the front first, because its group box is disabled while another tab is shown and a disabled
  // box cannot take the focus. Other results give -1 without moving the focus.
  if (r == 1 || r == 2) {
    TB->setCurrentIndex(0);
    (r == 1 ? DAT[4] : DAT[2])->setFocus();
  }
  // Nothing can be plotted on a printer that is not there.
  return r == 0 ? 0 : -1;
}

void SetPlot::CMD_CLOSE_Click() {
  // If an entry cannot be read, the dialog stays open with the controls as they are.
  if (!Save_Plot_Settings()) return;
  done(QDialog::Accepted);
}

void SetPlot::CMD_CANCEL_Click() { done(QDialog::Rejected); }

// The order matters: the margin check reads the stored options, so saving comes first, and the
// printer settings are applied before the margins are tested. If saving or the margin check fails,
// the dialog stays open; after a failed margin check the settings are already stored. The dialog
// is not closed here but handed to the Plot_Run hook.
void SetPlot::CMD_PLOT_Click() {
  nv::shell::settings_globals().Dialog_Result = 0;
  if (!Save_Plot_Settings()) return;
  nv::shell::Set_Busy_Pointer(-1);
  Apply_Printer_Settings(1);
  // The normal pointer is back before the margin check, which may send the user to a box to
  // correct.
  nv::shell::Set_Busy_Pointer(0);
  if (Check_Plot_Margins() != 0) return;
  output_seams().Plot_Run(*this);
}

void SetPlot::Form_Unload() {
  // The current tab is stored with the form's place, and Form_Load opens the dialog on it next
  // time.
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetPlot, static_cast<int16_t>(TB->currentIndex()), 1);
}

bool SetPlot::eventFilter(QObject* watched, QEvent* event) {
  // The resize event is only observed and still goes on to the label.
  if (event->type() == QEvent::Resize && watched == LBL_COLOURS) fit_colour_note();
  if (event->type() == QEvent::MouseButtonDblClick && watched == DAT_FONT) {
    DAT_FONT_DblClick();
    // Returning true keeps the double-click from the text box, which would otherwise select a
    // word.
    return true;
  }
  if (event->type() == QEvent::FocusIn)
    if (auto* e = qobject_cast<QLineEdit*>(watched)) e->selectAll();
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter moves on to the next control. The key is used up here so that it does not reach the
    // dialog, where it could press the default button.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (auto* w = qobject_cast<QWidget*>(watched)) w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetPlot() {
  // The dialog lives on the stack for this one showing, so values typed but not saved are gone
  // when it closes.
  SetPlot dialog(nv::shell::main_window_hooks().Main_Window());
  dialog.Form_Load();
  // Closing the window by other means than its buttons counts as Cancel, and the values in the
  // controls are not stored.
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_CANCEL_Click(); });
}

}  // namespace nv::output
