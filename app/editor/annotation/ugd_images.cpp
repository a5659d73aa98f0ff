/*
 * Places pictures and drawings as user graphics and copies placed ones. An image record holds the
 * corner, the width and the number of a background layer; the layer holds the file name, so images
 * of one file refer to one layer. Adding collects the file, corner, width and, for a drawing, the
 * line weight first, then reserves room, finds or creates the layer and writes the record. Record
 * 0 serves as a scratch template, filled from the last image placed so that its values become the
 * defaults.
 */
#include "editor/annotation/ugd_images.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/folder_listing.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/private_files.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_gis.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kImageType = 5;
// File kinds as stored both in a layer's field 2 and in an image record's field 710.
constexpr int16_t kBmp = 5, kJpg = 16, kDxf = 12;

bool iso_view() { return Get_View_Setting(122) != 0; }

std::string typed() { return edit_entry_line(); }

void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

// The name is read into a zeroed buffer and cut at the first null, or at the buffer's size if
// there were none.
std::string layer_file(int32_t layer) {
  char b[257] = {};
  GetImgVal(layer, b, 1);
  return std::string(b, strnlen(b, sizeof b));
}

bool image_layer_type(int32_t type) { return type == kBmp || type == kJpg || type == kDxf; }

// Goes by the extension alone, in any letter case; 0 means not supported. "JPEG" spelled in full
// is not recognised.
int16_t kind_of(const std::string& file) {
  const std::string ext = nv::platform::ascii_upper(nv::model::Get_Extension(file));
  return ext == "BMP" ? kBmp : ext == "JPG" ? kJpg : ext == "DXF" ? kDxf : 0;
}

std::string images_folder() {
  return nv::shell::with_trailing_separator(nv::shell::settings_globals().Images_Folder);
}

// What the empty entry box says: the pictures the list offers are read
// from the images folder, named; a name typed, a path typed or the file
// chooser takes any other.
std::string picture_hint() {
  bool none = true;
  for (const char* pattern : {"*.bmp", "*.jpg", "*.dxf"})
    none = none && nv::lists::list_folder(images_folder(), pattern).empty();
  return (none ? "No BMP, JPG Or DXF File In " + images_folder() + " - "
               : std::string("Choose A Picture Of ") + images_folder() + ", ") +
         "Type A File's Path Or Press Enter To Browse...";
}

bool same_bytes(const std::string& a, const std::string& b) {
  std::error_code ec;
  // A size that cannot be read comes back as the largest possible value, so one failure makes the
  // sizes differ, and a failure of both is caught by `ec`. Equal sizes are also a precondition of
  // the comparison below: std::equal gets no end for the second file and would read past it if
  // that file were shorter.
  if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
  nv::platform::InputFile fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb));
}

