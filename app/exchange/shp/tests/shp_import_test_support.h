// What the shapefile import tests share: the fixtures written by ogr2ogr,
// a model in feet with its settings folder, one undo step a run, and the
// recorded messages.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {

inline std::string fixture(const std::string& name) {
  return std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/" + name;
}

class ShpImportTest : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    start_undo();
    reset_exchange_log();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = tmp.dir();
    g.Current_Model = tmp / "model";
    g.Dialog_Result = 0;
    auto& v = nv::shell::model_values();
    v.Unit_Names[2] = "Ft";
    v.Coord_Units = "Ft";
  }
  static int16_t result() { return nv::shell::settings_globals().Dialog_Result; }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

}  // namespace nv::exchange::test
