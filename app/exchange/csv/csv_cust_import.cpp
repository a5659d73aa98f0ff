// Customers from the rows of a CSV table: each located row a new customer,
// or in a merge first looked for by place or by link ID and the customer
// found updated; loads by the chosen rule, service lines to the nearest
// main or to the main a column names. The whole run is one undo step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "background/geomap.h"
#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// One assignment from the options file: an item code, which the switch in Import_CSV_Cust acts on,
// and the CSV column that supplies it. Column 0 means no column was chosen, and such entries are
// never kept.
struct CustRow {
  int16_t code = 0, column = 0;
};

// Captions for the column list in the import note. A code without a caption gives an empty text,
// so its note line ends after the equals sign.
const char* cust_caption(int16_t code) {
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
    case 462:
      return "Geo Location Value";
    case 463:
      return "Geo Zip Code Value";
    default:
      return "";
  }
}

// Compares the cell as it stands, without trimming or folding case: "F" gives 1, while "f", " F"
// and an empty cell give 3.
int16_t load_application(const std::string& v) {
  if (v == "0" || v == "N") return 0;
  if (v == "1" || v == "F") return 1;
  if (v == "2" || v == "T") return 2;
  return 3;
}

}  // namespace

// Mode 1 merges; other modes add a customer for each row that can be placed. The options file, the
// CSV file and its assigned columns are checked before a record is touched, and a failure there
// sets Dialog_Result to -1.
void Import_CSV_Cust(std::string& path, int16_t mode) {
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "csvimp_c.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "csvimp_c.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  OptionLines o;
  o.read(ini);
  const double latitude = import_latitude();
  std::string unit;
  const float tolerance = float(nv::shell::Length_To_Coord_Units(o.single(1), unit, latitude));
  const int16_t search = o.whole(5), load_rule = o.whole(6);
  const float scale = o.single(7);
  const double shift_x = o.num(8), shift_y = o.num(9);
  // A negative reach is replaced by 500 before the conversion to coordinate units; 0 stays 0. The
  // unit text is cleared so that this conversion starts from an empty unit as the first one did.
  float max_service = o.single(10);
  if (max_service < 0) max_service = 500;
  unit.clear();
  const float service_reach = float(nv::shell::Length_To_Coord_Units(max_service, unit, latitude));
  const int16_t service_option = o.whole(11);
  // With this option set, loads in the file count with the opposite sign: a cell of 25 is applied
  // as -25.
  const double sign = o.whole(12) != 0 ? -1.0 : 1.0;
  const int16_t n = std::max<int16_t>(0, o.whole(13));
  std::vector<CustRow> rows;
  std::vector<std::pair<std::string, std::string>> assigned;  // entry, item
  int16_t x_col = 0, y_col = 0, id_col = 0, address_col = 0, zip_col = 0;
  // The assignments are groups of three entries from 14 on: code, item, column entry. The first
  // group is 14 to 16, the second 17 to 19. The bound tests the group's last entry, so with a
  // count of 18 the incomplete second group is ignored even if n says 2.
  for (int16_t i = 0; i < n && 14 + size_t(i) * 3 + 2 <= o.count(); ++i) {
    CustRow r{o.whole(14 + size_t(i) * 3), csv_column_of_entry(o.text(16 + size_t(i) * 3))};
    // Skipping before both pushes keeps rows and assigned in step. If a code appears twice, the
    // later column is the one used for place and link ID.
    if (r.column == 0) continue;
    rows.push_back(r);
    assigned.push_back({o.text(16 + size_t(i) * 3), o.text(15 + size_t(i) * 3)});
    if (r.code == 406) x_col = r.column;
    if (r.code == 407) y_col = r.column;
    if (r.code == 422) id_col = r.column;
    if (r.code == 462) address_col = r.column;
    if (r.code == 463) zip_col = r.column;
  }

  CsvRows csv;
  if (!csv.open(path) || !csv_assigned_columns_present(csv, assigned)) {
    g.Dialog_Result = -1;
    return;
  }
  char none[64] = {};
  const int32_t start_count = int32_t(GetCdtVal(0, none, 448));
  // One slot more than the count, so that a customer number indexes it directly. Only customers
  // present before the run have a slot, which is why numbers above start_count must not reach it.
  std::vector<uint8_t> matched(size_t(std::max(start_count, 0)) + 1, 0);
  // A customer matched by place is moved only once it is marked matched,
  // so the grid over the places answers as the scan.
  nv::store::LocationSearchScope places(tolerance);
  const bool merge = mode == 1;
  // The index is used only if it could be built; otherwise the link ID search further down goes
  // through FindCustByLinkID. Once built, it has to be freed on both ways out of the row loop.
  const bool link_index = merge && search == 2 && CreateCidIndex() == 0;
  nv::editor::Init_Cust_Record(0, 0);
  Import_Log_Line("", "", "Creating Record Index", 0);
  Import_Log_Line("", "", "Reading Data", 0);

  int16_t undo = 1;
  int32_t added = 0, found_count = 0, unmatched = 0, services = 0;
  bool no_search = false;
  int32_t i = 1;
  for (i = 2; i <= csv.lines(); ++i) {
    // A true result ends the run here. The index is released, but the import note and the closing
    // counts are not written, and nothing at this point takes back the rows already applied.
    if (csv_record_pause(i - 1)) {
      if (link_index) FreeCidIdx();
      return;
    }
    double x = 0, y = 0;
    // Counts the coordinates obtained: only 2 is a usable location. With X filled and Y empty it
    // stays 1, and the row can then only update a customer found by link ID.
    int state = 0;
    bool no_number = false;
    // An empty coordinate cell gives no location: the row is not put at 0;
    // a cell that is not a number ("nan") refuses the row.
    if (x_col != 0) {
      const std::string v = nv::shell::Buffer_To_Text(csv.value(i, x_col), 0);
      if (!v.empty()) no_number = !Import_Coordinate(v, x), state = 1;
    }
    if (y_col != 0) {
      const std::string v = nv::shell::Buffer_To_Text(csv.value(i, y_col), 0);
      // The Y cell is parsed first in the expression, so y is filled even when X was refused, and
      // the refusal of X is carried over.
      if (!v.empty()) no_number = !Import_Coordinate(v, y) || no_number, state += 1;
    }
    if (no_number) {
      // The first row after the header is record 1.
      Import_Log_Left_Out(msg::kLogRecordHead + std::to_string(i - 1), "", msg::kLogPointNotFiniteTail, 0);
      continue;
    }
    if (x_col == 0 || y_col == 0) state = std::min(state, 1);
    if (address_col != 0) {
      std::string address = csv.value(i, address_col);
      const std::string zip = zip_col != 0 ? csv.value(i, zip_col) : std::string();
      if (!zip.empty()) address += " " + zip;
      if (!nv::shell::Buffer_To_Text(address, 0).empty()) {
        // A filled address takes precedence over the coordinate cells: if it can't be located, the
        // row has no location, even where X and Y were given.
        state = 0;
        double gx = 0, gy = 0;
        // After the first answer that there is no address search, the remaining rows take that
        // answer without calling again.
        const int16_t located =
            no_search ? nv::background::kNoAddressSearch
                      : nv::background::Geocode_Address(nv::platform::ascii_upper(address), 0, gx, gy);
        if (located == 0) x = gx, y = gy, state = 2;
        // Said once in the log; the rows go on without a location.
        if (located == nv::background::kNoAddressSearch && !no_search) {
          no_search = true;
          std::string said = nv::shell::msg::kNoAddressService;
          said.resize(said.size() - 3);  // the log adds its own dots
          Import_Log_Line("", "", said, 0);
        }
      }
    }
    const std::string link_id = id_col != 0 ? nv::shell::Buffer_To_Text(csv.value(i, id_col), 0) : "";
    if (state == 2) {
      // Applied to located addresses as well as to coordinates from the file, and before the
      // search by place, so that the tolerance is measured between points in model coordinates.
      x = Scale_Offset(scale, shift_x, x);
      y = Scale_Offset(scale, shift_y, y);
      // A place past the model's limits is left out and named, not moved
      // onto them.
      if (!Import_Point_Fits(x, y, std::to_string(i - 1))) continue;
    }
    int32_t cust = 0;
    if (merge && start_count > 0) {
      if (search == 1 && state == 2) {
        cust = FindCustFuzzyOnce(x, y, tolerance, start_count, matched.data());
      } else if (search == 2 && id_col != 0 && !link_id.empty()) {
        // A row without a link ID names no customer.
        cust = link_index ? FindCustByLinkIDIndex(nv::shell::Make_Dll_Buffer(link_id).c_str())
                          : FindCustByLinkID(nv::shell::Make_Dll_Buffer(link_id).c_str(), 1, 0);
      }
      // Customers added by this run and deleted ones don't count as matches. With 200 customers at
      // the start, a hit on number 203 becomes 0, so a second row with the same new link ID and a
      // location adds another customer.
      if (cust > start_count || (cust > 0 && int16_t(GetCdtChanged(cust) & 0xFFFF) < 0)) cust = 0;
    }
    const bool found = cust > 0;
    int32_t main = 0, old_main = 0;
    bool load_changed = false;
    if (found) {
      ++found_count;
      matched[size_t(cust)] = 1;
      // The undo copy must be taken before the load is detached, or the undo would restore the
      // customer in its detached state.
      nv::editor::Undo_Save_Cust(cust, undo, 0);
      main = old_main = int32_t(GetCdtVal(cust, none, 433));
      // Its load comes off its main's nodes now and goes back on, changed or
      // not, once the row is applied: the nodes never carry it twice.
      if (old_main > 0) nv::editor::Detach_Cust_From_Pipe(cust, 0, 1, undo);
    } else {
      if (state != 2) {
        ++unmatched;
        continue;
      }
      ++added;
      Add_Import_Cust(cust, GetNextCid(), x, y, 0, undo);
      if (cust <= 0) continue;
      // Only newly added customers are joined to the nearest main; a found customer keeps the one
      // it has. The main passed as 0 leaves the choice to the search, so its number is read back
      // from the customer.
      if (service_option == -1) {
        const int32_t tap = FindServiceTap(cust, 0, service_reach);
        if (tap != 0) {
          ++services;
          load_changed = true;
          main = int32_t(GetCdtVal(cust, none, 433));
        }
      }
    }
    for (const CustRow& r : rows) {
      const std::string v = csv.value(i, r.column);
      switch (r.code) {
        case 402:
          if (service_option != 1) break;
          // Unlike the nearest-main option, this applies to found customers too, and may replace
          // the main read from the record above.
          main = FindPipeByLinkID(nv::shell::Make_Dll_Buffer(v).c_str(), 1, 0);
          if (main > 0 && FindServiceTap(cust, main, service_reach) != 0) {
            ++services;
            load_changed = true;
          }
          break;
        case 403:
          SetCdtVal(cust, 403, "", load_application(v));
          break;
        case 404: {
          double load = 0;
          if (!Import_Number(v, FieldHolds::single, std::to_string(i), "Column " + std::to_string(r.column),
                             load))
            break;
          const float file = float(load * sign);
          float value = file;
          if (found) {
            // The load rules for a found customer: -1 keeps the stored load, 0 adds the file's, 2
            // takes the more extreme, and other values replace it. Under rule 2, stored 10 and
            // file 15 give 15, stored -5 and file -8 give -8, but stored 10 and file -12 give 10.
            // A new customer takes the file's load whatever the rule.
            if (load_rule == -1) break;
            const float w = float(GetCdtVal(cust, none, 404));
            if (load_rule == 0) value = w + file;
            if (load_rule == 2) value = (w > 0 || file > 0) ? std::max(w, file) : std::min(w, file);
          }
          SetCdtVal(cust, 404, "", value);
          load_changed = true;
          break;
        }
        case 405:
          SetCdtVal(cust, 405, nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling("QUS", v)).c_str(), 0);
          // The conversion factor is stored together with the unit name; changing one without the
          // other would leave the load with a factor of another unit.
          SetCdtVal(cust, 444, "", nv::shell::Get_Unit_Factor("QUS", nv::shell::Buffer_To_Text(v, 0)));
          break;
        case 421:
          if (double units = 0; Import_Number(v, FieldHolds::unit_count, std::to_string(i),
                                              "Column " + std::to_string(r.column), units))
            SetCdtVal(cust, 421, "", units);
          break;
        case 422:
          SetCdtVal(cust, 422, nv::shell::Make_Dll_Buffer(link_id).c_str(), 0);
          break;
        // The place, address and zip columns were consumed before this loop, so there is nothing
        // left to apply for them here.
        default:
          break;
      }
    }
    // Done after the loop so that load, units and main are final whatever the column order. If a
    // row moves a customer from main 12 to main 30, the load goes to the end nodes of 30. If it
    // changes only the application, the load detached above returns to the nodes of 12.
    if (load_changed && main > 0) {
      nv::editor::Add_Cust_Load_To_Nodes(cust, int32_t(GetPdtVal(main, none, 81)),
                                         int32_t(GetPdtVal(main, none, 82)), 1, undo);
    } else if (old_main > 0) {
      nv::editor::Add_Cust_Load_To_Nodes(cust, int32_t(GetPdtVal(old_main, none, 81)),
                                         int32_t(GetPdtVal(old_main, none, 82)), 1, undo);
    }
  }
  if (link_index) FreeCidIdx();
  exchange_log().Record_Status = std::to_string(std::max(0, csv.lines() - 1));

  std::string note = "\r\n" + import_today() + " - " + "   Customer Data " + (merge ? "merged" : "imported") +
                     " From CSV File: " + path + "\r\n   Source File Dated: " + import_file_date(path) +
                     "\r\n   Fuzzy Tolerance: " + nv::platform::vb_cstr_single(tolerance) +
                     "\r\n   The Following Column Numbers Were Assigned:\r\n";
  for (const CustRow& r : rows)
    note += "   " + std::to_string(r.column) + " = " + cust_caption(r.code) + "\r\n";
  append_import_note(note);
  std::vector<int32_t> codes;
  for (const CustRow& r : rows) codes.push_back(r.code);
  // The taps come from the mains.
  const std::string defaults = Log_Unassigned_Items(added, "CI", codes, {416, 417});
  Import_Log_Line(
      "", "", std::string("Customer File Creation ") + msg::outcome_word(added + found_count > 0) + defaults,
      0);
  Import_Log_Line("", "", std::to_string(added) + " New Customers Added", 0);
  if (merge) {
    Import_Log_Line("", "", std::to_string(found_count) + " Existing Customers Found & Updated", 0);
    if (unmatched > 0)
      Import_Log_Line("", "", std::to_string(unmatched) + " Records Where No Matching Customer Was Found", 0);
  }
  Import_Log_Line("", "", std::to_string(services) + " Services Assigned", 0);
}

}  // namespace nv::exchange
