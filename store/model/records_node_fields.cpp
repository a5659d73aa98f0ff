// Node fields by code, and the node load helpers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/node_numbers.h"
#include "store/model/pressure_units.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"
#include "store/model/saved_stamps.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// By the scale the one unit table gives the base conditions' temperature
// unit (Celsius with the program's 491.67).
double absolute_temperature(const Ndt& n) {
  // One unit holds for all nodes. In the first three cases 60 becomes 519.67, 20 becomes 527.67
  // and 300 becomes 540, all in degrees Rankine; the default case returns the temperature
  // unchanged.
  switch (temperature_code()) {
    case 0:
      return static_cast<float>(n.Temperature + 459.67);
    case 1:
      return static_cast<float>(n.Temperature * 1.8 + 491.67);
    case 2:
      return static_cast<float>(n.Temperature * 1.8);
    default:
      return n.Temperature;
  }
}

// The balance of the links at each node while a reader holds them: one
// pass over the links instead of one a node read. Summed in link order, as
// the pass of a single node does, so a held read gives the same value.
struct BalanceHold {
  // Number of holds still open. Holds may nest, and the sums are kept until the last one is
  // released.
  int32_t depth = 0;
  // False until the first read under a hold has built the sums.
  bool ready = false;
  // Net flow into each node in base units, indexed by node number.
  std::vector<double> sum;
  // Marks nodes that have at least one link, since a sum of 0 can also come from flows that
  // cancel.
  std::vector<uint8_t> any;
};
// The one shared instance: HoldNodeBalances opens and closes the hold, and link_balance fills and
// reads it.
BalanceHold& balance_hold() {
  static BalanceHold h;
  return h;
}

// Every link at the node counts here, not only the first six that the link
// list of a node holds: a node with more links would show a false error.
void link_balance(int32_t index, double& sum, bool& any) {
  auto& r = records();
  BalanceHold& h = balance_hold();
  // Under a hold the first read adds up all nodes at once and later reads only look up their
  // index. The sums are not renewed while the hold lasts, so a flow, an end or a factor changed
  // meanwhile does not show until it is released and taken again.
  if (h.depth > 0) {
    if (!h.ready) {
      // Sized by the slots and not by the count, so a link may name any node the array has room
      // for.
      const size_t n = static_cast<size_t>(std::max(r.ndt.slots, 0));
      h.sum.assign(n, 0.0);
      h.any.assign(n, 0);
      for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
        const Pdt& p = r.pdt.data[i];
        // Links with a negative DataChanged take no part in the balance; connected_pipe_count
        // leaves them out too.
        if (p.DataChanged < 0) continue;
        const double q = static_cast<double>(p.FlowRate) * p.FlowUnitsFactor;
        // Flow leaves at FromNode and arrives at ToNode: a flow of 50 from node 1 to node 2 adds
        // -50 to node 1 and +50 to node 2. Ends outside the array are skipped, so they cannot
        // write past it.
        if (p.FromNode >= 0 && static_cast<size_t>(p.FromNode) < n) {
          h.sum[size_t(p.FromNode)] -= q;
          h.any[size_t(p.FromNode)] = 1;
        }
        if (p.ToNode >= 0 && static_cast<size_t>(p.ToNode) < n) {
          h.sum[size_t(p.ToNode)] += q;
          h.any[size_t(p.ToNode)] = 1;
        }
      }
      h.ready = true;
    }
    // An index beyond the held sums falls through to the single pass below.
    if (index >= 0 && static_cast<size_t>(index) < h.sum.size()) {
      sum = h.sum[size_t(index)];
      any = h.any[size_t(index)] != 0;
      return;
    }
  }
  sum = 0;
  any = false;
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    const double q = static_cast<double>(p.FlowRate) * p.FlowUnitsFactor;
    // Two separate tests and no else, so a link with both ends at this node cancels itself out, as
    // it does in the held pass. The skip and the signs must stay the same in both passes.
    if (p.FromNode == index) {
      sum -= q;
      any = true;
    }
    if (p.ToNode == index) {
      sum += q;
      any = true;
    }
  }
}

// How far the node is from balance, in its own load unit. Returns -1 when either load status is
// set and 0 when no link touches the node. A net inflow of 40 with loads of -40 gives 0, and with
// loads of -35 it gives 5.
double flow_error(int32_t index, const Ndt& n) {
  if (n.LoadStatusBase != 0 || n.LoadStatusExt != 0) return -1;
  double sum = 0;
  bool any = false;
  link_balance(index, sum, any);
  if (!any) return 0;
  // The link sum is in base units and the two loads are in the node's unit, so the sum is divided
  // by the factor before they are added.
  return std::fabs(CalcNodeQExt(index) + (CalcNodeQBase(index) + sum / n.LoadUnitsFactor));
}

