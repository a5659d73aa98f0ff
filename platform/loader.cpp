#include "platform/loader.h"

#include <dlfcn.h>

namespace nv::platform {

Library& Library::operator=(Library&& o) noexcept {
  if (this != &o) {
    close();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

namespace {
const char kModuleAnchor = 0;
}

const void* this_module() { return &kModuleAnchor; }

std::string module_folder(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Library::open(const std::string& file_name, const void* beside) {
  close();
  error_.clear();
  if (file_name.find('/') == std::string::npos && beside) {
    std::string folder = module_folder(beside);
    if (!folder.empty()) handle_ = dlopen((folder + file_name).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!handle_) handle_ = dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    error_ = e ? e : "cannot load";
  }
  return handle_ != nullptr;
}

void Library::close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

void* Library::symbol(const char* name) const {
  if (!handle_ || !name) return nullptr;
  return dlsym(handle_, name);
}

}  // namespace nv::platform
