// Drawing links: every kind's prompts, defaults, stored fields and end-node
// flags; the facility table's pressure units; a cancel at every prompt of
// every kind leaving the model, the result and the solution state; the
// last end point; the repeating command.
#include <gtest/gtest.h>

#include "base/unit_factors.h"
#include "editing/undo_restore.h"
#include "editor/add_links.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

class AddLinkTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // A pipe from (0,0) to (100,0).
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1), set_nd_text(n, 304, "PSIG"), set_nd(n, 362, 1);
    set_pd(1, 32, 1);
    set_pd(1, 9, 100);
    set_pd(1, 94, 1);
    DefaultFac();
    GetPXYAddress()[1].Active = 1;
    set_pictures(400, 400);
    set_view(0, -50, 250, 450, -250);
    bind_edit_methods(editor_seams().methods);
    nv::shell::helper_globals().Solution_Current = 1;
    start_undo();
  }
  void run(int16_t kind) {
    int16_t k = kind, step = 1;
    CMD_Add_Pipe(k, step);
  }
  // Draws a link of the kind from (300, 0) to (400, 0), its data prompts
  // given the answers.
  void draw(int16_t kind, const std::vector<std::string>& typed) {
    nv::model::defaults_state().Item_Default_Values[0] = "";
    click(300, 0);
    click(400, 0);
    for (const std::string& a : typed) type(a);
    run(kind);
  }
  int32_t last_pipe() { return int32_t(pd(0, 100)); }
  std::vector<std::string> prompts() {
    auto p = edit_state().Prompts;
    edit_state().Prompts.clear();
    return p;
  }
};

struct KindCase {
  int16_t kind;
  std::vector<std::string> answers;  // the data prompts' typed answers
  std::vector<std::string> prompts;  // the data prompts
  int16_t from303, from306, to303, to306;
};

TEST_F(AddLinkTest, EveryKindPromptsStoresAndSetsItsNodes) {
  const KindCase cases[] = {
      {0, {}, {}, 0, 1, 0, 1},
      {1,
       {"R-2", "PSIG", "55", "0"},
       {"Regulator Size & Type", "Set Pressure Units", "Set Pressure, PSIG", "Facility Type"},
       1,
       0,
       0,
       0},
      {2,
       {"C-1", "1", "80"},
       {"Compressor Size & Type", "Control Style", "Control Pressure, PSIG"},
       1,
       0,
       0,
       0},
      {3, {"V-4", "75"}, {"Valve Size & Type", "Valve Opening, %"}, 1, 0, 1, 0},
      {4, {"W-1", "900"}, {"Well Type", "Shut-In Pressure, PSIG"}, 0, 1, 1, 0},
      {5, {"F-9"}, {"Fitting Size & Type"}, 1, 0, 1, 0},
  };
  for (const KindCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kind);
    draw(c.kind, c.answers);
    EXPECT_EQ(dialog_result(), 0);
    EXPECT_EQ(prompts(), c.prompts);
    const int32_t L = last_pipe();
    ASSERT_EQ(L, 2);
    EXPECT_EQ(pd(L, 4), c.kind);
    EXPECT_EQ(pd(L, 32), 1);
    const int32_t F = pdi(L, 81), T = pdi(L, 82);
    EXPECT_EQ(nd(F, 321), 300);
    EXPECT_EQ(nd(T, 321), 400);
    EXPECT_EQ(nd(F, 332), 1);
    EXPECT_EQ(nd(T, 332), 1);
    if (c.kind != 0) {
      EXPECT_EQ(pd_text(L, 7), c.answers[0]);
      EXPECT_EQ(nd(F, 303), c.from303);
      EXPECT_EQ(nd(F, 306), c.from306);
      EXPECT_EQ(nd(T, 303), c.to303);
      EXPECT_EQ(nd(T, 306), c.to306);
    }
    switch (c.kind) {
      case 1:
        EXPECT_FLOAT_EQ(float(pd(L, 9)), 55);
        EXPECT_EQ(pd_text(L, 10), "PSIG");
        EXPECT_DOUBLE_EQ(pd(L, 94), nv::shell::Get_Unit_Factor("PUS", "PSIG"));
        EXPECT_EQ(nd_text(T, 304), "PSIG");
        break;
      case 2:
        EXPECT_FLOAT_EQ(float(pd(L, 9)), 80);
        EXPECT_EQ(pd(L, 5), 1);
        EXPECT_EQ(pd_text(L, 10), "PSIG");
        break;
      case 3:
        EXPECT_FLOAT_EQ(float(pd(L, 9)), 75);
        break;
      case 4:
        EXPECT_EQ(pd(L, 9), 1);
        EXPECT_EQ(nd(F, 302), 900);
        break;
      default:
        break;
    }
    // One command, one undo step: its nodes, the link and its fields.
    EXPECT_EQ(undo_state().Undo_Cursor, 1);
  }
}

