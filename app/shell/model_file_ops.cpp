#include "shell/model_file_ops.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/file_locks.h"
#include "base/file_messages.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "model/file_moves.h"
#include "model/main_settings.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "shell/model_files.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// A driven chooser that keeps giving a refused name must not hang.
constexpr int kMaxNameAttempts = 50;

int32_t box(const std::string& text, const char* title, int32_t flags) {
  return nv::platform::msg_box(text, title, flags);
}
void error_box(const std::string& text) { box(text, fmsg::kTitleError, NV_MB_CRITICAL); }
bool ask_yes(const std::string& text, const char* title, int32_t extra = 0) {
  return box(text, title, NV_MB_YESNO | NV_MB_QUESTION | extra) == NV_ID_YES;
}

std::vector<std::string> extensions(int16_t mode) {
  std::vector<std::string> exts;
  nv::model::List_Model_Files(exts, mode);
  return exts;
}

bool exists(const std::string& path) { return nv::model::File_Exists(path, 0) != 0; }

// Read-only, or held by another running copy of the program.
bool model_locked(const std::string& base) { return nv::model::Any_Model_File_Locked(base) != 0; }

// The open model after a file operation that ends with it open.
void open_editor_if_wanted() {
  if (settings_globals().Preferences[0] != 0) neighbour_seams().mnug_Click(0);
}

// Asks for a name that is not the open model's nor held by another copy.
bool choose_new_name(const std::string& caption, const char* same_name, bool need_folder, std::string& base) {
  SettingsGlobals& g = settings_globals();
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    std::string chosen = g.Current_Model + ".hdr";
    Choose_File(chosen, caption, 2, g.Dialog_Result, kModelChooser);
    if (g.Dialog_Result != 0) return false;
    base = nv::model::Strip_Extension(chosen);
    if (nv::model::Same_Model(base, g.Current_Model)) {
      error_box(same_name);
      continue;
    }
    if (need_folder && nv::model::Path_Folder_Missing(base)) {
      error_box(fmsg::kInvalidPath);
      continue;
    }
    if (nv::model::Model_Stands(base) && model_locked(base)) {
      error_box(wmsg::kNameReadOnly);
      continue;
    }
    return true;
  }
  g.Dialog_Result = -1;
  return false;
}

// A model's files moved: the one that could not move, and each file that
// could not go back after it, by its own name and where it stands now.
struct Moves {
  std::vector<std::string> failed;
  std::vector<std::pair<std::string, std::string>> left;
};

// The model's files under base, each by the part of its name after the
// model's (".ndt", ".NDT.bak"): every file of it, side files too.
std::vector<std::string> model_suffixes(const std::string& base) {
  const size_t stem = nv::model::Get_File_Part(base).size();
  std::vector<std::string> out;
  for (const std::string& name : nv::model::Model_File_Names(base)) out.push_back(name.substr(stem));
  return out;
}

// Puts each file back where it came from, as many as will go.
void move_back(const std::vector<std::pair<std::string, std::string>>& moved, Moves& m) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it)
    if (!nv::model::Move_File(it->second, it->first)) m.left.emplace_back(it->first, it->second);
}

// Moves every file of a model and its backups to a new base. On a failure
// the files already moved go back.
Moves move_model_files(const std::string& from, const std::string& to) {
  std::vector<std::pair<std::string, std::string>> moved;
  Moves m;
  for (const std::string& e : model_suffixes(from)) {
    if (!nv::model::Move_File(from + e, to + e)) {
      m.failed.push_back(from + e);
      break;
    }
    moved.emplace_back(from + e, to + e);
  }
  if (!m.failed.empty()) move_back(moved, m);
  return m;
}

// A name in the model's folder that no file has, for the exchange of a
// file with its backup.
std::string swap_name(const std::string& file) {
  for (int n = 0;; ++n) {
    std::string t = file + ".nvswap" + (n ? std::to_string(n) : std::string());
    if (!exists(t)) return t;
  }
}

struct Swap {
  std::string file, bak, tmp;
  int done = 0;  // renames made: 1 file->tmp, 2 bak->file, 3 tmp->bak
};

bool step_swap(Swap& s) {
  if (s.tmp.empty()) {  // no current file: the backup only takes its name
    if (!nv::model::Move_File(s.bak, s.file)) return false;
    s.done = 3;
    return true;
  }
  if (s.done == 0 && !nv::model::Move_File(s.file, s.tmp)) return false;
  s.done = 1;
  if (!nv::model::Move_File(s.bak, s.file)) return false;
  s.done = 2;
  if (!nv::model::Move_File(s.tmp, s.bak)) return false;
  s.done = 3;
  return true;
}

