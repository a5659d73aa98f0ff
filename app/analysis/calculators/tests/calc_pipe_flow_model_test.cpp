// The pipe segment calculator over an open model with a pipe table: a
// listed size gives its inside diameter and roughness, and a diameter solve
// names the two listed sizes of its composite with their lengths.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "analysis/calculators/CalcPipeFlow.h"
#include "analysis/calculators/pipe_equations.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "model/defaults_file.h"
#include "platform/ui_hooks.h"

namespace nv::analysis::test {
namespace {

class CalcPipeFlowModelTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    make_network("calc", {{"S", 60, 0, true}, {"A", 0, -1000, false}}, {{1, 2, 100}});
    // Codes padded to their 40 bytes, as the store matches them.
    std::vector<std::pair<std::string, double>> rows;
    const std::pair<const char*, double> sizes[] = {
        {"2 STEEL", 2.067}, {"3 STEEL", 3.068}, {"4 STEEL", 4.026}};
    for (const auto& [name, inside] : sizes) {
      std::string code(name);
      code.resize(40, ' ');
      rows.emplace_back(code, inside);
    }
    write_pipe_table(settings + "pipes.ppf", rows);
    load_tables();
    auto& d = nv::model::defaults_state().Item_Default_Values;
    d[3] = "1";
    d[9] = "0.6";
  }
  void TearDown() override {
    if (CalcPipeFlow* w = CalcPipeFlow::instance()) {
      w->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SolveTest::TearDown();
  }
};

TEST_F(CalcPipeFlowModelTest, ListedSizesAndComposite) {
  CalcPipeFlow& w = *Show_CalcPipeFlow();
  ASSERT_GE(w.LST[0]->findText("3 STEEL"), 0);
  w.LST[1]->setCurrentIndex(w.LST[1]->findText("in"));
  w.DAT[2]->setText("0.5");
  w.LST[0]->setCurrentIndex(w.LST[0]->findText("3 STEEL"));
  EXPECT_EQ(w.TXT[0]->text(), "3.068 in");
  EXPECT_EQ(w.DAT[2]->text().toDouble(), 0.0007);  // the table's roughness
  w.LST[0]->setEditText("3.5 PLASTIC");
  w.LST_Click(0);
  EXPECT_EQ(w.TXT[0]->text(), " N/A");

  // A diameter between the listed 3 and 4 inch sizes, over every row of
  // the table's sizing group.
  char none[4] = {};
  const int group = int(GetPLutVal(1, none, 10));
  if (w.LST[4]->findData(group + 1) < 0) w.LST[4]->addItem("Table Group", group + 1);
  w.LST[4]->setCurrentIndex(w.LST[4]->findData(group + 1));
  w.LST[8]->setCurrentIndex(w.LST[8]->findData(99));
  w.LST[6]->setCurrentIndex(w.LST[6]->findData(4));
  w.DAT[0]->setText("1000");
  // 100 % in the model's efficiency unit.
  w.DAT[1]->setText(QString::number(1 / nv::shell::Get_Unit_Factor("EUS", w.LBL[31]->text().toStdString())));
  w.DAT[3]->setText("200000");
  w.DAT[4]->setText("100");
  w.DAT[5]->setText("50");
  w.LBL_Click(0);
  nv::platform::recorded_messages().clear();
  w.CMD_Click(0);
  for (const auto& m : nv::platform::recorded_messages()) ADD_FAILURE() << m.text;
  const double d = w.LST[0]->currentText().toDouble();
  EXPECT_GT(d, 3.068);
  EXPECT_LT(d, 4.026);
  const std::string text = w.TXT[6]->text().toStdString();
  EXPECT_EQ(text.rfind("4 STEEL - ", 0), 0u) << text;
  EXPECT_NE(text.find("  /  3 STEEL - "), std::string::npos) << text;
  EXPECT_EQ(w.TXT[0]->text(), "N/A");
  // Far above the largest size: every size is too small.
  w.DAT[3]->setText("20000000");
  w.CMD_Click(0);
  EXPECT_EQ(w.TXT[6]->text().toStdString(),
            "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Small");
  // Below the smallest: every size is too large.
  w.DAT[3]->setText("100");
  w.CMD_Click(0);
  EXPECT_EQ(w.TXT[6]->text().toStdString(),
            "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Large");
}

// A flow solve refuses what the network's solve refuses: an efficiency
// past the laws' (as a factor 0 < e <= 2) and a pressure past 100,000 psi,
// where it checked only for values above 0.
TEST_F(CalcPipeFlowModelTest, ValuesPastTheSolvesRangesAreRefused) {
  CalcPipeFlow& w = *Show_CalcPipeFlow();
  w.LST[0]->setCurrentIndex(w.LST[0]->findText("3 STEEL"));
  w.DAT[0]->setText("1000");
  w.DAT[3]->setText("2000");
  w.DAT[4]->setText("100");
  w.DAT[5]->setText("50");
  w.LBL_Click(4);  // solve for the flow
  const double unit = nv::shell::Get_Unit_Factor("EUS", w.LBL[31]->text().toStdString());
  struct Case {
    double efficiency;  // as a factor
    const char *p1, *message;
  } cases[] = {{3e30, "100", "Invalid Efficiency Value..."},
               {2.5, "100", "Invalid Efficiency Value..."},
               {-1, "100", "Invalid Efficiency Value..."},
               {1, "3e38", "Unacceptable Pressure Value..."},
               {1, "100", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.efficiency);
    SCOPED_TRACE(c.p1);
    w.DAT[1]->setText(QString::number(c.efficiency / unit, 'g', 10));
    w.DAT[4]->setText(c.p1);
    nv::platform::recorded_messages().clear();
    w.CMD_Click(0);
    const auto& m = nv::platform::recorded_messages();
    if (c.message) {
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].text, c.message);
    } else {
      for (const auto& x : m) ADD_FAILURE() << x.text;
    }
  }
}

}  // namespace
}  // namespace nv::analysis::test
