// Model bundles: one zip file <model>.zip that carries a model and, as the
// user chooses, its background images, property tables, attribute files and
// data lists to another computer, and the unbundling of such a file into its
// own folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/chooser_lists.h"

class QListWidget;
class QPushButton;

namespace nv::shell {

// The bundle options by code, with their captions.
struct BundleOption {
  int16_t code;
  const char* caption;
};
extern const BundleOption kBundleOptions[7];

struct BundleState {
  std::vector<std::string> Bundle_Options = std::vector<std::string>(11, "0");
  int16_t Files_Done = 0;
  // The bundle the last successful bundling wrote (the help request
  // attaches only a bundle that it saw made).
  std::string Last_Bundle;
};
BundleState& bundle_state();
void reset_bundle_state();

// The zip work. Results: 0 done, else a zip error code (kBundleUnsafeEntry
// for an entry whose name leaves the folder); extraction gives -1 when the
// user cancelled. On any result but 0 nothing outside a temporary file or
// folder was written, and no existing file was changed.
inline constexpr int32_t kBundleUnsafeEntry = 1001;
// The bundle's entries would take more than the disk has free: nothing is
// written.
inline constexpr int32_t kBundleNoRoom = 1002;
// An entry gave more bytes than it declared: stopped, nothing is left.
inline constexpr int32_t kBundleEntryPastItsSize = 1003;
// For tests: the bytes free on the disk the bundle goes to (-1: ask the
// disk).
using BundleRoomHook = int64_t (*)(const std::string& folder);
BundleRoomHook& bundle_room_hook();
// Writes the files that exist under their bare names; `added` counts them.
int32_t build_bundle(const std::string& zip_path, const std::vector<std::string>& files, int32_t& added);
// The number of entries, or minus a zip error code when it cannot be read.
int32_t examine_bundle(const std::string& zip_path);
struct ExtractQuestions {
  // An entry is about to be extracted (its name as stored).
  std::function<void(const std::string& name)> about_to_extract;
  // An existing file would be replaced: NV_ID_YES replace, NV_ID_NO keep,
  // NV_ID_CANCEL stop.
  std::function<int32_t(const std::string& path)> replace;
  // Asked once, before anything is extracted, with every existing file the
  // bundle would replace (when set, replace is not asked): NV_ID_YES
  // replace them all, NV_ID_NO keep them all, NV_ID_CANCEL stop.
  std::function<int32_t(const std::vector<std::string>& paths)> replace_all;
  // Asked once the questions are answered, before any entry is extracted:
  // false stops the unbundling as a cancel (-1), nothing changed.
  std::function<bool()> going_ahead;
  // Told, before anything is written, what the bundle's entries will take
  // and what the disk has free.
  std::function<void(uint64_t bytes, uint64_t free)> taking;
};
// words: what became of files the bundle replaced that are not where the
// user would look (left beside, not in the trash), or why a bundle needing
// more room than the disk has, or an entry giving more than it declared,
// was refused; empty when none.
int32_t extract_bundle(const std::string& zip_path, const std::string& folder, int32_t& files_done,
                       const ExtractQuestions& questions, std::string* words = nullptr);

class SetZip : public FormDialog {
  Q_OBJECT
 public:
  explicit SetZip(QWidget* parent = nullptr);

  QListWidget* LST = nullptr;
  QPushButton* CMD[2] = {};

  void Form_Load();
  void CMD_Click(int16_t index);
  // Ticked option codes.
  std::vector<int16_t> ticked() const;
  void set_ticked(int16_t code, bool on);
  // Empty model: the open model (model receives Current_Model).
  // False when nothing was ticked: the dialog stays for another choice.
  bool File_Bundle(std::string& model);

 protected:
  void Form_Unload() override;
};

// File > "&Bundle..." > "&Bundle A Model": the dialog, modal.
void Show_SetZip();
// File > "&Bundle..." > "&Unbundle A Model".
void File_UnBundle();
// The files a bundle of `model` takes with the given option codes.
std::vector<std::string> Bundle_File_List(const std::string& model, const std::vector<int16_t>& options);

}  // namespace nv::shell
