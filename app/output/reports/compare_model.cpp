/*
 * Reports how a saved model differs from the open one by loading each saved record into slot 0 of
 * the store's arrays and comparing it there with a matched current record k. Nodes are matched by
 * place, pipes by ID or by place, customers by ID; a Pair then compares field after field and
 * prints a line for each difference. Slot 0 is shared state: a read replaces the record loaded
 * before it in the same table, so values needed later are copied out first. SlotKeeper puts the
 * slots back on whichever return is taken.
 */
#include "output/reports/compare_model.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "base/path_helpers.h"
#include "base/model_store_calls.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "lists/code_conversions.h"
#include "output/reports/store_reads.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// Integer and flag fields are compared after this narrowing to 16 bits, so two stored doubles that
// round to the same integer count as equal.
int16_t whole(double v) {
  int16_t out = 0;
  nv::platform::to_int16_half_even(v, out);
  return out;
}

// The mismatch lines of one matched pair: current record k against slot 0.
class Pair {
 public:
  // get must read the table that k indexes, and slot 0 of that table must already hold the
  // comparison record and keep it while the Pair is in use. The writer is held by reference and
  // has to outlive the Pair.
  Pair(nv::platform::VbTextWriter& out, StoreGet get, int32_t k, std::string id_text)
      : out_(out), get_(get), k_(k), id_(std::move(id_text)) {}
  // The prefix brings its own "= " and the ID follows directly, as in "Unit Count Mismatch: For
  // Customer ID = 12, Current Value = 3, Comparison Value = 4".
  void line(const std::string& prefix, const std::string& a, const std::string& b) {
    out_.print_line(prefix + id_ + ", Current Value = " + a + ", Comparison Value = " + b);
  }
  // list: the pick list the codes are shown by; empty for plain integers.
  void whole_field(int32_t code, const std::string& prefix, const char* list = nullptr) {
    // Equality is decided on the codes, not on the list texts, so two different codes are reported
    // even where their texts read alike.
    const int16_t a = whole(store_value(get_, k_, code)), b = whole(store_value(get_, 0, code));
    if (a == b) return;
    if (list)
      line(prefix, nv::lists::List_Code_To_Text(list, a), nv::lists::List_Code_To_Text(list, b));
    else
      line(prefix, std::to_string(a), std::to_string(b));
  }
  // A flag read as the store means it (record_flags.h), the tables and
  // exports alike: two values that read the same are no mismatch.
  void flag_field(int32_t code, const std::string& prefix, const char* on, const char* off) {
    const bool a = nv::store::flag_on(code, whole(store_value(get_, k_, code))),
               b = nv::store::flag_on(code, whole(store_value(get_, 0, code)));
    if (a != b) line(prefix, a ? on : off, b ? on : off);
  }
  void yes_no_field(int32_t code, const std::string& prefix) { flag_field(code, prefix, "Yes", "No"); }
  void on_off_field(int32_t code, const std::string& prefix) { flag_field(code, prefix, "On", "Off"); }
  // Compared by one field, written by another (the same unless given).
  void float_field(int32_t code, const std::string& prefix, int32_t shown = 0) {
    // Both sides are cut to single precision before an exact comparison; a difference that exists
    // only in the double's extra digits gives no line, and no tolerance is applied.
    const float a = static_cast<float>(store_value(get_, k_, code)),
                b = static_cast<float>(store_value(get_, 0, code));
    if (a == b) return;
    // A shown of 0 means the compared field is printed too. The node loads use the other form:
    // field 365 decides whether there is a mismatch, field 305 supplies the two printed numbers.
    const int32_t s = shown != 0 ? shown : code;
    line(prefix, nv::platform::vb_cstr_single(static_cast<float>(store_value(get_, k_, s))),
         nv::platform::vb_cstr_single(static_cast<float>(store_value(get_, 0, s))));
  }
  void text_field(int32_t code, const std::string& prefix) {
    const std::string a = store_text(get_, k_, code), b = store_text(get_, 0, code);
    if (a != b) line(prefix, a, b);
  }

 private:
  nv::platform::VbTextWriter& out_;
  StoreGet get_;
  int32_t k_;
  std::string id_;
};

