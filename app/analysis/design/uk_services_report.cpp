/*
 * Builds one CSV report of the UK services, either their specification or their sizing results, as
 * a single string and writes it to disk at the end. The driver groups customers by main, then
 * walks them main by main. For each customer find() makes the attribute record current, and the
 * small readers (value, number, field_text, slot_of) take their data from that record, so none of
 * them may run before it. A Writer turns the record into rows, one per segment, governor or
 * connection. Results mode walks the customers once beforehand to learn which one has the lowest
 * pressure.
 */
#include <cmath>
#include <string>
#include <vector>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/uk_reports.h"
#include "analysis/design/uk_service_sizing.h"
#include "base/file_locks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/edit_customers.h"
#include "lists/list_seams.h"
#include "model/header_file.h"
#include "platform/csv_fields.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"
#include "tables/grid_report.h"

namespace nv::analysis::design {

namespace {

// Writer fills cells by position in these lists, so adding or moving a title means changing the
// row indices there as well.
const std::vector<std::string> kSpecTitles{
    "No",     "Alias",        "Address",          "Service Type", "Conx/Pipe/Gov Spec",
    "Length", "Length Units", "Surface Category", "Ownership",    "Jointing Type",
    "Load",   "Load Units",   "Termination",      "Housing",      "Branch ID"};
// Columns 0 to 6 mean the same in both lists and can be filled without asking the mode. From 7 on
// they differ: column 10 is the load in the specification but the inlet pressure here.
const std::vector<std::string> kResultTitles{"No",
                                             "Alias",
                                             "Address",
                                             "Service Type",
                                             "Conx/Pipe/Gov Spec",
                                             "Length",
                                             "Length Units",
                                             "Hourly Load",
                                             "Hourly Load Units",
                                             "Heating Type",
                                             "Inlet Pressure",
                                             "Outlet Pressure",
                                             "Pressure Drop",
                                             "Pressure Units",
                                             "Velocity",
                                             "Velocity Units",
                                             "Orientation"};

std::string text_cell(const std::string& t) { return report_text_cell(t); }
std::string number_cell(double v, int16_t quantity) { return report_number_cell(v, quantity); }

std::string value(const std::string& name) { return nv::shell::Buffer_To_Text(att_text(kSegCust, name)); }
double number(const std::string& name) { return att_num(kSegCust, name); }
std::string field_text(const std::string& name) {
  return nv::shell::Buffer_To_Text(nv::data::Get_Att_Field_Text(nv::data::kAttCust, name));
}
// Turns a segment's place along the line, counted from 1, into the slot number that its field
// names end in. A place below 1, such as a composite segment that is not set, gives 0, and callers
// treat 0 as no slot.
int16_t slot_of(double segment) {
  return segment >= 1 ? nv::shell::Text_To_Int16(Segment_Field_Set(int16_t(segment), kSegCust)) : int16_t(0);
}
bool find(int32_t cust) {
  return nv::data::Find_Att_Record(nv::data::kAttCust,
                                   nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(cust, 422)), 1);
}

// Holds one row that is reused for the whole report. Cells keep their text after write() until
// clear(), which lets a block fill a row in several steps.
class Writer {
 public:
  // results is declared before row, so it is already set when the row's width is chosen from it.
  Writer(int16_t mode) : results(mode == 1), row(results ? kResultTitles.size() : kSpecTitles.size()) {}

  std::string text;
  // Cells are joined as they stand, so text from the data must already have gone through text_cell
  // or number_cell.
  void write() {
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
    text += "\r\n";
  }
  // Empties the cells but keeps their number, so every row has as many commas as the title row.
  void clear() {
    for (auto& c : row) c.clear();
  }

  // The slot's listed attributes: surface, ownership and jointing, or
  // the orientation in the results.
  void attributes(const std::string& s) {
    if (!results) {
      row[7] = text_cell(field_text("SURFACE_" + s));
      row[8] = text_cell(field_text("OWNER_" + s));
      row[9] = text_cell(field_text("JOINT_" + s));
    } else {
      row[16] = text_cell(field_text("ORIENT_" + s));
    }
  }

