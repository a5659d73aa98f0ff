// Version 9 attribute settings of customers (.cat) and pipes (.pat).
#include <cstdlib>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "exchange/v9_files.h"
#include "exchange/v9_seams.h"
#include "model/settings_fields.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

// The kind goes unchanged to v9_att_link and set_v9_att_link, and it also decides whether the
// customer-only lines are read and written.
constexpr int kCustomers = 0, kPipes = 1;
constexpr int16_t kLinkedUk = 7;

// Display flags a linked UK customer file always gets, whatever it says.
int16_t uk_display_flag(const std::string& field, int16_t read) {
  // Names are compared whole and in upper case once leading blanks are gone, so " GOVERNOR" still
  // counts as GOVERNOR. A name in none of the lists keeps the flag that was read.
  std::string t = nv::shell::Buffer_To_Text(field, 0);
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  // Ten numbers for each of three stems: FTG_SEG_10 gives 0, while FTG_SEG_11 matches nothing here
  // and falls through to the end.
  for (int k = 1; k <= 10; ++k)
    for (const char* stem : {"FTG_SEG_", "FITTING_", "FTG_CNT_"})
      if (t == stem + std::to_string(k)) return 0;
  if (t == "COMP_SEG_1" || t == "COMP_SEG_2") return 0;
  for (const char* on : {"GOV_SET_P", "GOVERNOR", "DP_MAX_1", "DP_MAX_2", "P_MIN_1"})
    if (t == on) return 1;
  return read;
}

// Starts from the settings already held and stores them back at the end. A file that is absent
// resets the fields below, while one that exists but does not open leaves them as they were.
// Reading goes purely by position, so the order of the reads must stay that of write_kind.
void read_kind(int kind, const std::string& file) {
  AttLinkSettings a = v9_att_link(int16_t(kind));
  const bool cust = kind == kCustomers;
  if (File_Exists(file, 0) == 0) {
    a.file_type = 0;
    a.file_name.clear();
    a.address_field.clear();
    a.link_id_field.clear();
    a.total_load_field.clear();
    a.total_load_units.clear();
    a.sql_text.clear();
    a.value_field_1.clear();
    a.value_field_2.clear();
    a.load_update_method = 0;
    a.zero_loads = 0;
    a.connected = 1;
    a.field_count = 0;
    // Definitions are numbered from 1. Element 0 is a filler, so even a count of 0 leaves one
    // element.
    a.fields.assign(1, AttFieldDefinition{});
    if (cust) a.definition_version = "0";
  } else {
    VbTextReader f;
    if (f.open(find_file_on_disk(file))) {
      std::string type;
      f.input_text(type);
      // Splits at the first dot: "7.9.1" gives type 7 and version "9.1", and "-7.9.1" gives type
      // -7, whose sign is resolved after the fields are read.
      if (auto p = type.find('.'); p != std::string::npos) {
        double v = 0;
        int16_t t = 0;
        // An empty whole part counts as 0, because v stays 0. A part that is no number, or does
        // not fit 16 bits, leaves the type held before.
        if ((number_text(type.substr(0, p), v) || type.substr(0, p).empty()) &&
            nv::platform::to_int16_half_even(v, t))
          a.file_type = t;
        a.definition_version = type.substr(p + 1);
      } else {
        double v = 0;
        int16_t t = 0;
        if ((number_text(type, v) || type.empty()) && nv::platform::to_int16_half_even(v, t)) a.file_type = t;
        a.definition_version.clear();
      }
      if (cust)
        f.line_input(a.file_name);
      else
        read_line_field(f, a.file_name);
      f.input_text(a.link_id_field);
      // Only the customer file has these two lines. Reading them for pipes would shift every later
      // value by two lines.
      if (cust) {
        f.input_text(a.total_load_field);
        f.input_text(a.total_load_units);
      }
      f.line_input(a.sql_text);
      read_int16_field(f, a.load_update_method);
      f.input_text(a.value_field_1);
      f.input_text(a.value_field_2);
      read_int16_field(f, a.zero_loads);
      f.input_text(a.address_field);
      read_int16_field(f, a.connected);
      int16_t count = a.field_count;
      read_int16_field(f, count);
      a.field_count = count;
      // write_kind puts -1 here for a type without a field list. That makes n 1, but with nothing
      // left in the file the loop does not run, and slot 1 stays a blank definition.
      const int n = std::abs(int(count));
      a.fields.assign(std::size_t(n) + 1, AttFieldDefinition{});
      for (int k = 1; k <= n && !f.eof(); ++k) {
        AttFieldDefinition& d = a.fields[k];
        f.line_input(d.name);
        read_int16_field(f, d.type_code);
        read_int16_field(f, d.width);
        f.line_input(d.display_text);
        read_int16_field(f, d.display);
        // The type may still carry the minus sign of a relative path at this point, so both 7 and
        // -7 must match.
        if (cust && std::abs(int(a.file_type)) == kLinkedUk) d.display = uk_display_flag(d.name, d.display);
        read_int16_field(f, d.edit);
        f.line_input(d.data_list);
        if (cust && std::abs(int(a.file_type)) == kLinkedUk) {
          // For this one field the list name in the file is replaced by a fixed one. The file's
          // own line is still read first, to keep the position.
          std::string t = nv::shell::Buffer_To_Text(d.name, 0);
          while (!t.empty() && t.front() == ' ') t.erase(0, 1);
          if (t == "ALLOW_CALC") d.data_list = "uk_service_calc";
        }
      }
      a.relative_path = 0;
      // The sign is only a marker in the file: -7 is stored as type 7 with relative_path 1. This
      // has to come after the loop's reads, or after a change there that no longer needs the sign.
      if (a.file_type < 0) {
        a.file_type = int16_t(-a.file_type);
        a.relative_path = 1;
      }
    }
  }
  // A linked kind's data lists are loaded as its record is stored.
  set_v9_att_link(int16_t(kind), a);
}

