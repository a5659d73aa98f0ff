/*
 * Turns a stored layer list into drawn backgrounds in two steps: the list is handed to the store,
 * then each call loads one layer by its number. A layer's settings stay in the store and are
 * fetched by code, so they must be there before its file can be loaded. Loading first settles on a
 * path, asking the user when the file has moved, and then picks a loader by kind. The loaders and
 * the projection step are reached through editor_seams(). Failures end in message boxes, and few
 * of them reach the caller as a result.
 */
#include "display/background_layers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "display/SetBackground.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kWarning = "Norvanta Warning...";
constexpr const char* kError = "Norvanta Error...";
constexpr const char* kTrapped =
    "Error Loading Image File - Insufficent Memory Or Unsupported File Format...";

// The buffer starts zeroed and the length is capped at 257, so the text ends inside the array even
// if the store fills it.
std::string layer_name(int32_t layer) {
  char b[258] = {};
  GetImgVal(layer, b, 1);
  return nv::shell::Buffer_To_Text(std::string_view(b, strnlen(b, 257)));
}
// Numeric settings come back as the call's return value, cut to a whole number; the text buffer is
// only there because the call takes one.
int32_t layer_int(int32_t layer, int16_t code) {
  char b[258] = {};
  return int32_t(GetImgVal(layer, b, code));
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string model_folder() { return nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model); }
std::string images_folder() {
  return nv::shell::with_trailing_separator(nv::shell::settings_globals().Images_Folder);
}
bool exists(const std::string& path) { return nv::model::File_Exists(path) != 0; }
// The file on disk a stored path names (separators and letter case).
std::string on_disk(const std::string& path) {
  // When no match is found the path is still returned in native form, so a loader gets a name to
  // fail on rather than an empty one.
  std::string found = nv::model::find_file_on_disk(path);
  return found.empty() ? nv::shell::to_native_path(path) : found;
}
// These three kinds live in the images folder. The same three are tested again in
// Load_Background_Image, where each also gets its extension, so a new kind has to be added in both
// places.
bool image_kind(int32_t kind) { return kind == 5 || kind == 16 || kind == 12; }

// The model's projection file, empty when there is none or the user gave
// none. The wording of the question differs for KML layers.
std::string model_projection_file(bool kml) {
  // The order decides which file wins: a pending file first, then the .prj beside the model, and
  // only then a question to the user.
  const std::string& pending = nv::shell::model_io_state().Pending_Projection_File;
  if (!pending.empty()) return pending;
  const std::string prj = nv::shell::settings_globals().Current_Model + ".prj";
  if (exists(prj)) return prj;
  // The busy pointer is taken down while dialogs are open. Each way out below this line has to put
  // the old one back.
  const int16_t pointer = nv::shell::Set_Busy_Pointer(0);
  if (kml) {
    nv::platform::msg_box("No Projection File Associated With Model. Please Specify A File...",
                          "Norvanta Message...", NV_MB_OK);
  } else if (nv::platform::msg_box(
                 "There Is No Projection File Associated With The Model - Specify A File...", kWarning,
                 NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) {
    nv::shell::Set_Busy_Pointer(pointer);
    return {};
  }
  std::string path = nv::shell::with_trailing_separator(nv::shell::settings_globals().Model_Folder);
  std::string pattern = "*.prj";
  int16_t result = 0;
  nv::shell::Choose_File(path, "Projection Filename...", 0, result, 1, pattern);
  nv::shell::Set_Busy_Pointer(pointer);
  // Either sign of a cancelled choice gives an empty path, which the callers take as "do not
  // project".
  if (result != 0 || nv::shell::settings_globals().Dialog_Result == -1) return {};
  return std::string(nv::shell::Buffer_To_Text(path));
}

void fit_drawing(int32_t layer, const std::string& base) {
  EditorSeams& s = editor_seams();
  // A first X beyond 180 is not a longitude: the drawing's own projection.
  if (std::fabs(s.GetDxfVal(layer, 1, 4)) > 180 && exists(base + ".prj"))
    s.Project_Image(layer, on_disk(base + ".prj"));
  // A model in geographic units is finished here. For others the model's projection comes second,
  // so a drawing whose first X is 500000 and that has its own .prj is projected twice, in this
  // order.
  if (nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units)) return;
  const std::string prj = model_projection_file(false);
  if (!prj.empty()) s.Project_Image(layer, on_disk(prj));
}

// A loader that throws (memory, a damaged file) is reported, not passed on.
template <class F>
bool trapped(F&& f) {
  // Only exceptions are handled here. Error codes are reported inside the callable, so a loader
  // that returns one is not announced a second time.
  try {
    f();
    return true;
  } catch (...) {
    nv::platform::msg_box(kTrapped, kError, NV_MB_CRITICAL);
    return false;
  }
}

