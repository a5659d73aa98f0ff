// The folder chooser: a path box with the recently chosen folders, the
// mounted file systems in place of drives, and the folder tree.
#pragma once

#include <QModelIndex>
#include <QString>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace nv::shell {

class GetPath : public FormDialog {
  Q_OBJECT
 public:
  explicit GetPath(QWidget* parent = nullptr);

  QComboBox* LST_PATHNAME = nullptr;
  QComboBox* DRV_LST = nullptr;
  QTreeView* DIR_LST = nullptr;
  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;

  void Form_Load();
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  void DRV_LST_Change();
  void DIR_LST_Change();
  // The folder the tree shows, as the program keeps folder texts.
  std::string dir_path() const;
  bool set_dir_path(const std::string& folder);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  void show_folder(const QModelIndex& index);
  QFileSystemModel* dirs_ = nullptr;
  QString wanted_;  // the folder to show once the tree has read it
};

// The folder history nvpaths.ini of Settings_Folder.
std::string folder_history_path();
// Up to `max_entries` remembered folders that still exist, in file order.
std::vector<std::string> read_folder_history(size_t max_entries);

// Shows the chooser modally with `caption`, starting at Chooser_Folder.
void Show_GetPath(const std::string& caption);

}  // namespace nv::shell
