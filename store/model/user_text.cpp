// User text: the array of Gtx records, field access by code, the .gtx file
// and the bulk operations of the editor and the drawing engine.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/export.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/draw/draw_vars.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/facility.h"
#include "store/model/field_ranges.h"
#include "store/model/header_io.h"
#include "store/model/write_mark.h"

namespace nv::store {

AnnotationStore& annotation() {
  static AnnotationStore s;
  return s;
}

AppendOffsets& append_offsets() {
  static AppendOffsets a;
  return a;
}

void text_facility_flags(Gtx& t) {
  if (t.FacilityType == kFacBillOfMaterialText) {
    t.Display = t.Active = 1;
    return;
  }
  t.Display = static_cast<int16_t>(GetFacFlagById(t.FacilityType, 3));
  t.Active = static_cast<int16_t>(GetFacFlagById(t.FacilityType, 6));
}

void release_texts(int32_t from, int32_t to) {
  auto& a = annotation().gtx;
  for (int32_t i = std::max(0, from); i <= to && i < a.slots; ++i) {
    std::free(a.data[i].Value);
    a.data[i].Value = nullptr;
  }
}

void free_annotation() {
  auto& s = annotation();
  release_texts(0, s.gtx.slots - 1);
  free_array(s.gtx);
  free_array(s.ugd);
  append_offsets() = AppendOffsets{};
}

// Texts longer than the callers' 4097-byte buffers cannot be shown or read
// back, so no path of the store makes or hands out a longer one.
constexpr size_t kMaxText = 4096;
// A bound text is recomposed from its item's value; it never needs more.
constexpr size_t kMaxBoundText = 40;

namespace {

Gtx* text_at(int32_t i) {
  auto& a = annotation().gtx;
  return (i >= 0 && i <= a.count) ? a.at(i) : nullptr;
}

bool set_text(Gtx& t, const char* s, size_t limit = kMaxText) {
  std::free(t.Value);
  t.Value = nullptr;
  if (!s || !*s) return true;
  size_t n = strnlen(s, limit);
  t.Value = static_cast<char*>(std::malloc(n + 1));
  if (!t.Value) return false;
  std::memcpy(t.Value, s, n);
  t.Value[n] = 0;
  return true;
}

int32_t line_count(const char* s) {
  int32_t n = 1;
  for (; s && *s; ++s)
    if (*s == '\n') ++n;
  return n;
}

bool bound_item_deleted(const Gtx& t) {
  const auto& r = records();
  int32_t k = t.LinkedItemRecord;
  switch (t.LinkedItemKind) {
    case 199:
      return r.pdt.at(k) && k <= r.pdt.count && r.pdt.data[k].DataChanged < 0;
    case 399:
      return r.ndt.at(k) && k <= r.ndt.count && r.ndt.data[k].DataChanged < 0;
    case 499:
      return r.cdt.at(k) && k <= r.cdt.count && r.cdt.data[k].DataChanged < 0;
    default:
      return false;
  }
}

// The record of the first item of a kind whose Internal ID is id; 0 none.
class ItemById {
 public:
  int32_t find(int16_t kind, int32_t id) {
    auto& m = maps_[kind == 199 ? 0 : kind == 399 ? 1 : 2];
    if (!built_[kind == 199 ? 0 : kind == 399 ? 1 : 2]) build(kind, m);
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
  }

