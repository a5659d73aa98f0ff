// A model whose files hold what no setter of the store takes (written by
// another program, or by an older release): the open says how many records
// hold such a value and names them, and the solve names the record and the
// field before it iterates, in the words it has for a length that is no
// number, rather than diverge on it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/solve_driver.h"
#include "analysis/tests/shipped_samples_support.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis::test {
namespace {

// A single written into record `record` of a record file, at `offset` in
// the record (the node file's records are 220 bytes, the base load at 64).
void put_single(const std::string& path, size_t record_size, int32_t record, size_t offset, float v) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(size_t(record - 1) * record_size + offset));
  f.write(reinterpret_cast<const char*>(&v), sizeof v);
}

class PastRangeSolve : public ShippedSamplesSolve {
 protected:
  bool logged(const std::string& line) {
    const auto lines = log_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool diverged() {
    for (const std::string& l : log_lines())
      if (l.find("Diverging") != std::string::npos || l.find("Iteration 2") != std::string::npos) return true;
    return false;
  }
};

TEST_F(PastRangeSolve, TheDistrictWithABaseLoadOf1e30InItsNodeFile) {
  put_single(models + "District.ndt", 220, 5, 64, 1e30f);
  take_messages();
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  char name[64] = {};
  GetNdtVal(5, name, 301);
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            std::string("1 Record Holds A Value Past Its Field's Range - The Solve Refuses It Until It "
                        "Is Set Again:\n   Node Record 5 (") +
                name + "): Load - Base Out Of Range");
  EXPECT_EQ(GetNdtVal(5, nullptr, 305), 1e30f) << "the record keeps what its file holds";

  // Once iterated to "Solution Is Diverging Or Stalled..." at an error of 1e30 cfh.
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Load - Base Out Of Range - Node Record: 5...")) << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(diverged());

  // The load set again, a link's and a customer's fields the same way.
  ASSERT_EQ(SetNdtVal(5, 305, "", 2), 0);
  Pdt& link = GetPdtAddress()[7];
  const uint8_t type = link.HydraulicType;
  link.HydraulicType = 7;  // no kind of link: once left out of the solve with no word
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Hydraulic Type Out Of Range - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
  link.HydraulicType = type;
  link.Length = std::nanf("");
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Length Is Not A Number - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
  ASSERT_EQ(SetPdtVal(7, 9, "", 100), 0);
  // The customers are read with a diversity method.
  nv::model::set_hdr_text(42, "1");
  Cdt& customer = GetCdtAddress()[3];
  const float status = customer.Status;
  customer.Status = 1e9f;  // a load multiplier past the whole 16-bit number it is set as
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Status Out Of Range - Customer Record: 3...")) << solve_globals().Solve_Log_Text;
  customer.Status = status;
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Solution Complete.") || logged("Solution Complete."))
      << solve_globals().Solve_Log_Text;
}

// A byte field holds a 16-bit number on file: a closed pipe's Status of 256
// once opened as open (its low byte), named nowhere, and was solved so.
TEST_F(PastRangeSolve, TheDistrictWithAStatusOf256InItsLinkFile) {
  {
    std::fstream f(models + "District.pdt", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(6 * 280 + 16);  // link record 7's Status
    const int16_t v = 256;
    f.write(reinterpret_cast<const char*>(&v), sizeof v);
  }
  take_messages();
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  char name[64] = {};
  GetPdtVal(7, name, 43);
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            std::string("1 Record Holds A Value Past Its Field's Range - The Solve Refuses It Until It "
                        "Is Set Again:\n   Pipe Record 7") +
                (name[0] ? std::string(" (") + name + ")" : "") + ": Status Out Of Range");
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Status Out Of Range - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(diverged());
  // Set again, it is the pipe's own.
  ASSERT_EQ(SetPdtVal(7, 6, "", 1), 0);
  Solve_Driver("", 0, 1, 1);
  EXPECT_FALSE(logged("   Status Out Of Range - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
  EXPECT_TRUE(logged("   Solution Complete.") || logged("Solution Complete.")) << solve_globals().Solve_Log_Text;
}

}  // namespace
}  // namespace nv::analysis::test
