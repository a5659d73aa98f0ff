// Pipes, customers and node data read from CSV tables: joins by name and by
// place, the size rules, the customer columns and load rules, the node
// merge and its not-found list, the run note, one undo step per run, and
// bad tables and option files refused without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "background/geomap.h"
#include "background/tests/loopback_server.h"
#include "base/unit_factors.h"
#include "editing/cust_loads.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "model/tests/model_test_support.h"
#include "platform/num_text.h"

namespace nv::exchange::test {
namespace {

using nv::editor::cd;
using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

// One value a line, CR LF, as the option dialogs write them.
std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\r\n";
  return s;
}

class CsvImport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::shell::model_values().Coord_Units = "Feet";
    nv::model::defaults_state().Item_Default_Flags[10] = 1;
    reset_exchange_log();
    start_undo();
  }
  // csvimp_p.ini: tolerance, units, flag, scale, shifts, then (code, caption, column) rows.
  void pipe_options(const std::vector<std::pair<int, int>>& rows, double tol = 1, double scale = 1,
                    double sx = 0, double sy = 0) {
    std::vector<std::string> v = {nv::platform::format_double(tol),
                                  "Feet",
                                  "Feet",
                                  "0",
                                  nv::platform::format_double(scale),
                                  nv::platform::format_double(sx),
                                  nv::platform::format_double(sy),
                                  std::to_string(rows.size())};
    for (auto [code, col] : rows)
      v.insert(v.end(), {std::to_string(code), "caption", std::to_string(col) + " - c"});
    write_file(tmp / "csvimp_p.ini", lines(v));
  }
  std::string table(const std::string& bytes) {
    write_file(tmp / "t.csv", bytes);
    return tmp / "t.csv";
  }
  static int32_t count(int code) {
    char b[8] = {};
    return int32_t(code == 100   ? GetPdtVal(0, b, 100)
                   : code == 368 ? GetNdtVal(0, b, 368)
                                 : GetCdtVal(0, b, 448));
  }
  static std::string text_of(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
    char b[64] = {};
    get(r, b, code);
    return nv::shell::Buffer_To_Text(std::string(b, sizeof b - 1), 0);
  }
  static std::string pipe_text(int32_t p, int32_t c) { return text_of(GetPdtVal, p, c); }
  static std::string node_text(int32_t n, int32_t c) { return text_of(GetNdtVal, n, c); }
  static std::string cust_text(int32_t n, int32_t c) { return text_of(GetCdtVal, n, c); }
  static const std::vector<std::string>& ilog() { return exchange_log().Import_Log; }
  static std::string& notes() { return nv::shell::model_io_state().Notes; }
  // csvimp_c.ini: tolerance, units, flag, search, load rule, scale, shifts, service length and option,
  // load sign, then rows.
  void cust_options(const std::vector<std::pair<int, int>>& rows, int search = 0, int rule = 1,
                    int service = 0, double tol = 1, int negate = 0) {
    std::vector<std::string> v = {nv::platform::format_double(tol),
                                  "Feet",
                                  "Feet",
                                  "0",
                                  std::to_string(search),
                                  std::to_string(rule),
                                  "1",
                                  "0",
                                  "0",
                                  "50",
                                  std::to_string(service),
                                  std::to_string(negate),
                                  std::to_string(rows.size())};
    for (auto [code, col] : rows)
      v.insert(v.end(), {std::to_string(code), "caption", std::to_string(col) + " - c"});
    write_file(tmp / "csvimp_c.ini", lines(v));
  }
  // csvimp_n.ini in the node-merge layout: 99 rows, the given ones in place.
  void node_options(const std::map<int, std::pair<int, int>>& rows, int search, int rule = 1, double tol = 1,
                    double scale = 1, double sx = 0, double sy = 0, int negate = 0) {
    std::vector<std::string> v = {nv::platform::format_double(tol),
                                  "Feet",
                                  "Feet",
                                  "0",
                                  std::to_string(search),
                                  std::to_string(rule),
                                  nv::platform::format_double(scale),
                                  nv::platform::format_double(sx),
                                  nv::platform::format_double(sy),
                                  std::to_string(negate),
                                  "99"};
    for (int i = 1; i <= 99; ++i) {
      auto it = rows.find(i);
      if (it == rows.end())
        v.insert(v.end(), {"", "", ""});
      else
        v.insert(v.end(),
                 {std::to_string(it->second.first), "item", std::to_string(it->second.second) + " - c"});
    }
    write_file(tmp / "csvimp_n.ini", lines(v));
  }
};

// ---- pipes

