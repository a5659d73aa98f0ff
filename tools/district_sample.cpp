#include "district_sample.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/colour_by_value.h"
#include "model/graphic_settings_file.h"
#include "sample_graphics.h"
#include "shell/sample_model.h"
#include "store/model/exports_records.h"

namespace nv::tools {
namespace {

constexpr double kX0 = 2150000.0, kY0 = 412000.0;  // state-plane feet
constexpr double kBlockX = 330.0, kBlockY = 260.0;
constexpr int kCols = 16, kRows = 14;
constexpr double kMpPsig = 45.0, kSetPsig = 2.0;
constexpr double kWorksCfh = 400;     // the load at the main's east end
constexpr double kOpenPercent = 100;  // a valve's opening, in its length field
// A balance to a hundredth of a cubic foot an hour at every node, and room
// for the iterations the district's two passes (its check valve) take.
constexpr const char* kTolerance = "0.01";
constexpr const char* kIterationLimit = "100";
constexpr int32_t kLabelLimit = 2000;  // feet of view diagonal
// Hdr item: recolour by the range definition after each solve.
constexpr int kColourCodingItem = 41;

// The flow a street carries, in eight ranges from blue to red.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int32_t kFlowColours[8] = {rgb(0, 0, 160),   rgb(0, 90, 255),  rgb(0, 170, 200), rgb(0, 150, 0),
                                     rgb(140, 190, 0), rgb(230, 170, 0), rgb(240, 90, 0),  rgb(200, 0, 0)};
constexpr const char* kFlowLimits[7] = {"25", "50", "100", "200", "400", "800", "1600"};
constexpr int kFlowCode = 12;  // a link's flow

struct Net {
  int32_t nodes = 0, links = 0, customers = 0;
  int32_t node(const std::string& name, double x, double y, bool fixed, double psig, double load_cfh) {
    const int32_t i = nv::shell::Add_Sample_Node(++nodes, name, x, y, fixed, psig, load_cfh);
    // A node held at its pressure supplies what the network draws: its
    // load is the unknown the solve finds.
    if (fixed) SetNdtVal(i, 306, "", 1);
    return i;
  }
  int32_t link(int32_t from, int32_t to, int type, const char* code, double length, int equation) {
    return nv::shell::Add_Sample_Link(++links, from, to, type, code, length, equation);
  }
  // A customer draws gas: its load is negative, as a node's demand is. Each
  // has the account number its link ID names it by.
  void customer(int32_t pipe, double x, double y, double tap_x, double tap_y, double draw_cfh) {
    nv::shell::Add_Sample_Customer(++customers, pipe, x, y, tap_x, tap_y, -draw_cfh);
    SetCdtVal(customers, 422, ("C-" + std::to_string(1000 + customers)).c_str(), 0);
  }
};

// One flow equation per pressure class: Spitzglass (low pressure) in the
// streets, Weymouth on the main.
constexpr int kLpEquation = 2, kMpEquation = 4;

}  // namespace

