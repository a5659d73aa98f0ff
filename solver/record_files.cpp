// Node and link file records of a run-file solve.
#include "solver/record_files.h"

#include <cstring>
#include <new>

#include "platform/private_files.h"
#include "store/model/records_codec.h"

namespace nv::solver {

// The store's codec, compiled into this library too, so both read and write
// one definition of the file layout.
void decode_node(const unsigned char* b, Ndt& n) {
  n = Ndt{};
  nv::store::decode_record(b, kNodeFileRecord, n);
}
void encode_node(const Ndt& n, unsigned char* b) { nv::store::encode_record(n, b); }
void decode_link(const unsigned char* b, Pdt& p) {
  p = Pdt{};
  nv::store::decode_record(b, kLinkFileRecord, p);
}
void encode_link(const Pdt& p, unsigned char* b) { nv::store::encode_record(p, b); }

void File::create_for(const std::string& path, const std::string& like) {
  close();
  f = nv::platform::open_with_mode(path, "wb", nv::platform::kept_file_mode(like));
  if (!f) return;
  constexpr size_t kBuffer = size_t{256} << 10;
  buffer.reset(new (std::nothrow) char[kBuffer]);
  if (buffer) std::setvbuf(f, buffer.get(), _IOFBF, kBuffer);
}

void File::open(const std::string& path, const char* mode) {
  close();
  const bool creates = std::strchr(mode, 'w') || std::strchr(mode, 'a');
  // An existing file is taken only when it is a regular one; a file made
  // keeps the bits of the one it replaces (or the model's).
  if (!creates && !nv::platform::is_regular_file_path(path)) return;
  const int bits = creates ? nv::platform::kept_file_mode(path) : -1;
  // One open for every mode: a write in place ("r+b") refuses a link or a
  // hard link at the name as an append does.
  f = nv::platform::open_with_mode(path, mode, bits);
  if (!f) return;
  constexpr size_t kBuffer = size_t{256} << 10;
  buffer.reset(new (std::nothrow) char[kBuffer]);
  if (buffer) std::setvbuf(f, buffer.get(), _IOFBF, kBuffer);
}

long File::size() const {
  if (!f) return -1;
  const long here = std::ftell(f);
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  at = -1;
  return end;
}

bool File::read_record(int64_t index, int width, unsigned char* out) const {
  std::memset(out, 0, static_cast<size_t>(width));
  if (!f || index < 1) return false;
  const int64_t from = (index - 1) * width;
  // A read after a write must seek; a short read leaves the end-of-file
  // mark, which the seek clears.
  if ((from != at || wrote) && std::fseek(f, static_cast<long>(from), SEEK_SET) != 0) {
    at = -1;
    return false;
  }
  const size_t got = std::fread(out, 1, static_cast<size_t>(width), f);
  at = got == static_cast<size_t>(width) ? from + width : -1;
  wrote = false;
  return got > 0;
}

bool File::write_record(int64_t index, int width, const unsigned char* in) const {
  if (!f || index < 1) return false;
  const int64_t from = (index - 1) * width;
  if ((from != at || !wrote) && std::fseek(f, static_cast<long>(from), SEEK_SET) != 0) {
    at = -1;
    return false;
  }
  const bool ok = std::fwrite(in, 1, static_cast<size_t>(width), f) == static_cast<size_t>(width);
  at = ok ? from + width : -1;
  wrote = true;
  return ok;
}

}  // namespace nv::solver
