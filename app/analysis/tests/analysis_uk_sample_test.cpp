// The UK design method on the sample shipped for it (samples/UKServices,
// written by tools/make_sample): its linked UK tables open with it; solved,
// the calculate-all pass sizes its services and the assumption and
// authorisation report fills its four files and tabs with rows. On the
// District, whose tables are not linked UK tables, both say why in the
// status bar; linked there under the UK method, the new tables are the
// method's records. And each model opens with its own attribute links.
#include <QStatusBar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/design/ViewUKReport.h"
#include "analysis/design/design_method.h"
#include "analysis/design/uk_reports.h"
#include "analysis/design/uk_service_sizing.h"
#include "analysis/tests/shipped_samples_support.h"
#include "base/menu_seams.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/ddf_file.h"
#include "data/attributes/record_access.h"
#include "editing/edit_customers.h"
#include "output/bom/design_bom.h"
#include "platform/dbtable/table.h"
#include "proptables/table_codes.h"
#include "shell/Norvanta.h"
#include "store/nv10gdi.h"
#include "tables/attribute_windows/SetAtt.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;
using namespace nv::data;

class UkSample : public ShippedSamplesSolve {
 protected:
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Definitions_Folder = std::string(NV_BINARY_DIR) + "/Definitions/";
    g.Datalists_Folder = std::string(NV_BINARY_DIR) + "/Datalists/";
    nv::shell::model_values().Design_Method = 100;
    nv::analysis::design::Find_DM_Def_Files(0);
  }
  void TearDown() override {
    if (auto* w = nv::analysis::design::uk_report_window()) w->CMD_Click(0);
    nv::shell::model_values().Design_Method = 0;
    ShippedSamplesSolve::TearDown();
  }
  static std::string status() {
    return nv::shell::main_window()->statusBar()->currentMessage().toStdString();
  }
  static std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static std::string cust_field(int32_t c, const char* field) {
    char t[64] = {};
    GetCdtVal(c, t, 422);
    EXPECT_TRUE(Find_Att_Record(kAttCust, nv::shell::Buffer_To_Text(t), 1)) << c;
    return Get_Att_Value(kAttCust, field, 0);
  }
  static std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    return out;
  }
};

TEST_F(UkSample, ItsServicesAreSizedAndTheReportFillsItsFourTabs) {
  open("UKServices");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  for (int16_t kind : {kAttCust, kAttPipe}) {
    EXPECT_EQ(att_file_type(kind), kAttLinkedUK) << kind;
    EXPECT_EQ(att_attached(kind), 1) << kind;
  }
  solve_from_menu();
  char t[64] = {};
  const int32_t customers = int32_t(GetCdtVal(1, t, 448));
  ASSERT_EQ(customers, 12);

  // The last house asks for a composite its length cannot make: it is
  // counted apart and named, and the design does not count as current.
  nv::analysis::design::Calc_All_Services();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Service Line Calculation Complete - 1 Service Not Sized...\n\n"
                                     "C-2012: Cannot Calculate Composite - Overall Length Too Short..."});
  EXPECT_EQ(
      status(),
      "Service Sizes Calculated For 11 Services - 1 Service Not Sized: C-2012 (Cannot Calculate Composite - "
      "Overall Length Too Short...)");
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);
  const double feed = 0.32;
  for (int32_t c = 1; c <= customers; ++c) {
    SCOPED_TRACE(c);
    const std::string size = cust_field(c, "SIZE_1");
    // The first house keeps its fixed size; the others take the group's.
    if (c == 1)
      EXPECT_EQ(size, "25 PE");
    else
      EXPECT_TRUE(size == "20 PE" || size == "25 PE" || size == "32 PE" || size == "63 PE") << size;
    const double p1 = nv::shell::Text_To_Num(cust_field(c, "P1_1")),
                 p2 = nv::shell::Text_To_Num(cust_field(c, "P2_1"));
    EXPECT_GT(p1, p2);
    EXPECT_LE(p1, feed);
    // Within the services' limits: 0.03 psi of drop, 0.25 psig at the meter.
    EXPECT_GE(p2, 0.25);
    if (c != 1) {
      EXPECT_LE(p1 - p2, 0.03 + 1e-6);
    }
    EXPECT_GT(nv::shell::Text_To_Num(cust_field(c, "VEL_1")), 0);
  }

  nv::analysis::design::Make_UK_Reports();
  const std::string& m = nv::shell::settings_globals().Current_Model;
  const auto mas = lines(m + ".mas.csv"), mar = lines(m + ".mar.csv");
  const auto cas = lines(m + ".cas.csv"), car = lines(m + ".car.csv");
  // Five mains, the first tapped from the district's main with a tee.
  ASSERT_EQ(mas.size(), 1u + 2 + 5);
  EXPECT_EQ(mas[1].rfind("GOV-OUT,ML-1,Conx,Tee", 0), 0u) << mas[1];
  EXPECT_EQ(mar.size(), mas.size());
  // Each house: its row, the connection and source rows, its segment (or
  // the two parts of a composite one).
  EXPECT_GE(cas.size(), 1u + 12 * 4);
  EXPECT_EQ(car.size(), cas.size() + 1);  // the row that marks C-2012 not sized
  int marked = 0;
  for (const auto& l : car) marked += l.rfind("* ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(marked, 1);  // the lowest pressure
  auto* w = nv::analysis::design::uk_report_window();
  ASSERT_NE(w, nullptr);
  for (int16_t tab = 0; tab < 4; ++tab) EXPECT_GT(w->GRD(tab)->Rows(), 5) << tab;
}

