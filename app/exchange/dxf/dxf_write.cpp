/*
 * Formats numbers, handles, text, leaders and colours as DXF groups for the other exporters.
 * Entity writers append to the DxfOut they are given and take the running handle by reference, so
 * the order of calls decides which handle an entity gets. A leader and its text refer to each
 * other by counting handles, which works only if they are written back to back. Colours pass
 * through a sorted palette table, built on first use and shared by the whole program, that maps a
 * display colour to the nearest AutoCAD colour index.
 */
#include "exchange/dxf/dxf_write.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/geometry_helpers.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// The hue rows of the palette, indices 10 to 249, RRGGBB.
constexpr uint32_t kHues[24][10] = {
    {0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0x260000, 0x261313},
    {0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713},
    {0xFF7F00, 0xFFBF7F, 0xA55200, 0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13},
    {0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00, 0x262113},
    {0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x262613},
    {0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613},
    {0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x122600, 0x1C2613},
    {0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600, 0x172613},
    {0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600, 0x132613},
    {0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617},
    {0x00FF7F, 0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C},
    {0x00FFBF, 0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C, 0x132621},
    {0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x132626},
    {0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F, 0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126},
    {0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C, 0x001326, 0x131C26},
    {0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F4C, 0x000926, 0x131726},
    {0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C, 0x26264C, 0x000026, 0x131326},
    {0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F264C, 0x090026, 0x171326},
    {0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C, 0x130026, 0x1C1326},
    {0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026, 0x211326},
    {0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C, 0x4C264C, 0x260026, 0x261326},
    {0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x261321},
    {0xFF007F, 0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x26131C},
    {0xFF003F, 0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x261317},
};

// Packs red into the lowest byte, as Windows colours do, so (255, 0, 0) is 255. The hue rows above
// have red in the highest byte and must be unpacked before they come here.
int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct AciEntry {
  int32_t packed;
  int16_t index;
};
// One entry for each index 0 to 254; index 255 has none and is handled apart in Color_To_ACI.
struct AciTable {
  std::array<AciEntry, 255> entries{};
  bool built = false;
};
AciTable& aci_table() {
  static AciTable t;
  return t;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

}  // namespace

// Infinities and NaN become 0, since their text would not be a number a DXF reader can parse.
std::string dxf_plain(double v) { return std::isfinite(v) ? nv::platform::vb_cstr(v) : "0"; }
std::string dxf_plain_single(float v) { return std::isfinite(v) ? nv::platform::vb_cstr_single(v) : "0"; }
std::string dxf_plain_int(int64_t v) { return std::to_string(v); }
std::string dxf_padded_int(int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v) + " "; }
// Puts one blank in place of a plus sign and one behind: 2.5 gives " 2.5 ", -2.5 gives "-2.5 ".
// Leading blanks are stripped first so that there is never more than one.
std::string dxf_padded_single(float v) {
  if (!std::isfinite(v)) v = 0;
  return (v >= 0 ? " " : "") + trimmed(nv::platform::vb_cstr_single(v)) + " ";
}
// The unsigned cast prints a negative value as its 32-bit pattern: 26 gives 1A, -1 gives FFFFFFFF.
std::string dxf_hex(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%X", static_cast<uint32_t>(v));
  return b;
}

// Counts up before writing, so afterwards the variable holds the handle just used and the next
// entity will get that plus one. The leader and reactor links rely on this.
void Write_Handle(DxfOut& f, int32_t& handle) {
  ++handle;
  f.group("  5", dxf_hex(handle));
}

// Writes the names in the order given, from base class to derived, and skips empty ones, so
// callers can pass one to three.
void Write_Subclass_Markers(DxfOut& f, const std::string& name1, const std::string& name2,
                            const std::string& name3) {
  for (const std::string* n : {&name1, &name2, &name3})
    if (!n->empty()) f.group("100", "AcDb" + *n);
}

// Names owner + 1 as the object to notify, so the caller passes one less than the handle it means.
void Write_Reactors(DxfOut& f, int32_t owner) {
  f.group("102", "{ACAD_REACTORS");
  f.group("330", dxf_hex(owner + 1));
  f.text += "102\r\n}\r\n";
}

