// The property-table window's files: the pipe kind's records read into its
// grid and written back byte for byte, the store's reader over our files,
// the version dispatch, merge, save with its backup, and bad files.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "base/file_locks.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "lists/code_conversions.h"
#include "lists/enumerations.h"
#include "platform/private_files.h"
#include "platform/tests/file_size_limit.h"
#include "store/model/exports_tables.h"
#include "tables/ViewProp.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

// Runs the property-table window's file handling on small files built byte by byte, then compares
// grid cells, messages and the bytes on disk. A table is a header of one record's length followed
// by fixed-length records, 432 bytes for pipes and 324 for wells, so record n starts at n times
// that length. Lookup_IO does the work by its first argument: 0 saves, 1 opens, 2 saves under a
// chosen name and 3 merges at a given row. PropFiles supplies the window and a scripted file
// chooser, and WellFiles adds the well grid. The headings must be built before a table is read.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A pipe record with every field set, laid out from the offset table.
Record full_pipe(const std::string& code, const std::string& units, float factor, int32_t colour) {
  Record r(432);
  // Lays text out as the writer does: a zero byte after it, then blanks, so "PSI" in 10 bytes is
  // three letters, a zero and six blanks. Text that fills its field gets no zero, which is how a
  // 40-character code looks.
  auto text = [&](size_t at, size_t width, const std::string& s) {
    std::string t = s.substr(0, width);
    if (t.size() < width) t += '\0';
    t.resize(width, ' ');
    r.bytes.replace(at, width, t);
  };
  text(0, 40, code);
  // The record's order is not the grid's: wall thickness at 40 comes before outside diameter at
  // 44, yet the grid shows 4.5 ahead of 0.237.
  r.f32(40, 0.237f).f32(44, 4.5f).f32(48, 4.026f).f32(52, 0.0018f).f32(56, 95).f32(60, 12.5f).f32(64, 35000);
  // The factor turns the row's diameters into inches: 1 for IN, 0.03937 for millimetres.
  r.i16(68, 1).f32(70, factor);
  text(74, 10, units);
  r.i16(84, -1).i16(86, 1);
  text(88, 10, "PSI");
  r.i32(98, colour).i16(102, 2).i16(104, 3);
  text(106, 20, "PN-7");
  text(126, 80, "Steel main");
  text(206, 80, "Ref A");
  r.text(286, 20, "").text(306, 20, "").text(366, 40, "");
  text(326, 40, "spec.pdf");
  r.i16(406, 0);
  return r;
}

Record empty_pipe() {
  Record r(432);
  // An empty text field is not all zeros: it is one zero byte and then blanks, and the byte
  // comparison needs it so.
  r.bytes.replace(0, 40, std::string(1, '\0') + std::string(39, ' '));
  r.f32(70, 1);
  r.bytes.replace(74, 10, std::string(1, '\0') + std::string(9, ' '));
  r.i16(84, -1);
  r.bytes.replace(88, 10, std::string(1, '\0') + std::string(9, ' '));
  for (size_t at : {106, 126, 206, 326}) {
    // The widths follow the offsets: 20 bytes at 106, 80 at 126 and 206, 40 at 326.
    const size_t w = at == 106 ? 20 : at == 326 ? 40 : 80;
    r.bytes.replace(at, w, std::string(1, '\0') + std::string(w - 1, ' '));
  }
  r.text(286, 20, "").text(306, 20, "").text(366, 40, "");
  return r;
}

std::string pipe_header(char lock) {
  Record h(432);
  h.text(0, 40, "NV.10.2");
  // The lock is the 11th byte, right after the ten that hold the version.
  h.bytes[10] = lock;
  return h.bytes;
}

class PropFiles : public TablesTest {
 protected:
  std::unique_ptr<ViewProp> view;
  std::string chosen;
  int16_t chooser_result = 0;
  int chooser_calls = 0;
  std::string chooser_title;

  void SetUp() override {
    TablesTest::SetUp();
    view = std::make_unique<ViewProp>();
    // Gives the grid its 22 columns, which the reader fills and row() walks.
    view->Make_Header_Pipe(kPropPipe);
    // Answers in place of the file chooser: a test sets chosen beforehand and reads chooser_title
    // afterwards.
    view->choose_file = [this](std::string& path, const std::string& title, const std::string&, int16_t,
                               int16_t& result) {
      ++chooser_calls;
      chooser_title = title;
      path = chosen;
      result = chooser_result;
    };
  }
  void TearDown() override {
    view.reset();
    // The lock probe, the neighbour seams and the design method are shared by the whole program,
    // so a value set by one test would reach the next.
    nv::model::reset_file_lock_state();
    nv::shell::reset_neighbour_seams();
    nv::shell::model_values().Design_Method = 0;
    TablesTest::TearDown();
  }
  FlexGrid* g() { return view->grid(kPropPipe); }
  std::vector<std::string> row(int32_t r) {
    std::vector<std::string> out;
    for (int32_t c = 0; c < g()->Cols(); ++c) out.push_back(g()->TextMatrix(r, c));
    return out;
  }
  std::string fixture() {
    // Four rows, 2160 bytes with the header: an ordinary pipe, a blank one, and two whose codes
    // fill the field, the first of them in millimetres.
    std::string s = pipe_header('0');
    s += full_pipe("4 STEEL", "IN", 1, 0x0000FF).bytes;
    s += empty_pipe().bytes;
    s += full_pipe(std::string(40, 'A'), "Millimetre", 0.03937f, -1).bytes;
    Record long_code = full_pipe(std::string(40, 'B'), "IN", 1, -1);
    s += long_code.bytes;
    return s;
  }
};

