#include "shell/SetZip.h"

#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_menu_messages.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_types.h"
#include "model/file_moves.h"
#include "model/model_file_set.h"
#include "model/model_version.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::shell {

namespace fs = std::filesystem;

const BundleOption kBundleOptions[7] = {{1, "Include Model Files"},
                                        {2, "Include Attached Background Image Files"},
                                        {3, "Include Assigned Property Tables"},
                                        {4, "Include Attached Attribute Files"},
                                        {5, "Include Assigned Attribute Field Lists"},
                                        {6, "Exclude Backup Files"},
                                        {7, "Include User Graphic Image Files"}};

BundleRoomHook& bundle_room_hook() {
  static BundleRoomHook hook = nullptr;
  return hook;
}

BundleState& bundle_state() {
  static BundleState s;
  return s;
}
void reset_bundle_state() { bundle_state() = BundleState{}; }

namespace {

bool exists(const std::string& path) { return neighbour_seams().File_Exists(path, 0) != 0; }

// File names compare without regard to ASCII case, as the model's own files do.
std::string folded(std::string_view s) { return nv::platform::ascii_upper(s); }

int32_t zip_code(zip_t* za) { return zip_error_code_zip(zip_get_error(za)); }

// The folder's layer files: a layer's file and its .lyr companion.
void add_layer_file(std::vector<std::string>& list, const std::string& file,
                    const std::function<void(const std::string&)>& add) {
  (void)list;
  if (!exists(file)) return;
  add(file);
  std::string lyr = strip_extension(file) + ".lyr";
  if (exists(lyr)) add(lyr);
}

std::string image_layer_name(int32_t layer) {
  char buf[512] = {};
  GetImgVal(layer, buf, 1);
  return Buffer_To_Text(buf, 0);
}

std::vector<AttLink> attribute_links() {
  MenuSeams& m = menu_seams();
  return {m.Att_Link(kAttCustomers), m.Att_Link(kAttPipes), m.Att_Link(kAttNodes)};
}

}  // namespace

// -- The zip work.

// A folder of the program's beside the files it works on (this user's
// only, mkdtemp makes it 0700), on the same file system so its files move
// out by a rename.
struct WorkFolder {
  std::string path;
  explicit WorkFolder(const std::string& folder, const char* prefix = ".nvunbundle-") {
    std::string tmpl = folder + "/" + prefix + "XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) path = buf.data();
  }
  // The work's own files go; a user's file set aside under replaced/ that
  // could not go back or to the trash stays, and the folders it is in.
  ~WorkFolder() {
    if (path.empty()) return;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path, ec)) {
      std::error_code sec;
      if (!fs::is_directory(fs::symlink_status(e.path(), sec))) fs::remove(e.path(), sec);
    }
    remove_empty_folders(path + "/replaced");
    fs::remove(path, ec);
  }
  static void remove_empty_folders(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (fs::is_directory(fs::symlink_status(e.path(), ec))) remove_empty_folders(e.path().string());
    fs::remove(folder, ec);  // only when empty
  }
};

// The bits a bundle of these files has: never wider than any file bundled
// (a private model's tables bundled alone stay private), nor than the
// bundle it replaces or, new, its model's; with nothing bundled that
// stands, those.
int bundle_bits(const std::vector<std::string>& files, const std::string& target) {
  std::vector<std::string> native;
  for (const std::string& f : files) native.push_back(to_native_path(f));
  const int bundled = nv::platform::narrowest_file_mode(native), kept = nv::platform::kept_file_mode(target);
  return bundled < 0 ? kept : kept < 0 ? bundled : bundled & kept;
}


