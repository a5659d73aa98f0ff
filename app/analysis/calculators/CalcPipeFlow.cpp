/*
 * Solves a pipe segment for the one quantity the user marks, from the other values in the boxes.
 * Form_Load fills the lists and restores the last inputs or the defaults; LBL_Click marks the
 * unknown by underlining its caption and setting Calc_Parameter. Calc_Pipe_Segment converts the
 * boxes to base units in a PipeSegmentCase, has Calc_Pipe_Equation solve it and writes the answer
 * back into the unknown's own box, with the side results in TXT. Load_Complete and Auto_Recalc
 * hold the list and caption handlers back until the controls are filled and a calculation makes
 * sense. The underline and the box texts are the state that saving and the report read.
 */
#include "analysis/calculators/CalcPipeFlow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/calculator_messages.h"
#include "analysis/calculators/calculator_seams.h"
#include "analysis/calculators/calculator_window.h"
#include "analysis/calculators/pipe_equations.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "calc/core/flow_kernel.h"
#include "editing/fittings.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/property_tables.h"
#include "solver/nv10calc.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"
#include "tables/fnct_report.h"

namespace nv::analysis {

namespace {

// A QPointer turns null when its widget is deleted, so a window that was closed is not mistaken
// for an open one.
QPointer<CalcPipeFlow>& the_window() {
  static QPointer<CalcPipeFlow> w;
  return w;
}

// Indexed by Calc_Parameter, which equals the number of the clicked caption: 0 Diameter, 1 Length,
// 2 Efficiency, 3 Roughness, 4 Flow Rate, 5 In Pressure, 6 Out Pressure. The three orders have to
// stay the same.
constexpr const char* kSolveCodes[7] = {"D", "L", "E", "R", "Q", "P1", "P2"};
const QColor kResultBack(255, 255, 192);
// Also a state: shown_red compares a box's text color with this very value.
const QColor kBrightRed(255, 0, 0);
constexpr double kPi = 3.1415926535;

// The second argument is a quantity index of Get_Num_Format, not a number of decimals.
std::string fmt(double v, int16_t index) { return pattern_text(v, nv::shell::Get_Num_Format(index)); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// A label that reports a click.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, std::function<void()> click) : QLabel(text), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    // Calling an empty std::function throws, so a label without a handler has to be tested for.
    if (click_) click_();
  }

 private:
  std::function<void()> click_;
};

}  // namespace

// The window deletes itself on close, so it has to be created with new, and a pointer to it is
// good only while it is open.
CalcPipeFlow::CalcPipeFlow(QWidget* parent) : QWidget(parent) {
  setObjectName("CalcPipeFlow");
  setWindowTitle("Pipe Segment Calculator...");
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
}

// Clears the shared pointer only if it still names this window, so a window opened later under the
// same pointer is not forgotten.
CalcPipeFlow::~CalcPipeFlow() {
  if (the_window() == this) the_window() = nullptr;
}

CalcPipeFlow* CalcPipeFlow::instance() { return the_window().data(); }

std::string CalcPipeFlow::calc_file_path() { return calc_ini_path("CalcPipeFlow"); }

std::string CalcPipeFlow::report_path() { return calc_report_path("CalcPipeFlow", ".clc_pipe.rpt"); }

// ---- controls -------------------------------------------------------------

