// The load-coincidence simulation: every customer given the same building
// and heating appliance, a thermostat cycling between two thresholds and a
// water heater alternating between idle spells and draws, stepped minute by
// minute; the shares of customers heating, drawing hot water and both.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::analysis {

// The settings of a run, in the simulation's units: temperatures in
// degrees Fahrenheit, volume in cubic feet, heating rate in Btu/hr, times
// in minutes.
struct LoadSimSettings {
  float T_Out = 0, T_Target = 0, T_Off = 0, T_On = 0;
  float Volume = 0, UA = 0, Infiltration = 0, Distribution_Loss = 0;
  float Heat_Rate = 0, Heat_Efficiency = 0, Heat_Exchange = 0, Cool_Exchange = 0;
  float Set_Back_Percent = 0, T_Back = 0;
  int16_t Display = 0, Display_Increment = 0;
  int32_t Duration = 0;
};
LoadSimSettings& load_sim_settings();

// A whole number from 1 to n, and 0 or 1.
int32_t Random_Int(int32_t n);
int16_t Random_Coin();

// What a run found, as its message shows it (shares in percent).
struct LoadSimResult {
  bool cancelled = false;
  int32_t steps = 0, refreshes = 0;
  double heat_min = 0, heat_max = 0, heat_avg = 0, heat_997 = 0;
  double water_max = 0, water_avg = 0, water_997 = 0;
  double both_max = 0, both_avg = 0, both_997 = 0;
  std::string message;
  // Each recorded step's shares (combined: each refresh's).
  std::vector<float> heating, hot_water, combined;
};
// The simulation over the model's customers with the settings of the last
// Continue; the results shown in a message.
LoadSimResult Run_Load_Sim();
// The half-second pause after each displayed refresh (events keep
// running); tests put their own.
std::function<void()>& load_sim_pause();

}  // namespace nv::analysis
