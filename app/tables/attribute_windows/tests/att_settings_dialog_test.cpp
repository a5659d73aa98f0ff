// The attribute file settings dialog: what each kind offers and shows, the
// type handler's effect on the boxes, every type chosen, stored and
// reattached, the questions of Close, "None" detaching, a design method's
// stored type surviving a Close that chose nothing, and the definition grid.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "tables/attribute_windows/SetAtt.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using namespace nv::data;
using nv::data::test::attach_att_table;
namespace fs = std::filesystem;

// Drives a real SetAtt against the global attribute, menu and settings state. The tests read
// results from that state after Close, so what one test leaves there has to be cleared before the
// next.
class SetAttTest : public TablesTest {
 protected:
  std::unique_ptr<SetAtt> w;
  void SetUp() override {
    TablesTest::SetUp();
    nv::shell::modal_driver() = nullptr;
    nv::shell::reset_menu_state();
    nv::shell::startup_globals().Startup_Done = 1;
    nv::shell::settings_globals().Model_Folder = models;
  }
  // The dialog goes first, then each attached table is closed, and only then is the state reset:
  // the loop needs the Attached flags that reset_att_state clears. Answers a test did not use are
  // dropped too, so they cannot reply to a later question.
  void TearDown() override {
    w.reset();
    for (int16_t k = 0; k < kAttKinds; ++k)
      if (att_state().kinds[size_t(k)].settings.Attached) Close_Att_DB(k, 1);
    reset_att_state();
    nv::platform::script_answers({});
    TablesTest::TearDown();
  }
  // Att_Kind must be set before Form_Load, which takes the kind from the menu state. Each call
  // replaces the dialog, so a reference to an earlier one is dead afterwards. The dialog is really
  // shown because the isVisible checks on its boxes are false under a hidden window.
  SetAtt& open(int16_t kind) {
    nv::shell::menu_state().Att_Kind = kind;
    w = std::make_unique<SetAtt>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  // Setting the index from code does not emit the combo box's activated signal, so the handler is
  // called here as a user's pick would. A caption that is not offered gives index -1 and leaves
  // the box without a choice.
  void choose_type(const char* caption) {
    w->LST_ATT->setCurrentIndex(w->LST_ATT->findText(caption));
    w->LST_ATT_Click();
  }
  std::vector<std::string> items(QComboBox* c) { return nv::shell::combo_items(c); }
  // A dBase IV table of two records beside the model, attached as the
  // customer kind's table.
  std::string customer_dbf() {
    EXPECT_TRUE(attach_att_table(kAttCust, {{"ACCT", 10, 10}, {"ADDR", 10, 20}, {"LOAD", 7, 0}},
                                 {{"A1", "1 Main St", "10"}, {"A2", "2 Main St", "5"}}, kAttDbase4, "ACCT",
                                 model));
    // The attach is given only the key field; the description and load fields are stored by hand
    // so that the dialog has something to show in those boxes. The name is returned as a copy and
    // stays good when a later Close changes or empties the settings.
    auto& s = att_state().kinds[kAttCust].settings;
    s.Desc_Field = "ADDR";
    s.Load_Field = "LOAD";
    s.Load_Units = "CFH";
    return s.File_Name;
  }
};

TEST_F(SetAttTest, EachKindHasItsCaptionsTypesAndVisibleBoxes) {
  struct Case {
    int16_t kind;
    const char *caption, *key, *desc;
    bool load_shown, uk_offered;
  } cases[] = {
      {kAttCust, "Customer Attribute File Settings...", "Link ID Number Field:", "Address Field:", true,
       true},
      {kAttPipe, "Pipe Attribute File Settings...", "Link ID Number Field:", "Description Field:", false,
       true},
      {kAttNode, "Node Attribute File Settings...", "Node Name Field:", "Description Field:", true, false},
  };
  // One dialog per kind, with the last two columns as switches: the customer kind has both the
  // load boxes and the UK type, the pipe kind only the UK type, the node kind only the load boxes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    open(c.kind);
    EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(w->LBL_ID->text().toStdString(), c.key);
    EXPECT_EQ(w->LBL_ADRS->text().toStdString(), c.desc);
    EXPECT_EQ(w->LST_Q->isVisible(), c.load_shown);
    EXPECT_EQ(w->LBL_QUS->isVisible(), c.load_shown);
    std::vector<std::string> types = {"CSV (Comma Separated Values)", "dBase III", "dBase IV",
                                      "Excel 8.0 (XLS Workbook)", "Linked Attribute"};
    if (c.uk_offered) types.push_back("Linked UK Attribute");
    types.push_back("None");
    // The whole list is compared, so order counts and an extra type fails. "Linked US Attribute"
    // is therefore not on offer here, though it can appear when it is the stored type.
    EXPECT_EQ(items(w->LST_ATT), types);
    // A kind of no type opens on "None": nothing to type in or browse for.
    EXPECT_EQ(nv::shell::combo_text(w->LST_ATT), "None");
    EXPECT_FALSE(w->DAT_FILENAME->isEnabled());
    EXPECT_FALSE(w->CMD_FILE->isEnabled());
    EXPECT_FALSE(w->TB->isTabEnabled(1));
    if (c.load_shown) {
      EXPECT_GT(w->LST_QUS->count(), 3);
    }
    w->CMD_CANCEL_Click();
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  }
}

