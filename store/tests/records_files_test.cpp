// The network record files: round trip of a model built through the
// exports, the on-file layout checked byte by byte from the format's offset
// tables, the backup order, and readers given bad files.
#include <cmath>
#include <cstring>
#include <map>

#include "records_test_util.h"

using records_test::read_bytes;
using records_test::RecordsTest;
using records_test::write_bytes;

namespace {

const int kNodeCodes[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315,
                          316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 328, 329, 330, 331,
                          332, 333, 341, 345, 346, 348, 350, 359, 360, 362, 363, 364, 365, 366, 367,
                          368, 369, 370, 371, 372, 375, 376, 377, 380, 381, 382, 383, 397};
const int kLinkCodes[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 16,
                          17,  18,  19,  22,  23,  24,  25,  26,  27,  28,  29,  30,  32,  33,  34, 35,
                          38,  39,  40,  43,  49,  50,  51,  58,  59,  60,  61,  62,  63,  65,  68, 69,
                          70,  76,  81,  82,  83,  84,  87,  92,  93,  94,  95,  96,  97,  98,  99, 100,
                          101, 103, 104, 105, 106, 107, 108, 120, 126, 130, 131, 132, 133, 136, 137};
const int kCustomerCodes[] = {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 416,
                              417, 418, 419, 420, 421, 422, 425, 426, 427, 431, 433, 435, 436, 437, 442,
                              443, 444, 445, 446, 447, 448, 450, 451, 452, 454, 456, 460, 497};

// Every field of every record by its code, texts included.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> s;
  char buf[300];
  auto put = [&](const std::string& key, double v) {
    char num[64];
    std::snprintf(num, sizeof num, "%.17g|", v);
    s[key] = num + std::string(buf);
  };
  const int nodes = static_cast<int>(GetNdtVal(0, nullptr, 368));
  for (int i = 1; i <= nodes; ++i)
    for (int c : kNodeCodes) {
      buf[0] = 0;
      put("N" + std::to_string(i) + ":" + std::to_string(c), GetNdtVal(i, buf, c));
    }
  const int links = static_cast<int>(GetPdtVal(0, nullptr, 100));
  for (int i = 1; i <= links; ++i)
    for (int c : kLinkCodes) {
      buf[0] = 0;
      put("P" + std::to_string(i) + ":" + std::to_string(c), GetPdtVal(i, buf, c));
    }
  const int customers = static_cast<int>(GetCdtVal(0, nullptr, 448));
  for (int i = 1; i <= customers; ++i)
    for (int c : kCustomerCodes) {
      buf[0] = 0;
      put("C" + std::to_string(i) + ":" + std::to_string(c), GetCdtVal(i, buf, c));
    }
  const int vertices = static_cast<int>(GetVtxVal(0, 807));
  for (int i = 1; i <= vertices; ++i)
    for (int c : {801, 802, 803, 804, 805}) {
      buf[0] = 0;
      put("V" + std::to_string(i) + ":" + std::to_string(c), GetVtxVal(i, c));
    }
  return s;
}

const char* kExts[] = {".ndt", ".pdt", ".cdt", ".vtx", ".fdt", ".rdx"};

}  // namespace

class FilesTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    SetBaseCond(14.73f, 60, "PSIA", "F", "CP", "");
  }

  // Nodes, then links (straight, arc, polyline, regulator, valve,
  // compressor), then customers with and without service lines, then
  // fittings and relate entries. Vertices are added in the order a save
  // writes them, so indexes survive the round trip.
  void build_fixture() {
    int a = add_node("100", 0, 0, 1);
    int b = add_node("101", 100, 0, 2);
    int c = add_node("102", 100, 100, 3);
    int d = add_node("REG OUT", 200, 100);
    int e = add_node("V2", 200, 200);
    int f = add_node("C3", 300, 200);
    SetNdtVal(a, 302, "", 60);
    SetNdtVal(a, 303, "", 0);
    SetNdtVal(a, 331, "", 1);  // has a relate entry
    SetNdtVal(b, 305, "", 125.5);
    SetNdtVal(b, 306, "", 1);
    SetNdtVal(b, 311, "", 1);
    SetNdtVal(c, 380, "", 12.5);
    SetNdtVal(c, 381, "", 1);
    SetNdtVal(d, 359, "20230102", 0);
    SetNdtVal(e, 314, "", 55);
    SetNdtVal(f, 367, "", -4);

    int straight = add_link(a, b);
    SetPdtVal(straight, 43, "MAIN-001", 0);
    SetPdtVal(straight, 9, "", 100);
    SetPdtVal(straight, 18, "", 2);
    SetPdtVal(straight, 83, "", 9);
    int arc = add_link(b, c);
    int arc_id = static_cast<int>(GetPdtVal(arc, nullptr, 1));
    int av = add_vertex(arc_id, 8, 70.71067811865476, M_PI / 2);
    SetPdtVal(arc, 28, "", 2);
    UpdatePXY(arc, 0, av, 0);
    add_polyline(c, d, {{150, 100}, {150, 150}, {180, 120}});
    int reg = add_link(d, e, 1);
    SetPdtVal(reg, 7, "REG-2IN", 0);
    SetPdtVal(reg, 5, "", 4);
    int valve = add_link(e, f, 3);
    SetPdtVal(valve, 6, "", 1);
    int comp = add_link(f, a, 2);
    SetPdtVal(comp, 11, "", 0.8);

    int c1 = add_customer(straight, 50, 10);
    int c1_id = static_cast<int>(GetCdtVal(c1, nullptr, 401));
    int s1 = add_vertex(c1_id, 1, 50, 5);
    int s2 = add_vertex(c1_id, 3, 50, 1);
    SetCdtVal(c1, 418, "", 4);
    UpdateCXY(c1, s1, s2, 0, 0);
    SetCdtVal(c1, 422, "CUST-A", 0);
    SetCdtVal(c1, 404, "", 2.5);
    int c2 = add_customer(0, 400, 400);  // unassigned
    SetCdtVal(c2, 419, "", 1);
    SetCdtVal(c2, 420, "", c1_id);
    SetPdtVal(straight, 22, "", 1);

    const int sid = static_cast<int>(GetPdtVal(straight, nullptr, 1));
    ASSERT_EQ(ReallocFdt(2), 1);
    for (int k = 1; k <= 2; ++k) {
      SetFdtVal(k, 903, "", sid);
      SetFdtVal(k, 901, k == 1 ? "ELL-90" : "TEE", 0);
      SetFdtVal(k, 902, "", k);
      SetFdtVal(k, 905, "", 0.5 * k);
    }
    PutRdx(1, "100", "relate text", "42");
    SetNdtVal(0, 370, "", 102);  // as naming the nodes with GetNextNode keeps it
  }

  void save_ok() { ASSERT_EQ(SavePipe(11, model_.c_str()), 6); }

  void reload() {
    FreeModel();
    read_model();
    ReadRdx(11, model_.c_str());
  }
};

TEST_F(FilesTest, RoundTripKeepsEveryFieldAndSecondSaveIsIdentical) {
  build_fixture();
  auto before = snapshot();
  save_ok();
  std::map<std::string, std::vector<unsigned char>> first;
  for (const char* e : kExts) first[e] = read_bytes(file(e));
  reload();
  auto after = snapshot();
  for (auto& k : after) {
    if (!before.count(k.first)) continue;
    const std::string& key = k.first;
    EXPECT_EQ(k.second, before[key]) << key;
  }
  EXPECT_EQ(before.size(), after.size());
  // The saved link knows its vertex records.
  EXPECT_EQ(GetPdtVal(3, nullptr, 139), 2);
  EXPECT_EQ(GetPdtVal(3, nullptr, 140), 4);

  ASSERT_EQ(SavePipe(11, model_.c_str()), 6);
  for (const char* e : kExts) {
    EXPECT_EQ(read_bytes(file(e)), first[e]) << "second save differs: " << e;
    EXPECT_EQ(read_bytes(file(e) + ".bak"), first[e]) << "backup is not the first save: " << e;
  }
}

