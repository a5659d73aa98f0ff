// Shared set-up of the table tests: the offscreen application, every
// global and seam of the tables and the shell back to its first value, a
// settings, property and model folder, and writers of the files the
// tables read (property tables, facility files, a model header).
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollBar>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/attributes/att_types.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "proptables/table_seams.h"
#include "shell/tests/shell_test_support.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/SetItemSum.h"

namespace nv::tables::test {

// The item summary's search as a user states it: the item to sum, the
// field, the relation and the value typed, each entry chosen by its code.
inline void state_item_sum_search(SetItemSum& d, int32_t item, int32_t field, int32_t relation,
                                  const std::string& typed) {
  d.LST_ITEM->setCurrentIndex(d.LST_ITEM->findData(item));
  d.LST_ITEM_Click();
  d.LST[2]->setCurrentIndex(d.LST[2]->findData(field));
  d.LST_Click(2);
  d.LST[3]->setCurrentIndex(d.LST[3]->findData(relation));
  d.LST[4]->setCurrentIndex(-1);
  d.LST[4]->setEditText(QString::fromStdString(typed));
}

// A number written out the plain way, as the formats should give it (no
// "-0").
inline std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

using nv::shell::test::TempTree;

// One fixed-length record: fields put at byte offsets.
struct Record {
  std::string bytes;
  explicit Record(size_t length) : bytes(length, '\0') {}
  Record& text(size_t at, size_t width, const std::string& s) {
    std::string t = s.substr(0, width);
    t.resize(width, ' ');
    bytes.replace(at, width, t);
    return *this;
  }
  // As the table writers store a cell: the text, one NUL when it is shorter
  // than the field, then blanks.
  Record& field(size_t at, size_t width, const std::string& s) {
    std::string t = s.substr(0, width);
    if (t.size() < width) t += '\0';
    t.resize(width, ' ');
    bytes.replace(at, width, t);
    return *this;
  }
  Record& f32(size_t at, float v) {
    std::memcpy(bytes.data() + at, &v, 4);
    return *this;
  }
  Record& i16(size_t at, int16_t v) {
    std::memcpy(bytes.data() + at, &v, 2);
    return *this;
  }
  Record& i32(size_t at, int32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
    return *this;
  }
};

// A table file: the header record with its version text, then the rows.
inline std::string table_file(size_t length, const std::string& version, const std::vector<Record>& rows) {
  Record head(length);
  head.text(0, 40, version).text(10, 1, "0");
  std::string s = head.bytes;
  for (const auto& r : rows) s += r.bytes;
  return s;
}

// A pipe table row: size code, inside diameter, roughness, efficiency %.
inline Record pipe_row(const std::string& code, float id, float roughness, float efficiency, float smys = 0) {
  Record r(432);
  r.text(0, 40, code).f32(48, id).f32(52, roughness).f32(56, efficiency).f32(64, smys).f32(70, 1);
  r.text(74, 10, "IN").i16(86, 1).text(88, 10, "PSI");
  return r;
}

inline Record well_row(const std::string& code, float coefficient, float exponent) {
  Record r(324);
  r.text(0, 40, code).f32(42, coefficient).f32(46, exponent).i16(58, 1);
  return r;
}

inline Record named_row(size_t length, const std::string& code) {
  Record r(length);
  r.text(0, 40, code);
  return r;
}

inline constexpr size_t kRecordLength[6] = {432, 430, 388, 344, 324, 436};

class TablesTest : public ::testing::Test {
 protected:
  TempTree tree;
  std::string settings, props, models, model;

  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    reset_table_seams();
    nv::data::reset_att_state();
    reset_property_table_state();
    nv::model::reset_header_globals();
    nv::model::reset_defaults_state();
    nv::platform::twips_source() = nv::platform::TwipsSource{};
    settings = tree.folder("settings");
    props = tree.folder("props");
    models = tree.folder("models");
    model = models + "m";
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = settings;
    g.Property_Folder = props;
    g.Datalists_Folder = tree.folder("lists");
    g.Current_Model = model;
    FreeModel();
    FreeLut();
    FreePLut();
    write_header({});
  }
  void TearDown() override {
    FreeModel();
    FreeLut();
    FreePLut();
    DefaultFac();
    nv::platform::reset_hooks();
    // Tests point the seams at printers and windows of their own, which
    // end with them: later suites get the program's bindings back.
    reset_table_seams();
  }

