#include "shell/SortSpec.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_menu_messages.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::shell {

const SortMethod kSortMethods[6] = {{0, "Alphabetic - Ascending"},
                                    {1, "Alphabetic - Descending"},
                                    {2, "Alphabetic Then Numeric - Ascending"},
                                    {3, "Alphabetic Then Numeric - Descending"},
                                    {4, "Numeric Then Alphabetic - Ascending"},
                                    {5, "Numeric Then Alphabetic - Descending"}};

SortSpec::SortSpec(QWidget* parent) : FormDialog(parent) {
  setObjectName("SortSpec");
  setWindowTitle("Sort Specification...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  LST = new QComboBox(frame);
  LST->setToolTip("Sort Method - Select An Item From The List");
  LST->setMinimumWidth(300);
  LST->installEventFilter(this);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(new QLabel("Method:", frame));
  row->addWidget(LST, 1);
  CMD[0] = new QPushButton("&Sort", this);
  CMD[0]->setToolTip("Click To Sort The Model Data");
  CMD[1] = new QPushButton("&Close", this);
  CMD[1]->setToolTip("Click To Exit");
  for (int16_t i = 0; i < 2; ++i) connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  Lay_Out_Dialog(this, frame, {CMD[0], CMD[1]});
  Form_Load();
}

void SortSpec::Form_Load() {
  LST->clear();
  for (const auto& m : kSortMethods) LST->addItem(m.caption, int(m.code));
  LST->setCurrentIndex(0);
  adjustSize();  // placed by its laid-out size
  Restore_Form_Placement(this, kFormNone, 0.5f, 0.5f, 0);
}

void SortSpec::CMD_Click(int16_t index) {
  if (index == 0) {
    // The model counts as changed even when nothing gets sorted.
    model_io_state().Model_Saved = 0;
    if (LST->currentIndex() < 0)
      nv::platform::msg_box(smsg::kNoSortMethod, smsg::kTitleError, NV_MB_CRITICAL);
    else
      Run_Model_Sort(static_cast<int16_t>(LST->currentData().toInt()));
  }
  done(QDialog::Accepted);
}

void SortSpec::Run_Model_Sort(int16_t method) {
  Set_Busy_Pointer(-1);
  int32_t result = SortModel(method);
  Set_Busy_Pointer(0);
  if (result == -1)
    nv::platform::msg_box(smsg::kSortArrays, smsg::kTitleError, NV_MB_CRITICAL);
  else if (settings_globals().Reminders_On != 0)
    nv::platform::msg_box(smsg::kSortDone, smsg::kTitleReminder, NV_MB_INFORMATION);
  if (result != -1) {
    const int i = LST->findData(method);
    Show_Status(i < 0 ? std::string(smsg::kSortDone) : "Model Sorted - " + LST->itemText(i).toStdString());
  }
}

void SortSpec::Form_Unload() { Save_Form_Placement(this, kFormSortSpec, 0, 0); }

bool SortSpec::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LST && Enter_Moves_Focus(this, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

void Show_SortSpec() {
  SortSpec d(neighbour_seams().Main_Window());
  run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::shell
