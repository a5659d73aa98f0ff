#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "analysis/design/composite_marks.h"
#include "base/file_locks.h"
#include "base/file_messages.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/unit_factors.h"
#include "base/window_messages.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "editor/pipe_vertices.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "model/model_version.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "shell/preferences.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

int16_t whole(double v) {
  int16_t out = 0;
  nv::platform::to_int16_half_even(v, out);
  return out;
}

bool starts_with_star(const std::string& s) { return !s.empty() && s[0] == '*'; }

// The per-model state of other modules, forgotten before a model is read.
void reset_per_model_state() {
  ModelIoState& s = model_io_state();
  s.Plot_Window = 0;
  s.Pending_Projection_File.clear();
  s.Relate_Count = 0;
  s.Notes.clear();
  window_seams().Log_File_No = 0;
}

void error_box(const std::string& text) {
  Set_Busy_Pointer(0);
  nv::platform::msg_box(text, wmsg::kTitleError, NV_MB_CRITICAL);
}

// The record files, each read by the store; a message names the first
// failure. False when the open cannot go on.

bool read_record_files(const std::string& model, bool fitting_table) {
  const ModelStoreCalls& c = model_store_calls();
  auto missing = [&](const char* ext) -> int16_t {
    return nv::model::File_Exists(model + ext, 0) == 0 ? 1 : 0;
  };
  if (!c.ReadNdt || !c.ReadVtx || !c.ReadPdt || !c.ReadCdt) {
    error_box(wmsg::kErrorOpeningNode);
    return false;
  }
  std::string native = to_native_path(model);
  float node_version = static_cast<float>(nv::platform::vb_val(nv::model::Get_Hdr_Text(56)));
  int32_t r = c.ReadNdt(native.c_str(), missing(".ndt"), node_version);
  if (r == -2) return error_box(wmsg::kErrorOpeningNode), false;
  if (r == -1) return error_box(wmsg::kErrorCreatingNode), false;
  r = c.ReadVtx(native.c_str(), missing(".vtx"));
  if (r == -4) return error_box(wmsg::kErrorOpeningVertex), false;
  if (r == -1) return error_box(wmsg::kErrorCreatingVertex), false;
  const auto& dv = nv::model::defaults_state().Item_Default_Values;
  int16_t equation = whole(nv::platform::vb_val(dv[8]));
  // The store may rewrite the unit name it is given.
  std::string& unit = model_values().Unit_Names[6];
  char unit_buf[257] = {};
  std::strncpy(unit_buf, unit.c_str(), sizeof unit_buf - 1);
  r = c.ReadPdt(native.c_str(), equation, unit_buf, missing(".pdt"));
  unit = unit_buf;
  if (r == -1) return error_box(wmsg::kErrorCreatingPipe), false;
  if (r == -2) return error_box(wmsg::kErrorOpeningPipe), false;
  if (r < -100) return error_box(wmsg::invalid_pipe_node(-r - 100)), false;
  if (fitting_table) window_seams().Recalc_All_Fitting_EqL();
  r = c.ReadCdt(native.c_str(), missing(".cdt"));
  if (r == -1) return error_box(wmsg::kErrorCreatingCustomer), false;
  if (r == -2) return error_box(wmsg::kErrorOpeningCustomer), false;
  return true;
}

}  // namespace

void Free_Store_Model() {
  const ModelStoreCalls& c = model_store_calls();
  if (c.FreeModel) c.FreeModel();
  if (c.FreeImg) c.FreeImg(1, window_seams().Image_Layer_Count(), 1, 1);
  if (c.FreeLut) c.FreeLut();
  if (c.FreeFac) c.FreeFac();
  if (c.FreeUndo) c.FreeUndo(startup_globals().Undo_Max_Steps);
}

void Open_Model_Dialog() {
  SettingsGlobals& g = settings_globals();
  std::string name = g.Current_Model.empty() ? g.Model_Folder + "*.hdr" : g.Current_Model + ".hdr";
  Choose_File(name, wmsg::kCaptionModelName, 0, g.Dialog_Result, kModelChooser);
  if (g.Dialog_Result != 0) return;
  name = nv::model::Strip_Extension(name);
  int16_t version = nv::model::Get_Model_Version(name, 1);
  switch (version) {
    case 10:
      if (Close_Model(1, 0) != 0) return;
      g.Current_Model = name;
      model_io_state().Model_Saved = 1;
      Open_Model(-1, 1);
      break;
    case 9:
      window_seams().Convert_Model_90(name);
      break;
    case 7:
      nv::model::model_neighbours().Convert_Model_70(name);
      break;
    case 82:
      nv::model::model_neighbours().Convert_Model_80(name);
      break;
    case 80:
    case 81:
    case 810:
      nv::platform::msg_box(wmsg::kUnsupported80, wmsg::kTitleWarning, NV_MB_OK);
      break;
    case -1:
      nv::platform::msg_box(wmsg::kUnsupportedFormat, wmsg::kTitleError, NV_MB_EXCLAMATION);
      break;
    default:
      break;
  }
}

