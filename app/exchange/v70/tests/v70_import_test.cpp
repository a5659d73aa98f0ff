// A release 7.0 model, written by the test from the record layouts, read
// into a new model: every field of the new records, the header, the
// index lookups, arcs worked from the formula, valves, notes, copied files,
// the undo step and the log; then each failure and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "data/attributes/att_types.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v70/v70_model.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/tests/v9_model_fixture.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::model::v70 {
namespace {

using namespace nv::model::test;

struct NodeRow {
  const char* name;
  double x, y;
  int16_t state;
};
const NodeRow kNodes[] = {{"0012", 0, 0, 0},
                          {"12A", 100, 0, 1},
                          {"A12", 100, 100, 3},
                          {"          ", 0, 100, 10},
                          {"ABCDEFGHIJ", 50, -50, 11}};

std::string node(int i) {
  const NodeRow& n = kNodes[i - 1];
  FixedRecord r(142);
  r.text(0, 10, n.name, ' ').f32(10, 10.5f + i).i16(14, 1).text(16, 10, "PSIG", ' ').f32(26, 1.25f);
  r.f32(30, 20.5f + i).i16(34, n.state).text(36, 10, "CFH", ' ').f32(46, 2.5f).f32(50, 3.5f + i);
  r.f32(54, 4.5f + i).text(58, 10, "FT", ' ').f32(72, 60.5f).i16(76, 1).f32(78, 14.5f).f32(82, 0.011f);
  r.f32(86, 0.6f).f32(90, 1.3f).f32(94, 1000.5f).f64(98, n.x).f64(106, n.y).f32(114, 5.5f).f32(118, 6.5f);
  r.f32(122, 45).i16(126, 3).i32(128, 0xFF00 + i).f32(132, 7.5f).i16(136, 2).i16(138, 4);
  return r.bytes;
}

struct LinkRow {
  const char* id;
  int32_t from, to;
  int16_t type, drawing;
};
const LinkRow kLinks[] = {
    {"101", 1, 2, 0, 0}, {"102", 2, 3, 0, 1}, {"103", 3, 4, 0, 2}, {"104", 4, 1, 0, 4}, {"105", 1, 3, 2, 0}};

std::string link(int i) {
  const LinkRow& l = kLinks[i - 1];
  FixedRecord r(208);
  r.text(0, 10, l.id, ' ').i32(20, l.from).i32(34, l.to).i16(38, l.type).i16(40, 1).f32(42, 100.5f + i);
  r.text(46, 10, "CFH", ' ').f32(56, 1).f32(60, 0.25f).text(64, 10, "PSI", ' ').f32(74, 1).f32(78, 0.98f);
  r.text(82, 10, "", ' ')
      .text(92, 10, "4 PE", ' ')
      .text(102, 10, "MILLIMETER", ' ')
      .f32(112, 1)
      .f32(116, 250 + i);
  r.text(120, 10, "METERS", ' ').f32(130, 1).f32(152, 85).text(156, 10, i == 5 ? "PERCENT" : "DECIMAL", ' ');
  r.i16(180, 2).f32(182, 1.5f).f32(186, 2.5f).f32(190, 30).i16(194, 1).i32(196, 255 + i).i16(200, l.drawing);
  r.i16(202, 3).i16(204, 5);
  return r.bytes;
}

std::string vertex(const char* id, float x, float y) {
  FixedRecord r(18);
  r.text(0, 10, id, ' ').f32(10, x).f32(14, y);
  return r.bytes;
}

std::string customer(const char* id, const char* link, int16_t application, float x) {
  FixedRecord r(80);
  r.text(0, 10, id, ' ').text(10, 10, link, ' ').i16(20, application).f32(22, 50).text(26, 10, "CFH", ' ');
  r.f32(36, 2).f32(40, x).f32(44, 5).i32(48, 77).i16(52, 6).i16(54, 2).i16(56, 1).f32(58, 1.5f).f32(62, 2.5f);
  r.f32(66, 15).f32(70, x).f32(74, 0).i16(78, 4);
  return r.bytes;
}

std::string valve(const char* link, int16_t used, const char* name, float x, float y) {
  FixedRecord r(48);
  r.text(0, 10, link, ' ').i16(10, used).text(12, 10, name, ' ').f32(22, x).f32(26, y);
  r.f32(34, 3.5f).f32(38, 4.5f).f32(42, 90).i16(46, 2);
  return r.bytes;
}

std::vector<std::string> header_items() {
  std::vector<std::string> h(46);
  for (int i = 0; i < 46; ++i) h[std::size_t(i)] = "h" + std::to_string(i);
  h[4] = "FEET";
  h[6] = "INCHES";
  h[7] = "DECIMAL";
  h[14] = "40";
  h[18] = "55.5";
  h[21] = "N-1";
  h[23] = "0.0";
  h[43] = "01/02/1999 10:00";
  h[44] = "0.002";
  h[45] = "12A";
  return h;
}

void write_hdr(const std::string& base, const std::vector<std::string>& items,
               const std::string& tag = "NV70") {
  std::string s = tag + "\r\n";
  for (const auto& i : items) s += i + "\r\n";
  write_file(base + ".hdr", s);
}

class V70Import : public ::testing::Test {
 public:
  void SetUp() override {
    nv::exchange::reset_exchange_log();
    nv::shell::reset_window_seams();
    nv::shell::reset_model_io_state();
    start_conversion(tmp.dir());
    nv::platform::recorded_messages().clear();
    nv::platform::fix_clock(NvLocalTime{2026, 3, 7, 9, 30, 0});
    nv::shell::window_seams().Nts_File_IO = [](int16_t mode, const std::string& base, std::string& notes) {
      if (mode == 1 && exists(base + ".nts")) notes = read_file(base + ".nts");
    };
  }
  void TearDown() override {
    nv::platform::unfix_clock();
    clear_store(tmp.dir());
    nv::shell::reset_window_seams();
    nv::exchange::reset_exchange_log();
  }
  void write_model() {
    write_hdr(old(), header_items());
    std::string n, p;
    for (int i = 1; i <= 5; ++i) n += node(i), p += link(i);
    write_file(old() + ".ndt", n);
    write_file(old() + ".pdt", p);
    write_file(old() + ".vtx", vertex("102", 50, 50) + vertex("abc", 1, 1) + vertex("103", 50, 50) +
                                   vertex("999", 1, 1) + vertex("104", -10, 60) + vertex("104", -10, 40));
    write_file(old() + ".cdt", customer("C-1", "101", 0, 20) + customer("C-2", "XYZ", 2, 80));
    write_file(old() + ".vdx",
               valve("101", 1, "A", 30, 0) + valve("101", 1, "", 70, 0) + valve("102", 0, "Z", 100, 50));
    write_file(old() + ".prp", "property bytes");
    write_file(old() + ".rdx", "");
  }
  std::string old() { return tmp / "old"; }
  std::string current() { return nv::shell::settings_globals().Current_Model; }
  TempFolder tmp;
};

double arc_sweep(int16_t type, double cx, double cy, double fx, double fy, double tx, double ty) {
  const float bf = float(GetBrg(cx, cy, fx, fy)), bt = float(GetBrg(cx, cy, tx, ty));
  if (type == 1) return bf >= bt ? double(bf) - bt : 2 * 3.1415926535 - bt + bf;
  return bt >= bf ? double(bt) - bf : 2 * 3.1415926535 - bf + bt;
}

TEST_F(V70Import, EveryFieldOfTheNewModel) {
  write_model();
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  // Nodes, then the two valve nodes.
  ASSERT_EQ(ndt(0, 368), 7);
  const char* names[] = {"0012", "12A", "A12", "", "ABCDEFGHIJ"};
  const int load_state[][3] = {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 1}, {-1, 1, 1}};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(nv::model::test::text_of(GetNdtVal, i, 301), names[i - 1]) << i;
    EXPECT_DOUBLE_EQ(ndt(i, 321), kNodes[i - 1].x);
    EXPECT_DOUBLE_EQ(ndt(i, 322), kNodes[i - 1].y);
    EXPECT_FLOAT_EQ(float(ndt(i, 302)), 10.5f + i);
    EXPECT_EQ(ndt(i, 303), 1);
    EXPECT_EQ(nv::model::test::text_of(GetNdtVal, i, 304), "PSIG");
    EXPECT_FLOAT_EQ(float(ndt(i, 362)), 1.25f);
    EXPECT_FLOAT_EQ(float(ndt(i, 305)), 20.5f + i);
    // The store keeps the known-value code in a byte: -1 is none it holds,
    // refused (once kept as its byte, 255), and the node keeps its 0.
    EXPECT_EQ(ndt(i, 306), std::max(load_state[i - 1][0], 0)) << i;
    EXPECT_EQ(ndt(i, 307), load_state[i - 1][1]) << i;
    EXPECT_EQ(ndt(i, 308), load_state[i - 1][2]) << i;
    EXPECT_EQ(ndt(i, 311), load_state[i - 1][1]) << i;
    EXPECT_EQ(ndt(i, 312), load_state[i - 1][2]) << i;
    EXPECT_EQ(ndt(i, 341), 0);
    EXPECT_FLOAT_EQ(float(ndt(i, 363)), 2.5f);
    EXPECT_FLOAT_EQ(float(ndt(i, 310)), 3.5f + i);
    EXPECT_FLOAT_EQ(float(ndt(i, 345)), 4.5f + i);
    EXPECT_FLOAT_EQ(float(ndt(i, 314)), 60.5f);
    EXPECT_EQ(ndt(i, 315), 1);
    EXPECT_FLOAT_EQ(float(ndt(i, 316)), 14.5f);
    EXPECT_FLOAT_EQ(float(ndt(i, 317)), 0.011f);
    EXPECT_FLOAT_EQ(float(ndt(i, 318)), 0.6f);
    EXPECT_FLOAT_EQ(float(ndt(i, 319)), 1.3f);
    EXPECT_FLOAT_EQ(float(ndt(i, 320)), 1000.5f);
    EXPECT_FLOAT_EQ(float(ndt(i, 323)), 5.5f);
    EXPECT_FLOAT_EQ(float(ndt(i, 324)), 6.5f);
    EXPECT_FLOAT_EQ(float(ndt(i, 325)), 45);
    EXPECT_EQ(ndt(i, 326), 3);
    EXPECT_EQ(ndt(i, 328), 0xFF00 + i);
    EXPECT_FLOAT_EQ(float(ndt(i, 329)), 7.5f);
    EXPECT_EQ(ndt(i, 330), 2);
    EXPECT_EQ(ndt(i, 331), 4);
    EXPECT_EQ(ndt(i, 332), 1);
    EXPECT_EQ(ndt(i, 313), 0);
  }
  // The highest number: the file's 12, then one for each valve node the taps made
  // (13 taken by the one renamed "V_A", 14 by the unnamed one; a step of 0 counts by 1).
  EXPECT_EQ(ndt(0, 370), 14);
  // Links: the five of the file, then the two pieces the valves made.
  ASSERT_EQ(pdt(0, 100), 7);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(pdt(i, 1), i);
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 43), kLinks[i - 1].id);
    EXPECT_EQ(pdt(i, 58), 0);
    EXPECT_EQ(pdt(i, 4), kLinks[i - 1].type);
    EXPECT_EQ(pdt(i, 6), 1);
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 7), "4 PE");
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 49), "Millimetre");
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 10), "Metres");
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 13), "CFH");
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 15), "PSI");
    EXPECT_FLOAT_EQ(float(pdt(i, 12)), 100.5f + i);
    EXPECT_FLOAT_EQ(float(pdt(i, 14)), 0.25f);
    EXPECT_FLOAT_EQ(float(pdt(i, 16)), 0.98f);
    EXPECT_FLOAT_EQ(float(pdt(i, 23)), 1.5f);
    EXPECT_FLOAT_EQ(float(pdt(i, 24)), 2.5f);
    EXPECT_FLOAT_EQ(float(pdt(i, 25)), 30);
    EXPECT_EQ(pdt(i, 26), 1);
    EXPECT_EQ(pdt(i, 29), 3);
    EXPECT_EQ(pdt(i, 30), 5);
    EXPECT_EQ(pdt(i, 32), 1);
  }
  EXPECT_GT(pdt(6, 1), 5);
  EXPECT_GT(pdt(7, 1), 5);
  // The valve pieces keep their link's ID; the second valve split the
  // piece that holds it, not the first piece.
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 6, 43), "101");
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 7, 43), "101");
  EXPECT_EQ(nv::model::test::text_of(GetNdtVal, 6, 301), "V_A");
  EXPECT_EQ(ndt(6, 371), 1);
  EXPECT_EQ(ndt(7, 371), 1);
  EXPECT_DOUBLE_EQ(ndt(7, 321), 70);
  EXPECT_FLOAT_EQ(float(ndt(6, 323)), 3.5f);
  EXPECT_FLOAT_EQ(float(ndt(6, 325)), 90);
  EXPECT_EQ(ndt(6, 326), 2);
  // Compressor efficiency from percent into the model's decimal unit.
  EXPECT_NEAR(pdt(5, 11), 0.85, 1e-6);
  EXPECT_FLOAT_EQ(float(pdt(1, 11)), 85);
  // Arcs: radius from the centre to the to-node, sweep from the bearings.
  for (int i : {2, 3}) {
    const int32_t v = int32_t(pdt(i, 107));
    ASSERT_GT(v, 0) << i;
    const double cx = i == 2 ? 50 : 50, cy = 50;
    const NodeRow &f = kNodes[kLinks[i - 1].from - 1], &t = kNodes[kLinks[i - 1].to - 1];
    EXPECT_EQ(GetVtxVal(v, 802), 8);
    EXPECT_NEAR(GetVtxVal(v, 803), std::hypot(cx - t.x, cy - t.y), 1e-4);
    EXPECT_NEAR(GetVtxVal(v, 804), arc_sweep(kLinks[i - 1].drawing, cx, cy, f.x, f.y, t.x, t.y), 1e-6);
    EXPECT_EQ(pdt(i, 28), kLinks[i - 1].drawing);
  }
  // The polyline's run of two vertices; the unknown and non-numeric IDs
  // made none.
  EXPECT_EQ(pdt(4, 28), 4);
  EXPECT_EQ(GetVtxVal(int32_t(pdt(4, 106)), 803), -10);
  EXPECT_EQ(GetVtxVal(int32_t(pdt(4, 107)), 804), 40);
  EXPECT_EQ(GetVtxVal(0, 807), 4);
  // Customers.
  ASSERT_EQ(cdt(0, 448), 2);
  EXPECT_EQ(cdt(1, 433), 1);
  EXPECT_EQ(cdt(2, 433), 0);
  EXPECT_EQ(cdt(1, 403), 3);
  EXPECT_EQ(cdt(1, 426), 0);
  EXPECT_EQ(cdt(2, 403), 2);
  EXPECT_EQ(cdt(2, 426), 1);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(cdt(i, 401), i);
    EXPECT_DOUBLE_EQ(cdt(i, 404), 25);
    EXPECT_EQ(nv::model::test::text_of(GetCdtVal, i, 405), "CFH");
    EXPECT_EQ(cdt(i, 444), 2);
    EXPECT_EQ(cdt(i, 408), 77);
    EXPECT_EQ(cdt(i, 409), 6);
    EXPECT_EQ(cdt(i, 410), 2);
    EXPECT_EQ(cdt(i, 411), 1);
    EXPECT_FLOAT_EQ(float(cdt(i, 412)), 1.5f);
    EXPECT_FLOAT_EQ(float(cdt(i, 413)), 2.5f);
    EXPECT_FLOAT_EQ(float(cdt(i, 414)), 15);
    EXPECT_EQ(cdt(i, 417), 0);
    EXPECT_EQ(cdt(i, 421), 4);
    EXPECT_EQ(cdt(i, 425), 0);
  }
  EXPECT_EQ(cdt(2, 406), 80);
  EXPECT_EQ(cdt(2, 416), 80);
  EXPECT_EQ(nv::model::test::text_of(GetCdtVal, 1, 422), "C-1");
  EXPECT_EQ(cdt(0, 447), 2);
  // Header items of the conversion. The valves placed into the pipes change
  // the network: the old solve's date gives way to the stale mark, which the
  // saved model reads its state from.
  struct Item {
    int16_t item;
    const char* text;
  } items[] = {
      {0, "h0"},         {4, "FT"},          {6, "Millimetre"}, {7, "DECIMAL"},
      {8, "4"},          {14, "40"},         {22, "40"},        {23, "-1"},
      {45, "20"},        {46, "Feet/Sec"},   {47, "0"},         {49, "0"},
      {50, "0"},         {51, "2.5"},        {52, ".15"},       {98, "*** Data Was Changed Since Solution"},
      {99, "0.002"},     {100, "12A"},       {70, "N-1"},       {80, "55.5"},
      {21, "1"},         {63, "compressor"}, {64, "fitting"},   {65, "pipe"},
      {66, "regulator"}, {67, "valve"},      {68, "well"},      {103, "pipe_size_grp"},
      {130, "0"},        {133, "0"},         {15, "0"},         {16, "0"},
      {120, "1"},        {125, "1"},         {30, "h30"}};
  for (const auto& it : items) EXPECT_EQ(Get_Hdr_Text(it.item), it.text) << it.item;
  EXPECT_NEAR(std::stod(Get_Hdr_Text(110)), 49.215, 1e-4);
  EXPECT_NEAR(std::stod(Get_Hdr_Text(111)), 206.703, 1e-4);
  // Notes, with the clock fixed.
  const std::string notes = nv::shell::model_io_state().Notes;
  EXPECT_EQ(notes.rfind("\r\n" + nv::shell::Format_Short_Date("2026-03-07") +
                            " - Imported From Norvanta 7.0 File: " + old() + "\r\n   Source File Dated: ",
                        0),
            0u);
  // Support files of the current formats: copied; an empty one is not,
  // and stays in the old folder; the absent ones are not created.
  EXPECT_EQ(read_file(current() + ".prp"), "property bytes");
  EXPECT_FALSE(exists(current() + ".rdx"));
  EXPECT_TRUE(exists(old() + ".rdx"));
  EXPECT_FALSE(exists(old() + ".run"));
  // The log, indented lines with their dots.
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* l : {"  Importing Support Files...", "  Importing Nodes...",
                        "  Reading Pipe ID Numbers...", "  Importing Vertex File...", "  Importing Pipes...",
                        "  Importing Customers...", "  Importing User Text Files..."})
    EXPECT_NE(std::find(log.begin(), log.end(), l), log.end()) << l;
  EXPECT_EQ(log.back(), "  Successful - 5 Pipes & 5 Nodes Created");
}

