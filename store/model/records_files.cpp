// The network record files: .ndt, .pdt, .cdt and .vtx. Readers build the
// record arrays and tie links and customers to their vertex runs; SavePipe
// writes all of them (with the fittings and relate entries) in one pass.
//
// Records are fixed-length and little-endian, read and written field by
// field from the layout tables below; byte fields are stored as int16 and
// texts NUL-padded without terminator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/private_files.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/node_numbers.h"
#include "store/model/records_codec.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// ------------------------------------------------------------- file access

std::string model_file(const char* model, const char* ext) {
  std::string p = model ? model : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  return p + ext;
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_read(const std::string& path) { return File(nv::platform::open_regular_file(path.c_str())); }

// Number of records in a file of `size` bytes; -1 when its last record stops
// short of its last field (a cut file, not the unused tail left unwritten).
int64_t record_count(const Layout& l, int64_t size) {
  int64_t whole = size / static_cast<int64_t>(l.record_size);
  int64_t rest = size % static_cast<int64_t>(l.record_size);
  if (rest == 0) return whole;
  if (rest < static_cast<int64_t>(l.used_size)) return -1;
  return whole + 1;
}

int64_t file_size(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long s = std::ftell(f);
  if (s < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return s;
}

// Reads records a run at a time, each decoded by the caller.
class RecordReader {
 public:
  RecordReader(std::FILE* f, const Layout& l, int64_t count) : f_(f), l_(l), left_(count) {}
  // The next run of `n` records' bytes (zero past the end of a short last
  // record), or null at the end or on a read error.
  const unsigned char* next_run(size_t& n) {
    if (left_ <= 0) return nullptr;
    // A run small enough to be decoded while it is still in the cache.
    const size_t chunk = std::max<size_t>(1, (size_t{256} << 10) / l_.record_size);
    n = static_cast<size_t>(std::min<int64_t>(left_, static_cast<int64_t>(chunk)));
    const size_t want = n * l_.record_size;
    if (buf_.size() < want) buf_.resize(want);
    size_t got = std::fread(buf_.data(), 1, want, f_);
    if (got < (n - 1) * l_.record_size + l_.used_size) return nullptr;
    // The unused tail of a short last record reads as zero.
    std::memset(buf_.data() + got, 0, want - got);
    left_ -= static_cast<int64_t>(n);
    return buf_.data();
  }
  // The next record's bytes, as next_run.
  const unsigned char* next() {
    if (pos_ == have_) {
      if (!next_run(have_)) return nullptr;
      pos_ = 0;
    }
    return buf_.data() + (pos_++) * l_.record_size;
  }

 private:
  std::FILE* f_;
  const Layout& l_;
  int64_t left_;
  std::vector<unsigned char> buf_;
  size_t have_ = 0, pos_ = 0;
};

// Opens and sizes a record file: 1 ok, 0 cannot open, -1 cut short.
int open_records(const std::string& path, const Layout& l, File& f, int64_t& count) {
  f = open_read(path);
  if (!f) return 0;
  int64_t size = file_size(f.get());
  if (size < 0) return 0;
  count = record_count(l, size);
  if (count < 0 || count > 0x7FFFFFF0) return -1;
  return 1;
}

// ------------------------------------------------------------ vertex runs

enum TypeSet : uint8_t { kLinkPoly, kLinkArc, kService };

bool type_in(int16_t t, TypeSet s) {
  switch (s) {
    case kLinkPoly:
      return t == 0 || t == 2;
    case kLinkArc:
      return t == 0 || t == 2 || t == 8;
    case kService:
      return t == 1 || t == 3 || t == 5 || t == 7;
  }
  return false;
}

// The search window over the vertex array that a reader keeps between
// owners, so that runs saved in owner order are found in one pass.
struct RunSearch {
  int32_t start = 1, end = 0;
};

struct Run {
  int32_t first = 0, last = 0;
};

// Scans lo..hi for the run of `owner`; moves the window when the run ends
// at another owner's vertex.
bool scan_run(RunSearch& w, int32_t lo, int32_t hi, int32_t owner, TypeSet set, Run& out) {
  auto& r = records();
  Run run;
  for (int32_t i = lo; i <= hi; ++i) {
    const Vtx& v = r.vtx.data[i];
    if (v.OwnerID == 0 || !type_in(v.VertexType, set)) continue;
    if (v.OwnerID == owner) {
      if (run.first == 0) run.first = i;
      run.last = i;
    } else if (run.first != 0) {
      w.start = i;
      w.end = r.vtx.count;
      out = run;
      return true;
    }
  }
  if (run.first == 0) return false;
  out = run;
  return true;
}

bool find_run(RunSearch& w, int32_t owner, TypeSet set, Run& out) {
  const int32_t n = std::min(records().vtx.count, records().vtx.slots - 1);
  if (n <= 0 || owner == 0) return false;
  w.start = std::max(1, std::min(w.start, n));
  w.end = std::max(w.start, std::min(w.end, n));
  if (scan_run(w, w.start, w.end, owner, set, out)) return true;
  if (w.start == 1) return w.end < n && scan_run(w, w.end + 1, n, owner, set, out);
  return scan_run(w, 1, w.start - 1, owner, set, out);
}

// The first arc vertex of `owner` in the window (then the part outside it).
int32_t find_arc_vertex(RunSearch& w, int32_t owner) {
  auto& r = records();
  const int32_t n = std::min(r.vtx.count, r.vtx.slots - 1);
  if (n <= 0 || owner == 0) return 0;
  w.start = std::max(1, std::min(w.start, n));
  w.end = std::max(w.start, std::min(w.end, n));
  auto scan = [&](int32_t lo, int32_t hi) -> int32_t {
    for (int32_t i = lo; i <= hi; ++i) {
      const Vtx& v = r.vtx.data[i];
      if (v.OwnerID == owner && type_in(v.VertexType, kLinkArc)) return i;
    }
    return 0;
  };
  int32_t i = scan(w.start, w.end);
  if (!i) i = (w.start == 1) ? (w.end < n ? scan(w.end + 1, n) : 0) : scan(1, w.start - 1);
  return i;
}

void tie_link_vertices(RunSearch& w, int32_t i) {
  auto& r = records();
  Pdt& p = r.pdt.data[i];
  PXY& d = r.pxy.data[i];
  if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
    int32_t k = find_arc_vertex(w, p.InternalID);
    if (k && (r.vtx.data[k].X != 0 || r.vtx.data[k].Y != 0)) {
      d.FirstVertex = 0;
      d.LastVertex = k;
      r.vtx.data[k].VertexType = 8;
      w.start = k;
      w.end = r.vtx.count;
    } else {
      p.GraphicLineStyle = 0;
    }
  } else if (p.GraphicLineStyle == 4) {
    Run run;
    if (find_run(w, p.InternalID, kLinkPoly, run)) {
      d.FirstVertex = run.first;
      d.LastVertex = run.last;
    } else {
      p.GraphicLineStyle = 0;
    }
  }
}

// Reads `count` records of a file into slots 1..count of an array, then
// hands each slot's index to `each` while the run is still in the cache.
template <class T, class Each>
bool read_into(std::FILE* f, const Layout& l, RecordArray<T>& a, int64_t count, Each each) {
  RecordReader rd(f, l, count);
  int64_t n = 1;
  size_t got = 0;
  while (const unsigned char* run = rd.next_run(got)) {
    decode_records(run, got, &a.data[n]);
    for (int64_t end = n + static_cast<int64_t>(got); n < end; ++n) each(static_cast<int32_t>(n));
  }
  return n == count + 1;
}

template <class T, class D>
bool allocate_pair(RecordArray<T>& a, RecordArray<D>& d, int64_t count) {
  free_array(a);
  free_array(d);
  if (resize_array(a, static_cast<int32_t>(count)) && resize_array(d, static_cast<int32_t>(count)))
    return true;
  free_array(a);
  free_array(d);
  return false;
}

// Opens `<model><ext>` (unless an empty model is asked for) and allocates a
// record array with its display array: 0, -2 the file cannot be read, -1
// memory.
template <class T, class D>
int32_t open_and_allocate(const char* model, const char* ext, const Layout& l, int16_t empty,
                          RecordArray<T>& a, RecordArray<D>& d, File& f, int64_t& count) {
  count = 0;
  if (empty == 0 && open_records(model_file(model, ext), l, f, count) <= 0) return -2;
  return allocate_pair(a, d, count) ? 0 : -1;
}

}  // namespace

