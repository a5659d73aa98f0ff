#include "model/model_version.h"

#include <string>

#include "base/model_messages.h"
#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

struct TagEntry {
  const char* tag;
  int16_t number;
  const char* import_question;  // asked before an import; null when none
};

constexpr TagEntry kTags[] = {
    {"NV10.0", kModelV10, nullptr},
    {"NV9.0", kModelV9, msg::kImport90},
    {"NV82", kModelV82, msg::kImport82},
    {"NV70", kModelV70, msg::kImport70},
    {"NV80", 80, nullptr},
    {"NV81", 81, nullptr},
    {"NV8.1", 810, nullptr},
    {"NV40", -1, nullptr},
    {"NV50", -1, nullptr},
};

struct VersionCheck {
  int16_t item;
  const char* accepted[2];  // taken as they stand (null: unused)
  double limit;             // refused above this number
  const char* message;
};

constexpr VersionCheck kChecks[] = {
    {56, {"10.0", "10.1"}, 10.1, msg::kNodeFileNewer},
    {55, {"10.0", "10.1"}, 10.1, msg::kPipeFileNewer},
    {90, {"9.1", "10.0"}, 10.0, msg::kFittingFileNewer},
    {91, {"9.1", nullptr}, 9.1, msg::kVertexFileNewer},
    {57, {"10.0", nullptr}, 10.0, msg::kCustomerFileNewer},
};

void show_error(const char* text) { nv::platform::msg_box(text, msg::kErrorTitle, NV_MB_CRITICAL); }

}  // namespace

int16_t Parse_Version_Tag(std::string_view tag, int16_t ask) {
  for (const auto& t : kTags) {
    if (tag != t.tag) continue;
    if (ask == 0 || !t.import_question) return t.number;
    int32_t answer =
        nv::platform::msg_box(t.import_question, msg::kMessageTitle, NV_MB_YESNO | NV_MB_QUESTION);
    return answer == NV_ID_YES ? t.number : 0;
  }
  // A header the program cannot read says why once, whatever its first line
  // holds: the open that asked does nothing more.
  if (ask != 0) {
    // Only a tag of the NV<number> form names a version; anything else is
    // no model header at all.
    const bool tagged = tag.size() >= 3 && nv::platform::ascii_upper(tag.substr(0, 2)) == "NV" &&
                        tag[2] >= '0' && tag[2] <= '9';
    if (!tagged)
      show_error(msg::kNotAModelHeader);
    else if (nv::platform::vb_val(tag.substr(2)) > 9)
      show_error(msg::kHeaderNewer);
    else
      show_error(msg::kUnsupportedVersion);
  }
  return 0;
}

int16_t Get_Model_Version(std::string_view path, int16_t ask) {
  std::string hdr(path);
  if (nv::platform::ascii_upper(Get_Extension(hdr)) != "HDR") hdr += ".hdr";
  if (File_Exists(hdr, 0) == 0) {
    if (ask != 0) show_error(msg::kHeaderFileNotFound);
    return 0;
  }
  std::string field;
  nv::platform::VbTextReader f;
  if (f.open(find_file_on_disk(hdr))) f.input_text(field);
  return Parse_Version_Tag(field, ask);
}

void Set_File_Version_Fields(int16_t mode) {
  if (mode != 0 && mode != 1) return;
  for (const auto& v : kCurrentFileVersions)
    if (mode == 0 || v.network) set_hdr_text(v.item, v.text);
}

bool Check_File_Versions() {
  for (const auto& c : kChecks) {
    std::string text = Get_Hdr_Text(c.item);
    bool as_is = false;
    for (const char* a : c.accepted) as_is = as_is || (a && text == a);
    if (!as_is && nv::platform::vb_val(text) > c.limit) {
      show_error(c.message);
      return false;
    }
  }
  return true;
}

}  // namespace nv::model
