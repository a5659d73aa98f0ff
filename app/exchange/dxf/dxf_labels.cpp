/*
 * Turns the chosen values of one pipe or node into label entities of the drawing being written.
 * Both label writers work in the same order: they place a Label at its anchor or at the record's
 * own stored position, set the text height and, where asked, the isometric fit, derive the step
 * from line to line, and then collect the item texts. write_items emits the result as one
 * multi-line text or as one text per item, with the leader. The Label is working state that the
 * stages change in turn, so their order matters.
 */
#include "exchange/dxf/dxf_labels.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_pipes.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/property_tables.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519444445;
constexpr float kDegreesPerRadian = float(1 / 0.0174532925194444);

// The buffer starts zeroed and the length scan stops one short of its end, so a value that fills
// it without a terminator still gives at most 263 characters.
std::string pipe_text(int32_t p, int32_t code) {
  char buf[264] = {};
  GetPdtVal(p, buf, code);
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, sizeof buf - 1)), 0);
}
std::string node_text(int32_t n, int32_t code) {
  char buf[264] = {};
  GetNdtVal(n, buf, code);
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, sizeof buf - 1)), 0);
}
double pipe_value(int32_t p, int32_t code) {
  char buf[264] = {};
  return GetPdtVal(p, buf, code);
}
double node_value(int32_t n, int32_t code) {
  char buf[264] = {};
  return GetNdtVal(n, buf, code);
}
std::string formatted(double v, int16_t quantity) {
  return nv::tables::format_number(v, nv::shell::Get_Num_Format(quantity));
}
// A unit text with its first "^" shown as a blank.
std::string caret_blank(std::string u) {
  const std::size_t at = u.find('^');
  if (at != std::string::npos) u[at] = ' ';
  return u;
}

// Angles are in degrees, and until a fit is applied azimuth is 90 minus rotation. width is a
// character width factor for single texts, but write_items reuses it as the box width of a
// multi-line text.
struct Label {
  std::string layer;
  double x = 0, y = 0;  // the label point
  float z = 0;
  float rotation = 0, azimuth = 0, height = 0, spacing = 0, width = 1, oblique = 0, line_direction = 0;
  float step_x = 0, step_y = 0;
  int16_t leader = 0;  // 0 none, 1 LEADER, 2 LINE
  double target_x = 0, target_y = 0;
  bool moved = false, fitted = false;
};

// The nominal height is read before it is replaced, so a second call on the same label would scale
// it twice. Azimuth and height must be set first; the spacing and line direction set by the caller
// are overwritten.
void fit(Label& l) {
  const IsoTextFit f = Iso_Text_Fit(l.azimuth, l.height);
  l.rotation = f.rotation, l.oblique = f.oblique, l.line_direction = f.line_direction;
  l.height = f.height, l.spacing = f.spacing, l.width = f.width;
}

// Steps at right angles to the line direction. At direction 0 the step is (0, -spacing), so the
// next line lies below; at 90 it is (spacing, 0). A fitted label has the y part reversed. Needs
// the final spacing, line direction and fitted flag.
void line_step(Label& l) {
  const double a = l.line_direction * kRadiansPerDegree;
  l.step_x = float(l.spacing * std::sin(a));
  l.step_y = float(-l.spacing * std::cos(a));
  if (l.fitted) l.step_y = -l.step_y;
}

void leader(DxfOut& out, DxfExportRun& run, Label& l, double x, double y) {
  if (l.leader == 0) return;
  Write_Leader_Or_Line(out, l.layer, l.target_x, l.target_y, l.z, x, y, l.height, run.template_form ? 1 : 0,
                       run.handle, run.handle, l.leader);
}

