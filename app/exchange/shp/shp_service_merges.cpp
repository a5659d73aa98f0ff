// The service-line merges from polyline shapefiles: each line gives a
// customer already in the model its tap, its inner points and its supply
// main. The single merge takes one record as one line; the multi-segment
// merge chains records end to end and lets a line end on another
// customer's service line as its branch. A run is one undo step, the
// customers' old lines, attachments and branch fields included.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editor/service_edits.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/shp_import_run.h"
#include "exchange/shp/shp_messages.h"
#include "platform/num_text.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "store/gis/shp_walk.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

using nv::store::ShpContent;
using nv::store::ShpParts;

namespace {

struct Pt {
  double x = 0, y = 0;
};

// The distance as the store's searches compare it: in single precision.
bool near(const Pt& a, const Pt& b, float tolerance) {
  return static_cast<float>(std::hypot(a.x - b.x, a.y - b.y)) <= tolerance;
}

// The store gives its "no tap" distance when a link has nothing to tap.
constexpr float kNoTap = 9999999.0f;

void log_detail(const std::string& text) { Import_Log_Line("", "", text, 0); }

double cdt(int32_t c, int32_t code) {
  char none[64] = {};
  return GetCdtVal(c, none, code);
}

// Points within a cell of a grid, so that a search near a point looks at
// the nine cells around it and not at every point.
class PointGrid {
 public:
  explicit PointGrid(float tolerance) : cell_(std::max(double(tolerance), 1e-9)) {}
  void add(const Pt& p, int32_t id) { cells_[key(cell(p.x), cell(p.y))].push_back(id); }
  // The lowest id near p for which take(id) holds, 0 when none.
  template <class F>
  int32_t lowest(const Pt& p, F take) const {
    int32_t best = 0;
    const int64_t cx = cell(p.x), cy = cell(p.y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto hit = cells_.find(key(i, j));
        if (hit == cells_.end()) continue;
        for (int32_t id : hit->second)
          if ((best == 0 || id < best) && take(id)) best = id;
      }
    return best;
  }

 private:
  int64_t cell(double v) const { return nv::platform::place_cell(v, cell_); }
  static uint64_t key(int64_t i, int64_t j) { return uint64_t(i) * 0x9E3779B97F4A7C15ull ^ uint64_t(j); }
  double cell_;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

// What both merges share: the checks, shpimp_s.ini, the shape type, and
// the writing of one line and its attachment.
struct ServiceRun : ShpImportRun {
  using ShpImportRun::ShpImportRun;
  // The pipes stay as they are through a run: the mains are looked up in
  // the store's grid over them.
  nv::store::NearestLinkSearchScope mains;
  ShpPipeSettings s;  // the service options share the pipe options' layout
  float tolerance = 0;
  int32_t customers = 0;  // those there at the start: the customer search's bound
  int32_t records = 0, services = 0, taps_missed = 0;

  // False when the run ends here (refused, or its settings missing).
  bool start() {
    char none[64] = {};
    const char* refused = nullptr;
    if (mode == 0)
      refused = msg::kServiceMustMerge;
    else if (GetPdtVal(0, none, 100) < 1)
      refused = msg::kNeedPipe;
    else if (GetCdtVal(0, none, 448) < 1)
      refused = msg::kNeedCust;
    if (refused) {
      // A refused run changed nothing and must not end as a success.
      nv::platform::msg_box(refused, msg::kTitleError, NV_MB_CRITICAL);
      result() = -1;
      return false;
    }
    std::string ini;
    if (!settings_file("shpimp_s.ini", ini)) return false;
    if (!Read_Shp_Pipe_Settings(ini, s)) {
      result() = -1;
      return false;
    }
    tolerance = coord_length(static_cast<float>(nv::shell::Text_To_Num(s.tolerance)));
    customers = static_cast<int32_t>(GetCdtVal(0, none, 448));
    int32_t type = 0;
    if (!read_main(type)) return false;
    if (type != 3 && type != 13 && type != 23) return refuse_type();
    return true;
  }

