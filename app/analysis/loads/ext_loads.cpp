/*
 * Recomputes the external loads of the nodes from the customers, optionally taking customer loads
 * from an attribute table first. Update_External_Loads reads the pipes' ends and the table into
 * memory, goes through the customers once to settle each one's main, load and share per node, and
 * only then writes nodes and, if asked, the pipes' customer counts. A Run carries the undo step
 * and progress through all loops, and the shared Dialog_Result serves as the cancel flag that each
 * loop tests. Models without customers branch off early, to zeroing all loads or to the
 * SetUpdateLoad window.
 */
#include "analysis/loads/ext_loads.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/SetUpdateLoad.h"
#include "analysis/loads/load_messages.h"
#include "analysis/loads/load_table.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/picking.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

using nv::output::cdt;
using nv::output::ndt;
using nv::output::pdt;

using namespace load_msg;

// Reset at the start of each update. last_ext_load_stats returns a reference to it, so a caller
// who needs the figures after another update must copy them.
ExtLoadStats g_stats;

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// The file-type groups of the customer table.
enum class Group { External, Linked, None };
// The external test comes first: a type it accepts never reaches the list of linked types.
Group group_of(int16_t t) {
  if (nv::data::is_external_type(t)) return Group::External;
  if (t == 6 || t == 7 || t == 9) return Group::Linked;
  return Group::None;
}

// One record of the customer table as read before the customers: its key
// in the form the customers' link ids are compared in, its load in the base
// flow unit, its address and whether a customer took it.
struct DbRecord {
  std::string key, address;
  double load = 0;
  int32_t number = 0;
  bool used = false;
};

// The records in table order with a lookup by key: a search from the
// previous match onward, then from the first record, as a scan would find
// it, without scanning.
class RecordTable {
 public:
  std::vector<DbRecord> records;
  // Must run after the records are filled and again if their keys or order change. Row numbers are
  // appended in rising order, which the binary search in find depends on.
  void index() {
    by_key_.clear();
    for (int32_t i = 0; i < int32_t(records.size()); ++i) by_key_[records[size_t(i)].key].push_back(i);
  }
  // The first eligible record with the key at or after start, else the
  // first before it; -1 when none.
  int32_t find(const std::string& key, int32_t start, bool unused_only) const {
    auto it = by_key_.find(key);
    if (it == by_key_.end()) return -1;
    const std::vector<int32_t>& list = it->second;
    auto eligible = [&](int32_t r) { return !unused_only || !records[size_t(r)].used; };
    // With a key at rows 2, 5 and 9, start 5 gives 5, start 6 gives 9 and start 10 wraps round to
    // 2. If only unused rows are wanted and 5 is taken, start 5 gives 9.
    auto from = std::lower_bound(list.begin(), list.end(), start);
    for (auto p = from; p != list.end(); ++p)
      if (eligible(*p)) return *p;
    for (auto p = list.begin(); p != from; ++p)
      if (eligible(*p)) return *p;
    return -1;
  }

 private:
  std::unordered_map<std::string, std::vector<int32_t>> by_key_;
};

// The whole run's state: one undo step, the progress line and the cancel
// test of every loop.
struct Run {
  int16_t new_step = 1;
  bool progress = false;
  QLineEdit* panel = nullptr;
  int32_t journal_entries = 0;

  // Acts on every tenth item only, to keep the cost low. Handling the waiting events is what lets
  // a click on Cancel change Dialog_Result, so the loops test cancelled after calling this.
  void tick(const char* text, int32_t i) {
    if (!progress || i % 10 != 0) return;
    if (nv::editor::GDI* g = nv::editor::gdi(); g && g->PNL0)
      g->PNL0->setText(QString::fromLatin1(text) + QString::number(i));
    nv::platform::process_events();
  }
  bool cancelled() const { return dialog_result() != 0; }
  // The caller keeps one flag per customer, so a customer changed several times in a run is
  // journaled once, with the values from before the first change.
  void save_cust(int32_t c, bool& saved) {
    if (saved) return;
    nv::editor::Undo_Save_Cust(c, new_step, 0);
    saved = true;
    ++journal_entries;
  }
  void save_node(int32_t n) {
    nv::editor::Undo_Save_Node(n, new_step, 0);
    ++journal_entries;
  }
  void save_pipe(int32_t p) {
    nv::editor::Undo_Save_Pipe(p, new_step, 0);
    ++journal_entries;
  }
};