// The picture an answer names, by its name in the images folder, where the
// layer's loader reads it (a layer keeps the name alone): a name is taken
// as it stands; a file elsewhere is copied in, its companion layer list of
// a drawing with it, and that is said. Empty after a refusal (said), to
// ask again.
std::string picture_name(const std::string& answer) {
  const std::string name = nv::model::Get_File_Part(answer);
  // Without a folder part the answer already is the name a layer keeps, and no check is made here
  // that the file exists.
  if (name == answer) return answer;
  const std::string source = nv::model::find_file_on_disk(answer);
  if (source.empty()) {
    show_error("The File " + answer + " Was Not Found - Try Again...");
    return {};
  }
  const std::string target = images_folder() + name;
  const std::string there = nv::model::find_file_on_disk(target);
  std::error_code ec;
  // A full path typed to a file that already lies in the images folder is this case: the same
  // file, so nothing is copied.
  if (!there.empty() && std::filesystem::equivalent(nv::shell::to_native_path(source), there, ec))
    return name;
  if (!there.empty()) {
    // A different file under the same name is taken if its content is identical; otherwise it is
    // refused, since overwriting it would change the picture for layers that already name it.
    if (same_bytes(nv::shell::to_native_path(source), there)) return name;
    show_error("Another File Named " + name + " Is In The Images Folder " + images_folder() +
               " - Rename One Of Them And Try Again...");
    return {};
  }
  if (nv::shell::Copy_File_Chunked(source, target, 0) == 0) return {};
  const std::string lyr = nv::model::Strip_Extension(source) + ".lyr";
  // Just a drawing has a layer list, and a missing one does not stop the copy.
  if (kind_of(name) == kDxf && nv::model::File_Exists(lyr) != 0)
    nv::shell::Copy_File_Chunked(lyr, nv::model::Strip_Extension(target) + ".lyr", 0);
  nv::platform::msg_box("The Picture " + source + " Was Copied Into The Images Folder " + images_folder() +
                            " - The Model Names It There...",
                        "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
  return name;
}

// The file chooser, as the background settings offer it, opened in the
// folder of the last picture placed: the images folder for a name alone, as
// a layer keeps it. The path chosen, empty when cancelled.
std::string chosen_picture(const std::string& last) {
  const std::string name = nv::model::Get_File_Part(last);
  // For "pics/a.bmp" the name has 5 letters, so cutting them off leaves "pics/" as the folder.
  const std::string folder = name == last ? images_folder()
                                          : nv::shell::with_trailing_separator(
                                                last.substr(0, last.size() - name.size()));
  std::string path = folder + "*.*";
  std::string pattern = "*.*";
  int16_t result = 0;
  auto& g = nv::shell::settings_globals();
  // Cleared first, so that a -1 left by an earlier dialog is not read as a cancel of this one.
  g.Dialog_Result = 0;
  nv::shell::Choose_File(path, "User Graphic Image Filename...", 0, result, nv::shell::kFileChooser, pattern);
  if (g.Dialog_Result == -1 || result != 0) return {};
  return nv::shell::Buffer_To_Text(path);
}

// A new layer for the file, loaded; 0 (after the error) when the registry
// cannot grow, and nothing is written then.
int32_t new_image_layer(const std::string& file, int16_t kind) {
  // A negative count or highest id stands for an empty registry, and numbering then starts at 1.
  // The record number and the id are derived separately, from field 15 and field 14, so they need
  // not be equal: 3 layers with a highest id of 7 give layer 4 with id 8.
  const int32_t count = int32_t(GetImgVal(0, nullptr, 15));
  const int32_t layer = count < 0 ? 1 : count + 1;
  const int32_t highest = int32_t(GetImgVal(0, nullptr, 14));
  if (Img_Array_Resize()(layer) < 1) {
    show_error("Error Creating Background Image Array...");
    return 0;
  }
  SetImgVal(layer, 15, "", layer);
  const int32_t id = highest < 0 ? 1 : highest + 1;
  SetImgVal(layer, 14, "", id);
  SetImgVal(layer, 1, file.c_str(), 0);
  SetImgVal(layer, 4, "", 1);
  SetImgVal(layer, 2, "", kind);
  SetImgVal(layer, 3, "", id);
  SetImgVal(layer, 8, "", 1);
  SetImgVal(layer, 7, "", 0);
  SetImgVal(layer, 11, "", 1);
  SetImgVal(layer, 12, "", 0);
  // Loading comes last because the loader works from the layer's number and needs the name and
  // kind stored above.
  if (auto& load = editor_seams().Load_Background_Image) load(layer);
  return layer;
}

// Coordinate units above 0, or false after a cancel.
bool image_width(double& width) {
  WaitState& w = wait_state();
  std::string units = nv::shell::model_values().Length_Units;
  for (;;) {
    edit_number_prompt("User Graphic Image Width, " + units,
                nv::tables::format_number(10, nv::shell::Get_Num_Format(2)));
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    double v = 0;
    if (w.Click_State == 1) {
      double x = w.Click_Point.X, y = web_y(w.Click_Point.Y);
      // In the isometric view the click is turned back into plan coordinates, to match the corner
      // it is measured from.
      if (iso_view()) CalcXYIso(w.Click_Point.X, w.Click_Point.Y, 0, &x, &y);
      v = nv::shell::Point_Distance(w.Band_Anchor.X, w.Band_Anchor.Y, x, y);
    } else {
      v = nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units, view_latitude());
    }
    if (v > 0) {
      width = v;
      return true;
    }
    show_error("Bad Image Width Value - Try Again...");
  }
}

}  // namespace

// Returns a reference to the stored pointer, so assigning to the call replaces the function. A
// replacement stays until it is assigned back.
int32_t (*&Img_Array_Resize())(int32_t) {
  static int32_t (*f)(int32_t) = ReallocImg;
  return f;
}

// Background layers of other types are passed over even when their name matches. An empty registry
// with a negative count skips the loop and yields 0.
int32_t Find_Image_Layer(const std::string& file) {
  const int32_t count = int32_t(GetImgVal(0, nullptr, 15));
  for (int32_t k = 1; k <= count; ++k)
    if (image_layer_type(int32_t(GetImgVal(k, nullptr, 2))) && layer_file(k) == file) return k;
  return 0;
}

