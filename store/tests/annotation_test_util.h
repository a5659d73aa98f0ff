// Fixtures of the annotation, search, undo, append, sort and trace tests:
// an empty model with user text and graphics, and builders that use only the
// library's exports.
#pragma once

#include <string>
#include <vector>

#include "records_test_util.h"
#include "store/model/annotation.h"

namespace records_test {

inline std::string slurp(const std::string& p) {
  auto b = read_bytes(p);
  return std::string(b.begin(), b.end());
}

inline void put_text_file(const std::string& p, const std::string& s) {
  write_bytes(p, std::vector<unsigned char>(s.begin(), s.end()));
}

class AnnotationTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    ASSERT_EQ(ReadUserText(1, 0, model_.c_str(), 0), 0);
    ASSERT_EQ(ReadUGData(1, 0, model_.c_str(), 0), 0);
  }

  // An empty model again, its texts and graphics freed with it.
  void fresh() {
    FreeModel();
    ReadNdt(model_.c_str(), 1, 10.1f);
    ReadVtx(model_.c_str(), 1);
    ReadPdt(model_.c_str(), 1, "PSIG", 1);
    ReadCdt(model_.c_str(), 1);
    ReadUserText(1, 0, model_.c_str(), 0);
    ReadUGData(1, 0, model_.c_str(), 0);
  }

  int32_t add_text(const char* text, double x, double y) {
    int32_t n = static_cast<int32_t>(GetGtxVal(0, nullptr, 615)) + 1;
    EXPECT_EQ(ReallocTXY(n), 1);
    EXPECT_EQ(GetNextGtxCnt(), n);
    SetGtxVal(n, 601, text, 0);
    SetGtxVal(n, 617, "", x);
    SetGtxVal(n, 618, "", y);
    return n;
  }

  int32_t add_graphic(int id, int type, double x1, double y1, double x2, double y2) {
    int32_t n = static_cast<int32_t>(GetUgdVal(0, 726)) + 1;
    EXPECT_EQ(ReallocUgd(n), 1);
    EXPECT_EQ(GetNextUgdCnt(), n);
    SetUgdVal(n, 701, id);
    SetUgdVal(n, 702, type);
    SetUgdVal(n, 703, x1);
    SetUgdVal(n, 704, y1);
    SetUgdVal(n, 706, x2);
    SetUgdVal(n, 707, y2);
    SetUgdVal(n, 713, 0);  // the facility's flags
    return n;
  }

  std::string text_of(int32_t i) {
    std::vector<char> buf(4097, 'x');
    EXPECT_EQ(GetGtxVal(i, buf.data(), 601), 1);
    return buf.data();
  }

  // A user text with every field set to a distinct value.
  void fill_text(int32_t t) {
    const std::pair<int, double> f[] = {{617, 1234567.125}, {618, -7654321.5}, {619, 2.5f}, {602, 450},
                                        {603, 12.5},        {608, 16711935},   {605, 1},    {606, 1},
                                        {607, 0},           {624, 1},          {609, 7},    {610, 3},
                                        {611, 30001},       {623, 2},          {604, 0.75}, {616, 1.25}};
    for (auto [code, v] : f) SetGtxVal(t, code, "", v);
  }
};

}  // namespace records_test
