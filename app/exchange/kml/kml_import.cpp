/*
 * Turns the folders and geometries of a KML document into pipes, nodes and customers. Import_KML
 * reads its choices from kmlimp.ini, sets units and default records, lets read_document list the
 * geometries in file order, and then decides by each one's enclosing folders whether it is a pipe,
 * a customer or passed over. Node and customer indexes grow as items are added, so later items
 * join to earlier ones. Units, limits and the defaults on record 0 have to be in place before the
 * first item is added. Read_KML_Folders uses the same tag walk without geometry. Failures are
 * reported through the log and Dialog_Result.
 */
#include "exchange/kml/kml_import.h"

#include "platform/private_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "exchange/csv/csv_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/kml_tags.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

using nv::store::kml::is_tag;

struct Point3 {
  double x = 0, y = 0;
  float z = 0;
};

// One geometry of the document with the folders it stands in, innermost
// last.
struct KmlItem {
  // True for a line string, false for a point.
  bool line = false;
  std::vector<Point3> points;
  // Numbers into KmlDocument::folder_names. Empty for a geometry outside every folder, which
  // matches neither a pipe row nor the customer folder and so is not imported.
  std::vector<int32_t> folders;
};

// folder_names and parent grow together, so one folder number indexes both.
struct KmlDocument {
  std::vector<std::string> folder_names;  // by folder number, from 0
  std::vector<int32_t> parent;            // -1 at the top
  std::vector<KmlItem> items;
};

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// ReadKMLCoords is called twice: without arrays for the count, then to fill them. Its values start
// at index 1, hence n + 1 elements: three points fill x[1] to x[3]. A count of 0 or less gives an
// empty list, and read_document then drops the geometry.
std::vector<Point3> coordinates(const std::string& text) {
  const int32_t n = ReadKMLCoords(text.c_str(), nullptr, nullptr, nullptr, 0);
  std::vector<Point3> out;
  if (n <= 0) return out;
  std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
  std::vector<float> z(size_t(n) + 1, 0.0f);
  ReadKMLCoords(text.c_str(), x.data(), y.data(), z.data(), n + 1);
  for (int32_t i = 1; i <= n; ++i) out.push_back({x[size_t(i)], y[size_t(i)], z[size_t(i)]});
  return out;
}

// Walks the tags: folders and their names (the first name element a folder
// holds outside its placemarks), line strings and points with the last
// coordinates element each holds. Comments and CDATA sections hold no tags.
// Without geometry only the folders are read (the options dialog's list).
KmlDocument read_document(const std::string& s, bool geometry = true) {
  KmlDocument d;
  // The stack of folders now open, outermost first. named runs in step with it and tells whether
  // that folder's name is settled, so the two must be pushed and popped together.
  std::vector<int32_t> open;
  std::vector<bool> named;
  // Depth of open placemarks. A name met at a depth above 0 belongs to the placemark and must not
  // become the folder's.
  int placemarks = 0;
  int in_geometry = 0;  // 1 a line string, 2 a point
  std::string coords;
  size_t at = 0;
  // Each pass takes one tag, comment or CDATA section and moves past its end. One that is never
  // closed ends the walk, and what was read up to there is kept.
  while ((at = s.find('<', at)) != std::string::npos) {
    if (s.compare(at, 4, "<!--") == 0) {
      const size_t e = s.find("-->", at + 4);
      if (e == std::string::npos) break;
      at = e + 3;
      continue;
    }
    if (s.compare(at, 9, "<![CDATA[") == 0) {
      const size_t e = s.find("]]>", at + 9);
      if (e == std::string::npos) break;
      at = e + 3;
      continue;
    }
    const size_t close = s.find('>', at);
    if (close == std::string::npos) break;
    const bool self_closed = close > at && s[close - 1] == '/';
    // The text after the tag, to the next tag (or the end).
    auto text_after = [&] {
      size_t e = s.find('<', close + 1);
      if (e == std::string::npos) e = s.size();
      return s.substr(close + 1, e - close - 1);
    };
    if (is_tag(s, at, "<FOLDER")) {
      // The number is given when the folder opens, so a parent's number is lower than its
      // children's. The empty name holds the place for a folder that turns out to have none.
      d.folder_names.emplace_back();
      d.parent.push_back(open.empty() ? -1 : open.back());
      open.push_back(int32_t(d.folder_names.size() - 1));
      named.push_back(self_closed);
      if (self_closed) open.pop_back(), named.pop_back();
    } else if (is_tag(s, at, "</FOLDER")) {
      if (!open.empty()) open.pop_back(), named.pop_back();
    } else if (is_tag(s, at, "<PLACEMARK")) {
      if (!self_closed) ++placemarks;
    } else if (is_tag(s, at, "</PLACEMARK")) {
      // Held at 0 so that a stray closing tag cannot make the depth negative, which would fail the
      // test for folder names from there on.
      placemarks = std::max(0, placemarks - 1);
    } else if (is_tag(s, at, "<NAME")) {
      // An empty name element settles the name too, so a second name in the same folder does not
      // replace it.
      if (!open.empty() && !named.back() && placemarks == 0 && in_geometry == 0) {
        named.back() = true;
        if (!self_closed)
          d.folder_names[size_t(open.back())] = nv::platform::utf8_to_ansi(trimmed(text_after()));
      }
    } else if (is_tag(s, at, "<LINESTRING") || is_tag(s, at, "<POINT")) {
      // Coordinates are cleared with each new geometry, or one without coordinates would take over
      // those of the one before.
      in_geometry = is_tag(s, at, "<POINT") ? 2 : 1;
      coords.clear();
    } else if (is_tag(s, at, "</LINESTRING") || is_tag(s, at, "</POINT")) {
      // The closing tag must be of the kind that is open for the geometry to be kept. The state
      // returns to 0 either way.
      const int kind = is_tag(s, at, "</POINT") ? 2 : 1;
      if (in_geometry == kind && geometry) {
        KmlItem item;
        item.line = kind == 1;
        item.points = coordinates(coords);
        // A copy of the stack as it stands now: a line in folder 1, itself inside folder 0, gets
        // {0, 1}.
        item.folders = open;
        if (!item.points.empty()) d.items.push_back(std::move(item));
      }
      in_geometry = 0;
    } else if (in_geometry != 0 && is_tag(s, at, "<COORDINATES")) {
      // With in_geometry at 0, coordinates are passed over, as with those of a polygon's ring.
      coords = self_closed ? std::string() : text_after();
    }
    at = close + 1;
  }
  return d;
}

