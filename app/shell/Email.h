// The help request: the open model bundled on request, the about text
// written to aboutnv.txt, and the mail handed to the desktop's mail program,
// which shows it for the user to describe the problem and send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::shell {

inline constexpr const char* kSupportAddress = "support@norvanta.example";

struct EmailState {
  // The files to attach, only while a request is prepared.
  std::vector<std::string> Attach_List;
};
EmailState& email_state();

// The about file: Settings_Folder + "aboutnv.txt".
std::string about_file_path();

// Help > Technical Support... > "&Send Help Request".
void Request_Help();
// Composes one mail to `recipient` with the first `attachments` entries of
// Attach_List and the about file, shown in the mail program when `show` is
// nonzero. The sender is not used.
void Email_Posting(const std::string& recipient, const std::string& sender, const std::string& subject,
                   const std::string& message, int16_t show, int16_t attachments);

}  // namespace nv::shell
