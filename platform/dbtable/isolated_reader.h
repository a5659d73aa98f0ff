// Outside files read where a fault of the library reading them cannot reach
// the program: the work runs in a forked child under a memory and a time
// limit and hands back its result as bytes over a pipe. A child that
// crashes, hangs, runs out of memory or says nothing sound is a failed
// read, and the program goes on as it was. Used for workbooks (FreeXL) and
// model databases (mdbtools), whose libraries have written past their
// buffers on corrupt files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbtable/table.h"
#include "platform/dbtable/xls_writer.h"

namespace nv::dbtable {

struct ReaderLimits {
  std::size_t memory_mb = 2048;  // address space the child may add
  int seconds = 120;             // wall time before the child is ended
  // What this process holds for one read: the child's bytes as they come
  // and what is decoded from them. A child's word is outside input like a
  // file's: its answer, however large it says it is, costs this at most.
  std::size_t held_mb = 512;
};

// The limits every isolated read takes; tests lower them.
ReaderLimits& reader_limits();

// How a child's work ended: done (its bytes in out), refused (work returned
// false; what it put in out is the reason, in why too), or failed (it
// crashed, hung, hit a limit or said nothing sound; why says which).
enum class Isolated { done, refused, failed };
Isolated run_isolated(const std::function<bool(std::string& out)>& work, std::string& out, std::string& why);

// A small framing of ours for what crosses the pipe: each value as its
// length and bytes. Decoding checks every length against what is left.
class Packer {
 public:
  void u8(uint8_t v) { *room(1) = char(v); }
  void u16(uint16_t v) { std::memcpy(room(2), &v, 2); }
  void u32(uint32_t v) { std::memcpy(room(4), &v, 4); }
  void f64(double v) { std::memcpy(room(8), &v, 8); }
  void text(std::string_view s) {
    u32(uint32_t(s.size()));
    bytes(s);
  }
  void bytes(std::string_view s) {
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  }
  std::size_t size() const { return used_; }
  std::string take() {
    bytes_.resize(used_);
    used_ = 0;
    return std::move(bytes_);
  }
  void clear() { used_ = 0; }
  std::string_view view() const { return {bytes_.data(), used_}; }

 private:
  // n bytes more at the end, written in place: a value packed costs a copy,
  // the buffer growing only now and then.
  char* room(std::size_t n) {
    if (bytes_.size() - used_ < n) grow(n);
    char* at = bytes_.data() + used_;
    used_ += n;
    return at;
  }
  void grow(std::size_t n);
  std::string bytes_;
  std::size_t used_ = 0;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view bytes) : rest_(bytes) {}
  bool u8(uint8_t& v) { return fixed(v); }
  bool u16(uint16_t& v) { return fixed(v); }
  bool u32(uint32_t& v) { return fixed(v); }
  bool f64(double& v) { return fixed(v); }
  bool text(std::string& s);
  // A text left where it lies: valid while the bytes given are.
  bool text(std::string_view& s);
  // A count of items that take at least least_each bytes each: false when
  // what is left cannot hold them, so no count reserves more than is there.
  bool count(uint32_t& n, std::size_t least_each);
  bool at_end() const { return rest_.empty(); }

 private:
  template <class T>
  bool fixed(T& v) {
    if (rest_.size() < sizeof v) return false;
    std::memcpy(&v, rest_.data(), sizeof v);
    rest_.remove_prefix(sizeof v);
    return true;
  }
  std::string_view rest_;
};

// What a child's work answers, sent as it is made: the work packs whole
// records and calls record_done() after each, and every full chunk crosses
// the pipe then, so the parent decodes while the child still reads. A
// refusal's reason goes in why.
class Answer {
 public:
  // The most bytes the child sends in one frame: a chunk longer than this
  // (one record past the chunk size) crosses in parts, and the parent
  // refuses any longer frame before it holds a byte of it.
  static constexpr std::size_t kFrameMost = 256 * 1024;
  explicit Answer(int fd) : fd_(fd) {}
  Packer& pack() { return packer_; }
  void record_done() {
    if (packer_.size() >= kChunk) send_chunk();
  }
  // What is packed crosses now (the child ends if the parent is gone).
  void send_chunk();
  // The answer is whole: the rest crosses now, with its end, so the parent
  // goes on while the work tidies up (a reader's child is ended once
  // answered, and need not free what it read). The work then returns true.
  void finish();
  bool finished() const { return finished_; }
  // Bytes as they are, frames and all: what a child gone wrong could say
  // (the tests' and the fuzz targets' fake children).
  void raw(std::string_view bytes);
  // Ready for the next request.
  void reset() {
    packer_.clear();
    why.clear();
    finished_ = false;
  }
  std::string why;

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  Packer packer_;
  int fd_;
  bool finished_ = false;
};

