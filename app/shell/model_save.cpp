#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "base/file_locks.h"
#include "base/model_io.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/window_messages.h"
#include "base/window_seams.h"
#include "base/work_folder.h"
#include "choosers/choose_file.h"
#include "editor/find_items.h"
#include "lists/list_seams.h"
#include "model/defaults_file.h"
#include "model/file_moves.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "platform/ansi.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

// A person can only give so many names; a driven chooser that keeps giving
// a refused one must not hang the program.
constexpr int kMaxNameAttempts = 50;

// The network file a store's result code names, and its words.
const char* network_save_text(int32_t result) {
  switch (result) {
    case -1:
      return wmsg::kErrorSavingPipe;
    case -2:
      return wmsg::kErrorSavingVertex;
    case -4:
      return wmsg::kErrorSavingNode;
    case -5:
      return wmsg::kErrorCreatingNodeData;
    case -6:
      return wmsg::kErrorSavingCustomer;
    default:
      return nullptr;
  }
}

// Step 5: the solve and design states a save writes into the header.
void set_save_state_items() {
  nv::model::set_hdr_text(113, helper_globals().Solution_Current != 0 ? "1" : "0");
  nv::model::set_hdr_text(112, model_io_state().Design_Status != 0 ? "1" : "0");
}

}  // namespace

bool Write_Model_Files(const std::string& where, const std::string& name, bool as_current,
                       nv::model::StagedModelSet* stage) {
  SettingsGlobals& g = settings_globals();
  ModelIoState& s = model_io_state();
  WindowSeams& w = window_seams();
  const ModelStoreCalls& c = model_store_calls();
  // What a writer could not write: noted on the stage (the save then keeps
  // the saved model), or, for a dry save, dropped.
  bool whole = true;
  auto failed = [&](const std::string& what) {
    whole = false;
    if (stage) stage->note_failure(what);
  };
  // A writer's own error box is noted on the stage as it is shown; a dry
  // save's is no word for the user (its caller sees it failed).
  std::optional<nv::model::StagedModelSet::Writing> noting;
  if (stage) noting.emplace(*stage);
  // The marker of the last find is the editor's, no part of the model.
  const nv::editor::FindMarkersAside markers_aside;
  // The files take the bits of the model they are written for: its header
  // (or, under a new name, the open model's) is made with them first, and
  // every other file of the set takes its header's as it is made.
  nv::model::Start_Model_With_Bits_Of(where, as_current ? name : g.Current_Model);
  // Step 5.
  set_save_state_items();
  // Step 6.
  if (nv::model::Hdr_File_IO(1, where + ".hdr") < 0) failed(to_native_path(where + ".hdr"));
  // Step 7. The set's path, turned into the file system's once.
  const std::string native = to_native_path(where);
  if (c.SavePipe) {
    const int32_t result = c.SavePipe(s.Relate_Count, native.c_str());
    if (const char* text = network_save_text(result))
      failed(text);
    else if (result == -7)
      failed(native + ".fdt");
    else if (result < 0)
      failed(native + ".rdx");
  }
  // Step 8.
  if (c.SaveUserText && c.SaveUserText(native.c_str(), "10.1") < 0) failed(native + ".gtx");
  if (c.SaveUGData && c.SaveUGData(native.c_str(), "10.0") < 0) failed(native + ".ugd");
  // Step 10.
  if (!nv::model::Grf_File_IO(1, where)) failed(native + ".grf");
  int16_t mode = 0;
  nv::model::Dft_File_IO(mode, where);
  w.Nts_File_IO(0, where, s.Notes);
  int16_t att = 0;
  // Its writer's box, noted on the stage, counts a failure.
  nv::model::model_neighbours().Att_Settings_IO(name, att, where + ".aat");
  // Steps 11 and 12. The facility count is read, never raised: a save
  // changes nothing it writes.
  if (c.GetFacVal && c.SaveFac && c.GetFacVal(1, 0, nullptr, 13) > 0 &&
      c.SaveFac((native + ".fac").c_str(), "10.1") < 0)
    failed(native + ".fac");
  // A part the model no longer holds leaves no file of an earlier save to
  // be read at the next open: it becomes the backup, as a file rewritten.
  auto set_aside = [&](const char* ext) {
    if (stage) stage->set_aside(ext);
  };
  if (w.Image_Layer_Count() > 0 && c.SaveImg) {
    if (c.SaveImg((native + ".img").c_str(), "10.1") < 0) failed(native + ".img");
  } else if (as_current) {
    set_aside(".img");
  }
  // Step 13.
  {
    int16_t write = 1;
    if (w.Favourites_Count() > 0)
      nv::model::model_neighbours().Fav_File_IO(write, where);
    else if (as_current)
      set_aside(".fav");
  }
  if (!w.Write_View_File(where)) failed(native + ".vew");
  // Step 14.
  w.Save_Attribute_Tables(where);
  // Step 15.
  if (!as_current && !g.Current_Model.empty()) {
    if (nv::model::File_Exists(g.Current_Model + ".prp", 0) != 0 &&
        !nv::model::Copy_Whole_File(g.Current_Model + ".prp", where + ".prp"))
      failed(native + ".prp");
  }
  // A model converted since it was opened keeps its projection under its
  // own name as under a new one.
  if (!s.Pending_Projection_File.empty() && nv::model::File_Exists(s.Pending_Projection_File, 0) != 0 &&
      !nv::model::Copy_Whole_File(s.Pending_Projection_File, where + ".prj"))
    failed(native + ".prj");
  return whole;
}

