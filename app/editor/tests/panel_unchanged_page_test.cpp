// A data panel page opened and left without a change changes nothing: the
// solved UK sample stays solved (Calculate All Service Sizes asks nothing)
// and no undo step is taken; a change still counts.
#include <filesystem>

#include "analysis/design/design_method.h"
#include "base/window_seams.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/picking.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "proptables/property_tables.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class UnchangedPage : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    auto& sg = nv::shell::settings_globals();
    sg.Reminders_On = 0;
    for (const char* folder : {"/samples", "/properties"})
      for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + folder)) {
        const std::string name = e.path().filename().string();
        if (std::string(folder) == "/properties" || name.rfind("UKServices.", 0) == 0)
          fs::copy_file(e.path(), models + name);
      }
    sg.Property_Folder = models;
    sg.Definitions_Folder = std::string(NV_BINARY_DIR) + "/Definitions/";
    sg.Datalists_Folder = std::string(NV_BINARY_DIR) + "/Datalists/";
    nv::shell::model_values().Design_Method = 100;
    nv::analysis::design::Find_DM_Def_Files(0);
    // An open loads the model's tables, as the program's wiring has it.
    nv::shell::window_seams().Load_Property_Tables = [] {
      int16_t recalc = 0, recolour = 0;
      return nv::tables::Load_Property_Tables(recalc, recolour) != 0;
    };
    sg.Current_Model = models + "UKServices";
    nv::shell::Open_Model(-1, 1);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    sg.Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    // As after a solve.
    nv::shell::helper_globals().Solution_Current = 1;
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    nv::shell::model_values().Design_Method = 0;
    EditorWindowTest::TearDown();
  }
  int32_t row_of(int32_t code) const {
    for (int32_t r = 0; r < g->GRD->Rows(); ++r)
      if (g->GRD->RowData(r) == code) return r;
    return -1;
  }
  void show(int16_t kind, int32_t record) {
    int16_t k = kind;
    int32_t r = record;
    Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
  }
  // The newest step of the journal and its entries.
  static std::pair<int16_t, int32_t> journal() {
    const UndoStep* s = current_undo_step();
    return {current_undo_slot(), s ? s->Entry_Count : 0};
  }
};

TEST_F(UnchangedPage, ACustomerPageLeftAsItWasKeepsTheSolution) {
  const auto before = journal();
  show(4, 1);
  ASSERT_GE(row_of(422), 0);
  // A value cell opened and closed again without a new value.
  GRD_Click(row_of(421), 1);
  Grd_Commit_Cell_Edit(0);
  GRD_CMD_Click();
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  EXPECT_EQ(journal(), before);

  // Retyped as it stood, and a list chosen as it stood: still no change.
  show(4, 1);
  GRD_Click(row_of(421), 1);
  g->GRD_DAT->setText(QString::fromStdString(g->GRD->TextMatrix(row_of(421), 1)));
  Grd_Commit_Cell_Edit(0);
  GRD_Click(row_of(426), 1);  // "Load Status" flips: On to Off
  GRD_Click(row_of(426), 1);  // and back
  GRD_CMD_Click();
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  EXPECT_EQ(journal(), before);

  show(4, 1);
  nv::platform::script_answers({NV_ID_NO});
  nv::analysis::design::Calc_All_Services();
  for (const auto& m : take_messages()) EXPECT_EQ(m.find("Has Not Been Solved"), std::string::npos) << m;

  // A change of the data is a change.
  nv::shell::helper_globals().Solution_Current = 1;
  show(4, 1);
  const double units = GetCdtVal(1, nullptr, 421);
  GRD_Click(row_of(421), 1);
  g->GRD_DAT->setText(QString::number(units + 2));
  Grd_Commit_Cell_Edit(0);
  GRD_CMD_Click();
  EXPECT_EQ(GetCdtVal(1, nullptr, 421), units + 2);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  EXPECT_NE(journal(), before);
}

}  // namespace
}  // namespace nv::editor::test
