// User graphics: the array of Ugd point records, field access by code and
// the .ugd file.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/export.h"
#include "store/gis/img_layers.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/field_ranges.h"
#include "store/model/header_io.h"
#include "store/model/write_mark.h"

namespace nv::store {

// Display and Active are copies of flags 3 and 6 of the record's facility type. They go stale when
// FacilityType changes, so code that sets the type calls this again, as ReadUGData and code 713
// do.
void graphic_facility_flags(Ugd& g) {
  g.Display = static_cast<int16_t>(GetFacFlagById(g.FacilityType, 3));
  g.Active = static_cast<int16_t>(GetFacFlagById(g.FacilityType, 6));
}

// Graphics are numbered from 1, yet index 0 passes this test. An index above the count gives null
// even where the slot is allocated.
Ugd* graphic_at(int32_t i) {
  auto& a = annotation().ugd;
  return (i >= 0 && i <= a.count) ? a.at(i) : nullptr;
}

// The records of graphic i: the neighbours before and after it that carry
// its Graphic ID without a gap.
void graphic_run(int32_t i, int32_t& first, int32_t& last) {
  auto& a = annotation().ugd;
  first = last = i;
  // The count can run ahead of the allocated slots, since GetNextUgdCnt raises it alone, so the
  // scan stops at whichever ends first.
  const int32_t n = std::min(a.count, a.slots - 1);
  if (i < 1 || i > n) return;
  // With IDs 7, 7, 9, 7 in records 1 to 4, record 2 gives the run 1 to 2 and record 4 only itself:
  // the 9 breaks the run.
  const int32_t id = a.data[i].GraphicID;
  while (first > 1 && a.data[first - 1].GraphicID == id) --first;
  while (last < n && a.data[last + 1].GraphicID == id) ++last;
}

}  // namespace nv::store

using namespace nv::store;

namespace {

// Each length is rounded to single here, before code 718 adds them up in double.
float segment_length(const Ugd& g) { return static_cast<float>(std::hypot(g.X2 - g.X1, g.Y2 - g.Y1)); }

}  // namespace

// `layer` is compared with ImageLayer, the layer's place in the layer table, not with the layer id
// an image carries in X2.
int32_t nv::store::live_images_on_layer(int32_t layer) {
  const auto& u = annotation().ugd;
  int32_t n = 0;
  for (int32_t i = 1; i <= u.count && i < u.slots && u.data; ++i) {
    const Ugd& g = u.data[i];
    if (g.Deleted == 0 && g.GraphicType == 5 && g.ImageLayer == layer) ++n;
  }
  return n;
}

