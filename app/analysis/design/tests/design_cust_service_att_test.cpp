// A new customer's design record: the defaults of the previous row written
// into the new row (its key left alone), the service reset to one segment
// of the service's length, the supply main's address, the results cleared
// with the first size kept; the plain linked table, and a link without a
// row.
#include "analysis/design/cust_service_att.h"

#include "analysis/design/tests/design_test_support.h"
#include "base/geometry_helpers.h"
#include "data/attributes/att_tables.h"

namespace nv::analysis::design::test {
namespace {

using nv::data::test::AttColumn;

// The key second: a default by position would otherwise land on it.
std::vector<AttColumn> columns() {
  std::vector<AttColumn> c{{"ROW_NO", 4}};
  for (const AttColumn& a : cust_columns()) c.push_back(a);
  c.push_back({"ADDRESS", 10, 40});
  c.push_back({"ADD_NUMBER", 10, 10});
  c.push_back({"ALIAS", 10, 20});
  c.push_back({"BOM_OK", 10, 4});
  return c;
}

class CustServiceAttTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
    SetPdtVal(1, 43, "P1", 0);
    const auto cols = columns();
    std::vector<std::string> row(cols.size());
    auto put = [&](const std::string& name, const std::string& v) {
      for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name == name) row[i] = v;
    };
    put("LINK_ID", "C1"), put("SEG_IDX_1", "1"), put("SEG_IDX_2", "2"), put("SIZE_1", "25 PE");
    put("SIZE_2", "32 PE"), put("LENGTH_2", "5"), put("P1_1", "21"), put("FTG_SEG_1", "3");
    put("GOVERNOR", "1"), put("GOV_SET_P", "7"), put("ADDRESS", "Old Road"), put("ALIAS", "x");
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, cols, {row}, nv::data::kAttLinkedUK));
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe,
                                                 {{"LINK_ID", 10, 20}, {"ADDRESS", 10, 40},
                                                  {"ADD_NUMBER", 10, 10}, {"ALIAS", 10, 20}},
                                                 {{"P1", "1 High Street", "12", "Mill"}}, nv::data::kAttLinkedUK));
    nv::shell::model_values().Coord_Unit_Factor = 1;
    nv::shell::model_values().Length_Units = "Feet";
  }
  // The previous row's values by position, as the customer creation takes
  // them with "use the last record as defaults" on.
  static std::vector<std::string> defaults() {
    std::vector<std::string> v(columns().size());
    nv::data::Find_Att_Record(nv::data::kAttCust, "C1", 1);
    for (size_t i = 0; i < v.size(); ++i) v[i] = nv::data::Get_Att_Value(nv::data::kAttCust, "", int16_t(i));
    return v;
  }
};

TEST_F(CustServiceAttTest, AFreshUkServiceRecord) {
  const auto d = defaults();
  nv::data::Add_Att_Record(nv::data::kAttCust, "C2");
  nv::shell::model_values().Design_Method = 101;
  Add_Cust_Service_Att(2, "C2", "P1", d, 42.5);
  EXPECT_EQ(field("C2", "LINK_ID"), "C2");
  EXPECT_EQ(field("C2", "SEG_IDX_1"), "1");
  EXPECT_EQ(field("C2", "SEG_IDX_2"), "0");
  EXPECT_EQ(field("C2", "SIZE_1"), "25 PE");  // the first size kept
  EXPECT_EQ(field("C2", "SIZE_2"), "");
  EXPECT_EQ(field("C2", "LENGTH_2"), "0");
  EXPECT_EQ(field("C2", "FTG_SEG_1"), "0");
  EXPECT_EQ(field("C2", "P1_1"), "0");
  EXPECT_EQ(field("C2", "GOVERNOR"), "0");  // no governor
  EXPECT_EQ(field("C2", "GOV_SET_P"), "0");
  EXPECT_EQ(field("C2", "BOM_OK"), "1");
  // The service's length: plain distance x coordinate factor / feet.
  EXPECT_DOUBLE_EQ(std::stod(field("C2", "LENGTH_1")), 42.5);
  EXPECT_EQ(field("C2", "ADDRESS"), "1 High Street");
  EXPECT_EQ(field("C2", "ADD_NUMBER"), "12");  // method 101
  EXPECT_EQ(field("C2", "ALIAS"), "Mill");
  // The previous customer's row is as it was.
  EXPECT_EQ(field("C1", "GOVERNOR"), "1");
  EXPECT_EQ(field("C1", "SIZE_2"), "32 PE");
  EXPECT_EQ(field("C1", "P1_1"), "21");
}

TEST_F(CustServiceAttTest, MethodsMainsAndMissingRows) {
  // Method 100: the address only; a main without a record: none.
  nv::data::Add_Att_Record(nv::data::kAttCust, "C2");
  nv::shell::model_values().Design_Method = 100;
  Add_Cust_Service_Att(2, "C2", "P1", {}, 10);
  EXPECT_EQ(field("C2", "ADDRESS"), "1 High Street");
  EXPECT_EQ(field("C2", "ADD_NUMBER"), "");
  nv::data::Add_Att_Record(nv::data::kAttCust, "C3");
  Add_Cust_Service_Att(2, "C3", "NOPE", defaults(), 10);
  EXPECT_EQ(field("C3", "ADDRESS"), "Old Road");  // the default stays
  EXPECT_EQ(field("C3", "ALIAS"), "");
  // A link without a row changes nothing.
  Add_Cust_Service_Att(2, "C9", "P1", defaults(), 10);
  EXPECT_FALSE(nv::data::Find_Att_Record(nv::data::kAttCust, "C9", 0));
  EXPECT_EQ(field("C1", "SEG_IDX_2"), "2");
}

}  // namespace
}  // namespace nv::analysis::design::test
