// The conversion calculator: every unit of every set against its published
// factor through the shared lookup, the fuel table, the window's cases, its
// last-inputs and placement files, and the companion program's file.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>

#include "analysis/calculators/CalcConversion.h"
#include "analysis/calculators/conversion_tables.h"
#include "analysis/tests/tools_test_support.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "lists/list_control.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::test {
namespace {

// A metre is 1 / 0.3048 feet, and the cubic feet in a cubic metre on the next line are the cube of
// this figure, so lengths, speeds and volumes built from the two agree to the last digits that the
// 1e-12 tolerance looks at.
constexpr double kFtPerM = 3.280839895013123;
constexpr double kCfPerM3 = 35.31466672148858;

// Each expected figure is what one of the unit comes to in the unit of its set that has the factor
// 1, such as 5280 feet for a mile. The test takes the sets from conversion_sets(), finds its own
// row by list_key and asks the lookup by factor_key, so both keys of a set are tried.
TEST(ConversionTables, EveryUnitHasItsFactorInTheSharedLookup) {
  // These values are shared by the whole program and the fuel test below leaves a heating value of
  // 38 behind, so they are set here before the first lookup, whatever order the tests run in.
  nv::shell::model_values().Design_Method = 0;
  nv::shell::model_values().Default_Heating_Value = "1000";
  nv::shell::model_values().Heating_Value_Unit_Factor = 1;
  const std::map<std::string, std::vector<std::pair<const char*, double>>> table = {
      {"LENUS",
       {{"Centimetre", kFtPerM / 100},
        {"Feet", 1},
        {"Inches", 1.0 / 12},
        {"Metres", kFtPerM},
        {"Microns", 0.00003937 / 12},
        {"Millimetre", 0.0032808333333333335},
        {"Kilometres", 1000 * kFtPerM},
        {"Miles", 5280}}},
      {"EUS", {{"Decimal", 1}, {"Percent", 0.01}}},
      {"ENERGY", {{"Btu", 0.00001}, {"kWh", 0.03413}, {"MWh", 34.13}, {"MBtu", 0.01}, {"MMBtu", 10}, {"Therms", 1}}},
      {"HVUS",
       {{"Btu/cf", 1},
        {"Btu/m3", 1 / kCfPerM3},
        {"Joules/cf", 1 / 1055.056},
        {"Joules/m3", 1 / 37258.951012506855},
        {"KJoules/cf", 1000 / 1055.056},
        {"KJoules/m3", 1000 / 37258.951012506855},
        {"MBtu/m3", 1000 / kCfPerM3},
        {"MJoules/m3", 1000000 / 37258.951012506855}}},
      {"PUS",
       {{"Atmosphere", 14.7},    {"Bar", 14.5},         {"Feet H2O", 0.4335},        {"Inches H2O", 1 / 27.707},
        {"Inches HG", 0.491154}, {"Kg/cm2", 14.22},     {"Kg/m2", 0.001422},         {"KPa", 0.145},
        {"Millibar", 0.0145},    {"mm-H2O", 0.03937 / 27.707}, {"mm-HG", 0.01933673298}, {"MPa", 145},
        {"Osi", 0.0625},         {"Pascals", 0.000145}, {"Psi", 1}}},
      {"QUS",
       {{"Cfd", 0.041667},
        {"Cfh", 1},
        {"Cfm", 60},
        {"Ccf/mo", 100 / 730.512},
        {"Kilowatts", 3415.2 / 1000},
        {"Litres/min", 2.1186},
        {"M3/hr", 35.314667},
        {"M3/d", 1.47125},
        {"M3/mo", kCfPerM3 / 730.512},
        {"Mcfd", 41.667},
        {"Mcfh", 1000},
        {"MMcfd", 41667},
        {"MMcfh", 1000000},
        {"Mcf/mo", 1000 / 730.512},
        {"Mm3/d", 1471.25},
        {"MMm3/d", 1471250}}},
      {"VUS",
       {{"Centipoise", 0.000672},
        {"Lbm/Ft-sec", 1},
        {"Lbf-sec/Ft2", 32.2},
        {"Micropoise", 0.0000000672},
        {"Pascal-sec", 0.672}}},
      {"VELUS", {{"Feet/sec", 1}, {"KMh", kFtPerM * 1000 / 3600}, {"Metres/sec", 1 / 0.3048}, {"Mph", 5280.0 / 3600}}},
      {"VOLUS",
       {{"Cf", 1},
        {"Ccf", 100},
        {"Gallons-Imp", 0.1605443328},
        {"Gallons-US", 0.13368},
        {"Litres", kCfPerM3 / 1000},
        {"M3", kCfPerM3},
        {"MCf", 1000},
        {"MMCf", 1000000},
        {"Mm3", 35314.666721488575},
        {"MMm3", 1000000 * kCfPerM3}}},
      {"WT",
       {{"kNewtons", 1000 / 4.448222},
        {"Newtons", 1 / 4.448222},
        {"Lbf", 1},
        {"Lb - Pounds", 1},
        {"Tons", 2000},
        {"Tons - Meteric", 2204.6}}},
  };
  // Counts the units really compared, because a set dropped from conversion_sets() would otherwise
  // just shorten the loop and pass.
  size_t listed = 0;
  for (const ConversionSet& s : conversion_sets()) {
    if (s.code == 8) continue;  // temperatures convert through degrees Rankine
    SCOPED_TRACE(s.list_key);
    // A set with no row here makes at() throw, so a newly added set fails the test until its
    // factors are entered.
    const auto& want = table.at(s.list_key);
    // This must stop the test, since the loop below indexes the set's units by the length of the
    // expected row.
    ASSERT_EQ(s.units.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      // Units are compared by position, so the order in which a list shows them is checked as well
      // as their names.
      EXPECT_STREQ(s.units[i], want[i].first);
      const double f = nv::shell::Get_Unit_Factor(s.factor_key, want[i].first);
      // The flow set's factors are singles.
      const double tol = s.code == 7 ? 1e-6 * want[i].second : 1e-12 * want[i].second;
      // The tolerance is a share of the factor, as the factors run from less than a millionth to
      // millions: 41667 for MMcfd may be off by about 0.04, but 5280 for Miles only by about 5e-9.
      EXPECT_NEAR(f, want[i].second, tol) << want[i].first;
      ++listed;
    }
  }
  // The rows hold 8 + 2 + 6 + 8 + 15 + 16 + 5 + 4 + 10 + 6 = 80 units; a unit added to a row
  // changes this sum too.
  EXPECT_EQ(listed, 80u);
}

// The heat is in Btu for one of the unit. A ton of lignite gives 13,800,000, which is 2000 pounds
// at 6900, and a gallon of oil is its heat per cubic foot times the 0.13368 cubic feet in a
// gallon.
TEST(ConversionTables, FuelHeatPerUnit) {
  nv::shell::model_values().Default_Heating_Value = "38";
  nv::shell::model_values().Unit_Names[13] = "MJ/m3";
  EXPECT_FLOAT_EQ(fuel_heat("Natural Gas - 1000 Btu/cf", "Cf"), 1000);
  EXPECT_NEAR(fuel_heat("Fuel Oil - 2", "Gallons-US"), 1037770 * 0.13368, 0.1);
  // The small first letter checks that a fuel is found whatever the case of its name.
  EXPECT_NEAR(fuel_heat("electricity", "kWh"), 3413, 1e-3);
  EXPECT_NEAR(fuel_heat("Electricity", "MWh"), 3413000, 1);
  EXPECT_NEAR(fuel_heat("Coal - Lignite", "Tons"), 13800000, 1);
  // The name is put together from the heating value and unit set above, and the next lookups use
  // that same text as the fuel. 38 MJ/m3 is about 1019.9 Btu/cf, which times 35.3147 gives some
  // 36,017 Btu for a cubic metre.
  EXPECT_EQ(model_gas_name(), "Natural Gas - 38 MJ/m3");
  EXPECT_NEAR(fuel_heat("Natural Gas - 38 MJ/m3", "M3"), 38e6 / 37258.951012506855 * kCfPerM3, 0.01);
  EXPECT_NEAR(fuel_heat("Natural Gas - 38 MJ/m3", "M3"), 36017, 1);
  // A fuel and unit with no heat figure give exactly 0.
  EXPECT_EQ(fuel_heat("Wood", "Cf"), 0);
  nv::lists::MemoryList l;
  Make_Conv_List(l, "fuel_type", 1);
  ASSERT_EQ(l.count(), 22);
  EXPECT_EQ(l.caption(6), "Electricity");
  EXPECT_EQ(l.item_data(6), 2);
}

// The window is reached through a plain pointer that is null whenever no window is open. That lets
// a test close it part way, open it again or leave it to TearDown.
class CalcConversionTest : public nv::shell::test::WindowTest {
 protected:
  CalcConversion* w = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[2] = "Feet";
    v.Unit_Names[13] = "Btu/cf";
    v.Default_Heating_Value = "1000";
    // Without its last-inputs file the window starts from its defaults, so no test sees what an
    // earlier one left.
    std::filesystem::remove(CalcConversion::calc_file_path());
  }
  void TearDown() override {
    // The window writes its files as it closes, so it goes before the base class takes down what
    // it was set up in.
    close();
    WindowTest::TearDown();
  }
  void open() { w = Show_CalcConversion(); }
  void close() {
    if (!w) return;
    w->close();
    // Qt puts off such a deletion until an event loop runs, and none runs here. Sending the posted
    // events destroys the window now, so the next opening starts from the files alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
  }
  // The order matters: choosing a unit of another quantity in the first list refills the second,
  // so the target unit can only be chosen after the source unit.
  void units(const char* value, const char* from, const char* to) {
    w->TB->setCurrentIndex(0);
    w->DAT[1]->setText(value);
    w->LST[4]->setCurrentText(from);
    w->LST[5]->setCurrentText(to);
  }
  // Panel 0 shows the fuel tab's result and panel 1 the unit tab's.
  std::string result(int i) const { return w->PNL[size_t(i)]->text().toStdString(); }
};