TEST_F(FilesTest, GoldenBytesFromTheFileLayout) {
  int a = add_node("ALPHA", 1234.5, -77.25, 3.5f);
  int b = add_node("B", 0, 0);
  SetNdtVal(a, 303, "", 1);
  SetNdtVal(a, 311, "", 7);
  SetNdtVal(a, 302, "", 42.5);
  SetNdtVal(a, 332, "", 3);  // also stamps 20240307
  int l = add_link(a, b, 3);
  SetPdtVal(l, 43, "L-1", 0);
  SetPdtVal(l, 83, "", 0x01020304);
  SetPdtVal(l, 28, "", 4);
  int lid = static_cast<int>(GetPdtVal(l, nullptr, 1));
  int v = add_vertex(lid, 0, 5.5, 6.5, 7.5f);
  UpdatePXY(l, v, v, 0);
  int c = add_customer(l, 10, 20);
  SetCdtVal(c, 422, "CUSTOMER-LINK", 0);
  SetCdtVal(c, 426, "", 1);
  ASSERT_EQ(SavePipe(0, model_.c_str()), 1);

  auto i32 = [](const std::vector<unsigned char>& b, size_t o) {
    int32_t v;
    std::memcpy(&v, b.data() + o, 4);
    return v;
  };
  auto i16 = [](const std::vector<unsigned char>& b, size_t o) {
    int16_t v;
    std::memcpy(&v, b.data() + o, 2);
    return v;
  };
  auto f32 = [](const std::vector<unsigned char>& b, size_t o) {
    float v;
    std::memcpy(&v, b.data() + o, 4);
    return v;
  };
  auto f64 = [](const std::vector<unsigned char>& b, size_t o) {
    double v;
    std::memcpy(&v, b.data() + o, 8);
    return v;
  };
  auto text = [](const std::vector<unsigned char>& b, size_t o, size_t w) {
    return std::string(reinterpret_cast<const char*>(b.data() + o), w);
  };

  auto nd = read_bytes(file(".ndt"));
  ASSERT_EQ(nd.size(), 2u * 220);
  EXPECT_EQ(i32(nd, 0), 1);
  EXPECT_EQ(text(nd, 4, 40), std::string("ALPHA") + std::string(35, '\0'));
  EXPECT_EQ(f32(nd, 44), 42.5f);
  EXPECT_EQ(i16(nd, 48), 1) << "byte field as int16";
  EXPECT_EQ(text(nd, 50, 10), std::string("PSIG") + std::string(6, '\0'));
  EXPECT_EQ(i16(nd, 92), 7);
  EXPECT_EQ(f64(nd, 130), 1234.5);
  EXPECT_EQ(f64(nd, 138), -77.25);
  EXPECT_EQ(f32(nd, 146), 3.5f);
  EXPECT_EQ(i16(nd, 198), 3);
  EXPECT_EQ(text(nd, 200, 8), "20240307");
  EXPECT_EQ(text(nd, 220 + 4, 2), std::string("B") + '\0');

  auto pd = read_bytes(file(".pdt"));
  ASSERT_EQ(pd.size(), 280u);
  EXPECT_EQ(i32(pd, 0), lid);
  EXPECT_EQ(i32(pd, 4), 1);
  EXPECT_EQ(i32(pd, 8), 2);
  EXPECT_EQ(i16(pd, 12), 3);
  EXPECT_EQ(text(pd, 18, 20), std::string("4 STEEL") + std::string(13, '\0'));
  EXPECT_EQ(i16(pd, 170), 4);
  EXPECT_EQ(text(pd, 178, 20), std::string("L-1") + std::string(17, '\0'));
  EXPECT_EQ(i32(pd, 228), 1) << "first vertex record";
  EXPECT_EQ(i32(pd, 232), 1) << "last vertex record";
  EXPECT_EQ(i32(pd, 256), 0x01020304);

  auto cd = read_bytes(file(".cdt"));
  ASSERT_EQ(cd.size(), 214u);
  EXPECT_EQ(i32(cd, 0), 1);
  EXPECT_EQ(text(cd, 4, 20), std::string(20, '\0'));
  EXPECT_EQ(i32(cd, 24), 1);
  EXPECT_EQ(f64(cd, 48), 10);
  EXPECT_EQ(f64(cd, 56), 20);
  EXPECT_EQ(text(cd, 132, 40), std::string("CUSTOMER-LINK") + std::string(27, '\0'));
  EXPECT_EQ(f32(cd, 178), 1.0f);

  auto vx = read_bytes(file(".vtx"));
  ASSERT_EQ(vx.size(), 26u);
  EXPECT_EQ(i32(vx, 0), lid);
  EXPECT_EQ(i16(vx, 4), 0);
  EXPECT_EQ(f64(vx, 6), 5.5);
  EXPECT_EQ(f64(vx, 14), 6.5);
  EXPECT_EQ(f32(vx, 22), 7.5f);

  auto fd = read_bytes(file(".fdt"));
  EXPECT_EQ(fd, std::vector<unsigned char>(4, 0)) << "no fittings: the zero header only";
}