// Opens a section of the report with both record counts. With 12 nodes here and 10 in the other
// model it adds "The Current Model Contains 2 More Node Records Than The Comparison Model."; equal
// counts end the section after the totals.
void counts(nv::platform::VbTextWriter& out, const char* title, const char* kind, int32_t current,
            int32_t other) {
  out.print_line("");
  out.print_line(std::string(title) + "...");
  out.print_line("");
  out.print_line(std::string("Current Model ") + kind + " Count: " + std::to_string(current));
  out.print_line(std::string("Comparison Model ") + kind + " Count: " + std::to_string(other));
  out.print_line("");
  if (current == other) return;
  out.print_line("The Current Model Contains " + std::to_string(std::abs(current - other)) +
                 (current > other ? " More " : " Less ") + kind + " Records Than The Comparison Model.");
  out.print_line("");
}

// The first live record of each ID, read once instead of a search a record.
std::unordered_map<int32_t, int32_t> first_of_ids(int32_t count, StoreGet get, int32_t id_code,
                                                  int32_t (*changed)(int32_t)) {
  // try_emplace leaves an existing entry alone, so a repeated ID keeps its lowest record: IDs 7,
  // 9, 7 in records 1 to 3 give 7 -> 1 and 9 -> 2. Records with a negative changed value are
  // passed over.
  std::unordered_map<int32_t, int32_t> out;
  for (int32_t r = 1; r <= count; ++r)
    if (changed(r) >= 0) out.try_emplace(static_cast<int32_t>(store_value(get, r, id_code)), r);
  return out;
}

// Slot 0 of the node, link and customer arrays is the store's template
// record: the comparison reads through it and puts it back.
struct SlotKeeper {
  // The copies are taken when the object is built, so it has to exist before the first record is
  // read from a file. An array without an address gives a default record, which is not written
  // back while the address stays null.
  Ndt node = GetNdtAddress() ? GetNdtAddress()[0] : Ndt{};
  Pdt pipe = GetPdtAddress() ? GetPdtAddress()[0] : Pdt{};
  Cdt cust = GetCdtAddress() ? GetCdtAddress()[0] : Cdt{};
  ~SlotKeeper() {
    // The address is asked for again here instead of being remembered from construction.
    if (GetNdtAddress()) GetNdtAddress()[0] = node;
    if (GetPdtAddress()) GetPdtAddress()[0] = pipe;
    if (GetCdtAddress()) GetCdtAddress()[0] = cust;
  }
};

// A handle of -1 means not open, and the tests for the optional files rely on that with their >= 0
// checks.
struct Files {
  int32_t pipes = -1, nodes = -1, custs = -1, vertices = -1;
  ~Files() {
    for (int32_t h : {pipes, nodes, custs}) FileClose(h);
    FileFree();
  }
};

}  // namespace

// The item numbers are the keys that CompareOptions::has looks up. Row 138 compares no field of
// its own: it switches the matching of pipes from ID to location.
const std::array<CompareRow, 11>& compare_rows() {
  static const std::array<CompareRow, 11> rows = {{
      {"Node Design Factor Application Settings", 307},
      {"Node Elevation Values", 345},
      {"Node Hydraulic Status", 360},
      {"Node Load Status", 308},
      {"Node Load Values", 305},
      {"Node Name Values", 301},
      {"Node Pressure Values", 302},
      {"Node XY Locations", 379},
      {"Pipe Length", 9},
      {"Pipe Size/Type Codes", 7},
      {"Pipe XY Locations", 138},
  }};
  return rows;
}

// Folder and file name are joined as they are, so Settings_Folder has to end with its own
// separator.
std::string compare_options_path() {
  return nv::shell::settings_globals().Settings_Folder + "CompareModel.ini";
}

