// A model whose files hold what no setter of the store takes (written by
// another program, or by an older release): the open says how many records
// hold such a value and names them, and the solve names the record and the
// field before it iterates, in the words it has for a length that is no
// number, rather than diverge on it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/solve_driver.h"
#include "analysis/tests/shipped_samples_support.h"
#include "checks/data_check.h"
#include "model/header_file.h"
#include "shell/model_files.h"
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
  EXPECT_TRUE(logged("   Solution Complete.") || logged("Solution Complete."))
      << solve_globals().Solve_Log_Text;
}

// A 16-bit number into record `record` of a record file, and back.
void put_i16(const std::string& path, size_t record_size, int32_t record, size_t offset, int16_t v) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(size_t(record - 1) * record_size + offset));
  f.write(reinterpret_cast<const char*>(&v), sizeof v);
}
int16_t get_i16(const std::string& path, size_t record_size, int32_t record, size_t offset) {
  std::ifstream f(path, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(size_t(record - 1) * record_size + offset));
  int16_t v = 0;
  f.read(reinterpret_cast<char*>(&v), sizeof v);
  return v;
}

// A byte field of a record file: its place in the record, the value past a
// byte put there, and the name the open, the check and the solve give it
// (none for the solver's stored-result flag, which no range reads).
struct PastByte {
  size_t offset;
  int16_t value;
  const char* name;
};

// Every byte field of a node record and of a link record past a byte at
// once, most with a low byte that reads as a setting (257 as 1, -1 as 255):
// the open names each field of each record, the data check each, the solve
// refuses the first before it reads the record, and a save writes every one
// back as the file held it. Once only the first field of a record was kept;
// the others read as their low bytes and were saved so.
TEST_F(PastRangeSolve, EveryByteFieldOfARecordPastAByteIsKeptNamedRefusedAndSaved) {
  // In the table's order, which names them.
  const PastByte node[] = {{48, 256, "Pressure Known"},         {68, 256, "Load Known"},
                           {70, 257, "Adjust Base Q By DF"},    {72, 300, "Load Status - Base"},
                           {92, -1, "Adjust External Q By DF"}, {94, 32767, "Load Status - External"},
                           {112, -32768, "Temperature Known"},  {190, 258, "Profile Data Type"},
                           {194, -2, "Auxiliary Flag"},         {192, 4096, "Link To Database"},
                           {208, 1000, "Hydraulic Status"},     {210, 511, "Hydraulic Type"},
                           {216, -255, "Calibration Type"}};
  // A drawing style and a fitting count whose low byte is 0: the open draws
  // the link straight, and the save counts no fittings it lacks.
  const PastByte link[] = {{12, 257, "Hydraulic Type"},
                           {16, 300, "Status"},
                           {52, -1, "OK To Size"},
                           {120, 768, "Fittings Attached"},
                           {170, 512, "Graphic Line Style"},
                           {176, 32767, "Link To Database"},
                           {198, 259, ""},
                           {252, -3, "Flag"}};
  for (const PastByte& f : node) put_i16(models + "District.ndt", 220, 1, f.offset, f.value);
  for (const PastByte& f : link) put_i16(models + "District.pdt", 280, 8, f.offset, f.value);
  take_messages();
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  char node_name[64] = {}, link_name[64] = {};
  GetNdtVal(1, node_name, 301);
  GetPdtVal(8, link_name, 43);
  auto listed = [](const auto& fields) {
    std::string text;
    for (const PastByte& f : fields)
      if (f.name[0]) text += std::string(text.empty() ? ": " : ", ") + f.name + " Out Of Range";
    return text;
  };
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            std::string("2 Records Hold A Value Past Their Field's Range - The Solve Refuses It Until "
                        "It Is Set Again:\n   Node Record 1 (") +
                node_name + ")" + listed(node) + "\n   Pipe Record 8" +
                (link_name[0] ? std::string(" (") + link_name + ")" : "") + listed(link));
  // The data check's words for each.
  for (const auto& [kind, record, fields] :
       {std::tuple{1, 1, std::vector<PastByte>(std::begin(node), std::end(node))},
        std::tuple{2, 8, std::vector<PastByte>(std::begin(link), std::end(link))}}) {
    std::vector<std::string> checked, want;
    nv::checks::say_fields_past_range(kind, record, {}, [&](const std::string& l) { checked.push_back(l); });
    for (const PastByte& f : fields)
      if (f.name[0]) want.push_back(std::string(f.name) + " Out Of Range");
    EXPECT_EQ(checked, want) << "record " << record;
  }
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Pressure Known Out Of Range - Node Record: 1...")) << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(diverged());
  // The node set again, the link is the one refused, before its Status of
  // 300 (low byte 44) skips it as closed.
  for (int32_t code : {303, 306, 307, 308, 311, 312, 315, 331, 346, 348, 360, 371, 381})
    ASSERT_EQ(SetNdtVal(1, code, "", 0), 0) << code;
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Hydraulic Type Out Of Range - Pipe Record: 8...")) << solve_globals().Solve_Log_Text;
  // Saved, the link's values are the file's; the node's are as set.
  nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  for (const PastByte& f : link)
    EXPECT_EQ(get_i16(base + ".pdt", 280, 8, f.offset), f.value) << f.name << " at " << f.offset;
  for (const PastByte& f : node) EXPECT_EQ(get_i16(base + ".ndt", 220, 1, f.offset), 0) << f.name;
}