 private:
  template <class T, class F>
  static void fill(const RecordArray<T>& a, F id_of, std::unordered_map<int32_t, int32_t>& m) {
    for (int32_t i = std::min(a.count, a.slots - 1); i >= 1; --i) m[id_of(a.data[i])] = i;
  }
  void build(int16_t kind, std::unordered_map<int32_t, int32_t>& m) {
    const auto& r = records();
    if (kind == 199)
      fill(
          r.pdt, [](const Pdt& p) { return p.InternalID; }, m);
    if (kind == 399)
      fill(
          r.ndt, [](const Ndt& n) { return n.InternalID; }, m);
    if (kind == 499)
      fill(
          r.cdt, [](const Cdt& c) { return c.InternalID; }, m);
    built_[kind == 199 ? 0 : kind == 399 ? 1 : 2] = true;
  }
  std::unordered_map<int32_t, int32_t> maps_[3];
  bool built_[3] = {false, false, false};
};

int16_t kind_of_field(int16_t code) {
  if (code >= 1 && code <= 199) return 199;
  if (code >= 200 && code <= 399) return 399;
  if (code >= 400 && code <= 499) return 499;
  return 0;
}

}  // namespace

void append_fixed(std::string& out, double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  out.append(buf, r.ptr);
  out += kLineEnd;
}
void append_int(std::string& out, int64_t v) {
  out += std::to_string(v);
  out += kLineEnd;
}

namespace {
template <class T>
void append_value_of(std::string& out, T v) {
  if (!std::isfinite(v)) v = 0;
  char buf[kValueLineMost];
  // The reader reads a double and rounds a single's from it: each form is
  // taken only when it comes back so. The double's own digits always do.
  auto back = [&](char* end) {
    double d = 0;
    std::from_chars(buf, end, d);
    return static_cast<T>(d) == v;
  };
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  if (!back(r.ptr)) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (!back(r.ptr)) r = std::to_chars(buf, buf + sizeof buf, double{v}, std::chars_format::fixed);
  out.append(buf, r.ptr);
  out += kLineEnd;
}
}  // namespace

void append_value(std::string& out, double v) { append_value_of(out, v); }
void append_value(std::string& out, float v) { append_value_of(out, v); }

ValueLines read_value_lines(std::FILE* f, FieldRecord kind, const int32_t* codes, int n, double* out,
                            FieldRefusal& first) {
  std::string line;
  bool refused = false;
  for (int k = 0; k < n; ++k) {
    if (!read_line(f, line, kValueLineMost + 1)) return ValueLines::Cut;
    FieldRefusal why;
    out[k] = 0;
    const bool fits = line.size() <= kValueLineMost && file_line_value(kind, codes[k], line, out[k], why);
    if (!fits && line.size() > kValueLineMost)
      file_value_fits(kind, codes[k], std::numeric_limits<double>::quiet_NaN(), why);
    if (!fits && !refused) {
      refused = true;
      first = why;
    }
  }
  return refused ? ValueLines::Refused : ValueLines::Read;
}

std::string file_bytes(std::FILE* f, long from, long to) {
  std::string out;
  if (from < 0 || std::fseek(f, from, SEEK_SET) != 0) return out;
  char buf[1 << 14];
  for (long left = to < 0 ? LONG_MAX : to - from; left > 0;) {
    const size_t n = std::fread(buf, 1, size_t(std::min<long>(left, long(sizeof buf))), f);
    if (n == 0) break;
    out.append(buf, n);
    left -= long(n);
  }
  return out;
}

int32_t read_fault_out(const ReadFault& fault, int32_t* record, char* field, int16_t* reason) {
  if (reason) *reason = fault.count ? int16_t(fault.reason) : int16_t(0);
  if (record) *record = fault.record;
  if (field) {
    std::strncpy(field, fault.count ? fault.field : "", 40);
    field[40] = '\0';
  }
  return fault.count;
}

// -------------------------------------------------------- grouped layout

void group_text_pos(GroupTextState& s, const Gtx& t, double& x, double& y) {
  if (!is_table_group(t.GroupID, t.GroupType)) {
    s.group = 0;
    return;
  }
  bool first = t.GroupID != s.group;
  if (first) s.group = t.GroupID;
  if (draw_state().ProjMode != 1) return;
  if (first) {
    s.stored_x = s.prev_stored_x = t.X;
    s.stored_y = s.prev_stored_y = t.Y;
    s.first_x = s.prev_x = x;
    s.first_y = s.prev_y = y;
    return;
  }
  x = (t.X == s.stored_x) ? s.first_x : s.prev_x + (t.X - s.prev_stored_x);
  y = s.prev_y - (s.prev_stored_y - t.Y);
  s.prev_x = x;
  s.prev_y = y;
  s.prev_stored_x = t.X;
  s.prev_stored_y = t.Y;
}

}  // namespace nv::store

