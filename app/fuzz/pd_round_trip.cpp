// A model made from the input, written as a PD file and read back into an
// empty model, solves as it did. The sample's chain of six nodes is opened
// with its tables; each input byte after the first makes one of its links a
// pipe of a table size and a length, a regulator and its set pressure, a
// valve and its opening, a pipe turned off or one drawn the other way, and
// sets a load; the first byte picks the model's flow, pressure, length and
// diameter units, which the file is written in; the byte after the links'
// picks the header's base pressure and its unit, base temperature and its
// unit, and the elevation, viscosity, efficiency and heating value units,
// the records converted into them as a change of the header converts them.
// Where the model solves,
// the model read back must solve, every node within 0.1 % (or a thousandth
// of a psi) of the pressure it solved to.
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "editing/node_atmosphere.h"
#include "model/header_file.h"
#include "model/header_units.h"
#include "exchange/other/stoner_export.h"
#include "exchange/other/stoner_import.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace {

std::string node_name(int32_t n) {
  char b[64] = {};
  GetNdtVal(n, b, 301);
  std::string s(b, strnlen(b, 40));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Pressures (psig) of every live node, by name.
std::map<std::string, double> pressures() {
  std::map<std::string, double> out;
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
  for (int32_t n = 1; n <= nodes; ++n)
    if (int16_t(GetNdtChanged(n) & 0xFFFF) >= 0) out[node_name(n)] = GetNdtVal(n, nullptr, 364);
  return out;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool solved() { return nv::analysis::solve_globals().Solve_Status == 1; }

// The header's base conditions and units from one byte, each value in its
// unit and the records' values converted into the new units.
void set_header(uint8_t b) {
  struct Value {
    const char* unit;
    double value;
  };
  static const Value kBasePressures[] = {{"Psia", 14.73}, {"KPa", 101.325}, {"Bar", 1.01325}, {"Psia", 14.65}};
  static const Value kBaseTemperatures[] = {{"F", 60}, {"C", 15}, {"K", 288.15}};
  static const char* kElevations[] = {"Feet", "Metres"};
  static const char* kViscosities[] = {"Lbm/Ft-sec", "cp"};
  static const char* kEfficiencies[] = {"Decimal", "Percent"};
  static const char* kHeats[] = {"Btu/cf", "MJ/m3"};
  const Value& p = kBasePressures[b % 4];
  const Value& t = kBaseTemperatures[(b / 4) % 3];
  std::map<int16_t, std::string> to = {{3, t.unit},
                                       {4, kElevations[(b / 12) % 2]},
                                       {5, kViscosities[(b / 24) % 2]},
                                       {7, kEfficiencies[(b / 48) % 2]},
                                       {9, kHeats[(b / 96) % 2]}};
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368)), links = int32_t(GetPdtVal(0, nullptr, 100));
  nv::model::Convert_Record_Units(
      1, nodes, 1, links, [](int16_t i) { return nv::model::Get_Hdr_Text(i); },
      [&](int16_t i) { return to.count(i) ? to[i] : nv::model::Get_Hdr_Text(i); });
  for (const auto& [item, unit] : to) nv::model::set_hdr_text(item, unit);
  nv::editor::Set_Base_Pressure_Unit(p.unit);
  nv::model::set_hdr_text(0, std::to_string(p.value));
  nv::model::set_hdr_text(2, std::to_string(t.value));
  nv::model::Load_Header_Globals();
}

