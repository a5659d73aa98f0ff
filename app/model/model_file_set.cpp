#include "model/model_file_set.h"

#include <unistd.h>

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_messages.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/window_seams.h"
#include "model/library_calls.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"

namespace nv::model {

const ModelFileKind kModelFileSet[kModelFileCount] = {
    {".bom.csv", false}, {".car.csv", false}, {".cas.csv", false}, {".aat", true},  {".cdb", true},
    {".cdt", true},      {".fav", true},      {".dck", false},     {".dft", true},  {".err", false},
    {".fac", true},      {".fdt", true},      {".grf", true},      {".gtx", true},  {".hdr", true},
    {".img", true},      {".mar.csv", false}, {".mas.csv", false}, {".ndt", true},  {".nts", true},
    {".bom", true},      {".pdb", true},      {".pdt", true},      {".prp", true},  {".pvw", false},
    {".run", true},      {".rdx", true},      {".slg", false},     {".sum", false}, {".trc", false},
    {".ugd", true},      {".unq.txt", false}, {".vew", true},      {".vtx", true},  {".ndb", true},
    {".tbd", true},      {".prj", true},
};

// Each with its writer: the data check's settings, the change log, the
// sizing log, the solver's exceptions, the model comparison, the size
// update report, the two calculators' reports, the load summary, the node
// error list, the link ID checks and the customer position report; then
// the files of the previous release's set that this release's has not,
// which the export to that release writes under a model's name.
const char* const kModelSideFiles[kModelSideFileCount] = {
    ".chk",          ".clg",         ".plg",     ".exc",     ".cmp",    ".upmlog",
    ".clc_pipe.rpt", ".clc_div.rpt", ".lsm.csv", ".ner.csv", ".2x.cid", ".bad.cid",
    ".bad.cxy",      ".vdt",         ".ftg",     ".cat",     ".pat",
};

namespace {

constexpr const char* kSupportFiles[] = {".dft", ".fac", ".grf", ".hdr", ".prj", ".prp", ".tbd"};

}  // namespace

ModelFileSetState& model_file_set() {
  static ModelFileSetState s;
  return s;
}

void reset_model_file_set() { model_file_set() = ModelFileSetState{}; }

int16_t List_Model_Files(std::vector<std::string>& list, int16_t mode) {
  list.clear();
  if (mode != 0 && mode != 1) return 0;
  for (const auto& k : kModelFileSet)
    if (mode == 0 || k.data) list.emplace_back(k.ext);
  return static_cast<int16_t>(list.size());
}

namespace {
// The bytes of a model's name as the file system takes it, its header's
// extension aside.
std::size_t model_name_bytes(std::string_view base) {
  std::string native = nv::shell::to_native_path(base);
  const std::size_t slash = native.find_last_of('/');
  if (slash != std::string::npos) native.erase(0, slash + 1);
  if (native.size() > 4 && nv::platform::ascii_upper(native.substr(native.size() - 4)) == ".HDR")
    native.resize(native.size() - 4);
  return native.size();
}
}  // namespace

bool Model_Name_Too_Long(std::string_view base) { return model_name_bytes(base) > kModelNameBytes; }

std::string Model_Name_Refusal(std::string_view base) {
  return Model_Name_Too_Long(base) ? nv::shell::msg::model_name_too_long(model_name_bytes(base), kModelNameBytes)
                                   : std::string();
}

std::string Locked_Model_Text(std::string_view base, const char* usual) {
  const std::string why = Model_Name_Refusal(base);
  return why.empty() ? std::string(usual) : why;
}

int16_t Any_Model_File_Locked(std::string_view base) {
  // The program's own header lock would make its own header look held.
  Hold_Header_Open(0);
  std::vector<std::string> exts;
  List_Model_Files(exts, 0);
  int16_t locked = 0;
  for (const auto& ext : exts)
    if (Is_File_Locked(std::string(base) + ext) != 0) {
      locked = 1;
      break;
    }
  Hold_Header_Open(1);
  return locked;
}

namespace {

std::string native_stem(const std::string& native) {
  const std::size_t slash = native.find_last_of('/');
  return slash == std::string::npos ? native : native.substr(slash + 1);
}
std::string native_folder(const std::string& native) {
  const std::size_t slash = native.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : native.substr(0, slash);
}

// The place of an extension in the set's order, its backup after it; the
// side files and any other after the set.
int extension_rank(std::string ext) {
  ext = nv::platform::ascii_upper(ext);
  const bool bak = ext.size() > 4 && ext.compare(ext.size() - 4, 4, ".BAK") == 0;
  if (bak) ext.resize(ext.size() - 4);
  int k = 0;
  for (; k < kModelFileCount; ++k)
    if (ext == nv::platform::ascii_upper(kModelFileSet[k].ext)) break;
  if (k == kModelFileCount)
    for (int j = 0; j < kModelSideFileCount; ++j)
      if (ext == nv::platform::ascii_upper(kModelSideFiles[j])) k = kModelFileCount + j;
  return 2 * k + (bak ? 1 : 0);
}

}  // namespace

std::vector<std::string> Model_File_Names(std::string_view base, const std::vector<std::string>& more) {
  // The model's name as its header stands (its extension in any case); a
  // model whose name differs only in case is another one, never this set.
  const std::string header = Model_Stands(base) ? find_file_on_disk(std::string(base) + ".hdr") : std::string();
  const std::string native =
      header.size() > 4 ? header.substr(0, header.size() - 4) : nv::shell::to_native_path(base);
  const std::string stem = native_stem(native);
  std::vector<std::string> exts(more);
  for (const auto& k : kModelFileSet) exts.emplace_back(k.ext);
  for (const char* ext : kModelSideFiles) exts.emplace_back(ext);
  std::vector<std::string> wanted;
  for (const std::string& ext : exts)
    for (const std::string& e : {ext, ext + ".bak"}) wanted.push_back(nv::platform::ascii_upper(e));
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(native_folder(native), ec)) {
    const std::string n = e.path().filename().string();
    // The model's own name as it stands: a name that differs in case is
    // another model's on this system, as the open finds it.
    if (n.size() <= stem.size() || n.compare(0, stem.size(), stem) != 0) continue;
    const std::string ext = nv::platform::ascii_upper(n.substr(stem.size()));
    if (std::find(wanted.begin(), wanted.end(), ext) == wanted.end()) continue;
    std::error_code sec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(e.path(), sec))) continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const int ra = extension_rank(a.substr(stem.size())), rb = extension_rank(b.substr(stem.size()));
    return ra != rb ? ra < rb : a < b;
  });
  return names;
}

