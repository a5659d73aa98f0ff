// Appending another model to the open one, as the program's model append
// does: the records of the other model's network files (ModelAppend), then
// its user graphics, user texts, layer list and fittings read on top of
// what is held, and the result drawn with labels, texts and graphics.
// NV_FUZZ_FILE names the other model's file taken from the input (ndt,
// vtx, pdt, cdt, gtx, ugd, img or fdt); its other files, and every file of
// the open model, are the sample model's and the committed fixtures'.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/fuzz/fuzz_input.h"
#include "store/fuzz/fuzz_draw.h"
#include "store/nv10gdi.h"

namespace {

struct Part {
  const char* ext;
  const char* source;  // under the source folder
};
const Part kParts[] = {
    {"ndt", "samples/Sample.ndt"},
    {"vtx", "store/fuzz/corpus/vtx/three_vertices.vtx"},
    {"pdt", "samples/Sample.pdt"},
    {"cdt", "samples/Sample.cdt"},
    {"gtx", "store/fuzz/corpus/gtx/fixture.gtx"},
    {"ugd", "store/fuzz/corpus/ugd/fixture.ugd"},
    {"img", "store/gis/fuzz/corpus/img/three_layers.img"},
    {"fdt", "store/fuzz/corpus/fitting/two_fittings.fdt"},
};

std::string read_source(const char* path) {
  std::ifstream in(std::string(NV_SOURCE_DIR) + "/" + path, std::ios::binary);
  if (!in) std::abort();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The open model: every part, written once.
const std::string& open_model() {
  static const std::string base = [] {
    for (const Part& p : kParts) nv::fuzz::write_file(std::string("open.") + p.ext, read_source(p.source));
    return nv::fuzz::scratch_path("open");
  }();
  return base;
}

// The names two or more live nodes bear.
std::set<std::string> shared_names() {
  std::map<std::string, int> count;
  const auto nodes = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (int16_t(GetNdtChanged(n) & 0xFFFF) < 0) continue;
    char b[64] = {};
    GetNdtVal(n, b, 301);
    const std::string name(b, strnlen(b, 40));
    if (!name.empty()) ++count[name];
  }
  std::set<std::string> out;
  for (const auto& [name, k] : count)
    if (k > 1) out.insert(name);
  return out;
}

void read_open_model() {
  const std::string& m = open_model();
  char units[257] = "psig";
  int16_t service = 0;
  ReadNdt(m.c_str(), 0, 10.1f);
  ReadVtx(m.c_str(), 0);
  ReadPdt(m.c_str(), 4, units, 0);
  ReadCdt(m.c_str(), 0);
  ReadUserText(0, 101, m.c_str(), 0);
  ReadUGData(0, 100, m.c_str(), 0);
  ReadImg((m + ".img").c_str(), 0, &service);
  ReadFtg(m.c_str(), 0, 0, "10.0");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_draw_fuzz();
  open_model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kept[8] = {read_source(kParts[0].source), read_source(kParts[1].source),
                                      read_source(kParts[2].source), read_source(kParts[3].source),
                                      read_source(kParts[4].source), read_source(kParts[5].source),
                                      read_source(kParts[6].source), read_source(kParts[7].source)};
  for (int k = 0; k < 8; ++k) {
    const std::string name = std::string("other.") + kParts[k].ext;
    if (std::string(kParts[k].ext) == NV_FUZZ_FILE)
      nv::fuzz::write_file(name, data, size);
    else
      nv::fuzz::write_file(name, kept[k]);
  }
  const std::string other = nv::fuzz::scratch_path("other");

  read_open_model();
  char b[257] = {};
  const int32_t highest_pipe = static_cast<int32_t>(GetPdtVal(0, b, 101));
  const std::set<std::string> shared = shared_names();
  const auto links_before = static_cast<int32_t>(GetPdtVal(0, b, 100));
  if (size > 0 && (data[size - 1] & 0x80)) SetNdtVal(0, 370, "", 2147483647.0 - (data[size - 1] & 0x3F));
  // Both answers to "renumber the appended items", and steps from 0 up.
  if (ModelAppend(other.c_str(), static_cast<int16_t>(size / 2 % 7), 4, "psig",
                  static_cast<int16_t>(size % 2)) == 2) {
    for (const std::string& name : shared_names())
      if (!shared.count(name)) {
        std::fprintf(stderr, "node name given twice: \"%s\"\n", name.c_str());
        std::abort();
      }
    // Every appended link kept joins two nodes; one left out is named.
    const auto links = static_cast<int32_t>(GetPdtVal(0, b, 100));
    int32_t deleted = 0;
    for (int32_t p = links_before + 1; p <= links; ++p) {
      if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0) {
        ++deleted;
        continue;
      }
      const auto from = static_cast<int32_t>(GetPdtVal(p, b, 81)),
                 to = static_cast<int32_t>(GetPdtVal(p, b, 82));
      if (from == to) {
        std::fprintf(stderr, "link %d appended from node %d to itself\n", int(p), int(from));
        std::abort();
      }
    }
    if (GetAppendLeftOut(0, nullptr, nullptr) > deleted) std::abort();
    int16_t service = 0;
    ReadUGData(0, 100, other.c_str(), 1);
    ReadUserText(0, 101, other.c_str(), 1);
    ReadImg((other + ".img").c_str(), 1, &service);
    ReadFtg(other.c_str(), 1, highest_pipe, "10.0");
  }
  nv::fuzz::draw_everything();
  FreeImg(1, static_cast<int32_t>(GetImgVal(0, b, 15)), 1, 1);
  FreeFdt();
  FreeModel();
  return 0;
}
