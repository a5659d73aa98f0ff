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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbtable/table.h"
#include "platform/dbtable/xls_writer.h"

namespace nv::dbtable {

struct ReaderLimits {
  std::size_t memory_mb = 2048;  // address space the child may add
  int seconds = 120;             // wall time before the child is ended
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
  void u32(uint32_t v);
  void f64(double v);
  void text(std::string_view s);
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view bytes) : rest_(bytes) {}
  bool u32(uint32_t& v);
  bool f64(double& v);
  bool text(std::string& s);
  // A count of items that take at least least_each bytes each: false when
  // what is left cannot hold them, so no count reserves more than is there.
  bool count(uint32_t& n, std::size_t least_each);
  bool at_end() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The readers' own work, in this process: what each child runs. The
// program reads through read_xls and open_mdb; these serve the readers'
// benchmark.
bool read_xls_in_process(const std::string& path, Table& t, std::string* error);
bool read_mdb_table_in_process(const std::string& path, const std::string& name, Table& t, std::string& error);

// A table's name, fields and rows (deleted flags too), and back.
std::string pack_table(const Table& t);
bool unpack_table(std::string_view bytes, Table& t);

// A workbook's sheets as read for writing again, and back.
std::string pack_sheets(const std::vector<XlsSheetValues>& sheets);
bool unpack_sheets(std::string_view bytes, std::vector<XlsSheetValues>& sheets);

// A list of names, and back.
std::string pack_names(const std::vector<std::string>& names);
bool unpack_names(std::string_view bytes, std::vector<std::string>& names);

}  // namespace nv::dbtable
