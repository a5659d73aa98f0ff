// The solve driver's downstream-load passes with the real load update: a
// customer whose load follows the flow's direction moves to the downstream
// end after the first solution, and the passes stop once nothing moves.
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "model/header_file.h"
#include "output/reports/store_reads.h"
#include "store/nv10gdi.h"

namespace nv::analysis::test {
namespace {

using nv::output::ndt;

class DownstreamLoadsTest : public SolveTest {};

TEST_F(DownstreamLoadsTest, PassesMoveTheLoadDownstreamAndSettle) {
  make_network("down", {{"S", 60, 0, true}, {"A", 0, -1000, false}, {"B", 0, -500, false}},
               {{1, 2, 1000}, {2, 3, 500}});
  load_tables();
  ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
  for (int32_t n = 1; n <= 3; ++n) SetFacNodeDflt(n);
  ReallocCdt(1);
  ReallocCXY(1);
  const int32_t c = GetNextCdtCnt();
  SetCdtVal(c, 401, "", GetNextCid());
  SetCdtVal(c, 433, "", 2);  // on pipe A-B
  SetCdtVal(c, 403, "", 9);  // the downstream end by the flow
  SetCdtVal(c, 404, "", -300);
  SetCdtVal(c, 444, "", 1);
  SetCdtVal(c, 421, "", 1);
  SetCdtVal(c, 426, "", 1);
  SetCdtVal(c, 427, "", 1);
  nv::model::set_hdr_text(132, "1");
  nv::model::set_hdr_text(14, "30");
  close_log_when_done();
  Solve_From_Menu(0);
  const auto lines = log_lines();
  auto has = [&](const char* l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("   Adjusting Customer Downstream Loads - Pass 1...")) << closed_log();
  EXPECT_TRUE(has("   Adjusting Customer Downstream Loads - Pass 2..."));
  EXPECT_FALSE(has("   Adjusting Customer Downstream Loads - Pass 3..."));
  EXPECT_EQ(lines.back(), "   Solution Complete.");
  // The flow runs from A to B: the whole load at B.
  EXPECT_FLOAT_EQ(ndt(3, 310), -300);
  EXPECT_FLOAT_EQ(ndt(2, 310), 0);
}

}  // namespace
}  // namespace nv::analysis::test
