// The path settings dialog: the folders of models, initialization files,
// property tables and support files, and whether the property tables come
// from the open model's folder.
#pragma once

#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace nv::shell {

// A folder as the dialog shows it: without its trailing separator ("/"
// stays "/").
std::string folder_box_text(const std::string& folder);

class SetPath : public FormDialog {
  Q_OBJECT
 public:
  explicit SetPath(QWidget* parent = nullptr);

  QLineEdit *DAT_MODEL = nullptr, *DAT_INI = nullptr, *DAT_PROP = nullptr, *DAT_SUPPORT = nullptr;
  QCheckBox* CK_PROP = nullptr;
  QPushButton *CMD_CLOSE = nullptr, *CMD_CANCEL = nullptr;

  void Form_Load();
  void CK_PROP_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  // Double-click on a folder box: the folder chooser from its text.
  void DAT_DblClick(QLineEdit* box);
  std::string Get_Pathname(const std::string& start, const std::string& caption);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string property_at_open_, support_at_open_;
  bool refresh_asked_ = false;
};

void Show_SetPath();

}  // namespace nv::shell