// A template of text columns (the comments 500 wide, so a memo) and the
// two totals as numbers.
std::string att_template(const std::vector<std::string>& cols, const std::string& narrow = {}) {
  std::string s = "9.0\r\n" + std::to_string(cols.size()) + "\r\n";
  for (const auto& c : cols) {
    const bool num = c == "TOTAL_Q";
    s += c + "\r\n" + (num ? "7" : "10") + "\r\n" +
         (c == narrow       ? "5"
          : c == "COMMENTS" ? "500"
          : num             ? "8"
                            : "40") +
         "\r\n" + c + "\r\n1\r\n1\r\n\r\n";
  }
  return s;
}

std::string att_record(const std::string& alias) {
  FixedRecord r(99);
  r.text(0, 40, alias, ' ').text(40, 10, "SPEC", ' ').text(76, 1, "P", ' ');
  return r.bytes;
}

std::string tvf_record(const std::string& address, float heat_q) {
  FixedRecord r(562);
  r.text(10, 40, address, ' ')
      .f32(101, heat_q)
      .f32(105, 1)
      .text(127, 10, "CFH", ' ')
      .text(137, 10, "DECIMAL", ' ');
  return r.bytes;
}

TEST_F(V70Import, AttributeFilesBecomeAttachedTablesAndNumberTheItems) {
  auto& g = nv::shell::settings_globals();
  g.Definitions_Folder = tmp.dir();
  g.Settings_Folder = tmp.dir();
  nv::data::reset_att_state();
  write_file(tmp / "tv_4x_p.ddf", att_template({"LINK_ID", "ADDRESS", "ALIAS", "PIPE_MTRL", "COMMENTS"}));
  write_file(tmp / "tv_4x_c.ddf", att_template({"LINK_ID", "ADDRESS", "TOTAL_Q", "COMMENTS"}));
  write_model();
  std::string att;
  for (int i = 1; i <= 5; ++i) att += att_record("alias " + std::to_string(i));
  write_file(old() + ".att", att);
  write_file(old() + ".tvf", tvf_record("1 Main St", 30) + tvf_record("2 Main St", 40));
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(g.Dialog_Result, 0);
  // Items are numbered by record; the valve pieces keep their link's number.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(nv::model::test::text_of(GetPdtVal, i, 43), std::to_string(i));
    EXPECT_EQ(pdt(i, 58), 1);
  }
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 6, 43), "1");
  EXPECT_EQ(nv::model::test::text_of(GetCdtVal, 2, 422), "2");
  EXPECT_EQ(cdt(2, 425), 1);
  EXPECT_DOUBLE_EQ(cdt(2, 404), 40);
  nv::dbtable::Table pipes, custs;
  ASSERT_TRUE(nv::dbtable::read_dbf(current() + ".pdb", pipes));
  ASSERT_TRUE(nv::dbtable::read_dbf(current() + ".cdb", custs));
  ASSERT_EQ(pipes.row_count(), 5);
  EXPECT_EQ(pipes.row(2).values[std::size_t(pipes.field_index("ALIAS"))], "alias 3");
  EXPECT_EQ(pipes.row(2).values[std::size_t(pipes.field_index("LINK_ID"))], "3");
  ASSERT_EQ(custs.row_count(), 2);
  EXPECT_EQ(custs.row(1).values[std::size_t(custs.field_index("ADDRESS"))], "2 Main St");
  for (int kind : {0, 1}) {
    const auto& s = nv::data::att_state().kinds[std::size_t(kind)].settings;
    EXPECT_EQ(s.File_Type, 6) << kind;
    EXPECT_EQ(s.Attached, 1) << kind;
  }
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* l : {"  Importing Customer Attributes...", "  Importing Pipe Attributes...",
                        "  Linked Attribute File Created..."})
    EXPECT_NE(std::find(log.begin(), log.end(), l), log.end()) << l;
  for (const char* left : {"dbfxtemp.dbf", "tempatt.dbf", "tempatt.dbt"})
    EXPECT_FALSE(exists(tmp / left)) << left;

  // A link left out for a bad node: the rows still follow the old records.
  start_conversion(tmp.dir());
  g.Definitions_Folder = tmp.dir();
  g.Settings_Folder = tmp.dir();
  nv::data::reset_att_state();
  std::string p = read_file(old() + ".pdt");
  FixedRecord bad(208);
  bad.text(0, 10, "100", ' ').i32(20, 0).i32(34, 2);
  write_file(old() + ".pdt", bad.bytes + p.substr(208));
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_TRUE(nv::dbtable::read_dbf(current() + ".pdb", pipes));
  EXPECT_EQ(pipes.row(0).values[std::size_t(pipes.field_index("ALIAS"))], "alias 2");
  EXPECT_EQ(pipes.row(0).values[std::size_t(pipes.field_index("LINK_ID"))], "2");
  nv::data::reset_att_state();
}

