// Start-up wires every hook whose routine exists: a hook that start-up
// leaves on its stand-in is a window that will not talk to another, so
// every one still in place after it is named as a failure.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "base/seam_binders.h"
#include "platform/qt/app_setup.h"
#include "shell/wiring.h"

namespace {

TEST(Wiring, StartUpLeavesNoHookOnItsStandIn) {
  int argc = 1;
  char name[] = "wiring";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_program();
  std::string left;
  for (const auto& n : nv::base::live_standins()) left += "  " + n + "\n";
  EXPECT_TRUE(left.empty()) << "left on a stand-in by start-up:\n" << left;
}

}  // namespace