TEST_F(CsvImport, PipesJoinedByUpperCasedNames) {
  nv::editor::test::make_model({{0, 0}}, {});  // node "1"
  pipe_options({{2, 1}, {3, 2}, {9, 3}, {43, 4}, {7, 5}});
  std::string p = table(
      "FROM,TO,LEN,ID,SIZE\r\n"
      "1,node7,120.5,ABCDEFGHIJKLMNOPQRSTUVWXYZ,4 PE\r\n"
      "NODE7,x9,10,\"L,2\",6 ST\r\n"
      ",,5,skipped,\r\n"
      "x9,X9,1,,\r\n");
  dialog_result() = 0;
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(dialog_result(), 0);
  // A row of two empty names makes nothing, nor one that names one node
  // for both ends.
  ASSERT_EQ(count(100), 2);
  ASSERT_EQ(count(368), 3);  // 1, NODE7 and X9
  EXPECT_EQ(pd(1, 81), 1);
  EXPECT_EQ(node_text(2, 301), "NODE7");
  EXPECT_EQ(pd(2, 81), 2);
  EXPECT_FLOAT_EQ(float(pd(1, 9)), 120.5f);
  EXPECT_EQ(pipe_text(1, 43), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(pipe_text(2, 43), "L,2");
  EXPECT_EQ(pipe_text(2, 7), "6 ST");
  EXPECT_NE(notes().find(" -    Pipe Data imported From CSV File: " + p + "\r\n   Source File Dated: "),
            std::string::npos);
  EXPECT_NE(notes().find("   2 Pipes Were Created\r\n\r\n   The Following Column Numbers Were Assigned:\r\n"
                         "      1 = From Node Name\r\n      2 = To Node Name\r\n      3 = Length\r\n"
                         "      4 = Link ID Number\r\n      5 = Size/Type\r\n"),
            std::string::npos);
  // Every pipe took the defaults of the items given no column (the size
  // code gives the size, so none of its other ways is named).
  // Rows are counted from the first after the header; the ends given only
  // by name stand at the origin of the coordinates, said so.
  std::vector<std::string> expected = {
      "  Creating Record Index...", "  Reading Data...",
      "  Record 1 - Node NODE7 Made At 0, 0 - The Row Gives It No Place...",
      "  Record 2 - Node X9 Made At 0, 0 - The Row Gives It No Place...",
      "  Record 4 - Pipe Has The Same From and To Node X9 - Pipe Not Imported..."};
  for (const char* item : {"Diameter Units", "Efficiency", "Flow Equation", "Hydraulic Type", "Length Units",
                           "MAOP", "Wall Roughness"})
    expected.push_back(std::string("  No Data Field Assigned To ") + item + " - Default Value Taken...");
  // And the run ends saying what it made.
  expected.push_back(
      "  Pipe Import Successful - 2 Pipes & 2 Nodes Created - 7 Data Items Took Their Defaults...");
  EXPECT_EQ(ilog(), expected);
  // The whole run is one undo step.
  nv::editor::CMD_Undo();
  for (int32_t i = 1; i <= 2; ++i) EXPECT_LT(GetPdtChanged(i), 0);
  EXPECT_GE(int16_t(GetNdtChanged(1)), 0);
  for (int32_t i = 2; i <= 3; ++i) EXPECT_LT(int16_t(GetNdtChanged(i)), 0);
}

// A flow equation by its name, short form or code, and the units the rows
// give; what names no equation leaves the default's.
// Into an open model holding A and B: "A,B" is a pipe; "B,B" and "N1 ,N1"
// (one name once trimmed, a node the model lacks) name one node for both
// ends: no pipe and no node, each row named in the log.
TEST_F(CsvImport, RowsThatNameOneNodeForBothEndsMakeNoPipe) {
  nv::editor::test::make_model({{0, 0}, {30, 40}}, {});
  SetNdtVal(1, 301, "A", 0), SetNdtVal(2, 301, "B", 0);
  pipe_options({{2, 1}, {3, 2}});
  std::string p = table("FROM,TO\r\nA,B\r\nB,B\r\nN1 ,N1\r\n");
  Import_CSV_Pipe(p, 0, 1);
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 2);
  EXPECT_EQ(pd(1, 81), 1);
  EXPECT_EQ(pd(1, 82), 2);
  for (const char* line : {"  Record 2 - Pipe Has The Same From and To Node B - Pipe Not Imported...",
                           "  Record 3 - Pipe Has The Same From and To Node N1 - Pipe Not Imported..."})
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end())
        << line << ::testing::PrintToString(ilog());
}

// The imports' one rule of ends: a row whose ends are one node, by the
// one name it gives both (whatever places it gives) or by one place (within
// the tolerance), makes no pipe and no node, and the log names the row by
// its record and its own names. Before: E2 to a node numbered "5" the file
// never named; two nodes at G2's one place; F2 logged as the F1 standing
// there; A and B made half a foot apart. Points past what a record holds
// are said so, not "0".
TEST_F(CsvImport, RowsWhoseEndsAreOneNodeByNameOrPlaceMakeNothing) {
  nv::editor::test::make_model({{0, 0}}, {});
  SetNdtVal(1, 301, "F1", 0);
  pipe_options({{2, 1}, {3, 2}, {9, 3}, {61, 4}, {62, 5}, {59, 6}, {60, 7}});
  std::string p = table(
      "FROM,TO,LEN,FX,FY,TX,TY\r\n"
      "E2,E2,100,100,0,200,0\r\n"
      "G2,G2,100,50,50,50,50\r\n"
      "F2,F2,100,0,0,0,0\r\n"
      "A,B,100,70,70,70.5,70\r\n"
      "K,L,,0,500,1e39,500\r\n"
      "C,D,100,300,0,400,0\r\n");
  Import_CSV_Pipe(p, 0, 1);
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 3);  // F1, C and D
  EXPECT_EQ(node_text(int32_t(pd(1, 81)), 301), "C");
  EXPECT_EQ(node_text(int32_t(pd(1, 82)), 301), "D");
  for (const char* line :
       {"  Record 1 - Pipe Has The Same From and To Node E2 - Pipe Not Imported...",
        "  Record 2 - Pipe Has The Same From and To Node G2 - Pipe Not Imported...",
        "  Record 3 - Pipe Has The Same From and To Node F2 - Pipe Not Imported...",
        "  Record 4 - A To B - Pipe Has The Same From and To Node At 70, 70 - Pipe Not Imported...",
        // A point at 1e39 is past the store's range of a place
        // before its length is past a single's.
        "  Record 5 - Coordinate Out Of Range - Item Not Imported..."})
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end())
        << line << ::testing::PrintToString(ilog());
  EXPECT_EQ(ilog().back().rfind("  Pipe Import Successful - 1 Pipes & 2 Nodes Created", 0), 0u) << ilog().back();
}

