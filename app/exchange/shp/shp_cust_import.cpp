// The customer import, merge and purge from point or polygon shapefiles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/shp/SetSHPPurge.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/shp_import_run.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/gis/shp_walk.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

using nv::store::ShpContent;
using nv::store::ShpParts;

// The mark is cut to 16 bits before its sign is read: 65535 becomes -1, and the customer is not
// live.
bool live_cust(int32_t c) { return static_cast<int16_t>(GetCdtChanged(c)) >= 0; }
// Record 0 stands for the model as a whole: cust(0, 448) is the number of the last customer
// record. The text the call also fills in is dropped here; cust_text keeps it instead.
double cust(int32_t c, int32_t code) {
  char b[300] = {};
  return GetCdtVal(c, b, code);
}
std::string cust_text(int32_t c, int32_t code) {
  char b[300] = {};
  GetCdtVal(c, b, code);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 256)), 0);
}

// One import (mode 0), merge (1) or purge (2). Import_SHP_Cust first fills the members from the
// settings; shapes() then builds map, by which attributes() finds the customer of a table row, and
// summary() reports the counts.
struct CustRun : ShpImportRun {
  using ShpImportRun::ShpImportRun;
  ShpCustSettings s;
  bool polygons = false, heights = false, by_link_id = false;
  // Both are in coordinate units, converted from the settings in s.
  float tolerance = 0, max_service = 0;
  int16_t service = 0;  // 0 none, -1 nearest main, 1 by the main's link ID
  float sign = 1;
  // before is the last record number ahead of the run, so a higher number is a customer the run
  // added. limit bounds the link-ID index and the search by place, and is -1 for an import or an
  // empty model. found counts the customers a merge matched or a purge deleted.
  int32_t limit = -1, before = 0, records = 0, made = 0, found = 0, services = 0;
  std::vector<int32_t> map;  // shape record (from 1) to its customer
  // Live customers there before the run by link ID, in record order; an
  // empty link ID names none.
  std::unordered_map<std::string, std::vector<int32_t>> by_id;

  // Stops at limit, so customers the run adds are not indexed: in a merge by link ID, two rows
  // with the same new ID make two customers. With limit -1 the index stays empty.
  void index_link_ids() {
    for (int32_t c = 1; c <= limit; ++c)
      if (live_cust(c)) {
        const std::string id = cust_text(c, 422);
        if (!id.empty()) by_id[id].push_back(c);
      }
  }
  // The first live customer of the link ID.
  int32_t first_of(const std::string& id) {
    // Whether a customer is live is asked at look-up time, because the index is built once while a
    // purge deletes as it goes.
    if (id.empty()) return 0;
    auto hit = by_id.find(id);
    if (hit == by_id.end()) return 0;
    for (int32_t c : hit->second)
      if (live_cust(c)) return c;
    return 0;
  }
  std::string link_field() const {
    for (const ShpAssignment& a : s.rows)
      if (a.code == 422) return a.field;
    return "";
  }

  bool shapes();
  void attributes();
  void purge_by_id();
  void summary();
};

