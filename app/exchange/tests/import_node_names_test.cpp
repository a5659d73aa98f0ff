// With duplicate node names off, no import makes two nodes of one name: a
// name is compared as the store keeps it (40 bytes, trimmed), and a number
// handed out to an end with no name, or to one whose name is taken, is one
// that no node of the model holds and no name of the file gives.
#include <gtest/gtest.h>

#include <set>

#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/nodemerge/shp_node_merge.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/defaults_file.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::write_file;

// Two names that agree in their first 40 characters, as the shapefile
// fixture ogr_longnames holds them.
const std::string kEast = "NORTH MAIN STREET AND FIRST AVENUE CORNER EAST";
const std::string kWest = "NORTH MAIN STREET AND FIRST AVENUE CORNER WEST";
const std::string kStored = kEast.substr(0, 40);

int32_t node_count() {
  char b[8] = {};
  return static_cast<int32_t>(GetNdtVal(0, b, 368));
}
int32_t end_of(int32_t pipe, int32_t code) {
  char b[8] = {};
  return static_cast<int32_t>(GetPdtVal(pipe, b, code));
}
std::string name_of(int32_t n) { return store_text(GetNdtVal, n, 301); }
bool logged(const std::string& line) {
  const auto& l = exchange_log().Import_Log;
  return std::find(l.begin(), l.end(), line) != l.end();
}
// Every node of the model bears a name no other node bears.
void expect_names_unique() {
  std::set<std::string> names;
  for (int32_t n = 1; n <= node_count(); ++n)
    EXPECT_TRUE(names.insert(name_of(n)).second) << "node " << n << " " << name_of(n);
}

class ImportNodeNames : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    nv::model::defaults_state().Item_Default_Flags[10] = 1;  // node numbers step by 1
    nv::shell::settings_globals().Preferences[17] = 0;       // no duplicate node names
  }
  void csv_pipe_settings(const std::vector<std::pair<int, int>>& rows) {
    std::string s = "1\r\nFeet\r\nFeet\r\n0\r\n1\r\n0\r\n0\r\n" + std::to_string(rows.size()) + "\r\n";
    for (auto [code, col] : rows)
      s += std::to_string(code) + "\r\ncaption\r\n" + std::to_string(col) + " - c\r\n";
    write_file(tmp / "csvimp_p.ini", s);
  }
  // A node merge's settings (CSV or shapefile): by place within a foot.
  void merge_settings(const char* file, const std::vector<std::pair<int, std::string>>& rows) {
    std::string s =
        "1\r\nFeet\r\nFeet\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const auto& [code, field] : rows) s += std::to_string(code) + "\r\nitem\r\n" + field + "\r\n";
    write_file(tmp / file, s);
  }
  void import(void (*reader)(std::string&, int16_t, int16_t), const std::string& text, int16_t mode) {
    write_file(tmp / "p.csv", text);
    std::string path = tmp / "p.csv";
    nv::shell::settings_globals().Dialog_Result = 0;
    const ImportNameScope names;  // as the dispatcher runs every import
    reader(path, mode, 0);
  }
};