// Rows that give no length and no place, between nodes the model lacks,
// make nothing: the run ends as a failure, here and through the dispatcher,
// which does not save the model.
TEST_F(CsvImport, APipeImportThatMakesNothingFails) {
  nv::editor::test::make_model({}, {});
  pipe_options({{2, 1}, {3, 2}});
  std::string p = table("FROM,TO\r\nA,B\r\nC,D\r\n");
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(count(100), 0);
  EXPECT_EQ(ilog().back().rfind("  Pipe Import Failed - 0 Pipes & 0 Nodes Created", 0), 0u) << ilog().back();
  reset_exchange_log();
  bool saved = false;
  nv::shell::model_file_calls().Save_Model = [&](const std::string&, int16_t) { saved = true; };
  exchange_seams().SetSHPImport = [](const std::string&) { nv::shell::settings_globals().Dialog_Result = 0; };
  Import_Dispatch(16, p, 0, 1);
  nv::shell::reset_model_file_calls();
  reset_exchange_seams();
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_FALSE(saved);
  const std::vector<std::string> tail(ilog().end() - 2, ilog().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Error - Nothing Was Imported", "Error - Import Failed!!!"}))
      << ::testing::PrintToString(ilog());
}

// What the logs say of a run, counted as the user counts: the record box
// ends at the last record (4 of 4 data rows, 5 before, for each CSV
// reader); a run that made nothing says no pipe took its length from its
// points, nor that items took their defaults (both said before).
TEST_F(CsvImport, TheLogsSayWhatHappenedCountedAsTheUserCounts) {
  const std::string four_rows = "FROM,TO\r\nA,B\r\nC,D\r\nE,F\r\nG,H\r\n";
  nv::editor::test::make_model({}, {});
  pipe_options({{2, 1}, {3, 2}});
  std::string p = table(four_rows);
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(exchange_log().Record_Status, "4");
  EXPECT_EQ(ilog(), (std::vector<std::string>{
                        "  Creating Record Index...", "  Reading Data...",
                        "  Record 1 - No Length And No Points - Pipe Not Imported...",
                        "  Record 2 - No Length And No Points - Pipe Not Imported...",
                        "  Record 3 - No Length And No Points - Pipe Not Imported...",
                        "  Record 4 - No Length And No Points - Pipe Not Imported...",
                        "  Pipe Import Failed - 0 Pipes & 0 Nodes Created..."}));
  // The customer import and the node merge count their records alike.
  reset_exchange_log();
  cust_options({{406, 1}, {407, 2}});
  p = table("X,Y\r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n");
  Import_CSV_Cust(p, 0);
  EXPECT_EQ(exchange_log().Record_Status, "4");
  reset_exchange_log();
  node_options({{1, {301, 1}}}, 0);
  p = table(four_rows);
  Import_CSV_Node(p, 1, 0);
  EXPECT_EQ(exchange_log().Record_Status, "4");
  // Twelve rows: the box shows the twelfth, and the tenth on the way.
  reset_exchange_log();
  pipe_options({{2, 1}, {3, 2}});
  std::string t = "FROM,TO\r\n";
  for (int r = 1; r <= 12; ++r) t += "P" + std::to_string(r) + ",Q" + std::to_string(r) + "\r\n";
  p = table(t);
  // The box beside each record's log line.
  std::map<std::string, std::string> shown;
  exchange_log().Show_Log = [&] { shown[ilog().back()] = exchange_log().Record_Status; };
  Import_CSV_Pipe(p, 0, 1);
  exchange_log().Show_Log = nullptr;
  EXPECT_EQ(exchange_log().Record_Status, "12");
  EXPECT_EQ(shown["  Record 9 - No Length And No Points - Pipe Not Imported..."], "");
  EXPECT_EQ(shown["  Record 10 - No Length And No Points - Pipe Not Imported..."], "10");
}

TEST_F(CsvImport, PipeEquationsAndUnitsFromTheirColumns) {
  nv::editor::test::make_model({}, {});
  nv::model::defaults_state().Item_Default_Values[8] = "1";
  pipe_options({{2, 1}, {3, 2}, {5, 3}, {10, 4}, {49, 5}, {9, 6}});
  std::string p = table(
      "FROM,TO,EQ,LU,DU,L\r\n"
      "a,b,Spitzglass-LP,m,mm,1\r\n"
      "b,c,WEYMOUTH,Feet,IN,1\r\n"
      "c,d,33,ft,Inches,1\r\n"
      "d,e,,,,1\r\n"
      "e,f,Equivalent Length,,,1\r\n"
      "f,g,no such,,,1\r\n"
      "g,h,,Degrees L/L,,1\r\n");
  dialog_result() = 0;
  Import_CSV_Pipe(p, 0, 1);
  ASSERT_EQ(count(100), 7);
  const int equations[] = {2, 4, 33, 1, 1, 1};
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(pd(i, 5), equations[i - 1]) << i;
  // Each unit in its records' spelling, whichever the file gives.
  EXPECT_EQ(pipe_text(1, 10), "M");
  EXPECT_NEAR(pd(1, 94), 3.2808399, 1e-6);  // feet in a metre
  EXPECT_EQ(pipe_text(1, 49), "MM");
  EXPECT_NEAR(pd(1, 92), 0.03937, 1e-6);  // inches in a millimetre
  EXPECT_EQ(pipe_text(2, 10), "FT");
  EXPECT_EQ(pd(2, 94), 1);
  EXPECT_EQ(pd(3, 92), 1);
  EXPECT_EQ(pipe_text(4, 10), pipe_text(5, 10));  // no unit given: the defaults'
  EXPECT_FALSE(pipe_text(4, 10).empty());
  // A coordinate unit is no length unit: the default stays.
  EXPECT_EQ(pipe_text(7, 10), pipe_text(4, 10));
  EXPECT_EQ(pd(7, 94), pd(4, 94));
  EXPECT_NE(notes().find("      3 = Flow Equation\r\n      4 = Length Units\r\n      5 = Diameter Units\r\n"
                         "      6 = Length\r\n"),
            std::string::npos);
}

TEST_F(CsvImport, PipesJoinedByPlaceToTheHighestNodeWithinTheTolerance) {
  nv::editor::test::make_model({{0, 0}, {0.5, 0}, {100, 0}}, {});
  // Columns: from name, from X, from Y, to X, to Y; scaled by 2 and shifted by (10, 0).
  pipe_options({{2, 1}, {61, 2}, {62, 3}, {59, 4}, {60, 5}}, 1, 2, 10, 0);
  std::string p = table(
      "N,FX,FY,TX,TY\r\n"
      "3,-5,0,45,0\r\n"      // (0,0) near nodes 1 and 2 -> 2; (100,0) node 3
      "A,45,0.2,60,0\r\n"    // from within 1 of node 3 -> 3; to (130,0) new, named ""
      "3,60.3,0,70,0\r\n");  // from within 1 of the new node; a named node elsewhere does not count
  Import_CSV_Pipe(p, 1, 1);
  ASSERT_EQ(count(100), 3);
  EXPECT_EQ(pd(1, 81), 2);
  EXPECT_EQ(pd(1, 82), 3);
  EXPECT_EQ(pd(2, 81), 3);
  EXPECT_EQ(pd(3, 81), pd(2, 82));
  EXPECT_DOUBLE_EQ(nd(int32_t(pd(3, 82)), 321), 150);
  EXPECT_NE(notes().find("Pipe Data merged From CSV File"), std::string::npos);
  EXPECT_EQ(ilog()[ilog().size() - 2], "  0 Existing Pipes Found & Updated...");
  EXPECT_EQ(ilog().back(),
            "  Pipe Merge Successful - 3 Pipes & 2 Nodes Created - 10 Data Items Took Their Defaults...");
}

// A length no pipe can have (0, below 0, a blank cell, 1e-50, "nan") is
// never the pipe's: a row that places its ends takes the length along them
// and says so; a row joined by name to ends the model lacks makes no pipe
// and says so, as does a row whose ends lie at one place. A row with blank
// coordinate cells is joined by the names it gives, not at (0,0).
TEST_F(CsvImport, LengthsNoPipeCanHaveAreMeasuredOrMakeNoPipe) {
  nv::editor::test::make_model({}, {});
  pipe_options({{2, 1}, {3, 2}, {61, 3}, {62, 4}, {59, 5}, {60, 6}, {9, 7}});
  const std::vector<std::string> lengths = {"0", "-5", "", "1e-50", "nan", "12"};
  std::string t = "FROM,TO,FX,FY,TX,TY,LEN\r\n";
  int k = 1;
  for (const std::string& l : lengths) {  // records 2-7: placed, ends 50 ft apart
    ++k;
    t += "A" + std::to_string(k) + ",B" + std::to_string(k) + ",0," + std::to_string(100 * k) + ",30," +
         std::to_string(100 * k + 40) + "," + l + "\r\n";
  }
  for (const std::string& l : lengths) {  // records 8-13: by name, ends not in the model
    ++k;
    t += "C" + std::to_string(k) + ",D" + std::to_string(k) + ",,,,," + l + "\r\n";
  }
  t += "C13,E14,,,,,nan\r\n";  // 14: one end only in the model
  t += "A2,B2,,,,,nan\r\n";    // 15: both ends made by record 2, 50 ft apart
  t += "Q,R,7,7,7,7,nan\r\n";  // 16: both ends at one place
  std::string p = table(t);
  Import_CSV_Pipe(p, 0, 1);
  ASSERT_EQ(count(100), 8);
  EXPECT_EQ(count(368), 14);  // A2-B7, C13 and D13
  const double feet[] = {50, 50, 50, 50, 50, 12, 12, 50};
  for (int32_t i = 1; i <= 8; ++i) EXPECT_NEAR(pd(i, 9) * pd(i, 94), feet[i - 1], 1e-3) << i;
  EXPECT_EQ(node_text(int32_t(pd(7, 81)), 301), "C13");
  EXPECT_EQ(node_text(int32_t(pd(7, 82)), 301), "D13");
  EXPECT_EQ(pd(8, 81), pd(1, 81));
  EXPECT_EQ(pd(8, 82), pd(1, 82));
  const auto logged = [&](const std::string& line) {
    return std::find(ilog().begin(), ilog().end(), "  " + line + "...") != ilog().end();
  };
  // Records are counted from the first row after the header: line k is record k - 1.
  for (int r = 1; r <= 13; ++r) {
    if (r == 6 || r == 12) continue;
    const bool nan = r == 5 || r == 11 || r == 13;
    const std::string head = "Record " + std::to_string(r) + " - Column 7" +
                             (nan ? " - Value Is Not A Number" : " - Value Out Of Range");
    EXPECT_TRUE(logged(head + (r <= 6 ? " - Length Taken From The Pipe's Points" : " - Pipe Not Imported")))
        << r;
  }
  EXPECT_TRUE(logged("Record 14 - Column 7 - Value Is Not A Number - Length Taken From The Pipe's Points"));
  EXPECT_TRUE(logged("Record 15 - Q To R - Pipe Has The Same From and To Node At 7, 7 - Pipe Not Imported"));
  EXPECT_EQ(ilog().back(),
            "  Pipe Import Successful - 8 Pipes & 14 Nodes Created - 9 Data Items Took Their Defaults...");

  // No length column and no coordinates: only a row between two nodes the
  // model has is a pipe, its length along them.
  nv::editor::test::make_model({{0, 0}, {30, 40}}, {});  // nodes "1" and "2"
  reset_exchange_log();
  pipe_options({{2, 1}, {3, 2}});
  p = table("FROM,TO\r\nN1,N2\r\n1,2\r\nN3,1\r\n");
  Import_CSV_Pipe(p, 0, 1);
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 2);
  EXPECT_NEAR(pd(1, 9) * pd(1, 94), 50, 1e-3);
  EXPECT_TRUE(logged("Record 1 - No Length And No Points - Pipe Not Imported"));
  EXPECT_TRUE(logged("Record 3 - No Length And No Points - Pipe Not Imported"));
  EXPECT_TRUE(logged("No Data Field Assigned To Length - Length Taken From The Pipe's Points"));
}