// An old value its new field cannot hold was cut, or left empty, with no
// word: each field is said once with its count.
TEST_F(V70Import, AnAttributeValueItsFieldCannotHoldIsSaidOnce) {
  auto& g = nv::shell::settings_globals();
  g.Definitions_Folder = tmp.dir();
  g.Settings_Folder = tmp.dir();
  nv::data::reset_att_state();
  write_file(tmp / "tv_4x_p.ddf",
             att_template({"LINK_ID", "ADDRESS", "ALIAS", "PIPE_MTRL", "COMMENTS"}, "ALIAS"));
  write_file(tmp / "tv_4x_c.ddf", att_template({"LINK_ID", "ADDRESS", "TOTAL_Q", "COMMENTS"}));
  write_model();
  std::string att;
  for (int i = 1; i <= 5; ++i) att += att_record(i == 2 ? "short" : "alias " + std::to_string(i));
  write_file(old() + ".att", att);
  write_file(old() + ".tvf", tvf_record("1 Main St", 30) + tvf_record("2 Main St", 40));
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(g.Dialog_Result, 0);
  nv::dbtable::Table pipes;
  ASSERT_TRUE(nv::dbtable::read_dbf(current() + ".pdb", pipes));
  EXPECT_EQ(pipes.row(2).values[std::size_t(pipes.field_index("ALIAS"))], "alias");
  EXPECT_EQ(pipes.row(1).values[std::size_t(pipes.field_index("ALIAS"))], "short");
  const auto& log = nv::exchange::exchange_log().Import_Log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "Attribute Field ALIAS: 4 Values Cut To The Field's Width"), 1)
      << ::testing::PrintToString(log);
  nv::data::reset_att_state();
}

