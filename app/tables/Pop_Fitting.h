// The fitting pop-up: the fittings attached to one pipe, a list of those
// the fitting table offers, and the total equivalent length they add. On
// Close the list becomes the pipe's fitting records, count and length, as
// one undo step with the fitting records.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

namespace nv::tables {

class Pop_Fitting : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit Pop_Fitting(QWidget* parent = nullptr);

  QGroupBox* FRM4 = nullptr;
  std::array<QLabel*, 28> LBL{};
  QComboBox* LST0 = nullptr;
  QListWidget* FIT_LST = nullptr;
  QLineEdit* DAT0 = nullptr;
  std::array<QPushButton*, 8> cmd{};

  void Form_Load(QWidget* over);
  void Load_Fitting_List();
  void Display_Eq_L();
  // The fittings and the equivalent length the box gave.
  void Save_Data(double equivalent_length);
  void CMD_Click(int16_t index);
  void LST_Click();
  void FIT_LST_DblClick();

  int32_t RNO = 0;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool loading_ = false;
  // The list as loaded: a Close that finds it so, with the pipe's own
  // total, saves nothing.
  std::vector<std::string> loaded_names_;
  std::vector<std::string> shown_names() const;
};

// Shows the pop-up modally over a window for Fitting_Pipe; Dialog_Result
// is 0 after Close, -1 after Cancel.
void Show_Pop_Fitting(QWidget* over);

// At most this many fittings on one pipe: its count is an 8-bit field.
inline constexpr int kMaxPipeFittings = 255;

}  // namespace nv::tables
