// Node and link input: classification, failure codes, conductances by flow
// equation and the device lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "solver_fixture.h"
#include "solver_hand.h"

using namespace solver_test;

namespace {

class SolverInput : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

void put_text(char* dest, size_t size, const std::string& s) {
  std::memset(dest, 0, size);
  std::memcpy(dest, s.data(), std::min(s.size(), size - 1));
}

// A node file record written at the offsets of the file layout.
std::string node_file_record(const std::string& name, float pressure, float load, int16_t pressure_known,
                             int16_t load_known, float load_external = 0) {
  std::string r(220, '\0');
  auto put = [&](int off, const void* p, size_t n) { std::memcpy(&r[off], p, n); };
  put(4, name.data(), std::min<size_t>(name.size(), 40));
  put(44, &pressure, 4);
  put(48, &pressure_known, 2);
  const float one = 1;
  put(60, &one, 4);
  put(64, &load, 4);
  put(68, &load_known, 2);
  put(84, &one, 4);
  put(88, &load_external, 4);
  return r;
}

}  // namespace

TEST_F(SolverInput, NodeClassification) {
  struct Case {
    uint8_t pressure_known;
    int16_t load_known;
    int16_t kind;
    bool unknown;
    double load;
  } cases[] = {
      {0, 0, 0, false, -100},
      {0, 1, 1, false, 0 + 25},
      {1, 0, 2, true, -100},
      {1, 1, 3, true, -100},
      {0, 2, 0, false, -100},
      // Load Known neither 0 nor 1: a plain unknown, its load as given.
      {1, 2, 2, true, -100},
  };
  for (const Case& c : cases) {
    Model m;
    m.fixed_node("SRC", 20);
    const int32_t n = m.fixed_node("N", 10);
    m.nodes[n].PressureKnown = c.pressure_known;
    m.nodes[n].LoadKnown = c.load_known;
    m.nodes[n].LoadBase = -100;
    if (c.load_known == 1 && !c.pressure_known) m.nodes[n].LoadExternal = 25;
    m.pipe(1, n, 2, 100, 4);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.nodes, c.unknown ? 1 : 0) << int(c.pressure_known) << "/" << c.load_known;
    EXPECT_EQ(inspect("NodeKind", n), c.kind) << int(c.pressure_known) << "/" << c.load_known;
    EXPECT_EQ(inspect("NodeLoad", n), c.load) << int(c.pressure_known) << "/" << c.load_known;
    release();
  }
}

TEST_F(SolverInput, NodeValuesInBaseUnits) {
  Model m;
  m.header.set(44, "1");  // solved nodes start at zero gauge pressure
  const int32_t s = m.fixed_node("S", 20, 100);
  const int32_t a = m.load_node("A", -50, 300);
  const int32_t d = m.load_node("D", -10, 0);
  m.nodes[d].DataChanged = -1;
  m.nodes[a].Pressure = 15;
  m.nodes[a].AdjustBaseQByDF = 1;
  m.header.set(10, "1.5");
  m.nodes[a].LoadExternal = -4;
  m.nodes[a].LoadExternalFixed = -2;
  m.nodes[a].SpecificGravity = -0.65f;  // used as 0.65 without gas mixing
  m.pipe(s, a, 2, 500, 4);
  const Outcome o = prepare(m, scratch_model().c_str(), false, false);
  ASSERT_EQ(o.nodes, 1);
  EXPECT_NEAR(inspect("NodeLoad", a), -50 * 1.5 - 4 - 2, 1e-9);
  EXPECT_FLOAT_EQ(static_cast<float>(inspect("NodeGravity", a)), 0.65f);
  EXPECT_FLOAT_EQ(static_cast<float>(inspect("NodeElevation", a)), 300.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(inspect("NodeTemperature", a)), -519.67f);  // given, not computed
  const double pa = patm6(300), ps = patm6(100);
  // Reset to zero gauge on the first pass, then started from its neighbour.
  const double psq_s = (ps + 20) * (ps + 20);
  EXPECT_NEAR(inspect("NodePsq", s), psq_s, 1e-3);
  ASSERT_GT(psq_s, pa * pa);  // above the lowest squared pressure of the model
  EXPECT_NEAR(inspect("NodePsq", a), static_cast<double>(0.95f) * psq_s, 1e-3);
  EXPECT_EQ(inspect("NodeColumn", d), 0);
  // The deleted node still counts in the divisor of the mean.
  EXPECT_NEAR(inspect("MeanPatm"), (pa + ps) / 3, 1e-5);
}

