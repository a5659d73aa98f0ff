// The one table of what each numeric field of the records holds. Compiled
// into the store (its setters, its open and its append) and into the solver
// (its preparation), so both read the same ranges; what needs the open
// model's other records (an outlet's atmosphere) is passed in.
#include "store/model/field_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

#include "store/model/facility.h"
#include "store/model/records_codec.h"
#include "store/model/value_ranges.h"

namespace nv::store {
namespace {

constexpr double kSingle = std::numeric_limits<float>::max();

// How a field holds its number: a double (offsets), a double held to the
// coordinate range (places), a single, or a whole number of a width; a field
// of no number (a text, a clearing code) is not in the table and its value
// is not read.
enum class Width : uint8_t { Double, Place, Single, Whole };

// A whole number as its setter stores it: truncated toward zero into
// lo..hi (a byte, a 16- or 32-bit number; the int16 fields whose setter
// keeps a byte hold a byte), and where the field is a kind or a code, one
// of `codes`.
constexpr int32_t kU8[2] = {0, 255};
constexpr int32_t kI16[2] = {-32768, 32767};
constexpr int32_t kI32[2] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// A customer's dwellings: none to what the 16-bit field holds, never fewer
// than none (a negative count would make the customer a source).
constexpr int32_t kUnitCount[2] = {0, int32_t(kMostUnitCount)};

constexpr size_t kNoField = ~size_t{0};

template <class R>
struct Spec {
  int32_t code;
  const char* name;
  Width width;
  const int32_t* range = nullptr;     // a whole field's lo and hi
  std::span<const int32_t> codes{};   // a kind's or a code's values, none: every one in range
  double (*get)(const R&) = nullptr;  // the record's own value; null for a display record's
  size_t at = kNoField;               // the record's field the value is read from
  // The least and most the record's field can hold by its type (a double
  // or a single: none, a value of no number being possible).
  double type_lo = 0, type_hi = -1;
  bool solve = false;                 // read by the solve's preparation
};

// The least and most a member of type T holds; an empty span for a
// floating type, which may hold no number.
template <class T>
constexpr double type_lo() {
  if constexpr (std::is_integral_v<T>) return double(std::numeric_limits<T>::min());
  return 0;
}
template <class T>
constexpr double type_hi() {
  if constexpr (std::is_integral_v<T>) return double(std::numeric_limits<T>::max());
  return -1;
}

// A byte field whose file value lay past a byte is read as that value. The
// field's slot is found when the table is compiled: a field of none costs
// nothing, and one of a slot that holds nothing (nearly every record) costs
// the read of its two bytes.
template <class R, size_t At>
double held(const R& r, double v) {
  constexpr int slot = slot_index(file_byte_slots<R>(), At);
  if constexpr (slot >= 0) {
    int16_t file = 0;
    if (slot_value(reinterpret_cast<const unsigned char*>(&r), file_byte_slots<R>()[slot]) != 0 &&
        file_byte_value(r, At, file))
      return file;
  }
  return v;
}

// The getter and the field's place, as two members of a row.
#define NV_GET(R, member)                                                                               \
  [](const R& r) { return held<R, offsetof(R, member)>(r, static_cast<double>(r.member)); }, offsetof(R, member), \
      type_lo<decltype(R::member)>(), type_hi<decltype(R::member)>()

#define N(member) NV_GET(Ndt, member)
constexpr Spec<Ndt> kNode[] = {
    {302, "Pressure", Width::Single, nullptr, {}, N(Pressure), true},
    {303, "Pressure Known", Width::Whole, kU8, {}, N(PressureKnown), true},
    {305, "Load - Base", Width::Single, nullptr, {}, N(LoadBase), true},
    {306, "Load Known", Width::Whole, kU8, {}, N(LoadKnown), true},
    {307, "Adjust Base Q By DF", Width::Whole, kU8, {}, N(AdjustBaseQByDF), true},
    {308, "Load Status - Base", Width::Whole, kU8, {}, N(LoadStatusBase), true},
    {310, "Load - External", Width::Single, nullptr, {}, N(LoadExternal), true},
    {311, "Adjust External Q By DF", Width::Whole, kU8, {}, N(AdjustExtQByDF), true},
    {312, "Load Status - External", Width::Whole, kU8, {}, N(LoadStatusExt), true},
    {313, "Z-Coordinate", Width::Single, nullptr, {}, N(Z)},
    {314, "Temperature", Width::Single, nullptr, {}, N(Temperature), true},
    {315, "Temperature Known", Width::Whole, kU8, {}, N(TemperatureKnown), true},
    {316, "Atmospheric Pressure", Width::Single, nullptr, {}, N(AtmPressure), true},
    {317, "Viscosity", Width::Single, nullptr, {}, N(Viscosity), true},
    {318, "Specific Gravity", Width::Single, nullptr, {}, N(SpecificGravity), true},
    {319, "Specific Heat Ratio", Width::Single, nullptr, {}, N(SpecificHeatRatio), true},
    {320, "Heating Value", Width::Single, nullptr, {}, N(HeatingValue), true},
    {321, "X-Coordinate", Width::Place, nullptr, {}, N(X)},
    {322, "Y-Coordinate", Width::Place, nullptr, {}, N(Y)},
    {323, "Text Offset X", Width::Double, nullptr, {}, N(TextOffsetX)},
    {324, "Text Offset Y", Width::Double, nullptr, {}, N(TextOffsetY)},
    {325, "Text Rotation", Width::Single, nullptr, {}, N(TextRotation)},
    {326, "Text Display", Width::Whole, kI16, {}, N(TextDisplay)},
    {328, "Symbol Color", Width::Whole, kI32, {}, N(SymbolColor)},
    {329, "Symbol Size", Width::Single, nullptr, {}, N(SymbolSize)},
    {330, "Symbol Style", Width::Whole, kI16, {}, N(SymbolStyle)},
    {331, "Profile Data Type", Width::Whole, kU8, {}, N(ProfileDataType), true},
    {332, "Data Changed", Width::Whole, kI16, {}, N(DataChanged), true},
    {341, "Load - External Fixed", Width::Single, nullptr, {}, N(LoadExternalFixed), true},
    {345, "Elevation", Width::Single, nullptr, {}, N(Elevation), true},
    {346, "Auxiliary Flag", Width::Whole, kU8, {}, N(AuxiliaryFlag)},
    {348, "Link To Database", Width::Whole, kU8, {}, N(LinkToDatabase)},
    {360, "Hydraulic Status", Width::Whole, kU8, {}, N(HydraulicStatus)},
    {362, "Pressure Units Factor", Width::Single, nullptr, {}, N(PressureUnitsFactor), true},
    {363, "Load Units Factor", Width::Single, nullptr, {}, N(LoadUnitsFactor), true},
    {367, "Flag", Width::Whole, kI16, {}, N(Flag)},
    {368, "Node Count", Width::Whole, kI32},
    {369, "Highest Node ID", Width::Whole, kI32},
    {370, "Highest Numeric Node Name", Width::Whole, kI32},
    {371, "Hydraulic Type", Width::Whole, kU8, {}, N(HydraulicType)},
    {376, "Display Flag", Width::Whole, kU8},
    {377, "Internal ID Number", Width::Whole, kI32, {}, N(InternalID)},
    {380, "Calibration Value", Width::Single, nullptr, {}, N(CalibrationValue)},
    {381, "Calibration Type", Width::Whole, kU8, {}, N(CalibrationType)},
};
#undef N

// Link: a pipe, regulator, compressor, valve, well or fitting, the kinds
// the solve reads (it would leave any other out with no word). Codes the
// program keeps beyond the ones the solve and the drawing read (a flow law
// the solve names as not found, a drawing style drawn as none, a load
// application of its own) are held to their width only.
constexpr int32_t kLinkKinds[] = {0, 1, 2, 3, 4, 5};
#define P(member) NV_GET(Pdt, member)
constexpr Spec<Pdt> kLink[] = {
    {1, "Internal ID Number", Width::Whole, kI32, {}, P(InternalID), true},
    {4, "Hydraulic Type", Width::Whole, kU8, kLinkKinds, P(HydraulicType), true},
    {5, "Equation", Width::Whole, kI16, {}, P(Equation), true},
    {6, "Status", Width::Whole, kU8, {}, P(Status), true},
    {8, "OK To Size", Width::Whole, kU8, {}, P(OKToSize), true},
    {9, "Length", Width::Single, nullptr, {}, P(Length), true},
    {11, "Efficiency", Width::Single, nullptr, {}, P(Efficiency), true},
    {12, "Flow Rate", Width::Single, nullptr, {}, P(FlowRate)},
    {14, "Pressure Drop", Width::Single, nullptr, {}, P(PressureDrop)},
    {16, "Compressibility", Width::Single, nullptr, {}, P(Compressibility)},
    {17, "Facility Type", Width::Whole, kI16, {}, P(FacilityType), true},
    {18, "Fittings Attached", Width::Whole, kU8, {}, P(FittingsAttached)},
    {19, "Equivalent Length", Width::Single, nullptr, {}, P(EquivalentLength), true},
    {22, "Customer Count", Width::Whole, kI16, {}, P(CustomerCount), true},
    {23, "Text Offset X", Width::Double, nullptr, {}, P(TextOffsetX)},
    {24, "Text Offset Y", Width::Double, nullptr, {}, P(TextOffsetY)},
    {25, "Text Rotation", Width::Single, nullptr, {}, P(TextRotation)},
    {26, "Text Display", Width::Whole, kI16, {}, P(TextDisplay)},
    {27, "Line Color", Width::Whole, kI32, {}, P(LineColor), true},
    {28, "Graphic Line Style", Width::Whole, kU8, {}, P(GraphicLineStyle)},
    {29, "Line Thickness", Width::Whole, kI16, {}, P(LineThickness)},
    {30, "Line Style", Width::Whole, kU8, {}, P(LineStyle)},
    {32, "Data Changed", Width::Whole, kI16, {}, P(DataChanged), true},
    {33, "Velocity", Width::Single, nullptr, {}, P(Velocity)},
    {34, "Sizing Group", Width::Whole, kI16, {}, P(SizingGroup), true},
    {38, "Roughness", Width::Single, nullptr, {}, P(Roughness), true},
    {58, "Link To Database", Width::Whole, kU8, {}, P(LinkToDatabase)},
    {65, "Reynolds Number", Width::Single, nullptr, {}, P(ReynoldsNumber)},
    {76, "MAOP", Width::Single, nullptr, {}, P(MAOP)},
    {81, "From Node Index", Width::Whole, kI32, {}, P(FromNode), true},
    {82, "To Node Index", Width::Whole, kI32, {}, P(ToNode), true},
    {83, "Group ID", Width::Whole, kI32, {}, P(GroupID)},
    {84, "Group Type", Width::Whole, kI16, {}, P(GroupType)},
    {92, "Diameter Units Factor", Width::Single, nullptr, {}, P(DiameterUnitsFactor), true},
    {94, "Length Units Factor", Width::Single, nullptr, {}, P(LengthUnitsFactor), true},
    {96, "Pressure Drop Units Factor", Width::Single, nullptr, {}, P(PressureDropUnitsFactor)},
    {97, "Flow Units Factor", Width::Single, nullptr, {}, P(FlowUnitsFactor)},
    {99, "Flag", Width::Whole, kU8, {}, P(Flag)},
    {100, "Pipe Count", Width::Whole, kI32},
    {101, "Highest Pipe ID", Width::Whole, kI32},
    {106, "First Vertex Index", Width::Whole, kI32},
    {107, "Last Vertex Index", Width::Whole, kI32},
    {119, "Drawn Length", Width::Whole, kI16},  // the value is the length's flag
    {127, "Display Color", Width::Whole, kI32},
    {128, "Draw Mark", Width::Whole, kU8},
};
#undef P

#define C(member) NV_GET(Cdt, member)
constexpr Spec<Cdt> kCustomer[] = {
    {401, "Internal ID Number", Width::Whole, kI32, {}, C(InternalID)},
    {403, "Node Load Application", Width::Whole, kI16, {}, C(NodeLoadApplication), true},
    {404, "Load Per Unit", Width::Single, nullptr, {}, C(LoadPerUnit), true},
    {406, "X-Coordinate", Width::Place, nullptr, {}, C(X)},
    {407, "Y-Coordinate", Width::Place, nullptr, {}, C(Y)},
    {408, "Symbol Color", Width::Whole, kI32, {}, C(SymbolColor)},
    {409, "Symbol Size", Width::Whole, kI16, {}, C(SymbolSize)},
    {410, "Symbol Style", Width::Whole, kI16, {}, C(SymbolStyle)},
    {411, "Text Display", Width::Whole, kI16, {}, C(TextDisplay)},
    {412, "Text Offset X", Width::Double, nullptr, {}, C(TextOffsetX)},
    {413, "Text Offset Y", Width::Double, nullptr, {}, C(TextOffsetY)},
    {414, "Text Rotation", Width::Single, nullptr, {}, C(TextRotation)},
    {416, "Tap X-Coordinate", Width::Place, nullptr, {}, C(TapX)},
    {417, "Tap Y-Coordinate", Width::Place, nullptr, {}, C(TapY)},
    {418, "Service Line Type", Width::Whole, kI16, {}, C(ServiceLineType)},
    {419, "Branch Type", Width::Whole, kI16, {}, C(BranchType)},
    {420, "Branch ID Number", Width::Whole, kI32, {}, C(BranchID)},
    {421, "Unit Count", Width::Whole, kUnitCount, {}, C(UnitCount), true},
    {425, "Link To Database", Width::Whole, kI16, {}, C(LinkToDatabase)},
    // A load multiplier kept as a single, set as a whole 16-bit number.
    {426, "Status", Width::Whole, kI16, {}, C(Status), true},
    {427, "Adjust Load By Design Factor", Width::Whole, kI16, {}, C(AdjustLoadByDF), true},
    {431, "Customer Option 2", Width::Whole, kI16, {}, C(CustomerOption2)},
    {433, "Pipe Record", Width::Whole, kI32, {}, C(PipeRecord), true},
    {435, "Z-Coordinate", Width::Single, nullptr, {}, C(Z)},
    {436, "Customer Result Flag", Width::Whole, kI16, {}, C(CustomerResultFlag)},
    {437, "Customer Option 1", Width::Whole, kI16, {}, C(CustomerOption1)},
    {443, "Data Changed", Width::Whole, kI16, {}, C(DataChanged)},
    {444, "Load Units Factor", Width::Single, nullptr, {}, C(LoadUnitsFactor), true},
    {446, "Flag", Width::Whole, kI16, {}, C(Flag)},
    {447, "Highest Customer ID", Width::Whole, kI32},
    {448, "Customer Count", Width::Whole, kI32},
    {451, "First Vertex Index", Width::Whole, kI32},
    {452, "Last Vertex Index", Width::Whole, kI32},
    {458, "Display Mark", Width::Whole, kU8},
};
#undef C

// Vertex types: links 0, 2 and 8, service lines 1, 3, 5 and 7, 4 and 6 of
// neither.
constexpr int32_t kVertexTypes[2] = {0, 8};
#define V(member) NV_GET(Vtx, member)
constexpr Spec<Vtx> kVertex[] = {
    {801, "Owner ID", Width::Whole, kI32, {}, V(OwnerID)},
    {802, "Vertex Type", Width::Whole, kVertexTypes, {}, V(VertexType)},
    {803, "X-Coordinate", Width::Place, nullptr, {}, V(X)},
    {804, "Y-Coordinate", Width::Place, nullptr, {}, V(Y)},
    {805, "Z-Coordinate", Width::Single, nullptr, {}, V(Z)},
    {807, "Vertex Count", Width::Whole, kI32},
    {808, "Highlight", Width::Whole, kU8, {}, V(Highlight)},
    {809, "Vertex Mark", Width::Whole, kU8, {}, V(VertexMark)},
};
#undef V
#undef NV_GET

// User graphics, user texts and fitting rows are set by code only.
struct NoRecord {};
constexpr Spec<NoRecord> kGraphic[] = {
    {701, "Graphic ID", Width::Whole, kI32},
    {702, "Graphic Type", Width::Whole, kI16},
    {703, "X-Coordinate", Width::Place},
    {704, "Y-Coordinate", Width::Place},
    {705, "Z-Coordinate", Width::Single},
    {706, "X-Coordinate", Width::Place},
    {707, "Y-Coordinate", Width::Place},
    {708, "Z-Coordinate", Width::Single},
    {709, "Rotation", Width::Single},
    {710, "Symbol Style", Width::Whole, kI16},
    {711, "Line Color", Width::Whole, kI32},
    {712, "Line Width", Width::Single},
    {713, "Facility Type", Width::Whole, kI16},
    {714, "Group ID", Width::Whole, kI32},
    {715, "Group Type", Width::Whole, kI16},
    {720, "Iso Handling", Width::Whole, kI16},
    {724, "Deleted", Width::Whole, kI16},
    {725, "Image Layer", Width::Whole, kI32},
    {726, "User Graphic Count", Width::Whole, kI32},
    {729, "Highest Graphic ID", Width::Whole, kI32},
    {730, "Highlight", Width::Whole, kU8},
    {731, "Deleted", Width::Whole, kI16},
};
constexpr Spec<NoRecord> kText[] = {
    {602, "Rotation", Width::Whole, kI16},
    {603, "Text Height", Width::Single},
    {604, "Width", Width::Single},
    {605, "Bold", Width::Whole, kI16},
    {606, "Italic", Width::Whole, kI16},
    {607, "Underline", Width::Whole, kI16},
    {608, "Text Color", Width::Whole, kI32},
    {609, "Facility Type", Width::Whole, kI16},
    {610, "Group ID", Width::Whole, kI32},
    {611, "Group Type", Width::Whole, kI16},
    {613, "Linked Item Kind", Width::Whole, kI16},
    {614, "Linked Item ID", Width::Whole, kI32},
    {615, "User Text Count", Width::Whole, kI32},
    {616, "Line Spacing", Width::Single},
    {617, "X-Coordinate", Width::Place},
    {618, "Y-Coordinate", Width::Place},
    {619, "Z-Coordinate", Width::Single},
    {623, "Text Option", Width::Whole, kI16},
    {624, "Opaque Background", Width::Whole, kI16},
    {625, "Deleted", Width::Whole, kI16},
    {632, "Linked Field Code", Width::Whole, kI16},
    {633, "Linked Item Record", Width::Whole, kI32},
    {634, "Text Flag", Width::Whole, kU8},
};
constexpr Spec<NoRecord> kFitting[] = {
    {902, "Fitting Quantity", Width::Whole, kI16}, {903, "Owner Pipe ID", Width::Whole, kI32},
    {904, "Fitting Option", Width::Whole, kI16},   {905, "Fitting Value", Width::Single},
    {907, "Fitting Count", Width::Whole, kI32},
};

// A background layer's fields by SetImgVal's codes, as its list file holds
// them (the type is read by its size: a sign marks a model-folder layer).
constexpr Spec<NoRecord> kLayer[] = {
    {2, "Layer Type", Width::Whole, kI16},
    {3, "Layer ID", Width::Whole, kI32},
    {4, "Scale", Width::Single},
    {5, "X-Coordinate", Width::Double},
    {6, "Y-Coordinate", Width::Double},
    {7, "Option", Width::Whole, kI32},
    {8, "Drawn", Width::Whole, kI16},
    {9, "Symbol Size", Width::Single},
    {10, "Symbol Style", Width::Whole, kI16},
    {11, "Line Weight", Width::Whole, kI16},
    {12, "Style", Width::Whole, kI16},
    {19, "Data Field", Width::Whole, kI16},
    {20, "Project", Width::Whole, kI16},
};

constexpr Spec<NoRecord> kFacility[] = {
    {2, "Facility ID", Width::Whole, kI32},    {3, "Display", Width::Whole, kI16},
    {4, "Solution", Width::Whole, kI16},       {5, "Report", Width::Whole, kI16},
    {6, "Active", Width::Whole, kI16},         {7, "Line Color", Width::Whole, kI32},
    {8, "Line Style", Width::Whole, kI16},     {9, "Line Thickness", Width::Whole, kI16},
    {10, "Equation", Width::Whole, kI16},
};

template <class R, size_t N>
const Spec<R>* find(const Spec<R> (&table)[N], int32_t code) {
  for (const Spec<R>& s : table)
    if (s.code == code) return &s;
  return nullptr;
}

// Whether the field holds `v` as its setter stores it (a whole number
// truncated toward zero). A field of no number takes any.
template <class R>
bool fits_width(const Spec<R>* s, double v) {
  if (!s) return true;
  if (!std::isfinite(v)) return false;
  switch (s->width) {
    case Width::Double:
      return true;
    case Width::Place:
      return coordinate_in_range(v);
    case Width::Single:
      return std::fabs(v) <= kSingle;
    case Width::Whole: {
      if (!(v > s->range[0] - 1.0 && v < s->range[1] + 1.0)) return false;
      if (s->codes.empty()) return true;
      const auto whole = static_cast<int32_t>(v);
      for (int32_t c : s->codes)
        if (c == whole) return true;
      return false;
    }
  }
  return true;
}

bool refuse(FieldRefusal& why, const char* what, const char* item) {
  why.what = what;
  why.item = item;
  return false;
}

// A width's refusal says the field's name, as its narrower range does
// ("Status Out Of Range (256) - The Pipe Keeps Its Status"): one wording for
// every value the field refuses.
template <class R>
bool refuse_width(const Spec<R>* s, FieldRefusal& why, const char* item) {
  return refuse(why, s ? s->name : "Value", item);
}

const char* link_item(const Pdt& p) {
  static const char* const kKinds[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
  return p.HydraulicType <= 5 ? kKinds[p.HydraulicType] : "Pipe";
}

// The one field is a pipe's length, a regulator's set and a compressor's
// control pressure, a valve's opening and a well's coefficient.
const char* length_name(const Pdt& p) {
  static const char* const kNames[] = {"Length",        "Set Pressure",     "Set Pressure",
                                       "Valve Opening", "Well Coefficient", "Length"};
  return p.HydraulicType <= 5 ? kNames[p.HydraulicType] : "Length";
}

// A unit's factor as a record holds it (a sign marks the model's default
// unit); none yet set reads the value as it stands.
double factor_or_one(float f) { return f != 0 ? std::fabs(double(f)) : 1.0; }

// The fields each kind's narrower rules below read (a vertex has none).
constexpr int32_t kNodeNarrow[] = {302, 305, 310, 317, 318, 319, 320, 341};
constexpr int32_t kLinkNarrow[] = {9, 11, 17, 19, 38, 76};
constexpr int32_t kCustomerNarrow[] = {404};
constexpr int32_t kNoNarrow[] = {-1};

// The narrower ranges of a node's fields, past the width.
bool node_field_fits(const Ndt& n, int32_t code, double v, FieldRefusal& why) {
  switch (code) {
    // A node's atmosphere is held in the header's base pressure unit, which
    // a road may name after it writes the atmospheres: the boxes and cells
    // hold it to its range (the data check and the solve name it).
    case 302:  // a pressure the laws take, in the node's unit
      if (!pressure_in_range(v * factor_or_one(n.PressureUnitsFactor)))
        return refuse(why, "Pressure", "Node");
      break;
    case 317:
    case 318:
    case 319:
    case 320: {
      static constexpr const char* kGas[] = {"Viscosity", "Specific Gravity", "Specific Heat Ratio",
                                             "Heating Value"};
      if (!gas_property_in_range(code, v)) return refuse(why, kGas[code - 317], "Node");
      break;
    }
    case 305:
      if (!load_in_range(v * factor_or_one(n.LoadUnitsFactor))) return refuse(why, "Load", "Node");
      break;
    // The external loads are held in cfh whatever the node's load unit,
    // as the solve adds them.
    case 310:
    case 341:
      if (!load_in_range(v)) return refuse(why, "Load", "Node");
      break;
    default:
      break;
  }
  return true;
}

bool link_field_fits(const Pdt& p, int32_t code, double v, double outlet_atmosphere_psi, FieldRefusal& why) {
  switch (code) {
    case 9:
      // Read by the link's kind as the solve reads it.
      switch (p.HydraulicType) {
        case 0:
          if (v < 0) return refuse(why, "Length", "Pipe");
          break;
        case 1:
        case 2:
          if (!set_pressure_in_range(factor_or_one(p.LengthUnitsFactor) * v, outlet_atmosphere_psi))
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
    case 17:
      // A link takes no annotation type (facility.h).
      if (is_annotation_facility(static_cast<int32_t>(v))) return refuse(why, "Facility Type", link_item(p));
      break;
    case 19:
      if (v < 0) return refuse(why, "Equivalent Length", link_item(p));
      break;
    case 38:
      if (v < 0) return refuse(why, "Roughness", link_item(p));
      break;
    case 76:
      // A pressure rating, as the rows show it beside the gauge pressures:
      // none (0) or above, and no more than a node's pressure can be.
      if (!(v >= 0) || !pressure_in_range(v)) return refuse(why, "MAOP", link_item(p));
      break;
    default:
      break;
  }
  return true;
}

bool customer_field_fits(const Cdt& c, int32_t code, double v, FieldRefusal& why) {
  if (code == 404 && !load_in_range(v * factor_or_one(c.LoadUnitsFactor)))
    return refuse(why, "Load", "Customer");
  return true;
}

// Whether a field can hold no value past its range: a whole number whose
// type lies within the range, of no codes and no kept file value, and no
// narrower rule (a record's every field is looked at by each export; most
// need no look).
template <class R, size_t C>
constexpr bool always_fits(const Spec<R>& s, const int32_t (&narrow_codes)[C]) {
  if (s.width != Width::Whole || s.type_lo > s.type_hi || !s.codes.empty()) return false;
  if (s.type_lo < s.range[0] || s.type_hi > s.range[1]) return false;
  if (s.at != kNoField && slot_index(file_byte_slots<R>(), s.at) >= 0) return false;
  for (int32_t c : narrow_codes)
    if (c == s.code) return false;
  return true;
}

// Each field of the record past its range, the first `max` of them into
// `out`: how many there are. The table's fields are looked at one after
// another as compiled, each getter called directly: the look walks every
// record of a model before each export, and a call through the table per
// field cost more than the export's own writing. A field of no getter (a
// display record's) or one that always fits is passed over when compiled.
template <const auto& Table, const auto& NarrowCodes, class R, class Narrow, size_t... I>
int32_t problems_of(const R& r, RecordFields which, FieldProblem* out, int32_t max, const Narrow& narrow,
                    std::index_sequence<I...>) {
  int32_t count = 0;
  auto one = [&]<size_t K>() -> bool {
    constexpr const Spec<R>& s = Table[K];
    if constexpr (s.at == kNoField || always_fits(s, NarrowCodes)) {
      return false;
    } else {
      if (which == RecordFields::Solve && !s.solve) return false;
      const double v = s.get(r);
      FieldRefusal why;
      if (fits_width(&s, v) && narrow(s.code, v, why)) return false;
      if (count < max) out[count] = {s.code, s.name, v, std::isnan(v)};
      ++count;
      // The solve and the open name the first.
      return max == 1;
    }
  };
  (void)(one.template operator()<I>() || ...);
  return count;
}

template <const auto& Table, const auto& NarrowCodes, class R, class Narrow>
int32_t record_problems(const R& r, RecordFields which, FieldProblem* out, int32_t max, const Narrow& narrow) {
  return problems_of<Table, NarrowCodes>(r, which, out, max, narrow,
                                         std::make_index_sequence<std::size(Table)>{});
}

}  // namespace

bool node_value_fits(const Ndt& n, int32_t index, int32_t code, double v, FieldRefusal& why) {
  const Spec<Ndt>* s = find(kNode, code);
  if (!fits_width(s, v)) return refuse_width(s, why, "Node");
  if (index <= 0) return true;  // the scratch record: its reader checks before it copies
  return node_field_fits(n, code, v, why);
}

bool link_value_fits_at(const Pdt& p, int32_t index, int32_t code, double v, double outlet_atmosphere_psi,
                        FieldRefusal& why) {
  const Spec<Pdt>* s = find(kLink, code);
  if (!fits_width(s, v)) {
    refuse_width(s, why, link_item(p));
    if (code == 9) why.what = length_name(p);
    return false;
  }
  if (index <= 0) return true;
  return link_field_fits(p, code, v, outlet_atmosphere_psi, why);
}

bool customer_value_fits(const Cdt& c, int32_t index, int32_t code, double v, FieldRefusal& why) {
  const Spec<Cdt>* s = find(kCustomer, code);
  if (!fits_width(s, v)) return refuse_width(s, why, "Customer");
  if (index <= 0) return true;
  return customer_field_fits(c, code, v, why);
}

bool vertex_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Spec<Vtx>* s = find(kVertex, code);
  return fits_width(s, v) || refuse_width(s, why, "Vertex");
}

bool graphic_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Spec<NoRecord>* s = find(kGraphic, code);
  return fits_width(s, v) || refuse_width(s, why, "User Graphic");
}

bool text_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Spec<NoRecord>* s = find(kText, code);
  return fits_width(s, v) || refuse_width(s, why, "User Text");
}

