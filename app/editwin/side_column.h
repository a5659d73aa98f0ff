// The editor's side column and what shares it: the layout of the data
// panel over the command panel, tool palette or overview; the preview
// file; the overview; the tool palette; the command list, tree and
// fly-outs; the scribble pen and the arc band.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/chooser_lists.h"
#include "editwin/editor_seams.h"

class QListWidget;
class QLabel;

namespace nv::editor {

// Layout and preview.
void GDI_GRD_Resize();
void Save_Preview(const std::string& model);
// The preview's size in pixels (4425 x 2715 twips).
inline constexpr int kPreviewWidth = 295, kPreviewHeight = 181;

// The overview.
struct OverviewState {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // Overview_Box
  double Units_Per_Pixel_X = 0, Units_Per_Pixel_Y = 0;
  int16_t Overview_Redraw = 1;
  QImage picture;  // the persistent model picture
  QImage shown;    // with the view marker over it
  // Overview mouse: start point, whether a box or scribble happened.
  double Start_X = 0, Start_Y = 0;
  int16_t Dragged = 0, Scribbled = 0;
};
OverviewState& overview_state();
void reset_overview_state();
void Fit_Overview_Extents(double& left, double& top, double& right, double& bottom);
void Paint_Overview();
void Overview_Pan_To(double x, double y);
void Overview_Zoom_Box(double x1, double y1, double x2, double y2);
void Scribble_Dot(int16_t view, double x, double y, int16_t width);
void Draw_Arc_Band(double ax, double ay, double bx, double by, double px, double py);
// Buttons 1 left, 2 right; picture pixels.
void Overview_MouseDown(int16_t button, double x, double y);
void Overview_MouseMove(int16_t button, double x, double y);
void Overview_MouseUp(int16_t button, double x, double y);

// The tool palette.
void Edit_Tool_Palette(int16_t item, int16_t mode, int32_t left, int32_t top);
void Tool_Palette_IO(int16_t mode);
void GDI_GRD_CMD_TP_Toggle(int16_t code);
void CMD_Reset_TP();
// Palette icons: element index, its command (Tag, "" free) and place.
struct PaletteIcon {
  int16_t index = 0;
  std::string tag, tip;
  double left = 0, top = 0;
  bool visible = false;
};
std::vector<PaletteIcon> palette_icons();
std::string tool_palette_file();

// Command entry and fly-outs.
// The command tree: a head (tag "HDR") per fly-out group, under it the
// group's commands (tag the command number).
void Fill_Cmd_Tree();
// The commands only typed (no toolbar icon): number and the keyword the
// command tree shows beside the caption.
const std::vector<std::pair<int16_t, const char*>>& typed_only_commands();
void GDI_CMD_TXT_Change();
void GDI_CMD_TXT_KeyPress(int16_t& key);
void CMD_LST_Click();
void CMD_LST_KeyPress(int16_t& key);
void TB_CMD_Click(int16_t tab);
void CMD_TREE_NodeClick(const std::string& tag);
void CMD_TREE_KeyPress(int16_t key);
void CMD_TREE_MouseUp();
void GDI_Expand(int16_t index);
// The design-method icons of the fly-outs shown only under design methods
// 100 to 102; run when the fly-outs are made and when the method changes.
void Apply_Design_Method_Icons();
// The design-status images (250 results current, 251 stale) belong to a
// sizing method at work on its own linked customer table (type 7 for the
// UK methods, 9 for the US one); the prompt row makes room for them then.
bool Design_Status_Shown();
// Shows the image of Design_Results_Current, or neither, laying the
// editor out again when the room for them changed; run when the flag,
// the method or the customer table's type changes.
void Apply_Design_Status_Icon();
// Shows or hides fly-out group picture k (pct(k)).
void Show_Flyout_Panel(int16_t k, bool on);
int16_t& Last_Tree_Key();

// A small list of actions shown modally: a click puts the entry's item
// data into Dialog_Result and closes it.
class PopList : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  PopList(const char* name, const char* caption, QWidget* parent = nullptr);
  QListWidget* LST = nullptr;
  void fill(const std::vector<std::pair<std::string, int32_t>>& entries);
  void LST_Click(int row);
  // Nothing chosen: the result stays 0, which names no entry (-1 is one).
  void reject() override { QDialog::reject(); }
};

// Binds the editor methods and seams of the side column (put where absent:
// a test's own bodies stay).
void bind_side_column(EditorSeams& seams);
// The editor seams this module serves (the seams' first values).
void bind_side_column_seams(EditorSeams& seams);

}  // namespace nv::editor
