// The find commands: typed answers against the record found (prefixes,
// case, deleted records, record numbers), the remembered texts, the
// flags moved from the last find, a cancel, the not-found messages, and
// where the view goes with and without zoom on find.
#include <gtest/gtest.h>

#include "base/model_io.h"
#include "data/attributes/att_types.h"
#include "editing/edit_fields.h"
#include "editor/find_items.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"

namespace nv::editor::test {
namespace {

class FindTest : public EditTest {
 protected:
  std::vector<std::pair<int32_t, int16_t>> shown;
  std::vector<int16_t> routed;
  void SetUp() override {
    EditTest::SetUp();
    reset_find_memory();
    // Eight nodes on a line, 10 apart; pipes 1-2, 3-4, ..., 7-8; two
    // customers.
    std::vector<std::pair<double, double>> nodes;
    for (int32_t i = 0; i < 8; ++i) nodes.push_back({10.0 * i, 0});
    make_model(nodes, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 2);
    const char* names[] = {"A", "B", "MAIN ST   ", "DOOR", "NEXTDOOR", "C", "OLD MAIN", "D"};
    for (int32_t n = 1; n <= 8; ++n) set_nd_text(n, 301, names[n - 1]);
    const char* links[] = {"L-100", "L-200", "X-100", "L-300"};
    for (int32_t p = 1; p <= 4; ++p) set_pd_text(p, 43, links[p - 1]);
    auto& l = nv::model::header_globals().Coord_Limits;
    l = {-1000, 1000, -1000, 1000};
    set_pictures(600, 400);
    set_view(0, -5, 20, 75, -20);
    editor_seams().Show_Item_In_Data_Panel = [this](int32_t r, int16_t k, int16_t) {
      shown.push_back({r, k});
    };
  }
  void TearDown() override {
    editor_seams().Show_Item_In_Data_Panel = nullptr;
    EditTest::TearDown();
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
  int32_t find_node_by(const std::string& answer) {
    type(answer);
    int32_t r = 0;
    std::string name;
    CMD_Find_Node(0, r, name);
    return Found_Node();
  }
};

TEST_F(FindTest, NodeNamesByTheirPrefixes) {
  struct Case {
    const char* answer;
    int32_t found;
  };
  // In order: each NEXT starts after the hit before it.
  const Case cases[] = {
      {"LIKE MAIN", 3},     {"NEXT LIKE MAIN", 7}, {"NEXT LIKE MAIN", 3},  // round again
      {"main st", 3},                                                      // case and trailing blanks
      {"NEXTDOOR", 4},                                                     // NEXT then DOOR
      {"NEXT NEXTDOOR", 5}, {"LIKE NEXTDOOR", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_node_by(c.answer), c.found) << c.answer;
    EXPECT_EQ(nd(c.found, 367), 1) << c.answer;
  }
  // Only one node keeps the find flag.
  int flagged = 0;
  for (int32_t n = 1; n <= 8; ++n) flagged += nd(n, 367) == 1;
  EXPECT_EQ(flagged, 1);
  EXPECT_EQ(find_memory().Node_Name_Text, "LIKE NEXTDOOR");
}

TEST_F(FindTest, NodeNotFoundAsksAgainWithTheTextAndACancelLeavesNoFlag) {
  EXPECT_EQ(find_node_by("B"), 2);
  type("NOWHERE");
  cancel();
  int32_t r = 0;
  std::string name;
  CMD_Find_Node(0, r, name);
  EXPECT_EQ(last_message(), "Node Not Found...");
  EXPECT_EQ(last_prompt(), "Name Of Node To Find");
  EXPECT_EQ(edit_state().Prompts.size() >= 2, true);
  EXPECT_EQ(Found_Node(), 0);
  EXPECT_EQ(nd(2, 367), 0);  // the old flag went before the question
  // A deleted node is not found by name, but by its record number.
  set_nd(4, 332, -1);
  type("DOOR");
  cancel();
  CMD_Find_Node(0, r, name);
  EXPECT_EQ(Found_Node(), 0);
  type("4");
  r = 0;
  CMD_Find_Node(4, r, name);
  EXPECT_EQ(Found_Node(), 4);
}

TEST_F(FindTest, RecordAnswers) {
  const std::string bad_record = "Invaild Record Number - Try Again...";
  // A text that is no number is refused naming the prompt's field.
  const std::string no_number =
      "Invalid Number For The Record Number Of Node To Find - Enter A Numeric Value...";
  struct Case {
    const char* answer;
    int32_t found;  // 0: warned, then cancelled
    const std::string& words;
  };
  // A typed record is one number whole: "12abc" is no record 12. (The
  // prompt line holds no line end, and its comma parts a point.)
  const Case cases[] = {{"0", 0, bad_record},      {"-3", 0, bad_record},  {"9", 0, bad_record},
                        {"", 0, bad_record},       {"2.5", 2, bad_record}, {"3.5", 4, bad_record},
                        {" 7 ", 7, bad_record},    {" 12 ", 0, bad_record}, {"12abc", 0, no_number},
                        {"7abc", 0, no_number},    {"+-1", 0, no_number},  {"1e400", 0, no_number},
                        {"nan", 0, no_number}};
  for (const Case& c : cases) {
    nv::platform::recorded_messages().clear();
    type(c.answer);
    if (c.found == 0) cancel();
    int32_t r = 0;
    std::string name;
    CMD_Find_Node(4, r, name);
    EXPECT_EQ(Found_Node(), c.found) << c.answer;
    if (c.found == 0) {
      EXPECT_EQ(last_message(), c.words) << c.answer;
    }
  }
  // Twelve customers: "12abc" is refused and asked again, 12 finds the
  // twelfth; an empty answer asks again without a word.
  make_model({{0, 0}, {10, 0}}, {{1, 2}}, 12);
  nv::platform::recorded_messages().clear();
  type("");
  type("12abc");
  type("12");
  int32_t r = 0;
  CMD_Find_Cust(4, r);
  EXPECT_EQ(Found_Cust(), 12);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(last_message(),
            "Invalid Number For The Record Number Of Customer To Find - Enter A Numeric Value...");
  EXPECT_EQ(cd(12, 446), 1);
  // At the pipe record prompt an empty answer ends the command.
  type("");
  r = 0;
  CMD_Find_Pipe(4, r);
  EXPECT_EQ(Found_Pipe(), 0);
}

TEST_F(FindTest, CallersRecordsAreCheckedAndShown) {
  int32_t r = 3;
  std::string name;
  CMD_Find_Node(4, r, name);
  EXPECT_EQ(Found_Node(), 3);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<int32_t, int16_t>{3, 2}));
  // A record beyond the model finds nothing and flags nothing.
  r = 99;
  CMD_Find_Node(4, r, name);
  EXPECT_EQ(Found_Node(), 0);
  r = 9;
  CMD_Find_Pipe(4, r);
  EXPECT_EQ(Found_Pipe(), 0);
  // A caller's name that matches nothing ends silently.
  nv::platform::recorded_messages().clear();
  name = "NOBODY";
  r = 0;
  CMD_Find_Node(0, r, name);
  EXPECT_EQ(Found_Node(), 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

// A find's marker on the item it found, and its removal by the next find,
// leave a saved model saved: nothing of its data changed.
TEST_F(FindTest, AFindsMarkerIsNoChangeToTheModel) {
  int16_t& saved = nv::shell::model_io_state().Model_Saved;
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "saved" : "changed");
    saved = before ? 1 : 0;
    std::string name;
    for (int32_t record : {3, 5, 99}) {
      int32_t r = record;
      CMD_Find_Node(4, r, name);
      r = record > 4 ? 1 : 2;
      CMD_Find_Pipe(4, r);
      r = 1;
      CMD_Find_Cust(4, r);
      EXPECT_EQ(saved, before ? 1 : 0) << "after finding record " << record;
    }
  }
}

TEST_F(FindTest, PipesByLinkIdAndInternalId) {
  int32_t r = 0;
  type("LIKE 100");
  CMD_Find_Pipe(1, r);
  EXPECT_EQ(Found_Pipe(), 1);
  type("NEXT LIKE 100");
  CMD_Find_Pipe(1, r);
  EXPECT_EQ(Found_Pipe(), 3);
  EXPECT_EQ(pd(1, 99), 0);
  EXPECT_EQ(pd(3, 99), 1);
  // The internal ID of pipe 2.
  type(std::to_string(int32_t(pd(2, 1))));
  CMD_Find_Pipe(0, r);
  EXPECT_EQ(Found_Pipe(), 2);
  type("L-999");
  cancel();
  CMD_Find_Pipe(1, r);
  EXPECT_EQ(last_message(), "Pipe Not Found...");
  EXPECT_EQ(Found_Pipe(), 0);
  EXPECT_EQ(pd(2, 99), 0);
  // The method prompt: a chosen entry is remembered, a cancel finds none.
  type("Record Number");
  type("4");
  CMD_Find_Pipe(-1, r);
  EXPECT_EQ(Found_Pipe(), 4);
  EXPECT_EQ(find_memory().Pipe_Method, 4);
  cancel();
  CMD_Find_Pipe(-1, r);
  EXPECT_EQ(Found_Pipe(), 0);
  EXPECT_EQ(pd(4, 99), 0);
}

TEST_F(FindTest, AnIdThatIsNoNumberIsRefusedAndAskedAgain) {
  // An internal ID read by its leading part took "2abc" as the record of
  // ID 2; it is refused, and a cancel at the prompt asked again finds none.
  const std::string pipe_two = std::to_string(int32_t(pd(2, 1))) + "abc";
  type(pipe_two);
  cancel();
  int32_t r = 0;
  CMD_Find_Pipe(0, r);
  EXPECT_EQ(last_message(),
            "Invalid Number For The Internal ID Number Of Pipe To Find - Enter A Numeric Value...");
  EXPECT_EQ(Found_Pipe(), 0);
  type("abc");
  cancel();
  CMD_Find_Cust(0, r);
  EXPECT_EQ(last_message(),
            "Invalid Number For The Internal ID Number Of Customer To Find - Enter A Numeric Value...");
  EXPECT_EQ(Found_Cust(), 0);
  type(std::to_string(int32_t(cd(2, 401))) + "abc");
  cancel();
  CMD_Find_Cust(0, r);
  EXPECT_EQ(last_message(),
            "Invalid Number For The Internal ID Number Of Customer To Find - Enter A Numeric Value...");
  EXPECT_EQ(Found_Cust(), 0);
  type("999999");
  cancel();
  CMD_Find_Cust(0, r);
  EXPECT_EQ(last_message(), "Customer Not Found...");
  type(std::to_string(int32_t(cd(2, 401))));
  CMD_Find_Cust(0, r);
  EXPECT_EQ(Found_Cust(), 2);
  // Cancelling the method prompt keeps the customer found before.
  cancel();
  CMD_Find_Cust(-1, r);
  EXPECT_EQ(Found_Cust(), 2);
  EXPECT_EQ(cd(2, 446), 1);
}

TEST_F(FindTest, AddressSearchesNeedATableAndItsAddressField) {
  auto& pipes = nv::data::att_state().kinds[size_t(nv::data::kAttPipe)].settings;
  int32_t r = 0;
  // No table of a searchable type: nothing is asked or said.
  pipes.File_Type = 0;
  CMD_Find_Pipe(2, r);
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  pipes.File_Type = 2;
  pipes.Desc_Field.clear();
  CMD_Find_Pipe(2, r);
  EXPECT_EQ(last_message(), "Address Field Not Defined...");
  // An empty answer ends the search and is remembered.
  pipes.Desc_Field = "ADDRESS";
  find_memory().Pipe_Address = "OLD";
  type("");
  CMD_Find_Pipe(2, r);
  EXPECT_EQ(find_memory().Pipe_Address, "");
  EXPECT_EQ(Found_Pipe(), 0);
}

TEST_F(FindTest, WhereTheViewGoes) {
  auto& opt = nv::model::graphic_settings().Drawing_Options;
  // Zoom on find off: inside the view only a repaint, on the edge Zoom To
  // Fit through the router.
  opt[36] = 0;
  std::vector<std::string> calls;
  editor_seams().on_call = [&calls](const MethodCall& c) { calls.push_back(c.name); };
  editor_seams().methods["CMD_Zoom_All"] = [](MethodCall&) {};
  Show_Found_Item(30, 0, 0);
  EXPECT_TRUE(calls.empty());
  Show_Found_Item(75, 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"CMD_Zoom_All"});
  editor_seams().on_call = nullptr;
  // On: the view keeps its size and centres on the item, held inside the
  // limits at the edge.
  opt[36] = 1;
  set_view(0, -5, 20, 75, -20);
  Show_Found_Item(500, 100, 0);
  const ViewExtents& e = view_state().View_Extents[0];
  EXPECT_NEAR(e.Left, 500 - 40, 1e-3);
  EXPECT_NEAR(e.Top, 100 + 20, 1e-3);
  EXPECT_NEAR(e.Right - e.Left, 80, 1e-3);
  set_view(0, -5, 20, 75, -20);
  Show_Found_Item(-990, 990, 0);
  EXPECT_NEAR(e.Left, -1000, 1e-3);
  EXPECT_NEAR(e.Top, 1000, 1e-3);
}

}  // namespace
}  // namespace nv::editor::test
