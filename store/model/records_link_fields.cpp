// Link fields by code, the derived engineering values of a link, copying a
// link with its fittings, and the link's display colour, thickness and style.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/leading_number.h"
#include "store/model/table_code.h"
#include "store/model/pressure_units.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"
#include "store/model/saved_stamps.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// Index 0 and index count both pass, because records are numbered from 1 through count; anything
// outside gives null, so callers test the pointer before they use it.
const Ndt* node_of(int32_t i) {
  auto& r = records();
  return (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
}

// Row 0 or below means the size code is in no row, and the callers test for that before they read
// a column.
int16_t pipe_row(const char* size_code) {
  char key[41];
  put_text(key, size_code);
  return FindPLutRno(key, 0);
}

// GetPLutVal takes a text buffer as well as a code; only its number is wanted here, so the buffer
// is thrown away.
double plut(int16_t row, int16_t code) {
  char buf[96] = {0};
  return GetPLutVal(row, buf, code);
}

// Rows count from 1 and index straight from the table's address, so row 1 is t + 1. Null stands
// for no table or no row, and the colour, thickness and style rules below depend on that.
const PLut* pipe_row_record(int16_t row) {
  PLut* t = GetPLutAddress();
  return (t && row > 0) ? t + row : nullptr;
}

// Absolute pressure of an end node in base units.
float end_pressure(const Ndt* n) {
  if (!n) return 0;
  const float atm = static_cast<float>(
      atmosphere_to_add(std::string_view(n->PressureUnits, sizeof n->PressureUnits), atmosphere_psi(*n)));
  // Multiplied in double and then narrowed, so the two addends are both floats and the sum carries
  // float precision.
  float p = static_cast<float>(static_cast<double>(n->Pressure) * n->PressureUnitsFactor);
  return atm + p;
}

// Mean pressure along a gas line, which lies above the plain average because pressure falls faster
// near the outlet. Ends at 100 and 50 give 2/3 * (150 - 5000/150) = 77.78 rather than 75, and
// equal ends give back their own value. Both ends have to be absolute.
float average_pressure(const Pdt& p) {
  double p1 = end_pressure(node_of(p.FromNode));
  double p2 = end_pressure(node_of(p.ToNode));
  // Two missing nodes, or two ends at zero, would otherwise divide zero by zero.
  if (p1 + p2 == 0) return 0;
  return static_cast<float>(2.0 / 3.0 * (p1 + p2 - p1 * p2 / (p1 + p2)));
}

// The node is tested first because GetNdtVal answers -1 for a bad index, and that would enter the
// link's mean as if it were a temperature.
double absolute_temperature_of(int32_t node) {
  if (!node_of(node)) return 0;
  return GetNdtVal(node, nullptr, 366);
}

// The number a link's size code begins with, read as the solver reads it.
double code_number(const Pdt& p) {
  // strnlen stops at the end of the array, so a code that fills every byte with no terminator is
  // still read within bounds.
  return leading_number(std::string_view(p.SizeTypeCode, strnlen(p.SizeTypeCode, sizeof p.SizeTypeCode)));
}

// Inches whatever the link's diameter unit: a code in no row is solved as
// its number in the link's unit, so it is converted as a negative row's is.
double diameter_base(const Pdt& p) {
  int16_t row = pipe_row(p.SizeTypeCode);
  // Only the size of the factor counts: a code that begins with 4 gives 4 with a factor of 1 and
  // with a factor of -1.
  if (row <= 0) return code_number(p) * std::fabs(p.DiameterUnitsFactor);
  double id = plut(row, 2);
  // A row whose bore cannot be used is treated like no row at all, so both ways of falling back
  // give the same number.
  if (!pipe_row_bore_usable(id)) return code_number(p) * std::fabs(p.DiameterUnitsFactor);
  return id;
}

// Pressure times diameter over twice the wall, taken at the end with the higher gauge pressure.
// With 100 at that end, 4 from column 9 and 0.25 from column 11 the result is 100 * 4 / 0.5 = 800.
// Zero stands for no pressure, no row or no wall thickness.
double hoop_stress(const Pdt& p) {
  const Ndt* a = node_of(p.FromNode);
  const Ndt* b = node_of(p.ToNode);
  // A wall holds the gauge pressure: an absolute one less its atmosphere.
  double pa = a ? gauge_pressure_psi(*a) : 0;
  double pb = b ? gauge_pressure_psi(*b) : 0;
  double pr = std::max(pa, pb);
  if (pr == 0) return 0;
  int16_t row = pipe_row(p.SizeTypeCode);
  if (row <= 0) return 0;
  double t = plut(row, 11);
  // The wall thickness is the divisor below, so a row without one has to leave here.
  if (t == 0) return 0;
  return pr * plut(row, 9) / (2 * t);
}

// Row of the size code in the table of the link's kind.
int32_t table_row(const Pdt& p) {
  char key[96] = {0};
  // At most 20 characters go into a zeroed buffer of 96, so the key is terminated even when
  // SizeTypeCode is not.
  std::memcpy(key, p.SizeTypeCode, strnlen(p.SizeTypeCode, 20));
  double row = 0;
  // The link's kind decides which table the code is looked up in. The same code may stand in
  // several tables, so a row number means nothing without the kind.
  switch (p.HydraulicType) {
    case 0:
      row = FindPLutRno(key, 0);
      break;
    case 1:
      row = GetRLutVal(0, key, 0);
      break;
    case 2:
      row = GetCLutVal(0, key, 0);
      break;
    case 3:
      row = GetVLutVal(0, key, 0);
      break;
    case 4:
      row = GetWLutVal(0, key, 0);
      break;
    case 5:
      row = GetFLutVal(0, key, 0);
      break;
    default:
      return -1;
  }
  // A lookup result of zero or less becomes -1, the same answer as for a kind with no table, so
  // callers have one value to test for.
  return row <= 0 ? -1 : static_cast<int32_t>(row);
}

// Maps flow units to the volume unit they imply. Unused prefix places stay null and are skipped in
// the search; factor turns cubic feet into the unit named by written.
struct VolumeUnit {
  const char* prefixes[8];
  const char* written;
  float factor;
};
// Prefixes must be in capitals, since the link's unit is raised to capitals before it is compared.
// A volume of 1000 Cf becomes 1 under Mcf and 28.320588 under M^3.
const VolumeUnit kVolumeUnits[] = {
    {{"MCFH", "MCFD", "MCF/MO"}, "Mcf", 0.001f},
    {{"MMCFH", "MMCFD"}, "MMcf", 0.000001f},
    {{"M^3/HR", "LITERS", "M3H", "KW", "KILOW", "M3/HR", "M3D", "M3/D"}, "M^3", 0.028320588f},
    {{"MM3H", "MM3D", "MM3/D"}, "Mm^3", 0.000028320588f},
    {{"MMM3D", "MMM3/D"}, "MMm^3", 0.000000028320588f},
    {{"CCF/MO"}, "Ccf", 0.01f},
};

// Drops the time part of the flow unit: Mcfh and Mcfd both write Mcf and return 0.001. Comparing
// by prefix lets further characters follow the part that matters.
double volume_units(const Pdt& p, char* buf) {
  char up[12];
  put_text(up, p.FlowRateUnits);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const VolumeUnit& u : kVolumeUnits)
    for (const char* pre : u.prefixes)
      if (pre && std::strncmp(up, pre, std::strlen(pre)) == 0) {
        copy_out(buf, u.written);
        return u.factor;
      }
  // A unit that matches no prefix is reported in plain cubic feet, so the caller still gets a text
  // and a usable factor.
  copy_out(buf, "Cf");
  return 1.0f;
}