TEST_F(PropFiles, HeadingsOfThePipeGrid) {
  EXPECT_EQ(g()->Cols(), 22);
  EXPECT_EQ(g()->TextMatrix(0, 2), "Size/Type Code");
  EXPECT_EQ(g()->TextMatrix(0, 21), "Specification");
  EXPECT_EQ(view->pipe.cost, 18);
  // A second build re-captions without growing.
  g()->setCols(25);
  view->Make_Header_Pipe(kPropPipe);
  EXPECT_EQ(g()->Cols(), 25);
  EXPECT_GT(g()->ColWidth(19), g()->ColWidth(8));
}

TEST_F(PropFiles, FixtureReadsIntoTheGridAndWritesBackByteForByte) {
  const std::string path = props + "t.ppf";
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, path);
  // The heading is row 0, so four records make five rows.
  ASSERT_EQ(g()->Rows(), 5);
  const std::vector<std::string> first = {
      "1",     "Yes",        "4 STEEL", "Yes",     "None", "4.5",    "0.237", "4.026",           "0.0018",
      "IN",    "95",         "35000",   "PSI",     "",     "Dashed", "3",     "Pipe Assignment", "PN-7",
      "12.50", "Steel main", "Ref A",   "spec.pdf"};
  EXPECT_EQ(row(1), first);
  // A colour shows as the cell's background with its text left empty; -1 shows as the word Default
  // instead.
  EXPECT_EQ(g()->cell_back_color(1, 13), 0x0000FF);
  EXPECT_EQ(g()->cell_back_color(1, 7), 0xC0FFFF);
  EXPECT_EQ(row(2)[2], "");
  EXPECT_EQ(row(3)[9], "Millimetre");
  EXPECT_EQ(row(3)[13], "Default");
  EXPECT_EQ(row(4)[2], std::string(40, 'B'));
  EXPECT_EQ(view->Table_File_Names[kPropPipe], path);
  EXPECT_EQ(view->Table_Locked[kPropPipe], 0);

  // A 45-character code is cut to its first 40.
  g()->setTextMatrix(4, 2, std::string(45, 'B'));
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "out.ppf"));
  const std::string out = read_all(props + "out.ppf");
  const std::string want = fixture();
  ASSERT_EQ(out.size(), want.size());
  // Compared byte by byte so that a failure names the first offset that differs.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], want[i]) << "byte " << i;
}

TEST_F(PropFiles, StoreReaderConvertsOurWrittenFile) {
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, props + "t.ppf");
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "w.ppf"));
  ASSERT_EQ(ReadPLut((props + "w.ppf").c_str()), 4);
  const nv::store::PLut* rows = GetPLutAddress();
  ASSERT_NE(rows, nullptr);
  // Rows keep file order from position 1; find the millimetre row by code.
  const nv::store::PLut* mm = nullptr;
  for (int i = 0; i <= 4; ++i)
    if (std::string(rows[i].size_type_code) == std::string(40, 'A')) mm = &rows[i];
  ASSERT_NE(mm, nullptr);
  // The store holds inches: 4.026 * 0.03937 is about 0.1585. The efficiency changes too, from the
  // file's 95 to 0.95.
  EXPECT_NEAR(mm->inside_diameter, 4.026 * 0.03937, 1e-5);
  EXPECT_NEAR(mm->efficiency, 0.95, 1e-6);
  EXPECT_NEAR(mm->smys, 35000, 1e-2);
}

