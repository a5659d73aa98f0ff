/*
 * Converts a typed value between dimensional units on one tab and between amounts of fuel of equal
 * heat on the other. A choice in a list first rebuilds the lists that depend on it and then
 * recalculates, so each unit list fits its dimension or fuel. Loaded holds calculation back until
 * Form_Load has filled everything. The boxes and lists are saved on closing and read back in the
 * same order, and the fuel tab can also be saved to and opened from a file of its own.
 */
#include "analysis/calculators/CalcConversion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/calculator_messages.h"
#include "analysis/calculators/calculator_window.h"
#include "analysis/calculators/conversion_tables.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "choosers/choose_file.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {

namespace {

// Save_KV40 writes this as the first line and Get_KV40 compares its 8 characters; a tag of another
// length needs that count changed too.
constexpr const char* kKv40Tag = "KV40_ENG";

// The window deletes itself on closing. A QPointer then turns null by itself, where a plain
// pointer would be left dangling.
QPointer<CalcConversion>& the_window() {
  static QPointer<CalcConversion> w;
  return w;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QComboBox* c) { return c->currentText().toStdString(); }
std::string text(const QLineEdit* b) { return b->text().toStdString(); }
// No selection gives -1, so that it is not mistaken for the code of the first item.
int16_t code_of(const QComboBox* c) {
  return c->currentIndex() < 0 ? int16_t(-1) : int16_t(c->itemData(c->currentIndex()).toInt());
}

// "0.0" and one more "0" for each character after the first point of the
// typed value.
std::string result_pattern(const std::string& typed) {
  std::string p = "0.0";
  // Typing 12.345 gives three more zeros, "0.0000", so the result shows one decimal more than was
  // typed. Without a point the pattern stays "0.0".
  if (const size_t dot = typed.find('.'); dot != std::string::npos) p.append(typed.size() - dot - 1, '0');
  return p;
}

// Fuel amounts differ by orders of magnitude: a result keeps at least
// three significant digits, so that a gallon of oil for a cubic foot of gas
// does not show as 0.01.
std::string fuel_pattern(const std::string& typed, double v) {
  std::string p = result_pattern(typed);
  if (v != 0 && std::isfinite(v) && std::fabs(v) < 1) {
    // Decimals for three significant digits. For v = 0.00721 the logarithm floors to -3, so 5 are
    // needed; a typed "1.0" brings 2, three zeros are added and 0.00721 shows in full.
    const int need = 2 - int(std::floor(std::log10(std::fabs(v))));
    const int have = int(p.size()) - 2;
    if (need > have) p.append(size_t(need - have), '0');
  }
  return p;
}

const char* set_key_of(int16_t code) {
  const ConversionSet* s = conversion_set(code);
  return s ? s->list_key : nullptr;
}

}  // namespace

CalcConversion::CalcConversion(QWidget* parent) : QWidget(parent) {
  setObjectName("CalcConversion");
  setWindowTitle("Conversion Calculator...");
  // Customising the hints and asking for the title alone leaves out the title bar's close button,
  // so the Close button on the form is the visible way out.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
}

CalcConversion::~CalcConversion() {
  // Cleared before the base destructors run, so that instance() does not hand out a half-destroyed
  // window. The comparison leaves the pointer alone if it refers to another window.
  if (the_window() == this) the_window() = nullptr;
}

CalcConversion* CalcConversion::instance() { return the_window().data(); }

std::string CalcConversion::calc_file_path() { return calc_ini_path("CalcConversion"); }

