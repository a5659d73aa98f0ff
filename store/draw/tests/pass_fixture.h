// A small network for the drawing passes, made through the store's setters:
// straight, dashed, arc and polyline pipes, every link kind, a fitting with
// and without a glyph, flagged, valve and out-of-service nodes, and
// customers with straight and vertex service lines and one without a tap;
// with the settings a picture of it uses and the values the main picture
// hands the passes.
#pragma once

#include <string>

#include "draw_model_util.h"
#include "store/draw/passes.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/tests/tables_fixtures.h"

namespace draw_test {

using tables_test::Rec;

class PassFixture : public DrawModelTest {
 protected:
  static constexpr nv::platform::COLORREF kPipeColour = 0x804000, kLinkColour = 0x008000,
                                          kNodeColour = 0x0000C0, kCustColour = 0x800080,
                                          kBackground = 0xFFFFFF, kHighlight = 0x00FFFF;

  void SetUp() override {
    DrawModelTest::SetUp();
    settings();
  }

  // The settings of a picture of the fixture: symbols, arrows, markers on.
  void settings() {
    auto& v = s_.view;
    v[0] = 100;  // node symbols 10 units
    v[1] = kNodeColour;
    v[2] = kPipeColour;
    v[5] = kBackground;
    v[9] = kLinkColour;
    v[10] = 2;
    v[111] = 1;
    v[4] = 1;     // flow arrows
    v[36] = 1;    // at the downstream end
    v[37] = 50;   // from |flow| 0.5
    v[117] = 50;  // heads 15 units long
    v[8] = 1;     // link symbols
    v[35] = 500;  // 50 units wide
    v[110] = 1;
    v[114] = 1;  // vertex markers
    v[21] = 2;   // nodes: solid circles
    v[23] = 1;
    v[25] = 0x00C0C0;
    v[30] = 80;  // customers 8 units
    v[31] = kCustColour;
    v[32] = 1;
    v[112] = 3;  // solid boxes
    v[3] = v[134] = v[144] = 100000;  // labels at every zoom
    v[6] = v[115] = v[116] = 8;       // label fonts of 8 points
    s_.options[29] = 100;
    s_.options[66] = kHighlight;
    s_.options[67] = 300;  // boxes 3 % of the view height
    s_.options[49] = kHighlight;
  }

  void view(nv::platform::DrawDC* dc, int16_t iso = 0, int16_t target = 0) {
    hand_over(dc, 0, 400, 1000, 0, 1000, 400, iso, target);
    // What the main picture derives before its passes.
    nv::store::draw_state().SymbolSize = 10;
    nv::store::draw_state().LabelFontAngle = 0;
  }

  int32_t id_of_link(int32_t l) { return static_cast<int32_t>(GetPdtVal(l, nullptr, 1)); }

  int32_t pipe(int32_t a, int32_t b, float flow, int style = 1, int type = 0, const char* size = "4 STEEL") {
    const int32_t l = add_link(a, b, type);
    SetPdtVal(l, 7, size, 0);
    SetPdtVal(l, 12, "", flow);
    SetPdtVal(l, 30, "", style);
    return l;
  }

  // Valve and fitting tables: valve "V9" of type 9, "BALL" of type 1;
  // fittings "F1" with glyph 1003 and "F0" without.
  void tables() {
    const std::string vp = (dir_ / "t.vpf").string(), fp = (dir_ / "t.fpf").string();
    auto valve = [](const char* code, int16_t type) {
      Rec r(344);
      r.text(0, 40, code).i16(40, type).text(46, 10, "Inches").f32(56, 1).i16(78, 1);
      return r;
    };
    auto fitting = [](const char* code, int16_t symbol) {
      Rec r(436);
      r.text(0, 40, code).f32(52, 100).text(56, 10, "Inches").text(66, 10, "Feet").i16(166, 1).i16(430, symbol);
      return r;
    };
    tables_test::write_table(vp, 344, "NV.10.2", {valve("BALL", 1), valve("V9", 9)});
    tables_test::write_table(fp, 436, "NV.10.3", {fitting("F1", 1003), fitting("F0", 0)});
    ASSERT_GT(ReadVLut(vp.c_str()), 0);
    ASSERT_GT(ReadFLut(fp.c_str()), 0);
  }

