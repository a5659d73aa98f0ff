#include "model/main_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "model/file_moves.h"
#include "model/model_file_set.h"
#include "model/settings_fields.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

void warn(const std::string& text) { nv::platform::msg_box(text, msg::kTitleError, NV_MB_EXCLAMATION); }

bool folder_ok(const std::string& f) { return folder_exists(f); }

std::string program_path_folder() {
  if (QCoreApplication::instance()) {
    return with_trailing_separator(from_native_path(QCoreApplication::applicationDirPath().toStdString()));
  }
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return with_trailing_separator(from_native_path(exe.parent_path().string()));
}

// <base>/Norvanta/, made when missing, for a base the environment gives.
std::string program_folder_in(QString base, const QString& fallback) {
  if (base.isEmpty()) base = QDir::homePath() + fallback;
  const QString folder = base + QStringLiteral("/Norvanta");
  QDir().mkpath(folder);
  return with_trailing_separator(from_native_path(folder.toStdString()));
}

// Folder lines of the model, settings and support folders.
enum class FolderKind { Model, Settings, Support };

// Where settings go when no usable folder is named: the user's own folder,
// or the program's when even that cannot be made.
std::string settings_fall_back() {
  std::string user = user_settings_folder();
  return folder_ok(user) ? user : settings_globals().Program_Folder;
}

// The default of an empty model or support line: a folder of the user's.
std::string default_folder(FolderKind kind) {
  if (kind == FolderKind::Model) return user_model_folder();
  const std::string support = user_data_folder() + "Support/";
  make_folder(support);
  return folder_ok(support) ? support : settings_globals().Property_Folder;
}

void read_folder_line(VbTextReader& f, std::string& global, FolderKind kind) {
  std::string line;
  if (f.line_input(line)) global = line;
  if (Buffer_To_Text(global, 0).empty())
    global = kind == FolderKind::Settings ? settings_fall_back() : default_folder(kind);
  if (!folder_ok(global)) {
    if (kind == FolderKind::Model) warn(msg::model_folder_invalid(global));
    if (kind == FolderKind::Settings) warn(msg::settings_folder_invalid(global));
    if (kind == FolderKind::Support) warn(msg::support_folder_invalid(global));
    global = kind == FolderKind::Settings ? settings_fall_back() : default_folder(kind);
  }
}

void read_model_line(VbTextReader& f, bool discard) {
  SettingsGlobals& g = settings_globals();
  std::string line;
  if (!f.line_input(line) || discard) return;
  g.Current_Model = line;
  if (g.Current_Model.empty()) return;
  auto& seams = neighbour_seams();
  if (seams.File_Exists(g.Current_Model + ".hdr", 0) != 0) return;
  if (seams.Get_Dir_Part(g.Current_Model) != g.Current_Model) {
    g.Current_Model.clear();
  } else if (seams.File_Exists(g.Model_Folder + g.Current_Model + ".hdr", 0) != 0) {
    g.Current_Model = g.Model_Folder + g.Current_Model;
  } else {
    g.Current_Model.clear();
  }
}

void read_reserved_line(VbTextReader& f) {
  SettingsGlobals& g = settings_globals();
  std::string line;
  if (f.line_input(line)) g.Reserved_Folder = line;
  if (Buffer_To_Text(g.Reserved_Folder, 0).empty() || !folder_ok(g.Reserved_Folder))
    g.Reserved_Folder = user_data_folder();
}

// The widest caption a favourite action keeps.
constexpr size_t kCaptionWidth = 255;

