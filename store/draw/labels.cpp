// Item label lines: one value of a node, link or customer with its caption,
// format, markers and unit. Every line is composed in full and then cut to
// the 44-byte buffers the drawers and the program hand over.
#include "store/draw/labels.h"

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/binding.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/pressure_units.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

// Numbers in labels read the same whatever locale the program runs in.
std::string c_format(const std::string& fmt, double v) {
  // Built on the first call and kept for the life of the process, so later labels reuse the one
  // locale object.
  static locale_t c_loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // uselocale changes the calling thread only and hands back the locale it had. That one has to be
  // put back after the print, or the thread would go on formatting everything in the C locale.
  const locale_t old = uselocale(c_loc);
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt.c_str(), v);
  uselocale(old);
  return buf;
}

// Trailing white space removed in place, as the records' texts are kept.
template <size_t N>
std::string trimmed(char (&field)[N]) {
  // Ends the field at its last byte before strlen runs, so a field filled to the brim cannot be
  // read past its end; it gives up its last character for that. The record itself is changed, not
  // a copy.
  field[N - 1] = 0;
  size_t n = std::strlen(field);
  while (n > 0 &&
         (field[n - 1] == ' ' || field[n - 1] == '\t' || field[n - 1] == '\r' || field[n - 1] == '\n'))
    field[--n] = 0;
  return field;
}

// The format MakeDecimalsFormat writes for this kind of value, used by the callers as a printf
// format for one double. The zeroed array leaves an empty format if nothing is written.
std::string number_format(int kind) {
  char f[16] = {};
  MakeDecimalsFormat(kind, f);
  return f;
}

// Caption pattern "P = %s" filled with the number format, then the value.
std::string number(const char* caption, int kind, double v, bool with_caption) {
  // A value that is not finite shows no number, never "inf" or "nan".
  if (!std::isfinite(v)) return with_caption ? std::string(caption) : std::string();
  // The caption becomes part of the printf format, so it must hold no percent sign of its own.
  // With a format of "%.1f", caption "P = " and value 12.5 give "P = 12.5".
  const std::string f = number_format(kind);
  return c_format(with_caption ? std::string(caption) + f : f, v);
}

// Callers append their markers before coming here, so a star stands between the number and its
// unit, as in "P = 60* psi".
std::string with_unit(std::string s, bool with_units, const std::string& unit) {
  if (with_units) s += " " + unit;
  return s;
}

// Whole numbers need neither the decimals settings nor the locale switch, so they bypass c_format.
std::string integer(const char* caption, long v, bool with_caption) {
  return (with_caption ? std::string(caption) : std::string()) + std::to_string(v);
}

