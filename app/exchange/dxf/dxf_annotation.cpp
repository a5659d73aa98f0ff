/*
 * Writes the user's texts, symbols, lines and tables as DXF entities, record by record from the
 * text and graphics stores. Write_Dxf_User_Text and Write_Dxf_User_Graphics are the outer loops;
 * they pass their loop index by reference to the polyline and table writers, which take a run of
 * records and leave the index at the run's last one. The shared DxfExportRun steers the output:
 * template_form adds handles and subclass markers, and code 1023 in general flattens the drawing
 * into the isometric view.
 */
#include "exchange/dxf/dxf_annotation.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/annotation/annotation_support.h"
#include "exchange/dxf/dxf_pipes.h"
#include "exchange/exchange_dispatch.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

double gtx(int32_t r, int32_t code) { return nv::editor::gtx_field(r, code); }
std::string gtx_text(int32_t r) { return nv::editor::gtx_value(r); }
double ugd(int32_t r, int32_t code) { return GetUgdVal(r, code); }

std::string without_trailing_blanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
std::string first_line(const std::string& s) { return s.substr(0, s.find_first_of("\r\n")); }

// Type 30003 is not in the set, so its texts are written as ordinary user text.
bool table_group(int32_t type) {
  return type == 30001 || type == 30002 || type == 30004 || type == 30005 || type == 30006;
}
// The drawing colour of a stored colour; 0 (none) for the default.
int32_t colour_number(double rgb) { return rgb == -1 ? 0 : Color_To_ACI(int32_t(rgb)); }
// An entity without group 62 takes its layer's colour, which is how the default colour is
// expressed.
void colour_group(DxfOut& out, int32_t aci) {
  if (aci > 0) out.group(" 62", dxf_plain_int(aci));
}
// The offset that the isometric projection gives a point at height 0.
void iso_offset(double x, double y, float& dx, float& dy) {
  // The result is a shift, not a projected point, so that all lines of a text or all parts of a
  // table can move together and keep their shape.
  double ix = 0, iy = 0;
  CalcIsoXY(x, y, 0, &ix, &iy);
  dx = float(ix - x), dy = float(iy - y);
}
// The common start of an INSERT; the caller goes on with point, scales and rotation. DXF finds the
// block by its name, so the drawing must define it.
void insert_head(DxfOut& out, DxfExportRun& run, const char* layer, const std::string& block) {
  out.group("  0", "INSERT");
  if (run.template_form) {
    Write_Handle(out, run.handle);
    Write_Subclass_Markers(out, "Entity", "BlockReference");
  }
  out.group("  8", layer);
  out.group("  2", block);
}
// Pending events are handled first so that a cancel from the user interface can reach
// Dialog_Result while a loop is running.
bool cancelled() {
  nv::platform::process_events();
  return nv::shell::settings_globals().Dialog_Result != 0;
}

}  // namespace