TEST_F(CsvImport, PipeSizeRules) {
  nv::editor::test::make_model({}, {});
  struct Case {
    std::vector<std::pair<int, int>> rows;
    std::string row, size;
  };
  const std::vector<Case> cases = {
      {{{2, 1}, {141, 2}, {142, 3}}, "a,6.625,0.28", "6.065"},
      {{{2, 1}, {141, 2}, {142, 3}}, "a,6.625,0", "6.625"},
      {{{2, 1}, {89, 2}, {90, 3}}, "a,4,PE", "4PE"},
      {{{2, 1}, {134, 2}, {90, 3}}, "a,2 IN ,ST", "2 INST"},
      // An explicit size loses to the rule that comes after it.
      {{{2, 1}, {7, 2}, {89, 2}, {90, 3}}, "a,8,PE", "8PE"},
      // One of the two alone sets nothing.
      {{{2, 1}, {141, 2}}, "a,6.625", ""},
  };
  for (const Case& c : cases) {
    nv::editor::test::make_model({}, {});
    auto rows = c.rows;
    rows.push_back({9, 4});  // a length: the ends are made at no place
    pipe_options(rows);
    std::string p = table("A,B,C,L\r\n" + c.row +
                          std::string(2 - std::count(c.row.begin(), c.row.end(), ','), ',') + ",1\r\n");
    Import_CSV_Pipe(p, 0, 1);
    ASSERT_EQ(count(100), 1) << c.row;
    EXPECT_EQ(pipe_text(1, 7), c.size) << c.row;
  }
}

