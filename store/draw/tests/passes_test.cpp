// The store's record arrays first: Qt's headers define "slots".
#include "store/model/records_state.h"
// clang-format off
#include "store/draw/display_marks.h"
#include "pass_fixture.h"
// clang-format on

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

class PassesTest : public draw_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    view(&dc_);
  }
  PXY& pxy(int32_t l) { return *records().pxy.at(l); }
  NXY& nxy(int32_t n) { return *records().nxy.at(n); }
  CXY& cxy(int32_t c) { return *records().cxy.at(c); }
  RecordingDc dc_{1000, 400};
};

TEST_F(PassesTest, MarksHandedFromPassToPass) {
  build();
  const int32_t lone = add_node("LONE", 950, 50);  // no link asks for it
  const int32_t hidden_a = add_node("HA", 900, 150), hidden_b = add_node("HB", 950, 150);
  const int32_t hidden = pipe(hidden_a, hidden_b, 0);
  SetPipeFacSettings(0, 0, 1);
  records().pxy.at(hidden)->Display = 0;
  const int32_t on_hidden = add_customer(hidden, 920, 120);
  DelPipe(lower3_);
  passes();
  EXPECT_TRUE(dc_.leftovers().empty());
  for (int32_t l : {straight_, dashed_, arc_, poly_, regulator_, fitting_, lower1_}) EXPECT_EQ(pxy_drawn(pxy(l)), 1) << l;
  EXPECT_EQ(pxy_drawn(pxy(hidden)), 0);
  EXPECT_EQ(pxy_drawn(pxy(lower3_)), 0);
  for (int32_t n : {n_[1], n_[5], n_[13], n_[15]}) {
    EXPECT_EQ(nxy_drawn(nxy(n)), 1) << n;
    EXPECT_EQ(nxy_redraw(nxy(n)), 0) << n;  // the node pass took the request
  }
  EXPECT_EQ(nxy_drawn(nxy(n_[16])), 0);  // its only link is deleted
  EXPECT_EQ(nxy_drawn(nxy(lone)), 0);
  EXPECT_EQ(nxy_drawn(nxy(hidden_a)), 0);
  for (int32_t c : {c_[1], c_[2], c_[3]}) EXPECT_EQ(cxy_shown(cxy(c)), 1) << c;
  EXPECT_EQ(cxy_shown(cxy(on_hidden)), 0);
}

TEST_F(PassesTest, LooksRightOnAnImage) {
  build();
  QImage img(1000, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  nv::platform::QtDc q(&img);
  view(&q);
  passes();
  std::filesystem::create_directories(std::filesystem::path(NV_TEST_OUTPUT_DIR) / "draw_tests");
  img.save(QString::fromStdString((std::filesystem::path(NV_TEST_OUTPUT_DIR) / "draw_tests" / "fixture.png").string()));
}

}  // namespace
