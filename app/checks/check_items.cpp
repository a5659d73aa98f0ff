// The node, connectivity, customer and flow-balance steps of the data check,
// and the connectivity repair of the Miscellaneous menu.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>

#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "checks/data_check.h"
#include "data/attributes/att_types.h"
#include "editing/edit_customers.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::checks {
namespace {

// The node's loads the check adds into one.
constexpr std::array<int32_t, 3> kLoadFields = {305, 310, 341};

double ndt(int32_t r, int32_t code) {
  char b[64] = {};
  return GetNdtVal(r, b, code);
}
double pdt(int32_t r, int32_t code) {
  char b[64] = {};
  return GetPdtVal(r, b, code);
}
double cdt(int32_t r, int32_t code) {
  char b[64] = {};
  return GetCdtVal(r, b, code);
}
std::string node_name(int32_t n) {
  std::string b(41, '\0');
  GetNdtVal(n, b.data(), 301);
  return nv::shell::Buffer_To_Text(b, 0);
}
std::string num(int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }
bool live(int16_t changed) { return changed >= 0; }

// Progress every tenth record; true when a cancel has arrived.
bool progress(const std::string& head, int32_t record) {
  if (record % 10 != 0) return false;
  show_status(head + num(record) + "...");
  nv::platform::process_events();
  return nv::shell::settings_globals().Dialog_Result != 0;
}

void set_node_flag(int32_t node, int16_t value, int16_t& new_step) {
  if (int16_t(ndt(node, 367)) == value) return;
  nv::editor::Undo_Save_Node(node, new_step, 0);
  SetNdtVal(node, 367, "", value);
}
void set_cust_flag(int32_t cust, int16_t value, int16_t& new_step) {
  if (int16_t(cdt(cust, 446)) == value) return;
  nv::editor::Undo_Save_Cust(cust, new_step, 0);
  FlagCust(cust, value);
}

// The distance under which two items stand at one place: a hundred times
// the coordinate tolerance, taken as the decimal it is set to (0.1 for
// 0.001), so that items exactly that far apart are not duplicates.
double duplicate_distance() {
  const float t = nv::editor::view_state().Coord_Tolerance;
  return 100 * nv::platform::vb_val(nv::platform::vb_cstr_single(t));
}

// Points by grid cell of the duplicate distance: the earlier points nearer
// than it, in record order. A cell is never smaller than a thousandth (a
// tolerance of 0 would make cells no grid index holds at state-plane
// coordinates), and a place past the grid's reach is held in its edge cell:
// points nearer than the distance still meet in neighbouring cells. A point
// that is not a number is near nothing, as its distance compares with none.
class PlaceIndex {
 public:
  explicit PlaceIndex(double d) : d_(d > 0 ? d : 1e-12), cell_(std::max(d_, 1e-3)) {}
  void add(int32_t record, double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return;
    cells_[key(cell(x), cell(y))].push_back({record, x, y});
  }
  std::vector<int32_t> near(double x, double y) const {
    std::vector<int32_t> out;
    if (std::isnan(x) || std::isnan(y)) return out;
    const int64_t gx = cell(x), gy = cell(y);
    for (int64_t i = gx - 1; i <= gx + 1; ++i)
      for (int64_t j = gy - 1; j <= gy + 1; ++j) {
        auto it = cells_.find(key(i, j));
        if (it == cells_.end()) continue;
        for (const auto& e : it->second)
          if (std::hypot(e.x - x, e.y - y) < d_) out.push_back(e.record);
      }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  struct Entry {
    int32_t record;
    double x, y;
  };
  int64_t cell(double v) const { return nv::platform::place_cell(v, cell_); }
  static uint64_t key(int64_t i, int64_t j) { return (uint64_t(i) * 0x9E3779B97F4A7C15ULL) ^ uint64_t(j); }
  double d_, cell_;
  std::unordered_map<uint64_t, std::vector<Entry>> cells_;
};

}  // namespace

void Check_Ndt(std::ostream& report, int16_t& new_step) {
  auto& run = data_check_run();
  const auto& lim = run.limits;
  Write_Err(report, "", 1);
  Write_Err(report, "Node Data...", 1);
  const int16_t mixing = int16_t(nv::model::Get_Hdr_Whole(29, INT16_MIN, INT16_MAX));
  const double dup = duplicate_distance();
  const int32_t n = int32_t(ndt(0, 368));
  bool found_any = false;
  int32_t i = 0;
  show_status(" Making Node Name List...");
  try {
    std::unordered_map<std::string, int32_t> first_named;
    PlaceIndex places(dup);
    std::vector<std::string> names(size_t(n) + 1);
    int32_t known = 0, unknown = 0;
    bool known_pressure = false;
    std::array<float, 4> reference{-1, -1, -1, -1};
    std::array<bool, 4> multiple{};
    for (i = 1; i <= n; ++i) {
      if (progress(" Checking Node", i)) break;
      set_node_flag(i, 0, new_step);
      if (!live(int16_t(GetNdtChanged(i)))) continue;
      if (run.Reportable_Only != 0 && GetFacReportNode(i) == 0) continue;
      bool found = false;
      const std::string name = node_name(i);
      if (name.empty()) {
        Write_Err(report, "Node: Record" + num(i) + " Has No Name", 0);
        found = true;
      } else {
        const std::string prefix = "Node: " + name + ", Record" + num(i) + ", ";
        std::vector<int32_t> covered;  // fields a finding here names
        auto say = [&](const std::string& t) {
          Write_Err(report, prefix + t, 0);
          found = true;
        };
        auto say_of = [&](int32_t code, const std::string& t) {
          covered.push_back(code);
          say(t);
        };
        const double x = ndt(i, 321), y = ndt(i, 322);
        // The first earlier node with this name or at this place, as a walk
        // over the earlier nodes in record order would meet it.
        auto named = first_named.find(name);
        const int32_t by_name = named == first_named.end() ? 0 : named->second;
        const auto close = places.near(x, y);
        const int32_t by_place = close.empty() ? 0 : close.front();
        if (by_name != 0 && (by_place == 0 || by_name <= by_place))
          say(" Has Duplicate Node Name Value");
        else if (by_place != 0)
          say(" Duplicate Location With Node " + names[size_t(by_place)]);
        const int16_t p_known = int16_t(ndt(i, 303)), l_known = int16_t(ndt(i, 306));
        if (p_known == 0) {
          known_pressure = true;
          const double p = ndt(i, 302);
          // What the solve refuses, by the same range, and only that: a
          // pressure past it is not also one that appears high or low.
          if (!nv::store::pressure_in_range(ndt(i, 364)))
            say_of(302, "Pressure Out Of Range");
          else if (p < lim[Pressure_Min])
            say_of(302, "Pressure Appears Low");
          else if (p > lim[Pressure_Max])
            say_of(302, "Pressure Appears High");
        }
        const float f = float(ndt(i, 363));
        if (f == 0) say("Unknown Load Dimensional Unit");
        if (ndt(i, 362) == 0) say("Unknown Pressure Dimensional Unit");
        // A load past the store's range is named by the table's line below,
        // once: not again as high or low.
        const bool load_past = std::any_of(kLoadFields.begin(), kLoadFields.end(), [&](int32_t code) {
          return ValueFitsField(1, i, code, ndt(i, code)) == 0;
        });
        if (l_known == 0 && f != 0 && !load_past) {
          const double L = std::abs(ndt(i, 310) / f + ndt(i, 305) + ndt(i, 341) / f);
          if (L < lim[Load_Min])
            say("Load Appears Low");
          else if (L > lim[Load_Max])
            say("Load Appears High");
        }
        const double t = ndt(i, 314), z = ndt(i, 345);
        if (t < lim[Temperature_Min])
          say("Temperature Appears Low");
        else if (t > lim[Temperature_Max])
          say("Temperature Appears High");
        if (z < lim[Elevation_Min])
          say("Elevation Appears Low");
        else if (z > lim[Elevation_Max])
          say("Elevation Appears High");
        (p_known == 1 ? unknown : known) += 1;
        (l_known == 1 ? unknown : known) += 1;
        if (p_known == 1 && l_known == 1) say("Has Two Unknown Values");
        if (p_known == 0 && l_known != 1) say("Has Two Known Values");
        const std::array<double, 4> props{std::abs(ndt(i, 318)), ndt(i, 319), ndt(i, 317), ndt(i, 320)};
        for (int k = 0; k < 4; ++k) {
          if (reference[size_t(k)] < 0)
            reference[size_t(k)] = float(props[size_t(k)]);
          else if (mixing == 0 && float(props[size_t(k)]) != reference[size_t(k)])
            multiple[size_t(k)] = true;
        }
        if (nv::editor::Node_Patm_Missing(i)) {
          // Under a method that computes it, none is an elevation past the
          // formula's range, which the solve refuses.
          const int16_t method = nv::model::header_globals().Patm_Method;
          if (method != 0 && method != 11 && nv::editor::method_patm_psia(method, 0) > 0)
            say("No Atmospheric Pressure At This Elevation");
          else
            say("No Atmospheric Pressure - Gauge Pressure Taken As Absolute");
        }
        // What the solve refuses, by the same ranges (an atmosphere of none
        // at its elevation is said above).
        const int16_t patm_method = nv::model::header_globals().Patm_Method;
        const double patm = nv::editor::Node_Solve_Patm_Psi(i);
        if ((patm > 0 || patm_method == 0 || patm_method == 11) && !nv::store::atmosphere_in_range(patm))
          say_of(316, "Atmospheric Pressure Out Of Range");
        if (ndt(i, 308) == 1) say("Base Load Turned 'Off'");
        if (ndt(i, 312) == 1) say("External Load Turned 'Off'");
        // What the open names and the solve refuses, by the store's table.
        say_fields_past_range(1, i, covered, say);
        names[size_t(i)] = name;
        first_named.emplace(name, i);
        places.add(i, x, y);
      }
      if (found) {
        found_any = true;
        if (run.Flag_Items != 0) set_node_flag(i, 4, new_step);
      }
    }
    // Model-wide findings count as findings of the section too.
    auto model_wide = [&](const std::string& line) {
      Write_Err(report, line, 0);
      found_any = true;
    };
    if (known != unknown)
      model_wide("Node: Knowns (" + std::to_string(known) + ") Not Equal To Unknowns (" +
                 std::to_string(unknown) + ")");
    if (!known_pressure) model_wide("Node: No Known Pressure Found");
    const char* props[4] = {"Specific Gravity Values", "Specific Heat Ratio Values", "Viscosity Values",
                            "Heating Values"};
    for (int k = 0; k < 4; ++k)
      if (multiple[size_t(k)]) model_wide(std::string("Node: Multiple ") + props[k] + " Found");
  } catch (const std::exception&) {
    Write_Err(report, "Node: Record" + num(i) + " Unknown Error", 0);
    found_any = true;
  }
  if (!found_any) Write_Err(report, "No Errors Found", 1);
}

void Ck_Connectivity(std::ostream& report, int16_t& new_step) {
  auto& run = data_check_run();
  const int32_t nodes = int32_t(ndt(0, 368)), pipes = int32_t(pdt(0, 100));
  const bool node_step = run.switches[Opt_Node_Data] != 0, pipe_step = run.switches[Opt_Pipe_Data] != 0;
  Write_Err(report, "", 1);
  Write_Err(report, "Connectivity...", 1);
  struct End {
    int32_t other, pipe;
  };
  std::vector<std::vector<End>> ends(size_t(nodes) + 1);
  bool found_any = false;
  auto valid = [&](int32_t k) { return k >= 1 && k <= nodes; };
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!pipe_step) set_pipe_flag(p, 0, new_step);
    if (!live(int16_t(GetPdtChanged(p)))) continue;
    if (run.Reportable_Only != 0 && GetFacReportPipe(p) == 0) continue;
    const int32_t f = int32_t(pdt(p, 81)), t = int32_t(pdt(p, 82));
    bool bad = false;
    if (!valid(f)) {
      Write_Err(report, "Connectivity: Pipe Record" + num(p) + " Bad From Node Number", 0);
      bad = true;
    } else {
      ends[size_t(f)].push_back({t, p});
    }
    if (!valid(t)) {
      Write_Err(report, "Connectivity: Pipe Record" + num(p) + " Bad To Node Number", 0);
      bad = true;
    } else {
      ends[size_t(t)].push_back({f, p});
    }
    if (bad) {
      found_any = true;
      if (run.Flag_Items != 0) set_pipe_flag(p, 4, new_step);
    }
    if (p % 100 == 0) {
      nv::platform::process_events();
      if (nv::shell::settings_globals().Dialog_Result != 0) break;
    }
  }
  auto reportable = [&](int32_t n) {
    return live(int16_t(GetNdtChanged(n))) && !(run.Reportable_Only != 0 && GetFacReportNode(n) == 0);
  };
  auto other_name = [&](int32_t k) { return valid(k) ? node_name(k) : std::string(); };
  for (int32_t n = 1; n <= nodes; ++n) {
    if (progress(" Connectivity Node Record", n)) break;
    if (!node_step) set_node_flag(n, 0, new_step);
    if (!reportable(n)) continue;
    const std::string prefix = "Connectivity: Node " + node_name(n);
    bool found = false;
    auto say = [&](const std::string& t) {
      Write_Err(report, prefix + t, 0);
      found = true;
    };
    const auto& e = ends[size_t(n)];
    const std::size_t c = e.size();
    if (c > 4) {
      say(c > 6 ? ", Is Connected To More Than Six Pipes" : ", Is Connected To More Than Four Pipes");
      for (const End& x : e) say(", Is Connected To Node " + other_name(x.other));
    }
    if (c == 0) say(", Is Not Connected To Any Pipes");
    for (std::size_t j = 0; j < c; ++j) {
      if (e[j].other == n) say(", Is Connected To Itself");
      for (std::size_t k = j + 1; k < c; ++k)
        if (e[j].other == e[k].other && e[j].other > n)
          say(", Connected To Node " + other_name(e[j].other) + " More Than Once");
    }
    if (c > 0) {
      const double fac = pdt(e[0].pipe, 17);
      bool differ = false, device = false;
      for (const End& x : e) {
        differ = differ || pdt(x.pipe, 17) != fac;
        const double h = pdt(x.pipe, 4);
        device = device || h == 1 || h == 2;
      }
      if (differ && !device) say(", Connected To Pipes With Different Facility Types");
    }
    if (found) {
      found_any = true;
      if (run.Flag_Items != 0) set_node_flag(n, 4, new_step);
    }
  }
  if (run.Check_Dead_Ends != 0) {
    for (int32_t n = 1; n <= nodes; ++n) {
      if (ends[size_t(n)].size() != 1 || !reportable(n)) continue;
      const double v = ndt(n, 306);
      bool dead = false;
      if (v == 0 || v == 3) dead = ndt(n, 305) == 0 && ndt(n, 310) == 0 && ndt(n, 341) == 0;
      if (v == 10 || v == 13) dead = true;
      if (!dead) continue;
      Write_Err(report, "Connectivity: Node " + node_name(n) + ", Dead End Node With No Load", 0);
      found_any = true;
      if (run.Flag_Items != 0) set_node_flag(n, 4, new_step);
    }
  }
  if (!found_any) Write_Err(report, "No Errors Found", 1);
}