struct EquationName {
  int16_t code;
  const char* name;
};
const EquationName kEquationNames[] = {
    {1, "IGT-Improved"},     {2, "Spitzglass-LP"}, {3, "Spitzglass-HP"}, {4, "Weymouth"},
    {6, "Panhandle-A"},      {7, "Panhandle-B"},   {8, "AGA-Turbulent"}, {9, "AGA-Partially Turb"},
    {10, "AGA-Fully Turb"},  {13, "Oliphant"},     {14, "Colebrook"},    {15, "Mueller-HP"},
    {16, "Pole-LP"},         {18, "Mueller-LP"},   {19, "IGE3-MP"},      {27, "IGE3-LP"},
    {31, "IGE-TD3 General"}, {32, "IMC-LP"},       {33, "IMC-HP"},       {37, "IAPMO-LP"},
    {38, "IAPMO-HP"},        {39, "TracPipe"},     {50, "IFGC-HP"},      {51, "IFGC-LP"},
    {-1, "Facility Table"},
};

// Returns the equation code whether or not it has a name. A code outside the table leaves buf as
// the caller passed it, so the caller should clear it first.
double equation_name(const Pdt& p, char* buf) {
  for (const EquationName& e : kEquationNames)
    if (e.code == p.Equation) {
      copy_out(buf, e.name);
      break;
    }
  return p.Equation;
}

