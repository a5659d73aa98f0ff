// Shared fixtures of the record tests: the library's platform hooks bound to
// recorders, a fresh temporary folder, and a builder that makes a model only
// through the library's exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "store/draw/draw_vars.h"
#include "store/nv10gdi.h"

namespace records_test {

// The recorders live in function-local statics, so every source file that includes this header
// shares one set. They outlast a single test, which is why bind() clears them again.
struct Hooks {
  static std::vector<std::string>& messages() {
    static std::vector<std::string> m;
    return m;
  }
  // Number of polls that still answer 0 before one answers -1. A negative count means no cancel is
  // planned.
  static int32_t& esc_after() {
    static int32_t n = -1;
    return n;
  }
  static int32_t msg(const char* text, const char*, int32_t) {
    messages().push_back(text ? text : "");
    return NV_ID_OK;
  }
  static void clock(NvLocalTime* t) { *t = {2024, 3, 7, 12, 0, 0}; }
  // With esc_after() at 2 the polls return 0, 0, -1 and then 0 again: the decrement after the -1
  // leaves the count negative, so a cancel is reported once.
  static int32_t esc() {
    if (esc_after() < 0) return 0;
    return esc_after()-- == 0 ? -1 : 0;
  }
  static void bind() {
    NvPlatformHooks h{};
    h.msg_box = &msg;
    h.clock = &clock;
    h.esc_poll = &esc;
    NvSetPlatformHooks(&h);
    messages().clear();
    esc_after() = -1;
  }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so callers check the size before they look at offsets.
inline std::vector<unsigned char> read_bytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& p, const std::vector<unsigned char>& b) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A fresh empty model in the store, hooks bound, and a temporary folder.
class RecordsTest : public ::testing::Test {
 protected:
  // Hooks come first so that anything the store reports while it is set up reaches the recorders.
  // A failed ASSERT here makes the test body be skipped.
  void SetUp() override {
    Hooks::bind();
    FreeModel();
    // The drawing state keeps the caller's pointers: drop any a previous test left behind.
    SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    // Two random numbers in the name keep test programs that run at the same time out of each
    // other's folders.
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("nv_records_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    model_ = (dir_ / "model").string();
    // The folder is new, so there is nothing to read. The flag that read_model() passes as 0 is 1
    // here; for ReadPdt it is the last argument, not the second.
    ASSERT_EQ(ReadNdt(model_.c_str(), 1, 10.1f), 0);
    ASSERT_EQ(ReadVtx(model_.c_str(), 1), 0);
    ASSERT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 1), 0);
    ASSERT_EQ(ReadCdt(model_.c_str(), 1), 0);
    SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  }
  // The error_code overload does not throw, so a folder that cannot be removed does not fail the
  // test.
  void TearDown() override {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string file(const char* ext) const { return model_ + ext; }

  // Field 368 of record 0 holds the count, so the new record is count + 1. Both arrays must grow
  // before the count is raised and the record filled. Returns the record number, which is separate
  // from the id stored in field 377.
  int32_t add_node(const char* name, double x, double y, float z = 0) {
    int32_t n = static_cast<int32_t>(GetNdtVal(0, nullptr, 368)) + 1;
    EXPECT_EQ(ReallocNdt(n), 1);
    EXPECT_EQ(ReallocNXY(n), 1);
    EXPECT_EQ(GetNextNdtCnt(), n);
    InitNXY(n);
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 301, name, 0);
    SetNdtVal(n, 321, "", x);
    SetNdtVal(n, 322, "", y);
    SetNdtVal(n, 313, "", z);
    SetNdtVal(n, 304, "PSIG", 0);
    SetNdtVal(n, 309, "CFH", 0);
    SetNdtVal(n, 362, "", 1);
    SetNdtVal(n, 363, "", 1);
    return n;
  }

