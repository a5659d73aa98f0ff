// Every writer of a part of the model that a save writes marks the model
// changed, and a save changes nothing it writes. The sample model is read
// with a few background layers, user texts, user graphics and relate
// entries beside it; the input is a run of writer calls with their
// arguments (setters of every record kind, deletes, copies, point updates,
// the facility table's writers, an append of the sample, undo saves and
// restores). After each call the model is saved into the scratch folder
// (header, record files, relate index, annotation, fittings, facility
// types, layer list) twice: when the two saves differ, a save changed what
// it writes; when what the save writes differs from the save before the
// call and the store's count of marked writes has not moved, the call
// changed a saved part unmarked. Either aborts the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

const char* const kSampleFiles[] = {"hdr", "ndt", "vtx", "pdt", "cdt", "fdt"};
const char* const kSavedFiles[] = {".hdr", ".ndt", ".vtx", ".pdt", ".cdt", ".fdt",
                                   ".rdx", ".gtx", ".ugd", ".img", ".fac"};

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed sample model copied into the scratch folder once.
const std::string& sample_model() {
  static const std::string model = [] {
    const std::string m = nv::fuzz::scratch_path("sample");
    for (const char* ext : kSampleFiles) {
      const std::string bytes = read_bytes(std::string(NV_SOURCE_DIR) + "/samples/Sample." + ext);
      nv::fuzz::write_file(std::string("sample.") + ext, reinterpret_cast<const uint8_t*>(bytes.data()),
                           bytes.size());
    }
    return m;
  }();
  return model;
}

