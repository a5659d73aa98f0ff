// The points cs2cs wrote for the conversion tests (model_points.csv): per
// case, longitude and latitude with their plane coordinates.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace nv::background::test {

inline const std::string kGisData = NV_SOURCE_DIR "/store/gis/tests/data/";

struct Row {
  double lon, lat, x, y;
};

inline std::vector<Row> rows_of(const std::string& name) {
  std::ifstream in(kGisData + "model_points.csv");
  std::string line;
  std::getline(in, line);
  std::vector<Row> out;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string c, f[4];
    std::getline(s, c, ',');
    for (auto& v : f) std::getline(s, v, ',');
    if (c == name) out.push_back({std::stod(f[0]), std::stod(f[1]), std::stod(f[2]), std::stod(f[3])});
  }
  return out;
}

}  // namespace nv::background::test
