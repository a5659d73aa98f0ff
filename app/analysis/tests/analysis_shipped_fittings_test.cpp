// A pipe with a fitting of the shipped fitting table, on the shipped pipe
// table: its equivalent length is the fitting's, scaled to the pipe, after
// the model is opened, after its equation is chosen in the pipe table and
// after a mass update, and the solve takes the pipe as its length and that
// one.
#include <QApplication>
#include <QComboBox>
#include <cmath>
#include <fstream>

#include "analysis/tests/shipped_samples_support.h"
#include "analysis/update_sizes.h"
#include "base/unit_factors.h"
#include "checks/SetDataCheck.h"
#include "checks/data_check.h"
#include "editing/fittings.h"
#include "editor/join_pipes.h"
#include "editor/selection/mass_update.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_export.h"
#include "lists/code_conversions.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "solver/tests/solver_hand.h"
#include "tables/Pop_Fitting.h"
#include "tables/ViewPipe.h"

namespace nv::analysis::test {
namespace {

// The shipped "2 PE" pipe row (inside diameter, inches) and "ELL 2" fitting
// row (equivalent length, feet, at its diameter, inches), as the generator
// of the shipped tables writes them.
constexpr double kInside = 1.943, kEll = 5.17, kEllDiameter = 2.067;
// The shipped "TEE 2 BR" row: Crane-K, K 1.14 for a branch tee of 2.067 in.
// bore. Crane's K is f_T L / D with f_T the fully turbulent friction factor
// of clean commercial steel, 0.019 for the 2 in. size in Crane's table, so
// the tee is L / D = 1.14 / 0.019 = 60 bores of its own pipe size.
constexpr double kTeeK = 1.14, kTeeBore = 2.067, kCraneFt2In = 0.019;

// Flow equations of the test: IGT-Improved (1) and Mueller (6).
struct Law {
  int code;
  double d_exponent, l_exponent;  // of D and of L in the flow equation
};
constexpr Law kIgt{1, 2.667, 0.556}, kMueller{6, 2.6182, 0.5392};

// A fitting's equivalent length on a pipe of inside diameter D: the length
// at which a pipe of the fitting's diameter carries the same flow for the
// same drop, D^a / L^b held fixed.
double fitting_length(const Law& law, double D) {
  return kEll * std::pow(D / kEllDiameter, law.d_exponent / law.l_exponent);
}

// The tee on a pipe of inside diameter D: its length at its own bore,
// moved to D as any length of pipe is.
double tee_length(const Law& law, double D) {
  return kTeeK * (kTeeBore / 12) / kCraneFt2In * std::pow(D / kTeeBore, law.d_exponent / law.l_exponent);
}

double pdt(int32_t r, int32_t code) {
  char b[300] = {};
  return GetPdtVal(r, b, code);
}
double absolute(int32_t n) {
  char b[300] = {};
  return GetNdtVal(n, b, 364) + GetNdtVal(n, b, 316);
}

class ShippedFittings : public ShippedSamplesSolve {
 protected:
  static constexpr double kLength = 10, kLoad = 60000;

  // The fittings' file and lengths as the program's wiring reaches them.
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    nv::shell::window_seams().Fdt_File_IO = [](int16_t action, const std::string& model) {
      nv::tables::Fdt_File_IO(action, model);
    };
    nv::shell::window_seams().Recalc_All_Fitting_EqL = [] { nv::tables::Recalc_All_Fitting_EqL(); };
  }

  // S at 60 psig feeds A through one 10 ft "2 PE" pipe with one "ELL 2";
  // the model names the shipped pipe and fitting tables and is saved with no
  // equivalent length, then opened again.
  void open_model(const std::vector<const char*>& fittings = {"ELL 2"}, const char* code = "2 PE",
                  const char* diameter_units = nullptr) {
    make_network("Fit", {{"S", 60, 0, true}, {"A", 0, -kLoad, false}}, {{1, 2, kLength}});
    nv::model::set_hdr_text(65, "pipe");
    nv::model::set_hdr_text(64, "fitting");
    nv::model::set_hdr_text(122, "1");
    SetPdtVal(1, 7, code, 0);
    if (diameter_units) {
      SetPdtVal(1, 49, diameter_units, 0);
      SetPdtVal(1, 92, "", nv::shell::Get_Unit_Factor("DUS", diameter_units));
    }
    SetPdtVal(1, 5, "", kIgt.code);
    const int32_t n = int32_t(fittings.size());
    ReallocFdt(n);
    for (int32_t k = 1; k <= n; ++k) {
      SetFdtVal(k, 903, "", pdt(1, 1));
      SetFdtVal(k, 901, fittings[size_t(k - 1)], 0);
      SetFdtVal(k, 902, "", 1);
    }
    SetPdtVal(1, 18, "", n);
    SetPdtVal(1, 19, "", 0);
    nv::shell::Save_Model(base, 1);
    FreeFdt();
    nv::shell::settings_globals().Current_Model = base;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::shell::Open_Model(-1, 1);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
  }