int32_t regulator_count() {
  auto& r = records();
  int32_t k = 0;
  // SetPdtVal code 100 can change the count without changing the slots, so the loop is held to
  // both limits. Record 0 is not a link and is skipped.
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i)
    if (r.pdt.data[i].HydraulicType == 1) ++k;
  return k;
}

void copy_node_name(int32_t node, char* buf) {
  const Ndt* n = node_of(node);
  copy_out(buf, n ? n->Name : "");
}

}  // namespace

// Gas volume of the link brought to a temperature m and a pressure d. With the bore in inches, pi
// * dia^2 / 576 is its area in square feet, since 576 is 4 * 144. A bore of 12 and a length of 100
// hold 78.54, and that is the result when the average pressure equals d, the temperature equals m
// and the compressibility is 1.
NV_EXPORT double CalcVolPno(int32_t index, double m, double d) {
  auto& r = records();
  const Pdt* p = r.pdt.at(index);
  if (!p) return 0;
  double z = p->Compressibility;
  // Code 103 is the mean absolute temperature of the two ends. GetPdtVal calls this function for
  // code 39, but code 103 does not lead back here, so the two do not recurse.
  float ta = static_cast<float>(GetPdtVal(index, nullptr, 103));
  // Both are divisors below; a link without compressibility or temperature has no volume to
  // report.
  if (z == 0 || ta == 0) return 0;
  // A zero base temperature or pressure is taken as 1, which leaves that term out instead of
  // wiping out the result or dividing by zero.
  if (m == 0) m = 1;
  if (d == 0) d = 1;
  double dia = diameter_base(*p);
  double len = static_cast<double>(p->Length) * p->LengthUnitsFactor;
  return dia * dia * 3.1415926535 * len * average_pressure(*p) * m / (ta * z * 576 * d);
}