void CalcPipeFlow::build() {
  // Captions 0 to 7 answer a click; the others are plain labels. Caption 7 (Equation) is clickable
  // too, but LBL_Click passes over it because an equation cannot be solved for.
  auto label = [this](int i, const char* text) {
    LBL[size_t(i)] = i <= 7 ? new ClickLabel(text, [this, i] { LBL_Click(i); }) : new QLabel(text);
    LBL[size_t(i)]->setObjectName(QString("LBL_%1").arg(i));
    return LBL[size_t(i)];
  };
  auto combo = [this](int i, bool editable, const char* tip) {
    auto* c = new QComboBox;
    c->setObjectName(QString("LST_%1").arg(i));
    c->setEditable(editable);
    c->setToolTip(tip);
    c->setMinimumContentsLength(i == 6 ? 22 : 10);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->installEventFilter(this);
    LST[size_t(i)] = c;
    // The fittings list uses activated, which comes from the user alone and also when the same
    // entry is picked again, so two equal fittings can be attached one after the other. The other
    // lists react to any change of index, including one made by code.
    if (i == 3)
      connect(c, &QComboBox::activated, this, [this] { LST_Click(3); });
    else
      connect(c, &QComboBox::currentIndexChanged, this, [this, i] { LST_Click(i); });
    return c;
  };
  auto data = [this](int i, const char* tip) {
    auto* d = new QLineEdit;
    d->setObjectName(QString("DAT_%1").arg(i));
    d->setToolTip(tip);
    d->installEventFilter(this);
    // textEdited comes from typing only, not from setText. With textChanged, writing a solved
    // value into its box would wipe the results just shown.
    connect(d, &QLineEdit::textEdited, this, [this] { Clear_Form(); });
    DAT[size_t(i)] = d;
    return d;
  };
  auto result = [this](int i) {
    auto* t = new QLineEdit;
    t->setObjectName(QString("TXT_%1").arg(i));
    t->setReadOnly(true);
    t->setToolTip("Calculated Value");
    t->installEventFilter(this);
    TXT[size_t(i)] = t;
    return t;
  };
  const char* units_tip = "Dimensional Units - Select An Item From The List";
  const char* pick_tip = "Select An Item From The List";

  TB = new QTabWidget;
  for (int i = 0; i < 2; ++i) FRM[size_t(i)] = new QWidget;
  TB->addTab(FRM[0], "&Pipe Data");
  TB->addTab(FRM[1], "&Other Data");
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });

  // Tab 0: the segment and its end conditions.
  auto* g0 = new QGridLayout(FRM[0]);
  g0->addWidget(label(17, "Segment Data..."), 0, 0, 1, 3);
  g0->addWidget(label(0, "Diameter:"), 1, 0);
  g0->addWidget(combo(0, true, "Either Type A Value Or Select An Item From The List"), 1, 1);
  g0->addWidget(combo(1, false, units_tip), 1, 2);
  g0->addWidget(label(1, "Length:"), 2, 0);
  g0->addWidget(data(0, "Type A Value"), 2, 1);
  g0->addWidget(combo(2, false, units_tip), 2, 2);
  g0->addWidget(label(2, "Efficiency:"), 3, 0);
  g0->addWidget(data(1, "Type A Value"), 3, 1);
  // Labels made with an empty text show units and are filled later. This one, the elevations, the
  // temperatures and the velocity get the model's units at load; the roughness follows the
  // diameter unit and the outlet pressure the inlet's.
  g0->addWidget(label(31, ""), 3, 2);
  g0->addWidget(label(3, "Roughness:"), 4, 0);
  g0->addWidget(data(2, "Type A Value"), 4, 1);
  g0->addWidget(label(28, ""), 4, 2);
  g0->addWidget(label(4, "Flow Rate:"), 5, 0);
  g0->addWidget(data(3, "Type A Value"), 5, 1);
  g0->addWidget(combo(5, false, units_tip), 5, 2);
  g0->addWidget(label(7, "Equation:"), 6, 0);
  g0->addWidget(combo(6, false, "Pipe Flow Equation - Select An Item From The List"), 6, 1, 1, 2);
  g0->addWidget(label(40, "Sizing Type:"), 7, 0);
  g0->addWidget(combo(8, false, pick_tip), 7, 1, 1, 2);
  g0->addWidget(label(41, "Sizing Group:"), 8, 0);
  g0->addWidget(combo(4, false, pick_tip), 8, 1, 1, 2);
  g0->addWidget(label(18, "End Conditions..."), 0, 3, 1, 3);
  g0->addWidget(label(5, "In Pressure:"), 1, 3);
  g0->addWidget(data(4, "Type A Value"), 1, 4);
  g0->addWidget(combo(7, false, units_tip), 1, 5);
  g0->addWidget(label(6, "Out Pressure:"), 2, 3);
  g0->addWidget(data(5, "Type A Value"), 2, 4);
  g0->addWidget(label(10, ""), 2, 5);
  g0->addWidget(label(8, "In Elevation:"), 3, 3);
  g0->addWidget(data(6, "Type A Value"), 3, 4);
  g0->addWidget(label(11, ""), 3, 5);
  g0->addWidget(label(9, "Out Elevation:"), 4, 3);
  g0->addWidget(data(7, "Type A Value"), 4, 4);
  g0->addWidget(label(16, ""), 4, 5);
  g0->addWidget(label(13, "In Temp:"), 5, 3);
  g0->addWidget(data(8, "Type A Value"), 5, 4);
  g0->addWidget(label(12, ""), 5, 5);
  g0->addWidget(label(14, "Out Temp:"), 6, 3);
  g0->addWidget(data(9, "Type A Value"), 6, 4);
  g0->addWidget(label(30, ""), 6, 5);
  g0->setRowStretch(9, 1);
  g0->setColumnMinimumWidth(2, 90);
  g0->setColumnMinimumWidth(4, 100);
  g0->setColumnMinimumWidth(5, 90);
  for (int i = 4; i <= 9; ++i) DAT[size_t(i)]->setMinimumWidth(100);

  // Tab 1: fittings and notes.
  auto* g1 = new QGridLayout(FRM[1]);
  g1->addWidget(label(38, "Fittings Table:"), 0, 0);
  g1->addWidget(combo(9, false, pick_tip), 0, 1, 1, 2);
  g1->addWidget(label(27, "Available Fittings:"), 1, 0);
  g1->addWidget(combo(3, false, pick_tip), 1, 1, 1, 2);
  g1->addWidget(label(26, "Attached Fittings:"), 2, 0, Qt::AlignTop);
  FIT_LST = new QListWidget;
  FIT_LST->setObjectName("FIT_LST");
  FIT_LST->setToolTip(
      "The Currently Attached Fittings - To Add A Fitting, Select An Item From The Available Fittings List - "
      "To "
      "Delete An Item, Double-Click On The Desired Item");
  FIT_LST->installEventFilter(this);
  connect(FIT_LST, &QListWidget::itemDoubleClicked, this, [this] { FIT_LST_DblClick(); });
  // The attached fittings are kept only as the entries of this list. Their lengths are looked up
  // again from the entry texts whenever they are needed.
  g1->addWidget(FIT_LST, 2, 1, 1, 2);
  CMD[7] = new QPushButton("Clea&r Attached Fittings List");
  CMD[7]->setToolTip("Click To Clear All Of The Attached Fittings");
  g1->addWidget(CMD[7], 3, 1, 1, 2);
  g1->addWidget(label(25, "Additional Length:"), 4, 0);
  g1->addWidget(result(7), 4, 1);
  g1->addWidget(label(24, ""), 4, 2);
  g1->addWidget(label(29, "Notes..."), 5, 0);
  g1->addWidget(data(10, "Enter Calculation Notes"), 5, 1, 1, 2);
  g1->setRowStretch(2, 1);

  // The results.
  FRM4 = new QGroupBox("Calculated Values...");
  auto* g4 = new QGridLayout(FRM4);
  const char* captions[6] = {"Inside Diameter:", "Pressure Drop:", "Average Pressure:",
                             "Compressibility:", "Line Volume:",   "Max Velocity:"};
  // Three caption and value pairs to a row: result 4 falls in row 1, columns 2 and 3. That leaves
  // columns 4 and 5 of row 1 for the velocity, which is placed apart because its unit label has to
  // share the cell.
  for (int i = 0; i < 5; ++i) {
    g4->addWidget(new QLabel(captions[i]), i / 3, (i % 3) * 2);
    g4->addWidget(result(i), i / 3, (i % 3) * 2 + 1);
  }
  // The velocity with its unit beside it.
  g4->addWidget(new QLabel(captions[5]), 1, 4);
  auto* velocity_row = new QHBoxLayout;
  velocity_row->addWidget(result(5), 1);
  velocity_row->addWidget(label(32, ""));
  g4->addLayout(velocity_row, 1, 5);
  g4->addWidget(label(37, "Composite Sizes:"), 3, 0);
  g4->addWidget(result(6), 3, 1, 1, 5);

  const char* cmd_text[5] = {"Ca&lculate", "S&wap Pressures", "&Print", "&Close", nullptr};
  const char* cmd_tip[5] = {"Click To Calculate Results", "Click To Exchange The Inlet & Outlet Conditions",
                            "Click To Print The Current Data & Results", "Click To Exit & Save Changes",
                            nullptr};
  // The texts above are in screen order; this table gives each its case number in CMD_Click.
  // Number 2 has no button, and 7 was made on the second tab.
  const int cmd_index[4] = {0, 1, 3, 4};
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (int k = 0; k < 4; ++k) {
    const int i = cmd_index[k];
    CMD[size_t(i)] = new QPushButton(cmd_text[k]);
    CMD[size_t(i)]->setToolTip(cmd_tip[k]);
    buttons->addWidget(CMD[size_t(i)]);
  }
  for (int i : {0, 1, 3, 4, 7}) {
    CMD[size_t(i)]->setObjectName(QString("CMD_%1").arg(i));
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }

  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addWidget(FRM4);
  top->addLayout(buttons);
}

// Sees the events of the boxes and lists that build hooked. A true return stops an event; the key
// handlers ask for that by setting the key to 0.
bool CalcPipeFlow::eventFilter(QObject* watched, QEvent* event) {
  // The notes box holds free text, so it is the one control kept out of the check made on leaving.
  if (watched != DAT[10]) check_on_leaving(watched, event);
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) nv::tables::Select_All_Text(box);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* ke = static_cast<QKeyEvent*>(event);
  // Enter on either keypad becomes 13 and Delete 46, the codes the handlers compare with. Other
  // keys become 0 and go straight on to the control.
  int key = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter ? 13
            : ke->key() == Qt::Key_Delete                             ? 46
                                                                      : 0;
  if (key == 0) return false;
  for (int i = 0; i < 11; ++i)
    if (watched == DAT[size_t(i)]) {
      // Delete clears the old results but is still passed on, or the box would never delete the
      // character.
      if (key == 46) {
        DAT_KeyDown(i, key);
        return false;
      }
      DAT_KeyPress(i, key);
      return key == 0;
    }
  if (key != 13) return false;
  for (int i = 0; i < 10; ++i)
    if (watched == LST[size_t(i)]) {
      LST_KeyPress(i, key);
      return key == 0;
    }
  if (watched == FIT_LST) {
    FIT_LST_KeyPress(key);
    return key == 0;
  }
  return false;
}

// ---- small helpers --------------------------------------------------------

std::string CalcPipeFlow::text_of(int list) const { return LST[size_t(list)]->currentText().toStdString(); }

