// The pictures and tooltips of the editor's command images (toolbar,
// fly-outs, tool palette), the desktop theme's part in them, and the
// command tree of the Grouped tab.
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <fstream>
#include <map>

#include "cmdline/command_list.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/command_icons.h"
#include "editwin/side_column.h"
#include "editwin/toolbar.h"
#include "lists/list_control.h"
#include "platform/qt/twips.h"

namespace nv::editor::test {
namespace {

int opaque_pixels(const QImage& im) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) n += qAlpha(im.pixel(x, y)) > 32;
  return n;
}

// The colour at a point of a picture given in fractions of its side.
QColor colour_at(const QPixmap& p, double fx, double fy) {
  const QImage im = p.toImage();
  return im.pixelColor(int(fx * im.width()), int(fy * im.height()));
}

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() > 200;
}

class CommandIconTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    clear_command_pictures();
    nv::shell::settings_globals().Preferences[2] = 1;  // tooltips on
    g = open_editor();
    ASSERT_NE(g, nullptr);
  }
  void TearDown() override {
    EditorWindowTest::TearDown();
    clear_command_pictures();
  }
  // Every command image of the window: toolbar rows, group images, fly-outs.
  std::multimap<int16_t, QLabel*> images() const {
    std::multimap<int16_t, QLabel*> out;
    for (QLabel* l : g->client->findChildren<QLabel*>()) {
      const QVariant n = l->property("nv_command");
      if (n.isValid()) out.emplace(int16_t(n.toInt()), l);
    }
    return out;
  }
};

TEST_F(CommandIconTest, EveryImageShowsAPictureOfItsOwn) {
  const auto all = images();
  ASSERT_GT(all.size(), 120u);
  // One picture a command: the prompt row's zoom images run the zoom
  // commands and look like them; any two other commands look different.
  auto command_of = [](int16_t n) -> int16_t { return n == 373 ? 3 : n == 374 ? 4 : n == 375 ? 5 : n; };
  std::map<QByteArray, int16_t> seen;
  for (const auto& [n, label] : all) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(label->text().isEmpty());
    const QImage im = label->pixmap().toImage();
    ASSERT_FALSE(im.isNull());
    EXPECT_GT(opaque_pixels(im), im.width() * im.height() / 12);
    const QByteArray bytes(reinterpret_cast<const char*>(im.constBits()), int(im.sizeInBytes()));
    auto [it, fresh] = seen.emplace(bytes, command_of(n));
    if (!fresh) {
      EXPECT_EQ(it->second, command_of(n)) << "looks like " << it->second;
    }
  }
  // A sheet of every picture at 100 % and 200 % for a person to look at.
  std::vector<int16_t> numbers;
  for (const auto& [n, label] : all)
    if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
  for (qreal dpr : {1.0, 2.0}) {
    const int cell = 26, columns = 16, rows = int(numbers.size() + columns - 1) / columns;
    QImage sheet(int(columns * cell * dpr), int(rows * cell * dpr), QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(dpr);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    for (size_t i = 0; i < numbers.size(); ++i)
      p.drawPixmap(int(i % columns) * cell + 4, int(i / columns) * cell + 4,
                   command_picture(numbers[i], 18, dpr));
    p.end();
    sheet.save(QString::fromStdString(
        (nv::shell::test::test_output("command_icons") / (dpr > 1 ? "sheet_200.png" : "sheet_100.png"))
            .string()));
  }
}

TEST_F(CommandIconTest, NetworkItemsAreTheEnginesSymbols) {
  // Where the engine fills its glyphs, the picture has the item's colour;
  // the same glyphs differ between the link kinds.
  struct Case {
    int16_t command;
    double fx, fy;  // inside the filled glyph
    QColor colour;
  };
  const Case cases[] = {
      {168, 0.4, 0.6, QColor(16, 120, 72)},  // compressor: its trapezoid
      {172, 0.3, 0.6, QColor(16, 120, 72)},  // valve: one half of the bow-tie
      {53, 0.32, 0.3, QColor(224, 128, 0)},  // customer: its box
      {9, 0.4, 0.5, QColor(176, 32, 32)},    // node: its circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QPixmap p = command_picture(c.command, 36, 1);
    EXPECT_TRUE(near(colour_at(p, c.fx, c.fy), c.colour)) << colour_at(p, c.fx, c.fy).name().toStdString();
  }
  EXPECT_NE(command_picture(168, 36, 1).toImage(), command_picture(172, 36, 1).toImage());
}

