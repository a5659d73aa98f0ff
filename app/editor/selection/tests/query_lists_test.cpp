// The relation and value boxes by field: the list each class's fields
// take, the tag that says how the value is read, the class's last relation
// and value selected again, attribute fields by data type or data list;
// the colour entries of a value box.
#include "editor/selection/query_lists.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "data/attributes/att_types.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"
#include "lists/unit_lists.h"
#include "platform/desktop_hooks.h"

namespace nv::editor::test {
namespace {

using nv::lists::MemoryList;

class QueryListsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_query_memory();
    reset_query_seams();
  }
  void TearDown() override {
    reset_query_memory();
    reset_query_seams();
    nv::data::reset_att_state();
    nv::platform::reset_desktop_hooks();
    EditorTest::TearDown();
  }
};

TEST_F(QueryListsTest, RelationsByFieldAndTheLastOneSelected) {
  const std::vector<std::string> text{"=", "<>", "Like", "Not Like", "Starts With", "Ends With"};
  const std::vector<std::string> number{"=", "<>", "<", ">", "<=", ">=", "Min", "Max"};
  const std::vector<std::string> yes_no{"=", "<>"};
  struct Case {
    int16_t field;
    const std::vector<std::string>* want;
  } cases[] = {{43, &text},    {7, &text},     {9, &number},   {12, &number},  {4, &yes_no},
               {115, &yes_no}, {301, &text},   {302, &number}, {373, &yes_no}, {405, &text},
               {404, &number}, {432, &yes_no}, {601, &text},   {603, &number}, {605, &yes_no}};
  for (const Case& c : cases) {
    MemoryList box(MemoryList::Kind::DropDown);
    Fill_Operator_List(c.field, box);
    EXPECT_EQ(box.captions(), *c.want) << c.field;
  }
  MemoryList box(MemoryList::Kind::DropDown);
  Fill_Operator_List(631, box);  // replacement text: "=" only
  EXPECT_EQ(box.captions(), std::vector<std::string>{"="});
  // The class's last relation; user text always opens on "=".
  query_memory().Last_Query[0].relation = 6;
  query_memory().Last_Query[2].relation = 11;
  Fill_Operator_List(12, box);
  EXPECT_EQ(box.text(), "Max");
  Fill_Operator_List(43, box);  // no Max among the text relations: the first
  EXPECT_EQ(box.text(), "=");
  Fill_Operator_List(405, box);
  EXPECT_EQ(box.text(), "Ends With");
  Fill_Operator_List(601, box);
  EXPECT_EQ(box.text(), "=");
  // Attribute fields: by data type; a CSV customer table is text; a type
  // that cannot be read leaves the box as it was.
  query_seams().Att_File_Type = [](int16_t kind) { return int16_t(kind == 0 ? 11 : 2); };
  query_seams().Att_Field_Type = [](int16_t, int32_t k) { return int16_t(k == 1 ? 10 : k == 2 ? 7 : -1); };
  Fill_Operator_List(1002, box);
  EXPECT_EQ(box.captions(), text);
  Fill_Operator_List(2002, box);
  EXPECT_EQ(box.captions(), number);
  Fill_Operator_List(2001, box);
  EXPECT_EQ(box.captions(), text);
  Fill_Operator_List(2003, box);
  EXPECT_EQ(box.captions(), text);  // unchanged
  EXPECT_EQ(box.text(), "=");
}

using Captions = std::vector<std::string>;