// ---------------------------------------------------------------- readers

NV_EXPORT int32_t ReadNdt(const char* model, int16_t empty, float version) {
  auto& r = records();
  r.ndt.count = 0;
  forget_moved_nodes();
  forget_node_names();
  r.max_node_id = 0;
  r.max_node_name = 0;
  File f;
  int64_t count = 0;
  if (int32_t e = open_and_allocate(model, ".ndt", kNdtLayout, empty, r.ndt, r.nxy, f, count)) return e;
  if (!reset_relate_index(11)) {
    free_array(r.ndt);
    free_array(r.nxy);
    return -1;
  }
  if (count == 0) return 0;
  const bool no_calibration = std::fabs(version - 10.0f) < 1e-4f;
  auto each = [&](int32_t n) {
    Ndt& node = r.ndt.data[n];
    if (node.InternalID > r.max_node_id) r.max_node_id = node.InternalID;
    raise_node_counter(node.Name);
    NXY& d = r.nxy.data[n];
    d.DrawState = -1;
    d.Highlight = 0;
    d.Report = d.Solution = d.Active = d.Display = 0;
    if (no_calibration) {
      node.CalibrationValue = 0;
      node.CalibrationType = 0;
    }
  };
  if (!read_into(f.get(), kNdtLayout, r.ndt, count, each)) {
    r.max_node_id = r.max_node_name = 0;
    return -2;
  }
  r.ndt.count = static_cast<int32_t>(count);
  return r.max_node_name;
}