int32_t build_bundle(const std::string& zip_path, const std::vector<std::string>& files, int32_t& added) {
  added = 0;
  // Built under a temporary name: the old bundle stays until the new one
  // is complete.
  const std::string target = to_native_path(zip_path);
  // Written in a folder of this user's alone, libzip's own temporary file
  // with it, and given the model's bits before it takes its name: a private
  // model's bundle is never open to others, not while it is written either.
  const fs::path target_path(target);
  WorkFolder work(target_path.has_parent_path() ? target_path.parent_path().string() : std::string("."),
                  ".nvbundle-");
  if (work.path.empty()) return ZIP_ER_TMPOPEN;
  const std::string tmp = work.path + "/" + target_path.filename().string();
  std::error_code ec;
  int err = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
  if (!za) return err != 0 ? err : ZIP_ER_OPEN;
  for (const std::string& f : files) {
    std::string native = to_native_path(f);
    if (!fs::is_regular_file(native, ec)) continue;  // a named file that is not there is left out
    zip_source_t* src = zip_source_file(za, native.c_str(), 0, 0);
    if (!src) {
      int32_t code = zip_code(za);
      zip_discard(za);
      return code;
    }
    std::string entry = fs::path(native).filename().string();
    if (zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(src);
      int32_t code = zip_code(za);
      if (code == ZIP_ER_EXISTS) continue;  // a second file of that name
      zip_discard(za);
      return code;
    }
    ++added;
  }
  if (added == 0) {
    zip_discard(za);
    return ZIP_ER_NOENT;
  }
  if (zip_close(za) != 0) {
    int32_t code = zip_code(za);
    zip_discard(za);
    fs::remove(tmp, ec);
    return code;
  }
  nv::platform::give_file_mode(tmp, bundle_bits(files, target));
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    added = 0;
    return ZIP_ER_RENAME;
  }
  return 0;
}

int32_t examine_bundle(const std::string& zip_path) {
  // An empty file is an archive without entries.
  std::error_code ec;
  if (fs::is_regular_file(to_native_path(zip_path), ec) && fs::file_size(to_native_path(zip_path), ec) == 0)
    return 0;
  int err = 0;
  zip_t* za = zip_open(to_native_path(zip_path).c_str(), ZIP_RDONLY, &err);
  if (!za) return -(err != 0 ? err : ZIP_ER_OPEN);
  int32_t n = static_cast<int32_t>(zip_get_num_entries(za, 0));
  zip_discard(za);
  return n;
}

namespace {

// A temporary folder inside the target folder, removed with what it holds.

// The bytes an entry declares it holds; none when the bundle does not say.
std::optional<zip_uint64_t> declared_size(zip_t* za, zip_uint64_t i) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  return st.size;
}

int64_t free_bytes(const std::string& folder) {
  if (bundle_room_hook()) {
    const int64_t hooked = bundle_room_hook()(folder);
    if (hooked >= 0) return hooked;
  }
  struct statvfs fs_info {};
  if (::statvfs(folder.c_str(), &fs_info) != 0) return -1;
  return int64_t(fs_info.f_bavail) * int64_t(fs_info.f_frsize);
}

// Written into a file made anew in the work folder, never more than the
// entry declares: a bundle whose entry unpacks past its size is stopped
// there, its file removed.
int32_t copy_entry(zip_t* za, zip_uint64_t i, const std::string& out_path, zip_uint64_t declared) {
  zip_file_t* zf = zip_fopen_index(za, i, 0);
  if (!zf) return zip_code(za);
  std::FILE* out = nv::platform::create_new_file(out_path);
  int32_t code = out ? 0 : ZIP_ER_WRITE;
  zip_uint64_t written = 0;
  char buf[65536];
  while (code == 0) {
    zip_int64_t n = zip_fread(zf, buf, sizeof buf);
    if (n < 0) {
      code = zip_error_code_zip(zip_file_get_error(zf));
      if (code == 0) code = ZIP_ER_READ;
      break;
    }
    if (n == 0) break;
    if (zip_uint64_t(n) > declared - written) {
      code = kBundleEntryPastItsSize;
      break;
    }
    if (std::fwrite(buf, 1, size_t(n), out) != size_t(n)) code = ZIP_ER_WRITE;
    written += zip_uint64_t(n);
  }
  zip_fclose(zf);
  if (out && std::fclose(out) != 0 && code == 0) code = ZIP_ER_WRITE;
  if (code != 0) ::unlink(out_path.c_str());
  return code;
}

}  // namespace

