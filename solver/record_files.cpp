// Field-by-field codecs of the node and link file records.
#include "solver/record_files.h"

#include <cstring>

namespace nv::solver {
namespace {

template <class T>
T get(const unsigned char* b, int off) {
  T v;
  std::memcpy(&v, b + off, sizeof v);
  return v;
}
template <class T>
void put(unsigned char* b, int off, T v) {
  std::memcpy(b + off, &v, sizeof v);
}
void get_text(const unsigned char* b, int off, int width, char* dest, size_t dest_size) {
  size_t n = 0;
  while (n < static_cast<size_t>(width) && n + 1 < dest_size && b[off + n] != 0) {
    dest[n] = static_cast<char>(b[off + n]);
    ++n;
  }
  std::memset(dest + n, 0, dest_size - n);
}
void put_text(unsigned char* b, int off, int width, const char* src, size_t src_size) {
  const size_t n = strnlen(src, src_size);
  for (int i = 0; i < width; ++i)
    b[off + i] = static_cast<size_t>(i) < n ? static_cast<unsigned char>(src[i]) : 0;
}
uint8_t low_byte(const unsigned char* b, int off) {
  return static_cast<uint8_t>(get<int16_t>(b, off) & 0xFF);
}
#define NV_TEXT_IN(field, off, width) get_text(b, off, width, field, sizeof(field))
#define NV_TEXT_OUT(field, off, width) put_text(b, off, width, field, sizeof(field))

}  // namespace

void decode_node(const unsigned char* b, Ndt& n) {
  std::memset(&n, 0, sizeof n);
  n.InternalID = get<int32_t>(b, 0);
  NV_TEXT_IN(n.Name, 4, 40);
  n.Pressure = get<float>(b, 44);
  n.PressureKnown = low_byte(b, 48);
  NV_TEXT_IN(n.PressureUnits, 50, 10);
  n.PressureUnitsFactor = get<float>(b, 60);
  n.LoadBase = get<float>(b, 64);
  n.LoadKnown = low_byte(b, 68);
  n.AdjustBaseQByDF = low_byte(b, 70);
  n.LoadStatusBase = low_byte(b, 72);
  NV_TEXT_IN(n.LoadUnits, 74, 10);
  n.LoadUnitsFactor = get<float>(b, 84);
  n.LoadExternal = get<float>(b, 88);
  n.AdjustExtQByDF = get<int16_t>(b, 92) != 0 ? 1 : 0;
  n.LoadStatusExt = low_byte(b, 94);
  n.LoadExternalFixed = get<float>(b, 96);
  n.Elevation = get<float>(b, 100);
  n.AtmPressure = get<float>(b, 104);
  n.Temperature = get<float>(b, 108);
  n.TemperatureKnown = low_byte(b, 112);
  n.Viscosity = get<float>(b, 114);
  n.SpecificGravity = get<float>(b, 118);
  n.SpecificHeatRatio = get<float>(b, 122);
  n.HeatingValue = get<float>(b, 126);
  n.X = get<double>(b, 130);
  n.Y = get<double>(b, 138);
  n.Z = get<float>(b, 146);
  n.TextOffsetX = get<double>(b, 150);
  n.TextOffsetY = get<double>(b, 158);
  n.TextRotation = get<float>(b, 166);
  n.TextDisplay = get<int16_t>(b, 170);
  n.ReservedDouble = get<double>(b, 172);
  n.SymbolColor = get<int32_t>(b, 180);
  n.SymbolSize = get<float>(b, 184);
  n.SymbolStyle = get<int16_t>(b, 188);
  n.ProfileDataType = low_byte(b, 190);
  n.LinkToDatabase = low_byte(b, 192);
  n.AuxiliaryFlag = low_byte(b, 194);
  n.Flag = get<int16_t>(b, 196);
  n.DataChanged = get<int16_t>(b, 198);
  NV_TEXT_IN(n.DateChanged, 200, 8);
  n.HydraulicStatus = low_byte(b, 208);
  n.HydraulicType = low_byte(b, 210);
  n.CalibrationValue = get<float>(b, 212);
  n.CalibrationType = low_byte(b, 216);
}

void encode_node(const Ndt& n, unsigned char* b) {
  std::memset(b, 0, kNodeFileRecord);
  put<int32_t>(b, 0, n.InternalID);
  NV_TEXT_OUT(n.Name, 4, 40);
  put<float>(b, 44, n.Pressure);
  put<int16_t>(b, 48, n.PressureKnown);
  NV_TEXT_OUT(n.PressureUnits, 50, 10);
  put<float>(b, 60, n.PressureUnitsFactor);
  put<float>(b, 64, n.LoadBase);
  put<int16_t>(b, 68, n.LoadKnown);
  put<int16_t>(b, 70, n.AdjustBaseQByDF);
  put<int16_t>(b, 72, n.LoadStatusBase);
  NV_TEXT_OUT(n.LoadUnits, 74, 10);
  put<float>(b, 84, n.LoadUnitsFactor);
  put<float>(b, 88, n.LoadExternal);
  put<int16_t>(b, 92, n.AdjustExtQByDF);
  put<int16_t>(b, 94, n.LoadStatusExt);
  put<float>(b, 96, n.LoadExternalFixed);
  put<float>(b, 100, n.Elevation);
  put<float>(b, 104, n.AtmPressure);
  put<float>(b, 108, n.Temperature);
  put<int16_t>(b, 112, n.TemperatureKnown);
  put<float>(b, 114, n.Viscosity);
  put<float>(b, 118, n.SpecificGravity);
  put<float>(b, 122, n.SpecificHeatRatio);
  put<float>(b, 126, n.HeatingValue);
  put<double>(b, 130, n.X);
  put<double>(b, 138, n.Y);
  put<float>(b, 146, n.Z);
  put<double>(b, 150, n.TextOffsetX);
  put<double>(b, 158, n.TextOffsetY);
  put<float>(b, 166, n.TextRotation);
  put<int16_t>(b, 170, n.TextDisplay);
  put<double>(b, 172, n.ReservedDouble);
  put<int32_t>(b, 180, n.SymbolColor);
  put<float>(b, 184, n.SymbolSize);
  put<int16_t>(b, 188, n.SymbolStyle);
  put<int16_t>(b, 190, n.ProfileDataType);
  put<int16_t>(b, 192, n.LinkToDatabase);
  put<int16_t>(b, 194, n.AuxiliaryFlag);
  put<int16_t>(b, 196, n.Flag);
  put<int16_t>(b, 198, n.DataChanged);
  NV_TEXT_OUT(n.DateChanged, 200, 8);
  put<int16_t>(b, 208, n.HydraulicStatus);
  put<int16_t>(b, 210, n.HydraulicType);
  put<float>(b, 212, n.CalibrationValue);
  put<int16_t>(b, 216, n.CalibrationType);
}

void decode_link(const unsigned char* b, Pdt& p) {
  std::memset(&p, 0, sizeof p);
  p.InternalID = get<int32_t>(b, 0);
  p.FromNode = get<int32_t>(b, 4);
  p.ToNode = get<int32_t>(b, 8);
  p.HydraulicType = low_byte(b, 12);
  p.Equation = get<int16_t>(b, 14);
  p.Status = low_byte(b, 16);
  NV_TEXT_IN(p.SizeTypeCode, 18, 20);
  NV_TEXT_IN(p.DiameterUnits, 38, 10);
  p.DiameterUnitsFactor = get<float>(b, 48);
  p.OKToSize = low_byte(b, 52);
  p.SizingGroup = get<int16_t>(b, 54);
  p.Length = get<float>(b, 56);
  NV_TEXT_IN(p.LengthUnits, 60, 10);
  p.LengthUnitsFactor = get<float>(b, 70);
  p.Efficiency = get<float>(b, 74);
  p.FlowRate = get<float>(b, 78);
  NV_TEXT_IN(p.FlowRateUnits, 82, 10);
  p.FlowUnitsFactor = get<float>(b, 92);
  p.PressureDrop = get<float>(b, 96);
  NV_TEXT_IN(p.PressureDropUnits, 100, 10);
  p.PressureDropUnitsFactor = get<float>(b, 110);
  p.Compressibility = get<float>(b, 114);
  p.FacilityType = get<int16_t>(b, 118);
  p.FittingsAttached = low_byte(b, 120);
  p.EquivalentLength = get<float>(b, 122);
  p.StoredResultA = get<float>(b, 126);
  p.StoredResultB = get<float>(b, 130);
  p.CustomerCount = get<int16_t>(b, 134);
  p.TextOffsetX = get<double>(b, 136);
  p.TextOffsetY = get<double>(b, 144);
  p.TextRotation = get<float>(b, 152);
  p.TextDisplay = get<int16_t>(b, 156);
  p.StoredResultC = get<double>(b, 158);
  p.LineColor = get<int32_t>(b, 166);
  p.GraphicLineStyle = low_byte(b, 170);
  p.LineThickness = get<int16_t>(b, 172);
  p.LineStyle = get<int16_t>(b, 174);
  p.LinkToDatabase = low_byte(b, 176);
  NV_TEXT_IN(p.LinkID, 178, 20);
  p.StoredResultFlag = low_byte(b, 198);
  p.HeatTransferCoeff = get<float>(b, 200);
  for (int i = 0; i < 6; ++i) p.StoredResultsDI[i] = get<float>(b, 204 + 4 * i);
  p.FirstVertexRecord = get<int32_t>(b, 228);
  p.LastVertexRecord = get<int32_t>(b, 232);
  p.Roughness = get<float>(b, 236);
  p.Velocity = get<float>(b, 240);
  p.ReynoldsNumber = get<float>(b, 244);
  p.MAOP = get<float>(b, 248);
  p.Flag = low_byte(b, 252);
  p.DataChanged = get<int16_t>(b, 254);
  p.GroupID = get<int32_t>(b, 256);
  p.GroupType = get<int16_t>(b, 260);
  NV_TEXT_IN(p.DateChanged, 262, 8);
}

void encode_link(const Pdt& p, unsigned char* b) {
  std::memset(b, 0, kLinkFileRecord);
  put<int32_t>(b, 0, p.InternalID);
  put<int32_t>(b, 4, p.FromNode);
  put<int32_t>(b, 8, p.ToNode);
  put<int16_t>(b, 12, p.HydraulicType);
  put<int16_t>(b, 14, p.Equation);
  put<int16_t>(b, 16, p.Status);
  NV_TEXT_OUT(p.SizeTypeCode, 18, 20);
  NV_TEXT_OUT(p.DiameterUnits, 38, 10);
  put<float>(b, 48, p.DiameterUnitsFactor);
  put<int16_t>(b, 52, p.OKToSize);
  put<int16_t>(b, 54, p.SizingGroup);
  put<float>(b, 56, p.Length);
  NV_TEXT_OUT(p.LengthUnits, 60, 10);
  put<float>(b, 70, p.LengthUnitsFactor);
  put<float>(b, 74, p.Efficiency);
  put<float>(b, 78, p.FlowRate);
  NV_TEXT_OUT(p.FlowRateUnits, 82, 10);
  put<float>(b, 92, p.FlowUnitsFactor);
  put<float>(b, 96, p.PressureDrop);
  NV_TEXT_OUT(p.PressureDropUnits, 100, 10);
  put<float>(b, 110, p.PressureDropUnitsFactor);
  put<float>(b, 114, p.Compressibility);
  put<int16_t>(b, 118, p.FacilityType);
  put<int16_t>(b, 120, p.FittingsAttached);
  put<float>(b, 122, p.EquivalentLength);
  put<float>(b, 126, p.StoredResultA);
  put<float>(b, 130, p.StoredResultB);
  put<int16_t>(b, 134, p.CustomerCount);
  put<double>(b, 136, p.TextOffsetX);
  put<double>(b, 144, p.TextOffsetY);
  put<float>(b, 152, p.TextRotation);
  put<int16_t>(b, 156, p.TextDisplay);
  put<double>(b, 158, p.StoredResultC);
  put<int32_t>(b, 166, p.LineColor);
  put<int16_t>(b, 170, p.GraphicLineStyle);
  put<int16_t>(b, 172, p.LineThickness);
  put<int16_t>(b, 174, p.LineStyle);
  put<int16_t>(b, 176, p.LinkToDatabase);
  NV_TEXT_OUT(p.LinkID, 178, 20);
  put<int16_t>(b, 198, p.StoredResultFlag);
  put<float>(b, 200, p.HeatTransferCoeff);
  for (int i = 0; i < 6; ++i) put<float>(b, 204 + 4 * i, p.StoredResultsDI[i]);
  put<int32_t>(b, 228, p.FirstVertexRecord);
  put<int32_t>(b, 232, p.LastVertexRecord);
  put<float>(b, 236, p.Roughness);
  put<float>(b, 240, p.Velocity);
  put<float>(b, 244, p.ReynoldsNumber);
  put<float>(b, 248, p.MAOP);
  put<int16_t>(b, 252, p.Flag);
  put<int16_t>(b, 254, p.DataChanged);
  put<int32_t>(b, 256, p.GroupID);
  put<int16_t>(b, 260, p.GroupType);
  NV_TEXT_OUT(p.DateChanged, 262, 8);
}

long File::size() const {
  if (!f) return -1;
  const long here = std::ftell(f);
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end;
}

bool File::read_record(int64_t index, int width, unsigned char* out) const {
  std::memset(out, 0, static_cast<size_t>(width));
  if (!f || index < 1) return false;
  if (std::fseek(f, static_cast<long>((index - 1) * width), SEEK_SET) != 0) return false;
  const size_t got = std::fread(out, 1, static_cast<size_t>(width), f);
  return got > 0;
}

bool File::write_record(int64_t index, int width, const unsigned char* in) const {
  if (!f || index < 1) return false;
  if (std::fseek(f, static_cast<long>((index - 1) * width), SEEK_SET) != 0) return false;
  return std::fwrite(in, 1, static_cast<size_t>(width), f) == static_cast<size_t>(width);
}

}  // namespace nv::solver