TEST_F(PropFiles, CellRulesOfThePipeWriter) {
  struct Case {
    int32_t col;
    std::string text;
    int16_t method;
    size_t at;
    int width;
    int32_t want;
  };
  // Each row puts one text in one cell and names the number expected at an offset in the record.
  // Yes is matched whatever its case and with trailing blanks, but not with a leading one, while
  // line styles must match exactly. "Both" becomes 3 only under a design method; without one it is
  // stored as 0. A width of 2.5 is stored as 2.
  const std::vector<Case> cases = {
      {1, "yes", 0, 86, 2, 1},       {1, "Y", 0, 86, 2, 0},        {1, " Yes", 0, 86, 2, 0},
      {1, "Yes  ", 0, 86, 2, 1},     {3, "Both", 102, 68, 2, 3},   {3, "Services", 100, 68, 2, 2},
      {3, "Mains", 101, 68, 2, 1},   {3, "Both", 0, 68, 2, 0},     {3, "Yes", 0, 68, 2, 1},
      {13, "Default", 0, 98, 4, -1}, {14, "Dashed", 0, 102, 2, 2}, {14, "Default", 0, 102, 2, 0},
      {14, "dashed", 0, 102, 2, 0},  {15, "3", 0, 104, 2, 3},      {15, "2.5", 0, 104, 2, 2},
      {15, "Default", 0, 104, 2, 0},
  };
  for (const auto& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    g()->setRows(2);
    // The other cells are blanked so that nothing from the previous case is left in the row.
    for (int32_t col = 1; col < 22; ++col) g()->setTextMatrix(1, col, "");
    g()->setTextMatrix(1, c.col, c.text);
    ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "c.ppf"));
    // Drops the header, so the offsets in the cases count from the start of the record.
    const std::string rec = read_all(props + "c.ppf").substr(432);
    const int32_t got = c.width == 2 ? prop_codec::get_i16(rec, c.at) : prop_codec::get_i32(rec, c.at);
    EXPECT_EQ(got, c.want) << c.text << " under method " << c.method;
  }
  // Reading: 3 without a design method shows "Yes"; under one "Both".
  Record r = full_pipe("X", "IN", 1, -1);
  r.i16(68, 3);
  tree.write("props/u.ppf", pipe_header('0') + r.bytes);
  nv::shell::model_values().Design_Method = 0;
  view->Lookup_IO(1, kPropPipe, 0, props + "u.ppf");
  EXPECT_EQ(g()->TextMatrix(1, 3), "Yes");
  nv::shell::model_values().Design_Method = 102;
  view->Lookup_IO(1, kPropPipe, 0, props + "u.ppf");
  EXPECT_EQ(g()->TextMatrix(1, 3), "Both");
  // Saved without a design method, a row still showing "Yes" keeps which
  // lines it serves; one set to "No" does not.
  nv::shell::model_values().Design_Method = 0;
  view->Lookup_IO(1, kPropPipe, 0, props + "u.ppf");
  // The new row goes in above the one just read, which moves to row 2 and so to byte 864 of the
  // file. Its 3 has to move with it rather than stay with row 1.
  g()->AddItem("", 1);
  g()->setTextMatrix(1, 3, "Yes");
  view->Lookup_IO(0, kPropPipe, 0, props + "u.ppf");
  std::string out = read_all(props + "u.ppf");
  EXPECT_EQ(prop_codec::get_i16(out.substr(432), 68), 1);  // a new row
  EXPECT_EQ(prop_codec::get_i16(out.substr(864), 68), 3);
  g()->setTextMatrix(2, 3, "No");
  view->Lookup_IO(0, kPropPipe, 0, props + "u.ppf");
  EXPECT_EQ(prop_codec::get_i16(read_all(props + "u.ppf").substr(864), 68), 0);
}

TEST_F(PropFiles, DispatchByVersionTextAndLength) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string reader;  // "" the current reader, "-" unrecognised, "old" an older release's
    int32_t grid_rows = 0;  // for an older release: the grid's rows after the open
  };
  const std::string rec = full_pipe("Z", "IN", 1, -1).bytes;
  auto head = [&](const std::string& ten) {
    std::string h = pipe_header('0');
    // The text must be exactly ten characters, or the header would no longer be 432 bytes long.
    h.replace(0, 10, ten);
    return h;
  };
  // Without a known version text the length decides: 492 bytes are two records of 246, 258 are
  // three of 86 and 390 are five of 78, each adding the heading row to the grid. The extension
  // counts as well: 6400 bytes are a hundred rows in a .lut but unrecognised in a .ppf. An empty
  // file opens with one blank row. A leading blank spoils the version text.
  const std::vector<Case> cases = {
      {"a.ppf", pipe_header('0') + rec, ""},
      {"b.ppf", head(std::string("NV.10.2") + '\0' + "  ") + rec, ""},
      {"c.ppf", head("NV.10.2\r  ") + rec, ""},
      {"d.ppf", head("NV.10.1   ") + std::string(408, 'x'), "Read_PLut_NV101"},
      {"e.ppf", head("NV.10.0   "), "Read_PLut_NV100"},
      // A 9.2 header of 432 bytes is one 246-byte header and 186 bytes: no row.
      {"f.ppf", head("NV.9.2    "), "old", 1},
      {"g.ppf", std::string(246 * 2, 'q'), "old", 3},
      {"h.ppf", std::string(86 * 3, 'q'), "old", 4},
      {"i.ppf", std::string(78 * 5, 'q'), "old", 6},
      {"j.lut", std::string(6400, 'q'), "old", 101},
      {"k.ppf", std::string(6400, 'q'), "-"},
      {"l.ppf", "", "old", 2},
      {"m.lut", "", "old", 2},
      {"n.ppf", head(" NV.10.2  ") + std::string(1, 'q'), "-"},
      {"o.ppf", "N", "-"},
  };
  for (const auto& c : cases) {
    tree.write("props/" + c.name, c.bytes);
    view->Last_Reader.clear();
    // Throws away messages left by the previous case.
    take_messages();
    g()->setRows(3);
    // A marked cell and a made-up file name show whether a refused file left the window as it was.
    g()->setTextMatrix(2, 2, "KEEP");
    view->Table_File_Names[kPropPipe] = "old";
    view->Lookup_IO(1, kPropPipe, 0, props + c.name);
    const auto msgs = take_messages();
    if (c.reader == "-") {
      EXPECT_EQ(msgs,
                std::vector<std::string>{"Unable To Open The Pipe Property Table - Unrecognized Version..."})
          << c.name;
      EXPECT_EQ(g()->TextMatrix(2, 2), "KEEP") << c.name;
      EXPECT_EQ(view->Table_File_Names[kPropPipe], "old") << c.name;
    } else if (c.reader.empty()) {
      EXPECT_EQ(view->Last_Reader, "Read_PLut") << c.name;
      EXPECT_EQ(g()->TextMatrix(1, 2), "Z") << c.name;
    } else if (c.reader == "old") {
      // For these layouts the row count is checked rather than the reader's name.
      EXPECT_EQ(g()->Rows(), c.grid_rows) << c.name;
      EXPECT_EQ(view->Table_File_Names[kPropPipe], props + c.name);
    } else {
      EXPECT_EQ(view->Last_Reader, c.reader) << c.name;
      EXPECT_EQ(view->Table_File_Names[kPropPipe], props + c.name);
    }
  }
}

