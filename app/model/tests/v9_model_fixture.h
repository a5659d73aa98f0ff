// A version 9 model written by the tests from the formats' layout tables:
// every file of the set, with the fields each record file holds and the
// values the tests then look for in the store.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>

#include "base/shell_globals.h"
#include "model/tests/v9_test_support.h"
#include "platform/dbtable/table.h"

namespace nv::model::test {

// Builds a complete set of model files in memory: fixed-width records from tables of offset, type,
// code and value, and text files from lists of lines. The field tables serve twice, as put lays
// them into the bytes and the tests look their codes up after an import. v9_model_files joins the
// parts in one map from extension to bytes, which write_v9_model saves under a base path.
// Identifiers tie the parts together: vertices, fittings and the attribute row name links 11 to 13
// or customer 201. start_conversion prepares the store and hooks, so a test calls it before
// importing.
enum class Ty { I16, I32, F32, F64 };

// One numeric field of a record: offset, type, store code, value.
struct Field {
  std::size_t off;
  Ty ty;
  int32_t code;
  // A double holds an int32 or a float exactly, so one member does for the four types. The tests
  // compare what they read back with this double, so an F32 value that float rounds, such as 0.1,
  // would not match.
  double value;
};

// Whether a log line names a path as the import log writes it: whole where
// the line fits the log's width, else "..." and the path's end, so a test
// holds under a temporary folder of any length.
inline bool log_line_names(const std::string& line, const std::string& head, const std::string& path,
                           const std::string& tail) {
  if (line == head + path + tail) return true;
  const std::string lead = head + "...";
  // The size test comes first: it keeps the subtraction below from wrapping and asks for at least
  // one character of path between the dots and the tail.
  if (line.size() <= lead.size() + tail.size() || line.rfind(lead, 0) != 0 ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string end = line.substr(lead.size(), line.size() - lead.size() - tail.size());
  // With head "File ", path "/tmp/a/north" and tail ".", the line "File ...north." leaves "north",
  // 5 characters against 12, and matches. The strict comparison turns down a line that has the
  // dots yet shows the whole path.
  return end.size() < path.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
}

inline void put(FixedRecord& r, const Field& f) {
  switch (f.ty) {
    case Ty::I16:
      r.i16(f.off, int16_t(f.value));
      break;
    case Ty::I32:
      r.i32(f.off, int32_t(f.value));
      break;
    case Ty::F32:
      r.f32(f.off, float(f.value));
      break;
    case Ty::F64:
      r.f64(f.off, f.value);
      break;
  }
}

// Node n's numeric fields (n = 1, 2, 3); values exact in single precision.
inline std::vector<Field> node_fields(int n) {
  // A double because braces refuse an int variable for Field's double value as narrowing; the link
  // table casts with double(...) for the same reason.
  const double k = n;
  // Codes 321 and 322 put the nodes at (10, 0), (0, 10) and (20.5, -5.25). Nodes 1 and 2 both lie
  // 10 from the origin, so link 2 can be an arc centred there.
  return {{40, Ty::F32, 302, 50 + k},
          {44, Ty::I16, 303, 1},
          {56, Ty::F32, 362, 1},
          {60, Ty::F32, 305, 10 * k},
          {64, Ty::I16, 306, 1},
          {66, Ty::I16, 307, 0},
          {68, Ty::I16, 308, 0},
          {80, Ty::F32, 363, 1},
          {84, Ty::F32, 310, 5},
          {88, Ty::I16, 311, 1},
          {90, Ty::I16, 312, 0},
          {92, Ty::F32, 345, 100.5},
          {96, Ty::F32, 314, 60},
          {100, Ty::I16, 315, 0},
          {102, Ty::F32, 316, 14.5},
          {106, Ty::F32, 317, 0.0078125},
          {110, Ty::F32, 318, 0.625},
          {114, Ty::F32, 319, 1.25},
          {118, Ty::F32, 320, 1000},
          {122, Ty::F64, 321,
           n == 1   ? 10
           : n == 2 ? 0
                    : 20.5},
          {130, Ty::F64, 322,
           n == 1   ? 0
           : n == 2 ? 10
                    : -5.25},
          {138, Ty::F64, 323, 1.5},
          {146, Ty::F64, 324, -2.5},
          {154, Ty::F32, 325, 45},
          {158, Ty::I16, 326, 1},
          {160, Ty::I32, 328, -1},
          {164, Ty::F32, 329, 3},
          {168, Ty::I16, 330, 2},
          {170, Ty::I16, 331, 1},
          {174, Ty::F32, 341, 2},
          {178, Ty::I16, 367, 0}};
}
// Entry 0 is a filler, so node numbers index the array directly. The third name has exactly 40
// characters, the width of its field, and is stored without padding.
inline const char* kNodeNames[] = {"", "0125A", "North", "Forty characters of node name fill it up"};

inline std::string node_record(int n) {
  FixedRecord r(194);
  r.text(0, 40, kNodeNames[n], ' ');
  for (const auto& f : node_fields(n)) put(r, f);
  r.text(46, 10, "PSIG", '\0').text(70, 10, "CFH", '\0').i16(172, 1).text(180, 14, "", ' ');
  return r.bytes;
}

// Link n: 1 straight, 2 an arc (style 1), 3 a polyline; identifiers 11 to 13.
inline std::vector<Field> link_fields(int n) {
  const int from[] = {0, 1, 1, 2}, to[] = {0, 2, 2, 3}, style[] = {0, 0, 1, 4};
  return {{0, Ty::I32, 1, 10.0 + n},
          {4, Ty::I32, 81, double(from[n])},
          {8, Ty::I32, 82, double(to[n])},
          {12, Ty::I16, 4, 0},
          {14, Ty::I16, 5, 4},
          {16, Ty::I16, 6, 1},
          {48, Ty::F32, 92, 0.5},
          {52, Ty::I16, 8, 1},
          {54, Ty::F32, 9, 100.0 * n},
          {68, Ty::F32, 94, 1},
          {72, Ty::F32, 11, 0.875},
          {76, Ty::F32, 12, 250},
          {90, Ty::F32, 97, 1},
          {94, Ty::F32, 14, 0.25},
          {108, Ty::F32, 96, 1},
          {112, Ty::F32, 16, 0.96875},
          {116, Ty::I16, 17, 5},
          {118, Ty::I16, 18, n == 1 ? 2.0 : 0.0},
          {120, Ty::F32, 19, 12.5},
          {132, Ty::I16, 22, n == 1 ? 1.0 : 0.0},
          {134, Ty::F64, 23, 3.5},
          {142, Ty::F64, 24, -1.5},
          {150, Ty::F32, 25, 90},
          {154, Ty::I16, 26, 1},
          {156, Ty::I32, 27, 65280},
          {160, Ty::I16, 28, double(style[n])},
          {162, Ty::I16, 29, 2},
          {164, Ty::I16, 30, 3},
          {166, Ty::I16, 58, 1},
          {170, Ty::F32, 33, 7.5},
          {174, Ty::I16, 34, 2},
          {204, Ty::F32, 65, 15000},
          {208, Ty::I16, 99, 1}};
}

inline std::string link_record(int n) {
  FixedRecord r(216);
  for (const auto& f : link_fields(n)) put(r, f);
  r.text(18, 20, "4 PE", '\0').text(38, 10, "Inches", '\0').text(58, 10, "Feet", '\0');
  r.text(80, 10, "CFH", '\0').text(98, 10, "PSI", '\0').i16(168, 1);
  // The two writes overlap: the first blanks all 20 bytes, the second sets the first 4. For link 1
  // the field ends up as L-1, one NUL and 16 blanks, so their order matters.
  r.text(176, 20, "", ' ').text(176, 4, "L-" + std::to_string(n), '\0');
  r.i32(196, 0).f32(200, 1.0f).text(210, 6, "", ' ');
  return r.bytes;
}

// Customer n: 1 with a polyline service line, 2 without; identifiers 201, 202.
inline std::vector<Field> cust_fields(int n) {
  return {{0, Ty::I32, 401, 200.0 + n},
          {24, Ty::I16, 403, 3},
          {40, Ty::F32, 444, 0.5},
          {44, Ty::F64, 406, 30.25},
          {52, Ty::F64, 407, 40.5 + n},
          {60, Ty::F32, 435, 0},
          {64, Ty::I32, 408, 255},
          {68, Ty::I16, 409, 4},
          {70, Ty::I16, 410, 1},
          {72, Ty::I16, 437, 0},
          {74, Ty::I16, 411, 1},
          {76, Ty::F64, 412, 0.5},
          {84, Ty::F64, 413, 0.25},
          {92, Ty::F32, 414, 30},
          {96, Ty::F64, 416, 5},
          {104, Ty::F64, 417, 0},
          {112, Ty::I16, 418, n == 1 ? 4.0 : 0.0},
          {114, Ty::I16, 419, 0},
          {116, Ty::I32, 420, 0},
          {120, Ty::I16, 421, 2},
          {144, Ty::I32, 433, 1},
          {148, Ty::I16, 425, 0},
          {150, Ty::I16, 426, 1},
          {152, Ty::I16, 427, 1},
          {154, Ty::I16, 446, 0},
          {156, Ty::I16, 431, 0}};
}

inline std::string cust_record(int n) {
  FixedRecord r(162);
  for (const auto& f : cust_fields(n)) put(r, f);
  // The load of 10 at offset 26 is kept out of the field table because the import test looks for a
  // derived value: with the factor 0.5 of code 444, code 404 is 10 / 0.5 = 20.
  r.text(4, 20, "", ' ').f32(26, 10).text(30, 10, "CFH", '\0');
  r.text(122, 20, "C-" + std::to_string(n), ' ').i16(142, 1).text(158, 4, "", ' ');
  return r.bytes;
}

inline std::string vertex_record(int32_t owner, int16_t type, double x, double y) {
  FixedRecord r(26);
  r.i32(0, owner).i16(4, type).f64(6, x).f64(14, y).f32(22, 0);
  return r.bytes;
}

// The arc's centre, the polyline's two vertices, an unused record and the
// service line's two vertices.
inline std::string vertex_file() {
  return vertex_record(12, 8, 0, 0) + vertex_record(13, 0, 5, 5) + vertex_record(13, 2, 6, 7) +
         vertex_record(0, 0, 99, 99) + vertex_record(201, 1, 30, 41) + vertex_record(201, 3, 15, 20);
}

inline std::vector<std::string> header_items() {
  std::vector<std::string> h(101);
  for (int i = 0; i <= 100; ++i) h[i] = "h" + std::to_string(i);
  const std::pair<int, const char*> fixed[] = {
      {53, "9.1"}, {54, "9.2"},       {55, "9.3"},    {56, "9.4"},        {57, "9.5"},       {58, "9.4"},
      {90, "9.0"}, {91, "9.1"},       {92, "9.1"},    {15, "0"},          {31, "1"},         {95, "2"},
      {1, "PSIG"}, {4, "Kilometers"}, {51, "3"},      {52, ".25"},        {6, "Millimetre"}, {9, "Btu/m^3"},
      {12, "PSI"}, {25, "Feet"},      {43, "Kg/m^2"}, {46, "Meters/sec"}, {61, "Feet"}};
  for (auto [i, t] : fixed) h[i] = t;
  return h;
}

inline std::vector<std::string> dft_lines() {
  std::vector<std::string> l = {"9.2", "Courier"};
  for (int i = 0; i <= 10; ++i) l.push_back(i == 8 ? "4" : "d" + std::to_string(i));
  // Flags have a blank where a minus sign would stand, the decimals of the next loop have none.
  // The export is compared byte for byte, so both forms matter.
  for (int i = 0; i <= 20; ++i) l.push_back(i == 0 ? " 0" : i == 10 ? " 5" : " 1");
  for (int i = 0; i <= 40; ++i) l.push_back(i == 15 ? "0" : "2");
  // These spellings survive a round trip: Kilometers at index 9 is Kilometres in the store and
  // goes back, while Metres at index 5 is the same on both sides.
  const char* units[16] = {"Inches", "CFH",        "Feet", "PSIG", "CFH", "Metres",  "PSIG",       "Feet",
                           "CFH",    "Kilometers", "F",    "CP",   "PSI", "Btu/m^3", "Meters/sec", "Feet"};
  for (const char* u : units) l.push_back(u);
  l.push_back("Printer");
  for (int i = 0; i <= 50; ++i) l.push_back(i == 20 ? "1" : i == 30 ? "2" : "r" + std::to_string(i));
  return l;
}

// A view setting that the version 9 reader keeps as it is.
inline double steady_view(int s, int v) {
  // Some settings repeat another of the same view: 115 follows 6, so in view 2 both are 2006. The
  // settings followed all reach the default, which ends the recursion after one step. The default
  // differs by setting and view, so a misplaced value shows.
  switch (s) {
    case 43:
    case 44:
    case 45:
    case 150:
    case 135:
    case 145:
    case 123:
      return 0;
    case 124:
      return 10000;
    case 125:
      return 12632256;
    case 137:
    case 139:
    case 148:
      return 1;
    case 115:
    case 116:
      return steady_view(6, v);
    case 134:
    case 144:
      return steady_view(3, v);
    case 130:
    case 140:
      return steady_view(34, v);
    case 131:
    case 141:
      return steady_view(40, v);
    case 132:
    case 142:
      return steady_view(41, v);
    case 133:
    case 143:
      return steady_view(42, v);
    case 121:
      return steady_view(120, v);
    default:
      return s + v * 1000;
  }
}

inline std::string print_num(double v) {
  std::ostringstream o;
  // The stream's usual six digits would turn 12632256, the value of setting 125, into 1.26323e+07.
  o << std::setprecision(15) << v;
  std::string b = o.str();
  if (b.rfind("0.", 0) == 0) b.erase(0, 1);
  return (v < 0 ? "" : " ") + b;
}

inline std::vector<std::string> grf_fixture() {
  std::vector<std::string> l = {"9.4"};
  for (int i = 0; i <= 100; ++i) {
    int o = i % 7;
    if (i == 18 || i == 15 || i == 66 || (i >= 32 && i <= 35) || (i >= 50 && i <= 57)) o = 0;
    // Code 8 reads as Metres and is also what Metres is written as. Codes 1 and 5 read as Metres
    // too, but would come back as 8.
    if (i == 27) o = 8;
    if (i == 38 || i == 63 || i == 64 || i == 65 || i == 68) o = 1;
    if (i == 82) o = -1;
    if (i == 67) o = 100;
    // Reading fills option 73 from 5, 76 from 3 and 81 from 10, so the file already holds those
    // options' own values, 5, 3 and 10 % 7 = 3.
    if (i >= 73 && i <= 75) o = 5 % 7;
    if (i >= 76 && i <= 78) o = 3 % 7;
    if (i == 79 || i == 81) o = 10 % 7;
    l.push_back(print_num(o));
  }
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 150; ++s) l.push_back(print_num(steady_view(s, v)));
  for (int v = 0; v < 3; ++v)
    for (int s = 0; s <= 20; ++s) l.push_back("T" + std::to_string(s * 3 + v));
  // Reading leaves the first and last of these texts empty in the store, so they must be empty
  // here to come back equal.
  for (const char* t : {"", "", "Title9", ""}) l.push_back(t);
  return l;
}

// The linked pipe attribute table the .pat names, beside the model: a
// dBase table of the link ID and the name, one row.
inline std::string pipe_attribute_table() {
  nv::dbtable::Table t;
  t.set_fields({{"LINK_ID", nv::dbtable::kTypeText, 20}, {"NAME", nv::dbtable::kTypeText, 20}});
  t.add_row({"11", "North Main"});
  // write_dbf works on a path, so the bytes pass through a file. The process ID in its name keeps
  // test processes that run side by side apart.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("nv_v9_pdb_" + std::to_string(::getpid()) + ".dbf"))
          .string();
  nv::dbtable::write_dbf(file, t);
  std::string bytes = read_file(file);
  std::filesystem::remove(file);
  return bytes;
}

// Every file of the set; the map gives the bytes of each extension.
inline std::map<std::string, std::string> v9_model_files() {
  std::map<std::string, std::string> f;
  std::vector<std::string> hdr = {"NV9.0"};
  for (auto& h : header_items()) hdr.push_back(h);
  f[".hdr"] = lines(hdr);
  f[".ndt"] = node_record(1) + node_record(2) + node_record(3);
  f[".pdt"] = link_record(1) + link_record(2) + link_record(3);
  f[".cdt"] = cust_record(1) + cust_record(2);
  f[".vtx"] = vertex_file();
  f[".gtx"] = lines({" 1.5", " 2.5", " 0",       " 2",       " 255", " 1",  " 0",    " 0", " 5",
                     " 1",   " 2",   "Line one", "Line two", " 10",  " 20", " 90",   " 1", " 0",
                     " 0",   " 1",   " 0",       " 30002",   " 1",   " 1",  "Legend"});
  f[".ugd"] = lines({" 1", " 1", " 0", " 0", " 10", " 10", " 0", " 0", " 255", " 1", " 5"});
  FixedRecord a(30), b(30);
  a.i32(0, 11).text(4, 20, "ELL90", ' ').i16(24, 2).f32(26, 1.5f);
  b.i32(0, 13).text(4, 20, "TEE", ' ').i16(24, 1).f32(26, 0);
  f[".ftg"] = a.bytes + b.bytes;
  // The second line is the number of rows and must agree with the table below; the import test
  // looks for the same 5.
  std::vector<std::string> fac = {"9.4", " 5"};
  const std::pair<const char*, int> rows[] = {{"Main", 5},
                                              {"Bill Of Materials Text", 30003},
                                              {"Color Legend", 30002},
                                              {"Marked Views", 30005},
                                              {"Marked Pipe Crossings", 30006}};
  for (auto [name, id] : rows) {
    std::string n = name;
    n.resize(40, ' ');
    for (const std::string& s :
         std::vector<std::string>{n, " " + std::to_string(id), " 1", " 0", " 1", " 1", "-1", " 0", " 0"})
      fac.push_back(s);
  }
  f[".fac"] = lines(fac);
  f[".img"] = lines({"9.2", " 1", "C:\\maps\\north.dxf", "-2", " 1.5", " 100", " 200", " 3", " 7", " 1",
                     " 2.5", " 4", " 0"});
  f[".grf"] = lines(grf_fixture());
  // Type 3 stands without a version and ends in a field count of -1, the form the writer gives
  // that type.
  f[".cat"] = lines(
      {"3", "cust.dbf", "LINKID", "LOAD", "CFH", "SELECT *", " 1", "V1", "V2", " 1", "ADDR", " 1", "-1"});
  // 6.9.1 is type 6 with version 9.1. The line before NAME is the field count, and seven lines
  // follow for that one field.
  f[".pat"] = lines({"6.9.1", "pipes.pdb", "PID", "", " 0", "", "", " 0", "", " 1", " 1", "NAME", " 2", " 20",
                     "Name", " 1", " 0", "names"});
  f[".pdb"] = pipe_attribute_table();
  f[".dft"] = lines(dft_lines());
  f[".prp"] = "properties";
  return f;
}

inline void write_v9_model(const std::string& base) {
  for (const auto& [ext, bytes] : v9_model_files()) write_file(base + ext, bytes);
}

// An empty store and the program state a conversion starts from: the
// converted model named <tmp>conv, no printer query, the property-table
// check and facility defaults quiet.
inline void start_conversion(const std::string& dir) {
  ensure_app();
  clear_store(dir);
  v9_seams().Check_Property_Tables = [](int16_t) {};
  v9_seams().Apply_Fac_Defaults = [] {};
  printer_source().default_printer = [] { return std::optional<PrinterCodes>(); };
  // No separator is added, so dir must already end in one for the model's files to land inside the
  // folder.
  nv::shell::settings_globals().Current_Model = dir + "conv";
  // Working copies of attribute tables go here, not where the tests run.
  nv::shell::settings_globals().Settings_Folder = dir;
}

}  // namespace nv::model::test