// Stops at six, so a result of 6 means six or more. A link with both ends at the node counts once.
int32_t connected_pipe_count(int32_t index) {
  auto& r = records();
  int32_t k = 0;
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    if (p.FromNode == index || p.ToNode == index)
      if (++k == 6) break;
  }
  return k;
}

}  // namespace

// Reads one field by its code, in the same way as GetPdtVal: codes 301, 304, 309 and 359 fill text
// and return 1, and the rest return a number. The -1 for a bad index or an unknown code is also a
// proper answer of code 375, so it has to be judged by the code asked for.
NV_EXPORT double GetNdtVal(int32_t index, char* text, int32_t code) {
  // A record file's record size holds with no model in the store (a run
  // file's models are read from their files).
  if (code == 397) return 220;
  auto& r = records();
  if (index < 0 || index > r.ndt.count) return -1;
  Ndt* np = r.ndt.at(index);
  if (!np) return -1;
  const Ndt& n = *np;
  const NXY* d = r.nxy.at(index);
  switch (code) {
    case 301:
      copy_out(text, n.Name);
      return 1;
    case 302:
      return n.Pressure;
    case 303:
      return n.PressureKnown;
    case 304:
      copy_out(text, n.PressureUnits);
      return 1;
    case 305:
      return n.LoadBase;
    case 306:
      return n.LoadKnown;
    case 307:
      return n.AdjustBaseQByDF;
    case 308:
      return n.LoadStatusBase;
    case 309:
      copy_out(text, n.LoadUnits);
      return 1;
    case 310:
      return n.LoadExternal;
    case 311:
      return n.AdjustExtQByDF;
    case 312:
      return n.LoadStatusExt;
    case 313:
      return n.Z;
    case 314:
      return n.Temperature;
    case 315:
      return n.TemperatureKnown;
    case 316:
      return n.AtmPressure;
    case 317:
      return n.Viscosity;
    case 318:
      return n.SpecificGravity;
    case 319:
      return n.SpecificHeatRatio;
    case 320:
      return n.HeatingValue;
    case 321:
      return n.X;
    case 322:
      return n.Y;
    case 323:
      return n.TextOffsetX;
    case 324:
      return n.TextOffsetY;
    case 325:
      return n.TextRotation;
    case 326:
      return n.TextDisplay;
    case 328:
      return n.SymbolColor;
    case 329:
      return n.SymbolSize;
    case 330:
      return n.SymbolStyle;
    case 331:
      return n.ProfileDataType;
    case 332:
      return n.DataChanged;
    case 333:
      return n.SpecificGravity > 0 ? 1 : 0;
    case 341:
      return n.LoadExternalFixed;
    case 345:
      return n.Elevation;
    case 346:
      return n.AuxiliaryFlag;
    case 348:
      return n.LinkToDatabase;
    case 350:
      return connected_pipe_count(index);
    case 359:
      format_date(n.DateChanged, text);
      return 1;
    case 360:
      return n.HydraulicStatus;
    case 362:
      return n.PressureUnitsFactor;
    case 363:
      return n.LoadUnitsFactor;
    case 364:
      // The sign of the factor is dropped, so only its size scales the pressure.
      return static_cast<double>(n.Pressure) * std::fabs(n.PressureUnitsFactor);
    case 365:
      return static_cast<double>(n.LoadBase) * n.LoadUnitsFactor;
    case 366:
      return absolute_temperature(n);
    case 367:
      return n.Flag;
    case 368:
      return r.ndt.count;
    case 369:
      return r.max_node_id;
    case 370:
      return r.max_node_name;
    case 371:
      return n.HydraulicType;
    case 372:
      return live_nodes();
    case 375:
      return flow_error(index, n);
    case 376:
      return d ? d->DisplayFlag : 0;
    case 377:
      return n.InternalID;
    case 380:
      return n.CalibrationValue;
    case 381:
      return n.CalibrationType;
    case 382:
      // Positive when the model's value lies above the calibration value. Type 1 compares
      // pressures and type 2 base loads; any other type has nothing to compare and gives 0.
      if (n.CalibrationType == 1) return static_cast<double>(n.Pressure) - n.CalibrationValue;
      if (n.CalibrationType == 2) return static_cast<double>(n.LoadBase) - n.CalibrationValue;
      return 0;
    case 383: {
      // The difference of code 382 as a percentage of the model's own value, not of the
      // calibration value. A load of 105 against 100 gives 5 / 105 * 100 = 4.76. Pressures are
      // measured against the absolute pressure: 60 against 58 with an atmosphere of 14.7 gives 2 /
      // 74.7 * 100 = 2.68.
      double num = 0, den = 0;
      if (n.CalibrationType == 1) {
        num = static_cast<double>(n.Pressure) - n.CalibrationValue;
        // The atmosphere is held in the base pressure's unit, the
        // pressure in the node's own.
        const double puf = std::fabs(n.PressureUnitsFactor) != 0 ? std::fabs(n.PressureUnitsFactor) : 1.0;
        den =
            static_cast<double>(n.Pressure) +
            atmosphere_to_add(std::string_view(n.PressureUnits, sizeof n.PressureUnits), atmosphere_psi(n)) /
                puf;
      } else if (n.CalibrationType == 2) {
        num = static_cast<double>(n.LoadBase) - n.CalibrationValue;
        den = n.LoadBase;
      }
      return den == 0 ? 0 : num / den * 100;
    }
    case 384:
      return d ? d->Solution : 0;
    case 397:
      return 220;
    default:
      field_code_error("getndt", code);
      return -1;
  }
}

