// The model's named views (`<model>.vew`): the list in memory, which the
// pick lists read, and its file of fixed 74-byte records. The current
// layout opens with a version record named "9.1"; the older one has none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_seams.h"

namespace nv::editor {

using SavedView = nv::lists::SavedView;

inline constexpr int kViewRecordBytes = 74;
inline constexpr int kViewNameBytes = 40;
// The count is a 16-bit number: a file may bring no more views than that.
inline constexpr int32_t kMaxSavedViews = 32767;

// Saved_Views(1..count); element 0 is not used.
std::vector<SavedView>& Saved_Views();
int16_t Saved_View_Count();

// What a read found. Views read before a fault are kept.
enum class ViewFileRead {
  Ok,
  Missing,     // no file: nothing read
  PartRecord,  // a trailing part of a record was left out
  TooMany,     // more records than the count can hold: the rest left out
  BadRecords,  // records with unusable numbers or an unknown type left out
  Unreadable,  // the file could not be opened or read
};

ViewFileRead Read_View_File(const std::string& path, int16_t append);
ViewFileRead Read_Views_Current_Layout(const std::string& path);
ViewFileRead Read_Views_Old_Layout(const std::string& path);
// Writes a new file beside the old one and puts it in its place, so a
// failure half way leaves the previous file as it was. False on failure.
bool Write_View_File(const std::string& path);

// One record as the file holds it, and back.
std::string encode_view_record(const SavedView& v);
SavedView decode_view_record(const char* bytes);
// The view name as the file keeps it: cut or padded with blanks to 40.
std::string view_name_field(const std::string& name);

// Binds the model open, append and save to this file.
void bind_saved_views_file();

}  // namespace nv::editor