TEST_F(SolverInput, NodeFailureCodes) {
  struct Case {
    const char* what;
    void (*spoil)(Model&);
    int32_t code;
    int32_t record;
  } cases[] = {
      {"no fixed pressure", [](Model& m) { m.nodes[1].PressureKnown = 1; }, -17, 0},
      {"heat ratio 0", [](Model& m) { m.nodes[2].SpecificHeatRatio = 0; }, -16, 2},
      {"gravity 0", [](Model& m) { m.nodes[2].SpecificGravity = 0; }, -16, 2},
      {"viscosity 0", [](Model& m) { m.nodes[2].Viscosity = 0; }, -16, 2},
      {"viscosity negative", [](Model& m) { m.nodes[2].Viscosity = -1; }, -16, 2},
      {"related, no index", [](Model& m) { m.nodes[2].ProfileDataType = 1; }, -3, 2},
      {"mixing, no gas",
       [](Model& m) {
         m.header.set(29, "1");
         m.nodes[1].SpecificGravity = m.nodes[2].SpecificGravity = -0.6f;
       },
       -13, 0},
      {"condition node missing",
       [](Model& m) {
         m.header.set(33, "1");
         m.header.set(23, "1");
         m.header.set(21, "1");
         m.header.set(70, "NOWHERE");
       },
       -12, 0},
  };
  for (const Case& c : cases) {
    Model m;
    m.fixed_node("S", 20);
    m.load_node("A", -10);
    m.pipe(1, 2, 2, 100, 4);
    c.spoil(m);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.nodes, c.code) << c.what;
    if (c.record) {
      EXPECT_EQ(o.failed_record, c.record) << c.what;
    }
    release();
  }
  // Run-file mode without a node file.
  Model m;
  m.fixed_node("S", 20);
  TempDir dir;
  const Outcome o = prepare(m, dir.path + "/no_such_model", true, false);
  EXPECT_EQ(o.nodes, -1);
}

TEST_F(SolverInput, RelatedModelValues) {
  TempDir dir;
  const std::string model = dir.path + "/main";
  auto write_related = [&](const std::string& tag, bool with_nodes) {
    std::ofstream h(dir.path + "/other.hdr", std::ios::binary);
    h << tag << "\n";
    for (int i = 0; i <= 200; ++i) h << (i == 10 ? "2" : i == 31 ? "1" : "0") << "\n";
    h.close();
    std::ofstream n(dir.path + "/other.ndt", std::ios::binary);
    if (with_nodes) {
      n << node_file_record("X1", 5, -7, 1, 0);
      n << node_file_record("FAR", 33, -40, 0, 0, 3);
    }
  };
  auto build = [&](Model& m, const std::string& related_model) {
    m.fixed_node("S", 20);
    const int32_t a = m.fixed_node("A", 1);
    m.nodes[a].ProfileDataType = 3;
    m.pipe(1, a, 2, 100, 4);
    nv::store::Rdx r{};
    put_text(r.key, sizeof r.key, "A   ");
    put_text(r.text, sizeof r.text, related_model);
    put_text(r.value, sizeof r.value, "FAR");
    m.relate.push_back(r);
  };
  {
    Model m;
    build(m, "OTHER");  // looked for under its lower-case name
    EXPECT_EQ(prepare(m, model, false, false).nodes, -4);
    release();
    write_related("NV9.0", true);
    EXPECT_EQ(prepare(m, model, false, false).nodes, -5);
    release();
    write_related("NV10.0", false);
    EXPECT_EQ(prepare(m, model, false, false).nodes, -7);
    release();
    write_related("NV10.0", true);
    const Outcome o = prepare(m, model, false, false);
    EXPECT_EQ(o.nodes, 0);
    const double p = patm6(0) + 33;
    EXPECT_NEAR(inspect("NodePsq", 2), p * p, 1e-3);
    // Its base load is not adjusted by the design factor (flag 0), its
    // external load is (header item 31): -(-40) + (-3 x 2).
    EXPECT_NEAR(inspect("NodeLoad", 2), 40 - 6, 1e-6);
    // The store's record is untouched.
    EXPECT_EQ(m.nodes[2].Pressure, 1.0f);
    release();
    std::remove((dir.path + "/other.ndt").c_str());
    EXPECT_EQ(prepare(m, model, false, false).nodes, -6);
    release();
  }
  {
    Model m;
    build(m, "main");
    EXPECT_EQ(prepare(m, model, false, false).nodes, -18);
  }
}

TEST_F(SolverInput, LinkFailureCodes) {
  struct Case {
    const char* what;
    void (*spoil)(Model&);
    int32_t code;
    int32_t record;
  } cases[] = {
      {"from node 0", [](Model& m) { m.links[2].FromNode = 0; }, -4, 2},
      {"to node beyond", [](Model& m) { m.links[2].ToNode = 9; }, -5, 2},
      {"same ends", [](Model& m) { m.links[2].ToNode = m.links[2].FromNode; }, -25, 2},
      {"zero diameter", [](Model& m) { std::strcpy(m.links[2].SizeTypeCode, "0"); }, -7, 2},
      {"equation 99", [](Model& m) { m.links[2].Equation = 99; }, -26, 2},
      {"zero length", [](Model& m) { m.links[2].Length = 0; }, -19, 2},
      {"tiny length", [](Model& m) { m.links[2].Length = 0.0005f; }, -27, 2},
      {"zero conductance", [](Model& m) { m.links[2].Efficiency = 0; }, -24, 2},
      {"rise above length",
       [](Model& m) {
         m.nodes[3].Elevation = 10;
         m.links[2].Length = 9.5f;
       },
       -18, 2},
      {"tubing size",
       [](Model& m) {
         m.links[2].Equation = 39;
         std::strcpy(m.links[2].SizeTypeCode, "0.875");
       },
       -29, 2},
      {"regulator row", [](Model& m) { m.links[2].HydraulicType = 1; }, -17, 2},
      {"valve row", [](Model& m) { m.links[2].HydraulicType = 3; }, -13, 2},
      {"well row", [](Model& m) { m.links[2].HydraulicType = 4; }, -9, 2},
      {"fitting row", [](Model& m) { m.links[2].HydraulicType = 5; }, -12, 2},
      {"seventh link at a node",
       [](Model& m) {
         for (int i = 0; i < 6; ++i) m.pipe(2, 3, 2, 100 + i, 4);
       },
       -11, 2},
  };
  for (const Case& c : cases) {
    Model m = source_and_two_loads();
    c.spoil(m);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.links, c.code) << c.what;
    EXPECT_EQ(o.failed_record, c.record) << c.what;
    release();
  }
}