void CalcConversion::build() {
  auto* top = new QVBoxLayout(this);
  TB = new QTabWidget;
  TB->setObjectName("TB");
  const char* units_tip = "Dimensional Units - Select An Item From The List";
  const char* fuel_tip = "Fuel/Energy Type - Select An Item From The List";
  // Creates list i and keeps it at LST[i]. Lists 0 and 1 are the known and converted fuels, 2 and
  // 3 their units, 4 and 5 the known and converted dimensional units; the code below relies on
  // these numbers.
  auto combo = [this](int i, const char* tip) {
    auto* c = new QComboBox;
    c->setObjectName(QString("LST_%1").arg(i));
    c->setToolTip(tip);
    c->setMinimumContentsLength(i <= 1 ? 24 : 14);
    c->setMaxVisibleItems(16);
    c->installEventFilter(this);
    connect(c, &QComboBox::currentIndexChanged, this, [this, i] { LST_Click(i); });
    LST[size_t(i)] = c;
    return c;
  };
  for (int i = 0; i < 2; ++i) {
    DAT[size_t(i)] = new QLineEdit;
    DAT[size_t(i)]->setObjectName(QString("DAT_%1").arg(i));
    DAT[size_t(i)]->setToolTip("Known (Base) Value - Type A Value");
    DAT[size_t(i)]->setAlignment(Qt::AlignRight);
    DAT[size_t(i)]->setMinimumWidth(110);
    DAT[size_t(i)]->installEventFilter(this);
    PNL[size_t(i)] = new QLineEdit;
    PNL[size_t(i)]->setObjectName(QString("PNL_%1").arg(i));
    PNL[size_t(i)]->setToolTip("Calculated Value");
    PNL[size_t(i)]->setReadOnly(true);
    PNL[size_t(i)]->setFocusPolicy(Qt::NoFocus);
    PNL[size_t(i)]->setAlignment(Qt::AlignRight);
    PNL[size_t(i)]->setMinimumWidth(110);
  }
  // Frames 0 and 3 hold the known values, 1 and 2 the converted ones.
  for (int i = 0; i < 4; ++i) {
    FRM[size_t(i)] = new QGroupBox(i == 0 || i == 3 ? "Known Value..." : "Converted Value...");
    FRM[size_t(i)]->setObjectName(QString("FRM_%1").arg(i));
  }

  auto* units = new QWidget;
  auto* ul = new QVBoxLayout(units);
  auto* k = new QHBoxLayout(FRM[3]);
  k->addWidget(DAT[1]);
  k->addWidget(combo(4, units_tip));
  auto* c = new QHBoxLayout(FRM[2]);
  c->addWidget(PNL[1]);
  c->addWidget(combo(5, units_tip));
  ul->addWidget(FRM[3]);
  ul->addWidget(FRM[2]);
  ul->addStretch();
  TB->addTab(units, "Dimensional &Units");

  auto* fuels = new QWidget;
  auto* fl = new QVBoxLayout(fuels);
  auto* kf = new QGridLayout(FRM[0]);
  kf->addWidget(DAT[0], 0, 0);
  kf->addWidget(combo(2, units_tip), 0, 1);
  kf->addWidget(combo(0, fuel_tip), 1, 0, 1, 2);
  auto* cf = new QGridLayout(FRM[1]);
  cf->addWidget(PNL[0], 0, 0);
  cf->addWidget(combo(3, units_tip), 0, 1);
  cf->addWidget(combo(1, fuel_tip), 1, 0, 1, 2);
  fl->addWidget(FRM[0]);
  fl->addWidget(FRM[1]);
  auto* files = new QHBoxLayout;
  const char* captions[3] = {"&Close", "&Open...", "Sa&ve..."};
  const char* tips[3] = {"Click To Exit", "Click To Open A Saved Fuel Conversion",
                         "Click To Save The Fuel Conversion To A File"};
  for (int i = 0; i < 3; ++i) {
    CMD[size_t(i)] = new QPushButton(captions[i]);
    CMD[size_t(i)]->setObjectName(QString("CMD_%1").arg(i));
    CMD[size_t(i)]->setToolTip(tips[i]);
  }
  files->addStretch();
  files->addWidget(CMD[1]);
  files->addWidget(CMD[2]);
  fl->addLayout(files);
  TB->addTab(fuels, "&Fuel Types");
  // Connected after both tabs are added, because adding the first tab already changes the current
  // index and would call TB_Click before the window is complete.
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  connect(CMD[0], &QPushButton::clicked, this, [this] { close(); });
  connect(CMD[1], &QPushButton::clicked, this, [this] { Open_KV40(); });
  connect(CMD[2], &QPushButton::clicked, this, [this] { Save_KV40_As(); });
  top->addWidget(TB);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(CMD[0]);
  top->addLayout(b);
}