  // The drop of the solved pipe against the one its flow equation gives for
  // the load over the pipe's length and the fitting's.
  void expect_solved_drop(const Law& law) { expect_solved_drop(law, fitting_length(law, kInside)); }
  void expect_solved_drop(const Law& law, double fittings_length, double inside = kInside) {
    solve_from_menu();
    ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
    const double L = kLength + fittings_length;
    const double K = solver_test::hand_k(law.code, inside, L);
    const double pa = absolute(1);
    const double hand = pa - std::sqrt(pa * pa - std::pow(kLoad / K, 1 / solver_test::hand_n(law.code)));
    const double solved = pa - absolute(2);
    EXPECT_NEAR(solved, hand, 2e-3 * hand) << "equation " << law.code;
    // Without the fitting the pipe would drop about a third less.
    const double bare =
        pa - std::sqrt(pa * pa - std::pow(kLoad / solver_test::hand_k(law.code, inside, kLength),
                                          1 / solver_test::hand_n(law.code)));
    EXPECT_GT(solved - bare, 0.2 * hand);
  }

  // The lines of the data check's report, with only its first switch on.
  std::vector<std::string> data_check_lines() {
    nv::checks::reset_data_check_run();
    {
      nv::checks::SetDataCheck d;
      for (int i = 0; i < nv::checks::kSwitches; ++i) d.CK[size_t(i)]->setChecked(i == 0);
      nv::platform::script_answers({NV_ID_NO});
      d.CMD_CHECK_Click();
    }
    take_messages();
    std::vector<std::string> lines;
    std::ifstream in(base + ".dck", std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // Chooses a flow equation for pipe 1 in the pipe table's Equation cell.
  void choose_equation_in_the_pipe_table(const Law& law) {
    nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
    ASSERT_NE(v, nullptr);
    // The table paints its rows only while it is on screen.
    nv::shell::main_window()->show();
    v->resize(1200, 500);
    QApplication::processEvents();
    const QString name = QString::fromStdString(nv::shell::Buffer_To_Text(nv::lists::Flow_Eq_Name(law.code)));
    bool chosen = false;
    nv::platform::FlexGrid* g = v->GRD(0);
    for (int32_t c = 0; c < g->Cols(); ++c) {
      if (g->ColData(c) != 5) continue;
      for (int32_t r = 1; r < g->Rows(); ++r) {
        if (static_cast<int32_t>(nv::platform::vb_val(g->TextMatrix(r, 0))) != 1) continue;
        g->setRow(r);
        g->setCol(c);
        g->set_mouse_cell(r, c);
        v->GRD_Click(0);
        QComboBox* list = !v->GRD_LST()->isHidden() ? v->GRD_LST() : v->GRD_COMBO();
        const int i = list->findText(name, Qt::MatchExactly);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
        v->Editor_Click();
        chosen = true;
        break;
      }
    }
    EXPECT_TRUE(chosen);
    v->CMD_CLOSE_Click();
    QApplication::processEvents();
  }
};

TEST_F(ShippedFittings, APipeKeepsItsShippedFittingThroughOpenRefitMassUpdateAndSolve) {
  open_model();
  ASSERT_NEAR(pdt(1, 93), kInside, 1e-5);
  EXPECT_NEAR(pdt(1, 19), fitting_length(kIgt, kInside), 1e-4) << "after the open";
  expect_solved_drop(kIgt);

  // Only the table's refit can bring the length back, at the exponent of
  // the equation chosen.
  SetPdtVal(1, 19, "", 0);
  choose_equation_in_the_pipe_table(kMueller);
  EXPECT_EQ(pdt(1, 5), kMueller.code);
  EXPECT_NEAR(pdt(1, 19), fitting_length(kMueller, kInside), 1e-4) << "after the pipe table's edit";
  expect_solved_drop(kMueller);

  // The mass update's new equation scales the fitting by its own exponent.
  SetPdtVal(1, 19, "", 0);
  int16_t step = 1;
  nv::editor::Update_Pipe_Value(1, "", 0, 0, 5, kIgt.code, step);
  EXPECT_EQ(pdt(1, 5), kIgt.code);
  EXPECT_NEAR(pdt(1, 19), fitting_length(kIgt, kInside), 1e-4) << "after the mass update";
  expect_solved_drop(kIgt);
}

// The shipped tee is a Crane-K row: it adds its Crane length, twice the
// elbow's (L / D 60 against 30); the shipped meter is a fixed drop and no
// length: the data check lists it on the pipe, and the fitting pop-up
// refuses to attach it, naming its type.
TEST_F(ShippedFittings, TheShippedTeeAddsItsCraneLengthAndTheMeterIsNoLength) {
  open_model({"ELL 2", "TEE 2 BR", "METER 1"});
  ASSERT_NEAR(pdt(1, 93), kInside, 1e-5);
  // The elbow's 5.17 ft is its 30 bores, rounded: the tee is twice it.
  EXPECT_NEAR(tee_length(kIgt, kInside), 2 * fitting_length(kIgt, kInside), 1e-3 * tee_length(kIgt, kInside));
  EXPECT_NEAR(pdt(1, 19), fitting_length(kIgt, kInside) + tee_length(kIgt, kInside), 1e-4);
  expect_solved_drop(kIgt, fitting_length(kIgt, kInside) + tee_length(kIgt, kInside));

  // The data check names the meter, and only the meter.
  std::vector<std::string> fitting_lines;
  for (const std::string& l : data_check_lines())
    if (l.find("Fitting") != std::string::npos && l.rfind("Pipe:", 0) == 0) fitting_lines.push_back(l);
  EXPECT_EQ(fitting_lines, std::vector<std::string>{"Pipe: Record 1, S to A, Attached Fitting (METER 1) Is A "
                                                    "Fixed Dp Fitting - It Has No Equivalent Length\r"});

  // The pop-up attaches the tee and refuses the meter.
  nv::tables::Fitting_Pipe() = 1;
  nv::tables::Pop_Fitting pop;
  pop.Form_Load(nullptr);
  ASSERT_EQ(pop.FIT_LST->count(), 3);
  pop.CMD_Click(3);  // cleared
  for (const char* name : {"METER 1", "TEE 2 BR"}) {
    const int i = pop.LST0->findText(name);
    ASSERT_GE(i, 0) << name;
    pop.LST0->setCurrentIndex(i);
    pop.LST_Click();
  }
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Fitting METER 1 Is A Fixed Dp Fitting - It Has No "
                                     "Equivalent Length And Cannot Be Attached To A Pipe..."});
  ASSERT_EQ(pop.FIT_LST->count(), 1);
  EXPECT_EQ(pop.FIT_LST->item(0)->text().toStdString(), "TEE 2 BR");
  EXPECT_NEAR(nv::shell::Text_To_Num(pop.DAT0->text().toStdString()), tee_length(kIgt, kInside), 0.006);
}

// A fixed drop on a pipe adds nothing to it: the solve log says so once
// for the fitting, however many pipes or places hold it, and the pipe is
// solved with the elbow's length alone.
TEST_F(ShippedFittings, TheSolveLogNamesAFittingWithoutLengthOnce) {
  open_model({"METER 1", "ELL 2", "METER 1"});
  expect_solved_drop(kIgt);
  const std::string log = closed_log();
  const std::string line =
      "Fitting METER 1 Is A Fixed Dp Fitting - It Has No Equivalent Length And Is Not Counted";
  std::size_t found = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
  EXPECT_EQ(found, 1u) << log;
  EXPECT_EQ(log.find("ELL 2"), std::string::npos) << log;
  EXPECT_NE(log.find("Solution Complete."), std::string::npos) << log;
}

// A millimetre pipe whose bore is in no row keeps it as its code ("88.9"),
// which the solver reads as 88.9 mm, 3.5 in. The elbow is moved to that
// bore in the pop-up and after the model is saved and opened again alike
// (the store once gave 88.9 in. there: 354 million feet), and the data
// check finds no odd ratio of diameter to length.
TEST_F(ShippedFittings, AMillimetreBoreOfNoRowIsTakenInInchesEverywhere) {
  open_model({"ELL 2"}, "88.9", "mm");
  constexpr double kBore = 88.9 / 25.4;  // inches
  // 5.17 ft at 2.067 in. moved to 3.5 in. under IGT-Improved:
  // 5.17 x (3.5 / 2.067)^(2.667 / 0.556) = 64.66 ft.
  const double hand = 5.17 * std::pow(kBore / 2.067, 2.667 / 0.556);
  ASSERT_NEAR(hand, 64.66, 0.01);
  EXPECT_NEAR(pdt(1, 93), kBore, 1e-4);
  EXPECT_NEAR(pdt(1, 19), hand, 1e-4 * hand) << "after the open";
  nv::tables::Fitting_Pipe() = 1;
  {
    nv::tables::Pop_Fitting pop;
    pop.Form_Load(nullptr);
    ASSERT_EQ(pop.FIT_LST->count(), 1);
    // Shown to one place.
    EXPECT_NEAR(nv::shell::Text_To_Num(pop.DAT0->text().toStdString()), hand, 0.05) << "in the pop-up";
  }
  // The solve takes the pipe at that bore with that length.
  expect_solved_drop(kIgt, hand, kBore);
  // And the data check's diameter-to-length ratio sees 3.5 in. on 74.66 ft.
  for (const std::string& l : data_check_lines()) EXPECT_EQ(l.find("Ratio"), std::string::npos) << l;
}

// The roads that give a pipe another size count its fittings at once, by
// the rule of a reopen. Equation 4 moves a length of pipe to another bore
// by the fifth power of the bores: the shipped elbow, 5.17 ft at 2.067 in.,
// is 5.17 x (4.026 / 2.067)^5 = 144.93 ft on "4 STEEL" (4.026 in.).
TEST_F(ShippedFittings, EveryRoadThatResizesAPipeCountsItsFittingsAtOnce) {
  constexpr double kSteel = 4.026;
  const double on_steel = kEll * std::pow(kSteel / kEllDiameter, 5.0);
  ASSERT_NEAR(on_steel, 144.93, 0.01);
  const double on_pe = kEll * std::pow(kInside / kEllDiameter, 5.0);
  open_model();
  SetPdtVal(1, 5, "", 4);
  nv::tables::Recalc_All_Fitting_EqL();
  ASSERT_NEAR(pdt(1, 19), on_pe, 1e-3 * on_pe);

  // Update Sizes From A Base Model: the base holds the pipe as "4 STEEL".
  const std::string saved_code = "2 PE";
  SetPdtVal(1, 7, "4 STEEL", 0);
  ASSERT_GE(SavePipe(0, nv::shell::to_native_path(models + "basesizes").c_str()), 0);
  SetPdtVal(1, 7, saved_code.c_str(), 0);
  ASSERT_NEAR(pdt(1, 93), kInside, 1e-5);
  EXPECT_EQ(Update_Sizes_From_Base(models + "basesizes"), 1);
  nv::output::Unload_ViewOtherPict();
  ASSERT_NEAR(pdt(1, 93), kSteel, 1e-5);
  EXPECT_NEAR(pdt(1, 19), on_steel, 1e-3 * on_steel) << "after the update from the base";
  // The solve between takes the new length at once.
  expect_solved_drop(Law{4, 5.0, 1.0}, on_steel, kSteel);
}

// Two pipes joined, each with the shipped elbow: the joined pipe takes the
// first one's size ("2 PE") and holds both elbows, counted on that size,
// not the sum of the lengths each had on its own size (the second's on
// "4 STEEL", 144.93 ft).
TEST_F(ShippedFittings, AJoinedPipeCountsTheFittingsItTakes) {
  make_network("Join", {{"S", 60, 0, true}, {"A", 0, 0, false}, {"B", 0, -kLoad, false}},
               {{1, 2, kLength}, {2, 3, kLength}});
  nv::model::set_hdr_text(65, "pipe");
  nv::model::set_hdr_text(64, "fitting");
  nv::model::set_hdr_text(122, "1");
  load_tables();
  ASSERT_TRUE(nv::tables::fitting_table_usable());
  ReallocFdt(2);
  for (int32_t p = 1; p <= 2; ++p) {
    SetPdtVal(p, 7, p == 1 ? "2 PE" : "4 STEEL", 0);
    SetPdtVal(p, 5, "", 4);
    SetFdtVal(p, 903, "", pdt(p, 1));
    SetFdtVal(p, 901, "ELL 2", 0);
    SetFdtVal(p, 902, "", 1);
    SetPdtVal(p, 18, "", 1);
  }
  nv::tables::Recalc_All_Fitting_EqL();
  const double on_pe = kEll * std::pow(kInside / kEllDiameter, 5.0);
  const double on_steel = kEll * std::pow(4.026 / kEllDiameter, 5.0);
  ASSERT_NEAR(pdt(1, 19), on_pe, 1e-3 * on_pe);
  ASSERT_NEAR(pdt(2, 19), on_steel, 1e-3 * on_steel);
  int32_t first = 1, second = 2;
  int16_t step = 1;
  nv::editor::CMD_Join_Pipe(first, second, step);
  take_messages();
  ASSERT_EQ(pdt(1, 18), 2);
  ASSERT_NEAR(pdt(1, 93), kInside, 1e-5);
  EXPECT_NEAR(pdt(1, 19), 2 * on_pe, 2e-3 * on_pe) << "after the join";
}

// A millimetre model with its efficiencies in percent and its viscosity in
// centipoise ("Cp"), exported to a PD file and read back into a new model,
// solves to the drop it solved to: the 100 % pipe is 100 in the file, not
// 10000; its elbow, which the file has no place for, is in its length; and
// the viscosity is the centipoise value in the unit the file names.
TEST_F(ShippedFittings, APdExportReadsBackIntoANewModelWithTheSameDrop) {
  open_model();
  auto& u = nv::shell::model_values().Unit_Names;
  u[0] = "MM", u[2] = "Metres", u[3] = "Percent", u[6] = "Psi", u[8] = "Cfh";
  nv::model::set_hdr_text(7, "Percent");
  SetPdtVal(1, 11, "", 100);
  // The fixture's gas, 7.23e-6 lbm/ft-s, in centipoise.
  const double cp = 7.23e-6 / nv::shell::Get_Unit_Factor("VUS", "Cp");
  nv::model::set_hdr_text(5, "Cp");
  for (int32_t n = 1; n <= 2; ++n) SetNdtVal(n, 317, "", cp);
  nv::model::defaults_state().Item_Default_Values[1] = nv::platform::format_fixed(cp, 9);
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  const double drop = absolute(1) - absolute(2);

  std::string path = models + "roundtrip.pd";
  nv::exchange::reset_exchange_log();
  nv::exchange::Export_Stoner_PD(path);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const auto& log = nv::exchange::exchange_log().Export_Log;
  EXPECT_NE(
      std::find_if(log.begin(), log.end(),
                   [](const std::string& l) {
                     return l.find(
                                "1 Pipe Written With The Equivalent Length Of Its Fittings Added To Its "
                                "Length") != std::string::npos;
                   }),
      log.end());

  nv::shell::New_Model(models + "Back", 1);
  take_messages();
  nv::exchange::reset_exchange_log();
  nv::exchange::Import_Dispatch(1, models + "roundtrip.pd", 0, 1);
  take_messages();
  for (const std::string& l : nv::exchange::exchange_log().Import_Log)
    EXPECT_EQ(l.find("Out Of Range"), std::string::npos) << l;
  ASSERT_EQ(pdt(0, 100), 1);
  EXPECT_NEAR(pdt(1, 11) * nv::shell::Get_Unit_Factor("EUS", nv::model::Get_Hdr_Text(7)), 1, 1e-6);
  char b[300] = {};
  EXPECT_NEAR(GetNdtVal(2, b, 317) * nv::shell::Get_Unit_Factor("VUS", nv::model::Get_Hdr_Text(5)), 7.23e-6,
              1e-9);
  EXPECT_NEAR(pdt(1, 95), kLength + fitting_length(kIgt, kInside), 1e-3);
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  const double back = absolute(1) - absolute(2);
  RecordProperty("drop_psi", std::to_string(drop));
  RecordProperty("drop_back_psi", std::to_string(back));
  EXPECT_NEAR(back, drop, 2e-3 * drop);
}

}  // namespace
}  // namespace nv::analysis::test