using namespace nv::store;

// ------------------------------------------------------------------ file

NV_EXPORT int32_t ReadUserText(int16_t init_only, int16_t, const char* model, int16_t append) {
  auto& s = annotation();
  auto& r = records();
  bool had_type[4] = {false, false, false, false};  // 30001, 30004, 30005, 30006
  auto type_slot = [](int16_t gt) {
    return gt == 30001 ? 0 : gt == 30004 ? 1 : gt == 30005 ? 2 : gt == 30006 ? 3 : -1;
  };
  int32_t group_offset = 0;
  AppendOffsets ids;
  s.gtx_fault = ReadFault{};
  if (append == 0) {
    s.gtx_unread.clear();
    append_offsets() = AppendOffsets{};
    release_texts(0, s.gtx.slots - 1);
    free_array(s.gtx);
    if (!resize_array(s.gtx, 99)) return -1;
    s.gtx.count = 0;
  } else {
    for (int32_t i = 1; i <= s.gtx.count && i < s.gtx.slots; ++i) {
      int k = type_slot(s.gtx.data[i].GroupType);
      if (k >= 0) had_type[k] = true;
    }
    // Only a model append just made says where the other model's items now
    // stand; copied from another model, a text's item is none of ours.
    if (append == 1) ids = append_offsets();
    group_offset = ids.valid ? ids.group : r.max_group_id;
    if (!s.gtx.data && !resize_array(s.gtx, 99)) return -1;
  }
  if (init_only != 0) return 0;

  std::string path = path_for_reading((std::string(model ? model : "") + ".gtx").c_str());
  File f = open_read(path.c_str(), false);
  if (!f) return -2;
  std::string version;
  read_line(f.get(), version, 64);
  trim_right(version);
  const bool has_spacing = version != "10.0";
  ItemById items;
  std::string text, line;
  // A raised group past the range refuses the whole append: what this
  // read added is released and the count and highest group go back.
  const int32_t count0 = s.gtx.count, max_group0 = r.max_group_id;
  // The fields of a record in the file's order.
  static constexpr int32_t kCodes[18] = {617, 618, 619, 602, 603, 608, 605, 606, 607,
                                         624, 609, 610, 611, 623, 632, 614, 604, 616};
  // What this read cannot take is kept for the model's own file only: an
  // append's is another model's.
  const auto keep_unread = [&](long from, long to) {
    if (append != 0) return;
    std::string bytes = file_bytes(f.get(), from, to);
    // A record of the layout without line spacing is kept in the layout a
    // save writes: its spacing line, none, after its 17th value. What
    // follows a record whose line count is no count is never read, so it
    // stays as it stands.
    if (!has_spacing) {
      size_t at = 0;
      int lines = 0;
      for (size_t nl; lines < 17 && (nl = bytes.find('\n', at)) != std::string::npos; ++lines) at = nl + 1;
      if (lines == 17) bytes.insert(at, "0\r\n");
    }
    s.gtx_unread += bytes;
  };
  for (int32_t place = 1;; ++place) {
    double v[18];
    FieldRefusal refused;
    const long start = std::ftell(f.get());
    const ValueLines got =
        read_value_lines(f.get(), FieldRecord::Text, kCodes, has_spacing ? 18 : 17, v, refused);
    // The file ends inside a record: that record is not read, and kept.
    if (got == ValueLines::Cut) {
      keep_unread(start, -1);
      break;
    }
    // The count of the text's lines: a whole number (one below none reads
    // no line, as it always did), or where the next record starts is not
    // known and the rest of the file is left out, and kept.
    std::string count_line;
    double nl = 0;
    if (!read_line(f.get(), count_line, 256)) {
      keep_unread(start, -1);
      break;
    }
    if (FieldRefusal why;
        !file_line_value(FieldRecord::Text, 0, count_line, nl, why) || nl != std::trunc(nl)) {
      s.gtx_fault.note(place, "Line Count", why.no_number ? LeftOut::NoNumber : LeftOut::PastRange);
      keep_unread(start, -1);
      break;
    }
    // A count past any file reads to its end.
    const int64_t lines = nl > 9e18 ? INT64_MAX : to_i64(nl);
    // The text's lines, whole: one longer than the store keeps would be cut
    // and the lines after it lost.
    text.clear();
    bool too_long = false;
    for (int64_t k = 0; k < lines; ++k) {
      if (!read_line(f.get(), line, kMaxText + 1)) break;
      // A CR left at a line's end is the line end's: kept, a save would
      // write it as the line end and the text would read back without it.
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (k > 0) text += '\n';
      text += line;
      if (text.size() > kMaxText) too_long = true;
      if (too_long) text.clear();
    }
    if (got == ValueLines::Refused || too_long) {
      // Held, the text would show another value than its file gives, and
      // save one no reader takes: left out, counted for the program, and
      // its lines kept as the file holds them.
      if (got == ValueLines::Refused)
        s.gtx_fault.note(place, refused.what, refused.no_number ? LeftOut::NoNumber : LeftOut::PastRange);
      else
        s.gtx_fault.note(place, "Text", LeftOut::TooLong);
      const long end = std::ftell(f.get());
      keep_unread(start, end);
      continue;
    }
    int32_t n = s.gtx.count + 1;
    if (n >= s.gtx.slots) {
      int32_t cap = s.gtx.slots - 1 + 100;
      if (!resize_array(s.gtx, cap)) return -1;
    }
    Gtx& t = s.gtx.data[n];
    std::free(t.Value);
    t = Gtx{};
    t.X = v[0];
    t.Y = v[1];
    t.Z = static_cast<float>(v[2]);
    t.Rotation = to_i16(v[3]);
    if (t.Rotation == 3600) t.Rotation = 0;
    t.TextHeight = static_cast<float>(v[4]);
    t.TextColor = to_i32(v[5]);
    t.Bold = to_i16(v[6]);
    t.Italic = to_i16(v[7]);
    t.Underline = to_i16(v[8]);
    t.OpaqueBackground = to_i16(v[9]);
    t.FacilityType = to_i16(v[10]);
    t.GroupID = to_i32(v[11]);
    t.GroupType = to_i16(v[12]);
    t.TextOption = to_i16(v[13]);
    t.LinkedFieldCode = to_i16(v[14]);
    t.LinkedItemID = to_i32(v[15]);
    t.Width = static_cast<float>(v[16]);
    t.LineSpacing = has_spacing ? static_cast<float>(v[17]) : 0.0f;
    // Ungrouped texts stay ungrouped when they join another model.
    if (t.GroupID != 0) {
      const int64_t g = int64_t{t.GroupID} + group_offset;
      if (g > INT32_MAX) {
        release_texts(count0 + 1, n);
        s.gtx.count = count0;
        r.max_group_id = max_group0;
        return -2;
      }
      t.GroupID = static_cast<int32_t>(g);
    }
    if (t.GroupID > r.max_group_id) r.max_group_id = t.GroupID;

    t.LinkedItemKind = kind_of_field(t.LinkedFieldCode);
    if (t.LinkedItemKind != 0 && ids.valid) {
      // The items were appended with raised identifiers just before.
      // An identifier past the range names no item: the text is unlinked.
      const int64_t id = int64_t{t.LinkedItemID} + (t.LinkedItemKind == 199   ? ids.link_id
                                                    : t.LinkedItemKind == 399 ? ids.node_id
                                                                              : ids.cust_id);
      t.LinkedItemID = id > INT32_MAX ? 0 : static_cast<int32_t>(id);
    }
    t.LinkedItemRecord =
        t.LinkedItemKind && (append == 0 || ids.valid) ? items.find(t.LinkedItemKind, t.LinkedItemID) : 0;
    if (t.LinkedItemRecord == 0) {
      t.LinkedItemKind = t.LinkedFieldCode = 0;
      t.LinkedItemID = 0;
    }

    // The store keeps a text to its first NUL: cut there before the trim,
    // so that what is kept is what a save writes and reads back.
    text.resize(std::strlen(text.c_str()));
    if (t.LinkedItemKind != 0 && text.size() > kMaxBoundText) text.resize(kMaxBoundText);
    trim_right(text);
    if (!set_text(t, text.c_str())) return s.gtx.count;

    t.Deleted = 0;
    t.Highlight = t.TextFlag = 0;
    text_facility_flags(t);
    if (append != 0) {
      int k = type_slot(t.GroupType);
      if (k == 0 && had_type[0]) t.GroupType = 0;
      if (k > 0 && had_type[k]) t.GroupType = 30002;
    }
    s.gtx.count = n;
  }
  return s.gtx.count;
}

