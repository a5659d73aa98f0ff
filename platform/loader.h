// Loads a shared library by file name and binds its exports by name.
#pragma once

#include <string>

namespace nv::platform {

class Library {
 public:
  Library() = default;
  ~Library() { close(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  Library(Library&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Library& operator=(Library&& o) noexcept;

  // Tries the folder of the library that holds `beside` (an address inside
  // it) first, then the loader's own search path. False when neither loads.
  bool open(const std::string& file_name, const void* beside = nullptr);
  void close();
  bool is_open() const { return handle_ != nullptr; }
  // Null when the export is missing or nothing is loaded.
  void* symbol(const char* name) const;
  template <class Fn>
  Fn bind(const char* name) const {
    return reinterpret_cast<Fn>(symbol(name));
  }
  const std::string& error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// An address inside the module (library or program) that calls it: each
// module links its own hidden copy of this layer, so no other copy can
// interpose it, as it could an exported function of the same name.
const void* this_module();

// Folder (with a trailing '/') of the module holding `address`; empty if unknown.
std::string module_folder(const void* address);

}  // namespace nv::platform