// Deleted nodes and nodes that are not active are left out of both writing and comparing.
bool node_writable(int32_t n) { return GetNdtChanged(n) >= 0 && GetFacActiveNode(n) != 0; }

// Both external loads of a live, active node; a node whose loads stay as
// they are is neither journaled nor marked changed.
void write_node(Run& run, int32_t n, double adjusted, double fixed) {
  // Compared in single precision, the precision the loads are kept in; otherwise rounding in the
  // double sums would make nearly equal loads look changed.
  if (float(ndt(n, 310)) == float(adjusted) && float(ndt(n, 341)) == float(fixed)) return;
  run.save_node(n);
  SetNdtVal(n, 310, "", adjusted);
  SetNdtVal(n, 341, "", fixed);
  SetNdtVal(n, 332, "", 1);
  ++g_stats.nodes_written;
}

// Loads are kept in single precision: a move of 0.1 as the user reads it
// is judged at that precision, not at the last bit of its binary form.
bool moved_more_than_a_tenth(double before, double after) {
  // The allowance grows with the loads: at 1 the limit is 0.100001, at 1000 it is 0.101.
  const double scale = std::max({1.0, std::fabs(before), std::fabs(after)});
  return std::fabs(before - after) > 0.1 + 1e-6 * scale;
}

std::string number_text(int64_t v) { return std::to_string(v); }

// Takes a ratio, not a percentage: 0.125 gives "12.50%".
std::string percent(double ratio) { return nv::output::format_pattern(ratio * 100, "0.00") + "%"; }

}  // namespace

const ExtLoadStats& last_ext_load_stats() { return g_stats; }

std::string Load_Application_Name(int16_t code) {
  // The sign is ignored, so -2 is named "To" just like 2. Code 9, which the update resolves by
  // flow direction, has no name here.
  switch (std::abs(int(code))) {
    case 0:
      return "None";
    case 1:
      return "From";
    case 2:
      return "To";
    case 3:
      return "Both";
    case 11:
      return "Div-Wet<77";
    case 12:
      return "Div-Wet>76";
    case 13:
      return "Div-Non Old";
    case 14:
      return "Div-Non New";
    default:
      return "";
  }
}

