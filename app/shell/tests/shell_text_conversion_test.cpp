#include <gtest/gtest.h>

#include <cstring>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

class ShellTextConversion : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_all(); }
  void separators(char thousands, char decimal) {
    text_conversion_state().locale_source = [=](char& t, char& d) {
      t = thousands;
      d = decimal;
    };
    Read_Locale_Separators();
  }
};

TEST_F(ShellTextConversion, BufferToText) {
  using namespace std::string_literals;
  struct Case {
    std::string in;
    int16_t keep;
    std::string out;
  } cases[] = {
      {"abc\0   "s, 0, "abc"},
      {"ab  \0"s, 0, "ab  "},  // trimming comes before the cut at the NUL
      {"line1\r\nline2"s, 0, "line1"},
      {"line1\r\nline2"s, 1, "line1\r\nline2"},
      {"a\nb"s, 0, "a"},
      {"   "s, 0, ""},
      {""s, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Buffer_To_Text(c.in, c.keep), c.out) << c.in;
}

TEST_F(ShellTextConversion, DllBuffersAndSpaceBuffers) {
  using namespace std::string_literals;
  EXPECT_EQ(Make_Dll_Buffer("abc   ", 0), "abc\0\0\0\0"s);
  EXPECT_EQ(Make_Dll_Buffer("", 0), "\0"s);
  EXPECT_EQ(Num_To_Dll_Text(12.5), "12.5\0"s);
  EXPECT_EQ(Num_To_Dll_Text(-0.25), "-0.25\0"s);
  EXPECT_EQ(Make_Space_Buffer(3), "   ");
  EXPECT_EQ(Make_Text_Buffer(20).size(), 21u);
  EXPECT_EQ(Make_Text_Buffer(0), " ");
  EXPECT_EQ(First_Line_Of("a\nb"), "a\nb");
  EXPECT_EQ(First_Line_Of("first  \r\nsecond"), "first");
  EXPECT_EQ(First_Line_Of("only  "), "only");
}

TEST_F(ShellTextConversion, TextToNumDefaultSeparators) {
  separators(',', '.');
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"12.5", 12.5}, {"50%", 0.5},  {"", 0},           {"abc", 0},     {"1,234", 1},
               {" 3 5", 35},   {"1e3", 1000}, {"%", 0},          {"-2.5", -2.5}, {"&H10", 16},
               {"&O10", 8},    {"$5", 0},     {"7.5% of", 0.075}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Text_To_Num(c.in), c.out) << c.in;
}

TEST_F(ShellTextConversion, TextToNumCommaDecimalLocale) {
  separators('.', ',');
  EXPECT_TRUE(text_conversion_state().Locale_Separators.mapped);
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"1,5", 1.5}, {"0.6", 0.6}, {"12,5%", 0.125}, {"1.234,5", 1.234}, {"", 0}, {"1e999", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Text_To_Num(c.in), c.out) << c.in;
  EXPECT_EQ(Normalize_Num_Text("1,5"), "1.5");
  EXPECT_EQ(Normalize_Num_Text("junk"), "0");
  // The flag starts cleared at each reading.
  separators(',', '.');
  EXPECT_FALSE(text_conversion_state().Locale_Separators.mapped);
  EXPECT_DOUBLE_EQ(Text_To_Num("1,5"), 1);
}