// Window placement to the end of the file; every failed read is skipped.
void read_remaining(VbTextReader& f, int16_t& final_value) {
  using namespace nv::model;
  SettingsGlobals& g = settings_globals();
  WindowPlacement& p = g.Main_Window_Placement;
  p.state = -1;
  // The window's place and the preferences stand in every layout: one the
  // file cannot give (cut short, text where a number belongs) is counted,
  // to be said once with the file's name.
  int& refused = Settings_Values_Refused();
  const auto take = [&refused](auto read) {
    const int before = refused;
    if (!read() && refused == before) ++refused;
  };
  take([&] { return read_int16_field(f, p.state); });
  take([&] { return read_int32_field(f, p.top); });
  take([&] { return read_int32_field(f, p.left); });
  take([&] { return read_int32_field(f, p.height); });
  take([&] { return read_int32_field(f, p.width); });
  for (auto& pref : g.Preferences) take([&] { return read_int32_field(f, pref); });
  g.Favorite_Count = 0;
  for (std::size_t i = 1; i <= 99; ++i) {
    FavoriteAction& slot = g.Favorite_Actions[i];
    read_text_field(f, slot.caption, kCaptionWidth);
    read_int16_field(f, slot.command);
    if (!slot.caption.empty() && slot.command != 0) {
      ++g.Favorite_Count;
      g.Favorite_Actions[std::size_t(g.Favorite_Count)] = slot;
    }
  }
  read_float_field(f, g.Panel_Width);
  read_int16_field(f, final_value);
  f.close();
  // A width of none is the default's, and said as a value not read.
  if (g.Panel_Width <= 0) {
    if (g.Panel_Width < 0) ++refused;
    g.Panel_Width = 15;
  }
}

bool ends_with_pfs(const std::string& path) {
  return path.size() >= 4 && nv::platform::ascii_upper(path.substr(path.size() - 4)) == ".PFS";
}

WindowPlacement placement_to_write() {
  QWidget* w = neighbour_seams().Main_Window();
  if (!w) return settings_globals().Main_Window_Placement;
  return window_placement_twips(w);
}

void write_main_ini(const std::string& path, int16_t final_value) {
  SettingsGlobals& g = settings_globals();
  VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, to_native_path(path))) return;
  out.print_line("10.1");
  out.print_line(g.Model_Folder);
  out.print_line(g.Last_Model);
  out.print_line(g.Settings_Folder);
  out.print_line(g.Property_Folder);
  out.print_line(g.Reserved_Folder);
  out.print_line(g.Support_Folder);
  WindowPlacement p = placement_to_write();
  out.print_integer(p.state);
  out.print_single(float(p.top));
  out.print_single(float(p.left));
  out.print_single(float(p.height));
  out.print_single(float(p.width));
  for (int32_t pref : g.Preferences) out.print_integer(pref);
  for (int i = 1; i <= 99; ++i) {
    if (i <= g.Favorite_Count) {
      out.print_line(g.Favorite_Actions[std::size_t(i)].caption);
      out.print_integer(g.Favorite_Actions[std::size_t(i)].command);
    } else {
      out.print_line("");
      out.print_integer(0);
    }
  }
  out.print_single(g.Panel_Width);
  out.print_integer(final_value);
  nv::model::Side_File_Closed(out);
}

}  // namespace

MainSettingsState& main_settings_state() {
  static MainSettingsState s;
  return s;
}
void reset_main_settings_state() { main_settings_state() = MainSettingsState{}; }

std::string program_folder() {
  const auto& s = main_settings_state();
  return s.program_folder_override.empty() ? program_path_folder() : s.program_folder_override;
}

std::string shipped_base_folder() {
  std::string program = settings_globals().Program_Folder;
  if (program.empty()) program = program_folder();
  return parent_folder(with_trailing_separator(program));
}

std::string shipped_folder(const std::string& name) { return shipped_base_folder() + name + "/"; }

std::string user_settings_folder() {
  // The generic location: the folder keeps the program's name whatever the
  // running application (a test, a tool) is called.
  return program_folder_in(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                           QStringLiteral("/.config"));
}

namespace {

// A copy of a shipped file that the user's folder lacks. An installed tree
// may hold its files read-only, and the copy keeps the original's mode: the
// user's copy is made writable, or the program could never save it.
void copy_shipped_file(const std::filesystem::path& shipped, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(to_native_path(folder)) / shipped.filename();
  std::error_code ec;
  if (fs::copy_file(shipped, target, fs::copy_options::skip_existing, ec))
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

// Each file of the folder `shipped` that `wanted` takes and `folder` lacks,
// copied there; a file already there is the user's and stays.
template <typename Wanted>
void seed_shipped_files(const std::string& shipped, const std::string& folder, Wanted wanted) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(to_native_path(shipped), ec))
    if (e.is_regular_file(ec) && wanted(e.path())) copy_shipped_file(e.path(), folder);
}

bool any_file(const std::filesystem::path&) { return true; }