// Reads one field by its code. Text fields fill text and return 1, numeric fields return their
// value, and codes 105 and 133 do both. A bad index, a missing record or an unknown code gives -1,
// but a field such as LineColor can hold -1 too, so that value alone does not prove a failure.
NV_EXPORT double GetPdtVal(int32_t index, char* text, int32_t code) {
  // The record file's record size, with a model in the store or none.
  if (code == 108) return 280;
  auto& r = records();
  if (index < 0 || index > r.pdt.count) return -1;
  Pdt* pp = r.pdt.at(index);
  if (!pp) return -1;
  const Pdt& p = *pp;
  // The drawing record is held apart from the link and may be absent, so each case that uses it
  // tests d first.
  const PXY* d = r.pxy.at(index);
  const Ndt* from = node_of(p.FromNode);
  const Ndt* to = node_of(p.ToNode);
  // The sign of the flow sets the direction: above zero gas enters at FromNode, otherwise ToNode
  // is taken as the inlet. With a flow of -5 code 50 therefore reads the pressure of ToNode.
  const Ndt* inlet = p.FlowRate > 0 ? from : to;
  const Ndt* outlet = p.FlowRate > 0 ? to : from;
  switch (code) {
    case 1:
      return p.InternalID;
    case 2:
      copy_node_name(p.FromNode, text);
      return 1;
    case 3:
      copy_node_name(p.ToNode, text);
      return 1;
    case 4:
      return p.HydraulicType;
    case 5:
      return p.Equation;
    case 6:
      return p.Status;
    case 7:
      copy_out(text, p.SizeTypeCode);
      return 1;
    case 8:
      return p.OKToSize;
    case 9:
      return p.Length;
    case 10:
      copy_out(text, p.LengthUnits);
      return 1;
    case 11:
      return p.Efficiency;
    case 12:
      return p.FlowRate;
    case 13:
      copy_out(text, p.FlowRateUnits);
      return 1;
    case 14:
      return p.PressureDrop;
    case 15:
      copy_out(text, p.PressureDropUnits);
      return 1;
    case 16:
      return p.Compressibility;
    case 17:
      return p.FacilityType;
    case 18:
      return p.FittingsAttached;
    case 19:
      return p.EquivalentLength;
    case 22:
      return p.CustomerCount;
    case 23:
      return p.TextOffsetX;
    case 24:
      return p.TextOffsetY;
    case 25:
      return p.TextRotation;
    case 26:
      return p.TextDisplay;
    case 27:
      return p.LineColor;
    case 28:
      return p.GraphicLineStyle;
    case 29:
      return p.LineThickness;
    case 30:
      return p.LineStyle;
    case 32:
      return p.DataChanged;
    case 33:
      return p.Velocity;
    case 34:
      return p.SizingGroup;
    case 35: {
      // Bore in the link's own unit, unlike code 93, which stays in inches. A bore of 4 with a
      // factor of 0.04 reads as 100. A code in no row gives 0 here, while code 93 falls back to
      // the number in the code.
      int16_t row = pipe_row(p.SizeTypeCode);
      if (row <= 0) return 0;
      double id = plut(row, 2);
      // The number in the size code is already in the link's unit, so it is returned without
      // dividing by the factor.
      if (!pipe_row_bore_usable(id)) return code_number(p);
      return id / std::fabs(p.DiameterUnitsFactor);
    }
    case 38: {
      int16_t row = pipe_row(p.SizeTypeCode);
      // The stored roughness counts only when the size code is in no row. With a row the table
      // value is used, brought to the link's unit, so a value written by SetPdtVal code 38 is not
      // what is read back.
      if (row <= 0) return p.Roughness;
      return plut(row, 8) / std::fabs(p.DiameterUnitsFactor);
    }
    case 39:
      // Base conditions in absolute base units, as the average pressure and
      // temperature of the link are: the program hands them over in psia and
      // degrees Rankine whatever units the header names.
      return CalcVolPno(index, base_temperature(), base_pressure());
    case 40:
      return average_pressure(p);
    case 43:
      copy_out(text, p.LinkID);
      return 1;
    case 49:
      copy_out(text, p.DiameterUnits);
      return 1;
    case 50:
      return inlet ? inlet->Pressure : 0;
    case 51:
      return outlet ? outlet->Pressure : 0;
    case 58:
      return p.LinkToDatabase;
    case 59:
      return to ? to->X : 0;
    case 60:
      return to ? to->Y : 0;
    case 61:
      return from ? from->X : 0;
    case 62:
      return from ? from->Y : 0;
    case 63: {
      int16_t row = pipe_row(p.SizeTypeCode);
      return row > 0 ? p.Efficiency * plut(row, 7) : p.Efficiency;
    }
    case 65:
      return p.ReynoldsNumber;
    case 68:
      return hoop_stress(p);
    case 69: {
      int16_t row = pipe_row(p.SizeTypeCode);
      return row > 0 ? plut(row, 12) / p.PressureDropUnitsFactor : 0;
    }
    case 70: {
      int16_t row = pipe_row(p.SizeTypeCode);
      if (row <= 0) return 0;
      double smys = plut(row, 12);
      // A fraction and not a percentage: a stress of 800 against a strength of 40000 gives 0.02. A
      // row without a strength would divide by zero.
      return smys == 0 ? 0 : hoop_stress(p) / smys;
    }
    case 76:
      return p.MAOP;
    case 81:
      return p.FromNode;
    case 82:
      return p.ToNode;
    case 83:
      return p.GroupID;
    case 84:
      return p.GroupType;
    case 87:
      format_date(p.DateChanged, text);
      return 1;
    case 92:
      return p.DiameterUnitsFactor;
    case 93:
      return diameter_base(p);
    case 94:
      return p.LengthUnitsFactor;
    case 95:
      return static_cast<double>(p.Length) * p.LengthUnitsFactor;
    case 96:
      return p.PressureDropUnitsFactor;
    case 97:
      return p.FlowUnitsFactor;
    case 98:
      return static_cast<double>(p.FlowRate) * p.FlowUnitsFactor;
    case 99:
      return p.Flag;
    case 100:
      return r.pdt.count;
    case 101:
      return r.max_link_id;
    case 103:
      return static_cast<float>((absolute_temperature_of(p.FromNode) + absolute_temperature_of(p.ToNode)) /
                                2);
    case 104:
      return table_row(p);
    case 105:
      return volume_units(p, text);
    case 106:
      return d ? d->FirstVertex : 0;
    case 107:
      return d ? d->LastVertex : 0;
    case 108:
      return 280;
    case 119:
      // This has to come before the read. Moving a node or changing a link's end only reports the
      // move, and the length is brought up to date here.
      settle_drawn_length(index);
      return d ? d->DrawnLength : 0;
    case 120: {
      // Straight distance between the two ends from their X and Y, so a bend in the drawn line
      // does not count: ends 3 apart in X and 4 apart in Y give 5. Code 119 gives the length as
      // drawn.
      if (!from || !to) return 0;
      double dx = to->X - from->X, dy = to->Y - from->Y;
      return std::sqrt(dx * dx + dy * dy);
    }
    case 126:
      return regulator_count();
    case 128:
      return d ? d->DrawMark : 0;
    case 130: {
      double atm_a = from ? static_cast<float>(atmosphere_psi(*from)) : 0;
      double atm_b = to ? static_cast<float>(atmosphere_psi(*to)) : 0;
      // Average gauge pressure: the absolute average less the mean of the two atmospheres. An
      // average of 77.78 with 14.7 at both ends gives 63.08.
      return static_cast<float>(average_pressure(p) - (atm_a + atm_b) / 2);
    }
    // Gauge, as the drop and the average beside them are.
    case 131:
      // Dividing by the factor of the pressure drop shows the end pressure in the drop's unit,
      // which may differ from the unit of the node.
      return inlet ? gauge_pressure_psi(*inlet) / p.PressureDropUnitsFactor : 0;
    case 132:
      return outlet ? gauge_pressure_psi(*outlet) / p.PressureDropUnitsFactor : 0;
    case 133:
      return equation_name(p, text);
    case 136:
      return to ? to->Z : 0;
    case 137:
      return from ? from->Z : 0;
    case 139:
      return p.FirstVertexRecord;
    case 140:
      return p.LastVertexRecord;
    default:
      field_code_error("getpdt", code);
      return -1;
  }
}

