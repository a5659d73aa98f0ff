#include "analysis/SetSolve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

#include "analysis/SolveLog.h"
#include "analysis/header_numbers.h"
#include "analysis/analysis_seams.h"
#include "analysis/solve_calls.h"
#include "analysis/solve_entry.h"
#include "analysis/solve_items.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "editing/node_atmosphere.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/model/pressure_units.h"
#include "store/model/unit_table.h"

namespace nv::analysis {

namespace {

using nv::lists::ComboBoxList;
using nv::model::Get_Hdr_Text;
using nv::model::Get_Hdr_Whole;
using nv::shell::Text_To_Num;

QPointer<SetSolve> g_open;

QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// A header number in the general number form, with the user's mark.
QString general_number(double v) {
  std::string t = nv::shell::invariant_number_text(v);
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  const auto& sep = nv::shell::text_conversion_state().Locale_Separators;
  if (sep.mapped)
    if (auto p = t.find('.'); p != std::string::npos) t[p] = sep.decimal;
  return q(t);
}
QString item_number(int16_t item) { return general_number(Text_To_Num(Get_Hdr_Text(item))); }

// An empty text or a number, and its value (empty reads as 0).
bool number_text(const std::string& text, double& v) {
  v = 0;
  const std::string t = nv::shell::Buffer_To_Text(text);
  return t.empty() || nv::platform::parse_double(t, v);
}
// A box shows a number in its own form ("60" for the model's "60.0", "0"
// for an item the model leaves empty): storing the same number keeps the
// model's text, so a save changes only what the user changed.
void store_item(int16_t item, const std::string& text) {
  const std::string held = Get_Hdr_Text(item);
  double a = 0, b = 0;
  if (nv::shell::Buffer_To_Text(text) != held && number_text(text, a) && number_text(held, b) && a == b)
    return;
  nv::model::set_hdr_text(item, text);
}
void put(int16_t item, const std::string& text) { store_item(item, nv::shell::Make_Dll_Buffer(text)); }
// A name is stored as it stands, whatever number it reads as.
void put_name(int16_t item, const std::string& text) {
  nv::model::set_hdr_text(item, nv::shell::Make_Dll_Buffer(text));
}
void put_number(int16_t item, double v) { store_item(item, nv::shell::Num_To_Dll_Text(v)); }
std::string combo_text(const QComboBox* c) { return ansi(c->currentText()); }
int32_t code_of(QComboBox* c) {
  ComboBoxList l(c);
  return nv::lists::Get_List_Code(l);
}
void select_code(QComboBox* c, int32_t code) {
  ComboBoxList l(c);
  nv::lists::Select_List_Code(l, static_cast<int16_t>(code));
}
void select_text(QComboBox* c, const std::string& text) {
  ComboBoxList l(c);
  nv::lists::Select_List_Text(l, text);
}
// Selects the unit a header item names. A unit the list lacks (a new
// model's "PSIG") is kept as the model has it: falling back to the list's
// first entry would show, and save, the pressures as atm.
void select_unit_of_item(QComboBox* c, int16_t item) {
  const std::string unit = nv::shell::Buffer_To_Text(Get_Hdr_Text(item));
  // An item the model leaves blank shows no entry, and keeps its blank.
  if (unit.empty()) {
    c->setCurrentIndex(-1);
    return;
  }
  select_text(c, unit);
  if (!unit.empty() && nv::platform::ascii_upper(combo_text(c)) != nv::platform::ascii_upper(unit)) {
    const int at = c->findText(q(unit));
    if (at < 0) c->addItem(q(unit));
    c->setCurrentIndex(at < 0 ? c->count() - 1 : at);
  }
}
// Stores a unit list's choice; the model's own spelling of the same unit
// ("CFH" for the list's "Cfh") stays as the model has it, and no choice
// keeps the item. The base pressure's unit is the atmospheres' too: they
// go with it.
void put_unit(int16_t item, const QComboBox* c) {
  const std::string chosen = combo_text(c);
  const std::string held = nv::shell::Buffer_To_Text(Get_Hdr_Text(item));
  // The same unit by the table's reading (" KW" is the list's "kW") is no change.
  if (chosen.empty() || nv::platform::ascii_upper(chosen) == nv::platform::ascii_upper(held) ||
      nv::units::same_unit_of_any_set(chosen, held))
    return;
  if (item == nv::store::kAtmosphereUnitItem)
    nv::editor::Set_Base_Pressure_Unit(chosen);
  else
    put(item, chosen);
}
bool form_open(int16_t number) {
  return nv::shell::form_placement_state().Form_Table[static_cast<size_t>(number)].open != 0;
}

// The heat exchange boxes: box, label, unit caption (0: none, -1: the
// length list), header item.
struct HeatBox {
  int dat, label, unit;
  int16_t item;
};
constexpr HeatBox kHeatBoxes[] = {
    {13, 20, 16, 26}, {12, 21, -1, 24}, {11, 22, 18, 27}, {10, 23, 19, 40}, {3, 36, 31, 18}, {2, 30, 4, 59},
};
struct HeatShown {
  const char* label;
  const char* unit;  // "T": the model's temperature unit
  const char* tip;
};
// Per method, per box of kHeatBoxes: what is shown (null label: hidden).
struct HeatMethod {
  int32_t code;
  HeatShown boxes[6];
};
const HeatMethod kHeatMethods[] = {
    {1,
     {{"Wall Temperature:", "T",
       "Pipe Wall Temperature (Can Assume The Same As The Surrounding Environment Temperature)"}}},
    {3,
     {{"Ambient Temperature:", "T", "Temperature Of The Environment Around Insualtion"},
      {"Insulation Thickness:", "", "Thickness Of Insualtion Around Pipe"},
      {"Pipe Conductivity:", "Btu/Hr-Ft-F", "Conductivity Of The Pipe Wall Material"},
      {"Insulation Conductivity:", "Btu/Hr-Ft-F", "Conductivity Of The Pipe Insulation Material"},
      {"Influence Factor:", "", nullptr},
      {"Environment Conductivity:", "Btu/Hr-Ft-F", "Conductivity Of The Environment Around Insulation"}}},
    {4,
     {{"Ambient Temperature:", "T", "Temperature Of The Environment Around Pipe"},
      {},
      {"Transfer Coefficient:", "Btu/Hr-Ft2-F",
       "Overall Heat Transfer Coefficient Of Environment Around Pipe"},
      {},
      {},
      {}}},
};

}  // namespace

SetSolve* SetSolve::instance() { return g_open.data(); }

SetSolve::SetSolve(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetSolve");
  setWindowTitle("Solution Data...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  TB = new QTabWidget(this);
  QWidget* tabs[4];
  const char* tab_captions[4] = {"Solution &Data", "&Pipe Sizing Control", "&Other Settings", "Model &Notes"};
  for (int i = 0; i < 4; ++i) {
    tabs[i] = new QWidget(TB);
    TB->addTab(tabs[i], tab_captions[i]);
  }
  const char* frame_captions[9] = {"Solution Parameters...",
                                   "Solution Options...",
                                   "Calculation Methods...",
                                   "Heat Exchange Parameters...",
                                   "Basis Of Volume Measurement...",
                                   "Limit/Check Values...",
                                   "Other Settings...",
                                   "Notes...",
                                   "Advanced Solution Parameters..."};
  const int frame_tab[9] = {0, 0, 0, 2, 2, 1, 1, 3, 2};
  for (int i = 0; i < 9; ++i)
    FRM[static_cast<size_t>(i)] = new QGroupBox(frame_captions[i], tabs[frame_tab[i]]);

  auto label = [&](int frame, const char* text) { return new QLabel(text, FRM[static_cast<size_t>(frame)]); };
  auto dat = [&](int index, int frame, const char* tip) {
    auto* e = new QLineEdit(FRM[static_cast<size_t>(frame)]);
    e->setToolTip(tip);
    e->setMinimumWidth(110);
    e->installEventFilter(this);
    DAT[static_cast<size_t>(index)] = e;
    return e;
  };
  auto combo = [&](int frame, const char* tip, bool editable = false) {
    auto* c = new QComboBox(FRM[static_cast<size_t>(frame)]);
    c->setEditable(editable);
    c->setToolTip(tip);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->installEventFilter(this);
    return c;
  };
  const char* kUnitTip = "Dimensional Unit - Select An Item From The List";
  const char* kMethodTip = "Select A Method From The List";

  // Tab 0.
  {
    auto* g = new QGridLayout(FRM[0]);
    g->addWidget(label(0, "Design Factor:"), 0, 0);
    g->addWidget(dat(0, 0, "Load Adjustment Factor - Type A Value"), 0, 1);
    CMD_CALC_DF = new QPushButton("C&alculate", FRM[0]);
    CMD_CALC_DF->setToolTip("Click To Calculate The Design Factor Value");
    g->addWidget(CMD_CALC_DF, 0, 2);
    g->addWidget(label(0, "Convergence Tolerance:"), 1, 0);
    g->addWidget(dat(1, 0, "Maximum Allowable Node Error - Type A Value"), 1, 1);
    LST[0] = combo(0, kUnitTip);
    g->addWidget(LST[0], 1, 2);
    g->addWidget(label(0, "Maximum Iterations:"), 2, 0);
    g->addWidget(dat(4, 0, "Maximum Number Of Solution Attempts - Type A Value"), 2, 1);
    g->addWidget(label(0, "Divergence Limit:"), 3, 0);
    g->addWidget(dat(5, 0, "Limit For Number Of Consectutive Diverging Attempts - Type A Value"), 3, 1);
    g->setColumnStretch(3, 1);
  }
  {
    auto* v = new QVBoxLayout(FRM[1]);
    opt_lst = new QListWidget(FRM[1]);
    opt_lst->setToolTip("Select The Desired Options");
    opt_lst->installEventFilter(this);
    opt_lst->setMinimumHeight(opt_lst->fontMetrics().height() * 9);
    v->addWidget(opt_lst);
  }
  {
    auto* g = new QGridLayout(FRM[2]);
    LST_PATM = combo(2, kMethodTip);
    LST_COMP = combo(2, kMethodTip);
    LST_DIV = combo(2, kMethodTip);
    g->addWidget(label(2, "Atmospheric Pressure:"), 0, 0);
    g->addWidget(LST_PATM, 0, 1);
    g->addWidget(label(2, "Compressibility:"), 1, 0);
    g->addWidget(LST_COMP, 1, 1);
    g->addWidget(label(2, "Diversity:"), 2, 0);
    g->addWidget(LST_DIV, 2, 1);
    g->setColumnStretch(2, 1);
  }
  {
    auto* g = new QGridLayout(tabs[0]);
    g->addWidget(FRM[0], 0, 0);
    g->addWidget(FRM[2], 1, 0);
    g->addWidget(FRM[1], 0, 1, 2, 1);
  }

  // Tab 1.
  {
    auto* g = new QGridLayout(FRM[6]);
    g->addWidget(label(6, "Pass Limit:"), 0, 0);
    g->addWidget(dat(9, 6, "Optimization Pass Limit - Type A Value"), 0, 1);
    g->addWidget(label(6, "Number Of Passes"), 0, 2);
    g->addWidget(label(6, "Path Processing:"), 1, 0);
    LST[2] = combo(6, "Path Processing Style - Select An Item From The List");
    g->addWidget(LST[2], 1, 1, 1, 2);
    g->addWidget(label(6, "Optimize By:"), 2, 0);
    OPT[0] = new QRadioButton("Size", FRM[6]);
    OPT[0]->setToolTip("Select To Optimize By Size Comparision");
    OPT[1] = new QRadioButton("Cost", FRM[6]);
    OPT[1]->setToolTip("Select To Optimize By Cost Comparision");
    auto* by = new QHBoxLayout;
    by->addWidget(OPT[0]);
    by->addWidget(OPT[1]);
    by->addStretch(1);
    g->addLayout(by, 2, 1, 1, 2);
    CK_MIN_D = new QCheckBox("Reset Diameters To Minimum Size", FRM[6]);
    CK_MIN_D->setToolTip("Select To Reset The Pipe Sizes To The Minimum Values");
    g->addWidget(CK_MIN_D, 3, 1, 1, 2);
    g->addWidget(label(6, "Facility Type:"), 4, 0);
    LST[7] = combo(6, "Facility Types To Size - Select An Item From The List");
    g->addWidget(LST[7], 4, 1, 1, 2);
    g->addWidget(label(6, "Pipe Sizing Table:"), 5, 0);
    LST[8] = combo(6, "Pipe Property Table To Select Sizes From - Select An Item From The List", true);
    g->addWidget(LST[8], 5, 1, 1, 2);
    LBL[29] = label(6, "Sizing Material:");
    LST[9] = combo(6, "Pipe Material Types To Use During Sizing - Select An Item From The List");
    g->addWidget(LBL[29], 6, 0);
    g->addWidget(LST[9], 6, 1, 1, 2);
    LBL[29]->hide();
    LST[9]->hide();
    CMD_SIZE = new QPushButton("Solve && Ca&lculate Pipe Sizes", FRM[6]);
    CMD_SIZE->setToolTip("Click To Execute Solution & Calculate The Pipe Sizes");
    g->addWidget(CMD_SIZE, 7, 1, 1, 2);
    g->setColumnStretch(3, 1);
  }
  {
    auto* g = new QGridLayout(FRM[5]);
    g->addWidget(label(5, "Condition Nodes:"), 0, 0);
    LST_COND_NODE =
        combo(5,
              "Condition Node - Either Type A Node Name To Add To The List Or Enter Del To Delete "
              "From The List",
              true);
    LST_COND_NODE->setInsertPolicy(QComboBox::NoInsert);
    LST_COND_NODE->setMinimumWidth(160);
    LST_COND_NODE->lineEdit()->installEventFilter(this);
    g->addWidget(LST_COND_NODE, 0, 1, 1, 2);
    g->addWidget(label(5, "Condition Pressure:"), 1, 0);
    DAT_COND_P = new QLineEdit(FRM[5]);
    DAT_COND_P->setToolTip("Desired Pressure At The Selected Condition Node - Type A Value");
    DAT_COND_P->installEventFilter(this);
    g->addWidget(DAT_COND_P, 1, 1);
    LBL[7] = label(5, "");
    g->addWidget(LBL[7], 1, 2);
    g->addWidget(label(5, "System Pressures:"), 2, 0);
    g->addWidget(dat(6, 5, "Minimum Allowable System Pressure - Type A Value"), 2, 1);
    LST[1] = combo(5, kUnitTip);
    g->addWidget(LST[1], 2, 2);
    g->addWidget(label(5, "Pressure Values Are:"), 3, 0);
    OPT[2] = new QRadioButton("Minimums", FRM[5]);
    OPT[2]->setToolTip("Select If The Check Pressures Are Minimum Values");
    OPT[3] = new QRadioButton("Maximums", FRM[5]);
    OPT[3]->setToolTip("Select If The Check Pressures Are Maximum Values");
    auto* are = new QHBoxLayout;
    are->addWidget(OPT[2]);
    are->addWidget(OPT[3]);
    are->addStretch(1);
    g->addLayout(are, 3, 1, 1, 2);
    g->addWidget(label(5, "Maximum Velocity:"), 4, 0);
    g->addWidget(dat(16, 5, "Maximum Allowable Pipe Flow Velocity - Type A Value"), 4, 1);
    LBL[26] = label(5, "");
    g->addWidget(LBL[26], 4, 2);
    g->setColumnStretch(3, 1);
  }
  for (QRadioButton* o : OPT) o->installEventFilter(this);
  {
    auto* g = new QGridLayout(tabs[1]);
    g->addWidget(FRM[6], 0, 0);
    g->addWidget(FRM[5], 0, 1);
    g->setRowStretch(1, 1);
  }

  // Tab 2.
  {
    auto* g = new QGridLayout(FRM[4]);
    g->addWidget(label(4, "Base Pressure:"), 0, 0);
    g->addWidget(dat(15, 4, "Base (Standard) Pressure - Type A Value"), 0, 1);
    LST[6] = combo(4, kUnitTip);
    g->addWidget(LST[6], 0, 2);
    g->addWidget(label(4, "Base Temperature:"), 1, 0);
    g->addWidget(dat(14, 4, "Base (Standard) Temperature - Type A Value"), 1, 1);
    UNIT[0] = label(4, "");
    g->addWidget(UNIT[0], 1, 2);
    g->setColumnStretch(3, 1);
  }
  {
    auto* g = new QGridLayout(FRM[8]);
    g->addWidget(label(8, "Row Reduction Limit:"), 0, 0);
    g->addWidget(dat(8, 8, "Row Reduction Limit. Normal Value = 0 - Type A Value To Change"), 0, 1);
    g->addWidget(label(8, "Lower Dampening Factor:"), 1, 0);
    g->addWidget(dat(17, 8, "Lower Dampening Factor. Normal Value = 0 - Type A Value Change A Value"), 1, 1);
    LBL[34] = label(8, "Diameter Path Factor:");
    g->addWidget(LBL[34], 2, 0);
    g->addWidget(dat(19, 8, "Diameter Path Processing Control Value. Normal Value = 2.5 - Type A Value"), 2,
                 1);
    LBL[35] = label(8, "Length Path Factor:");
    g->addWidget(LBL[35], 3, 0);
    g->addWidget(dat(20, 8, "Length Path Processing Control Value. Normal Value = 0.15 - Type A Value"), 3,
                 1);
    CMD[3] = new QPushButton("&Reset", FRM[8]);
    CMD[3]->setToolTip("Click To Reset The Default Advanced Solution Parameters");
    g->addWidget(CMD[3], 4, 1);
    g->setColumnStretch(2, 1);
  }
  {
    auto* g = new QGridLayout(FRM[3]);
    g->addWidget(label(3, "Calculation Method:"), 0, 0);
    LST[4] = combo(3, "Calculation Method - Select An Item From The List");
    g->addWidget(LST[4], 0, 1, 1, 2);
    CK[0] = new QCheckBox("Include Joule-Thomson Effect For Pipes:", FRM[3]);
    CK[0]->setToolTip("Select To Include The Joule-Thomson Cooling Effects");
    CK[0]->setLayoutDirection(Qt::RightToLeft);
    CK[0]->installEventFilter(this);
    g->addWidget(CK[0], 1, 0, 1, 3, Qt::AlignLeft);
    int row = 2;
    for (const HeatBox& h : kHeatBoxes) {
      LBL[h.label] = label(3, "");
      g->addWidget(LBL[h.label], row, 0);
      g->addWidget(dat(h.dat, 3, "Type A Value"), row, 1);
      if (h.unit > 0) {
        LBL[h.unit] = label(3, "");
        g->addWidget(LBL[h.unit], row, 2);
      } else {
        LST[3] = combo(3, kUnitTip);
        g->addWidget(LST[3], row, 2);
      }
      ++row;
    }
    LBL[17] = label(3, "");
    g->addWidget(LBL[17], row, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(row + 1, 1);
  }
  {
    auto* g = new QGridLayout(tabs[2]);
    g->addWidget(FRM[4], 0, 0);
    g->addWidget(FRM[8], 1, 0);
    g->addWidget(FRM[3], 0, 1, 2, 1);
  }

  // Tab 3.
  {
    auto* v = new QVBoxLayout(FRM[7]);
    notes = new QPlainTextEdit(FRM[7]);
    notes->setToolTip("Use Text Editing Techniques To Revise The Contents");
    v->addWidget(notes);
    auto* t = new QVBoxLayout(tabs[3]);
    t->addWidget(FRM[7]);
  }

  CMD[0] = new QPushButton("&Solve", this);
  CMD[1] = new QPushButton("Ca&ncel", this);
  CMD[4] = new QPushButton("&Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (int i : {0, 1, 4}) buttons->addWidget(CMD[static_cast<size_t>(i)]);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  for (QPushButton* b : {CMD[0], CMD[1], CMD[3], CMD[4], CMD_SIZE, CMD_CALC_DF}) b->setAutoDefault(false);

  for (int i : {0, 1, 3, 4})
    connect(CMD[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  connect(CMD_SIZE, &QPushButton::clicked, this, &SetSolve::CMD_SIZE_Click);
  connect(CMD_CALC_DF, &QPushButton::clicked, this, &SetSolve::CMD_CALC_DF_Click);
  for (int i : {1, 2, 4})
    connect(LST[static_cast<size_t>(i)], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, i] { LST_Click(i); });
  connect(TB, &QTabWidget::currentChanged, this, &SetSolve::TB_Click);
  connect(LST_COND_NODE, QOverload<int>::of(&QComboBox::activated), this, &SetSolve::LST_COND_NODE_Click);
  g_open = this;
  Form_Load();
}

SetSolve::~SetSolve() {
  if (g_open == this) g_open = nullptr;
}

void SetSolve::Form_Load() {
  Form_Ready = 0;
  {
    ComboBoxList l(LST[0]);
    nv::lists::Make_Unit_List(l, "QUS", 1);
    // The tolerance's unit found by the table's reading (" KW" is the
    // list's kW); one the table does not know falls to the list's first.
    ComboBoxList tolerance(LST[0]);
    if (!nv::lists::Select_List_Unit(tolerance, "QUS", nv::shell::Buffer_To_Text(Get_Hdr_Text(12))))
      select_text(LST[0], nv::shell::Buffer_To_Text(Get_Hdr_Text(12)));
  }
  {
    ComboBoxList p(LST_PATM), c(LST_COMP), d(LST_DIV);
    nv::lists::Make_List(p, "PATM_METHOD", 1);
    nv::lists::Make_List(c, "ZF_METHOD", 1);
    nv::lists::Make_List(d, "DIV_METHOD+", 1);
  }
  opt_lst->clear();
  for (const SolveOption& o : kSolveOptions) {
    auto* it = new QListWidgetItem(o.caption, opt_lst);
    it->setData(Qt::UserRole, o.item);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  opt_lst->scrollToTop();
  LST[4]->clear();
  for (const auto& [caption, code] :
       std::initializer_list<std::pair<const char*, int>>{{"None", 0},
                                                          {"Convection & Conduction", 3},
                                                          {"Convection Only", 1},
                                                          {"Overall Transfer Coefficient", 4}})
    LST[4]->addItem(caption, code);
  LST[4]->setCurrentIndex(-1);
  for (int i : {6, 1}) {
    ComboBoxList l(LST[static_cast<size_t>(i)]);
    nv::lists::Make_Unit_List(l, "PUS", 1);
  }
  select_unit_of_item(LST[1], 19);
  {
    ComboBoxList l(LST[2]);
    nv::lists::Make_List(l, "SIZE_METHOD", 1);
    select_code(LST[2], Get_Hdr_Whole(8));
  }
  {
    LST[7]->clear();
    ComboBoxList l(LST[7]);
    l.add_item("All Facility Types", 0);
    nv::lists::Make_Pipe_List(l, "FACILITY", 0);
    select_code(LST[7], Get_Hdr_Whole(47));
  }
  {
    ComboBoxList l(LST[8]);
    nv::lists::Make_File_List(l, "PIPE_LUT", 1);
    LST[8]->setEditText(q(nv::shell::Buffer_To_Text(Get_Hdr_Text(48))));
  }
  const int32_t nodes = Get_Hdr_Whole(21);
  if (nodes > 0) {
    LST_COND_NODE->clear();
    // Slots beyond the pressures array are skipped, as an error would be.
    for (int32_t i = 0; i < nodes && i < static_cast<int32_t>(Condition_Pressures.size()); ++i) {
      const std::string name = nv::shell::Buffer_To_Text(Get_Hdr_Text(static_cast<int16_t>(70 + i)));
      if (name.empty()) continue;
      LST_COND_NODE->addItem(q(name));
      Condition_Pressures[static_cast<size_t>(LST_COND_NODE->count() - 1)] =
          static_cast<float>(Text_To_Num(Get_Hdr_Text(static_cast<int16_t>(80 + i))));
    }
    if (LST_COND_NODE->count() > 0) {
      LST_COND_NODE->setCurrentIndex(0);
      DAT_COND_P->setText(general_number(Condition_Pressures[0]));
    }
  }
  Form_Ready = 1;
  Paint_Form();
  TB_Click();
  // Placed by its real size: centred, it must know how large it is.
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetSolve, 0.5f, 0.5f, 1);
  const int tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetSolve].tab_index;
  if (tab > 0 && tab < TB->count()) TB->setCurrentIndex(tab);
}

void SetSolve::Paint_Form() {
  select_code(LST_COMP, Get_Hdr_Whole(17));
  select_code(LST_PATM, nv::model::header_globals().Patm_Method);
  select_code(LST_DIV, Get_Hdr_Whole(42));
  for (int i = 0; i < opt_lst->count(); ++i) {
    QListWidgetItem* it = opt_lst->item(i);
    const int item = it->data(Qt::UserRole).toInt();
    if (item < 1000)
      it->setCheckState(Text_To_Num(Get_Hdr_Text(static_cast<int16_t>(item))) != 0 ? Qt::Checked
                                                                                   : Qt::Unchecked);
  }
  opt_lst->scrollToTop();
  const std::pair<int, int16_t> shown[] = {{0, 10}, {1, 11},  {4, 14},  {5, 13},
                                           {8, 15}, {17, 16}, {19, 51}, {20, 52}};
  for (const auto& [d, item] : shown) DAT[static_cast<size_t>(d)]->setText(item_number(item));
  int32_t heat = Get_Hdr_Whole(32);
  CK[0]->setChecked(heat > 9);
  if (heat > 9) heat -= 10;
  LST[4]->setCurrentIndex(LST[4]->findData(heat));
  LST_Click(4);
  select_unit_of_item(LST[6], 1);
  UNIT[0]->setText(q(nv::shell::model_values().Temperature_Unit_Name));
  DAT[15]->setText(item_number(0));
  DAT[14]->setText(item_number(2));
  DAT[6]->setText(item_number(20));
  double passes = Text_To_Num(Get_Hdr_Text(22));
  if (passes == 0) {
    const SolveCalls& c = solve_calls();
    char buf[nv::model::kHeaderSlot] = {};
    const double pipes = c.GetPdtVal ? c.GetPdtVal(0, buf, 100) : 0;
    const double rows = c.GetPLutVal ? c.GetPLutVal(0, buf, 13) : 0;
    passes = pipes * rows;
  }
  DAT[9]->setText(general_number(std::round(passes)));
  DAT[16]->setText(general_number(Text_To_Num(Get_Hdr_Text(45))));
  LBL[26]->setText(q(nv::shell::Buffer_To_Text(Get_Hdr_Text(46))));
  const int32_t code = Get_Hdr_Whole(23, -INT32_MAX, INT32_MAX);
  const int32_t magnitude = std::abs(code);
  const bool cost = magnitude == 2 || magnitude == 12, maximums = magnitude == 11 || magnitude == 12;
  OPT[cost ? 1 : 0]->setChecked(true);
  OPT[maximums ? 3 : 2]->setChecked(true);
  CK_MIN_D->setChecked(code < 0);
  select_code(LST[9], Get_Hdr_Whole(50));
  notes->setPlainText(q(nv::shell::model_io_state().Notes));
}

void SetSolve::lay_out_heat_frame(int32_t method) {
  for (const HeatBox& h : kHeatBoxes) {
    DAT[static_cast<size_t>(h.dat)]->hide();
    LBL[h.label]->hide();
    if (h.unit > 0) LBL[h.unit]->hide();
  }
  LST[3]->hide();
  LBL[17]->hide();
  LBL[31]->hide();
  const HeatMethod* m = nullptr;
  for (const HeatMethod& hm : kHeatMethods)
    if (hm.code == method) m = &hm;
  if (!m) return;
  const bool tips = nv::shell::settings_globals().Preferences[2] != 0;
  for (size_t i = 0; i < std::size(kHeatBoxes); ++i) {
    const HeatBox& h = kHeatBoxes[i];
    const HeatShown& s = m->boxes[i];
    if (!s.label) continue;
    QLineEdit* e = DAT[static_cast<size_t>(h.dat)];
    LBL[h.label]->setText(s.label);
    LBL[h.label]->show();
    e->show();
    e->setText(item_number(h.item));
    heat_filled_[i] = true;
    if (tips && s.tip) e->setToolTip(s.tip);
    if (h.unit > 0) {
      const std::string unit =
          std::string(s.unit) == "T" ? nv::shell::model_values().Temperature_Unit_Name : std::string(s.unit);
      LBL[h.unit]->setText(q(unit));
      LBL[h.unit]->setVisible(!unit.empty());
    } else {
      ComboBoxList l(LST[3]);
      nv::lists::Make_Unit_List(l, "DUS", 1);
      select_text(LST[3], nv::shell::Buffer_To_Text(Get_Hdr_Text(25)));
      depth_unit_filled_ = true;
      LST[3]->show();
      if (tips) LST[3]->setToolTip("Dimensional Units - Select One From The List");
    }
  }
}

void SetSolve::lay_out_path_factors(int32_t style) {
  struct Style {
    const char* caption;
    const char* tips[2];
  };
  static const Style diameter{
      "Diameter Path Factor:",
      {"Diameter Path Processing Control Value. Normal Value = 2.5 - Type A Value To Change",
       "Length Path Processing Control Value. Normal Value = .15 - Type A Value To Change"}};
  static const Style drop{
      "Pressure Drop Path Factor:",
      {"Pressure Drop Path Processing Control Value. Normal Value = 1.0 - Type A Value To Change",
       "Length Path Processing Control Value. Normal Value = 1.0 - Type A Value To Change"}};
  const Style* s = style == 4 ? &diameter : (style == 5 || style == 9) ? &drop : nullptr;
  for (QWidget* w : {static_cast<QWidget*>(LBL[34]), static_cast<QWidget*>(LBL[35]),
                     static_cast<QWidget*>(DAT[19]), static_cast<QWidget*>(DAT[20])})
    w->setEnabled(s != nullptr);
  if (!s) return;
  LBL[34]->setText(s->caption);
  DAT[19]->setToolTip(s->tips[0]);
  DAT[20]->setToolTip(s->tips[1]);
}

void SetSolve::reset_advanced() {
  DAT[8]->setText("0");
  DAT[17]->setText("0");
  const int32_t style = code_of(LST[2]);
  const char* d = "0";
  const char* l = "0";
  if (style == 4) {
    d = "2.5";
    l = ".15";
  } else if (style == 5 || style == 9) {
    d = "1.0";
    l = "1.0";
  }
  DAT[19]->setText(d);
  DAT[20]->setText(l);
}

void SetSolve::LST_Click(int index) {
  if (index == 1) {
    LBL[7]->setText(LST[1]->currentText());
  } else if (index == 2) {
    lay_out_path_factors(code_of(LST[2]));
    if (Form_Ready == 1) reset_advanced();
  } else if (index == 4) {
    lay_out_heat_frame(LST[4]->currentIndex() < 0 ? -1 : LST[4]->currentData().toInt());
  }
}

void SetSolve::TB_Click() {
  const int tab_frames[4][3] = {{0, 1, 2}, {5, 6, -1}, {3, 4, 8}, {7, -1, -1}};
  for (QGroupBox* f : FRM) f->setEnabled(false);
  const int tab = TB->currentIndex();
  if (tab < 0 || tab > 3) return;
  for (int f : tab_frames[tab])
    if (f >= 0) FRM[static_cast<size_t>(f)]->setEnabled(true);
}

std::vector<SetSolve::TypedBox> SetSolve::typed_boxes() {
  std::vector<TypedBox> boxes = {{DAT[0], 10},  {DAT[1], 11},  {DAT[5], 13},  {DAT[4], 14},  {DAT[9], 22},
                                 {DAT[6], 20},  {DAT[16], 45}, {DAT[15], 0},  {DAT[14], 2},  {DAT[8], 15},
                                 {DAT[17], 16}, {DAT[19], 51}, {DAT[20], 52}};
  // Only what a heat method showed is stored, and so checked.
  for (size_t i = 0; i < std::size(kHeatBoxes); ++i)
    if (heat_filled_[i]) boxes.push_back({DAT[static_cast<size_t>(kHeatBoxes[i].dat)], kHeatBoxes[i].item});
  // The condition pressure box speaks for the entry selected.
  if (LST_COND_NODE->count() > 0 && LST_COND_NODE->currentIndex() >= 0) boxes.push_back({DAT_COND_P, 80});
  return boxes;
}

bool SetSolve::box_number(const TypedBox& b, double& value) {
  HeaderNumberUnits units;
  units.base_pressure = combo_text(LST[6]);
  units.flow = combo_text(LST[0]);
  units.system_pressure = combo_text(LST[1]);
  if (Header_Item_Number(b.item, ansi(b.box->text()), value, units, nv::shell::Box_Field_Name(b.box)))
    return true;
  nv::shell::Show_Refused_Box(b.box);
  return false;
}

bool SetSolve::Store_Solve_Options() {
  // Every typed number is checked before anything is stored: one refused
  // leaves the header as it was.
  std::map<int32_t, double> typed;
  for (const TypedBox& b : typed_boxes()) {
    double v = 0;
    if (!box_number(b, v)) return false;
    typed[b.item] = v;
  }
  auto& hg = nv::model::header_globals();
  auto& mv = nv::shell::model_values();
  // 1 to 3.
  hg.Design_Factor = typed[10];
  put_number(10, typed[10]);
  put_number(11, typed[11]);
  put_unit(12, LST[0]);
  // Counts are whole, halves to even; their range was checked above.
  auto whole_count = [](double v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
  };
  put_number(13, whole_count(typed[13]));
  put_number(14, whole_count(typed[14]));
  put_number(15, typed[15]);
  put_number(16, typed[16]);
  put_number(51, typed[51]);
  put_number(52, typed[52]);
  // 4.
  if (LST_COMP->currentIndex() <= 0)
    put(17, "0");
  else
    put_number(17, code_of(LST_COMP));
  if (LST_PATM->currentIndex() < 0)
    put(95, "3");
  else
    put_number(95, code_of(LST_PATM));
  hg.Patm_Method = static_cast<int16_t>(Get_Hdr_Whole(95, INT16_MIN, INT16_MAX));
  put_number(42, code_of(LST_DIV));
  // 5.
  for (int i = 0; i < opt_lst->count(); ++i) {
    const QListWidgetItem* it = opt_lst->item(i);
    const int item = it->data(Qt::UserRole).toInt();
    if (item < 1000) put(static_cast<int16_t>(item), it->checkState() == Qt::Checked ? "1" : "0");
  }
  // 6. Only what a method showed: the values a model keeps for another
  // method stay as they were.
  for (size_t i = 0; i < std::size(kHeatBoxes); ++i)
    if (heat_filled_[i]) put_number(kHeatBoxes[i].item, typed[kHeatBoxes[i].item]);
  if (depth_unit_filled_) put_unit(25, LST[3]);
  const int32_t heat = LST[4]->currentIndex() < 0 ? -1 : LST[4]->currentData().toInt();
  put_number(32, heat + (CK[0]->isChecked() ? 10 : 0));
  // 7.
  put_number(0, typed[0]);
  put_unit(1, LST[6]);
  put_number(2, typed[2]);
  hg.Pressure_Unit_Name = nv::shell::Buffer_To_Text(Get_Hdr_Text(1));
  mv.Pressure_Unit_Factor = static_cast<float>(nv::shell::Get_Unit_Factor("PUS", hg.Pressure_Unit_Name));
  mv.Base_Pressure_Psi = static_cast<float>(Text_To_Num(Get_Hdr_Text(0)) * mv.Pressure_Unit_Factor);
  mv.Base_Temperature_R =
      nv::shell::Temp_To_Rankine(mv.Temperature_Unit_Name, static_cast<float>(Text_To_Num(Get_Hdr_Text(2))));
  // 8.
  put_number(8, code_of(LST[2]));
  if (Text_To_Num(Get_Hdr_Text(8)) < 0) put(8, "0");
  put_unit(19, LST[1]);
  put_number(20, typed[20]);
  put_number(22, typed[22]);
  put_number(45, typed[45]);
  put_number(47, code_of(LST[7]));
  put(48, combo_text(LST[8]));
  put(50, LST[9]->currentIndex() < 0 ? std::string() : combo_text(LST[9]));
  // 9.
  const int32_t by = OPT[1]->isChecked() ? 2 : 1;
  const int32_t code = by + (OPT[3]->isChecked() ? 10 : 0);
  put_number(23, CK_MIN_D->isChecked() ? -code : code);
  // 10.
  if (LST_COND_NODE->count() == 0) {
    for (int16_t i = 0; i < 10; ++i) {
      put_name(static_cast<int16_t>(70 + i), "");
      put(static_cast<int16_t>(80 + i), "0");
    }
    put(21, "0");
  } else {
    const int selected = LST_COND_NODE->currentIndex();
    if (selected >= 0 && selected < static_cast<int>(Condition_Pressures.size()))
      Condition_Pressures[static_cast<size_t>(selected)] = static_cast<float>(typed[80]);
    int16_t kept = 0;
    for (int i = 0; i < LST_COND_NODE->count() && kept < 10; ++i) {
      const std::string name = nv::shell::Buffer_To_Text(ansi(LST_COND_NODE->itemText(i)));
      if (name.empty()) continue;
      put_name(static_cast<int16_t>(70 + kept), name);
      put_number(static_cast<int16_t>(80 + kept), Condition_Pressures[static_cast<size_t>(i)]);
      ++kept;
    }
    put_number(21, kept);
  }
  // 11.
  if (form_open(nv::shell::kFormGDI)) {
    AnalysisSeams& s = analysis_seams();
    if (s.Get_View_Setting(37) != 0) {
      const double tolerance = Text_To_Num(Get_Hdr_Text(11)) *
                               nv::shell::Get_Unit_Factor("QUS", nv::shell::Buffer_To_Text(Get_Hdr_Text(12)));
      s.Set_View_Setting(37, std::round(tolerance * 100));
    } else {
      s.Set_View_Setting(37, 0);
    }
  }
  // 12.
  nv::shell::model_io_state().Notes = ansi(notes->toPlainText());
  nv::model::Send_Base_Conditions(mv.Base_Pressure_Psi, mv.Base_Temperature_R, hg.Pressure_Unit_Name,
                                  mv.Temperature_Unit_Name, hg.Viscosity_Unit_Name,
                                  hg.Heating_Value_Unit_Name);
  return true;
}

void SetSolve::solve(int16_t size_pipes) {
  if (!Store_Solve_Options()) return;
  Solve_From_Menu(size_pipes);
}

void SetSolve::CMD_Click(int index) {
  switch (index) {
    case 0:
      solve(0);
      break;
    case 1:
      done(QDialog::Rejected);
      break;
    case 3:
      reset_advanced();
      break;
    case 4:
      if (!Store_Solve_Options()) break;
      nv::shell::model_io_state().Model_Saved = 0;
      done(QDialog::Accepted);
      break;
    default:
      break;
  }
}

void SetSolve::CMD_SIZE_Click() { solve(1); }

void SetSolve::CMD_CALC_DF_Click() { analysis_seams().Show_CalcDF(); }

void SetSolve::LST_COND_NODE_Click() {
  const int i = LST_COND_NODE->currentIndex();
  if (i >= 0 && i < static_cast<int>(Condition_Pressures.size()))
    DAT_COND_P->setText(general_number(Condition_Pressures[static_cast<size_t>(i)]));
}

void SetSolve::LST_COND_NODE_Enter() {
  if (LST_COND_NODE->count() > 9) {
    nv::platform::msg_box("Only 10 Conditions Nodes May Be Specified - No More Nodes May Be Added...",
                          "Norvanta Error...", NV_MB_CRITICAL);
    return;
  }
  const std::optional<std::string> line = nv::shell::Typed_Line(ansi(LST_COND_NODE->currentText()));
  if (!line) return;
  const QString typed = q(*line);
  for (int i = 0; i < LST_COND_NODE->count(); ++i)
    if (LST_COND_NODE->itemText(i) == typed) return;
  // A new node starts with no pressure of its own.
  LST_COND_NODE->addItem(typed);
  Condition_Pressures[static_cast<size_t>(LST_COND_NODE->count() - 1)] = 0;
}

void SetSolve::LST_COND_NODE_KeyDown(int key_code) {
  if (key_code != 46) return;
  const int i = LST_COND_NODE->currentIndex();
  if (i < 0) return;
  // The slots follow their entries.
  for (size_t k = static_cast<size_t>(i); k + 1 < Condition_Pressures.size(); ++k)
    Condition_Pressures[k] = Condition_Pressures[k + 1];
  Condition_Pressures.back() = 0;
  LST_COND_NODE->removeItem(i);
}

void SetSolve::DAT_COND_P_Enter() {
  if (Form_Ready != 1) return;
  const QString node = LST_COND_NODE->currentText();
  double typed = 0;
  if (!box_number({DAT_COND_P, 80}, typed)) return;
  const float p = static_cast<float>(typed);
  for (int i = 0; i < LST_COND_NODE->count() && i < static_cast<int>(Condition_Pressures.size()); ++i)
    if (LST_COND_NODE->itemText(i) == node) Condition_Pressures[static_cast<size_t>(i)] = p;
}

void SetSolve::unload_now() {
  if (unloading_) return;
  done(QDialog::Rejected);
}

void SetSolve::Form_Unload() {
  unloading_ = true;
  hide();
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetSolve, static_cast<int16_t>(TB->currentIndex()), 1);
  if (g_open == this) g_open = nullptr;
}

bool SetSolve::eventFilter(QObject* watched, QEvent* event) {
  const bool node_box = LST_COND_NODE && watched == LST_COND_NODE->lineEdit();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (node_box && enter) {
      LST_COND_NODE_Enter();
      return true;
    }
    if (node_box && key == Qt::Key_Delete) {
      LST_COND_NODE_KeyDown(46);
      return true;
    }
    if (enter && watched == DAT_COND_P) {
      DAT_COND_P_Enter();
      focusNextChild();
      return true;
    }
    // Enter moves on, as Tab does.
    if (enter && watched != notes) {
      focusNextChild();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && node_box) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) LST_COND_NODE_Enter();
  }
  if (event->type() == QEvent::FocusIn) {
    if (auto* e = qobject_cast<QLineEdit*>(watched); e && !node_box) nv::shell::Select_On_Focus(e);
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetSolve() {
  if (SetSolve::instance()) return;
  SetSolve d(nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr);
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::analysis
