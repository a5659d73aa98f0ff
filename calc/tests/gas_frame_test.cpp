// Frame exports: lists, references, number parsing, trimming and the
// calling-convention checks.
#include <clocale>
#include <cstring>
#include <string>

#include "calc/tests/gas_lib.h"

namespace {

using gas_test::bind;

struct ListCase {
  const char* key;
  int16_t index;
  const char* name;
  const char* code;
  int32_t result;
};

TEST(GasFrameLists, EntriesByKeyAndIndex) {
  const ListCase cases[] = {
      {"PUS", -1, "", "", 4},
      {"pus", 3, "Psi", "PSI", 0},
      {"L", 0, "Feet", "FEET", 0},
      {"LUS", -1, "", "", 4},  // LUS is found before LUS_ALL
      {"LUS_ALL", 6, "Millimetres", "MILLIMETER", 0},
      {"Z_METHOD", -1, "", "", 2},
      {"Z_METHOD", 1, "None - Entered", "11", 0},
      {"", 0, "Centimetres Sq", "CM", 0},  // an empty key finds AUS
      {"AUS", 4, "Millmetres Sq", "MM", 0},
      {"WTUS", 0, "kNetwons", "KNEWTONS", 0},
      {"WTUS", 2, "Lb - Pounds", "LBF", 0},
      {"PATM_METHOD", 3, "Handbook of Chemistry & Physics", "2", 0},
      {"PATM_METHOD", -1, "", "", 6},
      {"ENERGY", 1, "kWh", "KWH", 0},
      {"PUS_ABS", 0, "Bar (Abs)", "BAR", 0},
      {"QUS", 6, "MMcfd", "MMCFD", 0},
      {"TUS", 3, "Rankine", "R", 0},
      {"VOLUS", 2, "Litres", "LITERS", 0},
      {"XUS", 1, "In/In-F", "IN/IN-F", 0},
      {"QUS", 7, "", "", 0},   // past the list
      {"NOPE", 0, "", "", 0},  // unknown key
      {"NOPE", -1, "", "", 0},
  };
  auto get_list = GAS_EXPORT(GetList);
  for (const auto& c : cases) {
    char name[256], code[256];
    std::memset(name, 'x', sizeof name);
    std::memset(code, 'x', sizeof code);
    EXPECT_EQ(get_list(c.key, c.index, name, code), c.result) << c.key << " " << c.index;
    EXPECT_STREQ(name, c.name) << c.key << " " << c.index;
    EXPECT_STREQ(code, c.code) << c.key << " " << c.index;
  }
}

TEST(GasFrameLists, OnlyGetListClearsTheBuffers) {
  char name[256], code[256];
  std::memset(name, 'x', sizeof name);
  std::memset(code, 'x', sizeof code);
  EXPECT_EQ(GAS_EXPORT(GetList_)("QUS", 9, name, code), 0);
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(name[1], 'x');
  EXPECT_EQ(code[1], 'x');
  EXPECT_EQ(GAS_EXPORT(GetList)("QUS", 9, name, code), 0);
  for (char c : name) ASSERT_EQ(c, '\0');
  for (char c : code) ASSERT_EQ(c, '\0');
}

struct ReferenceCase {
  const char* topic;
  int32_t code;
  const char* text;  // null: the buffer stays as it was
  int32_t result;
};

constexpr const char* kDerived = "Derived. See Kelvara Calculation Reference For Documentation.";

TEST(GasFrameReferences, TextsByTopicAndCode) {
  const ReferenceCase cases[] = {
      {"ZFACT", 10, "VDI-Verlag, High Accuracy Compressibility Calculation for Natural Gases..., 1989.", 1},
      {"zfactor", 0, "None - Not Used.", 1},
      {"ZFACT", 2, "American Gas Association, Report No.8, 1992.", 1},
      {"ZFACT", 4, "American Gas Association, Project NX-19, 1962.", 1},
      {"ZFACT", 13, "Gas Processors Association, GPA Standard 2172-09, 2009.", 1},
      {"ZFACT", 20, "American Gas Association, Report No.8, 1985.", 1},
      {"ZFACT", 9, kDerived, 1},
      {"turbinemeter", 0,
       "American Gas Association, GEOP Series, Measurement, Book M-1.; American Gas Association, Report No "
       "7, "
       "Measurement of Natural Gas by Turbine Meters, 2006.",
       1},
      {"ROTARYMETER", 0,
       "American Gas Association, GEOP Series, Measurement, Book M-1.; DMD Dresser, The Application of "
       "Temperature and/or Pressure Correction Factors in Gas Measurement, RM 135, 1999.",
       1},
      {"ROTARYMETER", 1, "None.", 1},
      {"ATMOPRESSURE", 6, "International School Of Hydrocarbon Measurement, Pratical Methods, Report 4.", 1},
      {"ATMO", 7,
       "American Society Heating Refrigeration and Air Conditioning Engineers, 2009 ASHRAE Handbook, "
       "Fundementals.",
       1},
      {"ATMOPRESSURE", 1, "No Reference Available.", 1},
      {"HYDD", 1, "Plastic Pipe Institute, Handbook of Polytethylene Pipe, Second Edition.", 1},
      {"HYDD", 3, kDerived, 1},
      {"HYDD", 5, nullptr, 1},
      {"PIPE", 27, "British Institute Of Gas Engineers, Standard IGE/TD/3, 2003.", 1},
      {"PIPE", 5, "No Reference Available.", 1},
      {"ORF", 3, "International Standard Organization, ISO 5167-1, 1991.", 1},
      {"DIAPHARGMMETER", 3,
       "Gas Research Institute, Elevated Pressure Effects On Diaphragm Meters, GRI-94/0466, 1994", 1},
      {"HEATINGVALUE", 1, "Gas Processors Association, GPA Standard 2172-86.", 1},
      {"HEATING", 1, kDerived, 0},  // shorter than the twelve compared characters
      {"SPECIFICHEATRATIO", 0, "Gas Processors Association, GPA Standard 2172-09.", 1},
      {"VISCOSITY", 0, "American Gas Association, GEOP Series, Book D-1, 1990.", 1},
      {"PAVE", 2, "Gas Processors Suppliers Association, Engineering Data Book, 1998.", 1},
      {"WHATEVER", 1, kDerived, 0},
  };
  auto get_reference = GAS_EXPORT(GetReference);
  for (const auto& c : cases) {
    char text[256];
    std::strcpy(text, "untouched");
    EXPECT_EQ(get_reference(c.topic, c.code, text), c.result) << c.topic << " " << c.code;
    EXPECT_STREQ(text, c.text ? c.text : "untouched") << c.topic << " " << c.code;
  }
}

TEST(GasFrameText, NumbersAndTrimming) {
  char a[] = "  12.5  ";
  EXPECT_DOUBLE_EQ(GAS_EXPORT(CalcDouble)(a), 12.5);
  EXPECT_STREQ(a, "  12.5");
  char b[] = "";
  EXPECT_EQ(GAS_EXPORT(CalcLong)(b), 0);
  char c[] = " -42xyz ";
  EXPECT_EQ(GAS_EXPORT(CalcLong)(c), -42);
  char d[] = "abc";
  EXPECT_DOUBLE_EQ(GAS_EXPORT(CalcDouble)(d), 0.0);
  char e[] = "1.5e3 \t";
  EXPECT_FLOAT_EQ(GAS_EXPORT(CalcSingle)(e), 1500.0f);
  char f[] = "99999999999";
  EXPECT_EQ(GAS_EXPORT(CalcLong)(f), INT32_MAX);
  char g[] = "text \t\r\n";
  EXPECT_EQ(GAS_EXPORT(Rtrim)(g), g);
  EXPECT_STREQ(g, "text");
  char h[] = "   ";
  EXPECT_STREQ(GAS_EXPORT(MakeStr)(h), "");
  char i[300];
  std::memset(i, 'a', 250);
  std::strcpy(i + 250, "    ");
  EXPECT_EQ(std::strlen(GAS_EXPORT(Rtrim_)(i)), 250u);
  char path[] = "/data/tables   ";
  EXPECT_EQ(GAS_EXPORT(SetPropPath)(path), 12);
  std::string long_path(1500, 'p');
  EXPECT_EQ(GAS_EXPORT(SetPropPath)(long_path.data()), 1023);
}

TEST(GasFrameText, NumbersIgnoreTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma";
  char a[] = "3.25";
  const double v = GAS_EXPORT(CalcDouble)(a);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(v, 3.25);
}

TEST(GasFrameTestCalls, ArgumentsArriveAndReturn) {
  int16_t s;
  EXPECT_EQ(GAS_EXPORT(TestCallShort)(5, &s), 1);
  EXPECT_EQ(s, 16);
  int16_t a;
  int32_t b;
  float c;
  double d;
  char buf[64];
  EXPECT_EQ(GAS_EXPORT(TestCallAll)(1, 2, 3.5f, 4.25, "abc", &a, &b, &c, &d, buf), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  EXPECT_FLOAT_EQ(c, 4.5f);
  EXPECT_DOUBLE_EQ(d, 5.25);
  EXPECT_STREQ(buf, "abc added text");
  EXPECT_EQ(GAS_EXPORT(TestCallAllPassStr)(1, 2, 3.5f, 4.25, "abc", &a, &b, &c, &d), -1);
  EXPECT_EQ(GAS_EXPORT(TestCallAllLessStr)(-7, -1, 0.0f, -1.0, &a, &b, &c, &d), -1);
  EXPECT_EQ(a, -6);
  EXPECT_EQ(b, 0);
  EXPECT_DOUBLE_EQ(d, 0.0);
  int32_t l;
  double x;
  EXPECT_EQ(GAS_EXPORT(TestCallLongDouble)(41, 1.5, &l, &x), 1);
  EXPECT_EQ(l, 42);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_EQ(GAS_EXPORT(TestCallLong)(-1, &l), 1);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(GAS_EXPORT(TestCallDouble)(0.5, &x), 1);
  EXPECT_DOUBLE_EQ(x, 1.5);
  float fl;
  EXPECT_EQ(GAS_EXPORT(TestCallFloat)(2.0f, &fl), 1);
  EXPECT_FLOAT_EQ(fl, 3.0f);
  EXPECT_EQ(GAS_EXPORT(TestCallStr)("xy", buf), 1);
  EXPECT_STREQ(buf, "xy added text");
}

TEST(GasFrameTestCalls, MessageBoxesGoThroughTheLibraryHooks) {
  gas_test::ShownBoxes::bind();
  int16_t out;
  EXPECT_EQ(GAS_EXPORT(TestCallShortMsg)(7, &out), 1);
  EXPECT_EQ(out, 8);
  EXPECT_EQ(GAS_EXPORT(TestCallStr2)("123 go"), 123);
  char buf[12] = "hello";
  EXPECT_EQ(GAS_EXPORT(TestCallStrPtr)(buf), 1234567890);
  EXPECT_STREQ(buf, "1234567890");
  EXPECT_EQ(buf[11], '\0');
  const auto& shown = gas_test::ShownBoxes::list();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0].first, "Byval Value 7");
  EXPECT_EQ(shown[0].second, "");
  EXPECT_EQ(shown[1].first, "Byref Value 8");
  EXPECT_EQ(shown[2].first, "123 go");
  EXPECT_EQ(shown.back().first, "1234567890 10");
  EXPECT_FALSE(shown.back().second.empty());
}

}  // namespace
