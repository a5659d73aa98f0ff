#include "panel/Pop_Edit_Text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "editing/annotation_records.h"
#include "platform/qt/qt_ansi.h"

namespace nv::editor {
namespace {

// Cut at the first NUL and right-trimmed; line ends stay.
std::string shown_text(const std::string& v) {
  std::string s(v.c_str(), strnlen(v.c_str(), v.size()));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

Pop_Edit_Text::Pop_Edit_Text(QWidget* parent) : FormDialog(parent) {
  setObjectName("Pop_Edit_Text");
  setWindowTitle("Edit User Text Value...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  DAT0 = new QPlainTextEdit(this);
  DAT0->setObjectName("DAT_0");
  DAT0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DAT0->setMinimumSize(420, 180);
  DAT0->installEventFilter(this);
  top->addWidget(DAT0, 1);
  auto* row = new QHBoxLayout;
  LBL4 = new QLabel(this);
  LBL4->setObjectName("LBL_4");
  row->addWidget(LBL4, 1);
  cmd0 = new QPushButton("&Apply", this);
  cmd0->setObjectName("cmd_0");
  cmd2 = new QPushButton("Ca&ncel", this);
  cmd2->setObjectName("cmd_2");
  row->addWidget(cmd0);
  row->addWidget(cmd2);
  top->addLayout(row);
  connect(DAT0, &QPlainTextEdit::textChanged, this, [this] { DAT_Change(); });
  connect(cmd0, &QPushButton::clicked, this, [this] { cmd_Click(0); });
  connect(cmd2, &QPushButton::clicked, this, [this] { cmd_Click(2); });
  Form_Load();
}

void Pop_Edit_Text::Form_Load() {
  const QString text = nv::platform::qstring_of(shown_text(Edit_Text_Value()));
  DAT0->blockSignals(true);
  DAT0->setPlainText(text);
  DAT0->blockSignals(false);
  LBL4->setText("Character Count = " + QString::number(text.size()));
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormPop_Edit_Text, 0.5f, 0.5f, 1);
}

void Pop_Edit_Text::DAT_Change() {
  LBL4->setText("Character Count = " + QString::number(DAT0->toPlainText().size()));
}

void Pop_Edit_Text::cmd_Click(int16_t index) {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  if (index == 0) {
    Edit_Text_Value() = nv::platform::ansi_of(DAT0->toPlainText());
    result = 0;
  } else {
    result = -1;
  }
  done(index == 0 ? Accepted : Rejected);
}

void Pop_Edit_Text::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormPop_Edit_Text, 0, 1);
}

bool Pop_Edit_Text::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT0 && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, DAT0, [this] { DAT0->selectAll(); });
  return FormDialog::eventFilter(watched, event);
}

int16_t Show_Pop_Edit_Text() {
  auto& n = nv::shell::neighbour_seams();
  Pop_Edit_Text d(n.Main_Window ? n.Main_Window() : nullptr);
  nv::shell::settings_globals().Dialog_Result = -1;
  nv::shell::run_modal(d, [&] { d.cmd_Click(2); });
  return nv::shell::settings_globals().Dialog_Result;
}

}  // namespace nv::editor
