// The files of release 7.0 and 8.x models: their headers and the fixed
// records of nodes, links, vertices, customers, valves and attribute files. Every
// record is one packed struct read byte for byte (little-endian, as the
// files were written); texts are blank-padded ANSI.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <algorithm>

#include "exchange/v9_records.h"

namespace nv::model::v70 {

// Records70::get copies the bytes without swapping them, so a big-endian build would read wrong
// numbers and is refused.
static_assert(std::endian::native == std::endian::little, "the old records are read as stored");

#pragma pack(push, 1)

// Packing to one byte is what makes the fields meet the file: after the ten-byte name, pressure
// lies at offset 10, where natural alignment would move it to 12. Fields may not be reordered,
// resized or added without breaking the match.
struct Node70 {
  char name[10];
  float pressure;
  int16_t pressure_known;
  char pressure_units[10];
  float pressure_factor;
  float base_load;
  int16_t load_state;
  char load_units[10];
  float load_factor;
  float external_load;
  float elevation;
  // Each node carries its own unit text, but the import takes header item 4 from the first node.
  char elevation_units[10];
  // The number in an unused field's name is its byte offset: the units before it start at 58 and
  // are ten bytes long.
  char unused68[4];
  float temperature;
  int16_t temperature_known;
  float atmospheric;
  float viscosity;
  float gravity;
  float heat_ratio;
  float heating_value;
  // These lie at offsets 98 and 106, not on an eight-byte boundary. Read them by value from the
  // struct; a pointer or reference to a packed member may be misaligned.
  double x, y;
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
  int32_t symbol_color;
  float symbol_size;
  int16_t symbol_style;
  int16_t profile_type;
  char unused140[2];
};

// The ID comes first in the record. Customers, valves and vertices refer to a link by this text,
// while the link refers to its end nodes by number.
struct Link70 {
  char id[10];
  char unused10[10];
  // from and to are checked against the number of nodes in the file before the link is made.
  int32_t from;
  char unused24[10];
  int32_t to;
  // Type 2 is the kind of link whose efficiency is converted to the model's unit.
  int16_t type;
  int16_t status;
  float flow;
  char flow_units[10];
  float flow_factor;
  float drop;
  char drop_units[10];
  float drop_factor;
  float compressibility;
  // A name here, turned into a code by Flow_Eq_Code on import; the 8.x record stores a number
  // instead.
  char equation[10];
  char size_code[10];
  // The first link's text also becomes the header's diameter unit, item 6; each imported link
  // keeps its own in item 49.
  char diameter_units[10];
  float diameter_factor;
  // May hold a bit pattern that is no number, in which case the import measures the length along
  // the pipe.
  float length;
  char length_units[10];
  float length_factor;
  char unused134[4];
  char unused138[10];
  char unused148[4];
  float efficiency;
  char efficiency_units[10];
  char unused166[14];
  int16_t customers;
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
  int32_t color;
  // Goes through drawing_type before use; the resulting style decides whether the link's vertices
  // shape an arc or are kept as a run.
  int16_t drawing;
  int16_t thickness;
  int16_t line_style;
  char unused206[2];
};

// There is no sequence number, so the order in the file is the only order a link's vertices have.
// Places are single precision here, while nodes hold theirs in double.
struct Vertex70 {
  char link[10];
  float x, y;
};

// The link is named by its ID text, so a customer reaches its pipe through the link index and then
// through the list of links made.
struct Cust70 {
  char id[10];
  char link[10];
  int16_t application;
  float load;
  char load_units[10];
  float load_factor;
  float x, y;
  int32_t symbol_color;
  int16_t symbol_size;
  int16_t symbol_style;
  int16_t label_flags;
  float label_dx, label_dy, label_rotation;
  float tap_x, tap_y;
  int16_t units;
};

// Like a customer, a valve names its link by ID and has to go through the index.
struct Valve70 {
  char link[10];
  int16_t in_use;
  char name[10];
  float x, y;
  char unused30[4];
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
};

// Twenty bytes in all: 10 of text, 2 of code and 8 unused. The text can fill its whole field, so
// it must be read with its width and not as a NUL-ended string.
struct Date_Block70 {
  char text[10];
  int16_t code;
  char unused[8];
};

struct Cust_Att_Record_4x {
  char unused0[10];
  char address[40];
  char alias[40];
  char type[10];
  // This single byte at offset 100 puts the six floats after it at odd offsets, from 101 up to the
  // units at 125.
  char calculate;
  float heat_q, heat_u, dom_q, dom_u, other_q, other_u;
  int16_t units;
  char q_unit[10];
  char u_unit[10];
  char unused147[9];
  char mtr_size[10];
  float mtr_press;
  char mtr_number[10];
  float mtr_factor, base_press, base_temp;
  char line1_size[10];
  float line1_len;
  char line2_size[10];
  float line2_len;
  char yard_size[10];
  float yard_len;
  char unused234[8];
  float line1_tp, line2_tp, line1_rqdp, line2_rqdp;
  char p_unit[10];
  // Five arrays follow one another, each with three texts of ten bytes, so one array takes 30
  // bytes. reg_setp starts at 358, and its second text at 368.
  char reg_size[3][10], reg_orif[3][10], reg_sprg[3][10], reg_setp[3][10], reg_mode[3][10];
  int32_t comment;
  // Seven blocks of 20 bytes, four single ones and the three of reg_date, fill the record from 422
  // to 562.
  Date_Block70 mtr_date, line1_date, line2_date, yard_date, reg_date[3];
};

// The record holds no link ID. When this file is present, import_links stores the link's record
// number in item 43 in place of its ID.
struct Pipe_Att_Record_4x {
  char alias[40];
  char pipe_spec[10];
  float test_p;
  char test_medm[10];
  float test_dur;
  float maop_seg, maop_sys;
  char material;
  char class_loc;
  char other_class;
  int32_t comment;
  // Not a Date_Block70: the date and the two fields after it take 16 bytes and not 20, which ends
  // the record at 99.
  char test_date[10];
  int16_t unused93;
  char unused95[4];
};

// The text may fill all 500 bytes without a NUL, so it is passed on with its width. It needs
// comment_text and not text_of, which would end it at the first line break.
struct Att_Comment_Record {
  char text[500];
};

// Release 8.x: twenty-character names and IDs, the diameter units in the
// header only, vertices of links and of customers' service lines.
struct Node82 {
  char name[20];
  float pressure;
  int16_t pressure_known;
  char pressure_units[10];
  float pressure_factor;
  float base_load;
  int16_t load_state;
  char unused46[4];
  char load_units[10];
  float load_factor;
  float external_load;
  char unused68[4];
  // No unit text follows the elevation as it does in Node70, so code for the two releases cannot
  // share that step.
  float elevation;
  float temperature;
  int16_t temperature_known;
  float atmospheric;
  float viscosity;
  float gravity;
  float heat_ratio;
  float heating_value;
  double x, y;
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
  int32_t symbol_color;
  float symbol_size;
  int16_t symbol_style;
  int16_t profile_type;
  char unused144[2];
  char unused146[20];
};

// Compared with Link70, the equation is a number placed between type and status, and the
// efficiency and diameter carry no unit text of their own.
struct Link82 {
  char id[20];
  char unused20[20];
  int32_t from;
  char unused44[20];
  int32_t to;
  int16_t type;
  int16_t equation;
  int16_t status;
  char size_code[20];
  char unused94[2];
  float length;
  char length_units[10];
  float length_factor;
  float efficiency;
  float flow;
  char flow_units[10];
  float flow_factor;
  float drop;
  char drop_units[10];
  float drop_factor;
  float compressibility;
  int16_t facility_type;
  char unused160[14];
  int16_t customers;
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
  int32_t color;
  int16_t drawing;
  int16_t thickness;
  int16_t line_style;
  char unused200[10];
  char unused210[14];
};

// Both texts are twenty bytes wide, which puts application at 40 where Cust70 has it at 20.
struct Cust82 {
  char id[20];
  char link[20];
  int16_t application;
  float load;
  char load_units[10];
  float load_factor;
  float x, y;
  int32_t symbol_color;
  int16_t symbol_size;
  int16_t symbol_style;
  int16_t label_flags;
  float label_dx, label_dy, label_rotation;
  float tap_x, tap_y;
  int16_t service_type;
  char unused100[2];
  char unused102[20];
  int16_t units;
  char unused124[20];
};

// Owner kinds: 0 and 2 a link, 1 and 3 a customer's service line.
struct Vertex82 {
  char owner[20];
  int16_t kind;
  float x, y;
};

// The fields of Valve70 in the same order with both texts ten bytes wider, so 48 bytes become 68.
struct Valve82 {
  char link[20];
  int16_t in_use;
  char name[20];
  float x, y;
  char unused50[4];
  float label_dx, label_dy, label_rotation;
  int16_t label_flags;
};

// The UK design method's link attributes, .pt1: a link's segments between
// its attribute markers, six slots of which five are used.
struct UK_Pipe_Att_Record {
  char link_id[20];
  char add_number[10];
  char address[40];
  char alias[40];
  int16_t bom_ok;
  char unused112[24];
  float length[6];
  // Parallel arrays: index i in length and in each of these belongs to one segment. An array takes
  // 12 bytes, so owner[2] lies at 172 + 4 = 176.
  int16_t surface[6], owner[6], joint[6], package[6], orient[6], restate[6];
  int16_t con_type;
  char con_size[20];
  int16_t unused254;
  int16_t prod_type;
  int16_t unused258;
  char unused260[16];
};

// The UK design method's customer service-line attributes, .ct1: twelve
// segment slots of which ten are used, and ten fittings.
struct UK_Cust_Att_Record {
  char link_id[20];
  char add_number[10];
  char address[40];
  char alias[40];
  int16_t bom_ok;
  int16_t diversity;
  float load;
  char load_units[10];
  int16_t serv_type;
  // Twelve texts of twenty bytes, 240 in all, so the lengths start at 130 + 240 = 370. A text can
  // fill its slot up to the start of the next one.
  char size[12][20];
  float length[12];
  // Eight arrays of 24 bytes each run from 418 to 610. They share their index with size and
  // length, so a loop over segments uses one index for all ten arrays.
  int16_t surface[12], owner[12], joint[12], package[12], orient[12], restate[12], size_gp[12], ftg_seg[12];
  int16_t connect, term, governor, meter, housing;
  int16_t fitting[10];
  float dp_max_1;
  char unused644[70];
  int16_t calculate;
  int16_t prod_type;
  char unused718[14];
  float gov_set_p;
  char unused736[76];
};

#pragma pack(pop)

// A shifted field would give wrong values at run time without any error, because get copies plain
// bytes. These checks stop the build when the packing is lost or a field changes its size or
// place.
static_assert(sizeof(Node70) == 142 && offsetof(Node70, load_state) == 34 && offsetof(Node70, unused68) == 68 &&
              offsetof(Node70, temperature) == 72 && offsetof(Node70, x) == 98 &&
              offsetof(Node70, symbol_color) == 128 && offsetof(Node70, profile_type) == 138);
static_assert(sizeof(Link70) == 208 && offsetof(Link70, from) == 20 && offsetof(Link70, to) == 34 &&
              offsetof(Link70, flow_units) == 46 && offsetof(Link70, equation) == 82 &&
              offsetof(Link70, length) == 116 && offsetof(Link70, efficiency) == 152 &&
              offsetof(Link70, customers) == 180 && offsetof(Link70, color) == 196 &&
              offsetof(Link70, drawing) == 200 && offsetof(Link70, line_style) == 204);
static_assert(sizeof(Vertex70) == 18 && offsetof(Vertex70, x) == 10);
static_assert(sizeof(Cust70) == 80 && offsetof(Cust70, application) == 20 && offsetof(Cust70, load_factor) == 36 &&
              offsetof(Cust70, symbol_color) == 48 && offsetof(Cust70, label_dx) == 58 &&
              offsetof(Cust70, tap_x) == 70 && offsetof(Cust70, units) == 78);
static_assert(sizeof(Valve70) == 48 && offsetof(Valve70, in_use) == 10 && offsetof(Valve70, x) == 22 &&
              offsetof(Valve70, label_dx) == 34 && offsetof(Valve70, label_flags) == 46);
static_assert(sizeof(Date_Block70) == 20);
// Two changes that cancel out would leave the total size right, so offsets along the record are
// checked as well.
static_assert(sizeof(Cust_Att_Record_4x) == 562 && offsetof(Cust_Att_Record_4x, calculate) == 100 &&
              offsetof(Cust_Att_Record_4x, units) == 125 && offsetof(Cust_Att_Record_4x, q_unit) == 127 &&
              offsetof(Cust_Att_Record_4x, mtr_size) == 156 && offsetof(Cust_Att_Record_4x, line1_size) == 192 &&
              offsetof(Cust_Att_Record_4x, line1_tp) == 242 && offsetof(Cust_Att_Record_4x, p_unit) == 258 &&
              offsetof(Cust_Att_Record_4x, reg_size) == 268 && offsetof(Cust_Att_Record_4x, reg_mode) == 388 &&
              offsetof(Cust_Att_Record_4x, comment) == 418 && offsetof(Cust_Att_Record_4x, mtr_date) == 422 &&
              offsetof(Cust_Att_Record_4x, reg_date) == 502);
static_assert(sizeof(Pipe_Att_Record_4x) == 99 && offsetof(Pipe_Att_Record_4x, test_p) == 50 &&
              offsetof(Pipe_Att_Record_4x, maop_seg) == 68 && offsetof(Pipe_Att_Record_4x, material) == 76 &&
              offsetof(Pipe_Att_Record_4x, comment) == 79 && offsetof(Pipe_Att_Record_4x, test_date) == 83);
static_assert(sizeof(Att_Comment_Record) == 500);
// The six arrays of 12 bytes from 160 end at 232, where con_type has to start.
static_assert(sizeof(UK_Pipe_Att_Record) == 276 && offsetof(UK_Pipe_Att_Record, add_number) == 20 &&
              offsetof(UK_Pipe_Att_Record, address) == 30 && offsetof(UK_Pipe_Att_Record, alias) == 70 &&
              offsetof(UK_Pipe_Att_Record, bom_ok) == 110 && offsetof(UK_Pipe_Att_Record, length) == 136 &&
              offsetof(UK_Pipe_Att_Record, surface) == 160 && offsetof(UK_Pipe_Att_Record, owner) == 172 &&
              offsetof(UK_Pipe_Att_Record, joint) == 184 && offsetof(UK_Pipe_Att_Record, package) == 196 &&
              offsetof(UK_Pipe_Att_Record, orient) == 208 && offsetof(UK_Pipe_Att_Record, restate) == 220 &&
              offsetof(UK_Pipe_Att_Record, con_type) == 232 && offsetof(UK_Pipe_Att_Record, con_size) == 234 &&
              offsetof(UK_Pipe_Att_Record, prod_type) == 256);
static_assert(sizeof(UK_Cust_Att_Record) == 812 && offsetof(UK_Cust_Att_Record, diversity) == 112 &&
              offsetof(UK_Cust_Att_Record, load) == 114 && offsetof(UK_Cust_Att_Record, load_units) == 118 &&
              offsetof(UK_Cust_Att_Record, serv_type) == 128 && offsetof(UK_Cust_Att_Record, size) == 130 &&
              offsetof(UK_Cust_Att_Record, length) == 370 && offsetof(UK_Cust_Att_Record, surface) == 418 &&
              offsetof(UK_Cust_Att_Record, owner) == 442 && offsetof(UK_Cust_Att_Record, joint) == 466 &&
              offsetof(UK_Cust_Att_Record, package) == 490 && offsetof(UK_Cust_Att_Record, orient) == 514 &&
              offsetof(UK_Cust_Att_Record, restate) == 538 && offsetof(UK_Cust_Att_Record, size_gp) == 562 &&
              offsetof(UK_Cust_Att_Record, ftg_seg) == 586 && offsetof(UK_Cust_Att_Record, connect) == 610 &&
              offsetof(UK_Cust_Att_Record, term) == 612 && offsetof(UK_Cust_Att_Record, governor) == 614 &&
              offsetof(UK_Cust_Att_Record, meter) == 616 && offsetof(UK_Cust_Att_Record, housing) == 618 &&
              offsetof(UK_Cust_Att_Record, fitting) == 620 && offsetof(UK_Cust_Att_Record, dp_max_1) == 640 &&
              offsetof(UK_Cust_Att_Record, calculate) == 714 && offsetof(UK_Cust_Att_Record, prod_type) == 716 &&
              offsetof(UK_Cust_Att_Record, gov_set_p) == 732);
static_assert(sizeof(Node82) == 166 && offsetof(Node82, pressure) == 20 && offsetof(Node82, load_state) == 44 &&
              offsetof(Node82, load_units) == 50 && offsetof(Node82, elevation) == 72 &&
              offsetof(Node82, temperature_known) == 80 && offsetof(Node82, x) == 102 &&
              offsetof(Node82, label_flags) == 130 && offsetof(Node82, symbol_color) == 132 &&
              offsetof(Node82, profile_type) == 142);
static_assert(sizeof(Link82) == 224 && offsetof(Link82, from) == 40 && offsetof(Link82, to) == 64 &&
              offsetof(Link82, equation) == 70 && offsetof(Link82, size_code) == 74 &&
              offsetof(Link82, length) == 96 && offsetof(Link82, flow_units) == 122 &&
              offsetof(Link82, compressibility) == 154 && offsetof(Link82, facility_type) == 158 &&
              offsetof(Link82, customers) == 174 && offsetof(Link82, color) == 190 &&
              offsetof(Link82, drawing) == 194 && offsetof(Link82, line_style) == 198);
static_assert(sizeof(Cust82) == 144 && offsetof(Cust82, application) == 40 && offsetof(Cust82, load_factor) == 56 &&
              offsetof(Cust82, symbol_color) == 68 && offsetof(Cust82, label_dx) == 78 &&
              offsetof(Cust82, tap_x) == 90 && offsetof(Cust82, service_type) == 98 && offsetof(Cust82, units) == 122);
static_assert(sizeof(Vertex82) == 30 && offsetof(Vertex82, kind) == 20 && offsetof(Vertex82, x) == 22);
static_assert(sizeof(Valve82) == 68 && offsetof(Valve82, in_use) == 20 && offsetof(Valve82, name) == 22 &&
              offsetof(Valve82, x) == 42 && offsetof(Valve82, label_dx) == 54 && offsetof(Valve82, label_flags) == 66);

inline constexpr const char* kHeaderTag70 = "NV70";
// The tag is not counted: items run from 0 to 45, and item n is field n + 2 of the file.
inline constexpr int kHeaderItems70 = 46;
using Header70 = std::array<std::string, kHeaderItems70>;

inline constexpr const char* kHeaderTag82 = "NV82";
inline constexpr int kHeaderItems82 = 101;
using Header82 = std::array<std::string, kHeaderItems82>;

// WrongTag means that the file was read but starts with another tag. A missing file, one that
// cannot be opened and one without a first field are all Unreadable.
enum class HeaderRead { Ok, WrongTag, Unreadable };
// Field 1 must be exactly the tag; items that cannot be read stay empty,
// fields past the last item are not read.
HeaderRead Read_Hdr_70(const std::string& file, Header70& items);
HeaderRead Read_Hdr_82(const std::string& file, Header82& items);

// A fixed field, trimmed: trailing blanks off, then cut before the first
// NUL, CR or LF.
std::string text_of(const char* field, std::size_t width);
// The width comes from the array type, so it cannot disagree with the field. A plain char pointer
// does not compile here and needs text_of with its width.
template <std::size_t N>
std::string trimmed(const char (&field)[N]) {
  return text_of(field, N);
}

// The records of one old file. A final partial record (the count is
// rounded) reads its missing bytes as zero and is flagged.
class Records70 {
 public:
  // record_size has to be the size of the struct later given to get, which does not compare the
  // two.
  bool open(const std::string& path, std::size_t record_size);
  int32_t count() const { return file_.count(); }
  bool partial() const { return partial_; }
  // Record n as stored; a record past the end is empty, a final partial one short.
  std::string record(int32_t n) const { return file_.record(n); }
  // Records count from 1. If the last Vertex70 has just 14 of its 18 bytes, link and x are as
  // stored and y is 0; a record past the end gives a struct of zeros, so loops are bounded by
  // count().
  template <typename T>
  T get(int32_t n) const {
    // The struct is filled byte by byte, which is valid only for types without copy logic of their
    // own.
    static_assert(std::is_trivially_copyable_v<T>);
    T out;
    const std::string rec = file_.record(n);
    std::memset(&out, 0, sizeof out);
    std::memcpy(&out, rec.data(), std::min(rec.size(), sizeof out));
    return out;
  }

 private:
  v9::RecordFile file_;
  // Set again by each open, so it describes the file opened last.
  bool partial_ = false;
};

}  // namespace nv::model::v70