// Writes one field by its code. Numbers come in v and texts in text, and the argument that the
// code does not use is ignored. The result is 0 after a write, for a missing record and for an
// unknown code; only a refused value returns what refuse_value gives.
NV_EXPORT int32_t SetPdtVal(int32_t index, int32_t code, const char* text, double v) {
  auto& r = records();
  if (index < 0) return 0;
  // The two counters belong to the whole store, so they are handled before the lookup and can be
  // set while no link record exists.
  switch (code) {
    case 100:
      put_marked(r.pdt.count, std::max(0, to_i32(v)));  // no array holds fewer than none
      return 0;
    case 101:
      r.max_link_id = to_i32(v);
      return 0;
    default:
      break;
  }
  Pdt* pp = r.pdt.at(index);
  if (!pp) return 0;
  Pdt& p = *pp;
  // The value is checked before anything is touched, so a refused one leaves the record, its date
  // and its saved stamp as they were.
  if (FieldRefusal why; !link_value_fits(p, index, code, v, why))
    return refuse_value(FieldRecord::Link, index, code, v, why);
  // Built before the first change and alive until the function returns, so it spans the field
  // write and the date stamp. Moving it below the switch would make it start from a record already
  // changed.
  const RecordWatch<Pdt> watch(pp, index);
  forget_file_byte(p, code);
  PXY* d = r.pxy.at(index);
  // Stays true for every code but 87, which sets the date itself.
  bool stamp = true;
  switch (code) {
    case 1:
      p.InternalID = to_i32(v);
      break;
    case 4:
      p.HydraulicType = to_u8(v);
      break;
    case 5:
      p.Equation = to_i16(v);
      break;
    case 6:
      p.Status = to_u8(v);
      break;
    case 7:
      put_text(p.SizeTypeCode, text);
      break;
    case 8:
      p.OKToSize = to_u8(v);
      break;
    case 9:
      p.Length = to_f32(v);
      break;
    case 10:
      put_text(p.LengthUnits, text);
      break;
    case 11:
      p.Efficiency = to_f32(v);
      break;
    case 12:
      p.FlowRate = to_f32(v);
      break;
    case 13:
      put_text(p.FlowRateUnits, text);
      break;
    case 14:
      p.PressureDrop = to_f32(v);
      break;
    case 15:
      put_text(p.PressureDropUnits, text);
      break;
    case 16:
      p.Compressibility = to_f32(v);
      break;
    case 17:
      p.FacilityType = to_i16(v);
      break;
    case 18:
      p.FittingsAttached = to_u8(v);
      break;
    case 19:
      p.EquivalentLength = to_f32(v);
      break;
    case 22:
      p.CustomerCount = to_i16(v);
      break;
    case 23:
      p.TextOffsetX = v;
      break;
    case 24:
      p.TextOffsetY = v;
      break;
    case 25:
      p.TextRotation = to_f32(v);
      break;
    case 26:
      p.TextDisplay = to_i16(v);
      break;
    case 27:
      p.LineColor = to_i32(v);
      break;
    case 28:
      p.GraphicLineStyle = to_u8(v);
      break;
    case 29:
      p.LineThickness = to_i16(v);
      break;
    case 30:
      p.LineStyle = to_u8(v);
      break;
    case 32:
      p.DataChanged = to_i16(v);
      break;
    case 33:
      p.Velocity = to_f32(v);
      break;
    case 34:
      p.SizingGroup = to_i16(v);
      break;
    case 38:
      p.Roughness = to_f32(v);
      break;
    case 43:
      put_text(p.LinkID, text);
      break;
    case 49:
      put_text(p.DiameterUnits, text);
      break;
    case 58:
      p.LinkToDatabase = to_u8(v);
      break;
    case 65:
      p.ReynoldsNumber = to_f32(v);
      break;
    case 76:
      p.MAOP = to_f32(v);
      break;
    case 81:
      // The comparison must come before the assignment, or the old end would already be gone.
      // Writing the same node again does not report a move.
      if (p.FromNode != to_i32(v)) note_link_moved(index);
      p.FromNode = to_i32(v);
      break;
    case 82:
      if (p.ToNode != to_i32(v)) note_link_moved(index);
      p.ToNode = to_i32(v);
      break;
    case 83:
      p.GroupID = to_i32(v);
      break;
    case 84:
      p.GroupType = to_i16(v);
      break;
    case 87:
      // Clearing the whole field first keeps the tail of a longer old date from showing after a
      // shorter new one. A null text leaves the date blank.
      std::memset(p.DateChanged, 0, sizeof p.DateChanged);
      if (text) std::strncpy(p.DateChanged, text, 8);
      // Without this the stamping after the switch could overwrite the date just given.
      stamp = false;
      break;
    case 92:
      p.DiameterUnitsFactor = to_f32(v);
      break;
    case 94:
      p.LengthUnitsFactor = to_f32(v);
      break;
    case 96:
      p.PressureDropUnitsFactor = to_f32(v);
      break;
    case 97:
      p.FlowUnitsFactor = to_f32(v);
      break;
    case 99:
      p.Flag = to_u8(v);
      break;
    case 102:
      // Clears stored results and ignores both v and text. Roughness and the vertex record numbers
      // go with them, but flow, pressure drop and velocity stay; code 134 clears those.
      p.StoredResultA = p.StoredResultB = 0;
      p.StoredResultC = 0;
      p.StoredResultFlag = 0;
      p.HeatTransferCoeff = 0;
      for (float& f : p.StoredResultsDI) f = 0;
      p.FirstVertexRecord = p.LastVertexRecord = 0;
      p.Roughness = 0;
      break;
    case 106:
      // Drawing values have nowhere to go when the link has no drawing record, so codes 106, 107,
      // 119, 127 and 128 then change nothing and still return 0.
      if (d) d->FirstVertex = to_i32(v);
      break;
    case 107:
      if (d) d->LastVertex = to_i32(v);
      break;
    case 119:
      // Here v is not the length but an argument to CalcPipeLength, which works the length out.
      // The comma keeps the measured note under the same test, so it is made only when a length
      // was stored.
      if (d) d->DrawnLength = CalcPipeLength(index, to_i16(v)), note_link_measured(index);
      break;
    case 127:
      if (d) d->Color = to_i32(v);
      break;
    case 128:
      if (d) d->DrawMark = to_u8(v);
      break;
    case 134:
      p.FlowRate = p.PressureDrop = p.Velocity = 0;
      break;
    default:
      field_code_error("setpdt", code);
      break;
  }
  // Tested after the switch, so setting DataChanged above zero through code 32 stamps the date in
  // the same call.
  if (stamp && p.DataChanged > 0) stamp_date(p.DateChanged);
  if (stamp) settle_saved_stamp(p, index);
  return 0;
}

