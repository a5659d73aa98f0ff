/*
 * Holds the single QueryMemory of the program and moves it to and from query.ini. Writing and
 * reading both walk the list made by items(), so a value is known only by its line position and
 * the two directions cannot drift apart. Reading overwrites the shared memory item by item, which
 * is why a short file or an unusable number leaves earlier values standing.
 */
#include "editor/selection/query_memory.h"

#include <algorithm>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/model_file_set.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::editor {
namespace {

std::string ini_path() { return nv::shell::settings_globals().Settings_Folder + "query.ini"; }

// One item a line, in file order: how to write it and how to read it back.
struct Item {
  // The kind decides how the untyped pointer is cast, so it must match the member it points to.
  // Text and Recent are written alike but read differently: a recent value goes through
  // Buffer_To_Text.
  enum Kind { Int16, Int32, Text, Recent } kind;
  void* at;
};

// Each of the 3 query parts and 7 mass update records gives 5 items and 10 recent values: 45 + 105
// = 150 lines. Inserting or moving an item shifts the meaning of every later line in files already
// written.
std::vector<Item> items() {
  QueryMemory& m = query_memory();
  std::vector<Item> out;
  auto recent = [&out](RecentValues& r) {
    for (std::string& t : r) out.push_back({Item::Recent, &t});
  };
  for (LastQueryPart& q : m.Last_Query) {
    out.push_back({Item::Int16, &q.field});
    out.push_back({Item::Int16, &q.relation});
    out.push_back({Item::Text, &q.value_text});
    out.push_back({Item::Int32, &q.colour});
    out.push_back({Item::Int16, &q.value_code});
    recent(q.recent);
  }
  for (LastMassUpdateRecord& u : m.Last_Mass_Update) {
    out.push_back({Item::Int16, &u.field});
    out.push_back({Item::Text, &u.value_text});
    out.push_back({Item::Int32, &u.colour});
    out.push_back({Item::Int16, &u.value_code});
    out.push_back({Item::Int16, &u.command});
    recent(u.recent);
  }
  return out;
}

}  // namespace

QueryMemory& query_memory() {
  static QueryMemory m;
  return m;
}
void reset_query_memory() { query_memory() = QueryMemory{}; }

int16_t Last_Query_Part(int16_t f) {
  if ((f >= 0 && f <= 199) || (f >= 2000 && f <= 2999)) return 0;
  if (f >= 300 && f <= 399) return 1;
  if ((f >= 400 && f <= 499) || (f >= 1000 && f <= 1999)) return 2;
  return -1;
}

void Add_Recent_Value(const std::string& text, RecentValues& recent) {
  if (std::find(recent.begin(), recent.end(), text) != recent.end()) return;
  // The shift runs from the back because the ranges overlap; the tenth value drops out and slot 0
  // is free for the new one.
  std::move_backward(recent.begin(), recent.end() - 1, recent.end());
  recent[0] = text;
}

namespace {

void write_items(nv::platform::VbTextWriter& w) {
  for (const Item& i : items()) {
    switch (i.kind) {
      case Item::Int16:
        w.print_integer(*static_cast<int16_t*>(i.at));
        break;
      case Item::Int32:
        w.print_integer(*static_cast<int32_t*>(i.at));
        break;
      default:
        w.print_line(*static_cast<std::string*>(i.at));
        break;
    }
  }
}

void read_items(nv::platform::VbTextReader& r) {
  std::string line;
  for (const Item& i : items()) {
    if (!r.line_input(line)) return;
    const double v = nv::platform::vb_val(line);
    switch (i.kind) {
      case Item::Int16: {
        int16_t n = 0;
        // A number the converter refuses leaves the old value in place, and the reading goes on
        // with the next line.
        if (nv::platform::to_int16_half_even(v, n)) *static_cast<int16_t*>(i.at) = n;
        break;
      }
      case Item::Int32: {
        int32_t n = 0;
        if (nv::platform::to_int32_half_even(v, n)) *static_cast<int32_t*>(i.at) = n;
        break;
      }
      case Item::Text:
        *static_cast<std::string*>(i.at) = line;
        break;
      case Item::Recent:
        *static_cast<std::string*>(i.at) = nv::shell::Buffer_To_Text(line);
        break;
    }
  }
}

}  // namespace

std::string query_ini_text() {
  nv::platform::VbTextWriter w;
  write_items(w);
  return w.text();
}

void read_query_ini(std::string_view bytes) {
  nv::platform::VbTextReader r;
  r.open_text(std::string(bytes));
  read_items(r);
}

// Any mode but 0 reads.
void Query_Ini_IO(int16_t mode) {
  if (mode == 0) {
    // Written beside the old file and renamed over it; errors are passed over.
    nv::platform::VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, ini_path())) return;
    write_items(w);
    nv::model::Side_File_Closed(w);
    return;
  }
  nv::platform::VbTextReader r;
  if (r.open(ini_path())) read_items(r);
}

}  // namespace nv::editor