TEST_F(FilesTest, FittingRecordsAndMissingFittings) {
  build_fixture();
  SetPdtVal(1, 18, "", 3);  // three claimed, two exist
  save_ok();
  auto fd = read_bytes(file(".fdt"));
  ASSERT_EQ(fd.size(), 4u + 2 * 32);
  int32_t owner;
  std::memcpy(&owner, fd.data() + 4, 4);
  EXPECT_EQ(owner, GetPdtVal(1, nullptr, 1));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fd.data()) + 8), "ELL-90");
  int16_t qty;
  std::memcpy(&qty, fd.data() + 4 + 32 + 24, 2);
  EXPECT_EQ(qty, 2);
  EXPECT_EQ(GetPdtVal(1, nullptr, 18), 2) << "corrected to the fittings found";
}

TEST_F(FilesTest, BackupOrder) {
  build_fixture();
  write_bytes(file(".ndt"), {1, 2, 3});
  write_bytes(file(".ndt.bak"), {9, 9});
  save_ok();
  EXPECT_EQ(read_bytes(file(".ndt.bak")), (std::vector<unsigned char>{1, 2, 3}));
}

TEST_F(FilesTest, SaveDropsDeletedAndUnusedItems) {
  build_fixture();
  int lone = add_node("LONE", 9, 9);
  DelNode(1);  // still used by live links: saved with Data Changed 1
  int doomed = add_customer(6, 0, 0);
  DelPipe(6);
  (void)lone;
  (void)doomed;
  ASSERT_EQ(SavePipe(11, model_.c_str()), 5);
  reload();
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 6) << "the unused node is not saved";
  EXPECT_EQ(GetNdtVal(1, nullptr, 332), 1);
  EXPECT_EQ(GetCdtVal(0, nullptr, 448), 2) << "the deleted link's customer is not saved";
}

TEST_F(FilesTest, SaveRefusesALinkWithoutItsNodesAndKeepsTheFiles) {
  build_fixture();
  save_ok();
  auto before = read_bytes(file(".pdt"));
  SetPdtVal(2, 82, "", 99);
  EXPECT_EQ(SavePipe(11, model_.c_str()), -1);
  EXPECT_EQ(read_bytes(file(".pdt")), before);
  SetPdtVal(2, 82, "", 0);
  EXPECT_EQ(SavePipe(11, model_.c_str()), -1);
}

TEST_F(FilesTest, FailedCreationPutsThePreviousFilesBack) {
  build_fixture();
  save_ok();
  auto ndt = read_bytes(file(".ndt"));
  auto cdt = read_bytes(file(".cdt"));
  // A folder where the fitting file should go cannot be created as a file.
  std::filesystem::remove(file(".fdt"));
  std::filesystem::remove(file(".fdt.bak"));
  std::filesystem::create_directory(file(".fdt"));
  std::filesystem::create_directories(file(".fdt.bak") + "/x");
  EXPECT_EQ(SavePipe(11, model_.c_str()), -7);
  EXPECT_EQ(read_bytes(file(".ndt")), ndt);
  EXPECT_EQ(read_bytes(file(".cdt")), cdt);
}

