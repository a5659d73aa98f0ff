/*
 * Lets the user edit the default values for new items on four tabbed pages, and carries them
 * between the shared default arrays and the boxes. The constructor builds the widgets, Form_Load
 * fills the lists and has Paint_Form copy the stored values in, and Save_Data copies them back.
 * Set_Global then looks up the unit factors for the chosen names and passes both to the model.
 * Close checks and saves, while Cancel leaves without saving. A shared pointer to the open dialog
 * lets the gas property calculator write into its boxes, and a settings file can be applied
 * through the same dialog without showing it.
 */
#include "analysis/defaults/SetDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/calculators/CalcGasProp.h"
#include "analysis/calculators/calculator_seams.h"
#include "analysis/defaults/default_values_rows.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_tables.h"

namespace nv::analysis {
namespace {

// Holds the open dialog without owning it: the constructor stores itself here and Form_Unload
// clears it. It is null while no dialog is open, so callers have to test it.
SetDefaults*& current() {
  static SetDefaults* d = nullptr;
  return d;
}

// The stores keep ANSI text and Qt keeps Unicode, so text bound for a widget passes through UTF-8
// here. The line edit form of defaults_text makes the opposite trip.
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }

}  // namespace

std::string defaults_text(const QComboBox* c) { return nv::shell::Buffer_To_Text(nv::shell::combo_text(c)); }
std::string defaults_text(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }
// The three states are kept as 0 unchecked, 1 checked and 2 partly checked, the same numbers that
// set_check_state reads back.
int16_t check_state(const QCheckBox* c) {
  return int16_t(c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
}
void set_check_state(QCheckBox* c, int32_t v) {
  c->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
// Callers must allow for a negative result: Save_Data stores 0 in its place for the facility type
// and the sizing group.
int32_t list_code(QComboBox* c) {
  nv::lists::ComboBoxList l(c);
  return nv::lists::Get_List_Code(l);
}
void select_code(QComboBox* c, int32_t code) {
  nv::lists::ComboBoxList l(c);
  nv::lists::Select_List_Code(l, int16_t(code));
}
// If the text leaves nothing selected, the first item is taken, so a filled list ends with a
// selection. An empty list stays without one.
void select_text(QComboBox* c, const std::string& text) {
  nv::lists::ComboBoxList l(c);
  nv::lists::Select_List_Text(l, text, 0);
  if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
}

// Ties each unit box to its slot in Unit_Names, its unit family and the unit chosen when no names
// were ever set. Paint_Form and Save_Data both walk these rows, which keeps reading and writing on
// the same slot. The coordinate row has a null fallback, so Paint_Form selects code 0 there
// instead of a text. LST_DP has no row, as it only repeats the pressure unit.
std::vector<UnitRow> unit_rows(SetDefaults& d) {
  return {{d.LST_DUS, 0, "DUS", "Inches"},    {d.LST_CQ, 1, "QUS", "Cfh"},
          {d.LST_L, 2, "LUS", "Feet"},        {d.LST_E, 3, "EUS", "Decimal"},
          {d.LST_PQ, 4, "QUS", "Mcfh"},       {d.LST_P, 6, "PUS", "Psi"},
          {d.LST_NQ, 8, "QUS", "Mcfh"},       {d.LST_Z, 9, "ZUS", "Feet"},
          {d.LST_T, 10, "TUS", "Fahrenheit"}, {d.LST_MU, 11, "VUS", "Lbm/Ft-sec"},
          {d.LST_HV, 13, "HVUS", "Btu/cf"},   {d.LST_VEL, 14, "VELUS", "Feet/sec"},
          {d.LST_XY, 5, "XYUS+", nullptr}};
}

SetDefaults* open_set_defaults() { return current(); }

SetDefaults::SetDefaults(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetDefaults");
  setWindowTitle("Default Data Values...");
  // Asking for a customized title bar with only a title leaves the window without a close button,
  // so the user leaves through the dialog's own buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  current() = this;
  auto* outer = new QVBoxLayout(this);
  TB = new QTabWidget;
  outer->addWidget(TB);
  // Makes a named list box whose events pass through eventFilter. LST_D is the one box that asks
  // for editable, since a diameter may be typed as well as picked.
  auto combo = [this](const char* name, const char* tip, bool editable = false) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    if (tip) c->setToolTip(tip);
    c->setEditable(editable);
    c->setMinimumWidth(150);
    c->installEventFilter(this);
    return c;
  };
  // Adds one tab and returns the grid inside its group box. The order of the calls fixes the tab
  // numbers that TB_Click switches on and Form_Unload stores: 0 units, 1 hydraulic data, 2 gas
  // properties, 3 miscellaneous.
  auto page = [this](QGroupBox*& frame, const char* caption, const char* tab) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    frame = new QGroupBox(caption);
    l->addWidget(frame);
    l->addStretch();
    TB->addTab(w, tab);
    return new QGridLayout(frame);
  };

  // Dimensional units.
  QGridLayout* gu = page(FRM_UNITS, "Default Dimensional Units...", "&Dimensional Units");
  // The reference to the member pointer lets the loop below store each new box straight into the
  // dialog's own field.
  struct UnitControl {
    QComboBox*& c;
    const char *name, *caption, *tip;
  };
  const UnitControl units[] = {
      {LST_DUS, "LST_DUS", "Diameter:", "Default Diameter Unit - Select An Item From The List"},
      {LST_CQ, "LST_CQ", "Customer Load:", nullptr},
      {LST_L, "LST_L", "Length:", "Default Length Unit - Select An Item From The List"},
      {LST_E, "LST_E", "Efficiency:", "Default Efficiency Unit - Select An Item From The List"},
      {LST_PQ, "LST_PQ", "Pipe Flow Rate:", "Default Pipe Flow Rate Unit - Select An Item From The List"},
      {LST_XY, "LST_XY", "Coordinates:", "Default Coordinates Unit - Select An Item From The List"},
      {LST_P, "LST_P", "Pressure: ", "Default Pressure Unit - Select An Item From The List"},
      {LST_NQ, "LST_NQ", "Node Load:", "Default Load Unit - Select An Item From The List"},
      {LST_Z, "LST_Z", "Elevation:", "Default Elevation Unit - Select An Item From The List"},
      {LST_T, "LST_T", "Temperature:", "Default Temperature Unit - Select An Item From The List"},
      {LST_MU, "LST_MU", "Viscosity:", "Default Viscosity Unit - Select An Item From The List"},
      {LST_HV, "LST_HV", "Heating Value:", "Default Heating Value Unit - Select An Item From The List"},
      {LST_VEL, "LST_VEL", "Velocity:", "Default Velocity Unit - Select An Item From The List"},
      {LST_DP, "LST_DP", "Pressure Drop:", "Default Pipe Pressure Drop Unit - Select One From The List"},
  };
  int i = 0;
  // Seven rows to each pair of columns, label then box. LST_NQ is item 7, so it lands in row 7 % 7
  // = 0, with its label in column 7 / 7 * 2 = 2 and its box in column 3.
  for (const UnitControl& u : units) {
    u.c = combo(u.name, u.tip);
    gu->addWidget(new QLabel(u.caption), i % 7, (i / 7) * 2);
    gu->addWidget(u.c, i % 7, (i / 7) * 2 + 1);
    ++i;
  }
  // The pipes' drops are kept in the pressure unit: the drop's box names it
  // and offers nothing to choose.
  LST_DP->setEditable(true);
  LST_DP->lineEdit()->setReadOnly(true);
  LST_DP->setEnabled(false);
  // setEditText works only on an editable box, hence the box that is editable yet read-only and
  // disabled. The link is made before Form_Load fills LST_P, so the first pressure unit selected
  // is copied too.
  connect(LST_P, &QComboBox::currentTextChanged, LST_DP, &QComboBox::setEditText);

  // Hydraulic data.
  QGridLayout* gd = page(FRM_DATA, "Default Data Values...", "&Hydraulic Data");
  // The index is the box's place in DAT, not its slot in the stored values; Paint_Form and
  // Save_Data translate between the two. The constructor makes boxes 2 to 10 only, so code that
  // walks the whole array has to test for null.
  auto value = [this](int index, const char* tip) {
    auto* e = new QLineEdit;
    e->setObjectName(QString("DAT(%1)").arg(index));
    e->setToolTip(tip);
    e->setMaximumWidth(110);
    e->installEventFilter(this);
    DAT[size_t(index)] = e;
    return e;
  };
  auto check = [this](QCheckBox*& c, const char* caption, const char* tip) {
    c = new QCheckBox(caption);
    c->setToolTip(tip);
    c->installEventFilter(this);
    return c;
  };
  // The label starts empty, and TB_Click writes the unit name into it when its page comes up.
  auto unit = [](QLabel*& l) {
    l = new QLabel;
    l->setMinimumWidth(90);
    return l;
  };
  int r = 0;
  LST_D = combo(
      "LST_D",
      "Default Diameter Or Size/Type Code - Either Type A Diameter Value Or Select An Item From The List",
      true);
  gd->addWidget(new QLabel("Pipe Size/Type:"), r, 0);
  gd->addWidget(LST_D, r, 1);
  gd->addWidget(unit(UNIT_D), r++, 2);
  gd->addWidget(new QLabel("Pipe Efficiency:"), r, 0);
  gd->addWidget(value(6, "Default Pipe Efficiency - Type A Value"), r, 1);
  gd->addWidget(unit(UNIT_E), r++, 2);
  LST_EQ = combo("LST_EQ", "Default Pipe Flow Equation - Select An Item From The List");
  gd->addWidget(new QLabel("Pipe Equation:"), r, 0);
  gd->addWidget(LST_EQ, r, 1);
  gd->addWidget(check(CK[1], "Allow Pipe Sizing", "Select To Indicate That The Pipes Can Be Sized"), r++, 2);
  // Each row names its DAT box, its unit label and its check box. A ck of -1 marks the elevation
  // row, which gets CK_ELEV in place of an entry in CK.
  const struct {
    int dat;
    const char *caption, *tip;
    QLabel** unit;
    int ck;
    const char* ck_tip;
  } node_rows[] = {
      {7, "Node Pressure:", "Default Node Pressure - Type A Value", &UNIT_P, 2,
       "Select To Indicate That The Node Pressures Are Unknown"},
      {8, "Node Base Load:", "Default Node Base Load - Type A Value", &UNIT_NQ, 3,
       "Select To Indicate That The Node Base Loads Are Unknown"},
      {9, "Node Elevation:", "Default Height (Elevation) Above Sea Level - Type A Value", &UNIT_Z, -1,
       nullptr},
      {10, "Node Temperature:", "Default Gas Flowing Temperature - Type A Value", &UNIT_T, 4,
       "Select To Indicate That The Node Temperatures Are Unknown"},
  };
  for (const auto& n : node_rows) {
    gd->addWidget(new QLabel(n.caption), r, 0);
    gd->addWidget(value(n.dat, n.tip), r, 1);
    gd->addWidget(unit(*n.unit), r, 2);
    if (n.ck >= 0)
      gd->addWidget(check(CK[size_t(n.ck)], "Value Is Unknown", n.ck_tip), r, 3);
    else
      gd->addWidget(
          check(CK_ELEV, "Use Z-Coordinate Value", "Select To Use The Z-Coordinate Value For Elevation"), r,
          3);
    ++r;
  }
  // Stays hidden unless Form_Load finds its tab setting on. Paint_Form and Save_Data handle the
  // box either way, so its flag is carried through while it is hidden.
  CK_ELEV->hide();

  // Gas properties.
  QGridLayout* gg = page(FRM_GP, "Default Gas Property Values...", "&Gas Properties");
  r = 0;
  gg->addWidget(new QLabel("Specific Gravity:"), r, 0);
  gg->addWidget(value(4, "Default Specific Gravity - Type A Value"), r++, 1);
  gg->addWidget(new QLabel("Viscosity:"), r, 0);
  gg->addWidget(value(2, "Default Viscosity - Type A Value"), r, 1);
  gg->addWidget(unit(UNIT_MU), r++, 2);
  gg->addWidget(new QLabel("Heating Value:"), r, 0);
  gg->addWidget(value(3, "Default Heating Value - Type A Value"), r, 1);
  gg->addWidget(unit(UNIT_HV), r++, 2);
  gg->addWidget(new QLabel("Specific Heat Ratio:"), r, 0);
  gg->addWidget(value(5, "Default Specific Heat Ratio - Type A Value"), r++, 1);
  gg->addWidget(
      check(CK[0], "Values Are Unknown ", "Select To Indicate That The Gas Property Values Are Unknown"), r++,
      1, 1, 2);
  CMD_GASPROP = new QPushButton("Calculate &Gas Properties From Composition");
  CMD_GASPROP->setToolTip("Click To Calculate Gas Property Values From A Gas Composition");
  gg->addWidget(CMD_GASPROP, r++, 0, 1, 3);

  // Miscellaneous.
  QGridLayout* gm = page(FRM_MISC, "Miscellaneous Data Values...", "&Miscellaneous");
  LST_GRP = combo("LST_GRP", "Default Pipe Sizing Group - Select An Item From The List");
  LST_INC = combo("LST_INC", "Default Node Increment Value - Select An Item From The List");
  LST_FAC = combo("LST_FAC", "Default Pipe Facility Type - Select An Item From The List");
  gm->addWidget(new QLabel("Pipe Sizing Group:"), 0, 0);
  gm->addWidget(LST_GRP, 0, 1);
  gm->addWidget(new QLabel("Node Increment:"), 1, 0);
  gm->addWidget(LST_INC, 1, 1);
  gm->addWidget(new QLabel("Pipe Facility Type:"), 2, 0);
  gm->addWidget(LST_FAC, 2, 1);

  // A push button in a dialog is auto-default, which lets Enter press it. That is switched off for
  // these buttons, because Enter moves the focus between the fields here.
  auto button = [](const char* caption, const char* tip) {
    auto* b = new QPushButton(caption);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
  };
  CMD_SAVE = button("&Save Settings", "Click To Save The Current Settings");
  CMD_GET = button("&Open Settings", "Click To Open A Saved File");
  CMD_CANCEL = button("Ca&ncel", "Click To Exit Without Saving Changes");
  CMD_APPLY_ALL = button("Apply All &Values", "Click To Apply All Of The Default Data Values");
  CMD_APPLY_ONLY = button("&Apply Displayed Values Only",
                          "Click To Apply The Default Data Values For The Current Tab Only");
  CMD_CLOSE = button("&Close", "Click To Exit & Save Changes");
  // Wide enough for the longest page caption, so the row does not shift.
  CMD_APPLY_ONLY->setMinimumWidth(
      CMD_APPLY_ONLY->fontMetrics().horizontalAdvance("Apply Miscellaneous Data Values Only") + 24);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(CMD_SAVE);
  row1->addWidget(CMD_GET);
  row1->addWidget(CMD_APPLY_ALL);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(CMD_CANCEL, 1);
  row2->addWidget(CMD_APPLY_ONLY, 1);
  row2->addWidget(CMD_CLOSE, 1);
  for (QPushButton* b : {CMD_SAVE, CMD_GET, CMD_APPLY_ALL}) row1->setStretchFactor(b, 1);
  outer->addLayout(row1);
  outer->addLayout(row2);

  // Connected once the pages and buttons exist: adding the first tab to an empty QTabWidget
  // already changes the current page, and TB_Click touches all four frames and CMD_APPLY_ONLY.
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_GET, &QPushButton::clicked, this, [this] { CMD_GET_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_APPLY_ALL, &QPushButton::clicked, this, [this] { CMD_APPLY_ALL_Click(); });
  connect(CMD_APPLY_ONLY, &QPushButton::clicked, this, [this] { CMD_APPLY_ONLY_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_GASPROP, &QPushButton::clicked, this, [this] { CMD_GASPROP_Click(); });
}

// Has to run after construction and before the dialog is used. The lists are filled first because
// Paint_Form selects items in them, and the placement is restored after adjustSize has set the
// size.
void SetDefaults::Form_Load() {
  nv::shell::model_io_state().Model_Saved = 0;
  Closed_By_Close = 0;
  auto fill = [](QComboBox* c, void (*maker)(nv::lists::ListControl&, const std::string&, int16_t),
                 const char* key) {
    nv::lists::ComboBoxList l(c);
    maker(l, key, 1);
  };
  fill(LST_EQ, nv::lists::Make_Pipe_List, "EQ_PIPE_FAC");
  fill(LST_D, nv::lists::Make_File_List, "PIPE");
  fill(LST_P, nv::lists::Make_Unit_List, "PUS");
  fill(LST_CQ, nv::lists::Make_Unit_List, "QUS");
  {
    // A customer's load may be a flow or an energy rate, so this box gets the ENERGY units after
    // the flow units. The call passes 0 where fill passes 1.
    nv::lists::ComboBoxList l(LST_CQ);
    nv::lists::Make_Unit_List(l, "ENERGY", 0);
  }
  fill(LST_DUS, nv::lists::Make_Unit_List, "DUS");
  fill(LST_L, nv::lists::Make_Unit_List, "LUS");
  fill(LST_Z, nv::lists::Make_Unit_List, "ZUS");
  fill(LST_T, nv::lists::Make_Unit_List, "TUS");
  fill(LST_PQ, nv::lists::Make_Unit_List, "QUS");
  fill(LST_NQ, nv::lists::Make_Unit_List, "QUS");
  fill(LST_MU, nv::lists::Make_Unit_List, "VUS");
  fill(LST_HV, nv::lists::Make_Unit_List, "HVUS");
  fill(LST_E, nv::lists::Make_Unit_List, "EUS");
  fill(LST_VEL, nv::lists::Make_Unit_List, "VELUS");
  fill(LST_INC, nv::lists::Make_List, "1TO25");
  fill(LST_FAC, nv::lists::Make_Pipe_List, "FACILITY");
  fill(LST_XY, nv::lists::Make_Unit_List, "XYUS+");
  fill(LST_GRP, nv::lists::Make_List, "SIZE_GRP");
  Paint_Form();
  CK_ELEV->setVisible(nv::editor::paint_state().Tab_Settings_Copy[20] != 0);
  // Both apply buttons work on the open model, so they are disabled when there is none.
  const bool model = !nv::shell::settings_globals().Current_Model.empty();
  CMD_APPLY_ALL->setEnabled(model);
  CMD_APPLY_ONLY->setEnabled(model);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetDefaults, 0.5f, 0.5f, 0);
  // A stored tab is used only if such a page exists. Index 0 is current already and an unchanged
  // index sends no signal, so the direct TB_Click below is what prepares the first page.
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetDefaults].tab_index;
  if (tab > 0 && tab < TB->count()) TB->setCurrentIndex(tab);
  TB_Click();
}