bool Write_Model_Set(const std::string& name, bool as_current, bool backup,
                     const std::function<bool()>& changes_open) {
  nv::model::StagedModelSet stage(name);
  if (!stage.staged_base().empty())
    Write_Model_Files(from_native_path(stage.staged_base()), name, as_current, &stage);
  else
    stage.note_failure(name);
  if (stage.failures().empty() && backup) {
    // The files the save does not write are copied to their backups in the
    // stage, to take the backups' place with the set; the ones it writes
    // become theirs as the new set takes their place.
    std::vector<std::string> written = stage.written(), data;
    written.insert(written.end(), {".img", ".fav"});
    nv::model::List_Model_Files(data, 1);
    nv::model::StagedModelSet::Writing noting(stage);
    for (const std::string& ext : data)
      if (std::find(written.begin(), written.end(), ext) == written.end()) stage.stage_backup(ext);
  }
  // Without backups asked for, the files the store's writers always kept a
  // backup of still get theirs.
  static const std::vector<std::string> kAlwaysBackedUp = {".cdt", ".ndt", ".fdt", ".pdt", ".vtx",
                                                           ".rdx", ".gtx", ".ugd", ".fac"};
  if (stage.commit(!as_current, backup, kAlwaysBackedUp)) return true;
  std::string what;
  for (const std::string& f : stage.failures()) what += "\r\n" + f;
  const bool open = changes_open();
  std::string text = stage.put_back_whole() ? wmsg::save_kept(name, what, open)
                                            : wmsg::save_not_put_back(name, what, open);
  if (!stage.replaced_words().empty()) text += "\r\n\r\n" + stage.replaced_words();
  nv::platform::msg_box(text, wmsg::kTitleError, NV_MB_CRITICAL);
  return false;
}

