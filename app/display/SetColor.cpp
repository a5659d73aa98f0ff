/*
 * Builds the colour dialog in code, fills its boxes from the view settings and writes them back
 * when it closes. Form_Load ends the constructor. From then on the widgets are the only working
 * copy: a colour is the text in its ColourBox's Tag, a limit the text of its line edit. The boxes
 * reach the settings only through Save_Values, which the closing buttons call after
 * Limits_Are_Numbers has passed. LST_ITEM_Click fits the unit list to the chosen quantity, and the
 * two range calculations read both lists and overwrite the limit boxes.
 */
#include "display/SetColor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "display/colour_by_value.h"
#include "editwin/colour_box.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/qt/win_colour.h"

namespace nv::editor {
namespace {

constexpr int32_t kFromColour = 0xC0FFFF;  // light yellow, 0x00BBGGRR

// Text crosses between Qt and the settings as Latin-1, one byte a character, so a typed character
// outside that set does not survive the trip. The way back, qs, also ends at the first zero byte.
std::string ansi(const QString& s) { return s.toLatin1().toStdString(); }
QString qs(const std::string& s) { return QString::fromLatin1(s.c_str()); }

// The colour to store comes from the Tag text, not from the painted background, so whatever
// changes a box's colour has to keep its Tag in step.
int32_t tag_value(const ColourBox* b) {
  int32_t c = 0;
  nv::platform::to_int32_half_even(nv::shell::Text_To_Num(b->Tag), c);
  return c;
}

// Sets both halves of a colour box: Tag keeps the setting as text for tag_value to read back, and
// the background gets the same value rounded to a whole number.
void show_colour(ColourBox* b, double setting) {
  b->Tag = nv::platform::vb_cstr(setting);
  int32_t c = 0;
  nv::platform::to_int32_half_even(setting, c);
  b->set_back_colour(c);
}

// Limits of distinct values that read alike at three decimals (a narrow
// range of pressures) would make bands that say the same: the limits take
// the decimals that tell them apart, up to nine.
int limit_decimals(const std::vector<double>& limits) {
  // Equal limits are merged first. They read alike at any number of decimals and would otherwise
  // push the result to nine each time.
  std::vector<double> distinct(limits);
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (int d = 3; d < 9; ++d) {
    std::vector<std::string> t;
    for (double v : distinct) t.push_back(nv::platform::format_fixed(v, d));
    // The values are sorted, so texts that read alike stand side by side and std::unique finds
    // them. 60.0012 and 60.0014 are both 60.001 at three decimals but 60.0012 and 60.0014 at four,
    // so the result is 4. An empty list or a single value gives 3.
    if (std::unique(t.begin(), t.end()) == t.end()) return d;
  }
  return 9;
}

// Returns a reference, so an assignment through it changes the graphic settings themselves.
auto& drawing_options() { return nv::model::graphic_settings().Drawing_Options; }

}  // namespace

// The order matters: the widgets are created first, then the connections, then Form_Load, which
// uses nearly all of them. A widget added here must exist before the loops near the end that index
// TXT and cmd.
SetColor::SetColor(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetColor");
  setWindowTitle("Color Display Settings...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog
  TB = new QTabWidget(this);
  outer->addWidget(TB);

  auto colour_box = [this](const char* tip) {
    auto* b = new ColourBox(this);
    b->setToolTip(tip);
    b->setFixedWidth(90);
    return b;
  };

  // Tab 0: the default colours.
  {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox("Default Colors...");
    v->addWidget(frame);
    auto* g = new QGridLayout(frame);
    PNL_BACK = colour_box("Click In The Color Box To Set The GDI Display's Background Color");
    LST_PIPE = new QComboBox;
    LST_PIPE->setToolTip("Pipe Line Color - Select An Item From The List");
    PNL_PIPE = colour_box("Click In The Color Box To Set The Display Color For The Pipe Lines");
    PNL_NODE = colour_box("Click In The Color Box To Set The Display Color For The Node Symbols");
    PNL_SYM = colour_box("Click In The Color Box To Set The Display Color For The Piping Symbols");
    PNL_CUST = colour_box("Click In The Color Box To Set The Display Color For The Customer Symbols");
    PNL_VATT = colour_box("Click In The Color Box To Set The Display Color For The Attribute Valve Symbols");
    PNL_GTX = colour_box("Click In The Color Box To Set The Display Color For The User Text Features");
    PNL_INSERT = colour_box("Click In The Color Box To Set The Display Color For The Grips");
    g->addWidget(new QLabel("GDI Background:"), 0, 0);
    g->addWidget(PNL_BACK, 0, 1);
    g->addWidget(new QLabel("Pipe Lines:"), 1, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(LST_PIPE, 1);
    row->addWidget(PNL_PIPE);
    g->addLayout(row, 1, 1);
    g->addWidget(new QLabel("Node Symbols:"), 2, 0);
    g->addWidget(PNL_NODE, 2, 1);
    g->addWidget(new QLabel("Pipe Symbols:"), 3, 0);
    g->addWidget(PNL_SYM, 3, 1);
    g->addWidget(new QLabel("Customer Symbols:"), 0, 2);
    g->addWidget(PNL_CUST, 0, 3);
    g->addWidget(new QLabel("Valve Node:"), 1, 2);
    g->addWidget(PNL_VATT, 1, 3);
    g->addWidget(new QLabel("User Text:"), 2, 2);
    g->addWidget(PNL_GTX, 2, 3);
    g->addWidget(new QLabel("Grips:"), 3, 2);
    g->addWidget(PNL_INSERT, 3, 3);
    cmd[1] = new QPushButton("Apply &Default Colors");
    cmd[1]->setToolTip("Click To Apply The Default Colors");
    g->addWidget(cmd[1], 4, 0, 1, 4);
    v->addStretch();
    TB->addTab(page, "Default Colors");
  }
  // Tab 1: colour by query.
  {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox("Color By Query...");
    v->addWidget(frame);
    auto* g = new QGridLayout(frame);
    auto* b = colour_box("Click In The Color Box To Set The Query Specification Color");
    // The colour boxes share the TXT array with the line edits, so elements 6 to 14 must be
    // ColourBox objects. box() casts them back without a check.
    TXT[6] = b;
    g->addWidget(new QLabel("Color:"), 0, 0);
    g->addWidget(b, 0, 1);
    cmd[5] = new QPushButton("Define &Query Specifications");
    cmd[5]->setToolTip("Click To Define The Query Specification");
    cmd[2] = new QPushButton("&Apply Query Colors");
    cmd[2]->setToolTip("Click To Apply The Query Colors");
    g->addWidget(cmd[5], 1, 0, 1, 2);
    g->addWidget(cmd[2], 2, 0, 1, 2);
    v->addStretch();
    TB->addTab(page, "Color By Query");
  }
  // Tab 2: range colours.
  {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox("Color By Range...");
    v->addWidget(frame);
    auto* g = new QGridLayout(frame);
    LST_ITEM = new QComboBox;
    LST_ITEM->setToolTip("Available Range Items - Select An Item From The List");
    LST_ITEM->setMinimumWidth(230);
    LST[1] = new QComboBox;
    LST[1]->setToolTip("Dimensional Units - Select An Item From The List");
    lbl[5] = new QLabel("Units:");
    g->addWidget(new QLabel("Item:"), 0, 0);
    g->addWidget(LST_ITEM, 0, 1, 1, 3);
    g->addWidget(lbl[5], 0, 4);
    g->addWidget(LST[1], 0, 5, 1, 2);
    lbl[7] = new QLabel("From...");
    lbl[9] = new QLabel("To...");
    lbl[8] = new QLabel("From...");
    lbl[10] = new QLabel("To...");
    g->addWidget(lbl[7], 1, 1);
    g->addWidget(lbl[9], 1, 2);
    g->addWidget(lbl[8], 1, 5);
    g->addWidget(lbl[10], 1, 6);
    // Range k owns three boxes: colour 6+k, From 13+2k and To 14+2k. Ranges 1 to 4 fill the left
    // half, 5 to 8 the right. Range 6, for example, has colour box 12, From 25 and To 26, and
    // stands in grid row 3 starting at column 4.
    for (int16_t k = 1; k <= 8; ++k) {
      auto* c = colour_box("Click In The Color Box To Set Range Color");
      c->setFixedWidth(40);
      TXT[size_t(6 + k)] = c;
      for (int16_t i : {int16_t(13 + 2 * k), int16_t(14 + 2 * k)}) {
        auto* t = new QLineEdit;
        t->setFixedWidth(110);
        TXT[size_t(i)] = t;
      }
      const int col = k <= 4 ? 0 : 4, line = 2 + (k - 1) % 4;
      g->addWidget(c, line, col);
      g->addWidget(TXT[size_t(13 + 2 * k)], line, col + 1);
      g->addWidget(TXT[size_t(14 + 2 * k)], line, col + 2);
    }
    g->setColumnMinimumWidth(3, 20);
    TXT[15]->setText("Below");
    TXT[30]->setText("Above");
    for (int16_t i = 15; i <= 30; ++i) {
      // Only the To boxes of ranges 1 to 7 take typing. The From boxes follow the limit before
      // them, and 15 and 30 keep their fixed words.
      const bool typed = i >= 16 && i <= 28 && i % 2 == 0;
      TXT[size_t(i)]->setReadOnly(!typed);
      TXT[size_t(i)]->setToolTip(typed ? "Upper Range Limit - Type A Value" : "Calculated Value");
    }
    cmd[7] = new QPushButton("All&ocate");
    cmd[7]->setToolTip("Click To Calculate Range Values By Same Sized Groups");
    cmd[6] = new QPushButton("Ca&lculate");
    cmd[6]->setToolTip("Click To Calculate Range Values By The Maximum And Minimum Values");
    CMD_APPLY_RANGE = new QPushButton("&Apply Range Colors");
    CMD_APPLY_RANGE->setToolTip("Click To Apply The Range Colors");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd[7]);
    buttons->addWidget(cmd[6]);
    buttons->addWidget(CMD_APPLY_RANGE);
    g->addLayout(buttons, 6, 0, 1, 7);
    v->addStretch();
    TB->addTab(page, "Range Colors");
  }
  auto* bottom = new QHBoxLayout;
  cmd[4] = new QPushButton("&Save Feature Colors");
  CMD_RESET = new QPushButton("&Reset Feature Colors");
  cmd[0] = new QPushButton("&Close");
  bottom->addWidget(cmd[4]);
  bottom->addWidget(CMD_RESET);
  bottom->addStretch();
  bottom->addWidget(cmd[0]);
  outer->addLayout(bottom);

  // Number 3 is left out because cmd[3] stays null; that result number belongs to
  // CMD_APPLY_RANGE_Click.
  for (int16_t i : {0, 1, 2, 4, 5, 6, 7}) {
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a limit box would
    // then press one instead of moving the focus.
    cmd[size_t(i)]->setAutoDefault(false);
    connect(cmd[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  CMD_RESET->setAutoDefault(false);
  CMD_APPLY_RANGE->setAutoDefault(false);
  connect(CMD_RESET, &QPushButton::clicked, this, [this] { CMD_RESET_Click(); });
  connect(CMD_APPLY_RANGE, &QPushButton::clicked, this, [this] { CMD_APPLY_RANGE_Click(); });
  for (ColourBox* b : {PNL_BACK, PNL_PIPE, PNL_NODE, PNL_SYM, PNL_CUST, PNL_VATT, PNL_GTX, PNL_INSERT})
    connect(b, &ColourBox::clicked, b, [b] { b->pick(); });
  for (int16_t i = 6; i <= 14; ++i) {
    ColourBox* b = box(i);
    connect(b, &ColourBox::clicked, b, [b] { b->pick(); });
  }
  // A typed limit is the next range's From value at once.
  for (int16_t i = 16; i <= 28; i += 2) {
    QLineEdit* next = TXT[size_t(i + 1)];
    // textChanged also fires when code calls setText, so the range calculations write just the To
    // boxes and the From boxes follow.
    connect(TXT[size_t(i)], &QLineEdit::textChanged, next, [next](const QString& t) { next->setText(t); });
  }
  // A quantity chosen anew gets bands over the model's own values.
  connect(LST_ITEM, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    // activated comes only from the user's own choice, not from a selection made in code.
    // Form_Load can therefore select the stored quantity without its stored limits being
    // recalculated. The unit list must be refilled first, as the calculation takes its factor from
    // it.
    LST_ITEM_Click();
    Calculate_Range_Limits();
  });
  // Enter in a range box or a list moves on; a limit box takes focus with its text selected.
  for (int16_t i = 15; i <= 30; ++i) TXT[size_t(i)]->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(LST_ITEM), static_cast<QWidget*>(LST[1])})
    w->installEventFilter(this);
  Form_Load();
}

// Selecting the text on focus does not consume the event, so the box still handles it. An Enter
// that has moved the focus is consumed by returning true.
bool SetColor::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w && event->type() == QEvent::FocusIn) {
    for (int16_t i = 16; i <= 28; i += 2)
      if (w == TXT[size_t(i)]) nv::shell::Select_On_Focus(w);
  }
  if (w && nv::shell::Enter_Moves_Focus(this, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

// Valid for 6 to 14 only: the lower elements are null and the higher ones are plain line edits.
ColourBox* SetColor::box(int16_t i) const { return static_cast<ColourBox*>(TXT[size_t(i)]); }

// Copies the stored settings into the widgets. Each setting number here must match the one
// Save_Values writes for the same box.
void SetColor::Form_Load() {
  {
    nv::lists::ComboBoxList l(LST_PIPE);
    nv::lists::Make_List(l, "PIPE_COLOR-", 1);
    // The bounds are those of int16_t, the type the code is cast to.
    nv::lists::Select_List_Code(l, int16_t(Get_View_Whole(19, INT16_MIN, INT16_MAX)));
  }
  show_colour(PNL_PIPE, Get_View_Setting(2));
  show_colour(PNL_BACK, Get_View_Setting(5));
  show_colour(PNL_NODE, Get_View_Setting(1));
  show_colour(PNL_SYM, Get_View_Setting(9));
  show_colour(PNL_CUST, Get_View_Setting(31));
  show_colour(PNL_VATT, Get_View_Setting(25));
  show_colour(PNL_GTX, Get_View_Setting(29));
  show_colour(box(6), Get_View_Setting(11));
  show_colour(PNL_INSERT, drawing_options()[66]);
  // Range colours are stored as texts in consecutive slots: box 7 uses the first, box 14 the
  // eighth. The Tag is rewritten from the rounded number, so Save_Values later stores a plain
  // whole number whatever form the stored text had.
  for (int16_t i = 7; i <= 14; ++i) {
    ColourBox* b = box(i);
    b->Tag = Get_View_Setting_Text(int16_t(kRangeColourText + i - 7));
    int32_t c = 0;
    nv::platform::to_int32_half_even(nv::shell::Text_To_Num(b->Tag), c);
    b->set_back_colour(c);
    b->Tag = std::to_string(c);
  }
  // Limits sit in consecutive slots too, while their boxes are two apart: box 16 is slot 0, box 22
  // slot 3, box 28 slot 6. They are restored as text, so a limit appears as it was typed.
  for (int16_t i = 16; i <= 28; i += 2)
    TXT[size_t(i)]->setText(qs(Get_View_Setting_Text(int16_t(kRangeLimitText + (i - 16) / 2))));
  for (int16_t i = 17; i <= 29; i += 2) TXT[size_t(i)]->setText(TXT[size_t(i - 1)]->text());
  {
    nv::lists::ComboBoxList l(LST_ITEM, true);
    nv::lists::Make_List(l, "RI", 1);
    nv::lists::Select_List_Text(l, Get_View_Setting_Text(kRangeCaptionText), 0);
  }
  // Called by hand because selecting in code raises no activated signal. It must follow the
  // selection above, since it reads the quantity from the list.
  LST_ITEM_Click();
  const QString yellow =
      QString("QLineEdit { background-color: %1; }").arg(nv::platform::qcolor_from_win(kFromColour).name());
  for (int16_t i = 15; i <= 30; i += 2) TXT[size_t(i)]->setStyleSheet(yellow);
  // The loop above visits odd numbers only, so the last box, 30, gets its colour here.
  TXT[30]->setStyleSheet(yellow);
  // Query colours can be applied only after the query button has been used in this showing of the
  // dialog.
  cmd[2]->setEnabled(false);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetColor, 0.5f, 0.5f, 0);
  // The tab saved by Form_Unload. A number outside the present tabs falls back to the first one.
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetColor].tab_index;
  TB->setCurrentIndex(tab >= 0 && tab < TB->count() ? tab : 0);
}

int32_t SetColor::item_code() const {
  nv::lists::ComboBoxList l(LST_ITEM, true);
  return nv::lists::Get_List_Code(l);
}

// Gives 1 for a quantity that is unknown or has no unit set. Otherwise the unit is read from the
// list at the time of the call, so a newly picked unit takes effect at the next Calculate or
// Allocate.
float SetColor::item_factor(int32_t code) const {
  const RangeItem* item = find_range_item(code);
  if (!item || !item->unit_set) return 1;
  return range_unit_factor(code, ansi(LST[1]->currentText()));
}

// Rebuilds the unit list for the selected quantity and hides it, with its label, when there is
// nothing to choose. The model's unit is selected first and a stored unit may then replace it.
void SetColor::LST_ITEM_Click() {
  const int32_t code = item_code();
  const RangeItem* item = find_range_item(code);
  nv::lists::ComboBoxList units(LST[1], true);
  if (item && item->unit_set) {
    nv::lists::Make_Unit_List(units, item->unit_set, 1);
    // The model's own unit, added where the list names it otherwise
    // ("PSIG" beside "Psi"), never the list's first in its place.
    nv::lists::Select_List_Text_Keep(units, nv::shell::model_values().Unit_Names[size_t(item->unit_slot)]);
  } else {
    units.clear();
  }
  if (units.count() == 0) {
    LST[1]->hide();
    lbl[5]->hide();
    return;
  }
  LST[1]->show();
  lbl[5]->show();
  // The unit kept with the ranges is taken only where it is one of this
  // quantity's: a flow's "CFH" must not turn a pressure's list to its first unit.
  const int model_unit = units.list_index();
  const std::string stored = Get_View_Setting_Text(kRangeUnitText);
  if (!stored.empty()) {
    nv::lists::Select_List_Text(units, stored, 1);
    if (units.list_index() < 0) units.set_list_index(model_unit);
  }
}

// Writes every box to the settings without checking anything, so callers run Limits_Are_Numbers
// first. Index is the number of the button that closed the dialog.
void SetColor::Save_Values(int16_t Index) {
  Set_View_Setting(5, tag_value(PNL_BACK));
  Set_View_Setting(2, tag_value(PNL_PIPE));
  {
    nv::lists::ComboBoxList l(LST_PIPE);
    Set_View_Setting(19, nv::lists::Get_List_Code(l));
  }
  Set_View_Setting(1, tag_value(PNL_NODE));
  Set_View_Setting(9, tag_value(PNL_SYM));
  Set_View_Setting(31, tag_value(PNL_CUST));
  Set_View_Setting(25, tag_value(PNL_VATT));
  Set_View_Setting(29, tag_value(PNL_GTX));
  // The grip colour lives in the graphic settings' Drawing_Options, not among the view settings,
  // so it is assigned directly.
  drawing_options()[66] = tag_value(PNL_INSERT);
  Set_View_Setting(11, tag_value(box(6)));
  for (int16_t i = 7; i <= 14; ++i) Set_View_Setting_Text(int16_t(kRangeColourText + i - 7), box(i)->Tag);
  for (int16_t i = 16; i <= 28; i += 2)
    Set_View_Setting_Text(int16_t(kRangeLimitText + (i - 16) / 2), ansi(TXT[size_t(i)]->text()));
  const std::string unit = ansi(LST[1]->currentText());
  Set_View_Setting_Text(kRangeUnitText, unit);
  const int32_t code = item_code();
  const std::string caption = ansi(LST_ITEM->currentText());
  const RangeItem* item = find_range_item(code);
  const auto& h = nv::model::header_globals();
  // The title is the caption with its unit: caption "Pressure" and unit "Psi" give "Pressure,
  // Psi". Three codes take their unit name from the model's header when they have no unit set. Any
  // other quantity without one keeps the bare caption.
  std::string title = caption;
  if (item && item->unit_set)
    title += ", " + unit;
  else if (code == 11)
    title += ", " + h.Efficiency_Unit_Name;
  else if (code == 317)
    title += ", " + h.Viscosity_Unit_Name;
  else if (code == 320)
    title += ", " + h.Heating_Value_Unit_Name;
  Set_View_Setting_Text(kRangeTitleText, title);
  Set_View_Setting_Text(kRangeCodeText, std::to_string(code));
  Set_View_Setting_Text(kRangeCaptionText, caption);
  // All closing paths end with done(0), so this number is what tells them apart afterwards.
  nv::shell::settings_globals().Dialog_Result = Index;
}

// All the limits share one number of decimals, and they keep their order and count, duplicates
// included.
std::vector<std::string> Range_Limit_Texts(const std::vector<double>& limits) {
  const int d = limit_decimals(limits);
  std::vector<std::string> out;
  for (double v : limits) out.push_back(nv::platform::format_fixed(v, d));
  return out;
}

// Divides the range between the smallest and largest value into eight bands of equal step and
// overwrites the seven limit boxes. Nothing is stored yet.
void SetColor::Calculate_Range_Limits() {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t code = item_code();
  // The bands span the values the model holds, not zero to the largest.
  const std::vector<float> values = range_values(code, item_factor(code));
  // Without values both ends stay 0, the step is 0 and all seven limits read 0.000. If all values
  // are equal, each limit is that value.
  double max = 0, min = 0;
  if (!values.empty()) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    min = *lo, max = *hi;
  }
  const double span = std::fabs(max - min) / 8;
  // Values from 0 to 100 give a span of 12.5, which half-even rounding makes 12: the limits run
  // from 12 to 84 and the last band takes the rest. Values from 60 to 62 give 0.25, which rounds
  // to 0, so the step stays 0.25 and the limits run from 60.250 to 61.750.
  double step = nv::platform::round_half_even(span);
  // Whole steps where the span allows them; a span under four keeps its
  // fraction rather than collapsing every limit onto the minimum.
  if (step == 0) step = span;
  const std::vector<std::string> t =
      Range_Limit_Texts({min + step, min + 2 * step, min + 3 * step, min + 4 * step, min + 5 * step,
                         min + 6 * step, min + 7 * step});
  for (int16_t k = 1; k <= 7; ++k) TXT[size_t(14 + 2 * k)]->setText(qs(t[size_t(k - 1)]));
  nv::shell::Set_Busy_Pointer(0);
}

