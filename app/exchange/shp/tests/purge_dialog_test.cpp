// The purge options: the first use, the table's fields, the pipe purge's
// fixed match, the file as each button leaves it, and the tolerance
// written as a number with ".".
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>

#include "base/shell_globals.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/shp/SetSHPPurge.h"
#include "model/tests/model_test_support.h"
#include "platform/ansi.h"
#include "shell/tests/shell_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

std::string fixture(const std::string& name) {
  return std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/" + name;
}

class PurgeDialog : public ::testing::Test {
 protected:
  TempFolder tmp;
  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    reset_exchange_state();
    g().Settings_Folder = tmp.dir();
    exchange_state().Import_Type = 9;
    exchange_state().Import_Source_Path = fixture("ogr_pipes.shp");
  }
  void TearDown() override { nv::shell::modal_driver() = nullptr; }
  static nv::shell::SettingsGlobals& g() { return nv::shell::settings_globals(); }
  // Opens the dialog as the dispatcher does and lets `step` end it.
  void show(bool by_id, const std::function<void(SetSHPPurge&)>& step) {
    nv::shell::modal_driver() = [&](QDialog& d) { step(dynamic_cast<SetSHPPurge&>(d)); };
    Show_SetSHPPurge("Pipe Purge Specifications...", by_id);
  }
};

TEST_F(PurgeDialog, FirstUseListsTheTablesFieldsAndMatchesByLinkId) {
  show(true, [](SetSHPPurge& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Pipe Purge Specifications...");
    EXPECT_TRUE(d.OPT_ID->isChecked());
    EXPECT_FALSE(d.OPT_XY->isChecked());
    EXPECT_FALSE(d.OPT_XY->isEnabled());
    EXPECT_TRUE(d.LST_ID->isEnabled());
    EXPECT_FALSE(d.LST_FUZZY->isEnabled());
    EXPECT_EQ(d.LST_FUZZY->currentText().toStdString(), "1");
    ASSERT_EQ(d.LST_FUZZY->count(), 11);
    EXPECT_EQ(d.LST_FUZZY->itemText(0).toStdString(), "0");
    // The fields as ogr2ogr wrote them, in table order.
    ASSERT_EQ(d.LST_ID->count(), 16);
    EXPECT_EQ(d.LST_ID->itemText(0).toStdString(), "LINK_ID");
    EXPECT_EQ(d.LST_ID->itemText(15).toStdString(), "MAOP");
    d.LST_ID->setCurrentText("LINK_ID");
    // A picture for a person to look at, on request.
    if (const char* dir = std::getenv("NV_LOOK_DIR")) {
      d.show();
      QCoreApplication::processEvents();
      std::system(("import -window root " + std::string(dir) + "/screen_purge.png").c_str());
    }
    d.CMD_CONTINUE_Click();
  });
  EXPECT_EQ(g().Dialog_Result, 0);
  EXPECT_EQ(read_file(tmp / "shpprg_p.ini"), "-1\r\n0\r\nLINK_ID\r\n1\r\n");
}

TEST_F(PurgeDialog, EachWayOutLeavesTheFileAndResultByTheTable) {
  exchange_state().Import_Type = 8;
  struct Case {
    const char* how;
    int16_t result;
    bool written;
  };
  for (const Case& c : {Case{"continue", 0, true}, Case{"close", -1, true}, Case{"cancel", -1, false},
                        Case{"close box", -1, false}}) {
    SCOPED_TRACE(c.how);
    write_file(tmp / "shpprg_c.ini", "0\r\n-1\r\nOLD\r\n2.5\r\n");
    show(false, [&](SetSHPPurge& d) {
      EXPECT_TRUE(d.OPT_XY->isChecked());
      EXPECT_FALSE(d.OPT_ID->isChecked());
      EXPECT_TRUE(d.LST_FUZZY->isEnabled());
      EXPECT_EQ(d.LST_ID->currentText().toStdString(), "OLD");
      d.LST_FUZZY->setCurrentText("-2");
      const std::string how = c.how;
      if (how == "continue" || how == "close") {
        // Continue and Close, which keep the tolerance, take none below 0:
        // told, and the dialog stays.
        nv::platform::recorded_messages().clear();
        how == "continue" ? d.CMD_CONTINUE_Click() : d.CMD_CLOSE_Click();
        EXPECT_FALSE(d.unloaded());
        ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
        EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                  "Tolerance Out Of Range (-2) - The Purge Keeps Its Tolerance...");
        d.LST_FUZZY->setCurrentText("0");
      }
      if (how == "continue") d.CMD_CONTINUE_Click();
      if (how == "close") d.CMD_CLOSE_Click();
      if (how == "cancel") d.CMD_CANCEL_Click();
      if (how == "close box") d.close();
    });
    EXPECT_EQ(g().Dialog_Result, c.result);
    EXPECT_EQ(read_file(tmp / "shpprg_c.ini"),
              c.written ? "0\r\n-1\r\nOLD\r\n0\r\n" : "0\r\n-1\r\nOLD\r\n2.5\r\n");
  }
  // Neither chosen: both groups off; a tolerance that is no number is 0,
  // and a fraction keeps its point.
  write_file(tmp / "shpprg_c.ini", " 0 \r\n 0 \r\n\r\nabc\r\n");
  show(false, [](SetSHPPurge& d) {
    EXPECT_FALSE(d.OPT_ID->isChecked() || d.OPT_XY->isChecked());
    EXPECT_FALSE(d.LST_ID->isEnabled() || d.LST_FUZZY->isEnabled());
    d.CMD_CONTINUE_Click();
  });
  EXPECT_EQ(read_file(tmp / "shpprg_c.ini"), "0\r\n0\r\n\r\n0\r\n");
  PurgeSettings s;
  ASSERT_TRUE(Read_Purge_Settings(tmp / "shpprg_c.ini", s));
  EXPECT_FALSE(s.by_link_id);  // a customer purge then matches by location
  show(false, [](SetSHPPurge& d) {
    d.OPT_XY->click();
    d.LST_FUZZY->setCurrentText("0.75");
    d.CMD_CONTINUE_Click();
  });
  EXPECT_EQ(read_file(tmp / "shpprg_c.ini"), "0\r\n-1\r\n\r\n0.75\r\n");
}

}  // namespace
}  // namespace nv::exchange::test