// What a read hands each chunk of whole records as it arrives: a decoder
// of a table, or the bytes kept. What it holds counts against the read's
// limit (ReaderLimits::held_mb).
class ChunkSink {
 public:
  virtual ~ChunkSink() = default;
  // False for a chunk that is not sound, or one that would take what the
  // sink holds past its limit; either fails the read.
  virtual bool feed(std::string_view chunk) = 0;
  // The bytes the sink holds now, counted as it would hold them after a
  // chunk it refused for its limit.
  virtual std::size_t held() const = 0;
  // The answer is whole: what the sink makes of what it holds (a table
  // from its rows) is made now, within its limit. False fails the read as a
  // refused chunk does.
  virtual bool end() { return true; }
  // The most the sink may hold; a read sets it before each chunk and
  // before the end.
  void hold_at_most(std::size_t bytes) { most_ = bytes; }
  std::size_t most() const { return most_; }

 private:
  std::size_t most_ = SIZE_MAX;
};

// The chunks kept one after the other, as they came.
class ByteSink : public ChunkSink {
 public:
  bool feed(std::string_view chunk) override;
  std::size_t held() const override { return held_; }
  std::string bytes;

 private:
  std::size_t held_ = 0;
};

// A child kept for a series of requests (an open database's): started at
// the first request, given each request in turn, ended with the session or
// end(). A child that failed (crashed, hung, hit a limit, said garbage) is
// ended and the next request starts a new one. Each request has the time
// limit of reader_limits(); the child, its memory limit, and it never
// outlives this process.
class IsolatedSession {
 public:
  // Runs in the child for each request; what it changes stays there, so a
  // child keeps its own state (an open file) from request to request.
  using Serve = std::function<bool(std::string_view request, Answer& answer)>;
  explicit IsolatedSession(Serve serve) : serve_(std::move(serve)) {}
  // The outside-table readers' session: the reader program (started with
  // posix_spawn, so a start costs the same whatever this process holds),
  // or a forked child serving the same requests where there is none.
  static std::unique_ptr<IsolatedSession> tables();
  ~IsolatedSession() { end(); }
  IsolatedSession(const IsolatedSession&) = delete;
  IsolatedSession& operator=(const IsolatedSession&) = delete;

  Isolated ask(std::string_view request, ChunkSink& take, std::string& why);
  void end();
  // The child's process id while one runs, else 0.
  int child() const { return pid_; }

 private:
  bool start();
  bool spawn(const std::string& program);
  void stop(int& status);
  Serve serve_;
  // What the child says, kept from request to request so a series of
  // small requests does not allocate and fault in a buffer each.
  std::string in_;
  bool program_ = false;
  int pid_ = 0;
  int fd_ = -1;
};

// One request in a child of its own: run_isolated with the answer streamed.
Isolated run_isolated(const IsolatedSession::Serve& work, ChunkSink& take, std::string& why);

// Rows as a reader finds them; the table's name and fields come after.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // The row's values, which the sink may take; false when it takes no
  // more rows (it holds what it may).
  virtual bool row(std::vector<std::string>& values) = 0;
  // Asked before a reader makes bytes more than it holds now (a row, a
  // text, a field list) from what a count or a length it read says: false
  // when the sink could not hold them too, and the reader makes none.
  virtual bool room(std::size_t) { return true; }
};

// A table put together from rows as they come, then its name and fields,
// each value as its field holds it. It counts the bytes its rows hold and
// takes none past its limit.
class TableBuilder : public RowSink {
 public:
  bool row(std::vector<std::string>& values) override { return add(values, false); }
  bool deleted_row(std::vector<std::string>& values) { return add(values, true); }
  // False (t untouched) when a row holds another count of values than the
  // fields, or a row was refused for the limit, or the table would take
  // what is held past it: its row list and the numbers written anew in
  // their fields' form are reckoned before any is made. A value its field
  // cannot hold (a number that is not a finite one, a text too long) reads
  // as no value, as a dBASE file's does.
  bool finish(std::string name, std::vector<Field> fields, Table& t);
  // Counted as held once refused: a read ends for its limit, not as unsound.
  std::size_t held() const { return held_ + rows_.capacity() * sizeof(Row) + refused_; }
  void hold_at_most(std::size_t bytes) { most_ = bytes; }
  bool full() const { return held() > most_; }
  // Room for bytes more beside what is held, and for the row list to grow
  // when one more row would make it.
  bool room(std::size_t bytes) override;
  // What one more row adds to the row list.
  std::size_t next_row_cost() const;