void CalcPipeFlow::choose_text(int list, const std::string& text) {
  QComboBox* c = LST[size_t(list)];
  nv::lists::ComboBoxList l(c);
  nv::lists::Select_List_Text(l, text);
  // A list that lacks the text takes the text itself (a unit name the list
  // does not spell, a file no longer there), so it is not lost.
  const std::string want = nv::shell::Buffer_To_Text(text);
  // Compared without regard to ASCII case, so a name that differs only in case is not added a
  // second time. The editable diameter list is left out because its callers set the text
  // themselves.
  if (!want.empty() && !c->isEditable() &&
      nv::platform::ascii_upper(c->currentText().toStdString()) != nv::platform::ascii_upper(want)) {
    c->addItem(q(want));
    // Selecting the added entry emits the index change, so the labels that follow this list are
    // updated through LST_Click as for a listed entry.
    c->setCurrentIndex(c->count() - 1);
  }
}

void CalcPipeFlow::choose_code(int list, int16_t code) {
  nv::lists::ComboBoxList l(LST[size_t(list)]);
  nv::lists::Select_List_Code(l, code);
}

// Gives 0 while no equation is selected, since an empty selection has no data.
int16_t CalcPipeFlow::equation_code() const {
  const QVariant v = LST[6]->currentData();
  return v.isValid() ? int16_t(v.toInt()) : int16_t(0);
}

// The underline is what marks the unknown on screen, and Save_PipeCalc and Print_Calc find the
// unknown by it.
bool CalcPipeFlow::underlined(int index) const { return LBL[size_t(index)]->font().underline(); }

// Normal color is taken from the window's palette, not the box's, because the box's own may be the
// red set earlier.
void CalcPipeFlow::set_red(QLineEdit* box, bool red) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, red ? kBrightRed : palette().color(QPalette::Text));
  box->setPalette(p);
}

bool CalcPipeFlow::shown_red(const QLineEdit* box) const {
  return box->palette().color(QPalette::Text) == kBrightRed;
}

// The shared way out for a refused case. The first tab is brought up before the focus is set,
// because a box on a hidden page cannot show it; the boxes passed here are on that tab. A null
// focus leaves the focus alone.
void CalcPipeFlow::fail(const char* text, QWidget* focus) {
  // No result of earlier inputs stays beside the ones refused.
  Clear_Form();
  nv::platform::msg_box(text, calc_text::kErrorTitle, NV_MB_CRITICAL);
  TB->setCurrentIndex(0);
  if (focus) focus->setFocus();
}

// Shows the controls that matter only when the diameter is the unknown. Print_Calc reads their
// hidden state to decide whether the sizing lines go into the report.
void CalcPipeFlow::show_sizing(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{LBL[37], TXT[6], LBL[40], LST[8], LBL[41], LST[4]})
    w->setVisible(on);
}

// The base conditions and the model's default gas, read afresh.
void CalcPipeFlow::read_model_values() {
  const auto& v = nv::shell::model_values();
  const auto& h = nv::model::header_globals();
  const auto& d = nv::model::defaults_state().Item_Default_Values;
  base_pressure_ = v.Base_Pressure_Psi;
  base_temperature_ = v.Base_Temperature_R;
  // The default is text in the model's unit; times the unit factor it becomes the base unit the
  // equations take. Print_Calc divides by the same factor to show it again. An empty gravity is
  // caught in Calc_Pipe_Segment.
  viscosity_ = float(nv::shell::Text_To_Num(d[1]) * h.Viscosity_Unit_Factor);
  heating_value_ = float(nv::shell::Text_To_Num(d[2]) * v.Heating_Value_Unit_Factor);
  gravity_ = float(nv::shell::Text_To_Num(d[9]));
  heat_ratio_ = float(nv::shell::Text_To_Num(d[10]));
}

// ---- loading and closing --------------------------------------------------

void CalcPipeFlow::Form_Load() {
  // Both are cleared first because the handlers run during loading: Auto_Recalc at 0 keeps them
  // from calculating, Load_Complete at 0 keeps them from attaching a fitting or replacing the
  // roughness.
  Load_Complete = 0;
  Auto_Recalc = 0;
  auto fill = [this](int i, const std::function<void(nv::lists::ListControl&)>& f) {
    // Filling a list changes its index, and the handler would then read other lists that are still
    // empty.
    const QSignalBlocker block(LST[size_t(i)]);
    nv::lists::ComboBoxList l(LST[size_t(i)]);
    f(l);
  };
  fill(0, [](auto& l) { nv::lists::Make_File_List(l, "PIPE", 1); });
  fill(1, [](auto& l) { nv::lists::Make_Unit_List(l, "DUS", 1); });
  fill(2, [](auto& l) { nv::lists::Make_Unit_List(l, "LUS", 1); });
  fill(5, [](auto& l) { nv::lists::Make_Unit_List(l, "QUS", 1); });
  fill(6, [](auto& l) { nv::lists::Make_Pipe_List(l, "EQ_PIPE", 1); });
  fill(7, [](auto& l) { nv::lists::Make_Unit_List(l, "PUS", 1); });
  fill(8, [this](auto& l) {
    calculator_seams().Fill_Size_OK_List(l, "SIZE_OK", 1);
    l.add_item("All", 99);
    l.add_item("Any Marked", 98);
    // Takes out the first entry with code 0. The loop must stop there, because the removal shifts
    // the later entries and shortens the list being counted.
    for (int i = 0; i < l.count(); ++i)
      if (l.item_data(i) == 0) {
        LST[8]->removeItem(i);
        break;
      }
  });
  fill(4, [](auto& l) { nv::lists::Make_List(l, "SIZE_GRP", 1); });
  fill(9, [](auto& l) { nv::lists::Make_File_List(l, "FITTING_LUT", 1); });
  // Not blocked, so LST_Click may run here; with Auto_Recalc at 0 it clears results and updates
  // labels but does not calculate.
  for (QComboBox* c : LST) c->setCurrentIndex(-1);

  const auto& h = nv::model::header_globals();
  temperature_unit_ = nv::shell::model_values().Temperature_Unit_Name;
  elevation_unit_ = h.Elevation_Unit_Name;
  efficiency_unit_ = h.Efficiency_Unit_Name;
  velocity_unit_ = h.Velocity_Unit_Name;
  read_model_values();
  // These three factors are read once per window, together with the unit names shown beside the
  // boxes, so a box is converted by the unit its label shows.
  efficiency_factor_ = nv::shell::Get_Unit_Factor("EUS", efficiency_unit_);
  velocity_factor_ = nv::shell::Get_Unit_Factor("VELUS", velocity_unit_);
  elevation_factor_ = nv::shell::Get_Unit_Factor("ZUS", elevation_unit_);
  LBL[11]->setText(q(elevation_unit_));
  LBL[16]->setText(q(elevation_unit_));
  LBL[12]->setText(q(temperature_unit_));
  LBL[30]->setText(q(temperature_unit_));
  LBL[31]->setText(q(efficiency_unit_));
  LBL[32]->setText(q(velocity_unit_));

  const std::string path = calc_file_path();
  if (nv::model::File_Exists(path) != 0)
    Get_PipeCalc(path);
  else
    Set_Defaults();
  Enable_Roughness_Entry();
  Display_Eq_L();
  if (LST[3]->count() > 0) {
    LST[3]->setCurrentIndex(0);
    LST_Click(3);  // attaches nothing while loading
  }
  for (QLineEdit* t : TXT) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, kResultBack);
    t->setPalette(p);
  }
  // Set only after the file or defaults are in: from here on, choosing a size puts the table's
  // roughness into its box, which during loading would have replaced the saved one.
  Load_Complete = 255;
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcPipeFlow, 0.5f, 0.5f, 0);
  TB->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits nothing when the first tab is already the
  // current one, and the pages would keep the wrong enabled state.
  TB_Click();
}

