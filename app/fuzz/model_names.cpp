// Which files are a model's: a folder of files made from the input, each a
// stem that is the model's name (Other) or differs from it only in case
// (OTHER, other, OtHeR), an extension of the set, of the side files or none
// of the model's, in any case, alone or with a backup's ".bak" in any case.
// The model stands (Other.hdr): its files listed are exactly those of its
// own name and one of its extensions (case aside); a bundle of it takes
// none of another model's; and a name that differs in case and has a
// header of its own is another model. Every stem, in every case, against
// the headers standing: a model stands under a name only by its exact
// spelling, a name takes itself or the one model its case differs from,
// and a name no model bears exactly while two or more bear it in other
// cases finds no file of theirs.
#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app_fuzz_start.h"
#include "base/path_helpers.h"
#include "model/file_moves.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/fuzz/fuzz_input.h"
#include "shell/SetZip.h"

namespace {

namespace fs = std::filesystem;

const char* const kStems[] = {"Other", "OTHER", "other", "OtHeR", "Othe", "Others", "Other.x"};
const char* const kForeign[] = {".txt", ".hdrx", ".nd", "", ".zip", ".zip.partial"};

// The model's extensions as the tables give them, in upper case.
std::set<std::string> model_extensions() {
  std::set<std::string> out;
  for (const auto& k : nv::model::kModelFileSet) out.insert(nv::platform::ascii_upper(k.ext));
  for (const char* e : nv::model::kModelSideFiles) out.insert(nv::platform::ascii_upper(e));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = nv::fuzz::scratch_path("names");
  fs::remove_all(dir);
  fs::create_directories(dir);
  static const std::set<std::string> exts = model_extensions();
  static const std::vector<std::string> listed(exts.begin(), exts.end());
  std::set<std::string> made;
  for (size_t i = 0; i + 3 < size && made.size() < 48; i += 4) {
    std::string ext = data[i + 1] < 200 ? listed[data[i + 1] % listed.size()]
                                         : std::string(kForeign[data[i + 1] % std::size(kForeign)]);
    if (data[i + 3] & 1) ext += ".BAK";
    // Each letter of the extension in the case its bit says.
    for (size_t k = 0; k < ext.size(); ++k)
      if (data[i + 2] & (1u << (k % 8))) ext[k] = char(std::tolower(static_cast<unsigned char>(ext[k])));
    const std::string name = std::string(kStems[data[i] % std::size(kStems)]) + ext;
    if (name.find('/') != std::string::npos || !made.insert(name).second) continue;
    nv::fuzz::write_file("names/" + name, name);
  }
  // The model stands: its header under its own name.
  if (made.insert("Other.hdr").second) nv::fuzz::write_file("names/Other.hdr", "Other.hdr");
  const std::string base = dir + "/Other";
  std::set<std::string> want;
  for (const std::string& n : made) {
    if (n.compare(0, 5, "Other") != 0 || n.size() <= 5) continue;
    std::string rest = nv::platform::ascii_upper(n.substr(5));
    if (rest.size() > 4 && rest.compare(rest.size() - 4, 4, ".BAK") == 0) rest.resize(rest.size() - 4);
    if (exts.count(rest)) want.insert(n);
  }
  const std::vector<std::string> got = nv::model::Model_File_Names(base);
  if (std::set<std::string>(got.begin(), got.end()) != want || got.size() != want.size()) std::abort();
  // A bundle of Other: its own files only.
  for (const std::string& f : nv::shell::Bundle_File_List(base, {1}))
    if (fs::path(f).filename().string().compare(0, 6, "Other.") != 0) std::abort();
  // A name that differs in case, with a header of its own: another model.
  for (const char* other : {"OTHER", "other", "OtHeR"})
    if (made.count(std::string(other) + ".hdr") && nv::model::Same_Model(base, dir + "/" + other)) std::abort();
  if (!nv::model::Same_Model(base, base)) std::abort();
  // Every stem, and a fourth spelling of the model's name, in every case.
  std::vector<std::string> stems(std::begin(kStems), std::end(kStems));
  stems.push_back("oThEr");
  stems.push_back("OTHer");
  for (const std::string& stem : stems) {
    const bool exact = made.count(stem + ".hdr") || made.count(stem + ".HDR") || made.count(stem + ".Hdr");
    if (nv::model::Model_Stands(dir + "/" + stem) != exact) std::abort();
    // The models whose headers differ from the name only in case.
    std::set<std::string> twins;
    for (const std::string& n : made)
      if (n.size() == stem.size() + 4 && nv::platform::ascii_iequals(n, stem + ".hdr"))
        twins.insert(n.substr(0, stem.size()));
    const std::vector<std::string> named = nv::model::Models_Named(dir + "/" + stem);
    if (exact) {
      if (named != std::vector<std::string>{dir + "/" + stem}) std::abort();
      continue;
    }
    std::set<std::string> want_named;
    for (const std::string& t : twins) want_named.insert(dir + "/" + t);
    if (std::set<std::string>(named.begin(), named.end()) != want_named || named.size() != want_named.size())
      std::abort();
    // Two or more: none of their files is found under the name.
    if (twins.size() < 2) continue;
    for (const std::string& n : made) {
      if (n.size() <= stem.size() || !nv::platform::ascii_iequals(n.substr(0, stem.size()), stem)) continue;
      const std::string asked = stem + n.substr(stem.size());
      if (made.count(asked)) continue;  // the exact name stands: its own file
      // A file under the name's own spelling (its extension in another
      // case) is its own; one under a twin's spelling is never found.
      const std::string found = nv::model::find_file_on_disk(dir + "/" + asked);
      if (!found.empty() && asked.find('.') == stem.size() &&
          fs::path(found).filename().string().compare(0, stem.size(), stem) != 0)
        std::abort();
    }
  }
  return 0;
}