TEST_F(SetAttTest, AStoredFileKeepsItsNameAndFieldsAndANewTypeEmptiesTheBox) {
  const std::string file = customer_dbf();
  open(kAttCust);
  EXPECT_EQ(nv::shell::combo_text(w->LST_ATT), "dBase IV");
  EXPECT_EQ(w->DAT_FILENAME->text().toStdString(), file);
  EXPECT_EQ(items(w->LST_ID), (std::vector<std::string>{"ACCT", "ADDR", "LOAD"}));
  EXPECT_EQ(nv::shell::combo_text(w->LST_ID), "ACCT");
  EXPECT_EQ(nv::shell::combo_text(w->LST_DESC), "ADDR");
  EXPECT_EQ(nv::shell::combo_text(w->LST_Q), "LOAD");
  // Stored as "CFH" but shown as "Cfh": the units are matched to the list without regard to case.
  EXPECT_EQ(nv::shell::combo_text(w->LST_QUS), "Cfh");
  EXPECT_TRUE(w->OPT_ON->isChecked());
  // Showing the stored type while loading does not count as choosing one; Close relies on this
  // difference to leave an untouched type alone.
  EXPECT_FALSE(w->type_chosen());
  choose_type("dBase III");
  EXPECT_TRUE(w->DAT_FILENAME->text().isEmpty());
  EXPECT_EQ(w->LST_ID->count(), 0);
  EXPECT_EQ(w->LST_Q->count(), 0);
}

TEST_F(SetAttTest, CloseWithAFileTypeReattachesOrClosesByTheConnection) {
  const std::string file = customer_dbf();
  auto& s = att_state().kinds[kAttCust].settings;
  open(kAttCust);
  w->OPT_OFF->setChecked(true);
  // Run just before Close, so that the Model_Saved of 0 checked below comes from this Close and
  // not from the setup.
  nv::shell::Drop_Model_Changes();
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // Switching the connection off closes the table but keeps file name and key, which is why the
  // second half can attach again by setting OPT_ON alone.
  EXPECT_EQ(s.Attached, 0);
  EXPECT_EQ(s.Link_On, 0);
  EXPECT_EQ(s.File_Name, file);
  EXPECT_EQ(s.Key_Field, "ACCT");
  open(kAttCust);
  w->OPT_ON->setChecked(true);
  w->CMD_CLOSE_Click();
  EXPECT_EQ(s.Attached, 1);
  EXPECT_EQ(s.Load_Field, "LOAD");
  // Close writes back the caption of the units list, so the "CFH" of the setup has become "Cfh".
  EXPECT_EQ(s.Load_Units, "Cfh");
}