// A pressure drop limit no size can meet: sized alone the service says
// so; in the calculate-all pass it is counted apart, named with its reason
// in the box and the status line, marked in the results report, and the
// design does not count as current. The other services keep their sizes.
TEST_F(UkSample, AServiceNoSizeCanServeIsCountedApartNamedAndMarked) {
  open("UKServices");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  solve_from_menu();
  take_messages();
  char t[64] = {};
  int32_t c2003 = 0;
  for (int32_t c = 1; c <= int32_t(GetCdtVal(1, t, 448)); ++c)
    if (nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422)) == "C-2003") c2003 = c;
  ASSERT_GT(c2003, 0);
  ASSERT_EQ(Update_Att_Value(kAttCust, "C-2003", "DP_MAX_1", 0, "0.00001"), 1);
  EXPECT_EQ(nv::analysis::design::Size_UK_Service(c2003, 0), -4);

  nv::analysis::design::Calc_All_Services();
  const std::string named =
      "C-2003: Maximum Size - Pressure Drop Limit Could Not Be Achieved...\n"
      "C-2012: Cannot Calculate Composite - Overall Length Too Short...";
  EXPECT_EQ(take_messages(), std::vector<std::string>{
                                 "Service Line Calculation Complete - 2 Services Not Sized...\n\n" + named});
  EXPECT_EQ(
      status(),
      "Service Sizes Calculated For 10 Services - 2 Services Not Sized: C-2003 (Maximum Size - Pressure Drop "
      "Limit Could Not Be Achieved...) And 1 More");
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);

  nv::analysis::design::Make_UK_Reports();
  const auto car = lines(nv::shell::settings_globals().Current_Model + ".car.csv");
  std::vector<std::string> marks;
  for (const auto& l : car)
    if (l.find(",Not Sized,") != std::string::npos) marks.push_back(l);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].substr(marks[0].find(",Not Sized,")),
            ",Not Sized,Maximum Size - Pressure Drop Limit Could Not Be Achieved...,,,,,,,,,,,,\r");
  EXPECT_NE(marks[1].find("Cannot Calculate Composite - Overall Length Too Short..."), std::string::npos);

  // With a limit it can meet the service is sized again and its mark goes.
  ASSERT_EQ(Update_Att_Value(kAttCust, "C-2003", "DP_MAX_1", 0, "0.03"), 1);
  nv::analysis::design::Calc_All_Services();
  take_messages();
  nv::analysis::design::Make_UK_Reports();
  int left = 0;
  for (const auto& l : lines(nv::shell::settings_globals().Current_Model + ".car.csv"))
    left += l.find(",Not Sized,") != std::string::npos ? 1 : 0;
  EXPECT_EQ(left, 1);
}

