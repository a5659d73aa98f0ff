// The CSV tables of customers, links and nodes: the header rows and a row
// of each kind and link type as bytes, the total load worked out in the
// test, deleted records left out, texts with commas and quotes, the empty
// model refused, and the tables read back by GDAL.
#include "exchange/csv/csv_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "analysis/design/uk_reports.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/csv/ViewCustCSV.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_export.h"
#include "model/tests/model_test_support.h"
#include "platform/csv_fields.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;

std::vector<std::string> rows(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string t = s.str();
  std::vector<std::string> out;
  std::size_t at = 0, e = 0;
  while ((e = t.find("\r\n", at)) != std::string::npos) out.push_back(t.substr(at, e - at)), at = e + 2;
  EXPECT_EQ(at, t.size()) << "every row ends with CR LF";
  return out;
}
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out(1);
  for (char c : row)
    if (c == ',')
      out.emplace_back();
    else
      out.back().push_back(c);
  return out;
}
std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0) out.append(b, n);
    pclose(p);
  }
  return out;
}

class CsvExport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::model::test::FakeHeader::install();
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 2);
    ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
    auto& h = nv::model::test::FakeHeader::get();
    h.items[1] = "Psia", h.items[3] = "Fahrenheit", h.items[4] = "Ft", h.items[5] = "Lbm/Ft-S";
    h.items[7] = "Percent", h.items[9] = "Btu/Cf", h.items[10] = "1.5", h.items[46] = "Ft/Sec";
    reset_exchange_log();
  }
  void TearDown() override {
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
};

// Every writer of a CSV cell the program reads back: the one CSV reader
// gives each text back as it was written, a leading blank (which the
// reader skips before a bare field), a comma, a quote and a tab included.
TEST(CsvCells, EveryWritersCellReadsBackAsTheText) {
  const std::vector<std::string> texts = {" lead", "  two",     "a,b", "5\" pipe", "\"q",
                                          "x y",   "tab\there", "",    "N-1"};
  const std::pair<const char*, std::string (*)(const std::string&)> writers[] = {
      {"the CSV export", csv_text},
      {"the customer CSV viewer", Cust_CSV_Field},
      {"the design reports", nv::analysis::design::report_text_cell}};
  for (const auto& [who, write] : writers) {
    for (const std::string& t : texts) {
      const std::string line = write(t) + ",next\r\n";
      nv::platform::CsvFieldReader r(line);
      bool end = false;
      EXPECT_EQ(r.next(end), t) << who << ": " << line;
      EXPECT_EQ(r.next(end), "next") << who << ": " << line;
    }
  }
}

