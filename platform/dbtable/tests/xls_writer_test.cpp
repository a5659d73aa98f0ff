// The workbook writer: what it writes read back with FreeXL (sheet names,
// row counts, each cell's type and value), the compound file's small and
// large forms, shared strings continued across records, the size limits,
// a failed save keeping the old file, and workbooks read again to be kept.
#include <gtest/gtest.h>
#include <freexl.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dbtable/xls_writer.h"

namespace nv::dbtable::test {
namespace {

namespace fs = std::filesystem;

struct Dir {
  fs::path path;
  Dir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("nv_xls_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Dir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

std::string bytes_of(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A cell as FreeXL reads it: "n:<value>", "t:<text>" or "" for none.
struct Book {
  const void* h = nullptr;
  explicit Book(const std::string& p) { EXPECT_EQ(freexl_open(p.c_str(), &h), FREEXL_OK) << p; }
  ~Book() {
    if (h) freexl_close(h);
  }
  unsigned sheets() const {
    unsigned n = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &n);
    return n;
  }
  std::string name(unsigned i) const {
    const char* n = nullptr;
    freexl_get_worksheet_name(h, uint16_t(i), &n);
    return n ? n : "";
  }
  std::pair<unsigned, unsigned> size(unsigned i) const {
    freexl_select_active_worksheet(h, uint16_t(i));
    unsigned r = 0;
    unsigned short c = 0;
    freexl_worksheet_dimensions(h, &r, &c);
    return {r, c};
  }
  std::string cell(unsigned sheet, unsigned r, unsigned short c) const {
    freexl_select_active_worksheet(h, uint16_t(sheet));
    FreeXL_CellValue v{};
    if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) return "error";
    switch (v.type) {
      case FREEXL_CELL_INT: return "n:" + std::to_string(v.value.int_value);
      case FREEXL_CELL_DOUBLE: {
        char b[64];
        std::snprintf(b, sizeof b, "n:%.15g", v.value.double_value);
        return b;
      }
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_TEXT: return std::string("t:") + v.value.text_value;
      case FREEXL_CELL_NULL: return "";
      default: return "type " + std::to_string(v.type);
    }
  }
};

TEST(XlsWriter, SheetsCellsAndTexts) {
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Customer"));
  const std::vector<XlsCell> head = {XlsCell::of("ID"), XlsCell::of("LOAD"), XlsCell::of("NAME")};
  ASSERT_TRUE(w.add_row(head));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of(1.0), XlsCell::of(192.5), XlsCell::of("K\xf6ln, \"A\"")}));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of(-2.25e-7), {}, XlsCell::of("")}));
  ASSERT_TRUE(w.begin_sheet("Node"));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of("NAME")}));
  EXPECT_FALSE(w.begin_sheet("node"));  // names are the same in any case
  EXPECT_FALSE(w.begin_sheet("a/b"));
  EXPECT_FALSE(w.begin_sheet(std::string(32, 'x')));
  ASSERT_TRUE(w.save(d / "r.xls")) << w.error();
  Book b(d / "r.xls");
  ASSERT_EQ(b.sheets(), 2u);
  EXPECT_EQ(b.name(0), "Customer");
  EXPECT_EQ(b.name(1), "Node");
  EXPECT_EQ(b.size(0), (std::pair<unsigned, unsigned>{3, 3}));
  EXPECT_EQ(b.size(1), (std::pair<unsigned, unsigned>{1, 1}));
  EXPECT_EQ(b.cell(0, 0, 2), "t:NAME");
  EXPECT_EQ(b.cell(0, 1, 1), "n:192.5");
  EXPECT_EQ(b.cell(0, 1, 2), "t:K\xc3\xb6ln, \"A\"");  // FreeXL gives UTF-8
  EXPECT_EQ(b.cell(0, 2, 0), "n:-2.25e-07");
  EXPECT_EQ(b.cell(0, 2, 1), "");
  EXPECT_EQ(b.cell(0, 2, 2), "");  // an empty text: a blank cell
}