// Places each record and, by mode, deletes, matches or adds a customer. False means that the file
// could not be read or the run was stopped; a record that is merely skipped is no failure.
bool CustRun::shapes() {
  nv::editor::Init_Cust_Record(0, 0);
  int32_t type = 0;
  if (!read_main(type)) return false;
  ShpParts parts;
  const std::string link = link_field();
  bool go = true;
  // The customers already at a place are looked up in a grid over them:
  // none moves while the shapes are read.
  nv::store::LocationSearchScope places(tolerance);
  nv::store::walk_shp_records(file.data(), file.size(), [&](const ShpContent& c) {
    ++records;
    // One false both ends the walk and becomes the method's result; true, even for a skipped
    // record, goes on to the next.
    if (!progress(records, 10)) return go = false;
    // Done before any record can be skipped, so map[r] stays in step with row r of the table; 0
    // means no customer.
    map.push_back(0);
    double x = 0, y = 0;
    float z = 0;
    if (polygons) {
      if (c.size < 8) return true;
      if (!record_parts(c, parts, records)) return true;
      // The centre of the points, each ring's closing point counted once.
      double sx = 0, sy = 0;
      int64_t n = 0;
      for (std::size_t k = 0; k < parts.parts(); ++k) {
        int32_t from = parts.starts[k], to = std::max(parts.starts[k + 1], from);
        auto at = [&](int32_t i, int o) {
          return c.f64(parts.points_at + 16 * std::size_t(i) + 8 * std::size_t(o));
        };
        // For the ring (0,0) (0,10) (10,10) (10,0) (0,0), four points give the centre 5,5 where
        // five would give 4,4. It is the mean of the corners, not the centre of area, so a side
        // with many points pulls it over.
        if (to - from > 1 && at(to - 1, 0) == at(from, 0) && at(to - 1, 1) == at(from, 1)) --to;
        for (int32_t i = from; i < to; ++i) sx += at(i, 0), sy += at(i, 1), ++n;
      }
      if (n == 0) return true;
      x = sx / double(n), y = sy / double(n);
    } else {
      if (!c.has(4, 16) || c.i32(0) == 0) return true;  // a null point
      x = c.f64(4), y = c.f64(12);
      // A height that is absent or does not fit leaves z at 0, and the point is still used.
      if (heights && c.has(20, 8) &&
          Import_Number_Fits(c.f64(20), FieldHolds::single, std::to_string(records), "Z"))
        z = static_cast<float>(c.f64(20));
    }
    // Ahead of the searches below, because they compare with customers already in the model's
    // coordinates.
    x = Scale_Offset(s.scale, s.shift_x, x);
    y = Scale_Offset(s.scale, s.shift_y, y);
    if (!Import_Point_Fits(x, y, std::to_string(records))) return true;
    if (mode == 2) {
      // One record deletes one customer at most, even where several lie within the tolerance.
      const int32_t hit = FindCustFuzzy(x, y, tolerance, limit);
      if (hit > 0) {
        nv::editor::Delete_Cust_Rec(hit, 1, undo);
        ++found;
      }
      return true;
    }
    // Left at 0, the record becomes a new customer, in a merge too.
    int32_t hit = 0;
    if (mode == 1) {
      if (s.search == 1) hit = FindCustFuzzy(x, y, tolerance, limit);
      // The table's rows follow the records in file order.
      if (s.search == 2 && !link.empty() && dbf != 0 && records <= rows_in_table)
        hit = first_of(value(records - 1, link));
    }
    if (hit > 0) {
      // A matched customer keeps its place; the table's row may still change its other values.
      map.back() = hit;
      ++found;
      return true;
    }
    int32_t rec = 0;
    Add_Import_Cust(rec, GetNextCid(), x, y, z, undo);
    if (rec == 0) return true;
    ++made;
    if (service == -1 && FindServiceTap(rec, 0, max_service) != 0) ++services;
    map.back() = rec;
    return true;
  });
  return go;
}