  int32_t add_link(int32_t from, int32_t to, int hydraulic_type = 0) {
    int32_t n = static_cast<int32_t>(GetPdtVal(0, nullptr, 100)) + 1;
    EXPECT_EQ(ReallocPdt(n), 1);
    EXPECT_EQ(ReallocPXY(n), 1);
    EXPECT_EQ(GetNextPdtCnt(), n);
    InitPXY(n);
    SetPdtVal(n, 1, "", GetNextPid());
    SetPdtVal(n, 81, "", from);
    SetPdtVal(n, 82, "", to);
    SetPdtVal(n, 4, "", hydraulic_type);
    SetPdtVal(n, 7, "4 STEEL", 0);
    SetPdtVal(n, 10, "FT", 0);
    SetPdtVal(n, 13, "CFH", 0);
    SetPdtVal(n, 94, "", 1);
    SetPdtVal(n, 97, "", 1);
    SetPdtVal(n, 92, "", 1);
    SetPdtVal(n, 96, "", 1);
    return n;
  }

  // The owner is given by its id, not its record number; add_polyline() looks the id up in field 1
  // of the link.
  int32_t add_vertex(int32_t owner_id, int type, double x, double y, float z = 0) {
    int32_t n = static_cast<int32_t>(GetVtxVal(0, 807)) + 1;
    EXPECT_EQ(ReallocVtx(n), 1);
    EXPECT_EQ(GetNextVtxCnt(), n);
    SetVtxVal(n, 801, owner_id);
    SetVtxVal(n, 802, type);
    SetVtxVal(n, 803, x);
    SetVtxVal(n, 804, y);
    SetVtxVal(n, 805, z);
    return n;
  }

  // A polyline link through the given points.
  int32_t add_polyline(int32_t from, int32_t to, const std::vector<std::pair<double, double>>& pts) {
    int32_t l = add_link(from, to);
    int32_t id = static_cast<int32_t>(GetPdtVal(l, nullptr, 1));
    // Record numbers start at 1, so 0 can stand for no vertex yet. The points are appended one
    // after another, so first and last describe the whole run; two points added after two existing
    // vertices give 3 and 4.
    int32_t first = 0, last = 0;
    for (auto& p : pts) {
      last = add_vertex(id, 0, p.first, p.second);
      if (!first) first = last;
    }
    SetPdtVal(l, 28, "", 4);
    UpdatePXY(l, first, last, 0);
    return l;
  }

  // Leaves the link's own customer count, field 22, as it was. A test that depends on that count
  // sets it itself.
  int32_t add_customer(int32_t link, double x, double y) {
    int32_t n = static_cast<int32_t>(GetCdtVal(0, nullptr, 448)) + 1;
    EXPECT_EQ(ReallocCdt(n), 1);
    EXPECT_EQ(ReallocCXY(n), 1);
    EXPECT_EQ(GetNextCdtCnt(), n);
    InitCXY(n);
    SetCdtVal(n, 401, "", GetNextCid());
    SetCdtVal(n, 433, "", link);
    SetCdtVal(n, 406, "", x);
    SetCdtVal(n, 407, "", y);
    SetCdtVal(n, 405, "CFH", 0);
    SetCdtVal(n, 444, "", 1);
    SetCdtVal(n, 421, "", 1);
    SetCdtVal(n, 426, "", 1);
    return n;
  }

  // Reads in the same order as SetUp(). A failed ASSERT leaves only this helper, and the calling
  // test goes on.
  void read_model(float version = 10.1f) {
    ASSERT_GE(ReadNdt(model_.c_str(), 0, version), 0);
    ASSERT_GE(ReadVtx(model_.c_str(), 0), 0);
    ASSERT_GE(ReadPdt(model_.c_str(), 1, "PSIG", 0), 0);
    ASSERT_GE(ReadCdt(model_.c_str(), 0), 0);
  }

  std::filesystem::path dir_;
  std::string model_;
};

// View settings with the default colours and styles the store reads; the
// array lives as long as the test program, as the program's own does.
inline int32_t* colour_view_settings(int32_t node, int32_t valve_node, int32_t customer, int32_t pipe,
                                     int32_t symbol_link, int32_t width, int32_t style, int32_t source) {
  // Each call refills the same array, so pointers handed out earlier see the new values. Entries
  // not set here stay 0.
  static int32_t v[201] = {};
  v[nv::store::kNodeColor] = node;
  v[nv::store::kValveNodeColor] = valve_node;
  v[nv::store::kCustomerColor] = customer;
  v[nv::store::kPipeColor] = pipe;
  v[nv::store::kSymbolLinkColor] = symbol_link;
  v[nv::store::kLineWidth] = width;
  v[nv::store::kLineStyle] = style;
  v[nv::store::kPipeColorSource] = source;
  return v;
}

}  // namespace records_test
