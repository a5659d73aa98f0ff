// Every test starts with the rooms' hooks wired as the program wires them.
#include <gtest/gtest.h>

#include "shell/wiring.h"

namespace {

class RoomHooks : public ::testing::Environment {
 public:
  void SetUp() override { nv::shell::wire_room_hooks(); }
};

const auto* const room_hooks = ::testing::AddGlobalTestEnvironment(new RoomHooks);

}  // namespace