TEST_F(PropFiles, LockCharacterOnOpen) {
  const std::string rec = full_pipe("Z", "IN", 1, -1).bytes;
  // Only '1' locks; a blank counts as unlocked, just like '0'.
  for (auto [lock, want] : std::vector<std::pair<char, int16_t>>{{'1', 1}, {' ', 0}, {'0', 0}}) {
    tree.write("props/l.ppf", pipe_header(lock) + rec);
    view->Lookup_IO(1, kPropPipe, 0, props + "l.ppf");
    EXPECT_EQ(view->Table_Locked[kPropPipe], want) << lock;
  }
  // A headerless file carries no lock: its 11th byte is data.
  view->Table_Locked[kPropPipe] = 1;
  // One 246-byte record made of '1's, so the byte at the lock's place would read as locked if it
  // were taken for a header.
  tree.write("props/h.ppf", std::string(246, '1'));
  view->Lookup_IO(1, kPropPipe, 0, props + "h.ppf");
  EXPECT_EQ(view->Table_Locked[kPropPipe], 0);
  // The writer stores the flag as the header's digit.
  view->Table_Locked[kPropPipe] = 1;
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "w.ppf"));
  EXPECT_EQ(read_all(props + "w.ppf").substr(0, 11), "NV.10.2   1");
}

TEST_F(PropFiles, MergeTwelveRowsIntoThirtyAtRowFive) {
  // The merged file is locked, yet the open table must keep its own name and stay unlocked.
  std::string file = pipe_header('1');
  for (int i = 0; i < 12; ++i) file += full_pipe("NEW" + std::to_string(i), "IN", 1, -1).bytes;
  tree.write("props/m.ppf", file);
  g()->setRows(31);
  for (int r = 1; r <= 30; ++r) {
    g()->setTextMatrix(r, 0, std::to_string(r));
    g()->setTextMatrix(r, 2, "OLD" + std::to_string(r));
  }
  view->Table_File_Names[kPropPipe] = "mine";
  view->Lookup_IO(3, kPropPipe, 5, props + "m.ppf");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"12 Records Added..."});
  // 31 rows with the heading, plus 12. The new ones take rows 5 to 16 and OLD5 moves from 5 to 17.
  ASSERT_EQ(g()->Rows(), 43);
  EXPECT_EQ(g()->TextMatrix(4, 2), "OLD4");
  EXPECT_EQ(g()->TextMatrix(5, 2), "NEW0");
  EXPECT_EQ(g()->TextMatrix(16, 2), "NEW11");
  EXPECT_EQ(g()->TextMatrix(17, 2), "OLD5");
  // Column 0 is renumbered through the moved rows too.
  for (int r = 1; r <= 42; ++r) EXPECT_EQ(g()->TextMatrix(r, 0), std::to_string(r));
  EXPECT_EQ(view->Table_File_Names[kPropPipe], "mine");
  EXPECT_EQ(view->Table_Locked[kPropPipe], 0);
  // A file of no records adds nothing.
  tree.write("props/none.ppf", "");
  view->Last_Reader.clear();
  view->Lookup_IO(3, kPropPipe, 5, props + "none.ppf");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"0 Records Added..."});
}

