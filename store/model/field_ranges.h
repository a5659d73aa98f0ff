// The range each numeric field of a node, link or customer holds, by field
// code, read by the store's setters (SetNdtVal, SetPdtVal, SetCdtVal): a
// value past it is refused where it is written, the record keeps what it
// held, and the setter returns the refusal, which the program's hook says.
// The narrower ranges are the solve's own (store/model/value_ranges.h),
// read against what the record holds when the value is written (its kind,
// its unit's factor, its outlet's atmosphere); every other single field
// takes what a single holds, and no field takes what is no number. The
// dialogs, cells and prompts check first, in the same words, so this is
// the last word on a road that forgot to.
#pragma once

#include <cstdint>
#include <string>

#include "store/model/records.h"

namespace nv::store {

// What a setter returns for a value its field refuses.
inline constexpr int32_t kValueRefused = -2;

// The kinds of record, as the refusal hook names them.
enum class FieldRecord : int32_t {
  Node = 1,
  Link = 2,
  Customer = 3,
  Vertex = 4,
  Graphic = 5,
  Text = 6,
  Fitting = 7,
  Facility = 8,
  Layer = 9
};

// Whether field `code` of the record may take `v`: true, or false with the
// words of the refusal ("Set Pressure", "Regulator").
struct FieldRefusal {
  const char* what = "";
  const char* item = "";
  // A file's line that holds no number at all, not one past the range.
  bool no_number = false;
};
bool node_value_fits(const Ndt& n, int32_t index, int32_t code, double v, FieldRefusal& why);
bool link_value_fits(const Pdt& p, int32_t index, int32_t code, double v, FieldRefusal& why);
// The same with the outlet's atmosphere in psi given, as the solve and an
// append read it (link_value_fits reads it from the open model's node).
bool link_value_fits_at(const Pdt& p, int32_t index, int32_t code, double v, double outlet_atmosphere_psi,
                        FieldRefusal& why);
bool customer_value_fits(const Cdt& c, int32_t index, int32_t code, double v, FieldRefusal& why);
bool vertex_value_fits(int32_t code, double v, FieldRefusal& why);
// User graphics and texts and fitting rows: what their fields' widths hold.
bool graphic_value_fits(int32_t code, double v, FieldRefusal& why);
bool text_value_fits(int32_t code, double v, FieldRefusal& why);
bool fitting_value_fits(int32_t code, double v, FieldRefusal& why);
// A facility type's settings (SetFacVal's codes 2 to 10).
bool facility_value_fits(int32_t code, double v, FieldRefusal& why);
// A value a model's text file gives a user graphic's, a user text's or a
// background layer's (SetImgVal's codes) field: what the field holds as its
// file's writer writes it, so a whole number whole ("1.5" is none, where a
// setter would take 1) and nothing past the width, no infinity or NaN. The
// words of a refusal name the field.
bool file_value_fits(FieldRecord kind, int32_t code, double v, FieldRefusal& why);
// The same for the line of such a file that holds the value: one number as
// a whole, blanks about it ("7 8" and "" are none). The store's readers read
// each value through it; out is left as it was when it is refused.
bool file_line_value(FieldRecord kind, int32_t code, const std::string& line, double& out, FieldRefusal& why);

// Whether a value typed for field `code` of a node, link, customer or
// vertex is a fraction given to a whole-number field: true, with the
// field's words, for "0.5" given to a count (its setter would store it
// toward zero, as a model's older files and the conversions rely on). The
// roads that write what a user typed ask it before the setter.
bool typed_fraction_refused(FieldRecord kind, int32_t code, double v, FieldRefusal& why);

// Tells the program's hook and gives the setter's return.
int32_t refuse_value(FieldRecord kind, int32_t index, int32_t code, double v, const FieldRefusal& why);

// Whole records, as a model's files or an append bring them in, against the
// same ranges: the first field past its range, by the name the solve and the
// open give it ("Load - Base", "Status"). The solver compiles this table
// too, so that what the setters refuse the solve refuses by name before it
// iterates, whatever wrote the record.
struct FieldProblem {
  int32_t code = 0;
  const char* name = "";
  double value = 0;
  bool not_a_number = false;  // no number at all ("Length Is Not A Number")
};
// Which fields: those the solve's preparation reads, or every numeric one.
enum class RecordFields { Solve, All };
bool node_record_fits(const Ndt& n, RecordFields which, FieldProblem& out);
// A regulator's or compressor's set pressure is read on the outlet's
// atmosphere in psi, as the solve adds it.
bool link_record_fits(const Pdt& p, double outlet_atmosphere_psi, RecordFields which, FieldProblem& out);
bool customer_record_fits(const Cdt& c, RecordFields which, FieldProblem& out);
bool vertex_record_fits(const Vtx& v, FieldProblem& out);
// Every field of the record past its range, the first `max` of them into
// `out`: how many there are (the data check names each).
int32_t node_record_problems(const Ndt& n, RecordFields which, FieldProblem* out, int32_t max);
int32_t link_record_problems(const Pdt& p, double outlet_atmosphere_psi, RecordFields which, FieldProblem* out,
                             int32_t max);
int32_t customer_record_problems(const Cdt& c, RecordFields which, FieldProblem* out, int32_t max);
// A setter about to write field `code`: the byte field's file value the
// record kept for it (a Status of 256 read from a file) is no longer its;
// those of the record's other fields stay.
void forget_file_byte(Ndt& n, int32_t code);
void forget_file_byte(Pdt& p, int32_t code);
// Whether no byte field of the record holds a file value past a byte, of
// every field of the table, solved or not; false names the first. The
// solve asks before it reads anything of a live record: a Status of 257 is
// none (its low byte would skip the link as closed).
bool node_file_bytes_fit(const Ndt& n, FieldProblem& out);
bool link_file_bytes_fit(const Pdt& p, FieldProblem& out);

// Looks over each array's records (element 0 is record 1), live ones only, and keeps the first of them that
// hold a value past a field's range for GetRecordPastRange to name; returns how many do. An append looks at
// the other model's records with it before it takes any.
int32_t past_range_records(const Ndt* nodes, int32_t node_count, const Pdt* links, int32_t link_count,
                           const Cdt* customers, int32_t customer_count, const Vtx* vertices,
                           int32_t vertex_count);

}  // namespace nv::store
