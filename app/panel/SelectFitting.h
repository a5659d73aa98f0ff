// "Fitting Selection...": the fitting table's size/type codes (shown rows
// of the "Equivalent Length" kind) to attach one to a pipe page.
#pragma once

#include "base/chooser_lists.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nv::editor {

class SelectFitting : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SelectFitting(QWidget* parent = nullptr);

  QTabWidget* TB = nullptr;
  QFrame* FRM[2] = {};
  QListWidget* FULL_LIST = nullptr;
  QComboBox* LST[3] = {};
  QLabel* LBL[3] = {};
  // Names the fittings the list leaves out, and why.
  QLabel* NOTE = nullptr;
  QPushButton *CMD_APPLY = nullptr, *CMD_CANCEL = nullptr;

  void Form_Load();
  void TB_Click();
  void CMD_APPLY_Click();
  void CMD_CANCEL_Click();

 protected:
  void Form_Unload() override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Grows the note to its whole text.
  void fit_note();
};

}  // namespace nv::editor
