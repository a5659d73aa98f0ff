// The solver's own property-table readers: the six tables (pipe,
// regulator, compressor, valve, well, fitting) from the input's six parts,
// then the link input of a run-file model whose links of every type name
// code "A", so each table's rows are looked up and used.
#include <array>

#include "solver/fuzz/solver_fuzz.h"
#include "store/model/records_codec.h"

namespace {

// One node and one link file of the sample's layout: nodes S (fixed) and
// T, U, V, W, X (solved), links of hydraulic types 0-5 coded "A".
void write_model() {
  static bool written = false;
  if (written) return;
  written = true;
  solver_test::Model m;
  m.fixed_node("S", 20);
  for (const char* n : {"T", "U", "V", "W", "X", "Y"}) m.load_node(n, -1);
  for (int type = 0; type <= 5; ++type) {
    const int32_t j = m.link(1 + type, 2 + type, type, "A");
    m.links[static_cast<size_t>(j)].Length = 10;
    m.links[static_cast<size_t>(j)].LengthUnitsFactor = 1;
    m.links[static_cast<size_t>(j)].Efficiency = 1;
  }
  std::string ndt, pdt;
  for (size_t i = 1; i < m.nodes.size(); ++i) {
    std::array<unsigned char, 220> b{};
    nv::store::encode_record(m.nodes[i], b.data());
    ndt.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  for (size_t j = 1; j < m.links.size(); ++j) {
    std::array<unsigned char, 280> b{};
    nv::store::encode_record(m.links[j], b.data());
    pdt.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  nv::fuzz::write_file("m.ndt", ndt);
  nv::fuzz::write_file("m.pdt", pdt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::quiet_solver();
  write_model();
  const auto parts = nv::fuzz::split_parts(data, size, 6);
  int32_t (*const readers[6])(const char*) = {ReadPLut, ReadRLut, ReadCLut, ReadVLut, ReadWLut, ReadFLut};
  for (int t = 0; t < 6; ++t)
    readers[t](nv::fuzz::write_file("table.lut", parts[static_cast<size_t>(t)]).c_str());
  solver_test::Header h;
  const std::string model = nv::fuzz::scratch_path("m");
  if (SetHdrData(&h.block, 1, 1000.0f, 0, model.c_str()) == 0) {
    int32_t record = 0, regs = 0, checks = 0, comps = 0;
    if (ReadNodeData(model.c_str(), nv::fuzz::scratch_dir().c_str(), 7, &record, nullptr, nullptr, 0, 6,
                     "NV10.0", 1) >= 0)
      ReadPipeData(6, &record, nullptr, nullptr, 4, &regs, &checks, &comps);
  }
  FreePipeArrays();
  FreeNodeArrays();
  FreeHeaderArrays();
  FreeLut();
  return 0;
}