TEST_F(CommandIconTest, PicturesAtTwiceTheScaleAreSharp) {
  for (int16_t n : {1, 167, 169, 53, 3, 220, 14, 505, 498}) {
    SCOPED_TRACE(n);
    const QPixmap once = command_picture(n, 18, 1), twice = command_picture(n, 18, 2);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.width(), 36);
    EXPECT_EQ(once.width(), 18);
    // The same drawing, at four times the pixels.
    EXPECT_NEAR(opaque_pixels(twice.toImage()), 4 * opaque_pixels(once.toImage()),
                opaque_pixels(once.toImage()) * 0.6);
  }
}

TEST_F(CommandIconTest, GeneralCommandsTakeTheDesktopThemeOrDrawTheirOwn) {
  // A theme holding one icon, "zoom-in", all green.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path() + "/nvtest";
  QDir().mkpath(root + "/32x32/actions");
  {
    std::ofstream index((root + "/index.theme").toStdString());
    index << "[Icon Theme]\nName=nvtest\nDirectories=32x32/actions\n\n"
             "[32x32/actions]\nSize=32\nType=Scalable\nMinSize=8\nMaxSize=256\n";
  }
  QImage green(32, 32, QImage::Format_ARGB32);
  green.fill(QColor(0, 200, 0));
  ASSERT_TRUE(green.save(root + "/32x32/actions/zoom-in.png"));
  const QStringList paths = QIcon::themeSearchPaths();
  const QString name = QIcon::themeName();
  QIcon::setThemeSearchPaths({dir.path()});
  QIcon::setThemeName("nvtest");
  clear_command_pictures();
  EXPECT_STREQ(command_theme_name(3), "zoom-in");
  EXPECT_TRUE(near(colour_at(command_picture(3, 18, 1), 0.5, 0.5), QColor(0, 200, 0)));
  // Not in the theme: drawn here, and no green square.
  const QPixmap zoom_out = command_picture(4, 18, 1);
  EXPECT_GT(opaque_pixels(zoom_out.toImage()), 18 * 18 / 12);
  EXPECT_FALSE(near(colour_at(zoom_out, 0.5, 0.5), QColor(0, 200, 0)));
  // The find mark of Find Node comes from the theme as well, when it has one.
  EXPECT_EQ(command_theme_name(21), nullptr);
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(name);
  clear_command_pictures();
  EXPECT_FALSE(near(colour_at(command_picture(3, 18, 1), 0.5, 0.5), QColor(0, 200, 0)));
}

TEST_F(CommandIconTest, EveryImageTellsItsCommand) {
  // The graphic-edit group's image 19 names no command: the fly-out has no
  // image for it, one that would do nothing.
  EXPECT_EQ(images().count(19), 0u);
  for (const auto& [n, label] : images()) {
    EXPECT_FALSE(label->toolTip().isEmpty()) << n;
    EXPECT_EQ(label->toolTip(), command_tip(n)) << n;
  }
  const std::pair<int16_t, const char*> tips[] = {
      {1, "Add 2-Point Pipe"},
      {172, "Add Valve"},
      {7, "Click To Delete A Pipe"},
      {14, "Click To Cancel The Current GDI Command"},
      {373, "Click To Zoom In Model (Display Larger)"},
      {498, "Click To Display The Tool Palette"},
      {505, "Utility Commands Toolbar"},
      {51, "Feature Snap"},
      {59, "Solve Model"},
  };
  for (const auto& [n, tip] : tips) EXPECT_EQ(command_tip(n).toStdString(), tip) << n;
  // With the preference's tooltips off the window shows none.
  g->close();
  QApplication::processEvents();
  nv::shell::settings_globals().Preferences[2] = 0;
  g = open_editor();
  ASSERT_NE(g, nullptr);
  for (const auto& [n, label] : images()) EXPECT_TRUE(label->toolTip().isEmpty()) << n;
}

