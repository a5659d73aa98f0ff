// Shared set-up of the pick-list tests: clean shell globals and seams, a
// temporary folder tree, and helpers that fill an in-memory list and read
// back its (caption, code) entries.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/attributes/att_types.h"
#include "editor/selection/query_memory.h"
#include "lists/list_control.h"
#include "lists/list_seams.h"
#include "model/default_printer.h"
#include "platform/desktop_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::lists::test {

using Entry = std::pair<std::string, int32_t>;
using Rows = std::vector<Entry>;

// An expected entry with the condition under which it is present ("" always).
struct VRow {
  std::string caption;
  int32_t code;
  std::string when;
};
using VRows = std::vector<VRow>;

inline Rows entries(const MemoryList& l) {
  Rows r;
  for (int i = 0; i < l.count(); ++i) r.push_back({l.caption(i), l.item_data(i)});
  return r;
}

inline Rows filled(const std::function<void(ListControl&)>& fill) {
  MemoryList l(MemoryList::Kind::DropDown);
  fill(l);
  return entries(l);
}

// The rows present under the conditions that hold, with a caption prefix.
inline Rows expect_rows(const VRows& rows, const std::string& prefix,
                        const std::vector<std::string>& holding) {
  Rows r;
  for (const VRow& v : rows) {
    bool on = v.when.empty();
    for (const std::string& h : holding) on = on || v.when == h;
    if (on) r.push_back({prefix + v.caption, v.code});
  }
  return r;
}

inline Rows join(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ListsTest : public ::testing::Test {
 protected:
  nv::shell::test::TempTree tree;
  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    reset_list_seams();
    // The recent-value lists read what earlier queries remembered.
    nv::editor::reset_query_memory();
    nv::data::reset_att_state();
    nv::platform::reset_desktop_hooks();
    nv::model::reset_printer_source();
    nv::model::printer_source().printer_names = [] { return std::vector<std::string>{}; };
  }
  void TearDown() override {
    reset_list_seams();
    nv::model::reset_printer_source();
  }
  static int16_t& design_method() { return nv::shell::model_values().Design_Method; }
};

}  // namespace nv::lists::test
