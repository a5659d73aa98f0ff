/*
 * Lets the user tick which optional parts the bill of materials includes, holding the choices as
 * "1" or "0" text in the model's Report_Options. Show_SetBOM builds the dialog, has Form_Load fill
 * the list, then runs it modally. Ticks live only in the list until CMD_Click(0) copies them back,
 * so Cancel leaves the options as they were. Both ways out through CMD_Click also set the shared
 * Dialog_Result.
 */
#include "output/settings/SetBOM.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "platform/qt/twips.h"

namespace nv::output {
namespace {

// Row position and option index are unrelated, so the index travels with each row as Qt::UserRole
// data. For example, "Include Part Number Column" is row 7 of the list but option 38.
struct Choice {
  const char* caption;
  int item;  // of Report_Options
};
// Alphabetical by caption; the items keep their own order.
constexpr Choice kChoices[] = {
    {"Combine Facility Types For Pipe Features", 42},
    {"Combine Same Group ID Pipe & Fittings", 48},
    {"Combine Same Type Adjacent Fittings", 40},
    {"Include Automatically Generated Pipe Connections", 50},
    {"Include Automatically Generated Tee Connections", 41},
    {"Include Connections From Node Attribute Data", 46},
    {"Include Group Components", 39},
    {"Include Part Number Column", 38},
    {"Include Pipe & Node Record Numbers", 49},
    {"Include Pipe Sizes & Lengths", 47},
    {"Include Terminations For Negative (-) Load Pipe Ends", 43},
    {"Include Terminations For Positive (+) Load Pipe Ends", 45},
    {"Include User Specified Fittings", 44},
};

}  // namespace

SetBOM::SetBOM(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetBOM");
  setWindowTitle("Bill Of Materials Options...");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* outer = new QVBoxLayout(this);
  LST = new QListWidget;
  LST->setObjectName("LST");
  LST->setToolTip("Select The Desired Options");
  outer->addWidget(LST);
  CMD[0] = new QPushButton("&Continue...");
  CMD[0]->setToolTip("Click To Proceed");
  CMD[1] = new QPushButton("Ca&ncel");
  CMD[1]->setToolTip("Click To Exit");
  auto* row = new QHBoxLayout;
  for (int16_t i = 0; i < 2; ++i) {
    CMD[size_t(i)]->setAutoDefault(false);
    row->addWidget(CMD[size_t(i)], 1);
    // The index is captured by value, so each button keeps its own number after the loop ends.
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  outer->addLayout(row);
}

void SetBOM::Form_Load() {
  const auto& options = nv::shell::model_values().Report_Options;
  LST->clear();
  for (const Choice& c : kChoices) {
    auto* item = new QListWidgetItem(c.caption, LST);
    item->setData(Qt::UserRole, c.item);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Only the exact text "1" shows as ticked; an empty option shows unticked and becomes "0" on
    // Continue.
    item->setCheckState(options[size_t(c.item)] == "1" ? Qt::Checked : Qt::Unchecked);
  }
  // Every entry shows without scrolling.
  LST->setMinimumHeight(LST->sizeHintForRow(0) * LST->count() + 2 * LST->frameWidth() + 4);
  LST->setMinimumWidth(LST->sizeHintForColumn(0) + 40);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetBOM, 0.5f, 0.5f, 0);
}

void SetBOM::CMD_Click(int16_t index) {
  auto& g = nv::shell::settings_globals();
  if (index == 0) {
    auto& options = nv::shell::model_values().Report_Options;
    for (int i = 0; i < LST->count(); ++i) {
      const QListWidgetItem* item = LST->item(i);
      // The option index comes from the row's own data, so reordering kChoices does not change
      // where a tick is stored.
      options[size_t(item->data(Qt::UserRole).toInt())] = item->checkState() == Qt::Checked ? "1" : "0";
    }
    g.Dialog_Result = 0;
    done(QDialog::Accepted);
  } else {
    g.Dialog_Result = -1;
    done(QDialog::Rejected);
  }
}

void SetBOM::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetBOM, 0, 0); }

// Form_Load has to run before the dialog is shown, because the constructor leaves the list empty.
// The callback given to run_modal takes the Cancel path, which stores no ticks and sets
// Dialog_Result to -1.
void Show_SetBOM() {
  QWidget* main = nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetBOM dialog(main);
  dialog.Form_Load();
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_Click(1); });
}

}  // namespace nv::output