void CustRun::attributes() {
  Import_Log_Line("", "", "Processing Attribute File", 0);
  bool loads = false;  // whether a row can change a customer's load or main
  // Worked out once for the whole table: without such a column, existing customers need not leave
  // their mains.
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty())
      loads |= (a.code == 402 && service == 1) || a.code == 403 || (a.code == 404 && s.load_rule != -1) ||
               a.code == 405 || a.code == 421;
  for (int32_t r = 0; r < rows_in_table; ++r) {
    const int32_t j = r + 1;
    // Asked between rows, so a stop cannot fall between detaching a customer and attaching it
    // again.
    if (!progress(j, 10)) return;
    // Row r belongs to record r + 1; surplus rows and records without a customer are passed over.
    if (j > records || map[std::size_t(r)] == 0) continue;
    const int32_t c = map[std::size_t(r)];
    const bool existing = c <= before;
    if (existing) {
      nv::editor::Undo_Save_Cust(c, undo, 0);
      // Its load leaves its main's nodes now and comes back as it ends up.
      if (loads) nv::editor::Detach_Cust_From_Pipe(c, 1, 1, undo);
    }
    // Collected over the whole row, since ID and suffix can be assigned in either order.
    std::string id, suffix;
    bool has_id = false;
    for (const ShpAssignment& a : s.rows) {
      if (a.field.empty()) continue;
      const std::string v = value(r, a.field);
      const double num = nv::shell::Text_To_Num(v);
      switch (a.code) {
        case 402:
          if (service == 1) {
            const int32_t pipe = FindPipeByLinkID(v.c_str(), 1, 0);
            if (pipe > 0 && FindServiceTap(c, pipe, max_service) != 0) ++services;
          }
          break;
        case 403:
          // The match is exact, and any other text, an empty one too, gives 3.
          SetCdtVal(c, 403, "",
                    v == "0" || v == "N"   ? 0
                    : v == "1" || v == "F" ? 1
                    : v == "2" || v == "T" ? 2
                                           : 3);
          break;
        case 404: {
          double load = 0;
          if (!Import_Number(v, FieldHolds::single, std::to_string(j), a.field, load)) break;
          const float f = static_cast<float>(load) * sign;
          const float w = static_cast<float>(cust(c, 404));
          float out = f;
          if (existing) {
            // Rule -1 keeps the load on record, 0 adds the new one, and 2 takes the one further
            // from zero, or the positive one where the signs differ: 4 and 7 give 7, -4 and -7
            // give -7, -7 and 4 give 4. Any other rule replaces the load, as happens for a new
            // customer.
            if (s.load_rule == -1) break;
            if (s.load_rule == 0) out = w + f;
            if (s.load_rule == 2) out = (w > 0 || f > 0) ? std::max(w, f) : std::min(w, f);
          }
          SetCdtVal(c, 404, "", out);
          if (service == -1) {
            // The tap is looked for again on the main already assigned, now that the load is set;
            // services does not count it.
            const auto main = static_cast<int32_t>(cust(c, 433));
            if (main != 0) FindServiceTap(c, main, max_service);
          }
          break;
        }
        case 405:
          SetCdtVal(c, 405,
                    nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling("QUS", v).substr(0, 10)).c_str(), 0);
          SetCdtVal(c, 444, "", nv::shell::Get_Unit_Factor("QUS", v));
          break;
        case 416:
        case 417:
          // A tap from the table is a point of the source: placed as the shapes are.
          if (num != 0)
            SetCdtVal(c, a.code, "",
                      a.code == 416 ? Scale_Offset(s.scale, s.shift_x, num)
                                    : Scale_Offset(s.scale, s.shift_y, num));
          break;
        case 421:
          if (double units = 0; Import_Number(v, FieldHolds::unit_count, std::to_string(j), a.field, units))
            SetCdtVal(c, 421, "", units);
          break;
        case 422:
          id = v, has_id = true;
          break;
        case 461:
          suffix = v, has_id = true;
          break;
        default:
          break;
      }
    }
    // ID A12 and suffix -B give A12-B, cut at 40 characters. With only the suffix assigned, the
    // suffix alone becomes the ID.
    if (has_id) SetCdtVal(c, 422, nv::shell::Make_Dll_Buffer((id + suffix).substr(0, 40)).c_str(), 0);
    if (existing && loads) {
      // Read afresh, because a 402 column may have moved the customer to another main.
      const auto main = static_cast<int32_t>(cust(c, 433));
      if (main > 0) nv::editor::Attach_Cust_To_Pipe(c, main, undo);
    }
  }
}

// Goes by the table alone and deletes one customer a row: of two customers, 3 and 7, with the same
// ID, the first row takes 3 and it needs a second row to take 7. Without a table or a link-ID
// column nothing is deleted.
void CustRun::purge_by_id() {
  Import_Log_Line("", "", "Processing Attribute File", 0);
  const std::string link = link_field();
  if (dbf == 0 || link.empty()) return;
  for (int32_t r = 0; r < rows_in_table; ++r) {
    if (!progress(r + 1, 10)) return;
    const int32_t c = first_of(value(r, link));
    if (c == 0) continue;
    nv::editor::Delete_Cust_Rec(c, 1, undo);
    ++found;
  }
}

const char* cust_caption(int32_t code) {
  switch (code) {
    case 402:
      return "Supply Main Link ID Number";
    case 403:
      return "Node Load Application";
    case 404:
      return "Load Per Unit";
    case 405:
      return "Load Units";
    case 406:
      return "X-Coordinate";
    case 407:
      return "Y-Coordinate";
    case 416:
      return "Tap X-Coordinate";
    case 417:
      return "Tap Y-Coordinate";
    case 421:
      return "Unit Count";
    case 422:
      return "Link ID Number";
    case 461:
      return "Link ID Number Suffix";
    default:
      return "";
  }
}

