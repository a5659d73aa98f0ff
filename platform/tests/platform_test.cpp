/*
 * Checks the platform layer's hooks, library loader, text conversions and number forms, the larger
 * input sets through tables of inputs and expected results. The hook state belongs to the whole
 * process, so each UiHooks test resets it on entry and again once done; otherwise a script or a
 * bound hook would carry over into the next test. The locale is process-wide as well, and the one
 * test that changes it sets it to C at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/ansi.h"
#include "platform/loader.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

using namespace nv::platform;

TEST(UiHooks, HeadlessMessageBoxRecordsAndFollowsScript) {
  reset_hooks();
  EXPECT_EQ(msg_box("Unable To Open File...", "Norvanta Error...", NV_MB_OK), NV_ID_OK);
  EXPECT_EQ(msg_box("Save?", "", NV_MB_YESNOCANCEL), NV_ID_YES);
  script_answers({NV_ID_NO, NV_ID_CANCEL});
  EXPECT_EQ(msg_box("a", "", NV_MB_YESNOCANCEL), NV_ID_NO);
  EXPECT_EQ(msg_box("b", "", NV_MB_YESNOCANCEL), NV_ID_CANCEL);
  // Both scripted answers are used up by now, so the default for these buttons comes back.
  EXPECT_EQ(msg_box("c", "", NV_MB_OKCANCEL), NV_ID_OK);
  ASSERT_EQ(recorded_messages().size(), 5u);
  EXPECT_EQ(recorded_messages()[0].text, "Unable To Open File...");
  EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
  reset_hooks();
  EXPECT_TRUE(recorded_messages().empty());
}

TEST(UiHooks, FixedClockAndBoundHooks) {
  reset_hooks();
  fix_clock({2024, 2, 29, 13, 5, 7});
  EXPECT_EQ(date_stamp(), 20240229);
  // Static, because only a lambda without captures converts to the plain function pointer that the
  // hook table holds.
  static int calls = 0;
  NvPlatformHooks h{};
  h.msg_box = [](const char*, const char*, int32_t) -> int32_t {
    ++calls;
    return NV_ID_NO;
  };
  set_hooks(&h);
  EXPECT_EQ(msg_box("x"), NV_ID_NO);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(date_stamp(), 20240229);  // unset members keep the default
  reset_hooks();
}

TEST(UiHooks, EscPollScript) {
  reset_hooks();
  EXPECT_EQ(esc_poll(), 0);
  // The second poll is the one that reports Esc: the counter goes from 2 to 1 and gives 0, then
  // from 1 to 0 and gives -1.
  script_esc(2);
  EXPECT_EQ(esc_poll(), 0);
  EXPECT_EQ(esc_poll(), -1);
  reset_hooks();
}

TEST(Loader, BindsByNameAndFailsCleanly) {
  Library m;
  ASSERT_TRUE(m.open("libm.so.6"));
  auto cosf = m.bind<double (*)(double)>("cos");
  ASSERT_NE(cosf, nullptr);
  EXPECT_DOUBLE_EQ(cosf(0.0), 1.0);
  EXPECT_EQ(m.symbol("no_such_export_here"), nullptr);
  // The module anchor lies in this test program, beside which it was built.
  std::string here = module_folder(this_module());
  // Stops the test on a shorter path, where size() - 5 would wrap around and substr would throw.
  ASSERT_GE(here.size(), 5u);
  EXPECT_EQ(here.substr(here.size() - 5), "/bin/");
  Library none;
  EXPECT_FALSE(none.open("libdoes_not_exist_nv.so"));
  EXPECT_FALSE(none.error().empty());
  EXPECT_EQ(none.symbol("cos"), nullptr);
}

TEST(Ansi, RoundTripsWindows1252) {
  // Windows-1252 parts from Latin-1 in bytes 80 to 9F: 80 is the euro sign U+20AC and 96 the en
  // dash U+2013, three UTF-8 bytes each. E9 and B0 equal their code points and take two.
  std::string ansi = "Caf\xE9 \x80 \x96 \xB0";
  std::string utf8 = ansi_to_utf8(ansi);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 \xC2\xB0");
  EXPECT_EQ(utf8_to_ansi(utf8), ansi);
  EXPECT_EQ(utf8_to_ansi("\xE4\xB8\xAD"), "?");    // no ANSI byte
  EXPECT_EQ(utf8_to_ansi("a\xC3"), "a?");          // truncated sequence
  EXPECT_EQ(ascii_upper("abc\xE9z"), "ABC\xE9Z");  // ASCII only
}

// Cases from the UTF-8 definition (RFC 3629): what a reader may take as UTF-8.
TEST(Ansi, WellFormedUtf8) {
  const std::pair<const char*, bool> cases[] = {
      {"plain", true},
      {"Caf\xC3\xA9", true},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},  // euro sign, an emoji
      {"Caf\xE9", false},                       // Windows-1252
      {"\xC0\xAF", false},                      // overlong '/'
      {"\xE0\x80\xAF", false},                  // overlong '/'
      {"\xED\xA0\x80", false},                  // a surrogate
      {"\xF4\x90\x80\x80", false},              // past U+10FFFF
      {"a\xC3", false},                         // cut short
      {"\x80", false},                          // a lone continuation byte
  };
  for (auto [text, valid] : cases) EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

TEST(Ansi, FixedFields) {
  char f[6];
  to_fixed(f, 6, "AB");
  EXPECT_EQ(std::string(f, 6), std::string("AB\0\0\0\0", 6));
  EXPECT_EQ(from_fixed(f, 6), "AB");
  // Text that fills the field leaves no room for a NUL, so from_fixed has to stop at the width, 6.
  to_fixed(f, 6, "ABCDEFGH");
  EXPECT_EQ(from_fixed(f, 6), "ABCDEF");
  char b[4];
  // Unlike to_fixed, this form keeps the last byte for the terminator, so four characters become
  // three.
  copy_to_buffer(b, 4, "WXYZ");
  EXPECT_STREQ(b, "WXY");
}

TEST(NumText, ValReadsTheLeadingNumber) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {
      {"  12.5abc", 12.5}, {"1 2 3", 123}, {"-.5", -0.5}, {"1e3", 1000}, {"2D2", 200},
      {"&HFF", 255},       {"&HFFFF", -1}, {"&O17", 15},  {"abc", 0},    {"", 0},
      {"1.5.3", 1.5},      {"+7", 7},      {"3e", 3},
  };
  // Blanks are skipped even between digits, D marks an exponent as E does, and reading stops at
  // the first character that does not fit: 1.5.3 gives 1.5 and 3e gives 3. &HFFFF is taken as a
  // signed 16-bit value, hence -1.
  for (auto& c : cases) EXPECT_DOUBLE_EQ(vb_val(c.in), c.out) << c.in;
}

// A number read from an outside file can be any double: every form takes
// infinities and NaN without throwing, and the fixed form of the largest
// finite value, however many decimals, is its exact expansion.
TEST(NumText, EveryFormTakesInfinitiesNaNAndTheLargestDouble) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (const double v : {inf, -inf, nan}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(format_fixed(v, 0), "");
    EXPECT_EQ(format_fixed(v, 8), "");
    EXPECT_NO_THROW(vb_str(v));
    EXPECT_NO_THROW(vb_cstr(v));
    EXPECT_NO_THROW(vb_str_single(float(v)));
    EXPECT_NO_THROW(vb_cstr_single(float(v)));
    EXPECT_NO_THROW(format_double(v));
    int32_t whole = 5;
    int16_t small = 5;
    EXPECT_FALSE(to_int32_half_even(v, whole));
    EXPECT_FALSE(to_int16_half_even(v, small));
    EXPECT_EQ(whole, 5);
  }
  EXPECT_EQ(vb_str(inf), " Inf");
  EXPECT_EQ(vb_cstr(nan), "NaN");
  // DBL_MAX written out (Python's int(sys.float_info.max)).
  const std::string max =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171"
      "54"
      "045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586850845"
      "51"
      "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
  EXPECT_EQ(format_fixed(std::numeric_limits<double>::max(), 0), max);
  // A sign, 309 digits, a point and 300 zeros: the result is 611 characters long, so its length
  // depends on both the value and the decimals asked for.
  EXPECT_EQ(format_fixed(-std::numeric_limits<double>::max(), 300), "-" + max + "." + std::string(300, '0'));
  EXPECT_EQ(format_fixed(0.5, 2000), "0.5" + std::string(1099, '0'));  // past 1,100 decimals, zeros only
}

// The one reading of a whole-number item: the old runtime's rounding, and
// nothing beyond the item's range or that is no finite number, where a
// cast would be undefined.
TEST(NumText, AWholeNumberItemIsReadOnlyWithinItsRange) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double v;
    int32_t lo, hi;
    bool read;
    int32_t out;
  } cases[] = {
      {30, INT32_MIN, INT32_MAX, true, 30},
      {2.5, INT32_MIN, INT32_MAX, true, 2},
      {3.5, INT32_MIN, INT32_MAX, true, 4},
      {-2.5, INT32_MIN, INT32_MAX, true, -2},
      {2147483647.0, INT32_MIN, INT32_MAX, true, 2147483647},
      {-2147483648.0, INT32_MIN, INT32_MAX, true, INT32_MIN},
      {2147483647.5, INT32_MIN, INT32_MAX, false, 0},  // even neighbour 2^31
      {7777777777.0, INT32_MIN, INT32_MAX, false, 0},
      {-7777777777.0, INT32_MIN, INT32_MAX, false, 0},
      {1e300, INT32_MIN, INT32_MAX, false, 0},
      {inf, INT32_MIN, INT32_MAX, false, 0},
      {-inf, INT32_MIN, INT32_MAX, false, 0},
      {nan, INT32_MIN, INT32_MAX, false, 0},
      {32767, INT16_MIN, INT16_MAX, true, 32767},
      {40000, INT16_MIN, INT16_MAX, false, 0},
      {-1, 0, 10, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    // No row expects -99 or the fallback -7, so either one showing up proves a refusal, and -99
    // also proves that a refused read leaves its output alone.
    int32_t out = -99;
    EXPECT_EQ(to_whole(c.v, c.lo, c.hi, out), c.read);
    EXPECT_EQ(out, c.read ? c.out : -99);
    EXPECT_EQ(whole_or(c.v, -7, c.lo, c.hi), c.read ? c.out : -7);
  }
}

TEST(NumText, StrFormsIgnoreTheLocale) {
  // Where the locale is not installed, setlocale returns null and changes nothing; the checks then
  // still run, but under the current locale.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, where installed
  struct Case {
    double v;
    const char* str;
    const char* cstr;
  } cases[] = {
      {0, " 0", "0"},
      {1.5, " 1.5", "1.5"},
      {-2.25, "-2.25", "-2.25"},
      {0.5, " .5", "0.5"},
      {1e15, " 1E+15", "1E+15"},
      {123456789012345.0, " 123456789012345", "123456789012345"},
  };
  // The str form keeps a blank in the sign's place and drops the zero before the point, so 0.5 is
  // " .5"; the cstr form does neither.
  for (auto& c : cases) {
    EXPECT_EQ(vb_str(c.v), c.str);
    EXPECT_EQ(vb_cstr(c.v), c.cstr);
  }
  // Widened to double, 0.1f is about 0.100000001490116; the single forms round to seven
  // significant digits, which hides that tail.
  EXPECT_EQ(vb_str_single(0.1f), " .1");
  EXPECT_EQ(vb_cstr_single(3.14159274f), "3.141593");
  // Halves go away from zero here, 2.5 to 3 and -0.125 to -0.13, whereas to_whole takes 2.5 to the
  // even 2.
  EXPECT_EQ(format_fixed(2.5, 0), "3");
  EXPECT_EQ(format_fixed(-0.125, 2), "-0.13");
  // A negative value that rounds to zero loses its sign.
  EXPECT_EQ(format_fixed(-0.001, 2), "0.00");
  double d = 0;
  EXPECT_TRUE(parse_double(" 1.25 ", d));
  EXPECT_DOUBLE_EQ(d, 1.25);
  EXPECT_FALSE(parse_double("1,25", d));
  EXPECT_EQ(format_double(0.1), "0.1");
  std::setlocale(LC_ALL, "C");
}