// Copies the stored defaults into the widgets. Its slot numbers must match those in Save_Data, or
// a value would come back in another field.
void SetDefaults::Paint_Form() {
  const auto& v = nv::model::defaults_state().Item_Default_Values;
  const auto& o = nv::model::defaults_state().Item_Default_Flags;
  const auto& names = nv::shell::model_values().Unit_Names;
  auto general = [](const std::string& text) { return q(nv::platform::vb_cstr(nv::platform::vb_val(text))); };
  select_code(LST_EQ, nv::platform::whole_or(nv::platform::vb_val(v[8]), 0));
  // The default may be a typed diameter that is not in the list, so the text is set instead of a
  // code being selected.
  nv::shell::set_combo_text(LST_D, nv::shell::Buffer_To_Text(v[0]));
  // Boxes 6 to 10 take slots 3 to 7 in order: DAT[6], the efficiency, shows v[3] and DAT[10], the
  // temperature, shows v[7]. The to_slot array in Save_Data is the same table in the other
  // direction.
  const int from_slot[] = {3, 4, 5, 6, 7};
  for (int k = 0; k < 5; ++k) DAT[size_t(6 + k)]->setText(general(v[size_t(from_slot[k])]));
  // set_check_state would show -1 as unchecked, so std::abs lets a flag stored as -1 appear
  // checked.
  set_check_state(CK[1], std::abs(o[0]));
  set_check_state(CK[2], std::abs(o[2]));
  set_check_state(CK[3], std::abs(o[3]));
  set_check_state(CK[4], std::abs(o[4]));
  set_check_state(CK_ELEV, std::abs(o[6]));
  // An unset first unit (empty, blanks or NULs) means no unit names were
  // ever set: every list shows its fallback.
  const bool unset = nv::shell::Buffer_To_Text(names[0]).empty();
  // The test on slot 0 decides for the whole list: once it is filled, each box is given its own
  // stored name and the fallbacks are not used.
  for (const UnitRow& u : unit_rows(*this)) {
    if (!unset) {
      nv::lists::ComboBoxList l(u.combo);
      nv::lists::Select_List_Text_Keep(l, names[size_t(u.slot)]);
    } else if (u.fallback) {
      select_text(u.combo, u.fallback);
    } else {
      select_code(u.combo, 0);
    }
  }
  if (!unset) select_code(LST_GRP, o[1]);
  auto num = [](const std::string& t) { return q(nv::platform::vb_cstr(nv::shell::Text_To_Num(t))); };
  // The gas boxes follow an order of their own: viscosity from slot 1, heating value from 2,
  // gravity from 9 and heat ratio from 10.
  DAT[2]->setText(num(v[1]));
  DAT[3]->setText(num(v[2]));
  DAT[4]->setText(num(v[9]));
  DAT[5]->setText(num(v[10]));
  set_check_state(CK[0], o[5]);
  select_code(LST_INC, o[10]);
  select_code(LST_FAC, o[9]);
  // Keeps the texts as painted, so that a value typed later can be told from one the defaults
  // already held. It comes last, when all boxes have their text; an index without a box gets an
  // empty string.
  for (size_t i = 0; i < DAT.size(); ++i) shown_[i] = DAT[i] ? DAT[i]->text() : QString();
}