TEST_F(SetAttTest, AMissingFileAsksAndYesKeepsTheDialogOpenNoKeepsTheOldNames) {
  const std::string file = customer_dbf();
  auto& s = att_state().kinds[kAttCust].settings;
  open(kAttCust);
  choose_type("CSV (Comma Separated Values)");
  w->DAT_FILENAME->setText(QString::fromStdString(models + "absent.csv"));
  // Yes means another name will be entered: the dialog stays open and the stored type is still
  // dBase IV, so nothing was written before the question.
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_CLOSE_Click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.File_Type, kAttDbase4);
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "The Specified Filename Could Not Be Found. The Selected Attribute File Type Requires A Valid "
            "Filename - Enter Or Select Another Filename...");
  // The same dialog is still open with the absent name in its box. No now closes it and stores the
  // new type and the connection, while file name and key keep their dBase values.
  w->OPT_OFF->setChecked(true);
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.File_Type, kAttCsv);
  EXPECT_EQ(s.Link_On, 0);
  EXPECT_EQ(s.File_Name, file);
  EXPECT_EQ(s.Key_Field, "ACCT");
}

TEST_F(SetAttTest, BrowsingFillsTheListsFromTheChosenFile) {
  tree.write("models/custs.csv", "\"ACCT\",\"STREET\",\"Q\"\r\n\"A1\",\"x\",\"1\"\r\n");
  open(kAttCust);
  choose_type("CSV (Comma Separated Values)");
  w->CK_PATH->setChecked(true);
  // Get_DB_File runs the chooser modally, so the driver that fills in the name and continues must
  // be in place before the call.
  nv::shell::modal_driver() = [this](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, models + "custs.csv");
    c.Press_Continue();
  };
  w->Get_DB_File();
  EXPECT_EQ(w->DAT_FILENAME->text().toStdString(), models + "custs.csv");
  EXPECT_FALSE(w->CK_PATH->isChecked());
  // The lists are sorted, not in file order: the header ACCT, STREET, Q comes out as ACCT, Q,
  // STREET. The load list starts with a blank entry, so a load field can be left unset; the key
  // list has none.
  EXPECT_EQ(items(w->LST_ID), (std::vector<std::string>{"ACCT", "Q", "STREET"}));
  EXPECT_EQ(items(w->LST_Q), (std::vector<std::string>{"", "ACCT", "Q", "STREET"}));
  nv::shell::set_combo_text(w->LST_Q, "Q");
  w->CMD_CLOSE_Click();
  auto& s = att_state().kinds[kAttCust].settings;
  EXPECT_EQ(s.File_Type, kAttCsv);
  EXPECT_EQ(s.Load_Field, "Q");
  EXPECT_EQ(s.Attached, 1);
}

TEST_F(SetAttTest, AWorkbookThatCannotBeReadSaysSoAtBrowseNamingTheFileAndLeavesNoFields) {
  // A workbook that reads well is attached first. Its four fields are what the later checks for
  // zero fields need: without them, leftovers of an earlier table could not show.
  fs::copy_file(std::string(NV_SOURCE_DIR) + "/platform/dbtable/tests/data/att.xls", models + "good.xls");
  tree.write("models/bad.xls", "not a workbook, only these words");
  auto browse = [this](const std::string& file) {
    nv::shell::modal_driver() = [file](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, file);
      c.Press_Continue();
    };
    w->Get_DB_File();
  };
  auto& k = att_state().kinds[kAttCust];
  open(kAttCust);
  choose_type("Excel 8.0 (XLS Workbook)");
  browse(models + "good.xls");
  EXPECT_EQ(items(w->LST_ID).size(), 4u);
  nv::shell::set_combo_text(w->LST_ID, "LINK_ID");
  w->CMD_CLOSE_Click();
  ASSERT_EQ(k.settings.Attached, 1);
  ASSERT_EQ(k.settings.Field_Count, 4);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());

  open(kAttCust);
  browse(models + "bad.xls");
  // A reference to the running record, not a copy: the same m has one message after the browse and
  // two after Close.
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text,
            "Unable To Read The Attribute File " + models + "bad.xls As Excel 8.0 (XLS Workbook)...");
  EXPECT_EQ(m[0].title, "Norvanta Error...");
  // The key list is left empty, while the description and load lists keep their blank entry.
  EXPECT_EQ(items(w->LST_ID), std::vector<std::string>{});
  EXPECT_EQ(items(w->LST_DESC), std::vector<std::string>{""});
  EXPECT_EQ(items(w->LST_Q), std::vector<std::string>{""});
  // Closed on it all the same: the open names the user's file, and the
  // workbook before leaves no fields behind.
  w->CMD_CLOSE_Click();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].text, "Unable To Open Customer Attribute Data File - " + models + "bad.xls...");
  EXPECT_EQ(k.settings.Attached, 0);
  EXPECT_EQ(k.settings.Field_Count, 0);
  // Slot 0 of Field_Defs is a placeholder and the definitions start at 1, so a size of 1 means no
  // fields.
  EXPECT_EQ(k.Field_Defs.size(), 1u);
  EXPECT_TRUE(k.settings.Work_File.empty());
}

