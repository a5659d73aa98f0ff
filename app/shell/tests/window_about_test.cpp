#include <QLabel>

#include "shell/About.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell {
namespace {

class WindowAbout : public test::WindowTest {};

// The lines of the versions text as the program's writers produce them.
const std::vector<std::string> kCommonLines = {
    "Norvanta Initialization File: 10.1",
    "",
    "Header Data File: NV10.0",
    "Customer Data File: 10.0",
    "Node Data File: 10.1",
    "Pipe Data File: 10.1",
    "",
    "Default Data File: 10.1",
    "Graphic Settings File: 10.1",
    "Facility Settings File: 10.1",
    "Background Image Settings File: 10.1",
    "",
    "Fitting Index File: 10.0",
    "User Graphic Data File: 10.0",
    "User Text Data File: 10.1",
    "",
    "Attribute Database Definition File: 9.0",
    "Customer Attribute Settings File: 9.1",
    "Node Attribute Settings File: 10.0",
    "",
    "Pipe Attribute Settings File: 9.1",
    "",
};

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

TEST_F(WindowAbout, VersionTextByDesignMethod) {
  const std::string head = std::string(kProductNotice) + "\r\nRevision: 046 - March 16, 2021\r\n\r\n";
  const std::vector<std::string> uk = {"Customer Linked UK Attribute File: 9.1",
                                       "Pipe Linked UK Attribute File: 9.1",
                                       "Segment Calculation Data File: 9.0", ""};
  const std::vector<std::string> us = {"Customer Linked US Attribute File: 9.0",
                                       "Pipe Linked US Attribute File: 9.0",
                                       "Segment Calculation Data File: 9.0", ""};
  struct Case {
    int16_t method;
    const std::vector<std::string>* tail;
  } cases[] = {{0, nullptr}, {99, nullptr},  {100, &uk},    {101, &uk},
               {102, &us},   {103, nullptr}, {104, nullptr}};
  for (const auto& c : cases) {
    model_values().Design_Method = c.method;
    std::string want = head + joined(kCommonLines, "\r\n") + (c.tail ? joined(*c.tail, "\r\n") : "");
    EXPECT_EQ(Make_Version_Info_Text(1), want) << c.method;
  }
}

TEST_F(WindowAbout, FlagZeroEndsLinesInCarriageReturnOnly) {
  model_values().Design_Method = 101;
  std::string text = Make_Version_Info_Text(0);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_NE(text.find("Pipe Linked UK Attribute File: 9.1\r"), std::string::npos);
  EXPECT_EQ(text.back(), '\r');
}

TEST_F(WindowAbout, SplashShowsMethodPictureAndRevisionAndClosesOnContinue) {
  struct Case {
    int16_t method;
    bool uk, us;
  } cases[] = {{100, true, false}, {101, false, false}, {102, false, true}, {0, false, false}};
  for (const auto& c : cases) {
    model_values().Design_Method = c.method;
    bool seen = false;
    modal_driver() = [&](QDialog& d) {
      auto& a = dynamic_cast<About&>(d);
      EXPECT_EQ(a.windowTitle().toStdString(), "Welcome To Norvanta...");
      EXPECT_EQ(a.IMG[1]->isVisibleTo(&a), c.uk) << c.method;
      EXPECT_EQ(a.IMG[2]->isVisibleTo(&a), c.us) << c.method;
      EXPECT_EQ(a.LBL->text().toStdString(),
                std::string(kProductNotice) + "\rRevision: 046 - March 16, 2021");
      a.CMD_Click();
      seen = true;
    };
    Show_About_Splash();
    EXPECT_TRUE(seen);
  }
  // Its place is recorded under its form number, without a file.
  EXPECT_FALSE(std::filesystem::exists(settings + "about.ini"));
}

}  // namespace
}  // namespace nv::shell
