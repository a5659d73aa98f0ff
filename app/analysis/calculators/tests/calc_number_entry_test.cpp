// Numbers typed into the calculators: a text that is not a number is
// refused as the tables refuse one, once, with the focus back in its box,
// when the user leaves the box or asks for the calculation; a blank box and
// every form of a number pass.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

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

const std::string kRefused = "[Norvanta Error...] Invalid Number - Enter A Numeric Value...";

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
    EXPECT_EQ(messages(), std::vector<std::string>{kRefused});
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
  EXPECT_EQ(messages(), std::vector<std::string>{kRefused});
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
  EXPECT_EQ(messages(), std::vector<std::string>{kRefused});
  EXPECT_EQ(p->focusWidget(), p->DAT[0]);
  p->DAT[0]->setText("1000");
  p->CMD_Click(0);
  for (const auto& m : messages()) EXPECT_NE(m, kRefused);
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
  EXPECT_EQ(messages(), std::vector<std::string>{kRefused});
  EXPECT_EQ(QApplication::focusWidget(), c->DAT[1]);
  c->DAT[1]->setText("1");
  c->close();

  CalcDiv* d = Show_CalcDiv();
  ASSERT_NE(d, nullptr);
  messages();
  ASSERT_TRUE(focus_in(d, d->DAT[0]));
  d->DAT[0]->setText("many");
  leave();
  EXPECT_EQ(messages(), std::vector<std::string>{kRefused});
  EXPECT_EQ(QApplication::focusWidget(), d->DAT[0]);
  d->DAT[0]->setText("5");
  d->close();
}

}  // namespace
}  // namespace nv::analysis::test
