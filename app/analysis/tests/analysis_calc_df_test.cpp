// The design factor window: the Part's numeric cases, the loads that take
// no part, the two refusals, and Apply writing the header.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "analysis/calcdf/CalcDF.h"
#include "editor/tests/editor_test_support.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

class CalcDFTest : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Node 1: 1000 cfh adjustable base load; node 2: 200 fixed external;
    // node 3: a supply; node 4 deleted.
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    nv::model::test::FakeHeader::install();
    ResetPipeFacSettings(1, 4, 1, "PSIG", 0);  // every node solved
    for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 363, "", 1);
    SetNdtVal(1, 305, "", -1000), SetNdtVal(1, 307, "", 1);
    SetNdtVal(2, 341, "", -200);
    SetNdtVal(3, 310, "", 500), SetNdtVal(3, 311, "", 1);
    SetNdtVal(4, 305, "", -7000), SetNdtVal(4, 307, "", 1);
    DelNode(4);
    nv::model::set_hdr_text(10, "1.25");
    nv::model::set_hdr_text(136, "Cfh");
  }
  void TearDown() override {
    nv::model::bind_library_calls();  // the store's own header again
    EditorTest::TearDown();
  }
  static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
};

TEST_F(CalcDFTest, TheFactorForADesiredFlow) {
  const DesignLoads d = Sum_Design_Loads();
  EXPECT_DOUBLE_EQ(d.adjustable, -1000);
  EXPECT_DOUBLE_EQ(d.fixed, -200);
  CalcDF w;
  EXPECT_EQ(w.windowTitle(), "Design Factor Calculation...");
  EXPECT_EQ(text(w.DAT_DF), "1.2500");
  EXPECT_FALSE(w.CMD_APPLY->isEnabled());
  w.DAT_Q->setText("-1500");  // by its absolute value
  w.CMD_CALC_Click();
  EXPECT_EQ(text(w.DAT_DF_CALC), "1.3000");  // (1500 - 200) / 1000
  EXPECT_DOUBLE_EQ(std::stod(text(w.DAT_Q_CALC)), 1450);  // 200 + 1.25 x 1000
  EXPECT_TRUE(w.CMD_APPLY->isEnabled());
  // Less than the fixed load: refused, nothing left to apply.
  w.DAT_Q->setText("150");
  w.CMD_CALC_Click();
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "A New Design Factor Cannot Be Calculated - The Fixed (Unadjustable) Load Is Greater Than The "
            "Specified New Total System Load...");
  EXPECT_TRUE(text(w.DAT_DF_CALC).empty());
  EXPECT_FALSE(w.CMD_APPLY->isEnabled());
  // Equal to the fixed load: the same refusal, not "no load".
  w.DAT_Q->setText("200");
  w.CMD_CALC_Click();
  EXPECT_NE(nv::platform::recorded_messages().back().text.find("Fixed (Unadjustable)"), std::string::npos);
  // Letters typed into the flow are refused naming it by its label.
  w.DAT_Q->clear();
  nv::shell::test::type_on(w.DAT_Q, "lots");
  nv::platform::recorded_messages().clear();
  w.CMD_CALC_Click();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Desired Total System Flow - Enter A Numeric Value...");
  EXPECT_TRUE(text(w.DAT_DF_CALC).empty());
}

// With no load the factor moves, the refusal says whether the model has no
// load at all or only loads not marked to take the design factor.
TEST_F(CalcDFTest, NoAdjustableLoad) {
  const struct {
    const char* what;
    std::function<void()> set;
    const char* text;
  } cases[] = {
      {"the base load switched off, a fixed load left", [] { SetNdtVal(1, 308, "", 1); },
       "A New Design Factor Cannot Be Calculated - No Load Is Marked To Be Adjusted By The Design Factor..."},
      {"the base load not marked to adjust", [] { SetNdtVal(1, 307, "", 0); },
       "A New Design Factor Cannot Be Calculated - No Load Is Marked To Be Adjusted By The Design Factor..."},
      {"no load at all", [] { SetNdtVal(1, 308, "", 1), SetNdtVal(2, 341, "", 0); },
       "A New Design Factor Cannot Be Calculated - There Is No Load Assigned To The Model..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    CalcDF w;
    w.DAT_Q->setText("1500");
    w.CMD_CALC_Click();
    ASSERT_FALSE(nv::platform::recorded_messages().empty());
    EXPECT_EQ(nv::platform::recorded_messages().back().text, c.text);
    EXPECT_FALSE(w.CMD_APPLY->isEnabled());
    SetNdtVal(1, 308, "", 0), SetNdtVal(1, 307, "", 1), SetNdtVal(2, 341, "", -200);
  }
}

TEST_F(CalcDFTest, ApplyWritesTheHeader) {
  {
    CalcDF w;
    w.DAT_Q->setText("1500");
    w.CMD_CALC_Click();
    nv::platform::script_answers({NV_ID_NO});
    w.CMD_APPLY_Click();
  }
  EXPECT_EQ(nv::model::Get_Hdr_Text(10), "1.25");
  CalcDF w;
  w.DAT_Q->setText("1500");
  w.CMD_CALC_Click();
  nv::platform::script_answers({NV_ID_YES});
  w.CMD_APPLY_Click();
  EXPECT_EQ(nv::model::Get_Hdr_Text(10), "1.3000");
  EXPECT_EQ(nv::model::Get_Hdr_Text(135), "1500");
  EXPECT_EQ(nv::model::Get_Hdr_Text(136), "Cfh");
  EXPECT_DOUBLE_EQ(nv::model::header_globals().Design_Factor, 1.3);
}

}  // namespace
}  // namespace nv::analysis
