// The load simulation: its settings window (conversions, the 22-line file
// and its reading back) and the run (the thermostat worked out in the test
// from the formulas, the hot water group, the display colours and their
// restoring, cancel, and the runs that record nothing).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <filesystem>

#include "analysis/loadsim/SetLoadSim.h"
#include "analysis/loadsim/load_sim.h"
#include "analysis/tests/tools_test_support.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/paint_image.h"
#include "platform/random_hook.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;

class LoadSimTest : public nv::editor::test::EditorTest {
 protected:
  std::string dir;
  int draws = 0, pauses = 0;
  void SetUp() override {
    EditorTest::SetUp();
    dir = test::scratch_folder("nv_loadsim");
    nv::shell::settings_globals().Settings_Folder = dir + "/";
    nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 5);
    for (int32_t c = 1; c <= 5; ++c) SetCdtVal(c, 426, "", 1), SetColorCXY(c, 100 + c);
    nv::platform::inject_random_seed(1234);
    nv::editor::drawing_calls().DrawPict = [this](auto...) { return ++draws, 0; };
    load_sim_pause() = [this] { ++pauses; };
    load_sim_settings() = {};
  }
  void TearDown() override {
    nv::platform::clear_random_seed();
    load_sim_pause() = nullptr;
    EditorTest::TearDown();
    fs::remove_all(dir);
  }
  static void set(QLineEdit* e, const char* t) { e->setText(t); }
  static void unit(QComboBox* c, const char* t) { c->setCurrentIndex(c->findText(t)); }
  // Every customer heating from the set-back temperature, thresholds equal:
  // the starting states and temperatures leave nothing to chance.
  static LoadSimSettings building() {
    LoadSimSettings s;
    s.T_Out = 10, s.T_Target = 68, s.T_Off = 0, s.T_On = 0;
    s.Volume = 10000, s.UA = 300, s.Infiltration = 0.2f, s.Distribution_Loss = 0.1f;
    s.Heat_Rate = 60000, s.Heat_Efficiency = 0.8f, s.Heat_Exchange = 1, s.Cool_Exchange = 1;
    s.Set_Back_Percent = 100, s.T_Back = 66;
    s.Duration = 60;
    return s;
  }
};

TEST_F(LoadSimTest, SettingsConvertedAndKept) {
  {
    SetLoadSim w;
    EXPECT_EQ(w.windowTitle(), "Load Simulation Settings...");
    // No file: empty boxes, the first units, no display.
    EXPECT_TRUE(w.DAT_T_OUT->text().isEmpty());
    EXPECT_EQ(w.UNIT_T_OUT->currentText(), "C");
    EXPECT_EQ(w.UNIT_VOL->currentText(), "Ccf");
    EXPECT_EQ(w.UNIT_HEAT_RATE->currentText(), "Btu/hr");
    EXPECT_EQ(w.UNIT_ET->currentText(), "Hours");
    EXPECT_FALSE(w.CK_DISPLAY->isChecked());
    EXPECT_EQ(w.UNITS_UA->text(), "Btu/hr*F");
    unit(w.UNIT_T_OUT, "F");
    EXPECT_EQ(w.UNITS_T_BACK->text(), "F");
    set(w.DAT_T_OUT, "10"), set(w.DAT_T_TARGET, "68"), set(w.DAT_T_OFF, "1"), set(w.DAT_T_ON, "2");
    set(w.DAT_VOL, "80"), set(w.DAT_UA, "300"), set(w.DAT_INFIL, "0.2"), set(w.DAT_DIST_LOSS, "0.1");
    set(w.DAT_HEAT_RATE, "60"), unit(w.UNIT_HEAT_RATE, "MBtu/hr");
    set(w.DAT_HEAT_EFF, "80%"), set(w.DAT_HEAT_X, "1"), set(w.DAT_COOL_X, "1.5");
    set(w.DAT_SET_BACK, "10"), set(w.DAT_T_BACK, "60");
    set(w.DAT_ET, "2"), set(w.DAT_DISPLAY_INC, "2.5"), unit(w.UNIT_DISPLAY_INC, "Mintues");
    w.CK_DISPLAY->setChecked(true);
    w.CMD_Click(0);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  }
  const LoadSimSettings& s = load_sim_settings();
  EXPECT_EQ(s.Duration, 120);          // 2 hours
  EXPECT_EQ(s.Display_Increment, 2);   // 2.5 minutes, the half to the even neighbour
  EXPECT_FLOAT_EQ(s.Volume, 8000);     // Ccf x 100
  EXPECT_FLOAT_EQ(s.Heat_Rate, 60000);  // thousands of Btu/hr
  EXPECT_FLOAT_EQ(s.Heat_Efficiency, 0.8f);
  EXPECT_FLOAT_EQ(s.T_On, 2);
  EXPECT_EQ(read_bytes(dir + "/SetLoadSim_frm.ini"),
            "10\r\n68\r\n1\r\n2\r\n80\r\n300\r\n0.2\r\n0.1\r\n60\r\n80%\r\n1\r\n1.5\r\n10\r\n60\r\n2\r\n2.5\r\n"
            "F\r\nCcf\r\nMBtu/hr\r\nHours\r\nMintues\r\n1\r\n");
  {
    // Celsius: the thermostat works in Fahrenheit, offsets as differences.
    SetLoadSim w;
    EXPECT_EQ(w.DAT_HEAT_EFF->text(), "80%");
    EXPECT_EQ(w.UNIT_DISPLAY_INC->currentText(), "Mintues");
    EXPECT_TRUE(w.CK_DISPLAY->isChecked());
    unit(w.UNIT_T_OUT, "Celsius");
    set(w.DAT_T_TARGET, "20"), set(w.DAT_T_ON, "1,5");
    // "1,5" is no number where the mark is "."; the box is refused and
    // nothing is stored, then the number is taken.
    nv::platform::recorded_messages().clear();
    w.CMD_Click(0);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "Invalid Number For The Temperature Offset (On) - Enter A Numeric Value...");
    EXPECT_FLOAT_EQ(s.T_Target, 68);
    EXPECT_FLOAT_EQ(s.T_On, 2);
    set(w.DAT_T_ON, "1.5");
    set(w.DAT_DISPLAY_INC, "0.5"), unit(w.UNIT_DISPLAY_INC, "Hours");
    w.CMD_Click(0);
  }
  EXPECT_FLOAT_EQ(s.T_Target, 68);
  EXPECT_FLOAT_EQ(s.T_Off, 1.8f);
  EXPECT_EQ(s.Display_Increment, 30);
  {
    SetLoadSim w;
    EXPECT_EQ(w.DAT_T_ON->text(), "1.5");
    set(w.DAT_ET, "999");
    w.CMD_Click(1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  }
  EXPECT_EQ(s.Duration, 120);  // Cancel changed nothing
  EXPECT_NE(read_bytes(dir + "/SetLoadSim_frm.ini").find("\r\n2\r\n0.5\r\n"), std::string::npos);
}

