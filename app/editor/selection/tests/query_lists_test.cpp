// The relation box by field: the list each class's fields take, the
// class's last relation selected again, attribute fields by data type.
#include "editor/selection/query_lists.h"

#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"

namespace nv::editor::test {
namespace {

using nv::lists::MemoryList;

class QueryListsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_query_memory();
    reset_query_seams();
  }
  void TearDown() override {
    reset_query_memory();
    reset_query_seams();
    EditorTest::TearDown();
  }
};

TEST_F(QueryListsTest, RelationsByFieldAndTheLastOneSelected) {
  const std::vector<std::string> text{"=", "<>", "Like", "Not Like", "Starts With", "Ends With"};
  const std::vector<std::string> number{"=", "<>", "<", ">", "<=", ">=", "Min", "Max"};
  const std::vector<std::string> yes_no{"=", "<>"};
  struct Case {
    int16_t field;
    const std::vector<std::string>* want;
  } cases[] = {{43, &text},    {7, &text},     {9, &number},   {12, &number},  {4, &yes_no},
               {115, &yes_no}, {301, &text},   {302, &number}, {373, &yes_no}, {405, &text},
               {404, &number}, {432, &yes_no}, {601, &text},   {603, &number}, {605, &yes_no}};
  for (const Case& c : cases) {
    MemoryList box(MemoryList::Kind::DropDown);
    Fill_Operator_List(c.field, box);
    EXPECT_EQ(box.captions(), *c.want) << c.field;
  }
  MemoryList box(MemoryList::Kind::DropDown);
  Fill_Operator_List(631, box);  // replacement text: "=" only
  EXPECT_EQ(box.captions(), std::vector<std::string>{"="});
  // The class's last relation; user text always opens on "=".
  query_memory().Last_Query[0].relation = 6;
  query_memory().Last_Query[2].relation = 11;
  Fill_Operator_List(12, box);
  EXPECT_EQ(box.text(), "Max");
  Fill_Operator_List(43, box);  // no Max among the text relations: the first
  EXPECT_EQ(box.text(), "=");
  Fill_Operator_List(405, box);
  EXPECT_EQ(box.text(), "Ends With");
  Fill_Operator_List(601, box);
  EXPECT_EQ(box.text(), "=");
  // Attribute fields: by data type; a CSV customer table is text; a type
  // that cannot be read leaves the box as it was.
  query_seams().Att_File_Type = [](int16_t kind) { return int16_t(kind == 0 ? 11 : 2); };
  query_seams().Att_Field_Type = [](int16_t, int32_t k) { return int16_t(k == 1 ? 10 : k == 2 ? 7 : -1); };
  Fill_Operator_List(1002, box);
  EXPECT_EQ(box.captions(), text);
  Fill_Operator_List(2002, box);
  EXPECT_EQ(box.captions(), number);
  Fill_Operator_List(2001, box);
  EXPECT_EQ(box.captions(), text);
  Fill_Operator_List(2003, box);
  EXPECT_EQ(box.captions(), text);  // unchanged
  EXPECT_EQ(box.text(), "=");
}

}  // namespace
}  // namespace nv::editor::test
