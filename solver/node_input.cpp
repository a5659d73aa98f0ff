// Node input (ReadNodeData): classifies every node, computes its starting
// squared pressure, net load, gas properties, temperature and elevation,
// fetches related-model values, finds the sizing condition nodes and counts
// the unknowns. Also CalcPatm. Runs after SetHdrData, before ReadPipeData.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/record_files.h"
#include "solver/state.h"
#include "solver/text_util.h"
#include "solver/units.h"
#include "store/model/pressure_units.h"
#include "store/model/value_ranges.h"

namespace nv::solver {

// Turns each node record into the absolute squared pressure, net load and gas properties that
// tracing, ordering and solving work on. One pass over the nodes fills the shared State arrays,
// calling calc_patm for the atmosphere and fetch_related for values held in another model, and a
// second pass gives the mean gas to nodes without their own. Elevation is converted first because
// the atmosphere depends on it, and the atmosphere before the pressure because the squared value
// is absolute. Bad input ends the pass with a negative code, and the small getters then tell which
// record was at fault.
float calc_patm(int16_t method, float z) {
  const double zd = z;
  switch (method) {
    case 1:
      // At elevation 0 this gives 14.55 * 56267 / 55545, about 14.74; it reaches 0 at 56267 feet.
      return static_cast<float>(14.55f * (56267.0 - zd) / (zd + 55545.0));
    case 2:
      return static_cast<float>(14.69f *
                                std::pow((288.15f - static_cast<double>(0.0019811f) * zd) / 288.15f, 5.256));
    case 3:
      return static_cast<float>(14.54f * (55457.0 - zd) / (zd + 54735.0));
    case 5:
      // Above roughly 145,770 feet the base turns negative and the power is not a number, which
      // ReadNodeData's test for "not above 0" also catches.
      return static_cast<float>(14.696 * std::pow(1.0 - 6.86e-6 * zd, 5.2554));
    case 6:
      return static_cast<float>(14.55 * (56267.0 - zd) / (zd + 55545.0));
    case 7:
      return static_cast<float>(14.696 * std::pow(1.0 - 6.8754e-6 * zd, 5.2559));
    default:
      // A method without a formula gives 0 at every elevation. ReadNodeData relies on this: it
      // evaluates the method at elevation 0 to tell a missing formula from an elevation out of
      // range.
      return 0.0f;
  }
}

namespace {

bool entered_patm(int16_t method) { return method == 0 || method == 11; }

// A pressure entered in an absolute unit needs no atmosphere added.
bool absolute_unit(const Ndt& node) {
  return nv::store::absolute_pressure_unit(fixed_text(node.PressureUnits, sizeof node.PressureUnits));
}

// Both values are already multiplied by the related record's own unit factors, so the caller must
// divide by its node's factors before storing them in that node.
struct RelatedValues {
  double pressure = 0;
  double load = 0;
};

// Values of a node of a related model (by the relate index), or a failure code.
int32_t fetch_related(const State& s, const Ndt& node, int32_t relate_count, const std::string& model_path,
                      const std::string& folder, const char* version_tag, RelatedValues& out) {
  // Relate records count from 1. Failures: -3 no relate record for this node, -18 the relation
  // points back at this model, -4 or -6 the related header or node file did not open, -5 the
  // header's first line lacks the version tag, -7 the node was not found.
  if (!s.relate_records || relate_count <= 0) return -3;
  const std::string_view name = trim_right(fixed_text(node.Name, sizeof node.Name));
  const Rdx* match = nullptr;
  for (int32_t r = 1; r <= relate_count; ++r) {
    const Rdx& rec = s.relate_records[r];
    if (trim_right(fixed_text(rec.key, sizeof rec.key)) == name) {
      match = &rec;
      break;
    }
  }
  if (!match) return -3;
  std::string related(trim_right(fixed_text(match->text, sizeof match->text)));
  for (char& c : related)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // A separator is added only where missing: "/data" becomes "/data/", while an empty folder
  // leaves the related name relative.
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  std::string path = dir + related;
  for (char& c : path)
    if (c == '\\') c = '/';
  std::string own = model_path;
  for (char& c : own)
    if (c == '\\') c = '/';
  // Both paths have had their backslashes turned to slashes, so the same model written either way
  // is caught here, before any file is opened.
  if (path == own) return -18;

  double related_df = 0;
  int related_flag = 0;
  {
    File hdr(path + ".hdr", "rb");
    if (!hdr) return -4;
    std::string text;
    int line_no = 0;
    int ch;
    std::string line;
    bool tag_ok = false;
    const std::string tag = version_tag ? version_tag : "";
    while (line_no < 33 && (ch = std::fgetc(hdr.f)) != EOF) {
      if (ch != '\n') {
        line += static_cast<char>(ch);
        continue;
      }
      ++line_no;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Only the start of the line has to match, so text after the tag is allowed and an empty tag
      // matches any line.
      if (line_no == 1) tag_ok = line.compare(0, tag.size(), tag) == 0;
      if (line_no == 12) related_df = leading_number(line);
      if (line_no == 33) related_flag = whole_number(leading_number(line));
      line.clear();
    }
    // A header that is one line without a newline never entered the branch above, so its tag is
    // tested here.
    if (line_no == 0 && !line.empty()) tag_ok = line.compare(0, tag.size(), tag) == 0;
    if (!tag_ok) return -5;
  }
  File ndt(path + ".ndt", "rb");
  if (!ndt) return -6;
  const long size = ndt.size();
  // Integer division drops a partial record at the end of the file.
  const int64_t count = size > 0 ? size / kNodeFileRecord : 0;
  if (count == 0) return -7;
  const std::string_view wanted = trim_right(fixed_text(match->value, sizeof match->value));
  unsigned char rec[kNodeFileRecord];
  for (int64_t r = 1; r <= count; ++r) {
    if (!ndt.read_record(r, kNodeFileRecord, rec)) break;
    char nm[41];
    // The name is compared from the raw bytes, so only the matching record is decoded in full.
    std::memcpy(nm, rec + 4, 40);
    nm[40] = 0;
    if (trim_right(fixed_text(nm, 40)) != wanted) continue;
    Ndt rel;
    decode_node(rec, rel);
    out.pressure = std::fabs(rel.PressureUnitsFactor) * rel.Pressure;
    double b = 0;
    if (rel.LoadStatusBase == 0)
      b = (rel.LoadKnown != 0 || rel.AdjustBaseQByDF == 0) ? rel.LoadBase : related_df * rel.LoadBase;
    double x = 0;
    if (rel.LoadStatusExt == 0) {
      x = -static_cast<double>(rel.LoadExternal);
      if (related_flag != 0) x *= related_df;
    }
    // The related node's load enters with its sign turned. Base 200 with factor 1 and external 50
    // give -200 - 50 = -250; with the flag set and a design factor of 0.5 the external part
    // halves, giving -225.
    out.load = -(b * rel.LoadUnitsFactor) + x;
    return 0;
  }
  return -7;
}

void allocate_node_arrays(State& s, int32_t n) {
  // Nodes are numbered from 1, hence the extra slot; CalcTrace keeps its running count in slot 0
  // of trace_nodes. Arrays of a feature that is off are not sized here, and CalcTrace tests
  // trace_nodes for emptiness before using it.
  const size_t m = static_cast<size_t>(n) + 1;
  if (!s.nodes_by_address) s.own_nodes.assign(m, Ndt{});
  s.node_column.assign(m, 0);
  s.column_node.assign(m, 0);
  s.node_kind.assign(m, 0);
  s.row_first.assign(m, 0);
  s.row_last.assign(m, 0);
  s.node_heating_value.assign(m, 0);
  if (s.mixing_on) s.node_gas_source.assign(m, 0);
  s.node_psq.assign(m, 0);
  s.node_patm.assign(m, 0);
  s.node_load.assign(m, 0);
  if (s.diversity_method) s.node_external_load.assign(m, 0);
  s.node_gravity.assign(m, 0);
  s.node_heat_ratio.assign(m, 0);
  s.node_viscosity.assign(m, 0);
  s.node_temperature.assign(m, 0);
  s.node_elevation.assign(m, 0);
  s.node_link_count.assign(m, 0);
  s.node_links.assign(m, {});
  s.node_neighbours.assign(m, {});
  // CalcColumns consumes these marks while spreading starting pressures and then releases the
  // array.
  s.node_no_start_pressure.assign(m, 0);
  if (s.trace_lists) {
    s.trace_nodes.assign(m, 0);
    s.trace_node_links.assign(m, 0);
  }
  if (s.sizing_on) {
    s.node_on_sized_path.assign(m, 0);
    s.saved_psq.assign(m, 0);
    s.node_min_psq.assign(m, 0);
    s.node_sizing_mark.assign(m, 0);
  }
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT float CalcPatm(int16_t method, float elevation) { return calc_patm(method, elevation); }

NV_EXPORT int32_t GetZeroPatmNode(int32_t k, char* node_name_out) {
  const State& s = state();
  const auto count = static_cast<int32_t>(s.zero_patm_nodes.size());
  // A k outside 1 to the count leaves the buffer untouched but still returns the count, so k = 0
  // simply asks how many there are.
  if (node_name_out && k >= 1 && k <= count) {
    // Only record numbers were kept; the name is read through node_records, so the records must
    // still be in place when this is called.
    const Ndt& n = s.node_records[s.zero_patm_nodes[static_cast<size_t>(k - 1)]];
    copy_text(node_name_out, NV_CALC_NODE_NAME_SIZE, fixed_text(n.Name, sizeof n.Name));
  }
  return count;
}

NV_EXPORT int32_t GetRefusedField(char* name_out, int32_t* record_out, int32_t* not_a_number) {
  const State& s = state();
  // With nothing refused, the outputs are cleared to an empty name and zeros. Any of the three
  // pointers may be null.
  if (name_out) copy_text(name_out, NV_CALC_NODE_NAME_SIZE, s.refused_kind ? s.refused_field.name : "");
  if (record_out) *record_out = s.refused_kind ? s.refused_record : 0;
  if (not_a_number) *not_a_number = s.refused_kind && s.refused_field.not_a_number ? 1 : 0;
  return s.refused_kind;
}

NV_EXPORT int32_t ReadNodeData(const char* model_path, const char* model_folder, int32_t node_count,
                               int32_t* record_out, void* node_records, const void* relate_records,
                               int32_t relate_count, int16_t patm_method, const char* version_tag,
                               int16_t first_pass) {
  // Returns the number of unknown pressures, which may be 0, or a negative code. When a node
  // causes the failure, *record_out holds its number.
  State& s = state();
  int32_t dummy_record = 0;
  if (!record_out) record_out = &dummy_record;
  // A re-preparation reads again without releasing first.
  free_node_arrays();
  free_solve_arrays();
  try {
    s.model_path = model_path ? model_path : "";
    s.node_count = node_count > 0 ? node_count : 0;
    s.node_records = static_cast<Ndt*>(node_records);
    s.nodes_by_address = node_records ? 1 : 0;
    // A null argument keeps the address already held in the state.
    if (relate_records) s.relate_records = static_cast<const Rdx*>(relate_records);
    try {
      allocate_node_arrays(s, s.node_count);
    } catch (...) {
      free_node_arrays();
      return -11;
    }
    File ndt;
    if (!s.nodes_by_address) {
      ndt.open(s.model_path + ".ndt", "r+b");
      if (!ndt) return -1;
      // From here both sources are read through node_records. It points into own_nodes, so that
      // vector must not be resized while the pointer is in use.
      s.node_records = s.own_nodes.data();
    }
    s.unknown_count = 0;
    s.zero_patm_nodes.clear();
    s.refused_kind = 0;
    // Starts above any expected squared pressure and falls to the smallest one met. CalcColumns
    // compares a neighbour with it to start a node at 0.95 or 1.05 times that neighbour's value.
    s.lowest_psq = 9999999.0;
    int32_t fixed_nodes = 0;
    double patm_sum = 0;
    double mix_sums[4] = {0, 0, 0, 0};
    int32_t mix_count = 0;
    int32_t conditions_found = 0;
    const std::string folder = model_folder ? model_folder : "";
    unsigned char rec[kNodeFileRecord];

    for (int32_t i = 1; i <= s.node_count; ++i) {
      *record_out = i;
      // Work is done on a copy, so values fetched from a related model never overwrite the
      // caller's record or the one kept in own_nodes.
      Ndt node;
      if (s.nodes_by_address) {
        std::memcpy(&node, &s.node_records[i], sizeof node);
      } else {
        ndt.read_record(i, kNodeFileRecord, rec);
        decode_node(rec, node);
        s.own_nodes[static_cast<size_t>(i)] = node;
      }
      // Such a node takes no part: it counts as neither fixed nor unknown, and a sizing condition
      // that names it stays unmatched.
      if (node.DataChanged < 0) {
        s.node_column[i] = 0;
        continue;
      }
      // A byte field whose file value lies past a byte is named before its
      // low byte decides anything (a profile type read as 1 of 257).
      if (!nv::store::node_file_bytes_fit(node, s.refused_field)) {
        s.refused_kind = 1;
        s.refused_record = i;
        return NV_CALC_NODE_FIELD_OUT_OF_RANGE;
      }
      if (node.ProfileDataType != 0 && s.ignore_related == 0) {
        RelatedValues rv;
        const int32_t r = fetch_related(s, node, relate_count, s.model_path, folder, version_tag, rv);
        if (r != 0) return r;
        const int t = node.ProfileDataType;
        // Type 1 takes the load, 2 the pressure, 3 both. Dividing by this node's factor cancels
        // the multiplication further down: a related load of 250 with factor 1000 is stored as
        // 0.25. A zero factor leaves the node's own value.
        if ((t == 1 || t == 3) && node.LoadUnitsFactor != 0.0f)
          node.LoadBase = static_cast<float>(rv.load / node.LoadUnitsFactor);
        if ((t == 2 || t == 3) && node.PressureUnitsFactor != 0.0f)
          node.Pressure = static_cast<float>(rv.pressure / std::fabs(node.PressureUnitsFactor));
      }
      // For an absolute unit this already is the absolute pressure, despite the name; the
      // atmosphere is left out where p is formed.
      double gauge = std::fabs(node.PressureUnitsFactor) * node.Pressure;
      s.node_elevation[i] = static_cast<float>(s.length_factor * node.Elevation);
      s.node_temperature[i] = temp_to_rankine(s.temperature_scale, node.Temperature);
      // The sign carries a flag: a negative temperature marks a node whose TemperatureKnown is 0,
      // so users of the array must allow for it.
      if (node.TemperatureKnown == 0) s.node_temperature[i] = -s.node_temperature[i];
      s.node_heating_value[i] = static_cast<float>(s.heating_value_factor * node.HeatingValue);
      s.node_heat_ratio[i] = node.SpecificHeatRatio;
      if (node.SpecificHeatRatio == 0.0f) return -16;
      if (node.SpecificGravity == 0.0f) return -16;
      // A negative gravity is valid input. Its sign marks, when mixing is on, a node with no gas
      // of its own, and only the magnitude is stored.
      s.node_gravity[i] = std::fabs(node.SpecificGravity);
      s.node_viscosity[i] = static_cast<float>(s.viscosity_factor * node.Viscosity);
      // Written as a negated comparison so that a viscosity that is not a number is refused too.
      if (!(s.node_viscosity[i] > 0.0f)) return -16;
      if (s.flow_factor_pending) {
        // Energy flow units: the first node's heating value gives the factor.
        s.flow_factor_pending = false;
        // Btu an hour over Btu a cubic foot: the node's heating value in
        // Btu/cf is its value times the heating value unit's factor.
        if (node.HeatingValue != 0.0f && s.flow_factor != 0.0f && s.heating_value_factor != 0.0) {
          // The tolerance was scaled by the old factor, so that is undone before the new one is
          // applied. With factor 1,000,000, tolerance 10,000 and heating value 1000 (unit factor
          // 1), the raw tolerance is 0.01, the factor becomes 1000 and the tolerance 10.
          const double raw_tolerance = s.node_tolerance / s.flow_factor;
          s.flow_factor = static_cast<float>(s.flow_factor / (s.heating_value_factor * node.HeatingValue));
          s.node_tolerance = static_cast<float>(raw_tolerance * s.flow_factor);
        }
      }
      if (s.mixing_on) {
        if (node.SpecificGravity < 0.0f) {
          s.node_gas_source[i] = 0;
        } else {
          // A provisional mark; the pass after the loop replaces it with a running number.
          s.node_gas_source[i] = 1;
          mix_sums[0] += s.node_gravity[i];
          mix_sums[1] += s.node_heat_ratio[i];
          mix_sums[2] += s.node_viscosity[i];
          mix_sums[3] += s.node_heating_value[i];
          ++mix_count;
        }
      }
      double load = static_cast<double>(node.LoadBase) * node.LoadUnitsFactor;
      if (node.AdjustBaseQByDF != 0) load *= s.design_factor;
      if (node.LoadStatusBase != 0) load = 0;
      s.node_load[i] = load;
      // The flags read opposite to their names: nonzero PressureKnown means the pressure is solved
      // for, and LoadKnown equal to 1 means the load is.
      if (node.PressureKnown != 0) {
        // Dropping the stored pressure on a first pass makes the node count as having no start, so
        // CalcColumns derives one from a neighbour.
        if (s.reset_unknown != 0 && first_pass != 0) gauge = 0;
        ++s.unknown_count;
        s.node_no_start_pressure[i] = gauge == 0 ? 1 : 0;
        // A load neither given nor solved leaves a solved-pressure node a
        // plain unknown with its load as given.
        s.node_kind[i] = node.LoadKnown == 1 ? kSolvedLoadSolved : kSolved;
      } else {
        ++fixed_nodes;
        if (node.LoadKnown == 1) {
          s.node_kind[i] = kFixedLoadSolved;
          // Only the base load is cleared; the external load is still added below.
          s.node_load[i] = 0;
        } else {
          s.node_kind[i] = kFixed;
        }
      }
      double e = node.LoadExternal;
      // The design factor scales only the adjustable part, so the order matters: external 100,
      // factor 0.5 and fixed 20 give 70. A nonzero status then cancels both parts.
      if (node.AdjustExtQByDF != 0) e *= s.design_factor;
      e += node.LoadExternalFixed;
      if (node.LoadStatusExt != 0) e = 0;
      // Diversity needs the external part on its own, besides its share in the total.
      if (s.diversity_method) s.node_external_load[i] = e;
      s.node_load[i] += e;
      // "None" and "None - Entered" compute nothing: the node's own
      // atmospheric pressure is taken, in the unit the results write it in.
      s.node_patm[i] = entered_patm(patm_method) ? static_cast<float>(node.AtmPressure * s.atmosphere_factor)
                                                 : calc_patm(patm_method, s.node_elevation[i]);
      // A computed atmosphere of 0 or below is an elevation past the
      // formula's range: no gauge pressure there can be made absolute.
      if (!entered_patm(patm_method) && calc_patm(patm_method, 0.0f) > 0.0f && !(s.node_patm[i] > 0.0f) &&
          !absolute_unit(node))
        return NV_CALC_NODE_ATMOSPHERE_OUT_OF_RANGE;
      // An atmosphere or a pressure no law can take (an entered 3e38 would
      // solve every node to 3e38 and no drop) names the node.
      if (!nv::store::atmosphere_in_range(s.node_patm[i])) return NV_CALC_NODE_ATMOSPHERE_NOT_TAKEN;
      // An entered atmosphere of 0, or a method without a formula, does not stop the read here;
      // the node is listed for GetZeroPatmNode.
      if (!(s.node_patm[i] > 0.0f) && !absolute_unit(node)) s.zero_patm_nodes.push_back(i);
      const double p = (absolute_unit(node) ? 0.0 : s.node_patm[i]) + gauge;
      // Only a given pressure is tested, since for a solved node p is merely the starting guess.
      if (node.PressureKnown == 0 && !nv::store::pressure_in_range(p))
        return NV_CALC_NODE_PRESSURE_OUT_OF_RANGE;
      // A gauge pressure of 60 with an atmosphere of 14.7 gives 74.7, stored as 5580.09.
      s.node_psq[i] = p * p;
      if (s.node_psq[i] < s.lowest_psq) s.lowest_psq = s.node_psq[i];
      if (s.sizing_on) {
        const double m = s.node_patm[i] + s.system_pressure;
        s.node_min_psq[i] = m * m;
        if (conditions_found < s.condition_count) {
          const std::string_view nm = fixed_text(node.Name, sizeof node.Name);
          for (int k = 1; k <= s.condition_count; ++k) {
            // A condition already matched is skipped, so its pressure is made absolute and squared
            // just once. The break below lets a node take one condition at most; when names
            // repeat, the next node of that name takes the next condition.
            if (s.condition_node[k] != 0) continue;
            if (fixed_text(s.condition_names[k].data(), s.condition_names[k].size()) != nm) continue;
            s.condition_node[k] = i;
            const double c = s.node_patm[i] + s.condition_psq[k];
            s.condition_psq[k] = c * c;
            ++conditions_found;
            break;
          }
        }
      }
      // What the store's setters would refuse is named before anything is
      // solved on it (a base load of 1e30 once iterated to a maximum error
      // of 1e30 cfh, naming no node).
      if (!nv::store::node_record_fits(node, nv::store::RecordFields::Solve, s.refused_field)) {
        // The record tested is the working copy, so values taken from a related model are checked
        // as well.
        s.refused_kind = 1;
        s.refused_record = i;
        return NV_CALC_NODE_FIELD_OUT_OF_RANGE;
      }
      patm_sum += s.node_patm[i];
    }
    ndt.close();

    if (s.sizing_on && conditions_found < s.condition_count) return -12;
    // With sizing off the count is cleared, so no condition stays active.
    s.condition_count = static_cast<int16_t>(s.sizing_on ? conditions_found : 0);
    // Flows depend on differences of squared pressure, so without one fixed pressure the level of
    // the solution would be undetermined.
    if (fixed_nodes == 0) return -17;
    if (s.mixing_on) {
      if (mix_count == 0) return -13;
      const double mean[4] = {mix_sums[0] / mix_count, mix_sums[1] / mix_count, mix_sums[2] / mix_count,
                              mix_sums[3] / mix_count};
      int32_t number = 0;
      for (int32_t i = 1; i <= s.node_count; ++i) {
        if (s.node_gas_source[i] != 0) {
          // Nodes with their own gas are numbered 1, 2, 3 in record order, while 0 keeps meaning
          // "no source". The others start from the plain mean, not weighted by flow: sources of
          // gravity 0.6 and 0.7 give them 0.65.
          s.node_gas_source[i] = ++number;
        } else {
          s.node_gravity[i] = static_cast<float>(mean[0]);
          s.node_heat_ratio[i] = static_cast<float>(mean[1]);
          s.node_viscosity[i] = static_cast<float>(mean[2]);
          s.node_heating_value[i] = static_cast<float>(mean[3]);
        }
      }
    }
    s.mean_patm = s.node_count > 0 ? patm_sum / s.node_count : 0;
    s.mean_patm_sq = s.mean_patm * s.mean_patm;
    return s.unknown_count;
  } catch (...) {
    // Only this path and a failed allocation release the arrays here; after the other error codes
    // they stay until FreeNodeArrays or the next read.
    free_node_arrays();
    return -11;
  }
}