TEST_F(CsvExport, Customers) {
  SetCdtVal(1, 401, "", 12), SetCdtVal(1, 422, "C,1 \"a\"", 0), SetCdtVal(1, 433, "", 2);
  SetCdtVal(1, 403, "", 0), SetCdtVal(1, 421, "", 3), SetCdtVal(1, 404, "", 12.5);
  SetCdtVal(1, 405, "CFH", 0), SetCdtVal(1, 426, "", 1), SetCdtVal(1, 406, "", 10.25);
  SetCdtVal(1, 407, "", -5), SetCdtVal(1, 416, "", 1), SetCdtVal(1, 417, "", 2), SetCdtVal(1, 425, "", 1);
  DelCust(2);
  const std::string path = tmp / "c.csv";
  Export_CSV_Cust(path);
  const auto r = rows(path);
  ASSERT_EQ(r.size(), 2u);  // the deleted customer left out
  EXPECT_EQ(r[0],
            "INTERNAL_ID,LINK_ID,PIPE_RECORD_NO,NODE_APPLICATION,NUMBER_OF_UNITS,LOAD_PER_UNIT,LOAD_UNITS,"
            "LOAD_STATUS,X_COORD,Y_COORD,TAP_X_COORD,TAP_Y_COORD,LINK_OK");
  const auto c = cells(r[1]);
  EXPECT_EQ(c[0], "12");  // the number alone, as the customer table shows it
  // A link ID with a comma and quotes stays one cell.
  EXPECT_EQ(r[1].substr(3, 12), "\"C,1 \"\"a\"\"\",");
  EXPECT_NE(r[1].find(",2,"), std::string::npos);
  EXPECT_NE(r[1].find(",3,12.5,CFH,ON,10.25,-5,1,2,YES"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  const std::string info = run("ogrinfo -q -al '" + path + "' 2>&1");
  EXPECT_NE(info.find("LINK_ID (String) = C,1 \"a\""), std::string::npos) << info;
  // No customers: nothing to export, said so, no file, no failure.
  nv::editor::test::make_model({{0, 0}, {1, 0}}, {{1, 2}}, 0);
  std::string projection = "-1";
  Export_Dispatch(3, tmp / "none.csv", 1, 0, projection);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FALSE(std::filesystem::exists(tmp / "none.csv"));
  EXPECT_EQ(exchange_log().Export_Log.back(), "Nothing To Export...");
}

TEST_F(CsvExport, LinksOfEveryKind) {
  SetPdtVal(1, 4, "", 0), SetPdtVal(1, 7, "4 PE", 0), SetPdtVal(1, 9, "", 100), SetPdtVal(1, 10, "FT", 0);
  SetPdtVal(1, 12, "", -250.5), SetPdtVal(1, 13, "CFH", 0), SetPdtVal(1, 92, "", 1), SetPdtVal(1, 22, "", 4);
  SetPdtVal(2, 4, "", 3), SetPdtVal(2, 7, "V-2", 0), SetPdtVal(2, 9, "", 1.5);
  SetPdtVal(3, 4, "", 1), SetPdtVal(3, 7, "R-1", 0), SetPdtVal(3, 9, "", 2), SetPdtVal(3, 10, "FT", 0);
  SetPdtVal(3, 6, "", 1);
  const std::string path = tmp / "p.csv";
  Export_CSV_Pipe(path);
  const auto r = rows(path);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(cells(r[0]).size(), 30u);
  const auto pipe = cells(r[1]), valve = cells(r[2]), reg = cells(r[3]);
  EXPECT_EQ(pipe.size(), 30u);
  // Every row has the header's columns, each value under its own name.
  EXPECT_EQ(valve.size(), 30u);
  EXPECT_EQ(reg.size(), 30u);
  EXPECT_EQ(pipe[2], "1");  // the from-node's name
  EXPECT_EQ(pipe[3], "2");
  EXPECT_EQ(pipe[4], "P");
  EXPECT_EQ(pipe[5], "ON");
  EXPECT_EQ(pipe[6], "-250.5");
  EXPECT_EQ(pipe[18], "4 PE");
  EXPECT_EQ(pipe[19], "4");  // the size's number times its factor, divided by it
  EXPECT_EQ(pipe[20], "0.0007");
  EXPECT_EQ(pipe[22], "100");
  EXPECT_EQ(pipe[25], "Percent");
  EXPECT_EQ(pipe[29], "4");
  EXPECT_EQ(valve[4], "V");
  EXPECT_EQ(valve[10], "0");  // no volume but a pipe's
  EXPECT_EQ(valve[17], "");
  EXPECT_EQ(valve[18], "V-2");
  EXPECT_EQ(valve[22], "1.5");
  EXPECT_EQ(valve[23], "");
  EXPECT_EQ(reg[4], "R");
  EXPECT_EQ(reg[5], "OFF");
  EXPECT_EQ(reg[18], "R-1");
  EXPECT_EQ(reg[22], "2");
  EXPECT_EQ(reg[23], "FT");
  const std::string info = run("ogrinfo -al -so '" + path + "' 2>&1");
  EXPECT_NE(info.find("Feature Count: 3"), std::string::npos) << info;
}

// A millimetre pipe of a code in no table ("88.9") with a roughness of its
// own, 0.04572 mm (0.0018 in.): the CSV export and the KML description give
// the diameter and roughness the solver takes, in millimetres (the CSV
// export once wrote 0.0007 in. in millimetres, 0.01778, and KML 0 for the
// diameter).
TEST_F(CsvExport, AMillimetrePipesDiameterAndRoughnessAsSolved) {
  SetPdtVal(1, 4, "", 0), SetPdtVal(1, 7, "88.9", 0), SetPdtVal(1, 92, "", 1 / 25.4);
  SetPdtVal(1, 49, "MM", 0), SetPdtVal(1, 38, "", 0.04572);
  const std::string path = tmp / "p.csv";
  Export_CSV_Pipe(path);
  const auto pipe = cells(rows(path)[1]);
  EXPECT_NEAR(std::stod(pipe[19]), 88.9, 1e-4);
  EXPECT_NEAR(std::stod(pipe[20]), 0.04572, 1e-7);
  EXPECT_EQ(pipe[21], "MM");
  // The KML lines at the model's decimals (five for roughness here): the
  // number between label and unit.
  nv::shell::model_values().Decimals_Table[1] = 5;
  auto kml = [](int32_t code, const std::string& label) {
    const std::string t = KML_Field_Text(1, code);
    EXPECT_EQ(t.substr(0, label.size()), label);
    EXPECT_EQ(t.substr(t.size() - 3), " MM");
    return std::stod(t.substr(label.size(), t.size() - 3 - label.size()));
  };
  EXPECT_NEAR(kml(35, "Inside Diameter:  "), 88.9, 0.5);
  EXPECT_NEAR(kml(38, "Roughness:  "), 0.04572, 1e-5);
}

TEST_F(CsvExport, NodesWithTheirTotalLoad) {
  // Base 100 adjusted, external 20 (factor 2) adjusted, fixed 6: with a
  // design factor of 1.5 the total is 6/2 + (20/2 x 1.5 + 100 x 1.5).
  SetNdtVal(1, 305, "", 100), SetNdtVal(1, 307, "", 1), SetNdtVal(1, 363, "", 2);
  SetNdtVal(1, 310, "", 20), SetNdtVal(1, 311, "", 1), SetNdtVal(1, 341, "", 6);
  SetNdtVal(1, 301, "North, A", 0), SetNdtVal(1, 318, "", -0.6), SetNdtVal(2, 308, "", 1),
      SetNdtVal(2, 305, "", 50), SetNdtVal(2, 363, "", 1);  // base off
  DelNode(4);
  // Gauge pressures: the atmosphere is absolute all the same. It is held
  // in the base pressure's unit (item 1), not the sizing limits' (19).
  nv::model::test::FakeHeader::get().items[1] = "Psig";
  nv::model::test::FakeHeader::get().items[19] = "IN-WC";
  const std::string path = tmp / "n.csv";
  Export_CSV_Node(path);
  const auto r = rows(path);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(cells(r[0]).size(), 31u);
  const std::string first = r[1];
  EXPECT_EQ(first.substr(0, 11), "\"North, A\",");
  const auto c = cells(first.substr(11));
  // After the name: cell k of the header is c[k - 1].
  EXPECT_EQ(c[7], "10");  // EXTERNAL_LOAD 20 / 2
  EXPECT_EQ(c[8], "3");   // EXTERNAL_FIXED 6 / 2
  EXPECT_EQ(c[11], std::to_string(int(6 / 2 + (20 / 2 * 1.5 + 100 * 1.5))));
  EXPECT_EQ(c[14], "Fahrenheit");
  EXPECT_EQ(c[19], "Psia");         // ATMO_PRESS_UNITS
  EXPECT_EQ(c[20], "0.6");          // the absolute specific gravity
  EXPECT_EQ(c[26], "NO");           // known only with a positive gravity
  EXPECT_EQ(cells(r[2])[12], "0");  // a base load switched off counts nothing
  // 14.73 psi held in inches of water (27.68 to the psi), 407.73, the base
  // pressure's unit: labelled so, as the KML description and the dBase
  // table label it, never "Psi".
  nv::model::test::FakeHeader::get().items[1] = "IN-WC";
  SetNdtVal(1, 316, "", 14.73 * 27.68);
  Export_CSV_Node(path);
  const auto again = cells(rows(path)[1].substr(11));
  EXPECT_NEAR(std::stod(again[18]), 14.73 * 27.68, 1e-3);
  EXPECT_EQ(again[19], "IN-WC");
  const std::string kml = KML_Field_Text(1, 316);
  EXPECT_EQ(kml.substr(kml.size() - 6), " IN-WC") << kml;
}

}  // namespace
}  // namespace nv::exchange::test