namespace {

// The error a block written into the folder meets now; 0 when it goes.
int error_writing_in(const std::string& folder) {
  std::string name = folder + "/.nvprobe-XXXXXX";
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) return errno;
  static const std::vector<char> block(1 << 16, 0);
  int err = 0;
  for (std::size_t done = 0; done < block.size() && err == 0;) {
    const ssize_t w = ::write(fd, block.data() + done, block.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0)
      err = w < 0 ? errno : ENOSPC;
    else
      done += std::size_t(w);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  ::unlink(buf.data());
  return err;
}

}  // namespace

std::string Write_Failure_Words(const std::string& native_folder, int err) {
  namespace msg = nv::shell::msg;
  const std::string folder = nv::shell::from_native_path(native_folder);
  if (err == ELOOP || err == EMLINK) return msg::kNameIsALink;
  // An error seen while writing may be left from another call; what a
  // write into the folder meets now is sure. When that goes, only a want
  // of room or a file grown too big still explains the failure.
  const int now = error_writing_in(native_folder);
  if (now != 0)
    err = now;
  else if (err != ENOSPC && err != EDQUOT && err != EFBIG)
    err = 0;
  switch (err) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return msg::no_room_in(folder);
    case EACCES:
    case EPERM:
      return msg::no_permission_in(folder);
    case EROFS:
      return msg::read_only_disk(folder);
    case EFBIG:
      return msg::too_large_in(folder);
    case ENOENT:
    case ENOTDIR:
      return msg::folder_missing(folder);
    default:
      return msg::write_refused(folder, std::strerror(err));
  }
}