// The sub-folders of the support folder, the shipped ones among them: the
// DXF export's symbol blocks and templates stand in cad/.
constexpr const char* kSupportSubfolders[] = {"Datalists", "Definitions",    "Images",      "Settings",
                                              "Text",      "Specifications", "Projections", "cad"};

}  // namespace

void Seed_User_Settings(const std::string& folder) {
  seed_shipped_files(shipped_folder("settings"), folder, any_file);
}

// The property tables the program ships beside its own folder are the
// default tables of a new model: the user's default table folder gets a copy
// of each one it lacks, so that its tables are found there.
void Seed_Shipped_Tables(const std::string& shipped, const std::string& folder) {
  seed_shipped_files(shipped, folder, [](const std::filesystem::path& p) {
    const std::string ext = nv::platform::ascii_upper(p.extension().string());
    return ext.size() == 4 && ext[0] == '.' && ext.substr(2) == "PF";
  });
}

void Seed_Support_Folder(const std::string& shipped, const std::string& support) {
  if (Buffer_To_Text(shipped, 0).empty() || Buffer_To_Text(support, 0).empty() || !folder_ok(support)) return;
  for (const char* name : kSupportSubfolders) {
    const std::string from = with_trailing_separator(shipped) + name + "/";
    if (!folder_ok(from)) continue;
    const std::string to = with_trailing_separator(support) + name + "/";
    // The shipped folder itself (an old support line naming the program's
    // base) is left as it is.
    std::error_code ec;
    if (std::filesystem::equivalent(to_native_path(from), to_native_path(to), ec)) continue;
    if (!folder_ok(to)) make_folder(to);
    if (folder_ok(to)) seed_shipped_files(from, to, any_file);
  }
}

std::string user_data_folder() {
  return program_folder_in(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                           QStringLiteral("/.local/share"));
}

std::string user_model_folder() {
  const std::string models =
      program_folder_in(QStandardPaths::writableLocation(QStandardPaths::HomeLocation), QString()) +
      "Models/";
  make_folder(models);
  return folder_ok(models) ? models : user_data_folder();
}

void Main_Ini_IO(int16_t mode, const std::string& path, int16_t& final_value) {
  SettingsGlobals& g = settings_globals();
  std::string file = path.empty() ? startup_globals().Start_Folder + "nv10.ini" : path;
  g.Program_Folder = program_folder();
  if (mode != 0) {
    write_main_ini(file, final_value);
    g.Preferences[18] = 0;
    return;
  }
  if (neighbour_seams().File_Exists(file, 0) == 0) {
    Default_Main_Settings(final_value);
  } else {
    final_value = 0;
    nv::model::Settings_Values_Refused() = 0;
    // An empty file holds none of the values it must.
    std::error_code ec;
    if (std::filesystem::file_size(to_native_path(file), ec) == 0 && !ec)
      ++nv::model::Settings_Values_Refused();
    VbTextReader f;
    if (f.open(to_native_path(file))) {
      std::string first;
      f.line_input(first);
      bool is_pfs = ends_with_pfs(file);
      std::string tag = nv::platform::ascii_upper(first);
      if (tag == "9.3") {
        Read_Main_Ini_93(f, final_value);
      } else if (tag == "10.0") {
        Read_Main_Ini_100(f, final_value);
      } else if (tag == "10.1") {
        Read_Main_Ini_101(f, is_pfs, final_value);
      } else if (nv::platform::vb_val(first) > 10.1) {
        f.close();
        nv::platform::msg_box(msg::kIniNewer, msg::kTitleError, NV_MB_CRITICAL);
        Default_Main_Settings(final_value);
      } else {
        Read_Main_Ini_Old(f, first);
      }
      f.close();
    }
    nv::model::Say_Settings_Values_Refused(file);
  }
  g.Reminders_On = int16_t(uint16_t(uint32_t(g.Preferences[1]) & 0xFFFFu));
  Set_Support_Folders();
  g.Preferences[18] = 0;
}

namespace {

// Lines 2 to 6, which the 10.x and 9.3 layouts share; the 9.3 table folder
// is read and not used.
void read_folder_lines(VbTextReader& f, bool is_pfs, bool use_property_line) {
  SettingsGlobals& g = settings_globals();
  read_folder_line(f, g.Model_Folder, FolderKind::Model);
  read_model_line(f, is_pfs);
  read_folder_line(f, g.Settings_Folder, FolderKind::Settings);
  std::string line;
  if (f.line_input(line) && use_property_line) g.Property_Folder = line;
  Check_Property_Folder();
  read_reserved_line(f);
}

}  // namespace