// The items as lines or one block; pipes centre each line on the label
// point and end an odd, unmoved block with a blank line.
void write_items(DxfOut& out, DxfExportRun& run, Label& l, const std::vector<std::string>& items, bool multi,
                 bool pipe) {
  const int16_t tmpl = run.template_form ? 1 : 0;
  if (multi) {
    std::string block;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) block += "\\P";
      block += items[i];
      // From here width is a length: the longest item at one text height per character. Ten
      // characters at height 2 ask for a box 20 wide.
      l.width = std::max(l.width, float(items[i].size()) * l.height);
    }
    // The block is centred on its point, so with three items the middle one would lie on the pipe
    // itself. A fourth, empty line puts the point between the second and third.
    if (pipe && !l.moved && items.size() % 2 == 1) block += "\\P";
    leader(out, run, l, l.x, l.y);
    // Without a leader the DXF attachment is 5, middle centre, for a pipe and 4, middle left, for
    // a node. With one, it is chosen from where the label lies relative to its target.
    const int16_t attachment =
        l.leader != 0 ? Leader_Text_Attachment(l.x, l.y, l.z, l.target_x, l.target_y, l.fitted ? 1 : 0)
                      : int16_t(pipe ? 5 : 4);
    Write_MText(out, l.layer, l.x, l.y, l.z, l.height, l.width, l.rotation, block, -1, attachment, tmpl,
                run.handle, pipe ? l.leader : 0);
    return;
  }
  for (const std::string& text : items) {
    double sx = l.x, sy = l.y;
    if (pipe) {
      // Half the estimated text length, at 0.8 of the height per character: ten characters at
      // height 2 and width factor 1 give 8. The start moves back that far along the baseline, so
      // the text is centred although it is written from its left end.
      const double half = double(text.size()) * 0.8 * l.height * 0.5 * l.width;
      const double back = (l.rotation + 180) * kRadiansPerDegree;
      sx += half * std::cos(back);
      sy += half * std::sin(back);
    }
    leader(out, run, l, sx, sy);
    // Cleared after the first item, so the lines that follow do not draw the leader again.
    l.leader = 0;
    Write_Text(out, l.layer, sx, sy, l.z, l.height, l.width, l.rotation, l.oblique, text, -1,
               l.fitted ? 1 : 0, tmpl, run.handle);
    l.x += l.step_x;
    l.y += l.step_y;
  }
}

// "prefix value units", the prefix and units as the options say.
struct ItemText {
  bool ids, units;
  std::string operator()(const char* prefix, const std::string& value, const std::string& unit) const {
    return (ids ? std::string(prefix) : std::string()) + value + (units ? unit : std::string());
  }
};

// Takes radians and keeps the text readable from below or from the right. Directions in the second
// and third quadrants are turned by half a circle: 3.0 becomes about 6.14 and 4.0 becomes about
// 0.86.
float pipe_rotation(float a) {
  if (a < 0) return std::fabs(a);
  if ((a >= 0 && a <= 1.6022123f) || (a >= 4.775221f && a <= 6.2831855f)) return a;
  if (a >= 1.6336281f && a <= 3.1415927f) return float(a + 3.1415926535);
  if (a > 3.1415927f && a <= 4.743805f) return float(a - 3.1415926535);
  return 0;
}

}  // namespace

// The curves are approximations, and the cases at 0, 45 and 90 pin round values. At 45 the
// rotation formula would give 104.64 instead of 105 and the oblique formula 29.97 instead of 30.
IsoTextFit Iso_Text_Fit(float az, float height) {
  IsoTextFit f;
  if (az == 0)
    f.rotation = 135;
  else if (az == 90)
    f.rotation = 45;
  else if (az == 45)
    f.rotation = 105;
  else
    f.rotation = float(135 - 0.35 * az - 0.007215 * az * az);
  f.oblique = az == 45 ? 30 : float(1.350694 * az - 0.41758242 - 0.015007215 * az * az);
  if (az == 0)
    f.line_direction = 45;
  else if (az == 90)
    f.line_direction = 135;
  else if (az == 45)
    f.line_direction = 105;
  else
    f.line_direction = float(1.6495 * az + 45 - 0.007215 * az * az);
  f.height = float(height * (0.38399655 * std::cos(0.026121235 * az + 3.0328809) + 1.2102411));
  // Follows the fitted height, not the nominal one, so the gaps between lines scale with the text.
  f.spacing = 1.4f * f.height;
  f.width = float(0.57982509 * std::cos(0.03202608 * az + 0.13502983) + 1.122782);
  return f;
}