// Takes back the renames of one exchange, last first.
void undo_swap(const Swap& s) {
  if (s.tmp.empty()) {
    if (s.done == 3) nv::model::Move_File(s.file, s.bak);
    return;
  }
  if (s.done == 3) nv::model::Move_File(s.bak, s.tmp);
  if (s.done >= 2) nv::model::Move_File(s.file, s.bak);
  if (s.done >= 1) nv::model::Move_File(s.tmp, s.file);
}

// The model's own files under its own name, backups and the property
// tables named after it beside it among them (a later model of that name
// would take those up; in the shared table folder they are no one's), asked
// once before any goes to the trash: each goes by the name it stands under,
// so none of a model whose name differs only in case is taken up once this
// one's header is gone.
void recycle_own_set(const std::string& base) {
  const std::string folder = with_trailing_separator(nv::model::Get_Dir_Part(base));
  std::vector<std::string> tables;
  if (!nv::platform::ascii_iequals(folder, with_trailing_separator(settings_globals().Property_Folder)))
    for (const auto& kind : nv::tables::kLutKinds) tables.emplace_back(kind.extension);
  const std::string stem = nv::model::Get_File_Part(base);
  const std::string at = base.substr(0, base.size() - stem.size());
  const std::vector<std::string> own = nv::model::Model_File_Names(base, tables);
  int16_t before = Set_Busy_Pointer(-1);
  for (const std::string& n : own) nv::model::Recycle_File(at + n);
  Set_Busy_Pointer(before);
}

// The model a typed name takes: itself, or the one model whose name differs
// from it only in case, named to the user before anything is done; none or
// two or more such models refuse it, said once.
std::optional<std::string> model_named(const std::string& base) {
  std::vector<std::string> named = nv::model::Models_Named(base);
  if (named.size() == 1) return std::move(named.front());
  if (named.empty()) {
    error_box(fmsg::model_not_found(base));
    return std::nullopt;
  }
  error_box(fmsg::model_name_ambiguous(base, named));
  return std::nullopt;
}

}  // namespace

std::string sample_folder() { return shipped_folder("samples"); }

void Recycle_Model_Files(const std::string& base, const std::string& stood_base) {
  int16_t before = Set_Busy_Pointer(-1);
  for (const std::string& e : model_suffixes(base))
    nv::model::Recycle_File(base + e, stood_base.empty() ? std::string() : stood_base + e);
  Set_Busy_Pointer(before);
}

void Copy_Model() {
  SettingsGlobals& g = settings_globals();
  if (g.Current_Model.empty()) return;
  WindowSeams& w = window_seams();
  // Step 1.
  if (Model_Changed()) {
    int32_t a = box(fmsg::kCopySaveFirst, fmsg::kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) {
      if (w.Editor_Open()) w.Save_GDI();
      if (model_locked(g.Current_Model)) {
        box(fmsg::kCopyReadOnly, fmsg::kTitleWarning, NV_MB_CRITICAL);
        Save_Model_As();
        if (g.Dialog_Result != 0) return;
      } else if (!Save_Model(g.Current_Model, 1)) {
        return;  // the save said what it could not write
      }
    }
  }
  // Steps 2 and 3.
  std::string target;
  if (!choose_new_name(fmsg::copy_caption(g.Current_Model), fmsg::kCopySameName, false, target)) return;
  // Step 4. The copy is made whole beside the target; a model of that name
  // (the overwrite was confirmed) goes to the trash whole just before the
  // copy takes its place, so no file of it is left mixed in with the copy
  // and a copy that fails leaves it as it was.
  Set_Busy_Pointer(-1);
  nv::model::Hold_Header_Open(0);
  nv::model::Copy_Model_Files(g.Current_Model, target);
  nv::model::Hold_Header_Open(1);
  Set_Busy_Pointer(0);
  // Step 5. The copy has said why it failed, once.
  if (g.Dialog_Result != 0) return;
  // Step 6.
  if (!ask_yes(fmsg::kCopyOpen, fmsg::kTitleMessage)) return;
  if (Close_Model(1, 0) != 0) return;
  g.Current_Model = target;
  g.Dialog_Result = 0;  // the open reports its own failure here
  Open_Model(-1, 1);
  if (g.Current_Model.empty()) return;
  nv::model::Set_Main_Caption(g.Current_Model);
  open_editor_if_wanted();
}

