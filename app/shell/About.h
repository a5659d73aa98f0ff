// The about window, shown modally as the splash at start-up, and the text
// that lists the program's revision and the format of every file it writes.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QLabel;
class QPushButton;

namespace nv::shell {

// The notice line that opens the about text and the versions text.
inline constexpr const char* kProductNotice = "Norvanta 10.0 - Gas Distribution Network Analysis";

class About : public FormDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr);
  std::array<QLabel*, 3> IMG{};
  QLabel* LBL = nullptr;
  QPushButton* CMD = nullptr;

  void Form_Load();
  void CMD_Click();
  void Form_Unload() override;
};

// What start-up does with the window: pictures by design method, the label,
// then the modal show.
void Show_About_Splash();
std::string Make_Version_Info_Text(int16_t line_break);

}  // namespace nv::shell
