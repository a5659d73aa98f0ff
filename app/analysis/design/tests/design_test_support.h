// Set-up of the design-method tests: a model in the store with nodes,
// pipes and customers, a linked UK customer (and pipe) attribute table
// with the segment fields, and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/editor_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design::test {

// The customer columns the design methods read and write.
inline std::vector<nv::data::test::AttColumn> cust_columns() {
  using C = nv::data::test::AttColumn;
  // LINK_ID has to stay first, since cust_row puts the link into cell 0.
  std::vector<C> c{{"LINK_ID", 10, 20}};
  // Ten field sets, numbered from 1. A set's number is separate from its segment number, which
  // SEG_IDX holds.
  for (int n = 1; n <= 10; ++n) {
    for (const char* f : {"SEG_IDX", "SIZE_GP", "FTG_SEG", "FTG_CNT", "FITTING"}) c.push_back({family_field(f, n), 4});
    for (const char* f : {"LENGTH", "P1", "P2", "VEL"}) c.push_back({family_field(f, n), 7});
    for (const char* f : {"SIZE", "SURFACE", "OWNER"}) c.push_back({family_field(f, n), 10, 20});
  }
  for (const char* f : {"COMP_SEG_1", "COMP_SEG_2"}) c.push_back({f, 4});
  for (const char* f : {"COMP_DEL_1", "COMP_DEL_2", "COMP_L1_1", "COMP_L1_2", "COMP_L2_1", "COMP_L2_2"})
    c.push_back({f, 7});
  for (const char* f : {"COMP_D1_1", "COMP_D1_2", "COMP_D2_1", "COMP_D2_2"}) c.push_back({f, 10, 20});
  for (const char* f : {"ALLOW_CALC", "CONNECT", "TERM"}) c.push_back({f, 4});
  for (const char* f : {"DP_MAX_1", "P_MIN_1", "GOV_SET_P", "DP_MAX_2", "HOURLY_Q", "P1"}) c.push_back({f, 7});
  c.push_back({"HOURLY_QUS", 10, 10});
  for (const char* f : {"GOVERNOR", "REG"}) c.push_back({f, 4});
  c.push_back({"REG_P", 7});
  c.push_back({"REG_PUS", 10, 10});
  return c;
}

// One row: the link ID then name=value pairs; the rest empty.
inline std::vector<std::string> cust_row(const std::string& link,
                                         const std::vector<std::pair<std::string, std::string>>& values,
                                         const std::vector<nv::data::test::AttColumn>& cols = cust_columns()) {
  std::vector<std::string> row(cols.size());
  row[0] = link;
  // Cells are found by column name, so the order of the pairs is free. A name without a column is
  // passed over silently, and of a repeated name the last value stays.
  for (const auto& [name, v] : values)
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i].name == name) row[i] = v;
  return row;
}

class DesignTest : public nv::editor::test::EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    reset_design_seams();
    design_state() = DesignState{};
    nv::shell::model_values().Unit_Names[2] = "FT";
  }
  void TearDown() override {
    reset_design_seams();
    // A test body may put callbacks into this shared state that refer to its local variables.
    // Those are gone by now, so the state is cleared before another test can call them.
    design_state() = DesignState{};
    EditorTest::TearDown();
  }
  static void set_vx(int32_t v, int32_t code, double value) { SetVtxVal(v, code, value); }
  // Vertices 1.. of an owner: points with kinds.
  struct Vx {
    // Model coordinates, not offsets from the point before. Kind 0 is a plain bend; the kVtx kinds
    // mark a point such as a segment end or a governor.
    double x, y;
    int16_t kind;
  };
  // Appends the points as one unbroken block and returns its first number, from which callers work
  // out the range. With 2 vertices stored, 3 more become 3 to 5, and the count in field 807 of
  // vertex 0 goes to 5.
  static int32_t add_vertices(double owner, const std::vector<Vx>& vs) {
    char t[8] = {};
    const int32_t before = int32_t(GetVtxVal(0, 807));
    const int32_t first = before + 1;
    ReallocVtx(before + int32_t(vs.size()));
    for (size_t i = 0; i < vs.size(); ++i) {
      const int32_t v = first + int32_t(i);
      set_vx(v, 801, owner), set_vx(v, 802, vs[i].kind), set_vx(v, 803, vs[i].x), set_vx(v, 804, vs[i].y);
    }
    set_vx(0, 807, before + double(vs.size()));
    (void)t;
    return first;
  }
  // Customer c at (x, y) tapped at (tx, ty) on main `main`, a polyline
  // through the vertices when there are any.
  static void service(int32_t c, double x, double y, double tx, double ty, int32_t main, const std::vector<Vx>& vs,
                      const std::string& link) {
    SetCdtVal(c, 406, "", x), SetCdtVal(c, 407, "", y), SetCdtVal(c, 416, "", tx), SetCdtVal(c, 417, "", ty);
    SetCdtVal(c, 433, "", main);
    SetCdtVal(c, 422, link.c_str(), 0);
    SetCdtVal(c, 425, "", 1);
    char t[8] = {};
    // Without vertices the service is a straight line from tap to customer, and its vertex range
    // is set to 0.
    if (vs.empty()) {
      SetCdtVal(c, 418, "", 0);
      UpdateCXY(c, 0, 0, 0, 0);
      return;
    }
    // The owner stored with the vertices is the customer's 401 value and not c, so customer c must
    // already be in the model.
    const int32_t first = add_vertices(GetCdtVal(c, t, 401), vs);
    SetCdtVal(c, 418, "", 4);
    UpdateCXY(c, first, first + int32_t(vs.size()) - 1, 0, 0);
  }
  static bool attach_customers(const std::vector<std::vector<std::string>>& rows) {
    // The rows must be built with cust_row's default columns, because their cells go by position.
    return nv::data::test::attach_att_table(nv::data::kAttCust, cust_columns(), rows, nv::data::kAttLinkedUK);
  }
  static std::string field(const std::string& link, const std::string& name) {
    // att_text takes no link and reads the record found last, so the lookup has to come first and
    // the link must name an existing row.
    nv::data::Find_Att_Record(nv::data::kAttCust, link, 1);
    return att_text(kSegCust, name);
  }
};

}  // namespace nv::analysis::design::test