void critical(const std::string& text) { nv::platform::msg_box(text, kError, NV_MB_CRITICAL); }

int32_t load_drawing(int32_t layer, const std::string& name) {
  const std::string base = nv::model::Strip_Extension(name);
  // For "plan.dxf" this looks for "plan.lyr" in the same folder. An existing list is left
  // untouched.
  if (!exists(base + ".lyr")) {
    // The reader wants the layer list beside the drawing, even an empty one;
    // one that cannot be made is said.
    nv::platform::VbTextWriter list;
    if (nv::model::Side_File_Opened(list, nv::shell::to_native_path(base + ".lyr")))
      nv::model::Side_File_Closed(list);
  }
  int32_t r = 0;
  try {
    // The name is matched on disk with its extension, since that is the file that exists, and
    // stripped afterwards because the loader takes the bare name.
    r = editor_seams().LoadDXF(layer, nv::model::Strip_Extension(on_disk(name)));
  } catch (...) {
    // A throw counts as nothing loaded. The caller fits a drawing only when the result is above 0,
    // so it never projects a failed one.
    r = 0;
  }
  return r;
}

}  // namespace

void Read_Image_List(const std::string& Model_Path, int16_t Append) {
  const std::string path = Model_Path + ".img";
  if (!exists(path)) return;
  std::string item;
  {
    // The reader lives in its own block so that the file is closed again before ReadImg opens it
    // by path.
    nv::platform::VbTextReader in(on_disk(path));
    if (!in.is_open() || in.eof()) return;
    if (!in.input_text(item)) item.clear();
  }
  // Two tests guard the version: "9.5" fails the number test, while "10" and "10.2" pass it and
  // fail the exact text match below. A refused list is skipped without a message.
  if (nv::shell::Text_To_Num(item) < 10) return;
  const std::string u = upper(item);
  if (u != "10.0" && u != "10.1") return;
  EditorSeams& s = editor_seams();
  s.ReadImg(on_disk(path), Append, s.GeoMap_Service);
  char refused[258] = {};
  int16_t reason = 0;
  // The count covers all refused layers but only one is named, so 3 refusals read as that name
  // followed by "(And 2 More)".
  if (const int32_t n = GetImgReadFault(refused, &reason); n > 0) {
    std::string t = "The Background Layer " + std::string(refused) +
                    (reason == 1   ? " Is Of A Type No Layer Has"
                     : reason == 3 ? " Holds A Setting That Is No Number"
                                   : " Holds A Setting Past Its Range");
    if (n > 1) t += " (And " + std::to_string(n - 1) + " More)";
    // The model's own list keeps what it could not read at every save.
    nv::platform::msg_box(
        t + (Append == 0 ? " - Not Loaded, And Kept In The File As It Stands When The Model Is Saved..."
                         : " - Not Loaded..."),
        kWarning, NV_MB_EXCLAMATION);
  }
  // Checked after the read, because ReadImg is given GeoMap_Service and the list may decide it.
  if (s.GeoMap_Service == 0) nv::shell::startup_globals().GeoMap_On = 0;
}

