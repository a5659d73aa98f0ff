// Writes the solver targets' seed inputs from the tests' model builders:
//   fuzz_solver_seeds <corpus folder>   (solver/fuzz/corpus)
// Rerun after a change of the record layouts; the failing inputs kept
// beside the seeds stay as they are.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "solver/tests/solver_fixture.h"
#include "store/model/records_codec.h"

namespace {

const std::string kMarker = "\n--NVFUZZ--\n";

template <class Rec, size_t Width>
std::string file_of(const std::vector<Rec>& recs) {
  std::string out;
  for (size_t i = 1; i < recs.size(); ++i) {
    std::array<unsigned char, Width> b{};
    nv::store::encode_record(recs[i], b.data());
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return out;
}

void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

Cdt customer(int32_t link, int application, float load, int units) {
  Cdt c{};
  c.PipeRecord = link;
  c.NodeLoadApplication = static_cast<int16_t>(application);
  c.LoadPerUnit = load;
  c.LoadUnitsFactor = 1;
  c.UnitCount = static_cast<int16_t>(units);
  c.Status = 1;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  solver_test::Model m = solver_test::source_and_two_loads();
  m.customers.push_back(customer(1, 11, 60, 4));
  m.customers.push_back(customer(2, 12, 40, 9));
  m.customers.push_back(customer(2, 1, 300, 1));
  const std::string ndt = file_of<Ndt, 220>(m.nodes), pdt = file_of<Pdt, 280>(m.links),
                    cdt = file_of<Cdt, 214>(m.customers);
  put(dir + "/run_file/two_loads.bin", ndt + kMarker + pdt + kMarker + cdt);
  put(dir + "/customers/two_loads.cdt", cdt);
  // Once failed: an out-of-service link whose ends lie outside the model,
  // skipped by the link input and then read by the diversity sweep.
  solver_test::Model out = m;
  const int32_t j = out.pipe(1, 2, 2, 100, 4);
  out.links[static_cast<size_t>(j)].Status = 1;
  out.links[static_cast<size_t>(j)].FromNode = 1000000;
  out.links[static_cast<size_t>(j)].ToNode = -7;
  put(dir + "/run_file/deleted_link_outside_nodes.bin",
      ndt + kMarker + file_of<Pdt, 280>(out.links) + kMarker + cdt);
  // The header of an ordinary solve, one item a line, and the same with
  // pipe sizing and the gross compressibility method and a gas file.
  std::string hdr;
  for (int i = 0; i < 201; ++i) hdr += std::string(m.header.block.item[i]) + "\n";
  put(dir + "/header/ordinary.txt", hdr);
  solver_test::Header h;
  h.set(17, "2");
  h.set(33, "1");
  h.set(23, "12");
  h.set(21, "1");
  h.set(70, "A");
  h.set(80, "5");
  h.set(28, "1");
  h.set(32, "12");
  h.set(26, "50");
  h.set(27, "1");
  h.set(40, "1");
  std::string sized;
  for (int i = 0; i < 201; ++i) sized += std::string(h.block.item[i]) + "\n";
  std::string prp = "KV30_PROP\n";
  for (int line = 2; line <= 34; ++line)
    prp += line == 13   ? "95\n"
           : line == 14 ? "3\n"
           : line == 27 ? "BTU/CF\n"
           : line == 32 ? "1020\n"
           : line == 34 ? "0.6\n"
                        : "0.1\n";
  put(dir + "/header/sizing_gross.txt", sized + kMarker + prp);
  // A related model's header (tag, 201 items) and nodes X1 and FAR.
  std::string rel_hdr = "NV10.0\n";
  for (int i = 0; i <= 200; ++i) rel_hdr += i == 10 ? "2\n" : i == 31 ? "1\n" : "0\n";
  solver_test::Model r;
  r.load_node("X1", -7);
  r.fixed_node("FAR", 33);
  r.nodes[2].LoadExternal = -3;
  put(dir + "/related/far_node.bin", rel_hdr + kMarker + file_of<Ndt, 220>(r.nodes));
  return 0;
}
