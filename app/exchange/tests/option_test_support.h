// What the import option dialog tests share: CR LF files, a list's
// entries, keys and picks as a person makes them, and a file's lines.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "model/tests/model_test_support.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {

inline std::string crlf(std::initializer_list<std::string> l) {
  std::string s;
  for (const auto& x : l) s += x + "\r\n";
  return s;
}
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2)
    lines.push_back(text.substr(at, e - at));
  return lines;
}
inline std::string items(const QComboBox* c) {
  std::string s;
  for (int i = 0; i < c->count(); ++i) s += (i ? "|" : "") + c->itemText(i).toStdString();
  return s;
}
inline void key(QWidget* w, int k) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
// Picks the entry of an open list as a person would.
inline void choose(QComboBox* l, const std::string& text) {
  const int i = l->findText(QString::fromStdString(text));
  ASSERT_GE(i, 0) << text;
  l->setCurrentIndex(i);
  emit l->activated(i);
}
// A click on a grid cell, handled by the dialog's click handler.
template <class Grid>
void click_cell(Grid& grid, int r, int c) {
  grid.GRD->setRow(r);
  grid.GRD->setCol(c);
  grid.GRD_Click();
}

// A model open, the settings folder a fresh temporary one, Dialog_Result 0,
// the export log empty; the chooser driver and decimal mark put back after.
class OptionDialogTest : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = tmp.dir();
    g.Dialog_Result = 0;
    reset_exchange_log();
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::shell::text_conversion_state().Locale_Separators = {};
    EditTest::TearDown();
  }
};

// How a dialog ends: the outcome the dispatcher sees and whether the
// last-used file was rewritten.
template <class Dialog>
struct Outcome {
  const char* what;
  std::function<void(Dialog&)> act;
  int16_t result;
  bool written;
};
template <class Dialog>
void expect_outcomes(const std::string& last_used, const std::vector<Outcome<Dialog>>& cases,
                     const std::function<void()>& before = {}) {
  const std::string old = "old\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (before) before();
    nv::model::test::write_file(last_used, old);
    nv::shell::settings_globals().Dialog_Result = 0;
    {
      Dialog d;
      c.act(d);
      EXPECT_TRUE(d.unloaded());
    }
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, c.result);
    EXPECT_EQ(nv::model::test::read_file(last_used) != old, c.written);
  }
}

// A number box of a dialog: the name its refusals give it, how a person
// types into it, and texts past its range.
template <class Dialog>
struct NumberBox {
  const char* name;
  std::function<void(Dialog&, const QString&)> type;
  std::vector<std::string> past;
};
// Every way out that keeps the dialog's choices refuses, with words naming
// the box, a text that is no number ("1,5" where the mark is ".", an
// emptied box, one that only begins with a number) or one past the box's
// range: the dialog stays and the last-used file is left as it was.
template <class Dialog>
void expect_boxes_refused(const std::string& last_used, const std::vector<NumberBox<Dialog>>& boxes,
                          const std::vector<std::pair<const char*, std::function<void(Dialog&)>>>& ways,
                          const std::function<void(Dialog&)>& prepare = {}) {
  auto& said = nv::platform::recorded_messages();
  for (const auto& b : boxes) {
    std::vector<std::string> texts = {"abc", "1,5", "", "12abc", "1 000", "5\n7"};
    texts.insert(texts.end(), b.past.begin(), b.past.end());
    for (const std::string& typed : texts)
      for (const auto& [way, act] : ways) {
        const std::string name = b.name;
        SCOPED_TRACE(name + " \"" + typed + "\" " + way);
        const bool past = std::find(b.past.begin(), b.past.end(), typed) != b.past.end();
        nv::model::test::write_file(last_used, "old\r\n");
        {
          Dialog d;
          if (prepare) prepare(d);
          b.type(d, QString::fromStdString(typed));
          said.clear();
          act(d);
          EXPECT_FALSE(d.unloaded());
          ASSERT_EQ(said.size(), 1u);
          EXPECT_EQ(said[0].text,
                    past ? name + " Out Of Range (" + typed + ") - The Import Keeps Its " + name + "..."
                         : "Invalid Number For The " + name + " - Enter A Numeric Value...");
        }
        EXPECT_EQ(nv::model::test::read_file(last_used), "old\r\n");
      }
  }
}

}  // namespace nv::exchange::test