void Ck_Cdt(std::ostream& report, int16_t& new_step) {
  auto& run = data_check_run();
  const int32_t pipes = int32_t(pdt(0, 100)), custs = int32_t(cdt(0, 448));
  Write_Err(report, "", 1);
  Write_Err(report, "Customer Data...", 1);
  // A limit past the 16-bit range stands at the range's end.
  auto count_limit = [](float v) {
    return int32_t(std::clamp(nv::platform::round_half_even(v), -32768.0, 32767.0));
  };
  const int32_t count_min = count_limit(run.limits[Unit_Count_Min]),
                count_max = count_limit(run.limits[Unit_Count_Max]);
  const float load_min = run.limits[Unit_Load_Min], load_max = run.limits[Unit_Load_Max];
  const bool data = run.switches[Opt_Customer_Data] != 0, ids = run.switches[Opt_Redundant_Link_IDs] != 0,
             places_on = run.switches[Opt_Redundant_Locations] != 0;
  if (ids || places_on) show_status(" Making Data List...");
  bool found_any = false;
  int32_t c = 0;
  try {
    const auto& att = nv::data::att_state().kinds[0].settings;
    if (att.File_Type != 0 && att.File_Type != 6 && att.File_Type != 7 && att.File_Type != 9) {
      std::string path = att.File_Name;
      if (att.Use_Model_Folder != 0)
        path = nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "\\" +
               nv::model::Get_File_Part(att.File_Name);
      if (nv::model::File_Exists(path, 0) == 0)
        Write_Err(report, "Customer: Assigned Attribute Table/File Not Found", 0);
    }
    PlaceIndex places(duplicate_distance());
    std::unordered_map<std::string, std::vector<int32_t>> with_id;
    // The closest-main searches look at a grid over the pipes, which stay
    // where they are while the customers are gone through.
    nv::store::NearestLinkSearchScope main_search(data && run.Compare_Closest_Main != 0);
    for (c = 1; c <= custs; ++c) {
      if (progress(" Checking Customer", c)) break;
      set_cust_flag(c, 0, new_step);
      if (!live(int16_t(GetCdtChanged(c)))) continue;
      if (run.Reportable_Only != 0 && GetFacReportCust(c) == 0) continue;
      const std::string prefix = "Customer: Record" + num(c) + ", ";
      bool found = false;
      std::vector<int32_t> covered;  // fields a finding here names
      auto say = [&](const std::string& t) {
        Write_Err(report, prefix + t, 0);
        found = true;
      };
      const int32_t main = int32_t(cdt(c, 433));
      // Run only for a redundancy test, the pass makes only that test.
      if (data) {
        if (main < 1 || main > pipes) say(" Invalid Pipe Assignment");
        if (cdt(c, 444) == 0) say(" Unknown Flow Dimensional Unit");
        const double U = cdt(c, 421);
        if (U <= 0)
          say("Invalid Unit Count Value");
        else if (U < count_min)
          say("Unit Count Appears Low");
        else if (U > count_max)
          say("Unit Count Appears High");
        const double W = cdt(c, 404);
        if (W > 0) say("Positive Load (Supply) Value");
        // A load past the store's range is named once, by the table's line.
        const bool load_past = ValueFitsField(3, c, 404, W) == 0;
        if (!load_past && std::abs(W) < load_min)
          say("Load Appears Low");
        else if (!load_past && std::abs(W) > load_max)
          say("Load Appears High");
        if (cdt(c, 426) == 0) say("Is Turned 'Off'");
        // What the open names and the solve refuses, by the store's table.
        say_fields_past_range(3, c, covered, say);
      }
      const double x = cdt(c, 406), y = cdt(c, 407);
      // Each customer names at most ten earlier ones: a model whose customers
      // all stand at one place must not write a report of square size.
      constexpr std::size_t kNamedDuplicates = 10;
      if (places_on) {
        const auto near = places.near(x, y);
        for (std::size_t k = 0; k < near.size() && k < kNamedDuplicates; ++k)
          say("Duplicate Location With Customer Record" + num(near[k]));
        places.add(c, x, y);
      }
      if (ids) {
        const std::string id = nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422), 0);
        if (id.empty()) {
          say("Has Empty Link ID Number");
        } else {
          auto& earlier = with_id[id];
          for (std::size_t k = 0; k < earlier.size() && k < kNamedDuplicates; ++k)
            say("Duplicate Link ID Number With Customer Record" + num(earlier[k]));
          if (earlier.size() < kNamedDuplicates) earlier.push_back(c);
        }
      }
      if (data && run.Compare_Closest_Main != 0) {
        double tx = x, ty = y;
        float h = 0;
        if (FindPipeWithTap(&tx, &ty, &h, 0) != main) say("Closest Main Not Assigned");
      }
      if (found) {
        found_any = true;
        if (run.Flag_Items != 0) set_cust_flag(c, 4, new_step);
      }
    }
  } catch (const std::exception&) {
    Write_Err(report, "Customer: Record" + num(c) + " Unknown Error", 0);
    found_any = true;
  }
  if (!found_any) Write_Err(report, "No Errors Found", 1);
}

