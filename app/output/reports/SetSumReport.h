// "System Summary Options...": ticks the sections of the system summary
// report and, on Continue, writes <model>.sum and shows it.
#pragma once

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace nv::output {

class SetSumReport : public QDialog {
  Q_OBJECT
 public:
  explicit SetSumReport(QWidget* parent = nullptr);
  ~SetSumReport() override;

  QGroupBox* FRM = nullptr;
  QListWidget* LST0 = nullptr;
  QPushButton* CMD[2] = {};

  void Form_Load();
  void CMD_Click(int index);
  void Form_Unload();

 protected:
  void reject() override { CMD_Click(1); }

 private:
  bool unloaded_ = false;
};

SetSumReport* Show_SetSumReport();
SetSumReport* open_sum_report_dialog();

}  // namespace nv::output