void Rename_Model() {
  SettingsGlobals& g = settings_globals();
  if (g.Current_Model.empty()) return;
  const std::string old = g.Current_Model;
  if (model_locked(old)) {
    box(nv::model::Locked_Model_Text(old, wmsg::kHeaderReadOnly), fmsg::kTitleWarning, NV_MB_CRITICAL);
    return;
  }
  // Steps 1 and 2.
  std::string target;
  if (!choose_new_name(fmsg::rename_caption(old), fmsg::kRenameSameName, true, target)) return;
  // Step 3. A model standing under the name steps aside whole into a
  // folder of this user's beside it; it comes back if the rename fails,
  // and goes to the trash only once the model stands under its new name.
  std::string aside_folder, aside;
  Moves m;
  bool b_back = true;  // the model that stood there is whole under its name
  nv::model::Hold_Header_Open(0);
  Set_Busy_Pointer(-1);
  if (nv::model::Model_Stands(target)) {
    const std::string native = to_native_path(target);
    const std::size_t slash = native.find_last_of('/');
    aside_folder = nv::platform::make_private_folder(slash == std::string::npos ? "." : native.substr(0, slash),
                                                     ".nvrename-");
    if (aside_folder.empty())
      m.failed.push_back(native);
    else
      m = move_model_files(target, aside = from_native_path(aside_folder + "/replaced"));
    b_back = m.left.empty();
  }
  // Steps 4 and 5: all files move, or none.
  if (m.failed.empty()) {
    m = move_model_files(old, target);
    if (!m.failed.empty() && !aside.empty()) {
      // As many of its files as will go back; those that will not stay in
      // the folder beside, named in the box.
      std::vector<std::pair<std::string, std::string>> set_aside;
      for (const std::string& e : model_suffixes(aside)) set_aside.emplace_back(target + e, aside + e);
      const size_t before = m.left.size();
      move_back(set_aside, m);
      b_back = m.left.size() == before;
    }
  }
  Set_Busy_Pointer(0);
  // The folder beside goes only empty: a file of a model's in it stays.
  auto drop_aside = [&] {
    std::error_code ec;
    if (!aside_folder.empty()) std::filesystem::remove(aside_folder, ec);
  };
  if (!m.failed.empty()) {
    std::string names;
    for (const auto& f : m.failed) names += "\r\n" + f;
    for (const auto& [place, at] : m.left) names += "\r\n" + msg::file_not_put_back(place, at);
    std::string text = fmsg::rename_incomplete(names);
    if (!aside_folder.empty())
      text += "\r\n\r\n" + (b_back ? msg::replaced_model_kept(target) : msg::replaced_model_not_back(target));
    error_box(text);
    drop_aside();
    nv::model::Hold_Header_Open(1);
    return;
  }
  if (!aside.empty()) {
    // Recorded in the trash where each file stood under the model's name,
    // not in the folder beside, which goes.
    Recycle_Model_Files(aside, target);
    std::error_code ec;
    Show_Status(std::filesystem::is_empty(aside_folder, ec)
                    ? msg::replaced_model_trashed(target)
                    : msg::replaced_model_left(target, from_native_path(aside_folder)));
    drop_aside();
  }
  // Steps 6 to 8.
  box(fmsg::kRenameDone, fmsg::kTitleMessage, NV_MB_INFORMATION);
  g.Current_Model = target;
  nv::model::Set_Main_Caption(g.Current_Model);
  nv::model::Hold_Header_Open(1);
  open_editor_if_wanted();
}

void Delete_Model(const std::string& name) {
  SettingsGlobals& g = settings_globals();
  g.Dialog_Result = 0;
  std::string target;
  bool one_only = !name.empty();
  auto choose = [&](const char* caption) {
    std::string chosen = g.Model_Folder + "*.hdr";
    Choose_File(chosen, caption, 0, g.Dialog_Result, kModelChooser);
    if (g.Dialog_Result != 0) return false;
    Set_Busy_Pointer(-1);
    target = nv::model::Strip_Extension(chosen);
    return true;
  };
  // Steps 2 and 3.
  if (one_only) {
    target = name;
  } else {
    int32_t a = NV_ID_NO;
    if (!g.Current_Model.empty())
      a = box(fmsg::kDeleteOpenModel, fmsg::kTitleMessage,
              NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) {
      target = g.Current_Model;
      one_only = true;
    } else if (!choose(fmsg::kDeleteCaption)) {
      return;
    }
  }
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    // Steps 4 to 7. The question names the model the name takes.
    const std::optional<std::string> named = model_named(target);
    if (named) target = *named;
    if (!named) {
      g.Dialog_Result = -1;
    } else if (!ask_yes(fmsg::really_delete(target), fmsg::kTitleMessage, NV_MB_DEFBUTTON2)) {
      g.Dialog_Result = -1;
    } else if (nv::model::Same_Model(target, g.Current_Model) &&
               !ask_yes(fmsg::kDeleteCurrent, fmsg::kTitleError)) {
      g.Dialog_Result = -1;
    } else {
      if (nv::model::Same_Model(target, g.Current_Model) && Close_Model(1, 0) != 0) return;
      if (model_locked(target)) {
        error_box(nv::model::Locked_Model_Text(target, fmsg::kDeleteLocked));
        g.Dialog_Result = -1;
      } else {
        recycle_own_set(target);
        box(fmsg::kDeleteDone, fmsg::kTitleMessage, NV_MB_INFORMATION);
      }
    }
    // Steps 8 and 9. The next round only when the user asks for it: the
    // answer defaults to No, so a stray Enter ends the command.
    Set_Busy_Pointer(0);
    if (one_only) return;
    if (!ask_yes(fmsg::kDeleteAnother, fmsg::kTitleMessage, NV_MB_DEFBUTTON2) ||
        !choose(fmsg::kDeleteAnotherCaption)) {
      g.Dialog_Result = -1;
      return;
    }
  }
}

