// A small square network with the user text and graphic arrays empty, the
// built-in facility table (every facility active) and one plain view 500
// units wide, for the annotation commands' tests.
#pragma once

#include <unistd.h>

#include <utility>
#include <vector>

#include "editing/undo_journal.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

class AnnotationCmdTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{1, 2}, {2, 3}, {3, 4}});
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    DefaultFac();
    ResetPipeFacSettings(1, pipe_count(), 0, "PSIG", 0);
    set_pictures(500, 500);
    set_view(0, 0, 500, 500, 0);
    Set_View_Setting(28, -1);
    Set_View_Setting(33, -1);
    Set_Draw_Context(0, 0);
    nv::platform::desktop_record() = {};
    start_undo();
  }
  int32_t add_text(double x, double y, const char* text, int32_t group = 0, int32_t type = 0) {
    ReallocTXY(gtx_count() + 1);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, x, y, 5, 0, 0, 0, 0, 0, 0, text);
    SetGtxVal(t, 610, "", group);
    SetGtxVal(t, 611, "", type);
    ResetFacSettings();
    return t;
  }
  // A symbol of one record.
  int32_t add_symbol(double x, double y, int32_t group = 0, int32_t type = 0) {
    ReallocUgd(ugd_count() + 1);
    const int32_t g = GetNextUgdCnt();
    UpdateUGDXY(g, 0, x, y, 0, 0, 0, 0, 0, 3, 0, 2, 0);
    SetUgdVal(g, 701, GetNextUgdId());
    SetUgdVal(g, 714, group);
    SetUgdVal(g, 715, type);
    ResetFacSettings();
    return g;
  }
  // Line of `points`, one record a segment.
  int32_t add_line(const std::vector<std::pair<double, double>>& pts, int32_t group = 0, int32_t type = 0) {
    const int32_t id = GetNextUgdId();
    int32_t first = 0;
    for (size_t k = 1; k < pts.size(); ++k) {
      ReallocUgd(ugd_count() + 1);
      const int32_t g = GetNextUgdCnt();
      UpdateUGDXY(g, 1, pts[k - 1].first, pts[k - 1].second, 0, pts[k].first, pts[k].second, 0, 0, 1, 0, 1,
                  0);
      SetUgdVal(g, 701, id);
      SetUgdVal(g, 714, group);
      SetUgdVal(g, 715, type);
      if (first == 0) first = g;
    }
    ResetFacSettings();
    return first;
  }
  // The end of a run of picks (a right click or "E").
  void end_picks() {
    answers.push_back([] { nv::shell::settings_globals().Dialog_Result = 45; });
  }
  int32_t beeps() const { return nv::platform::desktop_record().beeps; }
  int16_t undo_steps() const { return undo_state().Undo_Cursor; }
};

}  // namespace nv::editor::test
