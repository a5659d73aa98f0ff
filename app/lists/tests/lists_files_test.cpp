// The file lists and library lists against temporary folders, and the
// table-entry lists against property tables loaded into the store.
#include <algorithm>

#include "base/shell_globals.h"
#include "lists/file_lists.h"
#include "lists/library_lists.h"
#include "lists/tests/lists_test_support.h"
#include "store/nv10gdi.h"
#include "store/tests/tables_fixtures.h"

namespace nv::lists::test {
namespace {

using tables_test::Rec;
using tables_test::write_table;

Rows sorted(Rows r) {
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<std::string> captions(const Rows& r) {
  std::vector<std::string> c;
  for (const Entry& e : r) c.push_back(e.first);
  return c;
}

class FileListTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Model_Folder = tree.folder("models");
    g.Settings_Folder = tree.folder("settings");
    g.Property_Folder = tree.folder("property");
    g.Images_Folder = tree.folder("support/Images");
    g.Definitions_Folder = tree.folder("support/Definitions");
    g.Datalists_Folder = tree.folder("support/Datalists");
    g.Support_Settings_Folder = tree.folder("support/Settings");
    g.Text_Folder = tree.folder("support/Text");
    g.Specifications_Folder = tree.folder("support/Specifications");
    FreePLut();
    FreeLut();
  }
  void TearDown() override {
    FreePLut();
    FreeLut();
    ListsTest::TearDown();
  }
  static Rows files(const std::string& key) {
    return filled([&](ListControl& l) { Make_File_List(l, key, 1); });
  }
  static Rows library(const std::string& key) {
    return filled([&](ListControl& l) { Make_Library_List(l, key, 1); });
  }
};

TEST_F(FileListTest, FileKeysListTheirFoldersIgnoringCase) {
  tree.write("support/Images/site.bmp", "");
  tree.write("support/Images/AERIAL.BMP", "");
  tree.write("support/Images/photo.jpg", "");
  tree.write("support/Images/plan.dxf", "");
  tree.write("support/Images/.hidden.bmp", "");
  tree.write("support/Images/notes.txt", "");
  EXPECT_EQ(sorted(files("BMP")), (Rows{{"AERIAL", 0}, {"site", 0}}));
  // Names whole, the bitmaps before the jpegs before the drawings.
  Rows both = files("bmpjpg");
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[2].first, "photo.jpg");
  EXPECT_EQ(sorted({both[0], both[1]}), (Rows{{"AERIAL.BMP", 0}, {"site.bmp", 0}}));
  Rows image = files("IMAGE");
  ASSERT_EQ(image.size(), 4u);
  EXPECT_EQ(image[3].first, "plan.dxf");

  struct Case {
    const char* key;
    const char* file;  // relative to the tree
    const char* entry;
  };
  const Case cases[] = {
      {"COMP_LUT", "property/c1.cpf", "c1"},     {"FITTING_LUT", "property/f1.fpf", "f1"},
      {"PIPE_LUT", "property/Pipe.PPF", "Pipe"}, {"REG_LUT", "property/r1.rpf", "r1"},
      {"VALVE_LUT", "property/v1.vpf", "v1"},    {"WELL_LUT", "property/w1.wpf", "w1"},
      {"DFT", "support/Settings/d.dfs", "d"},    {"FAC", "support/Settings/f.fac", "f"},
      {"PFS", "support/Settings/p.pfs", "p"},    {"SIZE_SPEC", "support/Settings/q.qwk", "q"},
      {"TXT", "support/Text/t.txt", "t"},        {"HDR", "models/alpha.hdr", "alpha"},
  };
  for (const Case& c : cases) {
    tree.write(c.file, "");
    EXPECT_EQ(files(c.key), (Rows{{c.entry, 0}})) << c.key;
  }
  // The lists with an empty first entry.
  tree.write("support/Definitions/cust.ddf", "");
  tree.write("support/Datalists/grp_type.lst", "");
  EXPECT_EQ(files("DDF"), (Rows{{"", 0}, {"cust", 0}}));
  EXPECT_EQ(files("LST"), (Rows{{"", 0}, {"grp_type", 0}}));
}

TEST_F(FileListTest, MissingFoldersGiveOnlyTheFixedEntries) {
  auto& g = nv::shell::settings_globals();
  g.Definitions_Folder = tree.path("nowhere") + "/";
  g.Images_Folder = "";
  EXPECT_EQ(files("TDF"), (Rows{{"", 0}}));
  EXPECT_TRUE(files("BMP").empty());
}

TEST_F(FileListTest, TitleBlocksAsLaidHiddenUnderDesignMethod101) {
  tree.write("support/Definitions/plan_aslaid.tdf", "");
  tree.write("support/Definitions/PLAN_ASLAID2.TDF", "");
  tree.write("support/Definitions/standard.tdf", "");
  design_method() = 101;
  EXPECT_EQ(files("TDF"), (Rows{{"", 0}, {"standard", 0}}));
  for (int16_t m : {0, 100, 102, 104}) {
    design_method() = m;
    EXPECT_EQ(sorted(files("TDF")), (Rows{{"", 0}, {"PLAN_ASLAID2", 0}, {"plan_aslaid", 0}, {"standard", 0}}))
        << m;
  }
}