// The CSV pipe import by name: the second long name is the first one as
// stored, so its end is numbered (and said); the first name whole, given
// again, is the first end's node.
TEST_F(ImportNodeNames, NamesPastWhatANodeKeepsAreComparedAsStored) {
  nv::editor::test::make_model({}, {});
  csv_pipe_settings({{2, 1}, {3, 2}, {9, 3}});
  import(Import_CSV_Pipe, "FROM,TO,L\r\n" + kEast + ",B,1\r\n" + kWest + ",C,1\r\n" + kEast + ",D,1\r\n", 0);
  ASSERT_EQ(node_count(), 5);  // the long name, B, the numbered end, C, D
  expect_names_unique();
  EXPECT_EQ(name_of(end_of(1, 81)), kStored);
  EXPECT_NE(end_of(2, 81), end_of(1, 81));
  EXPECT_EQ(end_of(3, 81), end_of(1, 81));
  EXPECT_TRUE(logged("  Record 2 - Node Name " + kStored + " Is Taken - Node Numbered..."))
      << ::testing::PrintToString(exchange_log().Import_Log);

  // The merges by place: the CSV's and the shapefile's.
  for (bool shapefile : {false, true}) {
    SCOPED_TRACE(shapefile ? "shapefile" : "csv");
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}}, {});
    reset_exchange_log();
    nv::shell::menu_state().Import_Mode = 1;
    if (shapefile) {
      merge_settings("shpimp_n.ini", {{301, "NAME"}});
      const ImportNameScope names;
      std::string path = fixture("ogr_longnames.shp");
      Import_SHP_Node(path, 1, 1, 0);
    } else {
      merge_settings("csvimp_n.ini", {{301, "1 - N"}, {321, "2 - X"}, {322, "3 - Y"}});
      import(Import_CSV_Node, "N,X,Y\r\n" + kEast + ",0,0\r\n" + kWest + ",100,0\r\nSHORT,200,0\r\n", 1);
    }
    EXPECT_EQ(name_of(1), kStored);
    EXPECT_EQ(name_of(2), "2");  // the name it had
    EXPECT_EQ(name_of(3), "SHORT");
    EXPECT_TRUE(logged("  Node Name " + kStored + " Is Taken - Name Kept..."))
        << ::testing::PrintToString(exchange_log().Import_Log);
  }
}

// A model whose numbered names run past its count of numbers (a node "1001"
// with the next number 1001), and a file that names an end "1002": the end
// with no name and the end whose name is taken get 1003 and 1004.
TEST_F(ImportNodeNames, NumbersHandedOutAreNoNodesNameNorTheFiles) {
  nv::editor::test::make_model({{500, 500}, {600, 600}}, {});
  SetNdtVal(1, 301, "1001", 0);
  SetNdtVal(2, 301, "A", 0);
  SetNdtVal(0, 370, "", 1000);
  // By place: "A" at another place than the model's A is numbered.
  csv_pipe_settings({{2, 1}, {3, 2}, {61, 3}, {62, 4}, {59, 5}, {60, 6}});
  import(Import_CSV_Pipe,
         "FROM,TO,FX,FY,TX,TY\r\n"
         ",B,0,0,100,0\r\n"
         "A,1002,200,0,300,0\r\n",
         0);
  ASSERT_EQ(node_count(), 6);
  expect_names_unique();
  EXPECT_EQ(name_of(end_of(1, 81)), "1003");
  EXPECT_EQ(name_of(end_of(2, 81)), "1004");
  EXPECT_EQ(name_of(end_of(2, 82)), "1002");
  EXPECT_TRUE(logged("  Record 2 - Node Name A Is Taken - Node Numbered..."));
}

// A row whose named end stands at the place of a node of another name is
// joined to that node, and the log names the record and both nodes; an end
// of its own name at its place is joined unsaid.
TEST_F(ImportNodeNames, ANamedEndAtAnotherNodesPlaceIsJoinedAndSaid) {
  nv::editor::test::make_model({}, {});
  csv_pipe_settings({{2, 1}, {3, 2}, {61, 3}, {62, 4}, {59, 5}, {60, 6}});
  import(Import_CSV_Pipe,
         "FROM,TO,FX,FY,TX,TY\r\n"
         "E7,E8,0,0,100,0\r\n"
         "E9,E10,100,0,200,0\r\n"
         "E10,E11,200,0,300,0\r\n",
         0);
  ASSERT_EQ(node_count(), 4);  // E7, E8, E10, E11
  EXPECT_EQ(end_of(2, 81), end_of(1, 82));
  EXPECT_EQ(name_of(end_of(2, 81)), "E8");
  EXPECT_TRUE(logged("  Record 2 - Node E9 Joined To Node E8 At Its Place..."))
      << ::testing::PrintToString(exchange_log().Import_Log);
  for (const std::string& l : exchange_log().Import_Log)
    EXPECT_EQ(l.find("Record 3 - Node"), std::string::npos) << l;
}

}  // namespace
}  // namespace nv::exchange::test