// Runs on each page change and at the end of Form_Load. All four frames are disabled and then the
// current one is enabled, so a single page accepts input at a time.
void SetDefaults::TB_Click() {
  for (QGroupBox* f : {FRM_UNITS, FRM_DATA, FRM_GP, FRM_MISC}) f->setEnabled(false);
  std::string name;
  auto caption = [](QLabel* l, QComboBox* c) { l->setText(q(defaults_text(c))); };
  switch (TB->currentIndex()) {
    case 0:
      FRM_UNITS->setEnabled(true);
      name = "Dimensional Units";
      break;
    case 1:
      FRM_DATA->setEnabled(true);
      name = "Hydraulic Data Values";
      // The labels are read from the unit boxes whenever the page comes up, so a unit changed on
      // the first page shows here before it is saved.
      caption(UNIT_D, LST_DUS);
      caption(UNIT_E, LST_E);
      caption(UNIT_P, LST_P);
      caption(UNIT_NQ, LST_NQ);
      caption(UNIT_Z, LST_Z);
      caption(UNIT_T, LST_T);
      break;
    case 2:
      FRM_GP->setEnabled(true);
      name = "Gas Property Values";
      caption(UNIT_MU, LST_MU);
      caption(UNIT_HV, LST_HV);
      break;
    default:
      FRM_MISC->setEnabled(true);
      name = "Miscellaneous Data Values";
      break;
  }
  CMD_APPLY_ONLY->setText(q("&Apply " + name + " Only"));
}