// Copies at most 43 characters and always ends the text. A null buffer gets nothing but still
// returns 1, so a caller can ask whether an item has a given line without taking the text.
int32_t put(char* buffer, const std::string& s) {
  if (buffer) {
    const size_t n = std::min(s.size(), kLabelBufferSize - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = 0;
  }
  return 1;
}

// A load units factor of 0 means none was set: the loads stand as stored.
double per_factor(double v, float factor) { return factor != 0 ? v / factor : v; }

// X and Y are narrowed to float before they are tested and printed, like the float Z: 16777217
// shows as 16777216. A null z gives the two-part line. Each part that is not finite keeps its
// caption alone, so the commas stay in place.
std::string coordinates(double x, double y, const float* z, bool with_caption) {
  const std::string f = number_format(15);
  auto one = [&](const char* cap, double v) {
    if (!std::isfinite(static_cast<float>(v))) return with_caption ? std::string(cap) : std::string();
    return c_format(with_caption ? std::string(cap) + f : f, static_cast<float>(v));
  };
  std::string s = one("X = ", x) + ", " + one("Y = ", y);
  if (z) s += ", " + one("Z = ", *z);
  return s;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

// Composes the line `code` names for node `index`, counted from 1. Returns 0 with the buffer
// untouched for an index outside the table or an unknown code, and 1 once a line is composed.
NV_EXPORT int32_t SetTextN(int32_t index, int32_t code, char* buffer, int32_t with_caption_arg,
                           int32_t with_units_arg) {
  auto& r = records();
  Ndt* n = (index >= 1 && index <= r.ndt.count) ? r.ndt.at(index) : nullptr;
  if (!n) return 0;
  // Only the low 16 bits of each switch count: 65536 reads as off, 1 and -1 as on.
  const bool cap = static_cast<int16_t>(with_caption_arg) != 0;
  const bool units = static_cast<int16_t>(with_units_arg) != 0;
  // The sign of SpecificGravity carries a second meaning: below 0 it stars the viscosity, gravity,
  // heat ratio and heating value lines. The gravity line therefore prints the magnitude, so -0.6
  // shows as 0.6 with a star.
  const bool gas_at_node = n->SpecificGravity < 0;
  const float lf = draw_state().LoadFactor;
  // An off status on either the base or the external load wins over the star of a known load; the
  // two markers never appear together.
  auto load_markers = [&] {
    if (n->LoadStatusBase != 0 || n->LoadStatusExt != 0) return std::string(" (Off)");
    return std::string(n->LoadKnown != 0 ? "*" : "");
  };
  auto load_line = [&](const char* caption, double v, const std::string& markers) {
    return with_unit(number(caption, 8, v, cap) + markers, units, trimmed(n->LoadUnits));
  };
  // Both external loads are brought to the label's units here, while LoadBase is used as stored.
  // An external load of 500 with a factor of 100 counts as 5.
  const double ext = per_factor(n->LoadExternal, n->LoadUnitsFactor);
  const double fixed = per_factor(n->LoadExternalFixed, n->LoadUnitsFactor);
  std::string s;
  switch (code) {
    case 301:
      s = trimmed(n->Name);
      break;
    case 302:
      s = with_unit(number("P = ", 7, n->Pressure, cap) + (n->PressureKnown ? "*" : ""), units,
                    trimmed(n->PressureUnits));
      break;
    case 305:
      s = load_line("Q = ", n->LoadBase, load_markers());
      break;
    case 310:
      // The load factor scales the adjustable external part and never the fixed one: 10 at a
      // factor of 0.8 plus 3 fixed gives 11. Only the external status can mark this line off; the
      // base status is not asked.
      s = load_line("Q(ext) = ", ext * (n->AdjustExtQByDF ? lf : 1.0) + fixed,
                    n->LoadStatusExt ? " (Off)" : "");
      break;
    case 314:
      // The star needs a TemperatureKnown of exactly 1, whereas the pressure line takes any
      // nonzero value.
      s = with_unit(number("T = ", 10, n->Temperature, cap) + (n->TemperatureKnown == 1 ? "*" : ""), units,
                    base_unit_text(1));
      break;
    case 316:
      s = with_unit(number("Pa = ", 7, n->AtmPressure, cap), units, atmosphere_unit_name());
      break;
    case 317:
      s = with_unit(number("Vis = ", 27, n->Viscosity, cap) + (gas_at_node ? "*" : ""), units,
                    base_unit_text(2));
      break;
    case 318:
      s = number("SG = ", 29, std::fabs(n->SpecificGravity), cap) + (gas_at_node ? "*" : "");
      break;
    case 319:
      s = number("K = ", 28, n->SpecificHeatRatio, cap) + (gas_at_node ? "*" : "");
      break;
    case 320:
      s = with_unit(number("HV = ", 26, n->HeatingValue, cap) + (gas_at_node ? "*" : ""), units,
                    base_unit_text(3));
      break;
    case 334:
      // The plain sum of the three loads, with no load factor applied whatever the adjust switches
      // say.
      s = load_line("Q = ", ext + n->LoadBase + fixed, load_markers());
      break;
    case 335: {
      // A known base load is never scaled, even with its adjust switch on. With base 20, external
      // 10, fixed 3, a factor of 0.8 and both switches on, the line shows 16 + 8 + 3 = 27, or 20 +
      // 8 + 3 = 31 when the load is known.
      const double base =
          n->LoadBase * ((n->LoadKnown == 0 && n->AdjustBaseQByDF != 0) ? static_cast<double>(lf) : 1.0);
      s = load_line("Q(adj) = ", base + ext * (n->AdjustExtQByDF ? lf : 1.0) + fixed, load_markers());
      break;
    }
    case 345:
      s = with_unit(number("Elev = ", 9, n->Elevation, cap), units, r.unit_text[1]);
      break;
    case 347:
      s = integer("Rec No = ", index, cap);
      break;
    case 378:
      s = with_unit(coordinates(n->X, n->Y, &n->Z, cap), units, r.unit_text[2]);
      break;
    case 379:
      // This line carries no unit, whatever the units switch says.
      s = coordinates(n->X, n->Y, nullptr, cap);
      break;
    default:
      return 0;
  }
  return put(buffer, s);
}

// Follows the same contract as SetTextN, with one more case of 0: many lines exist only for
// certain HydraulicType values, and the others return before the buffer is touched.
NV_EXPORT int32_t SetTextP(int32_t index, int32_t code, char* buffer, int32_t with_caption_arg,
                           int32_t with_units_arg) {
  auto& r = records();
  Pdt* p = (index >= 1 && index <= r.pdt.count) ? r.pdt.at(index) : nullptr;
  if (!p) return 0;
  const bool cap = static_cast<int16_t>(with_caption_arg) != 0;
  const bool units = static_cast<int16_t>(with_units_arg) != 0;
  const int type = p->HydraulicType;
  auto length_line = [&] {
    return with_unit(number("L = ", 2, p->Length, cap), units, trimmed(p->LengthUnits));
  };
  std::string s;
  switch (code) {
    case 1:
      s = integer("ID = ", p->InternalID, cap);
      break;
    case 7:
      s = trimmed(p->SizeTypeCode);
      if (type == 0) s += std::string(p->OKToSize ? "*" : "") + (p->FittingsAttached ? " (F)" : "");
      break;
    case 9:
      // The Length field means something else for each type: a length for 0, a set pressure for 1
      // and 2, a percentage open for 3 and a bare coefficient for 4. Caption and unit must follow
      // the type.
      if (type == 0)
        s = length_line();
      else if (type == 1 || type == 2)
        s = with_unit(number("SetP = ", 2, p->Length, cap), units, trimmed(p->LengthUnits));
      else if (type == 3)
        s = number("Open = ", 2, p->Length, cap) + (units ? "%" : "");
      else if (type == 4)
        s = number("Coeff = ", 2, p->Length, cap);
      else
        return 0;
      break;
    case 11:
      if (type != 0 && type != 5) return 0;
      s = number("E = ", 3, p->Efficiency, cap);
      break;
    case 12:
      // Flow is shown by size alone; its sign is dropped here and in the pressure drop line.
      s = with_unit(number("Q = ", 4, std::fabs(p->FlowRate), cap), units, trimmed(p->FlowRateUnits));
      break;
    case 14:
      s = with_unit(number("DP = ", 5, std::fabs(p->PressureDrop), cap), units,
                    difference_unit_name(trimmed(p->PressureDropUnits)));
      break;
    case 18:
      if (type != 0 || !p->FittingsAttached) return 0;
      s = "Fittings Attached";
      break;
    case 22:
      s = integer("Customer = ", p->CustomerCount, cap);
      break;
    case 33: {
      if (type != 0 && type != 5) return 0;
      // A velocity factor of 0 leaves the velocity as stored instead of dividing by it.
      const float f = r.unit_number[0];
      s = with_unit(number("Vel = ", 3, f != 0 ? p->Velocity / f : p->Velocity, cap), units, r.unit_text[0]);
      break;
    }
    case 35:
      if (type != 0) return 0;
      // The diameter is worked out from the size code at each call, not read from a field of the
      // record.
      s = with_unit(
          number("D = ", 0, GetSizeCodeDiameter(trimmed(p->SizeTypeCode).c_str(), p->DiameterUnitsFactor),
                 cap),
          units, trimmed(p->DiameterUnits));
      break;
    case 43:
      s = (cap ? std::string("Link ID = ") : std::string()) + trimmed(p->LinkID).substr(0, 20);
      break;
    case 63:
      if (type != 0) return 0;
      s = number("E, Total = ", 3, GetSizeCodeEfficiency(trimmed(p->SizeTypeCode).c_str(), p->Efficiency),
                 cap);
      break;
    case 65:
      if (type != 0) return 0;
      // The format is fixed here, outside the decimals settings: 45210.7 shows as 45211.
      s = c_format(cap ? "RE = %0.f" : "%0.f", p->ReynoldsNumber);
      break;
    case 76:
      if (type != 0 && type != 5) return 0;
      s = with_unit(number("MAOP = ", 3, p->MAOP, cap), units,
                    gauge_unit_name(trimmed(p->PressureDropUnits)));
      break;
    case 78:
      s = integer("Rec No = ", index, cap);
      break;
    case 86:
      s = trimmed(p->SizeTypeCode) + (p->FittingsAttached ? " (F)" : "");
      if (type == 0) s += " - " + length_line();
      break;
    case 129: {
      if (type != 0) return 0;
      // Each quantity is multiplied by its own units factor before the division. With all factors
      // 1, a flow of 200, a drop of 5 and a length of 500 give 2. Caption and units switches have
      // no effect on this line.
      const double len = static_cast<double>(p->Length) * p->LengthUnitsFactor;
      // A pipe of no length has no sizing factor.
      s = len != 0 ? c_format(number_format(5), std::fabs(p->FlowRate) * p->FlowUnitsFactor *
                                                    p->PressureDrop * p->PressureDropUnitsFactor / len)
                   : std::string("n/a");
      break;
    }
    default:
      return 0;
  }
  return put(buffer, s);
}

NV_EXPORT int32_t SetTextC(int32_t index, int32_t code, char* buffer, int32_t with_caption_arg,
                           int32_t with_units_arg) {
  auto& r = records();
  Cdt* c = (index >= 1 && index <= r.cdt.count) ? r.cdt.at(index) : nullptr;
  if (!c) return 0;
  const bool cap = static_cast<int16_t>(with_caption_arg) != 0;
  const bool units = static_cast<int16_t>(with_units_arg) != 0;
  // Ended in place because the load lines pass this array on as a C string. It is not trimmed, so
  // trailing blanks stay in the label.
  c->LoadUnits[sizeof c->LoadUnits - 1] = 0;
  std::string s;
  switch (code) {
    case 401:
      s = integer("ID = ", c->InternalID, cap);
      break;
    case 402: {
      // PipeRecord counts from 1; a customer whose record number lies outside the pipe table shows
      // a main ID of 0.
      const Pdt* p = (c->PipeRecord >= 1 && c->PipeRecord <= r.pdt.count) ? r.pdt.at(c->PipeRecord) : nullptr;
      s = integer("Main ID = ", p ? p->InternalID : 0, cap);
      break;
    }
    case 403:
      switch (c->NodeLoadApplication) {
        case 0:
          s = "Load Off";
          break;
        case 1:
          s = "From Node";
          break;
        case 2:
          s = "To Node";
          break;
        case 3:
          s = "Both Nodes";
          break;
        case 11:
          s = "Central Pre 77";
          break;
        case 12:
          s = "Central Post 76";
          break;
        case 13:
          s = "Non Central Older";
          break;
        case 14:
          s = "Non Central Newer";
          break;
        default:
          return 1;  // counted, with nothing written
      }
      break;
    case 404:
      s = with_unit(number("Q = ", kCustomerLoadDecimals, c->LoadPerUnit, cap), units, c->LoadUnits);
      break;
    case 421:
      s = integer("Units = ", c->UnitCount, cap);
      break;
    case 422:
      s = (cap ? std::string("Link ID = ") : std::string()) + trimmed(c->LinkID);
      break;
    case 438:
      s = integer("Rec No = ", index, cap);
      break;
    case 454: {
      // A unit count below 1 gives a total of 0, so a negative count cannot turn the load's sign.
      // Three units at 1.5 give 4.5.
      const double q = c->UnitCount < 1 ? 0.0 : static_cast<double>(c->UnitCount) * c->LoadPerUnit;
      s = with_unit(number("Q = ", kCustomerLoadDecimals, q, cap), units, c->LoadUnits);
      break;
    }
    default:
      return 0;
  }
  return put(buffer, s);
}