// The flag makes a second call do nothing. Only the first ten boxes are tested, as the eleventh
// holds notes; if one of them is no number, the earlier file stays.
void CalcPipeFlow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (!any_holds_no_number(std::span(DAT.data(), 10))) Save_PipeCalc(calc_file_path());
  nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcPipeFlow, 0, 0);
}

void CalcPipeFlow::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

// Fills the controls from the model's defaults when there is no usable last-inputs file.
// Auto_Recalc is held at 0 until the end, because selecting lists and marking the unknown would
// otherwise calculate on a half-filled form.
void CalcPipeFlow::Set_Defaults() {
  Auto_Recalc = 0;
  const auto& d = nv::model::defaults_state();
  const auto& v = nv::model::defaults_state().Item_Default_Values;
  const auto& names = nv::shell::model_values().Unit_Names;
  {
    nv::lists::ComboBoxList l(LST[0]);
    nv::lists::Select_List_Text(l, v[0], 1);
    // A default size that the pipe list lacks is put in as typed text, which the editable list
    // allows.
    if (LST[0]->currentIndex() < 0) LST[0]->setEditText(q(v[0]));
  }
  DAT[0]->setText("100");
  // The default stands in the defaults' efficiency unit, shown in the model's.
  const double efficiency = nv::shell::Text_To_Num(v[3]) * nv::shell::Get_Unit_Factor("EUS", names[3]);
  // Multiplied by the defaults' factor and divided by the model's: with factors 0.01 and 1, a
  // default of 95 is shown as 0.95.
  DAT[1]->setText(q(pattern_text(efficiency / efficiency_factor_, "")));
  DAT[3]->setText("1");
  choose_code(6, nv::shell::Text_To_Int16(v[8]));
  // The outlet is what is calculated: it starts below the inlet, as a
  // segment carrying gas forward has it.
  DAT[4]->setText("20");
  DAT[5]->setText("1");
  DAT[6]->setText(q(v[6]));
  DAT[7]->setText(q(v[6]));
  DAT[8]->setText(q(v[7]));
  DAT[9]->setText(q(v[7]));
  choose_text(1, names[0]);
  choose_text(2, names[2]);
  choose_text(5, names[4]);
  choose_text(7, names[6]);
  choose_text(9, nv::model::Get_Hdr_Text(64));
  choose_code(8, 3);
  choose_code(4, d.Item_Default_Flags[1]);
  // Makes the outlet pressure the unknown. It stands after the lists because it looks up the bore
  // from the chosen size and unit, and before Auto_Recalc is set, so a fresh window shows no
  // result yet.
  LBL_Click(6);
  Auto_Recalc = 1;
}

// ---- events ---------------------------------------------------------------

void CalcPipeFlow::TB_Click() {
  // Only the page in front is enabled. A box on the other page therefore reports itself disabled,
  // which is why the roughness is tested with isEnabledTo elsewhere.
  FRM[0]->setEnabled(false);
  FRM[1]->setEnabled(false);
  FRM[size_t(TB->currentIndex() == 1 ? 1 : 0)]->setEnabled(true);
}

// Boxes 0 and 7, the inside diameter and the fittings' length, are kept: they follow the chosen
// size and fittings, not a calculation.
void CalcPipeFlow::Clear_Form() {
  for (int i = 1; i <= 6; ++i) TXT[size_t(i)]->clear();
  set_red(DAT[5], false);
}

// Shows the attached fittings as a length of pipe at the present bore and in the present length
// unit, and puts their count on the tab: three give Other Data (3 Fittings Attached). To be called
// after a change of bore, equation, unit or fittings, since Calc_Pipe_Segment takes this box as
// input.
void CalcPipeFlow::Display_Eq_L() {
  const int tab = TB->currentIndex();
  float efficiency = 0, roughness = 0;
  int16_t row = 0;
  const float d = nv::tables::Pipe_Size_Lookup(
      text_of(0), float(nv::shell::Get_Unit_Factor("DUS", text_of(1))), efficiency, roughness, row);
  const double fl = nv::shell::Get_Unit_Factor("LUS", text_of(2));
  TXT[7]->setText(q(fmt(Calc_Eq_L_Fit_Lst(d) / fl, 2)));
  LBL[24]->setText(q(text_of(2)));
  const int n = FIT_LST->count();
  TB->setTabText(1, n == 0 ? "&Other Data" : QString("&Other Data (%1 Fittings Attached)").arg(n));
  TB->setCurrentIndex(tab);
}

void CalcPipeFlow::Enable_Roughness_Entry() {
  // By equation code: the list's captions are not the short names.
  const bool on = pipe_equation_takes_roughness(equation_code());
  LBL[3]->setEnabled(on);
  DAT[2]->setEnabled(on);
  LBL[28]->setEnabled(on);
  // Roughness cannot stay the unknown under an equation that takes none; the flow rate becomes the
  // unknown instead.
  if (underlined(3) && !on) LBL_Click(4);
}

// Marks one of the captions 0 to 6 as the unknown and takes the mark from the others. Any other
// index changes nothing.
void CalcPipeFlow::LBL_Click(int index) {
  if (index < 0 || index > 6) return;
  for (int i = 0; i <= 6; ++i) {
    QFont f = LBL[size_t(i)]->font();
    f.setUnderline(i == index);
    LBL[size_t(i)]->setFont(f);
  }
  // Has to be set before size_handling and Calc_Pipe_Segment, which both read it.
  Calc_Parameter = uint8_t(index);
  // With the diameter unknown there is no bore to show yet, and the sizing lists are needed. In
  // the other cases the bore of the chosen size is shown again.
  if (index == 0) {
    TXT[0]->setText("N/A");
    show_sizing(true);
  } else {
    show_sizing(false);
    size_handling(0);
  }
  if (Auto_Recalc) Calc_Pipe_Segment();
}

void CalcPipeFlow::size_handling(int index) {
  float efficiency = 0, roughness = 0;
  int16_t row = 0;
  const double fd = nv::shell::Get_Unit_Factor("DUS", text_of(1));
  const float d = nv::tables::Pipe_Size_Lookup(text_of(0), float(fd), efficiency, roughness, row);
  if (Calc_Parameter != 0) {
    // Row 0 means the text matched no size in the pipe table, so there is neither a bore nor a
    // roughness to show. Otherwise both are in base units and are divided by the diameter unit's
    // factor.
    if (row != 0) {
      TXT[0]->setText(q(fmt(d / fd, 0) + " " + text_of(1)));
      if (Load_Complete == 255) DAT[2]->setText(q(fmt(roughness / fd, 1)));
    } else {
      TXT[0]->setText(" N/A");
    }
  }
  if (FIT_LST->count() > 0) Display_Eq_L();
  // Index 1 is the diameter unit; roughness is entered in the same unit, so its label follows.
  if (index == 1) LBL[28]->setText(q(text_of(1)));
}

