#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/num_text.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

using namespace nv::platform;

namespace {

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("nv_shell_vbfile_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string file(const char* name) const { return (path / name).string(); }
};

std::string read_all(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ShellVbFile, LinesEndAtLfOrCrLf) {
  VbTextReader r;
  r.open_text("one\r\ntwo\nthree\r\n\r\nlast");
  std::string l;
  std::vector<std::string> got;
  while (r.line_input(l)) got.push_back(l);
  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  EXPECT_FALSE(r.line_input(l));
  // A lone CR is data, not a line end.
  r.open_text("a\rb\r\n");
  ASSERT_TRUE(r.line_input(l));
  EXPECT_EQ(l, "a\rb");
  EXPECT_TRUE(r.eof());
}

TEST(ShellVbFile, InputFieldsFollowTheOldRuntime) {
  VbTextReader r;
  r.open_text("  Pipe A  , 5\r\n\"Quoted, with comma\" , 7\r\n\r\n  12.5 \n-3\n 2.5\n 3.5\n 40000\nabc\n");
  std::string s;
  double d = 0;
  ASSERT_TRUE(r.input_text(s));
  EXPECT_EQ(s, "Pipe A");  // blanks dropped, field ends at the comma
  int16_t i16 = 0;
  ASSERT_TRUE(r.input_int16(i16));
  EXPECT_EQ(i16, 5);
  ASSERT_TRUE(r.input_text(s));
  EXPECT_EQ(s, "Quoted, with comma");
  ASSERT_TRUE(r.input_int16(i16));
  EXPECT_EQ(i16, 7);
  ASSERT_TRUE(r.input_text(s));
  EXPECT_EQ(s, "");  // an empty line is an empty field
  ASSERT_TRUE(r.input_number(d));
  EXPECT_DOUBLE_EQ(d, 12.5);
  int32_t i32 = 0;
  ASSERT_TRUE(r.input_int32(i32));
  EXPECT_EQ(i32, -3);
  // Halves go to the even neighbour.
  ASSERT_TRUE(r.input_int16(i16));
  EXPECT_EQ(i16, 2);
  ASSERT_TRUE(r.input_int16(i16));
  EXPECT_EQ(i16, 4);
  // Too large for 16 bits: the value is kept, the field consumed.
  i16 = 99;
  EXPECT_FALSE(r.input_int16(i16));
  EXPECT_EQ(i16, 99);
  d = 7;
  EXPECT_FALSE(r.input_number(d));  // no number: refused, the value kept
  EXPECT_EQ(d, 7);
  EXPECT_EQ(r.refused(), 2);        // the 16-bit overflow and "abc"
  EXPECT_FALSE(r.input_number(d));  // end of file
  EXPECT_FALSE(r.input_text(s));
}

// A number field is one number whole: no field is read by its leading
// digits, and each refusal is counted and said once, naming the file, when
// the file is closed.
TEST(ShellVbFile, ANumberFieldIsOneNumberWholeOrRefusedAndSaidOnce) {
  struct Case {
    const char* field;
    bool taken;
    double value;
  } cases[] = {{" 12 ", true, 12},  {"-3.5", true, -3.5}, {".5", true, 0.5},   {"1E+03", true, 1000},
               {"&H1C", true, 28},  {"&O17", true, 15},   {"12abc", false, 0}, {"1 2", false, 0},
               {"", false, 0},      {"1e400", false, 0},  {"+-1", false, 0},   {"&H1G", false, 0},
               {"4.5D+02", false, 0}, {"nan", false, 0},  {"450 ft", false, 0}};
  for (const Case& c : cases) {
    VbTextReader r;
    r.open_text(std::string(c.field) + "\n");
    double d = -99;
    EXPECT_EQ(r.input_number(d), c.taken) << c.field;
    EXPECT_EQ(d, c.taken ? c.value : -99) << c.field;
    EXPECT_EQ(r.refused(), c.taken ? 0 : 1) << c.field;
  }
  float f = 1;
  VbTextReader r;
  r.open_text("1e39\n");
  EXPECT_FALSE(r.input_float(f));  // past a single's range
  EXPECT_EQ(f, 1);
  // Said once at close for a file, with its name; nothing for a whole one.
  TempDir t;
  const std::string p = t.file("set.ini");
  std::ofstream(p, std::ios::binary) << "12abc\r\n5\r\n\r\n";
  nv::platform::recorded_messages().clear();
  {
    VbTextReader in(p);
    int32_t a = 0, b = 0, c = 0;
    EXPECT_FALSE(in.input_int32(a));
    EXPECT_TRUE(in.input_int32(b));
    EXPECT_FALSE(in.input_int32(c));
    EXPECT_EQ(b, 5);
  }
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Settings File " + p + " Holds 2 Values That Cannot Be Read - The Program's Defaults Are Kept "
            "For Them...");
  nv::platform::recorded_messages().clear();
  std::ofstream(p, std::ios::binary) << "5\r\n";
  {
    VbTextReader in(p);
    int32_t a = 0;
    EXPECT_TRUE(in.input_int32(a));
  }
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST(ShellVbFile, FloatFieldsAreStoredThroughSingle) {
  VbTextReader r;
  r.open_text("0.1\n");
  float f = 0;
  ASSERT_TRUE(r.input_float(f));
  EXPECT_EQ(f, 0.1f);
}

TEST(ShellVbFile, PrintAndWriteFormsWithCrLf) {
  TempDir t;
  std::string p = t.file("out.ini");
  {
    VbTextWriter w(p);
    ASSERT_TRUE(w.is_open());
    w.print_line("10.1");
    w.print_number(0.5);
    w.print_number(-2.25);
    w.print_single(15.0f);
    w.print_integer(0);
    w.print_integer(-7);
    w.write_text("A, b");
    w.write_number(1.5);
    w.end_line();
  }
  EXPECT_EQ(read_all(p), "10.1\r\n .5\r\n-2.25\r\n 15\r\n 0\r\n-7\r\n\"A, b\",1.5\r\n");
  // And read back by the same module.
  VbTextReader r(p);
  std::string s;
  double d;
  ASSERT_TRUE(r.line_input(s));
  EXPECT_EQ(s, "10.1");
  ASSERT_TRUE(r.input_number(d));
  EXPECT_DOUBLE_EQ(d, 0.5);
  ASSERT_TRUE(r.input_number(d));
  EXPECT_DOUBLE_EQ(d, -2.25);
}

TEST(ShellVbFile, BadFilesFailCleanly) {
  TempDir t;
  VbTextReader r;
  EXPECT_FALSE(r.open(t.file("missing.ini")));
  std::string s;
  EXPECT_FALSE(r.line_input(s));
  // An empty file opens and is at its end at once.
  { std::ofstream(t.file("empty.ini")); }
  ASSERT_TRUE(r.open(t.file("empty.ini")));
  EXPECT_TRUE(r.eof());
  EXPECT_FALSE(r.input_text(s));
  // Binary garbage with NULs is read as bytes.
  {
    std::ofstream o(t.file("junk.ini"), std::ios::binary);
    o.write("\0\xff\"x", 4);
  }
  ASSERT_TRUE(r.open(t.file("junk.ini")));
  ASSERT_TRUE(r.line_input(s));
  EXPECT_EQ(s, std::string("\0\xff\"x", 4));
  // An unclosed quote runs to the line end.
  r.open_text("\"open\n5\n");
  ASSERT_TRUE(r.input_text(s));
  EXPECT_EQ(s, "open");
  int16_t v = 0;
  ASSERT_TRUE(r.input_int16(v));
  EXPECT_EQ(v, 5);
  VbTextWriter w;
  EXPECT_FALSE(w.open_replace(t.file("no_such_folder/x.ini")));
}

// However a writer is opened, the file it names is not touched until the
// whole text stands beside it: under a file-size limit (a full disk) the
// earlier file stays byte for byte, none is made where none stood, nothing
// is left beside it, and close says it failed.
TEST(ShellVbFile, AWriterCutPartWayLeavesTheEarlierFile) {
  TempDir t;
  const std::string p = t.file("out.ini");
  const std::string text(3000, 'x');
  for (const bool earlier : {false, true}) {
    for (const rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(2999)}) {
      SCOPED_TRACE(std::to_string(limit) + (earlier ? " over a file" : ""));
      std::filesystem::remove(p);
      if (earlier) std::ofstream(p, std::ios::binary) << "previous";
      bool closed = true;
      {
        nv::test::FileSizeLimit cap{limit};
        VbTextWriter w(p);
        w.print_line(text);
        closed = w.close();
      }
      EXPECT_FALSE(closed);
      EXPECT_EQ(std::filesystem::exists(p), earlier);
      if (earlier) {
        EXPECT_EQ(read_all(p), "previous");
      }
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.path), {}), earlier ? 1 : 0);
    }
  }
}