// The design commands' icons of the fly-outs are shown under the design
// methods 100 to 102 only, the others packed together without gaps.
TEST_F(CommandIconTest, DesignIconsFollowTheDesignMethod) {
  auto icons_of = [this](int16_t n) {
    std::vector<QLabel*> out;
    for (QLabel* l : g->findChildren<QLabel*>())
      if (l->property("nv_command").toInt() == n && qobject_cast<QFrame*>(l->parentWidget()) &&
          l->parentWidget() != g->client)
        out.push_back(l);
    return out;
  };
  for (int16_t method : {0, 100, 101, 102, 104}) {
    nv::shell::model_values().Design_Method = method;
    Apply_Design_Method_Icons();
    const bool shown = method >= 100 && method <= 102;
    for (int16_t n : {145, 263, 264, 266, 267}) {
      const auto found = icons_of(n);
      ASSERT_FALSE(found.empty()) << n;
      for (QLabel* l : found) EXPECT_EQ(!l->isHidden(), shown) << method << " " << n;
    }
    // The first icon left of the customer group's second row follows its
    // nine others in the one strip, with no gap.
    const auto next = icons_of(shown ? 263 : 134);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(nv::platform::control_left(next.front()), 30 + 9 * 345) << method;
  }
  nv::shell::model_values().Design_Method = 0;
}

TEST_F(CommandIconTest, GroupedTabHoldsTheFlyOutGroups) {
  Fill_Cmd_Tree();
  QTreeWidget* t = g->CMD_TREE;
  // The customer group's two rows share one head; the typed commands have
  // one of their own, last.
  ASSERT_EQ(t->topLevelItemCount(), int(flyout_groups().size()));
  QTreeWidgetItem* typed = t->topLevelItem(t->topLevelItemCount() - 1);
  EXPECT_EQ(typed->text(0).toStdString(), "Typed Commands");
  ASSERT_EQ(typed->childCount(), int(typed_only_commands().size()));
  EXPECT_EQ(typed->child(0)->text(0).toStdString(), "Node Pressure Statistics (PSTATS)");
  EXPECT_EQ(typed->child(0)->data(0, Qt::UserRole).toString().toStdString(), "430");
  QTreeWidgetItem* first = t->topLevelItem(0);
  EXPECT_EQ(first->text(0).toStdString(), "Graphic Construction Commands Toolbar");
  EXPECT_EQ(first->data(0, Qt::UserRole).toString().toStdString(), "HDR");
  ASSERT_EQ(first->childCount(), 9);
  EXPECT_EQ(first->child(0)->text(0).toStdString(), "Add Fitting");
  EXPECT_EQ(first->child(0)->data(0, Qt::UserRole).toString().toStdString(), "307");
  EXPECT_FALSE(first->child(0)->icon(0).isNull());
  int customers = -1, graphic_edit = -1;
  QTreeWidgetItem* view = nullptr;
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* h = t->topLevelItem(i);
    if (h->text(0) == "Customer Commands Toolbar") customers = h->childCount();
    if (h->text(0) == "Graphic Edit Commands Toolbar") graphic_edit = h->childCount();
    if (h->text(0) == "View Controls Toolbar") view = h;
  }
  EXPECT_EQ(customers, 9 + 14);
  EXPECT_EQ(graphic_edit, 10);  // its image without a command has no row
  // Filling twice leaves one copy; a click on a command row runs it.
  Fill_Cmd_Tree();
  EXPECT_EQ(t->topLevelItemCount(), int(flyout_groups().size()));
  ASSERT_NE(view, nullptr);
  view = nullptr;
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    if (t->topLevelItem(i)->text(0) == "View Controls Toolbar") view = t->topLevelItem(i);
  ASSERT_NE(view, nullptr);
  QTreeWidgetItem* zoom_in = nullptr;
  for (int i = 0; i < view->childCount(); ++i)
    if (view->child(i)->text(0) == "Zoom In") zoom_in = view->child(i);
  ASSERT_NE(zoom_in, nullptr);
  bool zoomed = false;
  editor_seams().methods["CMD_Zoom_In"] = [&](MethodCall&) { zoomed = true; };
  CMD_TREE_MouseUp();
  emit t->itemClicked(zoom_in, 0);
  EXPECT_TRUE(zoomed);
}

