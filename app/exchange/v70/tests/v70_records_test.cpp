// The release 7.0 and 8.x file sets: record counts, the headers, and the
// record layouts checked against bytes placed at their documented offsets.
#include "exchange/v70/v70_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "exchange/v9_records.h"

namespace nv::model::v70 {
namespace {

namespace fs = std::filesystem;
using v9::put_f32;
using v9::put_f64;
using v9::put_i16;
using v9::put_i32;
using v9::put_text;

// The folder name carries the process id, so test programs running side by side share no files.
// Tests of one process reuse the name, which works because TearDown removes the folder before the
// next SetUp creates it again.
class V70Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("v70_files_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The stream is a temporary that closes at the end of its statement, so a reader may open the
  // returned path at once. Binary mode keeps every \r\n and zero byte as given. Writing a name
  // again replaces its earlier contents, which the loops below rely on.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
};

TEST_F(V70Files, RecordCountRoundsHalvesToEvenAndFlagsAPartialRecord) {
  // With 18-byte records, 27 bytes are 1.5 records and round up to the even 2, while 45 are 2.5
  // and round down to the even 2; 46 are past the half and give 3. A record is partial only when
  // the rounded count reaches past the file: 2 records need 36 bytes of 27, 3 need 54 of 46. Extra
  // bytes that are rounded away, as the 7 of 25, are not flagged.
  struct Case {
    std::size_t bytes;
    int32_t count;
    bool partial;
  } cases[] = {{0, 0, false},  {18, 1, false}, {25, 1, false}, {27, 2, true},
               {36, 2, false}, {45, 2, false}, {46, 3, true}};
  for (const auto& c : cases) {
    Records70 r;
    ASSERT_TRUE(r.open(write("m.vtx", std::string(c.bytes, 'x')), sizeof(Vertex70)));
    EXPECT_EQ(r.count(), c.count) << c.bytes;
    EXPECT_EQ(r.partial(), c.partial) << c.bytes;
  }
  // The missing bytes of the last record read as zero.
  std::string rec(27, '\0');
  // Record 2 starts at byte 18 and its 10-byte link field ends with byte 27, one past the last
  // byte of a 27-byte file. The resize holds the string to that length, so the file ends inside
  // the field's padding and x and y lie wholly in the missing part.
  put_text(rec, 18, 10, "7", ' ');
  rec.resize(27);
  Records70 r;
  ASSERT_TRUE(r.open(write("m.vtx", rec), sizeof(Vertex70)));
  const Vertex70 v = r.get<Vertex70>(2);
  EXPECT_EQ(trimmed(v.link), "7");
  // The records are packed: each field is compared as a value (+), never
  // bound to a reference, which would be misaligned.
  EXPECT_EQ(+v.x, 0.0f);
  EXPECT_EQ(+v.y, 0.0f);
  EXPECT_FALSE(r.open((dir_ / "none.vtx").string(), 18));
}

TEST_F(V70Files, HeaderTagAndItems) {
  Header70 h;
  // The tag line is no item, so h[0] is the first value after it. A comma inside quotes does not
  // separate items, and neither the quotes nor the blank before 3 reach the value.
  EXPECT_EQ(Read_Hdr_70(write("a.hdr", "NV70\r\nPSIG,\"a,b\", 3\r\n"), h), HeaderRead::Ok);
  EXPECT_EQ(h[0], "PSIG");
  EXPECT_EQ(h[1], "a,b");
  EXPECT_EQ(h[2], "3");
  for (int i = 3; i < kHeaderItems70; ++i) EXPECT_EQ(h[i], "") << i;

  std::string full = "NV70";
  for (int i = 0; i < 50; ++i) full += "\r\nitem" + std::to_string(i);
  ASSERT_EQ(Read_Hdr_70(write("b.hdr", full), h), HeaderRead::Ok);
  EXPECT_EQ(h[45], "item45");

  // The tag is compared whole and by case: nv70 differs only in case and NV700 only by one more
  // character, and both are refused.
  for (const char* tag : {"NV82", "nv70", "NV700", "NV9.0"})
    EXPECT_EQ(Read_Hdr_70(write("c.hdr", std::string(tag) + "\r\nx\r\n"), h), HeaderRead::WrongTag) << tag;
  // A file without a single byte gives the same result as a missing one, not WrongTag.
  EXPECT_EQ(Read_Hdr_70(write("d.hdr", ""), h), HeaderRead::Unreadable);
  EXPECT_EQ(Read_Hdr_70((dir_ / "none.hdr").string(), h), HeaderRead::Unreadable);
}

TEST_F(V70Files, NodeAndLinkFieldsSitAtTheirOffsets) {
  // Each field gets a value that no other field of its type holds, so a member read from a
  // neighbour's offset shows up. Bytes not written stay spaces, such as 68 to 71 before the
  // temperature. The doubles at 98 and 106 are not on multiples of 8, so the struct fits only
  // while it is packed.
  std::string n(142, ' ');
  put_text(n, 0, 10, "ABCDEFGHIJ", ' ');
  put_f32(n, 10, 1.5f);
  put_i16(n, 14, 1);
  put_text(n, 16, 10, "PSIG", ' ');
  put_f32(n, 26, 2.5f);
  put_f32(n, 30, 3.5f);
  put_i16(n, 34, 11);
  put_text(n, 36, 10, "MCFH", ' ');
  put_f32(n, 46, 4.5f);
  put_f32(n, 50, 5.5f);
  put_f32(n, 54, 6.5f);
  put_text(n, 58, 10, "FEET", ' ');
  put_f32(n, 72, 7.5f);
  put_i16(n, 76, 2);
  put_f32(n, 78, 8.5f);
  put_f32(n, 82, 9.5f);
  put_f32(n, 86, 10.5f);
  put_f32(n, 90, 11.5f);
  put_f32(n, 94, 12.5f);
  put_f64(n, 98, 13.25);
  put_f64(n, 106, 14.25);
  put_f32(n, 114, 15.5f);
  put_f32(n, 118, 16.5f);
  put_f32(n, 122, 17.5f);
  put_i16(n, 126, 3);
  put_i32(n, 128, 0x123456);
  put_f32(n, 132, 18.5f);
  put_i16(n, 136, 4);
  put_i16(n, 138, 5);
  std::string n2(142, ' ');
  // The explicit length 5 keeps the zero byte and CD in the string; without it the literal would
  // end at AB. The name must stop at that zero, whatever follows in the field.
  put_text(n2, 0, 10, std::string("AB\0CD", 5), ' ');
  Records70 r;
  ASSERT_TRUE(r.open(write("m.ndt", n + n2), sizeof(Node70)));
  const Node70 a = r.get<Node70>(1);
  // The name fills its 10 bytes with no terminator and the pressure follows directly, so trimmed
  // has to stop at the field's width.
  EXPECT_EQ(trimmed(a.name), "ABCDEFGHIJ");
  EXPECT_EQ(trimmed(r.get<Node70>(2).name), "AB");
  EXPECT_EQ(+a.pressure, 1.5f);
  EXPECT_EQ(+a.pressure_known, 1);
  EXPECT_EQ(trimmed(a.pressure_units), "PSIG");
  EXPECT_EQ(+a.pressure_factor, 2.5f);
  EXPECT_EQ(+a.base_load, 3.5f);
  EXPECT_EQ(+a.load_state, 11);
  EXPECT_EQ(trimmed(a.load_units), "MCFH");
  EXPECT_EQ(+a.load_factor, 4.5f);
  EXPECT_EQ(+a.external_load, 5.5f);
  EXPECT_EQ(+a.elevation, 6.5f);
  EXPECT_EQ(trimmed(a.elevation_units), "FEET");
  EXPECT_EQ(+a.temperature, 7.5f);
  EXPECT_EQ(+a.temperature_known, 2);
  EXPECT_EQ(+a.atmospheric, 8.5f);
  EXPECT_EQ(+a.viscosity, 9.5f);
  EXPECT_EQ(+a.gravity, 10.5f);
  EXPECT_EQ(+a.heat_ratio, 11.5f);
  EXPECT_EQ(+a.heating_value, 12.5f);
  EXPECT_EQ(+a.x, 13.25);
  EXPECT_EQ(+a.y, 14.25);
  EXPECT_EQ(+a.label_dx, 15.5f);
  EXPECT_EQ(+a.label_dy, 16.5f);
  EXPECT_EQ(+a.label_rotation, 17.5f);
  EXPECT_EQ(+a.label_flags, 3);
  // The value needs more than 16 bits: a member declared as int16 would give back 0x3456.
  EXPECT_EQ(+a.symbol_color, 0x123456);
  EXPECT_EQ(+a.symbol_size, 18.5f);
  EXPECT_EQ(+a.symbol_style, 4);
  EXPECT_EQ(+a.profile_type, 5);

  std::string p(208, ' ');
  put_text(p, 0, 10, "P-10", ' ');
  put_i32(p, 20, 7);
  put_i32(p, 34, 8);
  put_i16(p, 38, 2);
  put_i16(p, 40, 1);
  put_f32(p, 116, 250.5f);
  put_f32(p, 152, 85.0f);
  put_text(p, 156, 10, "PERCENT", ' ');
  put_i16(p, 180, 6);
  put_i32(p, 196, 255);
  put_i16(p, 200, 4);
  put_i16(p, 204, 9);
  ASSERT_TRUE(r.open(write("m.pdt", p), sizeof(Link70)));
  const Link70 l = r.get<Link70>(1);
  EXPECT_EQ(trimmed(l.id), "P-10");
  EXPECT_EQ(+l.from, 7);
  EXPECT_EQ(+l.to, 8);
  EXPECT_EQ(+l.type, 2);
  EXPECT_EQ(+l.status, 1);
  EXPECT_EQ(+l.length, 250.5f);
  EXPECT_EQ(+l.efficiency, 85.0f);
  EXPECT_EQ(trimmed(l.efficiency_units), "PERCENT");
  EXPECT_EQ(+l.customers, 6);
  EXPECT_EQ(+l.color, 255);
  EXPECT_EQ(+l.drawing, 4);
  EXPECT_EQ(+l.line_style, 9);
}

// One numeric field of an old record: its offset, its type (f float32,
// d float64, s int16, l int32) and how the reader's struct gives it back.
template <typename T>
struct NumField {
  std::size_t offset;
  char type;
  // A double holds every float32, int16 and int32 value exactly, so one return type serves all
  // four field types and the check can use plain equality.
  std::function<double(const T&)> get;
};

// Each field gets a value of its own at its offset; the struct read from
// the bytes must give every one back.
template <typename T>
void expect_fields(const std::vector<NumField<T>>& fields, std::string bytes, const std::string& file) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const auto& f = fields[k];
    // The value follows from the row's place in the table: row 0 as a float is 1.5, row 1 as an
    // int16 is 3, row 2 as a float is 3.5. Floats end in .5 and integers are whole, so no two rows
    // share a value. The checking loop works the value out again, so both formulas must stay
    // equal.
    const double v = f.type == 'f' || f.type == 'd' ? 1.5 + double(k) : double(k + 2);
    if (f.type == 'f') put_f32(bytes, f.offset, float(v));
    if (f.type == 'd') put_f64(bytes, f.offset, v);
    if (f.type == 's') put_i16(bytes, f.offset, int16_t(v));
    if (f.type == 'l') put_i32(bytes, f.offset, int32_t(v));
  }
  std::ofstream(file, std::ios::binary) << bytes;
  Records70 r;
  ASSERT_TRUE(r.open(file, sizeof(T)));
  ASSERT_EQ(r.count(), 1);
  const T rec = r.get<T>(1);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const double v = fields[k].type == 'f' || fields[k].type == 'd' ? 1.5 + double(k) : double(k + 2);
    EXPECT_EQ(fields[k].get(rec), v) << file << " offset " << fields[k].offset;
  }
}

