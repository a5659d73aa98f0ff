/*
 * Writes the model out as a KML document: pipes as lines grouped by size, nodes and customers as
 * points, and service lines from the main to the customer. Export_KML drives it: a settings file
 * says which sections to write and which field codes each description lists, and then each section
 * walks the store's records from 1 up to the count held in row 0. Numbers and texts come from the
 * store through value and text, coordinates are put together by point, and description lines by
 * KML_Field_Text. Model text must pass through xml once before it is written. The outcome goes to
 * the export log and to shared state, not to a return value.
 */
#include "exchange/kml/kml_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_customers.h"
#include "editwin/store_counts.h"
#include "exchange/csv/csv_export.h"
#include "exchange/exchange_dispatch.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "proptables/property_tables.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

using Getter = double (*)(int32_t, char*, int32_t);
// A getter answers by return value or through the buffer, depending on the code. This one keeps
// the returned number and drops the text; text does the opposite.
double value(Getter get, int32_t r, int32_t code) {
  char buf[264] = {};
  return get(r, buf, code);
}
std::string text(Getter get, int32_t r, int32_t code) {
  char buf[264] = {};
  get(r, buf, code);
  // The length is capped at 263, so a text that fills the buffer without a closing zero is still
  // read within bounds.
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, sizeof buf - 1)), 0);
}
// Text from the model: Windows-1252 made UTF-8, as the declaration says,
// and escaped for XML.
std::string xml(const std::string& ansi) {
  std::string out;
  // Conversion comes before escaping, which works byte by byte: every byte of a multi-byte UTF-8
  // character is 0x80 or above, so none can be mistaken for one of the three escaped characters.
  // Quotes pass unchanged, so the result suits element content, not attribute values. Passing a
  // text through twice would show the reader the escapes themselves.
  for (char c : nv::platform::ansi_to_utf8(ansi)) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}
// KML wants x (longitude) first, then y, then height. There must be no blank inside the group,
// since blanks separate one point from the next.
std::string point(double x, double y, double z) {
  return kml_number(x) + "," + kml_number(y) + "," + kml_number(z);
}
// The user's decimals, but a file's "." whatever the regional settings.
std::string formatted(double v, int16_t quantity) {
  std::string s = nv::tables::format_number(v, nv::shell::Get_Num_Format(quantity));
  // Only the decimal mark is exchanged: with a decimal comma, "12,50" becomes "12.50".
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  if (mark != '.') std::replace(s.begin(), s.end(), mark, '.');
  return s;
}

// KML colours are written alpha, blue, green, red, the reverse of the web's order: ORANGE,
// ff008cff, is opaque with blue 00, green 8c and red ff. The match is exact, so the name must come
// in upper case, as read_settings passes it. An unknown name gives white.
std::string colour_text(const std::string& name) {
  static const std::pair<const char*, const char*> kColours[] = {
      {"RED", "ff0000ff"},    {"GREEN", "ff00ff00"},  {"BLUE", "ffff0000"},
      {"WHITE", "ffffffff"},  {"BLACK", "ff000000"},  {"AQUA", "ffffff00"},
      {"PURPLE", "ffff00ff"}, {"YELLOW", "ff00ffff"}, {"ORANGE", "ff008cff"}};
  for (const auto& [n, c] : kColours)
    if (name == n) return c;
  return "ffffffff";
}

// Everything starts switched off, so settings that could not be read ask for nothing. The order of
// sizes is the order of the folders in the document. services has no flag of its own in the file;
// it follows from the customer codes.
struct KmlSettings {
  bool pipes = false, nodes = false, customers = false, services = false;
  std::vector<std::pair<std::string, std::string>> sizes;  // size, colour text
  std::vector<int32_t> pipe_codes, node_codes, cust_codes;
};