// Selects the item with this text, or the first item when there is no match, so a name the list no
// longer has does not leave it blank.
void CalcConversion::select_text(int list, const std::string& t) {
  nv::lists::ComboBoxList l(LST[size_t(list)]);
  nv::lists::Select_List_Text(l, t);
  if (LST[size_t(list)]->currentIndex() < 0 && LST[size_t(list)]->count() > 0)
    LST[size_t(list)]->setCurrentIndex(0);
}

void CalcConversion::Form_Load() {
  // Makes Calc_Val return at once while the lists and boxes are still being filled.
  Loaded = 0;
  Converted_Set_Key.clear();
  {
    // Filling would otherwise run LST_Click for half-built lists. The dependent lists 2, 3 and 5
    // are filled later, when a selection is made with signals on again.
    const QSignalBlocker b0(LST[0]), b1(LST[1]), b4(LST[4]);
    nv::lists::ComboBoxList f0(LST[0], true), f1(LST[1], true), u(LST[4], true);
    Make_Conv_List(f0, "FUEL_TYPE", 1);
    Make_Conv_List(f1, "FUEL_TYPE", 1);
    const std::string gas = model_gas_name();
    // The model's own gas is added to both fuel lists unless it is already there, which avoids a
    // duplicate entry.
    if (LST[0]->findText(q(gas), Qt::MatchExactly) < 0) {
      f0.add_item(gas, 1);
      f1.add_item(gas, 1);
    }
    Make_Conv_List(u, "EUS", 1);
    for (const char* key : {"ENERGY", "HVUS", "LENUS", "PUS", "QUS", "TUS", "VUS", "VELUS", "VOLUS", "WT"})
      Make_Conv_List(u, key, 0);
    // Starting from no selection makes the next choice count as a change, even of the first item,
    // so its signal fills the dependent list.
    for (int i : {0, 1, 4}) LST[size_t(i)]->setCurrentIndex(-1);
  }
  if (nv::model::File_Exists(calc_file_path()) != 0) {
    nv::platform::VbTextReader in;
    if (in.open(calc_file_path())) {
      std::string t;
      // Reads two numbers and six list texts in the order Form_Unload writes them. Fuels 0 and 1
      // come before units 2 and 3, and 4 before 5, since choosing the former rebuilds the latter.
      // A short file leaves the remaining fields as they are.
      if (in.input_text(t)) DAT[0]->setText(q(t));
      if (in.input_text(t)) DAT[1]->setText(q(t));
      TB->setCurrentIndex(1);
      for (int i : {0, 1, 2, 3})
        if (in.input_text(t)) select_text(i, t);
      TB->setCurrentIndex(0);
      for (int i : {4, 5})
        if (in.input_text(t)) select_text(i, t);
    }
  } else {
    TB->setCurrentIndex(0);
    DAT[1]->setText("1.0");
    select_text(4, nv::shell::model_values().Unit_Names[2]);
    select_text(5, nv::shell::model_values().Unit_Names[2]);
    TB->setCurrentIndex(1);
    DAT[0]->setText("1.0");
    select_text(0, "Natural Gas - 1000 Btu/cf");
    select_text(1, "Natural Gas - 1000 Btu/cf");
  }
  for (auto* p : PNL) p->setStyleSheet("background-color: rgb(255, 255, 192)");
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcConversion, 0.5f, 0.33f, 1);
  // Called directly, because the tab may already be the current one and send no signal. This sets
  // the enabled frames; the calculation it asks for waits until Loaded is 1.
  TB_Click();
  // What the settings file keeps of a box left holding no number: the
  // number it showed, or the file's own text when that was none.
  for (size_t i = 0; i < kept_.size(); ++i)
    if (!nv::shell::Typed_Number_Text(text(DAT[i]), kept_[i])) kept_[i] = text(DAT[i]);
  Loaded = 1;
  Calc_Val();
}

// Gives the box's number as normalised text, or the text kept at loading when the box holds no
// number, so that a mistyped value does not replace the stored one.
std::string CalcConversion::file_number(size_t box) const {
  std::string t;
  return nv::shell::Typed_Number_Text(text(DAT[box]), t) ? t : kept_[box];
}

