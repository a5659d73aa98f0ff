#include "shell/Email.h"

#include <QUrl>
#include <QUrlQuery>

#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_menu_messages.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "shell/SetZip.h"

namespace nv::shell {
namespace {

constexpr const char* kMailHelper = "xdg-email";

// The mail without its helper: a mailto: link carries address, subject and
// body; attachments cannot travel that way.
bool open_mailto(const std::string& recipient, const std::string& subject, const std::string& body) {
  QUrl url;
  url.setScheme("mailto");
  url.setPath(QString::fromStdString(nv::platform::ansi_to_utf8(recipient)));
  QUrlQuery q;
  q.addQueryItem("subject", QString::fromStdString(nv::platform::ansi_to_utf8(subject)));
  q.addQueryItem("body", QString::fromStdString(nv::platform::ansi_to_utf8(body)));
  url.setQuery(q);
  return nv::platform::open_document(
      nv::platform::utf8_to_ansi(url.toString(QUrl::FullyEncoded).toStdString()));
}

}  // namespace

EmailState& email_state() {
  static EmailState s;
  return s;
}

std::string about_file_path() { return settings_globals().Settings_Folder + "aboutnv.txt"; }

void Request_Help() {
  EmailState& e = email_state();
  int32_t answer =
      nv::platform::msg_box(smsg::kBundleForHelp, smsg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION);
  int16_t count = 0;
  e.Attach_List.clear();
  if (answer == NV_ID_YES) {
    // Only a bundle that this request made goes with the mail: a cancelled
    // or failed bundling leaves an older zip file out.
    bundle_state().Last_Bundle.clear();
    Show_SetZip();
    if (!bundle_state().Last_Bundle.empty()) {
      e.Attach_List.push_back(bundle_state().Last_Bundle);
      count = 1;
    }
  }
  {
    nv::platform::VbTextWriter out;
    if (nv::model::Side_File_Opened(out, to_native_path(about_file_path()))) {
      out.print_line(startup_globals().Revision_Text);
      nv::model::Side_File_Closed(out);
    }
  }
  Email_Posting(kSupportAddress, "", smsg::kHelpSubject, smsg::kHelpBody, 1, count);
  e.Attach_List.clear();
}

void Email_Posting(const std::string& recipient, const std::string&, const std::string& subject,
                   const std::string& message, int16_t show, int16_t attachments) {
  MenuSeams& m = menu_seams();
  std::string note = message + "\n";
  if (attachments > 0) note += "\n" + std::string(static_cast<size_t>(attachments) + 2, ' ');
  std::vector<std::string> files;
  const auto& list = email_state().Attach_List;
  for (int16_t i = 0; i < attachments && i < static_cast<int16_t>(list.size()); ++i)
    files.push_back(list[static_cast<size_t>(i)]);
  if (neighbour_seams().File_Exists(about_file_path(), 0) != 0) files.push_back(about_file_path());
  // The desktop's mail program always shows the mail: nothing is sent from
  // here, so the show flag has nothing left to choose.
  (void)show;
  if (m.Program_Available(kMailHelper)) {
    std::vector<std::string> args = {"--subject", nv::platform::ansi_to_utf8(subject), "--body",
                                     nv::platform::ansi_to_utf8(note)};
    for (const auto& f : files) {
      args.push_back("--attach");
      args.push_back(to_native_path(f));
    }
    args.push_back(nv::platform::ansi_to_utf8(recipient));
    if (m.Start_Program(kMailHelper, args)) return;
  }
  if (!open_mailto(recipient, subject, note)) {
    nv::platform::msg_box(smsg::kNoMailSession, smsg::kTitleError, NV_MB_CRITICAL);
    return;
  }
  if (!files.empty()) {
    std::string names;
    for (const auto& f : files) names += "\r" + f;
    nv::platform::msg_box(smsg::attach_by_hand(names), smsg::kTitleMessage, NV_MB_INFORMATION);
  }
}

}  // namespace nv::shell