TEST_F(SolverInput, LinksThatTakeNoPart) {
  Model m;
  m.display.push_back(PXY{});
  m.fixed_node("S", 20);
  m.load_node("A", -10);
  m.pipe(1, 2, 2, 100, 4);
  m.pipe(1, 2, 0, 0, 4);  // would fail: deleted
  m.links[2].DataChanged = -1;
  m.pipe(1, 2, 0, 0, 4);  // turned off
  m.links[3].Status = 1;
  m.pipe(1, 2, 0, 0, 4);  // left out by its display record
  m.display[4].Solution = 0;
  const Outcome o = prepare(m, scratch_model().c_str(), false, false);
  EXPECT_EQ(o.links, 0);
  for (int j = 2; j <= 4; ++j) EXPECT_EQ(inspect("LinkCode", j), 0) << j;
  EXPECT_EQ(inspect("NodeLinkCount", 1), 1);
}

TEST_F(SolverInput, ConductanceOfEveryEquation) {
  const int codes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, 14, 15, 16, 18,
                       19, 27, 31, 32, 33, 37, 38, 50, 51, 52, 53, 54, 55, 56, 58};
  const double D = 4.026, L = 1000, E = 0.95, e = 0.0006;
  for (int code : codes) {
    Model m;
    m.fixed_node("S", 20);
    m.fixed_node("T", 10);
    m.pipe(1, 2, D, L, code, E, e);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    ASSERT_EQ(o.links, 0) << code;
    const double k = hand_k(code, D, L, E, e);
    EXPECT_NEAR(inspect("LinkConductance", 1), k, 2e-6 * k) << "code " << code;
    release();
  }
  // Tubing: a nominal size of the table; orifice: the meter run from the length.
  {
    Model m;
    m.fixed_node("S", 20);
    m.fixed_node("T", 10);
    m.pipe(1, 2, 1, 40, 39, E);
    ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0);
    EXPECT_NEAR(inspect("LinkConductance", 1), hand_k(39, 1, 40, E), 1e-6 * hand_k(39, 1, 40, E));
    EXPECT_FLOAT_EQ(static_cast<float>(inspect("LinkSetting", 1)), 40.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(inspect("LinkExponent", 1)), 27.707f);
    release();
  }
  {
    Model m;
    m.fixed_node("S", 20);
    m.fixed_node("T", 10);
    m.pipe(1, 2, 2, 0.5, 57, E);
    ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0);
    const double beta = 2.0 / (0.5 / 0.08333333);
    const double k = E * 1150.5123 * kTb / kPb * 4 / std::sqrt(1 - std::pow(beta, 4));
    EXPECT_NEAR(inspect("LinkConductance", 1), k, 1e-5 * k);
    EXPECT_NEAR(inspect("LinkExponent", 1), beta, 1e-6);
    EXPECT_NEAR(inspect("LinkSetting", 1), std::pow(beta, 4) / 1.3 + 0.41, 1e-6);
    release();
  }
}

// The two low-pressure laws of the flow on P1 - P2, as the conductance K of
// Q = K (P1 - P2)^0.5, against their forms written out with their published
// constants (US units: scfd, miles, psi, degrees Rankine, inches).
TEST_F(SolverInput, LowPressureLawsAgainstTheirPublishedForms) {
  const double D = 4.026, L = 500, E = 0.95, g = kGravity, t = kT, tp = kTb / kPb, miles = L / 5280;
  const struct {
    int code;
    double k;
    double tolerance;
  } cases[] = {
      // Spitzglass below 1 psig: Q = 3.839e3 E (Tb/Pb) [(P1 - P2) / (G Tf L (1 + 3.6/D + 0.03 D))]^0.5
      // D^2.5. The constant has four figures; the root of 27.864 in place
      // of 27.684 would be 3.2e-3 off.
      {2, 3.839e3 / 24 * E * tp * std::pow(D, 2.5) / std::sqrt(g * t * miles * (1 + 3.6 / D + 0.03 * D)),
       2e-4},
      // Pole's law with its transmission factor F = 2.183836 ln D + 9.893589:
      // Q = 617.7 E (Tb/Pb) F D^2.5 [(P1 - P2) / (G Tf L)]^0.5, L in feet, cfh.
      {16, 617.7 * E * tp * (2.183836 * std::log(D) + 9.893589) * std::pow(D, 2.5) / std::sqrt(g * t * L),
       2e-6},
      // IGE/TD/3 below 75 mbar, without its Reynolds factor (the solver's
      // K): Q = 165.94 E (Tb / sqrt(Pb)) [(P1 - P2) / (G Tf L)]^0.5 D^2.5,
      // the medium-pressure 117.3 (Tb/Pb) on P1^2 - P2^2 = 2 Pb (P1 - P2).
      {27, 165.94 * E * kTb / std::sqrt(kPb) * std::pow(D, 2.5) / std::sqrt(g * t * L), 2e-6},
  };
  for (const auto& c : cases) {
    Model m;
    m.fixed_node("S", 0.25);
    m.fixed_node("T", 0.15);
    m.pipe(1, 2, D, L, c.code, E);
    ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0) << c.code;
    EXPECT_NEAR(inspect("LinkConductance", 1) / c.k, 1.0, c.tolerance) << "code " << c.code;
    release();
  }
}