// Numbers read free-format; a value that cannot be read keeps the last.
KmlSettings read_settings(const std::string& path) {
  KmlSettings s;
  nv::platform::VbTextReader in;
  // Returning the defaults here leads Export_KML to report an empty export, not an error.
  if (!in.open(path)) return s;
  double v = 0;
  // The last value is shared by all the reads below, across sections too. Once the file runs out,
  // each further read repeats the last number that was read.
  auto number = [&]() {
    double n = 0;
    if (in.input_number(n)) v = n;
    return v;
  };
  // The count is held between 0 and the limit and its fraction is cut: -3 reads no codes, 2.9
  // reads two, and 40 against a limit of 12 reads twelve.
  auto codes = [&](std::vector<int32_t>& out, int limit) {
    const int n = int(std::clamp(number(), 0.0, double(limit)));
    for (int i = 0; i < n; ++i) out.push_back(nv::platform::whole_or(number(), 0));
  };
  // The order of reads is the file's layout: three flags, then a block for each section that is
  // on. A section that is off must have no block, or its numbers would be taken for the next
  // section's.
  s.pipes = number() != 0;
  s.nodes = number() != 0;
  s.customers = number() != 0;
  if (s.pipes) {
    const int rows = int(std::clamp(number(), 0.0, 30.0));
    for (int i = 0; i < rows; ++i) {
      std::string size, colour;
      in.line_input(size);
      in.line_input(colour);
      // Both lines are upper-cased because later matches are exact: the size against the pipe's
      // upper-cased size code, the colour against the names in colour_text.
      size = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(size, 0));
      colour = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(colour, 0));
      s.sizes.push_back({size, colour_text(colour)});
    }
    codes(s.pipe_codes, 12);
  }
  if (s.nodes) codes(s.node_codes, 10);
  if (s.customers) codes(s.cust_codes, 5);
  // Code 1002 is a switch and not a field: it asks for the Services folder, and description passes
  // over it.
  for (int32_t c : s.cust_codes) s.services = s.services || c == 1002;
  return s;
}

// The lines follow the order of the codes in the settings. Escaping is done once over the joined
// text, so KML_Field_Text must return its text unescaped. A code it does not know leaves a blank
// line.
std::string description(int32_t record, const std::vector<int32_t>& codes) {
  std::string d;
  for (int32_t c : codes)
    if (c != 1002) d += KML_Field_Text(record, c) + "\r\n";
  return xml(d);
}

// The id must match the styleUrl of the placemarks that use it ("square" for "#square"). The
// arguments are written as they stand, so they must already be valid XML.
void style(nv::platform::VbTextWriter& out, const char* id, const char* scale, const char* icon) {
  out.print_line(std::string("<Style id=\"") + id + "\">");
  out.print_line("<IconStyle>");
  out.print_line(std::string("<scale>") + scale + "</scale>");
  out.print_line("<Icon>");
  out.print_line(std::string("<href>http://maps.google.com/mapfiles/kml/shapes/") + icon + "</href>");
  out.print_line("</Icon>");
  out.print_line("</IconStyle>");
  out.print_line("</Style>");
}

}  // namespace

