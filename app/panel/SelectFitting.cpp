#include "panel/SelectFitting.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "panel/panel.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "store/model/fitting_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kFormSelectFitting = 83;

void place(QWidget* w, double left, double top, double width, double height) {
  nv::platform::set_control_left(w, left);
  nv::platform::set_control_top(w, top);
  nv::platform::set_control_width(w, width);
  nv::platform::set_control_height(w, height);
}

}  // namespace

SelectFitting::SelectFitting(QWidget* parent) : FormDialog(parent) {
  setObjectName("SelectFitting");
  setWindowTitle("Fitting Selection...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  nv::platform::set_control_width(this, 6045);
  nv::platform::set_control_height(this, 3750);
  setFixedSize(size());
  TB = new QTabWidget(this);
  place(TB, 120, 60, 5805, 2955);
  for (int i = 0; i < 2; ++i) {
    FRM[i] = new QFrame;
    TB->addTab(FRM[i], i == 0 ? "Type/Size" : "Full List");
  }
  const char* labels[3] = {"Size/Type Code:", "Fitting Type:", "Nominal Size:"};
  for (int i = 0; i < 3; ++i) {
    LBL[i] = new QLabel(labels[i], FRM[0]);
    LST[i] = new QComboBox(FRM[0]);
    const int slot = i == 0 ? 2 : i - 1;
    place(LBL[i], 180, 300 + slot * 700, 2000, 255);
    place(LST[i], 180, 560 + slot * 700, 5055, 315);
    LST[i]->installEventFilter(this);
  }
  FULL_LIST = new QListWidget(FRM[1]);
  place(FULL_LIST, 180, 300, 5055, 1815);
  FULL_LIST->setToolTip("Available Size/Type Codes (Fittings) - Select An Item The List");
  FULL_LIST->installEventFilter(this);
  NOTE = new QLabel(FRM[1]);
  NOTE->setObjectName("NOTE");
  NOTE->setWordWrap(true);
  place(NOTE, 180, 2160, 5055, 420);
  TB->installEventFilter(this);
  CMD_APPLY = new QPushButton("&Attach", this);
  place(CMD_APPLY, 3022, 3120, 2903, 375);
  CMD_APPLY->setToolTip("Click To Exit & Attach The Selected Fitting");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  place(CMD_CANCEL, 120, 3120, 2902, 375);
  CMD_CANCEL->setToolTip("Click To Exit Without Applying The Size/Type Code");
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  Form_Load();
}

void SelectFitting::Form_Load() {
  auto& sg = nv::shell::settings_globals();
  sg.Dialog_Result = 0;
  nv::shell::Set_Busy_Pointer(-1);
  TB->setTabEnabled(0, false);
  LST[0]->clear();
  const int32_t rows = int32_t(GetFLutVal(0, nullptr, 1));
  nv::lists::ListWidgetList list(FULL_LIST);
  std::string left_out;
  for (int32_t i = 1; i <= rows; ++i) {
    if (GetFLutVal(int16_t(i), nullptr, 10) == 0) continue;
    char b[41] = {};
    GetFLutVal(int16_t(i), b, 5);
    const std::string name = nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 40)));
    // Only fittings that stand for a length of pipe can go on one; the
    // others are named below the list, so none goes missing unsaid.
    if (!nv::store::fitting_type_has_length(int32_t(GetFLutVal(int16_t(i), nullptr, 19)))) {
      left_out += (left_out.empty() ? "" : ", ") + name;
      continue;
    }
    list.add_item(name);
  }
  NOTE->setText(QString::fromLatin1(
      left_out.empty() ? std::string()
                       : "Not Listed - A Fixed Pressure Drop, No Equivalent Length: " + left_out));
  NOTE->setVisible(!left_out.empty());
  fit_note();
  nv::lists::Select_List_Text(list, panel_state().Chosen_Fitting, 0);
  nv::shell::Restore_Form_Placement(this, kFormSelectFitting, 0.5f, 0.5f, 1);
  TB->setCurrentIndex(1);
  TB_Click();
  nv::shell::Set_Busy_Pointer(0);
}

void SelectFitting::fit_note() {
  // The note below the list takes the lines its names need: the list gives
  // up room (it scrolls) down to a few rows, then the box grows.
  const int need = NOTE->heightForWidth(NOTE->width());
  if (NOTE->text().isEmpty() || need <= NOTE->height()) return;
  const int page_height = TB->height() - TB->tabBar()->sizeHint().height() - 4;
  int top = NOTE->y(), over = top + need - page_height;
  if (over > 0) {
    const int keep = 4 * FULL_LIST->fontMetrics().height();
    const int from_list = std::min(over, std::max(0, FULL_LIST->height() - keep));
    FULL_LIST->resize(FULL_LIST->width(), FULL_LIST->height() - from_list);
    top -= from_list;
    over -= from_list;
  }
  NOTE->setGeometry(NOTE->x(), top, NOTE->width(), need);
  if (over <= 0) return;
  setFixedSize(width(), height() + over);
  TB->resize(TB->width(), TB->height() + over);
  for (QPushButton* b : {CMD_APPLY, CMD_CANCEL}) b->move(b->x(), b->y() + over);
}

void SelectFitting::TB_Click() {
  const int t = TB->currentIndex();
  FRM[0]->setEnabled(t == 0);
  FRM[1]->setEnabled(t == 1);
}

void SelectFitting::CMD_APPLY_Click() {
  QListWidgetItem* item = FULL_LIST->currentItem();
  const std::string text = item && item->isSelected() ? item->text().toStdString() : std::string();
  if (text.empty()) {
    nv::platform::msg_box("No Device Size/Type Code Selected...", "Norvanta Warning...",
                          NV_MB_OK | NV_MB_CRITICAL);
    FULL_LIST->setFocus();
    return;
  }
  panel_state().Chosen_Fitting = text;
  done(QDialog::Accepted);
}

void SelectFitting::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SelectFitting::Form_Unload() {
  nv::shell::Save_Form_Placement(this, kFormSelectFitting, int16_t(TB->currentIndex()), 1);
}

void SelectFitting::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    CMD_CANCEL_Click();
    return;
  }
  FormDialog::keyPressEvent(e);
}

bool SelectFitting::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a list or on the tabs moves on, as Tab would.
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_Select_Fitting() {
  SelectFitting d(nullptr);
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::editor
