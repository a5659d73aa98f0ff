// Outside files read in a child process: a reader that crashes, hangs,
// runs out of memory or says garbage is a failed read and this process goes
// on; what crosses the pipe comes back whole; a corrupt workbook and a
// corrupt database opened as tables are refused with their messages.
#include "platform/dbtable/isolated_reader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/dbtable/mdb_source.h"
#include "platform/tests/peak_memory.h"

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

// Keeps each chunk as it came, then hands it on.
struct Chunks : ChunkSink {
  explicit Chunks(ChunkSink* next = nullptr) : next(next) {}
  bool feed(std::string_view chunk) override {
    got.emplace_back(chunk);
    if (!next) return true;
    next->hold_at_most(most());
    return next->feed(chunk);
  }
  std::size_t held() const override { return next ? next->held() : 0; }
  ChunkSink* next;
  std::vector<std::string> got;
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
      {"crash",
       [](std::string&) {
         std::raise(SIGSEGV);
         return true;
       },
       Isolated::failed, "the reader ended"},
      {"abort", [](std::string&) -> bool { std::abort(); }, Isolated::failed, "the reader ended"},
      {"hang",
       [](std::string&) {
         for (;;) pause();
         return true;
       },
       Isolated::failed, "the reader did not answer in 2 s"},
      {"exit without a word", [](std::string&) -> bool { _exit(0); }, Isolated::failed,
       "the reader ended without"},
      {"refusal",
       [](std::string& out) {
         out = "the first sheet is empty";
         return false;
       },
       Isolated::refused, "the first sheet is empty"},
      {"answer",
       [](std::string& out) {
         out = std::string("a\0b", 3);
         return true;
       },
       Isolated::done, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out, why;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run_isolated(c.work, out, why), c.end);
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    if (c.end == Isolated::done) {
      EXPECT_EQ(out, std::string("a\0b", 3));
    }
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
  t.add_row({"P-3", "0", std::string(65535, 'z')});  // the longest a memo holds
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
  EXPECT_EQ(back.row(2).values[2].size(), 65535u);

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
    if (!read_xls_workbook(d / "bad.xls", sheets, &why)) {
      EXPECT_FALSE(why.empty());
    }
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
    if (!read_xls(path, t, &why)) {
      EXPECT_FALSE(why.empty());
    }
    std::vector<XlsSheetValues> sheets;
    if (!read_xls_workbook(path, sheets, &why)) {
      EXPECT_FALSE(why.empty());
    }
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

// The state letter and parent of a process, from its stat line; false
// when there is no such process.
bool stat_of(int pid, char& state, int& parent) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(f, line)) return false;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  return bool(rest >> state >> parent);
}

// The processes this one has started and not yet reaped.
std::set<int> children() {
  std::set<int> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (stat_of(std::stoi(name), state, parent) && parent == getpid()) out.insert(std::stoi(name));
  }
  return out;
}

// Running, not ended (a zombie nobody reaped yet has ended).
bool alive(int pid) {
  char state = 0;
  int parent = 0;
  return pid > 0 && stat_of(pid, state, parent) && state != 'Z' && state != 'X';
}