TEST_F(SolverInput, ElevationTermByEquation) {
  // 5 ft of rise on 100 ft: kept by Weymouth, dropped by the low-pressure laws.
  for (int code : {4, 2, 58}) {
    for (const char* ignore : {"0", "1"}) {
      Model m;
      m.header.set(37, ignore);
      m.fixed_node("S", 20, 0);
      m.fixed_node("T", 10, 5);
      m.pipe(1, 2, 2, 100, code);
      ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0);
      const bool kept = code == 58 || (code == 4 && ignore[0] == '0');
      const double expected = kept ? 5 * static_cast<double>(0.6f) * 0.0375 / kT : 0.0;
      EXPECT_NEAR(inspect("LinkSetting", 1), expected, 1e-9) << code << " ignore " << ignore;
      release();
    }
  }
}

TEST_F(SolverInput, PipeByTableRowAndByNumber) {
  Model m;
  m.add_pipe_row("2 STEEL", 2.067, 0, 0, 0);  // roughness 0 -> 0.0007, efficiency 0 -> 1
  m.fixed_node("S", 20);
  m.fixed_node("T", 10);
  const int32_t a = m.link(1, 2, 0, "2 STEEL");
  m.links[a].Length = 500;
  m.links[a].Equation = 10;
  const int32_t b = m.link(1, 2, 0, "6.065");
  m.links[b].Length = 500;
  m.links[b].Equation = 10;
  m.links[b].DiameterUnitsFactor = 1;
  m.links[b].Roughness = 0.0018f;
  ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0);
  EXPECT_NEAR(inspect("LinkConductance", a), hand_k(10, 2.067, 500, 1, 0.0007), 1e-3);
  EXPECT_NEAR(inspect("LinkConductance", b), hand_k(10, 6.065, 500, 1, 0.0018), 1e-2);
}

// Codes name their table rows whatever pads them: rows of older tables keep
// their codes blank-padded to the field, a link may keep its code padded to
// its 20 characters.
TEST_F(SolverInput, TableCodesOfEitherPaddingNameTheirRows) {
  auto blank_padded = [](char* dest, size_t size, const std::string& s) {
    std::memset(dest, ' ', size - 1);
    dest[size - 1] = 0;
    std::memcpy(dest, s.data(), s.size());
  };
  const std::string link_pad(12, ' ');
  Model m;
  m.add_pipe_row("2 STEEL", 2.067, 0.0007, 1, 0);
  blank_padded(m.pipe_rows[1].size_type_code, sizeof m.pipe_rows[1].size_type_code, "2 STEEL");
  std::memset(m.pipe_keys[1].key, ' ', sizeof m.pipe_keys[1].key);
  std::memcpy(m.pipe_keys[1].key, "2 STEEL", 7);
  nv::store::FLut f{};
  blank_padded(f.key, sizeof f.key, "ELL 2");
  f.equivalent_length = 5.17f;
  f.diameter = 2.067f;
  m.fitting_rows.push_back(f);
  nv::store::RLut r{};
  blank_padded(r.key, sizeof r.key, "REG 1");
  m.regulator_rows.push_back(r);
  nv::store::VLut v{};
  blank_padded(v.key, sizeof v.key, "GATE 2");
  v.equation = 1;
  v.equivalent_d = 2;
  v.valve_factor = 4;
  m.valve_rows.push_back(v);
  nv::store::WLut w{};
  blank_padded(w.key, sizeof w.key, "WELL-A");
  w.well_parameter_1 = 3;
  w.well_parameter_2 = 0.8f;
  m.well_rows.push_back(w);
  nv::store::CLut c{};
  blank_padded(c.key, sizeof c.key, "RECIP");
  m.compressor_rows.push_back(c);
  const int32_t s = m.fixed_node("S", 60);
  const int32_t o = m.load_node("O", -10);
  const int32_t x = m.load_node("X", -10);
  const int32_t pipe = m.link(s, x, 0, "2 STEEL");
  const int32_t padded_pipe = m.link(s, x, 0, "2 STEEL" + link_pad);
  for (int32_t k : {pipe, padded_pipe}) {
    m.links[k].Length = 500;
    m.links[k].Equation = 4;
  }
  const int32_t fitting = m.link(s, x, 5, "ELL 2");
  m.links[fitting].Equation = 4;
  const int32_t valve = m.link(s, x, 3, "GATE 2" + link_pad);
  m.links[valve].Length = 100;
  const int32_t well = m.link(s, x, 4, "WELL-A");
  m.links[well].Length = 2;
  const int32_t reg = m.link(s, o, 1, "REG 1" + link_pad);
  m.links[reg].Length = 25;
  const int32_t comp = m.link(x, o, 2, "RECIP");
  m.links[comp].Length = 10;
  m.links[comp].Equation = 3;
  const Outcome out = prepare(m, scratch_model().c_str(), false, false);
  ASSERT_EQ(out.links, 0) << out.failed_record;
  // The table's inside diameter, not the 2 the code begins with.
  EXPECT_NEAR(inspect("LinkConductance", pipe), hand_k(4, 2.067, 500), 1e-3);
  EXPECT_NEAR(inspect("LinkConductance", padded_pipe), hand_k(4, 2.067, 500), 1e-3);
  EXPECT_NEAR(inspect("LinkConductance", fitting), hand_k(4, 2.067, 5.17), 1e-2);
  EXPECT_NEAR(inspect("LinkConductance", valve), 2 * 2 * 40656 / std::sqrt(4.0), 1e-3);
  EXPECT_NEAR(inspect("LinkConductance", well), 6, 1e-6);
  EXPECT_EQ(inspect("LinkCode", reg), 11);
  EXPECT_EQ(inspect("LinkExponent", comp), 1);
}