// Moves the boxes into the shared defaults, by the same slots as Paint_Form, and ends in
// Set_Global. The checks that can refuse a value come earlier, in CMD_CLOSE_Click; this method
// returns 0 on every path.
int16_t SetDefaults::Save_Data() {
  auto& v = nv::model::defaults_state().Item_Default_Values;
  auto& o = nv::model::defaults_state().Item_Default_Flags;
  auto& names = nv::shell::model_values().Unit_Names;
  v[8] = std::to_string(list_code(LST_EQ));
  v[0] = defaults_text(LST_D);
  // Each box by the one typed-number reader, as the file keeps it: a box
  // Close let pass holding no number (one left empty) leaves its default
  // as it stood, where it was kept as 0 (a viscosity of 0 for every item).
  const auto keep = [this, &v](size_t slot, size_t box) {
    if (std::string text; nv::shell::Typed_Number_Text(defaults_text(DAT[box]), text)) v[slot] = text;
  };
  // With k = 0 this is keep(3, 6): an efficiency box left empty keeps the earlier text of v[3],
  // while a typed number replaces it.
  const int to_slot[] = {3, 4, 5, 6, 7};
  for (int k = 0; k < 5; ++k) keep(size_t(to_slot[k]), size_t(6 + k));
  o[0] = check_state(CK[1]);
  o[2] = check_state(CK[2]);
  o[3] = check_state(CK[3]);
  o[4] = check_state(CK[4]);
  o[6] = check_state(CK_ELEV);
  // Slot 0 is among those written, and its being filled is what makes Paint_Form use the stored
  // names next time.
  for (const UnitRow& u : unit_rows(*this)) names[size_t(u.slot)] = nv::shell::combo_text(u.combo);
  keep(1, 2);
  keep(2, 3);
  keep(9, 4);
  keep(10, 5);
  o[5] = check_state(CK[0]);
  const int32_t fac = list_code(LST_FAC);
  // A negative code means that nothing usable is selected, and it is stored as 0. The sizing group
  // below follows the same rule.
  o[9] = int16_t(fac < 0 ? 0 : fac);
  // The increment list offers 1 to 25; none chosen is 5.
  o[10] = int16_t(nv::shell::Answer_Whole(defaults_text(LST_INC), 5, 1, 25));
  const int32_t grp = list_code(LST_GRP);
  o[1] = int16_t(grp < 0 ? 0 : grp);
  // With no model open, the defaults and the graphic settings are written through their file
  // routines at once. With a model open, this step is skipped.
  if (nv::shell::settings_globals().Current_Model.empty()) {
    int16_t mode = 3;
    nv::model::Dft_File_IO(mode, "");
    nv::model::Grf_File_IO(2, "");
  }
  Set_Global();
  return 0;
}