// With the shipped pipe table open, an inside diameter, given or from the
// outside diameter less two walls, names the table's row of that diameter
// (tools/sample_tables.cpp: "4 STEEL" 4.026 in., "6 STEEL" 6.065 in.); a
// diameter of no row stays the number, with the roughness a pipe of no row
// is solved with (0.0007 in.) where it has none.
TEST_F(CsvImport, InsideDiametersNameTheTablesRow) {
  const struct {
    std::vector<std::pair<int, int>> rows;
    std::string row, size;
    double roughness;
  } cases[] = {
      {{{2, 1}, {35, 2}}, "a,4.026", "4 STEEL", 0.0018},
      {{{2, 1}, {35, 2}}, "a,4.0260", "4 STEEL", 0.0018},
      {{{2, 1}, {141, 2}, {142, 3}}, "a,6.625,0.28", "6 STEEL", 0.0018},
      {{{2, 1}, {35, 2}}, "a,3.5", "3.5", 0.0007},
      {{{2, 1}, {35, 2}, {38, 3}}, "a,3.5,0.0002", "3.5", 0.0002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    nv::editor::test::make_model({}, {});
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
    auto rows = c.rows;
    rows.push_back({9, 4});  // a length: the ends are made at no place
    pipe_options(rows);
    std::string p = table("A,B,C,L\r\n" + c.row +
                          std::string(2 - std::count(c.row.begin(), c.row.end(), ','), ',') + ",1\r\n");
    Import_CSV_Pipe(p, 0, 1);
    ASSERT_EQ(count(100), 1);
    EXPECT_EQ(pipe_text(1, 7), c.size);
    char b[8] = {};
    EXPECT_NEAR(GetPdtVal(1, b, 38) * std::fabs(GetPdtVal(1, b, 92)), c.roughness, 1e-8);
  }
  FreePLut();
}

TEST_F(CsvImport, PipeImportRefusesWhatItCannotRead) {
  nv::editor::test::make_model({{0, 0}}, {});
  std::string p = table("A\r\n1\r\n");
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(ilog().back(), "Error - " + tmp.dir() + "csvimp_p.ini Not Found!");
  // A garbled option file: counts and codes that make no sense add nothing odd.
  write_file(tmp / "csvimp_p.ini", "x\r\n\r\n\r\nzz\r\n-3\r\n1e400\r\nabc\r\n32767\r\n2\r\n");
  dialog_result() = 0;
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(count(100), 0);
  pipe_options({{2, 1}});
  std::string missing = tmp / "none.csv";
  Import_CSV_Pipe(missing, 0, 1);
  EXPECT_EQ(dialog_result(), -1);
  // Only a header: no pipe, and the note says so.
  dialog_result() = 0;
  p = table("FROM\r\n");
  Import_CSV_Pipe(p, 0, 1);
  EXPECT_EQ(count(100), 0);
  EXPECT_NE(notes().find("   0 Pipes Were Created"), std::string::npos);
}

// A column past the header would give every record an empty value: each
// CSV import fails, naming the column and its item, and makes nothing.
TEST_F(CsvImport, EveryImportRefusesAColumnPastTheHeaderNamingIt) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}});
  const std::string p = table("NAME,X,Y\r\n1,0,0\r\nA,5,5\r\n");
  struct Case {
    const char* what;
    std::function<void()> options, run;
  } cases[] = {
      {"pipes",
       [&] {
         pipe_options({{2, 1}, {3, 2}, {9, 5}});
       },
       [&] {
         std::string q = p;
         Import_CSV_Pipe(q, 0, 1);
       }},
      {"customers",
       [&] {
         cust_options({{406, 2}, {407, 3}, {421, 4}});
       },
       [&] {
         std::string q = p;
         Import_CSV_Cust(q, 0);
       }},
      {"node merge",
       [&] {
         node_options({{1, {301, 1}}, {2, {305, 4}}}, 0);
       },
       [&] {
         std::string q = p;
         Import_CSV_Node(q, 1, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.options();
    dialog_result() = 0;
    reset_exchange_log();
    const int32_t pipes = count(100), nodes = count(368), customers = count(448);
    c.run();
    EXPECT_EQ(dialog_result(), -1);
    const std::string entry = std::string(c.what) == "pipes" ? "5 - c" : "4 - c";
    const std::string item = std::string(c.what) == "node merge" ? "item" : "caption";
    EXPECT_EQ(messages(),
              std::vector<std::string>{"An Assigned Data Field Does Not Exist In The Source File - "
                                       "The Import Cannot Continue...\r\n\r\nData Field: " +
                                       entry + " (" + item + ")"});
    ASSERT_FALSE(ilog().empty());
    EXPECT_EQ(ilog().back(),
              "Error - Assigned Data Field " + entry + " (" + item + ") Does Not Exist In The Source File");
    EXPECT_EQ(count(100), pipes);
    EXPECT_EQ(count(368), nodes);
    EXPECT_EQ(count(448), customers);
    EXPECT_EQ(nd(1, 305), 0);
  }
}

// ---- customers

TEST_F(CsvImport, CustomersImportedWithTheirColumns) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);  // a main of the default facility: services find it
  // X, Y, link ID, load per unit, units, unit count, application.
  cust_options({{406, 1}, {407, 2}, {422, 3}, {404, 4}, {421, 5}, {403, 6}}, 1, 1, -1);
  std::string p = table(
      "X,Y,ID,LOAD,UNITS,APP\r\n"
      "50,10,C1,2.5,4,F\r\n"
      ",,C2,1,1,0\r\n"        // no location: not created
      "500,400,C3,3,1,T\r\n"  // beyond the service reach: no main
      "2e9,5,C4,1,1,N\r\n");  // past the model's limits: left out, named
  Import_CSV_Cust(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(448), 2);
  EXPECT_EQ(cust_text(1, 422), "C1");
  EXPECT_DOUBLE_EQ(cd(1, 406), 50);
  EXPECT_FLOAT_EQ(float(cd(1, 404)), 2.5f);
  EXPECT_EQ(cd(1, 421), 4);
  EXPECT_EQ(cd(1, 403), 1);
  EXPECT_EQ(cd(1, 433), 1);  // the nearest main within 50 feet
  EXPECT_EQ(cd(2, 433), 0);
  EXPECT_EQ(cd(2, 403), 2);
  // The customer's load went onto the main's from node (application "F").
  EXPECT_NEAR(nd(1, 310) + nd(1, 341), nv::editor::cust_node_load(1), 1e-9);
  EXPECT_NEAR(nv::editor::cust_node_load(1), 10, 1e-6);
  EXPECT_EQ(ilog(), (std::vector<std::string>{
                        "  Creating Record Index...", "  Reading Data...",
                        "  Record 4 - Coordinate Past The Model's Limits (X From -999999999 To 999999999, Y "
                        "From -999999999 To 999999999) - Item Not Imported...",
                        "  No Data Field Assigned To Load Units - Default Value Taken...",
                        "  No Data Field Assigned To Supply Main Link ID Number - Default Value Taken...",
                        "  Customer File Creation Successful - 2 Data Items Took Their Defaults...",
                        "  2 New Customers Added...", "  1 Services Assigned..."}));
  EXPECT_NE(notes().find("Customer Data imported From CSV File: " + p), std::string::npos);
  EXPECT_NE(notes().find("   The Following Column Numbers Were Assigned:\r\n   1 = X-Coordinate\r\n"),
            std::string::npos);
  nv::editor::CMD_Undo();
  for (int32_t c = 1; c <= 2; ++c) EXPECT_LT(int16_t(GetCdtChanged(c)), 0);
  EXPECT_NEAR(nd(1, 310) + nd(1, 341), 0, 1e-9);
}