std::string kml_number(double v) {
  if (!std::isfinite(v)) return {};  // no number at all, never "NaN"
  std::string s = nv::platform::vb_str(v);
  // The number text has a blank in the sign's place when it is not negative: " 12.5" becomes
  // "12.5". Left in, that blank would break a coordinate group apart.
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

namespace {
// A pipe's inches per unit of its diameter unit (1 for none).
double diameter_factor(int32_t r) {
  // Callers divide by this, so it must never be 0: a stored 0 or NaN fails the comparison and
  // gives 1, and a negative factor loses its sign.
  const double f = std::fabs(value(GetPdtVal, r, 92));
  return f > 0 ? f : 1;
}
}  // namespace

// The code decides which table r is a row of: below 100 a pipe, 301 to 345 a node, 401 to 422 a
// customer. The caller must therefore pair records and codes correctly; nothing here checks it.
// Some units come from the record itself, others (efficiency, elevation, temperature) are the
// model's. The second argument of formatted picks the user's number format for that kind of
// quantity.
std::string KML_Field_Text(int32_t r, int32_t code) {
  const auto& h = nv::model::header_globals();
  auto with = [](const std::string& label, const std::string& v, const std::string& units) {
    return label + v + (units.empty() ? std::string() : " " + units);
  };
  switch (code) {
    case 1:
      return "Norvanta ID:  " + nv::platform::vb_cstr(value(GetPdtVal, r, 1));
    case 7:
      return "Size/Type Code:  " + text(GetPdtVal, r, 7);
    case 9:
      return with("Length:  ", formatted(value(GetPdtVal, r, 9), 2), text(GetPdtVal, r, 10));
    case 11:
      return with("Efficiency:  ", formatted(value(GetPdtVal, r, 11), 3), h.Efficiency_Unit_Name);
    case 12:
      return with("Flow Rate:  ", formatted(value(GetPdtVal, r, 12), 4), text(GetPdtVal, r, 13));
    case 14:
      return with("Pressure Drop:  ", formatted(value(GetPdtVal, r, 14), 7),
                  nv::shell::Pressure_Difference_Unit(text(GetPdtVal, r, 15)));
    // As solved, in the pipe's own diameter unit (a code of no row is its
    // number, and has the pipe's own roughness).
    case 35:
      // Inches divided by inches per unit: 10 inches with a factor of 0.5 shows as 20.
      return with("Inside Diameter:  ", formatted(value(GetPdtVal, r, 93) / diameter_factor(r), 0),
                  text(GetPdtVal, r, 49));
    case 38:
      return with("Roughness:  ", formatted(nv::tables::Pipe_Roughness_Inches(r) / diameter_factor(r), 1),
                  text(GetPdtVal, r, 49));
    case 43:
      return "Link ID Number:  " + text(GetPdtVal, r, 43);
    case 301:
      return "Name:  " + text(GetNdtVal, r, 301);
    case 302:
      return with("Pressure:  ", formatted(value(GetNdtVal, r, 302), 7), text(GetNdtVal, r, 304));
    case 305:
      return with("Flow Rate:  ", formatted(value(GetNdtVal, r, 305), 4), text(GetNdtVal, r, 309));
    case 310:
      return with("External Load:  ", formatted(value(GetNdtVal, r, 310), 4), text(GetNdtVal, r, 309));
    case 314:
      return with("Temperature:  ", formatted(value(GetNdtVal, r, 314), 10),
                  nv::shell::model_values().Temperature_Unit_Name);
    case 316:
      // An absolute pressure in the base pressure's unit, whatever the node's own unit.
      return with("Atmospheric Pressure:  ", formatted(value(GetNdtVal, r, 316), 7),
                  nv::model::Patm_Unit_Name());
    case 335:
      // The base load is in the node's units, the external loads in base units.
      return with("Total Load:  ", formatted(node_total_load(r, model_design_factor()), 4),
                  text(GetNdtVal, r, 309));
    case 345:
      return with("Elevation:  ", formatted(value(GetNdtVal, r, 345), 7), h.Elevation_Unit_Name);
    case 401:
      return "Norvanta ID:  " + nv::platform::vb_cstr(value(GetCdtVal, r, 401));
    case 404:
      return with("Flow Rate:  ", formatted(value(GetCdtVal, r, 404), 4), text(GetCdtVal, r, 405));
    case 422:
      return "Link ID Number:  " + text(GetCdtVal, r, 422);
    default:
      return "";
  }
}

// The line runs from the from node (81) through the pipe's vertices to the to node (82). Codes 106
// and 107 give the first and last vertex rows, both included; a first row of 0 means the pipe has
// no vertices. Each vertex brings its own height.
std::string KML_Pipe_Coords(int32_t p) {
  auto node = [](int32_t n) {
    return point(value(GetNdtVal, n, 321), value(GetNdtVal, n, 322), value(GetNdtVal, n, 313));
  };
  std::string s = node(int32_t(value(GetPdtVal, p, 81))) + " ";
  const int32_t first = int32_t(value(GetPdtVal, p, 106)), last = int32_t(value(GetPdtVal, p, 107));
  if (first != 0)
    for (int32_t v = first; v <= last; ++v)
      s += point(GetVtxVal(v, 803), GetVtxVal(v, 804), GetVtxVal(v, 805)) + " ";
  return s + node(int32_t(value(GetPdtVal, p, 82)));
}

// Turns the arc into a chain of short chords, about one for each degree. The two ends come from
// the node records, so the line meets its nodes exactly whatever the rounding along the arc.
std::string KML_Arc_Coords(int32_t p) {
  auto node = [](int32_t n) {
    return point(value(GetNdtVal, n, 321), value(GetNdtVal, n, 322), value(GetNdtVal, n, 313));
  };
  const int32_t from = int32_t(value(GetPdtVal, p, 81)), to = int32_t(value(GetPdtVal, p, 82));
  const double z1 = value(GetNdtVal, from, 313), z2 = value(GetNdtVal, to, 313);
  std::string s = node(from) + " ";
  int32_t vtx = 0, degrees = 0;
  double cx = 0, cy = 0;
  float cz = 0, a = 0, b = 0, r = 0, included = 0;
  GetArc(p, &vtx, &cx, &cy, &cz, &a, &b, &r, &included, &degrees);
  // The sweep runs from A to B counter-clockwise, across 0 too.
  const float sweep = b > a ? b - a : float(6.283185307 - a + b);
  // With a = 6.0 and b = 0.5 the sweep is 6.2832 - 6.0 + 0.5 = 0.7832, or 44.87 degrees, so 45
  // steps. Equal angles count as a full turn, 360 steps.
  const double n = nv::platform::round_half_even(double(sweep) * 180 / 3.1415926535);
  // A sweep that rounds to 0, or is NaN or absurdly large, gives no steps, and the arc is drawn as
  // a straight line between its nodes.
  const int32_t count = n > 0 && n < 1e6 ? int32_t(n) : 0;
  // The step is the sweep shared out evenly, not exactly one degree, so that the last step lands
  // on the arc's far end.
  const float step = count > 0 ? float(sweep / count) : 0;
  // A clockwise arc runs from its from node at B back to A.
  const bool clockwise = value(GetPdtVal, p, 28) == 1;
  for (int32_t i = 1; i <= count; ++i) {
    // The angle is worked out afresh from the start for each step, so single-precision rounding
    // does not pile up along the arc.
    float angle = clockwise ? b - float(i) * step : a + float(i) * step;
    double x = 0, y = 0;
    nv::shell::Polar_Point_Sng(float(cx), float(cy), angle, std::fabs(r), x, y);
    // Heights along the arc go from end to end, as the drawing export's.
    s += point(x, y, nv::shell::Arc_Step_Height(z1, z2, i, count)) + " ";
  }
  return s + node(to);
}

// True as soon as one live node or customer lies beyond 180 in x or 90 in y, which no longitude
// and latitude can: an x of 500000 settles it. False proves less, since plane coordinates such as
// (100, 50) also fit within degrees. Pipe vertices are not looked at. Export_KML writes
// coordinates as they are stored, without converting them.
bool KML_Plane_Coordinates() {
  auto outside = [](double x, double y) { return std::fabs(x) > 180 || std::fabs(y) > 90; };
  const int32_t nodes = int32_t(value(GetNdtVal, 0, 368)), custs = int32_t(value(GetCdtVal, 0, 448));
  for (int32_t n = 1; n <= nodes; ++n)
    if (int16_t(GetNdtChanged(n)) >= 0 && outside(value(GetNdtVal, n, 321), value(GetNdtVal, n, 322)))
      return true;
  for (int32_t c = 1; c <= custs; ++c)
    if (int16_t(GetCdtChanged(c)) >= 0 && outside(value(GetCdtVal, c, 406), value(GetCdtVal, c, 407)))
      return true;
  return false;
}

// Failures are logged and set Dialog_Result to -1; a model with nothing to write sets Export_Empty
// instead. Neither is cleared here, so a caller that tests them must reset them before the call.
void Export_KML(const std::string& target) {
  auto& g = nv::shell::settings_globals();
  const std::string settings = g.Settings_Folder + "kmlexp.ini";
  if (nv::model::File_Exists(settings) == 0) {
    Export_Log_Line("Error - " + settings + " Not Found!", "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  // These counts are the highest record numbers and include deleted records, so each loop below
  // tests its records again.
  const int32_t pipes = int32_t(value(GetPdtVal, 0, 100)), nodes = int32_t(value(GetNdtVal, 0, 368)),
                custs = int32_t(value(GetCdtVal, 0, 448));
  const KmlSettings s = read_settings(nv::model::find_file_on_disk(settings));
  // A section counts only when it is switched on and has a live record. The test comes before the
  // target is opened, so an empty export leaves an existing file as it was.
  if (!(s.pipes && nv::editor::live_pipe_count() > 0) && !(s.nodes && nv::editor::live_node_count() > 0) &&
      !(s.customers && nv::editor::live_cust_count() > 0)) {
    exchange_state().Export_Empty = true;
    return;
  }
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(target))) {
    Export_Log_Line("Error - Unable To Create " + target, "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  out.print_line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  out.print_line(
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
      "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">");
  out.print_line("<Document>");
  // Deleted records are gone from the model: the document leaves them out.
  auto live_pipe = [](int32_t p) { return int16_t(GetPdtChanged(p)) >= 0; };
  if (s.pipes) {
    Export_Log_Line("", "", "Processing Pipe Data", 0);
    out.print_line("<Folder>");
    out.print_line("<name>Mains</name>");
    // Indexed by pipe number, with element 0 unused. It keeps a pipe from appearing twice: a size
    // listed twice fills only its first folder, and whatever is still unmarked goes to OTHER.
    std::vector<char> written(size_t(pipes) + 1, 0);
    auto placemark = [&](int32_t p, const std::string& colour) {
      out.print_line("<Placemark>");
      out.print_line("<name>" + nv::platform::vb_cstr(value(GetPdtVal, p, 1)) + "</name>");
      out.print_line("<description>" + description(p, s.pipe_codes) + "</description>");
      out.print_line("<Style>");
      out.print_line("<LineStyle>");
      // The colour is written into each pipe's own style because it changes with the size; nodes
      // and customers share one named style instead.
      out.print_line("<color>" + colour + "</color>");
      out.print_line("<width>2</width>");
      out.print_line("</LineStyle>");
      out.print_line("</Style>");
      out.print_line("<LineString>");
      out.print_line("<tessellate>0</tessellate>");
      out.print_line("<coordinates>");
      // Line styles 1 and 2 are arcs, 1 being the clockwise one; any other pipe is drawn through
      // its vertices.
      const double style = value(GetPdtVal, p, 28);
      out.print_line(style == 1 || style == 2 ? KML_Arc_Coords(p) : KML_Pipe_Coords(p));
      out.print_line("</coordinates>");
      out.print_line("</LineString>");
      out.print_line("</Placemark>");
    };
    // A folder is written for each listed size even when no pipe has it.
    for (const auto& [size, colour] : s.sizes) {
      out.print_line("<Folder>");
      out.print_line("<name>" + xml(size) + "</name>");
      for (int32_t p = 1; p <= pipes; ++p)
        if (!written[size_t(p)] && live_pipe(p) && nv::platform::ascii_upper(text(GetPdtVal, p, 7)) == size) {
          written[size_t(p)] = 1;
          placemark(p, colour);
        }
      out.print_line("</Folder>");
    }
    // Pipes whose size is not in the settings still get exported, in blue (ffff0000 in KML's
    // order).
    out.print_line("<Folder>");
    out.print_line("<name>OTHER</name>");
    for (int32_t p = 1; p <= pipes; ++p)
      if (!written[size_t(p)] && live_pipe(p)) placemark(p, "ffff0000");
    out.print_line("</Folder>");
    out.print_line("</Folder>");
  }
  if (s.nodes) {
    Export_Log_Line("", "", "Processing Node Data", 0);
    style(out, "square", "1.0", "placemark_square.png");
    out.print_line("<Folder>");
    out.print_line("<name>Nodes</name>");
    for (int32_t n = 1; n <= nodes; ++n) {
      // The flag is judged as a signed 16-bit number, below 0 meaning deleted; the cast makes
      // 65535 count as -1.
      if (int16_t(GetNdtChanged(n)) < 0) continue;
      out.print_line("<Placemark>");
      out.print_line("<name>" + xml(text(GetNdtVal, n, 301)) + "</name>");
      out.print_line("<description>" + description(n, s.node_codes) + "</description>");
      out.print_line("<styleUrl>#square</styleUrl>");
      out.print_line("<Point>");
      out.print_line("<coordinates>" +
                     point(value(GetNdtVal, n, 321), value(GetNdtVal, n, 322), value(GetNdtVal, n, 313)) +
                     "</coordinates>");
      out.print_line("</Point>");
      out.print_line("</Placemark>");
    }
    out.print_line("</Folder>");
  }
  auto cust_link = [](int32_t c) {
    return xml(nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422), 0));
  };
  if (s.customers) {
    Export_Log_Line("", "", "Processing Customer Data", 0);
    style(out, "house", "1.2", "homegardenbusiness.png");
    out.print_line("<Folder>");
    out.print_line("<name>Customers</name>");
    for (int32_t c = 1; c <= custs; ++c) {
      if (int16_t(GetCdtChanged(c)) < 0) continue;
      out.print_line("<Placemark>");
      out.print_line("<name>" + cust_link(c) + "</name>");
      out.print_line("<description>" + description(c, s.cust_codes) + "</description>");
      out.print_line("<styleUrl>#house</styleUrl>");
      out.print_line("<Point>");
      out.print_line("<coordinates>" +
                     point(value(GetCdtVal, c, 406), value(GetCdtVal, c, 407), value(GetCdtVal, c, 435)) +
                     "</coordinates>");
      out.print_line("</Point>");
      out.print_line("</Placemark>");
    }
    out.print_line("</Folder>");
  }
  if (s.customers && s.services) {
    out.print_line("<Folder>");
    out.print_line("<name>Services</name>");
    for (int32_t c = 1; c <= custs; ++c) {
      if (int16_t(GetCdtChanged(c)) < 0) continue;
      // A customer on no main has no tap: no line from (0, 0) to it.
      if (value(GetCdtVal, c, 433) == 0 && value(GetCdtVal, c, 416) == 0 && value(GetCdtVal, c, 417) == 0)
        continue;
      // The whole service line, tap and bends included, is drawn at the customer's height.
      const double z = value(GetCdtVal, c, 435);
      // The line starts at the tap (416, 417) and ends at the customer (406, 407). Only a customer
      // with no main and a tap at (0, 0) was skipped above; one with a tap position but no main
      // still gets its line.
      std::string line = point(value(GetCdtVal, c, 416), value(GetCdtVal, c, 417), z) + " ";
      if (value(GetCdtVal, c, 418) == 4) {
        const int32_t first = int32_t(value(GetCdtVal, c, 451)), last = int32_t(value(GetCdtVal, c, 452));
        // The test for v >= 1 ends the loop at once when there is no first vertex, so row 0 is
        // never read as a point.
        for (int32_t v = first; v >= 1 && v <= last; ++v)
          line += point(GetVtxVal(v, 803), GetVtxVal(v, 804), z) + " ";
      }
      line += point(value(GetCdtVal, c, 406), value(GetCdtVal, c, 407), z);
      out.print_line("<Placemark>");
      out.print_line("<name>" + cust_link(c) + "</name>");
      out.print_line("<LineString>");
      out.print_line("<tessellate>0</tessellate>");
      out.print_line("<coordinates>");
      out.print_line(line);
      out.print_line("</coordinates>");
      out.print_line("</LineString>");
      out.print_line("</Placemark>");
    }
    out.print_line("</Folder>");
  }
  out.print_line("</Document>");
  out.print_line("</kml>");
  // The line saying the file was created waits for a successful close; a failed close is reported
  // like a file that could not be opened.
  if (!out.close()) {
    Export_Log_Line("Error - Unable To Create " + target, "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  Export_Log_Line("", target, " Created", 0);
}

}  // namespace nv::exchange