// Works from the boxes and not from Unit_Names, so the dialog must have been painted. Each name is
// stored together with the factor looked up for it. That has to come before the header texts and
// the model calls further down, which take their values from these globals.
void SetDefaults::Set_Global() {
  auto& h = nv::model::header_globals();
  auto& mv = nv::shell::model_values();
  h.Viscosity_Unit_Name = defaults_text(LST_MU);
  h.Viscosity_Unit_Factor = nv::shell::Get_Unit_Factor("VUS", h.Viscosity_Unit_Name);
  h.Heating_Value_Unit_Name = defaults_text(LST_HV);
  mv.Heating_Value_Unit_Factor = nv::shell::Get_Unit_Factor("HVUS", h.Heating_Value_Unit_Name);
  const std::string t = defaults_text(LST_T);
  // The new name is stored before the message, so a second call with the same unit stays silent.
  // Close comes here twice, once through Save_Data, and the user is told once. The base
  // temperature itself is not converted here.
  if (mv.Temperature_Unit_Name != t) {
    mv.Temperature_Unit_Name = t;
    nv::platform::msg_box(
        "The Temperature Unit Has Been Changed - Ensure That The Base Temperature Value Is Approriate...",
        nv::shell::msg::kTitleMessage, NV_MB_OK);
  }
  h.Elevation_Unit_Name = defaults_text(LST_Z);
  h.Elevation_Unit_Factor = nv::shell::Get_Unit_Factor("ZUS", h.Elevation_Unit_Name);
  h.Efficiency_Unit_Name = defaults_text(LST_E);
  mv.Efficiency_Unit_Factor = float(nv::shell::Get_Unit_Factor("EUS", h.Efficiency_Unit_Name));
  h.Velocity_Unit_Name = defaults_text(LST_VEL);
  h.Velocity_Unit_Factor = nv::shell::Get_Unit_Factor("VELUS", h.Velocity_Unit_Name);
  // Goes before Apply_Global_Units, which is handed the coordinate unit, its factor and the
  // tolerance from shared state.
  nv::editor::Set_Coordinate_Units(defaults_text(LST_XY));
  nv::model::set_hdr_text(3, mv.Temperature_Unit_Name);
  nv::model::set_hdr_text(4, h.Elevation_Unit_Name);
  nv::model::set_hdr_text(5, h.Viscosity_Unit_Name);
  nv::model::set_hdr_text(7, h.Efficiency_Unit_Name);
  nv::model::set_hdr_text(9, h.Heating_Value_Unit_Name);
  nv::model::set_hdr_text(46, h.Velocity_Unit_Name);
  // The base pressure and temperature go out as they stand, next to the new unit names. The
  // pressure unit comes from the header, as LST_P is not read in this method.
  nv::model::Send_Base_Conditions(mv.Base_Pressure_Psi, mv.Base_Temperature_R, h.Pressure_Unit_Name,
                                  mv.Temperature_Unit_Name, h.Viscosity_Unit_Name, h.Heating_Value_Unit_Name);
  nv::model::Apply_Global_Units(h.Velocity_Unit_Name, h.Elevation_Unit_Name, mv.Coord_Units,
                                h.Velocity_Unit_Factor, mv.Efficiency_Unit_Factor, mv.Coord_Unit_Factor,
                                nv::editor::view_state().Coord_Tolerance);
}