// Both senses, each on both sides of the turn through bearing 0; the
// bearings of the ends from the centre (50, 50) worked by hand: (100, 0)
// 7/4 pi, (100, 100) 1/4 pi, (0, 100) 3/4 pi.
TEST_F(V70Import, ArcRadiusAndSweepFromTheBearingsOfTheEnds) {
  write_hdr(old(), header_items());
  const double xy[3][2] = {{100, 0}, {100, 100}, {0, 100}};
  std::string n, p, v;
  for (const auto& c : xy) {
    FixedRecord r(142);
    r.text(0, 10, "N", ' ').f64(98, c[0]).f64(106, c[1]);
    n += r.bytes;
  }
  struct Arc {
    int32_t from, to;
    int16_t type;
    double sweep;
  };
  const double pi = 3.1415926535;
  const Arc arcs[] = {{1, 2, 1, 7 * pi / 4 - pi / 4},
                      {1, 2, 2, 2 * pi - 7 * pi / 4 + pi / 4},
                      {2, 3, 1, 2 * pi - 3 * pi / 4 + pi / 4},
                      {2, 3, 2, 3 * pi / 4 - pi / 4}};
  for (int i = 0; i < 4; ++i) {
    FixedRecord r(208);
    r.text(0, 10, std::to_string(i + 1), ' ')
        .i32(20, arcs[i].from)
        .i32(34, arcs[i].to)
        .i16(200, arcs[i].type);
    p += r.bytes;
    v += vertex(std::to_string(i + 1).c_str(), 50, 50);
  }
  write_file(old() + ".ndt", n);
  write_file(old() + ".pdt", p);
  write_file(old() + ".vtx", v);
  Import_Model_70(old() + ".hdr", 0);
  ASSERT_EQ(pdt(0, 100), 4);
  for (int i = 1; i <= 4; ++i) {
    const auto at = int32_t(pdt(i, 107));
    ASSERT_EQ(at, i);
    EXPECT_EQ(GetVtxVal(at, 802), 8);
    EXPECT_NEAR(GetVtxVal(at, 803), std::sqrt(50.0 * 50 + 50 * 50), 1e-4) << i;
    EXPECT_NEAR(GetVtxVal(at, 804), arcs[i - 1].sweep, 1e-5) << i;
    EXPECT_EQ(pdt(i, 28), arcs[i - 1].type);
  }
}