void Write_Dxf_User_Text(DxfOut& out, DxfExportRun& run) {
  Export_Log_Line("", "", "Processing User Text", 0);
  const bool flat = run.general.count(1023) != 0;
  const int16_t tmpl = run.template_form ? 1 : 0;
  const int32_t n = int32_t(gtx(0, 615));
  for (int32_t r = 1; r <= n; ++r) {
    if (cancelled()) break;
    exchange_log().Record_Status = "User Text Record - " + std::to_string(r);
    if (GetGtxDeleted(r) != 0) continue;
    if (gtx(r, 610) != 0 && table_group(int32_t(gtx(r, 611)))) {
      // Moves r to the last record of the table, so the loop's ++r goes on behind it.
      Write_Dxf_User_Table_Text(out, run, r);
      continue;
    }
    const std::string value = without_trailing_blanks(gtx_text(r));
    const double width = gtx(r, 604);
    std::vector<std::string> lines;
    // Width 0 stands for a one-line text: what follows the first line break is dropped.
    if (width == 0) {
      lines.push_back(first_line(value));
    } else {
      std::string line;
      for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Dropping the carriage return makes a CR LF pair one break, so AB, CR, LF, CD gives the
        // two lines AB and CD. A line feed as the very first character opens no empty line.
        if (c == '\r') continue;
        if (c == '\n') {
          if (i == 0) continue;
          lines.push_back(line);
          line.clear();
        } else {
          line += c;
        }
      }
      lines.push_back(line);
    }
    double x = gtx(r, 617), y = gtx(r, 618);
    float ox = 0, oy = 0;
    if (flat) iso_offset(x, y, ox, oy);
    float rotation = float(gtx(r, 602) / 10);
    // The stored angle is in tenths of a degree, 900 for 90, and CalcIsoDeg works in tenths too,
    // hence the factors on the way in and out. A record with a nonzero field 623 keeps its own
    // angle.
    if (flat && gtx(r, 623) == 0) rotation = float(int16_t(CalcIsoDeg(rotation * 10)) / 10.0);
    const float height = float(gtx(r, 603));
    const int32_t colour = int32_t(gtx(r, 608));
    if (run.template_form && width != 0) {
      std::string joined;
      // \P is the paragraph break of MTEXT, so the lines travel as one entity; the other cases
      // write one TEXT per line.
      for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\\P" : "") + lines[i];
      Write_MText(out, "NV_USER_TEXT", x + ox, y + oy, 0, height, float(width), rotation, joined, colour, 1, tmpl,
                  run.handle, 0);
      continue;
    }
    for (const std::string& line : lines) {
      Write_Text(out, "NV_USER_TEXT", x + ox, y + oy, 0, height, 1, rotation, 0, line, colour, 0, tmpl,
                 run.handle);
      // Steps 1.4 text heights at the text's angle less 90 degrees: height 2 at angle 0 moves 2.8
      // straight down. ox and oy stay those of the first line.
      nv::shell::Polar_Point(x, y, float(rotation * (3.1415926535 / 180) - 3.1415926535 / 2), 1.4f * height, x,
                             y);
    }
  }
}

// Writes the run of records that share field 610, passing over deleted ones. If the run ends at
// record 8, record comes back as 8 and the caller goes on at 9.
void Write_Dxf_User_Table_Text(DxfOut& out, DxfExportRun& run, int32_t& record) {
  const bool flat = run.general.count(1023) != 0;
  const int32_t n = int32_t(gtx(0, 615));
  const double id = gtx(record, 610);
  double bx = gtx(record, 617), by = gtx(record, 618);
  if (gtx(record, 611) != 30001) {
    // These types take their shift from the group's first graphic, as
    // Write_Dxf_User_Table_Graphics does from its first record, so text and lines stay aligned in
    // the flat view. If none is found, the text's own point serves.
    const int32_t g = FindFirstGrpID(int32_t(id), 0, 1);
    if (g > 0) bx = ugd(g, 703), by = ugd(g, 704);
  }
  float ox = 0, oy = 0;
  if (flat) iso_offset(bx, by, ox, oy);
  for (int32_t r = record; r <= n; ++r) {
    if (GetGtxDeleted(r) != 0) continue;
    if (gtx(r, 610) != id) {
      record = r - 1;
      return;
    }
    out.group("  0", "TEXT");
    if (run.template_form) {
      Write_Handle(out, run.handle);
      Write_Subclass_Markers(out, "Entity", "Text");
    }
    out.group("  8", "NV_USER_TABLES");
    out.group(" 10", dxf_plain(gtx(r, 617) + ox));
    out.group(" 20", dxf_plain(gtx(r, 618) + oy));
    out.group(" 30", dxf_plain_single(flat ? 0.0f : float(gtx(r, 619))));
    out.group(" 40", dxf_plain(double(float(gtx(r, 603)))));
    out.group(" 50", dxf_plain_single(float(gtx(r, 602) / 10)));
    out.group("  1", without_trailing_blanks(first_line(gtx_text(r))));
    if (run.template_form) Write_Subclass_Markers(out, "Text");
    colour_group(out, colour_number(gtx(r, 608)));
  }
  record = n;
}

void Write_Dxf_User_Graphics(DxfOut& out, DxfExportRun& run, float line_type_scale) {
  Export_Log_Line("", "", "Processing User Graphics File", 0);
  // The negated comparison sends NaN to 1 as well as 0 and negative scales.
  if (!(line_type_scale > 0)) line_type_scale = 1;
  const int32_t n = int32_t(ugd(0, 726));
  for (int32_t r = 1; r <= n; ++r) {
    if (cancelled()) break;
    exchange_log().Record_Status = "User Graphic Record - " + std::to_string(r);
    if ((GetUgdDeleted(r) & 0xFFFF) != 0) continue;
    switch (int32_t(ugd(r, 702))) {
      case 0:
        Write_Dxf_Ugd_Symbol(out, run, r);
        break;
      case 1: {
        // The record's own pattern scale is multiplied by the export's, so 2 with 1.5 gives 3; 0
        // or less counts as 1.
        const double spacing = ugd(r, 709);
        Write_Dxf_Ugd_Polyline(out, run, r, n, float((spacing > 0 ? spacing : 1) * line_type_scale));
        break;
      }
      case 2:
        if (!run.template_form) Write_Dxf_Ugd_Polyline(out, run, r, n, 1);
        break;
      case 4:
        Write_Dxf_User_Table_Graphics(out, run, r);
        break;
      default:
        break;
    }
  }
}

