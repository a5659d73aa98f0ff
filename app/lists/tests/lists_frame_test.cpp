// The control routines on every kind of list control, and the desktop hooks
// the colour entry uses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <functional>
#include <memory>

#include "base/qt_desktop_hooks.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/desktop_hooks.h"
#include "shell/tests/shell_test_support.h"

namespace nv::lists {
namespace {

enum class Shape { ListBox, MultiList, DropDown, Editable };

// One control of each adapter and shape, owning its widget.
struct Control {
  std::unique_ptr<QWidget> widget;
  std::unique_ptr<ListControl> list;
};

struct Maker {
  const char* name;
  Shape shape;
  bool sorted;
  std::function<Control(bool)> make;
};

Control memory(MemoryList::Kind k, bool sorted) { return {nullptr, std::make_unique<MemoryList>(k, sorted)}; }
Control combo(bool editable, bool sorted) {
  auto* c = new QComboBox;
  c->setEditable(editable);
  return {std::unique_ptr<QWidget>(c), std::make_unique<ComboBoxList>(c, sorted)};
}
Control listw(bool multi, bool sorted) {
  auto* l = new QListWidget;
  l->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  return {std::unique_ptr<QWidget>(l), std::make_unique<ListWidgetList>(l, sorted)};
}

const std::vector<Maker>& makers() {
  static const std::vector<Maker> m = {
      {"memory list box", Shape::ListBox, false, [](bool s) { return memory(MemoryList::Kind::ListBox, s); }},
      {"memory multi list", Shape::MultiList, false,
       [](bool s) { return memory(MemoryList::Kind::MultiListBox, s); }},
      {"memory drop-down", Shape::DropDown, false,
       [](bool s) { return memory(MemoryList::Kind::DropDown, s); }},
      {"memory editable", Shape::Editable, false,
       [](bool s) { return memory(MemoryList::Kind::Editable, s); }},
      {"QComboBox drop-down", Shape::DropDown, false, [](bool s) { return combo(false, s); }},
      {"QComboBox editable", Shape::Editable, false, [](bool s) { return combo(true, s); }},
      {"QComboBox sorted", Shape::DropDown, true, [](bool s) { return combo(false, s); }},
      {"QComboBox editable sorted", Shape::Editable, true, [](bool s) { return combo(true, s); }},
      {"QListWidget single", Shape::ListBox, false, [](bool s) { return listw(false, s); }},
      {"QListWidget multiple", Shape::MultiList, false, [](bool s) { return listw(true, s); }},
      {"QListWidget sorted", Shape::ListBox, true, [](bool s) { return listw(false, s); }},
  };
  return m;
}

class ListFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::shell::test::app();
    nv::platform::reset_desktop_hooks();
  }
  // "Default" -1, "Red" 255, "green" 65280, "Blue" 255 (a synonym code).
  static void fill(ListControl& l) {
    l.add_item("Red", 255);
    l.add_item("green", 65280);
    l.add_item("Default", -1);
    l.add_item("Blue", 255);
  }
};

TEST_F(ListFrameTest, SortedControlsKeepEachCodeWithItsCaption) {
  for (const Maker& m : makers()) {
    SCOPED_TRACE(m.name);
    Control c = m.make(m.sorted);
    fill(*c.list);
    ASSERT_EQ(c.list->count(), 4);
    std::vector<std::pair<std::string, int32_t>> want =
        m.sorted ? std::vector<std::pair<std::string, int32_t>>{{"Blue", 255},
                                                                {"Default", -1},
                                                                {"green", 65280},
                                                                {"Red", 255}}
                 : std::vector<std::pair<std::string, int32_t>>{
                       {"Red", 255}, {"green", 65280}, {"Default", -1}, {"Blue", 255}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(c.list->caption(i), want[i].first);
      EXPECT_EQ(c.list->item_data(i), want[i].second);
    }
    EXPECT_EQ(c.list->new_index(), m.sorted ? 0 : 3);
    // An insert at a position lands there unless the control sorts.
    c.list->add_item("Amber", 7, 2);
    EXPECT_EQ(c.list->new_index(), m.sorted ? 0 : 2);
    EXPECT_EQ(c.list->item_data(c.list->new_index()), 7);
  }
}