// Reads the input's values in turn; past its end every value is 0.
class Args {
 public:
  Args(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t small(int32_t range) { return range > 0 ? byte() % range : 0; }
  int16_t i16() { return int16_t(byte() | (byte() << 8)); }
  double number() {
    // Mostly small whole numbers, now and then any double, so that writes
    // of what a field holds, and of what it cannot hold, both come.
    const uint8_t kind = byte();
    if (kind < 200) return double(int(kind) - 100);
    double d = 0;
    unsigned char b[8];
    for (unsigned char& c : b) c = byte();
    std::memcpy(&d, b, sizeof d);
    return d;
  }
  // A number as a whole one a writer's argument can hold.
  int32_t whole(int32_t lo, int32_t hi) {
    const double d = number();
    if (!(d >= lo)) return lo;
    return d > hi ? hi : int32_t(d);
  }
  int16_t whole16() { return int16_t(whole(INT16_MIN, INT16_MAX)); }
  int32_t whole32() { return whole(INT32_MIN, INT32_MAX); }
  std::string text() {
    const int32_t n = small(24);
    std::string s;
    for (int32_t i = 0; i < n; ++i) s.push_back(char(byte() % 2 ? 'A' + small(4) : ' '));
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

const std::string& saved_model() {
  static const std::string m = nv::fuzz::scratch_path("saved");
  return m;
}

// What a save of the whole model writes, file after file.
std::string save() {
  const std::string& m = saved_model();
  for (const char* ext : kSavedFiles) std::remove((m + ext).c_str());
  HdrIo((m + ".hdr").c_str(), "NV10.0", 0);
  char count[64] = {};
  SavePipe(int32_t(GetNdtVal(0, count, 368)), m.c_str());
  SaveUserText(m.c_str(), "10.1");
  SaveUGData(m.c_str(), "10.0");
  SaveFtg(m.c_str(), "10.0");
  char none[64] = {};
  if (GetFacVal(1, 0, none, 13) > 0) SaveFac((m + ".fac").c_str(), "10.1");
  SaveImg((m + ".img").c_str(), "10.1");
  std::string all;
  for (const char* ext : kSavedFiles) {
    std::string bytes = read_bytes(m + ext);
    // A layer list of no layers is written as its two head lines or not
    // at all, by the count alone: the same list.
    if (std::string(ext) == ".img" && bytes == "10.1\n0\n") bytes.clear();
    all += bytes;
    all += '\f';
  }
  return all;
}

void open_model() {
  const std::string& m = sample_model();
  FreeModel();
  FreeImg(1, 1000, 1, 1);
  FreeFdt();
  FreeFac();
  HdrIo((m + ".hdr").c_str(), "NV10.0", 1);
  ReadNdt(m.c_str(), 0, 10.0f);
  ReadVtx(m.c_str(), 0);
  char units[257] = "PSIG";
  ReadPdt(m.c_str(), 1, units, 0);
  ReadCdt(m.c_str(), 0);
  ReadFtg(m.c_str(), 0, 0, "10.0");
  DefaultFac();
  ReadUserText(1, 0, m.c_str(), 0);
  ReadUGData(1, 0, m.c_str(), 0);
  // Three layers, two texts (one a legend line), two graphics in a group,
  // a relate entry for the first node.
  for (int i = 1; i <= 3; ++i) {
    const int32_t n = GetNextImgCnt();
    ReallocImg(n);
    SetImgVal(n, 1, (std::string("layer") + char('0' + i) + ".dxf").c_str(), 0);
    SetImgVal(n, 2, "", i == 3 ? 5 : 2);
    SetImgVal(n, 3, "", GetNextImgId());
    SetImgVal(n, 5, "", 100 * i);
    SetImgVal(n, 6, "", 160);
    SetImgVal(n, 8, "", 1);
  }
  for (int i = 1; i <= 2; ++i) {
    ReallocTXY(i);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, 10.0 * i, 20, 5, 0, 0, 0, 0, 0, i == 2 ? 30001 : 0, "Note");
    SetGtxVal(t, 603, "", 7);
  }
  for (int i = 1; i <= 2; ++i) {
    ReallocUgd(i);
    const int32_t g = GetNextUgdCnt();
    UpdateUGDXY(g, 1, 0, 0, 0, 10.0 * i, 5, 0, 0, 0, 0, 1, 0);
    SetUgdVal(g, 703, 7);
  }
  ReadRdx(0, m.c_str());
  FreeUndo(20);
  AllocateUndo(4);
  InitUndo();
}

// One writer call, chosen and fed by the input; which one it was.
int32_t call(Args& a) {
  char none[64] = {};
  const int32_t nodes = int32_t(GetNdtVal(0, none, 368)), links = int32_t(GetPdtVal(0, none, 100));
  // Records from 1 (slot 0 is the scratch record and holds the counts,
  // which the writers that add and remove records keep), one past the last.
  auto node = [&] { return 1 + a.small(nodes + 1); };
  auto link = [&] { return 1 + a.small(links + 1); };
  auto cust = [&] {
    char t[8] = {};
    return 1 + a.small(int32_t(GetCdtVal(0, t, 448)) + 1);
  };
  const int32_t op = a.small(44);
  switch (op) {
    case 0:
      SetHdrVal(int16_t(a.small(203) - 1), a.text().c_str());
      break;
    case 1: {
      const int32_t r = a.small(5);
      const int16_t code = int16_t(a.small(29));
      const std::string t = a.text();
      SetImgVal(r, code, t.c_str(), a.number());
      break;
    }
    case 2:
      InitImg(a.small(5));
      break;
    case 3:
      ReallocImg(a.small(6));
      break;
    case 4:
      GetNextImgCnt();
      break;
    case 5:
      LoadImageOff(a.small(5));
      break;
    case 6: {
      const int32_t i = a.small(4);
      const int16_t kind = int16_t(a.small(11)), attribute = int16_t(a.small(6));
      SetItemVal(3, i, kind, attribute, a.number());
      break;
    }
    case 7: {
      const int32_t first = a.small(3);
      DelLegend(first, a.whole16());
    } break;
    case 8: {
      const int32_t first = a.small(3);
      DelBOM(first, a.whole16());
    } break;
    case 9: {
      const int32_t i = a.small(4);
      DelView(i, int16_t(a.small(2)));
    } break;
    case 10: {
      const int32_t texts = a.small(4), graphics = a.small(4);
      UnGroup(texts, graphics, a.whole32());
    } break;
    case 11: {
      const int32_t group = a.whole32();
      const int16_t type = a.whole16();
      ChangeGrpType(group, type, int16_t(a.small(2)));
      break;
    }
    case 12: {
      const int32_t i = a.small(3);
      const std::string k = a.text(), t = a.text(), v = a.text();
      PutRdx(i, k.c_str(), t.c_str(), v.c_str());
      break;
    }
    case 13:
      SortModel(int16_t(a.small(6)));
      break;
    case 14:
      SwapVertices(link());
      break;
    case 15: {
      const int32_t i = node();
      const int32_t code = 300 + a.small(98);
      const std::string t = a.text();
      SetNdtVal(i, code, t.c_str(), a.number());
      break;
    }
    case 16: {
      const int32_t i = link();
      const int32_t code = a.small(141);
      const std::string t = a.text();
      SetPdtVal(i, code, t.c_str(), a.number());
      break;
    }
    case 17: {
      const int32_t i = node();
      const int32_t j = node();
      CopyNdt(i, j);
      break;
    }
    case 18: {
      const int32_t i = link();
      const int32_t first = a.small(8) - 1, last = a.small(8) - 1;
      UpdatePXY(i, first, last, int16_t(a.small(2)));
      break;
    }
    case 19:
      ApplyLinkFacility(1, link());
      break;
    case 20: {
      const int32_t i = 1 + a.small(3), code = 600 + a.small(35);
      const std::string t = a.text();
      SetGtxVal(i, code, t.c_str(), a.number());
      break;
    }
    case 21: {
      const int32_t i = 1 + a.small(3), code = 700 + a.small(36);
      SetUgdVal(i, code, a.number());
      break;
    }
    case 22: {
      const int32_t i = a.small(4);
      const double dx = a.number(), dy = a.number();
      MoveUGDLine(i, dx, dy, 0);
      break;
    }
    case 23: {
      const int32_t i = 1 + a.small(8), code = 800 + a.small(10);
      SetVtxVal(i, code, a.number());
      break;
    }
    case 24: {
      const int32_t i = cust();
      const int32_t code = 400 + a.small(50);
      const std::string t = a.text();
      SetCdtVal(i, code, t.c_str(), a.number());
      break;
    }
    case 25:
      DelNode(node());
      break;
    case 26:
      DelPipe(link());
      break;
    case 27:
      DelCust(cust());
      break;
    case 28: {
      const int32_t i = link(), j = link();
      CopyPdt(i, j, int16_t(a.small(3)), a.whole32());
      break;
    }
    case 29: {
      const int32_t i = cust(), j = cust();
      CopyCdt(i, j);
      break;
    }
    case 30:
      UpdateNXY(node(), int16_t(a.small(2)));
      break;
    case 31: {
      const int32_t i = cust();
      const int32_t first = a.small(4) - 1, last = a.small(4) - 1;
      UpdateCXY(i, first, last, int16_t(a.small(2)), int16_t(a.small(2)));
      break;
    }
    case 32: {
      const int16_t row = int16_t(a.small(8));
      const int16_t code = int16_t(1 + a.small(13));
      const std::string t = a.text();
      SetFacVal(row, code, t.c_str(), a.whole32());
      break;
    }
    case 33:
      ReallocFac(int16_t(a.small(9)));
      break;
    case 34:
      GetNextFacCnt();
      break;
    case 35:
      DefaultFac();
      break;
    case 36: {
      char t[8] = {};
      ReallocFdt(int32_t(GetFdtVal(0, t, 907)) + a.small(3));
      break;
    }
    case 37: {
      char t[8] = {};
      const int32_t i = 1 + a.small(int32_t(GetFdtVal(0, t, 907)) + 1), code = 901 + a.small(7);
      const std::string text = a.text();
      SetFdtVal(i, code, text.c_str(), a.number());
      break;
    }
    case 38: {
      // Another model appended: the sample again, renumbered or not.
      char units[257] = "PSIG";
      ModelAppend(sample_model().c_str(), int16_t(a.small(3)), 0, units, int16_t(a.small(2)));
      break;
    }
    case 39: {
      const int16_t step = int16_t(1 + a.small(3));
      const int32_t slot = 1 + a.small(3);
      switch (a.small(3)) {
        case 0:
          SetUndoNode(slot, node(), step);
          break;
        case 1:
          SetUndoPipe(slot, link(), step);
          break;
        default:
          SetUndoCust(slot, cust(), step);
          break;
      }
      break;
    }
    case 40: {
      const int16_t step = int16_t(1 + a.small(3));
      const int32_t slot = 1 + a.small(3);
      switch (a.small(3)) {
        case 0:
          RestoreUndoNode(node(), slot, step);
          break;
        case 1:
          RestoreUndoPipe(link(), slot, step);
          break;
        default:
          RestoreUndoCust(cust(), slot, step);
          break;
      }
      break;
    }
    case 41: {
      const int32_t i = cust(), j = cust();
      CopyCXY(i, j);
      break;
    }
    case 42: {
      const int32_t i = node(), j = node();
      CopyNXY(i, j);
      break;
    }
    case 43: {
      const int32_t i = link(), j = link();
      CopyPXY(i, j);
      break;
    }
    default:
      break;
  }
  return op;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  open_model();
  Args a(data, size);
  std::string before = save();
  for (int step = 0; step < 16 && a.more(); ++step) {
    const int32_t marks = GetRecordWrites();
    const int32_t op = call(a);
    const std::string after = save();
    if (save() != after) {
      std::fprintf(stderr, "step %d (writer %d): a second save wrote other bytes\n", step, op);
      std::abort();
    }
    if (after != before && GetRecordWrites() == marks) {
      // The file that differs: the saves' parts in the order written.
      size_t part = 0, at = 0;
      while (at < before.size() && at < after.size() && before[at] == after[at]) part += before[at++] == '\f';
      std::fprintf(stderr, "step %d (writer %d): the saved %s changed, unmarked\n", step, op,
                   part < std::size(kSavedFiles) ? kSavedFiles[part] : "model");
      std::abort();
    }
    before = after;
  }
  return 0;
}