TEST_F(V70Files, Release8RecordsSitAtTheirOffsets) {
  // Exactly 20 characters, so the field has neither padding nor terminator, and a read past its
  // end would run into the next field.
  const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
  std::string n(166, ' ');
  put_text(n, 0, 20, name20, ' ');
  put_text(n, 26, 10, "PSIG", ' ');
  put_text(n, 50, 10, "MCFH", ' ');
  // Row 15, x, is a double at offset 102 and gets 16.5. A row added in the middle changes the
  // values of the rows after it but breaks nothing, since writing and checking count through the
  // same table.
  expect_fields<Node82>({{20, 'f', [](auto& r) { return r.pressure; }},
                         {24, 's', [](auto& r) { return r.pressure_known; }},
                         {36, 'f', [](auto& r) { return r.pressure_factor; }},
                         {40, 'f', [](auto& r) { return r.base_load; }},
                         {44, 's', [](auto& r) { return r.load_state; }},
                         {60, 'f', [](auto& r) { return r.load_factor; }},
                         {64, 'f', [](auto& r) { return r.external_load; }},
                         {72, 'f', [](auto& r) { return r.elevation; }},
                         {76, 'f', [](auto& r) { return r.temperature; }},
                         {80, 's', [](auto& r) { return r.temperature_known; }},
                         {82, 'f', [](auto& r) { return r.atmospheric; }},
                         {86, 'f', [](auto& r) { return r.viscosity; }},
                         {90, 'f', [](auto& r) { return r.gravity; }},
                         {94, 'f', [](auto& r) { return r.heat_ratio; }},
                         {98, 'f', [](auto& r) { return r.heating_value; }},
                         {102, 'd', [](auto& r) { return r.x; }},
                         {110, 'd', [](auto& r) { return r.y; }},
                         {118, 'f', [](auto& r) { return r.label_dx; }},
                         {122, 'f', [](auto& r) { return r.label_dy; }},
                         {126, 'f', [](auto& r) { return r.label_rotation; }},
                         {130, 's', [](auto& r) { return r.label_flags; }},
                         {132, 'l', [](auto& r) { return r.symbol_color; }},
                         {136, 'f', [](auto& r) { return r.symbol_size; }},
                         {140, 's', [](auto& r) { return r.symbol_style; }},
                         {142, 's', [](auto& r) { return r.profile_type; }}},
                        n, (dir_ / "m.ndt").string());
  Records70 r;
  ASSERT_TRUE(r.open((dir_ / "m.ndt").string(), sizeof(Node82)));
  EXPECT_EQ(trimmed(r.get<Node82>(1).name), name20);
  EXPECT_EQ(trimmed(r.get<Node82>(1).pressure_units), "PSIG");
  EXPECT_EQ(trimmed(r.get<Node82>(1).load_units), "MCFH");

  std::string p(224, ' ');
  // Eleven bytes with a zero after LINK-7: what follows the zero must not become part of the id.
  put_text(p, 0, 20, std::string("LINK-7\0junk", 11), ' ');
  put_text(p, 74, 20, "6 PE", ' ');
  put_text(p, 100, 10, "FEET", ' ');
  put_text(p, 122, 10, "CFH", ' ');
  put_text(p, 140, 10, "PSI", ' ');
  // Bytes 44 to 63 belong to no row and stay spaces, so the member to must be found at 64 and not
  // straight after from.
  expect_fields<Link82>({{40, 'l', [](auto& r) { return r.from; }},
                         {64, 'l', [](auto& r) { return r.to; }},
                         {68, 's', [](auto& r) { return r.type; }},
                         {70, 's', [](auto& r) { return r.equation; }},
                         {72, 's', [](auto& r) { return r.status; }},
                         {96, 'f', [](auto& r) { return r.length; }},
                         {110, 'f', [](auto& r) { return r.length_factor; }},
                         {114, 'f', [](auto& r) { return r.efficiency; }},
                         {118, 'f', [](auto& r) { return r.flow; }},
                         {132, 'f', [](auto& r) { return r.flow_factor; }},
                         {136, 'f', [](auto& r) { return r.drop; }},
                         {150, 'f', [](auto& r) { return r.drop_factor; }},
                         {154, 'f', [](auto& r) { return r.compressibility; }},
                         {158, 's', [](auto& r) { return r.facility_type; }},
                         {174, 's', [](auto& r) { return r.customers; }},
                         {176, 'f', [](auto& r) { return r.label_dx; }},
                         {180, 'f', [](auto& r) { return r.label_dy; }},
                         {184, 'f', [](auto& r) { return r.label_rotation; }},
                         {188, 's', [](auto& r) { return r.label_flags; }},
                         {190, 'l', [](auto& r) { return r.color; }},
                         {194, 's', [](auto& r) { return r.drawing; }},
                         {196, 's', [](auto& r) { return r.thickness; }},
                         {198, 's', [](auto& r) { return r.line_style; }}},
                        p, (dir_ / "m.pdt").string());
  ASSERT_TRUE(r.open((dir_ / "m.pdt").string(), sizeof(Link82)));
  const Link82 l = r.get<Link82>(1);
  EXPECT_EQ(trimmed(l.id), "LINK-7");
  EXPECT_EQ(trimmed(l.size_code), "6 PE");
  EXPECT_EQ(trimmed(l.length_units), "FEET");
  EXPECT_EQ(trimmed(l.flow_units), "CFH");
  EXPECT_EQ(trimmed(l.drop_units), "PSI");

  std::string c(144, ' ');
  put_text(c, 0, 20, name20, ' ');
  put_text(c, 20, 20, "MAIN-1", ' ');
  put_text(c, 46, 10, "THERMS", ' ');
  // Members named as in the node record can differ in type: x and y are float32 here and doubles
  // there, and symbol_size is an int16 here and a float32 there. A row copied between the tables
  // needs its type letter checked.
  expect_fields<Cust82>({{40, 's', [](auto& r) { return r.application; }},
                         {42, 'f', [](auto& r) { return r.load; }},
                         {56, 'f', [](auto& r) { return r.load_factor; }},
                         {60, 'f', [](auto& r) { return r.x; }},
                         {64, 'f', [](auto& r) { return r.y; }},
                         {68, 'l', [](auto& r) { return r.symbol_color; }},
                         {72, 's', [](auto& r) { return r.symbol_size; }},
                         {74, 's', [](auto& r) { return r.symbol_style; }},
                         {76, 's', [](auto& r) { return r.label_flags; }},
                         {78, 'f', [](auto& r) { return r.label_dx; }},
                         {82, 'f', [](auto& r) { return r.label_dy; }},
                         {86, 'f', [](auto& r) { return r.label_rotation; }},
                         {90, 'f', [](auto& r) { return r.tap_x; }},
                         {94, 'f', [](auto& r) { return r.tap_y; }},
                         {98, 's', [](auto& r) { return r.service_type; }},
                         {122, 's', [](auto& r) { return r.units; }}},
                        c, (dir_ / "m.cdt").string());
  ASSERT_TRUE(r.open((dir_ / "m.cdt").string(), sizeof(Cust82)));
  EXPECT_EQ(trimmed(r.get<Cust82>(1).id), name20);
  EXPECT_EQ(trimmed(r.get<Cust82>(1).link), "MAIN-1");
  EXPECT_EQ(trimmed(r.get<Cust82>(1).load_units), "THERMS");

  // Owner, kind, x and y fill the 30 bytes without a gap: 20, 2, 4 and 4. The owner is text even
  // when it looks like a number.
  std::string v(30, ' ');
  put_text(v, 0, 20, "12", ' ');
  expect_fields<Vertex82>({{20, 's', [](auto& r) { return r.kind; }},
                           {22, 'f', [](auto& r) { return r.x; }},
                           {26, 'f', [](auto& r) { return r.y; }}},
                          v, (dir_ / "m.vtx").string());
  ASSERT_TRUE(r.open((dir_ / "m.vtx").string(), sizeof(Vertex82)));
  EXPECT_EQ(trimmed(r.get<Vertex82>(1).owner), "12");

  std::string d(68, ' ');
  put_text(d, 0, 20, "MAIN-1", ' ');
  put_text(d, 22, 20, "GATE", ' ');
  // in_use is row 0 and so gets 2, which must come back as 2: the struct gives the stored number,
  // not a yes or no.
  expect_fields<Valve82>({{20, 's', [](auto& r) { return r.in_use; }},
                          {42, 'f', [](auto& r) { return r.x; }},
                          {46, 'f', [](auto& r) { return r.y; }},
                          {54, 'f', [](auto& r) { return r.label_dx; }},
                          {58, 'f', [](auto& r) { return r.label_dy; }},
                          {62, 'f', [](auto& r) { return r.label_rotation; }},
                          {66, 's', [](auto& r) { return r.label_flags; }}},
                         d, (dir_ / "m.vdt").string());
  ASSERT_TRUE(r.open((dir_ / "m.vdt").string(), sizeof(Valve82)));
  EXPECT_EQ(trimmed(r.get<Valve82>(1).link), "MAIN-1");
  EXPECT_EQ(trimmed(r.get<Valve82>(1).name), "GATE");
}