void CalcConversion::Form_Unload() {
  // Runs its work once, so a second call cannot write the file and the placement again.
  if (unloaded_) return;
  unloaded_ = true;
  nv::platform::VbTextWriter out;
  if (nv::model::Side_File_Opened(out, calc_file_path())) {
    out.print_line(file_number(0));
    out.print_line(file_number(1));
    for (int i = 0; i < 6; ++i) out.print_line(text(LST[size_t(i)]));
    nv::model::Side_File_Closed(out);
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcConversion, int16_t(TB->currentIndex()), 1);
}

void CalcConversion::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

bool CalcConversion::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the key from reaching the widget as well. A key handled in a value box
  // recalculates; one handled in a list does so through the list's own signal if the selection
  // moves.
  if (calculator_key(watched, event)) {
    if (qobject_cast<QLineEdit*>(watched)) Calc_Val();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CalcConversion::TB_Click() {
  // All four frames are switched off first, then the two of the current tab switched on, so the
  // hidden tab's boxes stay disabled.
  for (auto* f : FRM) f->setEnabled(false);
  if (TB->currentIndex() == 0) {
    FRM[2]->setEnabled(true);
    FRM[3]->setEnabled(true);
  } else {
    FRM[0]->setEnabled(true);
    FRM[1]->setEnabled(true);
  }
  Calc_Val();
}

void CalcConversion::LST_Click(int index) {
  if (index >= 4)
    Set_Conv_Units(index);
  else
    Set_Fuel_Units(index);
  if (Loaded == 1) Calc_Val();
}

// Rebuilds the converted units when the known unit moves to another dimension. Within the same
// dimension it returns early, so the chosen converted unit survives.
void CalcConversion::Set_Conv_Units(int index) {
  if (index != 4) return;
  const char* key = set_key_of(code_of(LST[4]));
  // An item that belongs to no set takes the present key, which makes the comparison below leave
  // list 5 alone.
  const std::string k = key ? key : Converted_Set_Key;
  if (k == Converted_Set_Key) return;
  {
    // Signals are held so that clearing and refilling do not calculate with a list in between;
    // LST_Click does that once afterwards.
    const QSignalBlocker b(LST[5]);
    nv::lists::ComboBoxList l(LST[5], true);
    Make_Conv_List(l, k, 1);
    LST[5]->setCurrentIndex(-1);
  }
  Converted_Set_Key = k;
  const QSignalBlocker b(LST[5]);
  // A new dimension starts with the known unit on both sides, or with the first unit if that text
  // is not found.
  select_text(5, text(LST[4]));
}

// Fuel list 0 governs unit list 2, and fuel list 1 governs list 3. The unit chosen before is
// selected again if the new fuel's list has it; otherwise the first one is.
void CalcConversion::Set_Fuel_Units(int index) {
  if (index > 1) return;
  QComboBox* units = LST[size_t(index + 2)];
  const std::string kept = text(units);
  const char* key = fuel_family_key(code_of(LST[size_t(index)]));
  if (*key != '\0') {
    const QSignalBlocker b(units);
    nv::lists::ComboBoxList l(units);
    Make_Conv_List(l, key, 1);
    units->setCurrentIndex(-1);
    select_text(index + 2, kept);
  }
  // The first known fuel chosen is copied to an empty converted list, whose own signal then fills
  // its units.
  if (index == 0 && LST[1]->currentIndex() < 0) select_text(1, text(LST[0]));
}

void CalcConversion::Calc_Val() {
  if (Loaded == 0) return;
  if (TB->currentIndex() == 0)
    Calc_Unit_Conv();
  else
    Calc_Fuel_Conv();
}

void CalcConversion::Calc_Unit_Conv() {
  auto factor = [](QComboBox* c) {
    const ConversionSet* s = conversion_set(code_of(c));
    // An item without a set or a factor key counts as 1, which leaves the value unscaled.
    if (!s || *s->factor_key == '\0') return 1.0;
    return nv::shell::Get_Unit_Factor(s->factor_key, text(c));
  };
  // A value taken or none: no result stands beside a box that gave none.
  double V = 0;
  if (!calculator_number(DAT[1], V)) {
    PNL[1]->setText(calc_text::kNoResult);
    return;
  }
  double r = 0;
  // Temperature scales differ by an offset as well as a ratio, so they cannot go through the
  // factors. One list showing a temperature is enough to take this path.
  if (code_of(LST[4]) == 8 || code_of(LST[5]) == 8) {
    r = nv::shell::Convert_Temperature(text(LST[4]), text(LST[5]), V);
  } else {
    // A single, as the result is kept; one past its range is none.
    r = V * factor(LST[4]) / factor(LST[5]);
    // The range is tested first, since converting a double beyond the range of a float is
    // undefined. Such a value goes on to pattern_text unrounded.
    if (nv::store::single_in_range(r)) r = float(r);
  }
  PNL[1]->setText(q(pattern_text(r, result_pattern(text(DAT[1])))));
}

float CalcConversion::Get_Fuel_Fact(int fuel_list, int unit_list) const {
  return fuel_heat(text(LST[size_t(fuel_list)]), text(LST[size_t(unit_list)]));
}

void CalcConversion::Calc_Fuel_Conv() {
  const float Fk = Get_Fuel_Fact(0, 2);
  double V = 0;
  if (!calculator_number(DAT[0], V)) {
    PNL[0]->setText(calc_text::kNoResult);
    return;
  }
  const float Fc = Get_Fuel_Fact(1, 3);
  // A converted fuel or unit without a heat value would mean dividing by zero, so no result is
  // shown.
  if (Fc == 0) {
    PNL[0]->setText(calc_text::kNoResult);
    return;
  }
  // Turns the amount into heat and the heat into the other fuel: 2 units of 1000 each equal 4
  // units of 500.
  const double r = V * double(Fk) / double(Fc);
  PNL[0]->setText(q(pattern_text(r, fuel_pattern(text(DAT[0]), r))));
}

// ---- the companion program's fuel conversion file --------------------------------

void CalcConversion::Save_KV40(const std::string& path) {
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, path)) return;
  out.print_line(kKv40Tag);
  out.print_line(file_number(0));
  // The order matches Get_KV40, which needs both fuels before their units because choosing a fuel
  // rebuilds its unit list.
  for (int i = 0; i < 4; ++i) out.print_line(text(LST[size_t(i)]));
  nv::model::Side_File_Closed(out);
}

