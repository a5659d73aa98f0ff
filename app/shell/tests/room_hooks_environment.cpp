// Every test starts with the rooms' hooks wired as the program wires them:
// once for the run, and the menu hooks again before each test, so a test
// that replaced or removed a form's opener leaves none of it to the next.
#include <gtest/gtest.h>

#include "base/menu_seams.h"
#include "shell/wiring.h"

namespace {

class RoomHooks : public ::testing::Environment {
 public:
  void SetUp() override { nv::shell::wire_room_hooks(); }
};

class FreshMenuHooks : public ::testing::EmptyTestEventListener {
  // The menu hooks from their defaults, then the rooms' wiring again: the
  // hooks as the run started with them.
  void OnTestStart(const ::testing::TestInfo&) override {
    nv::shell::reset_menu_seams();
    nv::shell::wire_room_hooks();
  }
};

const auto* const room_hooks = ::testing::AddGlobalTestEnvironment(new RoomHooks);
const bool fresh_menu_hooks = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMenuHooks);
  return true;
}();

}  // namespace
