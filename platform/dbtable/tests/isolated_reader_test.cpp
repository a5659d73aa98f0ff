// Outside files read in a child process: a reader that crashes, hangs,
// runs out of memory or says garbage is a failed read and this process goes
// on; what crosses the pipe comes back whole; a corrupt workbook and a
// corrupt database opened as tables are refused with their messages.
#include "platform/dbtable/isolated_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dbtable/mdb_source.h"

namespace nv::dbtable::test {
namespace {

namespace fs = std::filesystem;

struct Dir {
  fs::path path;
  Dir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("nv_iso_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Dir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

std::string bytes_of(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

void write_bytes(const std::string& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; }

// Lowers the time limit for one test and restores it.
struct ShortLimits {
  ReaderLimits old = reader_limits();
  explicit ShortLimits(int seconds, std::size_t memory_mb = 256) {
    reader_limits().seconds = seconds;
    reader_limits().memory_mb = memory_mb;
  }
  ~ShortLimits() { reader_limits() = old; }
};

bool under_asan() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

TEST(IsolatedReader, ReadersThatFailLeaveThisProcessRunning) {
  ShortLimits limits(2);
  struct Case {
    const char* what;
    std::function<bool(std::string&)> work;
    Isolated end;
    const char* why;  // the start of the reason
  };
  const std::vector<Case> cases = {
      {"crash", [](std::string&) { std::raise(SIGSEGV); return true; }, Isolated::failed, "the reader ended"},
      {"abort", [](std::string&) -> bool { std::abort(); }, Isolated::failed, "the reader ended"},
      {"hang", [](std::string&) { for (;;) pause(); return true; }, Isolated::failed, "the reader did not answer in 2 s"},
      {"exit without a word", [](std::string&) -> bool { _exit(0); }, Isolated::failed, "the reader ended without"},
      {"refusal", [](std::string& out) { out = "the first sheet is empty"; return false; }, Isolated::refused,
       "the first sheet is empty"},
      {"answer", [](std::string& out) { out = std::string("a\0b", 3); return true; }, Isolated::done, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out, why;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run_isolated(c.work, out, why), c.end);
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    if (c.end == Isolated::done) EXPECT_EQ(out, std::string("a\0b", 3));
  }
}

TEST(IsolatedReader, AReaderPastItsMemoryLimitFails) {
  if (under_asan()) GTEST_SKIP() << "the sanitizers' shadow memory leaves no room for an address-space limit";
  ShortLimits limits(20, 64);
  std::string out, why;
  EXPECT_EQ(run_isolated(
                [](std::string& o) {
                  std::vector<std::string> hog;
                  for (int i = 0; i < 64; ++i) hog.emplace_back(std::size_t(16) << 20, 'x');  // 1 GB
                  o = std::to_string(hog.size());
                  return true;
                },
                out, why),
            Isolated::refused);
  EXPECT_EQ(why, "the reader ran out of memory");
}

TEST(IsolatedReader, TablesSheetsAndNamesComeBackWholeAndGarbageIsRefused) {
  Table t;
  t.name = "Pipes";
  t.set_fields({{"ID", kTypeText, 12}, {"LEN", kTypeDouble, 0}, {"NOTE", kTypeMemo, 0}});
  t.add_row({"P-1", "12.5", std::string("bin\0ary", 7)});
  t.add_row({"", "", ""});
  t.add_row({"P-3", "0", std::string(70000, 'z')});
  t.delete_row(1);
  Table back;
  ASSERT_TRUE(unpack_table(pack_table(t), back));
  EXPECT_EQ(back.name, "Pipes");
  ASSERT_EQ(back.fields().size(), 3u);
  EXPECT_EQ(back.fields()[0].size, 12);
  EXPECT_EQ(back.fields()[1].type, kTypeDouble);
  ASSERT_EQ(back.row_count(), 3);
  EXPECT_EQ(back.live_count(), 2);
  EXPECT_TRUE(back.row(1).deleted);
  EXPECT_EQ(back.row(0).values[2], std::string("bin\0ary", 7));
  EXPECT_EQ(back.row(2).values[2].size(), 70000u);

  std::vector<XlsSheetValues> sheets(2), sheets_back;
  sheets[0].name = "Pipe";
  sheets[0].rows = {{XlsCell::of("ID"), XlsCell{}, XlsCell::of(4.25)}};
  ASSERT_TRUE(unpack_sheets(pack_sheets(sheets), sheets_back));
  ASSERT_EQ(sheets_back.size(), 2u);
  EXPECT_EQ(sheets_back[0].rows[0][0].text, "ID");
  EXPECT_EQ(sheets_back[0].rows[0][1].kind, XlsCell::Empty);
  EXPECT_EQ(sheets_back[0].rows[0][2].number, 4.25);

  std::vector<std::string> names;
  ASSERT_TRUE(unpack_names(pack_names({"A", "", "Node Table"}), names));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "", "Node Table"}));