std::string Settings_Not_Written_Text(const std::string& path, int err) {
  const std::string native = nv::shell::to_native_path(path);
  std::string why = Write_Failure_Words(std::filesystem::path(native).parent_path().string(), err);
  if (why.empty() && err != 0) why = std::strerror(err);
  while (!why.empty() && why.back() == '.') why.pop_back();
  return std::string(nv::model::msg::kErrorReadingOrWritingPrefix) + path + (why.empty() ? "" : " - " + why) + "...";
}

namespace {
bool side_file_heard(bool ok, const std::string& path) {
  if (ok) return true;
  const int err = errno;
  static std::set<std::string> said;
  if (said.insert(path).second)
    nv::platform::msg_box(Settings_Not_Written_Text(path, err), nv::model::msg::kErrorTitle,
                          NV_MB_EXCLAMATION);
  return false;
}
}  // namespace

bool Side_File_Opened(nv::platform::VbTextWriter& w, const std::string& path) {
  errno = 0;
  return side_file_heard(w.open_replace(path), path);
}

bool Side_File_Closed(nv::platform::VbTextWriter& w) {
  if (!w.is_open()) return true;
  const std::string path = w.path();
  errno = 0;
  return side_file_heard(w.close(), path);
}

void Backup_Model_Files(std::string_view base, int16_t recycle) { Backup_Model_Files_Except(base, recycle, {}); }

void Backup_Model_Files_Except(std::string_view base, int16_t recycle, const std::vector<std::string>& skip) {
  std::vector<std::string> exts;
  List_Model_Files(exts, 1);
  for (const auto& ext : exts) {
    if (std::find(skip.begin(), skip.end(), ext) != skip.end()) continue;
    std::string file = std::string(base) + ext;
    bool header = ext == ".hdr";
    if (header) Hold_Header_Open(0);
    nv::shell::Copy_File_Chunked(file, file + ".bak", recycle);
    if (header) Hold_Header_Open(1);
  }
}

void Start_Model_With_Bits_Of(std::string_view to, std::string_view from) {
  if (from.empty()) return;
  const std::string header = nv::shell::to_native_path(std::string(to) + ".hdr");
  // Never wider than any file of from's (its header may be missing, or a
  // folder may stand in its place).
  const int bits = nv::platform::model_files_mode(nv::shell::to_native_path(std::string(from)));
  if (bits < 0 || nv::platform::is_regular_file_path(header)) return;
  if (std::FILE* f = nv::platform::open_with_mode(header, "wb", bits)) std::fclose(f);
}

namespace {

// The innermost keeper of the error boxes shown, and the box hook it took
// the place of.
ErrorBoxesKept* g_keeper = nullptr;
NvMsgBoxFn g_shown_before = nullptr;

}  // namespace

int32_t keep_or_show(const char* text, const char* title, int32_t flags) {
  const int32_t icon = flags & 0x70;
  if (g_keeper && (icon == NV_MB_CRITICAL || icon == NV_MB_EXCLAMATION) && (flags & 0x0F) == NV_MB_OK) {
    g_keeper->kept_.emplace_back(text ? text : "");
    return NV_ID_OK;
  }
  return g_shown_before ? g_shown_before(text, title, flags) : NV_ID_OK;
}