TEST_F(SolverInput, ValvesWellsAndRegulators) {
  Model m;
  nv::store::VLut v{};
  put_text(v.key, sizeof v.key, "GATE 2");
  v.equation = 1;
  v.equivalent_d = 2;
  v.valve_factor = 4;
  m.valve_rows.push_back(v);
  nv::store::VLut check = v;
  put_text(check.key, sizeof check.key, "CHECK 2");
  check.equation = 9;
  m.valve_rows.push_back(check);
  nv::store::WLut w{};
  put_text(w.key, sizeof w.key, "WELL-A");
  w.well_parameter_1 = 3;
  w.well_parameter_2 = 0.8f;
  m.well_rows.push_back(w);
  nv::store::RLut r{};
  put_text(r.key, sizeof r.key, "REG 1");
  m.regulator_rows.push_back(r);
  const int32_t s = m.fixed_node("S", 60);
  const int32_t o = m.load_node("O", -10);   // starts below the inlet: held
  const int32_t hi = m.load_node("H", -10);  // starts above the inlet: left free
  m.nodes[hi].Pressure = 80;
  const int32_t x = m.load_node("X", -10);
  const int32_t valve10 = m.link(s, x, 3, "GATE 2");
  m.links[valve10].Length = 10;
  const int32_t valve15 = m.link(s, x, 3, "GATE 2");
  m.links[valve15].Length = 15;
  const int32_t cv = m.link(x, o, 3, "CHECK 2");
  m.links[cv].Length = 100;
  const int32_t well = m.link(s, x, 4, "WELL-A");
  m.links[well].Length = 2;
  const int32_t unique = m.link(s, x, 4, "Unique");
  m.links[unique].Length = 5;
  m.links[unique].Efficiency = 0.7f;
  const int32_t reg = m.link(s, o, 1, "REG 1");
  m.links[reg].Length = 25;
  const int32_t reg2 = m.link(s, hi, 1, "REG 1");
  m.links[reg2].Length = 25;
  const Outcome out = prepare(m, scratch_model().c_str(), false, false);
  ASSERT_EQ(out.links, 0);
  const double kv = 2 * 2 * 40656 / std::sqrt(4.0);
  EXPECT_NEAR(inspect("LinkConductance", valve10), 0.02 * kv, 1e-3);
  EXPECT_NEAR(inspect("LinkConductance", valve15), kv, 1e-3);
  EXPECT_EQ(inspect("LinkCode", valve10), 21);
  EXPECT_EQ(inspect("LinkCode", cv), 29);
  EXPECT_EQ(out.check_valves, 1);
  EXPECT_EQ(inspect("CheckValveList", 1), cv);
  EXPECT_NEAR(inspect("LinkConductance", well), 6, 1e-6);
  EXPECT_NEAR(inspect("LinkExponent", well), 0.8, 1e-6);
  EXPECT_NEAR(inspect("LinkConductance", unique), 5, 1e-6);
  EXPECT_NEAR(inspect("LinkExponent", unique), 0.7, 1e-6);
  EXPECT_EQ(inspect("LinkCode", reg), 11);
  EXPECT_EQ(out.regulators, 1);
  EXPECT_EQ(inspect("RegulatorList", 1), reg);
  EXPECT_EQ(inspect("NodeKind", o), 8);
  EXPECT_EQ(inspect("NodeKind", hi), 2);
  const double set = 25 + patm6(0);
  EXPECT_NEAR(inspect("NodePsq", o), set * set, 1e-3);
}

