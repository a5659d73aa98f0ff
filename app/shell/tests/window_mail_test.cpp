/*
 * Checks what a help request sends to the mail program, with program launches replaced by stubs
 * that record them. Each test scripts the answer to the bundle question, calls Request_Help, then
 * compares the recorded launch, the opened link or the messages shown. Scripted answers and dialog
 * steps must be queued before the call, because the request consumes them while it runs.
 */
#include <fstream>

#include "base/menu_seams.h"
#include "base/shell_menu_messages.h"
#include "platform/desktop_hooks.h"
#include "shell/Email.h"
#include "shell/SetZip.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell {
namespace {

class WindowMail : public test::WindowTest {
 protected:
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  // The stubs capture this and read both flags at call time, so a test can change them between
  // requests.
  bool helper = true, start_ok = true;
  std::string base;
  void SetUp() override {
    WindowTest::SetUp();
    reset_menu_seams();
    reset_bundle_state();
    nv::platform::reset_desktop_hooks();
    drive();
    menu_seams().Program_Available = [this](const std::string& p) { return helper && p == "xdg-email"; };
    menu_seams().Start_Program = [this](const std::string& p, const std::vector<std::string>& a) {
      // Recorded before the result is returned, so a failed start also leaves an entry.
      started.push_back({p, a});
      return start_ok;
    };
    base = models + "Help Model";
    ASSERT_TRUE(Write_Sample_Model(base, {3, 0, false}));
    settings_globals().Current_Model = base;
    Open_Model(1, 0);
    Drop_Model_Changes();
    settings_globals().Reminders_On = 0;
    // Empties the messages left by opening the model, so that the tests can compare exact lists.
    take_messages();
  }
  // The order of files matters: each gets its own --attach, and the address comes last. Two files
  // give 4 + 4 + 1 = 9 arguments.
  std::vector<std::string> expected_args(const std::string& body, std::vector<std::string> files) {
    std::vector<std::string> a = {"--subject", "Norvanta Help", "--body", body};
    for (const auto& f : files) {
      a.push_back("--attach");
      a.push_back(f);
    }
    a.push_back(kSupportAddress);
    return a;
  }
};

TEST_F(WindowMail, NoBundleAttachesOnlyTheAboutFile) {
  nv::platform::script_answers({NV_ID_NO});
  Request_Help();
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kBundleForHelp});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, "xdg-email");
  EXPECT_EQ(started[0].second,
            expected_args("Type problem/issue description here...\n", {settings + "aboutnv.txt"}));
  EXPECT_EQ(tree.read("settings/aboutnv.txt"), "Revision: 046 - March 16, 2021\r\n");
  EXPECT_TRUE(email_state().Attach_List.empty());
}

TEST_F(WindowMail, ABundleMadeByTheRequestGoesFirst) {
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back([](QDialog& d) {
    auto& z = dynamic_cast<SetZip&>(d);
    z.set_ticked(1, true);
    z.CMD_Click(0);
  });
  Request_Help();
  ASSERT_EQ(started.size(), 1u);
  // With a bundle the expected body gains a second newline and three spaces, and the zip precedes
  // the about file.
  EXPECT_EQ(started[0].second, expected_args("Type problem/issue description here...\n\n   ",
                                             {base + ".zip", settings + "aboutnv.txt"}));
  EXPECT_TRUE(std::filesystem::exists(base + ".zip"));
}

TEST_F(WindowMail, ACancelledBundleAttachesNoOldZip) {
  // This has the same path a new bundle would get, so the file's existence alone must not cause it
  // to be attached.
  std::ofstream(base + ".zip") << "an old bundle";
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back([](QDialog& d) { dynamic_cast<SetZip&>(d).CMD_Click(1); });
  Request_Help();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].second,
            expected_args("Type problem/issue description here...\n", {settings + "aboutnv.txt"}));
}

TEST_F(WindowMail, WithoutTheAboutFileOrTheMailHelper) {
  // A settings folder that cannot take the about file: no such attachment.
  settings_globals().Settings_Folder = models + "missing/";
  nv::platform::script_answers({NV_ID_NO});
  Request_Help();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].second, expected_args("Type problem/issue description here...\n", {}));
  settings_globals().Settings_Folder = settings;
  take_messages();
  // Without the helper (or when it cannot start): a mailto: link, and the
  // files to attach named.
  for (bool available : {false, true}) {
    started.clear();
    helper = available;
    start_ok = false;
    nv::platform::script_open_result(true);
    nv::platform::script_answers({NV_ID_NO});
    Request_Help();
    auto& opened = nv::platform::desktop_record().opened;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:support@norvanta.example?subject=Norvanta%20Help&body=Type%20problem/"
              "issue%20description%20here...%0A");
    // opened refers to the live record, so without this the second pass would count two links.
    opened.clear();
    EXPECT_EQ(take_messages(),
              (std::vector<std::string>{smsg::kBundleForHelp,
                                        smsg::attach_by_hand("\r" + settings + "aboutnv.txt")}));
  }
  // Neither can start: the session message.
  helper = false;
  nv::platform::script_open_result(false);
  nv::platform::script_answers({NV_ID_NO});
  Request_Help();
  EXPECT_EQ(take_messages(), (std::vector<std::string>{smsg::kBundleForHelp, smsg::kNoMailSession}));
}

}  // namespace
}  // namespace nv::shell
