// The layer list file <model>.img: one value a line, 14 lines a layer in
// version 10.1 and 12 in 10.0.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "store/gis/exports_gis.h"
#include "store/gis/img.h"
#include "store/gis/text_lines.h"
#include "store/model/annotation.h"
#include "store/model/field_ranges.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

constexpr size_t kLineLimit = 255;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "%e" (one digit, the point, six decimals, a signed two-digit exponent)
// where six decimals give the number back, else as many as read back the
// same number: a layer placed on survey coordinates must not move at a save.
// Readers of the older form read either as a number.
template <typename T>
std::string e_form(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  T back{};
  std::from_chars(buf, r.ptr, back);
  if (back != v && std::isfinite(v))
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return std::string(buf, r.ptr);
}

void rtrim(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\r' || s[n - 1] == '\n'))
    s[--n] = '\0';
}

bool is_ugd_image(int16_t kind) { return kind == kImgUgdBmp || kind == kImgUgdDxf || kind == kImgUgdJpg; }
bool styled_vector(int16_t kind) { return kind == kImgShape || kind == kImgKml; }

// What the last list read refused: the first refused layer's name and why.
std::string g_refused_name;
int16_t g_refused_reason = 0;
int32_t g_refused_count = 0;

// An unread layer in the layout a save writes: a whole 10.0 layer gains
// the data field and projection lines of 10.1, none; a 10.1 one saved as
// 10.0 loses them.
std::string unread_layer(const ImgRegistry::Unread& u, bool from_v101, bool to_v101) {
  std::string out = u.bytes;
  if (!out.empty() && out.back() != '\n') out += '\n';
  if (u.whole && !from_v101 && to_v101) out += "0\n0\n";
  if (u.whole && from_v101 && !to_v101) {
    // 10.0 has no such lines: the layer's first 12 lines.
    size_t at = 0;
    for (int k = 0; k < 12 && at < out.size(); ++k) at = out.find('\n', at) + 1;
    out.resize(at);
  }
  return out;
}

// Why a layer's lines cannot be held so that a save writes them back, 0
// when they can: 1 a type no layer has, 2 a value no field holds (past its
// range, no number, a fraction in a whole-number field), each value read
// through the store's table of ranges into `x`. The small fields are
// written back by their size (the style of a shape or KML layer one more),
// so a line below that is none a save writes and reads again.
int16_t layer_fault(const std::string* v, bool v101, double* x) {
  // SetImgVal's codes of lines 1 to 13.
  static constexpr int32_t kCodes[14] = {0, 2, 3, 4, 5, 6, 11, 7, 8, 9, 10, 12, 19, 20};
  FieldRefusal why;
  // A line that is no number at all (3) is told apart from one past its range.
  const auto refused = [&why] { return why.no_number ? int16_t(3) : int16_t(2); };
  // The type is a number first (a fraction is none), then a kind by its size.
  if (!file_line_value(FieldRecord::Layer, 0, v[1], x[1], why)) return refused();
  if (x[1] != std::trunc(x[1])) return 2;
  if (!(std::fabs(x[1]) <= 32767)) return 1;
  const int64_t kind = static_cast<int64_t>(std::fabs(x[1]));
  if (!is_layer_kind(kind)) return 1;
  for (int i = 2; i < (v101 ? 14 : 12); ++i)
    if (i != 11 && !file_line_value(FieldRecord::Layer, kCodes[i], v[i], x[i], why)) return refused();
  // The style line is the style's size and the one more: read as a whole
  // number, then held to the style's range.
  const int least_style = styled_vector(static_cast<int16_t>(kind)) ? 1 : 0;
  if (!file_line_value(FieldRecord::Layer, 3, v[11], x[11], why)) return refused();
  if (x[11] < least_style || !file_value_fits(FieldRecord::Layer, 12, x[11] - least_style, why)) return 2;
  if (v101 && (x[12] < 0 || x[13] < 0)) return 2;
  return 0;
}

}  // namespace

