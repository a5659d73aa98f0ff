// Relate index: the .rdx file, entries, search by key and the record writer.
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

// One 336-byte record: key 40, text 256, value 40, each NUL-padded.
Rec rdx_record(const std::string& key, const std::string& text, const std::string& value) {
  Rec r(336);
  r.raw(0, key.substr(0, 40)).raw(40, text.substr(0, 256)).raw(296, value.substr(0, 40));
  return r;
}

void write_rdx(const std::string& path, const std::vector<Rec>& recs) {
  std::vector<unsigned char> out;
  for (const Rec& r : recs) out.insert(out.end(), r.bytes().begin(), r.bytes().end());
  write_bytes(path, out);
}

class RelateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeModel();
    model = dir.path("net");
  }
  void TearDown() override { FreeModel(); }
  ScratchDir dir;
  std::string model;
};

TEST_F(RelateTest, CountZeroGivesOneEmptyRecordWithoutAFile) {
  EXPECT_EQ(ReadRdx(0, model.c_str()), 0);
  const auto* r = GetRdxAddress();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r[0].key, "");
  EXPECT_STREQ(r[0].text, "");
}

TEST_F(RelateTest, ReadsEntriesInOrder) {
  std::string key40(40, 'K');
  write_rdx(model + ".rdx",
            {rdx_record("N1", "other model", "M1"), rdx_record(key40, std::string(256, 't'), "V2"),
             rdx_record("N3", "", std::string(40, 'v'))});
  ASSERT_EQ(ReadRdx(3, model.c_str()), 0);
  const auto* r = GetRdxAddress();
  EXPECT_STREQ(r[1].key, "N1");
  EXPECT_STREQ(r[1].text, "other model");
  EXPECT_STREQ(r[1].value, "M1");
  // A key of the full 40 characters reads whole and leaves the next fields.
  EXPECT_EQ(std::string(r[2].key), key40);
  EXPECT_EQ(std::string(r[2].text), std::string(256, 't'));
  EXPECT_STREQ(r[2].value, "V2");
  EXPECT_EQ(std::string(r[3].value), std::string(40, 'v'));
  EXPECT_STREQ(r[0].key, "");
}

TEST_F(RelateTest, LineFeedInsideAFieldEndsItButMovesNothing) {
  write_rdx(model + ".rdx", {rdx_record("AB\nCD", "text\nrest", "val"), rdx_record("N2", "t2", "v2")});
  ASSERT_EQ(ReadRdx(2, model.c_str()), 0);
  const auto* r = GetRdxAddress();
  EXPECT_STREQ(r[1].key, "AB");
  EXPECT_STREQ(r[1].text, "text");
  EXPECT_STREQ(r[1].value, "val");
  EXPECT_STREQ(r[2].key, "N2");
  EXPECT_STREQ(r[2].value, "v2");
}

TEST_F(RelateTest, MissingOrShortFile) {
  EXPECT_EQ(ReadRdx(2, model.c_str()), -2);
  const auto* r = GetRdxAddress();
  ASSERT_NE(r, nullptr);  // the array exists, empty
  EXPECT_STREQ(r[2].key, "");
  write_rdx(model + ".rdx", {rdx_record("N1", "t", "v")});
  EXPECT_EQ(ReadRdx(3, model.c_str()), -3);
  EXPECT_STREQ(GetRdxAddress()[1].key, "N1");
  EXPECT_STREQ(GetRdxAddress()[3].key, "");
  EXPECT_EQ(ReadRdx(-1, model.c_str()), -1);
}

TEST_F(RelateTest, PutStoresWithinTheArray) {
  ASSERT_EQ(ReadRdx(2, model.c_str()), -2);
  EXPECT_EQ(PutRdx(0, "K", "T", "V"), 0);
  EXPECT_STREQ(GetRdxAddress()[0].key, "");
  EXPECT_EQ(PutRdx(3, "K", "T", "V"), 0);
  EXPECT_EQ(PutRdx(-1, "K", "T", "V"), 0);
  EXPECT_EQ(PutRdx(2, std::string(50, 'k').c_str(), "T", "V"), 2);
  EXPECT_EQ(std::string(GetRdxAddress()[2].key), std::string(40, 'k'));
  EXPECT_STREQ(GetRdxAddress()[2].text, "T");
}

TEST_F(RelateTest, FindByKeyTrimsAndMatchesExactly) {
  ASSERT_EQ(ReadRdx(3, model.c_str()), -2);
  PutRdx(1, "Alpha", "model a", "a1");
  PutRdx(2, "Beta  \t", "model b", "b1");
  PutRdx(3, "beta", "model c", "c1");
  char text[257] = "", value[41] = "";
  EXPECT_EQ(FindRdx(3, "Beta", text, value), 2);
  EXPECT_STREQ(text, "model b");
  EXPECT_STREQ(value, "b1");
  // The stored key is trimmed in place by the search.
  EXPECT_STREQ(GetRdxAddress()[2].key, "Beta");
  EXPECT_EQ(FindRdx(3, "beta  ", text, value), 3);
  EXPECT_EQ(FindRdx(3, "Gamma", text, value), 0);
  EXPECT_EQ(FindRdx(0, "Alpha", text, value), 0);
  EXPECT_EQ(FindRdx(2, "beta", text, value), 0);   // only the first count entries
  EXPECT_EQ(FindRdx(99, "beta", text, value), 3);  // never past the array
  EXPECT_EQ(FindRdx(3, (std::string(40, 'x') + "Alpha").c_str(), text, value), 0);
}

TEST_F(RelateTest, RecordWriterWritesTheFileLayout) {
  ASSERT_EQ(ReadRdx(2, model.c_str()), -2);
  PutRdx(1, "N1", "related", "R1");
  std::string out = dir.path("out.rdx");
  std::FILE* f = std::fopen(out.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(WriteRdxRecord(f, 0), 0);
  EXPECT_EQ(WriteRdxRecord(f, 1), 1);
  EXPECT_EQ(WriteRdxRecord(f, 3), 0);
  std::fclose(f);
  auto b = read_bytes(out);
  ASSERT_EQ(b.size(), 336u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 3), std::string("N1\0", 3));
  EXPECT_EQ(std::string(b.begin() + 40, b.begin() + 47), "related");
  EXPECT_EQ(b[47], 0);
  EXPECT_EQ(std::string(b.begin() + 296, b.begin() + 298), "R1");
  EXPECT_EQ(b[335], 0);
  // And it reads back.
  std::filesystem::copy_file(out, model + ".rdx");
  ASSERT_EQ(ReadRdx(1, model.c_str()), 0);
  EXPECT_STREQ(GetRdxAddress()[1].text, "related");
}

}  // namespace