int16_t Load_Background_Image(int32_t Layer) {
  // Both flags are cleared before any early return, so a layer that is skipped clears them too.
  if (GDI* g = gdi()) g->First_Paint_Pending = 0;
  background_dialog_state().Background_Changed = 0;
  int16_t result = 0;
  if (layer_int(Layer, 8) == 0) return result;
  const int32_t kind = layer_int(Layer, 2);
  EditorSeams& s = editor_seams();
  std::string name;
  if (kind != 11) {
    const std::string stored = layer_name(Layer);
    name = stored;
    if (name.empty()) return result;
    if (kind == 5 || kind == 16 || kind == 12) {
      const char* ext = kind == 5 ? ".bmp" : kind == 16 ? ".jpg" : ".dxf";
      // Only the bare file name is kept from the stored path: kind 16 stored as "old/site.png"
      // becomes "site.jpg" in the images folder.
      name = images_folder() + nv::model::Strip_Extension(nv::model::Get_File_Part(name)) + ext;
    }
    // Setting 13 overrides the folder chosen above, also for the kinds kept in the images folder.
    if (layer_int(Layer, 13) != 0) name = model_folder() + "/" + nv::model::Get_File_Part(name);
    if (!exists(name)) {
      // The second try keeps the file name and changes only the folder: a kind 2 layer stored as
      // "/old/site.dxf" is looked for as "site.dxf" beside the model.
      const std::string alt =
          (image_kind(kind) ? images_folder() : model_folder() + "/") + nv::model::Get_File_Part(name);
      if (!exists(alt)) {
        nv::platform::msg_box("Background File - " + name + " Not Found...", kWarning, NV_MB_EXCLAMATION);
        return result;
      }
      const std::string& br = nv::shell::startup_globals().Line_Break;
      if (nv::platform::msg_box("The Background File - " + name + " Was Not Found." + br + br +
                                    "A File With A Similar Name Was Found In The Model Directory - Use The "
                                    "Alternative File...",
                                kWarning, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
        return result;
      name = alt;
      if (nv::platform::msg_box("Always Use The Background File Found In The Model Directory...", kWarning,
                                NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
        // Stores the answer as setting 13, which the next load reads above, and marks the model
        // unsaved so that the change is not lost. After a No, the file found serves this load
        // only.
        SetImgVal(Layer, 13, "", 1);
        nv::shell::model_io_state().Model_Saved = 0;
      }
    }
  }
  // Loaders get the name as it stands on disk, while messages keep using the name worked out
  // above. Kind 11 has no file at all.
  const std::string file = kind == 11 ? std::string() : on_disk(name);
  switch (kind) {
    case 1:
    case 5:
      trapped([&] {
        const int32_t r = s.ReadBMP(Layer, paint_target().view_dc(current_view()), file);
        // Success is any value above 0, so a plain 0 falls through to the general message.
        if (r > 0) return;
        switch (r) {
          case -2:
            critical("Error Openning The Image File - " + name + "...");
            break;
          case -3:
            critical("Invalid File Type - " + name + "...");
            break;
          case -4:
            critical("Unknown Bitmap Version Type - " + name + "...");
            break;
          case -8:
            critical(name + " Is Compressed - Compressed Files Are Not Supported...");
            break;
          default:
            critical("Error Loading Image File - " + name + "...");
            break;
        }
      });
      break;
    case 12:
      // This kind is never fitted to the model, unlike kind 2, which goes through the same reader.
      load_drawing(Layer, name);
      break;
    case 2:
      // Nothing loaded is nothing to fit (an empty drawing has no first X).
      if (load_drawing(Layer, name) > 0 && layer_int(Layer, 20) != 0)
        fit_drawing(Layer, nv::model::Strip_Extension(name));
      break;
    case 3: {
      const int32_t r = s.LoadSHP(Layer, nv::model::Strip_Extension(file));
      if (r == kShpPartsOutOfOrder)
        critical("The Shape File " + name +
                 " Is Damaged - A Record Lists Its Parts Out Of Order, Which Would Join Them - Not Drawn...");
      if (r > 0 && layer_int(Layer, 20) != 0) fit_drawing(Layer, nv::model::Strip_Extension(name));
      break;
    }
    case 8: {
      const int32_t r = s.LoadKML(Layer, file);
      // KML is the only kind that changes the result; the other loaders leave it at 0 even after
      // an error message.
      if (r == -10) {
        nv::platform::msg_box("Unable To Open File...");
        result = -1;
      } else if (r == 0) {
        nv::platform::msg_box("Unable To Allocate Array...");
        result = -1;
      } else if (layer_int(Layer, 20) != 0 &&
                 !nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units)) {
        // KML holds longitudes and latitudes: a geographic model takes them as they are.
        const std::string prj = model_projection_file(true);
        // The layer has already been loaded at this point and stays in longitudes and latitudes;
        // -2 tells the caller that it was not fitted.
        if (prj.empty())
          result = -2;
        else
          s.Project_Image(Layer, on_disk(prj));
      }
      break;
    }
    case 4:
      trapped([&] {
        const int32_t r = s.Load_PDF_Image(Layer, file);
        // Here 1 means success, while the JPG and TIF loaders below report success as 0. The tests
        // cannot be copied from one to the other.
        if (r == 1) return;
        const std::string stored = layer_name(Layer);
        const char* head = r == -1   ? "Error Opening The PDF File - "
                           : r == -2 ? "Error Opening Page For PDF File - "
                           : r == -6 ? "Error Creating Internal Bitmap - "
                                     : "Unknown Error Loading PDF File - ";
        critical(head + stored + "...");
      });
      break;
    case 6:
    case 16:
      // A picture whose bitmaps could not be made is as unloadable as one
      // that is no picture: it gets the same message, not silence.
      trapped([&] {
        if (s.Load_JPG_Image(Layer, file) != 0) nv::platform::msg_box(kTrapped, kError, NV_MB_CRITICAL);
      });
      break;
    case 7:
      trapped([&] {
        if (s.Load_TIF_Image(Layer, file) != 0)
          critical("Unknown Error Loading TIF File - " + layer_name(Layer) + "...");
      });
      break;
    case 11:
      // Nothing is read from disk: setting 7 of the layer becomes the current map service.
      s.GeoMap_Service = int16_t(layer_int(Layer, 7));
      break;
    default:
      nv::platform::msg_box("Unsupported Image File Format...", kWarning, NV_MB_EXCLAMATION);
      break;
  }
  return result;
}

}  // namespace nv::editor