void CustRun::summary() {
  Show_Record_Status(records);
  const char* word = mode == 0 ? "imported" : mode == 1 ? "merged" : "purged";
  // The tolerance is reported from s, in the model length units named after it, because the member
  // tolerance has been converted.
  std::string block = import_today() + " - Customer Data " + word + " From Shape File: " + path + "\r\n" +
                      "   Source File Dated: " + import_file_date(base + ".shp") + "\r\n" +
                      "   Fuzzy Tolerance: " + nv::platform::vb_cstr(nv::shell::Text_To_Num(s.tolerance)) +
                      " " + nv::shell::model_values().Unit_Names[2] + "\r\n" +
                      "   The Following Attribute Data Fields Were Assigned:\r\n";
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty()) block += "   " + a.field + " = " + cust_caption(a.code) + "\r\n";
  append_notes(block);
  // Only an import takes the source's projection for the model.
  if (mode == 0) copy_projection();
  const char* op = mode == 0 ? "Import" : mode == 1 ? "Merge" : "Purge";
  std::string defaults;
  if (mode != 2) {
    std::vector<int32_t> assigned;
    for (const ShpAssignment& a : s.rows)
      if (!a.field.empty() && table != 0) assigned.push_back(a.code);
    // The shapes give the places; the mains give the taps.
    defaults = Log_Unassigned_Items(made, "CI", assigned, {406, 407, 416, 417});
  }
  // A purge of nothing did what it was asked; an import or merge did not.
  Import_Log_Line(
      "", "",
      std::string("Customer ") + op + " " + msg::outcome_word(mode == 2 || made + found > 0) + defaults, 0);
  if (mode == 2) {
    Import_Log_Line("", "", std::to_string(found) + " Existing Customers Found & Deleted", 0);
    return;
  }
  Import_Log_Line("", "", std::to_string(made) + " New Customers Added", 0);
  if (mode == 1) Import_Log_Line("", "", std::to_string(found) + " Existing Customers Found & Updated", 0);
  Import_Log_Line("", "", std::to_string(services) + " Services Assigned", 0);
}

}  // namespace

// Shape type, settings and table are settled before any customer is touched. Then the order is
// fixed: shapes, attributes, attaching to mains, summary.
void Import_SHP_Cust(const std::string& path, int16_t mode, int16_t table) {
  CustRun run(path, mode, table);
  int32_t type = 0;
  if (!run.read_main(type)) return;
  if (type == 5) {
    run.polygons = true;
  } else if (type == 1 || type == 11 || type == 21) {
    // Type 21 is a point with a measure, not a height, so its z stays 0.
    run.heights = type == 11;
  } else {
    run.refuse_type();
    return;
  }
  std::string ini;
  if (!run.settings_file(mode == 2 ? "shpprg_c.ini" : "shpimp_c.ini", ini)) return;
  if (mode == 2) {
    PurgeSettings p;
    Read_Purge_Settings(ini, p);
    run.s.tolerance = p.tolerance;
    run.by_link_id = p.by_link_id;
    // Entered as a 422 assignment so that link_field finds it just as it does for a merge.
    if (!p.field.empty()) run.s.rows.push_back({422, "", nv::platform::ascii_upper(p.field)});
    run.s.max_service = 500;
  } else {
    Read_Shp_Cust_Settings(ini, run.s);
  }
  run.tolerance = run.coord_length(static_cast<float>(nv::shell::Text_To_Num(run.s.tolerance)));
  run.max_service = run.coord_length(run.s.max_service);
  if (run.s.service != 0) {
    // A supply main named by a 402 column takes precedence over the nearest main.
    run.service = -1;
    for (const ShpAssignment& a : run.s.rows)
      if (a.code == 402) run.service = 1;
  }
  run.sign = run.s.negate != 0 ? -1.0f : 1.0f;
  // Read before shapes() adds anything, as the later steps tell old customers from new by it.
  run.before = static_cast<int32_t>(cust(0, 448));
  run.limit = mode == 0 || run.before == 0 ? -1 : run.before;
  if (!run.open_table(run.s.rows)) return;
  // Needs limit, which bounds the index, and has to come before the look-ups in shapes() and
  // purge_by_id().
  if (mode != 0 && (mode == 2 || run.s.search == 2)) run.index_link_ids();
  if (mode == 2 && run.by_link_id) {
    run.purge_by_id();
  } else {
    if (!run.shapes()) return;
    if (mode != 2 && run.dbf != 0) run.attributes();
    // New customers on a main count on it and load its nodes, once their
    // load is known.
    if (mode != 2 && run.result() == 0)
      for (int32_t c = run.before + 1; c <= static_cast<int32_t>(cust(0, 448)); ++c) {
        // With 200 customers before and 15 added, the loop covers 201 to 215; existing ones were
        // dealt with in attributes().
        const auto main = static_cast<int32_t>(cust(c, 433));
        if (live_cust(c) && main > 0) nv::editor::Attach_Cust_To_Pipe(c, main, run.undo);
      }
  }
  if (run.result() != 0) return;
  run.summary();
}

}  // namespace nv::exchange