// A regulator's set pressure or a compressor's control pressure no law can
// take (1e6 or 3e38 psig once reached the solve, which then blamed zero
// pressures elsewhere) names the link; one within the range is taken.
TEST_F(SolverInput, ASetPressurePastItsRangeNamesTheLink) {
  const struct {
    int type;
    double set_psig;
    int32_t result;
  } cases[] = {{1, 25, 0},
               {1, 1e6, NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE},
               {1, 3e38, NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE},
               {1, 99980, 0},
               {2, 25, 0},
               {2, 1e6, NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE},
               {2, -3e38, NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.set_psig));
    Model m;
    nv::store::RLut r{};
    put_text(r.key, sizeof r.key, "REG 1");
    m.regulator_rows.push_back(r);
    m.fixed_node("S", 60);
    m.load_node("O", -10);
    const int32_t l = m.link(1, 2, c.type, "REG 1");
    m.links[l].Length = static_cast<float>(c.set_psig);
    m.links[l].Equation = 1;
    m.links[l].Efficiency = 1;
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.links, c.result);
    if (c.result != 0) {
      EXPECT_EQ(o.failed_record, l);
    }
    release();
  }
}

TEST_F(SolverInput, RegulatorEquationAboveFourteen) {
  Model m;
  nv::store::RLut r{};
  put_text(r.key, sizeof r.key, "REG 1");
  r.equation = 15;
  m.regulator_rows.push_back(r);
  m.fixed_node("S", 60);
  m.load_node("O", -10);
  m.link(1, 2, 1, "REG 1");
  const Outcome o = prepare(m, scratch_model().c_str(), false, false);
  EXPECT_EQ(o.links, -20);
  EXPECT_EQ(o.failed_record, 1);
}

TEST_F(SolverInput, MoreLinkFailureCodes) {
  {
    Model m;
    m.default_equation = 0;  // a pipe that names no equation and has no row
    m.fixed_node("S", 20);
    m.load_node("A", -10);
    m.pipe(1, 2, 2, 100, 0);
    EXPECT_EQ(prepare(m, scratch_model().c_str(), false, false).links, -8);
    release();
  }
  {
    Model m;
    nv::store::VLut v{};
    put_text(v.key, sizeof v.key, "V");
    v.equation = 3;
    v.equivalent_d = 2;
    v.valve_factor = 1;
    m.valve_rows.push_back(v);
    m.fixed_node("S", 20);
    m.load_node("A", -10);
    m.link(1, 2, 3, "V");
    EXPECT_EQ(prepare(m, scratch_model().c_str(), false, false).links, -14);
  }
}

TEST_F(SolverInput, SizingCandidatesAndCodes) {
  auto model = [](int16_t use, uint8_t ok_to_size) {
    Model m;
    m.header.set(33, "1");
    m.header.set(23, "2");  // by cost
    m.add_pipe_row("4 IN", 4.026, 0.0007, 1, 4);
    m.add_pipe_row("2 IN", 2.067, 0.0007, 1, 4);
    m.add_pipe_row("3 IN", 3.068, 0.0007, 1, 4);
    for (size_t r = 1; r < m.pipe_rows.size(); ++r) m.pipe_rows[r].use_when_sizing = use;
    m.pipe_rows[1].cost_per_length = 10;
    m.pipe_rows[2].cost_per_length = 5;
    m.pipe_rows[3].cost_per_length = 5;
    m.fixed_node("S", 20);
    m.load_node("A", -10);
    const int32_t j = m.link(1, 2, 0, "3 IN");
    m.links[j].Length = 100;
    m.links[j].OKToSize = ok_to_size;
    return m;
  };
  {
    Model m = model(0, 1);
    EXPECT_EQ(prepare(m, scratch_model().c_str(), false, false).links, -22);
    release();
  }
  {
    Model m = model(1, 0);
    EXPECT_EQ(prepare(m, scratch_model().c_str(), false, false).links, -23);
    release();
  }
  {
    Model m = model(1, 1);
    m.links[1].LineColor = -2;
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.links, -28);  // success; the driver recolours
    // Equal costs put the larger diameter first.
    EXPECT_EQ(inspect("CandidateDiameter", 0), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(inspect("CandidateDiameter", 1)), 3.068f);
    EXPECT_FLOAT_EQ(static_cast<float>(inspect("CandidateDiameter", 2)), 2.067f);
    EXPECT_FLOAT_EQ(static_cast<float>(inspect("CandidateDiameter", 3)), 4.026f);
    EXPECT_EQ(inspect("LinkSizable", 1), 1);
    // The present size is a candidate: the pipe starts on it, not on the
    // first no bigger met searching down (2.067 in, which it is not).
    EXPECT_EQ(inspect("LinkCandidate", 1), 1);
  }
}