// Returns false, with out untouched, when the file cannot be opened. An empty file counts as read
// and gives empty text.
bool read_bytes(const std::string& path, std::string& out) {
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return false;
  // In one read: a document may run to hundreds of megabytes.
  std::ostringstream all;
  all << f.rdbuf();
  out = std::move(all).str();
  return true;
}

// Outer blanks and the case of ASCII letters do not count: " Mains " and "MAINS" are the same
// folder.
bool same_folder(const std::string& folder, const std::string& wanted) {
  return nv::platform::ascii_upper(trimmed(folder)) == nv::platform::ascii_upper(trimmed(wanted));
}

struct KmlOptions {
  // A length as entered in the options. It is converted to coordinate units before any search uses
  // it.
  double tolerance = 0;
  // Empty units stand for degrees, an empty customer_folder turns the import of customers off, and
  // an empty length_unit means feet.
  std::string units, customer_folder, length_unit;
  std::vector<std::pair<std::string, std::string>> rows;  // folder (upper case), size
};

// The items of the options file are known by position alone, so their numbers here must agree with
// whatever writes the file.
KmlOptions read_options(const std::string& path) {
  OptionLines f;
  f.read(path);
  KmlOptions o;
  o.tolerance = f.num(1);
  o.units = f.text(3);
  o.customer_folder = f.text(4);
  // A text item: it ends at a comma.
  o.length_unit = trimmed(f.text(7).substr(0, f.text(7).find(',')));
  // Row r takes items 11 + 2r and 12 + 2r: the first row 11 and 12, the thirtieth 69 and 70. With
  // 14 items in the file, rows 0 and 1 are read and row 2, starting at item 15, ends the loop.
  for (size_t r = 0; r < 30 && 11 + 2 * r < f.count() + 1; ++r) {
    const std::string folder = f.text(11 + 2 * r), size = f.text(12 + 2 * r);
    // A row missing its folder or size is dropped, so an index into rows need not be the row's
    // place in the file.
    if (folder.empty() || size.empty()) continue;
    o.rows.push_back({nv::platform::ascii_upper(folder), size});
  }
  return o;
}