NV_EXPORT int32_t GetGtxReadFault(int32_t* record, char* field, int16_t* reason) {
  return read_fault_out(annotation().gtx_fault, record, field, reason);
}

NV_EXPORT int32_t SaveUserText(const char* model, const char* version) {
  auto& s = annotation();
  if (s.gtx.count <= 0 || !s.gtx.data) return 0;
  std::string name = path_for_writing((std::string(model ? model : "") + ".gtx").c_str());
  rotate_backup(name);
  File f = open_write(name.c_str(), false);
  if (!f) return -1;
  std::string out = std::string(version ? version : "") + kLineEnd;
  for (int32_t i = 1; i <= s.gtx.count && i < s.gtx.slots; ++i) {
    const Gtx& t = s.gtx.data[i];
    if (t.Deleted != 0) continue;
    if (t.LinkedItemKind != 0 && bound_item_deleted(t)) continue;
    const bool table = t.GroupType == 30002 || t.GroupType == 30004 || t.GroupType == 30006;
    // A text whose first line is empty still has text to keep.
    if (!table && !(t.Value && *t.Value)) continue;
    append_value(out, t.X);
    append_value(out, t.Y);
    append_value(out, t.Z);
    append_int(out, t.Rotation);
    append_value(out, t.TextHeight);
    for (int64_t v :
         {int64_t{t.TextColor}, int64_t{t.Bold}, int64_t{t.Italic}, int64_t{t.Underline},
          int64_t{t.OpaqueBackground}, int64_t{t.FacilityType}, int64_t{t.GroupID}, int64_t{t.GroupType},
          int64_t{t.TextOption}, int64_t{t.LinkedFieldCode}, int64_t{t.LinkedItemID}})
      append_int(out, v);
    append_value(out, t.Width);
    append_value(out, t.LineSpacing);
    append_int(out, line_count(t.Value));
    // Each line of the text ends as every line of the file does.
    for (const char* p = t.Value ? t.Value : ""; *p; ++p) {
      if (*p == '\n' && (p == t.Value || p[-1] != '\r')) out += '\r';
      out += *p;
    }
    out += kLineEnd;
  }
  out += s.gtx_unread;
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  ok = std::fclose(f.release()) == 0 && ok;
  return ok ? 1 : -1;
}