TEST_F(V70Import, OneUndoStepTakesEverythingBack) {
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  write_model();
  Import_Model_70(old() + ".hdr", 0);
  ASSERT_EQ(pdt(0, 100), 7);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::CMD_Undo();
  for (int32_t i = 1; i <= 7; ++i) {
    EXPECT_LT(GetNdtChanged(i), 0) << i;
    EXPECT_LT(GetPdtChanged(i), 0) << i;
  }
  for (int32_t i = 1; i <= 2; ++i) EXPECT_LT(GetCdtChanged(i), 0) << i;
}

TEST_F(V70Import, WithoutVerticesArcsAreStraightAndPolylinesKeepTheirType) {
  write_model();
  std::filesystem::remove(old() + ".vtx");
  std::filesystem::remove(old() + ".cdt");
  Import_Model_70(old() + ".hdr", 0);
  EXPECT_EQ(pdt(2, 28), 0);
  EXPECT_EQ(pdt(3, 28), 0);
  EXPECT_EQ(pdt(4, 28), 4);
  EXPECT_EQ(pdt(4, 106), 0);
  // No customer file: no customers, and none is made in the old folder.
  EXPECT_LE(cdt(0, 448), 0);
  EXPECT_FALSE(exists(old() + ".cdt"));
}

TEST_F(V70Import, FailuresOfTheTagAndTheRequiredFiles) {
  const std::string before = Get_Hdr_Text(8);
  struct Case {
    const char* what;
    std::function<void(V70Import&)> make;
    std::string message, log;
  } cases[] = {
      {"tag", [](V70Import& t) { write_hdr(t.old(), header_items(), "NV82"); },
       "The Selected Model Is Not In Norvanta 7.0 Format - Cannot Continue...", ""},
      {"lower-case tag", [](V70Import& t) { write_hdr(t.old(), header_items(), "nv70"); },
       "The Selected Model Is Not In Norvanta 7.0 Format - Cannot Continue...", ""},
      {"no header", [](V70Import&) {}, "", ""},
      {"no nodes", [](V70Import& t) { write_hdr(t.old(), header_items()); }, "",
       "Error - " + old() + ".ndt File Not Found"},
      {"no links",
       [](V70Import& t) {
         write_hdr(t.old(), header_items());
         write_file(t.old() + ".ndt", node(1));
       },
       "", "Error - " + old() + ".pdt File Not Found!"},
  };
  for (auto& c : cases) {
    std::filesystem::remove(old() + ".hdr");
    std::filesystem::remove(old() + ".ndt");
    nv::platform::recorded_messages().clear();
    nv::exchange::reset_exchange_log();
    c.make(*this);
    Import_Model_70(old() + ".hdr", 1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << c.what;
    const auto& m = nv::platform::recorded_messages();
    EXPECT_EQ(m.empty() ? "" : m.back().text, c.message) << c.what;
    const auto& log = nv::exchange::exchange_log().Import_Log;
    EXPECT_EQ(log.empty() ? "" : log.back(), c.log) << c.what;
    EXPECT_EQ(Get_Hdr_Text(8), before) << c.what;
    EXPECT_LE(ndt(0, 368), 0) << c.what;
    // Through the dispatcher, as File > Open runs it: the model is not saved.
    int saves = 0;
    nv::shell::model_file_calls().Save_Model = [&](const std::string&, int16_t) { ++saves; };
    nv::exchange::Import_Dispatch(21, old() + ".hdr", 0, 0);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << c.what;
    EXPECT_EQ(saves, 0) << c.what;
    nv::shell::reset_model_file_calls();
  }
  // A complete import is saved once.
  int saves = 0;
  nv::shell::model_file_calls().Save_Model = [&](const std::string&, int16_t) { ++saves; };
  write_model();
  nv::exchange::Import_Dispatch(21, old() + ".hdr", 0, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(saves, 1);
  nv::shell::reset_model_file_calls();
}

TEST_F(V70Import, BadInputIsLoggedAndSkipped) {
  write_hdr(old(), {});
  std::string n = node(1) + node(2);
  write_file(old() + ".ndt", n.substr(0, n.size() - 30));  // the second node cut short
  FixedRecord a(208), b(208), c(208);
  a.text(0, 10, "1", ' ').i32(20, 0).i32(34, 2).i16(200, 1);
  b.text(0, 10, "2", ' ').i32(20, -4).i32(34, 1).i16(200, 2);
  c.text(0, 10, "3", ' ').i32(20, 1).i32(34, 2).i16(200, 4);
  write_file(old() + ".pdt", a.bytes + b.bytes + c.bytes);
  write_file(old() + ".cdt", customer("C", "3", 1, 5).substr(0, 41));
  FixedRecord zero(80);
  zero.text(0, 10, "Z", ' ').text(10, 10, "3", ' ').f32(22, 9);
  write_file(old() + ".cdt", customer("C", "3", 1, 5) + zero.bytes);
  // One never placed, one on an end node, one in the middle.
  write_file(old() + ".vdx",
             valve("3", 1, "Q", 0, 0) + valve("3", 1, "E", 100, 0) + valve("3", 1, "", 40, 0));
  Import_Model_70(old() + ".hdr", 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(ndt(0, 368), 3);  // two nodes and the tapped valve
  EXPECT_DOUBLE_EQ(ndt(2, 321), 100);
  EXPECT_EQ(pdt(1, 1), 3);
  EXPECT_EQ(cdt(1, 433), 1);
  EXPECT_EQ(cdt(2, 404), 9);
  EXPECT_DOUBLE_EQ(ndt(3, 321), 40);
  EXPECT_EQ(ndt(3, 371), 1);
  EXPECT_EQ(pdt(0, 100), 2);
  const auto& log = nv::exchange::exchange_log().Import_Log;
  auto has = [&](const std::string& l) { return std::find(log.begin(), log.end(), l) != log.end(); };
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return log_line_names(l, "Error - ", old() + ".ndt", " Ends Inside A Record - Missing Bytes Read As Zero!");
  }));
  EXPECT_TRUE(has("Error - Pipe 1 Names A Node Not In The Node File - Pipe Skipped!"));
  EXPECT_TRUE(has("Error - Pipe 2 Names A Node Not In The Node File - Pipe Skipped!"));
  // A factor of 0 is no factor: that of the load's units, none here, is 1.
  EXPECT_TRUE(
      has("Error - Customer Z Has A Load Units Factor Not Above 0 - The Factor Of Its Units () Taken!"));
  EXPECT_TRUE(has("Error - Valve On Pipe 3 Could Not Be Placed - Valve Skipped!"));
  // Two of the three link records made no link.
  EXPECT_EQ(log.back(), "  Successful - 1 Pipes & 2 Nodes Created");
  // A length of 0 is none a pipe can have: measured along its ends, said
  // so, then shared by the valve's two pieces (0 and 0 before).
  EXPECT_TRUE(has("  Record 3 - Length - Value Out Of Range - Length Taken From The Pipe's Points..."))
      << ::testing::PrintToString(log);
  const double unit = pdt(1, 94) > 0 ? pdt(1, 94) : 1;
  EXPECT_NEAR(pdt(1, 9) * unit, 40, 1e-3);
  EXPECT_NEAR(pdt(2, 9) * unit, 60, 1e-3);
}