void Write_Dxf_Ugd_Symbol(DxfOut& out, DxfExportRun& run, int32_t r) {
  const std::string block = Symbol_Block_Name(int16_t(ugd(r, 710)));
  if (block.empty()) return;
  DxfPoint p{ugd(r, 703), ugd(r, 704), float(ugd(r, 705))};
  const bool flat = run.general.count(1023) != 0;
  if (flat) {
    CalcIsoXY(p.x, p.y, p.z, &p.x, &p.y);
    // The height is cleared only after the projection has used it.
    p.z = 0;
  }
  // Stored clockwise, drawn counter-clockwise; +0 keeps a zero unsigned.
  float rotation = -float(ugd(r, 709)) + 0.0f;
  // Brings the reversed angle back into one turn: a stored 90 becomes -90 and then 270.
  if (rotation > 360) rotation -= 360;
  if (rotation < 0) rotation += 360;
  if (flat) rotation = Iso_Angle(rotation);
  insert_head(out, run, "NV_USER_GRAPHICS", block);
  out.group(" 10", dxf_plain(p.x));
  out.group(" 20", dxf_plain(p.y));
  out.group(" 30", dxf_padded_single(p.z));
  out.group(" 41", dxf_plain(double(float(ugd(r, 712)))));
  out.group(" 42", dxf_plain(double(float(ugd(r, 712)))));
  out.group(" 43", "1");
  out.group(" 50", dxf_plain_single(rotation));
  colour_group(out, colour_number(ugd(r, 711)));
}

void Write_Dxf_Ugd_Polyline(DxfOut& out, DxfExportRun& run, int32_t& record, int32_t count, float scale) {
  struct Segment {
    DxfPoint a, b;
  };
  const int32_t first = record;
  const double type = ugd(first, 702), id = ugd(first, 701);
  std::vector<Segment> segs;
  int32_t last = first;
  // Preset for a run that reaches the end of the store, where no differing record follows to set
  // it.
  record = count;
  for (int32_t r = first; r <= count; ++r) {
    if ((GetUgdDeleted(r) & 0xFFFF) != 0) continue;
    if (ugd(r, 702) != type || ugd(r, 701) != id) {
      record = r - 1;
      break;
    }
    segs.push_back({{ugd(r, 703), ugd(r, 704), float(ugd(r, 705))}, {ugd(r, 706), ugd(r, 707), float(ugd(r, 708))}});
    last = r;
  }
  if (segs.empty()) return;
  const int32_t aci = colour_number(ugd(first, 711));
  const std::string line_type = Line_Type_Name(ugd(first, 710));
  if (line_type == "CONTINUOUS") scale = 1;
  const bool flat = run.general.count(1023) != 0;
  bool three_d = false;
  // Only a height change within a segment calls for a 3D polyline; a level line stays 2D with its
  // height in group 30.
  for (const Segment& s : segs) three_d = three_d || s.a.z != s.b.z;
  if (flat) {
    three_d = false;
    for (Segment& s : segs)
      for (DxfPoint* p : {&s.a, &s.b}) {
        CalcIsoXY(p->x, p->y, p->z, &p->x, &p->y);
        p->z = 0;
      }
  }
  Dxf_Polyline_Start(out, run, three_d);
  out.group("  8", "NV_USER_GRAPHICS");
  out.group("  6", line_type);
  out.group(" 48", dxf_padded_single(scale));
  out.group(" 66", "1");
  out.group(" 10", "0.00");
  out.group(" 20", "0.00");
  out.group(" 30", dxf_padded_single(segs.front().a.z));
  Dxf_Polyline_3d_Flag(out, three_d);
  colour_group(out, aci);
  // A graphic's line width is a width on the screen, not in the drawing's
  // units: the drawing gets the thinnest line and CAD's own weights.
  out.group(" 40", "0");
  out.group(" 41", "0");
  std::vector<DxfPoint> points;
  // Each segment gives its start and the last one also its end, so three segments make four
  // vertices. This relies on each segment starting where the one before it ended.
  for (const Segment& s : segs) points.push_back(s.a);
  points.push_back(segs.back().b);
  for (const DxfPoint& p : points) {
    Dxf_Vertex_Start(out, run, three_d);
    out.group("  8", "NV_USER_GRAPHICS");
    out.group("  6", line_type);
    out.group(" 48", dxf_padded_single(scale));
    out.group(" 10", dxf_plain(p.x));
    out.group(" 20", dxf_plain(p.y));
    out.group(" 30", dxf_padded_single(p.z));
    Dxf_Vertex_3d_Flag(out, three_d);
  }
  Dxf_Seqend(out, run);
  // Line type 10 gets an arrowhead at the polyline's first point, turned to the bearing from the
  // first segment's end to its start. The bearing uses the projected points, so it fits the line
  // as drawn; the size comes from the last record of the run.
  if (ugd(first, 710) == 10) {
    const Segment& s = segs.front();
    insert_head(out, run, "NV_USER_GRAPHICS", "NV_ARROWHEAD");
    out.group(" 10", dxf_plain(s.a.x));
    out.group(" 20", dxf_plain(s.a.y));
    out.group(" 30", dxf_padded_single(s.a.z));
    const double size = double(float(ugd(last, 709)));
    out.group(" 41", dxf_plain(size));
    out.group(" 42", dxf_plain(size));
    out.group(" 43", "1");
    out.group(" 50", dxf_plain_single(float(nv::shell::Calc_Bearing(s.b.x, s.b.y, s.a.x, s.a.y) * 180 /
                                            3.1415926535)));
    colour_group(out, aci);
  }
}

