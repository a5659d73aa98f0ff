// The results workbook through the export dispatcher: customers first in a
// new workbook, then nodes and links added, one sheet each.
#include <gtest/gtest.h>

#include "base/shell_globals.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/xls_writer.h"

namespace nv::data::test {
namespace {

class ResultsWorkbook : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
};

TEST_F(ResultsWorkbook, ThreeSheetsInOrder) {
  nv::exchange::reset_exchange_seams();
  nv::exchange::reset_exchange_log();
  nv::editor::test::make_model({{0, 0}, {1, 0}, {2, 0}}, {{1, 2}, {2, 3}}, 2);
  nv::model::test::write_file(tmp / "r.xls", "an old file of another kind");
  nv::shell::settings_globals().Dialog_Result = 0;
  std::string projection = "-1";
  nv::exchange::Export_Dispatch(2, tmp / "r.xls", 1, 0, projection);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::vector<nv::dbtable::XlsSheetValues> s;
  ASSERT_TRUE(nv::dbtable::read_xls_workbook(tmp / "r.xls", s));
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].name, "Customer");
  EXPECT_EQ(s[1].name, "Node");
  EXPECT_EQ(s[2].name, "Pipe");
  EXPECT_EQ(s[0].rows.size(), 3u);
  EXPECT_EQ(s[1].rows.size(), 4u);
  EXPECT_EQ(s[2].rows.size(), 3u);
  const auto& log = nv::exchange::exchange_log().Export_Log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "  " + (tmp / "r.xls") + " Created..."), 3);
}

}  // namespace
}  // namespace nv::data::test
