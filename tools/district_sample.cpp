#include "district_sample.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "shell/sample_model.h"

namespace nv::tools {
namespace {

// ---------------------------------------------------------------- tables

// One fixed-length table record, filled field by field as the property
// table writers store them: texts left-aligned, a NUL after the text, then
// blanks; numbers little-endian.
struct Record {
  std::vector<unsigned char> b;
  explicit Record(size_t n) : b(n, 0) {}
  void text(size_t at, size_t width, const std::string& s) {
    std::memset(&b[at], ' ', width);
    std::memcpy(&b[at], s.data(), std::min(width, s.size()));
    if (s.size() < width) b[at + s.size()] = 0;
  }
  void blanks(size_t at, size_t width) { std::memset(&b[at], ' ', width); }
  void f32(size_t at, float v) { std::memcpy(&b[at], &v, 4); }
  void i16(size_t at, int16_t v) { std::memcpy(&b[at], &v, 2); }
  void i32(size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
};

// The first record of every table file: the version text and the lock digit.
Record table_header(size_t size, const char* version) {
  Record r(size);
  r.blanks(0, 40);
  std::memcpy(&r.b[0], version, std::strlen(version));
  r.b[10] = '0';  // editable
  return r;
}

bool write_table(const std::string& path, const std::vector<Record>& records) {
  std::ofstream out(nv::shell::to_native_path(path), std::ios::binary | std::ios::trunc);
  for (const auto& r : records)
    out.write(reinterpret_cast<const char*>(r.b.data()), std::streamsize(r.b.size()));
  return static_cast<bool>(out);
}

struct PipeRow {
  const char* code;
  float wall, outside, inside, roughness, smys;
  const char* description;
};

// Steel for the medium-pressure main, polyethylene (SDR 11) for the
// streets and services. Inches.
constexpr PipeRow kPipeRows[] = {
    {"6 STEEL", 0.280f, 6.625f, 6.065f, 0.0018f, 35000, "6 in. Sch 40 steel, API 5L Gr B"},
    {"2 PE", 0.216f, 2.375f, 1.943f, 0.00006f, 0, "2 in. IPS PE 2406 SDR 11"},
    {"4 PE", 0.409f, 4.500f, 3.682f, 0.00006f, 0, "4 in. IPS PE 2406 SDR 11"},
    {"6 PE", 0.602f, 6.625f, 5.421f, 0.00006f, 0, "6 in. IPS PE 2406 SDR 11"},
    {"1 PE", 0.101f, 1.315f, 1.077f, 0.00006f, 0, "1 in. IPS PE 2406 SDR 11 service"},
};

bool write_pipe_table(const std::string& path) {
  std::vector<Record> recs{table_header(432, "NV.10.2")};
  for (const auto& p : kPipeRows) {
    Record r(432);
    r.text(0, 40, p.code);
    r.f32(40, p.wall);
    r.f32(44, p.outside);
    r.f32(48, p.inside);
    r.f32(52, p.roughness);
    r.f32(56, 100);  // efficiency, percent
    r.f32(60, 0);
    r.f32(64, p.smys);
    r.i16(68, 1);
    r.f32(70, 1);  // inches per unit
    r.text(74, 10, "Inches");
    r.i16(84, -1);
    r.i16(86, 1);
    r.text(88, 10, "Psi");
    r.i32(98, -1);
    r.i16(102, 0);
    r.i16(104, 0);
    r.text(106, 20, "");
    r.text(126, 80, p.description);
    r.text(206, 80, "District sample");
    r.blanks(286, 20);
    r.blanks(306, 20);
    r.text(326, 40, "");
    r.blanks(366, 40);
    r.i16(406, 0);  // the pipe's own equation
    recs.push_back(r);
  }
  return write_table(path, recs);
}

bool write_regulator_table(const std::string& path) {
  Record r(430);
  r.text(0, 40, "REG 2 IN");
  r.i16(40, 3);      // capacity by valve sizing
  r.f32(116, 50);    // valve factor
  r.f32(120, 0.7f);  // parameter 1
  r.f32(128, 4);
  r.f32(132, 5);
  r.f32(136, 1);  // least inlet-to-set difference
  r.text(140, 10, "Psi");
  r.i16(150, 1);
  r.text(152, 20, "");
  r.text(172, 80, "2 in. district station regulator");
  r.text(252, 80, "District sample");
  r.text(332, 40, "");
  r.f32(412, 0);
  r.f32(416, 0);  // droop, percent
  r.text(420, 10, "Percent");
  return write_table(path, {table_header(430, "NV.10.3"), r});
}

bool write_valve_table(const std::string& path) {
  auto row = [](const char* code, int16_t equation, float d, float factor, const char* description) {
    Record r(344);
    r.text(0, 40, code);
    r.i16(40, equation);
    r.f32(42, d);
    r.text(46, 10, "Inches");
    r.f32(56, factor);
    r.f32(60, 0);
    r.i16(78, 1);
    r.text(80, 20, "");
    r.text(100, 80, description);
    r.text(180, 80, "District sample");
    r.text(260, 40, "");
    return r;
  };
  return write_table(
      path, {table_header(344, "NV.10.2"), row("GLOBE 2", 1, 2.067f, 6.5f, "2 in. globe valve (K 6.5)"),
             row("CHECK 2", 9, 2, 4, "2 in. check valve")});
}

// ---------------------------------------------------------------- network

constexpr double kX0 = 2150000.0, kY0 = 412000.0;  // state-plane feet
constexpr double kBlockX = 330.0, kBlockY = 260.0;
constexpr int kCols = 16, kRows = 14;
constexpr double kMpPsig = 45.0, kSetPsig = 2.0;

struct Net {
  int32_t nodes = 0, links = 0, customers = 0;
  int32_t node(const std::string& name, double x, double y, bool fixed, double psig, double load_cfh) {
    return nv::shell::Add_Sample_Node(++nodes, name, x, y, fixed, psig, load_cfh);
  }
  int32_t link(int32_t from, int32_t to, int type, const char* code, double length, int equation) {
    return nv::shell::Add_Sample_Link(++links, from, to, type, code, length, equation);
  }
  void customer(int32_t pipe, double x, double y, double tap_x, double tap_y, double load) {
    nv::shell::Add_Sample_Customer(++customers, pipe, x, y, tap_x, tap_y, load);
  }
};

// One flow equation per pressure class: Spitzglass (low pressure) in the
// streets, Weymouth on the main.
constexpr int kLpEquation = 2, kMpEquation = 4;

}  // namespace

bool Name_District_Tables(const std::string& base) {
  if (nv::model::Hdr_File_IO(4, base) != 0) return false;
  for (int16_t item : {65, 66, 67}) nv::model::set_hdr_text(item, "District");
  return nv::model::Hdr_File_IO(1, base + ".hdr") == 0;
}

bool Write_District_Sample(const std::string& base) {
  nv::shell::Begin_Sample_Model(base);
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
  std::vector<int32_t> street_pipes;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c + 1 < kCols; ++c) {
      // A check valve on one street, a line valve on another.
      bool check = r == 7 && c == 7, valve = r == 10 && c == 4;
      int32_t p = check   ? n.link(grid[r][c], grid[r][c + 1], 3, "CHECK 2", 0, 0)
                  : valve ? n.link(grid[r][c], grid[r][c + 1], 3, "GLOBE 2", 0, 0)
                          : n.link(grid[r][c], grid[r][c + 1], 0, lp_size(0, r), kBlockX, kLpEquation);
      if (!check && !valve) street_pipes.push_back(p);
    }
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r + 1 < kRows; ++r)
      n.link(grid[r][c], grid[r + 1][c], 0, lp_size(1, c), kBlockY, kLpEquation);
  // The medium-pressure main south of the district, fed at its west end.
  const double main_y = kY0 - 400;
  std::vector<int32_t> main;
  main.push_back(n.node("MP-SOURCE", kX0 - 600, main_y, true, kMpPsig, 0));
  for (int i = 1; i <= 5; ++i)
    main.push_back(n.node("MP-" + std::to_string(i), kX0 + (i - 1) * 1300.0, main_y, false, 0, 0));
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
    int32_t p = street_pipes[k];
    int r = static_cast<int>(k / (kCols - 1)), c = static_cast<int>(k % (kCols - 1));
    double tap_x = kX0 + c * kBlockX + kBlockX / 2, tap_y = kY0 + r * kBlockY;
    n.customer(p, tap_x, tap_y + 60, tap_x, tap_y, 120);
  }
  if (!nv::shell::End_Sample_Model(base) || !Name_District_Tables(base)) return false;
  // Drawn at street scale: link symbols of 60 ft and node dots of 20 ft,
  // not the built-in share of the view height that suits a small sketch
  // (there a regulator would cover several blocks).
  nv::model::Grf_File_IO(0, "");
  auto& gs = nv::model::graphic_settings();
  for (int v = 0; v < 3; ++v) {
    gs.view(35, v) = 600;
    gs.view(0, v) = 200;
  }
  nv::model::Grf_File_IO(1, base);
  // The tables the model names, beside it.
  const std::string folder = nv::shell::with_trailing_separator(nv::model::Get_Dir_Part(base));
  return write_pipe_table(folder + "District.ppf") && write_regulator_table(folder + "District.rpf") &&
         write_valve_table(folder + "District.vpf");
}

}  // namespace nv::tools
