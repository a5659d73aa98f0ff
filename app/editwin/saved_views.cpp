#include "editwin/saved_views.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "platform/private_files.h"
#include "platform/vb_file.h"

namespace nv::editor {
namespace {

constexpr const char* kVersionName = "9.1";

void put_double(std::string& out, double v) {
  const uint64_t u = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) out += char((u >> (8 * i)) & 0xFF);
}

double get_double(const char* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(p[i])) << (8 * i);
  return std::bit_cast<double>(u);
}

std::string disk_path(const std::string& path) {
  const std::string native = nv::shell::to_native_path(path + ".vew");
  std::string found = nv::model::find_file_on_disk(native);
  return found.empty() ? native : found;
}

bool usable(const SavedView& v) {
  return std::isfinite(v.left) && std::isfinite(v.top) && std::isfinite(v.right) && std::isfinite(v.bottom) &&
         v.type >= 0 && v.type <= 3;
}

// Reads the views of the file after `skip` leading records. Only whole
// records count: a trailing part of one is no view.
ViewFileRead read_views(const std::string& path, int skip) {
  nv::platform::InputFile in(disk_path(path), std::ios::binary);
  if (!in) return ViewFileRead::Unreadable;
  std::error_code ec;
  const auto length = std::filesystem::file_size(disk_path(path), ec);
  if (ec) return ViewFileRead::Unreadable;
  const uint64_t whole = length / kViewRecordBytes;
  ViewFileRead result = length % kViewRecordBytes != 0 ? ViewFileRead::PartRecord : ViewFileRead::Ok;
  auto& views = Saved_Views();
  char rec[kViewRecordBytes];
  for (uint64_t i = 0; i < whole; ++i) {
    if (!in.read(rec, kViewRecordBytes)) return ViewFileRead::Unreadable;
    if (i < uint64_t(skip)) continue;
    if (Saved_View_Count() >= kMaxSavedViews) return ViewFileRead::TooMany;
    SavedView v = decode_view_record(rec);
    if (!usable(v)) {
      result = ViewFileRead::BadRecords;
      continue;
    }
    views.push_back(std::move(v));
  }
  return result;
}

}  // namespace

std::vector<SavedView>& Saved_Views() {
  auto& v = nv::lists::list_seams().Saved_Views;
  if (v.empty()) v.resize(1);
  return v;
}

int16_t Saved_View_Count() { return int16_t(Saved_Views().size() - 1); }

std::string view_name_field(const std::string& name) {
  std::string s = name.substr(0, kViewNameBytes);
  s.resize(kViewNameBytes, ' ');
  return s;
}

std::string encode_view_record(const SavedView& v) {
  std::string out = view_name_field(v.name);
  for (double d : {v.left, v.top, v.right, v.bottom}) put_double(out, d);
  const uint16_t t = uint16_t(v.type);
  out += char(t & 0xFF);
  out += char(t >> 8);
  return out;
}

SavedView decode_view_record(const char* p) {
  SavedView v;
  v.name.assign(p, kViewNameBytes);
  v.left = get_double(p + 40);
  v.top = get_double(p + 48);
  v.right = get_double(p + 56);
  v.bottom = get_double(p + 64);
  v.type = int16_t(uint16_t(uint8_t(p[72])) | uint16_t(uint8_t(p[73])) << 8);
  return v;
}

ViewFileRead Read_View_File(const std::string& path, int16_t append) {
  if (append == 0) Saved_Views().resize(1);
  const std::string file = disk_path(path);
  if (nv::model::File_Exists(file) == 0) return ViewFileRead::Missing;
  char rec[kViewRecordBytes];
  nv::platform::InputFile in(file, std::ios::binary);
  if (!in) return ViewFileRead::Unreadable;
  // An empty file (or one shorter than a record) goes to the older reader,
  // which finds no view in it.
  if (in.read(rec, kViewRecordBytes) &&
      nv::shell::Buffer_To_Text(std::string(rec, kViewNameBytes)) == kVersionName)
    return Read_Views_Current_Layout(path);
  return Read_Views_Old_Layout(path);
}

ViewFileRead Read_Views_Current_Layout(const std::string& path) { return read_views(path, 1); }

ViewFileRead Read_Views_Old_Layout(const std::string& path) { return read_views(path, 0); }

bool Write_View_File(const std::string& path) {
  const std::string target = disk_path(path);
  std::string out = encode_view_record(SavedView{kVersionName, 0, 0, 0, 0, 0});
  const auto& views = Saved_Views();
  for (size_t i = 1; i < views.size(); ++i)
    if (views[i].type != 0) out += encode_view_record(views[i]);
  return nv::platform::replace_file_contents(target, out);
}

void bind_saved_views_file() {
  auto& w = nv::shell::window_seams();
  w.Read_View_File = [](const std::string& base, int16_t& append) { Read_View_File(base, append); };
  w.Write_View_File = [](const std::string& base) { return Write_View_File(base); };
}

}  // namespace nv::editor