// Append 0 replaces the graphics; other values add to them, and 2 leaves images out. Returns the
// total count, 0 when only initialising, -1 when the array cannot grow, and -2 when the file does
// not open or an appended identifier passes the range. With append 0 the old graphics are gone
// before the file is opened.
NV_EXPORT int32_t ReadUGData(int16_t init_only, int16_t, const char* model, int16_t append) {
  auto& s = annotation();
  auto& r = records();
  bool had_type[3] = {false, false, false};  // 30004, 30005, 30006
  int32_t id_offset = 0, group_offset = 0;
  s.ugd_fault = ReadFault{};
  if (append == 0) {
    s.ugd_unread.clear();
    free_array(s.ugd);
    if (!resize_array(s.ugd, 99)) return -1;
    s.ugd.count = 0;
    s.max_graphic_id = 0;
  } else {
    // Only the types held before the append are noted, so appended records do not affect one
    // another's GroupType further down.
    for (int32_t i = 1; i <= s.ugd.count && i < s.ugd.slots; ++i) {
      int16_t gt = s.ugd.data[i].GroupType;
      if (gt >= 30004 && gt <= 30006) had_type[gt - 30004] = true;
    }
    // Appended identifiers are shifted past the existing ones: with a highest ID of 40, an
    // appended 3 becomes 43.
    id_offset = s.max_graphic_id;
    group_offset = append == 1 && append_offsets().valid ? append_offsets().group : r.max_group_id;
    if (!s.ugd.data && !resize_array(s.ugd, 99)) return -1;
  }
  if (init_only != 0) return 0;

  std::string path = path_for_reading((std::string(model ? model : "") + ".ugd").c_str());
  File f = open_read(path.c_str(), false);
  if (!f) return -2;
  std::string line;
  // The first line is the version text SaveUGData writes; it is stepped over and not examined.
  read_line(f.get(), line, 64);
  int32_t largest = id_offset;
  const int32_t layers = img_layer_count();
  // An appended identifier past the range refuses the whole append: the
  // count and highest group go back, and layers are counted only at the end.
  const int32_t count0 = s.ugd.count, max_group0 = r.max_group_id;
  std::vector<int32_t> raised_layers;
  // The sum is taken in 64 bits because two large 32-bit identifiers would overflow. `out` is
  // written even when the result is false, so the caller must then drop the record.
  const auto raise = [](int32_t base, int32_t add, int32_t& out) {
    const int64_t v = int64_t{base} + add;
    out = static_cast<int32_t>(v);
    return v <= INT32_MAX;
  };
  // The fields of a record in the file's order.
  static constexpr int32_t kCodes[16] = {701, 702, 703, 704, 705, 706, 707, 708,
                                         709, 710, 711, 712, 713, 714, 715, 720};
  // SaveUGData writes this text back unchanged. From an appended file it would carry identifiers
  // that were never shifted, so it is kept only when the file replaces the model.
  const auto keep_unread = [&](long from, long to) {
    if (append == 0) s.ugd_unread += file_bytes(f.get(), from, to);
  };
  // `place` counts records as the file holds them, refused and skipped ones included, so a
  // reported fault points into the file and not into the array.
  for (int32_t place = 1;; ++place) {
    double v[16];
    FieldRefusal refused;
    const long start = std::ftell(f.get());
    const ValueLines got = read_value_lines(f.get(), FieldRecord::Graphic, kCodes, 16, v, refused);
    if (got == ValueLines::Cut) {
      // A cut last record is not read, and kept.
      keep_unread(start, -1);
      break;
    }
    if (got == ValueLines::Refused) {
      // Held, the graphic would be another (a type of 32768 as 32767) or
      // stand elsewhere than its file gives: left out, counted, and kept
      // as the file holds it.
      s.ugd_fault.note(place, refused.what, refused.no_number ? LeftOut::NoNumber : LeftOut::PastRange);
      keep_unread(start, std::ftell(f.get()));
      continue;
    }
    // Images copied from another model would be drawn from this model's
    // layers, which are not theirs: they stay behind, as the user is told.
    if (append == 2 && to_i16(v[1]) == 5) continue;
    int32_t n = s.ugd.count + 1;
    if (n >= s.ugd.slots && !resize_array(s.ugd, s.ugd.slots - 1 + 100)) return -1;
    // The reference is taken after the resize, which may move the array. The count is raised only
    // at the end of the loop body, so a record given up halfway stays outside it.
    Ugd& g = s.ugd.data[n];
    // Clears what an earlier graphic left in the slot; Deleted, Highlight and ImageLayer are not
    // in the file and would otherwise survive.
    g = Ugd{};
    g.GraphicID = to_i32(v[0]);
    g.GraphicType = to_i16(v[1]);
    g.X1 = v[2];
    g.Y1 = v[3];
    g.Z1 = static_cast<float>(v[4]);
    g.X2 = v[5];
    g.Y2 = v[6];
    g.Z2 = static_cast<float>(v[7]);
    g.Rotation = static_cast<float>(v[8]);
    g.SymbolStyle = to_i16(v[9]);
    g.LineColor = to_i32(v[10]);
    g.LineWidth = static_cast<float>(v[11]);
    g.FacilityType = to_i16(v[12]);
    g.GroupID = to_i32(v[13]);
    g.GroupType = to_i16(v[14]);
    g.IsoHandling = to_i16(v[15]);
    if (append != 0) {
      // Ungrouped graphics stay ungrouped when they join another model.
      if (!raise(g.GraphicID, id_offset, g.GraphicID) ||
          (g.GroupID != 0 && !raise(g.GroupID, group_offset, g.GroupID))) {
        // max_graphic_id needs no restoring, as it is set only after the loop.
        s.ugd.count = count0;
        r.max_group_id = max_group0;
        return -2;
      }
    }
    if (g.GraphicID > largest) largest = g.GraphicID;
    if (g.GroupID > r.max_group_id) r.max_group_id = g.GroupID;
    graphic_facility_flags(g);
    // An image's X2 holds its layer id, and ImageLayer the place of that layer in the table. With
    // layer ids 12 and 15, an X2 of 15 gives 2; without a match ImageLayer keeps its initial
    // value.
    if (g.GraphicType == 5 && g.X2 != 0) {
      const int32_t want = to_i32(g.X2);
      for (int32_t k = 1; k <= layers; ++k) {
        if (img_layer_id(k) != want) continue;
        g.ImageLayer = k;
        raised_layers.push_back(k);
        break;
      }
    }
    // If the model already had a 30005 group, an appended 30005 becomes 30002, while an appended
    // 30004 keeps its type if the model had none.
    if (append != 0 && g.GroupType >= 30004 && g.GroupType <= 30006 && had_type[g.GroupType - 30004])
      g.GroupType = 30002;
    s.ugd.count = n;
  }
  // A layer stands in the list once per image, so two images on it raise its count twice.
  for (const int32_t k : raised_layers) img_raise_image_count(k);
  s.max_graphic_id = largest;
  return s.ugd.count;
}