// Sets the limits by rank instead of by value, so that the bands hold about the same number of
// items. The values must be sorted before any are picked.
void SetColor::Allocate_Range_Limits() {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t code = item_code();
  std::vector<float> values = range_values(code, item_factor(code));
  std::sort(values.begin(), values.end());
  const int32_t n = int32_t(values.size());
  // With 20 values, 2.5 rounds half-even to 2, the limits are the 2nd, 4th and so on to the 14th
  // value, and six are left for the last band. The minimum of 1 keeps k * step - 1 from going
  // below zero when there are few values.
  const int32_t step = std::max<int32_t>(1, int32_t(nv::platform::round_half_even(n / 8.0)));
  // The picks are gathered ahead of the writing loop because the number of decimals depends on all
  // of them together.
  std::vector<double> picked;
  for (int32_t k = 1; k <= 7 && k * step <= n; ++k) picked.push_back(values[size_t(k * step - 1)]);
  const int d = limit_decimals(picked);
  // Starts one step before the first limit box, so the first limit kept goes into 16.
  int16_t last = 14;
  float last_value = 0;
  for (int32_t k = 1; k <= 7 && k * step <= n; ++k) {
    const float v = values[size_t(k * step - 1)];
    const QString t = qs(nv::platform::format_fixed(v, d));
    // A limit that reads like the one before would make an empty band, so it is skipped and later
    // ones move up. Picks of 5, 5, 7, 9, 9, 12, 12 fill boxes 16 to 22 with 5, 7, 9 and 12.
    if (t == TXT[size_t(last)]->text()) continue;
    last = int16_t(last + 2);
    TXT[size_t(last)]->setText(t);
    last_value = v;
  }
  // The boxes left over repeat the last limit, in that example 12 in boxes 24 to 28, so no limit
  // from an earlier calculation remains. With no values at all, every box reads 0.000.
  for (int16_t i = int16_t(last + 2); i <= 28; i += 2)
    TXT[size_t(i)]->setText(qs(nv::platform::format_fixed(last_value, d)));
  nv::shell::Set_Busy_Pointer(0);
}