  // The open header with the table names (items 63 to 68) and others.
  void write_header(std::vector<std::pair<int, std::string>> items) {
    std::vector<std::string> all(201);
    const std::pair<int, const char*> names[] = {{63, "comp"}, {64, "fit"},    {65, "pipes"},
                                                 {66, "regs"}, {67, "valves"}, {68, "wells"}};
    for (auto [i, n] : names) all[i] = n;
    for (const auto& [i, t] : items) all[i] = t;
    std::string s = "NV10.0\r\n";
    for (const auto& t : all) s += t + "\r\n";
    tree.write("models/m.hdr", s);
    ASSERT_EQ(HdrIo((model + ".hdr").c_str(), "NV10.0", 1), 200);
  }
  // The six tables in the property folder, current and with one row each.
  void write_current_tables() {
    write_table(kLutPipe, "NV.10.2", {pipe_row("4 PE", 4.026f, 0.0018f, 95)});
    write_table(kLutRegulator, "NV.10.3", {named_row(430, "REG-1")});
    write_table(kLutCompressor, "NV.10.2", {named_row(388, "COMP-1")});
    write_table(kLutValve, "NV.10.2", {named_row(344, "VALVE-1")});
    write_table(kLutWell, "NV.10.2", {well_row("W-1", 0.5f, 0.8f)});
    write_table(kLutFitting, "NV.10.3", {named_row(436, "ELBOW")});
  }
  void write_table(int16_t kind, const std::string& version, const std::vector<Record>& rows,
                   const std::string& folder = "props") {
    const std::string name = nv::model::Get_Hdr_Text(kLutKinds[kind].header_item);
    tree.write(folder + "/" + name + kLutKinds[kind].extension,
               table_file(kRecordLength[kind], version, rows));
  }

  std::vector<std::string> take_messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

}  // namespace nv::tables::test

namespace nv::tables::test {

// A facility file line by line (CR LF), as the store's writer lays it out.
struct FacRow {
  std::string name;
  int32_t id;
  int display = 1, solve = 1, report = 1, active = 1;
  int32_t colour = -1;
  int style = 0, thickness = 0, equation = -1;
  std::string units = "-1";
};
inline std::string fac_file_10_1(const std::vector<FacRow>& rows) {
  std::string s = "10.1\r\n" + std::to_string(rows.size()) + "\r\n";
  for (const auto& r : rows)
    s += r.name + "\r\n" + std::to_string(r.id) + "\r\n" + std::to_string(r.display) + "\r\n" +
         std::to_string(r.solve) + "\r\n" + std::to_string(r.report) + "\r\n" + std::to_string(r.active) +
         "\r\n" + std::to_string(r.colour) + "\r\n" + std::to_string(r.style) + "\r\n" +
         std::to_string(r.thickness) + "\r\n" + std::to_string(r.equation) + "\r\n" + r.units + "\r\n";
  return s;
}

// A small network in the store: nodes named as given, links between them.
struct LinkSpec {
  int32_t from, to;
  int16_t type = 0;
  int32_t facility = 0;
};
inline void build_network(const std::vector<std::string>& node_names, const std::vector<LinkSpec>& links) {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  const int32_t nodes = static_cast<int32_t>(node_names.size());
  ReallocNdt(nodes);
  ReallocNXY(nodes);
  for (int32_t i = 1; i <= nodes; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 301, node_names[i - 1].c_str(), 0);
  }
  const int32_t n = static_cast<int32_t>(links.size());
  ReallocPdt(n);
  ReallocPXY(n);
  for (int32_t i = 1; i <= n; ++i) {
    GetNextPdtCnt();
    SetPdtVal(i, 1, "", GetNextPid());
    SetPdtVal(i, 81, "", links[i - 1].from);
    SetPdtVal(i, 82, "", links[i - 1].to);
    SetPdtVal(i, 4, "", links[i - 1].type);
    SetPdtVal(i, 17, "", links[i - 1].facility);
  }
}

// The records a table shows while its bar is stepped by `action` (its
// arrow or its page) from `from` (the top) to the bottom or for `most`
// steps: the distinct non-empty texts of column 0 in the rows shown whole,
// and the steps taken.
struct StepsSeen {
  size_t records = 0, steps = 0;
};
inline StepsSeen records_seen(QScrollBar* bar, nv::platform::FlexGrid* grid,
                              QAbstractSlider::SliderAction action, int from = -1, size_t most = ~size_t{0}) {
  std::set<std::string> seen;
  auto take = [&] {
    // From the top row (at the bottom of the bar partly under the header).
    bool shown = false;
    for (int32_t r = grid->TopRow(); r < grid->Rows(); ++r) {
      if (!grid->RowIsVisible(r)) {
        if (shown) break;
        continue;
      }
      shown = true;
      if (std::string t = grid->TextMatrix(r, 0); !t.empty()) seen.insert(std::move(t));
    }
  };
  StepsSeen out;
  bar->setValue(from < 0 ? bar->minimum() : from);
  take();
  while (bar->value() < bar->maximum() && out.steps < most) {
    const int before = bar->value();
    bar->triggerAction(action);
    ++out.steps;
    if (bar->value() == before) break;
    take();
  }
  out.records = seen.size();
  return out;
}

}  // namespace nv::tables::test