TEST_F(V70Import, AUnitFactorThatIsNoFactorTakesItsUnitsFactor) {
  // Every stored factor of link 101, node 0012 and customer C-1 is no
  // number, 0 or below 0, beside a unit of known size: millimetres
  // (0.03937 in), km (3280.84 ft), kPa (0.145 psi, the program's rounding
  // of 0.14504), MCFH (1000 CFH).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  write_hdr(old(), header_items());
  FixedRecord n1(142), l(208), c(80);
  n1.bytes = node(1);
  n1.text(16, 10, "KPA", ' ').f32(26, 0).text(36, 10, "MCFH", ' ').f32(46, nan);
  l.bytes = link(1);
  l.text(46, 10, "MCFH", ' ').f32(56, -1).text(64, 10, "KPA", ' ').f32(74, 0);
  l.text(102, 10, "MM", ' ').f32(112, nan).text(120, 10, "KM", ' ').f32(130, 0);
  c.bytes = customer("C-1", "101", 0, 20);
  c.text(26, 10, "MCFH", ' ').f32(36, 0);
  write_file(old() + ".ndt", n1.bytes + node(2));
  write_file(old() + ".pdt", l.bytes);
  write_file(old() + ".cdt", c.bytes);
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_NEAR(pdt(1, 92), 0.0393701, 1e-5);
  EXPECT_NEAR(pdt(1, 94), 3280.84, 0.01);
  EXPECT_NEAR(pdt(1, 96), 0.14504, 1e-4);
  EXPECT_NEAR(pdt(1, 97), 1000, 1e-9);
  EXPECT_NEAR(ndt(1, 362), 0.14504, 1e-4);
  EXPECT_NEAR(ndt(1, 363), 1000, 1e-9);
  EXPECT_NEAR(cdt(1, 444), 1000, 1e-9);
  EXPECT_NEAR(cdt(1, 404), 50.0 / 1000, 1e-9);  // the load over its factor
  EXPECT_FLOAT_EQ(float(ndt(2, 362)), 1.25f);   // a factor stays
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* line :
       {"Error - Pipe 101 Has A Diameter Units Factor That Is Not A Number - The Factor Of Its Units (MM) "
        "Taken!",
        "Error - Pipe 101 Has A Length Units Factor Not Above 0 - The Factor Of Its Units (KM) Taken!",
        "Error - Pipe 101 Has A Pressure Drop Units Factor Not Above 0 - The Factor Of Its Units (KPA) "
        "Taken!",
        "Error - Pipe 101 Has A Flow Units Factor Not Above 0 - The Factor Of Its Units (MCFH) Taken!",
        "Error - Node 0012 Has A Pressure Units Factor Not Above 0 - The Factor Of Its Units (KPA) Taken!",
        "Error - Node 0012 Has A Load Units Factor That Is Not A Number - The Factor Of Its Units (MCFH) "
        "Taken!",
        "Error - Customer C-1 Has A Load Units Factor Not Above 0 - The Factor Of Its Units (MCFH) Taken!"})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
}

