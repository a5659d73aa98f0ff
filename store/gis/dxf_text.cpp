// The texts of a DXF drawing: TEXT and ATTRIB (one value line) and MTEXT
// (chunks joined up to 32000 characters), each stored with its own copy of
// its text once the drawing program's codes are cleaned out.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "store/gis/dxf_reader.h"
#include "store/model/exports_records.h"

namespace nv::store {

namespace {

constexpr size_t kMTextLimit = 32000;
constexpr char kDegree = static_cast<char>(176), kPlusMinus = static_cast<char>(177),
               kDiameter = static_cast<char>(216);

// The search resumes behind the inserted text, so a pass does not match its own replacement. from
// must not be empty, or the loop would not end.
void replace_all(std::string& s, const char* from, const std::string& to) {
  const size_t n = std::strlen(from);
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, n, to);
}

// The stored record's own copy of its text.
bool attach_text(Dxf& e, const std::string& text) {
  // The record owns this malloc block, so it has to be released with free.
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return false;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  e.Text = copy;
  return true;
}

// Stores a text record and its text; negative when memory ran out.
int32_t store_text(DxfSection& s, const DxfCommon& e, int16_t type, double x1, double y1, float z1, double x2,
                   double y2, float z2, double rotation, float height, const std::string& text) {
  const int32_t k =
      s.add(e.handle, e.layer, e.colour, type, 0, height * 100.0f, x1, y1, z1, x2, y2, z2, rotation, height);
  // A positive k means nothing was stored, which is no failure. Past this line s.last() is the new
  // record.
  if (k != 0) return k < 0 ? k : 0;
  if (!attach_text(s.last(), text)) {
    --s.count;  // a text record without its text is of no use
    return -1;
  }
  s.expand(x1, y1);
  // For type 23 x2 and y2 are a direction, not a place: a vector (1, 0) would pull the extents
  // towards the origin.
  if (type != 23) s.expand(x2, y2);
  return 0;
}

}  // namespace

// Makes one pass over the whole string for each code, so later passes see what earlier ones left.
// In "%%c50 %%p0.1" the codes turn into the single bytes 216 and 177.
std::string CleanDxfTextCodes(std::string t) {
  if (t.find('%') != std::string::npos) {
    static const std::pair<const char*, char> codes[] = {
        {"%%d", kDegree},   {"%%D", kDegree},   {"%%p", kPlusMinus}, {"%%P", kPlusMinus},
        {"%%c", kDiameter}, {"%%C", kDiameter}, {"%%%", '%'}};
    for (const auto& [from, to] : codes) replace_all(t, from, std::string(1, to));
    replace_all(t, "%%u", "");
    replace_all(t, "%%U", "");
  }
  // Backslash codes not listed here stay in the text. A paragraph break becomes a space, where
  // CleanMTextCodes writes a line feed.
  if (t.find('\\') != std::string::npos) {
    for (const char* code : {"\\a0;", "\\A0;", "\\a1;", "\\A1;", "\\a2;", "\\A2;"}) replace_all(t, code, "");
    replace_all(t, "\\p", " ");
    replace_all(t, "\\P", " ");
  }
  return t;
}

// Goes through the text once, and each step writes no more bytes than it reads, so length + 1
// bytes of output are enough, terminator included. The result does not count the terminator.
int32_t CleanMTextCodes(const char* text, int32_t length, char* output) {
  int32_t n = 0;
  if (!text || !output || length <= 0) {
    if (output) output[0] = '\0';
    return 0;
  }
  // Where the code that starts at i ends: past its ";", or the text's end.
  auto past_semicolon = [&](int32_t i) {
    while (i < length && text[i] != ';') ++i;
    // A code without a semicolon swallows the rest of the text. In "\H2.5;AB" the search starts at
    // 2, finds the semicolon at 5 and returns 6, which keeps AB.
    return i < length ? i + 1 : length;
  };
  for (int32_t i = 0; i < length;) {
    const char c = text[i];
    if (c == '%' && i + 1 < length && text[i + 1] == '%') {
      if (i + 2 < length) {
        switch (text[i + 2]) {
          case 'd':
          case 'D':
            output[n++] = kDegree;
            break;
          case 'p':
          case 'P':
            output[n++] = kPlusMinus;
            break;
          case 'c':
          case 'C':
            output[n++] = kDiameter;
            break;
          case '%':
            output[n++] = '%';
            break;
          case 'u':
          case 'U':
            // Kept as a byte 1 mark, while CleanDxfTextCodes drops this code.
            output[n++] = '\1';
            break;
          default:
            break;
        }
      }
      // An unknown third character is dropped with its percent signs. When the text ends in "%%",
      // i passes length by one, which the loop test allows for.
      i += 3;
      continue;
    }
    if (c == '\\') {
      if (i + 1 >= length) break;
      const char k = text[i + 1];
      switch (k) {
        case 'P':
        case 'p':
          if (i + 2 < length && (text[i + 2] == 't' || text[i + 2] == 'T')) {
            i = past_semicolon(i + 2);
          } else {
            // A break that ends the text adds nothing.
            if (i + 2 < length) output[n++] = '\n';
            i += 2;
          }
          break;
        case 'S':
        case 's':
          // The content of a stacked fraction is kept and only its frame goes: "\S1#2;" gives
          // "1/2".
          for (i += 2; i < length && text[i] != ';'; ++i) output[n++] = text[i] == '#' ? '/' : text[i];
          if (i < length) ++i;
          break;
        case 'A':
        case 'a':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'H':
        case 'h':
        case 'Q':
        case 'q':
        case 'T':
        case 't':
        case 'W':
        case 'w':
          i = past_semicolon(i + 2);
          break;
        case '\\':
        case '{':
        case '}':
          // Escaped: the character itself.
          output[n++] = k;
          i += 2;
          break;
        default:
          // Any other code is taken as a single letter without a parameter, so the text right
          // behind it stays.
          i += 2;
          break;
      }
      continue;
    }
    if (c != '{' && c != '}') output[n++] = c;
    ++i;
  }
  output[n] = '\0';
  return n;
}