TEST_F(PropFiles, SaveKeepsABackupAndNamesByExtension) {
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, props + "t.ppf");
  std::vector<std::string> recycled;
  // The seam may get a file that has already been moved, with its former place as the second
  // argument; the former place is what is recorded here.
  nv::shell::neighbour_seams().Recycle_File = [&](const std::string& p, const std::string& stood_at) {
    recycled.push_back(stood_at.empty() ? p : stood_at);
    return std::filesystem::remove(p);
  };
  // An earlier backup has to make way before the table being replaced can become the new one.
  tree.write("props/t.ppf.bak", "older");
  view->Lookup_IO(0, kPropPipe, 0, props + "t.ppf");
  EXPECT_EQ(read_all(props + "t.ppf.bak"), fixture());
  EXPECT_EQ(read_all(props + "t.ppf"), fixture());
  EXPECT_EQ(recycled, std::vector<std::string>{props + "t.ppf.bak"});
  // Save as: the chooser's name gets the kind's extension unless it has it.
  struct Case {
    std::string typed, written;
  };
  // An extension of .lut is kept and .ppf added after it, while .txt is refused and nothing is
  // saved under either name.
  for (const auto& c :
       std::vector<Case>{{"table.lut", "table.lut.ppf"}, {"table", "table.ppf"}, {"table.txt", ""}}) {
    chosen = props + c.typed;
    view->Lookup_IO(2, kPropPipe, 0, "");
    if (c.written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(props + "table.txt"));
      EXPECT_FALSE(std::filesystem::exists(props + "table.txt.ppf"));
    } else {
      EXPECT_EQ(read_all(props + c.written), fixture()) << c.typed;
      // No file stood there before, so there is nothing to back up.
      EXPECT_FALSE(std::filesystem::exists(props + c.written + ".bak"));
    }
  }
  EXPECT_EQ(chooser_title, "Pipe Property Table Filename To Save...");
}

TEST_F(PropFiles, ReadOnlyTargetIsRefusedUntouched) {
  tree.write("props/ro.ppf", "previous");
  // The probe answers for the file, so the result does not depend on the permissions of whoever
  // runs the test.
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  view->Lookup_IO(0, kPropPipe, 0, props + "ro.ppf");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The File Named " + props +
                                                      "ro.ppf Is Read-Only And Cannot Be Saved..."});
  EXPECT_EQ(read_all(props + "ro.ppf"), "previous");
  // The refusal comes before the backup step.
  EXPECT_FALSE(std::filesystem::exists(props + "ro.ppf.bak"));
}

TEST_F(PropFiles, FailingWriteKeepsThePreviousTable) {
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, props + "t.ppf");
  // 1999 rows and the header make 864,000 bytes, far over the limit of 100,000, while the
  // 2160-byte backup still fits.
  g()->setRows(2000);
  // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, the write
  // fails with an error the writer can report.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again afterwards.
  small.rlim_cur = 100000;
  setrlimit(RLIMIT_FSIZE, &small);
  view->Lookup_IO(0, kPropPipe, 0, props + "t.ppf");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_all(props + "t.ppf"), fixture());
  EXPECT_EQ(read_all(props + "t.ppf.bak"), fixture());
  const auto msgs = take_messages();
  EXPECT_EQ(msgs.size(), 1u) << (msgs.empty() ? "" : msgs[0]);
}

// A table saved over itself under a file-size limit (a full disk), at
// sizes from nothing to a byte short of the new table: the table stays
// byte for byte and the failure is said; its earlier backup stays as it
// was, or (the backup copy whole, the new table not) is a whole copy of
// the table, the earlier one recycled. Nothing else is left beside them.
TEST_F(PropFiles, ASaveCutPartWayKeepsTheTableAndAWholeBackup) {
  const std::string table = props + "t.ppf", bak = table + ".bak";
  std::vector<std::string> recycled;
  nv::shell::neighbour_seams().Recycle_File = [&](const std::string& p, const std::string&) {
    // Keeps the contents rather than the name, to prove that the file recycled was the older
    // backup.
    recycled.push_back(read_all(p));
    return std::filesystem::remove(p);
  };
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, table);
  // Makes the new table one record longer than the old: 2592 bytes against 2160.
  g()->AddItem("", 1);
  const size_t old_size = fixture().size(), new_size = old_size + 432;
  // The limits straddle the two sizes. Up to 2159 bytes not even the backup copy fits; at 2160 and
  // 2591 it does, but the new table does not.
  for (const size_t limit : {size_t(0), size_t(100), old_size / 2, old_size - 1, old_size, new_size - 1}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
    tree.write("props/t.ppf", fixture());
    tree.write("props/t.ppf.bak", "an older backup");
    recycled.clear();
    {
      // The limit ends with this block, so the checks and the next pass's files are written and
      // read without it.
      nv::test::FileSizeLimit cap{rlim_t(limit)};
      view->Lookup_IO(0, kPropPipe, 0, table);
    }
    EXPECT_EQ(take_messages().size(), 1u);
    EXPECT_EQ(read_all(table), fixture());
    const std::string backup = read_all(bak);
    if (backup != "an older backup") {
      EXPECT_EQ(backup, fixture());
      EXPECT_EQ(recycled, std::vector<std::string>{"an older backup"});
    } else {
      EXPECT_TRUE(recycled.empty());
    }
    // Any name beginning with t.ppf is gathered, so a temporary file left beside the table would
    // show up.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(props))
      if (e.path().filename().string().rfind("t.ppf", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"t.ppf", "t.ppf.bak"}));
  }
  // With the limit gone the same save goes through, so the failures left the window able to save.
  view->Lookup_IO(0, kPropPipe, 0, table);
  EXPECT_EQ(read_all(table).size(), new_size);
  EXPECT_EQ(read_all(bak), fixture());
}

