// Set-up of the customer page tests: the panel open on a small model with
// customer 1 on main 1 (nodes 1 and 2), its loads and drawing data known.
#pragma once

#include "base/unit_factors.h"
#include "editor/tests/panel_test_support.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

// Radians in a degree, as the store keeps text angles.
inline constexpr double kDegree = 0.017453292519444445;

class CustPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    make_model({{0, 0}, {1000, 0}, {1000, 1000}}, {{1, 2}, {2, 3}}, 2);
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[25] = 1;
    mv.Design_Method = 0;
    nv::model::header_globals().Design_Factor = 0.8;
    const std::pair<int32_t, double> fields[] = {
        {403, 1}, {404, 150}, {406, 500}, {407, 20}, {408, -1},  {409, 0}, {410, 0},
        {411, 1}, {412, 0},   {413, 0},   {414, -1}, {416, 500}, {417, 0}, {418, 0},
        {419, 0}, {421, 3},   {425, 0},   {426, 1},  {427, 1},   {433, 1}, {446, 0}};
    for (auto [code, v] : fields) SetCdtVal(1, code, "", v);
    SetCdtVal(1, 405, "CFH", 0);
    SetCdtVal(1, 422, "C-100", 0);
    // CFH is the model's flow unit.
    SetCdtVal(1, 444, "", nv::shell::Get_Unit_Factor("QUS", "CFH"));
  }
  std::string id(int32_t c) const { return std::to_string(int32_t(GetCdtVal(c, nullptr, 401))); }
  bool has_action(int32_t command) const { return row_of(command + 10000) >= 0; }
  bool hidden(int32_t code) const { return grid->RowHeight(row_of(code)) == 0; }

  // Editing through the window's handlers: a click on the value, then the
  // text typed into the open text box, or an entry chosen from the open
  // list, and Enter.
  // Types into the open text editor and leaves the cell (as a scroll
  // does): the value waits in its cell for the page's Apply.
  void type(const std::string& text) {
    g->GRD_DAT->setText(QString::fromStdString(text));
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  void choose(const std::string& entry) {
    const int i = g->GRD_LST->findText(QString::fromStdString(entry));
    ASSERT_GE(i, 0) << entry;
    g->GRD_LST->setCurrentIndex(i);
    GRD_LST_Click();
  }
  void edit(int32_t code, const std::string& text) {
    click(row_of(code));
    type(text);
  }
  void pick(int32_t code, const std::string& entry) {
    click(row_of(code));
    choose(entry);
  }
};

}  // namespace nv::editor::test
