// The scale factor of a scanned bitmap, in coordinate units a pixel, from
// its scan resolution and the drawing's scale (1 inch = N feet): feet over
// pixels per inch. Its two values are kept in CalcBMP.ini in the settings
// folder; Apply hands a computed factor to whoever opened it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/chooser_lists.h"
#include "lists/list_control.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nv::background {

// The values file's four lines: the two value boxes and the two units.
struct CalcBMPValues {
  std::string resolution = "1.00", feet = "1.00", resolution_unit, feet_unit;
};
CalcBMPValues read_calc_bmp_ini(const std::string& path);
// Written to a temporary file and renamed over the old one.
bool write_calc_bmp_ini(const std::string& path, const CalcBMPValues& v);
std::string calc_bmp_ini_path();

// The factor shown for the texts of the two boxes: feet / resolution as
// "0.000", or "9999999" (no factor) when the resolution is 0.
constexpr const char* kNoScaleFactor = "9999999";
std::string calc_bmp_factor(const std::string& resolution, const std::string& feet);

class CalcBMP : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit CalcBMP(QWidget* parent = nullptr);

  std::array<QLabel*, 3> LBL{};
  std::array<QLineEdit*, 2> DAT{};
  std::array<QComboBox*, 2> LST{};
  std::array<std::unique_ptr<nv::lists::ListControl>, 2> lists;
  QLabel* PNL = nullptr;
  std::array<QPushButton*, 2> CMD{};  // 0 Close, 1 Apply

  void DAT_Change();
  void CMD_Click(int16_t index);

 protected:
  void Form_Unload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Where Apply puts the factor (the bitmap page's scale box); unset, Apply
// only closes.
std::function<void(const std::string& factor)>& calc_bmp_target();

void Show_CalcBMP();

}  // namespace nv::background