void Ck_Node_Error(std::ostream& report, int16_t& new_step) {
  auto& run = data_check_run();
  Write_Err(report, "", 1);
  Write_Err(report, "Large Flow Balance Errors...", 1);
  // Without a solution the flows are not the network's: every node would
  // show an error that says nothing.
  const bool solved = nv::shell::helper_globals().Solution_Current != 0;
  // A note on what the step could not check, no finding of the model.
  if (!solved) Write_Err(report, "The Model Is Not Solved - Solve It To Check Flow Balance Errors", 1);
  const int32_t nodes = int32_t(ndt(0, 368)), pipes = int32_t(pdt(0, 100));
  const bool cleared = run.switches[Opt_Node_Data] != 0 || run.switches[Opt_Connectivity] != 0;
  std::vector<double> flow(size_t(pipes) + 1, 0);
  std::vector<std::vector<int32_t>> ends(size_t(nodes) + 1);
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!live(int16_t(GetPdtChanged(p)))) continue;
    if (run.Reportable_Only != 0 && GetFacReportPipe(p) == 0) continue;
    flow[size_t(p)] = pdt(p, 98);
    const int32_t f = int32_t(pdt(p, 81)), t = int32_t(pdt(p, 82));
    if (f >= 1 && f <= nodes) ends[size_t(f)].push_back(-p);
    if (t >= 1 && t <= nodes) ends[size_t(t)].push_back(p);
    if (p % 100 == 0) {
      nv::platform::process_events();
      if (nv::shell::settings_globals().Dialog_Result != 0) break;
    }
  }
  const double threshold = nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(11)) *
                           nv::shell::Get_Unit_Factor("QUS", nv::model::Get_Hdr_Text(12));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (progress(" Large Error Check Node Record", n)) break;
    if (!cleared) set_node_flag(n, 0, new_step);
    if (!solved || !live(int16_t(GetNdtChanged(n)))) continue;
    if (run.Reportable_Only != 0 && GetFacReportNode(n) == 0) continue;
    const double f = ndt(n, 363);
    // A node without a load unit has no balance to state.
    if (f == 0) continue;
    double E = f * (CalcNodeQBase(n) + CalcNodeQExt(n));
    for (int32_t e : ends[size_t(n)]) E += e < 0 ? -flow[size_t(-e)] : flow[size_t(e)];
    if (std::abs(E) < threshold) continue;
    std::string units(11, '\0');
    GetNdtVal(n, units.data(), 309);
    Write_Err(report,
              "Large Flow Balance Error: Node " + node_name(n) +
                  ", Error = " + nv::tables::format_number(E / f, nv::shell::Get_Num_Format(8)) + " " +
                  nv::shell::Buffer_To_Text(units, 0),
              0);
    if (run.Flag_Items != 0) set_node_flag(n, 4, new_step);
  }
}