// Returns 1 when written, -1 on failure, and 0 with the file untouched when there are no records.
NV_EXPORT int32_t SaveUGData(const char* model, const char* version) {
  auto& s = annotation();
  if (s.ugd.count <= 0 || !s.ugd.data) return 0;
  std::string name = path_for_writing((std::string(model ? model : "") + ".ugd").c_str());
  rotate_backup(name);
  File f = open_write(name.c_str(), false);
  if (!f) return -1;
  std::string out = std::string(version ? version : "") + kLineEnd;
  for (int32_t i = 1; i <= s.ugd.count && i < s.ugd.slots; ++i) {
    const Ugd& g = s.ugd.data[i];
    // Deleted records are not written, so later graphics move down on the next read: with record 2
    // deleted, record 3 comes back as 2.
    if (g.Deleted != 0) continue;
    // The sixteen values must keep the order of kCodes in ReadUGData, which tells them apart by
    // position alone.
    append_int(out, g.GraphicID);
    append_int(out, g.GraphicType);
    append_value(out, g.X1);
    append_value(out, g.Y1);
    append_value(out, g.Z1);
    append_value(out, g.X2);
    append_value(out, g.Y2);
    append_value(out, g.Z2);
    append_value(out, g.Rotation);
    append_int(out, g.SymbolStyle);
    append_int(out, g.LineColor);
    append_value(out, g.LineWidth);
    for (int64_t k :
         {int64_t{g.FacilityType}, int64_t{g.GroupID}, int64_t{g.GroupType}, int64_t{g.IsoHandling}})
      append_int(out, k);
  }
  // A cut record was the last text gathered, so it still ends the file and cannot swallow the
  // lines of a whole one.
  out += s.ugd_unread;
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  // Buffered text may fail to reach the disk until the close, so its result counts too. The close
  // stands first in the test so that it also runs after a failed write, and release() keeps File
  // from closing again.
  ok = std::fclose(f.release()) == 0 && ok;
  return ok ? 1 : -1;
}

NV_EXPORT int32_t GetUgdReadFault(int32_t* record, char* field, int16_t* reason) {
  return read_fault_out(annotation().ugd_fault, record, field, reason);
}