// Waits up to two seconds for a process to be gone.
bool ends(int pid) {
  for (int i = 0; i < 200 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !alive(pid);
}

const std::string kDateTest = std::string(NV_DBTABLE_TEST_DATA) + "/date_test.mdb";

// One child serves a session's requests, its own state kept between them;
// it ends with the session; one that fails is replaced at the next request,
// and each request has its own time limit.
TEST(IsolatedReader, ASessionKeepsOneChildUntilItEndsAndReplacesOneThatFailed) {
  ShortLimits limits(2);
  auto count = std::make_shared<int>(0);
  IsolatedSession s([count](std::string_view request, Answer& a) {
    if (request == "crash") std::raise(SIGSEGV);
    if (request == "hang")
      for (;;) pause();
    if (request == "refuse") {
      a.why = "no table " + std::string(request);
      return false;
    }
    a.pack().bytes(std::to_string(++*count));  // the child's count, not this process's
    return true;
  });
  auto ask = [&s](std::string_view r, std::string& why) {
    ByteSink said;
    const Isolated end = s.ask(r, said, why);
    return std::make_pair(end, said.bytes);
  };
  std::string why;
  EXPECT_EQ(s.child(), 0);  // none before the first request
  EXPECT_EQ(ask("a", why), std::make_pair(Isolated::done, std::string("1")));
  const int first = s.child();
  EXPECT_TRUE(alive(first));
  EXPECT_EQ(ask("b", why), std::make_pair(Isolated::done, std::string("2")));
  EXPECT_EQ(ask("refuse", why).first, Isolated::refused);
  EXPECT_EQ(why, "no table refuse");
  EXPECT_EQ(ask("c", why), std::make_pair(Isolated::done, std::string("3")));
  EXPECT_EQ(s.child(), first);
  EXPECT_EQ(*count, 0);

  EXPECT_EQ(ask("crash", why).first, Isolated::failed);
  EXPECT_EQ(why.rfind("the reader ended", 0), 0u) << why;
  EXPECT_EQ(s.child(), 0);
  EXPECT_FALSE(children().count(first));
  EXPECT_EQ(ask("d", why), std::make_pair(Isolated::done, std::string("1")));  // a new child
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ask("hang", why).first, Isolated::failed);
  EXPECT_EQ(why, "the reader did not answer in 2 s");
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
  EXPECT_EQ(ask("e", why), std::make_pair(Isolated::done, std::string("1")));
  const int last = s.child();
  s.end();
  EXPECT_EQ(s.child(), 0);
  EXPECT_FALSE(children().count(last));
  EXPECT_FALSE(alive(last));
}

// A session's child, forked or the reader program, dies with the process
// that started it, even when that process never ends the session.
TEST(IsolatedReader, ASessionsChildNeverOutlivesItsProcess) {
  for (const bool program : {false, true}) {
    SCOPED_TRACE(program);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t p = fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
      auto* s = program ? IsolatedSession::tables().release()
                        : new IsolatedSession([](std::string_view, Answer&) { return true; });
      std::string why;
      ByteSink said;
      s->ask(program ? table_request(TableRequest::mdb_list, kDateTest) : std::string(), said, why);
      const int pid = s->child();
      (void)!write(fds[1], &pid, sizeof pid);
      _exit(0);  // the session left as it is
    }
    ::close(fds[1]);
    int pid = 0;
    EXPECT_EQ(read(fds[0], &pid, sizeof pid), ssize_t(sizeof pid));
    ::close(fds[0]);
    int status = 0;
    waitpid(p, &status, 0);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ends(pid));
  }
}

// A large answer streams in chunks and is decoded as they come; a chunk
// that is not whole records fails the read and ends the child.
TEST(IsolatedReader, ATableStreamsInChunksAndAnUnsoundChunkFailsTheRead) {
  const std::set<int> before = children();
  for (const bool garbage : {false, true}) {
    SCOPED_TRACE(garbage);
    TableDecoder read;
    Chunks chunks(&read);
    std::string why;
    const Isolated end = run_isolated(
        [garbage](std::string_view, Answer& a) {
          AnswerRows rows(a);
          for (int i = 0; i < 20000; ++i) {
            std::vector<std::string> v = {"P-" + std::to_string(i), std::string(30, 'x'), ""};
            rows.row(v);
            if (garbage && i == 10000) {
              a.pack().u32(7);  // no such record
              a.send_chunk();
            }
          }
          rows.end("Pipes", {{"ID", kTypeText, 12}, {"NOTE", kTypeText, 40}, {"LEN", kTypeDouble, 0}});
          return true;
        },
        chunks, why);
    Table t;
    if (garbage) {
      EXPECT_EQ(end, Isolated::failed);
      EXPECT_EQ(why, "the reader said nothing sound");
      EXPECT_FALSE(read.finish(t));
      EXPECT_EQ(children(), before);
      continue;
    }
    ASSERT_EQ(end, Isolated::done) << why;
    EXPECT_GT(chunks.got.size(), 10u);
    ASSERT_TRUE(read.finish(t));
    EXPECT_EQ(t.name, "Pipes");
    ASSERT_EQ(t.row_count(), 20000);
    EXPECT_EQ(t.row(19999).values, (std::vector<std::string>{"P-19999", std::string(30, 'x'), ""}));
    EXPECT_EQ(t.fields()[1].size, 40);
  }
  // Rows with another count of values than the fields: refused.
  Packer p;
  pack_row(p, {"a", "b"}, false);
  pack_table_end(p, "T", {{"ONLY", kTypeText, 5}});
  Table t;
  EXPECT_FALSE(unpack_table(p.take(), t));
}