TEST_F(SetAttTest, ADbaseTableMadeALinkedOneHandsOnItsFieldsEditableAndNoValues) {
  const std::string file = customer_dbf();
  auto& k = att_state().kinds[kAttCust];
  ASSERT_EQ(k.settings.Field_Count, 3);
  open(kAttCust);
  choose_type("Linked Attribute");
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  w->CMD_CLOSE_Click();
  const auto& m = nv::platform::recorded_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(
      m[0].text,
      "A Change Was Made That Requires The Database To Be Reopened. The Linked Table Takes The Fields Of " +
          file + " But None Of Its Values - Continue...");
  ASSERT_EQ(k.settings.File_Type, kAttLinked);
  ASSERT_EQ(k.settings.Attached, 1);
  // Keyed on LINK_ID, put first; every field of the table editable (and so
  // offered by the mass update), the key not.
  struct Want {
    const char* name;
    int16_t edit;
  } want[] = {{"LINK_ID", 0}, {"ACCT", 1}, {"ADDR", 1}, {"LOAD", 1}};
  // Three fields of the dBase table plus the added LINK_ID make four. Field_Defs counts from 1 and
  // want from 0, hence want[i - 1].
  ASSERT_EQ(k.settings.Field_Count, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(k.Field_Defs[size_t(i)].Field_Name, want[i - 1].name) << i;
    EXPECT_EQ(k.Field_Defs[size_t(i)].Edit_Flag, want[i - 1].edit) << i;
  }
  // Checks the table that was made, not just its definitions. These fields count from 0, so
  // fields[3] is LOAD, which keeps its number type.
  const auto& fields = k.Dynaset->table().fields();
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].name, "LINK_ID");
  EXPECT_EQ(fields[0].size, kLinkIdWidth);
  EXPECT_EQ(fields[3].type, nv::dbtable::kTypeDouble);
}

TEST_F(SetAttTest, LinkedAttributeFixesTheKeysAndMakesTheTableOnClose) {
  auto& k = att_state().kinds[kAttCust];
  // Definitions set by hand, with no table behind them: slot 0 is the placeholder, and Field_Count
  // leaves it out, so two fields make a vector of three.
  k.Field_Defs = {
      Att_Field_Def{}, {"LINK_ID", 10, 40, "Link ID", 0, "", 0}, {"DESCRIPT", 10, 40, "Where", 1, "", 1}};
  k.settings.Field_Count = 2;
  open(kAttCust);
  choose_type("Linked Attribute");
  // A linked table has a fixed place, the model's path with .cdb added, so name and path boxes are
  // locked. Key and description names are fixed too; only the load field is left to choose.
  EXPECT_EQ(w->DAT_FILENAME->text().toStdString(), model + ".cdb");
  EXPECT_FALSE(w->DAT_FILENAME->isEnabled());
  EXPECT_FALSE(w->CK_PATH->isEnabled());
  EXPECT_EQ(items(w->LST_ID), std::vector<std::string>{"LINK_ID"});
  EXPECT_EQ(items(w->LST_DESC), std::vector<std::string>{"DESCRIPT"});
  EXPECT_FALSE(w->LST_ID->isEnabled());
  EXPECT_TRUE(w->LST_Q->isEnabled());
  EXPECT_EQ(w->LST_Q->count(), 0);
  EXPECT_TRUE(w->CMD4->isEnabled());
  EXPECT_TRUE(w->TB->isTabEnabled(1));
  w->CMD_CLOSE_Click();
  EXPECT_EQ(k.settings.File_Type, kAttLinked);
  EXPECT_EQ(k.settings.Attached, 1);
  EXPECT_TRUE(fs::exists(model + ".cdb"));
  // Reopened, the load list holds the number fields of the definitions.
  open(kAttCust);
  // Both definitions are text fields, so only the blank entry is listed. Before the first Close
  // the list had no entry at all.
  EXPECT_EQ(items(w->LST_Q), std::vector<std::string>{""});
  // Choosing the type again and answering No to the reopen question
  // stores nothing.
  choose_type("Linked Attribute");
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(k.settings.Attached, 1);
}