// The rename that puts the saved table in place refused: the table stays
// as it was, as the message says.
TEST_F(PropFiles, ASaveWhoseRenameIsRefusedKeepsTheTable) {
  const std::string table = props + "t.ppf";
  nv::shell::neighbour_seams().Recycle_File = [](const std::string& p, const std::string&) {
    return std::filesystem::remove(p);
  };
  tree.write("props/t.ppf", fixture());
  view->Lookup_IO(1, kPropPipe, 0, table);
  g()->AddItem("", 1);
  // Static because the hook's lambda captures nothing and has to reach the name some other way.
  static std::string refused;
  refused = table;
  nv::platform::replace_rename_hook() = [](const std::string&, const std::string& to) {
    // Refuses only the rename onto the table itself; others, such as one onto the backup, go
    // ahead.
    return to != refused;
  };
  view->Lookup_IO(0, kPropPipe, 0, table);
  nv::platform::replace_rename_hook() = nullptr;
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Error Writing " + table + " - The Previous Table Is Kept..."});
  EXPECT_EQ(read_all(table), fixture());
  EXPECT_FALSE(std::filesystem::exists(table + ".tmp"));
}

TEST_F(PropFiles, BadFilesNeverCrash) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"head.ppf", pipe_header('0')},
      {"half.ppf", pipe_header('0') + std::string(216, 'x')},
      {"one.ppf", "N"},
      {"garbage.ppf", std::string(1000, '\xff')},
      {"garbage_head.ppf", pipe_header('0') + std::string(432 * 2, '\xff')},
  };
  for (const auto& [name, bytes] : files) {
    tree.write("props/" + name, bytes);
    view->Lookup_IO(1, kPropPipe, 0, props + name);
    // The heading row must survive whatever the file holds.
    EXPECT_GE(g()->Rows(), 1) << name;
  }
  // Header only: no data rows; half a record is left out.
  view->Lookup_IO(1, kPropPipe, 0, props + "head.ppf");
  EXPECT_EQ(g()->Rows(), 1);
  view->Lookup_IO(1, kPropPipe, 0, props + "half.ppf");
  EXPECT_EQ(g()->Rows(), 1);
  // A missing file opens empty and is not created.
  view->Lookup_IO(1, kPropPipe, 0, props + "missing.ppf");
  // Like an empty file, a missing one gives the heading and one numbered blank row.
  EXPECT_EQ(g()->Rows(), 2);
  EXPECT_EQ(g()->TextMatrix(1, 0), "1");
  EXPECT_FALSE(std::filesystem::exists(props + "missing.ppf"));
  // No read permission (a root run reads anyway: then it simply opens).
  tree.write("props/secret.ppf", fixture());
  chmod((props + "secret.ppf").c_str(), 0);
  view->Lookup_IO(1, kPropPipe, 0, props + "secret.ppf");
  chmod((props + "secret.ppf").c_str(), 0644);
  EXPECT_GE(g()->Rows(), 1);
}

TEST_F(PropFiles, RowsBeyondASixteenBitCountAreCut) {
  // The record reader alone: filling 32,766 grid rows is too slow for a test.
  std::string file = pipe_header('0');
  // The header and 32,769 records. 32,766 of them are kept, which with the heading row makes
  // 32,767, the largest signed 16-bit number.
  file.resize(432 * 32770, 'r');
  tree.write("props/big.ppf", file);
  std::vector<std::string> recs;
  // Starts as true so that the reader has to clear it.
  bool empty = true;
  ASSERT_TRUE(prop_codec::read_records(props + "big.ppf", 432, recs, empty));
  EXPECT_FALSE(empty);
  EXPECT_EQ(recs.size(), 32766u);
}

// The well example row, byte by byte as the record layout gives it.
std::string well_example() {
  // Bytes not set below stay zero, including the two between the code and the first number at 42.
  std::string r(324, '\0');
  r.replace(0, 40, std::string("Sample") + '\0' + std::string(33, ' '));
  const unsigned char coef[] = {0x9A, 0x99, 0x99, 0x3E}, expo[] = {0x71, 0x3D, 0xAA, 0x3F};
  for (int i = 0; i < 4; ++i) {
    r[42 + i] = static_cast<char>(coef[i]);
    r[46 + i] = static_cast<char>(expo[i]);
  }
  // The display flag, the low byte of a 16-bit number; the grid shows it as Yes.
  r[58] = 1;
  r.replace(80, 80, std::string("Sample") + '\0' + std::string(73, ' '));
  r.replace(160, 80, std::string("None") + '\0' + std::string(75, ' '));
  return r;
}

