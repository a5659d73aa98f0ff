#include "shell/GetPath.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/file_messages.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "choosers/choose_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::shell {
namespace {

QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string a(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

constexpr size_t kHistoryShown = 9;

}  // namespace

std::string folder_history_path() { return settings_globals().Settings_Folder + "nvpaths.ini"; }

std::vector<std::string> read_folder_history(size_t max_entries) {
  std::vector<std::string> out;
  nv::platform::VbTextReader r;
  std::string file = nv::model::find_file_on_disk(folder_history_path());
  if (file.empty() || !r.open(file)) return out;
  std::string line;
  while (out.size() < max_entries && !r.eof() && r.line_input(line))
    if (!line.empty() && folder_exists(line)) out.push_back(line);
  return out;
}

GetPath::GetPath(QWidget* parent) : FormDialog(parent) {
  setObjectName("GetPath");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  LST_PATHNAME = new QComboBox(frame);
  LST_PATHNAME->setEditable(true);
  LST_PATHNAME->setInsertPolicy(QComboBox::NoInsert);
  LST_PATHNAME->setToolTip("Selected Filename - Either Enter A Filename Or Select An Item From The List");
  LST_PATHNAME->setMinimumContentsLength(40);
  DRV_LST = new QComboBox(frame);
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) DRV_LST->addItem(v.rootPath());
  if (DRV_LST->findText("/") < 0) DRV_LST->insertItem(0, "/");
  DRV_LST->model()->sort(0);
  dirs_ = new QFileSystemModel(this);
  dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  dirs_->setRootPath("/");
  DIR_LST = new QTreeView(frame);
  DIR_LST->setModel(dirs_);
  for (int c = 1; c < dirs_->columnCount(); ++c) DIR_LST->hideColumn(c);
  DIR_LST->setHeaderHidden(true);
  DIR_LST->setMinimumSize(360, 240);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Cancel");
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  for (auto* b : {CMD_CANCEL, CMD_CONTINUE}) b->setAutoDefault(false);

  auto* g = new QGridLayout(frame);
  g->addWidget(new QLabel("Pathname: ", frame), 0, 0);
  g->addWidget(LST_PATHNAME, 1, 0);
  g->addWidget(new QLabel("Drives:", frame), 2, 0);
  g->addWidget(DRV_LST, 3, 0);
  g->addWidget(new QLabel("Directories:", frame), 4, 0);
  g->addWidget(DIR_LST, 5, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CMD_CANCEL);
  buttons->addWidget(CMD_CONTINUE);
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(CMD_CANCEL, &QPushButton::clicked, this, &GetPath::CMD_CANCEL_Click);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &GetPath::CMD_CONTINUE_Click);
  connect(DRV_LST, &QComboBox::activated, this, &GetPath::DRV_LST_Change);
  // Folders are listed as they are read: the chosen one is shown again
  // once its parents are there.
  // The model sorts what it has read after this signal: the tree is
  // opened once that is done.
  connect(dirs_, &QFileSystemModel::layoutChanged, this, [this] {
    if (!wanted_.isEmpty()) show_folder(dirs_->index(wanted_));
  });
  connect(dirs_, &QFileSystemModel::directoryLoaded, this, [this] {
    QTimer::singleShot(0, this, [this] {
      if (!wanted_.isEmpty()) show_folder(dirs_->index(wanted_));
    });
  });
  connect(DIR_LST->selectionModel(), &QItemSelectionModel::currentChanged, this, &GetPath::DIR_LST_Change);
  for (QWidget* w : {static_cast<QWidget*>(LST_PATHNAME), static_cast<QWidget*>(DRV_LST),
                     static_cast<QWidget*>(DIR_LST), static_cast<QWidget*>(LST_PATHNAME->lineEdit())})
    w->installEventFilter(this);
  Form_Load();
}

void GetPath::Form_Load() {
  settings_globals().Dialog_Result = 0;
  for (const auto& f : read_folder_history(kHistoryShown)) LST_PATHNAME->addItem(q(f));
  const std::string& start = chooser_globals().Chooser_Folder;
  set_dir_path(start);
  set_combo_text(LST_PATHNAME, start);
  Restore_Form_Placement(this, kFormGetPath, 0.5f, 0.5f, 1);
}

std::string GetPath::dir_path() const {
  QModelIndex i = DIR_LST->currentIndex();
  return i.isValid() ? a(dirs_->filePath(i)) : std::string();
}

bool GetPath::set_dir_path(const std::string& folder) {
  if (!folder_exists(folder)) return false;
  wanted_ = QString::fromStdString(to_native_path(folder));
  QModelIndex i = dirs_->index(wanted_);
  if (!i.isValid()) return false;
  show_folder(i);
  // The drive list follows: the mount point that holds the folder.
  QString root = QStorageInfo(QString::fromStdString(to_native_path(folder))).rootPath();
  int d = DRV_LST->findText(root);
  if (d >= 0) DRV_LST->setCurrentIndex(d);
  return true;
}

void GetPath::show_folder(const QModelIndex& i) {
  if (!i.isValid()) return;
  for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) DIR_LST->expand(p);
  if (DIR_LST->currentIndex() != i) DIR_LST->setCurrentIndex(i);
  DIR_LST->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void GetPath::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  // The tree can only scroll once it has its size on the screen.
  QTimer::singleShot(0, this, [this] { show_folder(DIR_LST->currentIndex()); });
}

void GetPath::DIR_LST_Change() {
  // A folder the user picks ends the wait for the one given at the start.
  if (!wanted_.isEmpty() && DIR_LST->currentIndex() != dirs_->index(wanted_)) wanted_.clear();
  std::string p = dir_path();
  if (!p.empty()) set_combo_text(LST_PATHNAME, p);
}

void GetPath::DRV_LST_Change() {
  // A volume that cannot be entered: the drive list goes back to the tree's.
  if (!set_dir_path(a(DRV_LST->currentText()))) set_dir_path(dir_path());
}

void GetPath::CMD_CONTINUE_Click() {
  std::string text = combo_text(LST_PATHNAME);
  if (text.empty()) {
    nv::platform::beep();
    LST_PATHNAME->setFocus();
    return;
  }
  if (!folder_exists(text) && nv::platform::msg_box(fmsg::kPathMissing, fmsg::kTitleMessage,
                                                    NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) {
    LST_PATHNAME->setFocus();
    return;
  }
  chooser_globals().Chooser_Folder = text;
  done(QDialog::Accepted);
}

void GetPath::CMD_CANCEL_Click() {
  settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void GetPath::Form_Unload() {
  const std::string& chosen = chooser_globals().Chooser_Folder;
  if (!chosen.empty() && settings_globals().Dialog_Result == 0) {
    std::vector<std::string> lines{chosen};
    for (const auto& e : combo_items(LST_PATHNAME))
      if (e.size() > 3 && !nv::platform::ascii_iequals(e, chosen)) lines.push_back(e);
    write_history(folder_history_path(), lines, lines.size());
  }
  Save_Form_Placement(this, kFormGetPath, 0, 1);
}

bool GetPath::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (watched == LST_PATHNAME || watched == LST_PATHNAME->lineEdit())) {
      CMD_CONTINUE_Click();
      return true;
    }
    if (enter && (watched == DRV_LST || watched == DIR_LST)) {
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn && watched == LST_PATHNAME->lineEdit()) {
    Select_On_Focus(LST_PATHNAME);
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_GetPath(const std::string& caption) {
  GetPath d(neighbour_seams().Main_Window());
  d.setWindowTitle(q(caption));
  run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::shell
