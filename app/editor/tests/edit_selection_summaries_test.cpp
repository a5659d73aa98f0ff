// The summaries of selected nodes, customers and pipes: each report's text
// line by line against sums worked by hand, extremes of negative values,
// customers without a volumetric load, design method 102, links that are
// not pipes, the customer count that stops a link's scan, the cut at
// 32,000 characters and the hand-over to the text viewer.
#include <gtest/gtest.h>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/panel_values.h"
#include "editing/selection_summaries.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

std::string lines(std::initializer_list<const char*> ls) {
  std::string s;
  for (const char* l : ls) s += std::string(l) + "\r\n";
  return s;
}

class SummaryTest : public EditTest {
 protected:
  int shows = 0, unloads = 0;
  void SetUp() override {
    EditTest::SetUp();
    auto& d = nv::shell::model_values().Decimals_Table;
    d[2] = 1, d[4] = 0, d[5] = 2, d[7] = 2, d[8] = 1, d[9] = 0, d[10] = 0, d[25] = 1, d[26] = 0, d[27] = 1,
    d[28] = 2, d[29] = 3;
    nv::shell::model_values().Temperature_Unit_Name = "Deg F";
    auto& h = nv::model::header_globals();
    h.Elevation_Unit_Name = "Feet", h.Viscosity_Unit_Name = "cP", h.Heating_Value_Unit_Name = "Btu/cf";
    h.Design_Factor = 1.5;
    editor_seams().Show_ViewText = [this] { ++shows; };
    editor_seams().Unload_ViewText = [this] { ++unloads; };
  }
  void select(std::vector<int32_t> records) {
    records.insert(records.begin(), int32_t(records.size()));
    pick_state().Selection_Set = records;
  }
  static const std::string& text() { return editor_seams().Viewer_Text; }
};

TEST_F(SummaryTest, NodesWithSupplyAndDemand) {
  // Base loads 200, 300 and -500 Cfh, no external loads: the zero external
  // loads count as flows in, so the low flow-in is 0. All elevations are
  // below 0: the high is the highest of them.
  make_model({{0, 0}, {10, 0}, {20, 0}}, {});
  struct N {
    const char* name;
    double base;
    int16_t base_off, ext_off, load_unknown, p_unknown, t_unknown;
    double p, t, sg, visc, hv, k, z;
  };
  const N ns[] = {{"N-A", 200, 0, 0, 0, 0, 0, 50, 60, 0.6, 0.5, 1000, 1.3, -10},
                  {"N-B", 300, 1, 0, 1, 0, 0, 40, 55, -0.65, 0.6, 1010, 1.31, -20},
                  {"N-C", -500, 0, 1, 0, 1, 1, 45, 50, 0.7, 0.7, 1020, 1.32, -5}};
  for (int32_t i = 1; i <= 3; ++i) {
    const N& n = ns[i - 1];
    set_nd_text(i, 301, n.name);
    set_nd(i, 305, n.base), set_nd(i, 307, 0), set_nd(i, 363, 1), set_nd(i, 310, 0);
    set_nd(i, 308, n.base_off), set_nd(i, 312, n.ext_off), set_nd(i, 306, n.load_unknown);
    set_nd(i, 303, n.p_unknown), set_nd(i, 315, n.t_unknown);
    set_nd(i, 302, n.p), set_nd(i, 362, 1), set_nd(i, 314, n.t), set_nd(i, 318, n.sg), set_nd(i, 317, n.visc);
    set_nd(i, 320, n.hv), set_nd(i, 319, n.k), set_nd(i, 345, n.z);
  }
  select({1, 2, 3});
  Summarize_Selected_Nodes();
  EXPECT_EQ(text(), lines({"   Total Adjusted Base Load = 0.0 Cfh",
                           "   Total Adjusted External Load = 0.0 Cfh",
                           "   Total Adjusted Load = 0.0 Cfh",
                           "",
                           "   Total Flows In-To The System (Supply) = 500.0 Cfh",
                           "   Total Flows Out-Of The System (Demand) = 500.0 Cfh",
                           "",
                           "   Base Loads Turned 'Off' = 1",
                           "   External Loads Turned 'Off' = 1",
                           "",
                           "   Unknown Pressures = 1",
                           "   Unknown Loads = 1",
                           "   Unknown Temperatures = 1",
                           "   Unknown Gas Properties = 1",
                           "",
                           "   High Pressure = 50.00 Psi",
                           "   Low Pressure = 40.00 Psi",
                           "",
                           "   High Flow-In = 300.0 Cfh",
                           "   Low Flow-In = 0.0 Cfh",
                           "   High Flow-Out = 500.0 Cfh",
                           "   Low Flow-Out = 500.0 Cfh",
                           "",
                           "   High Temperature = 60 Deg F",
                           "   Low Temperature = 50 Deg F",
                           "",
                           "   High Elevation = -5 Feet",
                           "   Low Elevation = -20 Feet",
                           "",
                           "   High Specific Gravity = 0.700",
                           "   Low Specific Gravity = 0.600",
                           "   High Viscosity = 0.7 cP",
                           "   Low Viscosity = 0.5 cP",
                           "   High Heating Value = 1020 Btu/cf",
                           "   Low Heating Value = 1000 Btu/cf",
                           "   High Specific Heat Value = 1.32",
                           "   Low Specific Heat Value = 1.30",
                           "",
                           "   Selected Nodes...",
                           "    Record Number, Node Name = 1, N-A",
                           "    Record Number, Node Name = 2, N-B",
                           "    Record Number, Node Name = 3, N-C"}));
  EXPECT_EQ(editor_seams().Viewer_Title, "Summary Of 3 Selected Nodes...");
  EXPECT_EQ(editor_seams().Front_Form_Request, 79);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(unloads, 0);
  // Nothing flows out of a selection of supplies: the flow-out extremes
  // read 0, not the search's start values.
  select({1});
  Summarize_Selected_Nodes();
  EXPECT_NE(text().find("   High Flow-Out = 0.0 Cfh\r\n   Low Flow-Out = 0.0 Cfh\r\n"), std::string::npos);
}

class CustSummaryTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    make_model({{0, 0}}, {}, 5);
    struct C {
      double units, per_unit, factor;
      int16_t app, by_df, status;
      const char* unit;
      const char* link;
    };
    // Loads 20, 30 and 0 volumetric; 1 x 200 and 1 x 80 diversified.
    const C cs[] = {{2, 10, 1, 1, 1, 1, "CFH", "C-1"},
                    {1, 30, 1, 3, 0, 0, "CFH", "C-2"},
                    {3, 0, 1, 2, 1, 1, "CFH", "C-3"},
                    {1, 100, 2, 6, 0, 1, "MCFH", "C-4"},
                    {1, 40, 2, 6, 0, 1, "MCFH", "C-5"}};
    for (int32_t i = 1; i <= 5; ++i) {
      const C& c = cs[i - 1];
      set_cd(i, 421, c.units), set_cd(i, 404, c.per_unit), set_cd(i, 444, c.factor), set_cd(i, 403, c.app);
      set_cd(i, 427, c.by_df), set_cd(i, 426, c.status), set_cd_text(i, 405, c.unit);
      set_cd_text(i, 422, c.link), set_cd(i, 443, 1);
    }
  }
};

TEST_F(CustSummaryTest, VolumetricAndDiversified) {
  select({1, 2, 3, 4, 5});
  Summarize_Selected_Cust();
  // Units 2 + 1 + 3 + 1 + 1 = 8. Adjusted volumetric 1.5 x 20 + 30 + 0 =
  // 60. Diversified (200 + 80) / 2 = 140, its extremes 200 / 2 and 80 / 2;
  // the volumetric ones leave out the 0.
  const std::string ids[] = {std::to_string(cdi(1, 401)), std::to_string(cdi(2, 401)),
                             std::to_string(cdi(3, 401)), std::to_string(cdi(4, 401)),
                             std::to_string(cdi(5, 401))};
  std::string want = lines(
      {"   Total Number Of Units = 8", "", "   Total Assigned Customer Loads (Volumetric) = 50.0 CFH",
       "   Total Adjusted Customer Loads (Volumetric) = 60.0 CFH",
       "   Total Assigned Customer Loads (Diversified) = 140.0 MCFH", "",
       "   Total Customers Assigned To From Node = 1", "   Total Customers Assigned To To Node = 1",
       "   Total Customers Assigned To Both Nodes = 1", "   Total Customers Assigned As Diversified = 2", "",
       "   Total Customers Turned 'Off' = 1", "", "   High Non-Zero Customer Load (Volumetric) = 30.0 CFH",
       "   Low Non-Zero Customer Load (Volumetric) = 20.0 CFH",
       "   High Non-Zero Customer Load (Diversified) = 100.0 MCFH",
       "   Low Non-Zero Customer Load (Diversified) = 40.0 MCFH", "", "   Selected Customers..."});
  for (int i = 0; i < 5; ++i)
    want += "    Rec No, ID No, Link ID No = " + std::to_string(i + 1) + ", " + ids[i] + ", C-" +
            std::to_string(i + 1) + "\r\n";
  EXPECT_EQ(text(), want);
  EXPECT_EQ(editor_seams().Viewer_Title, "Summary Of 5 Selected Customers...");
}