// A colour of -1 leaves group 62 out and the text takes its layer's colour. The width factor is
// written only on request.
void Write_Text(DxfOut& f, const std::string& layer, double x, double y, float z, float height, float width,
                float rotation, float oblique, const std::string& text, int32_t colour, int16_t width_flag,
                int16_t template_in_use, int32_t& handle) {
  f.group("  0", "TEXT");
  if (template_in_use != 0) {
    Write_Handle(f, handle);
    Write_Subclass_Markers(f, "Entity", "Text");
  }
  f.group("  8", layer);
  f.group(" 10", dxf_plain(x));
  f.group(" 20", dxf_plain(y));
  f.group(" 30", dxf_plain_single(z));
  f.group(" 40", dxf_plain_single(height));
  if (width_flag != 0) f.group(" 41", dxf_plain_single(width));
  f.group(" 50", dxf_plain_single(rotation));
  f.group(" 51", dxf_plain_single(oblique));
  f.group("  1", text);
  // The second Text marker is intended: DXF splits TEXT into two sections of the same subclass
  // name, one before the text data and one after.
  if (template_in_use != 0) Write_Subclass_Markers(f, "Text");
  if (colour != -1) f.group(" 62", dxf_plain_int(Color_To_ACI(colour)));
}

// Unlike the other writers it takes a handle in every form, because a leader may point at it.
void Write_MText(DxfOut& f, const std::string& layer, double x, double y, float z, float height,
                 float ref_width, float rotation, const std::string& text, int32_t colour, int16_t attachment,
                 int16_t, int32_t& handle, int16_t reactor) {
  f.group("  0", "MTEXT");
  Write_Handle(f, handle);
  // The handle has already been counted up, so handle - 2 makes the reactor name the entity just
  // before. If this text is 42 hex, it names 41, the leader.
  if (reactor != 0) Write_Reactors(f, handle - 2);
  Write_Subclass_Markers(f, "Entity", "MText");
  f.group("  8", layer);
  f.group(" 10", dxf_plain(x));
  f.group(" 20", dxf_plain(y));
  f.group(" 30", dxf_plain_single(z));
  f.group(" 40", dxf_plain_single(height));
  f.group(" 41", dxf_plain_single(ref_width));
  f.group(" 50", dxf_plain_single(rotation));
  f.group("  1", text);
  f.group(" 71", dxf_padded_int(attachment));
  f.group(" 72", "5");
  f.group(" 73", "1");
  f.group(" 44", "1.0");
  if (colour != -1) f.group(" 62", dxf_plain_int(Color_To_ACI(colour)));
}

// Kind 1 writes a leader, kind 2 a plain line; other kinds write nothing. Both points share the
// one height z. The leader repeats groups 10, 20 and 30 for its second vertex, while the line uses
// 11, 21 and 31.
void Write_Leader_Or_Line(DxfOut& f, const std::string& layer, double x1, double y1, float z, double x2,
                          double y2, float text_height, int16_t template_in_use, int32_t& handle,
                          int32_t annotation, int16_t& kind) {
  if (kind == 1) {
    f.group("  0", "LEADER");
    if (template_in_use != 0) {
      Write_Handle(f, handle);
      Write_Subclass_Markers(f, "Entity", "Leader");
    }
    f.group("  3", "Standard");
    f.group(" 71", "1");
    f.group(" 75", "1");
    if (text_height != 0) f.group(" 40", dxf_plain_single(text_height));
    f.group("  8", layer);
    f.group(" 10", dxf_plain(x1));
    f.group(" 20", dxf_plain(y1));
    f.group(" 30", dxf_plain_single(z));
    f.group(" 10", dxf_plain(x2));
    f.group(" 20", dxf_plain(y2));
    f.group(" 30", dxf_plain_single(z));
    // Points at the handle the next entity will take, so the annotation text must be written right
    // after this call with the same counter.
    if (annotation != 0) f.group("340", dxf_hex(handle + 1));
  } else if (kind == 2) {
    f.group("  0", "LINE");
    if (template_in_use != 0) {
      Write_Handle(f, handle);
      Write_Subclass_Markers(f, "Entity", "Line");
    }
    f.group("  8", layer);
    f.group(" 10", dxf_plain(x1));
    f.group(" 20", dxf_plain(y1));
    f.group(" 30", dxf_padded_single(z));
    f.group(" 11", dxf_plain(x2));
    f.group(" 21", dxf_plain(y2));
    f.group(" 31", dxf_padded_single(z));
    // Clears the caller's variable once the line is out; passing it again writes nothing. Kind 1
    // is left as it is.
    kind = 0;
  }
}

