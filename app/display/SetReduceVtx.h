// Vertex reduction: the "Vertex Reduction Specifications..." dialog and the
// passes that remove every polyline vertex at which the line bends by less
// than a maximum deflection angle.
#pragma once

#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace nv::editor {

struct ReduceVtxResult {
  int32_t eliminated = 0;
  int32_t passes = 0;
};

// One run: pipes first, then service lines; one undo step. The status line
// gets the progress and the closing report through `status`.
ReduceVtxResult Reduce_Vtx(float max_angle, int16_t pipes, int16_t service_lines,
                           const std::function<void(const std::string&)>& status = {});

class SetReduceVtx : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetReduceVtx(QWidget* parent = nullptr);
  QLineEdit* DAT_MAX_ANG = nullptr;
  QCheckBox* CK_PIPE = nullptr;
  QCheckBox* CK_SERV = nullptr;
  QLineEdit* PNL = nullptr;
  QPushButton* CMD_REDUCE = nullptr;
  QPushButton* CMD_CLOSE = nullptr;

  void Form_Load();
  void CMD_REDUCE_Click();
  void CMD_CLOSE_Click();

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The angle the settings held when the dialog opened (1 without one).
  double kept_angle_ = 1;
};

// <Settings_Folder>reducevtx.ini
std::string reduce_vtx_file();
void Show_SetReduceVtx();

}  // namespace nv::editor
