// A find flags what it finds and shows it in the data panel; the panel's
// Dismiss takes the flag and the highlight off. Drawn over, the flag's box
// stayed on the picture in the pipe's colour, hiding the customer symbol
// under it: the picture after Dismiss is the one before the find.
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "editor/find_items.h"
#include "editor/tests/editor_window_support.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class FindDismiss : public EditorWindowTest {};

// Where two pictures differ: the box round every pixel that does.
QRect differing(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(FindDismiss, DismissLeavesThePictureAsItWasBeforeTheFind) {
  nv::shell::settings_globals().Reminders_On = 0;
  copy_samples({"District"});
  WindowTest::open_sample("District");
  take_messages();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  Paint_Image(0, 0);
  QApplication::processEvents();
  const QImage before = g->PICT[0]->image().copy();
  const fs::path out = nv::shell::test::test_output("find_dismiss");
  before.save(QString::fromStdString((out / "before.png").string()));
  const auto find_pipe = [](int32_t r) { CMD_Find_Pipe(4, r); };
  const auto find_cust = [](int32_t r) { CMD_Find_Cust(4, r); };
  const auto find_node = [](int32_t r) {
    std::string none;
    CMD_Find_Node(4, r, none);
  };
  const struct Case {
    const char* name;
    std::function<void()> find;
  } cases[] = {
      {"pipe 168", [&] { find_pipe(168); }},
      {"pipe 168, then pipe 20", [&] { find_pipe(168), find_pipe(20); }},
      {"customer 5", [&] { find_cust(5); }},
      {"customer 5, then pipe 168", [&] { find_cust(5), find_pipe(168); }},
      {"node 12", [&] { find_node(12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.find();
    QApplication::processEvents();
    ASSERT_EQ(g->GRD_CMD->text(), "Dismiss");
    EXPECT_FALSE(differing(g->PICT[0]->image(), before).isEmpty()) << "the find showed nothing";
    g->GRD_CMD->click();
    QApplication::processEvents();
    const QImage& after = g->PICT[0]->image();
    const QRect left = differing(after, before);
    if (!left.isEmpty()) after.save(QString::fromStdString((out / (std::string(c.name) + ".png")).string()));
    EXPECT_TRUE(left.isEmpty()) << "left on the picture at " << left.x() << "," << left.y() << " "
                                << left.width() << "x" << left.height();
    EXPECT_EQ(Found_Pipe() + Found_Cust() + Found_Node(), 0) << "a find flag stays";
  }
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
