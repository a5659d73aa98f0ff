// A box that holds no number is refused naming it as the user sees it named:
// by the label beside or above it, under its column's heading, by its frame,
// its mnemonic, colon and a unit in brackets dropped; a box nothing names
// keeps the plain words. Each form below is laid out as the program's
// dialogs lay theirs out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "base/typed_boxes.h"
#include "platform/ui_hooks.h"

namespace nv::shell::test {
namespace {

// The refusal said for letters typed into the box `build` lays out.
std::string said_for(const std::function<QWidget*(QDialog&)>& build) {
  QDialog form;
  QWidget* box = build(form);
  form.show();
  nv::platform::recorded_messages().clear();
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText("abc");
    EXPECT_FALSE(Box_Value(line).has_value());
  } else if (auto* list = qobject_cast<QComboBox*>(box)) {
    list->setEditText("abc");
    EXPECT_FALSE(Box_Value(list).has_value());
  }
  const auto& m = nv::platform::recorded_messages();
  return m.size() == 1 ? m[0].text : "(" + std::to_string(m.size()) + " messages)";
}

std::string named(const std::string& field) {
  return "Invalid Number For The " + field + " - Enter A Numeric Value...";
}

// A row of a grid: its label, its box and, after it, the box's unit.
QLineEdit* grid_row(QGridLayout* g, int row, const char* label, const char* unit = nullptr) {
  g->addWidget(new QLabel(label), row, 0);
  auto* box = new QLineEdit;
  g->addWidget(box, row, 1);
  if (unit) g->addWidget(new QLabel(unit), row, 2);
  return box;
}

TEST(BoxFieldName, LettersInABoxAreRefusedNamingItAsItsFormShowsIt) {
  const struct {
    const char* form;
    std::function<QWidget*(QDialog&)> build;
    std::string said;
  } cases[] = {
      {"a label before the box, its unit in brackets and its colon dropped",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         grid_row(g, 0, "Scale Factor:");
         return grid_row(g, 1, "Fuzzy Tolerance (Model Length Units):", "ft");
       },
       named("Fuzzy Tolerance")},
      {"a mnemonic mark and words in brackets that tell two boxes apart",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         grid_row(g, 0, "Temperature Offset (Off):");
         return grid_row(g, 1, "Temperature Offset (&On):");
       },
       named("Temperature Offset (On)")},
      {"a table of boxes under headings, the second column's box",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         g->addWidget(new QLabel("Minimum"), 0, 1);
         g->addWidget(new QLabel("Maximum"), 0, 2);
         grid_row(g, 1, "Diameter:");
         g->addWidget(new QLineEdit, 1, 2);
         QLineEdit* min = grid_row(g, 2, "Length:");
         auto* max = new QLineEdit;
         g->addWidget(max, 2, 2);
         (void)min;
         return max;
       },
       named("Maximum Length")},
      {"a box after another box's unit: named by its row, not by the unit",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         grid_row(g, 0, "Annual Usage:", "Therms");
         auto* count = new QLineEdit;
         g->addWidget(count, 0, 3);
         return count;
       },
       named("Annual Usage")},
      {"a second column of labelled boxes",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         grid_row(g, 0, "Length:", "ft");
         g->addWidget(new QLabel("In Pressure:"), 0, 3);
         auto* in = new QLineEdit;
         g->addWidget(in, 0, 4);
         return in;
       },
       named("In Pressure")},
      {"a label over the box",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         g->addWidget(new QLabel("Combine Pipes With Length Less Than:"), 0, 0, 1, 2);
         auto* box = new QLineEdit;
         g->addWidget(box, 1, 0);
         g->addWidget(new QComboBox, 1, 1);
         return box;
       },
       named("Combine Pipes With Length Less Than")},
      {"a form's row",
       [](QDialog& d) {
         auto* f = new QFormLayout(&d);
         f->addRow("Number Of Copies:", new QLineEdit);
         auto* box = new QLineEdit;
         f->addRow("Ma&ximum Angle:", box);
         return box;
       },
       named("Maximum Angle")},
      {"a label before the box in a row of its own",
       [](QDialog& d) {
         auto* v = new QVBoxLayout(&d);
         auto* row = new QHBoxLayout;
         v->addLayout(row);
         row->addWidget(new QLabel("Offset Distance:"));
         auto* box = new QLineEdit;
         row->addWidget(box);
         return box;
       },
       named("Offset Distance")},
      {"a label whose buddy the box is, wherever it stands",
       [](QDialog& d) {
         auto* v = new QVBoxLayout(&d);
         auto* label = new QLabel("&Base Load:");
         auto* box = new QLineEdit;
         v->addWidget(box);
         v->addWidget(label);
         label->setBuddy(box);
         return box;
       },
       named("Base Load")},
      {"an editable list",
       [](QDialog& d) {
         auto* g = new QGridLayout(&d);
         g->addWidget(new QLabel("Arc Resolution:"), 0, 0);
         auto* list = new QComboBox;
         list->setEditable(true);
         g->addWidget(list, 0, 1);
         return list;
       },
       named("Arc Resolution")},
      {"a box alone in a titled frame",
       [](QDialog& d) {
         auto* v = new QVBoxLayout(&d);
         auto* frame = new QGroupBox("Known Value...");
         v->addWidget(frame);
         auto* row = new QHBoxLayout(frame);
         auto* box = new QLineEdit;
         row->addWidget(box);
         row->addWidget(new QComboBox);
         return box;
       },
       named("Known Value")},
      {"a box nothing names",
       [](QDialog& d) {
         auto* v = new QVBoxLayout(&d);
         auto* box = new QLineEdit;
         v->addWidget(box);
         v->addWidget(new QLineEdit);
         return box;
       },
       "Invalid Number - Enter A Numeric Value..."},
  };
  for (const auto& c : cases) EXPECT_EQ(said_for(c.build), c.said) << c.form;
}

}  // namespace
}  // namespace nv::shell::test