int32_t extract_bundle(const std::string& zip_path, const std::string& folder, int32_t& files_done,
                       const ExtractQuestions& questions, std::string* words) {
  files_done = 0;
  if (words) words->clear();
  int err = 0;
  zip_t* za = zip_open(to_native_path(zip_path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) return err != 0 ? err : ZIP_ER_OPEN;
  const std::string dest = to_native_path(folder);
  // Everything comes out into a work folder first and moves into place
  // only when every entry came out whole.
  WorkFolder work(dest);
  if (work.path.empty()) {
    zip_discard(za);
    return ZIP_ER_TMPOPEN;
  }
  struct Placed {
    std::string from, to;
  };
  std::vector<Placed> placed;
  std::set<std::string> seen;
  int32_t code = 0;
  zip_int64_t n = zip_get_num_entries(za, 0);
  // A model the bundle brings takes the place of a model of its name
  // whole: the standing model's files the bundle has not (its settings and
  // reports among them) give way too, so none is read with the new one.
  std::vector<std::string> others;
  {
    std::vector<std::string> rels;
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
      const std::string rel = safe_relative_path(raw ? raw : "");
      if (!rel.empty()) rels.push_back(rel);
    }
    // A bundled model replaces the model of its own name as it stands, not
    // one whose name differs in case (two models on this system).
    for (const std::string& rel : rels) {
      if (rel.find('/') != std::string::npos || rel.size() <= 4 || folded(rel.substr(rel.size() - 4)) != ".HDR")
        continue;
      const std::string base = dest + "/" + rel.substr(0, rel.size() - 4);
      std::error_code hec;
      if (!fs::is_regular_file(base + rel.substr(rel.size() - 4), hec)) continue;
      for (const std::string& f : nv::model::Model_File_Names(from_native_path(base))) {
        const std::string to = dest + "/" + f;
        if (std::find(rels.begin(), rels.end(), f) == rels.end() &&
            std::find(others.begin(), others.end(), to) == others.end())
          others.push_back(to);
      }
    }
  }
  // One question for every file the bundle would replace.
  int32_t all_answer = 0;
  if (questions.replace_all) {
    std::vector<std::string> existing;
    std::set<std::string> listed;
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
      const std::string rel = safe_relative_path(raw ? raw : "");
      std::error_code ec;
      if (rel.empty() || !listed.insert(rel).second) continue;
      const std::string to = dest + "/" + rel;
      if (fs::exists(to, ec) && !fs::is_directory(to, ec)) existing.push_back(to);
    }
    existing.insert(existing.end(), others.begin(), others.end());
    if (!existing.empty()) {
      all_answer = questions.replace_all(existing);
      if (all_answer == NV_ID_CANCEL) {
        zip_discard(za);
        return -1;
      }
    }
  }
  if (questions.going_ahead && !questions.going_ahead()) {
    zip_discard(za);
    return -1;
  }
  // What the entries will take, said before anything is written; a bundle
  // needing more than the disk has free is refused whole.
  {
    uint64_t total = 0;
    std::set<std::string> counted;
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
      const std::string name = raw ? raw : "";
      const std::string rel = safe_relative_path(name);
      if (rel.empty() || !counted.insert(rel).second) continue;
      const auto size = declared_size(za, static_cast<zip_uint64_t>(i));
      total += size ? std::min<uint64_t>(*size, UINT64_MAX - total) : 0;
    }
    const int64_t free = free_bytes(dest);
    if (questions.taking) questions.taking(total, free < 0 ? 0 : uint64_t(free));
    if (free >= 0 && total > uint64_t(free)) {
      if (words) *words = smsg::unbundle_no_room(total, uint64_t(free), from_native_path(dest));
      zip_discard(za);
      return kBundleNoRoom;
    }
  }
  for (zip_int64_t i = 0; i < n && code == 0; ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    std::string name = raw ? raw : "";
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) continue;  // a folder entry
    std::string rel = name_below_folder(dest, name);
    if (rel.empty()) {
      code = kBundleUnsafeEntry;
      break;
    }
    if (questions.about_to_extract) questions.about_to_extract(name);
    std::string to = dest + "/" + rel;
    std::error_code ec;
    if (!seen.insert(rel).second) continue;
    if (fs::exists(to, ec)) {
      int32_t answer = all_answer != 0                          ? all_answer
                       : questions.replace && !questions.replace_all ? questions.replace(to)
                                                                     : NV_ID_YES;
      if (answer == NV_ID_CANCEL) {
        code = -1;
        break;
      }
      if (answer != NV_ID_YES) continue;
      if (fs::is_directory(to, ec)) continue;  // a folder is never replaced by a file
    }
    std::string from = work.path + "/f" + std::to_string(i);
    const zip_uint64_t declared =
        declared_size(za, static_cast<zip_uint64_t>(i)).value_or(std::numeric_limits<zip_uint64_t>::max());
    code = copy_entry(za, static_cast<zip_uint64_t>(i), from, declared);
    if (code == kBundleEntryPastItsSize && words) *words = smsg::unbundle_entry_past_size(name, declared);
    if (code == 0) placed.push_back({from, to});
  }
  zip_discard(za);
  if (code != 0) return code;
  // Into place, as one staged set: every file it replaces (and, for a model
  // it brings whole, the standing model's other files) steps aside under
  // its own name below the work folder's replaced/, the new files take
  // their names, and a rename that fails takes every one back. Once all
  // stand, what stepped aside goes to the trash. A file that cannot go
  // back, or to the trash, stays where it is, and the words say where.
  auto say = [&](const std::string& line) {
    if (words) *words += (words->empty() ? "" : "\r\n") + line;
  };
  std::vector<nv::platform::StagedFile> files;
  std::vector<std::pair<std::string, std::string>> asides;  // where each went, where it stood
  auto step_aside = [&](const std::string& to) {
    std::error_code ec;
    const std::string aside = work.path + "/replaced/" + fs::relative(to, dest, ec).string();
    fs::create_directories(fs::path(aside).parent_path(), ec);
    files.push_back({{}, to, false, aside});
    asides.emplace_back(aside, to);
  };
  if (all_answer == NV_ID_YES || (!questions.replace_all && !questions.replace))
    for (const std::string& o : others) step_aside(o);
  for (const Placed& p : placed) {
    std::error_code ec;
    fs::create_directories(fs::path(p.to).parent_path(), ec);
    // The file it replaces gives its bits (else the model's beside it).
    nv::platform::give_file_mode(p.from, nv::platform::kept_file_mode(p.to));
    if (fs::exists(fs::symlink_status(p.to, ec))) step_aside(p.to);
    files.push_back({p.from, p.to, false});
  }
  std::vector<nv::platform::NotPutBack> left;
  if (!nv::platform::put_staged_in_place(files, &left)) {
    for (const auto& l : left) say(msg::file_not_put_back(from_native_path(l.place), from_native_path(l.at)));
    return ZIP_ER_RENAME;
  }
  files_done = static_cast<int32_t>(placed.size());
  bool kept = false;
  for (const auto& [a, stood] : asides) {
    nv::model::Recycle_File(from_native_path(a), from_native_path(stood));
    std::error_code ec;
    kept = kept || fs::exists(fs::symlink_status(a, ec));
  }
  if (kept) say(msg::replaced_files_left(from_native_path(work.path + "/replaced")));
  return 0;
}

