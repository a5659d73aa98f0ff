// The diversity calculator: the diversified peak hourly gas usage of four
// housing styles from the annual usage of one dwelling and the number of
// dwellings, by either method of the UK diversity routine, with a text
// report for the report window. Its last inputs are kept in
// <Settings_Folder>CalcDiv_calc.ini. One instance, not modal.
//
// SetDiversityImp keeps one set of diversity settings (annual usage, its
// energy unit, the heating style) in <Settings_Folder>diversity.ini.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::analysis {

class CalcDiv : public QWidget {
  Q_OBJECT
 public:
  explicit CalcDiv(QWidget* parent = nullptr);
  ~CalcDiv() override;
  static CalcDiv* instance();

  void Form_Load();
  void Form_Unload();
  void CMD_Click(int index);
  void DAT_Change(int index);
  void LST_Click(int index);
  void Calc_Div();
  void Print_Calc();

  static std::string calc_file_path();
  // Beside the open model; with none, in the settings folder.
  static std::string report_path();

  std::array<QLineEdit*, 17> DAT{};
  std::array<QComboBox*, 2> LST{};
  QComboBox* LST_DIV_METHOD = nullptr;
  std::array<QLabel*, 11> Lbl{};
  std::array<QLabel*, 7> UNITS{};
  std::array<QPushButton*, 4> CMD{};
  int16_t Loaded = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  bool unloaded_ = false;
};

CalcDiv* Show_CalcDiv();

class SetDiversityImp : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetDiversityImp(QWidget* parent = nullptr);
  void Form_Load();
  void CMD_Click(int index);
  // Mode 1 reads diversity.ini into the fields, mode 0 writes the controls.
  // Mode 1 reads the settings file; mode 0 writes it with the usage the box gave.
  void Ini_IO(int16_t mode, double usage = 0);
  static std::string ini_path();

  float Annual_Usage = 0;
  std::string Energy_Unit;
  int16_t Heat_Style = 0;

  QLineEdit* TXT = nullptr;
  std::array<QComboBox*, 3> LST{};
  std::array<QPushButton*, 2> CMD{};

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Modal; Dialog_Result 0 after Continue, -1 after Cancel.
void Show_SetDiversityImp();

}  // namespace nv::analysis