// A prompt's answer is held to its field's range where it is typed: a text
// that is no number, or a value past the solve's range, is said in the
// boxes' words and asked again, and the link keeps only what it takes (a
// set pressure of 99999 psig was stored and refused by the solve, "abc" and
// "1e39" stored as 0, "1,5" as 1, a valve opening of 500 % as typed).
TEST_F(AddLinkTest, EveryDataPromptHoldsItsAnswerToItsRange) {
  // Letters are refused naming the prompt's field, its unit dropped.
  const auto invalid = [](const char* field) {
    return "Invalid Number For The " + std::string(field) + " - Enter A Numeric Value...";
  };
  auto out = [](const char* what, const char* item, const char* typed) {
    return std::string(what) + " Out Of Range (" + typed + ") - The " + item + " Keeps Its " + what + "...";
  };
  const struct {
    int16_t kind;
    std::vector<std::string> answers;
    std::vector<std::string> said;
    double stored;
  } cases[] = {
      {1,
       {"R-2", "PSIG", "99999", "abc", "1e39", "1,5", "", "55", "0"},
       {out("Set Pressure", "Regulator", "99999"), invalid("Set Pressure"),
        out("Set Pressure", "Regulator", "1e39"), invalid("Set Pressure"), invalid("Set Pressure")},
       55},
      {2, {"C-1", "1", "1e30", "80"}, {out("Set Pressure", "Compressor", "1e30")}, 80},
      {3,
       {"V-4", "500", "-5", "abc", "75"},
       {out("Valve Opening", "Valve", "500"), out("Valve Opening", "Valve", "-5"), invalid("Valve Opening")},
       75},
      {4, {"W-1", "1e30", "900"}, {out("Pressure", "Node", "1e30")}, 900},
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kind);
    nv::platform::recorded_messages().clear();
    draw(c.kind, c.answers);
    EXPECT_EQ(dialog_result(), 0);
    std::vector<std::string> said;
    for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
    EXPECT_EQ(said, c.said);
    const int32_t L = last_pipe();
    ASSERT_EQ(L, 2);
    EXPECT_FLOAT_EQ(float(c.kind == 4 ? nd(pdi(L, 81), 302) : pd(L, 9)), float(c.stored));
  }
}

// A link drawn longer than a hundred feet: its length is a pipe's and a
// fitting's only. A valve was given the drawn length as its opening before
// any was asked ("Valve Opening Out Of Range (400)"), a regulator, a
// compressor and a well took it as their pressure or coefficient until
// their prompt replaced it.
TEST_F(AddLinkTest, ANewLinkGetsNoValueOfAnotherKind) {
  const struct {
    int16_t kind;
    std::vector<std::string> answers;
    double stored;  // field 9 at the end
  } cases[] = {
      {0, {}, 400},           {1, {"R-2", "PSIG", "55", "0"}, 55},
      {2, {"C-1", "0"}, 0},   {3, {"V-4", "75"}, 75},
      {4, {"W-1", "900"}, 1}, {5, {"F-9"}, 400},
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kind);
    nv::platform::recorded_messages().clear();
    nv::model::defaults_state().Item_Default_Values[0] = "";
    click(300, 0);
    click(700, 0);
    // What field 9 holds when the first data prompt asks.
    double at_first_prompt = -1;
    bool first = true;
    for (const std::string& a : c.answers)
      answers.push_back([this, a, &at_first_prompt, &first] {
        if (first) at_first_prompt = pd(last_pipe(), 9), first = false;
        edit_state().Typed_Text = a;
        wait_state().Click_State = 2;
      });
    run(c.kind);
    EXPECT_EQ(dialog_result(), 0);
    EXPECT_TRUE(nv::platform::recorded_messages().empty()) << nv::platform::recorded_messages().front().text;
    const int32_t L = last_pipe();
    ASSERT_EQ(L, 2);
    if (c.kind != 0 && c.kind != 5) {
      EXPECT_EQ(at_first_prompt, 0) << "a length in another kind's field";
    }
    EXPECT_FLOAT_EQ(float(pd(L, 9)), float(c.stored));
    EXPECT_FLOAT_EQ(float(pd(L, 119)), 400);  // the drawn length all the same
  }
}