bool fitting_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Spec<NoRecord>* s = find(kFitting, code);
  return fits_width(s, v) || refuse_width(s, why, "Fitting");
}

int32_t node_record_problems(const Ndt& n, RecordFields which, FieldProblem* out, int32_t max) {
  return record_problems<kNode, kNodeNarrow>(
      n, which, out, max, [&](int32_t code, double v, FieldRefusal& why) { return node_field_fits(n, code, v, why); });
}

int32_t link_record_problems(const Pdt& p, double outlet_atmosphere_psi, RecordFields which, FieldProblem* out,
                             int32_t max) {
  const int32_t count =
      record_problems<kLink, kLinkNarrow>(p, which, out, max, [&](int32_t code, double v, FieldRefusal& why) {
        return link_field_fits(p, code, v, outlet_atmosphere_psi, why);
      });
  for (int32_t k = 0; k < std::min(count, max); ++k)
    if (out[k].code == 9) out[k].name = length_name(p);
  return count;
}

int32_t customer_record_problems(const Cdt& c, RecordFields which, FieldProblem* out, int32_t max) {
  return record_problems<kCustomer, kCustomerNarrow>(
      c, which, out, max, [&](int32_t code, double v, FieldRefusal& why) { return customer_field_fits(c, code, v, why); });
}