// A node's two byte fields saved as the file held them, read back as
// they were: the save and the next open agree.
TEST_F(PastRangeSolve, TwoByteFieldsOfANodePastAByteSurviveASaveAndAnOpen) {
  put_i16(models + "Sample.ndt", 220, 1, 48, 256);  // Pressure Known
  put_i16(models + "Sample.ndt", 220, 1, 68, 256);  // Load Known
  open("Sample");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  EXPECT_EQ(get_i16(base + ".ndt", 220, 1, 48), 256);
  EXPECT_EQ(get_i16(base + ".ndt", 220, 1, 68), 256) << "once written back as its low byte, 0";
  nv::shell::Close_Model(1, 0);
  open("Sample");
  char name[64] = {};
  GetNdtVal(1, name, 301);
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0], std::string("1 Record Holds A Value Past Its Field's Range - The Solve Refuses It Until "
                                 "It Is Set Again:\n   Node Record 1 (") +
                         name + "): Pressure Known Out Of Range, Load Known Out Of Range");
}

// A link's Fittings Attached past a byte whose low byte counts a fitting
// the link does not have (257): the save wrote back the fittings it found,
// 0, where it writes the file's value.
TEST_F(PastRangeSolve, AFittingCountPastAByteIsWrittenBackAsTheFileHeldIt) {
  put_i16(models + "District.pdt", 280, 7, 120, 257);
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  const std::vector<std::string> said = take_messages();
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find("Pipe Record 7"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("Fittings Attached Out Of Range"), std::string::npos) << said[0];
  nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  EXPECT_EQ(get_i16(base + ".pdt", 280, 7, 120), 257);
}

// A link's kind and Status both 256 on file, its kind set again: its Status
// is still the file's, and the solve refuses it (once it solved, the pipe
// open, as only the first field past a byte was kept). A Status whose low
// byte is not 0 is refused too, rather than skipping the link as closed.
TEST_F(PastRangeSolve, AStatusPastAByteIsRefusedWhateverItsLowByteSays) {
  const std::string pdt = models + "District.pdt";
  const std::string kept = [&] {
    std::ifstream f(pdt, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  auto restore = [&] {
    std::ofstream f(pdt, std::ios::binary | std::ios::trunc);
    f << kept;
  };
  put_i16(pdt, 280, 7, 12, 256);
  put_i16(pdt, 280, 7, 16, 256);
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  ASSERT_EQ(SetPdtVal(7, 4, "", 0), 0);
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(logged("   Status Out Of Range - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(logged("   Solution Complete.") || logged("Solution Complete."))
      << solve_globals().Solve_Log_Text;
  for (const int16_t status : {int16_t(257), int16_t(300), int16_t(-1), int16_t(32767)}) {
    SCOPED_TRACE(status);
    nv::shell::model_io_state().Model_Saved = 1;  // the kind set again is not saved
    nv::shell::Close_Model(1, 0);
    restore();
    put_i16(pdt, 280, 7, 16, status);
    take_messages();
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    const std::vector<std::string> said = take_messages();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find("Pipe Record 7"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(": Status Out Of Range"), std::string::npos) << said[0];
    Solve_Driver("", 0, 1, 1);
    EXPECT_TRUE(logged("   Status Out Of Range - Pipe Record: 7...")) << solve_globals().Solve_Log_Text;
    EXPECT_FALSE(logged("   Solution Complete.") || logged("Solution Complete."))
        << solve_globals().Solve_Log_Text;
    EXPECT_FALSE(diverged());
  }
}

}  // namespace
}  // namespace nv::analysis::test
