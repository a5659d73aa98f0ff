// Where the samples' customers stand: each at a place of its own, clear of
// its neighbours' symbols, with its service tapping the pipe it names.
#include <cmath>
#include <filesystem>

#include "base/path_text.h"
#include "model/graphic_settings_file.h"
#include "shell/sample_model.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell::test {
namespace {

namespace fs = std::filesystem;

struct Point {
  double x, y;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from p to the segment a-b.
double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

class SampleCustomers : public WindowTest {
 protected:
  // Reads the model's records into the store; its customers' symbol size
  // in feet, from the model's graphic settings (tenths of a foot).
  double read(const std::string& base, const std::string& drawn_as) {
    const std::string native = to_native_path(base);
    const char* m = native.c_str();
    EXPECT_GE(ReadNdt(m, 0, 10.1f), 0);
    EXPECT_GE(ReadVtx(m, fs::exists(base + ".vtx") ? 0 : 1), 0);
    EXPECT_GE(ReadPdt(m, 4, "PSIG", 0), 0);
    EXPECT_GE(ReadCdt(m, 0), 0);
    nv::model::Grf_File_IO(0, drawn_as);
    return nv::model::graphic_settings().view(30, 0) / 10.0;
  }
  static double val(double (*get)(int32_t, char*, int32_t), int32_t i, int32_t code) {
    char t[256] = {};
    return get(i, t, code);
  }
};

TEST_F(SampleCustomers, EachStandsApartByThePipeItNames) {
  const std::string shipped = (fs::path(NV_SOURCE_DIR) / "samples").string() + "/";
  ASSERT_TRUE(Write_Sample_Model(models + "Row", {6, 3, false}));
  struct Case {
    std::string base;
    int32_t at_least;
    std::string drawn_as;  // the model whose views give the symbols' size
  };
  const Case cases[] = {{shipped + "Sample", 3, shipped + "Sample"},
                        {shipped + "District", 50, shipped + "District"},
                        {models + "Row", 3, shipped + "Sample"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const double symbol = read(c.base, c.drawn_as);
    ASSERT_GT(symbol, 0);
    const int32_t count = int32_t(val(GetCdtVal, 0, 448));
    ASSERT_GE(count, c.at_least);
    const int32_t pipes = int32_t(val(GetPdtVal, 0, 100));
    std::vector<Point> houses;
    for (int32_t i = 1; i <= count; ++i) {
      const Point house{val(GetCdtVal, i, 406), val(GetCdtVal, i, 407)};
      const Point tap{val(GetCdtVal, i, 416), val(GetCdtVal, i, 417)};
      const int32_t pipe = int32_t(val(GetCdtVal, i, 433));
      ASSERT_TRUE(pipe >= 1 && pipe <= pipes) << "customer " << i;
      const int32_t from = int32_t(val(GetPdtVal, pipe, 81)), to = int32_t(val(GetPdtVal, pipe, 82));
      const Point a{val(GetNdtVal, from, 321), val(GetNdtVal, from, 322)};
      const Point b{val(GetNdtVal, to, 321), val(GetNdtVal, to, 322)};
      // The service taps its own main, and the house stands beside it.
      EXPECT_LT(distance_to_segment(tap, a, b), 0.5) << "customer " << i;
      EXPECT_LT(distance_to_segment(house, a, b), 100.0) << "customer " << i;
      for (size_t k = 0; k < houses.size(); ++k)
        EXPECT_GE(distance(house, houses[k]), symbol) << "customers " << k + 1 << " and " << i;
      houses.push_back(house);
    }
    FreeModel();
  }
}

}  // namespace
}  // namespace nv::shell::test
