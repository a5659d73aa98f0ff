#include "tables/SetColumns.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "base/form_placement.h"
#include "platform/ansi.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "tables/FindValue.h"

namespace nv::tables {

SetColumns::SetColumns(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetColumns");
  setWindowTitle("Columns...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  LST = new QListWidget(this);
  LST->setObjectName("LST");
  LST->setToolTip("Select The Columns To Be Displayed");
  LST->setMinimumSize(260, 300);
  LST->installEventFilter(this);
  static const char* const kCaptions[2] = {"&Apply", "Ca&ncel"};
  static const char* const kTips[2] = {"Click To Exit & Apply Changes",
                                       "Click To Exit Without Saving Changes"};
  for (int i = 0; i < 2; ++i) {
    CMD[i] = new QPushButton(kCaptions[i], this);
    CMD[i]->setObjectName(QString("CMD_%1").arg(i));
    CMD[i]->setToolTip(kTips[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  nv::shell::Lay_Out_Dialog(this, LST, {CMD[0], CMD[1]});
}

void SetColumns::Form_Load() {
  LST->clear();
  auto* grid = find_globals().Columns_Target_Grid;
  if (grid) {
    grid->setRow(0);
    for (int32_t c = 1; c < grid->Cols(); ++c) {
      grid->setCol(c);
      auto* item = new QListWidgetItem(QString::fromStdString(nv::platform::ansi_to_utf8(grid->Text())), LST);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(grid->ColWidth(c) > 2 || grid->ColWidth(c) < 0 ? Qt::Checked : Qt::Unchecked);
    }
  }
  LST->scrollToTop();
  nv::platform::process_events();
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetColumns, 0.5f, 0.5f,
                             find_globals().Columns_Target_Form);
}

void SetColumns::CMD_Click(int index) {
  auto* grid = find_globals().Columns_Target_Grid;
  if (index == 0 && grid) {
    for (int32_t c = 1; c < grid->Cols() && c - 1 < LST->count(); ++c) {
      const bool checked = LST->item(c - 1)->checkState() == Qt::Checked;
      // -1 is the grid's default width, which shows.
      const int32_t w = grid->ColWidth(c) < 0 ? 3 : grid->ColWidth(c);
      if (checked && w > 2) continue;
      grid->setColWidth(c, checked && w < 2 ? -1 : 0);
    }
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void SetColumns::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetColumns, 0, 0); }

bool SetColumns::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CMD_Click(1);
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetColumns() {
  SetColumns d(find_globals().Columns_Target_Form);
  d.Form_Load();
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::tables