// A coordinate that is not a number ("nan", "inf", one past any double)
// refuses its row, named in the log: it was read as 0 and the customer made
// at the origin, on the main.
TEST_F(CsvImport, CustomersOfCoordinatesThatAreNotNumbersAreNotMade) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  cust_options({{406, 1}, {407, 2}, {422, 3}});
  std::string p = table("X,Y,ID\r\nnan,0,C1\r\n50,inf,C2\r\n1e400,5,C3\r\n50,10,C4\r\n");
  Import_CSV_Cust(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(448), 1);
  EXPECT_EQ(cust_text(1, 422), "C4");
  const std::vector<std::string> l = ilog();
  for (int k : {1, 2, 3})  // the first row after the header is record 1
    EXPECT_NE(
        std::find(l.begin(), l.end(),
                  "  Record " + std::to_string(k) + " - Coordinate Is Not A Number - Item Not Imported..."),
        l.end())
        << k << ::testing::PrintToString(l);
}

// Rows located by their address through the address search, served from
// 127.0.0.1: the address and zip in upper case, a located row placed where
// the answer says, one the search cannot place left out; with no address
// search set the import says so once and goes on with the rows' own
// coordinates.
TEST_F(CsvImport, CustomersLocatedByTheirAddresses) {
  nv::editor::test::make_model({{0, 0}}, {});
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  nv::model::Set_Coord_Limits();
  nv::background::test::LoopbackServer server;
  server.handler = [](const std::string& path) -> nv::background::test::ServedAnswer {
    if (path == "/find?q=10%20DOWNING%20ST%20SW1A") return {200, R"([{"lat":"51.5034","lon":"-0.1276"}])"};
    if (path == "/find?q=1%20MAIN%20ST") return {200, R"({"lat":40.5,"lon":-74.25})"};
    return {404, "", "text/plain"};
  };
  nv::background::GeoMapSettings g;
  g.search_template = server.base() + "/find?q={query}";
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), g));
  nv::background::reset_geomap_state();
  nv::background::geomap_state().timeout_ms = 1500;
  // X, Y, link ID, address, zip.
  cust_options({{406, 1}, {407, 2}, {422, 3}, {462, 4}, {463, 5}});
  std::string p = table(
      "X,Y,ID,ADDRESS,ZIP\r\n"
      ",,C1,10 Downing St,sw1a\r\n"
      "5,6,C2,Nowhere,\r\n"  // an address not found: its coordinates are not used
      ",,C3,1 main st,\r\n");
  Import_CSV_Cust(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(448), 2);
  EXPECT_EQ(cust_text(1, 422), "C1");
  EXPECT_DOUBLE_EQ(cd(1, 406), -0.1276);
  EXPECT_DOUBLE_EQ(cd(1, 407), 51.5034);
  EXPECT_EQ(cust_text(2, 422), "C3");
  EXPECT_DOUBLE_EQ(cd(2, 406), -74.25);
  EXPECT_DOUBLE_EQ(cd(2, 407), 40.5);
  EXPECT_EQ(server.paths.size(), 3u);
  // No address search: said once in the log, the rows with coordinates
  // still placed, nothing asked of the server.
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), {}));
  nv::background::reset_geomap_state();
  nv::editor::test::make_model({{0, 0}}, {});
  reset_exchange_log();
  cust_options({{406, 1}, {407, 2}, {422, 3}, {462, 4}});
  p = table("X,Y,ID,ADDRESS\r\n,,C1,10 Downing St\r\n,,C2,1 Main St\r\n7,8,C3,\r\n");
  Import_CSV_Cust(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(448), 1);
  EXPECT_EQ(cust_text(1, 422), "C3");
  EXPECT_EQ(std::count(ilog().begin(), ilog().end(), "  No Address Service Is Set..."), 1);
  EXPECT_EQ(server.paths.size(), 3u);
  nv::background::reset_geomap_state();
}

TEST_F(CsvImport, CustomerMergeLoadRules) {
  struct Case {
    int rule;
    double stored, file, expected;
  };
  const std::vector<Case> cases = {{-1, 4, 7, 4},   {0, 4, 7, 11}, {1, 4, 7, 7},
                                   {2, -5, -3, -5}, {2, 2, 3, 3},  {2, 5, -8, 5}};
  for (const Case& c : cases) {
    nv::editor::test::make_model({{0, 0}}, {}, 1);  // customer 1 at (1, 1)
    SetCdtVal(1, 404, "", c.stored);
    cust_options({{406, 1}, {407, 2}, {404, 3}}, 1, c.rule);
    // The first line takes the customer; the second at the same place becomes a new one.
    std::string p2 = table("X,Y,L\r\n1,1," + nv::platform::format_double(c.file) + "\r\n1,1,9\r\n");
    Import_CSV_Cust(p2, 1);
    ASSERT_EQ(count(448), 2) << c.rule;
    EXPECT_FLOAT_EQ(float(cd(1, 404)), float(c.expected)) << c.rule;
    EXPECT_FLOAT_EQ(float(cd(2, 404)), 9) << c.rule;  // a new customer takes the file's load under every rule
  }
}

TEST_F(CsvImport, CustomerMergeByLinkIdAndWithoutALocation) {
  nv::editor::test::make_model({{0, 0}}, {}, 2);
  SetCdtVal(1, 422, "K1", 0);
  cust_options({{422, 1}, {421, 2}, {462, 3}}, 2);
  std::string p = table(
      "ID,UNITS,ADDRESS\r\n"
      "K1,6,\r\n"                 // found by its link ID
      ",7,\r\n"                   // an empty link ID finds no customer (customer 2 has none)
      "K9,8,1 MAIN STREET\r\n");  // not found; with no address search the address places nothing
  Import_CSV_Cust(p, 1);
  EXPECT_EQ(count(448), 2);
  EXPECT_EQ(cd(1, 421), 6);
  EXPECT_NE(cd(2, 421), 7);
  ASSERT_GE(ilog().size(), 3u);
  EXPECT_EQ(ilog()[2], "  No Address Service Is Set...");
  // No customer was made, so none took a default for the six items given
  // no column (the found one keeps its own): the closing lines alone.
  const std::vector<std::string> tail(ilog().begin() + 3, ilog().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"  Customer File Creation Successful...", "  0 New Customers Added...",
                                            "  1 Existing Customers Found & Updated...",
                                            "  2 Records Where No Matching Customer Was Found...",
                                            "  0 Services Assigned..."}));
}