// Copies link from over link to. Mode 0 gives a copy without fittings, mode 1 duplicates the
// source's fitting records for the copy, and any other mode keeps the copied count but makes no
// fitting records. A new_id of 0 keeps the source's identifier unless mode 1 has fittings to copy.
NV_EXPORT int32_t CopyPdt(int32_t from, int32_t to, int16_t fitting_mode, int32_t new_id) {
  auto& r = records();
  Pdt* f = r.pdt.at(from);
  Pdt* t = r.pdt.at(to);
  if (!f || !t) return -1;
  // The copy is a write of the pipe a save writes.
  const RecordWatch<Pdt> watch(t, to);
  // Taken now because from and to may be the same record, whose InternalID is replaced further
  // down, and the source's fittings are still found by the old one.
  const int32_t source_id = f->InternalID;
  if (f != t) *t = *f;
  // Copied fittings must belong to the copy alone, so a copy with fittings
  // always gets an identifier of its own.
  if (fitting_mode == 1 && new_id == 0 && t->FittingsAttached > 0) new_id = GetNextPid();
  if (new_id != 0) t->InternalID = new_id;
  if (fitting_mode == 0) {
    t->FittingsAttached = 0;
  } else if (fitting_mode == 1 && t->FittingsAttached > 0) {
    char buf[32] = {0};
    const int32_t old_count = static_cast<int32_t>(GetFdtVal(0, buf, 907));
    const int32_t want = t->FittingsAttached;
    // Room for the new records must exist before the count is raised and rows past the old end are
    // written. With 10 fittings and 3 wanted, the copies go to rows 11 through 13.
    if (old_count < 0 || ReallocFdt(old_count + want) != 1) return -1;
    SetFdtVal(0, 907, "", old_count + want);
    int32_t next = old_count + 1, copied = 0;
    // Only the old rows are searched, so a fitting just appended is not copied again, and the
    // search ends once the wanted number is found.
    for (int32_t k = 1; k <= old_count && copied < want; ++k) {
      if (static_cast<int32_t>(GetFdtVal(k, buf, 903)) != source_id) continue;
      // Leaves the text of field 901 in buf. It has to be written to the new row before fields 902
      // and 905 are read, because those reads are handed the same buffer.
      GetFdtVal(k, buf, 901);
      SetFdtVal(next, 903, "", t->InternalID);
      SetFdtVal(next, 901, buf, 0);
      SetFdtVal(next, 902, "", GetFdtVal(k, buf, 902));
      SetFdtVal(next, 905, "", GetFdtVal(k, buf, 905));
      ++next;
      ++copied;
    }
  }
  return -1;
}