void Check_Connectivity() {
  auto& g = nv::shell::settings_globals();
  const int32_t nodes = int32_t(ndt(0, 368)), pipes = int32_t(pdt(0, 100));
  std::vector<bool> used(size_t(nodes) + 1, false);
  nv::shell::Set_Busy_Pointer(-1);
  nv::shell::model_io_state().Model_Saved = 0;
  int16_t new_step = 1;
  int32_t corrupted = 0;
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!live(int16_t(GetPdtChanged(p)))) continue;
    int32_t f = int32_t(pdt(p, 81)), t = int32_t(pdt(p, 82));
    bool bad = false;
    for (int32_t* k : {&f, &t}) {
      if (*k >= 1 && *k <= nodes)
        used[size_t(*k)] = true;
      else
        *k = 0, bad = true;
    }
    if (!bad) continue;
    // Only the pipes it corrects are journalled and marked changed.
    ++corrupted;
    nv::editor::Undo_Save_Pipe(p, new_step, 0);
    SetPdtVal(p, 81, "", f);
    SetPdtVal(p, 82, "", t);
    SetPdtVal(p, 32, "", 1);
  }
  for (int32_t j = 1; j <= nodes; ++j) {
    if (used[size_t(j)] || !live(int16_t(GetNdtChanged(j)))) continue;
    // The same step takes the node deletions back.
    nv::editor::Undo_Save_Node(j, new_step, 0);
    DelNode(j);
  }
  nv::shell::Set_Busy_Pointer(0);
  if (corrupted == 0)
    nv::platform::msg_box("Connectivity Checked - No Errors Found...", "Norvanta Message...",
                          NV_MB_OK | NV_MB_INFORMATION);
  else if (corrupted == 1)
    nv::platform::msg_box("Connectivity Checked - 1 Pipe Was Found With Corrupted Node Numbers...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
  else
    nv::platform::msg_box(
        "Connectivity Checked - " + num(corrupted) + " Pipes Were Found With Corrupted Node Numbers...",
        "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
  nv::shell::Set_Solution_State(0);
  (void)g;
}

}  // namespace nv::checks