TEST_F(CommandIconTest, TooltipsFollowThePreferenceWhileTheWindowIsOpen) {
  g->close();
  QApplication::processEvents();
  nv::shell::settings_globals().Preferences[2] = 0;
  g = open_editor();
  ASSERT_NE(g, nullptr);
  QLabel* pipe = images().find(1)->second;
  EXPECT_TRUE(pipe->toolTip().isEmpty());
  auto hover = [pipe] {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), pipe->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(pipe, &help);
  };
  // Switched on in the preferences: the image names its command.
  nv::shell::settings_globals().Preferences[2] = 1;
  hover();
  EXPECT_EQ(pipe->toolTip().toStdString(), "Add 2-Point Pipe");
  // Switched off again: no tip, and the image holds none.
  QToolTip::hideText();
  QElapsedTimer waited;
  waited.start();
  while (QToolTip::isVisible() && waited.elapsed() < 2000) QApplication::processEvents();
  ASSERT_FALSE(QToolTip::isVisible());
  nv::shell::settings_globals().Preferences[2] = 0;
  hover();
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_TRUE(pipe->toolTip().isEmpty());
}

TEST_F(CommandIconTest, SearchKeepsTheCaptionsThatHoldTheText) {
  nv::lists::ListWidgetList list(g->CMD_LST);
  Fill_Cmd_List(list);
  QListWidget* l = g->CMD_LST;
  l->resize(200, 300);
  auto shown = [l] {
    std::vector<std::string> out;
    for (int i = 0; i < l->count(); ++i)
      if (!l->item(i)->isHidden()) out.push_back(l->item(i)->text().toStdString());
    return out;
  };
  std::vector<std::string> captions;
  for (int i = 0; i < l->count(); ++i) captions.push_back(l->item(i)->text().toStdString());
  const size_t all = captions.size();
  ASSERT_GT(all, 290u);
  // Each text keeps exactly the captions that hold it, in any case, in list
  // order, with the first of them at the top.
  for (const char* text : {"ZOOM", "zoom w", "Coord", "Load", "node"}) {
    g->GDI_CMD_TXT->setText(text);
    std::vector<std::string> want;
    const QString t = QString::fromLatin1(text);
    for (const std::string& c : captions)
      if (QString::fromStdString(c).contains(t, Qt::CaseInsensitive)) want.push_back(c);
    ASSERT_FALSE(want.empty()) << text;
    EXPECT_EQ(shown(), want) << text;
    EXPECT_EQ(l->itemAt(2, 2)->text().toStdString(), want.front()) << text;
  }
  g->GDI_CMD_TXT->setText("zoom w");
  EXPECT_EQ(shown(), (std::vector<std::string>{"Zoom Window", "Zoom World"}));
  g->GDI_CMD_TXT->setText("Coord");
  EXPECT_NE(shown().front(), "Color Display Settings...");
  // Text no caption holds leaves the list empty; no text, all of it.
  g->GDI_CMD_TXT->setText("zoom wx");
  EXPECT_TRUE(shown().empty());
  g->GDI_CMD_TXT->setText("");
  EXPECT_EQ(shown().size(), all);
  EXPECT_EQ(l->currentItem(), nullptr);
}

TEST_F(CommandIconTest, PaletteIconsShowTheirCommandsPictures) {
  nv::shell::modal_driver() = [](QDialog& d) {
    if (auto* menu = dynamic_cast<PopList*>(&d)) menu->LST_Click(0);  // "Add Command To Tool Palette"
  };
  GDI_GRD_CMD_TP_Toggle(83);
  Edit_Tool_Palette(172, 1, 0, 0);  // a toolbar image's command
  Edit_Tool_Palette(191, 3, 0, 0);  // one of the list's commands without an image
  nv::shell::modal_driver() = nullptr;
  std::map<int, QLabel*> icons;
  for (QLabel* l : g->FRM_TP->findChildren<QLabel*>())
    if (l->property("nv_palette_index").isValid()) icons[l->property("nv_palette_index").toInt()] = l;
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[1]->pixmap().toImage(), g->IMG[172]->pixmap().toImage());
  const QImage own = icons[2]->pixmap().toImage();
  ASSERT_FALSE(own.isNull());
  EXPECT_GT(opaque_pixels(own), own.width() * own.height() / 12);
  EXPECT_TRUE(icons[1]->isVisibleTo(g->FRM_TP));
}

}  // namespace
}  // namespace nv::editor::test