// Takes in the group's records whatever their type, so the outer loop does not write a table's
// lines and symbols a second time. Types other than 0, 1 and 4 give no output.
void Write_Dxf_User_Table_Graphics(DxfOut& out, DxfExportRun& run, int32_t& record) {
  const bool flat = run.general.count(1023) != 0;
  const int32_t n = int32_t(ugd(0, 726));
  const double id = ugd(record, 714);
  float ox = 0, oy = 0;
  // One shift, taken from the first record, serves the whole table.
  if (flat) iso_offset(ugd(record, 703), ugd(record, 704), ox, oy);
  for (int32_t r = record; r <= n; ++r) {
    if ((GetUgdDeleted(r) & 0xFFFF) != 0) continue;
    if (ugd(r, 714) != id) {
      record = r - 1;
      return;
    }
    const int32_t aci = colour_number(ugd(r, 711));
    const int32_t type = int32_t(ugd(r, 702));
    const double x1 = ugd(r, 703) + ox, y1 = ugd(r, 704) + oy;
    if (type == 1 || type == 4) {
      out.group("  0", "LINE");
      if (run.template_form) {
        Write_Handle(out, run.handle);
        Write_Subclass_Markers(out, "Entity", "Line");
      }
      out.group("  8", "NV_USER_TABLES");
      out.group("  6", Line_Type_Name(ugd(r, 710)));
      out.group(" 48", dxf_padded_single(1));
      out.group(" 10", dxf_plain(x1));
      out.group(" 20", dxf_plain(y1));
      out.group(" 30", dxf_padded_single(0));
      out.group(" 11", dxf_plain(ugd(r, 706) + ox));
      out.group(" 21", dxf_plain(ugd(r, 707) + oy));
      out.group(" 31", dxf_padded_single(0));
      colour_group(out, aci);
    } else if (type == 0) {
      const std::string block = Symbol_Block_Name(int16_t(ugd(r, 710)));
      if (block.empty()) continue;
      insert_head(out, run, "NV_USER_TABLES", block);
      out.group(" 10", dxf_plain(x1));
      out.group(" 20", dxf_plain(y1));
      out.group(" 30", dxf_padded_single(0));
      out.group(" 41", dxf_plain(double(float(ugd(r, 712)))));
      out.group(" 42", dxf_plain(double(float(ugd(r, 712)))));
      out.group(" 43", "1");
      out.group(" 50", dxf_plain_single(float(ugd(r, 709))));
      colour_group(out, aci);
    }
  }
  record = n;
}

}  // namespace nv::exchange