// Values no field holds and codes the layouts give no meaning, a table of
// them over one model: each goes through the store's table of ranges and
// is refused (the record keeps its default) or read as the layout's own
// code, each field said once with its count; links naming no node are not
// counted as made, and their vertices go with them.
TEST_F(V70Import, HostileValuesAreRefusedOnceEachAndTheClosingLineCountsWhatWasMade) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  write_hdr(old(), header_items());
  // Nodes 0012, 12A, A12, ABCDEFGHIJ (loads in CFH, factor 2.5).
  FixedRecord n3(142), n4(142);
  n3.bytes = node(3);
  n3.f32(10, nan).f32(30, inf);
  n4.bytes = node(5);
  n4.f32(30, 1e30f);  // 2.5e30 cfh: past the 1e10 cfh a load holds
  write_file(old() + ".ndt", node(1) + node(2) + n3.bytes + n4.bytes);
  struct LinkCase {
    const char* id;
    int32_t from, to;
    int16_t type, drawing;
    float length, efficiency;
    const char *length_units, *flow_units;
  } links[] = {{"101", 1, 2, 77, 9, 100, 85, "METERS", "CFH"},
               {"102", 2, 3, -3, 0, 100, 85, "METERS", "CFH"},
               {"103", 3, 4, 0, 0, nan, nan, "METERS", "CFH"},
               {"104", 1, 9, 0, 4, 100, 85, "METERS", "CFH"},
               {"105", 0, 2, 0, 0, 100, 85, "METERS", "CFH"},
               {"106", 4, 1, 0, 0, 50, 85, "ZORKS", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}};
  std::string p;
  for (const LinkCase& l : links) {
    FixedRecord r(208);
    r.bytes = link(1);
    r.text(0, 10, l.id, ' ').i32(20, l.from).i32(34, l.to).i16(38, l.type).i16(200, l.drawing);
    r.f32(116, l.length).f32(152, l.efficiency).text(120, 10, l.length_units, ' ');
    r.text(46, 10, l.flow_units, ' ');
    p += r.bytes;
  }
  write_file(old() + ".pdt", p);
  write_file(old() + ".vtx", vertex("102", inf, 1) + vertex("104", 5, 5) + vertex("103", 50, 50));
  FixedRecord c1(80), c2(80);
  c1.bytes = customer("C-1", "101", 0, 20);
  c1.i16(20, -2).i16(78, -5);
  c2.bytes = customer("C-2", "102", 1, inf);
  c2.f32(22, nan);
  write_file(old() + ".cdt", c1.bytes + c2.bytes);
  write_file(old() + ".vdx", valve("101", 1, "FAR", 1e30f, -1e30f));
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);

  // Four nodes and four links made; the far valve made none.
  ASSERT_EQ(ndt(0, 368), 4);
  ASSERT_EQ(pdt(0, 100), 4);
  EXPECT_EQ(pdt(1, 4), 0);  // 77 read as a pipe
  EXPECT_EQ(pdt(2, 4), 0);  // -3 was kept as 253
  EXPECT_EQ(pdt(1, 28), 0);
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 4, 43), "106");
  // Values refused keep the defaults the records were made with.
  EXPECT_DOUBLE_EQ(ndt(3, 302), ndt(0, 302));
  EXPECT_DOUBLE_EQ(ndt(3, 305), ndt(0, 305));
  EXPECT_DOUBLE_EQ(ndt(4, 305), ndt(0, 305));
  EXPECT_DOUBLE_EQ(pdt(3, 11), pdt(0, 11));
  EXPECT_TRUE(std::isfinite(pdt(3, 9)));
  EXPECT_EQ(cdt(1, 403), 3);
  EXPECT_EQ(cdt(1, 426), 0);
  EXPECT_EQ(cdt(1, 421), cdt(0, 421));
  EXPECT_DOUBLE_EQ(cdt(2, 404), cdt(0, 404));
  EXPECT_DOUBLE_EQ(cdt(2, 406), 0);
  // The vertex of the skipped link 104 belongs to nothing; 103's stays.
  EXPECT_EQ(GetVtxVal(1, 801), 0);
  EXPECT_EQ(GetVtxVal(2, 801), 3);

  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const char* line :
       {"  2 Pipes (First Pipe 101) - Hydraulic Type - Value Out Of Range - Read As 0 (Pipe)...",
        "  1 Pipe (First Pipe 101) - Graphic Line Style - Value Out Of Range - Drawn Straight...",
        "  1 Node (First Node A12) - Pressure - Value Is Not A Number - Default Kept...",
        "  2 Nodes (First Node A12) - Load - Base - Value Out Of Range - Default Kept...",
        "  1 Pipe (First Pipe 103) - Efficiency - Value Is Not A Number - Default Kept...",
        "  1 Vertex (First Pipe 102) - X-Coordinate - Value Out Of Range - Vertex Not Imported...",
        "  1 Customer (First Customer C-1) - Node Load Application - Value Out Of Range - Read As 0 "
        "(None)...",
        "  1 Customer (First Customer C-1) - Unit Count - Value Out Of Range - Default Kept...",
        "  1 Customer (First Customer C-2) - X-Coordinate - Value Out Of Range - Read As 0...",
        "  1 Customer (First Customer C-2) - Load Per Unit - Value Is Not A Number - Default Kept...",
        "  Unknown Unit \"ZORKS\" For The Length Units Of 1 Pipe (First Pipe 106) - It Is Read As Its Own "
        "Factor...",
        "  Unknown Unit \"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\" For The Flow Units Of 1 Pipe (First "
        "Pipe 106) - It Is Read As Its Own Factor...",
        "Error - Pipe 104 Names A Node Not In The Node File - Pipe Skipped!",
        "Error - Pipe 105 Names A Node Not In The Node File - Pipe Skipped!",
        "Error - Valve On Pipe 101 Could Not Be Placed - Valve Skipped!"})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "  Successful - 4 Pipes & 4 Nodes Created");

  // Without the log, one box says it all.
  clear_store(tmp.dir());
  start_conversion(tmp.dir());
  nv::platform::recorded_messages().clear();
  Import_Model_70(old() + ".hdr", 0);
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(std::count_if(m.begin(), m.end(),
                          [](const auto& b) { return b.text.find("Hydraulic Type") != std::string::npos; }),
            1);
}