// -- The file list of a bundle.

std::vector<std::string> Bundle_File_List(const std::string& model, const std::vector<int16_t>& options) {
  const SettingsGlobals& g = settings_globals();
  auto has = [&](int16_t code) { return std::find(options.begin(), options.end(), code) != options.end(); };
  const std::string folder = nv::model::Get_Dir_Part(model);
  const std::string name = nv::model::Get_File_Part(model);
  std::vector<std::string> list;
  auto add = [&list](const std::string& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
  };
  if (has(1)) {
    if (has(6)) {
      std::vector<std::string> exts;
      nv::model::List_Model_Files(exts, 0);
      for (const auto& ext : exts)
        if (exists(model + ext)) add(model + ext);
    } else {
      // Every file <name>.*, the bundle itself left out; taken before the
      // bundle is written. The model's name as it stands: a name that
      // differs in case is another model's.
      const std::string prefix = name + ".";
      std::vector<std::string> found;
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(to_native_path(folder), ec)) {
        std::string f = from_native_path(e.path().filename().string());
        if (!e.is_regular_file(ec) || f.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string ext = folded(f.substr(prefix.size()));
        if (ext == "ZIP" || ext == "ZIP.PARTIAL") continue;
        found.push_back(folder + "/" + f);
      }
      std::sort(found.begin(), found.end());
      for (const auto& f : found) add(f);
    }
  }
  const std::vector<AttLink> links = attribute_links();
  if (has(4))
    for (const AttLink& l : links) {
      if (l.file_type == 0 || l.file_name.empty()) continue;
      std::string f =
          l.in_model_folder != 0 ? folder + "/" + nv::model::Get_File_Part(l.file_name) : l.file_name;
      if (exists(f)) add(f);
    }
  int32_t layers = static_cast<int32_t>(GetImgVal(0, nullptr, 15));
  if ((has(2) || has(7)) && layers > 0)
    for (int32_t i = 1; i <= layers; ++i) {
      std::string file = image_layer_name(i);
      if (file.empty() || file == "Google Map") continue;
      int32_t type = static_cast<int32_t>(GetImgVal(i, nullptr, 2));
      bool user_graphic = type == 5 || type == 12 || type == 16;
      std::string path;
      if (user_graphic) {
        if (!has(7)) continue;
        path = g.Images_Folder + file;
      } else {
        if (!has(2)) continue;
        path = GetImgVal(i, nullptr, 13) != 0 ? folder + "/" + nv::model::Get_File_Part(file) : file;
      }
      add_layer_file(list, path, add);
    }
  if (has(3)) {
    const std::pair<int16_t, const char*> tables[] = {{63, ".cpf"}, {64, ".fpf"}, {65, ".ppf"},
                                                      {66, ".rpf"}, {67, ".vpf"}, {68, ".wpf"}};
    for (const auto& [item, ext] : tables) {
      std::string t = neighbour_seams().Get_Hdr_Text(item);
      if (!t.empty()) add(g.Property_Folder + t + ext);
    }
  }
  if (has(5)) {
    std::vector<std::string> names;
    for (const AttLink& l : links)
      for (const auto& n : l.field_lists)
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    for (const auto& n : names)
      if (exists(g.Datalists_Folder + n + ".lst")) add(g.Datalists_Folder + n + ".lst");
  }
  return list;
}