// Brings what depends on the changed list up to date, clears the old results and calculates again
// if that is switched on. Pressure and flow units do not convert the numbers in the boxes; the
// same numbers are read in the new unit.
void CalcPipeFlow::LST_Click(int index) {
  switch (index) {
    case 0:
    case 1:
      size_handling(index);
      break;
    case 2:
      LBL[24]->setText(q(text_of(2)));
      if (FIT_LST->count() > 0) Display_Eq_L();
      break;
    case 3: {
      // Returns before the clearing and recalculating below, so the selection made while loading
      // has no effect at all.
      if (Load_Complete != 255) return;
      const int i = LST[3]->currentIndex();
      // A drop or a meter is no length of pipe: the list takes only fittings that are.
      const std::string name = i >= 0 ? LST[3]->itemText(i).toStdString() : std::string();
      if (i >= 0 && nv::tables::Fitting_Attachable(nv::tables::fitting_row(name), name)) {
        auto* item = new QListWidgetItem(LST[3]->itemText(i));
        item->setData(Qt::UserRole, LST[3]->itemData(i));
        FIT_LST->addItem(item);
      }
      Display_Eq_L();
      break;
    }
    case 6:
      Enable_Roughness_Entry();
      if (FIT_LST->count() > 0) Display_Eq_L();
      break;
    case 7:
      LBL[10]->setText(q(text_of(7)));
      break;
    // The list of available fittings is filled here, so it has entries only after a fittings table
    // was selected.
    case 9: {
      const QSignalBlocker block(LST[3]);
      nv::lists::ComboBoxList l(LST[3]);
      nv::lists::Make_File_List(l, "FITTING", 1);
      break;
    }
    default:
      break;
  }
  Clear_Form();
  if (Auto_Recalc) Calc_Pipe_Segment();
}

void CalcPipeFlow::CMD_Click(int index) {
  // Exchanges the texts, not the numbers, so nothing is rounded and an unfinished entry moves as
  // it is. Pressure, elevation and temperature change ends together, each with its own pair.
  auto swap = [this](int a, int b) {
    const QString t = DAT[size_t(a)]->text();
    DAT[size_t(a)]->setText(DAT[size_t(b)]->text());
    DAT[size_t(b)]->setText(t);
  };
  switch (index) {
    case 0:
      // DAT(10) holds the notes, text.
      Calc_Pipe_Segment();
      break;
    case 1:
      swap(4, 5);
      swap(6, 7);
      swap(8, 9);
      break;
    case 3:
      Print_Calc();
      break;
    case 4:
      // Leads through closeEvent to Form_Unload, which saves the inputs, and then to the window's
      // deletion; nothing may touch the members after this.
      close();
      break;
    case 7:
      FIT_LST->clear();
      TXT[7]->clear();
      TB->setTabText(1, "&Other Data");
      break;
    default:
      break;
  }
}

void CalcPipeFlow::FIT_LST_DblClick() {
  const int row = FIT_LST->currentRow();
  // takeItem hands the entry over to the caller, so it must be deleted here.
  if (row >= 0 && FIT_LST->currentItem() && FIT_LST->currentItem()->isSelected())
    delete FIT_LST->takeItem(row);
  Display_Eq_L();
  Clear_Form();
}

void CalcPipeFlow::DAT_KeyPress(int, int& key) {
  if (key == 13) {
    key = 0;
    // The focus moves before the calculation, so that if a value is refused, the focus fail gives
    // to the box at fault is the one that remains.
    focusNextChild();
    if (Auto_Recalc) Calc_Pipe_Segment();
    return;
  }
  Clear_Form();
}

void CalcPipeFlow::DAT_KeyDown(int, int& key) {
  if (key == 46) Clear_Form();
}

void CalcPipeFlow::LST_KeyPress(int, int& key) {
  if (key != 13) return;
  key = 0;
  // Always the diameter's handler, whichever list had the key: typing a size into the editable
  // list does not change its index by itself, so Enter is what makes the new size count.
  LST_Click(0);
  focusNextChild();
}

void CalcPipeFlow::FIT_LST_KeyPress(int& key) {
  if (key != 13) return;
  key = 0;
  focusNextChild();
}

// ---- the calculation ------------------------------------------------------

float CalcPipeFlow::Calc_Eq_L_Fit_Lst(float diameter) {
  // Rows are found again from the entry texts and measured at the diameter passed in, not at the
  // one on screen, so the solver can ask for bores it is only trying.
  std::vector<int16_t> rows;
  for (int i = 0; i < FIT_LST->count(); ++i)
    rows.push_back(nv::tables::fitting_row(FIT_LST->item(i)->text().toStdString()));
  return nv::tables::Fitting_Rows_EqL_At(diameter, equation_code(), rows);
}

// Gas held in the segment, as volume at base conditions: the pipe's volume times average over base
// pressure and base over flowing temperature, divided by z. 576 is 4 times 144, for the circle's
// area and inches to feet. A bore of 12 inches, 1000 feet long, at ten times base pressure, base
// temperature and z of 1 holds about 7854 cubic feet. A zero z, temperature or base pressure gives
// 0 instead of a division by zero.
float CalcPipeFlow::Calc_VPack(float diameter, float length, float p1abs, float p2abs, float tf, float z,
                               const std::string& flow_unit, std::string& volume_unit) {
  const float pave = nv::calc::flow_pave(p1abs, p2abs);
  const float pb = nv::shell::model_values().Base_Pressure_Psi;
  const float tb = nv::shell::model_values().Base_Temperature_R;
  double volume = 0;
  if (z != 0 && tf != 0 && pb != 0)
    volume = kPi * diameter * diameter * length * pave * tb / (double(pb) * 576 * z * tf);
  const nv::shell::VolumeUnit unit = nv::shell::volume_unit_of_flow(flow_unit);
  volume_unit = unit.label;
  return float(volume / unit.cubic_feet);
}

