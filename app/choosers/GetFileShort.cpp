#include "choosers/GetFileShort.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/window_messages.h"
#include "choosers/choose_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

int16_t& dialog_result() { return settings_globals().Dialog_Result; }

}  // namespace

GetFileShort::GetFileShort(QWidget* parent) : ChooserDialog(parent) {
  setObjectName("GetFileShort");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  create_lists(frame);
  DAT_FILENAME->setToolTip("Selected Filename - Either Enter A Filename Or Select An Item From The List");
  grid->addWidget(new QLabel("Filename: ", frame), 0, 0, 1, 2);
  grid->addWidget(DAT_FILENAME, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Drives:", frame), 2, 0);
  grid->addWidget(DRV_LST, 3, 0);
  grid->addWidget(new QLabel("Directories:", frame), 4, 0);
  grid->addWidget(DIR_LST, 5, 0);
  grid->addWidget(new QLabel("Files:", frame), 2, 1);
  grid->addWidget(FILE_LST, 3, 1, 3, 1);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Cancel");
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  CMD_CONTINUE->setAutoDefault(false);
  CMD_CANCEL->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CANCEL);
  buttons->addWidget(CMD_CONTINUE);
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addLayout(buttons);
  resize(480, 360);

  connect(CMD_CONTINUE, &QPushButton::clicked, this, &GetFileShort::CMD_CONTINUE_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &GetFileShort::CMD_CANCEL_Click);
  connect(DRV_LST, &QComboBox::activated, this, &GetFileShort::DRV_LST_Change);
  connect(DIR_LST, &FolderList::path_changed, this, &GetFileShort::DIR_LST_Change);
  connect(FILE_LST, &QListWidget::itemClicked, this, &GetFileShort::FILE_LST_Click);
  connect(FILE_LST, &QListWidget::itemDoubleClicked, this, &GetFileShort::FILE_LST_DblClick);
  watch_keys({});
  Form_Load();
}

void GetFileShort::Form_Load() {
  dialog_result() = 0;
  for (const auto& line : read_history(file_history_path(), 9))
    DAT_FILENAME->addItem(QString::fromStdString(nv::platform::ansi_to_utf8(line)));
  Restore_Form_Placement(this, kFormGetFileShort, 0.5f, 0.5f, 1);
}

void GetFileShort::Form_Unload() {
  const std::string& chosen = chooser_globals().Chooser_Path;
  if (!chosen.empty() && dialog_result() == 0) {
    std::vector<std::string> lines{chosen};
    for (const auto& e : combo_items(DAT_FILENAME))
      if (e.size() > 3 && !nv::platform::ascii_iequals(e, chosen) && !nv::model::Get_Extension(e).empty())
        lines.push_back(e);
    write_history(file_history_path(), lines, lines.size());
  }
  Save_Form_Placement(this, kFormGetFileShort, 0, 1);
}

void GetFileShort::Set_Current_File(const std::string& path) {
  if (FILE_LST->count() > 0) {
    FILE_LST->setCurrentRow(0);
    FILE_LST_Click();
    std::string name = nv::model::Get_File_Part(path);
    if (name.empty()) return;
    for (int i = 0; i < FILE_LST->count(); ++i)
      if (nv::platform::ascii_iequals(FILE_LST->names()[i], name)) {
        FILE_LST->setCurrentRow(i);
        FILE_LST_Click();
        return;
      }
  }
  set_combo_text(DAT_FILENAME, path);
}

void GetFileShort::move_lists_to(const std::string& folder) {
  if (DIR_LST->set_path(folder)) DRV_LST->set_drive_of(folder);
}

void GetFileShort::CMD_CONTINUE_Click() {
  dialog_result() = 0;
  std::string text = combo_text(DAT_FILENAME);
  if (text.empty() || nv::model::Get_File_Title(text).empty()) {
    nv::platform::beep();
    DAT_FILENAME->setFocus();
    return;
  }
  ChosenName c = split_chosen_text(text, DIR_LST->path());
  std::string suffix;
  if (FILE_LST->pattern() != "*") {
    std::string ext = nv::model::Get_Extension(FILE_LST->pattern());
    suffix = ext.empty() ? std::string() : "." + ext;
  }
  if (has_wildcard(c.name)) {
    move_lists_to(c.folder);
    FILE_LST->set_path(c.folder);
    FILE_LST->set_pattern(c.name);
    return;
  }
  const std::string& mode = Tag;
  if ((mode == "1" || mode == "2") && nv::model::Get_Extension(c.name).empty()) c.name += suffix;
  bool exists = nv::model::File_Exists(c.folder + c.name, 1) != 0;
  bool refused = false;
  if (!existence_answer(exists, refused)) {
    if (refused) {
      move_lists_to(c.folder);
      std::string ext = nv::model::Get_Extension(c.name);
      FILE_LST->set_path(c.folder);
      if (!ext.empty()) FILE_LST->set_pattern("*." + ext);
    }
    return;
  }
  if (!exists && mode == "2") {
    if (nv::model::Get_Extension(c.name).empty()) c.name += suffix;
    std::string upper = nv::platform::ascii_upper(c.name);
    if (upper.size() < 3 || upper.substr(upper.size() - 3) != "HDR")
      c.name = nv::model::Strip_Extension(c.name) + suffix;
  }
  chooser_globals().Chooser_Path = c.folder + c.name;
  done(QDialog::Accepted);
}

void GetFileShort::CMD_CANCEL_Click() {
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void GetFileShort::DRV_LST_Change() {
  if (!DIR_LST->set_path(DRV_LST->drive())) DRV_LST->set_drive_of(DIR_LST->path());
  set_combo_text(DAT_FILENAME, nv::model::Get_File_Part(combo_text(DAT_FILENAME)));
}

void GetFileShort::DIR_LST_Change() {
  FILE_LST->set_path(DIR_LST->path());
  set_combo_text(DAT_FILENAME, text_in_folder(combo_text(DAT_FILENAME), DIR_LST->path()));
}

void GetFileShort::FILE_LST_Click() {
  QListWidgetItem* item = FILE_LST->currentItem();
  if (!item) return;
  set_combo_text(DAT_FILENAME, with_trailing_separator(DIR_LST->path()) +
                                   nv::platform::utf8_to_ansi(item->text().toStdString()));
}

void GetFileShort::FILE_LST_DblClick() {
  FILE_LST_Click();
  CMD_CONTINUE_Click();
  QApplication::processEvents();
}

void GetFileShort::FILE_LST_KeyUp(int key) {
  if (key != Qt::Key_Delete || !FILE_LST->currentItem()) return;
  std::string name = combo_text(DAT_FILENAME);
  if (nv::model::File_Exists(name, 0) == 0) return;
  if (nv::platform::msg_box(wmsg::kDeleteSelected, wmsg::kTitleMessage,
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  nv::model::Recycle_File(name);
  FILE_LST->refresh();
  set_combo_text(DAT_FILENAME, with_trailing_separator(DIR_LST->path()) + "*.*");
}

void GetFileShort::key_released(QObject* watched, int key) {
  if (watched == FILE_LST) FILE_LST_KeyUp(key);
}

}  // namespace nv::shell
