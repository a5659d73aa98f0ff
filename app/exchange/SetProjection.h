// The projection file of a shapefile or KML export: the user names an
// existing .prj file (typed or browsed), continues without one, or cancels.
// Whichever button closes it, the path is remembered for the next export.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/chooser_lists.h"

namespace nv::exchange {

class SetProjection : public nv::shell::FormDialog {
 public:
  explicit SetProjection(QWidget* parent = nullptr);
  QGroupBox* FRM = nullptr;
  QLineEdit* DAT_FILE = nullptr;
  QPushButton* CMD_BROWSE = nullptr;
  QPushButton* CMD_CANCEL = nullptr;
  QPushButton* CMD_SKIP = nullptr;
  QPushButton* CMD_CONTINUE = nullptr;

  void Form_Load();
  void CMD_BROWSE_Click();
  void CMD_CANCEL_Click();
  void CMD_SKIP_Click();
  void CMD_CONTINUE_Click();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void close_with(int16_t result);
};

// Shows the dialog modally; Dialog_Result 0 Continue, 1 Skip, -1 Cancel.
void Show_SetProjection();

}  // namespace nv::exchange