// Reads the boxes, checks every quantity except the unknown, solves, and shows the result. Each
// refusal leaves through fail, and anything thrown ends in the one message at the bottom.
void CalcPipeFlow::Calc_Pipe_Segment() {
  // Every road here (the button, Enter, a list or a parameter chosen) reads
  // the boxes by one check, so a box is refused once, by its own words, and
  // no result of earlier inputs stays beside it. DAT(10) holds the notes.
  // The ten boxes and the fittings' length read by that one check: a box
  // refused reads as no number, never as 0.
  const std::optional<nv::shell::BoxNumbers> typed =
      refuse_first_unusable(std::span(DAT.data(), 10))
          ? std::nullopt
          : calculator_values({DAT[0], DAT[1], DAT[2], DAT[3], DAT[4], DAT[5], DAT[6], DAT[7], DAT[8], DAT[9], TXT[7]});
  if (!typed) {
    Clear_Form();
    return;
  }
  const nv::shell::BoxNumbers& num = *typed;
  try {
    const std::string d_unit = text_of(1);
    const double fd = nv::shell::Get_Unit_Factor("DUS", d_unit);
    float efficiency_t = 0, roughness_t = 0;
    int16_t row = 0;
    PipeSegmentCase c;
    // The size may be a name from the pipe table or a typed number; the lookup gives the bore in
    // base units. The table's efficiency and roughness are ignored here because the boxes may have
    // been changed by hand.
    c.diameter = nv::tables::Pipe_Size_Lookup(text_of(0), float(fd), efficiency_t, roughness_t, row);
    c.roughness = float(num(DAT[2]) * fd);
    const std::string l_unit = text_of(2);
    const double fl = nv::shell::Get_Unit_Factor("LUS", l_unit);
    c.length = float(num(DAT[0]) * fl);
    // For a known bore the fittings' length is simply added: 100 of pipe and 12 of fittings are
    // solved as 112. For an unknown diameter it stays 0, as that length depends on the bore; the
    // context's fittings callback supplies it.
    const float la = Calc_Parameter != 0 ? float(num(TXT[7]) * fl) : 0.0f;
    c.length += la;
    c.efficiency = float(num(DAT[1]) * efficiency_factor_);
    const std::string q_unit = text_of(5);
    float hv = 0;
    const double fq = nv::shell::Get_Unit_Factor("QUS", q_unit, hv);
    c.flow = num(DAT[3]) * fq;
    const std::string p_unit = text_of(7);
    const double fp = nv::shell::Get_Unit_Factor("PUS", p_unit);
    c.p1 = float(num(DAT[4]) * fp);
    c.p2 = float(num(DAT[5]) * fp);
    c.h1 = float(num(DAT[6]) * elevation_factor_);
    c.h2 = float(num(DAT[7]) * elevation_factor_);
    read_model_values();
    c.gauge = !nv::shell::Is_Absolute_Pressure_Unit(p_unit);
    // The average of the atmospheric pressures at both elevations, taken off the absolute average
    // below before it is shown.
    const float pa =
        nv::calc::flow_pave(float(case_patm_psia(c.gauge, c.h1)), float(case_patm_psia(c.gauge, c.h2)));
    const float t1 = nv::shell::Temp_To_Rankine(temperature_unit_, float(num(DAT[8])));
    const float t2 = nv::shell::Temp_To_Rankine(temperature_unit_, float(num(DAT[9])));
    // The mean is formed in Rankine: ends at 60 and 80 degrees Fahrenheit give 519.67 and 539.67,
    // so 529.67.
    c.temperature = (t1 + t2) / 2;
    // Written as not greater than zero, so that a value that is not a number is refused too; a
    // plain test for zero or less would let it pass. The checks below use the same form.
    if (!(c.temperature > 0)) return fail(calc_text::kZeroAverageTemperature, DAT[8]);
    c.equation = equation_code();
    c.sizing_type = int16_t(LST[8]->currentData().toInt());
    c.sizing_group = int16_t(LST[4]->currentData().toInt() - 1);
    c.gravity = gravity_;
    c.viscosity = viscosity_;
    c.z = 1;
    float previous = c.diameter;
    int pass = 1;
    PipeEquationContext context;
    context.fittings = [this](float d) { return Calc_Eq_L_Fit_Lst(d); };
    // One pass is enough for every unknown except the diameter, which goes round again until it
    // settles.
    for (;;) {
      // Get_PipeCalc accepts 7 from a file, which is past the last entry of kSolveCodes, so the
      // test must come before the table is read.
      if (Calc_Parameter > 6) return fail(calc_text::kNoParameter, nullptr);
      c.solve = kSolveCodes[Calc_Parameter];
      const std::string& m = c.solve;
      const bool pressure = m == "P1" || m == "P2";
      // The ranges the solve takes, so that a case the network cannot hold is
      // refused here too.
      if (!nv::store::bore_in_range(c.diameter) && m != "D") return fail(calc_text::kBadDiameter, LST[0]);
      // Each check skips the quantity being solved, whose box may hold anything left from before:
      // with the length unknown, neither the length nor the rise against it is tested.
      if (!(c.length > 0) && m != "L") return fail(calc_text::kBadLength, DAT[0]);
      // The rise cannot be more than the pipe itself: 100 feet of pipe cannot climb 120. The
      // length compared includes the fittings in c.length.
      if (std::fabs(c.h2 - c.h1) > c.length && m != "L") return fail(calc_text::kElevationOverLength, DAT[0]);
      if (!nv::store::efficiency_in_range(c.efficiency) && m != "E")
        return fail(calc_text::kBadEfficiency, DAT[1]);
      // isEnabledTo asks whether the box is switched off within its page. Plain isEnabled would
      // also be false while the other tab is in front, and the check would be skipped.
      if (DAT[2]->isEnabledTo(FRM[0]) && m != "R" &&
          (!(c.roughness > 0) || (nv::store::law_takes_roughness(c.equation % 100) &&
                                  !nv::store::roughness_in_range(c.roughness, c.diameter))))
        return fail(calc_text::kBadRoughness, DAT[2]);
      if (!nv::store::pressure_in_range(c.p1) && m != "P1") return fail(calc_text::kBadPressure, DAT[4]);
      if (!nv::store::pressure_in_range(c.p2) && m != "P2") return fail(calc_text::kBadPressure, DAT[5]);
      if (!(c.flow > 0 && nv::store::load_in_range(c.flow)) && m != "Q")
        return fail(calc_text::kBadFlow, DAT[3]);
      if (!(c.temperature > 0)) return fail(calc_text::kBadFlowingTemperature, DAT[8]);
      // With both pressures given, flow has to run from the higher to the lower. When a pressure
      // is the unknown, its old box value says nothing, so the comparison is left out.
      if (!pressure && c.p1 < c.p2) return fail(calc_text::kInletBelowOutlet, DAT[4]);
      if (!pressure && c.p1 == c.p2) return fail(calc_text::kPressuresEqual, DAT[4]);

      const int16_t solved = Calc_Pipe_Equation(c, context);
      // Has its own message and points at the outlet pressure; the other nonzero codes share one
      // general message.
      if (solved == kNoForwardFlowResult) return fail(calc_text::kNoForwardFlow, DAT[5]);
      if (solved != 0) return fail(calc_text::kErrorCalculating, DAT[0]);
      // A result past what the network's values can be is none.
      if ((m == "D" && !nv::store::bore_in_range(c.diameter)) ||
          (m == "Q" && !nv::store::load_in_range(c.flow)) ||
          (m == "L" && !nv::store::single_in_range(c.length)))
        return fail(calc_text::kResultOutOfRange, nullptr);
      // No base conditions or gas (no model open, an empty default): the
      // equations divide by zero, which is a calculation error, not a result.
      if (!(base_pressure_ > 0 && base_temperature_ > 0 && gravity_ > 0)) throw std::domain_error("no gas");
      // An infinite or undefined value would otherwise be formatted into the boxes and be read
      // back as the next input. The throw goes to the general error message.
      for (double v : {double(c.diameter), double(c.length), double(c.efficiency), double(c.roughness),
                       c.flow, double(c.p1), double(c.p2)})
        if (!std::isfinite(v)) throw std::domain_error("no finite result");
      const float p1abs = c.p1 + c.patm1, p2abs = c.p2 + c.patm2;
      std::string volume_unit;
      const double volume =
          Calc_VPack(c.diameter, c.length, p1abs, p2abs, c.temperature, c.z, q_unit, volume_unit);
      float pave = nv::calc::flow_pave(p1abs, p2abs);
      if (pave == 0) pave = 0.001f;
      // Worked out from the bore found in this pass; a zero bore gives 0 rather than a division by
      // zero.
      const float velocity =
          c.diameter == 0 ? 0.0f
                          : nv::shell::Calc_Gas_Velocity(c.flow, c.diameter, p1abs, p2abs, c.temperature);
      TXT[1]->setText(q(fmt(std::fabs(c.p1 - c.p2) / fp, 5) + " " + p_unit));
      TXT[2]->setText(q(fmt((pave - pa) / fp, 7) + " " + p_unit));
      TXT[3]->setText(q(fmt(c.z, 6)));
      TXT[4]->setText(q(fmt(volume, 4) + " " + volume_unit));
      TXT[5]->setText(q(fmt(velocity / velocity_factor_, 11)));
      // The limit is 200 feet per second, converted by the factor of its own unit, and is compared
      // before the display unit is applied. The color therefore does not depend on the unit shown.
      set_red(TXT[5], velocity > 200 * nv::shell::Get_Unit_Factor("VELUS", "Feet/sec"));
      set_red(DAT[5], false);

      if (m == "D") {
        // Solved again from the last diameter until two passes differ by no more than 0.001, or
        // ten passes are done. A step from 6.0650 to 6.0652 stops; one from 6.06 to 6.20 goes on.
        // Then the code behind the loop shows the sizes.
        if (std::fabs(previous - c.diameter) > 0.001f && pass < 10) {
          previous = c.diameter;
          ++pass;
          continue;
        }
        break;
      }
      if (m == "L") {
        // The solved length includes the fittings, so they are taken off again: 500 with 40 of
        // fittings shows 460. Where the fittings are longer than the whole, 0 is shown.
        DAT[0]->setText(q(fmt(std::max(0.0f, c.length - la) / fl, 2)));
      } else if (m == "E") {
        DAT[1]->setText(q(fmt(c.efficiency / efficiency_factor_, 3)));
      } else if (m == "R") {
        DAT[2]->setText(q(fmt(c.roughness / fd, 1)));
      } else if (m == "Q") {
        DAT[3]->setText(q(fmt(c.flow / fq, 4)));
      } else if (m == "P1") {
        DAT[4]->setText(q(fmt(c.p1 / fp, 7)));
      } else if (m == "P2") {
        // An outlet pressure that is not above zero is still shown, but in red. The setText that
        // follows does not clear the color, as it is not an edit by the user.
        if (!(c.p2 > 0)) set_red(DAT[5], true);
        DAT[5]->setText(q(fmt(c.p2 / fp, 7)));
      }
      // From the first finished calculation on, a changed list, a new unknown or Enter calculates
      // by itself.
      Auto_Recalc = 1;
      return;
    }

    // The solved diameter, the fittings at it and the composite.
    LST[0]->setEditText(q(fmt(c.diameter / fd, 0)));
    // The box so far may hold the length at another bore, so it is worked out again at the solved
    // diameter.
    const float fittings = Calc_Eq_L_Fit_Lst(c.diameter);
    TXT[7]->setText(q(fmt(fittings / fl, 2)));
    LBL[24]->setText(q(l_unit));
    auto size_name = [](int16_t r) {
      // The store copies the whole 40-byte code: room for all of it.
      char buf[64] = {};
      GetPLutVal(r, buf, 6);
      // The search for the end stops one short of the buffer's size, so a text without a closing
      // zero cannot lead past it.
      return nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, sizeof buf - 1)));
    };
    bool inside_na = false;
    TXT[6]->setText(q(composite_sizes_text(c, size_name, fl, l_unit, inside_na)));
    if (inside_na) TXT[0]->setText("N/A");
    Auto_Recalc = 1;
  } catch (...) {
    // Anything thrown above ends here, so no exception reaches Qt's event handling. Auto_Recalc is
    // left as it was.
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box(calc_text::kCalculationError, calc_text::kErrorTitle, NV_MB_CRITICAL);
  }
}