// Checks the tag before touching a box, so a refused file leaves the tab unchanged. False means
// the user has already seen the message.
bool CalcConversion::Get_KV40(const std::string& path) {
  nv::platform::VbTextReader in;
  std::string t;
  // Any other file would fill the fuel tab with its lines.
  if (!in.open(path) || !in.line_input(t) || t.compare(0, 8, kKv40Tag) != 0) {
    nv::platform::msg_box("Incorrect File Type...", calc_text::kErrorTitle, NV_MB_CRITICAL);
    return false;
  }
  if (in.input_text(t)) DAT[0]->setText(q(t));
  for (int i = 0; i < 4; ++i)
    if (in.input_text(t)) select_text(i, t);
  // Needed even though the lists recalculate on a change: setting the amount alone, or choosing
  // items already selected, starts no calculation.
  Calc_Val();
  return true;
}

void CalcConversion::Open_KV40() {
  std::string path = nv::shell::settings_globals().Model_Folder + "*.eng";
  std::string pattern = "*.eng";
  int16_t result = 0;
  nv::shell::Choose_File(path, "Fuel Conversion Filename To Open...", 1, result, 1, pattern);
  // A result of -1 means no file was chosen, and path must not be used then.
  if (result != -1) Get_KV40(path);
}

void CalcConversion::Save_KV40_As() {
  // The fuel amount is one number before a file is asked for.
  if (refuse_first_unusable(std::array{DAT[0]})) return;
  std::string path = nv::shell::settings_globals().Model_Folder + "*.eng";
  std::string pattern = "*.eng";
  int16_t result = 0;
  nv::shell::Choose_File(path, "Fuel Conversion Filename To Save...", 2, result, 1, pattern);
  if (result == -1) return;
  // A name typed without an extension gets the one the open dialog filters by, so the file is
  // listed there later.
  if (nv::model::Get_Extension(path).empty()) path += ".eng";
  Save_KV40(path);
}

// Goes through the shared window pointer, so asking again while the calculator is open can find
// the existing window.
CalcConversion* Show_CalcConversion() { return show_single_calculator(the_window()); }

}  // namespace nv::analysis