void Restore_Model_Backup() {
  SettingsGlobals& g = settings_globals();
  if (g.Current_Model.empty()) return;
  const std::string base = g.Current_Model;
  // Step 1.
  if (!folder_exists(with_trailing_separator(nv::model::Get_Dir_Part(base)))) {
    error_box(fmsg::kDriveMissing);
    return;
  }
  if (model_locked(base)) {
    box(nv::model::Locked_Model_Text(base, wmsg::kHeaderReadOnly), fmsg::kTitleWarning, NV_MB_CRITICAL);
    return;
  }
  // The model's own files and backups, as they stand under its name: a
  // backup of a model whose name differs in case is that model's.
  const std::vector<std::string> own = nv::model::Model_File_Names(base);
  const std::string stem = nv::model::Get_File_Part(base), folder = base.substr(0, base.size() - stem.size());
  auto own_file = [&](const std::string& suffix) {
    for (const std::string& n : own)
      if (nv::platform::ascii_iequals(std::string_view(n).substr(stem.size()), suffix)) return folder + n;
    return std::string();
  };
  // With no backup to bring back, the close and reopen would only drop the
  // changes the question below warns of: it is said, and nothing changes.
  const auto data_exts = extensions(1);
  if (std::none_of(data_exts.begin(), data_exts.end(),
                   [&](const std::string& ext) { return !own_file(ext + ".bak").empty(); })) {
    box(fmsg::no_backups(base), fmsg::kTitleMessage, NV_MB_INFORMATION);
    return;
  }
  // Step 2. Saving now would turn the changes into the very backups that
  // are to come back: the changes are dropped, after asking. A saved model
  // is asked for too, by name: its saved files are about to change places.
  if (Model_Changed()) {
    if (!ask_yes(fmsg::kRestoreUnsaved, fmsg::kTitleWarning, NV_MB_DEFBUTTON2)) return;
  } else if (!ask_yes(fmsg::restore_ask(base), fmsg::kTitleWarning, NV_MB_DEFBUTTON2)) {
    return;
  }
  Drop_Model_Changes();
  if (Close_Model(0, 0) != 0) return;
  // Steps 3 and 4: each data file changes places with its backup; a failure
  // takes back every exchange made, so the files stay of one state.
  Set_Busy_Pointer(-1);
  std::vector<Swap> swaps;
  std::string failed;
  for (const auto& ext : data_exts) {
    const std::string file = own_file(ext);
    Swap s{file.empty() ? base + ext : file, own_file(ext + ".bak"), {}};
    if (s.bak.empty()) continue;
    if (!file.empty()) s.tmp = swap_name(s.file);
    bool ok = step_swap(s);
    swaps.push_back(s);
    if (!ok) {
      failed = s.file;
      break;
    }
  }
  if (!failed.empty())
    for (auto it = swaps.rbegin(); it != swaps.rend(); ++it) undo_swap(*it);
  Set_Busy_Pointer(0);
  if (!failed.empty()) error_box(fmsg::restore_failed(failed));
  // Steps 5 and 6.
  g.Current_Model = base;
  g.Dialog_Result = 0;
  Open_Model(-1, 1);
  if (g.Current_Model.empty()) return;
  nv::model::Set_Main_Caption(g.Current_Model);
  if (!failed.empty()) return;
  if (g.Preferences[1] != 0) box(fmsg::kRestoreDone, fmsg::kTitleReminder, NV_MB_INFORMATION);
  Set_Solution_State(0);
  Show_Status(fmsg::restored(swaps.size(), base));
}

