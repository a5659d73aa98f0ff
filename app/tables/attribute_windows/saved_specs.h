// The "Saved Specifications..." box of the query and database update
// dialogs: the caption line of every .qry file of the settings folder,
// loading the chosen one into the search boxes, saving the search boxes as
// a new file and deleting the shown one.
#pragma once

#include <string>
#include <vector>

#include "editor/selection/query_files.h"
#include "lists/list_control.h"

class QComboBox;

namespace nv::tables {

class SavedSpecs {
 public:
  explicit SavedSpecs(QComboBox* box) : box_(box) {}
  void list();
  // The chosen entry's file, or empty.
  std::string chosen_path() const;
  // Reads the chosen file into the boxes; a beep when it is gone.
  void load(nv::lists::ListControl& field, nv::lists::ListControl& relation, nv::lists::ListControl& value,
            const nv::editor::FieldChanged& field_changed);
  // Refused for a colour field whose value is a colour picked in the chooser.
  void save(nv::lists::ListControl& field, nv::lists::ListControl& relation, nv::lists::ListControl& value);
  void remove();
  const std::vector<std::string>& files() const { return files_; }

 private:
  QComboBox* box_;
  std::vector<std::string> files_;
};

}  // namespace nv::tables