// A place inside the store's range but past the model's coordinate limits
// (a model drawn in millimetres, or in another projection): its item is left
// out and said with the limits, never placed there or moved onto them. A
// node record is made deleted at no place, since later records name nodes
// by number; the links that end on it, or whose vertex lies past the
// limits, are not made.
TEST_F(V70Import, APlacePastTheModelsLimitsLeavesItsItemOutAndSaysSo) {
  write_hdr(old(), header_items());
  FixedRecord far_node(142);
  far_node.bytes = node(3);  // A12
  far_node.f64(98, 2e9);
  write_file(old() + ".ndt", node(1) + node(2) + far_node.bytes + node(4) + node(5));
  // 101 from 1 to 2, 102 from 2 to A12, 104 from 4 to 1 through a vertex
  // past the limits, 105 from 1 to A12.
  write_file(old() + ".pdt", link(1) + link(2) + link(4) + link(5));
  write_file(old() + ".vtx", vertex("102", 50, 50) + vertex("104", -10, 2e9f));
  write_file(old() + ".cdt", customer("C-1", "101", 0, 20) + customer("C-2", "101", 0, 2e9f));
  write_file(old() + ".vdx", valve("101", 1, "A", 30, 0) + valve("101", 1, "FAR", 2e9f, 0));
  nv::exchange::reset_exchange_state();
  Import_Model_70(old() + ".hdr", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const auto& lim = nv::model::header_globals().Coord_Limits;
  ASSERT_EQ(lim[1], 999999999);  // the limits of a model whose units are a length
  const auto inside = [&](double x, double y) {
    return x >= lim[0] && x <= lim[1] && y >= lim[2] && y <= lim[3];
  };

  // Node A12 is there, deleted, at no place; nothing live stands past the limits.
  EXPECT_LT(int16_t(GetNdtChanged(3)), 0);
  EXPECT_EQ(ndt(3, 321), 0);
  for (int32_t n = 1; n <= int32_t(ndt(0, 368)); ++n)
    EXPECT_TRUE(int16_t(GetNdtChanged(n)) < 0 || inside(ndt(n, 321), ndt(n, 322))) << n;
  for (int32_t c = 1; c <= int32_t(cdt(0, 448)); ++c)
    EXPECT_TRUE(int16_t(GetCdtChanged(c)) < 0 || inside(cdt(c, 406), cdt(c, 407))) << c;
  for (int32_t v = 1; v <= int32_t(GetVtxVal(1, 807)); ++v)
    EXPECT_TRUE(GetVtxVal(v, 801) == 0 || inside(GetVtxVal(v, 803), GetVtxVal(v, 804))) << v;
  // Link 101 and the piece valve A split from it; 102, 104 and 105 not made.
  ASSERT_EQ(pdt(0, 100), 2);
  EXPECT_EQ(nv::model::test::text_of(GetPdtVal, 1, 43), "101");
  EXPECT_EQ(int16_t(GetCdtChanged(1)), 1);
  EXPECT_LT(int16_t(GetCdtChanged(2)), 0);

  const std::string limits =
      "Coordinate Past The Model's Limits (X From -999999999 To 999999999, Y From -999999999 To 999999999)";
  const auto& log = nv::exchange::exchange_log().Import_Log;
  for (const std::string& line :
       {"  1 Node (First Node A12) - " + limits + " - Node Not Imported...",
        "  2 Pipes (First Pipe 102) - " + limits + " At An End Node - Pipe Not Imported...",
        "  1 Pipe (First Pipe 104) - " + limits + " At A Vertex - Pipe Not Imported...",
        "  1 Customer (First Customer C-2) - " + limits + " - Customer Not Imported...",
        "  1 Valve (First Valve FAR) - " + limits + " - Valve Not Imported..."})
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << ::testing::PrintToString(log);
  // The closing line counts the nodes made live, not the records read; the
  // dispatcher's counts the six items left out.
  EXPECT_EQ(log.back(), "  Successful - 1 Pipes & 4 Nodes Created");
  EXPECT_EQ(nv::exchange::exchange_state().Import_Left_Out, 6);

  // The conversion of a model opened (no log) says the same in its box.
  clear_store(tmp.dir());
  start_conversion(tmp.dir());
  nv::platform::recorded_messages().clear();
  Import_Model_70(old() + ".hdr", 0);
  const auto& m = nv::platform::recorded_messages();
  EXPECT_EQ(std::count_if(m.begin(), m.end(),
                          [&](const auto& b) {
                            return b.text.find("1 Node (First Node A12) - " + limits +
                                               " - Node Not Imported") != std::string::npos;
                          }),
            1);
}

// Links that name no node, none made: the run made nothing and says so.
TEST_F(V70Import, LinksOfNoNodeAreNotCountedAsMade) {
  write_hdr(old(), header_items());
  write_file(old() + ".ndt", "");
  write_file(old() + ".pdt", link(1) + link(2));
  Import_Model_70(old() + ".hdr", 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  const auto& log = nv::exchange::exchange_log().Import_Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Error - Nothing Was Imported"), log.end());
  EXPECT_EQ(log.back(), "  Failed - 0 Pipes & 0 Nodes Created");
}

TEST_F(V70Import, GarbageAndCutFilesNeverCrash) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += char((i * 131 + 7) & 0xff);
  write_model();
  for (const char* ext : {".ndt", ".pdt", ".vtx", ".cdt", ".vdx"}) {
    const std::string keep = read_file(old() + ext);
    for (std::size_t cut : {std::size_t(0), std::size_t(1), keep.size() / 2, keep.size() - 1}) {
      clear_store(tmp.dir());
      write_file(old() + ext, keep.substr(0, cut));
      Import_Model_70(old() + ".hdr", 1);
    }
    clear_store(tmp.dir());
    write_file(old() + ext, garbage);
    Import_Model_70(old() + ".hdr", 1);
    write_file(old() + ext, keep);
  }
  SUCCEED();
}

}  // namespace
}  // namespace nv::model::v70