// A service the calculate-all pass names as not sized has no design: the
// bill of materials once listed its service pipe, tapping tee, meter
// control valve and joint with no word. It leaves them out and says so.
TEST_F(UkSample, TheBillOfMaterialsLeavesOutAServiceNotSized) {
  open("UKServices");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  solve_from_menu();
  take_messages();
  const std::string model = nv::shell::settings_globals().Current_Model;
  auto total = [] {
    double q = 0;
    for (const auto& r : nv::output::last_design_bom_rows()) q += r.quantity;
    return q;
  };
  ASSERT_EQ(Update_Att_Value(kAttCust, "C-2003", "DP_MAX_1", 0, "0.03"), 1);
  nv::analysis::design::Calc_All_Services();
  take_messages();
  ASSERT_EQ(nv::output::Create_UK_BOM(model), 0);
  const std::vector<std::string> one_apart = take_messages();  // C-2012 alone is not sized
  ASSERT_EQ(one_apart.size(), 1u);
  EXPECT_EQ(one_apart[0],
            "The Bill Of Materials Leaves Out 1 Service Not Sized - Calculate Its Service Again To Count Its "
            "Materials:\nC-2012");
  const double with_c2003 = total();

  ASSERT_EQ(Update_Att_Value(kAttCust, "C-2003", "DP_MAX_1", 0, "0.00001"), 1);
  nv::analysis::design::Calc_All_Services();
  take_messages();
  ASSERT_EQ(nv::output::Create_UK_BOM(model), 0);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Bill Of Materials Leaves Out 2 Services Not Sized - Calculate Its "
                                     "Service Again To Count Its Materials:\nC-2003\nC-2012"});
  EXPECT_LT(total(), with_c2003);
}

TEST_F(UkSample, OnTheDistrictTheDesignCommandsSayWhyTheyCannotRun) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  const std::string m = nv::shell::settings_globals().Current_Model;
  nv::analysis::design::Calc_All_Services();
  EXPECT_EQ(status(), "The Customer Table Is Not A Linked UK Attribute Table");
  nv::shell::main_window()->statusBar()->clearMessage();
  nv::analysis::design::Make_UK_Reports();
  EXPECT_EQ(status(), "The Customer Table Is Not A Linked UK Attribute Table");
  EXPECT_FALSE(fs::exists(m + ".cas.csv"));
  EXPECT_EQ(nv::analysis::design::uk_report_window(), nullptr);
  nv::shell::model_values().Design_Method = 102;
  nv::analysis::design::Calc_All_Services();
  EXPECT_EQ(status(), "The Customer Table Is Not A Linked US Attribute Table");
  nv::shell::model_values().Design_Method = 0;
  nv::analysis::design::Calc_All_Services();
  EXPECT_EQ(status(), "Service Sizes Are Calculated Under The UK Or US Design Method Only");
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

