// Each shipped sample brings defaults of its own tables: on a first start
// (no program-wide defaults) a pipe drawn in any sample takes a size its
// pipe table holds, solved on that row's bore, not the program's default
// size, which the UK sample's table lacks.
#include <cstdio>

#include "analysis/tests/shipped_samples_support.h"
#include "editing/edit_pipes.h"
#include "model/defaults_file.h"

namespace nv::analysis::test {
namespace {

TEST_F(ShippedSamplesSolve, APipeDrawnInEachSampleTakesASizeOfItsOwnTable) {
  std::printf("sample      size    table row  inside diameter (in)\n");
  for (const char* name : {"Sample", "District", "UKServices"}) {
    SCOPED_TRACE(name);
    nv::model::reset_defaults_state();
    open(name);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    // The template every new pipe is drawn from.
    nv::editor::Init_Pipe_Record(0, 0, 0);
    const std::string size = text(0, 7);
    int32_t row = 0;
    for (int32_t k = 1; k <= int32_t(GetPLutVal(0, buf, 13)) && row == 0; ++k) {
      std::fill(std::begin(buf), std::end(buf), 0);
      GetPLutVal(int16_t(k), buf, 6);
      std::string c = buf;
      while (!c.empty() && c.back() == ' ') c.pop_back();
      if (c == size) row = k;
    }
    EXPECT_GT(row, 0) << size;
    const double bore = row > 0 ? GetPLutVal(int16_t(row), buf, 2) : 0;
    EXPECT_GT(bore, 0);
    std::printf("%-11s %-7s %-10d %.3f\n", name, size.c_str(), row, bore);
  }
}

}  // namespace
}  // namespace nv::analysis::test