TEST_F(CsvImport, CustomersOnTheMainTheirColumnNames) {
  nv::editor::test::make_model({{0, 0}, {100, 0}, {0, 100}}, {{1, 2}, {1, 3}}, 1);  // customer 1 at (1, 1)
  ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
  SetPdtVal(2, 43, "M2", 0);
  SetCdtVal(1, 422, "K1", 0), SetCdtVal(1, 403, "", 1), SetCdtVal(1, 421, "", 1), SetCdtVal(1, 426, "", 1);
  SetCdtVal(1, 444, "", 1);
  // X, Y, link ID, supply main, load per unit; merged by link ID, services by the main's link ID.
  cust_options({{406, 1}, {407, 2}, {422, 3}, {402, 4}, {404, 5}}, 2, 1, 1);
  std::string p = table("X,Y,ID,MAIN,L\r\n1,1,K1,M2,4\r\n5,40,K2,M2,3\r\n5,60,K3,none,2\r\n");
  Import_CSV_Cust(p, 1);
  ASSERT_EQ(count(448), 3);
  EXPECT_EQ(cd(1, 433), 2);  // the customer found goes onto main 2 with its new load
  EXPECT_EQ(cd(2, 433), 2);
  EXPECT_EQ(cd(3, 433), 0);  // no main of that link ID
  // Main 2's nodes carry both customers' loads, customer 1's new 4 among them.
  EXPECT_NEAR(nv::editor::cust_node_load(1), 4, 1e-9);
  EXPECT_NEAR(nd(1, 310) + nd(1, 341) + nd(3, 310) + nd(3, 341),
              nv::editor::cust_node_load(1) + nv::editor::cust_node_load(2), 1e-9);
  EXPECT_EQ(ilog()[8], "  2 Services Assigned...");
}

TEST_F(CsvImport, AFoundCustomersOldLoadComesOffItsNodes) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
  SetCdtVal(1, 422, "K1", 0), SetCdtVal(1, 403, "", 1), SetCdtVal(1, 421, "", 2), SetCdtVal(1, 426, "", 1);
  SetCdtVal(1, 444, "", 1), SetCdtVal(1, 404, "", 4), SetCdtVal(1, 433, "", 1);
  int16_t step = 1;
  nv::editor::Add_Cust_Load_To_Nodes(1, 1, 2, 0, step);
  const double before = nd(1, 310) + nd(1, 341);
  ASSERT_NEAR(before, 8, 1e-9);
  cust_options({{422, 1}, {404, 2}}, 2, 1);
  std::string p = table("ID,L\r\nK1,6\r\n");
  Import_CSV_Cust(p, 1);
  EXPECT_NEAR(nd(1, 310) + nd(1, 341), 12, 1e-9);  // 2 x 6, not 8 + 12
  nv::editor::CMD_Undo();
  EXPECT_NEAR(nd(1, 310) + nd(1, 341), 8, 1e-9);
  EXPECT_FLOAT_EQ(float(cd(1, 404)), 4);
}

// ---- node merge

TEST_F(CsvImport, NodeMergeLoadRulesAndTheFieldsOfEveryCode) {
  struct Case {
    int rule;
    double stored, file, expected;
  };
  for (const Case& c : std::vector<Case>{{2, -5, -8, -8}, {2, 5, -8, 5}, {1, 5, -8, -8}, {0, 5, -8, -3}}) {
    nv::editor::test::make_model({{0, 0}}, {});
    SetNdtVal(1, 305, "", c.stored);
    // Name, load, pressure, load units, Z; a 345 row of a shapefile's settings file writes nothing here.
    node_options({{1, {301, 1}}, {2, {305, 2}}, {3, {302, 3}}, {4, {309, 4}}, {5, {313, 5}}, {6, {345, 5}}},
                 0, c.rule);
    std::string p = table("N,L,P,U,Z\r\n1," + nv::platform::format_double(c.file) + ",55.5,MCFH,12\r\n");
    Import_CSV_Node(p, 1, 0);
    EXPECT_FLOAT_EQ(float(nd(1, 305)), float(c.expected)) << c.rule;
    EXPECT_FLOAT_EQ(float(nd(1, 302)), 55.5f);
    EXPECT_EQ(node_text(1, 309), "MCFH");
    EXPECT_DOUBLE_EQ(nd(1, 363), nv::shell::Get_Unit_Factor("QUS", "MCFH"));
    EXPECT_FLOAT_EQ(float(nd(1, 313)), 12);
    EXPECT_EQ(nd(1, 345), 0);
  }
}

// A node found by name and given a place past the model's coordinate
// limits (a table in millimetres, or in another projection) keeps its
// place: the log names the record and the limits, never moving the node
// there or onto them; its other columns are merged.
TEST_F(CsvImport, NodeMergeKeepsAPlacePastTheModelsLimitsOut) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {});  // nodes "1", "2"
  node_options({{1, {301, 1}}, {2, {321, 2}}, {3, {322, 3}}, {4, {302, 4}}}, 0);
  std::string p = table("NAME,X,Y,P\r\n1,2e9,5,30\r\n2,30,40,31\r\n");
  Import_CSV_Node(p, 1, 0);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(nd(1, 321), 0);
  EXPECT_EQ(nd(1, 322), 0);
  EXPECT_FLOAT_EQ(float(nd(1, 302)), 30);
  EXPECT_EQ(nd(2, 321), 30);
  EXPECT_EQ(nd(2, 322), 40);
  EXPECT_EQ(std::count(ilog().begin(), ilog().end(),
                       "  Record 1 - Coordinate Past The Model's Limits (X From -999999999 To 999999999, "
                       "Y From -999999999 To 999999999) - Place Kept..."),
            1)
      << ::testing::PrintToString(ilog());
}