// Stops at the first box that fails, so one message at a time reaches the user. Box 16 is named as
// Range 1 and box 28 as Range 7.
bool SetColor::Limits_Are_Numbers() {
  for (int16_t i = 16; i <= 28; i += 2) {
    QLineEdit* t = TXT[size_t(i)];
    // A limit left empty sets no range, as before.
    if (t->text().trimmed().isEmpty()) continue;
    double v = 0;
    if (!nv::shell::Typed_Box_Number(
            t, v,
            nv::shell::Within_Single("Range " + std::to_string((i - 16) / 2 + 1) + " Upper Limit", "Legend")))
      return false;
  }
  return true;
}

void SetColor::CMD_Click(int16_t index) {
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 4:
      // The check comes before any saving: one bad limit leaves all settings as they were and the
      // dialog open.
      if (!Limits_Are_Numbers()) return;
      Save_Values(index);
      done(0);
      break;
    case 5: {
      // The caller number is set before SetQuery runs, so it is already in place for it. The
      // dialog stays open, and the query colours can be applied from now on.
      EditorSeams& s = editor_seams();
      s.Query_Caller = 45;
      s.SetQuery();
      cmd[2]->setEnabled(true);
      break;
    }
    case 6:
      Calculate_Range_Limits();
      break;
    case 7:
      Allocate_Range_Limits();
      cmd[2]->setEnabled(false);
      break;
  }
}

// Same course as the closing buttons in CMD_Click, with 3 as the result number.
void SetColor::CMD_APPLY_RANGE_Click() {
  if (!Limits_Are_Numbers()) return;
  Save_Values(3);
  done(0);
}

void SetColor::CMD_RESET_Click() {
  call_method("CMD_ResetColorAll");
  // The repaint comes second so that the image is drawn after the reset has run.
  Paint_Image(0, 0);
}

// Keeps the tab in view along with the placement; Form_Load reads it back from the same form
// entry.
void SetColor::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetColor, int16_t(TB->currentIndex()), 0);
}

void Show_SetColor() {
  SetColor d(nv::shell::main_window_hooks().Main_Window());
  // The callback does what the Close button does, so leaving that way also checks the limits and
  // stores the settings, and a bad limit keeps done from being called.
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::editor