std::string well_header(char lock) {
  std::string h(324, '\0');
  // Ten bytes of version, the lock and 29 blanks fill the 40-byte field.
  h.replace(0, 40, std::string("NV.10.2   ") + lock + std::string(29, ' '));
  return h;
}

class WellFiles : public PropFiles {
 protected:
  void SetUp() override {
    PropFiles::SetUp();
    // The pipe headings are already built by the base class; the wells have a grid of their own.
    view->Make_Header(kPropWell);
  }
  FlexGrid* w() { return view->grid(kPropWell); }
  std::vector<std::string> wrow(int32_t r) {
    std::vector<std::string> out;
    for (int32_t c = 0; c < w()->Cols(); ++c) out.push_back(w()->TextMatrix(r, c));
    return out;
  }
};

TEST_F(WellFiles, ExampleRowReadsAndWritesBackByteForByte) {
  std::string odd = well_example();
  odd[58] = 2;  // a flag our writer never makes
  std::string reserved = well_example();
  reserved.replace(60, 20, std::string(20, 'z'));  // reserved bytes are dropped
  const std::string file = well_header('0') + well_example() + odd + reserved;
  tree.write("props/w.wpf", file);
  view->Lookup_IO(1, kPropWell, 0, props + "w.wpf");
  ASSERT_EQ(w()->Rows(), 4);
  EXPECT_EQ(wrow(1), (std::vector<std::string>{"1", "Yes", "Sample", "0.3", "1.33", "Sample", "None"}));
  EXPECT_EQ(wrow(2)[1], "Yes");
  view->Lookup_IO(0, kPropWell, 0, props + "w.wpf");
  // The flag of 2 comes back as 1 and the reserved bytes as zeros, so the three rows end up alike.
  EXPECT_EQ(read_all(props + "w.wpf"), well_header('0') + well_example() + well_example() + well_example());
  // The backup is the file as it was, odd bytes included.
  EXPECT_EQ(read_all(props + "w.wpf.bak"), file);
  // The store's reader over our file.
  ASSERT_EQ(ReadWLut((props + "w.wpf").c_str()), 4);
  const nv::store::WLut* rows = GetWLutAddress();
  ASSERT_NE(rows, nullptr);
  bool found = false;
  for (int i = 0; i <= 3; ++i)
    if (std::string(rows[i].key) == "Sample") {
      found = true;
      EXPECT_FLOAT_EQ(rows[i].well_parameter_1, 0.3f);
      EXPECT_FLOAT_EQ(rows[i].well_parameter_2, 1.33f);
      EXPECT_EQ(rows[i].display, 1);
    }
  EXPECT_TRUE(found);
}

TEST_F(WellFiles, FixtureWithABlankRowAndLongCodes) {
  auto row_of = [](const std::string& code, float c, float e, int16_t display, const std::string& desc) {
    Record r(324);
    r.field(0, 40, code).f32(42, c).f32(46, e).i16(58, display).field(80, 80, desc).field(160, 80, "");
    return r;
  };
  // An ordinary well, a blank row and two codes of the full 40 characters. The blank row's numbers
  // show as 0, not as empty cells.
  const std::string file =
      well_header('0') + row_of("W-1", 1234.567f, 0.5f, 1, "Gas well").bytes + row_of("", 0, 0, 0, "").bytes +
      row_of(std::string(40, 'A'), 0.001f, 2, 1, "").bytes + row_of(std::string(40, 'B'), 7, 1, 0, "").bytes;
  tree.write("props/f.wpf", file);
  view->Lookup_IO(1, kPropWell, 0, props + "f.wpf");
  ASSERT_EQ(w()->Rows(), 5);
  EXPECT_EQ(wrow(1), (std::vector<std::string>{"1", "Yes", "W-1", "1234.567", "0.5", "Gas well", ""}));
  EXPECT_EQ(wrow(2), (std::vector<std::string>{"2", "No", "", "0", "0", "", ""}));
  EXPECT_EQ(wrow(3)[3], "0.001");
  // Five characters too many; the writer cuts them, so the file comes out unchanged.
  w()->setTextMatrix(4, 2, std::string(45, 'B'));
  view->Lookup_IO(0, kPropWell, 0, props + "f.wpf");
  EXPECT_EQ(read_all(props + "f.wpf"), file);
  // The store keeps the first 20 characters of a code.
  ASSERT_EQ(ReadWLut((props + "f.wpf").c_str()), 5);
  // Position 3 is the third record, since the rows start at 1.
  EXPECT_EQ(std::string(GetWLutAddress()[3].key), std::string(20, 'A'));
}

