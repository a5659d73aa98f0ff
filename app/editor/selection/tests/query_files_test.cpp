// The remembered condition put back into a dialog's boxes; saved
// queries of both kinds written and read back, read by the other
// kind, cut short or garbage; the list of saved files and the names of new
// ones.
#include "editor/selection/query_files.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"
#include "lists/pick_list_frame.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;
using nv::lists::MemoryList;
using Captions = std::vector<std::string>;

// The boxes of a query-style dialog whose field choice refills the others.
struct Dialog {
  MemoryList field{MemoryList::Kind::DropDown}, relation{MemoryList::Kind::DropDown},
      value{MemoryList::Kind::Editable}, command{MemoryList::Kind::DropDown},
      selection{MemoryList::Kind::DropDown};
  int16_t mode = 0;
  explicit Dialog(std::initializer_list<std::pair<const char*, int16_t>> fields, int16_t m = 0) : mode(m) {
    for (const auto& [caption, code] : fields) field.add_item(caption, code);
    command.add_item("Set", 0);
    command.add_item("Delete", 4);
    selection.add_item("All Pipes", 3);
    selection.add_item("Found Pipes", 5);
  }
  FieldChanged changed() {
    return [this] {
      const int16_t f = int16_t(nv::lists::Get_List_Code(field));
      Fill_Operator_List(f, relation);
      Fill_Value_List(f, value, mode);
    };
  }
  void choose(int16_t code) {
    nv::lists::Select_List_Code(field, code);
    changed()();
  }
};