// ---- colour, thickness and style of a link

namespace {

// What a facility type asks for in drawing. A color of -1 means that it names none, and found
// stays false when the type has no row.
struct FacilityLook {
  bool found = false;
  int32_t color = -1;
  int32_t style = 0;
  int32_t thickness = 0;
};

// A type without a row returns the defaults, and the rules below then keep the current value.
FacilityLook facility_of(int32_t facility_type) {
  FacilityLook f;
  int16_t row = FindFacRnoIdx(facility_type);
  if (row <= 0) return f;
  char buf[48] = {0};
  f.found = true;
  f.color = GetFacVal(row, facility_type, buf, 7);
  f.style = GetFacVal(row, facility_type, buf, 8);
  f.thickness = GetFacVal(row, facility_type, buf, 9);
  return f;
}

// Resolves a thickness setting: 98 takes the facility's plus one, 99 takes the pipe table's, and
// any other number is the thickness itself. A facility thickness of 2 gives 3 under 98. A source
// that is missing or not above zero leaves current as it is.
int32_t thickness_rule(int32_t x, int32_t current, const FacilityLook& fac, const PLut* row) {
  if (x == 98) return (fac.found && fac.thickness > 0) ? fac.thickness + 1 : current;
  if (x == 99) return (row && row->pipe_line_thickness > 0) ? row->pipe_line_thickness : current;
  return x;
}

// Uses the codes of thickness_rule, but a style of 0 in the facility or the table becomes 1
// instead of keeping current, and the facility's style is taken without adding one.
int32_t style_rule(int32_t x, int32_t current, const FacilityLook& fac, const PLut* row) {
  if (x == 98) return fac.found ? (fac.style == 0 ? 1 : fac.style) : current;
  if (x == 99) return row ? (row->pipe_line_style == 0 ? 1 : row->pipe_line_style) : current;
  return x;
}

}  // namespace