void Read_Main_Ini_101(VbTextReader& f, bool is_pfs, int16_t& final_value) {
  read_folder_lines(f, is_pfs, true);
  read_folder_line(f, settings_globals().Support_Folder, FolderKind::Support);
  read_remaining(f, final_value);
}

void Read_Main_Ini_100(VbTextReader& f, int16_t& final_value) {
  read_folder_lines(f, false, true);
  read_remaining(f, final_value);
  settings_globals().Support_Folder = settings_globals().Property_Folder;
}

void Read_Main_Ini_93(VbTextReader& f, int16_t& final_value) {
  read_folder_lines(f, false, false);
  read_remaining(f, final_value);
}

void Read_Main_Ini_Old(VbTextReader& f, const std::string& first_line) {
  SettingsGlobals& g = settings_globals();
  bool tagged = first_line == "NV70.1";
  std::string line = first_line;
  if (tagged && !f.line_input(line)) return;
  // Model folder.
  g.Model_Folder = line;
  if (Buffer_To_Text(g.Model_Folder, 0).empty()) g.Model_Folder = user_model_folder();
  if (!folder_ok(g.Model_Folder)) {
    warn(msg::model_folder_invalid(g.Model_Folder));
    g.Model_Folder = user_model_folder();
  }
  // A read that fails ends the reading here: the later values stay.
  if (!f.line_input(line)) return;
  g.Current_Model = line;
  if (neighbour_seams().File_Exists(g.Current_Model + ".hdr", 0) == 0) g.Current_Model.clear();
  if (!f.line_input(line)) return;
  g.Settings_Folder = line;
  if (Buffer_To_Text(g.Settings_Folder, 0).empty()) g.Settings_Folder = settings_fall_back();
  if (!folder_ok(g.Settings_Folder)) {
    warn(msg::settings_folder_invalid(g.Settings_Folder));
    g.Settings_Folder = settings_fall_back();
  }
  if (tagged) {
    if (!f.line_input(line)) return;
    g.Property_Folder = line;
    if (Buffer_To_Text(g.Property_Folder, 0).empty()) g.Property_Folder = g.Settings_Folder;
    if (!folder_ok(g.Property_Folder)) {
      warn(msg::property_folder_invalid(g.Property_Folder));
      g.Property_Folder = g.Settings_Folder;
    }
  } else {
    g.Property_Folder = g.Settings_Folder;
  }
  using nv::model::read_int16_field;
  using nv::model::read_int32_field;
  for (int i = 0; i < 3; ++i)
    if (!read_int32_field(f, g.Preferences[std::size_t(i)])) return;
  g.Preferences[1] = 1;
  WindowPlacement& p = g.Main_Window_Placement;
  p.state = -1;
  if (!read_int16_field(f, p.state) || !read_int32_field(f, p.top) || !read_int32_field(f, p.left) ||
      !read_int32_field(f, p.height))
    return;
  read_int32_field(f, p.width);
}

void Default_Main_Settings(int16_t& final_value) {
  SettingsGlobals& g = settings_globals();
  g.Model_Folder = default_folder(FolderKind::Model);
  g.Settings_Folder = settings_fall_back();
  g.Property_Folder.clear();
  Check_Property_Folder();
  g.Support_Folder = default_folder(FolderKind::Support);
  g.Reserved_Folder = user_data_folder();
  g.Current_Model.clear();
  g.Main_Window_Placement.state = 1;
  g.Preferences.fill(0);
  g.Favorite_Count = 0;
  g.Panel_Width = 15;
  final_value = 1;
  nv::platform::msg_box(msg::kIniNotFound, msg::kTitleMessage, NV_MB_OK);
}

void Check_Property_Folder() {
  SettingsGlobals& g = settings_globals();
  if (Buffer_To_Text(g.Property_Folder, 0).empty()) {
    const std::string parent = user_data_folder();
    if (folder_ok(parent + "Prop/")) {
      g.Property_Folder = parent + "Prop/";
    } else if (folder_ok(parent + "Properties/")) {
      g.Property_Folder = parent + "Properties/";
    } else {
      make_folder(parent + "Properties");
      if (!folder_ok(parent + "Properties/")) return;
      g.Property_Folder = parent + "Properties/";
      // A new default folder starts with the tables the program ships, so
      // that the samples and a new model find theirs.
      Seed_Shipped_Tables(shipped_base_folder(), g.Property_Folder);
    }
  }
  if (!folder_ok(g.Property_Folder)) {
    warn(msg::property_folder_invalid(g.Property_Folder));
    g.Property_Folder = g.Settings_Folder;
  }
}