// Tells in words how two neighboring sizes share the length. Both lengths at zero or more, and one
// above zero, is a usable split; with length factor 1, 400 of the larger and 600 of the smaller
// are listed in that order. Otherwise a nonzero length_below means too large, a nonzero
// length_above too small, and two zeros not calculated.
std::string composite_sizes_text(const PipeSegmentCase& c,
                                 const std::function<std::string(int16_t row)>& size_name,
                                 double length_factor, const std::string& length_unit, bool& inside_na) {
  inside_na = false;
  if (c.length_below >= 0 && c.length_above >= 0 && (c.length_below > 0 || c.length_above > 0)) {
    inside_na = true;
    // A split with a missing table row gives an empty text, since one of the sizes has no name.
    // inside_na is already true, so the caller shows N/A as the inside diameter.
    if (c.row_below == 0 || c.row_above == 0) return "";
    std::string text;
    // Larger size first; a size with no length (the other does it all) is left out.
    for (auto [r, len] : {std::pair{c.row_above, c.length_above}, std::pair{c.row_below, c.length_below}}) {
      if (!(len > 0)) continue;
      if (!text.empty()) text += "  /  ";
      text += size_name(r) + " - " + fmt(len / length_factor, 2) + " " + length_unit;
    }
    return text;
  }
  if (c.length_below != 0) return calc_text::kCompositeTooLarge;
  if (c.length_above != 0) return calc_text::kCompositeTooSmall;
  return calc_text::kCompositeNotCalculated;
}

// ---- the last-inputs file -------------------------------------------------

namespace {

// Quantity indexes of the ten number boxes as they are read back.
constexpr int16_t kBoxFormat[10] = {2, 3, 1, 4, 7, 7, 9, 9, 10, 10};

}  // namespace

// Writes the version line, ten numbers, the ten list texts, the unknown, the fittings and the
// notes. Get_PipeCalc reads them in this order without labels, so a line added here has to be read
// at the same place there.
void CalcPipeFlow::Save_PipeCalc(const std::string& path) {
  // A box that is no number keeps the file as it stood (it was checked on
  // the way out), never written as 0.
  const std::optional<nv::shell::BoxNumbers> typed = calculator_values(std::vector<QLineEdit*>(DAT.begin(), DAT.begin() + 10));
  if (!typed) return;
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, path)) return;
  // Get_PipeCalc compares this line as text, so 9 or 9.00 would not be taken for it.
  out.print_line("9.0");
  for (int i = 0; i < 10; ++i) out.print_number((*typed)(DAT[size_t(i)]));
  out.print_line(LST[0]->currentText().toStdString());
  for (int i = 1; i <= 9; ++i) out.print_line(text_of(i));
  int16_t parameter = 0;
  for (int i = 0; i <= 7; ++i)
    if (underlined(i)) {
      parameter = int16_t(i);
      break;
    }
  out.print_integer(parameter);
  // The last index is written, not the count: three fittings give 2 and none gives -1. The
  // reader's loop runs up to and including this number.
  out.print_integer(FIT_LST->count() - 1);
  for (int i = 0; i < FIT_LST->count(); ++i) out.print_line(FIT_LST->item(i)->text().trimmed().toStdString());
  out.print_line(nv::shell::Buffer_To_Text(DAT[10]->text().toStdString()));
  nv::model::Side_File_Closed(out);
}

