// Shared helpers of the model file set tests: a fresh temporary folder and
// small file helpers.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "model/tests/user_home.h"
#include "platform/qt/app_setup.h"
#include "platform/ui_hooks.h"

namespace nv::model::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("nv_model_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // Files made read-only by a test must not stop the clean-up.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) ::chmod(e.path().c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder with a trailing '/'.
  std::string dir() const { return path_.string() + "/"; }
  std::string operator/(const std::string& name) const { return dir() + name; }

 private:
  std::filesystem::path path_;
};

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Every value of the model file set and the shell back to its start, the
// message record cleared, the libraries bound again.
inline void reset_model_state() {
  nv::platform::reset_hooks();
  nv::shell::reset_shell_globals();
  nv::shell::reset_form_placement_state();
  reset_file_lock_state();
  reset_model_file_set();
  reset_defaults_state();
  reset_header_globals();
  reset_graphic_settings();
  reset_model_neighbours();
  reset_printer_source();
  nv::data::reset_att_state();
  bind_library_calls();
}

// A default printer with the given codes, for the printer source.
inline std::function<std::optional<PrinterCodes>()> fake_printer(const std::string& name, int32_t color,
                                                                 int32_t copies, int32_t duplex,
                                                                 int32_t orientation, int32_t quality,
                                                                 int32_t paper, int* asks = nullptr) {
  return [=] {
    if (asks) ++*asks;
    PrinterCodes c;
    c.device_name = name;
    c.color_mode = color;
    c.copies = copies;
    c.duplex = duplex;
    c.orientation = orientation;
    c.print_quality = quality;
    c.paper_size = paper;
    return std::optional<PrinterCodes>(c);
  };
}

// The application object the windows and the printer query need.
inline void ensure_app() {
  if (QApplication::instance()) return;
  // A test never writes into the real home.
  nv::test::keep_user_folders_out_of_home();
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  nv::platform::prepare_application();
}

// A header block in the test, standing in for the store's when a test
// only watches what the program puts into it and takes from it.
struct FakeHeader {
  std::array<std::string, 201> items;
  bool loaded = true;
  std::vector<int> set_order;  // item numbers in the order they were set

  static FakeHeader& get() {
    static FakeHeader h;
    return h;
  }
  static int32_t GetHdrVal(int16_t item, char* buffer) {
    const auto& h = get();
    std::string t = h.loaded ? h.items[item] : std::string();
    std::memcpy(buffer, t.c_str(), t.size() + 1);
    return static_cast<int32_t>(t.size());
  }
  static int32_t SetHdrVal(int16_t item, const char* text) {
    auto& h = get();
    h.items[item] = text;
    h.set_order.push_back(item);
    return static_cast<int32_t>(h.items[item].size());
  }
  static nv::store::Hdr* GetHdrAddress() {
    return get().loaded ? reinterpret_cast<nv::store::Hdr*>(&get()) : nullptr;
  }
  // Binds the header entries of the program's library table to this block.
  static void install() {
    get() = FakeHeader{};
    auto& c = nv::model::library_calls();
    c.GetHdrVal = GetHdrVal;
    c.SetHdrVal = SetHdrVal;
    c.GetHdrAddress = GetHdrAddress;
  }
};

// Points the desktop's trash at a test folder (the home trash lives in
// $XDG_DATA_HOME/Trash).
class TrashFolder {
 public:
  explicit TrashFolder(const std::string& data_home) {
    const char* old = std::getenv("XDG_DATA_HOME");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    files_ = data_home + "/Trash/files/";
    info_ = data_home + "/Trash/info/";
  }
  ~TrashFolder() {
    if (had_)
      ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
  }
  const std::string& files() const { return files_; }
  const std::string& info() const { return info_; }

 private:
  bool had_ = false;
  std::string old_, files_, info_;
};

}  // namespace nv::model::test