void Set_Support_Folders() {
  SettingsGlobals& g = settings_globals();
  // What the program ships beside its folder is found in the support
  // folder, where the user may change it.
  Seed_Support_Folder(shipped_base_folder(), g.Support_Folder);
  struct Sub {
    std::string* global;
    const char* name;
  } subs[] = {{&g.Datalists_Folder, "Datalists"},
              {&g.Definitions_Folder, "Definitions"},
              {&g.Images_Folder, "Images"},
              {&g.Support_Settings_Folder, "Settings"},
              {&g.Text_Folder, "Text"},
              {&g.Specifications_Folder, "Specifications"},
              {&g.Projections_Folder, "Projections"}};
  for (auto& s : subs) {
    std::string f = g.Support_Folder + s.name + "/";
    *s.global = folder_ok(f) ? f : g.Property_Folder;
  }
}

namespace {

struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// `length` bytes of `in` to `out`: within the system where it copies between
// files itself (a model's files are tens of megabytes, and a trip through
// this program's memory doubled the copying), else in blocks of `block`.
bool copy_bytes(int in, int out, uintmax_t length, std::size_t block) {
  uintmax_t left = length;
  while (left > 0) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr,
                                        static_cast<std::size_t>(std::min<uintmax_t>(left, 1u << 30)), 0);
    if (n > 0) {
      left -= static_cast<uintmax_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Not offered between these files: the blocks, from where it stopped.
    if (n < 0 &&
        (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF))
      break;
    return false;  // an error, or the source ended short of its length
  }
  std::vector<char> buf(left > 0 ? block : 0);
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<uintmax_t>(left, block));
    std::size_t got = 0;
    while (got < want) {
      const ssize_t r = ::read(in, buf.data() + got, want - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      got += static_cast<std::size_t>(r);
    }
    if (!write_all(out, buf.data(), want)) return false;
    left -= want;
  }
  return true;
}

}  // namespace