TEST_F(CalcConversionTest, FirstOpeningAndTheUnitCases) {
  open();
  EXPECT_EQ(w->LST[4]->currentText().toStdString(), "Feet");
  EXPECT_EQ(w->LST[5]->currentText().toStdString(), "Feet");
  EXPECT_EQ(result(1), "1.00");
  EXPECT_FALSE(w->FRM[0]->isEnabled());
  EXPECT_TRUE(w->FRM[3]->isEnabled());
  // The shown text has one decimal more than the typed value in these rows: "1.0" Psi is 0.06897
  // Bar and shows as 0.07, while "1" MWh is 34.13 therms and shows as 34.1.
  const struct {
    const char *value, *from, *to, *shown;
  } cases[] = {
      {"1.0", "Psi", "Bar", "0.07"},             // 1 / 14.5
      {"50", "Percent", "Decimal", "0.5"},       // 50 * 0.01
      {"1", "Tons", "Lb - Pounds", "2000.0"},    // 2000 pounds a ton
      {"100", "Celsius", "Fahrenheit", "212.0"},  // 100 * 1.8 + 32
      {"1", "MWh", "Therms", "34.1"},             // 34.13 therms
      {"1", "Lbf-sec/Ft2", "Lbm/Ft-sec", "32.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    units(c.value, c.from, c.to);
    // Nothing asks for a calculation here; setting the box and the lists is enough to bring the
    // result up to date.
    EXPECT_EQ(result(1), c.shown);
  }
  // Another quantity: the converted list follows with the same unit.
  w->LST[4]->setCurrentText("Kelvin");
  EXPECT_EQ(w->LST[5]->currentText().toStdString(), "Kelvin");
  // Four entries show that the list was refilled with the temperature units and not added to.
  EXPECT_EQ(w->LST[5]->count(), 4);
}

TEST_F(CalcConversionTest, FuelCasesAndTheOneModelGasEntry) {
  open();
  w->TB->setCurrentIndex(1);
  EXPECT_EQ(w->LST[0]->findText("Natural Gas - 1000 Btu/cf"), w->LST[0]->findText("Natural Gas - 1000 Btu/cf",
                                                                                     Qt::MatchExactly));
  // The model's own gas has the name of a 1000 Btu/cf entry, so the count catches a list that
  // shows it twice.
  int gas = 0;
  for (int i = 0; i < w->LST[0]->count(); ++i) gas += w->LST[0]->itemText(i) == "Natural Gas - 1000 Btu/cf";
  EXPECT_EQ(gas, 1);
  EXPECT_EQ(w->LST[2]->currentText().toStdString(), "Cf");
  EXPECT_EQ(result(0), "1.00");
  // The result is the known amount times its fuel's heat, divided by the heat of one unit of the
  // other fuel. Lists 0 and 2 hold the known fuel and its unit, 1 and 3 the other.
  w->LST[1]->setCurrentText("Fuel Oil - 2");
  w->LST[3]->setCurrentText("Gallons-US");
  // 1000 / (1037770 * 0.13368) = 0.0072083 gallons: three figures shown.
  EXPECT_EQ(result(0), "0.00721");
  // A gas in M3, then electricity: M3 is no energy unit, Btu comes first.
  w->LST[2]->setCurrentText("M3");
  w->LST[0]->setCurrentText("Electricity");
  EXPECT_EQ(w->LST[2]->currentText().toStdString(), "Btu");
  w->LST[2]->setCurrentText("kWh");
  w->LST[1]->setCurrentText("Coal - Lignite");
  w->LST[3]->setCurrentText("Lb - Pounds");
  EXPECT_EQ(result(0), "0.495");  // 3413 / 6900
  close();

  nv::shell::model_values().Default_Heating_Value = "38";
  nv::shell::model_values().Unit_Names[13] = "MJ/m3";
  // The window is opened afresh after the model's heating value changes, and its fuel list then
  // offers the gas under its new name.
  open();
  w->TB->setCurrentIndex(1);
  w->DAT[0]->setText("1");
  w->LST[0]->setCurrentText("Natural Gas - 38 MJ/m3");
  w->LST[2]->setCurrentText("M3");
  w->LST[1]->setCurrentText("Electricity");
  w->LST[3]->setCurrentText("Btu");
  w->Calc_Val();
  // 38e6 / 37258.951 * 35.3147 = 36016.94 Btu, a single: about 36,017.
  EXPECT_EQ(result(0), "36017.0");
}

TEST_F(CalcConversionTest, LastInputsPlaceAndTabComeBack) {
  open();
  units("1.0", "Psi", "Bar");
  w->TB->setCurrentIndex(1);
  w->LST[1]->setCurrentText("Propane - Gas");
  close();
  // The file holds the fuel value, the unit value, the two fuels, their two units and then the two
  // units of the unit tab. The typed "1.0" is kept as "1", which is why the box reads "1" after
  // the next opening.
  EXPECT_EQ(read_bytes(CalcConversion::calc_file_path()),
            "1\r\n1\r\nNatural Gas - 1000 Btu/cf\r\nPropane - Gas\r\nCf\r\nCf\r\nPsi\r\nBar\r\n");
  EXPECT_TRUE(std::filesystem::exists(settings + "calcconversion.ini"));
  open();
  EXPECT_EQ(w->TB->currentIndex(), 1);
  EXPECT_EQ(w->DAT[1]->text().toStdString(), "1");
  EXPECT_EQ(w->LST[5]->currentText().toStdString(), "Bar");
  EXPECT_EQ(w->LST[1]->currentText().toStdString(), "Propane - Gas");
  w->TB->setCurrentIndex(0);
  EXPECT_EQ(result(1), "0.1");  // one decimal after the normalised "1"
}

TEST_F(CalcConversionTest, BoxesAreKeptAsTheOneReaderTakesThem) {
  // The settings file and the companion file held a box by its leading
  // part ("12abc" as 12, "5<LF>7" as 57); a box that holds no number now
  // keeps what the file held, and the companion file is not asked for.
  write_bytes(CalcConversion::calc_file_path(), "3\r\n4\r\n");
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The first five hold no number, 1e400 because it is past the range of a double, and the last
  // two do; spaces around a number are dropped.
  for (const Case& c : {Case{"12abc", "4"}, Case{"5\n7", "4"}, Case{"+-1", "4"}, Case{"1,5", "4"},
                        Case{"1e400", "4"}, Case{" 12 ", "12"}, Case{"2.5", "2.5"}}) {
    SCOPED_TRACE(c.typed);
    open();
    w->DAT[1]->setText(c.typed);
    close();
    const std::string start = std::string("3\r\n") + c.kept + "\r\n";
    EXPECT_EQ(read_bytes(CalcConversion::calc_file_path()).substr(0, start.size()), start);
    write_bytes(CalcConversion::calc_file_path(), "3\r\n4\r\n");
  }
  // A file's value that is no number, closed with no edit, is written
  // back as the file held it (it was written as 0).
  for (const char* held : {"12 ft", "abc"}) {
    write_bytes(CalcConversion::calc_file_path(), std::string("3\r\n") + held + "\r\n");
    open();
    close();
    const std::string start = std::string("3\r\n") + held + "\r\n";
    EXPECT_EQ(read_bytes(CalcConversion::calc_file_path()).substr(0, start.size()), start) << held;
  }
  write_bytes(CalcConversion::calc_file_path(), "3\r\n4\r\n");
  open();
  w->TB->setCurrentIndex(1);
  w->DAT[0]->setText("12abc");
  // Cleared here so that the count of one below stands for this save alone.
  nv::platform::recorded_messages().clear();
  w->Save_KV40_As();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Known Value - Enter A Numeric Value...");
}

TEST_F(CalcConversionTest, CompanionFileRoundTripAndItsTag) {
  open();
  w->TB->setCurrentIndex(1);
  w->DAT[0]->setText("2.5");
  w->LST[0]->setCurrentText("Electricity");
  w->LST[2]->setCurrentText("kWh");
  w->LST[1]->setCurrentText("Coal - Lignite");
  w->LST[3]->setCurrentText("Tons");
  const std::string path = settings + "fuel.eng";
  w->Save_KV40(path);
  // After the tag and the amount come both fuels and then both units, not each fuel with its own
  // unit.
  EXPECT_EQ(read_bytes(path), "KV40_ENG\r\n2.5\r\nElectricity\r\nCoal - Lignite\r\nkWh\r\nTons\r\n");
  close();
  open();
  w->TB->setCurrentIndex(1);
  ASSERT_TRUE(w->Get_KV40(path));
  EXPECT_EQ(w->DAT[0]->text().toStdString(), "2.5");
  EXPECT_EQ(w->LST[0]->currentText().toStdString(), "Electricity");
  EXPECT_EQ(w->LST[3]->currentText().toStdString(), "Tons");
  // The second line would read as an amount of 99, so the box still showing 2.5 proves that
  // nothing after a wrong tag was taken.
  write_bytes(settings + "other.eng", "KV30_PROP\r\n99\r\nMethane\r\n");
  nv::platform::recorded_messages().clear();
  EXPECT_FALSE(w->Get_KV40(settings + "other.eng"));
  EXPECT_EQ(w->DAT[0]->text().toStdString(), "2.5");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Incorrect File Type...");
}

}  // namespace
}  // namespace nv::analysis::test
