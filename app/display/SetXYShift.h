// The shift dialog: moves the whole model (rotated about a point, scaled
// about the origin, then shifted) in one pass over the store, journalled as
// one undo step, and keeps its last values in xyshift.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace nv::editor {

struct EditorSeams;

// The eleven values of xyshift.ini: dat(0) to dat(8), then CK(0), CK(1).
struct ShiftSettings {
  std::array<std::string, 9> dat{"0", "0", "1", "0", "0", "0", "1", "0", "1"};
  std::array<bool, 2> ck{true, true};
};
// Reads what the file holds over the values given; a line without a
// number keeps its value. False when there is no file.
bool read_xyshift_ini(const std::string& path, ShiftSettings& s);
// Written beside the old file and put in its place.
bool write_xyshift_ini(const std::string& path, const ShiftSettings& s);
std::string xyshift_ini_path();

class SetXYShift : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetXYShift(QWidget* parent = nullptr);

  std::array<QLineEdit*, 9> dat{};
  std::array<QCheckBox*, 2> CK{};
  QLineEdit* PNL = nullptr;
  std::array<QPushButton*, 2> cmd{};

  void Form_Load();
  void CMD_Click(int16_t index);
  void Shift_XY();
  // Each box holds one number (a scale or the Z shift one a single holds),
  // named by its caption; the first that does not is said, and false.
  bool shift_boxes_hold_numbers();
  // True while a shift runs: the event pump can deliver a second press of
  // "&Shift" or "&Close" then, and both wait for the shift's end.
  bool shifting() const { return shifting_; }
  // Esc and the window's close wait for a running shift too.
  void reject() override;

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ShiftSettings current() const;
  bool shifting_ = false;
};

// The editor's command: the dialog, modally, with the wheel held off.
void Show_SetXYShift();
void bind_shift_command(EditorSeams& s);

}  // namespace nv::editor