TEST_F(ListFrameTest, SelectListTextTable) {
  struct Case {
    const char* text;
    int16_t keep_none;
    int want_index;             // -1 nothing selected
    const char* editable_text;  // what an editable combo then shows
  };
  const Case cases[] = {
      {"green", 0, -2, "green"},     // -2: the entry captioned "green"
      {"GREEN  ", 1, -2, "green"},   // trailing blanks trimmed, case ignored
      {"blue\r\nx", 0, -3, "Blue"},  // cut at CR
      {"", 0, 0, nullptr},           // empty: the first entry
      {"   ", 1, -1, ""},            // blank and keep-none: nothing
      {"purple", 0, 0, nullptr},     // no match: first entry stays
      {"purple", 1, -1, "PURPLE"},   // no match, keep-none: upper-cased edit text
  };
  for (const Maker& m : makers()) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(m.name) + " / '" + k.text + "' flag " + std::to_string(k.keep_none));
      Control c = m.make(m.sorted);
      fill(*c.list);
      Select_List_Text(*c.list, k.text, k.keep_none);
      int idx = c.list->list_index();
      if (k.want_index == -2) {
        EXPECT_EQ(c.list->caption(idx), "green");
      } else if (k.want_index == -3) {
        EXPECT_EQ(c.list->caption(idx), "Blue");
      } else {
        EXPECT_EQ(idx, k.want_index);
      }
      if (m.shape == Shape::Editable && k.editable_text) {
        EXPECT_EQ(c.list->text(), k.editable_text);
      }
      if (m.shape != Shape::Editable && idx < 0) {
        EXPECT_EQ(c.list->text(), "");
      }
    }
  }
}

TEST_F(ListFrameTest, EmptyControlsAreLeftAlone) {
  for (const Maker& m : makers()) {
    SCOPED_TRACE(m.name);
    Control c = m.make(m.sorted);
    if (m.shape == Shape::Editable) c.list->set_text("typed");
    Select_List_Text(*c.list, "anything", 1);
    EXPECT_EQ(c.list->list_index(), -1);
    if (m.shape == Shape::Editable) {
      EXPECT_EQ(c.list->text(), "typed");
    }
    Select_List_Code(*c.list, 5);
    EXPECT_EQ(c.list->list_index(), -1);
    EXPECT_EQ(Get_List_Code(*c.list), -1);
    Mark_List_Code(*c.list, 5, 1);
    EXPECT_EQ(c.list->list_index(), -1);
  }
}

TEST_F(ListFrameTest, SelectAndGetByCode) {
  struct Case {
    int16_t code;
    const char* caption;  // expected selection
  };
  for (const Maker& m : makers()) {
    SCOPED_TRACE(m.name);
    Control c = m.make(m.sorted);
    fill(*c.list);
    const std::string first = c.list->caption(0);
    const std::string first255 = m.sorted ? "Blue" : "Red";
    const Case cases[] = {{-1, "Default"}, {255, first255.c_str()}, {9, first.c_str()}};
    for (const Case& k : cases) {
      Select_List_Code(*c.list, k.code);
      EXPECT_EQ(c.list->caption(c.list->list_index()), k.caption) << k.code;
    }
    // A code beyond 16 bits is never matched by the 16-bit routine.
    Select_List_Code(*c.list, int16_t(65280 & 0xFFFF));
    EXPECT_EQ(c.list->list_index(), 0);
    c.list->set_list_index(-1);
    EXPECT_EQ(Get_List_Code(*c.list), -1);
    Select_List_Text(*c.list, "GREEN");
    EXPECT_EQ(Get_List_Code(*c.list), 65280);
  }
}

TEST_F(ListFrameTest, MarkListCodeSetsAndNeverClears) {
  for (const Maker& m : makers()) {
    if (m.shape != Shape::MultiList) continue;
    SCOPED_TRACE(m.name);
    Control c = m.make(false);
    fill(*c.list);
    c.list->set_selected(1, true);
    Mark_List_Code(*c.list, 255, 1);  // first of the two 255 entries only
    Mark_List_Code(*c.list, 65280, 0);
    Mark_List_Code(*c.list, 42, 1);
    EXPECT_TRUE(c.list->selected(0));
    EXPECT_TRUE(c.list->selected(1));
    EXPECT_FALSE(c.list->selected(2));
    EXPECT_FALSE(c.list->selected(3));
    EXPECT_EQ(c.list->list_index(), 0);
  }
}

TEST_F(ListFrameTest, PickColorFromCombo) {
  for (const Maker& m : makers()) {
    if (m.shape != Shape::DropDown && m.shape != Shape::Editable) continue;
    SCOPED_TRACE(m.name);
    Control c = m.make(false);
    c.list->add_item("Default", 0);
    c.list->add_item("Selected Color", 0);
    c.list->add_item("Click To Select Color...", 0);
    c.list->add_item("Chosen before", 5);
    nv::platform::reset_desktop_hooks();

    // An ordinary entry: its caption and the window background colour.
    std::string text = "old";
    int32_t colour = 0x123456;
    c.list->set_list_index(0);
    EXPECT_EQ(Pick_Color_From_Combo(*c.list, text, colour), kWindowBackgroundColor);
    EXPECT_EQ(text, "Default");
    EXPECT_FALSE(c.list->visible());

    // The chooser entry, cancelled: -1, text and colour as passed.
    c.list->set_visible(true);
    c.list->set_list_index(2);
    nv::platform::script_colors({std::nullopt, 0x00FF8040});
    EXPECT_EQ(Pick_Color_From_Combo(*c.list, text, colour), -1);
    EXPECT_EQ(text, "Default");
    EXPECT_EQ(colour, 0x123456);
    EXPECT_FALSE(c.list->visible());
    ASSERT_EQ(nv::platform::desktop_record().color_requests.size(), 1u);
    EXPECT_EQ(nv::platform::desktop_record().color_requests[0].start, 0x123456);
    EXPECT_EQ(nv::platform::desktop_record().color_requests[0].flags, nv::platform::NV_CC_RGBINIT);

    // Confirmed on "Selected Color": the colour comes back, text emptied.
    c.list->set_list_index(1);
    EXPECT_EQ(Pick_Color_From_Combo(*c.list, text, colour), 0x00FF8040);
    EXPECT_EQ(colour, 0x00FF8040);
    EXPECT_EQ(text, "");

    // A colour entry that carries a code opens no chooser.
    if (m.shape == Shape::Editable) {
      c.list->set_list_index(3);
      c.list->set_text("click to select color...");
      c.list->set_item_data(2, 9);
      c.list->set_list_index(2);
      EXPECT_EQ(Pick_Color_From_Combo(*c.list, text, colour), -1);
      EXPECT_EQ(nv::platform::desktop_record().color_requests.size(), 2u);
    }
  }
}

