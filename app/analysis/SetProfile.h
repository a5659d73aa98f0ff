// The route profile options "Route Profile Options...": the quantities to
// plot and how the route is chosen, kept in Profile.ini; the chosen style
// goes back to the command in Dialog_Result.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/chooser_lists.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace nv::analysis {

// Codes of the list rows: the combined plot, then the field codes of the
// quantities.
inline constexpr int32_t kProfileCombined = 0;
inline constexpr int32_t kProfileElevation = 313;
inline constexpr int32_t kProfileFlow = 12;
inline constexpr int32_t kProfileVelocity = 33;
inline constexpr int32_t kProfilePressure = 302;
inline constexpr int32_t kProfileTemperature = 314;

// What Profile.ini holds: a check per row code, and the style (-1 none).
struct ProfileSettings {
  std::array<bool, 6> checked{};  // in list order
  int16_t style = -1;
  bool on(int32_t code) const;
};
// The file as a reader takes it; a missing or short file leaves the rest
// unchecked (and no style).
ProfileSettings Read_Profile_Ini();
std::string profile_ini_path();
// The rows' codes in list order.
const std::array<int32_t, 6>& profile_row_codes();

class SetProfile : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit SetProfile(QWidget* parent = nullptr);

  QListWidget* LST0 = nullptr;
  std::array<QRadioButton*, 4> OPT{};
  std::array<QPushButton*, 2> CMD{};

  void Form_Load();
  void CMD_Click(int index);
  void Profile_Ini_IO(int16_t mode);

 protected:
  void Form_Unload() override;
  // Escape continues, as the Continue button is the dialog's cancel button.
  void reject() override;
};

// Shows the dialog modally; Dialog_Result holds the outcome.
void Show_SetProfile();

}  // namespace nv::analysis