// The thermostat works in Fahrenheit: each scale of the list read as the
// one unit table reads its name (F = 1.8 K - 459.67 = R - 459.67 =
// 1.8 C + 32; a difference of 1 K or 1 C is 1.8 F), a heating rate by the
// table's size of the rate (a thousand, a million Btu/hr).
TEST_F(LoadSimTest, EveryTemperatureScaleAndHeatingRateOfTheLists) {
  const struct {
    const char* unit;
    const char* out;  // 50 F in the unit
    double off;       // 1 of the unit as a difference, F
  } cases[] = {{"F", "50", 1},        {"Fahrenheit", "50", 1}, {"C", "10", 1.8},     {"Celsius", "10", 1.8},
               {"K", "283.15", 1.8}, {"Kelvin", "283.15", 1.8}, {"R", "509.67", 1}, {"Rankine", "509.67", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    SetLoadSim w;
    unit(w.UNIT_T_OUT, c.unit);
    ASSERT_EQ(w.UNIT_T_OUT->currentText().toStdString(), c.unit);
    for (QLineEdit* e : {w.DAT_T_OUT, w.DAT_T_TARGET, w.DAT_T_BACK}) set(e, c.out);
    set(w.DAT_T_OFF, "1"), set(w.DAT_T_ON, "0");
    set(w.DAT_VOL, "80"), set(w.DAT_UA, "300"), set(w.DAT_INFIL, "0.2"), set(w.DAT_DIST_LOSS, "0.1");
    set(w.DAT_HEAT_RATE, "0.06"), unit(w.UNIT_HEAT_RATE, "MMBtu/hr");
    set(w.DAT_HEAT_EFF, "0.8"), set(w.DAT_HEAT_X, "1"), set(w.DAT_COOL_X, "1");
    set(w.DAT_SET_BACK, "0"), set(w.DAT_ET, "1"), set(w.DAT_DISPLAY_INC, "1");
    w.CMD_Click(0);
    const LoadSimSettings& s = load_sim_settings();
    EXPECT_NEAR(s.T_Out, 50, 1e-3);
    EXPECT_NEAR(s.T_Target, 50, 1e-3);
    EXPECT_NEAR(s.T_Back, 50, 1e-3);
    EXPECT_NEAR(s.T_Off, c.off, 1e-3);
    EXPECT_NEAR(s.Heat_Rate, 60000, 1e-2);
  }
}

TEST_F(LoadSimTest, TheThermostatStepByStep) {
  load_sim_settings() = building();
  const LoadSimSettings s = building();
  const LoadSimResult r = Run_Load_Sim();
  ASSERT_EQ(r.steps, 60);
  // The same building everywhere, all heating from the set-back
  // temperature: every customer follows this one temperature.
  const float on = s.T_Target - s.T_On, off = s.T_Target + s.T_Off;
  const float k_h = s.Heat_Exchange / 14.4f, k_c = s.Cool_Exchange / 14.4f, m = s.Volume * 0.0763184f;
  const float f = s.Infiltration + 1 + s.Distribution_Loss;
  float t = s.T_Back - s.T_On;
  bool heating = true;
  for (int step = 0; step < 60; ++step) {
    const float loss = (t - s.T_Out) * s.UA * f;
    float share = 0;
    if (heating) {
      t += (s.Heat_Efficiency * s.Heat_Rate - loss) * k_h / m;
      if (t >= off) heating = false;
      share = 1;
    } else {
      t -= loss * k_c / m;
      if (t <= on) heating = true;
    }
    ASSERT_FLOAT_EQ(r.heating[size_t(step)], share) << step;
  }
  // Hot water: 30 % of 5 is 1.5, two customers start in a long draw.
  EXPECT_FLOAT_EQ(r.hot_water[0], 0.4f);
  EXPECT_EQ(r.message.substr(0, 22), "Simulation Complete...");
  EXPECT_NE(r.message.find("     Minimum Coincidence = 0.00 %\r\n     Maximum Coincidence = 100.00 %"),
            std::string::npos);
  EXPECT_NE(r.message.find("   Combined...\r\n     Maximum Coincidence = 0.00 %"), std::string::npos);
  // The seed injected: the same run again gives the same figures.
  EXPECT_EQ(Run_Load_Sim().message, r.message);
  EXPECT_EQ(draws, 0);  // nothing drawn without the display
}

TEST_F(LoadSimTest, DisplayedRunColoursRestoresAndCancels) {
  LoadSimSettings s = building();
  s.Display = 1, s.Display_Increment = 2, s.Duration = 10;
  load_sim_settings() = s;
  SetCdtVal(5, 426, "", 0);  // takes no part, still counted in N
  std::vector<int32_t> seen;
  load_sim_pause() = [&] {
    ++pauses;
    seen.push_back(GetColorCXY(5));
  };
  LoadSimResult r = Run_Load_Sim();
  EXPECT_EQ(pauses, 5);
  EXPECT_EQ(r.refreshes, 5);
  EXPECT_FLOAT_EQ(r.heating[0], 0.8f);  // 4 of 5
  // The customer that takes no part has no hot water: green.
  EXPECT_EQ(seen[0], 65280);
  for (int32_t c = 1; c <= 5; ++c) EXPECT_EQ(GetColorCXY(c), 100 + c);  // put back
  EXPECT_EQ(draws, 6);  // each refresh, then the colours put back
  // A cancel at the second refresh: the steps recorded so far.
  pauses = 0;
  load_sim_pause() = [&] {
    if (++pauses == 2) nv::shell::settings_globals().Dialog_Result = -1;
  };
  r = Run_Load_Sim();
  EXPECT_EQ(r.message.substr(0, 22), "Simulation Canceled...");
  EXPECT_EQ(r.steps, 4);
}

TEST_F(LoadSimTest, RunsThatRecordNothing) {
  struct Case {
    const char* name;
    float t_out, set_back;
    int32_t duration;
  };
  for (const Case& c : {Case{"warm outside", 70, 100, 30}, Case{"no time", 10, 100, 0},
                        Case{"set-back above 100 %", 70, 250, 30}}) {
    LoadSimSettings s = building();
    s.T_Out = c.t_out, s.Set_Back_Percent = c.set_back, s.Duration = c.duration;
    load_sim_settings() = s;
    const LoadSimResult r = Run_Load_Sim();
    EXPECT_EQ(r.steps, 0) << c.name;
    EXPECT_NE(r.message.find("Minimum Coincidence = 100.00 %"), std::string::npos) << c.name;
    EXPECT_NE(r.message.find("Average Coincidence = 0.00 %"), std::string::npos) << c.name;
  }
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 0);
  EXPECT_EQ(Run_Load_Sim().message, "No Customers Present...");
}

TEST_F(LoadSimTest, WindowPicture) {
  SetLoadSim w;
  unit(w.UNIT_T_OUT, "Fahrenheit");
  w.show();
  QApplication::processEvents();
  const std::string out = std::string(NV_BINARY_DIR) + "/test-output/SetLoadSim";
  fs::create_directories(out);
  EXPECT_TRUE(w.grab().toImage().save(QString::fromStdString(out + "/window.png")));
  EXPECT_GE(w.UNIT_HEAT_RATE->width(), w.UNIT_HEAT_RATE->minimumSizeHint().width());
}

TEST(LoadSimRandom, IntegersStayInRange) {
  nv::platform::inject_random_seed(7);
  nv::platform::seed_random();
  for (int i = 0; i < 20000; ++i) {
    const int32_t v = Random_Int(3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
  }
  nv::platform::clear_random_seed();
}

}  // namespace
}  // namespace nv::analysis
