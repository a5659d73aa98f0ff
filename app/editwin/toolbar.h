// The editor's command sources beside the typed line: the toolbar images
// and their fly-out panels, the tool palette, the command list and the
// view's pop-up list; and the resize rule that keeps each view's scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

struct ToolbarState {
  // 0 after a tool-palette pop-up: the click that follows it is swallowed.
  int16_t Click_Armed = 1;
  int16_t Hover_Image = -1;
  int16_t Palette_Drag = 0;
  // The group image the pointer crossed while another group's fly-out was
  // open: that fly-out opens only once the pointer stays on its image.
  int16_t Pending_Group = -1;
};
// How long the pointer stays on another group's image before its fly-out
// replaces the open one: the way down to a fly-out crosses the images
// beside its own.
constexpr int kFlyoutSwitchMs = 400;
// The pointer left a toolbar or fly-out image.
void IMG_MouseLeave(int16_t Index);
ToolbarState& toolbar_state();

// The fly-out groups: group image 500 + k opens picture k with the images
// of its members (image number = command number); the customer group's
// second row is picture 11, the web-map switch's picture 7.
struct FlyoutGroup {
  int16_t image;
  const char* tip;  // the group image's tooltip, empty for a group without one
  std::vector<int16_t> members;
};
const std::vector<FlyoutGroup>& flyout_groups();

// Buttons are 1 left, 2 right; X, Y the pointer inside the image.
void IMG_Click(int16_t Index);
void IMG_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void IMG_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void IMG_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void GDI_Clear_Flown();

void IMG_TP_Click(const std::string& tag);
void IMG_TP_MouseMove(const std::string& tag, int16_t Button);
void IMG_TP_MouseUp(int16_t Index, int16_t Button, float X, float Y);
// Where a palette icon W twips wide dropped at X, Y (twips in the palette
// frame) lands: cells of W x W with a 120-twip left margin.
struct PalettePlace {
  double Left, Top;
};
PalettePlace Palette_Drop_Place(double W, double X, double Y, double border);
// A drop on the palette frame: only a palette icon moves.
void FRM_TP_DragDrop(const std::string& source_name, double& left, double& top, double W, double X, double Y);

// Command-list release; `code` is the selected entry's number, -1 none.
void CMD_LST_MouseUp(int16_t Button, int32_t code);

// The pop-up list at a view point (picture pixels) and its choice.
void Show_Pop_GDI(int16_t Style, float X, float Y);

// Each view's right and top edges for its picture's new size: the
// bottom-left corner and the scale stay.
void Refit_View_Extents();

}  // namespace nv::editor
