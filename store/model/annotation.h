// The store's arrays of user texts and user graphics and the helpers their
// readers, searches and editors share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "store/model/annotation_records.h"
#include "store/model/field_ranges.h"
#include "store/model/records_state.h"

namespace nv::store {

// What the last read of a user text or user graphics file left out: the
// records holding a value no field holds, and where the first stood (its
// place among the file's records, the field).
// Why a record was left out: a value past its field's range, a line that is
// no number, a text longer than the store keeps.
enum class LeftOut : int16_t { PastRange = 0, NoNumber = 1, TooLong = 2 };

struct ReadFault {
  int32_t count = 0;
  int32_t record = 0;
  const char* field = "";
  LeftOut reason = LeftOut::PastRange;
  void note(int32_t r, const char* f, LeftOut why = LeftOut::PastRange) {
    if (count++ == 0) {
      record = r;
      field = f;
      reason = why;
    }
  }
};

struct AnnotationStore {
  RecordArray<Gtx> gtx;
  RecordArray<Ugd> ugd;
  int32_t max_graphic_id = 0;
  ReadFault gtx_fault, ugd_fault;
  // The bytes of the records the open of the model's own file could not
  // read, as the file held them: each save writes them again after the
  // records it holds, so that no save loses what no read took.
  std::string gtx_unread, ugd_unread;
};

// Bytes [from, to) of the file, or from `from` to its end when `to` is
// negative; the file is left at the end of what was taken.
std::string file_bytes(std::FILE* f, long from, long to = -1);

AnnotationStore& annotation();

// The grouped-table types that lay out as tables (30003 is a leader).
inline bool is_table_group(int32_t group_id, int16_t group_type) {
  return group_id != 0 && group_type >= 30001 && group_type <= 30006 && group_type != 30003;
}

// Display and Active of an annotation item from its facility: the
// bill-of-material texts are always shown and active.
void text_facility_flags(Gtx& t);
void graphic_facility_flags(Ugd& g);

// Record i of the arrays when 0 <= i <= count, else null.
Ugd* graphic_at(int32_t i);
// First and last record of the graphic of record i (records just before and
// after it that carry its Graphic ID without a gap).
void graphic_run(int32_t i, int32_t& first, int32_t& last);

// One value a line of the annotation files: "%f" and "%i", whatever the
// process locale.
void append_fixed(std::string& out, double v);
void append_int(std::string& out, int64_t v);
// A value of a double or single field: "%f" where its six decimals read
// back as the field's same value, else the decimals that do, so that no
// save moves or changes an item. A value of no number (which no setter
// nor reader takes) is written as 0, the one value of the field that does.
void append_value(std::string& out, double v);
void append_value(std::string& out, float v);
// The longest value line they write: the largest double's digits and six
// decimals. A longer line is no value of theirs.
inline constexpr size_t kValueLineMost = 400;

enum class ValueLines { Read, Cut, Refused };
// The next `n` lines of a user text or graphics file as the values of
// fields codes[0..n) of `kind`, each through the store's table of ranges
// (file_line_value): Read, Cut when the file ends first, or Refused with
// the first refused field's name in `field` (every line is still read, so
// that the next record starts where it should).
ValueLines read_value_lines(std::FILE* f, FieldRecord kind, const int32_t* codes, int n, double* out,
                            FieldRefusal& first);
// The fault's count, and its first record, field name (41 bytes) and
// reason (a LeftOut).
int32_t read_fault_out(const ReadFault& fault, int32_t* record, char* field, int16_t* reason);

// How many live image graphics are placed from background layer record
// `layer`.
int32_t live_images_on_layer(int32_t layer);

// Releases the texts of records from..to (inclusive) and clears them.
void release_texts(int32_t from, int32_t to);
// Frees both arrays with every owned text.
void free_annotation();

// The offsets the last ModelAppend gave node, link and customer IDs and
// group numbers, so that the user texts and graphics appended after it bind
// to the appended items and keep their groups whole.
struct AppendOffsets {
  bool valid = false;
  int32_t node_id = 0, link_id = 0, cust_id = 0;
  int32_t group = 0;  // one offset for the groups of links, texts and graphics
  // The other model's links whose two ends merged onto one node, by their
  // own ID, with that node's name: not appended.
  std::vector<std::pair<int32_t, std::string>> left_out;
};
AppendOffsets& append_offsets();

// View transforms of the position searches.
inline void iso_point(double x, double y, float z, double& ox, double& oy) {
  ox = (x + y) * 0.8660254;
  oy = (y - x) * 0.5 + z;
}

// (x, y) in: the text's position as seen; out: where its line is drawn.
void group_text_pos(GroupTextState& s, const Gtx& t, double& x, double& y);

// Drawn points of record i of a grouped graphic; false when the record is
// not laid out (its points stay as given).
bool group_graphic_pos(GroupGraphicState& s, int32_t i, double& x1, double& y1, double& x2, double& y2);

}  // namespace nv::store