TEST_F(FileListTest, TemplateModelsOfBothFolders) {
  tree.write("models/alpha.hdr", "");
  tree.write("support/Settings/beta.hdr", "");
  EXPECT_EQ(files("HDR+"), (Rows{{"...alpha", 0}, {"beta", 0}}));
}

TEST_F(FileListTest, PropertyTableEntries) {
  // Three wells, the second not included; names trimmed on the right.
  auto well = [](const std::string& code, int16_t include) {
    Rec r(324);
    r.text(0, 40, code).f32(42, 1).f32(46, 1).i16(58, include);
    return r;
  };
  std::string wpf = tree.path("property/w.wpf");
  write_table(wpf, 324, "NV.10.2", {well("W-1", 1), well("W-2", 0), well("W-3 ", 1)});
  ASSERT_GT(ReadWLut(wpf.c_str()), 0);
  // Not valid yet: nothing, not even "Unique".
  EXPECT_TRUE(files("WELL").empty());
  list_seams().Property_Table_Valid[4] = 1;
  EXPECT_EQ(files("WELL"), (Rows{{"Unique", 0}, {"W-1", 0}, {"W-3", 0}}));

  // Fittings carry their record numbers, so a sorted list keeps them.
  auto fitting = [](const std::string& code, int16_t include) {
    Rec r(436);
    r.text(0, 40, code)
        .f32(52, 100)
        .text(56, 10, "Inches")
        .text(66, 10, "Feet")
        .i16(166, include)
        .i16(430, 1003);
    return r;
  };
  std::string fpf = tree.path("property/f.fpf");
  write_table(fpf, 436, "NV.10.3", {fitting("Tee", 1), fitting("Elbow", 1), fitting("Cap", 0)});
  ASSERT_GT(ReadFLut(fpf.c_str()), 0);
  list_seams().Property_Table_Valid[5] = 1;
  MemoryList l(MemoryList::Kind::DropDown, true);
  Make_File_List(l, "fitting", 1);
  std::vector<std::string> caps = l.captions();
  std::vector<int32_t> codes = l.codes();
  ASSERT_GE(caps.size(), 2u);
  for (std::size_t i = 0; i < caps.size(); ++i) {
    char buf[128] = {};
    GetFLutVal(int16_t(codes[i]), buf, 5);
    EXPECT_EQ(caps[i], nv::shell::Buffer_To_Text(buf, 0));
  }
  EXPECT_EQ(std::count(caps.begin(), caps.end(), "Cap"), 0);

  // Regulators: names trimmed at both ends.
  auto reg = [](const std::string& code, int16_t include) {
    Rec r(430);
    r.text(0, 40, code).text(140, 10, "Psi").i16(150, include);
    return r;
  };
  std::string rpf = tree.path("property/r.rpf");
  write_table(rpf, 430, "NV.10.3", {reg("  R-100", 1), reg("R-200", 1)});
  ASSERT_GT(ReadRLut(rpf.c_str()), 0);
  list_seams().Property_Table_Valid[1] = 1;
  Rows regs = files("REG");
  EXPECT_EQ(regs, files("REGULATOR"));
  ASSERT_FALSE(regs.empty());
  EXPECT_EQ(regs[0].first, "R-100");
  list_seams().Property_Table_Valid[1] = 0;
  EXPECT_TRUE(files("REG").empty());
}

TEST_F(FileListTest, PipeEntriesAndTheirFallbackLoad) {
  auto pipe = [](const std::string& code, int16_t include) {
    Rec r(432);
    r.text(0, 40, code).f32(48, 2).f32(56, 100).f32(70, 1).text(74, 10, "Inches").i16(86, include);
    return r;
  };
  std::string ppf = tree.path("property/std.ppf");
  write_table(ppf, 432, "NV.10.2", {pipe("2 IPS", 1), pipe("4 IPS", 0), pipe("6 IPS", 1)});
  // No table in the store and not valid: nothing.
  EXPECT_TRUE(files("PIPE").empty());
  // Valid: the defaults name the table; it is loaded and listed whole.
  tree.write("settings/dft_header.ini", "");
  list_seams().Property_Table_Valid[0] = 1;
  std::string asked;
  list_seams().Load_Pipe_Table = [&](std::string& path, int16_t) {
    asked = path;
    return ReadPLut(ppf.c_str());
  };
  Rows loaded = files("PIPE");
  EXPECT_EQ(asked.substr(asked.size() - 4), ".ppf");
  EXPECT_EQ(captions(loaded), (std::vector<std::string>{"2 IPS", "4 IPS", "6 IPS"}));
  // Held by the store: only the included records.
  EXPECT_EQ(captions(files("PIPE")), (std::vector<std::string>{"2 IPS", "6 IPS"}));
}