  // Segment slot n of the current record; `last` adds the loads.
  void segment(int16_t n, bool last, int32_t cust) {
    const std::string s = std::to_string(n);
    row[4] = text_cell(value("SIZE_" + s));
    row[5] = number_cell(number("LENGTH_" + s), 2);
    row[6] = text_cell(length_unit);
    attributes(s);
    if (results) {
      const double p1 = number("P1_" + s), p2 = number("P2_" + s);
      row[10] = number_cell(p1, 7);
      row[11] = number_cell(p2, 7);
      row[12] = number_cell(p1 - p2, 7);
      row[13] = text_cell(pressure_unit);
      row[14] = number_cell(number("VEL_" + s), 11);
      row[15] = text_cell(velocity_unit);
    }
    // The load belongs to the service as a whole, so only the row of its last segment shows it.
    if (!last) return;
    if (!results) {
      row[10] = number_cell(number("HOURLY_Q"), 25);
      row[11] = text_cell(value("HOURLY_QUS"));
      row[12] = text_cell(field_text("TERM"));
      row[13] = text_cell(field_text("HOUSING"));
    } else {
      // The results show the size of the load without its sign; the specification keeps the sign.
      row[7] = number_cell(std::fabs(number("HOURLY_Q")), 25);
      row[8] = text_cell(value("HOURLY_QUS"));
      char t[8] = {};
      const auto& name = nv::lists::list_seams().Load_Application_Name;
      row[9] = text_cell(name ? name(int16_t(GetCdtVal(cust, t, 403))) : std::string());
    }
  }

  // Rows of a service without a branch. M markers divide the line into M + 1 segments, hence the
  // loop up to and including M.
  void plain(int32_t cust, int16_t M, int16_t g) {
    const int16_t c1 = slot_of(number("COMP_SEG_1")), c2 = slot_of(number("COMP_SEG_2"));
    double last_p2 = 0;
    for (int16_t i = 0; i <= M; ++i) {
      clear();
      const int16_t n = slot_of(i + 1);
      if (n == 0) continue;
      const std::string s = std::to_string(n);
      // g is the number of the segment the governor follows. With M = 2 and g = 1 the rows are
      // Segment 1, Governor, Segment 2, Segment 3. The governor's inlet is the end pressure of
      // Segment 1, and its outlet the start pressure of Segment 2.
      if (g > 0 && g == i) {
        row[3] = "Governor";
        row[4] = text_cell(field_text(type_field));
        if (results) {
          row[10] = number_cell(last_p2, 7);
          row[11] = number_cell(number("P1_" + s), 7);
          row[12] = number_cell(last_p2 - number("P1_" + s), 7);
          row[13] = text_cell(pressure_unit);
        }
        write();
        clear();
      }
      const std::string label = "Segment " + std::to_string(i + 1);
      const int c = n == c1 && c1 > 0 ? 1 : n == c2 && c2 > 0 ? 2 : 0;
      // A composite segment gives two rows, split at its COMP_DEL length: a segment of 100 with 30
      // in the first size shows 30 on .1 and 70 on .2. The pressures, velocity and load stand on
      // the .2 row only.
      if (c != 0) {
        const std::string k = std::to_string(c);
        const double del = number("COMP_DEL_" + k);
        row[3] = label + ".1";
        row[4] = text_cell(value("COMP_D" + k + "_1"));
        row[5] = number_cell(del, 2);
        row[6] = text_cell(length_unit);
        attributes(s);
        write();
        // Must run before the lines below, which replace the whole segment's size and length with
        // those of the second part.
        segment(n, i == M, cust);
        row[3] = label + ".2";
        row[4] = text_cell(value("COMP_D" + k + "_2"));
        row[5] = number_cell(number("LENGTH_" + s) - del, 2);
      } else {
        row[3] = label;
        segment(n, i == M, cust);
      }
      write();
      last_p2 = number("P2_" + s);
    }
  }

  void trunk(int32_t cust, int16_t M, int16_t g) {
    const int16_t b = Branch_Tap_Segment(cust);
    for (int16_t i = 0; i <= M; ++i) {
      clear();
      const int16_t n = slot_of(i + 1);
      if (n == 0) continue;
      if (g > 0 && g == i) {
        row[3] = "Governor";
        row[4] = text_cell(field_text(type_field));
        write();
        clear();
      }
      row[3] = i < b ? "Approach " + std::to_string(i + 1) : "Stub 1." + std::to_string(i - b);
      segment(n, i == M, cust);
      if (!results) row[14] = i < b ? "Header" : "Branch";
      write();
    }
    char t[8] = {};
    const int32_t branch = FindCustByID(int32_t(GetCdtVal(cust, t, 420)));
    // find() makes the branch's record the current one, so everything read from the trunk's record
    // has to be written by now.
    if (branch <= 0 || !find(branch)) return;
    clear();
    row[0] = text_cell(value("ADD_NUMBER"));
    row[1] = text_cell(value("ALIAS"));
    row[2] = text_cell(value("ADDRESS"));
    const int16_t Mb = Count_Att_Markers(branch, kSegCust);
    for (int16_t i = 0; i <= Mb; ++i) {
      // The first row keeps the number, alias and address set above; later rows start empty.
      if (i > 0) clear();
      const int16_t n = slot_of(i + 1);
      if (n == 0) continue;
      row[3] = "Stub 2." + std::to_string(i + 1);
      segment(n, i == Mb, branch);
      if (!results) row[14] = "Branch";
      write();
    }
  }