// Gathers the groups up to the next code 0 and stores once, since the groups may come in any
// order. Returns 0 also for a text left out, and a negative value only when storing fails.
int32_t ReadDxfText(DxfSection& s, bool attrib) {
  (void)attrib;  // read alike; only the failure code differs
  DxfCommon e;
  std::string text;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotation = 0;
  float height = 0;
  bool invisible = false;
  int justify = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    const double v = code == 1 ? 0 : value_number(s.value);
    switch (code) {
      case 1:
        text = dxf_text(s, s.value);
        right_trim(text);
        break;
      case 10:
        x1 = v;
        break;
      case 20:
        y1 = v;
        break;
      case 11:
        x2 = v;
        break;
      case 21:
        y2 = v;
        break;
      case 40:
        height = static_cast<float>(v);
        break;
      case 50:
        rotation = v * 10;
        break;
      case 70:
        invisible = to_int(v) == 1;
        break;
      case 72:
        justify = to_int(v);
        break;
      default:
        break;
    }
  }
  if (e.paper || invisible || text.empty()) return 0;
  // Unless justify is 5 the second point repeats the first. This comes before place, so both go
  // through the same transform and the second adds nothing to the extents.
  if (justify != 5) x2 = x1, y2 = y1;
  s.place(x1, y1);
  s.place(x2, y2);
  if (s.placed) height = static_cast<float>(height * s.sx);
  return store_text(s, e, 3, x1, y1, 0, x2, y2, 0, rotation, height, CleanDxfTextCodes(std::move(text)));
}

int32_t ReadDxfMText(DxfSection& s) {
  DxfCommon e;
  std::string text, chunk;
  bool full = false;
  double x = 0, y = 0, dx = 0, dy = 0, rotation = 0;
  bool rotated = false, invisible = false;
  float height = 0, width = 0, spacing = 1;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    if (code == 1 || code == 3) {
      // Once one chunk did not fit, later ones are skipped even if they would, so the text has no
      // gap. With 31900 bytes held, a chunk of 250 is dropped whole and the text stays at 31900.
      if (full) continue;
      chunk = dxf_text(s, s.value);
      right_trim(chunk);
      // A chunk that would pass the limit ends the text.
      if (text.size() + chunk.size() > kMTextLimit)
        full = true;
      else
        text += chunk;
      continue;
    }
    const double v = value_number(s.value);
    switch (code) {
      case 10:
        x = v;
        break;
      case 20:
        y = v;
        break;
      case 11:
        dx = v;
        break;
      case 21:
        dy = v;
        break;
      case 40:
        height = static_cast<float>(v);
        break;
      case 41:
        width = static_cast<float>(v);
        break;
      case 44:
        spacing *= static_cast<float>(v);
        // Written as a negated test so that a NaN falls back to 1 as well as zero and negative
        // values.
        if (!(spacing > 0)) spacing = 1;
        break;
      case 50:
        rotation = v * 10;
        rotated = true;
        break;
      case 70:
        invisible = to_int(v) == 1;
        break;
      default:
        break;
    }
  }
  if (e.paper || invisible || text.empty()) return 0;
  // Room for the longest result and its terminator; resize then cuts the string to the length
  // returned.
  std::string clean(text.size() + 1, '\0');
  clean.resize(
      static_cast<size_t>(CleanMTextCodes(text.data(), static_cast<int32_t>(text.size()), clean.data())));
  if (clean.empty()) return 0;
  s.place(x, y);
  if (s.placed) {
    height = static_cast<float>(height * s.sx);
    width = static_cast<float>(width * s.sx);
  }
  // An explicit code 50 wins over the direction vector. The bearing is divided by pi/180 and
  // multiplied by 10, the same tenths of a degree as above: 1.5708 gives about 900.
  if (!rotated) rotation = GetBrg(0, 0, dx, dy) / 0.017453292519444445 * 10;
  // The record has no fields of its own for these, so the line spacing travels as z1 and the width
  // as z2.
  return store_text(s, e, 23, x, y, spacing, dx, dy, width, rotation, height, clean);
}

}  // namespace nv::store