// The atmosphere added to every gauge pressure, by the method: a computing
// method's value at the node's elevation, the node's own entered value for
// "None" (0) and "None - Entered" (11), and 0 for a method that computes
// none (4). A live node left with 0 is listed, a node of an absolute unit
// ("PSIA") or a deleted one is not.
TEST_F(SolverInput, AtmosphereByMethodAndNodesLeftWithNone) {
  const struct {
    int16_t method;
    double expected_a, expected_b;  // A entered 14.2 at 300 ft, B entered 0 at 0 ft
    int listed;
  } cases[] = {{6, patm6(300), patm6(0), 0},
               {3, 14.54 * (55457 - 300.0) / (300 + 54735.0), 14.54 * 55457 / 54735.0, 0},
               {11, 14.2, 0, 1},
               {0, 14.2, 0, 1},
               {4, 0, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Model m;
    m.patm_method = c.method;
    m.fixed_node("S", 20);
    const int32_t a = m.load_node("A", -50, 300);
    const int32_t b = m.load_node("B", -50, 0);
    const int32_t abs_unit = m.load_node("ABS", -5, 0);
    const int32_t gone = m.load_node("GONE", -5, 0);
    m.nodes[1].AtmPressure = 14.2f;
    m.nodes[a].AtmPressure = 14.2f;
    std::memcpy(m.nodes[abs_unit].PressureUnits, "PSIA      ", 10);
    m.nodes[gone].DataChanged = -1;
    m.pipe(1, a, 2, 100, 4);
    m.pipe(a, b, 2, 100, 4);
    m.pipe(b, abs_unit, 2, 100, 4);
    ASSERT_GT(prepare(m, scratch_model().c_str(), false, false).nodes, 0);
    EXPECT_NEAR(inspect("NodePatm", a), c.expected_a, 1e-4);
    EXPECT_NEAR(inspect("NodePatm", b), c.expected_b, 1e-4);
    EXPECT_NEAR(inspect("NodePsq", a), std::pow(c.expected_a + m.nodes[a].Pressure, 2), 1e-2);
    char name[NV_CALC_NODE_NAME_SIZE] = {};
    ASSERT_EQ(GetZeroPatmNode(0, nullptr), c.listed);
    if (c.listed >= 1) {
      GetZeroPatmNode(c.listed, name);  // the last listed: B
      EXPECT_EQ(std::string(name).substr(0, 1), "B");
    }
    release();
  }
}

// Each code of no table row is listed once, in the order met, trimmed.
TEST_F(SolverInput, CodesOfNoTableRowListedOnce) {
  Model m;
  m.add_pipe_row("2 STEEL", 2.067, 0, 0, 0);
  m.fixed_node("S", 20);
  m.fixed_node("T", 10);
  for (const char* code : {"2 STEEL", "6.065", "2 PE", "6.065"}) {
    const int32_t l = m.link(1, 2, 0, code);
    m.links[l].Length = 500;
    m.links[l].Equation = 10;
    m.links[l].DiameterUnitsFactor = 1;
  }
  ASSERT_EQ(prepare(m, scratch_model().c_str(), false, false).links, 0);
  ASSERT_EQ(GetUnlistedSizeCode(0, nullptr), 2);
  char code[NV_CALC_SIZE_CODE_SIZE] = {};
  GetUnlistedSizeCode(1, code);
  EXPECT_STREQ(code, "6.065");
  GetUnlistedSizeCode(2, code);
  EXPECT_STREQ(code, "2 PE");
}

// A size code's number is read by the store's rule: "nan" and "inf" are no
// number (a code of no row then has no diameter), and a diameter or length
// that is not finite is refused with the pipe's record. Before, "nan" was
// solved as a NaN diameter and "inf" as a pipe of no drop.
TEST_F(SolverInput, DiametersAndLengthsThatAreNotNumbersAreRefusedByPipe) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* code;
    float factor, length;
    int32_t result;
  } cases[] = {
      {"3.5", 1, 100, 0},
      {"nan", 1, 100, -7},
      {"inf", 1, 100, -7},
      {"-nan", 1, 100, -7},
      {"1E+39", 1, 100, NV_CALC_LINK_DIAMETER_NOT_FINITE},  // past a single
      {"1e400", 1, 100, -7},                                // past any double: no number
      {"3.5", nan, 100, NV_CALC_LINK_DIAMETER_NOT_FINITE},
      {"3.5", 1, nan, NV_CALC_LINK_LENGTH_NOT_FINITE},
      {"3.5", 1, inf, NV_CALC_LINK_LENGTH_NOT_FINITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.factor) + " " + std::to_string(c.length));
    Model m;
    m.fixed_node("S", 20);
    m.load_node("A", -100);
    m.load_node("B", -100);
    m.pipe(1, 2, 2, 100, 4);
    const int32_t l = m.link(2, 3, 0, c.code);
    m.links[l].Length = c.length;
    m.links[l].Equation = 4;
    m.links[l].DiameterUnitsFactor = c.factor;
    m.links[l].LengthUnitsFactor = 1;
    m.links[l].Efficiency = 1;
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.links, c.result);
    if (c.result != 0) {
      EXPECT_EQ(o.failed_record, l);
    }
    release();
  }
}