NV_EXPORT int32_t ReadVtx(const char* model, int16_t empty) {
  auto& r = records();
  r.vtx.count = 0;
  File f;
  int64_t count = 0;
  if (empty == 0) {
    std::string path = model_file(model, ".vtx");
    std::FILE* probe = nv::platform::open_regular_file(path.c_str());
    if (probe) {
      std::fclose(probe);
      if (open_records(path, kVtxLayout, f, count) <= 0) return -4;
    }
  }
  free_array(r.vtx);
  if (!resize_array(r.vtx, static_cast<int32_t>(count))) return -1;
  if (count == 0) return 0;
  auto each = [&](int32_t i) { r.vtx.data[i].Highlight = r.vtx.data[i].VertexMark = 0; };
  if (!read_into(f.get(), kVtxLayout, r.vtx, count, each)) return -4;
  r.vtx.count = static_cast<int32_t>(count);
  return r.vtx.count;
}

NV_EXPORT int32_t ReadPdt(const char* model, int16_t default_equation, const char* default_pressure_units,
                          int16_t empty) {
  // The facility settings each link takes as it is read are the file's.
  const ReadingScope reading;
  auto& r = records();
  r.pdt.count = 0;
  r.max_link_id = 0;
  r.max_group_id = 0;
  File f;
  int64_t count = 0;
  if (int32_t e = open_and_allocate(model, ".pdt", kPdtLayout, empty, r.pdt, r.pxy, f, count)) return e;
  if (count == 0) return 0;
  RecordReader rd(f.get(), kPdtLayout, count);
  RunSearch window;
  window.end = r.vtx.count;
  for (int32_t n = 1; n <= count; ++n) {
    const unsigned char* rec = rd.next();
    if (!rec) return -2;
    Pdt& p = r.pdt.data[n];
    decode_records(rec, 1, &p);
    r.pdt.count = n;
    if (p.InternalID > r.max_link_id && p.InternalID < 2000000000) r.max_link_id = p.InternalID;
    if (p.GroupID > r.max_group_id) r.max_group_id = p.GroupID;
    // Slot 0 is the scratch record, never a node of the model.
    if (p.FromNode < 1 || p.FromNode > r.ndt.count || p.ToNode < 1 || p.ToNode > r.ndt.count)
      return -(n + 100);
    PXY& d = r.pxy.data[n];
    d.FirstVertex = d.LastVertex = d.Color = 0;
    d.LineThicknessInUse = d.LineStyleInUse = 0;
    d.SearchFilter = d.Highlight = 0;
    tie_link_vertices(window, n);
    ApplyLinkFacility(default_equation, n);
    ApplyLinkFacilityToNodes(p.FromNode, p.ToNode, n, default_pressure_units);
    d.DrawnLength = CalcPipeLength(n, 1);
  }
  return r.max_link_id;
}