// Writes one field by its code, following the steps of SetPdtVal: counters first, then the record,
// the check of the value, the write and the stamps. Only a refused value returns something other
// than a plain 0.
NV_EXPORT int32_t SetNdtVal(int32_t index, int32_t code, const char* text, double v) {
  auto& r = records();
  if (index < 0) return 0;
  // Counters are module values and need no record.
  switch (code) {
    case 368:
      put_marked(r.ndt.count, std::max(0, to_i32(v)));  // no array holds fewer than none
      return 0;
    case 369:
      r.max_node_id = to_i32(v);
      return 0;
    case 370:
      r.max_node_name = to_i32(v);
      return 0;
    default:
      break;
  }
  Ndt* np = r.ndt.at(index);
  if (!np) return 0;
  Ndt& n = *np;
  // Comes before the watch and before any write, so a refused value changes nothing.
  if (FieldRefusal why; !node_value_fits(n, index, code, v, why))
    return refuse_value(FieldRecord::Node, index, code, v, why);
  const RecordWatch<Ndt> watch(np, index);
  forget_file_byte(n, code);
  NXY* d = r.nxy.at(index);
  bool stamp = true;
  switch (code) {
    case 301: {
      // Lives only inside this case's braces: it is built while the old name is still in the
      // record and ends at the break, when the new one is in place. The braces also keep the later
      // case labels from jumping over its construction.
      const NodeNameWrite follow(index);
      put_text(n.Name, text);
      break;
    }
    case 302:
      n.Pressure = to_f32(v);
      break;
    case 303:
      n.PressureKnown = to_u8(v);
      break;
    case 304:
      put_text(n.PressureUnits, text);
      break;
    case 305:
      n.LoadBase = to_f32(v);
      break;
    case 306:
      n.LoadKnown = to_u8(v);
      break;
    case 307:
      n.AdjustBaseQByDF = to_u8(v);
      break;
    case 308:
      n.LoadStatusBase = to_u8(v);
      break;
    case 309:
      put_text(n.LoadUnits, text);
      break;
    case 310:
      n.LoadExternal = to_f32(v);
      break;
    case 311:
      n.AdjustExtQByDF = to_u8(v);
      break;
    case 312:
      n.LoadStatusExt = to_u8(v);
      break;
    case 313:
      n.Z = to_f32(v);
      break;
    case 314:
      n.Temperature = to_f32(v);
      break;
    case 315:
      n.TemperatureKnown = to_u8(v);
      break;
    case 316:
      n.AtmPressure = to_f32(v);
      break;
    case 317:
      n.Viscosity = to_f32(v);
      break;
    case 318:
      n.SpecificGravity = to_f32(v);
      break;
    case 319:
      n.SpecificHeatRatio = to_f32(v);
      break;
    case 320:
      n.HeatingValue = to_f32(v);
      break;
    case 321:
      // Compared before the store, so only a real change of place reports the node as moved. The
      // drawn length of links depends on such reports.
      if (n.X != v) note_node_moved(index);
      n.X = v;
      break;
    case 322:
      if (n.Y != v) note_node_moved(index);
      n.Y = v;
      break;
    case 323:
      n.TextOffsetX = v;
      break;
    case 324:
      n.TextOffsetY = v;
      break;
    case 325:
      n.TextRotation = to_f32(v);
      break;
    case 326:
      n.TextDisplay = to_i16(v);
      break;
    case 328:
      n.SymbolColor = to_i32(v);
      break;
    case 329:
      n.SymbolSize = to_f32(v);
      break;
    case 330:
      n.SymbolStyle = to_i16(v);
      break;
    case 331:
      n.ProfileDataType = to_u8(v);
      break;
    case 332:
      n.DataChanged = to_i16(v);
      break;
    case 341:
      n.LoadExternalFixed = to_f32(v);
      break;
    case 345:
      n.Elevation = to_f32(v);
      break;
    case 346:
      n.AuxiliaryFlag = to_u8(v);
      break;
    case 348:
      n.LinkToDatabase = to_u8(v);
      break;
    case 359:
      // The whole field is cleared first so that nothing of an older date remains, and at most 8
      // characters are taken.
      std::memset(n.DateChanged, 0, sizeof n.DateChanged);
      if (text) std::strncpy(n.DateChanged, text, 8);
      stamp = false;
      break;
    case 360:
      n.HydraulicStatus = to_u8(v);
      break;
    case 362:
      n.PressureUnitsFactor = to_f32(v);
      break;
    case 363:
      n.LoadUnitsFactor = to_f32(v);
      break;
    case 367:
      n.Flag = to_i16(v);
      break;
    case 371:
      n.HydraulicType = to_u8(v);
      break;
    case 376:
      if (d) d->DisplayFlag = to_u8(v);
      break;
    case 377:
      n.InternalID = to_i32(v);
      break;
    case 380:
      n.CalibrationValue = to_f32(v);
      break;
    case 381:
      n.CalibrationType = to_u8(v);
      break;
    default:
      field_code_error("setndt", code);
      break;
  }
  // Looks at DataChanged after the write, so code 332 with a value above zero stamps the date at
  // once. A date given through code 359 is left alone.
  if (stamp && n.DataChanged > 0) stamp_date(n.DateChanged);
  if (stamp) settle_saved_stamp(n, index);
  return 0;
}