// A workbook's sheet crosses as FreeXL's cells (numbers in binary, texts
// as bytes) and is made a table in this process as each chunk comes: the
// same table as read in process, and a stream cut short, garbled, run on
// past its end or preceded by garbage fails the read.
TEST(IsolatedReader, ASheetStreamsAsItsCellsAndAnUnsoundOneFailsTheRead) {
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Sheet1"));
  const std::string longest(300, 'm');
  const std::vector<std::vector<XlsCell>> rows = {
      {XlsCell::of("ID"), XlsCell::of("LOAD"), XlsCell::of("NOTE"), {}},
      {XlsCell::of("C-1"), XlsCell::of(4.25), XlsCell::of(longest), XlsCell::of(7)},
      {},
      {XlsCell::of(12), {}, XlsCell::of("Caf\xe9"), XlsCell::of(-0.5)},
      {},
  };
  for (const auto& r : rows) ASSERT_TRUE(w.add_row(r));
  ASSERT_TRUE(w.save(d / "sheet.xls"));

  Chunks chunks;
  std::string why;
  ASSERT_EQ(run_isolated([&](std::string_view, Answer& a) { return serve_xls_table(d / "sheet.xls", a); },
                         chunks, why),
            Isolated::done)
      << why;
  std::string stream;
  for (const std::string& c : chunks.got) stream += c;
  SheetDecoder read;
  Table t;
  ASSERT_TRUE(read.feed(stream));
  ASSERT_TRUE(read.finish(t));
  // The names, a column of numbers only a double, a text as wide as its
  // widest or a memo past 255; the empty row between kept, the one after
  // the last left out; "F4" for the column without a name.
  ASSERT_EQ(t.fields().size(), 4u);
  EXPECT_EQ(t.fields()[0].name, "ID");
  EXPECT_EQ(t.fields()[0].type, kTypeText);
  EXPECT_EQ(t.fields()[0].size, 3);
  EXPECT_EQ(t.fields()[1].type, kTypeDouble);
  EXPECT_EQ(t.fields()[2].type, kTypeMemo);
  EXPECT_EQ(t.fields()[3].name, "F4");
  EXPECT_EQ(t.fields()[3].type, kTypeDouble);
  ASSERT_EQ(t.row_count(), 3);
  EXPECT_EQ(t.row(0).values, (std::vector<std::string>{"C-1", "4.25", longest, "7"}));
  EXPECT_EQ(t.row(1).values, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(t.row(2).values, (std::vector<std::string>{"12", "", "Caf\xe9", "-0.5"}));
  Table in_process;
  ASSERT_TRUE(read_xls_in_process(d / "sheet.xls", in_process, &why)) << why;
  ASSERT_EQ(in_process.row_count(), t.row_count());
  for (int32_t r = 0; r < t.row_count(); ++r) EXPECT_EQ(in_process.row(r).values, t.row(r).values);
  Table through_reader;
  ASSERT_TRUE(read_xls(d / "sheet.xls", through_reader, &why)) << why;
  EXPECT_EQ(through_reader.row(2).values, t.row(2).values);

  // Cut anywhere: never a table.
  for (std::size_t cut = 0; cut < stream.size(); ++cut) {
    SheetDecoder part;
    Table none;
    EXPECT_FALSE(part.feed(std::string_view(stream).substr(0, cut)) && part.finish(none)) << cut;
  }
  // Any byte garbled: no harm, and no more columns than a sheet holds.
  for (std::size_t at = 0; at < stream.size(); ++at) {
    for (const char junk : {'\x00', '\x03', '\xff'}) {
      std::string bad = stream;
      bad[at] = junk;
      SheetDecoder garbled;
      Table some;
      if (garbled.feed(bad) && garbled.finish(some)) {
        EXPECT_LE(some.fields().size(), kXlsMaxCols) << at;
        for (int32_t r = 0; r < some.row_count(); ++r)
          EXPECT_EQ(some.row(r).values.size(), some.fields().size());
      }
    }
  }
  // Records after the end.
  SheetDecoder twice;
  EXPECT_FALSE(twice.feed(stream + stream));
  // A reader whose first chunk is garbage: the read fails and its child ends.
  const std::set<int> before = children();
  SheetDecoder after_garbage;
  EXPECT_EQ(run_isolated(
                [&](std::string_view, Answer& a) {
                  a.pack().u32(0x7f7f7f7f);
                  a.send_chunk();
                  return serve_xls_table(d / "sheet.xls", a);
                },
                after_garbage, why),
            Isolated::failed);
  EXPECT_EQ(why, "the reader said nothing sound");
  EXPECT_EQ(children(), before);
}

// An open database has one child, for its table list and every table
// read; closing the database ends it.
TEST(IsolatedReader, AnOpenDatabaseHasOneChildThatEndsWithItsClose) {
  ASSERT_TRUE(fs::exists(kDateTest)) << kDateTest;
  const std::set<int> before = children();
  std::string error;
  auto db = open_mdb(kDateTest, error);
  ASSERT_TRUE(db) << error;
  std::set<int> now = children();
  ASSERT_EQ(now.size(), before.size() + 1);
  // The reader program beside this one serves it, not a fork of this process.
  for (const int pid : now)
    if (!before.count(pid)) {
      EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe").filename(), "nv_table_reader");
    }
  Table in_process;
  ASSERT_TRUE(read_mdb_table_in_process(kDateTest, "DateTest", in_process, error)) << error;
  for (int i = 0; i < 3; ++i) {
    Table t;
    ASSERT_TRUE(db->read_table("DateTest", t, error)) << error;
    EXPECT_EQ(t.name, "DateTest");
    ASSERT_EQ(t.row_count(), in_process.row_count());
    ASSERT_EQ(t.fields().size(), in_process.fields().size());
    for (int32_t r = 0; r < t.row_count(); ++r) EXPECT_EQ(t.row(r).values, in_process.row(r).values);
    EXPECT_FALSE(db->read_table("NoSuchTable", t, error));
    EXPECT_EQ(error, "no table NoSuchTable");
  }
  EXPECT_EQ(children(), now);
  db->close();
  EXPECT_EQ(children(), before);
  EXPECT_FALSE(db->read_table("DateTest", in_process, error));
  // And with the source dropped unclosed.
  db = open_mdb(kDateTest, error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(children().size(), before.size() + 1);
  db.reset();
  EXPECT_EQ(children(), before);
}

using nv::test::PeakMemory;

// A frame of a child's answer as it crosses: its kind, its length as the
// child claims it, little-endian.
std::string frame_head(char kind, uint32_t claimed) {
  std::string h(1, kind);
  for (int i = 0; i < 4; ++i) h += char((claimed >> (8 * i)) & 0xFF);
  return h;
}

// A child's bytes are outside input: a frame claiming more than the child
// ever sends in one is refused before this process holds it, an answer that
// never ends or a few bytes that decode to a large table fail the read at
// this process's own limit, and the next read goes on as ever.
TEST(IsolatedReader, AChildsWordAboutSizesCostsThisProcessNoMoreThanItsLimit) {
  // The child's limit as the program sets it: twice it was the only bound.
  ShortLimits limits(10, ReaderLimits{}.memory_mb);
  reader_limits().held_mb = 16;
  const std::size_t slack = std::size_t(under_asan() ? 400 : 48) << 20;  // the sanitizers keep what is freed
  struct Case {
    const char* what;
    std::function<void(Answer&)> child;  // says what it says, then waits to be ended
    bool sheet;                          // decoded as a sheet, else as a table
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a frame claiming 1.5 GB, then a few bytes",
       [](Answer& a) { a.raw(frame_head('C', 0x60000000) + std::string(1000, '\0')); }, false,
       "the reader said nothing sound"},
      {"a frame claiming nearly 4 GiB", [](Answer& a) { a.raw(frame_head('C', 0xFFFFFFF0)); }, false,
       "the reader said nothing sound"},
      {"a refusal of 2 GB",
       [](Answer& a) {
         a.raw(frame_head('R', 0x80000000));
         const std::string block(std::size_t(1) << 20, 'x');
         for (int i = 0; i < 2048; ++i) a.raw(block);
       },
       false, "the reader said nothing sound"},
      {"rows without end",
       [](Answer& a) {
         AnswerRows rows(a);
         for (;;) {
           std::vector<std::string> v = {"P-1", std::string(30, 'x'), "12.5"};
           rows.row(v);
         }
       },
       false, "the reader said more than a read may hold"},
      {"a chunk's parts without end",
       [](Answer& a) {
         const std::string part =
             frame_head('P', uint32_t(Answer::kFrameMost)) + std::string(Answer::kFrameMost, 'p');
         for (;;) a.raw(part);
       },
       false, "the reader said more than a read may hold"},
      {"a sheet of 256 columns, 65,534 empty rows and one cell (131 KB)",
       [](Answer& a) {
         Packer& p = a.pack();
         p.u8(1);  // the sheet's columns
         p.u16(256);
         for (int r = 0; r < 65534; ++r) {
           p.u8(2);  // a row, then its end
           p.u8(0);
         }
         p.u8(2);  // a row of one whole number in the first column
         p.u8(1);
         p.u16(0);
         p.u32(7);
         p.u8(0);
         p.u8(3);  // the sheet's end
         a.finish();
       },
       true, "the reader said more than a read may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<int> before = children();
    TableDecoder table;
    SheetDecoder sheet;
    ChunkSink& sink = c.sheet ? static_cast<ChunkSink&>(sheet) : table;
    std::string why;
    const PeakMemory peak;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(run_isolated(
                  [&c](std::string_view, Answer& a) {
                    c.child(a);
                    for (;;) pause();
                    return true;
                  },
                  sink, why),
              Isolated::failed);
    EXPECT_EQ(why, c.why);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_LT(peak.added(), (std::size_t(16) << 20) + slack) << peak.added();
    EXPECT_EQ(children(), before);  // the child ended
  }
  // A record longer than a frame crosses in parts and comes back whole.
  TableDecoder read;
  std::string why;
  ASSERT_EQ(run_isolated(
                [](std::string_view, Answer& a) {
                  AnswerRows rows(a);
                  std::vector<std::string> v(5, std::string(65000, 'm'));
                  rows.row(v);
                  rows.end("Long", std::vector<Field>(5, Field{"NOTE", kTypeMemo, 0}));
                  a.finish();
                  return true;
                },
                read, why),
            Isolated::done)
      << why;
  Table t;
  ASSERT_TRUE(read.finish(t));
  ASSERT_EQ(t.row_count(), 1);
  EXPECT_TRUE(t.row(0).values == std::vector<std::string>(5, std::string(65000, 'm')));
  // And the workbook reader refuses a sheet past the limit with its own
  // message, then reads the next as ever.
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Sheet1"));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of("ID"), XlsCell::of("NOTE")}));
  for (int r = 0; r < 2000; ++r)
    ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of(r), XlsCell::of(std::string(200, 'n'))}));
  ASSERT_TRUE(w.save(d / "big.xls"));
  reader_limits().held_mb = 0;
  std::string error;
  EXPECT_FALSE(read_xls(d / "big.xls", t, &error));
  EXPECT_EQ(error, "not an Excel 8.0 workbook");
  std::vector<XlsSheetValues> sheets;
  EXPECT_FALSE(read_xls_workbook(d / "big.xls", sheets, &error));
  reader_limits().held_mb = 16;
  ASSERT_TRUE(read_xls(d / "big.xls", t, &error)) << error;
  EXPECT_EQ(t.row_count(), 2000);
  ASSERT_TRUE(read_xls_workbook(d / "big.xls", sheets, &error)) << error;
}

