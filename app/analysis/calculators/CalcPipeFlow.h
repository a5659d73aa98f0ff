// The pipe segment calculator: one pipe segment outside any network solved
// for its diameter (with the attached fittings and the composite of two
// listed sizes), length, efficiency, roughness, flow or an end pressure,
// with the pressure drop, average pressure, line pack and velocity. Its last
// inputs are kept in <Settings_Folder>CalcPipeFlow_calc.ini and it writes a
// text report for the report window. One instance, not modal.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nv::analysis {

class CalcPipeFlow : public QWidget {
  Q_OBJECT
 public:
  explicit CalcPipeFlow(QWidget* parent = nullptr);
  ~CalcPipeFlow() override;
  // The window while it is open, else null.
  static CalcPipeFlow* instance();

  // Event handlers.
  void Form_Load();
  void Form_Unload();
  void TB_Click();
  void CMD_Click(int index);
  void LBL_Click(int index);
  void LST_Click(int index);
  void LST_KeyPress(int index, int& key);
  void DAT_KeyPress(int index, int& key);
  void DAT_KeyDown(int index, int& key);
  void FIT_LST_KeyPress(int& key);
  void FIT_LST_DblClick();

  // Public members.
  void Calc_Pipe_Segment();
  float Calc_Eq_L_Fit_Lst(float diameter);
  float Calc_VPack(float diameter, float length, float p1abs, float p2abs, float tf, float z,
                   const std::string& flow_unit, std::string& volume_unit);
  void Display_Eq_L();
  void Clear_Form();
  void Set_Defaults();
  void Save_PipeCalc(const std::string& path);
  void Get_PipeCalc(const std::string& path);
  void Print_Calc();

  // <Settings_Folder>CalcPipeFlow_calc.ini
  static std::string calc_file_path();
  // The report's path: beside the open model, else in the settings folder.
  static std::string report_path();
  // True when the label is the calculated parameter (underlined).
  bool underlined(int index) const;
  // A text box's text colour is bright red (results out of range).
  bool shown_red(const QLineEdit* box) const;

  QTabWidget* TB = nullptr;
  std::array<QWidget*, 2> FRM{};
  QGroupBox* FRM4 = nullptr;
  std::array<QLabel*, 42> LBL{};
  std::array<QComboBox*, 10> LST{};
  std::array<QLineEdit*, 11> DAT{};
  std::array<QLineEdit*, 8> TXT{};
  QListWidget* FIT_LST = nullptr;
  std::array<QPushButton*, 8> CMD{};

  uint8_t Calc_Parameter = 6;
  int16_t Auto_Recalc = 0;
  uint8_t Load_Complete = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void Enable_Roughness_Entry();
  void size_handling(int index);
  void fail(const char* text, QWidget* focus);
  void set_red(QLineEdit* box, bool red);
  void read_model_values();
  int16_t equation_code() const;
  std::string text_of(int list) const;
  void choose_text(int list, const std::string& text);
  void choose_code(int list, int16_t code);
  void show_sizing(bool on);

  // The model's unit names and factors, taken when the window loads.
  std::string temperature_unit_, elevation_unit_, efficiency_unit_, velocity_unit_;
  double efficiency_factor_ = 1, velocity_factor_ = 1, elevation_factor_ = 1;
  // Base conditions and gas of the last calculation or of the opening.
  float base_pressure_ = 0, base_temperature_ = 0, gravity_ = 0, viscosity_ = 0, heating_value_ = 0,
        heat_ratio_ = 0;
  bool unloaded_ = false;
};

struct PipeSegmentCase;

// The composite-size box after a diameter solve: the larger size, then the
// smaller, each with its length, or why there is no composite. inside_na:
// the inside-diameter box shows "N/A" (a composite stands for it).
std::string composite_sizes_text(const PipeSegmentCase& c, const std::function<std::string(int16_t row)>& size_name,
                                double length_factor, const std::string& length_unit, bool& inside_na);

// Shows the one calculator, opening it when it is not open.
CalcPipeFlow* Show_CalcPipeFlow();

}  // namespace nv::analysis