// Gives 6 (middle right) when the way from the first to the second point runs right or straight up
// or down, and 4 (middle left) when it runs left. The points are projected first, because the
// isometric picture can change the side: a bearing of 0.5 gives 6, 2.0 gives 4.
int16_t Leader_Text_Attachment(double x1, double y1, float z, double x2, double y2, int16_t isometric) {
  if (isometric != 0) {
    double ix = 0, iy = 0;
    CalcIsoXY(x1, y1, z, &ix, &iy);
    x1 = ix, y1 = iy;
    CalcIsoXY(x2, y2, z, &ix, &iy);
    x2 = ix, y2 = iy;
  }
  const float b = nv::shell::Calc_Bearing(x1, y1, x2, y2);
  return (b >= 0 && b <= 1.5707964f) || (b >= 4.712389f && b <= 6.2831855f) ? 6 : 4;
}

// Maps a plan angle in degrees to its isometric one, piece by piece, with the pieces meeting at
// their limits: 0 gives 330, 90 gives 30, 180 gives 150, 270 gives 210. At 45 the result is 360,
// and just above it starts again from 0. Input is expected within 0 to 360 and is not wrapped.
float Iso_Angle(float a) {
  if (a <= 45) return 2 * a / 3 + 330;
  if (a <= 90) return 2 * (a - 45) / 3;
  if (a <= 180) return 4 * (a - 90) / 3 + 30;
  if (a <= 270) return 2 * (a - 180) / 3 + 150;
  return 4 * (a - 270) / 3 + 210;
}

// Index 7 is held as black, so 0, 7 and 250 share the packed value 0. Indices outside 0 to 254
// also return 0.
int32_t ACI_To_RGB(int16_t i) {
  static const std::array<int32_t, 10> low = {0,
                                              rgb(255, 0, 0),
                                              rgb(255, 255, 0),
                                              rgb(0, 255, 0),
                                              rgb(0, 255, 255),
                                              rgb(0, 0, 255),
                                              rgb(255, 0, 255),
                                              0,
                                              rgb(128, 128, 128),
                                              rgb(192, 192, 192)};
  static const std::array<int32_t, 5> greys = {0, rgb(45, 45, 45), rgb(91, 91, 91), rgb(137, 137, 137),
                                               rgb(183, 183, 183)};
  if (i >= 0 && i <= 9) return low[size_t(i)];
  if (i >= 250 && i <= 254) return greys[size_t(i - 250)];
  if (i >= 10 && i <= 249) {
    // The tens choose the hue and the units the shade: index 12 is row 0, column 2, 0xA50000,
    // which packs to 165.
    const uint32_t hex = kHues[(i - 10) / 10][(i - 10) % 10];
    return rgb(int(hex >> 16), int((hex >> 8) & 0xFF), int(hex & 0xFF));
  }
  return 0;
}

void Build_ACI_Table() {
  AciTable& t = aci_table();
  for (int16_t i = 0; i <= 254; ++i) t.entries[size_t(i)] = {ACI_To_RGB(i), i};
  std::stable_sort(t.entries.begin(), t.entries.end(), [](const AciEntry& a, const AciEntry& b) {
    // This order settles ties in Color_To_ACI, where the first entry wins. Of equal colours the
    // highest index comes first, so black becomes 250 rather than 0 or 7, and pure red 10 rather
    // than 1.
    return a.packed != b.packed ? a.packed < b.packed : a.index > b.index;
  });
  t.built = true;
}

// Scans the whole table for the smallest squared distance in red, green and blue. Negative colours
// count as black and so give 250.
int16_t Color_To_ACI(int32_t colour) {
  AciTable& t = aci_table();
  if (!t.built) Build_ACI_Table();
  // The palette colour nearest the display colour (the first in the table's
  // order on a tie), so a pale grey stays grey rather than the next packed
  // value's blue or magenta. White, which the palette lacks, is index 255:
  // the colours nearest it go there, not to the palest grey.
  const int r = colour < 0 ? 0 : colour & 0xFF, g = colour < 0 ? 0 : (colour >> 8) & 0xFF,
            b = colour < 0 ? 0 : (colour >> 16) & 0xFF;
  int16_t best = 250;
  int64_t best_d = -1;
  for (const AciEntry& e : t.entries) {
    const int dr = (e.packed & 0xFF) - r, dg = ((e.packed >> 8) & 0xFF) - g,
              db = ((e.packed >> 16) & 0xFF) - b;
    const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
    if (best_d < 0 || d < best_d) best_d = d, best = e.index;
  }
  // White must be strictly nearer to win. Grey 224 is 31 away from white and 32 from the palette's
  // 192, so it becomes 255; grey 223 stays at index 9.
  const int64_t to_white =
      int64_t(255 - r) * (255 - r) + int64_t(255 - g) * (255 - g) + int64_t(255 - b) * (255 - b);
  return to_white < best_d ? int16_t(255) : best;
}

}  // namespace nv::exchange
