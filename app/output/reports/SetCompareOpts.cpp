// "Model Comparison Options...": the node items to compare, pipes matched by
// location or ID, the fuzzy tolerance; Continue chooses the other model and
// writes and shows the comparison.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "model/model_file_set.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/compare_model.h"
#include "output/reports/summary_report.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::output {
namespace {

// The static pointer follows the one dialog that may be open. As a QPointer it turns null by
// itself when the dialog is deleted, so open_compare_dialog never hands out a dead window.
QPointer<SetCompareOpts>& open_dialog() {
  static QPointer<SetCompareOpts> d;
  return d;
}

}  // namespace

SetCompareOpts::SetCompareOpts(QWidget* parent) : QDialog(parent) {
  setObjectName("SetCompareOpts");
  setWindowTitle("Model Comparison Options...");
  // CustomizeWindowHint with only the title hint leaves a title bar without a close button, so the
  // two buttons are the visible ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  auto* frame = new QGroupBox("Select Items To Compare...", this);
  LST_OPT = new QListWidget(frame);
  LST_OPT->setObjectName("LST_OPT");
  LST_OPT->setToolTip("Select The Desired Options");
  (new QVBoxLayout(frame))->addWidget(LST_OPT);
  LBL_FUZZY = new QLabel("Fuzzy Tolerance:", this);
  DAT_FUZZY = new QLineEdit(this);
  DAT_FUZZY->setObjectName("DAT_FUZZY");
  DAT_FUZZY->setToolTip("Enter A Value");
  UNIT_FUZZY = new QLabel("UNITS", this);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit");
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  auto* fuzzy = new QHBoxLayout;
  fuzzy->addWidget(LBL_FUZZY);
  fuzzy->addWidget(DAT_FUZZY);
  fuzzy->addWidget(UNIT_FUZZY);
  fuzzy->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CANCEL);
  buttons->addWidget(CMD_CONTINUE);
  auto* all = new QVBoxLayout(this);
  all->addWidget(frame);
  all->addLayout(fuzzy);
  all->addLayout(buttons);
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  // Eleven rows show whole.
  LST_OPT->setMinimumHeight(QFontMetrics(font()).height() * 13);
  // Measured after setFont above, so the width is that of the bold text; the extra 60 pixels leave
  // room for the check box and the list's frame.
  LST_OPT->setMinimumWidth(QFontMetrics(font()).horizontalAdvance("Node Design Factor Application Settings") +
                           60);
}

SetCompareOpts::~SetCompareOpts() {
  // The child widgets still exist while this body runs, so Form_Unload can read the ticks and the
  // tolerance from them. After either button has closed the dialog the call does nothing.
  Form_Unload();
  if (open_dialog() == this) open_dialog() = nullptr;
}

void SetCompareOpts::Form_Load() {
  for (const CompareRow& r : compare_rows()) {
    auto* item = new QListWidgetItem(r.caption, LST_OPT);
    // The row carries its item number, and the options file and the report both go by that number,
    // not by the row's position. The rows must therefore stand in the list before
    // Compare_Options_IO(1) looks for them.
    item->setData(Qt::UserRole, r.item);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  UNIT_FUZZY->setText(
      QString::fromStdString(nv::platform::ansi_to_utf8(nv::shell::model_values().Length_Units)));
  UNIT_FUZZY->show();
  Compare_Options_IO(1);
  LST_OPT->scrollToTop();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

// Reached from both buttons and from the destructor; unloaded_ lets only the first call save
// anything. The choices are written only while Dialog_Result is 0, so whoever closes the dialog
// must set that first.
void SetCompareOpts::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (open_dialog() == this) open_dialog() = nullptr;
  if (nv::shell::settings_globals().Dialog_Result == 0) Compare_Options_IO(0);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetCompareOpts, 0, 0);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetCompareOpts].open = 0;
}