// Restores what Save_PipeCalc wrote. A first line other than 9.0 leads to the defaults; a higher
// number is also reported. Auto_Recalc is not set here, so a restored window waits for the first
// calculation.
void CalcPipeFlow::Get_PipeCalc(const std::string& path) {
  nv::platform::VbTextReader in;
  std::string line;
  if (!in.open(path) || !in.line_input(line) || line != "9.0") {
    if (nv::platform::vb_val(line) > 9.0)
      nv::platform::msg_box(calc_text::kNewerCalcFile, calc_text::kErrorTitle, NV_MB_CRITICAL);
    in.close();
    Set_Defaults();
    return;
  }
  for (int i = 0; i < 10; ++i) {
    // A number that cannot be read leaves its box as it was; the others are shown in the pattern
    // of their quantity.
    float v = 0;
    if (in.input_float(v)) DAT[size_t(i)]->setText(q(fmt(v, kBoxFormat[i])));
  }
  if (in.line_input(line)) LST[0]->setEditText(q(line));
  for (int i = 1; i <= 9; ++i) {
    std::string text;
    if (!in.input_text(text)) continue;
    // Goes through the list handlers, so the labels follow. List 9 also fills the available
    // fittings, which the search for the attached ones below depends on.
    choose_text(i, text);
  }
  int16_t parameter = 0;
  if (in.input_int16(parameter)) {
    Calc_Parameter = uint8_t(parameter >= 0 && parameter <= 7 ? parameter : 0);
    LBL_Click(parameter);
    // The size as the file held it, shown in the form's pattern when it is
    // one number; otherwise as it stands.
    if (double size = 0;
        parameter == 0 && nv::shell::whole_number(nv::platform::utf8_to_ansi(LST[0]->currentText().toStdString()), size))
      LST[0]->setEditText(q(fmt(size, 0)));
  }
  // The start value -1 stands for no fittings, so an unread count would not be taken for one.
  int16_t n = -1;
  if (in.input_int16(n)) {
    FIT_LST->clear();
    for (int i = 0; i <= n; ++i) {
      std::string text;
      if (!in.input_text(text)) break;
      if (text.empty()) continue;
      auto* item = new QListWidgetItem(q(text));
      // The code comes from the available fittings; a saved fitting that is no longer listed is
      // still attached, with code 0, so its name is not lost.
      const int at = LST[3]->findText(q(text));
      item->setData(Qt::UserRole, at >= 0 ? LST[3]->itemData(at) : QVariant(0));
      FIT_LST->addItem(item);
    }
  }
  if (in.line_input(line)) DAT[10]->setText(q(line));
  in.close();
  // Set here as well, because a pressure unit that was already selected emits no change and the
  // handler would not have run.
  LBL[10]->setText(q(text_of(7)));
}

// ---- the report -----------------------------------------------------------

void CalcPipeFlow::Print_Calc() {
  // Writes the values as they stand in the boxes, without calculating again. Whether the file can
  // be written is tested before the pointer changes, so an early return leaves no busy pointer
  // behind.
  const std::string path = report_path();
  if (!report_file_writable(path)) return;
  nv::shell::Set_Busy_Pointer(-1);
  // Puts the remark behind the quantity whose caption is underlined, so the report shows which
  // value was solved and which were given.
  auto mark = [this](int i) { return underlined(i) ? std::string("   (Calculated)") : std::string(); };
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  nv::platform::VbTextWriter out;
  bool ok = out.open_replace(path);
  if (ok) {
    // A TABS line goes before each change of level: .25 for the main headings, .375 one level in
    // and .5 for the entries below that.
    out.print_line("[TABS] .25 ");
    out.print_line("Pipe Segment Calculator - Data & Results...");
    out.print_line("");
    out.print_line("Hydraulic Data...");
    out.print_line("[TABS] .375 ");
    out.print_line("Segment Data...");
    out.print_line("[TABS] .5 ");
    out.print_line("Diameter: " + LST[0]->currentText().toStdString() + " " + text_of(1) + mark(0));
    out.print_line("Length: " + t(DAT[0]) + " " + text_of(2) + mark(1));
    out.print_line("Efficiency: " + t(DAT[1]) + " " + efficiency_unit_ + mark(2));
    // Asks for the box's own state within the page, so the line is not lost when the report is
    // made from the second tab.
    if (DAT[2]->isEnabledTo(FRM[0]))
      out.print_line("Roughness: " + t(DAT[2]) + " " + LBL[28]->text().toStdString() + mark(3));
    out.print_line("Flow Rate: " + t(DAT[3]) + " " + text_of(5) + mark(4));
    out.print_line("Equation: " + text_of(6));
    out.print_line("[TABS] .375 ");
    out.print_line("End Conditions...");
    out.print_line("[TABS] .5 ");
    out.print_line("Inlet Pressure: " + t(DAT[4]) + " " + text_of(7) + mark(5));
    out.print_line("Outlet Pressure: " + t(DAT[5]) + " " + text_of(7) + mark(6));
    out.print_line("Inlet Elevation: " + t(DAT[6]) + " " + elevation_unit_);
    out.print_line("Outlet Elevation: " + t(DAT[7]) + " " + elevation_unit_);
    out.print_line("Inlet Temperature: " + t(DAT[8]) + " " + temperature_unit_);
    out.print_line("Outlet Temperature: " + t(DAT[9]) + " " + temperature_unit_);
    out.print_line("[TABS] .375 ");
    out.print_line("Other Data...");
    out.print_line("[TABS] .5 ");
    if (FIT_LST->count() > 0) {
      out.print_line("Attached Fittings:");
      for (int i = 0; i < FIT_LST->count(); ++i)
        out.print_line("   " + FIT_LST->item(i)->text().toStdString());
      out.print_line("");
      out.print_line("Additional (Equivalent) Length: " + t(TXT[7]) + " " + LBL[24]->text().toStdString());
    } else {
      out.print_line("No Attached Fittings");
    }
    out.print_line("Fittings Table: " + text_of(9));
    // isHidden tells only what show_sizing set. isVisible would also be false here whenever the
    // second tab is in front.
    if (!LST[8]->isHidden()) {
      out.print_line("Sizing Type: " + text_of(8));
      out.print_line("Sizing Group: " + text_of(4));
    }
    out.print_line("");
    out.print_line("Notes: " + t(DAT[10]));
    out.print_line("[TABS] .25 ");
    out.print_line("Base Conditions & Gas Properties...");
    out.print_line("[TABS] .375 ");
    const std::string pb_unit = nv::model::Get_Hdr_Text(1);
    // The base values are those of the last read_model_values, at load or at the last calculation,
    // turned from base units into the unit of the model header.
    out.print_line("Base Pressure: " + fmt(base_pressure_ / nv::shell::Get_Unit_Factor("PUS", pb_unit), 7) +
                   " " + pb_unit);
    out.print_line(
        "Base Temperature: " + fmt(nv::shell::Rankine_To_Temp(temperature_unit_, base_temperature_), 10) +
        " " + temperature_unit_);
    out.print_line("");
    const auto& h = nv::model::header_globals();
    out.print_line("Specific Gravity: " + pattern_text(gravity_, ""));
    out.print_line("Viscosity: " + pattern_text(viscosity_ / h.Viscosity_Unit_Factor, "") + " " +
                   h.Viscosity_Unit_Name);
    out.print_line("Heat Value: " +
                   pattern_text(heating_value_ / nv::shell::model_values().Heating_Value_Unit_Factor, "") +
                   " " + h.Heating_Value_Unit_Name);
    out.print_line("Specific Heat Value: " + pattern_text(heat_ratio_, ""));
    out.print_line("[TABS] .25 ");
    out.print_line("Calculated Values...");
    out.print_line("[TABS] .375 ");
    out.print_line("Inside Diameter: " + t(TXT[0]));
    out.print_line("Pressure Drop: " + t(TXT[1]));
    out.print_line("Average Pressure: " + t(TXT[2]));
    out.print_line("Compressibility: " + t(TXT[3]));
    out.print_line("Line Volume: " + t(TXT[4]));
    out.print_line("Maximum (Outlet) Velocity: " + t(TXT[5]) + " " + LBL[32]->text().toStdString());
    if (!TXT[6]->isHidden()) out.print_line("Composite Sizes: " + t(TXT[6]));
    // The result of close counts as well, since a write error may show only when the file is
    // finished. The report window is opened only after a true.
    ok = out.close();
  }
  nv::shell::Set_Busy_Pointer(0);
  if (!ok) {
    say_report_not_written(path);
    return;
  }
  nv::output::Show_Report_File(path, calc_text::kReportCaption);
}

// ---- showing --------------------------------------------------------------

CalcPipeFlow* Show_CalcPipeFlow() { return show_single_calculator(the_window()); }

}  // namespace nv::analysis
