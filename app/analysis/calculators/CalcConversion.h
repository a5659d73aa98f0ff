// The conversion calculator: a value from one unit to another of the same
// quantity, and an amount of one fuel into the amount of another holding
// the same heat, the open model's default gas among the fuels. Its last
// inputs are kept in <Settings_Folder>CalcConversion_calc.ini, its place
// and tab in calcconversion.ini; a fuel conversion can be saved to and
// opened from a companion-program file (tag "KV40_ENG"). One instance,
// not modal.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nv::analysis {

class CalcConversion : public QWidget {
  Q_OBJECT
 public:
  explicit CalcConversion(QWidget* parent = nullptr);
  ~CalcConversion() override;
  static CalcConversion* instance();

  void Form_Load();
  void Form_Unload();
  void TB_Click();
  void LST_Click(int index);
  void Calc_Val();
  float Get_Fuel_Fact(int fuel_list, int unit_list) const;
  void Save_KV40(const std::string& path);
  // False, after a message, when the file is not a fuel conversion.
  bool Get_KV40(const std::string& path);
  // The companion-program file through the file chooser.
  void Open_KV40();
  void Save_KV40_As();

  static std::string calc_file_path();

  QTabWidget* TB = nullptr;
  std::array<QGroupBox*, 4> FRM{};
  std::array<QLineEdit*, 2> DAT{};
  std::array<QLineEdit*, 2> PNL{};
  std::array<QComboBox*, 6> LST{};
  std::array<QPushButton*, 3> CMD{};
  int16_t Loaded = 0;
  std::string Converted_Set_Key;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void Calc_Unit_Conv();
  void Calc_Fuel_Conv();
  void Set_Conv_Units(int index);
  void Set_Fuel_Units(int index);
  void select_text(int list, const std::string& text);
  bool unloaded_ = false;
  // The boxes' numbers as the settings file held them at the opening.
  std::array<std::string, 2> kept_{"0", "0"};
  // A box's number for the calculator's files, by the one typed-number
  // reader; a box holding no number keeps what the file held.
  std::string file_number(size_t box) const;
};

CalcConversion* Show_CalcConversion();

}  // namespace nv::analysis