TEST_F(V70Files, Release8Header) {
  Header82 h;
  // No line end follows the last item, so item29 ends with the file and must still be read.
  std::string short_header = "NV82";
  for (int i = 0; i < 30; ++i) short_header += "\r\nitem" + std::to_string(i);
  ASSERT_EQ(Read_Hdr_82(write("s.hdr", short_header), h), HeaderRead::Ok);
  EXPECT_EQ(h[29], "item29");
  for (int i = 30; i < kHeaderItems82; ++i) EXPECT_EQ(h[std::size_t(i)], "") << i;
  std::string full = "NV82";
  for (int i = 0; i < 110; ++i) full += "\r\nitem" + std::to_string(i);
  ASSERT_EQ(Read_Hdr_82(write("f.hdr", full), h), HeaderRead::Ok);
  EXPECT_EQ(h[100], "item100");
  // The last tag makes an empty first line, not an empty file. That file has bytes and is refused
  // as WrongTag; the zero-byte file after the loop is Unreadable.
  for (const char* tag : {"NV81", "nv82", "NV80", "NV8.1", "NV70", ""})
    EXPECT_EQ(Read_Hdr_82(write("t.hdr", std::string(tag) + "\r\nx\r\n"), h), HeaderRead::WrongTag) << tag;
  EXPECT_EQ(Read_Hdr_82(write("e.hdr", ""), h), HeaderRead::Unreadable);
}

}  // namespace
}  // namespace nv::model::v70