// A missing record and an unknown code both give -1, which a field may also hold. Code 726 is
// answered before the lookup, so it works on an empty array.
NV_EXPORT double GetUgdVal(int32_t i, int32_t code) {
  if (i < 0) return -1;
  auto& s = annotation();
  if (code == 726) return s.ugd.count;
  Ugd* g = graphic_at(i);
  if (!g) return -1;
  switch (code) {
    case 701:
      return g->GraphicID;
    case 702:
      return g->GraphicType;
    case 703:
      return g->X1;
    case 704:
      return g->Y1;
    case 705:
      return g->Z1;
    case 706:
      return g->X2;
    case 707:
      return g->Y2;
    case 708:
      return g->Z2;
    case 709:
      return g->Rotation;
    case 710:
      return g->SymbolStyle;
    case 711:
      return g->LineColor;
    case 712:
      return g->LineWidth;
    case 713:
      return g->FacilityType;
    case 714:
      return g->GroupID;
    case 715:
      return g->GroupType;
    // The length covers the whole run, whichever of its records is asked: segments of 3 and 4 give
    // 7 for both.
    case 718: {
      if (g->GraphicType != 1) return 0;
      int32_t first, last;
      graphic_run(i, first, last);
      double sum = 0;
      for (int32_t k = first; k <= last; ++k) sum += segment_length(s.ugd.data[k]);
      return sum;
    }
    case 720:
      return g->IsoHandling;
    case 724:
      return g->Deleted;
    case 725:
      return g->ImageLayer;
    // Read from the table with the same rule the record's copies follow.
    case 727:
      return GetFacFlagById(g->FacilityType, 3);
    case 728:
      return GetFacFlagById(g->FacilityType, 6);
    case 730:
      return g->Highlight;
    // Tells whether the graphic spans several records. Unlike graphic_run, a neighbour must share
    // the type as well as the ID.
    case 735: {
      auto same = [&](int32_t k) {
        const Ugd* o = (k >= 1 && k <= s.ugd.count) ? s.ugd.at(k) : nullptr;
        return o && o->GraphicType == g->GraphicType && o->GraphicID == g->GraphicID;
      };
      return (same(i - 1) || same(i + 1)) ? 1 : 0;
    }
    default:
      field_code_error("getugd", code);
      return -1;
  }
}

NV_EXPORT int32_t SetUgdVal(int32_t i, int32_t code, double v) {
  if (i < 0) return 0;
  auto& s = annotation();
  switch (code) {
    case 726:
      // Held between 0 and the last allocated slot: with 100 slots, 250 becomes 99.
      put_marked(s.ugd.count, std::max(0, std::min(to_i32(v), std::max(0, s.ugd.slots - 1))));
      return 1;
    case 729:
      s.max_graphic_id = to_i32(v);
      return 1;
    default:
      break;
  }
  Ugd* g = graphic_at(i);
  if (!g) return 0;
  // Tested before the narrowing conversions below, which would store a different number, and
  // before the record is touched.
  if (FieldRefusal why; !graphic_value_fits(code, v, why))
    return refuse_value(FieldRecord::Graphic, i, code, v, why);
  // Built before the first assignment and alive until the return, so it spans the whole change.
  const AnnotationWatch<Ugd> watch(g, i);
  switch (code) {
    case 701:
      g->GraphicID = to_i32(v);
      break;
    case 702:
      g->GraphicType = to_i16(v);
      break;
    case 703:
      g->X1 = v;
      break;
    case 704:
      g->Y1 = v;
      break;
    case 705:
      g->Z1 = static_cast<float>(v);
      break;
    case 706:
      g->X2 = v;
      break;
    case 707:
      g->Y2 = v;
      break;
    case 708:
      g->Z2 = static_cast<float>(v);
      break;
    case 709:
      g->Rotation = static_cast<float>(v);
      break;
    case 710:
      g->SymbolStyle = to_i16(v);
      break;
    case 711:
      g->LineColor = to_i32(v);
      break;
    case 712:
      g->LineWidth = static_cast<float>(v);
      break;
    case 713:
      g->FacilityType = to_i16(v);
      graphic_facility_flags(*g);
      break;
    case 714: {
      g->GroupID = to_i32(v);
      // For types 1 and 2 the group goes to the whole run, so the records of one graphic do not
      // end up in different groups.
      if (g->GraphicType == 1 || g->GraphicType == 2) {
        int32_t first, last;
        graphic_run(i, first, last);
        for (int32_t k = first; k <= last; ++k) s.ugd.data[k].GroupID = g->GroupID;
      }
      break;
    }
    case 715:
      g->GroupType = to_i16(v);
      break;
    // The length is worked out from the points, so setting it is accepted and changes nothing.
    case 718:
      break;
    case 720:
      g->IsoHandling = to_i16(v);
      break;
    case 724:
      g->Deleted = to_i16(v);
      break;
    case 725:
      g->ImageLayer = to_i32(v);
      break;
    // The given value is ignored here and in 728; the flag is read again from the facility table.
    case 727:
      g->Display = static_cast<int16_t>(GetFacFlagById(g->FacilityType, 3));
      break;
    case 728:
      g->Active = static_cast<int16_t>(GetFacFlagById(g->FacilityType, 6));
      break;
    case 730:
      g->Highlight = to_u8(v);
      break;
    // Resets a record while setting its deleted mark. ID, type, X and Y, rotation, colour, width
    // and facility type stay.
    case 731:
      g->Deleted = to_i16(v);
      graphic_facility_flags(*g);
      g->Z1 = g->Z2 = 0;
      g->GroupID = 0;
      g->GroupType = g->IsoHandling = g->SymbolStyle = 0;
      g->Highlight = 0;
      g->ImageLayer = 0;
      break;
    default:
      field_code_error("setugd", code);
      return 0;
  }
  return 1;
}