// -- The dialog.

SetZip::SetZip(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetZip");
  setWindowTitle("Bundle Specifications...");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox("Bundled File Options...", this);
  LST = new QListWidget(frame);
  LST->setToolTip("Select The Desired Items");
  LST->setSortingEnabled(true);
  LST->setMinimumSize(340, 150);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(LST);
  CMD[0] = new QPushButton("&Continue...", this);
  CMD[0]->setToolTip("Click To Proceed");
  CMD[1] = new QPushButton("Ca&ncel", this);
  CMD[1]->setToolTip("Click To Exit Without Bundling");
  for (int16_t i = 0; i < 2; ++i) connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  Lay_Out_Dialog(this, frame, {CMD[0], CMD[1]});
  Form_Load();
}

void SetZip::Form_Load() {
  LST->clear();
  const std::vector<AttLink> links = attribute_links();
  bool layers = GetImgVal(0, nullptr, 15) > 0;
  bool attached = false, fields = false;
  for (const AttLink& l : links) {
    int16_t t = l.file_type;
    if (nv::data::is_external_type(t) && l.attached != 0) attached = true;
    if (!l.field_lists.empty()) fields = true;
  }
  for (const auto& o : kBundleOptions) {
    if ((o.code == 2 && !layers) || (o.code == 4 && !attached) || (o.code == 5 && !fields)) continue;
    auto* item = new QListWidgetItem(o.caption);
    item->setData(Qt::UserRole, int(o.code));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    LST->addItem(item);
  }
  BundleState& b = bundle_state();
  // A first bundling takes the model's own files; saved ticks replace this.
  b.Bundle_Options.assign(11, "0");
  b.Bundle_Options[0] = "1";
  adjustSize();  // placed by its laid-out size
  Restore_Form_Placement_List(this, kFormSetZip, 0.5f, 0.5f, b.Bundle_Options);
  for (const auto& v : b.Bundle_Options) {
    const int16_t code = nv::shell::Text_To_Int16(v);
    if (code != 0) set_ticked(code, true);
  }
  LST->scrollToTop();
}