TEST_F(SetAttTest, UkTypeUnderItsVariantLocksTheEditorAndTheGridShowsTheDefinitions) {
  auto& k = att_state().kinds[kAttPipe];
  k.settings.File_Type = kAttLinkedUK;
  k.Field_Defs = {
      Att_Field_Def{}, {"LINK_ID", 10, 40, "Link ID", 0, "", 0}, {"SIZE", 4, 0, "Size", 1, "SIZES", 1}};
  k.settings.Field_Count = 2;
  // With this method the stored UK type is shown with CMD4 disabled, whereas the plain linked type
  // leaves that button enabled.
  nv::shell::model_values().Design_Method = 101;
  open(kAttPipe);
  EXPECT_EQ(nv::shell::combo_text(w->LST_ATT), "Linked UK Attribute");
  EXPECT_FALSE(w->CMD4->isEnabled());
  EXPECT_EQ(items(w->LST_DESC), (std::vector<std::string>{"ADDRESS", "DESCRIPT"}));
  EXPECT_EQ(nv::shell::combo_text(w->LST_DESC), "DESCRIPT");
  auto* g = w->GRD;
  // A header row and one row for each of the two definitions, so definition i stands in grid row
  // i.
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(0, 0), "Field Display Text");
  EXPECT_EQ(g->TextMatrix(1, 2), "40");
  EXPECT_EQ(g->TextMatrix(2, 1), Get_Att_Type_Name(4));
  // SIZE has a width of 0 and shows "N/A", where the text field above shows its 40.
  EXPECT_EQ(g->TextMatrix(2, 2), "N/A");
  EXPECT_EQ(g->TextMatrix(2, 3), "Yes");
  // The field names the list SIZES, but the lists folder has no SIZES.lst yet, so the cell says so
  // and is coloured.
  EXPECT_EQ(g->TextMatrix(2, 4), "SIZES - Not Found");
  EXPECT_EQ(g->cell_back_color(2, 4), 0xC0FFFF);
  tree.write("lists/SIZES.lst", "x");
  // The list file is looked for while painting, so the grid must be painted again to notice it. A
  // file holding only "x" is enough.
  w->Paint_DB_Def();
  EXPECT_EQ(g->TextMatrix(2, 4), "SIZES");
  // Design_Method is global and open() does not set it, so it is put back to 0 by hand.
  nv::shell::model_values().Design_Method = 0;
}