// --------------------------------------------------------------- fields

NV_EXPORT double GetGtxVal(int32_t i, char* buf, int32_t code) {
  if (i < 0) return -1;
  auto& s = annotation();
  if (code == 615) return s.gtx.count;
  Gtx* t = text_at(i);
  if (!t) {
    if (code == 601 && buf) buf[0] = 0;
    return -1;
  }
  switch (code) {
    case 601:
      if (buf) {
        size_t n = t->Value ? strnlen(t->Value, kMaxText) : 0;
        if (n) std::memcpy(buf, t->Value, n);
        buf[n] = 0;
      }
      return 1;
    case 602:
      return t->Rotation;
    case 603:
      return t->TextHeight;
    case 604:
      return t->Width;
    case 605:
      return t->Bold;
    case 606:
      return t->Italic;
    case 607:
      return t->Underline;
    case 608:
      return t->TextColor;
    case 609:
      return t->FacilityType;
    case 610:
      return t->GroupID;
    case 611:
      return t->GroupType;
    case 613:
      return t->LinkedItemKind;
    case 614:
      return t->LinkedItemID;
    case 616:
      return t->LineSpacing;
    case 617:
      return t->X;
    case 618:
      return t->Y;
    case 619:
      return t->Z;
    case 623:
      return t->TextOption;
    case 624:
      return t->OpaqueBackground;
    case 625:
      return t->Deleted;
    case 628:
      return line_count(t->Value);
    case 632:
      return t->LinkedFieldCode;
    case 633:
      return t->LinkedItemRecord;
    default:
      field_code_error("getGTX", code);
      return -1;
  }
}

