#include "tables/SetGoto.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <climits>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "proptables/table_seams.h"

namespace nv::tables {

int32_t goto_record_of(const std::string& text) {
  const std::string up = nv::platform::ascii_upper(text);
  if (up.find('L') != std::string::npos) return 1000000;
  if (up.find('F') != std::string::npos) return 1;
  // A number by the user's decimal mark; a text that is none is refused
  // where it is typed, before this is asked.
  double typed = 0;
  if (!nv::shell::whole_number(text, typed)) return 0;
  const double v = nv::platform::round_half_even(typed);
  int32_t n = 1;
  if (v >= INT32_MAX)
    n = INT32_MAX;
  else if (v > 0)
    n = static_cast<int32_t>(v);
  return n <= 0 ? 1 : n;
}

SetGoto::SetGoto(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetGoto");
  setWindowTitle("Go To Record...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FRM = new QGroupBox("Record Number...", this);
  auto* fl = new QHBoxLayout(FRM);
  DAT = new QLineEdit(FRM);
  DAT->setObjectName("DAT");
  DAT->setToolTip("Record Number To Go To - Type A Value");
  DAT->setMinimumWidth(160);
  DAT->installEventFilter(this);
  fl->addWidget(DAT);
  static const char* const kCaptions[2] = {"&Continue...", "Ca&ncel"};
  static const char* const kTips[2] = {"Click To Proceed", "Click To Exit"};
  for (int i = 0; i < 2; ++i) {
    CMD[i] = new QPushButton(kCaptions[i], this);
    CMD[i]->setObjectName(QString("CMD_%1").arg(i));
    CMD[i]->setToolTip(kTips[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  nv::shell::Lay_Out_Dialog(this, FRM, {CMD[0], CMD[1]});
  CMD[0]->setDefault(true);
}

void SetGoto::Form_Load() {
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetGoto, 0.5f, 0.5f, 0);
}

void SetGoto::CMD_Click(int index) {
  if (index == 0) {
    const int32_t record = goto_record_of(nv::platform::utf8_to_ansi(DAT->text().toStdString()));
    if (record == 0) {
      // Said, and the box given back to the user.
      double v = 0;
      nv::shell::Typed_Box_Number(DAT, v, nv::shell::BoxRange{{}, "Record Number"});
      return;
    }
    table_seams().Goto_Record = record;
    done(QDialog::Accepted);
    return;
  }
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetGoto::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetGoto, 0, 0); }

bool SetGoto::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CMD_Click(1);
    return true;
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetGoto(QWidget* caller) {
  auto& mw = nv::shell::neighbour_seams().Main_Window;
  SetGoto d(caller ? caller : (mw ? mw() : nullptr));
  d.Form_Load();
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::tables