namespace {

// An empty file copied as an empty file with the bits a copy takes; false
// for a source that is not empty (a copy that came out short).
bool make_empty_copy_of(const std::string& from, const std::string& to) {
  const std::string src = nv::shell::to_native_path(from), dst = nv::shell::to_native_path(to);
  std::error_code ec;
  if (std::filesystem::file_size(src, ec) != 0 || ec) return false;
  std::FILE* f = nv::platform::open_with_mode(dst, "wb", nv::platform::copy_mode_for(src, dst));
  return f && std::fclose(f) == 0;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

StagedModelSet::StagedModelSet(std::string_view base)
    : base_(base), native_(nv::shell::to_native_path(base_)) {
  const std::string stem = native_stem(native_);
  errno = 0;
  folder_ = nv::platform::make_private_folder(native_folder(native_), "." + stem + ".nvsave-");
  if (folder_.empty()) {
    folder_error_ = errno;
    return;
  }
  staged_ = folder_ + "/" + stem;
}

StagedModelSet::~StagedModelSet() {
  if (folder_.empty()) return;
  // The files at the top are the stage's own; a file of the model's that
  // could not go back or to the trash stays in replaced/, and the folder
  // with it.
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    std::error_code sec;
    if (!fs::is_directory(fs::symlink_status(e.path(), sec))) fs::remove(e.path(), sec);
  }
  fs::remove(folder_ + "/replaced", ec);
  fs::remove(folder_, ec);
}

void StagedModelSet::note_failure(std::string what) {
  // The first error the system gave, while a writer's failure is fresh.
  if (seen_error_ == 0) seen_error_ = errno;
  // A writer names the file it wrote; the user knows it by the model's name.
  replace_all(what, staged_, native_);
  replace_all(what, nv::shell::from_native_path(staged_), base_);
  if (std::find(failures_.begin(), failures_.end(), what) == failures_.end()) failures_.push_back(what);
}

void StagedModelSet::stage_backup(std::string_view ext) {
  const std::string from = base_ + std::string(ext);
  if (staged_.empty() || !nv::platform::is_regular_file_path(nv::shell::to_native_path(from))) return;
  if (!Copy_Whole_File(from, nv::shell::from_native_path(staged_) + std::string(ext) + ".bak"))
    note_failure(nv::shell::to_native_path(from + ".bak"));
}

std::vector<std::string> StagedModelSet::written() const {
  std::vector<std::string> exts;
  if (folder_.empty()) return exts;
  const std::string stem = native_stem(staged_);
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() > stem.size() && n.compare(0, stem.size(), stem) == 0) exts.push_back(n.substr(stem.size()));
  }
  // The set's own order, each file's backup after it; anything else after.
  auto rank = [](const std::string& ext) {
    for (int k = 0; k < kModelFileCount; ++k) {
      const std::string own = kModelFileSet[k].ext;
      if (ext == own) return 2 * k;
      if (ext == own + ".bak") return 2 * k + 1;
    }
    return 2 * kModelFileCount;
  };
  std::sort(exts.begin(), exts.end(), [&](const std::string& a, const std::string& b) {
    const int ra = rank(a), rb = rank(b);
    return ra != rb ? ra < rb : a < b;
  });
  return exts;
}

