#include "exchange/SetProjection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "exchange/exchange_dispatch.h"
#include "platform/ansi.h"

namespace nv::exchange {
namespace {

QString qt_text(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi_text(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }

}  // namespace

SetProjection::SetProjection(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetProjection");
  setWindowTitle("Projection Specification...");
  // No close box: only the three buttons end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FRM = new QGroupBox("Specification Filename...", this);
  DAT_FILE = new QLineEdit(FRM);
  DAT_FILE->setObjectName("DAT_FILE");
  DAT_FILE->setMinimumWidth(420);
  DAT_FILE->setToolTip(
      "Projection Specification Filename & Location - Either Type A Value Or Select From An Existing File");
  CMD_BROWSE = new QPushButton("Browse &Existing Projection Specification Files", FRM);
  CMD_BROWSE->setToolTip("Click To Select An Existing Projection Specification File");
  auto* frame = new QVBoxLayout(FRM);
  frame->addWidget(DAT_FILE);
  frame->addWidget(CMD_BROWSE);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit");
  CMD_SKIP = new QPushButton("&Skip", this);
  CMD_SKIP->setToolTip("Click To Continue Without Assigning A Projection Specification File");
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CANCEL);
  buttons->addWidget(CMD_SKIP);
  buttons->addWidget(CMD_CONTINUE);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FRM);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(CMD_BROWSE, &QPushButton::clicked, this, &SetProjection::CMD_BROWSE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetProjection::CMD_CANCEL_Click);
  connect(CMD_SKIP, &QPushButton::clicked, this, &SetProjection::CMD_SKIP_Click);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetProjection::CMD_CONTINUE_Click);
  DAT_FILE->installEventFilter(this);
  Form_Load();
}

void SetProjection::Form_Load() {
  DAT_FILE->setText(qt_text(exchange_state().Export_Projection_File));
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetProjection, 0.5f, 0.5f, 1);
}

void SetProjection::CMD_BROWSE_Click() {
  auto& g = nv::shell::settings_globals();
  std::string path = nv::shell::Buffer_To_Text(ansi_text(DAT_FILE), 0);
  if (path.empty()) path = nv::model::Get_Dir_Part(g.Current_Model) + "\\*.prj";
  nv::shell::Choose_File(path, "Projection Filenames...", 0, g.Dialog_Result, nv::shell::kModelChooser);
  if (g.Dialog_Result != -1) DAT_FILE->setText(qt_text(path));
}

void SetProjection::close_with(int16_t result) {
  nv::shell::settings_globals().Dialog_Result = result;
  done(result == -1 ? QDialog::Rejected : QDialog::Accepted);
}

void SetProjection::CMD_CANCEL_Click() { close_with(-1); }
void SetProjection::CMD_SKIP_Click() { close_with(1); }
void SetProjection::CMD_CONTINUE_Click() { close_with(0); }

void SetProjection::Form_Unload() {
  exchange_state().Export_Projection_File = nv::shell::Buffer_To_Text(ansi_text(DAT_FILE), 0);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetProjection, 0, 1);
}

bool SetProjection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT_FILE && event->type() == QEvent::FocusIn)
    nv::shell::neighbour_seams().Select_All_Text(DAT_FILE);
  return FormDialog::eventFilter(watched, event);
}

void Show_SetProjection() {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  result = 0;
  SetProjection dialog;
  // Headless without a driver nobody answers: a cancel.
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CANCEL_Click(); });
}

}  // namespace nv::exchange