NV_EXPORT int32_t CkNodeName(int32_t index, const char* name) { return first_node_named(name, index); }

// Looks for an unused node name that is a number. With a taken function the caller decides,
// nonzero meaning in use, and context is passed on untouched; without one the names in the store
// are checked. The text handed to taken is only sure to last for that call.
NV_EXPORT int32_t GetFreeNodeNumber(int16_t step, NodeNameTaken taken, void* context) {
  auto& r = records();
  return free_node_number(r.max_node_name, step, [&](const std::string& text) {
    return taken ? taken(text.c_str(), context) != 0 : CkNodeName(0, text.c_str()) > 0;
  });
}

// Base load in the node's unit. The design factor applies only when the load is not known and the
// node asks for it: 100 with a factor of 0.8 gives 80, but stays 100 when LoadKnown is set.
NV_EXPORT double CalcNodeQBase(int32_t index) {
  Ndt* n = records().ndt.at(index);
  if (!n) return 0;
  // Puts 0 into the record itself, so this call can change a node although it reads like a plain
  // query. Without it a NaN would spread into the flow error.
  if (std::isnan(n->LoadBase)) n->LoadBase = 0;
  if (n->HydraulicStatus != 0) return 0;
  if (n->LoadKnown != 0 || n->AdjustBaseQByDF == 0) return n->LoadBase;
  return static_cast<double>(n->LoadBase) * design_factor();
}

// Only LoadExternal is scaled by the design factor; LoadExternalFixed is added afterwards at full
// size. Both are divided by the factor to reach the node's unit: 1000 at 0.8 plus 200 fixed, with
// a unit factor of 1000, gives (800 + 200) / 1000 = 1.
NV_EXPORT double CalcNodeQExt(int32_t index) {
  Ndt* n = records().ndt.at(index);
  if (!n || n->LoadStatusExt != 0) return 0;
  double q = n->LoadExternal;
  if (n->AdjustExtQByDF != 0) q *= design_factor();
  return (q + n->LoadExternalFixed) / n->LoadUnitsFactor;
}

// Nonzero opens a hold and zero closes one, so calls have to come in pairs around a run of code
// 375 reads. Returns the number of holds still open; closing when none is open does nothing and
// returns 0.
NV_EXPORT int32_t HoldNodeBalances(int16_t hold) {
  BalanceHold& h = balance_hold();
  if (hold != 0) {
    ++h.depth;
  } else if (h.depth > 0 && --h.depth == 0) {
    // Forces the next hold to add up the links afresh instead of using sums from before.
    h.ready = false;
    // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
    std::vector<double>().swap(h.sum);
    std::vector<uint8_t>().swap(h.any);
  }
  return h.depth;
}