bool StagedModelSet::commit(bool replace_model, bool keep_backup, const std::vector<std::string>& backed_up) {
  namespace msg = nv::shell::msg;
  const std::vector<std::string> exts = written();
  // Every file of a model standing there, those of the kinds this set
  // writes or sets aside among them (with or without its header: a file
  // left of a model is read with the new set all the same).
  std::vector<std::string> standing;
  if (replace_model) {
    std::vector<std::string> more(aside_);
    for (const std::string& ext : exts)
      if (ext.size() <= 4 || ext.compare(ext.size() - 4, 4, ".bak") != 0) more.push_back(ext);
    standing = Model_File_Names(base_, more);
  }
  const bool replacing = !standing.empty();
  replaced_words_ = replacing ? msg::replaced_model_kept(base_) : std::string();
  whole_ = true;
  reason_.clear();
  if (staged_.empty()) {
    note_failure(native_folder(native_));
    reason_ = Write_Failure_Words(native_folder(native_), folder_error_);
  } else if (!failures_.empty()) {
    reason_ = Write_Failure_Words(native_folder(native_), seen_error_);
  }
  // A folder where a file of the set goes is none of the model's files.
  for (const std::string& ext : exts) {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(native_ + ext, ec)))
      note_failure(reason_ = msg::name_is_folder(native_ + ext));
  }
  if (!reason_.empty()) note_failure(reason_);
  if (!failures_.empty()) return false;
  std::vector<nv::platform::StagedFile> files;
  for (const std::string& ext : exts) {
    // A backup written into the stage takes the old backup's place.
    const bool is_backup = ext.size() > 4 && ext.compare(ext.size() - 4, 4, ".bak") == 0;
    const bool backup = !is_backup && (keep_backup || std::find(backed_up.begin(), backed_up.end(), ext) !=
                                                          backed_up.end());
    files.push_back({staged_ + ext, native_ + ext, backup});
  }
  for (const std::string& ext : aside_)
    if (nv::platform::is_regular_file_path(native_ + ext)) files.push_back({{}, native_ + ext, true});
  // A model standing under the name steps aside into the stage before any
  // file of the new set moves, and comes back if a later rename fails.
  const std::string replaced = folder_ + "/replaced";
  if (replacing) {
    std::error_code ec;
    std::filesystem::create_directory(replaced, ec);
    const std::string folder = native_folder(native_);
    std::vector<nv::platform::StagedFile> old;
    for (const std::string& name : standing)
      old.push_back({{}, folder + "/" + name, false, replaced + "/" + name});
    files.insert(files.begin(), old.begin(), old.end());
  }
  std::vector<nv::platform::NotPutBack> left;
  if (!nv::platform::put_staged_in_place(files, &left)) {
    note_failure(base_);
    for (const auto& l : left)
      note_failure(
          msg::file_not_put_back(nv::shell::from_native_path(l.place), nv::shell::from_native_path(l.at)));
    if (!left.empty()) {
      whole_ = false;
      if (replacing) replaced_words_ = msg::replaced_model_not_back(base_);
    }
    return false;
  }
  if (replacing) {
    // Every file of the model set aside goes to the trash, recorded at the
    // place it stood under its own name, not in the stage, which goes once
    // empty. Any file the model walk does not know by name (of the kinds
    // this set sets aside) goes the same way; what the trash does not take
    // stays in the folder, and the words say where.
    const std::string folder = native_folder(native_);
    nv::shell::window_seams().Recycle_Model_Files(nv::shell::from_native_path(replaced + "/" + native_stem(native_)),
                                                  nv::shell::from_native_path(native_));
    std::error_code ec;
    std::vector<std::string> left_over;
    for (const auto& e : std::filesystem::directory_iterator(replaced, ec))
      left_over.push_back(e.path().filename().string());
    for (const std::string& name : left_over)
      Recycle_File(nv::shell::from_native_path(replaced + "/" + name),
                   nv::shell::from_native_path(folder + "/" + name));
    const bool all_trashed = std::filesystem::is_empty(replaced, ec) && !ec;
    replaced_words_ = all_trashed ? msg::replaced_model_trashed(base_)
                                  : msg::replaced_model_left(base_, nv::shell::from_native_path(replaced));
    nv::shell::Show_Status(replaced_words_);
  }
  return true;
}

ErrorBoxesKept::ErrorBoxesKept() : outer_(g_keeper) {
  if (!outer_) {
    NvPlatformHooks h = nv::platform::hooks();
    g_shown_before = h.msg_box;
    h.msg_box = keep_or_show;
    nv::platform::set_hooks(&h);
  }
  g_keeper = this;
}

ErrorBoxesKept::~ErrorBoxesKept() {
  g_keeper = outer_;
  if (outer_) return;
  NvPlatformHooks h = nv::platform::hooks();
  h.msg_box = g_shown_before;
  nv::platform::set_hooks(&h);
  g_shown_before = nullptr;
}

StagedModelSet::Writing::~Writing() {
  for (const std::string& text : boxes_.kept()) set_.note_failure(text);
}

bool Copy_Whole_File(const std::string& from, const std::string& to) {
  // Each copy starts by clearing Dialog_Result: a failure is seen at once.
  return nv::shell::Copy_File_Chunked(from, to, 0) == 1 ||
         (nv::shell::settings_globals().Dialog_Result == 0 && make_empty_copy_of(from, to));
}