TEST_F(AddLinkTest, TheDefaultsOfEachKind) {
  const std::vector<std::vector<std::string>> defaults = {
      {}, {"Universal", "PSIG", "", "0"}, {"Adiabatic", "1", ""}, {"", "100"}, {"Sample", ""}, {""}};
  for (int16_t kind = 1; kind <= 5; ++kind) {
    SetUp();
    SCOPED_TRACE(kind);
    std::vector<std::string> seen;
    click(300, 0);
    click(400, 0);
    for (size_t i = 0; i < defaults[size_t(kind)].size(); ++i) {
      answers.push_back([&seen] {
        seen.push_back(edit_state().Typed_Text);  // what the prompt offered, taken as it is
        wait_state().Click_State = 2;
      });
      // An empty pressure is no number: said, and asked again.
      const bool empty_pressure = (kind == 1 && i == 2) || (kind == 2 && i == 2) || (kind == 4 && i == 1);
      if (empty_pressure && kind == 4) cancel();  // a shut-in pressure left unanswered is none
      if (empty_pressure && kind != 4) type("25");
    }
    run(kind);
    EXPECT_EQ(seen, defaults[size_t(kind)]);
    EXPECT_EQ(dialog_result(), 0);
    if (kind == 3) {
      EXPECT_FLOAT_EQ(float(pd(2, 9)), 100);
    }
    if (kind == 1) {
      EXPECT_EQ(pd_text(2, 7), "Universal");
    }
  }
}

TEST_F(AddLinkTest, ACompressorWithoutControlAndAWellWithoutPressure) {
  click(300, 0);
  click(400, 0);
  type("C-1");
  type("0");
  run(2);
  EXPECT_EQ(pd(2, 9), 0);
  EXPECT_EQ(pd_text(2, 10), "");
  EXPECT_EQ(prompts().size(), 2u);
  click(300, 100);
  click(400, 100);
  type("W-1");
  cancel();
  run(4);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(pd(3, 9), 1);
  EXPECT_EQ(nd(pdi(3, 81), 302), 0);
}

TEST_F(AddLinkTest, ACancelAtEveryPromptLeavesTheModel) {
  const int prompts_of[] = {2, 6, 5, 4, 4, 3};
  for (int16_t kind = 0; kind <= 5; ++kind) {
    for (int at = 0; at < prompts_of[kind]; ++at) {
      if (kind == 4 && at == 3) continue;  // the shut-in pressure: cancelled is 0 and goes on
      SetUp();
      SCOPED_TRACE(testing::Message() << "kind " << kind << " prompt " << at);
      const StoreSnapshot before = take_snapshot();
      const char* answers[] = {"A", "PSIG", "5", "0", "1"};
      for (int i = 0; i < at; ++i) {
        if (i == 0)
          click(300, 0);
        else if (i == 1)
          click(400, 0);
        else
          type(kind == 2 && i == 3 ? "1" : answers[i - 2]);
      }
      cancel();
      run(kind);
      EXPECT_EQ(dialog_result(), -1);
      EXPECT_SNAPSHOT_EQ(before, take_snapshot());
      EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
      EXPECT_EQ(Cmd_Active(), 0);
    }
  }
  // With data entry on: a cancel at "Enter The New Pipe Data" takes the
  // link and its new nodes back.
  SetUp();
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  const StoreSnapshot before = take_snapshot();
  click(300, 0);
  right_click();  // the From node's data: continue
  click(400, 0);
  right_click();
  cancel();
  run(0);
  EXPECT_EQ(prompts().back(), "Enter The New Pipe Data - Or Right-Click To Finish...");
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(AddLinkTest, FacilityTableUnitsAndTheLastEndPoint) {
  // The end node takes its units from the link's facility type and keeps a
  // negative factor.
  set_nd(2, 362, -1);
  set_nd_text(2, 304, "Facility Table");
  click(100, 0);
  click(200, 50);
  run(0);
  EXPECT_EQ(pdi(2, 81), 2);
  const std::string units = nd_text(2, 304);
  EXPECT_NE(units, "Facility Table");
  EXPECT_DOUBLE_EQ(nd(2, 362), -nv::shell::Get_Unit_Factor("PUS", units));
  // The next From prompt offers the last To point; a prompt answered in
  // between takes the offer away.
  EXPECT_EQ(wait_state().Default_Coords_Set, 1);
  EXPECT_EQ(last_end_default(), "200.000, 50.000");
  click(200, 50);
  cancel();
  run(0);
  EXPECT_EQ(last_end_default(), "");
}

TEST_F(AddLinkTest, TheRepeatingCommandChainsPipesAndPutsTheOptionBack) {
  nv::model::graphic_settings().Drawing_Options[30] = 1;
  click(300, 0);
  click(400, 0);
  click(400, 0);  // the last end: the existing node there
  click(400, 100);
  cancel();
  CMD_Add_Multi_2Pt();
  EXPECT_EQ(pipe_count(), 3);
  EXPECT_EQ(pdi(3, 81), pdi(2, 82));
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[30], 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 2);
  // Cancelled at once: nothing added, the option back.
  cancel();
  CMD_Add_Multi_2Pt();
  EXPECT_EQ(pipe_count(), 3);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[30], 1);
}

}  // namespace
}  // namespace nv::editor::test