TEST_F(CustSummaryTest, DesignMethod102AndNoVolumetricCustomer) {
  // Diversified customers alone under method 102: no diversified lines,
  // and without a volumetric customer the volumetric lines read 0 in the
  // model's customer load unit.
  nv::shell::model_values().Design_Method = 102;
  select({4, 5});
  Summarize_Selected_Cust();
  EXPECT_EQ(
      text(),
      lines({"   Total Number Of Units = 2", "", "   Total Assigned Customer Loads (Volumetric) = 0.0 CFH",
             "   Total Adjusted Customer Loads (Volumetric) = 0.0 CFH", "",
             "   Total Customers Assigned To From Node = 0", "   Total Customers Assigned To To Node = 0",
             "   Total Customers Assigned To Both Nodes = 0", "   Total Customers Turned 'Off' = 0", "",
             "   High Non-Zero Customer Load (Volumetric) = 0.0 CFH",
             "   Low Non-Zero Customer Load (Volumetric) = 0.0 CFH", "", "   Selected Customers...",
             ("    Rec No, ID No, Link ID No = 4, " + std::to_string(cdi(4, 401)) + ", C-4").c_str(),
             ("    Rec No, ID No, Link ID No = 5, " + std::to_string(cdi(5, 401)) + ", C-5").c_str()}));
}

class PipeSummaryTest : public SummaryTest {
 protected:
  // Nodes A (0,0), B (100,0), C (200,0), D (300,0); links 1 A-B, 2 B-C,
  // 3 C-D, 4 A-C.
  void SetUp() override {
    SummaryTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}, {1, 3}}, 4);
    const char* names[] = {"A", "B", "C", "D"};
    for (int32_t n = 1; n <= 4; ++n) set_nd_text(n, 301, names[n - 1]), set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 4; ++p) {
      set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 97, 1), set_pd(p, 96, 1);
      set_pd_text(p, 43, ("L-" + std::to_string(p)).c_str());
    }
    // Customers 2 x 5 and 1 x 7 on link 2, 3 x 1 on link 4, 4 x 1 on link 2
    // again; customer 3 is deleted.
    const struct {
      int32_t main;
      double units, per_unit;
      int16_t state;
    } cs[] = {{2, 2, 5, 1}, {2, 1, 7, 1}, {4, 3, 1, -1}, {2, 4, 1, 1}};
    for (int32_t i = 1; i <= 4; ++i) {
      set_cd(i, 433, cs[i - 1].main), set_cd(i, 421, cs[i - 1].units), set_cd(i, 404, cs[i - 1].per_unit);
      set_cd(i, 444, 1), set_cd(i, 443, cs[i - 1].state);
    }
  }
  void link(int32_t p, int16_t type, double flow, double drop, double count) {
    set_pd(p, 4, type), set_pd(p, 12, flow), set_pd(p, 14, drop), set_pd(p, 22, count);
  }
};

TEST_F(PipeSummaryTest, RegulatorsAndValvesAlone) {
  // Link 1 a regulator (flow -120, drop 2), link 2 a valve (flow 80, drop
  // 0.5 x factor 2) whose count of 2 stops its scan after customers 1 and
  // 2: 2 x 5 + 1 x 7 = 17 in 3 units.
  link(1, 1, -120, 2, 0);
  link(2, 3, 80, 0.5, 2);
  set_pd(2, 96, 2);
  select({1, 2});
  Summarize_Pipe_Selection();
  EXPECT_EQ(text(), lines({"   Number Of Attached Customers = 2", "   Number Of Attached Customer Units = 3",
                           "   Total Attached Customer Loads = 17.0 Cfh", "", "   Total Pipe Flow = 200 Cfh",
                           "   High Pipe Flow = 120 Cfh", "   Low Pipe Flow = 80 Cfh",
                           "   High Segment Pressure Drop = 2.00 Psi",
                           "   Low Segment Pressure Drop = 1.00 Psi", "", "   Total Number Of Regulators = 1",
                           "", "   Total Number Of Valves = 1", "", "   Selected Pipes...",
                           ("    Rec No, ID No, Link ID No, From Node, To Node = 1, " +
                            std::to_string(pdi(1, 1)) + ", L-1, A, B")
                               .c_str(),
                           ("    Rec No, ID No, Link ID No, From Node, To Node = 2, " +
                            std::to_string(pdi(2, 1)) + ", L-2, B, C")
                               .c_str()}));
  EXPECT_EQ(editor_seams().Viewer_Title, "Summary Of 2 Selected Pipes...");
}