TEST_F(WellFiles, CellRulesOfTheWellWriter) {
  struct Case {
    int32_t col;
    std::string text;
    size_t at;
    std::string want;  // the field's bytes
  };
  // The number's bytes as they lie in memory, to be compared directly with the record.
  auto f32 = [](float v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // A percent sign divides by 100, so 2.5% is stored as 0.025, and text that is no number becomes
  // 0. The flag's strings are given a length because they contain zero bytes, where a plain
  // literal would end.
  const std::vector<Case> cases = {
      {1, "yes ", 58, std::string("\x01\x00", 2)},
      {1, "Y", 58, std::string("\x00\x00", 2)},
      {2, std::string(45, 'C'), 0, std::string(40, 'C')},
      {2, "", 0, std::string(1, '\0') + std::string(39, ' ')},
      {3, "2.5%", 42, f32(0.025f)},
      {3, "abc", 42, f32(0)},
  };
  for (const auto& c : cases) {
    w()->setRows(2);
    for (int32_t col = 1; col < 7; ++col) w()->setTextMatrix(1, col, "");
    w()->setTextMatrix(1, c.col, c.text);
    ASSERT_TRUE(view->Write_Wlut(kPropWell, props + "c.wpf"));
    const std::string rec = read_all(props + "c.wpf").substr(324);
    // Only as many bytes as the case expects are compared, so the rest of the record is not judged
    // here.
    EXPECT_EQ(rec.substr(c.at, c.want.size()), c.want) << c.text;
  }
}

TEST_F(WellFiles, HeaderOnlyAndMergeAtRowThree) {
  tree.write("props/h.wpf", well_header('1'));
  view->Lookup_IO(1, kPropWell, 0, props + "h.wpf");
  EXPECT_EQ(w()->Rows(), 1);
  EXPECT_EQ(view->Table_Locked[kPropWell], 1);
  // Nine rows under the heading; two merged at row 3 push OLD3 down to row 5 and make 12 rows in
  // all.
  w()->setRows(10);
  for (int r = 1; r < 10; ++r) w()->setTextMatrix(r, 2, "OLD" + std::to_string(r));
  tree.write("props/m.wpf", well_header('0') + well_example() + well_example());
  view->Lookup_IO(3, kPropWell, 3, props + "m.wpf");
  ASSERT_EQ(w()->Rows(), 12);
  EXPECT_EQ(w()->TextMatrix(3, 2), "Sample");
  EXPECT_EQ(w()->TextMatrix(5, 2), "OLD3");
  EXPECT_EQ(w()->TextMatrix(11, 0), "11");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"2 Records Added..."});
}

TEST(LineStyleCode, InverseOfTheNames) {
  // Going from code to name and back must return the same code, so no two of these may share a
  // name.
  for (int16_t c : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 22, 98, 99})
    EXPECT_EQ(nv::lists::Line_Style_Code(nv::lists::Line_Style_Name(c)), c) << c;
  EXPECT_EQ(nv::lists::Line_Style_Code("dashed"), 0);
}

// Every style the line-style cell offers is saved and read back as itself.
TEST_F(PropFiles, EveryOfferedLineStyleIsSavedAndReopenedAsItself) {
  double all = 0;
  std::vector<nv::lists::EnumRow> offered;
  ASSERT_TRUE(nv::lists::enum_rows("PIPE_LINE_TYPE", all, offered));
  ASSERT_EQ(offered.size(), 13u);
  // Default is not among the 13 listed styles, so it is added with its code 0 to make 14 rows.
  offered.push_back({"Default", 0});
  g()->setRows(int32_t(offered.size()) + 1);
  for (size_t i = 0; i < offered.size(); ++i) {
    const int32_t r = int32_t(i) + 1;
    for (int32_t col = 1; col < 22; ++col) g()->setTextMatrix(r, col, "");
    g()->setTextMatrix(r, 2, "S" + std::to_string(r));
    g()->setTextMatrix(r, 14, offered[i].caption);
  }
  ASSERT_TRUE(view->Write_Plut(kPropPipe, props + "styles.ppf"));
  const std::string out = read_all(props + "styles.ppf");
  view->Lookup_IO(1, kPropPipe, 0, props + "styles.ppf");
  ASSERT_EQ(g()->Rows(), int32_t(offered.size()) + 1);
  for (size_t i = 0; i < offered.size(); ++i) {
    // The style's code as the file holds it (bytes 102-103 of each record).
    const size_t at = (i + 1) * 432 + 102;
    ASSERT_LT(at + 1, out.size());
    // The low byte comes first. Going through uint8_t stops a byte above 127 from spreading its
    // sign into the other half.
    EXPECT_EQ(int16_t(uint8_t(out[at]) | uint8_t(out[at + 1]) << 8), offered[i].code) << offered[i].caption;
    EXPECT_EQ(g()->TextMatrix(int32_t(i) + 1, 14), offered[i].caption);
  }
}
}  // namespace
}  // namespace nv::tables::test
