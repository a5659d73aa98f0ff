// What the shapefile import tests share: the fixtures written by ogr2ogr,
// a model in feet with its settings folder, one undo step a run, and the
// recorded messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "exchange/exchange_dispatch.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {

inline std::string fixture(const std::string& name) {
  return std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/" + name;
}

// A text field of a store record, trimmed.
inline std::string store_text(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  char b[300] = {};
  get(r, b, code);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 256)), 0);
}

// The last n lines of the import log.
inline std::vector<std::string> log_tail(std::size_t n) {
  const auto& log = exchange_log().Import_Log;
  return {log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end()};
}

// The run was one undo step: undo gives back the model before it and redo
// the model after it.
inline void expect_one_undo_step(const nv::editor::test::StoreSnapshot& before) {
  const auto after = nv::editor::test::take_snapshot();
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::CMD_Undo();
  EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
  nv::editor::CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, nv::editor::test::take_snapshot());
}

// A main file cut at every byte, and with the first record's content
// length negative, far past the end or zero.
inline std::vector<std::string> broken_copies(const std::string& shp) {
  std::vector<std::string> out;
  for (std::size_t n = 0; n <= shp.size(); ++n) out.push_back(shp.substr(0, n));
  for (int32_t words : {-1, -1000000000, 1000000000, 0}) {
    std::string bad = shp;
    for (int i = 0; i < 4 && 104 + i < int(bad.size()); ++i)
      bad[std::size_t(104 + i)] = static_cast<char>(uint32_t(words) >> (24 - 8 * i));
    out.push_back(bad);
  }
  return out;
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