namespace nv::store {

std::string saved_layer_lines(const Img& rec, int32_t layer, bool v101) {
  const Img* m = &rec;
  std::string name(m->LayerFileName, strnlen(m->LayerFileName, sizeof m->LayerFileName));
  name.erase(name.find_last_not_of(" \t\r\n") + 1);
  if (name.empty()) return {};
  if (!is_layer_kind(m->LayerType)) return {};  // read back, it would be another layer
  // An image layer is kept while a live graphic shows it, whichever command
  // made, copied or brought back that graphic.
  if (is_ugd_image(m->LayerType) && live_images_on_layer(layer) == 0) return {};
  std::string body;
  auto line = [&](const std::string& s) {
    body += s;
    body += '\n';
  };
  line(name);
  line(std::to_string(m->ModelPath == 1 ? -m->LayerType : m->LayerType));
  line(std::to_string(m->LayerID));
  line(e_form(m->Ratio > 0 ? m->Ratio : m->ScaleX));
  line(e_form(m->X));
  line(e_form(m->Y));
  line(std::to_string(m->LineWeight));
  line(std::to_string(m->Option));
  line(std::to_string(m->Drawn));
  line(e_form(m->SymbolSize));
  line(std::to_string(m->SymbolStyle));
  line(std::to_string(std::abs(m->Style) + (styled_vector(m->LayerType) ? 1 : 0)));
  if (v101) {
    line(std::to_string(std::abs(m->DataField)));
    line(std::to_string(std::abs(m->Project)));
  }
  return body;
}

std::string saved_layer_list() {
  auto& g = img_registry();
  std::string list;
  if (!g.allocated) return list;
  for (int32_t r = 1; r <= g.count; ++r) {
    const Img* m = img_record(r);
    if (!m) break;
    list += saved_layer_lines(*m, r, true);
    list += '\f';
  }
  return list;
}

LayerListWatch::LayerListWatch() : before_(saved_layer_list()) {}
LayerListWatch::~LayerListWatch() {
  if (saved_layer_list() != before_) note_record_written();
}

}  // namespace nv::store

NV_EXPORT int32_t SaveImg(const char* path, const char* version) {
  auto& g = img_registry();
  if (!g.allocated || g.count <= 0) return 0;
  const std::string ver = version ? version : "";
  const bool v101 = ver.rfind("10.1", 0) == 0;
  std::string body;
  int32_t written = 0;
  for (int32_t r = 1; r <= g.count; ++r) {
    Img* m = img_record(r);
    if (!m) break;
    rtrim(m->LayerFileName);
    const std::string lines = saved_layer_lines(*m, r, v101);
    if (lines.empty()) continue;
    body += lines;
    ++written;
  }
  for (const auto& layer : g.unread) {
    body += unread_layer(layer, g.unread_v101, v101);
    ++written;
  }
  // Written beside the old list and renamed over it, so a failed save keeps it.
  const std::string tmp = std::string(path ? path : "") + ".tmp";
  {
    File f(nv::platform::create_temp_for(tmp, path ? path : ""));
    if (!f) return -2;
    std::string head = ver + "\n" + std::to_string(written) + "\n";
    bool ok = std::fwrite(head.data(), 1, head.size(), f.get()) == head.size() &&
              std::fwrite(body.data(), 1, body.size(), f.get()) == body.size();
    ok = std::fflush(f.get()) == 0 && ok;
    if (!ok) {
      f.reset();
      std::remove(tmp.c_str());
      return -2;
    }
  }
  std::error_code ec;
  nv::platform::carry_mode(tmp, path);
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return -2;
  }
  return g.count;
}