bool Write_District_Sample(const std::string& base) {
  nv::shell::Begin_Sample_Model(base);
  nv::shell::Set_Sample_Header_Items(base + ".hdr",
                                     {{11, kTolerance}, {14, kIterationLimit}, {kColourCodingItem, "1"}});
  Net n;
  // The street grid: every house row draws about 40 cfh a block end; the
  // corner nodes of the grid are the street intersections.
  std::array<std::array<int32_t, kCols>, kRows> grid{};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      double load = -(30.0 + 5.0 * ((r * 7 + c * 3) % 5));
      grid[r][c] = n.node("LP-" + std::to_string(r + 1) + "-" + std::to_string(c + 1), kX0 + c * kBlockX,
                          kY0 + r * kBlockY, false, 0, load);
    }
  auto lp_size = [](int along, int index) {
    // Every fourth street is a 4 in. feeder, the others 2 in.
    (void)along;
    return index % 4 == 3 ? "4 PE" : "2 PE";
  };
  // Each street pipe with the block it runs along, so that a customer
  // stands by the pipe it is on.
  struct Street {
    int32_t pipe;
    int r, c;
  };
  std::vector<Street> street_pipes;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c + 1 < kCols; ++c) {
      // A check valve on one street, a line valve on another.
      bool check = r == 7 && c == 7, valve = r == 10 && c == 4;
      int32_t p = check   ? n.link(grid[r][c], grid[r][c + 1], 3, "CHECK 2", kOpenPercent, 0)
                  : valve ? n.link(grid[r][c], grid[r][c + 1], 3, "GLOBE 2", kOpenPercent, 0)
                          : n.link(grid[r][c], grid[r][c + 1], 0, lp_size(0, r), kBlockX, kLpEquation);
      if (!check && !valve) street_pipes.push_back({p, r, c});
    }
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r + 1 < kRows; ++r)
      n.link(grid[r][c], grid[r + 1][c], 0, lp_size(1, c), kBlockY, kLpEquation);
  // The medium-pressure main south of the district, fed at its west end.
  const double main_y = kY0 - 400;
  std::vector<int32_t> main;
  main.push_back(n.node("MP-SOURCE", kX0 - 600, main_y, true, kMpPsig, 0));
  // The main runs on past the east station to a works at its end, so no
  // stretch of it carries nothing.
  for (int i = 1; i <= 5; ++i)
    main.push_back(
        n.node("MP-" + std::to_string(i), kX0 + (i - 1) * 1300.0, main_y, false, 0, i == 5 ? -kWorksCfh : 0));
  n.link(main[0], main[1], 0, "6 STEEL", 600, kMpEquation);
  for (int i = 1; i + 1 < static_cast<int>(main.size()); ++i)
    n.link(main[i], main[i + 1], 0, "6 STEEL", 1300, kMpEquation);
  // Two district stations: a regulator (its set pressure, psig, in the
  // length field) and a 6 in. outlet into the grid.
  struct Station {
    int32_t mp;
    int col;
    const char* name;
  } stations[] = {{main[2], 3, "REG-WEST"}, {main[4], 12, "REG-EAST"}};
  for (const auto& s : stations) {
    double x = kX0 + s.col * kBlockX;
    int32_t outlet = n.node(std::string(s.name) + "-OUT", x, kY0 - 150, false, 0, 0);
    n.link(s.mp, outlet, 1, "REG 2 IN", kSetPsig, 0);
    n.link(outlet, grid[0][s.col], 0, "6 PE", 150, kLpEquation);
  }
  // About a hundred customers on service lines off the streets.
  for (size_t k = 0; k < street_pipes.size() && n.customers < 104; k += 2) {
    const Street& st = street_pipes[k];
    double tap_x = kX0 + st.c * kBlockX + kBlockX / 2, tap_y = kY0 + st.r * kBlockY;
    n.customer(st.pipe, tap_x, tap_y + 60, tap_x, tap_y, 120);
  }
  if (!nv::shell::End_Sample_Model(base)) return false;
  // Drawn at street scale: link symbols of 60 ft and node dots of 20 ft,
  // not the built-in share of the view height that suits a small sketch
  // (there a regulator would cover several blocks).
  nv::model::Grf_File_IO(0, "");
  auto& gs = nv::model::graphic_settings();
  for (int v = 0; v < 3; ++v) {
    gs.view(35, v) = 600;
    gs.view(0, v) = 200;
    gs.view(30, v) = 400;  // customers of 40 ft
  }
  // Labels at the scale of a few blocks.
  Label_Sample_Results(gs, kLabelLimit);
  using namespace nv::editor;
  for (int v = 0; v < 3; ++v) {
    for (int k = 0; k < 8; ++k) gs.text(kRangeColourText + k, v) = std::to_string(kFlowColours[k]);
    for (int k = 0; k < 7; ++k) gs.text(kRangeLimitText + k, v) = kFlowLimits[k];
    gs.text(kRangeUnitText, v) = "CFH";
    // As the colour settings store them: the quantity's caption, and the
    // legend's title with its unit.
    gs.text(kRangeTitleText, v) = "Pipe Flow Rate, CFH";
    gs.text(kRangeCodeText, v) = std::to_string(kFlowCode);
    gs.text(kRangeCaptionText, v) = "Pipe Flow Rate";
  }
  nv::model::Grf_File_IO(1, base);
  return true;
}

}  // namespace nv::tools
