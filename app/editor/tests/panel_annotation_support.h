// Set-up of the annotation page tests: the panel open on a model with
// coordinates and lengths in feet, no user texts or graphics, a plan view,
// and writers of user text and user graphic records through the store.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "editor/tests/panel_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

class AnnotationPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Coord_Units = "Feet";
    mv.Length_Units = "Feet";
    mv.Decimals_Table[2] = 2;
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    Set_View_Setting(122, 0);
    three_d(false);
  }
  void TearDown() override {
    Set_View_Setting(122, 0);
    three_d(false);
    PanelTest::TearDown();
  }
  // The view's 3D coordinate option, as a repaint copies it.
  static void three_d(bool on) {
    Set_View_Setting(20, on ? 1 : 0);
    paint_state().Tab_Settings_Copy[20] = on ? 1 : 0;
  }
  static int32_t add_text(const std::string& text, std::initializer_list<std::pair<int32_t, double>> fields) {
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    const int32_t t = GetNextGtxCnt();
    SetGtxVal(t, 601, text.c_str(), 0);
    for (auto [code, v] : fields) SetGtxVal(t, code, "", v);
    return t;
  }
  static int32_t add_graphic(std::initializer_list<std::pair<int32_t, double>> fields) {
    ReallocUgd(int32_t(GetUgdVal(0, 726)) + 1);
    const int32_t r = GetNextUgdCnt();
    for (auto [code, v] : fields) SetUgdVal(r, code, v);
    return r;
  }
};

}  // namespace nv::editor::test
