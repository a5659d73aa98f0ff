// Start-up wires every hook whose routine exists; the hooks still on their
// stand-ins after it are those of parts of the program still to come, each
// named here with what will fill it. A hook that start-up leaves unbound and
// this table does not name is a window that will not talk to another.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <string>

#include "base/seam_binders.h"
#include "platform/qt/app_setup.h"
#include "shell/wiring.h"

namespace {

const std::map<std::string, std::string>& still_to_come() {
  static const std::map<std::string, std::string> table = {
      {"ExchangeSeams.SetProjectCoords", "coordinates and maps: the model conversion"},
      {"MenuSeams.File_IO", "attribute databases and quick sizing: their windows' files"},
      {"NeighbourSeams.Set_Editor_Solution_Images", "the editor toolbar's pictures"},
      {"NeighbourSeams.Set_Header_View_Solution_Cell", "the header view, bound when it opens"},
  };
  return table;
}

TEST(Wiring, HooksLeftOnStandInsAreThoseStillToCome) {
  int argc = 1;
  char name[] = "wiring";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_program();
  const std::vector<std::string> live = nv::base::live_standins();
  std::string unexpected, filled;
  for (const auto& n : live)
    if (!still_to_come().count(n)) unexpected += "  " + n + "\n";
  for (const auto& [n, owner] : still_to_come())
    if (std::find(live.begin(), live.end(), n) == live.end()) filled += "  " + n + " (" + owner + ")\n";
  EXPECT_TRUE(unexpected.empty()) << "left on a stand-in by start-up:\n" << unexpected;
  EXPECT_TRUE(filled.empty()) << "bound now, to be struck from the table:\n" << filled;
}

}  // namespace