TEST_F(FilesTest, ReadersTieVerticesAndDeriveLengths) {
  build_fixture();
  save_ok();
  reload();
  int32_t first = -1, last = -1;
  GetPXY(3, &first, &last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
  GetPXY(2, &first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  // Straight link 100 ft of 1-ft coordinates; drawn length stored on reading.
  EXPECT_NEAR(GetPdtVal(1, nullptr, 119), std::sqrt(100.0 * 100 + 1), 1e-3);
  EXPECT_EQ(GetCdtVal(1, nullptr, 451), 5);
  EXPECT_EQ(GetCdtVal(1, nullptr, 452), 6);
  EXPECT_EQ(GetCdtVal(2, nullptr, 460), 1);
  EXPECT_EQ(GetNdtVal(1, nullptr, 370), 102) << "highest numeric node name";
}

TEST_F(FilesTest, PolylineWithoutVerticesBecomesStraight) {
  build_fixture();
  save_ok();
  write_bytes(file(".vtx"), {});
  reload();
  EXPECT_EQ(GetPdtVal(3, nullptr, 28), 0);
  EXPECT_EQ(GetPdtVal(2, nullptr, 28), 0);
  EXPECT_EQ(GetCdtVal(1, nullptr, 418), 0);
}

TEST_F(FilesTest, CalibrationIsClearedForVersionTen) {
  build_fixture();
  save_ok();
  FreeModel();
  ASSERT_GE(ReadNdt(model_.c_str(), 0, 10.0f), 0);
  EXPECT_EQ(GetNdtVal(3, nullptr, 380), 0);
  EXPECT_EQ(GetNdtVal(3, nullptr, 381), 0);
  FreeModel();
  ASSERT_GE(ReadNdt(model_.c_str(), 0, 10.1f), 0);
  EXPECT_EQ(GetNdtVal(3, nullptr, 380), 12.5);
}

// ------------------------------------------------------------- bad input

namespace {

std::vector<unsigned char> node_record(int id, const char* name) {
  std::vector<unsigned char> r(220, 0);
  std::memcpy(r.data(), &id, 4);
  std::memcpy(r.data() + 4, name, std::strlen(name));
  return r;
}

std::vector<unsigned char> link_record(int id, int from, int to) {
  std::vector<unsigned char> r(280, 0);
  std::memcpy(r.data(), &id, 4);
  std::memcpy(r.data() + 4, &from, 4);
  std::memcpy(r.data() + 8, &to, 4);
  return r;
}

std::vector<unsigned char> customer_record(int id, int pipe) {
  std::vector<unsigned char> r(214, 0);
  std::memcpy(r.data(), &id, 4);
  std::memcpy(r.data() + 24, &pipe, 4);
  return r;
}

template <class... R>
std::vector<unsigned char> cat(const R&... parts) {
  std::vector<unsigned char> out;
  (out.insert(out.end(), parts.begin(), parts.end()), ...);
  return out;
}

}  // namespace

TEST_F(FilesTest, NodeFilesBad) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int32_t expect;
    int32_t count;
  };
  auto two = cat(node_record(1, "7"), node_record(2, "1200A"), node_record(4, "2000000000"));
  std::vector<unsigned char> short_tail = cat(two, node_record(3, "A12"));  // A12: no number
  short_tail.resize(short_tail.size() - 2);                                 // the unused tail left unwritten
  std::vector<unsigned char> cut = two;
  cut.resize(2 * 220 + 100);
  const Case cases[] = {
      {"three records", two, 1200, 3},
      {"last record without its unused tail", short_tail, 1200, 4},
      {"cut inside a record", cut, -2, 0},
      {"empty file", {}, 0, 0},
      {"one byte", {1}, -2, 0},
  };
  for (const Case& c : cases) {
    write_bytes(file(".ndt"), c.bytes);
    FreeModel();
    EXPECT_EQ(ReadNdt(model_.c_str(), 0, 10.1f), c.expect) << c.what;
    EXPECT_EQ(GetNdtVal(0, nullptr, 368), c.expect == -2 ? -1 : c.count) << c.what;
  }
  std::filesystem::remove(file(".ndt"));
  FreeModel();
  EXPECT_EQ(ReadNdt(model_.c_str(), 0, 10.1f), -2) << "missing file";
}