// A count or a length in a child's word is charged to the read's limit
// before anything is made from it: a row of ten million empty values sent
// in parts (40 MiB that would make 320 MiB of texts), and the end of a
// table of 442,369 fields (13.5 MiB that would make 30 MiB of fields and
// names, which the read once took as done), each fail the read at the
// limit, the process's high-water mark kept within it.
TEST(IsolatedReader, ACountInAChildsWordIsChargedBeforeItIsMade) {
  ShortLimits limits(20, ReaderLimits{}.memory_mb);
  const std::size_t slack = std::size_t(under_asan() ? 400 : 48) << 20;
  struct Case {
    const char* what;
    std::size_t held_mb;
    std::function<void(Packer&)> record;
  };
  const std::vector<Case> cases = {
      {"a row of 10,485,760 values", 96,
       [](Packer& p) {
         const uint32_t n = 10u << 20;
         p.u32(0);  // a live row
         p.u32(n);
         for (uint32_t i = 0; i < n; ++i) p.u32(0);
       }},
      {"a table's end with 442,369 fields", 32,
       [](Packer& p) {
         const uint32_t n = 442369;
         p.u32(2);  // the table's end
         p.text("Wide");
         p.u32(n);
         for (uint32_t i = 0; i < n; ++i) {
           p.text("FIELD_NAME_OF_TWENTY");
           p.u32(uint32_t(kTypeText));
           p.u32(20);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader_limits().held_mb = c.held_mb;
    TableDecoder read;
    std::string why;
    const PeakMemory peak;
    EXPECT_EQ(run_isolated(
                  [&c](std::string_view, Answer& a) {
                    c.record(a.pack());
                    a.finish();
                    for (;;) pause();
                    return true;
                  },
                  read, why),
              Isolated::failed);
    EXPECT_EQ(why, "the reader said more than a read may hold");
    EXPECT_LT(peak.added(), (c.held_mb << 20) + slack) << peak.added();
    Table t;
    EXPECT_FALSE(read.finish(t));
  }
}

// The same rule for every decoder of a child's word: given bytes already
// here (so only what decoding makes is measured) and a limit of 1 MiB, a
// length or a count that would make more is refused before it is made, a
// sink saying it holds past its limit so the read ends for it.
TEST(IsolatedReader, EveryDecoderChargesWhatALengthOrCountWouldMakeFirst) {
  const std::size_t most = std::size_t(1) << 20;
  const std::size_t slack = std::size_t(under_asan() ? 400 : 16) << 20;
  const std::string long_text(std::size_t(64) << 20, 'x');
  auto table_row = [] {
    Packer p;
    const uint32_t n = 8u << 20;  // 32 MiB that would make 256 MiB
    p.u32(0);
    p.u32(n);
    for (uint32_t i = 0; i < n; ++i) p.u32(0);
    return p.take();
  };
  auto table_end = [&long_text] {
    Packer p;
    p.u32(2);
    p.text(long_text);  // the table's name
    p.u32(0);
    return p.take();
  };
  auto sheet_cell = [&long_text] {
    Packer p;
    p.u8(1);  // one column
    p.u16(1);
    p.u8(2);  // the names' row: one text
    p.u8(3);
    p.u16(0);
    p.text("NOTE");
    p.u8(0);
    p.u8(2);  // a row of one long text
    p.u8(3);
    p.u16(0);
    p.text(long_text);
    p.u8(0);
    return p.take();
  };
  struct Case {
    const char* what;
    std::string bytes;
    int kind;  // 0 a table, 1 a sheet, 2 a sheet list, 3 a name list
  };
  std::vector<Case> cases;
  cases.push_back({"a row of 8,388,608 values", table_row(), 0});
  cases.push_back({"a table named by 64 MiB", table_end(), 0});
  cases.push_back({"a sheet's cell of 64 MiB", sheet_cell(), 1});
  cases.push_back({"a sheet named by 64 MiB", pack_sheets({XlsSheetValues{long_text, {}}}), 2});
  cases.push_back(
      {"a sheet's text cell of 64 MiB", pack_sheets({XlsSheetValues{"S", {{XlsCell::of(long_text)}}}}), 2});
  cases.push_back({"a table list naming one of 64 MiB", pack_names({"A", long_text}), 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableDecoder table;
    SheetDecoder sheet;
    std::vector<XlsSheetValues> sheets;
    std::vector<std::string> names;
    const PeakMemory peak;
    if (c.kind < 2) {
      ChunkSink& sink = c.kind == 0 ? static_cast<ChunkSink&>(table) : sheet;
      sink.hold_at_most(most);
      EXPECT_FALSE(sink.feed(c.bytes));
      EXPECT_GT(sink.held(), most);
    } else if (c.kind == 2) {
      EXPECT_FALSE(unpack_sheets(c.bytes, sheets, most));
    } else {
      EXPECT_FALSE(unpack_names(c.bytes, names, most));
    }
    EXPECT_LT(peak.added(), slack) << peak.added();
  }
}

// A workbook's number cell holds any IEEE bits: one that is not a finite
// number reads as no value, as a dBASE file's garbage does, whichever way
// the workbook is read, and the table is then written as dBASE and read
// back.
TEST(IsolatedReader, AWorkbooksCellsThatAreNotFiniteNumbersReadAsNoValue) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Sheet1"));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of("ID"), XlsCell::of("LOAD")}));
  const std::vector<double> loads = {4.25, inf, -inf, nan, -0.5};
  for (std::size_t i = 0; i < loads.size(); ++i)
    ASSERT_TRUE(
        w.add_row(std::vector<XlsCell>{XlsCell::of("C-" + std::to_string(i)), XlsCell::of(loads[i])}));
  ASSERT_TRUE(w.save(d / "loads.xls"));
  const std::vector<std::string> expected = {"4.25", "", "", "", "-0.5"};
  Table through_reader, in_process;
  std::string error;
  ASSERT_TRUE(read_xls(d / "loads.xls", through_reader, &error)) << error;
  ASSERT_TRUE(read_xls_in_process(d / "loads.xls", in_process, &error)) << error;
  for (const Table* t : {&through_reader, &in_process}) {
    ASSERT_EQ(t->fields().size(), 2u);
    EXPECT_EQ(t->fields()[1].type, kTypeDouble);
    ASSERT_EQ(t->row_count(), 5);
    for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(t->row(r).values[1], expected[size_t(r)]) << r;
    ASSERT_TRUE(write_dbf(d / "loads.dbf", *t));
    Table back;
    ASSERT_TRUE(read_dbf(d / "loads.dbf", back, &error)) << error;
    ASSERT_EQ(back.row_count(), 5);
    for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(back.row(r).values[1], expected[size_t(r)]) << r;
  }
  // A database's rows as the reader sends them: values its fields cannot
  // hold read as none.
  Packer p;
  pack_row(p, {"inf", "P-1", "NaN"}, false);
  pack_row(p, {"12.5", std::string(20, 'x'), "1e999"}, false);
  pack_table_end(p, "T", {{"LEN", kTypeDouble, 0}, {"ID", kTypeText, 8}, {"N", kTypeLong, 0}});
  Table t;
  ASSERT_TRUE(unpack_table(p.take(), t));
  EXPECT_EQ(t.row(0).values, (std::vector<std::string>{"", "P-1", ""}));
  EXPECT_EQ(t.row(1).values, (std::vector<std::string>{"12.5", "", ""}));
}

}  // namespace
}  // namespace nv::dbtable::test

namespace nv::dbtable::test {
namespace {

// What a read makes once its answer is whole is charged to the same limit
// as what it decoded: the table's numbers written anew in their fields'
// form (a single's "0.1" read as "0.10000000149011612", a text where the
// counted value held none), and the buffer a long record's parts gather in
// (which grew by doubling after its check, and took the last part with
// none), and the bytes a read keeps. Past the limit the read fails with the
// reader's message and the caller's table is left as it was; within it the
// table comes whole, the process's high-water mark within the limit.
TEST(IsolatedReader, WhatAWholeAnswerMakesIsChargedToItsLimitToo) {
  ShortLimits limits(30, ReaderLimits{}.memory_mb);
  const std::size_t slack = std::size_t(under_asan() ? 400 : 48) << 20;
  constexpr int kFields = 1800, kRows = 2200;  // 3,960,000 values, 121 MiB as read
  auto table_of = [](int16_t type, const char* value) {
    return [type, value](Answer& a) {
      AnswerRows rows(a);
      for (int r = 0; r < kRows; ++r) {
        std::vector<std::string> v(kFields, value);
        rows.row(v);
      }
      std::vector<Field> fields;
      for (int k = 0; k < kFields; ++k) fields.push_back({"F" + std::to_string(k), type, 0});
      rows.end("Wide", fields);
      a.finish();
    };
  };
  // 128 MiB of a long record's parts (the part frames of 256 KiB), then
  // its last bytes.
  auto long_record = [](Answer& a) {
    const std::string part =
        frame_head('P', uint32_t(Answer::kFrameMost)) + std::string(Answer::kFrameMost, 'p');
    for (int i = 0; i < 512; ++i) a.raw(part);
    a.raw(frame_head('C', 8) + std::string(8, 'p') + frame_head('D', 0));
  };
  // 159 MiB of chunks kept as bytes.
  auto bytes = [](Answer& a) {
    const std::string chunk =
        frame_head('C', uint32_t(Answer::kFrameMost)) + std::string(Answer::kFrameMost, 'b');
    for (int i = 0; i < 636; ++i) a.raw(chunk);
    a.raw(frame_head('D', 0));
  };
  struct Case {
    const char* what;
    std::size_t held_mb;
    std::function<void(Answer&)> child;
    int sink;           // 0 a table, 1 bytes
    const char* value;  // each value of the table read, or null: the read fails
  };
  const std::vector<Case> cases = {
      {"single fields of 0.1 under 128 MiB", 128, table_of(kTypeSingle, "0.1"), 0, nullptr},
      {"single fields of 0.1 under 256 MiB", 256, table_of(kTypeSingle, "0.1"), 0, "0.1"},
      {"double fields of 12.5 under 128 MiB", 128, table_of(kTypeDouble, "12.5"), 0, "12.5"},
      {"long fields of 7 under 128 MiB", 128, table_of(kTypeLong, " 7"), 0, "7"},
      {"128 MiB of a record's parts under 129 MiB", 129, long_record, 0, nullptr},
      {"159 MiB of bytes under 160 MiB", 160, bytes, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader_limits().held_mb = c.held_mb;
    Table t;
    t.name = "Before";
    t.set_fields({{"ID", kTypeText, 8}});
    t.add_row({"kept"});
    std::string why;
    Isolated end = Isolated::failed;
    std::size_t added = 0;
    {
      TableDecoder table;
      ByteSink kept;
      ChunkSink& sink = c.sink == 0 ? static_cast<ChunkSink&>(table) : kept;
      const PeakMemory peak;
      end = run_isolated(
          [&c](std::string_view, Answer& a) {
            c.child(a);
            for (;;) pause();
            return true;
          },
          sink, why);
      if (end == Isolated::done && c.sink == 0) {
        EXPECT_TRUE(table.finish(t));
      }
      added = peak.added();
    }
    EXPECT_LT(added, (c.held_mb << 20) + slack) << added;
    if (!c.value) {
      EXPECT_EQ(end, Isolated::failed);
      EXPECT_EQ(why, "the reader said more than a read may hold");
      EXPECT_EQ(t.name, "Before");
      EXPECT_TRUE(t.row_count() == 1 && t.row(0).values[0] == "kept");
      continue;
    }
    ASSERT_EQ(end, Isolated::done) << why;
    EXPECT_EQ(t.name, "Wide");
    ASSERT_EQ(t.row_count(), kRows);
    ASSERT_EQ(t.fields().size(), std::size_t(kFields));
    for (const int r : {0, kRows - 1})
      for (const int k : {0, kFields - 1}) EXPECT_EQ(t.row(r).values[size_t(k)], c.value);
  }
}

}  // namespace
}  // namespace nv::dbtable::test
