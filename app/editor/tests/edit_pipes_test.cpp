// Pipe creation: the defaults by kind, copied from the last link or not;
// lengths of two-point, arc and polyline links in plane and geographic
// coordinates; failures and what each leaves; taking back a new link.
#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_pipes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editing/change_log.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"

namespace nv::editor::test {
namespace {

class PipeCreationTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    auto& v = nv::model::defaults_state().Item_Default_Values;
    v[0] = "4 STEEL";
    v[3] = "0.92";
    v[8] = "3 Mueller";
    auto& c = nv::model::defaults_state().Item_Default_Flags;
    c[0] = 1, c[1] = 7, c[9] = 2;
    auto& u = nv::shell::model_values().Unit_Names;
    u[0] = "IN";
    u[2] = "FT";
    u[4] = "MCFH";
    u[6] = "KPA";
    make_model({{0, 0}, {3, 4}, {10, 0}, {3, 4}}, {{1, 2}});
    set_pd(1, 32, 1);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
  }
  void points(std::vector<PolyPoint> p) {
    edit_state().Poly_Points = std::vector<PolyPoint>(1);
    edit_state().Poly_Points[0].Type = int16_t(p.size());
    for (auto& q : p) edit_state().Poly_Points.push_back(q);
  }
};

TEST_F(PipeCreationTest, DefaultsOfEachKindWithoutACopy) {
  for (int16_t kind = 0; kind <= 5; ++kind) {
    const int32_t r = GetNextPdtCnt();
    ReallocPdt(r);
    Init_Pipe_Record(r, 1, kind);
    EXPECT_EQ(pd(r, 4), kind);
    EXPECT_EQ(pd_text(r, 7), "4 STEEL");
    EXPECT_NEAR(pd(r, 11), 0.92, 1e-6);
    EXPECT_EQ(pd(r, 5), 3);
    EXPECT_EQ(pd(r, 8), 1);
    EXPECT_EQ(pd(r, 34), 7);
    EXPECT_EQ(pd(r, 17), 2);
    EXPECT_EQ(pd_text(r, 49), "IN");
    EXPECT_EQ(pd_text(r, 10), "FT");
    EXPECT_EQ(pd_text(r, 13), "MCFH");
    EXPECT_NEAR(pd(r, 97), 1000, 1e-9);
    EXPECT_EQ(pd_text(r, 15), "KPA");
    EXPECT_NEAR(pd(r, 96), 0.145, 1e-7);
    EXPECT_EQ(pd(r, 27), -1);
    EXPECT_EQ(pd(r, 25), -1);
    EXPECT_EQ(pd(r, 26), 1);
    EXPECT_EQ(pd(r, 16), 1);
    EXPECT_EQ(pd(r, 32), -1);
    EXPECT_EQ(pd_text(r, 43), "");
  }
}

TEST_F(PipeCreationTest, UseLastRecordCopiesByTheKinds) {
  nv::shell::settings_globals().Preferences[15] = 1;
  struct Case {
    int16_t last_kind, kind;
    const char* size_code;
    const char* length_units;
    double length_factor;
  };
  const Case cases[] = {
      // Same kind: length units copied (as their records spell them), factor
      // recomputed.
      {0, 0, "8 PE", "MI", 5280},
      {3, 0, "4 STEEL", "FT", 1},    // a pipe after another kind: type defaults again
      {0, 1, "8 PE", "KPA", 0.145},  // regulator: pressure units in the length field
      {0, 2, "8 PE", "KPA", 0.145},  // compressor likewise
      {0, 3, "8 PE", "MILES", 77},   // valve: copied as it stands
  };
  for (const Case& c : cases) {
    set_pd(1, 4, c.last_kind);
    SetPdtVal(1, 7, "8 PE", 0);
    set_pd(1, 11, 0.5);
    set_pd(1, 6, 1);
    set_pd(1, 27, 5);
    set_pd(1, 83, 3);
    set_pd(1, 17, 4);
    set_pd_text(1, 43, "ABC");
    set_pd_text(1, 10, "MILES");
    set_pd(1, 94, 77);
    set_pd_text(1, 49, "MM");
    set_pd(1, 92, 1);
    set_pd(1, 22, 6);
    set_pd_text(1, 15, "Psi");
    set_pd(1, 96, 1);
    set_pd_text(1, 13, "CFH");
    set_pd(1, 97, 1);
    const int32_t r = GetNextPdtCnt();
    ReallocPdt(r);
    Init_Pipe_Record(r, 1, c.kind);
    SCOPED_TRACE(testing::Message() << c.last_kind << " -> " << c.kind);
    EXPECT_EQ(pd(r, 4), c.kind);
    EXPECT_EQ(pd_text(r, 7), c.size_code);
    EXPECT_EQ(pd_text(r, 10), c.length_units);
    EXPECT_NEAR(pd(r, 94), c.length_factor, 1e-6);
    EXPECT_EQ(pd(r, 6), 1);
    EXPECT_EQ(pd(r, 27), 5);
    EXPECT_EQ(pd(r, 83), 3);
    EXPECT_EQ(pd(r, 17), 4);
    EXPECT_EQ(pd_text(r, 43), "ABC");
    EXPECT_EQ(pd(r, 22), 0);
    EXPECT_EQ(pd(r, 32), -1);
    EXPECT_NE(pd(r, 1), pd(1, 1));
    // The diameter text is copied; its factor is recomputed across kinds.
    EXPECT_EQ(pd_text(r, 49), "MM");
    if (c.last_kind != c.kind) {
      EXPECT_NEAR(pd(r, 92), 0.03937, 1e-6);
      // No unit of another kind's: the drop and flow units are the model's.
      EXPECT_EQ(pd_text(r, 15), "KPA");
      EXPECT_NEAR(pd(r, 96), 0.145, 1e-7);
      EXPECT_EQ(pd_text(r, 13), "MCFH");
    } else {
      EXPECT_EQ(pd_text(r, 15), "PSIG");  // the copy's "Psi" as its records spell it
      EXPECT_EQ(pd_text(r, 13), "CFH");
    }
    set_pd(r, 32, -1);
  }
  // Without the allow-copy flag nothing is copied.
  const int32_t r = GetNextPdtCnt();
  ReallocPdt(r);
  Init_Pipe_Record(r, 0, 0);
  EXPECT_EQ(pd(r, 27), -1);
}