// The model made from the input: false when the input has no byte.
bool make_model(const uint8_t* data, size_t size) {
  if (size == 0) return false;
  auto& u = nv::shell::model_values().Unit_Names;
  static const char* kFlows[] = {"Cfh", "Mcfh", "M^3/Hr", "MMcfd"};
  static const char* kPressures[] = {"Psi", "KPa", "Bar", "Inches H2O", "Millibar"};
  static const char* kLengths[] = {"Feet", "Metres", "Miles", "Kilometres"};
  static const char* kDiameters[] = {"Inches", "MM"};
  const uint8_t units = data[0];
  u[8] = kFlows[units % 4];
  u[6] = kPressures[(units / 4) % 5];
  u[2] = kLengths[(units / 20) % 4];
  u[0] = kDiameters[(units / 80) % 2];
  static const char* kPipes[] = {"2 PE", "4 STEEL", "110 PE"};
  static const char* kRegulators[] = {"REG 1 IN", "REG 2 IN"};
  static const char* kValves[] = {"GLOBE 2", "BALL 4", "CHECK 2"};
  const int32_t links = int32_t(GetPdtVal(0, nullptr, 100));
  for (int32_t k = 1; k <= links && size_t(k) < size; ++k) {
    const uint8_t b = data[size_t(k)];
    const int kind = b & 7, value = b >> 3;  // 0 to 31
    SetPdtVal(k, 6, "", 0);
    SetPdtVal(k, 94, "", 1);
    SetPdtVal(k, 10, "FT", 0);
    switch (kind) {
      case 0:
      case 1:
      case 2:
        SetPdtVal(k, 4, "", 0);
        SetPdtVal(k, 7, kPipes[kind], 0);
        SetPdtVal(k, 9, "", 25.0 * (value + 1));
        break;
      case 3:
        SetPdtVal(k, 4, "", 1);
        SetPdtVal(k, 7, kRegulators[value % 2], 0);
        SetPdtVal(k, 9, "", 2.0 + value);  // psig
        SetPdtVal(k, 10, "PSIG", 0);
        break;
      case 4:
      case 5:
        SetPdtVal(k, 4, "", 3);
        SetPdtVal(k, 7, kValves[value % 3], 0);
        SetPdtVal(k, 9, "", 10.0 * (1 + value % 10));  // percent open
        break;
      case 6:
        SetPdtVal(k, 6, "", 1);  // turned off
        break;
      default: {
        const double from = GetPdtVal(k, nullptr, 81), to = GetPdtVal(k, nullptr, 82);
        SetPdtVal(k, 81, "", to);
        SetPdtVal(k, 82, "", from);
        break;
      }
    }
    // The load of the link's to node, in its own unit.
    SetNdtVal(k + 1, 305, "", -10.0 * value);
  }
  ResetPipeFacSettings(1, links, nv::tables::Default_Flow_Equation(), "PSIG", 0);
  if (size_t(links) + 1 < size) set_header(data[size_t(links) + 1]);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  if (nv::shell::startup_globals().Model_Loaded == 0 || !make_model(data, size)) return 0;
  nv::fuzz::solve_open_model(50);
  if (!solved()) {
    nv::fuzz::close_sample_model();
    return 0;
  }
  const auto before = pressures();
  std::string path = nv::fuzz::scratch_path("round.pd");
  std::filesystem::remove(path);
  std::filesystem::remove(nv::fuzz::scratch_path("round.xy"));
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_Stoner_PD(path);
  if (nv::shell::settings_globals().Dialog_Result != 0) std::abort();
  const std::string pd = read_text(nv::fuzz::scratch_path("round.pd")),
                    xy = read_text(nv::fuzz::scratch_path("round.xy"));

  // Read into a new model, as the Import dialog makes one.
  nv::shell::Drop_Model_Changes();
  nv::shell::New_Model(nv::shell::settings_globals().Model_Folder + "Back", 1);
  if (nv::shell::startup_globals().Model_Loaded == 0) std::abort();
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::import_stoner_text(pd, &xy);
  nv::editor::Fill_Nodes_Patm(1);
  // The file carries the solved pressures: the solve starts from none.
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
  for (int32_t n = 1; n <= nodes; ++n)
    if (GetNdtVal(n, nullptr, 303) != 0) SetNdtVal(n, 302, "", 0);
  nv::fuzz::solve_open_model(50);
  if (!solved()) {
    std::fprintf(stderr, "the model read back does not solve: %s\n",
                 nv::analysis::solve_globals().Solve_Log_Text.c_str());
    std::abort();
  }
  const auto after = pressures();
  for (const auto& [name, p] : before) {
    const auto it = after.find(name);
    if (it == after.end()) {
      std::fprintf(stderr, "node %s not read back\n", name.c_str());
      std::abort();
    }
    if (!(std::fabs(it->second - p) <= std::max(1e-3 * std::fabs(p), 1e-3))) {
      std::fprintf(stderr, "node %s: %.9g psig, read back %.9g\n", name.c_str(), p, it->second);
      std::abort();
    }
  }
  FreeModel();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