 private:
  bool add(std::vector<std::string>& values, bool deleted);
  std::vector<Row> rows_;
  std::size_t held_ = 0;  // by the rows' values
  std::size_t refused_ = 0;
  std::size_t most_ = SIZE_MAX;
};

// The rows, then the name and fields, as records a child streams.
void pack_row(Packer& p, const std::vector<std::string>& values, bool deleted);
void pack_table_end(Packer& p, const std::string& name, const std::vector<Field>& fields);

// Decodes a table's records chunk by chunk as they arrive.
class TableDecoder : public ChunkSink {
 public:
  // False for a chunk that is not whole records, or records after the end.
  bool feed(std::string_view chunk) override;
  std::size_t held() const override { return rows_.held() + fields_held_; }
  // The table made from the rows, once its end has come; false before it,
  // when unsound, or past the limit.
  bool end() override;
  // That table handed over (made first when end() was not called); false
  // as for end(), t untouched.
  bool finish(Table& t);

 private:
  TableBuilder rows_;
  Table made_;
  bool made_ok_ = false;
  std::string name_;
  std::vector<Field> fields_;
  std::size_t fields_held_ = 0;  // by the name and fields
  bool ended_ = false;
};

// Decodes a workbook's first sheet, its cells as a reader's child streams
// them, into a table chunk by chunk as they arrive.
class SheetDecoder : public ChunkSink {
 public:
  SheetDecoder();
  ~SheetDecoder() override;
  // False for a chunk that is not whole sound records, or records after
  // the end.
  bool feed(std::string_view chunk) override;
  std::size_t held() const override;
  // The table made once the sheet's end has come; false before it, or
  // past the limit.
  bool end() override;
  // That table handed over (made first when end() was not called).
  bool finish(Table& t);

 private:
  class Cells;
  std::unique_ptr<Cells> cells_;
};

// Streams a reader's rows into a child's answer.
class AnswerRows : public RowSink {
 public:
  explicit AnswerRows(Answer& a) : a_(a) {}
  bool row(std::vector<std::string>& values) override {
    pack_row(a_.pack(), values, false);
    a_.record_done();
    return true;
  }
  void end(const std::string& name, const std::vector<Field>& fields) {
    pack_table_end(a_.pack(), name, fields);
    a_.record_done();
  }

 private:
  Answer& a_;
};

// The outside-table readers' requests: a workbook's first sheet as a
// table, its every sheet, a database's table list, one of its tables.
enum class TableRequest : uint32_t { xls_table = 1, xls_sheets, mdb_list, mdb_table };
std::string table_request(TableRequest kind, const std::string& path, const std::string& name = {});
// What a reader's child does for each request, in a forked child or in
// the reader program.
bool serve_table_request(std::string_view request, Answer& answer);
// The reader program's main: its arguments are the parent's process id
// and the limits; the socket to the parent is descriptor 3.
int table_reader_main(int argc, char** argv);

// Each reader's work in the child, by request.
bool serve_xls_table(const std::string& path, Answer& a);
bool serve_xls_sheets(const std::string& path, Answer& a);
bool serve_mdb(TableRequest kind, const std::string& path, const std::string& name, Answer& a);

// The readers' own work, in this process: what each child runs. The
// program reads through read_xls and open_mdb; these serve the readers'
// benchmark.
bool read_xls_in_process(const std::string& path, Table& t, std::string* error);
bool read_mdb_table_in_process(const std::string& path, const std::string& name, Table& t,
                               std::string& error);

// A table's name, fields and rows (deleted flags too), and back.
std::string pack_table(const Table& t);
bool unpack_table(std::string_view bytes, Table& t);

// A workbook's sheets as read for writing again, and back; false too when
// what is unpacked would hold more than most bytes.
std::string pack_sheets(const std::vector<XlsSheetValues>& sheets);
bool unpack_sheets(std::string_view bytes, std::vector<XlsSheetValues>& sheets, std::size_t most = SIZE_MAX);

// A list of names, and back (most as for the sheets).
std::string pack_names(const std::vector<std::string>& names);
bool unpack_names(std::string_view bytes, std::vector<std::string>& names, std::size_t most = SIZE_MAX);

// The bytes a read's values hold in this process: a text's beyond what
// lies within it, a list's.
std::size_t bytes_held(const std::string& s);
std::size_t bytes_held(const std::vector<std::string>& values);
// What a text of n bytes will hold once made, before it is.
std::size_t text_held(std::size_t n);

}  // namespace nv::dbtable