void SetDefaults::CMD_CLOSE_Click() {
  // The values kept go into every new item: each one typed is held to its
  // field's range (one the defaults already held is left as it was).
  if (!boxes_taken(false)) return;
  // The questions below are put only for a facility type found in the table; otherwise saving goes
  // straight on.
  const int16_t row = FindFacRnoIdx(list_code(LST_FAC));
  if (row > 0) {
    const struct {
      int16_t flag;
      const char* text;
    } flags[] = {
        {3, "The Selected Default Facility Type Is Not Set For Display - Continue..."},
        {4, "The Selected Default Facility Type Is Not Set For Solution - Continue..."},
        {5, "The Selected Default Facility Type Is Not Set For Reporting - Continue..."},
        {6, "The Selected Default Facility Type Is Not Set As Active - Continue..."},
    };
    char buf[64] = {0};
    // Each flag that reads 0 brings its own question, so a type with flags 4 and 6 at 0 asks
    // twice. Any answer but Yes returns with the dialog still open, and as Save_Data comes later,
    // nothing has been stored by then.
    for (const auto& f : flags)
      if (GetFacVal(row, 0, buf, f.flag) == 0 &&
          nv::platform::msg_box(f.text, nv::shell::msg::kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) !=
              NV_ID_YES)
        return;
  }
  Save_Data();
  nv::shell::model_io_state().Model_Saved = 0;
  Set_Global();
  // Set before done, so that Form_Unload can tell this exit from Cancel, where the mark is still
  // 0.
  Closed_By_Close = 1;
  done(QDialog::Accepted);
}