NV_EXPORT int32_t ReadCdt(const char* model, int16_t empty) {
  auto& r = records();
  r.cdt.count = 0;
  r.max_cust_id = 0;
  File f;
  int64_t count = 0;
  if (int32_t e = open_and_allocate(model, ".cdt", kCdtLayout, empty, r.cdt, r.cxy, f, count)) return e;
  if (count == 0) return 0;
  RecordReader rd(f.get(), kCdtLayout, count);
  RunSearch window;
  window.end = r.vtx.count;
  for (int32_t n = 1; n <= count; ++n) {
    const unsigned char* rec = rd.next();
    if (!rec) return -2;
    Cdt& c = r.cdt.data[n];
    decode_records(rec, 1, &c);
    r.cdt.count = n;
    if (c.DataChanged < 0) continue;
    if (c.InternalID > r.max_cust_id) r.max_cust_id = c.InternalID;
    // A link index the model does not have leaves the customer unassigned.
    if (c.PipeRecord > r.pdt.count || c.PipeRecord < 0) c.PipeRecord = 0;
    CXY& d = r.cxy.data[n];
    d.FirstVertex = d.LastVertex = 0;
    if (c.ServiceLineType == 4) {
      Run run;
      if (find_run(window, c.InternalID, kService, run)) {
        d.FirstVertex = run.first;
        d.LastVertex = run.last;
      } else {
        c.ServiceLineType = 0;
      }
    }
    d.UpdateMark = 1;
    d.Highlight = d.DisplayMark = 0;
  }
  return r.max_cust_id;
}

// ----------------------------------------------------------------- saving

namespace {

// A file rewritten with its previous version kept as "<file>.bak".
struct RotatedFile {
  std::string path;
  File f;
  bool rotated = false;
  std::vector<unsigned char> out;  // written in large blocks

  bool create(const std::string& p) {
    path = p;
    std::string bak = p + ".bak";
    // The new file keeps the bits of the one it replaces (kept as .bak).
    const int mode = nv::platform::kept_file_mode(p);
    std::remove(bak.c_str());
    rotated = std::rename(p.c_str(), bak.c_str()) == 0;
    f.reset(nv::platform::open_with_mode(p, "wb", mode));
    return f != nullptr;
  }
  // Puts the previous version back (the save did not get under way).
  void restore() {
    f.reset();
    std::remove(path.c_str());
    if (rotated) std::rename((path + ".bak").c_str(), path.c_str());
  }
  bool write(const unsigned char* data, size_t n) {
    out.insert(out.end(), data, data + n);
    return out.size() < (1u << 20) || flush();
  }
  bool flush() {
    if (!f) {
      out.clear();
      return false;
    }
    bool ok = out.empty() || std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
    out.clear();
    return ok;
  }
  bool close() {
    bool ok = f ? flush() : true;
    if (f) ok = (std::fclose(f.release()) == 0) && ok;
    return ok;
  }
};

class NetworkWriter {
 public:
  NetworkWriter(RotatedFile& ndt, RotatedFile& pdt, RotatedFile& cdt, RotatedFile& vtx, RotatedFile& fdt)
      : ndt_(ndt), pdt_(pdt), cdt_(cdt), vtx_(vtx), fdt_(fdt) {}

  bool write_node(const Ndt& n) {
    unsigned char buf[220];
    encode_fields(kNdtLayout, &n, buf);
    return ndt_.write(buf, sizeof buf);
  }
  bool write_link(const Pdt& p) {
    unsigned char buf[280];
    encode_fields(kPdtLayout, &p, buf);
    return pdt_.write(buf, sizeof buf);
  }
  bool write_customer(const Cdt& c) {
    unsigned char buf[214];
    encode_fields(kCdtLayout, &c, buf);
    return cdt_.write(buf, sizeof buf);
  }
  // The vertex's record number, 0 on a write error.
  int32_t write_vertex(const Vtx& v) {
    unsigned char buf[26];
    encode_fields(kVtxLayout, &v, buf);
    return vtx_.write(buf, sizeof buf) ? ++vertices_ : 0;
  }
  bool write_fitting(int32_t k) {
    unsigned char buf[32] = {0};
    char text[32] = {0};
    int32_t owner = static_cast<int32_t>(GetFdtVal(k, text, 903));
    int16_t qty = static_cast<int16_t>(GetFdtVal(k, text, 902));
    float value = static_cast<float>(GetFdtVal(k, text, 905));
    int16_t option = static_cast<int16_t>(GetFdtVal(k, text, 904));
    GetFdtVal(k, text, 901);
    text[20] = 0;
    std::memcpy(buf, &owner, 4);
    std::memcpy(buf + 4, text, std::strlen(text));
    std::memcpy(buf + 24, &qty, 2);
    std::memcpy(buf + 26, &value, 4);
    std::memcpy(buf + 30, &option, 2);
    return fdt_.write(buf, sizeof buf);
  }

