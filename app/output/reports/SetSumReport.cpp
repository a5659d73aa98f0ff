/*
 * Runs a checklist dialog, one at a time, that picks the sections of a report, writes it and opens
 * it in the report window. Show_SetSumReport brings an open dialog forward or builds one, and
 * Form_Load fills the list from summary_rows with the ticks that Summary_Options_IO supplies.
 * CMD_Click gathers the ticks in the same row order and hands them to Write_Summary_Report. Both
 * buttons and the destructor end in Form_Unload, which does its work once.
 */
#include "output/reports/SetSumReport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/window_front.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/summary_report.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

QPointer<SetSumReport>& open_dialog() {
  static QPointer<SetSumReport> d;
  return d;
}

}  // namespace

SetSumReport::SetSumReport(QWidget* parent) : QDialog(parent) {
  setObjectName("SetSumReport");
  setWindowTitle("System Summary Options...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  FRM = new QGroupBox("Select Items To Include...", this);
  LST0 = new QListWidget(FRM);
  LST0->setObjectName("LST0");
  LST0->setToolTip("Select The Desired Options");
  auto* fl = new QVBoxLayout(FRM);
  fl->addWidget(LST0);
  CMD[0] = new QPushButton("&Continue...", this);
  CMD[0]->setToolTip("Click To Proceed & Create The System Summary Report");
  CMD[1] = new QPushButton("Ca&ncel", this);
  CMD[1]->setToolTip("Click To Exit");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD[0]);
  buttons->addWidget(CMD[1]);
  auto* all = new QVBoxLayout(this);
  all->addWidget(FRM);
  all->addLayout(buttons);
  for (int i = 0; i < 2; ++i) connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  // Nine rows show whole, with room for the frame's caption.
  LST0->setMinimumHeight(QFontMetrics(font()).height() * 11);
  setMinimumWidth(QFontMetrics(font()).horizontalAdvance("Select Items To Include...") * 3 / 2 + 60);
}

SetSumReport::~SetSumReport() {
  Form_Unload();
  if (open_dialog() == this) open_dialog() = nullptr;
}

void SetSumReport::Form_Load() {
  SummaryTicks ticks{};
  // Called before the rows are made, since each row takes its check state from ticks[r]. Index r
  // means the same section in ticks, in summary_rows and in the list.
  Summary_Options_IO(0, ticks);
  for (int r = 0; r < kSummaryRows; ++r) {
    auto* item = new QListWidgetItem(summary_rows()[r].caption, LST0);
    item->setData(Qt::UserRole, summary_rows()[r].item);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(ticks[r] ? Qt::Checked : Qt::Unchecked);
  }
  LST0->scrollToTop();
  // Form number 0 keeps no place: the dialog always opens centred.
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

void SetSumReport::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (open_dialog() == this) open_dialog() = nullptr;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetSumReport, 0, 0);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetSumReport].open = 0;
}

// Index 0 is Continue. Cancel and the Escape key, through reject, arrive with 1 and go straight to
// the closing steps.
void SetSumReport::CMD_Click(int index) {
  if (index == 0) {
    SummaryTicks ticks{};
    bool any = false;
    // Each pass stores the row's tick and folds it into any: rows 0 and 2 ticked out of three give
    // 1, 0, 1 and any true.
    for (int r = 0; r < kSummaryRows && r < LST0->count(); ++r)
      any |= ticks[r] = LST0->item(r)->checkState() == Qt::Checked;
    // A report of no section would be an empty page: the user ticks one.
    if (!any) {
      nv::platform::msg_box("No Item Selected - Try Again...", "Norvanta Error...", NV_MB_CRITICAL);
      return;
    }
    const std::string model = nv::shell::settings_globals().Current_Model;
    // A failed write returns with the dialog still open and its ticks kept, so the user can try
    // again.
    if (!Write_Summary_Report(model, ticks)) return;
    Show_Report_File(model + ".sum", "System Summary Report - " + model + "...");
  }
  Form_Unload();
  hide();
  // The clicked button belongs to this dialog and its signal is still running, so deletion is put
  // off to the event loop.
  deleteLater();
}

SetSumReport* open_sum_report_dialog() { return open_dialog().data(); }

SetSumReport* Show_SetSumReport() {
  if (SetSumReport* d = open_dialog().data()) {
    nv::shell::Bring_Window_Forward(d);
    return d;
  }
  auto* d = new SetSumReport(nv::shell::main_window_hooks().Main_Window());
  // Set before loading, so a request during Form_Load finds this dialog.
  open_dialog() = d;
  d->Form_Load();
  d->show();
  return d;
}

}  // namespace nv::output