TEST_F(FilesTest, LinkFilesNamingNodesOutOfRange) {
  write_bytes(file(".ndt"), cat(node_record(1, "A"), node_record(2, "B"), node_record(3, "C")));
  write_bytes(file(".vtx"), {});
  struct Case {
    const char* what;
    int from, to;
    int32_t expect;
  };
  const Case cases[] = {
      {"valid", 1, 3, 7},
      {"node zero", 0, 1, -103},
      {"negative", 1, -4, -103},
      {"above the count", 4, 1, -103},
  };
  for (const Case& c : cases) {
    write_bytes(file(".pdt"), cat(link_record(5, 1, 2), link_record(7, 2, 3), link_record(6, c.from, c.to)));
    FreeModel();
    ASSERT_EQ(ReadNdt(model_.c_str(), 0, 10.1f), 0);
    ASSERT_EQ(ReadVtx(model_.c_str(), 0), 0);
    EXPECT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 0), c.expect) << c.what;
  }
  // A cut link file and one whose records are all zeros.
  std::vector<unsigned char> cut = link_record(5, 1, 2);
  cut.resize(200);
  write_bytes(file(".pdt"), cut);
  FreeModel();
  ReadNdt(model_.c_str(), 0, 10.1f);
  EXPECT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 0), -2);
  write_bytes(file(".pdt"), std::vector<unsigned char>(280 * 2, 0));
  EXPECT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 0), -101) << "a zero record is no link";
  std::filesystem::remove(file(".pdt"));
  EXPECT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 0), -2);
  EXPECT_EQ(FreeModel(), 0);
}

TEST_F(FilesTest, CustomerAndVertexFilesBad) {
  write_bytes(file(".ndt"), cat(node_record(1, "A"), node_record(2, "B")));
  write_bytes(file(".pdt"), link_record(5, 1, 2));
  write_bytes(file(".vtx"), std::vector<unsigned char>(25, 0));
  FreeModel();
  ReadNdt(model_.c_str(), 0, 10.1f);
  EXPECT_EQ(ReadVtx(model_.c_str(), 0), -4) << "cut vertex file";
  std::filesystem::remove(file(".vtx"));
  EXPECT_EQ(ReadVtx(model_.c_str(), 0), 0) << "a missing vertex file is an empty one";
  ASSERT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 0), 5);

  write_bytes(file(".cdt"), cat(customer_record(1, 1), customer_record(2, -5), customer_record(3, 2)));
  EXPECT_EQ(ReadCdt(model_.c_str(), 0), 3);
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 1);
  EXPECT_EQ(GetCdtVal(2, nullptr, 433), 0) << "negative link index: unassigned";
  EXPECT_EQ(GetCdtVal(3, nullptr, 433), 0) << "above the link count: unassigned";
  std::vector<unsigned char> cut = customer_record(4, 1);
  cut.resize(150);
  write_bytes(file(".cdt"), cut);
  EXPECT_EQ(ReadCdt(model_.c_str(), 0), -2);
}

TEST_F(FilesTest, GarbageFilesNeverCrash) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 20; ++round) {
    for (auto [ext, size] : {std::pair{".ndt", 220 * 7}, std::pair{".pdt", 280 * 5},
                             std::pair{".cdt", 214 * 4}, std::pair{".vtx", 26 * 9}}) {
      std::vector<unsigned char> b(static_cast<size_t>(size) + rng() % 3);
      for (auto& x : b) x = static_cast<unsigned char>(rng());
      write_bytes(file(ext), b);
    }
    FreeModel();
    ReadNdt(model_.c_str(), 0, 10.1f);
    ReadVtx(model_.c_str(), 0);
    ReadPdt(model_.c_str(), 1, "PSIG", 0);
    ReadCdt(model_.c_str(), 0);
    // Whatever was read can be used and saved without harm.
    char buf[300];
    for (int i = 0; i <= 7; ++i) {
      GetNdtVal(i, buf, 301);
      GetNdtVal(i, buf, 375);
      GetPdtVal(i, buf, 2);
      GetPdtVal(i, buf, 119);
      GetCdtVal(i, buf, 402);
      GetCdtVal(i, buf, 454);
    }
    SavePipe(0, (model_ + "_out").c_str());
  }
  EXPECT_EQ(FreeModel(), 0);
}