bool facility_value_fits(int32_t code, double v, FieldRefusal& why) {
  const Spec<NoRecord>* s = find(kFacility, code);
  return fits_width(s, v) || refuse_width(s, why, "Facility");
}

bool file_value_fits(FieldRecord kind, int32_t code, double v, FieldRefusal& why) {
  const Spec<NoRecord>* s = nullptr;
  const char* item = "";
  switch (kind) {
    case FieldRecord::Graphic:
      s = find(kGraphic, code);
      item = "User Graphic";
      break;
    case FieldRecord::Text:
      s = find(kText, code);
      item = "User Text";
      break;
    case FieldRecord::Layer:
      s = find(kLayer, code);
      item = "Background Layer";
      break;
    default:
      break;
  }
  // A file's value is always a number, even for a field the table lacks.
  if (!std::isfinite(v)) return refuse_width(s, why, item);
  if (!fits_width(s, v)) return refuse_width(s, why, item);
  // The writers write whole numbers whole: a fraction is no value of ours.
  if (s && s->width == Width::Whole && v != std::trunc(v)) return refuse_width(s, why, item);
  return true;
}

bool typed_fraction_refused(FieldRecord kind, int32_t code, double v, FieldRefusal& why) {
  Width width = Width::Double;
  const char* name = "Value";
  const char* item = "";
  auto take = [&](const auto* s, const char* what) {
    if (s) width = s->width, name = s->name;
    item = what;
  };
  switch (kind) {
    case FieldRecord::Node:
      take(find(kNode, code), "Node");
      break;
    case FieldRecord::Link:
      take(find(kLink, code), "Pipe");
      break;
    case FieldRecord::Customer:
      take(find(kCustomer, code), "Customer");
      break;
    case FieldRecord::Vertex:
      take(find(kVertex, code), "Vertex");
      break;
    default:
      break;
  }
  if (width != Width::Whole || !std::isfinite(v) || v == std::trunc(v)) return false;
  return !refuse(why, name, item);
}