void SetDefaults::CMD_CANCEL_Click() { done(QDialog::Rejected); }

void SetDefaults::Form_Unload() {
  // The current tab is stored with the placement, after Close and Cancel alike, and Form_Load
  // reads it back.
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetDefaults, int16_t(TB->currentIndex()), 0);
  // Cleared only if it still points to this dialog, so that a later one which took over the
  // pointer is not lost.
  if (current() == this) current() = nullptr;
  // The picture is redrawn only when three things hold: the dialog was left through Close, the
  // kFormGDI form is open and drawing option 30 is on.
  if (Closed_By_Close != 0 && nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0 &&
      nv::model::graphic_settings().Drawing_Options[30] != 0)
    nv::editor::Paint_Image(0, 0);
}

// The results come back through Set_Default_Gas_Properties at the end, which fills the boxes; the
// stored defaults change only when Save_Data runs.
void SetDefaults::CMD_GASPROP_Click() { Show_CalcGasProp(3); }

void SetDefaults::CMD_SAVE_Click() { Default_Settings_IO(0, ""); }

// A first argument of 1 reads settings, where CMD_SAVE_Click passes 0 to write them. The title is
// set after the call, so it shows the file name as the call left it.
void SetDefaults::CMD_GET_Click() {
  Default_Settings_IO(1, "");
  setWindowTitle(q("Default Data Values - " + Settings_File_Name));
}