TEST_F(SetAttTest, NoneDetachesAndADesignMethodTypeSurvivesAnUntouchedClose) {
  customer_dbf();
  auto& s = att_state().kinds[kAttCust].settings;
  open(kAttCust);
  choose_type("None");
  w->CMD_CLOSE_Click();
  EXPECT_EQ(s.File_Type, kAttNone);
  EXPECT_EQ(s.Attached, 0);
  EXPECT_TRUE(s.File_Name.empty());
  EXPECT_FALSE(att_state().kinds[kAttCust].Dynaset);

  // The type is put straight into the settings, since the ordinary list does not offer it. Close
  // without a pick must keep it; storing a default instead would lose the table type the design
  // method depends on.
  s.File_Type = kAttLinkedUS;
  s.File_Name = model + ".cdb";
  open(kAttCust);
  EXPECT_EQ(nv::shell::combo_text(w->LST_ATT), "Linked US Attribute");
  EXPECT_EQ(items(w->LST_DESC), std::vector<std::string>{"ADDRESS"});
  w->CMD_CLOSE_Click();
  EXPECT_EQ(s.File_Type, kAttLinkedUS);
}

TEST_F(SetAttTest, TheQuestionsOfCloseAndOfTheDefinitionEditor) {
  customer_dbf();
  auto& k = att_state().kinds[kAttCust];
  k.Field_Defs = {Att_Field_Def{}, {"LINK_ID", 10, 40, "Link ID", 0, "", 0}};
  k.settings.Field_Count = 1;
  // An existing .cdb beside the model brings up the second question, and Def_Applied the third;
  // without either, the scripted answers would fall to the wrong questions.
  tree.write("models/m.cdb", "old table");
  // Reopen: Yes; delete the old linked file: Yes; the applied definition
  // would be lost: No. The file is gone, nothing else is stored.
  def_editor_globals().Def_Applied = 1;
  open(kAttCust);
  choose_type("Linked Attribute");
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_NO});
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->isVisible());
  const auto& m = nv::platform::recorded_messages();
  // The three questions are counted from the end of the record, so messages recorded earlier do
  // not shift them.
  ASSERT_GE(m.size(), 3u);
  // The dBase table's values are not carried: the question says so.
  EXPECT_EQ(
      m[m.size() - 3].text,
      "A Change Was Made That Requires The Database To Be Reopened. The Linked Table Takes The Fields Of " +
          model + ".dbf But None Of Its Values - Continue...");
  EXPECT_EQ(m[m.size() - 2].text, "A Linked Attribute Data File Already Exists - Delete It...");
  EXPECT_EQ(m.back().text, "Changes Made To The Database Definition Will Be Lost - Continue...");
  EXPECT_EQ(m.back().title, "Norvanta Error...");
  // Each answer takes effect at once: the file is deleted on the second Yes, and the No that
  // follows does not bring it back but keeps the stored type at dBase IV.
  EXPECT_FALSE(fs::exists(model + ".cdb"));
  EXPECT_EQ(k.settings.File_Type, kAttDbase4);
  def_editor_globals().Def_Applied = 0;

  // The design methods warn before the editor opens; No keeps it shut.
  struct Case {
    int16_t method;
    const char* question;
  } cases[] = {
      {100, "Changing The Database Definition Could Cause The UKDM To Become Corrupt - Continue..."},
      {102, "Changing The Database Definition Could Cause The USDM To Become Corrupt - Continue..."}};
  bool editor_shown = false;
  // Stands in for the user if the editor opens: it notes the fact and rejects the dialog at once.
  // It holds a reference to the local flag, so it must not run after this test; SetUp clears it
  // before the next one.
  nv::shell::modal_driver() = [&](QDialog& d) {
    editor_shown = true;
    d.reject();
  };
  for (const Case& c : cases) {
    nv::shell::model_values().Design_Method = c.method;
    open(kAttCust);
    nv::platform::script_answers({NV_ID_NO});
    w->CMD_Click(4);
    EXPECT_EQ(nv::platform::recorded_messages().back().text, c.question);
    EXPECT_FALSE(editor_shown);
  }
  // With method 0 and the linked type chosen, the same button opens the editor without a scripted
  // answer, and the mode of 0 tells it to edit a kind's definition instead of a file.
  nv::shell::model_values().Design_Method = 0;
  open(kAttCust);
  choose_type("Linked Attribute");
  w->CMD_Click(4);
  EXPECT_TRUE(editor_shown);
  EXPECT_EQ(nv::shell::menu_state().DB_Def_Mode, 0);
}

}  // namespace
}  // namespace nv::tables::test
