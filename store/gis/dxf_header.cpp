// The header scan of a DXF drawing: its extents and the size of its layer
// table, read without loading the drawing.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/export.h"

#include "platform/private_files.h"
#include "store/gis/exports_gis.h"
#include "store/gis/img.h"
#include "store/gis/text_lines.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

constexpr size_t kLineLimit = 255;

bool begins(const std::string& s, const char* upper, const char* lower) {
  return s.rfind(upper, 0) == 0 || s.rfind(lower, 0) == 0;
}

// One group: its code line and its value line. False at the end of the file.
bool read_group(std::FILE* f, int& code, std::string& value) {
  std::string c;
  if (!read_text_line(f, c, kLineLimit)) return false;
  code = to_i32(line_number(c));  // a code no integer holds reads as 0
  return read_text_line(f, value, kLineLimit);
}

}  // namespace

NV_EXPORT void ReadDxfXYGroups(std::FILE* f, double* x, double* y) {
  double px = 0, py = 0;
  int n = 0, code = 0;
  std::string value;
  while (f && n < 2 && read_group(f, code, value)) {
    if (code == 10) {
      px = line_number(value);
      ++n;
    } else if (code == 20) {
      py = line_number(value);
      ++n;
    }
  }
  if (x) *x = px;
  if (y) *y = py;
}

NV_EXPORT int32_t GetDXFMaxMin(const char* path, int16_t record, double* min_x, double* min_y, double* max_x,
                               double* max_y) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> f(path ? nv::platform::open_regular_file(path) : nullptr);
  if (!f) return -1;
  bool got_min = false, got_max = false, got_layers = false;
  int code = 0;
  std::string value;
  // The group after a header point (its Z) is read as an ordinary group, so
  // that code and value lines stay paired for the next header variable.
  while (!(got_min && got_max && got_layers) && read_group(f.get(), code, value)) {
    if (begins(value, "$EXTMIN", "$extmin")) {
      ReadDxfXYGroups(f.get(), min_x, min_y);
      got_min = true;
    } else if (begins(value, "$EXTMAX", "$extmax")) {
      ReadDxfXYGroups(f.get(), max_x, max_y);
      got_max = true;
    } else if (begins(value, "LAYER", "layer")) {
      int16_t entries = 0;
      bool more = read_group(f.get(), code, value);
      while (more && !begins(value, "ENDTAB", "endtab")) {
        if (begins(value, "LAYER", "layer")) {
          ++entries;
          // The entry's own groups, up to the next group 0.
          do more = read_group(f.get(), code, value);
          while (more && code != 0);
        } else {
          more = read_group(f.get(), code, value);
        }
      }
      if (Img* m = img_record(record)) m->LayerTableCount = entries;
      got_layers = true;
    } else if (begins(value, "ENTITIES", "entities")) {
      break;
    }
  }
  return (got_min && got_max ? 2 : 0) + (got_layers ? 1 : 0);
}
