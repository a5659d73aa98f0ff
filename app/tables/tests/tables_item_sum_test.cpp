// The item summary: the items offered by what the model holds, totals in a
// chosen unit worked out here from the records, positive unit counts only,
// the customer count of pipes, and the dialog's Calculate end to end.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "base/shell_messages.h"
#include "editor/selection/query_engine.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "tables/SetItemSum.h"
#include "tables/SetMultiEdit.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

int index_of(const QComboBox* c, int32_t code) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toInt() == code) return i;
  return -1;
}

class ItemSumTest : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    item_sum_memory() = ItemSumMemory{};
  }
  static void pipes_and_customers(int32_t customers) {
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, customers);
    const float lengths[] = {100, 250, 400};
    for (int32_t p = 1; p <= 3; ++p) {
      SetPdtVal(p, 94, "", 1);
      SetPdtVal(p, 9, "", lengths[p - 1]);
      SetPdtVal(p, 22, "", p);
    }
    const int32_t units[] = {2, 0, -1, 3};
    for (int32_t c = 1; c <= customers && c <= 4; ++c) {
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 404, "", 10 * c);
      SetCdtVal(c, 421, "", units[c - 1]);
    }
  }
  static void select(const std::vector<int32_t>& records) {
    auto& s = nv::editor::pick_state().Selection_Set;
    s = records;
    s.insert(s.begin(), int32_t(records.size()));
  }
};

TEST_F(ItemSumTest, TotalsInTheChosenUnit) {
  pipes_and_customers(4);
  select({1, 2, 3});
  // 750 ft, and in metres by the foot's definition 0.3048 m.
  EXPECT_EQ(Item_Sum_Text(9, "Feet"), "750.000 Feet");
  EXPECT_EQ(Item_Sum_Text(9, "M"), "228.600 M");
  EXPECT_EQ(Item_Sum_Text(22, ""), "6 ");
  select({1, 2, 3, 4});
  // Loads of units 2 x 10 and 3 x 40; the 0 and -1 counts carry no load.
  EXPECT_EQ(Item_Sum_Text(404, "CFH"), std::to_string(2 * 10 + 3 * 40) + ".000 CFH");
  EXPECT_EQ(Item_Sum_Text(404, "MCFH"), "0.140 MCFH");
  EXPECT_EQ(Item_Sum_Text(421, ""), "5 ");
  select({});
  EXPECT_EQ(Item_Sum_Text(9, "Feet"), "0.000 Feet");
}

// "Number Found" counts what the total is taken over: a regulator found
// with the pipes has no length (its length field is its set pressure).
TEST_F(ItemSumTest, TheCountIsOfWhatTheTotalSums) {
  pipes_and_customers(0);
  SetPdtVal(2, 4, "", 1);
  SetPdtVal(2, 9, "", 25);
  SetItemSum d;
  d.Form_Load();
  d.Calc_ItemSum(9, "Feet", 9, 12, "", -1);
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "500.000 Feet");
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "2");
  // Customers on the pipes: every pipe found counts, the regulator too.
  d.Calc_ItemSum(22, "", 22, 12, "", -1);
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "3");
}

TEST_F(ItemSumTest, EnergyTotalsKeepTheirDigits) {
  // 104 customers of -120 CFH at 1000 Btu/cf: exactly -12,480,000 Btu/hr.
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 104);
  std::vector<int32_t> all;
  for (int32_t c = 1; c <= 104; ++c) {
    SetCdtVal(c, 444, "", 1);
    SetCdtVal(c, 404, "", -120);
    SetCdtVal(c, 421, "", 1);
    all.push_back(c);
  }
  select(all);
  auto& mv = nv::shell::model_values();
  mv.Default_Heating_Value = "1000";
  mv.Heating_Value_Unit_Factor = 1;
  EXPECT_EQ(Item_Sum_Text(404, "Btu/hr"), "-12480000.000 Btu/hr");
  EXPECT_EQ(Item_Sum_Text(404, "MBtu/hr"), "-12480.000 MBtu/hr");
}