// Enter is tried first and goes no further once it has moved the focus. A value box that gains the
// focus has its text selected, so typing replaces it, and the event still goes on to the base
// class.
bool SetDefaults::eventFilter(QObject* watched, QEvent* event) {
  if (nv::shell::Enter_Moves_Focus(this, event)) return true;
  if (event->type() == QEvent::FocusIn)
    for (QLineEdit* e : DAT)
      if (e && watched == e) e->selectAll();
  return FormDialog::eventFilter(watched, event);
}

void Show_SetDefaults() {
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetDefaults dialog(main);
  dialog.Form_Load();
  // The dialog lives on the stack for the length of the modal run, and run_modal is given the
  // Cancel path as its way to end it.
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_CANCEL_Click(); });
}

// Applies a settings file by driving an unshown dialog through the steps a user would take: load,
// open the file, apply all, close. Startup_Done is held at 0 meanwhile, and the inner block
// destroys the dialog before the old value is put back.
void Apply_Default_Settings(const std::string& dfs_path) {
  auto& shown = nv::shell::startup_globals().Startup_Done;
  const auto kept = shown;
  shown = 0;
  {
    SetDefaults dialog;
    dialog.Form_Load();
    dialog.Default_Settings_IO(1, dfs_path);
    dialog.CMD_APPLY_ALL_Click();
    dialog.CMD_CLOSE_Click();
    // Close can return early, on a box it does not accept or a question not answered Yes. Cancel
    // then ends the dialog, so that it does not stay registered as the open one.
    if (!dialog.unloaded()) dialog.CMD_CANCEL_Click();
  }
  shown = kept;
}

// The gas-property calculator writes into the open dialog.
void fill_default_gas_seams(CalculatorSeams& s) {
  // Both functions look the dialog up when called, so they hold no pointer that could outlive it.
  // With no dialog open, this one leaves the two names as they came.
  s.Default_Gas_Units = [](std::string& mu, std::string& hv) {
    if (SetDefaults* d = open_set_defaults()) {
      mu = defaults_text(d->LST_MU);
      hv = defaults_text(d->LST_HV);
    }
  };
  s.Set_Default_Gas_Properties = [](const DefaultGasProperties& g) {
    SetDefaults* d = open_set_defaults();
    if (!d) return;
    d->DAT[4]->setText(q(g.gravity));
    d->DAT[2]->setText(q(g.viscosity));
    d->DAT[3]->setText(q(g.heating_value));
    d->DAT[5]->setText(q(g.heat_ratio));
    // Only the labels take the calculator's units; the unit boxes keep their choice, and TB_Click
    // writes the labels from those boxes again when the page next comes up.
    d->UNIT_MU->setText(q(g.viscosity_unit));
    d->UNIT_HV->setText(q(g.heating_value_unit));
  };
}

}  // namespace nv::analysis
