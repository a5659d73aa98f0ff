/*
 * Ties the rows of a combo box to the file names read beside them: filling the box also fills
 * files_, and a row's list code is its place in files_. Loading and deleting find their file
 * through that code, so list() must have run first, or no path comes back. A completed save or
 * delete lists again, which keeps box and names in step.
 */
#include "tables/attribute_windows/saved_specs.h"

#include <QComboBox>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "editor/selection/query_lists.h"
#include "lists/pick_list_frame.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::tables {

using nv::lists::ComboBoxList;

void SavedSpecs::list() {
  ComboBoxList box(box_, true);
  nv::editor::List_Saved_Queries(box, files_);
}

std::string SavedSpecs::chosen_path() const {
  const ComboBoxList box(box_);
  if (box.list_index() < 0) return {};
  // The code, not the row, picks the name: a row whose code is 2 gives files_[2]. A code outside
  // files_ or an empty name gives an empty path, as no choice does.
  const int32_t k = nv::lists::Get_List_Code(box);
  if (k < 0 || size_t(k) >= files_.size() || files_[size_t(k)].empty()) return {};
  return nv::shell::settings_globals().Settings_Folder + files_[size_t(k)];
}

void SavedSpecs::load(nv::lists::ListControl& field, nv::lists::ListControl& relation,
                      nv::lists::ListControl& value, const nv::editor::FieldChanged& field_changed) {
  const std::string path = chosen_path();
  if (path.empty() || nv::model::File_Exists(path) == 0) {
    nv::platform::beep();
    return;
  }
  nv::editor::Query_File_IO(1, path, field, relation, value, field_changed);
}

void SavedSpecs::save(nv::lists::ListControl& field, nv::lists::ListControl& relation,
                      nv::lists::ListControl& value) {
  const int fi = field.list_index();
  const int vi = value.list_index();
  const int32_t code = fi >= 0 ? field.item_data(fi) : -1;
  // With no value row chosen vi is -1 and the save goes on, whatever the field; with no field
  // chosen code is -1, which matches none of the three.
  if ((code == 27 || code == 328 || code == 408) && vi >= 0 && value.item_data(vi) == 0) {
    nv::platform::msg_box("Cannot Save Specification With Color Value...", "Norvanta Warning...",
                          NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // A second save within one hundredth takes the next free number.
  nv::editor::Query_File_IO(0, nv::editor::New_Query_File_Path(), field, relation, value);
  list();
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Query Saved...", "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
}

void SavedSpecs::remove() {
  // Taken before list() refills the box, since the last message still names the entry.
  const std::string caption = nv::shell::combo_text(box_);
  if (caption.empty()) return;
  if (nv::platform::msg_box("Really Delete " + caption + "...", "Norvanta Message...",
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  const std::string path = chosen_path();
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  list();
  nv::platform::msg_box(caption + " Deleted...", "Norvanta Message...", NV_MB_OK | NV_MB_EXCLAMATION);
}

}  // namespace nv::tables