// The refusals with a message all come before open_replace, so an earlier .cmp file is still
// untouched when one of them returns false. Both model names are paths without an extension; the
// extensions are added here.
bool Write_Compare_Report(const std::string& current_model, const std::string& other,
                          const CompareOptions& o) {
  using nv::shell::msg::kTitleError;
  const std::string report = current_model + ".cmp";
  const int16_t state = nv::model::File_Exists(report, 1);
  if (state == 2) {
    nv::platform::msg_box(
        "The Temporary Report File " + report + " Is Read-only. The Report Cannot Be Created...", kTitleError,
        NV_MB_CRITICAL);
    return false;
  }
  // Built ahead of the files and of any read into slot 0. Locals are destroyed in reverse order,
  // so the files are let go first and the template records go back last.
  SlotKeeper keep;
  Files f;
  const auto open = [&](const char* ext) {
    return FileOpen(nv::shell::to_native_path(other + ext).c_str(), 0);
  };
  f.pipes = open(".pdt");
  if (f.pipes < 0) {
    nv::platform::msg_box("Error Opening The Compare To Pipe File...", kTitleError, NV_MB_CRITICAL);
    return false;
  }
  f.nodes = open(".ndt");
  if (f.nodes < 0) {
    // Nothing is written, so no report is shown either.
    nv::platform::msg_box("Error Opening The Compare To Node File...", kTitleError, NV_MB_CRITICAL);
    return false;
  }
  // These two files may be missing. Without .cdt the customer section holds only a notice, or is
  // left out when the current model has no customers either; without .vtx the pipe search by
  // location gets no intermediate points.
  f.custs = open(".cdt");
  f.vertices = open(".vtx");
  // Either model's value past its field's range would be printed as
  // another number (a byte of 256 as its low byte): the records are named
  // and no report is written.
  std::string past;
  // The current model is looked at first and the files only if nothing was found there, so the
  // message speaks of one model at a time.
  if (nv::shell::Records_Past_Range_Look() > 0)
    past = nv::shell::Records_Past_Range_Text(true, " In The Current Model - No Report Was Written:");
  else if (FileRecordsPastRange(f.nodes, f.pipes, f.custs, f.vertices) > 0)
    past = nv::shell::Records_Past_Range_Text(false, " In The Comparison Model - No Report Was Written:");
  if (!past.empty()) {
    nv::platform::msg_box(past, kTitleError, NV_MB_CRITICAL);
    return false;
  }
  // The getters ask for a text buffer; the calls in this function use only the number they return
  // and never read b.
  char b[64] = {};
  const int32_t other_pipes = FileRecCount(f.pipes, static_cast<int16_t>(FilePdtSize()));
  const int32_t other_nodes = FileRecCount(f.nodes, static_cast<int16_t>(FileNdtSize()));
  // An optional file that did not open counts as 0 records, which keeps the later loops and range
  // tests from reading through its handle.
  const int32_t other_custs = f.custs >= 0 ? FileRecCount(f.custs, static_cast<int16_t>(FileCdtSize())) : 0;
  const int32_t other_vertices = f.vertices >= 0 ? FileRecCount(f.vertices, 26) : 0;
  const int32_t pipes = static_cast<int32_t>(GetPdtVal(0, b, 100));
  const int32_t nodes = static_cast<int32_t>(GetNdtVal(0, b, 368));
  const int32_t custs = static_cast<int32_t>(GetCdtVal(0, b, 448));

  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(report))) return false;
  out.print_line("Current Model: " + current_model);
  out.print_line("Comparison Model: " + other);
  counts(out, "Node Summary", "Node", nodes, other_nodes);
  // Every node and pipe of the other model is sought by location in this
  // one, which stays as it is meanwhile: search through a grid.
  struct LocationSearch {
    // Begin and end are tied to a local object, so the search stays set up through the node and
    // pipe sections and ends on leaving the function. It is begun with the same tolerance that the
    // find calls below pass.
    explicit LocationSearch(float tolerance) { BeginLocationSearch(tolerance); }
    ~LocationSearch() { EndLocationSearch(); }
  } location_search(o.tolerance);
  for (int32_t i = 1; i <= other_nodes; ++i) {
    // Record numbers start at 1. A successful read leaves the comparison node in slot 0, where the
    // lines below read it; a negative result skips the record.
    if (FileGetNdt(f.nodes, i, 0) < 0) continue;
    // A node with no counterpart within the tolerance gets no line of its own, unlike a pipe; only
    // the counts above can hint at it.
    const int32_t k = FindNodeFuzzy(GetNdtVal(0, b, 321), GetNdtVal(0, b, 322), o.tolerance);
    if (k == 0) continue;
    // The ID printed is the current model's. Nodes are paired by place, so the comparison node may
    // carry another ID.
    Pair p(out, GetNdtVal, k, std::to_string(static_cast<int32_t>(GetNdtVal(k, b, 377))));
    if (o.has(301)) p.text_field(301, "Name Mismatch: For Node ID = ");
    if (o.has(305)) {
      p.yes_no_field(306, "Load Known Mismatch: For Node ID = ");
      const int16_t known_a = whole(GetNdtVal(k, b, 306)), known_b = whole(GetNdtVal(0, b, 306));
      // The loads are compared only when neither model has the load marked as known. With flags 0
      // and 1 the report gets the Load Known line alone.
      if (known_a == known_b && known_a == 0) p.float_field(365, "Base Load Mismatch: For Node ID = ", 305);
      p.float_field(310, "External Load Mismatch: For Node ID = ");
    }
    if (o.has(302)) {
      p.yes_no_field(303, "Pressure Known Mismatch: For Node ID = ");
      const int16_t known_a = whole(GetNdtVal(k, b, 303)), known_b = whole(GetNdtVal(0, b, 303));
      // Same rule as for loads: both known flags must be 0, then field 364 decides and field 302
      // is printed.
      if (known_a == known_b && known_a == 0) p.float_field(364, "Pressure Mismatch: For Node ID = ", 302);
    }
    // One checked row covers two store flags, base load and external load; row 308 below does the
    // same for the load status.
    if (o.has(307)) {
      p.yes_no_field(307, "Base Load Design Factor Mismatch: For Node ID = ");
      p.yes_no_field(311, "External Load Design Factor Mismatch: For Node ID = ");
    }
    if (o.has(360)) p.on_off_field(360, "Hydraulic Status Mismatch: For Node ID = ");
    if (o.has(308)) {
      p.on_off_field(308, "Base Load Status Mismatch: For Node ID = ");
      p.on_off_field(312, "External Load Status Mismatch: For Node ID = ");
    }
    if (o.has(345)) p.float_field(345, "Elevation Mismatch: For Node ID = ");
  }

  counts(out, "Pipe Summary", "Pipe", pipes, other_pipes);
  const auto pipe_ids = first_of_ids(pipes, GetPdtVal, 1, GetPdtChanged);
  const bool by_location = o.has(138);
  // A comparison node by record, from the node file; false outside it.
  const auto other_node = [&](double index, double& x, double& y, float& z) {
    // Loads the node slot, so the first end's coordinates are copied out before the second end
    // replaces them. The pipe record is in another array and stays loaded. The range test comes
    // first, so a bad index is never used for a read.
    const int32_t n = static_cast<int32_t>(index);
    if (n < 1 || n > other_nodes || FileGetNdt(f.nodes, n, 0) < 0) return false;
    x = GetNdtVal(0, b, 321);
    y = GetNdtVal(0, b, 322);
    z = static_cast<float>(GetNdtVal(0, b, 313));
    return true;
  };
  for (int32_t i = 1; i <= other_pipes; ++i) {
    if (FileGetPdt(f.pipes, i, 0) < 0) continue;
    const int32_t id = static_cast<int32_t>(GetPdtVal(0, b, 1));
    int32_t k = 0;
    if (!by_location) {
      // 0 can stand for "no match" because live records are numbered from 1; the location search
      // uses the same value.
      auto it = pipe_ids.find(id);
      k = it == pipe_ids.end() ? 0 : it->second;
    } else {
      // Fields 81 and 82 hold the record numbers of the end nodes, not their IDs; 139 and 140
      // bound the pipe's run of vertex records.
      const double from = GetPdtVal(0, b, 81), to = GetPdtVal(0, b, 82);
      const double style = GetPdtVal(0, b, 28), first = GetPdtVal(0, b, 139), last = GetPdtVal(0, b, 140);
      std::vector<double> vx, vy;
      if (style == 4 && f.vertices >= 0 && first != 0 && last != 0) {
        // Both ends are included: first 5 and last 8 give four points. If the file holds only 6
        // records, the loop stops after 5 and 6 and the search runs with those two.
        for (int32_t r = static_cast<int32_t>(first); r <= static_cast<int32_t>(last) && r <= other_vertices;
             ++r) {
          if (FileGetVtx(f.vertices, r, 0) < 0) break;
          vx.push_back(GetVtxVal(0, 803));
          vy.push_back(GetVtxVal(0, 804));
        }
      }
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      float z1 = 0, z2 = 0;
      // An end outside the node file matches nothing, rather than the node read before.
      if (other_node(from, x1, y1, z1) && other_node(to, x2, y2, z2))
        k = FindPipeByLocation(x1, y1, z1, x2, y2, z2, vx.data(), vy.data(), static_cast<int32_t>(vx.size()),
                               o.tolerance);
    }
    // Here the comparison model's ID is printed, since a pipe that is not found has no current
    // record to take one from.
    const std::string id_text = std::to_string(id);
    if (k == 0) {
      out.print_line("Pipe Not Found: Pipe ID = " + id_text +
                     " From The Comparison Model Not Found In The Current Model.");
      continue;
    }
    const int16_t type_a = whole(GetPdtVal(k, b, 4)), type_b = whole(GetPdtVal(0, b, 4));
    Pair p(out, GetPdtVal, k, id_text);
    // Pipes of different hydraulic type get this one line and no further comparison, so below this
    // block type_a also stands for type_b.
    if (type_a != type_b) {
      p.line("Hydrualic Type Mismatch: For Pipe ID = ", nv::lists::List_Code_To_Text("HYD_TYPE", type_a),
             nv::lists::List_Code_To_Text("HYD_TYPE", type_b));
      continue;
    }
    p.text_field(7, "Size/Type Mismatch: For Pipe ID = ");
    p.on_off_field(6, "Hydrualic Status Mismatch: For Pipe ID = ");
    // The flow equation is compared for types 0 and 5 only, and the fitting count further down for
    // type 0 only.
    if (type_a == 0 || type_a == 5) {
      const int16_t eq_a = whole(GetPdtVal(k, b, 5)), eq_b = whole(GetPdtVal(0, b, 5));
      if (eq_a != eq_b)
        p.line("Equation Mismatch: For Pipe ID = ", nv::lists::Flow_Eq_Name(eq_a),
               nv::lists::Flow_Eq_Name(eq_b));
    }
    if (type_a == 0) p.whole_field(18, "Fitting Count Mismatch: For Pipe ID = ");
  }

  // With no customers on either side the section is left out entirely.
  if (custs != 0 || other_custs != 0) {
    counts(out, "Customer Summary", "Customer", custs, other_custs);
    if (f.custs < 0) {
      out.print_line("The Comparison Customer File Could Not Be Opened Or Does Not Exist.");
      out.print_line("");
    } else {
      const auto cust_ids = first_of_ids(custs, GetCdtVal, 401, GetCdtChanged);
      for (int32_t i = 1; i <= other_custs; ++i) {
        if (FileGetCdt(f.custs, i, 0) < 0) continue;
        const int32_t id = static_cast<int32_t>(GetCdtVal(0, b, 401));
        auto it = cust_ids.find(id);
        // A customer ID unknown to the current model is skipped without a line; the count summary
        // is the only trace of it.
        if (it == cust_ids.end()) continue;
        const int32_t k = it->second;
        // Supply mains compared by their pipe IDs: the comparison main is
        // read from the pipe file, the current one from the model.
        const int32_t main_record = static_cast<int32_t>(GetCdtVal(0, b, 433));
        // 0 stands for no main, whether the record number is out of range or the read failed, so
        // two customers without a main agree. The read replaces the pipe in slot 0, which the
        // finished pipe loop no longer needs, and leaves the customer slot alone.
        int32_t other_main = 0;
        if (main_record >= 1 && main_record <= other_pipes && FileGetPdt(f.pipes, main_record, 0) >= 0)
          other_main = static_cast<int32_t>(GetPdtVal(0, b, 1));
        const int32_t current_record = static_cast<int32_t>(GetCdtVal(k, b, 433));
        const int32_t current_main = current_record >= 1 && current_record <= pipes
                                         ? static_cast<int32_t>(GetPdtVal(current_record, b, 1))
                                         : 0;
        const std::string id_text = std::to_string(id);
        // Record numbers differ between models, so IDs are compared: main record 12 here and 15
        // there are equal if both pipes have ID 40.
        if (current_main != other_main) out.print_line("Supply Main Mismatch: Customer ID = " + id_text);
        Pair p(out, GetCdtVal, k, id_text);
        p.float_field(445, "Per Unit Load Mismatch: For Customer ID = ");
        p.whole_field(421, "Unit Count Mismatch: For Customer ID = ");
        p.whole_field(403, "Node Application Mismatch: For Customer ID = ", "LOAD_APP_SHORT");
        p.yes_no_field(427, "Design Factor Mismatch: For Customer ID = ");
        p.on_off_field(426, "Load Status Mismatch: For Customer ID = ");
      }
    }
  }
  // The result of closing the writer decides the return value, so success is reported only after
  // the close.
  return out.close();
}

}  // namespace nv::output