TEST(ShellNumText, PrintFormSwitchesToTheExponentAsTheOldRuntime) {
  struct Case {
    double v;
    const char* out;
  } cases[] = {{0.0001, " .0001"}, {0.00001, " 1E-05"}, {-0.000123, "-.000123"}, {0.0000123, " 1.23E-05"}, {-1e20, "-1E+20"},
               {123456789012345.0, " 123456789012345"}, {1234567890123456.0, " 1.23456789012346E+15"},
               {100, " 100"}, {-0.5, "-.5"}, {0, " 0"}};
  for (const auto& c : cases) EXPECT_EQ(print_form(c.v), c.out) << c.v;
  EXPECT_EQ(print_form_single(1.5e-7f), " 1.5E-07");
  EXPECT_EQ(print_form_single(1234567.f), " 1234567");
  EXPECT_EQ(print_form_single(12345678.f), " 1.234568E+07");
  // Each form reads back to the value it shows.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb_val(print_form(c.v)), std::stod(vb_cstr(c.v))) << c.v;
}

TEST(ShellNumText, HalvesToEven) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},   {-0.5, -0},
               {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
  int16_t s = 0;
  EXPECT_TRUE(to_int16_half_even(32767.4, s));
  EXPECT_EQ(s, 32767);
  EXPECT_FALSE(to_int16_half_even(32767.5, s));  // rounds to 32768
  EXPECT_TRUE(to_int16_half_even(-32768.5, s));  // rounds to -32768
  EXPECT_EQ(s, -32768);
  int32_t l = 0;
  EXPECT_FALSE(to_int32_half_even(std::nan(""), l));
  EXPECT_FALSE(to_int32_half_even(3e9, l));
}