TEST_F(UkSample, EachModelOpensWithItsOwnAttributeLinks) {
  open("UKServices");
  ASSERT_EQ(att_attached(kAttPipe), 1);
  std::vector<std::string> copies;
  for (int16_t kind : {kAttCust, kAttPipe}) {
    const std::string copy = att_state().kinds[size_t(kind)].settings.Work_File;
    // The working copies are the program's own scratch files, not settings.
    EXPECT_EQ(copy.rfind(nv::shell::Work_Folder(), 0), 0u) << copy;
    EXPECT_TRUE(fs::exists(copy));
    copies.push_back(copy);
  }
  for (const auto& f : files_in(settings)) EXPECT_NE(fs::path(f).extension(), ".dbf") << f;
  // Its pipe table's sizing groups are named by its own list.
  EXPECT_EQ(nv::tables::Size_Group_Name(1), "Group 1");
  take_messages();
  // A model with no attribute settings of its own: nothing of the last
  // model's links, no question about a missing linked table, nor the last
  // model's sizing-group names.
  for (const char* next : {"District", "Sample"}) {
    SCOPED_TRACE(next);
    ASSERT_EQ(nv::shell::Close_Model(1, 0), 0);
    open(next);
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    for (int16_t kind = 0; kind < kAttKinds; ++kind) {
      const AttKindState& k = att_state().kinds[size_t(kind)];
      EXPECT_EQ(k.settings.File_Type, 0) << kind;
      EXPECT_EQ(k.settings.Field_Count, 0) << kind;
      EXPECT_EQ(k.Field_Defs.size(), 1u) << kind;
    }
    for (const char* ext : {".cdb", ".pdb", ".aat"}) EXPECT_FALSE(fs::exists(models + next + ext)) << ext;
    EXPECT_EQ(nv::tables::Size_Group_Name(1), "Group-2");
  }
  for (const auto& c : copies) EXPECT_FALSE(fs::exists(c)) << c;
  // A new model starts as bare.
  nv::shell::New_Model(models + "Fresh", 1);
  EXPECT_EQ(att_file_type(kAttCust), 0);
  EXPECT_EQ(att_file_type(kAttPipe), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

TEST_F(UkSample, LinkingTheDistrictUnderTheUkMethodMakesTheMethodsRecords) {
  // A workbook was the customer table of the model open before.
  open("Sample");
  fs::copy_file(std::string(NV_SOURCE_DIR) + "/platform/dbtable/tests/data/att.xls", models + "book.xls");
  AttKindState& cust = att_state().kinds[size_t(kAttCust)];
  cust.settings.File_Type = kAttExcel8;
  cust.settings.File_Name = models + "book.xls";
  cust.settings.Key_Field = "LINK_ID";
  Open_Att_DB(kAttCust, 0, 1, nv::shell::settings_globals().Current_Model);
  ASSERT_EQ(cust.settings.Attached, 1);
  ASSERT_EQ(cust.settings.Field_Count, 4);
  ASSERT_EQ(nv::shell::Close_Model(1, 0), 0);
  open("District");
  take_messages();

  for (int16_t kind : {kAttPipe, kAttCust}) {
    nv::shell::menu_state().Att_Kind = kind;
    nv::tables::SetAtt w;
    w.Form_Load();
    w.LST_ATT->setCurrentIndex(w.LST_ATT->findText("Linked UK Attribute"));
    w.LST_ATT_Click();
    nv::platform::script_answers({NV_ID_NO});  // the items keep their link ids
    w.CMD_CLOSE_Click();
  }
  for (const std::string& m : take_messages()) {
    EXPECT_EQ(m.find("Previous Version"), std::string::npos) << m;
    EXPECT_EQ(m, "Create New Link ID Number For Each Record...");
  }
  // The customer table has the UK customer definition's fields, in order.
  std::vector<Att_Field_Def> defs;
  const int16_t n = Read_DDF_File(std::string(NV_BINARY_DIR) + "/Definitions/ukdm_def_c.ddf", defs);
  nv::dbtable::Table t;
  ASSERT_TRUE(nv::dbtable::read_dbf(models + "District.cdb", t));
  ASSERT_EQ(int(t.fields().size()), n);
  for (int16_t i = 1; i <= n; ++i) EXPECT_EQ(t.fields()[size_t(i - 1)].name, defs[size_t(i)].Field_Name) << i;
  // Every customer's row is a UK service record, joined to its customer.
  char b[64] = {};
  const int32_t customers = int32_t(GetCdtVal(1, b, 448));
  ASSERT_EQ(t.live_count(), customers);
  for (int32_t c = 1; c <= customers; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(GetCdtVal(c, b, 425), 1);
    EXPECT_EQ(nv::shell::Text_To_Num(cust_field(c, "BOM_OK")), 1);
    EXPECT_EQ(nv::shell::Text_To_Num(cust_field(c, "SEG_IDX_1")), 1);
    EXPECT_GT(nv::shell::Text_To_Num(cust_field(c, "LENGTH_1")), 0);
  }
  // So the report has a row for every service, not its headers only.
  nv::analysis::design::Make_UK_Reports();
  const auto cas = lines(nv::shell::settings_globals().Current_Model + ".cas.csv");
  EXPECT_GE(cas.size(), size_t(1 + 2 * customers));
}

}  // namespace
}  // namespace nv::analysis::test
