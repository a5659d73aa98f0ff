// "Text Display Settings...": which data labels the current view draws
// beside pipes, nodes and customers (one line a checked item, in list
// order) and how: size and its unit, rotation, the zoom limit beyond which
// they are hidden, colour and the drawing options.
#pragma once

#include <array>
#include <cstdint>

#include "base/chooser_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nv::editor {

class ColourBox;

class SetText : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetText(QWidget *parent = nullptr);

  QTabWidget *TB = nullptr;
  QListWidget *LST_PIPE = nullptr, *LST_NODE = nullptr, *LST_CUST = nullptr;
  QListWidget *LST_PIPE_OPT = nullptr, *LST_NODE_OPT = nullptr, *LST_CUST_OPT = nullptr;
  QCheckBox *CK_PIPE_OK = nullptr, *CK_NODE_OK = nullptr, *CK_CUST_OK = nullptr;
  QLineEdit *DAT_PIPE_SIZE = nullptr, *DAT_NODE_SIZE = nullptr, *DAT_CUST_SIZE = nullptr;
  QLineEdit *DAT_NODE_ROT = nullptr, *DAT_CUST_ROT = nullptr;
  QLineEdit *DAT_PIPE_LIMIT = nullptr, *DAT_NODE_LIMIT = nullptr, *DAT_CUST_LIMIT = nullptr;
  ColourBox *PNL_PIPE = nullptr, *PNL_NODE = nullptr, *PNL_CUST = nullptr;
  QComboBox *LST_STYLE_P = nullptr, *LST_STYLE_N = nullptr, *LST_STYLE_C = nullptr;
  QPushButton *CMD_CLOSE = nullptr, *CMD_CANCEL = nullptr;

  void Form_Load();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  // The view's size into a limit box.
  void Limit_DblClick(QLineEdit *box);

 protected:
  void Form_Unload() override;
  void reject() override { CMD_CANCEL_Click(); }
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// Checks or reads the check mark of a check-box list's entry.
void set_entry_checked(QListWidget *list, int index, bool on);
bool entry_checked(const QListWidget *list, int index);

void Show_SetText();

}  // namespace nv::editor