void Open_Model(int16_t read_graphics, int16_t ask_attributes) {
  SettingsGlobals& g = settings_globals();
  ModelIoState& s = model_io_state();
  WindowSeams& w = window_seams();
  NeighbourSeams& n = neighbour_seams();
  // Step 1.
  Set_Busy_Pointer(-1);
  reset_per_model_state();
  s.Model_Saved = 1;
  helper_globals().Auto_Save_Hold = 1;
  // Step 2.
  nv::model::Clear_Model_Store();
  w.Undo_Init();
  bool record_failure = false;
  bool refused_by_name = false;
  do {
    // A name that differs only in case from the one model's name takes
    // that model, under its own name (the saves write there); with two or
    // more such models it names none of them, said once with their names,
    // where the header of the typed spelling was only said not found.
    if (!g.Current_Model.empty() && !nv::model::Model_Stands(g.Current_Model)) {
      const std::vector<std::string> named = nv::model::Models_Named(g.Current_Model);
      if (named.size() == 1) g.Current_Model = named.front();
      if (named.size() > 1) {
        error_box(fmsg::model_name_ambiguous(g.Current_Model, named));
        g.Current_Model.clear();
        g.Dialog_Result = -1;
        refused_by_name = true;
        break;
      }
    }
    // Step 3.
    if (nv::model::File_Exists(g.Current_Model + ".hdr", 1) == 2)
      nv::platform::msg_box(wmsg::kHeaderReadOnly, wmsg::kTitleWarning, NV_MB_CRITICAL);
    // Step 4.
    if (nv::model::Hdr_File_IO(4, g.Current_Model) != 0) {
      error_box(wmsg::kErrorReadingHeader);
      g.Current_Model.clear();
      g.Dialog_Result = -1;
      break;
    }
    // The items the reading fills in where the file left them blank are
    // the file's own defaults, no change of the model.
    s.Model_Saved = 1;
    // A unit name no reader knows is read as its set's base unit: say so
    // before the model is used.
    if (const std::string unknown = nv::model::Unknown_Header_Units_Text(); !unknown.empty())
      nv::platform::msg_box(unknown, wmsg::kTitleWarning, NV_MB_EXCLAMATION);
    // Step 5.
    helper_globals().Solution_Current = starts_with_star(nv::model::Get_Hdr_Text(98)) ? 0 : 1;
    s.Design_Status = starts_with_star(nv::model::Get_Hdr_Text(112)) ? 0 : 1;
    if (g.Dialog_Result != 0) g.Current_Model.clear();
    // Step 6.
    if (g.Preferences[20] != 0)
      g.Property_Folder = with_trailing_separator(nv::model::Get_Dir_Part(g.Current_Model));
    else
      Check_Property_Folder();
    bool fitting_table = w.Load_Property_Tables();
    // Step 7.
    if (!g.Current_Model.empty()) {
      // Step 8.
      if (!nv::model::Check_File_Versions()) {
        g.Dialog_Result = -1;
        break;
      }
      // Step 9.
      const std::string& m = g.Current_Model;
      if (nv::model::File_Exists(m + ".fac", 0) != 0)
        n.Load_Fac_Table(m + ".fac");
      else if (nv::model::File_Exists(g.Settings_Folder + "dft_facility.ini", 0) != 0)
        n.Load_Fac_Table(g.Settings_Folder + "dft_facility.ini");
      else if (auto f = model_store_calls().DefaultFac)
        f();
      // The special rows a read of the saved table appends are the table's
      // from the open on (the built-in table lacks one): a save after the
      // open writes the table the open holds, and the next open reads it so.
      if (GetFacVal(0, 0, nullptr, 13) > 0) SettleReservedFac();
      // Step 10.
      window_seams().Favourites_Clear();
      if (nv::model::File_Exists(m + ".fav", 0) != 0) {
        int16_t read = 0;
        nv::model::model_neighbours().Fav_File_IO(read, m);
      }
      // Step 11.
      int16_t mode = 1;
      nv::model::Dft_File_IO(mode, m);
      if (read_graphics != 0) nv::model::Grf_File_IO(0, m);
      // Step 12.
      double iso = nv::model::graphic_settings().view(122, 0);
      if (auto f = model_store_calls().SetIso) f(whole(iso));
      if (whole(iso) != 0) nv::model::graphic_settings().view(20, 0) = 1;
      // The fitting records before the pipes' equivalent lengths are worked
      // out from them (step 14): read later, every pipe would lose its
      // fittings' length.
      w.Fdt_File_IO(1, m);
      // Steps 13 to 15.
      if (!read_record_files(m, fitting_table)) {
        g.Current_Model.clear();
        record_failure = true;
        break;
      }
      // A value no setter takes (a model written elsewhere, or by an older
      // release) is said before the model is used, as an unknown unit is.
      if (Records_Past_Range_Look() > 0)
        nv::platform::msg_box(Records_Past_Range_Text(true, " - The Solve Refuses It Until It Is Set Again:"),
                              wmsg::kTitleWarning, NV_MB_EXCLAMATION);
      if (const int32_t dropped = nv::editor::Drop_Facility_Vertices(); dropped > 0)
        nv::platform::msg_box(
            std::to_string(dropped) +
                " Vertices The Files Give Facilities Were Left Out - A Facility Takes No Vertex...",
            wmsg::kTitleWarning, NV_MB_EXCLAMATION);
    }
    // Step 16.
    w.Nts_File_IO(1, g.Current_Model, s.Notes);
    if (g.Current_Model.empty()) break;
    const std::string& m = g.Current_Model;
    // Step 17: the model's own attribute links, whatever the last model had.
    nv::data::Reset_Att_Links();
    if (nv::model::File_Exists(m + ".aat", 0) != 0) {
      int16_t read = 1;
      nv::model::model_neighbours().Att_Settings_IO(m, read, {});
    }
    w.Attach_Attribute_Tables(ask_attributes);
    // Step 18.
    if (nv::model::File_Exists(m + ".img", 0) != 0) {
      int16_t append = 0;
      w.Read_Image_List(m, append);
    }
    // Step 19 was taken with the record files.
    // Step 20.
    int16_t keep = 0;
    w.Read_View_File(m, keep);
    // Step 21.
    s.Relate_Count = 0;
    std::string rdx = nv::model::find_file_on_disk(m + ".rdx");
    if (!rdx.empty()) {
      std::error_code ec;
      double len = static_cast<double>(std::filesystem::file_size(rdx, ec));
      int32_t count = 0;
      if (!ec) nv::platform::to_int32_half_even(len / 336.0, count);
      s.Relate_Count = count;
      if (auto f = model_store_calls().ReadRdx) f(count, to_native_path(m).c_str());
    }
    // Step 22.
    nv::model::Hold_Header_Open(1);
    w.Update_Autosave_Timer();
    Set_Busy_Pointer(0);
    // Step 23.
    if (nv::model::Any_Model_File_Locked(m) != 0)
      nv::platform::msg_box(nv::model::Locked_Model_Text(m, wmsg::kSetLockedOnOpen), wmsg::kTitleWarning,
                            NV_MB_CRITICAL);
  } while (false);
  // Step 24.
  Set_Busy_Pointer(0);
  if (g.Dialog_Result != 0) {
    if (Close_Model(1, 0) != 0) return;
    if (!refused_by_name) nv::platform::msg_box(wmsg::kErrorOpeningModel, wmsg::kTitleError, NV_MB_CRITICAL);
  }
  // A record file that failed leaves no half-read model behind.
  if (record_failure) Free_Store_Model();
  // Step 25.
  if (g.Current_Model.empty()) nv::model::Hold_Header_Open(0);
  // Steps 26 and 27.
  if (!g.Current_Model.empty()) {
    if (g.Reminders_On != 0 && g.Preferences[0] == 0 && startup_globals().Startup_Done != 0)
      nv::platform::msg_box(wmsg::model_loaded(g.Current_Model), wmsg::kTitleReminder, NV_MB_INFORMATION);
    nv::model::Set_Main_Caption(g.Current_Model);
    startup_globals().Model_Loaded = 1;
    if (g.Preferences[0] != 0) n.mnug_Click(0);
  }
  // The composite change marks of a design-method customer table.
  const int16_t cust_type = nv::data::att_file_type(nv::data::kAttCust);
  if (!g.Current_Model.empty() &&
      (cust_type == nv::data::kAttLinkedUK || cust_type == nv::data::kAttLinkedUS)) {
    const float factor = float(nv::shell::Get_Unit_Factor("LUS", model_values().Unit_Names[2]));
    char t[8] = {};
    const int32_t count = int32_t(GetCdtVal(1, t, 448));
    for (int32_t c = 1; c <= count; ++c) nv::analysis::design::Mark_Composite_Change(c, factor);
  }
  // Step 28.
  n.Enable_Solve_Commands();
  int16_t design = whole(nv::platform::vb_val(nv::model::Get_Hdr_Text(112)));
  n.Set_Design_Status_Icon(design);
  if (!g.Current_Model.empty()) Note_Model_Design_Method();
  // What a save would write now is the model as read: what the reading
  // filled in and settled asks nothing at the close.
  s.Saved_Digest.clear();
  if (!g.Current_Model.empty() && startup_globals().Model_Loaded != 0) {
    s.Model_Saved = 1;
    Take_Saved_Digest();
  }
}

int16_t Ensure_Model_Open() {
  if (!settings_globals().Current_Model.empty()) return -1;
  Open_Model_Dialog();
  return settings_globals().Current_Model.empty() ? 0 : -1;
}

}  // namespace nv::shell
