// The results workbook through the export dispatcher: customers first in a
// new workbook, then nodes and links added, one sheet each, the workbook
// written once, whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/shell_globals.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/xls_writer.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"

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

// Under a file-size limit (a full disk) at every 256 bytes up to the
// workbook's size, over an earlier file and where none stood, the earlier
// file stays byte for byte (none is left where none stood) and the failure
// is said, or the workbook is whole with its three sheets; nothing else is
// left beside it. Limits between the first or second sheet's workbook and
// the whole one are among them.
TEST_F(ResultsWorkbook, AWorkbookCutPartWayLeavesTheEarlierFileAndIsSaid) {
  namespace fs = std::filesystem;
  nv::exchange::reset_exchange_seams();
  nv::editor::test::make_model({{0, 0}, {1, 0}, {2, 0}}, {{1, 2}, {2, 3}}, 2);
  auto& result = nv::shell::settings_globals().Dialog_Result;
  const std::string target = tmp / "r.xls";
  auto run = [&] {
    nv::exchange::reset_exchange_log();
    nv::platform::recorded_messages().clear();
    result = 0;
    std::string projection = "-1";
    nv::exchange::Export_Dispatch(2, target, 1, 0, projection);
  };
  auto sheets = [&] {
    std::vector<nv::dbtable::XlsSheetValues> s;
    return nv::dbtable::read_xls_workbook(target, s) ? s.size() : 0u;
  };
  run();
  ASSERT_EQ(sheets(), 3u);
  const size_t whole = nv::model::test::read_file(target).size();
  std::vector<size_t> limits;
  for (size_t limit = 0; limit < whole; limit += 256) limits.push_back(limit);
  limits.push_back(whole - 1);
  int failed = 0;
  for (const bool earlier : {false, true}) {
    for (const size_t limit : limits) {
      SCOPED_TRACE("files limited to " + std::to_string(limit) +
                   (earlier ? " bytes, over a file" : " bytes"));
      fs::remove(target);
      if (earlier) nv::model::test::write_file(target, "an earlier file");
      {
        nv::test::FileSizeLimit cap{rlim_t(limit)};
        run();
      }
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(tmp.dir())) names.push_back(e.path().filename().string());
      if (result == 0) {
        EXPECT_EQ(sheets(), 3u);
      } else {
        ++failed;
        EXPECT_EQ(result, -1);
        if (earlier) {
          EXPECT_EQ(nv::model::test::read_file(target), "an earlier file");
        }
        const auto& log = nv::exchange::exchange_log().Export_Log;
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
          return l.find("Error - ") != std::string::npos;
        }));
        // One box, that names the file and the reason the system gave.
        ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
        EXPECT_EQ(nv::platform::recorded_messages().back().text,
                  "The File " + target + " Could Not Be Written Whole - Nothing Was Written To It...\r\n\r\n" +
                      "A File Would Be Larger Than The System Allows In " + fs::path(target).parent_path().string() +
                      "...");
      }
      EXPECT_EQ(names, std::vector<std::string>(earlier || result == 0 ? 1 : 0, "r.xls"));
    }
  }
  EXPECT_GT(failed, 4);
}

}  // namespace
}  // namespace nv::data::test