 private:
  RotatedFile &ndt_, &pdt_, &cdt_, &vtx_, &fdt_;
  int32_t vertices_ = 0;
};

bool valid_run(int32_t first, int32_t last) {
  return first >= 1 && last >= first && last < records().vtx.slots;
}

}  // namespace

NV_EXPORT int32_t SavePipe(int32_t relate_entries, const char* model) {
  auto& r = records();
  if (r.ndt.count <= 0 && r.pdt.count <= 0 && r.cdt.count <= 0) return 0;
  // Counts from 0 to the records held, whatever a writer left in them.
  const int32_t nodes = std::clamp(r.ndt.count, 0, std::max(r.ndt.slots - 1, 0));
  const int32_t links = std::clamp(r.pdt.count, 0, std::max(r.pdt.slots - 1, 0));
  const int32_t customers = std::clamp(r.cdt.count, 0, std::max(r.cdt.slots - 1, 0));

  // A live link must name two nodes of the model; find out before any file
  // is touched, so a refused save leaves every file as it was.
  for (int32_t i = 1; i <= links; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    if (p.FromNode < 1 || p.FromNode > nodes || p.ToNode < 1 || p.ToNode > nodes) return -1;
  }

  RotatedFile cdt, ndt, fdt, pdt, vtx, rdx;
  const bool with_vertices = r.cxy.data || r.pxy.data;
  struct Step {
    RotatedFile* file;
    const char* ext;
    int32_t code;
  };
  const Step steps[] = {
      {&cdt, ".cdt", -6}, {&ndt, ".ndt", -4}, {&fdt, ".fdt", -7}, {&pdt, ".pdt", -1}, {&vtx, ".vtx", -2}};
  std::vector<RotatedFile*> made;
  for (const Step& s : steps) {
    if (s.file == &vtx && !with_vertices) continue;
    if (!s.file->create(model_file(model, s.ext))) {
      // Nothing is written yet: put every previous file back.
      s.file->restore();
      for (RotatedFile* m : made) m->restore();
      return s.code;
    }
    made.push_back(s.file);
  }
  // The fitting file's 4-byte version header is left zero.
  const unsigned char zero4[4] = {0, 0, 0, 0};
  fdt.write(zero4, 4);

  std::vector<int32_t> node_map, link_map;
  try {
    node_map.assign(static_cast<size_t>(nodes) + 1, 0);
    link_map.assign(static_cast<size_t>(links) + 1, 0);
  } catch (const std::bad_alloc&) {
    return -5;
  }

  NetworkWriter w(ndt, pdt, cdt, vtx, fdt);
  int32_t next_node = 0, next_link = 0;
  bool rdx_open = false;
  char fittings_text[32];
  const int32_t fitting_count = std::max(0, static_cast<int32_t>(GetFdtVal(0, fittings_text, 907)));

  for (int32_t i = 1; i <= links; ++i) {
    Pdt& link = r.pdt.data[i];
    if (link.DataChanged < 0) continue;
    Pdt copy = link;
    for (int32_t* end : {&copy.FromNode, &copy.ToNode}) {
      const int32_t ni = *end;
      if (node_map[ni] == 0) {
        node_map[ni] = ++next_node;
        Ndt node = r.ndt.data[ni];
        if (node.DataChanged < 0) node.DataChanged = 1;
        if (!w.write_node(node)) return -4;
        if (node.ProfileDataType != 0) {
          if (!rdx_open) {
            if (!rdx.create(model_file(model, ".rdx"))) return -8;
            rdx_open = true;
          }
          char text[257], value[41];
          int32_t k = FindRdx(relate_entries, node.Name, text, value);
          unsigned char rec[336];
          if (k > 0 && rdx_file_record(k, rec) && !rdx.write(rec, sizeof rec)) return -8;
        }
      }
      *end = node_map[ni];
    }
    if (r.pxy.data && i < r.pxy.slots) {
      const PXY& d = r.pxy.data[i];
      if (link.GraphicLineStyle == 1 || link.GraphicLineStyle == 2) {
        if (valid_run(d.LastVertex, d.LastVertex)) {
          int32_t k = w.write_vertex(r.vtx.data[d.LastVertex]);
          if (!k) return -2;
          copy.FirstVertexRecord = k;
        }
      } else if (link.GraphicLineStyle == 4 && valid_run(d.FirstVertex, d.LastVertex)) {
        int32_t first = 0, last = 0;
        for (int32_t v = d.FirstVertex; v <= d.LastVertex; ++v) {
          last = w.write_vertex(r.vtx.data[v]);
          if (!last) return -2;
          if (!first) first = last;
        }
        copy.FirstVertexRecord = first;
        copy.LastVertexRecord = last;
      }
    }
    // A count past a byte is written back as the file held it (the solve
    // refuses it until it is set again), with every fitting of the link.
    int16_t file_count = 0;
    const bool past_byte = file_byte_value(link, offsetof(Pdt, FittingsAttached), file_count);
    if (link.FittingsAttached != 0 || past_byte) {
      int32_t found = 0;
      double sum = 0;
      const float diameter = static_cast<float>(GetPdtVal(i, nullptr, 93));
      const int16_t equation = static_cast<int16_t>(std::abs(link.Equation));
      const int32_t most = past_byte ? fitting_count : link.FittingsAttached;
      for (int32_t k = 1; k <= fitting_count && found < most; ++k) {
        char key[32] = {0};
        if (static_cast<int32_t>(GetFdtVal(k, key, 903)) != link.InternalID) continue;
        if (!w.write_fitting(k)) return -7;
        ++found;
        GetFdtVal(k, key, 901);
        int16_t row = static_cast<int16_t>(GetFLutVal(0, key, 0));
        float one = row > 0 ? CalcEqLFtgNo(diameter, equation, row) : -1;
        if (one > 0) sum += one * GetFdtVal(k, key, 902);
      }
      if (!past_byte && found < link.FittingsAttached) {
        link.FittingsAttached = static_cast<uint8_t>(found);
        link.EquivalentLength = static_cast<float>(sum);
      }
      copy.FittingsAttached = link.FittingsAttached;
      copy.EquivalentLength = link.EquivalentLength;
    }
    if (!w.write_link(copy)) return -1;
    link_map[i] = ++next_link;
  }

  for (int32_t i = 1; i <= customers; ++i) {
    const Cdt& c = r.cdt.data[i];
    if (c.DataChanged < 0) continue;
    Cdt copy = c;
    const bool known_link = c.PipeRecord >= 1 && c.PipeRecord <= links;
    if (links <= 0 || !known_link) {
      // A link index outside the model is kept as an unassigned customer.
      copy.PipeRecord = 0;
    } else {
      if (link_map[c.PipeRecord] == 0) continue;  // its link is deleted
      copy.PipeRecord = link_map[c.PipeRecord];
    }
    if (!w.write_customer(copy)) return -6;
    if (r.cxy.data && i < r.cxy.slots && c.ServiceLineType == 4) {
      const CXY& d = r.cxy.data[i];
      if (valid_run(d.FirstVertex, d.LastVertex))
        for (int32_t v = d.FirstVertex; v <= d.LastVertex; ++v)
          if (!w.write_vertex(r.vtx.data[v])) return -2;
    }
  }

  const bool ok_c = cdt.close(), ok_n = ndt.close(), ok_f = fdt.close(), ok_p = pdt.close();
  const bool ok_v = vtx.close(), ok_r = rdx.close();
  if (!ok_c) return -6;
  if (!ok_n) return -4;
  if (!ok_p) return -1;
  if (!ok_v) return -2;
  if (!ok_f) return -7;
  if (!ok_r) return -8;
  return next_link;
}
