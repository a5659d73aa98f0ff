// The information commands: both labels of Highlight Pipe, the links at a
// node, and the mile post along a chain, with its junction and closed-loop
// ends.
#include <gtest/gtest.h>

#include "editor/info_commands.h"
#include "base/model_io.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"

namespace nv::editor::test {
namespace {

class InfoTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // A chain 1-2-3-4 of 1000, 2000 and 2280 ft drawn either way round, and
    // node 5 with a link to node 2 kept off the chain until a test adds it.
    make_model({{0, 0}, {1000, 0}, {3000, 0}, {5280, 0}, {1000, 500}}, {{1, 2}, {3, 2}, {3, 4}});
    const double lengths[] = {1000, 2000, 2280};
    for (int32_t p = 1; p <= 3; ++p) {
      set_pd(p, 9, lengths[p - 1]);
      set_pd(p, 94, 1);
      set_pd_text(p, 10, "FT");
      GetPXYAddress()[p].Active = 1, GetPXYAddress()[p].SearchFilter = 1;
    }
    for (int32_t n = 1; n <= node_count(); ++n) SetFacNodeDflt(n);
    set_pictures(600, 400);
    set_view(0, -100, 1000, 5400, -1000);
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(InfoTest, HighlightPipeTellsActiveStateAndSize) {
  set_pd_text(2, 7, "2 STEEL");
  click(2000, 0);
  CMD_Hilit_Pipe();
  EXPECT_EQ(last_prompt(), "Last Selected Is Active, Pipe Size = 2 STEEL...");
  GetPXYAddress()[2].Active = 0;
  set_pd_text(2, 7, "");
  click(2000, 0);
  CMD_Hilit_Pipe();
  EXPECT_EQ(last_prompt(), "Last Selected Is Not Active, Pipe Size = ...");
}

TEST_F(InfoTest, ShowConnectionsHighlightsTheLinksAtTheNode) {
  click(1000, 0);
  CMD_Show_Conn();
  EXPECT_NE(GetPXYAddress()[1].Highlight, 0);
  EXPECT_EQ(GetPXYAddress()[3].Highlight, 0);
  click(300, 300);  // no node: nothing more, no second try
  CMD_Show_Conn();
  EXPECT_EQ(unexpected_waits, 0);
}

TEST_F(InfoTest, MilePostAlongAChainAndItsEnds) {
  int32_t node = 1;
  click(3000, 0);  // pipe 2 does not touch node 1: refused, asked again
  click(500, 0);
  CMD_Calc_MilePost_Number(node);
  EXPECT_EQ(messages(), std::vector<std::string>{"Selected Pipe Not Connected To Selected Node - Try Again..."});
  EXPECT_EQ(nd_text(1, 301), "MP 1.00");  // 5280 ft
  // A junction on the route: an error, the name left alone.
  make_model({{0, 0}, {1000, 0}, {3000, 0}, {5280, 0}, {1000, 500}}, {{1, 2}, {3, 2}, {3, 4}, {5, 3}});
  for (int32_t k = 1; k <= 4; ++k)
    set_pd(k, 9, 1000), set_pd(k, 94, 1), GetPXYAddress()[k].Active = 1, GetPXYAddress()[k].SearchFilter = 1;
  set_nd_text(1, 301, "A");
  click(500, 0);
  node = 1;
  CMD_Calc_MilePost_Number(node);
  EXPECT_EQ(last_message(), "Error Calculating Mile Post - Multiple Connections Found Along Route...");
  EXPECT_EQ(nd_text(1, 301), "A");
}

TEST_F(InfoTest, AMilePostNameIsOneUndoStep) {
  const std::string before = nd_text(1, 301);
  int32_t node = 1;
  click(500, 0);
  CMD_Calc_MilePost_Number(node);
  ASSERT_EQ(nd_text(1, 301), "MP 1.00");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  CMD_Undo();
  EXPECT_EQ(nd_text(1, 301), before);
}

TEST_F(InfoTest, AClosedLoopEndsTheWalk) {
  make_model({{0, 0}, {100, 0}, {50, 80}}, {{1, 2}, {2, 3}, {3, 1}});
  for (int32_t p = 1; p <= 3; ++p) set_pd(p, 9, 100), set_pd(p, 94, 1), GetPXYAddress()[p].Active = 1, GetPXYAddress()[p].SearchFilter = 1;
  set_view(0, -10, 100, 110, -10);
  int32_t node = 1;
  click(50, 0);
  CMD_Calc_MilePost_Number(node);
  EXPECT_EQ(last_message(), "Error Calculating Mile Post - Multiple Connections Found Along Route...");
  EXPECT_EQ(nd_text(1, 301), "1");
}

}  // namespace
}  // namespace nv::editor::test