void Purge_Model_Files() {
  SettingsGlobals& g = settings_globals();
  if (g.Current_Model.empty()) return;
  if (!ask_yes(fmsg::kPurgeAsk, fmsg::kTitleWarning, NV_MB_DEFBUTTON2)) return;
  if (model_locked(g.Current_Model)) {
    box(nv::model::Locked_Model_Text(g.Current_Model, wmsg::kHeaderReadOnly), fmsg::kTitleWarning,
        NV_MB_CRITICAL);
    return;
  }
  int32_t count = 0;
  for (const auto& ext : extensions(0)) {
    std::string file = g.Current_Model + ext;
    if (exists(file + ".bak")) count += nv::model::Delete_File_If_Exists(file + ".bak");
    std::string native = nv::model::find_file_on_disk(file);
    std::error_code ec;
    if (!native.empty() && fs::is_regular_file(native, ec) && fs::file_size(native, ec) == 0 && !ec)
      count += nv::model::Delete_File_If_Exists(file);
  }
  box(fmsg::purged(count), fmsg::kTitleMessage, NV_MB_INFORMATION);
}

void Restore_Sample_Models() {
  SettingsGlobals& g = settings_globals();
  // Step 1.
  if (Close_Model(1, 0) != 0) return;
  // Steps 2 and 3.
  const std::string folder = sample_folder();
  if (!folder_exists(folder)) {
    error_box(fmsg::samples_missing(folder));
    return;
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(to_native_path(folder), ec)) {
    std::string n = e.path().filename().string();
    if (!n.empty() && n[0] != '.' && e.is_regular_file(ec)) names.push_back(from_native_path(n));
  }
  // A sample model takes the place of a model of its name whole: that
  // model's other files (its settings and reports among them) give way
  // with those the sample replaces, so none is read with the sample.
  std::vector<std::string> others;
  for (const auto& n : names) {
    const std::string ext = nv::model::Get_Extension(n);
    if (!nv::platform::ascii_iequals(ext, "hdr") && !nv::platform::ascii_iequals(ext, ".hdr")) continue;
    for (const std::string& f : nv::model::Model_File_Names(g.Model_Folder + nv::model::Strip_Extension(n))) {
      const auto same = [&](const std::string& m) { return nv::platform::ascii_iequals(m, f); };
      if (std::none_of(names.begin(), names.end(), same) && std::none_of(others.begin(), others.end(), same))
        others.push_back(f);
    }
  }
  // A sample that would replace a file another copy holds, or a read-only
  // one: nothing is copied.
  for (const auto* list : {&names, &others})
    for (const auto& n : *list)
      if (nv::model::File_Exists(g.Model_Folder + n, 1) == 2) {
        error_box(wmsg::kNameReadOnly);
        return;
      }
  // Step 4. The user's files of the same names go to the trash first; a
  // sample put in place of one takes its bits (a private model stays so).
  Set_Busy_Pointer(-1);
  int32_t count = 0, copied = 0;
  std::vector<std::string> trashed;
  for (const auto& n : others)
    if (nv::model::Recycle_File(g.Model_Folder + n).value_or(1) == 0) trashed.push_back(n);
  for (const auto& n : names) {
    ++count;
    std::string dst = g.Model_Folder + n;
    int bits = -1;
    if (exists(dst)) {
      bits = nv::platform::copy_mode_for(to_native_path(folder + n), nv::model::find_file_on_disk(dst));
      if (nv::model::Recycle_File(dst).value_or(0) != 0) continue;
      trashed.push_back(n);
    }
    // Made with those bits, never the sample's own first.
    if (!nv::model::Copy_File_Checked(folder + n, dst, bits)) continue;
    ++copied;
  }
  Set_Busy_Pointer(0);
  // Step 5. What was replaced is named whether reminders are on or not: a
  // user who saved work under a sample's name learns where it went.
  std::string text = g.Reminders_On != 0 ? fmsg::samples_restored(count) : std::string();
  if (!trashed.empty()) text += (text.empty() ? "" : "\n\n") + fmsg::samples_replaced(trashed);
  if (!text.empty())
    box(text, g.Reminders_On != 0 ? fmsg::kTitleReminder : fmsg::kTitleMessage, NV_MB_INFORMATION);
  Show_Status(std::to_string(copied) + " Sample Files Restored To " + g.Model_Folder +
              (trashed.empty() ? std::string() : fmsg::samples_replaced_status(trashed.size())));
}

}  // namespace nv::shell