void Write_Pipe_Label(DxfOut& out, DxfExportRun& run, const PipeAnchor& anchor, int32_t p, float line_width) {
  Label l;
  l.layer = "NV_PIPE_TEXT";
  const bool flat = run.general.count(1023) != 0;
  l.rotation = kDegreesPerRadian * pipe_rotation(anchor.direction);
  l.azimuth = 90 - l.rotation;
  // Keeps the azimuth from going negative for the fit: a rotation of 120 gives -30, which becomes
  // 330.
  if (l.azimuth < 0) l.azimuth += 360;
  l.x = anchor.x, l.y = anchor.y, l.z = anchor.z;
  const double mx = pipe_value(p, 23), my = pipe_value(p, 24);
  // A stored position of 0, 0 means the label was never moved. The test takes either coordinate,
  // so a label lying on one axis still counts as moved.
  if (mx != 0 || my != 0) {
    l.x = mx, l.y = my;
    // Just the stored position is projected here; the anchor's own x and y are used as they come.
    if (flat) CalcIsoXY(mx, my, anchor.z, &l.x, &l.y);
    const double r = pipe_value(p, 25);
    // A stored angle of -1 means none, and the pipe's direction stays in force. A stored 0 is a
    // real azimuth and gives rotation 90.
    if (r != -1) {
      l.azimuth = float(r / kRadiansPerDegree);
      l.rotation = 90 - l.azimuth;
    }
    l.moved = true;
  }
  l.height = float(run.option(1));
  l.spacing = 1.4f * l.height;
  l.line_direction = l.rotation;
  // An unmoved pipe label is not fitted, so the offset below can rely on line_direction still
  // being the rotation.
  l.fitted = run.pipe.count(1019) != 0 && l.moved;
  if (l.fitted) fit(l);
  // Must follow the fit, which changes both the spacing and the direction used for the step.
  line_step(l);
  if (!l.moved) {
    // The offset is a share of the line's width, in percent.
    const double offset = run.option(198) / 100 * line_width;
    // A quarter turn from the text direction, so the label moves off the line sideways. With
    // option 198 at 150 and a line width of 2 the offset is 3.
    const double a = l.line_direction * kRadiansPerDegree + 1.57079632675;
    l.x += offset * std::cos(a);
    l.y += offset * std::sin(a);
  }
  if (nv::editor::Get_View_Setting(137) != 0 && l.moved) l.leader = run.template_form ? 1 : 2;
  l.target_x = anchor.x, l.target_y = anchor.y;

  const ItemText item{run.general.count(1009) != 0, run.general.count(1010) != 0};
  const auto on = [&](int32_t code) { return run.pipe.count(code) != 0; };
  std::vector<std::string> items;
  auto add = [&](const std::string& t) {
    // Empty texts are dropped here, so they neither leave a blank line nor count towards the odd
    // or even number of lines in write_items.
    if (!t.empty()) items.push_back(t);
  };
  const std::string size = pipe_text(p, 7), length_units = pipe_text(p, 10), d_units = pipe_text(p, 49);
  if (on(1)) add(item("ID = ", nv::platform::vb_cstr(pipe_value(p, 1)), ""));
  if (on(43)) add(item("Link ID Number = ", nv::editor::Get_Pipe_Str(p, 43), ""));
  if (on(7)) add(size);
  // Built by hand because the size stands where a prefix would, and it must stay when the prefixes
  // are switched off.
  if (on(86)) add(size + " - " + formatted(pipe_value(p, 9), 2) + (item.units ? " " + length_units : ""));
  // Diameter and roughness as solved, in the pipe's own diameter unit: a
  // code of no row is its number, and has the pipe's own roughness.
  const double d_factor = std::fabs(pipe_value(p, 92)) > 0 ? std::fabs(pipe_value(p, 92)) : 1;
  if (on(35)) add(item("D = ", formatted(pipe_value(p, 93) / d_factor, 0), " " + d_units));
  if (on(38)) add(item("R = ", formatted(nv::tables::Pipe_Roughness_Inches(p) / d_factor, 1), " " + d_units));
  if (on(9)) add(item("L = ", formatted(pipe_value(p, 9), 2), " " + length_units));
  if (on(11)) add(item("E = ", formatted(pipe_value(p, 11), 3), " " + nv::model::Get_Hdr_Text(7)));
  if (on(12))
    add(item("Q = ", formatted(std::fabs(pipe_value(p, 12)), 4), " " + caret_blank(pipe_text(p, 13))));
  if (on(14))
    add(item("DP = ", formatted(pipe_value(p, 14), 5),
             " " + caret_blank(nv::shell::Pressure_Difference_Unit(pipe_text(p, 15)))));
  if (on(22)) add(item("Customer Count = ", nv::platform::vb_cstr(pipe_value(p, 22)), ""));
  write_items(out, run, l, items, on(1020), true);
}

