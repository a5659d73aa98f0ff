#include "shell/SetPref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "platform/num_text.h"
#include "shell/CMND.h"
#include "shell/preferences.h"

namespace nv::shell {

const PrefEntry kPrefEntries[11] = {
    {"Allow Duplicate Node Names", 17},
    {"Allow Extended Desktop Display", 13},
    {"Allow Undo Of Data/Graphic Changes", 4},
    {"Automatically Open GDI Window", 0},
    {"Automatically Save At Timed Increments", 3},
    {"Display Reminders", 1},
    {"Display Tooltips", 2},
    {"Ignore Facility Settings On Mass Update", 8},
    {"Save Model Before Solving", 12},
    {"Use Command Alias File", 7},
    {"Use Last Record For Default Values", 15},
};

const DesignMethodEntry kDesignMethods[6] = {
    {"None", 0},       {"UK (100)", 100},   {"UK Variant (101)", 101},
    {"US (102)", 102}, {"Method 104", 104}, {"Method 105", 105},
};

int32_t preference_of_item(int32_t item_data) { return item_data == 7 ? 9 : item_data; }

namespace {

constexpr int32_t kAutoSaveItem = 3;
constexpr int32_t kRemindersItem = 1;

}  // namespace

SetPref::SetPref(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetPref");
  setWindowTitle("Preference Settings...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  FRM = new QGroupBox(this);
  LBL[1] = new QLabel("Options...", FRM);
  LST[0] = new QListWidget(FRM);
  LST[0]->setToolTip("Select (Check) The Desired Options");
  LST[0]->setSortingEnabled(true);
  LBL[2] = new QLabel("Automatic Save Increment:", FRM);
  DAT_TIME = new QLineEdit(FRM);
  DAT_TIME->setToolTip("Time Increment To Automatically Save The Model - Type A Value");
  DAT_TIME->setMaximumWidth(60);
  LBL[3] = new QLabel("Minutes", FRM);
  CK[0] = new QCheckBox("Save Automatic Files To Back-Up Files", FRM);
  CK[0]->setToolTip("Select To Automatically Save Files To The Back-Up Files");
  CK[0]->setTristate(true);
  CK[0]->setVisible(false);
  LBL_DM = new QLabel("Design Method:", FRM);
  LST_DM = new QComboBox(FRM);
  LST_DM->setToolTip("The Design Method Of The Program - Select An Item From The List");
  for (const auto& e : kDesignMethods) LST_DM->addItem(QString::fromLatin1(e.caption), int(e.code));
  CMD[1] = new QPushButton("&Close", this);
  CMD[1]->setToolTip("Click To Exit & Save Changes");
  CMD[0] = new QPushButton("Ca&ncel", this);
  CMD[0]->setToolTip("Click To Exit Without Saving Changes");
  for (auto* b : CMD) b->setAutoDefault(false);

  auto* frame = new QGridLayout(FRM);
  frame->addWidget(LBL[1], 0, 0, 1, 3);
  frame->addWidget(LST[0], 1, 0, 1, 3);
  frame->addWidget(LBL[2], 2, 0);
  frame->addWidget(DAT_TIME, 2, 1);
  frame->addWidget(LBL[3], 2, 2);
  frame->addWidget(CK[0], 3, 0, 1, 3);
  frame->addWidget(LBL_DM, 4, 0);
  frame->addWidget(LST_DM, 4, 1, 1, 2);
  frame->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CMD[1]);
  buttons->addWidget(CMD[0]);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FRM);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(LST[0], &QListWidget::itemChanged, this, [this] { LST_Click(); });
  connect(CMD[0], &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(CMD[1], &QPushButton::clicked, this, [this] { CMD_Click(1); });
  DAT_TIME->installEventFilter(this);
  Form_Load();
}

int SetPref::row_of(int32_t item_data) const {
  for (int r = 0; r < LST[0]->count(); ++r)
    if (LST[0]->item(r)->data(Qt::UserRole).toInt() == item_data) return r;
  return -1;
}

void SetPref::Form_Load() {
  const SettingsGlobals& g = settings_globals();
  QListWidget* list = LST[0];
  const QSignalBlocker quiet(list);
  for (const auto& e : kPrefEntries) {
    auto* it = new QListWidgetItem(QString::fromLatin1(e.caption));
    it->setData(Qt::UserRole, e.item_data);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    bool on = e.item_data == kRemindersItem ? g.Reminders_On != 0
                                            : g.Preferences[preference_of_item(e.item_data)] != 0;
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    list->addItem(it);
  }
  // Room for every entry without a scroll bar.
  list->setMinimumHeight(list->sizeHintForRow(0) * (list->count() + 1) + 2 * list->frameWidth());
  list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
  DAT_TIME->setText(QString::number(g.Preferences[5]));
  int32_t ck = g.Preferences[6];
  CK[0]->setCheckState(ck == 1 ? Qt::Checked : ck == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  const int dm = LST_DM->findData(int(model_values().Design_Method));
  LST_DM->setCurrentIndex(dm >= 0 ? dm : 0);
  LST_Click();
  list->scrollToTop();
  autosave_at_load_ = g.Preferences[3] != 0;
  Restore_Form_Placement(this, kFormSetPref, 0.5f, 0.5f, 0);
}

void SetPref::LST_Click() {
  int r = row_of(kAutoSaveItem);
  bool on = r >= 0 && LST[0]->item(r)->checkState() == Qt::Checked;
  for (QWidget* w : {static_cast<QWidget*>(DAT_TIME), static_cast<QWidget*>(CK[0]),
                     static_cast<QWidget*>(LBL[2]), static_cast<QWidget*>(LBL[3])})
    w->setEnabled(on);
}

void SetPref::CMD_Click(int index) {
  SettingsGlobals& g = settings_globals();
  if (index == 1) {
    // A refused time keeps the dialog open and every preference as it was.
    double minutes = 0;
    if (!Typed_Box_Number(DAT_TIME, minutes, Whole_Count("Auto Save Time", 0, 32767, "Program"))) return;
    for (int r = 0; r < LST[0]->count(); ++r) {
      QListWidgetItem* it = LST[0]->item(r);
      int32_t item = it->data(Qt::UserRole).toInt();
      int32_t v = it->checkState() == Qt::Checked ? 1 : 0;
      g.Preferences[preference_of_item(item)] = v;
      if (item == kRemindersItem) g.Reminders_On = static_cast<int16_t>(v);
    }
    int32_t m = 0;
    if (!nv::platform::to_int32_half_even(minutes, m)) m = 0;
    g.Preferences[5] = m <= 0 ? kDefaultAutoSaveMinutes : m;
    g.Preferences[6] = CK[0]->checkState() == Qt::Checked            ? 1
                       : CK[0]->checkState() == Qt::PartiallyChecked ? 2
                                                                     : 0;
    if ((g.Preferences[3] != 0) != autosave_at_load_) Update_Autosave_Timer();
    const int16_t dm = int16_t(LST_DM->currentData().toInt());
    if (dm != model_values().Design_Method) Set_Design_Method(dm);
  }
  done(index == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void SetPref::Form_Unload() { Save_Form_Placement(this, kFormSetPref, 0, 0); }

bool SetPref::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT_TIME) {
    if (event->type() == QEvent::FocusIn) Select_On_Focus(DAT_TIME);
    if (event->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetPref() {
  SetPref d(neighbour_seams().Main_Window());
  run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::shell
