// The index of node names behind CkNodeName and the new node's number: a
// count of the records bearing each name and the first of them, built in one
// pass and kept by the writers that change a name in place.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "store/model/node_numbers.h"

namespace nv::store {
namespace {

struct Bearers {
  int32_t count = 0;
  int32_t first = 0;  // the lowest bearing record; 0 when it must be looked for
};

struct NameIndex {
  bool built = false;
  int32_t upto = 0;  // records 1..upto are counted
  std::unordered_map<std::string, Bearers> names;
};
NameIndex& name_index() {
  static NameIndex x;
  return x;
}

std::string key_of(const Ndt& n) { return std::string(n.Name, strnlen(n.Name, sizeof n.Name)); }

int32_t last_record() {
  const auto& r = records();
  return std::max(0, std::min(r.ndt.count, r.ndt.slots - 1));
}

void add(NameIndex& x, int32_t i) {
  Bearers& b = x.names[key_of(records().ndt.data[i])];
  if (b.count++ == 0 || (b.first != 0 && i < b.first)) b.first = i;
}

NameIndex& current() {
  NameIndex& x = name_index();
  const int32_t last = last_record();
  if (!x.built || last < x.upto) {
    x.names.clear();
    x.upto = 0;
    x.built = true;
  }
  for (int32_t i = x.upto + 1; i <= last; ++i) add(x, i);
  x.upto = last;
  return x;
}

}  // namespace

int32_t node_name_bearers(const char* name) {
  if (!name) return 0;
  NameIndex& x = current();
  const auto it = x.names.find(name);
  return it == x.names.end() ? 0 : it->second.count;
}

int32_t first_node_named(const char* name, int32_t skip) {
  if (!name) return 0;
  NameIndex& x = current();
  const auto it = x.names.find(name);
  if (it == x.names.end() || it->second.count == 0) return 0;
  Bearers& b = it->second;
  const Ndt* d = records().ndt.data;
  const size_t length = std::strlen(name);
  auto scan = [&](int32_t from) {
    for (int32_t i = from; i <= x.upto; ++i)
      if (i != skip && strnlen(d[i].Name, sizeof d[i].Name) == length &&
          std::memcmp(d[i].Name, name, length) == 0)
        return i;
    return int32_t{0};
  };
  if (b.first == 0) b.first = scan(1);
  if (b.first != skip) return b.first;
  return b.count > 1 ? scan(skip + 1) : 0;
}

NodeNameWrite::NodeNameWrite(int32_t i) : i_(i), counted_(false) {
  if (i < 1) return;
  // Brought up to date first: a look-up during the write must not take the
  // record in under the name it is giving up.
  NameIndex& x = current();
  if (i > x.upto) return;
  const auto it = x.names.find(key_of(records().ndt.data[i]));
  if (it == x.names.end()) return;
  Bearers& b = it->second;
  if (--b.count == 0)
    x.names.erase(it);
  else if (b.first == i)
    b.first = 0;
  counted_ = true;
}

NodeNameWrite::~NodeNameWrite() {
  NameIndex& x = name_index();
  if (counted_ && x.built && i_ <= x.upto) add(x, i_);
}

void forget_node_names() {
  NameIndex& x = name_index();
  x.built = false;
  x.names.clear();
  x.upto = 0;
}

void raise_node_counter(const char* name) {
  auto& r = records();
  const int64_t n = leading_integer(name);
  if (n > r.max_node_name && n < 2000000000) r.max_node_name = static_cast<int32_t>(n);
}

}  // namespace nv::store