// Values no pipe or node can have, which once solved to "Solution Complete."
// with no drop: an efficiency of -1 or 3e38, a roughness at or past 3.7
// bores under the fully turbulent law (10) or Colebrook's (14), a bore of
// 1e38 in; and an elevation past the atmosphere formula's zero (56,267 ft
// under method 6). Each is refused, naming its record; values within range
// solve.
TEST_F(SolverInput, ValuesOutsideWhatTheirLawTakesAreRefused) {
  const struct {
    double efficiency, diameter, roughness;
    int code;
    int32_t result;
  } cases[] = {
      {-1, 4, 0, 4, NV_CALC_LINK_EFFICIENCY_OUT_OF_RANGE},
      {3e38, 4, 0, 4, NV_CALC_LINK_EFFICIENCY_OUT_OF_RANGE},
      {1, 4, 20, 10, NV_CALC_LINK_ROUGHNESS_OUT_OF_RANGE},
      {1, 4, 3e38, 14, NV_CALC_LINK_ROUGHNESS_OUT_OF_RANGE},
      {1, 1e38, 0, 4, NV_CALC_LINK_DIAMETER_OUT_OF_RANGE},
      {1, 4, 20, 4, 0},  // a law without roughness does not read it
      {0.95, 4, 0.0018, 10, 0},
      {1, 48, 0.0018, 14, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.efficiency) + " " + std::to_string(c.diameter) + " " +
                 std::to_string(c.roughness) + " " + std::to_string(c.code));
    Model m;
    m.fixed_node("S", 20);
    m.load_node("A", -100);
    m.load_node("B", -100);
    m.pipe(1, 2, 2, 100, 4);
    const int32_t l = m.pipe(2, 3, c.diameter, 100, c.code, c.efficiency, c.roughness);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    EXPECT_EQ(o.links, c.result);
    if (c.result != 0) {
      EXPECT_EQ(o.failed_record, l);
    }
    release();
  }
  for (const double z : {56267.0, 60000.0, 3e38, 50000.0}) {
    SCOPED_TRACE(z);
    Model m;
    m.fixed_node("S", 10);
    const int32_t a = m.load_node("A", -100, z);
    m.pipe(1, 2, 2, 100, 4);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    if (z == 50000.0) {
      EXPECT_GT(o.nodes, 0);
    } else {
      EXPECT_EQ(o.nodes, NV_CALC_NODE_ATMOSPHERE_OUT_OF_RANGE);
      EXPECT_EQ(o.failed_record, a);
    }
    release();
  }
}

// An entered atmosphere or a pressure no law can take (3e38 solved every
// node to 3e38 with no drop) names the node; the bounds themselves are taken.
TEST_F(SolverInput, AnAtmosphereOrAPressurePastItsRangeNamesTheNode) {
  struct Case {
    double source_psig, atmosphere;
    int32_t result;  // 0: prepared
  } cases[] = {{10, 14.7, 0},
               {10, 3e38, NV_CALC_NODE_ATMOSPHERE_NOT_TAKEN},
               {10, -1, NV_CALC_NODE_ATMOSPHERE_NOT_TAKEN},
               {10, 30, 0},
               {10, 0, 0},
               {3e38, 14.7, NV_CALC_NODE_PRESSURE_OUT_OF_RANGE},
               {-3e38, 14.7, NV_CALC_NODE_PRESSURE_OUT_OF_RANGE},
               {99985, 14.7, 0},
               {100000, 14.7, NV_CALC_NODE_PRESSURE_OUT_OF_RANGE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source_psig);
    SCOPED_TRACE(c.atmosphere);
    Model m;
    m.patm_method = 0;  // "None": each node's own atmosphere
    m.load_node("A", -100);
    const int32_t s = m.fixed_node("S", c.source_psig);
    for (Ndt& n : m.nodes) n.AtmPressure = 14.7f;
    m.nodes[size_t(s)].AtmPressure = static_cast<float>(c.atmosphere);
    m.pipe(1, 2, 2, 100, 4);
    const Outcome o = prepare(m, scratch_model().c_str(), false, false);
    if (c.result == 0) {
      EXPECT_GT(o.nodes, 0);
    } else {
      EXPECT_EQ(o.nodes, c.result);
      EXPECT_EQ(o.failed_record, s);
    }
    release();
  }
}

// A solution that holds a pressure or flow that is not a number names the
// first such node; a sound one none.
TEST_F(SolverInput, TheFirstResultThatIsNotANumberIsNamed) {
  for (const bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    Model m;
    m.fixed_node("S", 20);
    m.load_node("A", -100);
    m.load_node("B", -100);
    m.pipe(1, 2, 2, 100, 4);
    m.pipe(2, 3, 2, 100, 4);
    // A gas of no gravity at the far end: its pipe's law gives no number.
    if (!sound) m.nodes[3].SpecificGravity = std::numeric_limits<float>::quiet_NaN();
    const Outcome o = solve(m, scratch_model().c_str());
    char name[NV_CALC_NODE_NAME_SIZE] = {};
    int32_t record = -1;
    const int32_t kind = GetNotFiniteResult(name, &record);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(record, 0);
    if (!sound) {
      // The gravity is no number the store's records take: the input names
      // its record and field before anything is solved on it (it once
      // solved to a pressure of NaN at B, named only among the results).
      EXPECT_EQ(o.nodes, NV_CALC_NODE_FIELD_OUT_OF_RANGE);
      int32_t nan = 0;
      EXPECT_EQ(GetRefusedField(name, &record, &nan), 1);
      EXPECT_STREQ(name, "Specific Gravity");
      EXPECT_EQ(record, 3);
      EXPECT_EQ(nan, 1);
    }
    release();
  }
  EXPECT_EQ(GetNotFiniteResult(nullptr, nullptr), 0);  // nothing solved
}