// A missing record gives 0, the same as one that is not deleted.
NV_EXPORT int32_t GetUgdDeleted(int32_t i) {
  Ugd* g = graphic_at(i);
  return g ? g->Deleted : 0;
}

NV_EXPORT int32_t GetUGDID(int32_t i) {
  Ugd* g = graphic_at(i);
  return g ? g->GraphicID : 0;
}

// Both indexes must already lie within the count; otherwise nothing is copied, though 1 is still
// returned. The copy keeps the source's GraphicID and group, so beside its source it joins the
// same run until it gets an ID of its own.
NV_EXPORT int32_t CopyUgd(int32_t from, int32_t to) {
  Ugd* f = graphic_at(from);
  Ugd* t = graphic_at(to);
  if (f && t && f != t) {
    const AnnotationWatch<Ugd> watch(t, to);
    *t = *f;
    t->Deleted = 0;
    t->Highlight = 0;
  }
  return 1;
}

NV_EXPORT int32_t ReallocUgd(int32_t n) {
  auto& a = annotation().ugd;
  if (!resize_array(a, n)) return -1;
  // After shrinking, the count is cut to n, the highest index left.
  if (a.count > n) put_marked(a.count, n);
  return 1;
}

// Raises the count without allocating, so the array must have room for the new record before it is
// used.
NV_EXPORT int32_t GetNextUgdCnt() { return ++annotation().ugd.count; }
NV_EXPORT int32_t GetNextUgdId() { return ++annotation().max_graphic_id; }

// With `whole` set, a type 1 graphic is marked along its run and `index` moves to the run's end,
// so a caller stepping on does not meet it again: for a run 4 to 6, index 5 comes back as 6.
NV_EXPORT int32_t HilitUGD(int32_t* index, int32_t value, int16_t whole) {
  if (!index) return 1;
  Ugd* g = graphic_at(*index);
  if (!g) return 1;
  g->Highlight = static_cast<uint8_t>(value);
  if (whole != 0 && g->GraphicType == 1) {
    int32_t first, last;
    graphic_run(*index, first, last);
    for (int32_t k = first; k <= last; ++k) annotation().ugd.data[k].Highlight = static_cast<uint8_t>(value);
    *index = last;
  }
  return 1;
}