TEST_F(QueryListsTest, ValueListsByFieldWithTheirTags) {
  const Captions yes_no{"Yes", "No"};
  const Captions colour{"Default", "Click To Select Color..."};
  Captions thickness{"Default", "Facility Table", "Pipe Property Table"};
  for (int i = 1; i <= 10; ++i) thickness.push_back(std::to_string(i));
  query_memory().Last_Query[0].recent[0] = "12.5";
  query_memory().Last_Mass_Update[2].recent[0] = "40";
  query_memory().Last_Mass_Update[0].recent[0] = "Main St";
  struct Case {
    int16_t field, mode;
    std::optional<Captions> first;  // the leading captions, when checked
    const char* tag;
  } cases[] = {
      {29, 0, thickness, "3"},
      {115, 0, Captions{"Same Value"}, "3"},
      {18, 1, Captions{"No"}, "3"},  // a value to set: fittings can only go
      {18, 0, yes_no, "3"},
      {8, 0, yes_no, "3"},
      {27, 0, std::nullopt, "2"},
      {10, 0, std::nullopt, "4"},
      {49, 0, std::nullopt, "4"},
      {7, 0, std::nullopt, "4"},
      {116, 0, std::nullopt, ""},
      {9, 0, Captions{"12.5", ""}, "1"},  // recent values of the query
      {9, 1, Captions{"40", ""}, "1"},    // ... of the mass update
      {304, 0, std::nullopt, "4"},
      {307, 0, yes_no, ""},
      {348, 0, yes_no, "3"},
      {328, 0, std::nullopt, "2"},
      {408, 0, colour, "2"},
      {425, 0, yes_no, ""},
      {420, 1, Captions{"Main St"}, "1"},
      {605, 0, yes_no, "3"},
      {608, 0, colour, "2"},
      {711, 0, Captions{"Click To Select Color..."}, "2"},
      {717, 0, std::nullopt, "3"},  // a size style is a code, not a colour
      {650, 0, Captions{}, "1"},    // a free user-text value: the box emptied
  };
  for (const Case& c : cases) {
    MemoryList box(MemoryList::Kind::Editable);
    box.add_item("stale", 5);
    box.set_tag("x");
    box.set_back_color(0x00123456);
    Fill_Value_List(c.field, box, c.mode);
    EXPECT_EQ(box.tag(), c.tag) << c.field << " mode " << c.mode;
    EXPECT_EQ(box.back_color(), nv::lists::kWindowBackgroundColor) << c.field;
    const Captions got = box.captions();
    if (c.first) {
      ASSERT_GE(got.size(), c.first->size()) << c.field;
      EXPECT_EQ(Captions(got.begin(), got.begin() + long(c.first->size())), *c.first) << c.field;
      if (c.field == 29 || c.field == 115 || c.field == 650 || (c.field == 18 && c.mode == 1)) {
        EXPECT_EQ(got, *c.first) << c.field;
      }
    } else {
      EXPECT_NE(got, Captions{"stale"}) << c.field;
    }
  }
  // Line thickness codes; load units: the flow units, then the energy units.
  MemoryList box(MemoryList::Kind::DropDown);
  Fill_Value_List(29, box, 0);
  EXPECT_EQ(box.codes()[1], 98);
  EXPECT_EQ(box.codes()[2], 99);
  EXPECT_EQ(box.codes()[3], 1);
  MemoryList flow, energy;
  nv::lists::Make_Unit_List(flow, "QUS", 1);
  nv::lists::Make_Unit_List(energy, "ENERGY", 1);
  ASSERT_GT(flow.count(), 0);
  ASSERT_GT(energy.count(), 0);
  Fill_Value_List(405, box, 0);
  EXPECT_EQ(box.tag(), "4");
  Captions both = flow.captions();
  for (const std::string& e : energy.captions()) both.push_back(e);
  EXPECT_EQ(box.captions(), both);
  // A field of no class leaves the entries, with the tag and colour reset.
  MemoryList other(MemoryList::Kind::DropDown);
  other.add_item("kept", 1);
  other.set_tag("2");
  Fill_Value_List(900, other, 0);
  EXPECT_EQ(other.captions(), Captions{"kept"});
  EXPECT_EQ(other.tag(), "");
}

TEST_F(QueryListsTest, AttributeFieldsTakeTheirDataList) {
  for (int16_t kind : {nv::data::kAttCust, nv::data::kAttPipe, nv::data::kAttNode}) {
    nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
    k.settings.Field_Count = 2;
    k.Field_Defs = {
        {}, {"MATERIAL", 3, 0, "Material", 1, "materials", 1}, {"NOTE", 10, 40, "Note", 1, "", 1}};
    nv::data::Data_List l;
    l.name = "materials";
    l.add("Steel", 4, "");
    l.add("Plastic", 9, "");
    k.Data_Lists = {{}, l};
    k.settings.List_Count = 1;
  }
  query_memory().Last_Query[2].recent[0] = "typed";
  for (int16_t base : {1000, 2000, 3000}) {
    MemoryList box(MemoryList::Kind::Editable);
    Fill_Value_List(int16_t(base + 1), box, 0);
    EXPECT_EQ(box.captions(), (Captions{"Steel", "Plastic"})) << base;
    EXPECT_EQ(box.codes(), (std::vector<int32_t>{4, 9})) << base;
    EXPECT_EQ(box.tag(), "3") << base;
    Fill_Value_List(int16_t(base + 2), box, 0);  // no data list: recent values
    EXPECT_EQ(box.tag(), "1") << base;
    EXPECT_EQ(box.count(), 10) << base;
  }
  MemoryList box(MemoryList::Kind::Editable);
  Fill_Value_List(1002, box, 0);
  EXPECT_EQ(box.caption(0), "typed");
}

TEST_F(QueryListsTest, TheLastValueIsSelectedAgainByText) {
  MemoryList box(MemoryList::Kind::Editable);
  query_memory().Last_Query[0].value_text = "no";
  Fill_Value_List(8, box, 0);
  EXPECT_EQ(box.text(), "No");  // case is ignored
  query_memory().Last_Query[0].value_text = "Maybe";
  Fill_Value_List(8, box, 0);
  EXPECT_EQ(box.list_index(), 0);  // no match: the first entry, nothing typed
  EXPECT_EQ(box.text(), "Yes");
  query_memory().Last_Query[1].value_text = "No\r\nmore  ";
  Fill_Value_List(307, box, 0);
  EXPECT_EQ(box.text(), "No");  // cut at the line break, trimmed
  // User text remembers no value: a list field opens on its first entry,
  // with "=" as its relation.
  query_memory().Last_Query[0].value_text = "No";
  query_memory().Last_Query[0].relation = 7;
  Fill_Value_List(605, box, 0);
  EXPECT_EQ(box.text(), "Yes");
  MemoryList relation(MemoryList::Kind::DropDown);
  Fill_Operator_List(605, relation);
  EXPECT_EQ(relation.text(), "=");
}