NV_EXPORT int32_t SetGtxVal(int32_t i, int32_t code, const char* text, double v) {
  if (i < 0) return 0;
  auto& s = annotation();
  if (code == 615) {
    put_marked(s.gtx.count, std::max(0, std::min(to_i32(v), std::max(0, s.gtx.slots - 1))));
    return 1;
  }
  Gtx* t = text_at(i);
  if (!t) return 0;
  if (FieldRefusal why; code != 601 && !text_value_fits(code, v, why))
    return refuse_value(FieldRecord::Text, i, code, v, why);
  const AnnotationWatch<Gtx> watch(t, i);
  switch (code) {
    case 601:
      return set_text(*t, text) ? 1 : -1;
    case 602:
      t->Rotation = to_i16(v);
      break;
    case 603:
      t->TextHeight = static_cast<float>(v);
      break;
    case 604:
      t->Width = static_cast<float>(v);
      break;
    case 605:
      t->Bold = to_i16(v);
      break;
    case 606:
      t->Italic = to_i16(v);
      break;
    case 607:
      t->Underline = to_i16(v);
      break;
    case 608:
      t->TextColor = to_i32(v);
      break;
    case 609:
      t->FacilityType = to_i16(v);
      text_facility_flags(*t);
      break;
    case 610:
      t->GroupID = to_i32(v);
      break;
    case 611:
      t->GroupType = to_i16(v);
      break;
    case 613:
      t->LinkedItemKind = to_i16(v);
      break;
    case 614:
      t->LinkedItemID = to_i32(v);
      break;
    case 616:
      t->LineSpacing = static_cast<float>(v);
      break;
    case 617:
      t->X = v;
      break;
    case 618:
      t->Y = v;
      break;
    case 619:
      t->Z = static_cast<float>(v);
      break;
    case 623:
      t->TextOption = to_i16(v);
      break;
    case 624:
      t->OpaqueBackground = to_i16(v);
      break;
    case 625:
      t->Deleted = to_i16(v);
      break;
    case 626:
      t->Active = static_cast<int16_t>(GetFacFlagById(t->FacilityType, 6));
      break;
    case 627:
      t->Display = static_cast<int16_t>(GetFacFlagById(t->FacilityType, 3));
      break;
    case 630: {
      int16_t fac = t->FacilityType;
      std::free(t->Value);
      *t = Gtx{};
      t->FacilityType = fac;
      text_facility_flags(*t);
      break;
    }
    case 632:
      t->LinkedFieldCode = to_i16(v);
      break;
    case 633:
      t->LinkedItemRecord = to_i32(v);
      break;
    case 634:
      t->TextFlag = to_u8(v);
      break;
    default:
      field_code_error("setGTX", code);
      return 0;
  }
  return 1;
}

NV_EXPORT int32_t GetGtxDeleted(int32_t i) {
  Gtx* t = text_at(i);
  return t ? t->Deleted : 0;
}

