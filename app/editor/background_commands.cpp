/*
 * Runs the background layer commands as a series of questions on the prompt line, where a cancel
 * ends the command and leaves the layer records as they were. Scaling, moving, turning off and
 * editing first get a layer number from one shared chooser, then read and write that layer in the
 * store by field number. Scaling and moving reload the picture afterwards. The map and scribble
 * commands work on shared switches and widgets instead of layers. The last function enters the
 * commands by name in the method table.
 */
#include "editor/background_commands.h"

#include <QLabel>
#include <cmath>

#include "background/layer_kinds.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "editing/command_support.h"
#include "editing/highlight.h"
#include "editor/background_entities.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/side_column.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "model/graphic_settings_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_gis.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";
constexpr const char* kMessage = "Norvanta Message...";

// The map button that shows the display is on (452) or off (455).
void show_map_buttons(bool on) {
  GDI* g = gdi();
  if (!g) return;
  for (int16_t n : {452, 455}) {
    auto it = g->IMG.find(n);
    // With on true, 452 compares true with true and is shown, while 455 compares true with false
    // and is hidden; with on false the two swap.
    if (it != g->IMG.end() && it->second) it->second->setVisible(on == (n == 452));
  }
}

std::string typed() { return edit_entry_line(); }

// A prompt and its wait: false after a cancel.
bool ask(const std::string& label, const std::string& default_text = "", int16_t lst_ok = 0,
         const std::string& list = "", int16_t band = 0) {
  edit_prompt(label, default_text, lst_ok, list);
  return GDI_Mouse_Wait(band, band ? 1 : 2, 0, 1, 1) == 0 && dialog_result_ref() == 0;
}

// The clicked or typed point of the last wait: 0 resolved, 1 to ask again,
// -1 cancelled.
int16_t resolved_point(double& x, double& y) {
  WaitState& w = wait_state();
  // The click is the starting value handed to the parser, so x and y have already changed when 1
  // or -1 is returned. Callers may use them only after a 0.
  x = w.Click_Point.X;
  y = w.Click_Point.Y;
  float z = 0;
  int16_t status = 0;
  Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
  if (dialog_result_ref() == -1) return -1;
  return status != 0 ? 1 : 0;
}

// The entry of a pick list whose caption (or code) was answered: its code,
// -1 for none.
int32_t answered_code(const std::string& key, const std::string& answer) {
  nv::lists::MemoryList l;
  nv::lists::Make_List(l, key, 1);
  const std::string a = nv::platform::ascii_upper(answer);
  if (a.empty()) return -1;
  for (int i = 0; i < l.count(); ++i)
    if (nv::platform::ascii_upper(l.caption(i)) == a) return l.item_data(i);
  // Captions are tried through the whole list before codes, so the answer "2" picks an entry
  // captioned 2 ahead of one whose code is 2.
  for (int i = 0; i < l.count(); ++i)
    if (a == std::to_string(l.item_data(i))) return l.item_data(i);
  return -1;
}

std::string layer_file(int32_t layer) {
  char b[260] = {};
  GetImgVal(layer, b, 1);
  return nv::shell::Buffer_To_Text(std::string_view(b, strnlen(b, 257)));
}

void flash(int32_t layer) {
  int16_t redraw = 0;
  Hilit_Image(layer, -1, redraw);
}

void load_busy(int32_t layer) {
  nv::shell::Set_Busy_Pointer(-1);
  // The loader is an optional hook; when it is not set, the pointer is still switched back and
  // nothing is loaded.
  if (auto& load = editor_seams().Load_Background_Image) load(layer);
  nv::shell::Set_Busy_Pointer(0);
}

}  // namespace

BackgroundCommandState& background_command_state() {
  // Built on the first call and kept for the rest of the run, so the name chosen in one command is
  // the default offered by the next one that remembers.
  static BackgroundCommandState s;
  return s;
}

