#include "sample_tables.h"

#include <filesystem>
#include <vector>

#include "base/shell_globals.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "proptables/property_tables.h"
#include "tables/ViewProp.h"

namespace nv::tools {
namespace {

using Cells = std::vector<std::pair<int32_t, const char*>>;

// Rows of a grid from their cells; column 0 holds the record numbers.
void fill(nv::platform::FlexGrid* g, const std::vector<Cells>& rows) {
  g->setRows(static_cast<int32_t>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto r = static_cast<int32_t>(i + 1);
    g->setTextMatrix(r, 0, std::to_string(r));
    for (const auto& [c, text] : rows[i]) g->setTextMatrix(r, c, text);
  }
}

using namespace nv::tables;

enum class Set { Sample, Shipped, UK };

// The UK design method's pipe sizes, SDR 11 polyethylene in millimetres:
// the services first, smallest first, in the group their records name, for
// the service sizing steps through a group's rows in order; then the mains.
// The size group is named as a table without its group list names it:
// "Group-2" is the code 1 that "Group 1" of the services' list stands for.
struct UkSize {
  const char* code;
  const char* od;
  const char* wall;
  const char* id;
  const char* use;
  const char* group;
  const char* cost;
  const char* desc;
};
constexpr UkSize kUkSizes[] = {
    {"20 PE", "20", "3", "14", "Services", "Group-2", "1.90", "20 mm PE 100 SDR 11 service"},
    {"25 PE", "25", "2.3", "20.4", "Services", "Group-2", "2.20", "25 mm PE 100 SDR 11 service"},
    {"32 PE", "32", "3", "26", "Services", "Group-2", "2.80", "32 mm PE 100 SDR 11 service"},
    {"63 PE", "63", "5.8", "51.4", "Both", "Group-2", "6.10", "63 mm PE 100 SDR 11"},
    {"90 PE", "90", "8.2", "73.6", "Mains", "None", "8.40", "90 mm PE 100 SDR 11 main"},
    {"125 PE", "125", "11.4", "102.2", "Mains", "None", "12.60", "125 mm PE 100 SDR 11 main"},
    {"180 PE", "180", "16.4", "147.2", "Mains", "None", "21.30", "180 mm PE 100 SDR 11 main"},
};

// The rows of the six grids; the shipped set also has the sizes of the
// district sample, so that the tables of the default folder serve both
// samples, and the UK set the UK design method's pipe sizes.
void fill_tables(ViewProp& view, Set set) {
  const bool shipped = set != Set::Sample;
  // Pipe: inches for the US sizes, millimetres for the metric PE one.
  const PipeColumns& p = view.pipe;
  auto pipe = [&p](const char* code, const char* od, const char* wall, const char* id, const char* rough,
                   const char* units, const char* smys, const char* cost, const char* desc,
                   const char* use = "Both", const char* group = "None") {
    return Cells{{p.display, "Yes"},
                 {p.code, code},
                 {p.use_sizing, use},
                 {p.group, group},
                 {p.od, od},
                 {p.wall, wall},
                 {p.id, id},
                 {p.rough, rough},
                 {p.units, units},
                 {p.eff, "100"},
                 {p.smys, smys},
                 {p.stress, "Psi"},
                 {p.colour, "Default"},
                 {p.style, "Default"},
                 {p.thick, "Default"},
                 {p.eq, "Pipe Assignment"},
                 {p.cost, cost},
                 {p.desc, desc},
                 {p.ref, "Sample"}};
  };
  // The first size is the one a new pipe takes before any defaults are set.
  std::vector<Cells> pipes = {
      pipe(nv::model::kShippedPipeSize, "2.375", "0.216", "1.943", "0.00006", "Inches", "0", "4.50",
           "2 in. IPS PE 2406 SDR 11"),
      pipe("4 STEEL", "4.5", "0.237", "4.026", "0.0018", "Inches", "35000", "18.00",
           "4 in. Sch 40 steel, API 5L Gr B"),
      pipe("110 PE", "110", "10", "90", "0.007", "Millimetre", "0", "9.25", "110 mm PE 100 SDR 11")};
  if (shipped) {
    // Steel for the district's medium-pressure main, polyethylene for its
    // streets and services.
    pipes.push_back(pipe("1 PE", "1.315", "0.119", "1.077", "0.00006", "Inches", "0", "2.75",
                         "1 in. IPS PE 2406 SDR 11 service"));
    pipes.push_back(
        pipe("4 PE", "4.5", "0.409", "3.682", "0.00006", "Inches", "0", "8.00", "4 in. IPS PE 2406 SDR 11"));
    pipes.push_back(pipe("6 PE", "6.625", "0.602", "5.421", "0.00006", "Inches", "0", "14.00",
                         "6 in. IPS PE 2406 SDR 11"));
    pipes.push_back(pipe("6 STEEL", "6.625", "0.28", "6.065", "0.0018", "Inches", "35000", "32.00",
                         "6 in. Sch 40 steel, API 5L Gr B"));
  }
  if (set == Set::UK) {
    pipes.clear();
    for (const UkSize& u : kUkSizes)
      pipes.push_back(
          pipe(u.code, u.od, u.wall, u.id, "0.007", "Millimetre", "0", u.cost, u.desc, u.use, u.group));
  }
  fill(view.grid(kPropPipe), pipes);

  const RegColumns& r = view.reg;
  auto reg = [&r](const char* code, const char* factor, const char* min_dp, const char* cost,
                  const char* desc) {
    return Cells{{r.display, "Yes"},
                 {r.code, code},
                 {r.eq, "Fisher"},
                 {r.factor, factor},
                 {r.param1, "35"},
                 {r.droop, "10"},
                 {r.droop_units, "Percent"},
                 {r.min_dp, min_dp},
                 {r.dp_units, "Psi"},
                 {r.cost, cost},
                 {r.desc, desc},
                 {r.ref, "Sample"}};
  };
  fill(view.grid(kPropReg), {reg("REG 1 IN", "400", "5", "450.00", "1 in. service regulator"),
                             reg("REG 2 IN", "1200", "10", "850.00", "2 in. district station regulator")});

  const CompColumns& c = view.comp;
  fill(view.grid(kPropComp), {{{c.display, "Yes"},
                               {c.code, "RECIP 100"},
                               {c.eq, "Adiabatic"},
                               {c.fuel, "10"},
                               {c.fuel_units, "Cfh/hp"},
                               {c.power, "100"},
                               {c.power_units, "Hp"},
                               {c.cost, "1200.00"},
                               {c.desc, "100 hp reciprocating"},
                               {c.ref, "Sample"}},
                              {{c.display, "Yes"},
                               {c.code, "EMP 50"},
                               {c.eq, "Empirical"},
                               {c.param1, "0.22"},
                               {c.param2, "1.5"},
                               {c.param3, "3"},
                               {c.fuel, "0.011"},
                               {c.fuel_units, "Mcfh/hp"},
                               {c.power, "50"},
                               {c.power_units, "Hp"},
                               {c.cost, "900.00"},
                               {c.desc, "50 hp, empirical power curve"},
                               {c.ref, "Sample"}}});
  for (int32_t row = 1; row < view.grid(kPropComp)->Rows(); ++row) view.Paint_Clut_Cols(row);

  const ValveColumns& v = view.valve;
  auto valve = [&v](const char* code, const char* eq, const char* d, const char* factor, const char* desc) {
    return Cells{{v.display, "Yes"}, {v.code, code},  {v.eq, eq},       {v.eq_d, d},    {v.d_units, "Inches"},
                 {v.factor, factor}, {v.param1, "0"}, {v.cost, "0.00"}, {v.desc, desc}, {v.ref, "Sample"}};
  };
  fill(view.grid(kPropValve), {valve("GLOBE 2", "Crane", "2.067", "6.5", "2 in. globe valve (K 6.5)"),
                               valve("BALL 4", "Crane", "4.026", "0.05", "4 in. full-port ball valve"),
                               valve("CHECK 2", "Check", "2.067", "2", "2 in. swing check valve")});

  const WellColumns& w = view.well;
  fill(view.grid(kPropWell), {{{w.display, "Yes"},
                               {w.code, "WELL A"},
                               {w.coefficient, "0.3"},
                               {w.exponent, "1.33"},
                               {w.desc, "Storage well"},
                               {w.ref, "Sample"}}});

  const FitColumns& f = view.fit;
  fill(view.grid(kPropFit), {{{f.display, "Yes"},
                              {f.code, "ELL 2"},
                              {f.method, "Equivalent Length"},
                              {f.eq_l, "5.17"},
                              {f.l_units, "Feet"},
                              {f.eq_d, "2.067"},
                              {f.dr_units, "Inches"},
                              {f.rough, "0.0018"},
                              {f.eff, "100"},
                              {f.symbol, "Elbow"},
                              {f.sizing_type, "Service"},
                              {f.sizing_group, "Any"},
                              {f.min_id, "0.5"},
                              {f.max_id, "2.5"},
                              {f.cost, "6.00"},
                              {f.desc, "2 in. standard elbow (L/D 30)"},
                              {f.ref, "Sample"}},
                             {{f.display, "Yes"},
                              {f.code, "TEE 2 BR"},
                              {f.method, "Crane-K"},
                              {f.k, "1.14"},
                              {f.eq_d, "2.067"},
                              {f.dr_units, "Inches"},
                              {f.eff, "100"},
                              {f.symbol, "Tee - Branch"},
                              {f.sizing_type, "Main"},
                              {f.sizing_group, "Connection"},
                              {f.min_id, "1"},
                              {f.max_id, "4"},
                              {f.cost, "9.00"},
                              {f.desc, "2 in. tee, flow through the branch"},
                              {f.ref, "Sample"}},
                             {{f.display, "Yes"},
                              {f.code, "METER 1"},
                              {f.method, "Fixed Dp"},
                              {f.dp, "0.5"},
                              {f.dp_units, "In-WC"},
                              {f.symbol, "None"},
                              {f.sizing_type, "Meter"},
                              {f.sizing_group, "Termination"},
                              {f.min_id, "0"},
                              {f.max_id, "2"},
                              {f.cost, "0.00"},
                              {f.desc, "Service meter set"},
                              {f.ref, "Sample"}}});
  for (int32_t row = 1; row < view.grid(kPropFit)->Rows(); ++row) view.Paint_Flut_Cols(row);
}

// Fills the grids and saves kind k as <folder><name(k)><extension>, through
// the window's own save (a kind named "" is not written). The grids are
// filled under a service-line design method, so that the pipe rows say
// which lines they size and the fitting rows carry their sizing fields;
// the method saved before is put back.
template <typename Name>
bool write_tables(const std::string& folder, Set set, Name name) {
  const int16_t method = nv::shell::model_values().Design_Method;
  nv::shell::model_values().Design_Method = 102;
  ViewProp view;
  for (int16_t k = 0; k < 6; ++k) view.Make_Header(k);
  fill_tables(view, set);
  bool ok = true;
  for (int16_t k = 0; k < 6; ++k) {
    if (name(k).empty()) continue;
    const std::string path = folder + name(k) + kPropKinds[k].extension;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + ".bak", ec);
    view.Lookup_IO(0, k, 0, path);
    const auto rows = static_cast<uintmax_t>(view.grid(k)->Rows());
    ok = ok &&
         std::filesystem::file_size(path, ec) == rows * static_cast<uintmax_t>(kPropKinds[k].record_length);
  }
  nv::shell::model_values().Design_Method = method;
  return ok;
}

std::string default_name(int16_t k) {
  const auto item = static_cast<size_t>(kLutKinds[static_cast<size_t>(k)].header_item - 63);
  return nv::model::kDefaultTableNames[item];
}

}  // namespace

bool Write_Sample_Tables(const std::string& folder) {
  return write_tables(folder, Set::Sample, [](int16_t) { return std::string("Sample"); });
}

bool Write_Shipped_Tables(const std::string& folder) {
  return write_tables(folder, Set::Shipped, default_name);
}

bool Write_UK_Tables(const std::string& folder) {
  // The names a model made under the UK method gives its pipe and fitting
  // tables; its other tables are the shipped ones.
  return write_tables(folder, Set::UK, [](int16_t k) {
    const std::string name = default_name(k);
    return name == "pipe" || name == "fitting" ? "ukdm_" + name : std::string();
  });
}

}  // namespace nv::tools
