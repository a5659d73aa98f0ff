#include "model/model_version.h"

#include <gtest/gtest.h>

#include "base/model_messages.h"
#include "base/shell_globals.h"
#include "model/header_file.h"
#include "model_test_support.h"

namespace nv::model {
namespace {

using nv::platform::recorded_messages;
using test::TempFolder;
using test::write_file;

class ModelVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_model_state();
    saved = library_calls();
  }
  void TearDown() override { library_calls() = saved; }
  LibraryCalls saved;
};

TEST_F(ModelVersionTest, TagTableWithoutAsking) {
  struct Case {
    const char* tag;
    int16_t number;
  } cases[] = {
      {"NV10.0", 10},  {"NV9.0", 9}, {"NV82", 82}, {"NV70", 7},   {"NV80", 80},   {"NV81", 81},
      {"NV8.1", 810},  {"NV40", -1}, {"NV50", -1}, {"nv10.0", 0}, {"NV10.1", 0},  {"NV9.1", 0},
      {"NV10.0 x", 0}, {"", 0},      {"NV", 0},    {"Hello", 0},  {"NV10.00", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse_Version_Tag(c.tag, 0), c.number) << c.tag;
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelVersionTest, ImportQuestions) {
  struct Case {
    const char* tag;
    const char* question;
    int16_t yes;
  } cases[] = {{"NV82", msg::kImport82, 82}, {"NV70", msg::kImport70, 7}, {"NV9.0", msg::kImport90, 9}};
  for (const auto& c : cases) {
    nv::platform::reset_hooks();
    nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
    EXPECT_EQ(Parse_Version_Tag(c.tag, 1), c.yes) << c.tag;
    EXPECT_EQ(Parse_Version_Tag(c.tag, 1), 0) << c.tag;
    ASSERT_EQ(recorded_messages().size(), 2u);
    for (const auto& m : recorded_messages()) {
      EXPECT_EQ(m.text, c.question);
      EXPECT_EQ(m.title, "Norvanta Message...");
      EXPECT_EQ(m.flags, NV_MB_YESNO | NV_MB_QUESTION);
    }
  }
  // The current tag and the unsupported ones ask nothing.
  nv::platform::reset_hooks();
  EXPECT_EQ(Parse_Version_Tag("NV10.0", 1), 10);
  EXPECT_EQ(Parse_Version_Tag("NV80", 1), 80);
  EXPECT_EQ(Parse_Version_Tag("NV40", 1), -1);
  EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(ModelVersionTest, MessagesForUnknownTags) {
  struct Case {
    const char* tag;
    const char* message;
  } cases[] = {
      {"NV10.1", msg::kHeaderNewer},
      {"NV9.1", msg::kHeaderNewer},
      {"nv10.0", msg::kHeaderNewer},
      {"Nv11", msg::kHeaderNewer},
      {"NV", msg::kNotAModelHeader},
      {"", msg::kNotAModelHeader},
      // Garbage too: the open that asked says why it does nothing.
      {"NV9", msg::kUnsupportedVersion},
      {"NV8.5", msg::kUnsupportedVersion},
      {"XX20", msg::kNotAModelHeader},
      {"NVabc", msg::kNotAModelHeader},
      {"\x7f"
       "ELF\x02\x01",
       msg::kNotAModelHeader},
  };
  for (const auto& c : cases) {
    nv::platform::reset_hooks();
    EXPECT_EQ(Parse_Version_Tag(c.tag, 1), 0) << c.tag;
    ASSERT_EQ(recorded_messages().size(), 1u) << c.tag;
    EXPECT_EQ(recorded_messages()[0].text, c.message);
    EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
    EXPECT_EQ(recorded_messages()[0].flags, NV_MB_CRITICAL);
  }
}

TEST_F(ModelVersionTest, ModelVersionFromTheHeaderFile) {
  TempFolder tmp;
  std::string base = tmp / "Main St";
  // Missing: 0, silent without asking.
  EXPECT_EQ(Get_Model_Version(base, 0), 0);
  EXPECT_TRUE(recorded_messages().empty());
  EXPECT_EQ(Get_Model_Version(base, 1), 0);
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, msg::kHeaderFileNotFound);

  struct Case {
    const char* first_line;
    int16_t number;
  } cases[] = {
      {"NV10.0,comment", 10}, {"NV10.0", 10}, {"\"NV10.0\"", 10}, {"   NV9.0", 9},
      {"NV10.0\r", 10},       {"nv10.0", 0},  {"NV10.1", 0},      {"garbage\x01\xff", 0},
  };
  for (const auto& c : cases) {
    write_file(base + ".hdr", std::string(c.first_line) + "\n14.73\n");
    EXPECT_EQ(Get_Model_Version(base, 0), c.number) << c.first_line;
    EXPECT_EQ(Get_Model_Version(base + ".hdr", 0), c.number) << c.first_line;
    EXPECT_EQ(Get_Model_Version(base + ".HDR", 0), c.number) << c.first_line;
  }
  write_file(base + ".hdr", "");
  EXPECT_EQ(Get_Model_Version(base, 0), 0);
  // A Windows path and a base name with a dot in the last four characters.
  write_file(tmp / "Net.v2.hdr", "NV10.0\n");
  std::string windows = tmp.dir();
  windows.back() = '\\';
  EXPECT_EQ(Get_Model_Version(windows + "Net.v2", 0), 10);
}

TEST_F(ModelVersionTest, FileVersionFields) {
  test::FakeHeader::install();
  auto& items = test::FakeHeader::get().items;
  Set_File_Version_Fields(0);
  const std::pair<int, const char*> all[] = {{53, "10.0"}, {54, "10.1"}, {55, "10.1"}, {56, "10.1"},
                                             {57, "10.0"}, {58, "10.1"}, {90, "10.0"}, {91, "9.1"}};
  for (const auto& [i, text] : all) EXPECT_EQ(items[i], text) << i;

  test::FakeHeader::install();
  Set_File_Version_Fields(1);
  for (int i : {55, 56, 57, 90, 91}) EXPECT_FALSE(items[i].empty()) << i;
  for (int i : {53, 54, 58}) EXPECT_TRUE(items[i].empty()) << i;
  EXPECT_EQ(items[91], "9.1");

  test::FakeHeader::install();
  Set_File_Version_Fields(2);
  EXPECT_TRUE(test::FakeHeader::get().set_order.empty());
}

TEST_F(ModelVersionTest, CheckFileVersions) {
  struct Case {
    int item;
    const char* text;
    const char* message;  // null: accepted
  } cases[] = {
      {56, "10.0", nullptr},
      {56, "10.1", nullptr},
      {56, "10.2", msg::kNodeFileNewer},
      {56, "", nullptr},
      {56, "9.0", nullptr},
      {55, "10.2", msg::kPipeFileNewer},
      {55, "11", msg::kPipeFileNewer},
      {90, "9.1", nullptr},
      {90, "10.0", nullptr},
      {90, "10.1", msg::kFittingFileNewer},
      {91, "9.1", nullptr},
      {91, "10.0", msg::kVertexFileNewer},
      {57, "10.0", nullptr},
      {57, "", nullptr},
      {57, "10.1", msg::kCustomerFileNewer},
      {53, "99", nullptr},  // user graphics test their own version
      {54, "99", nullptr},
      {58, "99", nullptr},
  };
  for (const auto& c : cases) {
    test::FakeHeader::install();
    nv::platform::reset_hooks();
    test::FakeHeader::get().items[c.item] = c.text;
    EXPECT_EQ(Check_File_Versions(), c.message == nullptr) << c.item << " " << c.text;
    if (c.message) {
      ASSERT_EQ(recorded_messages().size(), 1u);
      EXPECT_EQ(recorded_messages()[0].text, c.message);
      EXPECT_EQ(recorded_messages()[0].title, "Norvanta Error...");
    } else {
      EXPECT_TRUE(recorded_messages().empty());
    }
  }
  // The first refusal ends the test: nodes before pipes.
  test::FakeHeader::install();
  nv::platform::reset_hooks();
  test::FakeHeader::get().items[56] = "12";
  test::FakeHeader::get().items[55] = "12";
  EXPECT_FALSE(Check_File_Versions());
  ASSERT_EQ(recorded_messages().size(), 1u);
  EXPECT_EQ(recorded_messages()[0].text, msg::kNodeFileNewer);
}

}  // namespace
}  // namespace nv::model