TEST_F(ShellTextConversion, NumberPatterns) {
  ModelValues& mv = model_values();
  EXPECT_EQ(Get_Num_Format(-2), "0.00");
  EXPECT_EQ(Get_Num_Format(-3), "0.000");
  mv.Coord_Units = "Degrees L/L";
  EXPECT_EQ(Get_Num_Format(32), "0.000000");
  mv.Coord_Units = "Web L/L";
  EXPECT_EQ(Get_Num_Format(32), "0.000000");
  mv.Coord_Units = "Feet";
  EXPECT_EQ(Get_Num_Format(32), "0.000");
  struct Case {
    float entry;
    const char* out;
  } cases[] = {{2.5f, "0.00"}, {3.5f, "0.0000"}, {0, "0"}, {1, "0.0"}, {-1, "0.0"}, {4, "0.0000"}};
  for (const auto& c : cases) {
    mv.Decimals_Table[7] = c.entry;
    EXPECT_EQ(Get_Num_Format(7), c.out) << c.entry;
  }
  struct TextCase {
    const char* text;
    const char* out;
  } texts[] = {{"2", "0.00"}, {"0", "0"}, {"abc", "0"}, {"-1", "0.0"}, {"2.5", "0.00"}, {"", "0"}};
  for (const auto& c : texts) {
    mv.Report_Options[30] = c.text;
    EXPECT_EQ(Get_Num_Format(30), c.out) << c.text;
  }
  EXPECT_EQ(Get_Num_Format(60), "0.0");  // no such entry: the starting pattern
  EXPECT_EQ(Get_Padded_Format(0), "#########0");
  EXPECT_EQ(Get_Padded_Format(2), "######0.00");
  EXPECT_EQ(Get_Padded_Format(3), "#####0.000");
  EXPECT_EQ(Get_Padded_Format(8), "0.00000000");
}

TEST_F(ShellTextConversion, ShortDateThroughTheInjectedLocale) {
  text_conversion_state().short_date_source = [](int y, int m, int d) {
    return std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
  };
  EXPECT_EQ(Format_Short_Date("12/31/2010"), "31.12.2010");
  EXPECT_EQ(Format_Short_Date("07-04-2011"), "4.7.2011");
  EXPECT_EQ(Format_Short_Date("2011-07-04"), "4.7.2011");
  EXPECT_EQ(Format_Short_Date(""), "");
  EXPECT_EQ(Format_Short_Date("13-45-2010"), "");
  EXPECT_EQ(Format_Short_Date("02/30/2011"), "");
  EXPECT_EQ(Format_Short_Date("not a date"), "");
  EXPECT_EQ(Format_Short_Date("12/"), "");
}

TEST_F(ShellTextConversion, CaptionsBytesAndFlags) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Smith & Sons", "Smith && Sons"},
               {"a&b", "a&&b"},
               {"a&&b", "a&&&b"},
               {"end&", "end&&"},
               {"plain", "plain"}};
  for (const auto& c : cases) {
    std::string t = c.in;
    EXPECT_EQ(Double_Ampersands(t), c.out);
    EXPECT_EQ(t, c.out);
  }
  // 9994 read from a big-endian file field: bytes 00 00 27 0A.
  int32_t swapped = Swap_Long_Bytes(9994);
  unsigned char bytes[4];
  std::memcpy(bytes, &swapped, 4);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[2], 0x27);
  EXPECT_EQ(bytes[3], 0x0A);
  for (int32_t v : {0, 1, -1, 9994, -123456789, INT32_MIN, INT32_MAX})
    EXPECT_EQ(Swap_Long_Bytes(Swap_Long_Bytes(v)), v) << v;
  EXPECT_EQ(Swap_Long_Bytes(int32_t(0x11223344)), int32_t(0x44332211));
  EXPECT_EQ(Swap_Word_Bytes(int32_t(0x11223344)), 0x4433);
  std::array<bool, 8> f{};
  Split_Flag_Bits(5, f);
  EXPECT_EQ(f, (std::array<bool, 8>{true, false, true, false, false, false, false, false}));
  Split_Flag_Bits(0, f);
  EXPECT_EQ(f, (std::array<bool, 8>{}));
  Split_Flag_Bits(255, f);
  EXPECT_EQ(f, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
  Split_Flag_Bits(-3, f);
  EXPECT_EQ(f, (std::array<bool, 8>{}));
  Split_Flag_Bits(130, f);
  EXPECT_EQ(f, (std::array<bool, 8>{false, true, false, false, false, false, false, true}));
}

}  // namespace
}  // namespace nv::shell