TEST_F(FileListTest, OtherKeysAndHandOver) {
  EXPECT_EQ(files("EQ_PIPE"), (Rows{{"Pipe Assignment", 0}, {"TracPipe", 39}}));
  EXPECT_EQ(files("eq_reg").size(), 14u);  // the enumeration's regulator equations
  EXPECT_TRUE(files("NOTHING").empty());
}

TEST_F(FileListTest, LibraryLists) {
  tree.write("property/a.fac", "");
  tree.write("property/b.pfs", "");
  tree.write("property/m.mpf", "");
  tree.write("property/s.rtb", "");
  tree.write("support/Settings/other.fac", "");
  EXPECT_EQ(library("FAC"), (Rows{{"a", 0}}));
  EXPECT_EQ(library("pfs"), (Rows{{"b", 0}}));
  EXPECT_EQ(library("METER_LUT"), (Rows{{"m", 0}}));
  EXPECT_EQ(library("REG_SIZE_TABLE"), (Rows{{"", 0}, {"s", 0}}));
  EXPECT_TRUE(library("FITTING").empty());
  const std::pair<const char*, const char*> luts[] = {{"COMP_LUT", "c.cpf"},  {"FITTING_LUT", "f.fpf"},
                                                      {"PIPE_LUT", "p.ppf"},  {"REG_LUT", "r.rpf"},
                                                      {"VALVE_LUT", "v.vpf"}, {"WELL_LUT", "w.wpf"}};
  for (const auto& [key, file] : luts) {
    tree.write(std::string("property/") + file, "");
    EXPECT_EQ(library(key), (Rows{{std::string(file).substr(0, 1), 0}})) << key;
  }
  const std::pair<const char*, const char*> sheets[] = {
      {"PDF_COMPRESSOR", "compressor"}, {"PDF_EFV", "efv"},       {"PDF_FITTING", "fitting"},
      {"PDF_METER", "meter"},           {"pdf_relief", "relief"}, {"PDF_VALVE", "valve"}};
  for (const auto& [key, folder] : sheets) {
    tree.write(std::string("support/Specifications/") + folder + "/sheet.pdf", "");
    tree.write(std::string("support/Specifications/") + folder + "/sheet.txt", "");
    EXPECT_EQ(library(key), (Rows{{"", 0}, {"sheet.pdf", 0}})) << key;
  }

  tree.write("support/Specifications/pipe/a.pdf", "");
  tree.write("support/Specifications/pipe/b.PDF", "");
  EXPECT_EQ(sorted(library("PDF_PIPE")), (Rows{{"", 0}, {"a.pdf", 0}, {"b.PDF", 0}}));
  EXPECT_EQ(library("PDF_WELL"), (Rows{{"", 0}}));
  // A data-sheet folder made with other capitals is found.
  tree.write("support/Specifications/Regulator/r.pdf", "");
  EXPECT_EQ(library("PDF_REGULATOR"), (Rows{{"", 0}, {"r.pdf", 0}}));

  const Rows reg = {{"American", 4}, {"American AFV", 3}, {"Equimeter", 2},          {"Fisher", 0},
                    {"Grove 80", 8}, {"Grove 900", 6},    {"ISA-S75.01", 5},         {"Itron", 16},
                    {"Mokveld", 15}, {"Mooney", 7},       {"Pietro Fiorentini", 10}, {"Rockwell", 1},
                    {"Table", 9},    {"Universal", 11}};
  EXPECT_EQ(library("EQ_REG"), reg);
  EXPECT_EQ(library("EQ_RLF"), (Rows{{"American AFV", 3},
                                     {"Anderson Greenwood 90", 14},
                                     {"API 520", 13},
                                     {"ASME BPV", 12},
                                     {"Equimeter", 2},
                                     {"Fisher", 0},
                                     {"Grove 80", 8},
                                     {"Grove 900", 6},
                                     {"ISA-S75.01", 5},
                                     {"Mooney", 7},
                                     {"Rockwell", 1}}));
  EXPECT_EQ(library("EQ_VALVE"), (Rows{{"Check", 9}, {"Crane", 1}, {"Rockwell", 2}}));
  EXPECT_EQ(library("EQ_EFV"), (Rows{{"In-Line Insert", 0}}));
  Rows groups = library("SIZE_GROUP_ALL");
  ASSERT_EQ(groups.size(), 100u);
  EXPECT_EQ(groups[0], (Entry{"Group-1", 0}));
  EXPECT_EQ(groups[99], (Entry{"Group-100", 99}));
  MemoryList l;
  l.add_item("old");
  Make_Library_List(l, "UNKNOWN", 0);
  EXPECT_EQ(l.count(), 1);
  Make_Library_List(l, "UNKNOWN", 1);
  EXPECT_EQ(l.count(), 0);
}

}  // namespace
}  // namespace nv::lists::test