TEST(DesktopHooks, HeadlessDefaultsRecordAndScript) {
  using namespace nv::platform;
  reset_desktop_hooks();
  beep();
  beep();
  EXPECT_EQ(desktop_record().beeps, 2);

  FontChoice f;
  f.name = "Arial";
  FontChoice bold = f;
  bold.bold = true;
  bold.size = 12;
  script_fonts({bold});
  EXPECT_TRUE(choose_font(f));
  EXPECT_EQ(f, bold);
  EXPECT_FALSE(choose_font(f));  // script ran dry: cancelled, font unchanged
  EXPECT_EQ(f, bold);
  ASSERT_EQ(desktop_record().font_requests.size(), 2u);
  EXPECT_EQ(desktop_record().font_requests[0].name, "Arial");

  int32_t c = 7;
  EXPECT_FALSE(choose_color(1, 0, c));
  EXPECT_EQ(c, 7);

  EXPECT_TRUE(open_document("C:\\Models\\readme.pdf"));
  script_open_result(false);
  EXPECT_FALSE(open_document("/srv/models"));
  EXPECT_EQ(desktop_record().opened, (std::vector<std::string>{"C:\\Models\\readme.pdf", "/srv/models"}));

  set_clipboard_text("A\tB\r\n");
  EXPECT_EQ(clipboard_text(), "A\tB\r\n");

  // A partial set keeps the defaults for what it leaves null.
  static int my_beeps = 0;
  DesktopHooks h{};
  h.beep = [] { ++my_beeps; };
  set_desktop_hooks(&h);
  beep();
  EXPECT_EQ(my_beeps, 1);
  EXPECT_EQ(desktop_record().beeps, 2);
  set_clipboard_text("x");
  EXPECT_EQ(clipboard_text(), "x");
  reset_desktop_hooks();
  EXPECT_EQ(clipboard_text(), "");
}

TEST(DesktopHooks, QtClipboardAndColourConversion) {
  nv::shell::test::app();
  EXPECT_EQ(nv::shell::colorref_to_qcolor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
  EXPECT_EQ(nv::shell::qcolor_to_colorref(QColor(1, 2, 3)), 0x00030201);
  QPalette pal;
  pal.setColor(QPalette::Base, QColor(250, 251, 252));
  EXPECT_EQ(nv::shell::colorref_to_qcolor(kWindowBackgroundColor, pal), QColor(250, 251, 252));
  // Windows-1252 text survives the round trip through the system clipboard.
  const auto& h = nv::shell::qt_desktop_hooks();
  h.set_clipboard_text(
      "50\xb0"
      "F");
  EXPECT_EQ(h.clipboard_text(),
            "50\xb0"
            "F");
}

// A picture of a unit combo box and a marked multiple-selection list, for a
// person to look at (test-output/lists/controls.png under the build).
TEST_F(ListFrameTest, ControlsAsAPersonSeesThem) {
  QWidget w;
  auto* layout = new QHBoxLayout(&w);
  auto* box = new QComboBox;
  auto* list = new QListWidget;
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(box);
  layout->addWidget(list);
  ComboBoxList c(box);
  ListWidgetList l(list);
  Make_Unit_List(c, "PUS_FAC", 1);
  Select_List_Code(c, 12);
  Make_List(l, "SEARCH_OP_ALL", 1);
  Mark_List_Code(l, 8, 1);
  Mark_List_Code(l, 3, 1);
  w.resize(420, 260);
  w.show();
  EXPECT_EQ(box->currentText(), "KPa");
  EXPECT_EQ(list->selectedItems().size(), 2);
  QImage shot = w.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const QString dir = QStringLiteral(NV_LIB_DIR "/../test-output/lists");
  QDir().mkpath(dir);
  shot.save(dir + "/controls.png");
}

}  // namespace
}  // namespace nv::lists