  bool results;
  std::vector<std::string> row;
  std::string length_unit, pressure_unit, velocity_unit, type_field = "GOVERNOR";
};

// Each main's customers in record order, as the store attaches them (live
// ones, up to the main's count of those with units), found in one pass
// over the customers rather than one per main.
std::vector<std::vector<int32_t>> customers_by_main() {
  char t[64] = {};
  const int32_t pipes = int32_t(GetPdtVal(0, t, 100));
  const int32_t count = int32_t(GetCdtVal(1, t, 448));
  // Mains count from 1, so entry 0 stays empty.
  std::vector<std::vector<int32_t>> by(size_t(std::max(pipes, 0)) + 1);
  std::vector<int32_t> with_units(by.size(), 0);
  for (int32_t c = 1; c <= count; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const int32_t p = int32_t(GetCdtVal(c, t, 433));
    // The limit is tested before adding, and a customer without units does not count towards it.
    // On a main with a count of 2, customers with units 5, 0, 3 and 4 give the first three; the
    // fourth finds the limit reached.
    if (p < 1 || p > pipes || with_units[size_t(p)] >= int32_t(GetPdtVal(p, t, 22))) continue;
    by[size_t(p)].push_back(c);
    if (GetCdtVal(c, t, 421) > 0) ++with_units[size_t(p)];
  }
  return by;
}

// The pipes whose customers are reported: live, hydraulic type 0, with customers.
template <class Fn>
void each_reported_customer(const std::vector<std::vector<int32_t>>& by_main, Fn&& fn) {
  char t[64] = {};
  for (size_t p = 1; p < by_main.size(); ++p) {
    if (by_main[p].empty() || GetPdtChanged(int32_t(p)) < 0 || GetPdtVal(int32_t(p), t, 4) != 0 ||
        GetPdtVal(int32_t(p), t, 22) <= 0)
      continue;
    for (const int32_t c : by_main[p]) {
      // The order matters: BOM_OK is read from the record that find() has just made current, and
      // fn relies on that same record.
      if (!find(c) || number("BOM_OK") == 0) continue;
      fn(int32_t(p), c);
    }
  }
}

}  // namespace

std::string report_text_cell(const std::string& t) {
  return nv::platform::csv_needs_quotes(t) ? nv::tables::Quote_Text(t) : t;
}

// Takes the number of decimals from the characters after the point in the quantity's pattern:
// "0.00" gives 2, and a pattern without a point gives 0. The cell is quoted whatever its value.
std::string report_number_cell(double v, int16_t quantity) {
  const std::string pattern = nv::shell::Get_Num_Format(quantity);
  const size_t dot = pattern.find('.');
  const int decimals = dot == std::string::npos ? 0 : int(pattern.size() - dot - 1);
  return nv::tables::Quote_Text(nv::platform::format_fixed(v, decimals));
}

// Returns 0 when the report may be written and -1 when not. The preference only decides whether a
// message appears; the result is the same without one.
int16_t check_report_file(const std::string& path) {
  if (nv::model::File_Exists(path, 1) != 2) return 0;
  if (nv::shell::settings_globals().Preferences[2] != 0)
    nv::platform::msg_box("Unable To Create " + nv::model::Get_File_Part(path) +
                              " - The File May Already Open By Another Application...",
                          "Norvanta Error...", NV_MB_CRITICAL);
  return -1;
}

int16_t write_report_file(const std::string& path, const std::string& rows) {
  // Written whole beside the old file and renamed over it, so a failure
  // part way keeps the old report.
  nv::platform::VbTextWriter out;
  bool ok = out.open_replace(path);
  if (ok) {
    // Cuts the CR LF that ends the last row, so "a,b" with its line end is passed on as "a,b".
    // Text shorter than two characters is passed as empty.
    out.print_line(std::string_view(rows).substr(0, rows.size() >= 2 ? rows.size() - 2 : 0));
    // The outcome of close() counts too: a failure there is reported like a failure to open.
    ok = out.close();
  }
  if (ok) return 0;
  if (nv::shell::settings_globals().Preferences[2] != 0)
    nv::platform::msg_box("Unable To Create " + nv::model::Get_File_Part(path) + "...", "Norvanta Error...",
                          NV_MB_CRITICAL);
  return -1;
}