void Copy_Model_Files(std::string_view from, std::string_view to) {
  auto& dialog_result = nv::shell::settings_globals().Dialog_Result;
  // The copy is made whole beside the target and put in its place only
  // then: a copy that fails half way leaves the target as it was.
  StagedModelSet stage(to);
  const std::string into = nv::shell::from_native_path(stage.staged_base());
  if (!into.empty()) {
    // The copy routine's own box (its words guess at the path) gives way
    // to one box after, naming the file and why.
    const ErrorBoxesKept quiet;
    bool failed = false;
    for (const auto& k : kModelFileSet) {
      for (const std::string& ext : {std::string(k.ext), std::string(k.ext) + ".bak"}) {
        const std::string src = std::string(from) + ext, dst = into + ext;
        if (File_Exists(src, 0) == 0) continue;
        // An empty file of the set is copied as it is: the copy is the whole set.
        if ((failed = !Copy_Whole_File(src, dst))) {
          stage.note_failure(std::string(to) + ext);
          break;
        }
      }
      if (failed) break;
    }
  }
  dialog_result = 0;
  if (stage.commit(true, false)) return;
  // The copy could not be made or take the target's place: the target is
  // as it was, and the box says so and why.
  std::string text = stage.reason().empty()
                         ? nv::shell::msg::copy_error(std::string(to))
                         : nv::shell::msg::copy_failed_because(std::string(to), stage.reason());
  for (const std::string& f : stage.failures())
    if (f != std::string(to) && f != stage.reason()) text += "\r\n" + f;
  if (!stage.replaced_words().empty()) text += "\r\n\r\n" + stage.replaced_words();
  nv::platform::msg_box(text, nv::shell::msg::kTitleError, NV_MB_CRITICAL);
  dialog_result = -1;
}

void Copy_Support_Files(std::string_view from, std::string_view to) {
  for (const char* ext : kSupportFiles) {
    std::string src = std::string(from) + ext;
    if (File_Exists(src, 0) != 0) nv::shell::Copy_File_Chunked(src, std::string(to) + ext, 0);
  }
}

void Clear_Model_Store() {
  ModelFileSetState& s = model_file_set();
  s.Last_Customer_Created = s.Last_Pipe_Created = s.Last_Node_Created = 0;
  const LibraryCalls& c = library_calls();
  auto cdt = [&](int32_t code) {
    if (c.SetCdtVal) c.SetCdtVal(0, code, "", 0);
  };
  auto ndt = [&](int32_t code) {
    if (c.SetNdtVal) c.SetNdtVal(0, code, "", 0);
  };
  auto pdt = [&](int32_t code) {
    if (c.SetPdtVal) c.SetPdtVal(0, code, "", 0);
  };
  auto ugd = [&](int32_t code) {
    if (c.SetUgdVal) c.SetUgdVal(0, code, 0);
  };
  auto fac = [&](int32_t code) {
    if (c.SetFacVal) c.SetFacVal(1, code, "", 0);
  };
  cdt(448);
  fac(13);
  if (c.SetGtxVal) c.SetGtxVal(0, 615, "", 0);
  ndt(368);
  pdt(100);
  ugd(726);
  if (c.SetVtxVal) c.SetVtxVal(0, 807, 0);
  cdt(447);
  fac(12);
  ndt(369);
  ndt(370);
  pdt(101);
  ugd(729);
  if (c.SetGrpId) c.SetGrpId(0);
}

void Set_Main_Caption(std::string_view name) {
  ModelFileSetState& s = model_file_set();
  const std::string& base = nv::shell::startup_globals().Caption_Base;
  s.Main_Caption = name.empty() ? base : base + " - " + std::string(name);
  if (QWidget* main = nv::shell::neighbour_seams().Main_Window())
    main->setWindowTitle(QString::fromStdString(nv::platform::ansi_to_utf8(s.Main_Caption)));
}

void Unload_Other_Forms(int16_t mode) {
  std::vector<std::string> keep;
  if (mode == 18) keep = {"GDI", "Pop_Cmd_List"};
  if (mode == 86) keep = {"SetProject"};
  if (mode == 90) keep = {"SetZip"};
  // A form is known by its object name, else by its class name.
  auto name_of = [](QWidget* w) {
    std::string n = w->objectName().toStdString();
    if (!n.empty()) return n;
    n = w->metaObject()->className();
    size_t colon = n.rfind(':');
    return colon == std::string::npos ? n : n.substr(colon + 1);
  };
  // The loaded forms, the main window first: closed from the last loaded.
  auto& forms = nv::shell::form_placement_state().loaded_forms;
  for (size_t i = forms.size(); i-- > 1;) {
    QPointer<QWidget> f = forms[i];
    if (f && std::find(keep.begin(), keep.end(), name_of(f)) != keep.end()) continue;
    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(i));
    nv::shell::Unload_Loaded_Form(f);
  }
}

}  // namespace nv::model