TEST_F(ItemSumTest, ItemsOfferedByWhatTheModelHolds) {
  const struct {
    int32_t customers;
    std::vector<int32_t> items;
  } cases[] = {{0, {9, 22}}, {2, {9, 22, 404, 421}}};
  for (const auto& c : cases) {
    pipes_and_customers(c.customers);
    SetItemSum d;
    d.Form_Load();
    ASSERT_EQ(size_t(d.LST_ITEM->count()), c.items.size());
    for (int32_t code : c.items) EXPECT_GE(index_of(d.LST_ITEM, code), 0) << code;
  }
  nv::editor::test::make_model({}, {}, 0);
  SetItemSum empty;
  empty.Form_Load();
  EXPECT_EQ(empty.LST_ITEM->count(), 0);
}

TEST_F(ItemSumTest, CalculateSearchesAndShowsBothResults) {
  pipes_and_customers(4);
  DefaultFac();
  ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
  SetItemSum d;
  d.Form_Load();
  d.LST_ITEM->setCurrentIndex(index_of(d.LST_ITEM, 9));
  d.LST_ITEM_Click();
  EXPECT_TRUE(d.LST[1]->isEnabled());
  d.Calc_ItemSum(9, "Feet", 9, 2, "200", -1);
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "2");
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "650.000 Feet");
  // Any choice empties the results.
  d.LST_Click(2);
  EXPECT_TRUE(d.DAT[0]->text().isEmpty());
  d.LST_ITEM->setCurrentIndex(index_of(d.LST_ITEM, 421));
  d.LST_ITEM_Click();
  EXPECT_FALSE(d.LST[1]->isEnabled());
  d.Calc_ItemSum(421, "", 421, 12, "", -1);
  EXPECT_EQ(d.DAT[1]->text().toStdString(), "4");
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "5 ");
}

// The search value of a numeric field is one number or refused in words
// with nothing summed: "12abc" summed the pipes of length 12 by its
// leading digits.
TEST_F(ItemSumTest, ASearchValueThatIsNoNumberIsRefused) {
  pipes_and_customers(4);
  DefaultFac();
  ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
  SetPdtVal(1, 9, "", 12);
  const struct {
    const char* typed;
    const char* count;  // of the pipes found; null: refused
  } cases[] = {{"+-1", nullptr},   {"5\n7", nullptr}, {"12abc", nullptr},
               {"1e400", nullptr}, {"1,5", nullptr},  {" 12 ", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetItemSum d;
    d.Form_Load();
    state_item_sum_search(d, 9, 9, nv::editor::kRelEqual, c.typed);
    nv::platform::recorded_messages().clear();
    d.CMD_Click(0);
    EXPECT_EQ(d.DAT[1]->text().toStdString(), c.count ? c.count : "");
    std::vector<std::string> said;
    for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
    // Two lines are refused whole, in the one-line words, before any number
    // is read.
    const std::string refusal = std::string(c.typed).find('\n') != std::string::npos
                                    ? nv::shell::msg::kMoreThanOneLine
                                    : "Invalid Number For The Search Value - Enter A Numeric Value...";
    EXPECT_EQ(said, c.count ? std::vector<std::string>{} : std::vector<std::string>{refusal});
  }
}

TEST_F(ItemSumTest, Screenshot) {
  pipes_and_customers(4);
  SetItemSum d;
  d.Form_Load();
  d.LST_ITEM->setCurrentIndex(index_of(d.LST_ITEM, 9));
  d.LST_ITEM_Click();
  d.LST[1]->setCurrentIndex(d.LST[1]->findText("Feet"));
  d.LST[2]->setCurrentIndex(index_of(d.LST[2], 9));
  d.LST_Click(2);
  d.LST[3]->setCurrentIndex(index_of(d.LST[3], 2));
  d.LST[4]->setEditText("150");
  d.CMD_Click(0);
  EXPECT_EQ(d.DAT[0]->text().toStdString(), "650.000 Feet");
  d.show();
  QApplication::processEvents();
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_item_sum";
  QDir().mkpath(dir);
  EXPECT_TRUE(d.grab().save(dir + "/item_sum.png"));
}

}  // namespace
}  // namespace nv::tables::test