TEST_F(CsvImport, NodeMergeByNameWritesTheColumnsAndListsWhatIsMissing) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {});  // nodes "1", "2", "3"
  SetNdtVal(3, 301, "2", 0);                                     // a second "2": the lower record wins
  SetNdtVal(1, 305, "", 5);
  // Rows 1, 2 and 5 in place, with rows 3 and 4 empty.
  node_options({{1, {301, 1}}, {2, {305, 2}}, {5, {304, 3}}}, 0, 0, 1, 1, 0, 0, 1);
  std::string p = table("NAME,LOAD,PU\r\n1,8,Bar\r\n2,1,PSIG\r\nnone,1,x\r\n2,2,PSIG\r\n");
  Import_CSV_Node(p, 1, 1);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_FLOAT_EQ(float(nd(1, 305)), -3);  // added, with the sign flag: 5 - 8
  EXPECT_FLOAT_EQ(float(nd(2, 305)), -3);  // two lines, each adding
  EXPECT_EQ(nd(3, 305), 0);
  EXPECT_EQ(node_text(1, 304), "BAR");        // the unit in its records' spelling
  EXPECT_FLOAT_EQ(float(nd(1, 362)), 14.5f);  // the unit table's psi in a bar
  EXPECT_EQ(read_file(tmp / "t_notfound.txt"),
            "The Following Nodes Were Not Found In The Model...\r\n\r\nRecord Number\t 4\r\n");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Records That Were Not Found Are Listed In " + tmp.dir() +
                                                  "t_notfound.txt..."}));
  // The items given no column: the nodes keep theirs, said so.
  std::vector<std::string> unassigned;
  for (const char* item : {"Elevation", "Load Known", "Load Units", "Pressure", "Pressure Known"})
    unassigned.push_back(std::string("  No Data Field Assigned To ") + item + " - Node Values Kept...");
  ASSERT_EQ(ilog().size(), 9u) << ::testing::PrintToString(ilog());
  EXPECT_EQ(std::vector<std::string>(ilog().begin() + 2, ilog().begin() + 7), unassigned);
  EXPECT_EQ(ilog()[7], "  3 Existing Nodes Found & Updated...");
  EXPECT_EQ(ilog()[8], "  1 Records Where No Matching Node Was Found...");
  EXPECT_NE(notes().find("   The Following Column Numbers Were Assigned:\r\n   1 = Name\r\n   2 = Load\r\n"
                         "   3 = Pressure Units\r\n"),
            std::string::npos);
  // One undo step takes every change back.
  nv::editor::CMD_Undo();
  EXPECT_EQ(nd(1, 305), 5);
  EXPECT_EQ(nd(2, 305), 0);
}

TEST_F(CsvImport, NodeMergeByPlaceKeepsTheNodeWhereItWasFound) {
  nv::editor::test::make_model({{2000000.25, 500}, {2000000.5, 500}, {10, 10}}, {});
  // X and Y are read in source units: scale 2, shift (1000000, 0).
  node_options({{1, {321, 1}}, {2, {322, 2}}, {3, {313, 3}}}, 1, 1, 1, 2, 1000000, 0);
  std::string p = table("X,Y,Z\r\n500000.3,250,12\r\n1,1,1\r\n");
  Import_CSV_Node(p, 1, 0);
  // Both within a foot: the higher record; it moves to the placed point, not to the raw 500000.3.
  EXPECT_NEAR(nd(2, 321), 2000000.6, 1e-6);
  EXPECT_DOUBLE_EQ(nd(2, 322), 500);
  EXPECT_FLOAT_EQ(float(nd(2, 313)), 12);
  EXPECT_DOUBLE_EQ(nd(1, 321), 2000000.25);
  EXPECT_FALSE(nv::model::test::exists(tmp / "t_notfound.txt"));
  EXPECT_EQ(ilog().back(), "  1 Records Where No Matching Node Was Found...");
}

TEST_F(CsvImport, NodeMergeWithoutItsOptions) {
  nv::editor::test::make_model({{0, 0}}, {});
  std::string p = table("A\r\n1\r\n");
  Import_CSV_Node(p, 1, 1);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(ilog().back(), "Error - " + tmp.dir() + "csvimp_n.ini Not Found!");
  // A garbled one: nothing is matched, nothing breaks.
  write_file(tmp / "csvimp_n.ini", "\x01\xff\r\n-1e999\r\n\r\n\r\n7\r\n9\r\n0\r\n\r\n\r\n\r\n-5\r\n1\r\n");
  dialog_result() = 0;
  Import_CSV_Node(p, 1, 1);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_DOUBLE_EQ(nd(1, 321), 0);
}

// ---- bad tables

TEST_F(CsvImport, BadTablesForEveryReader) {
  const std::string good = "FROM,TO,X,Y,LOAD\r\n1,\"2, two\",10,20,5\r\n\"3\"\"q\",4,30,40,\"6\r\n7\"\r\n";
  std::vector<std::string> bad = {"",
                                  std::string(3000, '\xFF'),
                                  "\"never closed,1,2\r\n3,4",
                                  "A\r\n" + std::string(1 << 20, 'x') + ",1\r\n",
                                  std::string("\0\0,\0\r\n", 6),
                                  ",,,,,,,,,,,,,,\r\n\r\n\r\n\n\r"};
  for (size_t n = 0; n <= good.size(); ++n) bad.push_back(good.substr(0, n));
  pipe_options({{2, 1}, {3, 2}, {9, 5}});
  cust_options({{406, 3}, {407, 4}, {404, 5}}, 1, 0);
  node_options({{1, {301, 1}}, {2, {305, 5}}, {3, {321, 3}}, {4, {322, 4}}}, 0);
  for (const std::string& b : bad) {
    nv::editor::test::make_model({{10, 20}}, {}, 1);
    std::string p = table(b);
    for (int reader = 0; reader < 3; ++reader) {
      dialog_result() = 0;
      reset_exchange_log();
      if (reader == 0) Import_CSV_Pipe(p, 0, 1);
      if (reader == 1) Import_CSV_Cust(p, 1);
      if (reader == 2) Import_CSV_Node(p, 1, 1);
      // Read, or refused for a header without an assigned column, and so said.
      if (dialog_result() == -1) {
        ASSERT_FALSE(ilog().empty()) << reader << " " << b.size();
        EXPECT_EQ(ilog().back().rfind("Error - Assigned Data Field ", 0), 0u) << reader << " " << b.size();
      } else {
        EXPECT_EQ(dialog_result(), 0) << reader << " " << b.size();
      }
    }
    EXPECT_LE(count(100), 2);
    EXPECT_LE(count(448), 3);
  }
  messages();
}

}  // namespace
}  // namespace nv::exchange::test
