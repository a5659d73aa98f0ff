// The shipped samples opened as a user opens them (samples/ in the model
// folder, the shipped tables as the property-table path) and solved from the
// Analysis menu.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "analysis/SetSolve.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "proptables/property_tables.h"

namespace nv::analysis::test {

class ShippedSamplesSolve : public SolveTest {
 protected:
  std::string tables;

  // The samples in the model folder, the shipped tables in a folder of their
  // own that is the property-table path, as the program's default path is.
  void SetUp() override {
    SolveTest::SetUp();
    tables = tree.folder("tables");
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "samples")) {
      const std::string name = e.path().filename().string();
      if (name.rfind("Sample.", 0) == 0 || name.rfind("District.", 0) == 0 ||
          name.rfind("UKServices.", 0) == 0)
        std::filesystem::copy_file(e.path(), models + name);
    }
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(NV_SOURCE_DIR) / "properties"))
      std::filesystem::copy_file(e.path(), tables + e.path().filename().string());
    nv::shell::settings_globals().Property_Folder = tables;
    nv::shell::settings_globals().Reminders_On = 0;
    // An open loads the model's tables, as the program's wiring has it.
    nv::shell::window_seams().Load_Property_Tables = [] {
      int16_t recalc = 0, recolour = 0;
      return nv::tables::Load_Property_Tables(recalc, recolour) != 0;
    };
  }

  char buf[300] = {};
  // A pipe field's (code below 300) or a node field's text, its trailing
  // blanks dropped.
  std::string text(int32_t r, int32_t code) {
    std::fill(std::begin(buf), std::end(buf), 0);
    if (code < 300)
      GetPdtVal(r, buf, code);
    else
      GetNdtVal(r, buf, code);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  int32_t links() { return int32_t(GetPdtVal(0, buf, 100)); }
  int32_t nodes() { return int32_t(GetNdtVal(0, buf, 368)); }
  bool live_pipe(int32_t r) { return int16_t(GetPdtChanged(r)) >= 0 && GetPdtVal(r, buf, 4) == 0; }

  void open(const std::string& name) {
    base = models + name;
    nv::shell::settings_globals().Current_Model = base;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::shell::Open_Model(-1, 1);
  }

  void solve_from_menu() {
    nv::shell::modal_driver() = [](QDialog& d) { static_cast<SetSolve&>(d).CMD[0]->click(); };
    close_log_when_done();
    nv::shell::main_window()->mnuA[0]->trigger();
    nv::shell::modal_driver() = nullptr;
  }
};

}  // namespace nv::analysis::test
