// Pictures of the attribute windows for a person to look at: run on a real
// display with NV_LOOK_DIR set (each window shown, filled as a user would
// see it, and the screen taken with ImageMagick's import); skipped otherwise.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <cstdlib>

#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewNode.h"
#include "tables/attribute_windows/SetAtt.h"
#include "tables/attribute_windows/SetDBUpdate.h"
#include "tables/attribute_windows/SetQuery.h"
#include "tables/attribute_windows/SetSQL.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using namespace nv::data;
using nv::shell::test::crlf_lines;

// The fixture builds one small model with a customers table and a pipe table attached, and the
// test then opens one window after another on them. Each window takes its kind, mode or opener
// from shared state set before it is built, is filled by a direct call of Form_Load, and goes to
// shoot for its picture. No picture is compared with anything: only a failed set-up step, a crash
// or an exception can fail this test.
class LookTest : public TablesTest {
 protected:
  std::string out;
  void SetUp() override {
    const char* dir = std::getenv("NV_LOOK_DIR");
    // GTEST_SKIP returns from SetUp before the base set-up has run, but GoogleTest still calls
    // TearDown; out is then still empty, which is how TearDown knows to leave at once.
    if (!dir) GTEST_SKIP() << "NV_LOOK_DIR not set";
    out = dir;
    TablesTest::SetUp();
    nv::shell::startup_globals().Startup_Done = 1;
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 2);
    // The pipes are given the texts P1 and P2; the pipe table attached below has a row for P1
    // only.
    for (int p = 1; p <= 2; ++p) SetPdtVal(p, 43, ("P" + std::to_string(p)).c_str(), 0);
    ResetPipeFacSettings(1, 2, 1, "PSIG", 0);
    nv::data::test::bind_att_list_settings();
    ASSERT_TRUE(nv::data::test::attach_att_table(
        kAttCust, {{"ACCOUNT", 10, 12}, {"ADDRESS", 10, 40}, {"LOAD", 7, 0}, {"ZONE", 10, 4}},
        {{"A1", "1 Main Street", "10", "N"}}, kAttDbase4, "ACCOUNT", models + "customers"));
    // A reference, so the names go straight into the attached kind's settings; ADDRESS and LOAD
    // are columns of the table attached just above.
    auto& c = att_state().kinds[kAttCust].settings;
    c.Desc_Field = "ADDRESS";
    c.Load_Field = "LOAD";
    c.Load_Units = "Cfh";
    ASSERT_TRUE(nv::data::test::attach_keyed(kAttPipe, kAttLinked,
                                             {{"MATERIAL", 10, "Pipe Material", 1, "MATERIALS"},
                                              {"INSTALLED", 4, "Year Installed"},
                                              {"PRESSURE_CLASS", 7, "Pressure Class"}},
                                             {{"P1", {"PE", "1998", "60"}}}));
  }
  void TearDown() override {
    if (out.empty()) return;
    // The tables are closed before reset_att_state, because the loop finds the open ones by their
    // Attached flags in that state.
    for (int16_t k = 0; k < kAttKinds; ++k)
      if (att_state().kinds[size_t(k)].settings.Attached) Close_Att_DB(k, 1);
    reset_att_state();
    TablesTest::TearDown();
  }
  void shoot(QWidget& w, const std::string& name) {
    w.show();
    w.raise();
    // Twenty rounds of 25 ms give the window about half a second to be mapped and painted, with
    // events handled in each round.
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      QThread::msleep(25);
    }
    // The whole screen is taken, not the window alone, so the window has to be raised first. The
    // call waits for import to end, so the window is still up while the picture is taken.
    QProcess::execute("import", {"-window", "root", QString::fromStdString(out + "/" + name + ".png")});
  }
};

// Each window lives in its own block, so it is destroyed before the next one opens and cannot
// stand in a later picture.
TEST_F(LookTest, EveryAttributeWindow) {
  {
    nv::shell::menu_state().Att_Kind = kAttCust;
    SetAtt w;
    w.Form_Load();
    shoot(w, "SetAtt_customers_general");
    w.TB->setCurrentIndex(1);
    shoot(w, "SetAtt_customers_other");
  }
  {
    nv::shell::menu_state().Att_Kind = kAttPipe;
    SetAtt w;
    w.Form_Load();
    w.TB->setCurrentIndex(1);
    shoot(w, "SetAtt_pipes_other");
    w.TB->setCurrentIndex(0);
    shoot(w, "SetAtt_pipes_general");
  }
  {
    nv::editor::editor_seams().Query_Caller = 4;
    SetQuery w;
    w.Form_Load();
    shoot(w, "SetQuery_pipes");
  }
  {
    nv::shell::menu_state().Att_Kind = kAttPipe;
    SetDBUpdate w;
    w.Form_Load();
    shoot(w, "SetDBUpdate_pipes");
  }
  {
    nv::shell::menu_state().Att_Kind = kAttCust;
    att_state().kinds[kAttCust].settings.SQL_Text = "SET ZONE = 'A' WHERE LOAD > 10";
    // The dialog lists saved statements by the extension of their kind, .scl for customers, so
    // this file gives the list an entry.
    tree.write("settings/100.scl", "SET ZONE = 'B' WHERE ZONE = 'N'\r\n");
    SetSQL w;
    w.Form_Load();
    shoot(w, "SetSQL_customers");
  }
  {
    nv::shell::menu_state().DB_Def_Mode = 0;
    nv::shell::menu_state().Att_Kind = kAttPipe;
    ViewDBDef w;
    w.Form_Load();
    shoot(w, "ViewDBDef_pipes");
  }
  {
    const std::string lists = nv::shell::settings_globals().Datalists_Folder;
    tree.write("lists/materials.lst",
               crlf_lines({"9.1", "Polyethylene", "1", "10", "Steel", "2", "20", "Cast Iron", "3", "30"}));
    ViewAttList w;
    w.Form_Load();
    // The driver stands in for the user at the file chooser that File_IO opens. The cast is to a
    // reference, so any other dialog would throw std::bad_cast. The file name is joined to the
    // folder with nothing between, so the folder must end in a separator.
    nv::shell::modal_driver() = [lists](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, lists + "materials.lst");
      c.Press_Continue();
    };
    w.File_IO(1, "");
    nv::shell::modal_driver() = nullptr;
    shoot(w, "ViewAttList");
  }
}

}  // namespace
}  // namespace nv::tables::test