class QueryFilesTest : public EditorTest {
 protected:
  fs::path dir;
  void SetUp() override {
    EditorTest::SetUp();
    reset_query_memory();
    dir = fs::temp_directory_path() / ("nv_qry_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nv::shell::settings_globals().Settings_Folder = dir.string() + "/";
  }
  void TearDown() override {
    reset_query_memory();
    nv::platform::unfix_clock();
    fs::remove_all(dir);
    EditorTest::TearDown();
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static void write(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

TEST_F(QueryFilesTest, LastQuerySavedAndPutBack) {
  Dialog d({{"Length", 9}, {"Status", 6}, {"Node Name", 301}});
  d.choose(9);
  nv::lists::Select_List_Code(d.relation, 4);  // ">="
  d.value.set_text("125.5\r\nsecond line");
  Save_Last_Query(d.field, d.relation, d.value);
  const LastQueryPart& pipe = query_memory().Last_Query[0];
  EXPECT_EQ(pipe.field, 9);
  EXPECT_EQ(pipe.relation, 4);
  EXPECT_EQ(pipe.value_text, "125.5");
  EXPECT_EQ(pipe.recent[0], "125.5");
  // A coded value keeps its code.
  d.choose(6);
  d.value.set_list_index(1);
  Save_Last_Query(d.field, d.relation, d.value);
  EXPECT_EQ(pipe.field, 6);
  EXPECT_EQ(pipe.value_code, d.value.item_data(1));
  EXPECT_EQ(pipe.recent[0], "125.5");  // coded values are not recent values

  Dialog again({{"Length", 9}, {"Status", 6}, {"Node Name", 301}});
  Restore_Last_Query(6, again.field, again.relation, again.value, again.changed());
  EXPECT_EQ(again.field.text(), "Status");
  EXPECT_EQ(again.value.list_index(), 1);
  query_memory().Last_Query[0].relation = 4;
  query_memory().Last_Query[0].value_text = "125.5";  // the class's last value, typed back
  Restore_Last_Query(9, again.field, again.relation, again.value, again.changed());
  EXPECT_EQ(again.relation.text(), ">=");
  EXPECT_EQ(again.value.text(), "125.5");
  // No field yet: node field 300, or the first entry when the box has none.
  Restore_Last_Query(0, again.field, again.relation, again.value, again.changed());
  EXPECT_EQ(again.field.text(), "Length");
  again.field.add_item("Node Number", 300);
  Restore_Last_Query(0, again.field, again.relation, again.value, again.changed());
  EXPECT_EQ(again.field.text(), "Node Number");
}

TEST_F(QueryFilesTest, LastMassUpdateSavedAndPutBack) {
  Dialog d({{"Customer Symbol Color", 408}, {"Rooms", 3002}, {"Text Size", 603}}, 1);
  d.choose(3002);
  d.value.set_text("14");
  Save_Last_Mass_Update(d.field, d.value, 4);
  const LastMassUpdateRecord& node = query_memory().Last_Mass_Update[1];
  EXPECT_EQ(node.field, 3002);
  EXPECT_EQ(node.command, 4);
  EXPECT_EQ(node.recent[0], "14");
  Save_Last_Mass_Update(d.field, d.value, -1);  // the mass update keeps the command
  EXPECT_EQ(node.command, 4);
  // A colour picked into the box's background.
  d.choose(408);
  d.value.set_list_index(-1);
  d.value.set_back_color(0x00336699);
  Save_Last_Mass_Update(d.field, d.value, 0);
  EXPECT_EQ(query_memory().Last_Mass_Update[0].colour, 0x00336699);

  Dialog again({{"Customer Symbol Color", 408}, {"Rooms", 3002}, {"Text Size", 603}}, 1);
  Restore_Last_Mass_Update(3002, again.field, again.value, again.command, again.changed());
  EXPECT_EQ(again.value.text(), "14");  // a node attribute field comes back with its value
  EXPECT_EQ(again.command.text(), "Delete");
  Restore_Last_Mass_Update(408, again.field, again.value, again.command, again.changed());
  EXPECT_EQ(again.value.back_color(), 0x00336699);
  EXPECT_EQ(again.value.text(), "");
  EXPECT_EQ(again.command.text(), "Set");
  // The default colour (negative) leaves the list as filled.
  query_memory().Last_Mass_Update[0].colour = -1;
  Restore_Last_Mass_Update(408, again.field, again.value, again.command, again.changed());
  EXPECT_EQ(again.value.back_color(), nv::lists::kWindowBackgroundColor);
  EXPECT_EQ(again.value.text(), "Default");
}

// A saved query or mass update whose folder refuses it is said, with why.
TEST_F(QueryFilesTest, ASaveTheFolderRefusesIsSaid) {
  Dialog d({{"Length", 9}});
  d.choose(9);
  d.value.set_text("250");
  nv::platform::recorded_messages().clear();
  const std::string query = path("none/100.qry"), mass = path("none/200.qry");
  Query_File_IO(0, query, d.field, d.relation, d.value);
  Mass_Update_File_IO(0, mass, d.field, d.relation, d.value, d.selection);
  const auto said = nv::platform::recorded_messages();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].text.rfind("Error Reading Or Writing " + query + " - ", 0), 0u) << said[0].text;
  EXPECT_EQ(said[1].text.rfind("Error Reading Or Writing " + mass + " - ", 0), 0u) << said[1].text;
  EXPECT_FALSE(fs::exists(path("none")));
}

TEST_F(QueryFilesTest, SavedQueriesWrittenAndReadBackByTheirOwnKindOnly) {
  Dialog d({{"Length", 9}, {"Status", 6}});
  d.choose(9);
  nv::lists::Select_List_Code(d.relation, 6);  // "Max"
  d.value.set_text("250");
  d.selection.set_list_index(0);
  const std::string query = path("100.qry"), mass = path("200.qry");
  Query_File_IO(0, query, d.field, d.relation, d.value);
  EXPECT_EQ(read(query), "Length Max 250\r\nLength\r\n 6 \r\n250\r\n");
  Mass_Update_File_IO(0, mass, d.field, d.relation, d.value, d.selection);
  EXPECT_EQ(read(mass), "All Pipes: Length Max 250\r\n 3 \r\nLength\r\n 6 \r\n250\r\n");

  // A typed number that is no entry of the list comes back typed; a coded
  // value by its caption, ignoring case.
  for (bool mass_kind : {false, true}) {
    Dialog back({{"Status", 6}, {"Length", 9}});
    if (mass_kind)
      Mass_Update_File_IO(1, mass, back.field, back.relation, back.value, back.selection, back.changed());
    else
      Query_File_IO(1, query, back.field, back.relation, back.value, back.changed());
    EXPECT_EQ(back.field.text(), "Length") << mass_kind;
    EXPECT_EQ(back.relation.text(), "Max") << mass_kind;
    EXPECT_EQ(back.value.text(), "250") << mass_kind;
    // The mass update's selection type comes back with it.
    EXPECT_EQ(back.selection.list_index(), mass_kind ? 0 : -1) << mass_kind;
  }
  write(query, "Status = on\r\nSTATUS\r\n7\r\n  on  \r\n");
  Dialog coded({{"Length", 9}, {"Status", 6}});
  Query_File_IO(1, query, coded.field, coded.relation, coded.value, coded.changed());
  EXPECT_EQ(coded.relation.text(), "<>");
  EXPECT_EQ(coded.value.text(), "On");

  // The other kind, another class's field, a missing file, bytes of every
  // sort: the boxes stay as they were.
  Dialog other({{"Length", 9}, {"Status", 6}});
  other.choose(6);
  const auto untouched = [&other](const std::string& what) {
    EXPECT_EQ(other.field.text(), "Status") << what;
    EXPECT_EQ(other.relation.text(), "=") << what;
  };
  Query_File_IO(1, mass, other.field, other.relation, other.value, other.changed());
  untouched("mass-update file read as a query");
  write(query, "Length Max 250\r\nLength\r\n 6\r\n250\r\n");
  Mass_Update_File_IO(1, query, other.field, other.relation, other.value, other.selection, other.changed());
  untouched("query file read as a mass update");
  write(query, "Node Name = A\r\nNode Name\r\n0\r\nA\r\n");
  Query_File_IO(1, query, other.field, other.relation, other.value, other.changed());
  untouched("another class");
  Query_File_IO(1, path("missing.qry"), other.field, other.relation, other.value, other.changed());
  untouched("missing");
  for (const std::string& bytes : {std::string(), std::string("\r\n"), std::string("x\r\nLENGTH"),
                                   std::string("x\nLength\n1e99999\n"), std::string(10'000'000, 'L')}) {
    read_query_spec(bytes, other.field, other.relation, other.value, other.changed());
    read_mass_update_spec(bytes, other.field, other.relation, other.value, other.selection, other.changed());
  }
  // Cut after the field: the field is chosen, nothing more.
  EXPECT_EQ(other.field.text(), "Length");
}

TEST_F(QueryFilesTest, SavedMassUpdateChoosesItsSelectionTypeFirst) {
  // A dialog whose selection type decides the field box: pipe fields for
  // 3, node fields for 2.
  Dialog d({});
  d.selection.clear();
  d.selection.add_item("Pipe Model Data", 3);
  d.selection.add_item("Node Model Data", 2);
  int refills = 0;
  const FieldChanged type_changed = [&] {
    ++refills;
    d.field.clear();
    if (nv::lists::Get_List_Code(d.selection) == 2) {
      d.field.add_item("Node Name", 301);
      d.field.add_item("Base Load", 305);
    } else {
      d.field.add_item("Length", 9);
    }
    d.field.set_list_index(0);
    d.changed()();
  };
  d.selection.set_list_index(0);
  type_changed();
  refills = 0;
  const struct {
    const char* bytes;
    int32_t type, field, relation;
    const char* value;
    int refills;
  } cases[] = {
      // The node search comes back on a dialog showing pipe fields.
      {"Node Model Data: Base Load > 25\r\n 2 \r\nBase Load\r\n 2 \r\n25\r\n", 2, 305, 2, "25", 1},
      // Blanks around the numbers are skipped; a relation the box lacks
      // selects the first one.
      {"x\r\n   2\r\nBASE LOAD\r\n 99 \r\n7\r\n", 2, 305, 0, "7", 1},
      // A type line that is no number, or a type the box does not offer,
      // chooses nothing: the field is looked for among the pipe fields.
      {"x\r\ntwo\r\nLength\r\n 1 \r\n9\r\n", 3, 9, 1, "9", 0},
      {"x\r\n 26 \r\nBase Load\r\n 1 \r\n9\r\n", 3, 9, 0, "", 0},
      {"x\r\n 70000 \r\nLength\r\n 4 \r\n3\r\n", 3, 9, 4, "3", 0},
  };
  for (const auto& c : cases) {
    nv::lists::Select_List_Code(d.selection, 3);
    type_changed();
    nv::lists::Select_List_Code(d.relation, 0);
    d.value.set_text("");
    refills = 0;
    read_mass_update_spec(c.bytes, d.field, d.relation, d.value, d.selection, d.changed(), type_changed);
    EXPECT_EQ(nv::lists::Get_List_Code(d.selection), c.type) << c.bytes;
    EXPECT_EQ(nv::lists::Get_List_Code(d.field), c.field) << c.bytes;
    EXPECT_EQ(nv::lists::Get_List_Code(d.relation), c.relation) << c.bytes;
    EXPECT_EQ(d.value.text(), c.value) << c.bytes;
    EXPECT_EQ(refills, c.refills) << c.bytes;
  }
  EXPECT_EQ(Number_Line(0), " 0 ");
  EXPECT_EQ(Number_Line(-12), "-12 ");
  EXPECT_EQ(Number_Line(404), " 404 ");
}

TEST_F(QueryFilesTest, SavedFilesListedByNameAndNewNamesNeverReplaceOlder) {
  for (int i = 0; i < 12; ++i)
    write(path(std::to_string(50 + i) + ".qry"), "Query " + std::to_string(i) + "\r\n");
  write(path("10.QRY"), "\r\nLength\r\n");  // an empty first line: kept, not listed
  write(path("notes.txt"), "Not A Query\r\n");
  MemoryList box(MemoryList::Kind::DropDown);
  box.add_item("stale");
  std::vector<std::string> names;
  List_Saved_Queries(box, names);
  ASSERT_EQ(box.count(), 12);
  EXPECT_EQ(box.caption(0), "Query 0");
  EXPECT_EQ(box.item_data(0), 1);  // after 10.QRY
  EXPECT_EQ(box.caption(11), "Query 11");
  EXPECT_EQ(box.item_data(11), 12);
  ASSERT_EQ(names.size(), 21u);  // eleven, then ten more
  EXPECT_EQ(names[0], "10.QRY");
  EXPECT_EQ(names[12], "61.qry");
  EXPECT_EQ(names[13], "");

  nv::platform::fix_clock({2026, 3, 4, 1, 2, 3});
  const std::string first = New_Query_File_Path();
  EXPECT_EQ(first, path("372300.qry"));
  write(first, "saved earlier\r\n");
  EXPECT_EQ(New_Query_File_Path(), path("372301.qry"));
  EXPECT_EQ(read(first), "saved earlier\r\n");
}

}  // namespace
}  // namespace nv::editor::test