// Works out how the link is drawn and stores the result in its drawing record; the settings in the
// link itself stay unchanged. Returns 0 when either record is missing, otherwise 1.
NV_EXPORT int32_t SetPipeColor(int32_t index) {
  auto& r = records();
  Pdt* p = r.pdt.at(index);
  PXY* d = r.pxy.at(index);
  if (!p || !d) return 0;
  const DrawSettings ds = draw_settings();
  const FacilityLook fac = facility_of(p->FacilityType);
  const PLut* row = pipe_row_record(pipe_row(p->SizeTypeCode));

  int32_t c = p->LineColor;
  int32_t color = ds.pipe_color;
  // Set when no rule supplies a colour, and only then can a nonzero Status turn the link to
  // off_color. A size row with colour 255 keeps 255 whatever the Status is.
  bool off_rule = false;
  if (c >= 0) {
    color = c;
  } else if (p->HydraulicType != 0 && p->HydraulicType != 5) {
    // For kinds other than 0 and 5 the status comes first, ahead of the facility colour. With -3
    // and no facility colour the link keeps pipe_color, and the other negative settings give
    // other_link_color.
    if (p->Status != 0)
      color = r.off_color;
    else if (c == -3 && fac.found && fac.color != -1)
      color = fac.color;
    else if (c != -3)
      color = ds.other_link_color;
  } else {
    // A setting of -1 hands the choice to color_source. If that is 0 or -1 there is nothing to
    // follow, and the link takes pipe_color or, when off, off_color.
    if (c == -1) {
      if (ds.color_source != 0 && ds.color_source != -1)
        c = ds.color_source;
      else
        off_rule = true;
    }
    if (!off_rule) {
      if (c == -2) {
        if (row) {
          // A negative colour in the row means none is given, so pipe_color stays in place.
          if (row->pipe_line_color >= 0) color = row->pipe_line_color;
        } else {
          off_rule = true;
        }
      } else if (c == -3) {
        if (fac.found) {
          if (fac.color != -1)
            color = fac.color;
          else
            off_rule = true;
        }
      } else {
        off_rule = true;
      }
    }
    if (off_rule && p->Status != 0) color = r.off_color;
  }
  d->Color = color;

  const int32_t T = ds.line_thickness;
  int32_t thick = T;
  // The link's own thickness wins when it is not zero; otherwise the drawing default applies, and
  // 98 or 99 there runs through the same rule. With 0 on the link and a default of 3 the line is 3
  // thick.
  if (p->LineThickness != 0)
    thick = thickness_rule(p->LineThickness, thick, fac, row);
  else if (T == 98 || T == 99)
    thick = thickness_rule(T, thick, fac, row);
  d->LineThicknessInUse = static_cast<int16_t>(thick);

  const int32_t Y = ds.line_style;
  int32_t style = Y;
  // Same order as for the thickness: the link's own style first, then the default, with 98 and 99
  // looked up.
  if (p->LineStyle != 0)
    style = style_rule(p->LineStyle, style, fac, row);
  else if (Y == 98 || Y == 99)
    style = style_rule(Y, style, fac, row);
  d->LineStyleInUse = static_cast<int16_t>(style);
  return 1;
}

// Recolours after a change of settings. A LineColor of zero or more does not depend on them, so
// those links are passed over, as are links whose Active or OKToSize is zero. SetPipeColor also
// renews thickness and style for the links it is called on.
NV_EXPORT int32_t ResetPipeColors() {
  auto& r = records();
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const PXY* d = r.pxy.at(i);
    const Pdt& p = r.pdt.data[i];
    if (d && d->Active != 0 && p.OKToSize != 0 && p.LineColor < 0) SetPipeColor(i);
  }
  return 0;
}

// Gives a colour from loose values, with no stored link. It knows no status, so off_color is not
// used, and -1 goes straight to pipe_color without asking color_source; the answer can therefore
// differ from what SetPipeColor stores.
NV_EXPORT int32_t GetPipeColor(int32_t color, int32_t hydraulic_type, int32_t facility_type,
                               const char* size_code) {
  const DrawSettings ds = draw_settings();
  if (color >= 0) return color;
  if (hydraulic_type != 0 && hydraulic_type != 5) return ds.other_link_color;
  if (color == -2) {
    const PLut* row = pipe_row_record(pipe_row(size_code));
    if (row && row->pipe_line_color >= 0) return row->pipe_line_color;
  } else if (color == -3) {
    const FacilityLook fac = facility_of(facility_type);
    if (fac.found && fac.color != -1) return fac.color;
  }
  return ds.pipe_color;
}

// Zero is a real colour; only a negative value asks for the default in the drawing settings.
NV_EXPORT int32_t GetNodeColor(int32_t color) { return color >= 0 ? color : draw_settings().node_color; }

NV_EXPORT int32_t GetCustColor(int32_t color) { return color >= 0 ? color : draw_settings().customer_color; }
