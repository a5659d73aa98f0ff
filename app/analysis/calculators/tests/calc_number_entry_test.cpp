// Numbers typed into the calculators: a text that is not a number is
// refused as the tables refuse one, once, with the focus back in its box,
// when the user leaves the box or asks for the calculation; a blank box and
// every form of a number pass.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <fstream>

#include "analysis/calculators/CalcConversion.h"
#include "analysis/calculators/CalcDiv.h"
#include "analysis/calculators/CalcGasProp.h"
#include "analysis/calculators/CalcPipeFlow.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::test {
namespace {

// Letters refused, the box named as its label names it.
std::string refused(const std::string& box) {
  return "[Norvanta Error...] Invalid Number For The " + box + " - Enter A Numeric Value...";
}

class CalcNumberEntry : public nv::shell::test::WindowTest {
 protected:
  void TearDown() override {
    for (QWidget* w : std::initializer_list<QWidget*>{CalcPipeFlow::instance(), CalcConversion::instance(),
                                                      CalcDiv::instance()})
      if (w) w->close();
    nv::output::Unload_ViewOtherPict();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowTest::TearDown();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back("[" + m.title + "] " + m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  // The window shown and active, the focus in `box`: false where the
  // platform gives no focus.
  static bool focus_in(QWidget* window, QLineEdit* box) {
    window->show();
    QApplication::setActiveWindow(window);
    box->setFocus();
    QCoreApplication::processEvents();
    return QApplication::focusWidget() == box;
  }
  // Leaves the box with Tab, as Enter does too, and lets the check run.
  static void leave() {
    nv::shell::Send_Tab_Key();
    QCoreApplication::processEvents();
  }
};

TEST_F(CalcNumberEntry, LeavingABoxRefusesLettersOnceAndComesBack) {
  CalcGasProp w(1);
  w.Form_Load();
  QLineEdit* methane = w.DAT[11];
  if (!focus_in(&w, methane)) GTEST_SKIP() << "no focus on this platform";
  for (const char* text : {"abc", "85x", "8 5", "--", "1e", "nan"}) {
    SCOPED_TRACE(text);
    focus_in(&w, methane);
    methane->setText(text);
    leave();
    EXPECT_EQ(messages(), std::vector<std::string>{refused("Methane (CH4)")});
    EXPECT_EQ(QApplication::focusWidget(), methane);
    EXPECT_EQ(methane->selectedText().toStdString(), text);
  }
  for (const char* text : {"", " ", "85", " 85 ", "-1.5", "+2", ".5", "1e1", "85%"}) {
    SCOPED_TRACE(text);
    focus_in(&w, methane);
    methane->setText(text);
    leave();
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(QApplication::focusWidget(), methane);
  }
  // The user's decimal mark is a number too.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  focus_in(&w, methane);
  methane->setText("8,5");
  leave();
  EXPECT_TRUE(messages().empty());
  w.close();
}

// Calculate without leaving the box (its shortcut key): the same refusal,
// once, and nothing calculated.
TEST_F(CalcNumberEntry, CalculateRefusesLettersOnce) {
  CalcGasProp w(1);
  w.Form_Load();
  w.DAT[11]->setText("85");
  w.DAT[5]->setText("ten");
  w.DAT[12]->setText("5");
  w.LST[2]->setCurrentText("GPSA");
  w.LST[0]->setCurrentText("Btu/cf");
  w.LST[1]->setCurrentText("Micropoise");
  messages();
  w.Calculate();
  EXPECT_EQ(messages(), std::vector<std::string>{refused("Ethane (C2H6)")});
  for (auto* p : w.PNL) EXPECT_TRUE(p->text().isEmpty());
  EXPECT_EQ(w.focusWidget(), w.DAT[5]);
  w.DAT[5]->setText("10");
  w.Calculate();
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(w.PNL[2]->text().isEmpty());
  w.close();

  // The pipe segment calculator's values, not its notes.
  CalcPipeFlow* p = Show_CalcPipeFlow();
  ASSERT_NE(p, nullptr);
  messages();
  p->DAT[10]->setText("checked on site");
  p->DAT[0]->setText("long");
  p->CMD_Click(0);
  EXPECT_EQ(messages(), std::vector<std::string>{refused("Length")});
  EXPECT_EQ(p->focusWidget(), p->DAT[0]);
  p->DAT[0]->setText("1000");
  p->CMD_Click(0);
  for (const auto& m : messages()) EXPECT_NE(m, refused("Length"));
  if (focus_in(p, p->DAT[10])) {
    leave();
    EXPECT_TRUE(messages().empty());
  }
}

// Every calculator's typed boxes refuse letters as they are left.
TEST_F(CalcNumberEntry, EveryCalculatorRefusesLettersInItsBoxes) {
  CalcConversion* c = Show_CalcConversion();
  ASSERT_NE(c, nullptr);
  messages();
  if (!focus_in(c, c->DAT[1])) GTEST_SKIP() << "no focus on this platform";
  c->DAT[1]->setText("one");
  leave();
  EXPECT_EQ(messages(), std::vector<std::string>{refused("Known Value")});
  EXPECT_EQ(QApplication::focusWidget(), c->DAT[1]);
  c->DAT[1]->setText("1");
  c->close();

  CalcDiv* d = Show_CalcDiv();
  ASSERT_NE(d, nullptr);
  messages();
  ASSERT_TRUE(focus_in(d, d->DAT[0]));
  d->DAT[0]->setText("many");
  leave();
  EXPECT_EQ(messages(), std::vector<std::string>{refused("Annual Usage Wet-Central Heat - Pre 1977")});
  EXPECT_EQ(QApplication::focusWidget(), d->DAT[0]);
  d->DAT[0]->setText("5");
  d->close();
}

// The conversion, diversity and gas properties calculators: every box
// given a value past a single, nothing, or letters, then calculated. A
// value refused is said once and leaves no result; an empty conversion box
// converts nothing; a result past a single is none (" N/A"), never 0. The
// table of what is shown and said goes to the test's output folder.
TEST_F(CalcNumberEntry, EveryBoxPastASingleEmptyOrLettersShowsNoOldResult) {
  const auto past = [](const std::string& typed) {
    return "[Norvanta Error...] Value Out Of Range (" + typed +
           ") - Enter A Number From -3.4E+38 To 3.4E+38...";
  };
  std::string table = "| calculator | box | typed | said | result shown |\n|---|---|---|---|---|\n";
  auto row = [&](const char* calc, const std::string& box, const std::string& typed,
                 const std::vector<std::string>& said, const std::string& shown) {
    std::string words;
    for (const auto& t : said) words += (words.empty() ? "" : " / ") + t;
    table += std::string("| ") + calc + " | " + box + " | \"" + typed + "\" | " +
             (words.empty() ? "(nothing)" : words) + " | " + (shown.empty() ? "(empty)" : shown) + " |\n";
  };
  const char* const inputs[] = {"3.5e38", "1e39", "", "abc"};
  auto expect_said = [&](const std::string& typed, const std::vector<std::string>& said,
                         const std::string& label) {
    if (typed.empty())
      EXPECT_TRUE(said.empty());
    else if (typed == "abc")
      EXPECT_EQ(said, std::vector<std::string>{refused(label)});
    else
      EXPECT_EQ(said, std::vector<std::string>{past(typed)});
  };

  CalcConversion* c = Show_CalcConversion();
  ASSERT_NE(c, nullptr);
  struct Conv {
    int tab, box, panel;
    const char *from, *to;
  } convs[] = {{0, 1, 1, "Psi", "Pascals"}, {0, 1, 1, "Pascals", "Psi"}, {1, 0, 0, nullptr, nullptr}};
  for (const Conv& v : convs) {
    c->TB->setCurrentIndex(v.tab);
    if (v.from) {
      c->LST[4]->setCurrentText(v.from);
      c->LST[5]->setCurrentText(v.to);
    }
    const std::string box = v.from ? std::string("Unit, ") + v.from + " To " + v.to : "Fuel";
    messages();
    for (const char* typed : inputs) {
      SCOPED_TRACE(box + " " + typed);
      c->DAT[size_t(v.box)]->setText("2");
      c->Calc_Val();
      ASSERT_NE(c->PNL[size_t(v.panel)]->text(), " N/A");
      messages();
      c->DAT[size_t(v.box)]->setText(typed);
      c->Calc_Val();
      const auto said = messages();
      // The box stands alone in its "Known Value..." frame.
      expect_said(typed, said, "Known Value");
      EXPECT_EQ(c->PNL[size_t(v.panel)]->text().toStdString(), " N/A");
      row("Conversion", box, typed, said, c->PNL[size_t(v.panel)]->text().toStdString());
    }
  }
  // A value a single holds whose result does not: none, not 0.
  c->DAT[1]->setText("2");
  c->TB->setCurrentIndex(0);
  c->LST[4]->setCurrentText("Psi");
  c->LST[5]->setCurrentText("Pascals");
  messages();
  for (const char* typed : {"1e38", "3e38"}) {
    c->DAT[1]->setText(typed);
    c->Calc_Val();
    const auto said = messages();
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_EQ(c->PNL[1]->text().toStdString(), " N/A") << typed;
    row("Conversion", "Unit, Psi To Pascals", typed, said, c->PNL[1]->text().toStdString());
  }
  // 1e38 pascals is 1.45e34 psi (1 Pa = 0.000145 psi in the table).
  c->LST[4]->setCurrentText("Pascals");
  c->LST[5]->setCurrentText("Psi");
  c->DAT[1]->setText("1e38");
  c->Calc_Val();
  EXPECT_NEAR(c->PNL[1]->text().toDouble() / 1.45e34, 1, 1e-5);
  c->close();

  CalcDiv* d = Show_CalcDiv();
  ASSERT_NE(d, nullptr);
  // Rows by their captions: annual usage and count boxes.
  const struct {
    const char* row;
    int annual, count, per, total;
    const char* caption;  // the row's label, which names its boxes under their column's heading
  } divs[] = {{"Wet-Central Pre 1977", 0, 1, 2, 3, "Wet-Central Heat - Pre 1977"},
              {"Wet-Central Post 1976", 7, 6, 5, 4, "Wet-Central Heat - Post 1976"},
              {"Non-Central Older", 11, 10, 9, 8, "Non-Central Heat - Older Housing"},
              {"Non-Central New", 15, 14, 13, 12, "Non-Central Heat - New Housing"}};
  for (const auto& r : divs) {
    for (const auto& [box, name] : {std::pair{r.annual, "Annual Usage"}, std::pair{r.count, "Count"}}) {
      for (const char* typed : inputs) {
        SCOPED_TRACE(std::string(r.row) + " " + name + " " + typed);
        for (const auto& o : divs) {
          d->DAT[size_t(o.annual)]->setText("1000");
          d->DAT[size_t(o.count)]->setText("2");
        }
        d->CMD[0]->click();
        ASSERT_FALSE(d->DAT[16]->text().isEmpty());
        messages();
        d->DAT[size_t(box)]->setText(typed);
        d->CMD[0]->click();
        const auto said = messages();
        // A count past a single is past a customer's count first.
        if (box == r.count && *typed != 0 && std::string(typed) != "abc")
          EXPECT_EQ(said,
                    std::vector<std::string>{"[Norvanta Error...] Customer Count Out Of Range (" +
                                             std::string(typed) + ") - Enter A Count Of 0 To 32767..."});
        else
          expect_said(typed, said,
                      std::string(box == r.annual ? "Annual Usage " : "Customer Count ") + r.caption);
        const std::string shown = d->DAT[16]->text().toStdString();
        if (*typed != 0) {
          EXPECT_TRUE(shown.empty()) << shown;
          EXPECT_TRUE(d->DAT[size_t(r.total)]->text().isEmpty());
        } else {
          // A row left blank is a style with no customers: the others sum.
          EXPECT_FALSE(shown.empty());
        }
        row("Diversity", std::string(r.row) + ", " + name, typed, said, "total " + shown);
      }
    }
  }
  // A count asks a whole number of customers.
  for (const auto& o : divs) {
    d->DAT[size_t(o.annual)]->setText("1000");
    d->DAT[size_t(o.count)]->setText("2");
  }
  d->DAT[1]->setText("2.5");
  d->CMD[0]->click();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"[Norvanta Error...] Customer Count Not Whole (2.5) - Enter A Whole "
                                     "Count Of 0 To 32767..."});
  EXPECT_TRUE(d->DAT[16]->text().isEmpty());
  row("Diversity", "Wet-Central Pre 1977, Count", "2.5",
      {"Customer Count Not Whole (2.5) - Enter A Whole Count Of 0 To 32767..."},
      "total " + d->DAT[16]->text().toStdString());
  d->close();