  // The points of a polyline record, part after part, transformed; false
  // for a null record or one whose counts do not fit its content.
  bool points(const ShpContent& c, std::vector<Pt>& out) {
    out.clear();
    ShpParts parts;
    if (c.size < 8) return false;
    if (!ShpImportRun::record_parts(c, parts, records)) return false;
    for (std::size_t k = 0; k < parts.parts(); ++k)
      for (int32_t i = parts.starts[k]; i < parts.starts[k + 1]; ++i) {
        const std::size_t at = parts.points_at + 16 * std::size_t(i);
        out.push_back(
            {Scale_Offset(s.scale, s.shift_x, c.f64(at)), Scale_Offset(s.scale, s.shift_y, c.f64(at + 8))});
        // A point that is no number refuses the whole line.
        if (!Import_Point_Fits(out.back().x, out.back().y, std::to_string(records))) return false;
      }
    return !out.empty();
  }

  // Writes a line whose first point lies at the customer and whose last is
  // the tap end. A main above 0 takes the tap on it; a main of 0 or below
  // leaves the tap at the end point. The customer's old line goes, so no
  // vertex of it hangs on the new tap. False, with nothing written, when
  // the tap cannot be placed on the main.
  bool write_line(int32_t cust, int32_t main, const std::vector<Pt>& line,
                  std::vector<int32_t>* added = nullptr) {
    Pt tap = line.back();
    if (main > 0) {
      float z = 0;
      int16_t leg = 0, legs = 0, at = 0;
      const float d = FindPipeTap(main, &tap.x, &tap.y, &z, &leg, &legs, &at, 0, 0);
      if (!(d >= 0 && d < kNoTap)) {
        ++taps_missed;
        return false;
      }
    }
    nv::editor::Undo_Save_Cust(cust, undo, 0);
    // The new line stands alone: a branch leaves its trunk, and a trunk's
    // old line goes with its branch point, so its branch stands alone too.
    if (const auto kind = static_cast<int32_t>(cdt(cust, 419)); kind == 1 || kind == 2) {
      const int32_t partner = FindCustByID(static_cast<int32_t>(cdt(cust, 420)));
      if (partner > 0 && partner != cust) {
        nv::editor::Undo_Save_Cust(partner, undo, 0);
        SetCdtVal(partner, 419, "", 0);
        SetCdtVal(partner, 420, "", 0);
        if (kind == 2) nv::editor::release_branch_vertex(partner, undo);
      }
      SetCdtVal(cust, 419, "", 0);
      SetCdtVal(cust, 420, "", 0);
    }
    const auto owner = static_cast<int32_t>(cdt(cust, 401));
    const auto old_first = static_cast<int32_t>(cdt(cust, 451)),
               old_last = static_cast<int32_t>(cdt(cust, 452));
    for (int32_t v = old_first; v >= 1 && v <= old_last; ++v) {
      if (static_cast<int32_t>(GetVtxVal(v, 801)) != owner) continue;
      nv::editor::Undo_Save_Vtx(v, undo, 0);
      KillVtx(v);
    }
    SetCdtVal(cust, 416, "", tap.x);
    SetCdtVal(cust, 417, "", tap.y);
    int32_t first = 0, last = 0;
    for (std::size_t i = line.size() - 1; i-- > 1;) {
      int32_t v = 0;
      Add_Import_Vertex(v, owner, line[i].x, line[i].y, 0, 1, undo);
      if (v == 0) break;
      if (added) added->push_back(v);
      if (first == 0) first = v;
      last = v;
    }
    // A last below the first clears the range: a line of two points.
    UpdateCXY(cust, first != 0 ? first : 1, last, 0, 0);
    SetCdtVal(cust, 418, "", cdt(cust, 451) != 0 ? 4 : 0);
    return true;
  }

  // Puts the customer on the main. An old attachment is released first,
  // so that no main counts the customer, nor its nodes its load, twice.
  void attach(int32_t cust, int32_t main) {
    if (cdt(cust, 433) > 0) nv::editor::Detach_Cust_From_Pipe(cust, 1, 1, undo);
    nv::editor::Attach_Cust_To_Pipe(cust, main, undo);
    SetCdtVal(cust, 433, "", main);
  }