TEST(XlsWriter, LargeSheetsAndLimits) {
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Pipe"));
  std::vector<XlsCell> row(12);
  // Texts long and many enough to run the shared strings over many records,
  // and cells enough for a file past the header's 109 table sectors.
  for (std::size_t r = 0; r < kXlsMaxRows; ++r) {
    for (std::size_t c = 0; c < row.size(); ++c) row[c] = XlsCell::of(double(r * 100 + c));
    row[0] = XlsCell::of("L" + std::to_string(r) + std::string(r % 7 == 0 ? 300 : 3, 'x'));
    ASSERT_TRUE(w.add_row(row)) << r;
  }
  EXPECT_FALSE(w.add_row(row));  // the 65,537th row
  EXPECT_NE(w.error().find("65,536"), std::string::npos);
  ASSERT_TRUE(w.begin_sheet("Wide"));
  EXPECT_FALSE(w.add_row(std::vector<XlsCell>(257, XlsCell::of(1.0))));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>(256, XlsCell::of(1.0))));
  ASSERT_TRUE(w.save(d / "big.xls")) << w.error();
  EXPECT_GT(fs::file_size(d / "big.xls"), 109u * 128u * 512u);
  Book b(d / "big.xls");
  EXPECT_EQ(b.size(0), (std::pair<unsigned, unsigned>{65536, 12}));
  EXPECT_EQ(b.size(1), (std::pair<unsigned, unsigned>{1, 256}));
  EXPECT_EQ(b.cell(0, 65535, 11), "n:6553511");
  EXPECT_EQ(b.cell(0, 65533, 0), "t:L65533xxx");
  EXPECT_EQ(b.cell(0, 65527, 0), "t:L65527" + std::string(300, 'x'));
  EXPECT_EQ(b.cell(1, 0, 255), "n:1");
}

TEST(XlsWriter, FailedSaveKeepsTheOldFileAndBooksReadAgain) {
  Dir d;
  XlsWriter w;
  ASSERT_TRUE(w.begin_sheet("Node"));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of("A"), XlsCell::of(2.5)}));
  ASSERT_TRUE(w.begin_sheet("Notes"));
  ASSERT_TRUE(w.add_row(std::vector<XlsCell>{XlsCell::of("kept")}));
  ASSERT_TRUE(w.save(d / "k.xls"));
  const std::string old = bytes_of(d / "k.xls");
  // A save that cannot be written (its file beside the target taken by a
  // folder), or whose target cannot be replaced (a folder): the old file
  // stays byte for byte.
  fs::create_directories(d / "k.xls.part");
  XlsWriter again;
  ASSERT_TRUE(again.begin_sheet("Node"));
  EXPECT_FALSE(again.save(d / "k.xls"));
  EXPECT_FALSE(again.error().empty());
  EXPECT_EQ(bytes_of(d / "k.xls"), old);
  fs::remove(d / "k.xls.part");
  fs::create_directories(d / "dir.xls/inside");
  EXPECT_FALSE(again.save(d / "dir.xls"));
  EXPECT_FALSE(fs::exists(d / "dir.xls.part"));
  // Read back for keeping: every sheet with its values.
  std::vector<XlsSheetValues> sheets;
  ASSERT_TRUE(read_xls_workbook(d / "k.xls", sheets));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].name, "Notes");
  EXPECT_EQ(sheets[1].rows[0][0].text, "kept");
  EXPECT_EQ(sheets[0].rows[0][1].kind, XlsCell::Number);
  EXPECT_EQ(sheets[0].rows[0][1].number, 2.5);
  // Cut, garbage and empty files are refused.
  const std::string whole = bytes_of(d / "k.xls");
  for (const std::string& bad : {whole.substr(0, whole.size() / 2), std::string(4096, '\x5a'), std::string()}) {
    std::ofstream(d / "bad.xls", std::ios::binary) << bad;
    std::string error;
    EXPECT_FALSE(read_xls_workbook(d / "bad.xls", sheets, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace nv::dbtable::test