std::vector<int16_t> SetZip::ticked() const {
  std::vector<int16_t> out;
  for (int i = 0; i < LST->count(); ++i)
    if (LST->item(i)->checkState() == Qt::Checked)
      out.push_back(static_cast<int16_t>(LST->item(i)->data(Qt::UserRole).toInt()));
  return out;
}

void SetZip::set_ticked(int16_t code, bool on) {
  for (int i = 0; i < LST->count(); ++i)
    if (LST->item(i)->data(Qt::UserRole).toInt() == code)
      LST->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void SetZip::CMD_Click(int16_t index) {
  if (index == 0) {
    BundleState& b = bundle_state();
    for (int i = 0; i < LST->count() && i < 11; ++i) {
      QListWidgetItem* it = LST->item(i);
      b.Bundle_Options[static_cast<size_t>(i)] =
          it->checkState() == Qt::Checked ? std::to_string(it->data(Qt::UserRole).toInt()) : "0";
    }
    std::string model;
    // Nothing ticked: back to the list, to tick what goes in.
    if (!File_Bundle(model)) return;
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void SetZip::Form_Unload() { Save_Form_Placement_List(this, kFormSetZip, 0, bundle_state().Bundle_Options); }

bool SetZip::File_Bundle(std::string& model) {
  SettingsGlobals& g = settings_globals();
  BundleState& b = bundle_state();
  if (model.empty()) {
    if (startup_globals().Model_Loaded == 0) return true;
    model = g.Current_Model;
  }
  if (Model_Changed()) {
    int32_t a = nv::platform::msg_box(smsg::kSaveBeforeBundling, smsg::kTitleWarning,
                                      NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return true;
    // A save that could not write its set has said so: nothing is bundled.
    if (a == NV_ID_YES && !Save_Model(g.Current_Model, 1)) return true;
  }
  const std::vector<int16_t> options = ticked();
  const std::string zip = model + ".zip";
  if (neighbour_seams().File_Exists(zip, 1) == 2) {
    nv::platform::msg_box(smsg::zip_read_only(zip), smsg::kTitleError, NV_MB_CRITICAL);
    return true;
  }
  if (nv::model::Get_File_Part(model).empty()) {
    nv::platform::msg_box(smsg::kBadModelName, smsg::kTitleError, NV_MB_CRITICAL);
    return true;
  }
  // Model files other than the bundle itself.
  const std::vector<std::string> any = Bundle_File_List(model, {1});
  if (any.empty()) {
    nv::platform::msg_box(smsg::kNoModelFiles, smsg::kTitleError, NV_MB_CRITICAL);
    return true;
  }
  std::vector<std::string> files = Bundle_File_List(model, options);
  if (files.empty()) {
    nv::platform::msg_box(smsg::kNothingToBundle, smsg::kTitleWarning, NV_MB_EXCLAMATION);
    return false;
  }
  Set_Busy_Pointer(-1);
  b.Files_Done = 0;
  int32_t added = 0;
  int32_t result = build_bundle(zip, files, added);
  b.Files_Done = static_cast<int16_t>(added);
  Set_Busy_Pointer(0);
  if (result != 0) {
    nv::platform::msg_box(smsg::bundling_error(result), smsg::kTitleError, NV_MB_CRITICAL);
    return true;
  }
  b.Last_Bundle = zip;
  if (startup_globals().Startup_Done != 0 && g.Reminders_On != 0)
    nv::platform::msg_box(smsg::bundled(b.Files_Done, model), smsg::kTitleReminder, NV_MB_INFORMATION);
  Show_Status(std::to_string(added) + " Files Bundled Into " + zip);
  return true;
}

void Show_SetZip() {
  SetZip d(neighbour_seams().Main_Window());
  run_modal(d, [&] { d.CMD_Click(1); });
}

void File_UnBundle() {
  SettingsGlobals& g = settings_globals();
  BundleState& b = bundle_state();
  std::string path = g.Current_Model.empty() ? g.Model_Folder + "*.zip" : g.Current_Model + ".zip";
  int16_t result = 0;
  std::string pattern;
  g.Dialog_Result = 0;
  Choose_File(path, smsg::kUnbundleCaption, 0, result, kFileChooser, pattern);
  if (result != 0) return;
  const std::string base = nv::model::Strip_Extension(path);
  // The open model is closed only once the unbundling goes ahead (after the
  // question of the files it replaces): a cancel leaves it open.
  const bool over_current = !g.Current_Model.empty() && base == g.Current_Model;
  if (over_current && nv::platform::msg_box(smsg::kOverwriteCurrent, smsg::kTitleWarning,
                                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  bool closed = false;
  const std::string folder = nv::model::Get_Dir_Part(path);
  int32_t entries = examine_bundle(path);
  nv::platform::process_events();
  if (entries == 0) {
    nv::platform::beep();
    nv::platform::msg_box(smsg::kNoModelFiles, smsg::kTitleError, NV_MB_CRITICAL);
    Set_Busy_Pointer(0);
    return;
  }
  if (entries < 0) {
    nv::platform::msg_box(smsg::unbundling_error(-entries), smsg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  ExtractQuestions q;
  q.about_to_extract = [&folder](const std::string& name) {
    SettingsGlobals& s = settings_globals();
    if (s.Current_Model.empty()) return;
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (nv::model::Get_Extension(n).empty()) return;
    // Whole paths are compared: the folder, a separator, the name.
    if (nv::model::Same_Model(folder + "/" + nv::model::Strip_Extension(n), s.Current_Model)) {
      nv::model::Unload_Other_Forms(90);
      s.Current_Model.clear();
      nv::model::Set_Main_Caption("");
    }
  };
  q.replace_all = [](const std::vector<std::string>& paths) {
    return nv::platform::msg_box(smsg::replace_files(paths), smsg::kTitleWarning,
                                 NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
  };
  q.taking = [&folder](uint64_t bytes, uint64_t free) { Show_Status(smsg::unbundle_takes(bytes, free, folder)); };
  if (over_current)
    q.going_ahead = [&] {
      if (settings_globals().Current_Model.empty()) return true;
      closed = Close_Model(1, 0) == 0;
      return closed;
    };
  Set_Busy_Pointer(-1);
  b.Files_Done = 0;
  int32_t done = 0;
  std::string words;
  int32_t code = extract_bundle(path, folder, done, q, &words);
  b.Files_Done = static_cast<int16_t>(done);
  Set_Busy_Pointer(0);
  if (code != 0 && code != -1)
    nv::platform::msg_box(smsg::unbundling_error(code) + (words.empty() ? "" : "\r\n\r\n" + words),
                          smsg::kTitleError, NV_MB_CRITICAL);
  else if (!words.empty())
    nv::platform::msg_box(words, smsg::kTitleWarning, NV_MB_EXCLAMATION);
  if (code != 0) {
    // Nothing was changed: the model closed for the unbundling opens again.
    if (closed) {
      g.Current_Model = base;
      g.Dialog_Result = 0;
      Open_Model(1, 1);
      nv::model::Set_Main_Caption(g.Current_Model);
    }
    Show_Status(smsg::unbundle_stopped(path, closed && g.Current_Model == base));
    return;
  }
  if (nv::model::Get_Model_Version(base + ".hdr", 0) != nv::model::kModelV10) {
    if (g.Reminders_On != 0)
      nv::platform::msg_box(smsg::unbundled_use_open(b.Files_Done), smsg::kTitleReminder, NV_MB_INFORMATION);
    return;
  }
  if (nv::platform::msg_box(smsg::unbundled_open(b.Files_Done), smsg::kTitleWarning,
                            NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
    return;
  if (!g.Current_Model.empty() && Close_Model(1, 0) != 0) return;
  g.Current_Model = base;
  Open_Model(1, 1);
  nv::model::Set_Main_Caption(g.Current_Model);
  if (g.Preferences[0] != 0) {
    int16_t zero = 0;
    main_window()->mnug_Click(zero);
  }
}

}  // namespace nv::shell
