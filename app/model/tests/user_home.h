// The user's folders of the tests: the program makes its default model,
// data and settings folders in the user's home, so a test run points HOME
// and the XDG folders at folders of its own and never writes into the real
// home.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <string>

namespace nv::test {

// For the whole run, before the application starts: a home of the run's own,
// and its settings folder unless the test command names one.
inline void keep_user_folders_out_of_home() {
  static const bool done = [] {
    const auto home = std::filesystem::temp_directory_path() / ("nv_home_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    static const struct Remover {
      std::filesystem::path path;
      ~Remover() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remover{home};
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / ".local/share").string()));
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
      qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    return true;
  }();
  (void)done;
}

// A test's own home while it lives: HOME at `folder`, the user's data folder
// under it; both put back afterwards.
class UserHome {
 public:
  explicit UserHome(const std::string& folder)
      : home_(qgetenv("HOME")), data_(qgetenv("XDG_DATA_HOME")), path_(folder) {
    std::filesystem::create_directories(folder);
    qputenv("HOME", QByteArray::fromStdString(folder));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder + "/.local/share"));
  }
  ~UserHome() {
    qputenv("HOME", home_);
    qputenv("XDG_DATA_HOME", data_);
  }
  UserHome(const UserHome&) = delete;
  UserHome& operator=(const UserHome&) = delete;
  // <folder>/Norvanta/Models/ and <folder>/.local/share/Norvanta/.
  std::string models() const { return path_ + "/Norvanta/Models/"; }
  std::string data() const { return path_ + "/.local/share/Norvanta/"; }

 private:
  QByteArray home_, data_;
  std::string path_;
};

}  // namespace nv::test