// Works on a copy of the settings that is not stored back, so the file name rebuilt below goes to
// the file and not into the open model's settings.
void write_kind(int kind, const std::string& file) {
  AttLinkSettings a = v9_att_link(int16_t(kind));
  const bool cust = kind == kCustomers;
  std::string type = std::to_string(a.file_type);
  // Type 7 becomes "7.9.1" and type 9 becomes "9.9.0". Other types are written as a bare number,
  // which read_kind takes as an empty version.
  if (a.file_type == 6 || a.file_type == 7) type += ".9.1";
  if (a.file_type == 9) type += ".9.0";
  // The minus sign tells read_kind that the path is relative. The name written beside it is still
  // a full one: the current model's folder joined to the file's own name.
  if (a.relative_path != 0) {
    type = "-" + type;
    const std::string own = Get_File_Part(nv::shell::Buffer_To_Text(a.file_name, 0));
    a.file_name = Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "\\" + own;
  }
  VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  w.print_line(type);
  w.print_line(a.file_name);
  w.print_line(a.link_id_field);
  if (cust) {
    w.print_line(a.total_load_field);
    w.print_line(a.total_load_units);
  }
  w.print_line(a.sql_text);
  w.print_integer(a.load_update_method);
  w.print_line(a.value_field_1);
  w.print_line(a.value_field_2);
  w.print_integer(a.zero_loads);
  w.print_line(a.address_field);
  w.print_integer(a.connected);
  // Other types get a count of -1 and no definitions after it.
  const bool with_fields = a.file_type == 6 || a.file_type == 7 || a.file_type == 9;
  w.print_integer(with_fields ? a.field_count : -1);
  if (with_fields) {
    for (int k = 1; k <= a.field_count; ++k) {
      // The count line is already written, so a count larger than the list is filled up with blank
      // definitions. With a count of 5 and 4 elements, fields 1 to 3 are real and 4 and 5 are
      // blank.
      const AttFieldDefinition d = k < int(a.fields.size()) ? a.fields[k] : AttFieldDefinition{};
      w.print_line(d.name);
      w.print_integer(d.type_code);
      w.print_integer(d.width);
      w.print_line(d.display_text);
      w.print_integer(d.display);
      w.print_integer(d.edit);
      w.print_line(d.data_list);
    }
  }
  if (!w.close()) throw V9Failure("cannot write " + file);
}

}  // namespace

void Read_Att_Settings_90(const std::string& path) {
  read_kind(kCustomers, path + ".cat");
  read_kind(kPipes, path + ".pat");
}

void Write_Att_Settings_90(const std::string& path) {
  // One linked kind is enough for both files to be written; the other then gets a type line of
  // "0". With neither linked, no file is made.
  if (v9_att_link(kCustomers).file_type == 0 && v9_att_link(kPipes).file_type == 0) return;
  write_kind(kCustomers, path + ".cat");
  write_kind(kPipes, path + ".pat");
}

}  // namespace nv::model