int32_t Choose_Background_Layer(const std::string& list_prompt, const std::string& pick_prompt,
                                bool remember) {
  std::string& last = background_command_state().Last_Image_Name;
  {
    nv::lists::MemoryList images;
    nv::lists::Make_List(images, "IMG_ONLY", 1);
    // With an empty list no answer could match, and the loop below would keep asking until a
    // cancel.
    if (!or_say(images.count() > 0, " No Background Image Is Attached")) return 0;
  }
  for (;;) {
    if (!ask(list_prompt, remember ? last : std::string(), 4, "IMG_ONLY")) return 0;
    const std::string answer = typed();
    const int32_t code = answered_code("IMG_ONLY", answer);
    if (code < 0) continue;
    if (remember) last = answer;
    // A code above 0 is the layer itself, while 0 goes on to a pick in the view. A click that hits
    // no picture beeps and returns to the list prompt, not to the pick.
    if (code > 0) return code;
    if (!ask(pick_prompt)) return 0;
    const int16_t found = FindImage(wait_state().Click_Point.X, wait_state().Click_Point.Y);
    if (found > 0) return found;
    nv::platform::beep();
  }
}

void CMD_Attach_Image() {
  if (Get_View_Setting(33) == 0) {
    Set_View_Setting(33, -1);
    Paint_Image(1, 0);
  }
  std::string file;
  int16_t kind = 0;
  // The last layer in the store supplies the file name and kind offered first. With no layer the
  // name stays empty and becomes a search pattern in the model folder below.
  const int32_t count = int32_t(GetImgVal(0, nullptr, 15));
  if (count > 0) {
    file = layer_file(count);
    kind = int16_t(GetImgVal(count, nullptr, 2));
  }
  double x = 0, y = 0;
  for (;;) {
    if (!ask("Image Type", nv::lists::List_Text_For_Code(0, "IMAGE_TYPE", kind), 4, "IMAGE_TYPE")) return;
    const int32_t chosen = answered_code("IMAGE_TYPE", typed());
    if (chosen < 0) continue;
    kind = int16_t(chosen);
    if (file.empty())
      file = nv::shell::settings_globals().Model_Folder + "*" + Background_File_Extension(kind);
    int16_t result = 0;
    // Cleared first, because a -1 left by an earlier dialog would be taken for a cancel just
    // below.
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::shell::Choose_File(file, "Image Filename...", 0, result, nv::shell::kFileChooser);
    if (result != 0 || nv::shell::settings_globals().Dialog_Result == -1) return;
    if (!Extension_Fits_Kind(file, kind)) {
      show_error(Kind_Mismatch_Message(kind));
      continue;
    }
    if (!ask(std::string("Image Location (") + (kind == 2 ? "Lower" : "Upper") + " Left Corner)")) return;
    const int16_t r = resolved_point(x, y);
    if (r < 0) return;
    // Only a resolved point leaves the loop. Otherwise the round starts again at the image type,
    // with the chosen kind and file kept as defaults.
    if (r == 0) break;
  }
  if (Get_View_Setting(122) != 0) {
    // The coordinates are copied because the results are written back into x and y.
    const double ix = x, iy = y;
    CalcXYIso(ix, iy, 0, &x, &y);
  }
  int16_t weight = 0;
  if (kind == 2) {
    const double dflt = std::trunc(Get_View_Setting(10));
    if (!ask("Line Display Weight", nv::tables::format_number(dflt, "0"), 4, "1TO10")) return;
    const double w = nv::shell::Answer_Number(typed());
    // The negated test also sends a NaN to 1. For example, 0.4 gives 1, 3.7 is cut to 3, and 40000
    // is held at 32767, the largest value the type takes.
    weight = !(w >= 1) ? int16_t(1) : int16_t(std::min(w, 32767.0));  // none typed: 1
  }
  // The store is not touched until the last question is answered, so a cancel leaves no
  // half-filled layer behind.
  const int32_t n = GetNextImgCnt();
  ReallocImg(n);
  SetImgVal(n, 1, file.c_str(), 0);
  // Fields 5 and 6 are the position that CMD_Move_Image shifts, field 4 is the scale
  // CMD_Scale_Image starts from, and field 8 is the flag CMD_Image_Off clears.
  SetImgVal(n, 5, "", x);
  SetImgVal(n, 6, "", y);
  SetImgVal(n, 4, "", 1.0);
  SetImgVal(n, 2, "", kind);
  SetImgVal(n, 3, "", GetNextImgId());
  SetImgVal(n, 8, "", 1);
  SetImgVal(n, 7, "", 0);
  SetImgVal(n, 11, "", weight);
  SetImgVal(n, 12, "", 1);
  GDI_Clear_CMD_Line();
  if (auto& load = editor_seams().Load_Background_Image) load(n);
}