NV_EXPORT int16_t ReadImg(const char* path, int16_t append, int16_t* service) {
  if (service) *service = 0;
  File f(path ? nv::platform::open_regular_file(path) : nullptr);
  if (!f) return -2;
  auto& g = img_registry();
  g_refused_name.clear();
  g_refused_reason = 0;
  g_refused_count = 0;
  std::string line;
  read_text_line(f.get(), line, kLineLimit);
  const bool v101 = line.rfind("10.1", 0) == 0;
  read_text_line(f.get(), line, kLineLimit);
  // A negative count reads nothing; a count past the file's end reads the
  // records that are there.
  const int32_t n = std::max<int16_t>(to_i16(line_number(line)), 0);
  int32_t id_offset = 0;
  if (append && g.allocated) {
    id_offset = g.highest_id;
  } else {
    FreeImg(1, g.count, 1, 1);
    if (ReallocImg(0) == 0) return -1;
    g.count = 0;
    g.highest_id = 0;
    g.unread.clear();
    g.unread_v101 = v101;
  }
  const int lines_per_record = v101 ? 14 : 12;
  int32_t read = 0;
  std::string v[14];
  // An append's layers that cannot be held are another model's: not kept.
  const auto keep_unread = [&](long from, bool whole) {
    if (!append) g.unread.push_back({file_bytes(f.get(), from, whole ? std::ftell(f.get()) : -1), whole});
  };
  for (int32_t i = 0; i < n; ++i) {
    const long start = std::ftell(f.get());
    int k = 0;
    while (k < lines_per_record && read_text_line(f.get(), v[k], kLineLimit)) ++k;
    if (k < lines_per_record) {
      // A record cut short is not read, and kept.
      if (k > 0) keep_unread(start, false);
      break;
    }
    double x[14] = {};
    if (const int16_t fault = layer_fault(v, v101, x)) {
      keep_unread(start, true);
      // Held, it would be another layer (a type of 32768 wraps to a
      // model-folder layer): left out, and the first one named.
      if (g_refused_count++ == 0) {
        g_refused_name = v[0].substr(0, kImgNameSize - 1);
        g_refused_name.erase(g_refused_name.find_last_not_of(" \t\r\n") + 1);
        g_refused_reason = fault;
      }
      continue;
    }
    const int32_t r = g.count + 1;
    try {
      if (g.recs.size() < static_cast<size_t>(r) + 1) g.recs.resize(static_cast<size_t>(r) + 1, Img{});
    } catch (const std::bad_alloc&) {
      FreeImg(1, g.count, 1, 1);
      return -1;
    }
    Img& m = g.recs[static_cast<size_t>(r)];
    free_img_record(m, true);  // a record a reader kept above the count
    m.LayerFileName[0] = '\0';
    InitImg(r);
    g.count = r;
    put_text(m.LayerFileName, v[0].c_str());
    rtrim(m.LayerFileName);
    int64_t kind = to_i32(x[1]);
    m.ModelPath = kind < 0 ? 1 : 0;
    m.LayerType = static_cast<int16_t>(kind < 0 ? -kind : kind);
    // An ID near the 32-bit limit wraps rather than overflows when raised.
    m.LayerID = static_cast<int32_t>(static_cast<int64_t>(to_i32(x[2])) + id_offset);
    if (m.LayerID > g.highest_id) g.highest_id = m.LayerID;
    float scale = static_cast<float>(x[3]);
    m.ScaleX = m.ScaleY = scale > 0 ? scale : 1.0;
    m.X = x[4];
    m.Y = x[5];
    m.LineWeight = to_i16(x[6]);
    m.Option = to_i32(x[7]);
    m.Drawn = to_i16(x[8]);
    m.SymbolSize = static_cast<float>(x[9]);
    m.SymbolStyle = to_i16(x[10]);
    m.Style = to_i16(x[11]);
    m.DataField = v101 ? to_i16(x[12]) : 0;
    m.Project = v101 ? to_i16(x[13]) : 0;
    if (styled_vector(m.LayerType)) m.Style = static_cast<int16_t>(m.Style - 1);
    if (m.LayerType == kImgMapService && service) *service = static_cast<int16_t>(m.Option);
    m.UseCount = 0;
    if (m.Drawn == 0 && m.DataField != 0) m.DataField = -1;
    ++read;
  }
  return static_cast<int16_t>(read);
}

NV_EXPORT int32_t GetImgReadFault(char* name, int16_t* reason) {
  if (name) std::snprintf(name, kImgNameSize, "%s", g_refused_name.c_str());
  if (reason) *reason = g_refused_reason;
  return g_refused_count;
}
