// What a message box shows: title and icon by the kind of box, whatever
// the caller's flags say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "base/qt_platform_hooks.h"
#include "editor/annotation/annotation_support.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

struct Shown {
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The box as a person sees it, read while it is up, then closed.
Shown show_box(const char* text, const char* title, int32_t flags) {
  test::app();
  Shown seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {box->windowTitle(), box->icon()};
    box->reject();
  });
  qt_message_box(text, title, flags);
  return seen;
}

TEST(ShellMessageBoxes, TitleAndIconFollowTheKind) {
  struct Case {
    const char* text;
    const char* title;
    int32_t flags;
    const char* shown_title;
    QMessageBox::Icon icon;
  } cases[] = {
      {"No Saved Views To Display...", "Norvanta Warning...", NV_MB_CRITICAL, "Norvanta Warning...",
       QMessageBox::Warning},
      {"Invalid Number - Enter A Numeric Value...", "Norvanta Error...", NV_MB_EXCLAMATION, "Norvanta Error...",
       QMessageBox::Critical},
      {"Node Loads Updated...", "", NV_MB_OK, "Norvanta Message...", QMessageBox::Information},
      {"This Routine Will Delete ... - Continue...", "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION,
       "Norvanta Warning...", QMessageBox::Warning},
      {"Really Purge Data From The Current Model...", "Norvanta Message...", NV_MB_YESNO, "Norvanta Message...",
       QMessageBox::Question},
      {"Remember To Reassign...", "Norvanta Reminder...", NV_MB_OK, "Norvanta Reminder...",
       QMessageBox::Information},
      // A title of the caller's own keeps the icon asked for.
      {"A File Of That Name Exists...", "File Selection Error...", NV_MB_INFORMATION, "File Selection Error...",
       QMessageBox::Information},
  };
  for (const Case& c : cases) {
    const Shown s = show_box(c.text, c.title, c.flags);
    EXPECT_EQ(s.title.toStdString(), c.shown_title) << c.text;
    EXPECT_EQ(s.icon, c.icon) << c.text;
  }
}

// Nothing to act on is a message, not an error.
TEST(ShellMessageBoxes, NoUserGraphicsIsAMessage) {
  test::app();
  nv::platform::reset_hooks();
  EXPECT_FALSE(nv::editor::Have_User_Graphics());
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text, "No User Graphic Data Features Were Found...");
  EXPECT_EQ(m[0].title, "Norvanta Message...");
  EXPECT_EQ(m[0].flags & 0x70, NV_MB_INFORMATION);
}

}  // namespace
}  // namespace nv::shell