int16_t Copy_File_Chunked(const std::string& source, const std::string& target, int16_t recycle) {
  constexpr std::size_t kBlock = 30000;
  SettingsGlobals& g = settings_globals();
  g.Dialog_Result = 0;
  std::string src = to_native_path(source), dst = to_native_path(target);
  std::error_code ec;
  // A copy onto its own source would copy nothing and could lose it.
  if (std::filesystem::exists(src, ec) && std::filesystem::equivalent(src, dst, ec)) return 1;
  if (!nv::model::file_op_allowed(nv::model::FileOp::Copy, source, target)) {
    nv::platform::msg_box(msg::copy_error(source), msg::kTitleError, NV_MB_CRITICAL);
    g.Dialog_Result = -1;
    return 0;
  }
  // A write into the target's folder that failed says why, as the system
  // gave it (a full disk, no permission); a source that cannot be read
  // keeps the old words.
  auto fail = [&](bool writing = false, bool renaming = false) {
    const int err = errno;
    std::string why =
        writing ? nv::model::Write_Failure_Words(std::filesystem::path(dst).parent_path().string(), err)
                : std::string();
    // A rename the system refused says the system's reason.
    if (why.empty() && renaming && err != 0) why = std::strerror(err);
    nv::platform::msg_box(why.empty() ? msg::copy_error(source) : msg::copy_failed_because(source, why),
                          msg::kTitleError, NV_MB_CRITICAL);
    g.Dialog_Result = -1;
    return int16_t(0);
  };
  auto remove_target = [&] {
    if (recycle == 0)
      std::filesystem::remove(dst, ec);
    else if (std::filesystem::exists(dst, ec) && !neighbour_seams().Recycle_File(target, {}))
      nv::platform::msg_box(msg::file_not_trashed_kept(target), msg::kTitleError, NV_MB_EXCLAMATION);
  };
  // Nothing to copy (no source, or an empty one, which stays: it may be the
  // user's only copy): the target goes, as the copy it was goes with it.
  std::error_code size_ec;
  const bool there = std::filesystem::is_regular_file(src, size_ec);
  const auto length = there ? std::filesystem::file_size(src, size_ec) : 0;
  if (!there || length == 0 || size_ec) {
    remove_target();
    return there && size_ec ? fail() : int16_t(0);
  }
  Fd in(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) return fail();
  // The copy is made beside the target and takes its place only when whole,
  // so a copy that fails part way (a full disk) leaves the target, a
  // backup among them, as it was. It is made private and then given the
  // bits of the file it copies, narrowed to those of the file it replaces
  // or the model's, so a private model's copies stay private and a copy
  // over a private file too.
  const int bits = nv::platform::copy_mode_for(src, dst);
  const std::string temp = nv::platform::free_name_beside(dst, ".tmp");
  std::FILE* made = nv::platform::create_temp_for(temp, dst);
  if (!made) return fail(true);
  if (bits >= 0) ::fchmod(::fileno(made), mode_t(bits));
  bool ok = copy_bytes(in.fd, ::fileno(made), length, kBlock);
  ok = std::fclose(made) == 0 && ok;
  ok = ok && std::filesystem::file_size(temp, ec) == length && !ec;
  // The earlier file stays at its place until the copy stands there: a
  // second name keeps it, and only then does it go to the trash, recorded
  // where it stood. A rename that fails leaves it as it was.
  // The second name is its own name in a folder of this user's beside it,
  // so the trash holds it under its name.
  std::string earlier_folder, earlier;
  if (ok && recycle != 0 && std::filesystem::is_regular_file(std::filesystem::symlink_status(dst, ec))) {
    const std::filesystem::path place(dst);
    earlier_folder = nv::platform::make_private_folder(place.parent_path().empty() ? "." : place.parent_path().string(),
                                                       ".nvcopy-");
    if (!earlier_folder.empty()) earlier = earlier_folder + "/" + place.filename().string();
    if (!earlier.empty() && ::link(dst.c_str(), earlier.c_str()) != 0) earlier.clear();
  }
  auto drop_earlier = [&] {
    if (!earlier.empty()) ::unlink(earlier.c_str());
    if (!earlier_folder.empty()) ::rmdir(earlier_folder.c_str());
  };
  const auto& hook = nv::platform::replace_rename_hook();
  const bool copied = ok;
  errno = 0;
  ok = ok && (!hook || hook(temp, dst)) && std::rename(temp.c_str(), dst.c_str()) == 0;
  if (!ok) {
    const int err = errno;
    std::filesystem::remove(temp, ec);
    drop_earlier();
    errno = err;
    return fail(true, copied);
  }
  // An earlier file the trash refuses is kept beside the copy, and said:
  // it is never deleted for good.
  if (!earlier.empty() && !neighbour_seams().Recycle_File(from_native_path(earlier), target)) {
    const std::string kept = nv::platform::free_name_beside(dst, ".old");
    const std::string at = std::rename(earlier.c_str(), kept.c_str()) == 0 ? kept : earlier;
    earlier.clear();  // kept, wherever it now stands
    nv::platform::msg_box(msg::file_not_trashed_kept(from_native_path(at)), msg::kTitleError, NV_MB_EXCLAMATION);
  }
  // What the trash would not take goes as the rename took it before.
  drop_earlier();
  return 1;
}

std::string design_setting_path() { return settings_globals().Settings_Folder + "design.ini"; }

bool Known_Design_Method(int16_t code) {
  for (int16_t k : {0, 100, 101, 102, 104, 105})
    if (code == k) return true;
  return false;
}

int16_t Read_Design_Method_Setting() {
  if (settings_globals().Settings_Folder.empty()) return 0;
  nv::platform::VbTextReader f;
  if (!f.open(design_setting_path())) return 0;
  int16_t code = 0;
  if (!f.input_int16(code) || !Known_Design_Method(code)) return 0;
  return code;
}

bool Write_Design_Method_Setting(int16_t code) {
  if (settings_globals().Settings_Folder.empty()) return false;
  nv::platform::VbTextWriter f;
  if (!nv::model::Side_File_Opened(f, design_setting_path())) return false;
  f.print_line(std::to_string(code));
  return nv::model::Side_File_Closed(f);
}

}  // namespace nv::shell