NV_EXPORT int32_t CopyGtx(int32_t from, int32_t to) {
  Gtx* f = text_at(from);
  Gtx* t = text_at(to);
  if (!f || !t || f == t) return 1;
  const AnnotationWatch<Gtx> watch(t, to);
  Gtx copy = *f;
  copy.Value = nullptr;
  copy.Deleted = 0;
  copy.Highlight = 0;
  copy.LinkedItemKind = t->LinkedItemKind;
  copy.LinkedFieldCode = t->LinkedFieldCode;
  copy.LinkedItemID = t->LinkedItemID;
  copy.LinkedItemRecord = t->LinkedItemRecord;
  copy.TextFlag = t->TextFlag;
  copy.MarkerDrawn = t->MarkerDrawn;
  std::free(t->Value);
  *t = copy;
  set_text(*t, f->Value);
  return 1;
}

NV_EXPORT int32_t GetNextGtxCnt() { return ++annotation().gtx.count; }

NV_EXPORT int32_t ReallocTXY(int32_t n) {
  auto& a = annotation().gtx;
  // Records cut off take their texts with them; new ones come zeroed.
  if (n + 1 < a.slots) release_texts(n + 1, a.slots - 1);
  if (!resize_array(a, n)) return -1;
  if (a.count > n) put_marked(a.count, n);
  return 1;
}

NV_EXPORT int32_t GetLastGtx(int16_t include_special) {
  auto& a = annotation().gtx;
  for (int32_t i = std::min(a.count, a.slots - 1); i >= 1; --i) {
    const Gtx& t = a.data[i];
    if (t.Deleted != 0) continue;
    if (include_special == 0 && (t.FacilityType == 30002 || t.FacilityType == 30003)) continue;
    return i;
  }
  return 0;
}

NV_EXPORT int32_t UpdateTXY(int32_t i, double x, double y, float height, int16_t rotation, int32_t color,
                            int16_t bold, int16_t italic, int16_t underline, int16_t facility,
                            const char* text) {
  Gtx* t = text_at(i);
  if (!t) return 1;
  const AnnotationWatch<Gtx> watch(t, i);
  t->X = x;
  t->Y = y;
  t->TextHeight = height;
  t->Rotation = rotation;
  t->TextColor = color;
  t->Bold = bold;
  t->Italic = italic;
  t->Underline = underline;
  t->FacilityType = facility;
  std::string s = text ? std::string(text, strnlen(text, kMaxText)) : std::string();
  trim_right(s);
  return set_text(*t, s.c_str()) ? 1 : -1;
}

NV_EXPORT int32_t MoveTXY(int32_t i, double x, double y) {
  if (Gtx* t = text_at(i)) {
    const AnnotationWatch<Gtx> watch(t, i);
    t->X = x;
    t->Y = y;
  }
  return 1;
}

NV_EXPORT int32_t DelTXY(int32_t i) {
  auto& a = annotation().gtx;
  if (i < 0 || i > a.count) return 0;
  if (Gtx* t = a.at(i)) {
    const AnnotationWatch<Gtx> watch(t, i);
    t->Deleted = 1;
  }
  return 1;
}

NV_EXPORT int32_t SetAllTextColor(int32_t color) {
  auto& a = annotation().gtx;
  nv::platform::set_wait_cursor(true);
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    const AnnotationWatch<Gtx> watch(&a.data[i], i);
    a.data[i].TextColor = color;
  }
  nv::platform::set_wait_cursor(false);
  return 1;
}

NV_EXPORT int32_t HilitGTX(int32_t i, int32_t value) {
  if (Gtx* t = text_at(i)) t->Highlight = static_cast<uint8_t>(value);
  return 1;
}

NV_EXPORT int32_t CalcGroupTextPos(GroupTextState* state, int32_t i, double* x, double* y) {
  Gtx* t = text_at(i);
  if (!state || !t || !x || !y) return 0;
  group_text_pos(*state, *t, *x, *y);
  return 1;
}
