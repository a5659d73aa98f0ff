// Shared set-up of the shell's tests: one offscreen application, clean
// globals, and a temporary folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/main_settings.h"
#include "model/startup.h"
#include "model/tests/user_home.h"
#include "output/printing/print_state.h"
#include "platform/qt/app_setup.h"
#include "platform/ui_hooks.h"

namespace nv::shell::test {

inline QApplication* app() {
  if (!QApplication::instance()) {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // A run that takes pictures for a person keeps the display it is given.
    if (!qEnvironmentVariableIsSet("NV_LOOK_DIR")) qputenv("QT_QPA_PLATFORM", "offscreen");
    nv::test::keep_user_folders_out_of_home();
    new QApplication(argc, argv);
    nv::platform::prepare_application();
  }
  return qobject_cast<QApplication*>(QApplication::instance());
}

// Points the user's settings folder (XDG_CONFIG_HOME) at a folder of the
// test while it lives.
class ConfigHome {
 public:
  explicit ConfigHome(const std::string& folder) : old_(qgetenv("XDG_CONFIG_HOME")) {
    std::filesystem::create_directories(folder);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
  }
  ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old_); }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

 private:
  QByteArray old_;
};

inline void reset_all() {
  reset_shell_globals();
  reset_text_conversion_state();
  reset_neighbour_seams();
  reset_form_placement_state();
  reset_main_settings_state();
  startup_options() = StartupOptions{};
  nv::platform::reset_hooks();
  nv::output::reset_print_state();
}

struct TempTree {
  std::filesystem::path root;
  TempTree() {
    static std::atomic<int> n{0};
    root = std::filesystem::temp_directory_path() /
           ("nv_shell_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // A folder text as the program keeps it, ending in '/'.
  std::string folder(const std::string& rel = "") const {
    std::filesystem::path p = rel.empty() ? root : root / rel;
    std::filesystem::create_directories(p);
    std::string s = p.string();
    return s.back() == '/' ? s : s + "/";
  }
  std::string path(const std::string& rel) const { return (root / rel).string(); }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream o(root / rel, std::ios::binary);
    o << text;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(root / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Lines joined with CR LF, as the program writes them.
inline std::string crlf_lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace nv::shell::test