// The same key for both directions: nodes 7 and 3, or 3 and 7, give 3 in the high half and 7 in
// the low half.
uint64_t pair_key(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

// Chooses its text by the model's coordinate units, which Import_KML has set from the options by
// the time it calls this.
void out_of_range_message() {
  const auto& l = nv::model::header_globals().Coord_Limits;
  if (nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units)) {
    // The limits of longitude and latitude, not those of plane coordinates.
    nv::platform::msg_box("Out-Of-range Coordinates Were Encountered. Longitudes Must Be Between " +
                              nv::platform::vb_cstr(l[0]) + " And " + nv::platform::vb_cstr(l[1]) +
                              " And Latitudes Between " + nv::platform::vb_cstr(l[2]) + " And " +
                              nv::platform::vb_cstr(l[3]) + ".",
                          msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  nv::platform::msg_box(msg::kOutOfRange, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
}

}  // namespace

// names[0] is an empty entry, so folder number f stands at names[f + 1]. An unreadable file leaves
// just that entry and returns 0. Folders without a name are counted too.
int32_t Read_KML_Folders(const std::string& path, std::vector<std::string>& names) {
  std::string bytes;
  names.assign(1, "");
  if (!read_bytes(path, bytes)) return 0;
  const KmlDocument d = read_document(bytes, false);
  names.insert(names.end(), d.folder_names.begin(), d.folder_names.end());
  return int32_t(d.folder_names.size());
}

// Mode 1 merges: it adds the check against plane coordinates and skips lines between nodes that a
// pipe already joins. Other modes do neither.
void Import_KML(std::string& path, int16_t mode) {
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "kmlimp.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "kmlimp.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  const KmlOptions o = read_options(ini);
  if (o.rows.empty() && o.customer_folder.empty()) {
    // Nothing would be read: the user is told why, and which folders the
    // file holds to assign, where the failure would say nothing.
    std::vector<std::string> names;
    Read_KML_Folders(path, names);
    std::string list;
    for (size_t f = 1; f < names.size(); ++f)
      if (!trimmed(names[f]).empty()) list += (list.empty() ? "" : ", ") + trimmed(names[f]);
    const std::string why = "No KML Folder Is Assigned To A Pipe Size Or To Customers...";
    const std::string offer = list.empty() ? std::string("The File Holds No Named Folders...")
                                           : "The File's Folders: " + list;
    Import_Log_Line(msg::kLogErrorHead, why, "", 1);
    Import_Log_Line("", offer, "", 0);
    nv::platform::msg_box(why + "\r\n\r\n" + offer, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    g.Dialog_Result = -1;
    return;
  }
  auto& mv = nv::shell::model_values();
  char none[64] = {};
  // Index 0 gives the table's record count. A record counts as live when the low 16 bits of its
  // changed value, read as signed, are not negative: 0xFFFF reads as -1 and is left out.
  auto live_count = [&](double (*get)(int32_t, char*, int32_t), int32_t (*changed)(int32_t), int code) {
    const int32_t n = int32_t(get(0, none, code));
    int32_t live = 0;
    for (int32_t i = 1; i <= n; ++i) live += int16_t(changed(i) & 0xFFFF) >= 0 ? 1 : 0;
    return live;
  };
  const bool model_has_items =
      live_count(GetNdtVal, GetNdtChanged, 368) + live_count(GetCdtVal, GetCdtChanged, 448) > 0;
  // Longitudes and latitudes laid over plane coordinates would only look
  // like a network: such a model takes no KML data.
  if (mode == 1 && model_has_items && !nv::shell::is_geographic_units(mv.Coord_Units) &&
      nv::shell::is_geographic_units(o.units.empty() ? std::string("Degrees L/L") : o.units)) {
    nv::platform::msg_box(
        "The Model Is In Plane Coordinates. KML Data Can Only Be Merged Into A Model In "
        "Longitude & Latitude...",
        msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  std::string bytes;
  // Read before any unit or default record is changed, so a file that cannot be read leaves the
  // model's units as they were.
  if (!read_bytes(path, bytes)) {
    Import_Log_Line(msg::kLogErrorHead, path, " Cannot Be Read!", 1);
    g.Dialog_Result = -1;
    return;
  }
  const bool customers = !o.customer_folder.empty();
  // Asked once, ahead of the loop, and just when a customer folder is given; otherwise no services
  // are looked for.
  const bool assign_mains = customers && nv::platform::msg_box(msg::kAssignMains, msg::kTitleMessage,
                                                               NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
  const std::string units = o.units.empty() ? std::string("Degrees L/L") : o.units;
  // Coordinates in degrees show six decimals, as after a conversion to them.
  if (nv::shell::is_geographic_units(units) && !nv::shell::is_geographic_units(mv.Coord_Units))
    mv.Decimals_Table[15] = 6.f;
  // The test for six decimals compares with the model's former units, so it has to come before
  // this call.
  nv::editor::Set_Coordinate_Units(units);
  const auto& h = nv::model::header_globals();
  nv::model::Apply_Global_Units(h.Velocity_Unit_Name, h.Elevation_Unit_Name, units, h.Velocity_Unit_Factor,
                                mv.Efficiency_Unit_Factor, mv.Coord_Unit_Factor,
                                nv::editor::view_state().Coord_Tolerance);
  // Set after the new units, since the points below are checked against limits that must suit the
  // coordinates being read.
  nv::model::Set_Coord_Limits();
  // A unit with no length in feet (coordinates in degrees) is no pipe's
  // length unit: the pipes' lengths are in feet then.
  const double named = o.length_unit.empty() ? 1.0 : nv::shell::Get_Unit_Factor("LUS", o.length_unit);
  // The option's entry ("Feet") as the unit's records spell it.
  const std::string length_unit = nv::shell::Unit_Spelling(
      "LUS", named > 0 && !o.length_unit.empty() ? o.length_unit : std::string(nv::shell::kFeetUnit));
  // Feet in one length unit. Lengths are summed in feet and divided by it, so a factor that is not
  // positive must not get through.
  const double unit_factor = named > 0 ? named : 1.0;
  nv::editor::Init_Node_Record(0, 0);
  nv::editor::Init_Pipe_Record(0, 0, 0);
  // Record 0 gets the unit's name, cut to ten characters, and its factor. This precedes the first
  // pipe, and the lengths given to pipes below use the same factor.
  SetPdtVal(0, 10, nv::shell::Make_Dll_Buffer(length_unit.substr(0, 10)).c_str(), 0);
  SetPdtVal(0, 94, "", unit_factor);
  nv::editor::Init_Cust_Record(0, 0);
  Import_Log_Line("", "", "Looking For Pipes", 0);

  const KmlDocument d = read_document(bytes);
  // The size of a folder's line strings: its own row, else the nearest
  // enclosing folder's; whether its points are customers likewise.
  std::vector<int32_t> row_of(d.folder_names.size(), -1);
  std::vector<bool> customer_folder(d.folder_names.size(), false);
  for (size_t f = 0; f < d.folder_names.size(); ++f) {
    // Stops at the first row that matches, so of two rows naming the same folder the earlier one
    // counts. -1 means no row.
    for (size_t r = 0; r < o.rows.size() && row_of[f] < 0; ++r)
      if (same_folder(d.folder_names[f], o.rows[r].first)) row_of[f] = int32_t(r);
    customer_folder[f] = customers && same_folder(d.folder_names[f], o.customer_folder);
  }
  auto pipe_row = [&](const KmlItem& it) {
    // Goes from the innermost folder outward: a line in "Branches" inside "Mains" takes the row of
    // "Branches" if there is one, else that of "Mains".
    for (auto f = it.folders.rbegin(); f != it.folders.rend(); ++f)
      if (row_of[size_t(*f)] >= 0) return row_of[size_t(*f)];
    return -1;
  };
  auto in_customers = [&](const KmlItem& it) {
    // Any enclosing folder will do, so points in subfolders of the customer folder are customers
    // as well.
    for (int32_t f : it.folders)
      if (customer_folder[size_t(f)]) return true;
    return false;
  };
  // The reference latitude: the model's middle, or for an empty model the
  // middle of what the document brings.
  double latitude = import_latitude();
  if (!model_has_items) {
    double lo = 0, hi = 0;
    bool any = false;
    for (const KmlItem& it : d.items)
      for (const Point3& p : it.points) {
        // The first point sets both bounds, which keeps the starting 0 out of the range: latitudes
        // 40 and 42 give 41, where a low bound left at 0 would give 21.
        lo = any ? std::min(lo, p.y) : p.y, hi = any ? std::max(hi, p.y) : p.y;
        any = true;
      }
    latitude = any ? (lo + hi) / 2 : 0;
  }
  std::string unit;
  // The latitude has to be settled first, because the conversion from a length to coordinate units
  // takes it.
  const double tolerance = nv::shell::Length_To_Coord_Units(float(o.tolerance), unit, latitude);
  unit.clear();
  // The reach of FindServiceTap, 500 length units, converted in the same way as the tolerance.
  const float radius = float(nv::shell::Length_To_Coord_Units(500, unit, latitude));

  RunNodeIndex nodes(tolerance);
  // Holds the model's live customers and then those made here, so a point within the tolerance of
  // either makes no second customer.
  PlaceIndex custs(tolerance);
  const int32_t cust_count = int32_t(GetCdtVal(0, none, 448));
  for (int32_t c = 1; c <= cust_count; ++c)
    if (int16_t(GetCdtChanged(c) & 0xFFFF) >= 0)
      custs.add(c, GetCdtVal(c, none, 406), GetCdtVal(c, none, 407));
  std::unordered_set<uint64_t> joined;
  // When merging, the node pairs of the live pipes are collected first, so a line that repeats one
  // of them can be recognised.
  if (mode == 1) {
    const int32_t links = int32_t(GetPdtVal(0, none, 100));
    for (int32_t p = 1; p <= links; ++p)
      if (int16_t(GetPdtChanged(p) & 0xFFFF) >= 0)
        joined.insert(pair_key(int32_t(GetPdtVal(p, none, 81)), int32_t(GetPdtVal(p, none, 82))));
  }
  int16_t undo = 1;
  // items is the number of the item in hand, from 1, as the log names it. batch counts the items
  // since events were last handled.
  int32_t pipes_added = 0, nodes_made = 0, custs_made = 0, services = 0, items = 1, batch = 1;
  // The bounds start inside out, so the first point widened sets all four.
  double min_x = 999999999, min_y = 999999999, max_x = -999999999, max_y = -999999999;
  auto widen = [&](const Point3& p) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  };
  // Gives the node within the tolerance of the place, or makes one and adds it to the index, so
  // that the next line ending there joins it. The result is not above 0 when no node could be
  // made.
  auto end_node = [&](const Point3& p) {
    int32_t n = nodes.by_place(p.x, p.y);
    if (n == 0) {
      Add_Import_Node(n, nodes_made, "", 0, p.x, p.y, p.z, undo);
      if (n > 0) nodes.add(n);
    }
    return n;
  };
  for (const KmlItem& it : d.items) {
    // After 100 items waiting events are handled, which lets a cancel set Dialog_Result. The
    // import then returns at once, without totals or note, and what was added so far stays.
    if (batch > 100) {
      nv::platform::process_events();
      if (g.Dialog_Result != 0) return;
      exchange_log().Record_Status = " " + std::to_string(items);
      batch = 1;
    }
    if (it.line) {
      const int32_t row = pipe_row(it);
      // A line in no assigned folder takes no number: after two such lines, the first assigned one
      // is still record 1.
      if (row < 0) continue;
      const std::vector<Point3>& pts = it.points;
      // Done before the limits are tested, so the points of a refused line count towards the range
      // message at the end.
      for (const Point3& p : pts) widen(p);
      // A line with a point past the model's limits (or of no number) is
      // left out, named with the limits, never placed there.
      const std::string record = std::to_string(items);
      if (!std::all_of(pts.begin(), pts.end(),
                       [&](const Point3& p) { return Import_Point_Fits(p.x, p.y, record); })) {
        ++items, ++batch;
        continue;
      }
      // Summed segment by segment, heights included. A line of a single point has no segments and
      // stays at 0.
      double feet = 0;
      for (size_t k = 1; k < pts.size(); ++k)
        feet += Calc_Import_Length(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y, pts[k - 1].z, pts[k].z,
                                   mv.Coord_Units);
      // The checks below run before any node is made, so a refused line leaves no end nodes
      // behind.
      const std::string label = msg::kLogRecordHead + std::to_string(items);
      // A line of no length (its points at one place), or of more than a
      // pipe holds, is no pipe; nor one back to its first point.
      if (!Import_Points_Length_Fits(feet, label, unit_factor) ||
          !Import_Ends_Two_Nodes(label, {nodes.by_place(pts.front().x, pts.front().y), "", true, pts.front().x,
                                         pts.front().y},
                                 {nodes.by_place(pts.back().x, pts.back().y), "", true, pts.back().x,
                                  pts.back().y},
                                 tolerance)) {
        ++items, ++batch;
        continue;
      }
      // Taken ahead of the pipe itself, because the vertices are made first and carry the pipe's
      // id.
      const int32_t id = GetNextPid();
      const int32_t from = end_node(pts.front());
      const int32_t to = end_node(pts.back());
      // A line not made still takes its number: the log names the records after it by theirs.
      if (from <= 0 || to <= 0 || (mode == 1 && !joined.insert(pair_key(from, to)).second)) {
        // When merging, the insert both tests and records the pair, so a second line between the
        // same two nodes is skipped, in either direction, even if both come from this document. In
        // other modes parallel lines are kept.
        ++items, ++batch;
        continue;
      }
      int32_t first = 0, last = 0;
      // Inner points only: of five points, numbers 1 to 3 become vertices. A line of two points
      // makes none and leaves first and last at 0.
      for (size_t k = 1; k + 1 < pts.size(); ++k) {
        int32_t v = 0;
        // Plain polyline vertices: 7 and 8 would mark branch and arc points.
        Add_Import_Vertex(v, id, pts[k].x, pts[k].y, pts[k].z, 0, undo);
        if (v == 0) break;
        if (first == 0) first = v;
        last = v;
      }
      // The length goes in as the option's unit: 984.252 feet with a factor of 3.28084 gives 300.
      // The value 4 goes with a chain of vertices, 0 with a straight line.
      int32_t pipe = 0, pid = id;
      Add_Import_Pipe(pipe, pipes_added, pid, from, to, float(feet / unit_factor), first != 0 ? 4 : 0, first,
                      last, undo, label);
      if (pipe > 0) {
        // Must not run with pipe at 0, as record 0 holds the defaults set above.
        SetPdtVal(pipe, 7, nv::shell::Make_Dll_Buffer(o.rows[size_t(row)].second).c_str(), 0);
        UpdatePXY(pipe, first, last, 1);
        nv::editor::measure_drawn_length(pipe, nv::editor::DrawnMeasure::Plan);
      }
      ++items, ++batch;
    } else if (in_customers(it)) {
      // read_document keeps no item without points, so there is a first one; further points are
      // ignored.
      const Point3& p = it.points.front();
      widen(p);
      // A point beyond the limits, or at a known customer's place, makes nothing but still takes
      // its number.
      if (Import_Point_Fits(p.x, p.y, std::to_string(items)) && custs.find(p.x, p.y) == 0) {
        int32_t c = 0;
        Add_Import_Cust(c, 0, p.x, p.y, p.z, undo);
        if (c > 0) {
          ++custs_made;
          custs.add(c, p.x, p.y);
          if (assign_mains && FindServiceTap(c, 0, radius) != 0) ++services;
        }
      }
      ++items, ++batch;
    }
  }
  // items counts on from the next item's number.
  exchange_log().Record_Status = " " + std::to_string(items - 1);
  auto& log = exchange_log().Import_Log;
  log.push_back("  " + std::string(msg::outcome_word(pipes_added + nodes_made + custs_made > 0)) + "...");
  if (!o.rows.empty()) {
    log.push_back("  " + std::to_string(pipes_added) + " Pipes Added...");
    log.push_back("  " + std::to_string(nodes_made) + " Nodes Created...");
    Show_Last_Status();
    if (pipes_added == 0)
      nv::platform::msg_box("No New Pipe Data Found In Specified Folders...", msg::kTitleError, NV_MB_OK);
  }
  if (customers) {
    log.push_back("  " + std::to_string(custs_made) + " Customers Created...");
    Show_Last_Status();
    if (custs_made == 0)
      nv::platform::msg_box("No New Customer Data Found In Specified Folder...", msg::kTitleError, NV_MB_OK);
    if (assign_mains && services > 0)
      log.push_back("  " + std::to_string(services) + " Customer Services Created...");
  }
  Show_Last_Status();
  // The tolerance is noted as entered, not as converted, and the folders in upper case, as
  // read_options keeps them.
  std::string note = "\r\n" + import_today() + " - Imported From KML File: " + path + "\r\n" +
                     "   Source File Dated: " + import_file_date(path) + "\r\n" +
                     "   Fuzzy Tolerance = " + nv::platform::vb_cstr(o.tolerance) + "\r\n";
  for (const auto& [folder, size] : o.rows) note += "   Pipe Folder: " + folder + " = " + size + "\r\n";
  if (customers) note += "   Customer Folder = " + o.customer_folder + "\r\n";
  append_import_note(note);
  // Two corners are enough, because a point out of range pushes one of them out with it. With
  // nothing made the bounds may still hold their starting values, hence the count first.
  if (nodes_made + custs_made > 0 && (nv::editor::Check_Coordinate_Range(min_x, min_y, 0, 0) != 0 ||
                                      nv::editor::Check_Coordinate_Range(max_x, max_y, 0, 0) != 0))
    out_of_range_message();
}

}  // namespace nv::exchange