bool node_record_fits(const Ndt& n, RecordFields which, FieldProblem& out) {
  return node_record_problems(n, which, &out, 1) == 0;
}

bool link_record_fits(const Pdt& p, double outlet_atmosphere_psi, RecordFields which, FieldProblem& out) {
  return link_record_problems(p, outlet_atmosphere_psi, which, &out, 1) == 0;
}

bool customer_record_fits(const Cdt& c, RecordFields which, FieldProblem& out) {
  return customer_record_problems(c, which, &out, 1) == 0;
}

bool vertex_record_fits(const Vtx& v, FieldProblem& out) {
  return record_problems<kVertex, kNoNarrow>(v, RecordFields::All, &out, 1,
                                             [](int32_t, double, FieldRefusal&) { return true; }) == 0;
}

namespace {
template <class R, size_t N>
void forget_one(const Spec<R> (&table)[N], R& r, int32_t code) {
  if (const Spec<R>* s = find(table, code); s && s->at != kNoField) keep_file_byte(r, s->at, 0);
}

// Each field of the table whose file value, kept past a byte, the record
// still holds: whatever a field's low byte says, the value is none the
// field takes.
template <class R, size_t N>
bool file_bytes_fit(const Spec<R> (&table)[N], const R& r, FieldProblem& out) {
  // A record keeps no value past a byte when its slots hold none: the look
  // costs the slots' bytes, not the table's walk.
  bool any = false;
  for (const FileByteSlot& slot : file_byte_slots<R>())
    any = any || slot_value(reinterpret_cast<const unsigned char*>(&r), slot) != 0;
  if (!any) return true;
  for (const Spec<R>& s : table) {
    int16_t v = 0;
    if (s.at == kNoField || !file_byte_value(r, s.at, v) || fits_width(&s, v)) continue;
    out = {s.code, s.name, double(v), false};
    return false;
  }
  return true;
}
}  // namespace

void forget_file_byte(Ndt& n, int32_t code) { forget_one(kNode, n, code); }
void forget_file_byte(Pdt& p, int32_t code) { forget_one(kLink, p, code); }

bool node_file_bytes_fit(const Ndt& n, FieldProblem& out) { return file_bytes_fit(kNode, n, out); }
bool link_file_bytes_fit(const Pdt& p, FieldProblem& out) { return file_bytes_fit(kLink, p, out); }

}  // namespace nv::store