  void build() {
    tables();
    // Row of pipe shapes.
    n_[1] = add_node("N1", 40, 340);
    n_[2] = add_node("N2", 200, 340);
    n_[3] = add_node("N3", 360, 340);
    n_[4] = add_node("N4", 520, 340);
    n_[5] = add_node("N5", 900, 340);
    straight_ = pipe(n_[1], n_[2], 10);
    dashed_ = pipe(n_[2], n_[3], -10, 2);
    arc_ = pipe(n_[3], n_[4], 10);
    const int32_t av = add_vertex(id_of_link(arc_), 2, 80 / std::sin(M_PI / 4), M_PI / 2);
    SetPdtVal(arc_, 28, "", 2);
    UpdatePXY(arc_, av, av, 0);
    poly_ = add_polyline(n_[4], n_[5], {{580, 380}, {640, 300}, {700, 380}, {760, 300}, {820, 380}});
    SetPdtVal(poly_, 12, "", 10);
    // Row of link kinds.
    for (int k = 6; k <= 12; ++k) n_[k] = add_node(("N" + std::to_string(k)).c_str(), 40 + (k - 6) * 120, 220);
    regulator_ = pipe(n_[6], n_[7], 10, 1, 1);
    compressor_ = pipe(n_[7], n_[8], 10, 1, 2);
    valve_ = pipe(n_[8], n_[9], 10, 1, 3, "V9");
    well_ = pipe(n_[9], n_[10], 10, 1, 4);
    fitting_ = pipe(n_[10], n_[11], 10, 1, 5, "F1");
    plain_fitting_ = pipe(n_[11], n_[12], 10, 1, 5, "F0");
    // Row of node kinds and customers.
    n_[13] = add_node("N13", 100, 100);
    n_[14] = add_node("N14", 300, 100);
    n_[15] = add_node("N15", 500, 100);
    n_[16] = add_node("N16", 700, 100);
    SetNdtVal(n_[13], 367, "", 1);  // flagged
    SetNdtVal(n_[14], 371, "", 1);  // valve node
    SetNdtVal(n_[15], 360, "", 1);  // out of service
    lower1_ = pipe(n_[13], n_[14], 0);
    lower2_ = pipe(n_[14], n_[15], 0);
    lower3_ = pipe(n_[15], n_[16], 0);
    // A straight service line, one through two vertices, one without a tap.
    c_[1] = add_customer(lower1_, 150, 40);
    SetCdtVal(c_[1], 416, "", 150);
    SetCdtVal(c_[1], 417, "", 100);
    c_[2] = add_customer(lower1_, 260, 30);
    SetCdtVal(c_[2], 416, "", 220);
    SetCdtVal(c_[2], 417, "", 100);
    SetCdtVal(c_[2], 418, "", 4);
    const int32_t cid = static_cast<int32_t>(GetCdtVal(c_[2], nullptr, 401));
    const int32_t v1 = add_vertex(cid, 3, 220, 60), v2 = add_vertex(cid, 5, 240, 40);
    UpdateCXY(c_[2], v1, v2, 0, 0);
    c_[3] = add_customer(lower2_, 420, 40);
    SetPipeFacSettings(0, 0, 1);  // every link shown
  }

  // The three passes as the main picture runs them on the screen.
  void passes(int16_t highlight_pass = 1, int16_t labels = 0) {
    int16_t pf = 1, nf = 1, cf = 1;
    if (labels == 0) s_.view[43] = s_.view[44] = s_.view[45] = 0;
    const int16_t w = static_cast<int16_t>(s_.view[10]);
    nv::store::DrawPipes(1, count_links(), highlight_pass, &pf, 0, 96, kBackground, 1000, 1, 1, w, leader_, 1, 0);
    nv::store::DrawNodes(leader_, 1, count_nodes(), highlight_pass, &nf, 0, 96, kBackground, 1, w, 1);
    nv::store::DrawCusts(1, count_custs(), highlight_pass, &cf, 0, 96, 96, kBackground, w, leader_, 1);
  }

  static int32_t count_links() { return static_cast<int32_t>(GetPdtVal(0, nullptr, 100)); }
  static int32_t count_nodes() { return static_cast<int32_t>(GetNdtVal(0, nullptr, 368)); }
  static int32_t count_custs() { return static_cast<int32_t>(GetCdtVal(0, nullptr, 448)); }

  int32_t n_[17] = {}, c_[4] = {};
  int32_t straight_ = 0, dashed_ = 0, arc_ = 0, poly_ = 0, regulator_ = 0, compressor_ = 0, valve_ = 0,
          well_ = 0, fitting_ = 0, plain_fitting_ = 0, lower1_ = 0, lower2_ = 0, lower3_ = 0;
  nv::platform::DcObject leader_ = 0;
};

}  // namespace draw_test