  void finish(int32_t unused_or_missing, bool multi) {
    if (taps_missed != 0)
      nv::platform::msg_box("  Warning: " + std::to_string(taps_missed) + " Taps Not Found",
                            msg::kTitleMessage, NV_MB_EXCLAMATION);
    if (unused_or_missing != 0)
      nv::platform::msg_box(
          multi ? "  Warning: " + std::to_string(unused_or_missing) + " Service Segments Not Used"
                : "Warning: " + std::to_string(unused_or_missing) + " Customers Not Found",
          msg::kTitleMessage, NV_MB_EXCLAMATION);
    append_notes(import_today() + " - Service Data " + (mode == 0 ? "imported" : "merged") +
                 " From Shape File: " + path + "\r\n" +
                 "   Source File Dated: " + import_file_date(base + ".shp") + "\r\n" +
                 "   Fuzzy Tolerance: " + nv::platform::vb_cstr(nv::shell::Text_To_Num(s.tolerance)) + " " +
                 nv::shell::model_values().Unit_Names[2] + "\r\n");
    if (mode != 1) copy_projection();
    log_detail("Service Import Successful - " + std::to_string(services) + " Services Created");
  }
};

}  // namespace

void Import_SHP_Service(const std::string& path, int16_t mode, int16_t table) {
  ServiceRun run(path, mode, table);
  if (!run.start()) return;
  nv::store::LocationSearchScope places(run.tolerance);
  log_detail("Collecting Vertex Data");
  int32_t missing = 0;
  bool go = true;
  std::vector<Pt> pts;
  nv::store::walk_shp_records(run.file.data(), run.file.size(), [&](const ShpContent& c) {
    ++run.records;
    if (!run.progress(run.records, 11)) return go = false;
    if (!run.points(c, pts)) return true;  // a null record
    // The customer at the first point wins; the line is kept from it to the tap end.
    int32_t cust = FindCustFuzzy(pts.front().x, pts.front().y, run.tolerance, run.customers);
    if (cust <= 0) {
      cust = FindCustFuzzy(pts.back().x, pts.back().y, run.tolerance, run.customers);
      if (cust <= 0) {
        ++missing;
        return true;
      }
      std::reverse(pts.begin(), pts.end());
    }
    const int32_t main = FindPipeClosePno(pts.back().x, pts.back().y, run.tolerance);
    if (!run.write_line(cust, main, pts)) return true;
    ++run.services;
    if (main > 0) run.attach(cust, main);
    return true;
  });
  if (!go) return;
  Show_Record_Status(run.records);
  run.finish(missing, false);
}

void Import_SHP_Service_Multi(const std::string& path, int16_t mode, int16_t table) {
  ServiceRun run(path, mode, table);
  if (!run.start()) return;
  nv::store::LocationSearchScope places(run.tolerance);
  struct Segment {
    int32_t first = 0, last = 0;  // into the shared point list
    bool used = false;
  };
  std::vector<Segment> segs;
  std::vector<Pt> all, pts;
  segs.reserve(std::size_t(run.customers));
  all.reserve(std::size_t(run.customers));
  bool go = true;
  nv::store::walk_shp_records(run.file.data(), run.file.size(), [&](const ShpContent& c) {
    ++run.records;
    if (!run.progress(run.records, 11)) return go = false;
    if (!run.points(c, pts)) return true;
    segs.push_back({int32_t(all.size()), int32_t(all.size() + pts.size() - 1), false});
    all.insert(all.end(), pts.begin(), pts.end());
    return true;
  });
  if (!go) return;
  log_detail("Searching For Customers");

  // Segments by their end points and service-line vertices by place: the
  // searches keep the first in file and record order, as a scan would.
  PointGrid ends(run.tolerance), vertices(run.tolerance);
  for (std::size_t k = 0; k < segs.size(); ++k) {
    ends.add(all[std::size_t(segs[k].first)], int32_t(k) + 1);
    ends.add(all[std::size_t(segs[k].last)], int32_t(k) + 1);
  }
  auto service_vertex = [](int32_t v) {
    const auto type = static_cast<int32_t>(GetVtxVal(v, 802));
    return GetVtxVal(v, 801) != 0 && (type == 1 || type == 7);
  };
  for (int32_t v = 1, n = static_cast<int32_t>(GetVtxVal(0, 807)); v <= n; ++v)
    if (service_vertex(v)) vertices.add({GetVtxVal(v, 803), GetVtxVal(v, 804)}, v);

  std::vector<int32_t> line_segs, added;
  std::vector<Pt> line;
  auto append = [&](const Segment& s, bool forward) {
    if (forward)
      line.insert(line.end(), all.begin() + s.first, all.begin() + s.last + 1);
    else
      for (int32_t i = s.last; i >= s.first; --i) line.push_back(all[std::size_t(i)]);
  };
  for (std::size_t k = 0; k < segs.size(); ++k) {
    if (!run.progress(int32_t(k) + 1, 11)) return;
    if (segs[k].used) continue;
    const Segment& s = segs[k];
    line.clear(), line_segs.assign(1, int32_t(k));
    int32_t cust =
        FindCustFuzzy(all[std::size_t(s.first)].x, all[std::size_t(s.first)].y, run.tolerance, run.customers);
    if (cust > 0) {
      append(s, true);
    } else {
      cust =
          FindCustFuzzy(all[std::size_t(s.last)].x, all[std::size_t(s.last)].y, run.tolerance, run.customers);
      if (cust <= 0) continue;
      append(s, false);
    }
    if (cdt(cust, 433) != 0) continue;  // already on a main
    int32_t main = FindPipeClosePno(line.back().x, line.back().y, run.tolerance);
    bool give_up = false;
    for (int32_t more = 0; main == 0; ++more) {
      if (more == 6) {
        give_up = true;
        break;
      }
      // No segment of the line may come back into it.
      const Pt open = line.back();
      const int32_t next = ends.lowest(open, [&](int32_t id) {
        const Segment& t = segs[std::size_t(id - 1)];
        return !t.used && std::find(line_segs.begin(), line_segs.end(), id - 1) == line_segs.end() &&
               (near(all[std::size_t(t.first)], open, run.tolerance) ||
                near(all[std::size_t(t.last)], open, run.tolerance));
      });
      if (next == 0) break;
      const Segment& t = segs[std::size_t(next - 1)];
      append(t, near(all[std::size_t(t.first)], open, run.tolerance));
      line_segs.push_back(next - 1);
      main = FindPipeClosePno(line.back().x, line.back().y, run.tolerance);
    }
    if (give_up) continue;
    int32_t trunk = 0, branch_at = 0;
    if (main == 0) {
      const Pt open = line.back();
      branch_at = vertices.lowest(open, [&](int32_t v) {
        return service_vertex(v) && near({GetVtxVal(v, 803), GetVtxVal(v, 804)}, open, run.tolerance);
      });
      if (branch_at == 0) continue;
      trunk = FindCustByID(static_cast<int32_t>(GetVtxVal(branch_at, 801)));
      // A trunk takes one branch, and a branch needs its trunk's main.
      if (trunk <= 0 || cdt(trunk, 419) != 0 || cdt(trunk, 433) <= 0) continue;
      main = -static_cast<int32_t>(cdt(trunk, 433));
    }
    added.clear();
    if (!run.write_line(cust, main, line, &added)) continue;
    for (int32_t v : added) vertices.add({GetVtxVal(v, 803), GetVtxVal(v, 804)}, v);
    for (int32_t i : line_segs) segs[std::size_t(i)].used = true;
    ++run.services;
    if (trunk > 0) {
      nv::editor::Undo_Save_Cust(trunk, run.undo, 0);
      nv::editor::Undo_Save_Vtx(branch_at, run.undo, 0);
      SetCdtVal(trunk, 419, "", 1);
      SetCdtVal(cust, 419, "", 2);
      SetVtxVal(branch_at, 802, 7);
      SetCdtVal(trunk, 420, "", cdt(cust, 401));
      SetCdtVal(cust, 420, "", cdt(trunk, 401));
    }
    run.attach(cust, std::abs(main));
  }
  Show_Record_Status(int32_t(segs.size()));
  const auto unused =
      static_cast<int32_t>(std::count_if(segs.begin(), segs.end(), [](const Segment& s) { return !s.used; }));
  run.finish(unused, true);
}

}  // namespace nv::exchange