void Write_Node_Label(DxfOut& out, DxfExportRun& run, int32_t n) {
  const auto on = [&](int32_t code) { return run.node.count(code) != 0; };
  const double base = node_value(n, 305), external = node_value(n, 310);
  // With code 358 chosen, a node with neither a base nor an external load gets no label at all,
  // whatever other items are chosen.
  if (on(358) && base == 0 && external == 0) return;
  Label l;
  l.layer = "NV_NODE_TEXT";
  const bool flat = run.general.count(1023) != 0;
  // A percentage of the symbol size, added to x so that the text clears the symbol: size 10 at 75
  // percent gives 7.5. A moved label gets it too.
  const float offset = float(run.option(0) * run.option(17) / 100);
  const double nx = node_value(n, 321), ny = node_value(n, 322);
  l.z = float(node_value(n, 313));
  l.x = nx + offset, l.y = ny;
  // The setting is in tenths of a degree: 900 gives azimuth 90 and so rotation 0, a level text.
  l.azimuth = float(nv::editor::Get_View_Setting(120) * 0.1);
  l.rotation = 90 - l.azimuth;
  const double mx = node_value(n, 323), my = node_value(n, 324);
  if (mx != 0 || my != 0) {
    l.x = mx + offset, l.y = my;
    const double r = node_value(n, 325);
    if (r != -1) {
      l.azimuth = float(r / kRadiansPerDegree);
      l.rotation = 90 - l.azimuth;
    }
    l.moved = true;
  }
  l.height = float(run.option(3));
  l.spacing = 1.4f * l.height;
  l.line_direction = l.rotation;
  l.fitted = on(1016);
  if (l.fitted) fit(l);
  line_step(l);
  l.target_x = nx, l.target_y = ny;
  if (flat) {
    // Label and target are projected with the same elevation, which is cleared only afterwards,
    // because the projected x and y already contain it. Clearing it earlier would shift both
    // points.
    CalcIsoXY(l.x, l.y, l.z, &l.x, &l.y);
    CalcIsoXY(nx, ny, l.z, &l.target_x, &l.target_y);
    l.z = 0;
  }
  if (nv::editor::Get_View_Setting(148) != 0 && l.moved) l.leader = run.template_form ? 1 : 2;

  const ItemText item{run.general.count(1009) != 0, run.general.count(1010) != 0};
  // The mark also separates value and unit, so a blank is returned when there is no star: "60* "
  // against "60 ".
  const auto marker = [&](int32_t known_code) {
    return on(1004) && node_value(n, known_code) == 1 ? std::string("* ") : std::string(" ");
  };
  const std::string load_units = node_text(n, 309);
  // A units factor of 0 would make every load infinite.
  double factor = node_value(n, 363);
  if (factor == 0) factor = 1;
  const double design_factor = nv::platform::vb_val(nv::model::Get_Hdr_Text(10));
  std::vector<std::string> items;
  auto add = [&](const std::string& t) {
    if (!t.empty()) items.push_back(t);
  };
  if (on(301)) add(node_text(n, 301));
  if (on(302))
    add(item("P = ", formatted(node_value(n, 302), 7) + marker(303), caret_blank(node_text(n, 304))));
  if (on(305)) add(item("Q = ", formatted(base, 8), load_units));
  if (on(310)) {
    const float fixed = float(node_value(n, 341) / factor);
    // A fixed load takes the place of the external one, and the design factor is not applied to
    // it.
    if (fixed != 0) {
      add(item("Q (FXD) = ", formatted(fixed, 8), load_units));
    } else {
      float ext = float(external / factor);
      // Applied only when the node's value 311 is set. An external load of 1000 with a units
      // factor of 10 and a design factor of 1.2 shows as 120.
      if (node_value(n, 311) != 0) ext = float(ext * design_factor);
      add(item("Q (EXT) = ", formatted(ext, 8), load_units));
    }
  }
  if (on(335)) {
    // The node's own rule for what the design factor applies to, as the
    // solver loads it.
    const float ext = node_value(n, 363) != 0 ? float(CalcNodeQExt(n)) : 0.0f;
    const float total = float(CalcNodeQBase(n)) + ext;
    add(item("Q (TOT) = ", formatted(total, 8) + marker(306), caret_blank(load_units)));
  }
  if (on(314)) {
    const std::string t = nv::model::Get_Hdr_Text(3);
    // The first letter of the header text serves as the unit, so "Fahrenheit" shows as "F"; an
    // empty text gives an empty unit.
    add(item("T = ", formatted(node_value(n, 314), 10) + marker(315), t.substr(0, 1)));
  }
  if (on(313)) add(item("Z = ", formatted(node_value(n, 345), 9), nv::model::Get_Hdr_Text(4)));
  if (on(316)) add(item("Patm = ", formatted(node_value(n, 316), 7), nv::model::Patm_Unit_Name()));
  write_items(out, run, l, items, on(1021), false);
}

}  // namespace nv::exchange