  CalcGasProp g(1);
  g.Form_Load();
  g.LST[2]->setCurrentText("GPSA");
  g.LST[0]->setCurrentText("Btu/cf");
  g.LST[1]->setCurrentText("Micropoise");
  // Each component's box as its label names it, its formula kept.
  const char* const components[24] = {"Air (N2+O2)",          "I-Butane (iC4H10)",    "N-Butane (nC4H10)",
                                      "Carbon Monoxide (CO)", "Carbon Dioxide (CO2)", "Ethane (C2H6)",
                                      "Ethylene (C2H4)",      "Helium (He)",          "Heptane (C7H16)",
                                      "Hexane (C6H14)",       "Hydrogen (H2)",        "Methane (CH4)",
                                      "Nitrogen (N2)",        "Oxygen (O2)",          "I-Pentane (iC5H12)",
                                      "N-Pentane (nC5H12)",   "Propane (C3H8)",       "Other",
                                      "Octane (C8H18)",       "Nonane (C9H20)",       "Decane (C10H22)",
                                      "Argon (Ar)",           "Hydro Sulfide (H2S)",  "Water (H2O)"};
  for (int box = 0; box < 24; ++box) {
    for (const char* typed : inputs) {
      SCOPED_TRACE(std::to_string(box) + " " + typed);
      for (auto* b : g.DAT) b->clear();
      g.DAT[11]->setText("85");
      g.DAT[12]->setText("10");
      g.DAT[box == 5 ? 4 : 5]->setText("5");
      g.Calculate();
      messages();
      ASSERT_FALSE(g.PNL[2]->text().isEmpty());
      g.DAT[size_t(box)]->setText(typed);
      g.Calculate();
      const auto said = messages();
      if (*typed != 0) {
        expect_said(typed, said, components[box]);
        for (auto* p : g.PNL) EXPECT_TRUE(p->text().isEmpty());
      }
      row("Gas Properties", "Component " + std::to_string(box), typed, said, g.PNL[2]->text().toStdString());
    }
  }
  g.close();
  std::ofstream(nv::shell::test::test_output("calculator_inputs") / "conversion_diversity_gas.md") << table;
}

}  // namespace
}  // namespace nv::analysis::test