void CMD_Scale_Image() {
  const int32_t layer =
      Choose_Background_Layer("Background Image File To Scale", "Select The Image To Scale...", true);
  if (layer == 0) return;
  flash(layer);
  WaitState& w = wait_state();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (bool first = true;;) {
    if (first) {
      if (!ask("Select A Known Point On The Background Image...")) return;
      const int16_t r = resolved_point(x1, y1);
      if (r < 0) return;
      if (r > 0) continue;
      first = false;
    }
    w.Band_Anchor.X = x1;
    w.Band_Anchor.Y = y1;
    if (!ask("Select Another Known Point On The Background Image...", "", 0, "", 1)) return;
    const int16_t r = resolved_point(x2, y2);
    if (r < 0) return;
    if (r > 0) {
      // A second point that does not resolve discards the first one too, so both are asked for
      // again.
      first = true;
      continue;
    }
    // Equal points have distance 0, which the factor below would divide by. Since first is already
    // false, only the second point is asked for again.
    if (nv::shell::Point_Distance(x1, y1, x2, y2) > 0) break;
  }
  const double d = nv::shell::Point_Distance(x1, y1, x2, y2);
  std::string units = nv::shell::model_values().Length_Units;
  const double shown = nv::shell::Coord_To_Length_Units(float(d), units, y1);
  double f = 0;
  for (;;) {
    if (!ask("What Is The Actual Distance Between The Selected Points, " +
                 nv::shell::model_values().Length_Units,
             nv::tables::format_number(shown, nv::shell::Get_Num_Format(2))))
      return;
    const double actual = nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units,
                                                           GetImgVal(layer, nullptr, 6));
    // A factor of 0 or below would turn the picture inside out or away.
    if (actual > 0 && std::isfinite(actual)) {
      // Points picked 200 apart whose true distance comes to 500 coordinate units give 500 / 200 =
      // 2.5, so a scale of 1 becomes 2.5.
      f = actual / d;
      break;
    }
    show_error("Bad Distance Value - Enter A Distance Above Zero...");
  }
  if (nv::platform::msg_box("The Background Image Must Be Scaled By A Factor Of " +
                                nv::tables::format_number(f, "0.0000") +
                                " To Match The Specified Actual Distance - Apply The Factor Now...",
                            kMessage, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
    return;
  SetImgVal(layer, 18, "", GetImgVal(layer, nullptr, 4) * f);
  load_busy(layer);
}

void CMD_Move_Image() {
  const int32_t layer =
      Choose_Background_Layer("Background Image File To Move", "Select The Image To Move...", true);
  if (layer == 0) return;
  flash(layer);
  WaitState& w = wait_state();
  double bx = 0, by = 0, nx = 0, ny = 0;
  for (bool base = true;;) {
    if (base) {
      if (!ask("Select Base Point On Background Image...")) return;
      const int16_t r = resolved_point(bx, by);
      if (r < 0) return;
      if (r > 0) continue;
      base = false;
    }
    w.Band_Anchor.X = bx;
    w.Band_Anchor.Y = by;
    if (!ask("New Location", "", 0, "", 1)) return;
    const int16_t r = resolved_point(nx, ny);
    if (r < 0) return;
    if (r > 0) {
      base = true;
      continue;
    }
    // A difference in either axis is enough; the same point again repeats only the question for
    // the new location.
    if (nx != bx || ny != by) break;
  }
  // The position moves by the difference between the two points, so the base point may lie
  // anywhere on the picture. From (100, 50) to (130, 40), X gains 30 and Y loses 10.
  SetImgVal(layer, 5, "", GetImgVal(layer, nullptr, 5) + (nx - bx));
  SetImgVal(layer, 6, "", GetImgVal(layer, nullptr, 6) + (ny - by));
  load_busy(layer);
}

void CMD_Image_Off() {
  const int32_t layer =
      Choose_Background_Layer("Background Image File To Turn Off", "Select The Image To Turn Off...", false);
  // Only the flag changes and the record stays. This choice is not remembered as the default for
  // the other commands.
  if (layer > 0) SetImgVal(layer, 8, "", 0);
  GDI_Clear_CMD_Line();
}

void CMD_Edit_Image() {
  const int32_t layer =
      Choose_Background_Layer("Background Image File To Edit", "Select The Image To Edit...", true);
  // The prompt line is cleared after a cancel too, when the layer is 0 and no panel opens.
  GDI_Clear_CMD_Line();
  if (layer > 0) editor_seams().Show_Item_In_Data_Panel(layer, 14, 1);
}

void CMD_Scribble() {
  WaitState& w = wait_state();
  w.Scribble_Mode = w.Scribble_Mode != 0 ? 0 : 1;
  // Width and colour return to these values at each call, whether the mode goes on or off.
  w.Scribble_Width = 6;
  w.Scribble_Color = 255;
}

void CMD_Show_Scribble() {
  GDI* g = gdi();
  if (!g) return;
  auto it = g->IMG.find(324);
  // isHidden tells the widget's own state, whereas isVisible would also be false when just a
  // parent is hidden.
  if (it != g->IMG.end() && it->second) it->second->setVisible(it->second->isHidden());
}

void CMD_Geomap_On() {
  const std::string units = nv::shell::model_values().Coord_Units;
  if (units != "Web L/L") {
    nv::platform::msg_box(
        "The GeoMap Function Requires The Coordinate Dimensional Units To Be In Web Mercator "
        "Degrees Longitude And Latitude ('Web L/L').\n\nThe Coordinate Units Are Currently Set "
        "To '" +
            units + "' - The GeoMap Functions Are Not Available...",
        kError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  const Extents& e = view_state().Model_Extents;
  if (e.MaxX > 180 || e.MaxY > 90 || e.MinX < -180 || e.MinY < -90) {
    nv::platform::msg_box(
        "The GeoMap Function Requires Coordinate Values To Be In Web Mercator Degrees Longitude "
        "And Latitude ('Web L/L').\n\nThe Current Model Coordinate Values Are Outside The Usable "
        "Range Of This Coordinate System - The GeoMap Functions Are Not Available...",
        kError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // A reference to the shared switch, so the assignments below change it directly. The unit and
  // range checks above apply to switching off as well as on.
  int16_t& on = nv::shell::startup_globals().GeoMap_On;
  if (on != 0) {
    on = 0;
    nv::platform::msg_box("The GeoMap Function Is Turned Off...", kMessage, NV_MB_OK);
    show_map_buttons(false);
  } else if (nv::platform::msg_box(
                 "The GeoMap Function Is Turned On. Attach A Geographic Map Service Image Using The "
                 "Background "
                 "Settings Screen.\n\nEnsure That The Coordinate Units Are Set To 'Web L/L' In The Default "
                 "Settings.\n\nAn Internet Connection Is Required To Retrieve The Map Image - Continue...",
                 kMessage, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    on = 1;
    Set_Coordinate_Units("Web L/L");
    editor_seams().CMD_Zoom_World(1, 1);
    show_map_buttons(true);
  }
  // Reached after turning off, turning on or answering No, so the saved option matches the switch
  // in each case.
  nv::model::graphic_settings().Drawing_Options[93] = on;
}

void bind_background_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods) {
  methods["CMD_Geomap_On"] = [](MethodCall&) { CMD_Geomap_On(); };
  methods["CMD_Attach_Image"] = [](MethodCall&) { CMD_Attach_Image(); };
  methods["CMD_Scale_Image"] = [](MethodCall&) { CMD_Scale_Image(); };
  methods["CMD_Move_Image"] = [](MethodCall&) { CMD_Move_Image(); };
  methods["CMD_Image_Off"] = [](MethodCall&) { CMD_Image_Off(); };
  methods["CMD_Edit_Image"] = [](MethodCall&) { CMD_Edit_Image(); };
  methods["CMD_Scribble"] = [](MethodCall&) { CMD_Scribble(); };
  methods["CMD_Show_Scribble"] = [](MethodCall&) { CMD_Show_Scribble(); };
  bind_background_entity_methods(methods);
  methods["Scribble_Dot"] = [](MethodCall& c) {
    // A call with fewer than four arguments is dropped, as reading the missing ones would run past
    // the end of the list.
    if (c.args.size() >= 4) Scribble_Dot(int16_t(c.args[0]), c.args[1], c.args[2], int16_t(c.args[3]));
  };
}

}  // namespace nv::editor
