#include "store/model/field_ranges.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/export.h"
#include "store/model/binding.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"
#include "store/model/value_ranges.h"

namespace nv::store {
namespace {

NvValueRefusedFn g_refused_hook = nullptr;

constexpr double kSingle = std::numeric_limits<float>::max();
// What an integer field's conversion reads (store/model/records_state.h).
constexpr double kWhole = 9.2e18;

bool among(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// The fields of each record held as a double (places and offsets), a
// single, or a whole number; a text field's value is not read.
enum class Width { Double, Single, Whole };

bool fits_width(Width w, double v) {
  if (!std::isfinite(v)) return false;
  switch (w) {
    case Width::Double:
      return true;
    case Width::Single:
      return std::fabs(v) <= kSingle;
    case Width::Whole:
      return std::fabs(v) < kWhole;
  }
  return true;
}

bool refuse(FieldRefusal& why, const char* what, const char* item) {
  why.what = what;
  why.item = item;
  return false;
}

const char* link_item(const Pdt& p) {
  static const char* const kKinds[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
  return p.HydraulicType <= 5 ? kKinds[p.HydraulicType] : "Pipe";
}

// A unit's factor as a record holds it (a sign marks the model's default
// unit); none yet set reads the value as it stands.
double factor_or_one(float f) { return f != 0 ? std::fabs(double(f)) : 1.0; }

// The atmosphere the solve adds at a link's outlet, as the node holds it.
double outlet_atmosphere_psi(const Pdt& p) {
  const Ndt* to = records().ndt.at(p.ToNode);
  return to ? atmosphere_psi(*to) : 0;
}

}  // namespace

bool node_value_fits(const Ndt& n, int32_t index, int32_t code, double v, FieldRefusal& why) {
  const Width w =
      among(code, {321, 322, 323, 324}) ? Width::Double
      : among(code, {302, 305, 310, 313, 314, 316, 317, 318, 319, 320, 325, 329, 341, 345, 362, 363, 380})
          ? Width::Single
          : Width::Whole;
  if (!fits_width(w, v)) return refuse(why, "Value", "Node");
  if (index <= 0) return true;  // the scratch record: its reader checks before it copies
  switch (code) {
    // A node's atmosphere is held in the header's base pressure unit, which
    // a road may name after it writes the atmospheres: the boxes and cells
    // hold it to its range (the data check and the solve name it).
    case 302:  // a pressure the laws take, in the node's unit
      if (!pressure_in_range(v * factor_or_one(n.PressureUnitsFactor)))
        return refuse(why, "Pressure", "Node");
      break;
    case 320:
      if (v < 0) return refuse(why, "Heating Value", "Node");
      break;
    case 305:
    case 310:
    case 341:
      if (!load_in_range(v * factor_or_one(n.LoadUnitsFactor))) return refuse(why, "Load", "Node");
      break;
    default:
      break;
  }
  return true;
}

bool link_value_fits(const Pdt& p, int32_t index, int32_t code, double v, FieldRefusal& why) {
  const Width w = among(code, {23, 24})                                                      ? Width::Double
                  : among(code, {9, 11, 12, 14, 16, 19, 25, 33, 38, 65, 76, 92, 94, 96, 97}) ? Width::Single
                                                                                             : Width::Whole;
  if (!fits_width(w, v)) return refuse(why, "Value", link_item(p));
  if (index <= 0) return true;
  switch (code) {
    case 9:
      // The one field is a pipe's length, a regulator's set and a
      // compressor's control pressure, a valve's opening and a well's
      // coefficient, read by the link's kind as the solve reads it.
      switch (p.HydraulicType) {
        case 0:
          if (v < 0) return refuse(why, "Length", "Pipe");
          break;
        case 1:
        case 2:
          if (!set_pressure_in_range(factor_or_one(p.LengthUnitsFactor) * v, outlet_atmosphere_psi(p)))
            return refuse(why, "Set Pressure", link_item(p));
          break;
        case 3:
          if (v < 0 || v > 100) return refuse(why, "Valve Opening", "Valve");
          break;
        default:
          break;
      }
      break;
    case 11:
      if (v < 0) return refuse(why, "Efficiency", link_item(p));
      break;
    case 19:
      if (v < 0) return refuse(why, "Equivalent Length", link_item(p));
      break;
    case 38:
      if (v < 0) return refuse(why, "Roughness", link_item(p));
      break;
    default:
      break;
  }
  return true;
}

bool customer_value_fits(const Cdt& c, int32_t index, int32_t code, double v, FieldRefusal& why) {
  const Width w = among(code, {406, 407, 412, 413, 416, 417}) ? Width::Double
                  : among(code, {404, 414, 435, 444})         ? Width::Single
                                                              : Width::Whole;
  if (!fits_width(w, v)) return refuse(why, "Value", "Customer");
  if (index > 0 && code == 404 && !load_in_range(v * factor_or_one(c.LoadUnitsFactor)))
    return refuse(why, "Load", "Customer");
  return true;
}

bool vertex_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Width w = among(code, {803, 804}) ? Width::Double : code == 805 ? Width::Single : Width::Whole;
  if (!fits_width(w, v)) return refuse(why, "Value", "Vertex");
  return true;
}

bool graphic_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Width w = among(code, {703, 704, 706, 707})   ? Width::Double
                  : among(code, {705, 708, 709, 712}) ? Width::Single
                                                      : Width::Whole;
  return fits_width(w, v) || refuse(why, "Value", "User Graphic");
}

bool text_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Width w = among(code, {617, 618})             ? Width::Double
                  : among(code, {603, 604, 616, 619}) ? Width::Single
                                                      : Width::Whole;
  return fits_width(w, v) || refuse(why, "Value", "User Text");
}

bool fitting_value_fits(int32_t code, double v, FieldRefusal& why) {
  return fits_width(code == 905 ? Width::Single : Width::Whole, v) || refuse(why, "Value", "Fitting");
}

int32_t refuse_value(FieldRecord kind, int32_t index, int32_t code, double v, const FieldRefusal& why) {
  if (g_refused_hook) g_refused_hook(int32_t(kind), index, code, v, why.what, why.item);
  return kValueRefused;
}

}  // namespace nv::store

NV_EXPORT void SetValueRefusedHook(NvValueRefusedFn hook) { nv::store::g_refused_hook = hook; }

// Whether a setter would take the value, asked before writing it by a road
// that says its refusals its own way (an import's log): 1, or 0, nothing
// said and nothing changed.
NV_EXPORT int32_t ValueFitsField(int32_t kind, int32_t index, int32_t code, double v) {
  nv::store::FieldRefusal why;
  const auto& r = nv::store::records();
  switch (nv::store::FieldRecord(kind)) {
    case nv::store::FieldRecord::Node:
      if (const Ndt* n = r.ndt.at(index)) return nv::store::node_value_fits(*n, index, code, v, why);
      return 0;
    case nv::store::FieldRecord::Link:
      if (const Pdt* p = r.pdt.at(index)) return nv::store::link_value_fits(*p, index, code, v, why);
      return 0;
    case nv::store::FieldRecord::Customer:
      if (const Cdt* c = r.cdt.at(index)) return nv::store::customer_value_fits(*c, index, code, v, why);
      return 0;
    case nv::store::FieldRecord::Vertex:
      return nv::store::vertex_value_fits(code, v, why);
    default:
      return 0;
  }
}
