// The one reading of a typed number: the value taken is the number the
// check read, and a text that is not one number whole is refused by every
// road that reads a box, a cell or a prompt's answer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "platform/ui_hooks.h"

namespace nv::shell::test {
namespace {

struct Case {
  const char* text;
  std::optional<double> value;  // none: refused
};

// The values written out by hand; none is the code's own output.
const Case kCases[] = {
    {"+-1", std::nullopt},
    {"+-5", std::nullopt},
    {"+-1e30", std::nullopt},
    {"-+1", std::nullopt},
    {"++1", std::nullopt},
    {"--1", std::nullopt},
    {"5\n7", std::nullopt},
    {"5\r\n7", std::nullopt},
    {"5 7", std::nullopt},
    {"5\t7", std::nullopt},
    {"1e400", std::nullopt},
    {"-1e400", std::nullopt},
    {"nan", std::nullopt},
    {"-nan", std::nullopt},
    {"inf", std::nullopt},
    {"+inf", std::nullopt},
    {"12abc", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"+", std::nullopt},
    {"%", std::nullopt},
    {"&H10", std::nullopt},
    {" 12 ", 12.0},
    {"12", 12.0},
    {"+12", 12.0},
    {"-12.5", -12.5},
    {"-.5", -0.5},
    {".25", 0.25},
    {"1e30", 1e30},
    {"+1e30", 1e30},
    {"50%", 0.5},
    // A line end pasted after the number, or blanks and tabs around it.
    {"7\r\n", 7.0},
    {"\t7\n", 7.0},
};

class TypedNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::platform::reset_hooks();
    nv::platform::recorded_messages().clear();
  }
  void TearDown() override { nv::platform::reset_hooks(); }
};

TEST_F(TypedNumber, EveryRoadTakesTheNumberItCheckedOrRefusesTheText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    const std::string text = c.text;
    double v = -777;
    ASSERT_EQ(whole_number(text, v), c.value.has_value());
    if (c.value) {
      EXPECT_DOUBLE_EQ(v, *c.value);
    }

    const double answer = Answer_Number(text);
    if (c.value)
      EXPECT_DOUBLE_EQ(answer, *c.value);
    else
      EXPECT_TRUE(std::isnan(answer));
    EXPECT_EQ(Answer_Whole(text, -9, -1000, 1000),
              c.value && std::fabs(*c.value) <= 1000 ? int32_t(*c.value) : -9);

    nv::platform::recorded_messages().clear();
    double cell = -777;
    EXPECT_EQ(typed_cell_number(text, cell), c.value.has_value());
    EXPECT_EQ(nv::platform::recorded_messages().size(), c.value ? 0u : 1u);
    if (c.value) {
      EXPECT_DOUBLE_EQ(cell, *c.value);
    }

    nv::platform::recorded_messages().clear();
    double typed = -777;
    const BoxRange any{[](double) { return true; }, "Pipe Length"};
    EXPECT_EQ(Typed_Number(text, typed, any), c.value.has_value());
    if (c.value)
      EXPECT_DOUBLE_EQ(typed, *c.value);
    else
      EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);

    EXPECT_DOUBLE_EQ(Cell_Number(text), c.value.value_or(0.0));
  }
}

// A NUL a paste brought is no end of the text: only the NULs that pad a
// fixed buffer after it are. A one-line cell or box holding a line end or a
// NUL inside its text is refused, said once; blanks and line ends after it
// are no part of it.
TEST_F(TypedNumber, ANulOrALineEndInsideTheTextIsNoEndOfIt) {
  const struct {
    std::string text;
    std::optional<double> number;
    std::optional<std::string> line;  // none: refused and said
  } cases[] = {
      {std::string("5\0x", 3), std::nullopt, std::nullopt},
      {std::string("5\0" "7", 3), std::nullopt, std::nullopt},
      {std::string("5\0\0\0", 4), 5.0, "5"},
      {"5\n7", std::nullopt, std::nullopt},
      {"A\nB", std::nullopt, std::nullopt},
      {"A\r\nB", std::nullopt, std::nullopt},
      {"5\r\n", 5.0, "5"},
      {"Main 4  ", std::nullopt, "Main 4"},
      {" 12 ", 12.0, " 12"},
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    double v = -777;
    EXPECT_EQ(whole_number(c.text, v), c.number.has_value());
    if (c.number) {
      EXPECT_DOUBLE_EQ(v, *c.number);
    }
    nv::platform::recorded_messages().clear();
    std::string line = "kept";
    EXPECT_EQ(One_Line_Text(c.text, line), c.line.has_value());
    if (c.line) {
      EXPECT_EQ(line, *c.line);
      EXPECT_TRUE(nv::platform::recorded_messages().empty());
    } else {
      EXPECT_EQ(line, "kept");
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                "The Text Holds More Than One Line - Enter One Line Only...");
    }
  }
}

// The user's decimal mark is read by the same one reading.
TEST_F(TypedNumber, TheUsersDecimalMarkIsReadOnce) {
  auto& s = text_conversion_state();
  s.locale_source = [](char& thousands, char& decimal) {
    thousands = '.';
    decimal = ',';
  };
  Read_Locale_Separators();
  double v = 0;
  EXPECT_TRUE(whole_number("2,5", v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_FALSE(whole_number("+-2,5", v));
  EXPECT_FALSE(whole_number("2,5\n1", v));
  reset_text_conversion_state();
  Read_Locale_Separators();
}

}  // namespace
}  // namespace nv::shell::test