int16_t Write_UK_Services_Report(const std::string& model, int16_t mode) {
  nv::shell::Set_Busy_Pointer(-1);
  const std::string path = model + (mode == 1 ? ".car.csv" : ".cas.csv");
  const std::string name = nv::model::Get_File_Part(path);
  const bool tell = nv::shell::settings_globals().Preferences[2] != 0;
  // Tested before any customer is read, so a file that is held open ends the report at once. The
  // busy pointer has to be reset on this way out as well.
  if (nv::model::File_Exists(path, 1) == 2) {
    if (tell)
      nv::platform::msg_box(
          "Unable To Create " + name + " - The File May Already Open By Another Application...",
          "Norvanta Error...", NV_MB_CRITICAL);
    nv::shell::Set_Busy_Pointer(0);
    return -1;
  }
  Writer w(mode);
  // The cells hold the titles for one write, which gives the heading line.
  w.row = mode == 1 ? kResultTitles : kSpecTitles;
  w.write();
  w.length_unit = nv::shell::Buffer_To_Text(nv::shell::model_values().Unit_Names[2]);
  w.pressure_unit = nv::shell::Buffer_To_Text(nv::shell::model_values().Unit_Names[6]);
  w.velocity_unit = nv::shell::Buffer_To_Text(nv::model::header_globals().Velocity_Unit_Name);
  if (nv::shell::model_values().Design_Method == 102) w.type_field = "REG";

  const auto by_main = customers_by_main();
  // Customers count from 1, so 0 matches none and no row gets the star.
  int32_t lowest = 0;
  if (mode == 1) {
    double least = 9999999;
    each_reported_customer(by_main, [&](int32_t, int32_t c) {
      const int16_t M = Count_Att_Markers(c, kSegCust);
      for (int16_t i = 0; i <= M; ++i) {
        const int16_t n = slot_of(i + 1);
        if (n == 0) continue;
        const double p2 = number("P2_" + std::to_string(n));
        // Strictly less, so on equal pressures the customer met first keeps the mark.
        if (p2 < least) least = p2, lowest = c;
      }
    });
  }
  char t[64] = {};
  each_reported_customer(by_main, [&](int32_t pipe, int32_t c) {
    const int16_t branch = int16_t(GetCdtVal(c, t, 419));
    // A service of kind 2 gets no block of its own; trunk() writes a branch's segments beneath the
    // trunk that refers to it.
    if (branch == 2) return;
    const int16_t M = Count_Att_Markers(c, kSegCust);
    const int16_t g = Governor_Segment(c);
    w.clear();
    // Kept as a copy, because trunk() can leave another customer's record current before the last
    // row needs this number.
    const std::string number_text = value("ADD_NUMBER");
    w.row[0] = text_cell(c == lowest ? "* " + number_text : number_text);
    w.row[1] = text_cell(value("ALIAS"));
    w.row[2] = text_cell(value("ADDRESS"));
    w.row[3] = text_cell(field_text("SERV_TYPE"));
    // Tests the number itself and not cell 0, which the star may have filled. A service with no
    // number, alias or address is then identified by its ID in the address column.
    if (number_text.empty() && w.row[1].empty() && w.row[2].empty())
      w.row[2] = "Not Set - ID = " + std::to_string(int64_t(GetCdtVal(c, t, 401)));
    w.write();
    // A service with a connection gets two more rows ahead of its segments: the connection, then
    // the main it comes from, whose text GetPdtVal puts in the buffer.
    if (number("CONNECT") != 0) {
      w.clear();
      w.row[3] = "Conx";
      w.row[4] = text_cell(field_text("CONNECT"));
      w.write();
      w.clear();
      char size[64] = {};
      GetPdtVal(pipe, size, 7);
      w.row[3] = "Source";
      w.row[4] = text_cell(nv::shell::Buffer_To_Text(size));
      w.write();
    }
    if (branch == 0) w.plain(c, M, g);
    if (branch == 1) w.trunk(c, M, g);
    // A service whose latest sizing failed shows the values of before: a
    // row below it says so and why.
    if (const int16_t code = Service_Failure(nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422)));
        mode == 1 && code < 0) {
      w.clear();
      w.row[0] = text_cell(number_text);
      w.row[3] = "Not Sized";
      w.row[4] = text_cell(UK_Sizing_Message(code, att_int16(kSegCust, "ALLOW_CALC")));
      w.write();
    }
  });

  const int16_t result = write_report_file(path, w.text);
  nv::shell::Set_Busy_Pointer(0);
  return result;
}

}  // namespace nv::analysis::design
