#include "shell/SetPath.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/file_menu_seams.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "shell/GetPath.h"

namespace nv::shell {
namespace {

QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
// A folder box's whole text by the one reader of a typed line: none, said,
// for one with a line end inside; Close checks every box first.
std::string text_of(const QLineEdit* e) {
  return Typed_Line(nv::platform::utf8_to_ansi(e->text().toStdString())).value_or(std::string());
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// An emptied box keeps the folder it had: a blank folder would send every
// file of that kind to the root of the file system.
std::string folder_from_box(const std::string& box, const std::string& before) {
  std::string t = trimmed(box);
  return t.empty() ? before : with_trailing_separator(t);
}

// The attribute kinds whose data lists follow the support folder, in order:
// customers, nodes, pipes.
constexpr int16_t kAttKinds[] = {0, 2, 1};

}  // namespace

std::string folder_box_text(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && is_separator(f.back())) f.pop_back();
  return f;
}

SetPath::SetPath(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetPath");
  setWindowTitle(" Path Settings...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox("Set Desired Location...", this);
  auto box = [&](const char* tip) {
    auto* e = new QLineEdit(frame);
    e->setToolTip(tip);
    e->setMinimumWidth(420);
    e->installEventFilter(this);
    return e;
  };
  DAT_MODEL = box("Current Model Files Path - Double-Click To Change Path Setting");
  DAT_INI = box("Current Initialization Files Path - Double-Click To Change Path Setting");
  DAT_PROP = box("Current Property Tables Path - Double-Click To Change Path Setting");
  DAT_SUPPORT = box("Current Support Files Path - Double-Click To Change Path Setting");
  CK_PROP = new QCheckBox("Use Current Model Location", frame);
  CK_PROP->setToolTip("Select To Use The Current Model Location");
  CK_PROP->installEventFilter(this);
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit & Save Changes");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  for (auto* b : {CMD_CLOSE, CMD_CANCEL}) b->setAutoDefault(false);

  auto* g = new QGridLayout(frame);
  g->addWidget(new QLabel("Model Files:", frame), 0, 0);
  g->addWidget(DAT_MODEL, 0, 1);
  g->addWidget(new QLabel("Initialization Files:", frame), 1, 0);
  g->addWidget(DAT_INI, 1, 1);
  g->addWidget(new QLabel("Property Tables:", frame), 2, 0);
  g->addWidget(DAT_PROP, 2, 1);
  g->addWidget(CK_PROP, 3, 1);
  g->addWidget(new QLabel("Support Files:", frame), 4, 0);
  g->addWidget(DAT_SUPPORT, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CMD_CLOSE);
  buttons->addWidget(CMD_CANCEL);
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(CK_PROP, &QCheckBox::clicked, this, &SetPath::CK_PROP_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &SetPath::CMD_CLOSE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetPath::CMD_CANCEL_Click);
  Form_Load();
}

void SetPath::Form_Load() {
  const SettingsGlobals& g = settings_globals();
  Set_Busy_Pointer(-1);
  property_at_open_ = folder_box_text(g.Property_Folder);
  support_at_open_ = folder_box_text(g.Support_Folder);
  DAT_MODEL->setText(q(folder_box_text(g.Model_Folder)));
  DAT_INI->setText(q(folder_box_text(g.Settings_Folder)));
  DAT_PROP->setText(q(property_at_open_));
  DAT_SUPPORT->setText(q(support_at_open_));
  CK_PROP->setChecked(g.Preferences[20] != 0);
  CK_PROP_Click();
  Restore_Form_Placement(this, kFormNone, 0.5f, 0.5f, 0);
  Set_Busy_Pointer(0);
}

void SetPath::CK_PROP_Click() {
  const std::string& model = settings_globals().Current_Model;
  if (CK_PROP->isChecked()) {
    DAT_PROP->setEnabled(false);
    DAT_PROP->setText(q(model.empty() ? std::string() : nv::model::Get_Dir_Part(model)));
  } else {
    DAT_PROP->setEnabled(true);
    DAT_PROP->setText(q(property_at_open_));
  }
}

std::string SetPath::Get_Pathname(const std::string& start, const std::string& caption) {
  chooser_globals().Chooser_Folder = start;
  Show_GetPath(caption);
  return settings_globals().Dialog_Result != 0 ? std::string() : chooser_globals().Chooser_Folder;
}

void SetPath::DAT_DblClick(QLineEdit* box) {
  const char* caption = box == DAT_MODEL  ? "Path For Model Files.."
                        : box == DAT_INI  ? "Path For Initialization Files.."
                        : box == DAT_PROP ? "Path For Property Tables.."
                                          : "Path For Support Files..";
  std::string chosen = Get_Pathname(text_of(box), caption);
  if (!chosen.empty()) box->setText(q(chosen));
}

void SetPath::CMD_CLOSE_Click() {
  // A folder typed or pasted with a line end inside is refused in its words,
  // the window left open, where it was cut at it.
  for (QLineEdit* box : {DAT_MODEL, DAT_INI, DAT_PROP, DAT_SUPPORT})
    if (!Typed_Line(nv::platform::utf8_to_ansi(box->text().toStdString()))) {
      box->setFocus();
      return;
    }
  SettingsGlobals& g = settings_globals();
  WindowSeams& w = window_seams();
  model_io_state().Model_Saved = 0;
  g.Model_Folder = folder_from_box(text_of(DAT_MODEL), g.Model_Folder);
  g.Settings_Folder = folder_from_box(text_of(DAT_INI), g.Settings_Folder);
  std::string prop;
  if (CK_PROP->isChecked())
    prop = g.Current_Model.empty() ? text_of(DAT_MODEL) : nv::model::Get_Dir_Part(g.Current_Model);
  else
    prop = text_of(DAT_PROP);
  g.Property_Folder = folder_from_box(prop, g.Property_Folder);
  g.Support_Folder = folder_from_box(text_of(DAT_SUPPORT), g.Support_Folder);
  g.Preferences[20] = CK_PROP->isChecked() ? 1 : 0;
  if (startup_globals().Model_Loaded != 0) {
    if (folder_box_text(g.Property_Folder) != property_at_open_) {
      if (w.Load_Property_Tables()) w.Recalc_All_Fitting_EqL();
      w.Set_Pipe_Color_Refresh(1);
      refresh_asked_ = true;
    }
    if (folder_box_text(g.Support_Folder) != support_at_open_) {
      Set_Support_Folders();
      if (!g.Current_Model.empty())
        for (int16_t kind : kAttKinds) {
          int16_t type = file_menu_seams().Att_File_Type(kind);
          if (type == 6 || type == 7 || type == 9) file_menu_seams().Load_Att_Data_Lists(kind);
        }
    }
  }
  done(QDialog::Accepted);
}

void SetPath::CMD_CANCEL_Click() { done(QDialog::Rejected); }

void SetPath::Form_Unload() {
  Save_Form_Placement(this, kFormSetPath, 0, 0);
  const auto& table = form_placement_state().Form_Table;
  if (table[kFormSetProp].open == 0 && refresh_asked_ && window_seams().Editor_Open())
    file_menu_seams().Paint_Image();
}

bool SetPath::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::MouseButtonDblClick && box) {
    DAT_DblClick(box);
    return true;
  }
  if (event->type() == QEvent::FocusIn && box) Select_On_Focus(box);
  if (event->type() == QEvent::KeyPress && (box || watched == CK_PROP)) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetPath() {
  SetPath d(neighbour_seams().Main_Window());
  run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::shell