namespace {

// The folder of the digest's dry saves, inside the run's own work folder
// (this user's alone), so it goes with it when the program ends.
std::string digest_folder() {
  const std::string work = Work_Folder();
  if (work == "/dev/null/") return {};
  const std::string folder = work + "save-set";
  std::error_code ec;
  std::filesystem::create_directory(folder, ec);
  return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

}  // namespace

std::string Save_Set_Digest() {
  SettingsGlobals& g = settings_globals();
  if (g.Current_Model.empty() || startup_globals().Model_Loaded == 0) return {};
  const std::string folder = digest_folder();
  if (folder.empty()) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  auto clear = [&] {
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove(e.path(), ec);
  };
  clear();
  // What the dry save settles in memory (the header's state items) is what
  // any save settles: no change of the model.
  int16_t& mark = model_io_state().Model_Saved;
  const int16_t mark_before = mark;
  // The same name as the model's, so that what a file says of its own name
  // is what the model's own save says.
  std::string stem = nv::model::Get_File_Part(g.Current_Model);
  if (stem.empty()) stem = "model";
  bool failed = false;
  {
    const nv::model::ErrorBoxesKept quiet;
    failed =
        !Write_Model_Files(folder + "/" + stem, folder + "/" + stem, true, nullptr) || !quiet.kept().empty();
  }
  mark = mark_before;
  // A dry save that could not write what a save would (no room) knows
  // nothing of what a save would write: no digest, and the questions go by
  // the changed mark the writers set.
  if (failed) {
    clear();
    return {};
  }
  // Every file the dry save wrote, in name order: a writer added to the
  // save later is in the digest without being listed here.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && e.path().extension() != ".bak")
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string digest;
  for (const std::string& n : names) {
    // Hashed a block at a time: the record files of a large model are tens
    // of megabytes.
    nv::platform::InputFile in(folder + "/" + n, std::ios::binary);
    std::size_t size = 0, hash = 14695981039346656037ull;
    static char block[1 << 16];
    while (in) {
      in.read(block, sizeof block);
      const std::size_t got = std::size_t(in.gcount());
      if (got == 0) break;
      size += got;
      hash = (hash ^ std::hash<std::string_view>{}(std::string_view(block, got))) * 1099511628211ull;
    }
    char line[96];
    std::snprintf(line, sizeof line, " %zu:%016zx;", size, hash);
    digest += n.substr(stem.size()) + line;
  }
  clear();
  return digest.empty() ? std::string("-") : digest;
}

namespace {

// Where the windows stand: the editor's place and its views' extents,
// whether the colour legend is on show, and the node, pipe and customer
// tables' scroll positions, which a save takes from the windows as they are.
// A moved window, a zoom, the legend the editor shows over a solved model's
// coding as it opens, or a scrolled table is no change of the model: the
// question compares the rest, these as of the last save.
constexpr int16_t kLegendShown = 22;
struct WindowPlace {
  std::array<int32_t, 4> place{};
  std::array<double, 12> views{};
  std::array<double, 3> legend{};
  std::array<std::string, 3> table_rows;
};
WindowPlace g_saved_place;
constexpr size_t kTableRowOptions[] = {0, 1, 3};

WindowPlace window_place() {
  auto& gs = nv::model::graphic_settings();
  WindowPlace p;
  for (int i = 0; i < 4; ++i) p.place[size_t(i)] = gs.Drawing_Options[size_t(23 + i)];
  for (int k = 0; k < 4; ++k)
    for (int v = 0; v < 3; ++v) p.views[size_t(k * 3 + v)] = gs.view(151 + k, v);
  for (int v = 0; v < 3; ++v) p.legend[size_t(v)] = gs.view(kLegendShown, v);
  for (size_t t = 0; t < 3; ++t) p.table_rows[t] = model_values().Report_Options[kTableRowOptions[t]];
  return p;
}

void put_window_place(const WindowPlace& p) {
  auto& gs = nv::model::graphic_settings();
  for (int i = 0; i < 4; ++i) gs.Drawing_Options[size_t(23 + i)] = p.place[size_t(i)];
  for (int k = 0; k < 4; ++k)
    for (int v = 0; v < 3; ++v) gs.view(151 + k, v) = p.views[size_t(k * 3 + v)];
  for (int v = 0; v < 3; ++v) gs.view(kLegendShown, v) = p.legend[size_t(v)];
  for (size_t t = 0; t < 3; ++t) model_values().Report_Options[kTableRowOptions[t]] = p.table_rows[t];
}

}  // namespace

bool Model_Changed() {
  ModelIoState& s = model_io_state();
  if (s.Saved_Digest.empty() || settings_globals().Current_Model.empty()) return s.Model_Saved == 0;
  const WindowPlace place = window_place();
  put_window_place(g_saved_place);
  const std::string now = Save_Set_Digest();
  put_window_place(place);
  if (now.empty()) return s.Model_Saved == 0;
  const bool changed = now != s.Saved_Digest;
  // The mark follows the answer: a writer that forgot it is caught here.
  s.Model_Saved = changed ? 0 : 1;
  return changed;
}

void Take_Saved_Digest() {
  // The records as this save wrote them (or the open read them): an edit
  // put back to them later leaves their edit marks and dates as written.
  NoteRecordsSaved();
  g_saved_place = window_place();
  model_io_state().Saved_Digest = Save_Set_Digest();
}

bool Save_Model(const std::string& name_given, int16_t backup) {
  SettingsGlobals& g = settings_globals();
  ModelIoState& s = model_io_state();
  WindowSeams& w = window_seams();
  const std::string name = name_given;
  // What the save touches on its way (the header's state items, records
  // the writers go through, which the store marks changed) is no change: a
  // save that fails leaves the mark as it found it.
  const int16_t mark_before = s.Model_Saved;
  // Step 1.
  Set_Busy_Pointer(-1);
  QApplication::processEvents();
  // Steps 2 and 3. The lock is tested first: the backups of a model that
  // another copy holds are that copy's, and must stay as they are. The
  // backups are made once the new set is written whole (Write_Model_Set).
  const bool locked = nv::model::Any_Model_File_Locked(name) != 0;
  if (locked) {
    Set_Busy_Pointer(0);
    nv::platform::msg_box(nv::model::Locked_Model_Text(name, wmsg::kSetLockedOnSave), wmsg::kTitleWarning,
                          NV_MB_CRITICAL);
    Save_Model_As();
    if (g.Dialog_Result != 0) {
      nv::model::Hold_Header_Open(1);
      return false;
    }
    // Save As saved the model under its new name.
    return s.Model_Saved != 0;
  }
  // Step 4.
  nv::model::Hold_Header_Open(0);
  // Step 9 (before the files: the editor's view and place go into the
  // graphic settings the files carry).
  if (w.Editor_Open()) w.Save_GDI();
  if (!g.Current_Model.empty()) {
    set_save_state_items();
    nv::model::Hdr_File_IO(1, g.Settings_Folder + "dft_header.ini");
  }
  // Asked once the set is put back: the model's own answer, from its marks
  // as the save found them.
  const bool written = Write_Model_Set(name, name == g.Current_Model, backup != 0, [&] {
    s.Model_Saved = mark_before;
    return Model_Changed();
  });
  Set_Busy_Pointer(0);
  if (!written) {
    // The saved model is as it was, and so are the model's marks: changed
    // stays changed, so that the close asks, and a Save As of a saved model
    // that failed leaves it saved.
    s.Model_Saved = mark_before;
    nv::model::Hold_Header_Open(1);
    return false;
  }
  // Step 16.
  s.Model_Saved = 1;
  if (name == g.Current_Model) Take_Saved_Digest();
  w.Log_Text_Line(wmsg::kModelSavedLog);
  nv::model::Hold_Header_Open(1);
  return true;
}

void Save_Model_As() {
  SettingsGlobals& g = settings_globals();
  if (startup_globals().Model_Loaded == 0) return;
  std::string chosen;
  for (int attempt = 0;; ++attempt) {
    if (attempt >= kMaxNameAttempts) {
      g.Dialog_Result = -1;
      return;
    }
    chosen = g.Current_Model + ".hdr";
    Choose_File(chosen, wmsg::kCaptionNewModelName, 2, g.Dialog_Result, kModelChooser);
    if (g.Dialog_Result != 0) return;
    std::string base = nv::model::Strip_Extension(chosen);
    if (nv::model::Same_Model(base, g.Current_Model)) {
      nv::platform::msg_box(wmsg::kSameName, wmsg::kTitleError, NV_MB_CRITICAL);
      continue;
    }
    if (nv::model::Model_Stands(base) && nv::model::File_Exists(base + ".hdr", 1) == 2) {
      nv::platform::msg_box(wmsg::kNameReadOnly, wmsg::kTitleError, NV_MB_CRITICAL);
      continue;
    }
    // A model of that name goes to the trash once the new set is written
    // whole, just before the set takes its place (Write_Model_Set).
    chosen = base;
    break;
  }
  window_seams().Name_Attribute_Files(chosen);
  if (!Save_Model(chosen, 0)) {
    // Nothing was written: the open model keeps its name and its files.
    window_seams().Name_Attribute_Files(g.Current_Model);
    g.Dialog_Result = -1;
    return;
  }
  g.Current_Model = chosen;
  Take_Saved_Digest();
  nv::model::Set_Main_Caption(g.Current_Model);
}

int16_t Close_Model(int16_t clear, int16_t unload_mode) {
  SettingsGlobals& g = settings_globals();
  ModelIoState& s = model_io_state();
  WindowSeams& w = window_seams();
  if (g.Current_Model.empty() && startup_globals().Model_Loaded == 0) return 0;
  // A value left waiting in the data panel is the model's before the
  // question (one refused keeps the model open, its box having said why).
  if (w.Editor_Open() && !w.Take_Panel_Values()) return -1;
  // Step 1.
  if (Model_Changed()) {
    g.Dialog_Result = 0;
    int32_t a =
        nv::platform::msg_box(wmsg::kSaveChanges, wmsg::kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return -1;
    if (a == NV_ID_YES) {
      nv::model::Hold_Header_Open(0);
      if (nv::model::Any_Model_File_Locked(g.Current_Model) != 0) {
        nv::platform::msg_box(nv::model::Locked_Model_Text(g.Current_Model, wmsg::kSetLockedOnSave),
                              wmsg::kTitleWarning, NV_MB_CRITICAL);
        Save_Model_As();
        if (g.Dialog_Result != 0) {
          nv::model::Hold_Header_Open(1);
          return -1;
        }
      } else if (!Save_Model(g.Current_Model, 1)) {
        // The save said what it could not write; the model stays open.
        return -1;
      }
    }
  }
  // Steps 2 to 5.
  w.Stop_Autosave_Timer();
  // A window's own unload may leave its cancel in Dialog_Result; that is
  // not the close's answer, and the open that follows reads it.
  const int16_t answer = g.Dialog_Result;
  nv::model::Unload_Other_Forms(unload_mode);
  g.Dialog_Result = answer;
  w.Detach_Attribute_Tables();
  if (w.Log_File_No != 0) {
    w.Log_End_Session(0);
    w.Log_File_No = 0;
  }
  // Step 6.
  nv::model::Hold_Header_Open(0);
  // Step 7.
  Free_Store_Model();
  // With no model open the program-wide defaults and graphic settings are
  // in force again, as at start-up: the closed model's own (its symbol
  // sizes in its feet, its item defaults) would otherwise be written over
  // them at the end of the run, and every new model would start from them.
  int16_t program_wide = 2;
  nv::model::Dft_File_IO(program_wide, "");
  nv::model::Grf_File_IO(0, "");
  // The closed model's named views go with it.
  nv::lists::list_seams().Saved_Views.resize(1);
  // Step 8.
  g.Last_Model = g.Current_Model;
  // Step 9.
  if (clear != 0) {
    g.Current_Model.clear();
    const ModelStoreCalls& c = model_store_calls();
    if (c.SetPdtVal) c.SetPdtVal(0, 100, "", 0);
    if (c.SetNdtVal) c.SetNdtVal(0, 368, "", 0);
    if (c.SetCdtVal) c.SetCdtVal(0, 448, "", 0);
    s.Plot_Window = 0;
    w.Set_Pipe_Color_Refresh(1);
  }
  // Steps 10 and 11.
  nv::model::Set_Main_Caption(g.Current_Model);
  startup_globals().Model_Loaded = 0;
  return 0;
}

bool Make_New_Model_Files(
    const std::string& base,
    const std::function<void(nv::model::StagedModelSet& stage, const std::string& into)>& write) {
  nv::model::StagedModelSet stage(base);
  if (!stage.staged_base().empty()) {
    nv::model::StagedModelSet::Writing noting(stage);
    write(stage, from_native_path(stage.staged_base()));
  }
  if (stage.commit(true, false)) return true;
  std::string what;
  for (const std::string& f : stage.failures()) what += "\r\n" + f;
  std::string text = wmsg::new_model_not_made(base, what);
  if (!stage.replaced_words().empty()) text += "\r\n\r\n" + stage.replaced_words();
  nv::platform::msg_box(text, wmsg::kTitleError, NV_MB_CRITICAL);
  return false;
}

void New_Model(const std::string& name, int16_t given) {
  SettingsGlobals& g = settings_globals();
  std::string chosen = name;
  if (given == 0) {
    chosen = name.empty() ? g.Model_Folder + "NewModel.hdr" : name + ".hdr";
    Choose_File(chosen, wmsg::kCaptionNewModelName, 2, g.Dialog_Result, kModelChooser);
    if (g.Dialog_Result != 0) return;
    if (nv::model::Path_Folder_Missing(chosen)) {
      nv::platform::msg_box(wmsg::kInvalidPath, wmsg::kTitleError, NV_MB_CRITICAL);
      g.Dialog_Result = -1;
      return;
    }
  }
  // A cancelled save prompt creates nothing, and says so to the caller.
  if (Close_Model(1, 0) != 0) {
    g.Dialog_Result = -1;
    return;
  }
  g.Current_Model = nv::model::Strip_Extension(chosen);
  // A model standing under the name gives way only once the new header
  // stands.
  const bool made =
      Make_New_Model_Files(g.Current_Model, [](nv::model::StagedModelSet& stage, const std::string& into) {
        if (!nv::model::Load_Default_Header("", into + ".hdr"))
          stage.note_failure(to_native_path(stage.base() + ".hdr"));
      });
  if (!made) {
    g.Current_Model.clear();
    g.Dialog_Result = -1;
    nv::model::Set_Main_Caption(g.Current_Model);
    return;
  }
  Open_Model(-1, 0);
  if (g.Dialog_Result != 0) {
    nv::platform::msg_box(wmsg::error_opening(chosen), wmsg::kTitleError, NV_MB_CRITICAL);
    g.Current_Model.clear();
  }
  nv::model::Set_Main_Caption(g.Current_Model);
}

}  // namespace nv::shell
