// Nodes of an exported drawing and the symbols drawn on links.
#include "exchange/dxf/dxf_nodes.h"

#include <gtest/gtest.h>

#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"

namespace nv::exchange::test {
namespace {

// Only text closed by CR LF becomes an entry; anything after the last pair is dropped. As codes
// and values alternate, even indexes hold group codes and odd ones their values.
std::vector<std::string> lines_of(const std::string& t) {
  std::vector<std::string> out;
  std::size_t at = 0, e = 0;
  while ((e = t.find("\r\n", at)) != std::string::npos) out.push_back(t.substr(at, e - at)), at = e + 2;
  return out;
}

class DxfNodes : public nv::editor::test::EditTest {
 protected:
  DxfExportRun run;
  // The base SetUp runs before the model is made and the node fields are filled in. Node 1 gets 5
  // in field 313, which comes out as its Z, so one symbol has a height to check.
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::test::make_model({{10, 0}, {20, 0}, {30, 0}, {40, 0}}, {{1, 2}, {2, 3}, {3, 4}});
    ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
    for (int32_t n = 1; n <= 4; ++n) SetNdtVal(n, 328, "", -1), SetNdtVal(n, 330, "", 3);
    SetNdtVal(1, 313, "", 5);
    run.options[0] = "2";
    run.options[9] = "1";
    run.node = {1003};
  }
};

TEST_F(DxfNodes, SymbolsOfTheNodes) {
  SetNdtVal(2, 371, "", 1);    // a valve node
  SetNdtVal(3, 328, "", 255);  // red
  UpdateNXY(3, 1);
  SetNdtVal(4, 332, "", -1);  // deleted
  DxfOut out;
  // Node 4 is marked deleted, so three of the four nodes count.
  EXPECT_EQ(Write_Node_Entities(out, run, 0), 3);
  const auto l = lines_of(out.text);
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 16),
            (std::vector<std::string>{"  0", "INSERT", "  8", "NV_NODE_SYM", "  2", "NV_BOX_SOLID", " 10",
                                      "10", " 20", "0", " 30", "5", " 41", "2", " 42", "2"}));
  // The valve node: the hollow valve block at 1.5 times the size, whatever its style.
  EXPECT_NE(out.text.find("  2\r\nNV_NODE_VALVE_HOLLOW\r\n 10\r\n20\r\n 20\r\n0\r\n 30\r\n0\r\n 41\r\n3\r\n"),
            std::string::npos);
  EXPECT_NE(out.text.find(" 43\r\n2\r\n 62\r\n10\r\n"), std::string::npos);  // node 3 red
  EXPECT_EQ(std::count(l.begin(), l.end(), "INSERT"), 3);
  // No node item chosen: nothing drawn, the nodes still counted.
  run.options[9] = "0";
  DxfOut none;
  EXPECT_EQ(Write_Node_Entities(none, run, 0), 3);
  EXPECT_EQ(none.text.find("INSERT"), std::string::npos);
  // Flat isometric: (10, 0, 5) goes to (8.660254, 0), Z 0.
  run.options[9] = "1";
  run.general = {1023};
  DxfOut iso;
  Write_Node_Entities(iso, run, 0);
  const auto il = lines_of(iso.text);
  // The indexes read below go up to 11, so a short output has to stop the test here instead of
  // reading past the end.
  ASSERT_GT(il.size(), 11u);
  EXPECT_NEAR(std::stod(il[7]), (10 + 0) * 0.8660254, 1e-6);
  // The height is folded into Y: (0 - 10) * 0.5 + 5 = 0, which is why the Z line after it is 0.
  EXPECT_NEAR(std::stod(il[9]), (0 - 10) * 0.5 + 5, 1e-9);
  EXPECT_EQ(il[11], "0");
}

TEST_F(DxfNodes, TheEndsOfSelectedPipesOnce) {
  auto& sel = nv::editor::pick_state().Selection_Set;
  // The first entry is the count, followed by the pipe numbers 2, 1 and 3. Pipe 2 gives nodes 2
  // and 3, pipe 1 adds only node 1, and pipe 3 adds nothing: node 3 is already drawn and its other
  // end is now 99. Hence X values 20, 30, 10, in the order met.
  sel = {3, 2, 1, 3};
  SetPdtVal(3, 82, "", 99);  // an end that names no node
  DxfOut out;
  EXPECT_EQ(Write_Node_Entities(out, run, 2), 3);
  const auto l = lines_of(out.text);
  std::vector<std::string> xs;
  for (std::size_t i = 0; i + 1 < l.size(); ++i)
    if (l[i] == " 10") xs.push_back(l[i + 1]);
  EXPECT_EQ(xs, (std::vector<std::string>{"20", "30", "10"}));
  // The selection was changed through a reference, so it is set back to a count of 0.
  sel = {0};
}

TEST_F(DxfNodes, LinkSymbols) {
  DxfOut out;
  // The angle is 0, and the negative symbol number -2 turns the arrow round, giving -180. The
  // final 0 adds no colour group.
  Write_Link_Symbol(out, "NV_PIPE_FLOW", 1, 2, 0, 0, -2, run, 3, 0);
  EXPECT_EQ(lines_of(out.text),
            (std::vector<std::string>{
                "  0", "INSERT", "  8", "NV_PIPE_FLOW", "  2", "NV_FLOW", " 10", "1",   " 20", "2", " 30",
                "0",   " 41",    "3",   " 42",          "3",   " 43",     "3",   " 50", "-180"}));
  // A direction below the axis stays below it.
  DxfOut down;
  run.pipe = {1024};
  Write_Link_Symbol(down, "NV_PIPE_SYM", 0, 0, 0, -1.5707964f, 2, run, 1, 5);
  EXPECT_NE(down.text.find("  2\r\nNV_COMP_SOLID\r\n"), std::string::npos);
  // Radians go in and degrees come out: -1.5707964 is written as -90, not 270. The last argument,
  // 5, becomes group 62.
  EXPECT_NE(down.text.find(" 50\r\n-90\r\n 62\r\n5\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nv::exchange::test