// Nothing is stored until all questions are answered, so a cancel leaves no layer and no image
// record behind. A picture already copied into the images folder stays there.
void CMD_Add_UGD_Image() {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  if (Get_View_Setting(33) == 0) {
    Set_View_Setting(33, -1);
    Paint_Image(1, 0);
  }
  std::string file;
  double weight = 0;
  if (const int32_t last = GetLastUgd(0, kImageType); last > 0) {
    CopyUgd(last, 0);
    file = layer_file(int32_t(GetUgdVal(0, 725)));
    // The weight of the last image is a useful default if that was a drawing; otherwise it stays 0
    // and the view setting supplies it later.
    if (int32_t(GetUgdVal(0, 710)) == kDxf) weight = GetUgdVal(0, 708);
    // The template may come from an image in a group; without clearing these two fields the new
    // image would carry that membership.
    SetUgdVal(0, 714, 0);
    SetUgdVal(0, 715, 0);
  } else {
    Init_Ugd_Record(0);
  }
  int16_t kind = 0;
  double x = 0, y = 0;
  for (;;) {
    edit_prompt("User Graphic Image Filename", file, 3, "IMAGE");
    edit_prompt_hint(picture_hint());
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    std::string answer = typed();
    // An answer of blanks alone is erased whole, because the search then finds no position, and so
    // opens the chooser like an empty one.
    answer.erase(0, answer.find_first_not_of(' '));
    if (answer.empty()) answer = chosen_picture(file);
    if (answer.empty()) continue;
    kind = kind_of(answer);
    // Without a picture or drawing kind the layer could never be drawn.
    if (kind == 0) {
      show_error("The Image File Must Be A BMP, JPG Or DXF File - Try Again...");
      continue;
    }
    file = picture_name(answer);
    if (file.empty()) continue;
    edit_prompt("User Graphic Image Location (Upper-Left Corner)");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    float z = 0;
    int16_t status = 0;
    Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
    if (dialog_result_ref() == -1) return end_command();
    // A point that cannot be read starts over at the filename prompt, where the name accepted
    // before is now the default.
    if (status != 0) continue;
    if (iso_view()) CalcXYIso(w.Click_Point.X, w.Click_Point.Y, 0, &x, &y);
    break;
  }
  // Anchor for both the rubber band and the distance image_width measures.
  w.Band_Anchor = Point3{x, y, 0};
  double width = 0;
  if (!image_width(width)) return end_command();
  if (kind == kDxf) {
    if (weight < 1) weight = Get_View_Setting(10);
    std::string answer;
    edit_prompt("Line Display Weight", std::to_string(int32_t(weight)), 3, "1TO10");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    weight = nv::shell::Answer_Whole(typed());
    if (weight < 1) weight = 1;
  }
  // Room for the item first, so that a full array leaves no layer behind.
  if (ReallocUgd(ugd_count() + 1) < 1) {
    show_error("Error Creating Graphic Data Array...");
    return end_command();
  }
  int32_t layer = Find_Image_Layer(file);
  // A layer is created just for a file that has none yet; a second image of the same file takes
  // the existing one.
  if (layer == 0) {
    layer = new_image_layer(file, kind);
    if (layer == 0) return end_command();
  }
  const int32_t n = New_Ugd_Record();
  if (n == 0) return end_command();
  // The whole template is copied first and the new values set after it; the other way round the
  // copy would overwrite them.
  CopyUgd(0, n);
  SetUgdVal(n, 701, GetNextUgdId());
  SetUgdVal(n, 703, x);
  SetUgdVal(n, 704, y);
  SetUgdVal(n, 725, layer);
  // Field 725 refers to the layer by record number, this one by the id the layer keeps in its
  // field 3.
  SetUgdVal(n, 706, GetImgVal(layer, nullptr, 3));
  SetUgdVal(n, 708, weight);
  SetUgdVal(n, 712, width);
  SetUgdVal(n, 710, kind);
  SetUgdVal(n, 702, kImageType);
  int16_t new_step = 1;
  Undo_Save_Ugd(n, new_step, kImageType, 1, 0);
  Extend_Model_Extents(x, y);
  end_command();
}

// Places copies at one new location after another until the user ends the loop; copies made before
// that stay. The original is highlighted just when it was picked in the view, and `done` takes the
// highlight off under the same condition.
void CMD_Copy_UGD_Image() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  bool picked = false;
  int32_t image = Pick_Ugd(kKindUgdImage, kImageType, "Select User Graphic Image To Copy...", 1, picked);
  if (image <= 0) return end_command();
  if (picked) Hilit_Ugd_On(image, 1);
  auto done = [&] {
    if (picked) Hilit_Ugd_Off(image, 1);
    end_command();
  };
  edit_prompt("Select Base Point On User Graphic Image...");
  if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
  const Point3 base{w.Click_Point.X, web_y(w.Click_Point.Y), 0};
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    // Reset on every pass, since each offset counts from the base point on the original and not
    // from the last copy.
    w.Band_Anchor = base;
    edit_prompt(std::string("Select New Location") + " - Or Right-Click To End...");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) break;
    if (w.Click_State == 4 || w.Click_State == 5) w.Click_State = 6;
    double x = 0, y = 0;
    float z = 0;
    int16_t status = 0;
    Parse_Typed_Point(x, y, z, status, 0, c.Running_Cmd, 0);
    if (dialog_result_ref() == -1) break;
    if (status != 0) continue;
    const int32_t n = New_Ugd_Record();
    if (n == 0) break;
    CopyUgd(image, n);
    SetUgdVal(n, 730, 0);
    Undo_Save_Ugd(n, new_step, kImageType, 1, 0);
    SetUgdVal(n, 701, GetNextUgdId());
    // The copy still has the original's coordinates here, so adding the offset moves it. With a
    // corner at (100, 200), a base of (110, 190) and a new location of (160, 240), the offset is
    // (50, 50) and the copy lands at (150, 250).
    SetUgdVal(n, 703, GetUgdVal(n, 703) + (x - base.X));
    SetUgdVal(n, 704, GetUgdVal(n, 704) + (y - base.Y));
    SetUgdVal(n, 705, GetUgdVal(n, 705) + (z - base.Z));
    SetUgdVal(n, 714, 0);
    Paint_Image(1, 0);
  }
  done();
}

}  // namespace nv::editor
