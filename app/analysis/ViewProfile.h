// The route profile window "Route Profile...": pressure, temperature,
// elevation, flow and velocity along the route in Selection_Set, one
// picture per tab and all of them on the Combined tab; a click reads out
// the values under it; a tab is copied or printed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/profile_picture.h"
#include "base/chooser_lists.h"

class QPushButton;
class QTabWidget;
class QToolButton;

namespace nv::platform {
class ReportPrinter;
}

namespace nv::analysis {

// The shared record list of the editor's selection; for a profile, element
// 0 the count and 1 to n the route's link records.
std::vector<int32_t>& Selection_Set();

// The tabs' pictures as the window draws them.
struct ProfileState {
  std::array<ProfilePicture, 6> PICT;
  std::array<bool, 6> tab_on{};
  int current_tab = 0;
  std::string Profile_Flow_Units, Profile_Pressure_Units, Profile_Length_Units, Profile_Temperature_Units,
      Profile_Elevation_Units;
  double Profile_Flow_Factor = 1, Profile_Pressure_Factor = 1, Profile_Length_Factor = 1;
  double Label_Width = 0, X_Origin = 0;
  int Combined_Label_Count = 0;
  // The style-3 route lost its last regulator or compressor in this opening.
  bool Route_Shortened = false;
};

// The plotted length of a link: its base length for a pipe, its node-to-node
// distance for any other kind.
double plotted_length(int32_t record);
// The entry whose end lies beyond x: its position (want_position) or its
// record; 0 past the end of the route.
int32_t Find_Pipe_XY(const ProfileState& s, double x, double y, int16_t want_position);
// The readout text of a click at x on picture `picture`; empty past the end.
std::string Find_Pipe_Text(const ProfileState& s, int16_t picture, double x);
// What the profile says beside its values when they are no current
// solution (not solved, not complete, data changed since), as the header
// words it; empty when the solution is current.
std::string Profile_Solution_Note();
// The closed links of the route, named ("Closed Link On Route: A To B"),
// empty when none is closed.
std::string Profile_Closed_Note();
void Draw_Profile(ProfileState& s);
void Scale_Profile(ProfileState& s, int16_t tab, int16_t combined, double label_x, int32_t colour, float& hi,
                   float& lo, const std::string& units, int16_t format);

class PictureView;

class ViewProfile : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit ViewProfile(QWidget* parent = nullptr);
  ~ViewProfile() override;

  ProfileState st;
  QTabWidget* TB = nullptr;
  std::array<QWidget*, 6> PICT{};     // the picture views
  std::array<QToolButton*, 5> IMG{};  // 0 maximise, 1 reset, 3 print, 4 copy
  QPushButton* CMD0 = nullptr;
  int32_t Reset_Left = 0, Reset_Top = 0;
  int16_t Click_Mode = 0;

  void Form_Load();
  void Form_Resize();
  void CMD_Click(int index);
  void IMG_Click(int index);
  void PICT_MouseDown(int index, double x_px);
  void Print_Data();
  void Print_Data(nv::platform::ReportPrinter& printer);
  // Sizes the pictures to their tabs and draws.
  void redraw();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void Form_Unload() override;

 private:
  bool loaded_ = false, unloaded_ = false;
};

// Shows the window modally over the route in Selection_Set.
void Show_View_Profile();

}  // namespace nv::analysis