TEST_F(PipeSummaryTest, WellsAndFittingsEachWithTheirLine) {
  link(3, 4, 5, 0, 0);
  link(4, 5, 5, 0, 0);
  select({3, 4});
  Summarize_Pipe_Selection();
  EXPECT_NE(text().find("   Low Segment Pressure Drop = 0.00 Psi\r\n\r\n"
                        "   Total Number Of Wells = 1\r\n\r\n"
                        "   Total Number Of Fittings = 1\r\n\r\n"
                        "   Selected Pipes...\r\n"),
            std::string::npos)
      << text();
  EXPECT_EQ(text().find("Total Number Of Pipes"), std::string::npos);
}

TEST_F(PipeSummaryTest, PipesWithLengthsCodesAndVolume) {
  // Lengths 100 (4 PE), 50 (2 STEEL), 25 (4 PE): 175 in all, 125 of 4 PE.
  // Link 2's count of 0 takes every live customer on it: 10 + 7 + 4 = 21.
  const struct {
    const char* code;
    double length;
  } ps[] = {{"4 PE", 100}, {"2 STEEL", 50}, {"4 PE", 25}};
  for (int32_t p = 1; p <= 3; ++p) {
    link(p, 0, 10 * p, 0, 0);
    set_pd_text(p, 7, ps[p - 1].code), set_pd(p, 9, ps[p - 1].length), set_pd_text(p, 13, "CFH");
  }
  select({1, 2, 3});
  Summarize_Pipe_Selection();
  std::string label;
  const double factor = nv::shell::Flow_Volume_Unit("CFH", label);
  // The store's volume of each pipe, once.
  const double volume = (pd(1, 39) + pd(2, 39) + pd(3, 39)) * factor;
  const std::string head =
      lines({"   Number Of Attached Customers = 0", "   Number Of Attached Customer Units = 7",
             "   Total Attached Customer Loads = 21.0 Cfh", "", "   Total Pipe Flow = 60 Cfh",
             "   High Pipe Flow = 30 Cfh", "   Low Pipe Flow = 10 Cfh",
             "   High Segment Pressure Drop = 0.00 Psi", "   Low Segment Pressure Drop = 0.00 Psi", "",
             "   Total Number Of Pipes = 3", "   Total Pipe Length = 175.0 FT", "    4 PE - 125.0 FT",
             "    2 STEEL - 50.0 FT", ""}) +
      "   Total Pipe Volume = " + fmt_q(volume, 4) + " " + label + "\r\n\r\n   Selected Pipes...\r\n";
  EXPECT_EQ(text().substr(0, head.size()), head);
}

TEST_F(PipeSummaryTest, AttachedSumsInOnePassMatchAScanPerLink) {
  // Counts 1, 0 and 5 on link 2 give: the first customer only; every one
  // (a count of 0 never stops the scan); every one (the scan ends first).
  const struct { double count, load, units; } cases[] = {{1, 10, 2}, {0, 21, 7}, {5, 21, 7}};
  for (const auto& c : cases) {
    set_pd(2, 22, c.count);
    const auto s = attached_sums({2, 4, 2});
    ASSERT_EQ(s.size(), 3u);
    EXPECT_DOUBLE_EQ(s[0].load, c.load) << c.count;
    EXPECT_DOUBLE_EQ(s[0].units, c.units) << c.count;
    EXPECT_DOUBLE_EQ(s[2].load, c.load) << c.count;
    EXPECT_DOUBLE_EQ(s[1].load, 0);  // its only customer is deleted
  }
}

TEST_F(SummaryTest, LongReportsEndAtTheLimitAndReplaceAnOpenViewer) {
  const int32_t n = 2000;
  std::vector<std::pair<double, double>> pts;
  for (int32_t i = 0; i < n; ++i) pts.push_back({double(i), 0});
  make_model(pts, {});
  std::vector<int32_t> all;
  for (int32_t i = 1; i <= n; ++i) all.push_back(i);
  select(all);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewText].open = -1;
  Summarize_Selected_Nodes();
  ASSERT_EQ(text().size(), kViewerTextLimit);
  // The cut falls in the list of nodes.
  const size_t list = text().find("   Selected Nodes...\r\n");
  ASSERT_NE(list, std::string::npos);
  EXPECT_LT(list, size_t(2000));
  const std::string first = "   Selected Nodes...\r\n    Record Number, Node Name = 1, 1\r\n";
  EXPECT_EQ(text().substr(list, first.size()), first);
  EXPECT_EQ(editor_seams().Viewer_Title, "Summary Of 2000 Selected Nodes...");
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace nv::editor::test
