// The program's own modal file chooser: a name box that remembers recently
// chosen files, drive, folder and file lists, and the check of the name
// against the mode (open, open or create, save with an overwrite question).
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QPushButton;

namespace nv::shell {

class GetFileShort : public ChooserDialog {
  Q_OBJECT
 public:
  explicit GetFileShort(QWidget* parent = nullptr);

  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;

  void Set_Current_File(const std::string& path) override;
  void Press_Continue() override { CMD_CONTINUE_Click(); }
  void Press_Cancel() override { CMD_CANCEL_Click(); }

  void Form_Load();
  void Form_Unload() override;
  void CMD_CONTINUE_Click();
  void CMD_CANCEL_Click();
  void DRV_LST_Change();
  void DIR_LST_Change();
  void FILE_LST_Click();
  void FILE_LST_DblClick();
  void FILE_LST_KeyUp(int key);

 protected:
  void key_released(QObject* watched, int key) override;

 private:
  void move_lists_to(const std::string& folder);
};

}  // namespace nv::shell
