// The remembered condition and value put into and taken out of a dialog's
// field, relation and value boxes; saved queries (.qry files in the
// settings folder) of a query or of a mass update's record selection, and
// the list of them.
//
// Choosing a field refills the other boxes through the dialog's field
// handler: a dialog whose field box does not raise it itself passes it as
// `field_changed`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_control.h"

namespace nv::editor {

using FieldChanged = std::function<void()>;
using nv::lists::ListControl;

void Save_Last_Query(const ListControl& field, const ListControl& relation, const ListControl& value);
void Restore_Last_Query(int16_t field_code, ListControl& field, ListControl& relation, ListControl& value,
                        const FieldChanged& field_changed = {});
// command: the multi-edit dialog's command code; below 0 keeps the stored one.
void Save_Last_Mass_Update(const ListControl& field, const ListControl& value, int16_t command);
void Restore_Last_Mass_Update(int16_t field_code, ListControl& field, ListControl& value,
                              ListControl& command, const FieldChanged& field_changed = {});

// Mode 0 writes the condition of the boxes to path, 1 reads it into
// them. A file whose field caption the field box does not list changes
// nothing; errors are passed over.
void Query_File_IO(int16_t mode, const std::string& path, ListControl& field, ListControl& relation,
                   ListControl& value, const FieldChanged& field_changed = {});
// A mass update's stored selection type is chosen first when the box
// offers it; `selection_changed` then refills the field box for it, so a
// search saved on another type finds its field again.
void Mass_Update_File_IO(int16_t mode, const std::string& path, ListControl& field, ListControl& relation,
                         ListControl& value, ListControl& selection_type,
                         const FieldChanged& field_changed = {}, const FieldChanged& selection_changed = {});
// The readers on a file's bytes.
void read_query_spec(std::string_view bytes, ListControl& field, ListControl& relation, ListControl& value,
                     const FieldChanged& field_changed = {});
void read_mass_update_spec(std::string_view bytes, ListControl& field, ListControl& relation,
                           ListControl& value, ListControl& selection_type,
                           const FieldChanged& field_changed = {},
                           const FieldChanged& selection_changed = {});

// A number line of these files: the sign place (a blank or "-"), the
// digits and one blank; readers skip the blanks.
std::string Number_Line(int64_t v);

// The box lists the first line of every .qry file of the settings folder,
// by file name, with the file's index in `names` as item data (a file with
// an empty first line keeps its index but is not listed).
void List_Saved_Queries(ListControl& box, std::vector<std::string>& names);
// The same for the files of another extension (".scl"), an empty first
// line listed too when asked.
void List_Saved_Files(ListControl& box, std::vector<std::string>& names, const std::string& extension,
                      bool list_empty);
// The path of a new saved query (or statement, by its extension): the time
// of day in hundredths of a second, or the next number after it that no
// file of the folder holds.
std::string New_Query_File_Path(const std::string& extension = ".qry");

}  // namespace nv::editor