// With compare set, returns the number of the first node whose load in field 310 moved by more
// than a tenth, or 0. Without it, returns 1 only when the user chose to open the report. A run
// cancelled before the comparison returns 0.
int16_t Update_External_Loads(int16_t show, int16_t compare, int16_t use_database) {
  g_stats = ExtLoadStats{};
  auto& globals = nv::shell::settings_globals();
  // The count on record 0, which every model has.
  const int32_t C = std::max(0, int32_t(cdt(0, 448)));
  const int32_t N = int32_t(ndt(0, 368));
  const int32_t P = int32_t(pdt(0, 100));
  // Cleared before any loop, or a -1 left by an earlier dialog would cancel this run at once.
  dialog_result() = 0;
  float factor = 1;
  const nv::data::Att_Settings& att = nv::data::att_state().kinds[size_t(nv::data::kAttCust)].settings;
  const int16_t type = att.File_Type;
  const Group group = group_of(type);
  Run run;
  run.progress = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0;
  int16_t result = 0;
  bool database = false, check = false, open_report = false, report_written = false;
  XqupOptions options;
  std::vector<double> before;
  std::string report_path;

  // Everything that ends the run goes through here: the cancel message and
  // the report offer.
  auto exit = [&]() -> int16_t {
    before.clear();
    g_stats.journal_entries = run.journal_entries;
    nv::shell::Set_Busy_Pointer(0);
    // A cancel before any load was written changed nothing, and says so.
    if (dialog_result() != 0) {
      if (run.journal_entries == 0)
        nv::platform::msg_box(kCanceledUnchanged, kTitleMessage, NV_MB_INFORMATION);
      else
        nv::platform::msg_box(kCanceled, kTitleError, NV_MB_CRITICAL);
    }
    // The report opens last, after the busy pointer is reset, and only if it was asked for,
    // written completely and accepted by the user.
    if (options.report != 0 && open_report && report_written)
      nv::output::Show_Report_File(report_path, kReportCaption);
    return result;
  };
  auto finish_model = [&] {
    nv::shell::model_io_state().Model_Saved = 0;
    nv::shell::Set_Solution_State(0);
    if (run.progress)
      if (nv::editor::GDI* g = nv::editor::gdi(); g && g->PNL0) g->PNL0->setText(" Done...");
  };
  // Has to run after the nodes are written and before exit, which empties the old loads. The node
  // number is capped at 32767 to fit the return type.
  auto compare_result = [&] {
    if (compare == 0) return;
    for (int32_t n = 1; n <= N; ++n)
      if (node_writable(n) && moved_more_than_a_tenth(before[size_t(n)], ndt(n, 310))) {
        result = int16_t(std::min<int32_t>(n, INT16_MAX));
        return;
      }
  };

  // Taken before anything is written. Slot 0 is unused, so the index is the node number.
  if (compare != 0) {
    before.assign(size_t(N) + 1, 0.0);
    for (int32_t n = 1; n <= N; ++n) before[size_t(n)] = ndt(n, 310);
  }

  if (C == 0) {
    if (type == 0) {
      if (nv::platform::msg_box(kZeroAll, kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) !=
          NV_ID_YES)
        return 0;
      // Both loads of each writable node go to 0; nodes already there are not journaled.
      for (int32_t n = 1; n <= N; ++n)
        if (node_writable(n)) write_node(run, n, 0, 0);
      compare_result();
      if (show != 0) nv::platform::msg_box(kUpdated, "", NV_MB_OK);
      finish_model();
      return exit();
    }
    // That window runs its own update and its own messages, so nothing remains to be done or
    // compared here.
    if (group == Group::External) {
      Show_SetUpdateLoad();
      return 0;
    }
    nv::platform::msg_box(kNeedCustomers, kTitleError, NV_MB_CRITICAL);
    return 0;
  }

  LoadTable table;
  if (use_database != 0) {
    if (group == Group::External) {
      // If the table is not linked or not attached, the run goes on without it and uses the loads
      // the customers already hold.
      if (att.Link_On != 0 && att.Attached != 0) {
        if (att.Load_Field.empty()) {
          nv::platform::msg_box(kNoLoadField, kTitleError, NV_MB_CRITICAL);
          return 0;
        }
        Show_SetExtQUpdate();
        // Cancelling the options window ends the update quietly: the result is cleared and exit
        // with its cancel message is passed by.
        if (dialog_result() == -1) {
          dialog_result() = 0;
          return 0;
        }
        // The options window hands nothing back directly; its choices are read from the file it
        // has just saved.
        options = Read_Xqup_Ini(xqup_ini_path());
        check = options.check != 0;
        // Negative, so table loads change sign on the way in. The totals are divided by the same
        // factor at the end, which restores both unit and sign.
        factor = float(-nv::shell::Get_Unit_Factor("QUS", att.Load_Units));
        table = LoadTable();
        if (!table.usable()) {
          nv::platform::msg_box(kOpenError, kTitleError, NV_MB_CRITICAL);
          return exit();
        }
        database = true;
      }
    } else if (group == Group::None && show != 0) {
      const int32_t a = nv::platform::msg_box(kCheckMains, kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
      if (a == NV_ID_CANCEL) {
        // Unlike the options window, cancelling this question goes through exit and shows the
        // message that nothing was changed.
        dialog_result() = -1;
        return exit();
      }
      check = a == NV_ID_YES;
    }
  }

  nv::shell::Set_Busy_Pointer(-1);

  std::vector<int32_t> from(size_t(P) + 1, 0), to(size_t(P) + 1, 0);
  std::vector<int32_t> count(size_t(P) + 1, 0);
  // Deleted pipes keep 0 for both ends, which is no valid node number.
  for (int32_t p = 1; p <= P; ++p) {
    if (GetPdtChanged(p) >= 0) {
      from[size_t(p)] = int32_t(pdt(p, 81));
      to[size_t(p)] = int32_t(pdt(p, 82));
    }
    run.tick(" Reading Pipe File - ", p);
    if (run.cancelled()) return exit();
  }

  // The table once, in table order. Keys are compared as the customers'
  // link ids are: upper-cased, and for CSV tables without leading zeros
  // on both sides, as the CSV index keeps its keys.
  RecordTable db;
  const bool csv = table.csv();
  if (database) {
    const int32_t n = table.count();
    db.records.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
      DbRecord& r = db.records[size_t(i)];
      r.number = table.report_number(i);
      if (csv) {
        const auto& k = nv::data::att_state().kinds[size_t(nv::data::kAttCust)];
        // The CSV index counts its entries from 1, so row i has its key at i + 1.
        r.key = k.CSV_Index.entries[size_t(i) + 1].key;
        std::string load = table.value(i, att.Load_Field);
        // Thousands separators are removed before the conversion, so "1,234.5" is read as 1234.5.
        load.erase(std::remove(load.begin(), load.end(), ','), load.end());
        r.load = nv::shell::Text_To_Num(load) * double(factor);
      } else {
        r.key = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(table.value(i, att.Key_Field)));
        // A blank key is filed as "0", so it is found by the link id "0" and not by an empty one.
        if (r.key.empty()) r.key = "0";
        r.load = nv::shell::Text_To_Num(table.value(i, att.Load_Field)) * double(factor);
      }
      if (r.load == 0) r.load = 0;  // no "-0" in the report
      if (!att.Desc_Field.empty()) r.address = table.value(i, att.Desc_Field);
      run.tick(" Reading Customer Database - ", i + 1);
      if (run.cancelled()) return exit();
    }
    db.index();
  }
  g_stats.records = int32_t(db.records.size());

  // The nearest-pipe searches of the check and of attachment look at a
  // grid over the pipes, built at the first search: the pipes stay as they
  // are while the customers are gone through.
  struct NearestPipes {
    bool on = false;
    int32_t find(double x, double y, int16_t active_only) {
      // Begins the search once, however many customers need it. The destructor ends it only if it
      // was begun, on every way out of the function, including a cancel.
      if (!on) BeginNearestLinkSearch(), on = true;
      return nv::editor::Find_Pipe_At_XY(x, y, active_only, 1);
    }
    ~NearestPipes() {
      if (on) EndNearestLinkSearch();
    }
  } nearest_pipes;
  std::vector<double> adjusted(size_t(N) + 1, 0.0), fixed(size_t(N) + 1, 0.0);
  // Moves with each match, so customers stored in table order find their records at once. It also
  // decides which of several records with one key is taken.
  int32_t search_start = 0;
  const int32_t C2 = std::max(0, int32_t(cdt(0, 448)));
  for (int32_t c = 1; c <= C2; ++c) {
    run.tick(" Computing External Loads - ", c);
    // Deleted customers and those with zero units add no load and no count, and their records stay
    // unused.
    if (GetCdtChanged(c) < 0 || cdt(c, 421) == 0) {
      if (run.cancelled()) return exit();
      continue;
    }
    bool saved = false;
    int32_t main = int32_t(cdt(c, 433));
    const std::string link = nv::platform::ascii_upper(nv::editor::Get_Cust_Str(c, 422));
    const double tap_x = cdt(c, 416), tap_y = cdt(c, 417);
    const float unit_factor = float(cdt(c, 444));
    const double status = nv::platform::round_half_even(cdt(c, 426));
    const double units = cdt(c, 421);
    const bool design = cdt(c, 427) != 0;

    // A main corrected or attached here is the customer's main from now
    // on: its load and its count go to it in this run, so the pipes'
    // customer counts agree with the customers' mains.
    if (main != 0 && check && tap_x != 0 && tap_y != 0) {
      const int32_t nearest = nearest_pipes.find(tap_x, tap_y, 0);
      if (nearest != main) {
        run.save_cust(c, saved);
        SetCdtVal(c, 433, "", nearest);
        main = nearest;
        ++g_stats.mains_corrected;
      }
    }
    bool skip = false;
    if (main != 0) {
      // The range tests must stand first, because main is used below as an index into from, to and
      // count. A customer whose main is deleted or inactive is left out altogether.
      if (main < 0 || main > P || GetPdtChanged(main) < 0 || GetFacActivePipe(main) == 0) skip = true;
    } else if (tap_x == 0 || tap_y == 0) {
      skip = true;
    } else {
      const int32_t nearest = nearest_pipes.find(tap_x, tap_y, 1);
      if (nearest == 0) {
        skip = true;
      } else {
        run.save_cust(c, saved);
        SetCdtVal(c, 433, "", nearest);
        main = nearest;
        ++g_stats.customers_attached;
      }
    }
    if (!skip) {
      bool has_value = false;
      double value = 0;
      if (database) {
        if (cdt(c, 425) != 0 && !link.empty()) {
          // The link id gets the same form as the stored keys, or equal ids would not compare
          // equal. With method -1 a record already taken is passed over; with the other methods
          // several customers may share one record.
          const std::string key = csv ? nv::data::csv_index_key(link) : link;
          const int32_t r = db.find(key, search_start, options.method == -1);
          // Without a load unit factor no load can be put in the
          // customer's unit: the record still counts as matched.
          if (r >= 0) {
            search_start = r;
            db.records[size_t(r)].used = true;
            if (unit_factor != 0) {
              value = db.records[size_t(r)].load / double(unit_factor);
              has_value = true;
            }
          } else if (options.zero != 0) {
            has_value = true;
          }
        } else if (options.zero != 0) {
          has_value = true;
        }
      }
      // With method -1 records are matched and counted, but field 404 is left as it is.
      if (has_value && options.method != -1) {
        const double current = cdt(c, 404);
        double write = value;
        bool do_write = true;
        // Method 0 adds to the present load: 3 in the model and 2 from the table give 5, where
        // method 1 would give 2.
        if (options.method == 0) write = value + current;
        if (options.method == 2) do_write = !(value > current);
        if (do_write && float(write) != float(current)) {
          run.save_cust(c, saved);
          SetCdtVal(c, 404, "", write);
        }
      }
      // Read only after field 404 may have been written, so the order of these two steps matters.
      const float load = float(cdt(c, 445) * units * status);
      const int32_t f = from[size_t(main)], t = to[size_t(main)];
      // The customer's design flag picks the sum: field 310 receives the adjusted one and field
      // 341 the fixed one. End numbers outside 1 to N are dropped.
      auto add = [&](int32_t node, double amount) {
        if (node < 1 || node > N) return;
        (design ? adjusted : fixed)[size_t(node)] += amount;
      };
      int code = int(cdt(c, 403));
      // Code 9 follows the flow in the main: 4 loads the to-node, -4 the from-node, and 0 splits
      // the load between both.
      if (code == 9) {
        const double flow = pdt(main, 12);
        code = flow > 0 ? 2 : flow == 0 ? 3 : 1;  // not a number: the from-node
      }
      if (code == 1) add(f, load);
      if (code == 2) add(t, load);
      // A load of 5 gives 2.5 to each end. Codes other than 1, 2 and 3 add nothing to either node.
      if (code == 3) {
        add(f, double(load) / 2);
        add(t, double(load) / 2);
      }
      // Counts customers, not units: one with 12 units raises its main's count by 1.
      if (units > 0) ++count[size_t(main)];
      ++g_stats.customers_loaded;
    }
    if (run.cancelled()) return exit();
  }

  // Node loads are written only after every customer is summed, so a cancel in the loop above
  // leaves all nodes with their old loads.
  for (int32_t n = 1; n <= N; ++n) {
    if (node_writable(n)) write_node(run, n, adjusted[size_t(n)], fixed[size_t(n)]);
    run.tick(" Updating Node Loads - ", n);
    if (run.cancelled()) return exit();
  }

  // Only the check brings the pipes' stored counts up to date, and only those that differ are
  // journaled and written. A pipe that lost its last customer gets 0.
  if (check) {
    for (int32_t p = 1; p <= P; ++p) {
      if (GetPdtChanged(p) >= 0 && GetFacActivePipe(p) != 0 && int32_t(pdt(p, 22)) != count[size_t(p)]) {
        run.save_pipe(p);
        SetPdtVal(p, 22, "", count[size_t(p)]);
        SetPdtVal(p, 32, "", 1);
        ++g_stats.pipes_written;
      }
      run.tick(" Updating Pipe Customer Counts - ", p);
      if (run.cancelled()) return exit();
    }
  }

  compare_result();

  if (group == Group::External) {
    if (database) {
      const int64_t n = int64_t(db.records.size());
      int64_t u = 0;
      double U = 0, T = 0;
      // Gathers the total T and the unmatched part U; the matched figures below are the
      // differences n - u and T - U.
      for (const DbRecord& r : db.records) {
        T += r.load;
        if (!r.used) ++u, U += r.load;
      }
      g_stats.records_unused = int32_t(u);
      // Back to the table's own unit and sign.
      if (factor != 0) U /= double(factor), T /= double(factor);
      const std::string load_format = nv::shell::Get_Num_Format(25);
      report_path = globals.Current_Model + ".unq.txt";
      bool report_failed = false;
      if (options.report != 0) {
        nv::platform::VbTextWriter out;
        if (out.open_replace(report_path)) {
          const bool address = !att.Desc_Field.empty();
          out.print_line("The Following Customers Were Not Found In The Model...");
          out.print_line("");
          out.print_line(address ? "Record\tID Number\tAddress\tLoad" : "Record\tID Number\tLoad");
          for (const DbRecord& r : db.records) {
            if (r.used) continue;
            out.print_line(number_text(r.number) + "\t" + r.key + "\t" + (address ? r.address + "\t" : "") +
                           nv::platform::format_double(r.load));
          }
          out.print_line("");
          out.print_line("Total Customers In Database = " + number_text(n));
          out.print_line("Total Assigned Customers = " + number_text(n - u));
          // An empty table has no unassigned share.
          out.print_line("Total Unassigned Customers = " + number_text(u) + " - " +
                         percent(n > 0 ? double(u) / double(n) : 0));
          out.print_line("");
          out.print_line("Total Database Load = " + nv::output::format_pattern(T, load_format));
          out.print_line("Total Assigned Load = " + nv::output::format_pattern(T - U, load_format));
          out.print_line("Total Unassigned Load = " + nv::output::format_pattern(U, load_format) +
                         (T != 0 ? " - " + percent(U / T) : std::string()));
          report_written = out.close();
        }
        // Covers a file that could not be opened as well as one that failed on closing. In both
        // cases the offer to open it is left out.
        report_failed = !report_written;
      }
      nv::shell::Set_Busy_Pointer(0);
      if (report_failed)
        nv::platform::msg_box(std::string(kReportWriteFailed) + report_path + "...", kTitleError,
                              NV_MB_CRITICAL);
      if (show != 0) {
        std::string text = "Customers In Database =  " + number_text(n) + "\r" +
                           "Customers Assigned = " + number_text(n - u) + "\r" +
                           "Customers Not Assigned = " + number_text(u) + "\r\r" +
                           "Total Load = " + nv::output::format_pattern(T, load_format) + "\r" +
                           "Unassigned Load = " + nv::output::format_pattern(U, load_format);
        // The question appears only when there are unmatched customers to look at; otherwise the
        // same figures come as a plain message.
        if (report_written && u > 0) {
          text += "\r\rThe Unassigned Customers Are Listed In " + report_path + "\r\rOpen The File Now...";
          if (nv::platform::msg_box(text, kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
            open_report = true;
            // With compare set, the result already holds a node number and must not be
            // overwritten.
            if (compare == 0) result = 1;
          }
        } else {
          nv::platform::msg_box(text, "", NV_MB_OK);
        }
      }
    } else {
      nv::shell::Set_Busy_Pointer(0);
      if (show != 0) nv::platform::msg_box(kUpdated, "", NV_MB_OK);
    }
  } else {
    nv::shell::Set_Busy_Pointer(0);
    // A table type that is neither absent, external nor linked ends without this message.
    if (show != 0 && (type == 0 || group == Group::Linked)) nv::platform::msg_box(kUpdated, "", NV_MB_OK);
  }
  // Marks the model unsaved and resets the solution state before exit can open the report.
  finish_model();
  return exit();
}

}  // namespace nv::analysis