TEST_F(PipeCreationTest, LengthsOfEachShape) {
  const double ft_per_m = 1 / 0.3048;
  struct Case {
    const char* name;
    int32_t from, to;
    int16_t type;
    std::vector<PolyPoint> pts;
    int three_d;
    std::string coords;
    double length;
    int vertices;
  };
  // Node Z: 1 at 0, 2 at 12.
  set_nd(2, 313, 12);
  const double phi = 45 * M_PI / 180, dl = M_PI / 180;
  const double gc =
      2 * std::asin(std::sqrt(std::cos(phi) * std::cos(phi) * std::sin(dl / 2) * std::sin(dl / 2))) *
      6371009 * ft_per_m;
  const Case cases[] = {
      {"two-point", 1, 2, 0, {}, 0, "Feet", 5, 0},
      {"two-point 3D", 1, 2, 0, {}, 1, "Feet", 13, 0},
      {"arc", 1, 3, 1, {{0, 10, M_PI / 2, 0}}, 0, "Feet", 10 * M_PI / 2, 1},
      {"polyline", 1, 3, 4, {{0, 0, 10, 7}, {0, 10, 10, 7}, {0, 10, 0, 0}}, 0, "Feet", 30, 2},
      {"polyline 3D", 1, 3, 4, {{0, 0, 10, 0}, {0, 10, 10, 0}, {0, 10, 0, 0}}, 1, "Feet", 30, 2},
      {"polyline without points", 1, 2, 4, {}, 0, "Feet", 5, 0},
      {"degrees", 1, 2, 0, {}, 0, "Degrees L/L", gc, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Coordinate_Units(c.coords);
    nv::shell::model_values().Coord_Units = c.coords;
    if (c.coords != "Feet") {
      set_nd(1, 321, 0), set_nd(1, 322, 45), set_nd(2, 321, 1), set_nd(2, 322, 45);
      set_nd(2, 313, 0);
    }
    paint_state().Tab_Settings_Copy[20] = c.three_d;
    points(c.pts);
    const int32_t m = int32_t(GetVtxVal(0, 807));
    const int32_t r = Add_New_Pipe(c.from, c.to, c.type, 0);
    ASSERT_GT(r, 0);
    EXPECT_NEAR(pd(r, 9), c.length, 1e-6 * std::max(1.0, c.length));
    EXPECT_EQ(GetVtxVal(0, 807), m + c.vertices);
    int32_t first = -1, last = -1;
    GetPXY(r, &first, &last);
    if (c.type == 4 && c.vertices > 0) {
      EXPECT_EQ(first, m + 1);
      EXPECT_EQ(last, m + c.vertices);
      EXPECT_EQ(GetVtxVal(m + 1, 801), pd(r, 1));
      EXPECT_NEAR(GetVtxVal(m + 1, 805), 7 * (1 - c.three_d), 1e-6);  // the picked Z is kept
    }
    if (c.type == 1) {
      EXPECT_EQ(last, m + 1);
    }
    if (c.type == 4 && c.vertices == 0) {
      EXPECT_EQ(pd(r, 28), 0);
    }
    EXPECT_EQ(pd(r, 32), -1);
  }
  // A length unit other than the coordinates': miles.
  Set_Coordinate_Units("Feet");
  nv::shell::model_values().Coord_Units = "Feet";
  nv::shell::model_values().Unit_Names[2] = "MILES";
  set_nd(1, 321, 0), set_nd(1, 322, 0), set_nd(2, 321, 3), set_nd(2, 322, 4), set_nd(2, 313, 0);
  paint_state().Tab_Settings_Copy[20] = 0;
  EXPECT_NEAR(pd(Add_New_Pipe(1, 2, 0, 0), 9), 5.0 / 5280, 1e-9);
}

TEST_F(PipeCreationTest, AStraightenedLinkOwnsNoVertices) {
  // A polyline through two points and an arc: each made straight leaves
  // no live vertex of its own; another link's vertex stays.
  points({{0, 1, 1, 0}, {0, 2, 1, 0}, {0, 10, 0, 0}});
  const int32_t poly = Add_New_Pipe(1, 3, 4, 0);
  points({{0, 5, 1.5, 0}});
  const int32_t arc = Add_New_Pipe(1, 3, 1, 0);
  points({{0, 6, 6, 0}, {0, 10, 0, 0}});
  const int32_t other = Add_New_Pipe(2, 3, 4, 0);
  for (int32_t link : {poly, arc}) {
    SCOPED_TRACE(link);
    int16_t step = 1;
    Straighten_Link(link, step);
    EXPECT_EQ(pd(link, 28), 0);
    int32_t first = -1, last = -1;
    GetPXY(link, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
  }
  int32_t live = 0;
  for (int32_t v = 1; v <= int32_t(GetVtxVal(0, 807)); ++v) {
    EXPECT_NE(GetVtxVal(v, 801), pd(poly, 1)) << v;
    EXPECT_NE(GetVtxVal(v, 801), pd(arc, 1)) << v;
    if (GetVtxVal(v, 801) == pd(other, 1)) ++live;
  }
  EXPECT_EQ(live, 1);
}

TEST_F(PipeCreationTest, StaleEntriesBeyondTheCountAreNotVertices) {
  points({{0, 0, 10, 0}, {0, 10, 0, 0}});
  edit_state().Poly_Points.push_back({0, 50, 50, 0});  // left over from a longer pick
  const int32_t r = Add_New_Pipe(1, 3, 4, 0);
  EXPECT_NEAR(pd(r, 9), 10 + std::sqrt(200.0), 1e-5);
  int32_t first = 0, last = 0;
  GetPXY(r, &first, &last);
  EXPECT_EQ(last - first, 0);
}

TEST_F(PipeCreationTest, FailuresAndWhatEachLeaves) {
  const int32_t before = pdi(0, 100), vtx = int32_t(GetVtxVal(0, 807));
  EXPECT_EQ(Add_New_Pipe(1, 1, 0, 0), -1);
  EXPECT_EQ(messages().back(), "Pipe Has The Same From and To Node...");
  EXPECT_EQ(pdi(0, 100), before);
  // Two nodes at one place: -2, the slot is left deleted.
  const double id_before = pd(0, 101);
  EXPECT_EQ(Add_New_Pipe(2, 4, 0, 0), -2);
  EXPECT_EQ(messages().back(), "Invalid Pipe Length Value...");
  EXPECT_EQ(pdi(0, 100), before + 1);
  EXPECT_EQ(pd(before + 1, 32), -1);
  EXPECT_GT(pd(0, 101), id_before);  // an ID was used up
  // A zero arc: -2, the vertex count is not raised.
  points({{0, 0, 0, 0}});
  EXPECT_EQ(Add_New_Pipe(1, 3, 1, 0), -2);
  EXPECT_EQ(GetVtxVal(0, 807), vtx);
  // A polyline through other points between the two coincident nodes is made.
  points({{0, 3, 10, 0}, {0, 3, 4, 0}});
  EXPECT_GT(Add_New_Pipe(2, 4, 4, 0), 0);
}

TEST_F(PipeCreationTest, AttributeRecordsLinkIdsAndTheirDiscard) {
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}, {"A"}, {"B"}}, {{"OLD", "a", "b"}}));
  const int32_t r = Add_New_Pipe(1, 2, 0, 0);
  const std::string id = std::to_string(pdi(r, 1));
  EXPECT_EQ(Get_Pipe_Str(r, 43), id);
  EXPECT_EQ(Get_Pipe_Str(r, 1), "");
  std::vector<std::string> a;
  ASSERT_TRUE(read_att_record(1, Get_Pipe_Str(r, 43), a));
  EXPECT_EQ(a, (std::vector<std::string>{id, "a", "b"}));  // from the current record
  EXPECT_EQ(pd(r, 58), 1);
  // Discarding takes the link, its created nodes and its attribute record.
  set_nd(3, 332, 1);
  Discard_New_Items(1, 3, 0, 2, r);
  EXPECT_EQ(pd(r, 32), -1);
  EXPECT_EQ(nd(3, 332), -1);
  EXPECT_EQ(nd(2, 332), 1);
  EXPECT_FALSE(read_att_record(1, id, a));
  // Other file types keep the copied link ID.
  nv::data::att_state().kinds[1].settings.File_Type = 3;
  nv::shell::settings_globals().Preferences[15] = 1;
  set_pd_text(1, 43, "K1");
  EXPECT_EQ(Get_Pipe_Str(Add_New_Pipe(1, 2, 0, 0), 43), "K1");
}

}  // namespace
}  // namespace nv::editor::test