TEST_F(QueryListsTest, ColourPickedIntoTheValueBox) {
  using nv::platform::desktop_record;
  MemoryList box(MemoryList::Kind::DropDown);
  Fill_Value_List(408, box, 1);
  box.set_list_index(1);  // "Click To Select Color..."
  nv::platform::script_colors({int32_t(0x0000FF80)});
  Show_Color_In_Combo(box);
  ASSERT_EQ(desktop_record().color_requests.size(), 1u);
  EXPECT_EQ(desktop_record().color_requests[0].start, nv::lists::kWindowBackgroundColor);
  EXPECT_EQ(box.back_color(), 0x0000FF80);
  EXPECT_EQ(box.list_index(), -1);
  EXPECT_EQ(box.text(), "");
  // Cancelled: nothing changes.
  box.set_list_index(1);
  nv::platform::script_colors({std::nullopt});
  Show_Color_In_Combo(box);
  EXPECT_EQ(desktop_record().color_requests.back().start, 0x0000FF80);
  EXPECT_EQ(box.back_color(), 0x0000FF80);
  EXPECT_EQ(box.list_index(), 1);
  // Another entry resets the background without asking.
  box.set_list_index(0);  // "Default"
  Show_Color_In_Combo(box);
  EXPECT_EQ(box.back_color(), nv::lists::kWindowBackgroundColor);
  EXPECT_EQ(desktop_record().color_requests.size(), 2u);
  // An entry named like the colour choice but with a code of its own.
  MemoryList named(MemoryList::Kind::DropDown);
  named.add_item("Selected Color", 12);
  named.set_list_index(0);
  named.set_back_color(0x00000010);
  Show_Color_In_Combo(named);
  EXPECT_EQ(named.back_color(), 0x00000010);
  EXPECT_EQ(desktop_record().color_requests.size(), 2u);
}

// The value box of a dialog: its tag and colour kept on the widget (a second
// adapter reads them back) and the colour shown as its background. The
// picture goes to the test output for a person to look at.
TEST_F(QueryListsTest, ComboValueBoxShowsThePickedColour) {
  QWidget dialog;
  dialog.setWindowTitle("Query");
  auto* form = new QFormLayout(&dialog);
  auto* field_combo = new QComboBox;
  auto* relation_combo = new QComboBox;
  auto* value_combo = new QComboBox;
  auto* free_combo = new QComboBox;
  free_combo->setEditable(true);
  form->addRow(new QLabel("Field"), field_combo);
  form->addRow(new QLabel("Relation"), relation_combo);
  form->addRow(new QLabel("Value"), value_combo);
  form->addRow(new QLabel("Length"), free_combo);
  nv::lists::ComboBoxList field(field_combo), relation(relation_combo), value(value_combo), free(free_combo);
  field.add_item("Customer Symbol Color", 408);
  field.set_list_index(0);
  Fill_Operator_List(408, relation);
  Fill_Value_List(408, value, 0);
  value.set_list_index(1);
  nv::platform::script_colors({int32_t(0x0000C0FF)});  // orange
  Show_Color_In_Combo(value);
  query_memory().Last_Query[0].recent = {"125.5", "80", "", "", "", "", "", "", "", ""};
  Fill_Value_List(9, free, 0);
  nv::lists::ComboBoxList again(value_combo);
  EXPECT_EQ(again.tag(), "2");
  EXPECT_EQ(again.back_color(), 0x0000C0FF);
  EXPECT_EQ(value_combo->currentIndex(), -1);
  EXPECT_EQ(value_combo->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0x00));
  EXPECT_EQ(nv::lists::ComboBoxList(free_combo).tag(), "1");
  EXPECT_EQ(free_combo->currentText(), "125.5");
  dialog.resize(360, 150);
  dialog.show();
  QApplication::processEvents();
  const std::filesystem::path out =
      std::filesystem::path(NV_LIB_DIR).parent_path() / "test-output" / "query_value_box";
  std::filesystem::create_directories(out);
  dialog.grab().save(QString::fromStdString((out / "value_box.png").string()));
  if (qEnvironmentVariableIsSet("NV_HOLD_WINDOW")) {  // for a look on a real display
    QEventLoop hold;
    QTimer::singleShot(qEnvironmentVariableIntValue("NV_HOLD_WINDOW"), &hold, &QEventLoop::quit);
    hold.exec();
  }
  // Back to an ordinary entry: the style's own background again.
  value.set_list_index(0);
  Show_Color_In_Combo(value);
  EXPECT_EQ(again.back_color(), nv::lists::kWindowBackgroundColor);
}

}  // namespace
}  // namespace nv::editor::test