// Mode 0 writes the options file and mode 1 reads it. The first line is the tolerance as typed,
// and each ticked row follows as its item number on a line of its own: items 3 and 7 ticked give
// the lines " 3 " and " 7 ". Without a file, reading leaves every row unticked.
void SetCompareOpts::Compare_Options_IO(int16_t mode) {
  const std::string path = compare_options_path();
  if (mode == 0) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, nv::shell::to_native_path(path))) return;
    out.print_line(nv::platform::utf8_to_ansi(DAT_FUZZY->text().toStdString()));
    for (int r = 0; r < LST_OPT->count(); ++r)
      if (LST_OPT->item(r)->checkState() == Qt::Checked)
        out.print_line(" " + std::to_string(LST_OPT->item(r)->data(Qt::UserRole).toInt()) + " ");
    nv::model::Side_File_Closed(out);
  } else if (mode == 1) {
    if (nv::model::File_Exists(path, 0) == 0) return;
    nv::platform::VbTextReader in;
    if (!in.open(nv::shell::to_native_path(path))) return;
    std::string line;
    if (!in.line_input(line)) return;
    DAT_FUZZY->setText(QString::fromStdString(nv::platform::ansi_to_utf8(line)));
    // Reads no more lines than the list has rows. A number that matches no row is passed over, so
    // a file that names an unknown item still loads.
    for (int n = 0; n < LST_OPT->count() && in.line_input(line); ++n) {
      const double item = std::round(nv::platform::vb_val(line));
      for (int r = 0; r < LST_OPT->count(); ++r)
        if (LST_OPT->item(r)->data(Qt::UserRole).toInt() == item)
          LST_OPT->item(r)->setCheckState(Qt::Checked);
    }
  }
}

void SetCompareOpts::Report_Compare_Model() {
  // The tolerance is a distance: one number, not below 0, or no report.
  double fuzzy = 0;
  if (!nv::shell::Typed_Box_Number(DAT_FUZZY, fuzzy, nv::shell::Not_Negative("Tolerance", "Report"))) return;
  CompareOptions o;
  for (int r = 0; r < LST_OPT->count(); ++r)
    if (LST_OPT->item(r)->checkState() == Qt::Checked)
      o.checks.insert(static_cast<int16_t>(LST_OPT->item(r)->data(Qt::UserRole).toInt()));
  const auto extents = summary_model_extents()();
  std::string unit;
  // The report takes the tolerance in coordinate units, so the typed length is converted here. The
  // conversion is given the midpoint of extents 1 and 3: 40 and 50 give 45.
  o.tolerance = static_cast<float>(
      nv::shell::Length_To_Coord_Units(static_cast<float>(fuzzy), unit, (extents[1] + extents[3]) / 2));
  auto& g = nv::shell::settings_globals();
  const std::string model = g.Current_Model;
  std::string other;
  // Asks again until the chosen model differs from the open one; a nonzero result from the chooser
  // is the other way out. Names are compared without extension or letter case, so "Net.hdr" counts
  // as the open model "NET". The path is rebuilt on each pass because the chooser writes its
  // answer into it.
  for (;;) {
    std::string path = model + ".hdr";
    int16_t result = 0;
    nv::shell::Choose_File(path, "Name Of Model To Compare To...", 0, result, nv::shell::kModelChooser);
    g.Dialog_Result = result;
    if (result != 0) return;
    other = nv::model::Strip_Extension(path);
    if (nv::platform::ascii_upper(other) != nv::platform::ascii_upper(model)) break;
    nv::platform::msg_box("Cannot Compare To The Currently Open Model...", nv::shell::msg::kTitleError,
                          NV_MB_CRITICAL);
  }
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const bool written = Write_Compare_Report(model, other, o);
  // A pointer that was already busy on entry stays busy, so a caller's own busy state survives
  // this step.
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  if (written) Show_Report_File(model + ".cmp", "Model Comparision Report...");
}

void SetCompareOpts::CMD_CONTINUE_Click() {
  Report_Compare_Model();
  // A nonzero result from the chooser keeps the dialog open with its ticks, ready for another try.
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  Form_Unload();
  hide();
  // This runs inside the button's own clicked signal, so deletion waits until control is back in
  // the event loop.
  deleteLater();
}

void SetCompareOpts::CMD_CANCEL_Click() {
  // Set before Form_Unload, which would otherwise write the abandoned choices to the options file.
  nv::shell::settings_globals().Dialog_Result = -1;
  Form_Unload();
  hide();
  deleteLater();
}

SetCompareOpts* open_compare_dialog() { return open_dialog().data(); }

SetCompareOpts* Show_SetCompareOpts() {
  if (SetCompareOpts* d = open_dialog().data()) {
    nv::shell::Bring_Window_Forward(d);
    return d;
  }
  auto* d = new SetCompareOpts(nv::shell::main_window_hooks().Main_Window());
  // Recorded before Form_Load, so a second request made while the form loads finds this dialog
  // instead of building another.
  open_dialog() = d;
  d->Form_Load();
  d->show();
  return d;
}

}  // namespace nv::output