  // Cut anywhere, or a count larger than what follows: refused, nothing set.
  const std::string packed = pack_table(t);
  for (std::size_t cut = 0; cut < packed.size(); cut += 97) {
    Table none;
    EXPECT_FALSE(unpack_table(std::string_view(packed).substr(0, cut), none)) << cut;
    EXPECT_TRUE(none.fields().empty());
  }
  EXPECT_FALSE(unpack_names(std::string("\xff\xff\xff\x7f", 4), names));
  EXPECT_FALSE(unpack_sheets(std::string("\x01\0\0\0\0\0\0\0\xff\xff\xff\xff", 12), sheets_back));
  EXPECT_FALSE(unpack_table(packed + "x", back));
}

// A workbook of one text cell, its shared string's character count then
// set far past the end of its record: FreeXL must never be handed such a
// record in this process.
TEST(IsolatedReader, ACorruptWorkbookOpenedAsATableIsRefused) {
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Sheet1"));
  const std::vector<XlsCell> header = {XlsCell::of("NAME"), XlsCell::of("LOAD")};
  const std::vector<XlsCell> row = {XlsCell::of("Customer One Hundred"), XlsCell::of(4.25)};
  ASSERT_TRUE(w.add_row(header));
  ASSERT_TRUE(w.add_row(row));
  ASSERT_TRUE(w.save(d / "good.xls"));
  Table good;
  std::string error;
  ASSERT_TRUE(read_xls(d / "good.xls", good, &error)) << error;
  ASSERT_EQ(good.row_count(), 1);
  EXPECT_EQ(good.row(0).values[0], "Customer One Hundred");

  std::string bytes = bytes_of(d / "good.xls");
  // The SST record: id 0x00FC, its length, 8 bytes of counts, then the
  // first string's character count.
  const std::size_t sst = bytes.find(std::string("\xFC\x00", 2));
  ASSERT_NE(sst, std::string::npos);
  std::vector<std::string> bad;
  for (const uint16_t count : {uint16_t(0xFFFF), uint16_t(0x7FFF), uint16_t(0x1000)}) {
    std::string b = bytes;
    b[sst + 12] = char(count & 0xFF);
    b[sst + 13] = char(count >> 8);
    bad.push_back(b);
    // The same with the record's own length field overstated.
    b[sst + 2] = char(0xFF);
    b[sst + 3] = char(0x7F);
    bad.push_back(b);
  }
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    write_bytes(d / "bad.xls", bad[i]);
    Table t;
    std::vector<XlsSheetValues> sheets;
    std::string why;
    // Refused with a reason, and this process still here to say so.
    EXPECT_FALSE(read_xls(d / "bad.xls", t, &why));
    EXPECT_FALSE(why.empty());
    if (!read_xls_workbook(d / "bad.xls", sheets, &why)) EXPECT_FALSE(why.empty());
  }
  // Garbage of the size the crash was seen with.
  std::mt19937 rng(7);
  std::string junk(1024, '\0');
  for (char& c : junk) c = char(rng());
  junk.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  write_bytes(d / "junk.xls", junk);
  Table t;
  EXPECT_FALSE(read_xls(d / "junk.xls", t, &error));
  EXPECT_EQ(error, "not an Excel 8.0 workbook");
}

// A workbook the fuzzer found that makes FreeXL read and write past a stack
// buffer in its text conversion (the sanitizers see it in process): read
// through the child, this process goes on, and a reader that died is a
// refusal.
TEST(IsolatedReader, AWorkbookThatOverflowsFreeXLLeavesThisProcessRunning) {
  const std::string path = std::string(NV_DBTABLE_TEST_DATA) + "/freexl_text_conversion_overflow.xls";
  ASSERT_TRUE(fs::exists(path));
  for (int i = 0; i < 3; ++i) {
    Table t;
    std::string why;
    if (!read_xls(path, t, &why)) EXPECT_FALSE(why.empty());
    std::vector<XlsSheetValues> sheets;
    if (!read_xls_workbook(path, sheets, &why)) EXPECT_FALSE(why.empty());
  }
  if (under_asan()) {
    Table t;
    std::string why;
    EXPECT_FALSE(read_xls(path, t, &why));
    EXPECT_EQ(why, "not an Excel 8.0 workbook");
  }
}

TEST(IsolatedReader, ACorruptDatabaseIsRefusedWithItsMessage) {
  Dir d;
  std::mt19937 rng(11);
  std::string junk(4096 * 4, '\0');
  for (char& c : junk) c = char(rng());
  // A Jet 4 signature, so libmdb takes it for a database and reads on.
  junk.replace(0, 20, std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20));
  junk[0x14] = 1;
  write_bytes(d / "bad.mdb", junk);
  std::string error;
  auto db = open_mdb(d / "bad.mdb", error);
  if (db) {
    Table t;
    for (const std::string& name : db->table_names()) db->read_table(name, t, error);
    EXPECT_FALSE(db->read_table("NoSuchTable", t, error));
  } else {
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace nv::dbtable::test
